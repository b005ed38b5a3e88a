/*
 * Builds two account lists from the sums in `carihareket`: one over a period, the other of
 * balances up to a date. Each declaration function returns the form's filters, columns and
 * captions together with a `list` lambda that reads the chosen filters and queries the database.
 * `ledgerBalances` gives both lists one settled row per account. The second list then merges
 * instalment sales from `kredistkdet`, filters by side and size of balance, and sorts by name.
 * `kLedgerRanges` ties the pieces together: the same entries produce the filters and later the SQL
 * conditions, matched through `rangeKey`.
 */
#include "account-reports/balance_lists.h"

#include <QHash>
#include <algorithm>
#include <cstdlib>

#include "account-reports/account_ranges.h"
#include "format/masks.h"
#include "money/money.h"
#include "session/form_context.h"
#include "text/source_text.h"

namespace zitra::account_reports {

namespace {

using shell::CodeKind;
using text::s;

// Sums and differences run on Money's integer units, so adding many rows gathers no floating-point
// error. A null or missing value reads as 0.0, which lets callers pass fields that a row does not
// have.
money::Money tenThousandths(const QVariant& value) {
    return money::Money::fromDouble(value.toDouble());
}

// The sign is dropped here because the row carries it separately as a letter from `sideOf`.
double unsignedAmount(money::Money amount) {
    return money::Money::fromUnits(std::llabs(amount.units())).toDouble();
}

// Takes credit less debit, in that order: a credit surplus gives A, a debit surplus B, and an
// exact balance a dash. The side filter of the balance list compares against these letters.
QString sideOf(money::Money creditLessDebit) {
    if (creditLessDebit > money::Money())
        return s("A");
    if (creditLessDebit < money::Money())
        return s("B");
    return s("-");
}

// Uses the same arithmetic as `settleBalance` under the totals' own field names. Debit 300 and
// credit 120 give BAKIYE 180 and DURUM B.
QVariantMap totalRow(const QString& name, money::Money debit, money::Money credit) {
    return {{s("DOVIZCINSI"), name},
            {s("BORC"), debit.toDouble()},
            {s("ALACAK"), credit.toDouble()},
            {s("BAKIYE"), unsignedAmount(credit - debit)},
            {s("DURUM"), sideOf(credit - debit)}};
}

// A ledger range of the lists and the column of `carihareket` it narrows.
struct LedgerRange {
    // Also the key of the filter: the declarations register the range under it and the queries
    // read it back through `rangeKey`.
    CodeKind range;
    // Empty for the trade group, which the transaction list does not offer.
    const char* transactionCaption;
    const char* balanceCaption;
    const char* column;
    // Must be an empty string rather than null, since the instalment query looks at its first
    // character.
    const char* cardColumn;  // the same code on the account card; empty: the card has none
};

// The order here is the order of the filters on both forms. Captions hold Turkish letters and are
// read as UTF-8, column names as Latin-1. Several codes have a different column name in the ledger
// than on the card, such as FIRMAGRUP and FGRUP, so the two must not be swapped.
const LedgerRange kLedgerRanges[] = {
    {CodeKind::AccountType, "Cari Hesap Türü Aralığı", "Cari Hesap Türü ", "HESAPTURU", "HESAPTURU"},
    {CodeKind::AccountGroup, "Cari Hesap Grup Aralığı", "Cari Hesap Grup", "FIRMAGRUP", "FGRUP"},
    {CodeKind::AccountGroup1, "Cari Hesap Grup Aralığı (1)", "Cari Hesap Grup (1)", "FIRMAALTGRUP",
     "FIRMAALTGRUP"},
    {CodeKind::AccountGroup2, "Cari Hesap Grup Aralığı (2)", "Cari Hesap Grup (2)", "FIRMAALTGRUPKODU1",
     "FIRMAALTGRUP1"},
    {CodeKind::AccountGroup3, "Cari Hesap Grup Aralığı (3)", "Cari Hesap Grup (3)", "FIRMAALTGRUPKODU2",
     "FIRMAALTGRUP2"},
    {CodeKind::Account, "Cari Hesap Kod Aralığı", "Cari Hesap Kodu", "FIRKOD", "FIRKOD"},
    {CodeKind::Representative, "Müşteri Temsilcisi", "Müşteri Temsilcisi", "SATICIKODU", "SATICIKODU"},
    {CodeKind::TradeGroup, "", "Ticari İşlem Grubu", "TGKODU", ""},
};

// The ranges that go into the report summary. The trade group is left out, although the balance
// list filters by it.
std::vector<CodeKind> namedRanges() {
    return {CodeKind::AccountType,   CodeKind::AccountGroup, CodeKind::AccountGroup1, CodeKind::AccountGroup2,
            CodeKind::AccountGroup3, CodeKind::Account,      CodeKind::Representative};
}

QStringList balanceFields() {
    return {"SIRKOD", "FIRKOD", "FIRMAADI", "BORC",    "ALACAK",    "BAKIYE", "DURUM",
            "DTURU",  "DBORC",  "DALACAK",  "DBAKIYE", "IRSTOPLAM", "CEK",    "SENET"};
}

QList<browse::BrowseColumn> balanceColumns(const QString& sideCaption) {
    const QString amount = format::kAmountMask;
    return {{"FIRKOD", s("Cari Kodu"), {}},       {"FIRMAADI", s("Cari Ünvanı"), {}},
            {"BORC", s("Borç"), amount},          {"ALACAK", s("Alacak"), amount},
            {"BAKIYE", s("Bakiye"), amount},      {"DURUM", sideCaption, {}},
            {"DTURU", s("Döv.Türü"), {}},         {"DBORC", s("Döv.Borç"), amount},
            {"DALACAK", s("Döv.Alacak"), amount}, {"DBAKIYE", s("Döv.Bakiye"), amount}};
}

void declareTotals(report_form::ReportDeclaration& d) {
    const QString amount = format::kAmountMask;
    d.totalsCaption = s("Toplamlar");
    d.totalsName = s("dovlist");
    d.totalsFields = {"DOVIZCINSI", "BORC", "ALACAK", "BAKIYE", "DURUM", "IRSTOP"};
    d.totalsColumns = {{"DOVIZCINSI", s("Türü"), {}},
                       {"BORC", s("Borc"), amount},
                       {"ALACAK", s("Alacak"), amount},
                       {"BAKIYE", s("Bakiye"), amount},
                       {"DURUM", s("B/A"), {}}};
}

// Whether the account range takes in every account code the boxes can hold.
bool everyAccount(const report_form::Range& accounts) {
    const QString from = accounts.from.trimmed(), to = accounts.to.trimmed();
    // An open end and the end value the form starts with count alike, so an untouched filter and a
    // cleared one give the same answer.
    return (from.isEmpty() || from == QLatin1String("0")) && (to.isEmpty() || to == kHighestCode);
}

// The ledger's sums per account, named and given its currency from the card. `access` follows the table's
// name (an index hint).
std::vector<QVariantMap> ledgerBalances(const report_form::ListRequest& request, const QString& dates,
                                        const QVariantList& dateParams, bool withTradeGroup,
                                        const QString& access = {}) {
    const QString company = request.ctx.sirketBilgileri().SIRKOD;
    QString where = s("SIRKOD = ?") + dates;
    QVariantList params{company};
    params << dateParams;
    // Conditions and parameters are appended together, so the placeholders keep the order company,
    // dates, ranges. A caller that leaves out the trade group has no such filter on its form to
    // read.
    for (const LedgerRange& range : kLedgerRanges) {
        if (range.range == CodeKind::TradeGroup && !withTradeGroup)
            continue;
        appendAccountRange(where, params, QString::fromLatin1(range.column),
                           request.filters.range(rangeKey(range.range)));
    }
    // The company is bound a second time for the join to `firma`, whose placeholder comes after
    // those of the inner query.
    params << company;
    // The ledger is summed before the card is joined, so the card's columns need no grouping. The
    // left join keeps accounts that have movements but no card.
    std::vector<QVariantMap> rows = request.db.rows(
        s("SELECT g.FIRKOD, f.FIRMAADI, f.DOVIZCINSI AS DTURU, g.BORC, g.ALACAK, g.DBORC, "
          "g.DALACAK "
          "FROM (SELECT FIRKOD, SUM(BORC) AS BORC, SUM(ALACAK) AS ALACAK, SUM(DOVIZBORC) AS DBORC, "
          "SUM(DOVIZALACAK) AS DALACAK FROM carihareket") +
            access + s(" WHERE ") + where +
            s(" GROUP BY FIRKOD) g LEFT JOIN firma f ON f.SIRKOD = ? AND f.FIRKOD = g.FIRKOD ORDER BY "
              "g.FIRKOD"),
        params);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        request.advance(qsizetype(i), qsizetype(rows.size()));
        QVariantMap& row = rows[i];
        row.insert(s("SIRKOD"), company);
        // Rewrites each sum as a plain double passed through Money, so a null sum becomes 0 in the
        // row.
        for (const char* field : {"BORC", "ALACAK", "DBORC", "DALACAK"})
            row.insert(QString::fromLatin1(field),
                       tenThousandths(row.value(QString::fromLatin1(field))).toDouble());
        // Without a card the name and currency are null; they become empty strings.
        row.insert(s("FIRMAADI"), row.value(s("FIRMAADI")).toString());
        row.insert(s("DTURU"), row.value(s("DTURU")).toString());
        // Needs the four sums already in the row.
        settleBalance(row);
    }
    return rows;
}

}  // namespace

