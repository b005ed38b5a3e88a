// The account card's save and delete as services, against the database.
#include <gtest/gtest.h>

#include "accounts/account_ledger.h"
#include "accounts/account_save.h"
#include "accounts_test_support.h"
#include "db/change_counter.h"
#include "testing/query_plan.h"
#include "testing/unchanged_save.h"

namespace zitra::accounts::test {
namespace {

// Drives the account card's services with cards built in memory and judges them by the rows they
// leave behind. A card comes from entry() for a new account or from loaded() for a stored one, is
// changed, goes through saveAccountCard or checkAccountCard, and is read back with column(),
// count() or a comparison of whole rows. The SURUM value a loaded card carries ties its save or
// delete to the state it was read in, so the moment of loading matters. A refusal the user can act
// on is returned, while a stale card raises db::StaleWindow. Further tests cover the ledger
// balance and the indexes that the in-use check and the balance read.
class AccountSaveTest : public AccountsTest {
  protected:
    // The date is fixed so that the result does not depend on the day of the run: the insert test
    // expects this same 15 January 2024 in ACILISTARIHI.
    SaveScope scope() const { return {company(), QStringLiteral("TL"), QDate(2024, 1, 15)}; }

    // Fills in what checkAccountCard asks for (a code text, a type name and a firm name), so a
    // test that blanks one field knows which check answered. With stored left false the save
    // treats the card as a new account and refuses a code already taken.
    AccountCardEntry entry(double code, const QString& name, bool stored = false) {
        AccountCardEntry card;
        card.codeText = codeText(code);
        card.record = newAccountRecord(QStringLiteral("TL"));
        card.record.insert(QStringLiteral("FIRMAADI"), name);
        card.record.insert(QStringLiteral("HESAPTURU"), 1.0);
        card.typeName = QStringLiteral("MÜŞTERİ");
        card.stored = stored;
        return card;
    }

    // The card as it shows an account read from the database.
    AccountCardEntry loaded(double code) {
        // The name passed to entry() is empty because the whole record is replaced by the row just
        // read, SURUM included. What stays from entry() is the code text, the type name and the
        // stored flag. The result of readAccount is dereferenced without a test, so the account
        // must be added first.
        AccountCardEntry card = entry(code, {}, true);
        card.record = *readAccount(db, company(), code);
        return card;
    }

