/*
 * Runs the packaging type window Tmodeltanimi through the keyboard, as a user would, and checks
 * the model table afterwards. F2 saves what is typed and F3 deletes the clicked row. The window,
 * key and database helpers come from CodeTablesTest.
 */
#include <gtest/gtest.h>

#include "code_tables_test_support.h"

namespace zitra::stock::test {
namespace {

class PackagingTest : public CodeTablesTest {};

TEST_F(PackagingTest, theFirstPackagingTypeOfTheCompanyGetsCodeOneAndLongNamesFit) {
    QWidget* window = open("Tmodeltanimi");
    // 101 characters are typed and 100 must arrive in the table: the X at the end is cut off and
    // the rest is kept whole.
    const QString longName = QString(100, QLatin1Char('K'));
    typeText(field(window, "adi"), longName + QStringLiteral("X"));
    press(window, Qt::Key_F2);
    EXPECT_EQ(value(QStringLiteral("SELECT ADI FROM model WHERE SIRKOD = ? AND KODU = 1"), {company()}),
              longName);
}

TEST_F(PackagingTest, aTypeOnPackedPalletsIsNotDeletedButOneOnlyOnRawPalletsIs) {
    insert(QStringLiteral("INSERT INTO model (SIRKOD, KODU, ADI) VALUES (?, 1, 'KARTON 10'), (?, 2, 'KASA')"),
           {company(), company()});
    // Type 1 is used by a row with FISTUR 20 and type 2 by a row with FISTUR 10; only the first
    // use blocks a delete.
    insert(QStringLiteral("INSERT INTO kantargirispalet (SIRKOD, FISTUR, GIRISKODU, SATICIKODU) "
                          "VALUES (?, 20, 1, 1), (?, 10, 1, 2)"),
           {company(), company()});
    QWidget* window = open("Tmodeltanimi");

    clickRow(window, 0);
    press(window, Qt::Key_F3);
    ASSERT_EQ(run.prompter.messages().size(), 1);
    EXPECT_TRUE(run.prompter.messages().first().text.contains(QStringLiteral("Palet Kayıtları")));
    EXPECT_EQ(count("model"), 2);

    zitra::testing::replaceText(field(window, "adi"), {});
    clickRow(window, 1);
    // The answer is set up before F3, because the question is asked while the key press is being
    // handled.
    run.prompter.expectQuestion(QStringLiteral("Kaydı Silmek İstiyormusunuz  ? "), Answer::Yes);
    press(window, Qt::Key_F3);
    EXPECT_EQ(count("model"), 1);
}

}  // namespace
}  // namespace zitra::stock::test
