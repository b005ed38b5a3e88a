/*
 * Fills cop and silinenurunler with records of deleted documents and checks how the window lists,
 * totals and exports them. Tests add movements with remove() and product lines with removeLine(),
 * call open(), press Listele and read the grids Fisler, Satirlar and Toplamlar back as the text on
 * screen. The clock stands at kToday, which is also the default deletion day in Removed, so a
 * movement falls into the window's first date range unless a test gives it another day. Amounts
 * are compared as shown, with a comma as the decimal mark.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <memory>

#include "../../core/export/tests/xlsx_reader.h"
#include "shell/deleted_records.h"
#include "shell/deleted_records_window.h"
#include "shell/shell_windows.h"
#include "testing/test_context.h"
#include "testing/test_database.h"
#include "testing/widget_helpers.h"
#include "ui/date_box.h"

namespace {

using namespace zitra::shell;
using zitra::testing::click;
using zitra::testing::pressKey;
using zitra::testing::shownRowCount;
using zitra::testing::shownText;
using zitra::testing::typeText;
using zitra::testing::widget;

const QDate kToday(2024, 1, 15);

// The defaults let a test write just the first four values. The rest are filled by position, so a
// test that wants another company has to spell out the ones between, as in 0, "", 120, kToday,
// "002".
struct Removed {
    QDate documentDate;
    double number;
    const char* type;
    double amount;
    double currencyAmount = 0;
    const char* currency = "";
    double account = 120;
    QDate deletedOn = kToday;
    const char* company = "001";
};

class DeletedRecords : public ::testing::Test {
  protected:
    void SetUp() override {
        zitra::testing::clearTables({"cop", "silinenurunler"});
        run.context.setDatabase(&db);
        run.session.SirketBilgileri.SIRKOD = "001";
        // Must come before open(), because the window takes its first date range from the clock.
        // Tests that set no dates count on finding what was deleted on kToday.
        run.clock.setToday(kToday);
    }

    void remove(const Removed& row) {
        // The description is the same for every row, so a different name in the grid, such as that
        // of type 10, must come from ISLEMTURU. The user is stored both as the code '1' and as a
        // name.
        db.exec(
            "INSERT INTO cop (SIRKOD, FIRKOD, FIRMAADI, TARIH, BELGENO, ISLEMTURU, USER, TUTAR, DOVIZTUTAR, "
            "DOVIZTURU, ACIKLAMA, SILTARIH, SAAT, KULLANICIADI) "
            "VALUES (?, ?, 'Portakal Ltd', ?, ?, ?, '1', ?, ?, ?, 'SATIŞ FATURASI', ?, '10:15:00', "
            "'Yönetici')",
            {row.company, row.account, row.documentDate, row.number, row.type, row.amount, row.currencyAmount,
             row.currency, row.deletedOn});
    }
    void removeLine(const QDate& documentDate, const char* code, double quantity, double amount) {
        // The price is fixed at 2, so callers pass an amount that fits the quantity: 3 gives 6 and
        // 1.5 gives 3. The deletion day is fixed at kToday, which leaves the document date as the
        // one that varies.
        db.exec(
            "INSERT INTO silinenurunler (SIRKOD, TARIH, FISNO, BELGENO, MALKODU, MALADI, BIRIM, MIKTAR, "
            "FIYAT, "
            "TUTAR, ISLEM, SILTARIHI, SILSAAT, KULLANICI) "
            "VALUES ('001', ?, '7', 'A-7', ?, 'Limon', 'KG', ?, 2, ?, 'SATIŞ FATURASI ', ?, '10:15', "
            "'Yönetici')",
            {documentDate, code, quantity, amount, kToday});
    }
    QWidget* open() {
        registerShellWindows(run.context.forms());
        // The member always points to the window opened last, which is the one cell(), rows() and
        // TearDown work on.
        window = run.context.forms().open(kDeletedRecordsClass);
        return window;
    }
    QString cell(const char* gridName, int row, int column) {
        auto* grid = widget<QTableView>(window, gridName);
        return shownText(grid, row, column);
    }
    int rows(const char* gridName) { return shownRowCount(widget<QTableView>(window, gridName)); }
    // The five cells are the currency label, debit, credit, balance and the side of the balance: B
    // for debit, A for credit and a dash for zero.
    QStringList totalRow(int row) {
        QStringList cells;
        for (int c = 0; c < 5; ++c) cells << cell("Toplamlar", row, c);
        return cells;
    }
    void TearDown() override {
        if (window)
            window->close();
    }

    zitra::db::Database& db = zitra::testing::testDatabase();
    zitra::testing::TestContext run;
    QPointer<QWidget> window;
};

TEST_F(DeletedRecords, aDeletedSalesInvoiceAloneIsADebitAndItsOwnBalance) {
    remove({QDate(2024, 1, 10), 55, "20", 100});
    open();
    EXPECT_EQ(window->windowTitle(), "Silinen Kayitlar");
    click(window, "Listele");

    ASSERT_EQ(rows("Fisler"), 1);
    EXPECT_EQ(cell("Fisler", 0, 0), "10.01.2024");
    EXPECT_EQ(cell("Fisler", 0, 1), "55");
    EXPECT_EQ(cell("Fisler", 0, 4), "SATIŞ FATURASI");
    EXPECT_EQ(cell("Fisler", 0, 5), "120");
    EXPECT_EQ(cell("Fisler", 0, 6), "Portakal Ltd");
    EXPECT_EQ(cell("Fisler", 0, 7), "100,00");
    EXPECT_EQ(cell("Fisler", 0, 8), "0,00");
    EXPECT_EQ(cell("Fisler", 0, 9), zitra::testing::kAdminName);  // the user's name by the stored code
    ASSERT_EQ(rows("Toplamlar"), 2);
    // The debit of 100 less the credit of 0 leaves a balance of 100 on the debit side, hence the
    // B.
    EXPECT_EQ(totalRow(0), (QStringList{"TL TOPLAM", "100,00", "0,00", "100,00", "B"}));
    // No currency type: a totals row of its own with an empty "Türü".
    EXPECT_EQ(totalRow(1), (QStringList{"", "0,00", "0,00", "0,00", "-"}));
    // The empty account range was written into the boxes as the user then sees it.
    EXPECT_EQ(widget<QLineEdit>(window, "FIRKODFrom")->text(), "0");
    EXPECT_EQ(widget<QLineEdit>(window, "FIRKODTo")->text(), "999999999");
}

TEST_F(DeletedRecords, eachTypeTakesItsSideAndAnUnknownTypeKeepsOnlyDateAndNumber) {
    struct Case {
        const char* type;
        const char* name;
        const char* debit;
        const char* credit;
    };
    // Types 46 and 47 share a name and differ only in their side, so the side cannot be derived
    // from the name.
    const Case cases[] = {
        {"46", "SENET İPTAL", "40,00", "0,00"},
        {"47", "SENET İPTAL", "0,00", "40,00"},
        {"10", "ALIŞ FATURASI", "0,00", "40,00"},
        {"200", "BAHÇEDEN GİRİŞ", "0,00", "40,00"},
        {"99", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // Removes the row of the previous case, so that row 0 is the one under test.
        zitra::testing::clearTables({"cop"});
        remove({QDate(2024, 1, 3), 9, c.type, 40, 5, "USD"});
        open();
        click(window, "Listele");
        ASSERT_EQ(rows("Fisler"), 1);
        EXPECT_EQ(cell("Fisler", 0, 0), "03.01.2024");
        EXPECT_EQ(cell("Fisler", 0, 1), "9");
        EXPECT_EQ(cell("Fisler", 0, 4), c.name);
        EXPECT_EQ(cell("Fisler", 0, 7), c.debit);
        EXPECT_EQ(cell("Fisler", 0, 8), c.credit);
        // An unknown type leaves account, account name and user blank too, although the stored row
        // has them.
        if (QString(c.name).isEmpty()) {
            EXPECT_EQ(cell("Fisler", 0, 5), "");
            EXPECT_EQ(cell("Fisler", 0, 6), "");
            EXPECT_EQ(cell("Fisler", 0, 9), "");
        }
        window->close();
    }
}

TEST_F(DeletedRecords, totalsAreExactPerCurrencyInOrderOfAppearance) {
    // The amounts are picked for their rounding: in binary doubles 0.1 + 0.2 is slightly more than
    // 0.3, and a plain sum would leave a tiny balance with a side instead of 0,00 and a dash.
    remove({QDate(2024, 1, 2), 1, "20", 0.1, 0.05, "USD"});
    remove({QDate(2024, 1, 1), 2, "20", 0.2, 0.1, "EURO"});
    remove({QDate(2024, 1, 3), 3, "21", 0.3, 0.15, "USD"});
    open();
    click(window, "Listele");
    // Sorted by document date.
    EXPECT_EQ(cell("Fisler", 0, 1), "2");
    EXPECT_EQ(cell("Fisler", 1, 1), "1");
    EXPECT_EQ(cell("Fisler", 2, 1), "3");
    ASSERT_EQ(rows("Toplamlar"), 3);
    // Debits 0.1 + 0.2 from the two rows of type 20 meet the credit 0.3 of type 21, so nothing
    // remains.
    EXPECT_EQ(totalRow(0), (QStringList{"TL TOPLAM", "0,30", "0,30", "0,00", "-"}));
    // EURO comes before USD although it was inserted second, because its document of 1 January
    // stands first in the sorted list.
    EXPECT_EQ(totalRow(1), (QStringList{"EURO", "0,10", "0,00", "0,10", "B"}));
    // Debit 0.05 against credit 0.15 gives 0.10 on the credit side. The balance is shown without a
    // sign, and the letter tells the side.
    EXPECT_EQ(totalRow(2), (QStringList{"USD", "0,05", "0,15", "0,10", "A"}));
}

TEST_F(DeletedRecords, anEmptyRangeGivesOnlyTheLocalTotalWithADash) {
    // The document date lies in January but the deletion in December, so this row drops out by its
    // deletion day.
    remove({QDate(2024, 1, 10), 1, "20", 100, 0, "", 120, QDate(2023, 12, 1)});
    remove({QDate(2024, 1, 10), 2, "20", 100, 0, "", 120, kToday, "002"});  // another company
    open();
    click(window, "Listele");
    EXPECT_EQ(rows("Fisler"), 0);
    ASSERT_EQ(rows("Toplamlar"), 1);
    EXPECT_EQ(totalRow(0), (QStringList{"TL TOPLAM", "0,00", "0,00", "0,00", "-"}));
}

TEST_F(DeletedRecords, linesGoByDocumentDateAndMovementsByDeletionDayAndAccount) {
    // Of these three movements the first fits both filters, the second fails on account 500 and
    // the third on its deletion day, the 14th.
    remove({QDate(2023, 12, 20), 1, "20", 10, 0, "", 120});
    remove({QDate(2023, 12, 20), 2, "20", 20, 0, "", 500});
    remove({QDate(2024, 1, 14), 3, "20", 30, 0, "", 120, QDate(2024, 1, 14)});
    removeLine(QDate(2023, 12, 20), "L-OLD", 3, 6);
    removeLine(QDate(2024, 1, 15), "L-NEW", 1.5, 3);
    open();
    typeText(widget<QLineEdit>(window, "FIRKODFrom"), "100");
    typeText(widget<QLineEdit>(window, "FIRKODTo"), "200");
    click(window, "Listele");
    ASSERT_EQ(rows("Fisler"), 1);  // today's deletion of account 120 only
    EXPECT_EQ(cell("Fisler", 0, 1), "1");
    ASSERT_EQ(rows("Satirlar"), 1);  // the line whose document is dated today
    EXPECT_EQ(cell("Satirlar", 0, 4), "L-NEW");
    // The footer sums the listed lines, and L-OLD with its 6 is not among them.
    EXPECT_EQ(widget<QLabel>(window, "footer_TUTAR")->text(), "3,00");

    // Only the start of the range moves, the end stays at kToday. Now L-OLD comes in by its
    // document date and movement 3 by its deletion day, while account 500 is still outside 100 to
    // 200.
    widget<zitra::ui::DateBox>(window, "fromDate")->setDate(QDate(2023, 12, 1));
    click(window, "Listele");
    EXPECT_EQ(rows("Satirlar"), 2);
    EXPECT_EQ(cell("Satirlar", 0, 0), "20.12.2023");
    // 3 of L-OLD and 1.5 of L-NEW.
    EXPECT_EQ(widget<QLabel>(window, "footer_MIKTAR")->text(), "4,50");
    EXPECT_EQ(rows("Fisler"), 2);  // deleted on the 14th and the 15th, account 120
}

TEST_F(DeletedRecords, enterWalksTheFiltersAndTheLastAccountBoxLists) {
    remove({QDate(2024, 1, 10), 55, "20", 100});
    open();
    window->activateWindow();
    // Listele is not clicked here: Enter in the last account box has to start the listing by
    // itself.
    pressKey(widget<QLineEdit>(window, "FIRKODTo"), Qt::Key_Return);
    EXPECT_EQ(rows("Fisler"), 1);
}

TEST_F(DeletedRecords, f11InAnAccountBoxWritesThePickedAccount) {
    open();
    // The picked code comes as a floating-point number and must be written into the box without
    // decimals.
    run.pickers.expectPick("Tfirmag", QVariantMap{{"FIRKOD", 345.0}});
    pressKey(widget<QLineEdit>(window, "FIRKODFrom"), Qt::Key_F11);
    EXPECT_EQ(widget<QLineEdit>(window, "FIRKODFrom")->text(), "345");
}

TEST_F(DeletedRecords, excelWithNoMovementsSaysSoEvenWithLines) {
    removeLine(kToday, "L-1", 1, 1);
    open();
    click(window, "Listele");
    EXPECT_EQ(rows("Satirlar"), 1);
    click(window, "Excel");
    // The export looks at the movement grid alone, so the one product line does not count. No file
    // name is asked for, as the next check shows.
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"Ekranda Aktarılacak Bilgi Yok"});
    EXPECT_TRUE(run.fileDialogs.requests().isEmpty());
}

TEST_F(DeletedRecords, excelWritesTheMovementGridAndOpensThatFileOnly) {
    remove({QDate(2024, 1, 10), 55, "20", 100});
    QTemporaryDir folder;
    // Given without an extension, since the export is expected to add .xlsx itself.
    const QString file = folder.filePath("silinen");
    open();
    QStringList opened;
    // Replaces the step that opens the finished file, so the test records the name and starts no
    // program. The cast relies on kDeletedRecordsClass opening a DeletedRecordsWindow.
    static_cast<DeletedRecordsWindow*>(window.data())->setFileOpener([&](const QString& name) {
        opened << name;
    });
    click(window, "Listele");
    // Queued before the click, because the name is asked for while the click is being handled.
    run.fileDialogs.queueSaveName(file);
    click(window, "Excel");

    EXPECT_EQ(opened, QStringList{file + ".xlsx"});
    const auto sheet = zitra::exporting::testing::readFirstSheet(file + ".xlsx");
    auto text = [&](const char* ref) { return sheet.cells.value(ref).value; };
    // Row 1 of the sheet holds the headings, and the movements start in row 2.
    EXPECT_EQ(text("A1"), "Tarih");
    EXPECT_EQ(text("E1"), "İşlem Türü");
    EXPECT_EQ(text("H1"), "Borc");
    EXPECT_EQ(text("E2"), "SATIŞ FATURASI");
    EXPECT_EQ(text("B2"), "55");
}

TEST(DeletedRecordsRead, anAccountBoundThatIsNoWholeNumberIsAnError) {
    auto& db = zitra::testing::testDatabase();
    // The bound "12a" has to be refused as a whole and not read as 12. The check needs no rows in
    // the tables.
    EXPECT_THROW(readDeletedRecords(db, "001", {kToday, kToday, "12a", "99"}), std::invalid_argument);
}

}  // namespace
