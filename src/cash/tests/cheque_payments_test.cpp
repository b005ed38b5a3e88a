// Paying and collecting single cheques, and undoing it, against the real database.
#include "cash/cheque_screens.h"
#include "cash_test_support.h"

#include <thread>

#include "testing/statement_hold.h"

namespace zitra::cash::test {
namespace {

using namespace zitra::cheques;

// The expected strings below spell this date out as 2026-06-15, so the two must change together.
const QDate kPaid(2026, 6, 15);
// Passed in as the paying user and expected back in the KKULLANICI column of the ledger row.
const QString kUser = QStringLiteral("VEZNE");

// The smallest set of edits that can pay a cheque: the collection date alone. An invalid date
// passed here stands for a date box left empty.
QVariantMap paidOn(const QDate& date) {
    return {{QStringLiteral("TAHSILTARIHI"), date}};
}

class ChequePayments : public CashDbTest {
  protected:
    void SetUp() override {
        CashDbTest::SetUp();
        zitra::testing::clearTables({"cekdetay", "carihesabacekdetay", "bankahareket"});
    }

    // Inserts a cheque passed on to an account, unpaid unless another state is given. Both amount
    // columns get the same figure because the currency is TL.
    void endorsed(const QString& number, double account, double amount, const QString& state = "B") {
        db.exec(
            "INSERT INTO carihesabacekdetay (SIRKOD, CEKNO, FISNO, FIRKOD, FIRADI, TUTAR, DOVIZTUTAR, "
            "DOVIZTURU, TIP, DURUM, ACIKLAMA) VALUES (?, ?, 7, ?, 'ALICI', ?, ?, 'TL', ?, ?, 'ciro')",
            {company(), number, account, amount, amount, state, u("PORTFÖYDE")});
    }
    // A cheque row of a slip: bank account (types 100/101) or receiving account (26) in FIRKOD.
    void cheque(double type, double slip, double line, const QString& number, double firkod, double amount,
                double bank = 0) {
        // For type 26 the bank goes in BANKAKODU, since FIRKOD is taken by the receiving account.
        // The due date, group 4 and the note are fixed here and turn up again in the ledger
        // checks.
        db.exec(
            "INSERT INTO cekdetay (SIRKOD, FISTUR, FISNO, SIRA, CEKNO, FIRKOD, FIRADI, TUTAR, DOVIZTUTAR, "
            "DOVIZTURU, TIP, DURUM, BANKAKODU, BANKAADI, ACIKLAMA, VADETARIHI, `USER`, FIRMAGRUPKODU) "
            "VALUES (?, ?, ?, ?, ?, ?, 'HESAP', ?, ?, 'TL', 'B', 'BEKLIYOR', ?, 'ZIRAAT', 'not', "
            "'2026-07-01', "
            "'1', 4)",
            {company(), type, slip, line, number, firkod, amount, amount, bank});
    }
    // Slip type, slip number and line together identify a cheque row. The cheque number is not
    // enough, as several rows may carry the same one.
    static QVariantMap key(double type, double slip, double line) {
        return {{"FISTUR", type}, {"FISNO", slip}, {"SIRA", line}};
    }
    static QVariantMap endorsedKey(const QString& number) { return {{"CEKNO", number}}; }
    // Each step as a window that loads the cheque just before it.
    LoadedCheque loaded(const ChequeProfile& p, const QVariantMap& k) {
        // An unknown cheque comes back with just its key filled in, so the payment step itself has
        // to find that the row is missing and answer NotFound.
        if (const auto row = chequeByKey(db, p, company(), k))
            return loadedCheque(p, *row);
        LoadedCheque none;
        none.key = k;
        return none;
    }
    ChequeStep pay(const ChequeProfile& p, const QVariantMap& k, const QVariantMap& edits) {
        // Loading right before the step means this helper sees the current state. A test that
        // needs an outdated copy must load it earlier and call payCheque directly.
        LoadedCheque cheque = loaded(p, k);
        return payCheque(db, p, company(), cheque, edits, kUser);
    }
    ChequeStep cancel(const ChequeProfile& p, const QVariantMap& k, const QVariantMap& edits) {
        LoadedCheque cheque = loaded(p, k);
        return cancelChequePayment(db, p, company(), cheque, edits);
    }
    ChequeStep store(const ChequeProfile& p, const QVariantMap& k, const QVariantMap& edits) {
        LoadedCheque cheque = loaded(p, k);
        return storeChequeEdits(db, p, company(), cheque, edits);
    }
    // The account's running cheque total, kept in firma apart from the BORC and ALACAK balances.
    double chequeTotal(double account) {
        return value("SELECT CEKNBORC FROM firma WHERE SIRKOD = ? AND FIRKOD = ?", {company(), account})
            .toDouble();
    }
};

TEST_F(ChequePayments, anEndorsedChequePaidAndCancelledMovesOnlyTheAccountsChequeTotal) {
    account(120, u("LİMONCU"), 300, 50);
    // A starting total other than zero tells adding from setting: paying must give 100 + 500 =
    // 600, and cancelling must return to 100.
    db.exec("UPDATE firma SET CEKNBORC = 100 WHERE FIRKOD = 120");
    endorsed("5001", 120, 500);
    const ChequeProfile& p = endorsedCheques();

    // Loaded before the payment and held until after it, as a second window would do.
    LoadedCheque second = loaded(p, endorsedKey("5001"));
    EXPECT_EQ(pay(p, endorsedKey("5001"), paidOn(kPaid)), ChequeStep::Done);
    EXPECT_EQ(value("SELECT CONCAT(TIP, '/', DURUM, '/', TAHSILTARIHI) FROM carihesabacekdetay").toString(),
              u("T/ÖDENDİ/2026-06-15"));
    EXPECT_EQ(chequeTotal(120), 600);
    // A second window that loaded the cheque unpaid is refused on the locked row; one that loads it paid is
    // told it is paid.
    EXPECT_EQ(payCheque(db, p, company(), second, paidOn(kPaid), kUser), ChequeStep::Stale);
    // The helper loads the cheque again, so the copy matches the row and the answer is about its
    // paid state, not its age. The total must stay at 600 either way.
    EXPECT_EQ(pay(p, endorsedKey("5001"), paidOn(kPaid)), ChequeStep::AlreadyDone);
    EXPECT_EQ(chequeTotal(120), 600);

    // Cancelling needs no edits. It puts back both state columns, clears the collection date and
    // takes the 500 off the account's total.
    EXPECT_EQ(cancel(p, endorsedKey("5001"), {}), ChequeStep::Done);
    EXPECT_EQ(value("SELECT CONCAT(TIP, '/', DURUM) FROM carihesabacekdetay").toString(), u("B/PORTFÖYDE"));
    EXPECT_TRUE(value("SELECT TAHSILTARIHI FROM carihesabacekdetay").isNull());
    EXPECT_EQ(chequeTotal(120), 100);
    // A second cancellation finds the cheque unpaid and must not take the amount off again, which
    // would leave the total at -400.
    EXPECT_EQ(cancel(p, endorsedKey("5001"), {}), ChequeStep::NotDone);
    EXPECT_EQ(chequeTotal(120), 100);
    // The balances given at the start are untouched and the bank ledger is empty: an endorsed
    // cheque is settled through the cheque total alone.
    EXPECT_EQ(value("SELECT CONCAT(BORC, '/', ALACAK) FROM firma WHERE FIRKOD = 120").toString(), "300/50");
    EXPECT_EQ(count("bankahareket"), 0);
}

TEST_F(ChequePayments, aPaymentWithoutADateOrOfAnUnknownChequeChangesNothing) {
    endorsed("5001", 120, 500);
    const ChequeProfile& p = endorsedCheques();
    // A missing date key and an invalid date get the same answer, and both are refused before the
    // row changes.
    EXPECT_EQ(pay(p, endorsedKey("5001"), {}), ChequeStep::NoDate);
    EXPECT_EQ(pay(p, endorsedKey("5001"), paidOn(QDate())), ChequeStep::NoDate);
    EXPECT_EQ(pay(p, endorsedKey("9999"), paidOn(kPaid)), ChequeStep::NotFound);
    EXPECT_EQ(value("SELECT TIP FROM carihesabacekdetay").toString(), "B");
}

TEST_F(ChequePayments, theAmountAndThePostingAccountAreNeverTakenFromTheEdits) {
    account(120, u("LİMONCU"));
    endorsed("5001", 120, 500);
    QVariantMap edits = paidOn(kPaid);
    // The amount and account decide what is posted, so they must come from the stored row. The
    // note is an ordinary edit and is kept.
    edits.insert("TUTAR", 9999.0);
    edits.insert("FIRKOD", 777.0);
    edits.insert("ACIKLAMA", u("elden ödendi"));
    ASSERT_EQ(pay(endorsedCheques(), endorsedKey("5001"), edits), ChequeStep::Done);
    EXPECT_EQ(value("SELECT CONCAT(TUTAR, '/', FIRKOD, '/', ACIKLAMA) FROM carihesabacekdetay").toString(),
              u("500/120/elden ödendi"));
    // The total grows by the stored 500. Had the edit been used, it would show 9999, or nothing at
    // all on account 120.
    EXPECT_EQ(chequeTotal(120), 500);
}

// The ledger row of each bank kind, as paid and as taken back.
TEST_F(ChequePayments, aBankPaymentPostsOneLedgerRowOnItsSideAndItsCancellationRemovesIt) {
    // One kind of bank cheque with the ledger row it must post and the state it must return to.
    // The expected text joins the columns in the order used by the query below.
    struct Case {
        const ChequeProfile* profile;
        double type;
        double firkod;
        double bank;
        const char* expected;  // FIRKOD/ISLEMTURU/BNO/BORC/ALACAK/BELGENO/FISNO/SIRA/TARIH/ACIKLAMA
        const char* undone;
    };
    // Collected bank cheques post to the bank in FIRKOD, 3, as a debit of 2500 with kind 42 and
    // side B. An own cheque has its receiver, 120, in FIRKOD, so its row goes to the bank in
    // BANKAKODU, 2, as a credit with kind 41 and side A. Its text is built from the account name
    // HESAP and the note.
    const Case cases[] = {
        {&bankCheques(), 100, 3, 0, "3/42/B/2500/0/C-77/11/2/2026-06-15/ÇEK TAHSİLAT not", "B/PORTFÖYDE"},
        {&bankCheques(), 101, 3, 0, "3/42/B/2500/0/C-77/11/2/2026-06-15/ÇEK TAHSİLAT not", "B/PORTFÖYDE"},
        {&ownCheques(), 26, 120, 2, "2/41/A/0/2500/C-77/11/2/2026-06-15/ÇEK ÖDEME --HESAP--not",
         "B/ÖDENMEMİŞ"},
    };
    for (const Case& c : cases) {
        zitra::testing::clearTables({"cekdetay", "bankahareket"});
        cheque(c.type, 11, 2, "C-77", c.firkod, 2500, c.bank);
        const QVariantMap k = key(c.type, 11, 2);
        ASSERT_EQ(pay(*c.profile, k, paidOn(kPaid)), ChequeStep::Done) << c.type;
        EXPECT_EQ(
            value("SELECT CONCAT_WS('/', FIRKOD, ISLEMTURU, BNO, BORC, ALACAK, BELGENO, FISNO, SIRA, TARIH, "
                  "ACIKLAMA) FROM bankahareket")
                .toString(),
            u(c.expected))
            << c.type;
        // The due date, the account group and the amount are carried over from the cheque row, not
        // from the edits, which hold just a date.
        EXPECT_EQ(value("SELECT CONCAT(VADETARIHI, '/', FIRMAGRUP, '/', TUTAR) FROM bankahareket").toString(),
                  "2026-07-01/4/2500");
        // Written by the ledger's one writer: the paper's slip type, the user, and the card copies the
        // paper does not hold as 0.
        EXPECT_EQ(value("SELECT CONCAT_WS('/', KAYNAKFISTUR, KKULLANICI, HESAPTURU, FIRMAALTGRUP, "
                        "FIRMAALTGRUPKODU1, MERKEZHESAP) FROM bankahareket")
                      .toString(),
                  QStringLiteral("%1/VEZNE/0/0/0/0").arg(c.type))
            << c.type;
        // The repeated payment must stop before the ledger; a second row would break the count of
        // 0 after the single cancellation below.
        EXPECT_EQ(pay(*c.profile, k, paidOn(kPaid)), ChequeStep::AlreadyDone);
        ASSERT_EQ(cancel(*c.profile, k, {}), ChequeStep::Done);
        EXPECT_EQ(count("bankahareket"), 0) << c.type;
        EXPECT_EQ(value("SELECT CONCAT(TIP, '/', DURUM) FROM cekdetay").toString(), u(c.undone));
        EXPECT_TRUE(value("SELECT TAHSILTARIHI FROM cekdetay").isNull());
        // Paid again: the row is written anew, once.
        ASSERT_EQ(pay(*c.profile, k, paidOn(kPaid.addDays(1))), ChequeStep::Done);
        // One row and not two, because the cancellation removed the row of the first payment
        // before this one was written.
        EXPECT_EQ(count("bankahareket"), 1);
    }
}

TEST_F(ChequePayments, twoChequesOfOneNumberAndLineAtOneBankKeepTheirOwnLedgerRows) {
    // The two cheques agree in number, line and bank and differ in slip, 11 and 12, and in amount.
    // A cancellation that matched its ledger row without the slip number could remove the wrong
    // one.
    cheque(100, 11, 1, "4444", 3, 1000);
    cheque(100, 12, 1, "4444", 3, 700);
    const ChequeProfile& p = bankCheques();
    ASSERT_EQ(chequesNumbered(db, p, company(), "4444").size(), 2u);
    ASSERT_EQ(pay(p, key(100, 11, 1), paidOn(kPaid)), ChequeStep::Done);
    ASSERT_EQ(pay(p, key(100, 12, 1), paidOn(kPaid)), ChequeStep::Done);
    EXPECT_EQ(count("bankahareket", "ISLEMTURU = '42' AND BELGENO = '4444'"), 2);
    ASSERT_EQ(cancel(p, key(100, 11, 1), {}), ChequeStep::Done);
    // The query has no WHERE, so it also relies on a single row being left: slip 12 with 700, the
    // cheque that was not cancelled.
    EXPECT_EQ(value("SELECT CONCAT(FISNO, '/', BORC) FROM bankahareket").toString(), "12/700");
}

TEST_F(ChequePayments, twoPaymentsAtOneBankAtOnceAreBothPaid) {
    cheque(26, 11, 1, "7001", 120, 1000, 3);
    cheque(26, 12, 1, "7002", 130, 600, 3);
    // The first payment waits just before its bank row while the second pays a cheque of the same bank.
    zitra::testing::StatementHold hold(
        [](const QString& sql) { return sql.contains(QLatin1String("bankahareket")); });
    // Both cheques are loaded here on the fixture's connection, before the threads start. Inside
    // the threads each payment uses a connection of its own.
    LoadedCheque firstCheque = loaded(ownCheques(), key(26, 11, 1));
    LoadedCheque secondCheque = loaded(ownCheques(), key(26, 12, 1));
    // Empty until a payment returns, so a step that threw cannot be mistaken for Done.
    std::optional<ChequeStep> first, second;
    // The exception is caught inside the thread because one that escapes a thread function ends
    // the whole test program.
    std::thread firstClerk([&] {
        auto connection = zitra::testing::openConnection(QStringLiteral("cheque-first"));
        connection->setStatementHook(hold.hook());
        try {
            first = payCheque(*connection, ownCheques(), company(), firstCheque, paidOn(kPaid), kUser);
        } catch (const db::DbError&) {
            // left empty: the check below fails
        }
    });
    // The second clerk starts once the first is held, so the two payments are sure to overlap.
    // This is an EXPECT because an ASSERT would return with the thread still unjoined, and
    // destroying such a thread ends the program.
    EXPECT_TRUE(hold.waitUntilHeld());
    zitra::testing::CommandStarted started;
    std::thread secondClerk([&] {
        auto connection = zitra::testing::openConnection(QStringLiteral("cheque-second"));
        connection->setStatementHook(started.hook());
        try {
            second = payCheque(*connection, ownCheques(), company(), secondCheque, paidOn(kPaid), kUser);
        } catch (const db::DbError&) {
            // left empty: the check below fails
        }
    });
    // Lets the second payment issue its command and settle before the first is released; otherwise
    // it might start after the first had finished and test nothing.
    EXPECT_TRUE(started.waitAndSettle());
    hold.release();
    // Both joins must come before first and second are read, since the threads write them without
    // a lock.
    firstClerk.join();
    secondClerk.join();
    EXPECT_EQ(first, ChequeStep::Done);
    EXPECT_EQ(second, ChequeStep::Done);
    // Bank 3 here is the BANKAKODU of both cheques, not their receivers 120 and 130. Sorting the
    // numbers makes the result independent of which payment finished first.
    EXPECT_EQ(value("SELECT GROUP_CONCAT(BELGENO ORDER BY BELGENO) FROM bankahareket WHERE ISLEMTURU = '41' "
                    "AND FIRKOD = 3")
                  .toString(),
              "7001,7002");
    EXPECT_EQ(count("cekdetay", "TIP = 'T'"), 2);
}

// One number is given to types 100, 101, 27 and 26 and to another company's cheque. The bank
// screen must find the first two, the own-cheque screen the last type, and neither the 27 nor the
// foreign row.
TEST_F(ChequePayments, aTypedNumberFindsOnlyTheCompanysChequesOfTheScreensKind) {
    cheque(100, 11, 1, "4444", 3, 1000);
    cheque(101, 12, 1, "4444", 3, 1000);
    cheque(27, 13, 1, "4444", 120, 1000);
    cheque(26, 14, 1, "4444", 120, 1000, 2);
    db.exec(
        "INSERT INTO cekdetay (SIRKOD, FISTUR, FISNO, SIRA, CEKNO, TIP) VALUES ('999', 100, 1, 1, '4444', "
        "'B')");
    EXPECT_EQ(chequesNumbered(db, bankCheques(), company(), "4444").size(), 2u);
    EXPECT_EQ(chequesNumbered(db, ownCheques(), company(), "4444").size(), 1u);
    EXPECT_TRUE(chequesNumbered(db, bankCheques(), company(), "4445").empty());
    // A customer cheque's own row is no bank row, whatever its key says.
    EXPECT_EQ(pay(bankCheques(), key(27, 13, 1), paidOn(kPaid)), ChequeStep::NotFound);
}

TEST_F(ChequePayments, aPaymentFailingHalfWayLeavesTheChequeUnpaid) {
    cheque(100, 11, 1, "4444", 3, 1000);
    // Makes the ledger insert of a collection fail, so the payment breaks off after it has begun.
    failInsert("bankahareket", "NEW.ISLEMTURU = '42'");
    EXPECT_THROW(pay(bankCheques(), key(100, 11, 1), paidOn(kPaid)), db::DbError);
    // The cheque's state and its ledger row must be written together or not at all. A cheque
    // marked paid without a ledger row could not be collected again.
    EXPECT_EQ(value("SELECT TIP FROM cekdetay").toString(), "B");
    EXPECT_TRUE(value("SELECT TAHSILTARIHI FROM cekdetay").isNull());
}

TEST_F(ChequePayments, editsAloneAreStoredWithoutPaying) {
    cheque(26, 14, 1, "4444", 120, 1000, 2);
    // The paid mark is slipped in among ordinary edits. Storing keeps the new state and return
    // date but leaves TIP at B, since paying is the one step that may set it to T.
    QVariantMap edits{{"DURUM", "IADE"}, {"IADETARIHI", QDate(2026, 8, 1)}, {"TIP", "T"}};
    ASSERT_EQ(store(ownCheques(), key(26, 14, 1), edits), ChequeStep::Done);
    EXPECT_EQ(value("SELECT CONCAT(TIP, '/', DURUM, '/', IADETARIHI) FROM cekdetay").toString(),
              "B/IADE/2026-08-01");
    // Storing edits posts nothing to the bank, even for a cheque kind whose payment does.
    EXPECT_EQ(count("bankahareket"), 0);
}

}  // namespace
}  // namespace zitra::cash::test
