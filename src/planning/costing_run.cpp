#include "planning/costing_run.h"

#include <cmath>
#include <map>

#include "db/json_rows.h"
#include "db/transaction.h"
#include "db/values_table.h"
#include "documents/family/stock_effect.h"
#include "money/money.h"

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
    const QString update = QStringLiteral(
        "UPDATE stkdet d JOIN %1 ON d.FISNO = v.FISNO AND d.SIRA = v.SIRA SET "
        "d.ALISFIYATI = v.ALISFIYATI, d.FIYATI = v.FIYATI, d.TUTAR = v.TUTAR, d.KDVSIZISKDUSTUTAR = v.TUTAR, "
        "d.TLTEMP = v.TUTAR, d.DOVIZKURU = v.DOVIZKURU, d.DOVIZFIYATI = v.DOVIZFIYATI, "
        "d.DOVIZFIYATITEMP = v.DOVIZFIYATI, d.DOVIZTUTAR = v.DOVIZTUTAR, "
        "d.TOPLAMSATIRTUTARI = v.TOPLAMSATIRTUTARI, d.OZELKODU = ?, d.KAYIT = 1, "
        "d.KARTTUTAR = ROUND(COALESCE(d.KARTTUTAR, 0) + v.KARTTUTAR, 4) WHERE d.SIRKOD = ? AND d.FISTUR = ?");
    const QStringList columns = {
        "FISNO",       "SIRA",       "ALISFIYATI",        "FIYATI",   "TUTAR", "DOVIZKURU",
        "DOVIZFIYATI", "DOVIZTUTAR", "TOPLAMSATIRTUTARI", "KARTTUTAR"};
    const QVariantList tail{calendarCode, scope.company, kReceiptType};
    db::JsonRows rows(db, QStringLiteral("stkdet"), columns);
    bool asJson = rows.typed();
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
    const auto lines = db.rows(
        QStringLiteral("SELECT FISNO, SIRA, FISTAR, POZISYON, MALKODU, MALADI, MIKTAR, FIYATI, KDVTUT, "
                       "DOVIZTURU, DOVIZKURU, DOVIZFIYATI, KDVSIZISKDUSTUTAR FROM stkdet WHERE SIRKOD = ? "
                       "AND DONEM = ? AND DONEMKODU = ? AND FISTUR = ? AND FISTAR BETWEEN ? AND ? "
                       "AND KAYIT <> 1 ORDER BY FISTAR, FISNO DESC, SIRA FOR UPDATE"),
        {scope.company, scope.period, scope.periodCode, kReceiptType, calendar.first, calendar.last});
    if (lines.empty())
        return refused(noReceipts, CostingFocus::FirstDate);
    long double quantityTotal = 0;
    for (const QVariantMap& row : lines) quantityTotal += costingNumber(row, "MIKTAR");
    if (overheadTotal != 0 && quantityTotal == 0)
        return refused(QStringLiteral("Maliyetlendirilecek Üretim Miktarı Bulunamadı"),
                       CostingFocus::FirstDate);

    CostingOutcome outcome;
    outcome.unitTenThousandths = overheadPerUnit(double(overheadTotal), double(quantityTotal));
    DayRates rates(db, scope.company);
    std::vector<QVariantList> written;
    std::map<QString, documents::CardMove> moves;
    std::map<QString, std::pair<double, double>> cardPrices;  // the last costed price of each item
    for (const QVariantMap& line : lines) {
        if (progress.line)
            progress.line(line);
        const double quantity = costingNumber(line, "MIKTAR");
        const double before = costingNumber(line, "FIYATI");
        const double price =
            double((static_cast<long double>(before) * 10000 + outcome.unitTenThousandths) / 10000);
        const double amount = quantity * price;
        double rate = costingNumber(line, "DOVIZKURU");
        if (rate == 0)
            rate = rates.of(line.value(QStringLiteral("FISTAR")).toDate(), costingText(line, "DOVIZTURU"));
        const double currencyPrice = rate != 0 ? price / rate : costingNumber(line, "DOVIZFIYATI");
        const double difference = amount - costingNumber(line, "KDVSIZISKDUSTUTAR");
        const QString item = costingText(line, "MALKODU");
        written.push_back({line.value(QStringLiteral("FISNO")), line.value(QStringLiteral("SIRA")), before,
                           price, amount, rate, currencyPrice, quantity * currencyPrice,
                           amount + costingNumber(line, "KDVTUT"), difference});
        if (!item.isEmpty()) {
            if (difference != 0)
                moves[item].value += difference;
            cardPrices[item] = {price, currencyPrice};
        }
    }
    writeCostedLines(db, scope, calendar.code, written);
    outcome.linesCosted = static_cast<int>(lines.size());

    // The stock cards: purchase price of the item's last costed line, and the value by the differences.
    QStringList items;
    for (const auto& [item, prices] : cardPrices) items << item;
    documents::lockCards(db, QStringLiteral("stok"), scope.company, items);
    std::vector<QVariantList> prices;
    for (const auto& [item, price] : cardPrices) prices.push_back({item, price.first, price.second});
    db::forEachSlice(prices, 3, [&](const std::vector<QVariantList>& slice) {
        const db::ValuesTable table = db::valuesTable({"KODU", "AF", "UA"}, slice);
        db.exec(QStringLiteral("UPDATE stok s FORCE INDEX (PRIMARY) JOIN (%1) p ON s.KODU = p.KODU SET "
                               "s.ALISFIYAT = p.AF, s.USDALIS = p.UA WHERE s.SIRKOD = ?")
                    .arg(table.sql),
                table.params + QVariantList{scope.company});
    });
    documents::applyCardMoves(db, QStringLiteral("stok"), scope.company, documents::StockSide::Entry, moves);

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

    outcome.overheadsMarked =
        db.execAffected(QStringLiteral("UPDATE maliyettakivimidetay SET ISARET = 1 %1")
                            .arg(overheadSelection.mid(QStringLiteral("FROM maliyettakivimidetay").size())),
                        range);
    return outcome;
}

}  // namespace

std::optional<CostCalendar> findCostCalendar(db::Database& db, const CostingScope& scope, double code) {
    const auto row = findPeriodRow(db, QStringLiteral("maliyettakvimi"), scope, code);
    if (!row)
        return std::nullopt;
    return calendarOf(*row);
}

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
    const __int128 numerator = total * 10000 * (quantity < 0 ? -1 : 1);
    const __int128 divisor = quantity < 0 ? -quantity : quantity;
    __int128 whole = numerator / divisor;
    __int128 rest = numerator % divisor;
    if (rest < 0) {
        rest += divisor;
        whole -= 1;
    }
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
    const qlonglong code = typed.toLongLong(&whole);
    if (!whole || typed.startsWith(QLatin1Char('+')) || typed.startsWith(QLatin1Char('-')))
        return refused(QStringLiteral("Mali Takvim Kodu Sayısal Olmalıdır"), CostingFocus::Code, true);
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
