#include "ui/date_box.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>
#include <memory>

#include "testing/date_fields.h"

namespace {

using zitra::ui::DateBox;

// The kinds of date the windows have: a field, a field that may stay empty (a delivery date not known yet),
// and a grid's date cell, edited by the same box without its button.
enum class Kind { Field, EmptyAllowed, Cell };

const char* kindName(Kind kind) {
    switch (kind) {
        case Kind::Field:
            return "field";
        case Kind::EmptyAllowed:
            return "field that may stay empty";
        case Kind::Cell:
            return "grid cell";
    }
    return "";
}

// A grid's cells edited as the document and slip grids edit their date columns.
class DateCells : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
        return new DateBox(parent, DateBox::Use::Cell);
    }
};

// One date of a kind in a window, with a plain field after it to leave it for.
class DateHost {
  public:
    DateHost(Kind kind, const QString& shown) : kind_(kind) {
        auto* layout = new QVBoxLayout(&window_);
        if (kind_ == Kind::Cell) {
            grid_ = new QTableWidget(1, 1);
            grid_->setItemDelegate(new DateCells(grid_));
            grid_->setItem(0, 0, new QTableWidgetItem(shown));
            grid_->setColumnWidth(0, 200);
            layout->addWidget(grid_);
        } else {
            field_ = new DateBox;
            field_->setObjectName(QStringLiteral("tarih"));
            field_->setEmptyAllowed(kind_ == Kind::EmptyAllowed);
            field_->setTypedText(shown);
            field_->setRefusal([this](const QString& typed) { refused_ << typed; });
            layout->addWidget(field_);
        }
        layout->addWidget(next_);
        window_.resize(320, 160);
        window_.show();
        window_.activateWindow();
        if (!QTest::qWaitForWindowActive(&window_))
            ADD_FAILURE() << "the window was never active";
    }

    // The box brought in as a clerk brings it in: a cell's editor opened by F2 first.
    DateBox* box() {
        if (field_)
            return field_;
        grid_->setFocus(Qt::TabFocusReason);
        grid_->setCurrentCell(0, 0);
        QTest::keyClick(grid_, Qt::Key_F2);
        auto* editor = grid_->findChild<DateBox*>();
        if (!editor)
            ADD_FAILURE() << "F2 opened no date box on the cell";
        return editor;
    }

    // Leaves the date (Tab to the next field, Enter on a cell) and reads what it holds then.
    QString leave(DateBox* box) {
        if (kind_ == Kind::Cell) {
            QTest::keyClick(box, Qt::Key_Return);
            // The delegate commits a cell's editor once the key press is over.
            QApplication::processEvents();
            return grid_->item(0, 0)->text();
        }
        QTest::keyClick(box, Qt::Key_Tab);
        if (!next_->hasFocus())
            ADD_FAILURE() << "Tab did not leave the date";
        return field_->text();
    }

    QStringList refused() const { return refused_; }
    QLineEdit* next() const { return next_; }

  private:
    Kind kind_;
    QWidget window_;
    DateBox* field_ = nullptr;
    QTableWidget* grid_ = nullptr;
    QLineEdit* next_ = new QLineEdit;
    QStringList refused_;
};

// A window's own step on a key of the box, hung on it as the windows hang theirs.
class KeyStep : public QObject {
  public:
    KeyStep(QObject* parent, int key, int* runs) : QObject(parent), key_(key), runs_(runs) {}

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == key_)
            ++*runs_;
        return false;
    }

  private:
    int key_;
    int* runs_;
};

constexpr int kByTab = -1;
constexpr int kOnDot = -2;

