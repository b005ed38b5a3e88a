/*
 * Edits the orchard contracts of the session's company in one window, with the stored ones in a
 * grid below the fields. The window is either on a new contract, where loaded_ is empty and
 * startEmpty has shown the next number, or on a stored one that takeListedRow copied from the grid
 * into the fields, the files box and the registry box. Codes typed or picked fill their dependent
 * fields through takeValues. saveCard and deleteCard go to the contract store and then call
 * readList and startEmpty, so success ends on a fresh contract under a reread list. After a
 * refusal or a database error the contract stays on screen.
 */
#include "orchard/contract_form.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "attachments/attachment_archive.h"
#include "attachments/attachments_box.h"
#include "browse/browse_declaration.h"
#include "browse/grid_summary.h"
#include "browse/rows_model.h"
#include "card_form/card_editor_form.h"
#include "card_form/number_keys.h"
#include "code_forms/code_form_parts.h"
#include "db/db_error.h"
#include "format/masks.h"
#include "format/number_text.h"
#include "orchard/cks_box.h"
#include "orchard/contract_store.h"
#include "orchard/regions.h"
#include "session/lookup_items.h"
#include "session/open_requests.h"
#include "shell/pick_list_classes.h"
#include "text/source_text.h"
#include "ui/date_box.h"
#include "ui/field_keys.h"
#include "ui/grid_setup.h"
#include "ui/guarded.h"
#include "ui/key_release.h"
#include "ui/layout_builder.h"

namespace zitra::orchard {

namespace {

using card_form::FieldKind;

using format::kAmountMask;
using format::kPriceMask;
using text::s;
const QString kArchiveArea = QStringLiteral("SOZLESMEEVRAK");

// Only the grid's view of a contract: source column, caption, mask. The rows behind it carry more,
// since takeListedRow also reads DOSYALAR from them and loaded_ keeps the whole row, so a column
// left out here is hidden and not lost.
browse::BrowseDeclaration listColumns() {
    browse::BrowseDeclaration list;
    list.columns = {{s("TURU"), s("Türü"), {}},
                    {s("SOZLESMENO"), s("No"), {}},
                    {s("BELGENO"), s("Sözleşme No"), {}},
                    {s("TARIH"), s("Tarih"), {}},
                    {s("SOZLESMEADI"), s("Sözleşme Adı"), {}},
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
                    {s("BAHCEADI"), s("Bahçe Adı"), {}},
                    {s("ACIKLAMA"), s("Açıklama"), {}},
                    {s("KKULLANICI"), s("Kayıt Kullanıcı"), {}},
                    {s("DKULLANICI"), s("Değiştiren Kullanıcı"), {}}};
    return list;
}

// The button takes no focus, so a click leaves the cursor in the field being typed until `run`
// moves it.
QPushButton* pickButton(QWidget* parent, const QString& caption, const QString& name,
                        std::function<void()> run) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setFocusPolicy(Qt::NoFocus);
    ui::connect(button, &QPushButton::clicked, parent, std::move(run));
    return button;
}

// The pair loaded_ and newCksRows_ tells which contract the window is on. They change together in
// startEmpty and takeListedRow; a new path that puts another contract on screen must set both, or
// a save would be judged against the wrong stored row.
class ContractForm : public card_form::CardEditorForm {
  public:
    explicit ContractForm(session::FormContext& ctx);
    ~ContractForm() override;

  protected:
    // No code is proposed through the base class; startEmpty writes the next number into the code
    // field itself.
    QString proposedCode() override { return {}; }
    // Nothing is loaded by number here, because stored contracts come in through the grid. The
    // call just moves the cursor on to the date.
    void loadCode(const QString&) override { focusColumn(s("TARIH")); }
    void saveCard() override;
    void deleteCard() override;
    void startEmpty() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    db::Database& db() const { return *ctx().database(); }
    QString company() const { return ctx().sirketBilgileri().SIRKOD; }
    QLineEdit* makeField(const char* column, FieldKind kind);
    // The cast gives null for a control that is not a line edit, such as the TURU combo box, so
    // this is for the line-edit columns.
    QLineEdit* field(const char* column) const { return qobject_cast<QLineEdit*>(fieldOf(s(column))); }
    void chainKeys();
    void takeValues(const QVariantMap& values);
    void lookUpAccount();
    void lookUpItem();
    void pickAccount(bool fullCard);
    void pickItem();
    void pickRegion();
    void openSlip(const QString& className, int type);
    void takeListedRow();
    void readList();
    // Gives 0 when the text is not a number. The field is read-only, so the text is what
    // startEmpty or takeListedRow wrote there.
    double shownNumber() const { return format::parseNumber(codeField()->text()).value_or(0); }
    QString folderName() const;

