/*
 * Shows the company's orchard contracts in an upper grid and, below it, the weighbridge tickets of
 * the contract under the cursor. Cursor moves, clicks, picks and a button all end in readTickets,
 * which takes the account and contract number from the current row, reads the tickets anew and
 * refills the lower grid and its totals. Both grids can be exported to a spreadsheet. Their
 * layouts are restored when the window is built and saved when it closes.
 */
#include "orchard/contract_list.h"

#include <QCloseEvent>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTableView>

#include "browse/browse_declaration.h"
#include "browse/browser_widget.h"
#include "browse/grid_summary.h"
#include "browse/rows_model.h"
#include "code_forms/code_form_parts.h"
#include "format/masks.h"
#include "orchard/contract_store.h"
#include "orchard/orchard_parts.h"
#include "report_form/grid_layout_store.h"
#include "session/form_context.h"
#include "text/source_text.h"
#include "ui/grid_setup.h"
#include "ui/guarded.h"
#include "ui/layout_builder.h"
#include "ui/window_actions.h"

namespace zitra::orchard {

namespace {

using format::kAmountMask;
using format::kPriceMask;
using text::s;
// A mask without decimals, so weights and crate or pallet counts show as whole numbers with
// grouped thousands.
const QString kWeight = QStringLiteral("###,##0");

// The browser reads the columns named in `fields`, while `columns` says which of them are shown
// and how. SOZLESMENO and FIRKOD must stay among those read, because readTickets finds the tickets
// by them.
browse::BrowseDeclaration contractsDeclaration() {
    browse::BrowseDeclaration list;
    list.table = QStringLiteral("sozlesmebahce");
    list.fields = contractColumns();
    list.keyColumns = {s("SOZLESMENO")};
    list.openingOrder = s("SOZLESMENO");
    list.columns = {{s("SOZLESMENO"), s("No"), {}},
                    {s("TURU"), s("Sözleşme Türü"), {}},
                    {s("BELGENO"), s("Sözleşme B.No"), {}},
                    {s("TARIH"), s("Tarih"), {}},
                    {s("SOZLESMEADI"), s("Sözleşme Adı"), {}},
                    {s("BAHCEADI"), s("Bahçe Adı"), {}},
                    {s("BOLGEADI"), s("Bölge"), {}},
                    {s("FIRKOD"), s("Cari Kodu"), {}},
                    {s("FIRMAADI"), s("Cari Hesap Ünvanı"), {}},
                    {s("MALKODU"), s("Stok Kodu"), {}},
                    {s("MALADI"), s("Stok Adı"), {}},
                    {s("BIRIM"), s("Birim "), {}},
                    {s("MIKTAR"), s("Tahmini/ KG"), kAmountMask},
                    {s("FIYAT"), s("Fiyat"), kPriceMask},
                    {s("KABALAFIYAT"), s("Kabala Fiyat"), kPriceMask},
                    {s("TUTAR"), s("Tutar"), kAmountMask},
                    {s("FIREORANI"), s("Fire Oranı"), {}},
                    {s("ACIKLAMA"), s("Açıklama"), {}},
                    {s("KKULLANICI"), s("Kayıt Kullanıcı"), {}},
                    {s("DKULLANICI"), s("Değiştren Kullanıcı"), {}}};
    // Each search is a caption and the column it looks in, so a new one must name a column of this
    // table.
    list.searchKinds = {{s("Cari Adına Göre"), s("FIRMAADI"), {}, false},
                        {s("Stok Adına Göre"), s("MALADI"), {}, false},
                        {s("Bahçe Adına Göre"), s("BAHCEADI"), {}, false}};
    return list;
}

// Sets no fields, key, order or searches, since no BrowserWidget reads through it: contractTickets
// supplies the rows, and this declaration only tells the model and the footer what to show.
browse::BrowseDeclaration ticketsDeclaration() {
    browse::BrowseDeclaration list;
    list.table = QStringLiteral("kantargiris");
    list.columns = {{s("GIRISKODU"), s("Giris Kodu"), {}},
                    {s("GIRISTARIHI"), s("Giris Tarihi"), {}},
                    {s("GIRISSAATI"), s("Giris Saati"), {}},
                    {s("CIKISTARIHI"), s("Çıkış Tarihi"), {}},
                    {s("CIKISSAATI"), s("Çıkış Saati"), {}},
                    {s("PLAKA"), s("Plaka"), {}},
                    {s("FIRKOD"), s("Cari Kodu"), {}},
                    {s("FIRMAADI"), s("Cari Adı"), {}},
                    {s("IRSALIYETARIHI"), s("İrsaliye Tarihi"), {}},
                    {s("IRSALIYENO"), s("İrs. No"), {}},
                    {s("MALKODU"), s("Mal.Kodu"), {}},
                    {s("MALADI"), s("MalAdı"), {}},
                    {s("ADET"), s("Palet Adet"), kWeight},
                    {s("KASAMIKTARI"), s("Kasa Miktarı"), kWeight},
                    {s("BURUT"), s("Bürüt"), kWeight},
                    {s("DARA"), s("Dara"), kWeight},
                    {s("KASADARA"), s("Diğer Dara"), kWeight},
                    {s("NET"), s("Net"), kWeight},
                    {s("FIREORANI"), s("Fire Oranı"), {}},
                    {s("FIREKG"), s("Fire KG"), kWeight},
                    {s("FIRESIZ"), s("Firesiz"), kWeight},
                    {s("FIYAT"), s("Fiyat"), kPriceMask},
                    {s("TUTAR"), s("Malzeme Bedeli"), kAmountMask},
                    {s("KASAADI"), s("Kasa Adı"), {}},
                    {s("KASAMIKTARI"), s("Giren Kasa"), kWeight},
                    {s("CIKANKASA"), s("Çıkan Kasa"), kWeight},
                    {s("CAVUSADI"), s("Kesim Çavuşu"), {}},
                    {s("BOLGEADI"), s("Bölge Adı"), {}},
                    {s("ACIKLAMA"), s("Açıklama"), {}},
                    {s("ADISOYADI"), s("Şoför Adı Soyadı"), {}},
                    {s("TELEFON"), s("Soför Telefon"), {}},
                    {s("SOZLESMENO"), s("Sözleşme No"), {}},
                    {s("KKULLANICI"), s("Kayıt Kullanıcı"), {}},
                    {s("DKULLANICI"), s("Değiştiren Kullanıcı"), {}}};
    return list;
}

// The window owns its widgets through Qt's parent links, while ctx_ is a reference and must
// outlive it. The contract shown is not kept here; readTickets asks the browser for it at each
// call.
class ContractList : public QWidget {
  public:
    explicit ContractList(session::FormContext& ctx);
    ~ContractList() override { browse::hideWhileMembersLive(this); }

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void readTickets();

