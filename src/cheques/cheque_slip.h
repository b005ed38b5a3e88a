#pragma once

#include <QString>
#include <QVariantMap>

#include "receipt_slip/receipt_profile.h"

namespace zitra::cheques {

// The cheque slip's kinds: 27 customer cheques into the portfolio, 26 own cheques, 80 portfolio cheques
// endorsed to an account, 100 and 101 portfolio cheques handed to a bank for collection or as guarantee.
inline constexpr double kChequeKinds[] = {27, 26, 80, 100, 101};

// The kind's declaration; a kind not among them gets the customer cheques'.
const receipt_slip::ReceiptProfile& chequeSlip(double kind);

// "TURADI" and the window caption of a kind ("MÜŞTERİ ÇEKİ", "MÜŞTERİ ÇEK GİRİŞİ").
QString kindText(double kind);
QString kindCaption(double kind);

// The kinds that take their lines from the portfolio, and whose lines name a bank account.
bool takesFromPortfolio(double kind);
bool onBankAccount(double kind);

// A portfolio cheque chosen for a line of an endorsement or bank slip (the picker's row): taken when it is
// still in the portfolio ("B"), else the line stays as it was.
void takePortfolioCheque(QVariantMap& line, const QVariantMap& cheque, double kind);

// What a cheque line lacks when Enter ends it: its message and the column to go to; empty when complete.
QString chequeLineEndRefusal(const QVariantMap& line, QString& field);

}  // namespace zitra::cheques
