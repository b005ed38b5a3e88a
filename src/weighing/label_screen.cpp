/*
 * Runs the label screen: a list of items to print, two panels of layout settings with a live
 * preview, and commands to fill, save, open and print the list. The widget is built in the
 * constructor, while the layout, the saved list and handed-over items are loaded on the first
 * show. items_ and layout_ hold the data; the grid and panels are refilled from them, and typed
 * cells are written back through itemChanged handlers that two flags silence during refilling.
 * Printing turns items_ into label rows and hands them to a report.
 */
#include "weighing/label_screen.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QTableWidget>

#include "db/db_error.h"
#include "report/handed_templates.h"
#include "report/report.h"
#include "report_designer/report_designer.h"
#include "settings/program_folder.h"
#include "shell/command_requests.h"
#include "ui/guarded.h"
#include "ui/layout_builder.h"
#include "weighing/label_files.h"
#include "weighing/label_preview.h"
#include "weighing/label_printer.h"
#include "weighing/label_sources.h"
#include "weighing/pallet_form_parts.h"

namespace zitra::weighing {

namespace {

const QString kNothingToDelete = QStringLiteral("Silinecek  Kayıt Yok");
const QString kNothingToPrint = QStringLiteral("Barkodu çıkarılacak ürün listesi boş!");
const QString kShelfTemplate = QStringLiteral("WRAPOR\\barkod.fr3");
// The name the labels' templates read the label rows under.
const QString kLabelDataset = QStringLiteral("frxDBDataset1");
const QString kListFilter = QStringLiteral("KLT Kayıt Dosyası (KLT) (*.KLT)");

// The grid's columns as shown: code, name, barcode, price, second price, count, company information.
enum ShownColumn { kCode, kName, kBarcode, kPrice, kPrice2, kCount, kCompany };
// Headers, cellsOf and ShownColumn share one order; countTyped and showItems find the count by
// kCount, so a column moved in one must move in all three.
const QStringList kItemHeaders{"Ürün Kodu", "Ürün Adı",      "Barkodu",  "Fiyatı",
                               "Fiyat",     "Etiket Sayısı", "Ürün Kodu"};

QStringList cellsOf(const LabelItem& item) {
    return {item.code, item.name, item.barcode, item.price, item.price2, item.count, item.company};
}

// Every source flag of the login state: the screen clears them once it has taken its items.
const std::vector<double session::TSirketBilgileri::*>& sourceFlags() {
    using L = session::TSirketBilgileri;
    // Pointers to members let open() clear the flags in one loop; a flag left out of the list
    // would stay set after this screen has opened.
    static const std::vector<double L::*> flags{&L::LabelGroupBarcode,
                                                &L::LabelGroupShelf,
                                                &L::LabelFromStockCard,
                                                &L::LabelFromStockList,
                                                &L::LabelFromPriceList,
                                                &L::LabelFromPriceListGroupBarcode,
                                                &L::LabelFromPriceListGroupShelf,
                                                &L::LabelFromPriceChangeGroupBarcode,
                                                &L::LabelFromPriceChangeGroupShelf,
                                                &L::LabelFromPurchaseInvoice,
                                                &L::LabelFromPurchaseSlip,
                                                &L::LabelFromSalesInvoice,
                                                &L::LabelFromSalesSlip,
                                                &L::LabelScaleFromSalesReturn,
                                                &L::LabelScaleFromInvoices,

                                                &L::LabelFromBranchTransfer};
    return flags;
}

class Tbarkod : public QWidget, public report::HandsTemplates {
  public:
    // The request is copied, so the caller's object need not outlive this call; without one,
    // request_ keeps its defaults. WA_DeleteOnClose makes the closed screen delete itself.
    Tbarkod(session::FormContext& context, const shell::LabelScreenRequest* request) : context_(context) {
        setObjectName(QString::fromLatin1(kLabelScreenClass));
        setWindowTitle(QStringLiteral("Barkod Yazdır"));
        setAttribute(Qt::WA_DeleteOnClose);
        if (request)
            request_ = *request;
        build();
    }

