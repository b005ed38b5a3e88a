/*
 * Keeps the rows of serinotakip with FISTUR 10, each row carrying a serial's purchase columns and
 * its sale columns side by side. A row is inserted with SATFATNO 0, a sale fills the sale columns
 * of that same row, and a release clears them, so SATFATNO tells stock from sold. The functions
 * that store, change or sell a serial first look for a reason to refuse, then write under a key or
 * condition the database checks, and read again when that write did not go through.
 */
#include "stock/serial_store.h"

#include "db/db_error.h"

namespace zitra::stock {

namespace {

const QString kColumns = QStringLiteral(
    "SIRA, SIRKOD, FISTUR, SERINO, MALKODU, MALADI, MIKTAR, ALISFATNO, ALISFISTAR, ALISSIRA, ALISFIRKOD, "
    "ALISFIRMAADI, SATFATNO, SATISFISTAR, SATISSIRA, SATISFIRKOD, SATISFIRMAADI");
// NULL and 0 both mean unsold. The text is appended after an AND, so the brackets must stay:
// without them the OR would bind last, and the UPDATE or DELETE would reach rows with SATFATNO 0
// whatever their company or SIRA.
const QString kUnsold = QStringLiteral("(SATFATNO IS NULL OR SATFATNO = 0)");
const QString kLimitMessage = QStringLiteral("Bu Ürün için Seri Okutma Limiti Doldu....");

// Document numbers are read as doubles; format 'f' with no decimals writes 1234567 as it is, where
// the default format would give 1.23457e+06. A null value comes out as 0.
QString serialNumberText(const QVariant& value) {
    return QString::number(value.toDouble(), 'f', 0);
}

QString soldElsewhereMessage(const QString& serial, const QVariantMap& row) {
    return serial + QStringLiteral(" Seri numarası ") +
           serialNumberText(row.value(QStringLiteral("SATFATNO"))) + QStringLiteral(" Nolu Faturada ") +
           row.value(QStringLiteral("MALADI")).toString() + QStringLiteral(" ürünü için girişi yapılmıştır!");
}

// Fetches the row again after a conditional write touched nothing, which tells a row that is sold
// from one that is gone.
std::optional<QVariantMap> rowBySira(db::Database& db, const QString& company, qlonglong sira) {
    const auto rows =
        db.rows(QStringLiteral("SELECT %1 FROM serinotakip WHERE SIRKOD = ? AND SIRA = ? AND FISTUR = 10")
                    .arg(kColumns),
                {company, sira});
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

}  // namespace

std::vector<QVariantMap> purchaseLineSerials(db::Database& db, const QString& company,
                                             const session::UGFaturaSeriNo_& line) {
    return db.rows(
        QStringLiteral("SELECT %1 FROM serinotakip WHERE SIRKOD = ? AND MALKODU = ? AND ALISFATNO = ? "
                       "AND FISTUR = 10 ORDER BY SIRA")
            .arg(kColumns),
        {company, line.MALKODU, line.ALISFATNO});
}

std::vector<QVariantMap> saleLineSerials(db::Database& db, const QString& company,
                                         const session::UGFaturaSeriNo_& line) {
    return db.rows(
        QStringLiteral("SELECT %1 FROM serinotakip WHERE SIRKOD = ? AND MALKODU = ? AND SATFATNO = ? "
                       "AND FISTUR = 10 ORDER BY SIRA")
            .arg(kColumns),
        {company, line.MALKODU, line.SATFATNO});
}

// The item is not part of the search, so a serial registered under another MALKODU is found too;
// registerSerial and changePurchaseSerial depend on that to keep a serial unique in the company.
std::optional<QVariantMap> findSerial(db::Database& db, const QString& company, const QString& serial) {
    const auto rows =
        db.rows(QStringLiteral("SELECT %1 FROM serinotakip WHERE SIRKOD = ? AND SERINO = ? AND FISTUR = 10")
                    .arg(kColumns),
                {company, serial});
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

SerialRegistration registerSerial(db::Database& db, const QString& company,
                                  const session::UGFaturaSeriNo_& line, const QString& serial) {
    // Sorts a registration already on file by its ALISFATNO only: with the line on document 57, a
    // row holding 57 is OnThisDocument and one holding 58 is OnOtherDocument, whichever item it
    // belongs to.
    const auto judge = [&](const QVariantMap& found) {
        const bool here = found.value(QStringLiteral("ALISFATNO")).toDouble() == line.ALISFATNO;
        return SerialRegistration{
            here ? SerialRegistration::Outcome::OnThisDocument : SerialRegistration::Outcome::OnOtherDocument,
            found};
    };
    if (auto found = findSerial(db, company, serial))
        return judge(*found);
    try {
        // SIRA is not in the column list, so the table has to supply it. SATFATNO starts at 0 to
        // meet kUnsold, and the two names are cut to 40 and 100 characters before they are bound.
        db.exec(
            QStringLiteral("INSERT INTO serinotakip (SIRKOD, FISTUR, SERINO, MALKODU, MALADI, MIKTAR, "
                           "ALISFATNO, ALISFISTAR, ALISSIRA, ALISFIRKOD, ALISFIRMAADI, SATFATNO, SATISSIRA, "
                           "SATISFIRKOD) VALUES (?, 10, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0)"),
            {company, serial, line.MALKODU, line.MALADI.left(40), line.MIKTAR, line.ALISFATNO,
             line.ALISFISTAR, line.ALISSIRA, line.ALISFIRKOD, line.ALISFIRMAADI.left(100)});
    } catch (const db::DbError& error) {
        if (!error.isDuplicateKey())
            throw;
        // The row that got in first is read and judged like one found at the start. If it has been
        // deleted again by now, there is nothing to report and the error goes on to the caller.
        if (auto found = findSerial(db, company, serial))
            return judge(*found);
        throw;
    }
    return {};
}

QString usedOnOtherDocumentMessage(const QString& serial, const QVariantMap& found) {
    return serial + QStringLiteral(" Seri Nolu, ") +
           serialNumberText(found.value(QStringLiteral("ALISFATNO"))) + QStringLiteral(" Nolu Faturada, \"") +
           found.value(QStringLiteral("MALADI")).toString() + QStringLiteral("\" Ürününde Kullanılmıştır.");
}

QString usedOnThisDocumentMessage(const QString& serial, const QVariantMap& found) {
    return serial + QStringLiteral(" Seri Nolu Ürün Bu Faturada, \"") +
           found.value(QStringLiteral("MALADI")).toString() + QStringLiteral("\" Ürününde Kullanılmıştır.");
}

std::optional<QString> changePurchaseSerial(db::Database& db, const QString& company, qlonglong sira,
                                            double documentNo, const QString& serial) {
    if (serial.isEmpty())
        return std::nullopt;
    // A hit on the row being edited is no clash: the typed serial is the one it already has, and
    // the function ends without an update.
    const auto taken = [&](const QVariantMap& found) -> std::optional<QString> {
        if (found.value(QStringLiteral("SIRA")).toLongLong() == sira)
            return std::nullopt;
        return found.value(QStringLiteral("ALISFATNO")).toDouble() == documentNo
                   ? usedOnThisDocumentMessage(serial, found)
                   : usedOnOtherDocumentMessage(serial, found);
    };
    if (auto found = findSerial(db, company, serial))
        return taken(*found);
    int changed = 0;
    try {
        changed = db.execAffected(
            QStringLiteral(
                "UPDATE serinotakip SET SERINO = ? WHERE SIRKOD = ? AND SIRA = ? AND FISTUR = 10 AND ") +
                kUnsold,
            {serial, company, sira});
    } catch (const db::DbError& error) {
        // Another user registered the serial meanwhile: the key refuses this one.
        if (!error.isDuplicateKey())
            throw;
        if (auto found = findSerial(db, company, serial))
            return taken(*found);
        throw;
    }
    if (changed > 0)
        return std::nullopt;
    // No row changed though the serial was free: if the row still exists, kUnsold held it back.
    // The message names the serial stored in it, not the one typed.
    if (auto row = rowBySira(db, company, sira))
        return soldElsewhereMessage(row->value(QStringLiteral("SERINO")).toString(), *row);
    return std::nullopt;
}

std::optional<QString> deletePurchaseSerial(db::Database& db, const QString& company, qlonglong sira) {
    // Only an unsold serial goes: deleting a sold one would leave its sale without a record.
    if (db.execAffected(
            QStringLiteral("DELETE FROM serinotakip WHERE SIRKOD = ? AND SIRA = ? AND FISTUR = 10 AND ") +
                kUnsold,
            {company, sira}) > 0)
        return std::nullopt;
    // A row that is still there was kept because it is sold; one that is already gone counts as
    // deleted and gives no message.
    if (auto row = rowBySira(db, company, sira))
        return soldElsewhereMessage(row->value(QStringLiteral("SERINO")).toString(), *row);
    return std::nullopt;
}

std::optional<QString> sellSerial(db::Database& db, const QString& company,
                                  const session::UGFaturaSeriNo_& line, const QString& serial) {
    const auto sold = saleLineSerials(db, company, line);
    // MIKTAR caps the serials on the line: with MIKTAR 3, two sold let a third through and three
    // sold stop the next. The cap is tested before the duplicate, so on a full line a serial
    // entered twice gets the limit message.
    if (static_cast<double>(sold.size()) >= line.MIKTAR)
        return kLimitMessage;
    for (const QVariantMap& row : sold)
        if (row.value(QStringLiteral("SERINO")).toString() == serial)
            return serial + QStringLiteral(" Seri nolu ürünün bu Faturadaki satışı zaten yapılmış!");
    // Here the item is part of the search, unlike in findSerial: a serial registered under another
    // MALKODU is reported as not defined for this item.
    const auto rows =
        db.rows(QStringLiteral("SELECT %1 FROM serinotakip WHERE SIRKOD = ? AND MALKODU = ? AND "
                               "SERINO = ? AND FISTUR = 10")
                    .arg(kColumns),
                {company, line.MALKODU, serial});
    if (rows.empty())
        return line.MALADI + QStringLiteral(" Adlı ürün için ") + serial +
               QStringLiteral(" Seri no tanımı yapılmamış!");
    const QVariantMap& found = rows.front();
    // A null SATFATNO reads as 0, so this test agrees with kUnsold.
    if (found.value(QStringLiteral("SATFATNO")).toDouble() != 0)
        return soldElsewhereMessage(serial, found);
    // The unsold condition again in the write: a second user selling it meanwhile wins, this one is told.
    const int marked = db.execAffected(
        QStringLiteral(
            "UPDATE serinotakip SET SATFATNO = ?, SATISFISTAR = ?, SATISSIRA = ?, SATISFIRKOD = ?, "
            "SATISFIRMAADI = ? WHERE SIRKOD = ? AND SIRA = ? AND FISTUR = 10 AND ") +
            kUnsold,
        {line.SATFATNO, line.SATISFISTAR, line.SATISSIRA, line.SATISFIRKOD, line.SATISFIRMAADI.left(100),
         company, found.value(QStringLiteral("SIRA"))});
    // Nothing was marked, so the row changed after it was read. If it is still there, it was sold
    // meanwhile and the message gives the new SATFATNO; if it is gone, the answer is that for an
    // unknown serial.
    if (marked == 0) {
        if (auto again = rowBySira(db, company, found.value(QStringLiteral("SIRA")).toLongLong()))
            return soldElsewhereMessage(serial, *again);
        return line.MALADI + QStringLiteral(" Adlı ürün için ") + serial +
               QStringLiteral(" Seri no tanımı yapılmamış!");
    }
    return std::nullopt;
}

void releaseSerial(db::Database& db, const QString& company, qlonglong sira) {
    // A serial back in stock carries no customer or line, else tracking would still show it sold.
    db.exec(
        QStringLiteral("UPDATE serinotakip SET SATFATNO = 0, SATISFISTAR = NULL, SATISSIRA = 0, "
                       "SATISFIRKOD = 0, SATISFIRMAADI = NULL WHERE SIRKOD = ? AND SIRA = ? AND FISTUR = 10"),
        {company, sira});
}

std::vector<QVariantMap> trackSerial(db::Database& db, const QString& serial) {
    return db.rows(
        QStringLiteral("SELECT %1 FROM serinotakip WHERE SERINO = ? AND FISTUR = 10 ORDER BY SIRKOD, SIRA")
            .arg(kColumns),
        {serial});
}

}  // namespace zitra::stock
