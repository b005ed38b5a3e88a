/*
 * Runs the window in which a waiting fruit vehicle gets its second weighing, its crate lines and
 * its exit ticket. A slip enters slip_ from the waiting list, the picker or a typed number;
 * readings from the indicator then add the missing weight and the net is worked out again. The
 * widgets are a view of slip_, lines_ and names_: pullTyped() carries typed text into slip_, and
 * showSlip() writes slip_ back, so a recalculation has to pull before it shows. Save and print
 * work on a completed copy of the slip, which readyTicket() hands out after the checks.
 */
#include "weighbridge-app/exit_ticket_window.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>

#include "card_form/number_keys.h"
#include "format/date_text.h"
#include "format/number_text.h"
#include "session/form_context.h"
#include "ui/date_box.h"
#include "ui/guarded.h"
#include "ui/layout_builder.h"
#include "weighbridge-app/exit_ticket.h"
#include "weighbridge-app/fruit_slip_delete.h"
#include "weighbridge-app/gate_database.h"
#include "weighbridge-app/gate_pickers.h"
#include "weighbridge-app/gate_slip_window.h"
#include "weighbridge-app/gate_widgets.h"
#include "weighbridge-app/pending_slips.h"
#include "weighbridge-app/weighbridge_forms.h"

namespace zitra::weighbridge {

namespace {

using namespace zitra::ui;

// The numbers the operator may type, with the captions their refusals name.
struct NumberField {
    const char* column;
    const char* caption;
};
const NumberField kNumbers[] = {
    {"BURUT", "Bürüt KG"},          {"DARA", "Dara KG"},   {"NET", "Net KG"},
    {"FIREORANI", "Fire Oranı"},    {"FIREKG", "Fire KG"}, {"ADET", "Palet Sayısı"},
    {"KASAMIKTARI", "Kasa Miktarı"}};

// The captions below follow the same order as these columns, and the two indexes after them count
// into both: 2 is MIKTAR, 3 is DARA. The grid code also uses 4 for the last column, TOPRAMDARA, so
// a column added or moved here has to be followed there.
const QStringList kCrateColumns{"MALKODU", "MALADI", "MIKTAR", "DARA", "TOPRAMDARA"};
const char* const kCrateCaptions[] = {"Stok Kodu", "Stok Adı", "Miktar", "Birim Dara", "Toplam Dara"};
constexpr int kCountColumn = 2;
constexpr int kTareColumn = 3;

QLineEdit* exitField(const char* name, bool readOnly = false) {
    auto* edit = new QLineEdit;
    edit->setObjectName(QString::fromLatin1(name));
    edit->setReadOnly(readOnly);
    return edit;
}

QComboBox* choice(const char* name, const QStringList& items) {
    auto* box = new QComboBox;
    box->setObjectName(QString::fromLatin1(name));
    box->addItems(items);
    return box;
}

// Holds one slip at a time, with its crate lines and the names of its codes. The base class asks
// for the window's steps through the overrides: startFresh(), save(), print(), remove(), design()
// and stopOnClose().
class ExitTicketWindow : public GateSlipWindow {
  public:
    ExitTicketWindow(session::FormContext& context, const LineMaker& makeLine, TicketPrinter printer)
        : GateSlipWindow(context, forms::kExitTicket, QStringLiteral("ARAÇ ÇIKIŞI")),
          printer_(std::move(printer)) {
        // The callback reaches widgets that build() creates, so the indicator is started later, in
        // startFresh().
        indicator_ = new GateIndicator(
            context, makeLine, [this](const serial::IndicatorReading& reading) { onTick(reading); }, this);
        build();
    }

    std::vector<report::TemplateHanding> handedTemplates() const override { return {exitTicketHanding()}; }

  protected:
    // Readings stop with the window, and the crate lines go with it. slip_ keeps its content until
    // startFresh() blanks it.
    void stopOnClose() override {
        indicator_->stop();
        lines_.clear();
        showLines();
    }

