// The request and plan slips without a window, against the real database: line figures, remaining quantity
// and status, refusals, numbering, the supplied quantities another window wrote, and whole saves.
#include "documents/family/slip_delete.h"
#include "documents/family/tests/proven_whole.h"
#include "planning/request_status.h"
#include "request_fixture.h"

using namespace zitra::planning;
using namespace zitra::planning::test;
using zitra::documents::CommandResult;
using zitra::documents::DocumentEditor;
using zitra::documents::slipDelete;
using zitra::documents::slipSave;

// Shows how the lines decide the slip's status. 4 of 10 is under way, and 12 of 10 counts as met
// like 10 of 10. With 10 of 10 and 0 of 5 the untouched second line holds the whole slip at Öneri,
// and a slip without lines gets Öneri too. A supplied quantity of -1 is not zero, so it counts as
// under way.
TEST(RequestStatusRule, statusFollowsEveryLine) {
    const struct {
        std::vector<RequestedLine> lines;
        const char* status;
    } cases[] = {
        {{{10, 4}}, "Karşılanıyor"},
        {{{10, 10}, {5, 5}}, "Karsilandi"},
        {{{10, 12}}, "Karsilandi"},
        {{{10, 10}, {5, 0}}, "Öneri"},
        {{{10, -1}}, "Karşılanıyor"},
        {{{10, 0}}, "Öneri"},
        {{}, "Öneri"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(requestStatusRule(c.lines), QString::fromUtf8(c.status)) << c.status;
}

// What remains is requested minus supplied and is not cut off at 0: 10 less 12 gives -2, and 10
// less -2 gives 12. The result text is Öneri only at exactly 0 supplied. Line results and slip
// statuses spell the same words with different Turkish letters, so the two sets of texts can't be
// exchanged in a comparison.
TEST(RequestStatusRule, remainingAndResultOfALine) {
    const struct {
        double requested, supplied, remaining;
        const char* result;
    } cases[] = {
        {10, 4, 6, "Karsilaniyor"}, {10, 10, 0, "Karşılandı"},    {10, 12, -2, "Karşılandı"},
        {10, 0, 10, "Öneri"},       {10, -2, 12, "Karsilaniyor"},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(remainingQuantity(c.requested, c.supplied), c.remaining);
        EXPECT_EQ(lineResultText(c.requested, c.supplied), QString::fromUtf8(c.result));
    }
}

// The supplied quantity changes only the remaining quantity and the two status texts. The money
// figures are the same in all four cases, because they follow from the 20 requested.
TEST(RequestSlip, lineFiguresRemainingQuantityAndStatusAsSaved) {
    const struct {
        double supplied, remaining;
        const char* line;
        const char* slip;
    } cases[] = {
        {8, 12, "Karsilaniyor", "Karşılanıyor"},
        {20, 0, "Karşılandı", "Karsilandi"},
        {22, -2, "Karşılandı", "Karsilandi"},
        {0, 20, "Öneri", "Öneri"},
    };
    for (const auto& c : cases) {
        RequestFixture f;
        auto editor = f.numbered();
        const double number = editor->header().num("FISNO");
        const int row = requestLine(*editor, "VD", 20, c.supplied);
        // The grid shows what is left as soon as the supplied quantity is typed.
        EXPECT_DOUBLE_EQ(editor->lines()[std::size_t(row)].num("KALANMIKTAR"), c.remaining);
        // Without a completed save the reads below would have no figures to check, so the test
        // stops here and prints the supplied quantity.
        ASSERT_TRUE(slipSave(*editor, f.services()).done()) << c.supplied;
        // 20 at 5 make 100, the card's 10 % takes off 10, 18 % of the remaining 90 is 16.2, and
        // together that is 106.2.
        EXPECT_DOUBLE_EQ(stored("talepdetay", "TUTAR", number, 1).toDouble(), 100);
        EXPECT_DOUBLE_EQ(stored("talepdetay", "ISK2TUTARI", number, 1).toDouble(), 10);
        EXPECT_DOUBLE_EQ(stored("talepdetay", "KDVSIZISKDUSTUTAR", number, 1).toDouble(), 90);
        // 16.2 has no exact binary form, so a small tolerance is allowed.
        EXPECT_NEAR(stored("talepdetay", "KDVTUT", number, 1).toDouble(), 16.2, 1e-9);
        EXPECT_NEAR(stored("talepdetay", "TOPLAMSATIRTUTARI", number, 1).toDouble(), 106.2, 1e-9);
        EXPECT_DOUBLE_EQ(stored("talepdetay", "KALANMIKTAR", number, 1).toDouble(), c.remaining);
        EXPECT_EQ(stored("talepdetay", "SONUC", number, 1).toString(), QString::fromUtf8(c.line));
        EXPECT_EQ(stored("talepfis", "DURUMU", number).toString(), QString::fromUtf8(c.slip));
        // Department and workplace were set on the header only. The save copies them to the line.
        EXPECT_EQ(stored("talepdetay", "DEPATMAN", number, 1).toString(), QStringLiteral("ÜRETİM"));
        EXPECT_DOUBLE_EQ(stored("talepdetay", "ISYERI", number, 1).toDouble(), 3);
        EXPECT_DOUBLE_EQ(stored("talepfis", "DONEM", number).toDouble(), 1);
        // With one line, the slip's total equals that line's total.
        EXPECT_NEAR(stored("talepfis", "GENTUT", number).toDouble(), 106.2, 1e-9);
    }
}

TEST(RequestSlip, aCardDeletedBeforeTheSaveRefusesItAndWritesNothing) {
    RequestFixture f;
    auto editor = f.numbered();
    const double number = editor->header().num("FISNO");
    requestLine(*editor, "VD", 20, 8);
    // The card goes after the line was typed, when the lookup had already found it. Only a check
    // made during the save itself can notice this.
    testDatabase().exec(QStringLiteral("DELETE FROM stok WHERE KODU = 'VD'"));
    const CommandResult result = slipSave(*editor, f.services());
    EXPECT_EQ(result.outcome, CommandResult::Outcome::Refused);
    EXPECT_EQ(result.message,
              QStringLiteral("Girilen Ürün Stok Kaydında Bulunmamakta! Lütfen Stoğunuzu Kontrol Ediniz."));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM talepdetay")), 0);
    // The header row has been there since numbering, but the refused save left its status unset.
    EXPECT_TRUE(stored("talepfis", "DURUMU", number).isNull());
    // The line stays on screen for the user to mend.
    EXPECT_EQ(editor->lines().size(), 1u);
}

// Numbering writes the header at once, before any save. That is why the second window gets 2
// although the first has stored nothing more than its header.
TEST(RequestSlip, twoWindowsNumberOneAndTwoAndAClosedEmptyOneLeavesNoHeader) {
    RequestFixture f;
    auto first = f.numbered();
    auto second = f.numbered();
    EXPECT_DOUBLE_EQ(first->header().num("FISNO"), 1);
    EXPECT_DOUBLE_EQ(second->header().num("FISNO"), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM talepfis")), 2);
    // Closing a numbered slip that has no lines and was never saved removes its header row again.
    first->close();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM talepfis WHERE FISNO = 1")), 0);
    requestLine(*second, "SM", 3);
    ASSERT_TRUE(slipSave(*second, f.services()).done());
    // The second slip keeps number 2 even though 1 has become free in the meantime.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM talepfis WHERE FISNO = 2")), 1);
}

TEST(RequestSlip, savedOnceAsNotApprovedStaysSo) {
    RequestFixture f;
    auto editor = f.numbered();
    const double number = editor->header().num("FISNO");
    requestLine(*editor, "VD", 20);
    // Set by hand before the first save. On an ordinary save the status would come from the lines,
    // here Öneri with nothing supplied.
    editor->header().set("DURUMU", notApprovedStatus());
    ASSERT_TRUE(slipSave(*editor, f.services()).done());
    EXPECT_EQ(stored("talepfis", "DURUMU", number).toString(), notApprovedStatus());
    // The first save also stores 1 in OZELKOD for a slip that is not approved.
    EXPECT_DOUBLE_EQ(stored("talepfis", "OZELKOD", number).toDouble(), 1);
    auto again = f.reopen(number);
    // Two things now speak for another status: 20 of 20 supplied would give Karsilandi, and the
    // header is set to Öneri. The stored refusal outlasts both.
    again->lines()[0].set("TEMINEDILEN_MIKTAR", 20.0);
    again->lineLookupCell(0, QStringLiteral("TEMINEDILEN_MIKTAR"));
    again->header().set("DURUMU", QStringLiteral("Öneri"));
    ASSERT_TRUE(slipSave(*again, f.services()).done());
    EXPECT_EQ(stored("talepfis", "DURUMU", number).toString(), notApprovedStatus());
}

// The save has to tell a supplied quantity typed in this window from one that was merely loaded.
// The typed one is written, while for the other the value now in the database stays.
TEST(RequestSlip, aSuppliedQuantityWrittenMeanwhileSurvivesTheEditorsSave) {
    RequestFixture f;
    auto editor = f.numbered();
    const double number = editor->header().num("FISNO");
    requestLine(*editor, "VD", 20);
    requestLine(*editor, "SM", 5);
    ASSERT_TRUE(slipSave(*editor, f.services()).done());
    // Opened before the direct update below, so this editor still holds 0 supplied on the first
    // line.
    auto open = f.reopen(number);
    // Another window records 8 supplied on the first line while this one holds the request.
    testDatabase().exec(
        QStringLiteral("UPDATE talepdetay SET TEMINEDILEN_MIKTAR = 8, KALANMIKTAR = 12, SONUC = "
                       "'Karsilaniyor' WHERE SIRA = 1"));
    // Changes the price of the very line the other window wrote to, so the save must write that
    // row without putting the old 0 back.
    open->lines()[0].set("FIYATI", 6.0);
    open->lineLookupCell(0, QStringLiteral("FIYATI"));
    // The user types a supplied quantity on the second line himself: that one is his.
    open->lines()[1].set("TEMINEDILEN_MIKTAR", 5.0);
    open->lineLookupCell(1, QStringLiteral("TEMINEDILEN_MIKTAR"));
    ASSERT_TRUE(slipSave(*open, f.services()).done());
    EXPECT_DOUBLE_EQ(stored("talepdetay", "FIYATI", number, 1).toDouble(), 6);
    EXPECT_DOUBLE_EQ(stored("talepdetay", "TEMINEDILEN_MIKTAR", number, 1).toDouble(), 8);
    // The remaining quantity follows the kept 8 and not the editor's 0: 20 less 8 is 12.
    EXPECT_DOUBLE_EQ(stored("talepdetay", "KALANMIKTAR", number, 1).toDouble(), 12);
    EXPECT_DOUBLE_EQ(stored("talepdetay", "TEMINEDILEN_MIKTAR", number, 2).toDouble(), 5);
    // The status is worked out after the quantities are merged. 8 of 20 and 5 of 5 are under way,
    // whereas the editor's own 0 on the first line would have given Öneri.
    EXPECT_EQ(stored("talepfis", "DURUMU", number).toString(), QStringLiteral("Karşılanıyor"));
}

TEST(PlanSlip, aLineWithoutAmountIsRefusedByName) {
    RequestFixture f;
    auto editor = f.numbered(SlipKind::Plan);
    const int row = requestLine(*editor, "VD", 4);
    // The card brought in a price of 5, so it is set to 0 afterwards: 4 at 0 make an amount of 0,
    // which a plan does not accept.
    editor->lines()[std::size_t(row)].set("FIYATI", 0.0);
    editor->lineLookupCell(row, QStringLiteral("FIYATI"));
    const CommandResult result = slipSave(*editor, f.services());
    EXPECT_EQ(result.outcome, CommandResult::Outcome::Refused);
    // The message names the card by its name, VİDA, and not by the code VD that was typed.
    EXPECT_EQ(result.message,
              QStringLiteral("VİDA Adlı Üründe Tutar Uyuşmazlığı Var! Lütfen Kontrol Ediniz."));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM uretimplanlamadetay")), 0);
}

TEST(PlanSlip, aUnitPickedAndSavedWithoutEnterIsPricedAndStatusedFromTheFirstLine) {
    RequestFixture f;
    auto editor = f.numbered(SlipKind::Plan);
    const double number = editor->header().num("FISNO");
    // Nothing is supplied here, so the remaining quantity checked below is the full 3 and the
    // status is Öneri.
    const int row = requestLine(*editor, "VD", 3);
    // A new line is planned for the plan's date until its item is chosen.
    editor->changeLineUnit(row, {QStringLiteral("KUTU"), 12});
    // No cell lookup follows the unit change, so the figures have to come out right without one.
    ASSERT_TRUE(slipSave(*editor, f.services()).done());
    EXPECT_EQ(stored("uretimplanlamadetay", "BIRIMI", number, 1).toString(), QStringLiteral("KUTU"));
    // A KUTU holds 12 at 5 each, so its price is 60 and 3 of them make 180. The quantity stays 3,
    // counted in the chosen unit.
    EXPECT_DOUBLE_EQ(stored("uretimplanlamadetay", "FIYATI", number, 1).toDouble(), 60);
    EXPECT_DOUBLE_EQ(stored("uretimplanlamadetay", "TUTAR", number, 1).toDouble(), 180);
    EXPECT_DOUBLE_EQ(stored("uretimplanlamadetay", "KALANMIKTAR", number, 1).toDouble(), 3);
    EXPECT_EQ(stored("uretimplanlamafis", "DURUMU", number).toString(), QStringLiteral("Öneri"));
    // A plan leaves the request tables alone, although both kinds use the same editor and the same
    // FISTUR.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM talepfis")), 0);
}

TEST(RequestSlip, deleteTakesTheSlipAndItsLines) {
    RequestFixture f;
    auto editor = f.numbered();
    const double number = editor->header().num("FISNO");
    requestLine(*editor, "VD", 20);
    ASSERT_TRUE(slipSave(*editor, f.services()).done());
    auto open = f.reopen(number);
    // The answer must be lined up before the delete, which asks its question while it runs.
    f.prompter.expectQuestion("Silmek", zitra::session::Answer::Yes);
    ASSERT_TRUE(slipDelete(*open, f.services()).done());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM talepfis")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM talepdetay")), 0);
}

