/*
 * Shows a stored fruit slip in disabled fields with its editable crate lines, and stores, deletes
 * or reprints it. Enter in the number field loads the slip, its lines and its names into members,
 * and showing, saving and printing work from those members, not from the disabled fields. A save
 * first settles a store whose commit went unanswered, then checks a copy of the slip, writes it
 * with its lines in one transaction, prints the exit ticket and blanks the window. The overridden
 * event handlers catch what is thrown and report it, so that no exception passes into Qt.
 */
#include "weighbridge-app/stored_tickets_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <iterator>

#include "browse/keyed_actions.h"
#include "card_form/number_keys.h"
#include "db/change_counter.h"
#include "format/date_text.h"
#include "format/number_text.h"
#include "session/delete_question.h"
#include "session/form_context.h"
#include "ui/guarded.h"
#include "ui/layout_builder.h"
#include "weighbridge-app/exit_ticket.h"
#include "weighbridge-app/fruit_slip_delete.h"
#include "weighbridge-app/gate_database.h"
#include "weighbridge-app/gate_widgets.h"
#include "weighbridge-app/slip_saves.h"
#include "weighbridge-app/weighbridge_forms.h"

namespace zitra::weighbridge {

namespace {

using namespace zitra::ui;

// The count columns of a line, and what the stored ticket leaves of a slip, stay as stored.
const QStringList kUntouchedLineColumns{"IRSTAR",   "IRSNO",  "ACIKLAMA", "MEYVEKODU",
                                        "MEYVEADI", "MIKTAR", "DARA",     "TOPRAMDARA"};

// The column name serves three times: as the field's object name, as its key in fields_ and as the
// key its text is read by from slip_.
struct Shown {
    const char* column;
    const char* caption;
};
// The order here is the order on screen. Of the 19 entries the first 9, up to BOLGEADI, go to the
// left half and the rest, from ACIKLAMA on, to the right.
const Shown kShown[] = {{"CIKISTARIHI", "Çıkış Tarihi"},
                        {"CIKISSAATI", "Çıkış Saati"},
                        {"IRSALIYETARIHI", "İrsaliye Tarihi"},
                        {"IRSALIYENO", "İrsaliye No"},
                        {"PLAKA", "Araç Plakası"},
                        {"MALADI", "Malın Adı"},
                        {"HESAPTURU", "Hesap Türü"},
                        {"FIRMAADI", "Gönderen"},
                        {"BOLGEADI", "Bölge"},
                        {"ACIKLAMA", "Açıklama"},
                        {"BURUT", "Bürüt KG"},
                        {"DARA", "Dara KG"},
                        {"NET", "Net KG"},
                        {"FIREORANI", "Fire Oranı"},
                        {"FIREKG", "Fire KG"},
                        {"FIRESIZ", "Firesiz"},
                        {"KASAMIKTARI", "Gelen Kasa"},
                        {"KASADARA", "Kasa B.Dara"},
                        {"CIKANKASA", "Çıkan Kasa"}};

// Indexed by grid column, so the order must match the header labels set in build; lineEdited finds
// the edited column's name through it.
const QStringList kLineColumns{"MALADI", "GELEN", "GIDEN"};

const QString kTicketCounter = QString::fromLatin1(db::kChangeCounterColumn);

// The crate of a line is chosen among the crate items by name.
class CrateNameDelegate : public QStyledItemDelegate {
  public:
    CrateNameDelegate(QStringList names, QObject* parent)
        : QStyledItemDelegate(parent), names_(std::move(names)) {}

    // The box is not editable, so the user can pick a listed name but not type one of their own.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
        auto* box = new QComboBox(parent);
        box->addItems(names_);
        return box;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        static_cast<QComboBox*>(editor)->setCurrentText(index.data(Qt::EditRole).toString());
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        // Writing to the model raises itemChanged, and through it lineEdited carries the chosen
        // name into lines_.
        model->setData(index, static_cast<QComboBox*>(editor)->currentText(), Qt::EditRole);
    }
    // Takes effect for editors opened afterwards; one already open keeps the list it was filled
    // with.
    void setNames(QStringList names) { names_ = std::move(names); }

