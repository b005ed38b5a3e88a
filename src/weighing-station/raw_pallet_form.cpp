/*
 * Runs the window where raw fruit intakes are entered, saved with barcode labels, called back by
 * number and deleted. One record, `entry_`, stands behind the fields: `collect` copies the fields
 * into it and `showEntry` writes it back, while a timer fills in time, weights and barcode. A
 * weighbridge slip can fill the entry instead; a flag in the shared login record then holds the
 * timer's work off until a save, delete or close lowers it and refreshes the slip list. An earlier
 * save whose commit got no answer is settled first, because it decides what the next save
 * overwrites.
 */
#include "weighing-station/raw_pallet_form.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <optional>
#include <utility>

#include "db/change_counter.h"
#include "db/commit_in_doubt.h"
#include "db/db_error.h"
#include "format/date_text.h"
#include "report/report.h"
#include "session/delete_question.h"
#include "session/save_read_back.h"
#include "ui/guarded.h"
#include "ui/layout_builder.h"
#include "weighing-station/packed_pallet_form.h"
#include "weighing-station/pallet_labels.h"
#include "weighing-station/station_forms.h"
#include "weighing/pallet_form_parts.h"
#include "weighing/pallet_store.h"
#include "weighing/pallet_window_steps.h"
#include "weighing/raw_intake.h"

namespace zitra::station {

namespace {

using weighing::PalletRecord;

// PARTNO is left out although it holds the pallet count; `prepareFromSlip` stores it as text.
const QStringList kRawNumberFields{"GIRISKODU", "ADET", "BURUT", "DARA", "NET"};

// The slip list holds this window as a plain QWidget and finds `RawPalletWindow` by dynamic_cast,
// so that base must stay public.
class Taracgirisfisi : public QWidget, public RawPalletWindow, public report::HandsTemplates {
  public:
    explicit Taracgirisfisi(session::FormContext& context) : context_(context) {
        setObjectName(QStringLiteral("Taracgirisfisi"));
        setWindowTitle(QStringLiteral("İŞLENMEMİŞ MEYVE BARKOD  OLUŞTURMA İŞLEMİ"));
        build();
        // Only the interval is set here; the timer starts once an entry is open, in `showEvent`,
        // `prepareFromSlip` or `startAgain`.
        timer_.setInterval(1500);
        ui::connect(&timer_, &QTimer::timeout, this, [this] { refreshEntry(); });
    }

    // While this is on, the tick returns at once, so the time, weights and barcode of a called-up
    // pallet are not rewritten on screen.
    void setStoredMode(bool stored) override { storedMode_ = stored; }

    std::vector<report::TemplateHanding> handedTemplates() const override { return {rawLabelHanding()}; }

    // The unanswered save is settled before `entry_` and `stored_` are replaced, because settling
    // reads both. False means either that the database could not tell or that no record was found;
    // the open entry then stays in the window.
    bool loadStored(double entryCode) override {
        if (!settledUnansweredSave())
            return false;
        // A new intake whose save landed is left as that save stored it.
        replacing_.reset();
        const std::optional<PalletRecord> stored =
            weighing::loadPalletTelling(context_, weighing::kRawPallet, entryCode);
        if (!stored)
            return false;
        // The whole record is kept, with columns that have no field here; `remove` later reads the
        // change counter from it.
        entry_ = *stored;
        stored_ = true;
        showEntry();
        return true;
    }

