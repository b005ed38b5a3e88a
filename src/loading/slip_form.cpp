/*
 * Runs the loading slip window in its two-pallet and three-pallet designs: it builds the widgets,
 * opens a stored slip or starts a new one, and looks up the buyers. The window works on slip_,
 * while editor_ holds the slip that is stored; fromEditor and toEditor carry the values between
 * them. Widgets are filled from slip_ by showSlip and read back by readHeader, so code that needs
 * what the user typed must read the header first. The registration at the end picks the design
 * that fits the stored slip before the window is built.
 */
#include "loading/slip_form.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <cmath>

#include "db/change_counter.h"
#include "db/db_error.h"
#include "format/date_text.h"
#include "format/display_mask.h"
#include "format/turkish_case.h"
#include "loading/slip_form_window.h"
#include "session/prompter.h"
#include "text/source_text.h"
#include "ui/field_keys.h"
#include "ui/layout_builder.h"

namespace zitra::loading {

namespace slip_form {

namespace {

using text::s;

}  // namespace

// The order matters here: the editor and perRow must exist before build(), whose grid columns
// depend on the design, and open() comes last because it writes into the widgets build() creates.
// A work date that cannot be parsed falls back to the clock's today.
LoadingSlipForm::LoadingSlipForm(session::FormContext& ctx, const SlipDesign& design,
                                 const session::UGFatura_& request)
    : LoadingWindow(ctx), design_(design) {
    setObjectName(design.className);
    setWindowTitle(design.caption);
    // Closing the window also deletes it, so nobody may keep a plain pointer to it past the close.
    setAttribute(Qt::WA_DeleteOnClose);
    const auto& login = ctx.sirketBilgileri();
    const QDate workDate = format::parseDate(login.WorkDate).value_or(ctx.clock().today());
    editor_ = std::make_unique<SlipEditor>(
        db(),
        documents::EditorLogin{login.SIRKOD, login.UserCode, login.PARA, workDate, login.UserName,
                               login.YETKI, login.CompanyName, login.DONEM, login.DONEMKODU,
                               login.CurrencyRiskMode},
        design.perRow);
    slip_.perRow = design.perRow;
    build();
    open(request);
}

void LoadingSlipForm::build() {
    setContextMenuPolicy(Qt::ActionsContextMenu);
    number_ = new QLineEdit(this);
    number_->setObjectName(QStringLiteral("Edit1"));
    number_->setReadOnly(true);  // a slip is stored under the number it was given, never a typed one
    date_ = addDate("TARIH");
    rangeStart_ = addDate("DateEdit1");
    // The pallet range starts on 1 January of the clock's current year, even when the login's work
    // date lies in another year.
    rangeStart_->setDate(QDate(ctx_.clock().today().year(), 1, 1));
    for (const TextBox& b : textBoxes()) addBox(b.column, b.width, b.upper);
    // The currency is never typed: buyerLeft and pickAccount fill it from the chosen account.
    box("DOVIZTURU")->setReadOnly(true);
    balance_ = new QLineEdit(this);
    balance_->setObjectName(QStringLiteral("bak"));
    balance_->setReadOnly(true);
    balanceSide_ = new QLabel(this);
    balanceSide_->setObjectName(QStringLiteral("Label41"));
    description_ = new QPlainTextEdit(this);
    description_->setObjectName(QStringLiteral("DBRichEdit1"));
    // The description area and the ACIKLAMA box mirror each other, and the inequality tests keep
    // the two handlers from calling each other forever. A text of 250 characters is cut to 200 for
    // the box, whose change writes the shortened text back to the area; by then both sides are
    // equal and the exchange stops.
    connect(description_, &QPlainTextEdit::textChanged, this, [this] {
        if (box("ACIKLAMA")->text() != description_->toPlainText())
            box("ACIKLAMA")->setText(description_->toPlainText().left(200));
    });
    connect(box("ACIKLAMA"), &QLineEdit::textChanged, this, [this](const QString& text) {
        if (description_->toPlainText() != text)
            description_->setPlainText(text);
    });
    bySize_ = new QCheckBox(QStringLiteral("Boya Göre"), this);
    bySize_->setObjectName(QStringLiteral("boy"));

    const auto button = [this](const char* name, const char* caption, std::function<void()> run) {
        auto* b = new QPushButton(s(caption), this);
        b->setObjectName(s(name));
        connect(b, &QPushButton::clicked, this, std::move(run));
        return b;
    };
    const QString hint = QStringLiteral("Yükleme Hareketlerini Toplar");
    // Both call buttons share callPallets; false asks for the batch loading, true for the mobile
    // one.
    auto* batch = button("dxButton9", "Parti Yükleme Çağır", [this] { callPallets(false); });
    auto* mobile = button("dxButton10", "Mobil Yükleme Çağır", [this] { callPallets(true); });
    auto* compute = button("dxButton6", "Yüklemeyi Hesapla", [this] { buildSummary(); });
    auto* finish = button("dxButton8", "Yüklemeyi Tamamla", [this] { complete(); });
    for (QPushButton* b : {batch, mobile, compute, finish}) b->setToolTip(hint);

    // The three grids show slip_.rows, slip_.summary and totals_. Code that changes one of these
    // vectors directly must call reset() on its model afterwards, as showSlip and showTotals do,
    // or the grid goes on showing the old rows.
    rowsModel_ = new browse::MemoryRowsModel(slip_.rows, palletColumns(design_.perRow), this);
    grid_ = makeGrid(this, QStringLiteral("DBGrid1"), rowsModel_);
    summaryModel_ = new browse::MemoryRowsModel(slip_.summary, summaryColumns(), this);
    summaryGrid_ = makeGrid(this, QStringLiteral("cxGrid1"), summaryModel_);
    totalsModel_ = new browse::MemoryRowsModel(totals_, totalColumns(), this);
    totalsGrid_ = makeGrid(this, QStringLiteral("DBGrid3"), totalsModel_);
    connect(summaryModel_, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& index) { summaryEdited(index); });
    ui::onEnter(grid_, [this] { enterInGrid(); });
    // An edit in the pallet grid is followed up in codeTyped, just as one in the summary grid is
    // in summaryEdited, so both run on a changed cell and not on a button.
    connect(rowsModel_, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& index) { codeTyped(index); });
    ui::onKey(grid_, Qt::Key_Up, [this] { gridArrow(true); });
    ui::onKey(grid_, Qt::Key_Down, [this] { gridArrow(false); });
    ui::onKey(grid_, Qt::Key_F11, [this] { pickStock(); });
    ui::onLeave(box("FIRKOD"), [this] { buyerLeft(); });
    ui::onLeave(box("AFIRKOD"), [this] { subBuyerLeft(); });
    ui::onKey(box("FIRKOD"), Qt::Key_F11, [this] { pickAccount("FIRKOD"); });
    ui::onKey(box("AFIRKOD"), Qt::Key_F11, [this] { pickAccount("AFIRKOD"); });
    ui::onKey(box("NAKLIYECI"), Qt::Key_F11, [this] { pickAccount("NAKLIYECI"); });
    ui::onKey(box("SOFOR"), Qt::Key_F11, [this] { pickAccount("SOFOR"); });
    // This list is the order in which the keys walk the header fields, so a new field has to be
    // put in at its place here as well as in the layout below.
    ui::chainFields({date_, box("PARTINO"), box("IRSALIYENO"), box("FIRKOD"), box("FIRMAADI"),
                     box("NAKLIYECI"), box("PLAKA"), box("SOFOR"), box("SOFORTELEFON")},
                    ui::ChainKeys::EnterDownUp);
    // The telephone leads into the grid, whose arrows keep their own meaning.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Down})
        ui::onKey(box("SOFORTELEFON"), key, [this] { grid_->setFocus(Qt::TabFocusReason); });

