// The foreman's daily-wage slip without its window, against the real database: line arithmetic, the day's
// service line, save, delete and print.
#include <gtest/gtest.h>

#include "db/change_counter.h"
#include "documents/family/invoice_print.h"
#include "documents/family/number_text.h"
#include "documents/family/slip_delete.h"
#include "documents/family/slip_save.h"
#include "documents/family/tests/proven_whole.h"
#include "labour/daily_wage_slip.h"
#include "labour/tests/labour_test_support.h"

using namespace zitra::documents;
using namespace zitra::labour;
using namespace zitra::labour::support;
namespace dt = zitra::documents::test;
using zitra::session::Answer;

namespace {

// A fixed day keeps the results independent of the date on which the tests run; the intake tickets
// are placed relative to it.
const QDate kDay(2026, 3, 17);

// Clears the labour data and stores two foremen, so a test, or a case that builds its own Fixture,
// starts from the same state. The services and the prompter with its queued answers come from the
// base.
struct Fixture : CommandRun {
    Fixture() {
        clearLabour();
        // The foreman's rates: worker day 400, overtime hour 55, own day 600.
        dt::insertAccount(500, "ÇAVUŞ ALİ",
                          {{"DOVIZCINSI", "TL"},
                           {"DEVREDENBORC", 400.0},
                           {"DEVREDENALACAK", 55.0},
                           {"DOVDEVREDENBORC", 600.0}});
        // The second foreman's worker rate differs from the first one's, which shows whether a
        // change of foreman reprices lines already typed.
        dt::insertAccount(600, "ÇAVUŞ VELİ", {{"DOVIZCINSI", "TL"}, {"DEVREDENBORC", 380.0}});
    }

    // slipNew comes first, so that the values set after it belong to the new slip. accountEnter
    // follows the code, as when the user leaves that field.
    std::unique_ptr<DailyWageEditor> newSlip(double foreman = 500, EditorLogin who = dt::login()) {
        auto editor = std::make_unique<DailyWageEditor>(zitra::testing::testDatabase(), std::move(who));
        editor->slipNew();
        editor->header().set("FISTAR", kDay);
        editor->header().set("ACIKLAMA", QStringLiteral("BAHÇE İŞİ"));
        editor->header().set("FIRKOD", foreman);
        editor->accountEnter(foreman);
        return editor;
    }

    // Reads number and foreman from an editor that has been saved, so its header must still hold
    // them. A failed opening is reported, but the editor is returned all the same.
    std::unique_ptr<DailyWageEditor> reopen(const DocumentEditor& saved) {
        auto editor = std::make_unique<DailyWageEditor>(zitra::testing::testDatabase(), dt::login());
        EXPECT_TRUE(editor->openExisting(saved.header().num("FISNO"), saved.header().num("FIRKOD")));
        return editor;
    }

    // A line as the user types it: the kind, Enter (the card's rate is proposed), then the count and Enter;
    // a wage, when given, typed over the proposal.
    int typeLine(DailyWageEditor& editor, const char* kind, double count, std::optional<double> wage = {}) {
        // The line is fetched anew after a lookup and the first reference is not reused: it would
        // dangle if the lookup made the list of lines reallocate.
        const int row = editor.appendLine();
        DocRow& line = editor.lines()[std::size_t(row)];
        line.set("MALADI", QString::fromUtf8(kind));
        editor.lineLookupCell(row, QStringLiteral("MALADI"));
        // The wage goes in before the count, so the count's lookup multiplies the typed wage: 12
        // days at 350 give 4200, not 4800 at the card's 400.
        if (wage) {
            editor.lines()[std::size_t(row)].set("FIYATI", *wage);
            editor.lineLookupCell(row, QStringLiteral("FIYATI"));
        }
        editor.lines()[std::size_t(row)].set("MIKTAR", count);
        editor.lineLookupCell(row, QStringLiteral("MIKTAR"));
        return row;
    }

