#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "settings/ini_file.h"
#include "shell/command_requests.h"
#include "shell/command_run.h"
#include "testing/test_context.h"
#include "testing/widget_helpers.h"
#include "weighing/label_files.h"
#include "weighing/label_printer.h"
#include "weighing/label_screen.h"
#include "weighing/label_sheet.h"
#include "weighing/pallet_windows.h"
#include "weighing/tests/pallet_fixture.h"

namespace zitra::weighing::test {
namespace {

using zitra::testing::click;
using zitra::testing::pressKey;
using zitra::testing::typeText;
using zitra::testing::widget;

LabelItem labelItem(const QString& count, const QString& price = "12,50", const QString& price2 = "13,00") {
    return {"A1", "PORTAKAL", "869000000001", price, count, "FİRMA", price2};
}

TEST(LabelSheet, countsRoundToTheNearestHalvesToEven) {
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"2.5", 2},        {"3,5", 4}, {"0", 0}, {"3", 3}, {" 1,4 ", 1}, {"-1", -1}, {"abc", std::nullopt},
        {"", std::nullopt}};
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(labelCount(QString::fromUtf8(text)), expected);
    }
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
    layout.insert("UrunAdiSolMarjin", "12,5");
    const LabelBox name = labelBand(layout, "UrunAdi");
    EXPECT_DOUBLE_EQ(name.left, 12.5 * 3.76);
    EXPECT_DOUBLE_EQ(name.width, 38 * 3.76);
    EXPECT_EQ(name.fontSize, 8);
    EXPECT_DOUBLE_EQ(labelBand(layout, "UrunFiyati", "2").width, 16 * 3.76);
    // Only "Yatay" prints in landscape.
    for (const auto& [direction, landscape] :
         {std::pair{"Yatay", true}, std::pair{"Dikey", false}, std::pair{"", false}}) {
        layout.insert("SayfaYazdirmaYonu", direction);
        EXPECT_EQ(labelReport(layout).page.orientation == report::Orientation::Landscape, landscape);
    }
    // A barcode that is no EAN-13 is found before anything prints.
    LabelItem wrong = labelItem("1");
    wrong.barcode = "ABC";
    const auto rows = labelRows({labelItem("1"), wrong}, LabelKind::Barcode, "F", "TL");
    ASSERT_TRUE(firstUnprintableBarcode(rows).has_value());
    EXPECT_EQ(unprintableBarcodeMessage(*firstUnprintableBarcode(rows)),
              "A1 Barkodu EAN-13 Olarak Basılamaz");
}

class RecordingLibrary : public LabelPrinterLibrary {
  public:
    int A_Set_Syssetting(int a, int b, int c, int d, int e) override {
        calls.push_back({a, b, c, d, e});
        return 0;
    }
    std::vector<std::vector<int>> calls;
};

class LabelScreen : public PalletFixture {
  protected:
    void SetUp() override {
        PalletFixture::SetUp();
        zitra::testing::clearTables({"barkodetiket"});
        run.logInAdministrator();
        run.session.SirketBilgileri.CompanyName = "NARENCİYE";
        ASSERT_TRUE(home.isValid());
        qputenv("ZITRA_HOME", home.path().toUtf8());
        registerMainProgramPalletWindows(run.context.forms());
        setLabelPrinterLibrary(run.context, &library);
        db().exec(
            "INSERT INTO stok (SIRKOD, KODU, ADI, BARKODU, BARKODU3, SFIYAT1TEMP, SFIYAT2TEMP) VALUES "
            "(?, 'A1', 'PORTAKAL', 8690000000012, 'P-3', 12.5, 13), "
            "(?, 'B2', 'LİMON', 0, NULL, 1250, 0), (?, 'X9', 'KOTU BARKOD', 0, NULL, 1, 1)",
            {kCompany, kCompany, kCompany});
    }
    void TearDown() override {
        setLabelPrinterLibrary(run.context, nullptr);
        qunsetenv("ZITRA_HOME");
    }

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
        QList<QStringList> rows;
        for (int row = 0; row < grid(screen)->rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < 6; ++column) cells << grid(screen)->item(row, column)->text();
            rows << cells;
        }
        return rows;
    }
    void scan(QWidget* screen, const QString& text) {
        typeText(widget<QLineEdit>(screen, "Edit1"), text);
        pressKey(widget<QLineEdit>(screen, "Edit1"), Qt::Key_Return);
    }
    void closeScreen(QWidget* screen) {
        QPointer<QWidget> guard(screen);
        screen->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(guard.isNull());
    }

    QTemporaryDir home;
    RecordingLibrary library;
    zitra::testing::TestContext run;
};