  private:
    QStringList names_;
};

class StoredTicketsWindow : public QWidget, public report::HandsTemplates {
  public:
    StoredTicketsWindow(session::FormContext& context, TicketPrinter printer)
        : context_(context), printer_(std::move(printer)) {
        setObjectName(QString::fromLatin1(forms::kStoredTickets));
        setWindowTitle(QStringLiteral("KAYITLI FİŞ"));
        // The widget pointers have no value until build has run, so it comes before anything that
        // could use them.
        build();
        addCommands();
    }

    // The reprints of the entry and exit tickets, and the exit ticket a store prints.
    std::vector<report::TemplateHanding> handedTemplates() const override {
        return {storedTicketHanding(storedEntryTemplate()), storedTicketHanding(storedExitTemplate()),
                exitTicketHanding()};
    }

  protected:
    void showEvent(QShowEvent* event) override try {
        QWidget::showEvent(event);
        // Spontaneous show events come from the window system, for instance when a minimized
        // window is restored. Starting fresh on those would throw away the ticket being worked on.
        if (!event->spontaneous())
            startFresh();
    } catch (...) {
        ui::tellCurrentException();
    }

    // The crate lines stay in the grid until a slip is loaded, stored or deleted.
    void closeEvent(QCloseEvent* event) override try {
        // After closing the window no longer holds the slip, so this is the last moment to tell
        // the user that a save in doubt did land.
        if (saves_.unanswered()) {
            try {
                if (saves_.storedUnanswered(database()))
                    context_.prompter().information(db::savedAlreadyMessage());
            } catch (const db::DbError& error) {
                tell(error);
            }
            // Needed for the failed read: storedUnanswered then keeps the store, and a reopened
            // window would still take it for its own.
            saves_.forget();
        }
        // The window object may be shown again, so the slip and its loaded number are dropped
        // here, while lines_ is left alone and showEvent blanks without dropping it.
        slip_.clear();
        loaded_.reset();
        QWidget::closeEvent(event);
    } catch (...) {
        ui::tellCurrentException();
    }

    void keyPressEvent(QKeyEvent* event) override try {
        if (!browse::triggerKeyedAction(this, event))
            QWidget::keyPressEvent(event);
    } catch (...) {
        ui::tellCurrentException();
    }

    bool eventFilter(QObject* watched, QEvent* event) override try {
        if (watched == number_ && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                load();
                // Returning true consumes Enter, so neither the line edit nor the window handles
                // the same key again.
                return true;
            }
        }
        return QWidget::eventFilter(watched, event);
    } catch (...) {
        return ui::toldHandlerError(true);
    }

