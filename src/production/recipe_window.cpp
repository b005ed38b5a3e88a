#include "production/recipe_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <optional>

#include "browse/memory_rows_model.h"
#include "browse/row_editor.h"
#include "browse/rows_model.h"
#include "code_forms/code_form_parts.h"
#include "db/change_counter.h"
#include "db/db_error.h"
#include "db/row_values.h"
#include "documents/family/document_editor_form.h"
#include "format/date_text.h"
#include "format/masks.h"
#include "format/number_text.h"
#include "production/detail_rows.h"
#include "production/hand_over.h"
#include "production/order_store.h"
#include "production/production_browsers.h"
#include "production/production_slip.h"
#include "production/recipe_grid_keys.h"
#include "production/recipe_member_window.h"
#include "production/recipe_print.h"
#include "production/recipe_recalc.h"
#include "production/recipe_rows.h"
#include "production/recipe_store.h"
#include "report/report.h"
#include "report_designer/report_designer.h"
#include "session/clock.h"
#include "session/open_requests.h"
#include "text/source_text.h"
#include "ui/field_keys.h"
#include "ui/layout_builder.h"

namespace zitra::production {

namespace {

using browse::CellKind;
using browse::MemoryColumn;
using text::s;

MemoryColumn textColumn(const char* field, const char* caption, bool readOnly = false) {
    return {{s(field), CellKind::Text, 0, readOnly, {}}, QString::fromUtf8(caption), {}};
}
MemoryColumn numberColumn(const char* field, const char* caption, bool readOnly = false) {
    return {{s(field), CellKind::Decimal, 0, readOnly, {}}, QString::fromUtf8(caption), format::kPriceMask};
}

// A recipe or a production order: its header fields, one grid per detail table on its own tab, "Kaydet",
// "Sil" and the close question; an order also takes "Çarpan". The rows stay in the window until "Kaydet"
// writes them all in one transaction.
class RecipeWindow : public QWidget {
  public:
    RecipeWindow(session::FormContext& ctx, bool order, RecipeDocument doc)
        : ctx_(ctx), order_(order), doc_(std::move(doc)) {
        setObjectName(QString::fromLatin1(order ? kOrderEditorClass : kRecipeEditorClass));
        setWindowTitle(order ? s("Üretim Emri") : s("Üretim Reçetesi"));
        build();
        showDocument();
        baseline_ = snapshot();
    }

    // The grids read the rows this window holds: it is hidden before they go.
    ~RecipeWindow() override { browse::hideWhileMembersLive(this); }

  protected:
    void closeEvent(QCloseEvent* event) override {
        readHeader();
        if (snapshot() != baseline_) {
            const auto answer = ctx_.prompter().question(
                documents::DocumentEditorForm::closeQuestion(),
                session::Answer::Yes | session::Answer::No | session::Answer::Cancel);
            if (answer == session::Answer::Cancel) {
                event->ignore();
                return;
            }
            if (answer == session::Answer::Yes && !save()) {
                event->ignore();
                return;
            }
        }
        QWidget::closeEvent(event);
    }

  private:
    CostBasis basis() const { return order_ ? CostBasis::Order : CostBasis::Recipe; }
    db::Database& db() const { return code_forms::requireDatabase(ctx_); }

    QLineEdit* headerField(const char* column, QFormLayout* form, const char* caption,
                           bool readOnly = false) {
        auto* field = new QLineEdit(this);
        field->setObjectName(s(column));
        field->setReadOnly(readOnly);
        form->addRow(QString::fromUtf8(caption), field);
        fields_.append({s(column), field});
        return field;
    }

    QTableView* grid(const char* name, std::vector<QVariantMap>& rows, QList<MemoryColumn> columns,
                     std::function<void(int row, const QString& field)> entered) {
        auto* model = new browse::MemoryRowsModel(rows, std::move(columns), this);
        auto* view = new QTableView(this);
        view->setObjectName(s(name));
        view->setModel(model);
        // Numbers are typed as the number fields take them: "1,2" is one and two tenths.
        view->setItemDelegate(browse::makeCellDelegate(model->editColumns(), nullptr, view));
        models_.append(model);
        views_.append(view);
        connect(model, &QAbstractItemModel::dataChanged, this,
                [this, model, entered](const QModelIndex& index) {
                    if (recalculating_ || !entered)
                        return;
                    recalculating_ = true;
                    entered(index.row(), model->columns().at(index.column()).edit.field);
                    recalculating_ = false;
                    refreshRows();
                });
        return view;
    }

