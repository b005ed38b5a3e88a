// "Çavuş Servis  Giriş Onay" and "Çavuş Servis Rapuru" driven as a user does.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include "labour/foreman_service_forms.h"
#include "labour/foreman_services.h"
#include "labour/labour_forms.h"
#include "labour/tests/labour_test_support.h"
#include "report_form/report_form.h"
#include "session/form_registry.h"
#include "testing/test_context.h"
#include "testing/widget_helpers.h"

using namespace zitra::labour;
using namespace zitra::labour::support;
namespace dt = zitra::documents::test;
using zitra::session::Answer;
using zitra::testing::pressKey;
using zitra::testing::shownRowCount;
using zitra::testing::shownText;
using zitra::testing::typeText;
using zitra::testing::widget;

namespace {

// Each test builds its own, ahead of the window it opens, so the window, declared later, is
// destroyed first while the context it runs in still exists.
struct ServiceRun {
    zitra::testing::TestContext run;
    ServiceRun() {
        clearLabour();
        run.logInAdministrator();
        // Fixed before a window opens: the entry form shows this day as 17.03.2026, and the
        // report's untouched date range must miss the February services.
        run.clock.setToday(QDate(2026, 3, 17));
        registerLabourForms(run.context.forms());
        dt::insertAccount(500, "ÇAVUŞ ALİ", {{"FGRUP", 4.0}});
        dt::insertAccount(600, "ÇAVUŞ VELİ");
    }
    // Takes over the raw pointer the registry returns, so the window is deleted when the test
    // leaves scope. A null result is handed on for the caller to check.
    std::unique_ptr<QWidget> open(const char* className) {
        return std::unique_ptr<QWidget>(run.context.forms().open(QString::fromLatin1(className), {}));
    }
    // The service approval on screen; fails the test when it does not open.
    std::unique_ptr<QWidget> openService() {
        // Throws instead of using ASSERT, which cannot be used in a function that returns a value.
        // The exception ends the test before a null window is touched.
        auto window = open(kForemanServiceClass);
        if (!window)
            throw zitra::testing::WidgetNotFound(kForemanServiceClass);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return window;
    }
    // The pick is queued before F11 is pressed, because the key press itself asks for it. The
    // field gets the focus first, as it would under a user's hand.
    void pickForeman(QWidget* window, double code, const char* name) {
        run.pickers.expectPick(
            QStringLiteral("Tfirmag"),
            QVariantMap{{"FIRKOD", code}, {"FIRMAADI", QString::fromUtf8(name)}, {"HESAPTURU", 1.0}});
        auto* field = widget<QLineEdit>(window, "FIRKOD");
        field->setFocus();
        pressKey(field, Qt::Key_F11);
    }
};

// Counts over all companies and foremen, so the number is exact only on tables the fixture has
// just cleared.
int credits() {
    return int(scalar(QStringLiteral("SELECT COUNT(*) FROM carihareket WHERE ISLEMTURU = '403'")));
}

}  // namespace

// One window is carried through the service's whole life, so each step starts from what the step
// before it left on screen and in the tables.
TEST(ForemanServiceWindow, aServiceIsEnteredCreditedTakenFromTheListAndMovedToAnotherForeman) {
    ServiceRun r;
    auto window = r.openService();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Çavuş Servis  Giriş Onay"));
    EXPECT_EQ(widget<QLineEdit>(window.get(), "GIRISTARIHI")->text(), QStringLiteral("17.03.2026"));
    // Without a foreman the save is refused.
    pressKey(window.get(), Qt::Key_F2);
    EXPECT_EQ(r.run.prompter.messageTexts().last(), QStringLiteral("Çavuş Cari Hesap Seçmelisiniz"));
    r.pickForeman(window.get(), 500, "ÇAVUŞ ALİ");
    EXPECT_EQ(widget<QLineEdit>(window.get(), "FIRMAADI")->text(), QStringLiteral("ÇAVUŞ ALİ"));
    // The region brings its own price of 250, but that does not count as the charge: the next save
    // is still refused for a missing amount. After 300 is typed, the credit is 300 and the 250 is
    // found in NAKLIYETUTARI.
    r.run.pickers.expectPick(QStringLiteral("Tbolgesozlesme"),
                             QVariantMap{{"BOLGEADI", QStringLiteral("ERDEMLİ")}, {"SERVIS", 250.0}});
    auto* region = widget<QLineEdit>(window.get(), "BOLGE");
    region->setFocus();
    pressKey(region, Qt::Key_F11);
    EXPECT_EQ(region->text(), QStringLiteral("ERDEMLİ"));
    pressKey(window.get(), Qt::Key_F2);
    EXPECT_EQ(r.run.prompter.messageTexts().last(), QStringLiteral("Servis Bedelini Girmediniz"));
    typeText(widget<QLineEdit>(window.get(), "TOPLAMNAKLIYE"), "300");
    pressKey(window.get(), Qt::Key_F2);
    ASSERT_EQ(credits(), 1);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT ALACAK FROM carihareket WHERE FIRKOD = 500")), 300);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT NAKLIYETUTARI FROM cavusservis")), 250);
    auto* grid = widget<QTableView>(window.get(), "cxGrid1");
    ASSERT_EQ(shownRowCount(grid), 1);
    EXPECT_EQ(shownText(grid, 0, 3), QStringLiteral("ÇAVUŞ ALİ"));
    // The save has moved the window on to the next number, so another F2 at this point would
    // concern service 2, not the one just stored.
    EXPECT_EQ(widget<QLineEdit>(window.get(), "Edit1")->text(), QStringLiteral("2"));

    // Loading the row brings number 1 back, which makes the coming F2 a change of that service
    // instead of a new entry.
    zitra::testing::doubleClickCell(grid, 0);
    EXPECT_EQ(widget<QLineEdit>(window.get(), "Edit1")->text(), QStringLiteral("1"));
    EXPECT_EQ(widget<QLineEdit>(window.get(), "BOLGE")->text(), QStringLiteral("ERDEMLİ"));
    r.pickForeman(window.get(), 600, "ÇAVUŞ VELİ");
    pressKey(window.get(), Qt::Key_F2);
    // Still one credit, and the next line finds it under 600 with the untouched 300: it was moved,
    // not added beside the old one.
    ASSERT_EQ(credits(), 1);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT ALACAK FROM carihareket WHERE FIRKOD = 600")), 300);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM cavusservis")), 1);

    zitra::testing::doubleClickCell(grid, 0);
    // The answer must be waiting before F3, since the question comes up while the key is handled.
    // The text is matched with its blanks, two before the question mark and one after.
    r.run.prompter.expectQuestion(QStringLiteral("Kaydı Silmek İstiyormusunuz  ? "), Answer::Yes);
    pressKey(window.get(), Qt::Key_F3);
    EXPECT_EQ(credits(), 0);
    EXPECT_EQ(shownRowCount(grid), 0);
}

