/*
 * Checks the label feature from its plain functions up to the finished picture: first counts,
 * price texts and layout figures without any window, then the whole screen over a test database,
 * then the preview's pixels. The window tests share the LabelScreen fixture, which fills three
 * stock cards, points ZITRA_HOME at a temporary folder and hooks in a recording printer library. A
 * test raises session flags through openScreen, drives widgets by object name, reads the grid, the
 * recorded messages or a captured print preview, and closes the screen again. Layout and list
 * files have to lie in the temporary folder before the screen that loads them opens, and answers
 * to dialogs have to be queued before the click that raises them.
 */
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <array>

#include "report/handed_templates.h"
#include "report/page_painter.h"
#include "report/preview_window.h"
#include "settings/ini_file.h"
#include "shell/command_requests.h"
#include "shell/command_run.h"
#include "testing/program_home.h"
#include "testing/test_context.h"
#include "testing/test_database.h"
#include "testing/widget_helpers.h"
#include "weighing/label_files.h"
#include "weighing/label_preview.h"
#include "weighing/label_printer.h"
#include "weighing/label_screen.h"
#include "weighing/label_sheet.h"
#include "weighing/label_sources.h"
#include "weighing/pallet_windows.h"
#include "weighing/tests/pallet_fixture.h"

namespace zitra::weighing::test {
namespace {

using zitra::testing::click;
using zitra::testing::pressKey;
using zitra::testing::typeIntoCell;
using zitra::testing::typeText;
using zitra::testing::widget;

// The braces fill LabelItem by position, with the second price last, after count and company.
// Swapping two members of that type would still compile here, as nearly all are strings, and mix
// up the texts.
LabelItem labelItem(const QString& count, const QString& price = "12,50", const QString& price2 = "13,00") {
    return {"A1", "PORTAKAL", "869000000001", price, count, "FİRMA", price2};
}

TEST(LabelSheet, countsRoundToTheNearestHalvesToEven) {
    // Halves go to the even neighbour, so 2.5 gives 2 while 3,5 gives 4. Point and comma both
    // serve as decimal sign, blanks around the number are ignored and a negative count comes back
    // as it is. Text that is empty or no number gives no value, which differs from 0.
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"2.5", 2},        {"3,5", 4}, {"0", 0}, {"3", 3}, {" 1,4 ", 1}, {"-1", -1}, {"abc", std::nullopt},
        {"", std::nullopt}};
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(labelCount(QString::fromUtf8(text)), expected);
    }
    // One row is made per label: 2.5 gives 2, 3.5 gives 4, and the counts 0 and -2 add none, hence
    // 6 rows.
    const auto rows = labelRows({labelItem("2.5"), labelItem("3.5"), labelItem("0"), labelItem("-2")},
                                LabelKind::Barcode, "FİRMA", "TL");
    EXPECT_EQ(rows.size(), 6u);
}

TEST(LabelSheet, pricesTakeTheCurrencyOrKilogramsByKind) {
    struct Case {
        LabelKind kind;
        QString price;
        QString price2;
    };
    // The shelf kind leaves the second price empty. The three blanks before the second KG are part
    // of the expected text, so a tidied format would fail here.
    const Case cases[] = {{LabelKind::Barcode, "12,50 TL", "13,00 TL"},
                          {LabelKind::Shelf, "12,50 TL", ""},
                          {LabelKind::Scale, "12,50 KG", "13,00   KG"}};
    for (const Case& c : cases) {
        const auto rows = labelRows({labelItem("1")}, c.kind, "FİRMA", "TL");
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].price, c.price);
        EXPECT_EQ(rows[0].price2, c.price2);
        EXPECT_EQ(rows[0].company, "FİRMA");
    }
    // Texts are cut to the label table's widths.
    LabelItem longOne = labelItem("1", QString(30, '9'));
    longOne.name = QString(50, 'N');
    const auto rows = labelRows({longOne}, LabelKind::Barcode, QString(45, 'F'), "TL");
    EXPECT_EQ(rows[0].name.size(), 40);
    EXPECT_EQ(rows[0].company.size(), 40);
    EXPECT_EQ(rows[0].price.size(), 16);
}

TEST(LabelSheet, theLayoutsFiguresAsTheLabelReportTakesThem) {
    // Starts from the built-in figures and overrides what the case needs. The frame width is the
    // page width less both side margins: 84 - 2 - 3 = 79.
    LabelLayout layout = initialLabelLayout();
    layout.insert("EbatGenislik", "84");
    layout.insert("MarjinSolMarjin", "2");
    layout.insert("MarjinSagMarjin", "3");
    EXPECT_EQ(labelFrameWidth(layout), 79);
    const LabelBarcodeBox barcode = labelBarcode(layout);
    EXPECT_DOUBLE_EQ(barcode.zoom, 30 / 27.163636);
    EXPECT_DOUBLE_EQ(barcode.height, 32);
    EXPECT_DOUBLE_EQ(barcode.left, 16);
    EXPECT_DOUBLE_EQ(barcode.top, 28);
    // Layout values are text and may carry a decimal comma, so "12,5" has to count as 12.5 and not
    // as 12 or as no number.
    layout.insert("UrunAdiSolMarjin", "12,5");
    const LabelBox name = labelBand(layout, "UrunAdi");
    EXPECT_DOUBLE_EQ(name.left, 12.5 * 3.76);
    EXPECT_DOUBLE_EQ(name.width, 38 * 3.76);
    EXPECT_EQ(name.fontSize, 8);
    // The suffix picks the rows of the second price, which share the prefix "UrunFiyati" with the
    // first one and differ by the "2" at the end of the key.
    EXPECT_DOUBLE_EQ(labelBand(layout, "UrunFiyati", "2").width, 16 * 3.76);
    // Only "Yatay" prints in landscape.
    for (const auto& [direction, landscape] :
         {std::pair{"Yatay", true}, std::pair{"Dikey", false}, std::pair{"", false}}) {
        // An empty direction counts as portrait, like "Dikey".
        layout.insert("SayfaYazdirmaYonu", direction);
        EXPECT_EQ(labelReport(layout).page.orientation == report::Orientation::Landscape, landscape);
    }
    // A barcode that is no EAN-13 is found before anything prints.
    LabelItem wrong = labelItem("1");
    wrong.barcode = "ABC";
    // The faulty item stands second, so the search has to go past a good row. The ASSERT keeps the
    // dereference below from running on an empty result.
    const auto rows = labelRows({labelItem("1"), wrong}, LabelKind::Barcode, "F", "TL");
    ASSERT_TRUE(firstUnprintableBarcode(rows).has_value());
    EXPECT_EQ(unprintableBarcodeMessage(*firstUnprintableBarcode(rows)),
              "A1 Barkodu EAN-13 Olarak Basılamaz");
}

// Stands in for the printer library and keeps the arguments of each call in call order, so a test
// can count calls and look at the first one without a printer.
class RecordingLibrary : public LabelPrinterLibrary {
  public:
    int A_Set_Syssetting(int a, int b, int c, int d, int e) override {
        calls.push_back({a, b, c, d, e});
        return 0;
    }
    std::vector<std::vector<int>> calls;
};

