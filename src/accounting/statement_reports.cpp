/*
 * Builds the filter panel, columns and listing of a statement window from a StatementForm, and
 * supplies the balance sheet and cost of sales windows. A listing reads the panel into a
 * StatementPeriod, lets statementLines work out the lines and then fills the summary values for
 * the heading. Windows registered through registerStatementForm share one StatementOpening between
 * their title boxes and their listing, so both work from what was read at opening. The two windows
 * registered at the end pass no StatementOpening and read their template again for each listing.
 */
#include "accounting/statement_reports.h"

#include <limits>

#include "accounting/accounting_report_frame.h"
#include "db/database.h"
#include "format/masks.h"
#include "report_form/range_condition.h"
#include "report_form/report_form.h"
#include "session/form_context.h"
#include "session/form_registry.h"
#include "text/source_text.h"

namespace zitra::accounting {

namespace {

using text::s;

// Months of the statements' panels: 0 the opening, 1 to 12, 13 the closing.
const char* const kStatementMonths[] = {"AÇILIŞ", "OCAK",    "ŞUBAT", "MART", "NİSAN", "MAYIS",  "HAZİRAN",
                                        "TEMMUZ", "AĞUSTOS", "EYLÜL", "EKİM", "KASIM", "ARALIK", "KAPANIŞ"};
// January stands at index 0 here, unlike in the panel's months, where index 0 is the opening;
// headingMonth makes up the difference.
const char* const kHeadingMonths[] = {"Ocak",   "Şubat",   "Mart",  "Nisan", "Mayıs", "Haziran",
                                      "Temmuz", "Ağustos", "Eylül", "Ekim",  "Kasım", "Aralık"};

// A comparison statement's month box holds the opening, the twelve months and the closing; a single-period
// one the twelve months alone.
report_form::ChoiceFilter statementMonth(const char* key, const char* caption, bool single) {
    report_form::ChoiceFilter f;
    f.key = QString::fromLatin1(key);
    f.caption = s(caption);
    // Each entry carries its month number as its value. In a comparison box the entry's index
    // equals that number; in a single-period box the index is one less, so "OCAK" is entry 0 with
    // value 1.
    f.entries = [single](session::FormContext&) {
        std::vector<report_form::Choice> months;
        for (int m = single ? 1 : 0; m <= (single ? 12 : 13); ++m)
            months.push_back({s(kStatementMonths[m]), m});
        return months;
    };
    return f;
}

// The listing tests these options by position: `first` is option 0 and `second` is option 1, so
// swapping the captions would swap their effect.
report_form::OptionFilter statementOption(const char* key, const char* first, const char* second) {
    report_form::OptionFilter f;
    f.key = QString::fromLatin1(key);
    f.caption = s("Koşul");
    f.options = {s(first), s(second)};
    f.inEnterOrder = false;
    return f;
}

// The opening (0) and the closing (13) have no heading name and give an empty text; month 3 gives
// "Mart".
QString headingMonth(int month) {
    return month >= 1 && month <= 12 ? s(kHeadingMonths[month - 1]) : QString();
}

// The statement's title row: the first of its table.
QVariantMap statementTitles(db::Database& db, const char* table) {
    // A table name cannot be bound as a parameter, so it is put into the text between backticks.
    // An empty table gives an empty map, from which every title reads as empty.
    const auto rows = db.rows(s("SELECT * FROM `%1` LIMIT 1").arg(QString::fromLatin1(table)), {});
    return rows.empty() ? QVariantMap{} : rows.front();
}

// Grey shading is decided first: with `shadedLines` on, a line with sequence 15 and mark 2 turns
// grey and not the total lines' red with white text. Lines that match neither case keep the
// default style.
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

// A workplace or department bound the server compares as a 32-bit whole number.
void refuseOutOfRange(const report_form::ListRequest& request) {
    // Both ends of both ranges are checked. Text that does not parse as a number, an empty bound
    // included, passes here; 3000000000 parses but exceeds 2147483647, so the listing is refused
    // with a message naming what was typed.
    for (const char* key : {"isyeri", "bolum"}) {
        const report_form::Range range = request.filters.range(QString::fromLatin1(key));
        for (const QString& typed : {range.from, range.to}) {
            bool ok = false;
            const qlonglong value = typed.trimmed().toLongLong(&ok);
            if (ok &&
                (value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max()))
                throw report_form::ListRefused{report_form::notWholeNumberMessage(typed), true};
        }
    }
}

}  // namespace

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference.
const std::vector<TitleBox>& reportTitleBoxes() {
    static const std::vector<TitleBox> boxes{{"raporbasligi", "Rapor Başlığı", "raporbasligi"},
                                             {"raporaltbasligi", "Rapor Alt Başlığı", "raporaltbasligi"},
                                             {"tablobasligi", "Tablo Başlığı", "tablobasligi"}};
    return boxes;
}

// The closures below copy `form` and share `opened`, because they run long after this function has
// returned. The copy still holds `form.statement` as a plain pointer, so the statement must
// outlive the declaration; the statement functions in this namespace return static objects for
// that reason.
report_form::ReportDeclaration statementReport(const StatementForm& form, OpenedStatement opened) {
    const StatementDeclaration& statement = *form.statement;
    const bool single = statement.variant == StatementVariant::SinglePeriod;
    report_form::ReportDeclaration d = accountingReport(form.className, s(form.caption));
    d.datasetName = s("Bilanco");
    d.templateFile = form.templateFile;
    d.whileListing = form.waitingText.isEmpty() ? report_form::WhileListing::ResultHidden
                                                : report_form::WhileListing::WaitingTextInPlaceOfResult;
    d.progressText = form.waitingText;
    d.designKey = QKeySequence(Qt::Key_F6);
    // The statements' spreadsheet carries every column, the hidden period amounts too.
    d.spreadsheetExport = report_form::SpreadsheetExport::AllColumns;
    // A statement prints and exports its headings even before a listing.
    d.emptyPrintMessage.clear();
    d.emptyExportMessage.clear();
    report_form::CodeRangeFilter year = yearFilter();
    year.caption = s("Mali Dönemi");
    report_form::ChoiceFilter start = statementMonth("basAy", "Ay Aralığı", single);
    report_form::ChoiceFilter end = statementMonth("bitAy", "", single);
    // An entry function is handed on as it is and yields an entry index, not a month number. Left
    // unset, the box keeps the default of ChoiceFilter.
    if (form.startEntry)
        start.initialIndex = form.startEntry;
    if (form.endEntry)
        end.initialIndex = form.endEntry;
    d.filters = {year, start, end};
    // The comparison fields go in before the workplace and department ranges, so the filter order
    // differs between the two variants from the fourth filter on.
    if (!single) {
        d.filters.push_back(wholeNumberField("karsilastirmaDonemi", "Karşılaştırma Dönemi",
                                             [](const QDate&) { return s("0"); }));
        d.filters.push_back(
            wholeNumberField("karsilastirmaYili", "Karşılaştırma Yılı",
                             [](const QDate& today) { return QString::number(today.year()); }));
    }
    // The elements of an initializer list are const, so each filter is copied into the loop
    // variable and that copy is moved into the declaration.
    for (report_form::Filter filter : std::initializer_list<report_form::Filter>{
             workplaceRangeFilter(), departmentRangeFilter(),
             statementOption("RadioGroup1", "Yerel Para Birimi", "Dövizli Para Birimi"),
             statementOption("RadioGroup2", "Tümü", "Hareket Görenler"),
             wholeNumberField("carpan", "Çarpan", [](const QDate&) { return s("0"); })})
        d.filters.push_back(std::move(filter));
    // The box is found again by `key` when listing, while `column` names the title it stands for;
    // the two may differ, as with "DBEdit1" and "raporbasligi".
    for (const TitleBox& title : form.titleBoxes) {
        report_form::CodeRangeFilter box;
        box.key = QString::fromLatin1(title.key);
        box.caption = s(title.caption);
        box.single = true;
        box.maxLength = 100;
        // The frame of the titles lists as "Listele" does.
        box.captionClickLists = true;
        // A window that read its title row as it opened shows that; another reads it now.
        box.initialValue = [opened, table = form.titleTable,
                            column = title.column](session::FormContext& ctx) {
            // If the title row was empty or could not be read at opening, the map holds no such
            // column and the box opens empty.
            if (opened)
                return opened->titles.value(QString::fromLatin1(column)).toString();
            return ctx.database()
                       ? statementTitles(*ctx.database(), table).value(QString::fromLatin1(column)).toString()
                       : QString();
        };
        d.filters.push_back(box);
    }
    d.fields = statementColumns();
    d.columns = form.columns;
    d.rowStyle = [shaded = form.shadedSequences](const QVariantMap& line) {
        return statementRowStyle(line, shaded);
    };
    // These names have to match the keys the listing inserts into its summary letter for letter,
    // including AKTIFGRUPBASLIKGI.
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
    d.list = [form, opened](const report_form::ListRequest& request) {
        // Both bound checks come before any statement query, so a refused listing leaves the
        // voucher lines unread.
        const AccountingBounds b = accountingBounds(request.filters);
        refuseOutOfRange(request);
        const auto& login = request.ctx.sirketBilgileri();
        // Empty or non-numeric text gives 0. For "carpan" that means no division, while "1000"
        // shows a balance of 250000 as 250.
        const auto whole = [&request](const char* key) {
            return request.filters.range(QString::fromLatin1(key)).from.trimmed().toInt();
        };
        StatementPeriod p;
        p.company = login.SIRKOD;
        p.period = login.DONEM;
        p.periodCode = login.DONEMKODU;
        p.year = b.year;
        // The value is the month number, so it holds for both variants although their entry
        // indexes differ.
        p.startMonth = request.filters.choice(s("basAy")).value.toInt();
        p.endMonth = request.filters.choice(s("bitAy")).value.toInt();
        // A single-period window declares neither comparison field; its calculation does not read
        // these two values.
        p.comparisonPeriod = whole("karsilastirmaDonemi");
        p.comparisonYear = whole("karsilastirmaYili");
        p.workplaceFrom = b.workplaceFrom;
        p.workplaceTo = b.workplaceTo;
        p.departmentFrom = b.departmentFrom;
        p.departmentTo = b.departmentTo;
        // Option 1 is the second caption, "Dövizli Para Birimi"; it switches the sums to the
        // foreign currency columns.
        p.foreignCurrency = request.filters.option(s("RadioGroup1")) == 1;
        p.movedOnly = request.filters.option(s("RadioGroup2")) == 1;
        p.divisor = whole("carpan");
        report_form::ListResult result;
        std::optional<std::vector<QVariantMap>> lines;
        // The template lines are kept for the life of the window, so a change to the template
        // table shows once the window is opened again. statementLines takes its lines by value and
        // fills a copy; amounts written into the kept lines would otherwise carry over into the
        // next listing.
        if (opened) {
            if (!opened->lines)
                opened->lines = templateLines(request.db, form.statement->templateTable);
            lines = statementLines(request.db, *form.statement, p, *opened->lines);
        } else {
            lines = statementLines(request.db, *form.statement, p);
        }
        // No value means that no voucher line matched the current period. The result then goes
        // back without summary and without the quiet flag, unlike a statement whose lines were all
        // filtered out.
        if (!lines)
            return result;
        result.rows = *lines;
        result.quietWhenEmpty = true;  // every line left out by "Hareket Görenler", or no template line
        // Typed titles are stored under their column names, so the summary code below reads them
        // in the same way as a row from the title table.
        QVariantMap title;
        if (!form.titleBoxes.empty())
            for (const TitleBox& box : form.titleBoxes)
                title.insert(QString::fromLatin1(box.column),
                             request.filters.range(QString::fromLatin1(box.key)).from);
        else
            title = statementTitles(request.db, form.titleTable);
        // An empty column name means the form has no such group title and gives an invalid value,
        // which leaves that heading empty.
        const auto titled = [&title](const char* column) {
            return *column ? title.value(QString::fromLatin1(column)) : QVariant();
        };
        // The common heading comes first, so where it already holds one of the keys below, the
        // statement's own value replaces it.
        result.summary = accountingHeading(request, QString());
        result.summary.insert(s("YIL"), p.year);
        result.summary.insert(s("MALIDONEM"), p.year);
        result.summary.insert(s("BASLANGICAY"), headingMonth(p.startMonth));
        result.summary.insert(s("BITISAY"), headingMonth(p.endMonth));
        result.summary.insert(s("RAPORBASLIGI"), title.value(s("raporbasligi")));
        result.summary.insert(s("RAPORALTBASLIGI"), title.value(s("raporaltbasligi")));
        result.summary.insert(s("AKTIFGRUPBASLIKGI"), titled(form.groupTitle));
        result.summary.insert(s("PASIFGRUPBASLIGI"), titled(form.secondGroupTitle));
        result.summary.insert(s("PARABIRIMI"),
                              p.foreignCurrency ? s("Dövizli Para Birimi") : s("Yerel Para Birimi"));
        result.summary.insert(s("DOKUM"), p.movedOnly ? s("Hareket Görenler") : s("Tümü"));
        result.summary.insert(s("CARPAN"), p.divisor);
        return result;
    };
    return d;
}

// `form` is called again for each window, so the reference it returns must stay valid; the class
// name alone is read at registration.
void registerStatementForm(session::FormRegistry& registry, const StatementForm& (*form)()) {
    registry.registerForm(QString::fromLatin1(form().className), [form](session::FormContext& ctx) {
        // Each window gets its own StatementOpening, so windows of the same class do not share
        // template lines or titles.
        auto opened = std::make_shared<StatementOpening>();
        // Read once while the window opens; a failure here is met again, and shown, by
        // the first listing.
        if (db::Database* db = ctx.database())
            try {
                opened->lines = templateLines(*db, form().statement->templateTable);
                opened->titles = statementTitles(*db, form().titleTable);
            } catch (const db::DbError&) {
            }
        report_form::ReportDeclaration declared = statementReport(form(), opened);
        declared.opening = session::Opening::Maximised;
        return new report_form::ReportForm(ctx, std::move(declared));
    });
}

namespace {

// In the cost of sales statement the third column of each period carries the same flag as
// B_MUH_KODU and ISARET. The amounts are still computed and remain among the declared fields.
QList<browse::BrowseColumn> comparisonColumns(bool costOfSales) {
    const QString amount = format::kAmountMask;
    return {{"ACIKLAMA", costOfSales ? s("Açıklama ") : s("Açıklama"), {}},
            {"GECMIS_1", s("Önceki Dönem"), amount},
            {"GECMIS_2", s("Önceki Dönem"), amount},
            {"GECMIS_3", s("Önceki Dönem"), amount, costOfSales},
            {"CAR_DONEM1", s("Cari Dönem"), amount},
            {"CAR_DONEM2", s("Cari Dönem"), amount},
            {"CAR_DONEM3", s("Cari Dönem"), amount, costOfSales},
            {"B_MUH_KODU", s("B_MUH_KODU"), {}, true},
            {"ISARET", s("ISARET"), {}, true}};
}

// Returns an entry index that suits comparison boxes alone: in March it is 3, which is "MART"
// there because entry 0 is the opening. In a single-period box entry 3 would be "NİSAN".
int thisMonthEntry(const QDate& today) {
    return today.month();
}

}  // namespace

// The two sides have separate group tables: section 1 lines are summed through the first and
// section 2 lines through the second, so equal group codes on both sides do not mix.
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

// The empty section list of the single side takes in lines of every section. Each formula names
// the section that receives a result and the sections it adds: with 100 in section 1 and 40 in
// section 3, section 8 gets 140. The receiving sections 2, 8, 5 and 7 are not among the added
// ones, so the order of the formulas does not affect the results.
const StatementDeclaration& costOfSalesStatement() {
    static const StatementDeclaration statement{s("satis_maliyet_tablosu"),
                                                {{s("satis_maliyet_tablosugruplar"), {}}},
                                                {},
                                                {1},
                                                {2, 4},
                                                {{2, {1}}, {8, {1, 3}}, {5, {4}}, {7, {1, 6, 3, 4}}}};
    return statement;
}

// The four boxes cover all the title columns the summary reads for this form. The listing takes
// its titles from the boxes, so a column without a box would print empty.
report_form::ReportDeclaration balanceSheetDeclaration() {
    StatementForm form;
    form.className = kBalanceSheetClass;
    form.caption = "Bilanço Tablosu";
    form.statement = &balanceSheetStatement();
    form.titleTable = "biloncoraporbasligi";
    form.groupTitle = "aktifgurupbasligi";
    form.secondGroupTitle = "pasifgurupbasligi";
    form.titleBoxes = {{"DBEdit1", "Rapor Başlığı", "raporbasligi"},
                       {"DBEdit2", "Rapor Alt Başlığı", "raporaltbasligi"},
                       {"DBEdit3", "Aktif Grup Başlığı", "aktifgurupbasligi"},
                       {"DBEdit4", "Pasif Grup Başlığı", "pasifgurupbasligi"}};
    form.templateFile = s("WRAPOR\\Bilancotablosu.prt");
    form.columns = comparisonColumns(false);
    form.endEntry = thisMonthEntry;
    return statementReport(form);
}

// "tablobasligi" is both a box and the group title, so what is typed there prints as
// AKTIFGRUPBASLIKGI. With no second group title, PASIFGRUPBASLIGI stays empty.
report_form::ReportDeclaration costOfSalesDeclaration() {
    StatementForm form;
    form.className = kCostOfSalesClass;
    form.caption = "Satışların Maliyeti Tablosu";
    form.statement = &costOfSalesStatement();
    form.titleTable = "karzararaporbasligi";
    form.groupTitle = "tablobasligi";
    form.titleBoxes = {{"DBEdit1", "Rapor Başlığı", "raporbasligi"},
                       {"DBEdit2", "Rapor Alt Başlığı", "raporaltbasligi"},
                       {"DBEdit3", "Tablo Başlığı", "tablobasligi"}};
    form.templateFile = s("WRAPOR\\satislarinmaliyetitablosu.prt");
    form.columns = comparisonColumns(true);
    form.shadedSequences = true;
    form.endEntry = thisMonthEntry;
    return statementReport(form);
}

// The declaration functions themselves are passed on, not finished declarations.
void registerStatementReports(session::FormRegistry& registry) {
    registerAccountingReport(registry, balanceSheetDeclaration);
    registerAccountingReport(registry, costOfSalesDeclaration);
}

}  // namespace zitra::accounting
