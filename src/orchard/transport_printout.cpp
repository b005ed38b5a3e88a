/*
 * Declares a report of transport receipts as data and registers a window that runs it. The
 * declaration fixes the date filter, the columns shown, the summed footer, the print template and
 * the export name, and its list function supplies the rows. Opening the window builds a fresh
 * declaration and hands it to the general report form. That form later calls the list function
 * with the chosen dates, the database and the session context.
 */
#include "orchard/transport_printout.h"

#include "orchard/producer_receipts.h"
#include "orchard/transport_receipts.h"
#include "report_form/report_form.h"
#include "session/form_context.h"

namespace zitra::orchard {

report_form::ReportDeclaration transportPrintoutDeclaration() {
    // Shared by the column and its footer sum, so both show two decimals and grouped thousands
    // alike.
    const QString amount = QStringLiteral("###,##0.00");
    report_form::ReportDeclaration d;
    d.className = QString::fromLatin1(kTransportPrintoutClass);
    d.caption = QStringLiteral("Nakliye Makbuzlar Dökümü");
    d.filters = {report_form::DateRangeFilter{QStringLiteral("Tarih  Aralığı")}};
    d.datasetName = QStringLiteral("makbuzlar");
    d.fields = transportReceiptColumns();
    d.columns = {{QStringLiteral("IRSALIYENO"), QStringLiteral("İrs.No")},
                 {QStringLiteral("IRSALIYETARIHI"), QStringLiteral("İrs.Tarihi")},
                 {QStringLiteral("PLAKA"), QStringLiteral("Plaka")},
                 {QStringLiteral("GIRISTARIHI"), QStringLiteral("Giriş Tarihi")},
                 {QStringLiteral("GIRISKODU"), QStringLiteral("Giriş Kodu")},
                 {QStringLiteral("SOFORUNADI"), QStringLiteral("Şöförün Adı")},
                 {QStringLiteral("MALADI"), QStringLiteral("Malzeme Adı")},
                 {QStringLiteral("FIRMAADI"), QStringLiteral("Gönderen")},
                 {QStringLiteral("BOLGE"), QStringLiteral("Bölge")},
                 {QStringLiteral("TOPLAMNAKLIYE"), QStringLiteral("Nakliye Tutarı"), amount},
                 {QStringLiteral("FATURATARIHI"), QStringLiteral("Fat.Tarihi")},
                 {QStringLiteral("FATNO"), QStringLiteral("Fat.No")},
                 {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama")},
                 {QStringLiteral("KKULLANICI"), QStringLiteral("Kayıt Kullanıcı")},
                 {QStringLiteral("DKULLANICI"), QStringLiteral("Değiştiren Kullanıcı")}};
    d.footer = {{QStringLiteral("TOPLAMNAKLIYE"), report_form::FooterCell::Kind::Sum, amount}};
    // These names must match the keys of the summary returned by the list function below, which is
    // where their values come from.
    d.summaryFields = {QStringLiteral("BASLATARIHI"), QStringLiteral("BITISTARIHI"), QStringLiteral("AY"),
                       QStringLiteral("YIL")};
    // The backslash has to be doubled: a single one before the n would put a line break into the
    // path.
    d.templateFile = QStringLiteral("WRAPOR\\nakliyedokumu.prt");
    d.exportName = QStringLiteral("NAKLİYE FİŞLERİ");
    d.emptyListMessage = QStringLiteral("Belirtilen Tarih Aralığında Bilgi Bulunamadı");
    // Captures nothing, so it stays valid after this function returns; the company is read from
    // the context at each request. Rows and summary get the same two dates, so the printed period
    // is the one the rows were chosen by.
    d.list = [](const report_form::ListRequest& request) {
        report_form::ListResult result;
        result.rows = transportReceiptsBetween(request.db, request.ctx.sirketBilgileri().SIRKOD,
                                               request.filters.from, request.filters.to);
        result.summary = receiptPeriodSummary(request.filters.from, request.filters.to);
        return result;
    };
    return d;
}

void registerTransportPrintout(session::FormRegistry& registry) {
    registry.registerForm(QString::fromLatin1(kTransportPrintoutClass),
                          [](session::FormContext& ctx) -> QWidget* {
                              return new report_form::ReportForm(ctx, transportPrintoutDeclaration());
                          });
}

}  // namespace zitra::orchard
