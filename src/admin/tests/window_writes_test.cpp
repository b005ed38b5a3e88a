// The company, user and rights windows write a row back only while it is as they read it: of two windows on
// one record the second to save is told and writes nothing, a record another window deleted is not stored
// again, and a save whose commit is cut is stored once when saved again or closed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTreeWidget>
#include <memory>
#include <vector>

#include "admin/companies.h"
#include "admin/company_form.h"
#include "admin/rights_form.h"
#include "admin/rights_store.h"
#include "admin/user_form.h"
#include "admin/users.h"
#include "admin_fixtures.h"
#include "db/change_counter.h"
#include "shell/rights_catch_up.h"
#include "testing/cut_commit.h"
#include "testing/dropping_relay.h"
#include "testing/test_context.h"
#include "testing/test_database.h"
#include "testing/widget_helpers.h"

namespace zitra::admin {
namespace {

using session::Answer;
using zitra::testing::chooseWithKeys;
using zitra::testing::click;
using zitra::testing::pressKey;
using zitra::testing::replaceText;
using zitra::testing::widget;

class WindowWrites : public ::testing::Test {
  protected:
    void SetUp() override {
        fixtures::resetToSeed();
        fixtures::writeSmallTemplate(db);
        run.context.setDatabase(&db);
        Company second = newCompany("002");
        second.values["ADI"] = QStringLiteral("Limon Ltd.");
        saveCompany(db, second);
        User clerk = newUser("001", "5");
        clerk.name = QStringLiteral("Beş");
        saveUser(db, clerk);
    }
    void TearDown() override { closeAll(); }

    void closeAll() {
        for (const QPointer<QWidget>& window : windows) delete window.data();
        windows.clear();
    }

    template <typename Create>
    QWidget* open(Create create) {
        QWidget* window = create(run.context);
        windows.emplace_back(window);
        window->show();
        activate(window);
        return window;
    }
    static void activate(QWidget* window) {
        QApplication::setActiveWindow(window);
        (void)QTest::qWaitForWindowActive(window);
    }
    static QLineEdit* field(QWidget* window, const char* name) {
        return widget<QLineEdit>(window, QString::fromLatin1(name));
    }
    static void press(QWidget* window, QWidget* target, Qt::Key key) {
        activate(window);
        pressKey(target, key);
        QApplication::processEvents();
    }

    // A company taken into the company window by its code and Enter.
    void takeCompany(QWidget* window, const char* code) {
        activate(window);
        replaceText(field(window, "edtSIRKOD"), QString::fromLatin1(code));
        pressKey(field(window, "edtSIRKOD"), Qt::Key_Return);
    }
    // A user taken into the user window: the company chosen with the keys, then the code and Enter.
    void takeUser(QWidget* window, const char* code) {
        activate(window);
        auto* company = widget<QComboBox>(window, "cmbSirket");
        company->setFocus();
        chooseWithKeys(company, QString::fromUtf8(zitra::testing::kCompanyName));
        replaceText(field(window, "edtKodu"), QString::fromLatin1(code));
        pressKey(field(window, "edtKodu"), Qt::Key_Return);
    }

    QString storedCompany(const char* column, const char* code = "002") {
        return db.scalar(QStringLiteral("SELECT %1 FROM sirket WHERE SIRKOD = ?").arg(column), {code})
            .toString();
    }
    int companies(const char* code) {
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM sirket WHERE SIRKOD = ?"), {code}).toInt();
    }
    QString storedUserName(const char* code = "5") {
        return db.scalar(QStringLiteral("SELECT ADI FROM user WHERE SIRKOD = '001' AND KODU = ?"), {code})
            .toString();
    }
    int users(const char* code) {
        return db
            .scalar(QStringLiteral("SELECT COUNT(*) FROM user WHERE SIRKOD = '001' AND KODU = ?"), {code})
            .toInt();
    }

    bool toldStale() const {
        for (const auto& message : run.prompter.messages())
            if (message.text == db::staleWindowMessage() && message.title == db::staleWindowTitle())
                return true;
        return false;
    }
    std::string shown() const { return run.prompter.messageTexts().join(u'|').toStdString(); }

