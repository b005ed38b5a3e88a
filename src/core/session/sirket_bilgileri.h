#pragma once

#include <QString>

namespace zitra::session {

// A flag is a number used as a switch: only exactly 1 means on, any other value counts as off.
constexpr bool isOn(double flag) {
    return flag == 1;
}

// The login state. The login fills the login fields once; the company parameter form rewrites the company
// fields it shows; the main window writes LANG. The flags and hand-off fields are how one window tells
// another what to do: a list sets its ...Refresh flag before it opens an editor and the editor clears it
// after refreshing that list; the Label... flags are the label screen's kind and source switches. Field names
// and order are those the rest of the system uses, so a reader finds a field by the same name everywhere
// (table columns, templates, rights).
struct TSirketBilgileri {
    QString SIRKOD;  // company code, the XSIRKOD parameter of nearly every query
    QString CompanyName;
    QString UserCode;  // `user`.KODU, digits of a whole number
    QString UserName;  // `user`.ADI
    // Not 0: the risk questions weigh the account's currency limit and totals instead of the local ones.
    // Nothing sets it; it stays 0 unless a caller does.
    double CurrencyRiskMode = 0;
    double WeighbridgeApprovalRefresh = 0;
    double PriceApprovalRefresh = 0;
    double IntakeTableRefresh = 0;
    double OrchardIntakeListRefresh = 0;
    double DailyWageListRefresh = 0;
    double LabourSlipListRefresh = 0;
    double MovementApprovalRefresh = 0;
    double ReceivedOrderListRefresh = 0;
    double OrderListRefresh = 0;
    double PurchaseInvoiceListRefresh = 0;
    double PurchaseDispatchListRefresh = 0;
    double SalesInvoiceListRefresh = 0;
    double SalesDispatchListRefresh = 0;
    double OfferListRefresh = 0;
    double ScaleItemCard = 0;  // 1: the stock card opens for a new scale item
    QString SirketUSER;        // `sirket`.USER: "EVET" makes the touch retail slip ask for the cash tendered
    QString DATAYOLU;          // data folder from the local settings file
    QString YETKI;             // role letter "A", "S" or "N"
    QString StockCodeHandoff;  // cleared by the stock card and the item-movement view when they close
    QString StockNameHandoff;
    QString WorkDate;  // the work date typed at login, as displayed (dd.MM.yyyy)
    int DONEM = 0;     // period keys: the login sets both to 1
    int DONEMKODU = 0;
    QString SSKNO;      // `sirket`.SSKNO: "EVET" makes a VAT rate compulsory on the stock card
    QString ARSIVYOLU;  // archive folder from the local settings file
    QString STOKUYARI;
    QString CEKSENETUYARI;
    QString TouchKeyCode;  // "E1" to "E72": the quick-sale key last touched on the touch retail slip
    double LabelFromStockCard = 0;
    double LabelFromStockList = 0;
    double LabelFromPriceList = 0;
    double AccountCardNew = 0;
    double SubAccountNew = 0;
    double LabelFromPriceListGroupBarcode = 0;
    double LabelFromPriceListGroupShelf = 0;
    double LabelFromPriceChangeGroupBarcode = 0;
    double LabelFromPriceChangeGroupShelf = 0;
    double LabelFromPurchaseInvoice = 0;
    double LabelFromPurchaseSlip = 0;
    double LabelFromSalesInvoice = 0;
    double LabelFromSalesSlip = 0;
    int LANG = 0;  // language index from the local settings file
    double LabelScaleFromSalesReturn = 0;
    double LabelScaleFromInvoices = 0;
    double StockSlipListRefresh = 0;
    double LabelFromBranchTransfer = 0;
    double LabelKindBarcode = 0;
    double LabelKindShelf = 0;
    double LabelKindScale = 0;
    double LabelGroupBarcode = 0;
    double LabelGroupShelf = 0;
    double LabelScreenOpen = 0;  // 1 while the label screen is open; a second caller is turned away
    double ReceiptListRefresh = 0;
    double PaymentListRefresh = 0;
    double DebitNoteListRefresh = 0;
    double CreditNoteListRefresh = 0;
    double OpeningListRefresh = 0;
    double TransferListRefresh = 0;
    double KASACARIKODU = 0;  // default account of the touch retail slip, from the local settings file
    double BulkEntryListRefresh = 0;
    double WeighbridgeSlipListRefresh = 0;  // 1 while the raw-fruit pallet window holds a slip handed over

    // Shortcut-button rights: copies of the `user` columns of the same names; "EVET" shows the button.
    QString cari;
    QString stok;
    QString alis;
    QString satis;
    QString odemegirisi;
    QString fis;
    QString ekstre;
    QString borcalacak;
    QString kasa;
    QString PARA;  // `sirket`.PARA: the local currency, whose rate documents take as 1
    QString alisiade;
    QString satisiade;
    QString tahsilatgirisi;
    QString odemegirisi2;  // a second copy of the column odemegirisi
    QString mustericekgirisi;
    QString musterisenetgirisi;
    QString firmacekcikisi;
    QString borcdekontugirisi;
    QString alacakdekonturgirisi;
    QString bakiyegorgirisi;
    QString fiyatgorgiris;
    QString bakiyegoster;
    QString gunsonuraporu;
    QString isletmedurumraporu;
    QString satisozeti;
    QString satiskarlilik;
    QString senetraporu;
    QString mustericekraporu;
    QString firmacekraporu;
    QString depobazindastokraporu;
    QString stokgiriscikisrapuru;
    QString aylikanaliz;
};

}  // namespace zitra::session
