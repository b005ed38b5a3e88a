/*
 * Runs the form on which one packed pallet at a time is weighed, called up, saved, labelled or
 * deleted. record_ holds the pallet, including columns without a field; showRecord() fills the
 * fields from it and collect() reads them back. loaded_ decides whether a save updates a stored
 * row or inserts a new one. Saves go through saves_, and a save whose commit went unanswered is
 * settled before the next load, save or delete, because settling may replace what record_ and
 * loaded_ say. After a save the label is shown and the form moves on to the next pallet of the
 * batch.
 */
#include "weighing/packed_pallet_window.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <optional>
#include <utility>

#include "db/change_counter.h"
#include "db/commit_in_doubt.h"
#include "db/db_error.h"
#include "report/report.h"
#include "report_designer/report_designer.h"
#include "session/delete_question.h"
#include "session/save_read_back.h"
#include "shell/pick_list_classes.h"
#include "ui/guarded.h"
#include "ui/layout_builder.h"
#include "weighing/packed_pallet.h"
#include "weighing/packed_pallet_parts.h"
#include "weighing/pallet_cards.h"
#include "weighing/pallet_entry.h"
#include "weighing/pallet_form_parts.h"
#include "weighing/pallet_label.h"
#include "weighing/pallet_store.h"
#include "weighing/pallet_window_steps.h"

namespace zitra::weighing {

namespace {

// The first entry is the default of a fresh pallet. The empty last entry, index 9, lets a pallet
// stored without a quality show as blank instead of as the first one.
const QStringList kPalletQualities{"1.KALİTE", "2.KALİTE", "3.KALİTE", "4.KALİTE", "5.KALİTE",
                                   "ÇIKMA",    "ISKARTA",  "ÇÖP",      "DÖKME",    ""};

// PalletFields is given these as its number columns. PALETNO and BOY are absent although the form
// limits them to digits.
const QStringList kEntryNumberFields{"GIRISKODU", "FIRKOD",   "BURUT",        "DARA", "NET",
                                     "PALETDARA", "KASADARA", "YUKLEMEFISNO", "ADET"};
// What the next pallet of the same batch starts without.
const QStringList kEntryClearedForNext{"GIRISKODU", "ADET", "BURUT", "DARA", "NET", "PALETNO"};
// Codes behind shown names, kept with them for the next pallet.
const QStringList kEntryKeptCodes{"OZELKODU", "UFIRKOD", "SATICIKODU", "KALITE"};

// The event handlers catch everything themselves, since an exception must not travel through Qt's
// event loop; the user is told instead.
class Thazirmal : public QWidget, public PalletEntryWindow, public report::HandsTemplates {
  public:
    explicit Thazirmal(session::FormContext& context) : context_(context) {
        setObjectName(QString::fromLatin1(kPalletEntryClass));
        setWindowTitle(QStringLiteral("MEYVE  TARTIM İŞLEMİ"));
        build();
    }

    // The two buttons exclude each other, so checking one clears the other. Changing the mode also
    // fires recompute(), which works out tare and net at once when the new mode is a new weighing.
    void setStoredMode(bool stored) override { (stored ? oldSlip_ : newWeighing_)->setChecked(true); }

    // An unanswered save is settled first; done after the load, it would put the earlier pallet
    // over the one just read. When no pallet comes back, the fields keep what they show.
    bool loadStored(double entryCode) override {
        if (!settledUnansweredSave())
            return false;
        const std::optional<PalletRecord> stored = loadPalletTelling(context_, kPackedPallet, entryCode);
        if (!stored)
            return false;
        record_ = *stored;
        loaded_ = LoadedPallet{entryCode};
        showRecord();
        return true;
    }

    // A pallet being typed as new is left alone; only a loaded one is given up.
    void offerNewPallet() override {
        if (loaded_)
            startNew(freshRecord());
    }

    // The label it shows and designs.
    std::vector<report::TemplateHanding> handedTemplates() const override {
        return {palletLabelHanding(kPackedLabelFile, {kPackedLabelDataset})};
    }

