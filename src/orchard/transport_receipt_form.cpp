/*
 * Builds the entry window for transport receipts: a card of fields, a list of weighbridge slips
 * still to be carried and a list of stored receipts. Data reaches the card by typing, by F11 pick
 * lists, by taking a slip or by double-clicking a stored receipt. The number of the loaded
 * receipt, 0 for a new one, is the state that ties these paths together: saving, deleting and the
 * check for a slip already carried all depend on it. After a save or delete both lists are read
 * again and the card starts on a new receipt.
 */
#include "orchard/transport_receipt_form.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>

#include "browse/browse_declaration.h"
#include "browse/rows_model.h"
#include "card_form/card_editor_form.h"
#include "code_forms/code_form_parts.h"
#include "db/db_error.h"
#include "format/masks.h"
#include "orchard/receipt_card_form.h"
#include "orchard/transport_receipts.h"
#include "report_form/rows_dataset.h"
#include "session/form_context.h"
#include "shell/pick_list_classes.h"
#include "stock/stock_pick_list.h"
#include "ui/field_keys.h"
#include "ui/grid_setup.h"
#include "ui/guarded.h"
#include "ui/layout_builder.h"
#include "ui/numeric_key_filters.h"

namespace zitra::orchard {

namespace {

using card_form::FieldKind;

using format::kFixedAmountMask;
// Class names under which the pick list service is asked for the region and contract lists.
const QString kRegionPickList = QStringLiteral("Tbolgesozlesme");
const QString kContractPickList = QStringLiteral("Tsozlesmelistesi");

// loadListedReceipt reads FISNO from the chosen row although no column here shows it, so the query
// behind the rows has to deliver it as well.
browse::BrowseDeclaration receiptColumns() {
    browse::BrowseDeclaration list;
    list.columns = {{"GIRISTARIHI", QStringLiteral("Giriş Tarihi"), {}},
                    {"GIRISKODU", QStringLiteral("Giriş Kodu"), {}},
                    {"IRSALIYETARIHI", QStringLiteral("BelgeTarihi"), {}},
                    {"IRSALIYENO", QStringLiteral("Belge No"), {}},
                    {"PLAKA", QStringLiteral("Plaka"), {}},
                    {"FIRMAADI", QStringLiteral("Gönderen"), {}},
                    {"SOFORUNADI", QStringLiteral("Şöförün Adı"), {}},
                    {"MALADI", QStringLiteral("Malzeme Adı"), {}},
                    {"BOLGE", QStringLiteral("Bölge"), {}},
                    {"NETYUK", QStringLiteral("Net Yük"), QStringLiteral("###,##0")},
                    {"TOPLAMNAKLIYE", QStringLiteral("Toplam Nakliye"), kFixedAmountMask},
                    {"FATURATARIHI", QStringLiteral("Fatura Tarihi"), {}},
                    {"FATNO", QStringLiteral("Fat.No"), {}},
                    {"ACIKLAMA", QStringLiteral("Açıklama"), {}},
                    {"KKULLANICI", QStringLiteral("Kayıt Yapan Kullanıcı"), {}},
                    {"DKULLANICI", QStringLiteral("Değiştiren Kullanıcı"), {}}};
    return list;
}

// takeSlip reads GIRISKODU, GIRISTARIHI and PLAKA from the chosen row and hands the whole row on
// to takeSlipForTransport. Removing a column here changes the display, while those three values
// must stay in the rows.
browse::BrowseDeclaration transportSlipColumns() {
    const QString kg = QStringLiteral("###,##0");
    browse::BrowseDeclaration list;
    list.columns = {{"GIRISKODU", QStringLiteral("Giriş Kodu"), {}},
                    {"PLAKA", QStringLiteral("Plaka"), {}},
                    {"MALADI", QStringLiteral("Mal Adı"), {}},
                    {"BOLGEADI", QStringLiteral("Bölge Adı"), {}},
                    {"GIRISTARIHI", QStringLiteral("Giriş Tarihi"), {}},
                    {"GIRISSAATI", QStringLiteral("Giriş Saati"), {}},
                    {"FIRMAADI", QStringLiteral("Cari Hesap"), {}},
                    {"BURUT", QStringLiteral("Bürüt"), kg},
                    {"DARA", QStringLiteral("Dara"), kg},
                    {"NET", QStringLiteral("Net"), kg},
                    {"FIREORANI", QStringLiteral("Fire Oranı"), {}},
                    {"FIREKG", QStringLiteral("Fire KG"), kg},
                    {"FIRESIZ", QStringLiteral("Firesiz"), kg},
                    {"KASAADI", QStringLiteral("Kasa Adı"), {}},
                    {"FIYAT", QStringLiteral("Fiyat"), QStringLiteral("###,##0.###")},
                    {"TUTAR", QStringLiteral("Tutar"), kFixedAmountMask},
                    {"CAVUSADI", QStringLiteral("Kesim Çavuşu"), {}},
                    {"ACIKLAMA", QStringLiteral("Açıklama"), {}},
                    {"CIKISTARIHI", QStringLiteral("Çıkış Tarihi"), {}},
                    {"CIKISSAATI", QStringLiteral("Çıkış Saati"), {}}};
    return list;
}

class TransportReceiptForm : public ReceiptCardForm {
  public:
    explicit TransportReceiptForm(session::FormContext& ctx);
    // The views are children of this window, so QWidget's destructor would delete them only after
    // this class's own members are gone. Deleting them here ends them while the column
    // declarations still exist. A deleted child leaves its parent's list, so it is not deleted
    // twice.
    ~TransportReceiptForm() override {
        delete receipts_;
        delete slips_;
    }

