// The company parameter window and the rate entry write a row back only while it is as they read it: of two
// windows on one row the second to save is told and writes nothing, a row another window deleted is not
// stored again, and a save whose commit is cut is stored once when saved again or closed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTableWidget>
#include <QTest>
#include <memory>
#include <vector>

#include "db/change_counter.h"
#include "shell/company_parameters_form.h"
#include "shell/exchange_rate_form.h"
#include "shell/tests/shell_test_support.h"
#include "testing/cut_commit.h"
#include "testing/dropping_relay.h"
#include "testing/test_context.h"
#include "testing/test_database.h"
#include "testing/widget_helpers.h"

using zitra::shell::test::kCompany;

namespace {

using namespace zitra::shell;
using zitra::session::Answer;
using zitra::session::DialogChoice;
using zitra::testing::click;
using zitra::testing::pressKey;
using zitra::testing::replaceText;
using zitra::testing::widget;

const QDate kRateDay(2024, 3, 12);

class WindowWrites : public ::testing::Test {
  protected:
    void SetUp() override {
        zitra::testing::clearTables({"kur", "doviztur"});
        db.exec("INSERT INTO doviztur (SIRKOD, KODU, ADI) VALUES ('001', 1, 'USD'), ('001', 2, 'EURO')");
        db.exec(
            "UPDATE sirket SET PARA = 'TL', STOKUYARI = 'HAYIR', KASASTOK = 'HAYIR' WHERE SIRKOD = '001'");
        run.context.setDatabase(&db);
        run.session.SirketBilgileri.SIRKOD = kCompany;
        run.session.SirketBilgileri.UserCode = zitra::testing::kAdminCode;
        run.clock.setToday(kRateDay);
    }
    void TearDown() override { closeAll(); }

    void closeAll() {
        for (const QPointer<QWidget>& window : windows) delete window.data();
        windows.clear();
    }

    template <typename Window>
    Window* open() {
        auto* window = new Window(run.context);
        windows.emplace_back(window);
        window->show();
        activate(window);
        return window;
    }
    static void activate(QWidget* window) {
        QApplication::setActiveWindow(window);
        (void)QTest::qWaitForWindowActive(window);
    }
    static QLineEdit* typed(QWidget* window, const char* box) {
        return widget<QComboBox>(window, QString::fromLatin1(box))->lineEdit();
    }
    static QLineEdit* rate(QWidget* window) { return widget<QLineEdit>(window, "KUR"); }
    static void press(QWidget* window, QWidget* target, Qt::Key key) {
        activate(window);
        pressKey(target, key);
        QApplication::processEvents();
    }
    // A click on the rate's line in the list brings it into the fields.
    static void takeRate(QWidget* window, const QString& currency) {
        activate(window);
        auto* list = widget<QTableWidget>(window, "kurListesi");
        int line = -1;
        for (int i = 0; i < list->rowCount(); ++i)
            if (list->item(i, 1)->text() == currency)
                line = i;
        ASSERT_GE(line, 0) << currency.toStdString();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(line, 0)).center());
        ASSERT_EQ(typed(window, "CINSI")->text(), currency);
    }
    void storeRate(const char* currency, double value) {
        db.exec("INSERT INTO kur (SIRKOD, TARIH, CINSI, KUR, USER) VALUES (?, ?, ?, ?, '1')",
                {kCompany, kRateDay, currency, value});
    }
    QString rates() {
        QStringList rows;
        for (const QVariantMap& row :
             db.rows("SELECT CINSI, KUR FROM kur WHERE SIRKOD = ? ORDER BY CINSI", {kCompany}))
            rows << row.value("CINSI").toString() + u':' + QString::number(row.value("KUR").toDouble());
        return rows.join(u',');
    }
    QString parameter(const char* column) {
        return db.scalar(QStringLiteral("SELECT %1 FROM sirket WHERE SIRKOD = ?").arg(column), {kCompany})
            .toString();
    }

    bool toldStale() const {
        for (const auto& message : run.prompter.messages())
            if (message.text == zitra::db::staleWindowMessage() &&
                message.title == zitra::db::staleWindowTitle())
                return true;
        return false;
    }
    std::string shown() const { return run.prompter.messageTexts().join(u'|').toStdString(); }

    zitra::db::Database& db = zitra::testing::testDatabase();
    zitra::testing::TestContext run;
    std::vector<QPointer<QWidget>> windows;
};

