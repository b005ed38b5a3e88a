// The transport note's colour and size rows against the real database: split into the window's variant rows,
// stored in the notes' own table by the save, loaded with the note, dropped with their line or another
// quantity, put back by the revert and deleted with the note; and the window's split after a quantity and
// "Variant Ekle", driven as a user does.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "dispatch/dispatch_forms.h"
#include "dispatch/tests/dispatch_test_support.h"
#include "dispatch/transport_note.h"
#include "documents/family/line_commands.h"
#include "documents/family/slip_delete.h"
#include "documents/family/slip_save.h"
#include "documents/family/tests/documents_test_support.h"
#include "documents/family/tests/editor_window_run.h"
#include "documents/family/tests/proven_whole.h"
#include "documents/family/variant_split.h"
#include "testing/scripted_prompter.h"
#include "testing/widget_helpers.h"

using namespace zitra::documents;
using namespace zitra::documents::test;
using namespace zitra::dispatch::test;
using zitra::dispatch::TransportNoteEditor;
using zitra::dispatch::TransportNumbers;
using zitra::session::Answer;
using zitra::testing::pressKey;
using zitra::testing::ScriptedPrompter;
using zitra::testing::testDatabase;
using zitra::testing::widget;

namespace {

// Handed to the provenWhole runs below. It lists kirilimfatura beside kirilimirsaliye, since both
// can hold rows of type 240 and number 1, and the note works only on the second.
const QStringList kVariantTables{"irsstkfis",     "irsstkdet", "stokfistakipirs", "stok", "kirilimirsaliye",
                                 "kirilimfatura", "log",       "silinenurunler",  "cop"};

// "V" is kept in two sizes (S, M) and two colours (KIRMIZI, MAVİ), both named by its variant code B1; "MN"
// in neither. A sales target of the same type 240 keeps a split in the family's shared table.
void insertVariantCards() {
    // MN sets neither BEDEN_DETAYLI nor RENK_DETAYLI, so it serves as the item that asks for no
    // split and drops one when it replaces V on a line.
    insertCard("MN", "MANDALİNA", {{"BIRIM", "KG"}, {"KDV", 8.0}, {"ALISFIYAT", 2.0}});
    insertCard("V", "TİŞÖRT",
               {{"BIRIM", "ADET"},
                {"KDV", 18.0},
                {"ALISFIYAT", 5.0},
                {"BEDEN_DETAYLI", "Evet"},
                {"BEDEN_KODU", "B1"},
                {"RENK_DETAYLI", "Evet"}});
    // The first pass gives SIRA 1 to S and KIRMIZI, the second SIRA 2 to M and MAVİ. That order
    // fixes the matrix: rows are KIRMIZI, MAVİ and columns S, M, so {{3, 2}, {4, 1}} means 2 of
    // KIRMIZI in M and 4 of MAVİ in S.
    for (int i = 0; i < 2; ++i) {
        testDatabase().exec(
            QStringLiteral(
                "INSERT INTO beden_detay (SIRKOD, BEDENKODU, SIRA, KIRILIMAADI) VALUES (?, 'B1', ?, ?)"),
            {company(), i + 1, i == 0 ? "S" : "M"});
        testDatabase().exec(
            QStringLiteral(
                "INSERT INTO renk_detay (SIRKOD, RENKKODU, SIRA, KIRILIMAADI) VALUES (?, 'B1', ?, ?)"),
            {company(), i + 1, QString::fromUtf8(i == 0 ? "KIRMIZI" : "MAVİ")});
    }
    // A foreign row under type 240 and number 1. A save or delete that cleared the shared table by
    // type and number would take it along, which sharedTableRows() shows as 0 in place of 1.
    testDatabase().exec(
        QStringLiteral(
            "INSERT INTO kirilimfatura (SIRKOD, FISTUR, FISNO, SIRA, KSIRA, MALKODU, VARIANTMIKTAR) "
            "VALUES (?, 240, 1, 1, 1, 'V', 3)"),
        {company()});
}

// Constructing one resets the shared test database, so a second object would wipe whatever the
// first has stored. Editors made by one fixture see each other's saves.
struct VariantNoteFixture {
    ScriptedPrompter prompter;

