/*
 * Checks how fiscal calendars and overhead cards are saved, found and deleted, against a real test
 * database. The fixture clears the tables before each test; rows then come from storeCalendar or
 * from the save functions, and are read back to see what was really stored. A refused calendar
 * save comes back as a value with its message, while a row changed since it was loaded shows as
 * db::StaleWindow. One test overlaps two saves, using further connections and a thread.
 */
#include <gtest/gtest.h>

#include <QThread>
#include <thread>

#include "costing_fixture.h"
#include "db/change_counter.h"
#include "planning/calendar_store.h"
#include "planning/overhead_cards.h"

namespace zitra::planning::test {
namespace {

class CalendarStoreTest : public ::testing::Test {
  protected:
    void SetUp() override { clearCostingTables(); }
    // Company, period and period code: the same 1 and 1 as DONEM and DONEMKODU in the SQL further
    // down.
    CostingScope scope{costingCompany(), 1, 1};
    // Carries no SURUM, so it stands for a calendar just typed in; edits start from a row read
    // with findCalendarRow instead.
    static QVariantMap calendar(double code, const QDate& first, const QDate& last,
                                const QString& name = QStringLiteral("NİSAN")) {
        return {{"KODU", code}, {"ADI", name}, {"BASLANGICTARIHI", first}, {"BITISTARIHI", last}};
    }
    // Pass false for `asNew` when saving a loaded row, otherwise its own code counts as taken.
    std::optional<CalendarRefusal> save(const QVariantMap& c, bool asNew = true) {
        return saveCalendar(costingDb(), scope, c, asNew);
    }
};

TEST_F(CalendarStoreTest, aRangeIsTakenOnlyAfterEveryOtherCalendar) {
    storeCalendar(1, QDate(2026, 3, 1), QDate(2026, 3, 31));
    struct Case {
        QDate first;
        QDate last;
        QString message;  // empty: saved
        QString column;
    };
    // All are tried against 1 to 31 March. In turn: start before 1 March, start equal to it, end
    // (20 March) before 31 March, end equal to it, start (10 March) before 31 March with a later
    // end, start equal to 31 March. The first free day, 1 April, is accepted, even as a range of
    // one day. That case must stay last: it stores code 2, which the others need unused.
    const Case cases[] = {
        {QDate(2026, 2, 1), QDate(2026, 2, 28),
         "Başlangıç Tarihi Başka Bir Mali Takvimin Başlangıç Tarihinden Küçük", "BASLANGICTARIHI"},
        {QDate(2026, 3, 1), QDate(2026, 4, 30), "Başlangıç Tarihi Başka Bir Mali Takviminde Kullanılmıştır",
         "BASLANGICTARIHI"},
        {QDate(2026, 3, 10), QDate(2026, 3, 20),
         "Bitiş Tarihi Başka Bir Mali Takvimin Başlangıç Tarihinden Küçük", "BITISTARIHI"},
        {QDate(2026, 3, 10), QDate(2026, 3, 31), "Bitiş Tarihi Başka Bir Mali Takviminde Kullanılmıştır",
         "BITISTARIHI"},
        {QDate(2026, 3, 10), QDate(2026, 4, 30),
         "Başlangıç Tarihi Önceki Dönemlerin Bitiş Tarihinden Küçük olmamlıdır", "BASLANGICTARIHI"},
        {QDate(2026, 3, 31), QDate(2026, 4, 30),
         "Başlangıç Tarihi Önceki Dönemlerin Bitiş Tarihine eşit olmamalıdır", "BASLANGICTARIHI"},
        {QDate(2026, 4, 1), QDate(2026, 4, 1), "", ""},
    };
    for (const Case& c : cases) {
        const auto refusal = save(calendar(2, c.first, c.last));
        if (c.message.isEmpty()) {
            EXPECT_FALSE(refusal) << qPrintable(refusal->message);
            continue;
        }
        // Has to stop the test when there is no refusal, because the lines below read through it.
        ASSERT_TRUE(refusal) << qPrintable(c.message);
        EXPECT_EQ(refusal->message, c.message);
        EXPECT_EQ(refusal->column, c.column);
        EXPECT_TRUE(refusal->clears);
        // A refusal writes nothing, which also leaves code 2 free for the next case.
        EXPECT_FALSE(findCalendarRow(costingDb(), scope, 2));
    }
    const auto stored = findCalendarRow(costingDb(), scope, 2);
    ASSERT_TRUE(stored);
    // The saved map has no ONAY; a new calendar starts at 0, not yet closed.
    EXPECT_EQ(stored->value("ONAY").toInt(), 0);
    EXPECT_EQ(stored->value("ADI").toString(), "NİSAN");
}

TEST_F(CalendarStoreTest, theFieldsAreCheckedInOrder) {
    const QDate d(2026, 3, 1);
    // Each of the first four leaves out one field and is otherwise complete, so the message can
    // come from that field alone. The last has every field but ends on 28 February, one day before
    // its start.
    const std::pair<QVariantMap, QString> cases[] = {
        {{{"ADI", "X"}, {"BASLANGICTARIHI", d}, {"BITISTARIHI", d}}, "Kodu Alanı Boş"},
        {{{"KODU", 1}, {"BASLANGICTARIHI", d}, {"BITISTARIHI", d}}, "Adı Alanı Boş"},
        {{{"KODU", 1}, {"ADI", "X"}, {"BITISTARIHI", d}}, "Başlangıç Tarihi Girmelisiniz"},
        {{{"KODU", 1}, {"ADI", "X"}, {"BASLANGICTARIHI", d}}, "Bitiş Tarihi Girmelisiniz"},
        {{{"KODU", 1}, {"ADI", "X"}, {"BASLANGICTARIHI", d}, {"BITISTARIHI", d.addDays(-1)}},
         "Bitiş Tarihi Başlangıç Tarihinden Küçük Olamaz"},
    };
    for (const auto& [fields, message] : cases) {
        const auto refusal = save(fields);
        ASSERT_TRUE(refusal) << qPrintable(message);
        EXPECT_EQ(refusal->message, message);
    }
    // None of the refused saves left a row behind.
    EXPECT_EQ(costingDb().scalar("SELECT COUNT(*) FROM maliyettakvimi").toInt(), 0);
}

TEST_F(CalendarStoreTest, theLatestIsSavedAgainButAnEarlierOneOrAClosedOneNot) {
    storeCalendar(1, QDate(2026, 3, 1), QDate(2026, 3, 31));
    storeCalendar(2, QDate(2026, 4, 1), QDate(2026, 4, 30));
    // The last argument closes the calendar, which is why the save below is refused although it is
    // the latest one.
    storeCalendar(3, QDate(2026, 5, 1), QDate(2026, 5, 31), 1);
    auto latest = findCalendarRow(costingDb(), scope, 3);
    latest->insert("ADI", "MAYIS");
    auto refusal = save(*latest, false);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->message, "Bu Mali Takvim Maliyetlendirilmiştir");
    // storeCalendar names its rows "MART" whatever the month, so this is the untouched name of the
    // May row.
    EXPECT_EQ(findCalendarRow(costingDb(), scope, 3)->value("ADI").toString(), "MART");

