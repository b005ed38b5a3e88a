// The stock card lists: registered cards, cards below zero and below their critical level.
#include "stock-reports/card_lists.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>

#include "report/preview_window.h"
#include "report_form/range_condition.h"
#include "report_form/report_form.h"
#include "session/form_context.h"
#include "stock-reports/stock_reports_forms.h"
#include "stock-reports/tests/report_window_fixture.h"
#include "stock/warehouse_flow_report.h"
#include "testing/test_context.h"
#include "testing/test_database.h"
#include "testing/widget_helpers.h"

namespace zitra::stock_reports {
namespace {

using zitra::testing::click;
using zitra::testing::pressKey;
using zitra::testing::shownRowCount;
using zitra::testing::shownText;
using zitra::testing::widget;

class CardListsTest : public ReportWindowTest {
  public:
    void SetUp() override {
        prepare({"WRAPOR/kayitlisatoklistesi.prt", "WRAPOR/eksistoklar.prt", "WRAPOR/kritikmalzemeler.prt",
                 "WRAPOR/kritikstokuyari.prt", "WRAPOR/stokraporuanabirimbazinda.prt"},
                {"stok", "grup", "firma"});
        db.exec("INSERT INTO grup (SIRKOD, KODU, ADI) VALUES (?, 3, 'NARENCİYE')", {company()});
        db.exec("INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI) VALUES (?, 120, 'ALFA TARIM')", {company()});
        // Stands in for the stock card window: it records the request it was opened with and
        // returns a bare widget. The any_cast throws if a report passes anything but a
        // QVariantMap, so the type of the request is checked too.
        zitra::testing::registerFormTakingAnyRequest(
            run.context.forms(), "Tstokf", [this](session::FormContext&, const std::any& request) {
                opened.push_back(std::any_cast<QVariantMap>(request));
                return new QWidget;
            });
    }
    // Writes one card measured in KG. The shelf goes into alternatifstok1 and the supplier into
    // URETICIKODU; a test names only the values it needs, and the defaults leave the critical
    // level, group and supplier at 0.
    void card(const char* code, const char* name, double onHand, double critical = 0, double group = 0,
              const char* shelf = "", double supplier = 0) {
        db.exec(
            "INSERT INTO stok (SIRKOD, KODU, ADI, BIRIM, MEVCUT, KRITIKSTOK, GRUPKODU, alternatifstok1, "
            "URETICIKODU) VALUES (?, ?, ?, 'KG', ?, ?, ?, ?, ?)",
            {company(), code, name, onHand, critical, group, shelf, supplier});
    }
    // Leaves the codes in row order, so a comparison also checks the sorting unless the test sorts
    // them first.
    static QStringList codes(const std::vector<QVariantMap>& rows) {
        QStringList listed;
        for (const QVariantMap& row : rows) listed << row["KODU"].toString();
        return listed;
    }

