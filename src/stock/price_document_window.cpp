/*
 * Edits one price-change document in memory and runs the database work on it. The constructor
 * loads a stored document or reserves a new header into document_, whose lines the grid model
 * works on directly, so code that changes them behind the model must reset it or report the row.
 * Header fields reach document_ through takeHeader(), which saving, applying, rates, printing and
 * designing call first. Commands that write settle an unanswered earlier save before they go on.
 * Saving from the button, applying, undoing and deleting the document end by closing the window,
 * and closing releases the header held under owner_.
 */
#include "stock/price_document_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "browse/keyed_actions.h"
#include "browse/row_editor.h"
#include "card_form/number_keys.h"
#include "db/change_counter.h"
#include "db/column_widths.h"
#include "db/db_error.h"
#include "db/held_rows.h"
#include "report/handed_sources.h"
#include "report/report.h"
#include "report_designer/report_designer.h"
#include "report_form/rows_dataset.h"
#include "session/date_refusal.h"
#include "session/delete_question.h"
#include "session/form_context.h"
#include "session/lookup_models.h"
#include "session/open_requests.h"
#include "stock/price_document.h"
#include "stock/price_document_lines.h"
#include "stock/price_document_list.h"
#include "stock/stock_pick_list.h"
#include "ui/date_box.h"
#include "ui/field_keys.h"
#include "ui/grid_setup.h"
#include "ui/guarded.h"
#include "ui/layout_builder.h"
#include "ui/text_limit.h"

namespace zitra::stock {

namespace {

const QString kTemplate = QStringLiteral("WRAPOR\\fiyatdegisim.prt");
const QString kDeleteRefused = QStringLiteral("Kayıt Silme Yetkiniz Yok");
const QString kNoCard = QStringLiteral("Stok Kaydı Bulunamadı");

QString changedCards(int count) {
    return QStringLiteral("Fiyatı Değişen Stok Kartı Sayısı : %1").arg(count);
}

// The columns a document holds and whatever else its rows carry (a line's card `KDVD`).
QStringList fieldsOf(const std::vector<QVariantMap>& rows, QStringList columns) {
    // The fixed columns come first, so an empty row list still yields a full set of fields. Extra
    // keys follow once each: with two lines that both carry KDVD, the first appends it and the
    // second finds it already there.
    QStringList fields = std::move(columns);
    for (const QVariantMap& row : rows)
        for (const QString& key : row.keys())
            if (!fields.contains(key))
                fields << key;
    return fields;
}

class PriceDocumentEditor : public QWidget, public report::HandsTemplates {
  public:
    PriceDocumentEditor(session::FormContext& ctx, const session::UGTahsilat_& request, const QString& mode);
    // The grid goes first: its model reads the lines this window holds.
    ~PriceDocumentEditor() override { delete grid_; }

    // The print's and the designer's template and datasets.
    std::vector<report::TemplateHanding> handedTemplates() const override {
        return {report::handingOf(kTemplate, datasets())};
    }

  protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QLineEdit* numberField(const QString& name, const QVariant& value);
    QDate workDate() const;
    void showHeader();
    void takeHeader();
    // Builds the line without adding it; callers append the result themselves, through the model
    // once the window is up.
    QVariantMap newLine() const;
    void lookUpCode(int row, const QString& typed);
    void pickCards(int row);
    void enterInGrid();
    void applyRates(PriceSide side);
    bool save();
    // Reads back the window's save whose commit went unanswered, before it writes again or closes: if it
    // landed, the user is told and the window holds the document as stored. Nothing when the read failed
    // (the user was told).
    std::optional<db::Unanswered> settleUnanswered();
    void applyOrUndo(bool apply);
    void deleteDocument();
    void deleteLine();
    void print();
    void design();
    // The editor's header and lines as the template reads them (lines without a stock code left out).
    std::vector<std::pair<QString, std::shared_ptr<const report::ReportDataset>>> tables() const;
    report::DataSources datasets() const;
    void makeViewOnly();
    // Up and Down in the grid: true when the key was taken.
    bool upOrDown(bool up);