    // The shelf labels' template, printed and designed.
    std::vector<report::TemplateHanding> handedTemplates() const override {
        // A table without rows is enough here, since only its field names are read. Name and
        // fields must be those printShelf and designShelf hand over, or the template would not
        // find its data.
        return {{kShelfTemplate, {{kLabelDataset, labelTable({})->fieldNames()}}}};
    }

  protected:
    void showEvent(QShowEvent* event) override try {
        QWidget::showEvent(event);
        // Qt sends a show event again after the window was hidden; a second open() would replace
        // the list being edited.
        if (opened_)
            return;
        // Set before open(), so that neither a failure in it nor a show event during its messages
        // runs it again.
        opened_ = true;
        open();
    } catch (...) {
        ui::tellCurrentException();
    }

    void closeEvent(QCloseEvent* event) override try {
        session::TSirketBilgileri& login = context_.sirketBilgileri();
        // The kind flags are read by kind() as long as the screen is in use, so they are reset
        // only here, unlike the source flags that open() clears.
        login.LabelScreenOpen = 0;
        login.LabelKindBarcode = 0;
        login.LabelKindShelf = 0;
        login.LabelKindScale = 0;
        QWidget::closeEvent(event);
    } catch (...) {
        ui::tellCurrentException();
    }

    bool eventFilter(QObject* watched, QEvent* event) override try {
        if (watched == scan_ && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                addScanned();
                // Taking the key here ends its handling, so Enter in the scan field does nothing
                // beyond adding the item.
                return true;
            }
        }
        return QWidget::eventFilter(watched, event);
    } catch (...) {
        return ui::toldHandlerError(true);
    }

  private:
    LabelKind kind() const {
        const session::TSirketBilgileri& login = context_.sirketBilgileri();
        // Scale wins over shelf and shelf over barcode when several flags are on; with none on,
        // the kind is barcode. open() gives the same precedence by letting the last flag in its
        // table win.
        if (session::isOn(login.LabelKindScale))
            return LabelKind::Scale;
        if (session::isOn(login.LabelKindShelf))
            return LabelKind::Shelf;
        return LabelKind::Barcode;
    }
    QString company() const { return context_.sirketBilgileri().SIRKOD; }
    QString companyName() const { return context_.sirketBilgileri().CompanyName; }

    QPushButton* command(const QString& caption, const QString& name, const QKeySequence& key,
                         std::function<void()> run) {
        return commandButton(this, caption, name, key, std::move(run));
    }

    QTableWidget* settingsPanel(const QString& name, const QStringList& keys) {
        auto* panel = new QTableWidget(int(keys.size()), 2);
        panel->setObjectName(name);
        panel->setHorizontalHeaderLabels({QStringLiteral("Ayar"), QStringLiteral("Değer")});
        panel->verticalHeader()->hide();
        for (int row = 0; row < keys.size(); ++row) {
            auto* caption = new QTableWidgetItem(keys[row]);
            caption->setFlags(Qt::ItemIsEnabled);
            panel->setItem(row, 0, caption);
            auto* value = new QTableWidgetItem;
            if (keys[row] == QLatin1String("EtiketGenislik"))
                value->setFlags(Qt::ItemIsEnabled);  // computed from the page
            panel->setItem(row, 1, value);
        }
        // Connected after the cells are filled, so building the panel triggers nothing.
        // showingLayout_ holds off the changes showLayout itself makes, which would otherwise call
        // it again from inside its own loop.
        ui::connect(panel, &QTableWidget::itemChanged, this, [this, panel, keys](QTableWidgetItem* item) {
            if (showingLayout_ || item->column() != 1)
                return;
            layout_.insert(keys[item->row()], item->text());
            // A page setting can change the computed label width, so the panels are refilled; a
            // barcode setting only needs the preview redrawn.
            if (pageLayoutKeys().contains(keys[item->row()]))
                showLayout();
            else
                preview_->showLayout(layout_);
        });
        return panel;
    }