    // The try block spans the whole function because an exception must not travel through Qt's
    // event dispatch; a database error raised while a key is handled ends here.
    bool eventFilter(QObject* watched, QEvent* event) override try {
        if (watched == crateGrid_ && event->type() == QEvent::KeyPress)
            return onCrateKey(static_cast<QKeyEvent*>(event));
        if (watched == number_ && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Enter on the number loads the slip, and the key is consumed here so that the edit
            // does not handle it as well.
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                loadTyped();
                exitDate_->setFocus();
                return true;
            }
        }
        if (watched == field("ADET")) {
            // No reading overwrites the ticket while the pallets are being counted.
            if (event->type() == QEvent::FocusIn)
                paused_ = true;
            else if (event->type() == QEvent::FocusOut)
                paused_ = false;
        }
        if (watched == field("FIREORANI") && event->type() == QEvent::FocusOut)
            recompute();
        return QWidget::eventFilter(watched, event);
    } catch (...) {
        return ui::toldHandlerError(true);
    }

  private:
    // Gives null for a column that build() has not put into fields_. Callers use the result
    // unchecked, so a column named here must be registered there.
    QLineEdit* field(const char* column) { return fields_.value(QString::fromLatin1(column)); }

    void build() {
        QLabel* heading = makeHeading();

        number_ = exitField("GIRISKODU");
        card_form::installNumberKeys(number_, context().prompter());
        number_->installEventFilter(this);
        // A slip not weighed out yet has no exit date: the box shows none.
        exitDate_ = shownDate("CIKISTARIHI");
        fields_.insert(QStringLiteral("IRSALIYETARIHI"), shownDate("IRSALIYETARIHI"));
        // These fields are filled by the program. HESAPTURU is a code in the slip, but its field
        // shows the name behind it (see showSlip).
        for (const char* column :
             {"CIKISSAATI", "IRSALIYENO", "MALADI", "HESAPTURU", "FIRMAADI", "BOLGEADI", "FIRESIZ"})
            fields_.insert(QString::fromLatin1(column), exitField(column, true));
        field("IRSALIYENO")->setEnabled(false);
        for (const char* column : {"PLAKA", "ADISOYADI", "TELEFON"}) {
            QLineEdit* edit = exitField(column);
            limitToSlipColumn(edit);
            keepUpperCase(edit);
            fields_.insert(QString::fromLatin1(column), edit);
        }
        // A number field is registered twice: in fields_ for showing, and in numberFields_ for
        // reading back with the caption its refusal names.
        for (const NumberField& number : kNumbers) {
            QLineEdit* edit = exitField(number.column);
            card_form::installNumberKeys(edit, context().prompter(), QString::fromUtf8(number.caption));
            fields_.insert(QString::fromLatin1(number.column), edit);
            numberFields_.push_back({edit, number.column, number.caption});
        }
        QLineEdit* remark = exitField("ACIKLAMA");
        limitToSlipColumn(remark);
        fields_.insert(QStringLiteral("ACIKLAMA"), remark);
        field("ADET")->installEventFilter(this);
        field("FIREORANI")->installEventFilter(this);
        readMode_ = choice("readMode", {QStringLiteral("Yeni Fiş"), QStringLiteral("Eski Fiş")});
        exitLoad_ = choice("exitLoad", {QStringLiteral("Dolu Araç"), QStringLiteral("Boş Araç")});

        const CommandButtons buttons = makeCommandButtons(QStringLiteral("Sil [F3]"));
        auto* list = new QPushButton(QStringLiteral("Liste"));
        list->setObjectName(QStringLiteral("listButton"));
        ui::connect(list, &QPushButton::clicked, this, [this] { pickFromList(); });

        crateModel_ = new QStandardItemModel(this);
        QStringList captions;
        for (const char* caption : kCrateCaptions) captions << QString::fromUtf8(caption);
        crateModel_->setHorizontalHeaderLabels(captions);
        ui::connect(crateModel_, &QStandardItemModel::itemChanged, this, &ExitTicketWindow::crateCellEdited);
        crateGrid_ = new QTableView;
        crateGrid_->setObjectName(QStringLiteral("crateGrid"));
        crateGrid_->setModel(crateModel_);
        crateGrid_->installEventFilter(this);
        ui::connect(crateGrid_->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
                    [this](QWidget*, QAbstractItemDelegate::EndEditHint hint) { crateCellClosed(hint); });

        search_ = exitField("pendingSearch");
        // A change in the search text reads the waiting list again from the database.
        ui::connect(search_, &QLineEdit::textChanged, this, [this] { readPending(); });
        pendingGrid_ =
            makeWaitingList(QStringLiteral("pendingList"), this, [this](int row) { takePending(row); });

        // The layout takes the widgets out of fields_, so the fields have to be created and
        // registered above this point.
        Column{
            heading,
            Row{Form{"Giriş Kodu",
                     Row{number_, list},
                     br,
                     "Çıkış Tarihi",
                     exitDate_,
                     br,
                     "Çıkış Saati",
                     field("CIKISSAATI"),
                     br,
                     "İrsaliye Tarihi",
                     field("IRSALIYETARIHI"),
                     br,
                     "İrsaliye No",
                     field("IRSALIYENO"),
                     br,
                     "Araç Plakası",
                     field("PLAKA"),
                     br,
                     "Şoförün Adı",
                     field("ADISOYADI")},
                // The slip's fields in two columns, so that the window stays within a small screen's height.
                Form{"Şoförün Telefonu", field("TELEFON"), br, "Malın Adı", field("MALADI"), br,
                     "Hesap  Tipi", field("HESAPTURU"), br, "Gönderen", field("FIRMAADI"), br, "Gideceği Yer",
                     field("BOLGEADI"), br, "Açıklama", field("ACIKLAMA")},
                Column{Row{Group{"Fiş Türü", {Column{readMode_}}}, Group{"Fiş Türü", {Column{exitLoad_}}}},
                       Form{"Bürüt KG",     field("BURUT"),  br, "Dara KG",      field("DARA"),       br,
                            "Net KG",       field("NET"),    br, "Fire Oranı",   field("FIREORANI"),  br,
                            "Fire KG",      field("FIREKG"), br, "Firesiz",      field("FIRESIZ"),    br,
                            "Palet Sayısı", field("ADET"),   br, "Kasa Miktarı", field("KASAMIKTARI")},
                       st}},
            Group{"Ambalaj İşlemleri", {Column{crateGrid_}}},
            Row{buttons.save, buttons.remove, buttons.print, st, buttons.close},
            Group{"Çıkış Bekleyen Araçlar", {Column{search_, pendingGrid_}}},
        }
            .attachTo(this);
    }

