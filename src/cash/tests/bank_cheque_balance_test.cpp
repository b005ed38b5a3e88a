// The money a bank account holds, as the balance list, the account statement and a slip line's balance read
// it, while a customer cheque goes to the bank and back through the slips and screens that move it.
#include "bank/bank_balances.h"
#include "bank/bank_slips.h"
#include "bank/bank_statement.h"
#include "cash/cheque_screens.h"
#include "cash_test_support.h"
#include "cheques/cheque_payments.h"
#include "cheques/paper_slips.h"
#include "ledger/bank_money.h"

namespace zitra::cash::test {
namespace {

using cheques::paperSlip;

const QDate kCollected(2026, 12, 20);

class BankChequeBalance : public CashDbTest {
  protected:
    void SetUp() override {
        CashDbTest::SetUp();
        zitra::testing::clearTables({"bankahareket", "banka", "cekana", "cekdetay", "senetana", "senetdetay",
                                     "bankaislemana", "bankaislemdetay"});
        account(120, u("ALFA"));
        db.exec(
            "INSERT INTO banka (SIRKOD, KODU, ADI, DOVIZCINSI) VALUES (?, 1, ?, 'TL'), (?, 7, 'HALK', 'TL')",
            {company(), u("BANKA BİR"), company()});
        // 800 of money: a bank transaction slip's debit line.
        Receipt cash = start(bank::bankTransaction());
        QVariantMap& line = cash.lines.back();
        line.insert("FIRKOD", 1);
        line.insert("FIRADI", u("BANKA BİR"));
        line.insert("TIPI", "BORC");
        line.insert("TUTAR", 800);
        line.insert("DOVIZTUTAR", 800);
        receipt_slip::appendLine(db, bank::bankTransaction(), cash);
        ASSERT_TRUE(receipt_slip::saveReceipt(db, bank::bankTransaction(), actor(), cash).done());
    }

    // The customer's paper of 500 received into the portfolio: cheque A123456, or note N1 for a note kind.
    void received(bool note) {
        const double kind = note ? 29 : 27;
        Receipt receipt = start(paperSlip(kind));
        QVariantMap& line = receipt.lines.back();
        line.insert("FIRKOD", 120);
        line.insert("FIRADI", "ALFA");
        line.insert(note ? "SENETNO" : "CEKNO", note ? "N1" : "A123456");
        line.insert("TUTAR", 500);
        line.insert("DOVIZTUTAR", 500);
        line.insert("VADETARIHI", QDate(2027, 2, 1));
        line.insert("BANKAKODU", 7);
        line.insert("BANKAADI", "HALK");
        receipt_slip::appendLine(db, paperSlip(kind), receipt);
        const SlipOutcome outcome = receipt_slip::saveReceipt(db, paperSlip(kind), actor(), receipt);
        ASSERT_TRUE(outcome.done()) << outcome.message.toStdString();
    }

    // A slip of `kind` handing the portfolio paper to bank account 1; returns its number.
    double handed(double kind, bool note) {
        const auto papers = db.rows(note ? "SELECT * FROM senetdetay WHERE SIRKOD = ? AND FISTUR = 29"
                                         : "SELECT * FROM cekdetay WHERE SIRKOD = ? AND FISTUR = 27",
                                    {company()});
        EXPECT_EQ(papers.size(), 1u);
        Receipt receipt = start(paperSlip(kind));
        QVariantMap& line = receipt.lines.back();
        line.insert("FIRKOD", 1);
        line.insert("FIRADI", u("BANKA BİR"));
        cheques::takePortfolioPaper(line, papers.front(), kind);
        receipt_slip::appendLine(db, paperSlip(kind), receipt);
        const SlipOutcome outcome = receipt_slip::saveReceipt(db, paperSlip(kind), actor(), receipt);
        EXPECT_TRUE(outcome.done()) << outcome.message.toStdString();
        return receipt.header.value("FISNO").toDouble();
    }

    cheques::LoadedCheque atTheBank(double kind) {
        const auto rows =
            db.rows("SELECT * FROM cekdetay WHERE SIRKOD = ? AND FISTUR = ?", {company(), kind});
        EXPECT_EQ(rows.size(), 1u);
        return cheques::loadedCheque(bankCheques(), rows.front());
    }
    void collect(double kind) {
        cheques::LoadedCheque cheque = atTheBank(kind);
        EXPECT_EQ(
            cheques::payCheque(db, bankCheques(), company(), cheque, {{"TAHSILTARIHI", kCollected}}, "VEZNE"),
            cheques::ChequeStep::Done);
    }
    void undoCollection(double kind) {
        cheques::LoadedCheque cheque = atTheBank(kind);
        EXPECT_EQ(cheques::cancelChequePayment(db, bankCheques(), company(), cheque, {}),
                  cheques::ChequeStep::Done);
    }
    void takenBack(double kind, double slip) {
        Receipt receipt = *receipt_slip::loadReceipt(db, paperSlip(kind), company(), slip);
        const SlipOutcome outcome = receipt_slip::deleteReceipt(db, paperSlip(kind), actor(), receipt);
        EXPECT_TRUE(outcome.done()) << outcome.message.toStdString();
    }