    // The slip most tests start from: 2 worker days at 400, 1 foreman day at 600 and a service of
    // 250, together 1650. The later expectations rest on this sum and on the order of the three
    // lines.
    std::unique_ptr<DailyWageEditor> typedSlip(EditorLogin who = dt::login()) {
        auto editor = newSlip(500, std::move(who));
        typeLine(*editor, kWorkerDays, 2);
        typeLine(*editor, kForemanDay, 1);
        typeLine(*editor, kService, 1, 250.0);
        return editor;
    }
};

// Returns one row and cannot tell one credit from several, so tests that need exactly one check
// movements() as well.
QVariantMap movement(double foreman) {
    return row(
        QStringLiteral("SELECT * FROM carihareket WHERE SIRKOD = ? AND FIRKOD = ? AND ISLEMTURU = '300'"),
        {company(), foreman});
}

// Counts over all foremen and companies, so a credit left behind on a former foreman is noticed.
int movements() {
    return int(scalar(QStringLiteral("SELECT COUNT(*) FROM carihareket WHERE ISLEMTURU = '300'")));
}

}  // namespace

// The three kinds with a rate on the card take it as their wage, while a kind without one gets 0
// until a wage is typed. The amount is the count times the wage in either case.
TEST(DailyWageLines, kindProposesTheForemansRateAndCountGivesTheAmount) {
    Fixture f;
    auto editor = f.newSlip();
    struct Case {
        const char* kind;
        double count;
        std::optional<double> typedWage;
        double wage;
        double amount;
    };
    // Overtime shows the plain product, 3 hours at 55 being 165. The male-day case has no rate and
    // no typed wage, so both its wage and its amount are 0.
    const Case cases[] = {
        {kWorkerDays, 2, {}, 400, 800}, {kOvertimeHours, 3, {}, 55, 165},
        {kForemanDay, 1, {}, 600, 600}, {kWorkerDays, 12, 350.0, 350, 4200},
        {kMaleDays, 4, {}, 0, 0},       {kFemaleDays, 2, 300.0, 300, 600},
    };
    // All cases go onto the same slip, so a line is also checked with others already above it.
    for (const Case& c : cases) {
        const int row = f.typeLine(*editor, c.kind, c.count, c.typedWage);
        const DocRow& line = editor->lines()[std::size_t(row)];
        EXPECT_DOUBLE_EQ(line.num("FIYATI"), c.wage) << c.kind;
        EXPECT_DOUBLE_EQ(line.num("TUTAR"), c.amount) << c.kind;
        EXPECT_DOUBLE_EQ(line.num("TOPLAMSATIRTUTARI"), c.amount) << c.kind;
        EXPECT_EQ(line.text("MALKODU"), QStringLiteral("999yevmiye"));
        EXPECT_EQ(line.text("TIP"), QStringLiteral("Diğer"));
    }
}

// The calculation also runs backwards: an amount typed over the product changes the wage and not
// the count.
TEST(DailyWageLines, aTypedAmountGivesTheWage) {
    Fixture f;
    auto editor = f.newSlip();
    const int row = f.typeLine(*editor, kWorkerDays, 12);
    // The line stood at 12 times 400, which is 4800; typing 3000 makes the wage 3000 / 12 = 250.
    editor->lines()[std::size_t(row)].set("TUTAR", 3000.0);
    editor->lineLookupCell(row, QStringLiteral("TUTAR"));
    EXPECT_DOUBLE_EQ(editor->lines()[std::size_t(row)].num("FIYATI"), 250);
    EXPECT_DOUBLE_EQ(editor->lines()[std::size_t(row)].num("TUTAR"), 3000);
    // Without a count the wage is 0, the amount stays.
    const int other = f.typeLine(*editor, kMaleDays, 0);
    editor->lines()[std::size_t(other)].set("TUTAR", 900.0);
    editor->lineLookupCell(other, QStringLiteral("TUTAR"));
    EXPECT_DOUBLE_EQ(editor->lines()[std::size_t(other)].num("FIYATI"), 0);
    // 3000 and 900: the line without a count still adds its typed amount to the total.
    EXPECT_DOUBLE_EQ(editor->totalsCalc().grandTotal, 3900);
}

