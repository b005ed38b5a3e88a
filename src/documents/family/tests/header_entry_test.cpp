/*
 * Checks what a document editor works out when an account is entered and what it needs before
 * lines may be typed. Accounts, movements and stored documents go straight into the database;
 * accountEnter turns them into header values and a status, and lineEntryRefusal and currencyCheck
 * judge the header's currency and rate. The risk arithmetic is tested by itself, without a
 * database, and linesRevert against lines loaded from one. The database is shared, so each test
 * that uses it calls clearDocuments before adding its own rows.
 */
#include <gtest/gtest.h>

#include "documents/family/account_entry.h"
#include "documents/family/document_editor.h"
#include "documents_test_support.h"

using namespace zitra::documents;
using namespace zitra::documents::test;
using zitra::testing::testDatabase;

TEST(AccountStatus, aCreditIsNoRisk) {
    // The balance is the unsigned gap between debit and credit, its side B for a debit, A for a
    // credit and empty when they meet. Notes and cheques add to a debit balance: 300 + 50 + 25 =
    // 375 passes the limit of 100. A credit lowers nothing: 250 in credit beside notes of 100 is a
    // risk of 100, not -150, and stays under 120.
    const struct {
        double debit, credit, notes, cheques, limit;
        double balance;
        const char* side;
        double risk;
        bool over;
    } cases[] = {
        {0, 250, 0, 0, 100, 250, "A", 0, false}, {300, 0, 50, 25, 100, 300, "B", 375, true},
        {300, 0, 0, 0, 0, 300, "B", 300, false},  // no limit, no warning
        {100, 100, 10, 0, 5, 0, "", 10, true},   {0, 250, 100, 0, 120, 250, "A", 100, false},
    };
    for (const auto& c : cases) {
        const AccountStatus s = accountStatus({c.debit, c.credit, c.notes, c.cheques}, c.limit);
        EXPECT_DOUBLE_EQ(s.balance, c.balance) << c.debit << "/" << c.credit;
        EXPECT_EQ(s.side, QString::fromLatin1(c.side));
        EXPECT_DOUBLE_EQ(s.risk, c.risk);
        EXPECT_EQ(s.overLimit, c.over);
    }
}

TEST(AccountEnter, fillsTheHeaderFromTheAccount) {
    clearDocuments();
    insertAccount(55, "ÖRNEK GIDA",
                  {{"VADESURESI", 30.0},
                   {"DOVIZCINSI", "TL"},
                   {"RISKLIMITI", 100.0},
                   {"SATICIKODU", 3.0},
                   {"EFATURAM_KULLANICISIMI", "EVET"},
                   {"VDAIRE", QString(30, u'V')}});
    testDatabase().exec(QStringLiteral("INSERT INTO satici (SIRKOD, KODU, ADI) VALUES (?, 3, 'AHMET')"),
                        {company()});
    testDatabase().exec(
        QStringLiteral("INSERT INTO carihareket (SIRKOD, FIRKOD, BORC, ALACAK) VALUES (?, 55, 0, 250)"),
        {company()});
    DocumentEditor editor(testDatabase(), salesProfile(), login());
    editor.slipNew();
    const auto entry = editor.accountEnter(55);
    ASSERT_TRUE(entry.found);
    EXPECT_TRUE(entry.localCurrency);
    EXPECT_TRUE(entry.electronicInvoice);
    EXPECT_DOUBLE_EQ(entry.status.balance, 250);
    EXPECT_EQ(entry.status.side, "A");
    EXPECT_FALSE(entry.status.overLimit);
    const DocRow& h = editor.header();
    // The account's 30 days end on 9 April 2026 only if they run from 10 March, so this rests on
    // new test documents carrying that date.
    EXPECT_EQ(h.value("VADETAR").toDate(), QDate(2026, 4, 9));
    EXPECT_EQ(h.text("CARIDENSORUMLU"), "AHMET");
    EXPECT_EQ(h.text("E_KAGIT"), "E-Fatura");
    // Alinan keeps its sign, debit less credit, so the 250 in credit shows as -250 while
    // status.balance gives it as 250 with side A.
    EXPECT_DOUBLE_EQ(h.num("Alinan"), -250);
    EXPECT_DOUBLE_EQ(h.num("DOVIZKUR"), 1);
    EXPECT_FALSE(editor.lineEntryRefusal().has_value());
    // A name wider than the header's column is cut, not refused.
    EXPECT_NO_THROW(editor.headerUpsert());
    editor.close();
}