    // A column name cannot be bound as a statement parameter, so it is put into the text between
    // backticks; the company and the code are bound. The names passed in are literals from the
    // tests.
    QVariant column(double code, const char* name) {
        return value(
            QStringLiteral("SELECT `%1` FROM firma WHERE SIRKOD = ? AND FIRKOD = ?").arg(QLatin1String(name)),
            {company(), code});
    }
};

TEST_F(AccountSaveTest, theFirstAccountIsProposedOneAndLaterOnesTheHighestWholeCodePlusOne) {
    EXPECT_EQ(proposedAccountCode(db, company()), 1);
    // The code has a fraction to show that its whole part is what counts: 7.5 gives 7, and 7 + 1
    // proposes 8, not 8.5.
    addAccount(7.5, QStringLiteral("A"));
    EXPECT_EQ(proposedAccountCode(db, company()), 8);
}

TEST_F(AccountSaveTest, aNewAccountIsInsertedWithItsDefaultsAndEmptyChoicesAsZero) {
    AccountCardEntry card = entry(1, QStringLiteral("LİMON A.Ş."));
    // A null value stands for a choice left empty on the card; it has to reach the table as the
    // number 0.
    card.record.insert(QStringLiteral("FGRUP"), QVariant());
    // An empty result means the card was saved. The assertion is fatal because the reads that
    // follow need the row to exist.
    ASSERT_FALSE(saveAccountCard(db, scope(), card));
    EXPECT_EQ(column(1, "DURUMU").toString(), QStringLiteral("Aktif"));
    EXPECT_EQ(column(1, "DOVIZCINSI").toString(), QStringLiteral("TL"));
    EXPECT_EQ(column(1, "EFATURAM_KULLANICISIMI").toString(), QStringLiteral("HAYIR"));
    EXPECT_EQ(column(1, "SENARYO").toString(), QStringLiteral("TİCARİ FATURA"));
    EXPECT_EQ(column(1, "HESAPTURADI").toString(), QStringLiteral("MÜŞTERİ"));
    EXPECT_EQ(column(1, "ACILISTARIHI").toDate(), QDate(2024, 1, 15));
    EXPECT_EQ(column(1, "FGRUP").toDouble(), 0);
}

// One combination of the four group levels, from the main group down, and the answer expected for
// it. When message is null the card is accepted, and focus and cleared are not looked at.
struct GroupCase {
    const char* name;
    bool main, first, second, third;
    const char* message;  // nullptr: saved
    const char* focus;
    const char* cleared;
};

// Inherits the account fixture for its entry() helper and takes one GroupCase for each run of the
// test.
class GroupLevels : public AccountSaveTest, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(GroupLevels, aLowerGroupNeedsEveryLevelAboveIt) {
    const GroupCase& c = GetParam();
    AccountCardEntry card = entry(1, QStringLiteral("A"));
    // The columns run from the highest level to the lowest, in the same order as the flags in
    // set[], because the loop pairs them by index.
    const char* columns[4] = {"FGRUP", "FIRMAALTGRUP", "FIRMAALTGRUP1", "FIRMAALTGRUP2"};
    const bool set[4] = {c.main, c.first, c.second, c.third};
    // 5.0 stands for any chosen group and 0.0 for none, the same zero an empty choice is stored
    // as. All four columns are written each time, so no default of the new record can influence a
    // case.
    for (int i = 0; i < 4; ++i) card.record.insert(QString::fromLatin1(columns[i]), set[i] ? 5.0 : 0.0);
    // The check takes the card alone, without a connection, so a refusal can be tested without
    // saving anything.
    const auto refusal = checkAccountCard(card);
    if (!c.message) {
        EXPECT_FALSE(refusal);
        return;
    }
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->message, QString::fromUtf8(c.message));
    EXPECT_EQ(refusal->focusColumn, QString::fromLatin1(c.focus));
    // Just one column is cleared, the lowest level chosen. With main, second and third set but the
    // first missing, focus goes to FIRMAALTGRUP and FIRMAALTGRUP2 is cleared, while the second
    // level, which also lacks its parent, is not listed.
    EXPECT_EQ(refusal->clearedColumns, QStringList{QString::fromLatin1(c.cleared)});
    EXPECT_EQ(refusal->page, QStringLiteral("Parametre"));
}

// The cases also fix which gap is reported when there are several: the highest one. In secondAlone
// both the main and the first group are missing and the message names the main group. The case
// names become part of the test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, GroupLevels,
    ::testing::Values(GroupCase{"all", true, true, true, true, nullptr, nullptr, nullptr},
                      GroupCase{"mainOnly", true, false, false, false, nullptr, nullptr, nullptr},
                      GroupCase{"secondWithoutFirst", true, false, true, false,
                                "Grup 1 Alanı Boş Bırakılamaz", "FIRMAALTGRUP", "FIRMAALTGRUP1"},
                      GroupCase{"secondAlone", false, false, true, false, "Ana Grup Alanı Boş Bırakılamaz",
                                "FGRUP", "FIRMAALTGRUP1"},
                      GroupCase{"thirdWithoutSecond", true, true, false, true, "Grup 2 Alanı Boş Bırakılamaz",
                                "FIRMAALTGRUP1", "FIRMAALTGRUP2"},
                      GroupCase{"thirdWithoutFirst", true, false, true, true, "Grup 1 Alanı Boş Bırakılamaz",
                                "FIRMAALTGRUP", "FIRMAALTGRUP2"},
                      GroupCase{"firstAlone", false, true, false, false, "Ana Grup Alanı Boş Bırakılamaz",
                                "FGRUP", "FIRMAALTGRUP"}),
    [](const auto& info) { return std::string(info.param.name); });

