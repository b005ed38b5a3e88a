// How a save writes its lines: a new document's, none of which can stand in the table yet, go in as a plain
// insert; every other save's write over their stored rows. Run without a window against the real database.
#include <gtest/gtest.h>

#include <functional>

#include "db/held_rows.h"
#include "documents/family/slip_save.h"
#include "documents/family/tests/member_editors.h"
#include "documents/family/tests/proven_whole.h"
#include "testing/scripted_prompter.h"

using namespace zitra::documents;
using namespace zitra::documents::test;
using zitra::testing::ScriptedPrompter;
using zitra::testing::testDatabase;

namespace {

double storedScalar(const QString& sql, const QVariantList& params = {}) {
    return testDatabase().scalar(sql, params).toDouble();
}

struct NewLinesFixture {
    ScriptedPrompter prompter;

    NewLinesFixture() {
        clearDocuments();
        zitra::testing::clearTables(
            {"irsstkfis", "irsstkdet", "kirilimirsaliye", "log", "silinenurunler", "cop", "parametreler"});
        insertAccount(120, "CARI", {{"DOVIZCINSI", "TL"}, {"DURUMU", "Aktif"}});
        insertCard("E1", "ELMA", {{"BIRIM", "KG"}, {"ALISFIYAT", 7.0}});
    }

    CommandServices services() {
        return {prompter, QDateTime(QDate(2026, 3, 10), QTime(10, 30)),
                [](const QString& className) { return !className.isEmpty(); }};
    }

    static std::unique_ptr<DocumentEditor> newDocument(const Member& member) {
        auto editor = member.make();
        editor->slipNew();
        EXPECT_TRUE(editor->accountEnter(120).found) << member.name;
        editor->header().set("DEPOKODU", 1.0);
        return editor;
    }

    CommandResult save(DocumentEditor& editor) { return slipSave(editor, services()); }
};

// A line of card E1 entered as the user does, at 10 a kilo.
int addLine(DocumentEditor& editor, double quantity) {
    const int row = editor.appendLine();
    DocRow& line = editor.lines()[std::size_t(row)];
    line.set("MALKODU", QStringLiteral("E1"));
    EXPECT_EQ(editor.lineLookupCode(row), DocumentEditor::LineResult::Updated);
    line.set("FIYATI", 10.0);
    line.set("MIKTAR", quantity);
    line.set("TUTAR", quantity * 10.0);
    lineCalc(line, std::nullopt, editor.header().num("DOVIZKUR"), editor.profile().lineCalcRules);
    editor.mirrorLineSync(row);
    editor.markChanged();
    return row;
}

// The statements a piece of work sent into the lines' table, plain inserts and upserts.
struct LineWrites {
    int plain = 0;
    int upserts = 0;
};

LineWrites lineWrites(const QString& table, const std::function<void()>& work) {
    LineWrites writes;
    const QString head = QStringLiteral("INSERT INTO `%1` ").arg(table);
    testDatabase().setStatementHook([&](const QString& sql, const QVariantList&) {
        if (sql.startsWith(head))
            ++(sql.contains(QLatin1String("ON DUPLICATE KEY UPDATE")) ? writes.upserts : writes.plain);
    });
    work();
    testDatabase().setStatementHook({});
    return writes;
}

QString lockOf(const DocumentEditor& editor) {
    const DocumentTables& tables = editor.profile().tables;
    return zitra::db::HeldRows::lockName(testDatabase().databaseName(), tables.header,
                                         keyOf(tables, editor.header()));
}

// A line another program writes under a sales invoice's number, its header or lock held or not.
void foreignLine(zitra::db::Database& db, double number, double sira, double quantity) {
    db.exec(
        QStringLiteral("INSERT INTO stkdet (SIRKOD, FISTUR, FISNO, SIRA, TIP, MALKODU, MALADI, BIRIMI, "
                       "MIKTAR, FIYATI, TUTAR, TOPLAMISKONTOTUTARI, KDVSIZISKDUSTUTAR, KDV, KDVTUT, "
                       "TOPLAMSATIRTUTARI) VALUES (?, 20, ?, ?, 'Malzeme', 'E1', 'ELMA', 'KG', ?, 10, ?, 0, "
                       "?, 0, 0, ?)"),
        {company(), number, sira, quantity, quantity * 10, quantity * 10, quantity * 10});
}

}  // namespace