    void design() override {
        // Typed values go into the slip first, so the designer works with what the window shows. A
        // field holding no number is not reported here.
        pullTyped(false);
        designExitTicket(context(), this, slip_, lines_);
    }

    // The ticket is blanked before the indicator starts: onTick() ignores readings while the
    // number field is empty, so the vehicle on the scale changes nothing until a slip is taken.
    void startFresh() override {
        blankTicket();
        readPending();
        indicator_->start();
        field("FIREORANI")->setFocus();
    }

    // Back to an unstored ticket: both dates are today, and picked_ is false, so a save counts as
    // a new slip. The names are reset along with the codes they belong to.
    void blankTicket() {
        slip_.clear();
        lines_.clear();
        picked_ = false;
        slip_.insert(QStringLiteral("CIKISTARIHI"), context().clock().today());
        slip_.insert(QStringLiteral("IRSALIYETARIHI"), context().clock().today());
        names_ = {};
        showSlip();
        showLines();
    }

    void readPending() {
        try {
            pending_ = pendingSlips(database(), search_->text());
        } catch (const db::DbError& error) {
            // The rows of the former read are dropped as well, so the list and pending_ stay equal
            // and no outdated slip can be taken.
            pending_.clear();
            tell(error);
        }
        showWaitingSlips(pendingGrid_, pending_);
    }