// Each step starts again from a complete card and spoils one field, so the message can come from
// that field alone. Carrying one card through all three steps would let the empty code answer
// every time.
TEST_F(AccountSaveTest, theCardsOwnChecksComeBeforeTheGroups) {
    AccountCardEntry card = entry(1, QStringLiteral("A"));
    card.codeText.clear();
    EXPECT_EQ(checkAccountCard(card)->message, QStringLiteral("Ekranda Kayıtedilecek Bilgi Yok"));
    card = entry(1, QStringLiteral("A"));
    card.typeName.clear();
    EXPECT_EQ(checkAccountCard(card)->message, QStringLiteral("Hesap Türü Boş Bırakılamaz"));
    // A name made of a single space counts as empty, so testing the text for zero length would not
    // be enough.
    card = entry(1, QStringLiteral(" "));
    EXPECT_EQ(checkAccountCard(card)->message, QStringLiteral("Firma Adı boş bırakılamaz"));
}

TEST_F(AccountSaveTest, renamingRewritesEveryLedgerRowWithTheNameCutToTheLedgersWidth) {
    addAccount(3, QStringLiteral("ESKİ AD"));
    for (int i = 0; i < 3; ++i) addLedgerRow(3, QStringLiteral("ESKİ AD"), 10, 0);
    AccountCardEntry card = loaded(3);
    // At 150 characters the name fits the account's own column but not the ledger's, which keeps
    // 100. The account must hold all 150 afterwards and the ledger rows the first 100.
    const QString longName = QString(150, QLatin1Char('K'));
    card.record.insert(QStringLiteral("FIRMAADI"), longName);
    // The group changes together with the name, which shows that the rewrite of a rename carries
    // the new group into FIRMAGRUP as well.
    card.record.insert(QStringLiteral("FGRUP"), 4.0);
    ASSERT_FALSE(saveAccountCard(db, scope(), card));

    EXPECT_EQ(column(3, "FIRMAADI").toString(), longName);
    EXPECT_EQ(count("carihareket", QStringLiteral("FIRKOD = 3 AND FIRMAADI = ? AND FIRMAGRUP = 4"),
                    {longName.left(100)}),
              3);
    // Saved again unchanged: the cut name on the ledger counts as the same name.
    card = loaded(3);
    // Only the group changes this time. If the 150-character name were compared uncut with the
    // ledger's 100 characters, it would look like another rename and the three rows would move to
    // group 6; that they stay at 4 shows it did not.
    card.record.insert(QStringLiteral("FGRUP"), 6.0);
    ASSERT_FALSE(saveAccountCard(db, scope(), card));
    EXPECT_EQ(count("carihareket", QStringLiteral("FIRMAGRUP = 4")), 3);
}

// The ledger row keeps its group of 0 although the account moves to 9: FIRMAGRUP is rewritten
// along with a new name, not for a new group by itself. The account's own row does take the 9.
TEST_F(AccountSaveTest, aGroupChangeAloneRewritesNoLedgerRow) {
    addAccount(3, QStringLiteral("AD"));
    addLedgerRow(3, QStringLiteral("AD"), 10, 0);
    AccountCardEntry card = loaded(3);
    card.record.insert(QStringLiteral("FGRUP"), 9.0);
    ASSERT_FALSE(saveAccountCard(db, scope(), card));
    EXPECT_EQ(column(3, "FGRUP").toDouble(), 9);
    EXPECT_EQ(count("carihareket", QStringLiteral("FIRMAGRUP = 0")), 1);
}

TEST_F(AccountSaveTest, aChangeOfLetterCaseIsARename) {
    addAccount(3, QStringLiteral("Limon"));
    addLedgerRow(3, QStringLiteral("Limon"), 10, 0);
    AccountCardEntry card = loaded(3);
    // The two names differ in letter case alone. A comparison under a case-insensitive collation
    // would call them equal and leave the old spelling on the ledger.
    card.record.insert(QStringLiteral("FIRMAADI"), QStringLiteral("LIMON"));
    ASSERT_FALSE(saveAccountCard(db, scope(), card));
    // The name is fetched as bytes and compared here rather than in SQL, so the collation of the
    // column has no say in the result.
    EXPECT_EQ(value(QStringLiteral("SELECT CAST(FIRMAADI AS BINARY) FROM carihareket")).toString(),
              QStringLiteral("LIMON"));
}