    browse::BrowseDeclaration columns_ = listColumns();
    browse::RowsModel* model_ = nullptr;
    browse::GridSummary* footer_ = nullptr;
    QTableView* grid_ = nullptr;
    attachments::AttachmentsBox* files_ = nullptr;
    CksBox* cks_ = nullptr;
    // The stored row this window loaded, or nothing while the contract on screen is new.
    std::optional<QVariantMap> loaded_;
    // ÇKS rows written under the shown number while the contract was new.
    QList<qlonglong> newCksRows_;
};

QLineEdit* ContractForm::makeField(const char* column, FieldKind kind) {
    // Dates leave here, since dateField makes the control itself; the binding and the number keys
    // below are for the other kinds.
    if (kind == FieldKind::Date)
        return dateField(s(column));
    auto* edit = new QLineEdit(this);
    bind(s(column), edit, kind);
    if (kind == FieldKind::Number)
        card_form::installNumberKeys(edit, ctx().prompter());
    return edit;
}

ContractForm::ContractForm(session::FormContext& ctx) : CardEditorForm(ctx, s("Bahçe Sözleşme Tanımı")) {
    setObjectName(QString::fromLatin1(kContractEditorClass));
    setRecordTable(QStringLiteral("sozlesmebahce"));
    // The number is the key the contract and its registry rows are stored under, so it is shown
    // but cannot be typed over.
    codeField()->setReadOnly(true);
    proposalLabel()->hide();

    QLineEdit* date = makeField("TARIH", FieldKind::Date);
    QLineEdit* paper = makeField("BELGENO", FieldKind::Text);
    auto* kind = new QComboBox(this);
    // Editable, so a kind outside the three offered can still be typed.
    kind->setEditable(true);
    kind->addItems({s("KABALA"), s("TONAJ"), s("DİĞER")});
    bind(s("TURU"), kind);
    QLineEdit* region = makeField("BOLGEADI", FieldKind::Text);
    // The name is filled by pickRegion together with BOLGEKODU, which has no control here. Typing
    // a name by hand would leave the old code under it.
    region->setReadOnly(true);
    QLineEdit* name = makeField("SOZLESMEADI", FieldKind::Text);
    QLineEdit* orchard = makeField("BAHCEADI", FieldKind::Text);
    QLineEdit* account = makeField("FIRKOD", FieldKind::Number);
    QLineEdit* accountName = makeField("FIRMAADI", FieldKind::Text);
    QLineEdit* item = makeField("MALKODU", FieldKind::Text);
    QLineEdit* itemName = makeField("MALADI", FieldKind::Text);
    // The stock name and the unit belong to the stock code and arrive with it from lookUpItem or
    // pickItem. The account's name, by contrast, stays open to typing.
    itemName->setReadOnly(true);
    QLineEdit* unit = makeField("BIRIM", FieldKind::Text);
    unit->setReadOnly(true);
    QLineEdit* quantity = makeField("MIKTAR", FieldKind::Number);
    setDisplayMask(s("MIKTAR"), kAmountMask);
    QLineEdit* price = makeField("FIYAT", FieldKind::Number);
    setDisplayMask(s("FIYAT"), kPriceMask);
    QLineEdit* lumpPrice = makeField("KABALAFIYAT", FieldKind::Number);
    setDisplayMask(s("KABALAFIYAT"), kPriceMask);
    QLineEdit* total = makeField("TUTAR", FieldKind::Number);
    setDisplayMask(s("TUTAR"), kAmountMask);
    QLineEdit* waste = makeField("FIREORANI", FieldKind::Number);
    QComboBox* group = bindChoice(s("TGKODU"), 0, true);
    fillChoice(s("TGKODU"), session::lookupItems(ctx, s("TGRUP"), s("KODU"), s("ADI")));
    QLineEdit* remark = makeField("ACIKLAMA", FieldKind::Text);
    typeInUpperCase({paper, name, orchard, accountName});
    colourOnFocus({codeField(), date, paper, kind, name, orchard, account, accountName, item, itemName,
                   quantity, price, lumpPrice, total, waste, group, remark});

    // Enter checks a typed code against the file and F11 opens the pick list. The region has no
    // Enter handler because its field cannot be typed in.
    ui::onKey(account, Qt::Key_F11, [this] { pickAccount(true); });
    ui::onEnter(account, [this] { lookUpAccount(); });
    ui::onKey(item, Qt::Key_F11, [this] { pickItem(); });
    ui::onEnter(item, [this] { lookUpItem(); });
    ui::onKey(region, Qt::Key_F11, [this] { pickRegion(); });
    // The filter adds a double-click as a further way to the pick lists; see eventFilter.
    for (QLineEdit* edit : {account, item, region}) edit->installEventFilter(this);
    chainKeys();

    // The folder is given as a function and not as a text, because the number and the names it is
    // made of change while the window is open.
    files_ = new attachments::AttachmentsBox(
        ctx, kArchiveArea, [this] { return folderName(); }, this);
    // Also a function, so that the box can ask for the number and stock of whichever contract is
    // on screen at that moment.
    cks_ = new CksBox(
        ctx,
        [this] {
            return CksBox::Contract{shownNumber(), value(s("MALKODU")).toString(),
                                    value(s("MALADI")).toString()};
        },
        this);
    // Notes only rows written under the number of a contract that is still new. With 58 shown and
    // nothing loaded, saving row 901 leaves {901}, which saveCard passes on with the contract; on
    // a loaded contract the list stays empty.
    cks_->onSaved([this](qlonglong id, double number) {
        if (!loaded_ && number == shownNumber())
            newCksRows_.append(id);
    });

    model_ = new browse::RowsModel(columns_, this);
    grid_ = new QTableView(this);
    grid_->setObjectName(s("DBGrid1"));
    grid_->setModel(model_);
    ui::makeReadOnlyRowGrid(grid_);
    // The filter lets the arrow keys take a row just as a click does.
    grid_->installEventFilter(this);
    ui::connect(grid_, &QTableView::clicked, this, [this] { takeListedRow(); });
    ui::connect(grid_, &QTableView::doubleClicked, this, [this] { takeListedRow(); });
    footer_ = new browse::GridSummary({{s("MIKTAR"), browse::SummaryCell::Kind::Sum, kAmountMask},
                                       {s("TUTAR"), browse::SummaryCell::Kind::Sum, kAmountMask}},
                                      columns_.columns, browse::GridSummary::Grouping::Off, this);

    // The order of these calls counts: the layout below takes the buttons by position, 0 to 4 at
    // the left and 5, the exit, after the stretch. A command put in between shifts the later ones,
    // and one added at the end needs its own place in that row.
    addCommand(
        s("Kaydet"), s("Kaydet"), Qt::Key_F2, [this] { save(); }, true);
    addCommand(
        s("Sil"), s("Sil"), Qt::Key_F3, [this] { remove(); }, true);
    addCommand(
        s("Excel Aktar"), s("ExcelAktar"), {},
        [this] { code_forms::exportToSpreadsheet(this->ctx(), *grid_, s("Bahçe Sözleşmeleri")); }, true);
    // The last argument makes the command depend on whether the slip's form is registered in this
    // program. The cheque command below does the same with its own form.
    addCommand(
        s("Nakit Avans"), s("NakitAvans"), {}, [this] { openSlip(s("TodemeGirisi"), 23); }, true,
        ctx.forms().isRegistered(s("TodemeGirisi")));
    addCommand(
        s("Çek Girişi"), s("CekGirisi"), {}, [this] { openSlip(s("Tcekdetay"), 27); }, true,
        ctx.forms().isRegistered(s("Tcekdetay")));
    addCommand(
        s("Çıkış"), s("Cikis"), Qt::Key_Escape, [this] { close(); }, true);

    ui::Form header{s("İşlem No"),
                    codeField(),
                    s("Tarihi"),
                    date,
                    s("Belge No"),
                    paper,
                    ui::br,
                    s("Türü"),
                    kind,
                    s("Bölge"),
                    region,
                    pickButton(this, s("...."), s("bolgeSec"), [this] { pickRegion(); }),
                    ui::br,
                    s("Sözleşme Adı"),
                    name,
                    ui::br,
                    s("Bahçe Adı"),
                    orchard,
                    ui::br,
                    s("Cari Kodu"),
                    account,
                    pickButton(this, s("......"), s("cariSec"), [this] { pickAccount(true); }),
                    s("Cari Ünvanı"),
                    accountName};
    ui::Form detail{s("Stok Kodu"),
                    item,
                    pickButton(this, s("......"), s("stokSec"), [this] { pickItem(); }),
                    s("Stok Adı"),
                    itemName,
                    s("Birim "),
                    unit,
                    ui::br,
                    s("Tahmini Tonaj/Kğ"),
                    quantity,
                    s("Kğ Anlaşma  Fiyatı"),
                    price,
                    ui::br,
                    s("Kabala Fiyat"),
                    lumpPrice,
                    s("Tonaj Anlaşma  Tutarı"),
                    total,
                    ui::br,
                    s("Fire Oranı %"),
                    waste,
                    s("Ticari İs.Grubu"),
                    group,
                    ui::br,
                    s("Açıklama"),
                    remark};
    const QList<QPushButton*> commands = buttons();
    // The three parts of this column are the fields with their side boxes, the command row and the
    // list, at positions 0, 1 and 2; the stretch set further down counts on that.
    ui::Column{ui::Row{ui::Column{ui::Group{s("Sözleşme Bilgileri"), {header}},
                                  ui::Group{s("Sözleşme Detay Bilgileri"), {detail}}},
                       ui::Column{files_, cks_}},
               ui::Row{commands.at(0), commands.at(1), commands.at(2), commands.at(3), commands.at(4), ui::st,
                       commands.at(5)},
               ui::Group{s("Sözleşme Listesi"), {ui::Column{grid_, footer_}}}}
        .attachTo(this);
    // The list takes whatever height the window has beyond the contract's fields and commands. The files and
    // the other contracts beside the fields ask for no more than their least height: their lists scroll, and
    // their own wishes would leave the fields under empty space and the list a few rows.
    for (QWidget* beside : std::initializer_list<QWidget*>{files_, cks_}) {
        // Under the Ignored policy a layout no longer heeds the size hints, the minimum one
        // included. The explicit minimum height keeps the boxes from being squeezed to nothing.
        beside->setMinimumHeight(beside->minimumSizeHint().height());
        beside->setSizePolicy(beside->sizePolicy().horizontalPolicy(), QSizePolicy::Ignored);
    }
    // Position 2 is the list group. The cast holds as long as attachTo installs a box layout on
    // the window.
    static_cast<QBoxLayout*>(layout())->setStretch(2, 1);
    // Both calls need the finished widgets: readList fills the model and the footer, and
    // startEmpty writes to the files box and the fields.
    readList();
    startEmpty();
}

ContractForm::~ContractForm() {
    // The watched widgets are children, which QWidget deletes in its own destructor, after this
    // class's members are gone. The filters come off here, while the object is still whole.
    for (QObject* watched :
         {static_cast<QObject*>(grid_), static_cast<QObject*>(field("FIRKOD")),
          static_cast<QObject*>(field("MALKODU")), static_cast<QObject*>(field("BOLGEADI"))})
        watched->removeEventFilter(this);
    browse::hideWhileMembersLive(this);
}

// Enter and Down move on, Up moves back, in the order the contract is typed; the waste rate leads back to the
// contract's name. The account and stock codes move on by their look-ups.
void ContractForm::chainKeys() {
    const QList<QWidget*> order{codeField(),       field("TARIH"),  field("BELGENO"),  field("SOZLESMEADI"),
                                field("BAHCEADI"), field("FIRKOD"), field("FIRMAADI"), field("MALKODU"),
                                field("MALADI"),   field("MIKTAR"), field("FIYAT"),    field("TUTAR"),
                                field("FIREORANI")};
    // Takes neighbours in pairs. At i = 5 the pair is FIRKOD and FIRMAADI: Down leads on and Up
    // leads back, but no Enter step is set, because lookUpAccount moves the cursor only if the
    // code is found. The first pair gets its Up step after the loop.
    for (int i = 0; i + 1 < order.size(); ++i) {
        QWidget* from = order.at(i);
        QWidget* next = order.at(i + 1);
        if (from != field("FIRKOD") && from != field("MALKODU"))
            addFocusStep(from, Qt::Key_Return, next);
        addFocusStep(from, Qt::Key_Down, next);
        if (i > 0)
            addFocusStep(next, Qt::Key_Up, from);
    }
    addFocusStep(field("KABALAFIYAT"), Qt::Key_Return, field("TUTAR"));
    addFocusStep(field("KABALAFIYAT"), Qt::Key_Down, field("TUTAR"));
    addFocusStep(field("KABALAFIYAT"), Qt::Key_Up, field("MIKTAR"));
    addFocusStep(field("FIREORANI"), Qt::Key_Return, field("SOZLESMEADI"));
    addFocusStep(field("FIREORANI"), Qt::Key_Down, field("SOZLESMEADI"));
    addFocusStep(field("SOZLESMEADI"), Qt::Key_Up, codeField());
    addFocusStep(field("TARIH"), Qt::Key_Up, codeField());
}

// An exception must not pass through Qt's event dispatch, hence the function-level try.
bool ContractForm::eventFilter(QObject* watched, QEvent* event) try {
    if (watched == grid_ && ui::isOwnKeyRelease(watched, event)) {
        // Acts on the release and not on the press: by then the grid has moved its current row, so
        // takeListedRow reads the new one.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down)
            takeListedRow();
    }
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == field("FIRKOD"))
            pickAccount(false);
        else if (watched == field("MALKODU"))
            pickItem();
        else if (watched == field("BOLGEADI"))
            pickRegion();
    }
    // Handled events go on to the base class too, so its own filtering still runs for these
    // widgets.
    return CardEditorForm::eventFilter(watched, event);
} catch (...) {
    return ui::toldHandlerError(true);
}

