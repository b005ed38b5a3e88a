/*
 * Finds the accounts without a purchase invoice in a period by taking one set from another: a
 * first query collects the account codes on the invoices, a second reads the cards, and those
 * whose code was collected are skipped. Both queries are narrowed by the same bounds, matched to
 * columns by position. The declaration's list function gathers company, dates and bounds into a
 * request, fills the summary, and turns the outcome into rows or into an empty list with or
 * without a message.
 */
#include "reports/purchase_idle_accounts.h"

#include <QSet>

#include "session/form_context.h"

namespace zitra::reports {

PurchaseIdleAccounts purchaseIdleAccounts(db::Database& db, const PurchaseIdleRequest& request) {
    QString moved = QStringLiteral(
        "SELECT DISTINCT FIRKOD FROM stkfis WHERE SIRKOD = ? AND FISTUR = 10 AND FISTAR BETWEEN ? AND ?");
    QVariantList params{request.company, request.from, request.to};
    // These bounds test the columns stored on the invoice, not those of the card. With group 5
    // asked for, an invoice stored under group 3 does not count, even if its account's card is in
    // group 5, and that card is then listed.
    appendAccountBounds(moved, params, request.ranges);
    QSet<qint64> movedAccounts;
    for (const QVariantMap& row : db.rows(moved, params))
        movedAccounts.insert(qint64(row.value(QStringLiteral("FIRKOD")).toDouble()));

    // The cards are narrowed on their own columns, in the panel's order of ranges.
    static const char* const kCardColumns[] = {"HESAPTURU",     "FGRUP",  "FIRMAALTGRUP", "FIRMAALTGRUP1",
                                               "FIRMAALTGRUP2", "FIRKOD", "SATICIKODU"};
    // The name comes from a subquery with LIMIT 1 rather than a join, so a card is not repeated
    // when two representatives share its code, and is kept with a null name when none has it.
    QString cards = QStringLiteral(
        "SELECT f.FIRKOD, f.FIRMAADI, f.SATICIKODU, (SELECT s.ADI FROM satici s WHERE s.SIRKOD = f.SIRKOD "
        "AND s.KODU = f.SATICIKODU LIMIT 1) AS SATICIADI FROM firma f WHERE f.SIRKOD = ?");
    QVariantList cardParams{request.company};
    // Column i takes range i, so kCardColumns must keep the order of documentAccountRanges().
    // Ranges left out of the request leave their columns open.
    for (std::size_t i = 0; i < std::size(kCardColumns) && i < request.ranges.size(); ++i) {
        cards += QStringLiteral(" AND f.`%1` BETWEEN ? AND ?").arg(QString::fromLatin1(kCardColumns[i]));
        cardParams << request.ranges[i].from << request.ranges[i].to;
    }
    cards += QStringLiteral(" ORDER BY f.FIRKOD");

    PurchaseIdleAccounts result;
    for (const QVariantMap& card : db.rows(cards, cardParams)) {
        // Set before the skip below, so that it tells "no card in the ranges" from "every card had
        // an invoice".
        result.anyCard = true;
        const qint64 code = qint64(card.value(QStringLiteral("FIRKOD")).toDouble());
        if (movedAccounts.contains(code))
            continue;
        const QVariant representative = card.value(QStringLiteral("SATICIADI"));
        // `DURUM` comes from the number of rows kept before this one is added: the first gets "0",
        // the second "1". Counting kept rows rather than cards keeps the alternation unbroken
        // across skipped cards.
        result.rows.push_back(
            {{QStringLiteral("FIRKOD"), code},
             {QStringLiteral("FIRADI"), card.value(QStringLiteral("FIRMAADI"))},
             {QStringLiteral("SATICIKODU"), qint64(card.value(QStringLiteral("SATICIKODU")).toDouble())},
             {QStringLiteral("SATICIADI"),
              representative.isNull() ? QStringLiteral("Tanımsız") : representative.toString().left(20)},
             {QStringLiteral("DURUM"), result.rows.size() % 2 ? QStringLiteral("1") : QStringLiteral("0")}});
    }
    return result;
}

report_form::ReportDeclaration purchaseIdleAccountsDeclaration() {
    report_form::ReportDeclaration d;
    d.className = QString::fromLatin1(kPurchaseIdleAccountsClass);
    d.opening = session::Opening::Maximised;
    d.caption = QStringLiteral("Hareket Görmeyen Cari Hesaplar");
    d.filters.push_back(report_form::DateRangeFilter{QStringLiteral("Tarih Aralığı")});
    for (const report_form::CodeRangeFilter& filter : documentAccountFilters()) d.filters.push_back(filter);
    d.datasetName = QStringLiteral("data");
    d.skyBlueFocus = true;
    // The template is shared with the sales side's list of idle accounts, whose phone, city and balance
    // read empty here.
    d.fields = {QStringLiteral("FIRKOD"), QStringLiteral("FIRADI"), QStringLiteral("SATICIKODU"),
                QStringLiteral("SATICIADI"), QStringLiteral("DURUM")};
    d.columns = {{QStringLiteral("FIRKOD"), QStringLiteral("Cari  Kodu")},
                 {QStringLiteral("FIRADI"), QStringLiteral("Cari Ünvanı")},
                 {QStringLiteral("SATICIKODU"), QStringLiteral("M.Kodu")},
                 {QStringLiteral("SATICIADI"), QStringLiteral("Müşteri Temsilcisi")}};
    // "Hareket Görmeyen Cari Sayısı :" and the count under the grid.
    d.footer = {{QStringLiteral("FIRKOD"), report_form::FooterCell::Kind::Count, {}}};
    d.summaryFields = accountSummaryFields()
                      << QStringLiteral("BASLANGICTARIHI") << QStringLiteral("BITISTARIHI");
    d.templateFile = QStringLiteral("WRAPOR\\hareketgormeyencariler.prt");
    d.exportName = QStringLiteral("HAREKET GÖRMEYEN CARİ HESAPLAR");
    d.list = [](const report_form::ListRequest& list) {
        const report_form::FilterValues& values = list.filters;
        PurchaseIdleRequest request;
        request.company = list.ctx.sirketBilgileri().SIRKOD;
        request.from = values.from;
        request.to = values.to;
        request.ranges = documentAccountBounds(list);
        report_form::ListResult result;
        result.summary = {{QStringLiteral("SIRKET"), list.ctx.sirketBilgileri().CompanyName},
                          {QStringLiteral("BASLANGICTARIHI"), values.from},
                          {QStringLiteral("BITISTARIHI"), values.to}};
        // Has to follow the assignment of the summary, which replaces the whole map and would drop
        // names written earlier.
        shell::nameChosenCodes(result.summary, documentAccountRanges(), list, {.unknown = QString()});
        PurchaseIdleAccounts found = purchaseIdleAccounts(list.db, request);
        result.rows = std::move(found.rows);
        // Every card of the ranges had an invoice: an empty list, without a message.
        result.quietWhenEmpty = found.anyCard;
        result.emptyMessage = QStringLiteral("Belirtilen Kriterlere Uygun Kayıt Bulunamadı!");
        return result;
    };
    return d;
}

}  // namespace zitra::reports