TEST(DailyWageService, theRegionOfTheDaysLargestIntakeFillsTheSlipsOwnServiceLine) {
    Fixture f;
    // The three fees differ, so the fee found tells which region was chosen.
    exec(QStringLiteral(
             "INSERT INTO bolgetanimi (IDNO, SIRKOD, BOLGEADI, SERVIS) VALUES (3, ?, 'ERDEMLİ', 250), "
             "(5, ?, 'SİLİFKE', 400), (7, ?, 'TARSUS', 999)"),
         {company(), company(), company()});
    // Region 5 weighs most over two tickets; region 7 is another day's, another foreman's or another
    // company's; region 3 equals 5 on one ticket only.
    const auto ticket = [](double number, const QString& firm, double region, const QDate& day,
                           double foreman, double gross) {
        exec(QStringLiteral("INSERT INTO kantargiris (SIRKOD, GIRISKODU, FISTUR, BOLGEKODU, GIRISTARIHI, "
                            "CAVUSKODU, SATICIKODU, BURUT) VALUES (?, ?, 10, ?, ?, ?, 0, ?)"),
             {firm, number, region, day, foreman, gross});
    };
    // Region 5 gets 3000 + 2000 and region 3 gets 5000, a tie on purpose. The tickets of 90000
    // would win by far if the day, the foreman or the company were left out of the search.
    ticket(1, company(), 5, kDay, 500, 3000);
    ticket(2, company(), 5, kDay, 500, 2000);
    ticket(3, company(), 3, kDay, 500, 5000);
    ticket(4, company(), 7, kDay.addDays(-1), 500, 90000);
    ticket(5, company(), 7, kDay, 600, 90000);
    ticket(6, QStringLiteral("ZZ"), 7, kDay, 500, 90000);
    const auto region = dayServiceRegion(zitra::testing::testDatabase(), company(), kDay, 500);
    // A hard stop, because the lines below dereference the optional.
    ASSERT_TRUE(region);
    // 5000 against 5000: the lower region code.
    EXPECT_DOUBLE_EQ(region->code, 3);
    EXPECT_DOUBLE_EQ(region->fee, 250);
    // The day after has no ticket, so there is no region at all rather than one with a fee of 0.
    EXPECT_FALSE(dayServiceRegion(zitra::testing::testDatabase(), company(), kDay.addDays(1), 500));

    auto editor = f.newSlip();
    f.typeLine(*editor, kWorkerDays, 2);
    // The worker line holds index 0, so the service line is appended at 1.
    const int service = editor->applyServiceFee();
    EXPECT_EQ(service, 1);
    EXPECT_EQ(editor->lines()[1].text("ACIKLAMA"), QStringLiteral("ERDEMLİ"));
    EXPECT_DOUBLE_EQ(editor->lines()[1].num("TUTAR"), 250);
    // Again: the same service line, never the worker line or a second one.
    EXPECT_EQ(editor->applyServiceFee(), 1);
    EXPECT_EQ(editor->lines().size(), 2u);
    EXPECT_EQ(editor->lines()[0].text("MALADI"), QString::fromUtf8(kWorkerDays));
    // 2 days at 400 and the fee of 250; applying the fee twice must not count it twice.
    EXPECT_DOUBLE_EQ(editor->totalsCalc().grandTotal, 1050);
}

// Saves a slip, changes a line and saves again. The account must end with one credit carrying the
// new total, not with a second credit or a correction beside the first.
TEST(DailyWageSave, oneCreditToTheForemanRewrittenInPlace) {
    Fixture f;
    auto editor = f.typedSlip();
    ASSERT_TRUE(slipSave(*editor, f.services()).done());
    const double number = editor->header().num("FISNO");
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT GENTUT FROM stkfis WHERE FISTUR = 300")), 1650);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM stkdet WHERE FISTUR = 300")), 3);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT Kalan FROM stkfis WHERE FISTUR = 300")), 3);
    ASSERT_EQ(movements(), 1);
    QVariantMap m = movement(500);
    EXPECT_DOUBLE_EQ(m.value("ALACAK").toDouble(), 1650);
    EXPECT_DOUBLE_EQ(m.value("BORC").toDouble(), 0);
    EXPECT_EQ(m.value("BNO").toString(), QStringLiteral("A"));
    EXPECT_DOUBLE_EQ(m.value("ONAY").toDouble(), 0);
    // The slip's description and the number text are joined without a space, and the comparison
    // holds the text to exactly that.
    EXPECT_EQ(m.value("ACIKLAMA").toString(), QStringLiteral("BAHÇE İŞİFisno No:=") + numberText(number));
    // The saved slip goes; the window holds a new one.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM log WHERE EKRAN = 'YEVMİYE FİŞİ'")), 4);

    // The flag is set by hand between the saves, so the 0 expected afterwards can only come from
    // the second save.
    exec(QStringLiteral("UPDATE carihareket SET ONAY = 1"));
    auto again = f.reopen(*editor);
    again->lines()[0].set("MIKTAR", 3.0);
    again->lineLookupCell(0, QStringLiteral("MIKTAR"));
    ASSERT_TRUE(slipSave(*again, f.services()).done());
    ASSERT_EQ(movements(), 1);
    m = movement(500);
    // 3 days at 400, then 600 and 250, make 2050.
    EXPECT_DOUBLE_EQ(m.value("ALACAK").toDouble(), 2050);
    EXPECT_DOUBLE_EQ(m.value("ONAY").toDouble(), 0);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT GENTUT FROM stkfis WHERE FISTUR = 300")), 2050);
}

