/*
 * Declares the list of return slips and opens it when the till's return window asks for a slip.
 */
#include "documents/touch-retail/retail_return_form.h"

#include "documents/retail-slip/retail_sales_list.h"
#include "format/masks.h"
#include "text/source_text.h"

namespace zitra::documents {

browse::BrowseListDeclaration retailReturnList() {
    using text::s;
    browse::BrowseListDeclaration d;
    d.className = QString::fromLatin1(kRetailReturnListClass);
    d.caption = s("Satış İade Listesi");
    // The statement has one placeholder, for the company, and none for dates.
    d.dateRange = false;
    // The left join keeps slips whose USER has no row in the user table; their KASIYER is then
    // null.
    d.rowsStatement =
        s("SELECT s.SIRKOD, s.MUHKODU, s.FISTAR, s.FISTUR, s.FISNO, s.FIRKOD, s.FIRMAADI, s.GENTUT, s.TIP, "
          "s.FISTUT, s.KDVTUT, s.USER, s.FATNO, u.ADI AS KASIYER FROM stkfis s LEFT JOIN user u ON "
          "u.SIRKOD = s.SIRKOD AND u.KODU = s.USER WHERE s.SIRKOD = ? AND s.FISTUR = 21 AND s.FISTUT > 0 "
          "ORDER BY s.FISNO");
    const QString& amount = format::kAmountMask;
    // Only the total takes the amount mask. The other selected fields, such as TIP and KASIYER,
    // have no column here.
    d.columns = {{"FISTAR", s("Tarih")},         {"MUHKODU", s("Saat")},     {"FISNO", s("Fiş No")},
                 {"FATNO", s("Fatura No")},      {"FIRKOD", s("Cari Kodu")}, {"FIRMAADI", s("Cari Ünvanı")},
                 {"GENTUT", s("Toplam"), amount}};
    d.searchLabel = s("Fatura No");
    d.searchField = s("FATNO");
    d.exportName = s("SATIŞ İADE LİSTESİ");
    return d;
}

// The result is optional, so callers must allow for no slip being picked.
std::optional<double> RetailReturnForm::pickListedSlip() {
    return pickRetailSlip(ctx_, this, retailReturnList());
}

}  // namespace zitra::documents
