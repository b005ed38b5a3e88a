/*
 * Checks how typed text finds stored names and codes, from the folding and the LIKE pattern,
 * through searches run on the test database, to the pause that holds a search back while the user
 * types. searchTerm turns a field and the typed text into a condition, its parameters and an
 * index, and the tests build their SELECT from these. The fixture keeps the same names in a table
 * searched by the rule in the statement and in stok, searched by generated key columns, and
 * expectFound demands the same codes from both. Two further tests hold the schema's keys to that
 * rule. The card tables are emptied along the way.
 */
#include "browse/name_search.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>

#include "browse/typing_pause.h"
#include "testing/query_plan.h"
#include "testing/test_database.h"

using namespace zitra::browse;

namespace {

TEST(NameSearch, typedTextBecomesALikePatternFoldedTheTurkishWay) {
    // Typing nothing gives a pattern that any text matches, so an empty search does not narrow the
    // names.
    EXPECT_EQ(likePattern(""), "%%");
    // A blank turns into %, so the words may lie apart but must come in the typed order.
    EXPECT_EQ(likePattern("ELMA KIR"), "%ELMA%KIR%");
    // The backslash is escaped as well as the two wildcards; otherwise a typed one would escape
    // the character after it and vanish from the search.
    EXPECT_EQ(likePattern("%20_A\\B"), "%\\%20\\_A\\\\B%");
    // searchPattern folds first and then builds the same kind of pattern as likePattern, which
    // itself leaves the letters as they are.
    EXPECT_EQ(searchPattern("LİMON"), "%LIMON%");
    EXPECT_EQ(searchPattern("kan elmi"), "%KAN%ELMI%");
    EXPECT_EQ(searchFold("İiıI şŞ çÇ ğĞ öÖ üÜ"), "IIII SS CC GG OO UU");
    EXPECT_EQ(searchFold("ışık"), "ISIK");
    // Lists that move to a row keep letter case and the other Turkish letters.
    EXPECT_EQ(foldDottedI("İiıI şŞ"), "IIII şŞ");
}

// One code is itself spelled with a dotless ı in lower case, for the search in the binary code
// column. E1 holds a € that a key cannot hold.
const std::pair<const char*, const char*> kStoredNames[] = {
    {"L1", "LİMON"},
    {"L2", "LIMON"},
    {"L3", "Limon"},
    {"L4", "limon"},
    {"L5", "lımon"},
    {"S1", "SU"},
    {"S2", "ŞU"},
    {"C1", "ÇİÇEK"},
    {"kod-ı", "CICEK"},
    {"X1", "KIRMIZI ELMA"},
    {"K1", "KÂĞIT TORBA"},
    {"K2", "kağıt kutu"},
    {"E1", "KASA 5€ DEPOZİTO"},
};

// The names stored by every capitalisation rule the windows have, and codes in a binary column: once in a
// table without search keys (the rule applied in the statement), once as stock cards, whose names and codes
// keep their search keys.
class NameSearchOnTheServer : public ::testing::Test {
  protected:
    void SetUp() override {
        // A temporary table is visible only to the connection that made it, so the inserts and
        // searches have to run on this same db.
        db.execStatic(
            "CREATE TEMPORARY TABLE arama (KODU VARCHAR(20) COLLATE utf8mb4_bin, "
            "ADI VARCHAR(50) COLLATE utf8mb4_turkish_ci) DEFAULT CHARSET=utf8mb4");
        zitra::testing::clearTables({"stok"});
        store(kStoredNames);
    }
    void TearDown() override {
        // Without the drop, the next test's CREATE would meet the table still there on the same
        // connection.
        db.execStatic("DROP TEMPORARY TABLE arama");
        zitra::testing::clearTables({"stok"});
    }

    // Each name under its code in both tables.
    template <std::size_t N>
    void store(const std::pair<const char*, const char*> (&names)[N]) {
        // Tests call this again with names of their own, which join those of SetUp; their codes
        // are new ones, so a code in a result points to one name.
        for (const auto& [code, name] : names) {
            db.exec("INSERT INTO arama (KODU, ADI) VALUES (?, ?)",
                    {QString::fromUtf8(code), QString::fromUtf8(name)});
            db.exec("INSERT INTO stok (SIRKOD, KODU, ADI) VALUES (?, ?, ?)",
                    {zitra::testing::kCompany, QString::fromUtf8(code), QString::fromUtf8(name)});
        }
    }