// Common ground of the screen tests. It adds to PalletFixture the cards, the program folder and
// the printer library, plus helpers that act on the screen as a user would.
class LabelScreen : public PalletFixture {
  protected:
    // The base goes first because the statements below use the database and the session. The home
    // folder is checked before its path is exported, since an invalid temporary folder has no
    // usable path.
    void SetUp() override {
        PalletFixture::SetUp();
        zitra::testing::clearTables({"barkodetiket"});
        run.logInAdministrator();
        run.session.SirketBilgileri.CompanyName = "NARENCİYE";
        ASSERT_TRUE(home.isValid());
        qputenv("ZITRA_HOME", home.path().toUtf8());
        registerMainProgramPalletWindows(run.context.forms());
        setLabelPrinterLibrary(run.context, &library);
        // A1 has an EAN-13 and a further barcode, P-3. B2 and X9 carry 0, which means no barcode:
        // their rows show the code in its place. 8690000000012 has a correct check digit: 8 + 9 +
        // 3 × (6 + 1) = 38, and 2 more make 40.
        db().exec(
            "INSERT INTO stok (SIRKOD, KODU, ADI, BARKODU, BARKODU3, SFIYAT1TEMP, SFIYAT2TEMP) VALUES "
            "(?, 'A1', 'PORTAKAL', 8690000000012, 'P-3', 12.5, 13), "
            "(?, 'B2', 'LİMON', 0, NULL, 1250, 0), (?, 'X9', 'KOTU BARKOD', 0, NULL, 1, 1)",
            {kCompany, kCompany, kCompany});
    }
    // The context must not keep a pointer to the library member beyond the test. The program home
    // is put back because an environment variable belongs to the process and would reach the next
    // test.
    void TearDown() override {
        setLabelPrinterLibrary(run.context, nullptr);
        zitra::testing::restoreProgramHome();
    }

    // Each flag is a pointer to a double member of the session data, so a test names flags without
    // setting them itself. Gives null when the command is refused, so a caller that expects a
    // screen has to check. The window is activated because typed keys depend on focus; running out
    // of that wait is not a failure in itself.
    QWidget* openScreen(std::vector<double session::TSirketBilgileri::*> flags,
                        const std::any& request = {}) {
        QWidget* screen =
            shell::openLabelScreen(run.context, QString::fromLatin1(kLabelScreenClass), flags, request);
        if (screen) {
            screen->activateWindow();
            (void)QTest::qWaitForWindowActive(screen);
        }
        return screen;
    }
    QTableWidget* grid(QWidget* screen) { return widget<QTableWidget>(screen, "GridView1"); }
    // The grid as the user reads it: code, name, barcode, price, second price, count.
    QList<QStringList> shown(QWidget* screen) {
        // Reads the first six columns; the seventh, the company text, is left out and has to be
        // asked for separately. Each of these cells must hold an item, as a missing one would be a
        // null pointer here.
        QList<QStringList> rows;
        for (int row = 0; row < grid(screen)->rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < 6; ++column) cells << grid(screen)->item(row, column)->text();
            rows << cells;
        }
        return rows;
    }
    // Return is what makes the screen look the text up; typing alone adds no row.
    void scan(QWidget* screen, const QString& text) {
        typeText(widget<QLineEdit>(screen, "Edit1"), text);
        pressKey(widget<QLineEdit>(screen, "Edit1"), Qt::Key_Return);
    }
    // The screen has to delete itself on closing, which the guard shows by turning null. Deletion
    // through deleteLater waits for the event loop, which a test does not run by itself, so the
    // pending delete events are sent here. The pointer passed in, and widget pointers taken from
    // the screen, are dead afterwards.
    void closeScreen(QWidget* screen) {
        QPointer<QWidget> guard(screen);
        screen->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(guard.isNull());
    }

    // Members are destroyed in reverse order: the context goes first, while the library it was
    // given and the folder still exist.
    QTemporaryDir home;
    RecordingLibrary library;
    zitra::testing::TestContext run;
};

TEST_F(LabelScreen, aDocumentsLinesAreTheItemsAndOneScreenAtATime) {
    QWidget caller;
    shell::LabelScreenRequest request;
    request.source = &caller;
    // The lines come through a function, not as finished rows. "YOK" has no stock card, so its row
    // keeps nothing but the count, 2.5 shown as "2,5".
    request.lines = [] {
        return std::vector<QVariantMap>{{{"MALKODU", "A1"}, {"MIKTAR", 3}},
                                        {{"MALKODU", "YOK"}, {"MIKTAR", 2.5}}};
    };
    using L = session::TSirketBilgileri;
    QWidget* screen = openScreen({&L::LabelKindBarcode, &L::LabelFromPurchaseInvoice}, request);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(shown(screen), (QList<QStringList>{{"A1", "PORTAKAL", "8690000000012", "12,50", "", "3"},
                                                 {"", "", "", "", "", "2,5"}}));
    // The source flag is used up by the opening itself, while the screen still stands. The open
    // mark and the kind flag are looked at after closing, further down.
    EXPECT_EQ(run.session.SirketBilgileri.LabelFromPurchaseInvoice, 0);
    // A second command while it stands leaves it untouched.
    EXPECT_EQ(openScreen({&L::LabelKindShelf}), nullptr);
    // The refused command gives a message and no window, and the two rows of the first screen are
    // still there.
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{shell::kLabelScreenOpenMessage});
    EXPECT_EQ(grid(screen)->rowCount(), 2);
    closeScreen(screen);
    EXPECT_EQ(run.session.SirketBilgileri.LabelScreenOpen, 0);
    EXPECT_EQ(run.session.SirketBilgileri.LabelKindBarcode, 0);
}

// Follows the member order of LabelItem, not that of the grid: here the count and company come
// before the second price, while the grid shows the second price before the count.
QStringList itemCells(const LabelItem& item) {
    return {item.code, item.name, item.barcode, item.price, item.count, item.company, item.price2};
}

