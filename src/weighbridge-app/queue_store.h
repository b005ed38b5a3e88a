#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>
#include <QVariantMap>
#include <optional>
#include <vector>

#include "db/database.h"
#include "db/one_row_save.h"

namespace zitra::weighbridge {

// A vehicle written into the gate's queue.
struct QueueEntry {
    QDate TARIH;
    QTime SAAT;
    QString ARACTURU;
    QString PLAKA;
    QVariant FIRKOD;
    QString FIRMAADI;
    QString ACIKLAMA;
    // Set once the entry is stored (a save whose commit went unanswered found standing): its number and the
    // counter that save left, so that the next save writes the entry over that row and nowhere else.
    std::optional<double> SIRANO{};
    QVariant SURUM{};
};

// Where an entry's save is read back from: the day's queue, the row named by its number.
db::RowPlace queueEntryPlace(const QDate& day);
// The columns of an entry a save writes, as the window shows them.
QVariantMap queueEntryValues(const QueueEntry& entry);

// "Bekliyor" and "Tartildi": the states a queue row is given in the list.
const QStringList& queueStates();

// The day's next number: the highest of that day plus 1, so every day starts at 1.
double proposeQueueNumber(db::Database& db, const QDate& day);

// Stores the entry as waiting and gives its number, in one transaction whose row carries `mark` as its
// counter (db::saveMark): a new entry goes in under the next free number of its day (another PC may have
// taken the one shown); a stored one is written over its row while that is unchanged since (db::StaleWindow
// otherwise), or goes in anew when the row was deleted meanwhile.
double storeQueueEntry(db::Database& db, const QueueEntry& entry, qlonglong mark);

// Deletes the stored entry's row while it is unchanged since (db::StaleWindow otherwise).
void deleteQueueEntry(db::Database& db, const QueueEntry& entry);

// The day's waiting vehicles, by number.
std::vector<QVariantMap> waitingQueue(db::Database& db, const QDate& day);

// Writes what was changed in the list: DURUMU, PLAKA, ARACTURU and ACIKLAMA of the row with that day and
// number (other keys of `values` are ignored), while the row still holds the counter `loaded` the list read
// (db::StaleWindow otherwise, nothing written); its counter becomes `mark`. False when the row is gone.
bool updateQueueRow(db::Database& db, const QDate& day, double number, const QVariant& loaded,
                    const QVariantMap& values, qlonglong mark);

}  // namespace zitra::weighbridge
