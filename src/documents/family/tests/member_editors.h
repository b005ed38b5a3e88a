/*
 * Gives tests one table of six document kinds, so that a loop can register each kind's window or
 * make its editor without naming the concrete class. Each accessor builds its Member once, in a
 * function-local static, and the list at the end copies them in a fixed order. Building an entry
 * only stores callables: the test database and the login are asked for when make runs.
 */
#pragma once

// The purchase and sales members that share the family's steps, for tests that run one table over them.
// A test program including this links the members' libraries (the family's CMakeLists names them).
#include <functional>
#include <memory>
#include <vector>

#include "documents/family/purchase_side.h"
#include "documents/family/tests/documents_test_support.h"
#include "documents/purchase-invoice/purchase_invoice.h"
#include "documents/purchase-invoice/purchase_invoice_editor.h"
#include "documents/purchase-return-invoice/purchase_return.h"
#include "documents/purchase-return-invoice/purchase_return_editor.h"
#include "documents/purchase-slip/purchase_slip.h"
#include "documents/sales-invoice/sales_invoice.h"
#include "documents/sales-return/sales_return.h"
#include "documents/sales-return/sales_return_editor.h"
#include "documents/sales-slip/sales_slip.h"
#include "session/form_registry.h"
#include "testing/test_database.h"

namespace zitra::documents::test {

struct Member {
    const char* name;
    const char* className;
    // Tests bind this to FISTUR in the header and line rows they store and open the window under
    // it, so it has to be the type the member's editor loads.
    double type;
    // Takes the forms registry of the run that will open the window, so it is called for each run,
    // before the first open.
    std::function<void(session::FormRegistry&)> registerWindow;
    // Each call makes a new editor that the caller owns, so two tests never share a document
    // through this table.
    std::function<std::unique_ptr<DocumentEditor>()> make;
    // What a header of the member keeps beside the common columns (the sales slip's kind of sale).
    const char* saleKind = "";
};

// The reference stays valid until the program ends, so a test may keep it in a table of its own.
inline const Member& purchaseInvoiceMember() {
    static const Member m{
        "purchase invoice", kPurchaseInvoiceClass, 10, registerPurchaseInvoice,
        [] { return std::make_unique<PurchaseInvoiceEditor>(zitra::testing::testDatabase(), login()); }};
    return m;
}

inline const Member& purchaseSlipMember() {
    // The slip's profile is built anew inside the lambda, at each make.
    static const Member m{"purchase slip", kPurchaseSlipClass, 224, registerPurchaseSlip, [] {
                              return std::make_unique<PurchaseSideEditor>(zitra::testing::testDatabase(),
                                                                          purchaseSlipProfile(), login());
                          }};
    return m;
}

inline const Member& salesSlipMember() {
    // The one entry that sets saleKind: a header stored for it carries SATIŞ in TIP, the others an
    // empty text. The letter Ş is outside ASCII, so the bytes are read with QString::fromUtf8.
    static const Member m{
        "sales slip",
        kSalesSlipClass,
        225,
        registerSalesSlip,
        [] { return std::make_unique<SalesSlipEditor>(zitra::testing::testDatabase(), login()); },
        "SATIŞ"};
    return m;
}

inline const Member& salesReturnMember() {
    static const Member m{
        "sales return", kSalesReturnClass, 21, registerSalesReturn,
        [] { return std::make_unique<SalesReturnEditor>(zitra::testing::testDatabase(), login()); }};
    return m;
}

inline const Member& purchaseReturnMember() {
    static const Member m{
        "purchase return", kPurchaseReturnClass, 11, registerPurchaseReturn,
        [] { return std::make_unique<PurchaseReturnEditor>(zitra::testing::testDatabase(), login()); }};
    return m;
}

inline const Member& salesInvoiceMember() {
    // Uses the base DocumentEditor with a profile, so a test on this entry runs the family's steps
    // with no subclass override.
    static const Member m{"sales invoice", kSalesInvoiceClass, 20, registerSalesInvoice, [] {
                              return std::make_unique<DocumentEditor>(zitra::testing::testDatabase(),
                                                                      salesInvoiceProfile(), login());
                          }};
    return m;
}

inline std::vector<Member> purchaseAndSalesMembers() {
    // The elements are copies held by the returned vector; a range-for directly over the call
    // keeps it alive for the whole loop.
    return {purchaseInvoiceMember(), purchaseSlipMember(),   salesSlipMember(),
            salesReturnMember(),     purchaseReturnMember(), salesInvoiceMember()};
}

}  // namespace zitra::documents::test