// Derives the balance fields from the sums, so it must run again whenever BORC or ALACAK changes.
// Debit 150 and credit 100 give BAKIYE 50 and DURUM B; equal sums give 0 and a dash. DBAKIYE is
// unsigned too, but no letter records its side.
void settleBalance(QVariantMap& row) {
    const money::Money debit = tenThousandths(row.value(s("BORC")));
    const money::Money credit = tenThousandths(row.value(s("ALACAK")));
    row.insert(s("BAKIYE"), unsignedAmount(credit - debit));
    row.insert(s("DURUM"), sideOf(credit - debit));
    row.insert(s("DBAKIYE"), unsignedAmount(tenThousandths(row.value(s("DALACAK"))) -
                                            tenThousandths(row.value(s("DBORC")))));
}

// The first total adds the local sums of all rows. The others add the foreign sums by currency
// name, in the order the names first appear; rows without a currency share one entry with an empty
// name.
std::vector<QVariantMap> balanceTotals(const std::vector<QVariantMap>& rows, bool perCurrency) {
    money::Money debit, credit;
    struct Currency {
        QString name;
        money::Money debit, credit;
    };
    std::vector<Currency> currencies;
    for (const QVariantMap& row : rows) {
        debit += tenThousandths(row.value(s("BORC")));
        credit += tenThousandths(row.value(s("ALACAK")));
        const QString name = row.value(s("DTURU")).toString();
        auto it = std::find_if(currencies.begin(), currencies.end(),
                               [&name](const Currency& c) { return c.name == name; });
        if (it == currencies.end()) {
            currencies.push_back({name, {}, {}});
            // The push may have moved the vector's storage, so the iterator is taken afresh.
            it = currencies.end() - 1;
        }
        it->debit += tenThousandths(row.value(s("DBORC")));
        it->credit += tenThousandths(row.value(s("DALACAK")));
    }
    // This row is there even when `rows` is empty, and the balance list relies on that.
    std::vector<QVariantMap> totals{totalRow(s("TL TOPLAM"), debit, credit)};
    if (perCurrency)
        for (const Currency& currency : currencies)
            totals.push_back(totalRow(currency.name, currency.debit, currency.credit));
    return totals;
}

