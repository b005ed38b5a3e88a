/*
 * Totals service purchases from the stock lines and declares the three reports that show them. A
 * report's list function takes the dates and, for the group statement, a group code from its
 * filters and passes them to serviceBalanceRows. That runs the same query twice, once for service
 * invoices and once for the service lines of purchase invoices, and merges the sums by code. The
 * kind chosen by each public declaration function decides the grouping, the filters and the
 * captions.
 */
#include "documents/service-invoice/service_balances.h"

#include <algorithm>

#include "format/masks.h"
#include "money/money.h"
#include "session/form_context.h"
#include "stock/warehouse_flow_report.h"

namespace zitra::documents {

namespace {

using money::Money;

// Per kind: the grouping key, the name read for it and the extra condition of both sources.
struct Shape {
    const char* key;
    const char* name;
    // Starts with " AND" because it is appended directly to the source condition. A placeholder in
    // it comes after the company and the two dates, so its value must be bound fourth.
    const char* condition;
    const char* grouping;
};

Shape shapeOf(ServiceBalance kind) {
    switch (kind) {
        case ServiceBalance::GroupStatement:
            // Grouping by document type and name as well as code can give a service several rows:
            // one with lines in both 110 and 125 comes back twice from the first query.
            return {"d.MALKODU", "d.MALADI", " AND d.STOKGRUPKODU = ?", "d.FISTUR, d.MALKODU, d.MALADI"};
        case ServiceBalance::GroupBalance:
            return {"d.STOKGRUPKODU",
                    "(SELECT g.ADI FROM gruphizmet g WHERE g.SIRKOD = d.SIRKOD AND g.KODU = d.STOKGRUPKODU)",
                    " AND d.TUTAR > 0", "d.STOKGRUPKODU"};
        // Leaves the switch for the return below, which serves the totals per service.
        case ServiceBalance::CardBalance:
            break;
    }
    return {"d.MALKODU", "(SELECT h.ADI FROM hizmetkarti h WHERE h.SIRKOD = d.SIRKOD AND h.KODU = d.MALKODU)",
            " AND d.TUTAR > 0", "d.MALKODU"};
}

// A group code is a number; it is shown as the whole number it is.
QString balanceCodeText(const QVariant& code) {
    // Text codes pass unchanged. Numbers lose an empty fraction: 12.0 becomes "12" and 12.5 stays
    // "12.5". Going through qint64 also keeps long codes out of exponent notation, so 1234567 is
    // not shown as 1.23457e+06. Both sources use this text, which lets their codes be compared.
    if (code.typeId() == QMetaType::QString)
        return code.toString();
    const double number = code.toDouble();
    return number == double(qint64(number)) ? QString::number(qint64(number))
                                            : QString::number(number, 'g', 15);
}

}  // namespace

std::vector<QVariantMap> serviceBalanceRows(db::Database& db, const QString& company, ServiceBalance kind,
                                            const QDate& from, const QDate& to, std::optional<double> group) {
    const Shape shape = shapeOf(kind);
    const auto read = [&](const char* source) {
        // The values follow the order of the question marks in the query: company, first day, last
        // day, then the group where the condition asks for one. BETWEEN counts both end days.
        QVariantList params{company, from, to};
        if (kind == ServiceBalance::GroupStatement)
            params << group.value_or(0.0);
        return db.rows(
            QStringLiteral("SELECT %1 AS K, %2 AS A, SUM(d.TOPLAMSATIRTUTARI) AS T FROM stkdet d "
                           "WHERE d.SIRKOD = ? AND d.FISTAR BETWEEN ? AND ? AND %3%4 GROUP BY %5 ORDER BY %5")
                .arg(QLatin1String(shape.key), QLatin1String(shape.name), QLatin1String(source),
                     QLatin1String(shape.condition), QLatin1String(shape.grouping)),
            params);
    };
    std::vector<QVariantMap> rows;
    // Turns a sum into a listed row and rounds the amount through Money.
    const auto row = [](const QVariantMap& sum) {
        return QVariantMap{{QStringLiteral("KODU"), balanceCodeText(sum.value(QStringLiteral("K")))},
                           {QStringLiteral("ADI"), sum.value(QStringLiteral("A")).toString()},
                           {QStringLiteral("TUTAR"),
                            Money::fromDouble(sum.value(QStringLiteral("T")).toDouble()).toDouble()}};
    };
    // The service invoices are read first, so their rows lead the list and the purchase sums are
    // merged into them.
    for (const QVariantMap& sum : read("d.FISTUR IN (110, 125)")) rows.push_back(row(sum));
    for (const QVariantMap& sum : read("d.TIP = 'Hizmet' AND d.FISTUR = 10")) {
        const QString code = balanceCodeText(sum.value(QStringLiteral("K")));
        // Finds the first row with the code, including rows this loop has added. If code 7 is
        // listed with 100 and again with 50, a purchase sum of 30 makes the first 130 and leaves
        // the second at 50.
        auto found = std::find_if(rows.begin(), rows.end(), [&code](const QVariantMap& listed) {
            return listed.value(QStringLiteral("KODU")).toString() == code;
        });
        if (found == rows.end()) {
            rows.push_back(row(sum));
            continue;
        }
        // The sum is formed in Money, so binary fractions do not creep in: 0.1 and 0.2 give 0.3.
        const Money total = Money::fromDouble(found->value(QStringLiteral("TUTAR")).toDouble()) +
                            Money::fromDouble(sum.value(QStringLiteral("T")).toDouble());
        found->insert(QStringLiteral("TUTAR"), total.toDouble());
    }
    return rows;
}

namespace {

// Builds what the three reports share; the public functions below add the class name and the
// caption. The group statement differs by its required group code, its first date, its template
// and its export name.
report_form::ReportDeclaration balanceDeclaration(ServiceBalance kind) {
    const bool ofGroup = kind == ServiceBalance::GroupStatement;
    report_form::ReportDeclaration d;
    if (ofGroup) {
        report_form::CodeRangeFilter code;
        code.key = QStringLiteral("code");
        code.caption = QStringLiteral("Kodu / Adı");
        code.single = true;
        code.numeric = true;
        code.maxLength = 12;
        code.picker = QStringLiteral("Thizmetgrupl");
        code.pickField = QStringLiteral("KODU");
        code.pickNameField = QStringLiteral("ADI");
        code.lookUp = [](session::FormContext& ctx,
                         const QString& typed) -> std::optional<report_form::Choice> {
            // Anything but a whole number finds nothing: " 12 " is trimmed and looked up as 12,
            // while "12a" ends here without a query.
            bool whole = false;
            const qint64 number = typed.trimmed().toLongLong(&whole);
            if (!whole || !ctx.database())
                return std::nullopt;
            const auto rows = ctx.database()->rows(
                QStringLiteral("SELECT KODU, ADI FROM gruphizmet WHERE SIRKOD = ? AND KODU = ?"),
                {ctx.sirketBilgileri().SIRKOD, double(number)});
            if (rows.empty())
                return std::nullopt;
            return report_form::Choice{rows.front().value(QStringLiteral("ADI")).toString(),
                                       balanceCodeText(rows.front().value(QStringLiteral("KODU")))};
        };
        code.wholeNumbers = report_form::WholeNumbers::Always;
        report_form::DateRangeFilter dates{QStringLiteral("Tarih  Aralığı")};
        // Ignores today's date, so the statement starts from a fixed day. The balance lists below
        // start on the first of the current month: on 17 May the range begins on 1 May.
        dates.from = [](const QDate&) { return QDate(2009, 1, 1); };
        d.filters = {code, dates};
    } else {
        report_form::DateRangeFilter dates{QStringLiteral("Tarih  Aralığı")};
        dates.from = [](const QDate& today) { return QDate(today.year(), today.month(), 1); };
        d.filters = {dates};
    }
    d.datasetName = QStringLiteral("DETAY");
    // These names must match the keys serviceBalanceRows puts in its rows, as must the columns and
    // the footer below.
    d.fields = {QStringLiteral("KODU"), QStringLiteral("ADI"), QStringLiteral("TUTAR")};
    const QString name = kind == ServiceBalance::CardBalance ? QStringLiteral("Hizmet Kartı")
                                                             : QStringLiteral("Hizmet Grup Adı");
    d.columns = {{QStringLiteral("KODU"), QStringLiteral("Kodu")},
                 {QStringLiteral("ADI"), name},
                 {QStringLiteral("TUTAR"), QStringLiteral("Tutar"), format::kAmountMask}};
    d.footer = {{QStringLiteral("TUTAR"), report_form::FooterCell::Kind::Sum, format::kAmountMask}};
    // The same five names are filled in by the list function's summary, so the two places have to
    // change together.
    d.summaryFields = {QStringLiteral("SIRKET"), QStringLiteral("BASLANGICTARIHI"),
                       QStringLiteral("BITISTARIHI"), QStringLiteral("CARIHESAPADI"),
                       QStringLiteral("CARIKODU")};
    d.templateFile = ofGroup ? QStringLiteral("WRAPOR\\gruphizmetbakiye.prt")
                             : QStringLiteral("WRAPOR\\hizmetbakiyelistesi.prt");
    d.exportName =
        ofGroup ? QStringLiteral("GRUP HİZMET KART EKSTRESİ") : QStringLiteral("HİZMET BAKİYE LİSTESİ");
    // The function runs after balanceDeclaration has returned, so it captures both values by copy.
    d.list = [kind, ofGroup](const report_form::ListRequest& request) {
        std::optional<double> group;
        report_form::Range code;
        if (ofGroup) {
            code = request.filters.range(QStringLiteral("code"));
            // An empty code is refused before the database is read; otherwise the query would run
            // for group 0.
            if (code.from.trimmed().isEmpty())
                throw report_form::ListRefused{QStringLiteral("Hizmet Kodunu Boş Geçemezsiniz!!!"), true};
            group = double(code.from.trimmed().toLongLong());
        }
        report_form::ListResult result;
        result.rows = serviceBalanceRows(request.db, request.ctx.sirketBilgileri().SIRKOD, kind,
                                         request.filters.from, request.filters.to, group);
        // The two balance lists have no code filter, so for them the code and its name stay empty
        // in the summary.
        result.summary = {{QStringLiteral("SIRKET"), request.ctx.sirketBilgileri().CompanyName},
                          {QStringLiteral("BASLANGICTARIHI"), request.filters.from},
                          {QStringLiteral("BITISTARIHI"), request.filters.to},
                          {QStringLiteral("CARIKODU"), code.from},
                          {QStringLiteral("CARIHESAPADI"), code.name}};
        result.quietWhenEmpty = true;
        return result;
    };
    return d;
}

}  // namespace

// The three functions from here on start from the shared declaration and set the class name under
// which the report is known and its caption.
report_form::ReportDeclaration groupServiceStatementDeclaration() {
    report_form::ReportDeclaration d = balanceDeclaration(ServiceBalance::GroupStatement);
    d.className = QString::fromLatin1(kGroupServiceStatementClass);
    d.caption = QStringLiteral("Grup Hizmet Kartı Ekstresi");
    return d;
}

report_form::ReportDeclaration groupServiceBalanceDeclaration() {
    report_form::ReportDeclaration d = balanceDeclaration(ServiceBalance::GroupBalance);
    d.className = QString::fromLatin1(kGroupServiceBalanceClass);
    d.caption = QStringLiteral("Grup Hizmet Bakiye Listesi");
    return d;
}

report_form::ReportDeclaration serviceBalanceDeclaration() {
    report_form::ReportDeclaration d = balanceDeclaration(ServiceBalance::CardBalance);
    d.className = QString::fromLatin1(kServiceBalanceClass);
    d.caption = QStringLiteral("Detaylı Hizmet Bakiye Listesi");
    return d;
}

}  // namespace zitra::documents
