/*
 * Shows the loading slips of a date range as a list, with totals per currency below and the packed
 * pallets on a second page, and prints or designs the dispatch note. slipList() declares the list
 * for the browse frame, and the same declaration tells the registry which editors it opens. For a
 * range, listed() reads totals_ and pallets_ and resets the models over them. Printing and
 * designing both gather their data through offered(), so a template sees the same dataset names in
 * either. buyer_ keeps the last buyer's card between prints.
 */
#include "loading/slip_list.h"

#include <QAction>
#include <QBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

#include "browse/browse_list_form.h"
#include "browse/grid_summary.h"
#include "browse/keyed_actions.h"
#include "browse/memory_rows_model.h"
#include "code_forms/code_form_parts.h"
#include "db/db_error.h"
#include "db/stored_columns.h"
#include "format/masks.h"
#include "loading/list_parts.h"
#include "loading/slip_form.h"
#include "loading/slip_list_store.h"
#include "loading/slip_print.h"
#include "loading/slip_store.h"
#include "report/report.h"
#include "report_designer/report_designer.h"
#include "report_form/rows_dataset.h"
#include "session/open_requests.h"
#include "session/prompter.h"
#include "text/source_text.h"
#include "ui/guarded.h"
#include "ui/layout_builder.h"

namespace zitra::loading {

namespace {

using text::s;

// What the list reads beside each slip's stored columns, by name with its expression: the average price, and
// (the slips carry no type of their own) the sale's 400 and their date under the names the frame opens an
// editor by.
const std::vector<std::pair<QString, QString>>& computedSlipColumns() {
    // The division is guarded: a slip with net 0 gets no average price instead of a division
    // error, and one with 2500 for 1000 kg gets 2.5. The 400 has to match the number in the
    // editors and new documents of slipList(), or the frame would find no window for a slip.
    static const std::vector<std::pair<QString, QString>> columns{
        {s("ORTAFIYAT"), s("CASE WHEN NETKG = 0 THEN NULL ELSE SATISTUTARI / NETKG END")},
        {s("FISTUR"), s("400")},
        {s("FISTAR"), s("TARIH")}};
    return columns;
}

// A listed slip's fields, as the list template's designer is handed them ("stkfist").
QStringList listedSlipFields(db::Database& db) {
    // The computed names follow the stored ones, in the same order as the list's SELECT, so the
    // designer sees the fields the rows carry.
    QStringList fields = db::storedColumns(db, s(kHeaderTable));
    for (const auto& [name, expression] : computedSlipColumns()) fields << name;
    return fields;
}

// Builds the whole declaration without a session, since it is needed both when the forms are
// registered and when a list window is constructed.
browse::BrowseListDeclaration slipList() {
    browse::BrowseListDeclaration list;
    list.className = s(kSlipListClass);
    list.caption = s("Araç  Yükleme Fişleri");
    QStringList computed;
    for (const auto& [name, expression] : computedSlipColumns()) computed << expression + s(" AS ") + name;
    // The three placeholders are the company, the first day and the last day; BETWEEN includes
    // both ends. The table and column names come from constants in the code, and the values are
    // bound.
    list.rowsStatement =
        s("SELECT *, %1 FROM %2 WHERE SIRKOD = ? AND TARIH BETWEEN ? AND ? ORDER BY TARIH, FISNO")
            .arg(computed.join(s(", ")), s(kHeaderTable));
    const QString price = s("###,##0.##0");
    list.columns = {{s("FISNO"), s("İşlem No"), {}},
                    {s("TARIH"), s("Tarih"), {}},
                    {s("PARTINO"), s("Parti No"), {}},
                    {s("IRSALIYENO"), s("İrsaliye No"), {}},
                    {s("FIRKOD"), s("Alıcı Kodu"), {}},
                    {s("FIRMAADI"), s("Alıcı Ünvanı"), {}},
                    {s("PALET"), s("Palet Sayısı"), {}},
                    {s("BURUTKG"), s("Bürüt KG"), {}},
                    {s("KASA"), s("Kasa Sayısı"), {}},
                    {s("TOPLAMDARA"), s("Toplam Dara"), {}},
                    {s("NETKG"), s("Net KG"), {}},
                    {s("ORTAFIYAT"), s("Ort.Fiyat"), price},
                    {s("SATISTUTARI"), s("Tutarı"), price},
                    {s("DOVIZTURU"), s("Döviz Türü"), {}},
                    {s("PLAKA"), s("Plaka"), {}},
                    {s("NAKLIYECI"), s("Nakliyeci"), {}},
                    {s("SOFOR"), s("Şoför Adı"), {}},
                    {s("SOFORTELEFON"), s("Şoför Telefon"), {}},
                    {s("ACIKLAMA"), s("Açıklama"), {}},
                    {s("AFIRMAADI"), s("Alt Alıcı Ünvanı"), {}},
                    {s("KKULLANICI"), s("Kayıt Yapan Kullanıcı"), {}},
                    {s("DKULLANICI"), s("Değiştiren Kullanıcı"), {}}};
    using Cell = browse::SummaryCell;
    // The slips are counted through PARTINO, while the other footer cells add up their column.
    list.sums = {{s("PARTINO"), Cell::Kind::Count, {}},
                 {s("PALET"), Cell::Kind::Sum, {}},
                 {s("BURUTKG"), Cell::Kind::Sum, {}},
                 {s("KASA"), Cell::Kind::Sum, {}},
                 {s("TOPLAMDARA"), Cell::Kind::Sum, {}},
                 {s("NETKG"), Cell::Kind::Sum, {}},
                 {s("SATISTUTARI"), Cell::Kind::Sum, format::kAmountMask}};
    const QString two = s(kTwoPalletSlipClass);
    const QString three = s(kThreePalletSlipClass);
    // GUMRUKFIRKOD holds the pallets a row of the slip: 3 opens the three-pallet window, anything else the
    // two-pallet one.
    list.editors = {
        {400, three, nullptr, [](const QVariantMap& row) { return num(row, "GUMRUKFIRKOD") == 3; }},
        {400, two, nullptr, {}}};
    // Ekle2 and Ekle3 name the menu entries that the "2" and "3" buttons of SlipList trigger. If a
    // name changes here it must change there too, or the button finds no action and does nothing.
    list.newDocuments = {
        {s("Araç Yükleme Fişi 2' li"), two, 400, std::nullopt, true, false, nullptr, s("Ekle2")},
        {s("Araç Yükleme Fişi 3' li"), three, 400, std::nullopt, true, false, nullptr, s("Ekle3")}};
    list.exportName = s("ARAÇ YÜKLEME PLANI");
    list.layoutName = s("TARACYUKLEME");
    // The range opens on the first day of the current month.
    list.firstDate = [](const QDate& today) { return QDate(today.year(), today.month(), 1); };
    // The second title belongs to page(1), which the constructor of SlipList fills with the pallet
    // grid and its footer.
    list.pages = {s("ARAÇ YÜKLEME FİŞLERİ"), s("HAZIR PAKETLENMİŞ PALETLER")};
    list.doubleClickChanges = true;
    return list;
}

// These are the list's own totals and not the slip window's function of the same name. offered()
// takes the field names of the TOPLAM dataset from here, so a column added here is also offered to
// the templates.
QList<browse::MemoryColumn> totalColumns() {
    return listColumns({{"DOVIZTURU", "Döviz Türü", false, ""},
                        {"PALET", "Palet", true, ""},
                        {"BURUTKG", "Bürüt KG", true, ""},
                        {"KASA", "Kasa", true, ""},
                        {"TOPLAMDARA", "Toplam Dara", true, ""},
                        {"NETKG", "Net KG", true, ""},
                        {"SATISTUTARI", "Satış Bedeli", true, "###,##0.#0"}});
}

// The model and the footer are both built from this list, so the fields the footer sums have to
// appear here by the same name.
QList<browse::MemoryColumn> palletColumns() {
    return listColumns({{"GIRISKODU", "Rizuv Kodu", true, ""},
                        {"KALITE", "Kalite", false, ""},
                        {"YUKLEMETARIHI", "Yükleme Tarihi", false, ""},
                        {"YUKLEMEFISNO", "Yükleme Fiş No", true, ""},
                        {"DEPOADI", "Depo Adı", false, ""},
                        {"DEPOGIRISTARIHI", "Depo Giriş Tarihi", false, ""},
                        {"DEPOGIRISSAATI", "D.G.Saat", false, ""},
                        {"KALANGUN", "Depo Gün", true, ""},
                        {"PALETNO", "Palet No", false, ""},
                        {"PARTNO", "Parti No", false, ""},
                        {"GIRISTARIHI", "Tarih", false, ""},
                        {"GIRISSAATI", "Saat", false, ""},
                        {"BARKODU", "Barkodu", false, ""},
                        {"FIRMAADI", "İhracatçı", false, ""},
                        {"UFIRMAADI", "Üretici / Müstahsil", false, ""},
                        {"SERTIFIKA", "ÇKS Bilgisi", false, ""},
                        {"BELGENO", "ÇKS No", false, ""},
                        {"BOY", "Boy", false, ""},
                        {"MALKODU", "Stok Kodu", false, ""},
                        {"MALADI", "Stok Adi", false, ""},
                        {"CESIT", "Cesit", false, ""},
                        {"ADET", "Kasa Sayisi", true, ""},
                        {"BURUT", "Bürüt KG", true, ""},
                        {"PALETDARA", "Palet Dara", true, ""},
                        {"KASADARA", "Kasa Dara", true, ""},
                        {"DARA", "Dara KG", true, ""},
                        {"NET", "1.TARTIM NET KG", true, ""},
                        {"NET2", "2.TARTIM NET KG", true, ""},
                        {"FARK", "Fire / Fark", true, ""},
                        {"ACIKLAMA", "Aciklama", false, ""}});
}

// "Araç  Yükleme Fişleri": the frame's list of the slips, with their totals per currency under it and the
// packed pallets of the range on a page of their own, both read-only, and the dispatch-note prints.
class SlipList : public browse::BrowseListForm, public report::HandsTemplates {
  public:
    explicit SlipList(session::FormContext& ctx);