// Every member's new document sends its lines as a plain insert, whether the window reserved its header or
// the save inserts it; the same window saving again, and a window that loaded the document, write over the
// stored lines, and what stands is what was typed last.
TEST(NewLines, aNewDocumentsLinesGoInPlainAndEverySaveAfterWritesOverThem) {
    for (const Member& member : purchaseAndSalesMembers()) {
        SCOPED_TRACE(member.name);
        NewLinesFixture f;
        auto editor = NewLinesFixture::newDocument(member);
        const QString& lines = editor->profile().tables.lines;
        addLine(*editor, 2);
        addLine(*editor, 3);
        const LineWrites first = lineWrites(lines, [&] { EXPECT_TRUE(f.save(*editor).done()); });
        EXPECT_EQ(first.plain, 1);
        EXPECT_EQ(first.upserts, 0);

        DocRow& changed = editor->lines()[0];
        changed.set("MIKTAR", 5.0);
        changed.set("TUTAR", 50.0);
        lineCalc(changed, std::nullopt, 1, editor->profile().lineCalcRules);
        editor->mirrorLineSync(0);
        editor->markChanged();
        addLine(*editor, 4);
        const LineWrites second = lineWrites(lines, [&] { EXPECT_TRUE(f.save(*editor).done()); });
        EXPECT_EQ(second.plain, 0);
        EXPECT_EQ(second.upserts, 1);

        auto loaded = member.make();
        ASSERT_TRUE(loaded->openExisting(editor->header().num("FISNO"), 120));
        loaded->lines()[1].set("ACIKLAMA", QStringLiteral("KIRIK KASA"));
        loaded->mirrorLineSync(1);
        loaded->markChanged();
        const LineWrites third = lineWrites(lines, [&] { EXPECT_TRUE(f.save(*loaded).done()); });
        EXPECT_EQ(third.plain, 0);
        EXPECT_EQ(third.upserts, 1);

        const auto stored = testDatabase().rows(
            QStringLiteral("SELECT SIRA, MIKTAR, TUTAR, ACIKLAMA FROM %1 WHERE FISTUR = ? AND FISNO = ? "
                           "ORDER BY SIRA")
                .arg(lines),
            {editor->header().value("FISTUR"), editor->header().value("FISNO")});
        ASSERT_EQ(stored.size(), 3u);
        const double quantities[] = {5, 3, 4};
        for (std::size_t i = 0; i < stored.size(); ++i) {
            EXPECT_DOUBLE_EQ(stored[i].value("SIRA").toDouble(), double(i + 1));
            EXPECT_DOUBLE_EQ(stored[i].value("MIKTAR").toDouble(), quantities[i]);
            EXPECT_DOUBLE_EQ(stored[i].value("TUTAR").toDouble(), 10 * quantities[i]);
            EXPECT_EQ(stored[i].value("ACIKLAMA").toString(),
                      i == 1 ? QStringLiteral("KIRIK KASA") : QString());
        }
        loaded->close();
        editor->close();
    }
}

