// "Ödeme Raporu" on the report window: the due-date range, the boxes of collections and payments, and the
// selection list they build.
#include <memory>

#include "cheques/paper_listing.h"
#include "cheques/payment_report.h"
#include "session/form_context.h"
#include "text/source_text.h"

namespace zitra::cheques {

report_form::ReportDeclaration paymentReport() {
    using text::s;
    report_form::ReportDeclaration d;
    d.className = s("Tcekvesenet");
    d.caption = s("Ödeme Raporu");
    d.filters.push_back(report_form::DateRangeFilter{s("Vade Tarih Aralığı")});
    const auto boxes = [](const char* key, const char* caption, QStringList items) {
        report_form::OptionFilter group{s(key), s(caption), std::move(items), -1};
        group.checkBoxes = true;
        group.startTicked = false;
        group.exclusive = true;
        group.inEnterOrder = false;
        return group;
    };
    d.filters.push_back(boxes("tahsilat", "Tahsilat Yazdırma Seçeneği",
                              {s("Tümü"), s("Müşteri Çekleri"), s("Banka Müşteri Çekleri"),
                               s("Müşteri Senetleri"), s("Evraksız Tahsilat")}));
    d.filters.push_back(boxes("odeme", "Ödeme Yazdırma Seçeneği",
                              {s("Tümü"), s("Firma Çekleri"), s("Firma Senetleri"), s("Evraksız Ödeme")}));
    d.datasetName = s("tahsilat");
    d.fields = text::words("CEKSENETNO VADE CARIHESAP TUTAR BANKA ACIKLAMA");
    d.columns = {paperColumn("CEKSENETNO", "Çek / Senet No"),
                 paperColumn("VADE", "Vade Tarihi"),
                 paperColumn("CARIHESAP", "Cari Ünvanı"),
                 paperColumn("TUTAR", "Tutar", true),
                 paperColumn("BANKA", "Banka "),
                 paperColumn("ACIKLAMA", "Açıklama")};
    d.summaryFields = text::words("SIRKET BASLANGICTARIHI BITISTARIHI LISTETURU");
    // The title stays while no box is ticked: each window keeps its own.
    auto title = std::make_shared<QString>();
    d.list = [title](const report_form::ListRequest& request) {
        const PaymentLists lists = paymentLists(request.db, request.ctx.sirketBilgileri().SIRKOD,
                                                request.filters.from, request.filters.to);
        SelectionList selection = selectionList(lists, request.filters.option(s("tahsilat")),
                                                request.filters.option(s("odeme")), *title);
        *title = selection.title;
        report_form::ListResult result;
        result.rows = std::move(selection.rows);
        result.summary = {{s("SIRKET"), request.ctx.sirketBilgileri().CompanyName.left(50)},
                          {s("BASLANGICTARIHI"), request.filters.from},
                          {s("BITISTARIHI"), request.filters.to},
                          {s("LISTETURU"), *title}};
        result.quietWhenEmpty = true;
        return result;
    };
    d.templateFile = s("WRAPOR\\odemelistesi.prt");
    d.offersExport = false;
    return d;
}

}  // namespace zitra::cheques
