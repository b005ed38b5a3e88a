/*
 * Shows the vehicle entry window, where a fruit ticket is typed or loaded, weighed and then
 * stored, printed or deleted. The fields hold what the user sees, while slip_ holds the loaded row
 * and the picked codes that no field shows; shownSlip lays the first over a copy of the second.
 * The indicator's readings arrive in onTick and are the only source of the weights. Save and print
 * both go through readyTicket, which checks the ticket before completing it from the cards. Each
 * showing begins in startFresh, and closing stops the indicator.
 */
#include "weighbridge-app/entry_ticket_window.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "card_form/number_keys.h"
#include "format/date_text.h"
#include "format/number_text.h"
#include "session/form_context.h"
#include "ui/guarded.h"
#include "ui/date_box.h"
#include "ui/key_release.h"
#include "ui/layout_builder.h"
#include "weighbridge-app/entry_ticket.h"
#include "weighbridge-app/gate_database.h"
#include "weighbridge-app/gate_lookups.h"
#include "weighbridge-app/gate_pickers.h"
#include "weighbridge-app/gate_slip_window.h"
#include "weighbridge-app/gate_widgets.h"
#include "weighbridge-app/ticket_print.h"
#include "weighbridge-app/weighbridge_forms.h"

namespace zitra::weighbridge {

namespace {

using namespace zitra::ui;

// The object name is the slip column, and fieldOf relies on it to find the field a refusal names.
// Renaming one here breaks that jump of the cursor.
QLineEdit* lineEdit(const char* column, bool readOnly = false) {
    auto* edit = new QLineEdit;
    edit->setObjectName(QString::fromLatin1(column));
    edit->setReadOnly(readOnly);
    return edit;
}

QComboBox* choiceBox(const char* column) {
    auto* box = new QComboBox;
    box->setObjectName(QString::fromLatin1(column));
    return box;
}

// Read-only, because a weight may come only from the indicator and never from the keyboard.
QLineEdit* weightField(const char* column, const QString& background) {
    QLineEdit* edit = lineEdit(column, true);
    QFont font = edit->font();
    font.setPointSize(24);
    font.setBold(true);
    edit->setFont(font);
    edit->setAlignment(Qt::AlignRight);
    edit->setStyleSheet(QStringLiteral("color: red; background: %1;").arg(background));
    return edit;
}

void fillChoices(QComboBox* box, const std::vector<GateChoice>& choices) {
    box->clear();
    // Codes are kept as double so that findData in showChoice compares like with like, whatever
    // type the database returned.
    for (const GateChoice& choice : choices) box->addItem(choice.name, choice.code.toDouble());
    // Qt selects the first item added to an empty box. Without this reset a ticket would start
    // with an account type or region nobody chose, and the check for a blank one would pass.
    box->setCurrentIndex(-1);
}

// A code that is not in the list gives -1 from findData, so the box shows no choice rather than
// keeping the former one.
void showChoice(QComboBox* box, const QVariant& code) {
    box->setCurrentIndex(code.isNull() ? -1 : box->findData(code.toDouble()));
}

// No choice gives a null value and not 0, so checkEntryTicket can refuse the column as blank.
QVariant chosen(const QComboBox* box) {
    return box->currentIndex() < 0 ? QVariant() : box->currentData();
}

// The window of one ticket at a time. What it shares with other slip windows, such as the command
// buttons, the Enter chain and the storing, it takes from GateSlipWindow and steers through the
// overrides below.
class EntryTicketWindow : public GateSlipWindow {
  public:
    EntryTicketWindow(session::FormContext& context, const LineMaker& makeLine)
        : GateSlipWindow(context, forms::kEntryTicket, QStringLiteral("ARAÇ GİRİŞİ")) {
        // The indicator is a child of the window, so Qt deletes it together with the window. Its
        // callback writes to fields that build() creates, and it is started only in startFresh,
        // after the constructor is done.
        indicator_ = new GateIndicator(
            context, makeLine, [this](const serial::IndicatorReading& reading) { onTick(reading); }, this);
        build();
    }