    void build() {
        grid_ = new QTableWidget(0, int(kItemHeaders.size()));
        grid_->setObjectName(QStringLiteral("GridView1"));
        grid_->setHorizontalHeaderLabels(kItemHeaders);
        grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
        ui::connect(grid_, &QTableWidget::itemChanged, this,
                    [this](QTableWidgetItem* item) { countTyped(item); });
        scan_ = new QLineEdit;
        scan_->setObjectName(QStringLiteral("Edit1"));
        scan_->installEventFilter(this);
        barcodePanel_ = settingsPanel(QStringLiteral("BarkodAyarlari"), barcodeLayoutKeys());
        pagePanel_ = settingsPanel(QStringLiteral("SayfaAyarlari"), pageLayoutKeys());

        preview_ = new LabelPreview;
        auto* listPage = new QWidget;

        using namespace ui;
        Column{Row{"Barkod", scan_}, grid_,
               Row{command(QStringLiteral("Ürün Ekle  F11"), QStringLiteral("UrunEkle"), Qt::Key_F11,
                           [this] { addPicked(); }),
                   command(QStringLiteral("Seçili Ürünü Sil"), QStringLiteral("SeciliSil"), Qt::Key_F3,
                           [this] { removeCurrent(); }),
                   command(QStringLiteral("Temizle F4"), QStringLiteral("Temizle"), Qt::Key_F4,
                           [this] { clearItems(); }),
                   command(QStringLiteral("Listeyi Kaydet"), QStringLiteral("ListeyiKaydet"), Qt::Key_F5,
                           [this] { saveList(); }),
                   command(QStringLiteral("Listeyi Farklı Kaydet"), QStringLiteral("FarkliKaydet"),
                           Qt::Key_F6, [this] { saveListAs(); }),
                   command(QStringLiteral("Liste Aç"), QStringLiteral("ListeAc"), Qt::Key_F7,
                           [this] { openList(); })},
               Row{command(QStringLiteral("Barkod Yazdır"), QStringLiteral("BarkodYazdir"), {},
                           [this] { printBarcodes(); }),
                   command(QStringLiteral("Raf Etiketi Yazdır"), QStringLiteral("RafEtiketiYazdir"), {},
                           [this] { printShelf(); }),
                   command(QStringLiteral("Normal Dizayn"), QStringLiteral("NormalDizayn"), {},
                           [this] { designShelf(); }),
                   command(QStringLiteral("El Terminalinden Etiketleri  Aktar"),
                           QStringLiteral("TerminalAktar"), {}, [this] { takeTerminal(); }),
                   command(QStringLiteral("El Terminali Boşalt"), QStringLiteral("TerminalBosalt"), {},
                           [this] { emptyTerminal(); })},
               Row{command(
                       QStringLiteral("Barkod Ayarını Kaydet"), QStringLiteral("BarkodAyariKaydet"),
                       Qt::CTRL | Qt::Key_B,
                       [this] { saveLayout(LabelKind::Barcode, QStringLiteral("Barkod Ayarları Sakladı")); }),
                   command(QStringLiteral("Raf Etiketi Ayarını Kaydet"), QStringLiteral("RafAyariKaydet"),
                           Qt::CTRL | Qt::Key_R,
                           [this] {
                               saveLayout(LabelKind::Shelf, QStringLiteral("Raf Etiketi Ayarları Sakladı"));
                           }),
                   command(QStringLiteral("Rizuv Barkod Ayarini Kaydet"), QStringLiteral("RizuvAyariKaydet"),
                           Qt::CTRL | Qt::Key_T,
                           [this] {
                               saveLayout(LabelKind::Scale, QStringLiteral("Tartı Etiketi Ayarları Sakladı"));
                           }),
                   st}}
            .attachTo(listPage);
        auto* pages = new QTabWidget;
        pages->setObjectName(QStringLiteral("Sayfalar"));
        pages->addTab(listPage, QStringLiteral("  Ürün Listesi  "));
        pages->addTab(preview_, QStringLiteral("  Barkod Çıktı Görüntüsü  "));
        Row{Column{"Sayfa Ayarları", pagePanel_, "Barkod Ayarları", barcodePanel_}, pages}.attachTo(this);
    }