    db::Database& db = zitra::testing::testDatabase();
    zitra::testing::TestContext run;
    std::vector<QPointer<QWidget>> windows;
};

// Both windows take company 002; A changes the city and saves, B the telephone and saves: B is told, A's
// city stands and B's telephone is not written, B keeps what was typed. Taken again, B's change is saved.
TEST_F(WindowWrites, theSecondOfTwoCompanyWindowsIsRefusedAndTheFirstOnesWriteStands) {
    QWidget* a = open(createCompanyForm);
    QWidget* b = open(createCompanyForm);
    takeCompany(a, "002");
    takeCompany(b, "002");
    replaceText(field(a, "edtSEHIR"), QStringLiteral("Adana"));
    press(a, field(a, "edtSEHIR"), Qt::Key_F2);
    EXPECT_TRUE(run.prompter.messages().isEmpty()) << shown();
    replaceText(field(b, "edtTELEFON"), QStringLiteral("0322 111 22 33"));
    press(b, field(b, "edtTELEFON"), Qt::Key_F2);
    EXPECT_TRUE(toldStale()) << shown();
    EXPECT_EQ(storedCompany("SEHIR"), QStringLiteral("Adana"));
    EXPECT_EQ(storedCompany("TELEFON"), QString());
    EXPECT_EQ(field(b, "edtTELEFON")->text(), QStringLiteral("0322 111 22 33"));

    run.prompter.clearRecorded();
    QWidget* c = open(createCompanyForm);
    takeCompany(c, "002");
    EXPECT_EQ(field(c, "edtSEHIR")->text(), QStringLiteral("Adana"));
    replaceText(field(c, "edtTELEFON"), QStringLiteral("0322 111 22 33"));
    press(c, field(c, "edtTELEFON"), Qt::Key_F2);
    EXPECT_TRUE(run.prompter.messages().isEmpty()) << shown();
    EXPECT_EQ(storedCompany("SEHIR"), QStringLiteral("Adana"));
    EXPECT_EQ(storedCompany("TELEFON"), QStringLiteral("0322 111 22 33"));
}

// A deletes the company B shows: B's save does not store it again. A company A changed is not deleted by B.
// A company saved unchanged is saved without a word and stays as it was.
TEST_F(WindowWrites, aCompanyAnotherWindowDeletedOrChangedIsNeitherStoredAgainNorDeleted) {
    QWidget* a = open(createCompanyForm);
    QWidget* b = open(createCompanyForm);
    takeCompany(a, "002");
    takeCompany(b, "002");
    run.prompter.expectQuestion(QStringLiteral("Sil"), Answer::Yes);
    press(a, field(a, "edtADI"), Qt::Key_F3);
    EXPECT_EQ(companies("002"), 0);
    replaceText(field(b, "edtSEHIR"), QStringLiteral("Mersin"));
    press(b, field(b, "edtSEHIR"), Qt::Key_F2);
    EXPECT_TRUE(toldStale()) << shown();
    EXPECT_EQ(companies("002"), 0);

    run.prompter.clearRecorded();
    QWidget* c = open(createCompanyForm);
    QWidget* d = open(createCompanyForm);
    takeCompany(c, "001");
    takeCompany(d, "001");
    press(c, field(c, "edtADI"), Qt::Key_F2);  // unchanged
    EXPECT_TRUE(run.prompter.messages().isEmpty()) << shown();
    EXPECT_EQ(storedCompany("ADI", "001"), QString::fromUtf8(zitra::testing::kCompanyName));
    run.prompter.expectQuestion(QStringLiteral("Sil"), Answer::Yes);
    press(d, field(d, "edtADI"), Qt::Key_F3);
    EXPECT_TRUE(toldStale()) << shown();
    EXPECT_EQ(companies("001"), 1);
}

// A new company saved with its commit cut, then saved again (changed or not) or the window closed: stored
// once, with what the window shows, and "Kayıt yapılmış." exactly when the first commit landed.
TEST_F(WindowWrites, aCompanySaveWhoseCommitWasCutIsStoredOnce) {
    zitra::testing::DroppingRelay relay{zitra::testing::privateServer().port};
    const std::unique_ptr<db::Database> relayed = zitra::testing::connectThrough(relay);
    run.context.setDatabase(relayed.get());
    for (const zitra::testing::CutCommit& c : zitra::testing::cutCommitsWithChanges()) {
        // The window asks nothing on close: a change made after the cut save and then closed is not saved.
        if (c.thenClose && c.changed)
            continue;
        SCOPED_TRACE(c.what);
        db.exec(QStringLiteral("DELETE FROM sirket WHERE SIRKOD = '005'"));
        QPointer<QWidget> window = open(createCompanyForm);
        takeCompany(window, "005");
        replaceText(field(window, "edtADI"), QStringLiteral("Portakal"));
        ASSERT_TRUE(zitra::testing::saveInDoubt(
            relay, run.prompter, window, [&] { press(window, field(window, "edtADI"), Qt::Key_F2); }, c));
        EXPECT_EQ(companies("005"), c.landed() ? 1 : 0);
        run.prompter.clearRecorded();
        if (c.changed)
            replaceText(field(window, "edtADI"), QStringLiteral("Mandalina"));
        activate(window);
        zitra::testing::saveAgain(run.prompter, window, field(window, "edtADI"), c,
                                  {.closeQuestions = 0, .goesOn = true});
        const bool stored = !c.thenClose || c.landed();
        EXPECT_EQ(companies("005"), stored ? 1 : 0);
        if (stored) {
            EXPECT_EQ(storedCompany("ADI", "005"),
                      c.changed ? QStringLiteral("Mandalina") : QStringLiteral("Portakal"));
        }
        closeAll();
        run.prompter.clearRecorded();
    }
}

// The same for the user window: two windows on user 5, a user another window deleted, an unchanged save.
TEST_F(WindowWrites, theSecondOfTwoUserWindowsIsRefusedAndADeletedUserIsNotStoredAgain) {
    QWidget* a = open(createUserForm);
    QWidget* b = open(createUserForm);
    takeUser(a, "5");
    takeUser(b, "5");
    ASSERT_EQ(field(b, "edtAdi")->text(), QStringLiteral("Beş"));
    replaceText(field(a, "edtAdi"), QStringLiteral("Beşir"));
    press(a, field(a, "edtAdi"), Qt::Key_F2);
    EXPECT_TRUE(run.prompter.messages().isEmpty()) << shown();
    replaceText(field(b, "edtAdi"), QStringLiteral("Beşire"));
    press(b, field(b, "edtAdi"), Qt::Key_F2);
    EXPECT_TRUE(toldStale()) << shown();
    EXPECT_EQ(storedUserName(), QStringLiteral("Beşir"));
    EXPECT_EQ(field(b, "edtAdi")->text(), QStringLiteral("Beşire"));

    run.prompter.clearRecorded();
    QWidget* c = open(createUserForm);
    QWidget* d = open(createUserForm);
    takeUser(c, "5");
    takeUser(d, "5");
    press(c, field(c, "edtAdi"), Qt::Key_F2);  // unchanged
    EXPECT_TRUE(run.prompter.messages().isEmpty()) << shown();
    EXPECT_EQ(storedUserName(), QStringLiteral("Beşir"));
    run.prompter.expectQuestion(QStringLiteral("Sil"), Answer::Yes);
    press(d, field(d, "edtAdi"), Qt::Key_F3);
    EXPECT_TRUE(toldStale()) << shown();
    EXPECT_EQ(users("5"), 1);

    run.prompter.clearRecorded();
    QWidget* e = open(createUserForm);
    QWidget* f = open(createUserForm);
    takeUser(e, "5");
    takeUser(f, "5");
    run.prompter.expectQuestion(QStringLiteral("Sil"), Answer::Yes);
    press(e, field(e, "edtAdi"), Qt::Key_F3);
    EXPECT_EQ(users("5"), 0);
    replaceText(field(f, "edtAdi"), QStringLiteral("Geri"));
    press(f, field(f, "edtAdi"), Qt::Key_F2);
    EXPECT_TRUE(toldStale()) << shown();
    EXPECT_EQ(users("5"), 0);
}

TEST_F(WindowWrites, aUserSaveWhoseCommitWasCutIsStoredOnce) {
    zitra::testing::DroppingRelay relay{zitra::testing::privateServer().port};
    const std::unique_ptr<db::Database> relayed = zitra::testing::connectThrough(relay);
    run.context.setDatabase(relayed.get());
    for (const zitra::testing::CutCommit& c : zitra::testing::cutCommitsWithChanges()) {
        if (c.thenClose && c.changed)
            continue;
        SCOPED_TRACE(c.what);
        db.exec(QStringLiteral("DELETE FROM user WHERE SIRKOD = '001' AND KODU = '12'"));
        QPointer<QWidget> window = open(createUserForm);
        takeUser(window, "12");
        replaceText(field(window, "edtAdi"), QStringLiteral("Gülşen"));
        ASSERT_TRUE(zitra::testing::saveInDoubt(
            relay, run.prompter, window, [&] { press(window, field(window, "edtAdi"), Qt::Key_F2); }, c));
        EXPECT_EQ(users("12"), c.landed() ? 1 : 0);
        run.prompter.clearRecorded();
        if (c.changed)
            replaceText(field(window, "edtAdi"), QStringLiteral("Gülay"));
        activate(window);
        zitra::testing::saveAgain(run.prompter, window, field(window, "edtAdi"), c,
                                  {.closeQuestions = 0, .goesOn = true});
        const bool stored = !c.thenClose || c.landed();
        EXPECT_EQ(users("12"), stored ? 1 : 0);
        if (stored) {
            EXPECT_EQ(storedUserName("12"), c.changed ? QStringLiteral("Gülay") : QStringLiteral("Gülşen"));
        }
        closeAll();
        run.prompter.clearRecorded();
    }
}

class RightsWindowWrites : public WindowWrites {
  protected:
    QTreeWidget* tree(QWidget* window) { return widget<QTreeWidget>(window, "trvYetki"); }
    // User 5 of the first company, chosen in both lists with the keys.
    void takeRights(QWidget* window) {
        activate(window);
        auto* company = widget<QComboBox>(window, "cmbSirket");
        company->setFocus();
        chooseWithKeys(company, QString::fromUtf8(zitra::testing::kCompanyName));
        auto* user = widget<QComboBox>(window, "cmbKullanici");
        user->setFocus();
        chooseWithKeys(user, QStringLiteral("Beş"));
        ASSERT_GT(tree(window)->topLevelItemCount(), 0);
    }
    // A click on the item's caption makes it current, the space bar ticks or unticks its box.
    void tick(QWidget* window, const QString& caption) {
        activate(window);
        const auto found = tree(window)->findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_FALSE(found.isEmpty()) << caption.toStdString();
        QTreeWidgetItem* item = found.front();
        tree(window)->scrollToItem(item);
        QTest::mouseClick(tree(window)->viewport(), Qt::LeftButton, {},
                          tree(window)->visualItemRect(item).center());
        const Qt::CheckState before = item->checkState(0);
        pressKey(tree(window), Qt::Key_Space);
        ASSERT_NE(item->checkState(0), before) << caption.toStdString();
    }
    int state(const char* menuName) {
        return db
            .scalar(QStringLiteral(
                        "SELECT DURUM FROM yet WHERE SIRKOD = '001' AND KULLANICI = 5 AND MENUADI = ?"),
                    {QString::fromLatin1(menuName)})
            .toInt();
    }
    static const QString& savedText() {
        static const QString text = saveRightsMessage(SaveRightsResult::Saved);
        return text;
    }
};

// Both windows show user 5's rights; A takes away "Cari Kart" and saves, B takes away "Satış Raporu" and
// saves: B is told and writes nothing, so A's change is not undone by B's copy of the row.
TEST_F(RightsWindowWrites, theSecondOfTwoRightsWindowsIsRefusedAndTheFirstOnesWriteStands) {
    QWidget* a = open(createRightsForm);
    QWidget* b = open(createRightsForm);
    takeRights(a);
    takeRights(b);
    tick(a, QStringLiteral("Cari Kart"));
    click(a, "btnKaydet");
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{savedText()});
    EXPECT_EQ(state("Cari1"), kNotGranted);
    run.prompter.clearRecorded();
    tick(b, QStringLiteral("Satış Raporu"));
    click(b, "btnKaydet");
    EXPECT_TRUE(toldStale()) << shown();
    EXPECT_EQ(state("Cari1"), kNotGranted);
    EXPECT_EQ(state("Satis2"), kGranted);

