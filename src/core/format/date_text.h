#pragma once

#include <QDate>
#include <QString>
#include <QStringView>
#include <QTime>
#include <optional>

// Dates and times as the Turkish profile writes them, whatever the process locale.
namespace zitra::format {

// "dd.MM.yyyy"; an invalid date gives an empty text.
QString formatDate(const QDate& date);
// Exactly "dd.MM.yyyy" (two, two and four digits); anything else, and dates that do not exist
// (29.02.2023, 31.04.2024), give nullopt.
std::optional<QDate> parseDate(QStringView text);
// A date as a clerk types it, into a date box or a grid's date cell: "dd.MM.yyyy" or its eight digits without
// the dots ("31122026"), spaces around it aside. Anything else, and dates that do not exist, give nullopt.
// Stored texts keep to parseDate's one shape.
std::optional<QDate> parseTypedDate(QStringView text);

// "HH:mm:ss"; an invalid time gives an empty text.
QString formatTime(const QTime& time);
// Exactly "HH:mm:ss" within 00:00:00..23:59:59.
std::optional<QTime> parseTime(QStringView text);

// "Ocak" .. "Aralık" for 1..12; empty otherwise.
QString monthName(int month);
// "Pazartesi" .. "Pazar" for 1..7, Monday first as QDate::dayOfWeek counts; empty otherwise.
QString dayName(int dayOfWeek);

}  // namespace zitra::format