    session::FormContext& ctx_;
    PriceDocument document_;
    // The window's token in the program's book of held header rows.
    int owner_ = 0;
    // Set once a document has been loaded or reserved. While it is false the constructor disables
    // the save button and the grid and empties the number field, and that empty field is what
    // save(), applyOrUndo(), deleteLine() and print() test.
    bool loaded_ = false;
    browse::MemoryRowsModel* model_ = nullptr;
    QTableView* grid_ = nullptr;
    QLineEdit* fisno_ = nullptr;
    QLineEdit* receipt_ = nullptr;
    ui::DateBox* date_ = nullptr;
    QComboBox* seller_ = nullptr;
    QLineEdit* note_ = nullptr;
    QLineEdit* saleIncrease_ = nullptr;
    QLineEdit* saleDiscount_ = nullptr;
    QLineEdit* buyIncrease_ = nullptr;
    QLineEdit* buyDiscount_ = nullptr;
    QPushButton* buyApply_ = nullptr;
};

// The owner token is taken before anything is loaded, because both reserving and opening a
// document register the header under it, and closeEvent() gives back whatever stands under the
// same token.
PriceDocumentEditor::PriceDocumentEditor(session::FormContext& ctx, const session::UGTahsilat_& request,
                                         const QString& mode)
    : ctx_(ctx), owner_(db::HeldRows::of(*ctx.database()).newOwner()) {
    setWindowTitle(QStringLiteral("Fiyat Değiştirme Belgesi"));
    setContextMenuPolicy(Qt::ActionsContextMenu);
    // close() therefore ends the window's life, but through a deferred delete: a method that calls
    // close() may still return normally, and callers need not delete the window.
    setAttribute(Qt::WA_DeleteOnClose);
    db::Database& db = *ctx.database();
    const QString company = ctx.sirketBilgileri().SIRKOD;

    fisno_ = new QLineEdit(this);
    fisno_->setObjectName(QStringLiteral("FISNO"));
    fisno_->setReadOnly(true);
    card_form::installNumberKeys(fisno_, ctx_.prompter());
    receipt_ = new QLineEdit(this);
    receipt_->setObjectName(QStringLiteral("MAKBUZNO"));
    receipt_->setReadOnly(true);
    date_ = new ui::DateBox(this);
    date_->setObjectName(QStringLiteral("FISTAR"));
    session::tellRefusedDates(ctx_.prompter(), {date_});
    seller_ = new QComboBox(this);
    seller_->setObjectName(QStringLiteral("SATICINO"));
    // Without lookups, or without the SATICIT list, the box stays empty. Its index is then -1, and
    // takeHeader() leaves the header's SATICINO as it was.
    if (QAbstractItemModel* model =
            ctx.lookups() ? ctx.lookups()->lookup(QStringLiteral("SATICIT")) : nullptr) {
        const report::ItemModelDataset sellers(*model);
        const int code = sellers.fieldIndex(QStringLiteral("KODU"));
        const int name = sellers.fieldIndex(QStringLiteral("ADI"));
        // The code is kept as a double, like the 1.0 a new header receives, so that findData() in
        // showHeader() compares values of the same type.
        for (int row = 0; row < sellers.rowCount(); ++row)
            seller_->addItem(sellers.value(row, name).toString(), sellers.value(row, code).toDouble());
    }
    note_ = new QLineEdit(this);
    note_->setObjectName(QStringLiteral("ACIKLAMA"));
    ui::limitTextLength(note_, db::columnWidth(db, QStringLiteral("fiyatana"), QStringLiteral("ACIKLAMA")));
    saleIncrease_ = numberField(QStringLiteral("SATISORANI"), {});
    saleDiscount_ = numberField(QStringLiteral("SATISISKONTO"), {});
    buyIncrease_ = numberField(QStringLiteral("ALISORAN"), {});
    buyDiscount_ = numberField(QStringLiteral("ALISISKONTO"), {});
    auto* saleApply = new QPushButton(QStringLiteral("Uygula"), this);
    saleApply->setObjectName(QStringLiteral("SatisUygula"));
    ui::connect(saleApply, &QPushButton::clicked, this, [this] { applyRates(PriceSide::Sale); });
    buyApply_ = new QPushButton(QStringLiteral("Uygula"), this);
    buyApply_->setObjectName(QStringLiteral("AlisUygula"));
    ui::connect(buyApply_, &QPushButton::clicked, this, [this] { applyRates(PriceSide::Purchase); });

    // The model is tied to document_.lines while that is still empty; the lines arrive further
    // down, which is why a reset follows the loading. Later assignments to document_ replace the
    // contents of the same vector, so the tie holds.
    model_ = new browse::MemoryRowsModel(document_.lines, priceLineColumns(), this);
    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("DBGrid1"));
    grid_->setModel(model_);
    QAbstractItemDelegate* cells =
        browse::makeCellDelegate(model_->editColumns(), this, grid_, {},
                                 [this](const QString& message) { ctx_.prompter().warning(message); });
    grid_->setItemDelegate(cells);
    // Enter in a cell being typed ends it (the delegate's own handling) and moves on as Enter does.
    ui::connect(cells, &QAbstractItemDelegate::closeEditor, this,
                [this](QWidget*, QAbstractItemDelegate::EndEditHint hint) {
                    // SubmitModelCache is the hint Qt's delegates give for Enter. Other endings do
                    // not move on, among them the NoHint sent by the F11 handling in
                    // eventFilter(), which needs the current cell to stay where it is for the pick
                    // list.
                    if (hint == QAbstractItemDelegate::SubmitModelCache)
                        enterInGrid();
                });
    grid_->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed);
    grid_->verticalHeader()->hide();
    grid_->installEventFilter(this);
    // Enter walks the header: number, date, salesperson, then the first grid column.
    ui::chainFields({fisno_, date_, seller_}, ui::ChainKeys::EnterOnly);
    ui::onEnter(seller_, [this] {
        // With no current cell the row is -1 and max() makes it 0; otherwise the user comes back
        // to the row he left.
        grid_->setCurrentIndex(model_->index(std::max(0, grid_->currentIndex().row()), 0));
        grid_->setFocus();
    });
    // Only a change of one single cell in column 0 starts a lookup. lookUpCode() itself reports
    // the filled row to the model, and a notice that spans several cells is passed over here, so
    // it does not start a second lookup.
    ui::connect(model_, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                    // A typed stock code fills the line from its card.
                    if (topLeft == bottomRight && topLeft.column() == 0)
                        lookUpCode(topLeft.row(), topLeft.data(Qt::EditRole).toString());
                });

    const auto button = [this](const QString& caption, const QString& name, auto run) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        ui::connect(b, &QPushButton::clicked, this, run);
        return b;
    };
    // The window stays open when the save was refused or failed, so the typed data can be
    // corrected and saved again.
    auto* saveButton = button(QStringLiteral("Kaydet"), QStringLiteral("Kaydet"), [this] {
        if (save())
            close();
    });
    auto* deleteButton = button(QStringLiteral("Sil"), QStringLiteral("Sil"), [this] { deleteDocument(); });
    auto* lineButton =
        button(QStringLiteral("Satır Sil"), QStringLiteral("SatirSil"), [this] { deleteLine(); });
    auto* printButton = button(QStringLiteral("Yazdır"), QStringLiteral("Yazdir"), [this] { print(); });
    auto* applyButton = button(QStringLiteral("Fiyat Değiştir"), QStringLiteral("FiyatDegistir"),
                               [this] { applyOrUndo(true); });
    auto* undoButton = button(QStringLiteral("Fiyat Değişim Geri Al"), QStringLiteral("GeriAl"),
                              [this] { applyOrUndo(false); });
    auto* closeButton = button(QStringLiteral("Çıkış"), QStringLiteral("Cikis"), [this] { close(); });

    auto* sale = new QGroupBox(QStringLiteral("Satış"), this);
    ui::Form{QStringLiteral("Satış Artış % "),
             saleIncrease_,
             ui::br,
             QStringLiteral("Satış İndirim %"),
             saleDiscount_,
             ui::br,
             saleApply}
        .attachTo(sale);
    auto* purchase = new QGroupBox(QStringLiteral("Alış"), this);
    ui::Form{QStringLiteral("Alış Artış % "),
             buyIncrease_,
             ui::br,
             QStringLiteral("Alış İndirim %"),
             buyDiscount_,
             ui::br,
             buyApply_}
        .attachTo(purchase);
    auto* header = new QWidget(this);
    ui::Form{QStringLiteral("İşlem No"), fisno_, ui::br, QStringLiteral("Belge No"),  receipt_, ui::br,
             QStringLiteral("Tarihi"),   date_,  ui::br, QStringLiteral("Kullanıcı"), seller_,  ui::br,
             QStringLiteral("Açıklama"), note_}
        .attachTo(header);
    ui::Column{ui::Row{header, sale, purchase, ui::st}, grid_,
               ui::Row{saveButton, deleteButton, lineButton, printButton, applyButton, undoButton, ui::st,
                       closeButton}}
        .attachTo(this);

    // The keys click the buttons instead of calling the methods. Qt ignores click() on a disabled
    // button, so F2 does nothing after a failed load, where only the button was disabled.
    browse::addKeyedAction(this, QStringLiteral("Kaydet"), QStringLiteral("KaydetMenu"), Qt::Key_F2,
                           [saveButton] { saveButton->click(); });
    browse::addKeyedAction(this, QStringLiteral("Kayıt Sil"), QStringLiteral("SilMenu"), Qt::Key_F3,
                           [deleteButton] { deleteButton->click(); });
    browse::addKeyedAction(this, QStringLiteral("Satır Sil"), QStringLiteral("SatirSilMenu"), Qt::Key_F4,
                           [lineButton] { lineButton->click(); });
    browse::addKeyedAction(this, QStringLiteral("Yazdır"), QStringLiteral("YazdirMenu"), Qt::Key_F8,
                           [printButton] { printButton->click(); });
    browse::addKeyedAction(this, QStringLiteral("Form Dizayn"), QStringLiteral("FormDizayn"), {},
                           [this] { design(); });
    browse::addKeyedAction(this, QStringLiteral("Çıkış"), QStringLiteral("CikisMenu"), Qt::Key_Escape,
                           [this] { close(); });

    // A database error is told and the window still opens, with loaded_ false. The flag is set
    // last in both branches, so a document that was read but could not be noted as opened also
    // counts as not loaded.
    try {
        if (request.OpenExisting) {
            if (auto stored = loadPriceDocument(db, company, request.FISNO)) {
                document_ = std::move(*stored);
                notePriceDocumentOpened(db, company, request.FISNO, owner_);
                loaded_ = true;
            } else {
                ctx.prompter().information(QStringLiteral("Fiş Kaydı Bulunamadı !"));
            }
        } else {
            // The header row is already stored when this returns. The salesperson and user added
            // next exist only in document_ until a save writes them.
            document_.header = reservePriceDocument(db, company, workDate(), owner_);
            document_.header.insert(QStringLiteral("SATICINO"), 1.0);
            document_.header.insert(QStringLiteral("USER"), ctx.sirketBilgileri().UserCode);
            loaded_ = true;
        }
    } catch (const db::DbError& error) {
        ctx.prompter().error(error.message());
    }
    // Editing needs a blank line at the end to type into. A viewed document gets one only when it
    // has no lines, so the grid has a row to stand on: three stored lines show as three rows for
    // "view" and as four for "change".
    if (loaded_ && (document_.lines.empty() || mode != QLatin1String("view")))
        document_.lines.push_back(newLine());
    model_->reset();
    // The price captions are long ("Yeni Satış  Fiyat KDV'siz"): no column cuts its caption.
    ui::widenColumns(grid_);
    showHeader();
    if (mode == QLatin1String("view")) {
        // Buttons and actions are disabled separately, because an action such as Escape or F8 is
        // its own object. Closing and form design stay available, since neither changes the stored
        // document.
        for (QPushButton* b : {saveButton, deleteButton, lineButton, printButton, applyButton, undoButton})
            b->setEnabled(false);
        for (QAction* a : actions())
            if (a->objectName() != QLatin1String("CikisMenu") &&
                a->objectName() != QLatin1String("FormDizayn"))
                a->setEnabled(false);
        makeViewOnly();
    }
    if (!loaded_) {
        for (QWidget* w : {static_cast<QWidget*>(saveButton), static_cast<QWidget*>(grid_)})
            w->setEnabled(false);
        // The empty number is what the commands take as "no document here", so it is cleared even
        // if showHeader() had just filled it.
        fisno_->clear();
        fisno_->setFocus();
    } else {
        grid_->setCurrentIndex(model_->index(0, 0));
        grid_->setFocus();
    }
}

