/*
 * Drives the export question with queued dialog answers and a recording prompter, against a
 * one-row grid and a temporary folder. A test queues the name the user would choose, runs the
 * question, then checks the returned name, the file on disk, the dialog request and the messages.
 * Answers must be queued before the call that asks for them.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <stdexcept>

#include "export/export_question.h"
#include "testing/test_context.h"
#include "xlsx_reader.h"

using zitra::exporting::exportGridAsked;
using zitra::exporting::SpreadsheetQuestion;
using zitra::exporting::testing::readFirstSheet;

namespace {

class ExportQuestionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Without the folder the tests below would fail for reasons of their own, so the setup
        // stops here.
        ASSERT_TRUE(dir.isValid());
        model.setHorizontalHeaderLabels({QStringLiteral("Kodu"), QStringLiteral("Adı")});
        model.appendRow(
            {new QStandardItem(QStringLiteral("7")), new QStandardItem(QStringLiteral("Şeftali"))});
        grid.setModel(&model);
    }

    QString path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }

    QTemporaryDir dir;
    QStandardItemModel model;
    // Declared after the model, so the view is destroyed before the model it shows.
    QTableView grid;
    zitra::testing::TestContext run;
};

// The returned name, the name given to the opener and the file on disk must agree. "liste.xls"
// does not end in ".xlsx", so it gets the extension added instead of replaced.
TEST_F(ExportQuestionTest, theChosenNameGetsItsExtensionWrittenAndOpened) {
    const struct {
        const char* typed;
        const char* written;
    } cases[] = {
        {"liste", "liste.xlsx"},
        {"liste.xlsx", "liste.xlsx"},
        {"LİSTE.XLSX", "LİSTE.XLSX"},
        {"liste.xls", "liste.xls.xlsx"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        run.fileDialogs.queueSaveName(path(c.typed));
        QStringList opened;
        SpreadsheetQuestion question;
        question.open = [&](const QString& name) {
            // Checked inside the opener, since after the call the order of writing and opening
            // could no longer be seen.
            EXPECT_TRUE(QFile::exists(name)) << "opened before it was written";
            opened << name;
        };

        EXPECT_EQ(exportGridAsked(run.context, grid, question), path(c.written));
        EXPECT_EQ(opened, QStringList{path(c.written)});
        // Row 1 holds the captions, so B2 is the second column of the model's only row.
        EXPECT_EQ(readFirstSheet(path(c.written)).cells.value(QStringLiteral("B2")).value,
                  QStringLiteral("Şeftali"));
    }
    // A successful export says nothing to the user.
    EXPECT_TRUE(run.prompter.messages().isEmpty());
}

TEST_F(ExportQuestionTest, theDialogOffersTheProposedNameAndTheFilter) {
    // The second case leaves the question at its defaults: without a proposed name the dialog must
    // get an empty one, not a bare ".xlsx".
    const struct {
        SpreadsheetQuestion question;
        const char* suggested;
        const char* filter;
    } cases[] = {
        {{QStringLiteral("KASA HESAP EKSTRESİ"), QStringLiteral("Excel (*.xlsx)"), {}},
         "KASA HESAP EKSTRESİ.xlsx",
         "Excel (*.xlsx)"},
        {{}, "", "Excel  Tablosu (*.xlsx)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.suggested);
        // An empty name is what the dialog returns when the user cancels, so each case ends
        // without an export.
        run.fileDialogs.queueSaveName(QString());
        EXPECT_TRUE(exportGridAsked(run.context, grid, c.question).isEmpty());
        const auto& request = run.fileDialogs.requests().last();
        EXPECT_EQ(request.caption, QStringLiteral("Excele Aktar"));
        EXPECT_EQ(request.suggested, QString::fromUtf8(c.suggested));
        EXPECT_EQ(request.filter, QString::fromUtf8(c.filter));
    }
    // A cancelled question must not leave a file behind.
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST_F(ExportQuestionTest, failuresAreShownNotThrown) {
    // A folder that is not there cannot take the file; nothing is opened then.
    const QString missing = dir.filePath(QStringLiteral("yok/liste"));
    run.fileDialogs.queueSaveName(missing);
    bool opened = false;
    SpreadsheetQuestion question;
    question.open = [&](const QString&) { opened = true; };
    EXPECT_TRUE(exportGridAsked(run.context, grid, question).isEmpty());
    EXPECT_FALSE(opened);
    // An ASSERT, because the lines below read the first message and need it to exist.
    ASSERT_EQ(run.prompter.messages().size(), 1);
    EXPECT_EQ(run.prompter.messages()[0].kind, zitra::session::MessageKind::Error);
    // The name was queued without an extension, so finding ".xlsx" in the message shows that the
    // completed name was the one tried.
    EXPECT_TRUE(run.prompter.messages()[0].text.contains(missing + QStringLiteral(".xlsx")));

    // A file written but not shown is reported too.
    run.prompter.clearRecorded();
    run.fileDialogs.queueSaveName(path("acilmaz"));
    question.open = [](const QString&) { throw std::runtime_error("açılamadı"); };
    EXPECT_TRUE(exportGridAsked(run.context, grid, question).isEmpty());
    // The result is empty although the file is there: an empty result does not mean that nothing
    // was written.
    EXPECT_TRUE(QFile::exists(path("acilmaz.xlsx")));
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{QStringLiteral("açılamadı")});
}

// The writer only records the name it gets, so this covers the question itself, apart from the
// grid export.
TEST_F(ExportQuestionTest, otherFileKindsAskWithTheirOwnCaptionAndExtension) {
    run.fileDialogs.queueSaveName(path("liste"));
    QStringList written;
    const QString file = zitra::exporting::writeAskedFile(
        run.context, QStringLiteral("TXT Aktar"), QStringLiteral("Metin (*.txt)"), QStringLiteral(".txt"),
        QStringLiteral("CARİ HESAPLAR"), [&](const QString& name) { written << name; });
    EXPECT_EQ(file, path("liste.txt"));
    EXPECT_EQ(written, QStringList{path("liste.txt")});
    const auto& request = run.fileDialogs.requests().last();
    EXPECT_EQ(request.caption, QStringLiteral("TXT Aktar"));
    EXPECT_EQ(request.filter, QStringLiteral("Metin (*.txt)"));
    EXPECT_EQ(request.suggested, QStringLiteral("CARİ HESAPLAR.txt"));
}

TEST_F(ExportQuestionTest, theDocumentOpenerOfTheRunShowsTheFile) {
    // Notes the paths and reports success, so no program is started on the machine running the
    // test.
    struct Recording : zitra::session::DocumentOpener {
        QStringList paths;
        bool open(const QString& path) override {
            paths << path;
            return true;
        }
    } documents;
    // Set before the export, because the opener asks the context for its documents when it is
    // called.
    run.context.setDocumentOpener(&documents);
    run.fileDialogs.queueSaveName(path("goster"));
    SpreadsheetQuestion question;
    question.open = zitra::exporting::documentOpener(run.context);
    exportGridAsked(run.context, grid, question);
    EXPECT_EQ(documents.paths, QStringList{path("goster.xlsx")});
}

}  // namespace
