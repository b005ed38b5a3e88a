/*
 * Builds the statement of one cash box from eleven tables that move cash, each described by a
 * Source so that the same two queries serve them all. carryOver sums what came before the period
 * and period lists the movements inside it; both share the filter from conditions and collect into
 * one Blocks object, a block per currency. buildCashStatement then flattens each block into a
 * carried row, its movements, the period total and the overall total. Amounts are added as Money
 * in whole units, so sums do not pick up floating-point drift.
 */
#include "cash/cash_statement.h"

#include <QSqlQuery>

#include <array>

#include "format/number_text.h"
#include "format/turkish_case.h"
#include "money/money.h"
#include "text/source_text.h"

namespace zitra::cash {

namespace {

using text::s;

using money::Money;

// One table that moves cash, as the statement reads it. Every name is the code's own.
struct Source {
    const char* table;
    const char* filterDate;  // the date the windows are taken on
    const char* shownDate;   // the date the row is listed under and ordered by
    const char* box;
    const char* currency;
    const char* side;  // column telling in from out; null: every row has the side of `in`
    const char* inValue;
    const char* outValue;
    bool in;  // the side of a source without a side column
    const char* inText;
    const char* outText;
    const char* number;
    const char* party;
    const char* amount;          // local amount
    const char* currencyAmount;  // amount in the row's currency
    bool countsLocal;            // the totals take `amount` whatever the currency
    const char* extra;           // a further fixed condition, or null
};

// In the order the statement lists them.
const std::array<Source, 11>& sources() {
    // The position in this list sets the order of movements within a block: dates ascend inside
    // one source, not across sources. Cheques are selected by TAHSILTARIHI but shown under FISTAR,
    // so a listed date can lie outside the requested period.
    static const std::array<Source, 11> list{{
        {"tahsilatdetay", "FISTAR", "FISTAR", "KASAKODU", "DOVIZTURU", nullptr, nullptr, nullptr, true,
         "Nakit Tahsilat", nullptr, "MAKBUZNO", "FIRADI", "TUTAR", "DOVIZTUTAR", false, nullptr},
        {"cekdetay", "TAHSILTARIHI", "FISTAR", "KASAKODU", "DOVIZTURU", nullptr, nullptr, nullptr, true,
         "Çek Tahsilat", nullptr, "MAKBUZNO", "FIRADI", "TUTAR", "DOVIZTUTAR", false, "FISTUR = 27"},
        {"musterisenetdetayhareketleri", "TAHSILTARIHI", "TAHSILTARIHI", "KASAKODU", "DOVIZTURU", nullptr,
         nullptr, nullptr, true, "Senet Tahsilat", nullptr, "MAKBUZNO", "FIRADI", "TUTAR", "DOVIZTUTAR",
         false, nullptr},
        {"kasaacilisdetay", "FISTAR", "FISTAR", "FIRKOD", "DOVIZTURU", "TIPI", "BORC", "ALACAK", true,
         "Giriş", "Çıkış", "MAKBUZNO", "FIRADI", "TUTAR", "DOVIZTUTAR", false, nullptr},
        {"kasaislem", "TARIH", "TARIH", "KASAKODU", "DOVIZTURU", "TIPI", "GİRİŞ", "ÇIKIŞ", true, "Giriş",
         "Çıkış", "MAKBUZNO", "KASAADI", "TUTAR", "TUTAR", true, nullptr},
        {"carihesapislem", "TARIH", "TARIH", "KASAKODU", "KDOVIZTURU", "ISLEMTURU", "22", "23", true,
         "Tahsilat", "Ödeme", "KODU", "FIRMAADI", "KTUTAR", "KTUTAR", true, nullptr},
        {"kasavirmandetay", "FISTAR", "FISTAR", "FIRKOD", "DOVIZTURU", "TIPI", "BORC", "ALACAK", true,
         "Virman", "Virman", "MAKBUZNO", "FIRADI", "TUTAR", "DOVIZTUTAR", false, nullptr},
        {"odemedetay", "FISTAR", "FISTAR", "KASAKODU", "DOVIZTURU", nullptr, nullptr, nullptr, false, nullptr,
         "Nakit Ödeme", "MAKBUZNO", "FIRADI", "TUTAR", "DOVIZTUTAR", false, nullptr},
        {"firmasenetdetayhareketleri", "TAHSILTARIHI", "TAHSILTARIHI", "KASAKODU", "DOVIZTURU", nullptr,
         nullptr, nullptr, false, nullptr, "Senet Ödeme", "MAKBUZNO", "FIRADI", "TUTAR", "DOVIZTUTAR", false,
         nullptr},
        {"bankayatandetay", "FISTAR", "FISTAR", "KASAKODU", "DOVIZTURU", nullptr, nullptr, nullptr, false,
         nullptr, "Bankaya Yatan", "MAKBUZNO", "FIRADI", "TUTAR", "DOVIZTUTAR", false, nullptr},
        {"bankacekilendetay", "FISTAR", "FISTAR", "KASAKODU", "DOVIZTURU", nullptr, nullptr, nullptr, true,
         "Bankadan Çekilen", nullptr, "MAKBUZNO", "FIRADI", "TUTAR", "DOVIZTUTAR", false, nullptr},
    }};
    return list;
}

// Does no escaping, so it is meant for the fixed names in the Source table, not for typed text.
QString quotedColumn(const char* name) {
    return QStringLiteral("`%1`").arg(QString::fromLatin1(name));
}

// The conditions every read of a source shares: company, the one box, the window, a positive amount, the
// source's own condition and, where a column tells the side, one of its two values.
QString conditions(const Source& source, const CashStatementRequest& request, const QDate& first,
                   const QDate& last, QVariantList& params) {
    QString sql = QStringLiteral(" WHERE SIRKOD = ? AND %1 = ? AND %2 BETWEEN ? AND ? AND TUTAR > 0")
                      .arg(quotedColumn(source.box), quotedColumn(source.filterDate));
    // Values are appended in the order of the question marks. The SELECT parts in front of this
    // text hold none, so the company is always the first parameter; the side values come last.
    params << request.company << request.cashBox << first << last;
    if (source.extra)
        sql += QStringLiteral(" AND ") + QString::fromLatin1(source.extra);
    // Rows with any other side value are left out here, which is why isIn can take everything that
    // is not inValue as out.
    if (source.side) {
        sql += QStringLiteral(" AND %1 IN (?, ?)").arg(quotedColumn(source.side));
        params << s(source.inValue) << s(source.outValue);
    }
    return sql;
}

bool isIn(const Source& source, const QVariant& side) {
    if (!source.side)
        return source.in;
    // ISLEMTURU is a number column: its value reads "22", not "22.0".
    const QString text =
        side.typeId() == QMetaType::Double ? format::formatGeneral(side.toDouble()) : side.toString();
    return text == s(source.inValue);
}

// Reads a summed amount as a whole number through its text, so a large sum does not lose digits in
// a double. Text that is no whole number, such as "125000.0", falls back to rounding the double
// and still gives 125000; NULL gives 0.
qint64 units(const QVariant& value) {
    bool ok = false;
    const qint64 whole = value.toString().toLongLong(&ok);
    return ok ? whole : qRound64(value.toDouble());
}

struct Totals {
    Money in;
    Money out;
};

struct Block {
    QString currency;
    Totals carried;
    Totals period;
    std::vector<QVariantMap> movements;
};

// of returns a reference into a vector, and a later call that adds a block may move the storage.
// Use the reference before calling of again, as both readers do.
class Blocks {
  public:
    explicit Blocks(const QStringList& currencies) {
        for (const QString& currency : currencies) blocks_.push_back({currency, {}, {}, {}});
    }
    // The block of the currency as stored; one none of the company's types names gets a block of its own,
    // after theirs.
    Block& of(const QString& currency) {
        // The match is exact, so "tl" and "TL" get separate blocks. If two currency types share a
        // name, the first block takes all rows and the second stays empty.
        for (Block& block : blocks_) {
            if (block.currency == currency)
                return block;
        }
        blocks_.push_back({currency, {}, {}, {}});
        return blocks_.back();
    }
    std::vector<Block>& all() { return blocks_; }

