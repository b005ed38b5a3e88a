/*
 * Tests the code table store without any window: how it assigns codes, copies parents, orders its
 * checks, handles a retyped code and refuses to delete one in use. Small builder functions make
 * the declarations, and the fixture turns one into a store for the test company over emptied
 * tables. Entries are then saved, checked or removed through the store, and the outcome is read
 * back through it or with plain SQL. A separate test at the end reads column widths from the
 * schema.
 */
#include <gtest/gtest.h>

#include "code_forms/code_table_store.h"
#include "db/column_widths.h"
#include "code_forms/company_table.h"
#include "testing/test_database.h"

using namespace zitra::code_forms;

namespace {

const QString kCompany = QString::fromUtf8(zitra::testing::kCompany);

// A declaration whose codes the store can number itself. Each usage names a table, the column
// there that holds the code, and the label given to the user when the code is found in it.
CodeDefinition numbered() {
    CodeDefinition definition;
    definition.table = QStringLiteral("grup");
    definition.messages.emptyName = QStringLiteral("Açıklama Alanı Boş");
    definition.usages = {
        {QStringLiteral("stok"), {QStringLiteral("GRUPKODU")}, {}, QStringLiteral("Stok Kartları")},
        {QStringLiteral("altgrup"), {QStringLiteral("ANAGRUPKODU")}, {}, QStringLiteral("Alt Gruplar")}};
    return definition;
}

// Starts from numbered() but adds a required parent, whose code and name go into two columns of
// the child row. The inherited usages are cleared because they describe where a grup code is used,
// not an altgrup one.
CodeDefinition withParent() {
    CodeDefinition definition = numbered();
    definition.table = QStringLiteral("altgrup");
    definition.parents = {{QStringLiteral("anaGrup"),
                           QStringLiteral("Ana Grup"),
                           QStringLiteral("grup"),
                           {},
                           {},
                           QStringLiteral("ANAGRUPKODU"),
                           QStringLiteral("ANAGRUPADI"),
                           QStringLiteral("Ana Grup Seçmediniz")}};
    definition.usages.clear();
    return definition;
}

// A declaration whose code the user types first. The rule decides whether 0 is acceptable, and
// each refusal has its own text so that a test can tell which check spoke.
CodeDefinition typed(CodeRule rule) {
    CodeDefinition definition;
    definition.table = QStringLiteral("birim");
    definition.entry = EntryStyle::CodeFirst;
    definition.codeRule = rule;
    definition.messages.emptyName = QStringLiteral("Açıklama Alanı Boş");
    definition.messages.emptyCode = QStringLiteral("Kodu Alanı Boş");
    definition.messages.zeroCode = QStringLiteral("Kodu Alanı 0 olamaz");
    return definition;
}

// Reads the name past the store, so a check does not depend on the code being tested. It is
// limited to the test company, as the same code may exist for another.
QString nameOf(const char* table, double code) {
    return zitra::testing::testDatabase()
        .scalar(QStringLiteral("SELECT ADI FROM %1 WHERE SIRKOD = ? AND KODU = ?").arg(QLatin1String(table)),
                {kCompany, code})
        .toString();
}

class CodeTableStoreTest : public ::testing::Test {
  protected:
    void SetUp() override { zitra::testing::clearTables({"grup", "altgrup", "birim", "stok"}); }

    // A store of the declaration for the test company and user "1"; the declaration lives as long as the
    // test.
    CodeTableStore& storeOf(CodeDefinition definition) {
        // The declaration is moved into the member before the store is built on it, so the store
        // never refers to the parameter, which ends with this call.
        definition_ = std::move(definition);
        // Replaces any earlier store, so a reference from a previous call must not be used after
        // this one.
        store_.emplace(db, definition_, kCompany, QStringLiteral("1"));
        return *store_;
    }

    zitra::db::Database& db = zitra::testing::testDatabase();

  private:
    // Declared before the store and therefore destroyed after it.
    CodeDefinition definition_;
    std::optional<CodeTableStore> store_;
};

TEST_F(CodeTableStoreTest, newCodesAreTheCompanysHighestPlusOneAndTypedCodesAreKept) {
    CodeTableStore& store = storeOf(numbered());
    // Another company's code 50 must not affect numbering: the first new code is 1, not 51.
    db.exec(QStringLiteral("INSERT INTO grup (SIRKOD, KODU, ADI) VALUES ('999', 50, 'BAŞKA ŞİRKET')"));

    EXPECT_EQ(store.save({{}, {}, QStringLiteral("ELMA"), {}}), 1);
    // A typed "0" counts as no code, so the row gets the highest plus one, 1 + 1 = 2.
    EXPECT_EQ(store.save({{}, QStringLiteral("0"), QStringLiteral("ARMUT"), {}}), 2);
    EXPECT_EQ(store.save({{}, QStringLiteral("7"), QStringLiteral("ERİK"), {}}), 7);
    // Code 2 already exists, so this renames ARMUT to AYVA and adds no row.
    EXPECT_EQ(store.save({{}, QStringLiteral("2"), QStringLiteral("AYVA"), {}}), 2);
    EXPECT_EQ(nameOf("grup", 2), QStringLiteral("AYVA"));

    // The highest code is now 7, so the next is 8; the gap from 3 to 6 is not filled.
    EXPECT_EQ(store.save({{}, {}, QStringLiteral("KİRAZ"), {}}), 8);
    // Removing 8 makes 7 the highest again, so the next new row receives 8 once more.
    store.remove(8);
    EXPECT_EQ(store.save({{}, {}, QStringLiteral("VİŞNE"), {}}), 8);
    // Codes 1, 2, 7 and 8 remain; a rename that had inserted a row would make it 5.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM grup WHERE SIRKOD = ?"), {kCompany}).toInt(), 4);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT USER FROM grup WHERE SIRKOD = ? AND KODU = 8"), {kCompany})
                  .toString(),
              QStringLiteral("1"));
}

