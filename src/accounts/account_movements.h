#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <vector>

#include "db/database.h"

namespace zitra::accounts {

// Every ledger row of the account by date (rows of one date in the order written), the kind spelled out and
// the amount on its side: TARIH, BELGENO, ISLEMTURU, BNO, BORC, ALACAK, DBORC, DALACAK, DTURU, ACIKLAMA,
// TURU, VADETARIHI, USER. An orchard contract's row (404) shows the contract's date, number and estimate.
std::vector<QVariantMap> accountMovements(db::Database& db, const QString& company, double account);

// A listing's own wording of a movement code: its text and the side its amount is shown on.
struct MovementWording {
    int code = 0;
    const char* text = nullptr;
    bool debit = false;
};
// The same rows worded by `wording`: a code it names shows its text and its amount on its side; any other
// code shows the row's own debit and credit amounts, without a text, so every row counts in the totals.
std::vector<QVariantMap> accountMovements(db::Database& db, const QString& company, double account,
                                          const std::vector<MovementWording>& wording);

// The month columns of an analysis row, January to December, then the period's total.
const QStringList& analysisColumns();

// One page of the monthly analysis: its caption and one row of sums by calendar month whatever the year
// (OCAK..ARALIK) and over the period (TOPLAM); a month without rows holds nothing (shown blank).
struct AnalysisPage {
    QString caption;
    QVariantMap sums;
};

// The captions of the eleven pages, in order.
QStringList analysisCaptions();

// The eleven pages for the period (both ends included). An invoice cancelled meanwhile no longer counts: the
// cancel's own ledger row takes it off its invoice page, and a month left with no invoice is blank.
std::vector<AnalysisPage> monthlyAnalysis(db::Database& db, const QString& company, double account,
                                          const QDate& from, const QDate& to);

}  // namespace zitra::accounts