  private:
    void build() {
        auto* heading = new QLabel(QStringLiteral("KAYITLI FİŞ"));
        QFont font = heading->font();
        font.setPointSize(16);
        font.setBold(true);
        heading->setFont(font);
        number_ = new QLineEdit;
        number_->setObjectName(QStringLiteral("GIRISKODU"));
        card_form::installNumberKeys(number_, context_.prompter());
        // Qt calls the filter installed last first, so this window sees Enter before any filter
        // put on the field earlier.
        number_->installEventFilter(this);
        // The stored slip's fields in two columns, so that the window stays within a small screen's height.
        auto* form = new QWidget;
        auto* columns = new QHBoxLayout(form);
        columns->setContentsMargins(0, 0, 0, 0);
        QFormLayout* halves[] = {new QFormLayout, new QFormLayout};
        for (QFormLayout* half : halves) columns->addLayout(half);
        halves[0]->addRow(QStringLiteral("Giriş Kodu"), number_);
        // Integer division: 19 / 2 = 9, so the right half takes the odd one and holds ten. The
        // number field stands above the nine on the left.
        const int firstHalf = int(std::size(kShown) / 2);
        int placed = 0;
        for (const Shown& item : kShown) {
            auto* edit = new QLineEdit;
            edit->setObjectName(QString::fromLatin1(item.column));
            edit->setEnabled(false);
            fields_.insert(QString::fromLatin1(item.column), edit);
            // Compares before counting up: items 0 to 8 go left, item 9 is the first on the right.
            halves[placed++ < firstHalf ? 0 : 1]->addRow(QString::fromUtf8(item.caption), edit);
        }

        lineModel_ = new QStandardItemModel(this);
        lineModel_->setHorizontalHeaderLabels(
            {QStringLiteral("Kasa Türü"), QStringLiteral("Gelen Kasa"), QStringLiteral("Giden Kasa")});
        ui::connect(lineModel_, &QStandardItemModel::itemChanged, this, &StoredTicketsWindow::lineEdited);
        lineGrid_ = new QTableView;
        lineGrid_->setObjectName(QStringLiteral("crateGrid"));
        lineGrid_->setModel(lineModel_);
        // A view does not take ownership of its delegate, so the grid is made its parent to have
        // it freed. It serves only column 0; the two count columns keep the default editor.
        crateNames_ = new CrateNameDelegate({}, lineGrid_);
        lineGrid_->setItemDelegateForColumn(0, crateNames_);

        // Wires a button to a member function. The inner lambda takes no argument, which drops the
        // checked flag that clicked carries, and copies the pointer because the helper's parameter
        // is gone when the click comes.
        auto button = [this](const QString& caption, const char* name, void (StoredTicketsWindow::*run)()) {
            auto* b = new QPushButton(caption);
            b->setObjectName(QString::fromLatin1(name));
            ui::connect(b, &QPushButton::clicked, this, [this, run] { (this->*run)(); });
            return b;
        };
        QPushButton* addLine =
            button(QStringLiteral("Kasa Ekle"), "addCrateButton", &StoredTicketsWindow::addLine);
        QPushButton* dropLine =
            button(QStringLiteral("Kasa Sil"), "deleteCrateButton", &StoredTicketsWindow::deleteLine);
        QPushButton* save = button(QStringLiteral("Kaydet"), "saveButton", &StoredTicketsWindow::save);
        QPushButton* remove = button(QStringLiteral("Sil"), "deleteButton", &StoredTicketsWindow::remove);
        QPushButton* exitPrint =
            button(QStringLiteral("Çıkış Fişi Yazdır "), "exitPrintButton", &StoredTicketsWindow::printExit);
        QPushButton* entryPrint = button(QStringLiteral("Giriş Fişi Yazıdır"), "entryPrintButton",
                                         &StoredTicketsWindow::printEntry);
        auto* close = new QPushButton(QStringLiteral("Çıkış [Esc]"));
        close->setObjectName(QStringLiteral("closeButton"));
        ui::connect(close, &QPushButton::clicked, this, &QWidget::close);

        Column{
            heading,
            form,
            Group{"Kasa Giriş Çıkış", {Column{lineGrid_, Row{addLine, dropLine, st}}}},
            Row{save, remove, exitPrint, entryPrint, st, close},
        }
            .attachTo(this);
    }

    // Save, delete and print are the buttons' here; their keys do nothing in this window.
    void addCommands() {
        // With this policy the actions added to the window make up its right-click menu.
        setContextMenuPolicy(Qt::ActionsContextMenu);
        browse::addKeyedAction(this, QStringLiteral("Kaydet"), QStringLiteral("saveAction"), Qt::Key_F2,
                               [] {});
        browse::addKeyedAction(this, QStringLiteral("Sil"), QStringLiteral("deleteAction"), Qt::Key_F3,
                               [] {});
        browse::addKeyedAction(this, QStringLiteral("Yazdır"), QStringLiteral("printAction"), Qt::Key_F8,
                               [] {});
        // Has no key of its own and is reached through the menu; it hands over the slip as the
        // window holds it at that moment.
        browse::addKeyedAction(this, QStringLiteral("Form Dizayn"), QStringLiteral("designAction"), {},
                               [this] { designStoredTicket(context_, this, slip_); });
        browse::addKeyedAction(this, QStringLiteral("Çıkış (Esc)"), QStringLiteral("closeAction"),
                               Qt::Key_Escape, [this] { close(); });
    }

