/*
 * Lets the user enter, reopen, print and delete producer receipts in one window that is kept
 * between openings. A request is stored first and used up when the window is next shown, which
 * either loads a stored receipt or starts a new one with a proposed number. Typed values, picked
 * producers and fruit and double-clicked weighbridge slips all end up in the card's record, and
 * the save works from that. Saving and confirmed deleting both leave a fresh receipt on the card
 * and refresh the receipt list. Two members, loaded_ and proposed_, record whether the shown
 * number belongs to a stored receipt.
 */
#include "orchard/producer_receipt_form.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>

#include <stdexcept>

#include "browse/browse_declaration.h"
#include "browse/rows_model.h"
#include "card_form/card_editor_form.h"
#include "format/masks.h"
#include "orchard/producer_receipt_list.h"
#include "orchard/producer_receipts.h"
#include "orchard/producer_register.h"
#include "orchard/producer_register_form.h"
#include "orchard/receipt_card_form.h"
#include "report_form/rows_dataset.h"
#include "session/form_context.h"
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
const QString kReceiptPriceMask = QStringLiteral("###,##0.###");

// Names columns only, with no table: the rows are set by open() from producerReceiptSlips.
browse::BrowseDeclaration slipColumns() {
    const QString kg = QStringLiteral("###,##0");
    browse::BrowseDeclaration list;
    list.columns = {{"GIRISKODU", QStringLiteral("Giriş Kodu"), {}},
                    {"GIRISTARIHI", QStringLiteral("Giriş Tarihi"), {}},
                    {"GIRISSAATI", QStringLiteral("Giriş Saati"), {}},
                    {"BOLGEADI", QStringLiteral("Bölge"), {}},
                    {"CIKISTARIHI", QStringLiteral("Çıkış Tarihi"), {}},
                    {"CIKISSAATI", QStringLiteral("Çıkış Saati"), {}},
                    {"FIRMAADI", QStringLiteral("Cari Hesap"), {}},
                    {"PLAKA", QStringLiteral("Plaka"), {}},
                    {"MALADI", QStringLiteral("Meyve"), {}},
                    {"BURUT", QStringLiteral("Bürüt"), kg},
                    {"DARA", QStringLiteral("Dara"), kg},
                    {"NET", QStringLiteral("Net"), kg},
                    {"FIREORANI", QStringLiteral("Fire Oranı"), {}},
                    {"FIREKG", QStringLiteral("Fire KG"), kg},
                    {"FIRESIZ", QStringLiteral("Firesiz"), kg},
                    {"KASAADI", QStringLiteral("Kasa Adı"), {}},
                    {"KASAMIKTARI", QStringLiteral("Giren Kasa"), {}},
                    {"CIKANKASA", QStringLiteral("Çıkan Kasa"), {}},
                    {"FIYAT", QStringLiteral("Fiyat"), kReceiptPriceMask},
                    {"TUTAR", QStringLiteral("Tutar"), kFixedAmountMask},
                    {"ACIKLAMA", QStringLiteral("Açıklama"), {}},
                    {"CAVUSADI", QStringLiteral("Kesim Çavuşu"), {}},
                    {"KKULLANICI", QStringLiteral("Kayıt Kullanıcı"), {}},
                    {"DKULLANICI", QStringLiteral("Değiştiren Kullanıcı"), {}}};
    return list;
}

// A receipt card identified by its MAKNO instead of the base card's code field. The base class
// supplies the fields, commands and record; this class decides what a showing starts with and what
// saving, deleting and printing do.
class ProducerReceiptForm : public ReceiptCardForm {
  public:
    explicit ProducerReceiptForm(session::FormContext& ctx);
    // Deletes the grid while its model and slipColumns_ still exist. Left to the parent widget, it
    // would be deleted only after this class's members are gone.
    ~ProducerReceiptForm() override { delete slips_; }

    // Only stores the request; the card does not change until the next showing.
    void take(const session::UGMustahsil_& request) { request_ = request; }

  protected:
    // The code field is hidden, so there is no code to propose and none to load.
    QString proposedCode() override { return {}; }
    void loadCode(const QString&) override {}
    void saveCard() override;
    void deleteCard() override;
    void startEmpty() override;
    // From here on the card counts as a stored receipt, which makes deleteCard really delete and
    // takeSlip pass the receipt's own number.
    void storedAs(double) override { loaded_ = true; }
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void open();
    // With false, the new receipt comes up without a withholding rate.
    void startNew(bool withholdingRate);
    void recompute();
    void pickProducer();
    void pickFruit();
    void takeSlip();
    void removeShown(const QString& question);
    bool completeForPrint();
    void setEditable(bool editable);

