/*
 * Checks the report of pallets taken in, loaded out and remaining, first through listPalletInOut()
 * and then through its window, the print preview and the exported PDF. The fixture gives each test
 * a temporary program home holding the print template, a context with a fixed date, and empty
 * tables that pallet() fills one weighed pallet at a time. The listing groups these by stock code,
 * counts a pallet as out once it has a loading date, and derives the remainder from the two. The
 * window test needs the template in place and the form registered before it opens anything, which
 * SetUp sees to.
 */
#include "orchard/pallet_in_out_report.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>

#include "orchard/orchard_forms.h"
#include "report/preview_window.h"
#include "report_form/report_form.h"
#include "testing/program_home.h"
#include "testing/test_context.h"
#include "testing/test_database.h"
#include "testing/widget_helpers.h"
#include "ui/date_box.h"

namespace zitra::orchard {
namespace {

using zitra::testing::click;
using zitra::testing::kCompany;
using zitra::testing::widget;

// Fixed, so that the window's default dates and the default weighing date agree on every run.
const QDate kPalletToday(2024, 6, 20);

class PalletInOutTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The variable belongs to the whole process, and its folder disappears with the fixture,
        // which is why TearDown restores the program home.
        qputenv("ZITRA_HOME", home.path().toUtf8());
        QDir(home.path()).mkpath("WRAPOR");
        const QString target = QDir(home.path()).filePath("WRAPOR/stokgiriscikisraporu.prt");
        // A fatal failure here ends SetUp, and GoogleTest then skips the test body, so no test
        // runs without its template.
        ASSERT_TRUE(
            QFile::copy(zitra::testing::sourceDir() + "/share/WRAPOR/stokgiriscikisraporu.prt", target));
        // QFile::copy carries the source's permissions over, so a read-only source tree would
        // otherwise give a read-only template.
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
        db::Database& db = zitra::testing::testDatabase();
        run.context.setDatabase(&db);
        run.context.sirketBilgileri().SIRKOD = kCompany;
        run.context.sirketBilgileri().CompanyName = zitra::testing::kCompanyName;
        run.clock.setToday(kPalletToday);
        zitra::testing::clearTables({"kantargirispalet", "stok", "firma"});
        registerOrchardForms(run.context.forms());
    }
    void TearDown() override {
        // The QPointer turns null if the window is already gone, and deleting null does nothing.
        // Doing it here, before the members are destroyed, means the window goes while the context
        // it was opened from still exists.
        delete form.data();
        zitra::testing::restoreProgramHome();
    }

    // One pallet; `loaded` empty: no loading date.
    void pallet(const QString& code, const QString& name, double crates, double kilograms,
                const QVariant& loaded = QVariant(), const QDate& weighed = kPalletToday, double exporter = 1,
                double producer = 2, const QString& company = kCompany, double type = 10,
                const QString& palletNumber = QString()) {
        // The counter runs on across the tests of the process, so no two pallets share a
        // GIRISKODU. It also serves as the pallet number unless a test passes one, as for two rows
        // under "P7".
        static int number = 0;
        zitra::testing::testDatabase().exec(
            "INSERT INTO kantargirispalet (SIRKOD, FISTUR, GIRISKODU, GIRISTARIHI, FIRKOD, UFIRKOD, MALKODU, "
            "MALADI, "
            "PALETNO, "
            "ADET, NET, YUKLEMETARIHI) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {company, type, ++number, weighed, exporter, producer, code, name,
             palletNumber.isEmpty() ? QString::number(number) : palletNumber, crates, kilograms,
             loaded.isValid() ? loaded : QVariant(QMetaType::fromType<QDate>())});
    }

    // Leaves the stock, exporter and producer ranges empty, so that company and dates are the only
    // limits; a test narrows the copy it gets.
    PalletInOutFilter everything() const {
        PalletInOutFilter filter;
        filter.company = kCompany;
        filter.from = QDate(2024, 1, 1);
        filter.to = kPalletToday;
        return filter;
    }

    // The window is kept in the fixture so that TearDown can delete it. A class that is not
    // registered, or a window of another type, gives null and fails the expectation.
    report_form::ReportForm* open() {
        form = qobject_cast<report_form::ReportForm*>(
            run.context.forms().open(QString::fromLatin1(kPalletInOutReportClass)));
        EXPECT_TRUE(form);
        return form;
    }

    QTemporaryDir home;
    zitra::testing::TestContext run;
    QPointer<report_form::ReportForm> form;
};

// A missing or NULL figure also reads as 0 here, so tests that care about the difference ask
// isValid() on the value itself.
double palletField(const QVariantMap& row, const char* name) {
    return row.value(QString::fromLatin1(name)).toDouble();
}

