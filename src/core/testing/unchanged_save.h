#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>

#include "code_forms/code_definition.h"
#include "db/database.h"
#include "testing/test_context.h"

namespace zitra::testing {

// Every column of one stored row as the server keeps it: the bytes of its text form, NULL apart from empty.
using StoredRow = QMap<QString, std::optional<QByteArray>>;

StoredRow storedRow(db::Database& db, const QString& table, const QVariantMap& key);
void insertRow(db::Database& db, const QString& table, const QVariantMap& values);
// Fails the running test naming every column whose bytes differ, with both values.
void expectSameRow(const StoredRow& before, const StoredRow& after);

// A window that shows one stored record, saved by the user without a change: the save must leave every column
// of the row byte for byte as it was, choices on a later item, currencies other than the company's and flags
// set included. One such case per card and definition window; a window added later adds its case to its
// folder's table.
struct UnchangedSave {
    std::string name;  // the case's name in the test's output
    QString table;
    QVariantMap key;  // the columns that find the row again (the company's among them)
    // The stored record: the key, and every value the window must show that is not made up from the empty
    // window's fields (a code, the value a check insists on).
    QVariantMap row;
    // The window as it opens, before a record is on screen. Every field named after a column of the table
    // that `row` leaves out is filled in the stored row away from its default: a choice on its last item, a
    // number, a date, a text of its column's width at most; a read-only field is left to the row.
    std::function<QWidget*()> open;
    // Brings the stored record on screen as the user does: types its code, clicks its row.
    std::function<void(QWidget*)> load;
    // The user's save.
    std::function<void(QWidget*)> save;
    // Columns whose fields take no made-up value; each is named with its reason where the case is declared.
    QStringList leftAlone{};
    // Works out, on the record about to be stored, the values the window derives from the others (amounts
    // from a quantity and a price), as the window itself would.
    std::function<void(QVariantMap&)> derive{};
};

// Stores the case's record (after the made-up values of the fields the empty window shows), opens it, saves
// it unchanged and compares the whole row; no message may come up on the way.
void expectUnchangedSaveKeepsRow(TestContext& run, const UnchangedSave& save);

// Two windows of a card kind on one stored record (the case's): the first saves it; the second, which loaded
// it before that save, has a text typed and then its save and its delete refused, each with the stale-window
// message under "Dikkat". The row stays byte for byte as the first window left it, and the second window
// keeps showing what it showed and what was typed.
void expectSecondWindowRefused(TestContext& run, const UnchangedSave& card);

// The case of a code-and-name definition window, made from its declaration: a stored code and name, the
// parent boxes on their second row (written into their source tables), the amounts set and the user column
// as the save stamps it. The window is opened through the run's form registry, where the test registered it.
UnchangedSave codeDefinitionCase(TestContext& run, const code_forms::CodeDefinition& definition);
// The case of the window of that class among a folder's declarations; fails the test when none has it.
UnchangedSave codeDefinitionCase(TestContext& run, const QList<code_forms::CodeDefinition>& definitions,
                                 const QString& className);
// Fails the test for each declared definition window the folder's table leaves out.
void expectEveryDefinitionCovered(const QList<code_forms::CodeDefinition>& definitions,
                                  const QStringList& covered);

}  // namespace zitra::testing
