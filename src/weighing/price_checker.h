#pragma once

#include <QString>

#include "db/database.h"

// The price checker's products. The checker's own database file cannot be written here; its table `urunler`
// is kept instead as a text file in code page 1254, one product a line, the fields in the table's column
// order separated by tabs: id, prod_barcode, prod_name, prod_description, prod_price, prod_currency.
namespace zitra::weighing {

inline const QString kPriceCheckerFile = QStringLiteral("urunler.txt");

// The price as the checker shows it: whole currency units, rounded, thousands grouped ("13", "1.250").
QString priceCheckerPrice(double price);

// Replaces every product of the file in `folder` by the company's stock cards in name order, all at once
// (an error leaves the file as it was). The number of products written; the error text on failure.
struct PriceCheckerResult {
    int written = 0;
    QString error;
};
PriceCheckerResult writePriceCheckerProducts(db::Database& db, const QString& company, const QString& folder);

}  // namespace zitra::weighing