    std::vector<report::TemplateHanding> handedTemplates() const override { return {entryTicketHanding()}; }

  protected:
    // Stopping comes first, so that no later reading fills the cleared fields again.
    void stopOnClose() override {
        indicator_->stop();
        clearTicket();
    }

    // Returning true consumes the event. The try block spans the whole body because the lookups
    // and pick lists reach the database, and an exception must not leave an event handler into
    // Qt's event loop.
    bool eventFilter(QObject* watched, QEvent* event) override try {
        auto* field = qobject_cast<QWidget*>(watched);
        if (isPlainEnter(event)) {
            return onEnter(field);
        } else if (ui::isOwnKeyRelease(watched, event)) {
            // pickFor runs as part of the condition, so F11 on a field without a list falls
            // through to the normal handling. After a pick the focus returns to the field, as the
            // list had taken it.
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_F11 && pickFor(field)) {
                field->setFocus();
                return true;
            }
        } else if (event->type() == QEvent::MouseButtonDblClick) {
            if (pickFor(field))
                return true;
        } else if (event->type() == QEvent::FocusOut && field == firkod_) {
            // Covers leaving the code by mouse or Tab, where no Enter is seen. The event is still
            // passed on, because the line edit needs its own FocusOut.
            lookUpTypedAccount();
        }
        return QWidget::eventFilter(watched, event);
    } catch (...) {
        return ui::toldHandlerError(true);
    }

  private:
    void build() {
        QLabel* heading = makeHeading();
        number_ = lineEdit("GIRISKODU");
        card_form::installNumberKeys(number_, context().prompter());
        entryDate_ = dateEdit("GIRISTARIHI", context().prompter());
        entryTime_ = lineEdit("GIRISSAATI", true);
        noteDate_ = dateEdit("IRSALIYETARIHI", context().prompter());
        noteNo_ = lineEdit("IRSALIYENO");
        limitToSlipColumn(noteNo_);
        plate_ = lineEdit("PLAKA");
        limitToSlipColumn(plate_);
        keepUpperCase(plate_);
        item_ = lineEdit("MALADI", true);
        firkod_ = lineEdit("FIRKOD");
        card_form::installNumberKeys(firkod_, context().prompter());
        firmName_ = lineEdit("FIRMAADI", true);
        accountType_ = choiceBox("HESAPTURU");
        region_ = choiceBox("BOLGEKODU");
        pallets_ = lineEdit("ADET");
        card_form::installNumberKeys(pallets_, context().prompter());
        crates_ = lineEdit("KASAMIKTARI");
        card_form::installNumberKeys(crates_, context().prompter());
        remark_ = lineEdit("ACIKLAMA");
        limitToSlipColumn(remark_);
        load_ = choiceBox("loadState");
        // The order matters: currentLoad reads index 1 as the empty vehicle.
        load_->addItems({QStringLiteral("DOLU ARAÇ"), QStringLiteral("BOŞ ARAÇ")});
        gross_ = weightField("BURUT", QStringLiteral("white"));
        tare_ = weightField("DARA", QStringLiteral("yellow"));

        const CommandButtons buttons = makeCommandButtons(QStringLiteral("Sil  [F3]"));

        Column{
            heading,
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
                     "Meyve Adı",
                     item_,
                     br,
                     "Gönderen/ Cari",
                     Row{firkod_, firmName_},
                     br,
                     "Hesap Tipi",
                     accountType_,
                     br,
                     "Geldiği Yer",
                     region_,
                     br,
                     "Palet Sayısı",
                     pallets_,
                     br,
                     "Kasa Miktarı",
                     crates_,
                     br,
                     "Açıklama",
                     remark_},
                Column{Group{"Araç Yük Durumu", {Column{load_}}}, "Bürüt KG", gross_, "Dara KG", tare_, st}},
            Row{buttons.save, buttons.remove, buttons.print, st, buttons.close},
        }
            .attachTo(this);