TEST_F(AccountSaveTest, totalsPostedByAnotherUserWhileTheCardIsOpenSurviveItsSave) {
    addAccount(3, QStringLiteral("AD"));
    AccountCardEntry card = loaded(3);
    // A second connection plays the other user and writes after the card was read. The card still
    // holds the old BORC and RISKUYARI, so writing its whole record back would undo the 250. The
    // save also has to succeed: a posting like this does not make the card stale.
    auto other = zitra::testing::openConnection(QStringLiteral("other"));
    other->exec(
        QStringLiteral("UPDATE firma SET BORC = BORC + 250, RISKUYARI = 'E' WHERE SIRKOD = ? AND FIRKOD = 3"),
        {company()});
    card.record.insert(QStringLiteral("TELEFON1"), QStringLiteral("555"));
    ASSERT_FALSE(saveAccountCard(db, scope(), card));
    EXPECT_EQ(column(3, "BORC").toDouble(), 250);
    EXPECT_EQ(column(3, "RISKUYARI").toString(), QStringLiteral("E"));
    EXPECT_EQ(column(3, "TELEFON1").toString(), QStringLiteral("555"));
}

TEST_F(AccountSaveTest, aSecondCardsSaveAndDeleteOfAnAccountSavedMeanwhileAreRefusedWritingNothing) {
    addAccount(3, QStringLiteral("AD"));
    // Both cards are read before either is saved, so they start with the same SURUM. The first
    // save changes it, and the second card is left holding the old one.
    AccountCardEntry first = loaded(3);
    AccountCardEntry second = loaded(3);
    first.record.insert(QStringLiteral("TELEFON1"), QStringLiteral("111"));
    ASSERT_FALSE(saveAccountCard(db, scope(), first));
    const QVariantMap key = accountKey(company(), 3);
    // The snapshot is taken after the first save, because that is the state the refused save and
    // the refused delete must leave untouched.
    const zitra::testing::StoredRow saved = zitra::testing::storedRow(db, QStringLiteral("firma"), key);

    second.record.insert(QStringLiteral("TELEFON1"), QStringLiteral("222"));
    // The new address gives the refused save a child row it could leave behind; firmasevk must
    // still be empty afterwards.
    second.addresses.push_back(newAddress(company(), 3, QStringLiteral("AD"), QStringLiteral("U")));
    EXPECT_THROW(saveAccountCard(db, scope(), second), db::StaleWindow);
    zitra::testing::expectSameRow(saved, zitra::testing::storedRow(db, QStringLiteral("firma"), key));
    EXPECT_EQ(count("firmasevk"), 0);
    // Delete is held to the same rule as save: it gets the SURUM the card was read with and throws
    // when the stored one has moved on.
    EXPECT_THROW(deleteAccount(db, company(), 3, second.record.value(QStringLiteral("SURUM"))),
                 db::StaleWindow);
    zitra::testing::expectSameRow(saved, zitra::testing::storedRow(db, QStringLiteral("firma"), key));

    // Reading the account again is the way out of the refusal. The fresh card has a new SURUM, and
    // the same delete then goes through.
    AccountCardEntry again = loaded(3);
    EXPECT_NE(again.record.value(QStringLiteral("SURUM")), second.record.value(QStringLiteral("SURUM")));
    EXPECT_FALSE(deleteAccount(db, company(), 3, again.record.value(QStringLiteral("SURUM"))));
    EXPECT_EQ(count("firma"), 0);
}

TEST_F(AccountSaveTest, twoCardsSavingOneNewCodeInsertOnceAndRefuseTheOtherWritingNothing) {
    // Neither card is marked as stored, so both ask for an insert of code 5. The loser gets a
    // returned refusal with a message that names the code, not the StaleWindow exception, since it
    // never read a row that could have changed.
    AccountCardEntry first = entry(5, QStringLiteral("BİRİNCİ"));
    AccountCardEntry second = entry(5, QStringLiteral("İKİNCİ"));
    second.addresses.push_back(newAddress(company(), 5, QStringLiteral("İKİNCİ"), QStringLiteral("U")));
    ASSERT_FALSE(saveAccountCard(db, scope(), first));
    const auto refusal = saveAccountCard(db, scope(), second);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->message, QStringLiteral("5 Cari Kodu Daha Önce Kullanılmıştır "));
    EXPECT_EQ(column(5, "FIRMAADI").toString(), QStringLiteral("BİRİNCİ"));
    EXPECT_EQ(count("firmasevk"), 0);
}

