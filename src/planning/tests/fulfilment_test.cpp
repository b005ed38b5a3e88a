// The request fulfilment without a window: which lines it lists, what a posted supplied quantity writes, a
// line changed by another window meanwhile, the editor saving over a fulfilled line, and one posted row
// landing whole or not at all.
#include "db/db_error.h"
#include "documents/family/tests/proven_whole.h"
#include "planning/fulfilment_lines.h"
#include "request_fixture.h"

using namespace zitra::planning;
using namespace zitra::planning::test;
using zitra::documents::CommandResult;
using zitra::documents::slipSave;

namespace {

// Describes the place and the month in which the fixture's requests are found; tests change one
// part at a time to see the lines drop out. The department is converted from UTF-8 because of its
// Turkish letters.
FulfilmentFilter filterOf(const char* department = "ÜRETİM") {
    FulfilmentFilter filter;
    filter.company = company();
    filter.from = QDate(2026, 3, 1);
    filter.to = QDate(2026, 3, 31);
    filter.workplace = 3;
    filter.section = 4;
    filter.department = QString::fromUtf8(department);
    return filter;
}

// A saved request of the two lines (20 of VD, 5 of SM), with what was supplied on each.
double savedRequest(RequestFixture& f, double firstSupplied = 0, double secondSupplied = 0) {
    auto editor = f.numbered();
    const double number = editor->header().num("FISNO");
    requestLine(*editor, "VD", 20, firstSupplied);
    requestLine(*editor, "SM", 5, secondSupplied);
    EXPECT_TRUE(slipSave(*editor, f.services()).done());
    return number;
}

// Reads the listing anew at each call, so the row carries the quantities as they stand now. That
// matters to postSupplied, which refuses a row that has changed since it was listed. A line not
// found is recorded as a failure and an empty row returned, letting the test go on.
QVariantMap listedLine(double number, double line) {
    for (const QVariantMap& row : openRequestLines(testDatabase(), filterOf()))
        if (row.value("FISNO").toDouble() == number && row.value("SIRA").toDouble() == line)
            return row;
    ADD_FAILURE() << "line " << number << "/" << line << " not listed";
    return {};
}

}  // namespace

TEST(Fulfilment, listsOnlyTheOpenLinesOfTheChosenPlaceAndDepartment) {
    RequestFixture f;
    const double open = savedRequest(f);
    const double overSupplied = savedRequest(f, 22, 5);
    EXPECT_EQ(openRequestLines(testDatabase(), filterOf()).size(), 2u);
    for (const QVariantMap& row : openRequestLines(testDatabase(), filterOf()))
        EXPECT_EQ(row.value("FISNO").toDouble(), open) << "supplied beyond the request is no open line";
    // The lines are in the table all the same, which shows that the listing left them out and not
    // that the save dropped them.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM talepdetay WHERE FISNO = ?"), {overSupplied}), 2);
    // A department compared by the name the line keeps; another one lists nothing.
    EXPECT_TRUE(openRequestLines(testDatabase(), filterOf("DEPO")).empty());
    FulfilmentFilter later = filterOf();
    // Starting on 11 March leaves the requests out while 1 March takes them in, so the lower date
    // limit is applied.
    later.from = QDate(2026, 3, 11);
    EXPECT_TRUE(openRequestLines(testDatabase(), later).empty());
}