// Whether the lines of a new sales invoice can stand in the table before its save is what the claim of its
// header tells: the header the window reserved and still holds, or one whose lock went and is taken again,
// holds none (plain insert); a reserved number another connection saved first sends the invoice to the next
// free one, its header inserted there (plain insert), the other's rows untouched; a line another program
// stored under the reserved header makes it a stored document, written over (upsert), as are lines the
// window numbered alike. A save the server rolls back for a collision runs again whole and inserts again.
TEST(NewLines, theClaimOfTheHeaderTellsWhetherTheLinesCanStandAlready) {
    enum class Change {
        None,
        LockGone,
        SavedElsewhere,
        StrayLine,
        StrayLineOfTheSameNumber,
        SameNumberTwice,
        Collision
    };
    const struct {
        Change change;
        int plain, upserts;  // the lines' statements the save sent
        double numberStep;   // the number the invoice is stored under, from the reserved one
        int lines;           // the lines stored under it
        double total;        // the stored header's total
        double moved;        // what the card moved out (-1: not looked at)
    } cases[] = {
        {Change::None, 1, 0, 0, 2, 50, 5},
        {Change::LockGone, 1, 0, 0, 2, 50, 5},
        {Change::SavedElsewhere, 1, 0, 1, 2, 50, 5},
        {Change::StrayLine, 0, 1, 0, 3, 90, 5},
        {Change::StrayLineOfTheSameNumber, 0, 1, 0, 2, 50, -1},
        {Change::SameNumberTwice, 0, 1, 0, 1, 30, -1},
        {Change::Collision, 2, 0, 0, 2, 50, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.change));
        NewLinesFixture f;
        auto editor = NewLinesFixture::newDocument(salesInvoiceMember());
        addLine(*editor, 2);
        addLine(*editor, 3);
        const double reserved = editor->header().num("FISNO");
        auto other = zitra::testing::openConnection(QStringLiteral("other-program"));
        switch (c.change) {
            case Change::None:
                break;
            case Change::LockGone:
                while (testDatabase()
                           .scalar(QStringLiteral("SELECT RELEASE_LOCK(?)"), {lockOf(*editor)})
                           .toInt() == 1) {
                }
                break;
            case Change::SavedElsewhere:
                other->exec(
                    QStringLiteral("UPDATE stkfis SET FIRKOD = 200, FIRKODTEMP = 200, GENTUT = 77 WHERE "
                                   "FISTUR = 20 AND FISNO = ?"),
                    {reserved});
                foreignLine(*other, reserved, 1, 7.7);
                break;
            case Change::StrayLine:
                foreignLine(*other, reserved, 99, 4);
                break;
            case Change::StrayLineOfTheSameNumber:
                foreignLine(*other, reserved, 1, 4);
                break;
            case Change::SameNumberTwice:
                editor->lines()[1].set("SIRA", 1.0);
                break;
            case Change::Collision:
                testDatabase().execStatic("DROP TRIGGER IF EXISTS log_insert_collides");
                testDatabase().execStatic(
                    "CREATE TRIGGER log_insert_collides BEFORE INSERT ON log FOR EACH ROW BEGIN "
                    "IF @collisions > 0 THEN SET @collisions = @collisions - 1; "
                    "SIGNAL SQLSTATE '40001' SET MYSQL_ERRNO = 1213, MESSAGE_TEXT = 'Deadlock found'; END "
                    "IF; "
                    "END");
                testDatabase().execStatic("SET @collisions = 1");
                break;
        }
        CommandResult result;
        const LineWrites writes = lineWrites(QStringLiteral("stkdet"), [&] { result = f.save(*editor); });
        if (c.change == Change::Collision)
            testDatabase().execStatic("DROP TRIGGER log_insert_collides");
        ASSERT_TRUE(result.done()) << result.message.toStdString();
        EXPECT_EQ(writes.plain, c.plain);
        EXPECT_EQ(writes.upserts, c.upserts);
        const double number = reserved + c.numberStep;
        EXPECT_DOUBLE_EQ(editor->header().num("FISNO"), number);
        EXPECT_EQ(
            int(storedScalar(QStringLiteral("SELECT COUNT(*) FROM stkdet WHERE FISTUR = 20 AND FISNO = ?"),
                             {number})),
            c.lines);
        EXPECT_DOUBLE_EQ(
            storedScalar(QStringLiteral("SELECT SUM(TUTAR) FROM stkdet WHERE FISTUR = 20 AND FISNO = ?"),
                         {number}),
            c.total);
        EXPECT_DOUBLE_EQ(
            storedScalar(QStringLiteral("SELECT GENTUT FROM stkfis WHERE FISTUR = 20 AND FISNO = ?"),
                         {number}),
            c.total);
        EXPECT_DOUBLE_EQ(
            storedScalar(QStringLiteral("SELECT BORC FROM carihareket WHERE FISNO = ?"), {number}), c.total);
        // The card moved by the window's lines, once.
        if (c.moved >= 0) {
            EXPECT_DOUBLE_EQ(storedScalar(QStringLiteral("SELECT CIKMIK FROM stok WHERE KODU = 'E1'")),
                             c.moved);
        }
        if (c.change == Change::SavedElsewhere) {
            EXPECT_DOUBLE_EQ(
                storedScalar(QStringLiteral("SELECT GENTUT FROM stkfis WHERE FISNO = ?"), {reserved}), 77);
            EXPECT_DOUBLE_EQ(
                storedScalar(QStringLiteral("SELECT MIKTAR FROM stkdet WHERE FISNO = ? AND SIRA = 1"),
                             {reserved}),
                7.7);
        }
        editor->close();
    }
}

