#include "documents/family/ledger_policy.h"

#include "documents/family/doc_row.h"

// Every question switches over all the cases without a default: a new case does not compile quietly into
// the answer of another.
namespace zitra::documents {

bool postsPerLine(LedgerPolicy policy) {
    switch (policy) {
        case LedgerPolicy::OneRowPerLine:
            return true;
        case LedgerPolicy::OneRowPerDocument:
        case LedgerPolicy::OneRowWithPositionAndPlate:
        case LedgerPolicy::OneRowKeepingHeaderText:
        case LedgerPolicy::OneRowNamingDocument:
        case LedgerPolicy::OneRowNamingDocumentMovingTotals:
        case LedgerPolicy::TillRow:
        case LedgerPolicy::OneRowFoundByDocumentText:
            return false;
    }
    return false;
}

bool foundByDocumentText(LedgerPolicy policy) {
    switch (policy) {
        case LedgerPolicy::OneRowFoundByDocumentText:
            return true;
        case LedgerPolicy::OneRowPerDocument:
        case LedgerPolicy::OneRowWithPositionAndPlate:
        case LedgerPolicy::OneRowKeepingHeaderText:
        case LedgerPolicy::OneRowNamingDocument:
        case LedgerPolicy::OneRowNamingDocumentMovingTotals:
        case LedgerPolicy::TillRow:
        case LedgerPolicy::OneRowPerLine:
            return false;
    }
    return false;
}

bool movesAccountTotals(LedgerPolicy policy) {
    switch (policy) {
        case LedgerPolicy::OneRowNamingDocumentMovingTotals:
        case LedgerPolicy::TillRow:
            return true;
        case LedgerPolicy::OneRowPerDocument:
        case LedgerPolicy::OneRowWithPositionAndPlate:
        case LedgerPolicy::OneRowKeepingHeaderText:
        case LedgerPolicy::OneRowNamingDocument:
        case LedgerPolicy::OneRowFoundByDocumentText:
        case LedgerPolicy::OneRowPerLine:
            return false;
    }
    return false;
}

namespace {

bool namesDocument(LedgerPolicy policy, OwnRowWriter writer) {
    switch (policy) {
        case LedgerPolicy::OneRowNamingDocument:
        case LedgerPolicy::OneRowNamingDocumentMovingTotals:
        case LedgerPolicy::TillRow:
            return true;
        case LedgerPolicy::OneRowKeepingHeaderText:
            return false;
        case LedgerPolicy::OneRowPerDocument:
        case LedgerPolicy::OneRowWithPositionAndPlate:
        case LedgerPolicy::OneRowFoundByDocumentText:
        case LedgerPolicy::OneRowPerLine:
            // The cancel's row has always named the document.
            return writer == OwnRowWriter::Cancel;
    }
    return false;
}

}  // namespace

QString ownRowDescription(LedgerPolicy policy, OwnRowWriter writer, const QString& headerText,
                          const QString& number) {
    if (!namesDocument(policy, writer))
        return headerText;
    return headerText + QStringLiteral("Fisno No:=") + number;
}

void addOwnRowColumns(LedgerPolicy policy, const DocRow& header, const QString& saveTimeColumn,
                      QVariantMap& columns) {
    switch (policy) {
        case LedgerPolicy::OneRowWithPositionAndPlate:
            columns.insert(QStringLiteral("PARTINO"), header.text("POZNO"));
            columns.insert(QStringLiteral("PLAKA"), header.text("PLAKA"));
            return;
        case LedgerPolicy::TillRow:
            if (!saveTimeColumn.isEmpty())
                columns.insert(QStringLiteral("MAKNO"), header.text(saveTimeColumn));
            return;
        case LedgerPolicy::OneRowPerDocument:
        case LedgerPolicy::OneRowKeepingHeaderText:
        case LedgerPolicy::OneRowNamingDocument:
        case LedgerPolicy::OneRowNamingDocumentMovingTotals:
        case LedgerPolicy::OneRowFoundByDocumentText:
        case LedgerPolicy::OneRowPerLine:
            return;
    }
}

}  // namespace zitra::documents
