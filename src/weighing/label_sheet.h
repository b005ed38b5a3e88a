#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "report/report_model.h"

// The label screen's items and what its printouts are made of: the label rows, the label counts, the layout
// of a barcode label and the report it gives.
namespace zitra::weighing {

// One item row of the screen, every cell text.
struct LabelItem {
    QString code;     // "Ürün Kodu"
    QString name;     // "Ürün Adı"
    QString barcode;  // "Barkodu": the text printed as the barcode
    QString price;    // "Fiyatı": the first price, or the weight on a scale label
    QString count;    // "Etiket Sayısı"
    QString company;  // saved with lists, never printed
    QString price2;   // "Fiyat": the second price
};

enum class LabelKind { Barcode, Shelf, Scale };

// The label count of a row: the text read as a number (decimal comma or point) and rounded to the nearest
// whole number, halves to even (2,5 gives 2, 3,5 gives 4); nothing for a text that is no number.
std::optional<int> labelCount(const QString& text);

// One row of the label table per label to print, each text cut to its field's width.
struct LabelRow {
    QString code;     // KODU 20
    QString name;     // ADI 40
    QString company;  // FIRMAADI 40
    QString price;    // FIYATI 16
    QString price2;   // FIYATI2 20
    QString barcode;  // BARKODU 20
};
inline const QStringList kLabelFields{"KODU", "ADI", "FIRMAADI", "FIYATI", "FIYATI2", "BARKODU"};

// As many rows per item as its count (none for 0 or less): prices followed by the currency, or by "KG" on a
// scale label; shelf labels carry no second price. Items whose count is no number are the caller's to refuse.
std::vector<LabelRow> labelRows(const std::vector<LabelItem>& items, LabelKind kind,
                                const QString& companyName, const QString& currency);

// The first label whose barcode text cannot be printed as an EAN-13, when there is one.
std::optional<LabelRow> firstUnprintableBarcode(const std::vector<LabelRow>& rows);
// Empties the barcode of each label whose barcode text cannot be printed as an EAN-13: the label prints
// without one.
void withoutUnprintableBarcodes(std::vector<LabelRow>& rows);
// "<kod> Barkodu EAN-13 Olarak Basılamaz".
QString unprintableBarcodeMessage(const LabelRow& row);

// A label layout: the values of the rows of its two sections by key, as the screen shows them.
using LabelLayout = QHash<QString, QString>;
inline const QString kBarcodeSection = QStringLiteral("Barkod Ayarları");
inline const QString kPageSection = QStringLiteral("Sayfa Ayarları");
// The keys of each section in the order the panels show them.
const QStringList& barcodeLayoutKeys();
const QStringList& pageLayoutKeys();
// The layout a screen opened without a label kind shows.
LabelLayout initialLabelLayout();

// The label frame's width: page width less the left and right margins, whole numbers (what is no whole
// number counts 0).
int labelFrameWidth(const LabelLayout& layout);

// A band of the label in report units of 1/96 inch, as the layout places it.
struct LabelBox {
    double left = 0, top = 0, width = 0, height = 0;
    int fontSize = 0;
};
// "Firma", "UrunAdi", "UrunFiyati" or "UrunFiyati" with suffix "2": each length × 3.76.
LabelBox labelBand(const LabelLayout& layout, const QString& prefix, const QString& suffix = {});
struct LabelBarcodeBox {
    double zoom = 0, left = 0, top = 0, height = 0;
};
// zoom = width / 27.163636, top = top × 4, height = (height − 3) × 4, left = (left + 8) × 4.
LabelBarcodeBox labelBarcode(const LabelLayout& layout);

// The built-in barcode label report over the label table `frxDBDataset1`, laid out by the layout.
report::ReportTemplate labelReport(const LabelLayout& layout);
// The built-in shelf label design used when the shelf template is missing.
report::ReportTemplate shelfLabelReport();

}  // namespace zitra::weighing
