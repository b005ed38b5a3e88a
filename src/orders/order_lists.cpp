/*
 * Turns one shared declaration function into the three browse lists of sales orders, purchase
 * orders and offers. What differs between them sits in constant records, and orderList derives the
 * statement, columns, row filters, sums and editor links from the record it is given. The rows
 * come from the same table, irsstkfis, and are told apart by FISTUR. Registration first declares a
 * list's editors and then registers a factory that builds the declaration afresh each time a form
 * is opened, so no declaration is shared between open forms.
 */
#include "orders/order_lists.h"

#include "documents/family/dated_document_list.h"
#include "orders/order_editor.h"
#include "session/form_registry.h"
#include "text/source_text.h"

namespace zitra::orders {

namespace {

using text::s;

const QString kListAmountMask = QStringLiteral("###,##0.#0");

// The constants below fill this by position. Most members are plain strings, so a member inserted
// in the middle or swapped with its neighbour still compiles and puts the wrong text on the list.
struct ListKind {
    const char* className;
    const char* caption;
    double type;
    const char* searchLabel;
    const char* openChoice;
    const char* invoicedChoice;
    const char* newDocument;
    // A pointer to a member lets a constant name a session field before any session exists.
    // orderList passes it on both with the editor and with the new-document entry.
    double session::TSirketBilgileri::*flag;
    const char* exportName;
    // The purchase order and offer lists caption some columns shorter and show the delivery date later.
    bool shortCaptions;
    const char* numberCaption;
};

browse::BrowseListDeclaration orderList(const ListKind& kind) {
    browse::BrowseListDeclaration d;
    d.className = QString::fromLatin1(kind.className);
    d.caption = s(kind.caption);
    // A document whose user is gone, or of a type the names table lacks, is still listed without that name.
    d.rowsStatement = s(
        "SELECT n.ACIKLAMA, n.SIRKOD, n.FISTUR, n.FISNO, n.IRSNO, n.FISTAR, n.IRSTAR, n.FIRKOD, n.GENTUT, "
        "n.USER, n.VADETAR, n.DOVIZTURU, n.DOVIZTUTAR, n.DOVIZKUR, n.FIRMAADI, n.FATNO, t.ADI AS ISLEMTURU, "
        "u.ADI AS KULLANICI FROM irsstkfis n LEFT JOIN sipfistur t ON t.FISKODU = n.FISTUR "
        "LEFT JOIN `user` u ON u.SIRKOD = n.SIRKOD AND u.KODU = n.USER "
        "WHERE n.SIRKOD = ? AND n.FISTUR = ? ORDER BY n.IRSTAR, n.FISNO");
    // The statement has two placeholders, the company and the type. The type alone is given here,
    // so the company must be bound ahead of it by whoever runs the statement.
    d.rowsParameters = {kind.type};
    d.dateRange = false;
    const QString& amount = kListAmountMask;
    // Built once because its place depends on the kind: fifth column with the long captions, after
    // the exchange rate with the short ones.
    const browse::BrowseColumn delivery{"VADETAR", s("Teslim Tarihi")};
    d.columns = {{"FISNO", s("İşlem No")},
                 {"IRSTAR", s("Tarihi")},
                 {"IRSNO", s(kind.numberCaption)},
                 {"FISTAR", kind.shortCaptions ? s("Fat.Tarihi") : s("Fatura Tarihi")}};
    if (!kind.shortCaptions)
        d.columns << delivery;
    d.columns += {{"FATNO", kind.shortCaptions ? s("Fat. No") : s("Fatura No")},
                  {"ISLEMTURU", s("İşlem Türü")},
                  {"FIRKOD", s("Cari Kodu")},
                  {"FIRMAADI", s("Cari Ünvanı")},
                  {"GENTUT", s("Tutar"), amount},
                  {"DOVIZTUTAR", s("Döv.Tutar"), amount},
                  {"DOVIZTURU", s("Döv.Türü")},
                  {"DOVIZKUR", s("Döv.Kuru"), amount}};
    if (kind.shortCaptions)
        d.columns << delivery;
    d.columns += {{"ACIKLAMA", s("Açıklama")}, {"KULLANICI", s("Kullanıcı")}};
    using Sum = browse::SummaryCell;
    // FISNO is counted, not summed, which gives the number of documents; a sum of document numbers
    // would mean nothing.
    d.sums = {{"GENTUT", Sum::Kind::Sum, amount},
              {"DOVIZTUTAR", Sum::Kind::Sum, amount},
              {"FISNO", Sum::Kind::Count, {}}};
    // A NULL FATNO converts to 0, so a document without an invoice number counts as open just like
    // one that holds 0.
    const auto invoiced = [](const QVariantMap& row) {
        return row.value(QStringLiteral("FATNO")).toDouble() != 0;
    };
    d.choiceCaption = s("Listele");
    // The first two filters are exact opposites, so a row falls under one or the other. The last
    // has no filter function and narrows nothing.
    d.choices = {{s(kind.openChoice), [invoiced](const QVariantMap& row) { return !invoiced(row); }},
                 {s(kind.invoicedChoice), invoiced},
                 {s("Tümünü Listele"), {}}};
    // Counted from 0 this is the unfiltered choice; reordering the choices means changing this
    // index too.
    d.initialChoice = 2;
    d.searchLabel = s(kind.searchLabel);
    // The search goes by IRSNO, the number captioned with numberCaption, and not by FISNO, the
    // transaction number in the first column.
    d.searchField = s("IRSNO");
    const QString editor = QString::fromLatin1(kOrderEditorClass);
    // The three kinds open the same editor class; the type beside it decides which document the
    // editor shows.
    d.editors = {{kind.type, editor, kind.flag}};
    d.newDocuments = {{s(kind.newDocument), editor, kind.type, std::nullopt, false, false, kind.flag}};
    d.exportName = s(kind.exportName);
    return d;
}

const ListKind kSalesOrders{kSalesOrderListClass,
                            "Satış Siparişleri",
                            230,
                            "Sipariş   No'ya Göre Ara",
                            "Faturalaşmamış Siparişler",
                            "Faturalaşmış Siparişler",
                            "Satış Sipariş Girişi",
                            &session::TSirketBilgileri::ReceivedOrderListRefresh,
                            "SATIŞ SİPARİŞLERİ",
                            false,
                            "Sipariş No"};
const ListKind kPurchaseOrders{kPurchaseOrderListClass,
                               "Satınalma Siparişleri",
                               231,
                               "Sipariş   No'ya Göre Ara",
                               "Faturalaşmamış Siparişler",
                               "Faturalaşmış Siparişler",
                               "Satınalma Sipariş Girişi",
                               &session::TSirketBilgileri::OrderListRefresh,
                               "SATINALMA SİPARİŞLERİ",
                               true,
                               "Sip.No"};
const ListKind kOffers{kOfferListClass,
                       "Satış Teklifleri",
                       232,
                       "Tekli No'ya Göre Ara",
                       "Faturalaşmamış Teklifler",
                       "Faturalaşmış Teklifler",
                       "Verilen Teklifler",
                       &session::TSirketBilgileri::OfferListRefresh,
                       "SATIŞ TEKLİFLERİ",
                       true,
                       "Teklif No"};

}  // namespace

browse::BrowseListDeclaration salesOrderList() {
    return orderList(kSalesOrders);
}

browse::BrowseListDeclaration purchaseOrderList() {
    return orderList(kPurchaseOrders);
}

browse::BrowseListDeclaration offerList() {
    return orderList(kOffers);
}

// The three functions take no arguments and share a return type, so their addresses fit one loop.
// The factory captures the pointer by value, as it outlives the loop.
void registerOrderLists(session::FormRegistry& registry) {
    for (auto declaration : {&salesOrderList, &purchaseOrderList, &offerList}) {
        browse::declareListEditors(registry, declaration());
        registry.registerForm(declaration().className, [declaration](session::FormContext& ctx) -> QWidget* {
            return new documents::DatedDocumentList(ctx, declaration());
        });
    }
}

}  // namespace zitra::orders
