#pragma once

#include <gtest/gtest.h>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include "documents/family/command_result.h"
#include "testing/test_database.h"

namespace zitra::documents::test {

// Every row of the tables as one text, sorted: two snapshots are equal when no row changed.
inline QStringList tableSnapshot(const QStringList& tables) {
    QStringList out;
    for (const QString& table : tables) {
        for (const QVariantMap& row :
             zitra::testing::testDatabase().rows(QStringLiteral("SELECT * FROM %1").arg(table))) {
            QStringList cells;
            for (auto it = row.cbegin(); it != row.cend(); ++it)
                cells << it.key() + u'=' +
                             (it.value().isNull() ? QStringLiteral("NULL") : it.value().toString());
            out << table + u':' + cells.join(u'|');
        }
    }
    out.sort();
    return out;
}

// The snapshot with the change counter's value left out: every save moves it.
inline QStringList snapshotWithoutCounter(const QStringList& tables) {
    QStringList out;
    for (QString row : tableSnapshot(tables)) {
        row.replace(QRegularExpression(QStringLiteral("SURUM=[^|]*")), QStringLiteral("SURUM"));
        out << row;
    }
    return out;
}

// Fails the test naming every column whose value differs between two snapshots of the same rows.
inline void expectSameColumns(const QStringList& before, const QStringList& after) {
    ASSERT_EQ(after.size(), before.size());
    for (int i = 0; i < after.size(); ++i) {
        const QStringList was = before[i].split(u'|'), is = after[i].split(u'|');
        QStringList changed;
        for (int c = 0; c < std::min(was.size(), is.size()); ++c)
            if (was[c] != is[c])
                changed << was[c] + QStringLiteral(" -> ") + is[c];
        EXPECT_TRUE(changed.isEmpty()) << changed.join(", ").toStdString();
    }
}

// Counts the statements of a command, then fails each in turn: the command reports the failure and every
// table stays as it was. `prepare` makes a fresh document in a fresh fixture for each run.
template <class Fixture, class Prepare, class Command>
void provenWhole(const char* name, const QStringList& tables, const Prepare& prepare,
                 const Command& command) {
    auto& db = zitra::testing::testDatabase();
    int statements = 0;
    // The second run counts: the first fills what the data layer keeps per connection (column lists, widths).
    for (int run = 0; run < 2; ++run) {
        Fixture f;
        auto editor = prepare(f);
        db.failStatementAt(0);
        ASSERT_TRUE(command(f, *editor).done()) << name;
        statements = db.statementCount();
    }
    // A save writes at least its header and its lines.
    ASSERT_GE(statements, 2) << name;
    for (int failing = 1; failing <= statements; ++failing) {
        Fixture f;
        auto editor = prepare(f);
        const QStringList before = tableSnapshot(tables);
        db.failStatementAt(failing);
        const CommandResult result = command(f, *editor);
        db.failStatementAt(0);
        EXPECT_EQ(result.outcome, CommandResult::Outcome::Failed) << name << " statement " << failing;
        EXPECT_EQ(tableSnapshot(tables), before) << name << " statement " << failing;
    }
}

}  // namespace zitra::documents::test
