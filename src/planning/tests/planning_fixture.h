#pragma once

// Recipes, orders, stock cards and demand lines written straight into the test database for the planning
// reports and the recipe update.

#include <QDate>
#include <QString>
#include <QVariantMap>

#include <vector>

#include "testing/test_context.h"
#include "testing/test_database.h"

namespace zitra::planning::test {

inline const QString kFirm = QString::fromLatin1(testing::kCompany);

inline void clearPlanningInputs() {
    testing::clearTables({"uretimrecetesiana", "uretimrecetesi_girdi_detay", "uretimrecetesi_masraf_detay",
                          "uretim_recetesi_ciktidetay", "uretim_recetesi_arackullanim_detayi", "stok",
                          "irsstkdet", "uretimplanlamadetay", "isemri_uretimrecetesiana",
                          "isemri_uretimrecetesi_masraf_detay", "isemri_uretim_recetesi_arackullanim_detayi",
                          "isemri_uretim_recetesi_rotahareketleri"});
}

// One row into `table`: the company and period keys 1 besides the given columns.
inline void insertRow(const char* table, QVariantMap row, bool periodKeys = true) {
    row.insert(QStringLiteral("SIRKOD"), kFirm);
    if (periodKeys) {
        row.insert(QStringLiteral("DONEM"), 1);
        row.insert(QStringLiteral("DONEMKODU"), 1);
    }
    QStringList names;
    QStringList marks;
    QVariantList values;
    for (auto it = row.cbegin(); it != row.cend(); ++it) {
        names << QStringLiteral("`%1`").arg(it.key());
        marks << QStringLiteral("?");
        values << it.value();
    }
    testing::testDatabase().exec(
        QStringLiteral("INSERT INTO `%1` (%2) VALUES (%3)")
            .arg(QString::fromLatin1(table), names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
        values);
}

inline void stockCard(const QString& code, QVariantMap columns) {
    columns.insert(QStringLiteral("KODU"), code);
    if (!columns.contains(QStringLiteral("ADI")))
        columns.insert(QStringLiteral("ADI"), code + QStringLiteral(" ADI"));
    insertRow("stok", columns);
}

inline void recipe(const QString& code, const QString& name, const QString& product,
                   QVariantMap columns = {}) {
    columns.insert(QStringLiteral("RECETE_KODU"), code);
    columns.insert(QStringLiteral("RECETE_ADI"), name);
    columns.insert(QStringLiteral("MALZEME_KODU"), product);
    if (!columns.contains(QStringLiteral("RECETETURU")))
        columns.insert(QStringLiteral("RECETETURU"), QStringLiteral("NORMAL"));
    insertRow("uretimrecetesiana", columns);
}

// A line of one of the recipe's own tables (inputs, expenses, tools, outputs).
inline void recipeLine(const char* table, const QString& code, const QString& name, const QString& product,
                       int line, QVariantMap columns) {
    columns.insert(QStringLiteral("RECETE_KODU"), code);
    columns.insert(QStringLiteral("RECETE_ADI"), name);
    columns.insert(QStringLiteral("MALKODU"), product);
    columns.insert(QStringLiteral("SIRA"), line);
    insertRow(table, columns);
}

inline QVariantMap firstRow(const QString& sql, const QVariantList& values = {}) {
    const auto rows = testing::testDatabase().rows(sql, values);
    return rows.empty() ? QVariantMap{} : rows.front();
}

// The rows of a listing as "kind:code", an empty separator row as "-".
inline QStringList rowShape(const std::vector<QVariantMap>& rows) {
    QStringList out;
    for (const QVariantMap& row : rows)
        out << (row.isEmpty() ? QStringLiteral("-")
                              : row.value(QStringLiteral("ACIKLAMA")).toString() + QLatin1Char(':') +
                                    row.value(QStringLiteral("MALZEME_KODU")).toString());
    return out;
}

// The seeded administrator logged in with the period keys the login sets.
inline void logInForPlanning(testing::TestContext& run) {
    run.logInAdministrator();
    run.session.SirketBilgileri.DONEM = 1;
    run.session.SirketBilgileri.DONEMKODU = 1;
}

}  // namespace zitra::planning::test