    QStringList found(const QString& table, const SearchField& field, const QString& typed) {
        // The term's parameters belong to the placeholders of its condition, so the two are used
        // together, and the index hint has to stand between the table and WHERE. No company is
        // tested here.
        const SearchTerm term = searchTerm(table, {}, field, typed);
        QStringList codes;
        for (const auto& row :
             db.rows("SELECT KODU FROM " + table + indexHint(term.index) + " WHERE " + term.condition,
                     term.params))
            codes << row.value("KODU").toString();
        // The server gives no order without ORDER BY, so the codes are sorted. Expected lists must
        // be written in that order, capitals before small letters: C1 before kod-ı. Duplicates are
        // kept and would fail the comparison.
        codes.sort();
        return codes;
    }

    // Both ways, which must agree.
    void expectFound(const QString& column, const QString& typed, const QStringList& expected) {
        // The second member of SearchField says that the column has a search key; left out, the
        // rule is applied to the column in the statement.
        EXPECT_EQ(found("arama", {column}, typed), expected) << "in the statement: " << typed.toStdString();
        EXPECT_EQ(found("stok", {column, true}, typed), expected) << "by the key: " << typed.toStdString();
    }

    zitra::db::Database& db = zitra::testing::testDatabase();
};

TEST_F(NameSearchOnTheServer, theFourIsAreOneLetterAndEachTurkishLetterIsOneWithItsLatinBase) {
    const QStringList limons{"L1", "L2", "L3", "L4", "L5"};
    // "kır elma" becomes %KIR%ELMA% and fits KIRMIZI ELMA, while "elma kır" asks for the words the
    // other way round and finds nothing.
    const std::pair<const char*, QStringList> cases[] = {
        {"limon", limons},
        {"LİMON", limons},
        {"LIMON", limons},
        {"lımon", limons},
        {"Lİ", limons},
        {"SU", {"S1", "S2"}},
        {"şu", {"S1", "S2"}},
        {"çiçek", {"C1", "kod-ı"}},
        {"cıcek", {"C1", "kod-ı"}},
        {"ÇICEK", {"C1", "kod-ı"}},
        {"kır elma", {"X1"}},
        {"elma kır", {}},
        // The circumflexed vowels of Turkish spelling are their plain vowels.
        {"kağıt", {"K1", "K2"}},
        {"KÂGIT", {"K1", "K2"}},
        {"kagit torba", {"K1"}},
        // A letter the key cannot hold still finds the names that hold it, and nothing more.
        {"5€", {"E1"}},
        {"€ dep", {"E1"}},
    };
    for (const auto& [typed, expected] : cases) expectFound("ADI", QString::fromUtf8(typed), expected);
}

// Names outside Turkish and Latin-1 letters are stored and found by their own letters, in either case, and
// by nothing that merely shares their length.
TEST_F(NameSearchOnTheServer, aNameOfAnyAlphabetOrSymbolIsFoundByItsOwnCharacters) {
    // Q1 is there to catch letters lost in a conversion: if the six letters of "яблоко" turned
    // into question marks, the search would find Q1. Y1 and H1 both contain ELMA, so "elma ★" has
    // to tell them apart by the symbol.
    const std::pair<const char*, const char*> names[] = {
        {"R1", "ЯБЛОКО ИМПОРТ"}, {"H1", "ŐRSÉG ELMA"}, {"Y1", "ELMA ★"},
        {"M1", "KASA 😀"},        {"Q1", "?????? ?"},   {"B1", "STRAßE"},
    };
    store(names);
    const std::pair<const char*, QStringList> cases[] = {
        {"яблоко", {"R1"}},
        {"ЯБЛОКО имп", {"R1"}},
        {"őrség", {"H1"}},
        {"ŐRS", {"H1"}},
        // ő is a letter of its own, not a Turkish letter folded to its base.
        {"orseg", {}},
        {"★", {"Y1"}},
        {"elma ★", {"Y1"}},
        {"😀", {"M1"}},
        {"kasa 😀", {"M1"}},
        {"straße", {"B1"}},
        {"??????", {"Q1"}},
    };
    for (const auto& [typed, expected] : cases) expectFound("ADI", QString::fromUtf8(typed), expected);
}

// The wildcards of LIKE and its escape, typed, are found as the characters they are, while a blank still
// stands for any run of text.
TEST_F(NameSearchOnTheServer, percentUnderscoreAndBackslashAreFoundAsThemselves) {
    // U2 and B2 are the names a missing escape would let in: an open _ in "kasa_" would fit the X
    // of KASAXA, and a lone backslash in "c:\depo" would vanish and fit C:DEPO.
    const std::pair<const char*, const char*> names[] = {
        {"P1", "İNDİRİM %20 KASA"}, {"U1", "KASA_A"}, {"U2", "KASAXA"},
        {"B1", "C:\\DEPO\\ELMA"},   {"B2", "C:DEPO"},
    };
    store(names);
    // "kasa a" finds both U1 and U2 because its blank fits the underscore and the X alike. "%_"
    // finds nothing, as no name has these two characters side by side.
    const std::pair<const char*, QStringList> cases[] = {
        {"%", {"P1"}},          {"%20", {"P1"}},          {"indirim %", {"P1"}}, {"_", {"U1"}},
        {"kasa_", {"U1"}},      {"kasa a", {"U1", "U2"}}, {"\\", {"B1"}},        {"c:\\depo", {"B1"}},
        {"depo\\elma", {"B1"}}, {"c: elma", {"B1"}},      {"\\%", {}},           {"%_", {}},
    };
    for (const auto& [typed, expected] : cases) expectFound("ADI", QString::fromUtf8(typed), expected);
}

TEST_F(NameSearchOnTheServer, codesStoredInABinaryColumnAreFoundInAnyCase) {
    expectFound("KODU", "KOD-I", {"kod-ı"});
    expectFound("KODU", "l1", {"L1"});
}

TEST_F(NameSearchOnTheServer, everySpellingOfADottedOrDotlessIFindsBothWaysOfWritingAName) {
    // These cards go into stok alone, so the test calls found with the key and not expectFound,
    // which would look in both tables.
    db.exec("INSERT INTO stok (SIRKOD, KODU, ADI) VALUES (?, 'I1', 'IŞIK MANDALİNA'), (?, 'I2', 'Işık')",
            {zitra::testing::kCompany, zitra::testing::kCompany});
    // The typed words mix i, ı, s and ş, and all of them fold to ISIK. The one with a blank also
    // asks for MAND, which only I1 has.
    for (const char* typed : {"ışık", "IŞIK", "isik", "ISIK", "işık", "İŞİK", "Işık", "ışIk", "ışık mand"})
        EXPECT_EQ(found("stok", {"ADI", true}, QString::fromUtf8(typed)),
                  QString::fromUtf8(typed).contains(' ') ? QStringList{"I1"} : (QStringList{"I1", "I2"}))
            << typed;
    EXPECT_EQ(found("stok", {"ADI", true}, "isık mandalına"), QStringList{"I1"});
}

TEST_F(NameSearchOnTheServer, theKeyMovesWithEveryWriteOfTheName) {
    // No statement in this test writes the key; it is generated from ADI, so it has to follow an
    // update and a copy by INSERT with SELECT as well as a plain insert.
    db.exec("UPDATE stok SET ADI = 'IŞIK' WHERE SIRKOD = ? AND KODU = 'S1'", {zitra::testing::kCompany});
    EXPECT_EQ(found("stok", {"ADI", true}, "ışık"), QStringList{"S1"});
    EXPECT_EQ(found("stok", {"ADI", true}, "su"), QStringList{"S2"}) << "the old name is gone from the key";
    db.exec(
        "INSERT INTO stok (SIRKOD, KODU, ADI) SELECT SIRKOD, 'S9', ADI FROM stok WHERE SIRKOD = ? AND KODU = "
        "'S2'",
        {zitra::testing::kCompany});
    // S1 no longer appears, having been renamed above, and S9 is found through the key made from
    // its copied name.
    EXPECT_EQ(found("stok", {"ADI", true}, "şu"), (QStringList{"S2", "S9"}));
}

// A search among one company's rows finds that company's rows alone, through its key or through the rule in
// the statement alike, beside another company holding the same names; a keyed one tests the pattern on each
// entry of the key's index before it tests the company.
TEST_F(NameSearchOnTheServer, aSearchWithinACompanyFindsThatCompanysRowsAlone) {
    // The other company's codes start with B-, so a row that slips through shows up in the result
    // by its code.
    for (const auto& [code, name] : kStoredNames)
        db.exec("INSERT INTO stok (SIRKOD, KODU, ADI) VALUES ('002', ?, ?)",
                {"B-" + QString::fromUtf8(code), QString::fromUtf8(name)});
    // The statement is built in one place so that the one whose index use is examined at the end
    // has the same form as those that ran. With the alias s, both the field's prefix and the
    // company column have to be qualified.
    const auto statementOf = [](const SearchField& field, const QString& typed, const QVariant& company) {
        const SearchTerm term = withinCompany(searchTerm("stok", "s.", field, typed), "s.`SIRKOD`", company);
        return zitra::testing::RanStatement{
            "SELECT s.KODU, s.ADI FROM stok s" + indexHint(term.index) + " WHERE " + term.condition,
            term.params};
    };
    const auto within = [&](const SearchField& field, const QString& typed,
                            const QVariant& company = zitra::testing::kCompany) {
        const auto statement = statementOf(field, typed, company);
        QStringList codes;
        for (const auto& row : db.rows(statement.sql, statement.params))
            codes << row.value("KODU").toString();
        codes.sort();
        return codes;
    };
    const std::pair<const char*, QStringList> byName[] = {
        {"limon", {"L1", "L2", "L3", "L4", "L5"}}, {"kır elma", {"X1"}}, {"şu", {"S1", "S2"}}, {"b-", {}}};
    for (const auto& [typed, expected] : byName) {
        EXPECT_EQ(within({"ADI", true}, QString::fromUtf8(typed)), expected) << "by the key: " << typed;
        EXPECT_EQ(within({"ADI"}, QString::fromUtf8(typed)), expected) << "in the statement: " << typed;
    }
    EXPECT_EQ(within({"KODU", true}, "L1"), QStringList{"L1"});
    EXPECT_EQ(within({"KODU", true}, "b-l1"), QStringList{}) << "another company's code";
    EXPECT_EQ(within({"KODU", true}, "b-l1", "002"), QStringList{"B-L1"});
    // A null company must not drop the company condition, which would list the rows of all
    // companies.
    EXPECT_EQ(within({"ADI", true}, "limon", QVariant()), QStringList{}) << "no company, no rows";

    const QStringList tested =
        zitra::testing::indexConditions(db, statementOf({"ADI", true}, "limon", zitra::testing::kCompany));
    // A single condition is expected, and the test must stop otherwise, since front() needs an
    // entry. The key's LIKE has to open its text and the company appear later in the same text,
    // which shows the order of testing.
    ASSERT_EQ(tested.size(), 1);
    EXPECT_TRUE(tested.front().startsWith("s.ADI_ANAHTAR like ")) << tested.front().toStdString();
    EXPECT_TRUE(tested.front().contains("s.SIRKOD")) << tested.front().toStdString();
}

// Every card kind with a search key saves a name of any alphabet or holding a symbol, and its list's search
// among the company's rows finds it by those characters through the key's index.
TEST(SearchKeys, everyCardKindWithAKeySavesAndFindsANameOfAnyAlphabet) {
    // This test runs outside the fixture, so it empties each card table itself, before its inserts
    // and after its searches.
    zitra::db::Database& db = zitra::testing::testDatabase();
    struct Kind {
        const char* table;
        const char* codeColumn;
        const char* nameColumn;
    } kinds[] = {{"firma", "FIRKOD", "FIRMAADI"},
                 {"stok", "KODU", "ADI"},
                 {"mustahsiltanimi", "IDNO", "ADISOYADI"},
                 {"hizmetkarti", "KODU", "ADI"},
                 {"musterikarti", "IDNO", "FIRMAADI"}};
    const std::pair<const char*, const char*> names[] = {
        {"яблоко", "ЯБЛОКО ИМПОРТ"}, {"őrség", "ŐRSÉG ELMA"}, {"★", "ELMA ★"}, {"😀", "KASA 😀"}};
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.table);
        const QString table = QString::fromLatin1(kind.table);
        const QString code = QString::fromLatin1(kind.codeColumn);
        const QString name = QString::fromLatin1(kind.nameColumn);
        db.execStatic("DELETE FROM " + table);
        // The codes are simply 1 to 4, which suits the KODU, FIRKOD and IDNO columns alike and
        // keeps them distinct within a table.
        int number = 0;
        for (const auto& [typed, stored] : names)
            db.exec(QStringLiteral("INSERT INTO %1 (SIRKOD, %2, %3) VALUES (?, ?, ?)").arg(table, code, name),
                    {zitra::testing::kCompany, ++number, QString::fromUtf8(stored)});
        for (const auto& [typed, stored] : names) {
            const SearchTerm term =
                withinCompany(searchTerm(table, {}, {name, true}, QString::fromUtf8(typed)), "`SIRKOD`",
                              zitra::testing::kCompany);
            QStringList found;
            for (const auto& row : db.rows("SELECT " + name + " AS N FROM " + table + indexHint(term.index) +
                                               " WHERE " + term.condition,
                                           term.params))
                found << row.value("N").toString();
            // Exactly one row may come back. The result is not sorted, and with a single expected
            // name it need not be.
            EXPECT_EQ(found, QStringList{QString::fromUtf8(stored)}) << typed;
        }
        db.execStatic("DELETE FROM " + table);
    }
}

