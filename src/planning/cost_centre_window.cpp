/*
 * Shows one cost centre as header fields, a grid of overhead lines and a read-only grid of
 * production receipts. The editor in editor_ reserves and loads the code and is what a save or
 * delete acts on, while lines_ holds the lines as typed until saveCard() hands them over.
 * eventFilter() catches the keys of the grid, moveInLines() first lands the cell being typed and
 * then carries out what centreLinesMove() decides. Changed cells go through cellChanged(), which
 * filling_ silences while the window itself writes to them.
 */
#include "planning/cost_centre_window.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <algorithm>
#include <functional>

#include "card_form/invalid_number.h"
#include "code_forms/code_form_parts.h"
#include "code_forms/rows_model.h"
#include "db/change_counter.h"
#include "db/db_error.h"
#include "db/row_values.h"
#include "documents/family/slip_delete.h"
#include "documents/family/slip_save.h"
#include "format/date_text.h"
#include "format/number_text.h"
#include "planning/cost_centre_member.h"
#include "planning/cost_centre_moves.h"
#include "planning/costing_card_form.h"
#include "planning/costing_run.h"
#include "planning/overhead_cards.h"
#include "ui/layout_builder.h"
#include "ui/numeric_key_filters.h"

namespace zitra::planning {

namespace {

// The lines grid's columns: the overhead card's code and name, then what the user types.
enum CentreColumn { CardCode, CardName, Amount, CurrencyAmount, Currency, Rate, CentreColumns };

// Indexed by CentreColumn, so the two must keep the same order; appendLine() and linesInWindow()
// use it to go between grid columns and line fields.
const char* const kCentreLineColumns[CentreColumns] = {"GENELGIDERKODU", "GENELGIDERADI", "TUTAR",
                                                       "DOVIZTUTAR",     "DOVIZTURU",     "DOVIZKURU"};

// The lines grid, asking the window before Tab (also from a cell being typed) takes the cursor off a line.
class CentreLinesView : public QTableView {
  public:
    using QTableView::QTableView;
    // Left empty, it lets Tab move as in any table view.
    std::function<bool()> tabMayMove;

  protected:
    // Qt asks for MoveNext both when Tab is pressed in the grid and when Tab closes a cell editor,
    // so one test here covers both. Returning the current index leaves the cursor where it is.
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override {
        if (action == MoveNext && tabMayMove && !tabMayMove())
            return currentIndex();
        return QTableView::moveCursor(action, modifiers);
    }
};

// "Maliyet Yerleri": a cost centre called up by its code, its calendar chosen by code or list, its overhead
// lines typed in the grid and kept in the window until "Kaydet" stores header and lines at once; below
// them the production receipt lines of the calendar's range, for reference.
class CostCentreWindow : public CostingCardForm {
  public:
    CostCentreWindow(session::FormContext& ctx, const std::any& request)
        : CostingCardForm(ctx, QStringLiteral("Maliyet Yerleri"), kCostCentreClass,
                          QStringLiteral("maliyetyerleri")) {
        const auto& login = ctx.sirketBilgileri();
        // Made before anything else, because startEmpty() below already calls into it. A work date
        // that cannot be read falls back to the clock's today.
        editor_ = std::make_unique<CostCentreEditor>(
            db(), documents::EditorLogin{login.SIRKOD, login.UserCode, login.PARA,
                                         format::parseDate(login.WorkDate).value_or(ctx.clock().today()),
                                         login.UserName, login.YETKI, login.CompanyName, login.DONEM,
                                         login.DONEMKODU, login.CurrencyRiskMode});
        buildFields();
        buildCommands();
        // Clearing needs the fields and models that buildFields() made, and the requested code
        // comes last so that what it loads is not cleared again.
        startEmpty();
        codeField()->setFocus();
        openRequestedCode(request);
    }

    ~CostCentreWindow() override {
        // The child widgets are destroyed after this class's own part is gone, so the filters come
        // off first; an event sent to a child in between would otherwise look for an eventFilter()
        // whose members no longer exist.
        for (QObject* child : findChildren<QWidget*>()) child->removeEventFilter(this);
        // A code reserved and never saved is free again.
        try {
            // An exception must not leave a destructor, so a database error ends here in silence,
            // while closeEvent() still shows it.
            editor_->close();
        } catch (const db::DbError&) {
        }
    }