// Each kind of date, reached by a click on a part of it or by Tab (or F2 on a cell), then typed over: what it
// holds once left. A field refuses a date that does not exist with its message and keeps its last date; a
// cell hands what was typed to its grid, which refuses it with the grid's own message.
TEST(DateBox, aTypedDateLandsWhereTheCaretStandsInEveryKindOfDate) {
    const struct {
        const char* how;
        const char* shown;
        int clickBefore;  // the character the click lands before; kByTab; kOnDot: on the right half of the
                          // dot after the day
        const char* typed;
        const char* field;  // what a field shows once left
        const char* cell;   // what a cell hands to its grid
        bool refused;       // a field told its refusal
    } cases[] = {
        {"year clicked, typed over", "31.12.2026", 6, "2027", "31.12.2027", "31.12.2027", false},
        {"a whole date without dots by Tab", "20.02.2026", kByTab, "31122027", "31.12.2027", "31.12.2027",
         false},
        {"a whole date with dots by Tab", "20.02.2026", kByTab, "15.03.2026", "15.03.2026", "15.03.2026",
         false},
        {"day clicked, a whole date with dots", "31.12.2026", 0, "15.03.2026", "15.03.2026", "15.03.2026",
         false},
        {"day clicked, a whole date without dots", "31.12.2026", 0, "05012027", "05.01.2027", "05.01.2027",
         false},
        {"the day alone by Tab keeps the rest", "31.12.2026", kByTab, "28", "28.12.2026", "28.12.2026",
         false},
        {"month clicked", "31.12.2026", 3, "10", "31.10.2026", "31.10.2026", false},
        {"a click on the right half of the dot types the month", "15.12.2026", kOnDot, "06", "15.06.2026",
         "15.06.2026", false},
        {"a click on the second digit of the day types the day", "31.12.2026", 1, "05", "05.12.2026",
         "05.12.2026", false},
        {"a click on the last digit of the year types the year", "31.12.2026", 9, "2029", "31.12.2029",
         "31.12.2029", false},
        {"one digit of a month is no month", "31.12.2026", 3, "1", "31.12.2026", "31.1.2026", true},
        {"the dot after one digit of the day leaves it unfinished", "31.12.2026", 0, "5.03", "31.12.2026",
         "5.03.2026", true},
        {"a month with no 31st", "31.12.2026", 3, "06", "31.12.2026", "31.06.2026", true},
        {"no 29th of February that year", "15.03.2026", kByTab, "29022026", "15.03.2026", "29.02.2026", true},
        {"a 29th of February of a leap year", "15.03.2026", kByTab, "29022028", "29.02.2028", "29.02.2028",
         false},
        {"a month 13", "31.12.2026", 3, "13", "31.12.2026", "31.13.2026", true},
        {"letters are not taken", "31.12.2026", 0, "ab", "31.12.2026", "31.12.2026", false},
        {"letters over the whole date leave it", "31.12.2026", kByTab, "ab ", "31.12.2026", "31.12.2026",
         false},
    };
    for (const Kind kind : {Kind::Field, Kind::EmptyAllowed, Kind::Cell}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(kindName(kind)) + ": " + c.how);
            DateHost host(kind, QString::fromLatin1(c.shown));
            DateBox* box = host.box();
            ASSERT_TRUE(box);
            ASSERT_EQ(box->text(), QString::fromLatin1(c.shown));
            const QString typed = QString::fromLatin1(c.typed);
            if (c.clickBefore == kByTab) {
                if (kind == Kind::Cell)
                    QTest::keyClicks(box, typed);
                else
                    zitra::testing::tabIntoDateAndType(box, typed);
            } else if (c.clickBefore == kOnDot) {
                zitra::testing::clickDate(box, zitra::testing::dateCharacterEnd(box, 2));
                QTest::keyClicks(box, typed);
            } else {
                zitra::testing::clickIntoDateAndType(box, c.clickBefore, typed);
            }
            const QString left = host.leave(box);
            if (kind == Kind::Cell) {
                EXPECT_EQ(left, QString::fromLatin1(c.cell));
                continue;
            }
            EXPECT_EQ(left, QString::fromLatin1(c.field));
            EXPECT_EQ(box->date(),
                      QDate::fromString(QString::fromLatin1(c.field), QStringLiteral("dd.MM.yyyy")));
            if (c.refused)
                EXPECT_EQ(host.refused(), QStringList{QString::fromLatin1(c.cell)});
            else
                EXPECT_TRUE(host.refused().isEmpty()) << host.refused().join(u',').toStdString();
        }
    }
}

