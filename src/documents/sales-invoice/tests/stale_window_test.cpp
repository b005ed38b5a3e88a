// Two windows on one saved invoice: the one that writes second is refused, nothing it held is written and the
// first one's work stands; and a save sends the same statements whatever the number of its lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "db/change_counter.h"
#include "db/transaction.h"
#include "documents/family/slip_delete.h"
#include "documents/family/slip_save.h"
#include "documents/family/tests/documents_test_support.h"
#include "documents/family/tests/proven_whole.h"
#include "documents/sales-invoice/sales_invoice.h"
#include "testing/scripted_prompter.h"

using namespace zitra::documents;
using namespace zitra::documents::test;
using zitra::session::Answer;
using zitra::testing::ScriptedPrompter;
using zitra::testing::testDatabase;

namespace {

struct StaleFixture {
    ScriptedPrompter prompter;

    StaleFixture() {
        clearDocuments();
        zitra::testing::clearTables({"irsstkfis", "irsstkdet", "log", "silinenurunler", "cop"});
        for (int i = 1; i <= 201; ++i)
            insertCard(QStringLiteral("K%1").arg(i), QStringLiteral("ÜRÜN %1").arg(i), {{"BIRIM", "KG"}});
        insertAccount(100, "ALICI A", {{"DOVIZCINSI", "TL"}});
    }
    CommandServices services() {
        return {prompter, QDateTime(QDate(2026, 3, 10), QTime(10, 30)), [](const QString&) { return false; }};
    }
    std::unique_ptr<DocumentEditor> newInvoice() {
        auto editor = std::make_unique<DocumentEditor>(testDatabase(), salesInvoiceProfile(), login());
        editor->slipNew();
        editor->accountEnter(100);
        return editor;
    }
    std::unique_ptr<DocumentEditor> reopen(const DocumentEditor& saved) {
        auto editor = std::make_unique<DocumentEditor>(testDatabase(), salesInvoiceProfile(), login());
        EXPECT_TRUE(editor->openExisting(saved.header().num("FISNO"), saved.header().num("FIRKOD")));
        return editor;
    }
    CommandResult save(DocumentEditor& editor) { return slipSave(editor, services()); }
};

// A line of card K<n>: quantity and amount as the line calculation leaves them, without VAT.
void addCardLine(DocumentEditor& editor, int card, double quantity, double price) {
    const int row = editor.appendLine();
    DocRow& line = editor.lines()[std::size_t(row)];
    line.set("MALKODU", QStringLiteral("K%1").arg(card));
    line.set("MALADI", QStringLiteral("ÜRÜN %1").arg(card));
    line.set("BIRIMI", QStringLiteral("KG"));
    line.set("MIKTAR", quantity);
    line.set("FIYATI", price);
    line.set("TUTAR", quantity * price);
    line.set("KDV", 0.0);
    line.set("KDVTUT", 0.0);
    line.set("KDVSIZISKDUSTUTAR", quantity * price);
    line.set("TOPLAMSATIRTUTARI", quantity * price);
    editor.mirrorLineSync(row);
    editor.markChanged();
}

void editLine(DocumentEditor& editor, int row, double quantity) {
    DocRow& line = editor.lines()[std::size_t(row)];
    const double price = line.num("FIYATI");
    for (const char* column : {"TUTAR", "KDVSIZISKDUSTUTAR", "TOPLAMSATIRTUTARI"})
        line.set(QString::fromLatin1(column), quantity * price);
    line.set("MIKTAR", quantity);
    editor.mirrorLineSync(row);
    editor.markChanged();
}

double scalarOf(const QString& sql) {
    return testDatabase().scalar(sql).toDouble();
}

const QStringList kTables{"stkfis", "stkdet", "stok", "firma", "carihareket", "log", "cop", "silinenurunler"};

void expectStale(const CommandResult& result) {
    EXPECT_EQ(result.outcome, CommandResult::Outcome::Refused);
    EXPECT_EQ(result.message, zitra::db::staleWindowMessage());
    EXPECT_EQ(result.title, QStringLiteral("Dikkat"));
}

TEST(StaleWindow, aLineAddedInAWindowOpenedBeforeAnotherSaveIsRefusedAndTheOtherLineStands) {
    StaleFixture f;
    auto first = f.newInvoice();
    addCardLine(*first, 1, 2, 10);
    ASSERT_TRUE(f.save(*first).done());
    auto a = f.reopen(*first);
    auto b = f.reopen(*first);
    addCardLine(*a, 2, 1, 20);
    ASSERT_TRUE(f.save(*a).done());
    const QStringList before = tableSnapshot(kTables);

    addCardLine(*b, 3, 3, 30);
    expectStale(f.save(*b));
    EXPECT_EQ(tableSnapshot(kTables), before);
    EXPECT_EQ(scalarOf("SELECT COUNT(*) FROM stkdet WHERE MALKODU = 'K2' AND SIRA = 2"), 1);
    // The refused window keeps every line the user sees.
    ASSERT_EQ(b->lines().size(), 2u);
    EXPECT_EQ(b->lines()[1].text("MALKODU"), "K3");
    EXPECT_TRUE(b->hasChanges());
}

TEST(StaleWindow, anEditedLineFromAStaleWindowCannotUnderPostTheCustomer) {
    StaleFixture f;
    auto first = f.newInvoice();
    addCardLine(*first, 1, 2, 10);
    ASSERT_TRUE(f.save(*first).done());
    auto a = f.reopen(*first);
    auto b = f.reopen(*first);
    addCardLine(*a, 2, 1, 20);
    ASSERT_TRUE(f.save(*a).done());

    editLine(*b, 0, 4);
    expectStale(f.save(*b));
    // What is stored agrees with itself: lines, header total and ledger debit.
    EXPECT_EQ(scalarOf("SELECT SUM(TUTAR) FROM stkdet"), 40);
    EXPECT_EQ(scalarOf("SELECT GENTUT FROM stkfis"), 40);
    EXPECT_EQ(scalarOf("SELECT BORC FROM carihareket"), 40);
    EXPECT_EQ(scalarOf("SELECT CIKMIK FROM stok WHERE KODU = 'K1'"), 2);
}

TEST(StaleWindow, aDeleteAndACancelFromAStaleWindowAreRefused) {
    StaleFixture f;
    auto first = f.newInvoice();
    addCardLine(*first, 1, 2, 10);
    ASSERT_TRUE(f.save(*first).done());
    auto a = f.reopen(*first);
    auto b = f.reopen(*first);
    editLine(*a, 0, 5);
    ASSERT_TRUE(f.save(*a).done());
    const QStringList before = tableSnapshot(kTables);

    f.prompter.expectQuestion("Faturayı Silmek", Answer::Yes);
    expectStale(slipDelete(*b, f.services()));
    f.prompter.expectQuestion("İPTAL etmek", Answer::Yes);
    expectStale(slipCancel(*b, f.services()));
    EXPECT_EQ(tableSnapshot(kTables), before);

    // The window that saved last goes on: cancel, restore and delete.
    f.prompter.expectQuestion("İPTAL etmek", Answer::Yes);
    ASSERT_TRUE(slipCancel(*a, f.services()).done());
    auto c = f.reopen(*first);
    f.prompter.expectQuestion("İPTALİNİ Geri Almak", Answer::Yes);
    ASSERT_TRUE(slipCancel(*c, f.services()).done());
    f.prompter.expectQuestion("İPTAL etmek", Answer::Yes);
    expectStale(slipCancel(*a, f.services()));
}

// The next number of a series is the highest stored one plus one, so a deleted invoice's number is given to
// the next new one. A window still open on the deleted invoice must not take the new one for it: its save
// and its delete are refused and the new invoice stands as its own window saved it.
TEST(StaleWindow, aWindowOpenOnADeletedInvoiceWhoseNumberANewOneTookIsRefused) {
    StaleFixture f;
    auto first = f.newInvoice();
    addCardLine(*first, 1, 2, 10);
    ASSERT_TRUE(f.save(*first).done());
    const double number = first->header().num("FISNO");
    auto stale = f.reopen(*first);
    auto deleting = f.reopen(*first);
    f.prompter.expectQuestion("Faturayı Silmek", Answer::Yes);
    ASSERT_TRUE(slipDelete(*deleting, f.services()).done());
    first->close();
    deleting->close();

    auto second = f.newInvoice();
    ASSERT_EQ(second->header().num("FISNO"), number) << "the freed number is given out again";
    addCardLine(*second, 2, 1, 20);
    ASSERT_TRUE(f.save(*second).done());
    const QStringList before = tableSnapshot(kTables);

    editLine(*stale, 0, 9);
    expectStale(f.save(*stale));
    f.prompter.expectQuestion("Faturayı Silmek", Answer::Yes);
    expectStale(slipDelete(*stale, f.services()));
    EXPECT_EQ(tableSnapshot(kTables), before);
    EXPECT_EQ(scalarOf("SELECT GENTUT FROM stkfis"), 20);
    EXPECT_EQ(scalarOf("SELECT CIKMIK FROM stok WHERE KODU = 'K1'"), 0);
    stale->close();
    second->close();
}

TEST(StaleWindow, aTotalSavedFiveHundredTimesLeavesTheCardAtItsStoredLinesExactly) {
    StaleFixture f;
    auto editor = f.newInvoice();
    addCardLine(*editor, 1, 1, 0.1);
    addCardLine(*editor, 2, 1, 0.2);
    for (int i = 1; i <= 500; ++i) {
        editLine(*editor, 0, 0.001 * (i * 7919 % 100003) + 0.003);
        editLine(*editor, 1, 0.01 * (i * 104729 % 1009) + 0.07);
        ASSERT_TRUE(f.save(*editor).done()) << i;
    }
    for (const char* code : {"K1", "K2"}) {
        SCOPED_TRACE(code);
        const auto stored = testDatabase().rows(
            QStringLiteral("SELECT SUM(KARTMIKTAR) AS Q, SUM(KARTTUTAR) AS V FROM stkdet WHERE MALKODU = ?"),
            {QString::fromLatin1(code)});
        const auto cardRow =
            testDatabase().rows(QStringLiteral("SELECT CIKMIK, CIKISLARINTUTARI FROM stok WHERE KODU = ?"),
                                {QString::fromLatin1(code)});
        // Both kept at four places: the card equals the rounded sum of its lines, to the last bit.
        const double quantity = std::round(stored.front().value("Q").toDouble() * 10000) / 10000;
        const double value = std::round(stored.front().value("V").toDouble() * 10000) / 10000;
        EXPECT_EQ(cardRow.front().value("CIKMIK").toDouble(), quantity);
        EXPECT_EQ(cardRow.front().value("CIKISLARINTUTARI").toDouble(), value);
    }
}

// A cluster tells a transaction that lost its certification at the commit, after every write of the save
// ran: the save runs again whole and must store the same lines, totals, ledger row and card totals as a save
// that met nobody, whether it writes a new invoice or changes a stored one.
TEST(ConflictRetry, aSaveThatCollidesAtItsLastWriteRunsAgainAndStoresItAll) {
    for (const bool change : {false, true}) {
        SCOPED_TRACE(change ? "a stored invoice changed" : "a new invoice");
        StaleFixture f;
        std::unique_ptr<DocumentEditor> editor = f.newInvoice();
        if (change) {
            addCardLine(*editor, 1, 1, 10);
            ASSERT_TRUE(f.save(*editor).done());
            editor = f.reopen(*editor);
            editLine(*editor, 0, 2);
        } else {
            addCardLine(*editor, 1, 2, 10);
        }
        addCardLine(*editor, 2, 3, 20);
        testDatabase().execStatic("DROP TRIGGER IF EXISTS log_insert_collides");
        testDatabase().execStatic(
            "CREATE TRIGGER log_insert_collides BEFORE INSERT ON log FOR EACH ROW BEGIN "
            "IF @collisions > 0 THEN SET @collisions = @collisions - 1; "
            "SIGNAL SQLSTATE '40001' SET MYSQL_ERRNO = 1213, MESSAGE_TEXT = 'Deadlock found'; END IF; END");
        testDatabase().execStatic("SET @collisions = 1");
        const long retriesBefore = zitra::db::conflictRetries();
        const CommandResult saved = f.save(*editor);
        testDatabase().execStatic("DROP TRIGGER log_insert_collides");
        ASSERT_TRUE(saved.done()) << saved.message.toStdString();
        EXPECT_EQ(zitra::db::conflictRetries() - retriesBefore, 1);
        const double number = editor->header().num("FISNO");
        const auto of = [&](const char* sql) {
            return testDatabase().scalar(QString::fromUtf8(sql), {number}).toDouble();
        };
        EXPECT_EQ(of("SELECT COUNT(*) FROM stkdet WHERE FISTUR = 20 AND FISNO = ?"), 2);
        EXPECT_DOUBLE_EQ(of("SELECT GENTUT FROM stkfis WHERE FISTUR = 20 AND FISNO = ?"), 80);
        EXPECT_DOUBLE_EQ(of("SELECT SUM(BORC) FROM carihareket WHERE ISLEMTURU = '20' AND FISNO = ?"), 80);
        EXPECT_DOUBLE_EQ(scalarOf("SELECT CIKMIK FROM stok WHERE KODU = 'K1'"), 2);
        EXPECT_DOUBLE_EQ(scalarOf("SELECT CIKMIK FROM stok WHERE KODU = 'K2'"), 3);
        editor->close();
    }
}

TEST(SaveStatements, aSaveSendsAsManyStatementsForTwoHundredLinesAsForTwo) {
    StaleFixture f;
    const auto statements = [&f](int lines, bool again) {
        auto editor = f.newInvoice();
        for (int i = 1; i <= lines; ++i) addCardLine(*editor, i, 1, 10);
        if (again) {
            EXPECT_TRUE(f.save(*editor).done());
            for (int i = 0; i < lines; ++i) editLine(*editor, i, 2);
            editor->queuedDeletions().push_back(editor->lines()[0]);
            editor->removeLine(0);
            addCardLine(*editor, 201, 1, 5);
        }
        testDatabase().failStatementAt(0);
        EXPECT_TRUE(f.save(*editor).done());
        return testDatabase().statementCount();
    };
    // The first saves fill what the data layer keeps per connection.
    statements(2, false);
    statements(2, true);
    EXPECT_EQ(statements(2, false), statements(200, false));
    EXPECT_EQ(statements(2, true), statements(200, true));
}

}  // namespace

