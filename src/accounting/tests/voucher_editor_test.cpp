// The journal voucher window driven as a user would: lines typed into the grid, the totals it shows, the
// save, the deletions, two windows on one voucher and the close question, checked against the stored
// balances.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "accounting/voucher_editor.h"
#include "accounting_windows.h"
#include "card_form/invalid_number.h"
#include "db/change_counter.h"
#include "receipt_slip/receipt_slip_form.h"
#include "session/open_requests.h"
#include "shell/data_module.h"
#include "testing/cut_commit.h"
#include "testing/popup_escape_check.h"
#include "testing/program_home.h"
#include "testing/screen_fit.h"
#include "testing/unchanged_save.h"
#include "ui/date_box.h"
#include "ui/touch_panels.h"

namespace zitra::accounting::test {
namespace {

using receipt_slip::ReceiptSlipForm;
using session::Answer;
using text::s;
using zitra::testing::click;
using zitra::testing::pressKey;
using zitra::testing::shownText;
using zitra::testing::testDatabase;
using zitra::testing::typeIntoCell;
using zitra::testing::typeText;
using zitra::testing::widget;

// The names stand in the order of the grid's columns, since col() turns a name into its position
// here; a column moved in the grid has to be moved in this list too.
const QStringList kColumns =
    s("HESAPKODU HESAPADI BORC ALACAK BORCDVZ ALACAKDOVIZ DOVIZTURU DOVIZKURU MIKTAR ACIKLAMA").split(u' ');

// An unknown name gives -1, which is no column of the grid.
int col(const char* field) {
    return static_cast<int>(kColumns.indexOf(s(field)));
}

// Opens voucher windows on a small chart of accounts and reads the outcome back through the test
// database. Windows are created by open(), filled by line() or typeIntoCell(), and what was stored
// is asked with balance() and count().
class VoucherEditor : public ::testing::Test {
  protected:
    // The chart has two chains, 120 > 120.01 > 120.01.001 and 320 > 320.01, so a posting can be
    // followed up to its ancestors. The run's today is 14.03.2026.
    AccountingRun accounting{{"120", "120.01", "120.01.001", "320", "320.01"}, QDate(2026, 3, 14)};
    // A window may delete itself when it closes; QPointer then turns null, and deleting null does
    // nothing.
    QList<QPointer<QWidget>> windows;

    void SetUp() override {
        // The work date differs from the run's today, 14.03, on purpose of the checks: a voucher's
        // date tells which of the two it was taken from.
        accounting.run.context.sirketBilgileri().WorkDate = s("10.03.2026");
        // A USD account, which a voucher in TL has to refuse.
        testDatabase().exec(s("INSERT INTO hesapplani (SirKod, HesapKodu, HesapKoduB, DONEM, DONEMKODU, "
                              "Aciklama1, DOVIZTURU) VALUES (?, '102', '102', 1, 1, 'DOLAR BANKA', 'USD')"),
                            {AccountingRun::company()});
    }
    void TearDown() override {
        // The windows go first, while the context and the lookup lists they were opened with still
        // exist.
        for (const QPointer<QWidget>& window : windows) delete window.data();
        // The context was given a bare pointer to kaynak, which is destroyed before accounting
        // because it is declared later; the pointer is taken back before that happens.
        accounting.run.context.setLookups(nullptr);
    }

    // Number 0 asks for a new voucher and any other number for the stored one of that kind;
    // viewOnly opens it for inspection.
    ReceiptSlipForm* open(int kind, int number = 0, bool viewOnly = false) {
        session::DocumentOpenRequest request;
        request.FISTUR = kind;
        request.FISNO = number;
        request.OpenExisting = number != 0;
        request.ViewOnly = viewOnly;
        // The window is created through its registered name, as the program does it, so the
        // request travels inside a std::any and the result has to be cast back to the voucher
        // form.
        auto* window = dynamic_cast<ReceiptSlipForm*>(
            zitra::testing::showRegistered(accounting.run.context, s("Tmuhasebefisi"), std::any(request)));
        windows << window;
        return window;
    }

    // Types a line as a user does: the code, then the amount of its side; Enter in "Açıklama" opens the next.
    static void line(ReceiptSlipForm* window, int row, const char* code, const char* debit,
                     const char* credit) {
        typeIntoCell(window->grid(), row, col("HESAPKODU"), s(code));
        // An empty string leaves that side untouched; typing into both sides of a line is refused
        // by the grid.
        if (*debit)
            typeIntoCell(window->grid(), row, col("BORC"), s(debit));
        if (*credit)
            typeIntoCell(window->grid(), row, col("ALACAK"), s(credit));
        // Enter here is what opens the row below, so callers have to fill the rows in order from
        // 0.
        window->grid()->setCurrentCell(row, col("ACIKLAMA"));
        pressKey(window->grid(), Qt::Key_Return);
    }

