/*
 * Weighs packed pallets, stores them and previews their label or ticket. While the window is
 * shown, a timer takes the scale's reading into the gross weight field and recomputes tare and
 * net. Fields and record_ mirror each other: collect() carries the input into the record,
 * showRecord() carries the record back. Saving checks the record, stores it, previews the label
 * and prepares the next pallet with the values worth keeping. A save whose commit went unanswered
 * stays in saves_ and is settled before the form loads, saves or deletes a pallet.
 */
#include "weighing-station/packed_pallet_form.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <memory>
#include <optional>
#include <utility>

#include "db/change_counter.h"
#include "db/commit_in_doubt.h"
#include "db/db_error.h"
#include "format/date_text.h"
#include "report/report.h"
#include "serial/com_ports.h"
#include "serial/indicator_reader.h"
#include "session/delete_question.h"
#include "session/save_read_back.h"
#include "settings/ini_file.h"
#include "ui/guarded.h"
#include "ui/layout_builder.h"
#include "weighing-station/pallet_labels.h"
#include "weighing-station/scale_settings.h"
#include "weighing-station/station_devices.h"
#include "weighing-station/station_forms.h"
#include "weighing/packed_pallet.h"
#include "weighing/packed_pallet_parts.h"
#include "weighing/pallet_cards.h"
#include "weighing/pallet_form_parts.h"
#include "weighing/pallet_store.h"
#include "weighing/pallet_window_steps.h"

namespace zitra::station {

namespace {

using weighing::PalletRecord;

// The first entry is the quality of a fresh pallet and also the one shown for a stored text that
// is not in this list.
const QStringList kQualities{"1.KALİTE", "2.KALİTE", "3.KALİTE", "4.KALİTE", "5.KALİTE",
                             "ÇIKMA",    "ISKARTA",  "ÇÖP",      "DÖKME",    "DEPO"};
// The empty first entry lets a pallet have no colour; a missing or unlisted colour is shown as
// this one.
const QStringList kColours{"", "SİYAH", "SARI", "YEŞİL", "KIRMIZI", "MOR"};

// Fields shown as numbers (the rest are texts).
const QStringList kNumberFields{"GIRISKODU", "FIRKOD",   "BURUT",      "DARA",         "NET",
                                "PALETDARA", "KASADARA", "RECETEKODU", "YUKLEMEFISNO", "ADET"};
// Columns the next pallet starts without; every other field is kept for it.
const QStringList kClearedForNext{"GIRISKODU", "ADET", "BURUT", "DARA", "NET", "PALETNO"};

// Three things decide what a command does: record_ holds the pallet, stored_ tells whether it
// stands for one already in the database, and mode_ tells whether the scale may write into it.
// Keep them in step: code that replaces record_ must also settle stored_ and call showRecord(), as
// showEvent(), loadStored() and remove() do.
class Thazirmal : public QWidget, public PackedPalletWindow, public report::HandsTemplates {
  public:
    // The timer is only connected here. It starts in openScale(), when the window is shown, so a
    // form that was made but never shown does not touch the port.
    explicit Thazirmal(session::FormContext& context) : context_(context) {
        setObjectName(QStringLiteral("Thazirmal"));
        setWindowTitle(QStringLiteral("MEYVE  TARTIM İŞLEMİ"));
        build();
        tick_.setObjectName(QStringLiteral("scaleTick"));
        ui::connect(&tick_, &QTimer::timeout, this, [this] { scaleTick(); });
    }

    // Index 0 is a new weighing and 1 an old slip, in the order build() adds the two entries.
    void setStoredMode(bool stored) override { mode_->setCurrentIndex(stored ? 1 : 0); }

    // Returns false and leaves the shown pallet in place when the earlier save cannot be settled
    // or the pallet is not loaded.
    bool loadStored(double entryCode) override {
        // Must come before record_ is replaced: settling writes the stood pallet's values into
        // record_, which has to be the pallet they belong to.
        if (!settledUnansweredSave())
            return false;
        const std::optional<PalletRecord> stored =
            weighing::loadPalletTelling(context_, weighing::kPackedPallet, entryCode);
        if (!stored)
            return false;
        record_ = *stored;
        stored_ = true;
        showRecord();
        return true;
    }