// Wherever a click lands in a part of the date (either half of each of its digits, either half of a dot, the
// middle of a digit, past the year) or a double click on one of its digits, the part is selected: the digits
// typed replace it and nothing else, so the year is never changed by typing into the day or the month. The
// part's last digit selects the next part, which the digits typed on replace in turn.
TEST(DateBox, theDigitsTypedAfterAClickReplaceThePartClickedWhereverTheClickLands) {
    const struct {
        const char* part;
        const char* typed;
        const char* left;     // what the date shows once left
        const char* typedOn;  // the part's digits and more
        const char* leftOn;
    } parts[] = {
        {"day", "05", "05.12.2026", "0503", "05.03.2026"},
        {"month", "01", "31.01.2026", "012027", "31.01.2027"},
        {"year", "2027", "31.12.2027", "20279", "31.12.2027"},
    };
    enum class Click { LeftHalf, RightHalf, Middle, Double, PastTheEnd };
    struct Place {
        Click click;
        int character;
    };
    // Each click and the part of "31.12.2026" it falls in: a dot splits at its middle between the parts on
    // either side.
    std::vector<std::pair<Place, int>> places;
    const int partOf[] = {0, 0, 0, 1, 1, 1, 2, 2, 2, 2};
    for (int character = 0; character < 10; ++character) {
        places.push_back({{Click::LeftHalf, character}, partOf[character]});
        places.push_back({{Click::RightHalf, character},
                          character == 2   ? 1
                          : character == 5 ? 2
                                           : partOf[character]});
        if (character != 2 && character != 5) {
            places.push_back({{Click::Middle, character}, partOf[character]});
            places.push_back({{Click::Double, character}, partOf[character]});
        }
    }
    places.push_back({{Click::PastTheEnd, 10}, 2});
    const char* clickNames[] = {"left half", "right half", "middle", "double click", "past the end"};
    for (const Kind kind : {Kind::Field, Kind::Cell}) {
        for (const auto& [place, part] : places) {
            for (const bool on : {false, true}) {
                SCOPED_TRACE(std::string(kindName(kind)) + ": " + clickNames[int(place.click)] +
                             " of character " + std::to_string(place.character) + ", typed " +
                             (on ? parts[part].typedOn : parts[part].typed));
                DateHost host(kind, QStringLiteral("31.12.2026"));
                DateBox* box = host.box();
                ASSERT_TRUE(box);
                QPoint at;
                switch (place.click) {
                    case Click::LeftHalf:
                    case Click::PastTheEnd:
                        at = zitra::testing::dateCaretPoint(box, place.character);
                        break;
                    case Click::RightHalf:
                        at = zitra::testing::dateCharacterEnd(box, place.character);
                        break;
                    case Click::Middle:
                    case Click::Double:
                        at = zitra::testing::dateCharacterMiddle(box, place.character);
                        break;
                }
                zitra::testing::clickDate(box, at);
                if (place.click == Click::Double)
                    QTest::mouseDClick(box, Qt::LeftButton, Qt::NoModifier, at);
                const auto& expected = parts[part];
                EXPECT_EQ(box->selectedText(), QStringLiteral("31.12.2026").mid(part * 3, part == 2 ? 4 : 2));
                QTest::keyClicks(box, QString::fromLatin1(on ? expected.typedOn : expected.typed));
                EXPECT_EQ(host.leave(box), QString::fromLatin1(on ? expected.leftOn : expected.left));
                EXPECT_TRUE(host.refused().isEmpty()) << host.refused().join(u',').toStdString();
            }
        }
    }
}

