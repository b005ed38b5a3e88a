#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>
#include <QVariantMap>
#include <vector>

#include "db/database.h"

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
};

// "Bekliyor" and "Tartildi": the states a queue row is given in the list.
const QStringList& queueStates();

// The day's next number: the highest of that day plus 1, so every day starts at 1.
double proposeQueueNumber(db::Database& db, const QDate& day);

// Stores the entry as waiting under the next free number of its day (another PC may have taken the one
// shown) and gives that number.
double storeQueueEntry(db::Database& db, const QueueEntry& entry);

// The day's waiting vehicles, by number.
std::vector<QVariantMap> waitingQueue(db::Database& db, const QDate& day);

// Writes what was changed in the list: DURUMU, PLAKA, ARACTURU and ACIKLAMA of the row with that day and
// number (other keys of `values` are ignored).
void updateQueueRow(db::Database& db, const QDate& day, double number, const QVariantMap& values);

}  // namespace zitra::weighbridge