// Every search key of the schema is generated from its column by the very folding a column without a key is
// searched through: the server's own text of each definition is compared with the text it gives the rule.
TEST(SearchKeys, everyKeyOfTheSchemaFoldsItsColumnByTheOneRule) {
    zitra::db::Database& db = zitra::testing::testDatabase();
    // Removes a table left behind by a run that stopped at the assertion below, before reaching
    // the drop.
    db.execStatic("DROP TABLE IF EXISTS arama_kurali");
    // An ordinary table, unlike the fixture's temporary one, because its definition is read back
    // from information_schema.
    db.execStatic(
        "CREATE TABLE arama_kurali (SIRKOD VARCHAR(3), AD VARCHAR(10), AD_ANAHTAR VARCHAR(10) CHARACTER "
        "SET utf8mb4 COLLATE utf8mb4_bin AS (" +
        searchKeyExpression("`AD`") + ") STORED INVISIBLE) DEFAULT CHARSET=utf8mb4");
    const auto definition = [&](const QString& table, const QString& column) {
        return db
            .scalar(
                "SELECT GENERATION_EXPRESSION FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = "
                "DATABASE() AND TABLE_NAME = ? AND COLUMN_NAME = ?",
                {table, column})
            .toString();
    };
    const QString rule = definition("arama_kurali", "AD_ANAHTAR");
    // The comparison in the loop swaps `AD` for each key's own column. If the text were empty or
    // quoted the name differently, the swap would change nothing, so the test stops here.
    ASSERT_TRUE(rule.contains("`AD`")) << rule.toStdString();
    // INDEXED counts an index only if the key is its second column and it is named after table and
    // column: for ADI_ANAHTAR of stok the 8 characters of the suffix are cut off, giving
    // ix_stok_adi_anahtar. The escaped underscore in the LIKE patterns stands for itself and not
    // for any character.
    const auto keys = db.rows(
        "SELECT c.TABLE_NAME, c.COLUMN_NAME, c.EXTRA, c.COLLATION_NAME, "
        "(SELECT COUNT(*) FROM information_schema.STATISTICS s WHERE s.TABLE_SCHEMA = c.TABLE_SCHEMA "
        "AND s.TABLE_NAME = c.TABLE_NAME AND s.COLUMN_NAME = c.COLUMN_NAME AND s.SEQ_IN_INDEX = 2 "
        "AND s.INDEX_NAME = CONCAT('ix_', c.TABLE_NAME, '_', LOWER(LEFT(c.COLUMN_NAME, "
        "CHAR_LENGTH(c.COLUMN_NAME) - 8)), '_anahtar')) AS INDEXED "
        "FROM information_schema.COLUMNS c WHERE c.TABLE_SCHEMA = DATABASE() "
        "AND (c.COLUMN_NAME LIKE '%\\_ANAHTAR' OR c.COLUMN_NAME LIKE '%\\_ARAMA') "
        "AND c.TABLE_NAME <> 'arama_kurali'");
    // The rule's text is already held in a string, so the table can go before the checks and a
    // failing one does not leave it behind.
    db.execStatic("DROP TABLE arama_kurali");
    QStringList tables;
    for (const QVariantMap& key : keys) {
        const QString table = key.value("TABLE_NAME").toString();
        const QString column = key.value("COLUMN_NAME").toString();
        const QString base = column.chopped(column.endsWith("_ARAMA") ? 6 : 8);
        tables << table + "." + base;
        EXPECT_EQ(column, searchKeyColumn(base));
        // replace changes the string it is called on, so each key works on its own copy of the
        // rule. The backquotes keep the swap to the whole column name.
        EXPECT_EQ(definition(table, column), QString(rule).replace("`AD`", "`" + base + "`"))
            << table.toStdString();
        EXPECT_EQ(key.value("COLLATION_NAME").toString(), "utf8mb4_bin")
            << table.toStdString() << ": the key is compared by its characters' codes";
        EXPECT_TRUE(key.value("EXTRA").toString().contains("INVISIBLE", Qt::CaseInsensitive))
            << table.toStdString() << ": a window copying the row by position must not see the key";
        EXPECT_EQ(key.value("INDEXED").toInt(), 1)
            << table.toStdString() << " has no index " << searchKeyIndex(table, base).toStdString();
    }
    tables.sort();
    // The full list also catches a query that returns no keys, in which case the loop above would
    // check nothing. A key added to the schema has to be added here, in sorted order.
    EXPECT_EQ(tables, (QStringList{"firma.FIRMAADI", "hizmetkarti.ADI", "mustahsiltanimi.ADISOYADI",
                                   "musterikarti.FIRMAADI", "stok.ADI", "stok.KODU"}));
}

