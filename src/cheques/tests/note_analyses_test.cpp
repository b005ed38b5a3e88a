// The open customer notes' term and ageing analyses, listed through their windows as a user would.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QRadioButton>
#include <QTableView>
#include <memory>

#include "cheques/cheque_forms.h"
#include "cheques_test_support.h"
#include "report_form/report_form.h"
#include "shell/data_module.h"
#include "testing/test_context.h"
#include "testing/test_database.h"
#include "testing/widget_helpers.h"

namespace zitra::cheques::test {
namespace {

using report_form::ReportForm;
using zitra::testing::widget;

// Writes open notes straight into the table, lists them through the term window (Tsenetvadegun) or
// the ageing window (Tsenetanalizi), and checks the figures against sums worked out by hand.
// note() has to come before list(), and report() before anything that touches window_. shownRow()
// and figures() read the text on screen, rounding and number format included, while
// window_->rows() gives the unrounded values behind it.
class NoteAnalysesTest : public ::testing::Test {
  protected:
    // The representatives are inserted before reopenForCompany(), so that AHMET and MEHMET are
    // there when the lookups open; the tests pick MEHMET by that text. The context is handed a
    // plain pointer, and kaynak keeps the ownership.
    void SetUp() override {
        zitra::testing::clearTables({"musterisenetdetay", "satici"});
        db.exec("INSERT INTO satici (SIRKOD, KODU, ADI) VALUES (?, 4, 'AHMET'), (?, 5, 'MEHMET')",
                {company(), company()});
        run.logInAdministrator();
        kaynak = std::make_unique<shell::TKaynak>(run.context);
        run.context.setLookups(kaynak.get());
        kaynak->reopenForCompany();
        registerChequeForms(run.context.forms());
    }
    void TearDown() override { delete window_.data(); }

    // TUTAR and KALAN get the same amount, as if nothing had been collected yet. A negative
    // overdue value stands for days still to go, 0 for a note due today. Representative 4 is AHMET
    // and 5 is MEHMET.
    void note(double left, double term, double overdue, double representative = 4) {
        db.exec(
            "INSERT INTO musterisenetdetay (SIRKOD, FISTUR, FISNO, SIRA, SENETNO, TUTAR, KALAN, VADEGUN, "
            "VADEASIMI, SATICIKODU, TIP) VALUES (?, 29, ?, 1, ?, ?, ?, ?, ?, ?, 'B')",
            {company(), ++serial_, QString::number(serial_), left, left, term, overdue, representative});
    }
    // Deletes the window of an earlier call first, as window_ can hold one window and TearDown
    // deletes just that one.
    ReportForm* report(const char* className) {
        delete window_.data();
        window_ = dynamic_cast<ReportForm*>(zitra::testing::showRegistered(run.context, className, {}));
        return window_;
    }
    void list() { zitra::testing::click(window_, QStringLiteral("Listele")); }
    QStringList shownRow(int row) { return zitra::testing::shownRows(window_->grid()).value(row); }
    // Turns each row of the totals grid into "caption=value", so that one comparison covers
    // captions, values and their order.
    QStringList figures() {
        QStringList shown;
        for (const QStringList& row : zitra::testing::shownRows(window_->totalsGrid()))
            shown << row.join('=');
        return shown;
    }