TEST_F(AccountSaveTest, savingTheSameAddressesTwiceInsertsThemOnce) {
    AccountCardEntry card = entry(2, QStringLiteral("AD"));
    card.addresses.push_back(newAddress(company(), 2, QStringLiteral("AD"), QStringLiteral("U")));
    card.addresses.back().insert(QStringLiteral("ADRES1"), QStringLiteral("ÇARŞI"));
    ASSERT_FALSE(saveAccountCard(db, scope(), card));
    // The card is turned into a stored one by hand, as if the window had stayed open after its
    // first save. Without the flag the second save would be refused as a code already used, and
    // without the current SURUM it would be stale. The query needs no condition because firma
    // holds a single row here.
    card.stored = true;
    card.record.insert(QStringLiteral("SURUM"), value(QStringLiteral("SELECT SURUM FROM firma")));
    // A changed field makes the second save write something: the one address row must end up with
    // the new SEMT, which rules out both a second insert and a skipped update.
    card.addresses.back().insert(QStringLiteral("SEMT"), QStringLiteral("MERKEZ"));
    ASSERT_FALSE(saveAccountCard(db, scope(), card));
    EXPECT_EQ(count("firmasevk"), 1);
    EXPECT_EQ(value(QStringLiteral("SELECT SEMT FROM firmasevk")).toString(), QStringLiteral("MERKEZ"));
}

// The statement has one placeholder, for the company; account 4 is written into the text because
// the test creates that account.
struct UseCase {
    const char* name;
    const char* sql;  // a row naming account 4
};

// Runs the refusal once for each kind of row that can name an account.
class AccountInUse : public AccountSaveTest, public ::testing::WithParamInterface<UseCase> {};

TEST_P(AccountInUse, anAccountNamedByLedgerRowsOrDocumentsIsNotDeleted) {
    addAccount(4, QStringLiteral("AD"));
    exec(QString::fromLatin1(GetParam().sql), {company()});
    // The version passed is 0, the same value with which an unused, freshly added account is
    // deleted in another test. The refusal here is therefore caused by the row that names the
    // account.
    const auto refusal = deleteAccount(db, company(), 4, 0);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->message, accountInUseMessage());
    EXPECT_EQ(count("firma"), 1);
}

// The pallet table appears twice because an account can stand in either of two columns, FIRKOD or
// UFIRKOD, and a check of the first alone would miss the second.
INSTANTIATE_TEST_SUITE_P(
    Rows, AccountInUse,
    ::testing::Values(
        UseCase{"ledger", "INSERT INTO carihareket (SIRKOD, FIRKOD, BORC) VALUES (?, 4, 1)"},
        UseCase{"dispatchNote",
                "INSERT INTO irsstkfis (SIRKOD, FISTUR, FISNO, FIRKOD) VALUES (?, 222, 1, 4)"},
        UseCase{"invoice", "INSERT INTO stkfis (SIRKOD, FISTUR, FISNO, FIRKOD) VALUES (?, 20, 1, 4)"},
        UseCase{"instalments", "INSERT INTO kredistkfis (SIRKOD, FISTUR, FISNO, FIRKOD) VALUES (?, 1, 1, 4)"},
        UseCase{"plan",
                "INSERT INTO odemeplanidetay (SIRKOD, FISTUR, FISNO, SIRA, FIRKOD) "
                "VALUES (?, 24, 1, 1, 4)"},
        UseCase{"weighbridgeSlip",
                "INSERT INTO kantargiris (SIRKOD, GIRISKODU, FISTUR, FIRKOD) VALUES (?, 1, 1, 4)"},
        UseCase{"crateLine",
                "INSERT INTO kasagiriscikis (SIRKOD, GIRISKODU, SIRA, FIRKOD) VALUES (?, 1, 1, 4)"},
        UseCase{"palletSender",
                "INSERT INTO kantargirispalet (SIRKOD, FISTUR, GIRISKODU, FIRKOD) VALUES (?, 10, 1, 4)"},
        UseCase{"palletProducer",
                "INSERT INTO kantargirispalet (SIRKOD, FISTUR, GIRISKODU, UFIRKOD) VALUES (?, 10, 1, 4)"}),
    [](const auto& info) { return std::string(info.param.name); });