    // A slip taken from the list or the picker leaves today, at the time the last reading took.
    void takeSlip(const Slip& slip) {
        // The slip is copied before it is changed, so the row in pending_ keeps its own values.
        slip_ = slip;
        slip_.insert(QStringLiteral("CIKISTARIHI"), context().clock().today());
        slip_.insert(QStringLiteral("CIKISSAATI"), lastClock_);
        picked_ = true;
        startedAnotherSlip();
        // The names have to be read before showSlip(), which writes them over the code fields.
        refreshNames();
        showSlip();
    }

    void takePending(int row) {
        // The row comes from the grid, so one outside pending_, such as -1 for no selection, is
        // ignored.
        if (row >= 0 && row < int(pending_.size()))
            takeSlip(pending_[row]);
    }

    void pickFromList() {
        // With a number in the field the picker stays shut, so a loaded slip is not replaced by
        // accident; the list works from an empty number.
        if (!number_->text().trimmed().isEmpty())
            return;
        if (const std::optional<Slip> slip = pickPendingSlip(context(), this))
            takeSlip(*slip);
    }

    // Loads a stored slip by its typed number. Unlike takeSlip(), it keeps the stored exit date
    // and time and brings the stored crate lines along.
    void loadTyped() {
        const std::optional<StoredSlip> stored = typedSlip(number_, SlipType::Fruit);
        if (!stored)
            return;
        try {
            slip_ = stored->slip;
            lines_ = loadCrateLines(database(), stored->number);
            picked_ = true;
            refreshNames();
        } catch (const db::DbError& error) {
            tell(error);
        }
        showSlip();
        showLines();
    }

    // Has to run whenever the codes in slip_ change: both showSlip() and the checks of
    // readyTicket() rely on names_, not on the codes.
    void refreshNames() {
        try {
            names_ = exitNames(database(), slip_);
        } catch (const db::DbError& error) {
            tell(error);
        }
    }

    void showSlip() {
        // Setting the number from here must not look like an edit by the operator, so its signals
        // are held back.
        const QSignalBlocker blocker(number_);
        number_->setText(gateText(slip_.value(QStringLiteral("GIRISKODU"))));
        exitDate_->setDate(slip_.value(QStringLiteral("CIKISTARIHI")).toDate());
        for (auto it = fields_.cbegin(); it != fields_.cend(); ++it) {
            // The field being typed in is left alone. Readings call this again and again, and
            // without the test each one would overwrite a half-typed value.
            if (it.value()->hasFocus())
                continue;
            it.value()->setText(gateText(slip_.value(it.key())));
        }
        // These come after the loop on purpose: it has just written the slip's own values, for
        // HESAPTURU the bare code, and the names replace them.
        field("MALADI")->setText(names_.item);
        field("HESAPTURU")->setText(names_.accountType);
        field("FIRMAADI")->setText(names_.account);
        field("BOLGEADI")->setText(names_.region);
    }

    void showLines() {
        // The operator may type the crate count and the unit tare. Code and name come from the
        // stock picker, and the total is worked out.
        showGateRows(crateModel_, lines_, kCrateColumns,
                     [](QStandardItem& cell, const QVariantMap&, int column) {
                         cell.setEditable(column == kCountColumn || column == kTareColumn);
                     });
    }

    // What the operator typed into the ticket; false (told when `tell` is set) for a number field holding no
    // number.
    bool pullTyped(bool tellFault) {
        // Copies the typed text into slip_. Whoever calls showSlip() after a calculation needs
        // this first, or the old slip values would replace what was typed.
        for (const char* column : {"PLAKA", "ADISOYADI", "TELEFON", "ACIKLAMA"})
            slip_.insert(QString::fromLatin1(column), field(column)->text().trimmed());
        return takeTypedNumbers(slip_, numberFields_, tellFault);
    }