QLineEdit* PriceDocumentEditor::numberField(const QString& name, const QVariant& value) {
    auto* field = new QLineEdit(this);
    field->setObjectName(name);
    card_form::installNumberKeys(field, ctx_.prompter());
    if (!value.isNull())
        field->setText(browse::cellNumberText(value.toDouble()));
    return field;
}

// WorkDate is text in day.month.year form. Text that is empty or does not parse gives an invalid
// QDate, and the clock's current day is used instead. New documents, saves and headers without a
// date go through here.
QDate PriceDocumentEditor::workDate() const {
    const QDate typed = QDate::fromString(ctx_.sirketBilgileri().WorkDate, QStringLiteral("dd.MM.yyyy"));
    return typed.isValid() ? typed : ctx_.clock().today();
}

void PriceDocumentEditor::showHeader() {
    const QVariantMap& h = document_.header;
    // A null value must become empty text and not "0": an empty FISNO field means that there is no
    // document, while "0" would pass that test.
    const auto text = [](const QVariant& v) {
        return v.isNull() ? QString() : browse::cellNumberText(v.toDouble());
    };
    fisno_->setText(text(h.value(QStringLiteral("FISNO"))));
    receipt_->setText(text(h.value(QStringLiteral("MAKBUZNO"))));
    const QDate date = h.value(QStringLiteral("FISTAR")).toDate();
    date_->setDate(date.isValid() ? date : workDate());
    const int seller = seller_->findData(h.value(QStringLiteral("SATICINO")));
    if (seller >= 0)
        seller_->setCurrentIndex(seller);
    note_->setText(h.value(QStringLiteral("ACIKLAMA")).toString());
    saleIncrease_->setText(text(h.value(QStringLiteral("SATISORANI"))));
    saleDiscount_->setText(text(h.value(QStringLiteral("SATISISKONTO"))));
    buyIncrease_->setText(text(h.value(QStringLiteral("ALISORAN"))));
    buyDiscount_->setText(text(h.value(QStringLiteral("ALISISKONTO"))));
}

