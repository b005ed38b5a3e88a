/*
 * Reads, saves and deletes the `nakliye` rows of a company, and keeps two other places in step
 * with them: the weighbridge slip a receipt carries and its "402" credit in the ledger. Records
 * travel as column-to-value maps, and the column list below drives both the SELECTs and the
 * written values. A save checks the record, locks and compares the loaded row, writes the receipt,
 * then marks the slip and replaces the ledger row under the number the receipt really got. Save
 * and delete each do their writes in one transaction, so receipt, slip and ledger change together.
 */
#include "orchard/transport_receipts.h"

#include "db/change_counter.h"
#include "db/numbering.h"
#include "db/row_probe.h"
#include "db/row_values.h"
#include "db/transaction.h"
#include "ledger/ledger_service.h"

namespace zitra::orchard {

namespace {

// The movement type is part of the key that both finds and writes the ledger rows, so changing it
// would leave the rows already posted out of reach of removeMovements.
const char* const kTransportMovement = "402";

// Numbers run per company. The suggested number and the insert in saveTransportReceipt both draw
// on this series, so they agree on table, column and scope.
db::NumberSeries transportSeries(const QString& company) {
    return {QStringLiteral("nakliye"), QStringLiteral("FISNO"), {{QStringLiteral("SIRKOD"), company}}};
}

QString text(const QVariantMap& record, const char* column) {
    return record.value(QString::fromLatin1(column)).toString();
}

using db::number;

// Text of blanks only counts as empty, and so does an invalid date. A number 0 does not, because
// its text is "0".
bool isEmpty(const QVariant& value) {
    if (value.typeId() == QMetaType::QDate)
        return !value.toDate().isValid();
    return !value.isValid() || value.isNull() || value.toString().trimmed().isEmpty();
}

// Blank text and invalid dates are stored as NULL rather than as an empty value.
QVariant orNull(const QVariant& value) {
    return isEmpty(value) ? QVariant() : value;
}

// What a save takes from the record: the 40 columns of transportReceiptColumns less the 10 skipped
// here, so 30. Company, number and the two user columns are bound by the statements themselves,
// and approval columns are not accepted from the window. The list is built once and keeps its
// order, which writtenValues and both statements rely on to pair columns with values.
const QStringList& writtenColumns() {
    static const QStringList columns = [] {
        QStringList all = transportReceiptColumns();
        for (const char* skipped : {"SIRKOD", "FISNO", "KKULLANICI", "DKULLANICI", "NONAY", "AONAY", "ONAY",
                                    "ONAYTARIH", "ONAYKULLANICI", "ONAYSAAT"})
            all.removeAll(QString::fromLatin1(skipped));
        return all;
    }();
    return columns;
}

// A column not named here is taken as a number. A new text or date column must be added to this
// list, otherwise writtenValues turns its content into a double, and text such as "AB12" would be
// stored as 0.
bool numericColumn(const QString& column) {
    static const QStringList texts = {
        "IRSALIYENO", "PLAKA", "SOFORUNADI", "MALKODU",     "MALADI",         "FIRMAADI",    "BOLGE",
        "KONT",       "FATNO", "ACIKLAMA",   "GIRISTARIHI", "IRSALIYETARIHI", "ODEMETARIHI", "FATURATARIHI"};
    return !texts.contains(column);
}

// One value for each of writtenColumns, in the same order. An empty number becomes 0 and an empty
// text or date becomes NULL, so a key the record lacks still fills its placeholder.
QVariantList writtenValues(const QVariantMap& record) {
    QVariantList values;
    for (const QString& column : writtenColumns()) {
        const QVariant value = record.value(column);
        values << (numericColumn(column) ? QVariant(isEmpty(value) ? 0.0 : value.toDouble()) : orNull(value));
    }
    return values;
}

// Fixed notation without decimals keeps long numbers whole: 1234567 gives "1234567", where the
// default format would give "1.23457e+06" and the ledger key would no longer match the receipt.
QString documentNumber(double fisno) {
    return QString::number(fisno, 'f', 0);
}

// Sets or clears the mark on the slip with this entry code. A carried slip holds its own code, so
// slip 812 gets 812, and a released one goes back to 0 and shows up again in
// slipsAwaitingTransport. Code 0 means the receipt has no slip, and nothing is written. It runs
// inside the caller's transaction.
void markSlip(db::Database& db, const QString& company, double entryCode, bool carried) {
    if (entryCode == 0)
        return;
    // The slip's counter rises, so a ticket the gate holds open on it is told it changed.
    db.exec(QStringLiteral("UPDATE kantargiris SET NAKLIYEKONTROL = ?, %1 WHERE SIRKOD = ? AND FISTUR = 10 "
                           "AND GIRISKODU = ?")
                .arg(db::raisedChangeCounter()),
            {carried ? entryCode : 0.0, company, entryCode});
}

// Removal and posting share this key, so a later save or delete finds what an earlier save wrote.
// The account is left open on purpose; writeMovement fills it in for the row it posts.
ledger::LedgerKey movementKey(const QString& company, double fisno) {
    ledger::LedgerKey key;
    key.locate = ledger::Locate::AnyAccount;
    key.company = company;
    key.documentNumber = documentNumber(fisno);
    key.movementType = QString::fromLatin1(kTransportMovement);
    return key;
}

// The receipt's row follows its account wherever it moved: every row of the receipt goes, whatever account.
void removeMovements(db::Database& db, const QString& company, double fisno) {
    ledger::removeLedgerRows(db, movementKey(company, fisno));
}

// Posts the receipt's total as one credit to its account. It does not look for an earlier row, so
// removeMovements has to run first. The number comes as an argument because a new receipt may be
// stored under another number than the one in the record.
void writeMovement(db::Database& db, const QString& company, const QString& userName, const QString& userCode,
                   const QVariantMap& receipt, double fisno) {
    const double account = number(receipt, "FIRKOD");
    const auto cards =
        db.rows(QStringLiteral("SELECT FGRUP, FIRMAALTGRUP, FIRMAALTGRUP1, FIRMAALTGRUP2, HESAPTURU "
                               "FROM firma WHERE SIRKOD = ? AND FIRKOD = ?"),
                {company, account});
    // Group and account type come from the account's card as it stands now, not from the receipt,
    // whose group columns were copied from the slip. With no card these values stay null and the
    // row is posted all the same.
    const QVariantMap card = cards.empty() ? QVariantMap() : cards.front();
    const auto cardValue = [&](const char* column) { return card.value(QString::fromLatin1(column)); };
    const QVariant date = orNull(receipt.value(QStringLiteral("GIRISTARIHI")));
    ledger::Posting posting;
    posting.key = movementKey(company, fisno);
    posting.key.account = account;
    posting.key.fisno = fisno;
    posting.side = ledger::Side::Credit;
    posting.amount = number(receipt, "TOPLAMNAKLIYE");
    // The row is always in TL, so the currency amount equals the amount.
    posting.currencyAmount = posting.amount;
    posting.columns = {
        {QStringLiteral("FIRMAADI"), orNull(receipt.value(QStringLiteral("FIRMAADI")))},
        {QStringLiteral("TARIH"), date},
        {QStringLiteral("VADETARIHI"), date},
        {QStringLiteral("BNO"), QStringLiteral("A")},
        {QStringLiteral("DOVIZTURU"), QStringLiteral("TL")},
        {QStringLiteral("ACIKLAMA"), orNull(receipt.value(QStringLiteral("ACIKLAMA")))},
        {QStringLiteral("BOLGE"), orNull(receipt.value(QStringLiteral("BOLGE")))},
        {QStringLiteral("PLAKA"), orNull(receipt.value(QStringLiteral("PLAKA")))},
        {QStringLiteral("TGKODU"), number(receipt, "TGKODU")},
        {QStringLiteral("MALKODU"), orNull(receipt.value(QStringLiteral("MALKODU")))},
        {QStringLiteral("MALADI"), orNull(receipt.value(QStringLiteral("MALADI")))},
        {QStringLiteral("SOFOR"), orNull(receipt.value(QStringLiteral("SOFORUNADI")))},
        {QStringLiteral("FIRMAGRUP"), cardValue("FGRUP")},
        {QStringLiteral("FIRMAALTGRUP"), cardValue("FIRMAALTGRUP")},
        {QStringLiteral("FIRMAALTGRUPKODU1"), cardValue("FIRMAALTGRUP1")},
        {QStringLiteral("FIRMAALTGRUPKODU2"), cardValue("FIRMAALTGRUP2")},
        {QStringLiteral("HESAPTURU"), cardValue("HESAPTURU")},
        {QStringLiteral("MUHASEBEKODU"), QStringLiteral("0")},
        {QStringLiteral("USER"), userCode},
    };
    ledger::postLedgerRow(db, posting, userName);
}

}  // namespace

// Each query that returns whole receipts selects these columns, and the save writes them too,
// apart from those writtenColumns skips. A column added here must therefore exist in `nakliye` and
// be sorted as text or number in numericColumn. The change counter is not in the list;
// transportReceipt adds it itself.
const QStringList& transportReceiptColumns() {
    static const QStringList columns = {"SIRKOD",
                                        "FISNO",
                                        "GIRISTARIHI",
                                        "GIRISKODU",
                                        "IRSALIYENO",
                                        "IRSALIYETARIHI",
                                        "PLAKA",
                                        "SOFORUNADI",
                                        "MALKODU",
                                        "MALADI",
                                        "FIRKOD",
                                        "FIRMAADI",
                                        "HESAPTURU",
                                        "FIRMAGRUP",
                                        "FIRMAALTGRUP",
                                        "FIRMAALTGRUPKODU1",
                                        "FIRMAALTGRUPKODU2",
                                        "SATICIKODU",
                                        "BOLGE",
                                        "NETYUK",
                                        "NAKLIYEFIYATI",
                                        "NAKLIYETUTARI",
                                        "NAKKDV",
                                        "TOPLAMNAKLIYE",
                                        "ODENENNAKLIYE",
                                        "KALANNAKLIYE",
                                        "KONT",
                                        "ODEMETARIHI",
                                        "FATURATARIHI",
                                        "FATNO",
                                        "ACIKLAMA",
                                        "TGKODU",
                                        "NONAY",
                                        "AONAY",
                                        "ONAY",
                                        "ONAYTARIH",
                                        "ONAYKULLANICI",
                                        "ONAYSAAT",
                                        "KKULLANICI",
                                        "DKULLANICI"};
    return columns;
}

// The number is a suggestion for the window. The save decides, and may store the receipt under a
// later one.
double nextTransportReceiptNumber(db::Database& db, const QString& company) {
    return db::nextNumber(db, transportSeries(company));
}

// All other columns are absent and read as empty. Such a record has no change counter, so it is
// saved with a loadedNumber of 0.
QVariantMap newTransportReceipt(const QString& company, double fisno) {
    return {{QStringLiteral("SIRKOD"), company}, {QStringLiteral("FISNO"), fisno}};
}

// The record to edit must come from here, since save and delete compare its change counter with
// the stored one. The list queries below do not select the counter.
std::optional<QVariantMap> transportReceipt(db::Database& db, const QString& company, double fisno) {
    const auto rows = db.rows(QStringLiteral("SELECT %1, %2 FROM nakliye WHERE SIRKOD = ? AND FISNO = ?")
                                  .arg(transportReceiptColumns().join(QStringLiteral(", ")),
                                       QString::fromLatin1(db::kChangeCounterColumn)),
                              {company, fisno});
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

// Rows numbered 0 or less are left out, in line with deleteTransportReceipt, which refuses such
// numbers.
std::vector<QVariantMap> transportReceipts(db::Database& db, const QString& company) {
    return db.rows(QStringLiteral("SELECT %1 FROM nakliye WHERE SIRKOD = ? AND FISNO > 0 ORDER BY FISNO")
                       .arg(transportReceiptColumns().join(QStringLiteral(", "))),
                   {company});
}

// Both end dates are included, and a receipt without a date is in no range.
std::vector<QVariantMap> transportReceiptsBetween(db::Database& db, const QString& company, const QDate& from,
                                                  const QDate& to) {
    return db.rows(QStringLiteral("SELECT %1 FROM nakliye WHERE SIRKOD = ? AND GIRISTARIHI BETWEEN ? AND ? "
                                  "ORDER BY FIRMAADI, FISNO")
                       .arg(transportReceiptColumns().join(QStringLiteral(", "))),
                   {company, from, to});
}

// The selected columns include all that takeSlipForTransport reads from a slip, so a row from here
// can be handed to it as it is. Dropping one of them would leave that field of the receipt blank.
std::vector<QVariantMap> slipsAwaitingTransport(db::Database& db, const QString& company) {
    // Nothing but a transport receipt writes NAKLIYEKONTROL, so a slip not carried yet holds 0.
    return db.rows(
        QStringLiteral("SELECT IDNO, GIRISKODU, PLAKA, MALKODU, MALADI, BOLGEKODU, BOLGEADI, GIRISTARIHI, "
                       "GIRISSAATI, FIRKOD, FIRMAADI, BURUT, DARA, NET, FIREORANI, FIREKG, FIRESIZ, KASAADI, "
                       "FIYAT, TUTAR, CAVUSADI, ACIKLAMA, CIKISTARIHI, CIKISSAATI, IRSALIYENO, "
                       "IRSALIYETARIHI, HESAPTURU, FIRMAGRUP, FIRMAALTGRUP, FIRMAALTGRUPKODU1, "
                       "FIRMAALTGRUPKODU2 FROM kantargiris WHERE SIRKOD = ? AND FISTUR = 10 AND FIRESIZ > 0 "
                       "AND NAKLIYEKONTROL = 0 ORDER BY MALKODU, GIRISKODU"),
        {company});
}

// Code 0 is answered without a query: receipts made without a slip all store 0, and would
// otherwise count as carrying the same one. Without `except` the query compares with -1, which
// excludes no ordinary number. Of several matches the lowest number is returned.
std::optional<double> receiptCarryingSlip(db::Database& db, const QString& company, double entryCode,
                                          std::optional<double> except) {
    if (entryCode == 0)
        return std::nullopt;
    const auto rows = db.rows(QStringLiteral("SELECT FISNO FROM nakliye WHERE SIRKOD = ? AND GIRISKODU = ? "
                                             "AND FISNO <> ? ORDER BY FISNO LIMIT 1"),
                              {company, entryCode, except.value_or(-1.0)});
    if (rows.empty())
        return std::nullopt;
    return rows.front().value(QStringLiteral("FISNO")).toDouble();
}

// The save does not ask this, so a second load by the same vehicle on one day is a matter for the
// caller. The text passed on begins at the table name because anyRow completes the query.
bool vehicleCarriedOn(db::Database& db, const QString& company, const QDate& date, const QString& plate) {
    return db::anyRow(db, QStringLiteral("nakliye WHERE SIRKOD = ? AND GIRISTARIHI = ? AND PLAKA = ?"),
                      {company, date, plate});
}

// Overwrites the slip's fields in the record and leaves the rest alone, among them the credited
// account and the driver. Nothing is written to the database here; the slip is marked only when
// the receipt is saved.
void takeSlipForTransport(db::Database& db, QVariantMap& record, const QVariantMap& slip,
                          const QString& company, const QString& userName) {
    record.insert(QStringLiteral("SIRKOD"), company);
    record.insert(QStringLiteral("KKULLANICI"), userName);
    // The receipt is dated by the day the slip's vehicle left, although the slip has a GIRISTARIHI
    // of its own.
    record.insert(QStringLiteral("GIRISTARIHI"), slip.value(QStringLiteral("CIKISTARIHI")));
    for (const char* column :
         {"GIRISKODU", "IRSALIYENO", "IRSALIYETARIHI", "PLAKA", "MALKODU", "MALADI", "HESAPTURU", "FIRMAGRUP",
          "FIRMAALTGRUP", "FIRMAALTGRUPKODU1", "FIRMAALTGRUPKODU2"})
        record.insert(QString::fromLatin1(column), slip.value(QString::fromLatin1(column)));
    record.insert(QStringLiteral("BOLGE"), slip.value(QStringLiteral("BOLGEADI")));
    record.insert(QStringLiteral("NETYUK"), slip.value(QStringLiteral("NET")));
    const auto regions =
        db.rows(QStringLiteral("SELECT NAKLIYE FROM bolgetanimi WHERE SIRKOD = ? AND IDNO = ?"),
                {company, slip.value(QStringLiteral("BOLGEKODU")).toDouble()});
    // The region's charge is the whole total and is not multiplied by the weight: a charge of 1500
    // with a net load of 8000 gives 1500. Without a matching region the total in the record is not
    // touched.
    if (!regions.empty())
        record.insert(QStringLiteral("TOPLAMNAKLIYE"),
                      regions.front().value(QStringLiteral("NAKLIYE")).toDouble());
}

// Code 0 stands for no account chosen and is answered without a query.
std::optional<QVariantMap> transportAccount(db::Database& db, const QString& company, double code) {
    if (code == 0)
        return std::nullopt;
    const auto rows = db.rows(
        QStringLiteral("SELECT FIRKOD, FIRMAADI, HESAPTURU FROM firma WHERE SIRKOD = ? AND FIRKOD = ?"),
        {company, code});
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

std::optional<QVariantMap> transportContract(db::Database& db, const QString& company, double number) {
    if (number == 0)
        return std::nullopt;
    const auto rows = db.rows(
        QStringLiteral("SELECT FIRMAADI, MALADI FROM sozlesmebahce WHERE SIRKOD = ? AND SOZLESMENO = ?"),
        {company, number});
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

// Codes are returned as doubles inside the QVariant, so a comparison with them should be numeric.
std::vector<std::pair<QVariant, QString>> commercialGroups(db::Database& db, const QString& company) {
    std::vector<std::pair<QVariant, QString>> groups;
    for (const QVariantMap& row : db.rows(
             QStringLiteral("SELECT KODU, ADI FROM ticarigrup WHERE SIRKOD = ? ORDER BY KODU"), {company}))
        groups.emplace_back(row.value(QStringLiteral("KODU")).toDouble(),
                            row.value(QStringLiteral("ADI")).toString());
    return groups;
}

// Checks run in the order date, account, total, region, and the first failure is returned with the
// column it concerns. An empty result means the record may be saved. It needs no database, so it
// does not check that the account exists.
std::optional<TransportRefusal> transportRefusal(const QVariantMap& record) {
    const auto refuse = [](const char* column, const char* message) {
        return TransportRefusal{QString::fromLatin1(column), QString::fromUtf8(message)};
    };
    if (isEmpty(record.value(QStringLiteral("GIRISTARIHI"))))
        return refuse("GIRISTARIHI", "Tarih Girmediniz");
    // A name typed without picking names no account: the credit would go to nobody.
    if (text(record, "FIRMAADI").trimmed().isEmpty() || number(record, "FIRKOD") == 0)
        return refuse("FIRMAADI", "Cari Hesap Seçmediniz");
    if (isEmpty(record.value(QStringLiteral("TOPLAMNAKLIYE"))))
        return refuse("TOPLAMNAKLIYE", "Tutar Girmediniz");
    if (text(record, "BOLGE").trimmed().isEmpty())
        return refuse("BOLGE", "Bölge Girmediniz");
    return std::nullopt;
}

// A refusal comes back in the result with nothing written, while a receipt changed elsewhere ends
// in an exception. On success the result's number is the one the row is stored under, which the
// caller should use from then on.
TransportSaveResult saveTransportReceipt(db::Database& db, const QString& company, const QString& userName,
                                         const QString& userCode, const QVariantMap& record,
                                         double loadedNumber, qlonglong mark) {
    TransportSaveResult result;
    result.refusal = transportRefusal(record);
    if (result.refusal)
        return result;
    QVariantMap receipt = record;
    if (isEmpty(receipt.value(QStringLiteral("SATICIKODU"))))
        receipt.insert(QStringLiteral("SATICIKODU"), 0.0);
    const double entryCode = number(receipt, "GIRISKODU");

    db::Transaction transaction(db);
    std::optional<QVariantMap> loaded;
    if (loadedNumber > 0) {
        // The lock keeps the row as it was read until the transaction ends, so nobody can save it
        // between the comparison of counters and the UPDATE. GIRISKODU is read to know which slip
        // the receipt carried before.
        const auto rows = db.rows(
            QStringLiteral("SELECT FISNO, GIRISKODU, SURUM FROM nakliye WHERE SIRKOD = ? AND FISNO = ? "
                           "FOR UPDATE"),
            {company, loadedNumber});
        // If the loaded row has been deleted meanwhile, `loaded` stays empty and the receipt is
        // inserted below as a new one.
        if (!rows.empty()) {
            const QString counter = QString::fromLatin1(db::kChangeCounterColumn);
            db::requireUnchangedSince(rows.front().value(counter), record.value(counter));
            loaded = rows.front();
        }
    }
    // A loaded receipt leaves itself out of the search; otherwise saving receipt 57 again with its
    // own slip 812 would be refused because of receipt 57.
    if (receiptCarryingSlip(db, company, entryCode,
                            loaded ? std::optional<double>(loadedNumber) : std::nullopt)) {
        result.refusal =
            TransportRefusal{QStringLiteral("GIRISKODU"), QString::fromUtf8(kSlipAlreadyCarried)};
        return result;
    }
    const QVariantList values = writtenValues(receipt);
    // The row carries the save's own mark as its change counter: a save whose commit went unanswered is
    // told by it whether its write landed.
    if (mark == 0)
        mark = db::saveMark();
    const QString counter = QString::fromLatin1(db::kChangeCounterColumn);
    if (loaded) {
        // The placeholders are the 30 written columns, the counter, the user, the company and the
        // number, 34 in all, and the values are bound in that order. The number itself is not
        // rewritten, so a loaded receipt keeps it whatever the record shows.
        QStringList sets;
        for (const QString& column : writtenColumns()) sets << column + QStringLiteral(" = ?");
        sets << counter + QStringLiteral(" = ?");
        db.exec(
            QStringLiteral("UPDATE nakliye SET %1, DKULLANICI = ?, AONAY = 0 WHERE SIRKOD = ? AND FISNO = ?")
                .arg(sets.join(QStringLiteral(", "))),
            values + QVariantList{mark, userName, company, loadedNumber});
        result.number = loadedNumber;
        // When the receipt moves from slip 812 to 815, 812 is released here and 815 is marked
        // below. With the slip unchanged there is nothing to release.
        const double carriedBefore = loaded->value(QStringLiteral("GIRISKODU")).toDouble();
        if (carriedBefore != entryCode)
            markSlip(db, company, carriedBefore, false);
    } else {
        // Here too there are 34 placeholders: three fixed ones, one for each written column, and
        // the counter last.
        const QString insert =
            QStringLiteral("INSERT INTO nakliye (SIRKOD, FISNO, KKULLANICI, %1, %2) VALUES (?, ?, ?%3, ?)")
                .arg(writtenColumns().join(QStringLiteral(", ")), counter,
                     QStringLiteral(", ?").repeated(writtenColumns().size()));
        // The insert uses the number handed to the lambda, not the record's, since the number
        // shown may be taken by now. Slip and ledger steps follow only once the final number is
        // known.
        result.number =
            db::insertAtOrNext(db, transportSeries(company), number(receipt, "FISNO"), [&](double fisno) {
                db.exec(insert, QVariantList{company, fisno, userName} + values + QVariantList{mark});
            });
    }
    markSlip(db, company, entryCode, true);
    // Removing before posting leaves a single row for the receipt. If the account changed from 120
    // to 340, the row under 120 goes too, as the key is not tied to an account.
    removeMovements(db, company, result.number);
    writeMovement(db, company, userName, userCode, receipt, result.number);
    transaction.commit();
    return result;
}

// False means there was nothing to delete: a number of 0 or less, or no such row. True is returned
// only after the commit.
bool deleteTransportReceipt(db::Database& db, const QString& company, double fisno,
                            const QVariant& changeCounter) {
    if (fisno <= 0)
        return false;
    db::Transaction transaction(db);
    // The query spells out SURUM but the value is read through kChangeCounterColumn, here and in
    // the save, so the two names must stay the same.
    const auto rows = db.rows(
        QStringLiteral("SELECT GIRISKODU, SURUM FROM nakliye WHERE SIRKOD = ? AND FISNO = ? FOR UPDATE"),
        {company, fisno});
    if (rows.empty())
        return false;
    db::requireUnchangedSince(rows.front().value(QString::fromLatin1(db::kChangeCounterColumn)),
                              changeCounter);
    db.exec(QStringLiteral("DELETE FROM nakliye WHERE SIRKOD = ? AND FISNO = ?"), {company, fisno});
    // The slip comes from the row read before the DELETE, not from the window, which may show a
    // slip that was never saved.
    markSlip(db, company, rows.front().value(QStringLiteral("GIRISKODU")).toDouble(), false);
    removeMovements(db, company, fisno);
    transaction.commit();
    return true;
}

}  // namespace zitra::orchard