// The line rows of the audit, in the order written, as "DURUM|ACIKLAMA".
QStringList lineAuditRows() {
    QStringList rows;
    // The product states are asked for too, so a line traced as a product instead of a wage line
    // would turn up and break the expected rows. Ordering by IDNO lets the test pair neighbouring
    // entries.
    for (const QVariantMap& r : zitra::testing::testDatabase().rows(QStringLiteral(
             "SELECT DURUM, ACIKLAMA FROM log WHERE DURUM IN ('DÜZENLEME', 'YEVMİYE SATIRI EKLENDİ', "
             "'ÜRÜN EKLENDİ', 'ÜRÜN DÜZELTİLDİ') ORDER BY IDNO")))
        rows << r.value("DURUM").toString() + u'|' + r.value("ACIKLAMA").toString();
    return rows;
}

// A first save writes one entry for each line. Saving the stored slip again writes two, the edit
// and then the addition, for unchanged lines as well.
TEST(DailyWageSave, linesAreTracedAsWageLinesAndAStoredLineAsEditedFirst) {
    Fixture f;
    auto editor = f.typedSlip();
    // A fourth line, of a kind already on the slip, so two worker lines must be traced separately.
    f.typeLine(*editor, kWorkerDays, 1);
    ASSERT_TRUE(slipSave(*editor, f.services()).done());
    const QStringList first = lineAuditRows();
    ASSERT_EQ(first.size(), 4) << first.join('\n').toStdString();
    for (const QString& row : first)
        EXPECT_TRUE(row.startsWith(QStringLiteral("YEVMİYE SATIRI EKLENDİ|FİŞ NO:"))) << row.toStdString();
    EXPECT_TRUE(first[0].contains(QStringLiteral("KODU:")) &&
                first[0].contains(QStringLiteral("TÜRÜ:İŞÇİMIKTAR:2")))
        << first[0].toStdString();
    EXPECT_FALSE(first[0].contains(QStringLiteral("MAL ADI:")));

    // Emptied so that the next count covers the second save alone.
    exec(QStringLiteral("DELETE FROM log"));
    auto again = f.reopen(*editor);
    again->lines()[0].set("MIKTAR", 3.0);
    again->lineLookupCell(0, QStringLiteral("MIKTAR"));
    ASSERT_TRUE(slipSave(*again, f.services()).done());
    const QStringList resaved = lineAuditRows();
    ASSERT_EQ(resaved.size(), 8) << resaved.join('\n').toStdString();
    // Entries come in pairs, 4 lines giving 8 rows. Both halves of a pair must agree from the
    // separator on, so the test builds the second from the first.
    for (int i = 0; i < 8; i += 2) {
        EXPECT_TRUE(resaved[i].startsWith(QStringLiteral("DÜZENLEME|FİŞ NO:"))) << resaved[i].toStdString();
        EXPECT_EQ(resaved[i + 1],
                  QStringLiteral("YEVMİYE SATIRI EKLENDİ") + resaved[i].mid(resaved[i].indexOf(u'|')));
    }
    // The entry carries the new count of 3, not the stored 2.
    EXPECT_TRUE(resaved[0].endsWith(QStringLiteral("TÜRÜ:İŞÇİMIKTAR:3"))) << resaved[0].toStdString();
}