namespace {

// Gives an editor with two lines and changes not yet saved. Unsaved, it is a new slip whose lines
// exist only in the editor. Saved, it is a stored slip opened again with the first quantity raised
// from 20 to 25, so that the next save has something to write. Only a request gets a supplied
// quantity.
std::unique_ptr<RequestSlipEditor> prepared(RequestFixture& f, SlipKind kind, bool saved) {
    auto editor = f.numbered(kind);
    requestLine(*editor, "VD", 20, kind == SlipKind::Request ? 8 : 0);
    requestLine(*editor, "SM", 3);
    if (!saved)
        return editor;
    const double number = editor->header().num("FISNO");
    EXPECT_TRUE(slipSave(*editor, f.services()).done());
    // A fresh editor and not the one that saved, so the lines come from the database.
    auto open = f.reopen(number, kind);
    open->lines()[0].set("MIKTAR", 25.0);
    open->lineLookupCell(0, QStringLiteral("MIKTAR"));
    return open;
}

}  // namespace

// Runs three commands for each kind: the first save of a new slip, the save of a changed stored
// slip, and the delete of a stored slip. All four tables are handed over each time, whichever kind
// is being tested.
TEST(RequestSlip, saveAndDeleteLandWholeOrNotAtAll) {
    using zitra::documents::test::provenWhole;
    // The fixture comes in as a parameter and is not captured, so the command uses the same
    // fixture and prompter that the slip was prepared with.
    const auto save = [](RequestFixture& f, DocumentEditor& editor) {
        return slipSave(editor, f.services());
    };
    const auto remove = [](RequestFixture& f, DocumentEditor& editor) {
        // Lined up inside the command, so that a fixture on which the delete runs has its answer
        // ready.
        f.prompter.expectQuestion("Silmek", zitra::session::Answer::Yes);
        return slipDelete(editor, f.services());
    };
    for (const SlipKind kind : {SlipKind::Request, SlipKind::Plan}) {
        const char* name = kind == SlipKind::Request ? "request" : "plan";
        provenWhole<RequestFixture>(
            name, requestTables(), [kind](RequestFixture& f) { return prepared(f, kind, false); }, save);
        provenWhole<RequestFixture>(
            name, requestTables(), [kind](RequestFixture& f) { return prepared(f, kind, true); }, save);
        provenWhole<RequestFixture>(
            name, requestTables(), [kind](RequestFixture& f) { return prepared(f, kind, true); }, remove);
    }
}