    void build() {
        keys_ = std::make_unique<RecipeGridKeys>(
            ctx_, doc_, order_, [this] { readHeader(); }, [this] { refreshRows(); });
        auto* header = new QWidget(this);
        auto* form = new QFormLayout(header);
        if (order_)
            headerField("PARTINO", form, "Parti No", true);
        headerField("RECETE_KODU", form, "Reçete Kodu", order_);
        headerField("RECETE_ADI", form, "Reçete Adı", order_);
        QLineEdit* material = headerField("MALZEME_KODU", form, "Malzeme Kodu", order_);
        if (!order_) {
            ui::onEnter(material, [this] { typedMainMaterial(); });
            ui::onKey(material, Qt::Key_F11, [this] { pickMainMaterial(); });
            form->addRow(QString(), button(".........", "MalzemeSec", [this] { pickMainMaterial(); }));
        }
        headerField("MALZEME_ADI", form, "Malzeme Adı", order_);
        headerField("SURE", form, "Toplam Süre");
        headerField("ACIKLAMA", form, "Açıklama");
        if (order_) {
            multiplier_ = headerField("CARPAN", form, "Çarpan");
            multiplier_->installEventFilter(this);
            headerField("TESLIM_TARIHI", form, "Teslim Tarihi");
            headerField("DURUM", form, "Aşama", true);
        }
        totals_ = new QLabel(this);
        totals_->setObjectName(s("toplamlar"));

        auto* tabs = new QTabWidget(this);
        tabs->setObjectName(s("sayfalar"));
        QTableView* mainGrid = grid(
            "mamul", mainRows_,
            {textColumn("MALZEME_KODU", "Mazleme Kodu", true), textColumn("MALZEME_ADI", "Malzeme Adı", true),
             textColumn("BIRIM", "Birim", true), numberColumn("MIKTAR", "Miktar", order_),
             numberColumn("BIRIM_MALIYET", "Birim Maliyet", true),
             numberColumn("TOPLAM_MALIYET", "Toplam Maliyet", true),
             numberColumn("KALAN_MIKTAR", "Kalan Miktar", true)},
            [this](int, const QString&) {
                doc_.mainProduct = mainRows_.front();
                recalculate(doc_, basis());
            });
        tabs->addTab(mainGrid, s("Ana Mamul"));
        byProductGrid_ =
            grid("yanmamul", doc_.byProducts,
                 {textColumn("MALZEME_KODU", "Mazleme Kodu"), textColumn("MALZEME_ADI", "Malzeme Adı"),
                  textColumn("BIRIM", "Birim"), numberColumn("FIRE_ORANI", "Üretim Oranı"),
                  numberColumn("FIRE_MIKTARI", "Miktarı", true), numberColumn("FIRE_TUTARI", "Tutarı", true)},
                 [this](int row, const QString& field) {
                     if (field == QLatin1String("FIRE_ORANI"))
                         enterByProductShare(doc_, std::size_t(row), basis());
                     else
                         recalculate(doc_, basis());
                 });
        keys_->attach(byProductGrid_, RecipeGrid::ByProducts);
        tabs->addTab(byProductGrid_, s("Üretilecek Yan Mamul"));
        QList<MemoryColumn> inputColumns{textColumn("MALZEME_KODU", "Malzeme Kodu"),
                                         textColumn("MALZEME_ADI", "Malzeme Adı"),
                                         numberColumn("BURUTMIKTARI", "Bürüt Miktar"),
                                         numberColumn("FIREMIKTARI", "Fire Miktarı"),
                                         numberColumn("MIKTAR", "Net Miktar"),
                                         numberColumn("FIREORANI", "Fire Oranı%"),
                                         textColumn("BIRIM", "Birim"),
                                         numberColumn("BIRIM_FIYAT", "Birim Fiyat"),
                                         numberColumn("TUTAR", "Tutar", true),
                                         numberColumn("BIRIM_MIKTAR", "Birim Miktar")};
        // An order's inputs name the warehouse the start's slips take them from (F11 picks it).
        if (order_)
            inputColumns << textColumn("DEPO_KODU", "Depo Kodu", true)
                         << textColumn("DEPO_ADI", "Depo Adı", true);
        inputGrid_ = grid("girdiler", doc_.inputs, inputColumns,
                          [this](int row, const QString& field) { enteredInput(row, field); });
        keys_->attach(inputGrid_, RecipeGrid::Inputs);
        tabs->addTab(inputGrid_, s("Girdiler"));
        costGrid_ = grid(
            "masraflar", doc_.costItems,
            {textColumn("MALZEME_KODU", "Malzeme Kodu", true), textColumn("MALZEME_ADI", "Malzeme Adı", true),
             textColumn("HESAPLAMA", "Hesaplama Türü", true), numberColumn("MIKTAR", "Miktar", order_),
             textColumn("BIRIM", "Birim", true), numberColumn("BIRIM_FIYAT", "Birim Fiyat", true),
             numberColumn("TUTAR", "Tutar", true)},
            [this](int row, const QString&) { enterCostQuantity(doc_, std::size_t(row), basis()); });
        keys_->attach(costGrid_, RecipeGrid::CostItems);
        tabs->addTab(costGrid_, s("Masraflar"));
        tabs_ = tabs;
        keys_->setTabs(tabs, mainGrid);
        if (!order_)
            tabs->addTab(grid("araclar", doc_.tools,
                              {textColumn("MALZEME_KODU", "Malzeme Kodu"),
                               textColumn("MALZEME_ADI", "Malzeme Adı"), numberColumn("MIKTAR", "Miktar")},
                              [this](int, const QString&) { recalculate(doc_, basis()); }),
                         s("Araç Kullanımı"));

        auto* commands = new QWidget(this);
        auto* row = new QHBoxLayout(commands);
        row->addStretch();
        row->addWidget(button("Kaydet", "Kaydet", [this] { save(); }));
        row->addWidget(button("Sil", "Sil", [this] { remove(); }));
        row->addWidget(button("Satır Sil", "SatirSil", [this] { keys_->removeCurrentRow(); }));
        if (order_)
            row->addWidget(button("Üretimi Başlat ", "UretimiBaslat", [this] { start(); }));
        row->addWidget(button("Yazdır", "Yazdir", [this] { print(); }));
        row->addWidget(button("Çıkış", "Cikis", [this] { close(); }));
        auto* design = new QAction(order_ ? s("Form Dizayn") : s("Form Dizaynı"), this);
        design->setObjectName(s("FormDizayn"));
        connect(design, &QAction::triggered, this, [this] { designTemplate(); });
        addAction(design);
        setContextMenuPolicy(Qt::ActionsContextMenu);
        ui::Column{header, totals_, tabs, commands}.attachTo(this);
    }

