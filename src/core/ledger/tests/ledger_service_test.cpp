// The ledger service against the real database: a posting's row found again by its key, the side rules and
// the audit columns, removal by key and the archive copy.
#include <gtest/gtest.h>

#include "db/transaction.h"
#include "ledger/ledger_service.h"
#include "testing/test_database.h"

namespace zitra::ledger {
namespace {

QString u(const char* text) {
    return QString::fromUtf8(text);
}

class LedgerService : public ::testing::Test {
  protected:
    void SetUp() override { zitra::testing::clearTables({"carihareket", "cop"}); }

    static Posting line(double account, double sira, Side side, double amount, const char* type = "3") {
        Posting posting;
        posting.key.company = u(zitra::testing::kCompany);
        posting.key.account = account;
        posting.key.documentNumber = QStringLiteral("7");
        posting.key.line = sira;
        posting.key.movementType = u(type);
        posting.key.sourceType = 30;
        posting.key.fisno = 3;
        posting.side = side;
        posting.amount = amount;
        posting.currencyAmount = amount;
        posting.columns = {{u("FIRMAADI"), u("ALICI")}, {u("TARIH"), QDate(2026, 12, 17)}};
        return posting;
    }

    int rows(const QString& where) {
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM carihareket WHERE %1").arg(where)).toInt();
    }
    QVariantMap only() {
        const auto all = db.rows(QStringLiteral("SELECT * FROM carihareket"));
        EXPECT_EQ(all.size(), 1u);
        return all.empty() ? QVariantMap() : all.front();
    }