// A posted quantity sets its line and leaves the slip's status as it was; "Kaydet" sets the status of each
// listed line's slip from all its lines.
TEST(Fulfilment, aPostedQuantitySetsTheLineAndKaydetTheSlipStatus) {
    // The stored words are compared exactly, and lines and slips spell them differently: a line
    // gets "Karsilaniyor" or "Karşılandı", its slip "Karşılanıyor" or "Karsilandi". With 20 and 0
    // the first line is met, yet the slip stays "Öneri" since the second is untouched. 22 of 20
    // counts as met, and -2 as still being supplied.
    const struct {
        double first, second;
        const char* firstResult;
        const char* slip;
    } cases[] = {
        {8, 0, "Karsilaniyor", "Karşılanıyor"},  {20, 0, "Karşılandı", "Öneri"},
        {20, 5, "Karşılandı", "Karsilandi"},     {22, 5, "Karşılandı", "Karsilandi"},
        {-2, 0, "Karsilaniyor", "Karşılanıyor"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        RequestFixture f;
        const double number = savedRequest(f);
        // Taken before anything is posted. A line supplied in full is no longer open, so a listing
        // made after posting 20 and 5 would have no rows left to lead saveSlipStatuses to the
        // slip.
        const std::vector<QVariantMap> listed = openRequestLines(testDatabase(), filterOf());
        QVariantMap written;
        EXPECT_EQ(postSupplied(testDatabase(), listedLine(number, 1), c.first, written),
                  SupplyPosted::Posted);
        // What remains is requested less supplied, with no limit at either end: 8 leaves 12, 22
        // leaves -2 and -2 leaves 22.
        EXPECT_DOUBLE_EQ(written.value("KALANMIKTAR").toDouble(), 20 - c.first);
        // Zero stands for no post on the second line, not for a posted zero.
        if (c.second != 0) {
            EXPECT_EQ(postSupplied(testDatabase(), listedLine(number, 2), c.second, written),
                      SupplyPosted::Posted);
        }
        EXPECT_DOUBLE_EQ(stored("talepdetay", "KALANMIKTAR", number, 1).toDouble(), 20 - c.first);
        EXPECT_EQ(stored("talepdetay", "SONUC", number, 1).toString(), QString::fromUtf8(c.firstResult));
        EXPECT_EQ(stored("talepfis", "DURUMU", number).toString(), QStringLiteral("Öneri"));
        saveSlipStatuses(testDatabase(), listed, filterOf());
        EXPECT_EQ(stored("talepfis", "DURUMU", number).toString(), QString::fromUtf8(c.slip));
    }
}

TEST(Fulfilment, aLineChangedSinceListingIsRefusedAndKept) {
    RequestFixture f;
    const double number = savedRequest(f);
    // This copy is kept while another post, made from a fresh copy, sets the line to 4. It then
    // stands for a window whose list is out of date.
    const QVariantMap listed = listedLine(number, 1);
    QVariantMap other;
    ASSERT_EQ(postSupplied(testDatabase(), listedLine(number, 1), 4, other), SupplyPosted::Posted);
    QVariantMap written;
    // The refusal also fills the last argument with the row as it is now, so a caller can show the
    // 4 that won instead of the 8 it tried to write.
    EXPECT_EQ(postSupplied(testDatabase(), listed, 8, written), SupplyPosted::Stale);
    EXPECT_DOUBLE_EQ(written.value("TEMINEDILEN_MIKTAR").toDouble(), 4) << "the row as read again";
    EXPECT_DOUBLE_EQ(stored("talepdetay", "TEMINEDILEN_MIKTAR", number, 1).toDouble(), 4);
    testDatabase().exec(QStringLiteral("DELETE FROM talepdetay"));
    // With the rows deleted the same old copy gets a different answer, so a caller can tell a
    // removed line from a changed one.
    EXPECT_EQ(postSupplied(testDatabase(), listed, 8, written), SupplyPosted::Gone);
}

TEST(Fulfilment, anEditorHoldingTheRequestKeepsWhatTheFulfilmentRecorded) {
    RequestFixture f;
    const double number = savedRequest(f);
    auto editor = f.reopen(number);
    QVariantMap written;
    ASSERT_EQ(postSupplied(testDatabase(), listedLine(number, 1), 8, written), SupplyPosted::Posted);
    // Just the price is changed here. The save must write the 7 without putting back its old
    // supplied quantity: 8 stays, and 20 - 8 = 12 remains.
    editor->lines()[0].set("FIYATI", 7.0);
    editor->lineLookupCell(0, QStringLiteral("FIYATI"));
    ASSERT_TRUE(slipSave(*editor, f.services()).done());
    EXPECT_DOUBLE_EQ(stored("talepdetay", "FIYATI", number, 1).toDouble(), 7);
    EXPECT_DOUBLE_EQ(stored("talepdetay", "TEMINEDILEN_MIKTAR", number, 1).toDouble(), 8);
    EXPECT_DOUBLE_EQ(stored("talepdetay", "KALANMIKTAR", number, 1).toDouble(), 12);
    // No call to saveSlipStatuses was made, so the status comes from the editor's own save, worked
    // out from the quantity it found stored.
    EXPECT_EQ(stored("talepfis", "DURUMU", number).toString(), QStringLiteral("Karşılanıyor"));
}

TEST(Fulfilment, onePostedRowLandsWholeOrNotAtAll) {
    // Makes the state for one run: a request saved anew and its first line freshly listed, so the
    // post is not refused as stale.
    const auto prepare = [](RequestFixture& f) {
        const double number = savedRequest(f);
        return std::make_unique<QVariantMap>(listedLine(number, 1));
    };
    // A database error is turned into a failed result, the form in which the check is told of a
    // failure; an exception of another kind would pass through.
    const auto post = [](RequestFixture&, QVariantMap& listed) {
        try {
            QVariantMap written;
            postSupplied(testDatabase(), listed, 8, written);
            return CommandResult{};
        } catch (const zitra::db::DbError& error) {
            return CommandResult::failed(error.message());
        }
    };
    zitra::documents::test::provenWhole<RequestFixture>("fulfilment row", requestTables(), prepare, post);
}
