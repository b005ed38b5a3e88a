/*
 * Tests the windows for main, sub and detail groups, from typing a name to the stored row. F2
 * saves and F3 deletes, sent through press to whatever has the focus. With an empty code box a
 * save adds a row under the next number; clicking or arrowing to a row loads it, and a save then
 * changes that row. Where a save or deletion is refused, the message is checked, and often the
 * unchanged row count too.
 */
#include <gtest/gtest.h>

#include "code_tables_test_support.h"
#include "testing/widget_helpers.h"

namespace zitra::stock::test {
namespace {

class GroupsTest : public CodeTablesTest {
  protected:
    void addSubGroup(double code, double mainCode, const char* name) {
        insert(QStringLiteral("INSERT INTO altgrup (SIRKOD, KODU, ANAGRUPKODU, ADI) VALUES (?, ?, ?, ?)"),
               {company(), code, mainCode, QString::fromUtf8(name)});
    }
    void choose(QWidget* window, const char* box, const QString& name) {
        auto* combo = widget<QComboBox>(window, QString::fromLatin1(box));
        const int index = combo->findText(name);
        // findText gives -1 for an absent name. Stopping here matters, because setCurrentIndex(-1)
        // would silently empty the box.
        ASSERT_GE(index, 0) << name.toStdString();
        // Moves the focus as a user would, so a following press goes to the box.
        combo->setFocus();
        combo->setCurrentIndex(index);
    }
};

TEST_F(GroupsTest, aNewMainGroupGetsTheNextCodeAndItsNameInCapitals) {
    addRow("grup", 4, "ARMUT");
    QWidget* window = open("Tstokgrup");
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Ana Stok Grup Tanımı"));
    EXPECT_EQ(window->focusWidget(), field(window, "adi"));

    typeText(field(window, "adi"), QStringLiteral("iğde"));
    press(window, Qt::Key_F2);
    // Code 4 is taken, so the next is 5. The capitals follow Turkish rules: i becomes İ, not I.
    EXPECT_EQ(nameOf("grup", 5), QStringLiteral("İĞDE"));
    EXPECT_EQ(
        value(QStringLiteral("SELECT USER FROM grup WHERE SIRKOD = ? AND KODU = 5"), {company()}).toString(),
        QStringLiteral("1"));
    EXPECT_TRUE(field(window, "adi")->text().isEmpty());
    EXPECT_EQ(lookups.reopened, QStringList{QStringLiteral("GRUPT")});
    // The grid is read again, by name.
    EXPECT_EQ(testing::shownText(grid(window), 1, 1), QStringLiteral("İĞDE"));

    // The save emptied the name, so a second F2 has nothing to store and is refused.
    press(window, Qt::Key_F2);
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{QStringLiteral("Açıklama Alanı Boş")});
    EXPECT_EQ(count("grup"), 2);
}

TEST_F(GroupsTest, aSubGroupNeedsItsMainGroupAndCopiesItsCodeAndName) {
    addRow("grup", 1, "ELMA");
    addRow("grup", 2, "PORTAKAL");
    addSubGroup(9, 1, "YEŞİL");
    QWidget* window = open("Tstokgrupalt");

    typeText(field(window, "adi"), QStringLiteral("KAN"));
    press(window, Qt::Key_F2);
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{QStringLiteral("Ana Grup Seçmediniz")});
    EXPECT_EQ(window->focusWidget(), widget<QComboBox>(window, QStringLiteral("anaGrup")));
    EXPECT_EQ(count("altgrup"), 1);

    choose(window, "anaGrup", QStringLiteral("PORTAKAL"));
    // The name KAN is still in its box after the refused save, so only the main group was missing.
    press(window, Qt::Key_F2);
    // Numbered across the company's sub groups, not within the main group.
    const auto row =
        db.rows(QStringLiteral("SELECT ANAGRUPKODU, ANAGRUPADI FROM altgrup WHERE SIRKOD = ? AND KODU = 10"),
                {company()});
    ASSERT_EQ(row.size(), 1u);
    EXPECT_EQ(row[0].value(QStringLiteral("ANAGRUPKODU")).toDouble(), 2);
    EXPECT_EQ(row[0].value(QStringLiteral("ANAGRUPADI")).toString(), QStringLiteral("PORTAKAL"));
    EXPECT_EQ(widget<QComboBox>(window, QStringLiteral("anaGrup"))->currentIndex(), -1);
}

TEST_F(GroupsTest, aRowIsTakenForChangeByClickingItOnlyWhileTheNameIsEmpty) {
    addRow("grup", 3, "ELMA");
    QWidget* window = open("Tstokgrup");

    typeText(field(window, "adi"), QStringLiteral("AYVA"));
    // A name being typed takes precedence: the click must neither overwrite AYVA nor load code 3.
    clickRow(window, 0);
    EXPECT_EQ(field(window, "adi")->text(), QStringLiteral("AYVA"));
    EXPECT_TRUE(field(window, "kodu")->text().isEmpty());

    zitra::testing::replaceText(field(window, "adi"), {});
    clickRow(window, 0);
    EXPECT_EQ(field(window, "kodu")->text(), QStringLiteral("3"));
    EXPECT_EQ(field(window, "adi")->text(), QStringLiteral("ELMA"));

    // Code 3 is loaded, so F2 updates that row and the count stays 1.
    zitra::testing::replaceText(field(window, "adi"), QStringLiteral("ELMA STARKING"));
    press(window, Qt::Key_F2);
    EXPECT_EQ(count("grup"), 1);
    EXPECT_EQ(nameOf("grup", 3), QStringLiteral("ELMA STARKING"));
}