    VariantNoteFixture() {
        clearDocuments();
        // The size and colour tables are cleared before the cards go in. Rows left by an earlier
        // test would otherwise stand beside the new ones for B1, and the 2 by 2 quantities would
        // no longer fit the matrix.
        zitra::testing::clearTables({"irsstkfis", "irsstkdet", "stokfistakipirs", "log", "silinenurunler",
                                     "cop", "kirilimirsaliye", "kirilimfatura", "beden_detay", "renk_detay"});
        insertVariantCards();
        insertAccount(100, "NAKLİYECİ", {{"DOVIZCINSI", "TL"}});
    }

    // Every call builds a new set of services around the same prompter, so an answer queued with
    // expectQuestion has to be in place before the command that asks.
    CommandServices services() {
        return {prompter, QDateTime(QDate(2026, 3, 10), QTime(10, 30)),
                [](const QString& className) { return !className.isEmpty(); }};
    }

    // The order matters: slipNew resets the header and reserves the next number, then the account
    // and the rate are entered on that new header. An editor that goes away without a save
    // releases its number in its destructor.
    std::unique_ptr<TransportNoteEditor> newNote() {
        auto editor = std::make_unique<TransportNoteEditor>(testDatabase(), login());
        editor->slipNew();
        EXPECT_TRUE(editor->accountEnter(100).found);
        editor->setRate(1.0);
        return editor;
    }

    // Takes the note's FISNO, not the printed IRSNO that the window's number field uses. The new
    // editor shares nothing in memory with the one that saved, so what it shows was read from the
    // tables.
    std::unique_ptr<TransportNoteEditor> reopen(double number) {
        auto editor = std::make_unique<TransportNoteEditor>(testDatabase(), login());
        EXPECT_TRUE(editor->openExisting(number, 100));
        return editor;
    }
};

// The split of a line as the dialog's OK writes it: quantities by colour (rows) and size (columns).
void split(DocumentEditor& editor, int row, std::vector<std::vector<double>> quantities) {
    // The matrix comes from the card of the item now on the line, so MALKODU must already be set.
    // A failed ASSERT leaves only this helper: the calling test goes on with the line unsplit.
    auto matrix =
        variantMatrixOf(testDatabase(), company(), editor.lines()[std::size_t(row)].text("MALKODU"));
    ASSERT_TRUE(matrix);
    // Applies the same total check to the test's own numbers: {{3, 2}, {4, 1}} adds up to 10 and
    // fits a line of 10. A wrong sum in a test stops here and does not surface later as a puzzling
    // stored row.
    ASSERT_FALSE(variantTotalRefusal(
        [&] {
            double sum = 0;
            for (const auto& r : quantities)
                for (double q : r) sum += q;
            return sum;
        }(),
        editor.lines()[std::size_t(row)].num("MIKTAR")));
    // The whole table of quantities is replaced, so the caller has to give one inner list per
    // colour and one entry per size, zeros included.
    matrix->quantities = std::move(quantities);
    // This fills the editor's variant rows in memory only; slipSave brings them to the table. The
    // empty row of the profile's variantTable is the pattern that gives the new rows their
    // columns.
    writeVariantSplit(editor.variantRows(), *matrix, editor.lines()[std::size_t(row)],
                      newRow(testDatabase(), editor.profile().variantTable));
}

// The stored rows as "SIRA/KSIRA size colour quantity", in order.
QStringList storedSplit() {
    // VARIANT1ADI holds the size and VARIANT2ADI the colour, so 3 pieces of KIRMIZI in S on the
    // first line read "1/1 S KIRMIZI 3". There is no filter on the note's number: the result is
    // meaningful only while a single note is stored.
    QStringList out;
    for (const QVariantMap& r :
         testDatabase().rows(QStringLiteral("SELECT SIRA, KSIRA, VARIANT1ADI, VARIANT2ADI, VARIANTMIKTAR "
                                            "FROM kirilimirsaliye ORDER BY SIRA, KSIRA")))
        out << QStringLiteral("%1/%2 %3 %4 %5")
                   .arg(r.value("SIRA").toInt())
                   .arg(r.value("KSIRA").toInt())
                   .arg(r.value("VARIANT1ADI").toString(), r.value("VARIANT2ADI").toString())
                   .arg(r.value("VARIANTMIKTAR").toDouble());
    return out;
}

int sharedTableRows() {
    return int(scalar(QStringLiteral("SELECT COUNT(*) FROM kirilimfatura WHERE FISTUR = 240 AND FISNO = 1")));
}

}  // namespace

