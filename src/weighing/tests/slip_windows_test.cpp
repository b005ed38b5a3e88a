// The weighbridge ticket and the fruit slip lists driven as a user would.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMap>
#include <QPointer>
#include <QProgressBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include "db/change_counter.h"
#include "report/handed_templates.h"
#include "report/preview_window.h"
#include "session/open_requests.h"
#include "shell/approval_windows.h"
#include "testing/program_home.h"
#include "testing/test_context.h"
#include "testing/test_database.h"
#include "testing/widget_helpers.h"
#include "weighing/slip_list_classes.h"
#include "weighing/slip_lists.h"
#include "weighing/slip_ticket_form.h"
#include "weighing_test_support.h"

namespace zitra::weighing {

using test::db;
using test::kCompany;

namespace {

using zitra::testing::chooseInCell;
using zitra::testing::click;
using zitra::testing::pressKey;
using zitra::testing::replaceText;
using zitra::testing::shownRowCount;
using zitra::testing::shownText;
using zitra::testing::typeIntoCell;
using zitra::testing::widget;

// Columns of the approvals list.
constexpr int kEntryColumn = 0;
// These constants and the bare column numbers in later tests are positions in the grid's model, so
// moving a list column means changing them here.
constexpr int kNetColumn = 15;
constexpr int kAmountColumn = 20;

// Drives the real windows over the shared test database. Each test stores its slips, opens a list
// by class name, works the widgets, then reads both the screen and the tables.
class SlipWindows : public ::testing::Test {
  protected:
    // Leaves one company, an approver logged in and two accounts on file. No slip is stored here,
    // so each test's row counts come from its own inserts.
    void SetUp() override {
        // The database outlives a test, so rows from an earlier one would add to the lists and to
        // the credit counts.
        zitra::testing::clearTables({"kantargiris", "carihareket", "firma", "sozlesmebahce", "bolgetanimi"});
        run.context.setDatabase(&db());
        auto& login = run.context.sirketBilgileri();
        login.SIRKOD = kCompany;
        login.UserName = QStringLiteral("Onaycı");
        login.UserCode = QStringLiteral("5");
        // The ticket test shows that S lets the ticket open and N brings the refusal.
        login.YETKI = QStringLiteral("S");
        login.DONEM = 1;
        login.DONEMKODU = 1;
        // A fixed clock keeps the results apart from the day the tests run.
        run.clock.setNow(QDateTime(QDate(2026, 12, 19), QTime(12, 0)));
        registerWeighbridgeSlipForms(run.context.forms());
        db().exec(
            "INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, FGRUP) VALUES (?, 100, 'ÜRETİCİ', 7), "
            "(?, 300, 'ÇAVUŞ HASAN', 0)",
            {kCompany, kCompany});
    }
    // Runs before the fixture's members are destroyed, so the windows go while the context they
    // were opened with still exists.
    void TearDown() override { zitra::testing::deleteOwnerlessWindows(); }
    // Stores a weighed fruit slip whose net, loss and amount are left out, so whatever shows up
    // there later was computed by a window. With the default price the list arrives at 12000 -
    // 4000 - 300 = 7700 net, 3 % loss = 231, 7469 paid weight and 7469 x 1.5 = 11203.5.
    static void slip(double code, double price = 1.5, double approved = 0) {
        db().exec(
            "INSERT INTO kantargiris (SIRKOD, FISTUR, GIRISKODU, GIRISTARIHI, CIKISSAATI, FIRKOD, FIRMAADI, "
            "BURUT, DARA, KASADARA, FIREORANI, FIYAT, KONAY) VALUES (?, 10, ?, '2026-11-03', '09:45:30', "
            "100, 'ÜRETİCİ', 12000, 4000, 300, 3, ?, ?)",
            {kCompany, code, price, approved});
    }
    // EXPECT and not ASSERT, because ASSERT needs a function returning void. A null window is
    // therefore reported here but still handed back to the test.
    QWidget* open(const char* className) {
        QWidget* window = run.context.forms().open(QString::fromLatin1(className));
        EXPECT_NE(window, nullptr);
        return window;
    }
    // The lists open the ticket themselves, so a test gets at it through the form registry. It is
    // null when none has been opened, which is how a refusal is checked.
    QWidget* ticket() { return run.context.forms().latest(QString::fromLatin1(kSlipTicketClass)); }
    static QTableView* grid(QWidget* window) { return widget<QTableView>(window, "cxGrid1"); }
    // Counts the credit rows written for a slip. The document number is compared as text, and a
    // whole double such as 5.0 becomes "5".
    static int credits(double code) {
        return db()
            .scalar("SELECT COUNT(*) FROM carihareket WHERE ISLEMTURU = '401' AND BELGENO = ?",
                    {QString::number(code)})
            .toInt();
    }
    // The column name is put into the statement because a placeholder can't stand for an
    // identifier, so pass literals. The slip is found by number alone; a test with two slip types
    // under one number has to query by FISTUR instead.
    static QVariant stored(double code, const char* column) {
        return db().scalar(QStringLiteral("SELECT %1 FROM kantargiris WHERE GIRISKODU = ?").arg(column),
                           {code});
    }