TEST_F(GroupsTest, arrowingThroughDetailGroupsTakesTheirMainAndSubGroupsIntoTheBoxes) {
    addRow("grup", 1, "ELMA");
    addRow("grup", 2, "PORTAKAL");
    addSubGroup(5, 1, "YEŞİL");
    addSubGroup(6, 2, "KAN");
    insert(QStringLiteral(
               "INSERT INTO detaygrup (SIRKOD, KODU, ANAGRUPKODU, ANAGRUPADI, ALTGRUPKODU, ALTGRUPADI, "
               "ADI) VALUES (?, 1, 1, 'ELMA', 5, 'YEŞİL', 'BÜYÜK'), (?, 2, 2, 'PORTAKAL', 6, 'KAN', 'İRİ')"),
           {company(), company()});
    QWidget* window = open("Tstokgrupdetay");
    auto* subBox = widget<QComboBox>(window, QStringLiteral("altGrup"));
    EXPECT_EQ(subBox->count(), 0);

    QTableView* view = grid(window);
    view->setFocus();
    // Down from row 0 lands on row 1, İRİ, whose main group is 2 and sub group 6.
    view->setCurrentIndex(view->model()->index(0, 0));
    zitra::testing::pressKey(view, Qt::Key_Down);
    EXPECT_EQ(field(window, "adi")->text(), QStringLiteral("İRİ"));
    EXPECT_EQ(widget<QComboBox>(window, QStringLiteral("anaGrup"))->currentText(),
              QStringLiteral("PORTAKAL"));
    // Only KAN belongs to main group 2; YEŞİL belongs to 1 and is not offered.
    EXPECT_EQ(subBox->count(), 1);
    EXPECT_EQ(subBox->currentText(), QStringLiteral("KAN"));

    // The Delete key empties a box; the detail group then needs its sub group again.
    zitra::testing::pressKey(subBox, Qt::Key_Delete);
    press(window, Qt::Key_F2);
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{QStringLiteral("Alt Grup Seçmediniz")});
}

TEST_F(GroupsTest, aGroupStillInUseIsNotDeletedAndTheMessageSaysWhere) {
    struct Case {
        const char* window;
        const char* table;
        // Each statement takes the company as its one parameter and refers to group code 1.
        QString useSql;
        QString place;
    };
    const Case cases[] = {
        {"Tstokgrup", "grup",
         QStringLiteral("INSERT INTO stok (SIRKOD, KODU, ADI, GRUPKODU) VALUES (?, 'S1', 'X', 1)"),
         QStringLiteral("Stok Kartları")},
        {"Tstokgrupalt", "altgrup",
         QStringLiteral("INSERT INTO detaygrup (SIRKOD, KODU, ALTGRUPKODU, ADI) VALUES (?, 1, 1, 'X')"),
         QStringLiteral("Detay Gruplar")},
        {"Tstokgrupdetay", "detaygrup",
         QStringLiteral(
             "INSERT INTO stkdet (SIRKOD, FISTUR, FISNO, SIRA, STOKGRUPKODU2) VALUES (?, 20, 1, 1, 1)"),
         QStringLiteral("Stok Hareketleri")},
    };
    for (const Case& c : cases) {
        // Empties the tables again, so each case starts with a single group of code 1. Windows of
        // earlier cases are deleted in TearDown.
        SetUp();
        insert(QStringLiteral("INSERT INTO %1 (SIRKOD, KODU, ADI) VALUES (?, 1, 'KULLANILAN')")
                   .arg(QLatin1String(c.table)),
               {company()});
        insert(c.useSql, {company()});
        QWidget* window = open(c.window);
        clickRow(window, 0);
        press(window, Qt::Key_F3);
        ASSERT_EQ(run.prompter.messages().size(), 1) << c.window;
        EXPECT_TRUE(run.prompter.messages().first().text.contains(c.place)) << c.window;
        EXPECT_EQ(count(c.table), 1) << c.window;
        // SetUp does not touch the prompter, so without this the next case would find two messages
        // instead of one.
        run.prompter.clearRecorded();
    }
}

TEST_F(GroupsTest, anUnusedGroupIsDeletedAfterTheQuestion) {
    addRow("grup", 1, "ELMA");
    // A card of another company with the same group code 1; it must not count as a use.
    insert(QStringLiteral("INSERT INTO stok (SIRKOD, KODU, ADI, GRUPKODU) VALUES ('999', 'S1', 'X', 1)"));
    QWidget* window = open("Tstokgrup");
    clickRow(window, 0);

    run.prompter.expectQuestion(QStringLiteral("Kaydı Silmek İstiyormusunuz  ? "), Answer::No);
    press(window, Qt::Key_F3);
    EXPECT_EQ(count("grup"), 1);

    run.prompter.expectQuestion(QStringLiteral("Kaydı Silmek İstiyormusunuz  ? "), Answer::Yes);
    // The group stays loaded after No, so F3 works again without another click.
    press(window, Qt::Key_F3);
    EXPECT_EQ(count("grup"), 0);
    EXPECT_EQ(run.prompter.questions().last().title, QStringLiteral("Dikkat"));
    EXPECT_TRUE(field(window, "kodu")->text().isEmpty());
    // Removes the other company's card, so that it does not stay behind in the test database.
    insert(QStringLiteral("DELETE FROM stok WHERE SIRKOD = '999'"));
}

}  // namespace
}  // namespace zitra::stock::test
