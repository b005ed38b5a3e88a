/*
 * Shared set-up and row helpers for the stock tests, all working on the one test database and the
 * test company. A test calls makeContext first, since it empties the stock tables, and adds or
 * reads rows afterwards.
 */
#pragma once

#include <QString>
#include <memory>

#include "testing/test_context.h"
#include "testing/test_database.h"

namespace zitra::stock::test {

// A logged-in administrator of the test company, on the test database, with an empty stock.
inline std::unique_ptr<zitra::testing::TestContext> makeContext(
    const QString& codeMode = QStringLiteral("SERBEST")) {
    auto run = std::make_unique<zitra::testing::TestContext>();
    run->context.setDatabase(&zitra::testing::testDatabase());
    auto& login = run->context.sirketBilgileri();
    login.SIRKOD = QString::fromUtf8(zitra::testing::kCompany);
    login.UserName = QStringLiteral("Yönetici");
    login.YETKI = QStringLiteral("A");
    login.PARA = QStringLiteral("TL");
    login.DONEM = 1;
    login.DONEMKODU = 1;
    // The tables are emptied for every company, so rows a test wants must be inserted after this
    // call.
    zitra::testing::clearTables({"stok", "stkdet", "irsstkdet", "log"});
    // This is an update, so the code mode takes effect only if the company already has its row in
    // sirket.
    zitra::testing::testDatabase().exec(
        QStringLiteral("UPDATE sirket SET STOKKODUKONTROL = ? WHERE SIRKOD = ?"), {codeMode, login.SIRKOD});
    return run;
}

inline QString company() {
    return QString::fromUtf8(zitra::testing::kCompany);
}

// A column name cannot be bound as a parameter, so it goes into the statement text; the backticks
// admit names that start with a digit.
inline double stockValue(const QString& code, const QString& column) {
    return zitra::testing::testDatabase()
        .scalar(QStringLiteral("SELECT `%1` FROM stok WHERE SIRKOD = ? AND KODU = ?").arg(column),
                {company(), code})
        .toDouble();
}

// A stock-document line of the item, as a document editor would have written it.
inline void insertLine(db::Database& db, const char* table, double type, double number, const QString& code,
                       double quantity, const QDate& date, double invoiceNo = 0,
                       const QString& tip = "Malzeme") {
    // The two line tables name their date column differently.
    const QString dateColumn = QString::fromLatin1(table) == QLatin1String("irsstkdet") ? "IRSTAR" : "FISTAR";
    // The price is fixed at 2, so a quantity of 5 gives a TUTAR of 10. SIRA is always 1, so lines
    // of one type need different numbers to stay distinct.
    db.exec(QStringLiteral(
                "INSERT INTO %1 (SIRKOD, FISTUR, FISNO, SIRA, %2, MALKODU, MALADI, BIRIMI, MIKTAR, "
                "FIYATI, TUTAR, FATNO, TIP, IRSNO) VALUES (?, ?, ?, 1, ?, ?, 'ELMA', 'KG', ?, 2, ?, ?, ?, ?)")
                .arg(QLatin1String(table), dateColumn),
            {company(), type, number, date, code, quantity, quantity * 2, invoiceNo, tip, number + 1000});
}

}  // namespace zitra::stock::test
