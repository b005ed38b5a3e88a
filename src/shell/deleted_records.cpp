#include "shell/deleted_records.h"
#include "report_form/range_condition.h"

#include <QHash>
#include <algorithm>
#include <stdexcept>

namespace zitra::shell {

namespace {

struct TypeEntry {
    int code;
    const char* name;
    bool debit;
};

// The movement types that a deletion can remove from the ledger.
const TypeEntry kTypes[] = {
    {1, "DEVİR İŞLEMİ", false},
    {2, "DEVİR İŞLEMİ", true},
    {3, "VIRMAN", false},
    {4, "VIRMAN", true},
    {10, "ALIŞ FATURASI", false},
    {11, "ALIŞ İADE FATURASI", true},
    {20, "SATIŞ FATURASI", true},
    {21, "SATIŞ İADE FATURASI", false},
    {22, "TAHSİLAT GİRİŞİ ", false},
    {23, "TEDİYE GİRİŞİ /ÖDEME ÇIKIŞI", true},
    {24, "ALACAK DEKONTU GİRİŞİ", false},
    {25, "BORÇ DEKONTU GİRİŞİ", true},
    {26, "CARİ HESABA ÇEK ÇIKIŞI", true},
    {27, "ÇEK GİRİŞİ", false},
    {28, "CARİ HESABA SENET ÇIKIŞI", true},
    {29, "SENET GİRİŞİ", false},
    {40, "ÇEK İPTALİ", true},
    {41, "ÇEK İPTALİ", false},
    {42, "SATIŞ FATURA İPTALİ", false},
    {43, "ALIŞ FATURA İPTALİ", true},
    {44, "SATIŞ İADE FATURA İPTALİ", true},
    {45, "ALIŞ İADE FATURA İPTALİ", false},
    {46, "SENET İPTAL", true},
    {47, "SENET İPTAL", false},
    {48, "PERAKENDE FİŞ İPTALİ", false},
    {50, "KREDİ KARTI TAHSİLATI", false},
    {51, "KREDİ KARTI İLE ÖDEME", true},
    {52, "GELEN HAVALE", false},
    {53, "GÖNDERİLEN HAVALE", true},
    {70, "KESİLEN HİZMET FATURASI", true},
    {71, "ALINAN HİZMET FATURASI", false},
    {72, "BORC DEKONTU", true},
    {73, "ALACAK DEKONTU", false},
    {80, "ÇEK ÇIKIŞI", true},
    {81, "BANKAKAYA ÇEK TAHSİLİ İŞLEMİ", true},
    {100, "PERAKENDE SATIŞ FİŞİ", true},
    {153, "BANKAYA YATIRILAN", true},
    {154, "BANKAYA ÇEKİLEN", false},
    {160, "KASA AÇILIŞ İŞLEMİ", false},
    {161, "KASA AÇILIŞ İŞLEMİ", true},
    {162, "BANKA AÇILIŞ İŞLEMİ", false},
    {163, "BANKA AÇILIŞ İŞLEMİ", true},
    {200, "BAHÇEDEN GİRİŞ", false},
};

qint64 wholeNumber(const QString& text) {
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    if (!ok)
        throw std::invalid_argument(report_form::notWholeNumberMessage(text).toStdString());
    return value;
}

QString numberText(const QVariant& value) {
    const double number = value.toDouble();
    return number == qint64(number) ? QString::number(qint64(number)) : QString::number(number);
}

QString side(money::Money debit, money::Money credit) {
    if (credit > debit)
        return QStringLiteral("A");
    if (debit > credit)
        return QStringLiteral("B");
    return QStringLiteral("-");
}

DeletedTotal total(const QString& name, money::Money debit, money::Money credit) {
    const money::Money difference = debit - credit;
    return {name, debit, credit, difference < money::Money() ? -difference : difference, side(debit, credit)};
}

}  // namespace

std::optional<MovementType> deletedMovementType(int code) {
    for (const TypeEntry& entry : kTypes)
        if (entry.code == code)
            return MovementType{QString::fromUtf8(entry.name), entry.debit};
    return std::nullopt;
}

DeletedRecords readDeletedRecords(db::Database& db, const QString& company,
                                  const DeletedRecordsFilter& filter) {
    DeletedRecords result;
    result.lines = db.rows(
        QStringLiteral("SELECT TARIH, FISNO, BELGENO, ISLEM, MALKODU, MALADI, BIRIM, MIKTAR, FIYAT, TUTAR, "
                       "SILTARIHI, SILSAAT, KULLANICI FROM silinenurunler "
                       "WHERE SIRKOD = ? AND TARIH BETWEEN ? AND ? ORDER BY TARIH"),
        {company, filter.from, filter.to});

    const QString first = filter.firstAccount.isEmpty() ? QStringLiteral("0") : filter.firstAccount;
    const QString last = filter.lastAccount.isEmpty() ? QStringLiteral("999999999") : filter.lastAccount;
    const qint64 firstAccount = wholeNumber(first);
    const qint64 lastAccount = wholeNumber(last);

    QHash<QString, QString> userNames;
    for (const QVariantMap& user :
         db.rows(QStringLiteral("SELECT KODU, ADI FROM user WHERE SIRKOD = ?"), {company}))
        userNames.insert(user.value(QStringLiteral("KODU")).toString(),
                         user.value(QStringLiteral("ADI")).toString());

    const auto removed = db.rows(
        QStringLiteral("SELECT TARIH, BELGENO, ISLEMTURU, TUTAR, DOVIZTUTAR, DOVIZTURU, USER, ACIKLAMA, "
                       "SILTARIH, SAAT, FIRKOD, FIRMAADI FROM cop "
                       "WHERE SIRKOD = ? AND SILTARIH BETWEEN ? AND ? AND FIRKOD BETWEEN ? AND ? "
                       "ORDER BY SILTARIH"),
        {company, filter.from, filter.to, firstAccount, lastAccount});
    for (const QVariantMap& row : removed) {
        DeletedMovement movement;
        movement.TARIH = row.value(QStringLiteral("TARIH")).toDate();
        movement.BELGENO = numberText(row.value(QStringLiteral("BELGENO")));
        const qint64 code = wholeNumber(row.value(QStringLiteral("ISLEMTURU")).toString());
        const std::optional<MovementType> type =
            code >= 0 && code <= 1000 ? deletedMovementType(int(code)) : std::nullopt;
        if (type) {
            movement.ISLEMTURU = type->name;
            const money::Money amount =
                money::Money::fromDouble(row.value(QStringLiteral("TUTAR")).toDouble());
            const money::Money currency =
                money::Money::fromDouble(row.value(QStringLiteral("DOVIZTUTAR")).toDouble());
            (type->debit ? movement.BORC : movement.ALACAK) = amount;
            (type->debit ? movement.DBORC : movement.DALACAK) = currency;
            movement.DTURU = row.value(QStringLiteral("DOVIZTURU")).toString();
            movement.USER = row.value(QStringLiteral("USER")).toString();
            movement.KULADI = userNames.value(movement.USER);
            movement.ACIKLAMA = row.value(QStringLiteral("ACIKLAMA")).toString();
            movement.SILTAR = row.value(QStringLiteral("SILTARIH")).toDate();
            movement.SAAT = row.value(QStringLiteral("SAAT")).toString();
            movement.FIRKOD = qint64(row.value(QStringLiteral("FIRKOD")).toDouble());
            movement.FIRADI = row.value(QStringLiteral("FIRMAADI")).toString();
        }
        result.movements.push_back(std::move(movement));
    }
    std::stable_sort(result.movements.begin(), result.movements.end(),
                     [](const DeletedMovement& a, const DeletedMovement& b) { return a.TARIH < b.TARIH; });
    result.totals = deletedTotals(result.movements);
    return result;
}

std::vector<DeletedTotal> deletedTotals(const std::vector<DeletedMovement>& movements) {
    money::Money debit;
    money::Money credit;
    QStringList currencies;
    QHash<QString, std::pair<money::Money, money::Money>> byCurrency;
    for (const DeletedMovement& movement : movements) {
        debit += movement.BORC;
        credit += movement.ALACAK;
        if (!byCurrency.contains(movement.DTURU))
            currencies << movement.DTURU;
        auto& sums = byCurrency[movement.DTURU];
        sums.first += movement.DBORC;
        sums.second += movement.DALACAK;
    }
    std::vector<DeletedTotal> totals{total(QStringLiteral("TL TOPLAM"), debit, credit)};
    for (const QString& currency : currencies) {
        const auto& sums = byCurrency[currency];
        totals.push_back(total(currency, sums.first, sums.second));
    }
    return totals;
}

}  // namespace zitra::shell
