// The gate's queue against a lost answer and another PC, driven as the gate clerk drives it: an entry whose
// commit was cut is queued once, with whatever was typed after it; a list cell is written to its row only
// while the row is as the list read it (the other list is refused, shown the stored row and told which change
// was not kept); a cell write whose answer was lost is neither lost nor counted against the clerk's next
// edit.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <memory>

#include "db/change_counter.h"
#include "db/one_row_save.h"
#include "testing/cut_commit.h"
#include "testing/dropping_relay.h"
#include "testing/test_context.h"
#include "testing/test_database.h"
#include "testing/widget_helpers.h"
#include "weighbridge-app/queue_window.h"

namespace zitra::weighbridge {
namespace {

using session::Answer;
using testing::click;
using testing::replaceText;
using testing::shownText;
using testing::typeIntoCell;
using testing::widget;

const QDate kDay(2026, 12, 17);

class QueueWrites : public ::testing::Test {
  protected:
    void SetUp() override {
        testing::clearTables({"kantarlistesi", "firma"});
        db.exec("INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI) VALUES ('1', 120, 'GÖNDEREN')");
        run.context.setDatabase(relayed.get());
        run.clock.setNow(QDateTime(kDay, QTime(7, 45, 10)));
    }

    QWidget* open() {
        windows.emplace_back(createQueueWindow(run.context));
        windows.back()->show();
        return windows.back().get();
    }

    static QLineEdit* field(QWidget* window, const char* name) {
        return widget<QLineEdit>(window, QString::fromLatin1(name));
    }

    static QTableView* list(QWidget* window) { return widget<QTableView>(window, "waitingList"); }

    // The truck of the issue typed in: TIR, 07 ABC 02, sent by the only account.
    static void typeTruck(QWidget* window) {
        replaceText(field(window, "ARACTURU"), "TIR");
        replaceText(field(window, "PLAKA"), "07 ABC 02");
        widget<QComboBox>(window, "FIRKOD")->setCurrentIndex(0);
    }

    int rows(const QString& where = QStringLiteral("1")) {
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM kantarlistesi WHERE %1").arg(where)).toInt();
    }

    std::string stored() {
        QStringList out;
        for (const QVariantMap& row :
             db.rows("SELECT SIRANO, ARACTURU, PLAKA, ACIKLAMA, DURUMU FROM kantarlistesi ORDER BY SIRANO")) {
            QStringList cells;
            for (auto it = row.cbegin(); it != row.cend(); ++it) cells << it.key() + u'=' + it->toString();
            out << cells.join(u'|');
        }
        return out.join(u'\n').toStdString();
    }

    QString shown() const { return run.prompter.messageTexts().join(QStringLiteral(" | ")); }

