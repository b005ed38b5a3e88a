#pragma once

#include <QString>
#include <QVariantMap>

namespace zitra::documents {

class DocRow;

// How a document posts its own rows to the account ledger (`movementText`; none posts nothing) and whether
// it moves the account card's totals. The cases are the combinations the members declare.
enum class LedgerPolicy {
    // One row for the document on the header's account with its grand total, found by the account, FISNO,
    // the movement and the document's type, described by the header's text (a cancel's by the text and the
    // number).
    OneRowPerDocument,
    // The same row carrying the header's position number (PARTINO) and plate.
    OneRowWithPositionAndPlate,
    // The same row described by the header's text alone, after a cancel and its undo too.
    OneRowKeepingHeaderText,
    // The same row naming the document: "Fisno No:=" and its number after the header's text.
    OneRowNamingDocument,
    // The row naming the document, and the account card's debit (or credit) follows the document: the save
    // moves it by the change from the stored header, the delete and the cancel take off what the stored
    // header put there, undoing the cancel puts it back.
    OneRowNamingDocumentMovingTotals,
    // A till's row: naming the document, moving the totals, and carrying the header's `saveTimeColumn` (the
    // time of the first save) as its MAKNO, by which it is matched to its slip.
    TillRow,
    // One row found by the account and the document's number as text in BELGENO (the number column's value),
    // not by FISNO and the document's type: a member whose stored rows were always keyed so keeps updating
    // them instead of posting a second one. Its currency amount is the amount where the header holds no
    // rate; the member adds its own columns (DocumentEditor::ledgerColumns).
    OneRowFoundByDocumentText,
    // One row per line on the line's own account with the line's amount (DocumentProfile::lineLedger), keyed
    // by company, FIRKOD, FISNO, SIRA and the movement; the header names no account.
    OneRowPerLine,
};

// Each line posts to its own account.
bool postsPerLine(LedgerPolicy policy);
// The rows are found by the document's number as text instead of FISNO and the type.
bool foundByDocumentText(LedgerPolicy policy);
// The save, the delete, the cancel and its undo move the account card's totals.
bool movesAccountTotals(LedgerPolicy policy);

// Who writes the document's own row: its save, or its cancel and the cancel's undo.
enum class OwnRowWriter { Save, Cancel };
// The description of the document's own row: the header's text, with "Fisno No:=" and the number after it
// where the policy names the document for that writer.
QString ownRowDescription(LedgerPolicy policy, OwnRowWriter writer, const QString& headerText,
                          const QString& number);
// The header's columns the policy puts on the document's own row besides every member's.
void addOwnRowColumns(LedgerPolicy policy, const DocRow& header, const QString& saveTimeColumn,
                      QVariantMap& columns);

}  // namespace zitra::documents