    auto* saveButton =
        addCommand("dxButton1", "Kaydet F2", "Kaydet ", "Kaydet1", Qt::Key_F2, [this] { save(); });
    auto* deleteButton =
        addCommand("dxButton2", "Sil F3", "Kayıt Sil", "KaytSil1", Qt::Key_F3, [this] { remove(); });
    auto* rowButton =
        addCommand("dxButton3", "Satır Sil F4", "Satır Sil", "SatrSil1", Qt::Key_F4, [this] { deleteRow(); });
    auto* revertButton =
        addCommand("dxButton4", "Vazgeç F10", "Vazgeç", "Vazge1", Qt::Key_F10, [this] { revert(); });
    auto* printButton =
        addCommand("dxButton5", "Yazdır  F8", "Yazdır", "Yazdr1", Qt::Key_F8, [this] { print(); });
    browse::addKeyedAction(this, s("Fiş Dizaynı"), QStringLiteral("rsaliyeFormAyar1"), Qt::Key_F12,
                           [this] { designTemplate(); });
    // The exit command is given no key of its own; Escape is bound to the window on the next line,
    // and both end in close().
    auto* exitButton = addCommand("dxButton7", "Çıkış Esc", "Çıkış", "k1", {}, [this] { close(); });
    ui::onKey(this, Qt::Key_Escape, [this] { close(); });
    // Only the three-pallet design offers rebuildFromRows.
    if (design_.perRow == 3)
        browse::addKeyedAction(this, QStringLiteral("."), QStringLiteral("N1"), {},
                               [this] { rebuildFromRows(); });

