// A database whose disk is full refuses each save with its own sentence, keeps what was typed and stores
// nothing of it; what was committed before stays whole, and once space is freed the same "Kaydet" stores it
// all. The disk is the test program's own server's tablespace, capped in its settings, so filling it touches
// no other test.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPointer>
#include <memory>
#include <vector>

#include "stock/stock_card_form.h"
#include "zitra-app/tests/scratch_windows.h"

namespace {

using namespace zitra::faults::test;
using zitra::testing::click;
using zitra::testing::pressKey;
using zitra::testing::widget;

const QString kDiskFull = QStringLiteral("Veritabanı diski dolu; kayıt yapılmadı.");
const QString kFiller = QStringLiteral("disk_filler");
const QString kFillerCompany = QStringLiteral("ZZ9");

// The tables the filler also writes rows of its own company into, to fill their last pages.
const QStringList kFilledTables{QStringLiteral("log"), QStringLiteral("carihareket")};

// Every table of the database but the filler with its CHECKSUM TABLE (its rows, compared whole), as
// "table=checksum"; the tables the filler writes into as their rows of the other companies, each in full.
QStringList contents(zitra::db::Database& database) {
    QStringList tables;
    for (const QVariantMap& row : database.rows(QStringLiteral("SHOW TABLES")))
        if (row.first().toString() != kFiller && !kFilledTables.contains(row.first().toString()))
            tables << zitra::db::quoteIdentifier(row.first().toString());
    QStringList sums;
    for (const QVariantMap& row :
         database.rows(QStringLiteral("CHECKSUM TABLE ") + tables.join(QLatin1Char(','))))
        sums << row.value(QStringLiteral("Table")).toString() + QLatin1Char('=') +
                    row.value(QStringLiteral("Checksum")).toString();
    for (const QString& table : kFilledTables) {
        QStringList rows;
        for (const QVariantMap& row : database.rows(
                 QStringLiteral("SELECT * FROM %1 WHERE SIRKOD <> ?").arg(zitra::db::quoteIdentifier(table)),
                 {kFillerCompany})) {
            QStringList values;
            for (auto it = row.begin(); it != row.end(); ++it)
                values << it.key() + QLatin1Char('=') + it.value().toString();
            rows << values.join(QLatin1Char(';'));
        }
        rows.sort();
        sums << table + QLatin1Char(':') + rows.join(QLatin1Char('|'));
    }
    return sums;
}

// CHECK TABLE's verdicts that are not "OK", for every table.
QStringList damagedTables(zitra::db::Database& database) {
    QStringList tables;
    for (const QVariantMap& row : database.rows(QStringLiteral("SHOW TABLES")))
        tables << zitra::db::quoteIdentifier(row.first().toString());
    QStringList damaged;
    for (const QVariantMap& row :
         database.rows(QStringLiteral("CHECK TABLE ") + tables.join(QLatin1Char(','))))
        if (row.value(QStringLiteral("Msg_type")).toString() == QLatin1String("status") &&
            row.value(QStringLiteral("Msg_text")).toString() != QLatin1String("OK"))
            damaged << row.value(QStringLiteral("Table")).toString() + ": " +
                           row.value(QStringLiteral("Msg_text")).toString();
    return damaged;
}

// Fills the capped tablespace from a connection of its own: rows of a table of its own until the server
// refuses them. A row that fits in a page already there may still go in then, so the last pages of the ledger
// and of the audit log, where every save of these windows adds a row, are filled too with rows of a company
// of their own; a save then needs a page the server refuses. Dropping the table frees the space again.
class DiskFiller {
  public:
    explicit DiskFiller(const zitra::db::ConnectionSettings& settings)
        : filler_(settings, QStringLiteral("disk-filler")) {
        filler_.execStatic(
            QStringLiteral(
                "CREATE TABLE %1 (ID INT AUTO_INCREMENT PRIMARY KEY, B VARCHAR(7000) CHARACTER SET "
                "latin1) ENGINE=InnoDB")
                .arg(kFiller));
    }

    // Called right before each save that must be refused: a fill made earlier would not do, as the server's
    // purge gives pages of its own back while the test runs, and a save could find room in them.
    void fill() {
        const QString batch = QStringLiteral("INSERT INTO %1 (B) SELECT REPEAT('x', 7000) FROM seq_1_to_%2");
        for (int rows : {100, 1})
            while (accepted(batch.arg(kFiller).arg(rows))) {
            }
        // Wide rows first, then rows with nothing but the company, smaller than any a save writes.
        for (const char* table : {"log", "carihareket"}) {
            fillLastPage(QStringLiteral("INSERT INTO %1 (SIRKOD, ACIKLAMA) VALUES ('%2', REPEAT('x', 100))")
                             .arg(QLatin1String(table), kFillerCompany));
            fillLastPage(QStringLiteral("INSERT INTO %1 (SIRKOD) VALUES ('%2')")
                             .arg(QLatin1String(table), kFillerCompany));
        }
    }

    // The dropped table's pages come back to the tablespace when the server's purge has removed it.
    void free() {
        filler_.execStatic(QStringLiteral("DROP TABLE %1").arg(kFiller));
        QElapsedTimer waited;
        waited.start();
        while (freeMegabytes() < 16 && waited.elapsed() < 60000) QTest::qWait(50);
    }

  private:
    double freeMegabytes() {
        return filler_
                   .scalar(
                       QStringLiteral("SELECT DATA_FREE FROM information_schema.TABLES WHERE TABLE_SCHEMA = "
                                      "DATABASE() AND TABLE_NAME = 'log'"))
                   .toDouble() /
               (1024 * 1024);
    }

