#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

#include "db/database.h"
#include "documents/family/line_pricing.h"

namespace zitra::documents {

// The card a code typed into a line stands for. Goods: the stock card whose code is the text as typed, else
// the first whose numeric barcode, then barcode 1 .. 10, matches; the barcode columns are tried only for an
// all-digit, non-zero text. The text barcodes are first compared as the trimmed text (indexed); only when
// nothing matched are they compared as numbers, so "0123" finds "123" and "123" finds "0123". Services: the
// service card of the code, else (an all-digit, non-zero text) of its numeric barcode, then barcode 1 .. 10.
// Given the document's account, the same statement reads the account's price level and discount with the
// card, so a scanned line asks the database once; takeLineAccount moves them out of the card.
// What a member reads with the stock card in the card's own statement, so that its scan too asks the database
// once: select-list `columns` (each starting with a comma) over LEFT JOINs `joins` that follow the card `s`,
// both written by the code, the joins' values `params` in their order. The scan of the text barcodes as
// numbers, taken only on the way to the question to add a card, reads the card alone.
struct CardExtras {
    QString columns;
    QString joins;
    QVariantList params;
    // The card's own columns the statement reads; every column when empty. A stock card holds some hundred
    // and thirty columns, its picture among them, and a code entry reads a few dozen.
    QStringList cardColumns;
};
std::optional<Card> findStockCard(db::Database& db, const QString& company, const QString& typed,
                                  std::optional<double> account = std::nullopt,
                                  const CardExtras& extras = {});
std::optional<Card> findServiceCard(db::Database& db, const QString& company, const QString& typed,
                                    std::optional<double> account = std::nullopt);
// The one card row a member's own card statement `cardSelect` finds (its values `params`), read with the
// account's price level and discount as the lookups above read them.
std::optional<Card> findCardWithAccount(db::Database& db, const QString& cardSelect,
                                        const QVariantList& params, const QString& company,
                                        std::optional<double> account);
// The prefixes of the scale labels most documents read; a member's profile may add its own.
inline const QStringList kScaleLabelPrefixes{QStringLiteral("27"), QStringLiteral("29")};

// The item code a scale label carries (13 characters beginning with one of `prefixes`: characters 3 to 7);
// any other code as it stands.
QString scaleItemCode(const QString& code, const QStringList& prefixes = kScaleLabelPrefixes);
// The weight a scale label of that shape carries: characters 8 to 12 as grams, in kilograms ("2712345012348"
// weighs 1.234); none for any other code or weight digits that are no number.
std::optional<double> scaleLabelQuantity(const QString& code,
                                         const QStringList& prefixes = kScaleLabelPrefixes);

// The account read with the card (SATIS and ISKONTO), taken out of it; none when the account is not on file.
std::optional<QVariantMap> takeLineAccount(Card& card);

}  // namespace zitra::documents