    CrateCounts crates() {
        try {
            return slipCrates(database(), slip_, lines_);
        } catch (const db::DbError& error) {
            tell(error);
            return {};
        }
    }

    // Leaving "Fire Oranı" works the net out again with the crates.
    void recompute() {
        // An empty number means no slip is loaded, so there is nothing to work out.
        if (number_->text().trimmed().isEmpty())
            return;
        pullTyped(false);
        computeExitWeights(slip_, crates());
        showSlip();
    }

    void onTick(const serial::IndicatorReading& reading) {
        // Readings are ignored for "Eski Fiş" (index 1), while the pallet count has the focus, and
        // without a slip number. The ticket's weights and time then stay as they are.
        if (readMode_->currentIndex() == 1 || paused_ || number_->text().trimmed().isEmpty())
            return;
        pullTyped(false);
        // A reading may carry no weight. The time and the net are still refreshed then, but BURUT
        // and DARA keep their values.
        if (reading.weight) {
            // A vehicle leaving empty gives the tare, a loaded one the gross. With "Boş Araç"
            // chosen and BURUT 12700, a reading of 4200 goes into DARA; with "Dolu Araç" and DARA
            // 4200, a reading of 12700 goes into BURUT. If the other weight is still 0, the
            // reading is not stored.
            const bool leavesEmpty = exitLoad_->currentIndex() == 1;
            const QString other = leavesEmpty ? QStringLiteral("BURUT") : QStringLiteral("DARA");
            // The reading is the second weight only beside a first one.
            if (slip_.value(other).toDouble() != 0)
                slip_.insert(leavesEmpty ? QStringLiteral("DARA") : QStringLiteral("BURUT"), *reading.weight);
        }
        // The slip gets the time kept from the reading before, and lastClock_ then moves on. After
        // readings at 10:00:01 and 10:00:02 the field shows 10:00:01, while readyTicket() would
        // stamp 10:00:02.
        slip_.insert(QStringLiteral("CIKISSAATI"), lastClock_);
        lastClock_ = context().clock().now().time();
        computeExitWeights(slip_, crates());
        showSlip();
    }

    // Pulls the typed values, checks the slip and completes a copy of it; nothing comes back after
    // a refusal, which has been told by then. A database error in the completion passes through to
    // the caller.
    std::optional<Slip> readyTicket(bool forPrint) {
        if (!pullTyped(true))
            return std::nullopt;
        // Completion works on a copy, so a print or a failed save leaves no added names, prices or
        // exit time in slip_.
        Slip slip = slip_;
        if (const auto refusal = checkExitTicket(slip, names_, forPrint)) {
            context().prompter().information(refusal->message);
            // The message appears in both cases, but the focus moves for a print alone. A refusal
            // for MALKODU, FIRKOD or BOLGEKODU finds no field under that name, so the focus stays
            // where it is.
            if (QWidget* target = refusal->column == QLatin1String("CIKISTARIHI")
                                      ? static_cast<QWidget*>(exitDate_)
                                      : fields_.value(refusal->column, nullptr);
                forPrint && target)
                target->setFocus();
            return std::nullopt;
        }
        completeExitTicket(database(), slip, names_, crates(), lastClock_, forPrint);
        return slip;
    }

    SlipOrigin origin() const { return picked_ ? SlipOrigin::Loaded : SlipOrigin::New; }
    // No number means the slip was not loaded from the database; a loaded one is saved under the
    // number it came with.
    std::optional<double> loadedNumber() const {
        return picked_ ? std::optional(slip_.value(QStringLiteral("GIRISKODU")).toDouble()) : std::nullopt;
    }