    db::Database& database() { return gateDatabase(context_); }
    void tell(const db::DbError& error) { context_.prompter().error(error.message()); }

    // Reads the crate names anew at each showing, so items added meanwhile can be chosen. When the
    // read fails the error is told, the delegate keeps the names it had, and the ticket is still
    // blanked.
    void startFresh() {
        try {
            QStringList names;
            for (const QVariantMap& row : database().rows(
                     QStringLiteral("SELECT ADI FROM stok WHERE SIRKOD = ? AND STOKTIP_ADI = 'KASA' "
                                    "ORDER BY ADI"),
                     {QString::fromLatin1(kCompany)}))
                names << row.value(QStringLiteral("ADI")).toString();
            crateNames_->setNames(names);
        } catch (const db::DbError& error) {
            tell(error);
        }
        blankTicket(false);
    }

    // Puts the window back to no slip: without a loaded number, origin gives New. The lines go
    // only when asked, after a store or a delete, and stay when the window is merely shown again.
    void blankTicket(bool dropLines) {
        slip_.clear();
        loaded_.reset();
        names_ = {};
        // Today's date is more than a display default: addLine passes the slip's exit date on to
        // each new crate line.
        slip_.insert(QStringLiteral("CIKISTARIHI"), context_.clock().today());
        slip_.insert(QStringLiteral("IRSALIYETARIHI"), context_.clock().today());
        if (dropLines)
            lines_.clear();
        showSlip();
        showLines();
        number_->setFocus();
    }

    void load() {
        const std::optional<double> number = format::parseNumber(number_->text().trimmed());
        // Text that is no number, or a number below 1, leaves the window as it is, and so does a
        // number that finds no slip.
        if (!number || *number < 1)
            return;
        try {
            const std::optional<Slip> stored = loadSlip(database(), SlipType::Fruit, *number);
            if (!stored)
                return;
            slip_.clear();
            // Only these columns are copied. Those left out are missing from slip_, so a store
            // skips them and their stored values stay.
            for (const QString& column : storedTicketColumns()) slip_.insert(column, stored->value(column));
            // The store compares this counter with the row's to notice that another window wrote
            // the slip since.
            slip_.insert(kTicketCounter, stored->value(kTicketCounter));
            lines_ = loadCrateLines(database(), *number);
            loaded_ = *number;
            // Comes after the reads of the slip and its lines: had one of them thrown, the store
            // in doubt would still be remembered.
            saves_.forget();
            names_ = exitNames(database(), slip_);
        } catch (const db::DbError& error) {
            tell(error);
        }
        showSlip();
        showLines();
    }

    void showSlip() {
        number_->setText(gateText(slip_.value(QStringLiteral("GIRISKODU"))));
        for (auto it = fields_.cbegin(); it != fields_.cend(); ++it)
            it.value()->setText(gateText(slip_.value(it.key())));
        // These four must follow the loop, which has just filled the same fields from the slip's
        // own columns; the looked-up names are to win.
        fields_.value(QStringLiteral("MALADI"))->setText(names_.item);
        fields_.value(QStringLiteral("HESAPTURU"))->setText(names_.accountType);
        fields_.value(QStringLiteral("FIRMAADI"))->setText(names_.account);
        fields_.value(QStringLiteral("BOLGEADI"))->setText(names_.region);
    }

    void showLines() { showGateRows(lineModel_, lines_, kLineColumns); }

    void lineEdited(QStandardItem* item) {
        // Grid row and line share one index, so a change in a row without a line has nowhere to
        // go.
        if (item->row() >= int(lines_.size()))
            return;
        CrateLine& line = lines_[item->row()];
        // The crate name is taken over as text. Columns 1 and 2 are counts and go through
        // takeGateCell, into GELEN and GIDEN.
        if (item->column() == 0) {
            line.insert(QStringLiteral("MALADI"), item->text());
            return;
        }
        const QString column = kLineColumns[item->column()];
        // Without a value the line keeps its old count; the heading is passed along as the
        // column's name for the user.
        if (const std::optional<double> value = takeGateCell(
                item, line.value(column), lineModel_->headerData(item->column(), Qt::Horizontal).toString(),
                context_.prompter(), lineGrid_))
            line.insert(column, *value);
    }

