/*
 * Exercises loading and saving of a user's rights directly against the test database, without a
 * window. loadRights combines the template table yetkalip with the user's rows in yet, seeding
 * those rows on first use; RightsTree turns the result into a tree that is toggled in memory;
 * saveRights writes it back as a whole or not at all. Some tests edit the two tables between these
 * calls, so that an item is missing on one side or on both.
 */
#include <gtest/gtest.h>

#include "admin/rights_store.h"
#include "admin_fixtures.h"
#include "db/transaction.h"
#include "testing/test_database.h"

namespace zitra::admin {
namespace {

using fixtures::nodeIndex;

class RightsStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fixtures::resetToSeed();
        fixtures::writeSmallTemplate(db);
    }

    int rowCount(const QString& company, int user) {
        return db
            .scalar(QStringLiteral("SELECT COUNT(*) FROM yet WHERE SIRKOD = ? AND KULLANICI = ?"),
                    {company, user})
            .toInt();
    }
    QVariantMap row(const QString& company, int user, const QString& menuName) {
        const auto rows =
            db.rows(QStringLiteral("SELECT * FROM yet WHERE SIRKOD = ? AND KULLANICI = ? AND MENUADI = ?"),
                    {company, user, menuName});
        // An empty map stands for a missing row. Its columns read as an empty string or 0, so a
        // test for absence has to use isEmpty.
        return rows.empty() ? QVariantMap() : rows.front();
    }

    db::Database& db = zitra::testing::testDatabase();
};

TEST_F(RightsStoreTest, theFirstOpeningSeedsOneRowPerTemplateRow) {
    const auto rows = loadRights(db, "001", 5);
    ASSERT_EQ(rows.size(), fixtures::smallTemplate().size());
    EXPECT_EQ(rowCount("001", 5), 11);
    for (const RightsRow& t : fixtures::smallTemplate()) {
        SCOPED_TRACE(t.menuName.toStdString());
        const QVariantMap r = row("001", 5, t.menuName);
        EXPECT_EQ(r.value("CAPTION").toString(), t.caption);
        EXPECT_EQ(r.value("SIRA").toInt(), t.order);
        EXPECT_EQ(r.value("SAYISI").toInt(), t.count);
        EXPECT_EQ(r.value("VIS").toInt(), t.visible);
        // Visibility decides the first state: a template row with VIS 1 is seeded granted, any
        // other one not granted.
        EXPECT_EQ(r.value("DURUM").toInt(), t.visible == 1 ? kGranted : kNotGranted);
        // A null and an empty QString compare equal, so this accepts NULL as well as an empty
        // string in the column.
        for (const QString& column : permissionColumns()) EXPECT_EQ(r.value(column).toString(), QString());
    }
    // Every shown item comes up granted; the separator and the hidden group are not in the tree.
    const RightsTree tree = RightsTree::fromRows(rows);
    // 11 rows less the separator and the hidden group leave 9.
    EXPECT_EQ(tree.nodes().size(), 9u);
    for (const auto& node : tree.nodes()) EXPECT_EQ(node.state, kGranted);
    // Only this user of this company was seeded.
    EXPECT_EQ(rowCount("002", 5), 0);
}

TEST_F(RightsStoreTest, aUserWithRowsIsNeverSeededAgain) {
    loadRights(db, "001", 5);
    db.exec(QStringLiteral(
        "INSERT INTO yetkalip (SIRA, MENUADI, SAYISI, VIS, CAPTION) VALUES (11, 'Yeni1', 0, 1, 'Yeni')"));
    db.exec(QStringLiteral("DELETE FROM yet WHERE SIRKOD = '001' AND KULLANICI = 5 AND MENUADI = 'AlisB'"));
    const auto rows = loadRights(db, "001", 5);
    // Seeding wrote 11 rows and one was deleted; the second load puts back neither AlisB nor adds
    // Yeni1.
    EXPECT_EQ(rowCount("001", 5), 10);
    EXPECT_TRUE(row("001", 5, "Yeni1").isEmpty());
    // The tree still lists every template item: those without a row as not granted.
    ASSERT_EQ(rows.size(), 12u);
    EXPECT_EQ(rows.back().menuName, QStringLiteral("Yeni1"));
    // Seeding would have granted this visible item, but the user already has rows, so it reads as
    // not granted. A new menu item thus stays closed to existing users until someone grants it.
    EXPECT_EQ(rows.back().state, kNotGranted);
    for (const RightsRow& r : rows) {
        if (r.menuName == QLatin1String("AlisB")) {
            EXPECT_EQ(r.state, kNotGranted);
        }
    }
}