// The next service number shows beside "Servis No", inside the form: not drawn over the window's corner.
TEST(ForemanServiceWindow, theNextServiceNumberShowsBesideTheCodeInsideTheForm) {
    ServiceRun r;
    auto window = r.openService();
    // Lets pending layout work finish, so that the places read below are final.
    QApplication::processEvents();
    auto* proposal = widget<QLabel>(window.get(), "proposal");
    auto* code = widget<QLineEdit>(window.get(), "Edit1");
    ASSERT_TRUE(proposal->isVisible());
    EXPECT_FALSE(proposal->text().isEmpty());
    // Both places are mapped to the window, because a widget's own position is relative to its
    // parent and the two need not share one.
    const QRect codePlace(code->mapTo(window.get(), QPoint(0, 0)), code->size());
    const QRect proposalPlace(proposal->mapTo(window.get(), QPoint(0, 0)), proposal->size());
    EXPECT_FALSE(proposalPlace.intersects(codePlace));
    // QRect::right() is left + width - 1: a field at 100 that is 80 wide ends at 179. A label
    // starting at 179 would pass here, but the intersection check above turns it down when the
    // rows overlap.
    EXPECT_GE(proposalPlace.left(), codePlace.right());
    // With the next line this asks for a shared height: for a field from 40 to 60, a label from 45
    // to 58 passes and one from 61 to 75 does not.
    EXPECT_LE(proposalPlace.top(), codePlace.bottom());
    EXPECT_GE(proposalPlace.bottom(), codePlace.top());
}

// The services are stored with VELİ first although ALİ must head the list, so the order of entry
// or of date would not pass.
TEST(ServiceReportWindow, listsTheRangesServicesByForemanAndTellsWhenThereAreNone) {
    ServiceRun r;
    for (const auto& [foreman, name, day] :
         {std::tuple{600.0, "VELİ", 10}, std::tuple{500.0, "ALİ", 12}, std::tuple{500.0, "ALİ", 25}}) {
        ServiceEntry entry;
        entry.row = {{"GIRISTARIHI", QDate(2026, 2, day)},
                     {"FIRKOD", foreman},
                     {"FIRMAADI", QString::fromUtf8(name)},
                     {"TOPLAMNAKLIYE", 100.0},
                     {"BOLGE", QStringLiteral("ERDEMLİ")}};
        ASSERT_FALSE(saveForemanService(zitra::testing::testDatabase(), {company(), "1", "Yönetici"}, entry));
    }
    auto window = r.open(kServiceReportClass);
    auto* form = dynamic_cast<zitra::report_form::ReportForm*>(window.get());
    ASSERT_NE(form, nullptr);
    zitra::testing::click(form, "Listele");
    EXPECT_EQ(r.run.prompter.messageTexts().last(),
              QStringLiteral("Belirtilen Tarih Aralığında Bilgi Bulunamadı"));
    // The date is set by property name, so the test needs no knowledge of the field's class.
    auto* from = widget<QWidget>(form, "fromDate");
    auto* to = widget<QWidget>(form, "toDate");
    from->setProperty("date", QDate(2026, 2, 1));
    to->setProperty("date", QDate(2026, 2, 20));
    zitra::testing::click(form, "Listele");
    // Of the days 10, 12 and 25, the range up to the 20th keeps the first two, one for each
    // foreman.
    ASSERT_EQ(shownRowCount(form->grid()), 2);
    EXPECT_EQ(shownText(form->grid(), 0, 7), QStringLiteral("ALİ"));
    EXPECT_EQ(form->summary().value("AY").toString(), QStringLiteral("ŞUBAT"));
}