    // Removed by SQL because deleteCalendar refuses a closed calendar. April is now the latest.
    costingDb().exec("DELETE FROM maliyettakvimi WHERE KODU = 3");
    auto april = findCalendarRow(costingDb(), scope, 2);
    april->insert("ADI", "NİSAN AYI");
    // Passes only because a calendar is not compared with itself: its own start, 1 April, would
    // otherwise count as already used.
    EXPECT_FALSE(save(*april, false));
    EXPECT_EQ(findCalendarRow(costingDb(), scope, 2)->value("ADI").toString(), "NİSAN AYI");
    EXPECT_EQ(findCalendarRow(costingDb(), scope, 2)->value("ONAY").toInt(), 0);

    // Saved back unchanged and still refused: April is stored, and 1 March lies before its start.
    auto march = findCalendarRow(costingDb(), scope, 1);
    refusal = save(*march, false);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->message, "Başlangıç Tarihi Başka Bir Mali Takvimin Başlangıç Tarihinden Küçük");
}

TEST_F(CalendarStoreTest, aCodeStoredMeanwhileAndAStaleWindowAreRefused) {
    storeCalendar(1, QDate(2026, 3, 1), QDate(2026, 3, 31));
    // April follows March without overlap, so the used code is the only possible reason for the
    // refusal.
    const auto refusal = save(calendar(1, QDate(2026, 4, 1), QDate(2026, 4, 30)));
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->message, "Bu Kod Daha Önce Kullanılmıştır");
    auto loaded = findCalendarRow(costingDb(), scope, 1);
    // Both copies hold the same SURUM. Saving the first gives the row a new one, which leaves the
    // second out of date.
    auto other = *loaded;
    other.insert("ADI", "BAŞKA");
    ASSERT_FALSE(save(other, false));
    EXPECT_THROW(save(*loaded, false), db::StaleWindow);
    EXPECT_EQ(findCalendarRow(costingDb(), scope, 1)->value("ADI").toString(), "BAŞKA");
}

