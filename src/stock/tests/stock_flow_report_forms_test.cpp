/*
 * Drives the profit and loss window and the warehouse flow window through their widgets: list,
 * print to the preview, save as PDF and export to Excel. SetUp points the program home at a
 * temporary folder holding the two print templates, fixes today's date and writes one card with
 * one line in and one line out. A test opens a window with open(), which keeps it in form, and the
 * helpers then act on that window. The expected figures come from those two lines: 1000 in for
 * 2000 and 400 out for 1234.5.
 */
#include "stock/stock_flow_report_forms.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>

#include "export/tests/xlsx_reader.h"
#include "report/preview_window.h"
#include "report_form/report_form.h"
#include "session/lookup_models.h"
#include "stock/stock_count_report_form.h"
#include "testing/program_home.h"
#include "testing/test_context.h"
#include "testing/test_database.h"
#include "testing/widget_helpers.h"
#include "ui/date_box.h"

namespace zitra::stock {
namespace {

using zitra::testing::click;
using zitra::testing::widget;

// The clock is set to this date and both stock lines carry it, so the windows' default ranges take
// them in.
const QDate kToday(2024, 6, 20);

// Stands in for the program's lookup tables with two fixed warehouses, handed out under the name
// DepoT; another name gets null. The model stays a member, so this object must outlive the windows
// that show it, and reopen has nothing to reload.
class FlowWarehouses : public session::LookupModels {
  public:
    FlowWarehouses() {
        model.setHorizontalHeaderLabels({"SIRKOD", "KODU", "ADI"});
        model.appendRow({new QStandardItem("001"), new QStandardItem("1"), new QStandardItem("MERKEZ")});
        model.appendRow({new QStandardItem("001"), new QStandardItem("2"), new QStandardItem("SOĞUK HAVA")});
    }
    QAbstractItemModel* lookup(const QString& name) override { return name == "DepoT" ? &model : nullptr; }
    void reopen(const QString&) override {}
    QStandardItemModel model;
};

// Both windows beside the delivered templates, over a purchase and a sale of one card dated today.
class StockFlowFormsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        qputenv("ZITRA_HOME", home.path().toUtf8());
        QDir(home.path()).mkpath("WRAPOR");
        for (const char* name : {"karraporu.prt", "stokgiriscikisraporu.prt"}) {
            const QString target = QDir(home.path()).filePath(QStringLiteral("WRAPOR/") + name);
            ASSERT_TRUE(QFile::copy(zitra::testing::sourceDir() + "/share/WRAPOR/" + name, target));
            // QFile::copy takes the source file's permissions along, so a read-only template would
            // give a read-only copy.
            QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
        }
        db::Database& db = zitra::testing::testDatabase();
        run.context.setDatabase(&db);
        run.context.setLookups(&warehouses);
        run.context.sirketBilgileri().SIRKOD = zitra::testing::kCompany;
        run.context.sirketBilgileri().CompanyName = zitra::testing::kCompanyName;
        run.clock.setToday(kToday);
        zitra::testing::clearTables(
            {"stok", "stkdet", "irsstkdet", "kantargiris", "kasagiriscikis", "yuklemedetay"});
        // The two prices end up in the warehouse report's stock values: the 600 left make 1200 at
        // 2 and 1800 at 3.
        db.exec(
            "INSERT INTO stok (SIRKOD, KODU, ADI, BIRIM, ALISFIYAT, SFIYAT1TEMP) "
            "VALUES (?, '100', 'ELMA', 'KG', 2, 3)",
            {zitra::testing::kCompany});
        const QString sql =
            "INSERT INTO stkdet (SIRKOD, FISTUR, FISNO, SIRA, FISTAR, MALKODU, MALADI, BIRIMI, MIKTAR, "
            "TUTAR, "
            "DEPOKODU) VALUES (?, ?, 1, ?, ?, '100', 'ELMA', 'KG', ?, ?, 1)";
        db.exec(sql, {zitra::testing::kCompany, 10, 1, kToday, 1000, 2000});
        db.exec(sql, {zitra::testing::kCompany, 20, 2, kToday, 400, 1234.5});
        registerStockReportForms(run.context.forms());
    }
    void TearDown() override {
        // The window goes first, while the context and the warehouse model it was opened on still
        // exist. If a test has already deleted it, the QPointer is null and the delete does
        // nothing.
        delete form.data();
        zitra::testing::restoreProgramHome();
    }

    report_form::ReportForm* open(const char* className) {
        form =
            qobject_cast<report_form::ReportForm*>(run.context.forms().open(QString::fromLatin1(className)));
        EXPECT_TRUE(form);
        return form;
    }