namespace {

// The line writer reads only the columns some line holds a value in: a value the window cleared from every
// line must still be written over the stored one, as the empty value it now is.
TEST(SaveStatements, aValueClearedFromEveryLineIsStoredEmptyOverTheStoredOne) {
    StaleFixture f;
    auto editor = f.newInvoice();
    addCardLine(*editor, 1, 2, 10);
    addCardLine(*editor, 2, 3, 10);
    editor->lines()[0].set("ACIKLAMA", QStringLiteral("KIRIK KASA"));
    editor->lines()[1].set("ACIKLAMA", QStringLiteral("EKSİK"));
    ASSERT_TRUE(f.save(*editor).done());
    const auto stored = [&editor] {
        return testDatabase().rows(
            QStringLiteral(
                "SELECT ACIKLAMA, MIKTAR FROM stkdet WHERE FISTUR = ? AND FISNO = ? ORDER BY SIRA"),
            {editor->header().value("FISTUR"), editor->header().value("FISNO")});
    };
    ASSERT_EQ(stored().size(), 2u);
    EXPECT_EQ(stored()[1].value("ACIKLAMA").toString(), QStringLiteral("EKSİK"));

    auto open = f.reopen(*editor);
    for (DocRow& line : open->lines()) line.set("ACIKLAMA", QVariant());
    editLine(*open, 0, 4);
    ASSERT_TRUE(f.save(*open).done());
    const auto after = stored();
    ASSERT_EQ(after.size(), 2u);
    for (const QVariantMap& line : after)
        EXPECT_TRUE(line.value("ACIKLAMA").isNull()) << line.value("ACIKLAMA").toString().toStdString();
    EXPECT_DOUBLE_EQ(after[0].value("MIKTAR").toDouble(), 4);
    EXPECT_DOUBLE_EQ(after[1].value("MIKTAR").toDouble(), 3);
}

}  // namespace

