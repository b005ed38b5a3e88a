// "Cari Servis Kontrol": the card attributes written into every ledger row of the company again.
#include <gtest/gtest.h>

#include <QProgressBar>
#include <QPushButton>

#include "accounts/account_classes.h"
#include "accounts/service_check.h"
#include "accounts_test_support.h"

namespace zitra::accounts::test {
namespace {

class ServiceCheckTest : public AccountsTest {
  protected:
    // The bank test reads bankahareket without a company filter and expects exactly two rows, so
    // bank rows left by another test would break its count.
    void SetUp() override {
        AccountsTest::SetUp();
        zitra::testing::clearTables({"banka", "bankahareket"});
    }

    // Writes a ledger row whose name, account type and group are deliberately out of date ('ESKİ
    // AD', 1, 1). A row the run skipped can then be told from one it rewrote.
    void ledgerRow(const QString& sirkod, double account, const QString& type) {
        exec(QStringLiteral(
                 "INSERT INTO carihareket (SIRKOD, FIRKOD, FIRMAADI, ISLEMTURU, HESAPTURU, FIRMAGRUP) "
                 "VALUES (?, ?, 'ESKİ AD', ?, 1, 1)"),
             {sirkod, account, type});
    }

    // Gives one "name/type" text for each ledger row of the account, so an untouched row reads
    // "ESKİ AD/1". An account without rows gives an empty list, which fails the comparisons below
    // instead of passing unnoticed.
    QStringList names(const QString& sirkod, double account) {
        QStringList found;
        for (const QVariantMap& row : db.rows(
                 QStringLiteral("SELECT FIRMAADI, HESAPTURU FROM carihareket WHERE SIRKOD = ? AND FIRKOD = ? "
                                "ORDER BY ISLEMTURU"),
                 {sirkod, account}))
            found << row.value("FIRMAADI").toString() + "/" + row.value("HESAPTURU").toString();
        return found;
    }
};

// Sets four cases side by side: an active card, a passive card, an account without a card, and
// another company that uses the same account number.
TEST_F(ServiceCheckTest, everyLedgerRowOfTheCompanyTakesItsCardsAttributes) {
    exec(
        QStringLiteral("INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, DURUMU, HESAPTURU, FGRUP, FIRMAALTGRUP, "
                       "FIRMAALTGRUP1, FIRMAALTGRUP2, SATICIKODU, MERKEZHESAP) VALUES "
                       "(?, 1, 'YENİ AD', 'Aktif', 5, 6, 7, 8, 9, 3, 4), (?, 2, 'PASİF HESAP', 'Pasif', 2, "
                       "0, 0, 0, 0, 0, 0)"),
        {company(), company()});
    // This card shares FIRKOD 1 with the company under test. If the run matched on the account
    // number alone, type 9 could reach our rows, or the row of ZZZ would lose its old name.
    exec(
        QStringLiteral("INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, DURUMU, HESAPTURU) VALUES ('ZZZ', 1, "
                       "'BAŞKA', 'Aktif', 9)"));
    // An invoice, its cancel and the opening row alike.
    for (const char* type : {"20", "42", "1"}) ledgerRow(company(), 1, QString::fromLatin1(type));
    ledgerRow(company(), 2, QStringLiteral("20"));
    ledgerRow(company(), 3, QStringLiteral("20"));  // no card: left as it is
    ledgerRow(QStringLiteral("ZZZ"), 1, QStringLiteral("20"));

    std::vector<std::pair<ServicePass, int>> steps;
    runServiceCheck(db, company(), [&](ServicePass pass, int percent) { steps.emplace_back(pass, percent); });

    EXPECT_EQ(names(company(), 1), (QStringList{"YENİ AD/5", "YENİ AD/5", "YENİ AD/5"}));
    EXPECT_EQ(names(company(), 2), QStringList{"PASİF HESAP/2"});
    EXPECT_EQ(names(company(), 3), QStringList{"ESKİ AD/1"});
    // ZZZ has a card that would fit this row, yet the row stays old because the run was started
    // for company() only.
    EXPECT_EQ(names(QStringLiteral("ZZZ"), 1), QStringList{"ESKİ AD/1"});
    // One row is enough here, since the name check above covers all three rows of account 1.
    const auto row =
        db.rows(QStringLiteral("SELECT * FROM carihareket WHERE SIRKOD = ? AND FIRKOD = 1 LIMIT 1"),
                {company()})
            .front();
    // The group columns are named differently on the two sides: FGRUP goes to FIRMAGRUP, and
    // FIRMAALTGRUP1 and 2 go to FIRMAALTGRUPKODU1 and 2. The card's values all differ, so two
    // swapped columns would show.
    EXPECT_EQ(row.value("FIRMAGRUP").toDouble(), 6);
    EXPECT_EQ(row.value("FIRMAALTGRUP").toDouble(), 7);
    EXPECT_EQ(row.value("FIRMAALTGRUPKODU1").toDouble(), 8);
    EXPECT_EQ(row.value("FIRMAALTGRUPKODU2").toDouble(), 9);
    EXPECT_EQ(row.value("SATICIKODU").toDouble(), 3);
    EXPECT_EQ(row.value("MERKEZHESAP").toDouble(), 4);
    // Progress counts the cards of this company, passive ones included: 1 of 2 is 50 and 2 of 2 is
    // 100. The card of ZZZ is not counted, and the bank pass reports nothing because banka is
    // empty.
    EXPECT_EQ(steps, (std::vector<std::pair<ServicePass, int>>{{ServicePass::Accounts, 50},
                                                               {ServicePass::Accounts, 100}}));
}

TEST_F(ServiceCheckTest, aNameLongerThanTheLedgerIsCutToItsWidth) {
    const QString longName = QString(120, QLatin1Char('A'));
    exec(QStringLiteral("INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, DURUMU) VALUES (?, 1, ?, 'Aktif')"),
         {company(), longName});
    ledgerRow(company(), 1, QStringLiteral("20"));
    runServiceCheck(db, company());
    const QString stored =
        value(QStringLiteral("SELECT FIRMAADI FROM carihareket WHERE SIRKOD = ? AND FIRKOD = 1"), {company()})
            .toString();
    // Of the 120 letters on the card the ledger row keeps the first 100, and the run ends without
    // an error.
    EXPECT_EQ(stored, longName.left(100));
}

// Bank cards are matched by KODU against the row's FIRKOD, here 7. The row keeps its own name
// although the card is called BANKA.
TEST_F(ServiceCheckTest, bankRowsTakeOnlyTheGroupsAndTheType) {
    exec(
        QStringLiteral("INSERT INTO banka (SIRKOD, KODU, ADI, HESAPTURU, FGRUP, FIRMAALTGRUP, FIRMAALTGRUP1, "
                       "FIRMAALTGRUP2) VALUES (?, 7, 'BANKA', 2, 3, 4, 5, 6)"),
        {company()});
    exec(QStringLiteral(
             "INSERT INTO bankahareket (SIRKOD, FIRKOD, FIRMAADI, HESAPTURU) VALUES (?, 7, 'ESKİ', 0), "
             "('ZZZ', 7, 'ESKİ', 0)"),
         {company()});
    runServiceCheck(db, company());
    const auto rows =
        db.rows(QStringLiteral("SELECT SIRKOD, FIRMAADI, HESAPTURU, FIRMAGRUP, FIRMAALTGRUP, "
                               "FIRMAALTGRUPKODU1, FIRMAALTGRUPKODU2 FROM bankahareket ORDER BY SIRKOD"));
    ASSERT_EQ(rows.size(), 2u);
    // Which row sorts first depends on the value of company(), so the rows are told apart by
    // SIRKOD and not by position.
    const QVariantMap& ours = rows[0].value("SIRKOD").toString() == company() ? rows[0] : rows[1];
    const QVariantMap& other = rows[0].value("SIRKOD").toString() == company() ? rows[1] : rows[0];
    EXPECT_EQ(ours.value("FIRMAADI").toString(), QStringLiteral("ESKİ"));
    EXPECT_EQ(ours.value("HESAPTURU").toDouble(), 2);
    EXPECT_EQ(ours.value("FIRMAGRUP").toDouble(), 3);
    EXPECT_EQ(ours.value("FIRMAALTGRUP").toDouble(), 4);
    EXPECT_EQ(ours.value("FIRMAALTGRUPKODU1").toDouble(), 5);
    EXPECT_EQ(ours.value("FIRMAALTGRUPKODU2").toDouble(), 6);
    EXPECT_EQ(other.value("HESAPTURU").toDouble(), 0);
}

TEST_F(ServiceCheckTest, aFailedStatementEndsTheRunKeepingTheCardsDoneBeforeIt) {
    exec(QStringLiteral("INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, DURUMU) VALUES (?, 1, 'BİR', 'Aktif'), "
                        "(?, 2, 'İKİ', 'Aktif')"),
         {company(), company()});
    ledgerRow(company(), 1, QStringLiteral("20"));
    ledgerRow(company(), 2, QStringLiteral("20"));
    // Puts both rows back to their old state between runs, so that whatever the next run writes is
    // visible.
    const auto oldNames = [&] {
        exec(QStringLiteral("UPDATE carihareket SET FIRMAADI = 'ESKİ AD', HESAPTURU = 1 WHERE SIRKOD = ?"),
             {company()});
    };
    runServiceCheck(db, company());  // what the run reads once (column widths) is read by now
    oldNames();
    // Where in a run each card's statement comes.
    std::vector<int> updates;
    // The positions noted in this trial run are later given to failStatementAt, so its counting
    // has to start the same way as in the failing run: this call first, then the run.
    db.failStatementAt(0);
    db.setStatementHook([&](const QString& sql, const QVariantList&) {
        // Only the ledger updates are noted. With two cards there are two, and the reads around
        // them are passed over.
        if (sql.startsWith(QStringLiteral("UPDATE carihareket")))
            updates.push_back(db.statementCount());
    });
    runServiceCheck(db, company());
    db.setStatementHook({});
    ASSERT_EQ(updates.size(), 2u);
    oldNames();
    // Fails the second card's update, after the first card's has already gone through.
    db.failStatementAt(updates[1]);
    EXPECT_THROW(runServiceCheck(db, company()), db::DbError);
    // Disarms the failure before the checks read the tables through the same database object.
    db.failStatementAt(0);
    // The first card's work survives the error, so the run is not undone as a whole. The type is 0
    // because the card was stored without one.
    EXPECT_EQ(names(company(), 1), QStringList{"BİR/0"});
    EXPECT_EQ(names(company(), 2), QStringList{"ESKİ AD/1"});
}

TEST_F(ServiceCheckTest, theWindowRunsBothPassesAndTellsTheEnd) {
    exec(QStringLiteral(
             "INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, DURUMU) VALUES (?, 1, 'YENİ AD', 'Aktif')"),
         {company()});
    ledgerRow(company(), 1, QStringLiteral("20"));
    QWidget* window = open(kServiceCheckClass);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Cari Servis Kontrol"));
    EXPECT_FALSE(widget<QProgressBar>(window, "ProgressBar1")->isVisible());
    QTest::mouseClick(widget<QPushButton>(window, "Baslat"), Qt::LeftButton);
    // The click returns when the run is over, so the single closing message can be checked without
    // waiting.
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{QStringLiteral("Cari Serviş İşlemi Tamamlandı")});
    EXPECT_EQ(names(company(), 1), QStringList{"YENİ AD/0"});
    EXPECT_TRUE(widget<QPushButton>(window, "Baslat")->isEnabled());
    EXPECT_FALSE(widget<QProgressBar>(window, "ProgressBar1")->isVisible());
}

TEST_F(ServiceCheckTest, startAndCloseAreDisabledWhileItRuns) {
    exec(QStringLiteral(
             "INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, DURUMU) VALUES (?, 1, 'YENİ AD', 'Aktif')"),
         {company()});
    // An accepted close during the run could delete the window. QPointer then turns null, which
    // the ASSERT further down catches, where a plain pointer would dangle.
    QPointer<QWidget> window = open(kServiceCheckClass);
    // All three start at the value that fails the test, so a hook that is never reached cannot let
    // it pass.
    bool startEnabled = true, quitEnabled = true, closed = true;
    // Looks at the window from inside the run, at the moment a ledger row is being updated, and
    // also tries to close it there.
    db.setStatementHook([&](const QString& sql, const QVariantList&) {
        if (!sql.startsWith(QStringLiteral("UPDATE carihareket")))
            return;
        startEnabled = widget<QPushButton>(window, "Baslat")->isEnabled();
        quitEnabled = widget<QPushButton>(window, "Cikis")->isEnabled();
        closed = window->close();
    });
    QTest::mouseClick(widget<QPushButton>(window, "Baslat"), Qt::LeftButton);
    // The hook refers to local variables of this test, so it has to be removed before they go out
    // of scope.
    db.setStatementHook({});
    EXPECT_FALSE(startEnabled);
    EXPECT_FALSE(quitEnabled);
    EXPECT_FALSE(closed);
    ASSERT_TRUE(window);
    // The refusal holds only during the run: afterwards the same window closes normally.
    EXPECT_TRUE(window->close());
}

}  // namespace
}  // namespace zitra::accounts::test