    QVariantMap listedBalance() {
        bank::BankBalanceRequest request;
        request.company = company();
        request.account = {"1", "1"};
        request.withoutBalance = true;
        const bank::BankBalances list = bank::listBankBalances(db, request);
        EXPECT_EQ(list.rows.size(), 1u);
        EXPECT_EQ(list.totals.front().value("BAKIYE"), list.rows.front().value("BAKIYE"));
        return list.rows.empty() ? QVariantMap{} : list.rows.front();
    }
};

TEST_F(BankChequeBalance, aCustomerPaperCountsInTheBanksMoneyOnceWhenTheMoneyIsThere) {
    enum Step { Hand, Collect, Undo, Recollect, TakeBack };
    struct Way {
        const char* name;
        double kind;
        std::vector<Step> steps;
        double held;          // what the bank holds for the firm
        const char* shownAs;  // the statement's row of the handed paper, "" when it is gone
    };
    const Way ways[] = {
        {"handed for collection", 100, {Hand}, 800, "Çek Takas"},
        {"handed as guarantee", 101, {Hand}, 800, "Çek Teminat"},
        {"collected", 100, {Hand, Collect}, 1300, "Çek Takas"},
        {"guarantee collected", 101, {Hand, Collect}, 1300, "Çek Teminat"},
        {"collection undone", 100, {Hand, Collect, Undo}, 800, "Çek Takas"},
        {"collected again after an undo", 100, {Hand, Collect, Undo, Recollect}, 1300, "Çek Takas"},
        {"taken back from the bank", 100, {Hand, TakeBack}, 800, ""},
        {"guarantee taken back", 101, {Hand, TakeBack}, 800, ""},
        // A note has no collection at the bank: it counts when handed over, as it always did.
        {"note handed for collection", 31, {Hand}, 1300, "Senet Takas"},
        {"note handed as guarantee", 32, {Hand}, 1300, "Senet Teminat"},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        zitra::testing::clearTables({"cekana", "cekdetay", "senetana", "senetdetay"});
        db.exec("DELETE FROM bankahareket WHERE ISLEMTURU <> '6'");
        const bool note = cheques::isNoteKind(way.kind);
        received(note);
        double slip = 0;
        for (Step step : way.steps) {
            switch (step) {
                case Hand:
                    slip = handed(way.kind, note);
                    break;
                case Collect:
                case Recollect:
                    collect(way.kind);
                    break;
                case Undo:
                    undoCollection(way.kind);
                    break;
                case TakeBack:
                    takenBack(way.kind, slip);
                    break;
            }
        }

        // The slip line's balance, the balance list and its totals.
        EXPECT_DOUBLE_EQ(ledger::bankMoneyBalance(db, company(), 1), way.held);
        const QVariantMap listed = listedBalance();
        EXPECT_DOUBLE_EQ(listed.value("BAKIYE").toDouble(), way.held);
        EXPECT_EQ(listed.value("DURUM").toString(), "B");

        // The statement over the year: its last balance and its totals; the handed paper listed as what it
        // is, its amount apart from the money columns unless it moves money.
        const bank::BankStatement statement =
            bank::buildBankStatement(db, {company(), 1, {2026, 1, 1}, {2026, 12, 31}});
        EXPECT_DOUBLE_EQ(statement.rows.back().value("BAKIYE").toDouble(), way.held);
        EXPECT_EQ(statement.rows.back().value("DURUM").toString(), "B");
        EXPECT_DOUBLE_EQ(statement.totals.front().value("BAKIYE").toDouble(), way.held);
        EXPECT_DOUBLE_EQ(statement.totals.front().value("BORC").toDouble() -
                             statement.totals.front().value("ALACAK").toDouble(),
                         way.held);
        const auto handedRow = std::find_if(
            statement.rows.begin(), statement.rows.end(),
            [&](const auto& row) { return row.value("FISTUR").toInt() == static_cast<int>(way.kind); });
        if (*way.shownAs == '\0') {
            EXPECT_EQ(handedRow, statement.rows.end());
        } else {
            ASSERT_NE(handedRow, statement.rows.end());
            EXPECT_EQ(handedRow->value("ISLEMTURU").toString(), u(way.shownAs));
            EXPECT_EQ(handedRow->value("CEKTUTAR").isValid(), !note);
            EXPECT_EQ(handedRow->value("BORC").isValid(), note);
        }
        // A statement starting after it all carries the same balance over.
        const bank::BankStatement later =
            bank::buildBankStatement(db, {company(), 1, {2027, 1, 1}, {2027, 1, 31}});
        ASSERT_EQ(later.rows.size(), 1u);
        EXPECT_DOUBLE_EQ(later.rows.front().value("BAKIYE").toDouble(), way.held);
    }
}

// A row without a type, or of a type the statement does not know, still counts in a sum of money.
TEST_F(BankChequeBalance, onlyTheChequesAtTheBankAreLeftOutOfTheSum) {
    for (const char* type : {"100", "101", "42", "31", "", "X"})
        db.exec("INSERT INTO bankahareket (SIRKOD, FIRKOD, ISLEMTURU, BORC) VALUES (?, 1, ?, 10)",
                {company(), *type ? QVariant(QString::fromLatin1(type)) : QVariant()});
    EXPECT_DOUBLE_EQ(ledger::bankMoneyBalance(db, company(), 1), 800 + 4 * 10);
    EXPECT_FALSE(ledger::movesBankMoney(QStringLiteral(" 101")));
    EXPECT_TRUE(ledger::movesBankMoney(QString()));
}

}  // namespace
}  // namespace zitra::cash::test