TEST_F(LabelScreen, theRowsAWindowHandsBecomeItemsByTheSourceFlagItRaised) {
    using L = session::TSirketBilgileri;
    using Row = QVariantMap;
    // Rows in the shape of stock cards, with KODU and ADI. B2's second price is a real 0 and comes
    // out as "0,00"; an empty text stands for a price that is not there at all.
    const std::vector<Row> cards{
        {{"KODU", "A1"}, {"ADI", "PORTAKAL"}, {"SFIYAT1TEMP", 12.5}, {"SFIYAT2TEMP", 13}},
        {{"KODU", "B2"}, {"ADI", "LİMON"}, {"SFIYAT1TEMP", 1250}, {"SFIYAT2TEMP", 0}}};
    // Price lines name their fields differently, MALKODU and YSFIYAT1TEMP, and their prices show
    // three decimals: 5.125 becomes "5,125" and 6 becomes "6,000". The name ELMA differs from the
    // card's, which shows that the line's own name is used.
    const std::vector<Row> priceLines{
        {{"MALKODU", "A1"}, {"MALADI", "ELMA"}, {"YSFIYAT1TEMP", 5.125}, {"YSFIYAT2TEMP", 6}}};
    // Document lines bring a code and a quantity. The name written here must not appear in the
    // result, since name and price are taken from the card.
    const std::vector<Row> lines{{{"MALKODU", "A1"}, {"MALADI", "YAZILAN AD"}, {"MIKTAR", 3}},
                                 {{"MALKODU", "YOK"}, {"MIKTAR", 2.5}}};
    struct Case {
        const char* what;
        std::vector<double L::*> flags;
        std::vector<Row> rows;
        QList<QStringList> items;
    };
    // The flags decide the reading of the same fields. Group flags give count 1 and put the code
    // in the company place; a current card or price line gives 4 labels for barcodes, and a
    // current card gives 1 for the shelf. The stock card takes SFIYAT1, so the 99 in SFIYAT1TEMP
    // must not show. A branch transfer uses the barcode as code, and a scale line puts its
    // quantity 2.5 into the price as "2,50" with count 1. Without a source flag the rows are read
    // as document lines.
    const Case cases[] = {
        {"group of the stock list",
         {&L::LabelKindBarcode, &L::LabelGroupBarcode},
         cards,
         {{"A1", "PORTAKAL", "8690000000012", "12,50", "1", "A1", "13,00"},
          {"B2", "LİMON", "B2", "1.250,00", "1", "B2", "0,00"}}},
        {"group of the changed prices",
         {&L::LabelKindShelf, &L::LabelFromPriceChangeGroupShelf},
         {cards[0]},
         {{"A1", "PORTAKAL", "8690000000012", "12,50", "1", "A1", "13,00"}}},
        {"current card, shelf",
         {&L::LabelKindShelf, &L::LabelFromStockList},
         {cards[1]},
         {{"B2", "LİMON", "B2", "1.250,00", "1", "NARENCİYE", "0,00"}}},
        {"current card, barcode",
         {&L::LabelKindBarcode, &L::LabelFromStockList},
         {cards[1]},
         {{"B2", "LİMON", "B2", "1.250,00", "4", "NARENCİYE", "0,00"}}},
        {"current price line",
         {&L::LabelKindBarcode, &L::LabelFromPriceList},
         priceLines,
         {{"A1", "ELMA", "8690000000012", "5,125", "4", "NARENCİYE", "6,000"}}},
        {"group of price lines",
         {&L::LabelKindShelf, &L::LabelFromPriceListGroupShelf},
         priceLines,
         {{"A1", "ELMA", "8690000000012", "5,125", "1", "A1", "6,000"}}},
        {"the stock card shown",
         {&L::LabelKindBarcode, &L::LabelFromStockCard},
         {{{"KODU", "A1"}, {"ADI", "YENİ AD"}, {"SFIYAT1", 7.25}, {"SFIYAT1TEMP", 99}}},
         {{"A1", "YENİ AD", "8690000000012", "7,25", "4", "NARENCİYE", ""}}},
        {"branch transfer",
         {&L::LabelKindBarcode, &L::LabelFromBranchTransfer},
         {{{"BARKODU", "8690000000012"}, {"MALADI", "PORTAKAL"}, {"FIYATI", 3.5}, {"MIKTAR", 3}}},
         {{"8690000000012", "PORTAKAL", "8690000000012", "3,50", "3", "NARENCİYE", ""}}},
        {"scale line",
         {&L::LabelKindScale, &L::LabelScaleFromInvoices},
         {{{"MALKODU", "A1"}, {"MALADI", "TARTILAN"}, {"MIKTAR", 2.5}}},
         {{"A1", "TARTILAN", "8690000000012", "2,50", "1", "NARENCİYE", ""}}},
        {"document lines through their cards",
         {&L::LabelKindBarcode, &L::LabelFromPurchaseInvoice},
         lines,
         {{"A1", "PORTAKAL", "8690000000012", "12,50", "3", "NARENCİYE", ""},
          {"", "", "", "", "2,5", "NARENCİYE", ""}}},
        {"lines without a source flag",
         {&L::LabelKindBarcode},
         {lines[0]},
         {{"A1", "PORTAKAL", "8690000000012", "12,50", "3", "NARENCİYE", ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy per case keeps the flags of one case out of the next and leaves the running
        // session untouched.
        session::TSirketBilgileri login = run.session.SirketBilgileri;
        for (const auto flag : c.flags) login.*flag = 1;
        QList<QStringList> items;
        for (const LabelItem& item : handedItems(db(), login, c.rows)) items << itemCells(item);
        EXPECT_EQ(items, c.items);
    }
}

TEST_F(LabelScreen, aStockListsGroupCommandReplacesTheListAndClearsItsFlag) {
    using L = session::TSirketBilgileri;
    // An ordinary opening comes first, so that there is an earlier list, with B2 in it, that the
    // group command could wrongly carry over.
    QWidget* screen = openScreen({&L::LabelKindBarcode});
    scan(screen, "B2");
    EXPECT_EQ(grid(screen)->rowCount(), 1);
    closeScreen(screen);
    QWidget caller;
    shell::LabelScreenRequest request;
    request.source = &caller;
    request.lines = [] {
        return std::vector<QVariantMap>{
            {{"KODU", "A1"}, {"ADI", "PORTAKAL"}, {"SFIYAT1TEMP", 12.5}, {"SFIYAT2TEMP", 13}},
            {{"KODU", "X9"}, {"ADI", "KOTU BARKOD"}, {"SFIYAT1TEMP", 1}, {"SFIYAT2TEMP", 1}}};
    };
    // Opened with a group flag, the screen shows just the two handed rows. X9 has no barcode of
    // its own, so its code fills that column.
    screen = openScreen({&L::LabelKindShelf, &L::LabelGroupShelf}, request);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(shown(screen), (QList<QStringList>{{"A1", "PORTAKAL", "8690000000012", "12,50", "13,00", "1"},
                                                 {"X9", "KOTU BARKOD", "X9", "1,00", "1,00", "1"}}));
    EXPECT_EQ(grid(screen)->item(0, 6)->text(), "A1");  // the code as company information
    EXPECT_EQ(run.session.SirketBilgileri.LabelGroupShelf, 0);
    closeScreen(screen);
}

TEST_F(LabelScreen, scannedCodesAndBarcodesAreAddedWithTheKindsCount) {
    using L = session::TSirketBilgileri;
    QWidget* screen = openScreen({&L::LabelKindShelf});
    // The same card is found three ways: by its code, by its main barcode and, with the blanks
    // trimmed, by its further barcode. Each hit adds a row of its own, giving three rows for A1.
    scan(screen, "A1");
    scan(screen, "8690000000012");
    scan(screen, " P-3 ");
    // B2 and X9 store 0 as barcode, so a lookup that took 0 for a real one would find them. It has
    // to end in the same message as an unknown code.
    scan(screen, "0");
    scan(screen, "NONE");
    EXPECT_EQ(run.prompter.messageTexts(), (QStringList{"Stok Kaydı Bulunamadı", "Stok Kaydı Bulunamadı"}));
    EXPECT_EQ(shown(screen).size(), 3);
    EXPECT_EQ(shown(screen)[0], (QStringList{"A1", "PORTAKAL", "8690000000012", "12,50", "13,00", "1"}));
    EXPECT_TRUE(widget<QLineEdit>(screen, "Edit1")->text().isEmpty());
    // A count that is no number is refused and the count stays.
    grid(screen)->item(0, 5)->setText("abc");
    EXPECT_EQ(grid(screen)->item(0, 5)->text(), "1");
    EXPECT_TRUE(run.prompter.messageTexts().contains("Yalnızca sayısal değer girilebilir"));
    closeScreen(screen);
}

// The screen says it hands the shelf labels' template the label rows under the name the template reads, with
// the fields its print builds them with: the check of the delivered templates reads this.
TEST_F(LabelScreen, theShelfLabelsTemplateIsDeclaredWithTheLabelRowsFields) {
    using L = session::TSirketBilgileri;
    QWidget* screen = openScreen({&L::LabelKindShelf});
    // The screen is held as a plain QWidget, so the interface is reached by a cast at run time,
    // which gives null if the screen does not implement it.
    const auto* hands = dynamic_cast<const report::HandsTemplates*>(screen);
    ASSERT_NE(hands, nullptr);
    const std::vector<report::TemplateHanding> handed = hands->handedTemplates();
    ASSERT_EQ(handed.size(), 1u);
    // The template is named with a backslash here, while the test that copies the delivered files
    // writes the same path with a slash.
    EXPECT_EQ(handed[0].file, QStringLiteral("WRAPOR\\barkod.fr3"));
    ASSERT_EQ(handed[0].datasets.size(), 1u);
    EXPECT_EQ(handed[0].datasets[0].first, QStringLiteral("frxDBDataset1"));
    EXPECT_EQ(handed[0].datasets[0].second, kLabelFields);
    closeScreen(screen);
}

TEST_F(LabelScreen, barcodeLabelsPrintOnlyWhenEveryBarcodeIsAnEan13) {
    using L = session::TSirketBilgileri;
    QWidget* screen = openScreen({&L::LabelKindBarcode});
    // With no rows the button stops at a message, before any barcode is looked at.
    click(screen, "BarkodYazdir");
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"Barkodu çıkarılacak ürün listesi boş!"});
    scan(screen, "X9");
    // The messages are compared as a whole list, so the one from the empty list has to be dropped
    // first.
    run.prompter.clearRecorded();
    click(screen, "BarkodYazdir");
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"X9 Barkodu EAN-13 Olarak Basılamaz"});
    EXPECT_TRUE(library.calls.empty());
    EXPECT_TRUE(run.dialogs.shown().empty());
    // The X9 row has to go, because a single unprintable barcode holds back the entire print.
    click(screen, "SeciliSil");
    // A product whose code is an EAN-13 prints its labels, the library called before each object of each one.
    db().exec("UPDATE stok SET KODU = '8690000000012' WHERE KODU = 'A1'");
    scan(screen, "8690000000012");
    grid(screen)->item(0, 5)->setText("2");
    // The preview is a modal dialog: the click returns only once it has been answered, so the
    // answer is queued beforehand. Rejecting it closes the preview.
    run.dialogs.expectReject("zitra::report::ReportPreview");
    click(screen, "BarkodYazdir");
    EXPECT_EQ(run.dialogs.shown().size(), 1u);
    // Two labels with five objects each make 10 calls. The shelf print below must leave the number
    // at 10.
    EXPECT_EQ(library.calls.size(), 2u * 5u);
    EXPECT_EQ(library.calls.front(), (std::vector<int>{1, 0, 0, 0, 0}));
    // Shelf labels make no such call.
    run.dialogs.expectReject("zitra::report::ReportPreview");
    click(screen, "RafEtiketiYazdir");
    EXPECT_EQ(library.calls.size(), 10u);
    closeScreen(screen);
}

