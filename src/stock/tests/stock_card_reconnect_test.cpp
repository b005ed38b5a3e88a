// A stock card survives a restart of the database server: "Kaydet" while the server is down is refused and
// keeps everything typed, and the same "Kaydet" saves once the server is back. The server stopped here is
// one of this binary's own, so the test runs beside every other test binary without disturbing them.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "stock/stock_card_form.h"
#include "testing/scratch_run.h"
#include "testing/widget_helpers.h"

using zitra::testing::widget;

namespace {

QLineEdit* cardLineEdit(QWidget* card, const char* column) {
    return widget<QLineEdit>(card, column);
}

TEST(StockCardReconnect, kaydetRefusedWhileTheServerIsDownKeepsTheCardAndSavesOnceItIsBack) {
    zitra::testing::ScratchRun scratch({"stok"});
    auto& run = scratch.run;
    auto& database = scratch.database;
    const auto& login = run.context.sirketBilgileri();
    const int reconnections = database.reconnections();

    zitra::stock::StockCardForm card(run.context);
    card.show();
    card.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&card));
    zitra::testing::pressKey(card.codeField(), Qt::Key_Return);
    ASSERT_EQ(card.codeField()->text(), "1");
    zitra::testing::typeText(cardLineEdit(&card, "ADI"), "elma");
    zitra::testing::typeText(cardLineEdit(&card, "KDV"), "8");
    zitra::testing::typeText(cardLineEdit(&card, "ALISFIYAT"), "50");
    zitra::testing::replaceText(cardLineEdit(&card, "SFIYAT1TEMP"), "75");

    scratch.stopServer();
    zitra::testing::click(&card, QStringLiteral("Kaydet"));
    ASSERT_EQ(run.prompter.messages().size(), 1);
    EXPECT_EQ(run.prompter.messages().first().kind, zitra::session::MessageKind::Error);
    EXPECT_TRUE(run.prompter.messages().first().text.startsWith("Veritabanı sunucusu"))
        << run.prompter.messages().first().text.toStdString();
    EXPECT_EQ(card.codeField()->text(), "1") << "what was typed stays on the card";
    EXPECT_EQ(cardLineEdit(&card, "ADI")->text(), "ELMA");
    EXPECT_EQ(cardLineEdit(&card, "KDV")->text(), "8");
    // Prices keep their value, shown through the card's price mask once the field is left.
    EXPECT_EQ(card.value("ALISFIYAT").toDouble(), 50);
    EXPECT_EQ(card.value("SFIYAT1TEMP").toDouble(), 75);
    EXPECT_EQ(cardLineEdit(&card, "ALISFIYAT")->text(), "50,000");

    scratch.startServer();
    run.prompter.clearRecorded();
    zitra::testing::click(&card, QStringLiteral("Kaydet"));
    EXPECT_TRUE(run.prompter.messageTexts().isEmpty()) << run.prompter.messageTexts().join("|").toStdString();
    const auto rows =
        database.rows(QStringLiteral("SELECT ADI, KDV, ALISFIYAT FROM stok WHERE SIRKOD = ? AND KODU = ?"),
                      {login.SIRKOD, QStringLiteral("1")});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.front().value("ADI").toString(), "ELMA");
    EXPECT_DOUBLE_EQ(rows.front().value("KDV").toDouble(), 8);
    EXPECT_EQ(card.codeField()->text(), "") << "a saved card starts empty again";
    EXPECT_EQ(database.reconnections(), reconnections + 1);
}

}  // namespace
