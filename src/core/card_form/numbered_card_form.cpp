/*
 * Moves a numbered card between the database and the fields of the frame. stored_ carries the
 * state: startFresh clears it, showStored and takeStoredRow set it, and storeShown and deleteShown
 * pass it on with the loaded change counter, so the store can tell an insert from an update.
 */
#include "card_form/numbered_card_form.h"

#include "db/db_error.h"

namespace zitra::card_form {

// The table description is held by reference, so it has to outlive the form.
NumberedCardForm::NumberedCardForm(session::FormContext& ctx, const QString& caption,
                                   const NumberedCardTable& table)
    : CardEditorForm(ctx, caption), table_(table) {
    numberedWithoutCode();
    setSavedRow({table.table, table.companyColumn, {table.numberColumn}});
}

void NumberedCardForm::takeStoredRow(const QVariantMap& key) {
    CardEditorForm::takeStoredRow(key);
    stored_ = true;
}

QString NumberedCardForm::company() const {
    return ctx().sirketBilgileri().SIRKOD;
}

db::Database& NumberedCardForm::db() const {
    return *ctx().database();
}

// When the number cannot be read the card still opens. Its number then reads as 0 on saving, and
// the store draws the next one itself.
void NumberedCardForm::startFresh(QVariantMap fresh) {
    stored_ = false;
    try {
        fresh.insert(table_.numberColumn, table_.nextNumber(db(), company()));
    } catch (const db::DbError& error) {
        ctx().prompter().error(error.message());
    }
    resetCard(fresh);
    shown(fresh);
}

bool NumberedCardForm::showStored(double number) {
    try {
        const auto rows =
            db().rows(QStringLiteral("SELECT * FROM %1 WHERE %2 = ? AND %3 = ?")
                          .arg(db::quoteIdentifier(table_.table), db::quoteIdentifier(table_.companyColumn),
                               db::quoteIdentifier(table_.numberColumn)),
                      {company(), number});
        if (rows.empty())
            return false;
        // Set only once a row was found, so a missing number leaves the shown card and its state
        // untouched.
        stored_ = true;
        showRecord(rows.front());
        shown(rows.front());
        return true;
    } catch (const db::DbError& error) {
        ctx().prompter().error(error.message());
        return false;
    }
}

QVariantMap NumberedCardForm::shownRecord() const {
    QVariantMap current = record();
    current.insert(table_.companyColumn, company());
    return current;
}

std::optional<double> NumberedCardForm::storeShown() {
    try {
        return storeNumberedCard(db(), table_, company(),
                                 {shownRecord(), stored_, loadedChangeCounter(), saveMark()});
    } catch (const db::DbError& error) {
        tellSaveFailure(error);
        return std::nullopt;
    }
}

// True means no database error occurred, also for a fresh card, where nothing was deleted.
bool NumberedCardForm::deleteShown() {
    try {
        deleteNumberedCard(db(), table_, company(), {shownRecord(), stored_, loadedChangeCounter()});
        return true;
    } catch (const db::DbError& error) {
        ctx().prompter().error(error.message());
        return false;
    }
}

}  // namespace zitra::card_form