    auto* buyerHint = new QLabel(QStringLiteral("[F11 ] Cari Listesi"), this);
    auto* subHint = new QLabel(QStringLiteral("[F11 ] Cari Listesi"), this);
    // The ACIKLAMA box stands here under "Navlon Bedeli", while the area that mirrors it has a
    // group of its own, so typing in either changes both.
    ui::Column{
        ui::Row{ui::Group{QStringLiteral("Fiş Bilgisi"),
                          {ui::Form{"İşlem No", number_, ui::br, "Tarihi", date_, ui::br, "Parti No",
                                    box("PARTINO"), ui::br, "İrsaliye No", box("IRSALIYENO"), ui::br, "",
                                    rangeStart_, ui::br, "", batch}}},
                ui::Group{QStringLiteral("Ana Alıcı Firma"),
                          {ui::Form{"Alıcı Kodu",
                                    ui::Row{box("FIRKOD"), buyerHint},
                                    ui::br,
                                    "Alıcı Ünvanı",
                                    box("FIRMAADI"),
                                    ui::br,
                                    "Nakliyeci",
                                    box("NAKLIYECI"),
                                    ui::br,
                                    "Araç Plakası",
                                    box("PLAKA"),
                                    ui::br,
                                    "Şoför Adı",
                                    box("SOFOR"),
                                    ui::br,
                                    "Telefon No",
                                    box("SOFORTELEFON"),
                                    ui::br,
                                    "Döviz Türü",
                                    box("DOVIZTURU"),
                                    ui::br,
                                    "",
                                    mobile}}},
                ui::Group{QStringLiteral("Alt Hesap Alıcı Firma"),
                          {ui::Form{"Alıcı Kodu", ui::Row{box("AFIRKOD"), subHint}, ui::br, "Alıcı Ünvanı",
                                    box("AFIRMAADI"), ui::br, "Cari Bakiyesi ",
                                    ui::Row{balance_, balanceSide_}, ui::br, "Navlon Bedeli", box("ACIKLAMA"),
                                    ui::br, "", ui::Row{compute, finish, bySize_}}}},
                ui::Group{QStringLiteral("Açıklama"), {description_}}},
        grid_,
        ui::Row{summaryGrid_, ui::Group{QStringLiteral("Hesap Toplamları"), {totalsGrid_}}},
        ui::Row{saveButton, deleteButton, rowButton, printButton, revertButton, ui::st, exitButton},
    }
        .attachTo(this);
}

// A new row copies the header as it is at this moment; a header changed later does not reach it
// from here. SIRA comes from lineCounter_, which summary rows use too: with the counter at 7 the
// next pallet row gets 8, and a summary row made after it gets 9.
SlipRow LoadingSlipForm::newRow() {
    const SlipRow& h = slip_.header;
    return {{"SIRA", ++lineCounter_},
            {"SIRKOD", user().company},
            {"TARIH", h.value("TARIH")},
            {"FISNO", h.value("FISNO")},
            {"ALICIFIRKOD", h.value("FIRKOD")},
            {"ALICIFIRMAADI", h.value("FIRMAADI")},
            {"ALT_ALICIFIRKOD", h.value("AFIRKOD")},
            {"ALT_ALICIFIRMAADI", h.value("AFIRMAADI")},
            {"PARTINO", h.value("PARTINO")},
            {"SOFOR", h.value("SOFOR")}};
}

