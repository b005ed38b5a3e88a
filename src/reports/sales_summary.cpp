/*
 * Totals sales documents between two dates, optionally with collections, and declares the report
 * screen that lists them. The declaration's list callback turns the filter values into a request,
 * and salesSummaryRows answers it with one grouped query for sales and separate sums for returns
 * and collections. The order of the rows carries meaning: the callback takes the last one as the
 * grand total, so nothing may be appended after it.
 */
#include "reports/sales_summary.h"

#include "accounts/account_ranges.h"
#include "format/masks.h"
#include "money/money.h"
#include "reports/document_account_ranges.h"
#include "session/form_context.h"

namespace zitra::reports {

namespace {

using format::kAmountMask;

// The two keys must stay equal to the names in the declaration's fields and columns. Amounts
// become doubles only here, after the adding has been done in Money.
QVariantMap summaryRow(const QString& type, money::Money amount) {
    return {{QStringLiteral("TIP"), type}, {QStringLiteral("TUTAR"), amount.toDouble()}};
}

}  // namespace

std::vector<QVariantMap> salesSummaryRows(db::Database& db, const SalesSummaryRequest& request) {
    // Each query below ends with the HESAPTURU and FIRKOD ranges, so these four values are
    // appended last, in that order.
    const QVariantList accountBounds{request.accountTypeFrom, request.accountTypeTo, request.accountFrom,
                                     request.accountTo};
    // SUM over no rows is NULL in SQL, and a null QVariant converts to 0, so a kind without rows
    // counts as zero instead of failing.
    const auto sum = [&db](const QString& sql, QVariantList params) {
        return money::Money::fromDouble(db.scalar(sql, params).toDouble());
    };
    // Without collections both keep their default value, yet the grand total still adds them, so
    // that default has to be zero.
    money::Money cash, card;
    if (request.withCollections) {
        // The collection queries take the dates and account ranges but not the hours. A narrower
        // time range therefore reduces sales and returns, while collections still cover whole
        // days.
        cash = sum(QStringLiteral(
                       "SELECT SUM(TUTAR) FROM carihareket WHERE SIRKOD = ? AND ISLEMTURU = '22' "
                       "AND TARIH BETWEEN ? AND ? AND HESAPTURU BETWEEN ? AND ? AND FIRKOD BETWEEN ? AND ?"),
                   QVariantList{request.company, request.from, request.to} + accountBounds);
        card = sum(QStringLiteral(
                       "SELECT SUM(TUTAR) FROM kreditahsilatdetay WHERE SIRKOD = ? "
                       "AND FISTAR BETWEEN ? AND ? AND HESAPTURU BETWEEN ? AND ? AND FIRKOD BETWEEN ? AND ?"),
                   QVariantList{request.company, request.from, request.to} + accountBounds);
    }
    // Sales and returns share this text and the same parameters, so both are cut by identical
    // filters; only the FISTUR list put in for %1 differs.
    const QString documents = QStringLiteral(
        " FROM stkfis WHERE SIRKOD = ? AND FISTUR IN (%1) AND FISTAR BETWEEN ? AND ? AND MUHKODU BETWEEN ? "
        "AND ? "
        "AND HESAPTURU BETWEEN ? AND ? AND FIRKOD BETWEEN ? AND ?");
    // Nine values for the nine placeholders: company, two dates, two times, then the account
    // bounds.
    const QVariantList params =
        QVariantList{request.company, request.from, request.to, request.timeFrom, request.timeTo} +
        accountBounds;
    const std::vector<QVariantMap> groups = db.rows(QStringLiteral("SELECT TIP, SUM(GENTUT) AS TUTAR") +
                                                        documents.arg(QStringLiteral("20, 100, 225")) +
                                                        QStringLiteral(" GROUP BY TIP ORDER BY TIP"),
                                                    params);
    // Without a sale group the list is empty even if returns or collections exist in the range,
    // which lets the screen show its empty-list message.
    if (groups.empty())
        return {};
    const money::Money returns =
        sum(QStringLiteral("SELECT SUM(GENTUT)") + documents.arg(QStringLiteral("21")), params);
    std::vector<QVariantMap> rows;
    money::Money sales;
    for (const QVariantMap& group : groups) {
        const QString type = group.value(QStringLiteral("TIP")).toString();
        // A group with a null or blank TIP is neither listed nor added, so the sale rows shown add
        // up to the sales part of the grand total.
        if (type.isEmpty())
            continue;
        const money::Money amount = money::Money::fromDouble(group.value(QStringLiteral("TUTAR")).toDouble());
        rows.push_back(summaryRow(type, amount));
        sales += amount;
    }
    if (request.withCollections) {
        rows.push_back(summaryRow(QStringLiteral("NAKİT TAHSİLAT"), cash));
        rows.push_back(summaryRow(QStringLiteral("KREDİ KARTI TAHSİLAT"), card));
    }
    rows.push_back(summaryRow(QStringLiteral("İADE TOPLAMI"), returns));
    // Returns are listed as their plain sum and subtracted only here. Sales of 1000 and 500, cash
    // 200, card 100 and returns 50 give 1500 + 200 + 100 - 50 = 1750.
    rows.push_back(summaryRow(QStringLiteral("GENEL TOPLAM"), sales + cash + card - returns));
    return rows;
}

report_form::ReportDeclaration salesSummaryDeclaration() {
    report_form::ReportDeclaration d;
    d.className = QString::fromLatin1(kSalesSummaryClass);
    d.opening = session::Opening::Maximised;
    d.caption = QStringLiteral("İki Tarih Arası Satış Özeti");
    report_form::CodeRangeFilter type = accounts::rangeFilter(accounts::accountTypeRange());
    type.caption = QStringLiteral("Cari Hesap Türü");
    report_form::CodeRangeFilter account = accounts::rangeFilter(accounts::accountRange());
    account.caption = QStringLiteral("Cari Kod Aralığı");
    account.emptyFrom = QStringLiteral("1");
    // These boxes take any text; a bound that is no whole number is refused when listing.
    type.numeric = account.numeric = false;
    // Eight characters hold HH:MM:SS. As the hours are compared as text, they need leading zeros:
    // "09:30:00" sorts before "10:00:00", but "9:30:00" would sort after it.
    report_form::CodeRangeFilter times;
    times.key = QStringLiteral("time");
    times.caption = QStringLiteral("Saat Aralığı");
    times.maxLength = 8;
    times.startFrom = QStringLiteral("01:00:00");
    times.startTo = QStringLiteral("23:59:00");
    // The order of the answers matters: the callback reads index 0 as yes, and the default index 1
    // leaves collections out.
    report_form::OptionFilter collections{QStringLiteral("collections"),
                                          QStringLiteral("Tahsilatlar Eklensin mi "),
                                          {QStringLiteral("Evet"), QStringLiteral("Hayır")}};
    collections.defaultIndex = 1;
    collections.inEnterOrder = false;
    d.filters = {report_form::DateRangeFilter{QStringLiteral("Tarih Aralığı")}, type, account, times,
                 collections};
    d.datasetName = QStringLiteral("rx");
    d.enterOnLastFilter = report_form::EnterOnLastFilter::Lists;
    d.fields = {QStringLiteral("TIP"), QStringLiteral("TUTAR")};
    d.columns = {{QStringLiteral("TIP"), QStringLiteral("İşlem Türü")},
                 {QStringLiteral("TUTAR"), QStringLiteral("Toplam Tutar"), kAmountMask}};
    d.summaryFields = {QStringLiteral("SIRKET"), QStringLiteral("BASLANGICTARIHI"),
                       QStringLiteral("BITISTARIHI"), QStringLiteral("GENELTOPLAM")};
    d.templateFile = QStringLiteral(":/reports/satisozeti.prt");
    d.offersDesign = false;
    d.exportButtonCaption = QString();
    d.emptyListMessage = QStringLiteral("İstenilen Kritere Uygun Kayıt Bulunamadı !");
    d.list = [](const report_form::ListRequest& list) {
        const report_form::FilterValues& values = list.filters;
        SalesSummaryRequest request;
        request.company = list.ctx.sirketBilgileri().SIRKOD;
        request.from = values.from;
        request.to = values.to;
        const report_form::Range type = values.range(QStringLiteral("hesapTuru"));
        const report_form::Range account = values.range(QStringLiteral("cari"));
        request.accountTypeFrom = wholeBound(type.from);
        request.accountTypeTo = wholeBound(type.to);
        request.accountFrom = wholeBound(account.from);
        request.accountTo = wholeBound(account.to);
        const report_form::Range times = values.range(QStringLiteral("time"));
        request.timeFrom = times.from;
        request.timeTo = times.to;
        request.withCollections = values.option(QStringLiteral("collections")) == 0;
        report_form::ListResult result;
        result.rows = salesSummaryRows(list.db, request);
        // The keys repeat d.summaryFields. The total is taken from the finished rows rather than
        // summed again, so it cannot differ from the list; with no rows it is a null value.
        result.summary = {
            {QStringLiteral("SIRKET"), list.ctx.sirketBilgileri().CompanyName},
            {QStringLiteral("BASLANGICTARIHI"), values.from},
            {QStringLiteral("BITISTARIHI"), values.to},
            {QStringLiteral("GENELTOPLAM"),
             result.rows.empty() ? QVariant() : result.rows.back().value(QStringLiteral("TUTAR"))}};
        return result;
    };
    return d;
}

}  // namespace zitra::reports