    static double balance(const char* code, const char* column) {
        // The column name cannot be a bound value and is put into the text, while company and code
        // are bound.
        return testDatabase()
            .scalar(s("SELECT %1 FROM hesapplani WHERE SirKod = ? AND HesapKodu = ?").arg(s(column)),
                    {AccountingRun::company(), s(code)})
            .toDouble();
    }
    static int count(const char* table) {
        return testDatabase().scalar(s("SELECT COUNT(*) FROM %1").arg(s(table))).toInt();
    }
    static QString shown(QWidget* window, const char* name) {
        return widget<QLineEdit>(window, s(name))->text();
    }
    // Enter in each field of `order`, from the first on, leads to the next one.
    static void enterWalks(QWidget* window, const QStringList& order) {
        // Only the first field is focused by hand. Each Enter then goes to whatever holds the
        // focus, so a wrong step shows at the field where it happens.
        widget<QWidget>(window, order.front())->setFocus();
        for (qsizetype i = 1; i < order.size(); ++i) {
            pressKey(QApplication::focusWidget(), Qt::Key_Return);
            ASSERT_TRUE(QApplication::focusWidget()) << order[i - 1].toStdString();
            EXPECT_EQ(QApplication::focusWidget()->objectName(), order[i]) << order[i - 1].toStdString();
        }
    }
    static QComboBox* combo(QWidget* window, const char* name) { return widget<QComboBox>(window, s(name)); }
    // The company's workplaces 1 MERKEZ, 2 ŞUBE and departments 1 SATIŞ, 3 MUHASEBE, in the data module's
    // lists the header's fields offer.
    void storeWorkplaces() {
        for (const char* row :
             {"isyeritanimi VALUES (?, 1, 'MERKEZ')", "isyeritanimi VALUES (?, 2, 'ŞUBE')",
              "bolumtanimi VALUES (?, 1, 'SATIŞ')", "bolumtanimi VALUES (?, 3, 'MUHASEBE')"}) {
            // Each entry names its table and values; the column list, the same for both tables, is
            // put in before VALUES.
            const QString sql = s(row).replace(s(" VALUES"), s(" (SIRKOD, KODU, ADI) VALUES"));
            testDatabase().exec(s("INSERT INTO ") + sql, {AccountingRun::company()});
        }
        // The lists are opened after the rows are in, so the header's fields have them to offer.
        openLookups();
    }
    // Also called alone, with no workplace or department on file, to get empty lists.
    void openLookups() {
        kaynak = std::make_unique<shell::TKaynak>(accounting.run.context);
        accounting.run.context.setLookups(kaynak.get());
        kaynak->reopenForCompany();
    }
    // Owned here; the context holds just the pointer from get(), so this has to live as long as a
    // window may use the lists.
    std::unique_ptr<shell::TKaynak> kaynak;
    // Voucher 40/1 as the example: 120.01.001 debit 100, 320.01 credit 100.
    void storeExample() {
        AccountingRun::store({40, QDate(2026, 3, 14), {{"120.01.001", 100, 0}, {"320.01", 0, 100}}});
    }
};

TEST_F(VoucherEditor, aNewVoucherTypedInTheGridIsSavedAndPostsToTheAccountAndItsAncestors) {
    // Takes number 1 of kind 40 and puts 5 on account 120, so the new voucher must be numbered 2
    // and must add to a balance that is not zero.
    AccountingRun::store({40, QDate(2026, 3, 1), {{"120", 5, 0}, {"320", 0, 5}}});
    QPointer<ReceiptSlipForm> window = open(40);
    EXPECT_EQ(window->windowTitle(), s("MAHSUP FİŞİ"));
    EXPECT_EQ(shown(window, "Edit1"), s("2"));  // the next number of its kind, not yet stored
    EXPECT_EQ(widget<zitra::ui::DateBox>(window, s("DBDateEdit1"))->date(),
              QDate(2026, 3, 10));  // the work date
    line(window, 0, "120.01.001", "100", "");
    EXPECT_EQ(shownText(window->grid(), 0, col("HESAPADI")), s("HESAP 120.01.001"));
    EXPECT_EQ(shownText(window->grid(), 0, col("BORCDVZ")), s("100,00"));  // at rate 1
    // Half a lira too much on purpose: the difference must follow the typing, 100,50 - 100,00 =
    // 0,50, and return to zero once the amount is corrected.
    line(window, 1, "320.01", "", "100,5");
    EXPECT_EQ(shown(window, "T3"), s("100,00"));
    EXPECT_TRUE(shown(window, "T1").startsWith(s("100,50")));
    EXPECT_EQ(shown(window, "Fark"), s("0,50"));
    typeIntoCell(window->grid(), 1, col("ALACAK"), s("100"));
    EXPECT_EQ(shown(window, "Fark"), s("0,00"));
    EXPECT_EQ(count("muhasebefisdetay"), 2);  // only the earlier voucher's: nothing stored while typed

    click(window, s("dxButton1"));
    // A successful save closes the window, which may by then be deleted or just hidden.
    EXPECT_TRUE(window.isNull() || !window->isVisible());
    for (const char* code : {"120", "120.01", "120.01.001"}) {
        // Account 120 held 5 before, so it ends at 5 + 100 = 105, its descendants at 100. The code
        // is compared through std::string because two const char pointers would be compared by
        // address.
        EXPECT_EQ(balance(code, "YerelBorc"), code == std::string("120") ? 105 : 100) << code;
        EXPECT_EQ(balance(code, "YerelBakiye"), code == std::string("120") ? 105 : 100) << code;
    }
    EXPECT_EQ(balance("320.01", "YerelAlacak"), 100);
    // A stored balance is debit less credit, so a credit account is negative here, unlike the
    // trial balance, which shows the figure without a sign.
    EXPECT_EQ(balance("320.01", "YerelBakiye"), -100);
    const auto lines = testDatabase().rows(s(
        "SELECT HESAPKODU, ANAHESAPKODU, BORC, ALACAK FROM muhasebefisdetay WHERE FISNO = 2 ORDER BY SIRA"));
    ASSERT_EQ(lines.size(), 2u);
    // The main account is derived from the code at the save: 120.01.001 gives 120 and 320.01 gives
    // 320. Nobody types it.
    EXPECT_EQ(lines[0].value(s("ANAHESAPKODU")).toDouble(), 120);
    EXPECT_EQ(lines[1].value(s("ANAHESAPKODU")).toDouble(), 320);
    EXPECT_EQ(lines[1].value(s("ALACAK")).toDouble(), 100);
}

// The lines' amounts read grouped as the totals under them, each column wide enough for its longest one.
TEST_F(VoucherEditor, theLinesShowTheirAmountsGroupedAndWholeInTheirColumns) {
    QPointer<ReceiptSlipForm> window = open(40);
    // One amount is typed plain and the other already grouped; both must be read as the same
    // figure and shown alike.
    line(window, 0, "120.01.001", "1234567890,12", "");
    line(window, 1, "320.01", "", "1.234.567.890,12");
    QApplication::processEvents();  // the grid's columns follow what it shows once it is filled
    EXPECT_EQ(shownText(window->grid(), 0, col("BORC")), s("1.234.567.890,12"));
    EXPECT_EQ(shownText(window->grid(), 1, col("ALACAK")), s("1.234.567.890,12"));
    EXPECT_EQ(shownText(window->grid(), 0, col("BORCDVZ")), s("1.234.567.890,12"));
    EXPECT_EQ(shown(window, "Fark"), s("0,00"));
    EXPECT_TRUE(zitra::testing::cutCells(window->grid()).isEmpty())
        << zitra::testing::cutCells(window->grid()).join(u'\n').toStdString();
}

TEST_F(VoucherEditor, aStoredVoucherOpensWithItsTotalsAndAChangedAmountPostsOnlyTheDifference) {
    storeExample();
    QPointer<ReceiptSlipForm> window = open(40, 1);
    EXPECT_EQ(shown(window, "Edit1"), s("1"));
    EXPECT_EQ(shownText(window->grid(), 0, col("HESAPKODU")), s("120.01.001"));
    // Each stored line shows the currency it was stored in.
    for (int row : {0, 1}) EXPECT_EQ(shownText(window->grid(), row, col("DOVIZTURU")), s("TL")) << row;
    EXPECT_EQ(shown(window, "T3"), s("100,00"));
    // The account already carries 100. Posting the new amount in full would leave 250; taking the
    // difference of 50 gives 150.
    typeIntoCell(window->grid(), 0, col("BORC"), s("150"));
    typeIntoCell(window->grid(), 1, col("ALACAK"), s("150"));
    click(window, s("dxButton1"));
    EXPECT_EQ(balance("120", "YerelBorc"), 150);
    EXPECT_EQ(balance("320.01", "YerelAlacak"), 150);
    EXPECT_EQ(balance("320", "YerelBakiye"), -150);

    // Opened and saved unchanged, nothing moves.
    window = open(40, 1);
    // A save posts the new lines against the stored ones; with equal lines the difference is zero
    // and the count of lines stays at two.
    click(window, s("dxButton1"));
    EXPECT_EQ(balance("120.01.001", "YerelBorc"), 150);
    EXPECT_EQ(count("muhasebefisdetay"), 2);
}

// The largest figure a voucher holds shows whole in every total, measured in each field's own letters, so
// the check holds whatever font the machine has.
TEST_F(VoucherEditor, theTotalsShowTheLargestFigureWhole) {
    QPointer<ReceiptSlipForm> window = open(40);
    line(window, 0, "120.01.001", "12.345.678.901.234,50", "");
    // A credit of 1 makes the difference nearly as long as the debit: 12.345.678.901.234,50 - 1 =
    // 12.345.678.901.233,50.
    line(window, 1, "320.01", "", "1");
    EXPECT_EQ(shown(window, "T3"), s("12.345.678.901.234,50"));
    EXPECT_EQ(shown(window, "Fark"), s("12.345.678.901.233,50"));
    // The credit takes the same figure now, so its total is measured full as well.
    typeIntoCell(window->grid(), 1, col("ALACAK"), s("12.345.678.901.234,50"));
    EXPECT_TRUE(shown(window, "T1").startsWith(s("12.345.678.901.234,50")));
    for (const char* name : {"T1", "T2", "T3", "T4", "Fark"}) {
        auto* total = widget<QLineEdit>(window, s(name));
        // Measured twice: with the largest figure, even where the field shows a short one now, and
        // with the text it really holds, which can be longer than the figure alone.
        EXPECT_GE(total->width(), zitra::ui::widthShowing(*total, s("12.345.678.901.234,50")))
            << name << " " << total->text().toStdString();
        EXPECT_GE(total->width(), zitra::ui::widthShowing(*total, total->text()))
            << name << " " << total->text().toStdString();
    }
}

TEST_F(VoucherEditor, whatTheGridRefusesAsItIsTyped) {
    QPointer<ReceiptSlipForm> window = open(40);
    // Each case types a code and perhaps amounts into row 0. Cancel as the answer means that no
    // question is expected, an empty message that none is checked, and codeLeft is what the code
    // cell must hold afterwards.
    struct Case {
        const char* what;
        const char* code;
        const char* debit;
        const char* credit;
        Answer unknownAnswer;
        const char* message;
        const char* codeLeft;
    };
    const Case cases[] = {
        {"both sides", "120.01.001", "100", "40", Answer::Cancel, "Borç-Alacak Aynı Satırda olamaz",
         "120.01.001"},
        {"another currency", "102", "", "", Answer::Cancel,
         "Seçilen Döviz Cinsiyle Hesap Kartının Döviz Cinsi Aynı Değil!", ""},
        {"no such account, not added", "999", "", "", Answer::No, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Reading the messages also empties them, so what is read after the typing belongs to this
        // case.
        accounting.messages();
        // The question has to be announced before the code is typed, since the prompter answers it
        // while the cell is being left.
        if (c.unknownAnswer != Answer::Cancel)
            accounting.run.prompter.expectQuestion(s("Hesap Kaydı Tanımlı Değil, Eklemek İstermisiniz ?"),
                                                   c.unknownAnswer);
        typeIntoCell(window->grid(), 0, col("HESAPKODU"), s(c.code));
        if (*c.debit)
            typeIntoCell(window->grid(), 0, col("BORC"), s(c.debit));
        if (*c.credit)
            typeIntoCell(window->grid(), 0, col("ALACAK"), s(c.credit));
        const QStringList shownMessages = accounting.messages();
        if (*c.message) {
            EXPECT_TRUE(shownMessages.contains(s(c.message))) << shownMessages.join(u'|').toStdString();
        }
        EXPECT_EQ(shownText(window->grid(), 0, col("HESAPKODU")), s(c.codeLeft));
        // The refusal clears the amounts of the line, not just the last one typed: after 100 debit
        // and 40 credit both sides are back at 0.
        for (const char* amount : {"BORC", "ALACAK", "BORCDVZ", "ALACAKDOVIZ"})
            EXPECT_EQ(window->receipt().lines[0].value(s(amount)).toDouble(), 0) << amount;
        accounting.run.prompter.expectAllAnswered();
    }
    // Enter in "Açıklama" on a line without an amount keeps the line.
    typeIntoCell(window->grid(), 0, col("HESAPKODU"), s("120.01.001"));
    // The code alone is typed again, so the line has an account and no amount when Enter is
    // pressed.
    window->grid()->setCurrentCell(0, col("ACIKLAMA"));
    pressKey(window->grid(), Qt::Key_Return);
    EXPECT_EQ(accounting.messages().value(0), s("En az bir parasal değer girmelisiniz"));
    // A second row would mean that the line had been accepted.
    EXPECT_EQ(window->grid()->rowCount(), 1);
    EXPECT_EQ(count("muhasebefis"), 0);
}

TEST_F(VoucherEditor, anUnbalancedOrBrokenVoucherIsRefusedWithNothingWrittenAndTheWindowStays) {
    struct Case {
        const char* what;
        const char* debit;
        const char* credit;
        const char* message;
    };
    const Case cases[] = {
        {"unbalanced", "500", "400", "Borç Alacak Toplamları Eşit Olmalıdır"},
        {"parent missing", "100", "100", "120.01 ana hesap kodu bulunamadı!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removing 120.01 breaks the chain above 120.01.001, so this voucher balances and is still
        // refused, as its amount could not be carried up to 120.
        if (QString::fromLatin1(c.what) == s("parent missing"))
            testDatabase().exec(s("DELETE FROM hesapplani WHERE HesapKodu = '120.01'"));
        QPointer<ReceiptSlipForm> window = open(40);
        line(window, 0, "120.01.001", c.debit, "");
        line(window, 1, "320.01", "", c.credit);
        // Messages of the typing are dropped, so the first one read after the click is the reason
        // the save gave.
        accounting.messages();
        click(window, s("dxButton1"));
        EXPECT_EQ(accounting.messages().value(0), s(c.message));
        ASSERT_FALSE(window.isNull());
        EXPECT_TRUE(window->isVisible());
        // Header, lines and balances are all checked, as a refusal that came too late could leave
        // one of them written.
        EXPECT_EQ(count("muhasebefis"), 0);
        EXPECT_EQ(count("muhasebefisdetay"), 0);
        EXPECT_EQ(balance("120.01.001", "YerelBorc"), 0);
        EXPECT_EQ(balance("320", "YerelAlacak"), 0);
        // A refused save kept the window: closing asks once, and No lets it go without writing.
        accounting.run.prompter.expectQuestion(s("YAPILAN DEĞİŞİKLİKLERİ  KAYDETMEK İSTEMİSİNİZ "),
                                               Answer::No);
        window->close();
        accounting.run.prompter.expectAllAnswered();
        EXPECT_EQ(count("muhasebefis"), 0);
    }
}

TEST_F(VoucherEditor, aQuantityThatIsNoFigureIsRefusedAtTheSaveNotStoredAsNothing) {
    QPointer<ReceiptSlipForm> window = open(40);
    line(window, 0, "120.01.001", "100", "");
    line(window, 1, "320.01", "", "100");
    // The cell accepts the text while typing; it is the save that has to read it as a number and
    // name the field and the text it could not read.
    typeIntoCell(window->grid(), 0, col("MIKTAR"), s("1,2,3"));
    accounting.messages();
    click(window, s("dxButton1"));
    EXPECT_EQ(accounting.messages().value(0),
              s("Miktar Alanına Yazılan \"1,2,3\" Geçerli Bir Sayı Değil. Kayıt Yapılmadı"));
    ASSERT_FALSE(window.isNull());
    EXPECT_EQ(count("muhasebefisdetay"), 0);
    // The grid is put on the cell in question, so the user can correct it at once.
    EXPECT_EQ(window->grid()->currentRow(), 0);
    EXPECT_EQ(window->grid()->currentColumn(), col("MIKTAR"));
    // With a readable quantity the same window saves: the refusal before left nothing behind that
    // blocks it.
    typeIntoCell(window->grid(), 0, col("MIKTAR"), s("2,5"));
    click(window, s("dxButton1"));
    EXPECT_EQ(testDatabase()
                  .scalar(s("SELECT MIKTAR FROM muhasebefisdetay WHERE HesapKodu = '120.01.001'"))
                  .toDouble(),
              2.5);
}

TEST_F(VoucherEditor, aWindowLeftOpenWhileAnotherSavedTheVoucherIsRefusedAndChangesNothing) {
    storeExample();
    // Both windows load the same state of the voucher. The first save makes the second window's
    // copy out of date.
    QPointer<ReceiptSlipForm> a = open(40, 1);
    QPointer<ReceiptSlipForm> b = open(40, 1);
    typeIntoCell(a->grid(), 0, col("BORC"), s("150"));
    typeIntoCell(a->grid(), 1, col("ALACAK"), s("150"));
    click(a, s("dxButton1"));
    // The second window balances at 120, so its refusal can come from the other window's save
    // alone and not from unequal totals.
    typeIntoCell(b->grid(), 0, col("BORC"), s("120"));
    typeIntoCell(b->grid(), 1, col("ALACAK"), s("120"));
    accounting.messages();
    click(b, s("dxButton1"));
    ASSERT_EQ(accounting.run.prompter.messages().size(), 1);
    EXPECT_EQ(accounting.run.prompter.messages().front().title, s("Dikkat"));
    EXPECT_EQ(accounting.messages().value(0), db::staleWindowMessage());
    EXPECT_EQ(balance("120", "YerelBorc"), 150);
    EXPECT_EQ(balance("320", "YerelAlacak"), 150);
    // 150 is the first window's amount; 120 would mean that it was overwritten, 270 that both were
    // posted.
    EXPECT_EQ(testDatabase().scalar(s("SELECT SUM(BORC) FROM muhasebefisdetay")).toDouble(), 150);
}

TEST_F(VoucherEditor, aDeletedLineWaitsForTheSaveAndTheVoucherDeleteReversesEverything) {
    // Debit 100 against 60 on 320.01 and 40 on 320 itself, so removing the last line leaves a gap
    // of 40.
    AccountingRun::store(
        {40, QDate(2026, 3, 14), {{"120.01.001", 100, 0}, {"320.01", 0, 60}, {"320", 0, 40}}});
    QPointer<ReceiptSlipForm> window = open(40, 1);
    accounting.run.prompter.expectQuestion(s("Satırı Silmek İstiyormusunuz ?"), Answer::Yes);
    window->grid()->setCurrentCell(2, col("HESAPKODU"));
    click(window, s("dxButton3"));
    EXPECT_TRUE(shown(window, "T1").startsWith(s("60,00")));
    EXPECT_EQ(shown(window, "Fark"), s("40,00"));
    EXPECT_EQ(count("muhasebefisdetay"), 3);  // the stored line goes with the save
    accounting.messages();
    click(window, s("dxButton1"));
    EXPECT_EQ(accounting.messages().value(0), s("Borç Alacak Toplamları Eşit Olmalıdır"));
    EXPECT_EQ(count("muhasebefisdetay"), 3);
    // Nothing moved at the refused save: 320 still holds its own 40 and the 60 of its sub-account.
    EXPECT_EQ(balance("320", "YerelAlacak"), 100);

    // With the debit at 60 the two remaining lines balance, and the save can carry out the
    // deletion that was waiting.
    typeIntoCell(window->grid(), 0, col("BORC"), s("60"));
    click(window, s("dxButton1"));
    EXPECT_EQ(count("muhasebefisdetay"), 2);
    EXPECT_EQ(balance("320", "YerelAlacak"), 60);
    EXPECT_EQ(balance("120", "YerelBorc"), 60);
    // A deleted line leaves a row in cop: one now, and three once the voucher goes with its two
    // remaining lines.
    EXPECT_EQ(count("cop"), 1);

    window = open(40, 1);
    accounting.run.prompter.expectQuestion(s("Fişi Silmek İstiyormusunuz ?"), Answer::Yes);
    click(window, s("dxButton2"));
    EXPECT_EQ(count("muhasebefis"), 0);
    EXPECT_EQ(count("muhasebefisdetay"), 0);
    EXPECT_EQ(count("cop"), 3);
    // The delete takes each amount back from the account and from its ancestors, so the whole
    // chart returns to zero.
    for (const char* code : {"120", "120.01", "120.01.001", "320", "320.01"})
        EXPECT_EQ(balance(code, "YerelBakiye"), 0) << code;
}

TEST_F(VoucherEditor, closingAsksOnlyWhenALineChangedSinceItWasLoaded) {
    storeExample();
    QPointer<ReceiptSlipForm> window = open(40, 1);
    window->close();  // unchanged: no question (an unscripted one fails the test)
    EXPECT_TRUE(window.isNull() || !window->isVisible());

    window = open(40, 1);
    typeIntoCell(window->grid(), 0, col("BORC"), s("150"));
    typeIntoCell(window->grid(), 1, col("ALACAK"), s("150"));
    // Yes runs the save before the window goes, so the new amounts must be posted just as by the
    // button.
    accounting.run.prompter.expectQuestion(s("YAPILAN DEĞİŞİKLİKLERİ  KAYDETMEK İSTEMİSİNİZ "), Answer::Yes);
    window->close();
    accounting.run.prompter.expectAllAnswered();
    EXPECT_EQ(balance("120", "YerelBorc"), 150);
}

TEST_F(VoucherEditor, printingShowsTheVoucherWithItsCreditTotalInWordsAndStoresNothing) {
    QTemporaryDir home;
    // The program's home is pointed at an empty folder that holds this one report form, so the
    // print uses exactly the form copied below; it is put back at the end.
    qputenv("ZITRA_HOME", home.path().toUtf8());
    QDir(home.path()).mkpath(s("WRAPOR"));
    ASSERT_TRUE(QFile::copy(QDir(zitra::testing::sourceDir()).filePath(s("share/WRAPOR/muhasebefisi.frf")),
                            home.filePath(s("WRAPOR/muhasebefisi.frf"))));
    storeExample();
    storeWorkplaces();
    // The change counter and the amount in words are remembered together; a print that stored
    // anything would change one of them.
    const QString before = testDatabase()
                               .scalar(s("SELECT CONCAT(SURUM, '/', COALESCE(Yaziile, '')) FROM "
                                         "muhasebefis"))
                               .toString();
    QPointer<ReceiptSlipForm> window = open(40, 1);
    // Typed and not saved: the print has to show 1.250,00 while the stored voucher stays at 100.
    typeIntoCell(window->grid(), 0, col("BORC"), s("1250"));
    typeIntoCell(window->grid(), 1, col("ALACAK"), s("1250"));
    click(window, s("dxButton5"));
    auto* preview = window->preview();
    ASSERT_TRUE(preview);
    const QString pdf = home.filePath(s("fis.pdf"));
    // The file name is queued before the button asks for it; there is nobody to answer a dialog
    // later.
    accounting.run.fileDialogs.queueSaveName(pdf);
    click(preview, s("pdfButton"));
    preview->close();
    QProcess text;
    // The last argument sends the text to standard output. Runs of spaces and line ends are then
    // folded into one space, so a phrase is found however the page was laid out.
    text.start(s("pdftotext"), {s("-layout"), pdf, s("-")});
    ASSERT_TRUE(text.waitForFinished());
    const QString printed = QString::fromUtf8(text.readAllStandardOutput()).simplified();
    for (const char* expected :
         {"MAHSUP FİŞİ", "120.01.001", "HESAP 320.01", "1.250,00", " YTL ", " KR", "İş Yeri: MERKEZ"})
        EXPECT_TRUE(printed.contains(QString::fromUtf8(expected))) << expected << "\n"
                                                                   << printed.toStdString();
    EXPECT_EQ(testDatabase()
                  .scalar(s("SELECT CONCAT(SURUM, '/', COALESCE(Yaziile, '')) FROM muhasebefis"))
                  .toString(),
              before);
    EXPECT_EQ(balance("120", "YerelBorc"), 100);
    // The setting reaches the whole process, so it has to be undone before other tests run.
    zitra::testing::restoreProgramHome();
    // The typed amounts are still unsaved, so closing asks, and No drops them.
    accounting.run.prompter.expectQuestion(s("YAPILAN DEĞİŞİKLİKLERİ  KAYDETMEK İSTEMİSİNİZ "), Answer::No);
    window->close();
}

TEST_F(VoucherEditor, anOpeningVoucherIsDatedTodayAndNumberedInItsOwnKind) {
    storeExample();
    // Kind 40 already has its number 1, which must not count for this kind. The date is the run's
    // 14.03 and not the work date of 10.03 that the journal voucher takes.
    QPointer<ReceiptSlipForm> window = open(kOpeningVoucher);
    EXPECT_EQ(window->windowTitle(), s("AÇILIŞ FİŞİ"));
    EXPECT_EQ(shown(window, "Edit1"), s("1"));
    EXPECT_EQ(widget<zitra::ui::DateBox>(window, s("DBDateEdit1"))->date(), QDate(2026, 3, 14));
}

TEST_F(VoucherEditor, anInspectedVoucherTakesNoTypingAndNoSave) {
    storeExample();
    QPointer<ReceiptSlipForm> window = open(40, 1, true);
    for (const char* button : {"dxButton1", "dxButton2", "dxButton3", "dxButton8"})
        EXPECT_FALSE(widget<QPushButton>(window, s(button))->isEnabled()) << button;
    EXPECT_TRUE(widget<QPushButton>(window, s("dxButton5"))->isEnabled());  // printing stays
    EXPECT_EQ(window->grid()->editTriggers(), QAbstractItemView::NoEditTriggers);
    for (const char* field : {"DBLookupComboBox1", "DBLookupComboBox2", "DBLookupComboBox3", "DBDateEdit1"})
        EXPECT_FALSE(widget<QWidget>(window, s(field))->isEnabled()) << field;
    for (const char* field : {"DBEdit8", "DBEdit3", "DBEdit2", "DBEdit1"})
        EXPECT_TRUE(widget<QLineEdit>(window, s(field))->isReadOnly()) << field;
    // F2 saves from the keyboard, so disabling the button is not enough; the key has to be ignored
    // as well.
    pressKey(window, Qt::Key_F2);
    EXPECT_EQ(balance("120", "YerelBorc"), 100);
}

TEST_F(VoucherEditor, theDocumentNumberWorkplaceAndDepartmentChosenInTheHeaderAreStoredOnTheVoucher) {
    storeWorkplaces();
    QPointer<ReceiptSlipForm> window = open(40);
    // A new voucher starts on workplace and department 1.
    EXPECT_EQ(combo(window, "DBLookupComboBox1")->currentText(), s("MERKEZ"));
    EXPECT_EQ(combo(window, "DBLookupComboBox2")->currentText(), s("SATIŞ"));
    EXPECT_EQ(shown(window, "DBEdit3"), QString());
    typeText(widget<QLineEdit>(window, s("DBEdit3")), s("47a11"));  // digits only
    EXPECT_EQ(shown(window, "DBEdit3"), s("4711"));
    // Enter visits the date, description and number fields first, then currency, rate and
    // workplace, so the order of the header is fixed here field by field.
    enterWalks(window, {s("DBDateEdit1"), s("DBEdit8"), s("DBEdit3"), s("DBLookupComboBox3"), s("DBEdit2"),
                        s("DBLookupComboBox1")});
    // Down moves to the next entry of the list, from MERKEZ to ŞUBE.
    pressKey(combo(window, "DBLookupComboBox1"), Qt::Key_Down);
    EXPECT_EQ(combo(window, "DBLookupComboBox1")->currentText(), s("ŞUBE"));
    enterWalks(window, {s("DBLookupComboBox1"), s("DBLookupComboBox2")});
    pressKey(combo(window, "DBLookupComboBox2"), Qt::Key_Down);
    enterWalks(window, {s("DBLookupComboBox2"), s("DBEdit1")});
    line(window, 0, "120.01.001", "100", "");
    line(window, 1, "320.01", "", "100");
    click(window, s("dxButton1"));
    const auto header = testDatabase().rows(s("SELECT BELGENO, ISYERI, BOLUM FROM muhasebefis"));
    ASSERT_EQ(header.size(), 1u);
    EXPECT_EQ(header[0].value(s("BELGENO")).toDouble(), 4711);
    EXPECT_EQ(header[0].value(s("ISYERI")).toDouble(), 2);
    // The code is stored and not the position: MUHASEBE is second in the list, but its code is 3.
    EXPECT_EQ(header[0].value(s("BOLUM")).toDouble(), 3);
    // The header's choices are written on both lines too, as the listings by workplace read the
    // lines.
    EXPECT_EQ(testDatabase()
                  .scalar(s("SELECT COUNT(*) FROM muhasebefisdetay WHERE BELGENO = 4711 AND ISYERI = 2 AND "
                            "BOLUM = 3"))
                  .toInt(),
              2);

    // Opened again, the codes 2 and 3 have to be turned back into their names.
    window = open(40, 1);
    EXPECT_EQ(shown(window, "DBEdit3"), s("4711"));
    EXPECT_EQ(combo(window, "DBLookupComboBox1")->currentText(), s("ŞUBE"));
    EXPECT_EQ(combo(window, "DBLookupComboBox2")->currentText(), s("MUHASEBE"));
}

TEST_F(VoucherEditor, enterOnAnEmptyWorkplaceOrDepartmentKeepsTheFocusAndAStoredOneNoLongerListedIsKept) {
    // The voucher names workplace 5, while no workplace is on file.
    AccountingRun::store({40, QDate(2026, 3, 14), {{"120.01.001", 100, 0}, {"320.01", 0, 100}}, "TL", 5});
    openLookups();
    QPointer<ReceiptSlipForm> window = open(40, 1);
    struct Case {
        const char* field;
        const char* message;
    };
    for (const Case& c : {Case{"DBLookupComboBox1", "İş Yeri Seçmelisiniz!"},
                          Case{"DBLookupComboBox2", "Bölüm Seçmelisiniz!"}}) {
        SCOPED_TRACE(c.field);
        accounting.messages();
        // A code that the list does not have selects nothing, and the field stays blank.
        EXPECT_EQ(combo(window, c.field)->currentIndex(), -1);  // no workplace or department on file
        combo(window, c.field)->setFocus();
        pressKey(combo(window, c.field), Qt::Key_Return);
        EXPECT_EQ(accounting.messages().value(0), s(c.message));
        EXPECT_EQ(QApplication::focusWidget(), combo(window, c.field));
    }
    // The blank field must not be taken for a choice: the save writes the stored 5 back, on the
    // header and on the lines.
    click(window, s("dxButton1"));
    EXPECT_EQ(testDatabase().scalar(s("SELECT ISYERI FROM muhasebefis")).toDouble(), 5);
    EXPECT_EQ(testDatabase().scalar(s("SELECT MIN(ISYERI) FROM muhasebefisdetay")).toDouble(), 5);
}

TEST_F(VoucherEditor, aRateEnteredFixesTheCurrencyUntilTheGridFindsTheRateMissing) {
    QPointer<ReceiptSlipForm> window = open(40);
    QComboBox* currency = combo(window, "DBLookupComboBox3");
    auto* rate = widget<QLineEdit>(window, s("DBEdit2"));
    EXPECT_TRUE(currency->isEnabled());
    rate->setFocus();
    EXPECT_TRUE(zitra::testing::drawnWhiteOnNavy(rate));  // the field being entered
    // Leaving the rate by Enter is what locks the currency, since the amounts from here on are
    // counted at that rate.
    enterWalks(window, {s("DBEdit2"), s("DBLookupComboBox1")});
    EXPECT_FALSE(currency->isEnabled());
    // The highlight belongs to the focused field and has to go when the focus leaves it.
    EXPECT_EQ(zitra::testing::shownColours(rate).ground, QColor(Qt::white));
    // The document number now leads past the fixed currency to the rate.
    enterWalks(window, {s("DBEdit3"), s("DBEdit2")});

    accounting.messages();
    // An empty rate cannot turn local amounts into currency, so entering the grid is turned back
    // and the currency is opened for a new choice.
    zitra::testing::replaceText(rate, QString());
    // The focus is set with the mouse reason, as when the user clicks into the grid instead of
    // walking there with Enter.
    window->grid()->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(accounting.messages(), QStringList{s("Döviz Kuru Girilmemiş")});
    EXPECT_TRUE(currency->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), currency);
    EXPECT_EQ(rate->text(), QString());  // left empty, not refused as a number

    // With a rate present the same click is accepted, the currency is locked again and the focus
    // stays in the grid.
    typeText(rate, s("1"));
    window->grid()->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(accounting.messages(), QStringList());
    EXPECT_FALSE(currency->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), window->grid());
}

TEST_F(VoucherEditor, aVoucherNotFoundLeavesNoNumberAndTheGridSendsTheUserBackToIt) {
    // No voucher is stored yet, so number 99 cannot be found; the window opens all the same,
    // without a number.
    QPointer<ReceiptSlipForm> window = open(40, 99);
    EXPECT_EQ(accounting.messages(), QStringList{s("Fiş Kaydı Bulunamadı !")});
    EXPECT_EQ(shown(window, "Edit1"), QString());
    window->grid()->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(accounting.messages(), QStringList{s("Fiş No Boş İşlem Yapamazsınız Lütfen  Üst Paneldeki "
                                                   "Alanları  Doldurarak  Enter Tuşu İle Devam Ediniz")});
    EXPECT_EQ(QApplication::focusWidget(), widget<QLineEdit>(window, s("Edit1")));

    // Leaving the date starts a new voucher of the kind, numbered and saved as any other.
    storeExample();
    widget<zitra::ui::DateBox>(window, s("DBDateEdit1"))->setFocus();
    // Moving the focus to another field is the step that counts as leaving the date.
    widget<QLineEdit>(window, s("DBEdit1"))->setFocus();
    EXPECT_EQ(shown(window, "Edit1"), s("2"));
    EXPECT_EQ(widget<zitra::ui::DateBox>(window, s("DBDateEdit1"))->date(), QDate(2026, 3, 10));
    line(window, 0, "120.01.001", "70", "");
    line(window, 1, "320.01", "", "70");
    click(window, s("dxButton1"));
    EXPECT_EQ(
        testDatabase().scalar(s("SELECT COUNT(*) FROM muhasebefis WHERE FISTUR = 40 AND FISNO = 2")).toInt(),
        1);
    // The example put 100 on 120 and this voucher adds 70.
    EXPECT_EQ(balance("120", "YerelBorc"), 170);
}

// Up may leave a line when its account is confirmed, which means the name shown is the account's
// own, and when it has an amount. The cases show what happens with one of these missing.
TEST_F(VoucherEditor, upInTheCodeLeavesALineOnlyWithAConfirmedAccountAndAnAmount) {
    QPointer<ReceiptSlipForm> window = open(40);
    QTableWidget* grid = window->grid();
    line(window, 0, "120.01.001", "100", "");
    typeIntoCell(grid, 1, col("HESAPKODU"), s("320.01"));
    struct Case {
        const char* what;
        const char* column;
        const char* typed;  // typed into the column before the key
        int rowAfterUp;
    };
    // The cases run in order on one window and build on each other: the 100 typed in the second is
    // still there in the third and the fourth, and so is the changed name.
    const Case cases[] = {
        {"a confirmed account without an amount stays", "HESAPKODU", "", 1},
        {"a confirmed account with an amount leaves", "ALACAK", "100", 0},
        {"a name changed by hand is no confirmed account", "HESAPADI", "BAŞKA AD", 1},
        {"outside the code the name is not asked", "BORCDVZ", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (*c.typed)
            typeIntoCell(grid, 1, col(c.column), s(c.typed));
        // Up is pressed in the code column in each case but the last, as the name is checked there
        // and nowhere else.
        grid->setCurrentCell(1, std::string(c.column) == "BORCDVZ" ? col("BORCDVZ") : col("HESAPKODU"));
        pressKey(grid, Qt::Key_Up);
        EXPECT_EQ(grid->currentRow(), c.rowAfterUp);
    }
    EXPECT_EQ(shownText(grid, 1, col("HESAPADI")), s("BAŞKA AD"));
    // A line naming nothing goes with Up.
    grid->setCurrentCell(1, col("ACIKLAMA"));
    // The account's own name is typed back, which makes the line confirmed again, and Enter can
    // then open a third row.
    typeIntoCell(grid, 1, col("HESAPADI"), s("HESAP 320.01"));
    grid->setCurrentCell(1, col("ACIKLAMA"));
    pressKey(grid, Qt::Key_Return);
    ASSERT_EQ(grid->rowCount(), 3);
    EXPECT_EQ(grid->currentRow(), 2);
    // The third row has no code and no amount, so Up removes it instead of leaving an empty line
    // in the voucher.
    pressKey(grid, Qt::Key_Up);
    EXPECT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->currentRow(), 1);
}

// Voucher 40/1 as stored: its header and its two lines, every column but the change counter (a save raises
// it).
std::vector<zitra::testing::StoredRow> storedVoucherRows() {
    std::vector<zitra::testing::StoredRow> stored;
    // Lines share the header's key and add their sequence, so the same map serves both tables.
    const QVariantMap key{{s("SIRKOD"), AccountingRun::company()}, {s("FISTUR"), 40}, {s("FISNO"), 1}};
    stored.push_back(zitra::testing::storedRow(testDatabase(), s("muhasebefis"), key));
    for (int sequence : {1, 2}) {
        QVariantMap line = key;
        line.insert(s("SIRA"), sequence);
        stored.push_back(zitra::testing::storedRow(testDatabase(), s("muhasebefisdetay"), line));
    }
    // Each save raises the counter, also one that changes nothing else, so it would differ in any
    // comparison.
    for (auto& row : stored) row.remove(QString::fromLatin1(db::kChangeCounterColumn));
    return stored;
}

TEST_F(VoucherEditor, aStoredVoucherSavedUnchangedKeepsEveryColumnOfItsHeaderAndLines) {
    storeWorkplaces();
    // Stored with a value of its own in as many columns as possible, since a column the window
    // fails to load or write back shows only if it held something other than the default.
    VoucherSave save;
    save.header.key = {AccountingRun::company(), 40, 1, 1, 1};
    save.header.date = QDate(2026, 3, 14);
    save.header.documentNumber = 4711;
    save.header.workplace = 2;
    save.header.department = 3;
    save.header.description = s("KİRA TAHAKKUKU");
    // Stored by the user who saves it again: the save names who saved last.
    save.header.userCode = accounting.run.context.sirketBilgileri().UserCode.toDouble();
    save.header.userName = accounting.run.context.sirketBilgileri().UserName;
    for (const auto& [code, debit, credit] :
         {std::tuple{"120.01.001", 100.25, 0.0}, {"320.01", 0.0, 100.25}}) {
        VoucherLine l;
        l.account = s(code);
        l.debit = l.debitCurrency = debit;
        l.credit = l.creditCurrency = credit;
        l.quantity = 3;
        l.documentNumber = 4711;
        l.workplace = 2;
        l.department = 3;
        l.description = s("SATIR ") + s(code);
        l.userCode = save.header.userCode;
        l.userName = save.header.userName;
        save.lines.push_back(l);
    }
    ASSERT_TRUE(saveVoucher(testDatabase(), save).saved);
    const auto before = storedVoucherRows();
    // Read before the second save: the columns could all match while the amounts had been posted
    // twice.
    const double balance120 = balance("120", "YerelBorc");

    QPointer<ReceiptSlipForm> window = open(40, 1);
    click(window, s("dxButton1"));
    const auto after = storedVoucherRows();
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        // Entry 0 is the header, 1 and 2 are the lines.
        SCOPED_TRACE(i);
        zitra::testing::expectSameRow(before[i], after[i]);
    }
    EXPECT_EQ(balance("120", "YerelBorc"), balance120);
    EXPECT_EQ(accounting.messages(), QStringList());
}

// Voucher 40/1 in USD at 25: 102.01 debit 1000 (40 USD) made at 25, 340.01 credit 1000 (40 USD) made at 24
// by an older program, stored by the user who saves it again (the save names who saved last).
void storeDollarVoucher(const session::TSirketBilgileri& login) {
    auto& db = testDatabase();
    // The currency list is given exactly two entries with TL first; a test that picks by position
    // relies on this order. The tests that call this empty the table again when they are done.
    zitra::testing::clearTables({"doviztur"});
    db.exec(s("INSERT INTO doviztur (SIRKOD, KODU, ADI) VALUES (?, 1, 'TL'), (?, 2, 'USD')"),
            {AccountingRun::company(), AccountingRun::company()});
    for (const char* code : {"102.01", "340", "340.01"})
        db.exec(s("INSERT INTO hesapplani (SirKod, HesapKodu, HesapKoduB, DONEM, DONEMKODU, Aciklama1, "
                  "DOVIZTURU) VALUES (?, ?, ?, 1, 1, ?, 'USD')"),
                {AccountingRun::company(), s(code), s(code), s("HESAP ") + s(code)});
    VoucherSave save;
    save.header.key = {AccountingRun::company(), 40, 1, 1, 1};
    save.header.date = QDate(2026, 3, 14);
    save.header.currency = s("USD");
    save.header.rate = 25;
    save.header.description = s("DÖVİZ TAHSİLATI");
    save.header.userCode = login.UserCode.toDouble();
    save.header.userName = login.UserName;
    for (const auto& [code, debit, credit] : {std::tuple{"102.01", 1000.0, 0.0}, {"340.01", 0.0, 1000.0}}) {
        VoucherLine l;
        l.account = s(code);
        l.debit = debit;
        l.credit = credit;
        // 1000 / 25 = 40 on both lines, although the credit line is marked with the rate 24 below.
        l.debitCurrency = debit / 25;
        l.creditCurrency = credit / 25;
        // The second line carries a rate other than the header's, so a save that copies the
        // header's rate to the lines cannot go unnoticed.
        l.rate = credit != 0 ? 24 : 25;
        l.description = s("SATIR ") + s(code);
        l.workplace = l.department = 1;
        l.userCode = save.header.userCode;
        l.userName = save.header.userName;
        save.lines.push_back(l);
    }
    save.header.workplace = save.header.department = 1;
    // The assertion leaves this function only; the window test that called it goes on.
    ASSERT_TRUE(saveVoucher(db, save).saved);
}

TEST_F(VoucherEditor, aRateChangedOnAStoredVoucherReachesEveryLineAndAnUnchangedOneKeepsTheLinesRates) {
    storeDollarVoucher(accounting.run.context.sirketBilgileri());
    storeWorkplaces();
    // Saved with its rate left as it was (the field entered and left), every column stays.
    const auto before = storedVoucherRows();
    QPointer<ReceiptSlipForm> window = open(40, 1);
    auto* rate = widget<QLineEdit>(window, s("DBEdit2"));
    EXPECT_EQ(rate->text(), s("25"));
    EXPECT_EQ(shownText(window->grid(), 0, col("DOVIZKURU")), s("25"));
    EXPECT_EQ(shownText(window->grid(), 1, col("DOVIZKURU")), s("24"));
    for (int row : {0, 1}) EXPECT_EQ(shownText(window->grid(), row, col("DOVIZTURU")), s("USD")) << row;
    // Entering and leaving the field without typing is the case in question: it must not count as
    // a new rate, or the line stored at 24 would be rewritten to 25.
    rate->setFocus();
    window->grid()->setFocus(Qt::MouseFocusReason);
    click(window, s("dxButton1"));
    EXPECT_EQ(accounting.messages(), QStringList());
    const auto after = storedVoucherRows();
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        SCOPED_TRACE(i);
        zitra::testing::expectSameRow(before[i], after[i]);
    }

