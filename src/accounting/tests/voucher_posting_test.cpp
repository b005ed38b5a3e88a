/*
 * Saves, reloads, changes and deletes vouchers in the test database and checks the account
 * balances, line rows and archive rows that result. A test builds a VoucherSave from scratch or
 * from the stored voucher, passes it to saveVoucher and reads the chart of accounts back.
 * Reloading matters for changes, because it brings the change counter and line sequences the next
 * save is checked against. Refusals and failures are proved by comparing text snapshots of the
 * tables taken before and after. The tables are shared, so they are emptied and the accounts
 * recreated before each fixture test; the closing test of totals, conversions and words does
 * arithmetic without the database.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <thread>

#include "accounting/voucher_posting.h"
#include "db/change_counter.h"
#include "receipt_slip/receipt_lines.h"
#include "receipt_slip/side_totals.h"
#include "testing/test_database.h"
#include "text/source_text.h"

using namespace zitra::accounting;
using zitra::text::s;

namespace {

zitra::db::Database& postingDatabase() {
    return zitra::testing::testDatabase();
}

// A fixed time is passed in as the save's and delete's clock, so results do not depend on when the
// tests run.
const QDateTime kNow(QDate(2026, 3, 14), QTime(10, 30));

// The helpers are static so that lambdas without captures, including the one run on two threads,
// can call them.
class VoucherPosting : public ::testing::Test {
  protected:
    // Tests also call this in the middle of a loop to get back to empty vouchers and zero
    // balances, so it must work on tables already in use.
    void SetUp() override {
        zitra::testing::clearTables({"hesapplani", "muhasebefis", "muhasebefisdetay", "cop"});
        // The dots give the ancestry: 120.01.001 lies under 120.01 and 120, while 320.01 and
        // 320.02 are siblings under 320. The tests rely on both the three-level branch and the
        // sibling pair.
        for (const char* code : {"120", "120.01", "120.01.001", "320", "320.01", "320.02"}) account(code);
    }

    // The name is "Hesap " plus the code, and later checks expect exactly that text in the line
    // and archive rows.
    static void account(const char* code) {
        postingDatabase().exec(s("INSERT INTO hesapplani (SirKod, HesapKodu, DONEM, DONEMKODU, Aciklama1) "
                                 "VALUES (?, ?, 1, 1, ?)"),
                               {QString::fromLatin1(zitra::testing::kCompany), QString::fromLatin1(code),
                                s("Hesap ") + QString::fromLatin1(code)});
    }

    static double balance(const char* code, const char* column) {
        // The column is spliced into the text because an identifier cannot be a bound value; the
        // company and code are bound.
        return postingDatabase()
            .scalar(s("SELECT %1 FROM hesapplani WHERE SirKod = ? AND HesapKodu = ?").arg(s(column)),
                    {QString::fromLatin1(zitra::testing::kCompany), QString::fromLatin1(code)})
            .toDouble();
    }

    static int count(const char* table) {
        return postingDatabase().scalar(s("SELECT COUNT(*) FROM %1").arg(s(table))).toInt();
    }

    // Every row a save or delete may touch, so a refused or failed one shows as no difference at all.
    static QString snapshot(bool withHeaders = true) {
        QString all;
        // Sorting by key makes two snapshots of the same data equal as text. Without headers, a
        // dummy query takes the header's place, for comparing around a save that may alter the
        // header row yet must leave accounts and lines alone.
        for (const char* sql :
             {"SELECT * FROM hesapplani ORDER BY HesapKodu",
              "SELECT * FROM muhasebefisdetay ORDER BY FISTUR, FISNO, SIRA", "SELECT * FROM cop",
              withHeaders ? "SELECT * FROM muhasebefis ORDER BY FISTUR, FISNO" : "SELECT 1"})
            for (const QVariantMap& row : postingDatabase().rows(s(sql))) {
                // A QVariantMap iterates in key order, so the columns come out in the same
                // sequence each time.
                for (auto it = row.begin(); it != row.end(); ++it)
                    all += it.key() + u'=' + it.value().toString() + u';';
                all += u'\n';
            }
        return all;
    }

    // The currency amounts copy the local ones, as at a rate of 1. A test that edits an amount
    // later has to set both members if the currency columns should follow. The quantity has no
    // side of its own; it is posted on the side that holds the amount.
    static VoucherLine line(const char* code, double debit, double credit, double quantity = 0) {
        VoucherLine l;
        l.account = QString::fromLatin1(code);
        l.debit = debit;
        l.credit = credit;
        l.debitCurrency = debit;
        l.creditCurrency = credit;
        l.quantity = quantity;
        return l;
    }

    // loadedCounter is left unset, which is what sets a new voucher apart from a reloaded one. A
    // new voucher may be given another number when its own is taken.
    static VoucherSave newVoucher(std::vector<VoucherLine> lines, int number = 1) {
        VoucherSave save;
        save.header.key = {QString::fromLatin1(zitra::testing::kCompany), 40, number, 1, 1};
        save.header.date = QDate(2026, 3, 14);
        save.header.userName = s("Yönetici");
        save.lines = std::move(lines);
        save.deletingUser = s("Yönetici");
        save.now = kNow;
        return save;
    }

    // The stored voucher as a window opens it again.
    static VoucherSave reopened(int number = 1) {
        // The voucher has to be stored already, since its contents are read straight after the
        // check.
        const auto stored =
            loadVoucher(postingDatabase(), {QString::fromLatin1(zitra::testing::kCompany), 40, number});
        EXPECT_TRUE(stored.has_value());
        // newVoucher fills in the deleting user and the time; its header is then replaced by the
        // stored one, and the counter marks which state of the voucher this window saw.
        VoucherSave save = newVoucher(stored->lines, number);
        save.header = stored->header;
        save.loadedCounter = stored->changeCounter;
        return save;
    }

    // Returns void because ASSERT_TRUE needs that. A failure ends this helper and is reported with
    // the refusal message, while the calling test carries on.
    static void saved(const VoucherSave& save) {
        const SaveOutcome outcome = saveVoucher(postingDatabase(), save);
        ASSERT_TRUE(outcome.saved) << outcome.message.toStdString();
    }
};

TEST_F(VoucherPosting, aLinePostsToItsAccountAndEveryAncestorAndASecondSavePostsOnlyTheDifference) {
    saved(newVoucher({line("120.01.001", 100, 0), line("320.01", 0, 100)}));
    // One debit of 100 on the leaf appears in full on all three levels. The balance is debit less
    // credit, so the credit branch below gives 0 - 100 = -100, with 100 in the ABS column.
    for (const char* code : {"120", "120.01", "120.01.001"}) {
        EXPECT_DOUBLE_EQ(balance(code, "YerelBorc"), 100) << code;
        EXPECT_DOUBLE_EQ(balance(code, "YerelBakiye"), 100) << code;
        EXPECT_DOUBLE_EQ(balance(code, "YerelBakiyeABS"), 100) << code;
        EXPECT_DOUBLE_EQ(balance(code, "DovizliBakiye"), 100) << code;
    }
    for (const char* code : {"320", "320.01"}) {
        EXPECT_DOUBLE_EQ(balance(code, "YerelAlacak"), 100) << code;
        EXPECT_DOUBLE_EQ(balance(code, "YerelBakiye"), -100) << code;
        EXPECT_DOUBLE_EQ(balance(code, "YerelBakiyeABS"), 100) << code;
    }
    // The sibling stays at zero: amounts climb to ancestors but do not spread sideways.
    EXPECT_DOUBLE_EQ(balance("320.02", "YerelAlacak"), 0);
    const auto lines = postingDatabase().rows(
        s("SELECT HESAPKODU, ANAHESAPKODU, ANAHESAPADI, FISTURU, YIL, AY, GUN, HESAPKODUTEMP, BORCTEMP "
          "FROM muhasebefisdetay ORDER BY SIRA"));
    ASSERT_EQ(lines.size(), 2u);
    // The main account is the part before the first dot, stored as a number: 120.01.001 gives 120.
    // This is why a main account such as X1 is refused in a later test.
    EXPECT_DOUBLE_EQ(lines[0].value(s("ANAHESAPKODU")).toDouble(), 120);
    EXPECT_EQ(lines[0].value(s("ANAHESAPADI")).toString(), s("Hesap 120"));
    EXPECT_EQ(lines[0].value(s("FISTURU")).toString(), s("MAHSUP FİŞİ"));
    EXPECT_EQ(lines[0].value(s("HESAPKODUTEMP")).toString(), s("120.01.001"));
    EXPECT_DOUBLE_EQ(lines[0].value(s("BORCTEMP")).toDouble(), 100);
    EXPECT_EQ(lines[0].value(s("YIL")).toInt(), 2026);
    EXPECT_EQ(lines[0].value(s("AY")).toInt(), 3);
    EXPECT_DOUBLE_EQ(lines[1].value(s("ANAHESAPKODU")).toDouble(), 320);

    // Saving an unchanged voucher must post a difference of zero. If the save added its lines
    // again, 120 would show 200 here.
    const QString before = snapshot(false);
    saved(reopened());
    EXPECT_EQ(snapshot(false), before);
    EXPECT_DOUBLE_EQ(balance("120", "YerelBorc"), 100);
    EXPECT_DOUBLE_EQ(balance("320", "YerelAlacak"), 100);

    VoucherSave changed = reopened();
    // Only the difference of 50 may reach the accounts: 100 + 50 = 150, where posting the full new
    // amount would give 250.
    changed.lines[0].debit = changed.lines[0].debitCurrency = 150;
    changed.lines[1].credit = changed.lines[1].creditCurrency = 150;
    saved(changed);
    for (const char* code : {"120", "120.01", "120.01.001"})
        EXPECT_DOUBLE_EQ(balance(code, "YerelBorc"), 150) << code;
    for (const char* code : {"320", "320.01"}) EXPECT_DOUBLE_EQ(balance(code, "YerelAlacak"), 150) << code;
    // The header keeps its own debit total, which has to follow the changed lines.
    EXPECT_DOUBLE_EQ(postingDatabase().scalar(s("SELECT BORC FROM muhasebefis")).toDouble(), 150);
}

// As doubles, 0.10 + 0.20 is not equal to 0.30, so the sides are compared as cents: 10 + 20 = 30.
// By the same rule 0.1000001 counts as 10 cents and balances 0.1, while 0.01 against 0.02 is one
// cent apart and is refused.
TEST_F(VoucherPosting, debitAndCreditBalanceAsSumsOfCents) {
    struct Case {
        std::vector<VoucherLine> lines;
        bool saves;
    };
    const Case cases[] = {
        {{line("120.01", 0.10, 0), line("120.01", 0.20, 0), line("320.01", 0, 0.30)}, true},
        {{line("120.01", 500, 0), line("320.01", 0, 400)}, false},
        {{line("120.01", 0.1, 0), line("320.01", 0, 0.1000001)}, true},
        {{line("120.01", 0.01, 0), line("320.01", 0, 0.02)}, false},
    };
    for (const Case& c : cases) {
        // Clears what an earlier accepted case stored, so each case starts from the same accounts.
        SetUp();
        const QString before = snapshot();
        const SaveOutcome outcome = saveVoucher(postingDatabase(), newVoucher(c.lines));
        EXPECT_EQ(outcome.saved, c.saves);
        if (!c.saves) {
            EXPECT_EQ(outcome.message, s("Borç Alacak Toplamları Eşit Olmalıdır"));
            EXPECT_EQ(snapshot(), before);
        }
    }
}

TEST_F(VoucherPosting, aLineTheChartCannotCarryRefusesTheWholeSaveWithNothingWritten) {
    // Removing the middle level leaves 120.01.001 with a missing parent although the line's own
    // account and 120 both exist.
    postingDatabase().exec(s("DELETE FROM hesapplani WHERE HesapKodu = '120.01'"));
    account("X1");
    account("X1.01");
    account("330.01");
    // 330.01 exists but has an empty name, and it gets the same message as 999.01, which does not
    // exist at all. Its parent 330 is created below, so the name is the sole reason for the
    // refusal.
    postingDatabase().exec(s("UPDATE hesapplani SET Aciklama1 = '' WHERE HesapKodu = '330.01'"));
    account("330");
    struct Case {
        VoucherLine bad;
        const char* message;
    };
    VoucherLine bothSides = line("320.01", 10, 10);
    VoucherLine noAccount = line("", 10, 0);
    const Case cases[] = {
        {line("120.01.001", 10, 0), "120.01 ana hesap kodu bulunamadı!"},
        {line("999.01", 10, 0), "Hesap Adını Boş Geçemezsiniz!"},
        {line("330.01", 10, 0), "Hesap Adını Boş Geçemezsiniz!"},
        {noAccount, "Hesap Adını Boş Geçemezsiniz!"},
        {line("X1.01", 10, 0), "Ana hesap kodu sayı olmalıdır: X1"},
        {bothSides, "Borç-Alacak Aynı Satırda olamaz"},
    };
    for (const Case& c : cases) {
        const QString before = snapshot();
        // The bad line stands between two good ones of 5, so failedLine must be 1, counted from
        // zero.
        std::vector<VoucherLine> lines{line("320.02", 5, 0), c.bad, line("320.01", 0, 5)};
        // A balancing credit is added, for example 10 for a debit of 10, so that the save is
        // refused for the line and not for unequal totals. The line with 10 on both sides already
        // cancels out and needs none.
        if (c.bad.debit != c.bad.credit)
            lines.push_back(line("320.01", 0, c.bad.debit - c.bad.credit));
        const SaveOutcome outcome = saveVoucher(postingDatabase(), newVoucher(lines));
        EXPECT_FALSE(outcome.saved) << c.message;
        EXPECT_EQ(outcome.message, s(c.message));
        EXPECT_EQ(outcome.failedLine, 1) << c.message;
        EXPECT_EQ(snapshot(), before) << c.message;
    }
    VoucherLine empty;
    // A line that names an account but has no amount is refused, unlike the line below with
    // neither, which is skipped.
    const SaveOutcome noAmount =
        saveVoucher(postingDatabase(), newVoucher({line("320.02", 5, 0), line("320.01", 0, 5), [] {
                                                       VoucherLine l;
                                                       l.account = s("320.01");
                                                       return l;
                                                   }()}));
    EXPECT_EQ(noAmount.message, s(" Tutar Alanaları Boş En Az Bir Parasal Değer Girilmelidir"));
    // A line left wholly empty is dropped, as the grid's last blank row.
    EXPECT_TRUE(
        saveVoucher(postingDatabase(), newVoucher({line("320.02", 5, 0), empty, line("320.01", 0, 5)}))
            .saved);
    // Three lines were passed in and two stored, so the blank one left no row.
    EXPECT_EQ(count("muhasebefisdetay"), 2);
}

TEST_F(VoucherPosting, aWindowLeftOpenWhileAnotherSavedIsRefusedAndTheOtherSaveStands) {
    saved(newVoucher({line("120.01.001", 100, 0), line("320.01", 0, 100)}));
    // Both windows are loaded before either saves and so hold the same change counter.
    VoucherSave a = reopened();
    VoucherSave b = reopened();
    a.lines[0].debit = a.lines[1].credit = 150;
    saved(a);
    // The edit balances at 120 on both sides, which leaves the outdated counter as the reason for
    // the refusal. A stale window raises StaleWindow; it does not come back as an outcome with
    // saved set to false.
    b.lines[0].debit = b.lines[1].credit = 120;
    const QString before = snapshot();
    EXPECT_THROW(saveVoucher(postingDatabase(), b), zitra::db::StaleWindow);
    EXPECT_EQ(snapshot(), before);
    EXPECT_DOUBLE_EQ(balance("120", "YerelBorc"), 150);
    EXPECT_DOUBLE_EQ(
        postingDatabase().scalar(s("SELECT BORC FROM muhasebefisdetay WHERE SIRA = 1")).toDouble(), 150);
    // A window whose voucher was deleted meanwhile is refused the same way.
    EXPECT_TRUE(deleteVoucher(postingDatabase(), a.header.key, reopened().loadedCounter.value(),
                              s("Yönetici"), kNow));
    // The counter in `a` dates from before its own save and the delete. The save must throw and
    // must not bring the voucher back, as the count of zero confirms.
    EXPECT_THROW(saveVoucher(postingDatabase(), a), zitra::db::StaleWindow);
    EXPECT_EQ(count("muhasebefis"), 0);
}

TEST_F(VoucherPosting, aNewVoucherWhoseNumberAnotherTookMovesOnToTheNextFreeOne) {
    // Both vouchers are built with number 1, as two windows would hold it before either had saved.
    const VoucherSave first = newVoucher({line("120.01", 10, 0), line("320.01", 0, 10)}, 1);
    const VoucherSave second = newVoucher({line("120.01", 20, 0), line("320.01", 0, 20)}, 1);
    EXPECT_EQ(saveVoucher(postingDatabase(), first).number, 1);
    // The number actually used comes back in the outcome, so a caller has to take it from there
    // and not from the header it passed in.
    EXPECT_EQ(saveVoucher(postingDatabase(), second).number, 2);
    EXPECT_DOUBLE_EQ(postingDatabase().scalar(s("SELECT BORC FROM muhasebefis WHERE FISNO = 1")).toDouble(),
                     10);
    EXPECT_DOUBLE_EQ(postingDatabase().scalar(s("SELECT BORC FROM muhasebefis WHERE FISNO = 2")).toDouble(),
                     20);
    EXPECT_EQ(postingDatabase().scalar(s("SELECT COUNT(*) FROM muhasebefisdetay WHERE FISNO = 2")).toInt(),
              2);
    // Both vouchers are posted: 10 + 20 = 30. Had the second overwritten the first, this would be
    // 20.
    EXPECT_DOUBLE_EQ(balance("120", "YerelBorc"), 30);
    EXPECT_EQ(nextVoucherNumber(postingDatabase(), first.header.key), 3);
}

TEST_F(VoucherPosting, movingALineToAnotherAccountOrSideMovesItsAmountsAndQuantity) {
    saved(newVoucher({line("120.01.001", 100, 0, 7), line("320.01", 0, 100, 3)}));
    VoucherSave moved = reopened();
    moved.lines[1].account = s("320.02");                     // the credit line changes account
    moved.lines[0].debit = moved.lines[0].debitCurrency = 0;  // the debit line changes side
    moved.lines[0].credit = moved.lines[0].creditCurrency = 100;
    // The 200 debit balances the two credits of 100, the original one and the one that has just
    // changed side.
    moved.lines.push_back(line("320.02", 200, 0));
    moved.lines.push_back(line("120.01", 0, 0));
    moved.lines.back().debitCurrency = 5;  // a currency amount alone still posts
    saved(moved);
    // The old account returns to zero in amount and quantity, so a moved line is taken off where
    // it was stored and posted afresh where it now stands.
    EXPECT_DOUBLE_EQ(balance("320.01", "YerelAlacak"), 0);
    EXPECT_DOUBLE_EQ(balance("320.01", "BirimliAlacak"), 0);
    EXPECT_DOUBLE_EQ(balance("320.02", "YerelAlacak"), 100);
    EXPECT_DOUBLE_EQ(balance("320.02", "YerelBorc"), 200);
    EXPECT_DOUBLE_EQ(balance("320.02", "BirimliAlacak"), 3);
    // 320.02 now carries 200 debit and 100 credit, which leaves 100 on its parent 320.
    EXPECT_DOUBLE_EQ(balance("320", "YerelBakiye"), 100);
    EXPECT_DOUBLE_EQ(balance("120.01.001", "YerelBorc"), 0);
    EXPECT_DOUBLE_EQ(balance("120.01.001", "YerelAlacak"), 100);
    EXPECT_DOUBLE_EQ(balance("120.01.001", "BirimliBorc"), 0);
    EXPECT_DOUBLE_EQ(balance("120.01.001", "BirimliAlacak"), 7);
    // The quantity of 7 followed its line to the credit side, so the quantity balance is 0 - 7 =
    // -7.
    EXPECT_DOUBLE_EQ(balance("120", "BirimliBakiye"), -7);
    EXPECT_DOUBLE_EQ(balance("120.01", "DovizliBorc"), 5);
    EXPECT_DOUBLE_EQ(balance("120", "YerelBakiye"), -100);
    EXPECT_DOUBLE_EQ(balance("120", "YerelBakiyeABS"), 100);

    // A currency amount changed alone still reaches the currency columns.
    VoucherSave currency = reopened();
    // Local totals are unchanged and the save goes through, although the currency sides differ:
    // 205 debit against 190 credit. Equality is required of the local amounts alone.
    currency.lines[1].creditCurrency = 90;
    saved(currency);
    EXPECT_DOUBLE_EQ(balance("320.02", "DovizliAlacak"), 90);
    EXPECT_DOUBLE_EQ(balance("320", "DovizliAlacak"), 90);
    EXPECT_DOUBLE_EQ(balance("320", "YerelAlacak"), 100);
}

TEST_F(VoucherPosting, aDeletedLineIsReversedAndArchivedOnlyWhenTheBalancedVoucherIsSaved) {
    saved(newVoucher({line("120.01", 60, 0), line("120.01.001", 40, 0), line("320.01", 0, 100)}));
    VoucherSave edited = reopened();
    // The sequence is read before the erase, after which index 1 refers to a different line.
    const int removed = edited.lines[1].sequence;
    edited.lines.erase(edited.lines.begin() + 1);
    // Taking the line out of `lines` goes together with listing its sequence here; the archive
    // check below expects one row for it.
    edited.deletedLines.push_back(removed);
    // The stored voucher stays whole while what is left does not balance.
    EXPECT_EQ(saveVoucher(postingDatabase(), edited).message, s("Borç Alacak Toplamları Eşit Olmalıdır"));
    EXPECT_DOUBLE_EQ(balance("120.01.001", "YerelBorc"), 40);
    edited.lines.push_back(line("120.01", 40, 0));
    saved(edited);
    EXPECT_DOUBLE_EQ(balance("120.01.001", "YerelBorc"), 0);
    // The kept 60 and the new 40 are both on 120.01, and the parent 120 stays at 100 because the
    // removed 40 came off as the new 40 went on.
    EXPECT_DOUBLE_EQ(balance("120.01", "YerelBorc"), 100);
    EXPECT_DOUBLE_EQ(balance("120", "YerelBorc"), 100);
    const auto sequences = postingDatabase().rows(s("SELECT SIRA FROM muhasebefisdetay ORDER BY SIRA"));
    ASSERT_EQ(sequences.size(), 3u);
    // Sequences 1, 2 and 3 were stored and 2 was removed, so the new line gets 4 and the rows read
    // 1, 3, 4.
    EXPECT_EQ(sequences[2].value(s("SIRA")).toInt(), 4);  // a new line never reuses a deleted line's number
    const auto cop = postingDatabase().rows(
        s("SELECT FIRMAADI, BELGENO, ACIKLAMA, TUTAR, KULLANICIADI, ISLEMTURU FROM cop"));
    ASSERT_EQ(cop.size(), 1u);
    // Account code and name are joined with nothing between them.
    EXPECT_EQ(cop[0].value(s("FIRMAADI")).toString(), s("120.01.001Hesap 120.01.001"));
    EXPECT_EQ(cop[0].value(s("ACIKLAMA")).toString(), s("Muhasebe FişiMakbuz No:=1"));
    EXPECT_DOUBLE_EQ(cop[0].value(s("TUTAR")).toDouble(), 40);
    // The voucher's kind is archived whole, so the deleted-records viewer lists it under its own kind.
    EXPECT_EQ(cop[0].value(s("ISLEMTURU")).toString(), s("1000"));
}

TEST_F(VoucherPosting, aVoucherDeleteReversesTheStoredValuesNotTheWindowsEdits) {
    saved(newVoucher({line("120.01.001", 100, 0, 4), line("320.01", 0, 100)}));
    VoucherSave window = reopened();
    // deleteVoucher takes a key and a counter but no lines, so this edit cannot reach it. A
    // reversal based on the edited line would take off 0 and leave 100 on the accounts.
    window.lines[0].debit = 0;  // cleared in the grid, never saved
    EXPECT_TRUE(
        deleteVoucher(postingDatabase(), window.header.key, *window.loadedCounter, s("Yönetici"), kNow));
    for (const char* code : {"120", "120.01", "120.01.001", "320", "320.01"})
        for (const char* column : {"YerelBorc", "YerelAlacak", "YerelBakiye", "DovizliBakiye", "BirimliBorc"})
            EXPECT_DOUBLE_EQ(balance(code, column), 0) << code << ' ' << column;
    EXPECT_EQ(count("muhasebefis"), 0);
    EXPECT_EQ(count("muhasebefisdetay"), 0);
    // The archive gets one row per line, so this two-line voucher leaves two.
    EXPECT_EQ(count("cop"), 2);
    // Deleting a voucher that is already gone returns false, whereas saving one from a stale
    // window throws.
    EXPECT_FALSE(
        deleteVoucher(postingDatabase(), window.header.key, *window.loadedCounter, s("Yönetici"), kNow));

    // A header whose lines are all gone is deleted too.
    saved(newVoucher({line("120.01", 10, 0), line("320.01", 0, 10)}, 5));
    postingDatabase().exec(s("DELETE FROM muhasebefisdetay"));
    const auto bare = loadVoucher(postingDatabase(), {QString::fromLatin1(zitra::testing::kCompany), 40, 5});
    ASSERT_TRUE(bare.has_value());
    // A header without lines still loads, with an empty list; a result with no value is a
    // different case.
    EXPECT_TRUE(bare->lines.empty());
    EXPECT_TRUE(deleteVoucher(postingDatabase(), bare->header.key, bare->changeCounter, s("Yönetici"), kNow));
    EXPECT_EQ(count("muhasebefis"), 0);
}

TEST_F(VoucherPosting, twoUsersPostingToOneAccountAtOnceLoseNothing) {
    constexpr int kEach = 8;
    const auto user = [](const char* name, const char* debitAccount) {
        // The connection is opened inside the thread, so the two users work as separate sessions
        // and not through one shared connection.
        auto connection = zitra::testing::openConnection(QString::fromLatin1(name));
        for (int i = 0; i < kEach; ++i) {
            // Both users are offered the same next number; the later save moves on to a free one.
            VoucherSave save = newVoucher(
                {line(debitAccount, 10.01, 0), line("320.01", 0, 10.01)},
                nextVoucherNumber(*connection, {QString::fromLatin1(zitra::testing::kCompany), 40}));
            EXPECT_TRUE(saveVoucher(*connection, save).saved);
        }
    };
    // The users debit different accounts but meet on 120.01, 120, 320.01 and 320, where a balance
    // that was read, changed and written back without protection would lose amounts.
    std::thread first(user, "user-a", "120.01");
    std::thread second(user, "user-b", "120.01.001");
    first.join();
    second.join();
    EXPECT_EQ(count("muhasebefis"), 2 * kEach);
    // Sixteen saves of 10.01 make 160.16. The tolerance allows for rounding in repeated addition
    // and is far smaller than one lost posting.
    EXPECT_NEAR(balance("320", "YerelAlacak"), 2 * kEach * 10.01, 1e-9);
    EXPECT_NEAR(balance("120", "YerelBorc"), 2 * kEach * 10.01, 1e-9);
    EXPECT_NEAR(balance("120.01", "YerelBakiye"), 2 * kEach * 10.01, 1e-9);
    // One user alone posts to this leaf, hence 8 saves and 80.08.
    EXPECT_NEAR(balance("120.01.001", "YerelBorc"), kEach * 10.01, 1e-9);
}

TEST_F(VoucherPosting, aSaveOrDeleteThatFailsAtAnyStatementLeavesEverythingAsItWas) {
    saved(newVoucher({line("120.01.001", 100, 0, 2), line("320.01", 0, 60), line("320.01", 0, 40)}));
    // Combines a moved line, a removed line and a changed amount, so the failure loop runs through
    // all three kinds of change. The remaining credit is raised from 60 to 100 to keep the voucher
    // balanced. It reloads on each call, because an attempt needs the current counter.
    const auto edits = [] {
        VoucherSave s2 = reopened();
        s2.lines[0].account = QString::fromLatin1("120.01");
        // The sequence has to be taken before the next line erases the element.
        s2.deletedLines.push_back(s2.lines[2].sequence);
        s2.lines.erase(s2.lines.begin() + 2);
        s2.lines[1].credit = 100;
        return s2;
    };
    struct Step {
        const char* name;
        std::function<void()> run;
    };
    const Step steps[] = {
        {"new voucher",
         [] {
             saveVoucher(postingDatabase(), newVoucher({line("120.01", 7, 0), line("320.02", 0, 7)}, 9));
         }},
        {"loaded voucher", [&] { saveVoucher(postingDatabase(), edits()); }},
        {"delete",
         [] {
             const VoucherSave w = reopened();
             deleteVoucher(postingDatabase(), w.header.key, *w.loadedCounter, s("Yönetici"), kNow);
         }},
    };
    for (const Step& step : steps) {
        const QString before = snapshot();
        int statements = 0;
        // Makes statement 1 fail, then 2, and so on until a run gets through, which happens once n
        // is beyond the last statement the step issues. The count starts at 1 because 0 switches
        // the failure off. If no run succeeded below 200, `statements` would stay 0 and the check
        // after the loop would report it.
        for (int n = 1; n < 200; ++n) {
            // The failure is armed before the step runs, so for the change and the delete the
            // statements that reload the voucher are failed in turn as well.
            postingDatabase().failStatementAt(n);
            bool failed = false;
            try {
                step.run();
            } catch (const std::exception&) {
                failed = true;
            }
            // Must be switched off before the snapshot, whose own queries could otherwise hit the
            // armed failure.
            postingDatabase().failStatementAt(0);
            if (!failed) {
                statements = n;
                break;
            }
            EXPECT_EQ(snapshot(), before) << step.name << " failing at statement " << n;
        }
        EXPECT_GT(statements, 2) << step.name;
        // The last attempt succeeded and changed the data, so the starting voucher is rebuilt for
        // the next step.
        SetUp();
        saved(newVoucher({line("120.01.001", 100, 0, 2), line("320.01", 0, 60), line("320.01", 0, 40)}));
    }
}

// A closing or payroll voucher runs to thousands of lines: its save, a later change and its delete each bind
// a bounded number of values a statement, and the save failing at any statement leaves nothing behind.
TEST_F(VoucherPosting, aVoucherOfFiveThousandLinesIsSavedChangedAndDeletedAndAFailedSaveLeavesNothing) {
    constexpr int kAccounts = 50;
    constexpr int kLines = 5000;
    account("770");
    std::vector<QByteArray> codes;
    for (int a = 1; a <= kAccounts; ++a) {
        // The number is padded to two digits, giving 770.01 up to 770.50, all directly under 770.
        codes.push_back(QStringLiteral("770.%1").arg(a, 2, 10, QLatin1Char('0')).toLatin1());
        account(codes.back().constData());
    }
    // Pairs of lines: a debit on one of the first 25 accounts and the same amount credited to one of the
    // last 25, so the voucher balances; each account's expected balance is the sum of its lines in cents.
    // Each round of 25 pairs has one amount and meets every account once, so the accounts of a side move
    // alike and the save runs few statements, each of them made to fail below.
    std::vector<VoucherLine> lines;
    // Keyed by the account's index from 0, with debits positive and credits negative. Whole cents
    // keep the expected sums exact over the 100 lines each account receives.
    std::map<int, long long> cents;
    for (int k = 0; k < kLines / 2; ++k) {
        const int round = k / 25;
        // For k = 26 the round is 1, so the amount is 100 + 25 + 1 = 126 cents, debited to account
        // 1 and credited to account 25 + 182 % 25 = 32.
        const long long amount = 100 + 25 * (round % 13) + round % 7;
        const int debitAccount = k % 25;
        // 7 and 25 have no common factor, so 25 consecutive pairs reach all 25 credit accounts
        // once, in a different order from the debits.
        const int creditAccount = 25 + (k * 7) % 25;
        lines.push_back(line(codes[debitAccount].constData(), amount / 100.0, 0));
        lines.push_back(line(codes[creditAccount].constData(), 0, amount / 100.0));
        cents[debitAccount] += amount;
        cents[creditAccount] -= amount;
    }
    const auto expectBalances = [&](const char* step) {
        for (int a = 0; a < kAccounts; ++a)
            EXPECT_NEAR(balance(codes[a].constData(), "YerelBakiye"), cents[a] / 100.0, 1e-6)
                << step << ' ' << codes[a].constData();
        // The parent receives both sides of all the pairs, so it must come to zero whatever the
        // single amounts are.
        EXPECT_NEAR(balance("770", "YerelBakiye"), 0, 1e-6) << step;
    };
    int mostValues = 0;
    // Stays installed through the failed saves, the change and the delete, so the maximum covers
    // all of them.
    postingDatabase().setStatementHook([&](const QString&, const QVariantList& params) {
        mostValues = std::max(mostValues, int(params.size()));
    });

    // Failed at each of its statements in turn, the save leaves every table as it was.
    const QString before = snapshot();
    int statements = 0;
    for (int n = 1; n < 400 && statements == 0; ++n) {
        postingDatabase().failStatementAt(n);
        bool failed = false;
        try {
            // A refused save counts as failed here as well as a thrown one; otherwise a refusal
            // would end the loop as if the voucher had been stored.
            failed = !saveVoucher(postingDatabase(), newVoucher(lines)).saved;
        } catch (const std::exception&) {
            failed = true;
        }
        // Taken right after the save, before the snapshot runs queries of its own.
        const int ran = postingDatabase().statementCount();
        postingDatabase().failStatementAt(0);
        if (!failed)
            statements = n;
        else
            ASSERT_EQ(snapshot(), before) << "failing at statement " << n;
        // A save that fails before the statement made to fail fails by itself.
        ASSERT_FALSE(failed && ran < n) << "the save failed at statement " << ran << " of its own";
    }
    ASSERT_GT(statements, 5);
    EXPECT_EQ(count("muhasebefisdetay"), kLines);
    // A minimum of 1, a maximum of 5000 and 5000 distinct values together mean the sequence runs
    // without gaps or repeats.
    const auto sequences =
        postingDatabase()
            .rows(s("SELECT MIN(SIRA) AS FIRST, MAX(SIRA) AS LAST, COUNT(DISTINCT SIRA) AS DISTINCTS "
                    "FROM muhasebefisdetay"))
            .front();
    EXPECT_EQ(sequences.value(s("FIRST")).toInt(), 1);
    EXPECT_EQ(sequences.value(s("LAST")).toInt(), kLines);
    EXPECT_EQ(sequences.value(s("DISTINCTS")).toInt(), kLines);
    expectBalances("saved");

    // Reopened, ten lines changed: five debits and their credits raised by 10,00.
    VoucherSave changed = reopened();
    ASSERT_EQ(changed.lines.size(), std::size_t(kLines));
    for (int pair = 0; pair < 5; ++pair) {
        VoucherLine& debit = changed.lines[std::size_t(pair * 998)];
        VoucherLine& credit = changed.lines[std::size_t(pair * 998 + 1)];
        debit.debit = debit.debitCurrency = debit.debit + 10;
        credit.credit = credit.creditCurrency = credit.credit + 10;
        cents[pair * 499 % 25] += 1000;
        cents[25 + (pair * 499 * 7) % 25] -= 1000;
    }
    saved(changed);
    EXPECT_EQ(count("muhasebefisdetay"), kLines);
    expectBalances("changed");

    const VoucherSave window = reopened();
    EXPECT_TRUE(
        deleteVoucher(postingDatabase(), window.header.key, *window.loadedCounter, s("Yönetici"), kNow));
    for (int a = 0; a < kAccounts; ++a)
        EXPECT_DOUBLE_EQ(balance(codes[a].constData(), "YerelBakiye"), 0) << codes[a].constData();
    EXPECT_EQ(count("muhasebefis"), 0);
    EXPECT_EQ(count("muhasebefisdetay"), 0);
    EXPECT_EQ(count("cop"), kLines);
    // The hook refers to a local variable and the database outlives this test, so it has to be
    // removed before the function returns.
    postingDatabase().setStatementHook({});
    // The bound holds for a single statement. At 14 values a line, 5000 lines in one statement
    // would already bind 70000, so long vouchers have to be written in portions.
    EXPECT_LE(mostValues, 65535);
}

}  // namespace

namespace {

TEST(VoucherFigures, totalsConversionsAndWordsFollowTheTypedAmountsAtTwoDecimals) {
    auto line = [](double debit, double credit, double debitCurrency, double creditCurrency) {
        VoucherLine l;
        l.debit = debit;
        l.credit = credit;
        l.debitCurrency = debitCurrency;
        l.creditCurrency = creditCurrency;
        return l;
    };
    const VoucherTotals totals =
        voucherTotals({line(0.10, 0, 0.05, 0), line(0.20, 0, 0.1, 0), line(0, 0.35, 0, 0.175)});
    EXPECT_DOUBLE_EQ(totals.debit, 0.30);
    EXPECT_DOUBLE_EQ(totals.debitCurrency, 0.15);
    // The exact sum is 0.35, while the currency credit of 0.175 below is rounded to two decimals
    // and becomes 0.18.
    EXPECT_DOUBLE_EQ(totals.credit, 0.35);
    EXPECT_DOUBLE_EQ(totals.creditCurrency, 0.18);
    // Debit is 0.30 and credit 0.35, yet the difference is positive, so it is not simply debit
    // less credit.
    EXPECT_DOUBLE_EQ(totals.difference, 0.05);

    struct Case {
        double typed, rate, currency, local;
    };
    // Conversion to currency divides by the rate and rounds to cents: 100 / 3 gives 33.33. A rate
    // of 0 yields 0 instead of a division by zero. 1.005 must become 1.01 even though the nearest
    // double lies slightly below it, so plain rounding of the binary value is not enough.
    for (const Case& c : {Case{100, 3, 33.33, 300}, Case{10.05, 1, 10.05, 10.05}, Case{50, 0, 0, 0},
                          Case{1.005, 1, 1.01, 1.01}})
        EXPECT_DOUBLE_EQ(zitra::receipt_slip::toCurrency(c.typed, c.rate), c.currency)
            << c.typed << " at " << c.rate;
    // The opposite conversion multiplies: 2.5 * 3.333 = 8.3325 gives 8.33, and a rate of 0 again
    // gives 0.
    EXPECT_DOUBLE_EQ(zitra::receipt_slip::toLocal(33.335, 1), 33.34);
    EXPECT_DOUBLE_EQ(zitra::receipt_slip::toLocal(7, 0), 0);
    EXPECT_DOUBLE_EQ(zitra::receipt_slip::toLocal(2.5, 3.333), 8.33);
    // With 25 cents present, the words end in the small unit, and the large unit is followed by
    // two spaces, which belong to the expected text.
    EXPECT_TRUE(zitra::receipt_slip::voucherWords(150.25).endsWith(s(" KR")));
    EXPECT_TRUE(zitra::receipt_slip::voucherWords(150.25).contains(s(" YTL  ")));
}

}  // namespace