TEST_F(PalletInOutTest, loadedPalletsLeaveTheRemainderAndUnloadedProductsShowNoOutFigures) {
    // Two loaded and three unloaded pallets of 40 crates and 800 kg: in 5 / 200 / 4000, out 2 / 80
    // / 1600, remaining 3 / 120 / 2400.
    for (int i = 0; i < 2; ++i) pallet("100", "ELMA", 40, 800, kPalletToday);
    for (int i = 0; i < 3; ++i) pallet("100", "ELMA", 40, 800);
    // Two rows under one pallet number are two pallets.
    pallet("200", "ARMUT", 30, 512.3456, QVariant(), kPalletToday, 1, 2, kCompany, 10, "P7");
    pallet("200", "ARMUT", 30, 500, QVariant(), kPalletToday, 1, 2, kCompany, 10, "P7");
    const auto rows = listPalletInOut(zitra::testing::testDatabase(), everything());
    ASSERT_EQ(rows.size(), 2u);
    const QVariantMap& apples = rows[0];
    EXPECT_EQ(apples["KODU"].toString(), "100");
    const struct {
        const char* field;
        double value;
    } expected[] = {{"GIRISPALET", 5}, {"GIRISKASA", 200}, {"GIRISLER", 4000},
                    {"CIKISPALET", 2}, {"CIKISKASA", 80},  {"CIKISLAR", 1600},
                    {"KALANPALET", 3}, {"KALANKASA", 120}, {"KALAN", 2400}};
    for (const auto& e : expected) EXPECT_DOUBLE_EQ(palletField(apples, e.field), e.value) << e.field;
    const QVariantMap& pears = rows[1];
    // With nothing loaded the out figures have no value, yet the remainder below is still the full
    // intake: the missing figure must count as 0 in the subtraction and not make the result NULL.
    for (const char* out : {"CIKISPALET", "CIKISKASA", "CIKISLAR"})
        EXPECT_FALSE(pears.value(out).isValid()) << out;
    // 512.3456 + 500: the decimals of the weight survive the sum unrounded.
    EXPECT_DOUBLE_EQ(palletField(pears, "GIRISLER"), 1012.3456);
    EXPECT_DOUBLE_EQ(palletField(pears, "KALAN"), 1012.3456);
    EXPECT_DOUBLE_EQ(palletField(pears, "KALANPALET"), 2);
}

TEST_F(PalletInOutTest, onlyARealLoadingDateCountsAPalletOut) {
    pallet("100", "ELMA", 10, 100, kPalletToday);
    pallet("100", "ELMA", 10, 100);  // NULL
    // The zero date stands for "not loaded" in rows the weighing station wrote.
    pallet("100", "ELMA", 10, 100, QStringLiteral("0000-00-00"));
    const auto rows = listPalletInOut(zitra::testing::testDatabase(), everything());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_DOUBLE_EQ(palletField(rows[0], "GIRISPALET"), 3);
    EXPECT_DOUBLE_EQ(palletField(rows[0], "CIKISPALET"), 1);
    // Three pallets of 10 crates less the one that was loaded. Had the zero date counted as
    // loading, 10 would remain.
    EXPECT_DOUBLE_EQ(palletField(rows[0], "KALANKASA"), 20);
}

TEST_F(PalletInOutTest, theFiltersAndTheirOpenLowerBounds) {
    pallet("100", "ELMA", 1, 10);
    pallet("100", "ELMA", 1, 10, kPalletToday,
           QDate(2023, 12, 31));  // weighed before the range, loaded in it
    // A code that sorts before "0", with exporter and producer 0, tells an empty lower bound from
    // one read as "0" or "1": either reading would drop this row.
    pallet("-5", "EKSİ", 1, 10, QVariant(), kPalletToday, 0, 0);
    pallet("ÜZÜM", "ÜZÜM", 1, 10, QVariant(), kPalletToday, 7, 8);
    pallet("100", "ELMA", 1, 10, QVariant(), kPalletToday, 1, 2, QStringLiteral("XYZ"));
    pallet("100", "ELMA", 1, 10, QVariant(), kPalletToday, 1, 2, kCompany, 20);
    // Expected codes are compared in listed order, so each case checks the sorting as well as the
    // filter.
    struct Case {
        const char* name;
        OpenRange stock;
        OpenRange exporter;
        OpenRange producer;
        QStringList codes;
    } cases[] = {
        {"open ranges", {}, {}, {}, {"-5", "100", "ÜZÜM"}},
        {"empty from limits nothing",
         {"", "şşşşşşşşşşşşş"},
         {"", "999999999"},
         {"", "999999999"},
         {"-5", "100", "ÜZÜM"}},
        {"a code from", {"0", "şşşşşşşşşşşşş"}, {}, {}, {"100", "ÜZÜM"}},
        {"one code", {"ÜZÜM", "ÜZÜM"}, {}, {}, {"ÜZÜM"}},
        {"an exporter from", {}, {"1", ""}, {}, {"100", "ÜZÜM"}},
        {"an exporter to", {}, {"", "6"}, {}, {"-5", "100"}},
        {"a producer", {}, {}, {"8", "8"}, {"ÜZÜM"}},
    };
    for (const Case& c : cases) {
        // Starts from a fresh filter in each round, so no range carries over from the case before.
        PalletInOutFilter filter = everything();
        filter.stockCode = c.stock;
        filter.exporter = c.exporter;
        filter.producer = c.producer;
        QStringList codes;
        for (const QVariantMap& row : listPalletInOut(zitra::testing::testDatabase(), filter))
            codes << row["KODU"].toString();
        EXPECT_EQ(codes, c.codes) << c.name;
    }
}