  protected:
    // Closed, the window gives back a code it reserved and never saved.
    void closeEvent(QCloseEvent* event) override {
        CostingCardForm::closeEvent(event);
        // When the base class turned the closing down, the window goes on living and still needs
        // its reserved code.
        if (!event->isAccepted())
            return;
        try {
            editor_->close();
        } catch (const db::DbError& error) {
            ctx().prompter().error(error.message());
        }
    }

    // A cost centre with a code asks on closing; the window stays on "Vazgeç" and while it shows lines.
    bool asksOnClose() override { return !codeField()->text().trimmed().isEmpty(); }
    // Lines still in the grid hold the window open even on choice 1 or 2. A save or delete that
    // went through has emptied the grid in startEmpty(), so lines left over mean that it did not
    // finish.
    bool staysOpenAfter(int choice, bool) override {
        return (choice != 1 && choice != 2) || lines_->rowCount() > 0;
    }

    // Also the last step of a finished save or delete. The ratio starts at 100, the same value
    // reserveCostCentre() stores.
    void startEmpty() override {
        editor_->slipNew(false);
        resetCard({{QStringLiteral("ORAN"), 100}});
        proposalLabel()->hide();
        lines_->removeRows(0, lines_->rowCount());
        production_->setRows({});
    }

    void loadCode(const QString& code) override {
        const double number = code.trimmed().toDouble();
        // A new code is the window's from now on: its header is stored at once.
        const auto reserved = editor_->codeLeft(number);
        // A refusal returns before anything is shown, so the fields and lines on the screen stay
        // as they were.
        if (reserved.refusal) {
            ctx().prompter().information(*reserved.refusal);
            codeField()->setFocus();
            return;
        }
        // Kept across showRecord() and put back, so the code box ends up with exactly what was
        // typed, whatever the header holds.
        const QString typed = codeField()->text();
        showRecord(editor_->header().toMap());
        codeField()->setText(typed);
        // The earlier lines go first; appendLine() only adds, so a second code would otherwise
        // show its lines below those of the first.
        lines_->removeRows(0, lines_->rowCount());
        for (const documents::DocRow& line : editor_->lines()) appendLine(line.toMap());
        showProduction();
        focusColumn(QStringLiteral("ADI"));
    }

    void saveCard() override {
        if (codeField()->text().trimmed().isEmpty()) {
            codeField()->setFocus();
            return;
        }
        const double code = codeField()->text().trimmed().toDouble();
        // A stored cost centre whose code was typed and not left is shown, not written over.
        if (!codeIsTheWindows(code, false))
            return;
        QVariantMap header = record();
        // The code goes in as the number that codeIsTheWindows() has just checked, whatever
        // record() holds for it.
        header.insert(QStringLiteral("KODU"), code);
        const std::vector<double> numbers = editor_->take(header, linesInWindow());
        // Each line keeps the number the editor gave it (no cell is typed by this).
        filling_ = true;
        // The numbers match the grid row by row, and 0 leaves a row's own number alone. They
        // matter when the save below is refused: the next attempt sends them back as SIRA, so a
        // line already numbered is not taken for a new one.
        for (int row = 0; row < lines_->rowCount() && std::size_t(row) < numbers.size(); ++row)
            if (numbers[std::size_t(row)] != 0)
                lines_->item(row, CardCode)->setData(numbers[std::size_t(row)], Qt::UserRole);
        filling_ = false;
        // Refused (also as stale): the window keeps what was typed.
        const documents::CommandResult saved = documents::slipSave(*editor_, services());
        if (!saved.done()) {
            if (!saved.message.isEmpty())
                ctx().prompter().information(saved.message);
            grid_->setFocus();
            return;
        }
        // Reached only when the save is done; the window then stands ready for the next code
        // instead of showing the saved one.
        startEmpty();
        codeField()->setFocus();
    }

    void deleteCard() override {
        const QString code = codeField()->text().trimmed();
        if (code.isEmpty()) {
            ctx().prompter().information(QStringLiteral("Ekranda Silinecek Bilgi Yok"));
            codeField()->setFocus();
            return;
        }
        // The code typed and not yet left is the one deleted.
        if (!codeIsTheWindows(code.toDouble(), true))
            return;
        // A code reserved and never saved is only given back: there is nothing stored to ask about.
        if (!editor_->isLoaded() && editor_->holdsRow()) {
            editor_->close();
            startEmpty();
            codeField()->setFocus();
            return;
        }
        // Refused (also as stale): the window keeps what was typed.
        const documents::CommandResult deleted = documents::slipDelete(*editor_, services());
        if (!deleted.done()) {
            if (!deleted.message.isEmpty())
                ctx().prompter().information(deleted.message);
            return;
        }
        startEmpty();
        codeField()->setFocus();
    }

