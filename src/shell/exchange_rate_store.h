#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "db/database.h"

namespace zitra::shell {

// Width of `kur`.CINSI: a longer currency name could never be stored, nor found.
inline constexpr int kRateCurrencyWidth = 10;

// The key of one rate: a company keeps one rate per day and currency.
struct RateKey {
    QDate TARIH;
    QString CINSI;

    bool operator==(const RateKey&) const = default;
};

struct RateRow {
    QDate TARIH;
    QString CINSI;
    double KUR = 0;
    QString USER;      // code of the user who saved it
    QString UserName;  // that user's name, empty when the user is gone

    RateKey key() const { return {TARIH, CINSI}; }
};

// The rate of the company for the day and currency, or nothing when none was entered.
std::optional<double> findRate(db::Database& db, const QString& company, const QDate& date,
                               const QString& currency);

// The company's rates, by day and currency.
std::vector<RateRow> listRates(db::Database& db, const QString& company);

// Currency names of the currency-type table, of every company, each once.
QStringList currencyNames(db::Database& db);

// Why a row cannot be saved; no value when it can. Texts are the ones the entry window shows.
enum class RateRefusal { NoCurrency, NoRate, ZeroRate, InvalidRate, CurrencyTooLong, DuplicateKey };
QString refusalText(RateRefusal refusal);

// Reads the entry as typed: the first refusal in the order the window checks them, or the rate to store.
struct RateCheck {
    std::optional<RateRefusal> refusal;
    double rate = 0;
};
RateCheck checkRateEntry(const QString& currency, const QString& rateText);

// Stores the row: inserted when `original` is empty, otherwise the row stored under `original` is
// rewritten. A second row for a day and currency the company already has is refused, never stored.
std::optional<RateRefusal> saveRate(db::Database& db, const QString& company, const RateRow& row,
                                    const std::optional<RateKey>& original);

void deleteRate(db::Database& db, const QString& company, const RateKey& key);

}  // namespace zitra::shell
