/*
 * Tests the list of fitted materials through its form: choosing dates, listing, messages, printing
 * and keys. Each test starts from three serials dated before, on and after a fixed today, so one
 * listing shows both ends of the range. The print test saves the preview as a PDF and reads its
 * text back. The tests need the test database, ZITRA_SOURCE_DIR pointing at the delivered
 * template, and pdftotext on the path.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

#include "report/preview_window.h"
#include "report_form/report_form.h"
#include "stock/material_serials.h"
#include "stock/serial_windows.h"
#include "testing/program_home.h"
#include "testing/test_context.h"
#include "testing/test_database.h"
#include "testing/widget_helpers.h"
#include "ui/date_box.h"

namespace zitra::stock {
namespace {

using zitra::testing::click;
using zitra::testing::pressKey;
using zitra::testing::widget;

// The register with three fittings, the delivered template beside a program of its own.
class AssemblyListTest : public ::testing::Test {
  protected:
    void SetUp() override {
        qputenv("ZITRA_HOME", home.path().toUtf8());
        QDir(home.path()).mkpath("WRAPOR");
        const QString target = QDir(home.path()).filePath("WRAPOR/URUNSERI.prt");
        ASSERT_TRUE(QFile::copy(
            QDir(qEnvironmentVariable("ZITRA_SOURCE_DIR")).filePath("share/WRAPOR/URUNSERI.prt"), target));
        // A copied file takes over the permissions of its source, so a read-only template would
        // give a read-only copy.
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);

        db::Database& db = zitra::testing::testDatabase();
        run.context.setDatabase(&db);
        run.context.sirketBilgileri().SIRKOD = zitra::testing::kCompany;
        run.context.sirketBilgileri().CompanyName = zitra::testing::kCompanyName;
        // Set before the form opens, because its date boxes take their first value from this
        // clock.
        run.clock.setToday(QDate(2026, 12, 17));
        zitra::testing::clearTables({"urunseri"});
        const auto fit = [](const char* serial, const QDate& date, const char* plate) {
            saveMaterialSerial(zitra::testing::testDatabase(), {{"SERINO", serial},
                                                                {"TARIH", date},
                                                                {"ARACPLAKASI", plate},
                                                                {"MODELI", "2020"},
                                                                {"MARKASI", "KAMYON"},
                                                                {"RENGI", "BEYAZ"},
                                                                {"MALADI", "POMPA"},
                                                                {"ACIKLAMA", "ÖN"}});
        };
        // MS-2 falls on today, MS-1 sixteen days earlier and MS-3 one day later, just outside a
        // range that ends today.
        fit("MS-1", QDate(2026, 12, 1), "07 ABC 01");
        fit("MS-2", QDate(2026, 12, 17), "07 ABC 02");
        fit("MS-3", QDate(2026, 12, 18), "07 ABC 03");

        registerSerialForms(run.context.forms());
        form = qobject_cast<report_form::ReportForm*>(
            run.context.forms().open(QString::fromLatin1(kAssemblyListClass)));
        ASSERT_TRUE(form);
    }
    void TearDown() override {
        // Runs even when SetUp stops early; the pointer is then null and deleting it does nothing.
        // The form goes first, while the context it was opened from still exists.
        delete form.data();
        zitra::testing::restoreProgramHome();
    }
    // Moves the lower date alone; the upper one stays where it was, which is today on a new form.
    void listFrom(const QDate& from) {
        widget<zitra::ui::DateBox>(form, "fromDate")->setDate(from);
        click(form, "Listele");
    }
    QStringList listedSerials() const {
        QStringList serials;
        for (const QVariantMap& row : form->rows()) serials << row.value("SERINO").toString();
        return serials;
    }

    // Members are destroyed in reverse order, so the directory is removed after the context.
    QTemporaryDir home;
    zitra::testing::TestContext run;
    QPointer<report_form::ReportForm> form;
};

TEST_F(AssemblyListTest, theRangeIncludesBothDaysAndOpensOnToday) {
    EXPECT_EQ(widget<zitra::ui::DateBox>(form, "fromDate")->date(), QDate(2026, 12, 17));
    EXPECT_EQ(widget<zitra::ui::DateBox>(form, "toDate")->date(), QDate(2026, 12, 17));
    // The untouched range is 17 to 17 December and finds MS-2. Moved back to the 1st it also takes
    // MS-1, dated exactly on the lower bound.
    click(form, "Listele");
    EXPECT_EQ(listedSerials(), QStringList{"MS-2"});
    listFrom(QDate(2026, 12, 1));
    EXPECT_EQ(listedSerials(), (QStringList{"MS-1", "MS-2"}));
    EXPECT_TRUE(run.prompter.messageTexts().isEmpty());
}

TEST_F(AssemblyListTest, anEmptyRangeAndAnEmptyPrintEachSaySo) {
    // This first listing, 2 to 17 December, still finds MS-2 and says nothing. Once the end moves
    // to the 16th nothing is left, so the second listing gives the first message and printing
    // gives the other.
    listFrom(QDate(2026, 12, 2));
    widget<zitra::ui::DateBox>(form, "toDate")->setDate(QDate(2026, 12, 16));
    click(form, "Listele");
    click(form, "Yazdir");
    EXPECT_EQ(run.prompter.messageTexts(),
              (QStringList{"Belirtilen Tarih Aralığında Bilgi Yok", "Ekranda Yazıdırılacak Bilgi Yok"}));
    EXPECT_FALSE(form->preview());
}

TEST_F(AssemblyListTest, theDeliveredTemplatePrintsTheHeaderAndTheListedFittings) {
    listFrom(QDate(2026, 12, 1));
    click(form, "Yazdir");
    report::ReportPreview* preview = form->preview();
    ASSERT_TRUE(preview);
    const QString pdf = QDir(home.path()).filePath("montaj.pdf");
    // The name is queued before the click, since the click is what asks for it.
    run.fileDialogs.queueSaveName(pdf);
    click(preview, "pdfButton");
    preview->close();
    QProcess text;
    text.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(text.waitForFinished());
    // The layout option keeps each printed row on one line, and simplified() reduces the column
    // gaps to single spaces, so a whole row can be compared as one text.
    const QString printed = QString::fromUtf8(text.readAllStandardOutput()).simplified();
    for (const char* expected :
         {"MALZEME MONTAJ LİSTESİ", "Test Narenciye A.Ş.", "Tarih Aralığı: 01.12.2026 - 17.12.2026",
          "MS-1 POMPA 01.12.2026 07 ABC 01 2020 KAMYON", "MS-2 POMPA 17.12.2026 07 ABC 02 2020 KAMYON",
          "Kayıt Sayısı: 2"})
        EXPECT_TRUE(printed.contains(QString::fromUtf8(expected))) << expected << "\n"
                                                                   << printed.toStdString();
    EXPECT_FALSE(printed.contains("MS-3"));
}

TEST_F(AssemblyListTest, itOnlyListsAndPrintsAndTheKeysDoTheSame) {
    EXPECT_EQ(form->findChild<QPushButton*>("Excel"), nullptr);
    EXPECT_EQ(form->findChild<QAction*>("exportAction"), nullptr);
    widget<zitra::ui::DateBox>(form, "fromDate")->setDate(QDate(2026, 12, 1));
    // F3 stands for Listele and finds MS-1 and MS-2; F4 stands for Yazdir and opens the preview.
    pressKey(form, Qt::Key_F3);
    EXPECT_EQ(form->rows().size(), 2u);
    pressKey(form, Qt::Key_F4);
    ASSERT_TRUE(form->preview());
    form->preview()->close();
}

}  // namespace
}  // namespace zitra::stock
