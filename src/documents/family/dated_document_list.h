#pragma once

// What the dated lists of the family's documents share (each declares the rest on the dated list frame): the
// window that the editors it opens refresh, the month it opens on, and the current row's lines below. A
// folder that declares such a list links the dated list frame (zcore_browse_list).

#include "browse/browse_list_form.h"
#include "db/database.h"
#include "documents/family/document_list.h"

namespace zitra::documents {

class DatedDocumentList : public browse::BrowseListForm, public DocumentList {
  public:
    DatedDocumentList(session::FormContext& ctx, browse::BrowseListDeclaration declaration)
        : BrowseListForm(ctx, std::move(declaration)) {}
    void refreshRows() override { refresh(); }
};

// The lists open on the first day of the current month.
inline QDate firstOfMonth(const QDate& today) {
    return QDate(today.year(), today.month(), 1);
}

// The current row's stored lines under "Fiş Detayı", by its number, account and type, from the line table
// of the documents listed.
inline void declareDocumentLines(browse::BrowseListDeclaration& d,
                                 const QString& lineTable = QStringLiteral("stkdet")) {
    const auto s = [](const char* text) { return QString::fromUtf8(text); };
    d.linesStatement =
        s("SELECT * FROM %1 WHERE SIRKOD = ? AND FISNO = ? AND FIRKOD = ? AND FISTUR = ? ORDER BY SIRA")
            .arg(db::quoteIdentifier(lineTable));
    d.lineKeys = {"FISNO", "FIRKOD", "FISTUR"};
    d.linesCaption = s("Fiş Detayı");
    d.lineColumns = {{"TIP", s("Türü")},
                     {"MALKODU", s("Stok Kodu")},
                     {"MALADI", s("Stok Adı")},
                     {"BIRIMI", s("Birim")},
                     {"KDV", {}},
                     {"PALET", s("Palet")},
                     {"KASA", s("Kasa")},
                     {"BURUT", s("Bürüt")},
                     {"DARA", s("Dara")},
                     {"MIKTAR", s("Miktar/Net")},
                     {"FIYATI", s("Fiyatı"), s("###,##0.##0")},
                     {"TUTAR", s("Tutar"), s("###,##0.#0")},
                     {"ACIKLAMA", s("Açıklama")}};
    d.firstDate = &firstOfMonth;
}

}  // namespace zitra::documents