// The way back from showHeader(). FISNO and MAKBUZNO are not read, since their fields are
// read-only and the header already holds the numbers. Without this call, edits to the date, note,
// salesperson or percentages would be missing from whatever is done next.
void PriceDocumentEditor::takeHeader() {
    QVariantMap& h = document_.header;
    h.insert(QStringLiteral("FISTAR"), date_->date());
    if (seller_->currentIndex() >= 0)
        h.insert(QStringLiteral("SATICINO"), seller_->currentData());
    h.insert(QStringLiteral("ACIKLAMA"), note_->text());
    const std::pair<QLineEdit*, const char*> rates[] = {{saleIncrease_, "SATISORANI"},
                                                        {saleDiscount_, "SATISISKONTO"},
                                                        {buyIncrease_, "ALISORAN"},
                                                        {buyDiscount_, "ALISISKONTO"}};
    // Empty or unreadable text becomes 0, which is how an absent percentage is passed on: with
    // both fields of a pair empty, the rate calculation gets 0 and 0 and answers with its refusal.
    for (const auto& [field, column] : rates)
        h.insert(QString::fromLatin1(column), browse::typedNumber(field->text()).value_or(0));
}

QVariantMap PriceDocumentEditor::newLine() const {
    double sira = 0;
    for (const QVariantMap& line : document_.lines)
        sira = std::max(sira, line.value(QStringLiteral("SIRA")).toDouble());
    // Numbers taken by lines deleted before still belong to the document's stored lines.
    for (const QVariantMap& stored :
         storedPriceLines(*ctx_.database(), ctx_.sirketBilgileri().SIRKOD,
                          document_.header.value(QStringLiteral("FISNO")).toDouble()))
        sira = std::max(sira, stored.value(QStringLiteral("SIRA")).toDouble());
    return {{QStringLiteral("SIRA"), sira + 1},
            {QStringLiteral("SIRAARTAN"), sira + 1},
            {QStringLiteral("SATICIKODU"), seller_->currentData()},
            {QStringLiteral("SATICIADI"), seller_->currentText()}};
}