// Moving a stored slip to another foreman must carry its credit and its lines along, leaving
// nothing on the old account.
TEST(DailyWageSave, anotherForemanTakesTheOneCredit) {
    Fixture f;
    auto editor = f.typedSlip();
    ASSERT_TRUE(slipSave(*editor, f.services()).done());
    auto again = f.reopen(*editor);
    again->header().set("FIRKOD", 600.0);
    again->accountEnter(600);
    ASSERT_TRUE(slipSave(*again, f.services()).done());
    ASSERT_EQ(movements(), 1);
    // The total stays 1650 although this foreman's worker rate is 380: lines already on the slip
    // keep their wages.
    EXPECT_DOUBLE_EQ(movement(600).value("ALACAK").toDouble(), 1650);
    EXPECT_DOUBLE_EQ(
        scalar(QStringLiteral("SELECT COUNT(*) FROM stkdet WHERE FISTUR = 300 AND FIRKOD = 600")), 3);
}

// Covers a missing foreman code and a code that has no card; both are refused with the same
// message.
TEST(DailyWageSave, refusalsWriteNothingAndKeepTheWindow) {
    struct Case {
        const char* name;
        double foreman;
        QString message;
    };
    const Case cases[] = {
        {"no foreman", 0, QStringLiteral("Çavuş  Hesap Kodu Belirtilmemiş ")},
        {"foreman without a card", 777, QStringLiteral("Çavuş  Hesap Kodu Belirtilmemiş ")},
    };
    for (const Case& c : cases) {
        Fixture f;
        auto editor = f.typedSlip();
        // The code is changed after the lines are typed and without accountEnter, so the save
        // itself has to notice it.
        editor->header().set("FIRKOD", c.foreman);
        // Whole tables are compared before and after, which also catches a row changed in place
        // that a count would miss.
        const auto before = dt::tableSnapshot({"stkdet", "carihareket", "log"});
        const CommandResult result = slipSave(*editor, f.services());
        EXPECT_EQ(result.outcome, CommandResult::Outcome::Refused) << c.name;
        EXPECT_EQ(result.message, c.message) << c.name;
        EXPECT_EQ(dt::tableSnapshot({"stkdet", "carihareket", "log"}), before) << c.name;
        EXPECT_DOUBLE_EQ(editor->header().num("FIRKOD"), c.foreman) << c.name;
        EXPECT_EQ(editor->lines().size(), 3u) << c.name;
    }
}

TEST(DailyWageSave, aRiskQuestionAnsweredNoLeavesTheSlipAsItWas) {
    Fixture f;
    // The limit of 1000 lies well below the debit of 5000 inserted next, so the save has to ask.
    exec(QStringLiteral("UPDATE firma SET RISKLIMITI = 1000 WHERE FIRKOD = 500"));
    // A credit slip does not raise a debit risk; a foreman who owes does.
    exec(QStringLiteral(
             "INSERT INTO carihareket (SIRKOD, FIRKOD, ISLEMTURU, BORC, ALACAK) VALUES (?, 500, '23', "
             "5000, 0)"),
         {company()});
    auto editor = f.typedSlip();
    // The answer must be queued before the save, which asks while it runs.
    f.prompter.expectQuestion(QStringLiteral("Cari YTL Risk Limitini Aşıyor"), Answer::No);
    const CommandResult result = slipSave(*editor, f.services());
    EXPECT_EQ(result.outcome, CommandResult::Outcome::Refused);
    EXPECT_EQ(movements(), 0);
    EXPECT_DOUBLE_EQ(editor->header().num("FIRKOD"), 500);
    // The name is checked too: a refusal must not swap the typed slip for an empty one.
    EXPECT_EQ(editor->header().text("FIRMAADI"), QStringLiteral("ÇAVUŞ ALİ"));
}