// A row under a line's key that the claim of the header could not see (another program wrote it without
// holding the number: a line left without its header at the number the save goes to, or one written under
// the reserved header while the save ran) fails the save whole, with the family's text of a number taken:
// nothing of it is stored, the foreign row stands as it was written.
TEST(NewLines, aLineFoundUnderTheNewDocumentsNumberFailsTheSaveWhole) {
    enum class Foreign { AtTheNextNumber, WhileTheSaveRuns };
    for (const Foreign foreign : {Foreign::AtTheNextNumber, Foreign::WhileTheSaveRuns}) {
        SCOPED_TRACE(int(foreign));
        NewLinesFixture f;
        auto editor = NewLinesFixture::newDocument(salesInvoiceMember());
        addLine(*editor, 2);
        addLine(*editor, 3);
        const double reserved = editor->header().num("FISNO");
        auto other = zitra::testing::openConnection(QStringLiteral("other-program"));
        double number = reserved;
        if (foreign == Foreign::AtTheNextNumber) {
            // Another program saved its own invoice at the reserved number, and a line stands under the next.
            other->exec(QStringLiteral("UPDATE stkfis SET FIRKOD = 200, FIRKODTEMP = 200, GENTUT = 77 WHERE "
                                       "FISTUR = 20 AND FISNO = ?"),
                        {reserved});
            number = reserved + 1;
            foreignLine(*other, number, 1, 7.7);
        }
        const QStringList tables{"stkfis", "stkdet", "carihareket", "stok", "log", "silinenurunler"};
        QStringList before = tableSnapshot(tables);
        bool written = false;
        testDatabase().setStatementHook([&](const QString& sql, const QVariantList&) {
            // The claim of the reserved header: the checks saw no line under it.
            if (foreign == Foreign::WhileTheSaveRuns && !written &&
                sql.startsWith(QLatin1String("UPDATE `stkfis`"))) {
                written = true;
                foreignLine(*other, reserved, 1, 7.7);
                before = tableSnapshot(tables);
            }
        });
        const CommandResult result = f.save(*editor);
        testDatabase().setStatementHook({});
        EXPECT_EQ(result.outcome, CommandResult::Outcome::Failed);
        EXPECT_EQ(result.message,
                  QString::number(number) + QStringLiteral("    Nolu Belge Daha Önce Kullanılmıştır"));
        EXPECT_EQ(tableSnapshot(tables), before);
        EXPECT_DOUBLE_EQ(
            storedScalar(QStringLiteral("SELECT MIKTAR FROM stkdet WHERE FISNO = ? AND SIRA = 1"), {number}),
            7.7);
    }
}
