// A new bulk slip keyed as a clerk keys it: the header filled field by field, the grid entered from the
// rate, the lines typed cell by cell and saved.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <any>

#include "documents/bulk-entry/bulk_entry.h"
#include "documents/family/document_editor_form.h"
#include "documents/family/lines_model.h"
#include "documents/family/tests/documents_test_support.h"
#include "documents/family/tests/editor_window_run.h"
#include "testing/widget_helpers.h"

using namespace zitra::documents;
using namespace zitra::documents::test;
using zitra::session::Answer;
using zitra::testing::pressKey;
using zitra::testing::testDatabase;
using zitra::testing::widget;

namespace {

// Drives the bulk slip's window through real key presses and checks what reaches the grid, the
// footer and the database. Most tests build a KeyingRun for one direction, which seeds a stock
// card, two accounts and the header's code lists, then call openAndFillHeader to get a window
// whose cursor stands in the grid. From there they type cells, save through the button and read
// the tables back. Seeding has to come before the window opens, since the header picks its codes
// from those rows. The "Dahil" test goes without a window and calls the editors directly.
class KeyingRun : public EditorWindowRun {
  public:
    // The direction settles both the window class and the slip kind, 224 for purchase and 225 for
    // sales; the queries below find their rows by the same numbers in FISTUR and ISLEMTURU.
    explicit KeyingRun(BulkDirection direction)
        : EditorWindowRun(QString::fromLatin1(direction == BulkDirection::Purchase ? kBulkPurchaseClass
                                                                                   : kBulkSalesClass),
                          direction == BulkDirection::Purchase ? 224 : 225,
                          {"stkfis", "stkdet", "stok", "firma", "carihareket", "satici", "ambar",
                           "ticarigrup", "silinenurunler", "cop", "parametreler", "log"}) {
        // The bulk forms have to be registered before open() is called, so that the window class
        // named above can be built.
        registerBulkEntryForms(run.context.forms());
        // A fixed clock keeps the slip's date and time from depending on the day the tests run.
        run.clock.setNow(QDateTime(QDate(2026, 3, 10), QTime(10, 30)));
        // The buying and selling figures differ on purpose, price 0.5 against 0.85 and discount 3
        // against 5, so a line that took the wrong side of the card shows it.
        insertCard("MN", "MANDALİNA",
                   {{"BIRIM", "KG"},
                    {"SFIYAT1", 0.85},
                    {"ALISFIYAT", 0.5},
                    {"KDV", 1.0},
                    {"ALISISKONTO", 3.0},
                    {"ISKONTO", 5.0}});
        // The code becomes part of the name, so 100 gives "ÜRETİCİ 100" and a test can tell from
        // the name alone which account's card was read.
        for (const double account : {100.0, 200.0})
            insertAccount(account, QStringLiteral("ÜRETİCİ %1").arg(account),
                          {{"DOVIZCINSI", "TL"}, {"DURUMU", "Aktif"}});
        // One row with code 1 in each list is what openAndFillHeader later selects in the three
        // combo boxes.
        for (const char* table : {"ambar", "satici", "ticarigrup"})
            testDatabase().exec(
                QStringLiteral("INSERT INTO %1 (SIRKOD, KODU, ADI) VALUES (?, 1, 'BİR')").arg(table),
                {company()});
    }

    // "Bordro No" left as proposed, warehouse, representative and group chosen, Enter from the rate.
    DocumentEditorForm* openAndFillHeader() {
        // A window that did not open comes back as null, so callers have to assert on the result
        // before they touch the grid.
        DocumentEditorForm* window = open();
        if (!window)
            return nullptr;
        pressKey(widget<QLineEdit>(window, "FATNO"), Qt::Key_Return);
        // Events still queued by the key are delivered before the next field is touched, or the
        // focus could move late and take the cursor away.
        QApplication::processEvents();
        for (const char* column : {"DEPOKODU", "SATICIKODU", "TGKODU"}) {
            auto* box = widget<QComboBox>(window, column);
            box->setFocus(Qt::OtherFocusReason);
            // The entries are found by their data, the code as a number, not by their text; a code
            // missing from the list would give index -1 and leave the box with no choice.
            box->setCurrentIndex(box->findData(1.0));
            pressKey(box, Qt::Key_Return);
        }
        auto* rate = widget<QLineEdit>(window, "DOVIZKUR");
        rate->setFocus(Qt::OtherFocusReason);
        // Enter on the rate is the step that hands the cursor to the grid, so it comes last, after
        // the other header fields are in.
        pressKey(rate, Qt::Key_Return);
        QApplication::processEvents();
        return window;
    }