// The barcodes a rendered page shows, as a barcode reader reads them off its picture (zbarimg, zbar-tools).
std::optional<QStringList> barcodesReadOff(const report::PreparedReport& prepared) {
    // No value means that nothing could be read at all, because the tool is missing, the picture
    // was not saved or the run did not finish. An empty list means that the pages were read and
    // show no barcode.
    if (QStandardPaths::findExecutable("zbarimg").isEmpty())
        return std::nullopt;
    QStringList read;
    QTemporaryDir dir;
    for (int page = 0; page < int(prepared.pages.size()); ++page) {
        // 400 dots per inch, about 15.75 per millimetre, so paper 84 mm wide becomes 1322 pixels.
        // A coarser picture would blur the narrow bars for the reader.
        constexpr double kDotsPerMm = 400 / 25.4;
        const QSizeF mm = report::pagePaperMm(prepared, page);
        QImage picture(QSize(int(mm.width() * kDotsPerMm), int(mm.height() * kDotsPerMm)),
                       QImage::Format_RGB32);
        // The painter takes its resolution from the image, so this has to be set before the
        // painter is opened on it. Otherwise sizes given in points, such as fonts, would not fit
        // the 400 dpi picture.
        picture.setDotsPerMeterX(int(kDotsPerMm * 1000));
        picture.setDotsPerMeterY(int(kDotsPerMm * 1000));
        picture.fill(Qt::white);
        QPainter painter(&picture);
        report::paintPage(painter, prepared, page);
        // The painter has to let go of the image before it is saved.
        painter.end();
        const QString file = dir.filePath(QStringLiteral("page%1.png").arg(page));
        if (!picture.save(file))
            return std::nullopt;
        QProcess zbarimg;
        zbarimg.start("zbarimg", {"--raw", "-q", file});
        // The exit code is not looked at: a page on which nothing is found simply adds no line.
        if (!zbarimg.waitForFinished(30000))
            return std::nullopt;
        for (const QString& line : QString::fromUtf8(zbarimg.readAllStandardOutput()).split(u'\n'))
            if (!line.trimmed().isEmpty())
                read << line.trimmed();
    }
    // Sorted, so that the result does not hang on the order in which the reader finds the codes on
    // a page.
    read.sort();
    return read;
}

// The pages a print's preview shows, taken from it as the user closes it.
report::PreparedReport previewedPages(zitra::testing::TestContext& run, QWidget* screen, const char* button) {
    report::PreparedReport shown;
    // The handler runs inside the click below, while the dialog is alive, and copies the pages out
    // of it before it closes. The cast relies on the class name given here. If no preview opens,
    // the report returned has no pages, which callers check for.
    run.dialogs.expect("zitra::report::ReportPreview", [&shown](QDialog& dialog) {
        shown = static_cast<report::ReportPreview&>(dialog).prepared();
        return int(QDialog::Rejected);
    });
    click(screen, button);
    return shown;
}

// Collects the barcodes as the report holds them, in page and object order and unsorted. A barcode
// object without text is skipped, so a label of a card without a barcode gives an empty list even
// though its layout has a barcode field.
QStringList barcodeTexts(const report::PreparedReport& prepared) {
    QStringList texts;
    for (const report::PreparedPage& page : prepared.pages)
        for (const report::PlacedObject& placed : page.objects)
            if (placed.kind == report::ObjectKind::Barcode && !placed.text.isEmpty())
                texts << placed.text;
    return texts;
}