    // ---- opening ----

    void open() {
        session::TSirketBilgileri& login = context_.sirketBilgileri();
        // Stands when no kind flag is on; otherwise the layout read from the kind's file replaces
        // it as a whole.
        layout_ = initialLabelLayout();
        const std::pair<double, LabelKind> kinds[] = {{login.LabelKindBarcode, LabelKind::Barcode},
                                                      {login.LabelKindShelf, LabelKind::Shelf},
                                                      {login.LabelKindScale, LabelKind::Scale}};
        for (const auto& [flag, labelKind] : kinds)
            if (session::isOn(flag))
                layout_ = readLabelLayout(layoutFileOf(labelKind));
        showLayout();
        // A list that cannot be read is reported and the opening goes on, so handed-over items can
        // still arrive.
        try {
            const CurrentLabelList current = currentLabelList();
            if (labelFileInProgramFolder(current.fileName)) {
                // The row count comes from the settings file here, where saveList puts it. Passing
                // true copies the price into the second price.
                items_ = readLabelList(current.fileName, current.count, true);
                takeCardBarcodes(*context_.database(), company(), items_);
            }
        } catch (const std::exception& error) {
            context_.prompter().error(QString::fromUtf8(error.what()));
        }
        // lines is called only now, at the first show. The items it leads to replace the saved
        // list rather than join it; on a database error the saved list stays.
        if (request_.source && request_.lines) {
            try {
                items_ = handedItems(*context_.database(), login, request_.lines());
            } catch (const db::DbError& error) {
                context_.prompter().error(error.message());
            }
        }
        // Cleared only after handedItems has been given login, and also when it failed with a
        // database error, so the next opening does not start from this one's flags.
        for (const auto flag : sourceFlags()) login.*flag = 0;
        showItems();
        scan_->setFocus(Qt::OtherFocusReason);
    }

    void showLayout() {
        // The label width is always derived from the rest of the layout; a width read from a file
        // is overwritten, and saveLayout stores the computed one.
        layout_.insert(QStringLiteral("EtiketGenislik"), QString::number(labelFrameWidth(layout_)));
        showingLayout_ = true;
        for (auto [panel, keys] :
             {std::pair{barcodePanel_, &barcodeLayoutKeys()}, std::pair{pagePanel_, &pageLayoutKeys()}})
            for (int row = 0; row < keys->size(); ++row)
                panel->item(row, 1)->setText(layout_.value(keys->at(row)));
        showingLayout_ = false;
        preview_->showLayout(layout_);
    }

    void showItems() {
        // Filling cells raises itemChanged as typing does; the flag keeps countTyped from treating
        // it as input.
        showingItems_ = true;
        grid_->setRowCount(int(items_.size()));
        for (int row = 0; row < int(items_.size()); ++row) {
            const QStringList cells = cellsOf(items_[size_t(row)]);
            for (int column = 0; column < cells.size(); ++column) {
                auto* cell = new QTableWidgetItem(cells[column]);
                // New cells are editable by default, so the other columns lose that flag and only
                // the count can be typed.
                if (column != kCount)
                    cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
                grid_->setItem(row, column, cell);
            }
        }
        showingItems_ = false;
    }

    // Only the label count is typed: a text that is no number is refused and the count stays.
    void countTyped(QTableWidgetItem* cell) {
        if (showingItems_ || cell->column() != kCount || cell->row() >= int(items_.size()))
            return;
        LabelItem& item = items_[size_t(cell->row())];
        if (labelCount(cell->text())) {
            item.count = cell->text().trimmed();
            return;
        }
        context_.prompter().information(QStringLiteral("Yalnızca sayısal değer girilebilir"));
        // Putting the old count back raises itemChanged again; without the flag the handler would
        // run a second time on its own correction.
        showingItems_ = true;
        cell->setText(item.count);
        showingItems_ = false;
    }