    // New for each test, so the prompter starts without messages; within a test they add up, and
    // the expected lists hold all of them so far.
    zitra::testing::TestContext run;
};

// Slip 4 is already approved and must stay out of the list, which leaves 3 and 5.
TEST_F(SlipWindows, approvalsListShowsAwaitingSlipsAndEnterRecalculatesTheRowShown) {
    slip(3);
    slip(5);
    slip(4, 1.5, 1);
    QWidget* list = open(kApprovalListClass);
    QTableView* view = grid(list);
    ASSERT_EQ(shownRowCount(view), 2);
    EXPECT_EQ(shownText(view, 0, kEntryColumn), "3");
    // The list opens on its last row, slip 5. Later tests count on this when they press Onay
    // without choosing a row.
    EXPECT_EQ(view->currentIndex().row(), 1);
    EXPECT_EQ(shownText(view, 1, kNetColumn), "0");
    pressKey(view, Qt::Key_Return);
    // Shown in the Turkish form, with a point between thousands and a comma before decimals: 7.700
    // is 7700.
    EXPECT_EQ(shownText(view, 1, kNetColumn), "7.700");
    EXPECT_EQ(shownText(view, 1, kAmountColumn), "11.203,5000");
    EXPECT_DOUBLE_EQ(stored(5, "FIRESIZ").toDouble(), 7469);
    // Enter computes the current row and no other, so slip 3 is still without a net.
    EXPECT_DOUBLE_EQ(stored(3, "NET").toDouble(), 0);

    // Typing a slip number finds its row.
    view->setCurrentIndex(view->model()->index(1, kEntryColumn));
    // The cursor was put back on row 1 first, so its arrival on row 0 comes from the typing.
    zitra::testing::typeText(widget<QLineEdit>(list, "arama"), "3");
    EXPECT_EQ(view->currentIndex().row(), 0);
}

// Follows one approval from the refused click to the refreshed list. WeighbridgeApprovalRefresh is
// the link between the windows: 1 while the ticket is open from the list, 0 again once the list
// has been refreshed.
TEST_F(SlipWindows, theTicketOpensOnlyForApproversAndItsApprovalCreditsAndRefreshesTheList) {
    slip(3);
    slip(5);
    QWidget* list = open(kApprovalListClass);
    // The right is taken away after the list is open, which shows that it is read at the click and
    // not when the list opens.
    run.context.sirketBilgileri().YETKI = QStringLiteral("N");
    click(list, "Onay");
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"Yetkiniz Yok"});
    EXPECT_EQ(ticket(), nullptr);
    // A refused click must not leave the refresh mark set.
    EXPECT_EQ(run.context.sirketBilgileri().WeighbridgeApprovalRefresh, 0);

    run.context.sirketBilgileri().YETKI = QStringLiteral("S");
    click(list, "Onay");
    QWidget* opened = ticket();
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(run.context.sirketBilgileri().WeighbridgeApprovalRefresh, 1);
    EXPECT_EQ(widget<QLineEdit>(opened, "GIRISKODU")->text(), "5");
    EXPECT_EQ(widget<QLineEdit>(opened, "BURUT")->text(), "12000");

    // The price entry: NET without the crate tare.
    QLineEdit* price = widget<QLineEdit>(opened, "FIYAT");
    price->setFocus();
    replaceText(price, "2");
    pressKey(price, Qt::Key_Return);
    // 12000 - 4000 = 8000, where the list would give 7700. The loss is then 240, and 7760 x 2 =
    // 15520 is the amount.
    EXPECT_EQ(widget<QLineEdit>(opened, "NET")->text(), "8000");
    EXPECT_EQ(widget<QLineEdit>(opened, "TUTAR")->text(), "15.520,00");
    // Enter in the price fills the ticket's fields only; the row is not written before the
    // approval.
    EXPECT_DOUBLE_EQ(stored(5, "NET").toDouble(), 0);

