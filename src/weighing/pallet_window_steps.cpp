/*
 * Carries out the steps pallet windows share: calling up a pallet by number, filling fields from
 * pick lists and cards, loading, deleting and showing why a save was refused. Visible values go
 * into the window's fields, while codes without a box of their own go into its record. The card
 * lookups, the load and the delete catch database errors and show them through the prompter, so
 * callers see only a plain result. The database work itself is left to the store and card
 * functions.
 */
#include "weighing/pallet_window_steps.h"

#include <QKeyEvent>

#include "db/change_counter.h"
#include "db/db_error.h"
#include "db/transaction.h"
#include "session/form_context.h"
#include "weighing/packed_pallet.h"
#include "weighing/pallet_cards.h"
#include "weighing/pallet_store.h"

namespace zitra::weighing {

// Meant to be called from a window's event filter: true tells it that the key press has been used
// up, false lets the event go on.
bool callsUpOnEnter(const PalletFields& fields, QObject* watched, QEvent* event,
                    const std::function<bool(double)>& load) {
    if (watched != fields[QStringLiteral("GIRISKODU")] || event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    const QVariant code = fieldValue(fields[QStringLiteral("GIRISKODU")]->text());
    // A code that does not read as a number loads nothing, yet the focus still moves on and the
    // key is consumed. The result of load is not looked at either.
    if (code.typeId() == QMetaType::Double)
        load(code.toDouble());
    fields[QStringLiteral("GIRISTARIHI")]->setFocus(Qt::OtherFocusReason);
    return true;
}

namespace {

void pickInto(session::FormContext& context, const QString& listClass, const PalletFields& fields,
              PalletRecord& record, const char* codeColumn, const char* codeField, const char* nameColumn,
              const char* nameField) {
    const auto row = context.pickers().pick(listClass, {});
    // No row means nothing was picked, and both the record and the field keep what they had.
    if (!row)
        return;
    // A null codeColumn is allowed for pick lists of which only the name is wanted.
    if (codeColumn)
        record.insert(QString::fromLatin1(codeColumn), row->value(QString::fromLatin1(codeField)));
    fields[QString::fromLatin1(nameColumn)]->setText(row->value(QString::fromLatin1(nameField)).toString());
}

}  // namespace

// Account lists name their columns FIRKOD and FIRMAADI; pickCodeInto does the same for lists with
// KODU and ADI.
void pickAccountInto(session::FormContext& context, const QString& listClass, const PalletFields& fields,
                     PalletRecord& record, const char* codeColumn, const char* nameColumn) {
    pickInto(context, listClass, fields, record, codeColumn, "FIRKOD", nameColumn, "FIRMAADI");
}

void pickCodeInto(session::FormContext& context, const QString& listClass, const PalletFields& fields,
                  PalletRecord& record, const char* codeColumn, const char* nameColumn) {
    pickInto(context, listClass, fields, record, codeColumn, "KODU", nameColumn, "ADI");
}

// False covers an empty code, an unknown code and a database error; only the error is shown. In
// the first two cases the fields stay untouched, so the caller may treat the text as free input.
bool lookUpStockCard(session::FormContext& context, const PalletFields& fields, const char* codeColumn,
                     const char* nameColumn, const char* tareColumn) {
    const QString code = fields[QString::fromLatin1(codeColumn)]->text().trimmed();
    if (code.isEmpty())
        return false;
    try {
        const auto card = palletStockCard(*context.database(), context.sirketBilgileri().SIRKOD, code);
        if (!card)
            return false;
        // The typed code is replaced by the card's own KODU, so the field ends up with the stored
        // spelling.
        fields[QString::fromLatin1(codeColumn)]->setText(card->value(QStringLiteral("KODU")).toString());
        fields[QString::fromLatin1(nameColumn)]->setText(card->value(QStringLiteral("ADI")).toString());
        // Only callers that pass a tare column, such as for crates or pallets, have the card's
        // NETAGIRLIK written as tare.
        if (tareColumn)
            fields[QString::fromLatin1(tareColumn)]->setText(
                fieldNumber(card->value(QStringLiteral("NETAGIRLIK")).toDouble()));
        return true;
    } catch (const db::DbError& error) {
        context.prompter().error(error.message());
        return false;
    }
}

// An unknown code leaves the name field and OZELKODU as they were. On a hit the two change
// together, the name in the window and AFIRKOD in the record.
void lookUpCustomerCard(session::FormContext& context, const PalletFields& fields, PalletRecord& record,
                        const QVariant& code) {
    try {
        const auto account = palletAccount(*context.database(), context.sirketBilgileri().SIRKOD, code);
        if (!account)
            return;
        fields[QStringLiteral("FIRMAADI")]->setText(account->value(QStringLiteral("FIRMAADI")).toString());
        record.insert(QStringLiteral("OZELKODU"), account->value(QStringLiteral("AFIRKOD")));
    } catch (const db::DbError& error) {
        context.prompter().error(error.message());
    }
}

// An empty result means either no such pallet or a database error already shown, so a caller that
// adds its own "not found" message would follow the error with a second one.
std::optional<PalletRecord> loadPalletTelling(session::FormContext& context, int kind, double entryCode) {
    try {
        return loadPallet(*context.database(), context.sirketBilgileri().SIRKOD, kind, entryCode);
    } catch (const db::DbError& error) {
        context.prompter().error(error.message());
        return std::nullopt;
    }
}

bool deletePalletTelling(session::FormContext& context, int kind, double entryCode, const QVariant& loaded) {
    const QString company = context.sirketBilgileri().SIRKOD;
    db::Database& db = *context.database();
    try {
        // Packed pallets have a delete of their own, called without a transaction opened here;
        // other kinds lose just their pallet row.
        if (kind == kPackedPallet) {
            deletePackedPallet(db, company, entryCode, loaded);
        } else {
            // The transaction is opened inside the retried function, so each attempt starts afresh
            // and repeats the lock and the checks before deleting.
            db::retryOnConflict(db, [&] {
                db::Transaction transaction(db);
                deletePallet(db, company, kind, entryCode, loaded);
                transaction.commit();
            });
        }
    } catch (const db::StaleWindow&) {
        context.prompter().warning(db::staleWindowMessage(), db::staleWindowTitle());
        return false;
    } catch (const DeleteRefused& refused) {
        context.prompter().information(refused.message);
        return false;
    } catch (const db::DbError& error) {
        context.prompter().error(error.message());
        return false;
    }
    // For kinds other than packed, a row that was already gone also ends here as true, because the
    // result of deletePallet is not used.
    return true;
}

// True means the save was refused and the caller must stop; without a refusal nothing is shown and
// the focus stays.
bool tellPackedRefusal(session::Prompter& prompter, const PalletFields& fields,
                       const std::optional<Refusal>& refusal) {
    if (!refusal)
        return false;
    prompter.information(refusal->message);
    // A refusal about a name sends the focus to the code that fills it: MALADI leads to MALKODU
    // and FIRMAADI to FIRKOD. A window without the field in question shows the message only.
    if (QLineEdit* target = fields[refusal->column == QLatin1String("MALADI")     ? QStringLiteral("MALKODU")
                                   : refusal->column == QLatin1String("FIRMAADI") ? QStringLiteral("FIRKOD")
                                                                                  : refusal->column])
        target->setFocus(Qt::OtherFocusReason);
    return true;
}

}  // namespace zitra::weighing
