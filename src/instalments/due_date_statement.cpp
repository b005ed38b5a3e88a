#include "instalments/due_date_statement.h"

#include "text/source_text.h"

namespace zitra::instalments {

namespace {

using text::s;

// The conditions of a criterion after the company and account; `reference` is bound once where it is used.
QString criterionCondition(DueCriterion criterion) {
    switch (criterion) {
        case DueCriterion::NotYetDue:
            return s(" AND VADETAR > ? AND KALAN > 0 AND BANKAKODU < 1");
        case DueCriterion::DueOn:
            return s(" AND VADETAR = ? AND KALAN > 0 AND BANKAKODU < 1");
        case DueCriterion::Overdue:
            return s(" AND VADETAR < ? AND KALAN > 0 AND BANKAKODU < 1");
        case DueCriterion::AllOpen:
            return s(" AND KALAN > 0 AND BANKAKODU < 1");
        case DueCriterion::Everything:
            return {};
        case DueCriterion::Banked:
            return s(" AND BANKAKODU > 0");
    }
    return {};
}

bool usesReference(DueCriterion criterion) {
    return criterion == DueCriterion::NotYetDue || criterion == DueCriterion::DueOn ||
           criterion == DueCriterion::Overdue;
}

}  // namespace

QString criterionText(DueCriterion criterion) {
    switch (criterion) {
        case DueCriterion::NotYetDue:
            return s("VADESİ DOLMAMIŞ TAKSİTLER");
        case DueCriterion::DueOn:
            return s("VADESİ DOLMUŞ TAKSİTLER");
        case DueCriterion::Overdue:
            return s("VADESİ GEÇMİŞ TAKSİTLER");
        case DueCriterion::AllOpen:
            return s("TAKSİT LİSTESİ");
        default:
            return {};
    }
}

std::vector<QVariantMap> dueDateStatement(db::Database& db, const QString& company, double account,
                                          const QDate& reference, DueCriterion criterion) {
    QVariantList params{company, account};
    if (usesReference(criterion))
        params << reference;
    return db.rows(
        s("SELECT MIN(VADETAR) AS VADETAR, YEAR(VADETAR) AS AY, MONTH(VADETAR) AS YIL, "
          "MAX(TAHSILTARIHI) AS TAHSILTARIHI, SUM(SENETTUTARI) AS SENETTUTARI, SUM(ODENEN) AS ODENEN, "
          "SUM(DOVIZTUTAR) AS VADEVARKI, SUM(KALAN) AS KALAN FROM kredistkdet WHERE SIRKOD = ? AND "
          "FIRKOD = ?") +
            criterionCondition(criterion) +
            s(" GROUP BY YEAR(VADETAR), MONTH(VADETAR) ORDER BY MIN(VADETAR)"),
        params);
}

std::vector<QVariantMap> collectionMovements(db::Database& db, const QString& company, double account) {
    return db.rows(s("SELECT FISTAR, FIRKOD, MAX(FIRADI) AS FIRADI, SUM(TUTAR) AS TUTAR FROM tahsilatdetay "
                     "WHERE SIRKOD = ? AND FIRKOD = ? AND TUTAR > 0 GROUP BY FISTAR, FIRKOD ORDER BY FISTAR"),
                   {company, account});
}

std::vector<QVariantMap> collectionsOfDay(db::Database& db, const QString& company, double account,
                                          const QDate& day, bool byDescription) {
    if (byDescription)
        return db.rows(s("SELECT FISTAR, FIRKOD, ACIKLAMA, SUM(TUTAR) AS TUTAR FROM tahsilatdetay WHERE "
                         "SIRKOD = ? AND FIRKOD = ? AND FISTAR = ? AND TUTAR > 0 GROUP BY FISTAR, FIRKOD, "
                         "ACIKLAMA ORDER BY ACIKLAMA"),
                       {company, account, day});
    return db.rows(s("SELECT FISTAR, FIRKOD, SUM(TUTAR) AS TUTAR FROM tahsilatdetay WHERE SIRKOD = ? AND "
                     "FIRKOD = ? AND FISTAR = ? AND TUTAR > 0 GROUP BY FISTAR, FIRKOD"),
                   {company, account, day});
}

std::optional<QVariantMap> neighbourAccount(db::Database& db, const QString& company,
                                            std::optional<double> from, bool forward) {
    const QString columns = s("SELECT FIRKOD, FIRMAADI, ADRES1, TELEFON1 FROM firma WHERE SIRKOD = ?");
    std::vector<QVariantMap> rows;
    if (!from)
        rows = db.rows(columns + s(" ORDER BY FIRKOD LIMIT 1"), {company});
    else if (forward)
        rows = db.rows(columns + s(" AND FIRKOD > ? ORDER BY FIRKOD LIMIT 1"), {company, *from});
    else
        rows = db.rows(columns + s(" AND FIRKOD < ? ORDER BY FIRKOD DESC LIMIT 1"), {company, *from});
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

}  // namespace zitra::instalments
