#pragma once

#include <QString>
#include <vector>

#include "db/database.h"

namespace zitra::documents {

// Orders brought into an invoice are reserved at once (Kalan 2), so that no other invoice lists them, until
// the invoice is saved (which sets 1 on the orders it invoices) or its window closes. Each reservation is
// held by a named server lock of its own for as long as the window holds it: the server drops the lock with
// the program however the program ends, so an order at 2 whose lock is free was reserved by a window that is
// gone.
class OrderReservations {
  public:
    struct Order {
        QString company;
        double type = 0;
        double number = 0;  // the order's number (IRSNO), which the lock is named by
        double key = 0;     // the header's FISNO
    };

    // Takes the order's lock and reserves the order while it is still open (Kalan 0). False when another
    // window holds it or it was reserved or invoiced meanwhile; nothing is then held.
    bool reserve(db::Database& db, const Order& order);

    // The window lets its orders go (saved, closed or started anew): those still reserved (not invoiced by a
    // save) are open again, and the locks are dropped.
    void release(db::Database& db);

    const std::vector<Order>& held() const { return held_; }

    // Orders of the type left reserved by windows that are gone (their lock free) are opened again. Orders
    // this program's windows hold stay. Returns how many were opened. On a replicating cluster a lock is
    // seen on its own node only: every other node is asked too, and none is opened while one cannot be.
    static int reopenAbandoned(db::Database& db, const QString& company, double type);

    // The server-side name of an order's lock.
    static QString lockName(const QString& database, const QString& company, double type, double number);

  private:
    std::vector<Order> held_;
};

// Kalan of an order brought into an invoice that is not saved yet.
inline constexpr double kOrderReserved = 2;

}  // namespace zitra::documents