// The name is made from what is on screen now, so another number, account name or stock name gives
// another folder name.
QString ContractForm::folderName() const {
    return attachments::AttachmentArchive::folderName(
        {codeField()->text(), value(s("FIRMAADI")).toString(), value(s("MALADI")).toString()});
}

// Sets only the columns present in the map; the others keep what they hold.
void ContractForm::takeValues(const QVariantMap& values) {
    for (auto it = values.cbegin(); it != values.cend(); ++it) setValue(it.key(), it.value());
}

// An empty code reads as 0 and is looked up like any other. When the account is not found, code
// and name are cleared together, so that no name stays beside a code it does not belong to.
void ContractForm::lookUpAccount() {
    const double code = value(s("FIRKOD")).toDouble();
    if (const auto card = contractAccount(db(), company(), code)) {
        takeValues(*card);
        field("FIRMAADI")->setFocus();
        return;
    }
    ctx().prompter().information(s("Cari Kaydı Bulunamadı"));
    setValue(s("FIRKOD"), {});
    setValue(s("FIRMAADI"), {});
    field("FIRKOD")->setFocus();
}

// The stock code is looked up as text, unlike the account's number. A miss clears the name and the
// unit along with it.
void ContractForm::lookUpItem() {
    if (const auto card = contractItem(db(), company(), value(s("MALKODU")).toString())) {
        takeValues(*card);
        field("MALADI")->setFocus();
        return;
    }
    ctx().prompter().information(s("Stok Kaydı Bulunamadı"));
    for (const char* column : {"MALKODU", "MALADI", "BIRIM"}) setValue(s(column), {});
    field("MALKODU")->setFocus();
}

