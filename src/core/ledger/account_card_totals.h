#pragma once

#include <QString>
#include <vector>

#include "db/database.h"

namespace zitra::ledger {

// What one write moves on an account card's running totals (`firma`); negative to take off.
struct AccountCardMove {
    double account = 0;           // FIRKOD
    double debit = 0;             // BORC
    double credit = 0;            // ALACAK
    double currencyDebit = 0;     // DBORC
    double currencyCredit = 0;    // DALACAK
    double chequesCollected = 0;  // CEKALACAK: customer cheques collected
    double chequesPaid = 0;       // CEKNBORC: endorsed cheques paid
    double notesPaid = 0;         // SENETBORC: own notes paid
};

// The side letter of a settled card (balance 0): an empty text, never NULL. A card no write has moved yet
// holds NULL; readers take both as no side.
inline constexpr const char* kSettledSide = "";

// Whether a move also sets the card's cheque balance CEKBAKIYE = |CEKNBORC - CEKALACAK|. Only the paper
// screens that keep it ask: on a personnel card the same column holds the monthly salary.
enum class ChequeBalance { Kept, Follows };

// The one mover of the account cards' running totals. Each card named by the moves (their sum on it) has its
// totals moved by the deltas (col = col + delta, an empty total counting as 0), kept at four decimals, the
// ten-thousandths money counts in; then its balances BAKIYE = |BORC - ALACAK| and DBAKIYE = |DBORC - DALACAK|
// and its side letter RUTTIPI ("B" debit, "A" credit, kSettledSide when settled) follow from the moved
// totals, the side judged on their difference at four decimals, so a card moved back to even is settled
// whatever binary fractions its moves carried. A card all of whose deltas are 0 is not written; a code of no
// card is passed over. The cards are locked by the statement as it moves them, in the order of their codes.
// Runs inside the caller's transaction.
void moveAccountCards(db::Database& db, const QString& company, const std::vector<AccountCardMove>& moves,
                      ChequeBalance chequeBalance = ChequeBalance::Kept);

}  // namespace zitra::ledger