// A new company numbers its cards 1, 2, 3: card 1 carries the EAN-13 of its goods as "Barkodu". Found by that
// barcode, its row shows it, and both prints carry it as the barcode, read back off the rendered page, on the
// layouts a fresh installation is delivered with. A card without any barcode prints a shelf label of its name
// and price; its barcode label is still refused.
TEST_F(LabelScreen, aNewCompanysCardOfCodeOnePrintsItsOwnBarcodeOnBothLabels) {
    // 8690123456789 is a correct EAN-13: 8 + 9 + 1 + 3 + 5 + 7 = 33 and 3 × (6 + 0 + 2 + 4 + 6 +
    // 8) = 78 make 111, and the check digit 9 fills up to 120. Card 2 stores 0 and so has no
    // barcode.
    db().exec(
        "INSERT INTO stok (SIRKOD, KODU, ADI, BARKODU, SFIYAT1TEMP, SFIYAT2TEMP) VALUES "
        "(?, '1', 'MANDALİNA', 8690123456789, 12.5, 13), (?, '2', 'LİMON', 0, 7, 7)",
        {kCompany, kCompany});
    // Copied before the screen opens, since it loads its layout then. QFile::copy creates no
    // folders, hence the mkpath, and does not overwrite, which suits a home folder that is new for
    // each test.
    for (const char* name : {"BA.KLT", "ET.KLT", "WRAPOR/barkod.fr3"}) {
        QDir(home.path()).mkpath("WRAPOR");
        ASSERT_TRUE(QFile::copy(QDir(zitra::testing::sourceDir()).filePath(QStringLiteral("share/") + name),
                                home.filePath(name)));
    }
    using L = session::TSirketBilgileri;
    run.session.SirketBilgileri.PARA = "TL";
    QWidget* screen = openScreen({&L::LabelKindBarcode});
    scan(screen, "8690123456789");
    ASSERT_EQ(shown(screen),
              (QList<QStringList>{{"1", "MANDALİNA", "8690123456789", "12,50", "13,00", "4"}}));
    // Down from the barcode kind's 4 to 1, so that each print is expected to carry the barcode
    // exactly once.
    grid(screen)->item(0, 5)->setText("1");
    const struct {
        const char* button;
        const char* what;
    } prints[] = {{"BarkodYazdir", "barcode label"}, {"RafEtiketiYazdir", "shelf label"}};
    // Both prints run over the same list; printing leaves the row in place.
    for (const auto& print : prints) {
        SCOPED_TRACE(print.what);
        const report::PreparedReport pages = previewedPages(run, screen, print.button);
        ASSERT_FALSE(pages.pages.empty());
        EXPECT_EQ(barcodeTexts(pages), QStringList{"8690123456789"});
        EXPECT_TRUE(pages.texts(0).join(u' ').contains("MANDALİNA"));
        EXPECT_TRUE(pages.texts(0).join(u' ').contains("12,50 TL"));
        // The report's own text is checked above; this also checks that the drawn bars can be
        // read. Without a reading the skip leaves the whole test, so the second print and the card
        // without a barcode are then not checked either.
        const auto read = barcodesReadOff(pages);
        if (!read)
            GTEST_SKIP() << "zbarimg (zbar-tools) is not installed";
        EXPECT_EQ(*read, QStringList{"8690123456789"});
    }
    EXPECT_TRUE(run.prompter.messageTexts().isEmpty())
        << run.prompter.messageTexts().join(", ").toStdString();

    // Card 1 has to leave the list first, or its barcode would show up in the shelf print of card
    // 2.
    click(screen, "Temizle");
    scan(screen, "2");
    const report::PreparedReport shelf = previewedPages(run, screen, "RafEtiketiYazdir");
    EXPECT_TRUE(barcodeTexts(shelf).isEmpty());
    EXPECT_TRUE(shelf.texts(0).join(u' ').contains("LİMON"));
    EXPECT_TRUE(shelf.texts(0).join(u' ').contains("7,00 TL"));
    click(screen, "BarkodYazdir");
    // Matching the whole list also shows that the shelf print before it gave no message.
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"2 Barkodu EAN-13 Olarak Basılamaz"});
    closeScreen(screen);
}

// The build puts the delivered label layouts beside the programs where there are none, and leaves one the
// firm saved as it is, however old.
TEST(DeliveredLabelLayouts, aLayoutTheFirmSavedIsNeverReplaced) {
    const QString cmake = QStandardPaths::findExecutable("cmake");
    if (cmake.isEmpty())
        GTEST_SKIP() << "cmake is not installed";
    QTemporaryDir programs;
    const QString firms = programs.filePath("BA.KLT");
    {
        // The inner block closes the file at its end, so the text is written out before the script
        // looks at the folder.
        QFile file(firms);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Barkod Ayarlar\xc4\xb1]\nEtiketYukseklik=33\n");
    }
    QFile(firms).setFileTime(QDateTime(QDate(2001, 1, 1), QTime(0, 0)), QFileDevice::FileModificationTime);
    QProcess copy;
    // CMake runs the script in script mode, where the -D definitions have to stand before -P to be
    // seen by it.
    copy.start(cmake,
               {"-DSOURCE=" + zitra::testing::sourceDir() + "/share", "-DDESTINATION=" + programs.path(),
                "-P", zitra::testing::sourceDir() + "/cmake/copy_share.cmake"});
    ASSERT_TRUE(copy.waitForFinished(60000));
    ASSERT_EQ(copy.exitCode(), 0) << copy.readAllStandardError().toStdString();
    // The layouts are read from the program home, so it is pointed at the folder the script
    // filled. This is a plain TEST without the fixture's TearDown, so the last line puts the home
    // back itself; the checks between are EXPECTs, which do not leave the test early.
    qputenv("ZITRA_HOME", programs.path().toUtf8());
    EXPECT_EQ(readLabelLayout("BA.KLT").value("EtiketYukseklik"), "33");
    // The two files that were not there are delivered, and their values equal the built-in
    // figures, so the two have to be changed together.
    EXPECT_EQ(readLabelLayout("ET.KLT"), initialLabelLayout());
    EXPECT_EQ(readLabelLayout("T.KLT"), initialLabelLayout());
    zitra::testing::restoreProgramHome();
}

TEST_F(LabelScreen, aSavedListComesBackAtTheNextOpeningAndAListElsewhereIsRefused) {
    using L = session::TSirketBilgileri;
    QWidget* screen = openScreen({&L::LabelKindBarcode});
    scan(screen, "A1");
    scan(screen, "B2");
    // Saved before closing; the next opening with the same kind brings the list back without any
    // further command.
    click(screen, "ListeyiKaydet");
    closeScreen(screen);
    screen = openScreen({&L::LabelKindBarcode});
    // Lists keep no second price: the first one stands in for it.
    EXPECT_EQ(shown(screen), (QList<QStringList>{{"A1", "PORTAKAL", "8690000000012", "12,50", "12,50", "4"},
                                                 {"B2", "LİMON", "B2", "1.250,00", "1.250,00", "4"}}));
    // "Listeyi Farklı Kaydet" keeps only the chosen name, in the program folder.
    run.fileDialogs.queueSaveName("/somewhere/else/RAF1.KLT");
    // The folder of the chosen path is dropped: "/somewhere/else/RAF1.KLT" is written as RAF1.KLT
    // in the home folder.
    click(screen, "FarkliKaydet");
    EXPECT_TRUE(QFile::exists(QDir(home.path()).filePath("RAF1.KLT")));
    click(screen, "Temizle");
    run.fileDialogs.queueOpenName(QDir(home.path()).filePath("RAF1.KLT"));
    click(screen, "ListeAc");
    EXPECT_EQ(shown(screen).size(), 2);
    // A list opened by hand leaves the second price empty, unlike the list loaded at the opening,
    // which repeats the first price there.
    EXPECT_EQ(shown(screen)[1][4], "");
    run.fileDialogs.queueOpenName("/tmp/YOKLISTE.KLT");
    click(screen, "ListeAc");
    EXPECT_EQ(run.prompter.messageTexts().last(), QString("Seçilen Dosya: \"YOKLISTE.KLT\" Birvona dizininde "
                                                          "değil! Lütfen dosyayı \"%1\" dizinine taşıyınız.")
                                                      .arg(QDir::toNativeSeparators(home.path())));
    // A count above the rows stored skips the rows that are not there.
    settings::IniFile settings = settings::IniFile::load(QDir(home.path()).filePath(kLabelSettingsFile));
    // Still RAF1.KLT after the refused YOKLISTE.KLT, so a refusal does not change the remembered
    // list.
    EXPECT_EQ(settings.value("Dosyalar", "DefaultList"), "RAF1.KLT");
    // Nine rows are asked for and two are stored, so two come back, with no empty ones to fill up.
    EXPECT_EQ(readLabelList("RAF1.KLT", 9, false).size(), 2u);
    closeScreen(screen);
}

