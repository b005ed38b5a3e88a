/*
 * Tries the widget helpers on small real windows, with the results read from the widgets, their
 * signals or their models. The form tests share a fixture with two line edits, a button and a key
 * recorder; the grid tests each build their own model and view. Where a helper must complain, the
 * test catches the failure it records and checks the wording, so the messages are part of what is
 * kept here.
 */
#include "testing/widget_helpers.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

namespace zitra::testing {
namespace {

// Remembers the keys it was sent, as a grid or an editor with F-key commands would see them.
class KeyRecorder : public QWidget {
  public:
    // In the order they arrived, repeats included.
    QList<int> keys;

  protected:
    // The base class is not called, so the event stays accepted and a key such as Escape stops
    // here and does not go on to the form.
    void keyPressEvent(QKeyEvent* event) override { keys << event->key(); }
};

// Each test gets a fresh form. The layout makes the form the parent of every widget added, so the
// plain `new` objects are deleted with it.
class WidgetHelpersTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The object names matter: the helpers search by them and the expected failure messages
        // quote them.
        form.setObjectName(QStringLiteral("frmStokKarti"));
        auto* layout = new QVBoxLayout(&form);
        auto* code = new QLineEdit;
        code->setObjectName(QStringLiteral("edtMalKodu"));
        code->setMaxLength(6);
        auto* name = new QLineEdit;
        name->setObjectName(QStringLiteral("edtMalAdi"));
        auto* save = new QPushButton(QStringLiteral("Kaydet"));
        save->setObjectName(QStringLiteral("btnKaydet"));
        recorder = new KeyRecorder;
        recorder->setObjectName(QStringLiteral("grid"));
        // A plain QWidget takes no focus by default, unlike the line edits and the button.
        recorder->setFocusPolicy(Qt::StrongFocus);
        layout->addWidget(code);
        layout->addWidget(name);
        layout->addWidget(save);
        layout->addWidget(recorder);
        form.show();
        // The tests send keys and clicks, so the form has to be on the screen first. A fatal
        // failure here keeps the test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    }

    QWidget form;
    KeyRecorder* recorder = nullptr;
};

TEST_F(WidgetHelpersTest, findsAWidgetByNameAndType) {
    QLineEdit* edit = widget<QLineEdit>(&form, QStringLiteral("edtMalKodu"));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->objectName(), QStringLiteral("edtMalKodu"));
}

// The helper does two things at once: it records a failure with the message and throws
// `WidgetNotFound`. The inner macro takes the exception, the outer one the failure.
TEST_F(WidgetHelpersTest, aMissingWidgetFailsTheTestNamingWhatWasSought) {
    EXPECT_NONFATAL_FAILURE(EXPECT_THROW(widget<QLineEdit>(&form, QStringLiteral("edtYok")), WidgetNotFound),
                            "no QLineEdit named \"edtYok\" under QWidget \"frmStokKarti\"");
}

// The name is found but the cast would not fit, and the message says so, which tells a wrong type
// from a missing widget.
TEST_F(WidgetHelpersTest, aWidgetOfAnotherTypeIsNamedInTheFailure) {
    EXPECT_NONFATAL_FAILURE(
        EXPECT_THROW(widget<QLineEdit>(&form, QStringLiteral("btnKaydet")), WidgetNotFound),
        "there is a QPushButton of that name");
}

TEST_F(WidgetHelpersTest, typesTurkishTextKeyByKeyWithinTheFieldsLimits) {
    struct Case {
        const char* field;
        QString typed;
        QString shown;
    };
    // The first text has the dotted and dotless i in both cases, letters that are easily lost
    // between key and text. The second is 9 characters for a field of 6, so the last three are
    // dropped.
    const Case cases[] = {
        {"edtMalAdi", QStringLiteral("Şişe Iğdır İnce çöü"), QStringLiteral("Şişe Iğdır İnce çöü")},
        {"edtMalKodu", QStringLiteral("PORT00123"),
         QStringLiteral("PORT00")},  // max length 6, as a user finds
    };
    for (const Case& c : cases) {
        QLineEdit* edit = widget<QLineEdit>(&form, QString::fromLatin1(c.field));
        typeText(edit, c.typed);
        EXPECT_EQ(edit->text(), c.shown) << c.field;
    }
}