    void save() override {
        // The lines are completed in a copy, so lines_ stays as typed if the save is refused.
        std::vector<CrateLine> lines = lines_;
        bool readied = false;
        // storeReady() gets two steps: one that readies the ticket and one that stores the crate
        // lines under the slip's number. Both share lines by reference, so the second stores what
        // the first completed.
        const std::optional<Slip> slip = storeReady(
            SlipType::Fruit,
            [&]() -> std::optional<Slip> {
                std::optional<Slip> ready = readyTicket(false);
                if (ready)
                    completeCrateLines(database(), lines);
                // Stays false when storeReady() returns a slip without having asked for a ready
                // one. The print below then reads the stored lines, because the local copy was not
                // completed.
                readied = true;
                return ready;
            },
            loadedNumber(),
            [&lines](db::Database& db, double number) { storeCrateLines(db, number, lines); });
        // Nothing was stored, so the window stays open with the operator's entries.
        if (!slip)
            return;
        // The slip is stored; a print that fails is told and loses nothing. A slip an earlier save stored
        // (its answer lost) is printed with the lines that save stored.
        if (readied) {
            printTicket(*slip, lines);
        } else {
            try {
                printTicket(*slip,
                            loadCrateLines(database(), slip->value(QStringLiteral("GIRISKODU")).toDouble()));
            } catch (const db::DbError& error) {
                tell(error);
            }
        }
        readPending();
        close();
    }

    // Takes the slip and lines as arguments, because a save prints the completed copies and not
    // the window's own state.
    void printTicket(const Slip& slip, const std::vector<CrateLine>& lines) {
        printSlip([&](report::Report& report) { return prepareExitTicket(report, database(), slip, lines); },
                  printer_);
    }

    // Prints the ticket as it stands without storing it; the crate lines go out as they are in the
    // grid. The try covers the lookups in readyTicket().
    void print() override {
        try {
            if (const std::optional<Slip> slip = readyTicket(true))
                printTicket(*slip, lines_);
        } catch (const db::DbError& error) {
            tell(error);
        }
    }

    void remove() override {
        // The ticket is cleared only after the deletion went through; otherwise the slip stays on
        // screen.
        if (!deleteFruitSlipAsked(context(), slip_.value(QStringLiteral("GIRISKODU")).toDouble(), origin(),
                                  slip_.value(QStringLiteral("SURUM"))))
            return;
        startedAnotherSlip();
        blankTicket();
        readPending();
        exitDate_->setFocus();
    }

    // The crate grid: F11 picks the crate, Enter works the totals out and moves on, a new line follows the
    // last one, Insert starts one.
    bool onCrateKey(QKeyEvent* key) {
        // Keys typed into a cell belong to it; Enter there closes the cell, and the grid's own step follows
        // once the typed value is in the line (crateCellClosed).
        if (crateGrid_->indexWidget(crateGrid_->currentIndex()))
            return false;
        const QModelIndex at = crateGrid_->currentIndex();
        // This has to come before the validity test below: a grid without lines has no current
        // cell, and Enter there should still start the first line.
        if (key->key() == Qt::Key_Insert ||
            (lines_.empty() && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter))) {
            addLine();
            return true;
        }
        if (!at.isValid())
            return false;
        if (key->key() == Qt::Key_F11) {
            const auto row = context().pickers().pick(QString::fromLatin1(pickers::kStocks), {});
            if (row) {
                CrateLine& line = lines_[at.row()];
                line.insert(QStringLiteral("MALKODU"), row->value(QStringLiteral("KODU")));
                line.insert(QStringLiteral("MALADI"), row->value(QStringLiteral("ADI")));
                // The unit tare is taken from the stock's net weight; the operator can still
                // change it in the cell.
                line.insert(QStringLiteral("DARA"), row->value(QStringLiteral("NETAGIRLIK")).toDouble());
                showLines();
            }
            // The cursor moves right even if the picker was left without a choice. The limit keeps
            // it in the grid: from column 0 it goes to 1, from 4 it stays at 4.
            moveTo(at.row(), std::min(at.column() + 1, 4));
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            enterOnCrate(at);
            return true;
        }
        return false;
    }

