/*
 * Common ground for costing cards that are keyed by a numeric code within a company and period.
 * The constructor tells the card frame which table and key columns identify the record and when
 * closing needs a question. Saves pass through a staleness guard and an error handler that reduce
 * the outcome to a bool, and a stored row that is taken over marks the card as existing. A helper
 * for matching pick lists stands beside the class.
 */
#include "planning/costing_card_form.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include "code_forms/code_form_parts.h"
#include "code_forms/rows_model.h"
#include "db/change_counter.h"
#include "db/db_error.h"

namespace zitra::planning {

CostingCardForm::CostingCardForm(session::FormContext& ctx, const QString& caption, const char* className,
                                 const QString& table)
    : CardEditorForm(ctx, caption) {
    setObjectName(QString::fromLatin1(className));
    setRecordTable(table);
    // The card frame's close: a save whose answer was lost is read back before the shared question.
    askOnClose([this] {
        return !codeField()->text().trimmed().isEmpty() &&
               !value(QStringLiteral("ADI")).toString().trimmed().isEmpty();
    });
    // The period keys are read once, at construction, and stay fixed in this saved-row
    // description, whereas `scope()` reads the session anew on each call.
    const CostingScope period = scope();
    setSavedRow(
        {table,
         QStringLiteral("SIRKOD"),
         {QStringLiteral("KODU")},
         {{QStringLiteral("DONEM"), period.period}, {QStringLiteral("DONEMKODU"), period.periodCode}}});
}

db::Database& CostingCardForm::db() const {
    return code_forms::requireDatabase(ctx());
}

CostingScope CostingCardForm::scope() const {
    const auto& login = ctx().sirketBilgileri();
    return {login.SIRKOD, double(login.DONEM), double(login.DONEMKODU)};
}

// A null request or one without KODU leaves the card as it is. The field has to be filled before
// `loadTypedCode`, which takes no argument.
void CostingCardForm::openRequestedCode(const QVariantMap* request) {
    if (request && request->contains("KODU")) {
        codeField()->setText(code_forms::codeText(request->value(QStringLiteral("KODU"))));
        loadTypedCode();
    }
}

// True only if `write` ran to its end. The flag is set after the call, so a write that was not
// run, or was cut short by an exception, cannot count as done.
bool CostingCardForm::wrote(const std::function<void()>& write) {
    bool done = false;
    unlessStale([&] {
        write();
        done = true;
    });
    return done;
}

// False covers both a write held back as stale and a database error, but only the error is
// reported here. Other exceptions pass through to the caller.
bool CostingCardForm::saved(const std::function<void()>& save) {
    try {
        return wrote(save);
    } catch (const db::DbError& error) {
        tellSaveFailure(error);
        return false;
    }
}

void CostingCardForm::takeStoredRow(const QVariantMap& key) {
    CardEditorForm::takeStoredRow(key);
    // The row that save stored is the card's own now: the next save writes over it.
    stored_ = true;
}

void CostingCardForm::addCardCommands(const QString& deleteCaption) {
    addCommand(
        QStringLiteral("Kaydet"), QStringLiteral("Kaydet"), Qt::Key_F2, [this] { save(); }, true);
    addCommand(
        deleteCaption, QStringLiteral("Sil"), Qt::Key_F3, [this] { remove(); }, true);
    addCommand(
        QStringLiteral("Geri Al"), QStringLiteral("GeriAl"), Qt::Key_F4,
        [this] {
            startEmpty();
            codeField()->setFocus();
        },
        true);
    addCommand(
        QStringLiteral("Çıkış "), QStringLiteral("Cikis"), QKeySequence(), [this] { exitCard(); }, true);
}

// Lays out the buttons that exist at this moment, so commands have to be added first. The leading
// stretch pushes them to the right.
void CostingCardForm::layCommandButtons(QWidget* row) {
    auto* buttonsRow = new QHBoxLayout(row);
    buttonsRow->setContentsMargins(0, 0, 0, 0);
    buttonsRow->addStretch();
    for (QPushButton* button : buttons()) buttonsRow->addWidget(button);
}

void CostingCardForm::exitCard() {
    leaveAsking();
}

// Accepts whole numbers that fit 64 bits: " 12 " passes, while an empty field, "12.5" and "A1" are
// refused with the message.
bool CostingCardForm::acceptsCode(const QString& code) {
    bool whole = false;
    code.trimmed().toLongLong(&whole);
    if (whole)
        return true;
    ctx().prompter().information(QStringLiteral("Kodu Alanı Boş"));
    return false;
}

code_forms::PickListDefinition costingPickList(const char* className, const QString& caption,
                                               const QString& table, QList<code_forms::GridColumn> columns,
                                               QStringList returned) {
    code_forms::PickListDefinition d;
    d.className = QString::fromLatin1(className);
    d.caption = caption;
    d.table = table;
    d.columns = std::move(columns);
    d.returned = std::move(returned);
    d.searchLabel = QStringLiteral("Adı");
    d.search = code_forms::SearchMode::Locate;
    d.order = {};
    d.alternatingRows = true;
    d.filters = {{QStringLiteral("DONEM"), 1}, {QStringLiteral("DONEMKODU"), 1}};
    return d;
}

}  // namespace zitra::planning