    // Saved unchanged, the rights stay as they are and another window is refused.
    run.prompter.clearRecorded();
    QWidget* c = open(createRightsForm);
    QWidget* d = open(createRightsForm);
    takeRights(c);
    takeRights(d);
    click(c, "btnKaydet");
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{savedText()});
    EXPECT_EQ(state("Cari1"), kNotGranted);
    EXPECT_EQ(state("Satis2"), kGranted);
    run.prompter.clearRecorded();
    tick(d, QStringLiteral("Cari Kart"));
    click(d, "btnKaydet");
    EXPECT_TRUE(toldStale()) << shown();
    EXPECT_EQ(state("Cari1"), kNotGranted);
}

// The main program's catch-up at login changes a row of user 5 (its caption follows the menu's): a rights
// window that read the row before writes nothing over it.
TEST_F(RightsWindowWrites, aRowTheLoginCatchUpChangedIsNotWrittenOverByAnOpenRightsWindow) {
    QWidget* a = open(createRightsForm);
    takeRights(a);
    db.exec(QStringLiteral("UPDATE yetkalip SET CAPTION = 'Cari &Kartlar' WHERE MENUADI = 'Cari1'"));
    shell::catchUpUserRights(db, shell::storedTemplateRows(db));
    tick(a, QStringLiteral("Satış Raporu"));
    click(a, "btnKaydet");
    EXPECT_TRUE(toldStale()) << shown();
    EXPECT_EQ(state("Satis2"), kGranted);

    run.prompter.clearRecorded();
    QWidget* b = open(createRightsForm);
    takeRights(b);
    tick(b, QStringLiteral("Satış Raporu"));
    click(b, "btnKaydet");
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{savedText()});
    EXPECT_EQ(state("Satis2"), kNotGranted);
}