    // A row is also refused when its transaction finds no undo log to reuse and no room for a new one,
    // which depends on the rollback segment it is given (128, in turn); refused for a whole round of them,
    // it is the page that is full.
    void fillLastPage(const QString& insert) {
        for (int refusedInARow = 0; refusedInARow < 130;)
            refusedInARow = accepted(insert) ? 0 : refusedInARow + 1;
    }

    // False when the server refused the statement for want of space; any other failure ends the test.
    bool accepted(const QString& statement) {
        try {
            filler_.execStatic(statement);
            return true;
        } catch (const zitra::db::DbError& error) {
            if (error.nativeCode() != QLatin1String("1114"))
                throw;
            return false;
        }
    }

    zitra::db::Database filler_;
};

// Makes the window the active one, as the user's click on it would.
void activate(QWidget* window) {
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
}

TEST(DiskFull, eachSaveIsRefusedWithItsSentenceKeepsWhatWasTypedAndIsStoredWholeOnceSpaceIsFreed) {
    zitra::testing::sharedScratchServer(
        {QStringLiteral("innodb_file_per_table=0"),
         QStringLiteral("innodb_data_file_path=ibdata1:12M:autoextend:max:64M")});
    WindowsRun r;
    auto& scratch = r.scratch;
    auto& db = scratch.database;
    // A ledger row committed before, which the refused saves must leave as it is.
    db.exec(QStringLiteral("INSERT INTO carihareket (SIRKOD, FIRKOD, ISLEMTURU, FISNO, BORC, ALACAK) "
                           "VALUES (?, 120, '1', 1, 75, 0)"),
            {company()});

    Shown invoiceShown(typedInvoice(r));
    QPointer<QWidget> invoice = invoiceShown.get();
    Shown slipShown(typedSlip(r));
    QPointer<zitra::receipt_slip::ReceiptSlipForm> slip =
        dynamic_cast<zitra::receipt_slip::ReceiptSlipForm*>(slipShown.get());
    ASSERT_TRUE(slip);
    Shown cardShown(new zitra::stock::StockCardForm(scratch.run.context));
    auto& card = *static_cast<zitra::stock::StockCardForm*>(cardShown.get());
    pressKey(card.codeField(), Qt::Key_Return);
    const QString code = card.codeField()->text();
    ASSERT_FALSE(code.isEmpty()) << "the card proposes its code";
    zitra::testing::typeText(widget<QLineEdit>(&card, "ADI"), "armut");
    zitra::testing::typeText(widget<QLineEdit>(&card, "KDV"), "8");
    zitra::testing::replaceText(widget<QLineEdit>(&card, "SFIYAT1TEMP"), "75");
    scratch.run.prompter.clearRecorded();

    zitra::db::ConnectionSettings settings = scratch.server.server();
    settings.database = db.scalar(QStringLiteral("SELECT DATABASE()")).toString();
    DiskFiller filler(settings);
    const QStringList before = contents(db);

    filler.fill();
    activate(invoice);
    pressKey(invoice, Qt::Key_F2);
    QApplication::processEvents();
    expectOneError(scratch, kDiskFull);
    ASSERT_FALSE(invoice.isNull());
    expectInvoiceKept(invoice);

    filler.fill();
    activate(slip);
    click(slip, QStringLiteral("dxButton1"));
    QApplication::processEvents();
    const QString slipMessage = scratch.run.prompter.messageTexts().value(0);
    expectOneError(scratch, kDiskFull);
    EXPECT_TRUE(slipMessage.contains(QStringLiteral("Ayrıntı: ")) &&
                slipMessage.contains(QStringLiteral("full")))
        << slipMessage.toStdString();
    ASSERT_FALSE(slip.isNull());
    expectSlipKept(slip);

    filler.fill();
    activate(&card);
    click(&card, QStringLiteral("Kaydet"));
    expectOneError(scratch, kDiskFull);
    EXPECT_EQ(card.codeField()->text(), code);
    EXPECT_EQ(widget<QLineEdit>(&card, "ADI")->text(), "ARMUT");
    EXPECT_EQ(widget<QLineEdit>(&card, "KDV")->text(), "8");
    EXPECT_EQ(card.value("SFIYAT1TEMP").toDouble(), 75);

    EXPECT_EQ(contents(db), before) << "nothing of the refused saves is stored";
    EXPECT_EQ(damagedTables(db), QStringList{});

    filler.free();
    activate(invoice);
    pressKey(invoice, Qt::Key_F2);
    QApplication::processEvents();
    expectNoMessage(scratch);
    EXPECT_TRUE(invoice.isNull() || !invoice->isVisible()) << "a saved invoice closes its window";
    expectInvoiceStored(db);

    activate(slip);
    click(slip, QStringLiteral("dxButton1"));
    QApplication::processEvents();
    expectNoMessage(scratch);
    EXPECT_TRUE(slip.isNull() || !slip->isVisible()) << "a saved slip closes its window";
    expectSlipStored(db, 2);

    activate(&card);
    click(&card, QStringLiteral("Kaydet"));
    expectNoMessage(scratch);
    const auto cards =
        db.rows(QStringLiteral("SELECT ADI, KDV FROM stok WHERE SIRKOD = ? AND KODU = ?"), {company(), code});
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(cards.front().value("ADI").toString(), "ARMUT");
    EXPECT_DOUBLE_EQ(cards.front().value("KDV").toDouble(), 8);
    EXPECT_EQ(damagedTables(db), QStringList{});
}

}  // namespace
