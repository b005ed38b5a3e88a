/*
 * Builds the declaration of a report that lists one account's stock movements of one document kind
 * in a period. The filters, columns and footer are plain data, while the list function runs on
 * request and turns the filter values into a call to the movement service. The kind groups tie the
 * two halves together: their keys and the order of their kinds make the option filters here and
 * are read back the same way when listing.
 */
#include "account-reports/stock_by_account.h"

#include "account-reports/account_ranges.h"
#include "format/masks.h"
#include "session/form_context.h"
#include "shell/pick_list_classes.h"
#include "stock-reports/account_movements.h"
#include "text/source_text.h"

namespace zitra::account_reports {

namespace {

using stock_reports::MovementKind;
using text::s;

// A set of document kinds offered as one option filter. The position of a kind in the list is the
// option number the filter hands back, so reordering the kinds changes the buttons and their
// meaning together.
struct KindGroup {
    const char* key;
    const char* caption;
    std::vector<MovementKind> kinds;
};

// Built once and returned by reference, so the filters and the later listing work from the same
// order.
const std::vector<KindGroup>& kindGroups() {
    using K = MovementKind;
    static const std::vector<KindGroup> groups{
        {"invoices",
         "Faturalar",
         {K::SalesInvoices, K::PurchaseInvoices, K::SalesReturns, K::PurchaseReturns, K::RetailSales,
          K::ReceivedServiceInvoices, K::IssuedServiceInvoices}},
        {"dispatches",
         "İrsaliyeler",
         {K::SalesDispatches, K::PurchaseDispatches, K::SalesReturnDispatches, K::PurchaseReturnDispatches}},
        {"orders", "Siparişler", {K::ReceivedOrders, K::GivenOrders}},
    };
    return groups;
}

// Resolves a typed code to the account's name and code within the current company. Without a
// database, for text that is no whole number ("", "2.5") or for an unknown code, it gives nothing;
// " 120 " is trimmed and looked up as 120.
std::optional<report_form::Choice> accountNamed(session::FormContext& ctx, const QString& typed) {
    bool whole = false;
    const qint64 code = typed.trimmed().toLongLong(&whole);
    if (!ctx.database() || !whole)
        return std::nullopt;
    const auto rows =
        ctx.database()->rows(s("SELECT FIRKOD, FIRMAADI FROM firma WHERE SIRKOD = ? AND FIRKOD = ?"),
                             {ctx.sirketBilgileri().SIRKOD, double(code)});
    if (rows.empty())
        return std::nullopt;
    // FIRKOD is read as a double and passes through an integer, because QString::number on a
    // double keeps six significant digits: 1234567 would come back as "1.23457e+06".
    return report_form::Choice{rows.front().value(s("FIRMAADI")).toString(),
                               QString::number(qint64(rows.front().value(s("FIRKOD")).toDouble()))};
}

}  // namespace

report_form::ReportDeclaration stockByAccountDeclaration() {
    report_form::ReportDeclaration d;
    d.className = QString::fromLatin1(kStockByAccountClass);
    d.opening = session::Opening::Maximised;
    d.caption = s("Cari Hesap  Bazında Stok Hareketleri");
    report_form::CodeRangeFilter account;
    account.key = s("account");
    account.caption = s("Cari Kodu");
    account.single = true;
    account.numeric = true;
    account.picker = s(shell::kAccountPickListClass);
    account.pickField = s("FIRKOD");
    account.pickNameField = s("FIRMAADI");
    account.lookUp = accountNamed;
    account.wholeNumbers = report_form::WholeNumbers::Always;
    d.filters = {report_form::DateRangeFilter{s("Tarih")}, account};
    for (const KindGroup& group : kindGroups()) {
        QStringList options;
        for (const MovementKind kind : group.kinds) options << stock_reports::movementKindOption(kind);
        // Only the group that starts with sales invoices opens with its first option chosen. The
        // others start at -1, which the list function reads as no choice.
        report_form::OptionFilter filter{QString::fromLatin1(group.key), QString::fromUtf8(group.caption),
                                         options,
                                         group.kinds.front() == MovementKind::SalesInvoices ? 0 : -1};
        filter.exclusive = true;
        filter.inEnterOrder = false;
        d.filters.push_back(filter);
    }
    d.datasetName = s("anarapor");
    d.fields = stock_reports::accountMovementFields();
    // The amount columns and their footer sums share this mask, so a sum reads like the figures
    // above it.
    const QString amount = format::kAmountMask;
    d.columns = {{"TIP", s("Türü"), {}},
                 {"FISTAR", s("Tarih"), {}},
                 {"FISNO", s("İşlem No"), {}},
                 {"FATNO", s("Belge No"), {}},
                 {"MALKODU", s("Stok Kodu"), {}},
                 {"MALADI", s("Stok  Adı"), {}},
                 {"BIRIMI", s("Birimi"), {}},
                 {"KDV", s("KDV"), {}},
                 {"MIKTAR", s("Miktar"), {}},
                 {"FIYATI", s("Fiyatı"), amount},
                 {"TUTAR", s("Tutar"), amount},
                 {"ISK2", s("İsk.Oranı"), {}},
                 {"TOPLAMISKONTOTUTARI", s("İskonto Top."), amount},
                 {"KDVSIZISKDUSTUTAR", s("KDV'siz Tutar"), amount},
                 {"KDVTUT", s("KDV Toplamı"), amount},
                 {"TOPLAMSATIRTUTARI", s("Genel Net Tutar"), amount}};
    using report_form::FooterCell;
    d.footer.push_back({s("MIKTAR"), FooterCell::Kind::Sum, s("###,###,###")});
    for (const char* field :
         {"TUTAR", "TOPLAMISKONTOTUTARI", "KDVSIZISKDUSTUTAR", "KDVTUT", "TOPLAMSATIRTUTARI"})
        d.footer.push_back({QString::fromLatin1(field), FooterCell::Kind::Sum, amount});
    d.summaryFields = {"SIRKET", "BASLANGISTARIHI", "BITISTARIHI", "CARIHESAPADI", "RAPORTURU"};
    d.templateFile = s("WRAPOR\\carihesapbazindastokhareketleri.prt");
    d.iniName = s("Tsatishrk.INI");
    d.emptyListMessage = s("İstenilen Kriterlere Uygun Bilgi Bulunamadı");
    d.emptyPrintMessage = s("Ekranda yazdırılacak Bilgi Yok");
    d.exportButtonCaption.clear();
    d.list = [](const report_form::ListRequest& list) {
        const report_form::FilterValues& values = list.filters;
        const report_form::Range code = values.range(s("account"));
        // An empty account is refused before the database is asked for anything.
        if (code.from.trimmed().isEmpty())
            throw report_form::ListRefused{s("Cari Hesap Seçmelisiniz"), true};
        std::optional<MovementKind> chosen;
        // An option outside its group, -1 included, is passed over. Option 2 of "dispatches" gives
        // SalesReturnDispatches. If several groups held a choice, the last one would win.
        for (const KindGroup& group : kindGroups())
            if (const int option = values.option(QString::fromLatin1(group.key));
                option >= 0 && option < int(group.kinds.size()))
                chosen = group.kinds[std::size_t(option)];
        stock_reports::AccountMovementsRequest request;
        request.company = list.ctx.sirketBilgileri().SIRKOD;
        request.from = values.from;
        request.to = values.to;
        request.account = code.from.trimmed().toDouble();
        report_form::ListResult result;
        // The heading values are gathered first, so they go back even when no kind is chosen and
        // the result has no rows. The account is set just above, which makes dereferencing it
        // valid here.
        result.summary = {{s("SIRKET"), list.ctx.sirketBilgileri().CompanyName},
                          {s("BASLANGISTARIHI"), request.from},
                          {s("BITISTARIHI"), request.to},
                          {s("CARIHESAPADI"),
                           list.db.scalar(s("SELECT FIRMAADI FROM firma WHERE SIRKOD = ? AND FIRKOD = ?"),
                                          {request.company, *request.account})}};
        if (!chosen)
            return result;
        request.kind = *chosen;
        result.summary.insert(s("RAPORTURU"), stock_reports::movementKindHeader(*chosen));
        // This tests the name held by the filter, not the one just read for the heading, and is
        // reached only once a kind is chosen.
        if (code.name.trimmed().isEmpty())
            throw report_form::ListRefused{s("Cari Hesap Ünvanı Boş")};
        result.rows = stock_reports::accountMovements(list.db, request);
        // The list shows an item's name in at most 40 characters.
        for (QVariantMap& row : result.rows)
            row.insert(s("MALADI"), row.value(s("MALADI")).toString().left(40));
        return result;
    };
    return d;
}

}  // namespace zitra::account_reports