// Nothing is edited between opening and saving, so a column that differs afterwards was changed by
// loading and writing back alone.
TEST(RequestSlip, aStoredSlipSavedUnchangedKeepsEveryColumn) {
    using zitra::documents::test::expectSameColumns;
    using zitra::documents::test::snapshotWithoutCounter;
    for (const SlipKind kind : {SlipKind::Request, SlipKind::Plan}) {
        RequestFixture f;
        auto editor = prepared(f, kind, false);
        const double number = editor->header().num("FISNO");
        ASSERT_TRUE(slipSave(*editor, f.services()).done());
        // Taken after the first save, because the derived figures and the status are only stored
        // then.
        const QStringList before = snapshotWithoutCounter(requestTables());
        auto open = f.reopen(number, kind);
        ASSERT_TRUE(slipSave(*open, f.services()).done());
        expectSameColumns(before, snapshotWithoutCounter(requestTables()));
    }
}

TEST(RequestSlip, aSecondWindowOnTheSameSlipIsRefusedOnceTheFirstSaved) {
    RequestFixture f;
    auto editor = f.numbered();
    const double number = editor->header().num("FISNO");
    requestLine(*editor, "VD", 20);
    ASSERT_TRUE(slipSave(*editor, f.services()).done());
    auto first = f.reopen(number);
    // Both windows must be open before the first one saves. Opened later, the second would load 30
    // and have nothing out of date to be refused for.
    auto second = f.reopen(number);
    first->lines()[0].set("MIKTAR", 30.0);
    first->lineLookupCell(0, QStringLiteral("MIKTAR"));
    ASSERT_TRUE(slipSave(*first, f.services()).done());
    second->lines()[0].set("MIKTAR", 40.0);
    second->lineLookupCell(0, QStringLiteral("MIKTAR"));
    EXPECT_FALSE(slipSave(*second, f.services()).done());
    // The refused save wrote nothing over the first window's 30: neither its own 40 nor the 20 it
    // had loaded.
    EXPECT_DOUBLE_EQ(stored("talepdetay", "MIKTAR", number, 1).toDouble(), 30);
}

