/*
 * Builds two report windows over the producer receipts of one fruit in a date range and registers
 * them by class name. Both start from one shared frame that holds the filters, the query callback
 * and the summary row; each window then adds its own columns, footer sums, print template and
 * export name. The callback takes its rows from receiptsOfFruit and its period line from
 * receiptPeriodSummary, so no SQL is written here.
 */
#include "orchard/producer_receipt_reports.h"

#include "format/masks.h"
#include "orchard/producer_receipts.h"
#include "report_form/report_form.h"
#include "session/form_context.h"
#include "stock/stock_pick_list.h"

namespace zitra::orchard {

namespace {

using report_form::FooterCell;

using format::kFixedAmountMask;

// The key "fruit" is also the name the list callback reads the choice back under, so the two must
// change together. The chosen text is later compared with MALADI as it stands, which is why a
// picked name is wanted rather than a typed one.
report_form::CodeRangeFilter fruitFilter() {
    report_form::CodeRangeFilter fruit;
    fruit.key = QStringLiteral("fruit");
    fruit.caption = QStringLiteral("Meyve Adı");
    fruit.maxLength = 100;
    fruit.picker = QString::fromLatin1(stock::kStockPickListClass);
    fruit.pickField = QStringLiteral("ADI");
    fruit.single = true;
    fruit.pickOnly = true;
    return fruit;
}

// The frame shared by the two windows: dates (both today), the fruit, the receipts of that fruit.
report_form::ReportDeclaration receiptsOfFruitReport() {
    report_form::ReportDeclaration d;
    d.filters = {report_form::DateRangeFilter{QStringLiteral("Tarih  Aralığı")}, fruitFilter()};
    d.datasetName = QStringLiteral("makbuzlar");
    // The dataset carries all the receipt columns, more than either window shows. The columns and
    // footers set further down take their names from this list.
    d.fields = producerReceiptColumns();
    // These four names have to match the keys that receiptPeriodSummary returns.
    d.summaryFields = {QStringLiteral("BASLATARIHI"), QStringLiteral("BITISTARIHI"), QStringLiteral("AY"),
                       QStringLiteral("YIL")};
    d.emptyListMessage = QStringLiteral("Belirtilen Tarih Aralığında Bilgi Bulunamadı");
    // The callback captures nothing and works from the request alone, so it stays valid after this
    // function has returned.
    d.list = [](const report_form::ListRequest& request) {
        const QString fruit = request.filters.range(QStringLiteral("fruit")).from;
        // The filter is a single choice, so only the lower end of the range is read. A blank
        // choice is refused before the database is asked.
        if (fruit.trimmed().isEmpty())
            throw report_form::ListRefused{QStringLiteral("Lütfen Meyve Seçiniz")};
        report_form::ListResult result;
        result.rows = receiptsOfFruit(request.db, request.ctx.sirketBilgileri().SIRKOD, fruit,
                                      request.filters.from, request.filters.to);
        // The summary describes the dates asked for, not the dates of the rows found.
        result.summary = receiptPeriodSummary(request.filters.from, request.filters.to);
        return result;
    };
    return d;
}

}  // namespace

report_form::ReportDeclaration receiptPrintoutDeclaration() {
    report_form::ReportDeclaration d = receiptsOfFruitReport();
    d.className = QString::fromLatin1(kReceiptPrintoutClass);
    d.caption = QStringLiteral("Müstahsil Makbuzu Dökümü");
    d.columns = {{QStringLiteral("TARIH"), QStringLiteral("Tarih")},
                 {QStringLiteral("ADISOYADI"), QStringLiteral("Adı Soyadı")},
                 {QStringLiteral("BOLGESI"), QStringLiteral("Bölgesi")},
                 {QStringLiteral("MAKNO"), QStringLiteral("Mak No")},
                 {QStringLiteral("MALADI"), QStringLiteral("Mal Adı")},
                 {QStringLiteral("MIKTAR"), QStringLiteral("Miktarı"), QStringLiteral("###,##0")},
                 {QStringLiteral("FIYATI"), QStringLiteral("Fiyatı"), QStringLiteral("###,##0.###")},
                 {QStringLiteral("TUTARI"), QStringLiteral("Tutarı"), kFixedAmountMask},
                 {QStringLiteral("STOPAJORANI"), QStringLiteral("Stopaj %")},
                 {QStringLiteral("STOPAJTUTARI"), QStringLiteral("Stopaj"), kFixedAmountMask},
                 {QStringLiteral("BAGKURORANI"), QStringLiteral("Bağ-Kur%")},
                 {QStringLiteral("BAGKURTUTARI"), QStringLiteral("Bağkur"), kFixedAmountMask},
                 {QStringLiteral("ODENEN"), QStringLiteral("Ödenen"), kFixedAmountMask},
                 {QStringLiteral("TICBORTUTARI"), QStringLiteral("Tic.Bor.Tes"), kFixedAmountMask}};
    // Only the money amounts are totalled; a sum of rates or unit prices would mean nothing. Each
    // total uses the same mask as its column.
    for (const char* field : {"TUTARI", "STOPAJTUTARI", "BAGKURTUTARI", "ODENEN", "TICBORTUTARI"})
        d.footer.append({QString::fromLatin1(field), FooterCell::Kind::Sum, kFixedAmountMask});
    d.templateFile = QStringLiteral("WRAPOR\\makbuzdokumu.prt");
    d.exportName = QStringLiteral("MÜSTAHSİL MAKBUZLARI");
    return d;
}

report_form::ReportDeclaration premiumDeclarationDeclaration() {
    report_form::ReportDeclaration d = receiptsOfFruitReport();
    d.className = QString::fromLatin1(kPremiumDeclarationClass);
    d.caption = QStringLiteral("Bağ-Kur Çiftçi Primleri Tevkifat Bildirimi");
    d.columns = {{QStringLiteral("BAGKURNO"), QStringLiteral("Bağ-Kur No")},
                 {QStringLiteral("TCNO"), QStringLiteral("T.C Kimlik No")},
                 {QStringLiteral("ADISOYADI"), QStringLiteral("Adı Soyadı")},
                 {QStringLiteral("BABAADI"), QStringLiteral("Baba Adı")},
                 {QStringLiteral("DOGUMTARIHIYERI"), QStringLiteral("Doğum Yeri ve Tarihi")},
                 {QStringLiteral("ADRESI"), QStringLiteral("Adres")},
                 {QStringLiteral("BAGKURTUTARI"), QStringLiteral("Tevkifat Tutarı"), kFixedAmountMask}};
    d.footer = {{QStringLiteral("BAGKURTUTARI"), FooterCell::Kind::Sum, kFixedAmountMask}};
    d.templateFile = QStringLiteral("WRAPOR\\bagkur.prt");
    d.exportName = QStringLiteral("BAĞKUR");
    return d;
}

void registerProducerReceiptReports(session::FormRegistry& registry) {
    // The declaration is passed as a function pointer and copied into the inner lambda, which
    // outlives this call. It runs each time a window is created, so every window gets a fresh
    // declaration.
    const auto add = [&registry](const char* className, report_form::ReportDeclaration (*declaration)()) {
        registry.registerForm(QString::fromLatin1(className),
                              [declaration](session::FormContext& ctx) -> QWidget* {
                                  return new report_form::ReportForm(ctx, declaration());
                              });
    };
    add(kReceiptPrintoutClass, receiptPrintoutDeclaration);
    add(kPremiumDeclarationClass, premiumDeclarationDeclaration);
}

}  // namespace zitra::orchard