TEST_F(WidgetHelpersTest, typingMovesTheFocusLikeAClick) {
    QLineEdit* code = widget<QLineEdit>(&form, QStringLiteral("edtMalKodu"));
    QLineEdit* name = widget<QLineEdit>(&form, QStringLiteral("edtMalAdi"));
    form.activateWindow();
    bool codeLeft = false;
    // A QLineEdit emits this on Return or when it loses the focus, so it tells whether the second
    // typing really took the focus away from the code field.
    QObject::connect(code, &QLineEdit::editingFinished, [&] { codeLeft = true; });
    typeText(code, QStringLiteral("P1"));
    EXPECT_FALSE(codeLeft);
    typeText(name, QStringLiteral("Limon"));
    EXPECT_TRUE(name->hasFocus());
    EXPECT_TRUE(codeLeft);
}

TEST_F(WidgetHelpersTest, replaceTextOverwritesWhatTheFieldHeld) {
    QLineEdit* name = widget<QLineEdit>(&form, QStringLiteral("edtMalAdi"));
    name->setText(QStringLiteral("Portakal"));
    replaceText(name, QStringLiteral("Mandalina"));
    EXPECT_EQ(name->text(), QStringLiteral("Mandalina"));
    // An empty replacement still has to delete the old text; typing nothing is not enough.
    replaceText(name, QString());
    EXPECT_TRUE(name->text().isEmpty());
}

TEST_F(WidgetHelpersTest, pressesKeysOnTheWidget) {
    // Return and Enter are separate key codes in Qt, the second being the keypad's, so both are
    // sent and told apart.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_F11, Qt::Key_Escape}) pressKey(recorder, key);
    EXPECT_EQ(recorder->keys, (QList<int>{Qt::Key_Return, Qt::Key_Enter, Qt::Key_F11, Qt::Key_Escape}));

    QLineEdit* name = widget<QLineEdit>(&form, QStringLiteral("edtMalAdi"));
    int returns = 0;
    QObject::connect(name, &QLineEdit::returnPressed, [&] { ++returns; });
    pressKey(name, Qt::Key_Return);
    EXPECT_EQ(returns, 1);
}

TEST_F(WidgetHelpersTest, clicksAnEnabledButtonOnly) {
    auto* save = widget<QPushButton>(&form, QStringLiteral("btnKaydet"));
    int clicks = 0;
    // Qt sends no `clicked` from a disabled button, so the count stays at 1 after the second
    // click, as it would for a user.
    QObject::connect(save, &QPushButton::clicked, [&] { ++clicks; });
    click(&form, QStringLiteral("btnKaydet"));
    EXPECT_EQ(clicks, 1);
    save->setEnabled(false);
    click(save);
    EXPECT_EQ(clicks, 1);
}

// The values are stored as they are, not as text, so that a number reaches the delegate as a
// number and is formatted by the locale. An invalid value shows as an empty cell. The model owns
// the items once the row is appended.
QList<QStandardItem*> row(const QVariant& code, const QVariant& amount, const QVariant& note) {
    QList<QStandardItem*> items;
    for (const QVariant& value : {code, amount, note}) {
        auto* item = new QStandardItem;
        item->setData(value, Qt::DisplayRole);
        items << item;
    }
    return items;
}

TEST(ShownRows, aGridShowsOnlyTheRowsItsModelToldItOf) {
    QStandardItemModel model(0, 3);
    QTableView grid;
    grid.setObjectName(QStringLiteral("crateGrid"));
    grid.setModel(&model);
    model.appendRow(row(QStringLiteral("K1"), 2.0, QString()));
    {
        // Rows added behind the view's back are in the model but not on the screen.
        const QSignalBlocker blocked(&model);
        // With the model's signals blocked the view never hears of this row, so the model counts 2
        // and the grid 1. Reading the model alone would report a row the user cannot see.
        model.appendRow(row(QStringLiteral("K2"), 3.0, QString()));
    }
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_EQ(shownRowCount(&grid), 1);
    EXPECT_EQ(shownRows(&grid), (QList<QStringList>{{"K1", "2", ""}}));
    EXPECT_NONFATAL_FAILURE(shownText(&grid, 1, 0),
                            "crateGrid shows no cell at row 1, column 0 (it shows 1 rows)");
}

