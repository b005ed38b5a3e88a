// The stock-card totals rebuild of 100,000 cards over a million stock-document lines and 100,000 open
// dispatch-note lines, beside the bare grouped UPDATE ... JOIN that writes the same totals in one statement,
// and the costing run spreading a calendar's overheads over 50,000 open production receipt lines, beside its
// floor, the same rows read and written by bare prepared statements; both must store the same result.
// (A save waiting for the rebuild is in costing_waiting_save_bench.cpp.)
#include <QLocale>
#include <QSqlError>
#include <QSqlQuery>
#include <map>
#include <memory>
#include <stdexcept>

#include "costing_bench.h"
#include "db/database.h"
#include "documents/family/stock_effect.h"
#include "planning/costing_run.h"
#include "stock/card_totals_rebuild.h"
#include "support/bare_sql.h"
#include "support/bench_context.h"
#include "support/bulk_seed.h"
#include "support/timing.h"

namespace zitra::bench {

// The card count is also the modulus of kRebuildCode, so each seeded line names a card that
// exists. It must stay within six digits, because LPAD cuts longer numbers and codes would then
// collide.
int rebuildCards() {
    return smokeMode() ? 200 : 100000;
}

namespace {

// Ten lines to a card at both sizes: 2,000 over 200 cards, or 1,000,000 over 100,000.
int rebuildLines() {
    return smokeMode() ? 2000 : 1000000;
}
int rebuildNotes() {
    return smokeMode() ? 200 : 100000;
}
// Keep this a multiple of 10: seedCosting creates one receipt for every ten lines, so a remainder
// would leave lines without a header row.
int openReceiptLines() {
    return smokeMode() ? 500 : 50000;
}

}  // namespace

// The English locale is named outright so that the label reads "100,000 cards, 1,000,000 + 100,000
// lines" whatever the machine's own locale is.
std::string rebuildSize() {
    const QLocale english(QLocale::English);
    return QStringLiteral("%1 cards, %2 + %3 lines")
        .arg(english.toString(rebuildCards()), english.toString(rebuildLines()),
             english.toString(rebuildNotes()))
        .toStdString();
}

namespace {

// An SQL expression giving the card code of row seq, where %1 is the card count. With 100,000
// cards, seq 1 gives R000002 and seq 100000 wraps to R000001, so the result stays within the codes
// seeded into stok.
const QString kRebuildCode = QStringLiteral("CONCAT('R', LPAD(1 + seq MOD %1, 6, '0'))");

// The seq_1_to_N tables come from MariaDB's sequence engine, which lets each INSERT make its rows
// on the server. The cards are seeded first, and both line tables then spread their rows over them
// by kRebuildCode.
void seedRebuild() {
    db::Database& db = benchDatabase();
    const QString company = benchCompany();
    insertInChunks(db, company, rebuildCards(),
                   QStringLiteral("INSERT INTO stok (SIRKOD, KODU, ADI, BIRIM, DONEM, DONEMKODU) "
                                  "SELECT ?, CONCAT('R', LPAD(seq, 6, '0')), 'KALEM', 'KG', 1, 1 "
                                  "FROM seq_1_to_{total} WHERE seq BETWEEN ? AND ?"));
    // Rows cycle through eight document types and the 366 days of 2024. For seq 5 the type is 224,
    // the quantity 6 and the unit factor 12, which bareRebuild counts as 72. Type 232 occurs here
    // too, but these rows stay out of the costing: their dates precede March 2025 and their
    // numbers end at 21,000,000, below the 30,000,000 that the costing statements filter on.
    insertInChunks(
        db, company, rebuildLines(),
        QStringLiteral("INSERT INTO stkdet (SIRKOD, FISTUR, FISNO, SIRA, FISTAR, MALKODU, MALADI, MIKTAR, "
                       "BIRIMMIKTARTEMP, KDVSIZISKDUSTUTAR, DOVIZTUTAR, TIP, DONEM, DONEMKODU) "
                       "SELECT ?, ELT(1 + seq MOD 8, 10, 11, 20, 21, 200, 224, 225, 232), 20000000 + seq, 1, "
                       "DATE_ADD('2024-01-01', INTERVAL seq MOD 366 DAY), %1, 'KALEM', 1 + seq MOD 9, "
                       "IF(seq MOD 5 = 0, 12, 1), 10 + seq MOD 90, seq MOD 7, 'Malzeme', 1, 1 "
                       "FROM seq_1_to_{total} WHERE seq BETWEEN ? AND ?")
            .arg(kRebuildCode.arg(rebuildCards())));
    // One note line for each card, cycling through types 220 to 223. FATNO is 0 on each row, which
    // is the condition bareRebuild reads them by. The unit factor is 1, so summing MIKTAR alone
    // there gives the full quantity.
    insertInChunks(
        db, company, rebuildNotes(),
        QStringLiteral(
            "INSERT INTO irsstkdet (SIRKOD, FISTUR, FISNO, SIRA, IRSTAR, MALKODU, MALADI, MIKTAR, "
            "BIRIMMIKTARTEMP, KDVSIZISKDUSTUTAR, FATNO, TIP, DONEM, DONEMKODU) "
            "SELECT ?, ELT(1 + seq MOD 4, 220, 221, 222, 223), 20000000 + seq, 1, "
            "DATE_ADD('2024-01-01', INTERVAL seq MOD 366 DAY), %1, 'KALEM', 2, 1, 20, 0, 'Malzeme', "
            "1, 1 FROM seq_1_to_{total} WHERE seq BETWEEN ? AND ?")
            .arg(kRebuildCode.arg(rebuildCards())));
    expectCount(db, QStringLiteral("rebuild cards"),
                QStringLiteral("SELECT COUNT(*) FROM stok WHERE SIRKOD = ? AND KODU LIKE 'R%'"), {company},
                rebuildCards());
    // Refreshes the optimizer's statistics after the bulk load, so that plans are chosen for the
    // loaded sizes and not for nearly empty tables.
    db.execStatic(QStringLiteral("ANALYZE TABLE stkdet, irsstkdet, stok"));
}

}  // namespace

// The static guard is shared by both rebuild benchmarks and by setUpCosting, so whichever of them
// is set up first does the seeding.
void setUpRebuild(benchmark::State&) {
    static SeedOnce once;
    once.run(seedRebuild);
}

namespace {

// The floor: every card's quantities and values from one grouped read of each line table, written by one
// UPDATE ... JOIN with no lock taken beforehand and no batches.
void bareRebuild() {
    // Each half gives at most one row per card, with entry and exit quantities and values side by
    // side. UNION ALL matters: a plain UNION would merge two identical rows of a card, one from
    // each table, and lose half of its total.
    const QString sums = QStringLiteral(
        "SELECT MALKODU, SUM(IF(FISTUR IN (10, 21, 200, 224, 232), MIKTAR * BIRIMMIKTARTEMP, 0)) AS GQ, "
        "SUM(IF(FISTUR IN (10, 21, 200, 224, 232), KDVSIZISKDUSTUTAR, 0)) AS GV, "
        "SUM(IF(FISTUR IN (11, 20, 225), MIKTAR * BIRIMMIKTARTEMP, 0)) AS CQ, "
        "SUM(IF(FISTUR IN (11, 20, 225), KDVSIZISKDUSTUTAR, 0)) AS CV FROM stkdet WHERE SIRKOD = ? "
        "GROUP BY MALKODU UNION ALL SELECT MALKODU, SUM(IF(FISTUR IN (220, 223), MIKTAR, 0)), "
        "SUM(IF(FISTUR IN (220, 223), KDVSIZISKDUSTUTAR, 0)), SUM(IF(FISTUR IN (221, 222), MIKTAR, 0)), "
        "SUM(IF(FISTUR IN (221, 222), KDVSIZISKDUSTUTAR, 0)) FROM irsstkdet WHERE SIRKOD = ? AND FATNO = 0 "
        "GROUP BY MALKODU");
    // The outer grouping adds the two halves into one row per card. The join is an inner one, so a
    // card without any line would keep its old totals. The company is bound three times, in the
    // order of the text: stock lines, note lines, cards.
    benchDatabase().exec(
        QStringLiteral(
            "UPDATE stok s JOIN (SELECT MALKODU, SUM(GQ) AS GQ, SUM(GV) AS GV, SUM(CQ) AS CQ, "
            "SUM(CV) AS CV FROM (%1) u GROUP BY MALKODU) t ON t.MALKODU = s.KODU SET s.GIRMIK = t.GQ, "
            "s.CIKMIK = t.CQ, s.GIRISLERINTUTARI = t.GV, s.CIKISLARINTUTARI = t.CV, "
            "s.MEVCUT = t.GQ - t.CQ WHERE s.SIRKOD = ?")
            .arg(sums),
        {benchCompany(), benchCompany(), benchCompany()});
}

// A calendar of March with its overheads and 50,000 open production receipt lines in 5,000 receipts; each
// iteration opens them again untimed.
void seedCosting() {
    // Needs the cards of seedRebuild, since the receipt lines reuse their codes.
    db::Database& db = benchDatabase();
    const QString company = benchCompany();
    // The floor looks this calendar up by KODU 1, and its two dates become the range of every
    // later read and write in the floor.
    db.exec(
        QStringLiteral("INSERT INTO maliyettakvimi (SIRKOD, KODU, DONEM, DONEMKODU, ADI, BASLANGICTARIHI, "
                       "BITISTARIHI) VALUES (?, 1, 1, 1, 'MART', '2025-03-01', '2025-03-31')"),
        {company});
    // Receipts are numbered from 30000001 and dated 1 to 31 March, since seq MOD 31 runs from 0 to
    // 30.
    insertInChunks(
        db, company, openReceiptLines() / 10,
        QStringLiteral("INSERT INTO stkfis (SIRKOD, FISTUR, FISNO, FISTAR, DONEM, DONEMKODU) "
                       "SELECT ?, 232, 30000000 + seq, DATE_ADD('2025-03-01', INTERVAL seq MOD 31 DAY), "
                       "1, 1 FROM seq_1_to_{total} WHERE seq BETWEEN ? AND ?"));
    insertInChunks(
        db, company, openReceiptLines(),
        QStringLiteral(
            "INSERT INTO stkdet (SIRKOD, FISTUR, FISNO, SIRA, FISTAR, MALKODU, MALADI, MIKTAR, "
            "BIRIMMIKTARTEMP, FIYATI, TUTAR, KDVSIZISKDUSTUTAR, KARTTUTAR, KAYIT, TIP, DONEM, "
            "DONEMKODU) SELECT ?, 232, 30000000 + 1 + (seq - 1) DIV 10, 1 + (seq - 1) MOD 10, "
            "DATE_ADD('2025-03-01', INTERVAL (1 + (seq - 1) DIV 10) MOD 31 DAY), %1, 'MAMUL', 4, 1, "
            "2.5, 10, 10, 10, 0, 'Malzeme', 1, 1 FROM seq_1_to_{total} WHERE seq BETWEEN ? AND ?")
            .arg(kRebuildCode.arg(rebuildCards())));
    // Twenty overheads of 1,000 each, spread over the codes 1 to 4. The floor selects them by date
    // and not by code, so all of them count: 20,000 to spread.
    insertInChunks(
        db, company, 20,
        QStringLiteral("INSERT INTO maliyettakivimidetay (SIRKOD, KODU, DONEM, DONEMKODU, SIRA, "
                       "GENELGIDERKODU, TUTAR, BASLANGICTARIHI, BITISTARIHI, ISARET) SELECT ?, 1 + seq "
                       "MOD 4, 1, 1, seq, 1, 1000, '2025-03-01', '2025-03-31', 0 "
                       "FROM seq_1_to_{total} WHERE seq BETWEEN ? AND ?"));
}

// The rebuild's seed has to come first, as seedCosting's lines refer to its cards.
void setUpCosting(benchmark::State& state) {
    setUpRebuild(state);
    static SeedOnce once;
    once.run(seedCosting);
}

// The lines open again at their first prices, the overheads unspread, and the lines' cards back at the
// totals they had before any run, so every run (the run's and its floor's) starts from the same rows and must
// leave the same ones.
void reopenCosting() {
    // Both the run and the floor set KAYIT to 1, and the floor reads only lines where it is not 1,
    // so without this reset a second iteration would find nothing to cost. The limit on FISNO
    // leaves the rebuild's own documents of type 232 alone.
    db::Database& db = benchDatabase();
    db.exec(QStringLiteral("UPDATE stkdet SET KAYIT = 0, FIYATI = 2.5, TUTAR = 10, KDVSIZISKDUSTUTAR = 10, "
                           "KARTTUTAR = 10, ALISFIYATI = 0, TLTEMP = 0, DOVIZKURU = 0, DOVIZFIYATI = 0, "
                           "DOVIZFIYATITEMP = 0, DOVIZTUTAR = 0, TOPLAMSATIRTUTARI = 0, OZELKODU = 0 "
                           "WHERE SIRKOD = ? AND FISTUR = 232 AND FISNO > 30000000"),
            {benchCompany()});
    // An overhead still marked 1 would be skipped by the floor's read, and the next iteration
    // would have a smaller total to spread.
    db.exec(QStringLiteral("UPDATE maliyettakivimidetay SET ISARET = 0 WHERE SIRKOD = ?"), {benchCompany()});
    db.exec(QStringLiteral("UPDATE stkfis SET FISTUT = 0, NETFISTUT = 0, GENTUT = 0, DOVIZTUTAR = 0 "
                           "WHERE SIRKOD = ? AND FISTUR = 232 AND FISNO > 30000000"),
            {benchCompany()});
    // Clears all R cards, including those without a costing line, because costingResult digests
    // all of them. Totals left on the others by a rebuild would otherwise make two equal costings
    // compare as different.
    db.exec(
        QStringLiteral("UPDATE stok SET ALISFIYAT = 0, USDALIS = 0, DEVREDEN = 0, GIRMIK = 0, CIKMIK = 0, "
                       "MEVCUT = 0, GIRISLERINTUTARI = 0, CIKISLARINTUTARI = 0, GIRISLERINTUTARIDVZ = 0, "
                       "CIKISLARINTUTARIDVZ = 0, ORTALISFIYATI = 0, ORTALISFIYATIDVZ = 0, "
                       "ORTSATISFIYATI = 0, ORTSATISFIYATIDVZ = 0, STOKBAKIYESITUTARI = 0, "
                       "STOKBAKIYESITUTARIDVZ = 0 WHERE SIRKOD = ? AND KODU LIKE 'R%'"),
        {benchCompany()});
}

// What a costing leaves stored, as one text: the costed lines, the receipts' totals, the overheads' marks
// and the cards of the lines, every column either writes.
QString costingResult() {
    db::Database& db = benchDatabase();
    const QString company = benchCompany();
    // Gives the row count and the sum of the row checksums. A sum does not depend on row order, so
    // no sorting is needed, and the key columns are part of each checksum so that values swapped
    // between two rows still show. An aggregate without GROUP BY returns one row even for an empty
    // table, so front() has a row to take.
    const auto digest = [&](const QString& sql) {
        const QVariantMap row = db.rows(sql, {company}).front();
        return row.value(QStringLiteral("N")).toString() + u'/' + row.value(QStringLiteral("H")).toString();
    };
    // The text is only ever compared for equality. It is never empty, as the separators are always
    // there, so registerBenchmarks can use an empty string for "not taken yet".
    return digest(QStringLiteral(
               "SELECT COUNT(*) AS N, SUM(CRC32(CONCAT_WS('|', FISNO, SIRA, ALISFIYATI, FIYATI, TUTAR, "
               "KDVSIZISKDUSTUTAR, TLTEMP, DOVIZKURU, DOVIZFIYATI, DOVIZFIYATITEMP, DOVIZTUTAR, "
               "TOPLAMSATIRTUTARI, OZELKODU, KAYIT, KARTTUTAR))) AS H FROM stkdet WHERE SIRKOD = ? "
               "AND FISTUR = 232 AND FISNO > 30000000")) +
           u' ' +
           digest(QStringLiteral("SELECT COUNT(*) AS N, SUM(CRC32(CONCAT_WS('|', FISNO, FISTUT, NETFISTUT, "
                                 "GENTUT, DOVIZTUTAR))) AS H FROM stkfis WHERE SIRKOD = ? AND FISTUR = 232 "
                                 "AND FISNO > 30000000")) +
           u' ' +
           digest(QStringLiteral("SELECT COUNT(*) AS N, SUM(CRC32(CONCAT_WS('|', KODU, SIRA, ISARET))) AS H "
                                 "FROM maliyettakivimidetay WHERE SIRKOD = ?")) +
           u' ' +
           digest(QStringLiteral(
               "SELECT COUNT(*) AS N, SUM(CRC32(CONCAT_WS('|', KODU, ALISFIYAT, USDALIS, GIRMIK, MEVCUT, "
               "GIRISLERINTUTARI, GIRISLERINTUTARIDVZ, ORTALISFIYATI, ORTALISFIYATIDVZ, ORTSATISFIYATI, "
               "ORTSATISFIYATIDVZ, STOKBAKIYESITUTARI, STOKBAKIYESITUTARIDVZ))) AS H FROM stok "
               "WHERE SIRKOD = ? AND KODU LIKE 'R%'"));
}

// Seventeen significant digits bring a double back exactly, so passing through JSON text does not
// change the stored result. QString::number writes a decimal point in any locale, as JSON
// requires. The value must be finite, since JSON has no form for infinity or NaN.
QString jsonNumber(double value) {
    return QString::number(value, 'g', 17);
}
// Backslashes are doubled before quotes are escaped. In the other order, the backslash just put
// before a quote would be doubled too and the quote would end the string early.
QString jsonText(const QString& text) {
    QString escaped = text;
    escaped.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
    return u'"' + escaped + u'"';
}

// A read by a statement prepared on the benchmark database's connection, forward only.
QSqlQuery bareRead(const QString& sql, const QVariantList& values) {
    QSqlQuery query(benchDatabase().handle());
    // Has to be set before the query is executed; it spares the driver from keeping rows for
    // moving backwards. The caller gets the query placed before its first row and must call next()
    // before reading a value.
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        throw std::runtime_error("prepare failed: " + query.lastError().text().toStdString());
    for (int i = 0; i < values.size(); ++i) query.bindValue(i, values[i]);
    if (!query.exec())
        throw std::runtime_error(query.lastError().text().toStdString());
    return query;
}

// The floor: the costing by bare statements in one transaction. The calendar, the overheads and the open
// lines are read and locked as the run reads them, the rates of the range's days in one read; each line is
// costed in memory; the lines go back in statements of 10,000 rows bound as one JSON text each, the cards
// (their prices and the value their lines moved) in one statement of the same kind, then the receipts'
// totals and the overheads' marks as the run writes them.
class CostingFloor {
  public:
    // The JSON positions are a contract with run(), which must write each row's values in the same
    // order. In the card statements STRAIGHT_JOIN and the forced primary key make the JSON rows
    // drive the join, with one key lookup per card instead of a scan of stok. The text before
    // cardMoveAssignments ends in a comma, so that list must not be empty.
    CostingFloor()
        : lines_(QStringLiteral(
              "UPDATE stkdet d JOIN JSON_TABLE(?, '$[*]' COLUMNS (FISNO DOUBLE PATH '$[0]', SIRA DOUBLE PATH "
              "'$[1]', ALISFIYATI DOUBLE PATH '$[2]', FIYATI DOUBLE PATH '$[3]', TUTAR DOUBLE PATH '$[4]', "
              "DOVIZKURU DOUBLE PATH '$[5]', DOVIZFIYATI DOUBLE PATH '$[6]', DOVIZTUTAR DOUBLE PATH '$[7]', "
              "TOPLAMSATIRTUTARI DOUBLE PATH '$[8]', KARTTUTAR DOUBLE PATH '$[9]')) v ON d.FISNO = v.FISNO "
              "AND d.SIRA = v.SIRA SET d.ALISFIYATI = v.ALISFIYATI, d.FIYATI = v.FIYATI, d.TUTAR = v.TUTAR, "
              "d.KDVSIZISKDUSTUTAR = v.TUTAR, d.TLTEMP = v.TUTAR, d.DOVIZKURU = v.DOVIZKURU, "
              "d.DOVIZFIYATI = v.DOVIZFIYATI, d.DOVIZFIYATITEMP = v.DOVIZFIYATI, d.DOVIZTUTAR = "
              "v.DOVIZTUTAR, "
              "d.TOPLAMSATIRTUTARI = v.TOPLAMSATIRTUTARI, d.OZELKODU = ?, d.KAYIT = 1, "
              "d.KARTTUTAR = ROUND(COALESCE(d.KARTTUTAR, 0) + v.KARTTUTAR, 4) WHERE d.SIRKOD = ? "
              "AND d.FISTUR = 232")),
          movedCards_(QStringLiteral("UPDATE JSON_TABLE(?, '$[*]' COLUMNS (KODU VARCHAR(20) PATH '$[0]', DQ "
                                     "DOUBLE PATH '$[1]', DV DOUBLE PATH '$[2]', DC DOUBLE PATH '$[3]', AF "
                                     "DOUBLE PATH '$[4]', UA DOUBLE PATH '$[5]')) d STRAIGHT_JOIN stok s "
                                     "FORCE INDEX (PRIMARY) ON s.KODU = d.KODU SET s.ALISFIYAT = d.AF, "
                                     "s.USDALIS = d.UA, ") +
                      stock::cardMoveAssignments(stock::CardSide::Entry).join(QStringLiteral(", ")) +
                      QStringLiteral(" WHERE s.SIRKOD = ?")),
          pricedCards_(QStringLiteral(
              "UPDATE JSON_TABLE(?, '$[*]' COLUMNS (KODU VARCHAR(20) PATH '$[0]', AF DOUBLE PATH '$[1]', UA "
              "DOUBLE PATH '$[2]')) d STRAIGHT_JOIN stok s FORCE INDEX (PRIMARY) ON s.KODU = d.KODU SET "
              "s.ALISFIYAT = d.AF, s.USDALIS = d.UA WHERE s.SIRKOD = ?")),
          headers_(QStringLiteral(
              "UPDATE stkfis h LEFT JOIN (SELECT FISNO, SUM(TUTAR) AS T, SUM(DOVIZTUTAR) AS D FROM stkdet "
              "WHERE SIRKOD = ? AND DONEM = 1 AND DONEMKODU = 1 AND FISTUR = 232 AND FISTAR BETWEEN ? AND ? "
              "GROUP BY FISNO) l ON l.FISNO = h.FISNO SET h.FISTUT = COALESCE(l.T, 0), "
              "h.NETFISTUT = COALESCE(l.T, 0), h.GENTUT = COALESCE(l.T, 0), h.DOVIZTUTAR = COALESCE(l.D, 0) "
              "WHERE h.SIRKOD = ? AND h.DONEM = 1 AND h.DONEMKODU = 1 AND h.FISTUR = 232 "
              "AND h.FISTAR BETWEEN ? AND ?")),
          overheads_(QStringLiteral(
              "UPDATE maliyettakivimidetay SET ISARET = 1 WHERE SIRKOD = ? AND DONEM = 1 AND DONEMKODU = 1 "
              "AND BASLANGICTARIHI >= ? AND BITISTARIHI <= ? AND ISARET <> 1")) {}