// Among thousands of documents, slips and pallets of other accounts, the check that an account is unused
// probes every table by an index and reads none of them whole.
TEST_F(AccountSaveTest, theInUseCheckProbesEveryTableByAnIndex) {
    // The sequence tables of MariaDB supply 2000 rows for each table. 100 + seq MOD 50 spreads
    // them over accounts 100 to 149, and pallet producers over 200 to 249, so account 4 occurs
    // nowhere and account 210 occurs as a producer and in no other role.
    const char* const seeds[] = {
        "INSERT INTO carihareket (SIRKOD, FIRKOD, BORC) SELECT ?, 100 + seq MOD 50, 1 FROM seq_1_to_2000",
        "INSERT INTO stkfis (SIRKOD, FISTUR, FISNO, FIRKOD) SELECT ?, 20, seq, 100 + seq MOD 50 FROM "
        "seq_1_to_2000",
        "INSERT INTO irsstkfis (SIRKOD, FISTUR, FISNO, FIRKOD) SELECT ?, 222, seq, 100 + seq MOD 50 "
        "FROM seq_1_to_2000",
        "INSERT INTO kredistkfis (SIRKOD, FISTUR, FISNO, FIRKOD) SELECT ?, 1, seq, 100 + seq MOD 50 "
        "FROM seq_1_to_2000",
        "INSERT INTO odemeplanidetay (SIRKOD, FISTUR, FISNO, SIRA, FIRKOD) SELECT ?, 24, seq, 1, 100 + seq "
        "MOD 50 "
        "FROM seq_1_to_2000",
        "INSERT INTO kantargiris (SIRKOD, GIRISKODU, FISTUR, FIRKOD) SELECT ?, seq, 1, 100 + seq MOD 50 "
        "FROM seq_1_to_2000",
        "INSERT INTO kasagiriscikis (SIRKOD, GIRISKODU, SIRA, FIRKOD) SELECT ?, seq, 1, 100 + seq MOD 50 "
        "FROM seq_1_to_2000",
        "INSERT INTO kantargirispalet (SIRKOD, FISTUR, GIRISKODU, FIRKOD, UFIRKOD) "
        "SELECT ?, 10, seq, 100 + seq MOD 50, 200 + seq MOD 50 FROM seq_1_to_2000",
    };
    for (const char* seed : seeds) exec(QString::fromLatin1(seed), {company()});
    // The optimizer picks its plan from table statistics, so they are refreshed after the bulk
    // insert; otherwise the plans examined might belong to nearly empty tables.
    exec(QStringLiteral(
        "ANALYZE TABLE carihareket, stkfis, irsstkfis, kredistkfis, odemeplanidetay, kantargiris, "
        "kasagiriscikis, kantargirispalet"));
    // Starts as true so that the expected false can only come from the call inside the lambda.
    bool used = true;
    const auto ran = zitra::testing::statementsRun(db, [&] { used = accountInUse(db, company(), 4); });
    EXPECT_FALSE(used);
    // Eight tables make nine probes since the pallets are asked twice. Account 4 has no row, so no
    // probe can end the check early and all nine have to run.
    EXPECT_EQ(ran.size(), 9u) << "one probe for each table, the pallets' two columns apart";
    EXPECT_EQ(zitra::testing::wholeTableReads(db, ran), QStringList{});
    EXPECT_TRUE(accountInUse(db, company(), 210)) << "a pallet's producer";
}

TEST_F(AccountSaveTest, deletingAnUnusedAccountRemovesItsAddressesToo) {
    addAccount(4, QStringLiteral("AD"));
    addAccount(5, QStringLiteral("BAŞKA"));
    std::vector<AddressRow> addresses{newAddress(company(), 4, QStringLiteral("AD"), {}),
                                      newAddress(company(), 4, QStringLiteral("AD"), {})};
    saveAddresses(db, company(), 4, addresses);
    // The address of account 5 is the control: after the delete one account and one address must
    // be left, so the removal has to be limited to account 4.
    std::vector<AddressRow> others{newAddress(company(), 5, QStringLiteral("BAŞKA"), {})};
    saveAddresses(db, company(), 5, others);
    EXPECT_FALSE(deleteAccount(db, company(), 4, 0));
    EXPECT_EQ(count("firma"), 1);
    EXPECT_EQ(count("firmasevk"), 1);
}