    void addLine() {
        CrateLine line = newCrateLine(slip_, slip_.value(QStringLiteral("CIKISTARIHI")).toDate());
        line.insert(QStringLiteral("GELENBOLGE"), names_.region);
        // The new line is stripped of the same columns that save strips, so lines added here and
        // lines loaded carry the same kind of data into the store.
        for (const QString& column : kUntouchedLineColumns) line.remove(column);
        lines_.push_back(line);
        showLines();
        // Selects the line just added: with two lines before, the new one is row 2.
        lineGrid_->setCurrentIndex(lineModel_->index(int(lines_.size()) - 1, 0));
    }

    void deleteLine() {
        // Without a current cell the index is invalid and its row is -1, which the check below
        // catches.
        const int row = lineGrid_->currentIndex().row();
        if (lines_.empty() || row < 0 || row >= int(lines_.size()))
            return;
        if (!session::confirmDelete(context_.prompter()))
            return;
        const double sira = lines_[row].value(QStringLiteral("SIRA")).toDouble();
        try {
            // A line without SIRA reads as 0 and leaves only the grid. One with SIRA 1 or more on
            // a loaded slip is deleted from the database at once, not at the next save.
            if (loaded_ && sira >= 1)
                deleteCrateLine(database(), *loaded_, sira);
        } catch (const db::DbError& error) {
            tell(error);
            // The line stays in the grid when the database refused, so the window does not show a
            // deletion that did not happen.
            return;
        }
        lines_.erase(lines_.begin() + row);
        showLines();
    }

    // The slip checked and completed as stored: its weights and exit time stand, the contract is looked for
    // without the account type and without region 60.
    std::optional<Slip> readyTicket() {
        // Works on a copy, so a refused check or a failed store leaves slip_ as it was for another
        // try.
        Slip slip = slip_;
        if (const auto refusal = checkExitTicket(slip, names_, true)) {
            context_.prompter().information(refusal->message);
            number_->setFocus();
            return std::nullopt;
        }
        slip.insert(QStringLiteral("SATICIADI"), names_.accountType);
        slip.insert(QStringLiteral("BOLGEADI"), names_.region);
        // When no contract is found the slip goes on without contract rates being applied; that is
        // no reason to refuse.
        if (const std::optional<ContractRates> rates = findContract(database(), slip, false, false))
            applyContract(slip, *rates);
        // storeSlip sets these two itself, but a reprint hands the slip to the template without
        // passing through it.
        slip.insert(QStringLiteral("SIRKOD"), QString::fromLatin1(kCompany));
        slip.insert(QStringLiteral("FISTUR"), int(SlipType::Fruit));
        return slip;
    }

    // Compares the loaded number with the slip's, not with the field's text: after loading 12 and
    // typing 15 without Enter, a save still concerns 12. A blank ticket has no loaded number and
    // counts as new.
    SlipOrigin origin() const {
        return loaded_ && *loaded_ == slip_.value(QStringLiteral("GIRISKODU")).toDouble() ? SlipOrigin::Loaded
                                                                                          : SlipOrigin::New;
    }

    // The exit ticket's template sees the whole stored slip and its lines.
    void printStored(double number) {
        // Reads the row again because slip_ holds just part of the columns, and because the
        // database has the final state after the store.
        const std::optional<Slip> whole = loadSlip(database(), SlipType::Fruit, number);
        if (whole)
            print(exitTicketTemplate(), *whole, loadCrateLines(database(), number), true);
    }