// Unlike a pallet row, a summary row carries the currency but neither the buyers' names nor the
// driver.
SlipRow LoadingSlipForm::newSummaryRow() {
    const SlipRow& h = slip_.header;
    return {{"SIRA", ++lineCounter_},
            {"SIRKOD", user().company},
            {"TARIH", h.value("TARIH")},
            {"FISNO", h.value("FISNO")},
            {"PARTINO", h.value("PARTINO")},
            {"ALICIFIRKOD", h.value("FIRKOD")},
            {"ALT_ALICIFIRKOD", h.value("AFIRKOD")},
            {"DOVIZTURU", h.value("DOVIZTURU")}};
}

// A stored slip is shown with its rows, the buyer's balance and the totals, and the method returns
// early. When no stored slip was asked for, or the editor cannot open it, control falls through to
// startNew. A database error at any step ends the opening with a message, and the window stays as
// far filled as it got.
void LoadingSlipForm::open(const session::UGFatura_& request) {
    try {
        if (request.OpenExisting &&
            editor_->openExisting(request.FISNO, storedSlipBuyer(db(), user().company, request.FISNO))) {
            fromEditor();
            // The header records the pallets per row, 2 or 3, as a double in GUMRUKFIRKOD.
            slip_.header.insert("GUMRUKFIRKOD", double(design_.perRow));
            // The counter is raised before the rows without a product are dropped, so their
            // numbers are not given out again: with rows 1 to 5 stored and row 5 dropped, the next
            // new row still gets 6.
            for (const SlipRow& row : slip_.rows) lineCounter_ = std::max(lineCounter_, num(row, "SIRA"));
            // A row without a product in its first two slots is not shown; the save takes it off.
            std::erase_if(slip_.rows, [](const SlipRow& row) {
                return text(row, "MALKODU").isEmpty() && text(row, "MALKODU_1").isEmpty();
            });
            numberRows(slip_.rows, design_.perRow);
            // The copy is taken after the dropping and numbering but before showSlip, which may
            // add an empty row, so it holds exactly the product rows the window starts with.
            loadedRows_ = slip_.rows;
            showSlip();
            // The balance and the collections are both taken for the main buyer at the slip's
            // date; the sub-account buyer plays no part in them.
            const auto balance = previousBalance(db(), user().company, num(slip_.header, "FIRKOD"),
                                                 slip_.header.value("TARIH").toDate());
            showBalance(balance.balance());
            showTotals(
                openingTotals(slip_.header, collectionsFrom(db(), user().company, num(slip_.header, "FIRKOD"),
                                                            slip_.header.value("TARIH").toDate())));
            return;
        }
        // A requested slip that is not stored starts as a new slip: a header without a number is never
        // written.
        startNew();
    } catch (const db::DbError& error) {
        prompter().error(error.message());
    }
}

// slipNew() has to run before fromEditor(), or slip_ would take over the editor's previous state.
void LoadingSlipForm::startNew() {
    editor_->slipNew();
    fromEditor();
    showSlip();
    date_->setFocus();
}

// Each box is filled from the header column that is its key in boxes_, so a box added under a
// column name needs no code here.
void LoadingSlipForm::showSlip() {
    number_->setText(QString::number(num(slip_.header, "FISNO"), 'g', 15));
    date_->setDate(slip_.header.value("TARIH").toDate());
    for (auto it = boxes_.cbegin(); it != boxes_.cend(); ++it) {
        const QVariant value = slip_.header.value(it.key());
        // The two account codes are numbers, and 0 means none: it shows as an empty box, while 120
        // shows as "120".
        const bool code = it.key() == QLatin1String("FIRKOD") || it.key() == QLatin1String("AFIRKOD");
        it.value()->setText(
            code ? (value.toDouble() == 0 ? QString() : QString::number(value.toDouble(), 'g', 15))
                 : value.toString());
    }
    // A slip without rows gets one blank row, so that the grid has a line to type into.
    if (slip_.rows.empty())
        slip_.rows.push_back(newRow());
    rowsModel_->reset();
    summaryModel_->reset();
}