    // Re-rated 25 -> 20: the lines show the new rate as soon as the field is left, and the save stores it.
    window = open(40, 1);
    rate = widget<QLineEdit>(window, s("DBEdit2"));
    rate->setFocus();
    // At 20 the same 1000 makes 50 in USD instead of 40; the local amounts stay and the currency
    // amounts are worked out again.
    zitra::testing::replaceText(rate, s("20"));
    window->grid()->setFocus(Qt::MouseFocusReason);
    for (int row : {0, 1}) {
        EXPECT_EQ(shownText(window->grid(), row, col("DOVIZKURU")), s("20")) << row;
        // The line's rate is the voucher's: its cell takes no typing.
        EXPECT_FALSE(window->grid()->item(row, col("DOVIZKURU"))->flags() & Qt::ItemIsEditable);
    }
    EXPECT_EQ(shownText(window->grid(), 0, col("BORCDVZ")), s("50,00"));
    // Typing the amounts again must give the same result as the new rate did by itself.
    typeIntoCell(window->grid(), 0, col("BORC"), s("1000"));
    typeIntoCell(window->grid(), 1, col("ALACAK"), s("1000"));
    click(window, s("dxButton1"));
    EXPECT_EQ(accounting.messages(), QStringList());
    EXPECT_EQ(testDatabase().scalar(s("SELECT DOVIZKUR FROM muhasebefis")).toDouble(), 20);
    const auto lines = testDatabase().rows(
        s("SELECT DOVIZKURU, BORCDVZ, ALACAKDOVIZ FROM muhasebefisdetay WHERE FISNO = 1 ORDER BY SIRA"));
    ASSERT_EQ(lines.size(), 2u);
    for (const QVariantMap& line : lines) EXPECT_EQ(line.value(s("DOVIZKURU")).toDouble(), 20);
    EXPECT_EQ(lines[0].value(s("BORCDVZ")).toDouble(), 50);
    EXPECT_EQ(lines[1].value(s("ALACAKDOVIZ")).toDouble(), 50);
    // The currency balance moves by the difference as the local one does: 40 was posted, 10 more
    // makes 50.
    EXPECT_EQ(balance("102.01", "DovizliBorc"), 50);
    EXPECT_EQ(balance("340.01", "DovizliAlacak"), 50);
    zitra::testing::clearTables({"doviztur"});
}