  protected:
    void showEvent(QShowEvent* event) override try {
        QWidget::showEvent(event);
        // Spontaneous show events come from the window system, for example when a minimised window
        // is restored. Starting over then would wipe what the user has typed.
        if (event->spontaneous())
            return;
        startNew(freshRecord());
    } catch (...) {
        ui::tellCurrentException();
    }

    void closeEvent(QCloseEvent* event) override try {
        // Closed after a save whose commit went unanswered: the user is told whether it stands.
        settledUnansweredSave();
        // Reached even when the database could not answer, so the window can be closed while the
        // connection is down.
        record_ = freshRecord();
        loaded_.reset();
        QWidget::closeEvent(event);
    } catch (...) {
        ui::tellCurrentException();
    }

    void contextMenuEvent(QContextMenuEvent* event) override try {
        QMenu menu(this);
        menu.addAction(QStringLiteral("Kaydet"), this, [this] { save(); });
        menu.addAction(QStringLiteral("Sil"), this, [this] { remove(); });
        menu.addAction(QStringLiteral("Form Dizayn"), this, [this] { design(); });
        menu.addAction(QStringLiteral("Çıkış (Esc)"), this, [this] { close(); });
        menu.exec(event->globalPos());
    } catch (...) {
        ui::tellCurrentException();
    }

    bool eventFilter(QObject* watched, QEvent* event) override try {
        // Enter loads through loadStored(), so a number typed here follows the same path as one
        // handed in from outside.
        if (callsUpOnEnter(fields_, watched, event, [this](double code) { return loadStored(code); }))
            return true;
        return QWidget::eventFilter(watched, event);
    } catch (...) {
        return ui::toldHandlerError(true);
    }

  private:
    QString company() const { return context_.sirketBilgileri().SIRKOD; }
    QLineEdit* field(const QString& column) const { return fields_[column]; }

    QPushButton* command(const QString& caption, const QString& name, const QKeySequence& key,
                         void (Thazirmal::*slot)()) {
        return weighing::commandButton(this, caption, name, key, [this, slot] { (this->*slot)(); });
    }