    // Valid for one showing: open() resets it to the default, which means a new, editable receipt.
    session::UGMustahsil_ request_;
    // The question of the delete under way: "Kayıtlı Makbuzu Sil" asks its own.
    QString deleteQuestion_;
    // The number proposed for the new receipt, or 0 while a stored receipt is shown or the
    // requested one was not found.
    double proposed_ = 0;
    // True only while the card shows a receipt read from or written to the database.
    bool loaded_ = false;
    // The commands that change data, disabled when the receipt is opened for viewing. Printing and
    // closing are left out so they keep working.
    QList<QAction*> writing_;
    browse::BrowseDeclaration slipColumns_ = slipColumns();
    browse::RowsModel* slipModel_ = nullptr;
    QTableView* slips_ = nullptr;
};

ProducerReceiptForm::ProducerReceiptForm(session::FormContext& ctx)
    : ReceiptCardForm(ctx, QStringLiteral("Müstahsil Makbuzu Girişi")) {
    setObjectName(QString::fromLatin1(kProducerReceiptClass));
    setRecordTable(QStringLiteral("mustahsilmakbuzu"));
    receiptStoredIn(QStringLiteral("mustahsilmakbuzu"), QStringLiteral("MAKNO"));
    // The receipt's number has its own field, MAKNO, so the base card's code and its proposal are
    // not shown.
    codeField()->hide();
    proposalLabel()->hide();

    QLineEdit* date = makeField("TARIH", FieldKind::Date);
    QLineEdit* name = makeField("ADISOYADI", FieldKind::Text);
    name->setReadOnly(true);
    name->setToolTip(QStringLiteral("Müstahsil Çağırmak için F11 Basınız"));
    QLineEdit* region = makeField("BOLGESI", FieldKind::Text);
    QLineEdit* number = makeField("MAKNO", FieldKind::Number);
    QLineEdit* fruit = makeField("MALADI", FieldKind::Text);
    fruit->setReadOnly(true);
    fruit->setToolTip(QStringLiteral("Meyve Çağırmak için F11 Basınız"));
    QLineEdit* quantity = makeField("MIKTAR", FieldKind::Number, kFixedAmountMask);
    QLineEdit* price = makeField("FIYATI", FieldKind::Number, kReceiptPriceMask);
    QLineEdit* gross = makeField("TUTARI", FieldKind::Number, kFixedAmountMask);
    QLineEdit* withholdingRate = makeField("STOPAJORANI", FieldKind::Number);
    QLineEdit* withholding = makeField("STOPAJTUTARI", FieldKind::Number, kFixedAmountMask);
    QLineEdit* premiumRate = makeField("BAGKURORANI", FieldKind::Number);
    QLineEdit* premium = makeField("BAGKURTUTARI", FieldKind::Number, kFixedAmountMask);
    QLineEdit* levyRate = makeField("TICBORORANI", FieldKind::Number);
    QLineEdit* levy = makeField("TICBORTUTARI", FieldKind::Number, kFixedAmountMask);
    QLineEdit* paid = makeField("ODENEN", FieldKind::Number, kFixedAmountMask);
    // The chain follows the order in which the card is read; a new field has to be added here too,
    // or the Enter, Down and Up keys will pass it by.
    ui::chainFields({date, name, region, number, fruit, quantity, price, gross, withholdingRate, withholding,
                     premiumRate, premium, levyRate, levy, paid},
                    ui::ChainKeys::EnterDownUp);
    colourOnFocus({madeFields().begin(), madeFields().end()});
    typeInUpperCase({region});
    // Name and fruit are read-only, so F11 is how the user fills them from the keyboard.
    ui::onKey(name, Qt::Key_F11, [this] { pickProducer(); });
    ui::onKey(fruit, Qt::Key_F11, [this] { pickFruit(); });
    // Leaving the price or a rate recomputes; the quantity and typed amounts wait for that.
    for (QLineEdit* trigger : {price, withholdingRate, premiumRate, levyRate})
        ui::onLeave(trigger, [this] { recompute(); });

    slipModel_ = new browse::RowsModel(slipColumns_, this);
    slips_ = new QTableView(this);
    slips_->setObjectName(QStringLiteral("slipGrid"));
    slips_->setModel(slipModel_);
    ui::makeReadOnlyRowGrid(slips_);
    ui::connect(slips_, &QTableView::doubleClicked, this, [this] { takeSlip(); });

    writing_ << addCommand(
        QStringLiteral("Kaydet"), QStringLiteral("Kaydet"), Qt::Key_F2, [this] { save(); }, true);
    writing_ << addCommand(
        QStringLiteral("Sil "), QStringLiteral("Sil"), Qt::Key_F3, [this] { remove(); }, true);
    // The receipt is printed with every column it is stored with.
    addReceiptPrint(QStringLiteral("Yazıdır"),
                    {QString::fromLatin1(kProducerReceiptTemplate), QStringLiteral("mustahsil"),
                     producerReceiptColumns()},
                    [this] { return completeForPrint(); });
    writing_ << addCommand(
        QStringLiteral("Kayıtlı Makbuzu Sil"), QStringLiteral("KayitliMakbuzuSil"), Qt::Key_Delete,
        [this] {
            // Through the frame's delete, so a save whose answer was lost is read back first, as for "Sil".
            deleteQuestion_ = QStringLiteral("Kayıtlı Makbuzu Silmek İstiyormusunuz  ? ");
            // The question must be in place before this call, because deleteCard reads it, and is
            // emptied afterwards so that the plain "Sil" asks its own.
            remove();
            deleteQuestion_.clear();
        },
        false);
    addCommand(
        QStringLiteral("Çıkış "), QStringLiteral("Cikis"), Qt::Key_Escape, [this] { close(); }, true);

    ui::Form header{
        QStringLiteral("Tarih"),     date,   ui::br, QStringLiteral("Adı Soyadı"), name,     ui::br,
        QStringLiteral("Bölgesi"),   region, ui::br, QStringLiteral("Makbuz No"),  number,   ui::br,
        QStringLiteral("Meyve Adı"), fruit,  ui::br, QStringLiteral("Birim KG"),   quantity, ui::br,
        QStringLiteral("Fiyat"),     price,  ui::br, QStringLiteral("Tutar"),      gross};
    ui::Form deductions{QStringLiteral("Stopaj "),
                        withholdingRate,
                        withholding,
                        ui::br,
                        QStringLiteral("Bağkur"),
                        premiumRate,
                        premium,
                        ui::br,
                        QStringLiteral("Tic.Bor.Tes."),
                        levyRate,
                        levy,
                        ui::br,
                        QStringLiteral("Ödenen"),
                        paid};
    // The layout takes the buttons by position, so adding, removing or reordering a command that
    // has a button shifts which one lands where.
    const QList<QPushButton*> commands = buttons();
    ui::Column{ui::Row{header, deductions, ui::st},
               ui::Row{commands.at(0), commands.at(1), commands.at(2), ui::st, commands.at(3)}, slips_}
        .attachTo(this);
    resize(1000, 700);
}

