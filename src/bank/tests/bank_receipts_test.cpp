/*
 * Saves, changes, reloads and deletes receipts of four kinds (incoming and outgoing transfer, card
 * collection, card payment) and reads the tables back with plain SQL. A test builds a Receipt in
 * memory, passes it with its ReceiptProfile to the receipt_slip functions, then checks the rows
 * written. A receipt line posts one row to carihareket for the account and one to bankahareket for
 * the bank account, with the amount on opposite sides and the line's number in SIRA. Tests of
 * refusals take a snapshot first and compare it afterwards. Two parameterised suites repeat the
 * posting and refusal checks over several profiles.
 */
#include "bank_test_support.h"

namespace zitra::bank::test {

namespace {

using receipt_slip::deleteLine;
using receipt_slip::deleteReceipt;
using receipt_slip::loadReceipt;
using receipt_slip::saveReceipt;

// Adds nothing to BankDbTest. It gives these tests a suite of their own, because GoogleTest wants
// all tests of one suite to share one fixture class and the parameterised suites below need
// another.
class BankReceiptsTest : public BankDbTest {};

// Gives the first row of a query, or an empty map when there is none. A column missing from the
// map reads as 0 or empty text, so a check for a non-zero value or a given text is what shows that
// the row exists.
QVariantMap row(db::Database& db, const QString& sql, const QVariantList& params = {}) {
    const auto rows = db.rows(sql, params);
    return rows.empty() ? QVariantMap{} : rows.front();
}

// The two lines are 1000 from account 120 into bank account 3 and 250 into bank account 4. Each
// amount must appear as ALACAK in the account ledger and as BORC in the bank ledger, and the
// header must hold their sum, 1000 + 250 = 1250.
TEST_F(BankReceiptsTest, incomingTransferCreditsEachAccountAndDebitsItsBankAccount) {
    const Receipt saved = savedTwoLines(incomingTransfer());

    const auto accounts = db.rows("SELECT * FROM carihareket WHERE ISLEMTURU = '52' ORDER BY SIRA");
    // The size is asserted, not just expected, because the lines below index into the list.
    ASSERT_EQ(accounts.size(), 2u);
    EXPECT_EQ(accounts[0].value("FIRKOD").toDouble(), 120);
    EXPECT_EQ(accounts[0].value("ALACAK").toDouble(), 1000);
    EXPECT_EQ(accounts[0].value("BORC").toDouble(), 0);
    EXPECT_EQ(accounts[0].value("BELGENO").toString(), "1");
    EXPECT_EQ(accounts[0].value("SIRA").toDouble(), 1);
    EXPECT_EQ(accounts[0].value("ACIKLAMA").toString(), "EFT");
    EXPECT_EQ(accounts[0].value("KKULLANICI").toString(), u("Yönetici"));
    EXPECT_EQ(accounts[1].value("ALACAK").toDouble(), 250);
    EXPECT_EQ(accounts[1].value("SIRA").toDouble(), 2);

    const auto banks = db.rows("SELECT * FROM bankahareket WHERE ISLEMTURU = '52' ORDER BY SIRA");
    ASSERT_EQ(banks.size(), 2u);
    EXPECT_EQ(banks[0].value("FIRKOD").toDouble(), 3);
    EXPECT_EQ(banks[0].value("FIRMAADI").toString(), u("ZİRAAT MERKEZ"));
    EXPECT_EQ(banks[0].value("BORC").toDouble(), 1000);
    EXPECT_EQ(banks[0].value("ALACAK").toDouble(), 0);
    // The bank row's text is put together from the account's title, the fixed words of the receipt
    // kind and the line's own ACIKLAMA: ALFA, GELEN HAVALE and EFT. The account row above keeps
    // only EFT.
    EXPECT_EQ(banks[0].value("ACIKLAMA").toString(), "ALFA GELEN HAVALE EFT");
    EXPECT_EQ(banks[0].value("FIRMAGRUP").toDouble(), 7);  // the paying account's group
    EXPECT_EQ(banks[0].value("FISNO").toDouble(), saved.header.value("FISNO").toDouble());
    // Unlike the account row, which names the user who saved it, the bank row leaves KKULLANICI
    // empty. BNO stays empty too.
    EXPECT_TRUE(banks[0].value("KKULLANICI").toString().isEmpty());
    EXPECT_TRUE(banks[0].value("BNO").toString().isEmpty());
    EXPECT_EQ(banks[1].value("FIRKOD").toDouble(), 4);
    EXPECT_EQ(banks[1].value("BORC").toDouble(), 250);

    const QVariantMap header = row(db, "SELECT * FROM bankatahsilatana");
    EXPECT_EQ(header.value("TUTAR").toDouble(), 1250);
    // The total in words. The kuruş part of 1250 is zero, so no word stands between TL and KR, but
    // the blanks around it remain and belong to the expected text.
    EXPECT_EQ(header.value("Yaziile").toString(), u("BİNİKİYÜZELLİ TL   KR"));
    EXPECT_EQ(header.value("DEPARTMAN").toString(), "HAVALE");
    // The line remembers the bank account it was posted under.
    EXPECT_EQ(value("SELECT MERKEZHESAP FROM bankatahsilatdetay WHERE SIRA = 1").toDouble(), 3);
    // No receipt touches the account cards' stored totals.
    EXPECT_EQ(value("SELECT ALACAK FROM firma WHERE FIRKOD = 120").toDouble(), 100);
}

TEST_F(BankReceiptsTest, aLineMovedToAnotherBankAccountMovesItsBankRowAndKeepsItsAccountRow) {
    Receipt receipt = savedTwoLines(incomingTransfer());
    // This holds the name of the user who created the row, not a key. The second save runs as
    // another user, so an unchanged KKULLANICI shows that the row was updated, while a newly
    // inserted one would carry the second user's name.
    const QVariant accountRowId = value("SELECT KKULLANICI FROM carihareket WHERE SIRA = 1");
    receipt.lines[0].insert("BANKAKODU", 4);
    receipt.lines[0].insert("BANKAADI", u("HALK ÇARŞI"));
    SlipActor other = actor();
    other.userName = u("Muhasebe");
    ASSERT_TRUE(saveReceipt(db, incomingTransfer(), other, receipt).done());

    EXPECT_EQ(count("bankahareket", "ISLEMTURU = '52' AND FIRKOD = 3"), 0);
    EXPECT_EQ(count("bankahareket", "ISLEMTURU = '52' AND FIRKOD = 4"), 2);
    EXPECT_EQ(count("carihareket", "ISLEMTURU = '52'"), 2);
    const QVariantMap moved = row(db, "SELECT * FROM carihareket WHERE SIRA = 1");
    EXPECT_EQ(moved.value("KKULLANICI"), accountRowId);  // changed in place, not inserted anew
    EXPECT_EQ(moved.value("DKULLANICI").toString(), u("Muhasebe"));
    EXPECT_EQ(value("SELECT MERKEZHESAP FROM bankatahsilatdetay WHERE SIRA = 1").toDouble(), 4);
}

TEST_F(BankReceiptsTest, aLineMovedToAnotherAccountTakesBothRowsAlong) {
    Receipt receipt = savedTwoLines(outgoingTransfer());
    receipt.lines[0].insert("FIRKOD", 130);
    receipt.lines[0].insert("FIRADI", u("BETA"));
    ASSERT_TRUE(saveReceipt(db, outgoingTransfer(), actor(), receipt).done());
    EXPECT_EQ(count("carihareket", "ISLEMTURU = '53' AND FIRKOD = 120"), 0);
    EXPECT_EQ(count("carihareket", "ISLEMTURU = '53' AND FIRKOD = 130"), 2);
    EXPECT_EQ(value("SELECT ACIKLAMA FROM bankahareket WHERE SIRA = 1").toString(), "BETA GELEN HAVALE EFT");
    EXPECT_EQ(count("bankahareket", "ISLEMTURU = '53'"), 2);
}

// Each member's type, sides and bank row text.
struct MemberCase {
    // Becomes the end of the generated test name, so it may hold only letters, digits and
    // underscores.
    const char* name;
    const ReceiptProfile& (*profile)();
    const char* type;
    // Name of the ledger column, BORC or ALACAK, that must hold the amount in the account row;
    // bankSide is the same for the bank row.
    const char* accountSide;
    const char* bankSide;
    const char* bankText;
};

class BankMemberTest : public BankDbTest, public ::testing::WithParamInterface<MemberCase> {};

// Runs once for each MemberCase with a single line of 1000. The sides are read by column name from
// the case, so one body serves both directions: for type 52 it looks at ALACAK in the account row
// and BORC in the bank row, for type 53 the other way round.
TEST_P(BankMemberTest, postsTheAccountOnOneSideAndTheBankAccountOnTheOther) {
    const MemberCase& c = GetParam();
    const ReceiptProfile& profile = c.profile();
    Receipt receipt = start(profile);
    line(profile, receipt, 120, u("ALFA"), 1000, 3, u("ZİRAAT MERKEZ"), u("POS"));
    ASSERT_TRUE(saveReceipt(db, profile, actor(), receipt).done());
    const QString type = QString::fromLatin1(c.type);
    const QVariantMap accountRow = row(db, "SELECT * FROM carihareket WHERE ISLEMTURU = ?", {type});
    EXPECT_EQ(accountRow.value(QString::fromLatin1(c.accountSide)).toDouble(), 1000);
    EXPECT_EQ(accountRow.value("TUTAR").toDouble(), 1000);
    EXPECT_EQ(accountRow.value("KASAKODU").toDouble(), 0);
    const QVariantMap bankRow = row(db, "SELECT * FROM bankahareket WHERE ISLEMTURU = ?", {type});
    EXPECT_EQ(bankRow.value("FIRKOD").toDouble(), 3);
    EXPECT_EQ(bankRow.value(QString::fromLatin1(c.bankSide)).toDouble(), 1000);
    EXPECT_EQ(bankRow.value("ACIKLAMA").toString(), u(c.bankText));
    EXPECT_EQ(bankRow.value("BELGENO").toString(), "1");
    // The bank row also records the kind of slip it came from, which must match the profile's
    // documentType.
    EXPECT_EQ(bankRow.value("KAYNAKFISTUR").toDouble(), profile.documentType);
    EXPECT_EQ(count(profile.lineTable), 1);
}

// A new slip given the printed number another slip of its kind carries is refused with the number's message
// at its first save, and writes nothing.
TEST_P(BankMemberTest, aNewSlipGivenAnotherSlipsPrintedNumberIsRefusedAndWritesNothing) {
    const ReceiptProfile& profile = GetParam().profile();
    Receipt first = start(profile);
    line(profile, first, 120, u("ALFA"), 1000, 3, u("ZİRAAT MERKEZ"));
    ASSERT_TRUE(saveReceipt(db, profile, actor(), first).done());
    Receipt second = start(profile);
    line(profile, second, 130, u("BETA"), 250, 4, u("HALK ÇARŞI"));
    // The number is read from the first receipt after its save and put over the one the second
    // receipt started with, so the two differ in account, bank account and amount but share
    // MAKBUZNO.
    const double taken = first.header.value("MAKBUZNO").toDouble();
    second.header.insert("MAKBUZNO", taken);
    // Taken after the first save, so the comparison at the end allows for the first slip's rows
    // and fails on anything the refused save leaves behind.
    const QStringList before = snapshot(profile);
    const SlipOutcome outcome = saveReceipt(db, profile, actor(), second);
    EXPECT_EQ(outcome.kind, SlipOutcome::Kind::Refused);
    EXPECT_EQ(outcome.message, receipt_slip::numberTakenMessage(taken));
    EXPECT_EQ(snapshot(profile), before);
}

// Money coming in (52 and 50) credits the account and debits the bank account; money going out (53
// and 51) does the reverse. The texts are compared exactly, blanks included: the card collection
// has two blanks after the title and the card payment has none after K.K.
INSTANTIATE_TEST_SUITE_P(
    Members, BankMemberTest,
    ::testing::Values(
        MemberCase{"incoming", &incomingTransfer, "52", "ALACAK", "BORC", "ALFA GELEN HAVALE POS"},
        MemberCase{"outgoing", &outgoingTransfer, "53", "BORC", "ALACAK", "ALFA GELEN HAVALE POS"},
        MemberCase{"cardCollection", &cardCollection, "50", "ALACAK", "BORC", "ALFA  K.K. TAHSİLAT POS"},
        MemberCase{"cardPayment", &cardPayment, "51", "BORC", "ALACAK", "ALFA K.K.ÖDEME POS"}),
    [](const auto& info) { return std::string(info.param.name); });

// Saving a loaded, unchanged slip must not add a second bank row nor alter its text. The load uses
// the FISNO found in the receipt's header after the first save.
TEST_F(BankReceiptsTest, aCardCollectionSavedAgainKeepsTheTextOfANewBankRow) {
    Receipt receipt = start(cardCollection());
    line(cardCollection(), receipt, 120, u("ALFA"), 1000, 3, u("ZİRAAT MERKEZ"), u("POS"));
    ASSERT_TRUE(saveReceipt(db, cardCollection(), actor(), receipt).done());
    Receipt loaded = *loadReceipt(db, cardCollection(), company(), receipt.header.value("FISNO").toDouble());
    ASSERT_TRUE(saveReceipt(db, cardCollection(), actor(), loaded).done());
    EXPECT_EQ(count("bankahareket", "ISLEMTURU = '50'"), 1);
    EXPECT_EQ(value("SELECT ACIKLAMA FROM bankahareket").toString(), u("ALFA  K.K. TAHSİLAT POS"));
    // The card collection keeps the account card's head office in MERKEZHESAP, not the bank account.
    EXPECT_EQ(value("SELECT MERKEZHESAP FROM kreditahsilatdetay").toDouble(), 0);
}

// What the save refuses about a line's bank account, before anything is written.
struct RefusalCase {
    // A case describes the third line added to a good receipt: its bank code, bank name and
    // account title, then the message and the field name the refusal must carry.
    const char* name;
    const ReceiptProfile& (*profile)();
    double bankCode;
    const char* bankName;
    const char* title;
    const char* message;
    const char* field;
};

class BankRefusalTest : public BankDbTest, public ::testing::WithParamInterface<RefusalCase> {};

// Two good lines are stored first, then a third with the case's values is added in memory. The
// snapshot is older than appendLine, so the final comparison covers both the adding of the line
// and the refused save.
TEST_P(BankRefusalTest, refusesTheLineAndWritesNothing) {
    const RefusalCase& c = GetParam();
    const ReceiptProfile& profile = c.profile();
    Receipt stored = savedTwoLines(profile);
    const QStringList before = snapshot(profile);
    receipt_slip::appendLine(db, profile, stored);
    stored.lines.back().insert("FIRKOD", 130);
    stored.lines.back().insert("FIRADI", u(c.title));
    // Account and amounts are filled in so that the bank fields or the title are what the save
    // objects to.
    stored.lines.back().insert("TUTAR", 75);
    stored.lines.back().insert("DOVIZTUTAR", 75);
    stored.lines.back().insert("BANKAKODU", c.bankCode);
    stored.lines.back().insert("BANKAADI", u(c.bankName));
    const SlipOutcome outcome = saveReceipt(db, profile, actor(), stored);
    EXPECT_EQ(outcome.kind, SlipOutcome::Kind::Refused);
    EXPECT_EQ(outcome.message, u(c.message));
    EXPECT_EQ(outcome.field, QString::fromLatin1(c.field));
    // Lines are counted from 0 here, so the third line is 2, although its SIRA would be 3.
    EXPECT_EQ(outcome.line, 2);
    EXPECT_EQ(snapshot(profile), before);
}

// Where bank and title are both empty, the message shows which check runs first: the card payment
// complains of the bank, the outgoing transfer of the title. A name without a code does not
// satisfy a card slip, and code 3 without a name does not satisfy a transfer. Code 9 has a name
// but no card, which both families refuse.
INSTANTIATE_TEST_SUITE_P(
    Checks, BankRefusalTest,
    ::testing::Values(
        RefusalCase{"cardWithoutBank", &cardCollection, 0, "", "BETA", "Banka Belirtmediniz", "BANKAKODU"},
        RefusalCase{"cardBankZeroWithName", &cardCollection, 0, "ZİRAAT MERKEZ", "BETA",
                    "Banka Belirtmediniz", "BANKAKODU"},
        // The code comes before the title on the card slips...
        RefusalCase{"cardBankBeforeTitle", &cardPayment, 0, "", "", "Banka Belirtmediniz", "BANKAKODU"},
        RefusalCase{"cardBankNotOnFile", &cardCollection, 9, "ESKİ BANKA", "BETA", "Banka Kaydı Bulunamadı",
                    "BANKAKODU"},
        RefusalCase{"transferWithoutBankName", &incomingTransfer, 3, "", "BETA", "Banka Seçmediniz!",
                    "BANKAADI"},
        // ...and after it on the transfers.
        RefusalCase{"transferTitleBeforeBank", &outgoingTransfer, 0, "", "", "Cari Ünvanı Boş geçemezsiniz!",
                    "FIRADI"},
        RefusalCase{"transferBankNotOnFile", &outgoingTransfer, 9, "ESKİ BANKA", "BETA",
                    "Banka Kaydı Bulunamadı", "BANKAKODU"}),
    [](const auto& info) { return std::string(info.param.name); });

// deleteLine takes a position counted from 0, so position 0 removes the rows with SIRA 1. The
// single copy in cop is the account row's, as its FIRKOD is 120 and not bank account 3. The header
// total falls from 1250 to 250, while the account card's stored total stays at 100.
TEST_F(BankReceiptsTest, aDeletedLineTakesBothRowsAndLeavesOneBinCopy) {
    Receipt receipt = savedTwoLines(incomingTransfer());
    ASSERT_TRUE(deleteLine(db, incomingTransfer(), actor(), receipt, 0).done());
    EXPECT_EQ(count("carihareket", "SIRA = 1"), 0);
    EXPECT_EQ(count("bankahareket", "SIRA = 1"), 0);
    EXPECT_EQ(count("carihareket"), 1);
    EXPECT_EQ(count("bankahareket"), 1);
    ASSERT_EQ(count("cop"), 1);
    EXPECT_EQ(value("SELECT ISLEMTURU FROM cop").toString(), "52");
    EXPECT_EQ(value("SELECT FIRKOD FROM cop").toDouble(), 120);
    EXPECT_EQ(value("SELECT ALACAK FROM firma WHERE FIRKOD = 120").toDouble(), 100);
    EXPECT_EQ(value("SELECT TUTAR FROM bankatahsilatana").toDouble(), 250);
}

// The two lines had four ledger rows between them, yet cop receives two copies: one for each line,
// not one for each ledger row.
TEST_F(BankReceiptsTest, aDeletedSlipTakesEveryRowOfBothLedgers) {
    Receipt receipt = savedTwoLines(cardCollection());
    ASSERT_TRUE(deleteReceipt(db, cardCollection(), actor(), receipt).done());
    EXPECT_EQ(count("carihareket"), 0);
    EXPECT_EQ(count("bankahareket"), 0);
    EXPECT_EQ(count("kreditahsilatana"), 0);
    EXPECT_EQ(count("kreditahsilatdetay"), 0);
    EXPECT_EQ(count("cop", "ISLEMTURU = '50'"), 2);
}

// Both receipts start from the same stored slip. Once the other one has saved a third line, this
// one no longer matches the table, and saving it as it stands could lose that line.
TEST_F(BankReceiptsTest, aLineAnotherWindowAddedMakesThisWindowsSaveRefused) {
    Receipt mine = savedTwoLines(incomingTransfer());
    Receipt theirs = *loadReceipt(db, incomingTransfer(), company(), mine.header.value("FISNO").toDouble());
    receipt_slip::appendLine(db, incomingTransfer(), theirs);
    line(incomingTransfer(), theirs, 130, u("BETA"), 40, 4, u("HALK ÇARŞI"));
    ASSERT_TRUE(saveReceipt(db, incomingTransfer(), actor(), theirs).done());
    mine.lines[0].insert("TUTAR", 900);
    mine.lines[0].insert("DOVIZTUTAR", 900);
    const SlipOutcome outcome = saveReceipt(db, incomingTransfer(), actor(), mine);
    EXPECT_EQ(outcome.kind, SlipOutcome::Kind::Refused);
    EXPECT_EQ(count("bankatahsilatdetay"), 3);
    EXPECT_EQ(count("bankahareket", "TUTAR = 40"), 1);
    EXPECT_EQ(value("SELECT ALACAK FROM carihareket WHERE SIRA = 1").toDouble(), 1000);
}

// The rows are inserted directly, past the check in saveReceipt, so the refusal comes from the
// database itself. They differ only in FISNO; company, FISTUR and MAKBUZNO are equal.
TEST_F(BankReceiptsTest, twoHeadersOfOneTypeCannotCarryOneReceiptNumber) {
    db.exec("INSERT INTO krediodemeana (SIRKOD, FISTUR, FISNO, MAKBUZNO) VALUES (?, 51, 1, 5)", {company()});
    EXPECT_THROW(db.exec("INSERT INTO krediodemeana (SIRKOD, FISTUR, FISNO, MAKBUZNO) VALUES (?, 51, 2, 5)",
                         {company()}),
                 db::DbError);
}

// A failed statement anywhere in a save or a deletion leaves every table as it was.
TEST_F(BankReceiptsTest, savesAndDeletionsLandWholeOrNotAtAll) {
    // One transfer and one card slip go through the same five operations.
    for (const ReceiptProfile* profile : {&incomingTransfer(), &cardCollection()}) {
        SCOPED_TRACE(profile->lineTable.toStdString());
        Receipt receipt;
        // First operation: the first save of a new slip with two lines.
        expectWholeOrNothing(
            *profile,
            [&] {
                // The preparation sets the fixture up again and builds the receipt anew. The
                // receipt is shared by reference with the action, so a state left by an earlier
                // run would otherwise reach the next one.
                SetUp();
                receipt = start(*profile);
                line(*profile, receipt, 120, u("ALFA"), 1000, 3, u("ZİRAAT MERKEZ"));
                line(*profile, receipt, 130, u("BETA"), 250, 4, u("HALK ÇARŞI"));
            },
            [&] { return saveReceipt(db, *profile, actor(), receipt); });
        expectWholeOrNothing(
            *profile,
            [&] {
                SetUp();
                receipt = savedTwoLines(*profile);
                receipt.lines[0].insert("FIRKOD", 130);
                receipt.lines[0].insert("FIRADI", u("BETA"));
                receipt.lines[1].insert("BANKAKODU", 3);
                receipt.lines[1].insert("BANKAADI", u("ZİRAAT MERKEZ"));
                receipt_slip::appendLine(db, *profile, receipt);
                line(*profile, receipt, 120, u("ALFA"), 75, 4, u("HALK ÇARŞI"));
            },
            [&] { return saveReceipt(db, *profile, actor(), receipt); });
        expectWholeOrNothing(
            *profile,
            [&] {
                SetUp();
                receipt = savedTwoLines(*profile);
                receipt.lines.erase(receipt.lines.begin());
            },
            [&] { return saveReceipt(db, *profile, actor(), receipt); });
        // The last two operations use the deletion functions instead of a save: first one line,
        // then the whole slip.
        expectWholeOrNothing(
            *profile,
            [&] {
                SetUp();
                receipt = savedTwoLines(*profile);
            },
            [&] { return deleteLine(db, *profile, actor(), receipt, 0); });
        expectWholeOrNothing(
            *profile,
            [&] {
                SetUp();
                receipt = savedTwoLines(*profile);
            },
            [&] { return deleteReceipt(db, *profile, actor(), receipt); });
    }
}

}  // namespace

}  // namespace zitra::bank::test