    db::Database& db = zitra::testing::testDatabase();
};

TEST_F(LedgerService, aNewRowCarriesItsSideTheOtherSideZeroAndItsCopiesAsNumbers) {
    struct Case {
        Side side;
        const char* borc;
        const char* alacak;
    };
    for (const Case& c : {Case{Side::Debit, "BORC", "ALACAK"}, Case{Side::Credit, "ALACAK", "BORC"}}) {
        SCOPED_TRACE(c.borc);
        zitra::testing::clearTables({"carihareket"});
        Posting posting = line(120, 1, c.side, 100);
        posting.currencyAmount = 4;
        postLedgerRow(db, posting, u("Ayşe"));
        const QVariantMap row = only();
        EXPECT_EQ(row.value(u(c.borc)).toDouble(), 100);
        EXPECT_EQ(row.value(u(c.alacak)).toDouble(), 0);
        EXPECT_EQ(row.value(u("DOVIZ") + u(c.borc)).toDouble(), 4);
        EXPECT_EQ(row.value(u("DOVIZ") + u(c.alacak)).toDouble(), 0);
        EXPECT_EQ(row.value(u("TUTAR")).toDouble(), 100);
        EXPECT_EQ(row.value(u("DOVIZTUTAR")).toDouble(), 4);
        EXPECT_EQ(row.value(u("KAYNAKFISTUR")).toDouble(), 30);
        EXPECT_EQ(row.value(u("KKULLANICI")).toString(), u("Ayşe"));
        EXPECT_TRUE(row.value(u("DKULLANICI")).isNull());
        for (const char* copy : {"TGKODU", "SATICIKODU", "FIRMAGRUP", "FIRMAALTGRUP", "FIRMAALTGRUPKODU1",
                                 "FIRMAALTGRUPKODU2", "HESAPTURU", "MERKEZHESAP", "ONAY"}) {
            EXPECT_FALSE(row.value(u(copy)).isNull()) << copy;
            EXPECT_EQ(row.value(u(copy)).toDouble(), 0) << copy;
        }
    }
}

TEST_F(LedgerService, aSecondPostingOfTheKeyUpdatesTheRowKeepsItsInserterAndAsksApprovalAgain) {
    postLedgerRow(db, line(120, 1, Side::Debit, 150, "25"), u("Ayşe"));
    db.exec(QStringLiteral("UPDATE carihareket SET ONAY = 1"));
    postLedgerRow(db, line(120, 1, Side::Debit, 200, "25"), u("Mehmet"));
    const QVariantMap row = only();
    EXPECT_EQ(row.value(u("BORC")).toDouble(), 200);
    EXPECT_EQ(row.value(u("ONAY")).toDouble(), 0);
    EXPECT_EQ(row.value(u("KKULLANICI")).toString(), u("Ayşe"));
    EXPECT_EQ(row.value(u("DKULLANICI")).toString(), u("Mehmet"));
}

// A document saved as it was posts its rows again as they stand: each keeps who changed it last, while a row
// of the same batch that the posting changes names its user.
TEST_F(LedgerService, aPostingThatLeavesARowAsItStandsKeepsWhoChangedItLast) {
    postLedgerRows(db, {line(120, 1, Side::Debit, 150), line(120, 2, Side::Debit, 60)}, u("Ayşe"));
    postLedgerRows(db, {line(120, 1, Side::Debit, 200), line(120, 2, Side::Debit, 60)}, u("Mehmet"));
    postLedgerRows(db, {line(120, 1, Side::Debit, 200), line(120, 2, Side::Debit, 75)}, u("Zeynep"));
    const auto changer = [this](int sira) {
        return db.scalar(QStringLiteral("SELECT DKULLANICI FROM carihareket WHERE SIRA = ?"), {sira});
    };
    EXPECT_EQ(changer(1).toString(), u("Mehmet"));
    EXPECT_EQ(changer(2).toString(), u("Zeynep"));
    postLedgerRow(db, line(120, 2, Side::Debit, 75), u("Ali"));
    EXPECT_EQ(changer(2).toString(), u("Zeynep"));
}

TEST_F(LedgerService, eachLocateKeepsApartWhatItsKeyTellsApart) {
    struct Case {
        Locate locate;
        const char* change;  // what the second posting differs in
        int rowsAfter;
    };
    const Case cases[] = {
        {Locate::Line, "line", 2},
        {Locate::Line, "source", 2},
        {Locate::Document, "line", 1},
        {Locate::Document, "account", 2},
        {Locate::DocumentNumber, "belgeno", 1},
        {Locate::DocumentNumber, "fisno", 2},
        {Locate::NumberedLine, "line", 2},
        {Locate::NumberedLine, "fisno", 2},
        {Locate::NumberedLine, "belgeno", 1},
        {Locate::AnyAccount, "account", 1},
        {Locate::AnyAccount, "belgeno", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(int(c.locate)).arg(u(c.change)).toStdString());
        zitra::testing::clearTables({"carihareket"});
        Posting first = line(120, 1, Side::Credit, 60);
        first.key.locate = c.locate;
        postLedgerRow(db, first, u("Ayşe"));
        Posting second = first;
        const QString change = u(c.change);
        if (change == u("line"))
            second.key.line = 2;
        else if (change == u("source"))
            second.key.sourceType = 22;
        else if (change == u("account"))
            second.key.account = 130;
        else if (change == u("belgeno"))
            second.key.documentNumber = QStringLiteral("8");
        else
            second.key.fisno = 4;
        postLedgerRow(db, second, u("Ayşe"));
        EXPECT_EQ(rows(QStringLiteral("1")), c.rowsAfter);
    }
}

TEST_F(LedgerService, manyPostingsOfMixedShapesLandInOneCallAndRemoveByTheirKeys) {
    std::vector<Posting> postings;
    for (int i = 1; i <= 40; ++i) {
        Posting posting = line(100 + i, i, i % 2 ? Side::Debit : Side::Credit, i, i % 2 ? "4" : "3");
        if (i % 3 == 0)
            posting.columns.insert(u("ACIKLAMA"), QString(300, u'x'));
        postings.push_back(posting);
    }
    postLedgerRows(db, postings, u("Ayşe"));
    EXPECT_EQ(rows(QStringLiteral("1")), 40);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT SUM(BORC) - SUM(ALACAK) FROM carihareket")).toDouble(), -20);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT MAX(CHAR_LENGTH(ACIKLAMA)) FROM carihareket")).toInt(), 200);

    std::vector<LedgerKey> keys;
    for (int i = 1; i <= 20; ++i) keys.push_back(postings[i - 1].key);
    removeLedgerRows(db, keys);
    EXPECT_EQ(rows(QStringLiteral("1")), 20);
    EXPECT_EQ(rows(QStringLiteral("SIRA <= 20")), 0);
    EXPECT_EQ(removeLedgerRows(db, postings[20].key), 1);
    EXPECT_EQ(removeLedgerRows(db, postings[20].key), 0);
}

// Rows a caller knows are new are inserted without being looked for, beside rows of the same call that are
// found and updated, over more rows than one statement takes.
TEST_F(LedgerService, freshPostingsAreInsertedBesideFoundOnesUpdatedInPlace) {
    constexpr int kStored = 4000;
    std::vector<Posting> first;
    for (int i = 1; i <= kStored; ++i) first.push_back(line(120, 2 * i, Side::Credit, 10));
    postLedgerRows(db, first, u("Ayşe"));
    std::vector<Posting> second;
    for (int i = 1; i <= kStored; ++i) {
        second.push_back(line(120, 2 * i + 1, Side::Credit, 30));
        second.back().fresh = true;
    }
    for (int i = 1; i <= kStored; ++i) second.push_back(line(120, 2 * i, Side::Credit, 20));
    postLedgerRows(db, second, u("Ayşe"));
    EXPECT_EQ(rows("1"), 2 * kStored);
    EXPECT_EQ(rows("MOD(SIRA, 2) = 0 AND ALACAK = 20"), kStored) << "every stored row updated, none twice";
    EXPECT_EQ(rows("MOD(SIRA, 2) = 1 AND ALACAK = 30"), kStored);
    EXPECT_EQ(db.scalar("SELECT COUNT(DISTINCT SIRA) FROM carihareket").toInt(), 2 * kStored);
}