TEST_F(LabelScreen, theTerminalsRowsOfTodayAreTakenAndEmptiedOnce) {
    // The run's day is 2024-01-15. The two equal T1 rows show that repeats are kept as separate
    // labels, and the T2 row of the day before must be neither taken nor deleted.
    db().exec(
        "INSERT INTO barkodetiket (TARIH, SIRKOD, MALKODU, MALADI, FIYAT1, FIYAT2) VALUES "
        "('2024-01-15', ?, 'T1', 'MANDALİNA', 7.5, 8), ('2024-01-15', ?, 'T1', 'MANDALİNA', 7.5, 8), "
        "('2024-01-14', ?, 'T2', 'DÜN', 1, 1)",
        {kCompany, kCompany, kCompany});
    using L = session::TSirketBilgileri;
    QWidget* screen = openScreen({&L::LabelKindBarcode});
    // Emptying deletes what has been read before, so ahead of any transfer there is nothing to
    // delete although today's rows are in the table.
    click(screen, "TerminalBosalt");
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"Silinecek  Kayıt Yok"});
    click(screen, "TerminalAktar");
    EXPECT_EQ(shown(screen), (QList<QStringList>{{"T1", "MANDALİNA", "T1", "7,50", "8,00", "1"},
                                                 {"T1", "MANDALİNA", "T1", "7,50", "8,00", "1"}}));
    // T3 arrives between transfer and emptying. Deleting by date alone would lose a label that
    // nobody has seen.
    db().exec(
        "INSERT INTO barkodetiket (TARIH, SIRKOD, MALKODU, MALADI) VALUES ('2024-01-15', ?, 'T3', 'SONRA')",
        {kCompany});
    click(screen, "TerminalBosalt");
    EXPECT_EQ(run.prompter.messageTexts().last(), "Okunan Etiketler Silindi");
    // What came in after the transfer stays.
    EXPECT_EQ(count("SELECT COUNT(*) FROM barkodetiket WHERE TARIH = '2024-01-15'"), 1);
    // Of the four rows the two transferred ones are gone; T3 and the row of the day before remain.
    EXPECT_EQ(count("SELECT COUNT(*) FROM barkodetiket"), 2);
    closeScreen(screen);
}

TEST_F(LabelScreen, aLayoutSavedUnderAnotherKindIsLoadedByThatKind) {
    using L = session::TSirketBilgileri;
    QWidget* screen = openScreen({&L::LabelKindBarcode});
    auto* page = widget<QTableWidget>(screen, "SayfaAyarlari");
    auto* label = widget<QTableWidget>(screen, "BarkodAyarlari");
    EXPECT_TRUE(label->item(1, 1)->text().isEmpty());  // no BA.KLT yet: empty rows
    // A change in the page table is carried into the label table: once all three values are in,
    // the label width there reads 84 - 2 - 3 = 79.
    page->item(pageLayoutKeys().indexOf("EbatGenislik"), 1)->setText("84");
    page->item(pageLayoutKeys().indexOf("MarjinSolMarjin"), 1)->setText("2");
    page->item(pageLayoutKeys().indexOf("MarjinSagMarjin"), 1)->setText("3");
    EXPECT_EQ(label->item(barcodeLayoutKeys().indexOf("EtiketGenislik"), 1)->text(), "79");
    // Ctrl+R saves as the shelf layout although the screen was opened for barcodes, so the values
    // land in ET.KLT.
    pressKey(screen, Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"Raf Etiketi Ayarları Sakladı"});
    closeScreen(screen);
    EXPECT_EQ(readLabelLayout("ET.KLT").value("EtiketGenislik"), "79");
    screen = openScreen({&L::LabelKindShelf});
    // The table is looked up anew because the earlier pointer belonged to the screen that was
    // closed.
    EXPECT_EQ(widget<QTableWidget>(screen, "SayfaAyarlari")
                  ->item(pageLayoutKeys().indexOf("MarjinSagMarjin"), 1)
                  ->text(),
              "3");
    closeScreen(screen);
}

TEST(LabelPreviewFigures, millimetresAsPixelsAndGuidesAsCentimetres) {
    // mm / 25.4 × dpi / 1.0052271813, rounded; what is no whole number counts as 50 mm.
    const std::tuple<const char*, double, int> pixels[] = {
        {"84", 96, 316},  {"20", 96, 75},    {"-4", 96, -15}, {"0", 96, 0},    {"", 96, 188},
        {"abc", 96, 188}, {"12,5", 96, 188}, {" 2 ", 96, 8},  {"84", 120, 395}};
    // 84 mm at 96 dpi: 84 / 25.4 × 96 = 317.48, divided by 1.0052271813 gives 315.83, so 316. "0"
    // is a whole number and stays 0, while empty text and "12,5" fall back to 50 mm, which is 188
    // pixels.
    for (const auto& [text, dpi, expected] : pixels) {
        SCOPED_TRACE(text);
        EXPECT_EQ(previewPixels(QString::fromUtf8(text), dpi), expected);
    }
    // (guide − 60) pixels in inches, then centimetres × 1.0052271813.
    const std::tuple<int, double, const char*> places[] = {
        {60, 96, "0,0"}, {156, 96, "2,6"}, {160, 96, "2,7"}, {1020, 96, "25,5"}, {30, 96, "-0,8"}};
    // Guide 156 lies 96 pixels, one inch, past the zero at 60: 2.54 × 1.0052271813 = 2.553, shown
    // as "2,6". Left of the zero the value turns negative, as with 30.
    for (const auto& [guide, dpi, expected] : places) {
        SCOPED_TRACE(guide);
        EXPECT_EQ(previewCentimetres(guide, dpi), QString::fromUtf8(expected));
    }
    // Each band from the rows of its own prefix and suffix; the label from the frame width and height.
    LabelLayout layout = initialLabelLayout();
    layout.insert("EtiketGenislik", "84");
    const PreviewPlan plan = previewPlan(layout, 96);
    EXPECT_EQ(plan.label, QSize(316, 75));
    ASSERT_EQ(plan.boxes.size(), 5u);
    const std::tuple<QString, QString, QRect> boxes[] = {
        {"Firma", "Firma Adı", QRect(8, 4, 150, 15)},
        {"UrunAdi", "Ürün Adı", QRect(8, 15, 143, 15)},
        {"Barkod", "", QRect(-15, 26, 113, 41)},
        {"UrunFiyati", "Ürün Fiyatı (1)", QRect(8, 60, 105, 15)},
        {"UrunFiyati2", "Ürün Fiyatı (2)", QRect(8, 60, 60, 15)}};
    // The places count from the label's corner, without the preview's offset: the name band's 2,
    // 4, 38 and 4 mm become 8, 15, 143 and 15 pixels. The barcode starts at -15, left of the
    // label, and has neither caption nor font size. Both prices start at the same point in the
    // built-in layout, so the order of the boxes matters to this comparison alone.
    for (size_t i = 0; i < plan.boxes.size(); ++i) {
        const auto& [name, caption, rect] = boxes[i];
        EXPECT_EQ(plan.boxes[i].name, name);
        EXPECT_EQ(plan.boxes[i].caption, caption);
        EXPECT_EQ(plan.boxes[i].rect, rect);
        EXPECT_EQ(plan.boxes[i].fontSize, name == "Barkod" ? 0 : 8);
    }
}

