/*
 * Reads, computes, numbers and writes producer receipts, and supplies the rows for their reports.
 * A record travels as a QVariantMap keyed by column name: it is created or loaded, filled from a
 * weighbridge slip if there is one, recomputed, and then saved. One column list drives the SELECT,
 * INSERT and UPDATE texts, and values are bound by position, so its order matters. Saves and
 * deletes are guarded by a change counter read along with the row. The printed figures derive from
 * the computed amounts and have to be set after them.
 */
#include "orchard/producer_receipts.h"

#include "db/change_counter.h"
#include "db/numbering.h"
#include "db/row_values.h"
#include "db/transaction.h"
#include "money/rounding.h"
#include "orchard/producer_receipt_calc.h"

namespace zitra::orchard {

namespace {

// Used for the number series only; the SQL texts and the change counter calls spell the table name
// out themselves.
const QString kReceiptTable = QStringLiteral("mustahsilmakbuzu");

// The company is part of the series, so each company counts its receipts independently.
db::NumberSeries receiptSeries(const QString& company) {
    return {kReceiptTable, QStringLiteral("MAKNO"), {{QStringLiteral("SIRKOD"), company}}};
}

using db::number;

// Turns an invalid date held in a valid variant into NULL as well. Other values pass unchanged, so
// an empty string stays an empty string.
QVariant storedOrNull(const QVariant& value) {
    if (!value.isValid())
        return {};
    if (value.typeId() == QMetaType::QDate && !value.toDate().isValid())
        return {};
    return value;
}

// Leaves out the key and the two user columns, which the save binds separately. That leaves 24 of
// the 28 columns, in an order storedReceiptValues repeats.
const QStringList& storedReceiptColumns() {
    static const QStringList columns = [] {
        QStringList all = producerReceiptColumns();
        all.removeAll(QStringLiteral("SIRKOD"));
        all.removeAll(QStringLiteral("MAKNO"));
        all.removeAll(QStringLiteral("KKULLANICI"));
        all.removeAll(QStringLiteral("DKULLANICI"));
        return all;
    }();
    return columns;
}

// A column absent from the record yields NULL, so a rewrite clears whatever the row held there.
// The record passed to a save must therefore be complete.
QVariantList storedReceiptValues(const QVariantMap& record) {
    QVariantList values;
    for (const QString& column : storedReceiptColumns()) values << storedOrNull(record.value(column));
    return values;
}

QVariantMap receiptKey(const QString& company, double makno) {
    return {{QStringLiteral("SIRKOD"), company}, {QStringLiteral("MAKNO"), makno}};
}

void writeFigures(QVariantMap& record, const ProducerReceiptFigures& figures) {
    record.insert(QStringLiteral("TUTARI"), figures.TUTARI);
    record.insert(QStringLiteral("STOPAJTUTARI"), figures.STOPAJTUTARI);
    record.insert(QStringLiteral("BAGKURTUTARI"), figures.BAGKURTUTARI);
    record.insert(QStringLiteral("TICBORTUTARI"), figures.TICBORTUTARI);
    record.insert(QStringLiteral("ODENEN"), figures.ODENEN);
}

}  // namespace

// A name added here enters the reads and, unless storedReceiptColumns removes it, the INSERT and
// UPDATE too. The table must have the column first.
const QStringList& producerReceiptColumns() {
    static const QStringList columns = {
        "SIRKOD",      "MAKNO",        "TARIH",       "GIRISKODU",       "CARIIDNO",    "BAGKURNO",
        "TCNO",        "ADISOYADI",    "BABAADI",     "DOGUMTARIHIYERI", "ADRESI",      "BOLGESI",
        "MALADI",      "MIKTAR",       "FIYATI",      "TUTARI",          "STOPAJORANI", "STOPAJTUTARI",
        "BAGKURORANI", "BAGKURTUTARI", "TICBORORANI", "TICBORTUTARI",    "ODENEN",      "NETKESINTI",
        "YAZIILE",     "TGKODU",       "KKULLANICI",  "DKULLANICI"};
    return columns;
}

// The result is a proposal for the screen; the number that counts is the one saveProducerReceipt
// returns.
double nextProducerReceiptNumber(db::Database& db, const QString& company) {
    return db::nextNumber(db, receiptSeries(company));
}

QVariantMap newProducerReceipt(const QString& company, const QString& userName, double makno) {
    return {{QStringLiteral("SIRKOD"), company},  {QStringLiteral("KKULLANICI"), userName},
            {QStringLiteral("MAKNO"), makno},     {QStringLiteral("STOPAJORANI"), 2.0},
            {QStringLiteral("BAGKURORANI"), 2.0}, {QStringLiteral("TICBORORANI"), 0.1}};
}

// The change counter is read beside the listed columns because a later save or delete compares it
// with the row's current one.
std::optional<QVariantMap> producerReceipt(db::Database& db, const QString& company, double makno) {
    const auto rows =
        db.rows(QStringLiteral("SELECT %1, %2 FROM mustahsilmakbuzu WHERE SIRKOD = ? AND MAKNO = ?")
                    .arg(producerReceiptColumns().join(QStringLiteral(", ")),
                         QString::fromLatin1(db::kChangeCounterColumn)),
                {company, makno});
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

// NETKESINTI and YAZIILE are not touched here. On a printed receipt setPrintedFigures has to
// follow, or they would still describe the old amounts.
void recomputeProducerReceipt(QVariantMap& record) {
    ProducerReceiptInput input;
    input.MIKTAR = number(record, "MIKTAR");
    input.FIYATI = number(record, "FIYATI");
    input.STOPAJORANI = number(record, "STOPAJORANI");
    input.BAGKURORANI = number(record, "BAGKURORANI");
    input.TICBORORANI = number(record, "TICBORORANI");
    writeFigures(record, ProducerReceiptCalc(input));
}

void setPrintedFigures(QVariantMap& record) {
    // With withheld amounts of 20, 20 and 1 the deduction is 41. Rounding to two places removes
    // the binary residue of adding doubles.
    const double deduction = money::roundHalfAwayFromZero(
        number(record, "STOPAJTUTARI") + number(record, "BAGKURTUTARI") + number(record, "TICBORTUTARI"), 2);
    // The wording is made before either field is written, so if it throws the record is left as it
    // was.
    const QString words = ReceiptAmountInWords(number(record, "ODENEN"));
    record.insert(QStringLiteral("NETKESINTI"), deduction);
    record.insert(QStringLiteral("YAZIILE"), words.left(150));
}

std::optional<double> receiptOfSlip(db::Database& db, const QString& company, double entryCode,
                                    std::optional<double> except) {
    // Code 0 means the receipt has no slip. Such receipts may be many and must not count as
    // duplicates of one another.
    if (entryCode == 0)
        return std::nullopt;
    // Without an exception -1 is bound, a value no positive number equals. NULL would not do: a
    // comparison with NULL is never true, and the query would find nothing.
    const auto rows =
        db.rows(QStringLiteral("SELECT MAKNO FROM mustahsilmakbuzu WHERE SIRKOD = ? AND GIRISKODU = ? "
                               "AND MAKNO <> ? ORDER BY MAKNO LIMIT 1"),
                {company, entryCode, except.value_or(-1.0)});
    if (rows.empty())
        return std::nullopt;
    return rows.front().value(QStringLiteral("MAKNO")).toDouble();
}

// The rates are read from the record, not the slip, so they have to be in place before this call,
// as newProducerReceipt leaves them; a missing rate counts as 0.
void takeWeighbridgeSlip(QVariantMap& record, const QVariantMap& slip, const QString& company,
                         const QString& userName) {
    record.insert(QStringLiteral("SIRKOD"), company);
    record.insert(QStringLiteral("KKULLANICI"), userName);
    record.insert(QStringLiteral("CARIIDNO"), slip.value(QStringLiteral("IDNO")));
    record.insert(QStringLiteral("GIRISKODU"), slip.value(QStringLiteral("GIRISKODU")));
    record.insert(QStringLiteral("TARIH"), slip.value(QStringLiteral("GIRISTARIHI")));
    record.insert(QStringLiteral("BOLGESI"), slip.value(QStringLiteral("BOLGEADI")));
    record.insert(QStringLiteral("MALADI"), slip.value(QStringLiteral("MALADI")));
    // The net weight before the waste deduction.
    record.insert(QStringLiteral("MIKTAR"), slip.value(QStringLiteral("NET")).toDouble());
    record.insert(QStringLiteral("FIYATI"), slip.value(QStringLiteral("FIYAT")).toDouble());
    recomputeProducerReceipt(record);
}

// Slips that already have a receipt are listed too; the save is what refuses a second one.
std::vector<QVariantMap> producerReceiptSlips(db::Database& db, const QString& company) {
    return db.rows(
        QStringLiteral("SELECT IDNO, GIRISKODU, GIRISTARIHI, GIRISSAATI, BOLGEADI, CIKISTARIHI, CIKISSAATI, "
                       "FIRMAADI, PLAKA, MALADI, BURUT, DARA, NET, FIREORANI, FIREKG, FIRESIZ, KASAADI, "
                       "KASAMIKTARI, CIKANKASA, FIYAT, TUTAR, ACIKLAMA, CAVUSADI, KKULLANICI, DKULLANICI "
                       "FROM kantargiris WHERE SIRKOD = ? AND FISTUR = 10 ORDER BY GIRISKODU"),
        {company});
}

ReceiptSaveResult saveProducerReceipt(db::Database& db, const QString& company, const QString& userName,
                                      const QVariantMap& record, const ReceiptOrigin& origin) {
    ReceiptSaveResult result;
    if (record.value(QStringLiteral("ADISOYADI")).toString().trimmed().isEmpty()) {
        result.refusal = ReceiptRefusal{QStringLiteral("ADISOYADI"), QStringLiteral("Adı Soyadı Girmedini")};
        return result;
    }
    const double shown = number(record, "MAKNO");
    const double entryCode = number(record, "GIRISKODU");
    // Opened before the row is locked, so the lock, the duplicate check and the write belong to
    // one unit.
    db::Transaction transaction(db);
    std::optional<QVariant> counter;
    // Decides between rewriting and inserting. If 57 was proposed and 57 is still shown, no row is
    // looked for, so a 57 saved meanwhile by someone else is not overwritten. If the user typed 12
    // instead, row 12 is locked and, when on file, rewritten.
    if (shown > 0 && (origin.loaded || shown != origin.proposedNumber))
        counter = db::lockChangeCounter(db, QStringLiteral("mustahsilmakbuzu"), receiptKey(company, shown));
    const bool rewrite = counter.has_value();
    // Only a loaded record holds a counter read from this row. With a typed-over number there is
    // nothing to compare, so the check is skipped.
    if (rewrite && origin.loaded)
        db::requireUnchangedSince(*counter, record.value(QString::fromLatin1(db::kChangeCounterColumn)));
    // A rewrite excludes its own number; otherwise saving a receipt again would be refused because
    // of its own slip.
    if (receiptOfSlip(db, company, entryCode, rewrite ? std::optional<double>(shown) : std::nullopt)) {
        result.refusal =
            ReceiptRefusal{QStringLiteral("GIRISKODU"), QString::fromUtf8(kSlipAlreadyReceipted)};
        return result;
    }
    const QVariantList values = storedReceiptValues(record);
    // The row carries the save's own mark as its change counter: a save whose commit went unanswered is
    // told by it whether its write landed.
    const qlonglong mark = origin.mark != 0 ? origin.mark : db::saveMark();
    const QString markColumn = QString::fromLatin1(db::kChangeCounterColumn);
    // The bound values follow the SET list: the stored columns, the mark, the user, then the key.
    // KKULLANICI is not in it, so the user who created the receipt stays on record.
    if (rewrite) {
        QStringList sets;
        for (const QString& column : storedReceiptColumns()) sets << column + QStringLiteral(" = ?");
        sets << markColumn + QStringLiteral(" = ?");
        db.exec(
            QStringLiteral("UPDATE mustahsilmakbuzu SET %1, DKULLANICI = ? WHERE SIRKOD = ? AND MAKNO = ?")
                .arg(sets.join(QStringLiteral(", "))),
            values + QVariantList{mark, userName, company, shown});
        result.number = shown;
    } else {
        // Three leading values, one placeholder per stored column and one for the counter: 3 + 24
        // + 1 = 28, matching the list bound below.
        const QString insert =
            QStringLiteral(
                "INSERT INTO mustahsilmakbuzu (SIRKOD, MAKNO, KKULLANICI, %1, %2) VALUES (?, ?, ?%3, ?)")
                .arg(storedReceiptColumns().join(QStringLiteral(", ")), markColumn,
                     QStringLiteral(", ?").repeated(storedReceiptColumns().size()));
        // The lambda gets the number to write under as its argument, so it can be run for another
        // number than the one shown. Callers should go by result.number afterwards.
        result.number = db::insertAtOrNext(db, receiptSeries(company), shown, [&](double makno) {
            db.exec(insert, QVariantList{company, makno, userName} + values + QVariantList{mark});
        });
    }
    transaction.commit();
    return result;
}

bool deleteProducerReceipt(db::Database& db, const QString& company, double makno,
                           const QVariant& changeCounter) {
    // A receipt without a positive number was never stored, so false is returned without a query.
    if (makno <= 0)
        return false;
    return db::deleteUnchangedRow(db, QStringLiteral("mustahsilmakbuzu"), receiptKey(company, makno),
                                  changeCounter);
}

std::optional<QVariantMap> recomputeStoredReceipt(db::Database& db, const QString& company, double makno,
                                                  const QString& userName) {
    db::Transaction transaction(db);
    // FOR UPDATE holds the row until the commit, so quantity, price and rates cannot change
    // between this read and the write. The change counter is not selected; the returned record
    // cannot serve a later checked save or delete without a fresh read.
    const auto rows =
        db.rows(QStringLiteral("SELECT %1 FROM mustahsilmakbuzu WHERE SIRKOD = ? AND MAKNO = ? FOR UPDATE")
                    .arg(producerReceiptColumns().join(QStringLiteral(", "))),
                {company, makno});
    if (rows.empty())
        return std::nullopt;
    QVariantMap receipt = rows.front();
    recomputeProducerReceipt(receipt);
    // A printed receipt keeps words that match its amount.
    const bool printed = !receipt.value(QStringLiteral("YAZIILE")).toString().trimmed().isEmpty();
    // If the paid amount cannot be put into words, this throws before the UPDATE and the row keeps
    // its old figures. An unprinted receipt gets its NETKESINTI and YAZIILE written back as read.
    if (printed)
        setPrintedFigures(receipt);
    // A receipt window open on it meanwhile would write back the figures it read: it is told instead.
    db.exec(
        QStringLiteral("UPDATE mustahsilmakbuzu SET TUTARI = ?, STOPAJTUTARI = ?, BAGKURTUTARI = ?, "
                       "TICBORTUTARI = ?, ODENEN = ?, NETKESINTI = ?, YAZIILE = ?, DKULLANICI = ?, %1 "
                       "WHERE SIRKOD = ? AND MAKNO = ?")
            .arg(db::raisedChangeCounter()),
        {receipt.value("TUTARI"), receipt.value("STOPAJTUTARI"), receipt.value("BAGKURTUTARI"),
         receipt.value("TICBORTUTARI"), receipt.value("ODENEN"), storedOrNull(receipt.value("NETKESINTI")),
         storedOrNull(receipt.value("YAZIILE")), userName, company, makno});
    transaction.commit();
    // The record was read before the update, so the user is entered by hand to match the row.
    receipt.insert(QStringLiteral("DKULLANICI"), userName);
    return receipt;
}

std::vector<QVariantMap> receiptsOfFruit(db::Database& db, const QString& company, const QString& fruit,
                                         const QDate& from, const QDate& to) {
    // BETWEEN includes both end dates; a receipt without a date is never matched. MAKNO settles
    // the order within a day.
    return db.rows(QStringLiteral("SELECT %1 FROM mustahsilmakbuzu WHERE SIRKOD = ? AND MALADI = ? "
                                  "AND TARIH BETWEEN ? AND ? ORDER BY TARIH, MAKNO")
                       .arg(producerReceiptColumns().join(QStringLiteral(", "))),
                   {company, fruit, from, to});
}

QVariantMap receiptPeriodSummary(const QDate& from, const QDate& to) {
    static const char* const months[] = {"OCAK",   "ŞUBAT",   "MART",  "NİSAN", "MAYIS", "HAZİRAN",
                                         "TEMMUZ", "AĞUSTOS", "EYLÜL", "EKİM",  "KASIM", "ARALIK"};
    // Month 0 marks an invalid date and keeps the array from being read at -1. A range from 15
    // March 2024 to 10 April 2024 gives month 3, months[2], so AY is MART and YIL is 2024; the end
    // date plays no part.
    const int month = from.isValid() ? from.month() : 0;
    return {{QStringLiteral("BASLATARIHI"), from},
            {QStringLiteral("BITISTARIHI"), to},
            {QStringLiteral("AY"), month > 0 ? QString::fromUtf8(months[month - 1]) : QString()},
            {QStringLiteral("YIL"), from.isValid() ? QString::number(from.year()) : QString()}};
}

}  // namespace zitra::orchard