    // Joined for failure output: a refused step usually shows up as a message, and this puts its
    // text beside the failed check.
    QString messages() const { return run.prompter.messageTexts().join(" | "); }
};

// A missing row or a NULL reads as 0 here, so a check against a figure other than 0 also proves
// that the row is there.
double stored(const QString& sql) {
    return testDatabase().scalar(sql).toDouble();
}

}  // namespace

TEST(BulkEntryKeying, aNewPurchaseSlipTakesTypedLinesWithTheCardsVatAndTheirOwnDocumentNumber) {
    KeyingRun r(BulkDirection::Purchase);
    QPointer<DocumentEditorForm> window = r.openAndFillHeader();
    ASSERT_FALSE(window.isNull());
    // Focus in the grid is the proof that the header was accepted; typing cells after a refusal
    // would only give confusing failures further down.
    ASSERT_TRUE(window->grid()->hasFocus()) << r.messages().toStdString();
    EXPECT_TRUE(r.run.prompter.messageTexts().isEmpty()) << r.messages().toStdString();
    // The reserved header names no account, as a saved one.
    EXPECT_EQ(stored(QStringLiteral("SELECT COUNT(*) FROM stkfis WHERE FISTUR = 224 AND FIRKOD = 0")), 1);

    // Line 1 in the grid's order: its document number before the code.
    typeCell(window, 0, "FATNO", "77");
    // The account goes in before the code, and 100 and 200 on the two lines keep their stored rows
    // apart in the queries at the end.
    typeCell(window, 0, "FIRKOD", "100");
    typeCell(window, 0, "MALKODU", "MN");
    typeCell(window, 0, "MIKTAR", "500");
    typeCell(window, 0, "FIYATI", "2");
    ASSERT_EQ(window->editor().lines().size(), 1u) << r.messages().toStdString();
    // Down is pressed from a cell of the last line, so it has no row to move to and starts a
    // second line instead; the count goes from 1 to 2.
    window->grid()->setCurrentIndex(
        window->linesModel()->index(0, window->linesModel()->columnOf("MALKODU")));
    pressKey(window->grid(), Qt::Key_Down);
    ASSERT_EQ(window->editor().lines().size(), 2u) << r.messages().toStdString();
    typeCell(window, 1, "FIRKOD", "200");
    typeCell(window, 1, "MALKODU", "MN");
    typeCell(window, 1, "MIKTAR", "300");
    typeCell(window, 1, "FIYATI", "2");
    // ISK3 does reduce the line, unlike the card's discount in ISK2: 300 x 2 = 600, less 10
    // percent, leaves 540.
    typeCell(window, 1, "ISK3", "10");

    const LinesModel* model = window->linesModel();
    // Reads the text the grid displays, finding the column by field name, so the checks do not
    // depend on the order of the columns.
    const auto shown = [&](int row, const char* column) {
        return zitra::testing::shownText(window->grid(), row, model->columnOf(column));
    };
    EXPECT_EQ(shown(0, "FATNO"), "77");
    EXPECT_EQ(shown(0, "KDV"), "1");
    EXPECT_EQ(shown(1, "KDV"), "1");
    // Taken only after both lines exist and the typing is over, because a reference into the list
    // should not be held while lines are being added.
    const DocRow& a = window->editor().lines()[0];
    const DocRow& b = window->editor().lines()[1];
    // The card's purchase discount is kept on the line and takes nothing off.
    EXPECT_DOUBLE_EQ(a.num("ISK2"), 3);
    EXPECT_DOUBLE_EQ(a.num("ISK2TUTARI"), 0);
    // 500 x 2 = 1000 with 1 percent VAT gives 10, and 1010 with it. Had the card's 3 percent been
    // applied, the base would be 970.
    EXPECT_NEAR(a.num("KDVTUT"), 10, 1e-9);
    EXPECT_NEAR(a.num("TOPLAMSATIRTUTARI"), 1010, 1e-9);
    EXPECT_NEAR(b.num("KDVSIZISKDUSTUTAR"), 540, 1e-9);
    EXPECT_NEAR(b.num("KDVTUT"), 5.4, 1e-9);
    EXPECT_NEAR(b.num("TOPLAMSATIRTUTARI"), 545.4, 1e-9);
    // The footer adds both lines: 1000 + 600 gross, 60 discount, 10 + 5.4 VAT, and 1600 - 60 +
    // 15.4 = 1555.40 to pay.
    EXPECT_EQ(footer(window, "Moneyedit1"), "1.600,00");
    EXPECT_EQ(footer(window, "Moneyedit2"), "60,00");
    EXPECT_EQ(footer(window, "Moneyedit4"), "15,40");
    EXPECT_EQ(footer(window, "Moneyedit5"), "1.555,40");

    widget<QPushButton>(window, "save")->click();
    QApplication::processEvents();
    // Stops here if the save did not store both lines, since the checks below read rows that only
    // a finished save writes.
    ASSERT_EQ(stored(QStringLiteral("SELECT COUNT(*) FROM stkdet WHERE FISTUR = 224")), 2)
        << r.messages().toStdString();
    const auto header = testDatabase().rows(QStringLiteral(
        "SELECT FATNO, FIRKOD, GENTUT, KDV1, KDV1TOP, KDV1KDVSIZMATRAH FROM stkfis WHERE FISTUR = 224"));
    ASSERT_EQ(header.size(), 1u);
    // The header keeps its own number 1 although the first line was given 77, and its account
    // stays 0 because accounts belong to the lines.
    EXPECT_DOUBLE_EQ(header[0].value("FATNO").toDouble(), 1);
    EXPECT_DOUBLE_EQ(header[0].value("FIRKOD").toDouble(), 0);
    EXPECT_NEAR(header[0].value("GENTUT").toDouble(), 1555.4, 1e-9);
    EXPECT_DOUBLE_EQ(header[0].value("KDV1").toDouble(), 1);
    EXPECT_NEAR(header[0].value("KDV1TOP").toDouble(), 15.4, 1e-9);
    // The base for the 1 percent rate is the sum of the discounted lines, 1000 + 540 = 1540, and
    // its VAT is 15.4.
    EXPECT_NEAR(header[0].value("KDV1KDVSIZMATRAH").toDouble(), 1540, 1e-9);
    // The card's buying price follows the last line: 545.4 / 300 = 1.818 with VAT, and below it
    // 540 / 300 = 1.8 without. The first line would have given 2.02 and 2.
    EXPECT_NEAR(stored(QStringLiteral("SELECT ALISFIYAT FROM stok WHERE KODU = 'MN'")), 1.818, 1e-9);
    EXPECT_NEAR(stored(QStringLiteral("SELECT USDALIS FROM stok WHERE KODU = 'MN'")), 1.8, 1e-9);
    // Each line's own document number, the one left without any taking "Bordro No".
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("SELECT FATNO FROM stkdet WHERE FIRKOD = 100")), 77);
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("SELECT FATNO FROM stkdet WHERE FIRKOD = 200")), 1);
    // The ledger row carries the line's document number as well, compared as text, so 77 goes with
    // account 100 and the slip's 1 with account 200.
    EXPECT_EQ(testDatabase()
                  .scalar(QStringLiteral(
                      "SELECT BELGENO FROM carihareket WHERE ISLEMTURU = '224' AND FIRKOD = 100"))
                  .toString(),
              "77");
    EXPECT_EQ(testDatabase()
                  .scalar(QStringLiteral(
                      "SELECT BELGENO FROM carihareket WHERE ISLEMTURU = '224' AND FIRKOD = 200"))
                  .toString(),
              "1");
}