TEST_F(VoucherEditor, theRateACurrencyChosenAgainBringsReachesEveryLineAsATypedOneDoes) {
    storeDollarVoucher(accounting.run.context.sirketBilgileri());
    storeWorkplaces();
    QPointer<ReceiptSlipForm> window = open(40, 1);
    QComboBox* currency = combo(window, "DBLookupComboBox3");
    ASSERT_EQ(currency->currentText(), s("USD"));
    currency->setFocus();
    // Home picks the first entry of the list, so the choice comes by keyboard as a user's would.
    pressKey(currency, Qt::Key_Home);  // the company's TL, first in the list
    ASSERT_EQ(currency->currentText(), s("TL"));
    // The company's own currency brings the rate 1, and each line's currency amount becomes equal
    // to its local one, 1000 instead of 40.
    EXPECT_EQ(shown(window, "DBEdit2"), s("1"));
    for (int row : {0, 1}) EXPECT_EQ(shownText(window->grid(), row, col("DOVIZKURU")), s("1")) << row;
    EXPECT_EQ(shownText(window->grid(), 0, col("BORCDVZ")), s("1.000,00"));
    EXPECT_EQ(shownText(window->grid(), 1, col("ALACAKDOVIZ")), s("1.000,00"));
    zitra::testing::clearTables({"doviztur"});
}