    QPushButton* button(const char* caption, const char* name, std::function<void()> run) {
        auto* b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(s(name));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, std::move(run));
        return b;
    }

    // The main material typed with Enter: a code without a stock card puts the product's code back.
    void typedMainMaterial() {
        QLineEdit* field = fieldOf("MALZEME_KODU");
        const QString code = field->text().trimmed();
        const std::optional<QVariantMap> card = findStockCard(db(), ctx_.sirketBilgileri().SIRKOD, code);
        if (!card) {
            ctx_.prompter().information(s("Malzeme Kaydı Bulunmadı!"));
            field->setText(doc_.mainProduct.value(s("MALZEME_KODU")).toString());
            field->setFocus();
            return;
        }
        readHeader();
        if (code != doc_.mainProduct.value(s("MALZEME_KODU")).toString())
            takeMainMaterial(doc_, *card, true);
        recalculate(doc_, basis());
        refreshRows();
        tabs_->setCurrentWidget(inputGrid_);
        inputGrid_->setFocus();
    }

    void pickMainMaterial() {
        const auto picked = ctx_.pickers().pick(s("Tstoklist"), std::any());
        if (picked) {
            readHeader();
            takeMainMaterial(doc_, *picked, false);
            recalculate(doc_, basis());
            refreshRows();
        }
        fieldOf("MALZEME_ADI")->setFocus();
    }

