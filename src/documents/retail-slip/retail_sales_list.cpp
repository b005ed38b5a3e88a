/*
 * Builds the declaration of the retail sales list and runs it in a modal dialog that hands back
 * one slip's printed number. pickRetailSlip() creates the dialog, the dialog embeds the list, and
 * the list reports a chosen row through the declaration's picked callback. That callback and the
 * event filter share picked_, which tells a pick from a plain close.
 */
#include "documents/retail-slip/retail_sales_list.h"

#include <QEvent>
#include <QVBoxLayout>

#include "format/masks.h"
#include "session/form_context.h"
#include "text/source_text.h"
#include "ui/guarded.h"

namespace zitra::documents {

namespace {

using text::s;

}  // namespace

// The statement's places are the company, then the first and last date, in that order. The left
// join keeps a slip whose user code has no user row; its KASIYER is then null.
browse::BrowseListDeclaration retailSalesList() {
    browse::BrowseListDeclaration d;
    d.className = QString::fromLatin1(kRetailSalesListClass);
    d.caption = s("Satış Listesi");
    // A slip turned into an invoice carries the invoice's number in IRSNO; 0 is no number.
    d.rowsStatement =
        s("SELECT s.FISNO, s.SIRKOD, s.MUHKODU, s.FISTAR, s.FISTUR, s.FIRKOD, s.FIRMAADI, s.GENTUT, s.TIP, "
          "s.FISTUT, s.KDVTUT, s.USER, s.FATNO, s.Bankakodu AS bankakodu, s.Kasiyeradi AS kasiyeradi, "
          "u.ADI AS KASIYER FROM stkfis s LEFT JOIN user u ON u.SIRKOD = s.SIRKOD AND u.KODU = s.USER "
          "WHERE s.SIRKOD = ? AND s.FISTAR BETWEEN ? AND ? AND s.FISTUR = 100 AND s.GENTUT > 0 "
          "AND COALESCE(s.IRSNO, 0) = 0 ORDER BY s.FISNO");
    const QString& amount = format::kAmountMask;
    // Each field name here must match a column or alias of the statement above.
    d.columns = {{"FISTAR", s("Tarih")},          {"FATNO", s("Fat No")},
                 {"FISNO", s("Fiş No")},          {"MUHKODU", s("Saat")},
                 {"FIRMAADI", s("Cari Hesap")},   {"GENTUT", s("Tutar"), amount},
                 {"bankakodu", s("Ürün Sayısı")}, {"TIP", s("Satış Türü")},
                 {"KASIYER", s("Kullanıcı")},     {"kasiyeradi", s("Kasiyer Adı")}};
    using Sum = browse::SummaryCell;
    d.sums = {{"GENTUT", Sum::Kind::Sum, amount}, {"FISNO", Sum::Kind::Count, {}}};
    d.exportName = s("SATIŞ LİSTESİ");
    return d;
}

RetailSalesListDialog::RetailSalesListDialog(session::FormContext& ctx, QWidget* parent,
                                             std::optional<browse::BrowseListDeclaration> listed)
    : QDialog(parent) {
    // A caller's declaration replaces the sales list whole, except for its picked callback, which
    // is overwritten below.
    browse::BrowseListDeclaration declaration = listed ? std::move(*listed) : retailSalesList();
    setObjectName(declaration.className);
    setWindowTitle(declaration.caption);
    declaration.picked = [this](const QVariantMap& row) {
        // Stored before accept(), so that a later close of the list no longer counts as a reject.
        // An empty FATNO gives 0, which is still a pick.
        picked_ = row.value(s("FATNO")).toDouble();
        accept();
    };
    // The declaration is moved away here, so its class name and caption are read earlier.
    list_ = new browse::BrowseListForm(ctx, std::move(declaration), this);
    list_->installEventFilter(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(list_);
    resize(900, 500);
}

bool RetailSalesListDialog::eventFilter(QObject* watched, QEvent* event) try {
    // The list's own close (Esc, "Çıkış") closes the dialog without a pick.
    if (watched == list_ && event->type() == QEvent::Close && !picked_) {
        reject();
        // False lets the list handle its own close event as well.
        return false;
    }
    return QDialog::eventFilter(watched, event);
} catch (...) {
    // Qt does not support exceptions leaving an event handler, so they end here.
    return ui::toldHandlerError(true);
}

std::optional<double> pickRetailSlip(session::FormContext& ctx, QWidget* parent,
                                     std::optional<browse::BrowseListDeclaration> declaration) {
    RetailSalesListDialog dialog(ctx, parent, std::move(declaration));
    if (ctx.dialogs().run(dialog) != QDialog::Accepted)
        return std::nullopt;
    return dialog.picked();
}

}  // namespace zitra::documents
