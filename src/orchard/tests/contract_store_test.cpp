// Orchard contracts: the checks, the numbering behind the unique key, the one "404" credit and its price per
// kilogram.
#include <gtest/gtest.h>

#include "contract_test_support.h"
#include "db/change_counter.h"
#include "db/db_error.h"
#include "orchard/cks_store.h"
#include "orchard/contract_store.h"
#include "testing/unchanged_save.h"

namespace zitra::orchard::test {
namespace {

// Calls the store directly, without a window. Each test gets a fresh context, and several count on
// the first contract being number 1. saveNew saves as an editor with an unsaved contract does,
// saveLoaded as one that has loaded a stored contract; the difference lies in whether the loaded
// row is handed along. credits() and stored() then read the tables themselves.
class ContractStoreTest : public ::testing::Test {
  protected:
    void SetUp() override { run = makeContractContext(); }

    // Set while the fixture is constructed, before SetUp has made the context, so company() must
    // not depend on that context.
    ContractActor actor{company(), QStringLiteral("7"), QStringLiteral("Yönetici")};
    std::unique_ptr<zitra::testing::TestContext> run;

    // A number above 0 stands for what an editor was showing when another may have saved in the
    // meantime; 0 means that the next free number is asked for. The two empty braces say that no
    // row was loaded and no registry rows wait to be taken along.
    ContractSaved saveNew(const QVariantMap& contract, double shown = 0) {
        return saveContract(
            database(), actor,
            {contract, shown > 0 ? shown : nextContractNumber(database(), company()), {}, {}});
    }
    ContractSaved saveLoaded(double number, const QVariantMap& changes) {
        const auto stored = findContract(database(), company(), number);
        EXPECT_TRUE(stored);
        QVariantMap contract = *stored;
        for (auto it = changes.cbegin(); it != changes.cend(); ++it) contract.insert(it.key(), it.value());
        // The contract with its changes goes in together with the row as it was loaded. The store
        // compares the two to see what changed, and the SURUM in them must still be the stored
        // one.
        return saveContract(database(), actor, {contract, number, stored, {}});
    }
    std::vector<QVariantMap> credits(double number) {
        return database().rows(
            QStringLiteral("SELECT * FROM carihareket WHERE SIRKOD = ? AND BELGENO = ? AND "
                           "ISLEMTURU = '404' ORDER BY FIRKOD"),
            {company(), QString::number(static_cast<qlonglong>(number))});
    }
    double stored(double number, const char* column) {
        return database()
            .scalar(QStringLiteral("SELECT %1 FROM sozlesmebahce WHERE SIRKOD = ? AND SOZLESMENO = ?")
                        .arg(QString::fromLatin1(column)),
                    {company(), number})
            .toDouble();
    }
};

TEST_F(ContractStoreTest, theFirstLumpSumContractIsOneWithItsPricePerKilogramAndOneCredit) {
    EXPECT_EQ(nextContractNumber(database(), company()), 1);
    const ContractSaved saved = saveNew(lumpSum(50000, 25000));
    EXPECT_EQ(saved.number, 1);
    // 50000 / 25000 = 2 per kilogram.
    EXPECT_EQ(stored(1, "KABALAFIYAT"), 2);
    EXPECT_EQ(stored(1, "FIRKODTEMP"), 1);
    EXPECT_EQ(nextContractNumber(database(), company()), 2);

    const auto rows = credits(1);
    ASSERT_EQ(rows.size(), 1u);
    const QVariantMap& credit = rows.front();
    EXPECT_EQ(credit.value("ALACAK").toDouble(), 50000);
    // The agreed total is repeated in the currency column and in TUTAR, with TL as the currency,
    // and the debit side is 0.
    EXPECT_EQ(credit.value("DOVIZALACAK").toDouble(), 50000);
    EXPECT_EQ(credit.value("TUTAR").toDouble(), 50000);
    EXPECT_EQ(credit.value("BORC").toDouble(), 0);
    EXPECT_EQ(credit.value("BNO").toString(), "A");
    EXPECT_EQ(credit.value("DOVIZTURU").toString(), "TL");
    // The text is put together from the kind and the waste rate, here 3, and begins with two
    // spaces.
    EXPECT_EQ(credit.value("ACIKLAMA").toString(), QStringLiteral("  TÜRÜ:KABALA Fire%3"));
    EXPECT_EQ(credit.value("FISNO").toDouble(), 1);
    EXPECT_EQ(credit.value("MAKNO").toString(), "S-9");
    EXPECT_EQ(credit.value("TARIH").toDate(), QDate(2026, 12, 17));
    // The credit falls due on the date of the contract.
    EXPECT_EQ(credit.value("VADETARIHI").toDate(), QDate(2026, 12, 17));
    EXPECT_EQ(credit.value("BOLGE").toString(), "MERKEZ");
    EXPECT_EQ(credit.value("MALKODU").toString(), QStringLiteral("ÜZÜM"));
    EXPECT_EQ(credit.value("USER").toString(), "7");
    EXPECT_EQ(credit.value("KKULLANICI").toString(), QStringLiteral("Yönetici"));
    EXPECT_EQ(credit.value("MUHASEBEKODU").toString(), "0");
    EXPECT_EQ(credit.value("TGKODU").toDouble(), 2);
    // The groups come from the account card as it stands at the save.
    EXPECT_EQ(credit.value("FIRMAGRUP").toDouble(), 11);
    EXPECT_EQ(credit.value("FIRMAALTGRUP").toDouble(), 12);
    EXPECT_EQ(credit.value("FIRMAALTGRUPKODU1").toDouble(), 13);
    EXPECT_EQ(credit.value("FIRMAALTGRUPKODU2").toDouble(), 14);
    EXPECT_EQ(credit.value("HESAPTURU").toDouble(), 15);
}

TEST_F(ContractStoreTest, theChecksRunInOrderAndNameTheField) {
    // The contract is taken by value, so each case changes a copy of its own and the cases do not
    // affect each other.
    const auto without = [](std::initializer_list<const char*> columns, QVariantMap contract = lumpSum()) {
        for (const char* column : columns) contract.remove(QString::fromLatin1(column));
        return contract;
    };
    const auto with = [](QVariantMap changes, QVariantMap contract = lumpSum()) {
        for (auto it = changes.cbegin(); it != changes.cend(); ++it) contract.insert(it.key(), it.value());
        return contract;
    };
    // The first cases lack two columns at once, and the one named must be the one checked first:
    // without date and kind, the date. A blank orchard name counts as empty. A missing account
    // name is reported on FIRKOD and a missing unit on MALKODU, since the code is what the user
    // enters to fill them.
    const struct {
        const char* name;
        QVariantMap contract;
        const char* column;
        const char* message;
    } cases[] = {
        {"no date", without({"TARIH", "TURU"}), "TARIH", "Tarih Alanı Boş"},
        {"no kind", without({"TURU", "SOZLESMEADI"}), "TURU", "Sözleşme Türünü Girmediniz"},
        {"no contract name", without({"SOZLESMEADI"}), "SOZLESMEADI", "Sözleşme Adını Girmediniz"},
        {"no orchard name", with({{"BAHCEADI", " "}}), "BAHCEADI", "Bahçe Adını Girmediniz"},
        {"no account code", without({"FIRKOD"}), "FIRKOD", "Cari Hesap Adını Girmediniz"},
        {"no account name", without({"FIRMAADI"}), "FIRKOD", "Cari Hesap Adını Girmediniz"},
        {"no stock code", without({"MALKODU"}), "MALKODU", "Stok Adını Girmediniz"},
        {"no unit", without({"BIRIM"}), "MALKODU", "Stok Adını Girmediniz"},
        {"no quantity", without({"MIKTAR"}), "MIKTAR", "Tahmini Tonaj Girmediniz"},
        {"lump sum below 1", with({{"TUTAR", 0.5}}), "TUTAR",
         "KABALA Anlaşmada Toplam Anlaşma Bedeli Girmelisiniz"},
        {"lump sum without total", without({"TUTAR"}), "TUTAR",
         "KABALA Anlaşmada Toplam Anlaşma Bedeli Girmelisiniz"},
        {"by weight without price", with({{"TURU", "TONAJ"}, {"TUTAR", 0.0}}), "FIYAT",
         "TONAJ Anlaşmada Kğ Fiyatı Girmelisiniz"},
        {"by weight at price 0", with({{"TURU", "TONAJ"}, {"FIYAT", 0.0}, {"TUTAR", QVariant()}}), "FIYAT",
         "TONAJ Anlaşmada Kğ Fiyatı Girmelisiniz"},
        {"by weight with a total", with({{"TURU", "TONAJ"}, {"FIYAT", 1.2}, {"TUTAR", 100.0}}), "TUTAR",
         "TONAJ Anlaşmada Toplam Girilmez."},
    };
    for (const auto& c : cases) {
        const auto refusal = contractRefusal(c.contract);
        ASSERT_TRUE(refusal) << c.name;
        EXPECT_EQ(refusal->column, QString::fromLatin1(c.column)) << c.name;
        EXPECT_EQ(refusal->message, QString::fromUtf8(c.message)) << c.name;
        // None of these refusals may clear the price; the user corrects the named field and keeps
        // the rest.
        EXPECT_FALSE(refusal->clearsPrice) << c.name;
    }

    // A price on a lump sum is handled differently from the cases above: the refusal asks for the
    // price to be cleared and names no column, so there is no field to move to.
    const auto priced = contractRefusal(with({{"FIYAT", 2.0}}));
    ASSERT_TRUE(priced);
    EXPECT_EQ(priced->message, QStringLiteral("KABALA Anlaşmada Kğ Fiyatı Giremezsiniz"));
    EXPECT_TRUE(priced->clearsPrice);
    EXPECT_TRUE(priced->column.isEmpty());

    // A total of 0 counts as none for TONAJ. DİĞER has neither rule, so a price beside a total of
    // 0.2 passes. The kind is compared in exact case: "kabala" with a price is accepted because
    // the rule for KABALA does not apply to it.
    for (const QVariantMap& accepted : {lumpSum(), with({{"TURU", "TONAJ"}, {"FIYAT", 1.2}, {"TUTAR", 0.0}}),
                                        with({{"TURU", "DİĞER"}, {"FIYAT", 5.0}, {"TUTAR", 0.2}}),
                                        with({{"TURU", "kabala"}, {"FIYAT", 3.0}})})
        EXPECT_FALSE(contractRefusal(accepted)) << accepted.value("TURU").toString().toStdString();
}

TEST_F(ContractStoreTest, eachKindCreditsWhatItAgreedAtSigning) {
    QVariantMap byWeight = lumpSum();
    byWeight.insert("TURU", "TONAJ");
    byWeight.insert("FIYAT", 1.2);
    // By weight nothing is agreed in total, yet the credit row is still written, with 0. Without a
    // waste rate the text ends after the kind.
    byWeight.insert("TUTAR", QVariant());
    byWeight.remove("FIREORANI");
    // The credit is the total of 777 and not price times estimate, which would be 4 × 100 = 400.
    QVariantMap other = lumpSum(777, 100);
    other.insert("TURU", "DİĞER");
    other.insert("FIYAT", 4.0);
    const struct {
        const char* name;
        QVariantMap contract;
        double credit;
        const char* text;
    } cases[] = {{"by weight", byWeight, 0, "  TÜRÜ:TONAJ"}, {"other", other, 777, "  TÜRÜ:DİĞER Fire%3"}};
    for (const auto& c : cases) {
        const double number = saveNew(c.contract).number;
        const auto rows = credits(number);
        ASSERT_EQ(rows.size(), 1u) << c.name;
        EXPECT_EQ(rows.front().value("ALACAK").toDouble(), c.credit) << c.name;
        EXPECT_EQ(rows.front().value("ACIKLAMA").toString(), QString::fromUtf8(c.text)) << c.name;
    }
}

TEST_F(ContractStoreTest, anAccountChangedFromAToBToCLeavesOneCreditUnderTheCurrentAccount) {
    const double number = saveNew(lumpSum()).number;
    // Two changes in a row matter, because the credit to replace is then under account 2 and no
    // longer under the account of the first save.
    for (const double account : {2.0, 3.0}) {
        saveLoaded(number, {{"FIRKOD", account}, {"FIRMAADI", QStringLiteral("YENİ %1").arg(account)}});
        const auto rows = credits(number);
        ASSERT_EQ(rows.size(), 1u) << account;
        EXPECT_EQ(rows.front().value("FIRKOD").toDouble(), account);
        EXPECT_EQ(stored(number, "FIRKODTEMP"), account);
        // The groups are read again from the card of the new account: 21 for account 2, 31 for
        // account 3.
        EXPECT_EQ(rows.front().value("FIRMAGRUP").toDouble(), account * 10 + 1);
    }
    // Counts without a filter, so a credit left under account 1 or 2 would be found.
    EXPECT_EQ(database().scalar("SELECT COUNT(*) FROM carihareket").toInt(), 1);
}

TEST_F(ContractStoreTest, surplusCreditsUnderTheNumberAreReplacedByOne) {
    const double number = saveNew(lumpSum()).number;
    // Two more credits under number 1 beside the one the save wrote. Saving the contract again
    // must leave a single credit with the new total, not update three.
    database().exec(
        QStringLiteral("INSERT INTO carihareket (SIRKOD, FIRKOD, BELGENO, ISLEMTURU, ALACAK, ACIKLAMA) "
                       "VALUES (?, 1, '1', '404', 10, 'ESKİ'), (?, 1, '1', '404', 20, 'ESKİ')"),
        {company(), company()});
    saveLoaded(number, {{"TUTAR", 60000.0}});
    const auto rows = credits(number);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.front().value("ALACAK").toDouble(), 60000);
    EXPECT_EQ(rows.front().value("ACIKLAMA").toString(), QStringLiteral("  TÜRÜ:KABALA Fire%3"));
}

TEST_F(ContractStoreTest, twoEditorsShowingOneBothSaveAsOneAndTwo) {
    QVariantMap first = lumpSum();
    QVariantMap second = lumpSum(30000, 10000);
    second.insert("SOZLESMEADI", "İKİNCİ");
    second.insert("FIRKOD", 2.0);
    second.insert("FIRMAADI", "VELİ BAHÇE");
    // Both saves bring the number 1 their editor showed. The first gets it; the second finds it
    // taken and is stored under 2, with its credit under 2 as well.
    EXPECT_EQ(saveNew(first, 1).number, 1);
    EXPECT_EQ(saveNew(second, 1).number, 2);
    const auto one = findContract(database(), company(), 1);
    ASSERT_TRUE(one);
    // The second save must not have reached the row or the credit of contract 1.
    EXPECT_EQ(one->value("SOZLESMEADI").toString(), QStringLiteral("BAĞ 2026"));
    EXPECT_EQ(one->value("TUTAR").toDouble(), 50000);
    ASSERT_EQ(credits(1).size(), 1u);
    EXPECT_EQ(credits(1).front().value("ALACAK").toDouble(), 50000);
    ASSERT_EQ(credits(2).size(), 1u);
    EXPECT_EQ(credits(2).front().value("FIRKOD").toDouble(), 2);
    EXPECT_EQ(credits(2).front().value("ALACAK").toDouble(), 30000);
}

TEST_F(ContractStoreTest, aRenumberedContractTakesAlongTheRegistryRowsSavedUnderTheNumberItShowed) {
    // Registry rows can be stored before their contract is, under the number the editor shows at
    // that moment. That is why two users can have rows under the same number 1.
    const qlonglong mine = saveCksRow(database(), company(), {{"SOZLESMENO", 1.0}, {"CARIKODU", 2.0}});
    saveNew(lumpSum(), 1);  // another user's contract 1
    const qlonglong theirs = saveCksRow(database(), company(), {{"SOZLESMENO", 1.0}, {"CARIKODU", 3.0}});
    QVariantMap contract = lumpSum();
    contract.insert("SOZLESMEADI", "BENİM");
    // The rows to move are passed by id. Selecting them by number would take along the row of the
    // other user, which must stay under contract 1.
    const ContractSaved saved = saveContract(database(), actor, {contract, 1, {}, {mine}});
    EXPECT_EQ(saved.number, 2);
    const auto mineNow = contractCksRows(database(), company(), 2);
    ASSERT_EQ(mineNow.size(), 1u);
    EXPECT_EQ(mineNow.front().value("IDNO").toLongLong(), mine);
    const auto theirsNow = contractCksRows(database(), company(), 1);
    ASSERT_EQ(theirsNow.size(), 1u);
    EXPECT_EQ(theirsNow.front().value("IDNO").toLongLong(), theirs);
}

TEST_F(ContractStoreTest, thePricePerKilogramFollowsAChangedTotalOrEstimateAndElseStaysAsTyped) {
    // The price is worked out again only when the total or the estimate differs from the loaded
    // row: 60000 / 25000 = 2.4 replaces the typed 2.5, and 50000 / 20000 = 2.5 replaces the typed
    // 9. With neither changed, the typed price stays. An estimate of 0 gives a price of 0 instead
    // of a division by zero.
    const struct {
        const char* name;
        QVariantMap changes;
        double price;
    } cases[] = {
        {"nothing changed, a typed price", {{"KABALAFIYAT", 2.5}}, 2.5},
        {"total changed", {{"TUTAR", 60000.0}, {"KABALAFIYAT", 2.5}}, 2.4},
        {"estimate changed", {{"MIKTAR", 20000.0}, {"KABALAFIYAT", 9.0}}, 2.5},
        {"estimate made 0", {{"MIKTAR", 0.0}}, 0},
        {"no price typed, nothing changed", {{"KABALAFIYAT", QVariant()}}, 0},
    };
    for (const auto& c : cases) {
        const double number = saveNew(lumpSum(50000, 25000)).number;
        saveLoaded(number, c.changes);
        EXPECT_DOUBLE_EQ(stored(number, "KABALAFIYAT"), c.price) << c.name;
    }
    EXPECT_EQ(saveNew(lumpSum(50000, 0)).row.value("KABALAFIYAT").toDouble(), 0) << "a first save over 0 kg";
}

TEST_F(ContractStoreTest, aLoadedContractKeepsWhatTheEditorDoesNotChange) {
    const double number = saveNew(lumpSum()).number;
    database().exec("UPDATE sozlesmebahce SET MEVKI = 'TEPE' WHERE SOZLESMENO = ?", {number});
    ContractActor other{company(), QStringLiteral("9"), QStringLiteral("Ayşe")};
    // Loaded after MEVKI was set, so the loaded row has the value. This local variable hides the
    // fixture's stored() for the rest of the test.
    const auto stored = findContract(database(), company(), number);
    QVariantMap contract = *stored;
    // A column missing from the contract handed in must be left as it is in the table, not
    // emptied.
    contract.remove("MEVKI");
    contract.insert("FIRMAADI", QString(70, QLatin1Char('X')));
    saveContract(database(), other, {contract, number, stored, {}});
    const auto now = findContract(database(), company(), number);
    EXPECT_EQ(now->value("MEVKI").toString(), "TEPE");
    EXPECT_EQ(now->value("TGKODU").toDouble(), 2);
    // KKULLANICI keeps the user who created the contract, while DKULLANICI takes the one who
    // changed it.
    EXPECT_EQ(now->value("KKULLANICI").toString(), QStringLiteral("Yönetici"));
    EXPECT_EQ(now->value("DKULLANICI").toString(), "Ayşe");
    // A name of 70 characters is cut to 50 in both tables, so the save goes through instead of
    // failing on the length.
    EXPECT_EQ(now->value("FIRMAADI").toString(), QString(50, QLatin1Char('X')));
    EXPECT_EQ(credits(number).front().value("FIRMAADI").toString(), QString(50, QLatin1Char('X')));
}

TEST_F(ContractStoreTest, deletingRemovesTheContractAndItsCreditsButNotItsRegistryRows) {
    const double number = saveNew(lumpSum()).number;
    saveLoaded(number, {{"FIRKOD", 2.0}});
    // A further "404" credit under another account than the contract's must go as well, because
    // the credits are removed by number and type. The "401" row has the same number but another
    // type and must stay.
    database().exec(
        QStringLiteral("INSERT INTO carihareket (SIRKOD, FIRKOD, BELGENO, ISLEMTURU) VALUES (?, 1, '1', "
                       "'404'), (?, 3, '1', '401')"),
        {company(), company()});
    saveCksRow(database(), company(), {{"SOZLESMENO", number}, {"CARIKODU", 2.0}});
    EXPECT_TRUE(deleteContract(database(), company(), number, 1, stored(number, "SURUM")));
    EXPECT_FALSE(findContract(database(), company(), number));
    EXPECT_TRUE(credits(number).empty());
    EXPECT_EQ(database().scalar("SELECT COUNT(*) FROM carihareket WHERE ISLEMTURU = '401'").toInt(), 1);
    EXPECT_EQ(contractCksRows(database(), company(), number).size(), 1u);

    // A number without a contract, and 0 for one not yet saved, delete nothing and are answered
    // with false, not with an exception.
    EXPECT_FALSE(deleteContract(database(), company(), 5, 1, 0));
    EXPECT_FALSE(deleteContract(database(), company(), 0, 1, 0));
}

TEST_F(ContractStoreTest, aSaveFailingAtItsCreditLeavesTheContractAsItWas) {
    const double number = saveNew(lumpSum()).number;
    const auto stored = findContract(database(), company(), number);
    QVariantMap contract = *stored;
    contract.insert("TUTAR", 90000.0);
    // Count the statements of the same save, then fail its last write.
    database().failStatementAt(0);
    // A trial run with unchanged values, made to learn how many statements this save takes. The
    // failing save below must take the same path, so it differs in nothing but the total and
    // SURUM.
    saveContract(database(), actor, {*stored, number, stored, {}});
    const int statements = database().statementCount();
    // The same save from a window that loaded the contract as it is now.
    const auto reloaded = findContract(database(), company(), number);
    // The trial save came after the first load. With an outdated SURUM the next save could be
    // refused as stale before it got as far as the credit.
    contract.insert("SURUM", reloaded->value("SURUM"));
    database().failStatementAt(statements - 1);
    EXPECT_THROW(saveContract(database(), actor, {contract, number, reloaded, {}}), db::DbError);
    // Switches the planned failure off, so the queries below can run.
    database().failStatementAt(0);
    // The contract row had been written before the failure. Finding 50000 in both tables shows
    // that the contract and its credit are saved together or not at all.
    EXPECT_EQ(findContract(database(), company(), number)->value("TUTAR").toDouble(), 50000);
    ASSERT_EQ(credits(number).size(), 1u);
    EXPECT_EQ(credits(number).front().value("ALACAK").toDouble(), 50000);
}

TEST(CksStore, aLoadedRowIsChangedAndAFreshOneInserted) {
    auto run = makeContractContext();
    const qlonglong id = saveCksRow(database(), company(),
                                    {{"SOZLESMENO", 4.0},
                                     {"CARIKODU", 2.0},
                                     {"CARIUNVANI", "VELİ"},
                                     {"MIKTAR", 100.0},
                                     {"CKSNO", "222"},
                                     {"MALKODU", "ÜZÜM"},
                                     {"TUTAR", "12"}});
    // The loaded row carries its IDNO, and that makes the save change it and return the same id.
    // The map without one, further down, is inserted and gets a new id.
    QVariantMap row = contractCksRows(database(), company(), 4).front();
    row.insert("MIKTAR", 250.0);
    EXPECT_EQ(saveCksRow(database(), company(), row), id);
    const qlonglong fresh = saveCksRow(database(), company(), {{"SOZLESMENO", 4.0}, {"CARIKODU", 3.0}});
    EXPECT_NE(fresh, id);
    const auto rows = contractCksRows(database(), company(), 4);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows.front().value("MIKTAR").toDouble(), 250);
    // The columns that were not touched come through the change with their values.
    EXPECT_EQ(rows.front().value("TUTAR").toString(), "12");
    EXPECT_EQ(rows.front().value("CKSNO").toString(), "222");