    // Returning true ends the event here and the widget never sees it; whatever is not handled
    // goes on to the base class.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == calendar_ && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_F11) {
                pickCalendar();
                return true;
            }
            // Enter takes the calendar with the question allowed, so an unknown code may be added,
            // and a known one sends the focus on to the lines.
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                takeCalendar(true);
                return true;
            }
        }
        // By then gridMayBeEntered() has shown the message and moved the focus to the field that
        // is missing, so the grid has no use for the event.
        if (watched == grid_ && event->type() == QEvent::FocusIn && !gridMayBeEntered())
            return true;
        if (watched == grid_ && event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_F11 && grid_->currentIndex().column() == CardCode) {
                pickCard();
                return true;
            }
            // Swallowed so that lines go only through deleteLine(), which asks first and leaves
            // spread lines alone, or through Up on an empty line.
            if (key->key() == Qt::Key_Delete && key->modifiers().testFlag(Qt::ControlModifier))
                return true;
            // Keys of the number pad carry KeypadModifier, so both forms count as a bare key; with
            // Shift or Ctrl held the key goes on to the base class.
            if (key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier) {
                if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
                    return moveInLines(CentreKey::Enter);
                if (key->key() == Qt::Key_Up)
                    return moveInLines(CentreKey::Up);
                if (key->key() == Qt::Key_Down)
                    return moveInLines(CentreKey::Down);
            }
        }
        return CardEditorForm::eventFilter(watched, event);
    }

  private:
    // Whether the code in the box is the window's: the cost centre it loaded or the code it reserved. A code
    // typed and not yet left is left now; one another window holds is refused, and a stored one opens (for
    // a save, shown instead of written over).
    bool codeIsTheWindows(double code, bool storedWillDo) {
        // The same number is not enough: the editor must also have it loaded or reserved, or the
        // code could be stored or held elsewhere.
        if (editor_->header().num("KODU") == code && (editor_->isLoaded() || editor_->holdsRow()))
            return true;
        const auto reserved = editor_->codeLeft(code);
        if (reserved.refusal) {
            ctx().prompter().information(*reserved.refusal);
            codeField()->setFocus();
            return false;
        }
        // Suppose stored code 12 is typed over another and not left. On a save, loadCode() shows
        // cost centre 12 and false stops the save; on a delete, storedWillDo is true and 12 goes
        // on to be deleted.
        if (reserved.opened && !storedWillDo) {
            loadCode(QString::number(code));
            return false;
        }
        return editor_->isLoaded() || editor_->holdsRow();
    }

    // The cell being typed lands first (a code typed takes its card), then the key moves the cursor.
    bool moveInLines(CentreKey key) {
        const QModelIndex current = grid_->currentIndex();
        // False hands the key back to eventFilter() as not handled, true ends it there.
        if (!current.isValid())
            return false;
        if (QWidget* editor = grid_->indexWidget(current)) {
            // Committing writes the typed text into lines_ and so runs cellChanged() at once.
            // Without it lineState() below would judge the line by its old code and name, and
            // Enter on a freshly typed code would go wrong. NoHint closes the editor without
            // opening the next cell, as the move is decided here.
            emit grid_->itemDelegate()->commitData(editor);
            emit grid_->itemDelegate()->closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
        const int row = current.row();
        const CentreMove move =
            centreLinesMove(key, row, current.column(), lines_->rowCount(), CentreColumns, lineState(row));
        switch (move.kind) {
            case CentreMove::Default:
                return false;
            case CentreMove::Stay:
                break;
            case CentreMove::To:
                grid_->setCurrentIndex(lines_->index(move.row, move.column));
                break;
            case CentreMove::Append:
                newLine();
                break;
            case CentreMove::Remove:
                lines_->removeRow(row);
                // With three lines, removing row 2 puts the cursor on row 1, and removing row 0
                // keeps it on row 0, now the former second line. With no line left there is no
                // cell to go to.
                if (lines_->rowCount() > 0)
                    grid_->setCurrentIndex(lines_->index(std::max(row - 1, 0), current.column()));
                break;
        }
        return true;
    }

    // Reads the cells as they stand, so unsaved typing counts, and a blank or unreadable figure
    // counts as 0. A filled name stands for an existing card, because cellChanged() empties the
    // name when the code finds none.
    CentreLineState lineState(int row) const {
        const auto figure = [this, row](int column) {
            return format::parseNumber(lines_->item(row, column)->text()).value_or(0) != 0;
        };
        return {figure(CardCode), !lines_->item(row, CardName)->text().trimmed().isEmpty(), figure(Amount)};
    }

    // The lines come after a complete header: entering the grid without one says what is missing and sends
    // the focus there.
    bool gridMayBeEntered() {
        // Uses the same test as the save, so the user learns of a missing header field before
        // typing lines rather than after.
        QVariantMap header = record();
        header.insert(QStringLiteral("KODU"), codeField()->text().trimmed());
        const QString refusal = costCentreHeaderRefusal(header);
        if (refusal.isEmpty())
            return true;
        ctx().prompter().information(refusal);
        // Follows the order of the tests in costCentreHeaderRefusal(): with code and name filled,
        // what is missing can only be part of the calendar.
        if (db::blank(header, "KODU"))
            codeField()->setFocus();
        else if (db::blank(header, "ADI"))
            focusColumn(QStringLiteral("ADI"));
        else
            calendar_->setFocus();
        return false;
    }

    void appendLine(const QVariantMap& line) {
        QList<QStandardItem*> cells;
        // A new line comes in as an empty map: its code cell stays blank rather than showing 0,
        // while the three figures go through formatGeneral() as 0.
        for (int column = 0; column < CentreColumns; ++column) {
            const QVariant value = line.value(QString::fromLatin1(kCentreLineColumns[column]));
            QString text;
            if (column == CardCode)
                text = db::number(line, "GENELGIDERKODU") == 0 ? QString() : code_forms::codeText(value);
            else if (column == Amount || column == CurrencyAmount || column == Rate)
                text = format::formatGeneral(value.toDouble());
            else
                text = value.toString();
            auto* cell = new QStandardItem(text);
            // The name is never typed; cellChanged() fills it from the card of the code beside it.
            if (column == CardName)
                cell->setEditable(false);
            cells << cell;
        }
        // The code cell also carries what the grid does not show: SIRA under UserRole and ISARET
        // under UserRole + 1. linesInWindow() sends both back, and deleteLine() reads the second.
        cells[CardCode]->setData(line.value(QStringLiteral("SIRA")), Qt::UserRole);
        cells[CardCode]->setData(line.value(QStringLiteral("ISARET")), Qt::UserRole + 1);
        // A spread line can be read but not typed in, since a save would pass over the change.
        if (db::number(line, "ISARET") == 1)
            for (QStandardItem* cell : cells) cell->setEditable(false);
        // The row joins the model only once its cells are complete, so filling them raises no
        // itemChanged and asks no questions about cards.
        lines_->appendRow(cells);
    }

    // Goes the way of appendLine() backwards, without the name, which saveCostCentre() takes from
    // the card. A line without a code is still handed over, so there is one entry for each grid
    // row; saveCard() relies on that when it matches the returned numbers by row.
    std::vector<QVariantMap> linesInWindow() const {
        std::vector<QVariantMap> lines;
        for (int row = 0; row < lines_->rowCount(); ++row) {
            QVariantMap line;
            const QStandardItem* code = lines_->item(row, CardCode);
            line.insert(QStringLiteral("SIRA"), code->data(Qt::UserRole));
            line.insert(QStringLiteral("ISARET"), code->data(Qt::UserRole + 1));
            line.insert(QStringLiteral("GENELGIDERKODU"), format::parseNumber(code->text()).value_or(0));
            for (const int column : {Amount, CurrencyAmount, Rate})
                line.insert(QString::fromLatin1(kCentreLineColumns[column]),
                            format::parseNumber(lines_->item(row, column)->text()).value_or(0));
            line.insert(QStringLiteral("DOVIZTURU"), lines_->item(row, Currency)->text());
            lines.push_back(line);
        }
        return lines;
    }

    // A cell typed: the card's name follows its code; an amount that is no number is refused and cleared.
    void cellChanged(QStandardItem* cell) {
        // Writing the name or clearing a figure below raises itemChanged again, and this ends that
        // nested call at once.
        if (filling_)
            return;
        const int column = cell->column();
        filling_ = true;
        if (column == CardCode) {
            const auto code = format::parseNumber(cell->text());
            // An empty or unreadable code finds no card, and the name cell is then emptied, which
            // marks the line as one without a card.
            const auto card = code ? findOverheadCard(db(), scope(), *code) : std::nullopt;
            lines_->item(cell->row(), CardName)
                ->setText(card ? card->value(QStringLiteral("ADI")).toString().left(24) : QString());
            // Emptying the code asks nothing. Any other text without a card offers to add one, and
            // the form opens with the number typed, or 0 when the text is no number.
            if (!cell->text().isEmpty() && !card &&
                ctx().prompter().confirm(
                    QStringLiteral("Genel Gider Kartı Tanımlı Değil, Eklemek İstermisiniz ?"),
                    QStringLiteral("Dikkat")))
                ctx().forms().open(QStringLiteral("Tgenelgiderkarti"),
                                   QVariantMap{{QStringLiteral("KODU"), code.value_or(0)}});
        } else if ((column == Amount || column == CurrencyAmount || column == Rate) &&
                   !cell->text().isEmpty() && !format::parseNumber(cell->text())) {
            // The message quotes the refused text, so it has to come before the cell is emptied.
            ctx().prompter().information(
                card_form::invalidNumberMessage(lines_->horizontalHeaderItem(column)->text(), cell->text()));
            cell->setText(QString());
        }
        filling_ = false;
    }

    void pickCard() {
        const auto row = ctx().pickers().pick(QStringLiteral("Tgenelgiderlistesi"), {});
        if (!row)
            return;
        // Setting the text runs cellChanged(), so a picked code gets its name the same way as a
        // typed one. The F11 branch calls this only with the cursor in the code column, so there
        // is a current row.
        lines_->item(grid_->currentIndex().row(), CardCode)
            ->setText(code_forms::codeText(row->value("KODU")));
    }

    void pickCalendar() {
        const auto row = ctx().pickers().pick(QStringLiteral("Tmaliyettakvimilistesi"), {});
        if (row) {
            calendar_->setText(code_forms::codeText(row->value(QStringLiteral("KODU"))));
            // With false there is no offer to add a card, and the focus stays on the calendar box
            // instead of going on to the lines.
            takeCalendar(false);
        }
        calendar_->setFocus();
    }

    // The calendar under the typed code becomes the header's; an unknown one may be added.
    void takeCalendar(bool asks) {
        const auto code = format::parseNumber(calendar_->text());
        const auto calendar = code ? findCostCalendar(db(), scope(), *code) : std::nullopt;
        if (!calendar) {
            // Empty or unreadable text asks nothing, because the new card needs a number to open
            // with.
            if (asks && code &&
                ctx().prompter().confirm(
                    QStringLiteral("Maliyet Takvimi Kartı Tanımlı Değil, Eklemek İstermisiniz ?"),
                    QStringLiteral("Dikkat")))
                ctx().forms().open(QStringLiteral("Tmaliyettakvimi"),
                                   QVariantMap{{QStringLiteral("KODU"), *code}});
            return;
        }
        setValue(QStringLiteral("MALIYETTAKVIMIKODU"), calendar->code);
        setValue(QStringLiteral("MALIYETTAKVIMIADI"), calendar->name);
        setValue(QStringLiteral("BASLANGICTARIHI"), calendar->first);
        setValue(QStringLiteral("BITISTARIHI"), calendar->last);
        // Comes after the four values are set, because showProduction() reads both dates back from
        // the fields.
        showProduction();
        if (asks)
            grid_->setFocus();
    }

    // The dates are copied from the fields into the editor's header before the editor is asked for
    // its rows, so the receipts belong to the range on the screen and not to the one loaded
    // earlier.
    void showProduction() {
        for (const char* column : {"BASLANGICTARIHI", "BITISTARIHI"})
            editor_->header().set(QString::fromLatin1(column), value(QString::fromLatin1(column)));
        production_->setRows(editor_->viewGridRows(0));
    }

    // Built anew for each command, so the time in it is that of the save or delete and not of the
    // window's opening.
    documents::CommandServices services() { return {ctx().prompter(), ctx().clock().now(), {}, {}}; }

    void newLine() {
        appendLine({});
        // The new row is the last one, so its index is the row count less one: after adding to 3
        // lines, row 3. The cursor is placed before the focus moves, so the grid has a cell to
        // stand on.
        grid_->setCurrentIndex(lines_->index(lines_->rowCount() - 1, CardCode));
        grid_->setFocus();
    }

    void deleteLine() {
        const int row = grid_->currentIndex().row();
        if (lines_->rowCount() == 0 && codeField()->text().trimmed().isEmpty()) {
            ctx().prompter().information(QStringLiteral("Ekranda Silinecek Bilgi Yok"));
            return;
        }
        // Without a current cell the row is -1; this also covers a code in the box with no lines
        // under it, where nothing happens.
        if (row < 0)
            return;
        if (db::number({{"ISARET", lines_->item(row, CardCode)->data(Qt::UserRole + 1)}}, "ISARET") == 1)
            return;  // a spread line belongs to the costing run
        // Only the window's copy goes now. A stored line disappears when the next save replaces
        // the open lines, so closing without a save leaves it in the database.
        if (ctx().prompter().confirm(QStringLiteral("Satırı Silmek İstiyormusunuz ?"),
                                     QStringLiteral("Dikkat")))
            lines_->removeRow(row);
    }

    void buildFields() {
        codeField()->setObjectName(QStringLiteral("KODU"));
        ui::installNumericKeyFilters(codeField());
        auto* name = new QLineEdit(this);
        // The name given to each bind() is the header column the save reads, so it must match the
        // key used in costCentreHeaderRefusal() and saveCostCentre().
        bind(QStringLiteral("ADI"), name);
        typeInUpperCase({name});
        auto* ratio = new QLineEdit(this);
        bind(QStringLiteral("ORAN"), ratio, card_form::FieldKind::Number);
        calendar_ = new QLineEdit(this);
        bind(QStringLiteral("MALIYETTAKVIMIKODU"), calendar_, card_form::FieldKind::Number);
        ui::installNumericKeyFilters(calendar_);
        calendar_->installEventFilter(this);
        auto* calendarName = new QLineEdit(this);
        bind(QStringLiteral("MALIYETTAKVIMIADI"), calendarName);
        auto* first = new QLineEdit(this);
        bind(QStringLiteral("BASLANGICTARIHI"), first, card_form::FieldKind::Date);
        auto* last = new QLineEdit(this);
        bind(QStringLiteral("BITISTARIHI"), last, card_form::FieldKind::Date);
        // These three show the chosen calendar and are filled by takeCalendar(), never by hand.
        for (QLineEdit* shown : {calendarName, first, last}) shown->setReadOnly(true);
        // Return leads from name to ratio to calendar; from there eventFilter() takes over and
        // sends the focus to the lines.
        addFocusStep(name, Qt::Key_Return, ratio);
        addFocusStep(ratio, Qt::Key_Return, calendar_);

        lines_ = new QStandardItemModel(0, CentreColumns, this);
        lines_->setHorizontalHeaderLabels(
            {QStringLiteral("Genel Gider Kodu"), QStringLiteral("Genel Gider Adı"), QStringLiteral("Tutar"),
             QStringLiteral("Döviz Tutar"), QStringLiteral("Döviz Türü"), QStringLiteral("Döviz Kuru")});
        connect(lines_, &QStandardItemModel::itemChanged, this,
                [this](QStandardItem* cell) { cellChanged(cell); });
        auto* grid = new CentreLinesView(this);
        // Tab leaves the last column only of a line with its overhead card.
        grid->tabMayMove = [this] {
            // Columns run from 0 to 5, so Tab is free in 0 to 4, and only in column 5 is
            // centreLinesMove() asked. Any answer but Stay leaves the move to the grid.
            const QModelIndex current = grid_->currentIndex();
            if (!current.isValid() || current.column() + 1 < CentreColumns)
                return true;
            return centreLinesMove(CentreKey::Tab, current.row(), current.column(), lines_->rowCount(),
                                   CentreColumns, lineState(current.row()))
                       .kind != CentreMove::Stay;
        };
        // The function above reads grid_, which is set here, before a key can reach the grid.
        grid_ = grid;
        grid_->setObjectName(QStringLiteral("Satirlar"));
        grid_->setModel(lines_);
        grid_->installEventFilter(this);
        grid_->horizontalHeader()->setStretchLastSection(true);

        auto* productionGrid = new QTableView(this);
        productionGrid->setObjectName(QStringLiteral("UretimSatirlari"));
        // Each entry gives the field of the receipt row, its heading and, for figures, the number
        // format.
        production_ = new code_forms::RowsModel(
            {{QStringLiteral("FISTAR"), QStringLiteral("Üretim Tarihi")},
             {QStringLiteral("FISNO"), QStringLiteral("İşlem No")},
             {QStringLiteral("POZISYON"), QStringLiteral("Parti No")},
             {QStringLiteral("MALKODU"), QStringLiteral("Malzeme Kodu")},
             {QStringLiteral("MALADI"), QStringLiteral("Malzeme Adı")},
             {QStringLiteral("BIRIMI"), QStringLiteral("Birimi")},
             {QStringLiteral("KDV"), QStringLiteral("KDV")},
             {QStringLiteral("MIKTAR"), QStringLiteral("Miktar"), QStringLiteral("###,##0.##")},
             {QStringLiteral("FIYATI"), QStringLiteral("Fiyatı"), QStringLiteral("###,##0.####")},
             {QStringLiteral("KDVSIZISKDUSTUTAR"), QStringLiteral("Tutar"), QStringLiteral("###,##0.#0")},
             {QStringLiteral("DOVIZTURU"), QStringLiteral("Döviz Türü")},
             {QStringLiteral("DOVIZKURU"), QStringLiteral("Döviz Kuru"), QStringLiteral("###,##0.####")},
             {QStringLiteral("DOVIZTUTAR"), QStringLiteral("Döviz Tutar"), QStringLiteral("###,##0.#0")}},
            productionGrid);
        productionGrid->setModel(production_);
        productionGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);

        // Laid out empty here and filled by buildCommands(), which therefore has to run after this
        // method.
        commands_ = new QWidget(this);
        ui::Column{
            ui::Form{QStringLiteral("Kodu"), codeField(), ui::br, QStringLiteral("Adı"), name, ui::br,
                     QStringLiteral("Dağıtım Oranı"), ratio},
            ui::Group{
                QStringLiteral("Maliyet Takvimi"),
                {ui::Form{QStringLiteral("Kodu"), calendar_, calendarName, ui::br,
                          QStringLiteral("Başlagıç Tarihi"), first, QStringLiteral("Bitiş Tarihi"), last}}},
            grid_, ui::Group{QStringLiteral("Maliyetlendirilecek Üretim Girdi Fişleri"), {productionGrid}},
            commands_}
            .attachTo(this);
    }

    void buildCommands() {
        // Save and delete go through save() and remove() of the base class, not straight to
        // saveCard() and deleteCard().
        addCommand(
            QStringLiteral("Kaydet"), QStringLiteral("Kaydet"), Qt::Key_F2, [this] { save(); }, true);
        addCommand(
            QStringLiteral("Sil"), QStringLiteral("Sil"), Qt::Key_F3, [this] { remove(); }, true);
        addCommand(
            QStringLiteral("Satır Sil"), QStringLiteral("SatirSil"), Qt::Key_F4, [this] { deleteLine(); },
            true);
        addCommand(
            QStringLiteral("Satır Ekle"), QStringLiteral("SatirEkle"), Qt::Key_Insert, [this] { newLine(); },
            false);
        addCommand(
            QStringLiteral("Çıkış"), QStringLiteral("Cikis"), QKeySequence(), [this] { close(); }, true);
        // Comes last, when every command it has to place has been added.
        layCommandButtons(commands_);
    }

    // The widgets and models below are made with a Qt parent that deletes them, so these plain
    // pointers own nothing; editor_ alone is owned by the window.
    QLineEdit* calendar_ = nullptr;
    QStandardItemModel* lines_ = nullptr;
    QTableView* grid_ = nullptr;
    code_forms::RowsModel* production_ = nullptr;
    QWidget* commands_ = nullptr;
    std::unique_ptr<CostCentreEditor> editor_;
    // True while the window itself writes to cells of lines_; whoever sets it must set it back, or
    // typed codes no longer fetch their cards.
    bool filling_ = false;
};

}  // namespace

// Builds no window itself: it registers a function under the class name, and each call of that
// function makes a new window with its own editor and lines.
void registerCostCentreWindow(session::FormRegistry& registry) {
    registry.registerForm(QString::fromLatin1(kCostCentreClass),
                          [](session::FormContext& ctx, const std::any& request) -> QWidget* {
                              return new CostCentreWindow(ctx, request);
                          });
}

}  // namespace zitra::planning