// KSIRA starts again at 1 on each line, runs through the sizes of one colour before the next
// colour, and counts only cells with a quantity. SIRA follows the line, so the unsplit MN line
// leaves a gap between 1 and 3.
TEST(TransportNoteVariants, aSplitIsStoredInTheNotesTableNumberedWithinEachLineUnderTheNotesNumberAndDate) {
    VariantNoteFixture f;
    auto note = f.newNote();
    const int first = enterNoteLine(*note, "V", 10, 4);
    EXPECT_EQ(note->takePendingSplit(), first) << "another quantity of an item in sizes asks for its split";
    // The pending row is handed out once; a second call gives -1 until another quantity is
    // entered.
    EXPECT_EQ(note->takePendingSplit(), -1);
    split(*note, first, {{3, 2}, {4, 1}});
    enterNoteLine(*note, "MN", 50, 2);
    EXPECT_EQ(note->takePendingSplit(), -1) << "an item without sizes or colours is not split";
    const int third = enterNoteLine(*note, "V", 6, 4);
    split(*note, third, {{0, 6}, {0, 0}});
    // The number typed after the split: the rows go with the note's number, which the invoicing finds them
    // by.
    note->header().set("IRSNO", 7.0);
    // On Taken the editor keeps FISNO, releases the number slipNew had reserved and writes 7 to
    // its lines. It does not touch the variant rows there, and the first split was made under the
    // old number, so the check of IRSNO below covers the step that brings them along.
    ASSERT_EQ(note->enterNumber().outcome, TransportNumbers::Outcome::Taken);
    ASSERT_TRUE(slipSave(*note, f.services()).done());

    EXPECT_EQ(storedSplit(), (QStringList{"1/1 S KIRMIZI 3", "1/2 M KIRMIZI 2", "1/3 S MAVİ 4",
                                          "1/4 M MAVİ 1", "3/1 M KIRMIZI 6"}));
    // DISTINCT folds the five stored rows into one only if they agree in all these columns. One
    // row left with the old number would give two results.
    const auto rows = testDatabase().rows(
        QStringLiteral("SELECT DISTINCT SIRKOD, FISTUR, FISNO, IRSNO, IRSTAR, FIRKOD, MALKODU, MALADI, FATNO "
                       "FROM kirilimirsaliye"));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].value("SIRKOD").toString(), company());
    EXPECT_DOUBLE_EQ(rows[0].value("FISTUR").toDouble(), 240);
    EXPECT_DOUBLE_EQ(rows[0].value("FISNO").toDouble(), note->header().num("FISNO"));
    EXPECT_DOUBLE_EQ(rows[0].value("IRSNO").toDouble(), 7);
    EXPECT_EQ(rows[0].value("IRSTAR").toDate(), QDate(2026, 3, 10));
    EXPECT_DOUBLE_EQ(rows[0].value("FIRKOD").toDouble(), 100);
    EXPECT_EQ(rows[0].value("MALADI").toString(), QString::fromUtf8("TİŞÖRT"));
    EXPECT_DOUBLE_EQ(rows[0].value("FATNO").toDouble(), 0);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT MIKTAR FROM kirilimirsaliye WHERE SIRA = 3 LIMIT 1")), 6);
    EXPECT_EQ(sharedTableRows(), 1) << "the target's split of type 240 in the shared table is not the note's";
}

