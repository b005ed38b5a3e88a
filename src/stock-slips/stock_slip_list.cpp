/*
 * Declares the list of stock slips as data: a query, its columns and totals, the editor that opens
 * each type and the entries for new documents. The table of slip kinds supplies the editors and
 * most of the menu captions, and the warehouse transfer is added by hand beside them. Registration
 * uses the declaration to announce the editors, and each list window that opens builds a fresh
 * one.
 */
#include "stock-slips/stock_slip_list.h"

#include "documents/family/dated_document_list.h"
#include "format/masks.h"
#include "session/form_registry.h"
#include "stock-slips/stock_slip.h"
#include "stock-slips/transfer_editor.h"
#include "text/source_text.h"

namespace zitra::stock_slips {

using text::s;

// A slip qualifies with a type above 101 and a FIRKOD below 1, where NULL counts as 0; a row
// without a date is left out. The warehouse table is joined twice to name both sides of a
// transfer, and the left joins keep a slip whose warehouse code has no row there.
browse::BrowseListDeclaration stockSlipList() {
    browse::BrowseListDeclaration d;
    d.className = QString::fromLatin1(kStockSlipListClass);
    d.opening = session::Opening::Maximised;
    d.caption = s("Stok Hareket Fişleri");
    // Without a date range the statement needs a single parameter, the company.
    d.dateRange = false;
    // A type the names table lacks still lists its documents, without a name; one day's slips by number.
    d.rowsStatement = s(
        "SELECT s.SIRKOD, s.FISTUR, s.FISNO, s.FATNO, s.FISTAR, s.FIRKOD, s.FIRMAADI, s.GENTUT, s.USER, "
        "s.DEPOKODU, s.GIRISDEPOKODU, s.VADETAR, s.DOVIZTURU, s.DOVIZTUTAR, s.DOVIZKUR, i.ADI AS ISLEMTURU, "
        "s.ACIKLAMA, s.POSZISYON, c.ADI AS CIKISDEPOADU, g.ADI AS GIRISDEPOADI FROM stkfis s "
        "LEFT JOIN islemtur i ON i.FISKODU = s.FISTUR "
        "LEFT JOIN ambar c ON c.SIRKOD = s.SIRKOD AND c.KODU = s.DEPOKODU "
        "LEFT JOIN ambar g ON g.SIRKOD = s.SIRKOD AND g.KODU = s.GIRISDEPOKODU "
        "WHERE s.SIRKOD = ? AND s.FISTUR > 101 AND COALESCE(s.FIRKOD, 0) < 1 AND s.FISTAR IS NOT NULL "
        "ORDER BY s.FISTAR, s.FISNO");
    const QString& amount = format::kAmountMask;
    d.columns = {{"FISTAR", s("Tarih")},
                 {"FISNO", s("İşlem No")},
                 {"CIKISDEPOADU", s("Çıkış Depo")},
                 {"GIRISDEPOADI", s("Giriş  Depo")},
                 {"ISLEMTURU", s("İşlem Türü")},
                 {"GENTUT", s("Tutar"), amount},
                 {"ACIKLAMA", s("Açıklama")},
                 {"FIRKOD", s("Cari Kodu")},
                 {"FIRMAADI", s("Cari Hesap")}};
    using Sum = browse::SummaryCell;
    // DOVIZTUTAR is totalled without being a column of the grid, so it has to stay in the SELECT.
    d.sums = {{"GENTUT", Sum::Kind::Sum, amount}, {"DOVIZTUTAR", Sum::Kind::Sum, amount}};
    d.searchLabel = s("İşlem  No'ya Göre Ara");
    d.searchField = s("FISNO");
    // A pointer to a member, not a value: the editors and the new document entries below all name
    // the same refresh flag.
    const auto flag = &session::TSirketBilgileri::StockSlipListRefresh;
    const QString slip = QString::fromLatin1(kStockSlipClass);
    const QString transfer = QString::fromLatin1(kWarehouseTransferClass);
    for (const StockSlipKind& kind : stockSlipKinds()) d.editors.push_back({kind.type, slip, flag});
    d.editors.push_back({kTransferType, transfer, flag});
    // The "Ekle" entries in the order of the menu, the warehouse transfer among them.
    // caption, editor, type, source, passes FISNO, passes FIRKOD, flag
    for (const double type : {219.0, 224.0, 225.0, 226.0, 229.0, 233.0, 228.0, 227.0, 232.0}) {
        // The transfer's type has no row in stockSlipKinds, so it must be handled before the
        // lookup below, which uses the returned pointer unchecked. A type added to this loop needs
        // a row in that table.
        if (type == kTransferType) {
            d.newDocuments.push_back(
                {s("Ambar Transfer Fişi"), transfer, type, std::nullopt, false, false, flag});
            continue;
        }
        d.newDocuments.push_back({QString::fromUtf8(stockSlipKind(type)->listEntry), slip, type, std::nullopt,
                                  false, false, flag});
    }
    d.exportName = s("STOK HAREKET FİŞLERİ");
    return d;
}

void registerStockSlipList(session::FormRegistry& registry) {
    browse::declareListEditors(registry, stockSlipList());
    registry.registerForm(QString::fromLatin1(kStockSlipListClass),
                          [](session::FormContext& ctx) -> QWidget* {
                              return new documents::DatedDocumentList(ctx, stockSlipList());
                          });
}

}  // namespace zitra::stock_slips
