// The account's standing a save weighs (its ledger balance and the document's own movement) is summed from
// the index that holds the ledger rows' amounts: a busy account gathers thousands of rows, and every save
// reads them all.

#include <gtest/gtest.h>

#include "documents/family/account_entry.h"
#include "documents/family/document_editor.h"
#include "documents/family/slip_save.h"
#include "documents_test_support.h"
#include "testing/query_plan.h"
#include "testing/scripted_prompter.h"

using namespace zitra::documents;
using namespace zitra::documents::test;
using zitra::testing::testDatabase;

namespace {

constexpr double kAccount = 100;
constexpr double kOther = 200;
constexpr double kDocument = 77;

// Thousands of ledger rows of the account and of another one, with rows of the document's own movement and
// of another movement under the same number among them.
void storeLedger(const QString& movement) {
    testDatabase().exec(
        QStringLiteral("INSERT INTO carihareket (SIRKOD, FIRKOD, FISNO, ISLEMTURU, TARIH, BORC, ALACAK) "
                       "SELECT ?, IF(seq MOD 2 = 0, ?, ?), 1000 + seq, ELT(1 + seq MOD 3, '20', '22', '25'), "
                       "'2026-01-01' + INTERVAL (seq MOD 60) DAY, IF(seq MOD 3 = 0, seq MOD 89, NULL), "
                       "IF(seq MOD 3 = 1, seq MOD 83, 0) FROM seq_1_to_4000"),
        {company(), kAccount, kOther});
    testDatabase().exec(
        QStringLiteral(
            "INSERT INTO carihareket (SIRKOD, FIRKOD, FISNO, ISLEMTURU, BORC, ALACAK) VALUES "
            "(?, ?, ?, ?, 40, 0), (?, ?, ?, ?, 0, 15), (?, ?, ?, '99', 500, 0), (?, ?, ?, ?, 900, 0)"),
        {company(), kAccount, kDocument, movement, company(), kAccount, kDocument, movement, company(),
         kAccount, kDocument, company(), kOther, kDocument, movement});
    testDatabase().exec(QStringLiteral("ANALYZE TABLE carihareket"));
}

double summed(const QString& condition, const QVariantList& params) {
    return testDatabase()
        .scalar(QStringLiteral("SELECT SUM(COALESCE(BORC, 0) - COALESCE(ALACAK, 0)) FROM carihareket WHERE "
                               "SIRKOD = ? AND FIRKOD = ?") +
                    condition,
                QVariantList{company(), kAccount} + params)
        .toDouble();
}

// How each ledger read of the statement goes, in the order of the indexes' names: "index", and " only" where
// the index is read alone.
QString ledgerReads(const zitra::testing::RanStatement& statement) {
    QStringList reads;
    for (const QVariantMap& row :
         testDatabase().rows(QStringLiteral("EXPLAIN ") + statement.sql, statement.params)) {
        if (row.value(QStringLiteral("table")).toString() != QLatin1String("l"))
            continue;
        const QStringList notes = row.value(QStringLiteral("Extra")).toString().split(QStringLiteral("; "));
        reads << row.value(QStringLiteral("key")).toString() +
                     (notes.contains(QStringLiteral("Using index")) ? QStringLiteral(" only") : QString());
    }
    reads.sort();
    return reads.join(QStringLiteral(", "));
}

}  // namespace

TEST(AccountStandingReads, theBalanceIsSummedFromTheAmountsIndexAloneAndTheMovementByTheDocumentsKey) {
    clearDocuments();
    insertAccount(kAccount, "ALFA");
    insertAccount(kOther, "BETA");
    const QString movement = QStringLiteral("20");
    storeLedger(movement);

    std::vector<zitra::testing::RanStatement> ran;
    AccountStanding standing;
    ran = zitra::testing::statementsRun(testDatabase(), [&] {
        standing = accountStanding(testDatabase(), QStringLiteral("carihareket"), company(), kAccount,
                                   kDocument, movement);
    });
    ASSERT_TRUE(standing.account.has_value());
    EXPECT_EQ(standing.account->value(QStringLiteral("FIRMAADI")).toString(), QStringLiteral("ALFA"));
    EXPECT_NEAR(standing.balance, summed({}, {}), 1e-6);
    EXPECT_DOUBLE_EQ(standing.documentMovement, 25);  // 40 - 15; neither the '99' row nor the other account's
    int standings = 0;
    for (const auto& statement : ran)
        if (statement.sql.contains(QStringLiteral("zitra_balance"))) {
            ++standings;
            EXPECT_EQ(ledgerReads(statement), QStringLiteral("by_account_amounts only, by_document"));
        }
    EXPECT_EQ(standings, 1);

    // A code of no card has no standing, however many ledger rows carry it.
    const AccountStanding none =
        accountStanding(testDatabase(), QStringLiteral("carihareket"), company(), 300, kDocument, movement);
    EXPECT_FALSE(none.account.has_value());
}

// The save reads the standing with its cards in one statement: its ledger reads go the same way, and the
// risk it weighs is the account's whole balance.
TEST(AccountStandingReads, theSavesStandingReadsTheLedgerAsAlone) {
    clearDocuments();
    insertAccount(kAccount, "ALFA", {{"RISKLIMITI", 1.0}});
    insertCard(QStringLiteral("K1"), QStringLiteral("ÜRÜN 1"), {{"BIRIM", "KG"}});
    storeLedger(QStringLiteral("20"));
    const double balance = summed({}, {});
    ASSERT_GT(balance, 1.0);

    zitra::testing::ScriptedPrompter prompter;
    DocumentProfile profile = salesProfile();
    profile.riskCheck = true;
    profile.movementText = QStringLiteral("20");
    DocumentEditor editor(testDatabase(), profile, login());
    editor.slipNew();
    editor.accountEnter(kAccount);
    typedLine(editor, QStringLiteral("K1"), QStringLiteral("ÜRÜN 1"), QStringLiteral("KG"), 1, 10, 18);
    // Over the limit by the stored balance alone: the clerk is asked and says no.
    prompter.expectQuestion(QStringLiteral("Risk Limitini Aşıyor"), zitra::session::Answer::No);
    const CommandServices services{prompter, QDateTime(QDate(2026, 3, 10), QTime(10, 30)),
                                   [](const QString&) { return false; }};
    std::vector<zitra::testing::RanStatement> ran;
    ran = zitra::testing::statementsRun(testDatabase(), [&] {
        EXPECT_EQ(slipSave(editor, services).outcome, CommandResult::Outcome::Refused);
    });
    prompter.expectAllAnswered();
    int standings = 0;
    for (const auto& statement : ran) {
        if (!statement.sql.contains(QStringLiteral("zitra_balance")))
            continue;
        ++standings;
        EXPECT_EQ(ledgerReads(statement), QStringLiteral("by_account_amounts only, by_document"))
            << statement.sql.toStdString();
    }
    EXPECT_EQ(standings, 1);
    EXPECT_EQ(headerRows(20), 1);  // the reserved header, no save written
}
