#include "planning/loading_cost_forms.h"

#include <QCloseEvent>
#include <QDateEdit>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "browse/browse_list_form.h"
#include "browse/keyed_actions.h"
#include "browse/memory_rows_model.h"
#include "browse/row_editor.h"
#include "browse/rows_model.h"
#include "db/db_error.h"
#include "db/row_values.h"
#include "format/date_text.h"
#include "loading/loading_window.h"
#include "loading/slip_form_parts.h"
#include "loading/slip_store.h"
#include "planning/loading_cost_sheet.h"
#include "report/report.h"
#include "report_designer/report_designer.h"
#include "report_form/rows_dataset.h"
#include "session/prompter.h"
#include "text/source_text.h"
#include "ui/field_keys.h"
#include "ui/layout_builder.h"
#include "ui/numeric_key_filters.h"

namespace zitra::planning {

namespace {

using text::s;

const QString kCostAttention = QStringLiteral("Dikkat");
const char kAmount[] = "###,##0.#0";
const char kUnitPrice[] = "###,##0.##0";

browse::MemoryColumn sheetColumn(const char* field, browse::CellKind kind, int width, const char* caption,
                                 const char* mask = "", bool readOnly = false) {
    return browse::MemoryColumn{{s(field), kind, width, readOnly}, s(caption), s(mask)};
}

QList<browse::MemoryColumn> sheetLineColumns() {
    using browse::CellKind;
    return {sheetColumn("MALKODU", CellKind::Text, 20, "Stok Kodu"),
            sheetColumn("MALADI", CellKind::Text, 100, "Stok Adı"),
            sheetColumn("AMBADI", CellKind::Text, 100, "Müstahsil"),
            sheetColumn("PALETSAYISI", CellKind::Decimal, 0, "Palet Sayısı", kAmount, true),
            sheetColumn("PARACASAYISI", CellKind::Decimal, 0, "Parça Sayısı", kAmount, true),
            sheetColumn("BURUTKG", CellKind::Decimal, 0, "Bürüt KG", kAmount, true),
            sheetColumn("TOPLAMDARA", CellKind::Decimal, 0, "Toplam Dara", kAmount, true),
            sheetColumn("NETMIKTAR", CellKind::Decimal, 0, "Net KG", kAmount),
            sheetColumn("SATISFIYATI", CellKind::Decimal, 0, "Fiyat", kUnitPrice),
            sheetColumn("SATISTUTARI", CellKind::Decimal, 0, "Toplam Tutar", kAmount)};
}

QList<browse::MemoryColumn> sheetSummaryColumns() {
    using browse::CellKind;
    const auto ro = [](const char* field, CellKind kind, const char* caption, const char* mask = "") {
        return sheetColumn(field, kind, 0, caption, mask, true);
    };
    return {ro("TARIH", CellKind::Text, "Tarih"),
            ro("FISNO", CellKind::Decimal, "İşlem No"),
            ro("PARTINO", CellKind::Text, "Parti No"),
            ro("FIRKOD", CellKind::Decimal, "Cari Kodu"),
            ro("FIRMAADI", CellKind::Text, "Cari Ünvanı"),
            ro("PALET", CellKind::Decimal, "Palet", kAmount),
            ro("KASA", CellKind::Decimal, "Kasa", kAmount),
            ro("BURUTKG", CellKind::Decimal, "Bürüt KG", kAmount),
            ro("TOPLAMDARA", CellKind::Decimal, "Toplam KG", kAmount),
            ro("NETKG", CellKind::Decimal, "NET KG", kAmount),
            ro("SATISTUTARI", CellKind::Decimal, "Toplam Maliyet", kAmount),
            ro("PALETMALYET", CellKind::Decimal, "Palet Maliyet", kAmount),
            ro("KASAMALIYET", CellKind::Decimal, "Kasa Maliyet", kAmount),
            ro("KGMALYET", CellKind::Decimal, "KG Maliyet", kAmount)};
}

QString sheetNumberText(const QVariant& value) {
    return value.isNull() || value.toDouble() == 0 ? QString() : QString::number(value.toDouble(), 'g', 15);
}

void refreshSheetList(session::FormContext& ctx) {
    if (auto* list = dynamic_cast<browse::BrowseListForm*>(ctx.forms().latest(s(kLoadingCostListClass))))
        list->refresh();
}

// "Yükleme Maliyet Hesaplama İşlemi": one sheet; everything it does to the store goes through the sheet's
// save and delete, in one transaction each.
class LoadingCostForm : public loading::LoadingWindow {
  public:
    LoadingCostForm(session::FormContext& ctx, const session::UGFatura_& request);
    // The grids read the sheet the window holds: the window hides before it goes.
    ~LoadingCostForm() override { browse::hideWhileMembersLive(this); }

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void build();
    void showSheet();
    void readHeader();
    void appendLine();
    void accountLeft();
    void pickAccount();
    void recall();
    void spread();
    void cellChanged(const QModelIndex& index);
    void cellLeft(const QModelIndex& current, const QModelIndex& previous);
    void enterInGrid();
    void pickStock();
    void save();
    void remove();
    void deleteLine();
    void revert();
    void print();
    void design();
    void addDatasets(report::Report& report);
    void focusField(const QString& field);
    void finish();
    void showFailure(const SheetOutcome& outcome);