TEST(ShownRows, theTextsAreTheVisibleColumnsInScreenOrderAsTheDelegateFormatsThem) {
    QStandardItemModel model(0, 3);
    QTableView grid;
    grid.setModel(&model);
    // The delegate formats numbers by the view's locale, so 1.5 is shown as "1,5".
    grid.setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    model.appendRow(row(QStringLiteral("K1"), 1.5, QStringLiteral("not")));
    model.appendRow(row(QStringLiteral("K2"), 2.25, QStringLiteral("gizli satır")));
    model.appendRow(row(QStringLiteral("K3"), QVariant(), QStringLiteral("son")));
    grid.setColumnHidden(0, true);
    // Puts column 2 ahead of column 1. With column 0 hidden, a row reads note then amount: "not",
    // "1,5".
    grid.horizontalHeader()->moveSection(2, 1);
    grid.setRowHidden(1, true);
    EXPECT_EQ(shownRowCount(&grid), 2);
    EXPECT_EQ(shownRows(&grid), (QList<QStringList>{{"not", "1,5"}, {"son", ""}}));
    // Row and column are the model's, not places on the screen: this is the third row and the note
    // column, though the row is the second one shown and the column the first.
    EXPECT_EQ(shownText(&grid, 2, 2), "son");
    EXPECT_NONFATAL_FAILURE(shownText(&grid, 0, 0), "shows no cell at row 0, column 0");
}

// A drop-down of two states in its cells, as a grid's delegate offers them.
class StateDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Every cell gets the same two choices. The parent given by the view owns the box.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
        auto* box = new QComboBox(parent);
        box->addItems({QStringLiteral("Bekliyor"), QStringLiteral("Tartıldı")});
        return box;
    }
};

TEST(CellEditing, aCellIsTypedIntoAndADropDownChosenAsAUserDoesIt) {
    QStandardItemModel model(0, 3);
    model.appendRow(row(QStringLiteral("K1"), QStringLiteral("Bekliyor"), QString()));
    QTableView grid;
    grid.setObjectName(QStringLiteral("grid"));
    grid.setModel(&model);
    // A view does not take over a delegate set for a column, so the grid is made its parent to
    // have it deleted.
    grid.setItemDelegateForColumn(1, new StateDelegate(&grid));
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    QStringList edited;
    // Counts the changes that reach the model, so an edit that was only typed and never committed,
    // or one committed twice, would show in the list.
    QObject::connect(&model, &QStandardItemModel::itemChanged,
                     [&](QStandardItem* item) { edited << item->text(); });

    typeIntoCell(&grid, 0, 0, QStringLiteral("Şeftali"));
    chooseInCell(&grid, 0, 1, QStringLiteral("Tartıldı"));
    EXPECT_EQ(edited, (QStringList{"Şeftali", "Tartıldı"}));
    EXPECT_EQ(shownRows(&grid), (QList<QStringList>{{"Şeftali", "Tartıldı", ""}}));
    EXPECT_NONFATAL_FAILURE(chooseInCell(&grid, 0, 1, QStringLiteral("Yok")), "the drop-down has no \"Yok\"");
    // Column 0 has the default delegate, which opens a line edit for a text, so there is no
    // drop-down to choose from.
    EXPECT_NONFATAL_FAILURE(chooseInCell(&grid, 0, 0, QStringLiteral("K1")),
                            "grid: no drop-down opened at row 0");
}

TEST(CellEditing, aDoubleClickReachesOnlyARowTheGridShows) {
    QStandardItemModel model(0, 3);
    model.appendRow(row(QStringLiteral("K1"), 1.0, QString()));
    QTableView grid;
    grid.setObjectName(QStringLiteral("grid"));
    grid.setModel(&model);
    // A double click would otherwise open an editor; the `doubleClicked` signal comes either way.
    grid.setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    QList<int> rows;
    QObject::connect(&grid, &QTableView::doubleClicked,
                     [&](const QModelIndex& index) { rows << index.row(); });
    doubleClickCell(&grid, 0, 2);
    EXPECT_NONFATAL_FAILURE(doubleClickCell(&grid, 1),
                            "grid shows no cell at row 1, column 0 to double-click");
    // One entry only: the click on the row that does not exist must not land on another row.
    EXPECT_EQ(rows, QList<int>{0});
}

}  // namespace
}  // namespace zitra::testing
