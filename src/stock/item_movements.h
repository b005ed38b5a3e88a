#pragma once

#include <QDate>
#include <QString>
#include <functional>
#include <vector>

#include "db/database.h"

namespace zitra::stock {

// One listed movement of an item: a stock-document line or an open dispatch-note line.
struct ItemMovement {
    QString documentNo;  // BELGENO
    QDate date;          // TARIH
    QString code;        // MALKDODU
    QString name;
    QString kind;  // ISLEM, "Alış Faturası"...
    QString unit;
    double quantityIn = 0;   // GIRIS
    double quantityOut = 0;  // CIKIS
    bool isEntry = false;    // which of the two the line fills
    double price = 0;
    double amount = 0;
    QString account;  // FIRMA
    QString description;
};

// The two lists differ on purpose: the card's statement shows no opening lines, counts every line whatever
// its `TIP` and numbers dispatch-note lines by their document; the movement history shows the card's opening
// lines, material lines only, and numbers dispatch-note lines by their dispatch-note number.
enum class MovementList { CardStatement, MovementHistory };

// The item's movements of the kinds the list shows, in ascending date order (rows of one date in the order
// read). `progress` hears the whole percent of the lines read.
std::vector<ItemMovement> readItemMovements(db::Database& db, const QString& company, const QString& code,
                                            MovementList list, const std::function<void(int)>& progress = {});

// The kind of a line of `stkdet` (false) or `irsstkdet` (true) for the list; empty when the list leaves the
// type out.
QString movementKind(double documentType, bool dispatchNote, MovementList list, bool* isEntry = nullptr);

}  // namespace zitra::stock
