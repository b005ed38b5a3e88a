/*
 * Describes the list window of purchase-side documents as data: the statement, its columns and
 * footer sums, the search field, the editor for each document type and the entries for new
 * documents. The type numbers tie these parts together: the types the statement selects are the
 * same seven that have an editor. Registration uses the description twice, once to declare the
 * editors and again whenever a list window is created.
 */
#include "documents/purchase-slip/purchase_document_list.h"

#include "documents/family/dated_document_list.h"
#include "format/masks.h"
#include "session/form_registry.h"
#include "text/source_text.h"

namespace zitra::documents {

namespace {

using text::s;

}  // namespace

browse::BrowseListDeclaration purchaseDocumentList() {
    using L = session::TSirketBilgileri;
    // The statement below has three placeholders, bound in this order: company, first day, last
    // day; BETWEEN includes both days. A type added to its IN list also needs an entry in the
    // editors, and the other way round.
    browse::BrowseListDeclaration d;
    d.className = QString::fromLatin1(kPurchaseDocumentListClass);
    // The opening mode travels in the declaration; the registration at the end passes none.
    d.opening = session::Opening::Maximised;
    d.caption = s("Alım  Faturaları");
    // A type the names table lacks still lists its documents, without a name.
    d.rowsStatement = s(
        "SELECT s.TGKODU, s.Bankaadi AS bankaadi, s.ACIKLAMA, s.SIRKOD, s.FISTUR, s.FISNO, s.FISTAR, "
        "s.FIRKOD, s.GENTUT, s.USER, s.VADETAR, s.DOVIZTURU, s.DOVIZTUTAR, s.DOVIZKUR, s.FIRMAADI, s.FATNO, "
        "s.ODMTURU, f.ADI AS ISLEMTURU FROM stkfis s LEFT JOIN fistur f ON f.FISKODU = s.FISTUR "
        "WHERE s.SIRKOD = ? AND s.FISTAR BETWEEN ? AND ? AND s.FIRKOD > 0 "
        "AND s.FISTUR IN (10, 11, 110, 200, 125, 224, 300) ORDER BY s.FISTAR, s.FISTUR, s.FISNO");
    const QString& amount = format::kAmountMask;
    // The fields are the names the statement returns, aliases included: ISLEMTURU is the joined
    // type name and is NULL where the join finds none. The column bankaadi carries the VAT mode.
    d.columns = {{"FISTAR", s("Tarih")},
                 {"TGKODU", s("T.Grup Kodu")},
                 {"VADETAR", s("Vade Tarihi")},
                 {"bankaadi", s("KDV Durumu")},
                 {"FISNO", s("İşlem No")},
                 {"FATNO", s("Fatura No")},
                 {"ISLEMTURU", s("İşleme Türü")},
                 {"FIRKOD", s("Cari Kodu")},
                 {"FIRMAADI", s("Cari Hesap Ünvanı")},
                 {"GENTUT", s("Tutar"), amount},
                 {"ODMTURU", s("Ödeme Türü")},
                 {"ACIKLAMA", s("Açıklama")},
                 {"DOVIZTURU", s("Döviz Türü")},
                 {"DOVIZTUTAR", s("Döv.Tutar"), amount},
                 {"DOVIZKUR", s("Döv.Kur"), amount},
                 {"USER", s("Kullanıcı")}};
    using Sum = browse::SummaryCell;
    // Two amounts are added up; FISNO is counted, not summed, and so needs no mask.
    d.sums = {{"GENTUT", Sum::Kind::Sum, amount},
              {"DOVIZTUTAR", Sum::Kind::Sum, amount},
              {"FISNO", Sum::Kind::Count, {}}};
    declareDocumentLines(d);
    d.searchLabel = s("Aranacak Fatura  No");
    // The search goes by FATNO, the invoice number, and not by FISNO, the document's own number.
    d.searchField = s("FATNO");
    // A pointer to a member of the session's company record, shared by five of the seven types;
    // orchard intakes (200) and daily wages (300) have their own.
    const auto invoices = &L::PurchaseInvoiceListRefresh;
    // Here a type has one editor, while the new documents below may open the same type elsewhere:
    // type 11 is listed with TALISIADEFATURASIYEN, but invoicing a return waybill starts
    // TIrsaliyeFaturalastir.
    d.editors = {{10, s("TALISFATURASI"), invoices},
                 {11, s("TALISIADEFATURASIYEN"), invoices},
                 {110, s("TALINANHIZMET"), invoices},
                 {125, s("TBANKAALINANHIZMET"), invoices},
                 {200, s("Tbahcedengirisler"), &L::OrchardIntakeListRefresh},
                 {224, s("TGIRISFISI"), invoices},
                 {300, s("Tyevmiyegirisi"), &L::DailyWageListRefresh}};
    // caption, editor, type, source, passes FISNO, passes FIRKOD, flag
    d.newDocuments = {
        {s("Alım Faturası"), s("TALISFATURASI"), 10, 220, true, true, invoices},
        {s("Alış  Fişi"), s("TGIRISFISI"), 224, 220, true, true, invoices},
        {s("Alım İade  Faturası"), s("TALISIADEFATURASIYEN"), 11, std::nullopt, false, true, invoices},
        {s("Alınan Hizmet Faturası"), s("TALINANHIZMET"), 110, std::nullopt, true, true, invoices},
        {s("Bankadan Alınan Hizmet Faturası"), s("TBANKAALINANHIZMET"), 125, std::nullopt, true, true,
         invoices},
        {s("Alım İrsaliyesi Faturalaştır"), s("TALISFATURASI"), 10, 220, false, false, invoices},
        {s("Alım İade İrsaliyesi Faturalaştır"), s("TIrsaliyeFaturalastir"), 11, 221, false, true, invoices},
        {s("Satınalma Siparişleri Faturlaştır"), s("TALISFATURASI"), 10, 231, false, false, invoices},
        {s("Yevmiye Giriş Fişi"), s("Tyevmiyegirisi"), 300, std::nullopt, false, false,
         &L::DailyWageListRefresh},
        {s("Bahçeden Giriş Fişi"), s("Tbahcedengirisler"), 200, std::nullopt, false, false,
         &L::OrchardIntakeListRefresh},
    };
    d.exportName = s("ALIM FATURALARI");
    d.userArrangesRows = true;
    return d;
}

void registerPurchaseDocumentList(session::FormRegistry& registry) {
    browse::declareListEditors(registry, purchaseDocumentList());
    registry.registerForm(QString::fromLatin1(kPurchaseDocumentListClass),
                          [](session::FormContext& ctx) -> QWidget* {
                              // The declaration is built anew for each window, so no window shares
                              // it with another.
                              return new DatedDocumentList(ctx, purchaseDocumentList());
                          });
}

}  // namespace zitra::documents