// The handler catches everything itself, because Qt does not support exceptions leaving an event
// handler. A spontaneous show comes from the window system, for example when a minimized window is
// restored; calling open() then would throw away what the user has typed.
void ProducerReceiptForm::showEvent(QShowEvent* event) try {
    CardEditorForm::showEvent(event);
    if (!event->spontaneous())
        open();
} catch (...) {
    ui::tellCurrentException();
}

// The list is refreshed on closing as well as after each save and delete.
void ProducerReceiptForm::closeEvent(QCloseEvent* event) try {
    CardEditorForm::closeEvent(event);
    refreshProducerReceiptList(ctx());
} catch (...) {
    ui::tellCurrentException();
}

// Each showing starts from the request it was given; a later plain opening asks for a new receipt.
void ProducerReceiptForm::open() {
    // The request is copied and cleared before anything can fail or return early, so that a later
    // plain opening cannot repeat it.
    const session::UGMustahsil_ request = request_;
    request_ = {};
    // Set on every opening in both directions, since the window is reused: after a view-only
    // showing, the next request must be able to enable the fields again.
    setEditable(!request.ViewOnly);
    // Removes the slips of the previous showing, so that none of them stay on screen if the
    // receipt is not found.
    slipModel_->setRows({});
    if (request.OpenExisting) {
        // A receipt missing from the database leaves an empty card with loaded_ false. Deleting
        // from that state removes nothing, and the slip list stays empty.
        const auto stored = producerReceipt(db(), company(), request.FISNO);
        if (!stored) {
            showRecord({});
            loaded_ = false;
            proposed_ = 0;
            ctx().prompter().error(QStringLiteral("Makbuz Kaydı Bulunamadı !"));
            return;
        }
        showRecord(*stored);
        loaded_ = true;
        proposed_ = 0;
    } else {
        startNew(true);
    }
    slipModel_->setRows(producerReceiptSlips(db(), company()));
    // Selects the last slip: with 12 rows that is index 11. An empty list has no row to select.
    if (slipModel_->rowCount() > 0)
        slips_->setCurrentIndex(slipModel_->index(slipModel_->rowCount() - 1, 0));
    focusColumn(QStringLiteral("STOPAJORANI"));
}

