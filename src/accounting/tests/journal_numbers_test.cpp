// The journal numbers the voucher saves and deletes give: consecutive per company and year in the journal's
// order, with no gap and no repeat, also when two clients save at once.
#include <gtest/gtest.h>

#include <thread>

#include "accounting/voucher_posting.h"
#include "accounting_windows.h"
#include "db/transaction.h"

using namespace zitra::accounting;
using zitra::text::s;

namespace {

// Saves, redates and deletes vouchers in the shared test database, then compares the journal read
// back from the tables with the expected one after each step. The helpers are static and keep no
// state: what one call stores, journal() later reads from muhasebefis and its detail lines.
// Changes and deletes go through reopened(), which supplies the key, the lines and the change
// counter of the voucher as it stands. The threaded test writes through a connection per client
// instead and checks the numbers once both are done.
struct JournalDesk : zitra::accounting::test::AccountingRun {
    JournalDesk() : AccountingRun({"100", "600"}, QDate(2026, 12, 20)) {
        zitra::testing::clearTables({"yevmiyekilidi"});
    }

    // A new voucher of `kind` on `date`; returns its number.
    static int voucher(int kind, const QDate& date) {
        store({kind, date, {{"100", 10, 0}, {"600", 0, 10}}});
        // The new voucher is taken to be the highest FISNO of its kind, so numbers must rise
        // within a kind and nothing else may store that kind in between.
        return zitra::testing::testDatabase()
            .scalar(s("SELECT MAX(FISNO) FROM muhasebefis WHERE FISTUR = ?"), {kind})
            .toInt();
    }

    static VoucherSave reopened(int kind, int number) {
        const auto stored = loadVoucher(zitra::testing::testDatabase(), {company(), kind, number, 1, 1});
        // ASSERT_TRUE returns without a value and compiles only in void functions, hence
        // EXPECT_TRUE here and an empty save returned by hand below.
        EXPECT_TRUE(stored);
        VoucherSave save;
        if (!stored)
            return save;
        save.header = stored->header;
        save.lines = stored->lines;
        save.loadedCounter = stored->changeCounter;
        return save;
    }
    // Kind and number stay, only the date changes, so the voucher keeps its key while its place in
    // the journal moves. A failed ASSERT_TRUE ends this helper, not the test that called it.
    static void redate(int kind, int number, const QDate& date) {
        VoucherSave save = reopened(kind, number);
        save.header.date = date;
        ASSERT_TRUE(saveVoucher(zitra::testing::testDatabase(), save).saved);
    }
    static void remove(int kind, int number) {
        const VoucherSave window = reopened(kind, number);
        ASSERT_TRUE(deleteVoucher(zitra::testing::testDatabase(), window.header.key, *window.loadedCounter,
                                  s("Yönetici"), QDateTime(QDate(2026, 12, 20), QTime(9, 0))));
    }