    // ---- adding items ----

    std::optional<LabelItem> itemOfCode(const QString& code) {
        // LIMIT 1 takes one card per code within the company; a code without a card gives nothing,
        // and addPicked leaves it out without a message.
        const auto rows = context_.database()->rows(
            QStringLiteral("SELECT * FROM stok WHERE SIRKOD = ? AND KODU = ? LIMIT 1"), {company(), code});
        if (rows.empty())
            return std::nullopt;
        return cardItem(rows.front(), defaultLabelCount(kind()), companyName());
    }

    static QString pickedCode(const QVariantMap& row) {
        // The picked rows name the code in one of two columns; STOKTKODU is used whenever the row
        // has it, even when it is empty.
        return row.contains(QStringLiteral("STOKTKODU")) ? row.value(QStringLiteral("STOKTKODU")).toString()
                                                         : row.value(QStringLiteral("KODU")).toString();
    }

    void addPicked() {
        const auto picked = context_.pickers().pick(QStringLiteral("Tstoklist"), {});
        try {
            const QVariantList basket =
                picked ? picked->value(QStringLiteral("Rx")).toList() : QVariantList{};
            if (!basket.isEmpty()) {
                // A basket replaces the list, while a single pick below is appended. With 4 items
                // shown, a basket of 2 known codes leaves 2 items and a single one leaves 5.
                items_.clear();
                for (const QVariant& row : basket)
                    if (auto item = itemOfCode(pickedCode(row.toMap())))
                        items_.push_back(*item);
            } else if (picked) {
                if (auto item = itemOfCode(pickedCode(*picked)))
                    items_.push_back(*item);
            }
        } catch (const db::DbError& error) {
            context_.prompter().error(error.message());
        }
        showItems();
    }

    void addScanned() {
        const QString typed = scan_->text();
        // Emptied and focused before the lookup, so the next code can be scanned whatever this one
        // leads to.
        scan_->clear();
        scan_->setFocus(Qt::OtherFocusReason);
        if (typed.trimmed().isEmpty())
            return;
        try {
            const auto card = findLabelCard(*context_.database(), company(), typed);
            if (!card) {
                context_.prompter().information(QStringLiteral("Stok Kaydı Bulunamadı"));
                return;
            }
            items_.push_back(cardItem(*card, defaultLabelCount(kind()), companyName()));
        } catch (const db::DbError& error) {
            context_.prompter().error(error.message());
            return;
        }
        showItems();
    }

    void removeCurrent() {
        if (items_.empty()) {
            context_.prompter().information(kNothingToDelete);
            return;
        }
        const int current = grid_->currentRow();
        // clamp turns the −1 of a grid without a current row into 0, and the check for an empty
        // list above keeps its upper bound from falling below 0.
        items_.erase(items_.begin() + std::clamp(current, 0, int(items_.size()) - 1));
        showItems();
        // The last row becomes current, so repeating the command removes items from the end up; on
        // an emptied list row −1 means no current cell.
        grid_->setCurrentCell(int(items_.size()) - 1, 0);
    }

    void clearItems() {
        if (items_.empty()) {
            context_.prompter().information(kNothingToDelete);
            return;
        }
        items_.clear();
        showItems();
    }

    // ---- list files ----

    void saveList() {
        try {
            const CurrentLabelList current = currentLabelList();
            writeLabelList(current.fileName, items_, false);
            // The count goes into the settings file, where open() looks for it, and only after the
            // list was written; a failed write leaves the old count.
            setCurrentLabelList(current.fileName, int(items_.size()));
        } catch (const std::exception& error) {
            context_.prompter().error(QString::fromUtf8(error.what()));
        }
    }