    // Declared before the context that holds it, so that it outlives the windows.
    testing::DroppingRelay relay{testing::privateServer().port};
    std::unique_ptr<db::Database> relayed = testing::connectThrough(relay);
    testing::TestContext run;
    std::vector<std::unique_ptr<QWidget>> windows;
    db::Database& db = testing::testDatabase();
};

// "Kaydet" with the commit cut; then "Kaydet" again or the window closed, with the remark typed in between or
// not. The truck waits once; the remark typed after the cut is stored with it when it is saved; "Kayıt
// yapılmış." exactly when the first commit landed, never that another window changed the row.
TEST_F(QueueWrites, anEntryWhoseCommitWasCutIsQueuedOnceWithWhatWasTypedSince) {
    for (const testing::CutCommit& c : testing::cutCommitsWithChanges()) {
        SCOPED_TRACE(c.what);
        testing::clearTables({"kantarlistesi"});
        run.prompter.clearRecorded();
        QWidget* window = open();
        typeTruck(window);
        ASSERT_TRUE(testing::saveInDoubt(
            relay, run.prompter, window, [&] { click(window, "saveButton"); }, c));
        EXPECT_EQ(rows(), c.landed() ? 1 : 0) << stored();
        if (c.changed)
            replaceText(field(window, "ACIKLAMA"), "SONRA");

        run.prompter.clearRecorded();
        if (c.thenClose)
            window->close();
        else
            click(window, "saveButton");
        EXPECT_EQ(rows("PLAKA = '07 ABC 02'"), 1) << stored();
        EXPECT_EQ(rows("ACIKLAMA = 'SONRA'"), c.changed && !c.thenClose ? 1 : 0) << stored();
        EXPECT_EQ(run.prompter.messageTexts().contains(db::savedAlreadyMessage()), c.landed())
            << shown().toStdString();
        EXPECT_FALSE(shown().contains(QString::fromUtf8("başka bir pencereden"))) << shown().toStdString();
        if (!c.thenClose) {
            // As after any save: the truck waits in the list once and the next number is proposed.
            EXPECT_EQ(testing::shownRowCount(list(window)), 1);
            EXPECT_EQ(field(window, "SIRANO")->text(), "2");
            EXPECT_TRUE(field(window, "PLAKA")->text().isEmpty());
        }
        windows.clear();
    }
}

// After a lost answer the entry is the window's own row: "Sil" takes it out of the queue again.
TEST_F(QueueWrites, deleteAfterALostAnswerTakesTheStoredEntryOut) {
    QWidget* window = open();
    typeTruck(window);
    ASSERT_TRUE(testing::saveInDoubt(
        relay, run.prompter, window, [&] { click(window, "saveButton"); }, testing::cutCommits().front()));
    ASSERT_EQ(rows(), 1);
    run.prompter.expectQuestion("Kaydı Silmek İstiyormusunuz", Answer::Yes);
    click(window, "deleteButton");
    EXPECT_TRUE(run.prompter.messageTexts().contains(db::savedAlreadyMessage())) << shown().toStdString();
    EXPECT_EQ(rows(), 0) << stored();
    EXPECT_TRUE(field(window, "PLAKA")->text().isEmpty());
}

// Two PCs' lists on one waiting truck: the first changes the plate, the second then the remark. The second is
// refused, told its remark was not kept, and shown the row as stored; every column holds the first one's
// write.
TEST_F(QueueWrites, theSecondOfTwoListsOnOneRowIsRefusedAndShownTheStoredRow) {
    db.exec(
        "INSERT INTO kantarlistesi (SIRANO, TARIH, ARACTURU, PLAKA, ACIKLAMA, DURUMU) VALUES (1, ?, 'TIR', "
        "'07 ABC 02', 'ILK', 'Bekliyor')",
        {kDay});
    QWidget* a = open();
    QWidget* b = open();
    typeIntoCell(list(a), 0, 2, "07 ABC 03");
    ASSERT_FALSE(shown().contains(QString::fromUtf8("başka bir pencereden"))) << shown().toStdString();
    const std::string afterA = stored();

    typeIntoCell(list(b), 0, 7, "SONRA");
    ASSERT_FALSE(run.prompter.messageTexts().isEmpty());
    EXPECT_EQ(run.prompter.messageTexts().last(),
              db::staleRowMessage({{QString::fromUtf8("Açıklama"), "SONRA"}}));
    EXPECT_EQ(stored(), afterA);
    EXPECT_EQ(rows("PLAKA = '07 ABC 03' AND ACIKLAMA = 'ILK'"), 1) << stored();
    EXPECT_EQ(shownText(list(b), 0, 2), "07 ABC 03");
    EXPECT_EQ(shownText(list(b), 0, 7), "ILK");

    // Shown the stored row, the second list's next edit is written.
    run.prompter.clearRecorded();
    typeIntoCell(list(b), 0, 7, "SONRA");
    EXPECT_TRUE(run.prompter.messageTexts().isEmpty()) << shown().toStdString();
    EXPECT_EQ(rows("PLAKA = '07 ABC 03' AND ACIKLAMA = 'SONRA'"), 1) << stored();
}

// A cell's write whose commit was cut, then another cell of the row typed: both are stored, once each, and
// the clerk is not told another window changed the row.
TEST_F(QueueWrites, aCellWriteWhoseCommitWasCutIsKeptAndTheNextEditOfTheRowIsWritten) {
    for (const testing::CutCommit& c : testing::cutCommits()) {
        if (c.thenClose)
            continue;
        SCOPED_TRACE(c.what);
        testing::clearTables({"kantarlistesi"});
        db.exec(
            "INSERT INTO kantarlistesi (SIRANO, TARIH, PLAKA, DURUMU) VALUES (1, ?, '07 ABC 02', 'Bekliyor')",
            {kDay});
        run.prompter.clearRecorded();
        QWidget* window = open();
        relay.cutAt("RELEASE SAVEPOINT", c.cut);
        typeIntoCell(list(window), 0, 7, "ONDE");
        ASSERT_TRUE(relay.cutMade());
        EXPECT_EQ(rows("ACIKLAMA = 'ONDE'"), c.landed() ? 1 : 0) << stored();

        run.prompter.clearRecorded();
        typeIntoCell(list(window), 0, 3, "TIR");
        EXPECT_EQ(rows("ACIKLAMA = 'ONDE' AND ARACTURU = 'TIR'"), 1) << stored();
        EXPECT_EQ(run.prompter.messageTexts().contains(db::savedAlreadyMessage()), c.landed())
            << shown().toStdString();
        EXPECT_FALSE(shown().contains(QString::fromUtf8("başka bir pencereden"))) << shown().toStdString();
        windows.clear();
    }
}

}  // namespace
}  // namespace zitra::weighbridge
