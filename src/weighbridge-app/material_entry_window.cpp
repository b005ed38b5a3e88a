/*
 * Implements the material entry voucher's window on top of GateSlipWindow. Each showing starts a
 * new voucher, opens the serial port and starts a one-second timer that carries the weight reading
 * into the gross field. What the user types stays in the fields, while slip_ holds the columns
 * that were picked, looked up or loaded; shownSlip lays the fields over a copy of it. Save and
 * print both take their voucher from readyVoucher, which checks and completes that copy, and the
 * design command takes shownSlip unchecked. After a save or a delete the window goes on with a new
 * voucher.
 */
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "card_form/number_keys.h"
#include "format/date_text.h"
#include "format/number_text.h"
#include "session/form_context.h"
#include "ui/guarded.h"
#include "ui/date_box.h"
#include "ui/key_release.h"
#include "ui/layout_builder.h"
#include "weighbridge-app/gate_database.h"
#include "weighbridge-app/gate_lookups.h"
#include "weighbridge-app/gate_pickers.h"
#include "weighbridge-app/gate_slip_window.h"
#include "weighbridge-app/gate_widgets.h"
#include "weighbridge-app/material_voucher.h"
#include "weighbridge-app/material_vouchers_window.h"
#include "weighbridge-app/voucher_serial_panel.h"
#include "weighbridge-app/weighbridge_forms.h"

namespace zitra::weighbridge {

namespace {

using namespace zitra::ui;

// The tooltip of the material and sender name fields, which are read-only and get their text from
// a list, a card or a loaded voucher.
const QString kPickHint = QStringLiteral("Kayıt Seçmek İçin F11 Tuşuna Basınız ");

// The object name has to be the exact column name: limitToSlipColumn finds the column's width by
// it, and fieldOf finds the field a refused check names.
QLineEdit* materialField(const char* column, bool readOnly = false) {
    auto* edit = new QLineEdit;
    edit->setObjectName(QString::fromLatin1(column));
    edit->setReadOnly(readOnly);
    return edit;
}

// Three members hold the voucher beside the fields and have to change together: slip_, loaded_ and
// burut_. clearVoucher empties all three, so a number or weight of the voucher before cannot be
// stored with the next.
class MaterialEntryWindow : public GateSlipWindow {
  public:
    MaterialEntryWindow(session::FormContext& context, TicketPrinter printer)
        : GateSlipWindow(context, forms::kStockEntryVoucher, QStringLiteral("Stok Giriş Fişi")),
          printer_(std::move(printer)) {
        // The panel has to exist before build() runs, which puts it into the layout beside the
        // form.
        panel_ = new VoucherSerialPanel(context, {QStringLiteral("n,8,1"), QStringLiteral("n,7,1")});
        timer_ = makeSecondTimer([this] { onTick(); });
        build();
    }

    std::vector<report::TemplateHanding> handedTemplates() const override {
        return {voucherHanding(stockEntryTemplate())};
    }

  protected:
    // Unsaved input is dropped; the port is freed for whoever needs it next.
    void stopOnClose() override {
        // A timer left running would go on polling the panel and write weights and times into a
        // voucher already cleared.
        timer_->stop();
        panel_->closePort();
        clearVoucher();
    }

    // Handles Enter, F11, double clicks and the focus leaving the account code for the watched
    // fields. True means the event is used up and the field does not see it. The try block spans
    // the whole function because an exception must not escape into Qt's event loop.
    bool eventFilter(QObject* watched, QEvent* event) override try {
        auto* field = qobject_cast<QWidget*>(watched);
        if (isPlainEnter(event)) {
            return onEnter(field);
        } else if (ui::isOwnKeyRelease(watched, event)) {
            // F11 acts when the key is released. The focus goes back to the field afterwards,
            // since the list took it while it was open.
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_F11 && pickFor(field, true)) {
                field->setFocus();
                return true;
            }
        } else if (event->type() == QEvent::MouseButtonDblClick) {
            if (pickFor(field, false))
                return true;
        } else if (event->type() == QEvent::FocusOut && field == firkod_) {
            // The lookup also has to run when the user leaves the code by Tab or the mouse, or the
            // old sender's name would stand beside a new code. The event is then passed on, as the
            // field needs it too.
            lookUpTypedAccount();
        }
        return QWidget::eventFilter(watched, event);
    } catch (...) {
        return ui::toldHandlerError(true);
    }

