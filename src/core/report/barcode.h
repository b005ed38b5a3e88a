#pragma once

#include <QString>
#include <vector>

#include "report/report_model.h"

// Barcodes through libzint: the symbol as rows of dark and light modules, drawn by the page painter.
namespace zitra::report {

struct BarcodeSymbol {
    QString error;  // empty when the data could be encoded
    int width = 0;  // modules in a row
    std::vector<std::vector<bool>> rows;
    std::vector<double> rowHeights;  // relative; all equal for a linear code
    QString text;                    // the human-readable text (an EAN with its check digit)

    bool ok() const { return error.isEmpty(); }
    // A row as "1" for dark and "0" for light modules.
    QString rowPattern(int row) const;
};

// EAN-13 and EAN-8 take the code without its check digit (12 or 7 digits) or with it; a wrong check digit
// is an error.
BarcodeSymbol encodeBarcode(BarcodeType type, const QString& data);

}  // namespace zitra::report
