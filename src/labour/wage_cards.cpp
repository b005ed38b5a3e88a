/*
 * Reads, numbers, saves and deletes the rows of yevmiye, and declares the list they are picked
 * from. A row is addressed by company and code together, so two companies can use the same code. A
 * save checks the entry first, then locks the row's change counter and lets its presence choose
 * between update and insert. The code is also stored as a number in BARKODU, and proposedWageCode
 * builds the next code from the highest of these.
 */
#include "labour/wage_cards.h"

#include "db/change_counter.h"
#include "db/db_error.h"
#include "db/transaction.h"
#include "format/masks.h"
#include "format/number_text.h"

namespace zitra::labour {

namespace {

QVariantMap cardKey(const QString& company, const QString& code) {
    return {{QStringLiteral("SIRKOD"), company}, {QStringLiteral("KODU"), code}};
}

const QString kCodeTaken = QStringLiteral("Bu Kod Daha Önce Kullanılmıştır");

}  // namespace

QString proposedWageCode(db::Database& db, const QString& company) {
    // COALESCE turns the NULL that MAX gives for a company without cards into 0, which leads to
    // the proposal "1". With a highest number of 12 the result is 13; a fraction is dropped first,
    // so 12.5 also gives 13. Nothing is reserved: two windows can be offered the same code, and
    // saveWageCard settles which one gets it.
    const double top =
        db.scalar(QStringLiteral("SELECT COALESCE(MAX(BARKODU), 0) FROM yevmiye WHERE SIRKOD = ?"), {company})
            .toDouble();
    return format::formatGeneral(std::floor(top) + 1);
}

std::optional<QVariantMap> readWageCard(db::Database& db, const QString& company, const QString& code) {
    const auto rows =
        db.rows(QStringLiteral("SELECT * FROM yevmiye WHERE SIRKOD = ? AND KODU = ?"), {company, code});
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

std::optional<WageCardRefusal> saveWageCard(db::Database& db, const QString& company,
                                            const WageCardEntry& entry) {
    const QString code = entry.code.trimmed();
    if (code.isEmpty())
        return WageCardRefusal{QStringLiteral("Ekranda   Bilgi Yok"), QStringLiteral("KODU")};
    if (entry.name.trimmed().isEmpty())
        return WageCardRefusal{QStringLiteral("Malzeme Adı  Boş Olamaz !"), QStringLiteral("ADI")};
    // The card's number columns repeat the code; the next proposal is read from them.
    bool whole = false;
    // The conversion fails for letters, fractions and numbers beyond 64 bits, and the save is
    // refused. Leading zeros pass: "007" stays "007" in KODU while BARKODU and OZELKODU take 7.
    const qlonglong number = code.toLongLong(&whole);
    if (!whole)
        return WageCardRefusal{QStringLiteral("Kod Sayısal Olmalıdır"), QStringLiteral("KODU")};
    try {
        db::Transaction transaction(db);
        const auto counter = db::lockChangeCounter(db, QStringLiteral("yevmiye"), cardKey(company, code));
        // A row exists although the window began a new card, so the code belongs to someone else's
        // card. The return leaves before commit and before any write.
        if (counter && !entry.stored)
            return WageCardRefusal{kCodeTaken, QStringLiteral("KODU")};
        // Both statements begin with these five placeholders in this order, and both end with
        // company and code, so one list serves the two. Changing the columns of one means changing
        // the other.
        const QVariantList values{entry.name, entry.daily, entry.hourly, double(number), double(number)};
        if (counter) {
            // Must come before the UPDATE, which itself raises the counter: the comparison needs
            // the value as it was when the window's copy was checked against the row.
            db::requireUnchangedSince(*counter, entry.changeCounter);
            db.exec(QStringLiteral("UPDATE yevmiye SET ADI = ?, SFIYAT1 = ?, SFIYAT1TEMP = ?, BARKODU = ?, "
                                   "OZELKODU = ?, %1 WHERE SIRKOD = ? AND KODU = ?")
                        .arg(db::raisedChangeCounter()),
                    values + QVariantList{company, code});
        } else {
            db.exec(
                QStringLiteral("INSERT INTO yevmiye (ADI, SFIYAT1, SFIYAT1TEMP, BARKODU, OZELKODU, SIRKOD, "
                               "KODU, SURUM) VALUES (?, ?, ?, ?, ?, ?, ?, 0)"),
                values + QVariantList{company, code});
        }
        transaction.commit();
    } catch (const db::DbError& error) {
        // Two windows can both find no row for a new code and both insert. The second then meets
        // the duplicate key, which is reported as a taken code; other database errors go on to the
        // caller.
        if (!error.isDuplicateKey())
            throw;
        return WageCardRefusal{kCodeTaken, QStringLiteral("KODU")};
    }
    return std::nullopt;
}

void deleteWageCard(db::Database& db, const QString& company, const QString& code,
                    const QVariant& changeCounter) {
    db::deleteUnchangedRow(db, QStringLiteral("yevmiye"), cardKey(company, code), changeCounter);
}

code_forms::PickListDefinition wagePickList() {
    code_forms::PickListDefinition list;
    list.className = QString::fromLatin1(kWagePickListClass);
    list.caption = QStringLiteral("İşlem Türü Listesi");
    list.table = QStringLiteral("yevmiye");
    const QString& amount = format::kAmountMask;
    list.columns = {{QStringLiteral("KODU"), QStringLiteral("Kodu")},
                    {QStringLiteral("ADI"), QStringLiteral("İşlem Türü")},
                    {QStringLiteral("SFIYAT1"), QStringLiteral("Yevmiye"), amount},
                    {QStringLiteral("SFIYAT1TEMP"), QStringLiteral("Mesai"), amount}};
    // BIRIM and URETICIKODU are returned without being shown as columns, because a time sheet line
    // filled from this picker takes them too.
    list.returned = {QStringLiteral("KODU"), QStringLiteral("ADI"), QStringLiteral("BARKODU"),
                     QStringLiteral("BIRIM"), QStringLiteral("URETICIKODU")};
    list.searchLabel = QStringLiteral("Aranacak Bilgi");
    list.searchKinds = {{QStringLiteral("ADI"), QStringLiteral("Adı")},
                        {QStringLiteral("KODU"), QStringLiteral("Kodu")},
                        {QStringLiteral("BARKODU"), QStringLiteral("Barkodu")}};
    list.rereadOnActivate = true;
    list.backspaceClearsSearch = true;
    list.escapeResult = code_forms::PickResult::No;
    list.groupMenu = code_forms::PickListDefinition::GroupMenu{
        QStringLiteral("Stok Gruplarına Göre Listele"), QStringLiteral("grup"), QStringLiteral("GRUPKODU1"),
        QStringLiteral("FİLTRELEMEYİ İPTALET")};
    return list;
}

}  // namespace zitra::labour
