/*
 * Saves and deletes an account from a card that shows only some of its columns. A save checks the
 * entry, turns the shown fields into column values, then locks the account's counter and decides
 * between refusing, updating and inserting within one transaction. Input errors and taken codes
 * come back as a refusal naming the field, while other database errors are thrown on. Deleting is
 * left to deleteAccount, with only the message changed.
 */
#include "accounts/short_account_card.h"

#include "accounts/account_record.h"
#include "card_form/invalid_number.h"
#include "db/change_counter.h"
#include "db/db_error.h"
#include "db/one_row_save.h"
#include "db/transaction.h"
#include "format/number_text.h"

namespace zitra::accounts {

namespace {

const QString kCodeCaption = QStringLiteral("Cari  Kodu");

// Text of spaces alone counts as blank, but text that is not blank is stored with its outer spaces
// kept.
bool isBlank(const QVariant& value) {
    return value.isNull() || value.toString().trimmed().isEmpty();
}

// Number columns of the card (HESAPTURU, POSTAKODU) store an empty field as 0, text columns as null.
QVariantMap written(const ShortAccountLayout& layout, const QVariantMap& values) {
    // Goes by the layout, not by the values given: a value outside the layout is ignored, and a
    // layout column without a value is written as blank.
    QVariantMap row;
    for (const QString& column : layout.columns) {
        const QVariant value = values.value(column);
        if (isNumberColumn(column))
            row.insert(column, isBlank(value) ? 0.0 : value.toDouble());
        else
            row.insert(column, isBlank(value) ? QVariant() : QVariant(value.toString()));
    }
    return row;
}

}  // namespace

QString shortCardInUseMessage() {
    return QStringLiteral("Bu kod kullanımda olduğu için silinemez.");
}

QVariantMap newAccountDefaults(db::Database& db, const QDate& today) {
    const auto periods = db.rows(QStringLiteral("SELECT DONEM, SIRA FROM malidonem LIMIT 1"));
    // With no `malidonem` row the map is empty and both period columns become 0; a new account can
    // still be stored.
    const QVariantMap period = periods.empty() ? QVariantMap{} : periods.front();
    QVariantMap defaults{{QStringLiteral("DURUMU"), QStringLiteral("Aktif")},
                         {QStringLiteral("ACILISTARIHI"), today},
                         {QStringLiteral("DOVIZCINSI"), QStringLiteral("TL")},
                         {QStringLiteral("DONEM"), period.value(QStringLiteral("DONEM")).toDouble()},
                         {QStringLiteral("DONEMKODU"), period.value(QStringLiteral("SIRA")).toDouble()}};
    // Written as explicit zeros, so these columns are not left out of the insert.
    for (const char* column :
         {"FGRUP", "FIRMAALTGRUP", "FIRMAALTGRUP1", "FIRMAALTGRUP2", "YERLESIM", "SATICIKODU"})
        defaults.insert(QString::fromLatin1(column), 0.0);
    return defaults;
}

std::optional<CardRefusal> saveShortAccount(db::Database& db, const QString& company, const QDate& today,
                                            const ShortAccountLayout& layout, const ShortAccountEntry& entry,
                                            qlonglong mark) {
    const QString codeText = entry.codeText.trimmed();
    if (codeText.isEmpty())
        return CardRefusal{QStringLiteral("Ekranda Kayıtedilecek Bilgi Yok"), QStringLiteral("KODU"), {}, {}};
    // The type is required only when the card shows it; a layout without HESAPTURU saves without
    // asking.
    if (layout.columns.contains(QStringLiteral("HESAPTURU")) &&
        isBlank(entry.values.value(QStringLiteral("HESAPTURU"))))
        return CardRefusal{QStringLiteral("Hesap Türü Boş Bırakılamaz"), QStringLiteral("HESAPTURU"), {}, {}};
    if (isBlank(entry.values.value(QStringLiteral("FIRMAADI"))))
        return CardRefusal{QStringLiteral("Firma Adı boş bırakılamaz"), QStringLiteral("FIRMAADI"), {}, {}};
    // A code that is no number is refused: read as 0 it would be stored as account 0.
    const auto code = format::parseNumber(codeText);
    if (!code)
        return CardRefusal{
            card_form::invalidNumberMessage(kCodeCaption, codeText), QStringLiteral("KODU"), {}, {}};

    const QVariantMap row = written(layout, entry.values);
    try {
        db::Transaction transaction(db);
        const QVariantMap key = accountKey(company, *code);
        // Locks the counter inside the transaction, so the decision below and the write that
        // follows see the same state of the account.
        const bool onFile = db::lockChangeCounter(db, QStringLiteral("firma"), key).has_value();
        if (onFile && !entry.stored)
            return CardRefusal{codeTakenMessage(codeText), QStringLiteral("KODU"), {}, {}};
        // A new code is inserted, and so is a stored account that has been deleted since the card
        // read it. Otherwise the shown columns are updated against the counter the card holds.
        if (!onFile ||
            !db::updateLoadedRow(db, QStringLiteral("firma"), key, entry.changeCounter, row, mark)) {
            QVariantMap fresh = layout.newAccountDefaults ? newAccountDefaults(db, today) : QVariantMap{};
            // The order sets who wins: the shown fields replace defaults of the same name, and the
            // key goes in last so that nothing overrides company and code.
            for (auto it = row.cbegin(); it != row.cend(); ++it) fresh.insert(it.key(), it.value());
            fresh.insert(key);
            db::insertMarkedRow(db, QStringLiteral("firma"), fresh, mark);
        }
        transaction.commit();
    } catch (const db::DbError& error) {
        // Covers a code that was free at the lock but was stored by someone else before this
        // insert; the user gets the same message as for a code found on file.
        if (!error.isDuplicateKey())
            throw;
        return CardRefusal{codeTakenMessage(codeText), QStringLiteral("KODU"), {}, {}};
    }
    return std::nullopt;
}

std::optional<CardRefusal> deleteShortAccount(db::Database& db, const QString& company, double code,
                                              const QVariant& changeCounter) {
    auto refusal = deleteAccount(db, company, code, changeCounter);
    // Only the text is replaced; the other fields stay as deleteAccount set them, and an empty
    // result means the account was deleted.
    if (refusal)
        refusal->message = shortCardInUseMessage();
    return refusal;
}

}  // namespace zitra::accounts
