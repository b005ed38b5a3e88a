/*
 * Reads, checks and writes the daily currency rates in `kur`, where company, day and currency
 * together name one row. A typed entry goes through checkRateEntry; saveRate checks the finished
 * row again before it opens a transaction. The SURUM that listRates puts in a row has to come back
 * as `loaded` when that row is updated or deleted, because it is what reveals a change made by
 * another window. ratePlace and rateKeyOf describe the same key to code that looks a saved row up
 * again.
 */
#include "shell/exchange_rate_store.h"

#include "db/change_counter.h"
#include "db/transaction.h"
#include "format/number_text.h"

namespace zitra::shell {

std::optional<double> findRate(db::Database& db, const QString& company, const QDate& date,
                               const QString& currency) {
    const QVariant rate = db.scalar(
        QStringLiteral("SELECT `KUR` FROM `kur` WHERE `SIRKOD` = ? AND `TARIH` = ? AND `CINSI` = ?"),
        {company, date, currency});
    // Null means no rate, which also covers a row whose KUR is NULL. A stored 0 is returned as
    // 0.0, not as a missing rate.
    if (rate.isNull())
        return std::nullopt;
    return rate.toDouble();
}

std::vector<RateRow> listRates(db::Database& db, const QString& company) {
    std::vector<RateRow> result;
    for (const QVariantMap& row : db.rows(
             QStringLiteral("SELECT k.`TARIH`, k.`CINSI`, k.`KUR`, k.`USER`, k.`SURUM`, u.`ADI` FROM `kur` k "
                            "LEFT JOIN `user` u ON u.`SIRKOD` = k.`SIRKOD` AND u.`KODU` = k.`USER` "
                            "WHERE k.`SIRKOD` = ? ORDER BY k.`TARIH`, k.`CINSI`"),
             {company})) {
        // The values fill RateRow by position, so their order must follow its fields: ADI goes to
        // UserName, and SURUM stays a QVariant to be handed back unconverted. The LEFT JOIN keeps
        // a rate whose user no longer exists; its ADI is then NULL and becomes an empty string.
        result.push_back(
            {row.value(QStringLiteral("TARIH")).toDate(), row.value(QStringLiteral("CINSI")).toString(),
             row.value(QStringLiteral("KUR")).toDouble(), row.value(QStringLiteral("USER")).toString(),
             row.value(QStringLiteral("ADI")).toString(), row.value(QStringLiteral("SURUM"))});
    }
    return result;
}

QStringList currencyNames(db::Database& db) {
    QStringList names;
    for (const QVariantMap& row : db.rows(QStringLiteral(
             "SELECT DISTINCT `ADI` FROM `doviztur` WHERE `ADI` IS NOT NULL AND `ADI` <> '' ORDER BY `ADI`")))
        names << row.value(QStringLiteral("ADI")).toString();
    return names;
}

QString refusalText(RateRefusal refusal) {
    switch (refusal) {
        case RateRefusal::NoCurrency:
            return QStringLiteral("Döviz Cinsi Alanı Boş");
        case RateRefusal::NoRate:
            return QStringLiteral("Döviz Kuru Boş");
        case RateRefusal::ZeroRate:
            return QStringLiteral("Döviz Kuruna 0 dan Farklı Bir Değer Giriniz!");
        case RateRefusal::InvalidRate:
            return QStringLiteral("Döviz Kuru Geçerli Bir Sayı Değil");
        case RateRefusal::CurrencyTooLong:
            return QStringLiteral("Döviz Cinsi En Fazla %1 Karakter Olabilir").arg(kRateCurrencyWidth);
        case RateRefusal::DuplicateKey:
            return QStringLiteral(
                "Bu Tarih ve Döviz Cinsi İçin Kur Zaten Girilmiş. Değiştirmek İçin Listeden Seçiniz");
    }
    // Reached only by a value outside the enumerators. With no default in the switch, a compiler
    // that checks switches can point out a new refusal that has no text.
    return {};
}

// The first failing check wins, so the order decides which message appears: an 11-character
// currency with the rate "0" gives ZeroRate, and only with a usable rate does it give
// CurrencyTooLong. Blank means blank after trimming, but the width is measured on the untrimmed
// name, since that is the form a caller would store.
RateCheck checkRateEntry(const QString& currency, const QString& rateText) {
    if (currency.trimmed().isEmpty())
        return {RateRefusal::NoCurrency};
    if (rateText.trimmed().isEmpty())
        return {RateRefusal::NoRate};
    const std::optional<double> rate = format::parseNumber(rateText.trimmed());
    if (!rate)
        return {RateRefusal::InvalidRate};
    if (*rate == 0)
        return {RateRefusal::ZeroRate};
    if (currency.size() > kRateCurrencyWidth)
        return {RateRefusal::CurrencyTooLong};
    return {std::nullopt, *rate};
}

namespace {

// Repeats the entry rules for rows that reach saveRate without checkRateEntry. KUR is a plain
// double, so an absent rate cannot be told from 0 and NoRate never comes from here.
std::optional<RateRefusal> checkRow(const RateRow& row) {
    if (row.CINSI.trimmed().isEmpty())
        return RateRefusal::NoCurrency;
    if (row.KUR == 0)
        return RateRefusal::ZeroRate;
    if (row.CINSI.size() > kRateCurrencyWidth)
        return RateRefusal::CurrencyTooLong;
    return std::nullopt;
}

}  // namespace

namespace {

const QString kTable = QStringLiteral("kur");

QVariantMap keyOf(const QString& company, const RateKey& key) {
    return {{QStringLiteral("SIRKOD"), company},
            {QStringLiteral("TARIH"), key.TARIH},
            {QStringLiteral("CINSI"), key.CINSI}};
}

}  // namespace

std::optional<RateRefusal> saveRate(db::Database& db, const QString& company, const RateRow& row,
                                    const std::optional<RateKey>& original, const QVariant& loaded,
                                    qlonglong mark) {
    if (const auto refusal = checkRow(row))
        return refusal;
    try {
        // The block may run more than once, so the transaction is opened inside it and each
        // attempt starts anew. `mark` is fixed before the first attempt, so a repeat writes the
        // same SURUM.
        db::retryOnConflict(db, [&] {
            db::Transaction transaction(db);
            if (original) {
                // Changed by another window since this one read it, or deleted: this copy is not written.
                if (!db::lockUnchangedRow(db, kTable, keyOf(company, *original), loaded))
                    throw db::StaleWindow();
                // SET takes the new day and currency while WHERE uses the original ones, so
                // editing the key moves the row instead of adding a second.
                db.exec(QStringLiteral("UPDATE `kur` SET `TARIH` = ?, `CINSI` = ?, `KUR` = ?, `USER` = ?, "
                                       "`SURUM` = ? WHERE `SIRKOD` = ? AND `TARIH` = ? AND `CINSI` = ?"),
                        {row.TARIH, row.CINSI, row.KUR, row.USER, mark, company, original->TARIH,
                         original->CINSI});
            } else {
                db.exec(
                    QStringLiteral("INSERT INTO `kur` (`SIRKOD`, `TARIH`, `CINSI`, `KUR`, `USER`, `SURUM`) "
                                   "VALUES (?, ?, ?, ?, ?, ?)"),
                    {company, row.TARIH, row.CINSI, row.KUR, row.USER, mark});
            }
            transaction.commit();
        });
    } catch (const db::DbError& error) {
        // Inserting a day and currency that exist, or moving a row onto them, ends here as an
        // ordinary refusal. Other database errors go on to the caller.
        if (error.isDuplicateKey())
            return RateRefusal::DuplicateKey;
        throw;
    }
    return std::nullopt;
}

db::RowPlace ratePlace(const QString& company) {
    return {
        kTable, {{QStringLiteral("SIRKOD"), company}}, {QStringLiteral("TARIH"), QStringLiteral("CINSI")}};
}

// Needs both columns that ratePlace lists, under the same names.
RateKey rateKeyOf(const QVariantMap& key) {
    return RateKey{key.value(QStringLiteral("TARIH")).toDate(),
                   key.value(QStringLiteral("CINSI")).toString()};
}

void deleteRate(db::Database& db, const QString& company, const RateKey& key, const QVariant& loaded) {
    db::retryOnConflict(db, [&] { db::deleteUnchangedRow(db, kTable, keyOf(company, key), loaded); });
}

}  // namespace zitra::shell