    // The pallet's label and its ticket.
    std::vector<report::TemplateHanding> handedTemplates() const override {
        return {packedLabelHanding(kPackedLabel), packedLabelHanding(kPackedTicket)};
    }

  protected:
    void showEvent(QShowEvent* event) override try {
        QWidget::showEvent(event);
        // A spontaneous event comes from the window system, for example when a minimised window is
        // restored. Going on would throw away the pallet being typed.
        if (event->spontaneous())
            return;
        record_ = freshRecord();
        stored_ = false;
        showRecord();
        openScale();
        field("PALETNO")->setFocus(Qt::OtherFocusReason);
    } catch (...) {
        ui::tellCurrentException();
    }

    void closeEvent(QCloseEvent* event) override try {
        // Closed after a save whose commit went unanswered: the user is told whether it stands.
        settledUnansweredSave();
        closeScale();
        // A window that is only hidden thus keeps nothing of the last pallet.
        record_ = freshRecord();
        stored_ = false;
        QWidget::closeEvent(event);
    } catch (...) {
        ui::tellCurrentException();
    }

    bool eventFilter(QObject* watched, QEvent* event) override try {
        // The tick would overwrite a tare being typed: it waits while either tare field has the focus.
        if (watched == field("PALETDARA") || watched == field("KASADARA")) {
            // Leaving the field restarts the tick only when the port is open, so focus changes on
            // a form without a working scale start nothing.
            if (event->type() == QEvent::FocusIn)
                tick_.stop();
            else if (event->type() == QEvent::FocusOut && reader_ && reader_->isOpen())
                tick_.start();
        }
        // Enter that calls up a pallet by its code is used up here; other events go on to the base
        // class.
        if (weighing::callsUpOnEnter(fields_, watched, event,
                                     [this](double code) { return loadStored(code); }))
            return true;
        return QWidget::eventFilter(watched, event);
    } catch (...) {
        return ui::toldHandlerError(true);
    }

  private:
    QString company() const { return context_.sirketBilgileri().SIRKOD; }

    QLineEdit* field(const QString& column) const { return fields_[column]; }

    QLineEdit* addField(const QString& column, bool readOnly = false) {
        return fields_.add(column, this, readOnly);
    }

    // Makes a command button whose click or key runs the given member function; the pointer is
    // bound to this form by the lambda.
    QPushButton* command(const QString& caption, const QString& name, const QKeySequence& key,
                         void (Thazirmal::*slot)()) {
        return weighing::commandButton(this, caption, name, key, [this, slot] { (this->*slot)(); });
    }

