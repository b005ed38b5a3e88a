/*
 * Gives the cash tests a shared fixture over the test database, together with short helpers for
 * the company code and UTF-8 text. `SetUp` empties the tables before each test, so a test can
 * count on finding only what it wrote itself. A receipt is built by calling `start` once and then
 * `line` for each entry, where every call fills the empty last line and appends the next one.
 * `value` and `count` then read back what was stored, and `failInsert` makes a write fail on
 * purpose.
 */
#pragma once

#include <gtest/gtest.h>

#include <QDateTime>

#include "cash/cash_receipts.h"
#include "receipt_slip/receipt_store.h"
#include "testing/test_database.h"

namespace zitra::cash::test {

using receipt_slip::Receipt;
using receipt_slip::ReceiptProfile;
using receipt_slip::SlipActor;
using receipt_slip::SlipOutcome;

inline QString company() {
    return QString::fromUtf8(zitra::testing::kCompany);
}

inline QString u(const char* text) {
    return QString::fromUtf8(text);
}

// Empty receipt, ledger and account tables for every test; helpers to make accounts and read what landed.
class CashDbTest : public ::testing::Test {
  protected:
    void SetUp() override {
        zitra::testing::clearTables({"firma", "carihareket", "cop", "tahsilatana", "tahsilatdetay",
                                     "odemeana", "odemedetay", "kasatnm", "doviztur", "kur"});
        // A trigger lives in the database and outlasts the process. Dropping it here as well as in
        // `TearDown` covers a run that ended before its `TearDown`.
        db.execStatic("DROP TRIGGER IF EXISTS fails_half_way");
    }
    void TearDown() override { db.execStatic("DROP TRIGGER IF EXISTS fails_half_way"); }

    SlipActor actor(const QString& role = QStringLiteral("A")) const {
        return {company(),
                QStringLiteral("Test Narenciye"),
                QStringLiteral("1"),
                u("Yönetici"),
                role,
                QDateTime(QDate(2026, 12, 17), QTime(10, 30, 0))};
    }

    void account(double code, const QString& name, double debit = 0, double credit = 0,
                 const QString& currency = QStringLiteral("TL")) {
        db.exec(
            "INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, BORC, ALACAK, DOVIZCINSI, DURUMU) "
            "VALUES (?, ?, ?, ?, ?, ?, 'Aktif')",
            {company(), code, name, debit, credit, currency});
    }

    Receipt start(const ReceiptProfile& profile) {
        QVariantMap header = profile.headerDefaults;
        // A currency among the profile's defaults takes precedence; TL is filled in only when
        // there is none.
        if (!header.contains(QStringLiteral("DOVIZTURU")))
            header.insert(QStringLiteral("DOVIZTURU"), QStringLiteral("TL"));
        return receipt_slip::startReceipt(db, profile, actor(), header);
    }

    // Fills the receipt's last line (the empty one) for the account and appends a new empty one.
    void line(const ReceiptProfile& profile, Receipt& receipt, double code, const QString& title,
              double amount, double currencyAmount = -1) {
        // Needs at least one line in the receipt. The reference points into `receipt.lines`, so it
        // must not be used after `appendLine` has added to them.
        QVariantMap& target = receipt.lines.back();
        target.insert(QStringLiteral("FIRKOD"), code);
        target.insert(QStringLiteral("FIRADI"), title);
        target.insert(QStringLiteral("TUTAR"), amount);
        // A negative currency amount means that none was given, so 250 alone stores 250 in both
        // columns, while 3000 with 100 stores each in its own. An explicit 0 is kept as 0.
        target.insert(QStringLiteral("DOVIZTUTAR"), currencyAmount < 0 ? amount : currencyAmount);
        target.insert(QStringLiteral("ACIKLAMA"), QStringLiteral("nakit"));
        receipt_slip::appendLine(db, profile, receipt);
    }

    QVariant value(const QString& sql, const QVariantList& params = {}) { return db.scalar(sql, params); }
    // The default condition "1" is true for every row, so the whole table is counted.
    int count(const QString& table, const QString& where = QStringLiteral("1")) {
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where)).toInt();
    }
    // Makes the next insert into `table` that matches `condition` fail, as a write failing half-way would.
    void failInsert(const QString& table, const QString& condition) {
        // The condition can refer to the incoming row as `NEW`. The trigger stays until
        // `TearDown`, so further matching inserts fail as well, and its fixed name allows only one
        // such trigger at a time.
        db.execStatic(QStringLiteral("CREATE TRIGGER fails_half_way BEFORE INSERT ON %1 FOR EACH ROW BEGIN "
                                     "IF %2 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'disk dolu'; "
                                     "END IF; END")
                          .arg(table, condition));
    }

    db::Database& db = zitra::testing::testDatabase();
};

}  // namespace zitra::cash::test
