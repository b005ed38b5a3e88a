#include "stock-reports/movement_analysis.h"

#include <map>

#include "format/masks.h"
#include "format/number_text.h"
#include "money/money.h"
#include "session/form_context.h"
#include "shell/code_ranges.h"
#include "stock-reports/costing.h"
#include "stock-reports/range_conditions.h"
#include "stock/stock_count_report_form.h"
#include "stock/stock_count_report_summary.h"

namespace zitra::stock_reports {

namespace {

using format::kAmountMask;
using money::Money;

// The option groups as the window shows them: the first index of each group's kinds and how many.
struct KindGroup {
    const char* key;
    const char* caption;
    int first;
    int count;
};
constexpr KindGroup kKindGroups[] = {
    {"rg1", "Kriter", 0, 6}, {"rg2", "Faturalaşmamış İrsaliyler", 6, 4}, {"rg3", "Malzeme Fişleri", 10, 9}};

// The six line amounts, in the order the item sums keep them.
constexpr const char* kLineAmounts[] = {"TUTAR",  "TOPLAMISKONTOTUTARI", "KDVSIZISKDUSTUTAR", "OTVTOPLAMI",
                                        "KDVTUT", "TOPLAMSATIRTUTARI"};
// The row fields they are shown in.
constexpr const char* kRowAmounts[] = {"KDVSIZTUTAR", "ISKONTOTUTARI", "KDVSIZISKDUSTUTAR",
                                       "OTVTOPLAMI",  "KDV",           "TOPLAMSATIRTUTARI"};

struct AnalysisSlot {
    double quantity = 0;
    std::array<Money, 6> amounts{};
};

struct AnalysisItem {
    QString name;
    std::array<AnalysisSlot, 3> unitSlots{};
};

QString cutToWidth(const QVariant& value, int width) {
    return value.toString().left(width);
}

}  // namespace

const std::vector<AnalysisKind>& analysisKinds() {
    static const std::vector<AnalysisKind> kinds{
        {"Alış Faturası", "Alış Faturası", 10, false},
        {"Alış İade Faturası", "Alış İade Faturası", 11, false},
        {"Satış Faturası", "Satış Faturası", 20, false},
        {"Satış İade Faturası", "Satış İade Faturası", 21, false},
        {"Perakende Satış", "Perakende Satış", 100, false},
        {"Bahçeden Giriş", "Bahçeden Giriş", 200, false},
        {"Alış İrsaliyesi", "Alış İrsaliyesi", 220, true},
        {"Alış İade İrsaliyesi", "Alış İade İrsaliyesi", 221, true},
        {"Satış İrsaliyesi", "Satış İrsaliyesi", 222, true},
        {"Satış İade İrsaliyesi", "Satış İade İrsaliyesi", 223, true},
        {"Stok Açılış / Devir Fişi", "Stok Açılış / Devir Fişi", 219, false},
        {"Stok Giriş Fişi  / Alış Fişi", "Stok Giriş Fişi", 224, false},
        {"Stok Çıkış Fişi  / Satış Fişi", "Stok Çıkış Fişi", 225, false},
        {"Stok Fire  Fişi", "Stok Fire Fişi", 227, false},
        {"Stok Sarf  Fişi(Çıkış)", "Stok Sarf Fişi (Çıkış)", 226, false},
        {"Stok Sair Çıkış Fişi", "Stok Sair Çıkış Fişi", 228, false},
        {"Stok Sair Giriş Fişi", "Stok Sair Giriş Fişi", 229, false},
        {"Üretim Giriş Fişi", "Üretim Giriş Fişi", 232, false},
        {"Devir Giriş", "Devir Giriş Fişi", 15, false},
    };
    return kinds;
}

std::vector<QVariantMap> movementAnalysisRows(db::Database& db, const MovementAnalysisRequest& request) {
    const AnalysisKind& kind = analysisKinds().at(size_t(request.kind));
    const QString date = kind.dispatch ? QStringLiteral("IRSTAR") : QStringLiteral("FISTAR");
    // Summed in the database per item and unit: each unit's group converts by its own slot.
    QString sql = QStringLiteral("SELECT MALKODU, MIN(MALADI) AS MALADI, BIRIMI, SUM(MIKTAR) AS MIKTAR");
    for (const char* amount : kLineAmounts)
        sql += QStringLiteral(", SUM(%1) AS %1").arg(QLatin1String(amount));
    sql += QStringLiteral(" FROM %1 WHERE SIRKOD = ? AND FISTUR = ? AND %2 BETWEEN ? AND ?")
               .arg(kind.dispatch ? QStringLiteral("irsstkdet") : QStringLiteral("stkdet"), date);
    QVariantList params{request.company, kind.type, request.from, request.to};
    if (kind.dispatch)
        sql += QStringLiteral(" AND FATNO = 0");
    appendFilledRanges(sql, params,
                       {{request.stock, "MALKODU", false},
                        {request.mainGroup, "STOKGRUPKODU", true},
                        {request.subGroup, "STOKGRUPKODU1", true},
                        {request.detailGroup, "STOKGRUPKODU2", true},
                        {request.supplier, "Uretici", true},
                        {request.accountType, "HESAPTURU", true},
                        {request.accountGroup, "FIRMAGRUPKODU", true},
                        {request.accountGroup1, "FIRMAALTGRUPKODU", true},
                        {request.accountGroup2, "FIRMAALTGRUPKODU1", true},
                        {request.accountGroup3, "FIRMAALTGRUPKODU2", true},
                        {request.account, "FIRKOD", true},
                        {request.representative, "SATICIKODU", true}});
    sql += QStringLiteral(" GROUP BY MALKODU, BIRIMI ORDER BY MALKODU");
    const std::vector<QVariantMap> groups = db.rows(sql, params);

    const QStringList codes = itemCodesOf(groups);
    const Cards cards = readCards(db, request.company, codes);

    std::map<QString, AnalysisItem> items;
    for (const QVariantMap& group : groups) {
        const QString code = group.value(QStringLiteral("MALKODU")).toString();
        AnalysisItem& item = items[code];
        if (item.name.isEmpty())
            item.name = group.value(QStringLiteral("MALADI")).toString();
        const stock::CardUnits units = cards.value(code).units;
        const QString unit = group.value(QStringLiteral("BIRIMI")).toString();
        // The first slot of that name takes the group; a unit none of the card's adds nothing, and a second
        // or third unit the card does not have is none of its units (a line without a unit matches it not).
        for (size_t i = 0; i < units.size(); ++i) {
            if (units[i].name != unit || (i > 0 && units[i].name.isEmpty()))
                continue;
            AnalysisSlot& slot = item.unitSlots[i];
            slot.quantity += group.value(QStringLiteral("MIKTAR")).toDouble();
            for (size_t a = 0; a < std::size(kLineAmounts); ++a)
                slot.amounts[a] +=
                    Money::fromDouble(group.value(QString::fromLatin1(kLineAmounts[a])).toDouble());
            break;
        }
    }

    std::vector<QVariantMap> rows;
    for (const QString& code : codes) {
        const AnalysisItem& item = items[code];
        const stock::CardUnits units = cards.value(code).units;
        const double total = item.unitSlots[0].quantity + item.unitSlots[1].quantity * units[1].factor +
                             item.unitSlots[2].quantity * units[2].factor;
        QVariantMap row{{QStringLiteral("KODU"), code}, {QStringLiteral("ADI"), item.name}};
        // The boxes choose the quantity columns only: the amounts are those of every matched line, so a
        // total does not change with a column the user hides.
        std::array<Money, 6> sums{};
        for (const AnalysisSlot& slot : item.unitSlots)
            for (size_t a = 0; a < sums.size(); ++a) sums[a] += slot.amounts[a];
        if (request.units[0]) {
            row.insert(QStringLiteral("ANAMIKTAR"), total);
            row.insert(QStringLiteral("ANABIRIM"), units[0].name);
        }
        for (size_t i = 1; i < 3; ++i) {
            if (units[i].name.isEmpty() || !request.units[i])
                continue;
            const QString n = QString::number(i + 1);
            row.insert(QStringLiteral("BIRIM") + n, units[i].name);
            row.insert(QStringLiteral("MIKTAR") + n, units[i].factor == 0 ? 0.0 : total / units[i].factor);
        }
        for (size_t a = 0; a < sums.size(); ++a)
            row.insert(QString::fromLatin1(kRowAmounts[a]), sums[a].toDouble());
        rows.push_back(std::move(row));
    }
    return rows;
}

QVariantMap movementAnalysisSummary(db::Database& db, const MovementAnalysisRequest& request,
                                    const QString& companyName) {
    const stock::StockReportFilter header = summaryFilterOf(request);
    QVariantMap summary = stock::stockReportSummary(db, header, companyName, QString());
    summary.remove(QStringLiteral("DEPOADI"));
    summary.remove(QStringLiteral("Birim"));
    using shell::CodeKind;
    const struct {
        const report_form::Range& range;
        CodeKind kind;
        const char* field;  // the kind's own heading field when empty
    } names[] = {
        {request.supplier, CodeKind::Account, "URETICI"},
        {request.accountType, CodeKind::AccountType, ""},
        {request.accountGroup, CodeKind::AccountGroup, ""},
        {request.accountGroup1, CodeKind::AccountGroup1, ""},
        {request.accountGroup2, CodeKind::AccountGroup2, ""},
        {request.accountGroup3, CodeKind::AccountGroup3, ""},
        {request.representative, CodeKind::Representative, ""},
    };
    for (const auto& name : names) {
        if (!name.range.isSingle())
            continue;
        const std::optional<double> code = format::parseNumber(name.range.from);
        const std::optional<QString> found =
            code ? shell::codeName(db, name.kind, request.company, *code) : std::nullopt;
        if (found)
            summary.insert(
                QString::fromLatin1(*name.field ? name.field : shell::codeKind(name.kind).summaryField),
                *found);
    }
    // The heading's fields are as wide as the printed layout leaves them.
    const std::pair<const char*, int> widths[] = {
        {"SIRKET", 50},       {"STOKKODU", 20},         {"STOKADI", 100},  {"STOKGRUP1", 50},
        {"STOKGRUP2", 50},    {"STOKGRUP3", 20},        {"URETICI", 50},   {"HESAPTURU", 50},
        {"CARIGRUP", 50},     {"CARIGRUP1", 20},        {"CARIGRUP2", 20}, {"CARIGRUP3", 20},
        {"CARIHESAPADI", 50}, {"MUSTERITEMSILCISI", 50}};
    for (const auto& [field, width] : widths)
        if (summary.contains(QString::fromLatin1(field)))
            summary.insert(QString::fromLatin1(field),
                           cutToWidth(summary.value(QString::fromLatin1(field)), width));
    if (request.units[0])
        summary.insert(QStringLiteral("anabirim"), QStringLiteral("Ana Birim"));
    if (request.units[1])
        summary.insert(QStringLiteral("2birim"), QStringLiteral("2 Birim"));
    if (request.units[2])
        summary.insert(QStringLiteral("3birim"), QStringLiteral("3 Birim"));
    summary.insert(QStringLiteral("RAPORTURU"),
                   QString::fromUtf8(analysisKinds().at(size_t(request.kind)).title));
    return summary;
}

report_form::ReportDeclaration movementAnalysisDeclaration() {
    report_form::ReportDeclaration d;
    d.className = QString::fromLatin1(kMovementAnalysisClass);
    d.caption = QStringLiteral("Stok Hareket Analiz Raporları");
    d.filtersPageCaption = QStringLiteral("Paremetreler");
    d.firstPageCaption = QStringLiteral("Rapor");
    d.resultAfterListing = true;
    using stock::stockRangeFilter;
    d.filters = {
        report_form::DateRangeFilter{QStringLiteral("Tarih Aralığı")},
        stockRangeFilter("stock", QStringLiteral("Stok Kodu Aralığı"), false, "Tstoklist", "KODU"),
        stockRangeFilter("mainGroup", QStringLiteral("Ana Stok Grup Aralığı"), true, "Tgrupl", "KODU"),
        stockRangeFilter("subGroup", QStringLiteral("Alt Stok Grup Aralığı"), true, "Taltgrupl", "KODU"),
        stockRangeFilter("detailGroup", QStringLiteral("Detay Stok Grup Aralığı"), true, "Tdetaygrupl",
                         "KODU"),
    };
    using shell::CodeKind;
    for (const shell::CodeRange& range : std::initializer_list<shell::CodeRange>{
             {CodeKind::Account, "supplier", "Tedarikçi", ""},
             {CodeKind::AccountType, "accountType", "Cari Hesap Türü", ""},
             {CodeKind::AccountGroup, "accountGroup", "Cari Hesap Grup", ""},
             {CodeKind::AccountGroup1, "accountGroup1", "Cari Hesap Grup (1)", ""},
             {CodeKind::AccountGroup2, "accountGroup2", "Cari Hesap Grup (2)", ""},
             {CodeKind::AccountGroup3, "accountGroup3", "Cari Hesap Grup (3)", ""},
             {CodeKind::Account, "account", "Cari Hesap Kodu", ""},
             {CodeKind::Representative, "representative", "Müşteri Temsilcisi", ""}})
        d.filters.push_back(stockRangeFilter(range.key, QString::fromUtf8(range.caption), true,
                                             range.code().picker, range.code().pickField));
    report_form::OptionFilter units{
        QStringLiteral("units"),
        QStringLiteral("Birim"),
        {QStringLiteral("Ana Birim"), QStringLiteral("2. Birim"), QStringLiteral("3. Birim")}};
    units.checkBoxes = true;
    units.inEnterOrder = false;
    units.besideColumn = 0;
    d.filters.push_back(units);
    // Beside the lines: the units, the dispatch notes and the invoices one under another, the slips at the
    // right edge.
    for (const KindGroup& group : {kKindGroups[1], kKindGroups[0], kKindGroups[2]}) {
        QStringList options;
        for (int i = 0; i < group.count; ++i)
            options << QString::fromUtf8(analysisKinds().at(size_t(group.first + i)).option);
        report_form::OptionFilter filter{QString::fromLatin1(group.key), QString::fromUtf8(group.caption),
                                         options, -1};
        filter.exclusive = true;
        filter.inEnterOrder = false;
        filter.besideColumn = group.first == kKindGroups[2].first ? 1 : 0;
        d.filters.push_back(filter);
    }
    d.datasetName = QStringLiteral("genelrapor");
    d.fields = {QStringLiteral("SIRKOD"),        QStringLiteral("KODU"),
                QStringLiteral("ADI"),           QStringLiteral("ANAMIKTAR"),
                QStringLiteral("ANABIRIM"),      QStringLiteral("MIKTAR2"),
                QStringLiteral("BIRIM2"),        QStringLiteral("MIKTAR3"),
                QStringLiteral("BIRIM3"),        QStringLiteral("KDVSIZTUTAR"),
                QStringLiteral("ISKONTOTUTARI"), QStringLiteral("KDVSIZISKDUSTUTAR"),
                QStringLiteral("KDV"),           QStringLiteral("TOPLAMSATIRTUTARI"),
                QStringLiteral("OTVTOPLAMI")};
    d.columns = {{QStringLiteral("KODU"), QStringLiteral("Stok Kodu")},
                 {QStringLiteral("ADI"), QStringLiteral("Stok Adı")},
                 {QStringLiteral("ANAMIKTAR"), QStringLiteral("Ana Miktar")},
                 {QStringLiteral("ANABIRIM"), QStringLiteral("Ana Birim")},
                 {QStringLiteral("MIKTAR2"), QStringLiteral("Miktar 2")},
                 {QStringLiteral("BIRIM2"), QStringLiteral("2. Birim")},
                 {QStringLiteral("MIKTAR3"), QStringLiteral("Miktar 3")},
                 {QStringLiteral("BIRIM3"), QStringLiteral("3. Birim")},
                 {QStringLiteral("KDVSIZTUTAR"), QStringLiteral("Tutar"), kAmountMask},
                 {QStringLiteral("ISKONTOTUTARI"), QStringLiteral("İskonto Tutarı"), kAmountMask},
                 {QStringLiteral("KDVSIZISKDUSTUTAR"), QStringLiteral("Net Tutar"), kAmountMask},
                 {QStringLiteral("OTVTOPLAMI"), QStringLiteral("OTV Tutarı"), kAmountMask},
                 {QStringLiteral("KDV"), QStringLiteral("KDV Tutarı"), kAmountMask},
                 {QStringLiteral("TOPLAMSATIRTUTARI"), QStringLiteral("Toplam"), kAmountMask}};
    using report_form::FooterCell;
    const auto sum = [](const char* field, const QString& mask) {
        return FooterCell{QString::fromLatin1(field), FooterCell::Kind::Sum, mask};
    };
    d.footer = {sum("ANAMIKTAR", QString()),
                sum("MIKTAR2", QString()),
                sum("MIKTAR3", QString()),
                sum("KDVSIZTUTAR", kAmountMask),
                sum("ISKONTOTUTARI", kAmountMask),
                sum("KDVSIZISKDUSTUTAR", kAmountMask),
                sum("OTVTOPLAMI", kAmountMask),
                sum("KDV", kAmountMask),
                sum("TOPLAMSATIRTUTARI", kAmountMask)};
    d.summaryFields = {QStringLiteral("SIRKET"),       QStringLiteral("BASLANGISTARIHI"),
                       QStringLiteral("BITISTARIHI"),  QStringLiteral("STOKKODU"),
                       QStringLiteral("STOKADI"),      QStringLiteral("STOKGRUP1"),
                       QStringLiteral("STOKGRUP2"),    QStringLiteral("STOKGRUP3"),
                       QStringLiteral("URETICI"),      QStringLiteral("HESAPTURU"),
                       QStringLiteral("CARIGRUP"),     QStringLiteral("CARIGRUP1"),
                       QStringLiteral("CARIGRUP2"),    QStringLiteral("CARIGRUP3"),
                       QStringLiteral("CARIHESAPADI"), QStringLiteral("MUSTERITEMSILCISI"),
                       QStringLiteral("anabirim"),     QStringLiteral("2birim"),
                       QStringLiteral("3birim"),       QStringLiteral("RAPORTURU")};
    d.templateFile = QStringLiteral("WRAPOR\\stokhareketanalizraporu.prt");
    d.exportName = QStringLiteral("Stok Hareket Analiz Raporları");
    d.exportButtonCaption = QStringLiteral("Excel ");
    d.emptyListMessage = QStringLiteral("İstenilen Kriterlere Uygun Bilgi Bulunamadı");
    d.emptyPrintMessage = QStringLiteral("Ekranda yazdırılacak Bilgi Yok");
    d.emptyExportMessage = QStringLiteral("Ekranda Aktarılacak Bilgi Yok");
    d.list = [](const report_form::ListRequest& list) {
        const report_form::FilterValues& values = list.filters;
        report_form::ListResult result;
        std::optional<int> kind;
        for (const KindGroup& group : kKindGroups)
            if (const int chosen = values.option(QString::fromLatin1(group.key)); chosen >= 0)
                kind = group.first + chosen;
        if (!kind) {
            result.quietWhenEmpty = true;
            return result;
        }
        MovementAnalysisRequest request;
        request.company = list.ctx.sirketBilgileri().SIRKOD;
        request.from = values.from;
        request.to = values.to;
        request.kind = *kind;
        const auto range = [&values](const char* key) { return values.range(QString::fromLatin1(key)); };
        request.stock = range("stock");
        request.mainGroup = range("mainGroup");
        request.subGroup = range("subGroup");
        request.detailGroup = range("detailGroup");
        request.supplier = range("supplier");
        request.accountType = range("accountType");
        request.accountGroup = range("accountGroup");
        request.accountGroup1 = range("accountGroup1");
        request.accountGroup2 = range("accountGroup2");
        request.accountGroup3 = range("accountGroup3");
        request.account = range("account");
        request.representative = range("representative");
        const int ticked = values.option(QStringLiteral("units"));
        for (int i = 0; i < 3; ++i) request.units[size_t(i)] = (ticked & (1 << i)) != 0;
        result.rows = movementAnalysisRows(list.db, request);
        result.summary = movementAnalysisSummary(list.db, request, list.ctx.sirketBilgileri().CompanyName);
        return result;
    };
    return d;
}

}  // namespace zitra::stock_reports