// The pick list's whole card by F11 or the button; a double-click takes only the code and the name.
void ContractForm::pickAccount(bool fullCard) {
    // When nothing is picked the fields stay as they are.
    const auto card = ctx().pickers().pick(s(shell::kAccountPickListClass), {});
    if (!card)
        return;
    if (fullCard) {
        takeValues(contractAccountOf(*card));
    } else {
        setValue(s("FIRKOD"), card->value(s("FIRKOD")));
        setValue(s("FIRMAADI"), card->value(s("FIRMAADI")));
    }
}

void ContractForm::pickItem() {
    if (const auto card = ctx().pickers().pick(s("Tstoklist"), {}))
        takeValues(contractItemOf(*card));
}

void ContractForm::pickRegion() {
    if (const auto region = ctx().pickers().pick(QString::fromLatin1(kRegionPickListClass), {})) {
        // The region's IDNO is what the contract stores as BOLGEKODU; both values are set together
        // so that code and name agree.
        setValue(s("BOLGEKODU"), region->value(s("IDNO")));
        setValue(s("BOLGEADI"), region->value(s("BOLGEADI")));
    }
}

// An advance to the producer: a new slip of its own; the contract's account is not handed over.
void ContractForm::openSlip(const QString& className, int type) {
    // The request travels in a std::any, so the form that opens must cast it back to exactly this
    // type.
    session::DocumentOpenRequest request;
    request.SourceFISTUR = type;
    ctx().forms().open(className, std::any(request));
}