    // The ticket may be deleted as it closes, which would leave the plain pointer dangling. The
    // guard turns null then, so either a deleted or a hidden ticket passes.
    QPointer<QWidget> guard(opened);
    click(opened, "KantarOnay");
    QApplication::processEvents();
    EXPECT_TRUE(guard.isNull() || !guard->isVisible());
    EXPECT_EQ(credits(5), 1);
    EXPECT_DOUBLE_EQ(db().scalar("SELECT ALACAK FROM carihareket WHERE BELGENO = '5'").toDouble(), 15520);
    EXPECT_DOUBLE_EQ(stored(5, "KONAY").toDouble(), 1);
    EXPECT_DOUBLE_EQ(stored(5, "FIYAT").toDouble(), 2);
    EXPECT_EQ(run.context.sirketBilgileri().WeighbridgeApprovalRefresh, 0);
    // The open list has dropped slip 5 without being reopened.
    ASSERT_EQ(shownRowCount(grid(list)), 1);
    EXPECT_EQ(shownText(grid(list), 0, kEntryColumn), "3");
}

// An approval with no edit must neither recompute nor round what is stored, nor turn a NULL into
// an empty value.
TEST_F(SlipWindows, aTicketApprovedUntouchedKeepsEveryColumnButTheApprovalMarks) {
    slip(5);
    // The figures contradict each other on purpose of the check: 7700.123456 at 0.0001 would give
    // about 0.77, not 1E-5. A recomputation or a rounding on the way through the ticket's text
    // fields would therefore show up as a difference.
    db().exec(
        "UPDATE kantargiris SET TELEFON = NULL, ACIKLAMA = 'İLK', NET = 7700.123456, FIREKG = 0.1, "
        "FIRESIZ = 7700.023456, TUTAR = 1E-5, FIYAT = 0.0001, ADET = 3, IRSALIYENO = 'A-1', "
        "GIRISSAATI = '08:10:37' WHERE GIRISKODU = 5");
    // Reading every column means that one added to the table later is compared as well, unless it
    // is named in the marks.
    const QVariantMap before = db().rows("SELECT * FROM kantargiris WHERE GIRISKODU = 5").front();
    QWidget* list = open(kApprovalListClass);
    click(list, "Onay");
    QWidget* opened = ticket();
    ASSERT_NE(opened, nullptr);
    click(opened, "KantarOnay");
    const QVariantMap after = db().rows("SELECT * FROM kantargiris WHERE GIRISKODU = 5").front();
    // The approval marks, and the change counter, which takes the approval's save mark.
    const QStringList marks{"KONAY",         "AONAY",      "ONAYTARIH", "ONAYSAAT",
                            "ONAYKULLANICI", "DKULLANICI", "SURUM"};
    for (auto it = before.constBegin(); it != before.constEnd(); ++it) {
        if (marks.contains(it.key()))
            continue;
        // Null is compared apart from the value, because Qt holds a null string equal to an empty
        // one.
        EXPECT_EQ(after.value(it.key()).isNull(), it.value().isNull()) << it.key().toStdString();
        EXPECT_EQ(after.value(it.key()), it.value()) << it.key().toStdString();
    }
    // The credit takes the stored amount as it is, not one worked out from the price.
    EXPECT_DOUBLE_EQ(db().scalar("SELECT ALACAK FROM carihareket WHERE BELGENO = '5'").toDouble(), 1E-5);
}