// In the login's currency risk mode the question weighs the card's currency limit and the currency amounts of
// the account's ledger rows instead, as its statements sum them: not the card's currency totals, which few
// documents move.
TEST(DailyWageSave, theCurrencyRiskModeWeighsTheCurrencyLimitAndTheLedger) {
    // The cases vary one input at a time. The second raises the limit from 2000 to 3000, the third
    // moves the 400 from the ledger to the card, and the last sets only a local limit, which this
    // mode must ignore despite the local debit of 5000.
    const struct {
        const char* name;
        double limit, currencyLimit, ledgerCurrencyDebit, cardCurrencyDebit;
        bool asked;
    } cases[] = {
        {"the ledger's currency amounts reach the currency limit", 0, 2000, 400, 0, true},
        {"the ledger's currency amounts below it", 0, 3000, 400, 0, false},
        {"only the card's currency totals reach it", 0, 2000, 0, 400, false},
        {"only the local limit is reached", 100, 0, 0, 0, false},
    };
    for (const auto& c : cases) {
        Fixture f;
        exec(QStringLiteral("UPDATE firma SET RISKLIMITI = ?, DOVIZRISKLIMITI = ?, DBORC = ?, DALACAK = 0 "
                            "WHERE FIRKOD = 500"),
             {c.limit, c.currencyLimit, c.cardCurrencyDebit});
        exec(QStringLiteral(
                 "INSERT INTO carihareket (SIRKOD, FIRKOD, ISLEMTURU, BORC, ALACAK, DOVIZBORC, DOVIZALACAK) "
                 "VALUES (?, 500, '23', 5000, 0, ?, 0)"),
             {company(), c.ledgerCurrencyDebit});
        EditorLogin who = dt::login();
        // The editor receives the login when it is built, so the mode has to be set before
        // typedSlip.
        who.currencyRiskMode = 1;
        auto editor = f.typedSlip(who);
        if (c.asked)
            f.prompter.expectQuestion(QStringLiteral("Cari Döviz Risk Limitini Aşıyor"), Answer::No);
        const CommandResult result = slipSave(*editor, f.services());
        EXPECT_EQ(result.done(), !c.asked) << c.name;
        EXPECT_EQ(movements(), c.asked ? 0 : 1) << c.name;
    }
}

TEST(DailyWageSave, aQueuedLineDeletionLandsWithTheSave) {
    Fixture f;
    auto editor = f.typedSlip();
    ASSERT_TRUE(slipSave(*editor, f.services()).done());
    auto again = f.reopen(*editor);
    // The line is copied into the queue before it is removed; afterwards index 1 would be the
    // service line.
    again->queuedDeletions().push_back(again->lines()[1]);
    again->removeLine(1);
    // Until the save nothing stored moves.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM stkdet WHERE FISTUR = 300")), 3);
    EXPECT_DOUBLE_EQ(movement(500).value("ALACAK").toDouble(), 1650);
    ASSERT_TRUE(slipSave(*again, f.services()).done());
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM stkdet WHERE FISTUR = 300")), 2);
    // The removed foreman day was worth 600, so 1650 falls to 1050.
    EXPECT_DOUBLE_EQ(movement(500).value("ALACAK").toDouble(), 1050);
}

// Two windows load the same stored slip. Once the first has saved, the second works from outdated
// data and may neither save nor delete.
TEST(DailyWageSave, aWindowLeftOpenWhileAnotherSavedIsRefused) {
    Fixture f;
    auto editor = f.typedSlip();
    ASSERT_TRUE(slipSave(*editor, f.services()).done());
    auto first = f.reopen(*editor);
    auto second = f.reopen(*editor);
    first->lines()[0].set("MIKTAR", 5.0);
    first->lineLookupCell(0, QStringLiteral("MIKTAR"));
    ASSERT_TRUE(slipSave(*first, f.services()).done());
    second->lines()[0].set("MIKTAR", 1.0);
    second->lineLookupCell(0, QStringLiteral("MIKTAR"));
    const CommandResult stale = slipSave(*second, f.services());
    EXPECT_EQ(stale.outcome, CommandResult::Outcome::Refused);
    EXPECT_EQ(stale.message, zitra::db::staleWindowMessage());
    // The first window's 5 days stand: 2000 + 600 + 250 = 2850. Had the second one overwritten
    // them, the credit would be 1250.
    EXPECT_DOUBLE_EQ(movement(500).value("ALACAK").toDouble(), 2850);
    f.prompter.expectQuestion(QStringLiteral("Fişi Silmek"), Answer::Yes);
    // Even after the user confirms, the outdated window is refused, and the slip is still there.
    EXPECT_EQ(slipDelete(*second, f.services()).outcome, CommandResult::Outcome::Refused);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM stkfis WHERE FISTUR = 300")), 1);
}

