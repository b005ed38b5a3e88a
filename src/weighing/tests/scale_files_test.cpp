/*
 * Checks the files written for the shop scales and the price checker, from the text of a single
 * record up to files on disk. The ScaleRecord tests need no database: they compare scaleRecord and
 * scaleFileBytes with texts built by hand. The ScaleFiles tests store items, list and export them
 * through the transfer window or call writePriceCheckerProducts directly, then read the files back
 * in code page 1254. Their files go into a temporary folder that ZITRA_HOME points to. The last
 * test makes writing fail through a fault setting shared by both exports.
 */
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include "files/whole_file.h"
#include "format/code_page.h"
#include "testing/program_home.h"
#include "testing/test_context.h"
#include "testing/widget_helpers.h"
#include "weighing/price_checker.h"
#include "weighing/scale_file.h"
#include "weighing/scale_transfer_window.h"
#include "weighing/tests/pallet_fixture.h"

namespace zitra::weighing::test {
namespace {

using zitra::testing::click;
using zitra::testing::widget;

// The price is given times 100, so 1250 means 12.50. The first value opens the records of models
// 0, 2, 3 and 5; fields left empty here still take up their width in those records.
ScaleItem item(const QString& code, double hundredths, const QString& name = "PORTAKAL") {
    return {"12", name, "", hundredths, "", "", code, "", ""};
}

TEST(ScaleRecord, theFieldsOfEachModel) {
    const ScaleItem orange = item("123", 1250);
    struct Case {
        int model;
        QString expected;
    };
    const QString names = QString("PORTAKAL").leftJustified(28) + QString(28, ' ');
    // Models 0 and 2 put tabs between the fields, while 3, 5 and 6 rely on width alone, so one
    // missing blank would shift all that follows. The code stands bare in 0 and 3, after 29 in 2
    // and after 27 in 5 and 6.
    const Case cases[] = {
        {0, "12  \t" + QString("PORTAKAL").leftJustified(28) + "\t" + QString(28, ' ') +
                "\t1250    \t   \t    \t123   \t  \t   \t\r\n"},
        {2, "12  \t" + QString("PORTAKAL").leftJustified(28) + "\t" + QString(28, ' ') +
                "\t1250    \t   \t    \t29123   \t  \t   \t\r\n"},
        {3, "12  " + names + "1250   " + "   " + "    " + "123   " + "  " + "   "},
        {5, "12  " + names + "1250   " + "   " + "    " + "27123   " + "  " + "   " + "\r\n"},
        {6, "27123" + QString("PORTAKAL").leftJustified(25) + "0000000" + "1250" + "0000000000" + "\r\n"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        EXPECT_EQ(scaleRecord(c.model, orange), c.expected);
    }
    // Models without a line end give fixed records of 85 characters one after another.
    EXPECT_EQ(scaleRecord(3, orange).size(), 85);
    // The widths add up as 4 + 28 + 28 + 7 + 3 + 4 + 6 + 2 + 3 = 85. Two records give 170 bytes,
    // since nothing is put between them and each character takes one byte.
    EXPECT_EQ(scaleFileBytes(3, {orange, orange}).size(), 170);
}

TEST(ScaleRecord, thePriceInHundredthsAndTheCutNames) {
    struct Case {
        double price;  // as the listing computes it: the price × 100
        int model;
        QString field;
    };
    // 0.29 * 100 is slightly below 29 as a double, and plainly cutting the decimals would give 28.
    // Yet 1234.567 must become 1234 in model 0 and 1235 in model 6, so the models treat a real
    // fraction differently.
    const Case cases[] = {{0.29 * 100, 0, "29      "}, {0.29 * 100, 6, "0029"},   {0.5 * 100, 6, "0050"},
                          {12.5 * 100, 3, "1250   "},  {1234.567, 0, "1234    "}, {1234.567, 6, "1235"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.price);
        const QString record = scaleRecord(c.model, item("123", c.price));
        // The price starts after the fields before it: at 5 + 25 + 7 = 37 in model 6, at 63 in
        // model 0 with its three tabs, and at 4 + 28 + 28 = 60 in model 3.
        EXPECT_EQ(c.model == 6 ? record.mid(5 + 25 + 7, 4)
                               : record.mid(c.model == 0 ? 4 + 1 + 28 + 1 + 28 + 1 : 60, c.field.size()),
                  c.field);
    }
    const QString longName(40, 'A');
    EXPECT_EQ(scaleRecord(0, item("123", 100, longName)).mid(5, 28), QString(28, 'A'));
    // One character more than the name's width is read: the 0 after 25 letters shows that the name
    // was cut and did not push the next field along.
    EXPECT_EQ(scaleRecord(6, item("123", 100, longName)).mid(5, 26), QString(25, 'A') + "0");
    // The last six characters of a long code.
    EXPECT_EQ(scaleRecord(6, item("ABC1234567", 100)).left(8), "27234567");
    // Turkish letters go in code page 1254.
    EXPECT_EQ(scaleFileBytes(3, {item("1", 100, "ŞİŞ")}).mid(4, 3), QByteArray("\xDE\xDD\xDE"));
}

class ScaleFiles : public PalletFixture {
  protected:
    void SetUp() override {
        PalletFixture::SetUp();
        run.logInAdministrator();
        ASSERT_TRUE(home.isValid());
        // The variable holds for the whole process, so it is set for each test and must not
        // outlast it; TearDown sees to that.
        qputenv("ZITRA_HOME", home.path().toUtf8());
    }
    void TearDown() override { zitra::testing::restoreProgramHome(); }

    // The price is stored as the plain amount, not times 100. An empty plu keeps an item out of
    // the scale list, but the price checker still takes it.
    void putScaleItem(const QString& code, const QString& plu, double price, double boy, const QString& name,
                      double barcode = 0) {
        db().exec(
            "INSERT INTO stok (SIRKOD, KODU, ADI, Pluno, Departmankodu, SFIYAT1TEMP, BOY, BARKODU) VALUES "
            "(?, ?, ?, ?, '1', ?, ?, ?)",
            {kCompany, code, name, plu, price, boy, barcode});
    }

    // The caller owns the window; the tests put it into a unique_ptr.
    QWidget* openTransfer() {
        QWidget* window = createScaleTransferWindow(run.context);
        window->show();
        window->activateWindow();
        (void)QTest::qWaitForWindowActive(window);
        return window;
    }

    QTemporaryDir home;
    zitra::testing::TestContext run;
};

TEST_F(ScaleFiles, theListedItemsAreWrittenWholeInTheChosenModel) {
    putScaleItem("123", "12", 12.5, 2, "PORTAKAL");
    putScaleItem("456", "13", 0.29, 1, "LİMON");
    // This item has no PLU and must be missing from both the list and the file.
    putScaleItem("789", "", 3, 3, "PLU YOK");
    std::unique_ptr<QWidget> window(openTransfer());
    // Nothing listed yet: nothing to write.
    click(window.get(), "Aktar");
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"Ekranda Yazdırılacak  Bilgi yok"});
    click(window.get(), "Listele");
    // PLU 13 comes before 12, so the list follows neither the PLU nor the order of insertion. The
    // file below must keep the order of the list.
    EXPECT_EQ(zitra::testing::shownColumn(widget<QTableView>(window.get(), "resultGrid"), 0),
              (QStringList{"13", "12"}));
    EXPECT_EQ(widget<QLineEdit>(window.get(), "pluTo")->text(), QString(15, QChar(0x015F)));