// Runs the same approval with and without an edit. Together they fix the rule that a changed
// weight forces a new computation, while an untouched slip keeps the list's figures.
TEST_F(SlipWindows, aTicketApprovedAfterItsGrossChangedIsComputedAgainAndCreditsTheNewAmount) {
    for (const bool changed : {true, false}) {
        SCOPED_TRACE(changed ? "gross changed" : "untouched");
        // Both passes use slip 1, so the first one's slip and credit must be gone before the
        // second.
        zitra::testing::clearTables({"kantargiris", "carihareket"});
        slip(1);
        QWidget* list = open(kApprovalListClass);
        pressKey(grid(list), Qt::Key_Return);  // the list computes the slip: 7700 kg, 11203,5
        ASSERT_DOUBLE_EQ(stored(1, "TUTAR").toDouble(), 11203.5);
        const QVariantMap before = db().rows("SELECT * FROM kantargiris WHERE GIRISKODU = 1").front();
        click(list, "Onay");
        QWidget* opened = ticket();
        ASSERT_NE(opened, nullptr);
        if (changed) {
            QLineEdit* gross = widget<QLineEdit>(opened, "BURUT");
            gross->setFocus();
            replaceText(gross, "12500");
            // Moving the focus on is what makes the gross field count as left; the events are run
            // so that this is handled before the approval.
            widget<QLineEdit>(opened, "DARA")->setFocus();  // left without Enter in the price
            QApplication::processEvents();
        }
        click(opened, "KantarOnay");
        QApplication::processEvents();
        EXPECT_TRUE(run.prompter.messageTexts().isEmpty())
            << run.prompter.messageTexts().join(";").toStdString();
        const double credit = db().scalar("SELECT ALACAK FROM carihareket WHERE BELGENO = '1'").toDouble();
        if (changed) {
            EXPECT_DOUBLE_EQ(stored(1, "BURUT").toDouble(), 12500);
            // 12500 - 4000 - 300 = 8200: the recomputation takes the crate tare off, as the list
            // does. The loss is 246, the paid weight 7954 and the amount 7954 x 1.5 = 11931.
            EXPECT_DOUBLE_EQ(stored(1, "NET").toDouble(), 8200);
            EXPECT_DOUBLE_EQ(stored(1, "FIREKG").toDouble(), 246);
            EXPECT_DOUBLE_EQ(stored(1, "FIRESIZ").toDouble(), 7954);
            EXPECT_DOUBLE_EQ(stored(1, "TUTAR").toDouble(), 11931);
            EXPECT_DOUBLE_EQ(credit, 11931);
        } else {
            const QVariantMap after = db().rows("SELECT * FROM kantargiris WHERE GIRISKODU = 1").front();
            const QStringList marks{"KONAY",         "AONAY",      "ONAYTARIH", "ONAYSAAT",
                                    "ONAYKULLANICI", "DKULLANICI", "SURUM"};
            for (auto it = before.constBegin(); it != before.constEnd(); ++it)
                if (!marks.contains(it.key())) {
                    EXPECT_EQ(after.value(it.key()), it.value()) << it.key().toStdString();
                }
            // The credit equals the amount the list stored before the ticket was opened.
            EXPECT_DOUBLE_EQ(credit, 11203.5);
        }
        // The next pass opens its own list over the refilled table, so this one is closed first.
        list->close();
        QApplication::processEvents();
    }
}

// Prints from a temporary program home that holds nothing but the one template, so the result
// doesn't depend on what is installed on the machine.
TEST_F(SlipWindows, theTicketPrintsTheGatesExitTemplateWithItsCrateLines) {
    QTemporaryDir home;
    qputenv("ZITRA_HOME", home.path().toUtf8());
    QDir(home.path()).mkpath("WRAPOR");
    ASSERT_TRUE(QFile::copy(zitra::testing::sourceDir() + "/share/WRAPOR/Kantarcikis.fr3",
                            home.filePath("WRAPOR/Kantarcikis.fr3")));
    slip(5);
    db().exec(
        "INSERT INTO kasagiriscikis (SIRKOD, GIRISKODU, SIRA, MALKODU, MALADI, GELEN) VALUES (?, 5, 1, 'K1', "
        "'PLASTİK', 30)",
        {kCompany});
    QWidget* list = open(kApprovalListClass);
    click(list, "Onay");
    QWidget* opened = ticket();
    ASSERT_NE(opened, nullptr);
    click(opened, "Yazdir");
    report::ReportPreview* preview = nullptr;
    // The click returns no window, so the preview is looked for among the application's top-level
    // widgets.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<report::ReportPreview*>(window))
            preview = found;
    // Put back ahead of the checks below, since a failed ASSERT leaves the test at once and the
    // changed home would carry over to later tests.
    zitra::testing::restoreProgramHome();
    ASSERT_NE(preview, nullptr);
    EXPECT_GE(preview->pageCount(), 1);
    // The crate's name appears on the first page only if the crate lines reached the template
    // along with the slip.
    EXPECT_TRUE(preview->prepared().texts(0).join('|').contains(QStringLiteral("PLASTİK")));
    EXPECT_TRUE(run.prompter.messageTexts().isEmpty());
}

