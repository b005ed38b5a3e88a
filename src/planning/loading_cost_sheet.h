#pragma once

#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

#include "db/database.h"
#include "planning/loading_cost_store.h"

// The loading cost sheet ("Yükleme Maliyet Hesaplama İşlemi"): what one loading of one batch for one buyer
// cost, gathered from the loading, the pallet weighings, the orchard contracts and the stock cards, kept in
// maliyetana / maliyetdetay. Nothing is posted anywhere else.
namespace zitra::planning {

using SheetRow = store::Row;

// The sheet's header and lines as the recall and the spread work on them; the window's editor keeps and
// stores them (loading_cost_member.h).
struct CostSheet {
    SheetRow header;              // maliyetana's columns
    std::vector<SheetRow> lines;  // maliyetdetay's columns, in grid order
};

using SheetOutcome = store::Outcome;

// A new line after the sheet's highest SIRA, carrying the header's date, number, buyers and batch.
SheetRow newLine(const CostSheet& sheet);
// A line that says nothing: no name and no quantity or no code.
bool idleLine(const SheetRow& line);

// "Yükleme Çağır": the loading's header and the fruit, material, heading and labour lines.
SheetOutcome loadingRecall(db::Database& db, const QString& company, CostSheet& sheet);

// "Hesapla": the lines' amounts into the total and the costs per pallet, crate and net kilogram (0 for a
// count of 0). Fewer than two lines change nothing.
void costSpread(CostSheet& sheet);

// A stock code entered in a line: the card's name and purchase price (another item clears the quantity and
// amounts). False when the card is not on file.
bool stockCodeEntered(db::Database& db, const QString& company, SheetRow& line);
// Whether the company has a stock card under the code (an empty code has none).
bool stockCardOnFile(db::Database& db, const QString& company, const QString& code);
// "Net KG" or "Fiyat" entered: the amount follows when the entered figure is not 0.
void lineFigureEntered(SheetRow& line, const QString& column);

}  // namespace zitra::planning