// Emptied, a field that may stay empty holds no date; any other field refuses the empty text and keeps its
// date.
TEST(DateBox, anEmptiedDateIsNoDateOnlyWhereTheFieldAllowsIt) {
    for (const Kind kind : {Kind::Field, Kind::EmptyAllowed}) {
        SCOPED_TRACE(kindName(kind));
        DateHost host(kind, QStringLiteral("31.12.2026"));
        DateBox* box = host.box();
        zitra::testing::tabIntoDateAndType(box, QString());
        QTest::keyClick(box, Qt::Key_Delete);
        const QString left = host.leave(box);
        if (kind == Kind::EmptyAllowed) {
            EXPECT_TRUE(zitra::ui::isEmptyDateText(left)) << left.toStdString();
            EXPECT_FALSE(box->date().isValid());
            EXPECT_TRUE(host.refused().isEmpty());
        } else {
            EXPECT_EQ(left, QStringLiteral("31.12.2026"));
            EXPECT_EQ(box->date(), QDate(2026, 12, 31));
            EXPECT_EQ(host.refused().size(), 1);
        }
    }
}

// Enter on a date that does not exist is refused as leaving it is: the window's Enter step (moving on, a
// look-up) never sees it, and the box shows its last date again, wholly selected for the next try.
TEST(DateBox, enterOnADateThatDoesNotExistIsRefusedBeforeTheWindowsStep) {
    DateHost host(Kind::Field, QStringLiteral("31.12.2026"));
    DateBox* box = host.box();
    int steps = 0;
    box->installEventFilter(new KeyStep(box, Qt::Key_Return, &steps));
    // The window hangs its steps on the box before the clerk first comes into it.
    host.next()->setFocus(Qt::TabFocusReason);
    zitra::testing::clickIntoDateAndType(box, 3, "02");
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(steps, 0);
    EXPECT_EQ(host.refused(), QStringList{QStringLiteral("31.02.2026")});
    EXPECT_EQ(box->text(), QStringLiteral("31.12.2026"));
    EXPECT_EQ(box->selectedText(), QStringLiteral("31.12.2026"));
    zitra::testing::clickIntoDateAndType(box, 0, "28");
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(box->date(), QDate(2026, 12, 28));
}

// However small its window is made and whatever font it is given (before it shows or while it stands), a date
// field shows "88.88.8888" whole with its button beside it: measured by the field's own font metrics, so no
// font of the machine is assumed.
TEST(DateBox, aDateFieldIsWideEnoughForItsWidestDateInItsOwnFont) {
    const QFont base = QApplication::font();
    const struct {
        const char* how;
        qreal points;
        bool bold;
        bool changedWhileShown;
    } cases[] = {
        {"the program's font", 0, false, false},
        {"small", 7, false, false},
        {"large", 16, false, false},
        {"large and bold", 16, true, false},
        {"grown while shown", 20, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        QWidget window;
        auto* form = new QFormLayout(&window);
        auto* box = new DateBox(QDate(2026, 12, 31));
        box->setObjectName(QStringLiteral("tarih"));
        auto* beside = new QLineEdit;
        form->addRow(QStringLiteral("Tarihi"), box);
        form->addRow(QStringLiteral("Açıklama"), beside);
        QFont font = base;
        if (c.points > 0)
            font.setPointSizeF(c.points);
        font.setBold(c.bold);
        if (!c.changedWhileShown)
            box->setFont(font);
        window.show();
        window.resize(1, 1);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        if (c.changedWhileShown) {
            box->setFont(font);
            QApplication::processEvents();
            window.resize(1, 1);
            QApplication::processEvents();
        }
        for (const char* shown : {"88.88.8888", "31.12.2026", "00.00.0000"}) {
            box->setText(QString::fromLatin1(shown));
            EXPECT_EQ(zitra::testing::dateFieldCut(box), QString())
                << shown << " at " << box->width() << " px";
        }
        const QFontMetrics metrics(font);
        EXPECT_GE(box->width(),
                  metrics.horizontalAdvance(QStringLiteral("88.88.8888")) + box->calendarButton()->width());
        EXPECT_TRUE(box->calendarButton()->isVisible());
    }
}

}  // namespace
