#pragma once

#include <QDate>
#include <vector>

#include "db/database.h"

namespace zitra::accounting {

// The journal number (YEVMIYENO) of every voucher of a company, period and calendar year: 1, 2, 3... in the
// journal's order, by date, then kind, then number, with no gap and no repeat. The voucher saves and deletes
// give it, inside their own transaction: each first takes the company's journal lock, before any other row
// (so two saves never wait on each other the other way round, and every row read after it is the latest),
// and, once its own rows are written, numbers again the years its voucher was and is dated in, writing only
// the vouchers whose number moved. Two clients saving at once are numbered one after the other.

struct JournalScope {
    QString company;
    double period = 1;
    double periodCode = 1;
};

// Makes the company's lock row, outside any transaction (a statement of its own): two first saves that both
// made it inside their transactions would deadlock on it. Inside an open transaction it does nothing.
void prepareJournal(db::Database& db, const JournalScope& scope);
// Writes the company's lock row: a write, not a read lock, so that two nodes of a cluster numbering at once
// collide and one of them runs again.
void lockJournal(db::Database& db, const JournalScope& scope);

// Numbers the vouchers of each year the dates fall in, headers and lines; a date that is not valid names no
// year. The caller holds the lock.
void numberJournalYears(db::Database& db, const JournalScope& scope, const std::vector<QDate>& dates);

}  // namespace zitra::accounting