    // The fields are created first because the connections, pickers and layout below look them up
    // by column name.
    void build() {
        for (const char* column : {"GIRISKODU", "GIRISTARIHI", "GIRISSAATI", "PALETNO", "PARTNO", "BOY",
                                   "ADET", "FIRKOD", "MALKODU", "BURUT", "PMALKODU", "PALETDARA", "KMALKODU",
                                   "KASADARA", "UFIRMAADI", "SERTIFIKA", "BELGENO", "SATICIADI", "ACIKLAMA"})
            fields_.add(QString::fromLatin1(column), this);
        // The loading columns belong to the vehicle loading: shown, never typed here.
        for (const char* column : {"FIRMAADI", "MALADI", "CESIT", "DARA", "NET", "PMALADI", "KMALADI",
                                   "YUKLEMETARIHI", "YUKLEMEFISNO", "BARKODU"})
            fields_.add(QString::fromLatin1(column), this, true);
        for (const char* column : {"PALETNO", "BOY", "ADET"})
            digitsOnly(field(QString::fromLatin1(column)), context_.prompter());
        // Once the number is edited, the form no longer stands for the loaded row; with loaded_
        // kept, a save would still overwrite that row. Qt emits textEdited for typing only, so
        // filling the field from code leaves loaded_ set.
        ui::connect(field("GIRISKODU"), &QLineEdit::textEdited, this, [this] { loaded_.reset(); });
        // Unlike textEdited, textChanged also fires when code sets the text, so a tare brought in
        // by a stock card updates DARA and NET as well.
        for (const char* column : {"KASADARA", "ADET", "PALETDARA", "BURUT"})
            ui::connect(field(QString::fromLatin1(column)), &QLineEdit::textChanged, this,
                        [this] { recompute(); });

        quality_ = new QComboBox;
        quality_->setObjectName(QStringLiteral("KALITE"));
        quality_->addItems(kPalletQualities);
        navigateWithKeys(quality_);
        newWeighing_ = new QRadioButton(QStringLiteral("Yeni Tartım"));
        newWeighing_->setObjectName(QStringLiteral("YeniTartim"));
        oldSlip_ = new QRadioButton(QStringLiteral("Eski Fiş"));
        oldSlip_->setObjectName(QStringLiteral("EskiFis"));
        auto* modes = new QButtonGroup(this);
        modes->addButton(newWeighing_);
        modes->addButton(oldSlip_);
        newWeighing_->setChecked(true);
        // Connected after the first setChecked, so that building the window does not trigger a
        // calculation.
        ui::connect(newWeighing_, &QRadioButton::toggled, this, [this] { recompute(); });

        // editingFinished waits for Enter or the loss of focus, so a card is looked up for the
        // finished code and not for each digit.
        ui::connect(field("FIRKOD"), &QLineEdit::editingFinished, this, [this] { lookUpCustomer(); });
        ui::connect(field("MALKODU"), &QLineEdit::editingFinished, this,
                    [this] { lookUpStock("MALKODU", "MALADI"); });
        ui::connect(field("PMALKODU"), &QLineEdit::editingFinished, this,
                    [this] { lookUpStock("PMALKODU", "PMALADI", "PALETDARA"); });
        ui::connect(field("KMALKODU"), &QLineEdit::editingFinished, this,
                    [this] { lookUpStock("KMALKODU", "KMALADI", "KASADARA"); });

        QPushButton* customerButton = pickButton(QStringLiteral("customerButton"));
        QPushButton* productButton = pickButton(QStringLiteral("productButton"));
        QPushButton* brandButton = pickButton(QStringLiteral("brandButton"));
        attachPicker(field("FIRKOD"), customerButton, [this] { pickCustomer(); });
        // The name field opens the same list as the code field; the button is already tied to the
        // list by the line above, hence the null.
        attachPicker(field("FIRMAADI"), nullptr, [this] { pickCustomer(); });
        attachPicker(field("MALKODU"), productButton, [this] { pickStock("MALKODU", "MALADI"); });
        attachPicker(field("MALADI"), nullptr, [this] { pickStock("MALKODU", "MALADI"); });
        attachPicker(field("CESIT"), brandButton, [this] { pickBrand(); });
        const PackedKindButtons kindButtons = packedKindButtons();
        // The three callbacks stand in the order of PackedKindPicks: stock, account, packaging.
        attachPackedKindPickers(
            fields_, kindButtons,
            {[this](const char* code, const char* name, const char* tare) { pickStock(code, name, tare); },
             [this](const char* code, const char* name) { pickAccount(code, name); },
             [this] { pickPackaging(); }});

        using namespace ui;
        Column{
            Row{windowHeading(QStringLiteral("MEYVE  TARTIM İŞLEMİ")), st, "Fiş Türü", newWeighing_,
                oldSlip_},
            Row{packedWeighingForm(fields_, {customerButton, productButton, brandButton}),
                packedKindsForm(fields_, kindButtons,
                                {{"PARTİ /BELGE NO", field("BELGENO")},
                                 {"Ambalaj Türü", Row{field("SATICIADI"), kindButtons.packaging}},
                                 {"KALİTE", quality_}},
                                LoadingMarks::NumberFirst)},
            st,
            Row{st,
                command(QStringLiteral("Kaydet [F2]"), QStringLiteral("saveButton"), Qt::Key_F2,
                        &Thazirmal::save),
                command(QStringLiteral("Sil  [F3]"), QStringLiteral("deleteButton"), Qt::Key_F3,
                        &Thazirmal::remove),
                command(QStringLiteral("Çıkış [Esc]"), QStringLiteral("exitButton"), Qt::Key_Escape,
                        &Thazirmal::exit)},
        }
            .attachTo(this);
        // Set once the layout is attached, because Qt links the tab order only within one window
        // and quality_ was created without a parent. The 20 widgets give 19 links, each from one
        // widget to the next.
        const QList<QWidget*> order{field("GIRISKODU"), field("GIRISTARIHI"), field("GIRISSAATI"),
                                    field("PALETNO"),   field("PARTNO"),      field("BOY"),
                                    field("ADET"),      field("FIRKOD"),      field("MALKODU"),
                                    field("BURUT"),     field("PMALKODU"),    field("PALETDARA"),
                                    field("KMALKODU"),  field("KASADARA"),    field("UFIRMAADI"),
                                    field("SERTIFIKA"), field("BELGENO"),     field("SATICIADI"),
                                    quality_,           field("ACIKLAMA")};
        for (int i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
    }

    // Carries no number and no change counter. startNew() adds the number, and the counter comes
    // only with a stored row.
    PalletRecord freshRecord() const {
        PalletRecord record;
        record.insert(QStringLiteral("FISTUR"), kPackedPallet);
        record.insert(QStringLiteral("KALITE"), kPalletQualities.first());
        record.insert(QStringLiteral("GIRISTARIHI"), context_.clock().today());
        return record;
    }

    // A new pallet under the next number, focus on "PALETNO".
    void startNew(PalletRecord record) {
        // Cleared before the database is asked, so that the next save inserts even if no number
        // could be read.
        loaded_.reset();
        try {
            // This number is only for display; savePackedPallet draws the real one, which can
            // differ if another window saved meanwhile. After an error the form still opens for
            // typing.
            record.insert(QStringLiteral("GIRISKODU"),
                          nextPalletNumber(*context_.database(), company(), kPackedPallet));
        } catch (const db::DbError& error) {
            context_.prompter().error(error.message());
        }
        // Set again because a record carried over from the last pallet brings that pallet's date:
        // one dated yesterday is followed by one dated today.
        record.insert(QStringLiteral("GIRISTARIHI"), context_.clock().today());
        record_ = record;
        showRecord();
        field("PALETNO")->setFocus(Qt::OtherFocusReason);
    }

    void showRecord() {
        // Filling the fields fires textChanged. Without this flag recompute() would collect a
        // half-filled form and overwrite record_ with leftovers of the previous pallet.
        showing_ = true;
        fields_.show(record_);
        // A quality not in the list gives -1, which is raised to 0 and shows the first entry; the
        // next collect() then writes that entry into the record.
        quality_->setCurrentIndex(
            qMax(0, kPalletQualities.indexOf(textOf(record_, QStringLiteral("KALITE")))));
        showing_ = false;
    }

    // The fields into the record; the columns the window does not show keep what was loaded.
    void collect() {
        fields_.collect(record_);
        // The quality is a combo box outside fields_, so it has to be collected separately.
        record_.insert(QStringLiteral("KALITE"), quality_->currentText());
    }

    // Under "Yeni Tartım" tare and net follow the gross, crate and pallet fields as they are typed.
    void recompute() {
        // For an old slip the stored tare and net stay as they are, whatever is typed in the other
        // fields.
        if (showing_ || !newWeighing_->isChecked())
            return;
        // The calculation reads record_, so the fields have to be collected first.
        collect();
        const double tare = palletTare(numberOf(record_, QStringLiteral("KASADARA")),
                                       numberOf(record_, QStringLiteral("ADET")),
                                       numberOf(record_, QStringLiteral("PALETDARA")));
        const double net = palletNet(numberOf(record_, QStringLiteral("BURUT")), tare);
        record_.insert(QStringLiteral("DARA"), tare);
        record_.insert(QStringLiteral("NET"), net);
        // DARA and NET are not among the fields that trigger recompute(), so writing them does not
        // call it again.
        field("DARA")->setText(fieldNumber(tare));
        field("NET")->setText(fieldNumber(net));
    }

    // ---- look-ups and pick lists ----

    void lookUpCustomer() {
        const QVariant code = fieldValue(field("FIRKOD")->text());
        // Only a number is looked up; an empty field or other text leaves the customer as shown.
        if (code.typeId() == QMetaType::Double)
            lookUpCustomerCard(context_, fields_, record_, code);
    }

    void lookUpStock(const char* codeColumn, const char* nameColumn, const char* tareColumn = nullptr) {
        lookUpStockCard(context_, fields_, codeColumn, nameColumn, tareColumn);
    }

    // Cancelling the list changes nothing.
    void pickStock(const char* codeColumn, const char* nameColumn, const char* tareColumn = nullptr) {
        const auto row = context_.pickers().pick(QStringLiteral("Tstoklist"), {});
        if (!row)
            return;
        // The picked row names its code either STOKTKODU or KODU; the first wins when both are
        // there.
        const QVariant code = row->contains(QStringLiteral("STOKTKODU"))
                                  ? row->value(QStringLiteral("STOKTKODU"))
                                  : row->value(QStringLiteral("KODU"));
        // setText does not emit editingFinished, so the look-up has to be called by hand
        // afterwards.
        field(QString::fromLatin1(codeColumn))->setText(code.toString());
        // The card as stored, for its name and tare.
        lookUpStock(codeColumn, nameColumn, tareColumn);
    }

    void pickCustomer() {
        const auto row = context_.pickers().pick(QString::fromLatin1(shell::kAccountPickListClass), {});
        if (!row)
            return;
        // Written as a field number so that lookUpCustomer() can read it back as a figure and
        // fetch the card.
        field("FIRKOD")->setText(fieldNumber(row->value(QStringLiteral("FIRKOD"))));
        field("FIRMAADI")->setText(row->value(QStringLiteral("FIRMAADI")).toString());
        lookUpCustomer();
    }

    void pickAccount(const char* codeColumn, const char* nameColumn) {
        pickAccountInto(context_, QString::fromLatin1(shell::kAccountPickListClass), fields_, record_,
                        codeColumn, nameColumn);
    }

    void pickBrand() {
        // The null stands for the code column: a brand is kept by its name in CESIT alone.
        pickCodeInto(context_, QStringLiteral("Tmarkalistesi"), fields_, record_, nullptr, "CESIT");
    }

    void pickPackaging() {
        // SATICIKODU has no field on the form, so its code lives in record_ only and reaches the
        // next pallet through kEntryKeptCodes.
        pickCodeInto(context_, QStringLiteral("Tmodellistesi"), fields_, record_, "SATICIKODU", "SATICIADI");
    }

    // ---- commands ----

    bool refuse(const std::optional<Refusal>& refusal) {
        return tellPackedRefusal(context_.prompter(), fields_, refusal);
    }

    // Checks first, then settles an earlier save, then writes. A failure on the way returns before
    // record_ is replaced, so the typed pallet stays on screen for another try.
    void save() {
        collect();
        recompute();
        if (refuse(checkPackedPallet(record_)))
            return;
        // If the earlier save did land, this sets loaded_, and the write below updates that pallet
        // instead of storing it a second time under a new number.
        if (!settledUnansweredSave())
            return;
        PalletRecord saved;
        try {
            // The window keeps what was typed; the commit may have landed though no answer came, so the next
            // "Kaydet" reads this save's mark back first.
            saved = saves_.run(palletPlace(company(), kPackedPallet), {}, [&](qlonglong mark) {
                // The mark becomes the row's change counter, which is how a later read-back
                // recognises this save. loaded_ tells whether to update or insert.
                return saveTypedPallet(*context_.database(), company(), record_, loaded_,
                                       context_.clock().now().time(), mark);
            });
        } catch (const db::StaleWindow&) {
            // The row was changed or deleted elsewhere since it was loaded; nothing was written.
            context_.prompter().warning(db::staleWindowMessage(), db::staleWindowTitle());
            return;
        } catch (const db::DbError& error) {
            context_.prompter().error(error.message());
            return;
        }
        // Taken over before the label, which prints record_ and needs the number and barcode the
        // save assigned.
        record_ = saved;
        showRecord();
        showLabel();
        PalletRecord next = freshRecord();
        // Customer, stock and tares carry over to the next pallet, while the per-pallet figures,
        // the loading columns and the barcode start empty. Going by the form's columns also leaves
        // the saved row's change counter behind.
        for (const QString& column : fields_.columns())
            if (!kEntryClearedForNext.contains(column) && !loadingColumns().contains(column) &&
                column != QLatin1String("BARKODU"))
                next.insert(column, saved.value(column));
        for (const QString& column : kEntryKeptCodes) next.insert(column, saved.value(column));
        startNew(next);
    }

    // Needs no call to checkPackedLabel, because save() has already passed checkPackedPallet,
    // which covers the same conditions and more. The modal preview holds back the next pallet
    // until it is closed.
    void showLabel() {
        report::Report label;
        label.load(kPackedLabelFile);
        label.setDataset(kPackedLabelDataset, palletDataset({record_}));
        label.prepare();
        label.showPreview(context_, this, report::Report::PreviewMode::Modal);
    }

    void design() {
        report::DataSources data;
        data.add(kPackedLabelDataset, palletDataset({record_}));
        // The designer is modeless and outlives this call, so it is given the data to keep. A
        // missing label file opens an empty design.
        report_designer::openReportDesigner(context_, kPackedLabelFile, std::move(data), this,
                                            report_designer::DesignerMode::Modeless,
                                            report_designer::MissingTemplate::OpenEmpty);
    }

    void remove() {
        if (!session::confirmDelete(context_.prompter()))
            return;
        // If an unanswered save turns out to stand, loaded_ now names its pallet, and that is the
        // one deleted below.
        if (!settledUnansweredSave())
            return;
        // Only a pallet this window loaded is deleted: a number typed without Enter names none.
        if (loaded_ && !deletePalletTelling(context_, kPackedPallet, loaded_->entryCode,
                                            record_.value(QString::fromLatin1(db::kChangeCounterColumn))))
            return;
        // With nothing loaded, the command only discards what was typed and starts afresh.
        startNew(freshRecord());
    }

    // After a save whose commit went unanswered: when it stands, the window holds the pallet it stored (what
    // it shows goes over that pallet at the next save) and says so. False when the database could not tell.
    bool settledUnansweredSave() {
        try {
            // An empty result leaves record_ and loaded_ as they were.
            if (const auto stood = session::readBackSave(context_.prompter(), *context_.database(), saves_)) {
                takeStoodPallet(record_, *stood);
                // The number comes from the pallet that was stored, and from here on a save
                // updates that row.
                loaded_ = LoadedPallet{numberOf(record_, QStringLiteral("GIRISKODU"))};
            }
        } catch (const db::DbError& error) {
            context_.prompter().error(error.message());
            return false;
        }
        return true;
    }

    void exit() { close(); }

    session::FormContext& context_;
    // Initialised from context_, so it has to stay declared after it.
    PalletFields fields_{kEntryNumberFields, context_.database(), &context_.prompter()};
    QComboBox* quality_ = nullptr;
    QRadioButton* newWeighing_ = nullptr;
    QRadioButton* oldSlip_ = nullptr;
    PalletRecord record_;
    // Set while the form stands for a stored row; empty means the next save inserts.
    std::optional<LoadedPallet> loaded_;
    db::OneRowSave saves_;  // a save whose commit went unanswered, until it is read back
    bool showing_ = false;  // the fields are being filled from the record, not typed
};

}  // namespace

// The window has no parent, so the caller takes it over. It keeps a reference to the context,
// which must outlive it.
QWidget* createPalletEntryWindow(session::FormContext& context) {
    return new Thazirmal(context);
}

}  // namespace zitra::weighing