    // Fields come first, then their signals and pick buttons, then the layout that places them,
    // and last the tab order.
    void build() {
        for (const char* column :
             {"GIRISKODU", "GIRISTARIHI", "GIRISSAATI", "PALETNO",   "PARTNO",    "BOY",      "ADET",
              "FIRKOD",    "MALKODU",     "BURUT",      "PMALKODU",  "PALETDARA", "KMALKODU", "KASADARA",
              "UFIRMAADI", "SERTIFIKA",   "BELGENO",    "SATICIADI", "DEPOADI",   "ACIKLAMA"})
            addField(QString::fromLatin1(column));
        for (const char* column : {"FIRMAADI", "MALADI", "CESIT", "DARA", "NET", "PMALADI", "KMALADI",
                                   "RECETEKODU", "YUKLEMETARIHI", "YUKLEMEFISNO", "BARKODU"})
            addField(QString::fromLatin1(column), true);
        // The entry time is shown by the form from the clock at each tick and is not typed.
        field("GIRISSAATI")->setReadOnly(true);
        field("YUKLEMETARIHI")->setEnabled(false);
        field("YUKLEMEFISNO")->setEnabled(false);
        for (const char* column : {"PALETNO", "BOY", "ADET"})
            weighing::digitsOnly(field(QString::fromLatin1(column)), context_.prompter());
        // A typed code no longer names the pallet that was loaded, so the next save does not go
        // over it and delete does not remove it. textEdited fires for typing but not for
        // setText(), so showRecord() does not reset the flag.
        ui::connect(field("GIRISKODU"), &QLineEdit::textEdited, this, [this] { stored_ = false; });

        quality_ = new QComboBox;
        quality_->setObjectName(QStringLiteral("KALITE"));
        quality_->addItems(kQualities);
        colour_ = new QComboBox;
        colour_->setObjectName(QStringLiteral("FMALADI"));
        colour_->addItems(kColours);
        weighing::navigateWithKeys(quality_);
        weighing::navigateWithKeys(colour_);
        // The order of these two entries is a rule: scaleTick(), store() and setStoredMode() go by
        // the index, 0 for a new weighing and 1 for an old slip.
        mode_ = new QComboBox;
        mode_->setObjectName(QStringLiteral("FisTuru"));
        mode_->addItems({QStringLiteral("Yeni Tartım"), QStringLiteral("Eski Fiş")});

        // Typed codes are looked up when left.
        ui::connect(field("FIRKOD"), &QLineEdit::editingFinished, this, [this] { lookUpCustomer(); });
        ui::connect(field("MALKODU"), &QLineEdit::editingFinished, this,
                    [this] { lookUpStock("MALKODU", "MALADI"); });
        ui::connect(field("PMALKODU"), &QLineEdit::editingFinished, this,
                    [this] { lookUpStock("PMALKODU", "PMALADI", "PALETDARA"); });
        ui::connect(field("KMALKODU"), &QLineEdit::editingFinished, this,
                    [this] { lookUpStock("KMALKODU", "KMALADI", "KASADARA"); });

        // Where a code and a name both have a field, the picker is attached to both; the button
        // goes with one of them and the other passes null.
        QPushButton* customerButton = weighing::pickButton(QStringLiteral("customerButton"));
        QPushButton* productButton = weighing::pickButton(QStringLiteral("productButton"));
        QPushButton* brandButton = weighing::pickButton(QStringLiteral("brandButton"));
        QPushButton* warehouseButton = weighing::pickButton(QStringLiteral("warehouseButton"));
        weighing::attachPicker(field("FIRKOD"), customerButton, [this] { pickCustomer(true); });
        weighing::attachPicker(field("FIRMAADI"), nullptr, [this] { pickCustomer(false); });
        weighing::attachPicker(field("MALKODU"), productButton, [this] { pickStock("MALKODU", "MALADI"); });
        weighing::attachPicker(field("MALADI"), nullptr, [this] { pickStock("MALKODU", "MALADI"); });
        weighing::attachPicker(field("CESIT"), brandButton, [this] { pickBrand(); });
        const weighing::PackedKindButtons kindButtons = weighing::packedKindButtons();
        weighing::attachPackedKindPickers(
            fields_, kindButtons,
            {[this](const char* code, const char* name, const char* tare) { pickStock(code, name, tare); },
             [this](const char* code, const char* name) { pickAccount(code, name); },
             [this] { pickCode(pickers::kPackaging, "SATICIKODU", "SATICIADI"); }});
        weighing::attachPicker(field("DEPOADI"), warehouseButton,
                               [this] { pickCode(pickers::kWarehouse, "DEPOKODU", "DEPOADI"); });

        using namespace ui;
        Column{
            Row{weighing::windowHeading(QStringLiteral("MEYVE  TARTIM İŞLEMİ")), st, "Fiş Türü", mode_},
            Row{weighing::packedWeighingForm(fields_, {customerButton, productButton, brandButton}),
                weighing::packedKindsForm(fields_, kindButtons,
                                          {{"PARTİ / REF NO", Row{field("BELGENO"), field("RECETEKODU")}},
                                           {"AMBALAJ TÜRÜ", Row{field("SATICIADI"), kindButtons.packaging}},
                                           {"KALİTE", quality_},
                                           {"RENK", colour_},
                                           {"DEPO ADI", Row{field("DEPOADI"), warehouseButton}}},
                                          weighing::LoadingMarks::DateFirst)},
            st,
            Row{st,
                command(QStringLiteral("Kaydet [F2]"), QStringLiteral("saveButton"), Qt::Key_F2,
                        &Thazirmal::save),
                command(QStringLiteral("Sil  [F3]"), QStringLiteral("deleteButton"), Qt::Key_F3,
                        &Thazirmal::remove),
                hidden(command(QStringLiteral("Yazdır [F8]"), QStringLiteral("printButton"), Qt::Key_F8,
                               &Thazirmal::print)),
                command(QStringLiteral("Çıkış [Esc]"), QStringLiteral("exitButton"), Qt::Key_Escape,
                        &Thazirmal::exit)},
        }
            .attachTo(this);
        // The order in which an operator fills the form, which differs from the order the fields
        // were created in.
        const QList<QWidget*> order{field("GIRISKODU"),
                                    field("GIRISTARIHI"),
                                    field("PALETNO"),
                                    field("PARTNO"),
                                    field("BOY"),
                                    field("ADET"),
                                    field("FIRKOD"),
                                    field("MALKODU"),
                                    field("BURUT"),
                                    field("PMALKODU"),
                                    field("PALETDARA"),
                                    field("KMALKODU"),
                                    field("KASADARA"),
                                    field("UFIRMAADI"),
                                    field("SERTIFIKA"),
                                    field("BELGENO"),
                                    field("SATICIADI"),
                                    quality_,
                                    colour_,
                                    field("DEPOADI"),
                                    field("ACIKLAMA")};
        // Links each field to the one before it, so 21 entries make 20 links. This has to follow
        // attachTo(): the combo boxes are made without a parent, and setTabOrder() needs both
        // widgets in the same window.
        for (int i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
    }

    // Returns the button it hides, so the call can stand inside the layout expression.
    static QPushButton* hidden(QPushButton* button) {
        button->hide();
        return button;
    }

    // A record with just its kind, the first quality and today's date. It has no entry code, and
    // callers set stored_ to false along with it.
    PalletRecord freshRecord() const {
        PalletRecord record;
        record.insert(QStringLiteral("FISTUR"), weighing::kPackedPallet);
        record.insert(QStringLiteral("KALITE"), kQualities.first());
        record.insert(QStringLiteral("GIRISTARIHI"), context_.clock().today());
        return record;
    }

    void showRecord() {
        fields_.show(record_);
        // indexOf() gives -1 for a text that is not in the list, and qMax() turns that into entry
        // 0. "3.KALİTE" gives index 2, a record without a quality gives 0. The next collect()
        // writes the entry shown here into the record.
        quality_->setCurrentIndex(
            qMax(0, kQualities.indexOf(record_.value(QStringLiteral("KALITE")).toString())));
        colour_->setCurrentIndex(
            qMax(0, kColours.indexOf(record_.value(QStringLiteral("FMALADI")).toString())));
    }

    // The fields into the record; the columns the form does not show keep what was loaded.
    void collect() {
        fields_.collect(record_);
        record_.insert(QStringLiteral("KALITE"), quality_->currentText());
        record_.insert(QStringLiteral("FMALADI"), colour_->currentText());
    }

    // Collects the fields first, so that a tare or count typed a moment ago takes part. The
    // results go into the record and into their two fields; the other fields are left alone, so
    // typing in them is not disturbed by a tick.
    void computeWeights() {
        collect();
        const double tare =
            weighing::palletTare(weighing::numberOf(record_, "KASADARA"), weighing::numberOf(record_, "ADET"),
                                 weighing::numberOf(record_, "PALETDARA"));
        record_.insert(QStringLiteral("DARA"), tare);
        const QVariant gross = record_.value(QStringLiteral("BURUT"));
        // Without a gross weight the net is null and its field is empty; computing it from zero
        // would show a weight nobody measured.
        record_.insert(QStringLiteral("NET"),
                       gross.isNull() ? QVariant() : QVariant(weighing::palletNet(gross.toDouble(), tare)));
        field("DARA")->setText(weighing::fieldNumber(tare));
        field("NET")->setText(weighing::fieldNumber(record_.value(QStringLiteral("NET"))));
    }

    // ---- the scale ----

    void openScale() {
        const StationDevices station = devices(context_);
        // The reader is made at the first opening and reused afterwards, so the line maker is
        // asked once in the form's life.
        if (!reader_) {
            reader_ = std::make_unique<serial::IndicatorReader>(
                station.makeLine(), [this](const QString& text) { context_.prompter().error(text); });
        }
        // Read again at each opening, so changed port settings take effect with the next pallet
        // and not only after a restart. settings_ is kept because scaleTick() cuts the weight out
        // of the indicator's text by it.
        settings_ = readScaleSettings(station.settingsPath);
        const serial::SerialSettings serialSettings = scaleSerialSettings(settings_);
        // The stored COM name is turned into the device to open, with the help of the same
        // settings file.
        const QString device =
            serial::deviceForComName(serialSettings.comName, settings::IniFile::load(station.settingsPath));
        reader_->open(serialSettings, device);
        tick_.start(station.scaleTickMilliseconds);
    }

    // The tick is stopped before the port is closed, and the reader is kept for the next
    // openScale(). It is harmless to call before a first opening, when reader_ is still null.
    void closeScale() {
        tick_.stop();
        if (reader_)
            reader_->close();
    }

    void scaleTick() {
        // An old slip keeps its stored weight and time; the scale must not write over them.
        if (mode_->currentIndex() == 1 || !reader_)
            return;
        serial::WeightWindow window = serial::weightWindow(settings_);
        // This form takes its line from kWeighingLine, whatever line the settings gave the window.
        window.line = kWeighingLine;
        const serial::IndicatorReading reading = reader_->take(window);
        // A tick without a weight empties the field, so an old reading does not stay and get saved
        // for the pallet now on the scale. The net is emptied with it in computeWeights().
        field("BURUT")->setText(reading.weight ? weighing::fieldNumber(*reading.weight) : QString());
        // The time runs on with each tick and stands still once store() stops the tick, so it is
        // the time of the last reading.
        field("GIRISSAATI")->setText(format::formatTime(context_.clock().now().time()));
        computeWeights();
    }

    // ---- look-ups and pick lists ----

    void lookUpCustomer() {
        // An empty code looks nothing up and leaves the shown customer as it is.
        const QVariant code = weighing::fieldValue(field("FIRKOD")->text());
        if (!code.isNull() && context_.database())
            weighing::lookUpCustomerCard(context_, fields_, record_, code);
    }

    void lookUpStock(const char* codeColumn, const char* nameColumn, const char* tareColumn = nullptr) {
        // The weights are computed again only after a look-up that succeeded, since it may have
        // brought a new pallet or box tare.
        if (context_.database() &&
            weighing::lookUpStockCard(context_, fields_, codeColumn, nameColumn, tareColumn))
            computeWeights();
    }

    // A cancelled list changes nothing. A chosen row fills code and name, and then goes through
    // the same look-up as a typed code.
    void pickStock(const char* codeColumn, const char* nameColumn, const char* tareColumn = nullptr) {
        const auto row = context_.pickers().pick(QString::fromLatin1(pickers::kStock), {});
        if (!row)
            return;
        // The card as stored, for its tare.
        field(QString::fromLatin1(codeColumn))->setText(row->value(QStringLiteral("KODU")).toString());
        field(QString::fromLatin1(nameColumn))->setText(row->value(QStringLiteral("ADI")).toString());
        lookUpStock(codeColumn, nameColumn, tareColumn);
    }

    // Picked from the code field, the customer's card is looked up as well; picked from the name
    // field, code and name are filled in and nothing more.
    void pickCustomer(bool withSpecialCode) {
        const auto row = context_.pickers().pick(QString::fromLatin1(pickers::kAccount), {});
        if (!row)
            return;
        field("FIRKOD")->setText(weighing::fieldNumber(row->value(QStringLiteral("FIRKOD"))));
        field("FIRMAADI")->setText(row->value(QStringLiteral("FIRMAADI")).toString());
        if (withSpecialCode)
            lookUpCustomer();
    }

    void pickAccount(const char* codeColumn, const char* nameColumn) {
        weighing::pickAccountInto(context_, QString::fromLatin1(pickers::kAccount), fields_, record_,
                                  codeColumn, nameColumn);
    }

    void pickBrand() {
        // The null stands for the code column: a brand has its name on this form but no code.
        weighing::pickCodeInto(context_, QString::fromLatin1(pickers::kBrand), fields_, record_, nullptr,
                               "CESIT");
    }

    void pickCode(const char* listClass, const char* codeColumn, const char* nameColumn) {
        weighing::pickCodeInto(context_, QString::fromLatin1(listClass), fields_, record_, codeColumn,
                               nameColumn);
    }

    // ---- commands ----

    bool refuse(const std::optional<weighing::Refusal>& refusal) {
        return weighing::tellPackedRefusal(context_.prompter(), fields_, refusal);
    }

    // Saves the pallet; the saved record, or nothing when a check or the database stopped it.
    std::optional<PalletRecord> store() {
        // A new weighing is computed once more, because the tick may have been waiting while a
        // tare was typed. An old slip is collected without that step, so saving alone does not
        // recompute its weights.
        if (mode_->currentIndex() == 0)
            computeWeights();
        else
            collect();
        // The checks come before the database is asked anything, so a refused pallet leaves an
        // unanswered save for later.
        if (refuse(weighing::checkPackedPallet(record_)))
            return std::nullopt;
        // When the earlier save turns out to stand, this sets stored_ to true. The save below then
        // goes over that pallet instead of storing it a second time.
        if (!settledUnansweredSave())
            return std::nullopt;
        // Keeps a tick from changing record_ during the save. The failing paths below start it
        // again; after a success it stays stopped until the caller opens the scale again through
        // nextPallet().
        tick_.stop();
        try {
            const session::TSirketBilgileri& login = context_.sirketBilgileri();
            // The form keeps what was typed; the commit may have landed though no answer came, so the next
            // "Kaydet" reads this save's mark back first and otherwise saves it whole.
            return saves_.run(weighing::palletPlace(company(), weighing::kPackedPallet), {},
                              [&](qlonglong mark) {
                                  return weighing::savePackedPallet(*context_.database(), company(), record_,
                                                                    stored_, {login.UserCode, login.UserName},
                                                                    context_.clock().now().time(), mark);
                              });
        } catch (const db::StaleWindow&) {
            context_.prompter().warning(db::staleWindowMessage(), db::staleWindowTitle());
            // The pallet is still in the form after a failure, so weighing goes on, but only if
            // the port was open before.
            if (reader_ && reader_->isOpen())
                tick_.start();
            return std::nullopt;
        } catch (const db::DbError& error) {
            context_.prompter().error(error.message());
            if (reader_ && reader_->isOpen())
                tick_.start();
            return std::nullopt;
        }
    }

    // The order matters: the label is made from record_, which nextPallet() then strips of its
    // number and weights.
    void save() {
        const auto saved = store();
        if (!saved)
            return;
        record_ = *saved;
        showRecord();
        showLabel(kPackedLabel);
        nextPallet();
    }

    // Prepares the report from record_ and previews it; when the preparation fails nothing is
    // shown.
    void showLabel(const QString& fileName) {
        auto report = std::make_shared<report::Report>();
        if (preparePackedLabel(*report, fileName, record_)) {
            labelOutput(context_).preview(*report, context_, this);
            // Holds the report beyond this call, until the next label takes its place.
            lastLabel_ = report;
        }
    }

    // Customer, product, pallet and box kinds with their tares stay, since pallets of one lot
    // follow each other. The number, count, weights, recipe, barcode and loading marks go, as they
    // belong to the saved pallet.
    void nextPallet() {
        // Closed first, so that no tick collects the old fields back into the record while its
        // columns are being removed.
        closeScale();
        for (const QString& column : kClearedForNext) record_.remove(column);
        for (const char* column : {"RECETEKODU", "BARKODU", "YUKLEMEFISNO", "YUKLEMETARIHI"})
            record_.remove(QString::fromLatin1(column));
        record_.insert(QStringLiteral("GIRISTARIHI"), context_.clock().today());
        // Without this the next save would go over the pallet just stored.
        stored_ = false;
        showRecord();
        field("PALETNO")->setFocus(Qt::OtherFocusReason);
        openScale();
    }

    // After a save whose commit went unanswered: when it stands, the form holds the pallet it stored (its
    // number and recipe; what the form shows goes over that pallet at the next save) and says so. False when
    // the database could not tell.
    bool settledUnansweredSave() {
        // True means the caller may go on: nothing was waiting, or the database told whether the
        // save stands. An error is shown and gives false, and callers that would change a pallet
        // stop there.
        try {
            if (const auto stood = session::readBackSave(context_.prompter(), *context_.database(), saves_)) {
                weighing::takeStoodPallet(record_, *stood);
                stored_ = true;
            }
        } catch (const db::DbError& error) {
            context_.prompter().error(error.message());
            return false;
        }
        return true;
    }

    void remove() {
        // A pallet that was stored without an answer becomes a stored one here, so the delete
        // below reaches it and does not merely clear the form.
        if (!settledUnansweredSave())
            return;
        if (!session::confirmDelete(context_.prompter()))
            return;
        // Only a pallet this form loaded is deleted: a number typed without Enter names no pallet of the
        // form.
        if (stored_ && !weighing::deletePalletTelling(
                           context_, weighing::kPackedPallet, weighing::numberOf(record_, "GIRISKODU"),
                           record_.value(QString::fromLatin1(db::kChangeCounterColumn))))
            return;
        // Reached after a delete and also for a pallet that was never stored, where the command
        // just empties the form. A delete that failed has returned above with the form untouched.
        closeScale();
        record_ = freshRecord();
        stored_ = false;
        showRecord();
        field("PALETNO")->setFocus(Qt::OtherFocusReason);
        openScale();
    }

    // Two ways lead to the ticket. An unsaved pallet is stored, printed and followed by the next
    // one; a stored pallet is printed as the fields show it, without being saved, and stays in the
    // form.
    void print() {
        if (!stored_) {
            // A pallet without its number is saved first; the label is then the pallet just saved.
            const auto saved = store();
            if (!saved)
                return;
            record_ = *saved;
            showRecord();
            printRecord();
            nextPallet();
            return;
        }
        collect();
        printRecord();
    }

    void printRecord() {
        // Checked before the scale is closed, so a refusal leaves the weighing as it was.
        if (refuse(weighing::checkPackedLabel(record_)))
            return;
        // The port stays closed while the ticket is prepared and previewed, which also keeps ticks
        // from changing the record meanwhile.
        closeScale();
        try {
            weighing::takeCardNames(*context_.database(), company(), record_);
        } catch (const db::DbError& error) {
            // Told but not fatal: the ticket goes on with the names the record has.
            context_.prompter().error(error.message());
        }
        // A record without an entry time gets the present one; a time it already has is kept.
        if (record_.value(QStringLiteral("GIRISSAATI")).toTime().isNull())
            record_.insert(QStringLiteral("GIRISSAATI"), context_.clock().now().time());
        record_.insert(QStringLiteral("SIRKOD"), company());
        showLabel(kPackedTicket);
        openScale();
    }

    void exit() { close(); }

    session::FormContext& context_;
    // Its initialiser reads context_, so it must stay declared after it: members are initialised
    // in the order of their declaration.
    weighing::PalletFields fields_{kNumberFields, context_.database(), &context_.prompter()};
    QComboBox* quality_ = nullptr;
    QComboBox* colour_ = nullptr;
    QComboBox* mode_ = nullptr;
    PalletRecord record_;
    bool stored_ = false;   // the record is a stored pallet this form loaded
    db::OneRowSave saves_;  // a save whose commit went unanswered, until it is read back
    QTimer tick_{this};
    // Null until the first openScale(), which is why the users above test it first.
    std::unique_ptr<serial::IndicatorReader> reader_;
    // The port's row as read at the last opening of the scale.
    serial::PortRow settings_;
    std::shared_ptr<report::Report> lastLabel_;
};

}  // namespace

// The form is returned without a parent, so its lifetime is the caller's concern.
QWidget* createPackedPalletForm(session::FormContext& context) {
    return new Thazirmal(context);
}

void registerPackedPalletForm(session::FormContext& context) {
    context.forms().registerForm(QString::fromLatin1(forms::kPackedPallet),
                                 [](session::FormContext& ctx) { return createPackedPalletForm(ctx); });
}

}  // namespace zitra::station