    // The journal as "year: kind/number=journal number ...", in the journal's order. Every line carries its
    // voucher's number.
    static QString journal() {
        auto& db = zitra::testing::testDatabase();
        // Checked on every call of journal(), and over all companies, so each step of a test also
        // covers the detail lines.
        EXPECT_EQ(
            db.scalar(s("SELECT COUNT(*) FROM muhasebefisdetay d JOIN muhasebefis f ON f.SIRKOD = d.SIRKOD "
                        "AND f.FISTUR = d.FISTUR AND f.FISNO = d.FISNO WHERE d.YEVMIYENO <> f.YEVMIYENO"))
                .toInt(),
            0);
        QStringList years;
        int year = 0;
        QStringList entries;
        // Sorted by date, kind and voucher number but not by YEVMIYENO, so a wrongly given number
        // shows up in the text instead of changing the order.
        for (const QVariantMap& row :
             db.rows(s("SELECT YEAR(FISTAR) AS Y, FISTUR, FISNO, YEVMIYENO FROM muhasebefis WHERE SIRKOD = ? "
                       "ORDER BY FISTAR, FISTUR, FISNO"),
                     {company()})) {
            // A change of year closes the group before it. The starting 0 differs from the first
            // row's year, but entries is still empty then, so no group "0:" is written.
            if (row.value(s("Y")).toInt() != year) {
                if (!entries.isEmpty())
                    years << QString::number(year) + s(": ") + entries.join(u' ');
                entries.clear();
                year = row.value(s("Y")).toInt();
            }
            entries << QStringLiteral("%1/%2=%3")
                           .arg(row.value(s("FISTUR")).toInt())
                           .arg(row.value(s("FISNO")).toInt())
                           .arg(row.value(s("YEVMIYENO")).toInt());
        }
        // The last year has no later row to close it. With no vouchers at all the result is an
        // empty string.
        if (!entries.isEmpty())
            years << QString::number(year) + s(": ") + entries.join(u' ');
        return years.join(s(", "));
    }
};

// The letters a to e hold voucher numbers, which fill the part before each "="; the literal after
// it is the expected journal number.
TEST(JournalNumbers, everySaveAndDeleteKeepsTheYearsNumbersConsecutiveInTheJournalsOrder) {
    JournalDesk desk;
    const QDate may(2026, 5, 10);
    const int a = JournalDesk::voucher(40, may);
    EXPECT_EQ(JournalDesk::journal(), s("2026: 40/%1=1").arg(a));
    // Of one day, the kinds come in order: a receipt voucher (20) before the transfer (40).
    const int b = JournalDesk::voucher(20, may);
    // Both dates lie before those already stored, so b and a are pushed up: d takes 1, c 2, b 3
    // and a 4. The voucher of 2025 starts a count of its own at 1.
    const int c = JournalDesk::voucher(40, QDate(2026, 3, 1));
    const int d = JournalDesk::voucher(10, QDate(2026, 1, 1));
    const int e = JournalDesk::voucher(40, QDate(2025, 12, 31));
    EXPECT_EQ(JournalDesk::journal(),
              s("2025: 40/%1=1, 2026: 10/%2=1 40/%3=2 20/%4=3 40/%5=4").arg(e).arg(d).arg(c).arg(b).arg(a));

    // A window open on a voucher whose number moves since can still save it: the number is no edit of the
    // voucher.
    const VoucherSave openWindow = JournalDesk::reopened(40, e);
    // From 1 March to 1 June, c passes the two vouchers of May: b drops from 3 to 2, a from 4 to
    // 3, and c becomes 4.
    JournalDesk::redate(40, c, QDate(2026, 6, 1));
    EXPECT_EQ(JournalDesk::journal(),
              s("2025: 40/%1=1, 2026: 10/%2=1 20/%3=2 40/%4=3 40/%5=4").arg(e).arg(d).arg(b).arg(a).arg(c));
    // Moved into another year, a voucher leaves no gap behind and takes its place there.
    JournalDesk::redate(40, a, QDate(2025, 6, 1));
    EXPECT_EQ(JournalDesk::journal(),
              s("2025: 40/%1=1 40/%2=2, 2026: 10/%3=1 20/%4=2 40/%5=3").arg(a).arg(e).arg(d).arg(b).arg(c));
    JournalDesk::remove(20, b);
    EXPECT_EQ(JournalDesk::journal(),
              s("2025: 40/%1=1 40/%2=2, 2026: 10/%3=1 40/%4=2").arg(a).arg(e).arg(d).arg(c));

    // The window's own journal number is never written back over the given one.
    VoucherSave stale = openWindow;
    // The description makes this a real edit. The 7 matches neither the 1 that e had when the
    // window opened nor its present 2.
    stale.header.description = s("YIL SONU");
    stale.header.journalNumber = 7;
    const SaveOutcome outcome = saveVoucher(zitra::testing::testDatabase(), stale);
    ASSERT_TRUE(outcome.saved) << outcome.message.toStdString();
    EXPECT_EQ(outcome.journalNumber, 2);
    EXPECT_EQ(JournalDesk::journal(),
              s("2025: 40/%1=1 40/%2=2, 2026: 10/%3=1 40/%4=2").arg(a).arg(e).arg(d).arg(c));
}

TEST(JournalNumbers, twoClientsSavingAtOnceNeverShareANumber) {
    JournalDesk desk;
    constexpr int kEach = 12;
    // Each client writes a kind of its own, so voucher keys never collide and the journal numbers
    // are what the two compete for.
    const auto client = [](const char* name, int kind, int firstDay) {
        auto connection = zitra::testing::openConnection(QString::fromLatin1(name));
        // As 7 and 12 share no factor, i * 7 % 12 gives each of 0 to 11 once, out of order: 0, 7,
        // 2, 9... Doubled, the first client gets the even day offsets and the second the odd ones,
        // 24 different dates from 1 to 24 January.
        for (int i = 0; i < kEach; ++i) {
            VoucherSave save;
            save.header.key = {JournalDesk::company(), kind,
                               nextVoucherNumber(*connection, {JournalDesk::company(), kind}), 1, 1};
            // The two clients' dates interleave, so each save moves numbers the other gave.
            save.header.date = QDate(2026, 1, 1).addDays(firstDay + 2 * ((i * 7) % kEach));
            for (const auto& [code, debit, credit] :
                 {std::tuple{"100", 5.0, 0.0}, std::tuple{"600", 0.0, 5.0}}) {
                VoucherLine line;
                line.account = s(code);
                line.debit = line.debitCurrency = debit;
                line.credit = line.creditCurrency = credit;
                save.lines.push_back(line);
            }
            // The voucher number was picked before this call and stays the same however often the
            // save runs, which works because no other client stores this kind.
            const SaveOutcome outcome =
                zitra::db::retryOnConflict(*connection, [&] { return saveVoucher(*connection, save); });
            EXPECT_TRUE(outcome.saved) << outcome.message.toStdString();
        }
    };
    std::thread first(client, "journal-a", 40, 0);
    std::thread second(client, "journal-b", 20, 1);
    // Both clients must be done before the totals are read; a std::thread destroyed while still
    // joinable would also end the program.
    first.join();
    second.join();
    auto& db = zitra::testing::testDatabase();
    const QVariantMap numbers = db.rows(s("SELECT COUNT(*) AS N, COUNT(DISTINCT YEVMIYENO) AS D, "
                                          "MIN(YEVMIYENO) AS LO, MAX(YEVMIYENO) AS HI "
                                          "FROM muhasebefis WHERE SIRKOD = ?"),
                                        {JournalDesk::company()})
                                    .front();
    // Together these four leave no room for a gap: 24 different whole numbers between 1 and 24
    // must be all of them. The dates all fall in 2026, so a single count applies.
    EXPECT_EQ(numbers.value(s("N")).toInt(), 2 * kEach);
    EXPECT_EQ(numbers.value(s("D")).toInt(), 2 * kEach);
    EXPECT_EQ(numbers.value(s("LO")).toInt(), 1);
    EXPECT_EQ(numbers.value(s("HI")).toInt(), 2 * kEach);
    // And in the journal's order.
    int expected = 0;
    for (const QVariantMap& row :
         db.rows(s("SELECT YEVMIYENO FROM muhasebefis WHERE SIRKOD = ? ORDER BY FISTAR, FISTUR, FISNO"),
                 {JournalDesk::company()}))
        EXPECT_EQ(row.value(s("YEVMIYENO")).toInt(), ++expected);
    // Each entry holds one "=", and the call also runs the check of the detail lines.
    EXPECT_EQ(JournalDesk::journal().count(u'='), 2 * kEach);
}

}  // namespace