    void saveListAs() {
        const QString chosen = context_.fileDialogs().saveFileName(QStringLiteral("Listeyi Farklı Kaydet"),
                                                                   kListFilter, settings::programFolder());
        if (chosen.isEmpty())
            return;
        // Only the name is kept: a file chosen in another folder is still written into the program
        // folder.
        QString name = QFileInfo(chosen).fileName();
        // A name typed as liste becomes liste.KLT; one that has a suffix, such as liste.BKD,
        // stays.
        if (QFileInfo(name).suffix().isEmpty())
            name += QStringLiteral(".KLT");
        try {
            // The list carries its own row count, which openList reads back through
            // labelListOwnCount.
            writeLabelList(name, items_, true);
            setCurrentLabelList(name, std::nullopt);
        } catch (const std::exception& error) {
            context_.prompter().error(QString::fromUtf8(error.what()));
        }
    }

    void openList() {
        const QString chosen = context_.fileDialogs().openFileName(QStringLiteral("Liste Aç"), kListFilter,
                                                                   settings::programFolder());
        if (chosen.isEmpty())
            return;
        const QString name = QFileInfo(chosen).fileName();
        if (!labelFileInProgramFolder(name)) {
            const QString folder = QDir::toNativeSeparators(settings::programFolder());
            context_.prompter().information(
                QStringLiteral("Seçilen Dosya: \"%1\" Birvona dizininde değil! Lütfen "
                               "dosyayı \"%2\" dizinine taşıyınız.")
                    .arg(name, folder.endsWith(QDir::separator()) ? folder.chopped(1) : folder));
            return;
        }
        try {
            // The count is the list file's own, and the second price stays empty, unlike on
            // opening the screen.
            items_ = readLabelList(name, labelListOwnCount(name), false);
            takeCardBarcodes(*context_.database(), company(), items_);
            // Comes last, so a list that failed to read does not become the current one.
            setCurrentLabelList(name, std::nullopt);
        } catch (const std::exception& error) {
            context_.prompter().error(QString::fromUtf8(error.what()));
        }
        showItems();
    }

    // ---- the handheld terminal ----

    void takeTerminal() {
        try {
            // On an error the assignment does not happen, so the rows of the previous transfer
            // stay available to emptyTerminal.
            lastTransfer_ = terminalRows(*context_.database(), company(), context_.clock().today());
        } catch (const db::DbError& error) {
            context_.prompter().error(error.message());
            return;
        }
        std::vector<LabelItem> taken;
        for (const QVariantMap& row : lastTransfer_) taken.push_back(terminalItem(row, companyName()));
        try {
            // Done on the new items alone; a database error is reported, but they are still added
            // with the barcodes they have.
            takeCardBarcodes(*context_.database(), company(), taken);
        } catch (const db::DbError& error) {
            context_.prompter().error(error.message());
        }
        items_.insert(items_.end(), taken.begin(), taken.end());
        showItems();
    }

    void emptyTerminal() {
        if (lastTransfer_.empty()) {
            context_.prompter().information(kNothingToDelete);
            return;
        }
        try {
            // Only the rows read by the last transfer are handed over for deletion, not whatever
            // is waiting now.
            deleteTerminalRows(*context_.database(), lastTransfer_);
        } catch (const db::DbError& error) {
            context_.prompter().error(error.message());
            return;
        }
        // Forgotten only after a successful deletion, so a failed one can be repeated, while a
        // second press after success finds nothing to delete.
        lastTransfer_.clear();
        context_.prompter().information(QStringLiteral("Okunan Etiketler Silindi"));
    }

    // ---- printing ----

    std::shared_ptr<report::MemoryDataset> labelTable(const std::vector<LabelRow>& rows) const {
        auto table = std::make_shared<report::MemoryDataset>(kLabelFields);
        // Values go in by position and must follow the order of kLabelFields.
        for (const LabelRow& row : rows)
            table->addRow({row.code, row.name, row.company, row.price, row.price2, row.barcode});
        return table;
    }

