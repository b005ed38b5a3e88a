// Which editor a statement row opens, and with which request.
#include "account_reports_fixture.h"
#include "accounts/account_statement.h"
#include "accounts/tracking_drilldown.h"
#include "session/open_requests.h"

namespace zitra::account_reports::test {
namespace {

// The account that the rows, headers and requests share; it has nothing to do with document type
// 120 in the stock cases.
constexpr double kAccount = 120;

// Most tests hand a made-up statement row straight to the drill-down, so the tables hold just what
// the lookup itself needs. The first test takes its rows from a real statement instead.
class StatementDrillDownTest : public AccountReportsTest {
  protected:
    // Builds a statement row in memory and stores nothing. Entries in more replace the defaults by
    // key. FISNO 7 and BELGENO "501" differ on purpose in value, so a request shows which of the
    // two a number was taken from.
    QVariantMap row(int code, const QVariantMap& more = {}) {
        QVariantMap values{
            {"FISTUR", code}, {"FISNO", 7}, {"SIRA", 1}, {"BELGENO", "501"}, {"TARIH", QDate(2025, 3, 1)},
            {"BNO", "C-77"}};
        for (auto it = more.begin(); it != more.end(); ++it) values.insert(it.key(), it.value());
        return values;
    }
    // Stores a bare stock document header under the test account, without any lines.
    void document(double type, double fisno) {
        insert("stkfis", {{"SIRKOD", company()}, {"FISTUR", type}, {"FISNO", fisno}, {"FIRKOD", kAccount}});
    }
    accounts::StatementDrillDown open(const QVariantMap& line) {
        return accounts::statementDrillDown(db, company(), kAccount, line);
    }
    // Unwraps the request of a row that opens a document. The target must be checked first, and
    // std::any_cast throws if another type is held, as with movement slips, whose request is a
    // QVariantMap.
    static session::DocumentOpenRequest request(const accounts::StatementDrillDown& found) {
        return std::any_cast<session::DocumentOpenRequest>(found.target->request);
    }
};

// A quick payment posts a payment ("23") under its own numbers: its row opens the quick payment, not the
// payment receipt that shares its number.
TEST_F(StatementDrillDownTest, aRowOpensTheDocumentThatWroteIt) {
    account(kAccount, "ALFA");
    // Both rows carry code "23", so the code alone cannot tell them apart; KAYNAKFISTUR does, with
    // 30 for the quick payment and 23 for the receipt.
    ledger(kAccount, QDate(2025, 3, 15), "23", 80, true, {{"KAYNAKFISTUR", 30}, {"SIRA", 1}, {"MAKNO", "1"}});
    ledger(kAccount, QDate(2025, 3, 16), "23", 90, true, {{"KAYNAKFISTUR", 23}, {"SIRA", 1}});
    const auto rows = accounts::accountStatement(db, company(), kAccount, QDate(2025, 3, 1),
                                                 QDate(2025, 3, 31), accounts::StatementDetail::General)
                          .rows;
    // Row 0 is the opening row, which puts the quick payment at 1 and the receipt at 2.
    ASSERT_EQ(rows.size(), 3u);
    const auto quick = open(rows[1]);
    ASSERT_TRUE(quick.target);
    EXPECT_EQ(quick.target->editorClass, "TtediyeHizli");
    EXPECT_EQ(request(quick).FISNO, 1);
    EXPECT_EQ(request(quick).SourceFISTUR, 30);
    const auto receipt = open(rows[2]);
    ASSERT_TRUE(receipt.target);
    EXPECT_EQ(receipt.target->editorClass, "TodemeGirisi");
    EXPECT_EQ(request(receipt).SourceFISTUR, 23);
    EXPECT_EQ(request(receipt).FromStatement, 1);
}

TEST_F(StatementDrillDownTest, stockDocumentsOpenOnlyWhileTheirHeaderExists) {
    // The row's code and the stored header type can differ: 42 looks for a header of type 20 and
    // 43 for one of type 10, and the request then carries the stored type.
    struct Case {
        int code;
        int stored;
        const char* editor;
    };
    for (const Case& c : {Case{20, 20, "Tsatisfaturasi"}, Case{42, 20, "Tsatisfaturasi"},
                          Case{43, 10, "TALISFATURASI"}, Case{120, 120, "TKESHIZMET"},
                          Case{225, 225, "TSATISFISI"}, Case{100, 100, "TPERAKENDESATISYENI"}}) {
        // Without this, the header of type 20 left by the first case would already satisfy code
        // 42, and the check that a missing document opens nothing would fail.
        zitra::testing::clearTables({"stkfis"});
        EXPECT_FALSE(open(row(c.code)).target) << c.code << ": the document is gone";
        document(c.stored, 7);
        const auto found = open(row(c.code));
        ASSERT_TRUE(found.target) << c.code;
        EXPECT_EQ(found.target->editorClass, c.editor) << c.code;
        const auto asked = request(found);
        EXPECT_TRUE(asked.OpenExisting);
        EXPECT_EQ(asked.FISTUR, c.stored) << c.code;
        EXPECT_EQ(asked.FISNO, 7);
        // The invoice number is read from BELGENO, 501, except for type 100, which takes the
        // document number 7.
        EXPECT_EQ(asked.FATNO, c.code == 100 ? 7 : 501) << c.code;
        EXPECT_EQ(asked.FIRKOD, kAccount);
    }
    // Opened without looking: the orchard intake, the labour slips, the received service invoice.
    zitra::testing::clearTables({"stkfis"});
    for (int code : {200, 300, 350, 110}) EXPECT_TRUE(open(row(code)).target) << code;
}

TEST_F(StatementDrillDownTest, aBulkEntryRowOpensTheBulkEntry) {
    // Both headers are stored because a row of type 225 opens nothing without one. What remains to
    // decide the editor is DNO: "1" leads to the bulk entry of that type, while "2" on 225 leads
    // to the ordinary sales slip.
    document(224, 7);
    document(225, 7);
    EXPECT_EQ(open(row(225, {{"DNO", "1"}})).target->editorClass, "TALISISLEMFISI");
    EXPECT_EQ(open(row(225, {{"DNO", "2"}})).target->editorClass, "TSATISFISI");
    EXPECT_EQ(open(row(224, {{"DNO", "1"}})).target->editorClass, "TTOPLUGIRISFISI");
}

// A slip's line opens the slip; a row of an account movement slip (no line number) opens that slip with the
// stored movement, and nothing when it is not found under the account.
TEST_F(StatementDrillDownTest, slipLinesAndMovementSlipsOpenTheirOwnEditors) {
    // SIRA is not zero, so this is a slip line. It opens although nothing has been stored for it,
    // and its source type is 30, not the row's code 2.
    const auto opening = open(row(2, {{"SIRA", 2}}));
    ASSERT_TRUE(opening.target);
    EXPECT_EQ(opening.target->editorClass, "Tcaridevirgirisi");
    EXPECT_EQ(request(opening).SourceFISTUR, 30);
    EXPECT_EQ(request(opening).FATNO, 501);

    // The movement is found by three values together: KODU equal to the row's BELGENO, ISLEMTURU
    // equal to its code, and the account. The two misses below change one of them each, first the
    // code to 23, then the account to 121.
    insert("carihesapislem", {{"SIRKOD", company()},
                              {"KODU", 501},
                              {"ISLEMTURU", 22},
                              {"FIRKOD", kAccount},
                              {"TARIH", QDate(2025, 3, 1)},
                              {"TUTAR", 75}});
    const auto movement = open(row(22, {{"SIRA", 0}}));
    ASSERT_TRUE(movement.target);
    EXPECT_EQ(movement.target->editorClass, "Tcarigiris_cikis");
    // The request is the stored movement itself, so its amount of 75 arrives although the row
    // never mentioned it.
    const auto stored = std::any_cast<QVariantMap>(movement.target->request);
    EXPECT_EQ(stored.value("KODU").toDouble(), 501);
    EXPECT_EQ(stored.value("TUTAR").toDouble(), 75);
    EXPECT_FALSE(open(row(23, {{"SIRA", 0}})).target) << "no payment movement numbered 501";
    EXPECT_FALSE(accounts::statementDrillDown(db, company(), kAccount + 1, row(22, {{"SIRA", 0}})).target)
        << "another account's code finds nothing";
}

TEST_F(StatementDrillDownTest, aLoadingOpensByItsNumberAlone) {
    // "Y-5" is not a number, yet the loading opens: FATNO and FIRKOD stay 0 and the document is
    // identified by FISNO 12.
    const auto found = open(row(400, {{"BELGENO", "Y-5"}, {"FISNO", 12}}));
    ASSERT_TRUE(found.target);
    EXPECT_EQ(found.target->editorClass, "TARACYUKLEMEGIRIS");
    const auto asked = request(found);
    EXPECT_EQ(asked.FISTUR, 400);
    EXPECT_EQ(asked.FISNO, 12);
    EXPECT_EQ(asked.FATNO, 0);
    EXPECT_EQ(asked.FIRKOD, 0);
}

TEST_F(StatementDrillDownTest, rowsWithoutADocumentOpenNothingAndABadNumberIsRefused) {
    for (int code : {0, 5, 30, 54, 70, 71, 72, 73}) EXPECT_FALSE(open(row(code)).target) << code;
    QVariantMap line = row(20);
    // A row may lack the code altogether, as statement rows without a document do, and it is
    // treated like the codes above.
    line.remove("FISTUR");
    EXPECT_FALSE(open(line).target);
    // With SIRA 1 this is a slip line, whose BELGENO must become a whole number. "A12" cannot, so
    // the result has no target but carries a text explaining why.
    const auto refused = open(row(22, {{"BELGENO", "A12"}}));
    EXPECT_FALSE(refused.target);
    EXPECT_EQ(refused.refusal, "'A12' geçerli bir tam sayı değil");
}

}  // namespace
}  // namespace zitra::account_reports::test
