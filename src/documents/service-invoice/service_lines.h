#pragma once

#include <QHash>
#include <QStringList>
#include <vector>

#include "documents/family/document_profile.h"

namespace zitra::documents {

// The line grid every service invoice shows: the service card's code and name, quantity, unit, prices and the
// family's discount and total columns.
std::vector<GridColumn> serviceGridColumns();

// What every service invoice is: service lines moving their cards at the cards' purchase prices and purchase
// discount (the account's price level is not applied), the copy buffer kept for the next invoice, a cancelled
// invoice refusing a change only (print and delete stay), no risk question, no audit rows, no source
// documents, printed from "SatisFaturasi.prt", the service grid.
void makeServiceInvoice(DocumentProfile& p);

// Drops the commands that serve goods only (their entries, buttons, keys and hand-offs): a service line has
// no dispatch note, order, label, serial number or instalment.
void dropCommands(DocumentProfile& p, const std::vector<EditorCommand>& commands);

// How the header fields of a service invoice behave: their check steps, keys and navy focus by column, the
// series in capitals, the account code with the hint beside it (digits only where `accountDigitsOnly`).
struct ServiceHeaderBehaviour {
    QHash<QString, int> steps;
    QHash<QString, HeaderKeys> keys;
    QStringList navy;
    QString accountHint;
    bool accountDigitsOnly = true;
};
void arrangeHeader(DocumentProfile& p, const ServiceHeaderBehaviour& behaviour);

}  // namespace zitra::documents