    // Maps slip columns to pallet columns, and equal names can differ in meaning. A slip with ADET
    // 4 and KASAMIKTARI 200 gives PARTNO "4" (pallets) and ADET 200 (pieces).
    void prepareFromSlip(const QVariantMap& slip) override {
        // The new entry supplies the type and a number of its own; the slip's number goes to
        // ANAGIRISKODU, which links the two.
        entry_ = newEntry();
        auto take = [&](const char* column, const char* from) {
            entry_.insert(QString::fromLatin1(column), slip.value(QString::fromLatin1(from)));
        };
        take("ANAGIRISKODU", "GIRISKODU");
        // The slip's exit date replaces today's date, which `newEntry` had put in.
        take("GIRISTARIHI", "CIKISTARIHI");
        take("GIRISSAATI", "CIKISSAATI");
        take("PARTNO", "ADET");
        take("ADET", "KASAMIKTARI");
        take("UFIRKOD", "FIRKOD");
        take("UFIRMAADI", "FIRMAADI");
        take("KESIMCAVUSU", "CAVUSADI");
        take("PLAKA", "PLAKA");
        take("MALKODU", "MALKODU");
        take("MALADI", "MALADI");
        take("CESIT", "MALADI");
        take("SERTIFIKA", "BOLGEADI");
        take("BURUT", "BURUT");
        entry_.insert(QStringLiteral("PARTNO"), weighing::textOf(slip, QStringLiteral("ADET")));
        // Waste counts as tare on the pallets: DARA 300 and FIREKG 50 give 350.
        entry_.insert(QStringLiteral("DARA"), weighing::numberOf(slip, QStringLiteral("DARA")) +
                                                  weighing::numberOf(slip, QStringLiteral("FIREKG")));
        // What the slip weighed without waste is what the pallets share.
        take("NET", "FIRESIZ");
        stored_ = false;
        showEntry();
        fields_["PARTNO"]->setFocus(Qt::OtherFocusReason);
        // The ticks do nothing while the hand-off flag is up, so the slip's DARA and NET are not
        // recomputed.
        timer_.start();
    }

  protected:
    // Spontaneous shows come from the window system, such as a restore after minimising, and must
    // not disturb the entry. After a hand-off `prepareFromSlip` fills the window, so no second
    // entry is begun here. Exceptions are caught because they must not pass through Qt's event
    // handling.
    void showEvent(QShowEvent* event) override try {
        QWidget::showEvent(event);
        if (event->spontaneous() || handedOver())
            return;
        // A window hidden and shown again without a close keeps what was typed; `closeEvent`
        // clears `prepared_`, so the next show begins a new entry.
        if (!prepared_) {
            entry_ = newEntry();
            stored_ = false;
            showEntry();
            prepared_ = true;
        }
        fields_["PARTNO"]->setFocus(Qt::OtherFocusReason);
        timer_.start();
    } catch (...) {
        ui::tellCurrentException();
    }

    void closeEvent(QCloseEvent* event) override try {
        // Closed after a save whose commit went unanswered: the user is told whether it stands.
        settledUnansweredSave();
        // The timer stops before the entry is cleared, or a later tick would collect the old field
        // texts into it again.
        timer_.stop();
        entry_.clear();
        prepared_ = false;
        lowerFlag();
        QWidget::closeEvent(event);
    } catch (...) {
        ui::tellCurrentException();
    }

    // Returning true keeps the key press from the field once the number has been called up.
    bool eventFilter(QObject* watched, QEvent* event) override try {
        if (weighing::callsUpOnEnter(fields_, watched, event,
                                     [this](double code) { return loadStored(code); }))
            return true;
        return QWidget::eventFilter(watched, event);
    } catch (...) {
        return ui::toldHandlerError(true);
    }

  private:
    QString company() const { return context_.sirketBilgileri().SIRKOD; }
    // The flag belongs to the login record, not to this window: the slip list raises it before
    // opening the window, and `lowerFlag` clears it.
    bool handedOver() const { return session::isOn(context_.sirketBilgileri().WeighbridgeSlipListRefresh); }

    PalletRecord newEntry() const {
        PalletRecord entry;
        entry.insert(QStringLiteral("FISTUR"), weighing::kRawPallet);
        entry.insert(QStringLiteral("GIRISTARIHI"), context_.clock().today());
        // When the next number cannot be read, the user is told and the entry comes back without
        // GIRISKODU, so the window still opens.
        try {
            entry.insert(QStringLiteral("GIRISKODU"),
                         weighing::nextPalletNumber(*context_.database(), company(), weighing::kRawPallet));
        } catch (const db::DbError& error) {
            context_.prompter().error(error.message());
        }
        return entry;
    }

    // The lambda copies the member pointer, since the parameter is gone by the time the button is
    // pressed.
    QPushButton* command(const QString& caption, const QString& name, const QKeySequence& key,
                         void (Taracgirisfisi::*slot)()) {
        return weighing::commandButton(this, caption, name, key, [this, slot] { (this->*slot)(); });
    }

