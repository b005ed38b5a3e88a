/*
 * Builds the declarations of four account reports: risk balances, debit notes, credit notes and
 * accounts without a payment. A builder fills a ReportDeclaration with filters, fields, columns
 * and texts, and stores a lambda in `list` that later receives the request, runs the SQL and
 * returns rows, summary and totals. One table of CodeColumn entries per kind of report drives both
 * halves: addRangeFilters() makes the filters from it and appendRanges() narrows the query by it,
 * so a range added to the table reaches both. The tables are function-local statics, so the
 * lambdas can use them long after the builder has returned.
 */
#include "account-reports/card_reports.h"

#include <QSet>
#include <algorithm>
#include <cstdlib>

#include "account-reports/account_ranges.h"
#include "account-reports/balance_lists.h"
#include "format/masks.h"
#include "money/money.h"
#include "session/form_context.h"
#include "text/source_text.h"

namespace zitra::account_reports {

namespace {

using shell::CodeKind;
using text::s;

money::Money moneyOf(const QVariant& value) {
    return money::Money::fromDouble(value.toDouble());
}

// ---- risk list
// ---------------------------------------------------------------------------------------------

const std::vector<CodeColumn>& riskColumns() {
    // Built at the first call and shared from then on, so the filters, the summary fields and the
    // listing query of the risk list work from the same entries.
    static const std::vector<CodeColumn> columns = accountCardColumns(false);
    return columns;
}

// ---- note reports
// ------------------------------------------------------------------------------------------

const std::vector<CodeColumn>& noteLineColumns() {
    // The third member names a column of the note line tables, not of the card: the account group
    // is FIRMAGRUPKODU here, while the same CodeKind is FGRUP in paymentColumns(). Both note
    // tables are queried with this list, so a column added here has to exist in borcdekontdetay
    // and in alacakdekontdetay.
    static const std::vector<CodeColumn> columns{
        {CodeKind::AccountType, "Cari Hesap Türü Aralığı", "HESAPTURU"},
        {CodeKind::AccountGroup, "Cari Hesap Grup Aralığı", "FIRMAGRUPKODU"},
        {CodeKind::AccountGroup1, "Cari Hesap Grup Aralığı (1)", "FIRMAALTGRUPKODU"},
        {CodeKind::AccountGroup2, "Cari Hesap Grup Aralığı (2)", "FIRMAALTGRUPKODU1"},
        {CodeKind::AccountGroup3, "Cari Hesap Grup Aralığı (3)", "FIRMAALTGRUPKODU2"},
        {CodeKind::Account, "Cari Hesap Kod Aralığı", "FIRKOD"},
        {CodeKind::Representative, "Müşteri Temsilcisi", "SATICIKODU"}};
    return columns;
}

// What sets the two note reports apart; the rest is shared in noteReport(). The callers fill it by
// position, so moving or inserting a member means changing both brace lists. The two captions are
// decoded as UTF-8 and the other members as Latin-1, so Turkish letters belong in the captions
// only.
struct NoteReport {
    const char* className;
    const char* caption;
    // Becomes part of the SQL text through arg() and is not bound as a parameter, so it has to
    // stay a constant of the program and must not come from input.
    const char* table;
    const char* dataset;
    const char* templateFile;
    const char* descriptionCaption;
};

// The declaration keeps nothing that points into `how`: the strings are converted while the
// function runs, because the callers pass a temporary that is gone when the report is listed.
report_form::ReportDeclaration noteReport(const NoteReport& how) {
    report_form::ReportDeclaration d;
    d.className = QString::fromLatin1(how.className);
    d.opening = session::Opening::Maximised;
    d.caption = QString::fromUtf8(how.caption);
    report_form::DateRangeFilter dates;
    dates.caption = s("Tarih Aralığı");
    d.filters.push_back(dates);
    addRangeFilters(d, noteLineColumns(), {}, kHighestCode);
    d.datasetName = QString::fromLatin1(how.dataset);
    d.fields = {"SIRKOD",
                "FISTUR",
                "FISNO",
                "SIRA",
                "MAKBUZNO",
                "FISTAR",
                "FIRKOD",
                "FIRADI",
                "TUTAR",
                "DOVIZTURU",
                "DOVIZTUTAR",
                "BELGENO",
                "ACIKLAMA",
                "KAYIT",
                "FIRMAOZELKODU",
                "USER",
                "KASAKODU",
                "TLTEMP",
                "DOVTEMP",
                "FIRKODTEMP",
                "FIRADITEMP",
                "MERKEZHESAP",
                "HESAPTURU",
                "FIRMAGRUPKODU",
                "FIRMAALTGRUPKODU",
                "FIRMAALTGRUPKODU1",
                "FIRMAALTGRUPKODU2",
                "SATICIKODU"};
    const QString amount = format::kAmountMask;
    d.columns = {{"FISTAR", s("Tarih"), {}},
                 {"FIRKOD", s("Kodu"), {}},
                 {"FIRADI", s("Cari Ünvanı"), {}},
                 {"TUTAR", s("Tutar"), amount},
                 {"DOVIZTUTAR", s("Döv.Tutar"), amount},
                 {"DOVIZTURU", s("Döviz Türü"), {}},
                 {"BELGENO", s("Belge No"), {}},
                 {"ACIKLAMA", QString::fromUtf8(how.descriptionCaption), {}}};
    d.totalsCaption = s("Toplamlar");
    d.totalsName = s("dovlist");
    // The listing lambda writes its totals rows under exactly these two keys, so renaming a field
    // here needs the same change there.
    d.totalsFields = {"DOVIZTURU", "DOVIZTUTAR"};
    d.totalsColumns = {{"DOVIZTURU", s("Türü"), {}}, {"DOVIZTUTAR", s("Tutar"), amount}};
    // The range fields and the rangeSummary() call in the lambda start from the same rangesOf()
    // list. The two dates are not ranges of codes, so they are named here and inserted by hand in
    // the lambda.
    d.summaryFields = summaryFieldsOf(rangesOf(noteLineColumns()))
                      << s("BASLANGICTARIHI") << s("BITISTARIHI");
    d.templateFile = s("WRAPOR\\") + QString::fromLatin1(how.templateFile);
    d.emptyListMessage = s("İstenilen Kayıtlar Bulunamadı !");
    d.emptyPrintMessage = s("Ekranda Yazdırılacak Bilgi  Yok");
    d.spreadsheetExport = report_form::SpreadsheetExport::NotOffered;
    // Captured by value in the lambda, which runs after this function and its locals are gone.
    const QString table = QString::fromLatin1(how.table);
    d.list = [table](const report_form::ListRequest& request) {
        const auto& login = request.ctx.sirketBilgileri();
        report_form::ListResult result;
        result.summary = rangeSummary(request.db, login.SIRKOD, login.CompanyName, request.filters,
                                      rangesOf(noteLineColumns()), QString());
        result.summary.insert(s("BASLANGICTARIHI"), request.filters.from);
        result.summary.insert(s("BITISTARIHI"), request.filters.to);
        // BETWEEN takes in both bounds, so lines dated exactly `from` or `to` are listed. Only the
        // table name is put into the text; company and dates stay question marks.
        QString sql = s("SELECT * FROM `%1` WHERE SIRKOD = ? AND FISTAR BETWEEN ? AND ?").arg(table);
        QVariantList params{login.SIRKOD, request.filters.from, request.filters.to};
        // Extends the text and the parameter list together, so the values already in `params` must
        // match the question marks written so far, and ORDER BY can be attached only after this
        // call.
        appendRanges(sql, params, noteLineColumns(), request.filters);
        result.rows = request.db.rows(sql + s(" ORDER BY FISTAR, FISNO, SIRA"), params);
        // Leaves before the totals are made, so an empty period gives an empty totals grid and not
        // a local line of 0.
        if (result.rows.empty())
            return result;
        // TUTAR is added up in Money, which counts in whole units, so a long list gathers no
        // binary rounding error. The foreign amounts below are added as plain doubles.
        money::Money local;
        // A list searched by name, not a map, because a map would sort the names: here the totals
        // keep the order of first appearance. Lines of USD 100, EUR 50 and USD 25 end as USD 125,
        // then EUR 50.
        std::vector<std::pair<QString, double>> currencies;
        for (const QVariantMap& row : result.rows) {
            local += moneyOf(row.value(s("TUTAR")));
            const QString name = row.value(s("DOVIZTURU")).toString();
            auto it = std::find_if(currencies.begin(), currencies.end(),
                                   [&name](const auto& currency) { return currency.first == name; });
            if (it == currencies.end()) {
                currencies.emplace_back(name, 0.0);
                // emplace_back() may move the elements to new storage, which makes the iterator
                // from the search unusable, so it is taken afresh from the new end.
                it = currencies.end() - 1;
            }
            it->second += row.value(s("DOVIZTUTAR")).toDouble();
        }
        // The sum of TUTAR over all lines comes first, labelled with the login's PARA. The rows
        // per DOVIZTURU follow, and lines with an empty DOVIZTURU form a row of their own with an
        // empty name.
        result.totals.push_back({{s("DOVIZTURU"), login.PARA}, {s("DOVIZTUTAR"), local.toDouble()}});
        for (const auto& [name, sum] : currencies)
            result.totals.push_back({{s("DOVIZTURU"), name}, {s("DOVIZTUTAR"), sum}});
        return result;
    };
    return d;
}

// ---- accounts without payment
// ------------------------------------------------------------------------------

// The card columns the ranges choose the accounts by.
const std::vector<CodeColumn>& paymentColumns() {
    static const std::vector<CodeColumn> columns{
        {CodeKind::AccountType, "Cari Hesap Türü", "HESAPTURU"},
        {CodeKind::AccountGroup, "Cari Hesap Grup", "FGRUP"},
        {CodeKind::AccountGroup1, "Cari Hesap Grup (1)", "FIRMAALTGRUP"},
        {CodeKind::AccountGroup2, "Cari Hesap Grup (2)", "FIRMAALTGRUP1"},
        {CodeKind::AccountGroup3, "Cari Hesap Grup (3)", "FIRMAALTGRUP2"},
        {CodeKind::Account, "Cari Hesap Kodu", "FIRKOD"},
        {CodeKind::Representative, "Müşteri Temsilcisi", "SATICIKODU"}};
    return columns;
}

}  // namespace

// Ledger and card are read by one query, but the side filter and the sums are worked out row by
// row in the lambda. BAKIYE, DURUM, CEKBAKIYE, SENETBAKIYE and TOPLAM are therefore fields of the
// built rows and not columns of the query.
report_form::ReportDeclaration riskListDeclaration() {
    report_form::ReportDeclaration d;
    d.className = QString::fromLatin1(kRiskListClass);
    d.caption = s("Cari Hesap Risk  Bakiye Listesi");
    d.opening = session::Opening::Centred;
    addRangeFilters(d, riskColumns(), {}, kHighestCode);
    // The lambda reads the choice as the position of its text: 0 for both sides, 1 for debit
    // balances, 2 for credit balances. Reordering the texts would change what the numbers 1 and 2
    // select there.
    report_form::OptionFilter side{
        s("KR"),
        s("Rapor Bakiye Filtrele"),
        {s("Borç / Alacak"), s("Borç Bakiyesi Olanlar"), s("Alacak Bakiyesi Olanlar")}};
    side.listsWhenChosen = true;
    side.inEnterOrder = false;
    d.filters.push_back(side);
    d.datasetName = s("RX");
    d.fields = {"FIRKOD",      "FIRMAADI",  "BAKIYE", "DOVIZCINSI", "CEKALACAK",   "CEKNBORC",
                "SENETALACAK", "SENETBORC", "DURUM",  "CEKBAKIYE",  "SENETBAKIYE", "TOPLAM"};
    const QString amount = format::kAmountMask;
    d.columns = {{"FIRKOD", s("Cari Kodu"), {}},
                 {"FIRMAADI", s("Ünvanı"), {}},
                 {"CEKBAKIYE", s("Portföydeki Çek"), amount},
                 {"SENETBAKIYE", s("Portföydeki Senet"), amount},
                 {"BAKIYE", s("Açık Hesap"), amount},
                 {"TOPLAM", s("Risk Toplamı"), amount},
                 {"DURUM", s("B/A"), {}}};
    d.summaryFields = summaryFieldsOf(rangesOf(riskColumns())) << s("BASLIK");
    // The layout is the program's own: there is nothing to design.
    d.templateFile = s(":/account-reports/riskbakiye.prt");
    d.offersDesign = false;
    d.spreadsheetExport = report_form::SpreadsheetExport::NotOffered;
    d.emptyListMessage = s("İstenilen Kayıtlar Bulunamadı !");
    d.list = [](const report_form::ListRequest& request) {
        const auto& login = request.ctx.sirketBilgileri();
        const int kr = request.filters.option(s("KR"));
        report_form::ListResult result;
        result.summary = rangeSummary(request.db, login.SIRKOD, login.CompanyName, request.filters,
                                      rangesOf(riskColumns()), s("Tümü"));
        result.summary.insert(s("BASLIK"), kr == 1   ? s("BORÇLU   CARİLERİN   RİSKİ")
                                           : kr == 2 ? s("ALACAKLI  CARİLARİN   RİSKİ")
                                                     : s("BORÇ / ALACAK"));
        // The open balance is what the ledger says: most writers leave the card's stored totals alone.
        QString sql =
            s("SELECT f.FIRKOD, f.FIRMAADI, f.DOVIZCINSI, f.CEKALACAK, f.CEKNBORC, f.SENETALACAK, "
              "f.SENETBORC, l.BORC, l.ALACAK FROM firma f JOIN (SELECT FIRKOD, SUM(BORC) AS BORC, "
              "SUM(ALACAK) AS ALACAK FROM carihareket WHERE SIRKOD = ? GROUP BY FIRKOD) l ON "
              "l.FIRKOD = f.FIRKOD WHERE f.SIRKOD = ?");
        // The company is bound twice: the first question mark stands in the ledger subquery, the
        // second in the outer WHERE. The range values must come after both. The inner join leaves
        // out cards without a ledger line, which would have no balance to show.
        QVariantList params{login.SIRKOD, login.SIRKOD};
        // The prefix is needed because FIRKOD exists in the card `f` and in the subquery `l`;
        // without it the database would refuse the column as ambiguous.
        appendRanges(sql, params, riskColumns(), request.filters, s("f."));
        bool found = false;
        for (const QVariantMap& card : request.db.rows(sql + s(" ORDER BY f.FIRKOD"), params)) {
            // Credit minus debit, so a positive balance is side "A" and a negative one side "B".
            // With ALACAK 300 and BORC 1000 the balance is -700, which is listed as BAKIYE 700
            // with DURUM "B".
            const money::Money balance = moneyOf(card.value(s("ALACAK"))) - moneyOf(card.value(s("BORC")));
            if (balance == money::Money())
                continue;
            // Has to be set before the side is tested: set after it, `found` would imply a listed
            // row and the quiet case at the end could not occur. Even accounts are skipped earlier
            // and do not count as found.
            found = true;
            const QString side = balance > money::Money() ? s("A") : s("B");
            if ((kr == 1 && side != QLatin1String("B")) || (kr == 2 && side != QLatin1String("A")))
                continue;
            // From here the amount is unsigned, and the direction lives only in `side`.
            const money::Money open = money::Money::fromUnits(std::llabs(balance.units()));
            // Notes and cheques are taken as debit minus credit, the reverse of the ledger balance
            // above, and they keep their sign, so a surplus on the credit side lowers TOPLAM.
            const money::Money notes =
                moneyOf(card.value(s("SENETBORC"))) - moneyOf(card.value(s("SENETALACAK")));
            const money::Money cheques =
                moneyOf(card.value(s("CEKNBORC"))) - moneyOf(card.value(s("CEKALACAK")));
            QVariantMap row;
            for (const char* field :
                 {"FIRKOD", "FIRMAADI", "DOVIZCINSI", "CEKALACAK", "CEKNBORC", "SENETALACAK", "SENETBORC"})
                row.insert(QString::fromLatin1(field), card.value(QString::fromLatin1(field)));
            row.insert(s("BAKIYE"), open.toDouble());
            row.insert(s("DURUM"), side);
            row.insert(s("SENETBAKIYE"), notes.toDouble());
            row.insert(s("CEKBAKIYE"), cheques.toDouble());
            // For example, an open balance of 700 with notes of 200 and cheques of -50 gives 850.
            // The sum is made in Money and turned into a double only at the end.
            row.insert(s("TOPLAM"), (open + notes + cheques).toDouble());
            result.rows.push_back(std::move(row));
        }
        // A side that leaves nothing of the accounts found says nothing.
        if (result.rows.empty() && found)
            result.quietWhenEmpty = true;
        return result;
    };
    return d;
}

report_form::ReportDeclaration debitNoteReportDeclaration() {
    return noteReport({kDebitNoteReportClass, "Borc Dekontu  Listesi", "borcdekontdetay", "borcdekotulistesi",
                       "Borcdekontulistesi.prt", "Açıklama"});
}

report_form::ReportDeclaration creditNoteReportDeclaration() {
    return noteReport({kCreditNoteReportClass, "Alacak  Dekontu  Listesi", "alacakdekontdetay",
                       "alacakdekontulistesi", "alacakdekontulistesi.prt", "Açılklama"});
}

// Works as a set difference in memory: one query collects the accounts that paid in the period, a
// second reads the cards within the ranges, and cards found in the first set are left out.
report_form::ReportDeclaration withoutPaymentDeclaration() {
    report_form::ReportDeclaration d;
    d.className = QString::fromLatin1(kWithoutPaymentClass);
    d.opening = session::Opening::Maximised;
    d.caption = s("Tarih Aralığında Ödeme Yapmayan  Cari Hesaplar");
    report_form::DateRangeFilter dates;
    dates.caption = s("Tarih Aralığı");
    d.filters.push_back(dates);
    addRangeFilters(d, paymentColumns(), s("0"), kHighestCode);
    // A local copy that the lambda captures by value, so the summary of a later listing does not
    // depend on this function's frame.
    const std::vector<CodeKind> ranges = rangesOf(paymentColumns());
    d.datasetName = s("data");
    d.fields = {"FIRKOD", "FIRADI", "SATICIKODU", "SATICIADI", "YETKILI", "SEHIR", "TELEFON1", "DURUM"};
    d.columns = {{"FIRKOD", s("Cari Kodu"), {}},       {"FIRADI", s("Firma adı"), {}},
                 {"SATICIKODU", s("Satıcı Kodu"), {}}, {"SATICIADI", s("Satıcı Adı"), {}},
                 {"YETKILI", s("Yetkili"), {}},        {"SEHIR", s("Şehir"), {}},
                 {"TELEFON1", s("Telefon"), {}},       {"DURUM", s("Durum"), {}}};
    d.footer = {{s("FIRKOD"), report_form::FooterCell::Kind::Count, {}}};
    d.summaryFields = summaryFieldsOf(ranges)
                      << s("TURU") << s("FiltreTuru") << s("BASLANGICTARIHI") << s("BITISTARIHI");
    d.templateFile = s("WRAPOR\\hareketgormeyencariler.prt");
    d.emptyListMessage = s("Belirtilen Kriterlere Uygun Kayıt Bulunamadı!");
    d.spreadsheetExport = report_form::SpreadsheetExport::NotOffered;
    d.list = [ranges](const report_form::ListRequest& request) {
        const auto& login = request.ctx.sirketBilgileri();
        report_form::ListResult result;
        result.summary =
            rangeSummary(request.db, login.SIRKOD, login.CompanyName, request.filters, ranges, QString());
        result.summary.insert(s("BASLANGICTARIHI"), request.filters.from);
        result.summary.insert(s("BITISTARIHI"), request.filters.to);
        // A payment is any collection line of the account in the period: the ranges choose the cards, not the
        // codes a line copied from its card when it was written.
        QSet<qint64> payers;
        for (const QVariantMap& payer : request.db.rows(
                 s("SELECT DISTINCT FIRKOD FROM tahsilatdetay WHERE SIRKOD = ? AND FISTAR BETWEEN ? AND ?"),
                 {login.SIRKOD, request.filters.from, request.filters.to}))
            payers.insert(std::llround(payer.value(s("FIRKOD")).toDouble()));
        QString sql =
            s("SELECT f.FIRKOD, f.SATICIKODU, f.FIRMAADI, f.TELEFON1, f.SEHIR, f.YETKILI, r.ADI AS "
              "SATICIADI FROM firma f LEFT JOIN satici r ON r.SIRKOD = f.SIRKOD AND r.KODU = f.SATICIKODU");
        QVariantList params;
        const report_form::Range representatives = request.filters.range(rangeKey(CodeKind::Representative));
        // Adds the representative range to the ON clause, so its values must enter `params` before
        // the company of the WHERE. In a left join this condition can only empty the columns of
        // `r`; it is the SATICIKODU entry of paymentColumns(), applied below to `f`, that drops
        // cards.
        appendAccountRange(sql, params, s("r.KODU"), representatives);
        sql += s(" WHERE f.SIRKOD = ?");
        params << login.SIRKOD;
        appendRanges(sql, params, paymentColumns(), request.filters, s("f."));
        // Kept as a whole, because its emptiness later tells "no card within the ranges" apart
        // from "every card has paid".
        const auto cards = request.db.rows(sql + s(" ORDER BY f.FIRKOD"), params);
        for (const QVariantMap& card : cards) {
            // The key must be rounded just as when the set was filled. As a qint64 it compares
            // exactly, which a code held as a double need not do.
            if (payers.contains(std::llround(card.value(s("FIRKOD")).toDouble())))
                continue;
            // Null when the left join found no representative, in which case "Tanımsız" is shown.
            // A found name is cut to its first 20 characters.
            const QVariant name = card.value(s("SATICIADI"));
            // DURUM is the parity of the number of rows already placed, read before this one is
            // added: "0" for the first, "1" for the second, "0" for the third. It therefore
            // follows the FIRKOD order of the query and not the order after the sort.
            result.rows.push_back({{s("FIRKOD"), card.value(s("FIRKOD"))},
                                   {s("FIRADI"), card.value(s("FIRMAADI"))},
                                   {s("SATICIKODU"), card.value(s("SATICIKODU"))},
                                   {s("SATICIADI"), name.isNull() ? s("Tanımsız") : name.toString().left(20)},
                                   {s("YETKILI"), card.value(s("YETKILI"))},
                                   {s("SEHIR"), card.value(s("SEHIR"))},
                                   {s("TELEFON1"), card.value(s("TELEFON1"))},
                                   {s("DURUM"), QString::number(result.rows.size() % 2)}});
        }
        // The sort must be stable, since it is what keeps the accounts of one representative in
        // the FIRKOD order of the query.
        std::stable_sort(result.rows.begin(), result.rows.end(),
                         [](const QVariantMap& a, const QVariantMap& b) {
                             // Compared as numbers, so code 9 comes before 10. A missing or
                             // unreadable code counts as 0 and goes to the front.
                             return a.value(s("SATICIKODU")).toDouble() < b.value(s("SATICIKODU")).toDouble();
                         });
        // Every account paid: an empty list, and no message.
        if (result.rows.empty() && !cards.empty())
            result.quietWhenEmpty = true;
        return result;
    };
    return d;
}

}  // namespace zitra::account_reports
