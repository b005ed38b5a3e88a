#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

#include "db/change_counter.h"
#include "db/database.h"
#include "db/one_row_save.h"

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
    QVariant SURUM;    // the change counter the row had when it was read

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

// Stores the row in one transaction, the row then holding `mark` as its change counter (db::saveMark):
// inserted when `original` is empty, otherwise the row stored under `original` is rewritten, provided it
// still holds the counter `loaded` it was read with; changed or deleted by another window since, nothing is
// written (db::StaleWindow). A second row for a day and currency the company already has is refused, never
// stored.
std::optional<RateRefusal> saveRate(db::Database& db, const QString& company, const RateRow& row,
                                    const std::optional<RateKey>& original, const QVariant& loaded,
                                    qlonglong mark = db::saveMark());
// A new row (no `original`), stored as above.
inline std::optional<RateRefusal> saveRate(db::Database& db, const QString& company, const RateRow& row,
                                           std::nullopt_t) {
    return saveRate(db, company, row, std::nullopt, QVariant());
}
// Where a save of the company's rates is read back from (db::OneRowSave).
db::RowPlace ratePlace(const QString& company);
// The key a row found at ratePlace() names.
RateKey rateKeyOf(const QVariantMap& key);

// Removes the rate read with the counter `loaded`, unless another window changed it since (db::StaleWindow).
void deleteRate(db::Database& db, const QString& company, const RateKey& key, const QVariant& loaded);

}  // namespace zitra::shell