    // Fields are added under their database column names, which `entry_` uses as keys too. They
    // must exist before the pickers and the layout look them up by name.
    void build() {
        for (const char* column : {"GIRISKODU", "GIRISTARIHI", "GIRISSAATI", "PARTNO", "ADET", "UFIRMAADI",
                                   "KESIMCAVUSU", "PLAKA", "SERTIFIKA", "CESIT", "BURUT"})
            fields_.add(QString::fromLatin1(column), this);
        for (const char* column : {"PALETNO", "MALADI", "MALKODU", "DARA", "NET", "BARKODU"})
            fields_.add(QString::fromLatin1(column), this, true);
        // `textEdited` fires for typing but not for `setText`, so showing a loaded pallet keeps
        // `stored_`. Typing another number turns the entry into a new intake, which then is not
        // saved as a change to the loaded pallet.
        ui::connect(fields_["GIRISKODU"], &QLineEdit::textEdited, this, [this] { stored_ = false; });
        note_ = new QPlainTextEdit;
        note_->setObjectName(QStringLiteral("ACIKLAMA"));
        fields_.limitText(note_, QStringLiteral("ACIKLAMA"));
        weighing::attachPicker(fields_["MALADI"], nullptr, [this] { pickProduct(); });
        weighing::attachPicker(fields_["UFIRMAADI"], nullptr, [this] { pickAccount(true); });
        weighing::attachPicker(fields_["KESIMCAVUSU"], nullptr, [this] { pickAccount(false); });

        using namespace ui;
        Column{
            Form{"GİRİŞ KODU",
                 fields_["GIRISKODU"],
                 br,
                 "TARİH",
                 fields_["GIRISTARIHI"],
                 br,
                 "SAAT",
                 fields_["GIRISSAATI"],
                 br,
                 "PALET SAYISI",
                 Row{fields_["PARTNO"], fields_["PALETNO"]},
                 br,
                 "PARÇA SAYISI",
                 fields_["ADET"],
                 br,
                 "MÜSTAHSİL",
                 fields_["UFIRMAADI"],
                 br,
                 "KESİM ÇAVUŞU",
                 fields_["KESIMCAVUSU"],
                 br,
                 "PLAKA",
                 fields_["PLAKA"],
                 br,
                 "GELDİĞİ YER",
                 fields_["SERTIFIKA"],
                 br,
                 "ÜRÜN ADI",
                 Row{fields_["MALADI"], fields_["MALKODU"]},
                 br,
                 "ÜRÜN ÇEŞİDİ",
                 fields_["CESIT"],
                 br,
                 "Bürüt KG",
                 fields_["BURUT"],
                 br,
                 "DARA KG",
                 fields_["DARA"],
                 br,
                 "NET KG",
                 fields_["NET"],
                 br,
                 "AÇIKLAMA",
                 note_,
                 br,
                 "BARKODU",
                 fields_["BARKODU"]},
            st,
            Row{st,
                command(QStringLiteral("Kaydet [F2]"), QStringLiteral("saveButton"), Qt::Key_F2,
                        &Taracgirisfisi::save),
                command(QStringLiteral("Sil  [F3]"), QStringLiteral("deleteButton"), Qt::Key_F3,
                        &Taracgirisfisi::remove),
                command(QStringLiteral("Çıkış [Esc]"), QStringLiteral("exitButton"), Qt::Key_Escape,
                        &Taracgirisfisi::exit)},
        }
            .attachTo(this);
    }

    // The note is a multi-line box outside `fields_`, so it is copied by hand here and in
    // `collect`.
    void showEntry() {
        fields_.show(entry_);
        note_->setPlainText(entry_.value(QStringLiteral("ACIKLAMA")).toString());
    }

    void collect() {
        fields_.collect(entry_);
        entry_.insert(QStringLiteral("ACIKLAMA"), note_->toPlainText());
    }