    CostSheet sheet_;
    std::vector<QVariantMap> summary_;
    QLineEdit* number_ = nullptr;
    QDateEdit* date_ = nullptr;
    browse::MemoryRowsModel* model_ = nullptr;
    browse::MemoryRowsModel* summaryModel_ = nullptr;
    QTableView* grid_ = nullptr;
    bool applying_ = false;
};

LoadingCostForm::LoadingCostForm(session::FormContext& ctx, const session::UGFatura_& request)
    : LoadingWindow(ctx) {
    setObjectName(s(kLoadingCostEditorClass));
    setWindowTitle(s("Yükleme Maliyet Hesaplama İşlemi"));
    setAttribute(Qt::WA_DeleteOnClose);
    const auto& login = ctx_.sirketBilgileri();
    const QDate workDate = format::parseDate(login.WorkDate).value_or(ctx_.clock().today());
    std::optional<CostSheet> stored;
    try {
        if (request.OpenExisting)
            stored = openSheet(db(), login.SIRKOD, request.FISNO);
        sheet_ = stored ? *stored : newSheet(db(), login.SIRKOD, workDate);
    } catch (const db::DbError& error) {
        prompter().error(error.message());
        sheet_.header = {{"SIRKOD", login.SIRKOD}, {"TARIH", workDate}};
    }
    // A sheet asked for but not stored opens empty under its number, as the list asked.
    if (request.OpenExisting && !stored)
        sheet_.header.insert("FISNO", request.FISNO);
    build();
    if (sheet_.lines.empty())
        sheet_.lines.push_back(newLine(sheet_));
    showSheet();
    date_->setFocus();
}

void LoadingCostForm::build() {
    setContextMenuPolicy(Qt::ActionsContextMenu);
    number_ = new QLineEdit(this);
    number_->setObjectName(QStringLiteral("Edit1"));
    number_->setReadOnly(true);
    ui::showFocusInNavy(number_);
    date_ = addDate("TARIH");
    addBox("PARTINO", 20, false);
    addBox("FIRKOD", 20, false);
    addBox("FIRMAADI", 100, true);
    ui::installNumericKeyFilters(box("FIRKOD"));
    auto* recallButton = new QPushButton(s("Yükleme Çağır"), this);
    recallButton->setObjectName(QStringLiteral("YuklemeCagir"));
    recallButton->setToolTip(s("Yükleme Hareketlerini Toplar"));
    recallButton->setAutoDefault(false);
    connect(recallButton, &QPushButton::clicked, this, [this] { recall(); });
    auto* spreadButton = new QPushButton(s("Hesapla"), this);
    spreadButton->setObjectName(QStringLiteral("Hesapla"));
    spreadButton->setAutoDefault(false);
    connect(spreadButton, &QPushButton::clicked, this, [this] { spread(); });

    model_ = new browse::MemoryRowsModel(sheet_.lines, sheetLineColumns(), this);
    grid_ = loading::slip_form::makeGrid(this, QStringLiteral("cxGrid1"), model_);
    summaryModel_ = new browse::MemoryRowsModel(summary_, sheetSummaryColumns(), this);
    auto* summaryGrid = loading::slip_form::makeGrid(this, QStringLiteral("ozet"), summaryModel_);
    summaryGrid->setMaximumHeight(70);
    connect(model_, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& index) { cellChanged(index); });
    connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current, const QModelIndex& previous) { cellLeft(current, previous); });
    ui::onEnter(grid_, [this] { enterInGrid(); });
    ui::onKey(grid_, Qt::Key_F11, [this] { pickStock(); });
    ui::onLeave(box("FIRKOD"), [this] { accountLeft(); });
    ui::onKey(box("FIRKOD"), Qt::Key_F11, [this] { pickAccount(); });
    ui::chainFields({number_, date_, box("PARTINO"), box("FIRKOD"), box("FIRMAADI")},
                    ui::ChainKeys::EnterDownUp);
    ui::onKey(box("FIRMAADI"), Qt::Key_Return, [this] { grid_->setFocus(Qt::TabFocusReason); });

    auto* saveButton =
        addCommand("dxButton1", "Kaydet F2", "Kaydet ", "Kaydet1", Qt::Key_F2, [this] { save(); });
    auto* deleteButton =
        addCommand("dxButton2", "Sil F3", "Kayıt Sil", "KaytSil1", Qt::Key_F3, [this] { remove(); });
    auto* lineButton = addCommand("dxButton3", "Satır Sil F4", "Satır Sil", "SatrSil1", Qt::Key_F4,
                                  [this] { deleteLine(); });
    auto* printButton =
        addCommand("dxButton5", "Yazdır  F8", "Yazdır", "Yazdr1", Qt::Key_F8, [this] { print(); });
    auto* revertButton =
        addCommand("dxButton4", "Vazgeç F10", "Vazgeç", "Vazge1", Qt::Key_F10, [this] { revert(); });
    browse::addKeyedAction(this, s("Fiş Dizaynı"), QStringLiteral("FisDizayni"), Qt::Key_F12,
                           [this] { design(); });
    browse::addKeyedAction(this, s("Stok Kartı Ekle"), QStringLiteral("StokKartiEkle"), {},
                           [this] { ctx_.forms().open(QStringLiteral("Tstokf")); });
    auto* exitButton = addCommand("dxButton7", "Çıkış Esc", "Çıkış", "k1", {}, [this] { close(); });
    ui::onKey(this, Qt::Key_Escape, [this] { close(); });

    ui::Column{
        ui::Row{ui::Group{s("Fiş Bilgisi"),
                          {ui::Form{"İşlem No", number_, ui::br, "Tarihi", date_, ui::br, "Parti No",
                                    box("PARTINO"), ui::br, "Cari Kodu",
                                    ui::Row{box("FIRKOD"), new QLabel(s("[F11 ] Cari Listesi"), this)},
                                    ui::br, "Cari Ünvanı", box("FIRMAADI"), ui::br, recallButton}}},
                spreadButton, ui::st},
        grid_,
        ui::Group{s("Açıklama"), {summaryGrid}},
        ui::Row{saveButton, deleteButton, lineButton, printButton, revertButton, ui::st, exitButton},
    }
        .attachTo(this);
}