// Reached through the model's dataChanged, so a typed code and one set by the pick list are
// handled alike. Empty text leaves the line as it is, and after a database error the typed code
// stays for another try.
void PriceDocumentEditor::lookUpCode(int row, const QString& typed) {
    QVariantMap& line = document_.lines.at(static_cast<std::size_t>(row));
    if (typed.trimmed().isEmpty())
        return;
    std::optional<QVariantMap> card;
    try {
        card = findPriceCard(*ctx_.database(), ctx_.sirketBilgileri().SIRKOD, typed);
    } catch (const db::DbError& error) {
        ctx_.prompter().error(error.message());
        return;
    }
    if (!card) {
        // Dropping the code makes the line count as one without a card: Enter returns to its first
        // column, printing leaves it out and a save drops it. The row notice is needed because the
        // map was changed past the model.
        line.remove(QStringLiteral("MALKODU"));
        ctx_.prompter().information(kNoCard);
        model_->rowChanged(row);
        return;
    }
    // Writes into the map directly and not through setData(), which would report the cells one by
    // one. An applied line keeps its old prices here, because undo puts those back into the card.
    fillPriceLine(line, *card);
    model_->rowChanged(row);
}

// The pick list answers either with one card in KODU or with a basket of cards in Rx; a cancelled
// pick gives nothing and changes nothing.
void PriceDocumentEditor::pickCards(int row) {
    const auto picked = ctx_.pickers().pick(QString::fromLatin1(kStockPickListClass), {});
    if (!picked)
        return;
    const QVariantList basket = picked->value(QStringLiteral("Rx")).toList();
    if (basket.isEmpty()) {
        // Setting the code through the model raises dataChanged, so lookUpCode() fills the line.
        // The cursor then moves past the code column.
        model_->setData(model_->index(row, 0), picked->value(QStringLiteral("KODU")), Qt::EditRole);
        grid_->setCurrentIndex(model_->index(row, 1));
        return;
    }
    // Fills rows from the current one down and appends when the grid runs out. Starting on row 2
    // of a grid with rows 0 to 2, three cards go into rows 2, 3 and 4, the last two appended; row
    // 5 is then added blank and `target`, now 5, puts the cursor there.
    int target = row;
    for (const QVariant& entry : basket) {
        const QString code = entry.toMap().value(QStringLiteral("KODU")).toString();
        if (target >= model_->rowCount())
            model_->appendRow(newLine());
        model_->setData(model_->index(target, 0), code, Qt::EditRole);
        ++target;
    }
    model_->appendRow(newLine());
    grid_->setCurrentIndex(model_->index(target, 0));
}

// Moves one cell to the right, or from the last column to the start of the next row. A line
// without a code is not walked through: Enter sends it back to column 0, and in its last column
// does nothing. On the last column of the last row a new line is appended first, so there is a row
// to go to.
void PriceDocumentEditor::enterInGrid() {
    const QModelIndex current = grid_->currentIndex();
    if (!current.isValid())
        return;
    const int row = current.row();
    const bool coded = !document_.lines.at(static_cast<std::size_t>(row))
                            .value(QStringLiteral("MALKODU"))
                            .toString()
                            .isEmpty();
    const bool last = current.column() == model_->columnCount() - 1;
    if (!last) {
        grid_->setCurrentIndex(model_->index(row, coded ? current.column() + 1 : 0));
        return;
    }
    if (!coded)
        return;
    if (row + 1 >= model_->rowCount())
        model_->appendRow(newLine());
    grid_->setCurrentIndex(model_->index(row + 1, 0));
}

void PriceDocumentEditor::applyRates(PriceSide side) {
    takeHeader();
    const QVariantMap& h = document_.header;
    const bool sale = side == PriceSide::Sale;
    const double increase =
        h.value(sale ? QStringLiteral("SATISORANI") : QStringLiteral("ALISORAN")).toDouble();
    const double discount =
        h.value(sale ? QStringLiteral("SATISISKONTO") : QStringLiteral("ALISISKONTO")).toDouble();
    // The `stock::` prefix is needed: inside the class the plain name finds this method, which
    // hides the free function that does the calculation.
    if (const auto refused = stock::applyRates(document_.lines, side, increase, discount)) {
        ctx_.prompter().information(*refused);
        (sale ? static_cast<QWidget*>(saleIncrease_) : static_cast<QWidget*>(buyApply_))->setFocus();
        return;
    }
    // The calculation wrote into the lines without the model knowing, so the grid would go on
    // showing the former prices.
    model_->reset();
}

