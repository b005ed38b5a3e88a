// The labour reports: their figures against the real database, and "Puantaj Rapuru" driven as a user does,
// down to the payment of a worker's balance.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>

#include "labour/labour_forms.h"
#include "labour/labour_reports.h"
#include "labour/tests/labour_test_support.h"
#include "report/preview_window.h"
#include "report/template_xml.h"
#include "report_form/report_form.h"
#include "session/form_registry.h"
#include "testing/program_home.h"
#include "testing/test_context.h"
#include "testing/widget_helpers.h"

using namespace zitra::labour;
using namespace zitra::labour::support;
namespace dt = zitra::documents::test;
using zitra::testing::shownRowCount;
using zitra::testing::shownText;
using zitra::testing::widget;

namespace {

// A stored time-sheet line of the worker.
void sheetLine(double sheet, double sira, double worker, const QDate& day, double days, double hours,
               double daily, double hourly, double project = 0, double group = 0) {
    // MIKTAR holds the days and PARCASAYIS the hours, each with its own price in FIYATI and
    // ALISFIYATI. The amount is worked out here and not by the caller: 1 day at 100 and 2 hours at
    // 15 give 130. IRSNO takes the day of the month.
    exec(QStringLiteral(
             "INSERT INTO stkdet (SIRKOD, FISTUR, FISNO, SIRA, OZELKODU, FIRKOD, FIRMAADI, FISTAR, IRSNO, "
             "MIKTAR, PARCASAYIS, FIYATI, ALISFIYATI, TUTAR, TGKODU, FIRMAGRUPKODU) VALUES (?, 350, ?, ?, "
             "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
         {company(), sheet, sira, sira, worker, QStringLiteral("İŞÇİ %1").arg(worker), day, double(day.day()),
          days, hours, daily, hourly, days * daily + hours * hourly, project, group});
}

// The base filter that the range cases narrow. Project and groups stay at their defaults, which
// limit nothing: both workers of the fixture come through.
LabourFilter march() {
    LabourFilter filter;
    filter.company = company();
    filter.from = QDate(2026, 3, 1);
    filter.to = QDate(2026, 3, 31);
    return filter;
}

// Points into the caller's vector, so it holds only while that vector lives unchanged. Null means
// the worker is not listed; callers check this before reading.
const QVariantMap* workerRow(const std::vector<QVariantMap>& rows, double worker) {
    for (const QVariantMap& row : rows)
        if (row.value("FIRKOD").toDouble() == worker)
            return &row;
    return nullptr;
}

// Besides the lines that count, it stores some that must not: a day and a payment in April, and a
// movement of another kind. Each is large enough to show in the totals if it slipped in.
struct ReportFixture {
    ReportFixture() {
        clearLabour();
        // These tables are named in addition to what clearLabour() covers, as payments left by
        // another test would change the balance.
        zitra::testing::clearTables({"odemedetay", "fgrup", "ticarigrup"});
        // Worker 101: three days at 100, two hours at 15 on the 4th; paid 100 cash and 50 by transfer.
        sheetLine(1, 1, 101, QDate(2026, 3, 3), 1, 0, 100, 15);
        sheetLine(2, 1, 101, QDate(2026, 3, 4), 1, 2, 100, 15);
        // The one line of this worker in project 7, which is enough to bring him into a report
        // limited to that project.
        sheetLine(3, 1, 101, QDate(2026, 3, 5), 1, 0, 100, 15, 7);
        // Worker 102: half a day on the 4th, in another month the same day number, in project 7.
        sheetLine(2, 2, 102, QDate(2026, 3, 4), 0.5, 0, 200, 0, 7, 3);
        sheetLine(9, 1, 102, QDate(2026, 4, 4), 1, 0, 200, 0, 7, 3);
        // The second payment, 999, falls in April and must stay out of a March report.
        exec(QStringLiteral(
                 "INSERT INTO odemedetay (SIRKOD, FISTUR, FISNO, SIRA, FIRKOD, FISTAR, TUTAR) VALUES "
                 "(?, 23, 1, 1, 101, '2026-03-10', 100), (?, 23, 2, 1, 101, '2026-04-10', 999)"),
             {company(), company()});
        // Two movements on one day that differ in kind: the 50 of kind '4' counts as a transfer,
        // the 1000 of kind '350' must not count as paid.
        exec(QStringLiteral(
                 "INSERT INTO carihareket (SIRKOD, FIRKOD, TARIH, ISLEMTURU, TUTAR) VALUES (?, 101, "
                 "'2026-03-11', '4', 50), (?, 101, '2026-03-11', '350', 1000)"),
             {company(), company()});
    }
};

}  // namespace

// Follows the stored lines of both workers through to the balance, with the columns Y and M
// numbered by day of the month.
TEST(LabourReport, daysHoursWagesPaymentsAndWhatIsLeft) {
    ReportFixture f;
    const auto rows = labourReport(db(), march());
    ASSERT_EQ(rows.size(), 2u);
    const QVariantMap* worker = workerRow(rows, 101);
    ASSERT_TRUE(worker);
    EXPECT_DOUBLE_EQ(worker->value("Y3").toDouble(), 1);
    EXPECT_DOUBLE_EQ(worker->value("M4").toDouble(), 2);
    // A day without a line stays null rather than 0, so the two can be told apart.
    EXPECT_TRUE(worker->value("Y1").isNull());
    EXPECT_DOUBLE_EQ(worker->value("YEVMIYETOPLAM").toDouble(), 3);
    EXPECT_DOUBLE_EQ(worker->value("MESAITOPLAM").toDouble(), 2);
    EXPECT_DOUBLE_EQ(worker->value("TUTARMESAI").toDouble(), 30);
    EXPECT_DOUBLE_EQ(worker->value("TUTARYEVMIYE").toDouble(), 300);
    EXPECT_DOUBLE_EQ(worker->value("TOPLAM").toDouble(), 330);
    EXPECT_DOUBLE_EQ(worker->value("YEVMIYEFIYAT").toDouble(), 100);
    EXPECT_DOUBLE_EQ(worker->value("MESAIFIYAT").toDouble(), 15);
    EXPECT_DOUBLE_EQ(worker->value("nakit").toDouble(), 100);
    EXPECT_DOUBLE_EQ(worker->value("havale").toDouble(), 50);
    // 3 days at 100 and 2 hours at 15 make 330; less 100 in cash and 50 by transfer, 180 is left.
    EXPECT_DOUBLE_EQ(worker->value("kalan").toDouble(), 180);
    const QVariantMap* other = workerRow(rows, 102);
    ASSERT_TRUE(other);
    EXPECT_DOUBLE_EQ(other->value("Y4").toDouble(), 0.5);
    // With no hours worked there is no hourly price to show, so it is null, while the amount for
    // hours is still a number, 0.
    EXPECT_TRUE(other->value("MESAIFIYAT").isNull());
    EXPECT_DOUBLE_EQ(other->value("TUTARMESAI").toDouble(), 0);
    // Half a day at 200, with nothing paid.
    EXPECT_DOUBLE_EQ(other->value("kalan").toDouble(), 100);
}

// Each case changes the base filter in one respect and states who must remain, so a failure points
// to one limit.
TEST(LabourReport, theRangesAndThePeriodChooseTheLines) {
    ReportFixture f;
    struct Case {
        const char* name;
        QDate from, to;
        CodeBounds project, group;
        std::vector<double> workers;
        double y4Of102;
    };
    // Bounds are a lower and an upper code as text, and an empty end is open. From 8 up nobody
    // remains, since the stored projects are 0 and 7. Group 3 is held by 102 alone. Over two
    // months the 4th of March and of April share Y4: 0.5 + 1 = 1.5.
    const Case cases[] = {
        {"project 7 and up", {2026, 3, 1}, {2026, 3, 31}, {"7", ""}, {}, {101, 102}, 0.5},
        {"project 8 and up", {2026, 3, 1}, {2026, 3, 31}, {"8", ""}, {}, {}, 0},
        {"group 3 only", {2026, 3, 1}, {2026, 3, 31}, {}, {"3", "3"}, {102}, 0.5},
        // Two months: the same day number adds up.
        {"march and april", {2026, 3, 1}, {2026, 4, 30}, {}, {}, {101, 102}, 1.5},
    };
    for (const Case& c : cases) {
        LabourFilter filter = march();
        filter.from = c.from;
        filter.to = c.to;
        filter.project = c.project;
        filter.groups[0] = c.group;
        const auto rows = labourReport(db(), filter);
        std::vector<double> workers;
        for (const QVariantMap& row : rows) workers.push_back(row.value("FIRKOD").toDouble());
        // Compares the whole list, so an extra worker, a missing one or another order fails as
        // well.
        EXPECT_EQ(workers, c.workers) << c.name;
        // The figure is checked where 102 is listed; his absence is already judged by the
        // comparison above.
        if (const QVariantMap* other = workerRow(rows, 102)) {
            EXPECT_DOUBLE_EQ(other->value("Y4").toDouble(), c.y4Of102) << c.name;
        }
    }
}

// The two İŞÇİ lines of foreman 500 must merge into one row across slips, 2 + 3 = 5 days and 800 +
// 1200 = 2000, while his ÇAVUŞ line keeps a row of its own.
TEST(ForemanTotals, daysAndAmountsPerForemanAndKind) {
    clearLabour();
    exec(QStringLiteral(
             "INSERT INTO stkdet (SIRKOD, FISTUR, FISNO, SIRA, FIRKOD, FIRMAADI, MALADI, FISTAR, MIKTAR, "
             "TUTAR) VALUES (?, 300, 1, 1, 500, 'ALİ', 'İŞÇİ', '2026-03-02', 2, 800), (?, 300, 2, 1, 500, "
             "'ALİ', 'İŞÇİ', '2026-03-03', 3, 1200), (?, 300, 2, 2, 500, 'ALİ', 'ÇAVUŞ', '2026-03-03', 1, "
             "600), (?, 300, 3, 1, 600, 'VELİ', 'İŞÇİ', '2025-12-31', 9, 9)"),
         {company(), company(), company(), company()});
    const auto rows = foremanTotals(db(), company(), QDate(2026, 1, 1), QDate(2026, 3, 17));
    // The line of foreman 600 is dated one day before the range and must not add a third row.
    // ÇAVUŞ comes before İŞÇİ, so the merged row is the second.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].value("MALADI").toString(), QStringLiteral("İŞÇİ"));
    EXPECT_DOUBLE_EQ(rows[1].value("MIKTAR").toDouble(), 5);
    EXPECT_DOUBLE_EQ(rows[1].value("TUTAR").toDouble(), 2000);
    // A range without lines gives an empty list, not a row of zeros.
    EXPECT_TRUE(foremanTotals(db(), company(), QDate(2027, 1, 1), QDate(2027, 2, 1)).empty());
    EXPECT_EQ(monthName(2), QStringLiteral("ŞUBAT"));
}

namespace {

// A payment slip window of the test's own: it records what the report handed it.
struct RecordedPayment {
    // The hand-off is kept as a copy, because the request is lent to the form maker by reference
    // for the length of the call.
    QString className;
    zitra::session::PaymentHandOff handed;
};

}  // namespace

TEST(LabourReportWindow, cashPaymentOfTheCurrentWorkersBalance) {
    ReportFixture f;
    zitra::testing::TestContext run;
    run.logInAdministrator();
    // The test sets no dates itself: with this day the form's own range must list March, which
    // also decides the balance paid below.
    run.clock.setToday(QDate(2026, 3, 20));
    std::vector<RecordedPayment> payments;
    zitra::testing::registerFormTakingAnyRequest(
        run.context.forms(), QStringLiteral("TodemeGirisi"),
        [&payments](zitra::session::FormContext&, const std::any& request) -> QWidget* {
            // The pointer form of any_cast gives null for another type instead of throwing, so a
            // request of the wrong kind records nothing and the count below fails.
            if (const auto* handed = std::any_cast<zitra::session::PaymentHandOff>(&request))
                payments.push_back({QStringLiteral("TodemeGirisi"), *handed});
            return new QWidget;
        });
    registerLabourForms(run.context.forms());
    std::unique_ptr<QWidget> window(run.context.forms().open(QString::fromLatin1(kLabourReportClass), {}));
    auto* form = dynamic_cast<zitra::report_form::ReportForm*>(window.get());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Puantaj Rapuru"));
    EXPECT_FALSE(widget<QPushButton>(form, "CariVirman")->isEnabled());
    zitra::testing::click(form, "Listele");
    QTableView* grid = form->grid();
    ASSERT_EQ(shownRowCount(grid), 2);
    EXPECT_EQ(shownText(grid, 0, 1), QStringLiteral("İŞÇİ 101"));
    EXPECT_EQ(form->summary().value("AY").toString(), QStringLiteral("MART"));
    // The payment is made for the current row, so one is chosen before the click; the check above
    // has shown that row 0 is worker 101.
    grid->setCurrentIndex(grid->model()->index(0, 0));
    zitra::testing::click(form, "NakitOdeme");
    ASSERT_EQ(payments.size(), 1u);
    // The same FISTUR as the cash payment stored by the fixture, here for a new slip and not an
    // existing one.
    EXPECT_DOUBLE_EQ(payments[0].handed.slip.FISTUR, 23);
    EXPECT_FALSE(payments[0].handed.slip.OpenExisting);
    EXPECT_DOUBLE_EQ(payments[0].handed.FIRKOD, 101);
    EXPECT_EQ(payments[0].handed.FIRADI, QStringLiteral("İŞÇİ 101"));
    // The balance is handed over, not the wages: 330 less the 150 already paid.
    EXPECT_DOUBLE_EQ(payments[0].handed.TUTAR, 180);
}

// Parses each template without printing it, so it proves that the files are present and well
// formed, not that their fields match the reports.
TEST(LabourTemplates, theDeliveredTemplatesAreReadable) {
    for (const char* name :
         {"wındowsrapor/Yevmiye.prt", "WRAPOR/yevmiyefisi.prt", "WRAPOR/servisdokumu.prt",
          "WRAPOR/yevmiyetoplami.prt", "WRAPOR/yevmiyeraporu.prt", "WRAPOR/yevmiyeraporugenel.prt"}) {
        SCOPED_TRACE(name);
        // The name is read as UTF-8 because the first path contains a dotless ı.
        QFile file(zitra::testing::sourceDir() + "/share/" + QString::fromUtf8(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_NO_THROW(zitra::report::parseTemplate(file.readAll()));
    }
}

TEST(LabourReportWindow, theGeneralPrintShowsEachWorkersBalance) {
    ReportFixture f;
    QTemporaryDir home;
    // Set before the context and the form exist, so that they meet the temporary home from the
    // start. The variable holds for the whole process.
    qputenv("ZITRA_HOME", home.path().toUtf8());
    QDir(home.path()).mkpath("WRAPOR");
    // The new home is empty, so the templates the report prints with are copied in.
    for (const char* name : {"yevmiyeraporu.prt", "yevmiyeraporugenel.prt"})
        ASSERT_TRUE(QFile::copy(zitra::testing::sourceDir() + "/share/WRAPOR/" + name,
                                QDir(home.path()).filePath(QStringLiteral("WRAPOR/") + name)));
    zitra::testing::TestContext run;
    run.logInAdministrator();
    run.clock.setToday(QDate(2026, 3, 20));
    registerLabourForms(run.context.forms());
    std::unique_ptr<QWidget> window(run.context.forms().open(QString::fromLatin1(kLabourReportClass), {}));
    auto* form = dynamic_cast<zitra::report_form::ReportForm*>(window.get());
    ASSERT_NE(form, nullptr);
    // Tried before anything is listed: the user gets a message instead of an empty print.
    widget<QAction>(form, "generalPrint")->trigger();
    EXPECT_EQ(run.prompter.messageTexts().last(), QStringLiteral("Ekranda Yazdırılacak Bilgi Yok"));
    zitra::testing::click(form, "Listele");
    widget<QAction>(form, "generalPrint")->trigger();
    auto* preview = form->preview();
    ASSERT_TRUE(preview);
    const QString pdf = QDir(home.path()).filePath("genel.pdf");
    // The file name is queued first, because the click on the button asks for it at once.
    run.fileDialogs.queueSaveName(pdf);
    zitra::testing::click(preview, "pdfButton");
    preview->close();
    QProcess text;
    // Needs pdftotext on the search path; if it cannot start, the wait below returns false and the
    // test stops. The final dash sends the text to standard output.
    text.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(text.waitForFinished());
    // The layout option pads columns with blanks. Reducing each run of white space to one blank
    // lets "İŞÇİ 101" be found however far apart its parts are set.
    const QString printed = QString::fromUtf8(text.readAllStandardOutput()).simplified();
    for (const char* expected : {"YEVMİYE RAPORU", "İŞÇİ 101", "MART", "330", "180"})
        EXPECT_TRUE(printed.contains(QString::fromUtf8(expected))) << expected << "\n"
                                                                   << printed.toStdString();
    // Undoes the change of home for the tests that follow in this process, as the temporary
    // directory is removed when this one ends.
    zitra::testing::restoreProgramHome();
}
