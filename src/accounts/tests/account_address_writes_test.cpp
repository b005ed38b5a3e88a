// An account's delivery addresses written as users meet them: two cards open on one account, an address one
// of them deleted or changed is neither stored again nor deleted from the other's copy; addresses saved
// unchanged stay as they were.
#include <gtest/gtest.h>

#include <QTableWidget>

#include "accounts_test_support.h"
#include "testing/widget_helpers.h"

namespace zitra::accounts::test {
namespace {

const QString kStale = QStringLiteral("başka bir pencereden değiştirildi");

// One account, 5, with one delivery address: ADRES1 is DEPO in grid column 0, SEMT is ESKİ in
// column 1. The helpers rely on this, taking grid row 0 and the single row of firmasevk without
// looking for it.
class AccountAddressWrites : public AccountsTest {
  protected:
    void SetUp() override {
        AccountsTest::SetUp();
        addType(1, QStringLiteral("MÜŞTERİ"));
        openLookups();
        addAccount(5, QStringLiteral("LİMON"), QStringLiteral("Aktif"), 1);
        exec(QStringLiteral("INSERT INTO firmasevk (SIRKOD, FIRKOD, FIRMAADI, ADRES1, SEMT) VALUES (?, 5, "
                            "'LİMON', 'DEPO', 'ESKİ')"),
             {company()});
    }

    // The account's card, as "Değiştir" opens it.
    QWidget* card() {
        return open("Tfirmaf", std::any(QVariantMap{{QStringLiteral("FIRKOD"), 5},
                                                    {QStringLiteral("mode"), QStringLiteral("change")}}));
    }
    // With two cards open, keys and focus go to the active window only, so each helper that clicks
    // or types brings its own card to the front first.
    static void activate(QWidget* window) {
        window->activateWindow();
        (void)QTest::qWaitForWindowActive(window);
    }
    static QTableWidget* grid(QWidget* window) {
        return widget<QTableWidget>(window, QStringLiteral("sevkiyatAdresleri"));
    }
    // The address's cell clicked, as the user picks the address.
    static void pick(QWidget* window, int column = 0) {
        activate(window);
        QTableWidget* addresses = grid(window);
        // ASSERT_ macros return from the function they stand in, which is why these helpers are
        // void.
        ASSERT_NE(addresses->item(0, column), nullptr);
        QTest::mouseClick(addresses->viewport(), Qt::LeftButton, {},
                          addresses->visualItemRect(addresses->item(0, column)).center());
    }
    // A cell of the address typed over: a double-click opens it, the text replaces what it held, Enter.
    static void typeInto(QWidget* window, int column, const QString& text) {
        activate(window);
        QTableWidget* addresses = grid(window);
        ASSERT_NE(addresses->item(0, column), nullptr);
        const QPoint centre = addresses->visualItemRect(addresses->item(0, column)).center();
        // The single click makes the cell current before the double-click opens its editor.
        QTest::mouseClick(addresses->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(addresses->viewport(), Qt::LeftButton, {}, centre);
        // The open editor holds the keyboard focus, and that is how it is found; in a window that
        // is not active there would be none.
        QWidget* editor = QApplication::focusWidget();
        ASSERT_NE(editor, nullptr);
        // Selecting all first makes the typed text replace the old value instead of adding to it.
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
    }
    void save(QWidget* window) {
        activate(window);
        // Forgetting earlier messages leaves shown() with those of this save alone.
        run.prompter.clearRecorded();
        zitra::testing::click(window, QStringLiteral("Kaydet"));
    }
    void removeAddress(QWidget* window) {
        pick(window);
        run.prompter.clearRecorded();
        // The answer has to be waiting before the click, because the question is asked while the
        // click is handled.
        run.prompter.expectQuestion(QStringLiteral("Kaydı Silmek İstiyormusunuz"), Answer::Yes);
        zitra::testing::click(window, QStringLiteral("sevkSil"));
    }
    QString shown() const { return run.prompter.messageTexts().join(QStringLiteral(" | ")); }
    // The column is set into the text because a name cannot be bound as a parameter. There is no
    // WHERE, so the result is clear only while the table holds one row.
    QString stored(const char* column) {
        return value(QStringLiteral("SELECT `%1` FROM firmasevk").arg(QLatin1String(column))).toString();
    }
};

TEST_F(AccountAddressWrites, anAddressAnotherCardDeletedIsNotStoredAgain) {
    QWidget* first = card();
    // Both cards are opened before anything changes, so the second still holds the address as it
    // was first stored.
    QWidget* second = card();
    removeAddress(first);
    ASSERT_EQ(count("firmasevk"), 0) << shown().toStdString();

    // The edit gives the second card something to write for this address; its save then meets a
    // row that is gone and must not insert it anew.
    typeInto(second, 0, QStringLiteral("ANTREPO"));
    save(second);
    EXPECT_TRUE(shown().contains(kStale)) << shown().toStdString();
    EXPECT_EQ(count("firmasevk"), 0);
    ASSERT_EQ(testing::shownRowCount(grid(second)), 1) << "the card stays on the account";
    EXPECT_EQ(grid(second)->item(0, 0)->text(), QStringLiteral("ANTREPO")) << "what was typed stays";
}

TEST_F(AccountAddressWrites, anAddressAnotherCardChangedIsNotDeletedFromUnderIt) {
    QWidget* first = card();
    QWidget* second = card();
    typeInto(first, 0, QStringLiteral("ANTREPO"));
    save(first);
    ASSERT_EQ(stored("ADRES1"), QStringLiteral("ANTREPO")) << shown().toStdString();

    // The deletion is confirmed with Yes and still refused, since the second card read DEPO and
    // the row now says ANTREPO.
    removeAddress(second);
    EXPECT_TRUE(shown().contains(kStale)) << shown().toStdString();
    EXPECT_EQ(count("firmasevk"), 1);
    EXPECT_EQ(stored("ADRES1"), QStringLiteral("ANTREPO"));
    EXPECT_EQ(testing::shownRowCount(grid(second)), 1);
}

TEST_F(AccountAddressWrites, theSecondCardToSaveAnAddressIsRefusedAndTheFirstOnesWriteStands) {
    QWidget* first = card();
    QWidget* second = card();
    typeInto(first, 0, QStringLiteral("ANTREPO"));
    save(first);
    // The second card changes SEMT while the first changed ADRES1. It is refused all the same: the
    // check covers the address as a whole, not the single column, so SEMT stays ESKİ.
    typeInto(second, 1, QStringLiteral("MERKEZ"));
    save(second);
    EXPECT_TRUE(shown().contains(kStale)) << shown().toStdString();
    EXPECT_EQ(count("firmasevk"), 1);
    EXPECT_EQ(stored("ADRES1"), QStringLiteral("ANTREPO"));
    EXPECT_EQ(stored("SEMT"), QStringLiteral("ESKİ"));
}

TEST_F(AccountAddressWrites, addressesSavedUnchangedStayAsTheyWere) {
    // The second round opens a new card on what the first round's save left, so a save that
    // quietly altered the row would show up there.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        QWidget* window = card();
        save(window);
        EXPECT_TRUE(run.prompter.messageTexts().isEmpty()) << shown().toStdString();
        EXPECT_EQ(count("firmasevk"), 1);
        EXPECT_EQ(stored("ADRES1"), QStringLiteral("DEPO"));
        EXPECT_EQ(stored("SEMT"), QStringLiteral("ESKİ"));
    }
}

}  // namespace
}  // namespace zitra::accounts::test
