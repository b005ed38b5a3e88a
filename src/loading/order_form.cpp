#include "loading/order_form.h"

#include <QCloseEvent>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

#include "browse/keyed_actions.h"
#include "browse/memory_rows_model.h"
#include "browse/row_editor.h"
#include "db/db_error.h"
#include "format/date_text.h"
#include "format/display_mask.h"
#include "format/turkish_case.h"
#include "loading/loading_window.h"
#include "loading/order_save.h"
#include "loading/slip_form_parts.h"
#include "loading/slip_print.h"
#include "loading/slip_store.h"
#include "report/report.h"
#include "report_designer/report_designer.h"
#include "session/open_requests.h"
#include "session/prompter.h"
#include "text/source_text.h"
#include "ui/field_keys.h"
#include "ui/layout_builder.h"
#include "ui/numeric_key_filters.h"

namespace zitra::loading {

namespace {

using text::s;

const QString kAttention = QStringLiteral("Dikkat");

struct OrderBox {
    const char* column;
    int width;
    bool upper;
};
const OrderBox kBoxes[] = {{"FATNO", 15, false},      {"PARTINO", 20, false},  {"SATISSEKLI", 20, true},
                           {"FIRKOD", 20, false},     {"FIRMAADI", 150, true}, {"ADRESI", 150, true},
                           {"SEHIR", 40, true},       {"ULKE", 40, true},      {"DOVIZTURU", 20, false},
                           {"NAKLIYECI", 100, true},  {"ARACPLAKA", 50, true}, {"SOFORADI", 100, true},
                           {"SOFORTELEFON", 30, true}};

QList<browse::MemoryColumn> lineColumns() {
    using browse::CellKind;
    const auto col = [](const char* field, CellKind kind, int width, const char* caption,
                        const char* mask = "", bool readOnly = false) {
        return browse::MemoryColumn{{s(field), kind, width, readOnly}, s(caption), s(mask)};
    };
    return {col("MALKODU", CellKind::Text, 20, "Mal.Kodu"),
            col("MALADI", CellKind::Text, 100, "Malzeme Adı"),
            col("MALCINSI", CellKind::Text, 100, "Malzeme Cinsi"),
            col("BOY", CellKind::Text, 20, "Boy"),
            col("AMBALAJ", CellKind::Text, 100, "Ambalaj"),
            col("PALETSAYISI", CellKind::Decimal, 0, "Palet Sayısı"),
            col("PARCASAYISI", CellKind::Decimal, 0, "Parça Miktar"),
            col("BURUTKG", CellKind::Decimal, 0, "Bürüt KG"),
            col("NETKG", CellKind::Decimal, 0, "Net KG"),
            col("FIYATI", CellKind::Decimal, 0, "Fiyat", "###,##0.#0"),
            col("TUTARI", CellKind::Decimal, 0, "Tutar", "###,##0.#0"),
            col("DOVIZTURU", CellKind::Text, 20, "Döviz Türü", "", true)};
}

class OrderForm : public LoadingWindow {
  public:
    OrderForm(session::FormContext& ctx, const session::UGFatura_& request);

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void build();
    void startNew();
    void show(const LoadingOrder& order);
    void readHeader();
    SlipRow newLine();
    void appendLine();
    void headerLeft();
    void buyerLeft();
    void pickAccount(const char* column);
    void cellChanged(const QModelIndex& index);
    void enterInGrid();
    void pickStock();
    void showTotal();
    bool save();
    void remove();
    void deleteLine();
    void revert();
    void print();
    void done();

