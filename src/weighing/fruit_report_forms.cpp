/*
 * Declares the two crate reports, movements of one account and totals per account type, and
 * registers these together with the other fruit report windows. Registration stores a factory
 * under each class name, and the factory builds a fresh declaration and form whenever a window is
 * opened. Nothing is queried until the form runs the list callback of its declaration.
 */
#include "weighing/fruit_report_forms.h"

#include "db/db_error.h"
#include "format/masks.h"
#include "report_form/filter_panel.h"
#include "report_form/report_form.h"
#include "session/form_context.h"
#include "text/source_text.h"
#include "weighing/fruit_report_parts.h"
#include "weighing/fruit_reports.h"
#include "weighing/slip_list_classes.h"

namespace zitra::weighing {

namespace {

using report_form::Choice;
using report_form::CodeRangeFilter;
using report_form::DateRangeFilter;
using report_form::FooterCell;
using report_form::ListRefused;
using report_form::ListRequest;
using report_form::ListResult;
using report_form::OptionFilter;
using report_form::ReportDeclaration;
using text::s;
using namespace reports;

// The list and the totals pane come from two queries that are given the same company, account and
// period, so they must be changed together to keep agreeing.
ReportDeclaration crateMovementsReport() {
    ReportDeclaration d;
    d.className = QString::fromLatin1(kCrateMovementsReportClass);
    d.caption = s("Cari Bazında Kasa Giriş Çıkış Dökümü");
    d.filters = {accountCode(), yearToDate()};
    d.datasetName = s("CARIHART");
    d.columns = columnsOf({{"TARIH", "Tarih"},
                           {"GIRISKODU", "Giriş Kodu"},
                           {"IRSNO", "İrs.No"},
                           {"PLAKA", "Plaka"},
                           {"GELENBOLGE", "Gelen Bölge"},
                           {"GIDENBOLGE", "Giden Bölge"},
                           {"FIRMAADI", "Gönderen / Alan"},
                           {"MEYVEADI", "Meyve Adı"},
                           {"MALADI", "Malzeme Adı"},
                           {"GELEN", "Gelen"},
                           {"GIDEN", "Giden"},
                           {"IRSTAR", "İrs.Tarihi"},
                           {"ACIKLAMA", "Açıklama"}});
    // The name and caption pairs above carry no mask, so it is set by position: counting from 0,
    // column 9 is GELEN and 10 is GIDEN. Adding or moving a column before them shifts these
    // numbers.
    d.columns[9].mask = kTotalMask;
    d.columns[10].mask = kTotalMask;
    d.fields = fieldsOf(d.columns);
    d.footer = {sumCell("GELEN", kTotalMask), sumCell("GIDEN", kTotalMask)};
    d.summaryFields = {s("SIRKET"), s("BASLANGICTARIHI"), s("BITISTARIHI"), s("CARIKODU"), s("CARIHESAPADI")};
    d.totalsCaption = s("Toplamlar");
    d.totalsName = s("TOPLAMLAR");
    // The remainder KALAN exists only in this pane, per crate kind; the movement rows above have
    // no such column.
    d.totalsColumns = {{s("MALKODU"), s("Kasa Kodu"), {}},
                       {s("MALADI"), s("Kasa Adı"), {}},
                       {s("GELEN"), s("Gelen"), kTotalMask},
                       {s("GIDEN"), s("Giden"), kTotalMask},
                       {s("KALAN"), s("Kalan"), kTotalMask}};
    d.totalsFields = fieldsOf(d.totalsColumns);
    d.list = [](const ListRequest& request) {
        // The account is asked for first, because its code is then converted to a number for both
        // queries.
        const Named account = required(request, "account", "Cari Hesap Belirtmelisiniz");
        ListResult result;
        result.rows =
            crateMovements(request.db, companyOf(request), account.code.toDouble(), datesOf(request));
        // The pane of totals per crate kind fills with the list.
        result.totals =
            crateTotalsByKind(request.db, companyOf(request), account.code.toDouble(), datesOf(request));
        result.summary = {{s("SIRKET"), request.ctx.sirketBilgileri().CompanyName},
                          {s("BASLANGICTARIHI"), request.filters.from},
                          {s("BITISTARIHI"), request.filters.to},
                          {s("CARIKODU"), account.code},
                          {s("CARIHESAPADI"), account.name}};
        return result;
    };
    d.templateFile = s("WRAPOR\\kasahareket.prt");
    d.exportName = s("cari kasa hareketleri");
    d.emptyListMessage = s("Listelenecek Bilgi Bulunamadı");
    return d;
}

// Lists by type of account instead of by one account, so here the type is the mandatory filter.
// The stock range may stay open.
ReportDeclaration crateTotalsReport() {
    ReportDeclaration d;
    d.className = QString::fromLatin1(kCrateTotalsReportClass);
    d.caption = s("Cari Bazında Kasa Giriş Çıkış Toplamları");
    d.filters = {accountType("type", "Hesap Türü"), yearToDate(), stockRange("stock", "Stok Kodu", 13)};
    d.datasetName = s("KASA");
    d.columns = {{s("FIRMAADI"), s("Cari Hesap Adı"), {}},
                 {s("MEYVEADI"), s("Stok Adı"), {}},
                 {s("GELENTOPLAM"), s("Gelen"), kTotalMask},
                 {s("GIDENTOPLAM"), s("Giden"), kTotalMask},
                 {s("KALANTOPLAM"), s("Kalan"), kTotalMask}};
    // The codes of account and stock go along with each row, while the columns show only the
    // names.
    d.fields = fieldsOf(d.columns, {s("FIRKOD"), s("MEYVEKODU")});
    d.footer = {sumCell("GELENTOPLAM", kTotalMask), sumCell("GIDENTOPLAM", kTotalMask),
                sumCell("KALANTOPLAM", kTotalMask)};
    // The start date is called BASLATARIHI here and BASLANGICTARIHI in the movements report. Each
    // list callback fills in the spelling its own declaration uses, so the two must not be unified
    // on one side only.
    d.summaryFields = {s("HESAPTURU"), s("BASLATARIHI"), s("BITISTARIHI")};
    d.list = [](const ListRequest& request) {
        const Named type = required(request, "type", "Cari Hesap Türünü Belirtmediniz");
        const report_form::Range stock = request.filters.range(s("stock"));
        ListResult result;
        // Both ends of the stock range are passed on as typed, without trimming or default values.
        result.rows = crateTotalsByAccount(request.db, companyOf(request), type.code.toDouble(),
                                           datesOf(request), {stock.from, stock.to});
        result.summary = {{s("HESAPTURU"), type.name},
                          {s("BASLATARIHI"), request.filters.from},
                          {s("BITISTARIHI"), request.filters.to}};
        return result;
    };
    d.templateFile = s("WRAPOR\\kasatoplamdokumu.prt");
    d.exportName = s("Cari Bazında Kasa");
    d.emptyListMessage = s("İstenilen Kayıtlar Bulunamadı !");
    return d;
}

}  // namespace

// Opening one of these windows by its class name depends on this having run on the registry first.
void registerFruitReportForms(session::FormRegistry& registry) {
    using namespace reports;
    // Takes a plain function pointer, which a lambda without captures converts to; a lambda with
    // captures would not compile here.
    const auto add = [&registry](ReportDeclaration (*declare)()) {
        // One declaration is built and thrown away just to read the class name, so declaring must
        // stay cheap and must not need a session or database.
        const QString className = declare().className;
        // The pointer is captured by value and stays valid after add is gone. Calling declare
        // again for each window gives every form its own declaration, so open windows share no
        // filters or callbacks.
        registry.registerForm(className, [declare](session::FormContext& ctx) -> QWidget* {
            return new report_form::ReportForm(ctx, declare());
        });
    };
    add(crateMovementsReport);
    add(crateTotalsReport);
    add(fruitAccountReport);
    // The builder takes a flag, so each variant is wrapped in a function without parameters. The
    // flag also yields two different class names, which keeps the two registrations apart.
    add([] { return fruitCumulativeReport(true); });
    add([] { return fruitCumulativeReport(false); });
    add(fruitIntakeTotalsReport);
    add(intakeReport);
    add(regionIntakesReport);
    add(weighbridgeQueueReport);
}

}  // namespace zitra::weighing
