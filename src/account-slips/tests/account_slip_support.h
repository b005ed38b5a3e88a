/*
 * Gives the account slip tests a fixture on one shared test database. A test starts from emptied
 * tables, adds accounts, starts a receipt, fills its lines and calls the store's functions, then
 * reads the result with counts, single values or a snapshot. The helper for failing statements
 * joins these parts: it repeats a step with a failure at a later statement each time and compares
 * snapshots.
 */
#pragma once

#include <gtest/gtest.h>

#include <QDateTime>

#include "account-slips/account_slips.h"
#include "receipt_slip/receipt_store.h"
#include "testing/test_database.h"

namespace zitra::account_slips::test {

using receipt_slip::Receipt;
using receipt_slip::ReceiptProfile;
using receipt_slip::SlipActor;
using receipt_slip::SlipOutcome;

inline QString u(const char* text) {
    return QString::fromUtf8(text);
}

inline QString company() {
    return u(zitra::testing::kCompany);
}

// Empty slip, ledger and account tables for every test; helpers to make accounts, fill lines and read what
// landed.
class AccountSlipTest : public ::testing::Test {
  protected:
    void SetUp() override {
        zitra::testing::clearTables({"firma", "carihareket", "cop", "carivirmanana", "carivirmandetay",
                                     "cariacilisana", "cariacilisdetay", "borcdekontana", "borcdekontdetay",
                                     "alacakdekontana", "alacakdekontdetay", "maas"});
    }
    // The database outlives the test, so a failure still armed when a test ends early would strike
    // the next one.
    void TearDown() override { db.failStatementAt(0); }

    // The moment is fixed, so expected dates don't depend on the day of the run. The default role
    // "A" may delete stored slips; tests pass "N" to be refused.
    SlipActor actor(const QString& role = QStringLiteral("A"), const QString& user = u("Yönetici")) const {
        return {company(),
                u("Test Narenciye"),
                QStringLiteral("1"),
                user,
                role,
                QDateTime(QDate(2026, 12, 17), QTime(10, 30, 0))};
    }

    void account(double code, const QString& name, const QString& currency = QStringLiteral("TL")) {
        db.exec(
            "INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, DOVIZCINSI, DURUMU, FGRUP) VALUES (?, ?, ?, ?, "
            "'Aktif', 3)",
            {company(), code, name, currency});
    }

    // Rate 1 means TL and any other rate, 0 included, means USD. A receiptNumber of 0 leaves
    // MAKBUZNO as startReceipt set it.
    Receipt start(const ReceiptProfile& profile, double rate = 1, double receiptNumber = 0) {
        QVariantMap header = profile.headerDefaults;
        header.insert("DOVIZTURU", rate == 1 ? u("TL") : u("USD"));
        header.insert("DOVIZKUR", rate);
        header.insert("FISTAR", QDate(2026, 12, 17));
        Receipt receipt = receipt_slip::startReceipt(db, profile, actor(), header);
        if (receiptNumber > 0)
            receipt.header.insert("MAKBUZNO", receiptNumber);
        return receipt;
    }

    // Fills the receipt's last (empty) line and appends a new empty one; `side` is "BORC" or "ALACAK" on
    // two-sided slips.
    void line(const ReceiptProfile& profile, Receipt& receipt, double code, const char* side, double amount,
              double currencyAmount = -1) {
        // The receipt must hold at least one line. The reference is used only before appendLine,
        // since growing the list can move its elements.
        QVariantMap& target = receipt.lines.back();
        target.insert("FIRKOD", code);
        target.insert("FIRADI", QStringLiteral("CARI %1").arg(code));
        target.insert("FIRMAGRUPKODU", 3);
        target.insert("TUTAR", amount);
        // A negative currency amount stands for "same as the TL amount", which suits slips at rate
        // 1.
        target.insert("DOVIZTUTAR", currencyAmount < 0 ? amount : currencyAmount);
        target.insert("ACIKLAMA", u("aktarma"));
        if (profile.sides.enabled)
            target.insert("TIPI", u(side));
        receipt_slip::appendLine(db, profile, receipt);
    }

    int count(const QString& table, const QString& where = QStringLiteral("1")) {
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where)).toInt();
    }
    QVariant value(const QString& sql) { return db.scalar(sql); }

    // Every row of the tables a slip writes, as text.
    QStringList snapshot() {
        QStringList rows;
        for (const char* table :
             {"carihareket", "cop", "maas", "carivirmanana", "carivirmandetay", "cariacilisana",
              "cariacilisdetay", "borcdekontana", "borcdekontdetay", "alacakdekontana", "alacakdekontdetay"})
            for (const QVariantMap& row : db.rows(QStringLiteral("SELECT * FROM %1").arg(table))) {
                QStringList cells;
                for (auto it = row.cbegin(); it != row.cend(); ++it)
                    cells << it.key() + u'=' + it->toString();
                rows << QString::fromLatin1(table) + u':' + cells.join(u'|');
            }
        // Sorted because the queries name no order; without it equal tables could compare as
        // different.
        rows.sort();
        return rows;
    }

    // Makes each statement of `step` fail in turn: every failed run leaves the tables as they were and the
    // step is answered as failed, never as done; the run with no failure completes it.
    void expectWholeOrNothing(const std::function<SlipOutcome()>& step, const std::function<void()>& reset) {
        // For a step of 5 statements, runs 1 to 5 each fail at their own statement. In run 6 only
        // 5 statements are executed, the failure never strikes, and the step must be done and have
        // changed the tables.
        const QStringList before = snapshot();
        for (int n = 1;; ++n) {
            SCOPED_TRACE(n);
            reset();
            db.failStatementAt(n);
            const SlipOutcome outcome = step();
            const int ran = db.statementCount();
            // Disarmed before the snapshot, whose own queries could otherwise hit a failure still
            // pending. The count is read first because this call restarts it.
            db.failStatementAt(0);
            if (ran < n) {
                EXPECT_TRUE(outcome.done()) << outcome.message.toStdString();
                EXPECT_NE(snapshot(), before);
                return;
            }
            EXPECT_EQ(outcome.kind, SlipOutcome::Kind::Failed) << outcome.message.toStdString();
            EXPECT_EQ(snapshot(), before);
            // Ends the loop if a step never completes; it leaves room for steps of up to 199
            // statements.
            ASSERT_LT(n, 200);
        }
    }

    db::Database& db = zitra::testing::testDatabase();
};

}  // namespace zitra::account_slips::test