    LoadingOrder order_;
    std::vector<SlipRow> accepted_;  // each line as the line rules last accepted it
    std::vector<SlipRow> loaded_;
    double lineCounter_ = 0;
    QLineEdit* number_ = nullptr;
    QDateEdit* date_ = nullptr;
    QDateEdit* start_ = nullptr;
    QDateEdit* end_ = nullptr;
    QPlainTextEdit* description_ = nullptr;
    QLabel* total_ = nullptr;
    browse::MemoryRowsModel* model_ = nullptr;
    QTableView* grid_ = nullptr;
    bool closing_ = false;
    bool finished_ = false;
    bool applying_ = false;
};

OrderForm::OrderForm(session::FormContext& ctx, const session::UGFatura_& request) : LoadingWindow(ctx) {
    setObjectName(s(kOrderEditorClass));
    setWindowTitle(s("Araç Yükleme Emri Girişi"));
    setAttribute(Qt::WA_DeleteOnClose);
    build();
    if (request.OpenExisting) {
        if (std::optional<LoadingOrder> stored = loadOrder(db(), user().company, request.FISNO)) {
            lineCounter_ = highestOrderLine(db(), user().company, request.FISNO);
            loaded_ = stored->lines;
            show(*stored);
            return;
        }
        // An order that is not stored opens empty under the requested number: saving it stores it there.
        startNew();
        order_.header.insert("FISNO", request.FISNO);
        order_.header.insert("TARIH", ctx_.clock().today());
        show(LoadingOrder(order_));
        number_->setReadOnly(false);
        return;
    }
    startNew();
}

void OrderForm::build() {
    setContextMenuPolicy(Qt::ActionsContextMenu);
    number_ = new QLineEdit(this);
    number_->setObjectName(QStringLiteral("Edit1"));
    ui::installNumericKeyFilters(number_);
    ui::showFocusInNavy(number_);
    date_ = addDate("TARIH");
    start_ = addDate("BASLAMATARIHI");
    end_ = addDate("BITISTARIHI");
    for (const OrderBox& b : kBoxes) addBox(b.column, b.width, b.upper);
    ui::installNumericKeyFilters(box("FATNO"));
    box("DOVIZTURU")->setReadOnly(true);
    description_ = new QPlainTextEdit(this);
    description_->setObjectName(QStringLiteral("ACIKLAMA"));
    total_ = new QLabel(this);
    total_->setObjectName(QStringLiteral("NetTutari"));

    model_ = new browse::MemoryRowsModel(order_.lines, lineColumns(), this);
    grid_ = slip_form::makeGrid(this, QStringLiteral("DBGrid1"), model_);
    connect(model_, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& index) { cellChanged(index); });
    ui::onEnter(grid_, [this] { enterInGrid(); });
    ui::onKey(grid_, Qt::Key_F11, [this] { pickStock(); });
    ui::onLeave(box("FATNO"), [this] { headerLeft(); });
    ui::onLeave(box("FIRKOD"), [this] { buyerLeft(); });
    ui::onLeave(box("SOFORTELEFON"), [this] {
        if (order_.lines.empty())
            appendLine();
    });
    ui::onKey(box("FIRKOD"), Qt::Key_F11, [this] { pickAccount("FIRKOD"); });
    ui::onKey(box("NAKLIYECI"), Qt::Key_F11, [this] { pickAccount("NAKLIYECI"); });
    ui::onKey(box("SOFORADI"), Qt::Key_F11, [this] { pickAccount("SOFORADI"); });
    ui::chainFields({box("FATNO"), date_, box("PARTINO"), box("SATISSEKLI"), box("FIRKOD"), box("FIRMAADI"),
                     box("ADRESI"), box("SEHIR"), box("ULKE"), box("DOVIZTURU"), box("NAKLIYECI"),
                     box("ARACPLAKA"), box("SOFORADI"), box("SOFORTELEFON")},
                    ui::ChainKeys::EnterDownUp);
    // The telephone leads into the grid, whose arrows keep their own meaning.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Down})
        ui::onKey(box("SOFORTELEFON"), key, [this] { grid_->setFocus(Qt::TabFocusReason); });

    auto* saveButton = addCommand("dxButton1", "Kaydet F2", "Kaydet ", "Kaydet1", Qt::Key_F2, [this] {
        if (save())
            done();
    });
    auto* deleteButton =
        addCommand("dxButton2", "Sil F3", "Kayıt Sil", "KaytSil1", Qt::Key_F3, [this] { remove(); });
    auto* lineButton = addCommand("dxButton3", "Satır Sil F4", "Satır Sil", "SatrSil1", Qt::Key_F4,
                                  [this] { deleteLine(); });
    auto* revertButton =
        addCommand("dxButton4", "Vazgeç F10", "Vazgeç", "Vazge1", Qt::Key_F10, [this] { revert(); });
    browse::addKeyedAction(this, s("Stok Kartı Ekle"), QStringLiteral("StokKartiEkle"), {},
                           [this] { ctx_.forms().open(QStringLiteral("Tstokf")); });
    auto* printButton =
        addCommand("dxButton5", "Yazdır  F8", "Yazdır", "Yazdr1", Qt::Key_F8, [this] { print(); });
    browse::addKeyedAction(this, s("Fiş Dizaynı"), QStringLiteral("FisDizayni"), Qt::Key_F12, [this] {
        report::Report data;
        readHeader();
        addOrderDatasets(db(), data, order_.header, order_.lines);
        report_designer::openReportDesigner(ctx_, s(kOrderTemplate), data.datasets(), this,
                                            report_designer::DesignerMode::Modeless);
    });
    auto* exitButton = addCommand("dxButton7", "Çıkış Esc", "Çıkış", "k1", {}, [this] { close(); });
    ui::onKey(this, Qt::Key_Escape, [this] { close(); });