// The preview as the user sees it once the screen is up and its second page shown.
class LabelPreviewScreen : public LabelScreen {
  protected:
    // Has to run before at() is used, as it sets the preview that at() asks for its bands. The
    // preview sits on the second tab and is not visible until that tab is chosen.
    LabelPreview* showPreview(QWidget* screen) {
        screen->resize(1400, 900);
        auto* pages = widget<QTabWidget>(screen, "Sayfalar");
        EXPECT_EQ(pages->tabText(1), "  Barkod Çıktı Görüntüsü  ");
        pages->setCurrentIndex(1);
        auto* preview = widget<LabelPreview>(screen, "BarkodPanel");
        EXPECT_TRUE(preview->isVisible());
        shown = preview;
        return preview;
    }
    // The colour of a pixel that no caption may cover: the pixels tests compare never depend on the fonts.
    QColor at(const QImage& image, int x, int y) const {
        // Caption areas count from the label's corner and image points from the preview's, hence
        // the shift. A test that picks a point under a caption fails with the band's name instead
        // of depending on the installed font.
        for (const PreviewBox& box : shown->plan().boxes)
            if (!box.caption.isEmpty()) {
                EXPECT_FALSE(
                    previewCaptionArea(box).translated(kPreviewOffset, kPreviewOffset).contains(x, y))
                    << "(" << x << ", " << y << ") lies where the caption of " << box.name.toStdString()
                    << " may be drawn";
            }
        return image.pixelColor(x, y);
    }
    // Whether some pixel of the image's rectangle is nearly black.
    static bool darkIn(const QImage& image, const QRect& area) {
        // The frames' grey of 128 is lighter than the limit of 80, so a hit means text or bars and
        // not a frame line. The right and bottom edges of the area are included.
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (image.pixelColor(x, y).lightness() < 80)
                    return true;
        return false;
    }
    // Uses the dpi member, so a test has to take over the preview's resolution before it works out
    // places.
    int px(int millimetres) const { return previewPixels(QString::number(millimetres), dpi); }
    double dpi = 96;
    // Hides the grid reader of the same name in LabelScreen, so tests of this fixture cannot call
    // that one without naming its class.
    LabelPreview* shown = nullptr;
};

// Each caption stands inside its band, a pixel clear of the frame line, in the font the package list installs
// for the labels' "Arial". Only the frames and the clear ring are compared pixel by pixel; of the caption
// itself only that something is drawn inside its area.
TEST_F(LabelPreviewScreen, eachCaptionIsDrawnInsideItsBandClearOfItsFrame) {
    LabelLayout layout = initialLabelLayout();
    layout.insert("EbatGenislik", "84");
    layout.insert("EtiketYukseklik", "40");
    // Bands side by side, none over another (left, top, width, height in millimetres).
    const std::pair<const char*, std::array<const char*, 4>> bands[] = {
        {"Firma", {"2", "1", "38", "4"}},
        {"UrunAdi", {"2", "6", "38", "4"}},
        {"UrunFiyati", {"2", "11", "20", "4"}},
        {"UrunFiyati|2", {"24", "11", "20", "4"}},
        {"Barkod", {"2", "20", "30", "10"}}};
    for (const auto& [band, values] : bands) {
        // The suffix goes behind the row name, so "UrunFiyati|2" gives keys such as
        // "UrunFiyatiSolMarjin2", and "Firma" gives "FirmaSolMarjin".
        const QStringList parts = QString::fromLatin1(band).split('|');
        const char* rows[] = {"SolMarjin", "UstMarjin", "Genislik", "Yukseklik"};
        for (int i = 0; i < 4; ++i)
            layout.insert(parts.front() + rows[i] + (parts.size() > 1 ? parts.back() : QString()), values[i]);
    }
    // Written before the opening, because the screen takes its layout from this file.
    writeLabelLayout(layoutFileOf(LabelKind::Barcode), layout);
    using L = session::TSirketBilgileri;
    QWidget* screen = openScreen({&L::LabelKindBarcode});
    LabelPreview* preview = showPreview(screen);
    const QImage image = preview->grab().toImage();
    const QColor white(Qt::white);
    const QColor frame(128, 128, 128);
    const QRect label(QPoint(kPreviewOffset, kPreviewOffset), preview->plan().label);
    const auto& boxes = preview->plan().boxes;
    int captions = 0;
    for (const PreviewBox& box : boxes) {
        if (box.caption.isEmpty())
            continue;
        ++captions;
        SCOPED_TRACE(box.name.toStdString());
        // A machine without this font fails here, before the pixel checks.
        EXPECT_EQ(QFontInfo(previewCaptionFont(box)).family(), "Liberation Sans");
        const QRect band = box.rect.translated(kPreviewOffset, kPreviewOffset);
        const QRect area = previewCaptionArea(box).translated(kPreviewOffset, kPreviewOffset);
        // Shrinking the band drops its frame line and growing the area adds the clear ring. With
        // the frame at x = 68, the caption area may begin at x = 70 at the earliest.
        EXPECT_TRUE(band.adjusted(1, 1, -1, -1).contains(area.adjusted(-1, -1, 1, 1)));
        // Pixels of this band alone (no other band's frame, caption or barcode on them).
        const auto ownPixel = [&](int x, int y) {
            if (!label.contains(x, y))
                return false;
            for (const PreviewBox& other : boxes)
                if (&other != &box && other.rect.translated(kPreviewOffset, kPreviewOffset).contains(x, y))
                    return false;
            return true;
        };
        // The middle of the left frame line must belong to this band alone; otherwise the bands
        // above would no longer lie apart as the test needs.
        EXPECT_TRUE(ownPixel(band.left(), band.center().y()));
        int framePixels = 0;
        int clearPixels = 0;
        for (int y = band.top(); y <= band.bottom(); ++y) {
            for (int x = band.left(); x <= band.right(); ++x) {
                if (!ownPixel(x, y) || area.contains(x, y))
                    continue;
                const bool onFrame =
                    x == band.left() || x == band.right() || y == band.top() || y == band.bottom();
                // Outside the caption area a pixel is either frame grey on the outermost line or
                // white inside it.
                EXPECT_EQ(image.pixelColor(x, y), onFrame ? frame : white) << "at (" << x << ", " << y << ")";
                ++(onFrame ? framePixels : clearPixels);
            }
        }
        // The loop skips pixels, so without these counts it could pass with nothing compared.
        EXPECT_GT(framePixels, 0);
        EXPECT_GT(clearPixels, 0);
        EXPECT_TRUE(darkIn(image, area));
    }
    EXPECT_EQ(captions, 4);
    closeScreen(screen);
}

