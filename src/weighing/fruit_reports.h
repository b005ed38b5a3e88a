#pragma once

#include <QDate>
#include <QString>
#include <QVariantMap>
#include <optional>
#include <vector>

#include "db/database.h"

namespace zitra::weighing {

// The rows of the crate, fruit-account and intake reports over the gate's tables. Every statement reads the
// login company's rows (the queue has no company) and binds every value.

struct DateSpan {
    QDate from;
    QDate to;
};

// A text range of codes, both ends given (the windows put the defaults in first).
struct CodeSpan {
    QString from;
    QString to;
};

// Crate movements of one account, and their totals per crate kind (GELEN, GIDEN, KALAN).
std::vector<QVariantMap> crateMovements(db::Database& db, const QString& company, double account,
                                        const DateSpan& dates);
std::vector<QVariantMap> crateTotalsByKind(db::Database& db, const QString& company, double account,
                                           const DateSpan& dates);
// Crate totals of one account type per account and fruit (GELENTOPLAM, GIDENTOPLAM, KALANTOPLAM).
std::vector<QVariantMap> crateTotalsByAccount(db::Database& db, const QString& company, double accountType,
                                              const DateSpan& dates, const CodeSpan& fruits);

// One producer's fruit account: the slips of the account and fruit range, and the totals row
// (NETYUKLENEN, FIREKG, FIRESIZ, MEYVETOPLAMI, ODEMETOPLAM, ODENENNAKLIYE, KALANHESAP); the paid transport
// is taken off the balance only when `withTransport`.
struct FruitAccountFilter {
    QString company;
    double account = 0;
    DateSpan dates;
    CodeSpan fruits;
    bool withTransport = true;
};
std::vector<QVariantMap> fruitAccountSlips(db::Database& db, const FruitAccountFilter& filter);
QVariantMap fruitAccountTotals(db::Database& db, const FruitAccountFilter& filter);
// The totals again after slips were recomputed: the paid transport as `paidTransport` (the last listing's).
QVariantMap fruitAccountTotals(db::Database& db, const FruitAccountFilter& filter, double paidTransport);

// Recomputes one slip row by the crate-counting formula and stores it; the row as stored, nothing when gone.
std::optional<QVariantMap> recountSlip(db::Database& db, const QString& company, const QVariantMap& slip);
// "Hesapla": the new waste rate on every slip given, each recomputed and stored, in one transaction.
void applyWasteRate(db::Database& db, const QString& company, const std::vector<QVariantMap>& slips,
                    double rate);

// "Meyve Kümülatifi": one row per producer of the account type with the fruit's intake, value, payments,
// transport and balance; with `closingType`, one closing row ("MÜSTAHSİL TOPLAMI  ") for that type as a
// whole, marked `KAPANIS` 1. `withNet` leaves NET and ODENMEYENNAKLIYE out when false (the sister window).
struct CumulativeFilter {
    QString company;
    double accountType = 0;
    QString fruit;
    DateSpan dates;
    bool withTransport = true;
    std::optional<double> closingType;
    bool withNet = true;
};
std::vector<QVariantMap> fruitCumulative(db::Database& db, const CumulativeFilter& filter);
inline constexpr const char* kClosingRowName = "MÜSTAHSİL TOPLAMI  ";

// "Meyve Giriş Toplamları": the fruit's weights per intake day.
std::vector<QVariantMap> fruitIntakeTotals(db::Database& db, const QString& company, const QString& fruit,
                                           const DateSpan& dates);
// "Kantar Giriş  Raporu": the fruit's slips in the range, and its grand total over every date.
std::vector<QVariantMap> intakeReportSlips(db::Database& db, const QString& company, const QString& fruit,
                                           const DateSpan& dates);
QVariantMap intakeGrandTotal(db::Database& db, const QString& company, const QString& fruit);
// "Bölge Bazında Mal Girişleri": ranges apply when either end is filled (the window defaults the other);
// an empty region lists every region.
struct RegionFilter {
    QString company;
    DateSpan dates;
    std::optional<CodeSpan> accounts;
    std::optional<CodeSpan> stocks;
    QString region;
};
std::vector<QVariantMap> intakesByRegion(db::Database& db, const RegionFilter& filter);
// The weighbridge queue of every company.
std::vector<QVariantMap> weighbridgeQueue(db::Database& db, const DateSpan& dates);

}  // namespace zitra::weighing