    std::vector<QVariantMap> opened;
};

TEST_F(CardListsTest, eachSelectionComparesTheRunningTotalStrictly) {
    card("A", "SIFIR", 0, 0);
    card("B", "EKSI", -1, 0);
    card("C", "KRITIKTE", 5, 5);
    card("D", "KRITIK ALTI", 4, 5);
    card("E", "BOL", 5, 0);
    const struct {
        CardSelection selection;
        // Rows come by card name, not by code: BOL, EKSI, KRITIK ALTI, KRITIKTE, SIFIR gives E, B,
        // D, C, A. Both comparisons are strict, so A with 0 on hand is not below zero and C with 5
        // against a level of 5 is not below critical. B is in both lists, since -1 is under 0 and
        // its level is 0.
        QStringList listed;
    } cases[] = {{CardSelection::All, {"E", "B", "D", "C", "A"}},
                 {CardSelection::BelowZero, {"B"}},
                 {CardSelection::BelowCritical, {"B", "D"}}};
    for (const auto& c : cases) {
        CardListRequest request;
        request.company = company();
        request.selection = c.selection;
        EXPECT_EQ(codes(cardListRows(db, request)), c.listed) << int(c.selection);
    }
}

TEST_F(CardListsTest, rangesNarrowOnlyWithBothBoundsCodesAndShelvesAsTextGroupsAsNumbers) {
    card("10", "BİR", 1, 0, 3, "RAF A");
    card("9", "İKİ", 1, 0, 12, "RAF B", 120);
    card("MN", "ÜÇ", 1, 0, 0, "", 120);
    // Takes a pointer to the range member, so one helper can try each filter alone while the other
    // ranges stay empty.
    const auto list = [this](report_form::Range CardListRequest::*field, report_form::Range range) {
        CardListRequest request;
        request.company = company();
        request.*field = range;
        QStringList listed = codes(cardListRows(db, request));
        // Sorted by code so that the expected lists below don't depend on the name order of the
        // report.
        listed.sort();
        return listed;
    };
    // As text "10" comes before "9", so both codes lie within the bounds and "MN" lies after them.
    // Compared as numbers, 10 to 9 would hold nothing.
    EXPECT_EQ(list(&CardListRequest::stock, {"10", "9"}), (QStringList{"10", "9"}));
    // With the upper bound missing, the lower one is ignored as well and the full list comes back.
    EXPECT_EQ(list(&CardListRequest::stock, {"10", ""}), (QStringList{"10", "9", "MN"}));
    // Here the bounds are numbers: group 3 fits 3 to 10, while 12 and 0 do not. As text "3" comes
    // after "10", and the range would be empty.
    EXPECT_EQ(list(&CardListRequest::mainGroup, {"3", "10"}), QStringList{"10"});
    // Zero is an ordinary lower bound, so the card with group 0 is included.
    EXPECT_EQ(list(&CardListRequest::mainGroup, {"0", "3"}), (QStringList{"10", "MN"}));
    EXPECT_EQ(list(&CardListRequest::shelf, {"RAF B", "RAF Z"}), QStringList{"9"});
    EXPECT_EQ(list(&CardListRequest::supplier, {"120", "120"}), (QStringList{"9", "MN"}));
}

TEST_F(CardListsTest, theRegisteredListNamesItsGroupAndShelfAndOpensTheCurrentCardForChange) {
    card("10", "BİR", 1, 0, 3, "120");
    card("9", "AAA", 1, 0, 3, "120");
    open(kRegisteredStockClass);
    EXPECT_EQ(form->windowTitle(), "Kayıtlı Stok Listesi");
    EXPECT_FALSE(form->findChild<QWidget*>("Excel"));
    EXPECT_EQ(form->findChild<QAction*>("exportAction")->text(), "Exele Aktar");
    // Nothing is listed yet, so there is no current row and the shortcut must not open a card.
    pressKey(form->grid(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(opened.empty());
    for (const char* name : {"mainGroupFrom", "mainGroupTo"}) widget<QLineEdit>(form, name)->setText("3");
    // The shelf value is also the code of the account on file. The cards carry no supplier and the
    // supplier boxes are not touched, so the name expected in URETICI below is found through these
    // equal shelf bounds.
    for (const char* name : {"shelfFrom", "shelfTo"}) widget<QLineEdit>(form, name)->setText("120");
    click(form, "Listele");
    ASSERT_EQ(shownRowCount(form->grid()), 2);
    EXPECT_EQ(shownText(form->grid(), 0, 0), "9");
    EXPECT_EQ(shownText(form->grid(), 1, 6), "120");
    EXPECT_EQ(form->summary()["STOKGRUP1"].toString(), "NARENCİYE");
    EXPECT_EQ(form->summary()["URETICI"].toString(), "ALFA TARIM");
    // Makes the second row current. Its name BİR sorts after AAA, so the shortcut has to open code
    // 10 and not the first row's 9.
    form->grid()->setCurrentIndex(form->grid()->model()->index(1, 0));
    pressKey(form->grid(), Qt::Key_F, Qt::ControlModifier);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0]["KODU"].toString(), "10");
    EXPECT_EQ(opened[0]["mode"].toString(), "change");
    click(form, "Yazdir");
    EXPECT_TRUE(form->preview());
}

TEST_F(CardListsTest, theTwinWindowsShowTheirOwnColumnsAndSayWhenNothingIsFound) {
    // At -2 with a critical level of 0 this card is under both limits, so one card gives each
    // window its single row.
    card("B", "EKSI", -2, 0);
    const struct {
        const char* className;
        const char* caption;
        const char* lastColumn;
    } cases[] = {{kBelowZeroClass, "Eksi Seviyeye Düşen Stoklar", "Mevcut"},
                 {kBelowCriticalClass, "Krıtik Seviye Altındaki Stoklar", "Kritik Seviye"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.className);
        open(c.className);
        EXPECT_EQ(form->windowTitle(), c.caption);
        EXPECT_FALSE(form->findChild<QAction*>("exportAction"));
        click(form, "Listele");
        ASSERT_EQ(shownRowCount(form->grid()), 1);
        const int last = form->grid()->model()->columnCount() - 1;
        EXPECT_EQ(form->grid()->model()->headerData(last, Qt::Horizontal).toString(), c.lastColumn);
        click(form, "Yazdir");
        EXPECT_TRUE(form->preview());
        // No card code lies between X and Y, which brings out the message for an empty result.
        widget<QLineEdit>(form, "stockFrom")->setText("X");
        widget<QLineEdit>(form, "stockTo")->setText("Y");
        run.prompter.clearRecorded();
        click(form, "Listele");
        EXPECT_EQ(run.prompter.messageTexts(), QStringList{"İstenilen Kayıtlar Bulunamadı !"});
        // Closes this round's window so that the next class is opened and checked on its own.
        delete form.data();
    }
}

TEST_F(CardListsTest, theCriticalWarningListsWhenShownWhatTheReminderFinds) {
    card("C", "KRITIKTE", 5, 5);
    card("D", "KRITIK ALTI", 4, 5);
    card("B", "EKSI", -1, 0);
    open(kCriticalWarningClass);
    EXPECT_EQ(form->windowTitle(), "Kritik Seviye Altındaki  Stoklar");
    EXPECT_TRUE(run.prompter.messageTexts().isEmpty());
    // The rows are there without a click on Listele, because this window lists when it is shown. C
    // stands exactly at its level and is left out; B comes first, as EKSI sorts before KRITIK
    // ALTI.
    ASSERT_EQ(shownRowCount(form->grid()), 2);
    EXPECT_EQ(shownText(form->grid(), 0, 0), "B");
    EXPECT_EQ(shownText(form->grid(), 1, 4), "5");
    click(form, "Yazdir");
    EXPECT_TRUE(form->preview());
}

TEST_F(CardListsTest, anEmptyCriticalWarningPrintsNothing) {
    open(kCriticalWarningClass);
    EXPECT_EQ(shownRowCount(form->grid()), 0);
    click(form, "Yazdir");
    // This is the only message recorded, so opening the window with nothing to warn about is
    // silent and only the print attempt speaks.
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"Ekranda Yazdırılacak Bilgi Yok"});
}