TEST_F(LabelPreviewScreen, theLabelAndItsBandsStandWhereTheLayoutPutsThem) {
    LabelLayout layout = initialLabelLayout();
    layout.insert("EbatGenislik", "84");
    writeLabelLayout(layoutFileOf(LabelKind::Barcode), layout);
    using L = session::TSirketBilgileri;
    QWidget* screen = openScreen({&L::LabelKindBarcode});
    LabelPreview* preview = showPreview(screen);
    // Taken over before the first px() below, so that the expected places follow the screen the
    // test runs on.
    dpi = preview->dpi();
    const QColor white(Qt::white);
    const QColor frame(128, 128, 128);
    const QColor outside(212, 208, 200);
    QImage image = preview->grab().toImage();
    const int o = kPreviewOffset;
    // At 96 dpi the label is 316 by 75 pixels. The name band covers the rows 15 to 29 below the
    // label's top, and 6 mm, row 23, runs through its middle.
    const int labelWidth = px(84), labelHeight = px(20);
    const int nameTop = o + px(4), nameMiddle = o + px(6);
    // The label: white up to its edge, the preview's background beyond it.
    EXPECT_EQ(at(image, o + labelWidth - 3, o + labelHeight / 2), white);
    EXPECT_EQ(at(image, o + labelWidth + 3, o + labelHeight / 2), outside);
    EXPECT_EQ(at(image, o + 3, o + labelHeight + 3), outside);
    // The name band's frame at 2 mm from the left, 38 mm wide, its caption inside it.
    EXPECT_EQ(at(image, o + px(2), nameMiddle), frame);
    // The last column of a band is left + width - 1: 8 + 143 - 1 = 150 at 96 dpi.
    EXPECT_EQ(at(image, o + px(2) + px(38) - 1, nameMiddle), frame);
    EXPECT_EQ(at(image, o + px(2) + px(38) + 2, nameMiddle), white);
    EXPECT_TRUE(darkIn(image, QRect(o + px(2) + 1, nameTop + 1, px(38) - 2, px(4) - 2)));
    // The barcode's bars from the label's left edge (its band starts 4 mm before it), 7 mm from the top.
    EXPECT_TRUE(darkIn(image, QRect(o, o + px(12), px(26), 1)));
    EXPECT_EQ(at(image, o + px(30), o + px(12)), white);

    // A narrower name band typed in the settings moves its frame at once.
    auto* bands = widget<QTableWidget>(screen, "BarkodAyarlari");
    // Typed through the cell's editor like a user's entry. The right frame line moves from column
    // 150 to 8 + 75 - 1 = 82, and the old place has to turn white.
    typeIntoCell(bands, barcodeLayoutKeys().indexOf("UrunAdiGenislik"), 1, "20");
    image = preview->grab().toImage();
    EXPECT_EQ(at(image, o + px(2) + px(20) - 1, nameMiddle), frame);
    EXPECT_EQ(at(image, o + px(2) + px(38) - 1, nameMiddle), white);
    // A narrower page gives a narrower label frame, and the label follows it.
    auto* page = widget<QTableWidget>(screen, "SayfaAyarlari");
    typeIntoCell(page, pageLayoutKeys().indexOf("EbatGenislik"), 1, "50");
    EXPECT_EQ(bands->item(barcodeLayoutKeys().indexOf("EtiketGenislik"), 1)->text(), "50");
    image = preview->grab().toImage();
    EXPECT_EQ(at(image, o + px(50) - 3, o + labelHeight / 2), white);
    EXPECT_EQ(at(image, o + px(50) + 3, o + labelHeight / 2), outside);
    // A height that is no whole number is drawn as 50 mm.
    typeIntoCell(bands, barcodeLayoutKeys().indexOf("EtiketYukseklik"), 1, "12,5");
    image = preview->grab().toImage();
    // 45 mm lies right of the bands, the widest of which ends at 2 + 40 = 42 mm, and still inside
    // the label that is now 50 mm wide.
    EXPECT_EQ(at(image, o + px(45), o + px(50) - 3), white);
    EXPECT_EQ(at(image, o + px(45), o + px(50) + 3), outside);
    closeScreen(screen);
}

TEST_F(LabelPreviewScreen, theGuidesAndCoordinatesFollowTheMouseOverTheLabelOnly) {
    QWidget* screen = openScreen({});  // no kind: the layout the screen starts with
    LabelPreview* preview = showPreview(screen);
    dpi = preview->dpi();
    auto* x = widget<QLabel>(preview, "XKoordinat");
    auto* y = widget<QLabel>(preview, "YKoordinat");
    EXPECT_EQ(x->text(), "X: 0,0");
    EXPECT_EQ(y->text(), "Y: 0,0");
    const int o = kPreviewOffset;
    // The mouse place counts from the preview's corner, so adding the offset puts it 100 and 30
    // pixels into the label.
    QTest::mouseMove(preview, QPoint(o + 100, o + 30));
    EXPECT_EQ(preview->guides(), QPoint(o + 100, o + 30));
    EXPECT_EQ(x->text(), "X: " + previewCentimetres(o + 100, dpi));
    EXPECT_EQ(y->text(), "Y: " + previewCentimetres(o + 30, dpi));
    // The written figures hold for 96 dpi; on another resolution the comparison with
    // previewCentimetres above has to do.
    if (dpi == 96) {
        EXPECT_EQ(x->text(), "X: 2,7");
        EXPECT_EQ(y->text(), "Y: 0,8");
    }
    // The blue guides stand on the rulers at the mouse's place.
    const QImage image = preview->grab().toImage();
    // Sixteen pixels outside the label's edge are the rulers. Each guide is tested there and three
    // pixels beside it, so a wide blue patch would not pass.
    EXPECT_EQ(at(image, o + 100, o - 16), QColor(Qt::blue));
    EXPECT_NE(at(image, o + 103, o - 16), QColor(Qt::blue));
    EXPECT_EQ(at(image, o - 16, o + 30), QColor(Qt::blue));
    EXPECT_NE(at(image, o - 16, o + 33), QColor(Qt::blue));
    // Beyond the label (and over the rulers) they stay.
    QTest::mouseMove(preview, QPoint(o + px(84) + 20, o + 10));
    // The first move ends right of the label, this one above it on the ruler. Both leave the
    // guides and the coordinates at the last place inside the label.
    QTest::mouseMove(preview, QPoint(o + 10, o - 10));
    EXPECT_EQ(preview->guides(), QPoint(o + 100, o + 30));
    EXPECT_EQ(x->text(), "X: " + previewCentimetres(o + 100, dpi));
    closeScreen(screen);
}

}  // namespace
}  // namespace zitra::weighing::test