// Two parameter windows: A sets the currency and saves, B the stock warning and saves: B is told and writes
// nothing, A's currency stands and B keeps what was typed. An unchanged save writes the row as it is.
TEST_F(WindowWrites, theSecondOfTwoParameterWindowsIsRefusedAndTheFirstOnesWriteStands) {
    auto* a = open<CompanyParametersForm>();
    auto* b = open<CompanyParametersForm>();
    replaceText(typed(a, "PARA"), QStringLiteral("USD"));
    press(a, typed(a, "PARA"), Qt::Key_F2);
    EXPECT_TRUE(run.prompter.messages().isEmpty()) << shown();
    EXPECT_EQ(parameter("PARA"), QStringLiteral("USD"));
    replaceText(typed(b, "STOKUYARI"), QStringLiteral("EVET"));
    press(b, typed(b, "STOKUYARI"), Qt::Key_F2);
    EXPECT_TRUE(toldStale()) << shown();
    EXPECT_TRUE(b->isVisible());
    EXPECT_EQ(parameter("PARA"), QStringLiteral("USD"));
    EXPECT_EQ(parameter("STOKUYARI"), QStringLiteral("HAYIR"));
    EXPECT_EQ(typed(b, "STOKUYARI")->text(), QStringLiteral("EVET"));

    run.prompter.clearRecorded();
    auto* c = open<CompanyParametersForm>();
    EXPECT_EQ(typed(c, "PARA")->text(), QStringLiteral("USD"));
    click(c, "Tamam");  // unchanged
    EXPECT_TRUE(run.prompter.messages().isEmpty()) << shown();
    EXPECT_EQ(parameter("PARA"), QStringLiteral("USD"));
    EXPECT_EQ(parameter("STOKUYARI"), QStringLiteral("HAYIR"));
}

TEST_F(WindowWrites, aParameterSaveWhoseCommitWasCutIsStoredOnce) {
    zitra::testing::DroppingRelay relay{zitra::testing::privateServer().port};
    const std::unique_ptr<zitra::db::Database> relayed = zitra::testing::connectThrough(relay);
    run.context.setDatabase(relayed.get());
    for (const zitra::testing::CutCommit& c : zitra::testing::cutCommitsWithChanges()) {
        // "Çıkış" drops what was changed: a change made after the cut save and then closed is not saved.
        if (c.thenClose && c.changed)
            continue;
        SCOPED_TRACE(c.what);
        db.exec("UPDATE sirket SET PARA = 'TL', KASASTOK = 'HAYIR' WHERE SIRKOD = '001'");
        run.session.SirketBilgileri.PARA = QStringLiteral("TL");
        QPointer<QWidget> window = open<CompanyParametersForm>();
        replaceText(typed(window, "PARA"), QStringLiteral("EURO"));
        ASSERT_TRUE(zitra::testing::saveInDoubt(
            relay, run.prompter, window, [&] { press(window, typed(window, "PARA"), Qt::Key_F2); }, c));
        EXPECT_EQ(parameter("PARA"), c.landed() ? QStringLiteral("EURO") : QStringLiteral("TL"));
        run.prompter.clearRecorded();
        if (c.changed)
            replaceText(typed(window, "KASASTOK"), QStringLiteral("EVET"));
        activate(window);
        zitra::testing::saveAgain(run.prompter, window, typed(window, "PARA"), c, {.closeQuestions = 0});
        const bool stored = !c.thenClose || c.landed();
        EXPECT_EQ(parameter("PARA"), stored ? QStringLiteral("EURO") : QStringLiteral("TL"));
        EXPECT_EQ(parameter("KASASTOK"), c.changed ? QStringLiteral("EVET") : QStringLiteral("HAYIR"));
        // What is stored reaches the login state, a close after a save that landed included.
        EXPECT_EQ(run.session.SirketBilgileri.PARA, stored ? QStringLiteral("EURO") : QStringLiteral("TL"));
        closeAll();
        run.prompter.clearRecorded();
    }
}

