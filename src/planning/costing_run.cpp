/*
 * Spreads a calendar's overheads over the production receipt lines dated in its range and carries
 * the new prices on to receipts and stock cards. costingRun calls spreadOverheads, which checks
 * the typed code and calls runLocked inside a retried transaction; the card rebuild follows once
 * that has committed. runLocked locks and reads first, refuses before its first write, works out
 * each line in memory, then writes lines, cards, receipt totals and overhead marks in that order.
 * A refusal travels back in CostingOutcome, a database failure as an exception.
 */
#include "planning/costing_run.h"

#include <cmath>
#include <map>

#include "db/column_widths.h"
#include "db/joined_rows.h"
#include "db/json_rows.h"
#include "db/transaction.h"
#include "db/values_table.h"
#include "documents/family/stock_effect.h"
#include "money/money.h"
#include "stock/card_totals_move.h"

namespace zitra::planning {

namespace {

constexpr double kReceiptType = 232;

QString costingText(const QVariantMap& row, const char* column) {
    return row.value(QString::fromLatin1(column)).toString();
}
double costingNumber(const QVariantMap& row, const char* column) {
    return row.value(QString::fromLatin1(column)).toDouble();
}

CostingOutcome refused(const QString& message, CostingFocus focus, bool clearsCode = false) {
    CostingOutcome outcome;
    outcome.refusal = CostingRefusal{message, focus, clearsCode};
    return outcome;
}

// Shared by the run and findCostCalendar, so both read a calendar alike. A NULL date becomes an
// invalid QDate, which runLocked refuses, and a NULL ONAY becomes 0.
CostCalendar calendarOf(const QVariantMap& row) {
    return {costingNumber(row, "KODU"), costingText(row, "ADI"),
            row.value(QStringLiteral("BASLANGICTARIHI")).toDate(),
            row.value(QStringLiteral("BITISTARIHI")).toDate(), row.value(QStringLiteral("ONAY")).toInt()};
}

// The day's rate of a currency, as the run reads it (0 when none), asked once per day and currency.
class DayRates {
  public:
    DayRates(db::Database& db, const QString& company) : db_(db), company_(company) {}
    double of(const QDate& date, const QString& currency) {
        const QString key = date.toString(Qt::ISODate) + QLatin1Char('|') + currency;
        auto found = rates_.find(key);
        if (found == rates_.end()) {
            const QVariant rate =
                db_.scalar(QStringLiteral("SELECT KUR FROM kur WHERE SIRKOD = ? AND TARIH = ? AND CINSI = ? "
                                          "ORDER BY TARIH DESC LIMIT 1"),
                           {company_, date, currency});
            // A missing rate is kept as 0 too, so a currency without one costs a single query for
            // the day and not one for each line.
            found = rates_.emplace(key, rate.isNull() ? 0.0 : rate.toDouble()).first;
        }
        return found->second;
    }

