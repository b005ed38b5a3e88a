// The request slip list, the fulfilment report and the production material slip list: what each lists for
// its filters, the heading record, and a bound that is not a whole number refused before any statement.

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "planning/request_lists.h"
#include "report_form/report_form.h"
#include "request_fixture.h"
#include "testing/test_context.h"
#include "testing/widget_helpers.h"
#include "text/source_text.h"

using namespace zitra::planning;
using namespace zitra::planning::test;
using namespace zitra::testing;
using zitra::report_form::FilterValues;
using zitra::report_form::ListRequest;
using zitra::report_form::ListResult;
using zitra::report_form::Range;
using zitra::text::s;

namespace {

// Members are built in this order, so the fixture's tables and cards are ready before the context
// exists, and the context is destroyed first.
struct ListRun {
    RequestFixture requests;
    TestContext run;

    ListRun() {
        // Only workplace 3 gets a name. Workplace 5 stays unknown on purpose, for the heading
        // tests.
        clearTables({"isyeritanimi", "bolumtanimi"});
        testDatabase().exec(s("INSERT INTO isyeritanimi (SIRKOD, KODU, ADI) VALUES (?, 3, 'ATÖLYE')"),
                            {company()});
        run.logInAdministrator();
        // The period matches the 1 that saved slips carry in DONEM and that the material slips
        // below are inserted with.
        run.session.SirketBilgileri.DONEM = 1;
        run.session.SirketBilgileri.DONEMKODU = 1;
        run.session.SirketBilgileri.CompanyName = s("DENEME LTD");
    }
    // A destructor's body runs before its members are destroyed, so leftover windows go while the
    // context they were opened with still exists.
    ~ListRun() { deleteOwnerlessWindows(); }

    // A saved request of workplace 3, section 4 and department "ÜRETİM", 20 VD with `supplied`.
    double savedRequest(double supplied) {
        auto editor = requests.numbered();
        // The number is known before the save, since numbered() has already written the header.
        const double number = editor->header().num("FISNO");
        requestLine(*editor, "VD", 20, supplied);
        EXPECT_TRUE(zitra::documents::slipSave(*editor, requests.services()).done());
        return number;
    }

    // Lists March 2026 over the given workplaces. Range bounds are text, as typed in the window,
    // and the section range is kept wide so that it shuts nothing out. An empty department stands
    // for none chosen.
    ListResult list(const zitra::report_form::ReportDeclaration& d, Range places, const char* department) {
        FilterValues filters;
        filters.from = QDate(2026, 3, 1);
        filters.to = QDate(2026, 3, 31);
        filters.ranges.insert(s("isyeri"), places);
        filters.ranges.insert(s("bolum"), {s("0"), s("999999999")});
        filters.choices.insert(s("Departman"),
                               {QString::fromUtf8(department), QString::fromUtf8(department)});
        return d.list(ListRequest{run.context, testDatabase(), filters, {}});
    }
};

}  // namespace

// Both requests belong to workplace 3, so 3 to 3 finds two rows under the name ATÖLYE. Workplace 5
// has no rows and no name and is headed TÜMÜ, while a wide range has no single workplace to name
// and leaves the heading empty.
TEST(RequestLists, slipsOfTheDepartmentWithTheHeadingOfOneWorkplace) {
    ListRun r;
    r.savedRequest(0);
    r.savedRequest(20);
    const struct {
        Range places;
        const char* department;
        int rows;
        const char* workplace;
    } cases[] = {
        {{s("3"), s("3")}, "ÜRETİM", 2, "ATÖLYE"},
        {{s("5"), s("5")}, "ÜRETİM", 0, "TÜMÜ"},
        {{s("0"), s("999999999")}, "ÜRETİM", 2, ""},
        {{s("0"), s("999999999")}, "DEPO", 0, ""},
    };
    for (const auto& c : cases) {
        // The declaration is made anew for each case. One kept across the loop would carry TÜMÜ
        // from the second case into the third, where an empty heading is expected.
        const ListResult result = r.list(requestSlipListDeclaration(), c.places, c.department);
        EXPECT_EQ(int(result.rows.size()), c.rows) << c.department << c.places.from.toStdString();
        EXPECT_EQ(result.summary.value("ISYERI").toString(), QString::fromUtf8(c.workplace));
    }
    const ListResult result = r.list(requestSlipListDeclaration(), {s("3"), s("3")}, "ÜRETİM");
    EXPECT_EQ(result.summary.value("SIRKETADI").toString(), s("DENEME LTD"));
    EXPECT_EQ(result.summary.value("DEPARTMAN").toString(), s("ÜRETİM"));
    // The last row is the second request, with 20 of 20 supplied.
    EXPECT_EQ(result.rows.back().value("DURUMU").toString(), s("Karsilandi"));
}

