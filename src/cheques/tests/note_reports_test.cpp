// The customer notes' collection lists, listed through their windows as a user would.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <memory>

#include "cheques/cheque_forms.h"
#include "cheques_test_support.h"
#include "report_form/report_form.h"
#include "shell/data_module.h"
#include "testing/program_home.h"
#include "testing/test_context.h"
#include "testing/test_database.h"
#include "testing/widget_helpers.h"
#include "ui/date_box.h"

namespace zitra::cheques::test {
namespace {

using report_form::ReportForm;
using zitra::testing::widget;

// Each test stores collected parts or notes, opens one report window by its registered name, sets
// its filters and presses its buttons, then compares the rows, totals or printed texts. The clock
// stands at 19 April 2025, so days counted to today can differ from the days overdue stored with a
// note.
class NoteReportsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        zitra::testing::clearTables({"senetdetay", "musterisenetdetayhareketleri", "satici"});
        // Only codes 4 and 5 exist as representatives; a note with another code, such as 9, has no
        // name to be listed under. They are stored before the lookups are reopened below.
        db.exec("INSERT INTO satici (SIRKOD, KODU, ADI) VALUES (?, 4, 'AHMET'), (?, 5, 'MEHMET')",
                {company(), company()});
        run.logInAdministrator();
        run.clock.setNow(QDateTime(QDate(2025, 4, 19), QTime(10, 0)));
        kaynak = std::make_unique<shell::TKaynak>(run.context);
        // The context gets a bare pointer while the fixture keeps ownership, so kaynak has to
        // outlive the windows opened through this context.
        run.context.setLookups(kaynak.get());
        kaynak->reopenForCompany();
        registerChequeForms(run.context.forms());
    }
    void TearDown() override {
        // The window goes first, while kaynak and the context it was opened with still exist; the
        // members themselves are destroyed only after TearDown.
        delete window_.data();
        zitra::testing::restoreProgramHome();
    }
    // The program folder holds the delivered template `name`.
    void deliver(const char* name) {
        // The variable holds for the whole process and not just for this test, which is why
        // TearDown calls restoreProgramHome.
        qputenv("ZITRA_HOME", home_.path().toUtf8());
        const QString file = QString::fromLatin1(name);
        // QFile::copy creates no folders, so the template's subfolder has to be there first. It
        // also refuses to overwrite, so delivering the same template twice in one test would fail.
        QDir().mkpath(QFileInfo(home_.filePath(file)).path());
        ASSERT_TRUE(QFile::copy(zitra::testing::sourceDir() + "/share/" + file, home_.filePath(file)));
    }