TEST(RequestSlip, linesAreEnteredOnlyWithANumberAndADepartment) {
    for (const SlipKind kind : {SlipKind::Request, SlipKind::Plan}) {
        RequestFixture f;
        // Built by hand, because numbered() would already fill in the department and the number.
        RequestSlipEditor editor(testDatabase(), kind, login());
        editor.slipNew();
        // ASSERT guards the next line, which reads through the refusal and needs one to be there.
        ASSERT_TRUE(editor.lineEntryRefusal());
        EXPECT_EQ(editor.lineEntryRefusal()->column, QStringLiteral("FISNO"));
        // Gives the slip its number, which moves the refusal on from the number to the department.
        // The number is thus checked first, and a user sees one reason at a time.
        editor.headerUpsert();
        ASSERT_TRUE(editor.lineEntryRefusal());
        EXPECT_EQ(editor.lineEntryRefusal()->message, QStringLiteral("Departman Seçmelisiniz"));
        editor.header().set("DEPARTMAN", QStringLiteral("ÜRETİM"));
        EXPECT_FALSE(editor.lineEntryRefusal());
    }
}

// A header discount and expenses another program left on a stored slip count for nothing: its lines are
// reckoned without them and the save writes them 0, in both editors.
TEST(RequestSlip, aStoredHeaderDiscountAndExpensesAreTakenAsZero) {
    for (const SlipKind kind : {SlipKind::Request, SlipKind::Plan}) {
        // Adds the kind to failure messages as a number, since both kinds run through the same
        // checks.
        SCOPED_TRACE(int(kind));
        RequestFixture f;
        const char* header = kind == SlipKind::Request ? "talepfis" : "uretimplanlamafis";
        const char* lines = kind == SlipKind::Request ? "talepdetay" : "uretimplanlamadetay";
        auto editor = f.numbered(kind);
        const double number = editor->header().num("FISNO");
        requestLine(*editor, "SM", 1);
        ASSERT_TRUE(slipSave(*editor, f.services()).done());
        // Written past the editor while the slip is stored. The slip is opened again afterwards,
        // so the editor does load these values.
        testDatabase().exec(
            QStringLiteral("UPDATE %1 SET ISKORN = 10, MASRAF1 = 5, MASRAF2 = 3, MASRAF3 = 1 WHERE FISNO = ?")
                .arg(QString::fromLatin1(header)),
            {number});
        auto again = f.reopen(number, kind);
        // Price 5, purchase discount 10, VAT 18: 100 less 10, and 16.2 VAT.
        requestLine(*again, "VD", 20);
        ASSERT_TRUE(slipSave(*again, f.services()).done())
            << f.prompter.messageTexts().join(" | ").toStdString();
        // The header's 10 % is not passed on to the new line. The discount of 10 in its total
        // comes from the card.
        EXPECT_DOUBLE_EQ(stored(lines, "SATIRISKONTOSU", number, 2).toDouble(), 0);
        EXPECT_DOUBLE_EQ(stored(lines, "TOPLAMSATIRTUTARI", number, 2).toDouble(), 106.2);
        // The first line: SM at 2 and 8 % VAT, 2.16.
        EXPECT_NEAR(stored(header, "GENTUT", number).toDouble(), 108.36, 1e-9);
        for (const char* column : {"ISKORN", "MASRAF1", "MASRAF2", "MASRAF3"})
            EXPECT_DOUBLE_EQ(stored(header, column, number).toDouble(), 0) << column;
    }
}