    session::FormContext& ctx_;
    // Initialised before the constructor's body runs, which builds both the ticket model and the
    // ticket footer from it.
    browse::BrowseDeclaration ticketColumns_ = ticketsDeclaration();
    browse::BrowserWidget* contracts_ = nullptr;
    browse::GridSummary* contractFooter_ = nullptr;
    QTableView* tickets_ = nullptr;
    browse::RowsModel* ticketModel_ = nullptr;
    browse::GridSummary* ticketFooter_ = nullptr;
};

ContractList::ContractList(session::FormContext& ctx) : ctx_(ctx) {
    setObjectName(QString::fromLatin1(kContractListClass));
    setWindowTitle(s("Bahçe Sözleşme Listesi"));
    const browse::BrowseDeclaration contracts = contractsDeclaration();
    contracts_ = new browse::BrowserWidget(contracts, *ctx.database(), ctx.sirketBilgileri().SIRKOD, this);
    contracts_->grid()->setObjectName(s("cxGrid1"));
    // The footer is given the same columns as the browser, so that its sums can stand under the
    // columns they add up.
    contractFooter_ = new browse::GridSummary({{s("MIKTAR"), browse::SummaryCell::Kind::Sum, kAmountMask},
                                               {s("TUTAR"), browse::SummaryCell::Kind::Sum, kAmountMask}},
                                              contracts.columns, browse::GridSummary::Grouping::Off, this);

    ticketModel_ = new browse::RowsModel(ticketColumns_, this);
    tickets_ = new QTableView(this);
    tickets_->setObjectName(s("cxGrid2"));
    tickets_->setModel(ticketModel_);
    ui::makeReadOnlyRowGrid(tickets_);
    // This footer counts the tickets by GIRISKODU and sums the weights, pallets and crates. It
    // groups by column, which the contracts' footer has switched off.
    ticketFooter_ =
        new browse::GridSummary({{s("GIRISKODU"), browse::SummaryCell::Kind::Count},
                                 {s("BURUT"), browse::SummaryCell::Kind::Sum, kWeight},
                                 {s("FIREKG"), browse::SummaryCell::Kind::Sum, kWeight},
                                 {s("ADET"), browse::SummaryCell::Kind::Sum, kWeight},
                                 {s("NET"), browse::SummaryCell::Kind::Sum, kWeight},
                                 {s("KASAMIKTARI"), browse::SummaryCell::Kind::Sum, kWeight}},
                                ticketColumns_.columns, browse::GridSummary::Grouping::ByColumn, this);

    // Whatever moves the cursor (a click, the arrows, a search) shows the tickets of the contract under it.
    ui::connect(contracts_->grid()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this] { readTickets(); });
    // A click on the row that is already current does not change the current row, so the signal
    // above stays silent; this one rereads the tickets all the same. A click on another row reads
    // them twice, with the second result replacing the first.
    ui::connect(contracts_->grid(), &QTableView::clicked, this, [this] { readTickets(); });
    // A pick has no caller to return a contract to here, so it too just shows the tickets.
    ui::connect(contracts_, &browse::BrowserWidget::pickRequested, this, [this] { readTickets(); });