    ui::Column{
        ui::Row{ui::Group{
                    s("Fiş Bilgisi"),
                    {ui::Form{"İşlem No", number_, ui::br, "Belge No", box("FATNO"), ui::br, "Tarihi", date_,
                              ui::br, "Parti No", box("PARTINO"), ui::br, "Satış Şekli", box("SATISSEKLI")}}},
                ui::Group{s("Alıcı Firma"),
                          {ui::Form{"Alıcı Kodu",
                                    ui::Row{box("FIRKOD"), new QLabel(s("[F11 ] Cari Listesi"), this)},
                                    ui::br, "Alıcı Ünvanı", box("FIRMAADI"), ui::br, "Alıcı Adresi",
                                    box("ADRESI"), ui::br, "Alıcı Şehir", box("SEHIR"), ui::br, "Alıcı Ülke",
                                    box("ULKE"), ui::br, "Döviz Türü", box("DOVIZTURU")}}},
                ui::Group{
                    s("Nakliye Firması-Araç ve Soför Bilgisi"),
                    {ui::Form{"Nakliyeci", box("NAKLIYECI"), ui::br, "Araç Plakası", box("ARACPLAKA"), ui::br,
                              "Şoför Adı", box("SOFORADI"), ui::br, "Telefon No", box("SOFORTELEFON")}}}},
        ui::Row{"Başlama Tarihi", start_, "Bitiş Tarihi", end_, ui::st},
        grid_,
        ui::Row{ui::Group{s("Açıklama"), {description_}}, ui::st, "Net Tutarı", total_},
        ui::Row{saveButton, deleteButton, lineButton, printButton, revertButton, ui::st, exitButton},
    }
        .attachTo(this);
}

void OrderForm::startNew() {
    const auto& login = ctx_.sirketBilgileri();
    order_ = LoadingOrder{};
    order_.header = {{"SIRKOD", login.SIRKOD},
                     {"TARIH", format::parseDate(login.WorkDate).value_or(ctx_.clock().today())},
                     {"FISNO", nextOrderNumber(db(), login.SIRKOD)},
                     {"FATNO", nextOrderDocumentNumber(db(), login.SIRKOD)}};
    show(LoadingOrder(order_));
    number_->setReadOnly(true);
    box("FATNO")->setFocus();
}

void OrderForm::show(const LoadingOrder& order) {
    order_ = order;
    const SlipRow& h = order_.header;
    const auto numberText = [](const QVariant& value) {
        return value.isNull() || value.toDouble() == 0 ? QString()
                                                       : QString::number(value.toDouble(), 'g', 15);
    };
    number_->setText(numberText(h.value("FISNO")));
    for (auto it = boxes_.cbegin(); it != boxes_.cend(); ++it)
        it.value()->setText(it.key() == QLatin1String("FATNO") ? numberText(h.value("FATNO"))
                                                               : h.value(it.key()).toString());
    date_->setDate(h.value("TARIH").toDate());
    start_->setDate(h.value("BASLAMATARIHI").toDate().isValid() ? h.value("BASLAMATARIHI").toDate()
                                                                : date_->date());
    end_->setDate(h.value("BITISTARIHI").toDate().isValid() ? h.value("BITISTARIHI").toDate()
                                                            : date_->date());
    description_->setPlainText(h.value("ACIKLAMA").toString());
    accepted_ = order_.lines;
    model_->reset();
    showTotal();
}

void OrderForm::readHeader() {
    SlipRow& h = order_.header;
    h.insert("FISNO", number_->text().toDouble());
    readBoxes(h, {QStringLiteral("FATNO")});
    h.insert("TARIH", date_->date());
    h.insert("BASLAMATARIHI", start_->date());
    h.insert("BITISTARIHI", end_->date());
    if (!description_->toPlainText().isEmpty() || !h.value("ACIKLAMA").isNull())
        h.insert("ACIKLAMA", description_->toPlainText().left(250));
    order_.currentLine = grid_->currentIndex().isValid() ? grid_->currentIndex().row() : 0;
}

SlipRow OrderForm::newLine() {
    readHeader();
    SlipRow line = order_.header;
    line.remove(QStringLiteral("ACIKLAMA"));
    line.remove(QStringLiteral("SURUM"));
    line.insert("IDNO", ++lineCounter_);
    return line;
}

void OrderForm::appendLine() {
    const SlipRow line = newLine();
    model_->appendRow(line);
    accepted_.push_back(line);
    grid_->setCurrentIndex(model_->index(int(order_.lines.size()) - 1, 0));
}

void OrderForm::headerLeft() {
    if (closing_)
        return;
    readHeader();
    const SlipResult result = writeOrderHeader(db(), user(), order_);
    if (!result.done())
        prompter().error(result.message);
    number_->setText(QString::number(num(order_.header, "FISNO"), 'g', 15));
}

void OrderForm::buyerLeft() {
    if (closing_)
        return;
    const AccountEntry entry = enterAccount("FIRKOD", "FIRMAADI");
    if (entry.state == AccountEntry::State::NotNumber || entry.state == AccountEntry::State::NotFound)
        return;
    if (entry.state == AccountEntry::State::Found) {
        box("FIRMAADI")->setText(entry.account.value("FIRMAADI").toString().left(150));
        box("ADRESI")->setText(entry.account.value("ADRES1").toString().left(150));
        box("SEHIR")->setText(entry.account.value("SEHIR").toString());
        box("ULKE")->setText(entry.account.value("ULKE").toString());
        box("DOVIZTURU")->setText(entry.account.value("DOVIZCINSI").toString());
    }
    headerLeft();
}

void OrderForm::pickAccount(const char* column) {
    const auto chosen = ctx_.pickers().pick(QStringLiteral("Tfirmag"), {});
    if (!chosen)
        return;
    const QString which = s(column);
    if (which == QLatin1String("FIRKOD")) {
        box("FIRKOD")->setText(QString::number(chosen->value("FIRKOD").toDouble(), 'g', 15));
        box("FIRMAADI")->setText(chosen->value("FIRMAADI").toString().left(150));
        box("ADRESI")->setText(chosen->value("ADRES1").toString().left(150));
        box("SEHIR")->setText(chosen->value("SEHIR").toString());
        box("ULKE")->setText(chosen->value("ULKE").toString());
        box("DOVIZTURU")->setText(chosen->value("DOVIZCINSI").toString());
    } else if (which == QLatin1String("NAKLIYECI")) {
        box("NAKLIYECI")->setText(chosen->value("FIRMAADI").toString().left(100));
    } else {
        box("SOFORADI")->setText(chosen->value("FIRMAADI").toString().left(100));
        box("SOFORTELEFON")->setText(chosen->value("TELEFON1").toString().left(30));
    }
    box(column)->setFocus();
}

// A typed cell runs the line rules at once: the amount, the price or the item follow, a typed name goes back.
void OrderForm::cellChanged(const QModelIndex& index) {
    if (applying_ || !index.isValid() || std::size_t(index.row()) >= order_.lines.size())
        return;
    applying_ = true;
    const std::size_t row = std::size_t(index.row());
    SlipRow& line = order_.lines[row];
    const QString field = model_->columns().at(index.column()).edit.field;
    bool accept = true;
    if (field == QLatin1String("MALKODU")) {
        const auto card = stockCard(db(), user().company, text(line, "MALKODU").trimmed());
        if (!card) {
            prompter().information(QStringLiteral("Stok Kaydı Bulunamadı"));
            if (prompter().confirm(QStringLiteral("Stok Kaydı Tanımlı Değil, Eklemek İstermisiniz ?"),
                                   kAttention))
                ctx_.forms().open(QStringLiteral("Tstokf"));
            accept = false;
        } else {
            takeOrderItem(line, *card);
        }
    } else {
        applyOrderLineRule(line, field, row < accepted_.size() ? accepted_[row] : SlipRow{});
    }
    if (accept && row < accepted_.size())
        accepted_[row] = line;
    model_->rowChanged(index.row());
    showTotal();
    applying_ = false;
}

void OrderForm::enterInGrid() {
    const QModelIndex current = grid_->currentIndex();
    if (!current.isValid())
        return;
    const int row = current.row();
    const SlipRow& line = order_.lines[std::size_t(row)];
    const QString field = model_->columns().at(current.column()).edit.field;
    const bool last = current.column() == model_->columnCount() - 1;
    if (!last && text(line, "MALKODU").trimmed().isEmpty())
        return;
    if (last || field == QLatin1String("TUTARI")) {
        if (!last && num(line, "NETKG") == 0) {
            grid_->setCurrentIndex(model_->index(row, model_->column("NETKG")));
            return;
        }
        if (std::size_t(row) + 1 == order_.lines.size())
            appendLine();
        else
            grid_->setCurrentIndex(model_->index(row + 1, 0));
        return;
    }
    grid_->setCurrentIndex(model_->index(row, current.column() + 1));
}

void OrderForm::pickStock() {
    const QModelIndex current = grid_->currentIndex();
    if (!current.isValid() || model_->columns().at(current.column()).edit.field != QLatin1String("MALKODU"))
        return;
    const auto chosen = ctx_.pickers().pick(QStringLiteral("Tstoklist"), {});
    if (!chosen)
        return;
    model_->setData(current, chosen->value("STOKTKODU"), Qt::EditRole);
    grid_->setCurrentIndex(model_->index(current.row(), current.column() + 1));
}

void OrderForm::showTotal() {
    total_->setText(format::formatMask(orderTotal(accepted_), u"###,##0.##0"));
}

bool OrderForm::save() {
    browse::commitOpenCellEditor(grid_);
    readHeader();
    const SlipResult result = saveOrder(db(), user(), order_);
    if (!result.done()) {
        if (!result.message.isEmpty())
            prompter().information(result.message);
        if (result.field == QLatin1String("grid"))
            grid_->setFocus();
        else if (result.field == QLatin1String("FISNO"))
            number_->setFocus();
        else if (QLineEdit* field = boxes_.value(result.field))
            field->setFocus();
        return false;
    }
    return true;
}

void OrderForm::remove() {
    number_->setFocus();
    if (prompter().confirm(QStringLiteral("Bodroyu Silmek İstiyormusunuz ?"), kAttention)) {
        const SlipResult result = deleteOrder(db(), user(), order_);
        if (!result.done()) {
            prompter().error(result.message);
            return;
        }
    }
    done();
}

void OrderForm::deleteLine() {
    if (order_.lines.empty()) {
        prompter().information(QStringLiteral("Ekranda Silinecek Bilgi Yok"));
        return;
    }
    const int row = grid_->currentIndex().isValid() ? grid_->currentIndex().row() : 0;
    if (!prompter().confirm(QStringLiteral("Satırı Silmek İstiyormusunuz ?"), kAttention))
        return;
    model_->removeRow(row);
    if (std::size_t(row) < accepted_.size())
        accepted_.erase(accepted_.begin() + row);
    showTotal();
    if (!order_.lines.empty())
        appendLine();
}

void OrderForm::revert() {
    if (!prompter().confirm(QStringLiteral("Yaptığınız değişlikliklerden Vazgeçmek İstiyormusunuz  ?"),
                            kAttention))
        return;
    order_.lines = loaded_;
    accepted_ = loaded_;
    model_->reset();
    showTotal();
}

// The order printed on its template, then shown in a preview.
void OrderForm::print() {
    if (order_.lines.empty()) {
        prompter().information(QStringLiteral("Ekranda Yazdırılacak Bilgi Yok"));
        return;
    }
    if (number_->text().trimmed().isEmpty()) {
        number_->setFocus();
        return;
    }
    readHeader();
    report::Report report;
    if (const report::Outcome loaded = report.load(s(kOrderTemplate)); !loaded) {
        prompter().error(loaded.message);
        return;
    }
    addOrderDatasets(db(), report, order_.header, order_.lines);
    report.prepare();
    if (const report::Outcome printed = report.print(); !printed)
        prompter().error(printed.message);
    report.showPreview(ctx_, this, report::Report::PreviewMode::Modeless);
}

// After a save or a delete: the list lists again and the window closes without asking.
void OrderForm::done() {
    finished_ = true;
    try {
        refreshOrderList(ctx_);
    } catch (const db::DbError& error) {
        prompter().error(error.message());
    }
    close();
}

void OrderForm::closeEvent(QCloseEvent* event) {
    closing_ = true;
    if (!finished_) {
        const bool typed = std::any_of(order_.lines.begin(), order_.lines.end(), [](const SlipRow& line) {
            return !text(line, "MALKODU").trimmed().isEmpty();
        });
        if (typed && order_.lines != loaded_ &&
            prompter().confirm(QStringLiteral("EKRANDAKİ BİLGİYİ   KAYDETMEK İSTEMİSİNİZ "), kAttention)) {
            closing_ = false;
            if (!save()) {
                event->ignore();
                return;
            }
            finished_ = true;
        }
    }
    try {
        dropOrderReservation(db(), user(), order_);
        refreshOrderList(ctx_);
    } catch (const db::DbError& error) {
        prompter().error(error.message());
    }
    event->accept();
}

}  // namespace

QWidget* openOrderEditor(session::FormContext& ctx, const session::UGFatura_& request) {
    return new OrderForm(ctx, request);
}

}  // namespace zitra::loading