void LoadingCostForm::showSheet() {
    const SheetRow& h = sheet_.header;
    number_->setText(sheetNumberText(h.value("FISNO")));
    date_->setDate(h.value("TARIH").toDate());
    box("PARTINO")->setText(h.value("PARTINO").toString());
    box("FIRKOD")->setText(sheetNumberText(h.value("FIRKOD")));
    box("FIRMAADI")->setText(h.value("FIRMAADI").toString());
    model_->reset();
    summary_ = {sheet_.header};
    summaryModel_->reset();
}

void LoadingCostForm::readHeader() {
    SheetRow& h = sheet_.header;
    h.insert("TARIH", date_->date());
    h.insert("PARTINO", box("PARTINO")->text().trimmed());
    h.insert("FIRKOD", box("FIRKOD")->text().trimmed().toDouble());
    h.insert("FIRMAADI", box("FIRMAADI")->text());
}

void LoadingCostForm::appendLine() {
    readHeader();
    model_->appendRow(newLine(sheet_));
    grid_->setCurrentIndex(model_->index(int(sheet_.lines.size()) - 1, 0));
}

// Leaving the code: an active account of the company gives its name and currency; anything else empties both.
void LoadingCostForm::accountLeft() {
    std::optional<QVariantMap> account;
    const QString typed = box("FIRKOD")->text().trimmed();
    try {
        if (loading::slip_form::codeIsNumber(typed))
            account = loading::activeAccount(db(), ctx_.sirketBilgileri().SIRKOD, typed.toDouble());
    } catch (const db::DbError& error) {
        prompter().error(error.message());
        return;
    }
    box("FIRKOD")->setText(account ? sheetNumberText(account->value("FIRKOD")) : QString());
    box("FIRMAADI")->setText(account ? account->value("FIRMAADI").toString().left(100) : QString());
    sheet_.header.insert("DOVIZTURU", account ? account->value("DOVIZCINSI") : QVariant());
    readHeader();
}