TEST_F(VoucherEditor, figuresBeyondTheRangeTypedIntoTheGridAreRefusedAndNothingIsStored) {
    QPointer<ReceiptSlipForm> window = open(40);
    typeIntoCell(window->grid(), 0, col("HESAPKODU"), s("120.01.001"));
    accounting.messages();
    // Twenty digits are more than an amount may have. The cell refuses them as it is left, with
    // the message built from the column's caption and the typed text.
    typeIntoCell(window->grid(), 0, col("BORC"), s("99999999999999999999"));
    EXPECT_EQ(accounting.messages(),
              QStringList{card_form::invalidNumberMessage(s("Borç"), s("99999999999999999999"))});
    window->grid()->setCurrentCell(0, col("ACIKLAMA"));
    pressKey(window->grid(), Qt::Key_Return);
    // Enter on the line that is still without an amount may bring a message of its own; it is
    // dropped here.
    accounting.messages();
    // The line must hold 0 after the refusal, and not a figure cut down to the limit.
    EXPECT_EQ(window->receipt().lines[0].value(s("BORC")).toDouble(), 0);
    typeIntoCell(window->grid(), 0, col("BORC"), s("100"));
    window->grid()->setCurrentCell(0, col("ACIKLAMA"));
    pressKey(window->grid(), Qt::Key_Return);
    typeIntoCell(window->grid(), 1, col("HESAPKODU"), s("320.01"));
    accounting.messages();
    typeIntoCell(window->grid(), 1, col("ALACAK"), s("199999999999999999999"));
    EXPECT_EQ(accounting.messages(),
              QStringList{card_form::invalidNumberMessage(s("Alacak"), s("199999999999999999999"))});
    EXPECT_EQ(window->receipt().lines[1].value(s("ALACAK")).toDouble(), 0);
    EXPECT_EQ(shown(window, "T3"), s("100,00"));
    // The refused credit counts as nothing, so the whole debit of 100 is still open and the save
    // below is refused as unbalanced.
    EXPECT_EQ(shown(window, "Fark"), s("100,00"));
    click(window, s("dxButton1"));
    EXPECT_EQ(accounting.messages().value(0), s("Borç Alacak Toplamları Eşit Olmalıdır"));
    EXPECT_EQ(count("muhasebefis"), 0);
    EXPECT_EQ(count("muhasebefisdetay"), 0);
    EXPECT_EQ(balance("120.01.001", "YerelBorc"), 0);
    EXPECT_EQ(balance("320.01", "YerelAlacak"), 0);

    // A figure as the program shows it, grouped, is typed back as the same value.
    typeIntoCell(window->grid(), 1, col("ALACAK"), s("12.345,67"));
    // The point groups and the comma starts the decimals: 12.345,67 is read as 12345.67.
    EXPECT_EQ(window->receipt().lines[1].value(s("ALACAK")).toDouble(), 12345.67);
    accounting.run.prompter.expectQuestion(s("YAPILAN DEĞİŞİKLİKLERİ  KAYDETMEK İSTEMİSİNİZ "), Answer::No);
    window->close();
}