    // The braced list is evaluated from left to right, so ++serial_ takes effect before the note
    // number is made from it, and SIRA and SENETNO carry the same number. The amount is stored
    // both as TUTAR and as the TL currency amount.
    void collection(double amount, const QDate& on, const char* name = "ALFA", double representative = 4) {
        db.exec(
            "INSERT INTO musterisenetdetayhareketleri (SIRKOD, FISTUR, FISNO, SIRA, MAKBUZNO, SENETNO, "
            "FISTAR, "
            "VADETARIHI, TAHSILTARIHI, FIRKOD, FIRADI, TUTAR, DOVIZTURU, DOVIZTUTAR, SATICIKODU) VALUES (?, "
            "29, "
            "1, ?, 1, ?, '2025-03-01', '2025-05-01', ?, 120, ?, ?, 'TL', ?, ?)",
            {company(), ++serial_, QString::number(serial_), on, u(name), amount, amount, representative});
    }
    // The days overdue are stored as given and not derived from the due date, so a test can make
    // them disagree with the clock. Nothing counts as collected: TUTAR and KALAN both equal the
    // amount left. SATICIADI is AHMET whatever representative code is passed.
    void note(const char* number, double left, double overdue, const char* state = "B",
              double representative = 4, const QDate& due = QDate(2025, 4, 9)) {
        db.exec(
            "INSERT INTO senetdetay (SIRKOD, FISTUR, FISNO, SIRA, SENETNO, FISTAR, VADETARIHI, FIRKOD, "
            "FIRADI, "
            "TUTAR, ALINAN, KALAN, VADEASIMI, TIP, SATICIKODU, SATICIADI, DOVIZTURU, DOVIZTUTAR) VALUES (?, "
            "29, "
            "?, 1, ?, '2025-03-10', ?, 120, 'ALFA', ?, 0, ?, ?, ?, ?, 'AHMET', 'TL', ?)",
            {company(), ++serial_, u(number), due, left, left, overdue, u(state), representative, left});
    }
    // Replaces the window of an earlier call, so a test has one report open at a time. If the
    // registered window is not a ReportForm, the cast gives null and window_ is empty.
    ReportForm* report(const char* className) {
        delete window_.data();
        window_ = dynamic_cast<ReportForm*>(zitra::testing::showRegistered(run.context, className, {}));
        return window_;
    }
    void list() { zitra::testing::click(window_, QStringLiteral("Listele")); }
    // Reads the report's rows and not the grid's formatted text, so 1 appears as "1" and not
    // "1,00". A column that a row lacks gives an empty string.
    QStringList column(const char* name) {
        QStringList shown;
        for (const QVariantMap& row : window_->rows()) shown << row.value(name).toString();
        return shown;
    }

    db::Database& db = zitra::testing::testDatabase();
    zitra::testing::TestContext run;
    std::unique_ptr<shell::TKaynak> kaynak;
    QTemporaryDir home_;
    QPointer<ReportForm> window_;
    // The fixture is built anew for each test, so numbering restarts at 1 along with the emptied
    // tables.
    int serial_ = 0;
};

TEST_F(NoteReportsTest, everyCollectedPartInTheRangeIsListedHoweverSmall) {
    collection(0.5, QDate(2025, 3, 1), "CEM");
    collection(1, QDate(2025, 3, 31), "BURAK");
    collection(1.01, QDate(2025, 3, 15), "AYLA");
    collection(7, QDate(2025, 4, 1));  // after the range
    collection(9, QDate(2025, 3, 10), "DENIZ", 5);
    report("Tsenettahsilatdeyi");
    // Both ends belong to the range: the parts of 1 and 31 March are listed, while 1 April is not.
    widget<zitra::ui::DateBox>(window_, "fromDate")->setDate(QDate(2025, 3, 1));
    widget<zitra::ui::DateBox>(window_, "toDate")->setDate(QDate(2025, 3, 31));
    widget<QLineEdit>(window_, "saticiFrom")->setText("4");
    widget<QLineEdit>(window_, "saticiTo")->setText("4");
    // The expected order is AYLA, BURAK, CEM, the reverse of the order of entry; by collection
    // date the amounts would read 0.5, 1.01, 1.
    zitra::testing::click(widget<QRadioButton>(window_, "sira2"));
    list();
    EXPECT_EQ(column("TUTAR"), (QStringList{"1.01", "1", "0.5"}));
    // The stored parts hold only the code 4, so the name has to be looked up.
    EXPECT_EQ(window_->summary().value("MUSTERITEMSILCISI").toString(), "AHMET");
    QStringList totals;
    for (const QStringList& row : zitra::testing::shownRows(window_->totalsGrid())) totals << row.join('=');
    // 0.5 + 1 + 1.01 = 2.51, shown in the grid with a decimal comma. The 7 and the 9 would raise
    // it if either filter failed.
    EXPECT_EQ(totals.first(), "TL=2,51");

    // The preview takes the screen: the window minimises itself.
    deliver("WRAPOR/musterisenettahsilatihareketleri.prt");
    zitra::testing::click(window_, QStringLiteral("Yazdir"));
    ASSERT_TRUE(window_->preview());
    EXPECT_TRUE(window_->isMinimized());
    window_->preview()->close();
}