report_form::ReportDeclaration transactionListDeclaration() {
    report_form::ReportDeclaration d;
    d.className = QString::fromLatin1(kTransactionListClass);
    d.opening = session::Opening::Maximised;
    d.caption = s("Cari Hesap  İşlem Listesi");
    report_form::DateRangeFilter dates;
    dates.caption = s("Tarih Aralğı");
    dates.inEnterOrder = false;
    d.filters.push_back(dates);
    for (const LedgerRange& range : kLedgerRanges)
        if (range.range != CodeKind::TradeGroup)
            d.filters.push_back(accountRangeFilter(range.range, QString::fromUtf8(range.transactionCaption),
                                                   {}, kHighestCode));
    d.datasetName = s("bakiyelistesi");
    d.fields = balanceFields();
    d.columns = balanceColumns(s("(B/A)"));
    declareTotals(d);
    // The extra field has to match the one the lambda inserts into the summary.
    d.summaryFields = summaryFieldsOf(namedRanges()) << s("FiltreTuru");
    d.templateFile = s("WRAPOR\\carihesapborcalacaklistesi.prt");
    d.emptyListMessage = s("İstenilen Kayıtlar Bulunamadı !");
    d.spreadsheetExport = report_form::SpreadsheetExport::NotOffered;
    d.whileListing = report_form::WhileListing::Gauge;
    d.list = [](const report_form::ListRequest& request) {
        report_form::ListResult result;
        result.summary = rangeSummary(request.db, request.ctx.sirketBilgileri().SIRKOD,
                                      request.ctx.sirketBilgileri().CompanyName, request.filters,
                                      namedRanges(), s("Tümü"));
        // Fixed, because this list has no side filter.
        result.summary.insert(s("FiltreTuru"), s("GENEL"));
        // A period of every account is read by the ledger's date index: by the account index the server
        // would visit every row of every year. A narrower account range keeps the server's own choice.
        const bool byDate = everyAccount(request.filters.range(rangeKey(CodeKind::Account)));
        result.rows = ledgerBalances(request, s(" AND TARIH BETWEEN ? AND ?"),
                                     {request.filters.from, request.filters.to}, false,
                                     byDate ? s(" FORCE INDEX (by_date)") : QString());
        // An empty list gets no totals at all, not a line of zeroes.
        if (!result.rows.empty())
            result.totals = balanceTotals(result.rows, true);
        return result;
    };
    return d;
}