// A single row the caller knows is new is inserted as plain values. Looking its key up first would hold a gap
// lock after the account's rows until the commit, so another clerk's posting of the account's next document
// would wait for it. A row not known to be new still looks first and still waits: the look is what keeps it
// from being inserted twice.
TEST_F(LedgerService, aFreshSingleRowLeavesTheAccountsNextRowFreeToGoIn) {
    auto other = zitra::testing::openConnection(QStringLiteral("next-posting"));
    other->execStatic(QStringLiteral("SET SESSION innodb_lock_wait_timeout = 1"));
    const auto numbered = [](double fisno, bool fresh) {
        Posting posting = line(120, 0, Side::Debit, 50, "20");
        posting.key.locate = Locate::DocumentNumber;
        posting.key.documentNumber.clear();
        posting.key.fisno = fisno;
        posting.key.sourceType = 20;
        posting.fresh = fresh;
        return posting;
    };
    struct Case {
        const char* name;
        bool fresh;  // the first clerk's row
        bool waits;  // the second clerk's row, of the account's next number
    };
    const Case cases[] = {{"known new", true, false}, {"looked for", false, true}};
    // Each case posts numbers of its own: the rows a case before it deleted stay in the index a while.
    double first = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        first += 10;
        zitra::testing::clearTables({"carihareket"});
        postLedgerRow(db, numbered(first, false), u("Ayşe"));
        QString waited;
        {
            db::Transaction transaction(db);
            db.failStatementAt(0);
            postLedgerRow(db, numbered(first + 1, c.fresh), u("Ayşe"));
            EXPECT_EQ(db.statementCount(), 1);
            try {
                db::Transaction next(*other);
                postLedgerRow(*other, numbered(first + 2, true), u("Mehmet"));
                next.commit();
            } catch (const db::DbError& error) {
                waited = error.message();
            }
            transaction.commit();
        }
        EXPECT_EQ(!waited.isEmpty(), c.waits) << waited.toStdString();
        EXPECT_EQ(rows(QStringLiteral("FISNO = %1 AND BORC = 50 AND KKULLANICI = 'Ayşe'").arg(first + 1)), 1);
        EXPECT_EQ(rows(QStringLiteral("FISNO = %1").arg(first + 2)), c.waits ? 0 : 1);
        EXPECT_EQ(rows("1"), c.waits ? 2 : 3);
    }
}

TEST_F(LedgerService, theArchiveRowNamesWhoDeletedItAndFillsItsNumbers) {
    const Archivist who{u("Ayşe"), QDateTime(QDate(2026, 12, 18), QTime(9, 5, 7))};
    archiveDeletedLine(db,
                       {{u("SIRKOD"), u(zitra::testing::kCompany)},
                        {u("FIRKOD"), 140},
                        {u("ISLEMTURU"), u("3")},
                        {u("TUTAR"), 40},
                        {u("SATICIKODU"), QVariant()},
                        {u("ACIKLAMA"), QString(250, u'y') + u("Makbuz No:=7")}},
                       who);
    const auto all = db.rows(QStringLiteral("SELECT * FROM cop"));
    ASSERT_EQ(all.size(), 1u);
    const QVariantMap& row = all.front();
    EXPECT_EQ(row.value(u("KULLANICIADI")).toString(), u("Ayşe"));
    EXPECT_EQ(row.value(u("SILTARIH")).toDate(), QDate(2026, 12, 18));
    EXPECT_EQ(row.value(u("SAAT")).toString(), u("09:05:07"));
    EXPECT_EQ(row.value(u("TUTAR")).toDouble(), 40);
    EXPECT_FALSE(row.value(u("SATICIKODU")).isNull());
    EXPECT_EQ(row.value(u("ACIKLAMA")).toString().size(), 200);
}

