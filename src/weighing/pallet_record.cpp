/*
 * Reads values out of a pallet row held as a column-to-value map and derives barcode, tare and net
 * weight from them. The two column lists fix which names a pallet row has and which of them an
 * update leaves alone; the store builds its SQL from them. The readers do not fail on bad input:
 * absent, null or unreadable values come back as 0 or as empty text. Numbers turned into text go
 * through plainNumber, so a code held as 12.0 shows as 12.
 */
#include "weighing/pallet_record.h"

#include <cmath>

#include "format/number_text.h"

namespace zitra::weighing {

// A name added here enters the store's full-row SELECT and its INSERT at once, so the table must
// already have that column. The change counter is not listed, because the store appends it itself.
const QStringList& palletColumns() {
    static const QStringList columns{"RECETEKODU",
                                     "GIRISKODU",
                                     "ANAGIRISKODU",
                                     "KKULLANICI",
                                     "DKULLANICI",
                                     "TGKODU",
                                     "SIRKOD",
                                     "FISTUR",
                                     "OZELKODU",
                                     "GIRISTARIHI",
                                     "GIRISSAATI",
                                     "PARTNO",
                                     "PALETNO",
                                     "BOY",
                                     "BARKODU",
                                     "MALKODU",
                                     "MALADI",
                                     "CESIT",
                                     "SERTIFIKA",
                                     "KESIMCAVUSU",
                                     "PLAKA",
                                     "BELGENO",
                                     "KALITE",
                                     "UFIRKOD",
                                     "UFIRMAADI",
                                     "SATICIKODU",
                                     "SATICIADI",
                                     "PMALKODU",
                                     "PMALADI",
                                     "PALETDARA",
                                     "KASADARA",
                                     "KMALKODU",
                                     "KMALADI",
                                     "VMALKODU",
                                     "VMALADI",
                                     "FMALKODU",
                                     "FMALADI",
                                     "ADET",
                                     "BURUT",
                                     "DARA",
                                     "NET",
                                     "NET2",
                                     "FARK",
                                     "FIYAT",
                                     "TUTAR",
                                     "MALIYET",
                                     "FIRKOD",
                                     "FIRMAADI",
                                     "DEPOKODU",
                                     "GIRISDEPOKODU",
                                     "DEPOADI",
                                     "DEPOGIRISTARIHI",
                                     "DEPOGIRISSAATI",
                                     "KALANGUN",
                                     "YUKLEMEFISNO",
                                     "YUKLEMETARIHI",
                                     "ACIKLAMA",
                                     "YUKFIRKOD",
                                     "YUKFIRMAADI"};
    return columns;
}

// These names stand in palletColumns() too: an insert writes them and a read returns them, but
// updatePallet skips them even when its caller asks for them.
const QStringList& loadingColumns() {
    static const QStringList columns{"YUKLEMEFISNO", "YUKLEMETARIHI"};
    return columns;
}

double numberOf(const PalletRecord& record, const QString& column) {
    const QVariant value = record.value(column);
    // A column missing from the map gives an invalid QVariant, which counts as null as well, so it
    // needs no check of its own.
    if (value.isNull())
        return 0;
    if (value.typeId() == QMetaType::QString)
        return numberOrZero(value.toString());
    bool ok = false;
    const double number = value.toDouble(&ok);
    // NaN and infinity count as 0 too, since one such value would spread through each sum it
    // enters.
    return ok && std::isfinite(number) ? number : 0;
}

QString textOf(const PalletRecord& record, const QString& column) {
    const QVariant value = record.value(column);
    if (value.isNull())
        return {};
    // QVariant's own conversion can turn a large double into exponent form, which would spoil a
    // code; plainNumber keeps 1234567 as digits. Dates and text take the plain conversion below.
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Int ||
        value.typeId() == QMetaType::LongLong)
        return plainNumber(value.toDouble());
    return value.toString();
}

bool isBlank(const PalletRecord& record, const char* column) {
    return textOf(record, QString::fromLatin1(column)).trimmed().isEmpty();
}

double numberOrZero(const QString& text) {
    return format::parseNumber(text.trimmed()).value_or(0);
}

QString plainNumber(double value) {
    // Below 1e15 a whole double is exact and fits qint64, so the cast loses nothing: 42.0 gives
    // "42". 42.5, NaN, infinity and larger values go to formatGeneral.
    if (value == std::trunc(value) && std::fabs(value) < 1e15)
        return QString::number(qint64(value));
    return format::formatGeneral(value);
}

QString palletBarcode(const QString& productCode, const QString& palletNo, const QString& count,
                      double entryCode) {
    // Product A1, pallet 5, count 40 and number 123 give "27A1S5PL40PT123"; the parts are joined
    // as they come, without padding.
    return QStringLiteral("27") + productCode + QLatin1Char('S') + palletNo + QStringLiteral("PL") + count +
           QStringLiteral("PT") + plainNumber(entryCode);
}

// The number is a parameter and not read from GIRISKODU, so the caller can pass the number being
// written while the record still holds another.
QString palletBarcodeOf(const PalletRecord& record, double entryCode) {
    return palletBarcode(textOf(record, QStringLiteral("MALKODU")), textOf(record, QStringLiteral("PALETNO")),
                         textOf(record, QStringLiteral("PARTNO")), entryCode);
}

double palletTare(double crateTare, double crates, double palletTareValue) {
    // 40 crates of 0.5 on a pallet of 18 give 0.5 x 40 + 18 = 38; with a crate tare of 0 the
    // result is 18.
    return crateTare > 0 ? crateTare * crates + palletTareValue : palletTareValue;
}

double palletNet(double gross, double tare) {
    // A gross of 500 with a tare of 38 gives 462; a tare of 0 or less leaves the gross as it is.
    return tare > 0 ? gross - tare : gross;
}

}  // namespace zitra::weighing
