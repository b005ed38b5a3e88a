#include "browse/name_search.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>

#include "browse/typing_pause.h"
#include "testing/test_database.h"

using namespace zitra::browse;

namespace {

TEST(NameSearch, typedTextBecomesALikePatternWithTheDottedIFolded) {
    EXPECT_EQ(likePattern(""), "%%");
    EXPECT_EQ(likePattern("ELMA KIR"), "%ELMA%KIR%");
    EXPECT_EQ(searchPattern("LİMON"), "%LIMON%");
    EXPECT_EQ(searchPattern("kan elmi"), "%kan%elmI%");
    EXPECT_EQ(foldDottedI("İiıI şŞ"), "IIII şŞ");
}

// Names stored by every capitalisation rule the windows have, and codes in a binary column.
class NameSearchOnTheServer : public ::testing::Test {
  protected:
    void SetUp() override {
        db.execStatic(
            "CREATE TEMPORARY TABLE arama (KODU VARCHAR(20) COLLATE utf8mb4_bin, "
            "ADI VARCHAR(50) COLLATE utf8mb4_turkish_ci) DEFAULT CHARSET=utf8mb4");
        const std::pair<const char*, const char*> rows[] = {
            {"L1", "LİMON"}, {"L2", "LIMON"}, {"L3", "Limon"}, {"L4", "limon"},    {"L5", "lımon"},
            {"S1", "SU"},    {"S2", "ŞU"},    {"C1", "ÇİÇEK"}, {"kod-ı", "CICEK"}, {"X1", "KIRMIZI ELMA"},
        };
        for (const auto& [code, name] : rows)
            db.exec("INSERT INTO arama (KODU, ADI) VALUES (?, ?)",
                    {QString::fromUtf8(code), QString::fromUtf8(name)});
    }
    void TearDown() override { db.execStatic("DROP TEMPORARY TABLE arama"); }

    QStringList found(const QString& column, const QString& typed) {
        QStringList codes;
        for (const auto& row :
             db.rows("SELECT KODU FROM arama WHERE " + searchCondition(column) + " ORDER BY KODU",
                     {searchPattern(typed)}))
            codes << row.value("KODU").toString();
        return codes;
    }

    zitra::db::Database& db = zitra::testing::testDatabase();
};

TEST_F(NameSearchOnTheServer, theFourIsAreOneLetterAndTheOtherTurkishLettersStayApart) {
    const QStringList limons{"L1", "L2", "L3", "L4", "L5"};
    const std::pair<const char*, QStringList> cases[] = {
        {"limon", limons},    {"LİMON", limons},    {"LIMON", limons}, {"lımon", limons},
        {"Lİ", limons},       {"SU", {"S1"}},       {"şu", {"S2"}},    {"çiçek", {"C1"}},
        {"cıcek", {"kod-ı"}}, {"kır elma", {"X1"}}, {"elma kır", {}},
    };
    for (const auto& [typed, expected] : cases)
        EXPECT_EQ(found("`ADI`", QString::fromUtf8(typed)), expected) << typed;
}

TEST_F(NameSearchOnTheServer, codesStoredInABinaryColumnAreFoundInAnyCase) {
    EXPECT_EQ(found("`KODU`", "KOD-I"), QStringList{"kod-ı"});
    EXPECT_EQ(found("`KODU`", "l1"), QStringList{"L1"});
}

TEST(TypingPause, keystrokesWithinThePauseRunOneSearchAndAFlushRunsItAtOnce) {
    int searches = 0;
    QObject owner;
    TypingPause pause([&] { ++searches; }, &owner);
    pause.setPause(std::chrono::milliseconds(30));
    pause.typed();
    pause.typed();
    pause.typed();
    EXPECT_EQ(searches, 0) << "typing costs no search";
    EXPECT_TRUE(QTest::qWaitFor([&] { return searches == 1; }, 5000));
    QTest::qWait(80);
    EXPECT_EQ(searches, 1) << "the older keystrokes' searches were replaced";

    pause.setPause(std::chrono::seconds(10));
    pause.typed();
    pause.flush();
    EXPECT_EQ(searches, 2) << "a pick runs the waiting search at once";
    pause.flush();
    EXPECT_EQ(searches, 2) << "nothing waits any more";
    pause.typed();
    pause.cancel();
    EXPECT_FALSE(pause.waiting());

    pause.setPause({});
    pause.typed();
    EXPECT_EQ(searches, 3) << "with no pause each key searches at once";
}

}  // namespace
