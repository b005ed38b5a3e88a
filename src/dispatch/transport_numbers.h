#pragma once

#include <QDate>
#include <QString>

#include "db/database.h"

namespace zitra::dispatch {

// The transport notes' numbers, kept in the tracking table: one row per printed number, DURUM 1 while the
// note is edited and never saved, 2 once saved. A number is taken by inserting its row (the table's unique
// key refuses a second one) and held by the taking window's named server lock, which goes with its program: a
// row at DURUM 1 whose lock nobody holds was left by a program that ended, and is taken over.
class TransportNumbers {
  public:
    struct Who {
        QString company;
        QString userCode;
        QString userName;
        int owner = 0;  // the window's token in the program's book of held rows
    };
    TransportNumbers(db::Database& db, Who who);

    // A new note's numbers: the printed number after the latest-dated one (moved on past every number held),
    // the internal number after the highest of the type; the tracking row written and held by the window.
    struct Numbers {
        double printed = 0;
        double internal = 0;
    };
    Numbers takeNext(const QDate& date, const QString& caption);

    // A number the user typed for the window's note of internal number `internal`.
    enum class Outcome {
        Taken,       // nobody had it: the window's note goes on under it
        Unfinished,  // a note never saved under it, the user's own or left by an ended program: go on with it
        Stored,      // a saved note: open it
        OtherWindow,  // another window of this program works on it
        OtherUser,    // a live program holds it
    };
    struct Entry {
        Outcome outcome = Outcome::Taken;
        double internal = 0;  // the note's internal number (Unfinished, Stored)
        QString message;      // what the user is told (OtherWindow, OtherUser)
    };
    Entry take(double printed, double internal, const QDate& date, const QString& caption);

    // The window leaves a number it holds: a row never saved goes, and its lock is dropped.
    void release(double printed);

    // Inside the save's transaction: the number's row marked saved, with the note's date and internal number.
    static void markSaved(db::Database& db, const QString& company, double printed, double internal,
                          const QDate& date);
    // Inside the delete's transaction: the number's row goes, so the number can be proposed again.
    static void remove(db::Database& db, const QString& company, double printed);

    static constexpr double kType = 240;

  private:
    bool insertRow(double printed, double internal, const QDate& date, const QString& caption);

    db::Database& db_;
    Who who_;
};

}  // namespace zitra::dispatch