    // The parts stand from top to bottom: contracts with their export button and totals, the
    // button that rereads the tickets, the tickets with their totals, and last the ticket export
    // and the exit.
    ui::Column{
        ui::Group{s("Sözleşmeler"),
                  {ui::Column{ui::Row{button(this, "Excel Aktar", "sozlesmeExcel",
                                             [this] {
                                                 code_forms::exportToSpreadsheet(ctx_, *contracts_->grid(),
                                                                                 s("Bahçe Sözleşmeleri"));
                                             }),
                                      ui::st},
                              contracts_, contractFooter_}}},
        ui::Row{button(this, "Sözleşme Hareketleri", "hareketler", [this] { readTickets(); }), ui::st},
        ui::Group{s("Sözleşme Hareketleri"), {ui::Column{tickets_, ticketFooter_}}},
        ui::Row{
            button(this, "Excel Aktar", "hareketExcel",
                   [this] { code_forms::exportToSpreadsheet(ctx_, *tickets_, s("SÖZLEŞME HAREKETLERİ")); }),
            ui::st, button(this, "Çıkış  Esc", "Cikis", [this] { close(); })}}
        .attachTo(this);
    ui::addShortcutAction(this, s("Çıkış"), QKeySequence(Qt::Key_Escape), [this] { close(); });

    // Restored after both grids have their models, since a layout applies to columns that exist.
    // Each grid has its own name, and closeEvent must save under the same two, or the saved layout
    // is not found again.
    report_form::restoreGridLayout(*contracts_->grid(), s("Tbahcesozlesmelistesi.INI"));
    report_form::restoreGridLayout(*tickets_, s("Tbahcesozlesmelistesi_1.INI"));
    contracts_->showOpeningRows();
    // Has to follow showOpeningRows, because it totals the rows that call brings in.
    contractFooter_->setRows(contracts_->rows());
    // Without a current row there is no contract to show tickets for, so the first is chosen. An
    // empty list has no row 0 and is left alone.
    if (!contracts_->rows().empty() && contracts_->currentIndex() < 0)
        contracts_->setCurrentIndex(0);
    // Called outright and not left to the cursor signal, so that the ticket grid and its totals
    // are also set when the list is empty or a row was already current.
    readTickets();
}

// Without a current contract `rows` stays empty and is still handed over, which clears the tickets
// of the contract shown before.
void ContractList::readTickets() {
    const auto contract = contracts_->currentRow();
    std::vector<QVariantMap> rows;
    if (contract)
        rows = contractTickets(*ctx_.database(), ctx_.sirketBilgileri().SIRKOD,
                               contract->value(s("FIRKOD")).toDouble(),
                               contract->value(s("SOZLESMENO")).toDouble());
    ticketModel_->setRows(rows);
    // Totals the rows the model now holds, so it must come after setRows.
    ticketFooter_->setRows(ticketModel_->rows());
}

// Layouts are saved while both grids still exist. If a save throws, the user is told and the steps
// after it are skipped; a close event starts out accepted, so the window closes even then.
void ContractList::closeEvent(QCloseEvent* event) try {
    report_form::saveGridLayout(*contracts_->grid(), s("Tbahcesozlesmelistesi.INI"));
    report_form::saveGridLayout(*tickets_, s("Tbahcesozlesmelistesi_1.INI"));
    QWidget::closeEvent(event);
} catch (...) {
    ui::tellCurrentException();
}

}  // namespace

void registerContractList(session::FormRegistry& registry) {
    // No opening mode is passed, so the list opens in the registry's default way, unlike the
    // contract editor, which asks to be maximised.
    registry.registerForm(QString::fromLatin1(kContractListClass),
                          [](session::FormContext& ctx) { return new ContractList(ctx); });
}

}  // namespace zitra::orchard