TEST(TypingPause, keystrokesWithinThePauseRunOneSearchAndAFlushRunsItAtOnce) {
    int searches = 0;
    QObject owner;
    TypingPause pause([&] { ++searches; }, &owner);
    pause.setPause(std::chrono::milliseconds(30));
    pause.typed();
    pause.typed();
    pause.typed();
    // No events are processed between the keystrokes and this check, so a timer has had no chance
    // to fire.
    EXPECT_EQ(searches, 0) << "typing costs no search";
    EXPECT_TRUE(QTest::qWaitFor([&] { return searches == 1; }, 5000));
    // 80 ms is well over the 30 ms pause, so a search still waiting for one of the earlier
    // keystrokes would have run by now.
    QTest::qWait(80);
    EXPECT_EQ(searches, 1) << "the older keystrokes' searches were replaced";

    // Ten seconds are far longer than the steps that follow, so a search counted there comes from
    // flush and not from the pause running out.
    pause.setPause(std::chrono::seconds(10));
    pause.typed();
    pause.flush();
    EXPECT_EQ(searches, 2) << "a pick runs the waiting search at once";
    pause.flush();
    EXPECT_EQ(searches, 2) << "nothing waits any more";
    pause.typed();
    // Cancelling drops the waiting search without running it; the count of 3 at the end has room
    // only for the last keystroke.
    pause.cancel();
    EXPECT_FALSE(pause.waiting());

    // An empty value is a pause of zero. The search then runs inside typed itself, since the count
    // is checked with no event loop in between.
    pause.setPause({});
    pause.typed();
    EXPECT_EQ(searches, 3) << "with no pause each key searches at once";
}

}  // namespace