TEST(AccountEnter, aTypedDueDateStaysAndAForeignCurrencyWithoutARateBlocksTheLines) {
    clearDocuments();
    insertAccount(56, "DIŞ ALICI", {{"VADESURESI", 30.0}, {"DOVIZCINSI", "USD"}});
    DocumentEditor editor(testDatabase(), salesProfile(), login());
    editor.slipNew();
    // Set before the account is entered: entry leaves a due date that is already there, where an
    // empty one would be filled from the account's 30 days.
    editor.header().set("VADETAR", QDate(2026, 5, 1));
    const auto entry = editor.accountEnter(56);
    EXPECT_FALSE(entry.localCurrency);
    EXPECT_EQ(editor.header().value("VADETAR").toDate(), QDate(2026, 5, 1));
    editor.setRate(std::nullopt);
    ASSERT_TRUE(editor.lineEntryRefusal().has_value());
    EXPECT_EQ(editor.lineEntryRefusal()->message, QString::fromUtf8("Döviz Kuru Girilmemiş "));
    editor.setRate(40.0);
    EXPECT_FALSE(editor.lineEntryRefusal().has_value());
    EXPECT_FALSE(editor.accountEnter(999).found);
    editor.close();
}

TEST(LinesRevert, bringsBackTheLoadedLinesInTheWindowOnly) {
    clearDocuments();
    testDatabase().exec(
        QStringLiteral("INSERT INTO stkfis (SIRKOD, FISTUR, FISNO, FATNO, FIRKOD, FIRKODTEMP) VALUES "
                       "(?, 20, 4, 4, 9, 9)"),
        {company()});
    testDatabase().exec(
        QStringLiteral("INSERT INTO stkdet (SIRKOD, FISTUR, FISNO, SIRA, MALKODU, TUTAR) VALUES "
                       "(?, 20, 4, 1, 'A', 10), (?, 20, 4, 2, 'B', 20)"),
        {company(), company()});
    DocumentEditor editor(testDatabase(), salesProfile(), login());
    ASSERT_TRUE(editor.openExisting(4, 9));
    editor.removeLine(0);
    editor.appendLine();
    EXPECT_DOUBLE_EQ(editor.totalsCalc().gross, 20);
    editor.linesRevert();
    ASSERT_EQ(editor.lines().size(), 2u);
    EXPECT_EQ(editor.lines()[0].text("MALKODU"), "A");
    EXPECT_DOUBLE_EQ(editor.totalsCalc().gross, 30);
    editor.close();
}

TEST(CurrencyCheck, whatTheHeaderCurrencyNeeds) {
    using State = DocumentEditor::CurrencyState;
    // The check also writes: an empty rate becomes 1 when the currency is local. A typed 3 or 0 is
    // left alone, so an empty rate and a rate of 0 are different things, and in foreign money only
    // the empty one gives RateNeeded.
    const struct {
        const char* name;
        QVariant account, currency, rate;
        State state;
        QVariant rateAfter;
    } cases[] = {
        {"no account, no currency", {}, {}, {}, State::NoAccount, {}},
        {"an account without a currency", 55.0, {}, {}, State::NoCurrency, {}},
        {"blanks are no currency", 55.0, "  ", 1.0, State::NoCurrency, 1.0},
        {"local money takes 1", 55.0, "TL", {}, State::Ready, 1.0},
        {"a typed rate stays, local or not", 55.0, "TL", 3.0, State::Ready, 3.0},
        {"a typed 0 stays", 55.0, "USD", 0.0, State::Ready, 0.0},
        {"foreign without a rate needs one", 55.0, "USD", {}, State::RateNeeded, {}},
    };
    clearDocuments();
    for (const auto& c : cases) {
        // A new editor for each case, so that a rate the check wrote in one case cannot reach the
        // next.
        DocumentEditor editor(testDatabase(), salesProfile(), login());
        editor.header().set("FIRKOD", c.account);
        editor.header().set("DOVIZTURU", c.currency);
        editor.header().set("DOVIZKUR", c.rate);
        EXPECT_EQ(editor.currencyCheck(), c.state) << c.name;
        EXPECT_EQ(editor.header().value("DOVIZKUR"), c.rateAfter) << c.name;
    }
}
