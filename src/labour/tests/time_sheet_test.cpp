// The daily labour time sheet without its window, against the real database: worker and kind-of-work
// defaults, the line arithmetic, bringing in the personnel, save and delete.
#include <gtest/gtest.h>

#include "db/change_counter.h"
#include "documents/family/invoice_print.h"
#include "documents/family/slip_delete.h"
#include "documents/family/slip_save.h"
#include "documents/family/tests/proven_whole.h"
#include "labour/tests/labour_test_support.h"
#include "labour/time_sheet.h"

using namespace zitra::documents;
using namespace zitra::labour;
using namespace zitra::labour::support;
namespace dt = zitra::documents::test;
using zitra::session::Answer;

namespace {

// The 17 is expected again in the saved lines, where IRSNO holds the day of the month.
const QDate kSheetDay(2026, 3, 17);

// Builds sheets the way the window does, through cell entries, but without any widget. Each new
// fixture empties and refills the tables, so cases that loop over fixtures do not affect each
// other.
struct SheetFixture : CommandRun {
    SheetFixture() {
        clearLabour();
        insertWageCard("1", "GÜNLÜK İŞ", 700, 90, 1);
        insertWageCard("2", "BUDAMA", 900, 100, 2);
        // The last value is the VAT rate: 1000 with 18 percent makes a total of 1180.
        insertWageCard("9", "KDV'Lİ İŞ", 1000, 0, 9, 18);
        // The 7 and 3 are the same for each worker and are expected again on the saved lines and,
        // for the 7, on the movements.
        const auto worker = [](double code, const char* name, double daily, double hourly,
                               const char* state = "Aktif") {
            dt::insertAccount(code, name,
                              {{"DEVREDENBORC", daily},
                               {"DEVREDENALACAK", hourly},
                               {"HESAPTURADI", "PERSONEL"},
                               {"DURUMU", state},
                               {"HESAPTURU", 7.0},
                               {"FGRUP", 3.0}});
        };
        worker(101, "AHMET", 850, 120);
        worker(102, "MEHMET", 850, 120);
        worker(103, "AYŞE", 600, 80);
        // This worker is not active and the next one has no wage, so neither may come with the
        // personnel; that leaves three of five.
        worker(104, "ESKİ İŞÇİ", 500, 50, "Pasif");
        worker(105, "YEVMİYESİZ", 0, 0);
    }

    // Returns a sheet whose header is already stored under its number. The header fields are set
    // before headerUpsert(), so that they are written with it.
    std::unique_ptr<TimeSheetEditor> newSheet() {
        auto editor = std::make_unique<TimeSheetEditor>(zitra::testing::testDatabase(), dt::login());
        editor->slipNew();
        editor->header().set("FISTAR", kSheetDay);
        editor->header().set("FATNO", 1.0);
        editor->header().set("ACIKLAMA", QStringLiteral("HASAT"));
        editor->headerUpsert();
        return editor;
    }

    // Uses the saved editor only for its number; everything else is read from the database. A
    // sheet has no account of its own, hence the 0.
    std::unique_ptr<TimeSheetEditor> reopen(const DocumentEditor& saved) {
        auto editor = std::make_unique<TimeSheetEditor>(zitra::testing::testDatabase(), dt::login());
        EXPECT_TRUE(editor->openExisting(saved.header().num("FISNO"), 0));
        return editor;
    }

    // Sets the cell and then runs the lookup that follows an entry, which fills in the names,
    // wages and amount. Setting a value alone leaves those as they were.
    static void type(TimeSheetEditor& editor, int row, const char* column, const QVariant& value) {
        editor.lines()[std::size_t(row)].set(column, value);
        editor.lineLookupCell(row, QString::fromLatin1(column));
    }

    // The worker typed into "P.Kodu", then the hours.
    int typeWorker(TimeSheetEditor& editor, double worker, double hours = 0) {
        const int row = editor.appendLine();
        type(editor, row, "FIRKOD", worker);
        // With 0 hours the cell is not entered at all, so the line stays as the worker's defaults
        // made it.
        if (hours != 0)
            type(editor, row, "PARCASAYIS", hours);
        return row;
    }