// Two rate entries on the day's USD rate: A changes it and saves, B changes it and saves: B is told and
// writes nothing. A rate saved unchanged stays; a rate A deleted is not stored again by B, a rate A changed
// is not deleted by B.
TEST_F(WindowWrites, theSecondOfTwoRateEntriesIsRefusedAndADeletedRateIsNotStoredAgain) {
    storeRate("USD", 32.5);
    storeRate("EURO", 35);
    auto* a = open<ExchangeRateForm>();
    auto* b = open<ExchangeRateForm>();
    takeRate(a, "USD");
    takeRate(b, "USD");
    replaceText(rate(a), QStringLiteral("33,1"));
    press(a, rate(a), Qt::Key_F2);
    EXPECT_TRUE(run.prompter.messages().isEmpty()) << shown();
    replaceText(rate(b), QStringLiteral("34,2"));
    press(b, rate(b), Qt::Key_F2);
    EXPECT_TRUE(toldStale()) << shown();
    EXPECT_EQ(rates(), QStringLiteral("EURO:35,USD:33.1"));
    EXPECT_EQ(rate(b)->text(), QStringLiteral("34,2"));

    run.prompter.clearRecorded();
    auto* c = open<ExchangeRateForm>();
    auto* d = open<ExchangeRateForm>();
    takeRate(c, "EURO");
    takeRate(d, "EURO");
    press(c, rate(c), Qt::Key_F2);  // unchanged
    EXPECT_TRUE(run.prompter.messages().isEmpty()) << shown();
    EXPECT_EQ(rates(), QStringLiteral("EURO:35,USD:33.1"));
    run.prompter.expectQuestion(QStringLiteral("Sil"), Answer::Yes);
    press(d, rate(d), Qt::Key_F3);
    EXPECT_TRUE(toldStale()) << shown();
    EXPECT_EQ(rates(), QStringLiteral("EURO:35,USD:33.1"));

    run.prompter.clearRecorded();
    auto* e = open<ExchangeRateForm>();
    auto* f = open<ExchangeRateForm>();
    takeRate(e, "USD");
    takeRate(f, "USD");
    run.prompter.expectQuestion(QStringLiteral("Sil"), Answer::Yes);
    press(e, rate(e), Qt::Key_F3);
    EXPECT_EQ(rates(), QStringLiteral("EURO:35"));
    replaceText(rate(f), QStringLiteral("31"));
    press(f, rate(f), Qt::Key_F2);
    EXPECT_TRUE(toldStale()) << shown();
    EXPECT_EQ(rates(), QStringLiteral("EURO:35"));
}

// A new rate saved with its commit cut, then saved again (changed or not) or the window closed: stored once,
// with what the window shows, and "Kayıt yapılmış." exactly when the first commit landed.
TEST_F(WindowWrites, aRateSaveWhoseCommitWasCutIsStoredOnce) {
    zitra::testing::DroppingRelay relay{zitra::testing::privateServer().port};
    const std::unique_ptr<zitra::db::Database> relayed = zitra::testing::connectThrough(relay);
    run.context.setDatabase(relayed.get());
    for (const zitra::testing::CutCommit& c : zitra::testing::cutCommitsWithChanges()) {
        // The close asks about the entry still on screen; it is left unsaved here.
        if (c.thenClose && c.changed)
            continue;
        SCOPED_TRACE(c.what);
        db.exec("DELETE FROM kur");
        QPointer<QWidget> window = open<ExchangeRateForm>();
        replaceText(typed(window, "CINSI"), QStringLiteral("USD"));
        replaceText(rate(window), QStringLiteral("32,5"));
        ASSERT_TRUE(zitra::testing::saveInDoubt(
            relay, run.prompter, window, [&] { press(window, rate(window), Qt::Key_F2); }, c));
        EXPECT_EQ(rates(), c.landed() ? QStringLiteral("USD:32.5") : QString());
        run.prompter.clearRecorded();
        if (c.changed)
            replaceText(rate(window), QStringLiteral("33"));
        if (c.thenClose)
            run.pickers.expectPick("Tfrmdialog", QVariantMap{{"DialogResult", int(DialogChoice::None)}});
        activate(window);
        zitra::testing::saveAgain(run.prompter, window, rate(window), c,
                                  {.closeQuestions = 0, .goesOn = true});
        const QString last = c.changed ? QStringLiteral("USD:33") : QStringLiteral("USD:32.5");
        EXPECT_EQ(rates(), c.thenClose ? (c.landed() ? QStringLiteral("USD:32.5") : QString()) : last);
        closeAll();
        run.prompter.clearRecorded();
    }
}

}  // namespace