// The amount is shown without its sign and the label carries the side: 250 shows as B, -250 as the
// same amount with A, and 0 leaves the label empty.
void LoadingSlipForm::showBalance(double balance) {
    balance_->setText(format::formatMask(std::fabs(balance), u"###,##0.#0"));
    balanceSide_->setText(balance > 0 ? QStringLiteral("B") : balance < 0 ? QStringLiteral("A") : QString());
}

// The list is rebuilt in full on each call, and a total without a valid date gets an empty date
// cell.
void LoadingSlipForm::showTotals(const std::vector<AccountTotal>& totals) {
    totals_.clear();
    for (const AccountTotal& t : totals)
        totals_.push_back({{"TARIH", t.date.isValid() ? format::formatDate(t.date) : QString()},
                           {"BELGENO", QString()},
                           {"ACIKLAMA", t.description},
                           {"BAKIYE", t.amount},
                           {"DOVIZTURU", t.currency},
                           {"DURUMU", t.side}});
    totalsModel_->reset();
}

// Brings the date, the boxes and the grid's current row into slip_. A grid without a current cell
// counts as row 0, so currentRow is never negative after this call.
void LoadingSlipForm::readHeader() {
    SlipRow& h = slip_.header;
    h.insert("TARIH", date_->date());
    readBoxes(h, {QStringLiteral("FIRKOD"), QStringLiteral("AFIRKOD")});
    slip_.currentRow = grid_->currentIndex().isValid() ? grid_->currentIndex().row() : 0;
}

// The buyer and the slip number come from slip_.header but the dates straight from their widgets,
// so a buyer just typed counts only after readHeader has run.
PalletSelection LoadingSlipForm::selection(const QString& batch) const {
    return {user().company, num(slip_.header, "FIRKOD"), batch, rangeStart_->date(),
            date_->date(),  num(slip_.header, "FISNO")};
}

// Leaving the buyer's box has four outcomes. Text that is no number stops at once; an unknown code
// shows its balance and stops before anything is stored; a known one fills in name, currency and
// balance; an empty box skips the lookup. The last two go on to store the header of a slip not yet
// saved.
void LoadingSlipForm::buyerLeft() {
    // Closing the window can take the focus from the box too, and that must not start a lookup or
    // write a header.
    if (closing_)
        return;
    readHeader();
    const AccountEntry entry = enterAccount("FIRKOD", "FIRMAADI");
    if (entry.state == AccountEntry::State::NotNumber)
        return;
    if (entry.state != AccountEntry::State::Empty) {
        const accounts::LedgerBalance before =
            previousBalance(db(), user().company, entry.code, date_->date());
        showBalance(before.balance());
        if (entry.state == AccountEntry::State::NotFound)
            return;
        slip_.header.insert("FIRKOD", entry.code);
        slip_.header.insert("FIRMAADI", entry.account.value("FIRMAADI"));
        slip_.header.insert("DOVIZTURU", entry.account.value("DOVIZCINSI"));
        // PALETDARA takes the balance only while it is 0, so a value the slip already carries
        // survives later visits to the box.
        if (num(slip_.header, "PALETDARA") == 0)
            slip_.header.insert("PALETDARA", before.balance());
        box("FIRMAADI")->setText(text(slip_.header, "FIRMAADI").left(100));
        box("DOVIZTURU")->setText(text(slip_.header, "DOVIZTURU"));
    }
    // The header of a slip no save wrote yet is stored now, under its number or the next free one; a saved
    // slip's header is its save's.
    if (!editor_->savedOnce()) {
        try {
            // The upsert may store the header under another number than the one shown. The
            // editor's number is therefore copied back, or slip_ and the rows made from it would
            // keep the old one. If the write fails, the number in slip_ stays as it was.
            toEditor();
            editor_->headerUpsert();
            slip_.header.insert("FISNO", editor_->header().value("FISNO"));
        } catch (const db::DbError& error) {
            prompter().error(error.message());
        }
    }
    number_->setText(QString::number(num(slip_.header, "FISNO"), 'g', 15));
}

