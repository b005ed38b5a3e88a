#pragma once

#include <QString>

namespace zitra::documents {

// The commands an editor's buttons, popup entries and keys run: the family's own steps, the hand-offs to
// other windows, and the steps of members' own windows (DocumentEditorForm::memberCommandStep). Each has one
// name (editor_command.cpp): its button's object name, its popup entry's after "popup_", by which a member
// gives its widgets their old handles and a test finds them.
enum class EditorCommand {
    // The family's steps.
    Save,
    Delete,
    LineDelete,
    Print,
    Revert,
    CancelDocument,
    Close,
    CopyLines,
    PasteLines,
    PasteFromPurchase,
    TemplateDesign,
    FileImport,
    // The hand-offs to other windows.
    Payment,
    Collection,
    CardCollection,
    CardPayment,
    CustomerCheque,
    OwnCheque,
    EndorsedCheque,
    NewStockCard,
    PriceChange,
    StockMovements,
    DispatchNotes,
    Orders,
    BarcodeLabels,
    ShelfLabels,
    ScaleLabels,
    AccountCard,
    QuickCollection,
    QuickCard,
    TillCollection,
    ReturnSlip,
    ProductCost,
    PriceCheck,
    BalanceCheck,
    AccountStatement,
    PurchaseOrders,
    // The members' own.
    SlipNew,
    Instalments,
    Variant,
    VariantSplit,
    SerialNumbers,
    SalesList,
    ProductPick,
    AllPersonnel,
    TakeStocks,
    ZeroStocks,
    CountLines,
    ClearAndNew,
    EmptyLabels,
    CarryOver,
    CountSlip,
    StockCard,
    BatchCall,
    MobileCall,
    Compute,
    Complete,
    Rebuild,
    Recall,
    Spread,
    LineInsert,
    Start,
    Leave,
};

// The command's name: its button's object name.
QString commandName(EditorCommand command);
// The object name of the command's popup entry.
QString popupEntryName(EditorCommand command);

}  // namespace zitra::documents