// The open cell and the header fields are brought into document_ before settling, because settling
// compares the document with how it stood when the unanswered save began. Done the other way
// round, a last edit could be missed and the window closed without storing it. True means that the
// document is stored and the window may close.
bool PriceDocumentEditor::save() {
    if (fisno_->text().isEmpty()) {
        fisno_->setFocus();
        return false;
    }
    browse::commitOpenCellEditor(grid_);
    takeHeader();
    const std::optional<db::Unanswered> settled = settleUnanswered();
    // If the earlier save cannot be looked up, nothing is written: whether that save landed is
    // still unknown, and the mark stays for the next attempt.
    if (!settled)
        return false;
    // Stored as the window holds it: it ends as after that save.
    if (*settled == db::Unanswered::Stored)
        return true;
    try {
        if (const auto refused =
                savePriceDocument(*ctx_.database(), ctx_.sirketBilgileri().SIRKOD,
                                  ctx_.sirketBilgileri().CompanyName, document_, workDate())) {
            ctx_.prompter().information(*refused);
            return false;
        }
    } catch (const db::DbError& error) {
        ctx_.prompter().error(error.message());
        return false;
    }
    // The save takes the document by reference and may have changed its lines, so the grid is
    // brought in step even though the button closes the window right after.
    model_->reset();
    return true;
}

std::optional<db::Unanswered> PriceDocumentEditor::settleUnanswered() {
    // The usual case: without a pending save the answer is NotStored and the database is not
    // asked. Settling forgets the save once it is read, so a second call, such as the one made
    // while closing, also ends here and the user is not told twice.
    if (!document_.unanswered)
        return db::Unanswered::NotStored;
    db::Unanswered settled = db::Unanswered::NotStored;
    try {
        settled = settleUnansweredPriceSave(*ctx_.database(), ctx_.sirketBilgileri().SIRKOD, document_);
    } catch (const db::DbError& error) {
        ctx_.prompter().error(error.message());
        return std::nullopt;
    }
    // Covers two outcomes, stored as the window holds it and stored but changed since. Callers
    // tell them apart: only the first lets save() and applyOrUndo() finish without writing again.
    if (settled != db::Unanswered::NotStored)
        ctx_.prompter().information(db::savedAlreadyMessage());
    model_->reset();
    return settled;
}

// Both directions share the same path: bring in the edits, settle an earlier write, then save the
// document and change the cards in one call. The window closes on success and stays open on a
// database error.
void PriceDocumentEditor::applyOrUndo(bool apply) {
    if (fisno_->text().isEmpty())
        return;
    browse::commitOpenCellEditor(grid_);
    takeHeader();
    const std::optional<db::Unanswered> settled = settleUnanswered();
    if (!settled)
        return;
    // The apply or undo whose answer was lost stands as the window holds it: it ends as after it.
    if (*settled == db::Unanswered::Stored) {
        close();
        return;
    }
    // The write works on a copy. If it throws after changing the copy, the window still holds the
    // document as it was, and only the note about an unanswered commit is carried over; on success
    // the copy replaces the document whole.
    PriceDocument written = document_;
    try {
        const QString company = ctx_.sirketBilgileri().SIRKOD;
        const QString name = ctx_.sirketBilgileri().CompanyName;
        const PriceChangeStamp stamp{ctx_.sirketBilgileri().UserName, ctx_.clock().today()};
        const int changed =
            apply ? applyPriceDocument(*ctx_.database(), company, name, written, workDate(), stamp)
                  : undoPriceDocument(*ctx_.database(), company, name, written, workDate(), stamp);
        document_ = std::move(written);
        model_->reset();
        ctx_.prompter().information((apply ? QStringLiteral("Fiyat değişimi Stok kartlarına Uygulandı ")
                                           : QStringLiteral("Stok Fiyatlarıdan fiyat değişim geri alındı")) +
                                    QLatin1Char('\n') + changedCards(changed));
    } catch (const db::DbError& error) {
        // Whether the write went unanswered is the window's to remember.
        document_.unanswered = std::move(written.unanswered);
        ctx_.prompter().information(error.message());
        return;
    }
    close();
}