    auto* model = widget<QComboBox>(window.get(), "model");
    model->setCurrentIndex(6);
    const QString target = QDir(home.path()).filePath("Terazi.txt");
    // An old file stands at the target, so the comparison at the end shows that the export
    // replaces it and does not append.
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("ESKI DOSYA");
    old.close();
    // A cancelled dialog writes nothing and says nothing.
    run.fileDialogs.queueSaveName("");
    // The messages are cleared before the cancelled export. As that one adds none, the single
    // message after the real export is its own.
    run.prompter.clearRecorded();
    click(window.get(), "Aktar");
    EXPECT_TRUE(run.prompter.messageTexts().isEmpty());
    run.fileDialogs.queueSaveName(target);
    click(window.get(), "Aktar");
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"Aktarma İşlemi Tamamlandı."});
    EXPECT_EQ(run.fileDialogs.requests().back().suggested, QDir(home.path()).filePath("Terazi.txt"));
    QFile written(target);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The whole file is compared: 0.29 becomes 0029 and 12.5 becomes 1250, one record per line
    // with nothing before or after.
    EXPECT_EQ(format::fromCodePage(written.readAll(), format::CodePage::Windows1254),
              "27456" + QString("LİMON").leftJustified(25) + "0000000" + "0029" + "0000000000\r\n" + "27123" +
                  QString("PORTAKAL").leftJustified(25) + "0000000" + "1250" + "0000000000\r\n");
}