TEST(TransportNoteVariants, aStoredSplitComesBackWithItsNoteAndLeavesWithItsLineOrAnotherQuantity) {
    VariantNoteFixture f;
    auto note = f.newNote();
    const int first = enterNoteLine(*note, "V", 10, 4);
    split(*note, first, {{3, 2}, {4, 1}});
    const int second = enterNoteLine(*note, "V", 6, 4);
    split(*note, second, {{6, 0}, {0, 0}});
    ASSERT_TRUE(slipSave(*note, f.services()).done());
    // slipSave leaves the saved note in the editor, so its FISNO can still be read here. Going on
    // to the next note is seen only in the window.
    const double number = note->header().num("FISNO");

    auto again = f.reopen(number);
    // Four rows from the first line and one from the second, whose three zero cells were not
    // stored.
    ASSERT_EQ(again->variantRows().size(), 5u);
    auto shown = variantMatrixOf(testDatabase(), company(), QStringLiteral("V"));
    // The last argument is the line's SIRA, counted from 1, while the editor's own calls count
    // rows from 0. Starting from an unfilled matrix, this turns stored rows back into the
    // quantities given to split().
    placeVariantRows(*shown, again->variantRows(), 1);
    EXPECT_EQ(shown->quantities, (std::vector<std::vector<double>>{{3, 2}, {4, 1}}));

    // Another quantity drops the line's split and asks for a new one; the revert puts the stored one back.
    again->lines()[0].set("MIKTAR", 12.0);
    again->lineLookupCell(0, QStringLiteral("MIKTAR"));
    EXPECT_EQ(again->takePendingSplit(), 0);
    EXPECT_EQ(again->variantRows().size(), 1u);
    // The variant rows must return together with the lines: a restored quantity of 10 without its
    // four rows would be saved unsplit.
    again->linesRevert();
    EXPECT_EQ(again->variantRows().size(), 5u);

    // The second line removed and the first given a quantity of 0: nothing of either is stored.
    f.prompter.expectQuestion("Satırı Silmek", Answer::Yes);
    ASSERT_TRUE(lineDelete(*again, 1, f.services()).done());
    again->lines()[0].set("MIKTAR", 0.0);
    again->lineLookupCell(0, QStringLiteral("MIKTAR"));
    EXPECT_EQ(again->takePendingSplit(), -1) << "a quantity of 0 is not split";
    // A line with a quantity of 0 is saved here; the profile sets quantityRequired to false. One
    // line therefore stays in irsstkdet while no variant row does.
    ASSERT_TRUE(slipSave(*again, f.services()).done());
    EXPECT_EQ(rows("irsstkdet"), 1);
    EXPECT_EQ(rows("kirilimirsaliye"), 0);

    // A new split of the line replaces what was stored, and another item drops it.
    auto third = f.reopen(number);
    third->lines()[0].set("MIKTAR", 2.0);
    third->lineLookupCell(0, QStringLiteral("MIKTAR"));
    // Both KIRMIZI cells are 0, so numbering begins at the first filled cell: S of MAVİ becomes
    // 1/1, not 1/3.
    split(*third, 0, {{0, 0}, {1, 1}});
    ASSERT_TRUE(slipSave(*third, f.services()).done());
    EXPECT_EQ(storedSplit(), (QStringList{"1/1 S MAVİ 1", "1/2 M MAVİ 1"}));
    auto fourth = f.reopen(number);
    fourth->lines()[0].set("MALKODU", QStringLiteral("MN"));
    // Changing the item must drop the split even though the quantity stays at 2, because MN has no
    // sizes or colours for the rows to refer to.
    ASSERT_EQ(fourth->lineLookupCode(0), DocumentEditor::LineResult::Updated);
    EXPECT_TRUE(fourth->variantRows().empty());
    ASSERT_TRUE(slipSave(*fourth, f.services()).done());
    EXPECT_EQ(rows("kirilimirsaliye"), 0);
    EXPECT_EQ(sharedTableRows(), 1);
}

