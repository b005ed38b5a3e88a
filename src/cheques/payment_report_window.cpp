// "Ödeme Raporu" on the report window: the due-date range, the boxes of collections and payments, and the
// selection list they build.
#include <memory>

#include "cheques/paper_listing.h"
#include "cheques/payment_report.h"
#include "session/form_context.h"
#include "text/source_text.h"

namespace zitra::cheques {

namespace {

using text::s;

// Builds one tab: its grid columns, the fields behind them and a sum cell in the footer for each
// name in sums. A name in sums should be one of the tab's columns.
report_form::ReportDeclaration::ResultPage dueListPage(const char* caption, const char* name,
                                                       QList<browse::BrowseColumn> columns,
                                                       QStringList sums = {s("TUTAR")}) {
    report_form::ReportDeclaration::ResultPage page{s(caption), s(name), {}, std::move(columns), {}};
    // Reads page.columns, because the columns parameter was already moved from on the line above.
    // Deriving the fields from the columns keeps the two in step.
    for (const browse::BrowseColumn& column : page.columns) page.fields << column.field;
    page.exportCaption.clear();
    for (const QString& field : sums)
        page.footer << report_form::FooterCell{field, report_form::FooterCell::Kind::Sum, s("###,##0.#0")};
    return page;
}

// The six lists of what falls due, each on a tab with its own columns and sums.
std::vector<report_form::ReportDeclaration::ResultPage> dueListPages() {
    // Shortens the plain columns to two arguments. Amount columns call paperColumn directly, since
    // they pass true as its third argument.
    const auto column = [](const char* field, const char* caption) { return paperColumn(field, caption); };
    const browse::BrowseColumn amount = paperColumn("TUTAR", "Tutar", true);
    // The second argument of each page is the key under which the listing below hands over its
    // rows, so renaming one means renaming both. Captions can change freely. The last page has no
    // TUTAR column and therefore sums BORC and ALACAK instead of the default.
    return {
        dueListPage("Müşteri Çekleri", "mustericekleri",
                    {column("FISNO", "Fiş No"), column("MAKBUZNO", "Makbuz No"),
                     column("VADETARIHI", "Vade Tarihi"), column("CEKNO", "Çek No"),
                     column("FISTAR", "Tarih"), column("FIRKOD", "Cari Kodu"), column("FIRADI", "Firma Adı"),
                     amount, column("BANKAKODU", "Banka Kodu"), column("BANKAADI", "Banka Adı")}),
        dueListPage(
            "Takas Müşteri Çekleri", "takascekleri",
            {column("FISNO", "Fiş No"), column("MAKBUZNO", "Makbuz No"), column("FISTAR", "Tarih"),
             column("CEKNO", "Çek No"), column("VADETARIHI", "Vade Tarih"), column("FIRKOD", "Cari Kodu"),
             column("CEKSAHIBI", "Çek Sahibi"), column("FIRADI", "Verilen Banka"), amount,
             column("BANKAKODU", "Banka Kodu"), column("BANKAADI", "Banka Adı")}),
        dueListPage(
            "Müşteri Senetleri", "musterisenetleri",
            {column("FISNO", "Fiş No"), column("MAKBUZNO", "Makbuz No"), column("VADETARIHI", "Vade Tarihi"),
             column("SENETNO", "Senet No"), column("FISTAR", "Tarih"), column("FIRKOD", "Cari Kodu"),
             column("FIRADI", "Firma Adı"), amount}),
        dueListPage("Firma Çekleri Kendi Çekimiz", "firmacekleri",
                    {column("FISNO", "Fiş No"), column("MAKBUZNO", "Makbuz No"),
                     column("VADETARIHI", "Vade Tarih"), column("FISTAR", "Tarih"), column("CEKNO", "Çek No"),
                     column("FIRKOD", "Cari Kodu"), column("FIRADI", "Cari Ünvanı"), amount,
                     column("BANKAKODU", "Banka Kodu"), column("BANKAADI", "Banka Adı")}),
        dueListPage(
            "Firma Senetleri Kendi Senedimiz", "firmasenetleri",
            {column("FISNO", "Fiş No"), column("MAKBUZNO", "Makbuz No"), column("VADETARIHI", "Vade  Tarihi"),
             column("FISTAR", "Tarih"), column("SENETNO", "Senet No"), column("FIRKOD", "Cari Kodu"),
             column("FIRADI", "Cari Ünvanı"), amount}),
        dueListPage("Evraksız Ödemeler", "evraksiz",
                    {column("FISTAR", "Tarih"), column("FIRKOD", "Cari Kodu"), column("FIRADI", "Cari Hesap"),
                     paperColumn("BORC", "Tahsilat", true), paperColumn("ALACAK", "Ödeme", true),
                     column("ACIKLAMA", "Açıkalama")},
                    {s("BORC"), s("ALACAK")}),
    };
}

}  // namespace

// Declares the window and returns it by value; nothing is queried here. The work happens in
// d.list, which runs later on each listing, reads the dates and boxes by their keys, and fills
// both the selection list and the six tabs.
report_form::ReportDeclaration paymentReport() {
    report_form::ReportDeclaration d;
    d.className = s("Tcekvesenet");
    d.opening = session::Opening::Maximised;
    d.keepsGridLayout = false;
    d.caption = s("Ödeme Raporu");
    d.filters.push_back(report_form::DateRangeFilter{s("Vade Tarih Aralığı")});
    // Shared setup of the two groups, so that they behave alike. Nothing is ticked at the start,
    // which is why the first listing yields an empty selection list while the tabs are filled.
    const auto boxes = [](const char* key, const char* caption, QStringList items) {
        report_form::OptionFilter group{s(key), s(caption), std::move(items), -1};
        group.checkBoxes = true;
        group.startTicked = false;
        group.exclusive = true;
        group.inEnterOrder = false;
        return group;
    };
    // The position of an item is the bit selectionList tests: "Banka Müşteri Çekleri" is third,
    // hence bit 2, value 4. Reordering the captions or inserting one needs the same change in its
    // table of boxes. The key is looked up again when listing.
    d.filters.push_back(boxes("tahsilat", "Tahsilat Yazdırma Seçeneği",
                              {s("Tümü"), s("Müşteri Çekleri"), s("Banka Müşteri Çekleri"),
                               s("Müşteri Senetleri"), s("Evraksız Tahsilat")}));
    // Same rule for payments: "Evraksız Ödeme" is fourth, hence bit 3, value 8.
    d.filters.push_back(boxes("odeme", "Ödeme Yazdırma Seçeneği",
                              {s("Tümü"), s("Firma Çekleri"), s("Firma Senetleri"), s("Evraksız Ödeme")}));
    d.datasetName = s("tahsilat");
    // These are the keys addSection writes into each item row; a heading or total row fills only
    // some of them.
    d.fields = text::words("CEKSENETNO VADE CARIHESAP TUTAR BANKA ACIKLAMA");
    d.columns = {paperColumn("CEKSENETNO", "Çek / Senet No"),
                 paperColumn("VADE", "Vade Tarihi"),
                 paperColumn("CARIHESAP", "Cari Ünvanı"),
                 paperColumn("TUTAR", "Tutar", true),
                 paperColumn("BANKA", "Banka "),
                 paperColumn("ACIKLAMA", "Açıklama")};
    // The same four names are filled into result.summary at the end of each listing.
    d.summaryFields = text::words("SIRKET BASLANGICTARIHI BITISTARIHI LISTETURU");
    // What falls due shows on a tab per list, the one of own notes in front; the selection list comes last.
    d.resultPages = dueListPages();
    d.firstPageCaption = s("Seçim Raporu");
    d.firstPageLast = true;
    // Must be the name of one of the pages from dueListPages.
    d.frontPage = s("firmasenetleri");
    // Opened, it shows what falls due today; the selection list waits for "Listele".
    d.listing = report_form::Listing::WhenShownAndOnRequest;
    // The title stays while no box is ticked: each window keeps its own.
    auto title = std::make_shared<QString>();
    // The lambda outlives this function, so it holds the title through a shared pointer rather
    // than a reference to a local. Copies of the declaration share that string, while another call
    // of paymentReport starts a fresh one.
    d.list = [title](const report_form::ListRequest& request) {
        // Both ends are required, and the refusal comes before any query runs, so the remembered
        // title is untouched.
        if (!request.filters.from.isValid() || !request.filters.to.isValid())
            throw report_form::ListRefused{s("Tarih Aralığı Girmediniz "), true};
        // One read serves the tabs and the selection list alike, so both show the same rows. The
        // company comes from the session, not from a filter.
        PaymentLists lists = paymentLists(request.db, request.ctx.sirketBilgileri().SIRKOD,
                                          request.filters.from, request.filters.to);
        // Has to run before the lists are moved into the pages below, because it reads them by
        // reference; afterwards it would find them emptied.
        SelectionList selection = selectionList(lists, request.filters.option(s("tahsilat")),
                                                request.filters.option(s("odeme")), *title);
        *title = selection.title;
        report_form::ListResult result;
        result.rows = std::move(selection.rows);
        // Pairs each list with its page name. The lists are moved, not copied, and are not used
        // again.
        result.pages = {{s("mustericekleri"), std::move(lists.customerCheques)},
                        {s("takascekleri"), std::move(lists.chequesAtBank)},
                        {s("musterisenetleri"), std::move(lists.customerNotes)},
                        {s("firmacekleri"), std::move(lists.ownCheques)},
                        {s("firmasenetleri"), std::move(lists.ownNotes)},
                        {s("evraksiz"), std::move(lists.plans)}};
        // The company name is cut to its first 50 characters; a shorter one passes unchanged.
        // LISTETURU takes the title just stored, so it matches this listing or, with no box
        // ticked, the previous one.
        result.summary = {{s("SIRKET"), request.ctx.sirketBilgileri().CompanyName.left(50)},
                          {s("BASLANGICTARIHI"), request.filters.from},
                          {s("BITISTARIHI"), request.filters.to},
                          {s("LISTETURU"), *title}};
        // An empty selection list is an ordinary outcome here: with no box ticked there are no
        // rows, even when the tabs have some.
        result.quietWhenEmpty = true;
        return result;
    };
    d.templateFile = s("WRAPOR\\odemelistesi.prt");
    d.spreadsheetExport = report_form::SpreadsheetExport::NotOffered;
    // "Yazdır" previews the list as it stands, empty or not.
    d.emptyPrintMessage.clear();
    d.offersCloseButton = false;
    return d;
}

}  // namespace zitra::cheques