    // The label rows to print, or nothing when the list is empty or a barcode label's barcode cannot be
    // printed (said). A shelf label of an item without a barcode prints its name and price alone.
    std::optional<std::vector<LabelRow>> rowsToPrint(LabelKind printed) {
        if (items_.empty()) {
            context_.prompter().information(kNothingToPrint);
            return std::nullopt;
        }
        std::vector<LabelRow> rows =
            labelRows(items_, printed, companyName(), context_.sirketBilgileri().PARA);
        if (printed == LabelKind::Shelf) {
            withoutUnprintableBarcodes(rows);
            return rows;
        }
        // One unprintable barcode stops the whole print, so no partial batch comes out.
        if (const auto wrong = firstUnprintableBarcode(rows)) {
            context_.prompter().information(unprintableBarcodeMessage(*wrong));
            return std::nullopt;
        }
        return rows;
    }

    void printBarcodes() {
        // Only the scale kind is kept; a screen opened for shelf labels prints plain barcode
        // labels from this button.
        const auto rows = rowsToPrint(kind() == LabelKind::Scale ? LabelKind::Scale : LabelKind::Barcode);
        if (!rows)
            return;
        report::Report labels;
        labels.setTemplate(labelReport(layout_));
        labels.setDataset(kLabelDataset, labelTable(*rows));
        labels.prepare();
        // The label printer's library before each object of each label.
        LabelPrinterLibrary& library = labelPrinterLibrary(context_);
        // Three rows on a band with five objects make 15 calls, all before the preview opens.
        const size_t objects = labels.layout().bands.front().objects.size();
        for (size_t i = 0; i < rows->size() * objects; ++i) library.A_Set_Syssetting(1, 0, 0, 0, 0);
        labels.showPreview(context_, this, report::Report::PreviewMode::Modal);
    }

    void printShelf() {
        const auto rows = rowsToPrint(LabelKind::Shelf);
        if (!rows)
            return;
        report::Report labels;
        // The template file wins; the built-in shelf layout is used only when that file cannot be
        // loaded.
        if (!labels.load(kShelfTemplate))
            labels.setTemplate(shelfLabelReport());
        labels.setDataset(kLabelDataset, labelTable(*rows));
        labels.prepare();
        labels.showPreview(context_, this, report::Report::PreviewMode::Modal);
    }

    void designShelf() {
        report::DataSources data;
        data.add(kLabelDataset, labelTable(labelRows(items_, LabelKind::Shelf, companyName(),
                                                     context_.sirketBilgileri().PARA)));
        // The designer is modeless and outlives this call, so the data sources are moved into it;
        // a missing template opens as an empty one.
        report_designer::openReportDesigner(context_, kShelfTemplate, std::move(data), this,
                                            report_designer::DesignerMode::Modeless,
                                            report_designer::MissingTemplate::OpenEmpty);
    }

    // All three save commands write the same layout_, each into its own kind's file, whatever kind
    // the screen was opened for. The success message comes only when the write did not throw.
    void saveLayout(LabelKind labelKind, const QString& message) {
        try {
            writeLabelLayout(layoutFileOf(labelKind), layout_);
        } catch (const std::exception& error) {
            context_.prompter().error(QString::fromUtf8(error.what()));
            return;
        }
        context_.prompter().information(message);
    }

    session::FormContext& context_;
    shell::LabelScreenRequest request_;
    QTableWidget* grid_ = nullptr;
    QLineEdit* scan_ = nullptr;
    QTableWidget* barcodePanel_ = nullptr;
    QTableWidget* pagePanel_ = nullptr;
    LabelPreview* preview_ = nullptr;
    // Item n is grid row n; a method that changes the list must call showItems, or typed counts go
    // to the wrong item.
    std::vector<LabelItem> items_;
    std::vector<QVariantMap> lastTransfer_;
    LabelLayout layout_;
    bool opened_ = false;
    bool showingItems_ = false;
    bool showingLayout_ = false;
};

}  // namespace

// The caller shows the widget, which loads its data then, and must not use the pointer after
// closing, since the screen deletes itself.
QWidget* createLabelScreen(session::FormContext& context, const shell::LabelScreenRequest* request) {
    return new Tbarkod(context, request);
}

}  // namespace zitra::weighing
