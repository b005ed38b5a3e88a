#pragma once

#include <vector>

#include "db/database.h"
#include "loading/slip_rows.h"
#include "loading/slip_save.h"

// Loading orders ("Araç Yükleme Emri"): a header of their own (n_umemrifis) and lines numbered by IDNO
// (n_umemridetay). An order moves no stock and posts nothing.
namespace zitra::loading {

struct LoadingOrder {
    SlipRow header;  // FISNO is the order number the window shows ("İşlem No")
    std::vector<SlipRow> lines;
    SlipState state = SlipState::New;
    QVariant counter;         // the header's change counter as this window loaded or wrote it
    double storedNumber = 0;  // the number the window's header is stored under (0: none)
    int currentLine = 0;
};

double nextOrderNumber(db::Database& db, const QString& company);
// The document number after the latest-dated order's (among equal dates the highest); 1 for the first.
double nextOrderDocumentNumber(db::Database& db, const QString& company);

// The stored order with its lines by IDNO; nothing when it is not stored.
std::optional<LoadingOrder> loadOrder(db::Database& db, const QString& company, double number);
// The highest line number stored for the order.
double highestOrderLine(db::Database& db, const QString& company, double number);

// A line's cell `field` changed to what the line now holds: the price follows a typed amount, the amount a
// typed price or net; a typed name goes back to `accepted`'s. An item change is priceOrderItem's.
void applyOrderLineRule(SlipRow& line, const QString& field, const SlipRow& accepted);
// The line took the stock card's item: a different item clears the net and the amount, keeping the price.
void takeOrderItem(SlipRow& line, const QVariantMap& card);
// "Net Tutarı": the lines' amounts.
double orderTotal(const std::vector<SlipRow>& lines);

// Checks the order (header fields, lines, stock cards), then in one transaction writes the header under the
// shown number (refusing a number another stored order holds) with its counter raised and replaces the
// order's lines with the window's. A window that loaded the order and finds it changed since is refused.
SlipResult saveOrder(db::Database& db, const SlipUser& user, LoadingOrder& order);
// Removes the stored order and every stored line of it.
SlipResult deleteOrder(db::Database& db, const SlipUser& user, LoadingOrder& order);
// Leaving "Belge No" or "Alıcı Kodu": the header is written (a new order's under its number or the next
// free one).
SlipResult writeOrderHeader(db::Database& db, const SlipUser& user, LoadingOrder& order);
// Closing: the header this window wrote goes when no line of it is stored.
void dropOrderReservation(db::Database& db, const SlipUser& user, const LoadingOrder& order);

}  // namespace zitra::loading
