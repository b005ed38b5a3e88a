#include "shell/exchange_rate_store.h"

#include "db/transaction.h"
#include "format/number_text.h"

namespace zitra::shell {

std::optional<double> findRate(db::Database& db, const QString& company, const QDate& date,
                               const QString& currency) {
    const QVariant rate = db.scalar(
        QStringLiteral("SELECT `KUR` FROM `kur` WHERE `SIRKOD` = ? AND `TARIH` = ? AND `CINSI` = ?"),
        {company, date, currency});
    if (rate.isNull())
        return std::nullopt;
    return rate.toDouble();
}

std::vector<RateRow> listRates(db::Database& db, const QString& company) {
    std::vector<RateRow> result;
    for (const QVariantMap& row :
         db.rows(QStringLiteral("SELECT k.`TARIH`, k.`CINSI`, k.`KUR`, k.`USER`, u.`ADI` FROM `kur` k "
                                "LEFT JOIN `user` u ON u.`SIRKOD` = k.`SIRKOD` AND u.`KODU` = k.`USER` "
                                "WHERE k.`SIRKOD` = ? ORDER BY k.`TARIH`, k.`CINSI`"),
                 {company})) {
        result.push_back(
            {row.value(QStringLiteral("TARIH")).toDate(), row.value(QStringLiteral("CINSI")).toString(),
             row.value(QStringLiteral("KUR")).toDouble(), row.value(QStringLiteral("USER")).toString(),
             row.value(QStringLiteral("ADI")).toString()});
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
    return {};
}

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

std::optional<RateRefusal> saveRate(db::Database& db, const QString& company, const RateRow& row,
                                    const std::optional<RateKey>& original) {
    if (const auto refusal = checkRow(row))
        return refusal;
    try {
        db::Transaction transaction(db);
        if (original) {
            db.exec(QStringLiteral("UPDATE `kur` SET `TARIH` = ?, `CINSI` = ?, `KUR` = ?, `USER` = ? "
                                   "WHERE `SIRKOD` = ? AND `TARIH` = ? AND `CINSI` = ?"),
                    {row.TARIH, row.CINSI, row.KUR, row.USER, company, original->TARIH, original->CINSI});
        } else {
            db.exec(
                QStringLiteral(
                    "INSERT INTO `kur` (`SIRKOD`, `TARIH`, `CINSI`, `KUR`, `USER`) VALUES (?, ?, ?, ?, ?)"),
                {company, row.TARIH, row.CINSI, row.KUR, row.USER});
        }
        transaction.commit();
    } catch (const db::DbError& error) {
        if (error.isDuplicateKey())
            return RateRefusal::DuplicateKey;
        throw;
    }
    return std::nullopt;
}

void deleteRate(db::Database& db, const QString& company, const RateKey& key) {
    db::Transaction transaction(db);
    db.exec(QStringLiteral("DELETE FROM `kur` WHERE `SIRKOD` = ? AND `TARIH` = ? AND `CINSI` = ?"),
            {company, key.TARIH, key.CINSI});
    transaction.commit();
}

}  // namespace zitra::shell