namespace {

// The header's totals are those of the lines as they stand in the table: a line stored under the invoice that
// the window does not hold (another program wrote it) is counted, and the ledger posts the same total.
TEST(SaveStatements, aStoredLineTheWindowDoesNotHoldIsCountedInTheTotals) {
    StaleFixture f;
    auto editor = f.newInvoice();
    addCardLine(*editor, 1, 2, 10);
    addCardLine(*editor, 2, 3, 10);
    ASSERT_TRUE(f.save(*editor).done());
    const QVariant type = editor->header().value("FISTUR"), number = editor->header().value("FISNO");
    testDatabase().exec(
        QStringLiteral(
            "INSERT INTO stkdet (SIRKOD, FISTUR, FISNO, SIRA, MALKODU, MALADI, BIRIMI, MIKTAR, "
            "FIYATI, TUTAR, KDV, KDVTUT, KDVSIZISKDUSTUTAR, TOPLAMSATIRTUTARI) SELECT SIRKOD, FISTUR, "
            "FISNO, 9, 'K3', 'ÜRÜN 3', 'KG', 1, 100, 100, 0, 0, 100, 100 FROM stkdet WHERE FISTUR = ? "
            "AND FISNO = ? AND SIRA = 1"),
        {type, number});
    editLine(*editor, 0, 4);
    ASSERT_TRUE(f.save(*editor).done());
    EXPECT_DOUBLE_EQ(scalarOf(QStringLiteral("SELECT GENTUT FROM stkfis WHERE FISTUR = %1 AND FISNO = %2")
                                  .arg(type.toString(), number.toString())),
                     40 + 30 + 100);
    EXPECT_DOUBLE_EQ(
        scalarOf(QStringLiteral("SELECT BORC FROM carihareket WHERE FISNO = %1").arg(number.toString())),
        170);
}

// Every invoice takes the same few cards: a save or delete that locked them before writing its lines,
// ledger row, header and audit rows kept every other clerk waiting through all of it. While those are
// written, another user takes the cards at once; the cards still move by exactly what the document changed.
TEST(CardLocks, theCardsAreHeldOnlyForTheLastWritesOfASaveOrDelete) {
    StaleFixture f;
    auto other = zitra::testing::openConnection(QStringLiteral("card-prober"));
    const QStringList written{QStringLiteral("stkdet"), QStringLiteral("carihareket"),
                              QStringLiteral("`stkfis`"), QStringLiteral("INSERT INTO log ")};
    int probes = 0;
    QStringList held;
    const auto probeCards = [&](const QString& sql, const QVariantList&) {
        if (std::none_of(written.begin(), written.end(),
                         [&sql](const QString& t) { return sql.contains(t); }))
            return;
        ++probes;
        try {
            other->exec(
                QStringLiteral(
                    "SELECT KODU FROM stok WHERE SIRKOD = ? AND KODU IN ('K1', 'K2') FOR UPDATE NOWAIT"),
                {company()});
        } catch (const zitra::db::DbError& error) {
            held << sql.left(60) + QStringLiteral(": ") + error.message();
        }
    };
    struct Step {
        const char* what;
        std::function<CommandResult(DocumentEditor&)> run;
        double k1, k2;  // the cards' CIKMIK after the step
    };
    std::unique_ptr<DocumentEditor> editor = f.newInvoice();
    addCardLine(*editor, 1, 2, 10);
    addCardLine(*editor, 2, 3, 10);
    const std::vector<Step> steps{
        {"a new invoice saved", [&](DocumentEditor& e) { return f.save(e); }, 2, 3},
        {"a stored invoice changed",
         [&](DocumentEditor& e) {
             editLine(e, 0, 5);
             return f.save(e);
         },
         5, 3},
        {"the invoice deleted",
         [&](DocumentEditor& e) {
             f.prompter.expectQuestion("Faturayı Silmek", Answer::Yes);
             return slipDelete(e, f.services());
         },
         0, 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        probes = 0;
        held.clear();
        testDatabase().setStatementHook(probeCards);
        const CommandResult result = step.run(*editor);
        testDatabase().setStatementHook({});
        ASSERT_TRUE(result.done()) << result.message.toStdString();
        EXPECT_GE(probes, 4);
        EXPECT_TRUE(held.isEmpty()) << held.join(u'\n').toStdString();
        EXPECT_DOUBLE_EQ(scalarOf("SELECT COALESCE(CIKMIK, 0) FROM stok WHERE KODU = 'K1'"), step.k1);
        EXPECT_DOUBLE_EQ(scalarOf("SELECT COALESCE(CIKMIK, 0) FROM stok WHERE KODU = 'K2'"), step.k2);
        if (std::string(step.what) != "the invoice deleted")
            editor = f.reopen(*editor);
    }
}

}  // namespace

namespace {

// What another clerk's insert met while this editor's save ran: the insert goes in on its own connection as
// the save writes its audit rows (its last step before the commit), with a lock wait of one second.
struct InsertDuringSave {
    CommandResult result;
    int probes = 0;
    QString waited;  // the other insert's failure, empty when it went in at once
};

InsertDuringSave whileAnotherInserts(const std::function<CommandResult()>& command, const QString& connection,
                                     const QString& insert, const QVariantList& values) {
    auto other = zitra::testing::openConnection(connection);
    other->execStatic(QStringLiteral("SET SESSION innodb_lock_wait_timeout = 1"));
    InsertDuringSave seen;
    testDatabase().setStatementHook([&](const QString& sql, const QVariantList&) {
        if (!sql.startsWith(QLatin1String("INSERT INTO log ")))
            return;
        ++seen.probes;
        try {
            zitra::db::Transaction next(*other);
            other->exec(insert, values);
        } catch (const zitra::db::DbError& error) {
            seen.waited = error.message();
        }
    });
    seen.result = command();
    testDatabase().setStatementHook({});
    return seen;
}

InsertDuringSave saveWhileAnotherInserts(StaleFixture& f, DocumentEditor& editor, const QString& connection,
                                         const QString& insert, const QVariantList& values) {
    return whileAnotherInserts([&] { return f.save(editor); }, connection, insert, values);
}

// `command` run while another connection inserts the first line of the invoice after `number`.
InsertDuringSave whileTheNextInvoicesLineGoesIn(const std::function<CommandResult()>& command,
                                                double number) {
    return whileAnotherInserts(
        command, QStringLiteral("next-invoice-lines"),
        QStringLiteral("INSERT INTO stkdet (SIRKOD, FISTUR, FISNO, SIRA) VALUES (?, 20, ?, 1)"),
        {company(), number + 1});
}

// The latest invoice, of two lines (2 of K1, 3 of K2), saved and opened again in a window of its own.
std::unique_ptr<DocumentEditor> reopenedLatestInvoice(StaleFixture& f) {
    auto saved = f.newInvoice();
    addCardLine(*saved, 1, 2, 10);
    addCardLine(*saved, 2, 3, 10);
    EXPECT_TRUE(f.save(*saved).done());
    return f.reopen(*saved);
}

// Every new document's lines go after the highest numbers of its type. The first save of a reserved header
// that locked its (absent) lines also locked the gap there, so two clerks saving new invoices at once waited
// on each other; while one saves, another's lines under the next number go in at once.
TEST(CardLocks, aNewInvoicesSaveLeavesRoomForTheNextInvoicesLines) {
    StaleFixture f;
    auto editor = f.newInvoice();
    addCardLine(*editor, 1, 2, 10);
    addCardLine(*editor, 2, 3, 10);
    const double number = editor->header().num("FISNO");
    const InsertDuringSave seen = whileTheNextInvoicesLineGoesIn([&] { return f.save(*editor); }, number);
    ASSERT_TRUE(seen.result.done()) << seen.result.message.toStdString();
    EXPECT_EQ(seen.probes, 1);
    EXPECT_TRUE(seen.waited.isEmpty()) << seen.waited.toStdString();
    EXPECT_EQ(int(scalarOf(QStringLiteral("SELECT COUNT(*) FROM stkdet WHERE FISNO = %1").arg(number))), 2);
    EXPECT_EQ(int(scalarOf(QStringLiteral("SELECT COUNT(*) FROM stkdet WHERE FISNO = %1").arg(number + 1))),
              0);
    EXPECT_DOUBLE_EQ(scalarOf("SELECT COALESCE(CIKMIK, 0) FROM stok WHERE KODU = 'K2'"), 3);
}

// A change of the latest invoice locks the lines the window loaded each by its number: the read of every line
// under the invoice's number also locked the gap after its last line, where the next invoice's lines go, so a
// clerk saving a new invoice waited for every other clerk's change of the latest one. The change still moves
// the stock by what it changed.
TEST(CardLocks, aChangeOfTheLatestInvoiceLeavesRoomForTheNextInvoicesLines) {
    StaleFixture f;
    auto editor = reopenedLatestInvoice(f);
    const double number = editor->header().num("FISNO");
    editLine(*editor, 1, 5);
    const InsertDuringSave seen = whileTheNextInvoicesLineGoesIn([&] { return f.save(*editor); }, number);
    ASSERT_TRUE(seen.result.done()) << seen.result.message.toStdString();
    EXPECT_GE(seen.probes, 1);
    EXPECT_TRUE(seen.waited.isEmpty()) << seen.waited.toStdString();
    EXPECT_EQ(int(scalarOf(QStringLiteral("SELECT COUNT(*) FROM stkdet WHERE FISNO = %1").arg(number))), 2);
    EXPECT_DOUBLE_EQ(scalarOf("SELECT COALESCE(CIKMIK, 0) FROM stok WHERE KODU = 'K1'"), 2);
    EXPECT_DOUBLE_EQ(scalarOf("SELECT COALESCE(CIKMIK, 0) FROM stok WHERE KODU = 'K2'"), 5);
}

// A delete of the latest invoice takes off the lines the window loaded by their numbers: taking off every
// line under the invoice's number locked the same gap, where the next invoice's lines go.
TEST(CardLocks, aDeleteOfTheLatestInvoiceLeavesRoomForTheNextInvoicesLines) {
    StaleFixture f;
    auto editor = reopenedLatestInvoice(f);
    const double number = editor->header().num("FISNO");
    f.prompter.expectQuestion("Faturayı Silmek", Answer::Yes);
    const InsertDuringSave seen =
        whileTheNextInvoicesLineGoesIn([&] { return slipDelete(*editor, f.services()); }, number);
    ASSERT_TRUE(seen.result.done()) << seen.result.message.toStdString();
    EXPECT_GE(seen.probes, 1);
    EXPECT_TRUE(seen.waited.isEmpty()) << seen.waited.toStdString();
    EXPECT_EQ(int(scalarOf(QStringLiteral("SELECT COUNT(*) FROM stkdet WHERE FISNO = %1").arg(number))), 0);
    EXPECT_EQ(int(scalarOf(QStringLiteral("SELECT COUNT(*) FROM stkfis WHERE FISNO = %1").arg(number))), 0);
    EXPECT_DOUBLE_EQ(scalarOf("SELECT COALESCE(CIKMIK, 0) FROM stok WHERE KODU = 'K1'"), 0);
    EXPECT_DOUBLE_EQ(scalarOf("SELECT COALESCE(CIKMIK, 0) FROM stok WHERE KODU = 'K2'"), 0);
}

// Every new document of an account posts its ledger row after the account's highest numbers. The first save
// of a reserved header looked for its row under a shared lock that held that gap to the commit (and, while it
// waited there, the ledger table's row numbering), so two clerks invoicing one customer at once waited on
// each other; while one saves, the ledger row of the customer's next invoice goes in at once, and the saved
// invoice still has its one row.
TEST(CardLocks, aNewInvoicesSaveLeavesRoomForTheAccountsNextLedgerRow) {
    StaleFixture f;
    auto editor = f.newInvoice();
    addCardLine(*editor, 1, 2, 10);
    const double number = editor->header().num("FISNO");
    const double account = editor->header().num("FIRKOD");
    const InsertDuringSave seen =
        saveWhileAnotherInserts(f, *editor, QStringLiteral("next-ledger-row"),
                                QStringLiteral("INSERT INTO carihareket (SIRKOD, FIRKOD, FISNO, ISLEMTURU, "
                                               "KAYNAKFISTUR) VALUES (?, ?, ?, '20', 20)"),
                                {company(), account, number + 1});
    ASSERT_TRUE(seen.result.done()) << seen.result.message.toStdString();
    EXPECT_EQ(seen.probes, 1);
    EXPECT_TRUE(seen.waited.isEmpty()) << seen.waited.toStdString();
    EXPECT_EQ(int(scalarOf(QStringLiteral("SELECT COUNT(*) FROM carihareket WHERE FISNO = %1").arg(number))),
              1);
    EXPECT_EQ(
        int(scalarOf(QStringLiteral("SELECT COUNT(*) FROM carihareket WHERE FISNO = %1").arg(number + 1))),
        0);
}

}  // namespace