void LoadingCostForm::pickAccount() {
    const auto chosen = ctx_.pickers().pick(QStringLiteral("Tfirmag"), {});
    if (!chosen)
        return;
    box("FIRKOD")->setText(sheetNumberText(chosen->value("FIRKOD")));
    box("FIRMAADI")->setText(chosen->value("FIRMAADI").toString().left(100));
    sheet_.header.insert("DOVIZTURU", chosen->value("DOVIZCINSI"));
    readHeader();
    box("FIRKOD")->setFocus();
}

void LoadingCostForm::focusField(const QString& field) {
    if (field == QLatin1String("grid")) {
        grid_->setFocus();
        grid_->setCurrentIndex(model_->index(0, 0));
    } else if (field == QLatin1String("FISNO")) {
        number_->setFocus();
    } else if (QLineEdit* edit = boxes_.value(field)) {
        edit->setFocus();
    }
}

void LoadingCostForm::showFailure(const SheetOutcome& outcome) {
    if (!outcome.message.isEmpty()) {
        if (outcome.failed)
            prompter().error(outcome.message);
        else
            prompter().information(outcome.message);
    }
    focusField(outcome.field);
}

void LoadingCostForm::recall() {
    browse::commitOpenCellEditor(grid_);
    readHeader();
    // The window's one empty line waits for typing; it does not count as a line of the sheet.
    if (sheet_.lines.size() == 1 && idleLine(sheet_.lines.front()) &&
        db::blank(sheet_.lines.front(), "MALKODU"))
        sheet_.lines.clear();
    const SheetOutcome outcome = loadingRecall(db(), ctx_.sirketBilgileri().SIRKOD, sheet_);
    if (sheet_.lines.empty())
        sheet_.lines.push_back(newLine(sheet_));
    showSheet();
    if (!outcome.done())
        showFailure(outcome);
}

void LoadingCostForm::spread() {
    browse::commitOpenCellEditor(grid_);
    readHeader();
    costSpread(sheet_);
    showSheet();
}

void LoadingCostForm::cellChanged(const QModelIndex& index) {
    if (applying_ || !index.isValid() || std::size_t(index.row()) >= sheet_.lines.size())
        return;
    applying_ = true;
    SheetRow& line = sheet_.lines[std::size_t(index.row())];
    const QString field = model_->columns().at(index.column()).edit.field;
    try {
        if (field == QLatin1String("MALKODU") && !db::blank(line, "MALKODU")) {
            if (!stockCodeEntered(db(), ctx_.sirketBilgileri().SIRKOD, line)) {
                prompter().information(QStringLiteral("Stok Kaydı Bulunamadı"));
                if (prompter().confirm(QStringLiteral("Stok Kaydı Tanımlı Değil, Eklemek İstermisiniz ?"),
                                       kCostAttention))
                    ctx_.forms().open(QStringLiteral("Tstokf"));
            }
        } else if (field == QLatin1String("NETMIKTAR") || field == QLatin1String("SATISFIYATI")) {
            lineFigureEntered(line, field);
        }
    } catch (const db::DbError& error) {
        prompter().error(error.message());
    }
    model_->rowChanged(index.row());
    applying_ = false;
}

// Leaving "Stok Kodu" for another column of the grid with an empty code or one not on file sends the cursor
// back to it. The recall's heading and labour lines carry a text and no code by design: trapping the cursor
// there would leave their figures out of reach from their own row.
void LoadingCostForm::cellLeft(const QModelIndex& current, const QModelIndex& previous) {
    if (applying_ || !current.isValid() || !previous.isValid() || current.column() == previous.column() ||
        std::size_t(previous.row()) >= sheet_.lines.size() ||
        model_->columns().at(previous.column()).edit.field != QLatin1String("MALKODU"))
        return;
    const SheetRow& line = sheet_.lines[std::size_t(previous.row())];
    if (db::blank(line, "MALKODU") && !db::blank(line, "MALADI"))
        return;
    bool onFile = false;
    try {
        onFile = stockCardOnFile(db(), ctx_.sirketBilgileri().SIRKOD, line.value("MALKODU").toString());
    } catch (const db::DbError& error) {
        prompter().error(error.message());
    }
    if (!onFile)
        grid_->setCurrentIndex(previous);
}

