// The account cards' one mover against the real database: totals kept at four decimals, balances and the
// side letter from the moved totals, a settled card stored with balance 0 and the empty side.
#include <gtest/gtest.h>

#include "db/transaction.h"
#include "ledger/account_card_totals.h"
#include "testing/test_database.h"

namespace zitra::ledger {
namespace {

QString company() {
    return QString::fromUtf8(zitra::testing::kCompany);
}

class AccountCardTotals : public ::testing::Test {
  protected:
    void SetUp() override {
        zitra::testing::clearTables({"firma"});
        for (const double account : {100.0, 200.0})
            db.exec(QStringLiteral("INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI) VALUES (?, ?, 'ALFA')"),
                    {company(), account});
    }

    // The columns as the server gives them back, joined by "/", an empty one shown as "-".
    QString card(double account, const char* columns = "BORC ALACAK BAKIYE RUTTIPI") {
        QStringList shown;
        for (const QString& column : QString::fromLatin1(columns).split(u' '))
            shown << QStringLiteral("COALESCE(%1, '-')").arg(column);
        return db
            .scalar(QStringLiteral("SELECT CONCAT_WS('/', %1) FROM firma WHERE SIRKOD = ? AND FIRKOD = ?")
                        .arg(shown.join(QStringLiteral(", "))),
                    {company(), account})
            .toString();
    }

    void move(const std::vector<AccountCardMove>& moves, ChequeBalance cheques = ChequeBalance::Kept) {
        db::Transaction transaction(db);
        moveAccountCards(db, company(), moves, cheques);
        transaction.commit();
    }

    db::Database& db = zitra::testing::testDatabase();
};

// Whatever order the debits and credits come in, one at a time or several in one statement, a card moved
// back to even holds balance 0 and the empty side; on the way its side follows the rounded difference.
TEST_F(AccountCardTotals, aCardMovedBackToEvenInAnyOrderIsSettledWithTheEmptySide) {
    const AccountCardMove debit1{.account = 100, .debit = 0.1};
    const AccountCardMove debit2{.account = 100, .debit = 0.2};
    const AccountCardMove credit{.account = 100, .credit = 0.3};
    const struct {
        const char* name;
        std::vector<std::vector<AccountCardMove>> statements;
    } cases[] = {
        {"debits first", {{debit1}, {debit2}, {credit}}},
        {"credit first", {{credit}, {debit1}, {debit2}}},
        {"between the debits", {{debit2}, {credit}, {debit1}}},
        {"all in one statement", {{debit1, credit, debit2}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        for (const auto& statement : c.statements) move(statement);
        EXPECT_EQ(card(100), "0.3/0.3/0/");
        EXPECT_EQ(card(100, "RUTTIPI"), "") << "empty text, not NULL (shown as -)";
    }
    SetUp();
    move({credit});
    EXPECT_EQ(card(100), "0/0.3/0.3/A");
    move({debit1, debit2, {.account = 100, .debit = 0.00004}});
    // 0.00004 is below the four places the totals are kept at: the card is even.
    EXPECT_EQ(card(100), "0.3/0.3/0/");
    move({{.account = 100, .debit = 0.0001}});
    EXPECT_EQ(card(100), "0.3001/0.3/0.0001/B");
}

TEST_F(AccountCardTotals, eachCardTakesTheSumOfItsOwnMovesAndEmptyTotalsCountAsZero) {
    db.exec(
        QStringLiteral("UPDATE firma SET BORC = NULL, ALACAK = 50, DBORC = NULL, DALACAK = NULL "
                       "WHERE FIRKOD = 200"));
    move({{.account = 200, .debit = 80, .currencyDebit = 8},
          {.account = 100, .credit = 10, .currencyCredit = 1},
          {.account = 200, .debit = -20},
          {.account = 999, .debit = 5}});
    EXPECT_EQ(card(100), "0/10/10/A");
    EXPECT_EQ(card(200), "60/50/10/B");
    EXPECT_EQ(card(200, "DBORC DALACAK DBAKIYE"), "8/-/8");
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM firma")).toInt(), 2) << "no card is made";

    // A move of nothing leaves the card as it is, side and all.
    db.exec(QStringLiteral("UPDATE firma SET RUTTIPI = 'X' WHERE FIRKOD = 100"));
    move({{.account = 100}});
    EXPECT_EQ(card(100), "0/10/10/X");
}

// The paper totals move like the others; the cheque balance beside them only for the writers that keep it
// (the column is a personnel card's salary), and the side letter follows the card's debit and credit.
TEST_F(AccountCardTotals, thePaperTotalsMoveAndTheChequeBalanceFollowsOnlyWhenAsked) {
    db.exec(
        QStringLiteral("UPDATE firma SET CEKNBORC = 200, CEKBAKIYE = 1500, BORC = 40, ALACAK = 40, "
                       "RUTTIPI = 'B' WHERE FIRKOD = 100"));
    move({{.account = 100, .chequesCollected = 500}}, ChequeBalance::Follows);
    EXPECT_EQ(card(100, "CEKALACAK CEKNBORC CEKBAKIYE RUTTIPI"), "500/200/300/");
    move({{.account = 100, .chequesCollected = -500}}, ChequeBalance::Follows);
    EXPECT_EQ(card(100, "CEKALACAK CEKNBORC CEKBAKIYE RUTTIPI"), "0/200/200/");

    move({{.account = 100, .chequesPaid = 0.005}, {.account = 100, .notesPaid = 12.34567}});
    EXPECT_EQ(card(100, "CEKNBORC SENETBORC CEKBAKIYE"), "200.005/12.3457/200")
        << "kept at four places, the cheque balance left alone";
}

}  // namespace
}  // namespace zitra::ledger
