/*
 * Declares the window that lists material serials of a date range and shows it through the generic
 * report form. The chosen range reaches the list function inside its request, goes on to
 * materialSerialsFitted, and comes back as rows together with the company name and the two dates
 * for the summary.
 */
#include "report_form/report_form.h"
#include "session/form_context.h"
#include "stock/material_serials.h"
#include "stock/serial_windows.h"
#include "stock/serial_windows_parts.h"

namespace zitra::stock {

report_form::ReportDeclaration assemblyListDeclaration() {
    report_form::ReportDeclaration d;
    d.className = QString::fromLatin1(kAssemblyListClass);
    d.opening = session::Opening::Maximised;
    d.caption = QStringLiteral("MALZEME MONTAJ LİSTESİ");
    d.filters = {report_form::DateRangeFilter{QStringLiteral("Tarih  Aralığı")}};
    d.datasetName = QStringLiteral("urunseri");
    d.fields = materialSerialColumns();
    d.columns = {{QStringLiteral("SERINO"), QStringLiteral("Malzeme Seri No"), {}},
                 {QStringLiteral("MALADI"), QStringLiteral("Malzeme Adı"), {}},
                 {QStringLiteral("TARIH"), QStringLiteral("Tarih"), {}},
                 {QStringLiteral("ARACPLAKASI"), QStringLiteral("Araç Plakası"), {}},
                 {QStringLiteral("MODELI"), QStringLiteral("Modeli"), {}},
                 {QStringLiteral("MARKASI"), QStringLiteral("Markası"), {}},
                 {QStringLiteral("RENGI"), QStringLiteral("Rengi"), {}},
                 {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), {}}};
    // The list function below fills its summary under these same three names; a name changed on
    // one side alone would leave that value without its match.
    d.summaryFields = {QStringLiteral("SIRKET"), QStringLiteral("BASLANGISTARIHI"),
                       QStringLiteral("BITISTARIHI")};
    // The doubled backslash gives one in the path; a single one before the U would start a
    // universal character escape and not compile.
    d.templateFile = QStringLiteral("WRAPOR\\URUNSERI.prt");
    d.spreadsheetExport = report_form::SpreadsheetExport::NotOffered;
    d.emptyListMessage = QStringLiteral("Belirtilen Tarih Aralığında Bilgi Yok");
    d.emptyPrintMessage = QStringLiteral("Ekranda Yazıdırılacak Bilgi Yok");
    // Captures nothing and takes the database, filters and company from the request, so the
    // declaration can outlive this function.
    d.list = [](const report_form::ListRequest& request) {
        report_form::ListResult result;
        result.rows = materialSerialsFitted(request.db, request.filters.from, request.filters.to);
        result.summary = {{QStringLiteral("SIRKET"), request.ctx.sirketBilgileri().CompanyName},
                          {QStringLiteral("BASLANGISTARIHI"), request.filters.from},
                          {QStringLiteral("BITISTARIHI"), request.filters.to}};
        return result;
    };
    return d;
}

QWidget* makeAssemblyList(session::FormContext& ctx) {
    return new report_form::ReportForm(ctx, assemblyListDeclaration());
}

}  // namespace zitra::stock