// A rights save whose commit was cut, then saved again (with a further change or not) or closed: the rows
// hold what the window shows, written by one save, and "Kayıt yapılmış." exactly when the first stood.
TEST_F(RightsWindowWrites, aRightsSaveWhoseCommitWasCutIsStoredOnce) {
    zitra::testing::DroppingRelay relay{zitra::testing::privateServer().port};
    const std::unique_ptr<db::Database> relayed = zitra::testing::connectThrough(relay);
    run.context.setDatabase(relayed.get());
    for (const zitra::testing::CutCommit& c : zitra::testing::cutCommitsWithChanges()) {
        if (c.thenClose && c.changed)
            continue;
        SCOPED_TRACE(c.what);
        db.exec(QStringLiteral("DELETE FROM yet"));
        QPointer<QWidget> window = open(createRightsForm);
        takeRights(window);
        tick(window, QStringLiteral("Cari Kart"));
        ASSERT_TRUE(zitra::testing::saveInDoubt(
            relay, run.prompter, window, [&] { click(window, "btnKaydet"); }, c));
        EXPECT_EQ(state("Cari1"), c.landed() ? kNotGranted : kGranted);
        run.prompter.clearRecorded();
        if (c.changed)
            tick(window, QStringLiteral("Satış Raporu"));
        activate(window);
        if (c.thenClose) {
            window->close();
            QApplication::processEvents();
            EXPECT_EQ(run.prompter.messageTexts().contains(db::savedAlreadyMessage()), c.landed()) << shown();
        } else {
            click(window, "btnKaydet");
            QStringList expected{savedText()};
            if (c.landed())
                expected.prepend(db::savedAlreadyMessage());
            EXPECT_EQ(run.prompter.messageTexts(), expected);
        }
        EXPECT_FALSE(toldStale()) << shown();
        const bool stored = !c.thenClose || c.landed();
        EXPECT_EQ(state("Cari1"), stored ? kNotGranted : kGranted);
        EXPECT_EQ(state("Satis2"), c.changed ? kNotGranted : kGranted);
        // One save wrote every row of the tree: they all hold its mark.
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(DISTINCT SURUM) FROM yet WHERE SIRKOD = '001' AND "
                                           "KULLANICI = 5 AND MENUADI IN ('Zitra', 'Cari1', 'Satis2')"))
                      .toInt(),
                  1);
        closeAll();
        run.prompter.clearRecorded();
    }
}

}  // namespace
}  // namespace zitra::admin