TEST(BulkEntryKeying, aNewSalesSlipTakesATypedLinePricedByItsAccountWithTheCardsVat) {
    KeyingRun r(BulkDirection::Sales);
    QPointer<DocumentEditorForm> window = r.openAndFillHeader();
    ASSERT_FALSE(window.isNull());
    ASSERT_TRUE(window->grid()->hasFocus()) << r.messages().toStdString();
    typeCell(window, 0, "FIRKOD", "200");
    typeCell(window, 0, "MALKODU", "MN");
    typeCell(window, 0, "MIKTAR", "100");
    ASSERT_EQ(window->editor().lines().size(), 1u) << r.messages().toStdString();
    const DocRow& line = window->editor().lines()[0];
    // No price was typed, so 0.85 can only have been filled in by the lookup, and it matches the
    // card's SFIYAT1 and not its ALISFIYAT.
    EXPECT_NEAR(line.num("FIYATI"), 0.85, 1e-9);
    EXPECT_DOUBLE_EQ(line.num("KDV"), 1);
    // On a sales line ISK2 takes the card's ISKONTO, 5, where the purchase line took ALISISKONTO,
    // 3.
    EXPECT_DOUBLE_EQ(line.num("ISK2"), 5);
    // 100 x 0.85 = 85 in full: the 5 percent is kept on the line but not taken off, which would
    // have left 80.75.
    EXPECT_NEAR(line.num("KDVSIZISKDUSTUTAR"), 85, 1e-9);
    EXPECT_NEAR(line.num("KDVTUT"), 0.85, 1e-9);
    widget<QPushButton>(window, "save")->click();
    QApplication::processEvents();
    // All conditions sit in one count, so 1 means that a single stored line meets them together;
    // COALESCE lets an amount left NULL pass as zero.
    EXPECT_EQ(stored(QStringLiteral("SELECT COUNT(*) FROM stkdet WHERE FISTUR = 225 AND KDV = 1 AND ISK2 = 5 "
                                    "AND COALESCE(ISK2TUTARI, 0) = 0")),
              1)
        << r.messages().toStdString();
    // 85 plus its VAT of 0.85.
    EXPECT_NEAR(stored(QStringLiteral("SELECT GENTUT FROM stkfis WHERE FISTUR = 225")), 85.85, 1e-9);
}