  private:
    void build() {
        QLabel* heading = makeHeading();
        number_ = materialField("GIRISKODU", true);
        entryDate_ = dateEdit("GIRISTARIHI", context().prompter());
        entryTime_ = materialField("GIRISSAATI");
        noteDate_ = dateEdit("IRSALIYETARIHI", context().prompter());
        noteNo_ = materialField("IRSALIYENO");
        limitToSlipColumn(noteNo_);
        plate_ = materialField("PLAKA");
        limitToSlipColumn(plate_);
        keepUpperCase(plate_);
        item_ = materialField("MALADI", true);
        item_->setToolTip(kPickHint);
        unit_ = materialField("BIRIM");
        limitToSlipColumn(unit_);
        keepUpperCase(unit_);
        quantity_ = materialField("ADET");
        card_form::installNumberKeys(quantity_, context().prompter());
        firkod_ = materialField("FIRKOD");
        card_form::installNumberKeys(firkod_, context().prompter());
        firmName_ = materialField("FIRMAADI", true);
        firmName_->setToolTip(kPickHint);
        gross_ = materialField("BURUT", true);
        QFont big = gross_->font();
        big.setPointSize(24);
        big.setBold(true);
        gross_->setFont(big);
        gross_->setAlignment(Qt::AlignRight);
        gross_->setStyleSheet(QStringLiteral("color: red;"));
        stock_ = new QComboBox;
        stock_->setObjectName(QStringLiteral("STOK"));
        stock_->addItems({QStringLiteral("EVET"), QStringLiteral("HAYIR")});
        // Adding items to an empty combo box selects the first one, so the choice is taken back:
        // neither EVET nor HAYIR may be stored unless the user picked it.
        stock_->setCurrentIndex(-1);
        remark_ = materialField("ACIKLAMA");
        limitToSlipColumn(remark_);

        const CommandButtons buttons = makeCommandButtons(QStringLiteral("Sil  [F3]"));

        Column{heading,
               Row{Form{"Giriş Kodu",
                        number_,
                        br,
                        "Giriş Tarihi",
                        entryDate_,
                        br,
                        "Giriş Saati",
                        entryTime_,
                        br,
                        "İrsaliye Tarihi",
                        noteDate_,
                        br,
                        "İrsaliye No",
                        noteNo_,
                        br,
                        "Araç Plakası",
                        plate_,
                        br,
                        "Malzeme Adı",
                        item_,
                        br,
                        "Birim",
                        unit_,
                        br,
                        "Miktar",
                        quantity_,
                        br,
                        "Gönderen/ Cari",
                        Row{firkod_, firmName_},
                        br,
                        "Bürüt KG",
                        gross_,
                        br,
                        "Stoklara İşlensin mi ?",
                        stock_,
                        br,
                        "Açıklama",
                        remark_},
                   panel_},
               Row{buttons.save, buttons.remove, buttons.print, st, buttons.close}}
            .attachTo(this);

        setEnterChain({entryDate_, entryTime_, noteDate_, noteNo_, plate_, item_, unit_, quantity_, firkod_,
                       firmName_, gross_});
        // The number is not part of the Enter chain, so it needs the filter installed separately
        // for onEnter to hear its Enter key.
        number_->installEventFilter(this);
        for (ui::DateBox* date : {entryDate_, noteDate_})
            if (QLineEdit* inner = date->findChild<QLineEdit*>())
                inner->installEventFilter(this);
    }

    // Every showing starts a new voucher and opens the port with the panel's choices of now.
    void startFresh() override {
        // The voucher is cleared before the port opens, so the first tick finds no reading left
        // from the last showing. The focus skips the entry date and time, which the program fills
        // itself, and starts at the delivery note's date.
        newVoucher();
        panel_->openPort();
        timer_->start();
        noteDate_->setFocus();
    }

    // The two date boxes are left alone: newVoucher sets them to today, and a loaded voucher
    // brings its own through showArrival.
    void clearVoucher() {
        slip_.clear();
        loaded_.reset();
        burut_.reset();
        for (QLineEdit* edit : {number_, entryTime_, noteNo_, plate_, item_, unit_, quantity_, firkod_,
                                firmName_, gross_, remark_})
            edit->clear();
        stock_->setCurrentIndex(-1);
    }

    // A new voucher under the next number; the last reading belonged to the vehicle before.
    void newVoucher() {
        clearVoucher();
        panel_->clearReading();
        const double next = proposedNumber(SlipType::Material);
        // These columns have no field in the window. They reach the stored voucher only because
        // shownSlip starts from a copy of slip_.
        slip_.insert(QStringLiteral("FISTUR"), int(SlipType::Material));
        slip_.insert(QStringLiteral("KASADARA"), 2);
        slip_.insert(QStringLiteral("DEPOKODU"), 0);
        number_->setText(format::formatGeneral(next));
        entryDate_->setDate(context().clock().today());
        noteDate_->setDate(context().clock().today());
    }