    // The dispatch note, printed and designed, and the loading-slip form, designed: each is offered the same
    // datasets.
    std::vector<report::TemplateHanding> handedTemplates() const override {
        // An empty buyer row and no summary are passed, so the templates can be offered without a
        // current slip; the datasets still bring their field names along.
        const PrintedDatasets datasets = offered(*ctx_.database(), SlipRow{}, {});
        return {handingOf(s(kDispatchNoteTemplate), datasets), handingOf(s(kSlipListTemplate), datasets)};
    }

  protected:
    void listed(const QDate& from, const QDate& to) override;

  private:
    // The current slip's dispatch note: its summary rows and, with `withBuyer`, its buyer's card read again
    // (without, the buyer last read stays).
    void printDispatchNote(bool withBuyer);
    // What the window offers every template it prints or designs: the dispatch note's datasets over the
    // `summary` rows and `buyer`'s card, and its own lists: the slips (stkfist), the totals per currency
    // (TOPLAM) and the pallets (RAPOR).
    PrintedDatasets offered(db::Database& db, const std::optional<QVariantMap>& buyer,
                            const std::vector<SlipRow>& summary) const;
    // The same over the current slip's summary rows.
    PrintedDatasets offeredForCurrent(db::Database& db, const std::optional<QVariantMap>& buyer) const;
    std::optional<QVariantMap> currentBuyer(db::Database& db) const;
    void design(const QString& templateFile);
    void trigger(const char* actionName);