    // The standard sheet of these tests: 850 for worker 101 and 850 + 3 x 120 = 1210 for worker
    // 102, together 2060.
    std::unique_ptr<TimeSheetEditor> typedSheet() {
        auto editor = newSheet();
        typeWorker(*editor, 101);
        typeWorker(*editor, 102, 3);
        return editor;
    }
};

// The reference points into the editor's own line, so a test sees later entries through it without
// asking again.
const DocRow& lineOf(const DocumentEditor& editor, int row) {
    return editor.lines()[std::size_t(row)];
}

int sheetMovements() {
    return int(scalar(QStringLiteral("SELECT COUNT(*) FROM carihareket WHERE ISLEMTURU = '350'")));
}

// A worker without movements gives 0, so the same helper also shows that a credit has gone.
double credit(double worker) {
    return scalar(QStringLiteral("SELECT COALESCE(SUM(ALACAK), 0) FROM carihareket WHERE FIRKOD = ? AND "
                                 "ISLEMTURU = '350'"),
                  {worker});
}

}  // namespace

TEST(TimeSheetLines, theWorkersWagesDaysAndHoursGiveTheAmount) {
    SheetFixture f;
    auto editor = f.newSheet();
    const int row = f.typeWorker(*editor, 101);
    const DocRow& line = lineOf(*editor, row);
    EXPECT_EQ(line.text("MALKODU"), QStringLiteral("1"));
    EXPECT_EQ(line.text("MALADI"), QStringLiteral("GÜNLÜK İŞ"));
    EXPECT_EQ(line.text("FIRMAADI"), QStringLiteral("AHMET"));
    // One entry into the line, with the amount and daily wage expected right after it.
    struct Step {
        const char* column;
        double value;
        double amount;
        double dailyWage;
    };
    // The steps build on each other. In turn: 1 x 850; 850 + 3 x 120 = 1210; 0.5 x 850 + 360 =
    // 785; 425 + 3 x 100 = 725; 0.5 x 900 + 300 = 750; 2 x 900 + 300 = 2100. The typed 1000 is
    // divided by the 2 days alone, giving a wage of 500, although 3 hours are still on the line.
    const Step steps[] = {
        {"FIRKOD", 101, 850, 850},
        {"PARCASAYIS", 3, 1210, 850},
        {"MIKTAR", 0.5, 785, 850},
        {"ALISFIYATI", 100, 725, 850},
        {"FIYATI", 900, 750, 900},
        {"MIKTAR", 2, 2100, 900},
        // A typed amount gives the daily wage and stays.
        {"TUTAR", 1000, 1000, 500},
    };
    for (const Step& s : steps) {
        SheetFixture::type(*editor, row, s.column, s.value);
        EXPECT_DOUBLE_EQ(line.num("TUTAR"), s.amount) << s.column << " " << s.value;
        EXPECT_DOUBLE_EQ(line.num("FIYATI"), s.dailyWage) << s.column << " " << s.value;
        // TOPLAMSATIRTUTARI must follow the amount at each step, as this kind of work carries no
        // VAT.
        EXPECT_DOUBLE_EQ(line.num("TOPLAMSATIRTUTARI"), s.amount) << s.column;
    }
    EXPECT_DOUBLE_EQ(editor->totalsCalc().grandTotal, 1000);
}