    // The tick's work on a new weighing: barcode, clock, tare and net.
    void refreshEntry() {
        if (handedOver() || storedMode_)
            return;
        // Typed text must be collected first, because `showEntry` at the end rewrites the fields
        // from `entry_` and would wipe out whatever was typed since the last tick.
        collect();
        entry_.insert(QStringLiteral("GIRISSAATI"), context_.clock().now().time());
        computeWeights();
        entry_.insert(QStringLiteral("BARKODU"),
                      weighing::palletBarcode(
                          weighing::textOf(entry_, "MALKODU"), weighing::textOf(entry_, "PALETNO"),
                          weighing::textOf(entry_, "PARTNO"), weighing::numberOf(entry_, "GIRISKODU")));
        showEntry();
    }

    // Tare and net are overwritten each time from the crate tare, piece count, pallet tare and
    // gross in `entry_`, so `collect` has to run before this.
    void computeWeights() {
        const double tare =
            weighing::palletTare(weighing::numberOf(entry_, "KASADARA"), weighing::numberOf(entry_, "ADET"),
                                 weighing::numberOf(entry_, "PALETDARA"));
        entry_.insert(QStringLiteral("DARA"), tare);
        const QVariant gross = entry_.value(QStringLiteral("BURUT"));
        entry_.insert(QStringLiteral("NET"),
                      gross.isNull() ? QVariant() : QVariant(weighing::palletNet(gross.toDouble(), tare)));
    }

    // A cancelled pick leaves the fields as they were. Only the fields are set; `entry_` follows
    // at the next `collect`.
    void pickProduct() {
        const auto row = context_.pickers().pick(QString::fromLatin1(pickers::kStock), {});
        if (!row)
            return;
        fields_["MALKODU"]->setText(row->value(QStringLiteral("KODU")).toString());
        fields_["MALADI"]->setText(row->value(QStringLiteral("ADI")).toString());
    }

    // A producer brings the account code along with the name. UFIRKOD has no field in this window,
    // so `entry_` is passed as well. The cutting foreman is kept by name only.
    void pickAccount(bool producer) {
        weighing::pickAccountInto(context_, QString::fromLatin1(pickers::kAccount), fields_, entry_,
                                  producer ? "UFIRKOD" : nullptr, producer ? "UFIRMAADI" : "KESIMCAVUSU");
    }

    // Does nothing when the flag is already down, so the close that follows a save does not
    // refresh the list again. The cast gives null when no slip list is open, and the refresh is
    // skipped.
    void lowerFlag() {
        session::TSirketBilgileri& login = context_.sirketBilgileri();
        if (!session::isOn(login.WeighbridgeSlipListRefresh))
            return;
        login.WeighbridgeSlipListRefresh = 0;
        if (auto* list = dynamic_cast<SlipListRefresh*>(
                context_.forms().latest(QString::fromLatin1(forms::kSlipList))))
            list->refreshSlips();
    }

    // Opens the next entry under a new number. After pallet 12 is saved with a plate and product,
    // the next entry has both again, but its own number, today's date and empty weights. With
    // `keepEntry` false nothing is carried over.
    void startAgain(bool keepEntry) {
        const PalletRecord kept = entry_;
        entry_ = newEntry();
        if (keepEntry) {
            // The next intake of the same vehicle keeps what was typed, the slip link among it.
            for (auto it = kept.cbegin(); it != kept.cend(); ++it)
                if (!QStringList{"GIRISKODU", "BURUT", "DARA", "NET", "PALETNO", "GIRISTARIHI"}.contains(
                        it.key()))
                    entry_.insert(it.key(), it.value());
        }
        stored_ = false;
        showEntry();
        fields_["PARTNO"]->setFocus(Qt::OtherFocusReason);
        timer_.start();
    }

