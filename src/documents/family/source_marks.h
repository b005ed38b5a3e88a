#pragma once

#include <QDate>
#include <QString>
#include <optional>
#include <tuple>
#include <vector>

#include "db/database.h"
#include "documents/family/doc_row.h"
#include "documents/family/order_reservations.h"

namespace zitra::documents {

// The one service every invoice marks its source documents (dispatch notes, orders, offers in irsstkfis and
// irsstkdet) through, inside its own save or delete transaction. A line names its source by IRSNO, IRSTAR,
// FIRKOD and the type it came from in Kasiyer (the bring-in writes it); a line stored before it carried its
// type finds its source among `types` in their order, the first type holding such a document winning.
struct SourceMarking {
    QString company;
    // The source types this invoice marks (or, on a delete, opens again); a line of another type is left.
    std::vector<double> types;
    // The orders the invoice window reserved itself (Kalan 2 under its own lock).
    const OrderReservations* held = nullptr;
};

// A source document as an invoice line names it.
struct SourceRef {
    double type = 0;
    double number = 0;  // IRSNO
    QDate date;         // IRSTAR
    double account = 0;

    bool operator==(const SourceRef&) const = default;
    bool operator<(const SourceRef& other) const {
        return std::tie(type, number, date, account) <
               std::tie(other.type, other.number, other.date, other.account);
    }
};

// The source type a brought line keeps (its source line's FISTUR) and reads back.
inline constexpr const char* kSourceTypeColumn = "Kasiyer";

// The refusal of a source another document holds.
QString sourceTakenMessage(double number);

// The refusal of another account for a stored document whose stored lines draw on sources: what it was drawn
// on belongs to the account the sources were issued to.
QString sourcesKeepAccountMessage();
// Whether a line of `lines` names a source document.
bool drawsOnSources(const std::vector<DocRow>& lines);

// Claims the sources of the invoice's lines for it: their headers are locked in key order and the save is
// refused, with nothing written, when one is gone, is marked by another document (invoiced while no stored
// line of this invoice drew on it) or is an order another window holds reserved. Then every source is
// marked with the invoice's number and date (header, the lines of the items drawn, their variant rows); a
// sales order marked takes its lines' records off the cards' open-order quantity, a purchase order or offer
// line keeps what this invoice draws from it (BMIKTAR) and what is left (FARK). Sources the stored lines drew
// on that no line draws on now are opened again. `storedLines` and `storedNumber` describe the invoice as
// stored (none and 0 for a first save).
std::optional<QString> claimSources(db::Database& db, const SourceMarking& marking, const DocRow& invoice,
                                    const std::vector<DocRow>& lines, const std::vector<DocRow>& storedLines,
                                    double storedNumber);

// Opens again what the stored lines drew on, where the mark is still this invoice's number `invoiceNumber`
// (the delete). A sales order gives its lines' records back to the open-order quantity.
void releaseSources(db::Database& db, const SourceMarking& marking, const std::vector<DocRow>& storedLines,
                    double invoiceNumber);

}  // namespace zitra::documents
