/*
 * Checks, stores and deletes the costing calendars of one company and period in `maliyettakvimi`.
 * saveCalendar runs calendarFieldRefusal on the typed values, then locks the stored rows, compares
 * the range with the other calendars through rangeRefusal, and writes last. Expected stops come
 * back as a CalendarRefusal, with no value meaning done, while a row changed by another window
 * leaves as an exception. Refusals are returned before a write statement runs.
 */
#include "planning/calendar_store.h"

#include "db/change_counter.h"
#include "db/row_values.h"
#include "db/transaction.h"
#include "planning/overhead_cards.h"

namespace zitra::planning {

namespace {

const QString kFirstColumn = QStringLiteral("BASLANGICTARIHI");
const QString kLastColumn = QStringLiteral("BITISTARIHI");

// A missing, null or unreadable value gives an invalid QDate, which calendarFieldRefusal relies on
// to spot an empty date.
QDate calendarDate(const QVariantMap& row, const QString& column) {
    return row.value(column).toDate();
}

CalendarRefusal calendarRefusal(const char* message, const QString& column, bool clears = false) {
    return {QString::fromUtf8(message), column, clears};
}

QVariantMap calendarKey(const CostingScope& scope, double code) {
    return {{QStringLiteral("SIRKOD"), scope.company},
            {QStringLiteral("DONEM"), scope.period},
            {QStringLiteral("DONEMKODU"), scope.periodCode},
            {QStringLiteral("KODU"), code}};
}

QString closedCalendarMessage() {
    return QStringLiteral("Bu Mali Takvim Maliyetlendirilmiştir");
}

}  // namespace

std::optional<QVariantMap> findCalendarRow(db::Database& db, const CostingScope& scope, double code) {
    return findPeriodRow(db, QStringLiteral("maliyettakvimi"), scope, code);
}

std::optional<CalendarRefusal> calendarFieldRefusal(const QVariantMap& calendar) {
    if (db::blank(calendar, "KODU"))
        return calendarRefusal("Kodu Alanı Boş", QStringLiteral("KODU"));
    if (db::blank(calendar, "ADI"))
        return calendarRefusal("Adı Alanı Boş", QStringLiteral("ADI"));
    const QDate first = calendarDate(calendar, kFirstColumn);
    const QDate last = calendarDate(calendar, kLastColumn);
    if (!first.isValid())
        return calendarRefusal("Başlangıç Tarihi Girmelisiniz", kFirstColumn);
    if (!last.isValid())
        return calendarRefusal("Bitiş Tarihi Girmelisiniz", kLastColumn);
    // Equal dates pass, so a calendar may cover a single day.
    if (first > last)
        return calendarRefusal("Bitiş Tarihi Başlangıç Tarihinden Küçük Olamaz", kLastColumn);
    return std::nullopt;
}

// The tests run in a fixed order and the first hit picks the message and the field. Against a
// stored 1 to 31 March, a start of 15 February stops at the first test, 10 to 20 March at the
// third, 15 March to 15 April at the fifth, 31 March to 30 April at the sixth, and 1 to 30 April
// passes. It expects `first` not to lie after `last`, which calendarFieldRefusal has checked.
std::optional<CalendarRefusal> rangeRefusal(const QDate& first, const QDate& last, const QDate& otherFirst,
                                            const QDate& otherLast) {
    if (first < otherFirst)
        return calendarRefusal("Başlangıç Tarihi Başka Bir Mali Takvimin Başlangıç Tarihinden Küçük",
                               kFirstColumn, true);
    if (first == otherFirst)
        return calendarRefusal("Başlangıç Tarihi Başka Bir Mali Takviminde Kullanılmıştır", kFirstColumn,
                               true);
    if (last < otherLast)
        return calendarRefusal("Bitiş Tarihi Başka Bir Mali Takvimin Başlangıç Tarihinden Küçük", kLastColumn,
                               true);
    if (last == otherLast)
        return calendarRefusal("Bitiş Tarihi Başka Bir Mali Takviminde Kullanılmıştır", kLastColumn, true);
    if (first < otherLast)
        return calendarRefusal("Başlangıç Tarihi Önceki Dönemlerin Bitiş Tarihinden Küçük olmamlıdır",
                               kFirstColumn, true);
    if (first == otherLast)
        return calendarRefusal("Başlangıç Tarihi Önceki Dönemlerin Bitiş Tarihine eşit olmamalıdır",
                               kFirstColumn, true);
    return std::nullopt;
}

std::optional<CalendarRefusal> saveCalendar(db::Database& db, const CostingScope& scope,
                                            const QVariantMap& calendar, bool enteredAsNew, qlonglong mark) {
    if (auto refusal = calendarFieldRefusal(calendar))
        return refusal;
    const double code = db::number(calendar, "KODU");
    const QDate first = calendarDate(calendar, kFirstColumn);
    const QDate last = calendarDate(calendar, kLastColumn);
    const QString name = calendar.value(QStringLiteral("ADI")).toString();
    // The save's own counter: a save whose answer was lost finds by it whether its write landed.
    const qlonglong written = mark != 0 ? mark : db::saveMark();
    // The stored rows are read inside the body, so a repeated attempt decides on what is stored by
    // then; only the typed values and the counter come from outside.
    return db::retryOnConflict(db, [&]() -> std::optional<CalendarRefusal> {
        db::Transaction transaction(db);
        // Every calendar of the company and period, locked: a second save checking its range against them
        // waits until this one has landed and then sees it.
        const auto stored = db.rows(
            QStringLiteral("SELECT KODU, BASLANGICTARIHI, BITISTARIHI, ONAY, SURUM FROM maliyettakvimi "
                           "WHERE SIRKOD = ? AND DONEM = ? AND DONEMKODU = ? ORDER BY KODU FOR UPDATE"),
            {scope.company, scope.period, scope.periodCode});
        // Points into `stored`, which stays unchanged for the whole attempt; the range loop below
        // uses this address to recognise the calendar itself.
        const QVariantMap* own = nullptr;
        for (const QVariantMap& row : stored)
            if (db::number(row, "KODU") == code)
                own = &row;
        // Tested ahead of the closed state and the counter: a code entered as new was not loaded,
        // so there is no loaded counter worth comparing.
        if (own && enteredAsNew)
            return CalendarRefusal{codeTakenMessage(), QStringLiteral("KODU"), false};
        if (own && own->value(QStringLiteral("ONAY")).toInt() == 1)
            return CalendarRefusal{closedCalendarMessage(), QStringLiteral("KODU"), false};
        if (own)
            db::requireUnchangedSince(own->value(QStringLiteral("SURUM")),
                                      calendar.value(QString::fromLatin1(db::kChangeCounterColumn)));
        for (const QVariantMap& row : stored) {
            // Compared with its own stored range, a calendar could not even be renamed, since an
            // equal start date is refused.
            if (&row == own)
                continue;
            if (auto refusal = rangeRefusal(first, last, calendarDate(row, kFirstColumn),
                                            calendarDate(row, kLastColumn)))
                return refusal;
        }
        // Same order as the last four placeholders of both statements, which append it to their
        // own values.
        const QVariantList key{scope.company, scope.period, scope.periodCode, code};
        // Update or insert follows from the locked read, not from `enteredAsNew`. A new row starts
        // open with ONAY 0, and the update leaves ONAY as it is.
        if (own)
            db.exec(QStringLiteral("UPDATE maliyettakvimi SET ADI = ?, BASLANGICTARIHI = ?, BITISTARIHI = ?, "
                                   "SURUM = ? WHERE SIRKOD = ? AND DONEM = ? AND DONEMKODU = ? AND KODU = ?"),
                    QVariantList{name, first, last, written} + key);
        else
            db.exec(
                QStringLiteral("INSERT INTO maliyettakvimi (ADI, BASLANGICTARIHI, BITISTARIHI, SURUM, ONAY, "
                               "SIRKOD, DONEM, DONEMKODU, KODU) VALUES (?, ?, ?, ?, 0, ?, ?, ?, ?)"),
                QVariantList{name, first, last, written} + key);
        transaction.commit();
        return std::nullopt;
    });
}

std::optional<CalendarRefusal> deleteCalendar(db::Database& db, const CostingScope& scope, double code,
                                              const QVariant& loaded) {
    return db::retryOnConflict(db, [&]() -> std::optional<CalendarRefusal> {
        db::Transaction transaction(db);
        // The lock comes before the read of ONAY, so the calendar cannot be closed between that
        // check and the delete.
        const std::optional<QVariant> counter =
            db::lockChangeCounter(db, QStringLiteral("maliyettakvimi"), calendarKey(scope, code));
        // The row is already gone; this is reported like a finished delete.
        if (!counter)
            return std::nullopt;
        const auto row = findCalendarRow(db, scope, code);
        // Tested ahead of the counter, so a calendar closed since it was loaded gives this message
        // and not the stale one.
        if (row && row->value(QStringLiteral("ONAY")).toInt() == 1)
            return calendarRefusal("Bu Mali Takvim Hareketi Kullanılmıştır Silemezsiniz",
                                   QStringLiteral("KODU"));
        db::requireUnchangedSince(*counter, loaded);
        db.exec(QStringLiteral("DELETE FROM maliyettakvimi WHERE SIRKOD = ? AND DONEM = ? AND DONEMKODU = ? "
                               "AND KODU = ?"),
                {scope.company, scope.period, scope.periodCode, code});
        transaction.commit();
        return std::nullopt;
    });
}

}  // namespace zitra::planning