TEST(TransportNoteVariants, aDeletedNoteTakesItsSplitAndAnUnchangedSaveKeepsEveryColumn) {
    VariantNoteFixture f;
    auto note = f.newNote();
    split(*note, enterNoteLine(*note, "V", 10, 4), {{5, 5}, {0, 0}});
    enterNoteLine(*note, "MN", 5, 2);
    ASSERT_TRUE(slipSave(*note, f.services()).done());
    const double number = note->header().num("FISNO");

    const QStringList tables{"irsstkfis", "irsstkdet", "kirilimirsaliye", "stokfistakipirs"};
    // Taken before the note is opened again, so that opening and saving both fall between the two
    // snapshots and a column lost in either one shows up.
    const QStringList before = snapshotWithoutCounter(tables);
    auto unchanged = f.reopen(number);
    ASSERT_TRUE(slipSave(*unchanged, f.services()).done());
    expectSameColumns(before, snapshotWithoutCounter(tables));

    auto doomed = f.reopen(number);
    // These words are the start of the profile's deleteQuestion; changing that text means changing
    // the expectation here and in the delete run below.
    f.prompter.expectQuestion("Siparişi Silmek", Answer::Yes);
    ASSERT_TRUE(slipDelete(*doomed, f.services()).done());
    EXPECT_EQ(rows("irsstkfis"), 0);
    EXPECT_EQ(rows("kirilimirsaliye"), 0);
    EXPECT_EQ(sharedTableRows(), 1) << "the shared table's row of the same type and number stays";
}

// The three preparations build on one another: an unsaved note, then one stored with two split
// lines and reopened, then that one with a line removed and the other split anew. The changed note
// thus has to delete and replace variant rows in one save.
TEST(TransportNoteVariantsProvenWhole, aSaveAndADeleteWithTheirSplitLandWholeOrNotAtAll) {
    const auto prepareNew = [](VariantNoteFixture& f) {
        auto editor = f.newNote();
        split(*editor, enterNoteLine(*editor, "V", 10, 4), {{3, 2}, {4, 1}});
        return editor;
    };
    const auto prepareStored = [&prepareNew](VariantNoteFixture& f) {
        auto editor = prepareNew(f);
        split(*editor, enterNoteLine(*editor, "V", 2, 4), {{1, 1}, {0, 0}});
        EXPECT_TRUE(slipSave(*editor, f.services()).done());
        return f.reopen(editor->header().num("FISNO"));
    };
    const auto prepareChanged = [&prepareStored](VariantNoteFixture& f) {
        auto loaded = prepareStored(f);
        f.prompter.expectQuestion("Satırı Silmek", Answer::Yes);
        EXPECT_TRUE(lineDelete(*loaded, 1, f.services()).done());
        loaded->lines()[0].set("MIKTAR", 4.0);
        // Needed before the new split: it drops the rows that add up to 10, so that only the split
        // of 4 is left for the line.
        loaded->lineLookupCell(0, QStringLiteral("MIKTAR"));
        split(*loaded, 0, {{0, 4}, {0, 0}});
        return loaded;
    };
    const auto saving = [](VariantNoteFixture& f, DocumentEditor& e) { return slipSave(e, f.services()); };
    provenWhole<VariantNoteFixture>("new note", kVariantTables, prepareNew, saving);
    provenWhole<VariantNoteFixture>("changed note", kVariantTables, prepareChanged, saving);
    provenWhole<VariantNoteFixture>("delete", kVariantTables, prepareStored,
                                    [](VariantNoteFixture& f, DocumentEditor& e) {
                                        // Queued inside the action, so each run of the delete
                                        // finds its own answer waiting.
                                        f.prompter.expectQuestion("Siparişi Silmek", Answer::Yes);
                                        return slipDelete(e, f.services());
                                    });
}

namespace {

// The transport note's window on the variant cards, account 100 in the local currency at a rate of 1.
class VariantWindowRun : public EditorWindowRun {
  public:
    VariantWindowRun()
        : EditorWindowRun(QStringLiteral("Ttasimairsaliyesi"), 240,
                          {"stok", "firma", "carihareket", "satici", "kur", "log", "irsstkfis", "irsstkdet",
                           "stokfistakipirs", "silinenurunler", "cop", "kirilimirsaliye", "kirilimfatura",
                           "beden_detay", "renk_detay"}) {
        // The window is opened by its class name, so the dispatch forms have to be registered
        // before open() is called.
        zitra::dispatch::registerDispatchForms(run.context.forms());
        insertVariantCards();
        insertAccount(100, "NAKLİYECİ", {{"DOVIZCINSI", "TL"}});
        // With localRateStored the local currency also takes its rate from kur, by the note's
        // date. This row supplies the rate of 1 for TL.
        testDatabase().exec(
            QStringLiteral("INSERT INTO kur (SIRKOD, TARIH, CINSI, KUR) VALUES (?, '2026-03-10', 'TL', 1)"),
            {company()});
    }