    // Expects the state reopenCosting leaves, and has to be called once for each reopening. All
    // lines are read before one is priced, because the overhead per unit depends on their total
    // quantity.
    void run() {
        // A copy of a QSqlDatabase refers to the same connection, so the reads made through
        // bareRead belong to the transaction started here and their row locks last until the
        // commit.
        QSqlDatabase handle = benchDatabase().handle();
        const QString company = benchCompany();
        if (!handle.transaction())
            throw std::runtime_error("the transaction did not start");
        QSqlQuery calendar = bareRead(
            QStringLiteral("SELECT KODU, BASLANGICTARIHI, BITISTARIHI FROM maliyettakvimi WHERE SIRKOD = ? "
                           "AND DONEM = 1 AND DONEMKODU = 1 AND KODU = 1 FOR UPDATE"),
            {company});
        if (!calendar.next())
            throw std::runtime_error("the floor found no calendar");
        const double code = calendar.value(0).toDouble();
        const QDate first = calendar.value(1).toDate(), last = calendar.value(2).toDate();
        long double overheadTotal = 0;
        QSqlQuery overheads = bareRead(
            QStringLiteral("SELECT TUTAR FROM maliyettakivimidetay WHERE SIRKOD = ? AND DONEM = 1 AND "
                           "DONEMKODU = 1 AND BASLANGICTARIHI >= ? AND BITISTARIHI <= ? AND ISARET <> 1 "
                           "FOR UPDATE"),
            {company, first, last});
        while (overheads.next()) overheadTotal += overheads.value(0).toDouble();
        // Only the number of receipts is used, for the check below. This read takes no row locks,
        // unlike those of the calendar, the overheads and the open lines.
        QSqlQuery headers =
            bareRead(QStringLiteral(
                         "SELECT FISNO, FISTAR, POSZISYON FROM stkfis WHERE SIRKOD = ? AND DONEM = 1 AND "
                         "DONEMKODU = 1 AND FISTUR = 232 AND FISTAR BETWEEN ? AND ? ORDER BY FISTAR, FISNO"),
                     {company, first, last});
        int headerCount = 0;
        while (headers.next()) ++headerCount;
        // The members are filled by position and not in the order of the SELECT: item is column 4,
        // currency 9, quantity 6. The receipt and line numbers stay doubles because they go back
        // through DOUBLE columns; a double holds whole numbers of this size exactly, so the join
        // on them matches.
        struct Line {
            double number, sira;
            QDate date;
            QString item, currency;
            double quantity, price, tax, rate, currencyPrice, net;
        };
        std::vector<Line> lines;
        // The order decides the result, not only the speed: when several lines share a card, the
        // last one read sets its price. Within a day receipts come in descending number, so the
        // lowest number wins.
        QSqlQuery open =
            bareRead(QStringLiteral(
                         "SELECT FISNO, SIRA, FISTAR, POZISYON, MALKODU, MALADI, MIKTAR, FIYATI, KDVTUT, "
                         "DOVIZTURU, DOVIZKURU, DOVIZFIYATI, KDVSIZISKDUSTUTAR FROM stkdet WHERE SIRKOD = ? "
                         "AND DONEM = 1 AND DONEMKODU = 1 AND FISTUR = 232 AND FISTAR BETWEEN ? AND ? "
                         "AND KAYIT <> 1 ORDER BY FISTAR, FISNO DESC, SIRA FOR UPDATE"),
                     {company, first, last});
        long double quantityTotal = 0;
        while (open.next()) {
            lines.push_back({open.value(0).toDouble(), open.value(1).toDouble(), open.value(2).toDate(),
                             open.value(4).toString(), open.value(9).toString(), open.value(6).toDouble(),
                             open.value(7).toDouble(), open.value(8).toDouble(), open.value(10).toDouble(),
                             open.value(11).toDouble(), open.value(12).toDouble()});
            quantityTotal += lines.back().quantity;
        }
        // Running twice without reopening ends here, since the first run leaves KAYIT at 1 on all
        // the lines it read.
        if (headerCount == 0 || lines.empty())
            throw std::runtime_error("the floor found no open receipt line");
        // Keyed by exact day and currency. There is no fallback to an earlier day, and if a key
        // occurs twice the row read last stays.
        std::map<std::pair<QDate, QString>, double> rates;
        QSqlQuery kur =
            bareRead(QStringLiteral("SELECT TARIH, CINSI, KUR FROM kur WHERE SIRKOD = ? AND TARIH "
                                    "BETWEEN ? AND ? ORDER BY TARIH"),
                     {company, first, last});
        while (kur.next()) rates[{kur.value(0).toDate(), kur.value(1).toString()}] = kur.value(2).toDouble();

        // The result is in ten-thousandths of the price unit, as the pricing below shows by
        // scaling the old price by 10,000 before adding it.
        const qint64 unit = planning::overheadPerUnit(double(overheadTotal), double(quantityTotal));
        QString rows;
        int pending = 0;
        // Sends the collected rows once there are 10,000, or whatever is left when all is true.
        // The check for zero pending rows also protects rows[0], which needs a non-empty string.
        // 50,000 lines go out in five full slices and the final flush(true) then does nothing,
        // while the 500 of smoke mode go out in that last call alone.
        const auto flush = [&](bool all) {
            if (pending == 0 || (!all && pending < 10000))
                return;
            rows[0] = u'[';
            lines_.run({rows + u']', code, company});
            rows.clear();
            pending = 0;
        };
        const auto add = [&rows](double value) {
            rows += u',';
            rows += jsonNumber(value);
        };
        // Prices are overwritten by each later line of a card, while moved adds up the value
        // changes of all its lines.
        std::map<QString, std::pair<double, double>> prices;
        std::map<QString, double> moved;
        for (const Line& line : lines) {
            // With a unit of 1000, an old price of 2.5 becomes (25000 + 1000) / 10000 = 2.6. A
            // line of 4 then amounts to 10.4, and against its earlier 10 the difference is 0.4.
            const double price = double((static_cast<long double>(line.price) * 10000 + unit) / 10000);
            const double amount = line.quantity * price;
            double rate = line.rate;
            // A rate already stored on the line is kept; only a zero is looked up by the line's
            // day and currency. If none is found the rate stays 0, and the line keeps its own
            // currency price instead of dividing by zero.
            if (rate == 0) {
                const auto found = rates.find({line.date, line.currency});
                rate = found == rates.end() ? 0 : found->second;
            }
            const double currencyPrice = rate != 0 ? price / rate : line.currencyPrice;
            const double difference = amount - line.net;
            // Each row as ",[a,b,...]"; the slice's first comma becomes its opening bracket.
            rows += QStringLiteral(",[");
            rows += jsonNumber(line.number);
            // These nine values fill the JSON positions 1 to 9 after the receipt number in
            // position 0. A change of order here would store values in the wrong columns without
            // any error.
            for (const double value : {line.sira, line.price, price, amount, rate, currencyPrice,
                                       line.quantity * currencyPrice, amount + line.tax, difference})
                add(value);
            rows += u']';
            ++pending;
            flush(false);
            // A line without an item code is still costed, but changes no card. A zero difference
            // is not recorded, so a card with no other change gets only its prices.
            if (!line.item.isEmpty()) {
                if (difference != 0)
                    moved[line.item] += difference;
                prices[line.item] = {price, currencyPrice};
            }
        }
        flush(true);
        QStringList movedRows, pricedRows;
        // Each card goes into exactly one of the two lists. A moved row carries zeros in DQ and
        // DC, so the only movement it passes on is the value change in DV.
        for (const auto& [item, price] : prices) {
            const auto move = moved.find(item);
            if (move == moved.end())
                pricedRows << u'[' + jsonText(item) + u',' + jsonNumber(price.first) + u',' +
                                  jsonNumber(price.second) + u']';
            else
                movedRows << u'[' + jsonText(item) + QStringLiteral(",0,") + jsonNumber(move->second) +
                                 QStringLiteral(",0,") + jsonNumber(price.first) + u',' +
                                 jsonNumber(price.second) + u']';
        }
        // Either list can be empty, for instance when each card moved, and its statement is then
        // skipped.
        if (!movedRows.isEmpty())
            movedCards_.run({u'[' + movedRows.join(u',') + u']', company});
        if (!pricedRows.isEmpty())
            pricedCards_.run({u'[' + pricedRows.join(u',') + u']', company});
        // Has to follow the last flush, because it sums the TUTAR just written: ten lines of 10.4
        // make a receipt of 104. The range is bound twice, for the lines and for the headers. The
        // left join gives a receipt without lines a total of 0 instead of passing over it.
        headers_.run({company, first, last, company, first, last});
        // Repeats the conditions of the overhead read, so the overheads marked are those whose
        // amounts were summed.
        overheads_.run({company, first, last});
        if (!handle.commit())
            throw std::runtime_error("the commit failed");
    }

