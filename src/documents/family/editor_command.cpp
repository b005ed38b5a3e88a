/*
 * Maps each editor command to a fixed text name through a constant table indexed by the
 * enumerator's value, so a lookup needs no search. Two compile-time checks keep that indexing
 * valid: one ties a row's position to its enumerator, the other ties the row count to the last
 * enumerator. The popup entry's name is built from the command's name, so the two can't drift
 * apart in spelling.
 */
#include "documents/family/editor_command.h"

#include <cstddef>
#include <iterator>

namespace zitra::documents {

namespace {

// The lookup reads only the name; the command is stored beside it so that the order can be checked
// at compile time.
struct NamedCommand {
    EditorCommand command;
    const char* name;
};

// In the order of the enumeration: the checks below refuse to compile a table that left one out or moved it.
constexpr NamedCommand kCommandNames[] = {
    {EditorCommand::Save, "save"},
    {EditorCommand::Delete, "delete"},
    {EditorCommand::LineDelete, "lineDelete"},
    {EditorCommand::Print, "print"},
    {EditorCommand::Revert, "revert"},
    {EditorCommand::CancelDocument, "cancelDocument"},
    {EditorCommand::Close, "close"},
    {EditorCommand::CopyLines, "copyLines"},
    {EditorCommand::PasteLines, "pasteLines"},
    {EditorCommand::PasteFromPurchase, "pasteFromPurchase"},
    {EditorCommand::TemplateDesign, "templateDesign"},
    {EditorCommand::FileImport, "fileImport"},
    {EditorCommand::Payment, "payment"},
    {EditorCommand::Collection, "collection"},
    {EditorCommand::CardCollection, "cardCollection"},
    {EditorCommand::CardPayment, "cardPayment"},
    {EditorCommand::CustomerCheque, "customerCheque"},
    {EditorCommand::OwnCheque, "ownCheque"},
    {EditorCommand::EndorsedCheque, "endorsedCheque"},
    {EditorCommand::NewStockCard, "newStockCard"},
    {EditorCommand::PriceChange, "priceChange"},
    {EditorCommand::StockMovements, "stockMovements"},
    {EditorCommand::DispatchNotes, "dispatchNotes"},
    {EditorCommand::Orders, "orders"},
    {EditorCommand::BarcodeLabels, "barcodeLabels"},
    {EditorCommand::ShelfLabels, "shelfLabels"},
    {EditorCommand::ScaleLabels, "scaleLabels"},
    {EditorCommand::AccountCard, "accountCard"},
    {EditorCommand::QuickCollection, "quickCollection"},
    {EditorCommand::QuickCard, "quickCard"},
    {EditorCommand::TillCollection, "tillCollection"},
    {EditorCommand::ReturnSlip, "returnSlip"},
    {EditorCommand::ProductCost, "productCost"},
    {EditorCommand::PriceCheck, "priceCheck"},
    {EditorCommand::BalanceCheck, "balanceCheck"},
    {EditorCommand::AccountStatement, "accountStatement"},
    {EditorCommand::PurchaseOrders, "purchaseOrders"},
    {EditorCommand::SlipNew, "slipNew"},
    {EditorCommand::Instalments, "instalments"},
    {EditorCommand::Variant, "variant"},
    {EditorCommand::VariantSplit, "variantSplit"},
    {EditorCommand::SerialNumbers, "serialNumbers"},
    {EditorCommand::SalesList, "salesList"},
    {EditorCommand::ProductPick, "productPick"},
    {EditorCommand::AllPersonnel, "allPersonnel"},
    {EditorCommand::TakeStocks, "takeStocks"},
    {EditorCommand::ZeroStocks, "zeroStocks"},
    {EditorCommand::CountLines, "countLines"},
    {EditorCommand::ClearAndNew, "clearAndNew"},
    {EditorCommand::EmptyLabels, "emptyLabels"},
    {EditorCommand::CarryOver, "carryOver"},
    {EditorCommand::CountSlip, "countSlip"},
    {EditorCommand::StockCard, "stockCard"},
    {EditorCommand::BatchCall, "batchCall"},
    {EditorCommand::MobileCall, "mobileCall"},
    {EditorCommand::Compute, "compute"},
    {EditorCommand::Complete, "complete"},
    {EditorCommand::Rebuild, "rebuild"},
    {EditorCommand::Recall, "recall"},
    {EditorCommand::Spread, "spread"},
    {EditorCommand::LineInsert, "lineInsert"},
    {EditorCommand::Start, "start"},
    {EditorCommand::Leave, "leave"},
};

// Compares each row's index with its enumerator's value: Save is 0 in row 0, Delete is 1 in row 1.
// Swapping those two rows gives false at index 0.
constexpr bool inEnumerationOrder() {
    for (std::size_t i = 0; i < std::size(kCommandNames); ++i)
        if (std::size_t(kCommandNames[i].command) != i)
            return false;
    return true;
}
// A row left out in the middle shifts the later ones and fails here, but one left out at the end
// does not, which is why the count is checked too.
static_assert(inEnumerationOrder(), "the names follow the enumeration");
// Leave must stay the last enumerator, or this check must name the new last one: a command added
// after Leave without a row would still pass both checks.
static_assert(std::size(kCommandNames) == std::size_t(EditorCommand::Leave) + 1,
              "every command has its name");

}  // namespace

// The argument must be a declared enumerator, since its value is used directly as the index:
// LineDelete is 2, so row 2 gives "lineDelete".
QString commandName(EditorCommand command) {
    return QString::fromLatin1(kCommandNames[std::size_t(command)].name);
}

// LineDelete gives "popup_lineDelete"; the prefix keeps the entry's object name distinct from the
// button's when widgets are looked up by name.
QString popupEntryName(EditorCommand command) {
    return QStringLiteral("popup_") + commandName(command);
}

}  // namespace zitra::documents
