/*
 * Declares the business status report for the shared report frame: its texts, its three-column
 * grid, its footer sums and the function that fills it. The frame calls that function with a
 * ListRequest, and it asks businessStatus for the current company's rows. Nothing is computed
 * here.
 */
#include "reports/business_status.h"

#include "format/masks.h"
#include "reports/analyses.h"
#include "session/form_context.h"
#include "session/prompter.h"

namespace zitra::reports {

// The names in fields, columns and footer have to agree with the keys of the rows that
// businessStatus returns, since they are matched by text.
report_form::ReportDeclaration businessStatusDeclaration() {
    report_form::ReportDeclaration d;
    d.className = QString::fromLatin1(kBusinessStatusClass);
    d.opening = session::Opening::Maximised;
    d.caption = QStringLiteral("İşletme Durum Raporu");
    d.listCaption = QStringLiteral("Çalıştır");
    d.noticeTitle = QStringLiteral("UYARI");
    d.notice = {
        QStringLiteral("1) İşletme Raporunu Almadan Önce Bütün Giriş Ekranlarını Kapatılması Gerekmektedir."),
        QStringLiteral("2) Servis Bölümünden Stok ve Cari Servis İşlemleri Çalıştırılmalıdır."),
        QStringLiteral(
            "3) Yukarıda Bulunan Kurallar Yapılmadığı Durumlarda Net Rapor Almanız Mümkün Değildir.")};
    d.datasetName = QStringLiteral("sonuc");
    d.fields = {QStringLiteral("ACIKLAMA"), QStringLiteral("BORC"), QStringLiteral("ALACAK")};
    d.columns = {{QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama")},
                 {QStringLiteral("BORC"), QStringLiteral("Borçlar / Pasifler"), format::kAmountMask},
                 {QStringLiteral("ALACAK"), QStringLiteral("Alacaklar / Aktifler"), format::kAmountMask}};
    using report_form::FooterCell;
    d.footer = {{QStringLiteral("BORC"), FooterCell::Kind::Sum, format::kAmountMask},
                {QStringLiteral("ALACAK"), FooterCell::Kind::Sum, format::kAmountMask}};
    d.templateFile = QStringLiteral("WRAPOR\\durumraporu.prt");
    d.spreadsheetExport = report_form::SpreadsheetExport::NotOffered;
    d.emptyPrintMessage = QStringLiteral("Ekranda Yazdırılacak  Bilgi yok");
    // The declaration has no filters, so the company code is the only input. The completion
    // message is shown before the rows are returned, and an exception from businessStatus skips
    // it.
    d.list = [](const report_form::ListRequest& list) {
        report_form::ListResult result;
        result.rows = businessStatus(list.db, list.ctx.sirketBilgileri().SIRKOD);
        list.ctx.prompter().information(QStringLiteral("Rapor Tamamlandı"));
        return result;
    };
    return d;
}

}  // namespace zitra::reports