// The ticket says it hands its template every stored column of the slip (the barrel column under the
// template's name for it) and of its crate lines, under both names the template is read by, loaded or not:
// the check of the delivered templates reads this.
TEST_F(SlipWindows, theTicketDeclaresEveryStoredColumnOfTheSlipAndOfItsCrateLines) {
    slip(5);
    db().exec("INSERT INTO kasagiriscikis (SIRKOD, GIRISKODU, SIRA, MALKODU) VALUES (?, 5, 1, 'K1')",
              {kCompany});
    QWidget* list = open(kApprovalListClass);
    click(list, "Onay");
    QWidget* opened = ticket();
    ASSERT_NE(opened, nullptr);
    // A cast across from the widget to the interface; it gives null if the ticket doesn't
    // implement it.
    const auto* hands = dynamic_cast<const report::HandsTemplates*>(opened);
    ASSERT_NE(hands, nullptr);
    const std::vector<report::TemplateHanding> handed = hands->handedTemplates();
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed[0].file, QStringLiteral("WRAPOR\\Kantarcikis.fr3"));
    // QMap sorts its keys, so the comparison of the names below doesn't depend on the order in
    // which they are handed.
    QMap<QString, QStringList> datasets;
    for (const auto& [name, fields] : handed[0].datasets) datasets.insert(name, fields);
    EXPECT_EQ(datasets.keys(), QStringList({"frxDBDataset1", "frxDBDataset11", "kasalar"}));
    // The expected fields come from the table itself, so a new column that the ticket doesn't
    // declare fails here.
    for (const QString& column : db().rows("SELECT * FROM kantargiris WHERE GIRISKODU = 5").front().keys()) {
        const QString field = column == "VARILCINSI_ADET" ? QStringLiteral("VARILCINSI ADET") : column;
        EXPECT_TRUE(datasets.value("frxDBDataset1").contains(field)) << field.toStdString();
        EXPECT_EQ(datasets.value("frxDBDataset1"), datasets.value("frxDBDataset11"));
    }
    // The column goes out under the template's name alone, not under both.
    EXPECT_FALSE(datasets.value("frxDBDataset1").contains("VARILCINSI_ADET"));
    for (const QString& column : db().rows("SELECT * FROM kasagiriscikis").front().keys())
        EXPECT_TRUE(datasets.value("kasalar").contains(column)) << column.toStdString();
    // A ticket with no slip loaded declares the same.
    const QWidget* empty = run.context.forms().open(QString::fromLatin1(kSlipTicketClass));
    ASSERT_NE(empty, nullptr);
    const std::vector<report::TemplateHanding> emptyHanded =
        dynamic_cast<const report::HandsTemplates*>(empty)->handedTemplates();
    ASSERT_EQ(emptyHanded.size(), 1u);
    EXPECT_EQ(emptyHanded[0].datasets, handed[0].datasets);
}

// The ticket must not approve figures that have changed in the table since it was loaded.
TEST_F(SlipWindows, aTicketLeftOpenWhileTheGateReweighsIsRefusedAndWritesNothing) {
    slip(5);
    QWidget* list = open(kApprovalListClass);
    click(list, "Onay");
    QWidget* opened = ticket();
    ASSERT_NE(opened, nullptr);
    // Written straight to the table, as another user would, so the open ticket still holds the
    // tare of 4000.
    db().exec("UPDATE kantargiris SET DARA = 4100 WHERE GIRISKODU = 5");
    click(opened, "KantarOnay");
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{db::staleWindowMessage()});
    EXPECT_TRUE(opened->isVisible());
    // The new tare survives: the refused approval did not write the ticket's old value over it.
    EXPECT_DOUBLE_EQ(stored(5, "DARA").toDouble(), 4100);
    EXPECT_DOUBLE_EQ(stored(5, "KONAY").toDouble(), 0);
    EXPECT_EQ(credits(5), 0);
}

TEST_F(SlipWindows, aTicketForASlipThatIsGoneStaysEmptyAndApprovesNothing) {
    // Opens the ticket without a list, by the same kind of request that names the slip; no slip 77
    // is stored.
    session::UGFatura_ request;
    request.OpenExisting = true;
    request.FISNO = 77;
    QWidget* opened = run.context.forms().open(QString::fromLatin1(kSlipTicketClass), std::any(request));
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"Kayıt Yok.."});
    click(opened, "KantarOnay");
    click(opened, "OnayIptal");
    // One message each for the opening, the approval and the withdrawal.
    EXPECT_EQ(run.prompter.messageTexts(), (QStringList{"Kayıt Yok..", "Kayıt Yok..", "Kayıt Yok.."}));
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM kantargiris").toInt(), 0);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM carihareket").toInt(), 0);
}

