/*
 * Encodes a text with libzint and copies the symbol into plain rows of modules, so callers hold
 * nothing of the library's. Data that is empty or of the wrong EAN length is turned away before
 * the library is called; other failures come back with its own message. On an error the result has
 * no rows, so ok() is to be asked first.
 */
#include "report/barcode.h"

#include <zint.h>

#include <memory>

namespace zitra::report {

namespace {

// Both EAN kinds share one symbology, in which zint chooses the size by the number of digits;
// encodeBarcode therefore has to check the length itself.
int zintSymbology(BarcodeType type) {
    switch (type) {
        case BarcodeType::Ean13:
        case BarcodeType::Ean8:
            return BARCODE_EANX;
        case BarcodeType::Code128:
            return BARCODE_CODE128;
        case BarcodeType::Code39:
            return BARCODE_CODE39;
        case BarcodeType::Itf14:
            return BARCODE_ITF14;
        case BarcodeType::QrCode:
            return BARCODE_QRCODE;
    }
    return BARCODE_CODE128;
}

bool moduleSet(const zint_symbol& symbol, int row, int column) {
    // Modules are packed eight to a byte, lowest bit first: column 10 is bit 2 of byte 1.
    return (symbol.encoded_data[row][column >> 3] >> (column & 7)) & 1;
}

}  // namespace

QString BarcodeSymbol::rowPattern(int row) const {
    QString pattern;
    if (row < 0 || row >= int(rows.size()))
        return pattern;
    for (bool dark : rows[row]) pattern += dark ? QLatin1Char('1') : QLatin1Char('0');
    return pattern;
}

BarcodeSymbol encodeBarcode(BarcodeType type, const QString& data) {
    BarcodeSymbol result;
    const QString trimmed = data.trimmed();
    if (trimmed.isEmpty()) {
        result.error = QStringLiteral("Barkod verisi boş");
        return result;
    }
    const bool ean = type == BarcodeType::Ean13 || type == BarcodeType::Ean8;
    // Length without the check digit; the 7 means something only when `ean` is set.
    const int eanDigits = type == BarcodeType::Ean13 ? 12 : 7;
    if (ean && trimmed.size() != eanDigits && trimmed.size() != eanDigits + 1) {
        result.error = QStringLiteral("%1 haneli olmalı: %2").arg(eanDigits + 1).arg(trimmed);
        return result;
    }
    std::unique_ptr<zint_symbol, decltype(&ZBarcode_Delete)> symbol(ZBarcode_Create(), &ZBarcode_Delete);
    // With the check digit typed (13 or 8 characters) zint verifies it; without it, zint works it
    // out and adds it.
    symbol->symbology = ean && trimmed.size() == eanDigits + 1 ? BARCODE_EANX_CHK : zintSymbology(type);
    symbol->input_mode = UNICODE_MODE;
    const QByteArray bytes = trimmed.toUtf8();
    const int status = ZBarcode_Encode(
        symbol.get(), reinterpret_cast<const unsigned char*>(bytes.constData()), int(bytes.size()));
    // Codes below ZINT_ERROR are warnings, and the symbol is still drawn.
    if (status >= ZINT_ERROR) {
        result.error = QString::fromLatin1(symbol->errtxt);
        return result;
    }
    result.width = symbol->width;
    result.text = QString::fromUtf8(reinterpret_cast<const char*>(symbol->text));
    for (int row = 0; row < symbol->rows; ++row) {
        std::vector<bool> modules(symbol->width);
        for (int column = 0; column < symbol->width; ++column)
            modules[column] = moduleSet(*symbol, row, column);
        result.rows.push_back(std::move(modules));
        // A row without a height of its own gets 1.0, so it never collapses to nothing.
        result.rowHeights.push_back(symbol->row_height[row] > 0 ? symbol->row_height[row] : 1.0);
    }
    return result;
}

}  // namespace zitra::report