// The delete works on what is stored, not on the lines the window still shows.
TEST(DailyWageDelete, takesEveryStoredLineTheCreditAndLeavesATrace) {
    Fixture f;
    auto editor = f.typedSlip();
    ASSERT_TRUE(slipSave(*editor, f.services()).done());
    auto again = f.reopen(*editor);
    // Lines taken off the screen are still the slip's: the delete takes them too.
    again->removeLine(2);
    // The lines come off from the highest index down, so the first removal does not shift the
    // second.
    again->removeLine(1);
    zitra::documents::EditorLogin plain = dt::login();
    f.prompter.expectQuestion(QStringLiteral("Fişi Silmek İstiyormusunuz ?"), Answer::Yes);
    ASSERT_TRUE(slipDelete(*again, f.services()).done());
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM stkdet WHERE FISTUR = 300")), 0);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM stkfis WHERE FISTUR = 300")), 0);
    EXPECT_EQ(movements(), 0);
    const QVariantMap trace = row(QStringLiteral("SELECT * FROM cop"));
    EXPECT_EQ(trace.value("ISLEMTURU").toString(), QStringLiteral("300"));
    // The trace holds the full 1650, while the one line left on the screen is worth only 800.
    EXPECT_DOUBLE_EQ(trace.value("TUTAR").toDouble(), 1650);
    EXPECT_DOUBLE_EQ(trace.value("FIRKOD").toDouble(), 500);
}

// A login with role "N" may delete. The cancelled state is what stops the delete, and it is tested
// on the same editor before and after it is lifted.
TEST(DailyWageDelete, needsNoRoleAndACancelledSlipIsRefused) {
    Fixture f;
    auto editor = f.typedSlip();
    ASSERT_TRUE(slipSave(*editor, f.services()).done());
    zitra::documents::EditorLogin plain = dt::login();
    plain.role = QStringLiteral("N");
    DailyWageEditor viewer(zitra::testing::testDatabase(), plain);
    ASSERT_TRUE(viewer.openExisting(editor->header().num("FISNO"), 500));
    // Set only in the loaded header and not in the database, so the refusal here depends on the
    // editor's own state.
    viewer.header().set("IPTAL", 1.0);
    EXPECT_EQ(slipDelete(viewer, f.services()).message,
              QStringLiteral("İptal edilmiş Fiş üzerinde silme işlemi yapamazsınız!"));
    viewer.header().set("IPTAL", 0.0);
    // An answer is queued only for this second attempt; the cancelled one is expected to be
    // refused before it asks.
    f.prompter.expectQuestion(QStringLiteral("Fişi Silmek"), Answer::Yes);
    EXPECT_TRUE(slipDelete(viewer, f.services()).done());
    EXPECT_EQ(movements(), 0);
}

TEST(DailyWagePrint, theTotalInWords) {
    Fixture f;
    struct Case {
        double amount;
        QString words;
    };
    // The spacing is part of the expected text. Without kuruş the word is left out but the blanks
    // around it stay, and 1000 reads "BİN" with no "one" before it.
    const Case cases[] = {{4200.50, QStringLiteral("DÖRTBİNİKİYÜZ TL  ELLİ KR")},
                          {1000, QStringLiteral("BİN TL   KR")}};
    for (const Case& c : cases) {
        auto editor = f.newSlip();
        const int row = f.typeLine(*editor, kMaleDays, 1, c.amount);
        // A count of 1 makes the amount equal the typed wage. The check stops here if that fails,
        // since the words would then describe another sum.
        ASSERT_DOUBLE_EQ(editor->lines()[std::size_t(row)].num("TUTAR"), c.amount);
        ASSERT_TRUE(slipPrint(*editor, f.prompter).done());
        // The words are read from the header after printing, because slipPrint is the call that
        // puts them there.
        EXPECT_EQ(editor->header().text("Yaziile"), c.words);
        EXPECT_EQ(documentTemplateFile(*editor, documentOutput(*editor)),
                  QStringLiteral("wındowsrapor\\Yevmiye.prt"));
        editor->close();
    }
}

// The first function supplies a typed slip, the second an edit that touches several tables at
// once: it drops a stored line and moves the slip to the other foreman. A save of that edit cut
// short halfway would be easy to see.
TEST(DailyWageProvenWhole, saveAndDeleteLandWholeOrNotAtAll) {
    expectSaveAndDeleteWhole<Fixture>([](Fixture& f) { return f.typedSlip(); },
                                      [](DailyWageEditor& editor) {
                                          // Queued before it is removed, as the copy has to be of
                                          // the line still at index 1.
                                          editor.queuedDeletions().push_back(editor.lines()[1]);
                                          editor.removeLine(1);
                                          editor.header().set("FIRKOD", 600.0);
                                          editor.accountEnter(600);
                                      },
                                      "Fişi Silmek");
}
