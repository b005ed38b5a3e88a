#include "instalments/instalment_lists.h"

#include <QStringList>

#include "text/source_text.h"

namespace zitra::instalments {

namespace {

using text::s;

}  // namespace

const QStringList& monthFields() {
    static const QStringList fields{s("OCAK"),  s("SUBAT"),   s("MART"),   s("NISAN"),
                                    s("MAYIS"), s("HAZIRAN"), s("TEMMUZ"), s("AGUSTOS"),
                                    s("EYLUL"), s("EKIM"),    s("KASIM"),  s("ARALIK")};
    return fields;
}

const QStringList& monthCaptions() {
    static const QStringList captions{s("Ocak"),  s("Şubat"),   s("Mart"),   s("Nisan"),
                                      s("Mayıs"), s("Haziran"), s("Temmuz"), s("Ağustos"),
                                      s("Eylül"), s("Ekim"),    s("Kasım"),  s("Aralık")};
    return captions;
}

std::vector<QVariantMap> customerBalances(db::Database& db, const QString& company, double fromCode,
                                          double toCode, const QDate& reference, BalanceColumn column) {
    // The three sums per customer first, from the index alone, each empty where the customer has none; the
    // account cards join the result rows only.
    std::vector<QVariantMap> rows = db.rows(
        s("SELECT d.FIRKOD, f.FIRMAADI, f.TELEFON1 AS TELEFON, f.TELEFON2 AS CEPTEL, d.GECMIS, d.GELEN, "
          "d.GELECEK "
          "FROM (SELECT FIRKOD, SUM(CASE WHEN VADETAR < ? THEN KALAN END) AS GECMIS, "
          "SUM(CASE WHEN VADETAR = ? THEN KALAN END) AS GELEN, SUM(CASE WHEN VADETAR > ? THEN KALAN END) AS "
          "GELECEK "
          "FROM kredistkdet WHERE SIRKOD = ? AND FIRKOD BETWEEN ? AND ? AND FIRKOD > 0 AND KALAN > 0 AND "
          "BANKAKODU < 1 AND VADETAR IS NOT NULL GROUP BY FIRKOD) d LEFT JOIN firma f ON f.SIRKOD = ? AND "
          "f.FIRKOD = d.FIRKOD ORDER BY d.FIRKOD"),
        {reference, reference, reference, company, fromCode, toCode, company});
    const QStringList amounts{s("GECMIS"), s("GELEN"), s("GELECEK")};
    std::vector<QVariantMap> listed;
    for (QVariantMap& row : rows) {
        if (row.value(s("GECMIS")).isNull() && row.value(s("GELEN")).isNull() &&
            row.value(s("GELECEK")).isNull())
            continue;
        double total = 0;
        for (int i = 0; i < amounts.size(); ++i) {
            // An amount the customer has none of stays empty rather than a typed zero.
            if (row.value(amounts[i]).isNull() ||
                (column != BalanceColumn::All && static_cast<int>(column) != i))
                row.insert(amounts[i], QVariant());
            total += row.value(amounts[i]).toDouble();
        }
        row.insert(s("TOPLAM"), total);
        listed.push_back(std::move(row));
    }
    return listed;
}

std::vector<QVariantMap> dueBetween(db::Database& db, const QString& company, const QDate& from,
                                    const QDate& to) {
    return db.rows(
        s("SELECT d.FIRKOD, f.FIRMAADI, SUM(d.KALAN) AS TUTAR, f.TELEFON1 AS TELEFON, f.SEHIR, "
          "f.KEFILUNVANI AS KEFILADI, f.KEFILTELEFON FROM kredistkdet d JOIN firma f ON f.SIRKOD = "
          "d.SIRKOD AND f.FIRKOD = d.FIRKOD WHERE d.SIRKOD = ? AND d.VADETAR BETWEEN ? AND ? AND "
          "d.BANKAKODU < 1 AND d.KALAN > 1 GROUP BY d.FIRKOD ORDER BY d.FIRKOD"),
        {company, from, to});
}

std::vector<QVariantMap> monthSpread(db::Database& db, const QString& company, const QDate& from,
                                     const QDate& to, MonthSpread spread) {
    const bool byBank = spread == MonthSpread::InstalmentsByBank || spread == MonthSpread::SalesByBank;
    const bool bySale = spread == MonthSpread::SalesByCustomer || spread == MonthSpread::SalesByBank;
    const QString date = bySale ? s("FISTAR") : s("VADETAR");
    QString months;
    for (int month = 1; month <= 12; ++month)
        months += s(", SUM(CASE WHEN MONTH(%1) = %2 THEN KALAN ELSE 0 END) AS %3")
                      .arg(date)
                      .arg(month)
                      .arg(monthFields().at(month - 1));
    const QString group = byBank ? s("BANKAKODU") : s("FIRKOD, FIRMAADI");
    return db.rows(s("SELECT ") + group + months +
                       s(", SUM(KALAN) AS TOPLAM FROM kredistkdet WHERE SIRKOD = ? AND ") + date +
                       s(" BETWEEN ? AND ? AND KALAN > 0 AND ") +
                       (byBank ? s("BANKAKODU > 0") : s("BANKAKODU < 1")) + s(" GROUP BY ") + group +
                       s(" ORDER BY ") + (byBank ? s("BANKAKODU") : s("FIRKOD, FIRMAADI")),
                   {company, from, to});
}

}  // namespace zitra::instalments