  private:
    db::Database& db_;
    QString company_;
    std::map<QString, double> rates_;
};

// Writes the costed lines, each row FISNO, SIRA, the old and the new price, amount, rate, currency price and
// amount, line total and the change of its net amount: as bound JSON tables (one value a statement), or
// where the server cannot type them as tables of bound values.
void writeCostedLines(db::Database& db, const CostingScope& scope, double calendarCode,
                      const std::vector<QVariantList>& written) {
    // The placeholders run in text order: the joined table's own first, then OZELKODU, SIRKOD and
    // FISTUR, which is why tail goes last. KAYIT = 1 takes the line out of later runs. KARTTUTAR
    // receives a change and not a new value, so a row applied twice would count twice.
    const QString update = QStringLiteral(
        "UPDATE stkdet d JOIN %1 ON d.FISNO = v.FISNO AND d.SIRA = v.SIRA SET "
        "d.ALISFIYATI = v.ALISFIYATI, d.FIYATI = v.FIYATI, d.TUTAR = v.TUTAR, d.KDVSIZISKDUSTUTAR = v.TUTAR, "
        "d.TLTEMP = v.TUTAR, d.DOVIZKURU = v.DOVIZKURU, d.DOVIZFIYATI = v.DOVIZFIYATI, "
        "d.DOVIZFIYATITEMP = v.DOVIZFIYATI, d.DOVIZTUTAR = v.DOVIZTUTAR, "
        "d.TOPLAMSATIRTUTARI = v.TOPLAMSATIRTUTARI, d.OZELKODU = ?, d.KAYIT = 1, "
        "d.KARTTUTAR = ROUND(COALESCE(d.KARTTUTAR, 0) + v.KARTTUTAR, 4) WHERE d.SIRKOD = ? AND d.FISTUR = ?");
    // These names follow the order in which runLocked fills each row of written; change one
    // without the other and prices land in the wrong columns.
    const QStringList columns = {
        "FISNO",       "SIRA",       "ALISFIYATI",        "FIYATI",   "TUTAR", "DOVIZKURU",
        "DOVIZFIYATI", "DOVIZTUTAR", "TOPLAMSATIRTUTARI", "KARTTUTAR"};
    const QVariantList tail{calendarCode, scope.company, kReceiptType};
    db::JsonRows rows(db, QStringLiteral("stkdet"), columns);
    bool asJson = rows.typed();
    // Nothing is written until the JSON slices have taken each row. One refusal sends the whole
    // set to the bound tables below, so no line is updated both ways.
    for (const QVariantList& row : written) {
        if (!asJson)
            break;
        asJson = rows.appendSliced(row);
    }
    if (asJson) {
        for (const QString& text : rows.takeSlices())
            db.exec(update.arg(rows.source(QStringLiteral("v"))), QVariantList{text} + tail);
        return;
    }
    db::forEachSlice(written, columns.size(), [&](const std::vector<QVariantList>& slice) {
        const db::ValuesTable table = db::valuesTable(columns, slice);
        db.exec(update.arg(QStringLiteral("(%1) v").arg(table.sql)), table.params + tail);
    });
}

// An open production receipt line as the run reads it.
struct OpenLine {
    QVariant number, sira;
    QDate date;
    QVariant batch;
    QString item;
    QVariant name;
    double quantity, price, tax;
    QString currency;
    // net is KDVSIZISKDUSTUTAR as it stood before the run; the new amount less net is what the
    // stock card has to move by.
    double rate, currencyPrice, net;
};

// The stock cards of the costed lines: each takes the purchase prices of its last costed line, and a card
// whose lines' net amounts changed moves by the difference in the same statement, so every card is written
// once. The rows go in the order of their codes, so the cards are locked in that order as they are written.
void writeCards(db::Database& db, const QString& company, const std::map<QString, documents::CardMove>& moves,
                const std::map<QString, std::pair<double, double>>& prices) {
    const QString table = QStringLiteral("stok");
    const QString code = db::columnType(db, table, QStringLiteral("KODU"));
    std::vector<QVariantList> moved, priced;
    // prices has an entry for each item in moves, because runLocked fills both under the same test
    // for a non-empty code, so walking prices misses no move.
    for (const auto& [item, price] : prices) {
        const auto move = moves.find(item);
        if (move == moves.end())
            priced.push_back({item, price.first, price.second});
        else
            moved.push_back({item, move->second.quantity, move->second.value, move->second.currencyValue,
                             price.first, price.second});
    }
    if (!moved.empty() && !priced.empty()) {
        // Two statements over codes that interleave: all the cards are locked first, in one order.
        QStringList codes;
        for (const auto& [item, price] : prices) codes << item;
        documents::lockCards(db, table, company, codes);
    }
    // STRAIGHT_JOIN makes MySQL read the derived table d first and look each card up in stok by
    // its primary key, so cards are reached in the order of d's rows. Left to choose, the server
    // could start from stok and lock in another order.
    const QString join = QStringLiteral(
        " STRAIGHT_JOIN stok s FORCE INDEX (PRIMARY) ON s.KODU = d.KODU SET "
        "s.ALISFIYAT = d.AF, s.USDALIS = d.UA");
    const QString movedTail = join + QStringLiteral(", ") +
                              stock::cardMoveAssignments(stock::CardSide::Entry).join(QStringLiteral(", ")) +
                              QStringLiteral(" WHERE s.SIRKOD = ?");
    for (const db::JoinedRows::Part& part :
         db::JoinedRows({"KODU", "DQ", "DV", "DC", "AF", "UA"},
                        {code, "double", "double", "double", "double", "double"}, moved)
             .tables(QStringLiteral("d")))
        db.exec(QStringLiteral("UPDATE ") + part.sql + movedTail, part.params + QVariantList{company});
    const QString pricedTail = join + QStringLiteral(" WHERE s.SIRKOD = ?");
    for (const db::JoinedRows::Part& part :
         db::JoinedRows({"KODU", "AF", "UA"}, {code, "double", "double"}, priced).tables(QStringLiteral("d")))
        db.exec(QStringLiteral("UPDATE ") + part.sql + pricedTail, part.params + QVariantList{company});
}

// Expects an open transaction, since the FOR UPDATE locks and the later writes must end together.
// Each refusal comes before the first write, so the caller can leave without a commit and nothing
// is half done.
CostingOutcome runLocked(db::Database& db, const CostingScope& scope, double code,
                         const CostingProgress& progress) {
    const QVariantList keys{scope.company, scope.period, scope.periodCode};
    // The calendar first: a second run of it waits here until this one has landed.
    const auto calendars =
        db.rows(QStringLiteral("SELECT KODU, ADI, BASLANGICTARIHI, BITISTARIHI, ONAY FROM maliyettakvimi "
                               "WHERE SIRKOD = ? AND DONEM = ? AND DONEMKODU = ? AND KODU = ? FOR UPDATE"),
                keys + QVariantList{code});
    if (calendars.empty())
        return refused(QStringLiteral("Hatalı Mali Takvim Seçtiniz"), CostingFocus::Code, true);
    const CostCalendar calendar = calendarOf(calendars.front());
    if (calendar.closed == 1)
        return refused(QStringLiteral("Bu Mali Takvim Maliyetlendirilmiştir"), CostingFocus::Code, true);
    if (!calendar.first.isValid() || !calendar.last.isValid() || calendar.first > calendar.last)
        return refused(QStringLiteral("Hatalı Dönem Seçimi Yaptınız Lütfen Dönem Aralığını Kotrol ediniz "),
                       CostingFocus::Code, true);
    const QVariantList range = keys + QVariantList{calendar.first, calendar.last};

    // An overhead line counts only when it lies wholly inside the range: for a calendar of days 1
    // to 31, a line from 25 to 31 is taken, one that runs on into the next month is not. The dates
    // decide, not the calendar's code. The same conditions serve the read here and the marking at
    // the end.
    const QString overheadSelection = QStringLiteral(
        "FROM maliyettakivimidetay WHERE SIRKOD = ? AND DONEM = ? AND DONEMKODU = ? AND BASLANGICTARIHI >= ? "
        "AND BITISTARIHI <= ? AND ISARET <> 1");
    const auto overheads =
        db.rows(QStringLiteral("SELECT KODU, SIRA, TUTAR %1 FOR UPDATE").arg(overheadSelection), range);
    if (overheads.empty())
        return refused(QStringLiteral("Belirtilen Aralıkta Mali Takvim Bulunamadı"), CostingFocus::FirstDate);
    long double overheadTotal = 0;
    for (const QVariantMap& row : overheads) overheadTotal += costingNumber(row, "TUTAR");

    const auto headers =
        db.rows(QStringLiteral("SELECT FISNO, FISTAR, POSZISYON FROM stkfis WHERE SIRKOD = ? AND DONEM = ? "
                               "AND DONEMKODU = ? AND FISTUR = ? AND FISTAR BETWEEN ? AND ? "
                               "ORDER BY FISTAR, FISNO"),
                {scope.company, scope.period, scope.periodCode, kReceiptType, calendar.first, calendar.last});
    const QString noReceipts = QStringLiteral("Belirtilen Aralıkta Üretim Hareket Fişi Bulunamadı");
    if (headers.empty())
        return refused(noReceipts, CostingFocus::FirstDate);
    // The open lines read by position into plain values: a map of named values for each of tens of
    // thousands of lines cost more than the statements that read and write them.
    db::Query found = db.exec(
        QStringLiteral("SELECT FISNO, SIRA, FISTAR, POZISYON, MALKODU, MALADI, MIKTAR, FIYATI, KDVTUT, "
                       "DOVIZTURU, DOVIZKURU, DOVIZFIYATI, KDVSIZISKDUSTUTAR FROM stkdet WHERE SIRKOD = ? "
                       "AND DONEM = ? AND DONEMKODU = ? AND FISTUR = ? AND FISTAR BETWEEN ? AND ? "
                       "AND KAYIT <> 1 ORDER BY FISTAR, FISNO DESC, SIRA FOR UPDATE"),
        {scope.company, scope.period, scope.periodCode, kReceiptType, calendar.first, calendar.last});
    std::vector<OpenLine> lines;
    if (found.size() > 0)
        lines.reserve(std::size_t(found.size()));
    while (found.next())
        lines.push_back({found.value(0), found.value(1), found.value(2).toDate(), found.value(3),
                         found.value(4).toString(), found.value(5), found.number(6), found.number(7),
                         found.number(8), found.value(9).toString(), found.number(10), found.number(11),
                         found.number(12)});
    if (lines.empty())
        return refused(noReceipts, CostingFocus::FirstDate);
    long double quantityTotal = 0;
    for (const OpenLine& line : lines) quantityTotal += line.quantity;
    // Quantities are signed, so lines of 5 and -5 add up to 0 and leave nothing to divide the
    // overheads by. With overheads of 0 the run goes on, and the prices take a share of 0.
    if (overheadTotal != 0 && quantityTotal == 0)
        return refused(QStringLiteral("Maliyetlendirilecek Üretim Miktarı Bulunamadı"),
                       CostingFocus::FirstDate);

    CostingOutcome outcome;
    outcome.unitTenThousandths = overheadPerUnit(double(overheadTotal), double(quantityTotal));
    DayRates rates(db, scope.company);
    std::vector<QVariantList> written;
    written.reserve(lines.size());
    std::map<QString, documents::CardMove> moves;
    std::map<QString, std::pair<double, double>> cardPrices;  // the last costed price of each item
    for (const OpenLine& line : lines) {
        if (progress.line)
            progress.line({{QStringLiteral("POZISYON"), line.batch},
                           {QStringLiteral("FISNO"), line.number},
                           {QStringLiteral("FISTAR"), line.date},
                           {QStringLiteral("MALKODU"), line.item},
                           {QStringLiteral("MALADI"), line.name}});
        const double before = line.price;
        // With an old price of 12.5 and a share of 333333 ten-thousandths this is (125000 +
        // 333333) / 10000 = 45.8333. Each unit carries the same share, whatever its price.
        const double price =
            double((static_cast<long double>(before) * 10000 + outcome.unitTenThousandths) / 10000);
        const double amount = line.quantity * price;
        // A rate stored on the line wins; the day's rate is looked up only when that is 0, and is
        // then written back with the line.
        double rate = line.rate;
        if (rate == 0)
            rate = rates.of(line.date, line.currency);
        const double currencyPrice = rate != 0 ? price / rate : line.currencyPrice;
        // For the price 45.8333, a quantity of 2 and an old net of 25, the amount is 91.6666 and
        // the difference 66.6666.
        const double difference = amount - line.net;
        written.push_back({line.number, line.sira, before, price, amount, rate, currencyPrice,
                           line.quantity * currencyPrice, amount + line.tax, difference});
        // A line without an item code is costed and written but has no card to move or price. A
        // difference of 0 opens no entry in moves, so a card with no other change only has its
        // prices set.
        if (!line.item.isEmpty()) {
            if (difference != 0)
                moves[line.item].value += difference;
            // Later lines overwrite earlier ones. The query sorts by date, then falling FISNO,
            // then SIRA, so a card ends with the price from the latest day, there from the lowest
            // FISNO and its highest SIRA.
            cardPrices[line.item] = {price, currencyPrice};
        }
    }
    // The lines must be written before the receipts are totalled, because that statement sums
    // TUTAR and DOVIZTUTAR from stkdet.
    writeCostedLines(db, scope, calendar.code, written);
    outcome.linesCosted = static_cast<int>(lines.size());
    writeCards(db, scope.company, moves, cardPrices);

    // The receipts' totals from all their lines in the range, costed or not.
    for (const QVariantMap& header : headers)
        if (progress.header)
            progress.header(QStringLiteral("Fiş No:  %1  Tarih:%2İş Emri No %3")
                                .arg(costingText(header, "FISNO"),
                                     header.value(QStringLiteral("FISTAR"))
                                         .toDate()
                                         .toString(QStringLiteral("dd.MM.yyyy")),
                                     costingText(header, "POSZISYON")));
    outcome.headersTotalled = static_cast<int>(headers.size());
    // The LEFT JOIN keeps receipts that have no lines, and COALESCE gives them 0 in place of NULL.
    // The keys and dates are bound twice, first for the subquery over the lines, then for the
    // receipts.
    db.exec(
        QStringLiteral(
            "UPDATE stkfis h LEFT JOIN (SELECT FISNO, SUM(TUTAR) AS T, SUM(DOVIZTUTAR) AS D FROM stkdet "
            "WHERE SIRKOD = ? AND DONEM = ? AND DONEMKODU = ? AND FISTUR = ? AND FISTAR BETWEEN ? AND ? "
            "GROUP BY FISNO) l ON l.FISNO = h.FISNO SET h.FISTUT = COALESCE(l.T, 0), "
            "h.NETFISTUT = COALESCE(l.T, 0), h.GENTUT = COALESCE(l.T, 0), h.DOVIZTUTAR = COALESCE(l.D, 0) "
            "WHERE h.SIRKOD = ? AND h.DONEM = ? AND h.DONEMKODU = ? AND h.FISTUR = ? "
            "AND h.FISTAR BETWEEN ? AND ?"),
        {scope.company, scope.period, scope.periodCode, kReceiptType, calendar.first, calendar.last,
         scope.company, scope.period, scope.periodCode, kReceiptType, calendar.first, calendar.last});

    // mid() cuts off the FROM part and leaves the WHERE, so the update takes the same conditions
    // and parameters as the locked read. ISARET = 1 then keeps these overheads out of the next
    // run.
    outcome.overheadsMarked =
        db.execAffected(QStringLiteral("UPDATE maliyettakivimidetay SET ISARET = 1 %1")
                            .arg(overheadSelection.mid(QStringLiteral("FROM maliyettakivimidetay").size())),
                        range);
    return outcome;
}

}  // namespace

// Reads without a lock and without judging the calendar: a closed one, or one with a bad range, is
// returned too.
std::optional<CostCalendar> findCostCalendar(db::Database& db, const CostingScope& scope, double code) {
    const auto row = findPeriodRow(db, QStringLiteral("maliyettakvimi"), scope, code);
    if (!row)
        return std::nullopt;
    return calendarOf(*row);
}

// An overhead of 100 over a quantity of 3 becomes 1000000 and 30000 units; 1000000 x 10000 / 30000
// gives whole 333333 and rest 10000, under half the divisor, so the share is 33.3333.
qint64 overheadPerUnit(double overheadTotal, double quantityTotal) {
    // Both totals are kept to four places: as counts of ten-thousandths the division is exact, and so is the
    // judgement of a half.
    const __int128 total =
        money::checkedMoney(overheadTotal, "Genel Gider Toplamı", money::RoundingMode::HalfAwayFromZero)
            .units();
    const __int128 quantity =
        money::checkedMoney(quantityTotal, "Miktar Toplamı", money::RoundingMode::HalfAwayFromZero).units();
    if (total == 0 || quantity == 0)
        return 0;
    // Moving the quantity's sign to the numerator keeps the divisor positive, which the tests on
    // the rest rely on. The 128 bits leave room for the extra factor of 10000.
    const __int128 numerator = total * 10000 * (quantity < 0 ? -1 : 1);
    const __int128 divisor = quantity < 0 ? -quantity : quantity;
    __int128 whole = numerator / divisor;
    __int128 rest = numerator % divisor;
    // C++ division truncates toward zero; this turns it into a floor so that the rest is not
    // negative. For -1 over 3, whole -3333 and rest -10000 become -3334 and 20000, and the
    // rounding below brings back -3333.
    if (rest < 0) {
        rest += divisor;
        whole -= 1;
    }
    // An overhead of 0.0001 over 2 gives whole 0 with an exact half and stays 0; 0.0003 over 2
    // gives whole 1 with an exact half and becomes 2.
    if (rest * 2 > divisor || (rest * 2 == divisor && whole % 2 != 0))
        whole += 1;
    return static_cast<qint64>(whole);
}

CostingOutcome costingRun(db::Database& db, const CostingScope& scope, const QString& calendarCode,
                          const CostingProgress& progress) {
    CostingOutcome outcome = spreadOverheads(db, scope, calendarCode, progress);
    if (!outcome.refusal)
        stock::rebuildCardTotals(db, {scope.company, scope.period, scope.periodCode}, progress.rebuild);
    return outcome;
}

CostingOutcome spreadOverheads(db::Database& db, const CostingScope& scope, const QString& calendarCode,
                               const CostingProgress& progress) {
    const QString typed = calendarCode.trimmed();
    if (typed.isEmpty())
        return refused(QStringLiteral("Mali Takvimi Seçmediniz"), CostingFocus::Code);
    bool whole = false;
    // toLongLong refuses text such as 12.5 or 12a but accepts a sign, so + and - are tested
    // separately. Leading zeros drop out: 007 is read as 7.
    const qlonglong code = typed.toLongLong(&whole);
    if (!whole || typed.startsWith(QLatin1Char('+')) || typed.startsWith(QLatin1Char('-')))
        return refused(QStringLiteral("Mali Takvim Kodu Sayısal Olmalıdır"), CostingFocus::Code, true);
    // On a conflict the whole lambda runs again with a new transaction and fresh reads, so the
    // progress callbacks can be called more than once for the same line.
    CostingOutcome outcome = db::retryOnConflict(db, [&] {
        db::Transaction transaction(db);
        CostingOutcome run = runLocked(db, scope, double(code), progress);
        if (!run.refusal)
            transaction.commit();
        return run;
    });
    return outcome;
}

}  // namespace zitra::planning