  private:
    std::vector<Block> blocks_;
};

// Decides which amount enters the totals, not which block a row joins. Just the row's currency is
// upper-cased, so localCurrency has to arrive in capitals: "tl" then counts as "TL".
bool countsLocal(const Source& source, const QString& currency, const QString& localCurrency) {
    return source.countsLocal || format::toUpperTurkish(currency) == localCurrency;
}

// Lets the database do the summing: the window can span more than five years, yet at most one row
// per currency and side comes back.
void carryOver(db::Database& db, const Source& source, const CashStatementRequest& request, Blocks& blocks) {
    const QDate first = carryOverStart(request.from);
    const QDate last = request.from.addDays(-1);
    QVariantList params;
    const QString side = source.side ? quotedColumn(source.side) : QStringLiteral("NULL");
    // Each row is rounded to a ten-thousandth and cast to an integer before summing, so three rows
    // of 0.1 give exactly 3000 units. A source without a side column selects NULL in its place,
    // which keeps the column positions the same.
    const QString sql = QStringLiteral(
                            "SELECT %1 AS C, %2 AS S, SUM(CAST(ROUND(%3 * 10000) AS SIGNED)) AS A, "
                            "SUM(CAST(ROUND(%4 * 10000) AS SIGNED)) AS D FROM %5")
                            .arg(quotedColumn(source.currency), side, quotedColumn(source.amount),
                                 quotedColumn(source.currencyAmount), quotedColumn(source.table)) +
                        conditions(source, request, first, last, params) + QStringLiteral(" GROUP BY C, S");
    db::Query query = db.exec(sql, params);
    while (query.next()) {
        const QString currency = query.value(0).toString();
        const bool local = countsLocal(source, currency, request.localCurrency);
        const Money amount = Money::fromUnits(units(local ? query.value(2) : query.value(3)));
        Totals& totals = blocks.of(currency).carried;
        (isIn(source, query.value(1)) ? totals.in : totals.out) += amount;
    }
}

// A number column arrives as a double and is formatted as in isIn, so a whole number shows no
// decimal part.
QString numberText(const QVariant& value) {
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::Double)
        return format::formatGeneral(value.toDouble());
    return value.toString();
}

void period(db::Database& db, const Source& source, const CashStatementRequest& request, Blocks& blocks) {
    QVariantList params;
    const QString side = source.side ? quotedColumn(source.side) : QStringLiteral("NULL");
    const QString sql =
        QStringLiteral(
            "SELECT %1 AS TARIH, %2 AS NUM, %3 AS CARI, ACIKLAMA, %4 AS C, %5 AS S, %6 AS A, %7 AS D "
            "FROM %8")
            .arg(quotedColumn(source.shownDate), quotedColumn(source.number), quotedColumn(source.party),
                 quotedColumn(source.currency), side, quotedColumn(source.amount),
                 quotedColumn(source.currencyAmount), quotedColumn(source.table)) +
        conditions(source, request, request.from, request.to, params) +
        QStringLiteral(" ORDER BY %1").arg(quotedColumn(source.shownDate));
    // Read by position: a result of thousands of rows is not worth a record per row.
    db::Query query = db.exec(sql, params);
    while (query.next()) {
        const QString currency = query.value(4).toString();
        const bool in = isIn(source, query.value(5));
        const Money local = Money::fromDouble(query.value(6).toDouble());
        const Money foreign = Money::fromDouble(query.value(7).toDouble());
        // Fetched anew for each row because a new currency can move the blocks. One amount enters
        // the period total, the local one if countsLocal says so, otherwise the one in the row's
        // currency.
        Block& block = blocks.of(currency);
        (in ? block.period.in : block.period.out) +=
            countsLocal(source, currency, request.localCurrency) ? local : foreign;
        QVariantMap movement;
        movement.insert(QStringLiteral("TARIH"), query.value(0));
        movement.insert(QStringLiteral("NO"), numberText(query.value(1)));
        movement.insert(QStringLiteral("ACIKLAMA"), query.value(3).toString());
        movement.insert(QStringLiteral("CARI"), query.value(2).toString());
        movement.insert(QStringLiteral("ISLEM"), s(in ? source.inText : source.outText));
        // The row keeps both amounts whichever one was totalled. An incoming 100 in foreign
        // currency worth 3000 locally gives BORC 3000 and DBORC 100, and raises the block's total
        // by 100; the keys for the other side are left unset.
        movement.insert(in ? QStringLiteral("BORC") : QStringLiteral("ALACAK"), local.toDouble());
        movement.insert(in ? QStringLiteral("DBORC") : QStringLiteral("DALACAK"), foreign.toDouble());
        // The filter tests TUTAR, but carihesapislem takes its amount from KTUTAR, so a local
        // amount of zero can still occur and is marked "-".
        movement.insert(QStringLiteral("DURUM"), local.units() > 0 ? (in ? "B" : "A") : "-");
        movement.insert(QStringLiteral("DOVIZTURU"), currency);
        block.movements.push_back(std::move(movement));
    }
}

QString side(Money balance) {
    return balance.units() > 0   ? QStringLiteral("B")
           : balance.units() < 0 ? QStringLiteral("A")
                                 : QStringLiteral("-");
}

// BAKIYE is always shown without a sign and DURUM carries the direction: 100 in and 150 out give
// 50 with "A". Within this statement RN is set on total rows alone, which tells them from
// movements.
QVariantMap totalRow(const QString& currency, const char* label, const Totals& totals) {
    const Money balance = totals.in - totals.out;
    return {{QStringLiteral("ISLEM"), currency + QLatin1Char(' ') + s(label)},
            {QStringLiteral("DOVIZTURU"), currency},
            {QStringLiteral("BORC"), totals.in.toDouble()},
            {QStringLiteral("ALACAK"), totals.out.toDouble()},
            {QStringLiteral("BAKIYE"), (balance.units() < 0 ? -balance : balance).toDouble()},
            {QStringLiteral("DURUM"), side(balance)},
            {QStringLiteral("RN"), QStringLiteral("1")}};
}

}  // namespace