    // The counter is read after the change, since the delete checks it against the stored one.
    const QVariant counter = contractCksRows(database(), company(), 4).front().value("SURUM");
    // The id and counter are right but the contract is not, so nothing is deleted. The same call
    // with contract 4 then succeeds.
    EXPECT_FALSE(deleteCksRow(database(), company(), id, 5, counter)) << "not under that contract";
    EXPECT_TRUE(deleteCksRow(database(), company(), id, 4, counter));
    EXPECT_EQ(contractCksRows(database(), company(), 4).size(), 1u);
}

TEST_F(ContractStoreTest, aSecondWindowsSaveAndDeleteOfAContractSavedMeanwhileAreRefused) {
    const double number = saveNew(lumpSum()).number;
    const auto loaded = findContract(database(), company(), number);
    // The second window keeps the row as it was before the first one saves, including the old
    // SURUM.
    QVariantMap second = *loaded;
    saveLoaded(number, {{"TUTAR", 60000.0}});
    const QVariantMap key{{"SIRKOD", company()}, {"SOZLESMENO", number}};
    // Taken after the first window's save and compared after each refusal, so a partly written row
    // would be noticed in whatever column it changed.
    const auto saved = zitra::testing::storedRow(database(), "sozlesmebahce", key);

    second.insert("TUTAR", 70000.0);
    // Refused because SURUM has moved on since the row was loaded. Otherwise 70000 would silently
    // replace the 60000 that this window never showed.
    EXPECT_THROW(saveContract(database(), actor, {second, number, loaded, {}}), db::StaleWindow);
    zitra::testing::expectSameRow(saved, zitra::testing::storedRow(database(), "sozlesmebahce", key));
    EXPECT_THROW(deleteContract(database(), company(), number, 1, loaded->value("SURUM")), db::StaleWindow);
    zitra::testing::expectSameRow(saved, zitra::testing::storedRow(database(), "sozlesmebahce", key));
    ASSERT_EQ(credits(number).size(), 1u);
    EXPECT_EQ(credits(number).front().value("ALACAK").toDouble(), 60000) << "the first window's credit stays";
}

}  // namespace
}  // namespace zitra::orchard::test
