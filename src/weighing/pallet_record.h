#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

// A pallet weighing as one `kantargirispalet` row: column name to value. Windows keep their record in the
// same shape, so loading and saving copy columns by name.
namespace zitra::weighing {

inline constexpr int kRawPallet = 10;     // FISTUR of unprocessed fruit split from a weighbridge intake
inline constexpr int kPackedPallet = 20;  // FISTUR of packed fruit weighed on the scale

using PalletRecord = QVariantMap;

// Every column of the table except IDNO, in table order.
const QStringList& palletColumns();
// The columns kept by the main program's loading: never written on an update.
const QStringList& loadingColumns();

// A column's value read as a number; empty, NULL or text that is not a number is 0.
double numberOf(const PalletRecord& record, const QString& column);
// A column's value as text; NULL is empty.
QString textOf(const PalletRecord& record, const QString& column);
// Whether a column holds nothing but blanks.
bool isBlank(const PalletRecord& record, const char* column);
// Text read as a number when it is one (blanks around ignored), else 0: number columns fed from text.
double numberOrZero(const QString& text);

// Plain decimal text of a number as barcodes and descriptions show it: whole numbers without decimals.
QString plainNumber(double value);

// "27" + product code + "S" + pallet number + "PL" + count + "PT" + pallet number in its series.
QString palletBarcode(const QString& productCode, const QString& palletNo, const QString& count,
                      double entryCode);

// The barcode of the pallet record under the number it is written with.
QString palletBarcodeOf(const PalletRecord& record, double entryCode);

// Tare and net of a pallet: crate tare x crates + pallet tare (only the pallet tare without a crate tare),
// and gross - tare when there is a tare.
double palletTare(double crateTare, double crates, double palletTare);
double palletNet(double gross, double tare);

}  // namespace zitra::weighing