void PriceDocumentEditor::deleteDocument() {
    if (!session::mayDeleteRecords(ctx_.sirketBilgileri().YETKI)) {
        ctx_.prompter().information(kDeleteRefused);
        return;
    }
    if (!ctx_.prompter().confirm(QStringLiteral("Fişi Silmek İstiyormusunuz ?"), QStringLiteral("Dikkat")))
        return;
    // Unlike in save(), a save found stored does not end the command, since the deletion is still
    // wanted. Settling matters because it puts the document under the counter that save wrote;
    // with the older counter the deletion would be refused as if another window had changed the
    // document.
    if (!settleUnanswered())
        return;
    try {
        if (const auto refused =
                deletePriceDocument(*ctx_.database(), ctx_.sirketBilgileri().SIRKOD,
                                    document_.header.value(QStringLiteral("FISNO")).toDouble(),
                                    document_.header.value(QString::fromLatin1(db::kChangeCounterColumn)))) {
            ctx_.prompter().information(*refused);
            return;
        }
    } catch (const db::DbError& error) {
        ctx_.prompter().error(error.message());
        return;
    }
    close();
}

void PriceDocumentEditor::deleteLine() {
    if (fisno_->text().isEmpty()) {
        fisno_->setFocus();
        return;
    }
    const int row = grid_->currentIndex().row();
    if (row < 0 || row >= model_->rowCount())
        return;
    const QVariantMap& line = document_.lines.at(static_cast<std::size_t>(row));
    // KAYIT 1 marks a line whose prices were applied to its card. Testing it here answers before
    // the question is asked; deletePriceLine() refuses such a line as well.
    if (line.value(QStringLiteral("KAYIT")).toDouble() == 1) {
        ctx_.prompter().information(QStringLiteral("Stoklara Fiyat Değişimi uygulanmış belge silinemez"));
        return;
    }
    if (!ctx_.prompter().confirm(QStringLiteral("Satırı Silmek İstiyormusunuz ?"), QStringLiteral("Dikkat")))
        return;
    if (!settleUnanswered())
        return;
    try {
        // The deletion is stored at once and moves the header's change counter. The whole document
        // is passed, not just its number, so that the window can go on with the counter as it then
        // stands.
        if (const auto refused = deletePriceLine(*ctx_.database(), ctx_.sirketBilgileri().SIRKOD, document_,
                                                 line.value(QStringLiteral("SIRA")).toDouble())) {
            ctx_.prompter().information(*refused);
            return;
        }
    } catch (const db::DbError& error) {
        ctx_.prompter().error(error.message());
        return;
    }
    // The row leaves the grid only after the database has accepted the deletion, so a refusal or
    // an error leaves both sides alike.
    model_->removeRow(row);
    if (model_->rowCount() == 0)
        model_->appendRow(newLine());
    // The cursor stays on the same index, which now shows the following line, or steps back at the
    // end: deleting row 4 of rows 0 to 4 leaves four rows, and min(4, 3) gives 3.
    grid_->setCurrentIndex(model_->index(std::min(row, model_->rowCount() - 1), 0));
}

std::vector<std::pair<QString, std::shared_ptr<const report::ReportDataset>>> PriceDocumentEditor::tables()
    const {
    std::vector<QVariantMap> lines;
    for (const QVariantMap& line : document_.lines)
        if (!line.value(QStringLiteral("MALKODU")).toString().isEmpty())
            lines.push_back(line);
    // The template finds the data by these two names. The header is passed as a table of one row,
    // and the line table keeps its full set of columns even when no line has a code.
    return {{QStringLiteral("stkfist"), std::make_shared<report_form::RowsDataset>(
                                            fieldsOf({document_.header}, priceDocumentHeaderColumns()),
                                            std::vector<QVariantMap>{document_.header})},
            {QStringLiteral("stkdett"),
             std::make_shared<report_form::RowsDataset>(fieldsOf(lines, priceDocumentLineColumns()), lines)}};
}

report::DataSources PriceDocumentEditor::datasets() const {
    report::DataSources data;
    for (const auto& [name, table] : tables()) data.add(name, table);
    return data;
}

// Prints what the window holds, saved or not, which is why the open cell and the header fields are
// taken in first. The datasets must be set before prepare(), which builds the pages from them.
void PriceDocumentEditor::print() {
    if (fisno_->text().isEmpty())
        return;
    browse::commitOpenCellEditor(grid_);
    takeHeader();
    report::Report report;
    if (const report::Outcome loaded = report.load(kTemplate); !loaded) {
        ctx_.prompter().error(loaded.message);
        return;
    }
    for (const auto& [name, table] : tables()) report.setDataset(name, table);
    report.prepare();
    report.showPreview(ctx_, this, report::Report::PreviewMode::Modeless);
}

void PriceDocumentEditor::design() {
    // No document is required here, so the form can also be designed from a window whose load
    // failed; the designer then gets the columns with little or no data.
    takeHeader();
    report_designer::openReportDesigner(ctx_, kTemplate, datasets(), this,
                                        report_designer::DesignerMode::Modeless);
}

void PriceDocumentEditor::makeViewOnly() {
    model_->setReadOnly(true);
    for (QWidget* field : {static_cast<QWidget*>(receipt_), static_cast<QWidget*>(date_),
                           static_cast<QWidget*>(seller_), static_cast<QWidget*>(buyDiscount_)})
        field->setEnabled(false);
}