// A listing over several workplaces keeps the heading's workplace of the window's previous listing; another
// window starts without one. Both request windows.
TEST(RequestLists, aRangeOfWorkplacesKeepsThePreviousHeading) {
    ListRun r;
    r.savedRequest(8);
    using Declare = zitra::report_form::ReportDeclaration (*)();
    // The casts turn both functions into the same pointer type, so one loop can run the same steps
    // on each.
    for (const Declare declare :
         {Declare(requestSlipListDeclaration), Declare(fulfilmentReportDeclaration)}) {
        // One declaration serves all five steps because the remembered heading lives with it, even
        // though the object itself is const.
        const zitra::report_form::ReportDeclaration window = declare();
        // The order matters, as each wide range shows what the step before it left: first nothing,
        // then ATÖLYE after 3 to 3, then TÜMÜ after 5 to 5. So TÜMÜ is remembered just as a real
        // name is.
        const struct {
            Range places;
            const char* workplace;
        } steps[] = {
            {{s("0"), s("999999999")}, ""},       {{s("3"), s("3")}, "ATÖLYE"},
            {{s("0"), s("999999999")}, "ATÖLYE"}, {{s("5"), s("5")}, "TÜMÜ"},
            {{s("0"), s("999999999")}, "TÜMÜ"},
        };
        for (const auto& step : steps) {
            const ListResult result = r.list(window, step.places, "ÜRETİM");
            EXPECT_EQ(result.summary.value("ISYERI").toString(), QString::fromUtf8(step.workplace))
                << window.className.toStdString() << " " << step.places.from.toStdString();
        }
        // A second declaration made after those steps still starts empty, so the memory is not
        // shared between windows.
        EXPECT_EQ(r.list(declare(), {s("0"), s("999999999")}, "ÜRETİM").summary.value("ISYERI").toString(),
                  QString());
    }
}

TEST(RequestLists, aListingWithoutADepartmentSaysSo) {
    ListRun r;
    r.savedRequest(0);
    // Workplace 3 lies within 0 to 9, so the saved request is in range and the empty result comes
    // from the missing department alone.
    const ListResult result = r.list(requestSlipListDeclaration(), {s("0"), s("9")}, "");
    EXPECT_TRUE(result.rows.empty());
    // The space at the end belongs to the expected text.
    EXPECT_EQ(result.emptyMessage, s("Departman Seçmelisiniz "));
}

// Of 20 requested, the three slips have 12, 0 and -2 left. Only the first is still open: a line
// supplied in full drops out, and so does one supplied beyond its quantity.
TEST(RequestLists, theFulfilmentReportLeavesOutLinesNoLongerOpen) {
    ListRun r;
    const double open = r.savedRequest(8);
    r.savedRequest(20);
    r.savedRequest(22);
    const ListResult result = r.list(fulfilmentReportDeclaration(), {s("0"), s("999999999")}, "ÜRETİM");
    ASSERT_EQ(result.rows.size(), 1u);
    EXPECT_EQ(result.rows.front().value("FISNO").toDouble(), open);
    EXPECT_DOUBLE_EQ(result.rows.front().value("KALANMIKTAR").toDouble(), 12);
}

TEST(RequestLists, materialSlipsOfTheBatchRangeInTheMonth) {
    ListRun r;
    // Writes a bare header straight to the table, with the batch number in POSZISYON. No lines are
    // needed for the listing.
    const auto slip = [](double number, double batch, const char* date, double total) {
        testDatabase().exec(
            s("INSERT INTO stkfis (SIRKOD, FISTUR, FISNO, DONEM, DONEMKODU, POSZISYON, FISTAR, GENTUT) "
              "VALUES (?, 226, ?, 1, 1, ?, ?, ?)"),
            {company(), number, batch, QString::fromLatin1(date), total});
    };
    // Slips 1 and 2 sit on the first and last day of the month, which shows that both date bounds
    // are included. Slip 3 falls a day late, slip 4 has a total of 0, and slip 5 has batch 40,
    // outside 10 to 20.
    slip(1, 10, "2026-03-01", 50);
    slip(2, 11, "2026-03-31", 70);
    slip(3, 12, "2026-04-01", 90);
    slip(4, 10, "2026-03-15", 0);
    slip(5, 40, "2026-03-15", 10);
    FilterValues filters;
    filters.from = QDate(2026, 3, 1);
    filters.to = QDate(2026, 3, 31);
    filters.ranges.insert(s("parti"), {s("10"), s("20")});
    const ListResult result =
        materialSlipListDeclaration().list(ListRequest{r.run.context, testDatabase(), filters, {}});
    // ASSERT, because the next two checks index into the rows.
    ASSERT_EQ(result.rows.size(), 2u);
    EXPECT_EQ(result.rows[0].value("FISNO").toDouble(), 1);
    EXPECT_EQ(result.rows[1].value("FISNO").toDouble(), 2);
}

TEST(RequestLists, aBatchBoundWithLettersIsRefusedBeforeAnyStatement) {
    ListRun r;
    // The form has to be registered before it can be shown by its name.
    registerRequestLists(r.run.context.forms());
    QWidget* window = showRegistered(r.run.context, s("TUretimMalzemeListesi"));
    replaceText(widget<QLineEdit>(window, s("partiFrom")), s("12A"));
    click(window, s("Listele"));
    // Stops the test if no message came, since last() must not be called on an empty list.
    ASSERT_FALSE(r.run.prompter.messages().isEmpty());
    EXPECT_TRUE(r.run.prompter.messages().last().text.contains(s("12A")));
    EXPECT_EQ(shownRowCount(widget<QTableView>(window, s("resultGrid"))), 0);
}