// All these notes fall due on 9 April, 10 days before the clock's today, so counting from the due
// date would put them all in one bracket. Only the stored days spread them out.
TEST_F(NoteReportsTest, overdueBracketsCountEveryRemainingAmountByTheStoredDaysOverdue) {
    note("A", 500, 16);
    note("B", 1, 16);  // a remaining 1 is still owed
    note("C", 200, 24);
    note("D", 300, 25);
    note("E", 50, 0);
    note("F", 70, -3);
    note("G", 40, 5, "T");     // collected: nowhere
    note("H", 10, 5, "B", 9);  // no such representative: nowhere
    note("I", 80, 1, "B", 5);
    report("Tgunugecmis");
    list();
    const auto& rows = window_->rows();
    ASSERT_EQ(rows.size(), 3u);
    const auto figures = [](const QVariantMap& row) {
        QStringList shown;
        // QString::number keeps six significant digits, enough for these sums; larger test amounts
        // could come out rounded.
        for (const char* column : {"V", "V1", "V2", "V3", "VT"})
            shown << QString::number(row.value(column).toDouble());
        return shown.join('/');
    };
    EXPECT_EQ(rows[0].value("ADI").toString(), "AHMET");
    // V takes what is not yet overdue, 50 + 70 = 120. Days 16 and 24 share V2, 500 + 1 + 200 =
    // 701, and day 25 already belongs to V3. VT adds up all four, including the part not yet due:
    // 1121.
    EXPECT_EQ(figures(rows[0]), "120/0/701/300/1121");
    EXPECT_EQ(figures(rows[1]), "0/80/0/0/80");
    EXPECT_EQ(rows[2].value("ADI").toString(), "TOPLAM");
    // The last row sums the representatives column by column, 1121 + 80 = 1201; G and H are
    // missing here as well.
    EXPECT_EQ(figures(rows[2]), "120/80/701/300/1201");

    // One representative: its row and a total equal to it.
    auto* chosen = widget<QComboBox>(window_, "temsilci");
    // findText gives -1 for a name that is not offered, which would clear the choice instead of
    // selecting MEHMET.
    chosen->setCurrentIndex(chosen->findText("MEHMET"));
    list();
    ASSERT_EQ(window_->rows().size(), 2u);
    EXPECT_EQ(figures(window_->rows()[1]), "0/80/0/0/80");
}

TEST_F(NoteReportsTest, portfolioNotesAreChosenByTheStoredDaysOverdueAndShowTodays) {
    note("A", 500, 3, "B", 4, QDate(2025, 4, 9));   // stored 3, today 10 days over
    note("B", 200, 40, "B", 4, QDate(2025, 3, 1));  // outside the day range
    note("C", 0, 3);                                // nothing left
    note("D", 90, 3, "C");                          // endorsed
    report("Tmusterisenetlistesivadetarihinegoreportfoydeolanlar");
    EXPECT_TRUE(window_->isMaximized());
    // Enter walks the four code boxes on to "Listele", past the day boxes.
    EXPECT_TRUE(
        zitra::testing::walkEnterOrder(window_, {"cariFrom", "cariTo", "saticiFrom", "saticiTo", "Listele"}));
    widget<QLineEdit>(window_, "gunFrom")->setText("1");
    widget<QLineEdit>(window_, "gunTo")->setText("30");
    list();
    EXPECT_EQ(column("SENETNO"), QStringList{"A"});
    // From 9 April to today, 19 April, is 10 days, although 3 is stored.
    EXPECT_EQ(window_->rows().front().value("VADEASIMI").toDouble(), 10);
    // The term from 10 March to 9 April; note() does not fill in this column.
    EXPECT_EQ(window_->rows().front().value("VADEGUN").toDouble(), 30);
    EXPECT_EQ(window_->rows().front().value("SATICI").toString(), "AHMET");
    // An empty upper box leaves the range open, so B with its 40 stored days comes in. C and D
    // stay out, since their exclusion does not depend on days.
    widget<QLineEdit>(window_, "gunTo")->setText("");
    list();
    EXPECT_EQ(column("SENETNO"), (QStringList{"B", "A"}));  // by due date

    // Grouped by "Durum", each state shows its own sums.
    db.exec("UPDATE senetdetay SET DURUM = IF(SENETNO = 'B', 'PROTESTOLU', 'PORTFÖYDE')");
    // The rows listed before the update still hold the old states, so they have to be read again
    // before grouping.
    list();
    auto* groupBy = widget<QComboBox>(window_, "groupBy");
    groupBy->setCurrentIndex(groupBy->findData("DURUM"));
    auto* groups = widget<QTableWidget>(window_, "groupFooters");
    // Stops the test here if the groups are wrong, since item() returns null for a missing cell
    // and the loop below dereferences it.
    ASSERT_EQ(groups->rowCount(), 2);
    QStringList shown;
    for (int row = 0; row < groups->rowCount(); ++row)
        shown << groups->item(row, 0)->text() + "=" + groups->item(row, 3)->text();
    // Sorting makes the comparison independent of the order in which the groups appear.
    shown.sort();
    // The update gave D the state PORTFÖYDE too, yet the sum is 500 and not 590: D is still kept
    // out by its TIP.
    EXPECT_EQ(shown, (QStringList{u("PORTFÖYDE=500,00"), "PROTESTOLU=200,00"}));
}