    // Prints to the preview and saves the PDF from it; the PDF's text with its blanks run together.
    QString printedText() {
        click(form, "Yazdir");
        report::ReportPreview* preview = form->preview();
        if (!preview) {
            ADD_FAILURE() << "no preview";
            return {};
        }
        const QString pdf = QDir(home.path()).filePath("rapor.pdf");
        // Removes the file of an earlier round, so the text read below cannot be an old print's.
        QFile::remove(pdf);
        run.fileDialogs.queueSaveName(pdf);
        click(preview, "pdfButton");
        preview->close();
        QProcess text;
        // Needs pdftotext on the path. With -layout the cells of a table row stay on one line, and
        // simplified() then cuts the gaps between columns to single blanks, so the expected texts
        // are written with single blanks too.
        text.start("pdftotext", {"-layout", pdf, "-"});
        EXPECT_TRUE(text.waitForFinished());
        return QString::fromUtf8(text.readAllStandardOutput()).simplified();
    }

    QString text(const char* name) { return widget<QLineEdit>(form, name)->text(); }

    QTemporaryDir home;
    zitra::testing::TestContext run;
    FlowWarehouses warehouses;
    QPointer<report_form::ReportForm> form;
};

TEST_F(StockFlowFormsTest, theProfitAndLossWindowShowsTheDefaultsItListsWith) {
    open(kProfitLossReportClass);
    EXPECT_EQ(form->windowTitle(), "İki Tarih Stok Kar-Zarar Raporu");
    EXPECT_EQ(widget<zitra::ui::DateBox>(form, "fromDate")->date(), kToday);
    EXPECT_EQ(widget<zitra::ui::DateBox>(form, "toDate")->date(), kToday);
    EXPECT_FALSE(form->findChild<QComboBox*>("warehouse"));
    click(form, "Listele");
    // Read after the listing, when the bounds must stand in the fields. The upper stock bound is a
    // run of letters here, while the warehouse window uses 999999999.
    EXPECT_EQ(text("stockFrom"), "0");
    EXPECT_EQ(text("stockTo"), "şşşşşşşşşşşşş");
    for (const char* key : {"mainGroup", "subGroup", "detailGroup", "account"}) {
        EXPECT_EQ(text((QByteArray(key) + "From").constData()), "0") << key;
        EXPECT_EQ(text((QByteArray(key) + "To").constData()), "999999999") << key;
    }
    ASSERT_EQ(form->rows().size(), 1u);
    EXPECT_TRUE(form->rows()[0].value("KARZARAR").isNull());  // sold 400 of 1000 for less than they cost
    EXPECT_EQ(form->summary()["SIRKET"].toString(), zitra::testing::kCompanyName);
    EXPECT_TRUE(form->summary().value("DEPOADI").toString().isEmpty());
    EXPECT_EQ(widget<QLabel>(form, "footer_CIKISLARINTUTARI")->text(), "1.234,50");
}

TEST_F(StockFlowFormsTest, enterEndsAtTheAccountToFieldOfTheProfitAndLossWindow) {
    open(kProfitLossReportClass);
    // Key presses and focusWidget() need an active window, so it is shown and waited for first.
    form->show();
    form->activateWindow();
    (void)QTest::qWaitForWindowActive(form);
    QWidget* last = widget<QWidget>(form, "accountTo");
    widget<QWidget>(form, "accountFrom")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), last);
    // On the last field Return neither moves on nor starts a listing, as the empty rows below
    // show.
    QTest::keyClick(last, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), last);
    EXPECT_TRUE(form->rows().empty());
}

TEST_F(StockFlowFormsTest, theWarehouseWindowListsInMainUnitsForTheChosenWarehouse) {
    open(kWarehouseFlowReportClass);
    EXPECT_EQ(form->windowTitle(), "Stok  Giriş Çıkış Raporu Depo Bazında");
    EXPECT_EQ(widget<zitra::ui::DateBox>(form, "fromDate")->date(), QDate(2024, 1, 1));
    EXPECT_EQ(widget<zitra::ui::DateBox>(form, "toDate")->date(), kToday);
    auto* warehouse = widget<QComboBox>(form, "warehouse");
    // The two warehouses of the lookup plus the entry for all of them at index 0.
    ASSERT_EQ(warehouse->count(), 3);
    EXPECT_EQ(warehouse->itemText(0), "TÜM DEPOLAR");

    click(form, "Listele");
    EXPECT_EQ(text("stockTo"), "999999999");
    ASSERT_EQ(form->rows().size(), 1u);
    EXPECT_DOUBLE_EQ(form->rows()[0]["KALAN"].toDouble(), 600);
    EXPECT_DOUBLE_EQ(form->rows()[0]["SATISBEDELI"].toDouble(), 1800);
    EXPECT_EQ(form->summary()["Birim"].toString(), "Ana Birim");
    EXPECT_EQ(form->summary()["DEPOADI"].toString(), "TÜM DEPOLAR");

    // Index 2 is SOĞUK HAVA, where neither line was booked. The rows of the first listing must go,
    // but the summary still names the warehouse that was asked for.
    warehouse->setCurrentIndex(2);
    click(form, "Listele");
    EXPECT_TRUE(form->rows().empty());
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"İstenilen Kriterlere Uygun Bilgi Bulunamadı"});
    EXPECT_EQ(form->summary()["DEPOADI"].toString(), "SOĞUK HAVA");
}

