#pragma once

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QVariantMap>
#include <algorithm>
#include <initializer_list>
#include <vector>

#include "testing/program_home.h"
#include "testing/test_database.h"

namespace zitra::production::test {

// Every recipe and order table, emptied before a test builds its own recipes and orders.
inline const char* const kRecipeAndOrderTables[] = {"uretimrecetesiana",
                                                    "uretim_recetesi_ciktidetay",
                                                    "uretim_recetesi_ciktidetaykirilim",
                                                    "uretimrecetesi_girdi_detay",
                                                    "uretimrecetesi_masraf_detay",
                                                    "uretim_recetesi_arackullanim_detayi",
                                                    "isemri_uretimrecetesiana",
                                                    "isemri_uretim_recetesi_ciktidetay",
                                                    "isemri_uretim_recetesi_ciktidetaykirilim",
                                                    "isemri_uretimrecetesi_girdi_detay",
                                                    "isemri_uretimrecetesi_masraf_detay",
                                                    "isemri_uretimfisleri"};

inline void clearRecipesAndOrders() {
    for (const char* table : kRecipeAndOrderTables)
        testing::testDatabase().exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(table)));
}

// Every row of the recipe and order tables, each with its table's name, in one order whatever the order
// the server returns them in: two calls compare equal when nothing was written between them.
inline std::vector<QVariantMap> everyRecipeAndOrderRow() {
    std::vector<QVariantMap> rows;
    for (const char* table : kRecipeAndOrderTables) {
        const QString name = QString::fromLatin1(table);
        for (auto row : testing::testDatabase().rows(QStringLiteral("SELECT * FROM %1").arg(name))) {
            row.insert(QStringLiteral("@table"), name);
            rows.push_back(row);
        }
    }
    const auto text = [](const QVariantMap& row) {
        QString all;
        for (auto it = row.cbegin(); it != row.cend(); ++it)
            all += it.key() + QLatin1Char('=') + it.value().toString() + QLatin1Char(';');
        return all;
    };
    std::sort(rows.begin(), rows.end(),
              [&](const QVariantMap& a, const QVariantMap& b) { return text(a) < text(b); });
    return rows;
}

// A program folder of its own for a test that prints: the named delivered templates ("WRAPOR/x.prt") copied
// from the sources into it, for as long as the value lives.
class DeliveredTemplates {
  public:
    explicit DeliveredTemplates(std::initializer_list<const char*> files) {
        qputenv("ZITRA_HOME", home_.path().toUtf8());
        for (const char* file : files) {
            const QString name = QString::fromLatin1(file);
            QDir(home_.path()).mkpath(name.section(QLatin1Char('/'), 0, 0));
            QFile::copy(QDir(testing::sourceDir()).filePath(QStringLiteral("share/") + name),
                        home_.filePath(name));
        }
    }
    ~DeliveredTemplates() { zitra::testing::restoreProgramHome(); }

  private:
    QTemporaryDir home_;
};

}  // namespace zitra::production::test