TEST(TimeSheetLines, anotherKindOfWorkTakesItsCardsWagesAndAnUnknownCodeGoesBack) {
    SheetFixture f;
    auto editor = f.newSheet();
    const int row = f.typeWorker(*editor, 101);
    // Changing the kind replaces the worker's own 850 and 120 with the 900 and 100 of the card.
    SheetFixture::type(*editor, row, "MALKODU", QStringLiteral("2"));
    const DocRow& line = lineOf(*editor, row);
    EXPECT_EQ(line.text("MALADI"), QStringLiteral("BUDAMA"));
    EXPECT_DOUBLE_EQ(line.num("FIYATI"), 900);
    EXPECT_DOUBLE_EQ(line.num("ALISFIYATI"), 100);
    // The days fall to 0 with the new kind, and the amount with them, until the days are typed
    // again.
    EXPECT_DOUBLE_EQ(line.num("MIKTAR"), 0);
    EXPECT_DOUBLE_EQ(line.num("TUTAR"), 0);
    // No card has code 77, so the line returns to the last valid kind, "2", and not to the default
    // "1".
    SheetFixture::type(*editor, row, "MALKODU", QStringLiteral("77"));
    EXPECT_EQ(line.text("MALKODU"), QStringLiteral("2"));
    // The kind's name is not typed into.
    SheetFixture::type(*editor, row, "MALADI", QStringLiteral("BAŞKA"));
    EXPECT_EQ(line.text("MALADI"), QStringLiteral("BUDAMA"));
    // "P.Kodu" again puts back kind "1", one day and the worker's wages.
    SheetFixture::type(*editor, row, "FIRKOD", 101.0);
    EXPECT_EQ(line.text("MALKODU"), QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(line.num("TUTAR"), 850);
}

TEST(TimeSheetLines, aWageCardWithVatRaisesTheTotalNotTheCredit) {
    SheetFixture f;
    auto editor = f.newSheet();
    const int row = f.typeWorker(*editor, 103);
    SheetFixture::type(*editor, row, "MALKODU", QStringLiteral("9"));
    // The day is typed after the kind, because choosing a kind sets the days to 0.
    SheetFixture::type(*editor, row, "MIKTAR", 1.0);
    EXPECT_DOUBLE_EQ(lineOf(*editor, row).num("TUTAR"), 1000);
    // 1000 + 18 percent = 1180 for the sheet, while the line's own amount stays 1000.
    EXPECT_DOUBLE_EQ(editor->totalsCalc().grandTotal, 1180);
    ASSERT_TRUE(slipSave(*editor, f.services()).done());
    // The worker is credited with the wage without VAT; only the header total carries it.
    EXPECT_DOUBLE_EQ(credit(103), 1000);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT GENTUT FROM stkfis WHERE FISTUR = 350")), 1180);
}

TEST(TimeSheetPersonnel, everyActiveWorkerWithAWageComesAfterTheLastLine) {
    SheetFixture f;
    auto editor = f.newSheet();
    f.typeWorker(*editor, 103);
    // Worker 103 is already on the sheet and is brought in again: existing lines are not looked at
    // for duplicates.
    EXPECT_EQ(editor->bringInAllPersonnel(), 3);
    ASSERT_EQ(editor->lines().size(), 4u);
    EXPECT_DOUBLE_EQ(lineOf(*editor, 0).num("FIRKOD"), 103);
    const double expected[] = {101, 102, 103};
    for (int i = 0; i < 3; ++i) {
        const DocRow& line = lineOf(*editor, i + 1);
        EXPECT_DOUBLE_EQ(line.num("FIRKOD"), expected[i]);
        // The new lines take over the description of the header.
        EXPECT_EQ(line.text("ACIKLAMA"), QStringLiteral("HASAT"));
        EXPECT_DOUBLE_EQ(line.num("MIKTAR"), 1);
        // The typed line has number 1, so the three that follow get 2, 3 and 4.
        EXPECT_DOUBLE_EQ(line.num("SIRA"), i + 2);
    }
    // A blank last line takes the first worker; twice lists everyone twice.
    editor->appendLine();
    // Four lines and the blank one make five; the blank one is filled and two are added, giving
    // seven.
    editor->bringInAllPersonnel();
    EXPECT_EQ(editor->lines().size(), 7u);
    // 600 for the line typed first and 2300 for each round of three workers make 5200.
    EXPECT_DOUBLE_EQ(editor->totalsCalc().grandTotal, 600 + 2 * (850 + 850 + 600));
}

TEST(TimeSheetSave, oneCreditPerWorkerLineAndTheDayOfTheMonth) {
    SheetFixture f;
    auto editor = f.typedSheet();
    ASSERT_TRUE(slipSave(*editor, f.services()).done());
    EXPECT_EQ(sheetMovements(), 2);
    EXPECT_DOUBLE_EQ(credit(101), 850);
    EXPECT_DOUBLE_EQ(credit(102), 1210);
    const QVariantMap header = row(QStringLiteral("SELECT * FROM stkfis WHERE FISTUR = 350"));
    EXPECT_DOUBLE_EQ(header.value("FISTUT").toDouble(), 2060);
    EXPECT_DOUBLE_EQ(header.value("GENTUT").toDouble(), 2060);
    // The accounts are on the lines, so the header has none; both NULL and 0 count as none.
    EXPECT_TRUE(header.value("FIRKOD").isNull() || header.value("FIRKOD").toDouble() == 0);
    // Both lines carry the day of the sheet's date, 17.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM stkdet WHERE FISTUR = 350 AND IRSNO = 17")),
                     2);
    EXPECT_DOUBLE_EQ(
        scalar(QStringLiteral("SELECT COUNT(*) FROM stkdet WHERE FISTUR = 350 AND FIRKOD = 102 AND "
                              "FIRMAADI = 'MEHMET' AND HESAPTURU = 7 AND FIRMAGRUPKODU = 3")),
        1);
    // The movement of the second line: it repeats the line's number 2, the worker's account type 7
    // and the sheet's document number 1.
    const QVariantMap m = row(QStringLiteral("SELECT * FROM carihareket WHERE FIRKOD = 102"));
    EXPECT_EQ(m.value("BNO").toString(), QStringLiteral("A"));
    EXPECT_DOUBLE_EQ(m.value("ONAY").toDouble(), 0);
    EXPECT_DOUBLE_EQ(m.value("SIRA").toDouble(), 2);
    EXPECT_DOUBLE_EQ(m.value("HESAPTURU").toDouble(), 7);
    EXPECT_EQ(m.value("BELGENO").toString(), QStringLiteral("1"));
    // No audit rows for a time sheet.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM log")), 0);
}

