#include "accounting/statement_reports.h"

#include "accounting/accounting_report_frame.h"
#include "format/masks.h"
#include "session/form_context.h"
#include "text/source_text.h"

namespace zitra::accounting {

namespace {

using text::s;

// Months of the statements' panels: 0 the opening, 1 to 12, 13 the closing.
const char* const kStatementMonths[] = {"AÇILIŞ", "OCAK",    "ŞUBAT", "MART", "NİSAN", "MAYIS",  "HAZİRAN",
                                        "TEMMUZ", "AĞUSTOS", "EYLÜL", "EKİM", "KASIM", "ARALIK", "KAPANIŞ"};
const char* const kHeadingMonths[] = {"Ocak",   "Şubat",   "Mart",  "Nisan", "Mayıs", "Haziran",
                                      "Temmuz", "Ağustos", "Eylül", "Ekim",  "Kasım", "Aralık"};

report_form::ChoiceFilter statementMonth(const char* key, const char* caption, bool today) {
    report_form::ChoiceFilter f;
    f.key = QString::fromLatin1(key);
    f.caption = s(caption);
    f.entries = [](session::FormContext&) {
        std::vector<report_form::Choice> months;
        for (int m = 0; m < 14; ++m) months.push_back({s(kStatementMonths[m]), m});
        return months;
    };
    if (today)
        f.initialIndex = [](const QDate& date) { return date.month(); };
    return f;
}

report_form::OptionFilter statementOption(const char* key, const char* first, const char* second) {
    report_form::OptionFilter f;
    f.key = QString::fromLatin1(key);
    f.caption = s("Koşul");
    f.options = {s(first), s(second)};
    f.inEnterOrder = false;
    return f;
}

QString headingMonth(int month) {
    return month >= 1 && month <= 12 ? s(kHeadingMonths[month - 1]) : QString();
}

// The statement's title row: the first of its table.
QVariantMap statementTitles(db::Database& db, const char* table) {
    const auto rows = db.rows(s("SELECT * FROM `%1` LIMIT 1").arg(QString::fromLatin1(table)), {});
    return rows.empty() ? QVariantMap{} : rows.front();
}

// A title field: the title row's column as the window opens, typed over for the headings of a listing.
report_form::CodeRangeFilter titleField(const char* key, const char* caption, const char* table,
                                        const char* column) {
    report_form::CodeRangeFilter f;
    f.key = QString::fromLatin1(key);
    f.caption = s(caption);
    f.single = true;
    f.maxLength = 100;
    f.initialValue = [table, column](session::FormContext& ctx) {
        return statementTitles(*ctx.database(), table).value(QString::fromLatin1(column)).toString();
    };
    return f;
}

browse::RowStyle statementRowStyle(const QVariantMap& line, bool shadedLines) {
    browse::RowStyle style;
    const int mark = line.value(s("ISARET")).toInt();
    const int sequence = line.value(s("SIRAKODU")).toInt();
    const bool shaded = mark == 1 || (shadedLines && (sequence == 15 || sequence == 19 || sequence == 23 ||
                                                      sequence == 27 || sequence == 28));
    if (shaded) {
        style.bold = true;
        style.background = QColor(0xDB, 0xDB, 0xDB);
    } else if (mark == 2 || mark == 3) {
        style.bold = true;
        style.background = QColor(0xB8, 0x70, 0x70);
        style.colour = Qt::white;
    }
    return style;
}

report_form::ReportDeclaration statementReport(const char* className, const char* caption,
                                               const StatementDeclaration& statement, const char* titleTable,
                                               bool costOfSales) {
    report_form::ReportDeclaration d = accountingReport(className, s(caption));
    d.datasetName = s("Bilanco");
    // A statement prints and exports its headings even before a listing.
    d.emptyPrintMessage.clear();
    d.emptyExportMessage.clear();
    report_form::CodeRangeFilter year = yearFilter();
    year.caption = s("Mali Dönemi");
    d.filters = {
        year,
        statementMonth("basAy", "Ay Aralığı", false),
        statementMonth("bitAy", "", true),
        wholeNumberField("karsilastirmaDonemi", "Karşılaştırma Dönemi", [](const QDate&) { return s("0"); }),
        wholeNumberField("karsilastirmaYili", "Karşılaştırma Yılı",
                         [](const QDate& today) { return QString::number(today.year()); }),
        workplaceRangeFilter(),
        departmentRangeFilter(),
        statementOption("RadioGroup1", "Yerel Para Birimi", "Dövizli Para Birimi"),
        statementOption("RadioGroup2", "Tümü", "Hareket Görenler"),
        wholeNumberField("carpan", "Çarpan", [](const QDate&) { return s("0"); }),
        titleField("DBEdit1", "Rapor Başlığı", titleTable, "raporbasligi"),
        titleField("DBEdit2", "Rapor Alt Başlığı", titleTable, "raporaltbasligi")};
    if (costOfSales) {
        d.filters.push_back(titleField("DBEdit3", "Tablo Başlığı", titleTable, "tablobasligi"));
    } else {
        d.filters.push_back(titleField("DBEdit3", "Aktif Grup Başlığı", titleTable, "aktifgurupbasligi"));
        d.filters.push_back(titleField("DBEdit4", "Pasif Grup Başlığı", titleTable, "pasifgurupbasligi"));
    }
    d.fields = statementColumns();
    const QString amount = format::kAmountMask;
    d.columns = {{"ACIKLAMA", costOfSales ? s("Açıklama ") : s("Açıklama"), {}},
                 {"GECMIS_1", s("Önceki Dönem"), amount},
                 {"GECMIS_2", s("Önceki Dönem"), amount},
                 {"GECMIS_3", s("Önceki Dönem"), amount, costOfSales},
                 {"CAR_DONEM1", s("Cari Dönem"), amount},
                 {"CAR_DONEM2", s("Cari Dönem"), amount},
                 {"CAR_DONEM3", s("Cari Dönem"), amount, costOfSales},
                 {"B_MUH_KODU", s("B_MUH_KODU"), {}, true},
                 {"ISARET", s("ISARET"), {}, true}};
    d.rowStyle = [costOfSales](const QVariantMap& line) { return statementRowStyle(line, costOfSales); };
    d.summaryFields = {"SIRKET",
                       "DONEM",
                       "ISYERI",
                       "BOLUM",
                       "AY",
                       "YIL",
                       "BASLANGICAY",
                       "BITISAY",
                       "RAPORBASLIGI",
                       "RAPORALTBASLIGI",
                       "AKTIFGRUPBASLIKGI",
                       "PASIFGRUPBASLIGI",
                       "PARABIRIMI",
                       "DOKUM",
                       "CARPAN",
                       "MALIDONEM"};
    d.list = [&statement, costOfSales](const report_form::ListRequest& request) {
        const AccountingBounds b = accountingBounds(request.filters);
        const auto& login = request.ctx.sirketBilgileri();
        const auto whole = [&request](const char* key) {
            return request.filters.range(QString::fromLatin1(key)).from.trimmed().toInt();
        };
        StatementPeriod p;
        p.company = login.SIRKOD;
        p.period = login.DONEM;
        p.periodCode = login.DONEMKODU;
        p.year = b.year;
        p.startMonth = request.filters.choice(s("basAy")).value.toInt();
        p.endMonth = request.filters.choice(s("bitAy")).value.toInt();
        p.comparisonPeriod = whole("karsilastirmaDonemi");
        p.comparisonYear = whole("karsilastirmaYili");
        p.workplaceFrom = b.workplaceFrom;
        p.workplaceTo = b.workplaceTo;
        p.departmentFrom = b.departmentFrom;
        p.departmentTo = b.departmentTo;
        p.foreignCurrency = request.filters.option(s("RadioGroup1")) == 1;
        p.movedOnly = request.filters.option(s("RadioGroup2")) == 1;
        p.divisor = whole("carpan");
        report_form::ListResult result;
        const std::optional<std::vector<QVariantMap>> lines = statementLines(request.db, statement, p);
        if (!lines)
            return result;
        result.rows = *lines;
        result.quietWhenEmpty = true;  // every line left out by "Hareket Görenler"
        const auto title = [&request](const char* key) {
            return request.filters.range(QString::fromLatin1(key)).from;
        };
        result.summary = accountingHeading(request, QString());
        result.summary.insert(s("YIL"), p.year);
        result.summary.insert(s("MALIDONEM"), p.year);
        result.summary.insert(s("BASLANGICAY"), headingMonth(p.startMonth));
        result.summary.insert(s("BITISAY"), headingMonth(p.endMonth));
        // The headings are the title fields as the listing found them.
        result.summary.insert(s("RAPORBASLIGI"), title("DBEdit1"));
        result.summary.insert(s("RAPORALTBASLIGI"), title("DBEdit2"));
        result.summary.insert(s("AKTIFGRUPBASLIKGI"), title("DBEdit3"));
        result.summary.insert(s("PASIFGRUPBASLIGI"), costOfSales ? QVariant() : QVariant(title("DBEdit4")));
        result.summary.insert(s("PARABIRIMI"),
                              p.foreignCurrency ? s("Dövizli Para Birimi") : s("Yerel Para Birimi"));
        result.summary.insert(s("DOKUM"), p.movedOnly ? s("Hareket Görenler") : s("Tümü"));
        result.summary.insert(s("CARPAN"), p.divisor);
        return result;
    };
    return d;
}

}  // namespace

const StatementDeclaration& balanceSheetStatement() {
    static const StatementDeclaration statement{
        s("bilancotablosu"),
        {{s("bilancotablosuaktifler"), {1}}, {s("bilancotablosupasifler"), {2}}},
        {1, 2},
        {1},
        {2, 4},
        {}};
    return statement;
}

const StatementDeclaration& costOfSalesStatement() {
    static const StatementDeclaration statement{s("satis_maliyet_tablosu"),
                                                {{s("satis_maliyet_tablosugruplar"), {}}},
                                                {},
                                                {1},
                                                {2, 4},
                                                {{2, {1}}, {8, {1, 3}}, {5, {4}}, {7, {1, 6, 3, 4}}}};
    return statement;
}

report_form::ReportDeclaration balanceSheetDeclaration() {
    report_form::ReportDeclaration d = statementReport(kBalanceSheetClass, "Bilanço Tablosu",
                                                       balanceSheetStatement(), "biloncoraporbasligi", false);
    d.templateFile = s("WRAPOR\\Bilancotablosu.prt");
    return d;
}

report_form::ReportDeclaration costOfSalesDeclaration() {
    report_form::ReportDeclaration d = statementReport(kCostOfSalesClass, "Satışların Maliyeti Tablosu",
                                                       costOfSalesStatement(), "karzararaporbasligi", true);
    d.templateFile = s("WRAPOR\\satislarinmaliyetitablosu.prt");
    return d;
}

void registerStatementReports(session::FormRegistry& registry) {
    registerAccountingReport(registry, balanceSheetDeclaration);
    registerAccountingReport(registry, costOfSalesDeclaration);
}

}  // namespace zitra::accounting
