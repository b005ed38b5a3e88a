/*
 * Checks the storing, copying and deleting of account cards against the test database. The fixture
 * empties the chart tables before each test, so the tests do not depend on one another and can
 * expect exact row counts. Cards go in through saveAccountCard and are read back with findAccount,
 * while balances are set by plain SQL because the card does not write them. A save without a
 * counter means a new account; an edit has to pass the SURUM value it loaded. Two tests make
 * statements fail by number to show that a half-done write leaves nothing behind.
 */
#include <gtest/gtest.h>

#include "accounting/account_card_store.h"
#include "db/change_counter.h"
#include "testing/test_database.h"
#include "text/source_text.h"

using namespace zitra::accounting;
using zitra::text::s;

namespace {

zitra::db::Database& database() {
    return zitra::testing::testDatabase();
}

const ChartScope kScope{QString::fromLatin1(zitra::testing::kCompany)};

class AccountCard : public ::testing::Test {
  protected:
    // hesapplanimaster is emptied as well because it is the source of copyStandardChart; leftover
    // rows there would change the number copied.
    void SetUp() override { zitra::testing::clearTables({"hesapplani", "hesapplanimaster"}); }

    // Fills just the three fields a save refuses when they are empty, so a test can blank one and
    // see that refusal alone.
    static QVariantMap card(const char* code, const char* name = "KASA") {
        return {{s("HesapKodu"), s(code)}, {s("Aciklama1"), s(name)}, {s("DOVIZTURU"), s("TL")}};
    }
    // ASSERT_TRUE needs a function returning void, and on failure it leaves this helper, not the
    // test that called it.
    static void saved(const QVariantMap& c, const std::optional<QVariant>& counter = std::nullopt) {
        const AccountSaveOutcome outcome = saveAccountCard(database(), kScope, c, counter);
        ASSERT_TRUE(outcome.saved) << outcome.message.toStdString();
    }
    // A missing account gives an empty map and so an invalid value, which reads as 0 or as empty
    // text. An expected 0 therefore does not prove on its own that the account exists.
    static QVariant column(const char* code, const char* name) {
        return findAccount(database(), kScope, s(code)).value_or(QVariantMap()).value(s(name));
    }
    static int accounts() { return database().scalar(s("SELECT COUNT(*) FROM hesapplani")).toInt(); }
};

TEST_F(AccountCard, aSubAccountNeedsItsParentAndMarksItWhenStored) {
    saved(card("120"));
    // 120 exists, but the direct parent of 120.01.005 is 120.01, the code up to its last dot. A
    // grandparent is not enough.
    const AccountSaveOutcome orphan = saveAccountCard(database(), kScope, card("120.01.005"), std::nullopt);
    EXPECT_FALSE(orphan.saved);
    EXPECT_EQ(orphan.message, s("120.01 ana hesap kodu bulunmamaktadır!"));
    EXPECT_EQ(accounts(), 1);
    // The refused save must not have marked 120 as a parent either.
    EXPECT_EQ(column("120", "Koyu").toInt(), 0);

    saved(card("120.01"));
    EXPECT_EQ(column("120", "Koyu").toInt(), 1);
    EXPECT_EQ(column("120.01", "Koyu").toInt(), 0);
    // The code is indented by two spaces for each dot: one dot gives two spaces here, and the two
    // dots of 120.01.005 give four.
    EXPECT_EQ(column("120.01", "HesapKoduB").toString(), s("  120.01"));
    saved(card("120.01.005"));
    EXPECT_EQ(column("120.01.005", "HesapKoduB").toString(), s("    120.01.005"));
    // Saving a parent again keeps its mark, derived from its sub-accounts.
    saved(card("120", "KASA HESABI"), column("120", "SURUM"));
    EXPECT_EQ(column("120", "Koyu").toInt(), 1);
    EXPECT_EQ(column("120", "Aciklama1").toString(), s("KASA HESABI"));
}

TEST_F(AccountCard, theCardRefusesWhatItCannotStoreWithNothingWritten) {
    struct Case {
        QVariantMap card;
        const char* message;
        const char* focus;
    };
    QVariantMap noCurrency = card("100");
    // insert replaces the value card() has set, so the currency is present but empty.
    noCurrency.insert(s("DOVIZTURU"), QString());
    const Case cases[] = {
        {card(""), "Hesap Kodu belirtilmemiş!", "HesapKodu"},
        {card("100", ""), "Hesap Adı belirtilmemiş!", "Aciklama1"},
        {noCurrency, "Çalışma Dövizini Belirtmelisiniz", "DOVIZTURU"},
        {card("100."), "Alt Hesap kodu belirtilmemiş!", "HesapKodu"},
    };
    for (const Case& c : cases) {
        const AccountSaveOutcome outcome = saveAccountCard(database(), kScope, c.card, std::nullopt);
        EXPECT_FALSE(outcome.saved);
        EXPECT_EQ(outcome.message, s(c.message));
        EXPECT_EQ(outcome.focusColumn, s(c.focus));
        // The table is not cleared between cases, so a row wrongly stored by one case would fail
        // the later ones too; the first message printed names the culprit.
        EXPECT_EQ(accounts(), 0) << c.message;
    }
}

TEST_F(AccountCard, theCardNeverTouchesBalancesAndStoresTicksSettingsAndDescription) {
    saved(card("100"));
    database().exec(s("UPDATE hesapplani SET YerelBorc = 75, YerelBakiye = 75, OzelKod = 9"));
    // Loaded after the UPDATE, so the map holds the balance of 75 and the current SURUM.
    // Dereferencing without a check relies on the save above.
    QVariantMap edited = *findAccount(database(), kScope, s("100"));
    edited.insert(s("YerelBorc"), 0);  // a window's stale copy of the balance is never written back
    edited.insert(s("Aciklama2"), s("NAKİT"));
    edited.insert(s("BilancoTablosu"), 1);
    edited.insert(s("KarZararTablosu"), 0);
    edited.insert(s("HesapTuru"), 2);
    edited.insert(s("EnflasyonDisi"), 0);
    edited.insert(s("EnflasyonFarkHesabi"), s("698"));
    saved(edited, edited.value(s("SURUM")));
    EXPECT_DOUBLE_EQ(column("100", "YerelBorc").toDouble(), 75);
    EXPECT_EQ(column("100", "OzelKod").toInt(), 9);
    EXPECT_EQ(column("100", "Aciklama2").toString(), s("NAKİT"));
    EXPECT_EQ(column("100", "BilancoTablosu").toInt(), 1);
    EXPECT_EQ(column("100", "KarZararTablosu").toInt(), 0);    // shown ticked, kept as stored
    // The three states are kept apart: 1 is ticked, 0 is stored as unticked, and -1 means nobody
    // has set it.
    EXPECT_EQ(column("100", "NakitAkisTablosu").toInt(), -1);  // never set
    EXPECT_EQ(column("100", "HesapTuru").toInt(), 2);
    EXPECT_EQ(column("100", "MiktarGirisleri").toInt(), -1);  // never chosen
    // With EnflasyonDisi at 0 the linked account is not kept: 698 was passed in, and the column
    // comes back empty.
    EXPECT_EQ(column("100", "EnflasyonFarkHesabi").toString(), QString());
}

TEST_F(AccountCard, twoWindowsOnOneAccountTheLaterIsRefused) {
    saved(card("100"));
    // Both windows are taken to have loaded this same counter. The first save uses it up, so the
    // second one with it is refused.
    const QVariant loaded = column("100", "SURUM");
    saved(card("100", "BİRİNCİ"), loaded);
    EXPECT_THROW(saveAccountCard(database(), kScope, card("100", "İKİNCİ"), loaded), zitra::db::StaleWindow);
    // Without a counter the save claims a new account, but the code is already taken; this is
    // refused in the same way and does not overwrite the row.
    EXPECT_THROW(saveAccountCard(database(), kScope, card("100", "YENİ"), std::nullopt),
                 zitra::db::StaleWindow);
    EXPECT_EQ(column("100", "Aciklama1").toString(), s("BİRİNCİ"));
    // Posting does not make the open card stale.
    database().exec(s("UPDATE hesapplani SET YerelBorc = YerelBorc + 1"));
    saved(card("100", "ÜÇÜNCÜ"), column("100", "SURUM"));
}

TEST_F(AccountCard, deleteRefusesAccountsWithSubAccountsOrAmounts) {
    // In a LIKE pattern the underscore matches any one character, so an unescaped search for
    // sub-accounts of 1_0 would find 100.01 and block the delete below.
    saved(card("1_0"));
    saved(card("100"));
    saved(card("100.01"));
    saved(card("150"));
    // A single foreign currency amount is enough to count as movement; the local balance stays
    // untouched.
    database().exec(s("UPDATE hesapplani SET DovizliAlacak = 3 WHERE HesapKodu = '150'"));
    EXPECT_EQ(deleteAccountCard(database(), kScope, s("100"), column("100", "SURUM")),
              std::optional<QString>(s("Alt hesabı olan bir hesabı silemezsiniz!")));
    EXPECT_EQ(deleteAccountCard(database(), kScope, s("150"), column("150", "SURUM")),
              std::optional<QString>(s("İşlem görmüş bir hesabı silemezsiniz!")));
    // "1_0" is no pattern: 100.01 is not its sub-account.
    EXPECT_EQ(deleteAccountCard(database(), kScope, s("1_0"), column("1_0", "SURUM")), std::nullopt);
    // The sub-account goes first. Once it is gone, 100, refused above, can be deleted as well.
    EXPECT_EQ(deleteAccountCard(database(), kScope, s("100.01"), column("100.01", "SURUM")), std::nullopt);
    EXPECT_EQ(deleteAccountCard(database(), kScope, s("100"), column("100", "SURUM")), std::nullopt);
    // Of the four accounts three were deleted; 150 with its amount remains.
    EXPECT_EQ(accounts(), 1);
}

TEST_F(AccountCard, theStandardChartFillsAnEmptyChartWholeOrNotAtAll) {
    // The master rows carry a balance of 50 and a Koyu of 1, so the checks below can tell whether
    // the copy takes them over. It must not.
    for (const char* code : {"100", "100.01", "120"})
        database().exec(
            s("INSERT INTO hesapplanimaster (SirKod, HesapKodu, HesapKoduB, Aciklama1, DOVIZTURU, "
              "YerelBorc, Koyu) VALUES ('999', ?, ?, 'ANA', 'TL', 50, 1)"),
            {s(code), indentedCode(s(code))});
    for (int n = 1; n <= 2; ++n) {
        database().failStatementAt(n);
        EXPECT_ANY_THROW(copyStandardChart(database(), kScope));
        // The forced failure is switched off before counting, since the count is a statement too.
        database().failStatementAt(0);
        EXPECT_EQ(accounts(), 0);
    }
    EXPECT_EQ(copyStandardChart(database(), kScope), 3);
    EXPECT_EQ(column("100.01", "HesapKoduB").toString(), s("  100.01"));
    EXPECT_DOUBLE_EQ(column("100", "YerelBorc").toDouble(), 0);
    EXPECT_EQ(column("100", "Koyu").toInt(), 0);
    // The chart is no longer empty, so the second run copies nothing and returns 0.
    EXPECT_EQ(copyStandardChart(database(), kScope), 0);
    EXPECT_EQ(accounts(), 3);
}

TEST_F(AccountCard, aSaveThatFailsAtAnyStatementLeavesTheChartAsItWas) {
    saved(card("120"));
    saved(card("120.01"));
    // Takes the parent's mark away, so saving 120.01 has to write to 120 as well. A failure
    // between the two writes would then show up as a difference.
    database().exec(s("UPDATE hesapplani SET Koyu = 0"));
    const auto before = database().rows(s("SELECT * FROM hesapplani ORDER BY HesapKodu"));
    int n = 1;
    // Fails the first statement, then the second, and so on, until a save gets through because it
    // has fewer statements than n.
    for (;; ++n) {
        database().failStatementAt(n);
        bool failed = false;
        try {
            // The counter is read inside the try and with the failure already set, so a failure in
            // that read is caught like one in the save.
            saveAccountCard(database(), kScope, card("120.01", "YENİ AD"), column("120.01", "SURUM"));
        } catch (const zitra::db::DbError&) {
            failed = true;
        }
        database().failStatementAt(0);
        if (!failed)
            break;
        EXPECT_EQ(database().rows(s("SELECT * FROM hesapplani ORDER BY HesapKodu")), before) << n;
    }
    // Guards against a loop that proves nothing: if no failure ever struck, it would end at n = 1.
    // Ending at 4 or more means that at least three statements were made to fail.
    EXPECT_GT(n, 3);
    EXPECT_EQ(column("120", "Koyu").toInt(), 1);
}

}  // namespace