    db::Database& db = zitra::testing::testDatabase();
    zitra::testing::TestContext run;
    std::unique_ptr<shell::TKaynak> kaynak;
    QPointer<ReportForm> window_;
    int serial_ = 0;
};

TEST_F(NoteAnalysesTest, termsWeighTheirOwnOverdueNotesAndTheTotalsWeighEveryNote) {
    note(100, 30, 10);
    note(200, 30, 20);
    note(200, 30, 0);  // not yet due
    note(400, 60, 5, 5);
    note(50, -3, 9);  // due before it was entered
    note(0, 30, 9);   // nothing left
    report("Tsenetvadegun");
    list();
    // Term 30 holds 100 + 200 + 200 = 500 of 900 in all, 55,56 percent. Overdue are 300, at (100 x
    // 10 + 200 x 20) / 300 = 16,67 days, shown as 17; that is 42,86 percent of the 700 overdue.
    // The last column adds the term: 30 + 17 = 47.
    EXPECT_EQ(shownRow(0), (QStringList{"30", "500,00", "3", "%55,56", "300,00", "2", "17", "%42,86", "47"}));
    EXPECT_EQ(shownRow(1), (QStringList{"60", "400,00", "1", "%44,44", "400,00", "1", "5", "%57,14", "65"}));
    // The average term is (500 x 30 + 400 x 60) / 900 = 43,3. The overdue average divides by the
    // overdue amounts alone, (1000 + 4000 + 2000) / 700 = 10, and the two add up to 53. The notes
    // with a negative term or nothing left count nowhere, hence 4 notes.
    EXPECT_EQ(figures(),
              (QStringList{u("Genel Tutar=900,00"), u("Senet Sayısı=4"), u("Ağırlıklı Ortalama Vade=43"),
                           u("Günü Geçmişlerin Tutarı=700,00"), u("G.Geçmişlerin Sayısı=3"),
                           u("G.Geçmiş A.Ort. Vade=10"), u("Toplam A.Ort. Vade=53"),
                           u("Günü Gelmemişlerin Tutarı=200,00"), u("G.Gelmemişlerin Sayısı=1")}));
    EXPECT_EQ(window_->summary().value("SATICI").toString(), "Genel");

    // One representative: chosen first, then its notes alone.
    zitra::testing::click(widget<QRadioButton>(window_, "kriter0"));
    auto* chosen = widget<QComboBox>(window_, "temsilci");
    chosen->setCurrentIndex(chosen->findText("MEHMET"));
    list();
    ASSERT_EQ(window_->rows().size(), 1u);
    EXPECT_EQ(shownRow(0).first(), "60");
    EXPECT_EQ(window_->summary().value("SATICI").toString(), "MEHMET");
    // Without a choice the listing is refused before the rows are replaced, so MEHMET's single row
    // is still there afterwards.
    chosen->setCurrentIndex(-1);
    list();
    EXPECT_EQ(run.prompter.messageTexts().last(), u("Lütfen Müşteri Temsilcisi Adını Seçiniz"));
    EXPECT_EQ(window_->rows().size(), 1u);
}

TEST_F(NoteAnalysesTest, withoutOpenNotesTheAnalysisStaysAsItWasWithoutAMessage) {
    note(100, 30, 10);
    report("Tsenetvadegun");
    list();
    ASSERT_EQ(window_->rows().size(), 1u);
    db.exec("UPDATE musterisenetdetay SET KALAN = 0");
    // The number of messages is taken before the second listing, because an unchanged count is
    // what shows that it stayed silent.
    const int shown = run.prompter.messageTexts().size();
    list();
    EXPECT_EQ(window_->rows().size(), 1u);
    EXPECT_EQ(run.prompter.messageTexts().size(), shown);
}

TEST_F(NoteAnalysesTest, ageingPutsEachRemainingAmountInItsWeekAndAveragesTheDaysOverdue) {
    note(100, 30, 3);
    note(300, 30, 10);
    note(50, 30, 0);
    note(70, 30, -4);
    note(20, 30, 80, 5);
    // Representative 9 has no row in satici, so this note appears neither in the rows nor in the
    // figures: 520 + 20 = 540 over 5 notes.
    note(60, 30, 3, 9);  // no such representative
    report("Tsenetanalizi");
    list();
    ASSERT_EQ(window_->rows().size(), 2u);
    const QVariantMap& first = window_->rows().front();
    EXPECT_EQ(first.value("SATICI").toString(), "AHMET");
    EXPECT_EQ(first.value("HAFTA1").toDouble(), 100);
    EXPECT_EQ(first.value("HAFTA2").toDouble(), 300);
    EXPECT_EQ(first.value("GELMIS").toDouble(), 50);
    EXPECT_EQ(first.value("GELMEMIS").toDouble(), 70);
    EXPECT_EQ(first.value("GUNUGECMIS").toDouble(), 400);
    EXPECT_EQ(first.value("TOPLAM").toDouble(), 520);
    EXPECT_EQ(first.value("SENETSAYISI").toLongLong(), 4);
    // Weighing the actual days would give (100 x 3 + 300 x 10) / 400 = 8,25. The 9,25 fits a fixed
    // day for each week column, 4 for the first and 11 for the second: (400 + 3300) / 400. In the
    // same way MEHMET's one note, 80 days overdue, averages 64.
    EXPECT_DOUBLE_EQ(first.value("ORTALAMAGUN").toDouble(), 9.25);
    EXPECT_EQ(window_->rows()[1].value("USTU").toDouble(), 20);
    EXPECT_EQ(window_->rows()[1].value("ORTALAMAGUN").toDouble(), 64);
    EXPECT_EQ(figures(), (QStringList{u("Genel Tutar=540,00"), u("Senet Sayısı=5")}));
    // The footer averages the rows' days overdue: (9.25 + 64) / 2.
    EXPECT_EQ(widget<QLabel>(window_, "footer_ORTALAMAGUN")->text(), "37");
    // The progress bar shows only while the analysis runs.
    EXPECT_FALSE(widget<QProgressBar>(window_, "g1")->isVisible());
}

TEST_F(NoteAnalysesTest, theRepresentativeIsAskedForOnlyForOneAndEitherChoiceEmptiesTheAnalysis) {
    note(100, 30, 10);
    note(400, 60, 5, 5);
    report("Tsenetvadegun");
    EXPECT_TRUE(window_->isMaximized());
    auto* chosen = widget<QComboBox>(window_, "temsilci");
    EXPECT_FALSE(chosen->isVisible());
    list();
    ASSERT_EQ(window_->rows().size(), 2u);
    zitra::testing::click(widget<QRadioButton>(window_, "kriter0"));
    EXPECT_TRUE(chosen->isVisible());
    // Switching the choice clears both grids at once, before Listele is pressed, so figures of all
    // representatives never stand beside the choice of one.
    EXPECT_EQ(zitra::testing::shownRowCount(window_->grid()), 0);
    EXPECT_EQ(zitra::testing::shownRowCount(window_->totalsGrid()), 0);
    chosen->setCurrentIndex(chosen->findText("MEHMET"));
    list();
    ASSERT_EQ(window_->rows().size(), 1u);
    zitra::testing::click(widget<QRadioButton>(window_, "kriter1"));
    EXPECT_FALSE(chosen->isVisible());
    EXPECT_EQ(zitra::testing::shownRowCount(window_->grid()), 0);
    EXPECT_TRUE(figures().isEmpty());
    // "Yazdır" then has nothing to print.
    zitra::testing::click(window_, QStringLiteral("Yazdir"));
    EXPECT_EQ(run.prompter.messageTexts().last(), u("Ekranda Yazdırılacak Bilgi Yok"));
}

}  // namespace
}  // namespace zitra::cheques::test