  protected:
    // The base's code box is hidden in this window, so there is no code to propose and nothing to
    // load by it; loadListedReceipt does the loading instead.
    QString proposedCode() override { return {}; }
    void loadCode(const QString&) override {}
    void saveCard() override;
    void deleteCard() override;
    void startEmpty() override;
    // From this call on the card counts as a stored receipt: the next save passes this number
    // instead of 0, and takeSlip leaves the receipt out of its search for a slip already carried.
    void storedAs(double number) override { loaded_ = number; }
    void showEvent(QShowEvent* event) override;

  private:
    void readGrids();
    void takeAccount(const QVariantMap& account);
    void pickAccount();
    void pickRegion();
    void pickFruit();
    void pickContract();
    void showContract(const QString& producerCaption, const QString& fruitCaption);
    void takeSlip();
    void loadListedReceipt();
    template <typename Step>
    void guarded(Step step);

    double loaded_ = 0;  // the number of the receipt this window loaded, 0 for a new one
    QLabel* producerLine_ = nullptr;
    QLabel* fruitLine_ = nullptr;
    browse::BrowseDeclaration receiptColumns_ = receiptColumns();
    browse::BrowseDeclaration slipColumns_ = transportSlipColumns();
    browse::RowsModel* receiptModel_ = nullptr;
    browse::RowsModel* slipModel_ = nullptr;
    QTableView* receipts_ = nullptr;
    QTableView* slips_ = nullptr;
};

TransportReceiptForm::TransportReceiptForm(session::FormContext& ctx)
    : ReceiptCardForm(ctx, QStringLiteral("Nakliye Girişi")) {
    setObjectName(QString::fromLatin1(kTransportReceiptClass));
    setRecordTable(QStringLiteral("nakliye"));
    receiptStoredIn(QStringLiteral("nakliye"), QStringLiteral("FISNO"));
    codeField()->hide();
    proposalLabel()->hide();

    QLineEdit* date = makeField("GIRISTARIHI", FieldKind::Date);
    QLineEdit* entry = makeField("GIRISKODU", FieldKind::Number);
    // The entry code is not typed. It comes with a slip through takeSlip, which first checks that
    // no other receipt carries that slip.
    entry->setReadOnly(true);
    QLineEdit* noteDate = makeField("IRSALIYETARIHI", FieldKind::Date);
    QLineEdit* note = makeField("IRSALIYENO", FieldKind::Text);
    QLineEdit* plate = makeField("PLAKA", FieldKind::Text);
    QLineEdit* driver = makeField("SOFORUNADI", FieldKind::Text);
    QLineEdit* account = makeField("FIRKOD", FieldKind::Number);
    QLineEdit* accountName = makeField("FIRMAADI", FieldKind::Text);
    accountName->setToolTip(QStringLiteral("Gönderen  Çağırmak için F11 Basınız"));
    QLineEdit* region = makeField("BOLGE", FieldKind::Text);
    QLineEdit* fruit = makeField("MALADI", FieldKind::Text);
    fruit->setToolTip(QStringLiteral("Meyve Çağırmak için F11 Basınız"));
    QLineEdit* load = makeField("NETYUK", FieldKind::Number, QStringLiteral("###,##0"));
    QLineEdit* total = makeField("TOPLAMNAKLIYE", FieldKind::Number, kFixedAmountMask);
    QLineEdit* number = makeField("FISNO", FieldKind::Number);
    // Shows the proposed or loaded number. Without focus neither Tab nor a click stops here.
    number->setReadOnly(true);
    number->setFocusPolicy(Qt::NoFocus);
    QLineEdit* invoiceDate = makeField("FATURATARIHI", FieldKind::Date);
    QLineEdit* invoice = makeField("FATNO", FieldKind::Text);
    // Bound with a number because the group codes are numbers, while KONT below is bound with a
    // text. The entries follow at the end of the constructor.
    QComboBox* group = bindChoice(QStringLiteral("TGKODU"), 0.0);
    group->setObjectName(QStringLiteral("TGKODU"));
    QLineEdit* description = makeField("ACIKLAMA", FieldKind::Text);
    QLineEdit* contract = makeField("SATICIKODU", FieldKind::Number);
    // The contract number is filled by F11 through pickContract, which also updates the two lines
    // naming the producer and the fruit.
    contract->setReadOnly(true);
    producerLine_ = new QLabel(this);
    producerLine_->setObjectName(QStringLiteral("producerLine"));
    fruitLine_ = new QLabel(this);
    fruitLine_->setObjectName(QStringLiteral("fruitLine"));
    // The payment boxes: stored, printed, and read by the fruit-account reports.
    QLineEdit* unitPrice = makeField("NAKLIYEFIYATI", FieldKind::Number, kFixedAmountMask);
    QLineEdit* amount = makeField("NAKLIYETUTARI", FieldKind::Number, kFixedAmountMask);
    QLineEdit* vat = makeField("NAKKDV", FieldKind::Number, kFixedAmountMask);
    QLineEdit* paid = makeField("ODENENNAKLIYE", FieldKind::Number, kFixedAmountMask);
    QLineEdit* left = makeField("KALANNAKLIYE", FieldKind::Number, kFixedAmountMask);
    QComboBox* deduct = bindChoice(QStringLiteral("KONT"), QString());
    deduct->setObjectName(QStringLiteral("KONT"));
    // In each pair both halves are the same word, so the choice reads the same on the card as in
    // its column.
    fillChoice(QStringLiteral("KONT"), {{QStringLiteral("EVET"), QStringLiteral("EVET")},
                                        {QStringLiteral("HAYIR"), QStringLiteral("HAYIR")},
                                        {QStringLiteral("ÖDENMEDİ"), QStringLiteral("ÖDENMEDİ")}});
    QLineEdit* paidOn = makeField("ODEMETARIHI", FieldKind::Date);

    // The path of the Enter key. The entry code and receipt number are left out because they are
    // not typed, and the payment boxes stand outside the path too. The contract box is read-only
    // but stays in, since it needs the focus for its F11 key to work.
    const QList<QWidget*> order = {date,        noteDate, note,        plate,   driver, account,
                                   accountName, region,   fruit,       load,    total,  invoiceDate,
                                   invoice,     group,    description, contract};
    ui::chainFields(order, ui::ChainKeys::EnterOnly);
    colourOnFocus(order);
    typeInUpperCase({note, plate, driver, accountName, region, fruit, invoice, description});
    for (QLineEdit* field : {account, accountName}) ui::onKey(field, Qt::Key_F11, [this] { pickAccount(); });
    ui::onKey(region, Qt::Key_F11, [this] { pickRegion(); });
    ui::onKey(fruit, Qt::Key_F11, [this] { pickFruit(); });
    ui::onKey(contract, Qt::Key_F11, [this] { pickContract(); });
    // Leaving the box looks up the account by the typed number, so the name and account type
    // follow without the pick list. When no account is found, takeAccount is not called and the
    // card keeps what it had.
    ui::onLeave(account, [this] {
        if (const auto found = transportAccount(db(), company(), value(QStringLiteral("FIRKOD")).toDouble()))
            takeAccount(*found);
    });

    receiptModel_ = new browse::RowsModel(receiptColumns_, this);
    receipts_ = new QTableView(this);
    receipts_->setObjectName(QStringLiteral("receiptGrid"));
    receipts_->setModel(receiptModel_);
    ui::makeReadOnlyRowGrid(receipts_);
    ui::connect(receipts_, &QTableView::doubleClicked, this, [this] { loadListedReceipt(); });
    slipModel_ = new browse::RowsModel(slipColumns_, this);
    slips_ = new QTableView(this);
    slips_->setObjectName(QStringLiteral("slipGrid"));
    slips_->setModel(slipModel_);
    ui::makeReadOnlyRowGrid(slips_);
    // With this policy Qt builds the context menu from the view's own actions, so adding the
    // action below is enough to make it appear. The button beside the list runs the same takeSlip
    // on the current row.
    slips_->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* take = new QAction(QStringLiteral("Aktar"), slips_);
    take->setObjectName(QStringLiteral("AktarAction"));
    ui::connect(take, &QAction::triggered, this, [this] { takeSlip(); });
    slips_->addAction(take);
    auto* takeButton = new QPushButton(QStringLiteral("<<=="), this);
    takeButton->setObjectName(QStringLiteral("takeSlip"));
    ui::connect(takeButton, &QPushButton::clicked, this, [this] { takeSlip(); });
    auto* refresh = new QPushButton(QStringLiteral("Güncelle"), this);
    refresh->setObjectName(QStringLiteral("Guncelle"));
    // Reads the slips alone, so a half-typed card and the list of receipts stay as they are while
    // new weighings come in.
    ui::connect(refresh, &QPushButton::clicked, this,
                [this] { slipModel_->setRows(slipsAwaitingTransport(db(), company())); });

    addCommand(
        QStringLiteral("Kaydet"), QStringLiteral("Kaydet"), Qt::Key_F2, [this] { save(); }, true);
    addCommand(
        QStringLiteral("Sil "), QStringLiteral("Sil"), Qt::Key_F3, [this] { remove(); }, true);
    // Names the template, the dataset and its columns. The columns come from the same function the
    // transport printout uses for its fields, so a change there reaches both prints.
    addReceiptPrint(QStringLiteral("Yazdır"), {QString::fromLatin1(kTransportTemplate),
                                               QStringLiteral("nakliye"), transportReceiptColumns()});
    addCommand(
        QStringLiteral("Excel Aktar"), QStringLiteral("ExcelAktar"), {},
        [this] {
            // Inside the constructor a plain ctx would mean the parameter, which this lambda does
            // not capture; this->ctx() reaches the member function. The grid of stored receipts is
            // exported, not the card being edited.
            code_forms::exportToSpreadsheet(this->ctx(), *receipts_, QStringLiteral("NAKLİYE FİŞLERİ"));
        },
        false);
    addCommand(
        QStringLiteral("Çıkış "), QStringLiteral("Cikis"), Qt::Key_Escape, [this] { close(); }, true);

    ui::Form header{QStringLiteral("Giriş Tarihi"),
                    date,
                    QStringLiteral("Giriş Kodu"),
                    entry,
                    ui::br,
                    QStringLiteral("Belge Tarihi"),
                    noteDate,
                    QStringLiteral("Belge No"),
                    note,
                    ui::br,
                    QStringLiteral("Plaka"),
                    plate,
                    QStringLiteral("Şöförün Adı"),
                    driver,
                    ui::br,
                    QStringLiteral("Cari Hesap"),
                    account,
                    accountName,
                    ui::br,
                    QStringLiteral("Bölge"),
                    region,
                    QStringLiteral("Malzeme Adı"),
                    fruit,
                    ui::br,
                    QStringLiteral("Net Yük"),
                    load,
                    ui::br,
                    QStringLiteral("Toplam Nakliye"),
                    total,
                    number,
                    ui::br,
                    QStringLiteral("Fat.Tarihi"),
                    invoiceDate,
                    QStringLiteral("Fat.No"),
                    invoice,
                    ui::br,
                    QStringLiteral("Ticari İs.Grubu"),
                    group,
                    ui::br,
                    QStringLiteral("Açıklama"),
                    description,
                    ui::br,
                    QStringLiteral("Sözleşme No"),
                    contract,
                    ui::br,
                    producerLine_,
                    ui::br,
                    fruitLine_};
    ui::Form payment{QStringLiteral("Nakliye Fiyatı"),
                     unitPrice,
                     ui::br,
                     QStringLiteral("Nakliye Tutarı"),
                     amount,
                     ui::br,
                     QStringLiteral("Nakliye KDV"),
                     vat,
                     ui::br,
                     QStringLiteral("Ödenen Nakliye"),
                     paid,
                     ui::br,
                     QStringLiteral("Kalan Nakliye"),
                     left,
                     ui::br,
                     QStringLiteral("Cari Hesaptan Düşülsün mü ?"),
                     deduct,
                     ui::br,
                     QStringLiteral("Ödeme Tarihi"),
                     paidOn};
    // The layout below places the buttons by their position in this list. A command with a button
    // added or moved above shifts the positions, and with fewer than four buttons at(3) would be
    // out of range.
    const QList<QPushButton*> commands = buttons();
    // Fields and payment boxes stand on the left with the slips to their right; the command row
    // and the stored receipts run beneath both.
    ui::Column{
        ui::Row{ui::Column{header, payment, ui::st},
                ui::Column{ui::Row{takeButton, refresh, ui::st}, QStringLiteral("Kantar Girişleri"), slips_}},
        ui::Row{commands.at(0), commands.at(1), commands.at(2), ui::st, commands.at(3)}, receipts_}
        .attachTo(this);
    fillChoice(QStringLiteral("TGKODU"), commercialGroups(db(), company()));
    resize(1200, 800);
}

// Each showing starts a new receipt with both lists read afresh.
void TransportReceiptForm::showEvent(QShowEvent* event) try {
    CardEditorForm::showEvent(event);
    // A spontaneous event comes from the window system, for instance when a minimised window is
    // restored. Going on would replace a half-typed receipt with an empty one.
    if (event->spontaneous())
        return;
    readGrids();
    startEmpty();
} catch (...) {
    // Qt does not support exceptions leaving an event handler. The try encloses the whole
    // function, so a failure in the base call or in either read is reported here.
    ui::tellCurrentException();
}

// Both lists are read together because storing or deleting a receipt can change the slips still
// waiting as well as the receipts.
void TransportReceiptForm::readGrids() {
    receiptModel_->setRows(transportReceipts(db(), company()));
    slipModel_->setRows(slipsAwaitingTransport(db(), company()));
}

// Setting loaded_ to 0 makes the next save a new receipt. The number shown is a proposal and is
// not reserved: two windows opened with no save between them can show the same one. The contract
// lines are cleared separately because they are labels outside the record.
void TransportReceiptForm::startEmpty() {
    loaded_ = 0;
    showRecord(newTransportReceipt(company(), nextTransportReceiptNumber(db(), company())));
    producerLine_->clear();
    fruitLine_->clear();
    focusColumn(QStringLiteral("GIRISTARIHI"));
}

// Serves both the lookup by typed number and the pick list, so rows from either source need
// FIRKOD, FIRMAADI and HESAPTURU. HESAPTURU and the three sub-group columns have no box in this
// window and change in the record alone. The sub-groups go to 0 so that none set with the former
// account stays beside the new one.
void TransportReceiptForm::takeAccount(const QVariantMap& account) {
    setValue(QStringLiteral("FIRKOD"), account.value(QStringLiteral("FIRKOD")));
    setValue(QStringLiteral("FIRMAADI"), account.value(QStringLiteral("FIRMAADI")));
    setValue(QStringLiteral("HESAPTURU"), account.value(QStringLiteral("HESAPTURU")));
    for (const char* column : {"FIRMAALTGRUP", "FIRMAALTGRUPKODU1", "FIRMAALTGRUPKODU2"})
        setValue(QString::fromLatin1(column), 0.0);
}

void TransportReceiptForm::pickAccount() {
    if (const auto row = ctx().pickers().pick(QString::fromLatin1(shell::kAccountPickListClass), {}))
        takeAccount(*row);
}

// The region's NAKLIYE replaces the amount in the payment boxes. A region with 750 there puts 750
// into NAKLIYETUTARI, even over a typed value, while this method leaves NAKLIYEFIYATI and
// TOPLAMNAKLIYE as they stand. If no row is picked, nothing changes.
void TransportReceiptForm::pickRegion() {
    if (const auto row = ctx().pickers().pick(kRegionPickList, {})) {
        setValue(QStringLiteral("NAKLIYETUTARI"), row->value(QStringLiteral("NAKLIYE")));
        setValue(QStringLiteral("BOLGE"), row->value(QStringLiteral("BOLGEADI")));
    }
}

// MALKODU has no box here, so the pick sets it together with the visible name to keep the two on
// the same stock card.
void TransportReceiptForm::pickFruit() {
    if (const auto card = ctx().pickers().pick(QString::fromLatin1(stock::kStockPickListClass), {})) {
        setValue(QStringLiteral("MALKODU"), card->value(QStringLiteral("KODU")));
        setValue(QStringLiteral("MALADI"), card->value(QStringLiteral("ADI")));
    }
}

void TransportReceiptForm::pickContract() {
    if (const auto row = ctx().pickers().pick(kContractPickList, {})) {
        // Must come before showContract, which reads the contract number back from the card.
        setValue(QStringLiteral("SATICIKODU"), row->value(QStringLiteral("SOZLESMENO")));
        showContract(QStringLiteral("Müstahsil: "), QStringLiteral("Mal Adı: "));
    }
}

// SATICIKODU holds the contract number here. Both lines are cleared before the search, so a
// receipt without a contract on file does not keep the names of the one shown before. The captions
// are passed in because the two callers word them differently.
void TransportReceiptForm::showContract(const QString& producerCaption, const QString& fruitCaption) {
    producerLine_->clear();
    fruitLine_->clear();
    if (const auto contract =
            transportContract(db(), company(), value(QStringLiteral("SATICIKODU")).toDouble())) {
        producerLine_->setText(producerCaption + contract->value(QStringLiteral("FIRMAADI")).toString());
        fruitLine_->setText(fruitCaption + contract->value(QStringLiteral("MALADI")).toString());
    }
}

// Copies the current slip into the card after two checks. A slip on another receipt is refused
// outright, while a vehicle that already carried on that day only raises a question. loaded_ is
// not touched, so a slip taken into a loaded receipt is saved under that receipt's number.
void TransportReceiptForm::takeSlip() {
    const auto listed = currentRow(*slips_, *slipModel_);
    if (!listed)
        return;
    const QVariantMap& slip = *listed;
    // The last argument is the receipt to leave out of the search. With receipt 12 loaded, a slip
    // that 12 itself carries can be taken again; on a new receipt loaded_ is 0, nothing is left
    // out, and a slip on 12 is refused.
    if (receiptCarryingSlip(db(), company(), slip.value(QStringLiteral("GIRISKODU")).toDouble(),
                            loaded_ > 0 ? std::optional<double>(loaded_) : std::nullopt)) {
        ctx().prompter().error(QString::fromUtf8(kSlipAlreadyCarried));
        return;
    }
    // The question stands after the &&, so it is asked only when the vehicle was found for that
    // day. Answering no leaves the card untouched.
    if (vehicleCarriedOn(db(), company(), slip.value(QStringLiteral("GIRISTARIHI")).toDate(),
                         slip.value(QStringLiteral("PLAKA")).toString()) &&
        !ctx().prompter().confirm(QString::fromUtf8(kVehicleAlreadyCarried), QStringLiteral("Dikkat")))
        return;
    // Works on a copy of the card as it stands, so values already typed go into the step as well.
    // If takeSlipForTransport throws, showRecord is not reached and the card still shows what it
    // had.
    QVariantMap current = record();
    takeSlipForTransport(db(), current, slip, company(), userName());
    showRecord(current);
}

// Only the number is taken from the list; the receipt itself is read again from the database,
// since the list may be older than the stored row. If the receipt has gone meanwhile, the card and
// loaded_ stay as they were. showContract comes after showRecord because it looks up the contract
// number now on the card.
void TransportReceiptForm::loadListedReceipt() {
    const auto listed = currentRow(*receipts_, *receiptModel_);
    if (!listed)
        return;
    const double number = listed->value(QStringLiteral("FISNO")).toDouble();
    const auto stored = transportReceipt(db(), company(), number);
    if (!stored)
        return;
    showRecord(*stored);
    loaded_ = number;
    showContract(QStringLiteral("Müstahasil Adı :"), QStringLiteral("Mal Adı :"));
}

// Runs a step and shows a database error as a message; other exceptions pass through to the
// caller. The error ends the step where it occurs, so the remaining calls in it are skipped.
template <typename Step>
void TransportReceiptForm::guarded(Step step) {
    try {
        step();
    } catch (const db::DbError& error) {
        ctx().prompter().error(QString::fromStdString(error.what()));
    }
}

// There are three ways out. When storeReceipt returns false, the card stays for another try. A
// refusal shows its message and puts the cursor in the column it names, with the typed values
// kept. Otherwise the lists are read again and a new receipt begins. The lambda writes into result
// by reference, so the refusal can be read after storeReceipt returns.
void TransportReceiptForm::saveCard() {
    TransportSaveResult result;
    if (!storeReceipt([&] {
            result = saveTransportReceipt(db(), company(), userName(), ctx().sirketBilgileri().UserCode,
                                          record(), loaded_, saveMark());
        }))
        return;
    if (result.refusal) {
        ctx().prompter().error(result.refusal->message);
        focusColumn(result.refusal->column);
        return;
    }
    // Guarded apart from the store: a database error here is about reading the lists or the next
    // number, and the receipt is already saved by then.
    guarded([this] {
        readGrids();
        startEmpty();
    });
}

void TransportReceiptForm::deleteCard() {
    if (!ctx().prompter().confirm(QStringLiteral("Kaydı Silmek İstiyormusunuz  ? "),
                                  QStringLiteral("Dikkat")))
        return;
    // The delete stands first in the step, so a database error from it skips the other two calls
    // and leaves the receipt on the card. The change counter goes along with the number so that a
    // row saved by another window since loading can be told from the one shown.
    guarded([this] {
        // Only the receipt this window loaded: a new receipt's number may be someone else's by now.
        deleteTransportReceipt(db(), company(), loaded_, loadedChangeCounter());
        readGrids();
        startEmpty();
    });
}

}  // namespace

// The class lives in the unnamed namespace, so other code opens this window through the registry
// by its class name.
void registerTransportReceiptForm(session::FormRegistry& registry) {
    registry.registerForm(QString::fromLatin1(kTransportReceiptClass),
                          [](session::FormContext& ctx) { return new TransportReceiptForm(ctx); });
}

}  // namespace zitra::orchard
