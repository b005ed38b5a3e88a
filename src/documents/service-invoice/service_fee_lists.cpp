/*
 * Declares the browse lists of issued and received service-fee invoices and registers their
 * windows. Both read the same header table and differ by type, captions and the editor they open
 * for a new invoice. feeList builds the query, the columns and the handler for a picked row;
 * FeeInvoiceList shows them and reads the rows again on activation. A picked row travels to its
 * editor as a DocumentOpenRequest.
 */
#include "documents/service-invoice/service_fee_lists.h"

#include <QEvent>

#include "browse/browse_list_form.h"
#include "documents/family/document_list.h"
#include "documents/service-invoice/service_fee_invoice.h"
#include "format/masks.h"
#include "session/form_registry.h"
#include "ui/guarded.h"

namespace zitra::documents {

namespace {

// The picked handler keeps a reference to ctx, so the context has to outlive the list built from
// this declaration.
browse::BrowseListDeclaration feeList(session::FormContext& ctx, double type) {
    const bool issued = type == kIssuedFeeInvoiceType;
    browse::BrowseListDeclaration list;
    list.className = QString::fromLatin1(issued ? kIssuedFeeListClass : kReceivedFeeListClass);
    list.caption =
        issued ? QStringLiteral("Kesilen Hizmet Faturaları") : QStringLiteral("Alınan Hizmet Faturaları");
    list.dateRange = false;
    // The user is joined outer: an invoice whose user was removed stays listed and can still be opened.
    list.rowsStatement = QStringLiteral(
        "SELECT h.SIRKOD, h.FISTUR, h.FISNO, h.FISTAR, h.FIRKOD, h.GENTUT, h.USER, h.VADETAR, h.DOVIZTURU, "
        "h.DOVIZTUTAR, h.DOVIZKUR, h.FIRMAADI, h.FATNO, t.ADI AS ISLEMTURU, u.ADI AS KULLANICI "
        "FROM stkfishizmet h JOIN hfistur t ON t.FISKODU = h.FISTUR "
        "LEFT JOIN `user` u ON u.SIRKOD = h.SIRKOD AND u.KODU = h.USER "
        "WHERE h.SIRKOD = ? AND h.FISTUR = ? ORDER BY h.FISNO");
    // This is the value for FISTUR, the second placeholder of the statement; the value for SIRKOD,
    // the first, is not given here.
    list.rowsParameters = {type};
    const QString& amount = format::kAmountMask;
    // FISTUR stands last without a caption: its value is what the picked handler chooses the
    // editor by.
    list.columns = {{"FATNO", QStringLiteral("Fat.No"), {}},
                    {"FISNO", QStringLiteral("İşlem No"), {}},
                    {"FISTAR", QStringLiteral("Tarih"), {}},
                    {"ISLEMTURU", QStringLiteral("Türü"), {}},
                    {"FIRMAADI", QStringLiteral("Cari Hesap"), {}},
                    {"GENTUT", QStringLiteral("Tutar"), amount},
                    {"VADETAR", QStringLiteral("Vade Tarihi"), {}},
                    {"KULLANICI", QStringLiteral("Kullanıcı"), {}},
                    {"FISTUR", {}, {}, true}};
    list.searchLabel = QStringLiteral("Fatura Ara");
    list.searchField = QStringLiteral("FATNO");
    const QString issuedEditor = QString::fromLatin1(kIssuedFeeInvoiceClass);
    const QString receivedEditor = QString::fromLatin1(kReceivedFeeInvoiceClass);
    // Both types are mapped, although the statement returns rows of a single type.
    list.editors = {{kIssuedFeeInvoiceType, issuedEditor}, {kReceivedFeeInvoiceType, receivedEditor}};
    if (issued)
        list.newDocuments = {{QStringLiteral("Kesilen Hizmet  Faturası  Ekle"), issuedEditor, type,
                              std::nullopt, false, false, nullptr,
                              QStringLiteral("KesilenHizmetFaturasiEkle")}};
    else
        list.newDocuments = {{QStringLiteral("Alınan Hizmet Faturası Ekle [F2]"), receivedEditor, type,
                              std::nullopt, false, false, nullptr,
                              QStringLiteral("AlinanHizmetFaturasiEkle")}};
    list.exportName = list.caption;
    // Enter or a double-click opens the row in the editor of its type, loaded with the invoice.
    list.picked = [&ctx](const QVariantMap& row) {
        // A row without FISTUR reads as 0, which matches neither type, so nothing opens.
        const double rowType = row.value(QStringLiteral("FISTUR")).toDouble();
        if (rowType != kIssuedFeeInvoiceType && rowType != kReceivedFeeInvoiceType)
            return;
        session::DocumentOpenRequest request;
        // Marks the request as one for a stored invoice; the fields below identify it.
        request.OpenExisting = true;
        request.FISTUR = rowType;
        request.FISNO = row.value(QStringLiteral("FISNO")).toDouble();
        request.FATNO = row.value(QStringLiteral("FATNO")).toDouble();
        request.FISTAR = row.value(QStringLiteral("FISTAR")).toDate();
        request.FIRKOD = row.value(QStringLiteral("FIRKOD")).toDouble();
        request.FIRMAADI = row.value(QStringLiteral("FIRMAADI")).toString();
        // The editor follows the row's own type, not the list's. The request travels inside
        // std::any, so the receiver has to unpack it as exactly session::DocumentOpenRequest.
        ctx.forms().open(QString::fromLatin1(rowType == kIssuedFeeInvoiceType ? kIssuedFeeInvoiceClass
                                                                              : kReceivedFeeInvoiceClass),
                         std::any(request));
    };
    return list;
}

// Read again whenever it comes to the front, so what an editor saved or deleted shows.
class FeeInvoiceList : public browse::BrowseListForm, public DocumentList {
  public:
    // feeList runs before the base exists, which works because it is a free function that needs
    // only ctx and the type.
    FeeInvoiceList(session::FormContext& ctx, double type) : BrowseListForm(ctx, feeList(ctx, type)) {}
    // Offers the list's own reload through the DocumentList interface, so code that knows only
    // that interface can ask for it.
    void refreshRows() override { refresh(); }

  protected:
    // The try block covers the whole function: a failed reload is reported to the user here,
    // because an exception must not escape from an event handler into Qt's event loop.
    void changeEvent(QEvent* event) override try {
        BrowseListForm::changeEvent(event);
        // Qt sends ActivationChange both when a window gains and when it loses activation;
        // isActiveWindow limits the reload to the gain.
        if (event->type() == QEvent::ActivationChange && isActiveWindow())
            refresh();
    } catch (...) {
        ui::tellCurrentException();
    }
};

}  // namespace

// First ties each list class to its editor class, then registers one window per type. The class
// names have to be the same in both steps, and each factory holds its own copy of the type.
void registerServiceFeeLists(session::FormRegistry& registry) {
    registry.declareListEditor(QString::fromLatin1(kIssuedFeeListClass),
                               QString::fromLatin1(kIssuedFeeInvoiceClass));
    registry.declareListEditor(QString::fromLatin1(kReceivedFeeListClass),
                               QString::fromLatin1(kReceivedFeeInvoiceClass));
    for (const double type : {kIssuedFeeInvoiceType, kReceivedFeeInvoiceType})
        registry.registerForm(
            QString::fromLatin1(type == kIssuedFeeInvoiceType ? kIssuedFeeListClass : kReceivedFeeListClass),
            [type](session::FormContext& ctx) -> QWidget* { return new FeeInvoiceList(ctx, type); });
}

}  // namespace zitra::documents