QStringList cashStatementFields() {
    return {QStringLiteral("ACIKLAMA"),  QStringLiteral("SERI"),    QStringLiteral("NO"),
            QStringLiteral("FATNO"),     QStringLiteral("VADE"),    QStringLiteral("BORC"),
            QStringLiteral("ALACAK"),    QStringLiteral("TARIH"),   QStringLiteral("BAKIYE"),
            QStringLiteral("DURUM"),     QStringLiteral("ISLEM"),   QStringLiteral("CARI"),
            QStringLiteral("DBORC"),     QStringLiteral("DALACAK"), QStringLiteral("DBAKIYE"),
            QStringLiteral("DOVIZTURU"), QStringLiteral("RN")};
}

// A period starting on 15 March 2024 carries over from 1 January 2019 to 14 March 2024; movements
// before that start are not counted.
QDate carryOverStart(const QDate& from) {
    return QDate(from.year() - 5, 1, 1);
}

// Accepts digits 0 to 9 with blanks around them, so "-3" and "1.5" are refused. The limit of 15
// digits keeps each code exact in a double. "007" gives 7, while "000" gives nothing because zero
// is not a valid code.
std::optional<double> cashBoxCode(const QString& typed) {
    const QString text = typed.trimmed();
    if (text.isEmpty() || text.size() > 15)
        return std::nullopt;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    }
    const double code = format::parseNumber(text).value_or(0);
    if (code == 0)
        return std::nullopt;
    return code;
}

