#include "accounts/account_tracking.h"

#include <QHash>
#include <algorithm>
#include <cstdlib>
#include <map>

#include "format/display_mask.h"
#include "format/masks.h"
#include "format/number_text.h"
#include "money/money.h"

namespace zitra::accounts {

namespace {

using Side = MovementSide;

using format::kAmountMask;

QVariantMap newRow() {
    QVariantMap row;
    row.insert(QStringLiteral("ISARET"), kOrdinaryRow);
    return row;
}

// A stored number shown as a document number: "1250" for 1250, the general form otherwise.
QString numberText(const QVariant& value) {
    return format::formatGeneral(value.toDouble());
}

money::Money amountOf(const QVariantMap& row, const char* field) {
    const QVariant value = row.value(QString::fromLatin1(field));
    if (value.isNull() || !value.isValid())
        return {};
    return money::Money::fromDouble(value.toDouble());
}

QString sideLetter(money::Money balance) {
    if (balance > money::Money())
        return QStringLiteral("A");
    if (balance < money::Money())
        return QStringLiteral("B");
    return QStringLiteral("-");
}

double absolute(money::Money balance) {
    return money::Money::fromUnits(std::llabs(balance.units())).toDouble();
}

// A row of the ledger as the listing shows it.
QVariantMap ledgerRow(const QVariantMap& ledger) {
    QVariantMap row = newRow();
    row.insert(QStringLiteral("TARIH"), ledger.value(QStringLiteral("TARIH")));
    row.insert(QStringLiteral("BELGENO"), ledger.value(QStringLiteral("BELGENO")));
    const auto kind = movementKind(ledger.value(QStringLiteral("ISLEMTURU")).toString());
    if (!kind)
        return row;
    const bool debit = kind->side == Side::Debit;
    row.insert(QStringLiteral("ISLEMTURU"), QString::fromUtf8(kind->name));
    row.insert(QStringLiteral("FISNO"), ledger.value(QStringLiteral("FISNO")));
    row.insert(QStringLiteral("FISTUR"), kind->code);
    row.insert(QStringLiteral("TURU"), QString::number(kind->code));
    row.insert(QStringLiteral("VADETARIHI"), ledger.value(QStringLiteral("VADETARIHI")));
    row.insert(QStringLiteral("ACIKLAMA"), ledger.value(QStringLiteral("ACIKLAMA")));
    row.insert(QStringLiteral("USER"), ledger.value(QStringLiteral("USER")));
    row.insert(QStringLiteral("DTURU"), ledger.value(QStringLiteral("DOVIZTURU")));
    row.insert(debit ? QStringLiteral("BORC") : QStringLiteral("ALACAK"),
               ledger.value(QStringLiteral("TUTAR")));
    row.insert(debit ? QStringLiteral("DBORC") : QStringLiteral("DALACAK"),
               ledger.value(QStringLiteral("DOVIZTUTAR")));
    if (kind->receiptIntoBno)
        row.insert(QStringLiteral("BNO"), ledger.value(QStringLiteral("MAKNO")));
    if (kind->withDno)
        row.insert(QStringLiteral("DNO"), ledger.value(QStringLiteral("DNO")));
    if (kind->receiptIntoSaat)
        row.insert(QStringLiteral("SAAT"), ledger.value(QStringLiteral("MAKNO")));
    return row;
}

// A row taken from the instalment tables: no movement code, so it opens nothing.
QVariantMap instalmentRow(const QString& kind, const QVariant& date, const QVariant& due,
                          const QVariant& number, const QVariantMap& source, const char* amountField,
                          bool credit, int mark) {
    QVariantMap row = newRow();
    row.insert(QStringLiteral("ISLEMTURU"), kind);
    row.insert(QStringLiteral("TARIH"), date);
    row.insert(QStringLiteral("VADETARIHI"), due);
    row.insert(QStringLiteral("BELGENO"), numberText(number));
    row.insert(QStringLiteral("SIRA"), number);
    row.insert(QStringLiteral("FISNO"), source.value(QStringLiteral("FISNO")));
    row.insert(QStringLiteral("ACIKLAMA"), source.value(QStringLiteral("ACIKLAMA")));
    row.insert(credit ? QStringLiteral("ALACAK") : QStringLiteral("BORC"),
               source.value(QString::fromLatin1(amountField)));
    row.insert(QStringLiteral("ISARET"), mark);
    return row;
}

void addRunningBalance(std::vector<QVariantMap>& rows) {
    money::Money balance;
    money::Money currencyBalance;
    for (QVariantMap& row : rows) {
        balance += amountOf(row, "ALACAK") - amountOf(row, "BORC");
        currencyBalance += amountOf(row, "DALACAK") - amountOf(row, "DBORC");
        row.insert(QStringLiteral("BAKIYE"), absolute(balance));
        row.insert(QStringLiteral("DBAKIYE"), absolute(currencyBalance));
        row.insert(QStringLiteral("DURUM"), sideLetter(balance));
    }
}

using DocumentKey = std::pair<int, qint64>;  // type, internal number

DocumentKey documentKey(int type, const QVariant& number) {
    return {type, qint64(std::llround(number.toDouble()))};
}

// The item lines of every listed stock document. A statement over (FISTUR, FISNO) pairs costs the planner far
// more than the read (a row-constructor IN list of a few hundred pairs); one document type at a time, the
// numbers are ranges of the primary key and the read is as cheap as the rows it returns.
QHash<DocumentKey, std::vector<QVariantMap>> itemLines(db::Database& db, const QString& company,
                                                       double account, const std::vector<QVariantMap>& rows) {
    constexpr int kNumbersPerRead = 500;
    std::map<int, QList<qint64>> numbersByType;
    QSet<DocumentKey> seen;
    for (const QVariantMap& row : rows) {
        const auto kind = movementKind(row.value(QStringLiteral("TURU")).toString());
        if (!kind || !kind->itemLines)
            continue;
        const DocumentKey key = documentKey(kind->code, row.value(QStringLiteral("FISNO")));
        if (seen.contains(key))
            continue;
        seen.insert(key);
        numbersByType[key.first] << key.second;
    }
    QHash<DocumentKey, std::vector<QVariantMap>> lines;
    for (const auto& [type, numbers] : numbersByType) {
        for (qsizetype first = 0; first < numbers.size(); first += kNumbersPerRead) {
            const QList<qint64> part = numbers.mid(first, kNumbersPerRead);
            QVariantList params{company, double(type), account};
            for (const qint64 number : part) params << double(number);
            const QString marks = QStringLiteral("?, ").repeated(part.size()).chopped(2);
            for (const QVariantMap& line : db.rows(
                     QStringLiteral("SELECT FISTUR, FISNO, MALADI, MIKTAR, FIYATI, TUTAR, DOVIZTURU, USER "
                                    "FROM stkdet WHERE SIRKOD = ? AND FISTUR = ? AND FIRKOD = ? AND "
                                    "FISNO IN (%1) ORDER BY FISNO, SIRA")
                         .arg(marks),
                     params))
                lines[documentKey(type, line.value(QStringLiteral("FISNO")))].push_back(line);
        }
    }
    return lines;
}

QVariantMap itemLineRow(const QVariantMap& document, const QVariantMap& line) {
    QVariantMap row = newRow();
    for (const char* field : {"BELGENO", "FISNO", "TARIH", "ISLEMTURU", "TURU", "VADETARIHI"})
        row.insert(QString::fromLatin1(field), document.value(QString::fromLatin1(field)));
    row.insert(QStringLiteral("DTURU"), line.value(QStringLiteral("DOVIZTURU")));
    row.insert(QStringLiteral("USER"), line.value(QStringLiteral("USER")));
    row.insert(QStringLiteral("ACIKLAMA"),
               line.value(QStringLiteral("MALADI")).toString() + QStringLiteral("  :") +
                   format::formatGeneral(line.value(QStringLiteral("MIKTAR")).toDouble()) +
                   QStringLiteral(" x ") +
                   format::formatMask(line.value(QStringLiteral("FIYATI")).toDouble(), kAmountMask) +
                   QStringLiteral(" = ") +
                   format::formatMask(line.value(QStringLiteral("TUTAR")).toDouble(), kAmountMask));
    row.insert(QStringLiteral("ISARET"), kItemLine);
    return row;
}

}  // namespace

const std::vector<MovementKind>& movementKinds() {
    constexpr bool makno = true;
    // clang-format off
    static const std::vector<MovementKind> kinds{
        {1, "Devir", "DEVİR", Side::Credit, makno},
        {2, "Devir", "DEVİR", Side::Debit, makno},
        {3, "Virman", "VİRMAN", Side::Credit, makno},
        {4, "Virman", "VİRMAN", Side::Debit, makno},
        {10, "Alış Fat.", "ALIŞ FATURASI", Side::Credit, false, false, false, true},
        {11, "Alış İade.Fat", "ALIŞ İADE FATURASI", Side::Debit, false, false, false, true},
        {20, "Satış Fat.", "SATIŞ FATURASI", Side::Debit, false, false, false, true},
        {21, "Satış İade Fat.", "SATIŞ İADE FATURASI", Side::Credit, false, false, false, true},
        {22, "Tahsilat", "TAHSİLAT GİRİŞİ ", Side::Credit, makno},
        {23, "Tediye", "TEDİYE GİRİŞİ /ÖDEME GİRİŞİ", Side::Debit, makno},
        {24, "Alacak Dekontu", "ALACAK DEKONTU GİRİŞİ", Side::Credit, makno},
        {25, "Borç Dekontu", "BORÇ DEKONTU GİRİŞİ", Side::Debit, makno},
        {26, "Çek Çıkışı", "CARİ HESABA ÇEK ÇIKIŞI", Side::Debit, makno},
        {27, "Çek Girişi", "ÇEK GİRİŞİ", Side::Credit, makno},
        {28, "Senet Çıkışı", "CARİ HESABA SENET ÇIKIŞI", Side::Debit, makno},
        {29, "Senet Girişi", "SENET GİRİŞİ", Side::Credit, makno},
        {40, "Çek İptal", "ÇEK İPTALİ", Side::Debit, makno},
        {41, "Çek İptal", "ÇEK İPTALİ", Side::Credit, makno},
        {42, "Satış Fat.İptal", "SATIŞ FATURA İPTALİ", Side::Credit},
        {43, "ALIŞ FATURA İPTALİ", "ALIŞ FATURA İPTALİ", Side::Debit},
        {44, "SATIŞ İADE FATURA İPTALİ", "SATIŞ İADE FATURA İPTALİ", Side::Debit},
        {45, "ALIŞ İADE FATURA İPTALİ", "ALIŞ İADE FATURA İPTALİ", Side::Credit},
        {46, "SENET İPTAL", "SENET İPTAL", Side::Debit, makno},
        {47, "SENET İPTAL", "SENET İPTAL", Side::Credit, makno},
        {50, "K.K.Tahsilat", "KREDİ KARTI TAHSİLATI", Side::Credit, makno},
        {51, "K.K.Ödeme", "KREDİ KARTI İLE ÖDEME", Side::Debit, makno},
        {52, "Gelen Havale", "GELEN HAVALE", Side::Credit, makno},
        {53, "Giden Havale", "GÖNDERİLEN HAVALE", Side::Debit, makno},
        {70, "Hizmet Fat.", "KESİLEN HİZMET FATURASI", Side::Debit},
        {71, "Hizmet Fat", "ALINAN HİZMET FATURASI", Side::Credit},
        {72, "Borç Dekontu", "BORC DEKONTU", Side::Debit, makno, true},
        {73, "Alacak Dekontu", "ALACAK DEKONTU", Side::Credit, makno, true},
        {80, "Çek Çıkışı", "ÇEK ÇIKIŞI", Side::Debit, makno},
        {100, "Perakende Satış", "PERAKENDE SATIŞ FİŞİ", Side::Debit, false, false, true, true},
        {200, "Bahçeden Giriş", "BAHÇEDEN GİRİŞ", Side::Credit, false, false, false, true},
        {224, "Alış Fişi", "ALIŞ FİŞİ", Side::Credit, false, false, false, true},
        {225, "Satış Fişi", "SATIŞ FİŞİ", Side::Debit, false, false, false, true},
        {300, "Yevmiye Fişi", "YEVMİYE FİŞİ", Side::Credit, false, false, false, true},
        {350, nullptr, "YEVMİYE FİŞİ", Side::Credit},
        {400, nullptr, "YÜKLME SATIŞ", Side::Debit},
        {401, nullptr, "MEYVE GİRİŞİ", Side::Credit},
        {402, nullptr, "NAKLİYE", Side::Credit},
        {403, nullptr, "SERVİS", Side::Credit},
        {404, nullptr, "SÖZLEŞME", Side::Credit},
    };
    // clang-format on
    return kinds;
}

namespace {

std::optional<MovementKind> kindOf(const QString& storedCode, const char* MovementKind::*name) {
    bool whole = false;
    const int code = storedCode.trimmed().toInt(&whole);
    if (!whole)
        return std::nullopt;
    for (const MovementKind& kind : movementKinds()) {
        if (kind.code == code)
            return kind.*name ? std::optional<MovementKind>(kind) : std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

std::optional<MovementKind> movementKind(const QString& storedCode) {
    return kindOf(storedCode, &MovementKind::name);
}

std::optional<MovementKind> listedMovementKind(const QString& storedCode) {
    return kindOf(storedCode, &MovementKind::longName);
}

const QStringList& trackingFields() {
    static const QStringList fields{"TARIH",    "BELGENO", "ISLEMTURU",  "BORC",  "ALACAK", "BAKIYE",
                                    "DBORC",    "DALACAK", "DBAKIYE",    "DURUM", "DTURU",  "USER",
                                    "ACIKLAMA", "TURU",    "VADETARIHI", "BNO",   "DNO",    "ISARET",
                                    "FISTUR",   "SAAT",    "FISNO",      "SIRA"};
    return fields;
}

std::vector<QVariantMap> trackingListing(db::Database& db, const QString& company, double account) {
    const QVariantList key{company, account};
    std::vector<QVariantMap> dated;
    for (const QVariantMap& ledger :
         db.rows(QStringLiteral(
                     "SELECT TARIH, BELGENO, ISLEMTURU, FISNO, MAKNO, DNO, TUTAR, DOVIZTUTAR, DOVIZTURU, "
                     "ACIKLAMA, USER, VADETARIHI FROM carihareket WHERE SIRKOD = ? AND FIRKOD = ? "
                     "ORDER BY TARIH, HAREKETNO"),
                 key))
        dated.push_back(ledgerRow(ledger));

    const auto downPayments =
        db.rows(QStringLiteral("SELECT FISTAR, FISNO, PESINAT, ACIKLAMA FROM kredistkfis "
                               "WHERE SIRKOD = ? AND FIRKOD = ? AND PESINAT > 0 ORDER BY FISTAR, FISNO"),
                key);
    for (const QVariantMap& sale : downPayments) {
        const QVariant date = sale.value(QStringLiteral("FISTAR"));
        dated.push_back(instalmentRow(QStringLiteral("Peşinat Borç"), date, date,
                                      sale.value(QStringLiteral("FISNO")), sale, "PESINAT", false,
                                      kOrdinaryRow));
    }
    for (const QVariantMap& sale : downPayments) {
        const QVariant date = sale.value(QStringLiteral("FISTAR"));
        dated.push_back(instalmentRow(QStringLiteral("Peşinat Tahsilat"), date, date,
                                      sale.value(QStringLiteral("FISNO")), sale, "PESINAT", true,
                                      kCollectionRow));
    }
    for (const QVariantMap& instalment :
         db.rows(QStringLiteral("SELECT FISTAR, VADETAR, FISNO, SIRA, SENETTUTARI, ACIKLAMA FROM kredistkdet "
                                "WHERE SIRKOD = ? AND FIRKOD = ? ORDER BY FISTAR, FISNO, SIRA"),
                 key))
        dated.push_back(instalmentRow(
            QStringLiteral("Taksitli Satış"), instalment.value(QStringLiteral("FISTAR")),
            instalment.value(QStringLiteral("VADETAR")), instalment.value(QStringLiteral("SIRA")), instalment,
            "SENETTUTARI", false, kOrdinaryRow));
    for (const QVariantMap& collection :
         db.rows(QStringLiteral(
                     "SELECT FISTAR, FISNO, SIRA, FIRKOD, TUTAR, ACIKLAMA FROM tahsilatdetay "
                     "WHERE SIRKOD = ? AND FIRKOD = ? AND FISTUR = 20 "
                     "GROUP BY FISTAR, FISNO, SIRA, FIRKOD, TUTAR, ACIKLAMA ORDER BY FISTAR, FISNO, SIRA"),
                 key)) {
        const QVariant date = collection.value(QStringLiteral("FISTAR"));
        dated.push_back(instalmentRow(QStringLiteral("Taksit/Tahsilat"), date, date,
                                      collection.value(QStringLiteral("SIRA")), collection, "TUTAR", true,
                                      kCollectionRow));
    }

    // Rows without a date first; rows of one date keep the order they were added in.
    std::stable_sort(dated.begin(), dated.end(), [](const QVariantMap& a, const QVariantMap& b) {
        const QDate left = a.value(QStringLiteral("TARIH")).toDate();
        const QDate right = b.value(QStringLiteral("TARIH")).toDate();
        if (!left.isValid() || !right.isValid())
            return !left.isValid() && right.isValid();
        return left < right;
    });

    std::vector<QVariantMap> sorted;
    sorted.reserve(dated.size() + 1);
    sorted.push_back(newRow());  // the opening row: nothing but its side
    for (QVariantMap& row : dated) sorted.push_back(std::move(row));
    addRunningBalance(sorted);

    const auto lines = itemLines(db, company, account, sorted);
    std::vector<QVariantMap> listing;
    listing.reserve(sorted.size());
    for (QVariantMap& row : sorted) {
        const auto kind = movementKind(row.value(QStringLiteral("TURU")).toString());
        if (kind && kind->itemLines) {
            const auto found = lines.constFind(documentKey(kind->code, row.value(QStringLiteral("FISNO"))));
            if (found != lines.constEnd())
                for (const QVariantMap& line : *found) listing.push_back(itemLineRow(row, line));
        }
        listing.push_back(std::move(row));
    }
    return listing;
}

}  // namespace zitra::accounts