void LoadingCostForm::enterInGrid() {
    const QModelIndex current = grid_->currentIndex();
    if (!current.isValid())
        return;
    if (current.column() == model_->columnCount() - 1) {
        if (std::size_t(current.row()) + 1 == sheet_.lines.size())
            appendLine();
        else
            grid_->setCurrentIndex(model_->index(current.row() + 1, 0));
        return;
    }
    grid_->setCurrentIndex(model_->index(current.row(), current.column() + 1));
}

void LoadingCostForm::pickStock() {
    const QModelIndex current = grid_->currentIndex();
    if (!current.isValid() || model_->columns().at(current.column()).edit.field != QLatin1String("MALKODU"))
        return;
    const auto chosen = ctx_.pickers().pick(QStringLiteral("Tstoklist"), {});
    if (!chosen)
        return;
    model_->setData(current, chosen->value("STOKTKODU"), Qt::EditRole);
    grid_->setCurrentIndex(model_->index(current.row(), current.column() + 1));
}

void LoadingCostForm::save() {
    browse::commitOpenCellEditor(grid_);
    readHeader();
    const SheetOutcome outcome = saveSheet(db(), ctx_.sirketBilgileri().SIRKOD, sheet_);
    if (!outcome.done()) {
        showFailure(outcome);
        return;
    }
    finish();
}

void LoadingCostForm::remove() {
    number_->setFocus();
    if (prompter().confirm(QStringLiteral("Bodroyu Silmek İstiyormusunuz ?"), kCostAttention)) {
        const SheetOutcome outcome = deleteSheet(db(), ctx_.sirketBilgileri().SIRKOD, sheet_);
        if (!outcome.done()) {
            showFailure(outcome);
            return;
        }
    }
    finish();
}

// The line leaves the screen at once and the store with the next save.
void LoadingCostForm::deleteLine() {
    if (sheet_.lines.empty()) {
        prompter().information(QStringLiteral("Ekranda Silinecek Bilgi Yok"));
        return;
    }
    if (number_->text().trimmed().isEmpty()) {
        number_->setFocus();
        return;
    }
    const int row = grid_->currentIndex().isValid() ? grid_->currentIndex().row() : 0;
    if (!prompter().confirm(QStringLiteral("Satırı Silmek İstiyormusunuz ?"), kCostAttention))
        return;
    model_->removeRow(row);
    if (!sheet_.lines.empty())
        grid_->setCurrentIndex(model_->index(int(sheet_.lines.size()) - 1, 0));
    grid_->setFocus();
}

void LoadingCostForm::revert() {
    if (number_->text().trimmed().isEmpty()) {
        number_->setFocus();
        return;
    }
    if (!prompter().confirm(QStringLiteral("Yaptığınız değişlikliklerden Vazgeçmek İstiyormusunuz  ?"),
                            kCostAttention))
        return;
    sheet_.lines = sheet_.opened;
    showSheet();
}

void LoadingCostForm::addDatasets(report::Report& report) {
    readHeader();
    const auto columns = [this](const QString& table) {
        try {
            return store::columnsOf(db(), table);
        } catch (const db::DbError&) {
            return QStringList();
        }
    };
    report.setDataset(QStringLiteral("Stkfist"),
                      std::make_shared<report_form::RowsDataset>(columns(QStringLiteral("maliyetana")),
                                                                 std::vector<QVariantMap>{sheet_.header}));
    report.setDataset(QStringLiteral("stkdett"), std::make_shared<report_form::RowsDataset>(
                                                     columns(QStringLiteral("maliyetdetay")), sheet_.lines));
}

void LoadingCostForm::print() {
    if (sheet_.lines.empty()) {
        prompter().information(QStringLiteral("Ekranda Yazdırılacak Bilgi Yok"));
        return;
    }
    if (number_->text().trimmed().isEmpty()) {
        number_->setFocus();
        return;
    }
    report::Report report;
    if (const report::Outcome loaded = report.load(s(kLoadingCostTemplate)); !loaded) {
        prompter().error(loaded.message);
        return;
    }
    addDatasets(report);
    report.prepare();
    if (const report::Outcome printed = report.print(); !printed)
        prompter().error(printed.message);
    report.showPreview(ctx_, this, report::Report::PreviewMode::Modeless);
}

void LoadingCostForm::design() {
    report::Report data;
    addDatasets(data);
    report_designer::openReportDesigner(ctx_, s(kLoadingCostTemplate), data.datasets(), this,
                                        report_designer::DesignerMode::Modeless);
}