TEST(TimeSheetSave, anotherWorkerOnASavedLineMovesItsCredit) {
    SheetFixture f;
    auto editor = f.typedSheet();
    ASSERT_TRUE(slipSave(*editor, f.services()).done());
    // Marks the movements, so that the check at the end can tell whether the second save has set
    // ONAY back.
    exec(QStringLiteral("UPDATE carihareket SET ONAY = 1"));
    auto again = f.reopen(*editor);
    SheetFixture::type(*again, 0, "FIRKOD", 103.0);
    ASSERT_TRUE(slipSave(*again, f.services()).done());
    EXPECT_EQ(sheetMovements(), 2);
    EXPECT_DOUBLE_EQ(credit(101), 0);
    // The credit moves as a whole: 101 falls to 0 and 103 gets its own daily wage of 600, still
    // with two movements in all.
    EXPECT_DOUBLE_EQ(credit(103), 600);
    // This holds for both movements, also for that of worker 102, whose line was not changed.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM carihareket WHERE ONAY <> 0")), 0);
}

TEST(TimeSheetSave, everyLineKeepsTheWorkerItWasSavedWithAsItsAccountSnapshot) {
    SheetFixture f;
    auto editor = f.typedSheet();
    ASSERT_TRUE(slipSave(*editor, f.services()).done());
    // Read in line order, so the expected lists can be compared by position.
    const auto snapshots = [] {
        QStringList codes;
        for (const QVariantMap& r : zitra::testing::testDatabase().rows(
                 QStringLiteral("SELECT FIRKODTEMP FROM stkdet WHERE FISTUR = 350 ORDER BY SIRA")))
            codes << r.value("FIRKODTEMP").toString();
        return codes;
    };
    EXPECT_EQ(snapshots(), (QStringList{"101", "102"}));
    auto again = f.reopen(*editor);
    SheetFixture::type(*again, 0, "FIRKOD", 103.0);
    ASSERT_TRUE(slipSave(*again, f.services()).done());
    // The snapshot of the changed line follows the new worker at the next save; the other line
    // keeps its own.
    EXPECT_EQ(snapshots(), (QStringList{"103", "102"}));
}