    session::FormContext& ctx_;
    // totals_ and pallets_ are what the two models show. After either is assigned, its model has
    // to be reset, or the grid keeps counting the old rows.
    std::vector<SlipRow> totals_;
    std::vector<SlipRow> pallets_;
    browse::MemoryRowsModel* totalModel_ = nullptr;
    browse::MemoryRowsModel* palletModel_ = nullptr;
    QTableView* palletGrid_ = nullptr;
    browse::GridSummary* palletFooter_ = nullptr;
    // Empty until a dispatch note is first printed with its buyer; later prints without the buyer
    // and the designer reuse what it holds.
    std::optional<QVariantMap> buyer_;
};

// The models are created before the grids that show them, and the base class has already built the
// frame whose rows and pages are filled here.
SlipList::SlipList(session::FormContext& ctx) : BrowseListForm(ctx, slipList()), ctx_(ctx) {
    totalModel_ = new browse::MemoryRowsModel(totals_, totalColumns(), this);
    palletModel_ = new browse::MemoryRowsModel(pallets_, palletColumns(), this);
    auto* totalGrid = listGrid(this, QStringLiteral("TOPLAMLAR"), totalModel_);
    palletGrid_ = listGrid(this, QStringLiteral("RAPOR"), palletModel_);
    using Cell = browse::SummaryCell;
    palletFooter_ =
        new browse::GridSummary({{"PALETNO", Cell::Kind::Count, {}},
                                 {"ADET", Cell::Kind::Sum, {}},
                                 {"BURUT", Cell::Kind::Sum, {}},
                                 {"DARA", Cell::Kind::Sum, {}},
                                 {"NET", Cell::Kind::Sum, {}},
                                 {"PALETDARA", Cell::Kind::Sum, {}},
                                 {"KASADARA", Cell::Kind::Sum, {}},
                                 {"NET2", Cell::Kind::Sum, {}},
                                 {"FARK", Cell::Kind::Sum, {}}},
                                footerColumns(palletColumns()), browse::GridSummary::Grouping::Off, this);
    palletFooter_->setObjectName(QStringLiteral("palletFooter"));

    // The buttons beside the dates open what the menu's entries open.
    const auto button = [this](const char* name, const char* caption, const char* actionName) {
        auto* b = new QPushButton(s(caption), this);
        b->setObjectName(s(name));
        // In a dialog, an auto-default button would be pressed by Enter, which is meant for the
        // list.
        b->setAutoDefault(false);
        // The click handler keeps the bare pointer to the action's name, so callers must pass a
        // string literal, not the text of a temporary.
        ui::connect(b, &QPushButton::clicked, this, [this, actionName] { trigger(actionName); });
        return b;
    };
    QBoxLayout* top = topRow();
    // Inserting at the last item's index pushes that item right. With six items the three buttons
    // take positions 5, 6 and 7, and the old last one ends up at 8.
    int at = top->count() - 1;  // before "Çıkış  Esc"
    for (QPushButton* b : {button("iki", "2", "Ekle2"), button("uc", "3", "Ekle3"),
                           button("Degistir", "Değiştir", "Degistir")})
        top->insertWidget(at++, b);
    QBoxLayout* column = rowsColumn();
    column->insertWidget(0, new QLabel(s("ARAÇ YÜKLEME FİŞLERİ"), this));
    auto* totals = new QGroupBox(s("TOPLAMLAR"), this);
    (new QVBoxLayout(totals))->addWidget(totalGrid);
    // The count is taken after the title was inserted above, so the totals box goes just before
    // the column's last item.
    column->insertWidget(column->count() - 1, totals);  // above the lines, which the slips have none of
    ui::Column{new QLabel(s("HAZIR PAKETLENMİŞ PALETLER ( MEVCUT STOK)"), this), palletGrid_, palletFooter_}
        .attachTo(page(1));

    const auto action = [this](const char* caption, const char* name, std::function<void()> run) {
        browse::addKeyedAction(this, s(caption), s(name), {}, std::move(run));
    };
    // Both entries print the same note. The first reads the current slip's buyer again, the second
    // prints with the card already in buyer_.
    action("İrsaliye Yazdır", "IrsaliyeYazdir", [this] { printDispatchNote(true); });
    action("Yazdır", "Yazdir", [this] { printDispatchNote(false); });
    action("İrsaliye Dizayn", "IrsaliyeDizayn", [this] { design(s(kDispatchNoteTemplate)); });
    action("Form Dizayn", "FormDizayn", [this] { design(s(kSlipListTemplate)); });
    resize(1100, 700);
    // This has to stay at the end: it leads to listed(), which uses both models and the footer.
    // During the base constructor a virtual call cannot reach this class's listed(), so the first
    // reading is made here.
    refresh();  // the totals and the pallets of the range, which the frame does not read while it is built
}

// Buttons reach the menu's actions by object name, so both run the same code. Without an action of
// that name nothing happens.
void SlipList::trigger(const char* actionName) {
    if (auto* action = findChild<QAction*>(s(actionName)))
        action->trigger();
}

// Reads the range's totals first and its pallets second, each followed by the reset of its model.
// If the second reading fails, the error is shown and the pallets of the previous range stay
// beside the new totals.
void SlipList::listed(const QDate& from, const QDate& to) {
    const QString company = ctx_.sirketBilgileri().SIRKOD;
    try {
        totals_ = slipTotalsByCurrency(*ctx_.database(), company, from, to);
        totalModel_->reset();
        pallets_ = packedPalletsInRange(*ctx_.database(), company, from, to);
        palletModel_->reset();
        // The footer works from rows handed to it, so it needs the new ones on each reading as
        // well as the model's reset.
        palletFooter_->setRows(pallets_);
        // The last pallet becomes current, index 11 of twelve; for an empty range the index would
        // be -1, so the step is skipped.
        if (!pallets_.empty())
            palletGrid_->setCurrentIndex(palletModel_->index(int(pallets_.size()) - 1, 0));
    } catch (const db::DbError& error) {
        ctx_.prompter().error(error.message());
    }
}

std::optional<QVariantMap> SlipList::currentBuyer(db::Database& db) const {
    const std::optional<QVariantMap> slip = currentRow();
    // Without a current slip the account code looked up is 0.
    return accountCard(db, ctx_.sirketBilgileri().SIRKOD, slip ? num(*slip, "FIRKOD") : 0);
}

PrintedDatasets SlipList::offered(db::Database& db, const std::optional<QVariantMap>& buyer,
                                  const std::vector<SlipRow>& summary) const {
    // The dispatch note's own datasets come first and the window's three lists are added behind
    // them. Each list brings its field names apart from its rows, so a template still finds the
    // fields when the range is empty.
    PrintedDatasets datasets = dispatchNoteDatasets(db, summary, buyer);
    datasets.push_back({s("stkfist"), listedSlipFields(db), rows()});
    QStringList totals;
    for (const browse::MemoryColumn& column : totalColumns()) totals << column.edit.field;
    datasets.push_back({s("TOPLAM"), totals, totals_});
    // The pallet fields are the stored columns of the weighed pallet table, not just the columns
    // shown in the grid.
    datasets.push_back({s("RAPOR"), db::storedColumns(db, s(kWeighedPalletTable)), pallets_});
    return datasets;
}

PrintedDatasets SlipList::offeredForCurrent(db::Database& db, const std::optional<QVariantMap>& buyer) const {
    const std::optional<QVariantMap> slip = currentRow();
    const double number = slip ? num(*slip, "FISNO") : 0;
    // The list rows carry only header columns, so the slip is loaded again for its summary.
    // Without a current slip the number is 0, and a slip that is not found gives an empty summary.
    const std::optional<StoredSlip> stored = loadSlip(db, ctx_.sirketBilgileri().SIRKOD, number, 2);
    return offered(db, buyer, stored ? stored->summary : std::vector<SlipRow>{});
}

void SlipList::printDispatchNote(bool withBuyer) {
    try {
        db::Database& db = *ctx_.database();
        report::Report report;
        // The template is loaded before anything is read, so a missing one ends the print without
        // touching buyer_.
        if (const report::Outcome loaded = report.load(s(kDispatchNoteTemplate)); !loaded) {
            ctx_.prompter().error(loaded.message);
            return;
        }
        if (withBuyer)
            buyer_ = currentBuyer(db);
        // The datasets are added before prepare(), which fills the loaded template from them.
        addDatasets(report, offeredForCurrent(db, buyer_));
        report.prepare();
        report.showPreview(ctx_, this, report::Report::PreviewMode::Modeless);
    } catch (const db::DbError& error) {
        ctx_.prompter().error(error.message());
    }
}

// The designer is offered what a print is, the buyer's card as the last print left it.
void SlipList::design(const QString& templateFile) {
    try {
        // No template is loaded here: the report only holds the datasets until the designer takes
        // them, and the designer gets the template's file name separately.
        report::Report data;
        addDatasets(data, offeredForCurrent(*ctx_.database(), buyer_));
        report_designer::openReportDesigner(ctx_, templateFile, data.datasets(), this,
                                            report_designer::DesignerMode::Modeless);
    } catch (const db::DbError& error) {
        ctx_.prompter().error(error.message());
    }
}

}  // namespace

// Registers the list and, from the same declaration, the editors it opens, so the class names the
// list asks for and those declared to the registry cannot differ.
void registerSlipList(session::FormRegistry& registry) {
    browse::declareListEditors(registry, slipList());
    registry.registerForm(s(kSlipListClass), [](session::FormContext& ctx) { return new SlipList(ctx); });
}

// The slip window calls this after a save, after a delete, and when it closes on a slip that was
// never saved. The list is found by its class name, so the caller needs no pointer to it.
void refreshSlipList(session::FormContext& ctx) {
    browse::refreshOpenList(ctx, s(kSlipListClass));
}

}  // namespace zitra::loading
