#include "testing/hostile_input_walk.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <cmath>
#include <cstdio>
#include <optional>

#include "db/database.h"
#include "format/number_text.h"
#include "session/form_context.h"
#include "session/form_registry.h"
#include "testing/scripted_prompter.h"
#include "testing/stored_texts_check.h"
#include "testing/widget_helpers.h"
#include "ui/numeric_key_down_filter.h"

namespace zitra::testing {

namespace {

// What a number field is given, and what the rules read it as where they take it.
struct NumberText {
    const char* typed;
    std::optional<double> reads;
    bool pasted = false;
};
const NumberText kNumberTexts[] = {
    {"abc", std::nullopt},
    {"1.000", 1.0},
    {"1.000,50", 1000.5},
    {"1,2,3", std::nullopt},
    {"-0", 0.0},
    {"99999999999999999999", std::nullopt},
    {"1e308", std::nullopt},
    {"NaN", std::nullopt},
    {"O'NEIL", std::nullopt},
    {"1.000,50", 1000.5, true},
    {"-1.250,00", -1250.0, true},
};

const QStringList& textTexts() {
    return walkTexts();
}

// What the window being walked showed, kept by the typing helpers below (free functions the walk's loops
// share); null outside a walk.
struct Showing {
    ShownTexts* texts = nullptr;
    QString window;
};
Showing showing;

void remember(const QString& shown) {
    if (showing.texts)
        showing.texts->add(showing.window, shown);
}

// Texts that only the server or the driver writes: a clerk must never read them.
bool serversOwnText(const QString& message) {
    for (const char* part :
         {"Data too long", "is not a valid integer value", "Incorrect ", "Out of range value",
          "You have an error in your SQL syntax", "Unknown column", "doesn't exist"})
        if (message.contains(QLatin1String(part)))
            return true;
    return false;
}

bool isNumberField(const QLineEdit* edit) {
    return edit->findChild<ui::NumericKeyDownFilter*>(QString(), Qt::FindDirectChildrenOnly) != nullptr;
}

bool typable(const QLineEdit* edit) {
    return edit->isVisible() && edit->isEnabled() && !edit->isReadOnly();
}

// The fields a user can type into: line edits of their own (not a grid's cell editor, a spin box's, a date
// edit's or a drop-down's inner edit), enabled, shown and not read-only.
QList<QPointer<QLineEdit>> typableFields(QWidget* window) {
    QList<QPointer<QLineEdit>> fields;
    for (QLineEdit* edit : window->findChildren<QLineEdit*>()) {
        if (!typable(edit))
            continue;
        bool inner = false;
        for (QWidget* up = edit->parentWidget(); up && up != window; up = up->parentWidget())
            if (qobject_cast<QAbstractItemView*>(up) || qobject_cast<QAbstractSpinBox*>(up) ||
                qobject_cast<QComboBox*>(up))
                inner = true;
        if (!inner)
            fields << edit;
    }
    return fields;
}

// Types the text into the field as the user does (over what it holds, or pasted), then Enter and Tab.
void give(QLineEdit* field, const QString& text, bool pasted) {
    const QPointer<QLineEdit> kept = field;
    if (pasted) {
        QApplication::clipboard()->setText(text);
        field->setFocus(Qt::OtherFocusReason);
        field->selectAll();
        pressKey(field, Qt::Key_V, Qt::ControlModifier);
    } else {
        replaceText(field, text);
    }
    if (kept)
        remember(kept->text());
    if (kept && kept->hasFocus())
        pressKey(kept, Qt::Key_Return);
    if (QWidget* focused = QApplication::focusWidget())
        pressKey(focused, Qt::Key_Tab);
    QApplication::processEvents();
    if (kept)
        remember(kept->text());
}

// The cell editor the grid has open over its current cell, if any.
QLineEdit* openEditorOf(QAbstractItemView* grid) {
    return qobject_cast<QLineEdit*>(grid->indexWidget(grid->currentIndex()));
}

// Types the text into the grid's cell as the user does: the cell made current, the first key opens its
// editor, the rest go into it and Enter ends it. False when the grid did not take the focus or no editor
// opened (a cell that takes no typing, or a first key its editor refuses).
bool giveCell(QTableView* grid, const QModelIndex& cell, const QString& text) {
    grid->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    // Keys go where the focus is: a grid that refused it (a header to fill first) takes none.
    if (!grid->hasFocus())
        return false;
    grid->setCurrentIndex(cell);
    typeText(grid, text.left(1));
    QLineEdit* editor = openEditorOf(grid);
    if (!editor || !editor->hasFocus())
        return false;
    typeText(editor, text.mid(1));
    const QPointer<QLineEdit> open = editor;
    const QPointer<QTableView> view = grid;
    const QPersistentModelIndex shownCell = cell;
    remember(editor->text());
    if (open)
        pressKey(open, Qt::Key_Return);
    QApplication::processEvents();
    QApplication::processEvents();
    if (view && shownCell.isValid())
        remember(shownCell.data().toString());
    return true;
}

// What the cells of the grid's first line show; nothing when it has no line.
QStringList firstLineShown(const QTableView* grid) {
    QStringList shown;
    if (grid->model()->rowCount() == 0)
        return shown;
    for (int column = 0; column < grid->model()->columnCount(); ++column)
        shown << grid->model()->index(0, column).data().toString().trimmed();
    return shown;
}

// The cell a clerk starts a line in: the first editable one the grid shows whose caption names a code ("Stok
// Kodu", "Cari Kodu", "Hesap Kodu"), else the first editable one.
int codeColumnOf(const QTableView* grid) {
    if (grid->model()->rowCount() == 0)
        return -1;
    int first = -1;
    for (int column = 0; column < grid->model()->columnCount(); ++column) {
        if (grid->isColumnHidden(column) || !(grid->model()->index(0, column).flags() & Qt::ItemIsEditable))
            continue;
        if (grid->model()
                ->headerData(column, Qt::Horizontal)
                .toString()
                .contains(u"Kod", Qt::CaseInsensitive))
            return column;
        if (first < 0)
            first = column;
    }
    return first;
}

// True when the grid's first line shows nothing in its code cell: a new line a clerk has not begun.
bool firstLineBlank(const QTableView* grid) {
    const int column = codeColumnOf(grid);
    return column >= 0 && firstLineShown(grid).value(column).isEmpty();
}

// A code the window did not know may have opened its card in a window of its own, as the clerk's "Evet" to
// its question does; the clerk comes back to the window.
void bringBack(QWidget* window) {
    if (QApplication::activeWindow() == window)
        return;
    window->activateWindow();
    (void)QTest::qWaitForWindowActive(window, 1000);
}

}  // namespace

bool HostileInputWalk::enterGrid(const std::string& where, QTableView* grid) {
    const QPointer<QTableView> kept = grid;
    QWidget* window = grid->window();
    // A window asks for its header fields one after another; a few rounds are all any asks for.
    for (int round = 0; round < 4; ++round) {
        bringBack(window);
        grid->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        if (!kept)
            return false;
        expectNoServersText(where + " entered");
        if (grid->hasFocus())
            return true;
        // The field the window sent the focus to is the one it wants first.
        const QPointer<QLineEdit> asked = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        if (!asked || asked->window() != window || !asked->isVisible() || !asked->isEnabled())
            return false;
        if (asked->isReadOnly()) {
            // A field a clerk does not type into (one chosen from a list) leads on to what it needs when
            // left.
            pressKey(asked, Qt::Key_Return);
            if (asked && asked->hasFocus())
                pressKey(asked, Qt::Key_Tab);
            QApplication::processEvents();
            if (!kept)
                return false;
            expectNoServersText(where + " field left");
            continue;
        }
        bool taken = false;
        for (const QString& code : seedCodes_) {
            if (qEnvironmentVariableIsSet("ZITRA_WALK_TIMES"))
                std::fprintf(stderr, "  %s field %s seed code \"%s\"\n", where.c_str(),
                             qPrintable(asked->objectName()), qPrintable(code));
            replaceText(asked, code);
            if (asked && asked->hasFocus())
                pressKey(asked, Qt::Key_Return);
            QApplication::processEvents();
            if (!kept)
                return false;
            expectNoServersText(where + " field given the seed's code \"" + code.toStdString() + '"');
            bringBack(window);
            // Enter leads on from a field that took the code.
            if (!asked || !asked->hasFocus()) {
                taken = true;
                break;
            }
        }
        if (!taken)
            return false;
    }
    return false;
}

void HostileInputWalk::giveFirstLine(const std::string& where, QTableView* grid) {
    const QPointer<QTableView> kept = grid;
    if (seedCodes_.isEmpty() || (grid->model()->rowCount() > 0 && !firstLineBlank(grid)))
        return;
    // Entering the grid gives some their blank line.
    if (!enterGrid(where, grid) || !kept)
        return;
    const int column = codeColumnOf(grid);
    if (column < 0 || !firstLineShown(grid).value(column).isEmpty())
        return;
    for (const QString& code : seedCodes_) {
        const QStringList before = firstLineShown(grid);
        if (qEnvironmentVariableIsSet("ZITRA_WALK_TIMES"))
            std::fprintf(stderr, "  %s seed code \"%s\"\n", where.c_str(), qPrintable(code));
        const bool gaveIt = giveCell(grid, grid->model()->index(0, column), code);
        if (!kept)
            return;
        // A cell that opened no editor for typing takes no code.
        if (!gaveIt)
            return;
        expectNoServersText(where + " given the seed's code \"" + code.toStdString() + '"');
        if (QLineEdit* editor = openEditorOf(grid))
            pressKey(editor, Qt::Key_Escape);
        QApplication::processEvents();
        if (!kept)
            return;
        bringBack(grid->window());
        // The line names a card once its code stands and the card's other cells came with it.
        const QStringList after = firstLineShown(grid);
        bool more = false;
        for (int other = 0; other < after.size(); ++other)
            if (other != column && !after[other].isEmpty() && after[other] != before.value(other))
                more = true;
        if (after.value(column) == code && more) {
            ++linesGiven_;
            return;
        }
    }
}

int HostileInputWalk::walkGrids(const QString& name, QWidget* window) {
    const QPointer<QWidget> open = window;
    int given = 0;
    QList<QPointer<QTableView>> grids;
    for (QTableView* grid : window->findChildren<QTableView*>())
        if (grid->isVisible() && grid->isEnabled() && grid->model() &&
            grid->editTriggers().testFlag(QAbstractItemView::AnyKeyPressed))
            grids << grid;
    for (const QPointer<QTableView>& grid : grids) {
        if (!open.isNull() && grid)
            giveFirstLine(name.toStdString() + " grid " + grid->objectName().toStdString(), grid);
        if (open.isNull() || !grid || grid->model()->rowCount() == 0)
            continue;
        ++gridsWalked_;
        for (int column = 0; column < grid->model()->columnCount(); ++column) {
            if (open.isNull() || !grid || grid->model()->rowCount() == 0)
                break;
            const QModelIndex cell = grid->model()->index(0, column);
            if (grid->isColumnHidden(column) || !(cell.flags() & Qt::ItemIsEditable))
                continue;
            ++given;
            const std::string where = name.toStdString() + " grid " + grid->objectName().toStdString() +
                                      " column " + std::to_string(column);
            QList<std::pair<QString, std::optional<double>>> texts;
            for (const NumberText& text : kNumberTexts)
                if (!text.pasted)
                    texts.append({QString::fromUtf8(text.typed), text.reads});
            for (const QString& text : textTexts()) texts.append({text, std::nullopt});
            // What the line held before the walk typed into the cell: a cell given back to it read nothing.
            const QString held = grid->model()->index(0, column).data().toString().trimmed();
            for (const auto& [text, reads] : texts) {
                if (open.isNull() || !grid || grid->model()->rowCount() == 0)
                    break;
                if (qEnvironmentVariableIsSet("ZITRA_WALK_TIMES"))
                    std::fprintf(stderr, "  %s \"%s\"\n", where.c_str(), qPrintable(text.left(24)));
                bringBack(window);
                const QString before = grid->model()->index(0, column).data().toString().trimmed();
                const bool typed = giveCell(grid, grid->model()->index(0, column), text);
                EXPECT_FALSE(open.isNull())
                    << where << " given \"" << text.left(24).toStdString() << "\" ended the window";
                if (open.isNull())
                    return given;
                const bool told =
                    expectNoServersText(where + " given \"" + text.left(24).toStdString() + '"');
                // A cell left open (a refusal keeps it) is closed as Escape would before the next text.
                if (grid)
                    if (QLineEdit* editor = openEditorOf(grid))
                        pressKey(editor, Qt::Key_Escape);
                QApplication::processEvents();
                if (!typed || open.isNull() || !grid || grid->model()->rowCount() == 0)
                    continue;
                // A cell that took the text without a word shows the figure the rules read it as; a refusal
                // says so and shows what the line holds. A text no rule reads as a figure may stand in a text
                // cell.
                const QString shown = grid->model()->index(0, column).data().toString().trimmed();
                if (shown == before || shown == held || shown.isEmpty())
                    continue;
                const std::optional<double> read = format::parseNumber(shown);
                if (!read)
                    continue;
                const std::string seen = where + " given \"" + text.left(24).toStdString() + "\" shows \"" +
                                         shown.toStdString() + "\" over \"" + before.toStdString() + '"';
                EXPECT_FALSE(*read == 0.0 && std::signbit(*read)) << seen;
                if (reads && !told) {
                    EXPECT_DOUBLE_EQ(*read, *reads) << seen;
                }
            }
        }
    }
    return given;
}

HostileInputWalk::HostileInputWalk(ScriptedPrompter& prompter)
    : HostileInputWalk([&prompter] {
          const QStringList shown = prompter.messageTexts();
          prompter.clearRecorded();
          return shown;
      }) {}

bool HostileInputWalk::expectNoServersText(const std::string& where) {
    const QStringList shown = messages_();
    for (const QString& message : shown)
        EXPECT_FALSE(serversOwnText(message)) << where << ": " << message.toStdString();
    return !shown.isEmpty();
}

int HostileInputWalk::walkWindow(const QString& name, QWidget* window) {
    showing = {&shown_, name};
    struct EndOfWalk {
        ~EndOfWalk() { showing = {}; }
    } endOfWalk;
    const QPointer<QWidget> open = window;
    window->activateWindow();
    (void)QTest::qWaitForWindowActive(window, 1000);
    // The grids first, while the header holds what the window opened with: a clerk fills it in before the
    // lines, and the header fields' texts would keep the grid from being entered.
    int given = walkGrids(name, window);
    if (open.isNull())
        return given;
    bringBack(window);
    const QList<QPointer<QLineEdit>> fields = typableFields(window);
    for (int f = 0; f < fields.size(); ++f) {
        const QPointer<QLineEdit>& field = fields[f];
        if (!field || !typable(field))
            continue;
        ++given;
        const bool number = isNumberField(field);
        const std::string fieldName = name.toStdString() + " field " + field->objectName().toStdString() +
                                      " (" + std::to_string(f) + ")";
        auto gave = [&](const QString& typed, bool pasted) {
            give(field, typed, pasted);
            const std::string where = fieldName + " given \"" + typed.left(24).toStdString() + '"';
            EXPECT_FALSE(open.isNull()) << where << " ended the window";
            if (!open.isNull())
                expectNoServersText(where);
            return where;
        };
        if (number) {
            for (const NumberText& text : kNumberTexts) {
                if (open.isNull() || !field || !typable(field))
                    break;
                const QString before = field->text().trimmed();
                const QString typed = QString::fromUtf8(text.typed);
                const std::string where = gave(typed, text.pasted);
                if (open.isNull())
                    return given;
                if (!field)
                    break;
                const QString shown = field->text().trimmed();
                if (shown == before || shown.isEmpty())
                    continue;
                const std::optional<double> read = format::parseNumber(shown);
                // A text the rules read as no figure may stand until the window's command refuses it with the
                // field's message; a figure it shows must be the one the rules read.
                if (!read)
                    continue;
                EXPECT_FALSE(*read == 0.0 && std::signbit(*read)) << where << " shows -0";
                if (text.reads && shown == typed) {
                    EXPECT_DOUBLE_EQ(*read, *text.reads) << where;
                }
            }
        } else {
            // Each field ends on another of the texts, so that a save stores the long text in some columns
            // and the quote or the fragment in others.
            QStringList texts = textTexts();
            texts.move(f % texts.size(), texts.size() - 1);
            for (const QString& text : texts) {
                if (open.isNull() || !field || !typable(field))
                    break;
                gave(text, false);
                if (open.isNull())
                    return given;
            }
        }
    }
    if (open.isNull())
        return given;
    for (QPushButton* button : window->findChildren<QPushButton*>()) {
        if (button->text().remove(u'&').trimmed() != QStringLiteral("Kaydet") || !button->isVisible() ||
            !button->isEnabled())
            continue;
        click(button);
        QApplication::processEvents();
        // A window may close itself once it has saved.
        if (!open.isNull())
            expectNoServersText(name.toStdString() + " \"Kaydet\"");
        break;
    }
    return given;
}

WalkCount walkEveryRegisteredWindow(session::FormContext& context, HostileInputWalk& walk,
                                    const std::function<QWidget*(const QString& className)>& open) {
    WalkCount count;
    forEachRegisteredWindow(context, open, [&](const QString& className, QWidget* window) {
        count.fields += walk.walkWindow(className, window);
        ++count.windows;
    });
    return count;
}

void expectQuotedTextsStoredLiterally(db::Database& db) {
    auto columns = db.exec(
        QStringLiteral("SELECT TABLE_NAME, COLUMN_NAME FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = "
                       "DATABASE() AND DATA_TYPE IN ('char', 'varchar', 'tinytext', 'text', 'mediumtext', "
                       "'longtext')"));
    std::vector<std::pair<QString, QString>> texts;
    while (columns.next()) texts.emplace_back(columns.value(0).toString(), columns.value(1).toString());
    const QString quote = QStringLiteral("O'NEIL");
    const QString fragment = QStringLiteral("X'; DROP TABLE STOK; --");
    for (const auto& [table, column] : texts) {
        // The names come from the server's own catalogue, never from input.
        const auto found = db.rows(
            QStringLiteral(
                "SELECT `%2` AS t FROM `%1` WHERE `%2` LIKE '%NEIL%' OR `%2` LIKE '%DROP TABLE%' LIMIT 20")
                .arg(table, column));
        for (const QVariantMap& row : found) {
            // A field that takes capitals as they are typed stores them so; the texts hold no letter whose
            // capital the Turkish keys would give otherwise.
            const QString stored = row.value(QStringLiteral("t")).toString().toUpper();
            const bool literal = stored.contains(quote) || stored.contains(fragment) ||
                                 quote.startsWith(stored) || fragment.startsWith(stored);
            EXPECT_TRUE(literal && !stored.contains(QStringLiteral("''")) &&
                        !stored.contains(QStringLiteral("\\'")))
                << table.toStdString() << '.' << column.toStdString() << " holds \"" << stored.toStdString()
                << '"';
        }
    }
}

void expectStoredFiguresSound(db::Database& db) {
    auto columns = db.exec(
        QStringLiteral("SELECT TABLE_NAME, COLUMN_NAME FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = "
                       "DATABASE() AND DATA_TYPE IN ('double', 'float', 'decimal')"));
    QStringList checks;
    while (columns.next()) {
        // The names come from the server's own catalogue, never from input.
        const QString table = columns.value(0).toString();
        const QString column = columns.value(1).toString();
        checks << QStringLiteral(
                      "SELECT '%1.%2' FROM `%1` WHERE ABS(`%2`) >= 1e14 OR CAST(`%2` AS CHAR) = '-0' LIMIT 1")
                      .arg(table, column);
    }
    for (const QString& check : checks) {
        const QVariant found = db.scalar(check);
        if (found.isValid() && !found.isNull())
            ADD_FAILURE() << "stored out of range or -0: " << found.toString().toStdString();
    }
}

}  // namespace zitra::testing
