// "Cari Hesap Takip" as the user works it: picking an account, reading its lines and instalments, opening a
// line's document and printing.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>

#include "accounts/account_classes.h"
#include "accounts_test_support.h"
#include "report/preview_window.h"
#include "session/open_requests.h"
#include "shell/command_registry.h"
#include "testing/program_home.h"
#include "testing/widget_helpers.h"

namespace zitra::accounts::test {
namespace {

using zitra::testing::click;

// An editor registered in place of a real one: it remembers every request it was opened with.
struct OpenedEditors {
    // Both lists grow together in fakeEditor, so the same index in each belongs to one opening.
    QStringList classes;
    // Requests are kept exactly as they were sent. A test casts them to the type it expects, and
    // std::any_cast throws if the program sent another one.
    std::vector<std::any> requests;
};

class TrackingWindowTest : public AccountsTest {
  protected:
    void SetUp() override {
        AccountsTest::SetUp();
        zitra::testing::clearTables({"kredistkdet", "tahsilatdetay", "stkdet"});
        // Fixes today at 10 March 2024. The instalment test depends on it: 29 February is overdue
        // and 1 April is still to come.
        run.clock.setToday(QDate(2024, 3, 10));
    }

    // Registers an empty widget under the editor's class name and notes each request that reaches
    // it. The lambda keeps the className pointer itself, so callers must pass text that outlives
    // the registration, such as a literal.
    void fakeEditor(const char* className) {
        zitra::testing::registerFormTakingAnyRequest(
            run.context.forms(), QString::fromLatin1(className),
            [this, className](session::FormContext&, const std::any& request) {
                editors.classes << QString::fromLatin1(className);
                editors.requests.push_back(request);
                auto* window = new QWidget;
                // The window goes into the fixture's list as well as back to the caller, so the
                // test keeps hold of each editor it opened.
                windows.emplace_back(window);
                return window;
            });
    }

    // The code goes to ISLEMTURU, the number to BELGENO and fisno to FISNO. Tests give the last
    // two different values, such as "501" and 7, so that a mix-up of paper number and slip number
    // shows.
    void ledger(double account, const QDate& date, const QString& code, double amount, const QString& number,
                double fisno) {
        exec(
            "INSERT INTO carihareket (SIRKOD, FIRKOD, TARIH, ISLEMTURU, TUTAR, BELGENO, FISNO) "
            "VALUES (?, ?, ?, ?, ?, ?, ?)",
            {company(), account, date, code, amount, number, fisno});
    }

    QWidget* tracking() { return open(kTrackingClass); }
    // The grid names run against the reading order: DBGrid2 is the list of accounts, DBGrid1 the
    // lines of the chosen one.
    QTableView* accountsGrid(QWidget* window) { return widget<QTableView>(window, "DBGrid2"); }
    QTableView* linesGrid(QWidget* window) { return widget<QTableView>(window, "DBGrid1"); }

    // A click on the account's row, as the user chooses it.
    void choose(QWidget* window, const QString& name) {
        QTableView* grid = accountsGrid(window);
        for (int row = 0; row < testing::shownRowCount(grid); ++row) {
            for (int column = 0; column < grid->model()->columnCount(); ++column) {
                if (testing::shownText(grid, row, column) == name) {
                    const QModelIndex index = grid->model()->index(row, column);
                    // The row is made current before its rectangle is taken, because that can
                    // scroll the grid and move the point to click.
                    grid->setCurrentIndex(index);
                    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
                    return;
                }
            }
        }
        ADD_FAILURE() << "no account " << name.toStdString();
    }

    // Finds the column by its caption, so the expectations do not depend on column order. A
    // caption that is not there is reported by name.
    QStringList column(QTableView* grid, const QString& caption) {
        int at = -1;
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            if (grid->model()->headerData(c, Qt::Horizontal).toString() == caption)
                at = c;
        EXPECT_GE(at, 0) << caption.toStdString();
        QStringList values;
        for (int row = 0; row < testing::shownRowCount(grid); ++row)
            values << testing::shownText(grid, row, at);
        return values;
    }

