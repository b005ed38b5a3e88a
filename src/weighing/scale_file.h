#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

// The product files of the shop scales: one record per listed item in the layout of the scale model, in code
// page 1254.
namespace zitra::weighing {

// One listed item as the scale listing reads it: the price already in hundredths of the currency unit.
struct ScaleItem {
    QString plu;
    QString name;
    QString name2;
    double priceHundredths = 0;
    QString shelfLife;
    QString tare;
    QString code;
    QString department;
    QString contents;
};

// The models in the order of the choice list.
const QStringList& scaleModels();
// "plu" for model 0, "txt" for the others.
QString scaleFileExtension(int model);

// One item's record with its line end where the model has one.
QString scaleRecord(int model, const ScaleItem& item);
// Every record of the listing, as the file holds it.
QByteArray scaleFileBytes(int model, const std::vector<ScaleItem>& items);

}  // namespace zitra::weighing