void ContractForm::takeListedRow() {
    // The row is -1 when the grid has no current cell, as in an empty list; the screen is then
    // left alone.
    const int row = grid_->currentIndex().row();
    if (row < 0 || row >= static_cast<int>(model_->rows().size()))
        return;
    const QVariantMap listed = model_->rows().at(static_cast<std::size_t>(row));
    showRecord(listed);
    // Turned into a whole number first: QString::number on a double keeps six digits, so 1234567
    // would show as 1.23457e+06.
    codeField()->setText(QString::number(listed.value(s("SOZLESMENO")).toLongLong()));
    // DOSYALAR holds all file entries in one text; saveCard joins them with a slash.
    files_->setEntries(attachments::splitAttachments(listed.value(s("DOSYALAR")).toString()));
    cks_->showContract(listed.value(s("SOZLESMENO")).toDouble());
    // From here on a save or delete refers to this stored row. The noted registry rows belonged to
    // a new contract and must not follow into this one.
    loaded_ = listed;
    newCksRows_.clear();
}

void ContractForm::readList() {
    // The footer is filled from the model after it has the new rows, so its sums match the list
    // shown.
    model_->setRows(companyContracts(db(), company()));
    footer_->setRows(model_->rows());
}

void ContractForm::startEmpty() {
    // Only the date is given a value. With loaded_ empty, the next save passes no stored row and
    // deleteCard has nothing to delete.
    showRecord({{s("TARIH"), ctx().clock().today()}});
    files_->setEntries({});
    loaded_.reset();
    newCksRows_.clear();
    codeField()->setText(QString::number(static_cast<qlonglong>(nextContractNumber(db(), company()))));
    codeField()->setFocus();
}

