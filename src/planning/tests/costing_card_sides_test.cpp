/*
 * Checks that the card totals rebuild and the document screens agree on which side of the stock
 * card a line counts. It gathers the profiles of the goods documents from their own modules,
 * derives the expected side from each profile's stock setting, and compares it with what the
 * rebuild answers for the same line table and type. No database is touched here; the profiles
 * alone drive the check.
 */
#include <gtest/gtest.h>

#include "dispatch/dispatch_note.h"
#include "dispatch/transport_note.h"
#include "documents/bulk-entry/bulk_entry.h"
#include "documents/family/line_entry.h"
#include "documents/purchase-invoice/purchase_invoice.h"
#include "documents/purchase-return-invoice/purchase_return.h"
#include "documents/purchase-slip/purchase_slip.h"
#include "documents/retail-slip/retail_slip.h"
#include "documents/sales-invoice/sales_invoice.h"
#include "documents/sales-return/sales_return.h"
#include "documents/sales-slip/sales_slip.h"
#include "documents/touch-retail/touch_retail.h"
#include "invoicing/invoicing.h"
#include "orchard/intake_slip.h"
#include "orders/order_editor.h"
#include "stock-slips/stock_slip.h"
#include "stock-slips/transfer_editor.h"
#include "stock/card_totals_rebuild.h"

namespace zitra::planning::test {
namespace {

using documents::DocumentProfile;
using documents::StockSide;

// A document type is checked only if its profile is in this list. The stock slip kinds come from
// their own registry and join by themselves, while the other types are written out and need a new
// entry by hand.
std::vector<DocumentProfile> goodsProfiles() {
    std::vector<DocumentProfile> profiles = {
        documents::purchaseInvoiceProfile(),
        documents::purchaseReturnProfile(),
        documents::purchaseSlipProfile(),
        documents::retailSlipProfile(),
        documents::salesInvoiceProfile(),
        documents::salesReturnProfile(),
        documents::salesSlipProfile(),
        documents::touchRetailSlipProfile(),
        documents::retailReturnProfile(),
        documents::bulkEntryProfile(documents::BulkDirection::Purchase),
        documents::bulkEntryProfile(documents::BulkDirection::Sales),
        orchard::orchardIntakeProfile(),
        stock_slips::transferProfile(stock_slips::TransferScreen::Warehouse),
        stock_slips::transferProfile(stock_slips::TransferScreen::Branch),
        dispatch::transportNoteProfile()};
    for (const auto& kind : stock_slips::stockSlipKinds())
        profiles.push_back(stock_slips::stockSlipProfile(kind.type));
    for (double type : {220, 221, 222, 223}) profiles.push_back(dispatch::dispatchNoteProfile(type));
    for (double type : {230, 231, 232, 233}) profiles.push_back(orders::orderProfile(type));
    // Each pair is a target type and the source type it is invoiced from. Type 20 appears with
    // sources 222, 230 and 232, and since the rebuild is asked by type alone, those profiles have
    // to agree on one side.
    for (const auto& [type, source] : std::vector<std::pair<double, double>>{
             {20, 222}, {10, 220}, {11, 221}, {21, 223}, {20, 230}, {20, 232}})
        profiles.push_back(invoicing::invoicingProfile(invoicing::invoicingMode(type, source)));
    for (double source : {231, 233}) profiles.push_back(invoicing::purchaseOrderInvoicingProfile(source));
    return profiles;
}

// The rebuild counts each type's lines on the side the type's saves move them, and a type whose saves move
// no stock card not at all.
TEST(CostingCardSides, everyGoodsDocumentsTypeCountsOnTheSideItsSaveMoves) {
    for (const DocumentProfile& profile : goodsProfiles()) {
        // Service lines and profiles that keep their cards in a table other than stok are passed
        // over, as the comparison concerns stok cards only.
        if (profile.lineKind == QLatin1String(documents::kServiceLine) || profile.stockCardTable != "stok")
            continue;
        const bool notes = profile.tables.lines == QLatin1String("irsstkdet");
        // Without this stop, a profile with some third line table would be looked up as Documents
        // below. The class name in the message tells which profile of the loop failed.
        ASSERT_TRUE(notes || profile.tables.lines == QLatin1String("stkdet"))
            << qPrintable(profile.className);
        const StockSide side = stockSideOf(profile.stock);
        // Translates between two separate enums; whatever is neither Entry nor Exit is expected as
        // None, so a type that moves no card is compared too rather than skipped.
        const stock::CardSide expected = side == StockSide::Entry  ? stock::CardSide::Entry
                                         : side == StockSide::Exit ? stock::CardSide::Exit
                                                                   : stock::CardSide::None;
        EXPECT_EQ(
            stock::cardSideOf(notes ? stock::LineTable::Notes : stock::LineTable::Documents, profile.type),
            expected)
            << qPrintable(profile.className) << " " << profile.type;
    }
}

}  // namespace
}  // namespace zitra::planning::test