// A slip approved without a price is what the pricing list shows. The ticket is opened three times
// from it: left with Esc, approved, and withdrawn.
TEST_F(SlipWindows, withdrawalFromThePricingListTakesTheCreditBackAndEscSavesNothing) {
    slip(5, 0, 1);
    QWidget* pricing = open(kPricingListClass);
    ASSERT_EQ(shownRowCount(grid(pricing)), 1);
    click(pricing, "Onay");
    QWidget* opened = ticket();
    ASSERT_NE(opened, nullptr);
    replaceText(widget<QLineEdit>(opened, "PLAKA"), "01 XY 1");
    pressKey(opened, Qt::Key_Escape);
    QApplication::processEvents();
    // The plate typed before Esc never reached the row.
    EXPECT_TRUE(stored(5, "PLAKA").isNull());
    EXPECT_EQ(run.context.sirketBilgileri().PriceApprovalRefresh, 1);

    click(pricing, "Onay");
    opened = ticket();
    ASSERT_NE(opened, nullptr);
    click(opened, "KantarOnay");
    // The slip was stored as approved but had no credit row; approving it again from the ticket
    // writes one.
    EXPECT_EQ(credits(5), 1);
    click(pricing, "Onay");
    opened = ticket();
    ASSERT_NE(opened, nullptr);
    click(opened, "OnayIptal");
    EXPECT_EQ(credits(5), 0);
    EXPECT_DOUBLE_EQ(stored(5, "KONAY").toDouble(), 0);
    // With KONAY back at 0 the slip no longer belongs among the approved ones awaiting a price.
    EXPECT_EQ(shownRowCount(grid(pricing)), 0);
    EXPECT_EQ(run.context.sirketBilgileri().PriceApprovalRefresh, 0);
}

TEST_F(SlipWindows, contractPricingFromTheIntakeTableRepricesAndRereadsTheTable) {
    db().exec(
        "INSERT INTO sozlesmebahce (SIRKOD, SOZLESMENO, FIRKOD, MALKODU, FIYAT) VALUES (?, 1, 100, 'LMN', "
        "1.5)",
        {kCompany});
    slip(5, 0, 1);
    db().exec("UPDATE kantargiris SET SOZLESMENO = 1, MALKODU = 'LMN'");
    QWidget* table = open(kIntakeTableClass);
    // A QAction and not a button, so it is triggered instead of clicked.
    QAction* pricing = widget<QAction>(table, "SozlesmeFiyat");
    pricing->trigger();
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"Sözleşme Fiyatları Kantar Fişlerine Yansıtıldı"});
    EXPECT_FALSE(widget<QProgressBar>(table, "progress")->isVisible());
    // The slip had price 0; the contract's 1.5 brings 7469 x 1.5 = 11203.5.
    EXPECT_DOUBLE_EQ(stored(5, "TUTAR").toDouble(), 11203.5);
    // The table was open before the repricing, so the new amount here shows that it was read
    // again.
    EXPECT_EQ(shownText(grid(table), 0, 22), "11.203,5000");
}

TEST_F(SlipWindows, anApprovalOpenedFromTheMovementApprovalRefreshesItsSlipTab) {
    slip(3);
    slip(5);
    // The fixture registers the weighbridge forms alone, so this window has to be made known
    // before it can be opened by name.
    run.context.forms().registerForm(shell::kMovementApprovalClass, [](session::FormContext& ctx) {
        return new shell::MovementApprovalWindow(ctx);
    });
    QWidget* approvals = run.context.forms().open(shell::kMovementApprovalClass);
    QTableView* slips = widget<QTableView>(approvals, "kantarFisleri");
    ASSERT_EQ(shownRowCount(slips), 2);
    // Row 0 is chosen so that the ticket must follow the selection: slip 3, not the last one.
    slips->setCurrentIndex(slips->model()->index(0, 0));
    click(approvals, "KantarOnayla");
    QWidget* opened = ticket();
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(widget<QLineEdit>(opened, "GIRISKODU")->text(), "3");
    click(opened, "KantarOnay");
    EXPECT_EQ(credits(3), 1);
    EXPECT_EQ(run.context.sirketBilgileri().MovementApprovalRefresh, 0);
    ASSERT_EQ(shownRowCount(slips), 1);
    EXPECT_EQ(shownText(slips, 0, 0), "5");
}