TEST(TimeSheetSave, aSavedLineDeletedWaitsForTheSave) {
    SheetFixture f;
    auto editor = f.typedSheet();
    ASSERT_TRUE(slipSave(*editor, f.services()).done());
    {
        auto again = f.reopen(*editor);
        // The line is copied to the queue before it is removed, since afterwards index 1 no longer
        // refers to it.
        again->queuedDeletions().push_back(again->lines()[1]);
        again->removeLine(1);
        // Closed with No: nothing stored moves.
        again->close();
    }
    // Queueing and removing touch only the editor; the stored line and its credit go with a save.
    EXPECT_EQ(sheetMovements(), 2);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM stkdet WHERE FISTUR = 350")), 2);
    auto again = f.reopen(*editor);
    again->queuedDeletions().push_back(again->lines()[1]);
    again->removeLine(1);
    ASSERT_TRUE(slipSave(*again, f.services()).done());
    EXPECT_EQ(sheetMovements(), 1);
    EXPECT_DOUBLE_EQ(credit(102), 0);
    // Only worker 101 is left, so the total is back to 850.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT GENTUT FROM stkfis WHERE FISTUR = 350")), 850);
    // A new line follows the highest line still stored.
    auto third = f.reopen(*editor);
    EXPECT_DOUBLE_EQ(lineOf(*third, third->appendLine()).num("SIRA"), 2);
}

// Each case spoils the second line in one way; the save must refuse it, name that line and leave
// the tables as they were.
TEST(TimeSheetSave, refusalsWriteNothing) {
    struct Case {
        const char* name;
        const char* column;
        QVariant value;
        QString message;
    };
    const Case cases[] = {
        {"no worker", "FIRKOD", 0.0, QStringLiteral("Cari Hesap Belirtmediniz")},
        {"worker not on file", "FIRKOD", 999.0, QStringLiteral("Cari Hesap Belirtmediniz")},
        {"no kind", "MALKODU", QStringLiteral("0"), QStringLiteral("İşlem Türünü  Belirtmediniz")},
        {"kind without a card", "MALKODU", QStringLiteral("2"), QStringLiteral("Hatalı İşlem Kodu")},
    };
    for (const Case& c : cases) {
        SheetFixture f;
        auto editor = f.typedSheet();
        // Set without the lookup, which would correct or clear the wrong value before the save
        // could meet it.
        editor->lines()[1].set(c.column, c.value);
        // Runs in each case but matters only to the last, whose kind "2" thereby loses its card.
        // It must come before the snapshot and the save.
        exec(QStringLiteral("DELETE FROM yevmiye WHERE KODU = '2'"));
        const auto before = dt::tableSnapshot({"stkdet", "carihareket", "stkfis"});
        const CommandResult result = slipSave(*editor, f.services());
        EXPECT_EQ(result.outcome, CommandResult::Outcome::Refused) << c.name;
        EXPECT_EQ(result.message, c.message) << c.name;
        // Lines are counted from 0, so 1 is the second line.
        EXPECT_EQ(result.line, 1) << c.name;
        EXPECT_EQ(dt::tableSnapshot({"stkdet", "carihareket", "stkfis"}), before) << c.name;
        // The sheet stays open with its numbering: the next line takes the next free number.
        EXPECT_DOUBLE_EQ(lineOf(*editor, editor->appendLine()).num("SIRA"), 3) << c.name;
    }
}

TEST(TimeSheetSave, aWindowLeftOpenWhileAnotherSavedIsRefused) {
    SheetFixture f;
    auto editor = f.typedSheet();
    ASSERT_TRUE(slipSave(*editor, f.services()).done());
    // Both editors read the sheet before either of them saves, so the second holds an older state
    // once the first is done.
    auto first = f.reopen(*editor);
    auto second = f.reopen(*editor);
    SheetFixture::type(*first, 0, "MIKTAR", 2.0);
    ASSERT_TRUE(slipSave(*first, f.services()).done());
    SheetFixture::type(*second, 0, "MIKTAR", 3.0);
    const CommandResult stale = slipSave(*second, f.services());
    EXPECT_EQ(stale.message, zitra::db::staleWindowMessage());
    // 2 x 850 = 1700 from the first save stands; the 3 days of the refused one would have made
    // 2550.
    EXPECT_DOUBLE_EQ(credit(101), 1700);
}

