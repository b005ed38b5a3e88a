/*
 * Sums sales, returns, collections, notes, cheques and payments per representative over a period
 * and derives a cash figure from them. The list function turns the chosen entry into an optional
 * representative; the row builder then runs each statement of kSources once, files its sums under
 * the matching representative and field, and ends with a total row. The field names hold this
 * together: a source stores its sum under the name that cashOf and the grid columns read. Sums
 * stay in money::Money until they are written to the rows.
 */
#include "reports/representative_evaluation.h"

#include <QColor>

#include "format/masks.h"
#include "money/money.h"
#include "session/form_context.h"

namespace zitra::reports {

namespace {

using format::kAmountMask;

// Serves twice: as the value of the choice for everyone, and as the lower bound of the code range
// when nobody is chosen.
constexpr double kAllRepresentatives = -100;

// The sums in the order they are added to the rows; each reads SATICIKODU and the summed TOPLAM.
struct Source {
    const char* field;
    // Must end inside its WHERE clause and hold one placeholder, for the company: the date and
    // code conditions and the GROUP BY are appended to it, so its table also needs FISTAR and
    // SATICIKODU.
    const char* sql;
};
// SATIS takes kinds 20, 100 and 225, but PESINSATIS and VERESIYESATIS split kind 20 alone, so
// those two need not add up to SATIS.
const Source kSources[] = {
    {"SATIS",
     "SELECT SATICIKODU, SUM(GENTUT) AS TOPLAM FROM stkfis WHERE SIRKOD = ? AND FISTUR IN (20, 100, 225)"},
    {"SENET", "SELECT SATICIKODU, SUM(TUTAR) AS TOPLAM FROM musterisenetdetay WHERE SIRKOD = ?"},
    {"CEK", "SELECT SATICIKODU, SUM(TUTAR) AS TOPLAM FROM mustericekdetay WHERE SIRKOD = ?"},
    {"SENETTAHSIL",
     "SELECT SATICIKODU, SUM(TUTAR) AS TOPLAM FROM musterisenetdetayhareketleri WHERE SIRKOD = ?"},
    {"IADE", "SELECT SATICIKODU, SUM(GENTUT) AS TOPLAM FROM stkfis WHERE SIRKOD = ? AND FISTUR = 21"},
    {"PESINSATIS",
     "SELECT SATICIKODU, SUM(GENTUT) AS TOPLAM FROM stkfis WHERE SIRKOD = ? AND FISTUR = 20 "
     "AND ODMTURU = 'PEŞİN'"},
    {"VERESIYESATIS",
     "SELECT SATICIKODU, SUM(GENTUT) AS TOPLAM FROM stkfis WHERE SIRKOD = ? AND FISTUR = 20 "
     "AND ODMTURU = 'VERESİYE'"},
    {"SATISTAHSILAT",
     "SELECT SATICIKODU, SUM(TUTAR) AS TOPLAM FROM tahsilatdetay WHERE SIRKOD = ? "
     "AND BANKAADI = 'SATIŞLARDAN'"},
    {"BAKIYETAHSILAT",
     "SELECT SATICIKODU, SUM(TUTAR) AS TOPLAM FROM tahsilatdetay WHERE SIRKOD = ? "
     "AND BANKAADI = 'BAKİYEDEN'"},
    {"ODEME", "SELECT SATICIKODU, SUM(TUTAR) AS TOPLAM FROM odemedetay WHERE SIRKOD = ?"},
};

const QStringList& evaluationFields() {
    static const QStringList fields{QStringLiteral("KODU"),          QStringLiteral("ADI"),
                                    QStringLiteral("SATIS"),         QStringLiteral("IADE"),
                                    QStringLiteral("PESINSATIS"),    QStringLiteral("VERESIYESATIS"),
                                    QStringLiteral("SATISTAHSILAT"), QStringLiteral("BAKIYETAHSILAT"),
                                    QStringLiteral("ODEME"),         QStringLiteral("SENETTAHSIL"),
                                    QStringLiteral("SENET"),         QStringLiteral("CEK"),
                                    QStringLiteral("KALAN")};
    return fields;
}

// "Toplam Nakit": sales and what came in, less what went out on credit, in notes and in payments; returns
// take no part.
money::Money cashOf(const QHash<QString, money::Money>& sums) {
    // A field without a sum is missing from the hash; value() then gives a default Money, so
    // absent fields need no test.
    const auto v = [&sums](const char* field) { return sums.value(QString::fromLatin1(field)); };
    // Sales of 1000, sold 600 as PESINSATIS and 400 as VERESIYESATIS, with 600 in SATISTAHSILAT,
    // 150 in BAKIYETAHSILAT and 50 in ODEME, give 1000 + 750 - 1050 = 700: the 750 collected less
    // the 50 paid out.
    return v("SATIS") + (v("SATISTAHSILAT") + v("CEK") + v("BAKIYETAHSILAT") + v("SENETTAHSIL")) -
           (v("PESINSATIS") + v("VERESIYESATIS") + v("SENET") + v("ODEME"));
}

}  // namespace

// Feeds both the choice box and the rows, so the two agree in content and code order.
std::vector<Representative> representativesOf(db::Database& db, const QString& company) {
    std::vector<Representative> found;
    for (const QVariantMap& row :
         db.rows(QStringLiteral("SELECT KODU, ADI FROM satici WHERE SIRKOD = ? ORDER BY KODU"), {company}))
        found.push_back(
            {row.value(QStringLiteral("KODU")).toDouble(), row.value(QStringLiteral("ADI")).toString()});
    return found;
}

std::vector<QVariantMap> representativeEvaluationRows(db::Database& db, const QString& company,
                                                      const QDate& from, const QDate& to,
                                                      const std::optional<Representative>& chosen) {
    // A chosen representative is taken as given, name included, without reading satici again, and
    // gets a row even when no source has a sum for the code.
    const std::vector<Representative> listed =
        chosen ? std::vector<Representative>{*chosen} : representativesOf(db, company);
    // One code becomes a range of itself, so the same statement serves one representative and all
    // of them: 7 to 7, or -100 to 9999999.
    const double low = chosen ? chosen->code : kAllRepresentatives;
    const double high = chosen ? chosen->code : 9999999;
    // Runs parallel to `listed`: sums[i] belongs to listed[i], also where two have the same code.
    std::vector<QHash<QString, money::Money>> sums(listed.size());
    for (const Source& source : kSources) {
        // The statement is read as UTF-8, as Latin-1 would garble the Turkish letters in values
        // such as 'PEŞİN' and the comparison would fail.
        const QString sql =
            QString::fromUtf8(source.sql) + QStringLiteral(
                                                " AND FISTAR BETWEEN ? AND ? AND SATICIKODU BETWEEN ? AND ? "
                                                "GROUP BY SATICIKODU");
        for (const QVariantMap& row : db.rows(sql, {company, from, to, low, high})) {
            // A sum whose code matches nobody listed falls through the loop below and enters
            // neither a row nor the total.
            const double code = row.value(QStringLiteral("SATICIKODU")).toDouble();
            // Two representatives of one code: the first takes it all.
            for (std::size_t i = 0; i < listed.size(); ++i)
                if (listed[i].code == code) {
                    sums[i][QString::fromLatin1(source.field)] +=
                        money::Money::fromDouble(row.value(QStringLiteral("TOPLAM")).toDouble());
                    break;
                }
        }
    }
    std::vector<QVariantMap> rows;
    QHash<QString, money::Money> totals;
    for (std::size_t i = 0; i < listed.size(); ++i) {
        QVariantMap row{{QStringLiteral("KODU"), listed[i].code}, {QStringLiteral("ADI"), listed[i].name}};
        // Only fields that had a sum are written: a representative without returns has no IADE key
        // in the row, while the total row gets every source's field, zero or not. The same pass
        // builds the totals, so they cover exactly the rows listed.
        for (auto it = sums[i].cbegin(); it != sums[i].cend(); ++it) {
            row.insert(it.key(), it.value().toDouble());
            totals[it.key()] += it.value();
        }
        row.insert(QStringLiteral("KALAN"), cashOf(sums[i]).toDouble());
        rows.push_back(std::move(row));
    }
    // The declaration's rowStyle finds this row by the text "TOPLAM" in ADI, so the two must
    // change together.
    QVariantMap total{{QStringLiteral("KODU"), QVariant()},
                      {QStringLiteral("ADI"), QStringLiteral("TOPLAM")}};
    for (const Source& source : kSources)
        total.insert(QString::fromLatin1(source.field),
                     totals.value(QString::fromLatin1(source.field)).toDouble());
    // Worked out from the totals rather than added up from the rows; as cashOf only adds and
    // subtracts, it comes to the same.
    total.insert(QStringLiteral("KALAN"), cashOf(totals).toDouble());
    // Added even when nobody is listed, so the result has at least this row.
    rows.push_back(std::move(total));
    return rows;
}

report_form::ReportDeclaration representativeEvaluationDeclaration() {
    report_form::ReportDeclaration d;
    d.className = QString::fromLatin1(kRepresentativeEvaluationClass);
    d.caption = QStringLiteral("Müşteri Temsilcisi Değerlendirme Raporu");
    d.filters = {
        report_form::DateRangeFilter{QStringLiteral("Tarih")},
        report_form::ChoiceFilter{QStringLiteral("representative"), QStringLiteral("Müşteri Temsilcisi"),
                                  [](session::FormContext& ctx) {
                                      std::vector<report_form::Choice> entries{
                                          {QStringLiteral("Tüm Satıcılar"), kAllRepresentatives}};
                                      // Without a database the box still offers the entry for
                                      // everyone.
                                      if (!ctx.database())
                                          return entries;
                                      for (const Representative& r :
                                           representativesOf(*ctx.database(), ctx.sirketBilgileri().SIRKOD))
                                          entries.push_back({r.name, r.code});
                                      return entries;
                                  }}};
    d.datasetName = QStringLiteral("rx");
    d.fields = evaluationFields();
    d.columns = {{QStringLiteral("KODU"), QStringLiteral("Kodu")},
                 {QStringLiteral("ADI"), QStringLiteral("Müşteri Temsilcisi")},
                 {QStringLiteral("SATIS"), QStringLiteral("Satış Toplamı"), kAmountMask},
                 {QStringLiteral("IADE"), QStringLiteral("Satış İade"), kAmountMask},
                 {QStringLiteral("PESINSATIS"), QStringLiteral("Peşin Satış"), kAmountMask},
                 {QStringLiteral("VERESIYESATIS"), QStringLiteral("Veresiye Satış"), kAmountMask},
                 {QStringLiteral("SATISTAHSILAT"), QStringLiteral("Peşin Tahsilat"), kAmountMask},
                 {QStringLiteral("BAKIYETAHSILAT"), QStringLiteral("Bakiyeden Tahsilat"), kAmountMask},
                 {QStringLiteral("ODEME"), QStringLiteral("Ödeme Çıkışı"), kAmountMask},
                 {QStringLiteral("SENETTAHSIL"), QStringLiteral("Senet Tahsilatı"), kAmountMask},
                 {QStringLiteral("SENET"), QStringLiteral("Senet Toplamı"), kAmountMask},
                 {QStringLiteral("CEK"), QStringLiteral("Çek Toplamı"), kAmountMask},
                 {QStringLiteral("KALAN"), QStringLiteral("Toplam Nakit"), kAmountMask}};
    d.rowStyle = [](const QVariantMap& row) {
        browse::RowStyle style;
        style.bold = true;
        if (row.value(QStringLiteral("ADI")).toString() == QStringLiteral("TOPLAM"))
            style.background = QColor(178, 178, 178);
        return style;
    };
    d.summaryName = QStringLiteral("ozet");
    d.summaryFields = {QStringLiteral("BTARIH"), QStringLiteral("STARIH"), QStringLiteral("SATICI")};
    d.templateFile = QStringLiteral("WRAPOR\\saticidegerlendirme.prt");
    // An unlisted window prints an empty report.
    d.emptyPrintMessage.clear();  // prints its empty result, headings included
    d.exportButtonCaption = QString();
    d.list = [](const report_form::ListRequest& list) {
        const QString company = list.ctx.sirketBilgileri().SIRKOD;
        const report_form::Choice choice = list.filters.choice(QStringLiteral("representative"));
        std::optional<Representative> chosen;
        // Neither a choice without a value nor the entry for everyone sets `chosen`, and the row
        // builder then lists all representatives.
        if (choice.value.isValid() && choice.value.toDouble() != kAllRepresentatives)
            chosen = Representative{choice.value.toDouble(), choice.text};
        report_form::ListResult result;
        result.summary = {{QStringLiteral("BTARIH"), list.filters.from},
                          {QStringLiteral("STARIH"), list.filters.to},
                          {QStringLiteral("SATICI"),
                           choice.text.isEmpty() ? QStringLiteral("Tüm Satıcılar") : choice.text}};
        result.rows =
            representativeEvaluationRows(list.db, company, list.filters.from, list.filters.to, chosen);
        return result;
    };
    return d;
}

}  // namespace zitra::reports