    // A new note of account 100 whose first line takes `quantity` of V.
    DocumentEditorForm* openWithVariantLine(const char* quantity) {
        // MIKTAR is typed last because it brings up the split dialog, which needs the item to be
        // known. For V the window is therefore returned with the dialog already asking. A null
        // window is passed on for the caller to assert.
        DocumentEditorForm* window = open();
        if (window) {
            enterAccount(window, "100");
            typeCell(window, 0, "MALKODU", "V");
            typeCell(window, 0, "MIKTAR", QString::fromLatin1(quantity));
        }
        return window;
    }
};

QDialog* variantDialog() {
    // Pending events are handled first, so a dialog that is about to open or close has done so.
    // Only a visible one counts, since a closed dialog may still exist; after closing one, fetch
    // the pointer again.
    QApplication::processEvents();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("TKirilimMiktarGirisi") && w->isVisible())
            return qobject_cast<QDialog*>(w);
    return nullptr;
}

QTableWidget* cells(QDialog* dialog) {
    return widget<QTableWidget>(dialog, "DBGrid1");
}

// The texts of the dialog's quantity rows (colour, sizes, total), as the user reads them.
QStringList shownSplit(QDialog* dialog) {
    QTableWidget* table = cells(dialog);
    QStringList out;
    // Column 0 is the colour and the last column its total; the last row holds the totals by size.
    // Hence item(0, 1) is KIRMIZI in S and item(1, 2) is MAVİ in M.
    for (int r = 0; r < table->rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < table->columnCount(); ++c) row << table->item(r, c)->text();
        out << row.join(u' ');
    }
    return out;
}

// Ctrl+K ("Variant Ekle") in the grid, on the line's quantity, with the window active again after a dialog.
void pressVariantEkle(DocumentEditorForm* window, int row) {
    window->activateWindow();
    // Qt delivers a shortcut only in the active window, so the key would be lost if it were sent
    // before the activation is complete.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    window->grid()->setFocus(Qt::OtherFocusReason);
    window->grid()->setCurrentIndex(
        window->linesModel()->index(row, window->linesModel()->columnOf("MIKTAR")));
    pressKey(window->grid(), Qt::Key_K, Qt::ControlModifier);
}

}  // namespace

TEST(TransportNoteVariantsWindow, aQuantityAsksForItsSplitUntilItIsGivenAndTheSaveStoresIt) {
    VariantWindowRun r;
    DocumentEditorForm* window = r.openWithVariantLine("10");
    ASSERT_NE(window, nullptr);
    QDialog* dialog = variantDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(widget<QLabel>(dialog, "GirilenMiktar")->text(), QStringLiteral("Girilen Miktar: 10,00"));
    EXPECT_EQ(shownSplit(dialog),
              (QStringList{"KIRMIZI 0,00 0,00 0,00", "MAVİ 0,00 0,00 0,00", "Toplam 0,00 0,00 0,00"}));
    // Esc gives no split: the dialog comes back.
    pressKey(cells(dialog), Qt::Key_Escape);
    dialog = variantDialog();
    ASSERT_NE(dialog, nullptr) << "the line has no split yet";
    cells(dialog)->item(0, 1)->setText(QStringLiteral("3"));
    cells(dialog)->item(1, 2)->setText(QStringLiteral("4"));
    // 3 and 4 make 7 of 10, so F2 is refused and the dialog stays open with its cells. The 3 added
    // next in MAVİ S brings the sizes to 6 and 4, which is 10.
    pressKey(cells(dialog), Qt::Key_F2);
    EXPECT_EQ(r.run.prompter.messageTexts().last(),
              QString::fromUtf8("Girilen Kırılım Miktarı Ürün Miktarından Az!"));
    ASSERT_TRUE(dialog->isVisible());
    cells(dialog)->item(1, 1)->setText(QStringLiteral("3"));
    EXPECT_EQ(shownSplit(dialog).last(), QStringLiteral("Toplam 6,00 4,00 10,00"));
    pressKey(cells(dialog), Qt::Key_F2);
    EXPECT_EQ(variantDialog(), nullptr);

    // The refusal above is still recorded and would make the check for a silent save fail.
    r.run.prompter.clearRecorded();
    widget<QPushButton>(window, "save")->click();
    EXPECT_TRUE(r.run.prompter.messageTexts().isEmpty())
        << r.run.prompter.messageTexts().join(" | ").toStdString();
    EXPECT_EQ(storedSplit(), (QStringList{"1/1 S KIRMIZI 3", "1/2 S MAVİ 3", "1/3 M MAVİ 4"}));
    EXPECT_EQ(widget<QLineEdit>(window, "IRSNO")->text(), "2") << "the window goes on with the next note";
}