void LoadingCostForm::finish() {
    close();
}

// Closing drops what was not saved, without a question, and lists the sheets again.
void LoadingCostForm::closeEvent(QCloseEvent* event) {
    try {
        refreshSheetList(ctx_);
    } catch (const db::DbError& error) {
        prompter().error(error.message());
    }
    event->accept();
}

// "Yükleme Maliyetleri": the company's sheets of the dates; the way into the sheet window.
browse::BrowseListDeclaration sheetList() {
    browse::BrowseListDeclaration list;
    list.className = s(kLoadingCostListClass);
    list.caption = s("Yükleme Maliyetleri");
    // The sheets carry no type of their own: the list gives them the 400 the editor opens by, and their date
    // under the name the frame opens an editor by.
    list.rowsStatement =
        s("SELECT *, 400 AS FISTUR, TARIH AS FISTAR FROM maliyetana WHERE SIRKOD = ? AND TARIH "
          "BETWEEN ? AND ? ORDER BY IDNO");
    list.columns = {{s("FISNO"), s("İşlem No"), {}},
                    {s("PARTINO"), s("Parti No"), {}},
                    {s("PLAKA"), s("Plaka"), {}},
                    {s("TARIH"), s("Tarih"), {}},
                    {s("IRSALIYENO"), s("İrsaliye No"), {}},
                    {s("FIRKOD"), s("Alıcı Kodu"), {}},
                    {s("FIRMAADI"), s("Alıcı Ünvanı"), {}},
                    {s("AFIRMAADI"), s("Alt Alıcı Ünvanı"), {}},
                    {s("PALET"), s("Palet Sayısı"), {}},
                    {s("BURUTKG"), s("Bürüt KG"), {}},
                    {s("KASA"), s("Kasa Sayısı"), {}},
                    {s("TOPLAMDARA"), s("Toplam Dara"), {}},
                    {s("NETKG"), s("NET KG"), {}},
                    {s("SATISTUTARI"), s("Toplam Maliyet"), s(kAmount)},
                    {s("PALETMALYET"), s("Palet Maliyet"), s(kAmount)},
                    {s("KASAMALIYET"), s("Kasa Maliyet"), s(kAmount)},
                    {s("KGMALYET"), s("KG Maliyet"), s(kAmount)},
                    {s("NAKLIYECI"), s("Nakliyeci"), {}},
                    {s("SOFOR"), s("Şoför Adı"), {}},
                    {s("SOFORTELEFON"), s("Şoför Telefon"), {}},
                    {s("ACIKLAMA"), s("Açıklama"), {}}};
    using Cell = browse::SummaryCell;
    list.sums = {{s("SATISTUTARI"), Cell::Kind::Sum, s(kAmount)},
                 {s("BURUTKG"), Cell::Kind::Sum, {}},
                 {s("KASA"), Cell::Kind::Sum, {}},
                 {s("PALET"), Cell::Kind::Sum, {}},
                 {s("PALETDARA"), Cell::Kind::Sum, {}},
                 {s("TOPLAMDARA"), Cell::Kind::Sum, {}},
                 {s("KASADARASI"), Cell::Kind::Sum, {}},
                 {s("NETKG"), Cell::Kind::Sum, {}}};
    list.editors = {{400, s(kLoadingCostEditorClass), nullptr, {}}};
    list.newDocuments = {{s("Maliyet Girişi"), s(kLoadingCostEditorClass), 400, std::nullopt, true, true,
                          nullptr, s("MaliyetGirisi")}};
    list.exportName = s("Paketleme Maliyet");
    list.layoutName = s("TMALIYET");
    list.firstDate = [](const QDate& today) { return QDate(today.year(), 1, 1); };
    return list;
}

}  // namespace

QWidget* openLoadingCostEditor(session::FormContext& ctx, const session::UGFatura_& request) {
    return new LoadingCostForm(ctx, request);
}

void registerLoadingCostForms(session::FormRegistry& registry) {
    registry.registerForm(s(kLoadingCostListClass),
                          [](session::FormContext& ctx, const std::any&) -> QWidget* {
                              return new browse::BrowseListForm(ctx, sheetList());
                          });
    registry.registerForm(s(kLoadingCostEditorClass), [](session::FormContext& ctx, const std::any& request) {
        session::UGFatura_ asked;
        if (const auto* given = std::any_cast<session::UGFatura_>(&request))
            asked = *given;
        return openLoadingCostEditor(ctx, asked);
    });
}

}  // namespace zitra::planning