TEST_F(RightsStoreTest, savingWritesStatesAndLettersIntoTheGivenUsersRows) {
    RightsTree tree = RightsTree::fromRows(loadRights(db, "001", 5));
    // Gives user 6 rows that a save with too wide a condition would change.
    loadRights(db, "001", 6);
    tree.toggle(nodeIndex(tree, "Rapor1"));
    // The first click took the whole Rapor1 branch to not granted; this one grants Satis2 again.
    // Alis2 stays not granted, so Rapor1 and the root end up partly granted.
    tree.toggle(nodeIndex(tree, "Satis2"));
    ASSERT_EQ(saveRights(db, "001", 5, tree), SaveRightsResult::Saved);

    const struct {
        const char* name;
        int state;
        const char* letter;
    } expected[] = {
        {"Zitra", kPartlyGranted, "Y"},  {"Dosya1", kGranted, "H"}, {"Cari1", kGranted, "H"},
        {"Rapor1", kPartlyGranted, "Y"}, {"Satis2", kGranted, "E"}, {"Alis2", kNotGranted, "H"},
        {"AlisB", kNotGranted, "H"},
    };
    // State and letters are separate: Dosya1 was not clicked, so its state stays granted while its
    // empty letters are saved as H. Rapor1 has one child with E and one with H, hence Y.
    for (const auto& e : expected) {
        SCOPED_TRACE(e.name);
        const QVariantMap r = row("001", 5, QString::fromLatin1(e.name));
        EXPECT_EQ(r.value("DURUM").toInt(), e.state);
        for (const QString& column : permissionColumns())
            EXPECT_EQ(r.value(column).toString(), QString::fromLatin1(e.letter));
    }
    // Rows that are not in the tree keep their values; the other user is untouched.
    EXPECT_EQ(row("001", 5, "N1").value("DURUM").toInt(), kNotGranted);
    EXPECT_EQ(row("001", 5, "N1").value("YAZDIRMA").toString(), QString());
    EXPECT_EQ(row("001", 6, "Rapor1").value("DURUM").toInt(), kGranted);

    // Read back, the tree is what was saved.
    const RightsTree again = RightsTree::fromRows(loadRights(db, "001", 5));
    // Sizes are compared first, because the loop uses one index for both lists.
    ASSERT_EQ(again.nodes().size(), tree.nodes().size());
    for (std::size_t i = 0; i < tree.nodes().size(); ++i) {
        EXPECT_EQ(again.nodes()[i].state, tree.nodes()[i].state);
        EXPECT_EQ(again.nodes()[i].permissions, tree.nodes()[i].permissions);
    }
}

TEST_F(RightsStoreTest, aMissingRowIsAddedFromTheTemplate) {
    RightsTree tree = RightsTree::fromRows(loadRights(db, "001", 5));
    // Deleted after loading, so the tree holds an item whose row has gone by the time of the save.
    db.exec(QStringLiteral("DELETE FROM yet WHERE SIRKOD = '001' AND KULLANICI = 5 AND MENUADI = 'AlisA'"));
    tree.toggle(nodeIndex(tree, "AlisA"));
    ASSERT_EQ(saveRights(db, "001", 5, tree), SaveRightsResult::Saved);
    const QVariantMap r = row("001", 5, "AlisA");
    EXPECT_EQ(r.value("DURUM").toInt(), kNotGranted);
    // Caption, visibility and order come from yetkalip; state and letter come from the tree, where
    // one click turned AlisA from granted to not granted.
    EXPECT_EQ(r.value("CAPTION").toString(), QStringLiteral("A"));
    EXPECT_EQ(r.value("VIS").toInt(), 1);
    EXPECT_EQ(r.value("SIRA").toInt(), 9);
    EXPECT_EQ(r.value("IPTAL").toString(), QStringLiteral("H"));
}

TEST_F(RightsStoreTest, anUnmatchedItemWritesNothingAtAll) {
    RightsTree tree = RightsTree::fromRows(loadRights(db, "001", 5));
    db.exec(QStringLiteral("DELETE FROM yet WHERE SIRKOD = '001' AND KULLANICI = 5 AND MENUADI = 'AlisB'"));
    // With the template row gone as well, the missing row cannot be rebuilt, which separates this
    // case from the one above.
    db.exec(QStringLiteral("DELETE FROM yetkalip WHERE MENUADI = 'AlisB'"));
    // Unchecks the whole tree, so each item has a new state to write. AlisB is the last node, so a
    // save that wrote row by row would already have changed the others when it met the mismatch.
    tree.toggle(nodeIndex(tree, "Zitra"));
    EXPECT_EQ(saveRights(db, "001", 5, tree), SaveRightsResult::Unmatched);
    // The rows before the unmatched one were not written either.
    EXPECT_EQ(row("001", 5, "Zitra").value("DURUM").toInt(), kGranted);
    EXPECT_EQ(row("001", 5, "Cari1").value("YAZDIRMA").toString(), QString());
    // The refused save must also end its transaction, or later statements on this connection would
    // still run inside it.
    EXPECT_FALSE(db.inTransaction());
    EXPECT_EQ(
        saveRightsMessage(SaveRightsResult::Unmatched),
        QStringLiteral(
            "Eşleşemeyen Yetkilendirme ! Lütfen Program Satıcınızdan Destek İsteyiniz. Hata Kodu:YET001"));
}

TEST_F(RightsStoreTest, aUserWithoutRowsInTheCompanyHasNothingToSaveInto) {
    const RightsTree tree = RightsTree::fromRows(loadRights(db, "001", 5));
    // The company and user passed in decide where the tree goes, not the ones it was loaded for. A
    // user with no rows at all is turned away; a single missing row, as above, is added.
    EXPECT_EQ(saveRights(db, "002", 5, tree), SaveRightsResult::NoRights);
    EXPECT_EQ(rowCount("002", 5), 0);
}

TEST_F(RightsStoreTest, anEmptyTemplateGivesAnEmptyTreeAndNoRights) {
    db.execStatic(QStringLiteral("DELETE FROM yetkalip"));
    const auto rows = loadRights(db, "001", 5);
    EXPECT_TRUE(rows.empty());
    const RightsTree tree = RightsTree::fromRows(rows);
    EXPECT_TRUE(tree.empty());
    // Nothing could be seeded from an empty template, so the user still has no rows to save into.
    EXPECT_EQ(saveRights(db, "001", 5, tree), SaveRightsResult::NoRights);
}

}  // namespace
}  // namespace zitra::admin