TEST(BulkEntryKeying, aLinesDocumentNumberTypedBeforeTheCodeStaysWhenTheCodeChanges) {
    KeyingRun r(BulkDirection::Purchase);
    // A second card is needed for the change of code, and it has to be inserted before its code is
    // typed.
    insertCard("PO", "PORTAKAL", {{"BIRIM", "KG"}, {"KDV", 1.0}});
    QPointer<DocumentEditorForm> window = r.openAndFillHeader();
    ASSERT_FALSE(window.isNull());
    typeCell(window, 0, "FATNO", "77");
    typeCell(window, 0, "FIRKOD", "100");
    typeCell(window, 0, "MALKODU", "MN");
    // Typing over the code runs the card lookup a second time on the same line; that refill must
    // leave the 77 typed earlier alone.
    typeCell(window, 0, "MALKODU", "PO");
    ASSERT_EQ(window->editor().lines().size(), 1u);
    EXPECT_EQ(window->editor().lines()[0].text("MALKODU"), "PO");
    EXPECT_DOUBLE_EQ(window->editor().lines()[0].num("FATNO"), 77);
}

TEST(BulkEntryKeying, theGridAsksForTheSlipsNumberThenItsCurrency) {
    KeyingRun r(BulkDirection::Purchase);
    DocumentEditorForm* window = r.openAndFillHeader();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->grid()->hasFocus()) << r.messages().toStdString();
    // The number is emptied on the record itself, after the header had already been accepted, so
    // the next Enter on the rate has to check again and not rely on the first pass.
    window->editor().header().set("FATNO", QVariant());
    auto* rate = widget<QLineEdit>(window, "DOVIZKUR");
    rate->setFocus(Qt::OtherFocusReason);
    pressKey(rate, Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_FALSE(r.run.prompter.messageTexts().isEmpty());
    // The whole text is compared, including the two spaces before "Enter".
    EXPECT_EQ(r.run.prompter.messageTexts().last(),
              QString::fromUtf8("Fiş No Boş. İşlem Yapamazsınız Lütfen Üst Paneldeki Alanları Doldurarak  "
                                "Enter Tuşu İle Devam Ediniz"));
    // The refusal also moves the cursor to the field that has to be filled, the same one it names
    // in its column.
    EXPECT_TRUE(widget<QLineEdit>(window, "FATNO")->hasFocus());
    EXPECT_EQ(window->editor().lineEntryRefusal()->message,
              QString::fromUtf8("Fiş No Boş. İşlem Yapamazsınız Lütfen Üst Paneldeki Alanları Doldurarak  "
                                "Enter Tuşu İle Devam Ediniz"));
    EXPECT_EQ(window->editor().lineEntryRefusal()->column, "FATNO");
    // One field is empty at a time, so each message can be tied to its own field. The refusal is
    // worked out afresh from the header on each call, with no key press needed in between.
    window->editor().header().set("FATNO", 1.0);
    window->editor().header().set("DOVIZKUR", QVariant());
    EXPECT_EQ(window->editor().lineEntryRefusal()->message, QString::fromUtf8("Döviz Kuru Girilmemiş "));
    window->editor().header().set("DOVIZKUR", 1.0);
    // With the number and the rate both in, there is no refusal at all, which is what lets the
    // cursor into the grid.
    EXPECT_FALSE(window->editor().lineEntryRefusal().has_value());
}

