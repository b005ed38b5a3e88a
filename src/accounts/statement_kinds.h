#pragma once

// The ledger codes a statement knows: each code's text and what its row takes from the ledger row, and the
// side its amount stands on. Shared by the statement's row services.

#include <QString>
#include <QVariant>
#include <optional>

namespace zitra::accounts::statement {

// What a statement row takes from its ledger row besides the common fields.
enum StatementExtra : unsigned {
    kWithSira = 1u << 0,
    kReceiptIntoBno = 1u << 1,  // MAKNO as "Mak.No"
    kWithDno = 1u << 2,
    kReceiptIntoSaat = 1u << 3,  // retail sales carry their register receipt in SAAT
    kPlateAndForeman = 1u << 4,  // PLAKA, and the ledger's SOFOR as the foreman
    kSideColumns = 1u << 5,      // BORC / ALACAK and their foreign columns rather than TUTAR
    kNoDocument = 1u << 6,       // no FISTUR: opens nothing
    kIntakeFigures = 1u << 7,    // 401: the weighbridge slip's figures
    kTransport = 1u << 8,        // 402
    kService = 1u << 9,          // 403
    kContract = 1u << 10,        // 404: the contract's date and estimate
    kDocumentLines = 1u << 11,   // "Detay": the stock document's lines come before it
    kLoadingLines = 1u << 12,    // "Detay": the loading's lines come before it
};

struct StatementKind {
    int code;
    const char* text;
    unsigned extras;
};

struct KnownKind {
    const StatementKind* kind;
    QString text, code;
};

// The code's kind, its text and its code as the rows show them; none for a code the statement does not know.
const KnownKind* knownKind(int code);
const StatementKind* statementKind(int code);
// A stored code read as a whole number; none when it is not one.
std::optional<int> wholeCode(const QVariant& stored);
// A movement of the code stands on the debit side.
bool isDebit(int code);

// The local and foreign amount of a ledger row on its side; a code the statement does not know counts by
// its own debit and credit columns, so a movement of a newer writer is never lost from the balance.
struct RowAmounts {
    QVariant debit, credit, foreignDebit, foreignCredit;
};

template <typename Source>
RowAmounts amountsOf(const Source& ledger, const StatementKind* kind, int code) {
    RowAmounts amounts;
    if (!kind || (kind->extras & kSideColumns)) {
        amounts.debit = ledger.value(QStringLiteral("BORC"));
        amounts.credit = ledger.value(QStringLiteral("ALACAK"));
        amounts.foreignDebit = ledger.value(QStringLiteral("DOVIZBORC"));
        amounts.foreignCredit = ledger.value(QStringLiteral("DOVIZALACAK"));
        if (kind) {
            // A known code fills only its own side.
            if (isDebit(code))
                amounts.credit = amounts.foreignCredit = QVariant();
            else
                amounts.debit = amounts.foreignDebit = QVariant();
        }
        return amounts;
    }
    if (isDebit(code)) {
        amounts.debit = ledger.value(QStringLiteral("TUTAR"));
        amounts.foreignDebit = ledger.value(QStringLiteral("DOVIZTUTAR"));
    } else {
        amounts.credit = ledger.value(QStringLiteral("TUTAR"));
        amounts.foreignCredit = ledger.value(QStringLiteral("DOVIZTUTAR"));
    }
    return amounts;
}

}  // namespace zitra::accounts::statement
