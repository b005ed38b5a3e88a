#include "planning/loading_cost_forms.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>

#include "browse/browse_list_form.h"
#include "browse/memory_rows_model.h"
#include "browse/row_editor.h"
#include "browse/rows_model.h"
#include "db/db_error.h"
#include "documents/family/document_editor_form.h"
#include "documents/family/lines_model.h"
#include "loading/slip_form_parts.h"
#include "planning/loading_cost_member.h"
#include "report/handed_sources.h"
#include "report/report.h"
#include "report_designer/report_designer.h"
#include "report_form/rows_dataset.h"
#include "session/form_context.h"
#include "session/form_registry.h"
#include "session/picker_launcher.h"
#include "session/prompter.h"
#include "text/source_text.h"
#include "ui/guarded.h"
#include "ui/typed_capitals.h"

namespace zitra::planning {

using documents::EditorCommand;

namespace {

using text::s;

const char kAmount[] = "###,##0.#0";

browse::MemoryColumn sheetColumn(const char* field, browse::CellKind kind, int width, const char* caption,
                                 const char* mask = "", bool readOnly = false) {
    return browse::MemoryColumn{{s(field), kind, width, readOnly}, s(caption), s(mask)};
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

void refreshSheetList(session::FormContext& ctx) {
    browse::refreshOpenList(ctx, s(kLoadingCostListClass));
}

// "Yükleme Maliyet Hesaplama İşlemi": the family's window with the widget names of the sheet's own screen,
// the recall and the spread, the summary of the sheet's header under the lines, and the sheet's print.
class LoadingCostForm : public documents::DocumentEditorForm, public report::HandsTemplates {
  public:
    LoadingCostForm(session::FormContext& ctx, std::unique_ptr<documents::DocumentEditor> editor,
                    const session::UGFatura_& request)
        : DocumentEditorForm(ctx, std::move(editor), request) {
        for (const auto& [from, to] : {std::pair{"FISNO", "Edit1"}, std::pair{"DBGrid1", "cxGrid1"}})
            if (QWidget* widget = findChild<QWidget*>(s(from)))
                widget->setObjectName(s(to));
        nameSlipBarHandles();
        using enum EditorCommand;
        nameCommandWidgets({{Recall, "YuklemeCagir"}, {Spread, "Hesapla"}});
        if (auto* recall = findChild<QWidget*>(QStringLiteral("YuklemeCagir")))
            recall->setToolTip(s("Yükleme Hareketlerini Toplar"));
        if (auto* name = findChild<QLineEdit*>(QStringLiteral("FIRMAADI")))
            ui::typeInCapitals(name);
        // The family's footer figures are none of a sheet's: the sheet's summary stands in their place.
        if (auto* profit = findChild<QGroupBox*>(QStringLiteral("footerProfit")))
            profit->parentWidget()->hide();
        summaryModel_ = new browse::MemoryRowsModel(summary_, sheetSummaryColumns(), this);
        auto* summaryGrid = loading::slip_form::makeGrid(this, QStringLiteral("ozet"), summaryModel_);
        summaryGrid->setMaximumHeight(70);
        auto* box = new QGroupBox(s("Açıklama"), this);
        auto* boxLayout = new QVBoxLayout(box);
        boxLayout->addWidget(summaryGrid);
        if (auto* column = qobject_cast<QBoxLayout*>(layout()))
            column->insertWidget(column->count() - 1, box);
        ui::connect(
            grid()->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current, const QModelIndex& previous) { cellLeft(current, previous); });
        // A sheet asked for but not stored opens empty under its number, as the list asked.
        if (request_.OpenExisting && !editor_->isLoaded()) {
            editor_->header().set("FISNO", request_.FISNO);
            showHeaderField(QStringLiteral("FISNO"));
        }
        // The sheet waits for typing on one empty line.
        if (editor_->lines().empty()) {
            editor_->appendLine();
            linesModel()->reload();
        }
        showFooter();
    }
    // The summary grid reads the window's copy of the header: the window hides before it goes.
    ~LoadingCostForm() override { browse::hideWhileMembersLive(this); }

    // The print's and the designer's template and datasets.
    std::vector<report::TemplateHanding> handedTemplates() const override {
        return {report::handingOf(s(kLoadingCostTemplate), sheetSources())};
    }

  protected:
    // After the window closed: the list shows what its save or delete left.
    void afterClosed() override { refreshSheetList(ctx_); }

    LoadingCostEditor& sheet() { return static_cast<LoadingCostEditor&>(*editor_); }

    bool headerCheck(int) override { return true; }
    void documentNumberLeft() override {}
    void currencyCheckStep() override {}

    // Leaving the code: an active account of the company gives its name and currency; anything else
    // empties both.
    void accountEnterStep() override {
        const QString code = headerText(QStringLiteral("FIRKOD")).trimmed();
        try {
            sheet().accountEnter(loading::slip_form::codeIsNumber(code) ? code.toDouble() : 0.0);
        } catch (const db::DbError& error) {
            ctx_.prompter().error(error.message());
        }
        showHeaderField(QStringLiteral("FIRKOD"));
        showHeaderField(QStringLiteral("FIRMAADI"));
    }

    void showFooter() override {
        if (!summaryModel_)
            return;
        summary_ = {editor_->header().toMap()};
        summaryModel_->reset();
    }

    // Enter on the code of a line that has a text and no code (the recall's heading and labour lines) goes
    // on: their figures stay within reach from their own row.
    bool gridKey(const QKeyEvent& event) override {
        const QModelIndex at = grid()->currentIndex();
        if ((event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) && at.isValid() &&
            linesModel()->column(at.column()).field == QLatin1String("MALKODU")) {
            const documents::DocRow& line = editor_->lines()[std::size_t(at.row())];
            if (line.isEmpty("MALKODU") && !line.isEmpty("MALADI")) {
                grid()->setCurrentIndex(linesModel()->index(at.row(), at.column() + 1));
                return true;
            }
        }
        if (event.key() != Qt::Key_F11 || !at.isValid() ||
            linesModel()->column(at.column()).field != QLatin1String("MALKODU"))
            return DocumentEditorForm::gridKey(event);
        const auto chosen = ctx_.pickers().pick(editor_->profile().stockPickClass, {});
        if (chosen) {
            linesModel()->setData(at, chosen->value(QStringLiteral("STOKTKODU")), Qt::EditRole);
            grid()->setCurrentIndex(linesModel()->index(at.row(), at.column() + 1));
        }
        return true;
    }

    void slipPrintStep() override {
        if (editor_->lines().empty()) {
            ctx_.prompter().information(QStringLiteral("Ekranda Yazdırılacak Bilgi Yok"));
            return;
        }
        report::Report report;
        if (const report::Outcome loaded = report.load(s(kLoadingCostTemplate)); !loaded) {
            ctx_.prompter().error(loaded.message);
            return;
        }
        for (auto& [name, table] : sheetTables()) report.setDataset(name, std::move(table));
        report.prepare();
        if (const report::Outcome printed = report.print(); !printed)
            ctx_.prompter().error(printed.message);
        report.showPreview(ctx_, this, report::Report::PreviewMode::Modeless);
    }

    void templateDesignStep() override {
        report_designer::openReportDesigner(ctx_, s(kLoadingCostTemplate), sheetSources(), this,
                                            report_designer::DesignerMode::Modeless);
    }

    void memberCommandStep(EditorCommand command) override {
        if (command == EditorCommand::StockCard) {
            ctx_.forms().open(QStringLiteral("Tstokf"));
            return;
        }
        if (!finishFocusedField())
            return;
        SheetOutcome outcome;
        if (command == EditorCommand::Recall)
            outcome = sheet().recall();
        else if (command == EditorCommand::Spread)
            sheet().spread();
        // The sheet keeps one empty line to type on.
        if (editor_->lines().empty())
            editor_->appendLine();
        linesModel()->reload();
        for (const char* column : {"FIRKOD", "FIRMAADI"}) showHeaderField(s(column));
        showFooter();
        if (outcome.done())
            return;
        if (!outcome.message.isEmpty()) {
            if (outcome.failed)
                ctx_.prompter().error(outcome.message);
            else
                ctx_.prompter().information(outcome.message);
        }
        if (!outcome.field.isEmpty())
            focusHeader(outcome.field);
    }

  private:
    // Leaving "Stok Kodu" for another column with an empty code or one not on file sends the cursor back to
    // it. The recall's heading and labour lines carry a text and no code by design: trapping the cursor
    // there would leave their figures out of reach from their own row.
    void cellLeft(const QModelIndex& current, const QModelIndex& previous) {
        if (!current.isValid() || !previous.isValid() || current.column() == previous.column() ||
            std::size_t(previous.row()) >= editor_->lines().size() ||
            linesModel()->column(previous.column()).field != QLatin1String("MALKODU"))
            return;
        const documents::DocRow& line = editor_->lines()[std::size_t(previous.row())];
        if (line.isEmpty("MALKODU") && !line.isEmpty("MALADI"))
            return;
        bool onFile = false;
        try {
            onFile = stockCardOnFile(*ctx_.database(), editor_->login().company, line.text("MALKODU"));
        } catch (const db::DbError& error) {
            ctx_.prompter().error(error.message());
        }
        if (!onFile)
            grid()->setCurrentIndex(previous);
    }

    // The sheet's header and lines as its template reads them, under every column of their tables. Each is a
    // shared copy, so a modeless preview or designer outlives the window's rows.
    std::vector<std::pair<QString, std::shared_ptr<const report::ReportDataset>>> sheetTables() const {
        const auto columns = [this](const QString& table) {
            try {
                return store::columnsOf(*ctx_.database(), table);
            } catch (const db::DbError&) {
                return QStringList();
            }
        };
        const CostSheet shown = sheetOf(*editor_);
        return {{QStringLiteral("Stkfist"),
                 std::make_shared<report_form::RowsDataset>(columns(QStringLiteral("maliyetana")),
                                                            std::vector<QVariantMap>{shown.header})},
                {QStringLiteral("stkdett"), std::make_shared<report_form::RowsDataset>(
                                                columns(QStringLiteral("maliyetdetay")), shown.lines)}};
    }

    report::DataSources sheetSources() const {
        report::DataSources data;
        for (auto& [name, table] : sheetTables()) data.add(name, std::move(table));
        return data;
    }

    std::vector<QVariantMap> summary_;
    browse::MemoryRowsModel* summaryModel_ = nullptr;
};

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
    // A sheet is found by its number alone, whoever its buyer.
    session::UGFatura_ open = request;
    if (open.OpenExisting) {
        try {
            open.FIRKOD = storedSheetBuyer(*ctx.database(), ctx.sirketBilgileri().SIRKOD, open.FISNO);
        } catch (const db::DbError& error) {
            ctx.prompter().error(error.message());
        }
    }
    return documents::openMemberWindow(
        ctx, &open, kLoadingCostType,
        [](db::Database& db, documents::EditorLogin login) -> std::unique_ptr<documents::DocumentEditor> {
            return std::make_unique<LoadingCostEditor>(db, std::move(login));
        },
        [](session::FormContext& c, std::unique_ptr<documents::DocumentEditor> editor,
           const session::UGFatura_& opened) -> QWidget* {
            return new LoadingCostForm(c, std::move(editor), opened);
        });
}

void registerLoadingCostForms(session::FormRegistry& registry) {
    browse::declareListEditors(registry, sheetList());
    registry.registerForm(s(kLoadingCostListClass), [](session::FormContext& ctx) -> QWidget* {
        return new browse::BrowseListForm(ctx, sheetList());
    });
    registry.registerForm<session::UGFatura_>(
        s(kLoadingCostEditorClass), [](session::FormContext& ctx, const session::UGFatura_* request) {
            return openLoadingCostEditor(ctx, session::orEmpty(request));
        });
}

}  // namespace zitra::planning
