/*
 * Gives the labour tests short helpers over the one shared test database, the services a save or
 * delete runs with, and a check that these commands are atomic. A fixture derives from the command
 * struct, queues answers on its scripted prompter, then passes its services to the command.
 * Results are read back with plain SQL, so a test sees what was stored and not what the editor
 * holds. State lives in the shared database between tests, so a fixture clears the tables before
 * it seeds them.
 */
#pragma once

#include <QDateTime>
#include <memory>

#include "documents/family/command_result.h"
#include "documents/family/document_editor.h"
#include "documents/family/slip_delete.h"
#include "documents/family/slip_save.h"
#include "documents/family/tests/documents_test_support.h"
#include "documents/family/tests/proven_whole.h"
#include "testing/scripted_prompter.h"
#include "testing/test_database.h"

namespace zitra::labour::support {

using documents::test::company;

inline zitra::db::Database& db() {
    return zitra::testing::testDatabase();
}

// A NULL or a text that is no number reads as 0, so an expected 0 does not by itself prove that a
// row was found.
inline double scalar(const QString& sql, const QVariantList& params = {}) {
    return zitra::testing::testDatabase().scalar(sql, params).toDouble();
}

// Gives the first row only. With no match the map is empty, and a value read from it converts to 0
// or an empty text.
inline QVariantMap row(const QString& sql, const QVariantList& params = {}) {
    const auto rows = zitra::testing::testDatabase().rows(sql, params);
    return rows.empty() ? QVariantMap() : rows.front();
}

inline void exec(const QString& sql, const QVariantList& params = {}) {
    zitra::testing::testDatabase().exec(sql, params);
}

// A wage card (kind of work) with its daily and hourly wages.
inline void insertWageCard(const QString& code, const QString& name, double daily, double hourly,
                           double barcode = 0, double vat = 0) {
    // The values are bound by position and must keep the order of the columns: the daily wage goes
    // to SFIYAT1, the hourly one to SFIYAT1TEMP.
    exec(QStringLiteral("INSERT INTO yevmiye (SIRKOD, KODU, ADI, SFIYAT1, SFIYAT1TEMP, BARKODU, KDV, BIRIM) "
                        "VALUES (?, ?, ?, ?, ?, ?, ?, 'ADET')"),
         {company(), code, name, daily, hourly, barcode, vat});
}

inline void clearLabour() {
    documents::test::clearDocuments();
    zitra::testing::clearTables(
        {"log", "silinenurunler", "cop", "yevmiye", "cavusservis", "kantargiris", "bolgetanimi"});
}

struct CommandRun {
    zitra::testing::ScriptedPrompter prompter;

    // The clock stands still at 17 March 2026, 09:15, so whatever a command derives from the time
    // is the same in each run.
    documents::CommandServices services() {
        return {
            prompter, QDateTime(QDate(2026, 3, 17), QTime(9, 15)), [](const QString&) { return false; }, {}};
    }
};

// A labour document's save when new, its save once stored and changed by `change`, and its delete (answering
// the question holding `deleteQuestion`) land whole or not at all: each statement of each fails in turn.
template <class Fixture, class Typed, class Change>
void expectSaveAndDeleteWhole(const Typed& typed, const Change& change, const char* deleteQuestion) {
    const QStringList tables{"stkfis", "stkdet", "firma", "carihareket", "log", "silinenurunler", "cop"};
    // Hands on a freshly reopened editor, so the steps that follow start from the stored document
    // and not from the one just typed.
    const auto saved = [typed](Fixture& f) {
        auto editor = typed(f);
        EXPECT_TRUE(documents::slipSave(*editor, f.services()).done());
        return f.reopen(*editor);
    };
    const auto save = [](Fixture& f, documents::DocumentEditor& e) {
        return documents::slipSave(e, f.services());
    };
    documents::test::provenWhole<Fixture>("new", tables, typed, save);
    // The first save and the change belong to the preparation; the save being proven is the second
    // one, over rows that already exist.
    documents::test::provenWhole<Fixture>(
        "stored and changed", tables,
        [saved, change](Fixture& f) {
            auto editor = saved(f);
            change(*editor);
            return editor;
        },
        save);
    documents::test::provenWhole<Fixture>(
        "delete", tables, saved, [deleteQuestion](Fixture& f, documents::DocumentEditor& e) {
            // The answer is queued inside the run, on the prompter of the very fixture whose
            // delete is about to ask.
            f.prompter.expectQuestion(QString::fromUtf8(deleteQuestion), session::Answer::Yes);
            return documents::slipDelete(e, f.services());
        });
}

}  // namespace zitra::labour::support
