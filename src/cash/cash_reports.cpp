/*
 * Declares three receipt-line reports that differ in their data rather than in their code. Each
 * report function fills a LineReport with code ranges and selectable tables, and declaration turns
 * it into filters, fields, totals and a list callback. When the callback runs, listLines queries
 * the table of the chosen kind, summary describes the same request, and currencyTotals adds up the
 * rows just listed. The order of ranges and kinds matters throughout, since bounds and the chosen
 * list are found by index.
 */
#include "cash/cash_reports.h"

#include "accounts/account_ranges.h"

#include <QRegularExpression>
#include <algorithm>

#include "money/money.h"
#include "report_form/currency_totals.h"
#include "session/form_context.h"
#include "text/source_text.h"

namespace zitra::cash {

namespace {

using text::s;

using money::Money;
using report_form::CodeRangeFilter;
using report_form::ListRequest;
using report_form::ListResult;

const QString kAmount = QStringLiteral("###,##0.#0");

using shell::CodeRange;

// References to ranges held by the accounts code, bound during static initialisation; a report
// copies the ranges when it puts them in its LineReport.
const CodeRange& kAccountType = accounts::accountTypeRange();
const CodeRange& kGroup = accounts::groupRange(0);
const CodeRange& kGroup1 = accounts::groupRange(1);
const CodeRange& kGroup2 = accounts::groupRange(2);
const CodeRange& kGroup3 = accounts::groupRange(3);
const CodeRange& kAccount = accounts::accountRange();
const CodeRange& kRepresentative = accounts::representativeRange();
const CodeRange& kCashBox = accounts::cashBoxRange();
const CodeRange& kBank = accounts::bankRange();
const CodeRange& kBankAccount = accounts::bankAccountRange();

struct ReportKind {
    const char* item;
    // Goes into the SQL text itself, not into a bound parameter, so it has to be a constant of the
    // code and never typed input.
    const char* table;
    // Reaches the summary row as LISTETURU, while item is the text of the filter option.
    const char* listType;
    bool bankRange;  // whether the bank range narrows the lines
    int nameWidth;   // FIRADI as listed; 0: as stored
    int noteWidth;   // ACIKLAMA as listed; 0: as stored
};

// What one of the three reports is made of.
struct LineReport {
    std::vector<CodeRange> ranges;
    // Needs at least one entry: the chosen index is clamped to 0..size-1, which is no valid
    // interval for an empty list.
    std::vector<ReportKind> kinds;
    bool namesUsers = false;  // KULADI
    bool namesLines = false;  // SATICI and BANKAADI of each line
};

QStringList lineFields() {
    return {QStringLiteral("SIRKOD"),
            QStringLiteral("FISTUR"),
            QStringLiteral("FISNO"),
            QStringLiteral("MAKBUZNO"),
            QStringLiteral("SIRA"),
            QStringLiteral("FISTAR"),
            QStringLiteral("FIRKOD"),
            QStringLiteral("FIRADI"),
            QStringLiteral("TUTAR"),
            QStringLiteral("KAYIT"),
            QStringLiteral("FIRMAGRUPKODU"),
            QStringLiteral("FIRMAOZELKODU"),
            QStringLiteral("ACIKLAMA"),
            QStringLiteral("SATICIKODU"),
            QStringLiteral("BELGENO"),
            QStringLiteral("USER"),
            QStringLiteral("HESAPTURU"),
            QStringLiteral("KASAKODU"),
            QStringLiteral("DOVIZTURU"),
            QStringLiteral("DOVIZTUTAR"),
            QStringLiteral("TLTEMP"),
            QStringLiteral("DOVTEMP"),
            QStringLiteral("FIRMAALTGRUPKODU"),
            QStringLiteral("FIRKODTEMP"),
            QStringLiteral("FIRADITEMP"),
            QStringLiteral("MERKEZHESAP"),
            QStringLiteral("BANKAKODU"),
            QStringLiteral("FIRMAALTGRUPKODU1"),
            QStringLiteral("FIRMAALTGRUPKODU2")};
}

// Runs one query for the lines and then fills in names from lookup maps, so names cost one query
// per lookup table rather than one per line.
std::vector<QVariantMap> listLines(const LineReport& report, const ListRequest& request) {
    const int kindIndex = request.filters.option(QStringLiteral("liste"));
    // An index outside the list falls back to the nearest kind: with four kinds, -1 gives the
    // first and 9 the fourth.
    const ReportKind& kind = report.kinds.at(std::clamp(kindIndex, 0, int(report.kinds.size()) - 1));
    const QString& company = request.ctx.sirketBilgileri().SIRKOD;

    // Every bound is read before anything is emptied or looked up: a refusal leaves the last listing as it
    // was.
    const std::vector<std::pair<int, int>> bounds = accounts::rangeBounds(report.ranges, request);

    // A line without a value in a range column counts as 0, so an unfiltered report lists it.
    QString sql = QStringLiteral("SELECT * FROM `%1` WHERE SIRKOD = ? AND FISTAR BETWEEN ? AND ?")
                      .arg(QString::fromLatin1(kind.table));
    // The values follow the question marks in order: company, first and last date, then one pair
    // per range. A condition added to the SQL must add its values at the same place.
    QVariantList params{company, request.filters.from, request.filters.to};
    for (std::size_t i = 0; i < report.ranges.size(); ++i) {
        const CodeRange& range = report.ranges[i];
        // Skipping a range keeps the rest aligned because bounds are read by i, the position in
        // ranges, and not by a count of the conditions written.
        if (QLatin1String(range.column) == QLatin1String("BANKAKODU") && !kind.bankRange)
            continue;
        // Bounds of 0 to 999 therefore keep a line whose column is NULL, while 1 to 999 drop it.
        sql +=
            QStringLiteral(" AND COALESCE(`%1`, 0) BETWEEN ? AND ?").arg(QString::fromLatin1(range.column));
        params << bounds[i].first << bounds[i].second;
    }
    sql += QStringLiteral(" ORDER BY SIRKOD, FISTAR, FIRKOD");
    std::vector<QVariantMap> lines = request.db.rows(sql, params);

    QHash<QString, QString> users;
    QHash<double, QString> representatives;
    QHash<double, QString> banks;
    if (report.namesUsers) {
        for (const QVariantMap& row :
             request.db.rows(QStringLiteral("SELECT KODU, ADI FROM `user` WHERE SIRKOD = ?"), {company}))
            users.insert(row.value(QStringLiteral("KODU")).toString(),
                         row.value(QStringLiteral("ADI")).toString());
    }
    if (report.namesLines) {
        for (const QVariantMap& row :
             request.db.rows(QStringLiteral("SELECT KODU, ADI FROM satici WHERE SIRKOD = ?"), {company}))
            representatives.insert(row.value(QStringLiteral("KODU")).toDouble(),
                                   row.value(QStringLiteral("ADI")).toString());
        for (const QVariantMap& row :
             request.db.rows(QStringLiteral("SELECT KODU, ADI FROM banka WHERE SIRKOD = ?"), {company}))
            banks.insert(row.value(QStringLiteral("KODU")).toDouble(),
                         row.value(QStringLiteral("ADI")).toString());
    }
    for (QVariantMap& line : lines) {
        // Texts are cut after the query, so the stored values and the selection are unaffected. A
        // width of 40 keeps the first 40 characters and leaves shorter texts as they are.
        if (kind.nameWidth > 0)
            line.insert(QStringLiteral("FIRADI"),
                        line.value(QStringLiteral("FIRADI")).toString().left(kind.nameWidth));
        if (kind.noteWidth > 0)
            line.insert(QStringLiteral("ACIKLAMA"),
                        line.value(QStringLiteral("ACIKLAMA")).toString().left(kind.noteWidth));
        if (report.namesUsers)
            line.insert(QStringLiteral("KULADI"), users.value(line.value(QStringLiteral("USER")).toString()));
        if (report.namesLines) {
            line.insert(QStringLiteral("SATICI"),
                        representatives.value(line.value(QStringLiteral("SATICIKODU")).toDouble()).left(20));
            // Replaces any BANKAADI that SELECT * brought with the name found for BANKAKODU. A
            // code with no match empties the field, and a NULL code is looked up as 0.
            line.insert(QStringLiteral("BANKAADI"),
                        banks.value(line.value(QStringLiteral("BANKAKODU")).toDouble()));
        }
    }
    return lines;
}

// Picks the kind with the same option key and clamp as listLines; the two must stay alike, or the
// printed heading would name another list than the one shown.
QVariantMap summary(const LineReport& report, const ListRequest& request) {
    const auto& login = request.ctx.sirketBilgileri();
    QVariantMap row{{QStringLiteral("SIRKET"), login.CompanyName.left(50)},
                    {QStringLiteral("BASLANGICTARIHI"), request.filters.from},
                    {QStringLiteral("BITISTARIHI"), request.filters.to}};
    accounts::nameRanges(row, report.ranges, request);
    const int kindIndex = request.filters.option(QStringLiteral("liste"));
    row.insert(QStringLiteral("LISTETURU"),
               s(report.kinds.at(std::clamp(kindIndex, 0, int(report.kinds.size()) - 1)).listType));
    return row;
}

// Sets what the three reports share. Columns, and a footer where wanted, are left for the caller
// to set on the returned declaration.
report_form::ReportDeclaration declaration(const LineReport& report, const char* className,
                                           const char* caption, const char* kindCaption,
                                           const char* templateFile) {
    report_form::ReportDeclaration d;
    d.className = QString::fromLatin1(className);
    d.opening = session::Opening::Maximised;
    d.caption = s(caption);
    d.filters.push_back(report_form::DateRangeFilter{s("Tarih Aralığı")});
    for (const CodeRange& range : report.ranges) d.filters.push_back(accounts::rangeFilter(range));
    // Options are added in the order of report.kinds because the chosen index is used directly on
    // that vector: the second option reads kinds[1]. The key "liste" must be the same here, in
    // listLines and in summary.
    report_form::OptionFilter kinds{QStringLiteral("liste"), s(kindCaption), {}, 0, true};
    for (const ReportKind& kind : report.kinds) kinds.options << s(kind.item);
    d.filters.push_back(kinds);
    d.datasetName = QStringLiteral("data");
    d.fields = lineFields();
    // These two flags also decide which names listLines inserts, so the declared fields and the
    // row keys change together.
    if (report.namesUsers)
        d.fields << QStringLiteral("KULADI");
    if (report.namesLines)
        d.fields << QStringLiteral("SATICI") << QStringLiteral("BANKAADI");
    d.summaryFields = {QStringLiteral("SIRKET"), QStringLiteral("BASLANGICTARIHI"),
                       QStringLiteral("BITISTARIHI"), QStringLiteral("LISTETURU")};
    for (const CodeRange& range : report.ranges)
        d.summaryFields << QString::fromLatin1(range.code().summaryField);
    d.totalsCaption = QStringLiteral("Toplamlar");
    d.totalsName = QStringLiteral("dovlist");
    d.totalsFields = {QStringLiteral("DOVIZTURU"), QStringLiteral("DOVIZTUTAR")};
    d.totalsColumns = {{QStringLiteral("DOVIZTURU"), s("Türü")},
                       {QStringLiteral("DOVIZTUTAR"), QStringLiteral("Tutar"), kAmount}};
    d.templateFile = QString::fromLatin1(templateFile);
    d.emptyListMessage = s("İstenilen Kayıtlar Bulunamadı !");
    d.emptyExportMessage = s("Ekranda Aktarılacak Bilgi Yok");
    // Captures the report by value: it is a local of the calling function and no longer exists
    // when the list is requested.
    d.list = [report](const ListRequest& request) {
        ListResult result;
        result.rows = listLines(report, request);
        result.summary = summary(report, request);
        // Works on the rows already listed, so the totals cover exactly the filtered lines without
        // a second query.
        result.totals = currencyTotals(result.rows, request.ctx.sirketBilgileri().PARA);
        return result;
    };
    return d;
}

browse::BrowseColumn column(const char* field, const char* caption, bool amount = false) {
    return {QString::fromLatin1(field), s(caption), amount ? kAmount : QString()};
}

}  // namespace

std::optional<int> rangeBound(const QString& text) {
    return accounts::rangeBound(text);
}

std::vector<QVariantMap> currencyTotals(const std::vector<QVariantMap>& lines, const QString& localCurrency) {
    return accounts::localFirstTotals(lines, localCurrency);
}

report_form::ReportDeclaration cashMovementReport() {
    // The bank range is offered for all four lists but narrows just the two card lists; on the
    // cash lists a bank filter has no effect.
    const LineReport report{
        .ranges = {kAccountType, kGroup, kGroup1, kGroup2, kGroup3, kAccount, kRepresentative, kCashBox,
                   kBank},
        .kinds = {
            {"Kasa Tediye Fişleri", "odemedetay", "KASA TEDİYE FİŞLERİ", false, 0, 0},
            {"Kasa Tahsil Fişleri", "tahsilatdetay", "KASA TAHSİL  FİŞLERİ", false, 0, 0},
            {"Kredi Kartlı Tahsil Fişleri", "kreditahsilatdetay", "KREDİ KARTLI TAHSİL FİŞLERİ", true, 0, 0},
            {"Kredi Kartlı Ödeme Fişleri", "krediodemedetay", "KREDİ KARTLI ÖDEME FİŞLERİ", true, 0, 0}}};
    report_form::ReportDeclaration d = declaration(report, "Tkasahareketraporlari", "Kasa  Hareket Raporları",
                                                   "Rapor Kriteri", "WRAPOR\\kasahareketraporlari.prt");
    d.columns = {column("FISTAR", "Tarih"),       column("MAKBUZNO", "Makbuz No"),
                 column("FIRKOD", "Cari Kodu"),   column("FIRADI", "Cari Ünvanı"),
                 column("TUTAR", "Tutar", true),  column("DOVIZTUTAR", "Döv.Tutar", true),
                 column("DOVIZTURU", "Döv.Türü"), column("ACIKLAMA", "Açıklama")};
    // The other two reports set no footer, so column sums are declared for this one alone.
    d.footer = {{QStringLiteral("TUTAR"), report_form::FooterCell::Kind::Sum, kAmount},
                {QStringLiteral("DOVIZTUTAR"), report_form::FooterCell::Kind::Sum, kAmount}};
    return d;
}

report_form::ReportDeclaration bankTransferReport() {
    // Both lists look up user, representative and bank names. Sent transfers have FIRADI and
    // ACIKLAMA cut to 40 characters; incoming ones are listed as stored.
    const LineReport report{
        .ranges = {kAccountType, kGroup, kGroup1, kGroup2, kGroup3, kAccount, kRepresentative, kBank},
        .kinds = {{"Gelen Havale", "bankatahsilatdetay", "GELEN HAVALE LİSTESİ", true, 0, 0},
                  {"Gönderilen Havale", "bankaodemedetay", "GÖNDERİLEN HAVALE LİSTESİ", true, 40, 40}},
        .namesUsers = true,
        .namesLines = true};
    report_form::ReportDeclaration d =
        declaration(report, "Tbankahavecekilenparahareketleri", "Banka Havale Listesi", "Rapor Kriteri",
                    "WRAPOR\\bankahavaleraporlari.prt");
    d.columns = {column("FISNO", "İşlem No"),
                 column("FISTAR", "Tarih"),
                 column("MAKBUZNO", "Makbuz No"),
                 column("BANKAKODU", "Banka Kodu"),
                 column("BANKAADI", "Banka Adı"),
                 column("FIRKOD", "Cari Kodu"),
                 column("FIRADI", "Cari Ünvanı"),
                 column("TUTAR", "Tutar", true),
                 column("DOVIZTUTAR", "Döviz Tutar", true),
                 column("DOVIZTURU", "Döviz Türü"),
                 column("ACIKLAMA", "Açıklama"),
                 column("KULADI", "Kullanıcı")};
    return d;
}

report_form::ReportDeclaration bankCashReport() {
    // namesLines stays false, so no representative or bank lookup is made; the bank columns below
    // show FIRKOD and FIRADI of the line itself. ACIKLAMA is cut to 40 characters in all three
    // lists, FIRADI in none.
    const LineReport report{
        .ranges = {kBankAccount},
        .kinds = {{"Bankaya Yatrılan", "bankayatandetay", "BANKAYA YATIRILAN", true, 0, 40},
                  {"Bankadan Çekilen", "bankacekilendetay", "BANKADAN ÇEKİLEN", true, 0, 40},
                  {"Banka Virman", "bankavirmandetay", "BANKADAN VİRMAN", true, 0, 40}},
        .namesUsers = true};
    report_form::ReportDeclaration d =
        declaration(report, "Tbankayatirilancekilenlistesi", "Banka Nakit Giriş Çıkış Raporları",
                    "Liste Türü", "WRAPOR\\Bankanakitgiriscikislistesi.prt");
    d.columns = {column("FISNO", "İşlem No"),
                 column("FISTAR", "Tarih"),
                 column("MAKBUZNO", "Makbuz No"),
                 column("FIRKOD", "Banka Kodu"),
                 column("FIRADI", "Banka Adı"),
                 column("TUTAR", "Tutar", true),
                 column("DOVIZTUTAR", "Döviz Tutar", true),
                 column("DOVIZTURU", "Döviz Türü"),
                 column("ACIKLAMA", "Açıklama"),
                 column("KULADI", "Kullanıcı")};
    return d;
}

}  // namespace zitra::cash