// Only the name box is filled, and only for a code that was found. Nothing is stored and no
// balance is shown; the header gets both values at the next readHeader.
void LoadingSlipForm::subBuyerLeft() {
    if (closing_)
        return;
    const AccountEntry entry = enterAccount("AFIRKOD", "AFIRMAADI");
    if (entry.state == AccountEntry::State::Found)
        box("AFIRMAADI")->setText(entry.account.value("FIRMAADI").toString().left(100));
}

// A cancelled pick leaves the boxes alone. The two buyers take code and name, the carrier only the
// name. Any other column is treated as the driver's, so a new column needs its own branch before
// the last one.
void LoadingSlipForm::pickAccount(const char* column) {
    const auto chosen = ctx_.pickers().pick(QStringLiteral("Tfirmag"), {});
    if (!chosen)
        return;
    const QString name = chosen->value("FIRMAADI").toString();
    const QString code = QString::number(chosen->value("FIRKOD").toDouble(), 'g', 15);
    const QString which = s(column);
    if (which == QLatin1String("FIRKOD")) {
        box("FIRKOD")->setText(code);
        box("FIRMAADI")->setText(name.left(100));
        box("DOVIZTURU")->setText(chosen->value("DOVIZCINSI").toString());
    } else if (which == QLatin1String("AFIRKOD")) {
        box("AFIRKOD")->setText(code);
        box("AFIRMAADI")->setText(name.left(100));
    } else if (which == QLatin1String("NAKLIYECI")) {
        box("NAKLIYECI")->setText(name.left(100));
    } else {
        box("SOFOR")->setText(name.left(100));
        box("SOFORTELEFON")->setText(chosen->value("TELEFON1").toString().left(30));
    }
    // The focus goes back to the box, so that leaving a buyer's box afterwards runs buyerLeft or
    // subBuyerLeft on the picked code; the header itself is not touched here.
    box(column)->setFocus();
}

}  // namespace slip_form

namespace {

// A stored slip opens in the window of its own kind, whichever was asked for (the account statement asks for
// the two-pallet one for every slip): the two-pallet window drops every third pallet, and its save would
// take them off the slip.
const slip_form::SlipDesign& designFor(session::FormContext& ctx, const slip_form::SlipDesign& asked,
                                       const session::UGFatura_& request) {
    // A new slip has no stored kind, and without a database none can be read, so the asked design
    // stands.
    if (!request.OpenExisting || !ctx.database())
        return asked;
    std::optional<int> perRow;
    try {
        perRow = storedPerRow(*ctx.database(), ctx.sirketBilgileri().SIRKOD, request.FISNO);
    } catch (const db::DbError&) {
        return asked;  // the window reports the failure when it reads the slip
    }
    // A slip that is not stored also keeps the asked design. With the two-pallet window asked for,
    // a stored 3 switches to the three-pallet one; with the three-pallet window asked for, a
    // stored 2 switches back.
    if (!perRow || *perRow == asked.perRow)
        return asked;
    return *perRow == 3 ? slip_form::threePallets() : slip_form::twoPallets();
}

}  // namespace

// Each design is registered under its own class name, but the window that opens may have the other
// design, since designFor decides at each opening. The factory keeps only a pointer to its design,
// so the design must live as long as the registry can call it.
void registerLoadingSlips(session::FormRegistry& registry) {
    for (const slip_form::SlipDesign* design : {&slip_form::twoPallets(), &slip_form::threePallets()}) {
        registry.registerForm(
            design->className, [design](session::FormContext& ctx, const std::any& request) {
                session::UGFatura_ asked;
                // The pointer form of any_cast gives null instead of throwing when the request is
                // empty or of another type; asked then keeps its defaults.
                if (const auto* given = std::any_cast<session::UGFatura_>(&request))
                    asked = *given;
                return new slip_form::LoadingSlipForm(ctx, designFor(ctx, *design, asked), asked);
            });
    }
}

}  // namespace zitra::loading