// Settling comes before releasing, so the user learns that a save stands before the hold on its
// header ends. A failed settling does not stop the window from closing.
void PriceDocumentEditor::closeEvent(QCloseEvent* event) try {
    // A save whose commit went unanswered is looked for first, and the user told when it stands.
    settleUnanswered();
    // A document reserved here and closed unsaved gives its numbers back; a stored one is no longer held.
    try {
        // Has its own try so that a database error is told and closing still goes on to the list
        // refresh and the base class. The token identifies the header, so this also works when
        // nothing was loaded.
        releasePriceDocument(*ctx_.database(), owner_);
    } catch (const db::DbError& error) {
        ctx_.prompter().error(error.message());
    }
    loaded_ = false;
    // The list sets this to 1 when it opens the editor. It is cleared before the refresh, so a
    // later editor opened by other means does not refresh the list on an old request.
    if (ctx_.sirketBilgileri().ReceiptListRefresh == 1) {
        ctx_.sirketBilgileri().ReceiptListRefresh = 0;
        refreshPriceDocumentList(ctx_);
    }
    QWidget::closeEvent(event);
} catch (...) {
    ui::tellCurrentException();
}

void PriceDocumentEditor::keyPressEvent(QKeyEvent* event) try {
    if (browse::triggerKeyedAction(this, event))
        return;
    QWidget::keyPressEvent(event);
} catch (...) {
    ui::tellCurrentException();
}

// Handles keys for the grid and for its cell editors, which are recognised by the object name
// "hucre". Returning true uses the key up; anything not taken goes on to the default handling.
bool PriceDocumentEditor::eventFilter(QObject* watched, QEvent* event) try {
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    const bool inEditor = watched->objectName() == QLatin1String("hucre");
    if (watched != grid_ && !inEditor)
        return QWidget::eventFilter(watched, event);
    // Sends the text of an open cell to the model and closes the editor by raising the delegate's
    // own signals. Without it the pick list would open over a half-typed code.
    const auto commit = [this, inEditor, watched] {
        if (inEditor) {
            auto* editor = static_cast<QWidget*>(watched);
            emit grid_->itemDelegate()->commitData(editor);
            emit grid_->itemDelegate()->closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
    };
    // Only the code column opens the pick list. The editable flag keeps it shut when the model is
    // read-only, as in a viewed document.
    if (key == Qt::Key_F11 && grid_->currentIndex().column() == 0 &&
        model_->flags(grid_->currentIndex()) & Qt::ItemIsEditable) {
        commit();
        pickCards(grid_->currentIndex().row());
        return true;
    }
    // Enter typed into a cell comes up to the grid as well; the cell's own ending moves on then.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !inEditor && !browse::isTyping(grid_)) {
        enterInGrid();
        return true;
    }
    // Ctrl+Delete is used up here, so it has no effect in the grid or in an open cell.
    if (key == Qt::Key_Delete && (static_cast<QKeyEvent*>(event)->modifiers() & Qt::ControlModifier))
        return true;
    // Up and Down inside an open cell belong to the cell's editor, hence the test for the grid
    // itself.
    if ((key == Qt::Key_Up || key == Qt::Key_Down) && watched == grid_ && upOrDown(key == Qt::Key_Up))
        return true;
    return QWidget::eventFilter(watched, event);
} catch (...) {
    return ui::toldHandlerError(true);
}

// False leaves the key to the grid's normal movement, which is the case for a line with a code.
// True with no movement holds the cursor: Down on a line without a code, or Up on row 0, where
// there is nothing above.
bool PriceDocumentEditor::upOrDown(bool up) {
    const int row = grid_->currentIndex().row();
    if (row < 0 || row >= model_->rowCount())
        return false;
    const QVariantMap& line = document_.lines.at(static_cast<std::size_t>(row));
    const auto empty = [&line](const char* column) {
        return line.value(QString::fromLatin1(column)).toString().trimmed().isEmpty();
    };
    if (!empty("MALKODU"))
        return false;
    // A line without a card cannot be left, except upwards: an untouched last line is dropped on the way.
    if (!up || row == 0)
        return true;
    // A line counts as untouched when it has no name and was not applied. Removing it before
    // moving is harmless for the target, since row - 1 lies above it and keeps its index; `line`
    // must not be used after the removal.
    if (empty("MALADI") && line.value(QStringLiteral("KAYIT")).toDouble() != 1)
        model_->removeRow(row);
    grid_->setCurrentIndex(model_->index(row - 1, grid_->currentIndex().column()));
    return true;
}

}  // namespace

void registerPriceDocumentEditor(session::FormRegistry& registry) {
    registry.registerForm<std::pair<session::UGTahsilat_, QString>>(
        QString::fromLatin1(kPriceDocumentEditorClass),
        [](session::FormContext& ctx, const std::pair<session::UGTahsilat_, QString>* opened) -> QWidget* {
            // Opened without a request, the editor starts a new document: the default request does
            // not have OpenExisting set by a list, and the mode is given as "new".
            if (!opened)
                return new PriceDocumentEditor(ctx, {}, QStringLiteral("new"));
            return new PriceDocumentEditor(ctx, opened->first, opened->second);
        });
}

}  // namespace zitra::stock