    // Enter on a crate cell works the totals out and moves on; past the last column it starts the next line.
    void enterOnCrate(const QModelIndex& at) {
        // crateCellClosed() passes the current cell unchecked, so an invalid index or a row
        // without a line ends here.
        if (!at.isValid() || at.row() >= int(lines_.size()))
            return;
        // From the total column Enter goes on to the next row, and on the last row it adds one.
        // With two lines, Enter at row 0 goes to row 1, and at row 1 it creates row 2.
        if (at.column() == 4) {
            if (at.row() + 1 >= int(lines_.size()))
                addLine();
            else
                moveTo(at.row() + 1, 0);
            return;
        }
        // Totals wait until the line has a crate code. The slip is shown again too, since
        // totalCrates() is given both the lines and the slip.
        if (!lines_[at.row()].value(QStringLiteral("MALKODU")).toString().isEmpty()) {
            totalCrates(lines_, slip_);
            showLines();
            showSlip();
        }
        moveTo(at.row(), at.column() + 1);
    }

    // A cell closed by Enter has written its value (crateCellEdited) by now.
    void crateCellClosed(QAbstractItemDelegate::EndEditHint hint) {
        // Qt's delegate sends this hint for Enter. Tab, Escape or a lost focus close the editor
        // with other hints and do not trigger the step.
        if (hint == QAbstractItemDelegate::SubmitModelCache)
            enterOnCrate(crateGrid_->currentIndex());
    }

    void moveTo(int row, int column) { crateGrid_->setCurrentIndex(crateModel_->index(row, column)); }

    void addLine() {
        // The new line is made from slip_, so the values typed so far have to be in it first.
        pullTyped(false);
        lines_.push_back(newCrateLine(slip_, exitDate_->date()));
        showLines();
        moveTo(int(lines_.size()) - 1, 0);
    }

    void crateCellEdited(QStandardItem* item) {
        // The model can report a row that lines_ does not hold; there is no line to write to then.
        if (item->row() >= int(lines_.size()))
            return;
        CrateLine& line = lines_[item->row()];
        const QString column = kCrateColumns[item->column()];
        // The old value goes along with the cell. If no number comes back, the line keeps what it
        // had. Totals are not touched here; they follow in enterOnCrate().
        if (const std::optional<double> value =
                takeGateCell(item, line.value(column), QString::fromUtf8(kCrateCaptions[item->column()]),
                             context().prompter(), crateGrid_))
            line.insert(column, *value);
    }

    TicketPrinter printer_;
    GateIndicator* indicator_;
    Slip slip_;
    std::vector<CrateLine> lines_;
    // Same order as the rows of pendingGrid_; takePending() uses the row as the index.
    std::vector<Slip> pending_;
    ExitNames names_;
    // True once slip_ came from the database; it decides between a new and a loaded slip on save
    // and delete.
    bool picked_ = false;
    bool paused_ = false;
    // Time of the last reading that onTick() accepted, midnight before the first one. It becomes
    // the exit time of the finished ticket.
    QTime lastClock_{0, 0};
    // Keyed by slip column, so showSlip() can fill the fields in one loop.
    QHash<QString, QLineEdit*> fields_;
    std::vector<TypedNumberField> numberFields_;
    QLineEdit* number_;
    ui::DateBox* exitDate_;
    QComboBox* readMode_;
    QComboBox* exitLoad_;
    QStandardItemModel* crateModel_;
    QTableView* crateGrid_;
    QLineEdit* search_;
    QTableView* pendingGrid_;
};

}  // namespace

QWidget* createExitTicketWindow(session::FormContext& context, const LineMaker& makeLine,
                                const TicketPrinter& printer) {
    // No parent is given here, so placing and owning the window is up to the caller.
    return new ExitTicketWindow(context, makeLine, printer);
}

}  // namespace zitra::weighbridge