TEST_F(ScaleFiles, thePriceCheckerKeepsOnlyTheLastRunsProducts) {
    // The price checker shows whole amounts: 12.5 is rounded up to 13, and thousands are parted by
    // a dot.
    EXPECT_EQ(priceCheckerPrice(12.5), "13");
    EXPECT_EQ(priceCheckerPrice(1250), "1.250");
    putScaleItem("1", "", 12.5, 0, "ELMA", 8690001);
    // Two products share one barcode, and both must be written; neither replaces the other.
    putScaleItem("2", "", 1250, 0, "ARMUT", 8690001);
    putScaleItem("3", "", 2, 0, "AYVA");
    EXPECT_EQ(writePriceCheckerProducts(db(), kCompany, home.path()).written, 3);
    db().exec("DELETE FROM stok WHERE KODU = '3'");
    // The second run must give 2 and not 5 or 3: the file is made anew, and the deleted product
    // does not linger from the first run.
    const PriceCheckerResult second = writePriceCheckerProducts(db(), kCompany, home.path());
    EXPECT_EQ(second.written, 2);
    QFile file(QDir(home.path()).filePath(kPriceCheckerFile));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The number at the start of each line counts lines in the file and is not the stock code:
    // ARMUT has code 2 but comes first.
    EXPECT_EQ(format::fromCodePage(file.readAll(), format::CodePage::Windows1254),
              "1\t8690001\tARMUT\t\t1.250\t\r\n2\t8690001\tELMA\t\t13\t\r\n");
    // A folder that is not there is refused before anything is written.
    EXPECT_FALSE(writePriceCheckerProducts(db(), kCompany, home.path() + "/yok").error.isEmpty());
}

// Every fault of the disk leaves the old scale and price-checker files as they were, says which file was not
// written and tells no success.
TEST_F(ScaleFiles, aFileTheDiskDoesNotTakeWholeLeavesTheOldOneAndReportsNoSuccess) {
    using files::WriteFault;
    const WriteFault faults[] = {{WriteFault::Kind::SilentCut, 60},
                                 {WriteFault::Kind::FailingFlush, 0},
                                 {WriteFault::Kind::FailingRename, 0}};
    for (int i = 0; i < 62; ++i)
        putScaleItem(QString::number(1000 + i), QString::number(10 + i), 2.5, 1,
                     QStringLiteral("ÜRÜN %1").arg(i), 8690000 + i);
    std::unique_ptr<QWidget> window(openTransfer());
    click(window.get(), "Listele");
    widget<QComboBox>(window.get(), "model")->setCurrentIndex(0);
    const QString target = QDir(home.path()).filePath("Terazi.txt");
    const QString checker = QDir(home.path()).filePath(kPriceCheckerFile);
    const QByteArray old("ESKI DOSYA\r\n");
    for (const WriteFault& fault : faults) {
        SCOPED_TRACE(int(fault.kind));
        // Both old files are laid down again for each fault, so a round does not depend on the
        // last one. Each QFile closes at the end of its pass, which puts its bytes on disk before
        // the exports start.
        for (const QString& name : {target, checker}) {
            QFile file(name);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(old);
        }
        run.prompter.clearRecorded();
        run.fileDialogs.queueSaveName(target);
        // The fault is set after the old files are written and taken back right after the two
        // exports, so it strikes these and not the test's own file work.
        files::setWriteFaultForTests(fault);
        click(window.get(), "Aktar");
        const PriceCheckerResult checked = writePriceCheckerProducts(db(), kCompany, home.path());
        files::setWriteFaultForTests({});
        const QStringList shown = run.prompter.messageTexts();
        // Exactly one message means the failure was told and no success followed it. The price
        // checker reports through its result and adds nothing here. The check must stop the test,
        // because shown[0] is read next.
        ASSERT_EQ(shown.size(), 1) << shown.join(";").toStdString();
        EXPECT_TRUE(shown[0].startsWith(QStringLiteral("'%1' dosyası yazılamadı: ").arg(target)))
            << shown[0].toStdString();
        EXPECT_EQ(checked.written, 0);
        EXPECT_TRUE(checked.error.startsWith(QStringLiteral("'%1' dosyası yazılamadı: ").arg(checker)))
            << checked.error.toStdString();
        for (const QString& name : {target, checker}) {
            QFile file(name);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll(), old) << name.toStdString();
        }
        // Names that begin with a dot count as hidden on Unix, so hidden files are listed too;
        // otherwise a temporary file left beside the target would go unnoticed.
        const QStringList left = QDir(home.path()).entryList(QDir::Files | QDir::Hidden);
        EXPECT_FALSE(left.join(' ').contains(QStringLiteral(".Terazi.txt."))) << left.join(' ').toStdString();
    }
}

}  // namespace
}  // namespace zitra::weighing::test