TEST_F(PalletInOutTest, theWindowFillsOnlyTheEmptyToBoxesAndPrintsItsOwnColumns) {
    // Gives exporter account 1 a name, which the summary shows below once the range is narrowed to
    // that account.
    zitra::testing::testDatabase().exec(
        "INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI) VALUES (?, 1, 'İHRACATÇI A.Ş.')", {kCompany});
    for (int i = 0; i < 2; ++i) pallet("100", "ELMA", 40, 800, kPalletToday);
    for (int i = 0; i < 3; ++i) pallet("100", "ELMA", 40, 800);
    open();
    EXPECT_EQ(form->windowTitle(), "Cari Hesap Bazında Giriş Çıkış Raporu");
    // The range opens at the first of January of the current year and ends today.
    EXPECT_EQ(widget<zitra::ui::DateBox>(form, "fromDate")->date(), QDate(2024, 1, 1));
    EXPECT_EQ(widget<zitra::ui::DateBox>(form, "toDate")->date(), kPalletToday);
    widget<QLineEdit>(form, "exporterFrom")->setText("1");
    widget<QLineEdit>(form, "exporterTo")->setText("1");
    click(form, "Listele");
    // An empty lower box means no lower limit and stays empty after listing, while an empty upper
    // box is filled with the highest value.
    for (const char* box : {"stockFrom", "producerFrom"})
        EXPECT_TRUE(widget<QLineEdit>(form, box)->text().isEmpty()) << box;
    EXPECT_EQ(widget<QLineEdit>(form, "stockTo")->text(), "şşşşşşşşşşşşş");
    EXPECT_EQ(widget<QLineEdit>(form, "producerTo")->text(), "999999999");
    ASSERT_EQ(form->rows().size(), 1u);
    EXPECT_EQ(form->summary()["CARIHESAPADI"].toString(), "İHRACATÇI A.Ş.");
    EXPECT_TRUE(form->summary()["Birim"].toString().isEmpty());
    // Three unloaded pallets of 800 kg, written with the Turkish thousands point.
    EXPECT_EQ(widget<QLabel>(form, "footer_KALAN")->text(), "2.400");

    click(form, "Yazdir");
    report::ReportPreview* preview = form->preview();
    ASSERT_TRUE(preview);
    // The template is shared with the stock in/out reports: the first page is headed with this one's title.
    const QStringList first = preview->prepared().texts(0);
    EXPECT_TRUE(first.contains("MALZEME GİRİŞ ÇIKIŞ RAPORU")) << first.join('|').toStdString();
    // Both spacings of the other reports' heading are looked for, since a title with two spaces
    // would slip past a search for one.
    for (const QString& text : first)
        EXPECT_FALSE(text.contains("STOK GİRİŞ") || text.contains("STOK  GİRİŞ")) << text.toStdString();
    const QString pdf = QDir(home.path()).filePath("rapor.pdf");
    // The file name has to be queued before the click, because the save dialog asks for it during
    // the export.
    run.fileDialogs.queueSaveName(pdf);
    click(preview, "pdfButton");
    preview->close();
    QProcess text;
    // The "-" sends the text to standard output. If pdftotext cannot be started, waitForFinished()
    // returns false and the test stops here.
    text.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(text.waitForFinished());
    // The layout mode pads columns with spaces; simplified() reduces each run to one, so a printed
    // row can be matched as a single string.
    const QString printed = QString::fromUtf8(text.readAllStandardOutput()).simplified();
    EXPECT_TRUE(printed.contains("MALZEME GİRİŞ ÇIKIŞ RAPORU")) << printed.toStdString();
    // In, out and remaining follow each other as pallets, crates and kilograms.
    EXPECT_TRUE(printed.contains("ELMA 5 200 4.000 2 80 1.600 3 120 2.400")) << printed.toStdString();
    EXPECT_FALSE(printed.contains("DEPO BAZINDA")) << printed.toStdString();
    EXPECT_FALSE(printed.contains("Girişlerin Tutarı")) << printed.toStdString();
}

}  // namespace
}  // namespace zitra::orchard