// The template is the stock in/out report's too: this report heads its first page with its own title.
TEST_F(StockFlowFormsTest, theWarehousePrintCarriesItsOwnTitle) {
    open(kWarehouseFlowReportClass);
    click(form, "Listele");
    click(form, "Yazdir");
    ASSERT_TRUE(form->preview());
    const QStringList first = form->preview()->prepared().texts(0);
    EXPECT_TRUE(first.contains("STOK  GİRİŞ ÇIKIŞ RAPORU DEPO BAZINDA")) << first.join('|').toStdString();
    form->preview()->close();
}

TEST_F(StockFlowFormsTest, aStockCodeBoundThatIsNoWholeNumberStopsTheListing) {
    open(kWarehouseFlowReportClass);
    // A good listing comes first, so that the empty rows at the end prove the refused one clears
    // what was there.
    click(form, "Listele");
    ASSERT_EQ(form->rows().size(), 1u);
    widget<QLineEdit>(form, "stockTo")->setText("12A");
    click(form, "Listele");
    EXPECT_TRUE(form->rows().empty());
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"'12A' geçerli bir tam sayı değil"});
}

TEST_F(StockFlowFormsTest, anEmptyResultIsNotExportedAndAListedOneIsWrittenAsTheGrid) {
    struct Case {
        const char* className;
        const char* header;
        const char* value;
    };
    for (const Case& c : {Case{kProfitLossReportClass, "Girş Maliyeti", "2000"},
                          Case{kWarehouseFlowReportClass, "Stok Alış  Değeri", "1200"}}) {
        SCOPED_TRACE(c.className);
        run.prompter.clearRecorded();
        open(c.className);
        widget<zitra::ui::DateBox>(form, "fromDate")->setDate(kToday.addDays(1));
        widget<zitra::ui::DateBox>(form, "toDate")->setDate(kToday.addDays(1));
        click(form, "Listele");
        // Counts the dialogs asked for so far; an unchanged number after the click shows that the
        // export stopped before asking for a file name.
        const qsizetype before = run.fileDialogs.requests().size();
        click(form, "Excel");
        EXPECT_EQ(run.prompter.messageTexts().last(), "Ekranda Aktarılacak Bilgi  Yok");
        EXPECT_EQ(run.fileDialogs.requests().size(), before);

        widget<zitra::ui::DateBox>(form, "fromDate")->setDate(kToday);
        widget<zitra::ui::DateBox>(form, "toDate")->setDate(kToday);
        click(form, "Listele");
        const QString file = QDir(home.path()).filePath(QString::fromLatin1(c.className) + ".xlsx");
        run.fileDialogs.queueSaveName(file);
        click(form, "Excel");
        QStringList cells;
        for (const auto& cell : zitra::exporting::testing::readFirstSheet(file).cells) cells << cell.value;
        EXPECT_TRUE(cells.contains(QString::fromUtf8(c.header))) << cells.join('|').toStdString();
        // The cells are compared as plain numbers, not in the printed form: 2000 is the purchase
        // amount and 1200 the 600 left at 2.
        EXPECT_TRUE(cells.contains(QString::fromLatin1(c.value))) << cells.join('|').toStdString();
        // TearDown deletes just the window that form points at, so each round has to delete its
        // own.
        delete form.data();
    }
}

TEST_F(StockFlowFormsTest, theDeliveredTemplatesPrintTheListedValues) {
    struct Case {
        const char* className;
        QStringList expected;
    };
    // The date lines follow from the default ranges of the two windows. In the warehouse row the
    // figures are 1000 in, 400 out and 600 left, then the amounts 2000 and 1234.5, then 600 at 3
    // and 600 at 2.
    const Case cases[] = {
        {kProfitLossReportClass,
         {"STOK KAR ZARAR", "Test Narenciye A.Ş.", "Tarih Aralığı: 20.06.2024 - 20.06.2024",
          "Malzeme Kodu Malzeme Adı Girişler Tutarı Çıkış Tutarı. Kar-Zarar", "100 ELMA 2.000,00 1.234,50",
          "TOPLAM : 2.000,00 1.234,50"}},
        {kWarehouseFlowReportClass,
         {"STOK GİRİŞ ÇIKIŞ RAPORU DEPO BAZINDA", "Tarih Aralığı: 01.01.2024 - 20.06.2024",
          "Depo: TÜM DEPOLAR Miktarlar: Ana Birim",
          "100 ELMA 1.000 400 600 KG 2.000,00 1.234,50 1.800,00 1.200,00",
          "TOPLAM : 2.000,00 1.234,50 1.800,00 1.200,00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        open(c.className);
        click(form, "Listele");
        const QString printed = printedText();
        for (const QString& expected : c.expected)
            EXPECT_TRUE(printed.contains(expected)) << expected.toStdString() << "\n"
                                                    << printed.toStdString();
        delete form.data();
    }
}

}  // namespace
}  // namespace zitra::stock
