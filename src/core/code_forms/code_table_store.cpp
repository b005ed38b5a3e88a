#include "code_forms/code_table_store.h"

#include <utility>

#include "db/change_counter.h"
#include "db/commit_in_doubt.h"
#include "db/numbering.h"
#include "db/transaction.h"
#include "format/number_text.h"

namespace zitra::code_forms {

CodeInUse::CodeInUse(QStringList places) : std::runtime_error("code in use"), places_(std::move(places)) {}

QString inUseMessage(const QStringList& places) {
    return QStringLiteral("Bu kod kullanımda olduğu için silinemez.\nKullanıldığı yerler: %1")
        .arg(places.join(QStringLiteral(", ")));
}

CodeTableStore::CodeTableStore(db::Database& db, const CodeDefinition& definition, const QString& company,
                               const QString& userCode, const QString& userName)
    : db_(db),
      definition_(definition),
      company_(company),
      userCode_(userCode),
      userName_(userName),
      table_(definition.everyCompany ? CompanyTable::ofEveryCompany(db, definition.table)
                                     : CompanyTable(db, definition.table, company)) {}

QStringList CodeTableStore::shownColumns() const {
    QStringList columns{definition_.codeColumn, definition_.nameColumn};
    for (const ParentBox& box : definition_.parents) columns << box.codeColumn << box.nameColumn;
    for (const AmountField& amount : definition_.amounts) columns << amount.column;
    return columns;
}

std::vector<QVariantMap> CodeTableStore::rows(const QString& order) const {
    return table_.select(shownColumns(), order, {}, definition_.extraSelect);
}

std::optional<QVariantMap> CodeTableStore::find(double code) const {
    return table_.find(definition_.codeColumn, code);
}

std::vector<QVariantMap> CodeTableStore::parentChoices(int box, std::optional<double> previousCode) const {
    const ParentBox& parent = definition_.parents.at(box);
    QVariantMap filters;
    if (!parent.filterColumn.isEmpty()) {
        if (!previousCode)
            return {};
        filters.insert(parent.filterColumn, *previousCode);
    }
    return CompanyTable(db_, parent.sourceTable, company_)
        .select({QStringLiteral("KODU"), QStringLiteral("ADI")}, parent.sourceOrder, filters);
}

std::optional<EntryProblem> CodeTableStore::check(const CodeEntry& entry) const {
    const CodeMessages& messages = definition_.messages;
    const QString code = entry.code.trimmed();
    if (definition_.codeRule == CodeRule::TypedNonZero && !code.isEmpty() && code.toDouble() == 0)
        return EntryProblem{messages.zeroCode, EntryField::Code, -1, true};
    const bool typed =
        definition_.codeRule == CodeRule::Typed || definition_.codeRule == CodeRule::TypedNonZero;
    if (typed && code.isEmpty())
        return EntryProblem{
            messages.emptyCodeOnSave.isEmpty() ? messages.emptyCode : messages.emptyCodeOnSave,
            EntryField::Code};
    if (entry.name.trimmed().isEmpty())
        return EntryProblem{messages.emptyName, EntryField::Name};
    for (int i = 0; i < definition_.parents.size(); ++i) {
        if (i >= entry.parents.size() || !entry.parents.at(i))
            return EntryProblem{definition_.parents.at(i).missingMessage, EntryField::Parent, i};
    }
    return std::nullopt;
}

QVariantMap CodeTableStore::values(const CodeEntry& entry) const {
    QVariantMap values{{definition_.nameColumn, entry.name}};
    if (!definition_.userColumn.isEmpty())
        values.insert(definition_.userColumn,
                      definition_.userStamp == UserStamp::Name ? userName_ : userCode_);
    for (const AmountField& amount : definition_.amounts)
        values.insert(amount.column, entry.amounts.value(amount.column).toDouble());
    for (int i = 0; i < definition_.parents.size(); ++i) {
        const ParentBox& box = definition_.parents.at(i);
        values.insert(box.codeColumn, entry.parents.at(i)->code);
        values.insert(box.nameColumn, entry.parents.at(i)->name);
    }
    return values;
}

double CodeTableStore::save(const CodeEntry& entry) {
    if (check(entry))
        throw std::invalid_argument("code table: saving an entry that breaks its rules");
    const QVariantMap row = values(entry);
    const QString& codeColumn = definition_.codeColumn;
    const double typed = format::parseNumber(entry.code).value_or(0);
    const bool takesNext =
        definition_.codeRule == CodeRule::NextOrTyped || definition_.codeRule == CodeRule::Next;
    const bool codeFirst = definition_.entry == EntryStyle::CodeFirst;
    const QStringList shown = shownColumns();
    // The row this window's save whose commit went unanswered left: this save writes over it once.
    const std::optional<QVariantMap> ours = std::exchange(unanswered_, std::nullopt);
    // The row the window loaded is the one written when the code stays (a code-first window writes it under
    // a retyped code too).
    const bool writesLoaded = entry.loaded && entry.takenCode && (codeFirst || typed == *entry.takenCode);
    ownSaveStood_ = false;
    return db::retryOnConflict(db_, [&] {
        db::Transaction transaction(db_);
        // Whether the row the unanswered save wrote is still there as written: then this save writes over it,
        // and says so.
        const auto oursStored =
            ours ? table_.lockRow(codeColumn, ours->value(codeColumn), shown) : std::nullopt;
        ownSaveStood_ = oursStored && db::sameStoredValues(*oursStored, *ours, shown) &&
                        !(entry.loaded && db::sameStoredValues(*oursStored, *entry.loaded, shown));
        // Changed by another window since it was loaded, nothing is written; deleted, it is not stored again.
        if (writesLoaded && !lockAsLoaded(table_, codeColumn, *entry.loaded, shown, ours))
            throw db::StaleWindow();
        double saved = typed;
        if (takesNext && typed < 1 && !writesLoaded) {
            if (ownSaveStood_) {
                // The new row this window's save numbered and stored though its answer was lost: written
                // over, not numbered again.
                saved = ours->value(codeColumn).toDouble();
                table_.update(codeColumn, saved, row);
            } else {
                // Numbered inside the save's transaction, so a commit whose answer is lost is known by the
                // number it gave and the next save finds that row.
                db::NumberSeries series{definition_.table, codeColumn, {}};
                QVariantMap numbered = row;
                if (!definition_.everyCompany) {
                    series.scope.emplace_back(QStringLiteral("SIRKOD"), company_);
                    numbered.insert(QStringLiteral("SIRKOD"), company_);
                }
                saved = db::insertNumberedRow(db_, series, numbered);
            }
        } else if (definition_.codeRule == CodeRule::ByDatabase) {
            // A row chosen from the list is changed; anything else is a new row the database numbers.
            if (writesLoaded || (typed >= 1 && find(typed))) {
                table_.update(codeColumn, typed, row);
            } else if (ownSaveStood_) {
                // The new row this window's save stored though its answer was lost: written over, not again.
                saved = ours->value(codeColumn).toDouble();
                table_.update(codeColumn, saved, row);
            } else {
                saved = table_.insert(row).toDouble();
            }
        } else {
            // A row taken for change keeps its identity when its code is retyped: that row gets the new code.
            const bool takenStored = writesLoaded || (codeFirst && entry.takenCode && find(*entry.takenCode));
            const double target = takenStored ? *entry.takenCode : typed;
            QVariantMap coded = row;
            coded.insert(codeColumn, typed);
            if (codeFirst && entry.lookedUpAsNew && !entry.takenCode) {
                // Stored meanwhile by another user; by this window's own save whose answer was lost, it is
                // written over.
                if (table_.lockRow(codeColumn, typed, shown) &&
                    !(ownSaveStood_ && ours->value(codeColumn).toDouble() == typed))
                    throw CodeTaken();
            }
            // The row taken for change was just found: it is not looked up again.
            if (takenStored || find(target))
                table_.update(codeColumn, target, coded);
            else
                table_.insert(coded);
        }
        QVariantMap written = row;
        written.insert(codeColumn, saved);
        try {
            transaction.commit();
        } catch (const db::CommitInDoubt&) {
            unanswered_ = written;
            throw;
        }
        return saved;
    });
}

bool CodeTableStore::unansweredSaveStands() {
    const std::optional<QVariantMap> ours = std::exchange(unanswered_, std::nullopt);
    if (!ours)
        return false;
    const QStringList shown = shownColumns();
    const auto stored = table_.find(definition_.codeColumn, ours->value(definition_.codeColumn));
    return stored && db::sameStoredValues(*stored, *ours, shown);
}

QStringList CodeTableStore::usedIn(double code) const {
    QStringList places;
    for (const UsageCheck& usage : definition_.usages) {
        if (CompanyTable(db_, usage.table, company_).anyUsing(usage.columns, code, usage.fixedCondition))
            places << usage.place;
    }
    return places;
}

void CodeTableStore::remove(double code, const std::optional<QVariantMap>& loaded) {
    db::Transaction transaction(db_);
    // A row another window changed since this one loaded it is not deleted; one already gone, nothing to do.
    if (loaded && loaded->value(definition_.codeColumn).toDouble() == code &&
        !lockAsLoaded(table_, definition_.codeColumn, *loaded, shownColumns(), unanswered_))
        return;
    const QStringList places = usedIn(code);
    if (!places.isEmpty())
        throw CodeInUse(places);
    table_.remove(definition_.codeColumn, code);
    transaction.commit();
    unanswered_.reset();
}

}  // namespace zitra::code_forms