    void save() {
        collect();
        // A slip handed over brings its weight without waste; otherwise the net follows the gross typed.
        if (!handedOver())
            computeWeights();
        // The refusal names the column to correct. This check runs before any database write, and
        // the timer keeps running.
        if (const auto refusal = weighing::checkRawIntake(entry_, stored_)) {
            context_.prompter().information(refusal->message);
            if (QLineEdit* target = fields_[refusal->column])
                target->setFocus(Qt::OtherFocusReason);
            return;
        }
        // Must come before the write: it may renew the entry's change counter or set `replacing_`,
        // and both go into the save below.
        if (!settledUnansweredSave())
            return;
        // No tick may alter `entry_` while it is being written or an error is on screen. Both
        // catch branches restart the timer and keep the entry for another try; on success
        // `startAgain` restarts it.
        timer_.stop();
        std::vector<PalletRecord> rows;
        try {
            // The commit may have landed though no answer came: the next save reads this save's mark back
            // first.
            rows =
                saves_.run(weighing::palletPlace(company(), weighing::kRawPallet), {}, [&](qlonglong mark) {
                    return weighing::saveRawIntake(*context_.database(), company(), entry_, stored_,
                                                   context_.clock().now().time(), mark, replacing_);
                });
        } catch (const db::StaleWindow&) {
            context_.prompter().warning(db::staleWindowMessage(), db::staleWindowTitle());
            timer_.start();
            return;
        } catch (const db::DbError& error) {
            context_.prompter().error(error.message());
            timer_.start();
            return;
        }
        // The replaced block is dealt with; a mark left here would point the next intake at rows
        // already saved.
        replacing_.reset();
        // Labels come from the rows the save returned, after the commit, so a printer failure
        // shows a message but leaves the pallets stored.
        printLabels(rows);
        startAgain(true);
        // Lowered only after the save, so the slip list reads its rows again with the intake
        // already in the database.
        lowerFlag();
    }

    void printLabels(const std::vector<PalletRecord>& rows) {
        report::Report report;
        if (!prepareRawLabels(report, rows))
            return;
        const report::Outcome printed = labelOutput(context_).print(report);
        if (!printed)
            context_.prompter().error(printed.message);
    }

    // After a save whose commit went unanswered: when it stands, the window says so, and its next save writes
    // what it holds in place of what that save stored (a loaded pallet over itself, a new intake over its
    // block). False when the database could not tell.
    bool settledUnansweredSave() {
        std::optional<db::StoodSave> stood;
        try {
            stood = session::readBackSave(context_.prompter(), *context_.database(), saves_);
        } catch (const db::DbError& error) {
            context_.prompter().error(error.message());
            return false;
        }
        // A stored pallet takes over the counter its unanswered save wrote; with the old one, the
        // next save would look like a stale window. A new intake has no loaded row, so the mark is
        // remembered in `replacing_` instead.
        if (stood && stored_)
            entry_.insert(QString::fromLatin1(db::kChangeCounterColumn), stood->counter);
        else if (stood)
            replacing_ = stood->counter;
        return true;
    }

    // An entry that was never loaded has no row to delete and is just dropped for an empty one.
    // When deleting a stored pallet fails, the entry stays open.
    void remove() {
        if (!settledUnansweredSave())
            return;
        if (!session::confirmDelete(context_.prompter()))
            return;
        if (stored_ && !weighing::deletePalletTelling(
                           context_, weighing::kRawPallet, weighing::numberOf(entry_, "GIRISKODU"),
                           entry_.value(QString::fromLatin1(db::kChangeCounterColumn))))
            return;
        timer_.stop();
        startAgain(false);
        lowerFlag();
    }

    void exit() { close(); }

    // Must stay declared before `fields_`, whose initializer uses it: members are initialized in
    // declaration order.
    session::FormContext& context_;
    weighing::PalletFields fields_{kRawNumberFields, context_.database(), &context_.prompter()};
    QPlainTextEdit* note_ = nullptr;
    // Also carries columns without a field, such as FISTUR, ANAGIRISKODU and UFIRKOD, so it cannot
    // be rebuilt from the window alone.
    PalletRecord entry_;
    bool stored_ = false;                 // the entry is a stored pallet this window loaded
    db::OneRowSave saves_;                // a save whose commit went unanswered, until it is read back
    std::optional<qlonglong> replacing_;  // that mark, when it stands and the entry is a new intake
    bool storedMode_ = false;             // "Eski Fiş"
    bool prepared_ = false;               // an entry is open since the window was last shown
    QTimer timer_;
};

}  // namespace

// The window is created without a parent, so the caller has to take ownership.
QWidget* createRawPalletForm(session::FormContext& context) {
    return new Taracgirisfisi(context);
}

void registerRawPalletForm(session::FormContext& context) {
    context.forms().registerForm(QString::fromLatin1(forms::kRawPallets),
                                 [](session::FormContext& ctx) { return createRawPalletForm(ctx); });
}

}  // namespace zitra::station