// Under "Dahil" the sales invoice keeps a new line's rate at the code, typed or picked; the bulk slip, always
// "Dahil", gives every line its card's rate either way.
TEST(BulkEntryKeying, onlyTheMembersKeepingTheLineRateUnderDahilLeaveTheCardsVatOut) {
    // No KeyingRun is built here, so the test clears the documents and inserts its own card and
    // account.
    clearDocuments();
    insertCard("MN", "MANDALİNA", {{"BIRIM", "KG"}, {"SFIYAT1", 2.0}, {"KDV", 1.0}});
    insertAccount(100, QStringLiteral("ÜRETİCİ"), {{"DOVIZCINSI", "TL"}, {"DURUMU", "Aktif"}});
    // The return type is spelled out because the two branches make different classes, and both are
    // handed back as the base editor.
    const auto make = [](bool bulk) -> std::unique_ptr<DocumentEditor> {
        if (bulk)
            return std::make_unique<BulkEntryEditor>(testDatabase(), login(), BulkDirection::Purchase);
        return std::make_unique<DocumentEditor>(testDatabase(), salesWindowProfile("TDahilSatis"), login());
    };
    // Four cases run, each with a new editor, so nothing filled in by one can carry over to the
    // next.
    for (const bool bulk : {false, true})
        for (const bool picked : {false, true}) {
            SCOPED_TRACE(std::string(bulk ? "bulk" : "sales invoice") + (picked ? ", picked" : ", typed"));
            auto editor = make(bulk);
            editor->header().set("Bankaadi", QStringLiteral("Dahil"));
            editor->header().set("DOVIZKUR", 1.0);
            const int row = editor->appendLine();
            DocRow& line = editor->lines()[std::size_t(row)];
            line.set("FIRKOD", 100.0);
            // The line starts at 0 and the card holds 1, so the final figure tells whether the
            // rate was kept or replaced.
            line.set("KDV", 0.0);
            if (picked) {
                // The picked row carries the rate 1 itself, so a sales invoice line that still
                // shows 0 has turned down a rate it was offered.
                editor->fillFromPick(row, {{"KODU", "MN"}, {"ADI", "MANDALİNA"}, {"KDV", 1.0}}, false, 1);
            } else {
                // The typed path takes two steps: the code is put on the line first, then the
                // lookup reads it from there.
                line.set("MALKODU", QStringLiteral("MN"));
                editor->lineLookupCode(row);
            }
            // The name must arrive in all four cases; without this check, a lookup that found no
            // card would pass as a rate that was kept.
            EXPECT_EQ(editor->lines()[std::size_t(row)].text("MALADI"), QStringLiteral("MANDALİNA"));
            EXPECT_DOUBLE_EQ(editor->lines()[std::size_t(row)].num("KDV"), bulk ? 1.0 : 0.0);
        }
}