std::vector<QVariantMap> buildCashStatement(db::Database& db, const CashStatementRequest& request) {
    QStringList currencies;
    for (const QVariantMap& row : db.rows(
             QStringLiteral("SELECT ADI FROM doviztur WHERE SIRKOD = ? ORDER BY KODU"), {request.company}))
        currencies << row.value(QStringLiteral("ADI")).toString();
    // Refuses before any source is read, so the caller gets either a complete statement or this
    // exception.
    if (currencies.isEmpty())
        throw CashStatementRefused{s("Tanımlı Döviz Türü Bulunamadı!")};

    Blocks blocks(currencies);
    // Carry-overs run for all sources first. A currency missing from the company's types therefore
    // gets its block at its first carried sum, ahead of those first met in the period.
    for (const Source& source : sources()) carryOver(db, source, request, blocks);
    for (const Source& source : sources()) period(db, source, request, blocks);

    std::vector<QVariantMap> rows;
    for (Block& block : blocks.all()) {
        // Tests the four sums, not the balance: 50 in and 50 out cancel, but the currency is still
        // printed.
        if (block.carried.in.units() == 0 && block.carried.out.units() == 0 && block.period.in.units() == 0 &&
            block.period.out.units() == 0)
            continue;
        rows.push_back(totalRow(block.currency, "DEVİR", block.carried));
        // Moves the rows out, so the blocks' movements are not usable after this loop.
        for (QVariantMap& movement : block.movements) rows.push_back(std::move(movement));
        rows.push_back(totalRow(block.currency, "GÜNLÜK TOPLAM", block.period));
        // Carried 100 in and 40 out plus 30 in and 10 out in the period give 130 and 50, a balance
        // of 80 with "B".
        rows.push_back(totalRow(block.currency, "GENEL TOPLAM",
                                {block.carried.in + block.period.in, block.carried.out + block.period.out}));
        // An empty row closes each printed block, the last one included.
        rows.push_back({});
    }
    return rows;
}

}  // namespace zitra::cash