// The form's own buttons are picked out by object name, so renaming "Kaydet" or "Sil" in
// addCommand must be repeated here. The slip grid stays enabled, which is why takeSlip makes its
// own check.
void ProducerReceiptForm::setEditable(bool editable) {
    for (QLineEdit* field : madeFields()) field->setEnabled(editable);
    for (QAction* action : writing_) action->setEnabled(editable);
    for (QPushButton* button : buttons())
        if (button->objectName() == QLatin1String("Kaydet") || button->objectName() == QLatin1String("Sil"))
            button->setEnabled(editable);
}

// The proposed number is kept beside the one on the card, because the user may change MAKNO and
// the save is given both.
void ProducerReceiptForm::startNew(bool withholdingRate) {
    proposed_ = nextProducerReceiptNumber(db(), company());
    loaded_ = false;
    QVariantMap fresh = newProducerReceipt(company(), userName(), proposed_);
    // After a save or a delete the next receipt's withholding rate is what the user types.
    if (!withholdingRate)
        fresh.remove(QStringLiteral("STOPAJORANI"));
    showRecord(fresh);
}

// The state after a save or a confirmed delete. Focus goes to the withholding rate, which is the
// value left for the user to type.
void ProducerReceiptForm::startEmpty() {
    startNew(false);
    focusColumn(QStringLiteral("STOPAJORANI"));
}

// Works on a copy of the record and writes back just the five derived amounts, so the quantity,
// price and rates stay as typed. If one of the five inputs holds text that is not a number,
// nothing is recomputed and the old amounts stay. NETKESINTI is not refreshed here;
// completeForPrint sets it.
void ProducerReceiptForm::recompute() {
    QVariantMap current = record();
    for (const char* column : {"MIKTAR", "FIYATI", "STOPAJORANI", "BAGKURORANI", "TICBORORANI"})
        if (current.value(QString::fromLatin1(column)).typeId() == QMetaType::QString)
            return;  // text that is no number: the save names it
    recomputeProducerReceipt(current);
    for (const char* column : {"TUTARI", "STOPAJTUTARI", "BAGKURTUTARI", "TICBORTUTARI", "ODENEN"})
        setValue(QString::fromLatin1(column), current.value(QString::fromLatin1(column)));
}

// Cancelling the pick list changes nothing. Otherwise every field returned for the producer
// overwrites the card's value of the same name.
void ProducerReceiptForm::pickProducer() {
    const auto producer = ctx().pickers().pick(QString::fromLatin1(kProducerPickListClass), {});
    if (!producer)
        return;
    const QVariantMap fields = receiptFieldsOfProducer(*producer);
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) setValue(it.key(), it.value());
}

// Only the name of the picked stock card is taken over, into MALADI.
void ProducerReceiptForm::pickFruit() {
    if (const auto card = ctx().pickers().pick(QString::fromLatin1(stock::kStockPickListClass), {}))
        setValue(QStringLiteral("MALADI"), card->value(QStringLiteral("ADI")));
}

