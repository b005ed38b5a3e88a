// Cash transactions: one record each, numbered at the first save, rewritten under their number after.
#include "cash/cash_transaction.h"
#include "cash/voucher_print.h"
#include "cash_test_support.h"
#include "db/change_counter.h"

namespace zitra::cash::test {
namespace {

// Starts with kasaislem empty, so the first save in a test gets number 1. The queries that name
// KODU 1 or 2 depend on that.
class CashTransaction : public CashDbTest {
  protected:
    void SetUp() override {
        CashDbTest::SetUp();
        zitra::testing::clearTables({"kasaislem"});
    }

    // A complete record the save accepts. It carries neither KODU nor SURUM, which is how a
    // transaction looks before its first save; tests overwrite single fields from here.
    static QVariantMap record(double amount = 250) {
        return {{"TIPI", u("GİRİŞ")}, {"TARIH", QDate(2026, 12, 17)}, {"MAKBUZNO", "A-1"},
                {"KASAKODU", 1},      {"KASAADI", "MERKEZ"},          {"TUTAR", amount},
                {"DOVIZTURU", "TL"},  {"ACIKLAMA", "devir"}};
    }
};

TEST_F(CashTransaction, theFirstOfACompanyIsOneAndTheNextTwo) {
    QVariantMap first = record();
    QVariantMap second = record(100);
    ASSERT_TRUE(saveCashTransaction(db, company(), first, db::saveMark()).done());
    ASSERT_TRUE(saveCashTransaction(db, company(), second, db::saveMark()).done());
    // The save writes the number into the caller's map. A later save of the same map finds its own
    // row through it.
    EXPECT_EQ(first.value("KODU").toDouble(), 1);
    EXPECT_EQ(second.value("KODU").toDouble(), 2);
    // Reading 100 under number 2 shows the second save added a row and did not overwrite the
    // first.
    EXPECT_EQ(value("SELECT TUTAR FROM kasaislem WHERE KODU = 2").toDouble(), 100);
}

TEST_F(CashTransaction, aResavedTransactionKeepsItsNumberAndTheNameShownAtTheSave) {
    QVariantMap stored = record();
    ASSERT_TRUE(saveCashTransaction(db, company(), stored, db::saveMark()).done());
    // The map now holds KODU and SURUM from the first save, so the next save rewrites row 1. The
    // count of 1 below checks that no second row appears.
    stored.insert("TUTAR", 300);
    stored.insert("KASAADI", u("YENİ KASA"));
    // Kept in a variable because the same mark is looked for in three places: the SURUM column,
    // the map handed back, and the lookup by mark.
    const qlonglong mark = db::saveMark();
    ASSERT_TRUE(saveCashTransaction(db, company(), stored, mark).done());
    EXPECT_EQ(count("kasaislem"), 1);
    EXPECT_EQ(value("SELECT TUTAR FROM kasaislem WHERE KODU = 1").toDouble(), 300);
    EXPECT_EQ(value("SELECT KASAADI FROM kasaislem WHERE KODU = 1").toString(), u("YENİ KASA"));
    EXPECT_EQ(value("SELECT SURUM FROM kasaislem WHERE KODU = 1").toLongLong(), mark);
    EXPECT_EQ(stored.value("SURUM").toLongLong(), mark);
    // A saved row can be found again by its mark within its company. Neither the next mark nor the
    // same mark under another company finds it.
    const auto found = db::savedAt(db, cashTransactionPlace(company()), mark);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->value("KODU").toDouble(), 1);
    EXPECT_EQ(db::savedAt(db, cashTransactionPlace(company()), mark + 1), std::nullopt);
    EXPECT_EQ(db::savedAt(db, cashTransactionPlace("XYZ"), mark), std::nullopt);
}

// A window's copy is written only over the row it loaded: one another window saved or deleted since is
// refused, and nothing of the copy is written (a deleted one is not stored again).
TEST_F(CashTransaction, aCopyLoadedBeforeAnotherSaveOrADeleteIsRefused) {
    QVariantMap a = record();
    ASSERT_TRUE(saveCashTransaction(db, company(), a, db::saveMark()).done());
    // Copied after the first save, b holds number 1 and the first SURUM. The next save of a moves
    // the row's SURUM on, which leaves b out of date.
    QVariantMap b = a;
    a.insert("ACIKLAMA", "A");
    ASSERT_TRUE(saveCashTransaction(db, company(), a, db::saveMark()).done());
    b.insert("TUTAR", 70);
    EXPECT_THROW(saveCashTransaction(db, company(), b, db::saveMark()), db::StaleWindow);
    // Deleting checks the version as well as the number, so an old copy can no more delete the row
    // than rewrite it.
    EXPECT_THROW(deleteCashTransaction(db, company(), 1, b.value("SURUM")), db::StaleWindow);
    // "A" comes from the second save of a, and 250 is the amount b tried to turn into 70. Together
    // they show that the refused copy left no field behind.
    EXPECT_EQ(value("SELECT ACIKLAMA FROM kasaislem WHERE KODU = 1").toString(), "A");
    EXPECT_EQ(value("SELECT TUTAR FROM kasaislem WHERE KODU = 1").toDouble(), 250);

    // The map a was refreshed by its own last save, so its SURUM matches the row and the delete
    // goes through.
    deleteCashTransaction(db, company(), 1, a.value("SURUM"));
    EXPECT_EQ(count("kasaislem"), 0);
    // The map still carries number 1 and a SURUM, but the row is gone. A numbered record without
    // its row must throw and not be inserted as new.
    EXPECT_THROW(saveCashTransaction(db, company(), a, db::saveMark()), db::StaleWindow);
    EXPECT_EQ(count("kasaislem"), 0);
}

// One refusal: the field to spoil, the value to put there and the exact message expected. The name
// becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
struct Missing {
    const char* name;
    const char* field;
    QVariant value;
    const char* message;
};

class CashTransactionRefusals : public CashTransaction, public ::testing::WithParamInterface<Missing> {};

TEST_P(CashTransactionRefusals, anEmptyFieldIsNamedAndNothingIsStored) {
    const Missing& c = GetParam();
    QVariantMap r = record();
    // Replaces one good value and leaves the rest valid, so the refusal can come from this field
    // alone.
    r.insert(QString::fromLatin1(c.field), c.value);
    const TransactionRefusal refusal = saveCashTransaction(db, company(), r, db::saveMark());
    // The text is compared exactly, including the double and trailing spaces in the messages
    // listed below.
    EXPECT_EQ(refusal.message, u(c.message));
    EXPECT_EQ(refusal.field, QString::fromLatin1(c.field));
    EXPECT_EQ(count("kasaislem"), 0);
}

// The last case is not zero but is refused like zero: 0.004 comes to 0.00 at two decimals, so a
// plain comparison with 0 would let it through.
INSTANTIATE_TEST_SUITE_P(
    Cases, CashTransactionRefusals,
    ::testing::Values(Missing{"type", "TIPI", QString(), "İşlem Türü Seçmelisiniz"},
                      Missing{"date", "TARIH", QDate(), "İşlem Tarihi"},
                      Missing{"cashBox", "KASAKODU", 0, "Kasa  Seçmelisiniz"},
                      Missing{"currency", "DOVIZTURU", QString(), "Kasa Dövizi  Girmelisiniz "},
                      Missing{"amount", "TUTAR", 0, "Kasa İşlem Tutarı Girmelisiniz "},
                      Missing{"belowACent", "TUTAR", 0.004, "Kasa İşlem Tutarı Girmelisiniz "}),
    [](const auto& info) { return std::string(info.param.name); });

struct Words {
    const char* digits;
    const char* words;
};

class DigitWords : public ::testing::TestWithParam<Words> {};

// The words hold letters outside Latin-1, such as the dotless ı, so they are read as UTF-8; the
// digits need no such care.
TEST_P(DigitWords, readsTheDigitsByGroupsOfThree) {
    EXPECT_EQ(DigitsToWords(QString::fromLatin1(GetParam().digits)), QString::fromUtf8(GetParam().words));
}

// The cases cover the group rules. 1234 splits into 1 and 234 and gives Bın + IkıYuzOtuzDort: a
// single thousand drops its "Bır", while a million and a milliard keep it. In 2000001 the empty
// thousands group adds no word, and zero or no digits give an empty text.
INSTANTIATE_TEST_SUITE_P(Cases, DigitWords,
                         ::testing::Values(Words{"", ""}, Words{"0", ""}, Words{"1", "Bır"},
                                           Words{"7", "Yedı"}, Words{"10", "On"}, Words{"19", "OnDokuz"},
                                           Words{"100", "Yuz"}, Words{"205", "IkıYuzBes"},
                                           Words{"1000", "Bın"}, Words{"1234", "BınIkıYuzOtuzDort"},
                                           Words{"2345", "IkıBınUçYuzKırkBes"}, Words{"10000", "OnBın"},
                                           Words{"100500", "YuzBınBesYuz"}, Words{"1000000", "BırMılyon"},
                                           Words{"2000001", "IkıMılyonBır"},
                                           Words{"1000000000", "BırMılyar"}));

// The fraction is cut off, not rounded: 1234.56 reads as 1234, and 0.99 gives an empty text where
// rounding would give the word for 1.
TEST(TransferWords, theWholeLiraOfTheTotalIsRead) {
    EXPECT_EQ(transferTotalWords(1234.56), QString::fromUtf8("BınIkıYuzOtuzDort"));
    EXPECT_EQ(transferTotalWords(0.99), QString());
    EXPECT_EQ(transferTotalWords(500), QString::fromUtf8("BesYuz"));
}

}  // namespace
}  // namespace zitra::cash::test
