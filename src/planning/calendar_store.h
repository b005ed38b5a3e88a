#pragma once

#include <QDate>
#include <QString>
#include <QVariantMap>
#include <optional>
#include <vector>

#include "db/database.h"
#include "planning/costing_scope.h"

namespace zitra::planning {

// Why a calendar's save or delete stopped: the message, the field it sends the focus to (a column of
// maliyettakvimi, or KODU) and whether that field is cleared.
struct CalendarRefusal {
    QString message;
    QString column;
    bool clears = false;
};

std::optional<QVariantMap> findCalendarRow(db::Database& db, const CostingScope& scope, double code);

// The checks of the fields alone, before anything is read: code, name, both dates, their order.
std::optional<CalendarRefusal> calendarFieldRefusal(const QVariantMap& calendar);

// How the new range [first, last] fares against one other stored calendar [S, E]: the first test it fails,
// or none when it lies strictly after it.
std::optional<CalendarRefusal> rangeRefusal(const QDate& first, const QDate& last, const QDate& otherFirst,
                                            const QDate& otherLast);

// Saves the calendar (KODU, ADI, BASLANGICTARIHI, BITISTARIHI; ONAY is never written). The company's
// calendars are locked first and the range is checked against every other of them in the same transaction,
// so two overlapping calendars saved at once cannot both pass. A stored calendar closed (ONAY 1) is not
// written; a code entered as new that was stored meanwhile is refused; a calendar loaded carries SURUM
// (db::StaleWindow when another window saved it since). The row written takes `mark` as its SURUM (the save's
// db::saveMark; 0 draws one).
std::optional<CalendarRefusal> saveCalendar(db::Database& db, const CostingScope& scope,
                                            const QVariantMap& calendar, bool enteredAsNew,
                                            qlonglong mark = 0);

// Deletes the calendar the window loaded unless it is closed; db::StaleWindow when it changed since.
std::optional<CalendarRefusal> deleteCalendar(db::Database& db, const CostingScope& scope, double code,
                                              const QVariant& loaded);

}  // namespace zitra::planning
