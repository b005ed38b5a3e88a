#pragma once

#include <QString>
#include <QVariantMap>

#include "receipt_slip/receipt_profile.h"

namespace zitra::cheques {

// The paper slips' kinds. Cheques: 27 customer cheques into the portfolio, 26 own cheques, 80 portfolio
// cheques endorsed to an account, 100 and 101 portfolio cheques handed to a bank for collection or as
// guarantee. Notes: 29 customer notes into the portfolio, 28 own notes, 30 endorsed, 31 and 32 to a bank.
inline constexpr double kChequeKinds[] = {27, 26, 80, 100, 101};
inline constexpr double kNoteKinds[] = {29, 28, 30, 31, 32};

// The kind's declaration; a kind not among them gets the customer cheques'.
const receipt_slip::ReceiptProfile& paperSlip(double kind);

// The window caption of a kind ("MÜŞTERİ ÇEK GİRİŞİ").
QString kindCaption(double kind);

// The kinds that take their lines from the portfolio, whose lines name a bank account, and the notes'.
bool takesFromPortfolio(double kind);
bool onBankAccount(double kind);
bool isNoteKind(double kind);

// A portfolio paper chosen for a line of an endorsement or bank slip (the picker's row): taken when it is
// still in the portfolio ("B"), else the line stays as it was.
void takePortfolioPaper(QVariantMap& line, const QVariantMap& paper, double kind);

// What a paper line lacks when Enter ends it: its message and the column to go to; empty when complete.
QString chequeLineEndRefusal(const QVariantMap& line, QString& field);
QString noteLineEndRefusal(const QVariantMap& line, QString& field);
QString bankNoteLineEndRefusal(const QVariantMap& line, QString& field);

}  // namespace zitra::cheques
