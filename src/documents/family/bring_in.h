#pragma once

#include <QDate>
#include <QString>
#include <QVariantMap>
#include <vector>

#include "db/database.h"
#include "documents/family/document_editor.h"
#include "session/picker_records.h"

namespace zitra::documents {

// The two bring-in pickers: uninvoiced dispatch notes or offers (F6), open orders (F7).
enum class BringInMode { DispatchNotes, Orders };

// Source document types.
inline constexpr double kSalesDispatchNote = 222;
inline constexpr double kSalesOrder = 230;
inline constexpr double kGivenOffer = 232;

// The type of the documents a picker lists: the type the invoice was opened with, or, for an invoice opened
// without one (the plain menu command), sales dispatch notes under F6 and sales orders under F7.
double bringInSourceType(BringInMode mode, double requestSourceType);

// Whether lines of the type moved the goods already (dispatch notes, 220 to 223): an invoice line brought
// from one starts from its snapshot; a line from an order or offer books its whole quantity and value.
bool sourceMovedGoods(double sourceType);

struct BringInSearch {
    QString company;
    double sourceType = 0;
    double account = 0;
    QDate from;
    QDate to;
};

// The listed headers and every line read with them, both by IRSTAR.
struct BringInSources {
    std::vector<QVariantMap> headers;
    std::vector<QVariantMap> lines;
};

// Dispatch notes and offers are listed while uninvoiced (FATNO 0, header and line); orders while open
// (header Kalan 0), with all their lines.
BringInSources searchSources(db::Database& db, BringInMode mode, const BringInSearch& search);

// The read lines of the ticked headers (indexes into headers), in the order read.
std::vector<QVariantMap> tickedLines(const BringInSources& sources, const std::vector<int>& ticked);

// The numbers of the ticked headers as text, after an empty first element.
session::SelectedSourceDocNos tickedNumbers(const BringInSources& sources, const std::vector<int>& ticked);

// What a transfer brought: one record per line in the order of the lines, the chosen numbers, and the
// orders that could not be reserved (another invoice took them since the search; their lines stay out).
struct BringInResult {
    session::UGFaturaKirilimList records;
    session::SelectedSourceDocNos numbers;
    int linesAdded = 0;
    QStringList ordersTaken;
};

// Brings the lines of the ticked headers into the target document: an empty current line is dropped, each
// line is appended through the document's new-line step and takes every column of its source line except
// the document's own (FISTUR, FISNO, SIRA, FISTAR, FATNO, Kasiyer); the stock snapshot is kept only for a
// line that came from a dispatch note. The description gains the date and number of each chosen document;
// orders are reserved first (held by the target) and mark the header's ODM. Nothing ticked brings nothing.
// `documentWord` names the chosen documents in the description; empty: by mode and type ("Nolu Sipariş ",
// "Nolu Teklif ", "Nolu İrsaliye "). A member with a source variant table also takes the colour and size
// rows of each brought line, under the line's new number. Without `ordersMarkOdm` the orders leave ODM as
// it was (the purchase offer picker's way).
BringInResult transferSources(DocumentEditor& target, int currentRow, BringInMode mode, double sourceType,
                              const BringInSources& sources, const std::vector<int>& ticked,
                              const QString& documentWord = QString(), bool ordersMarkOdm = true);

}  // namespace zitra::documents
