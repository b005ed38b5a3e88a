// What a paper's write compares with the row the window loaded, and how it settles a write whose commit
// went unanswered, against the real database.
#include <gtest/gtest.h>

#include "cheques/cheque_payments.h"
#include "cheques_test_support.h"
#include "db/commit_in_doubt.h"
#include "testing/cut_commit.h"
#include "testing/dropping_relay.h"

namespace zitra::cheques::test {
namespace {

// Customer cheques collected into a cash box, their card's collected total moved.
const ChequeProfile& collectedIntoBox() {
    static const ChequeProfile profile{
        .table = QStringLiteral("cekdetay"),
        .types = {27},
        .keyColumns = {QStringLiteral("FISTUR"), QStringLiteral("FISNO"), QStringLiteral("SIRA")},
        .editable = {QStringLiteral("ODEMEYERI"), QStringLiteral("TAHSILTARIHI"), QStringLiteral("KASAKODU")},
        .doneState = u("TAHSİL EDİLDİ"),
        .undoneState = u("PORTFÖYDE"),
        .accountTotal = &zitra::ledger::AccountCardMove::chequesCollected,
        .cashBoxRequired = true,
        .clearedOnCancel = {QStringLiteral("TAHSILTARIHI"), QStringLiteral("KASAKODU")}};
    return profile;
}

const QVariantMap kChequeKey{{"FISTUR", 27}, {"FISNO", 4}, {"SIRA", 1}};

QVariantMap collectedOn(int day) {
    return {{"TAHSILTARIHI", QDate(2026, 12, day)}, {"KASAKODU", 1.0}, {"ODEMEYERI", "ADANA"}};
}

class LoadedChequeWrites : public ::testing::Test {
  protected:
    void SetUp() override {
        zitra::testing::clearTables({"firma", "cekdetay"});
        db.exec("INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI) VALUES (?, 120, 'ALFA')", {company()});
        db.exec(
            "INSERT INTO cekdetay (SIRKOD, FISTUR, FISNO, SIRA, CEKNO, FIRKOD, TUTAR, TIP, DURUM, "
            "FIRMAGRUPKODU) VALUES (?, 27, 4, 1, '1004', 120, 800, 'B', 'PORTFÖYDE', 1)",
            {company()});
    }
    LoadedCheque load() {
        return loadedCheque(collectedIntoBox(), *chequeByKey(db, collectedIntoBox(), company(), kChequeKey));
    }
    QString stored() {
        return db
            .scalar(
                "SELECT CONCAT_WS('/', TIP, COALESCE(TAHSILTARIHI, '-'), KASAKODU, ODEMEYERI, "
                "(SELECT CEKALACAK FROM firma WHERE FIRKOD = 120)) FROM cekdetay")
            .toString();
    }

    db::Database& db = zitra::testing::testDatabase();
};

// Another writer (a second window, a cheque slip) changes the row after the window loaded it: a column the
// window compares refuses its write, any other column leaves it free to write.
TEST_F(LoadedChequeWrites, aChangeToAComparedColumnRefusesTheWriteAndAnyOtherDoesNot) {
    const struct {
        const char* change;
        ChequeStep expected;
    } cases[] = {
        {"TIP = 'T'", ChequeStep::Stale},
        {"TAHSILTARIHI = '2026-12-19'", ChequeStep::Stale},
        {"KASAKODU = 2", ChequeStep::Stale},
        {"ODEMEYERI = 'MERSİN'", ChequeStep::Stale},
        {"FIRMAGRUPKODU = 7", ChequeStep::Done},
        {"TIP = 'B', KASAKODU = 0", ChequeStep::Done},  // written again as it stood
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        SetUp();
        LoadedCheque cheque = load();
        db.exec(QStringLiteral("UPDATE cekdetay SET %1").arg(QString::fromUtf8(c.change)));
        const QString before = stored();
        EXPECT_EQ(payCheque(db, collectedIntoBox(), company(), cheque, collectedOn(20), "VEZNE"), c.expected);
        if (c.expected == ChequeStep::Stale) {
            EXPECT_EQ(stored(), before);
            EXPECT_EQ(storeChequeEdits(db, collectedIntoBox(), company(), cheque, collectedOn(21)),
                      ChequeStep::Stale);
            EXPECT_EQ(stored(), before);
        } else {
            EXPECT_EQ(stored(), "T/2026-12-20/1/ADANA/800");
        }
    }
}

// What the window wrote becomes what it loaded: its next write goes on, another window's after it does not.
TEST_F(LoadedChequeWrites, aWindowsOwnWriteIsWhatItsNextWriteComparesWith) {
    LoadedCheque window = load();
    LoadedCheque other = load();
    ASSERT_EQ(storeChequeEdits(db, collectedIntoBox(), company(), window, collectedOn(20)), ChequeStep::Done);
    EXPECT_EQ(stored(), "B/2026-12-20/1/ADANA/0");
    EXPECT_EQ(storeChequeEdits(db, collectedIntoBox(), company(), other, collectedOn(21)), ChequeStep::Stale);
    ASSERT_EQ(payCheque(db, collectedIntoBox(), company(), window, collectedOn(20), "VEZNE"),
              ChequeStep::Done);
    EXPECT_EQ(stored(), "T/2026-12-20/1/ADANA/800");
    EXPECT_EQ(cancelChequePayment(db, collectedIntoBox(), company(), other, {}), ChequeStep::Stale);
    EXPECT_EQ(stored(), "T/2026-12-20/1/ADANA/800");
}

// A cancellation whose commit is cut: asked again, one that stands is not done twice (the card's total
// comes back once) and says so; one the commit never reached is done once.
TEST_F(LoadedChequeWrites, aCancellationWhoseCommitWentUnansweredIsDoneOnce) {
    zitra::testing::DroppingRelay relay{zitra::testing::privateServer().port};
    const std::unique_ptr<db::Database> relayed = zitra::testing::connectThrough(relay);
    for (const zitra::testing::CutCommit& c : zitra::testing::cutCommits()) {
        if (c.thenClose)
            continue;
        SCOPED_TRACE(c.what);
        SetUp();
        LoadedCheque cheque = load();
        ASSERT_EQ(payCheque(*relayed, collectedIntoBox(), company(), cheque, collectedOn(20), "VEZNE"),
                  ChequeStep::Done);
        relay.cutAt("RELEASE SAVEPOINT", c.cut);
        EXPECT_THROW(cancelChequePayment(*relayed, collectedIntoBox(), company(), cheque, {}),
                     db::CommitInDoubt);
        EXPECT_TRUE(relay.cutMade());
        EXPECT_EQ(stored(), c.landed() ? "B/-/0/ADANA/0" : "T/2026-12-20/1/ADANA/800");
        EXPECT_EQ(cancelChequePayment(*relayed, collectedIntoBox(), company(), cheque, {}),
                  c.landed() ? ChequeStep::SavedAlready : ChequeStep::Done);
        EXPECT_EQ(stored(), "B/-/0/ADANA/0");
        // Settled: the window's copy is the cancelled cheque, paid again as an ordinary payment.
        EXPECT_EQ(payCheque(*relayed, collectedIntoBox(), company(), cheque, collectedOn(22), "VEZNE"),
                  ChequeStep::Done);
        EXPECT_EQ(stored(), "T/2026-12-22/1/ADANA/800");
    }
}

}  // namespace
}  // namespace zitra::cheques::test
