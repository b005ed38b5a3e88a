/*
 * Drives the stock price list window through its own widgets and checks what it lists, prints,
 * exports and opens. The fixture builds a temporary program home holding the delivered print
 * template, seeds three cards and one group, and registers a recording form under the card
 * window's class name. The window tests type ranges, press buttons found by name, and then read
 * the form's rows, its summary or the messages kept by the prompter. A test on its own at the end
 * needs no window and inspects another delivered template directly.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>

#include "report/preview_window.h"
#include "report/template_xml.h"
#include "report_form/report_form.h"
#include "stock/stock_price_forms.h"
#include "stock/stock_price_list.h"
#include "stock_test_support.h"
#include "testing/program_home.h"
#include "testing/widget_helpers.h"

namespace zitra::stock::test {
namespace {

using zitra::testing::click;
using zitra::testing::widget;

// With ZITRA_SOURCE_DIR unset the path becomes relative to the working directory, so the templates
// are then found only when the tests run from the source root.
QString deliveredTemplate(const char* name) {
    return QDir(qEnvironmentVariable("ZITRA_SOURCE_DIR")).filePath(QStringLiteral("share/WRAPOR/") + name);
}

class StockPriceListTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The variable belongs to the whole process and would outlive the temporary directory,
        // which is why TearDown calls restoreProgramHome.
        qputenv("ZITRA_HOME", home.path().toUtf8());
        // QFile::copy creates no directories, so the target folder has to exist before the
        // template is copied.
        QDir(home.path()).mkpath("WRAPOR");
        ASSERT_TRUE(
            QFile::copy(deliveredTemplate("fiyatlistesi.prt"), home.filePath("WRAPOR/fiyatlistesi.prt")));
        run = makeContext();
        run->context.sirketBilgileri().CompanyName = "Test Narenciye";
        // makeContext empties stok but neither of these tables, and a leftover group or firm could
        // put a name into the heading.
        zitra::testing::clearTables({"grup", "firma"});
        // Only group 3 gets a record. B1 stands in group 2, which has none, and must still be
        // listed.
        db().exec("INSERT INTO grup (SIRKOD, KODU, ADI) VALUES (?, 3, 'TURUNÇGİL')", {company()});
        addCard("A1", "PORTAKAL", 3, 120);
        addCard("B1", "ELMA", 2, 130);
        addCard("C1", "MANDALİNA", 3, 140);
        registerStockPriceForms(run->context.forms());
        // The request must hold exactly a QVariantMap, otherwise any_cast throws. The widget stays
        // owned by cards; the caller gets a plain pointer.
        zitra::testing::registerFormTakingAnyRequest(run->context.forms(), "Tstokf",
                                                     [this](session::FormContext&, const std::any& request) {
                                                         opened << std::any_cast<QVariantMap>(request);
                                                         cards.emplace_back(new QWidget);
                                                         return cards.back().get();
                                                     });
        form = qobject_cast<report_form::ReportForm*>(run->context.forms().open(kStockPriceListClass));
        ASSERT_TRUE(form);
    }
    void TearDown() override {
        // The form goes before the context it was opened from. If SetUp stopped early the pointer
        // is null and the delete does nothing.
        delete form.data();
        zitra::testing::restoreProgramHome();
    }
    db::Database& db() { return zitra::testing::testDatabase(); }
    void addCard(const char* code, const char* name, double group, double supplier) {
        // The two prices differ so that the printed 10,50 proves the list takes SFIYAT1 and not
        // SFIYAT1TEMP.
        db().exec(
            "INSERT INTO stok (SIRKOD, KODU, ADI, GRUPKODU, URETICIKODU, BIRIM, SFIYAT1, SFIYAT1TEMP) "
            "VALUES (?, ?, ?, ?, ?, 'KG', 10.5, 12.39)",
            {company(), code, QString::fromUtf8(name), group, supplier});
    }
    // A range is a pair of boxes whose object names are the key plus From and To; empty text
    // clears a bound.
    void typeRange(const char* key, const char* from, const char* to) {
        zitra::testing::replaceText(widget<QLineEdit>(form, QString::fromLatin1(key) + "From"), from);
        zitra::testing::replaceText(widget<QLineEdit>(form, QString::fromLatin1(key) + "To"), to);
    }
    QStringList listedCodes() {
        QStringList codes;
        for (const QVariantMap& row : form->rows()) codes << row.value("KODU").toString();
        return codes;
    }

    QTemporaryDir home;
    std::unique_ptr<zitra::testing::TestContext> run;
    QList<QVariantMap> opened;
    std::vector<std::unique_ptr<QWidget>> cards;
    QPointer<report_form::ReportForm> form;
};

TEST_F(StockPriceListTest, rangesWithBothBoundsFilterAndASingleGroupNamesTheHeading) {
    EXPECT_EQ(form->windowTitle(), "Stok  Fiyat Listesi");
    click(form, "Listele");
    // The codes run A1, B1, C1 but the names run ELMA, MANDALİNA, PORTAKAL, so this order cannot
    // come from sorting by code.
    EXPECT_EQ(listedCodes(), (QStringList{"B1", "C1", "A1"}));  // by name

    typeRange("mainGroup", "3", "3");
    click(form, "Listele");
    EXPECT_EQ(listedCodes(), (QStringList{"C1", "A1"}));
    EXPECT_EQ(form->summary()["STOKGRUP1"].toString(), "TURUNÇGİL");
    EXPECT_EQ(form->summary()["SIRKET"].toString(), "Test Narenciye");

    typeRange("mainGroup", "", "");
    // A range with one bound missing is ignored. Were the empty upper bound applied, B1 could not
    // appear in the result below.
    typeRange("stock", "A", "");
    // The account range is held against the supplier code: of 120, 130 and 140 only 130 lies
    // within 125 to 135.
    typeRange("account", "125", "135");
    click(form, "Listele");
    EXPECT_EQ(listedCodes(), (QStringList{"B1"}));
    EXPECT_TRUE(form->summary()["URETICI"].toString().isEmpty());

    typeRange("account", "900", "901");
    click(form, "Listele");
    EXPECT_EQ(run->prompter.messageTexts(), QStringList{"İstenilen Kayıtlar Bulunamadı !"});
}

TEST_F(StockPriceListTest, theGroupAndSupplierBoxesTakeDigitsOnly) {
    zitra::testing::typeText(widget<QLineEdit>(form, "mainGroupFrom"), "3a");
    EXPECT_EQ(widget<QLineEdit>(form, "mainGroupFrom")->text(), "3");
    zitra::testing::typeText(widget<QLineEdit>(form, "stockFrom"), "A1");
    EXPECT_EQ(widget<QLineEdit>(form, "stockFrom")->text(), "A1");
}

TEST_F(StockPriceListTest, printingAnEmptyListIsRefusedAndAListPrintsThroughTheDeliveredTemplate) {
    click(form, "Yazdir");
    // Nothing has been listed yet at this point. The doubled space is part of the expected text.
    EXPECT_EQ(run->prompter.messageTexts(), QStringList{"Ekranda Yazdırılacak  Bilgi yok"});

    typeRange("mainGroup", "3", "3");
    click(form, "Listele");
    click(form, "Yazdir");
    report::ReportPreview* preview = form->preview();
    ASSERT_TRUE(preview);
    const QString pdf = home.filePath("liste.pdf");
    // The answer is queued before the click because the save dialog is asked for during it.
    run->fileDialogs.queueSaveName(pdf);
    click(preview, "pdfButton");
    preview->close();
    QProcess text;
    text.start("pdftotext", {"-layout", pdf, "-"});
    // This also fails when pdftotext is not installed, since a process that never started cannot
    // finish.
    ASSERT_TRUE(text.waitForFinished());
    // Collapsing the layout's padding to single spaces lets a whole table row be searched for as
    // one string.
    const QString printed = QString::fromUtf8(text.readAllStandardOutput()).simplified();
    for (const char* expected : {"STOK FİYAT LİSTESİ", "Firma: Test Narenciye", "Stok Grup 1: TURUNÇGİL",
                                 "C1 MANDALİNA KG 10,50", "A1 PORTAKAL KG 10,50", "Kayıt Sayısı: 2"})
        EXPECT_TRUE(printed.contains(QString::fromUtf8(expected))) << expected << "\n"
                                                                   << printed.toStdString();
}

TEST_F(StockPriceListTest, theExportIsThePopupEntryExeleAktarOnF5) {
    EXPECT_EQ(form->findChild<QPushButton*>("Excel"), nullptr) << "the window has no export button";
    EXPECT_EQ(widget<QAction>(form, "exportAction")->text(), QStringLiteral("Exele Aktar"));
    click(form, "Listele");
    const QString file = home.filePath("fiyatlistesi.xlsx");
    run->fileDialogs.queueSaveName(file);
    zitra::testing::pressKey(form, Qt::Key_F5);
    EXPECT_TRUE(QFile::exists(file));
}

TEST_F(StockPriceListTest, changingTheCurrentCardNeedsARoleThatMayChange) {
    click(form, "Listele");
    // The role is changed while the window is open, so the action has to read it when triggered
    // and not when the form is built.
    run->context.sirketBilgileri().YETKI = "N";
    widget<QAction>(form, "StokKartiDegistir")->trigger();
    EXPECT_EQ(run->prompter.messageTexts(), QStringList{"Değiştirme Yetkiniz Yok"});
    EXPECT_TRUE(opened.isEmpty());
    run->context.sirketBilgileri().YETKI = "A";
    // The list runs B1, C1, A1, so row 1 is C1.
    form->grid()->setCurrentIndex(form->grid()->model()->index(1, 0));
    widget<QAction>(form, "StokKartiDegistir")->trigger();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0]["KODU"].toString(), "C1");
    EXPECT_EQ(opened[0]["mode"].toString(), "change");
}

TEST(PriceTemplates, theDeliveredPriceDocumentTemplateReadsTheEditorsDatasets) {
    QFile file(deliveredTemplate("fiyatdegisim.prt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray xml = file.readAll();
    const report::ReportTemplate layout = report::parseTemplate(xml);
    EXPECT_EQ(layout.title, "FİYAT DEĞİŞİM BELGESİ");
    // The names are searched in the raw XML, so this shows that the template mentions each field,
    // not that a value gets printed.
    for (const char* field :
         {"stkfist.FISTAR", "stkdett.MALADI", "stkdett.ESFIYAT1TEMP", "stkdett.YSFIYAT1TEMP"})
        EXPECT_TRUE(xml.contains(field)) << field;
}

}  // namespace
}  // namespace zitra::stock::test