TEST_F(LedgerService, descriptionsAndNamesAreCutToTheirColumnsButAKindIsNever) {
    Posting described = line(120, 1, Side::Debit, 100);
    described.columns.insert(u("FIRMAADI"), QString(150, u'A'));
    described.columns.insert(u("ACIKLAMA"), QString(250, u'y'));
    postLedgerRow(db, described, u("Ayşe"));
    const QVariantMap row = only();
    EXPECT_EQ(row.value(u("FIRMAADI")).toString(), QString(100, u'A'));
    EXPECT_EQ(row.value(u("ACIKLAMA")).toString(), QString(200, u'y'));
    // A kind cut would name another kind: one that does not fit its column fails the write whole.
    zitra::testing::clearTables({"carihareket"});
    EXPECT_ANY_THROW(postLedgerRow(db, line(120, 1, Side::Debit, 100, "1000"), u("Ayşe")));
    EXPECT_EQ(rows(QStringLiteral("1")), 0);
    const Archivist who{u("Ayşe"), QDateTime(QDate(2026, 12, 18), QTime(9, 5, 7))};
    archiveDeletedLine(db, {{u("SIRKOD"), u(zitra::testing::kCompany)}, {u("ISLEMTURU"), u("1000")}}, who);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT ISLEMTURU FROM cop")).toString(), u("1000"));
}

TEST_F(LedgerService, aStatementFailingHalfWayInTheCallersTransactionLeavesNoRow) {
    // Two shapes of row: two batches, a row inserted by each; whichever statement fails, none stands.
    Posting plain = line(120, 1, Side::Debit, 100);
    Posting described = line(130, 2, Side::Credit, 100);
    described.columns.insert(u("ACIKLAMA"), u("virman"));
    postLedgerRows(db, {plain, described}, u("Ayşe"));  // reads the column widths once
    zitra::testing::clearTables({"carihareket"});
    db.failStatementAt(0);
    postLedgerRows(db, {plain, described}, u("Ayşe"));
    const int statements = db.statementCount();
    ASSERT_GE(statements, 2);
    for (int failing = 1; failing <= statements; ++failing) {
        SCOPED_TRACE(failing);
        zitra::testing::clearTables({"carihareket"});
        db.failStatementAt(failing);
        EXPECT_ANY_THROW({
            db::Transaction transaction(db);
            postLedgerRows(db, {plain, described}, u("Ayşe"));
            transaction.commit();
        });
        db.failStatementAt(0);
        EXPECT_EQ(rows(QStringLiteral("1")), 0);
    }
}

// A document's own row goes in with the one statement that looks for its key; a row found under the key is
// brought to the posting instead, its inserter kept, and no second row is written.
TEST_F(LedgerService, aSingleRowIsInsertedInOneStatementOrUpdatedWhereItsKeyIsFound) {
    struct Case {
        const char* name;
        bool stored;     // a row of the key is there before the posting
        double amount;   // what the posting carries
        int statements;  // the statements the posting sends
        const char* changer;
    };
    const Case cases[] = {
        {"new", false, 150, 1, nullptr},
        {"stored, changed", true, 200, 3, "Mehmet"},
        {"stored, as it stands", true, 150, 3, nullptr},
    };
    postLedgerRow(db, line(120, 1, Side::Debit, 150, "25"), u("Ayşe"));  // reads the column widths once
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        zitra::testing::clearTables({"carihareket"});
        if (c.stored)
            postLedgerRow(db, line(120, 1, Side::Debit, 150, "25"), u("Ayşe"));
        db.failStatementAt(0);
        {
            db::Transaction transaction(db);
            postLedgerRow(db, line(120, 1, Side::Debit, c.amount, "25"), u("Mehmet"));
            transaction.commit();
        }
        EXPECT_EQ(db.statementCount(), c.statements);
        const QVariantMap row = only();
        EXPECT_EQ(row.value(u("BORC")).toDouble(), c.amount);
        EXPECT_EQ(row.value(u("KKULLANICI")).toString(), c.stored ? u("Ayşe") : u("Mehmet"));
        if (c.changer)
            EXPECT_EQ(row.value(u("DKULLANICI")).toString(), u(c.changer));
        else
            EXPECT_TRUE(row.value(u("DKULLANICI")).isNull());
    }
    // The statement kept for the next row takes its values whole, a longer text after a short one.
    zitra::testing::clearTables({"carihareket"});
    for (int i = 1; i <= 2; ++i) {
        Posting described = line(120, i, Side::Debit, 100);
        described.columns.insert(u("ACIKLAMA"), QString(i == 1 ? 1 : 200, u'y'));
        postLedgerRow(db, described, u("Ayşe"));
    }
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT ACIKLAMA FROM carihareket WHERE SIRA = 2")).toString(),
              QString(200, u'y'));
}

}  // namespace
}  // namespace zitra::ledger
