/*
 * Gives instalment tests a fixture over the test database. Before each test the tables are emptied
 * and two accounts are inserted under the test company. Tests then build a sale through the
 * production calls with savedSale, and read back what was stored with value, count and planRow,
 * which share one database reference and, in count and planRow, filter on that company.
 */
#pragma once

#include <gtest/gtest.h>

#include <QDate>
#include <QString>
#include <QVariant>

#include "db/database.h"
#include "instalments/instalment_collection.h"
#include "instalments/instalment_sales.h"
#include "testing/test_database.h"

namespace zitra::instalments::test {

inline QString company() {
    return QString::fromUtf8(zitra::testing::kCompany);
}

inline QString u(const char* text) {
    return QString::fromUtf8(text);
}

// Empty sale, plan, delivery, collection and account tables; two customers and a cash box.
class InstalmentsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        zitra::testing::clearTables(
            {"kredistkfis", "kredistkdet", "teslimat", "tahsilatdetay", "firma", "cop", "kasatnm"});
        // Accounts 10 and 11 differ on purpose in VADESURESI (0 and 15) and FAIZORANI (2 and 0);
        // the company is bound once per row.
        exec(QStringLiteral(
                 "INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, ADRES1, VADESURESI, FAIZORANI) VALUES "
                 "(?, 10, 'LİMON A.Ş.', 'Mersin', 0, 2), (?, 11, 'PORTAKAL LTD', 'Adana', 15, 0)"),
             {company(), company()});
    }

    SaleActor actor() const { return {company(), QStringLiteral("1"), u("Yönetici"), QDate(2025, 3, 10)}; }

    void exec(const QString& sql, const QVariantList& params = {}) { db.exec(sql, params); }
    QVariant value(const QString& sql, const QVariantList& params = {}) { return db.scalar(sql, params); }
    int count(const char* table) {
        // A table name cannot be a bound parameter, so it is spliced into the text; the table
        // needs a SIRKOD column.
        return value(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE SIRKOD = ?").arg(QLatin1String(table)),
                     {company()})
            .toInt();
    }
    QVariantMap planRow(double fisno, double sira) {
        const auto rows = db.rows(
            QStringLiteral(
                "SELECT * FROM kredistkdet WHERE SIRKOD = ? AND FISTUR = 20 AND FISNO = ? AND SIRA = ?"),
            {company(), fisno, sira});
        // No matching row gives an empty map, so a test can check for absence.
        return rows.empty() ? QVariantMap{} : rows.front();
    }

    // A saved sale of `account` whose plan is the given amounts due on the given dates.
    InstalmentSale savedSale(double account, const std::vector<std::pair<double, QDate>>& instalments) {
        InstalmentSale sale = startSale(db, actor());
        // The lookup result is dereferenced unchecked, so the account must exist, such as 10 or 11
        // from SetUp.
        takeAccount(db, sale, *saleAccount(db, company(), account));
        double total = 0;
        for (const auto& [amount, due] : instalments) {
            QVariantMap& row = appendPlanRow(db, sale);
            row.insert(u("SENETTUTARI"), amount);
            row.insert(u("VADETAR"), due);
            total += amount;
        }
        // Instalments of 100 and 50 put 150 in both header fields.
        sale.header.insert(u("FATURATUTARI"), total);
        sale.header.insert(u("BAKIYE"), total);
        const PlanOutcome outcome = saveSale(db, actor(), sale);
        // EXPECT rather than ASSERT, which cannot be used in a function returning a value; after a
        // failure the sale is still returned.
        EXPECT_TRUE(outcome.done()) << outcome.message.toStdString();
        return sale;
    }

    db::Database& db = zitra::testing::testDatabase();
};

}  // namespace zitra::instalments::test
