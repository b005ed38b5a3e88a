/*
 * Checks the import that moves stock cards and vouchers from an inbox database into the main one.
 * SetUp creates the source database with empty copies of the three tables; a test fills either
 * side with addCard, addHeader and addLine, runs importStockCards or importStockVouchers, and then
 * looks at both databases. A run either goes through and clears what it read from the source, or
 * it refuses or fails and leaves both sides as they were. The window tests at the end run the same
 * import through the form, with the source named in server.ini.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "db/server_databases.h"
#include "stock/stock_card_record.h"
#include "stock/stock_import.h"
#include "stock/stock_import_window.h"
#include "stock_test_support.h"
#include "testing/program_home.h"
#include "testing/widget_helpers.h"

namespace zitra::stock::test {
namespace {

using zitra::testing::click;
using zitra::testing::testDatabase;

// A source database beside the test database, holding the three inbox tables as the main one has them.
class StockImportTest : public ::testing::Test {
  protected:
    void SetUp() override {
        run = makeContext();
        zitra::testing::clearTables({"stkfis"});
        // A run that broke off may have left the database behind, and CREATE DATABASE would then
        // fail.
        db::dropDatabaseIfExists(target(), sourceName());
        target().execStatic(QStringLiteral("CREATE DATABASE %1").arg(db::quoteIdentifier(sourceName())));
        // LIKE copies columns and indexes but no rows. The unqualified name after it is looked up
        // in the target connection's own database.
        for (const char* table : {"stok", "stkfis", "stkdet"})
            target().execStatic(QStringLiteral("CREATE TABLE %1.%2 LIKE %2")
                                    .arg(db::quoteIdentifier(sourceName()), QLatin1String(table)));
        db::ConnectionSettings settings = zitra::testing::privateServer();
        settings.database = sourceName();
        source_ = std::make_unique<db::Database>(settings, QStringLiteral("import-source"));
    }
    void TearDown() override {
        // The triggers sit on the target's tables, which outlive the test, so one left behind
        // would disturb the tests after it. Each is made by a single test, hence IF EXISTS.
        for (const char* trigger : {"stkfis_feeds_the_source", "stkdet_fails_on_the_second_line"})
            target().execStatic(QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(QLatin1String(trigger)));
        source_.reset();
        db::dropDatabaseIfExists(target(), sourceName());
    }

    // Built from the test database's name, so runs against differently named test databases do not
    // share a source.
    static QString sourceName() { return zitra::testing::testDatabaseName() + QStringLiteral("_kaynak"); }
    db::Database& target() { return testDatabase(); }
    db::Database& source() { return *source_; }

    // MEVCUT and GIRMIK start at 40 so that a test can tell a running total that was copied from
    // one that was not.
    static void addCard(db::Database& db, const QString& company, const QString& code, const QString& name) {
        db.exec(
            "INSERT INTO stok (SIRKOD, KODU, ADI, BIRIM, `2BIRIM`, `2BIRIMMIKTAR`, BARKODU, SFIYAT1, MEVCUT, "
            "GIRMIK) VALUES (?, ?, ?, 'KG', 'KASA', 12, 869001, 7.5, 40, 40)",
            {company, code, name});
    }
    // FATNO is the voucher number plus 500, so 5 gives 505 and a mix-up of the two columns would
    // show.
    static void addHeader(db::Database& db, const QString& company, double type, double number) {
        db.exec(
            "INSERT INTO stkfis (SIRKOD, FISTUR, FISNO, FATNO, FISTAR, FIRKOD, GENTUT, USER) "
            "VALUES (?, ?, ?, ?, '2026-12-01', 120, 99.5, 'aktaran')",
            {company, type, number, number + 500});
    }
    // The price is fixed at 2 and TUTAR follows from it, so a quantity of 6 gives 12. TIP is left
    // NULL because the import has to fill it in.
    static void addLine(db::Database& db, const QString& company, double type, double number, double line,
                        const QString& code, double quantity) {
        db.exec(
            "INSERT INTO stkdet (SIRKOD, FISTUR, FISNO, SIRA, FISTAR, MALKODU, MALADI, BIRIMI, MIKTAR, "
            "FIYATI, TUTAR, DEPOADI, TIP) VALUES (?, ?, ?, ?, '2026-12-01', ?, 'ELMA', 'KG', ?, 2, ?, "
            "'MERKEZ', NULL)",
            {company, type, number, line, code, quantity, quantity * 2});
    }
    static int count(db::Database& db, const char* sql, const QVariantList& params = {}) {
        return db.scalar(QString::fromUtf8(sql), params).toInt();
    }
    // Every row of the three tables on either side, to show that a refused run changed nothing.
    QList<int> sizes() {
        QList<int> result;
        // Source first, then target, with the tables in a fixed order, so two lists taken at
        // different times can be compared as a whole.
        for (db::Database* db : {&source(), &target()})
            for (const char* table : {"stok", "stkfis", "stkdet"})
                result << count(*db, (QByteArray("SELECT COUNT(*) FROM ") + table).constData());
        return result;
    }

    std::unique_ptr<zitra::testing::TestContext> run;
    std::unique_ptr<db::Database> source_;
};

// Types 20 and 224 in the source both have to arrive as 224, under their own voucher numbers.
TEST_F(StockImportTest, twoVouchersBothArriveAsPurchaseSlipsWithMaterialLines) {
    addCard(target(), company(), "ELMA1", "ELMA");
    addCard(target(), company(), "ARMUT", "ARMUT");
    addHeader(source(), company(), 20, 5);
    addLine(source(), company(), 20, 5, 1, "ELMA1", 3);
    addLine(source(), company(), 20, 5, 2, "ARMUT", 4);
    addHeader(source(), company(), 224, 7);
    addLine(source(), company(), 224, 7, 1, "ELMA1", 6);

    const VoucherImport result = importStockVouchers(source(), target());
    ASSERT_TRUE(result.refused.empty()) << refusalMessage(result.refused).toStdString();
    // vouchers counts what was read and addedVouchers what was written; they differ once a slip is
    // already on file.
    EXPECT_EQ(result.vouchers, 2);
    EXPECT_EQ(result.addedVouchers, 2);
    EXPECT_EQ(result.addedLines, 3);
    EXPECT_EQ(completionMessage(result),
              "Aktarma İşlemi Tamamlandı\nOkunan fiş: 2, eklenen fiş: 2, eklenen satır: 3");

    const auto headers = target().rows(
        "SELECT FISTUR, FISNO, FATNO, FIRKOD, GENTUT, USER FROM stkfis "
        "WHERE SIRKOD = ? ORDER BY FISNO",
        {company()});
    ASSERT_EQ(headers.size(), 2u);
    EXPECT_EQ(num(headers[0], "FISTUR"), 224);
    EXPECT_EQ(num(headers[0], "FISNO"), 5);
    EXPECT_EQ(num(headers[0], "FATNO"), 505);
    EXPECT_EQ(num(headers[0], "GENTUT"), 99.5);
    EXPECT_EQ(text(headers[0], "USER"), "aktaran");
    EXPECT_EQ(num(headers[1], "FISTUR"), 224);
    EXPECT_EQ(num(headers[1], "FISNO"), 7);

    const auto lines = target().rows(
        "SELECT FISTUR, FISNO, SIRA, MALKODU, MIKTAR, TUTAR, DEPOADI, TIP "
        "FROM stkdet WHERE SIRKOD = ? ORDER BY FISNO, SIRA",
        {company()});
    ASSERT_EQ(lines.size(), 3u);
    for (const QVariantMap& line : lines) {
        EXPECT_EQ(num(line, "FISTUR"), 224);
        EXPECT_EQ(text(line, "TIP"), "Malzeme");
        EXPECT_EQ(text(line, "DEPOADI"), "MERKEZ");
    }
    // In order of FISNO and SIRA, lines[1] is the second line of voucher 5 and lines[2] the one
    // line of voucher 7, with 6 * 2 = 12 as its amount.
    EXPECT_EQ(text(lines[1], "MALKODU"), "ARMUT");
    EXPECT_EQ(num(lines[1], "MIKTAR"), 4);
    EXPECT_EQ(num(lines[2], "FISNO"), 7);
    EXPECT_EQ(num(lines[2], "TUTAR"), 12);

    // The running totals are the recompute's to rebuild, not the import's.
    EXPECT_EQ(stockValue("ELMA1", "MEVCUT"), 40);
    EXPECT_EQ(count(source(), "SELECT COUNT(*) FROM stkfis"), 0);
    EXPECT_EQ(count(source(), "SELECT COUNT(*) FROM stkdet"), 0);
}

TEST_F(StockImportTest, newCardsOfEveryCompanyArriveAndCardsOnFileStayAsTheyAre) {
    // ELMA1 has a new name in the source, which must not overwrite the card on file. NAR comes
    // twice, once for each company, and both count as new because a card is known by company and
    // code together.
    addCard(target(), company(), "ELMA1", "ELMA ESKİ");
    addCard(source(), company(), "ELMA1", "ELMA YENİ");
    addCard(source(), company(), "NAR", "NAR");
    addCard(source(), QStringLiteral("002"), "NAR", "NAR İKİNCİ");

    const CardImport result = importStockCards(source(), target());
    ASSERT_TRUE(result.refused.empty());
    EXPECT_EQ(result.read, 3);
    EXPECT_EQ(result.added, 2);
    // The kept entry is made of company, code and the source's name, not the name on file.
    EXPECT_EQ(result.kept, QStringList{"001 ELMA1 ELMA YENİ"});
    EXPECT_EQ(completionMessage(result),
              "Stok kayıtları aktarıldı\nOkunan kart: 3, eklenen kart: 2\n"
              "Kayıtlı olduğu için değiştirilmeyen 1 kart:\n001 ELMA1 ELMA YENİ");

    EXPECT_EQ(
        target().scalar("SELECT ADI FROM stok WHERE SIRKOD = ? AND KODU = 'ELMA1'", {company()}).toString(),
        "ELMA ESKİ");
    const auto cards = target().rows(
        "SELECT SIRKOD, ADI, BIRIM, `2BIRIM`, `2BIRIMMIKTAR`, BARKODU, SFIYAT1, "
        "MEVCUT, GIRMIK FROM stok WHERE KODU = 'NAR' ORDER BY SIRKOD");
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(text(cards[0], "SIRKOD"), "001");
    EXPECT_EQ(text(cards[0], "ADI"), "NAR");
    EXPECT_EQ(text(cards[1], "SIRKOD"), "002");
    EXPECT_EQ(text(cards[1], "ADI"), "NAR İKİNCİ");
    for (const QVariantMap& card : cards) {
        EXPECT_EQ(text(card, "2BIRIM"), "KASA");
        EXPECT_EQ(num(card, "2BIRIMMIKTAR"), 12);
        EXPECT_EQ(num(card, "BARKODU"), 869001);
        EXPECT_EQ(num(card, "SFIYAT1"), 7.5);
        // Running totals are not carried: the recompute rebuilds them from the lines.
        EXPECT_EQ(num(card, "MEVCUT"), 0);
        EXPECT_EQ(num(card, "GIRMIK"), 0);
    }
    // The card that was not taken over is cleared from the source too, not kept for a later run.
    EXPECT_EQ(count(source(), "SELECT COUNT(*) FROM stok"), 0);
}

// Both companies send a voucher with the same type and number. Each has to find its own header and
// card, so the company must be part of what identifies a voucher; otherwise the second would look
// like one already on file.
TEST_F(StockImportTest, vouchersOfTwoCompaniesArriveUnderTheirOwnCompanyCodes) {
    addCard(target(), company(), "ELMA1", "ELMA");
    addCard(target(), QStringLiteral("002"), "ELMA1", "ELMA");
    for (const QString& firm : {company(), QStringLiteral("002")}) {
        addHeader(source(), firm, 20, 5);
        addLine(source(), firm, 20, 5, 1, "ELMA1", 3);
    }
    const VoucherImport result = importStockVouchers(source(), target());
    ASSERT_TRUE(result.refused.empty()) << refusalMessage(result.refused).toStdString();
    for (const QString& firm : {company(), QStringLiteral("002")}) {
        EXPECT_EQ(
            count(target(), "SELECT COUNT(*) FROM stkfis WHERE SIRKOD = ? AND FISTUR = 224 AND FISNO = 5",
                  {firm}),
            1);
        EXPECT_EQ(
            count(target(), "SELECT COUNT(*) FROM stkdet WHERE SIRKOD = ? AND FISTUR = 224 AND FISNO = 5",
                  {firm}),
            1);
    }
}

struct RefusalCase {
    const char* name;
    std::function<void(StockImportTest&, db::Database& source)> fill;
    QStringList expected;  // the lines of the message after its first
};

TEST_F(StockImportTest, anyRefusedRowStopsTheWholeRunAndEveryRefusalIsListed) {
    addCard(target(), company(), "ELMA1", "ELMA");
    const std::vector<RefusalCase> cases{
        {"anEmptyStockCode",
         [](StockImportTest&, db::Database& s) {
             addHeader(s, company(), 20, 5);
             addLine(s, company(), 20, 5, 1, "ELMA1", 3);
             // A single blank counts as an empty code. The correct line before it must be held
             // back as well.
             addLine(s, company(), 20, 5, 2, " ", 3);
         },
         {"stkdet  001 / 20 / 5 / 2: Stok kodu boş"}},
        {"aLineWithoutItsHeader",
         [](StockImportTest&, db::Database& s) {
             addHeader(s, company(), 20, 5);
             addLine(s, company(), 20, 5, 1, "ELMA1", 3);
             addLine(s, company(), 20, 6, 1, "ELMA1", 3);
         },
         {"stkdet  001 / 20 / 6 / 1: Fişin başlığı kaynakta yok"}},
        {"anItemWithoutACardInItsCompany",
         [](StockImportTest&, db::Database& s) {
             // Company 002 is written first yet reported second, so the refusals come by company
             // and not in the order of insertion.
             addHeader(s, QStringLiteral("002"), 20, 5);
             addLine(s, QStringLiteral("002"), 20, 5, 1, "ELMA1", 3);  // the card is the first company's
             addHeader(s, company(), 20, 5);
             addLine(s, company(), 20, 5, 1, "KAYIP", 3);
         },
         {"stkdet  001 / 20 / 5 / 1: Şirkette KAYIP kodlu stok kartı yok",
          "stkdet  002 / 20 / 5 / 1: Şirkette ELMA1 kodlu stok kartı yok"}},
        {"everyFaultAtOnce",
         [](StockImportTest&, db::Database& s) {
             addHeader(s, company(), 20, 5);
             addLine(s, company(), 20, 5, 1, "", 3);
             // A single line can be refused for two reasons at once: voucher 9 has no header and
             // KAYIP has no card. The empty code above gives one message, without a second one
             // about a missing card.
             addLine(s, company(), 20, 9, 1, "KAYIP", 3);
         },
         {"stkdet  001 / 20 / 5 / 1: Stok kodu boş", "stkdet  001 / 20 / 9 / 1: Fişin başlığı kaynakta yok",
          "stkdet  001 / 20 / 9 / 1: Şirkette KAYIP kodlu stok kartı yok"}},
    };
    for (const RefusalCase& c : cases) {
        // A refused run leaves its rows in the source, so they are cleared before the next case is
        // filled in.
        for (const char* table : {"stkfis", "stkdet"})
            source().execStatic(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        c.fill(*this, source());
        // Taken after the rows are in place, so it holds the state the run has to leave untouched.
        const QList<int> before = sizes();
        const VoucherImport result = importStockVouchers(source(), target());
        QStringList message = refusalMessage(result.refused).split('\n');
        ASSERT_FALSE(message.isEmpty()) << c.name;
        EXPECT_EQ(message.takeFirst(), "Aktarım yapılmadı; kaynaktaki şu kayıtlar aktarılamaz:") << c.name;
        EXPECT_EQ(message, c.expected) << c.name;
        EXPECT_EQ(sizes(), before) << c.name;
        EXPECT_EQ(result.addedVouchers + result.addedLines, 0) << c.name;
    }
}

TEST_F(StockImportTest, aCardWithAnEmptyCodeRefusesTheCardsAndLeavesBothDatabasesUnchanged) {
    // NAR could be imported by itself, but the empty code beside it holds it back too.
    addCard(source(), company(), "NAR", "NAR");
    addCard(source(), company(), "", "ADSIZ");
    const QList<int> before = sizes();
    const CardImport result = importStockCards(source(), target());
    ASSERT_EQ(result.refused.size(), 1u);
    EXPECT_EQ(refusalMessage(result.refused),
              "Aktarım yapılmadı; kaynaktaki şu kayıtlar aktarılamaz:\nstok  001 / : Stok kodu boş");
    EXPECT_EQ(result.added, 0);
    EXPECT_EQ(sizes(), before);
}

TEST_F(StockImportTest, aSourceRowAddedAfterTheReadSurvivesTheRun) {
    addCard(target(), company(), "ELMA1", "ELMA");
    addHeader(source(), company(), 20, 5);
    addLine(source(), company(), 20, 5, 1, "ELMA1", 3);
    // The other installation drops a new voucher into the inbox while the import is writing.
    target().execStatic(
        QStringLiteral("CREATE TRIGGER stkfis_feeds_the_source AFTER INSERT ON stkfis FOR EACH ROW "
                       "INSERT INTO %1.stkfis (SIRKOD, FISTUR, FISNO) VALUES ('001', 20, 99)")
            .arg(db::quoteIdentifier(sourceName())));
    const VoucherImport result = importStockVouchers(source(), target());
    EXPECT_EQ(result.addedVouchers, 1);
    const auto left = source().rows("SELECT FISTUR, FISNO FROM stkfis");
    // Voucher 5 is gone and 99 is still there: the import must delete the rows it read, not empty
    // the table, or a voucher dropped in meanwhile would be lost.
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(num(left[0], "FISNO"), 99);
    EXPECT_EQ(count(source(), "SELECT COUNT(*) FROM stkdet"), 0);
}

TEST_F(StockImportTest, aFailedWriteLandsNothingAndKeepsTheSource) {
    addCard(target(), company(), "ELMA1", "ELMA");
    addHeader(source(), company(), 20, 5);
    addLine(source(), company(), 20, 5, 1, "ELMA1", 3);
    addLine(source(), company(), 20, 5, 2, "ELMA1", 4);
    target().execStatic(
        "CREATE TRIGGER stkdet_fails_on_the_second_line BEFORE INSERT ON stkdet FOR EACH ROW BEGIN "
        "IF NEW.SIRA = 2 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'disk dolu'; END IF; END");
    const QList<int> before = sizes();
    EXPECT_THROW(importStockVouchers(source(), target()), db::DbError);
    EXPECT_EQ(sizes(), before);
}

TEST_F(StockImportTest, aSecondRunAddsNothing) {
    addCard(target(), company(), "ELMA1", "ELMA");
    const auto fill = [this] {
        addCard(source(), company(), "NAR", "NAR");
        addHeader(source(), company(), 20, 5);
        addLine(source(), company(), 20, 5, 1, "ELMA1", 3);
    };
    fill();
    EXPECT_EQ(importStockCards(source(), target()).added, 1);
    EXPECT_EQ(importStockVouchers(source(), target()).addedLines, 1);

    // Run again on the emptied source, then on the same rows sent a second time.
    const CardImport emptyCards = importStockCards(source(), target());
    EXPECT_EQ(emptyCards.read + emptyCards.added, 0);
    const VoucherImport emptyVouchers = importStockVouchers(source(), target());
    EXPECT_EQ(emptyVouchers.vouchers + emptyVouchers.addedVouchers + emptyVouchers.addedLines, 0);
    // The same rows again: the card and the voucher are on file by now, so they are read but not
    // added, and the source is cleared all the same.
    fill();
    const CardImport cards = importStockCards(source(), target());
    EXPECT_EQ(cards.added, 0);
    EXPECT_EQ(cards.kept, QStringList{"001 NAR NAR"});
    const VoucherImport vouchers = importStockVouchers(source(), target());
    EXPECT_EQ(vouchers.vouchers, 1);
    EXPECT_EQ(vouchers.addedVouchers + vouchers.addedLines, 0);
    EXPECT_EQ(count(target(), "SELECT COUNT(*) FROM stkdet"), 1);
    EXPECT_EQ(count(source(), "SELECT COUNT(*) FROM stkfis") + count(source(), "SELECT COUNT(*) FROM stkdet"),
              0);
}

TEST_F(StockImportTest, aSlipOnFileWithoutLinesGetsTheLinesAndOneWithLinesKeepsThem) {
    addCard(target(), company(), "ELMA1", "ELMA");
    // Type 224 is what the import writes, so these slips match the source's vouchers 5 and 6 of
    // type 20.
    addHeader(target(), company(), 224, 5);  // header only
    addHeader(target(), company(), 224, 6);
    addLine(target(), company(), 224, 6, 1, "ELMA1", 1);
    for (double number : {5, 6}) {
        addHeader(source(), company(), 20, number);
        addLine(source(), company(), 20, number, 1, "ELMA1", 8);
        addLine(source(), company(), 20, number, 2, "ELMA1", 9);
    }
    const VoucherImport result = importStockVouchers(source(), target());
    EXPECT_EQ(result.addedVouchers, 0);
    // Both are the lines of slip 5. Slip 6 had a line already, so neither of its two is taken and
    // its sum stays 1; merging them would give 1 + 8 + 9 = 18.
    EXPECT_EQ(result.addedLines, 2);
    EXPECT_EQ(count(target(), "SELECT COUNT(*) FROM stkdet WHERE FISNO = 5"), 2);
    EXPECT_EQ(count(target(), "SELECT SUM(MIKTAR) FROM stkdet WHERE FISNO = 6"), 1);
}

// The window, with the source named in server.ini's [import] section.
class StockImportWindowTest : public StockImportTest {
  protected:
    void SetUp() override {
        StockImportTest::SetUp();
        qputenv("ZITRA_HOME", home.path().toUtf8());
        registerStockImportForm(run->context.forms());
    }
    void TearDown() override {
        // Undone in reverse: the window goes before the base drops the source database.
        delete window.data();
        zitra::testing::restoreProgramHome();
        StockImportTest::TearDown();
    }
    // An empty port stands for the test server's own. WriteOnly replaces the file's old content,
    // and the file is closed when the function returns, so the settings are on disk before a
    // window opens. The arg() call with several values fills them in one pass, so a percent sign
    // in a password cannot be taken for a placeholder.
    void writeSettings(const QString& database, const QString& password, const QString& port = {}) {
        const db::ConnectionSettings server = zitra::testing::privateServer();
        QFile file(home.filePath("server.ini"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("[server]\ndatabasename=zit2026\n[import]\nHost_IP=%1\nserverport=%2\n"
                                  "username=%3\npassword=%4\ndatabasename=%5\n")
                       .arg(server.host, port.isEmpty() ? QString::number(server.port) : port, server.user,
                            password, database)
                       .toUtf8());
    }
    QWidget* open() {
        // Null when the form refuses to open, so callers can test the result. The settings are
        // checked as the form opens, so writeSettings has to run first.
        window = run->context.forms().open(QString::fromLatin1(kStockImportClass));
        return window;
    }

    QTemporaryDir home;
    QPointer<QWidget> window;
};

TEST_F(StockImportWindowTest, theCommandsImportAndTellTheCounts) {
    writeSettings(sourceName(), zitra::testing::privateServer().password);
    ASSERT_TRUE(open());
    EXPECT_EQ(window->windowTitle(), "Stok Veri Aktarımı");
    // The rows go in after the window is open, so the commands must read the source when they are
    // clicked.
    addCard(target(), company(), "ELMA1", "ELMA");
    addCard(source(), company(), "NAR", "NAR");
    addHeader(source(), company(), 20, 5);
    addLine(source(), company(), 20, 5, 1, "ELMA1", 3);
    click(window, "StokAktar");
    click(window, "HareketAktar");
    EXPECT_EQ(run->prompter.messageTexts(),
              (QStringList{"Stok kayıtları aktarıldı\nOkunan kart: 1, eklenen kart: 1",
                           "Aktarma İşlemi Tamamlandı\nOkunan fiş: 1, eklenen fiş: 1, eklenen satır: 1"}));
    EXPECT_EQ(count(target(), "SELECT COUNT(*) FROM stok WHERE KODU = 'NAR'"), 1);

    run->prompter.clearRecorded();
    // A refusal shows as one error message instead of the completion text, and the line stays in
    // the source.
    addHeader(source(), company(), 20, 6);
    addLine(source(), company(), 20, 6, 1, "YOK", 3);
    click(window, "HareketAktar");
    ASSERT_EQ(run->prompter.messages().size(), 1);
    EXPECT_EQ(run->prompter.messages()[0].kind, session::MessageKind::Error);
    EXPECT_TRUE(run->prompter.messages()[0].text.contains("Şirkette YOK kodlu stok kartı yok"));
    EXPECT_EQ(count(source(), "SELECT COUNT(*) FROM stkdet"), 1);
}

TEST_F(StockImportWindowTest, aSourceThatCannotBeReachedIsReportedAndTheWindowDoesNotOpen) {
    const QString wrong = QStringLiteral("yanlis-parola-7391");
    // A case without a password or a port uses the test server's real one, so each has a single
    // thing wrong. The last must be refused because the import deletes what it has read from its
    // source, which here would be the main database.
    const struct {
        const char* name;
        QString database;
        QString password;
        QString port;
        const char* told;
    } cases[] = {
        {"aWrongPassword", sourceName(), wrong, {}, ""},
        {"anUnknownDatabase", QStringLiteral("t_olmayan_kaynak"), {}, {}, ""},
        {"aPortThatIsNoNumber", sourceName(), {}, QStringLiteral("abc"), "[import] bölümündeki serverport"},
        {"theMainDatabaseItself",
         zitra::testing::testDatabaseName(),
         {},
         {},
         "çalışılan veritabanının kendisi"},
    };
    for (const auto& c : cases) {
        run->prompter.clearRecorded();
        writeSettings(c.database,
                      c.password.isEmpty() ? zitra::testing::privateServer().password : c.password, c.port);
        EXPECT_FALSE(open()) << c.name;
        ASSERT_EQ(run->prompter.messages().size(), 1) << c.name;
        const QString told = run->prompter.messages()[0].text;
        EXPECT_TRUE(told.contains(QString::fromUtf8(c.told))) << c.name << ": " << told.toStdString();
        // The text may name the setting but must show neither the password that was tried nor the
        // real one.
        EXPECT_FALSE(told.contains(wrong)) << c.name;
        EXPECT_FALSE(told.contains(zitra::testing::privateServer().password)) << c.name;
    }
    // Without the file there is no source to connect to, and the message has to name what is
    // missing.
    QFile::remove(home.filePath("server.ini"));
    run->prompter.clearRecorded();
    EXPECT_FALSE(open());
    ASSERT_EQ(run->prompter.messages().size(), 1);
    EXPECT_TRUE(run->prompter.messages()[0].text.contains("server.ini"));
}

}  // namespace
}  // namespace zitra::stock::test
