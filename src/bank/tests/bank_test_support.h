/*
 * Prepares a small bank database for each test, builds receipts the way an entry window fills
 * them, and reads back what was stored. A receipt goes from start through line to a save, and
 * count, value or snapshot then show its effect. The helpers all work on one shared database, so
 * rows outlive a test until they are cleared, and a fixture using further tables must clear those
 * itself. The failure check combines snapshot with the database's statement counter to prove that
 * a step is written whole or not at all.
 */
#pragma once

#include <gtest/gtest.h>

#include <QDateTime>
#include <functional>

#include "bank/bank_receipts.h"
#include "receipt_slip/receipt_store.h"
#include "testing/test_database.h"

namespace zitra::bank::test {

using receipt_slip::Receipt;
using receipt_slip::ReceiptProfile;
using receipt_slip::SlipActor;
using receipt_slip::SlipOutcome;

inline QString company() {
    return QString::fromUtf8(zitra::testing::kCompany);
}

// Decodes as UTF-8 so that Turkish letters in literals compare equal to the stored texts.
inline QString u(const char* text) {
    return QString::fromUtf8(text);
}

// Empty receipt, ledger, account and bank tables; accounts 120 "ALFA" and 130 "BETA", bank accounts 3 and 4
// (all in TL); helpers to fill lines and read what landed.
class BankDbTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Clearing comes before the inserts below, because firma and banka are among the tables
        // emptied.
        zitra::testing::clearTables({"firma", "carihareket", "bankahareket", "cop", "banka", "bankaana",
                                     "bhesapturu", "bankatahsilatana", "bankatahsilatdetay", "bankaodemeana",
                                     "bankaodemedetay", "kreditahsilatana", "kreditahsilatdetay",
                                     "krediodemeana", "krediodemedetay", "doviztur", "kur"});
        account(120, u("ALFA"));
        account(130, u("BETA"));
        bank(3, u("ZİRAAT MERKEZ"));
        bank(4, u("HALK ÇARŞI"));
    }
    // Disarms the planned failure even when a test ended early, for instance by an exception
    // inside a step. Otherwise it could strike in the next test.
    void TearDown() override { db.failStatementAt(0); }

    // Builds a new value on each call, always with the same user and a fixed time, so a test can
    // change its copy to act as somebody else.
    SlipActor actor(const QString& role = QStringLiteral("A")) const {
        return {company(),
                QStringLiteral("Test Narenciye"),
                QStringLiteral("1"),
                u("Yönetici"),
                role,
                QDateTime(QDate(2026, 12, 17), QTime(10, 30, 0))};
    }

    // Accounts start with 500 debit and 100 credit, so a posting must add to existing totals.
    // Group 7 is the one line() writes.
    void account(double code, const QString& name) {
        db.exec(
            "INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, BORC, ALACAK, DOVIZCINSI, DURUMU, FGRUP) "
            "VALUES (?, ?, ?, 500, 100, 'TL', 'Aktif', 7)",
            {company(), code, name});
    }
    void bank(double code, const QString& name) {
        db.exec("INSERT INTO banka (SIRKOD, KODU, ADI, DOVIZCINSI) VALUES (?, ?, ?, 'TL')",
                {company(), code, name});
    }

    Receipt start(const ReceiptProfile& profile) {
        QVariantMap header = profile.headerDefaults;
        // Set over any default of the profile, to match the accounts and banks, which are all in
        // TL.
        header.insert(QStringLiteral("DOVIZTURU"), QStringLiteral("TL"));
        return receipt_slip::startReceipt(db, profile, actor(), header);
    }

    // Fills the receipt's last (empty) line and appends a new empty one.
    void line(const ReceiptProfile& profile, Receipt& receipt, double code, const QString& title,
              double amount, double bankCode, const QString& bankName,
              const QString& description = QStringLiteral("EFT")) {
        // Expects the last line to be the empty one. The reference must not be used after
        // appendLine, which may move the lines.
        QVariantMap& target = receipt.lines.back();
        target.insert(QStringLiteral("FIRKOD"), code);
        target.insert(QStringLiteral("FIRADI"), title);
        target.insert(QStringLiteral("FIRMAGRUPKODU"), 7);
        target.insert(QStringLiteral("TUTAR"), amount);
        target.insert(QStringLiteral("DOVIZTUTAR"), amount);
        target.insert(QStringLiteral("BANKAKODU"), bankCode);
        target.insert(QStringLiteral("BANKAADI"), bankName);
        target.insert(QStringLiteral("ACIKLAMA"), description);
        receipt_slip::appendLine(db, profile, receipt);
    }

    // A stored slip of two lines: 120 / 1000 / bank 3 and 130 / 250 / bank 4.
    Receipt savedTwoLines(const ReceiptProfile& profile) {
        Receipt receipt = start(profile);
        line(profile, receipt, 120, u("ALFA"), 1000, 3, u("ZİRAAT MERKEZ"));
        line(profile, receipt, 130, u("BETA"), 250, 4, u("HALK ÇARŞI"));
        const SlipOutcome outcome = receipt_slip::saveReceipt(db, profile, actor(), receipt);
        EXPECT_TRUE(outcome.done()) << outcome.message.toStdString();
        // Returns the receipt as loaded from the tables, not the one built in memory, so later
        // changes start from the stored state.
        return *receipt_slip::loadReceipt(db, profile, company(), receipt.header.value("FISNO").toDouble());
    }

    QVariant value(const QString& sql, const QVariantList& params = {}) { return db.scalar(sql, params); }
    int count(const QString& table, const QString& where = QStringLiteral("1")) {
        // Both texts are put in by a single arg call, so a %1 inside the filter, as in a LIKE
        // pattern, is not replaced in turn.
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where)).toInt();
    }

    // Every row of the tables a bank receipt writes, as sorted texts.
    QStringList snapshot(const ReceiptProfile& profile) {
        QStringList rows;
        for (const QString& table :
             {QStringLiteral("carihareket"), QStringLiteral("bankahareket"), QStringLiteral("cop"),
              QStringLiteral("firma"), profile.headerTable, profile.lineTable})
            for (const QVariantMap& row : db.rows(QStringLiteral("SELECT * FROM %1").arg(table))) {
                QStringList cells;
                // The map is ordered by key, so equal rows give equal texts. NULL is spelled out
                // to keep it apart from an empty text.
                for (auto it = row.cbegin(); it != row.cend(); ++it)
                    cells << it.key() + u'=' + (it->isNull() ? QStringLiteral("NULL") : it->toString());
                rows << table + u':' + cells.join(u'|');
            }
        // The queries ask for no order, so sorting keeps a mere change of row order from looking
        // like a change of data.
        rows.sort();
        return rows;
    }

    // Makes each statement of `step` fail in turn: every failed run leaves the tables as they were and is
    // answered as failed; the run with no failure completes the step.
    void expectWholeOrNothing(const ReceiptProfile& profile, const std::function<void()>& reset,
                              const std::function<SlipOutcome()>& step) {
        // For a step of 6 statements, rounds 1 to 6 each break one of them, and round 7 runs
        // through because only 6 were reached.
        for (int n = 1;; ++n) {
            SCOPED_TRACE(n);
            reset();
            // Taken before the failure is armed, so that its own queries are not the ones that
            // fail.
            const QStringList before = snapshot(profile);
            db.failStatementAt(n);
            const SlipOutcome outcome = step();
            const int ran = db.statementCount();
            // Disarmed before the next snapshot, whose queries could otherwise hit the failure.
            db.failStatementAt(0);
            if (ran < n) {
                EXPECT_TRUE(outcome.done()) << outcome.message.toStdString();
                EXPECT_NE(snapshot(profile), before);
                // Getting past round 3 means at least three statements were made to fail, so a
                // step that hardly touches the database does not pass.
                EXPECT_GT(n, 3);
                return;
            }
            EXPECT_EQ(outcome.kind, SlipOutcome::Kind::Failed) << outcome.message.toStdString();
            EXPECT_EQ(snapshot(profile), before);
            // Ends the loop if a step never completes.
            ASSERT_LT(n, 200);
        }
    }

    db::Database& db = zitra::testing::testDatabase();
};

}  // namespace zitra::bank::test