    QLineEdit* fieldOf(const char* column) const {
        for (const auto& [name, field] : fields_)
            if (name == QLatin1String(column))
                return field;
        return nullptr;
    }

    void enteredInput(int row, const QString& field) {
        if (field == QLatin1String("MALZEME_KODU")) {
            const QString previous =
                std::size_t(row) < inputCodes_.size() ? inputCodes_[std::size_t(row)] : QString();
            const QString refusal = enterInputCode(db(), ctx_.sirketBilgileri().SIRKOD, doc_,
                                                   std::size_t(row), previous, basis());
            if (!refusal.isEmpty())
                ctx_.prompter().information(refusal);
            return;
        }
        static const QHash<QString, InputEntry> entries{
            {s("BURUTMIKTARI"), InputEntry::GrossQuantity}, {s("MIKTAR"), InputEntry::NetQuantity},
            {s("FIREMIKTARI"), InputEntry::WasteQuantity},  {s("FIREORANI"), InputEntry::WasteRate},
            {s("BIRIM_FIYAT"), InputEntry::UnitPrice},      {s("BIRIM_MIKTAR"), InputEntry::UnitQuantity}};
        if (entries.contains(field))
            enterInputValue(doc_, std::size_t(row), entries.value(field), basis());
        else
            recalculate(doc_, basis());
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == multiplier_ && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                applyTypedMultiplier();
                return true;
            }
        }
        return QWidget::eventFilter(watched, event);
    }

    void applyTypedMultiplier() {
        readHeader();
        if (applyMultiplier(doc_, multiplier_->text()) == MultiplierResult::NotWhole) {
            ctx_.prompter().information(s("Çarpan Tam Sayı Olmalıdır"));
            multiplier_->setFocus();
            return;
        }
        refreshRows();
    }

    // The header fields into the document; numbers as numbers.
    void readHeader() {
        for (const auto& [column, field] : fields_) {
            if (field->isReadOnly())
                continue;
            if (column == QLatin1String("TESLIM_TARIHI")) {
                const std::optional<QDate> date = format::parseDate(field->text().trimmed());
                doc_.header.insert(column, date ? QVariant(*date) : QVariant());
                continue;
            }
            if (column == QLatin1String("SURE") || column == QLatin1String("CARPAN")) {
                const std::optional<double> value = format::parseNumber(field->text().trimmed());
                if (value)
                    doc_.header.insert(column, *value);
                continue;
            }
            doc_.header.insert(column, field->text());
        }
    }

    void showDocument() {
        mainRows_ = {doc_.mainProduct};
        inputCodes_.clear();
        for (const QVariantMap& row : doc_.inputs)
            inputCodes_.push_back(row.value(s("MALZEME_KODU")).toString());
        for (const auto& [column, field] : fields_) {
            const QVariant value = doc_.header.value(column);
            if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime) {
                field->setText(value.toDate().toString(s("dd.MM.yyyy")));
                continue;
            }
            field->setText(value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Int ||
                                   value.typeId() == QMetaType::LongLong
                               ? format::formatGeneral(value.toDouble())
                               : value.toString());
        }
        // Each grid keeps its current cell through the new rows, as far as the rows still reach it.
        QList<QPair<int, int>> cells;
        for (QTableView* view : views_)
            cells.append({view->currentIndex().row(), view->currentIndex().column()});
        for (browse::MemoryRowsModel* model : models_) model->reset();
        for (qsizetype i = 0; i < views_.size(); ++i) {
            QAbstractItemModel* model = views_[i]->model();
            const int row = std::min(cells[i].first, model->rowCount() - 1);
            if (row >= 0 && cells[i].second >= 0)
                views_[i]->setCurrentIndex(model->index(row, cells[i].second));
        }
        totals_->setText(s("Toplam Hammadde: %1   Toplam: %2   Birim Maliyet: %3")
                             .arg(format::formatGeneral(db::number(doc_.header, "TOPLAM_HAMMADE")),
                                  format::formatGeneral(db::number(doc_.header, "TOPLAM")),
                                  format::formatGeneral(db::number(doc_.header, "BIRIM_MALIYET"))));
    }

    void refreshRows() { showDocument(); }

    QString snapshot() const {
        QStringList parts;
        const auto add = [&parts](const QVariantMap& row) {
            for (auto it = row.constBegin(); it != row.constEnd(); ++it)
                parts.append(it.key() + QLatin1Char('=') + it.value().toString());
            parts.append(s("|"));
        };
        add(doc_.header);
        add(doc_.mainProduct);
        for (const auto* rows : {&doc_.byProducts, &doc_.inputs, &doc_.costItems, &doc_.tools})
            for (const QVariantMap& row : *rows) add(row);
        return parts.join(QLatin1Char(';'));
    }

    bool save() {
        for (QTableView* view : views_) browse::commitOpenCellEditor(view);
        readHeader();
        if (!order_) {
            const QString refusal = recipeSaveRefusal(doc_);
            if (!refusal.isEmpty()) {
                ctx_.prompter().information(refusal);
                return false;
            }
        }
        try {
            if (order_)
                saveOrder(db(), doc_);
            else
                saveRecipe(db(), doc_);
        } catch (const ProductionRefusal& refused) {
            ctx_.prompter().information(refused.message());
            return false;
        } catch (const db::StaleWindow&) {
            ctx_.prompter().warning(db::staleWindowMessage(), s("Dikkat"));
            return false;
        } catch (const db::DbError& error) {
            ctx_.prompter().error(error.message());
            return false;
        }
        showDocument();
        baseline_ = snapshot();
        refreshLists();
        return true;
    }

    // The list of the window's kind shows what was stored.
    void refreshLists() const { refreshProductionLists(order_ ? kTrackingListClass : kRecipeListClass); }

    // "Üretimi Başlat ": the order is saved, marked started under a lock (a second window's start is refused)
    // and its slips open one after another, each when the one before it closes.
    void start() {
        if (!save())
            return;
        const auto& login = ctx_.sirketBilgileri();
        std::vector<ProductionSlip> slips;
        try {
            const RecipeDocument started =
                startProduction(db(), login.SIRKOD, db::number(doc_.header, "PARTINO"), ctx_.clock().now());
            const QDate workDate = format::parseDate(login.WorkDate).value_or(ctx_.clock().today());
            slips = prepareSlips(db(), {login.SIRKOD, workDate, login.PARA}, started);
            doc_ = started;
            refreshLists();
        } catch (const ProductionRefusal& refused) {
            ctx_.prompter().information(refused.message());
            return;
        } catch (const db::DbError& error) {
            ctx_.prompter().error(error.message());
            return;
        }
        showDocument();
        baseline_ = snapshot();
        openSlips(std::move(slips), 0);
    }

    // "Yazdır": the document as it stands in the window, on its template, in a modal preview.
    void print() {
        for (QTableView* view : views_) browse::commitOpenCellEditor(view);
        readHeader();
        report::Report report;
        if (const report::Outcome loaded = report.load(recipeTemplateFile(order_)); !loaded) {
            ctx_.prompter().error(loaded.message);
            return;
        }
        const report::DataSources data = recipeDatasets(doc_);
        for (const QString& name : data.names()) report.setDataset(name, *data.find(name));
        report.prepare();
        report.showPreview(ctx_, this, report::Report::PreviewMode::Modal);
    }

    void designTemplate() {
        readHeader();
        report_designer::openReportDesigner(ctx_, recipeTemplateFile(order_), recipeDatasets(doc_), this,
                                            report_designer::DesignerMode::Modeless);
    }

    void openSlips(std::vector<ProductionSlip> slips, std::size_t next) {
        if (next >= slips.size())
            return;
        const auto& login = ctx_.sirketBilgileri();
        const QDate workDate = format::parseDate(login.WorkDate).value_or(ctx_.clock().today());
        documents::EditorLogin who{login.SIRKOD,    login.UserCode,        login.PARA,        workDate,
                                   login.UserName,  login.YETKI,           login.CompanyName, login.DONEM,
                                   login.DONEMKODU, login.CurrencyRiskMode};
        auto editor = std::make_unique<ProductionSlipEditor>(
            db(), slips[next], db::number(doc_.header, "PARTINO"), std::move(who));
        session::UGFatura_ request;
        request.FISTUR = slips[next].type;
        QWidget* window = productionSlipWindow(ctx_, std::move(editor), request);
        window->setAttribute(Qt::WA_DeleteOnClose);
        QObject::connect(window, &QObject::destroyed, this,
                         [this, slips, next] { openSlips(slips, next + 1); });
        window->show();
    }

    void remove() {
        if (doc_.loaded.isEmpty()) {
            ctx_.prompter().information(s("Ekranda Silinecek Bilgi Yok"));
            return;
        }
        if (!ctx_.prompter().confirm(s("Kaydı Silmek İstiyormusunuz  ? "), s("Dikkat")))
            return;
        try {
            if (order_)
                deleteOrder(db(), doc_);
            else
                deleteRecipe(db(), doc_);
        } catch (const ProductionRefusal& refused) {
            ctx_.prompter().information(refused.message());
            return;
        } catch (const db::StaleWindow&) {
            ctx_.prompter().warning(db::staleWindowMessage(), s("Dikkat"));
            return;
        }
        baseline_ = snapshot();
        refreshLists();
        close();
    }

    session::FormContext& ctx_;
    bool order_;
    RecipeDocument doc_;
    std::vector<QVariantMap> mainRows_;
    QList<QPair<QString, QLineEdit*>> fields_;
    QList<browse::MemoryRowsModel*> models_;
    QList<QTableView*> views_;
    QLineEdit* multiplier_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    std::unique_ptr<RecipeGridKeys> keys_;
    QTableView* byProductGrid_ = nullptr;
    QTableView* inputGrid_ = nullptr;
    QTableView* costGrid_ = nullptr;
    std::vector<QString> inputCodes_;  // each input row's code as last accepted
    QLabel* totals_ = nullptr;
    QString baseline_;
    bool recalculating_ = false;
};

