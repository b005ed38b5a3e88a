/*
 * Builds the grid column lists and the list of hidden footer names that a document profile can
 * take. The functions keep no state and return a new list by value, so a caller may extend its own
 * without changing another's. The position in a list is the column order, which is why optional
 * columns are put in at fixed points.
 */
#include "documents/family/member_columns.h"

#include "documents/family/line_calc.h"

namespace zitra::documents {

std::vector<GridColumn> discountAndTotalColumns(bool invoiceDiscountShare) {
    std::vector<GridColumn> columns{
        {"ISK3", "İsk 3 %"},
        {"ISK3TUTARI", "İsk 3   Tutarı", true},
        {"ISK4", "İsk 4 %"},
        {"ISK4TUTARI", "İsk 4   Tutarı", true},
        {"ISK5", "İsk 5 %"},
        {"ISK5TUTARI", "İsk 5  Tutarı", true},
        {"SATIRISKONTOSU", "Satır İskontosu"},
    };
    // Added between the two blocks so that the share stands after SATIRISKONTOSU and before
    // TOPLAMISKONTOTUTARI: 13 columns with it, 12 without.
    if (invoiceDiscountShare)
        columns.push_back({QString::fromLatin1(kInvoiceDiscountShareColumn), "Fatura Altı İskonto"});
    columns.insert(columns.end(), {
                                      {"TOPLAMISKONTOTUTARI", "İskonto Toplamı", true},
                                      {"KDVSIZISKDUSTUTAR", "Net KDV 'siz Tutar", true},
                                      {"KDVTUT", "KDV Tutarı", true},
                                      {"TOPLAMSATIRTUTARI", "Net Satır Tutarı", true},
                                      {"DOVIZTUTAR", "Döviz Tutarı", true},
                                  });
    return columns;
}

std::vector<GridColumn> followedBy(std::vector<GridColumn> columns, const std::vector<GridColumn>& more) {
    // `columns` is the function's own copy, so passing one vector as both arguments works;
    // inserting a vector's own range into itself would be undefined.
    columns.insert(columns.end(), more.begin(), more.end());
    return columns;
}

QStringList footerWithTotalsOnly(bool accountBoxes) {
    QStringList hidden{"DBEdit11",
                       "DBEdit5",
                       "m1",
                       "m2",
                       "m3",
                       "CurrencyEdit1",
                       "CurrencyEdit2",
                       "CurrencyEdit3",
                       "CurrencyEdit5",
                       "CurrencyEdit6",
                       "CurrencyEdit4",
                       "isk",
                       "Moneyedit3",
                       "otvtop",
                       "Moneyedit4",
                       "t2"};
    // The list names what is hidden, so the flag works in reverse: true gives 16 names, false 20.
    if (!accountBoxes)
        hidden << "RiskLimiti"
               << "SenetBakiye"
               << "CekBakiyesi"
               << "RiskBakiyesi";
    return hidden;
}

}  // namespace zitra::documents
