/*
 * Reads, checks, saves and deletes the `banka` rows, each addressed by its company and numeric
 * code. A save passes through checkBankAccount first, so a refusal comes back before anything is
 * written. It then turns the typed code into a number and inserts or updates in a transaction that
 * can be retried. The change counter in SURUM ties a card to the row it was loaded from: update
 * and delete both compare it, and each save replaces it with a new mark.
 */
#include "bank/bank_accounts.h"

#include "db/change_counter.h"
#include "db/db_error.h"
#include "db/row_probe.h"
#include "db/transaction.h"
#include "text/source_text.h"

namespace zitra::bank {

namespace {

using text::s;

QVariantMap accountKey(const QString& company, double code) {
    return {{s("SIRKOD"), company}, {s("KODU"), code}};
}

// saveBankAccount binds these values by position, so their order has to match the column lists of
// both its UPDATE and its INSERT. A new column goes into all three places at the same position.
const QStringList& cardColumns() {
    static const QStringList columns{s("ADI"),        s("HESAPNO"),   s("SUBEKODU"), s("SUBEADI"),
                                     s("DOVIZCINSI"), s("HESAPTURU"), s("FGRUP"),    s("SEHIR")};
    return columns;
}

// A column absent from the fields yields an invalid QVariant, whose text is empty, so it counts as
// blank too.
bool blank(const BankAccountEntry& entry, const char* column) {
    return entry.fields.value(s(column)).toString().trimmed().isEmpty();
}

// The chosen value has a row in the company's list the field offers.
bool listed(db::Database& db, const QString& sql, const QString& company, const QVariant& value) {
    if (value.isNull() || value.toString().trimmed().isEmpty())
        return false;
    return db::anyRow(db, sql, {company, value});
}

// Accepts a whole number with blanks around it: " 120 " gives 120.0, while "12a" and "12.5" give
// nothing.
std::optional<double> wholeCode(const QString& text) {
    bool whole = false;
    const qlonglong code = text.trimmed().toLongLong(&whole);
    if (!whole)
        return std::nullopt;
    return double(code);
}

}  // namespace

// The user's name comes from a subselect instead of a join, so an account whose user is gone still
// appears, with KULADI null, and two user rows of one code cannot double it.
std::vector<QVariantMap> bankAccountRows(db::Database& db, const QString& company) {
    return db.rows(s("SELECT b.*, (SELECT u.ADI FROM `user` u WHERE u.SIRKOD = b.SIRKOD AND u.KODU = b.USER "
                     "LIMIT 1) AS KULADI FROM banka b WHERE b.SIRKOD = ? ORDER BY b.KODU"),
                   {company});
}

std::optional<QVariantMap> readBankAccount(db::Database& db, const QString& company, double code) {
    const auto rows = db.rows(s("SELECT * FROM banka WHERE SIRKOD = ? AND KODU = ?"), {company, code});
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

std::optional<BankAccountRefusal> checkBankAccount(db::Database& db, const QString& company,
                                                   const BankAccountEntry& entry) {
    // Only emptiness is tested here. A code such as "12a" passes and is refused later in
    // saveBankAccount, with the same message.
    if (entry.code.trimmed().isEmpty())
        return BankAccountRefusal{s("Banka Hesap Kodu Boş"), s("KODU")};
    const std::pair<const char*, const char*> texts[] = {{"ADI", "Banka Hesap  Adı Boş"},
                                                         {"HESAPNO", "Banka Hesap No Boş"},
                                                         {"SUBEKODU", "Şube Kodu Boş Olamaz "},
                                                         {"SUBEADI", "Şube Adı Boş Olamaz "}};
    for (const auto& [column, message] : texts)
        if (blank(entry, column))
            return BankAccountRefusal{s(message), s(column)};
    if (!listed(db, s("doviztur WHERE SIRKOD = ? AND ADI = ?"), company, entry.fields.value(s("DOVIZCINSI"))))
        return BankAccountRefusal{s("Çalışma Şekli Girmelisiniz"), s("DOVIZCINSI")};
    if (!listed(db, s("bhesapturu WHERE SIRKOD = ? AND KODU = ?"), company,
                entry.fields.value(s("HESAPTURU"))))
        return BankAccountRefusal{s("Hesap  Türünü Belirtmediniz."), s("HESAPTURU")};
    if (!listed(db, s("bankaana WHERE SIRKOD = ? AND GRUP = ?"), company, entry.fields.value(s("FGRUP"))))
        return BankAccountRefusal{s("Banka Adı Belirtmediniz."), s("FGRUP")};
    if (blank(entry, "SEHIR"))
        return BankAccountRefusal{s("Banka Şehir alanı Boş"), s("SEHIR")};
    return std::nullopt;
}

std::optional<BankAccountRefusal> saveBankAccount(db::Database& db, const QString& company,
                                                  const QString& userCode, const BankAccountEntry& entry) {
    if (auto refusal = checkBankAccount(db, company, entry))
        return refusal;
    const std::optional<double> code = wholeCode(entry.code);
    if (!code)
        return BankAccountRefusal{s("Banka Hesap Kodu Boş"), s("KODU")};
    QVariantList values;
    for (const QString& column : cardColumns()) values << entry.fields.value(column);
    // USER is the ninth placeholder in both statements, straight after the card's columns.
    values << userCode;
    // The row carries the save's own mark as its change counter: a save whose commit went unanswered tells by
    // reading it back whether its write landed.
    const qlonglong mark = entry.mark != 0 ? entry.mark : db::saveMark();
    // The block may run more than once, so each attempt opens its own transaction and reads the
    // counter again. The values and the mark are fixed outside it, which makes every attempt write
    // the same row.
    db::retryOnConflict(db, [&] {
        db::Transaction transaction(db);
        const auto counter = db::lockChangeCounter(db, s("banka"), accountKey(company, *code));
        if (counter) {
            // A card this window started as new, stored by another window meanwhile, is that window's.
            if (!entry.stored)
                throw db::StaleWindow();
            // Has to come before the UPDATE, whose WHERE names only the key and would overwrite
            // another window's changes.
            db::requireUnchangedSince(*counter, entry.changeCounter);
            db.exec(
                s("UPDATE banka SET ADI = ?, HESAPNO = ?, SUBEKODU = ?, SUBEADI = ?, DOVIZCINSI = ?, "
                  "HESAPTURU = ?, FGRUP = ?, SEHIR = ?, USER = ?, SURUM = ? WHERE SIRKOD = ? AND KODU = ?"),
                values + QVariantList{mark, company, *code});
        } else {
            // The tail differs from the UPDATE's: company, code, mark here, but mark, company,
            // code there.
            db.exec(
                s("INSERT INTO banka (ADI, HESAPNO, SUBEKODU, SUBEADI, DOVIZCINSI, HESAPTURU, FGRUP, SEHIR, "
                  "USER, SIRKOD, KODU, SURUM) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                values + QVariantList{company, *code, mark});
        }
        transaction.commit();
    });
    return std::nullopt;
}

void deleteBankAccount(db::Database& db, const QString& company, double code, const QVariant& changeCounter) {
    db::deleteUnchangedRow(db, s("banka"), accountKey(company, code), changeCounter);
}

}  // namespace zitra::bank
