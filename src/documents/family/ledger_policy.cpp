/*
 * Answers how a document posts to the ledger under each policy: one row or one per line, how the
 * row is found, whether account totals move and what its description says. The yes-or-no questions
 * read one table of traits, so a policy's answers stand in one place; the extra columns of a row
 * have their own switch.
 */
#include "documents/family/ledger_policy.h"

#include "documents/family/doc_row.h"

namespace zitra::documents {

namespace {

enum class NamesDocument { Never, Always, OnCancel };

// The defaults describe the plain policy, so the table names just what departs from them.
struct LedgerTraits {
    bool perLine = false;
    bool byDocumentText = false;
    bool movesTotals = false;
    // The cancel's row has always named the document; the save's names it where the policy says so.
    NamesDocument names = NamesDocument::OnCancel;
};

// One switch over all the cases without a default: a new case does not compile quietly into the answers of
// another.
LedgerTraits ledgerTraits(LedgerPolicy policy) {
    switch (policy) {
        case LedgerPolicy::OneRowPerDocument:
        case LedgerPolicy::OneRowWithPositionAndPlate:
            return {};
        case LedgerPolicy::OneRowKeepingHeaderText:
            return {.names = NamesDocument::Never};
        case LedgerPolicy::OneRowNamingDocument:
            return {.names = NamesDocument::Always};
        case LedgerPolicy::OneRowNamingDocumentMovingTotals:
        case LedgerPolicy::TillRow:
            return {.movesTotals = true, .names = NamesDocument::Always};
        case LedgerPolicy::OneRowFoundByDocumentText:
            return {.byDocumentText = true};
        case LedgerPolicy::OneRowPerLine:
            return {.perLine = true};
    }
    // Reached just by a value outside the enumeration, which gets the plain answers.
    return {};
}

bool namesDocument(LedgerPolicy policy, OwnRowWriter writer) {
    switch (ledgerTraits(policy).names) {
        case NamesDocument::Never:
            return false;
        case NamesDocument::Always:
            return true;
        case NamesDocument::OnCancel:
            // Under the plain policy a save writes the header text alone, while a cancel adds the
            // number.
            return writer == OwnRowWriter::Cancel;
    }
    return false;
}

}  // namespace

bool postsPerLine(LedgerPolicy policy) {
    return ledgerTraits(policy).perLine;
}

bool foundByDocumentText(LedgerPolicy policy) {
    return ledgerTraits(policy).byDocumentText;
}

bool movesAccountTotals(LedgerPolicy policy) {
    return ledgerTraits(policy).movesTotals;
}

QString ownRowDescription(LedgerPolicy policy, OwnRowWriter writer, const QString& headerText,
                          const QString& number) {
    if (!namesDocument(policy, writer))
        return headerText;
    // No blank is put between the parts: "Satış" and 15 give "SatışFisno No:=15".
    return headerText + QStringLiteral("Fisno No:=") + number;
}

void addOwnRowColumns(LedgerPolicy policy, const DocRow& header, const QString& saveTimeColumn,
                      QVariantMap& columns) {
    // Adds to the caller's columns and leaves the others alone, but a column of the same name is
    // overwritten. The policies without extra columns are listed so that the compiler can point
    // out a new one.
    switch (policy) {
        case LedgerPolicy::OneRowWithPositionAndPlate:
            columns.insert(QStringLiteral("PARTINO"), header.text("POZNO"));
            columns.insert(QStringLiteral("PLAKA"), header.text("PLAKA"));
            return;
        case LedgerPolicy::TillRow:
            // Without a save time column there is nothing to read, and MAKNO is left out of the
            // row.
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