TEST_F(CardListsTest, theGeneralReportListsStockOnHandByGroupWithItsDefaultsAndNames) {
    card("A", "SIFIR", 0, 0, 1);
    card("B", "EKSI", -3, 0, 1);
    card("C", "BOL", 5, 0, 3);
    card("D", "AZ", 1, 0, 1);
    card(" E", "BOŞLUKLU", 2, 0, 1);  // sorts below "0"
    open(kMainUnitReportClass);
    EXPECT_EQ(form->windowTitle(), "Genel Malzeme  Raporu (Ana Birim Bazında)");
    click(form, "Listele");
    // Listing writes the default bounds into empty boxes. The upper stock bound is thirteen times
    // the letter ş, and the lower one is "0", which is why the code starting with a space falls
    // outside.
    EXPECT_EQ(widget<QLineEdit>(form, "stockTo")->text(), QString(13, QChar(0x015F)));
    EXPECT_EQ(widget<QLineEdit>(form, "supplierTo")->text(), "999999999");
    // Only D and C remain: A has nothing on hand, B is negative, and " E" sorts below the lower
    // bound.
    ASSERT_EQ(shownRowCount(form->grid()), 2);
    EXPECT_EQ(shownText(form->grid(), 0, 0), "D");  // group 1 before group 3
    EXPECT_EQ(shownText(form->grid(), 1, 0), "C");
    for (const char* name : {"subGroupFrom", "subGroupTo"}) widget<QLineEdit>(form, name)->setText("3");
    // Gives group code 0 a name, so that equal bounds of 0 can be seen to be looked up like any
    // other code.
    db.exec("INSERT INTO grup (SIRKOD, KODU, ADI) VALUES (?, 0, 'GRUPSUZ')", {company()});
    for (const char* name : {"detailGroupFrom", "detailGroupTo"}) widget<QLineEdit>(form, name)->setText("0");
    click(form, "Listele");
    EXPECT_EQ(form->summary()["STOKGRUP3"].toString(), "GRUPSUZ");  // from the main group table
    // The cards were written without a sub group, so 3 matches none of them. The summary above is
    // filled even though the listing finds nothing.
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"İstenilen Kayıtlar Bulunamadı !"});
    run.prompter.clearRecorded();
    // A supplier bound has to be a whole number, so a letter is reported back with the text that
    // was typed.
    for (const char* name : {"supplierFrom", "supplierTo"}) widget<QLineEdit>(form, name)->setText("A");
    click(form, "Listele");
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{report_form::notWholeNumberMessage("A")});
}

}  // namespace
}  // namespace zitra::stock_reports