TEST_F(LabelScreen, aDocumentsLinesAreTheItemsAndOneScreenAtATime) {
    QWidget caller;
    shell::LabelScreenRequest request;
    request.source = &caller;
    request.lines = [] {
        return std::vector<QVariantMap>{{{"MALKODU", "A1"}, {"MIKTAR", 3}},
                                        {{"MALKODU", "YOK"}, {"MIKTAR", 2.5}}};
    };
    using L = session::TSirketBilgileri;
    QWidget* screen = openScreen({&L::LabelKindBarcode, &L::LabelFromPurchaseInvoice}, request);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(shown(screen),
              (QList<QStringList>{{"A1", "PORTAKAL", "A1", "12,50", "", "3"}, {"", "", "", "", "", "2,5"}}));
    EXPECT_EQ(run.session.SirketBilgileri.LabelFromPurchaseInvoice, 0);
    // A second command while it stands leaves it untouched.
    EXPECT_EQ(openScreen({&L::LabelKindShelf}), nullptr);
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{shell::kLabelScreenOpenMessage});
    EXPECT_EQ(grid(screen)->rowCount(), 2);
    closeScreen(screen);
    EXPECT_EQ(run.session.SirketBilgileri.LabelScreenOpen, 0);
    EXPECT_EQ(run.session.SirketBilgileri.LabelKindBarcode, 0);
}

TEST_F(LabelScreen, scannedCodesAndBarcodesAreAddedWithTheKindsCount) {
    using L = session::TSirketBilgileri;
    QWidget* screen = openScreen({&L::LabelKindShelf});
    scan(screen, "A1");
    scan(screen, "8690000000012");
    scan(screen, " P-3 ");
    scan(screen, "0");
    scan(screen, "NONE");
    EXPECT_EQ(run.prompter.messageTexts(), (QStringList{"Stok Kaydı Bulunamadı", "Stok Kaydı Bulunamadı"}));
    EXPECT_EQ(shown(screen).size(), 3);
    EXPECT_EQ(shown(screen)[0], (QStringList{"A1", "PORTAKAL", "A1", "12,50", "13,00", "1"}));
    EXPECT_TRUE(widget<QLineEdit>(screen, "Edit1")->text().isEmpty());
    // A count that is no number is refused and the count stays.
    grid(screen)->item(0, 5)->setText("abc");
    EXPECT_EQ(grid(screen)->item(0, 5)->text(), "1");
    EXPECT_TRUE(run.prompter.messageTexts().contains("Yalnızca sayısal değer girilebilir"));
    closeScreen(screen);
}

TEST_F(LabelScreen, barcodeLabelsPrintOnlyWhenEveryBarcodeIsAnEan13) {
    using L = session::TSirketBilgileri;
    QWidget* screen = openScreen({&L::LabelKindBarcode});
    click(screen, "BarkodYazdir");
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"Barkodu çıkarılacak ürün listesi boş!"});
    scan(screen, "X9");
    run.prompter.clearRecorded();
    click(screen, "BarkodYazdir");
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"X9 Barkodu EAN-13 Olarak Basılamaz"});
    EXPECT_TRUE(library.calls.empty());
    EXPECT_TRUE(run.dialogs.shown().empty());
    click(screen, "SeciliSil");
    // A product whose code is an EAN-13 prints its labels, the library called before each object of each one.
    db().exec("UPDATE stok SET KODU = '8690000000012' WHERE KODU = 'A1'");
    scan(screen, "8690000000012");
    grid(screen)->item(0, 5)->setText("2");
    run.dialogs.expectReject("zitra::report::ReportPreview");
    click(screen, "BarkodYazdir");
    EXPECT_EQ(run.dialogs.shown().size(), 1u);
    EXPECT_EQ(library.calls.size(), 2u * 5u);
    EXPECT_EQ(library.calls.front(), (std::vector<int>{1, 0, 0, 0, 0}));
    // Shelf labels make no such call.
    run.dialogs.expectReject("zitra::report::ReportPreview");
    click(screen, "RafEtiketiYazdir");
    EXPECT_EQ(library.calls.size(), 10u);
    closeScreen(screen);
}