TEST_F(CalendarStoreTest, twoOverlappingCalendarsSavedAtOnceCannotBothPass) {
    storeCalendar(1, QDate(2026, 3, 1), QDate(2026, 3, 31));
    // Another user's save, holding the company's calendars, writes April.
    auto other = zitra::testing::openConnection(QStringLiteral("calendar_other_save"));
    other->exec("START TRANSACTION");
    // Holds the company's calendar rows until COMMIT, so the second save has to wait before it can
    // judge its range.
    other->exec("SELECT KODU FROM maliyettakvimi WHERE SIRKOD = ? AND DONEM = 1 AND DONEMKODU = 1 FOR UPDATE",
                {costingCompany()});
    other->exec(
        "INSERT INTO maliyettakvimi (SIRKOD, KODU, DONEM, DONEMKODU, ADI, BASLANGICTARIHI, BITISTARIHI) "
        "VALUES (?, 2, 1, 1, 'NİSAN', '2026-04-01', '2026-04-30')",
        {costingCompany()});
    std::optional<CalendarRefusal> second;
    std::thread waiting([&] {
        // A connection of its own, since two transactions cannot overlap on one.
        auto own = zitra::testing::openConnection(QStringLiteral("calendar_second_save"));
        second = saveCalendar(*own, scope, calendar(3, QDate(2026, 4, 15), QDate(2026, 5, 15)), true);
    });
    // Time for the thread to reach the lock. Should it be slower, it finds April already committed
    // and ends with the same refusal.
    QThread::msleep(300);
    other->exec("COMMIT");
    // Joined before `second` is read, as the thread writes it.
    waiting.join();
    ASSERT_TRUE(second);
    // The 15 April start lies before April's end on the 30th. Next to March alone the range would
    // have been accepted, so this refusal shows that the waiting save saw the other one's row.
    EXPECT_EQ(second->message, "Başlangıç Tarihi Önceki Dönemlerin Bitiş Tarihinden Küçük olmamlıdır");
    EXPECT_FALSE(findCalendarRow(costingDb(), scope, 3));
}

TEST_F(CalendarStoreTest, aClosedCalendarIsNotDeleted) {
    storeCalendar(1, QDate(2026, 3, 1), QDate(2026, 3, 31), 1);
    storeCalendar(2, QDate(2026, 4, 1), QDate(2026, 4, 30));
    const auto closed = findCalendarRow(costingDb(), scope, 1);
    // Given the current SURUM, so the refusal comes from the closed state and not from a stale
    // window.
    const auto refusal = deleteCalendar(costingDb(), scope, 1, closed->value("SURUM"));
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->message, "Bu Mali Takvim Hareketi Kullanılmıştır Silemezsiniz");
    EXPECT_TRUE(findCalendarRow(costingDb(), scope, 1));
    // An empty result means the row was deleted; the open calendar goes although a closed one
    // stands before it.
    EXPECT_FALSE(
        deleteCalendar(costingDb(), scope, 2, findCalendarRow(costingDb(), scope, 2)->value("SURUM")));
    EXPECT_FALSE(findCalendarRow(costingDb(), scope, 2));
}

TEST_F(CalendarStoreTest, overheadCardsAreKeptPerCompanyAndPeriod) {
    QVariantMap card{{"KODU", 5}, {"ADI", "ELEKTRİK GİDERİ"}, {"YASITMAMUHASEBEKODU", "780.01"}};
    EXPECT_EQ(overheadCardRefusal({{"ADI", "X"}}), "Kodu Alanı Boş");
    EXPECT_EQ(overheadCardRefusal({{"KODU", 5}}), "Adı Alanı Boş");
    ASSERT_FALSE(saveOverheadCard(costingDb(), scope, card, true));
    // The same code entered as new a second time is refused with the shared message, and nothing
    // is thrown.
    EXPECT_EQ(saveOverheadCard(costingDb(), scope, card, true), codeTakenMessage());
    // Another period of the same company does not see the card.
    EXPECT_FALSE(findOverheadCard(costingDb(), {costingCompany(), 2, 1}, 5));
    auto stored = findOverheadCard(costingDb(), scope, 5);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->value("YASITMAMUHASEBEKODU").toString(), "780.01");
    // Not in the saved map; it reads back as empty text.
    EXPECT_EQ(stored->value("VERIMLILIKMASRAF").toString(), "");
    stored->insert("VERIMLILIKMASRAF", "770");
    ASSERT_FALSE(saveOverheadCard(costingDb(), scope, *stored, false));
    // `stored` still has the SURUM from before the save above, so the same map cannot be saved
    // twice.
    EXPECT_THROW(saveOverheadCard(costingDb(), scope, *stored, false), db::StaleWindow);
    EXPECT_EQ(findOverheadCard(costingDb(), scope, 5)->value("VERIMLILIKMASRAF").toString(), "770");
    // Reads the row again for its SURUM, because the successful save changed it.
    EXPECT_TRUE(
        deleteOverheadCard(costingDb(), scope, 5, findOverheadCard(costingDb(), scope, 5)->value("SURUM")));
    EXPECT_TRUE(overheadCards(costingDb(), scope).empty());
}

}  // namespace
}  // namespace zitra::planning::test
