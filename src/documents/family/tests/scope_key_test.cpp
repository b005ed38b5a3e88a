// Tables that hold the documents of several scopes (a kind kept as text, a period) under fixed key columns
// after the company: each scope numbers, reserves, loads, saves and deletes its own documents only, and a
// text scope is compared as text.
#include "own_tables_fixture.h"

#include "proven_whole.h"

using namespace zitra::documents;
using namespace zitra::documents::test;
using namespace zitra::documents::test::own;

namespace {

const QStringList kScopeTables{"zt_scopefis", "zt_scopedet"};

DocumentProfile scopedProfile(const QString& kind) {
    DocumentProfile p = ownTablesProfile();
    p.tables.header = QStringLiteral("zt_scopefis");
    p.tables.lines = QStringLiteral("zt_scopedet");
    p.tables.scopeKey = {{QStringLiteral("TURU"), kind}, {QStringLiteral("PERIYOT"), 1.0}};
    return p;
}

void makeScopedTables() {
    auto& db = testDatabase();
    const auto scoped = [&](const char* table, const char* model, const char* key) {
        if (db.scalar(
                  QStringLiteral("SELECT 1 FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() "
                                 "AND TABLE_NAME = ?"),
                  {QString::fromLatin1(table)})
                .isNull()) {
            db.exec(
                QStringLiteral("CREATE TABLE %1 LIKE %2").arg(QLatin1String(table), QLatin1String(model)));
            db.exec(
                QStringLiteral("ALTER TABLE %1 ADD COLUMN TURU VARCHAR(10) COLLATE utf8mb4_bin NOT NULL "
                               "DEFAULT '', ADD COLUMN PERIYOT DOUBLE NOT NULL DEFAULT 0, DROP PRIMARY KEY, "
                               "ADD PRIMARY KEY (%2)")
                    .arg(QLatin1String(table), QLatin1String(key)));
        }
        db.exec(QStringLiteral("DELETE FROM ") + QLatin1String(table));
    };
    scoped("zt_scopefis", "zt_ownfis", "SIRKOD, TURU, PERIYOT, FISNO");
    scoped("zt_scopedet", "zt_owndet", "SIRKOD, TURU, PERIYOT, FISNO, SATIRNO");
}

// A document of another scope stored beside the member's: kind "01" (equal to "1" as a number, not as a
// text) and kind "1" of period 2, each numbered 1 with one line.
void storeNeighbours() {
    for (const auto& [kind, period] : {std::pair<const char*, double>{"01", 1.0}, {"1", 2.0}}) {
        testDatabase().exec(
            QStringLiteral(
                "INSERT INTO zt_scopefis (SIRKOD, TURU, PERIYOT, FISNO, FIRKOD, FIRKODTEMP, SURUM) "
                "VALUES (?, ?, ?, 1, 100, 1, 1)"),
            {company(), QString::fromLatin1(kind), period});
        testDatabase().exec(QStringLiteral("INSERT INTO zt_scopedet (SIRKOD, TURU, PERIYOT, FISNO, SATIRNO, "
                                           "MALKODU, MIKTAR) VALUES (?, ?, ?, 1, 1, 'X', 7)"),
                            {company(), QString::fromLatin1(kind), period});
    }
}

// Every stored line, as "KIND/PERIOD/NUMBER:ITEMxQUANTITY".
QString storedLines() {
    QStringList rows;
    for (const QVariantMap& row : testDatabase().rows(
             QStringLiteral("SELECT TURU, PERIYOT, FISNO, MALKODU, MIKTAR FROM zt_scopedet WHERE SIRKOD = ? "
                            "ORDER BY TURU, PERIYOT, FISNO, SATIRNO"),
             {company()}))
        rows << row.value("TURU").toString() + u'/' + row.value("PERIYOT").toString() + u'/' +
                    row.value("FISNO").toString() + u':' + row.value("MALKODU").toString() + u'x' +
                    row.value("MIKTAR").toString();
    return rows.join(u' ');
}

// Every stored header, as "KIND/PERIOD/NUMBER".
QString storedHeaders() {
    QStringList rows;
    for (const QVariantMap& row : testDatabase().rows(
             QStringLiteral(
                 "SELECT TURU, PERIYOT, FISNO FROM zt_scopefis WHERE SIRKOD = ? ORDER BY TURU, DONEM, "
                 "FISNO"),
             {company()}))
        rows << row.value("TURU").toString() + u'/' + row.value("PERIYOT").toString() + u'/' +
                    row.value("FISNO").toString();
    return rows.join(u' ');
}

struct ScopeKey : OwnTables {
    void SetUp() override {
        OwnTables::SetUp();
        makeScopedTables();
    }
    std::unique_ptr<DocumentEditor> newScoped(const QString& kind) {
        auto editor = std::make_unique<DocumentEditor>(testDatabase(), scopedProfile(kind), login());
        editor->slipNew();
        editor->accountEnter(100);
        return editor;
    }
};

TEST_F(ScopeKey, twoScopesNumberApartAndAWindowsCloseGivesBackOnlyItsOwnScopesReservation) {
    storeNeighbours();
    // Both windows hold number 1 at once, each in its scope, each under a lock of its own; the stored
    // neighbours of kind "01" and of period 2 take no number of kind "1" in period 1.
    auto production = newScoped(QStringLiteral("1"));
    auto purchase = newScoped(QStringLiteral("2"));
    EXPECT_DOUBLE_EQ(production->header().num("FISNO"), 1);
    EXPECT_DOUBLE_EQ(purchase->header().num("FISNO"), 1);
    EXPECT_TRUE(production->holdsRow());
    EXPECT_TRUE(purchase->holdsRow());
    EXPECT_EQ(storedHeaders(), QStringLiteral("01/1/1 1/1/1 1/2/1 2/1/1"));
    auto second = newScoped(QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(second->header().num("FISNO"), 2);

    // The purchase window closes unsaved: its header goes, the production one of the same number stays.
    EXPECT_TRUE(purchase->close());
    EXPECT_EQ(storedHeaders(), QStringLiteral("01/1/1 1/1/1 1/1/2 1/2/1"));
    EXPECT_TRUE(second->close());
    // A header of the scope left behind by a dead program is cleaned by the scope's next opening; the
    // neighbours without lines, being another scope's, are not.
    testDatabase().exec(QStringLiteral("DELETE FROM zt_scopedet"));
    testDatabase().exec(QStringLiteral("UPDATE zt_scopefis SET FIRKODTEMP = 0, FIRKOD = 0"));
    testDatabase().exec(
        QStringLiteral("INSERT INTO zt_scopefis (SIRKOD, TURU, PERIYOT, FISNO) VALUES (?, '2', 1, 5)"),
        {company()});
    auto again = newScoped(QStringLiteral("2"));
    EXPECT_DOUBLE_EQ(again->header().num("FISNO"), 1);
    EXPECT_EQ(storedHeaders(), QStringLiteral("01/1/1 1/1/1 1/2/1 2/1/1"));
    again->close();
    production->close();
}

TEST_F(ScopeKey, loadSaveAndDeleteTouchOnlyTheirOwnScope) {
    storeNeighbours();
    auto production = newScoped(QStringLiteral("1"));
    auto purchase = newScoped(QStringLiteral("2"));
    typedLine(*production, "K1", "ÜRÜN 1", "KG", 2, 10, 0);
    typedLine(*purchase, "K2", "ÜRÜN 2", "KG", 3, 10, 0);
    ASSERT_TRUE(slipSave(*production, services()).done());
    ASSERT_TRUE(slipSave(*purchase, services()).done());
    EXPECT_EQ(storedLines(), QStringLiteral("01/1/1:Xx7 1/1/1:K1x2 1/2/1:Xx7 2/1/1:K2x3"));
    production->close();
    purchase->close();

    // Opened by its number, each scope finds its own document only.
    DocumentEditor reopened(testDatabase(), scopedProfile(QStringLiteral("1")), login());
    ASSERT_TRUE(reopened.openExisting(1, 100));
    ASSERT_EQ(reopened.lines().size(), 1u);
    EXPECT_EQ(reopened.lines()[0].text("MALKODU"), QStringLiteral("K1"));
    EXPECT_EQ(reopened.lines()[0].value("TURU"), QVariant(QStringLiteral("1")));
    DocumentEditor none(testDatabase(), scopedProfile(QStringLiteral("3")), login());
    EXPECT_FALSE(none.openExisting(1, 100));

    // A changed save rewrites its scope's lines only.
    reopened.lines()[0].set("MIKTAR", 4.0);
    typedLine(reopened, "K2", "ÜRÜN 2", "KG", 1, 10, 0);
    ASSERT_TRUE(slipSave(reopened, services()).done());
    EXPECT_EQ(storedLines(), QStringLiteral("01/1/1:Xx7 1/1/1:K1x4 1/1/1:K2x1 1/2/1:Xx7 2/1/1:K2x3"));

    prompter.expectQuestion(QStringLiteral("Silmek"), zitra::session::Answer::Yes);
    ASSERT_TRUE(slipDelete(reopened, services()).done());
    EXPECT_EQ(storedLines(), QStringLiteral("01/1/1:Xx7 1/2/1:Xx7 2/1/1:K2x3"));
    EXPECT_EQ(storedHeaders(), QStringLiteral("01/1/1 1/2/1 2/1/1"));
    reopened.close();
}

// What a run of the proof needs: the tables as every test starts them, the neighbours and a prompter.
struct ScopedRun {
    ScriptedPrompter prompter;
    ScopedRun() {
        prepareOwnTables();
        makeScopedTables();
        storeNeighbours();
    }
};

TEST(ScopeKeyProvenWhole, aScopedSaveAndDeleteLandWholeOrNotAtAll) {
    const QStringList tables = kScopeTables;
    const auto fresh = [](ScopedRun&) {
        auto editor =
            std::make_unique<DocumentEditor>(testDatabase(), scopedProfile(QStringLiteral("1")), login());
        editor->slipNew();
        editor->accountEnter(100);
        typedLine(*editor, "K1", "ÜRÜN 1", "KG", 2, 10, 0);
        typedLine(*editor, "K2", "ÜRÜN 2", "KG", 3, 10, 0);
        return editor;
    };
    const auto saving = [](ScopedRun& f, DocumentEditor& e) { return slipSave(e, servicesOf(f.prompter)); };
    provenWhole<ScopedRun>("new document", tables, fresh, saving);
    const auto stored = [&](ScopedRun& f) {
        auto first = fresh(f);
        EXPECT_TRUE(slipSave(*first, servicesOf(f.prompter)).done());
        first->close();
        auto editor =
            std::make_unique<DocumentEditor>(testDatabase(), scopedProfile(QStringLiteral("1")), login());
        EXPECT_TRUE(editor->openExisting(1, 100));
        editor->lines()[0].set("MIKTAR", 9.0);
        return editor;
    };
    provenWhole<ScopedRun>("stored document", tables, stored, saving);
    provenWhole<ScopedRun>("delete", tables, stored, [](ScopedRun& f, DocumentEditor& e) {
        f.prompter.expectQuestion(QStringLiteral("Silmek"), zitra::session::Answer::Yes);
        return slipDelete(e, servicesOf(f.prompter));
    });
}

}  // namespace