  private:
    // Values are bound in the order of the placeholders: lines_ takes the rows, the calendar code
    // and the company, while both card statements take the rows and then the company.
    PreparedStatement lines_, movedCards_, pricedCards_, headers_, overheads_;
};

}  // namespace

void registerBenchmarks() {
    // Only a count that is too low fails, since that is what would show that seeded cards were
    // left out.
    addWork({"stock-card totals rebuild", rebuildSize(), 5}, setUpRebuild, [] {
        if (stock::rebuildCardTotals(benchDatabase(), {benchCompany(), 1, 1}).cards < rebuildCards())
            throw std::runtime_error("the rebuild missed cards");
    });
    addWork({"stock-card totals: bare grouped UPDATE ... JOIN", rebuildSize(), 5}, setUpRebuild, bareRebuild);
    const std::string costingSize = std::to_string(openReceiptLines()) + " lines";
    // What the run leaves stored, taken once: its floor must leave the same.
    static QString costed;
    // Both costing benchmarks use this set-up, so the reference result exists even when only one
    // of them is run. The result comes from the run itself, untimed and on freshly reopened rows.
    // The static string needs no capture and outlives this function, which returns before the
    // benchmarks run.
    const auto setUpCostingRun = [](benchmark::State& state) {
        setUpCosting(state);
        if (!costed.isEmpty())
            return;
        reopenCosting();
        planning::spreadOverheads(benchDatabase(), {benchCompany(), 1, 1}, QStringLiteral("1"));
        costed = costingResult();
    };
    addPartlyTimedWork(
        {"costing run over open receipt lines", costingSize, 5}, setUpCostingRun, [](PartTimer& timer) {
            // Reopening the rows and comparing the result stay outside timer.time, so only the
            // costing itself is measured.
            reopenCosting();
            timer.time([] {
                // The run without its rebuild, which is timed above.
                const auto outcome =
                    planning::spreadOverheads(benchDatabase(), {benchCompany(), 1, 1}, QStringLiteral("1"));
                if (outcome.refusal || outcome.linesCosted != openReceiptLines())
                    throw std::runtime_error("the costing run costed other lines");
            });
            if (costingResult() != costed)
                throw std::runtime_error("the costing run stored another result");
        });
    // The set-up and the timed work are separate closures that need the same object, so they share
    // a holder that stays empty until the set-up fills it. The set-up therefore has to run before
    // the work, which dereferences the pointer without a check.
    auto floor = std::make_shared<std::unique_ptr<CostingFloor>>();
    addPartlyTimedWork(
        {"costing run over open receipt lines floor", costingSize, 5},
        [floor, setUpCostingRun](benchmark::State& state) {
            // Seeding and the reference result come first; the floor object is then built here,
            // outside the timed part.
            setUpCostingRun(state);
            *floor = std::make_unique<CostingFloor>();
        },
        [floor](PartTimer& timer) {
            reopenCosting();
            timer.time([floor] { (*floor)->run(); });
            if (costingResult() != costed)
                throw std::runtime_error("the floor stored another result than the run");
        });
    registerWaitingSave();
}

}  // namespace zitra::bench