        // The number field is not in the Enter chain below, so it is given the filter by itself;
        // without it Enter would not load a stored ticket.
        number_->installEventFilter(this);
        setEnterChain({entryDate_, entryTime_, noteDate_, noteNo_, plate_, item_, firkod_, firmName_,
                       accountType_, region_, gross_});
        // Keys typed in the date box go to the line edit inside it, so that child has to be
        // watched as well.
        if (QLineEdit* inner = entryDate_->findChild<QLineEdit*>())
            inner->installEventFilter(this);
    }

    // Every showing starts a new ticket with fresh lists and the line opened with the settings of now.
    void startFresh() override {
        clearTicket();
        try {
            // The choices are read before fillChoices clears the box, so a failed read leaves the
            // earlier list in place. A failure at the account types also skips the regions, but
            // the ticket still opens after the message.
            fillChoices(accountType_, accountTypeChoices(database()));
            fillChoices(region_, regionChoices(database()));
        } catch (const db::DbError& error) {
            context().prompter().error(error.message());
        }
        newTicket();
        indicator_->start();
        noteDate_->setFocus();
    }

    // Empties the ticket but leaves the dates and the load choice: the dates are set again by
    // newTicket or showSlip, and the load stays as the user put it.
    void clearTicket() {
        slip_.clear();
        loaded_.reset();
        for (QLineEdit* edit : {number_, entryTime_, noteNo_, plate_, item_, firkod_, firmName_, pallets_,
                                crates_, remark_, gross_, tare_})
            edit->clear();
        accountType_->setCurrentIndex(-1);
        region_->setCurrentIndex(-1);
        gross_->clear();
        // The numbers behind the weight fields must go too, since shownSlip stores them and not
        // the shown text.
        burut_ = dara_ = 0;
    }

    // Clearing has to come first, as it would wipe the number proposed here.
    void newTicket() {
        clearTicket();
        number_->setText(format::formatGeneral(proposedNumber(SlipType::Fruit)));
        entryDate_->setDate(context().clock().today());
        noteDate_->setDate(context().clock().today());
    }

    void onTick(const serial::IndicatorReading& reading) {
        // Both weights start from 0 at each reading, so only the side of the current load is
        // filled. A reading of 12500 gives BURUT 12500 and DARA 0; after a switch to the empty
        // vehicle the next reading gives BURUT 0 and its weight in DARA. A reading without a
        // weight leaves both at 0, which checkEntryTicket refuses.
        burut_ = dara_ = 0;
        if (reading.weight)
            (currentLoad() == VehicleLoad::Loaded ? burut_ : dara_) = *reading.weight;
        gross_->setText(format::formatGeneral(burut_));
        tare_->setText(format::formatGeneral(dara_));
        now_ = context().clock().now();
        // The shown entry time runs with the readings, so the ticket carries the time of the last
        // one.
        entryTime_->setText(format::formatTime(now_.time()));
    }

    // Anything other than index 1 counts as loaded, also a box without a choice.
    VehicleLoad currentLoad() const {
        return load_->currentIndex() == 1 ? VehicleLoad::Empty : VehicleLoad::Loaded;
    }

    // Enter moves along the ticket; in the number it loads a stored ticket, in the account code it reads the
    // card first.
    bool onEnter(QWidget* field) {
        if (field == number_) {
            loadTyped();
            // The cursor moves on whether or not a ticket was found, so a new number can simply be
            // typed and passed.
            entryDate_->setFocus();
            return true;
        }
        if (field == firkod_)
            lookUpTypedAccount();
        return moveAlong(field);
    }

    // A number without a stored ticket leaves everything typed so far. A found one replaces it
    // all: clearing comes before slip_ and loaded_ are set, because it resets both.
    void loadTyped() {
        if (const std::optional<StoredSlip> stored = typedSlip(number_, SlipType::Fruit)) {
            clearTicket();
            slip_ = stored->slip;
            loaded_ = stored->number;
            showSlip();
        }
    }

    void showSlip() {
        auto text = [this](const char* column) {
            return slip_.value(QString::fromLatin1(column)).toString();
        };
        // A null column shows as an empty field and not as 0, so the user can tell a missing
        // number from a stored zero.
        auto number = [this](const char* column) {
            const QVariant value = slip_.value(QString::fromLatin1(column));
            return value.isNull() ? QString() : format::formatGeneral(value.toDouble());
        };
        number_->setText(number("GIRISKODU"));
        // The weights are not shown from the stored row; the fields stay empty until the next
        // reading fills them.
        showArrival(arrivalFields(), slip_);
        firkod_->setText(number("FIRKOD"));
        firmName_->setText(text("FIRMAADI"));
        showChoice(accountType_, slip_.value(QStringLiteral("HESAPTURU")));
        showChoice(region_, slip_.value(QStringLiteral("BOLGEKODU")));
        pallets_->setText(number("ADET"));
        crates_->setText(number("KASAMIKTARI"));
        remark_->setText(text("ACIKLAMA"));
    }

    // A code no card has names no sender: the name of the one before goes, so it cannot be stored under it.
    void lookUpTypedAccount() {
        // Three outcomes: a card is taken over, a code without a card drops the sender, and when
        // nothing counts as typed the sender stays as it is.
        const TypedSender sender = typedSender(firkod_);
        if (sender.card) {
            takeAccount(*sender.card);
        } else if (sender.typed) {
            dropAccount(slip_);
            firmName_->clear();
        }
    }

    void takeAccount(const Slip& card) {
        // The card's columns go into slip_ so that those without a field still reach the stored
        // ticket. The code field is not written here.
        takeInto(slip_, card);
        firmName_->setText(card.value(QStringLiteral("FIRMAADI")).toString());
        showChoice(accountType_, card.value(QStringLiteral("HESAPTURU")));
    }

    // F11 or a double click on the item or the sender opens its pick list.
    bool pickFor(QWidget* field) {
        if (field == item_) {
            const auto row = context().pickers().pick(QString::fromLatin1(pickers::kItems),
                                                      ItemPickRequest{QStringLiteral("MEYVE")});
            if (row) {
                // The code and unit have no field in the window. They wait in slip_, from where
                // shownSlip carries them into the ticket.
                slip_.insert(QStringLiteral("MALKODU"), row->value(QStringLiteral("KODU")));
                slip_.insert(QStringLiteral("BIRIM"), row->value(QStringLiteral("BIRIM")));
                item_->setText(row->value(QStringLiteral("ADI")).toString());
            }
            // True means that the field has a list, not that something was picked, so a cancelled
            // pick still consumes the key or double click.
            return true;
        }
        if (field == firkod_ || field == firmName_) {
            if (const std::optional<Slip> account = pickSender(firkod_))
                takeAccount(*account);
            return true;
        }
        return false;
    }

    // The ticket as the window shows it, over what it loaded or picked; nullopt when a number field holds
    // no number (told, with the cursor put there).
    std::optional<Slip> shownSlip() {
        // Works on a copy, so a refused or failed save leaves slip_ as it was loaded or picked.
        // The fields are laid over it and win, while columns without a field, such as SURUM, come
        // through unchanged.
        Slip slip = slip_;
        if (!takeTypedNumbers(slip, {{number_, "GIRISKODU", "Giriş Kodu"},
                                     {firkod_, "FIRKOD", "Gönderen/ Cari"},
                                     {pallets_, "ADET", "Palet Sayısı"},
                                     {crates_, "KASAMIKTARI", "Kasa Miktarı"}}))
            return std::nullopt;
        takeArrival(arrivalFields(), slip);
        slip.insert(QStringLiteral("FIRMAADI"), firmName_->text());
        slip.insert(QStringLiteral("HESAPTURU"), chosen(accountType_));
        slip.insert(QStringLiteral("BOLGEKODU"), chosen(region_));
        slip.insert(QStringLiteral("ACIKLAMA"), remark_->text());
        slip.insert(QStringLiteral("BURUT"), burut_);
        slip.insert(QStringLiteral("DARA"), dara_);
        // A warehouse code from a loaded ticket is kept; only a ticket without the column gets 0.
        if (!slip.contains(QStringLiteral("DEPOKODU")))
            slip.insert(QStringLiteral("DEPOKODU"), 0);
        return slip;
    }

    // Showing and reading both use this one set, so the two directions cannot drift apart in their
    // fields.
    ArrivalFields arrivalFields() const {
        return {entryDate_, entryTime_, noteDate_, noteNo_, plate_, item_};
    }

    // Gives null for a column without a field, so callers have to test the result.
    QWidget* fieldOf(const QString& column) {
        if (column == QLatin1String("BURUT") || column == QLatin1String("DARA"))
            return column == QLatin1String("BURUT") ? gross_ : tare_;
        return findChild<QWidget*>(column);
    }

    // The ticket checked and completed from the cards; nullopt when a check failed (told).
    std::optional<Slip> readyTicket(bool forPrint) {
        std::optional<Slip> slip = shownSlip();
        if (!slip)
            return std::nullopt;
        // The checks on the ticket itself run before the sender check, which needs the database
        // and is skipped once a refusal stands.
        std::optional<EntryRefusal> refusal = checkEntryTicket(*slip, currentLoad(), forPrint);
        if (!refusal)
            refusal = checkSenderCard(database(), *slip);
        if (refusal) {
            context().prompter().information(refusal->message);
            if (QWidget* field = fieldOf(refusal->column))
                field->setFocus();
            return std::nullopt;
        }
        // Only the copy is completed, with the clock's time as a fallback for a ticket without a
        // valid entry time.
        completeEntryTicket(database(), *slip, context().clock().now().time(), forPrint);
        return slip;
    }

    // The window closes only when storing succeeded; otherwise it stays open with the ticket for
    // correction. loaded_ tells the store which number the ticket was loaded from, which may
    // differ from the number now typed.
    void save() override {
        if (storeReady(
                SlipType::Fruit, [this] { return readyTicket(false); }, loaded_))
            close();
    }

    // SURUM comes from the loaded row and is null when none was loaded. If the deletion does not
    // go through, the ticket stays on the screen.
    void remove() override {
        if (!deleteTyped(SlipType::Fruit, number_, loaded_, slip_.value(QStringLiteral("SURUM"))))
            return;
        newTicket();
        entryDate_->setFocus();
    }

    // Printing asks for the same checks except the entry date, and works on its own completed
    // copy, so slip_ is not changed by it.
    void print() override {
        previewReady([this] { return readyTicket(true); },
                     [this](report::Report& report, const Slip& slip) {
                         return prepareTicket(report, database(), entryTicketTemplate(), slip);
                     });
    }

    // Designing needs no complete ticket, so nothing is checked or completed. When a number field
    // cannot be read, the loaded or picked columns serve as the sample.
    void design() override {
        designTicket(context(), this, entryTicketTemplate(), shownSlip().value_or(slip_));
    }

    GateIndicator* indicator_;
    // The loaded row or the picked columns, not the current text of the fields; shownSlip joins
    // the two.
    Slip slip_;
    // The number the ticket was loaded under, empty for a new ticket.
    std::optional<double> loaded_;
    // The weights of the last reading, at most one of them other than 0.
    double burut_ = 0;
    double dara_ = 0;
    QDateTime now_;
    QLineEdit* number_;
    ui::DateBox* entryDate_;
    QLineEdit* entryTime_;
    ui::DateBox* noteDate_;
    QLineEdit* noteNo_;
    QLineEdit* plate_;
    QLineEdit* item_;
    QLineEdit* firkod_;
    QLineEdit* firmName_;
    QComboBox* accountType_;
    QComboBox* region_;
    QLineEdit* pallets_;
    QLineEdit* crates_;
    QLineEdit* remark_;
    QComboBox* load_;
    QLineEdit* gross_;
    QLineEdit* tare_;
};

}  // namespace

// The window class is local to this source, so callers get it as a plain QWidget. makeLine
// supplies the line the indicator reads from.
QWidget* createEntryTicketWindow(session::FormContext& context, const LineMaker& makeLine) {
    return new EntryTicketWindow(context, makeLine);
}

}  // namespace zitra::weighbridge