TEST_F(AccountSaveTest, theBalanceComesFromTheLedgerNotTheStoredTotals) {
    addAccount(4, QStringLiteral("AD"));
    // The totals on the account are set to a value the ledger cannot produce, so a balance taken
    // from them would show at once.
    exec(QStringLiteral("UPDATE firma SET BORC = 999, BAKIYE = 999"));
    addLedgerRow(4, QStringLiteral("AD"), 100, 0);
    // 100 debit less 130.5 credit is -30.5. The sign turns into the side "A" and the amount is
    // shown as a positive 30.5. An account without ledger rows has an empty side.
    addLedgerRow(4, QStringLiteral("AD"), 0, 130.5);
    const LedgerBalance balance = ledgerBalance(db, company(), 4);
    EXPECT_EQ(balance.side(), QStringLiteral("A"));
    EXPECT_DOUBLE_EQ(balance.shownAmount(), 30.5);
    EXPECT_EQ(ledgerBalance(db, company(), 5).side(), QString());
}

// An account holding most of a busy ledger's rows: its balance is summed from the index that holds the rows'
// amounts, read alone, never from the table; the approved rows' sum, on a column outside that index, is
// left to the server and sums the approved rows only.
TEST_F(AccountSaveTest, theBalanceIsSummedFromTheAmountsIndexAlone) {
    addAccount(4, QStringLiteral("AD"));
    // Six rows out of ten, 3000 of 5000, go to account 4, a share at which an optimizer may well
    // prefer reading the table to using an index. Even rows carry a debit, odd rows a credit with
    // a NULL debit, and every third row is approved.
    exec(QStringLiteral(
             "INSERT INTO carihareket (SIRKOD, FIRKOD, FISNO, ISLEMTURU, TARIH, BORC, ALACAK, ONAY) "
             "SELECT ?, IF(seq MOD 10 < 6, 4, 1000 + seq MOD 50), seq, '20', '2026-01-01', "
             "IF(seq MOD 2 = 0, seq MOD 89, NULL), IF(seq MOD 2 = 1, seq MOD 83, 0), seq MOD 3 = 0 "
             "FROM seq_1_to_5000"),
         {company()});
    exec(QStringLiteral("ANALYZE TABLE carihareket"));
    // Works out the expected figure independently of ledgerBalance. The COALESCE matters: for a
    // row with a NULL debit the difference would be NULL, and SUM would skip its credit.
    const auto sum = [&](const char* condition) {
        return value(QStringLiteral("SELECT SUM(COALESCE(BORC, 0) - COALESCE(ALACAK, 0)) FROM carihareket "
                                    "WHERE SIRKOD = ? AND FIRKOD = 4") +
                         QLatin1String(condition),
                     {company()})
            .toDouble();
    };
    const struct {
        bool approvedOnly;
        const char* condition;
        bool amountsIndexNamed;
    } cases[] = {{false, "", true}, {true, " AND ONAY = 1", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.approvedOnly);
        LedgerBalance balance;
        const auto ran = zitra::testing::statementsRun(
            db, [&] { balance = ledgerBalance(db, company(), 4, c.approvedOnly); });
        EXPECT_NEAR(balance.debit - balance.credit, sum(c.condition), 1e-6);
        ASSERT_EQ(ran.size(), 1u);
        // The index is forced just for the sum over all rows. The approved sum has to look at
        // ONAY, which the index does not hold, so forcing it there would mean fetching the table
        // row for each entry.
        EXPECT_EQ(ran.front().sql.contains(QStringLiteral("FORCE INDEX (by_account_amounts)")),
                  c.amountsIndexNamed);
        if (c.amountsIndexNamed) {
            EXPECT_EQ(zitra::testing::indexesRead(db, ran.front()),
                      QStringList{QStringLiteral("carihareket:by_account_amounts")});
            // The name of the index is not proof enough, since a plan can use an index and still
            // fetch each row from the table. This second check demands that the index alone
            // answers the query.
            EXPECT_TRUE(zitra::testing::readsIndexesOnly(db, ran.front()));
        }
    }
}

}  // namespace
}  // namespace zitra::accounts::test