    void save() {
        Slip slip;
        // Completing and stripping the lines happens on this copy, so the grid's lines are
        // unchanged if the save is refused or fails.
        std::vector<CrateLine> lines = lines_;
        try {
            // A save whose commit went unanswered but landed is not written again.
            if (const std::optional<Slip> stored = saves_.storedUnanswered(database())) {
                context_.prompter().information(db::savedAlreadyMessage());
                // Prints under the number the slip landed with, which may differ from the one the
                // window had.
                printStored(stored->value(QStringLiteral("GIRISKODU")).toDouble());
                blankTicket(true);
                return;
            }
            std::optional<Slip> ready = readyTicket();
            if (!ready)
                return;
            slip = *ready;
            completeCrateLines(database(), lines);
            // A column missing from the line is not handed to storeCrateLines, which keeps these
            // values out of the write.
            for (CrateLine& line : lines)
                for (const QString& column : kUntouchedLineColumns) line.remove(column);
            // The lambda runs inside the slip's transaction with its final number, so slip and
            // lines are stored together or not at all. Capturing by reference is enough, since
            // store returns before lines goes out of scope.
            const StoreOutcome outcome = saves_.store(
                database(), SlipType::Fruit, slip, origin(),
                [&lines](db::Database& db, double number) { storeCrateLines(db, number, lines); });
            if (!outcome.stored) {
                context_.prompter().information(outcome.refusal, outcome.title);
                // A refusal leaves slip and lines in the window, so the user can read the reason
                // and load the slip again.
                return;
            }
            printStored(outcome.number);
        } catch (const db::DbError& error) {
            tell(error);
            return;
        }
        // Also reached when the ticket could not be printed: print reports a failed outcome
        // itself, and the slip is stored by then.
        blankTicket(true);
    }

    void print(const TicketTemplate& layout, const Slip& slip, const std::vector<CrateLine>& lines,
               bool exitTicket) {
        report::Report report;
        // The exit ticket takes the lines and ignores the layout passed in; a stored ticket takes
        // the layout and ignores the lines.
        report::Outcome outcome = exitTicket ? prepareExitTicket(report, database(), slip, lines)
                                             : prepareStoredTicket(report, database(), layout, slip);
        // The printer runs only on a report that was prepared, so the one message shown belongs to
        // the step that failed.
        if (outcome)
            outcome = printer_(report);
        if (!outcome)
            context_.prompter().error(outcome.message);
    }

    // Stores nothing: the checked and completed copy is printed and dropped, so a slip that fails
    // the check is not printed either.
    void reprint(const TicketTemplate& layout) {
        try {
            if (const std::optional<Slip> slip = readyTicket())
                print(layout, *slip, lines_, false);
        } catch (const db::DbError& error) {
            tell(error);
        }
    }

    void printEntry() { reprint(storedEntryTemplate()); }
    void printExit() { reprint(storedExitTemplate()); }

    void remove() {
        if (!deleteFruitSlipAsked(context_, slip_.value(QStringLiteral("GIRISKODU")).toDouble(), origin(),
                                  slip_.value(kTicketCounter)))
            return;
        // The slip is gone, so the next save must not look for an earlier store of it.
        saves_.forget();
        blankTicket(true);
    }

    // Held by reference: the context has to outlive the window.
    session::FormContext& context_;
    TicketPrinter printer_;
    SlipSaves saves_;
    // Part of a slip: the stored ticket's columns and the change counter after a load, just the
    // two dates on a blank ticket.
    Slip slip_;
    // The number last read from the database, empty on a blank ticket. It decides between
    // overwriting and inserting, and whether a dropped line is deleted in the database too.
    std::optional<double> loaded_;
    // Line i is grid row i, so adding or removing one has to be followed by showLines.
    std::vector<CrateLine> lines_;
    // Looked up at loading and emptied with the ticket; readyTicket also copies the account type
    // and region from here into the slip.
    ExitNames names_;
    QLineEdit* number_;
    // Keyed by the column names of kShown. The number field is not among them and is filled apart
    // in showSlip.
    QHash<QString, QLineEdit*> fields_;
    QStandardItemModel* lineModel_;
    QTableView* lineGrid_;
    CrateNameDelegate* crateNames_;
};

}  // namespace

// The window is created without a parent, so its lifetime is up to the caller.
QWidget* createStoredTicketsWindow(session::FormContext& context, const TicketPrinter& printer) {
    return new StoredTicketsWindow(context, printer);
}

}  // namespace zitra::weighbridge