TEST(TimeSheetDelete, takesEveryStoredLineAndCreditWithOneTracePerLine) {
    SheetFixture f;
    auto editor = f.typedSheet();
    f.typeWorker(*editor, 103);
    ASSERT_TRUE(slipSave(*editor, f.services()).done());
    auto again = f.reopen(*editor);
    // Lines taken off the screen are still the sheet's.
    again->removeLine(2);
    f.prompter.expectQuestion(QStringLiteral("Bodroyu Silmek İstiyormusunuz ?"), Answer::Yes);
    ASSERT_TRUE(slipDelete(*again, f.services()).done());
    EXPECT_EQ(sheetMovements(), 0);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM stkdet WHERE FISTUR = 350")), 0);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM stkfis WHERE FISTUR = 350")), 0);
    const auto traces =
        zitra::testing::testDatabase().rows(QStringLiteral("SELECT * FROM cop ORDER BY FIRKOD"));
    // Three traces for three stored lines, including the one no longer on the screen.
    ASSERT_EQ(traces.size(), 3u);
    // The sheet's description and the kind of work are joined without a space between them.
    EXPECT_EQ(traces[0].value("ACIKLAMA").toString(), QStringLiteral("HASATMALADI:=GÜNLÜK İŞ"));
    EXPECT_DOUBLE_EQ(traces[1].value("TUTAR").toDouble(), 1210);
    EXPECT_DOUBLE_EQ(traces[2].value("FIRKOD").toDouble(), 103);
    EXPECT_EQ(traces[2].value("ISLEMTURU").toString(), QStringLiteral("350"));
}

TEST(TimeSheetDelete, aPlainUserMayNotDeleteASavedSheet) {
    SheetFixture f;
    auto editor = f.typedSheet();
    ASSERT_TRUE(slipSave(*editor, f.services()).done());
    // Changes a copy of the usual login, so the sheet itself was saved with full rights and only
    // the viewer is restricted.
    EditorLogin plain = dt::login();
    plain.role = QStringLiteral("N");
    TimeSheetEditor viewer(zitra::testing::testDatabase(), plain);
    ASSERT_TRUE(viewer.openExisting(editor->header().num("FISNO"), 0));
    // No question is queued: the refusal comes before the user would be asked to confirm.
    EXPECT_EQ(slipDelete(viewer, f.services()).message, QStringLiteral("Silme Yetkiniz Yok"));
    EXPECT_EQ(sheetMovements(), 2);
}

TEST(TimeSheetClose, aReservedSheetNeverSavedGoesWithTheWindow) {
    SheetFixture f;
    {
        auto editor = f.newSheet();
        // newSheet() has already written the header, so there is one row to take back before any
        // save.
        EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM stkfis WHERE FISTUR = 350")), 1);
        f.typeWorker(*editor, 101);
        // Closing at editor level asks nothing; the question about saving is seen only in the
        // window tests.
        EXPECT_TRUE(editor->close());
    }
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM stkfis WHERE FISTUR = 350")), 0);
}

TEST(TimeSheetProvenWhole, saveAndDeleteLandWholeOrNotAtAll) {
    expectSaveAndDeleteWhole<SheetFixture>([](SheetFixture& f) { return f.typedSheet(); },
                                           [](TimeSheetEditor& editor) {
                                               // Combines a deleted line with a changed worker, so
                                               // the second save has to remove one credit and move
                                               // another within the same unit.
                                               editor.queuedDeletions().push_back(editor.lines()[1]);
                                               editor.removeLine(1);
                                               SheetFixture::type(editor, 0, "FIRKOD", 103.0);
                                           },
                                           "Bodroyu Silmek");
}

TEST(TimeSheetPrint, theTotalInWordsTheCounterAndTheTemplate) {
    SheetFixture f;
    auto editor = f.newSheet();
    const int row = f.typeWorker(*editor, 101);
    // An amount with a fraction, so that both parts of the text are used: 1250 in lira and 50 in
    // kuruş.
    SheetFixture::type(*editor, row, "TUTAR", 1250.5);
    // Printed twice so that the counter ODM is seen to add up to 2 and not just to be set.
    for (int print = 1; print <= 2; ++print) ASSERT_TRUE(slipPrint(*editor, f.prompter).done());
    EXPECT_EQ(editor->header().text("Yaziile"), QStringLiteral("BİNİKİYÜZELLİ TL  ELLİ KR"));
    EXPECT_DOUBLE_EQ(editor->header().num("ODM"), 2);
    EXPECT_EQ(documentTemplateFile(*editor, documentOutput(*editor)),
              QStringLiteral("WRAPOR\\yevmiyefisi.prt"));
}