void ContractForm::saveCard() {
    QVariantMap contract = record();
    // The file entries live in the files box and not in a bound field, so they are added to the
    // record by hand.
    contract.insert(s("DOSYALAR"), files_->entries().join(QLatin1Char('/')));
    // Checked before anything is written. A refusal may ask for the price to be set to 0 and may
    // name the column to return to; an empty column leaves the cursor where it is.
    if (const auto refusal = contractRefusal(contract)) {
        ctx().prompter().information(refusal->message);
        if (refusal->clearsPrice)
            setValue(s("FIYAT"), 0.0);
        if (!refusal->column.isEmpty())
            focusColumn(refusal->column);
        return;
    }
    try {
        // An empty loaded_ tells the store that the contract is new. The early return in the
        // handler below skips readList and startEmpty, so the typed contract is still there for
        // another try.
        saveContract(db(), {company(), ctx().sirketBilgileri().UserCode, ctx().sirketBilgileri().UserName},
                     {contract, shownNumber(), loaded_, newCksRows_});
    } catch (const db::DbError& error) {
        ctx().prompter().error(error.message());
        return;
    }
    readList();
    startEmpty();
}

void ContractForm::deleteCard() {
    if (!ctx().prompter().confirm(s("Kaydı Silmek İstiyormusunuz  ? "), s("Dikkat")))
        return;
    // Only a contract this window loaded is deleted; a new one has nothing stored under its number.
    if (loaded_) {
        try {
            // The number comes from the loaded row, and the change counter read with that row goes
            // along with it.
            deleteContract(db(), company(), loaded_->value(s("SOZLESMENO")).toDouble(),
                           value(s("FIRKOD")).toDouble(), loadedChangeCounter());
        } catch (const db::DbError& error) {
            ctx().prompter().error(error.message());
            return;
        }
    }
    // Reached for a new contract too, where confirming just empties the form.
    readList();
    startEmpty();
}

}  // namespace

void registerContractEditor(session::FormRegistry& registry) {
    // The factory returns a bare pointer and keeps none, so whoever opens the form takes charge of
    // it.
    registry.registerForm(
        QString::fromLatin1(kContractEditorClass),
        [](session::FormContext& ctx) { return new ContractForm(ctx); }, session::Opening::Maximised);
}

}  // namespace zitra::orchard