// `fixedSide` is an index into the side options: 0 leaves the choice to the user, 1 fixes debtors
// and 2 creditors, and both of these hide the filter.
report_form::ReportDeclaration balanceListDeclaration(int fixedSide) {
    report_form::ReportDeclaration d;
    d.className = QString::fromLatin1(kBalanceListClass);
    d.caption = s("Cari Hesap Borç / Alacak Listesi");
    report_form::DateRangeFilter date;
    date.caption = s("Tarih ");
    date.single = true;
    date.inEnterOrder = false;
    d.filters.push_back(date);
    for (const LedgerRange& range : kLedgerRanges)
        d.filters.push_back(
            accountRangeFilter(range.range, QString::fromUtf8(range.balanceCaption), {},
                               range.range == CodeKind::Account ? s("99999999999") : kHighestCode));
    // The order of the options matters: the lambda tests their index, 1 for Borc and 2 for Alacak.
    report_form::OptionFilter side{s("KR"), s("Rapor Bakiye Filtrele"), {s("Genel"), s("Borc"), s("Alacak")}};
    side.defaultIndex = fixedSide;
    side.hidden = fixedSide != 0;
    side.inEnterOrder = false;
    report_form::OptionFilter zero{
        s("yn"), s("Bakiye Kriteri"), {s("Bakiyesi (0) Gelmesin"), s("Bakiyesi (0) Gelsin")}};
    zero.inEnterOrder = false;
    d.filters.push_back(side);
    d.filters.push_back(zero);
    d.datasetName = s("bakiyelistesi");
    d.fields = balanceFields();
    d.columns = balanceColumns(s("B/A"));
    declareTotals(d);
    d.summaryFields = summaryFieldsOf(namedRanges()) << s("FiltreTuru");
    d.templateFile = s("WRAPOR\\carihesapborcalacaklistesi.prt");
    d.iniName = s("cxGrid001.INI");
    d.exportName = s("BORC ALACAK LİSTESİ");
    d.exportButtonCaption = s("Excel Aktar");
    d.whileListing = report_form::WhileListing::Gauge;
    d.list = [](const report_form::ListRequest& request) {
        const QString company = request.ctx.sirketBilgileri().SIRKOD;
        const int kr = request.filters.option(s("KR"));
        report_form::ListResult result;
        result.summary = rangeSummary(request.db, company, request.ctx.sirketBilgileri().CompanyName,
                                      request.filters, namedRanges(), s("Tümü"));
        result.summary.insert(s("FiltreTuru"), kr == 1   ? s("BORÇLU CARİLER")
                                               : kr == 2 ? s("ALACAKLI CARİLER")
                                                         : s("GENEL"));
        // There is no lower date, so the sums take in everything up to the chosen day. The single
        // date is read from the range's `to`.
        std::vector<QVariantMap> rows =
            ledgerBalances(request, s(" AND TARIH <= ?"), {request.filters.to}, true);

        // Instalment sales of the accounts the card's ranges take in, up to the date.
        QString sql =
            s("SELECT k.FIRKOD, MAX(k.FIRMAADI) AS FIRMAADI, SUM(k.SENETTUTARI) AS BORC, "
              "SUM(k.ODENEN) AS ALACAK FROM kredistkdet k JOIN firma f ON f.SIRKOD = k.SIRKOD AND "
              "f.FIRKOD = k.FIRKOD WHERE k.SIRKOD = ? AND k.FISTUR = 20 AND k.FISTAR <= ?");
        // Company and date come first, as in the SQL text; the loop then adds the range parameters
        // behind them.
        QVariantList params{company, request.filters.to};
        // The ranges are tested on the joined card's columns. The trade group has none and so
        // narrows only the ledger part.
        for (const LedgerRange& range : kLedgerRanges)
            if (*range.cardColumn)
                appendAccountRange(sql, params, s("f.") + QString::fromLatin1(range.cardColumn),
                                   request.filters.range(rangeKey(range.range)));
        // Maps the account code, rounded to a whole number, to a position in `rows`. Positions
        // stay valid when rows are appended below, where pointers would not.
        QHash<qint64, std::size_t> byAccount;
        for (std::size_t i = 0; i < rows.size(); ++i)
            byAccount.insert(std::llround(rows[i].value(s("FIRKOD")).toDouble()), i);
        const std::vector<QVariantMap> sales =
            request.db.rows(sql + s(" GROUP BY k.FIRKOD ORDER BY k.FIRKOD"), params);
        // The gauge runs again over the instalment sales.
        for (std::size_t i = 0; i < sales.size(); ++i) {
            request.advance(qsizetype(i), qsizetype(sales.size()));
            const QVariantMap& instalments = sales[i];
            const qint64 code = std::llround(instalments.value(s("FIRKOD")).toDouble());
            const money::Money debit = tenThousandths(instalments.value(s("BORC")));
            const money::Money credit = tenThousandths(instalments.value(s("ALACAK")));
            const auto found = byAccount.constFind(code);
            QVariantMap* row = nullptr;
            if (found != byAccount.constEnd()) {
                row = &rows[*found];
                row->insert(s("BORC"), (tenThousandths(row->value(s("BORC"))) + debit).toDouble());
                row->insert(s("ALACAK"), (tenThousandths(row->value(s("ALACAK"))) + credit).toDouble());
            } else {
                // An account with instalments but no ledger rows in range. It need not enter
                // `byAccount`, because the query returns one row per account. The missing DBORC
                // and DALACAK read as 0 later.
                rows.push_back({{s("SIRKOD"), company},
                                {s("FIRKOD"), instalments.value(s("FIRKOD"))},
                                {s("FIRMAADI"), instalments.value(s("FIRMAADI")).toString()},
                                {s("BORC"), debit.toDouble()},
                                {s("ALACAK"), credit.toDouble()}});
                row = &rows.back();
            }
            // Must come before the next two lines, as it writes DBAKIYE itself. Ledger sums 100
            // and 40 with instalments 500 and 200 give 600 and 240, so BAKIYE and then DBAKIYE
            // become 360, with side B.
            settleBalance(*row);
            row->insert(s("DBAKIYE"), row->value(s("BAKIYE")));
            row->insert(s("DTURU"), s("TL"));
        }

        const bool zeroes = request.filters.option(s("yn")) == 1;
        // A chosen side also drops accounts that balance exactly, since their letter is a dash,
        // even when zero balances are asked for. Otherwise the limit is one whole unit: 0.99 is
        // dropped and 1.00 stays.
        std::erase_if(rows, [kr, zeroes](const QVariantMap& row) {
            const QString side = row.value(s("DURUM")).toString();
            if (kr == 1 && side != QLatin1String("B"))
                return true;
            if (kr == 2 && side != QLatin1String("A"))
                return true;
            return !zeroes && row.value(s("BAKIYE")).toDouble() < 1;
        });
        // Taken after the filtering, so the total covers just the rows listed. Only the local
        // total is wanted here.
        result.totals = balanceTotals(rows, false);
        result.totals.front().insert(s("IRSTOP"), 0.0);
        // Names compare by character code, not by locale. Accounts with equal names keep their
        // earlier order: ledger accounts by code, then those known only from instalments.
        std::stable_sort(rows.begin(), rows.end(), [](const QVariantMap& a, const QVariantMap& b) {
            return QString::compare(a.value(s("FIRMAADI")).toString(), b.value(s("FIRMAADI")).toString(),
                                    Qt::CaseSensitive) < 0;
        });
        result.rows = std::move(rows);
        return result;
    };
    return d;
}

}  // namespace zitra::account_reports
