#pragma once

#include <QString>
#include <QVariantMap>
#include <optional>

#include "db/database.h"

namespace zitra::stock {

// The company's code type (`sirket`.STOKKODUKONTROL): "KOD", "KOD-BARKOD", "BARKOD" or "SERBEST".
QString stockCodeMode(db::Database& db, const QString& company);

// Why the company's code type cannot take the code, or nothing when it can: "BARKOD", "KOD" and
// "KOD-BARKOD" number the card by its code, and a scale item's code is its whole PLU number.
std::optional<QString> stockCodeRefusal(const QString& code, const QString& mode, bool scaleItem);

// What a new card is offered: the code, and for a scale item its PLU number, department and unit.
struct CodeProposal {
    QString code;  // empty: the code is typed
    bool scaleItem = false;
    QString pluNo;
    QString department;
    QString unit;
};

CodeProposal proposeStockCode(db::Database& db, const QString& company, const QString& mode, bool scaleItem);
// The scale defaults a scale-item code implies (PLU = characters 2 to 5 of the code).
CodeProposal scaleDefaults(const QString& code);

// The next free-looking main barcode: after the company's highest one, with its EAN check digit.
QString barcodeCandidate(db::Database& db, const QString& company);

// The name of the card that already carries the barcode, if any.
std::optional<QString> barcodeHolder(db::Database& db, const QString& company, double barcode);

// Whole numbers as the cards show codes: no decimals, no separators.
QString wholeNumberText(double value);

}  // namespace zitra::stock

namespace zitra::session {
class FormContext;
}

namespace zitra::stock {

// "Barkod": gives a card without a main barcode the next candidate, unless another card already carries it
// (then the user is told which). True when the card got a barcode.
bool generateBarcode(session::FormContext& ctx, QVariantMap& card, const QString& code, const QString& mode);

}  // namespace zitra::stock