// F11 in "Stok Kodu" picks the card: the line takes its VAT as a typed code does.
TEST(BulkEntryKeying, aCardPickedWithF11GivesTheLineItsVat) {
    KeyingRun r(BulkDirection::Purchase);
    QPointer<DocumentEditorForm> window = r.openAndFillHeader();
    ASSERT_FALSE(window.isNull());
    ASSERT_TRUE(window->grid()->hasFocus()) << r.messages().toStdString();
    typeCell(window, 0, "FIRKOD", "100");
    // The answer is scripted before the key press, since the picker is asked for while F11 is
    // being handled.
    r.run.pickers.expectPick(
        "Tstoklist",
        QVariantMap{{"KODU", "MN"}, {"ADI", QString::fromUtf8("MANDALİNA")}, {"BIRIM", "KG"}, {"KDV", 1.0}});
    QTableView* grid = window->grid();
    grid->setFocus(Qt::OtherFocusReason);
    // The current column decides which list F11 opens: the stock list from MALKODU, the account
    // list from FIRKOD in a later test.
    grid->setCurrentIndex(window->linesModel()->index(0, window->linesModel()->columnOf("MALKODU")));
    pressKey(grid, Qt::Key_F11);
    QApplication::processEvents();
    ASSERT_FALSE(window->editor().lines().empty());
    const DocRow& line = window->editor().lines()[0];
    EXPECT_EQ(line.text("MALKODU"), "MN") << r.messages().toStdString();
    EXPECT_DOUBLE_EQ(line.num("KDV"), 1);
    EXPECT_EQ(zitra::testing::shownText(grid, 0, window->linesModel()->columnOf("KDV")), "1");
}

// Enter from the rate lands on "Belge No", a line is keyed along from there, the driver's name is a name, and
// Enter on the last column starts the next line on "Belge No" again; the driver stays on the line's ledger
// row. Both slips key their lines alike.
TEST(BulkEntryKeying, aLineIsKeyedFromBelgeNoWithTheDriversNameAndTheNextStartsThereAgain) {
    for (const BulkDirection direction : {BulkDirection::Purchase, BulkDirection::Sales}) {
        const bool purchase = direction == BulkDirection::Purchase;
        SCOPED_TRACE(purchase ? "purchase" : "sales");
        // Each direction gets a run of its own, so the sales pass starts from a new window and a
        // new slip.
        KeyingRun r(direction);
        QPointer<DocumentEditorForm> window = r.openAndFillHeader();
        ASSERT_FALSE(window.isNull());
        ASSERT_TRUE(window->grid()->hasFocus()) << r.messages().toStdString();
        const LinesModel* model = window->linesModel();
        // Gives the cursor's place as row and field name, read from the grid on each call, so it
        // can be asked again after every cell.
        const auto at = [&]() {
            const QModelIndex current = window->grid()->currentIndex();
            return std::make_pair(current.row(), model->column(current.column()).field);
        };
        using At = std::pair<int, QString>;
        EXPECT_EQ(at(), At(0, "FATNO"));
        // Enter on a blank line's first columns goes on along them.
        typeCell(window, 0, "FATNO", "77");
        EXPECT_EQ(at(), At(0, "FIRKOD"));
        typeCell(window, 0, "FIRKOD", "100");
        EXPECT_EQ(at(), At(0, "FIRMAADI"));
        typeCell(window, 0, "MALKODU", "MN");
        typeCell(window, 0, "MIKTAR", "10");
        typeCell(window, 0, "FIYATI", "2");
        // A name with letters in it shows that the column accepts text; a column treated as a
        // figure could not hold it.
        typeCell(window, 0, "SATICIADI", QString::fromUtf8("ALİ"));
        EXPECT_EQ(at(), At(0, "ACIKLAMA"));
        typeCell(window, 0, "ACIKLAMA", "NOT");
        // ACIKLAMA is the last stop, so Enter there leaves row 0 and opens row 1 at its document
        // number.
        EXPECT_EQ(at(), At(1, "FATNO"));
        EXPECT_TRUE(r.run.prompter.messageTexts().isEmpty()) << r.messages().toStdString();
        EXPECT_EQ(window->editor().lines()[0].text("SATICIADI"), QString::fromUtf8("ALİ"));

        widget<QPushButton>(window, "save")->click();
        QApplication::processEvents();
        // The ledger holds the driver under SOFOR while the line holds it under SATICIADI, so both
        // tables are read.
        EXPECT_EQ(
            testDatabase()
                .scalar(QStringLiteral("SELECT SOFOR FROM carihareket WHERE ISLEMTURU = ? AND FIRKOD = 100"),
                        {purchase ? "224" : "225"})
                .toString(),
            QString::fromUtf8("ALİ"))
            << r.messages().toStdString();
        EXPECT_EQ(testDatabase()
                      .scalar(QStringLiteral("SELECT SATICIADI FROM stkdet WHERE FIRKOD = 100"))
                      .toString(),
                  QString::fromUtf8("ALİ"));
    }
}