TEST_F(SlipWindows, materialRowsAreCorrectedInPlaceAndEnterSettlesTheCrates) {
    db().exec(
        "INSERT INTO kantargiris (SIRKOD, FISTUR, GIRISKODU, KASAMIKTARI, CIKANKASA, KASADARA, BURUT, DARA, "
        "FIYAT, NAKLIYE, KOMISYON, YUKLEME, FIRKOD, FIRMAADI) VALUES (?, 21, 8, 10, 4, 2, 1000, 400, 1, 0.1, "
        "0.05, 0.02, 0, 'ESKİ')",
        {kCompany});
    slip(8);  // a fruit slip under the same number stays out of it
    QWidget* table = open(kMaterialIntakesClass);
    QTableView* view = grid(table);
    ASSERT_EQ(shownRowCount(view), 1);
    view->setFocus();
    view->setCurrentIndex(view->model()->index(0, 14));
    pressKey(view, Qt::Key_Return);
    // The 10 - 4 = 6 crates left weigh 2 each, 12 together, and 1000 - 400 - 12 = 588.
    EXPECT_EQ(shownText(view, 0, 17), "588");
    EXPECT_EQ(shownText(view, 0, 16), "12");
    // 588 x (1 + 0.1 + 0.05 + 0.02) = 687.96. Compared with a tolerance because these fractions
    // have no exact binary form.
    EXPECT_NEAR(db().scalar("SELECT TUTAR FROM kantargiris WHERE FISTUR = 21").toDouble(), 687.96, 1e-9);
    // The fruit slip shares number 8, so an update without the slip type would have given it a net
    // too.
    EXPECT_DOUBLE_EQ(db().scalar("SELECT NET FROM kantargiris WHERE FISTUR = 10").toDouble(), 0);

    // Text in a number cell is refused by the cell; the stored gross stays.
    typeIntoCell(view, 0, 14, "abc");
    EXPECT_EQ(shownText(view, 0, 14), "1.000");
    // An account code on file brings its name; the row is written when it is left.
    typeIntoCell(view, 0, 6, "100");
    EXPECT_EQ(shownText(view, 0, 7), "ÜRETİCİ");
    typeIntoCell(view, 0, 15, "450");
    view->setCurrentIndex(view->model()->index(0, 14));
    pressKey(view, Qt::Key_Return);
    EXPECT_DOUBLE_EQ(db().scalar("SELECT FIRKOD FROM kantargiris WHERE FISTUR = 21").toDouble(), 100);
    EXPECT_EQ(db().scalar("SELECT FIRMAADI FROM kantargiris WHERE FISTUR = 21").toString(), "ÜRETİCİ");
    // 1000 - 450 - 12 = 538. The crates still count 12, so a second Enter doesn't multiply their
    // weight again.
    EXPECT_DOUBLE_EQ(db().scalar("SELECT NET FROM kantargiris WHERE FISTUR = 21").toDouble(), 538);
}

// Covers two ways of writing an exit: a choice made in a cell, and the net computed on Enter.
TEST_F(SlipWindows, anExitsStockChoiceIsStoredInCapitals) {
    db().exec("INSERT INTO kantargiris (SIRKOD, FISTUR, GIRISKODU, BURUT, DARA) VALUES (?, 20, 3, 900, 100)",
              {kCompany});
    QWidget* table = open(kExitTableClass);
    QTableView* view = grid(table);
    ASSERT_EQ(shownRowCount(view), 1);
    chooseInCell(view, 0, 0, "EVET");
    EXPECT_EQ(db().scalar("SELECT STOK FROM kantargiris WHERE FISTUR = 20").toString(), "EVET");
    view->setCurrentIndex(view->model()->index(0, 16));
    pressKey(view, Qt::Key_Return);
    // 900 - 100 = 800; the crate tare was never stored and takes nothing off.
    EXPECT_DOUBLE_EQ(db().scalar("SELECT NET FROM kantargiris WHERE FISTUR = 20").toDouble(), 800);
}

}  // namespace
}  // namespace zitra::weighing
