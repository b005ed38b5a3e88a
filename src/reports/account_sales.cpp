/*
 * Totals the stkfis documents of a period per account and declares three report windows over that
 * one calculation. Each declaration function passes a Variant to accountSalesDeclaration, which
 * sets up the filters, grid, footer and summary. The list function stored there runs later: it
 * turns the filter choices into an AccountSalesRequest, and accountSalesRows queries the documents
 * and folds them into one row per account. kSummed ties the two halves together, naming both the
 * columns added up and the fields the report offers.
 */
#include "reports/account_sales.h"

#include <algorithm>

#include "format/masks.h"
#include "money/money.h"
#include "reports/document_account_ranges.h"
#include "session/form_context.h"

namespace zitra::reports {

namespace {

using format::kAmountMask;

// The header columns summed and the list fields they go to.
const struct {
    // The name must also stand in the SELECT of accountSalesRows: a column missing there reads as
    // an invalid value and adds up to 0 without an error.
    const char* column;
    const char* field;
} kSummed[] = {{"FISTUT", "TUTAR"},          {"ISKTUT", "ISKTUT"},   {"NETFISTUT", "NETTUTARKDVSIZ"},
               {"OTVTOPLAMI", "OTVTUTARI"},  {"KDVTUT", "KDVTUT"},   {"MASRAF1", "MASRAF1"},
               {"MASRAF2", "MASRAF2"},       {"MASRAF3", "MASRAF3"}, {"GENTUT", "GENTUT"},
               {"DOVIZTUTAR", "doviztutari"}};

// Returns the marks for an IN list and appends the kinds to params in the same order, so three
// kinds give "?, ?, ?". The marks are positional: call it when params holds exactly the values
// whose marks come earlier in the statement. With no kinds the list would be IN (), which is not
// valid SQL, so the caller needs at least one.
QString placeholdersFor(const std::vector<int>& kinds, QVariantList& params) {
    QString marks;
    for (int kind : kinds) {
        marks += marks.isEmpty() ? QStringLiteral("?") : QStringLiteral(", ?");
        params << kind;
    }
    return marks;
}

// The callers set at most one of the two flags. The list function tests visits first, whereas the
// option captions follow purchases, so setting both would mix the two reports.
struct Variant {
    const char* className;
    const char* caption;
    const char* templateFile;
    bool visits;  // the visit report; otherwise the account evaluation
    // The evaluation of purchases ("Alış": invoices and slips) and purchase returns in place of sales.
    bool purchases = false;
};

report_form::ReportDeclaration accountSalesDeclaration(const Variant& v) {
    report_form::ReportDeclaration d;
    d.className = QString::fromLatin1(v.className);
    d.caption = QString::fromUtf8(v.caption);
    d.filters.push_back(report_form::DateRangeFilter{QStringLiteral("Tarih Aralığı")});
    for (const report_form::CodeRangeFilter& filter : documentAccountFilters()) d.filters.push_back(filter);
    report_form::OptionFilter kind{QStringLiteral("kind"),
                                   QStringLiteral("Rapor Kriteri"),
                                   {QStringLiteral("Satış"), v.visits ? QStringLiteral("Satış ( -)  İade")
                                                                      : QStringLiteral("Satış İade")}};
    // The captions change but the positions do not: index 1 is the choice with returns in each
    // variant, and the list function relies on that index.
    if (v.purchases)
        kind.options = {QStringLiteral("Alış"), QStringLiteral("Alış İade")};
    kind.inEnterOrder = false;
    d.filters.push_back(kind);
    d.datasetName = QStringLiteral("data");
    d.skyBlueFocus = true;
    d.whileListing = report_form::WhileListing::WaitingTextAndGauge;
    d.fields = {QStringLiteral("FIRKOD"), QStringLiteral("FIRADI")};
    // The evaluations leave out the OTVTOPLAMI and DOVIZTUTAR sums, so they offer eight of the ten
    // fields. QLatin1String makes this a comparison of text; two plain char pointers would be
    // compared by address.
    for (const auto& summed : kSummed)
        if (v.visits ||
            (QLatin1String(summed.column) != "OTVTOPLAMI" && QLatin1String(summed.column) != "DOVIZTUTAR"))
            d.fields << QString::fromLatin1(summed.field);
    if (v.visits)
        d.fields << QStringLiteral("dovizcinsi");
    d.columns = {{QStringLiteral("FIRKOD"), QStringLiteral("Cari Kodu")},
                 {QStringLiteral("FIRADI"), QStringLiteral("Cari Ünvanı")},
                 {QStringLiteral("TUTAR"), QStringLiteral("Toplam"), kAmountMask},
                 {QStringLiteral("ISKTUT"), QStringLiteral("İsk.Toplam"), kAmountMask},
                 {QStringLiteral("NETTUTARKDVSIZ"), QStringLiteral("Net Toplam"), kAmountMask}};
    if (v.visits)
        d.columns.append({QStringLiteral("OTVTUTARI"), QStringLiteral("ÖTV Toplamı"), kAmountMask});
    d.columns.append({QStringLiteral("KDVTUT"), QStringLiteral("KDV Toplamı"), kAmountMask});
    d.columns.append({QStringLiteral("GENTUT"), QStringLiteral("Toplam Tutar"), kAmountMask});
    if (v.visits) {
        d.columns.append({QStringLiteral("doviztutari"), QStringLiteral("Döviz Tutarı"), kAmountMask});
        d.columns.append({QStringLiteral("dovizcinsi"), QStringLiteral("Döviz Cinsi")});
    }
    using report_form::FooterCell;
    d.footer = {{QStringLiteral("FIRKOD"), FooterCell::Kind::Count, {}}};
    // One row per account: the accounts the period's documents moved.
    if (v.visits)
        d.rowCountCaption = QStringLiteral("Hareket Gören Cari Sayısı :");
    // The mask doubles as the mark of an amount column: a masked column gets a footer total, while
    // the code, name and currency columns have no mask and get none. A new amount column without a
    // mask would therefore lack its total.
    for (const browse::BrowseColumn& column : d.columns)
        if (!column.mask.isEmpty())
            d.footer.push_back({column.field, FooterCell::Kind::Sum, kAmountMask});
    // The date fields are spelled differently in the two kinds of report, and the summary filled
    // by the list function has to use the same spelling.
    d.summaryFields = accountSummaryFields()
                      << QStringLiteral("TURU") << QStringLiteral("FiltreTuru")
                      << (v.visits ? QStringLiteral("BASLANGICTARIH") : QStringLiteral("BASLANGICTARIHI"))
                      << (v.visits ? QStringLiteral("BITISTARIH") : QStringLiteral("BITISTARIHI"));
    d.templateFile = QString::fromLatin1(v.templateFile);
    // The pop-up's "Excele Aktar" exports the grid; neither window has a button for it.
    d.exportButtonCaption = QString();
    d.emptyListMessage = QStringLiteral("İstenilen Kayıtlar Bulunamadı !");
    // The flags are copied because the list function outlives this call, while v refers to a
    // temporary of the calling function.
    const bool visits = v.visits;
    const bool purchases = v.purchases;
    d.list = [visits, purchases](const report_form::ListRequest& list) {
        const report_form::FilterValues& values = list.filters;
        AccountSalesRequest request;
        request.company = list.ctx.sirketBilgileri().SIRKOD;
        request.from = values.from;
        request.to = values.to;
        // Every bound reads as a whole number before anything is emptied.
        request.ranges = documentAccountBounds(list);
        const bool returns = values.option(QStringLiteral("kind")) == 1;
        // With returns chosen, the visit report still lists the sales and takes kind 21 off them.
        // The evaluations below list the returns alone, as positive amounts, since they leave
        // subtracted empty.
        if (visits) {
            request.kinds = {20, 100, 225};
            if (returns)
                request.subtracted = {21};
        } else if (purchases) {
            request.kinds = returns ? std::vector<int>{11} : std::vector<int>{10, 224};
            request.nameFromCard = true;
        } else {
            request.kinds = returns ? std::vector<int>{21} : std::vector<int>{20, 100, 225};
            request.nameFromCard = true;
        }
        report_form::ListResult result;
        result.summary = {
            {QStringLiteral("SIRKET"), list.ctx.sirketBilgileri().CompanyName},
            {visits ? QStringLiteral("BASLANGICTARIH") : QStringLiteral("BASLANGICTARIHI"), values.from},
            {visits ? QStringLiteral("BITISTARIH") : QStringLiteral("BITISTARIHI"), values.to},
            {QStringLiteral("FiltreTuru"),
             purchases ? (returns ? QStringLiteral("ALIŞ İADE ") : QStringLiteral("ALIŞ "))
                       : (returns ? QStringLiteral("SATIŞ İADE ") : QStringLiteral("SATIŞ "))}};
        shell::nameChosenCodes(result.summary, documentAccountRanges(), list,
                               {.unknown = QStringLiteral("Tümü")});
        request.advance = list.advancer();
        result.rows = accountSalesRows(list.db, request);
        return result;
    };
    return d;
}

}  // namespace

// Returns one row per account that has a matching document, in FIRKOD order, and an empty vector
// when nothing matches. The parameters follow the marks in the text: company, kinds, the two
// dates, then the account bounds.
std::vector<QVariantMap> accountSalesRows(db::Database& db, const AccountSalesRequest& request) {
    QVariantList params{request.company};
    std::vector<int> kinds = request.kinds;
    // The query has to fetch the subtracted kinds too; the sign is decided later, document by
    // document.
    kinds.insert(kinds.end(), request.subtracted.begin(), request.subtracted.end());
    // The subquery's LIMIT 1 keeps it to a single value when an account has several cards. With no
    // card KARTADI is null, which becomes an empty name where the card's name is asked for.
    QString sql =
        QStringLiteral(
            "SELECT f.FISTUR, f.FIRKOD, f.FIRMAADI, f.DOVIZTURU, f.FISTUT, f.ISKTUT, f.NETFISTUT, "
            "f.OTVTOPLAMI, f.KDVTUT, f.MASRAF1, f.MASRAF2, f.MASRAF3, f.GENTUT, f.DOVIZTUTAR, "
            "(SELECT c.FIRMAADI FROM firma c WHERE c.SIRKOD = f.SIRKOD AND c.FIRKOD = f.FIRKOD LIMIT 1) "
            "AS KARTADI FROM stkfis f WHERE f.SIRKOD = ? AND f.FISTUR IN (%1)")
            .arg(placeholdersFor(kinds, params));
    sql += QStringLiteral(" AND f.FISTAR BETWEEN ? AND ?");
    params << request.from << request.to;
    appendAccountBounds(sql, params, request.ranges);
    // The grouping below needs the documents of an account side by side, hence FIRKOD before the
    // date. Date and number then make the earliest document the first of its group, and that one
    // supplies the name and currency.
    sql += QStringLiteral(" ORDER BY f.SIRKOD, f.FIRKOD, f.FISTAR, f.FISNO");

    std::vector<QVariantMap> rows;
    double current = 0;
    QVariantMap first;
    money::Money sums[std::size(kSummed)];
    // Writes the row of the account just finished. It reads current, first and sums by reference,
    // so it must run before they are set for the next account.
    const auto close = [&] {
        QVariantMap row{{QStringLiteral("FIRKOD"), current},
                        {QStringLiteral("FIRADI"),
                         request.nameFromCard ? first.value(QStringLiteral("KARTADI")).toString().left(50)
                                              : first.value(QStringLiteral("FIRMAADI")).toString()},
                        {QStringLiteral("dovizcinsi"), first.value(QStringLiteral("DOVIZTURU")).toString()}};
        // The row carries all ten sums whichever report asked, including those the evaluations do
        // not declare as fields.
        for (std::size_t i = 0; i < std::size(kSummed); ++i)
            row.insert(QString::fromLatin1(kSummed[i].field), sums[i].toDouble());
        rows.push_back(std::move(row));
    };
    // The documents are loaded in full before the loop, so the total passed to advance is known
    // from the first call.
    const std::vector<QVariantMap> documents = db.rows(sql, params);
    qsizetype position = 0;
    for (const QVariantMap& document : documents) {
        if (request.advance)
            request.advance(position++, static_cast<qsizetype>(documents.size()));
        const double account = document.value(QStringLiteral("FIRKOD")).toDouble();
        // An empty first means no group is open yet. Without that test an account with code 0
        // would equal the initial current and never have its first document recorded.
        if (first.isEmpty() || account != current) {
            if (!first.isEmpty())
                close();
            current = account;
            first = document;
            // Without this reset an account would start from the totals of the one before it.
            std::fill(std::begin(sums), std::end(sums), money::Money());
        }
        const int kind = document.value(QStringLiteral("FISTUR")).toInt();
        const bool takenOff =
            std::find(request.subtracted.begin(), request.subtracted.end(), kind) != request.subtracted.end();
        for (std::size_t i = 0; i < std::size(kSummed); ++i) {
            // A null amount reads as 0. In a visit report with returns, a GENTUT of 100 on kind 20
            // and 30 on kind 21 leave 70 for the account.
            const money::Money amount =
                money::Money::fromDouble(document.value(QString::fromLatin1(kSummed[i].column)).toDouble());
            sums[i] += takenOff ? -amount : amount;
        }
    }
    // The loop closes a group when the next account begins, so the last one is closed here: for
    // codes 5, 5, 8 the loop writes the row of 5 and this call the row of 8. The test keeps an
    // empty result from producing a blank row.
    if (!first.isEmpty())
        close();
    return rows;
}

report_form::ReportDeclaration salesVisitsDeclaration() {
    return accountSalesDeclaration(
        {kSalesVisitsClass, "Cari Satış Ziyaret Raporu", "WRAPOR\\satisziyaretraporu.prt", true});
}

report_form::ReportDeclaration accountEvaluationDeclaration() {
    return accountSalesDeclaration(
        {kAccountEvaluationClass, "Cari Değerlendirme Raporu", "WRAPOR\\caridegerlendirmeraporu.prt", false});
}

report_form::ReportDeclaration purchaseEvaluationDeclaration() {
    // Shares its caption and template with the account evaluation. The two flags at the end are
    // visits and purchases, in that order.
    report_form::ReportDeclaration d =
        accountSalesDeclaration({kPurchaseEvaluationClass, "Cari Değerlendirme Raporu",
                                 "WRAPOR\\caridegerlendirmeraporu.prt", false, true});
    d.opening = session::Opening::Maximised;
    return d;
}

}  // namespace zitra::reports