void ProducerReceiptForm::takeSlip() {
    // The first field stands for the whole card, as setEditable switches all fields together.
    // Without this check a double click would alter a receipt opened for viewing.
    if (!madeFields().first()->isEnabled())
        return;
    const auto listed = currentRow(*slips_, *slipModel_);
    if (!listed)
        return;
    const QVariantMap& slip = *listed;
    // A slip that already has a receipt is refused before the card changes. A loaded receipt
    // passes its own number so it can be told apart from others; a new one passes none, since its
    // number is only a proposal.
    if (receiptOfSlip(
            db(), company(), slip.value(QStringLiteral("GIRISKODU")).toDouble(),
            loaded_ ? std::optional<double>(value(QStringLiteral("MAKNO")).toDouble()) : std::nullopt)) {
        ctx().prompter().error(QString::fromUtf8(kSlipAlreadyReceipted));
        return;
    }
    QVariantMap current = record();
    // The slip is applied to a copy, and the columns listed below are then copied to the card.
    // MAKNO, ADISOYADI and the three rates are not among them, so they stay as they were.
    takeWeighbridgeSlip(current, slip, company(), userName());
    for (const char* column :
         {"SIRKOD", "KKULLANICI", "CARIIDNO", "GIRISKODU", "TARIH", "BOLGESI", "MALADI", "MIKTAR", "FIYATI",
          "TUTARI", "STOPAJTUTARI", "BAGKURTUTARI", "TICBORTUTARI", "ODENEN"})
        setValue(QString::fromLatin1(column), current.value(QString::fromLatin1(column)));
}

void ProducerReceiptForm::saveCard() {
    ReceiptSaveResult result;
    // When storeReceipt returns false the card is left untouched, so the user's entries are still
    // there.
    if (!storeReceipt([&] {
            result =
                saveProducerReceipt(db(), company(), userName(), record(), {proposed_, loaded_, saveMark()});
        }))
        return;
    // A refusal names the column at fault. The message is shown, focus moves to that field and the
    // entries are kept for correction.
    if (result.refusal) {
        ctx().prompter().error(result.refusal->message);
        focusColumn(result.refusal->column);
        return;
    }
    startEmpty();
    refreshProducerReceiptList(ctx());
}

void ProducerReceiptForm::deleteCard() {
    removeShown(deleteQuestion_.isEmpty() ? QStringLiteral("Kaydı Silmek İstiyormusunuz  ? ")
                                          : deleteQuestion_);
}

void ProducerReceiptForm::removeShown(const QString& question) {
    // Answering no leaves the card exactly as it was.
    if (!ctx().prompter().confirm(question, QStringLiteral("Dikkat")))
        return;
    // Only the receipt this window loaded: a number merely shown may belong to someone else's new receipt.
    if (loaded_)
        deleteProducerReceipt(db(), company(), value(QStringLiteral("MAKNO")).toDouble(),
                              loadedChangeCounter());
    // Also reached when loaded_ is false: nothing is deleted then, but the confirmed command still
    // clears the card and starts a new receipt.
    startEmpty();
    refreshProducerReceiptList(ctx());
}

// The deductions' total and the amount in words are shown on the card as they are printed.
bool ProducerReceiptForm::completeForPrint() {
    // The figures are worked out on a copy. If that fails with invalid_argument, the user sees the
    // reason, the card keeps its values and false goes back to the print command.
    QVariantMap current = record();
    try {
        setPrintedFigures(current);
    } catch (const std::invalid_argument& error) {
        ctx().prompter().error(QString::fromUtf8(error.what()));
        return false;
    }
    setValue(QStringLiteral("NETKESINTI"), current.value(QStringLiteral("NETKESINTI")));
    setValue(QStringLiteral("YAZIILE"), current.value(QStringLiteral("YAZIILE")));
    return true;
}

}  // namespace

void registerProducerReceiptForm(session::FormRegistry& registry) {
    // The request pointer may be null, for an opening without a request; the form then keeps its
    // default request and starts a new receipt.
    registry.registerForm<session::UGMustahsil_>(
        QString::fromLatin1(kProducerReceiptClass),
        [](session::FormContext& ctx, const session::UGMustahsil_* asked) {
            auto* form = new ProducerReceiptForm(ctx);
            if (asked)
                form->take(*asked);
            return form;
        });
}

QWidget* openProducerReceipt(session::FormContext& ctx, const session::UGMustahsil_& request) {
    const QString name = QString::fromLatin1(kProducerReceiptClass);
    // The cast gives null when no such window exists. The request is dropped while the window is
    // visible, so a half-typed receipt is not replaced.
    if (auto* shown = dynamic_cast<ProducerReceiptForm*>(ctx.forms().latest(name));
        shown && shown->isVisible()) {
        // A request made while the window is shown only brings it to the front.
        shown->raise();
        shown->activateWindow();
        return shown;
    }
    // A hidden window was built earlier and will not pass through the factory again, so it gets
    // the request here. The showing that follows uses it.
    if (auto* kept = dynamic_cast<ProducerReceiptForm*>(ctx.forms().latest(name)))
        kept->take(request);
    return ctx.forms().openKept(name, request);
}

}  // namespace zitra::orchard