TEST_F(VoucherEditor, aNegativeFigurePastedIntoADebitCellReadsWithItsSign) {
    QPointer<ReceiptSlipForm> window = open(40);
    typeIntoCell(window->grid(), 0, col("HESAPKODU"), s("120.01.001"));
    // The text arrives in one piece from the clipboard and not key by key, so the sign and the
    // grouping have to be understood together.
    QGuiApplication::clipboard()->setText(s("-1.250,00"));
    const QModelIndex index = window->grid()->model()->index(0, col("BORC"));
    // The grid needs the focus before the cell is opened, since the cell's editor is found through
    // the focus widget two steps later.
    window->grid()->setFocus(Qt::OtherFocusReason);
    window->grid()->setCurrentIndex(index);
    window->grid()->edit(index);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    // Pasted over the selected text, so the editor holds the clipboard's figure and nothing else.
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    pressKey(editor, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(window->receipt().lines[0].value(s("BORC")).toDouble(), -1250);
    accounting.run.prompter.expectQuestion(s("YAPILAN DEĞİŞİKLİKLERİ  KAYDETMEK İSTEMİSİNİZ "), Answer::No);
    window->close();
}

TEST_F(VoucherEditor, aDebitTotalBeyondTheRangeIsRefusedAtTheSaveAndNothingIsPosted) {
    QPointer<ReceiptSlipForm> window = open(40);
    // 120 lines of 900 000 000 000 each: every line in range, their total 1,08 x 10^14 is not.
    for (int row = 0; row < 120; ++row) line(window, row, "120.01.001", "900000000000", "");
    // The last line holds its full amount, which shows that the single lines passed and that it is
    // their sum which is refused.
    ASSERT_EQ(window->receipt().lines[119].value(s("BORC")).toDouble(), 900000000000);
    accounting.messages();
    click(window, s("dxButton1"));
    // There is no credit line, so this voucher is unbalanced as well; the message about the range
    // has to come first.
    EXPECT_EQ(accounting.messages().value(0),
              s("Borç Toplamı Kaydedilebilecek Sınırı Aşıyor. Kayıt Yapılmadı"));
    ASSERT_FALSE(window.isNull());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(count("muhasebefis"), 0);
    EXPECT_EQ(count("muhasebefisdetay"), 0);
    EXPECT_EQ(balance("120.01.001", "YerelBorc"), 0);
    EXPECT_EQ(balance("120", "YerelBakiye"), 0);
    accounting.run.prompter.expectQuestion(s("YAPILAN DEĞİŞİKLİKLERİ  KAYDETMEK İSTEMİSİNİZ "), Answer::No);
    window->close();
}

// A voucher window whose connection goes through a relay that can cut it as a statement is on its way.
class UnansweredVoucher : public VoucherEditor {
  protected:
    void SetUp() override {
        VoucherEditor::SetUp();
        // The window works over the relayed connection, while testDatabase() keeps its own, so the
        // tables can still be read after the window's connection was cut.
        accounting.run.logInAdministrator(*relayed);
    }
    // A picture of headers with their change counter, lines and account balances as one text. Two
    // equal texts mean that nothing was written in between.
    static std::string stored() {
        QStringList out;
        for (const char* sql : {"SELECT FISTUR, FISNO, BORC, ALACAK, SURUM FROM muhasebefis",
                                "SELECT FISNO, SIRA, HESAPKODU, BORC, ALACAK FROM muhasebefisdetay",
                                "SELECT HesapKodu, YerelBorc, YerelAlacak FROM hesapplani"})
            for (const QVariantMap& row : testDatabase().rows(s(sql))) {
                QStringList cells;
                for (const QVariant& cell : row) cells << cell.toString();
                out << cells.join(u'|');
            }
        // The queries ask for no order, so the rows are sorted to make two texts comparable.
        out.sort();
        return out.join(u'\n').toStdString();
    }
    // Declared before relayed, which connects through it: members are built in this order and
    // destroyed in reverse, so the relay outlives the connection.
    zitra::testing::DroppingRelay relay{zitra::testing::privateServer().port};
    std::unique_ptr<db::Database> relayed = zitra::testing::connectThrough(relay);
};

// The connection goes as the first F2's commit is on its way: the window says it does not know whether the
// voucher was stored. Its next F2, or its close, looks first: a voucher the commit stored is not inserted
// again under the next number (the window goes on as after a save, told so); one the commit never reached
// is stored once. Amounts changed after the first F2 are posted with the voucher, once: the next F2 stores
// them over the lines the first commit wrote, the close asks about them after telling.
TEST_F(UnansweredVoucher, aSaveWhoseCommitWentUnansweredIsLookedForBeforeTheVoucherIsStoredAgain) {
    for (const zitra::testing::CutCommit& c : zitra::testing::cutCommitsWithChanges()) {
        SCOPED_TRACE(c.what);
        // Each pass starts from an empty voucher table and zero balances, because the fixture's
        // SetUp runs once for the whole loop.
        zitra::testing::clearTables({"muhasebefis", "muhasebefisdetay"});
        testDatabase().exec(s("UPDATE hesapplani SET YerelBorc = 0, YerelAlacak = 0, YerelBakiye = 0"));
        accounting.run.prompter.clearRecorded();
        QPointer<ReceiptSlipForm> window = open(40);
        line(window, 0, "120.01.001", "100", "");
        line(window, 1, "320.01", "", "100");

        // Does the first save with the connection cut on the way. If this step does not come out
        // as planned, the rest of the pass has nothing to check.
        ASSERT_TRUE(zitra::testing::saveInDoubt(relay, accounting.run.prompter, window, window->grid(), c));
        // Read through the direct connection, this shows the truth the window cannot know: two
        // lines if the commit arrived, none if it did not.
        EXPECT_EQ(count("muhasebefisdetay"), c.landed() ? 2 : 0);
        const std::string afterFirst = stored();
        const double amount = c.changed ? 175 : 100;
        // Changed while the outcome is still open. The next save must end at 175, neither losing
        // the change nor adding it to the first 100.
        if (c.changed) {
            typeIntoCell(window->grid(), 0, col("BORC"), s("175"));
            typeIntoCell(window->grid(), 1, col("ALACAK"), s("175"));
        }
        // Closing with changes asks after the user is told what became of the first save; the
        // expected question is given by one word of its text.
        if (c.thenClose && c.changed)
            accounting.run.prompter.expectQuestion(s("KAYDETMEK"), Answer::Yes);

        zitra::testing::saveAgain(accounting.run.prompter, window.data(), window->grid(), c);
        accounting.run.prompter.expectAllAnswered();
        // If the commit had arrived and nothing was changed, the second attempt must write nothing
        // at all, not even a raised change counter.
        if (c.landed() && !c.changed) {
            EXPECT_EQ(stored(), afterFirst);
        }
        // One header and two lines, however the first commit ended: two headers would mean that
        // the voucher was stored again under the next number.
        EXPECT_EQ(count("muhasebefis"), 1);
        EXPECT_EQ(count("muhasebefisdetay"), 2);
        EXPECT_EQ(testDatabase().scalar(s("SELECT BORC FROM muhasebefis")).toDouble(), amount);
        EXPECT_EQ(balance("120", "YerelBorc"), amount);
        EXPECT_EQ(balance("320.01", "YerelAlacak"), amount);
        // This pass's windows are removed before the next one cuts its connection, and the list is
        // emptied so that TearDown does not meet them again.
        for (const QPointer<QWidget>& open : windows) delete open.data();
        windows.clear();
    }
}

// Esc in the date's calendar or in a drop-down of the voucher closes that pop-up alone: the voucher stays
// open with its line and asks nothing; Esc with no pop-up open still asks before the voucher closes.
TEST_F(VoucherEditor, escInTheCalendarOrADropDownClosesOnlyThatPopUp) {
    storeWorkplaces();
    QPointer<ReceiptSlipForm> window = open(40);
    // An unsaved line makes the window one that asks before closing, so an Esc that reached it
    // through a pop-up would show as a question.
    line(window, 0, "120.01.001", "100", "");
    // Cleared here, so that messages found afterwards come from the pop-ups and not from typing
    // the line.
    accounting.run.prompter.clearRecorded();
    const zitra::testing::PopupEscapeResult escaped = zitra::testing::escapeEveryPopup(window);
    EXPECT_EQ(escaped.faults, QStringList());
    // The date's calendar, the currency, workplace and department lists at least.
    EXPECT_GE(escaped.opened, 3);
    ASSERT_FALSE(window.isNull());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(shownText(window->grid(), 0, col("HESAPKODU")), s("120.01.001"));
    EXPECT_TRUE(accounting.run.prompter.messageTexts().isEmpty())
        << accounting.run.prompter.messageTexts().join(u'|').toStdString();
    // The offscreen platform gives the window neither its activation nor its focus back when a pop-up closes,
    // as a display does.
    QApplication::setActiveWindow(window);
    auto* description = widget<QLineEdit>(window, s("DBEdit1"));
    description->setFocus(Qt::OtherFocusReason);
    accounting.run.prompter.expectQuestion(s("YAPILAN DEĞİŞİKLİKLERİ  KAYDETMEK İSTEMİSİNİZ "), Answer::No);
    // No pop-up is open now, so the same key goes to the window, which asks and closes on No.
    pressKey(description, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(window.isNull() || !window->isVisible());
}

}  // namespace
}  // namespace zitra::accounting::test
