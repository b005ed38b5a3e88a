#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>
#include <vector>

#include "db/database.h"

namespace zitra::weighing {

// The crate slip: crate movements recorded in the office, stored in the crate ledger `kasagiriscikis` as
// rows sharing a crate slip number in SATICIKODU. The gate writes rows of its own to the same table (its
// slip number in GIRISKODU, its seller code in SATICIKODU); nothing here reads, numbers by or deletes them
// except the highest SATICIKODU, which both writers share.

// The columns a crate card holds, as stored.
const QStringList& crateCardColumns();

// The highest line number of the company's crate rows (0 for none).
double highestCrateLine(db::Database& db, const QString& company);
// The highest SATICIKODU of the company's crate rows, of both writers, plus 1.
double nextCrateSlipNumber(db::Database& db, const QString& company);

// The cards completed from the cards they name: the crate and fruit stock cards by name, the account by
// name (the first found), with their codes and group copies; a name not on file leaves its card as it was.
void completeCrateCards(db::Database& db, const QString& company, std::vector<QVariantMap>& cards);

// Completes the cards, then writes them in one transaction under one new slip number, taken there with the
// company's highest slip number locked (so two users never share one). Each card keeps its SIRA; TARIH and
// IRSTAR may be typed texts (dd.MM.yyyy). Returns the number, or the refusal (a date that is no date) with
// nothing written. The cards take the number and the completed values.
struct CrateSave {
    double number = 0;
    std::optional<QString> refusal;
};
CrateSave saveCrateSlip(db::Database& db, const QString& company, std::vector<QVariantMap>& cards);

// "Satır Sil" and "Tümünü Sil": the crate-slip rows (GIRISKODU empty or 0) of that slip number, one line or
// all; a card without a number (0) deletes no stored row. Returns how many rows went.
int deleteCrateLine(db::Database& db, const QString& company, double number, double line);
int deleteCrateSlip(db::Database& db, const QString& company, double number);

// Every crate row of the company, of both writers, for the slip's lower grid.
std::vector<QVariantMap> crateRows(db::Database& db, const QString& company);

// The company's stock names of a stock type ("KASA", "MEYVE") and its account names, for the drop-downs.
QStringList stockNamesOfType(db::Database& db, const QString& company, const QString& type);
QStringList accountNames(db::Database& db, const QString& company);

}  // namespace zitra::weighing