    void onTick() {
        panel_->poll();
        // Without a reading the last weight stays, both in burut_ and in the field. The entry time
        // is rewritten at every tick, so it follows the clock while the timer runs.
        if (const std::optional<double> weight = panel_->reading()) {
            burut_ = *weight;
            gross_->setText(format::formatGeneral(*weight));
        }
        entryTime_->setText(format::formatTime(context().clock().now().time()));
    }

    bool onEnter(QWidget* field) {
        if (field == number_) {
            loadShown();
            entryDate_->setFocus();
            return true;
        }
        if (field == firkod_) {
            lookUpTypedAccount();
            firmName_->setFocus();
            return true;
        }
        return moveAlong(field);
    }

    // Enter in the number: the stored voucher of that number, when there is one, takes the window's place.
    void loadShown() {
        if (const std::optional<StoredSlip> stored = typedSlip(number_, SlipType::Material)) {
            // The old voucher goes first, as showSlip sets burut_ only when the stored gross
            // weight is not null; otherwise the weight before would pass into the loaded voucher.
            // When no voucher is found, nothing in the window changes.
            clearVoucher();
            slip_ = stored->slip;
            loaded_ = stored->number;
            showSlip();
        }
    }

    void showSlip() {
        auto text = [this](const char* column) {
            return slip_.value(QString::fromLatin1(column)).toString();
        };
        auto number = [this](const char* column) {
            return gateText(slip_.value(QString::fromLatin1(column)));
        };
        number_->setText(number("GIRISKODU"));
        showArrival(arrivalFields(), slip_);
        unit_->setText(text("BIRIM"));
        quantity_->setText(number("ADET"));
        firkod_->setText(number("FIRKOD"));
        firmName_->setText(text("FIRMAADI"));
        // findText gives -1 for a text that is not in the list, so a voucher stored without an
        // answer shows none.
        stock_->setCurrentIndex(stock_->findText(text("STOK")));
        remark_->setText(text("ACIKLAMA"));
        const QVariant gross = slip_.value(QStringLiteral("BURUT"));
        if (!gross.isNull())
            burut_ = gross.toDouble();
        gross_->setText(number("BURUT"));
    }

    // There are three outcomes: a card fills the account columns and the name, a code without a
    // card removes both, and when typedSender reports neither, for instance after a database
    // error, slip_ and the name stay as they were.
    void lookUpTypedAccount() {
        const TypedSender sender = typedSender(firkod_);
        if (sender.card) {
            takeInto(slip_, *sender.card);
            firmName_->setText(sender.card->value(QStringLiteral("FIRMAADI")).toString());
        } else if (sender.typed) {
            // A code no card has names no sender.
            dropAccount(slip_);
            firmName_->clear();
        }
    }

    // F11 on the material opens the stock list, a double click the finished-goods list; on the sender either
    // opens the account list.
    bool pickFor(QWidget* field, bool byKey) {
        if (field == item_) {
            const auto row = byKey ? context().pickers().pick(QString::fromLatin1(pickers::kStocks), {})
                                   : context().pickers().pick(QString::fromLatin1(pickers::kItems),
                                                              ItemPickRequest{QStringLiteral("MAMUL")});
            if (row) {
                // The material's code has no field, so it is kept in slip_ only, while its name
                // and unit go to the fields and are read back from there by shownSlip.
                slip_.insert(QStringLiteral("MALKODU"), row->value(QStringLiteral("KODU")));
                item_->setText(row->value(QStringLiteral("ADI")).toString());
                unit_->setText(row->value(QStringLiteral("BIRIM")).toString());
            }
            return true;
        }
        if (field == firkod_ || field == firmName_) {
            if (const std::optional<Slip> account = pickSender(firkod_)) {
                takeInto(slip_, *account);
                firmName_->setText(account->value(QStringLiteral("FIRMAADI")).toString());
            }
            return true;
        }
        return false;
    }

