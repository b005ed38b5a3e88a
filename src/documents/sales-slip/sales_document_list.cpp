/*
 * Builds the declaration of a browse list over stkfis rows of types 20, 21, 120 and 225, and
 * registers the window that shows it. One function fills in the SQL, columns, footer sums, editors
 * and add commands. The registration calls it once without a type range to declare the list's
 * editors, and again on each opening, when a request may narrow the types. The statement and its
 * parameters grow side by side, so a placeholder added to one needs its value in the other.
 */
#include "documents/sales-slip/sales_document_list.h"

#include "documents/family/dated_document_list.h"
#include "format/masks.h"
#include "session/form_registry.h"
#include "shell/command_requests.h"
#include "text/source_text.h"

namespace zitra::documents {

namespace {

using text::s;

}  // namespace

browse::BrowseListDeclaration salesDocumentList(std::optional<std::pair<double, double>> typesBetween) {
    using L = session::TSirketBilgileri;
    browse::BrowseListDeclaration d;
    d.className = QString::fromLatin1(kSalesDocumentListClass);
    d.caption = s("Satış  İşlemleri");
    // A type the names table lacks still lists its documents, without a name.
    d.rowsStatement = s(
        "SELECT s.E_KAGIT, s.E_FATURANO, s.E_FATURA_DURUM, s.TGKODU, s.Bankaadi AS bankaadi, s.MUHKODU, "
        "s.IRSNO, s.ACIKLAMA, s.SIRKOD, s.FISTUR, s.FISNO, s.FISTAR, s.FIRKOD, s.GENTUT, s.USER, s.VADETAR, "
        "s.DOVIZTURU, s.DOVIZTUTAR, s.DOVIZKUR, s.FIRMAADI, s.FATNO, s.ODMTURU, f.ADI AS ISLEMTURU "
        "FROM stkfis s LEFT JOIN fistur f ON f.FISKODU = s.FISTUR "
        "WHERE s.SIRKOD = ? AND s.FISTAR BETWEEN ? AND ? AND s.FIRKOD > 0 AND s.FISTUR IN (20, 21, 120, "
        "225)");
    // Both bounds are exclusive and come on top of the fixed IN list: 20 to 225 would leave types
    // 21 and 120. The first three placeholders, for the company and the two dates, get no value
    // here, so the two type conditions must stay behind them.
    if (typesBetween) {
        d.rowsStatement += s(" AND s.FISTUR > ? AND s.FISTUR < ?");
        d.rowsParameters = {typesBetween->first, typesBetween->second};
    }
    // The order clause has to follow the optional condition. FISNO repeats across types, so the
    // type comes before it within a date.
    d.rowsStatement += s(" ORDER BY s.FISTAR, s.FISTUR, s.FISNO");
    const QString& amount = format::kAmountMask;
    d.columns = {{"FISNO", s("İşlem No")},
                 {"FISTAR", s("Tarih")},
                 {"IRSNO", s("İrs.No")},
                 {"VADETAR", s("Vade Tarihi")},
                 {"FATNO", s("Fatura No")},
                 {"E_FATURANO", s("E_Fatura No")},
                 {"E_FATURA_DURUM", s("E_Fatura Durum")},
                 {"ISLEMTURU", s("İşleme Türü")},
                 {"FIRKOD", s("Cari Kodu")},
                 {"FIRMAADI", s("Cari Hesap Ünvanı")},
                 {"GENTUT", s("Tutar"), amount},
                 {"ACIKLAMA", s("Açıklama")},
                 {"DOVIZTURU", s("Döviz Türü")},
                 {"DOVIZTUTAR", s("Döv.Tutar"), amount},
                 {"DOVIZKUR", s("Döv.Kur"), amount},
                 {"ODMTURU", s("Ödeme Türü")},
                 {"USER", s("Kullanıcı")}};
    using Sum = browse::SummaryCell;
    d.sums = {{"GENTUT", Sum::Kind::Sum, amount},
              {"DOVIZTUTAR", Sum::Kind::Sum, amount},
              {"FISNO", Sum::Kind::Count, {}}};
    declareDocumentLines(d);
    d.searchLabel = s("Aranacak Fatura  No");
    d.searchField = s("FATNO");
    const auto sales = &L::SalesInvoiceListRefresh;
    // A sales return with a dispatch-note number was taken back at the counter.
    const auto retail = [](const QVariantMap& row) {
        return row.value(QStringLiteral("IRSNO")).toDouble() >= 1;
    };
    // Type 21 stands twice, the entry with the condition first, since the one without it fits any
    // return: IRSNO 3 leads to TIADE, 0 to TSATISIADEFATURASI.
    d.editors = {{20, s("Tsatisfaturasi"), sales},
                 {21, s("TIADE"), sales, retail},
                 {21, s("TSATISIADEFATURASI"), sales},
                 {120, s("TKESHIZMET"), sales},
                 {225, s("TSATISFISI"), sales}};
    // caption, editor, type, source, passes FISNO, passes FIRKOD, flag
    d.newDocuments = {
        {s("Satış Faturası"), s("Tsatisfaturasi"), 20, 222, false, false, sales},
        {s("Satış İade Faturası"), s("TSATISIADEFATURASI"), 21, std::nullopt, false, false, sales},
        {s("Satış Fişi"), s("TSATISFISI"), 225, std::nullopt, false, false, sales},
        {s("Hizmet Faturası"), s("TKESHIZMET"), 120, std::nullopt, false, false, sales},
        {s("Satış İrsaliyesi Faturalaştır"), s("Tsatisfaturasi"), 20, 222, false, false, sales},
        {s("Satış İade İrsaliyesi Faturalaştır"), s("TIrsaliyeFaturalastir"), 21, 223, false, false, sales},
        {s("Satış Siparişleri  Faturalaştır"), s("Tsatisfaturasi"), 20, 230, false, false, sales},
        {s("Satış Tekliflerini Faturalaştır"), s("Tsatisfaturasi"), 20, 232, false, false, sales},
    };
    d.exportName = s("SATIŞ FATURALARI");
    d.layoutName = s("satislar");
    return d;
}

void registerSalesDocumentList(session::FormRegistry& registry) {
    // The range changes nothing but the statement and its parameters, so the editors declared here
    // hold for each later opening.
    browse::declareListEditors(registry, salesDocumentList(std::nullopt));
    registry.registerForm<shell::SalesDocumentListRequest>(
        QString::fromLatin1(kSalesDocumentListClass),
        [](session::FormContext& ctx, const shell::SalesDocumentListRequest* tree) -> QWidget* {
            // Stays empty without a request, which lists all four types. A default-built request
            // still counts as one, and its bounds apply.
            std::optional<std::pair<double, double>> types;
            if (tree)
                types = std::make_pair(tree->aboveFISTUR, tree->belowFISTUR);
            return new DatedDocumentList(ctx, salesDocumentList(types));
        });
}

}  // namespace zitra::documents
