#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <vector>

#include "db/database.h"

namespace zitra::reports {

inline constexpr const char* kMonthlyAnalysesClass = "Taylikanalizler";
inline constexpr const char* kGeneralAnalysesClass = "Tgenelanaliz";
inline constexpr const char* kBusinessStatusClass = "Tdurumraporu";

// One analysis: its tab caption, the movement types it sums (the ledger's `ISLEMTURU` or the lines'
// `FISTUR`, as numbers) and whether only rows with an account code above 0 count.
struct AnalysisKind {
    const char* caption;
    std::vector<int> types;
    bool accountsOnly = false;
};

// The ten ledger analyses, as the monthly window captions them; `accountsOnly` is what the general
// window asks of its sales and purchases (the monthly window takes every row).
const std::vector<AnalysisKind>& amountAnalyses();
// The four quantity analyses of the monthly window.
const std::vector<AnalysisKind>& quantityAnalyses();

// The month columns `OCAK` .. `ARALIK` in calendar order, and their headings "Ocak" .. "Aralık".
const QStringList& monthFields();
const QStringList& monthCaptions();

// The ledger rows of the kind dated in the range, summed per account and the name copied on each row, in
// account order: `FIRKOD`, `FIRMAADI`, the twelve months (a month of any year adds to its column) and
// `TOPLAM`. `accountsOnly` here is the caller's, not the kind's.
std::vector<QVariantMap> monthlyAmounts(db::Database& db, const QString& company, const QDate& from,
                                        const QDate& to, const AnalysisKind& kind, bool accountsOnly);
// The lines of the kind dated in the range, their quantities as stored summed per item code and name, in
// code order: `MALKODU`, `MALADI`, the twelve months and `TOPLAM`.
std::vector<QVariantMap> monthlyQuantities(db::Database& db, const QString& company, const QDate& from,
                                           const QDate& to, const AnalysisKind& kind);
// The company's totals of the kind by month (one row, no key), as the general window shows them.
QVariantMap generalTotals(db::Database& db, const QString& company, const QDate& from, const QDate& to,
                          const AnalysisKind& kind);

// The business status table `sonuc`: eight rows of `ACIKLAMA`, `BORC` (liabilities) and `ALACAK` (assets),
// each filling one column; the open receivables and payables stay empty when no account qualifies.
std::vector<QVariantMap> businessStatus(db::Database& db, const QString& company);

}  // namespace zitra::reports
