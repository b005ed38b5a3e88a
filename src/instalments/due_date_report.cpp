#include <algorithm>
#include <cmath>

#include "format/date_text.h"
#include "format/masks.h"
#include "instalments/due_date_statement.h"
#include "instalments/instalment_collection.h"
#include "instalments/instalment_windows.h"
#include "money/money.h"
#include "report_form/report_form.h"
#include "session/form_context.h"
#include "shell/pick_list_classes.h"
#include "text/source_text.h"

namespace zitra::instalments {

namespace {

using text::s;

std::optional<report_form::Choice> customerNamed(session::FormContext& ctx, const QString& typed) {
    const std::optional<double> code = customerCode(typed);
    if (!ctx.database() || !code)
        return std::nullopt;
    const auto rows =
        ctx.database()->rows(s("SELECT FIRKOD, FIRMAADI FROM firma WHERE SIRKOD = ? AND FIRKOD = ?"),
                             {ctx.sirketBilgileri().SIRKOD, *code});
    if (rows.empty())
        return std::nullopt;
    return report_form::Choice{rows.front().value(s("FIRMAADI")).toString(),
                               QString::number(qint64(rows.front().value(s("FIRKOD")).toDouble()))};
}

report_form::ListResult listDueDates(const report_form::ListRequest& list) {
    const report_form::Range code = list.filters.range(s("account"));
    const std::optional<double> account = customerCode(code.from);
    if (!account || code.name.trimmed().isEmpty())
        throw report_form::ListRefused{s("Cari Hesap Seçmelisiniz"), true};
    const auto& login = list.ctx.sirketBilgileri();
    const auto criterion = static_cast<DueCriterion>(std::clamp(list.filters.option(s("RGVade")), 0, 5));
    report_form::ListResult result;
    const auto cards = list.db.rows(s("SELECT ADRES1, TELEFON1 FROM firma WHERE SIRKOD = ? AND FIRKOD = ?"),
                                    {login.SIRKOD, *account});
    const QVariantMap card = cards.empty() ? QVariantMap{} : cards.front();
    result.summary = {{s("SIRKET"), login.CompanyName},
                      {s("CARIHESAPADI"), code.name.left(50)},
                      {s("CARIKODU"), code.from.trimmed().left(20)},
                      {s("KRITER"), criterionText(criterion)},
                      {s("ADRES"), card.value(s("ADRES1")).toString().left(100)},
                      {s("TELEFON"), card.value(s("TELEFON1")).toString().left(20)},
                      {s("KULLANICI"), login.UserName.left(30)}};
    result.rows = dueDateStatement(list.db, login.SIRKOD, *account, list.filters.to, criterion);
    // The receipt's remaining balance is that of the statement listed, summed in ten-thousandths.
    qint64 remaining = 0;
    for (const QVariantMap& row : result.rows)
        remaining += money::checkedMoney(row.value(s("KALAN")).toDouble(), "Kalan",
                                         money::RoundingMode::HalfAwayFromZero)
                         .units();
    result.summary.insert(s("KALAN"), double(remaining) / 10000);
    // The collection date is kept as text; the grid and the print show it as a date.
    for (QVariantMap& row : result.rows) {
        const QString collected = row.value(s("TAHSILTARIHI")).toString();
        const std::optional<QDate> date = format::parseDate(collected);
        row.insert(s("TAHSILTARIHI"), date ? QVariant(*date) : QVariant());
    }
    result.totals = collectionMovements(list.db, login.SIRKOD, *account);
    if (static_cast<int>(criterion) >= static_cast<int>(DueCriterion::AllOpen))
        result.quietWhenEmpty = true;
    return result;
}

}  // namespace

report_form::ReportDeclaration::PrintDataset statementDataset(
    const QString& name, const QStringList& fields,
    std::function<std::vector<QVariantMap>(const report_form::ListRequest&, double account)> rows) {
    return {name, fields, [rows = std::move(rows)](const report_form::ListRequest& request) {
                const std::optional<double> account = customerCode(request.filters.range(s("account")).from);
                return account ? rows(request, *account) : std::vector<QVariantMap>{};
            }};
}

report_form::ReportDeclaration dueDateReportDeclaration() {
    report_form::ReportDeclaration d;
    d.className = QString::fromLatin1(kDueDateReportClass);
    d.caption = s("MÜŞTERİ TAKSİT EKSTRESİ");
    report_form::CodeRangeFilter account;
    account.key = s("account");
    account.caption = s("Cari  Kodu");
    account.single = true;
    account.numeric = true;
    account.picker = s(shell::kAccountPickListClass);
    account.pickField = s("FIRKOD");
    account.pickNameField = s("FIRMAADI");
    account.lookUp = customerNamed;
    report_form::DateRangeFilter reference{s("Vade Tarihi")};
    reference.single = true;
    report_form::OptionFilter criterion{
        s("RGVade"),
        s("Vade Kriteri"),
        {s("Vadesi Dolmamış Taksitler"), s("Vadesi Dolmuş Taksitler"), s("Vadesi Geçmiş Taksitler"),
         s("Tümü  / Borçlar"), s("Hepsi / Borçlar-Tahsil Edilenler"), s("Bankada Olanlar")},
        3};
    criterion.listsWhenChosen = true;
    d.filters = {account, reference, criterion};
    d.datasetName = s("rx");
    d.fields = {s("VADETAR"),     s("AY"),     s("YIL"),       s("TAHSILTARIHI"),
                s("SENETTUTARI"), s("ODENEN"), s("VADEVARKI"), s("KALAN")};
    const QString amount = format::kAmountMask;
    d.columns = {{s("VADETAR"), s("Vade Tarihi"), {}},
                 {s("AY"), s("Yıl"), {}},
                 {s("YIL"), s("Ay"), {}},
                 {s("TAHSILTARIHI"), s("Tahsilat Tarihi"), {}},
                 {s("SENETTUTARI"), s("Taksit Tutarı"), amount},
                 {s("ODENEN"), s("Tahsil Tutarı"), amount},
                 {s("VADEVARKI"), s("Vade Varkı"), amount},
                 {s("KALAN"), s("Kalan"), amount}};
    using report_form::FooterCell;
    for (const char* field : {"KALAN", "ODENEN", "SENETTUTARI", "VADEVARKI"})
        d.footer.push_back({QString::fromLatin1(field), FooterCell::Kind::Sum, amount});
    d.summaryFields = {s("SIRKET"), s("CARIHESAPADI"), s("CARIKODU"),  s("KRITER"),
                       s("ADRES"),  s("TELEFON"),      s("KULLANICI"), s("KALAN")};
    // What the print reads of the account as the boxes now stand: the collections entered on the reference
    // date and the account's card.
    d.printDatasets = {
        statementDataset(s("bugun"), {s("FISTAR"), s("FIRKOD"), s("TUTAR")},
                         [](const report_form::ListRequest& request, double account) {
                             return collectionsOfDay(request.db, request.ctx.sirketBilgileri().SIRKOD,
                                                     account, request.filters.to, false);
                         }),
        statementDataset(s("firmabul"), {}, [](const report_form::ListRequest& request, double account) {
            return request.db.rows(s("SELECT * FROM firma WHERE SIRKOD = ? AND FIRKOD = ?"),
                                   {request.ctx.sirketBilgileri().SIRKOD, account});
        })};
    d.totalsCaption = s("Tahsilat Harketleri");
    d.totalsName = s("Tahsilat");
    d.totalsFields = {s("FISTAR"), s("FIRKOD"), s("FIRADI"), s("TUTAR")};
    d.totalsColumns = {{s("FISTAR"), s("Tahsil Tarihi"), {}},
                       {s("FIRKOD"), s("Cari Kodu"), {}},
                       {s("FIRADI"), s("Cari Ünvanı"), {}},
                       {s("TUTAR"), s("Tutar"), amount}};
    d.templateFile = s("WRAPOR\\taksitlistesi.prt");
    d.emptyListMessage = s("İstenilen  Kritere Uygun Bilgi Bulunamadı");
    d.emptyPrintMessage = s("Ekranda Yazdırılacak Bilgi Yok");
    d.list = listDueDates;
    return d;
}

}  // namespace zitra::instalments