    OpenedEditors editors;
};

TEST_F(TrackingWindowTest, choosingAnAccountListsItsMovementsWithTheRunningBalance) {
    addAccount(120, "LİMONCU");
    addAccount(130, "PORTAKALCI");
    ledger(120, QDate(2024, 3, 1), "20", 100, "501", 7);
    ledger(120, QDate(2024, 3, 4), "22", 30, "9", 3);
    // Belongs to the second account. Its 999 may appear only after the move to that account at the
    // end.
    ledger(130, QDate(2024, 3, 1), "20", 999, "1", 1);
    // FISNO 7 ties this item to the invoice above, which is what places it as a line of its own
    // before the invoice's movement.
    exec(
        "INSERT INTO stkdet (SIRKOD, FISTUR, FISNO, SIRA, FIRKOD, MALADI, MIKTAR, FIYATI, TUTAR) "
        "VALUES (?, 20, 7, 1, 120, 'PORTAKAL', 4, 25, 100)",
        {company()});
    QWidget* window = tracking();
    EXPECT_EQ(testing::shownRowCount(linesGrid(window)), 0);
    choose(window, "LİMONCU");
    QTableView* lines = linesGrid(window);
    // Four rows come from two movements: the opening row, the item line, the invoice and the
    // collection.
    EXPECT_EQ(column(lines, "İşlem"), (QStringList{"", "Satış Fat.", "Satış Fat.", "Tahsilat"}));
    // The balance starts at 0, the invoice of 100 raises it to 100 and the collection of 30 lowers
    // it to 70. The item line has no balance, since its amount is already in the invoice.
    EXPECT_EQ(column(lines, "Bakiye"), (QStringList{"0,00", "", "100,00", "70,00"}));
    EXPECT_EQ(column(lines, "(B/A)"), (QStringList{"-", "", "B", "B"}));
    EXPECT_EQ(column(lines, "Tarih")[3], "04.03.2024");
    EXPECT_EQ(column(lines, "Açıklama")[1], "PORTAKAL  :4 x 25,00 = 100,00");
    // Item lines keep the grid's colours; movements and collections are tinted.
    EXPECT_FALSE(lines->model()->index(1, 0).data(Qt::BackgroundRole).isValid());
    EXPECT_EQ(lines->model()->index(2, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(250, 237, 207));
    EXPECT_TRUE(lines->isColumnHidden(10));

    // Moving to the next account with the arrow key lists that one.
    accountsGrid(window)->setFocus();
    pressKey(accountsGrid(window), Qt::Key_Down);
    EXPECT_EQ(column(lines, "Borç"), (QStringList{"", "999,00"}));
}

TEST_F(TrackingWindowTest, typingASearchEmptiesTheLowerHalfAndFindsPassiveAccounts) {
    addAccount(120, "LİMON BAHÇE");
    addAccount(121, "BAHÇE LİMON", "Pasif");
    ledger(120, QDate(2024, 3, 1), "25", 10, "1", 1);
    QWidget* window = tracking();
    // Only the active account is listed before a search, though both are stored.
    EXPECT_EQ(testing::shownRowCount(accountsGrid(window)), 1);
    choose(window, "LİMON BAHÇE");
    EXPECT_EQ(testing::shownRowCount(linesGrid(window)), 2);
    // The text occurs in "BAHÇE LİMON" but not in "LİMON BAHÇE", although both names hold the same
    // two words. Word order therefore counts.
    typeText(widget<QLineEdit>(window, "Edit4"), "BAHÇE LİM");
    // Lets the event loop run for 50 ms before the grids are read, in case the search is not
    // applied within the key events.
    QTest::qWait(50);
    // The account chosen before the search no longer counts, so its lines and its instalment total
    // have to go too.
    EXPECT_EQ(testing::shownRowCount(linesGrid(window)), 0);
    EXPECT_EQ(widget<QLineEdit>(window, "taksittoplami")->text(), "0,00");
    ASSERT_EQ(testing::shownRowCount(accountsGrid(window)), 1);
    EXPECT_EQ(testing::shownText(accountsGrid(window), 0, 1), "BAHÇE LİMON");
}

TEST_F(TrackingWindowTest, theInstalmentPanelShowsTheRemainingAmountStoredByTheSameListing) {
    addAccount(120, "LİMONCU");
    // The stored KALAN of the first two rows is wrong on purpose. The first should be 100 - 40 + 5
    // = 65 but holds 0, the second 50 - 50 + 0 = 0 but holds 50. The third carries a bank code.
    exec(
        "INSERT INTO kredistkdet (SIRKOD, FISTUR, FISNO, SIRA, FIRKOD, VADETAR, SENETTUTARI, ODENEN, "
        "DOVIZTUTAR, "
        "KALAN, BANKAKODU) VALUES (?, 20, 1, 1, 120, '2024-02-29', 100, 40, 5, 0, 0), "
        "(?, 20, 1, 2, 120, '2024-04-01', 50, 50, 0, 50, 0), (?, 20, 1, 3, 120, '2024-02-10', 30, 0, 0, 30, "
        "1)",
        {company(), company(), company()});
    QWidget* window = tracking();
    choose(window, "LİMONCU");
    // Only the 65 due on 29 February counts as overdue. The bank's 30 was due even earlier but is
    // left out of these totals.
    EXPECT_EQ(widget<QLineEdit>(window, "gecmis")->text(), "65,00");
    EXPECT_EQ(widget<QLineEdit>(window, "gelmemis")->text(), "0,00");
    EXPECT_EQ(widget<QLineEdit>(window, "taksittoplami")->text(), "65,00");
    QTableView* months = widget<QTableView>(window, "cxGrid1");
    EXPECT_EQ(column(months, "Kalan"), QStringList{"95,00"});  // February: 65 and the bank's 30
    EXPECT_EQ(column(widget<QTableView>(window, "cxGrid2"), "Kalan"), QStringList{"65,00"});
    // The second instalment shows 0,00 and not its stored 50, so the remaining amount was worked
    // out anew.
    EXPECT_EQ(column(widget<QTableView>(window, "cxGrid3"), "Kalan"), (QStringList{"65,00", "0,00"}));

    widget<QTabWidget>(window, "sayfalar")->setCurrentIndex(1);
    // Brings in April, which was missing from the months before because nothing remains to be paid
    // in it.
    click(widget<QRadioButton>(window, "tumTaksitler"));
    EXPECT_EQ(column(months, "Ay"), (QStringList{"2", "4"}));
    // Row 1 is the last month, so the Down key below cannot move any further and the choice stays
    // on April.
    months->setCurrentIndex(months->model()->index(1, 0));
    pressKey(months, Qt::Key_Down);  // the key's release shows the chosen month
    EXPECT_EQ(column(widget<QTableView>(window, "cxGrid2"), "Vade"), QStringList{"01.04.2024"});
    // The list of instalments follows the month: its second row is the one due on 1 April.
    EXPECT_EQ(widget<QTableView>(window, "cxGrid3")->currentIndex().row(), 1);
}

TEST_F(TrackingWindowTest, enterAndDoubleClickOpenTheLinesDocumentOnceEach) {
    fakeEditor("TTahsilatGirisi");
    fakeEditor("Tsatisfaturasi");
    addAccount(120, "LİMONCU");
    ledger(120, QDate(2024, 3, 1), "20", 100, "501", 7);
    ledger(120, QDate(2024, 3, 4), "22", 30, "9", 3);
    ledger(120, QDate(2024, 3, 5), "25", 10, "4", 4);  // its editor is not part of this program
    exec("INSERT INTO stkdet (SIRKOD, FISTUR, FISNO, SIRA, FIRKOD, MALADI) VALUES (?, 20, 7, 1, 120, 'P')",
         {company()});
    QWidget* window = tracking();
    choose(window, "LİMONCU");
    QTableView* lines = linesGrid(window);
    // The rows are the opening row, the item line, the invoice (20), the collection (22) and the
    // debit note (25), in that order. The row numbers below rely on it.
    ASSERT_EQ(testing::shownRowCount(lines), 5);

    lines->setFocus();
    lines->setCurrentIndex(lines->model()->index(3, 0));
    pressKey(lines, Qt::Key_Return);
    // A row outside the visible part has no point to click, so it is scrolled into view before its
    // rectangle is read.
    lines->scrollTo(lines->model()->index(3, 1));
    const QPoint fourth = lines->visualRect(lines->model()->index(3, 1)).center();
    QTest::mouseClick(lines->viewport(), Qt::LeftButton, {}, fourth);
    QTest::mouseDClick(lines->viewport(), Qt::LeftButton, {}, fourth);
    // One opening comes from the Return key and one from the double click. The single click before
    // it must add none.
    ASSERT_EQ(editors.classes, (QStringList{"TTahsilatGirisi", "TTahsilatGirisi"}));
    for (const std::any& sent : editors.requests) {
        const auto request = std::any_cast<session::DocumentOpenRequest>(sent);
        // A collection carries its type in SourceFISTUR, not FISTUR. FATNO is the paper number 9,
        // not the slip number 3.
        EXPECT_EQ(request.SourceFISTUR, 22);
        EXPECT_EQ(request.FromStatement, 1);
        EXPECT_EQ(request.FATNO, 9);
    }

    for (int row : {0, 1, 4}) {  // the opening row, an item line, an editor not registered
        lines->setCurrentIndex(lines->model()->index(row, 0));
        pressKey(lines, Qt::Key_Return);
    }
    pressKey(lines, Qt::Key_Space);
    EXPECT_EQ(editors.classes.size(), 2);

    // No stkfis row was stored for this invoice. It opens all the same, because type 20 is not
    // looked up when a line is opened from this window.
    lines->setCurrentIndex(lines->model()->index(2, 0));
    pressKey(lines, Qt::Key_Enter);
    ASSERT_EQ(editors.classes.size(), 3);
    EXPECT_EQ(editors.classes.last(), "Tsatisfaturasi");
    EXPECT_EQ(std::any_cast<session::DocumentOpenRequest>(editors.requests.back()).FIRKOD, 120);
}

TEST_F(TrackingWindowTest, theInstalmentSaleStartsWithTheAccount) {
    fakeEditor("TKREDIGIRIS");
    addAccount(120, "LİMONCU");
    QWidget* window = tracking();
    choose(window, "LİMONCU");
    click(window, "suiButton2");
    ASSERT_EQ(editors.requests.size(), 1u);
    const auto request = std::any_cast<session::DocumentOpenRequest>(editors.requests.front());
    // A new document is asked for, so the request carries only the account to start with, by
    // number and name.
    EXPECT_FALSE(request.OpenExisting);
    EXPECT_EQ(request.FIRKOD, 120);
    EXPECT_EQ(request.FIRMAADI, "LİMONCU");
}

TEST_F(TrackingWindowTest, printingShowsTheStatementThroughTheDeliveredTemplate) {
    QTemporaryDir home;
    // Points the program at a temporary home before the window opens, so the report template is
    // taken from the copy made below.
    qputenv("ZITRA_HOME", home.path().toUtf8());
    QDir(home.path()).mkpath("WRAPOR");
    ASSERT_TRUE(QFile::copy(
        QDir(qEnvironmentVariable("ZITRA_SOURCE_DIR")).filePath("share/WRAPOR/carihesapekstresi.prt"),
        home.filePath("WRAPOR/carihesapekstresi.prt")));
    run.context.sirketBilgileri().CompanyName = "NARENCİYE A.Ş.";
    addAccount(120, "LİMONCU");
    // 1250,50 less the collection of 250,50 leaves the 1.000,00 looked for in the printed text.
    ledger(120, QDate(2024, 3, 1), "20", 1250.5, "501", 7);
    ledger(120, QDate(2024, 3, 4), "22", 250.5, "9", 3);
    QWidget* window = tracking();
    choose(window, "LİMONCU");
    click(window, "yazdir");
    auto* preview = window->findChild<report::ReportPreview*>();
    ASSERT_TRUE(preview);
    const QString pdf = home.filePath("ekstre.pdf");
    // The answer has to be queued before the click, since the save dialog asks for it while the
    // click is being handled.
    run.fileDialogs.queueSaveName(pdf);
    click(preview, "pdfButton");
    preview->close();
    QProcess text;
    // The final "-" sends the text to standard output, and -layout keeps the cells of a row on one
    // line.
    text.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(text.waitForFinished());
    // Collapses the padding between columns to single blanks, so an expected text that contains a
    // blank can match.
    const QString printed = QString::fromUtf8(text.readAllStandardOutput()).simplified();
    for (const char* expected : {"CARİ HESAP EKSTRESİ", "NARENCİYE A.Ş.", "LİMONCU", "Satış Fat.", "1.250,50",
                                 "1.000,00", "Tahsilat"})
        EXPECT_TRUE(printed.contains(QString::fromUtf8(expected))) << expected << "\n"
                                                                   << printed.toStdString();
    EXPECT_TRUE(run.prompter.messages().isEmpty());
    // The temporary folder is removed when the test ends, so the program home may not stay pointed
    // at it.
    zitra::testing::restoreProgramHome();
}

TEST_F(TrackingWindowTest, theMainMenuOpensIt) {
    // Without this flag a missing menu command would pass, as the checks inside the loop would
    // never run.
    bool found = false;
    for (const auto& command : zitra::shell::menuCommands())
        if (command.name == QLatin1String("CariHesapTakip1")) {
            found = true;
            EXPECT_EQ(command.caption, "Cari Hesap Takip");
            EXPECT_EQ(QString::fromLatin1(command.action.className), "Ttaksitkart");
        }
    EXPECT_TRUE(found);
    // The menu knows the window only by its class name, so the name also has to be registered for
    // the command to open anything.
    EXPECT_TRUE(run.context.forms().isRegistered("Ttaksitkart"));
}

}  // namespace
}  // namespace zitra::accounts::test