QWidget* openRecipeWindow(session::FormContext& ctx, bool order, const std::any& request) {
    const auto* open = std::any_cast<session::UGIsEmri_>(&request);
    const QString company = ctx.sirketBilgileri().SIRKOD;
    db::Database& db = code_forms::requireDatabase(ctx);
    std::optional<RecipeDocument> doc;
    try {
        if (order) {
            double batch = open && open->OpenExisting ? open->PARTINO.toDouble() : 0;
            if (open && !open->OpenExisting)
                batch = createOrder(db, company, open->RECETE_KODU, open->RECETE_ADI, ctx.clock().now());
            if (batch > 0)
                doc = loadOrder(db, company, batch);
        } else if (open && open->OpenExisting) {
            doc = loadRecipe(db, company, open->RECETE_KODU, open->RECETE_ADI);
        } else {
            doc = newRecipe(company);
        }
    } catch (const ProductionRefusal& refused) {
        ctx.prompter().information(refused.message());
        return nullptr;
    }
    if (!doc) {
        ctx.prompter().information(order ? recipeMissingMessage() : s("Reçete Bulunamadı"));
        return nullptr;
    }
    return new RecipeWindow(ctx, order, std::move(*doc));
}

}  // namespace

void registerRecipeWindows(session::FormRegistry& registry) {
    registry.registerForm(QString::fromLatin1(kRecipeEditorClass), openRecipeMemberWindow);
    registry.registerForm(QString::fromLatin1(kOrderEditorClass),
                          [](session::FormContext& ctx, const std::any& request) {
                              return openRecipeWindow(ctx, true, request);
                          });
}

}  // namespace zitra::production