TEST(TransportNoteVariantsWindow, variantEkleShowsTheStoredSplitAndTellsOfAnItemWithoutOne) {
    VariantWindowRun r;
    DocumentEditorForm* window = r.openWithVariantLine("2");
    ASSERT_NE(window, nullptr);
    QDialog* dialog = variantDialog();
    ASSERT_NE(dialog, nullptr);
    cells(dialog)->item(1, 2)->setText(QStringLiteral("2"));
    pressKey(cells(dialog), Qt::Key_F2);
    ASSERT_EQ(variantDialog(), nullptr);
    // Down on the last complete line opens the next.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    window->grid()->setFocus(Qt::OtherFocusReason);
    window->grid()->setCurrentIndex(
        window->linesModel()->index(0, window->linesModel()->columnOf("MALKODU")));
    pressKey(window->grid(), Qt::Key_Down);
    ASSERT_EQ(window->editor().lines().size(), 2u);
    typeCell(window, 1, "MALKODU", "MN");
    typeCell(window, 1, "MIKTAR", "5");
    EXPECT_EQ(variantDialog(), nullptr) << "an item without sizes or colours asks nothing";
    widget<QPushButton>(window, "save")->click();
    ASSERT_EQ(rows("kirilimirsaliye"), 1);

    // The stored note opened by its number: Ctrl+K on its first line shows the split it keeps.
    auto* number = widget<QLineEdit>(window, "IRSNO");
    // After the save the window stands on a new note, so the stored one is called back by its
    // printed number, 1.
    zitra::testing::replaceText(number, "1");
    pressKey(number, Qt::Key_Return);
    ASSERT_EQ(window->editor().lines().size(), 2u);
    pressVariantEkle(window, 0);
    dialog = variantDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(shownSplit(dialog),
              (QStringList{"KIRMIZI 0,00 0,00 0,00", "MAVİ 0,00 2,00 2,00", "Toplam 0,00 2,00 2,00"}));
    // Another split through the entry is the note's once saved.
    cells(dialog)->item(1, 2)->setText(QStringLiteral("0"));
    // Two pieces move from MAVİ M to KIRMIZI S. The total stays at the line's 2, so F2 accepts it
    // without the quantity being typed again.
    cells(dialog)->item(0, 1)->setText(QStringLiteral("2"));
    pressKey(cells(dialog), Qt::Key_F2);
    ASSERT_EQ(variantDialog(), nullptr);

    // The second line's item has neither sizes nor colours.
    r.run.prompter.clearRecorded();
    pressVariantEkle(window, 1);
    EXPECT_EQ(variantDialog(), nullptr);
    EXPECT_EQ(r.run.prompter.messageTexts().join(" | ").toStdString(), "Bu ürün için Variant tanımlanmamış!");

    widget<QPushButton>(window, "save")->click();
    // A single row proves that the save replaced the stored split: had it only added rows, the 2
    // of MAVİ in M would still be listed.
    EXPECT_EQ(storedSplit(), (QStringList{"1/1 S KIRMIZI 2"}));
    EXPECT_EQ(sharedTableRows(), 1);
}
