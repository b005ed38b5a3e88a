#pragma once

#include <QDate>
#include <QVariantMap>
#include <optional>
#include <vector>

#include "db/database.h"
#include "session/sirket_bilgileri.h"
#include "weighing/label_sheet.h"

// Where the label screen's items come from: stock cards, a document's lines, the handheld terminal's table.
namespace zitra::weighing {

// Items added on the screen get 1 label on shelf labels and 4 otherwise.
QString defaultLabelCount(LabelKind kind);

// The card of a typed or scanned text: by code as typed, else by the trimmed text as its barcode (the number
// barcode, then the ten text barcodes in order). Every column of the card.
std::optional<QVariantMap> findLabelCard(db::Database& db, const QString& company, const QString& typed);
// What a card prints as its barcode: its code where that is an EAN-13; else its number barcode `BARKODU`
// (its digits, the leading zeros a number drops put back), then the first of the text barcodes `BARKODU1` to
// `BARKODU10` that is one; the code when none is.
QString cardBarcode(const QVariantMap& card);
// A card as an item: code, name, the card's barcode, the two selling prices shown with the amount mask.
LabelItem cardItem(const QVariantMap& card, const QString& count, const QString& companyName);
// Items whose barcode is no EAN-13 take their card's (cardBarcode), found by their code; the others, and
// items of no card, stay as they are.
void takeCardBarcodes(db::Database& db, const QString& company, std::vector<LabelItem>& items);

// A document's lines: each line's card looked up by its code (a code not on file gives a row without code,
// name and price), the line's quantity as the count.
std::vector<LabelItem> documentItems(db::Database& db, const QString& company,
                                     const std::vector<QVariantMap>& lines, const QString& companyName);
// A document's lines as scale labels: the line's code and name, its quantity (the weight) as the price, one
// label each.
std::vector<LabelItem> scaleItems(const std::vector<QVariantMap>& lines, const QString& companyName);

// The rows a window handed the screen as items, by the source flag its command raised (the first one set,
// in the order the screen examines them):
// Every source gives the item code as its barcode, and the card's own barcode where the code is no EAN-13
// (takeCardBarcodes):
// - the stock lists' cards (the stock card list, the bulk price change, the changed-price list) and the price
//   documents' lines: code, name, code as barcode, the two selling prices with the list's display mask; the
//   group commands give 1 label each and keep the code as company information, the current-row commands
//   count by kind and carry the company name;
// - the stock card shown: code, name, code as barcode, its first price, 4 labels;
// - the branch transfer's lines: the line's barcode as code and barcode, its name and price, its quantity;
// - the scale commands' line: its weight as the price (scaleItems);
// - any other document's lines, or lines handed without a source flag: through their cards (documentItems).
std::vector<LabelItem> handedItems(db::Database& db, const session::TSirketBilgileri& login,
                                   const std::vector<QVariantMap>& rows);

// The terminal's rows of the company and day, as they were read.
std::vector<QVariantMap> terminalRows(db::Database& db, const QString& company, const QDate& day);
LabelItem terminalItem(const QVariantMap& row, const QString& companyName);
// Deletes the rows a transfer read, one stored row for each, in one transaction.
void deleteTerminalRows(db::Database& db, const std::vector<QVariantMap>& rows);

}  // namespace zitra::weighing
