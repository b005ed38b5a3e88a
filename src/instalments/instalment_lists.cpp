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
    // account cards join the result rows only. Left to itself the server reads the plan rows through the
    // narrower customer-and-due-date index and fetches each row's amount from the table, several times slower
    // over a million rows: the covering index is named. The chosen column and the total are taken there too,
    // so the rows come back as the list shows them.
    const auto shown = [column](BalanceColumn one) { return column == BalanceColumn::All || column == one; };
    const QVariantList kept{shown(BalanceColumn::Overdue), shown(BalanceColumn::DueToday),
                            shown(BalanceColumn::NotYetDue)};
    std::vector<QVariantMap> rows = db.rows(
        s("SELECT FIRKOD, FIRMAADI, TELEFON, CEPTEL, GECMIS, GELEN, GELECEK, COALESCE(GECMIS, 0) + "
          "COALESCE(GELEN, 0) + COALESCE(GELECEK, 0) AS TOPLAM FROM (SELECT d.FIRKOD, f.FIRMAADI, f.TELEFON1 "
          "AS TELEFON, f.TELEFON2 AS CEPTEL, IF(?, d.GECMIS, NULL) AS GECMIS, IF(?, d.GELEN, NULL) AS GELEN, "
          "IF(?, d.GELECEK, NULL) AS GELECEK FROM (SELECT FIRKOD, SUM(CASE WHEN VADETAR < ? THEN KALAN END) "
          "AS GECMIS, SUM(CASE WHEN VADETAR = ? THEN KALAN END) AS GELEN, SUM(CASE WHEN VADETAR > ? THEN "
          "KALAN END) AS GELECEK FROM kredistkdet FORCE INDEX (ix_sirkod_firkod_balance) WHERE SIRKOD = ? "
          "AND FIRKOD BETWEEN ? AND ? AND FIRKOD > 0 AND KALAN > 0 AND BANKAKODU < 1 AND VADETAR IS NOT "
          "NULL GROUP BY FIRKOD HAVING GECMIS IS NOT NULL OR GELEN IS NOT NULL OR GELECEK IS NOT NULL) d "
          "LEFT JOIN firma f ON f.SIRKOD = ? AND f.FIRKOD = d.FIRKOD) b ORDER BY "
          "FIRKOD"),
        kept + QVariantList{reference, reference, reference, company, fromCode, toCode, company});
    // An amount the customer has none of stays empty rather than a typed zero.
    static const QStringList amounts{s("GECMIS"), s("GELEN"), s("GELECEK")};
    for (QVariantMap& row : rows)
        for (const QString& amount : amounts)
            if (auto cell = row.find(amount); cell != row.end() && cell->isNull())
                *cell = QVariant();
    return rows;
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
