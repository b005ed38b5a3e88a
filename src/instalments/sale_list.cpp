/*
 * Defines the pick list of saved instalment sales and registers it under kSaleListClass, the name
 * by which the sale window asks for it. The window reads FISNO from the chosen row and loads the
 * whole sale by that number, so the list itself changes nothing.
 */
#include "code_forms/code_pick_list.h"
#include "instalments/instalment_plan.h"
#include "instalments/instalment_windows.h"
#include "session/form_registry.h"
#include "text/source_text.h"

namespace zitra::instalments {

namespace {
using text::s;
}  // namespace

// FISNO must stay among the returned columns, since the sale window's chooseSale depends on it.
// The bank and cash-box names are listed through nameColumns, which pairs each with its code
// column and a table.
code_forms::PickListDefinition saleListDefinition() {
    const QString amount = s("###,##0.#0");
    return {.className = QString::fromLatin1(kSaleListClass),
            .caption = s("Taksitli Satış Listesi"),
            .table = s("kredistkfis"),
            .columns = {{"FISNO", s("İşlem No")},
                        {"FISTAR", "Tarih"},
                        {"FIRKOD", "M.Kodu"},
                        {"FIRMAADI", s("Müşteri Adı")},
                        {"FATURATUTARI", s("Satış Tutarı"), amount},
                        {"PESINAT", s("Peşinat"), amount},
                        {"BAKIYE", "Kalan", amount},
                        {"TAKSITSAYISI", "Taksit"},
                        {"ACIKLAMA", s("Açıklama")},
                        {"BANKAADI", "Banka"},
                        {"KASAADI", "Kasa"}},
            .returned = {s("FISNO")},
            .searchLabel = s("Fiş No"),
            .searchColumn = s("FISNO"),
            .codeColumn = s("FISNO"),
            .search = code_forms::SearchMode::Number,
            .order = s("FISTAR"),
            .filters = {{s("FISTUR"), kSaleType}, {s("ODM"), 1}},
            .nameColumns = {{s("BANKAADI"), s("BANKAKODU"), s("banka")},
                            {s("KASAADI"), s("KASAKODU"), s("kasatnm")}}};
}

void registerSaleList(session::FormRegistry& registry) {
    // The definition is built anew each time the list is opened.
    registry.registerPicker(QString::fromLatin1(kSaleListClass), [](session::FormContext& ctx) {
        return code_forms::runPickList(ctx, saleListDefinition());
    });
}

}  // namespace zitra::instalments
