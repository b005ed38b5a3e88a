#include "floors/instalment_balance_floor.h"

#include <gtest/gtest.h>

#include <QStringList>

#include "instalments/instalment_lists.h"
#include "testing/test_database.h"

namespace zitra::bench {
namespace {

const QDate kReference(2025, 6, 1);

QString u(const char* text) {
    return QString::fromUtf8(text);
}

QString company() {
    return QString::fromUtf8(testing::kCompany);
}

QString amount(const QVariant& value) {
    return value.isNull() ? QString() : QString::number(value.toDouble(), 'f', 2);
}

// A floor row as the list's row would show it: its amounts, and their total with an empty one as 0.
QString shown(const BalanceFloorRow& row) {
    const double total = row.overdue.toDouble() + row.dueToday.toDouble() + row.notYetDue.toDouble();
    return QStringList{QString::number(row.customer), row.name.toString(),           row.telephone.toString(),
                       row.mobile.toString(),         amount(row.overdue),           amount(row.dueToday),
                       amount(row.notYetDue),         QString::number(total, 'f', 2)}
        .join(u("|"));
}

QString shown(const QVariantMap& row) {
    QStringList cells{QString::number(row.value(u("FIRKOD")).toDouble()), row.value(u("FIRMAADI")).toString(),
                      row.value(u("TELEFON")).toString(), row.value(u("CEPTEL")).toString()};
    for (const char* column : {"GECMIS", "GELEN", "GELECEK", "TOPLAM"}) cells << amount(row.value(u(column)));
    return cells.join(u("|"));
}

// The benchmark's floor stands beside the list only if both give the same rows: seeded here with every kind
// of plan row the list must tell apart.
TEST(InstalmentBalanceFloor, givesTheListsRowsAndTotals) {
    db::Database& db = testing::testDatabase();
    testing::clearTables({"kredistkdet", "firma"});
    db.exec(u("INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, TELEFON1, TELEFON2) VALUES (?, 10, 'LİMON A.Ş.', "
              "'555', '533'), (?, 11, 'PORTAKAL LTD', NULL, '532'), (?, 12, 'MANDALİNA', '444', NULL), "
              "(?, 14, 'GREYFURT', '333', '322'), (?, 40, 'DIŞARIDA', '1', '2')"),
            {company(), company(), company(), company(), company()});
    struct Plan {
        double customer;
        QDate due;
        double open;
        double bank;
    };
    const std::vector<Plan> plans{
        {10, QDate(2025, 1, 1), 100.25, 0},                                    // overdue
        {10, QDate(2025, 5, 31), 0.10, 0},                                     // overdue, the day before
        {10, QDate(2025, 6, 1), 0.20, 0},                                      // due on the day
        {10, QDate(2025, 6, 2), 40, 0},                                        // not yet due, the day after
        {10, QDate(2025, 1, 1), 0, 0},                                         // collected
        {10, QDate(2025, 1, 1), 500, 2},                                       // a bank's
        {11, QDate(2026, 1, 1), 70.55, 0},                                     // only not yet due
        {12, QDate(2025, 6, 1), 33.33, 0},                                     // only due on the day
        {12, QDate(2025, 6, 1), 66.67, 0},  {13, QDate(2024, 1, 1), 12.5, 0},  // no account card
        {14, QDate(2024, 1, 1), 80, 1},  // only a bank's and a collected one: no row
        {14, QDate(2024, 1, 1), 0, 0},      {40, QDate(2024, 1, 1), 9, 0},  // outside the codes
    };
    int number = 0;
    for (const Plan& plan : plans)
        db.exec(u("INSERT INTO kredistkdet (SIRKOD, FISTUR, FISNO, SIRA, FIRKOD, FIRMAADI, FISTAR, VADETAR, "
                  "SENETTUTARI, KALAN, BANKAKODU) VALUES (?, 20, ?, 1, ?, 'MÜŞTERİ', '2023-12-01', ?, ?, ?, "
                  "?)"),
                {company(), ++number, plan.customer, plan.due, plan.open, plan.open, plan.bank});
    // Rows without a due date fall in none of the three sums: they neither add to a customer's row nor make
    // one of their own.
    db.exec(
        u("INSERT INTO kredistkdet (SIRKOD, FISTUR, FISNO, SIRA, FIRKOD, FIRMAADI, FISTAR, VADETAR, "
          "SENETTUTARI, KALAN, BANKAKODU) VALUES (?, 20, 100, 1, 10, 'MÜŞTERİ', '2023-12-01', NULL, 7, 7, "
          "0), (?, 20, 101, 1, 15, 'MÜŞTERİ', '2023-12-01', NULL, 5, 5, 0)"),
        {company(), company()});

    const auto list =
        instalments::customerBalances(db, company(), 1, 20, kReference, instalments::BalanceColumn::All);
    const auto floor = customerBalanceFloor(db, company(), 1, 20, kReference);
    QStringList listed, floored;
    double listTotals[4] = {}, floorTotals[4] = {};
    for (const QVariantMap& row : list) {
        listed << shown(row);
        int i = 0;
        for (const char* column : {"GECMIS", "GELEN", "GELECEK", "TOPLAM"})
            listTotals[i++] += row.value(u(column)).toDouble();
    }
    for (const BalanceFloorRow& row : floor) {
        floored << shown(row);
        floorTotals[0] += row.overdue.toDouble();
        floorTotals[1] += row.dueToday.toDouble();
        floorTotals[2] += row.notYetDue.toDouble();
        floorTotals[3] += row.overdue.toDouble() + row.dueToday.toDouble() + row.notYetDue.toDouble();
    }
    EXPECT_EQ(listed, floored);
    EXPECT_EQ(floored, (QStringList{u("10|LİMON A.Ş.|555|533|100.35|0.20|40.00|140.55"),
                                    u("11|PORTAKAL LTD||532|||70.55|70.55"),
                                    u("12|MANDALİNA|444|||100.00||100.00"), u("13||||12.50|||12.50")}));
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(listTotals[i], floorTotals[i], 0.005) << "total " << i;
    EXPECT_NEAR(floorTotals[3], 323.60, 0.005);
}

}  // namespace
}  // namespace zitra::bench