    // The voucher as the window shows it, over what it picked or loaded; nullopt when a number field holds
    // no number (told, with the cursor put there).
    std::optional<Slip> shownSlip() {
        // Working on a copy leaves slip_ untouched when a check fails or a preview is closed, and
        // it carries along the columns without a field, such as MALKODU and SURUM.
        Slip slip = slip_;
        // An empty field counts as 0 and passes: with the quantity left blank, ADET becomes 0.
        // Only text that is no number stops the voucher here.
        if (!takeTypedNumbers(slip, {{number_, "GIRISKODU", "Giriş Kodu"},
                                     {firkod_, "FIRKOD", "Gönderen/ Cari"},
                                     {quantity_, "ADET", "Miktar"}}))
            return std::nullopt;
        takeArrival(arrivalFields(), slip);
        slip.insert(QStringLiteral("BIRIM"), unit_->text());
        slip.insert(QStringLiteral("FIRMAADI"), firmName_->text());
        // No choice is stored as null, not as an empty text; a voucher not yet weighed likewise
        // gets a null BURUT, not 0.
        slip.insert(QStringLiteral("STOK"), stock_->currentIndex() < 0 ? QVariant() : stock_->currentText());
        slip.insert(QStringLiteral("ACIKLAMA"), remark_->text());
        slip.insert(QStringLiteral("BURUT"), burut_ ? QVariant(*burut_) : QVariant());
        return slip;
    }

    ArrivalFields arrivalFields() const {
        return {entryDate_, entryTime_, noteDate_, noteNo_, plate_, item_};
    }

    QWidget* fieldOf(const QString& column) { return findChild<QWidget*>(column); }

    // The voucher checked and completed from the cards; nullopt when a check failed (told).
    std::optional<Slip> readyVoucher(bool forPrint) {
        std::optional<Slip> slip = shownSlip();
        if (!slip)
            return std::nullopt;
        if (const auto refusal = checkMaterialEntry(database(), *slip, forPrint)) {
            context().prompter().information(refusal->message);
            // A refusal may name a column that has no visible field; then only the message is
            // shown.
            if (QWidget* field = fieldOf(refusal->column); field && field->isVisible())
                field->setFocus();
            return std::nullopt;
        }
        completeMaterialEntry(database(), *slip, context().clock().now().time(), forPrint);
        return slip;
    }

    // loaded_ decides what is written: with voucher 12 loaded and 12 still shown, that voucher is
    // replaced, while an empty loaded_ makes a new one. When nothing was stored the window keeps
    // its input, so the user can correct it and save again.
    void save() override {
        const std::optional<Slip> slip = storeReady(
            SlipType::Material, [this] { return readyVoucher(false); }, loaded_);
        if (!slip)
            return;
        // The voucher is stored; a print that fails is told and loses nothing.
        printVoucher(*slip);
        newVoucher();
        entryDate_->setFocus();
    }

    void printVoucher(const Slip& slip) {
        printSlip(
            [&](report::Report& report) {
                return prepareVoucher(report, database(), stockEntryTemplate(), slip);
            },
            printer_);
    }

    void remove() override {
        // SURUM comes from slip_, as it was when the voucher was loaded, and is handed on as the
        // loaded counter. For a voucher never stored it is an invalid QVariant.
        if (!deleteTyped(SlipType::Material, number_, loaded_, slip_.value(QStringLiteral("SURUM"))))
            return;
        newVoucher();
        entryDate_->setFocus();
    }

    // The preview takes the same checks as a save, with forPrint set, but neither stores the
    // voucher nor starts a new one.
    void print() override {
        previewReady([this] { return readyVoucher(true); },
                     [this](report::Report& report, const Slip& slip) {
                         return prepareVoucher(report, database(), stockEntryTemplate(), slip);
                     });
    }

    void design() override {
        // The designer opens even when a number field holds no number: the user is told, and slip_
        // without the typed fields serves as its data.
        designVoucher(context(), this, stockEntryTemplate(), shownSlip().value_or(slip_));
    }

    TicketPrinter printer_;
    VoucherSerialPanel* panel_;
    QTimer* timer_;
    Slip slip_;
    // The number the voucher was loaded under; empty for a new one, which is how save and delete
    // tell the two apart.
    std::optional<double> loaded_;
    // The gross weight as a number. The field only displays it, and its text is never parsed back.
    std::optional<double> burut_;
    QLineEdit* number_;
    ui::DateBox* entryDate_;
    QLineEdit* entryTime_;
    ui::DateBox* noteDate_;
    QLineEdit* noteNo_;
    QLineEdit* plate_;
    QLineEdit* item_;
    QLineEdit* unit_;
    QLineEdit* quantity_;
    QLineEdit* firkod_;
    QLineEdit* firmName_;
    QLineEdit* gross_;
    QComboBox* stock_;
    QLineEdit* remark_;
};

}  // namespace

// The window takes its own copy of the printer but keeps a reference to the context, which
// therefore has to outlive it.
QWidget* createMaterialEntryWindow(session::FormContext& context, const TicketPrinter& printer) {
    return new MaterialEntryWindow(context, printer);
}

}  // namespace zitra::weighbridge