TEST_F(LabelScreen, aSavedListComesBackAtTheNextOpeningAndAListElsewhereIsRefused) {
    using L = session::TSirketBilgileri;
    QWidget* screen = openScreen({&L::LabelKindBarcode});
    scan(screen, "A1");
    scan(screen, "B2");
    click(screen, "ListeyiKaydet");
    closeScreen(screen);
    screen = openScreen({&L::LabelKindBarcode});
    // Lists keep no second price: the first one stands in for it.
    EXPECT_EQ(shown(screen), (QList<QStringList>{{"A1", "PORTAKAL", "A1", "12,50", "12,50", "4"},
                                                 {"B2", "LİMON", "B2", "1.250,00", "1.250,00", "4"}}));
    // "Listeyi Farklı Kaydet" keeps only the chosen name, in the program folder.
    run.fileDialogs.queueSaveName("/somewhere/else/RAF1.KLT");
    click(screen, "FarkliKaydet");
    EXPECT_TRUE(QFile::exists(QDir(home.path()).filePath("RAF1.KLT")));
    click(screen, "Temizle");
    run.fileDialogs.queueOpenName(QDir(home.path()).filePath("RAF1.KLT"));
    click(screen, "ListeAc");
    EXPECT_EQ(shown(screen).size(), 2);
    EXPECT_EQ(shown(screen)[1][4], "");
    run.fileDialogs.queueOpenName("/tmp/YOKLISTE.KLT");
    click(screen, "ListeAc");
    EXPECT_EQ(run.prompter.messageTexts().last(), QString("Seçilen Dosya: \"YOKLISTE.KLT\" Birvona dizininde "
                                                          "değil! Lütfen dosyayı \"%1\" dizinine taşıyınız.")
                                                      .arg(QDir::toNativeSeparators(home.path())));
    // A count above the rows stored skips the rows that are not there.
    settings::IniFile settings = settings::IniFile::load(QDir(home.path()).filePath(kLabelSettingsFile));
    EXPECT_EQ(settings.value("Dosyalar", "DefaultList"), "RAF1.KLT");
    EXPECT_EQ(readLabelList("RAF1.KLT", 9, false).size(), 2u);
    closeScreen(screen);
}

TEST_F(LabelScreen, theTerminalsRowsOfTodayAreTakenAndEmptiedOnce) {
    db().exec(
        "INSERT INTO barkodetiket (TARIH, SIRKOD, MALKODU, MALADI, FIYAT1, FIYAT2) VALUES "
        "('2024-01-15', ?, 'T1', 'MANDALİNA', 7.5, 8), ('2024-01-15', ?, 'T1', 'MANDALİNA', 7.5, 8), "
        "('2024-01-14', ?, 'T2', 'DÜN', 1, 1)",
        {kCompany, kCompany, kCompany});
    using L = session::TSirketBilgileri;
    QWidget* screen = openScreen({&L::LabelKindBarcode});
    click(screen, "TerminalBosalt");
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"Silinecek  Kayıt Yok"});
    click(screen, "TerminalAktar");
    EXPECT_EQ(shown(screen), (QList<QStringList>{{"T1", "MANDALİNA", "T1", "7,50", "8,00", "1"},
                                                 {"T1", "MANDALİNA", "T1", "7,50", "8,00", "1"}}));
    db().exec(
        "INSERT INTO barkodetiket (TARIH, SIRKOD, MALKODU, MALADI) VALUES ('2024-01-15', ?, 'T3', 'SONRA')",
        {kCompany});
    click(screen, "TerminalBosalt");
    EXPECT_EQ(run.prompter.messageTexts().last(), "Okunan Etiketler Silindi");
    // What came in after the transfer stays.
    EXPECT_EQ(count("SELECT COUNT(*) FROM barkodetiket WHERE TARIH = '2024-01-15'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM barkodetiket"), 2);
    closeScreen(screen);
}

TEST_F(LabelScreen, aLayoutSavedUnderAnotherKindIsLoadedByThatKind) {
    using L = session::TSirketBilgileri;
    QWidget* screen = openScreen({&L::LabelKindBarcode});
    auto* page = widget<QTableWidget>(screen, "SayfaAyarlari");
    auto* label = widget<QTableWidget>(screen, "BarkodAyarlari");
    EXPECT_TRUE(label->item(1, 1)->text().isEmpty());  // no BA.KLT yet: empty rows
    page->item(pageLayoutKeys().indexOf("EbatGenislik"), 1)->setText("84");
    page->item(pageLayoutKeys().indexOf("MarjinSolMarjin"), 1)->setText("2");
    page->item(pageLayoutKeys().indexOf("MarjinSagMarjin"), 1)->setText("3");
    EXPECT_EQ(label->item(barcodeLayoutKeys().indexOf("EtiketGenislik"), 1)->text(), "79");
    pressKey(screen, Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"Raf Etiketi Ayarları Sakladı"});
    closeScreen(screen);
    EXPECT_EQ(readLabelLayout("ET.KLT").value("EtiketGenislik"), "79");
    screen = openScreen({&L::LabelKindShelf});
    EXPECT_EQ(widget<QTableWidget>(screen, "SayfaAyarlari")
                  ->item(pageLayoutKeys().indexOf("MarjinSagMarjin"), 1)
                  ->text(),
              "3");
    closeScreen(screen);
}

}  // namespace
}  // namespace zitra::weighing::test