// Each line column of both slips takes what its stored column holds: the driver's name is text, the
// account code a figure.
TEST(BulkEntryKeying, everyLineColumnTakesWhatItsStoredColumnHolds) {
    for (const BulkDirection direction : {BulkDirection::Purchase, BulkDirection::Sales}) {
        SCOPED_TRACE(direction == BulkDirection::Purchase ? "purchase" : "sales");
        KeyingRun r(direction);
        // The column sweep below is handed the prompter and may raise questions nobody scripted;
        // these get the default answer so that the sweep can go on.
        r.run.prompter.answerUnscriptedByDefault();
        QPointer<DocumentEditorForm> window = r.openAndFillHeader();
        ASSERT_FALSE(window.isNull());
        // The account and the code make row 0 a real line before its columns are tried one after
        // another.
        typeCell(window, 0, "FIRKOD", "100");
        typeCell(window, 0, "MALKODU", "MN");
        const QStringList faults = columnKindFaults(window, r.run.prompter, 0);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(" | ").toStdString();
    }
}

// Each line names its own account: the code typed or picked with F11 brings the card's name into "Cari
// Ünvanı", a code no card has is offered to the account card or emptied, and the save stores the name on
// the line and on the line's ledger row.
TEST(BulkEntryKeying, eachLineShowsAndStoresTheNameOfItsOwnAccount) {
    for (const BulkDirection direction : {BulkDirection::Purchase, BulkDirection::Sales}) {
        const bool purchase = direction == BulkDirection::Purchase;
        SCOPED_TRACE(purchase ? "purchase" : "sales");
        KeyingRun r(direction);
        QVariantMap cardRequest;
        // Stands in for the account card: it records the request and returns no widget, so nothing
        // opens and the test can see what was asked for.
        zitra::testing::registerFormTakingAnyRequest(
            r.run.context.forms(), QStringLiteral("Tfirmaf"),
            [&cardRequest](zitra::session::FormContext&, const std::any& request) {
                cardRequest = std::any_cast<QVariantMap>(request);
                return static_cast<QWidget*>(nullptr);
            });
        QPointer<DocumentEditorForm> window = r.openAndFillHeader();
        ASSERT_FALSE(window.isNull());
        const LinesModel* model = window->linesModel();
        const auto shown = [&](int row, const char* column) {
            return zitra::testing::shownText(window->grid(), row, model->columnOf(column));
        };
        typeCell(window, 0, "FIRKOD", "100");
        EXPECT_EQ(shown(0, "FIRMAADI"), QString::fromUtf8("ÜRETİCİ 100"));
        // The name is the card's: one typed over it goes back.
        typeCell(window, 0, "FIRMAADI", QString::fromUtf8("BAŞKA"));
        EXPECT_EQ(shown(0, "FIRMAADI"), QString::fromUtf8("ÜRETİCİ 100"));
        typeCell(window, 0, "MALKODU", "MN");
        typeCell(window, 0, "MIKTAR", "10");
        window->grid()->setCurrentIndex(model->index(0, model->columnOf("MALKODU")));
        pressKey(window->grid(), Qt::Key_Down);
        ASSERT_EQ(window->editor().lines().size(), 2u) << r.messages().toStdString();

        // A code no card has: No empties it, Yes hands it to the account card and keeps it.
        r.run.prompter.expectQuestion(QString::fromUtf8("Cari Kaydı Tanımlı Değil, Eklemek İstermisiniz ?"),
                                      Answer::No);
        // The question is scripted just before the code that raises it. After No, both the code
        // and the name are blank, and the account card was never requested.
        typeCell(window, 1, "FIRKOD", "999");
        EXPECT_EQ(shown(1, "FIRKOD"), QString());
        EXPECT_EQ(shown(1, "FIRMAADI"), QString());
        EXPECT_TRUE(cardRequest.isEmpty());
        r.run.prompter.expectQuestion(QString::fromUtf8("Cari Kaydı Tanımlı Değil, Eklemek İstermisiniz ?"),
                                      Answer::Yes);
        typeCell(window, 1, "FIRKOD", "999");
        EXPECT_EQ(cardRequest.value("FIRKOD").toString(), "999");
        // The code stays on the line after Yes although no card with 999 was added.
        EXPECT_DOUBLE_EQ(window->editor().lines()[1].num("FIRKOD"), 999);

        // F11 in "Cari Kodu": the picked account, its card's name, and the cursor on the name.
        r.run.pickers.expectPick("Tfirmag", QVariantMap{{"FIRKOD", 200.0}, {"FIRMAADI", "LİSTEDEKİ AD"}});
        window->grid()->setFocus(Qt::OtherFocusReason);
        window->grid()->setCurrentIndex(model->index(1, model->columnOf("FIRKOD")));
        pressKey(window->grid(), Qt::Key_F11);
        QApplication::processEvents();
        EXPECT_EQ(shown(1, "FIRKOD"), "200");
        EXPECT_EQ(shown(1, "FIRMAADI"), QString::fromUtf8("ÜRETİCİ 200"));
        EXPECT_EQ(window->grid()->currentIndex().column(), model->columnOf("FIRMAADI"));
        typeCell(window, 1, "MALKODU", "MN");
        typeCell(window, 1, "MIKTAR", "5");

        widget<QPushButton>(window, "save")->click();
        QApplication::processEvents();
        const QString kind = purchase ? QStringLiteral("224") : QStringLiteral("225");
        for (const double account : {100.0, 200.0}) {
            SCOPED_TRACE(account);
            const QString name = QStringLiteral("ÜRETİCİ %1").arg(account);
            EXPECT_EQ(
                testDatabase()
                    .scalar(QStringLiteral("SELECT FIRMAADI FROM stkdet WHERE FISTUR = ? AND FIRKOD = ?"),
                            {kind.toDouble(), account})
                    .toString(),
                name)
                << r.messages().toStdString();
            EXPECT_EQ(testDatabase()
                          .scalar(QStringLiteral(
                                      "SELECT FIRMAADI FROM carihareket WHERE ISLEMTURU = ? AND FIRKOD = ?"),
                                  {kind, account})
                          .toString(),
                      name);
        }
    }
}

// "Ticari İs.Grubu" offers and shows the groups by their codes, not their names.
TEST(BulkEntryKeying, theGroupIsOfferedAndShownByItsCode) {
    KeyingRun r(BulkDirection::Sales);
    // Added before the window opens, so the combo box finds it when it is filled.
    testDatabase().exec(QStringLiteral("INSERT INTO ticarigrup (SIRKOD, KODU, ADI) VALUES (?, 12, 'GECE')"),
                        {company()});
    QPointer<DocumentEditorForm> window = r.openAndFillHeader();
    ASSERT_FALSE(window.isNull());
    auto* group = widget<QComboBox>(window, "TGKODU");
    QStringList offered;
    for (int i = 0; i < group->count(); ++i) offered << group->itemText(i);
    // A blank entry comes first, then the codes; had names been offered, the list would read "BİR"
    // and "GECE".
    EXPECT_EQ(offered, (QStringList{QString(), "1", "12"}));
    EXPECT_EQ(group->currentText(), "1");
}