TEST_F(CodeTableStoreTest, childRowsCopyTheParentsCodeAndName) {
    CodeTableStore& store = storeOf(withParent());
    // The grup table is empty here, so the 4 and ELMA found in the child row can only come from
    // the choice passed in.
    const double code =
        store.save({{}, {}, QStringLiteral("YEŞİL"), {ParentChoice{4, QStringLiteral("ELMA")}}});
    const auto row = store.find(code);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->value(QStringLiteral("ANAGRUPKODU")).toDouble(), 4);
    EXPECT_EQ(row->value(QStringLiteral("ANAGRUPADI")).toString(), QStringLiteral("ELMA"));
}

TEST_F(CodeTableStoreTest, checksComeInTheWindowsOrder) {
    // Several entries break more than one rule, and the expected message shows which check comes
    // first. A typed "0" with no name reports the code under TypedNonZero, but the name under
    // Typed, where 0 is allowed. A name of one space counts as empty and is reported before the
    // missing parent. Clearing the fields is expected for the zero code alone.
    struct Case {
        const char* what;
        CodeDefinition definition;
        CodeEntry entry;
        QString message;
        EntryField field;
        bool clears;
    };
    // One absent choice for the one declared parent. The named constant makes that plain, where
    // nested empty braces would be hard to tell from an empty list.
    const std::optional<ParentChoice> noParent;
    // clang-format off
    const Case cases[] = {
        {"zero code", typed(CodeRule::TypedNonZero), {{}, "0", {}, {}}, "Kodu Alanı 0 olamaz", EntryField::Code, true},
        {"empty code", typed(CodeRule::TypedNonZero), {{}, {}, "KG", {}}, "Kodu Alanı Boş", EntryField::Code, false},
        {"typed zero allowed", typed(CodeRule::Typed), {{}, "0", {}, {}}, "Açıklama Alanı Boş", EntryField::Name, false},
        {"name before parent", withParent(), {{}, {}, " ", {noParent}}, "Açıklama Alanı Boş", EntryField::Name, false},
        {"parent", withParent(), {{}, {}, "YEŞİL", {noParent}}, "Ana Grup Seçmediniz", EntryField::Parent, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        // Each case has its own declaration, so the store is rebuilt every time round.
        const auto problem = storeOf(c.definition).check(c.entry);
        ASSERT_TRUE(problem) << c.what;
        EXPECT_EQ(problem->message, c.message) << c.what;
        EXPECT_EQ(problem->field, c.field) << c.what;
        EXPECT_EQ(problem->clearFields, c.clears) << c.what;
    }
}

TEST_F(CodeTableStoreTest, aRowTakenForChangeGetsTheRetypedCode) {
    CodeTableStore& store = storeOf(typed(CodeRule::TypedNonZero));
    store.save({{}, QStringLiteral("3"), QStringLiteral("KG"), {}});
    // The leading 3.0 is the code of the row taken for change and "5" is what was typed over it:
    // row 3 must become row 5, with no copy left under 3.
    store.save({3.0, QStringLiteral("5"), QStringLiteral("KGR"), {}});
    EXPECT_FALSE(store.find(3));
    EXPECT_EQ(nameOf("birim", 5), QStringLiteral("KGR"));

    // A typed code that exists, with no row taken, renames that row instead of failing on the key.
    store.save({{}, QStringLiteral("5"), QStringLiteral("TON"), {}});
    EXPECT_EQ(nameOf("birim", 5), QStringLiteral("TON"));
}

TEST_F(CodeTableStoreTest, aCodeStillInUseIsNotDeleted) {
    CodeTableStore& store = storeOf(numbered());
    store.save({{}, {}, QStringLiteral("ELMA"), {}});
    db.exec(QStringLiteral("INSERT INTO altgrup (SIRKOD, KODU, ANAGRUPKODU, ADI) VALUES (?, 1, 1, 'YEŞİL')"),
            {kCompany});
    // This stock card uses group 1 too, but for another company, so it must not appear among the
    // places.
    db.exec(QStringLiteral("INSERT INTO stok (SIRKOD, KODU, ADI, GRUPKODU) VALUES ('999', 'X', 'X', 1)"));

    EXPECT_EQ(store.usedIn(1), QStringList{QStringLiteral("Alt Gruplar")});
    // Caught by hand because the places carried by the exception are checked, not just its type.
    try {
        store.remove(1);
        FAIL() << "deleted a code in use";
    } catch (const CodeInUse& inUse) {
        EXPECT_EQ(inUse.places(), QStringList{QStringLiteral("Alt Gruplar")});
    }
    // The refusal must come before anything is deleted, so the row is still found.
    EXPECT_TRUE(store.find(1));
    // Takes the other company's card away again so that it does not outlast this test.
    db.exec(QStringLiteral("DELETE FROM stok WHERE SIRKOD = '999'"));
}

// Needs no rows, so it does without the fixture. The ADI widths differ by table, 5 against 100, so
// a fixed limit for names would not do; for KODU the answer is 0 instead of a number of
// characters.
TEST(CompanyTable, fieldWidthsComeFromTheSchema) {
    auto& db = zitra::testing::testDatabase();
    EXPECT_EQ(zitra::db::columnWidth(db, QStringLiteral("birim"), QStringLiteral("ADI")), 5);
    EXPECT_EQ(zitra::db::columnWidth(db, QStringLiteral("marka"), QStringLiteral("ADI")), 100);
    EXPECT_EQ(zitra::db::columnWidth(db, QStringLiteral("birim"), QStringLiteral("KODU")), 0);
}

}  // namespace
