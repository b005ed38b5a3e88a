#pragma once
#include "documents/family/command_result.h"
#include "documents/family/document_editor.h"

namespace zitra::stock_slips {

// The stock slip's tools that fill the window from the company's stock cards, in code order: "Stokları Al"
// (every card with stock on hand, that quantity in FARK, for a count), "Bütün Stokları Sıfırla" (the
// opposite of each card's quantity, which an entry slip saved brings to zero) and "Devir Fişi Oluştur" (each
// card with positive stock at that quantity, for an opening slip).
enum class StockTool { TakeStocks, ZeroStocks, CarryOver };

// Refused, silently, on a slip of more lines than the tool takes (4 for the count, 1 for the others). The
// current line goes first only when it holds no item: a stored line is never dropped this way. Nothing is
// written.
documents::CommandResult fillFromStocks(documents::DocumentEditor& document, StockTool tool, int currentRow);

}  // namespace zitra::stock_slips
