#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <optional>

#include "db/database.h"

namespace zitra::documents {

// What the till's quick card edits of a stock card; every other column of the card (its running totals
// above all) belongs to the documents and the full card.
struct QuickCard {
    QString code;
    QString name;
    double purchasePrice = 0;  // ALISFIYAT
    double salePrice = 0;      // SFIYAT1TEMP
    QVariant vat;              // KDV; empty: none typed
    QString unit;              // BIRIM
    QString unit2;
    double unit2Factor = 0;
    QString unit3;
    double unit3Factor = 0;
    double margin = 0;  // REZERV
    QString currency;   // DOVIZTURU as stored; empty takes the local currency
    QString kind;       // STOKTIP_ADI as stored; empty takes "MAMUL"
    QVariant SURUM;     // the stored card's change counter as read (none for a new card)
};

// The card's own values, as the window holds them: what tells whether it was changed since a save began.
QVariantMap quickCardValues(const QuickCard& card);

// The company's rule for new codes: "KOD", "KOD-BARKOD", "BARKOD" or anything else (no proposal).
QString stockCodeRule(db::Database& db, const QString& company);

// The next code the rule proposes: the highest special code + 1 ("KOD", "KOD-BARKOD"), the highest barcode's
// first 12 digits + 1 with its EAN-13 check digit ("BARKOD"; "961234543123" and its digit on an empty
// company); empty for any other rule.
QString proposedStockCode(db::Database& db, const QString& company, const QString& rule);

// The card of a code or of any of its eleven barcodes, the code first; none when nothing matches.
struct FoundQuickCard {
    QuickCard card;
    bool moved = false;  // the card has entries or exits: its code stays as it is
};
std::optional<FoundQuickCard> findQuickCard(db::Database& db, const QString& company, const QString& typed);

// The margin a sale price gives over the purchase price (a card without one yet, both prices given, the
// purchase below the sale); otherwise the card's margin as it was.
double quickCardMargin(const QuickCard& card);

// A save or delete refused: the message and the field to focus.
struct QuickCardRefusal {
    QString message;
    QString field;
};

// Writes the card's own columns in one transaction, the row's counter becoming `mark` (db::saveMark): a new
// card (`isNew`) whose code another till stored meanwhile is refused; a stored card is written only while
// its row still holds the counter the window read (db::StaleWindow otherwise, nothing written), and keeps
// every other column as it stands in the table.
std::optional<QuickCardRefusal> saveQuickCard(db::Database& db, const QString& company,
                                              const QString& localCurrency, const QString& rule,
                                              const QString& sskno, QuickCard card, bool isNew,
                                              qlonglong mark);

// The delete's checks before its question: no code, or an item still named by documents or weighings.
std::optional<QuickCardRefusal> quickCardDeleteRefusal(db::Database& db, const QString& company,
                                                       const QString& code);
// Deletes the card in one transaction, checking again that nothing names it, while its row still holds the
// counter `loaded` the window read (db::StaleWindow otherwise).
std::optional<QuickCardRefusal> deleteQuickCard(db::Database& db, const QString& company, const QString& code,
                                                const QVariant& loaded);

}  // namespace zitra::documents
