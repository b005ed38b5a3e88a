/*
 * Declares the two bulk slip lists and registers them with the editors they open. Both directions
 * share one declaration, in which the movement type, the editor class, the captions and the
 * refresh flag vary. The type selects the rows and also ties them to their editor and to the
 * "Ekle" button, so all three have to agree.
 */
#include "documents/bulk-entry/bulk_entry_list.h"

#include "documents/family/dated_document_list.h"
#include "format/masks.h"
#include "session/form_registry.h"
#include "text/source_text.h"

namespace zitra::documents {

namespace {

using text::s;

}  // namespace

browse::BrowseListDeclaration bulkEntryList(BulkDirection direction) {
    const bool purchase = direction == BulkDirection::Purchase;
    const double type = purchase ? 224 : 225;
    const QString editor = QString::fromLatin1(purchase ? kBulkPurchaseClass : kBulkSalesClass);
    const auto flag = purchase ? &session::TSirketBilgileri::BulkEntryListRefresh
                               : &session::TSirketBilgileri::SalesInvoiceListRefresh;
    browse::BrowseListDeclaration d;
    d.className = QString::fromLatin1(purchase ? kBulkPurchaseListClass : kBulkSalesListClass);
    d.opening = session::Opening::Maximised;
    d.caption = purchase ? s("TOPLU  MAL ALIŞ GİRİŞİ") : s("TOPLU SATIŞ GİRİŞİ");
    // The slip's header names no account: the editor is asked for the slip with none (FIRKOD 0); the line's
    // own account is shown as CARIKODU.
    d.rowsStatement =
        s("SELECT TGKODU, FISTAR, FISNO, FATNO, FIRKOD AS CARIKODU, 0 AS FIRKOD, FIRMAADI, MALKODU, MALADI, "
          "MIKTAR, FIYATI, TUTAR, FISTUR, SIRA FROM stkdet WHERE SIRKOD = ? AND FISTAR BETWEEN ? AND ? "
          "AND FISTUR = ? AND COALESCE(POZISYON, 0) = 1 ORDER BY FISTAR, FISNO, SIRA");
    d.rowsParameters = {type};
    d.columns = {{"FISTAR", s("Tarih")},
                 {"TGKODU", s("Vardiya")},
                 {"FISNO", s("Fiş No")},
                 {"CARIKODU", s("Cari Kodu")},
                 {"FIRMAADI", s("Cari Ünvanı")},
                 {"MALKODU", s("Stok Kodu")},
                 {"MALADI", s("Stok Adı")},
                 {"MIKTAR", s("Miktarı")},
                 {"FIYATI", s("Fiyatı"), s("###,##0.##0")},
                 {"TUTAR", s("Tutar"), s("###,##0.##")}};
    using Sum = browse::SummaryCell;
    d.sums = {{"TUTAR", Sum::Kind::Sum, s("###,##0.##")}, {"MIKTAR", Sum::Kind::Sum, {}}};
    // The editor and the new document entry carry the same flag.
    d.editors = {{type, editor, flag}};
    d.newDocuments = {{s("Ekle"), editor, type, std::nullopt, true, false, flag, s("Ekle_0")}};
    d.exportName = purchase ? s("TOPLU SATIŞ FİŞİ") : s("TOPLU SATIŞ FİŞLERİ");
    return d;
}

void registerBulkEntryLists(session::FormRegistry& registry) {
    for (const BulkDirection direction : {BulkDirection::Purchase, BulkDirection::Sales}) {
        browse::declareListEditors(registry, bulkEntryList(direction));
        registry.registerForm(bulkEntryList(direction).className,
                              [direction](session::FormContext& ctx) -> QWidget* {
                                  // The direction is captured by value because the loop variable
                                  // is gone when a window is opened. The declaration is built
                                  // again for each window.
                                  return new DatedDocumentList(ctx, bulkEntryList(direction));
                              });
    }
}

}  // namespace zitra::documents