TEST_F(NoteReportsTest, overdueTotalsPreviewOrGoStraightToThePrinterAsTheOutputChoiceSays) {
    deliver("WRAPOR/gunugecmissenettoplamlari.prt");
    note("A", 500, 16);
    report("Tgunugecmis");
    EXPECT_TRUE(window_->isMaximized());
    // Enter in the representative box goes to "Listele", past the output choice.
    EXPECT_TRUE(zitra::testing::walkEnterOrder(window_, {"temsilci", "Listele"}));
    // Nothing has been listed yet, so printing must end in the message and open no preview, even
    // though the template is in place.
    zitra::testing::click(window_, QStringLiteral("Yazdir"));
    EXPECT_EQ(run.prompter.messageTexts().last(), u("Ekranda Yazdırılacak Bilgi Yok"));
    EXPECT_FALSE(window_->preview());
    list();
    int printed = 0;
    QStringList texts;
    // Stands in for the printer: it counts the calls, keeps the prepared texts and reports
    // success. It captures locals by reference, so nothing may print through this window once the
    // test body has ended.
    window_->setPrinter([&](report::Report& report) {
        ++printed;
        texts = report.prepared().texts(0);
        return report::Outcome::success();
    });
    EXPECT_TRUE(widget<QRadioButton>(window_, "cikti0")->isChecked());
    zitra::testing::click(window_, QStringLiteral("Yazdir"));
    ASSERT_TRUE(window_->preview());
    EXPECT_EQ(printed, 0);
    window_->preview()->close();
    // Removes the first preview altogether, so that the check after direct printing can only find
    // one opened by that second run.
    delete window_->preview();
    zitra::testing::click(widget<QRadioButton>(window_, "cikti1"));
    zitra::testing::click(window_, QStringLiteral("Yazdir"));
    EXPECT_EQ(printed, 1);
    EXPECT_FALSE(window_->preview());
    // The representatives are printed, counted and summed without the grid's total row.
    EXPECT_TRUE(texts.contains(u("Satış Sorumlu Sayısı : 2"))) << texts.join('|').toStdString();
    // count() compares whole strings, so a sum of 1000 would not be counted here.
    EXPECT_EQ(texts.count("500,00"), 4);  // AHMET's bracket and total, and their sums
    // The count alone could not show this: with the total row printed, AHMET and TOPLAM would give
    // two each, again 4, while the sums doubled to 1000.
    EXPECT_FALSE(texts.contains("TOPLAM"));
}

}  // namespace
}  // namespace zitra::cheques::test
