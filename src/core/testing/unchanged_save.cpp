/*
 * Stores a record, lets a window load and save it without a change, and compares the table row
 * before and after byte for byte. A case, `UnchangedSave`, says which table and key are meant and
 * how to open, load and save; `storeCase` fills the remaining fields with made-up values by
 * looking at an empty window. The same case also serves to check that a second window holding an
 * older copy may neither save nor delete. For the windows built from a code definition,
 * `codeDefinitionCase` works the case out from the definition.
 */
#include "testing/unchanged_save.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <QValidator>

#include "db/change_counter.h"
#include "db/column_widths.h"
#include "testing/test_database.h"
#include "testing/widget_helpers.h"

namespace zitra::testing {

namespace {

// `width` is the most characters a text column takes; it is 0 where the server gives none, as for
// numbers and dates.
struct ColumnType {
    QString name;
    QString dataType;
    int width = 0;
};

// Reads the columns of the current database's table in their order in the table. That order is
// relied on: `storeCase` numbers its made-up values by it and `storedRow` reads its result by it.
// A table that does not exist gives an empty list.
std::vector<ColumnType> columnsOf(db::Database& db, const QString& table) {
    std::vector<ColumnType> columns;
    for (const QVariantMap& row :
         db.rows(QStringLiteral("SELECT COLUMN_NAME, DATA_TYPE, CHARACTER_MAXIMUM_LENGTH "
                                "FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = "
                                "DATABASE() AND TABLE_NAME = ? ORDER BY ORDINAL_POSITION"),
                 {table.toLower()}))
        columns.push_back({row.value(QStringLiteral("COLUMN_NAME")).toString(),
                           row.value(QStringLiteral("DATA_TYPE")).toString().toLower(),
                           row.value(QStringLiteral("CHARACTER_MAXIMUM_LENGTH")).toInt()});
    return columns;
}

// DATA_TYPE is the bare type name, without length or sign, so whole names can be compared: a
// `decimal(10,2)` arrives as "decimal".
bool isNumberType(const QString& type) {
    static const QStringList numbers{"tinyint", "smallint", "mediumint", "int",
                                     "bigint",  "float",    "double",    "decimal"};
    return numbers.contains(type);
}

// Ask this only of a type `isNumberType` has accepted, since other type names, such as `point`,
// end in "int" too.
bool isWholeNumberType(const QString& type) {
    return type.endsWith(QLatin1String("int"));
}

bool isDateType(const QString& type) {
    return type == QLatin1String("date") || type == QLatin1String("datetime") ||
           type == QLatin1String("timestamp");
}

// Values no default takes: numbers after 10, a date in the spring, Turkish capitals, each a little different
// per column so that two columns swapped show up.
QVariant madeUpScalar(const ColumnType& column, int index, bool multiLine) {
    // Column 3 gets 14 if it is whole and 14.25 if it is not. A quarter is exact in binary, so a
    // float or double column gives it back unchanged.
    if (isNumberType(column.dataType))
        return isWholeNumberType(column.dataType) ? QVariant(11.0 + index) : QVariant(11.25 + index);
    // The remainder keeps the day between 1 and 28, so a table with many columns still gets valid
    // dates: column 30 gives 3 March.
    if (isDateType(column.dataType))
        return QDate(2026, 3, 1 + index % 28);
    // Hours run from 8 to 19; column 13 gives 09:13.
    if (column.dataType == QLatin1String("time"))
        return QTime(8 + index % 12, index % 60);
    QString text = QStringLiteral("ÇİĞ ŞÖÜ %1").arg(index);
    // The second line shows whether a multi-line editor brings its line breaks back unchanged.
    if (multiLine)
        text += QStringLiteral("\nİKİNCİ SATIR");
    // A text longer than its column would be refused or cut by the server. A width of 0 means no
    // limit is known, and the text stays whole.
    return column.width > 0 ? text.left(column.width) : text;
}

// Chooses a value the field could really show, so that loading and saving can bring it back. An
// invalid QVariant means that the column is to be left out of the record.
QVariant madeUpValue(QWidget* field, const ColumnType& column, int index) {
    if (auto* box = qobject_cast<QComboBox*>(field)) {
        if (box->count() < 2) {
            // A box that reads its items when the user reaches for it is opened as the user would.
            box->showPopup();
            box->hidePopup();
        }
        if (box->count() < 2) {
            // An editable box takes free text, so it needs no list.
            if (box->isEditable())
                return madeUpScalar(column, index, false);
            ADD_FAILURE()
                << column.name.toStdString()
                << ": the box offers fewer than two items; the case seeds its list or stores the value";
            return {};
        }
        // With at least two items the last is never the first, which a box tends to show by
        // itself, so a window that failed to load the value would be noticed. The item's data goes
        // before its text, since a box with data usually stores that.
        const QVariant data = box->itemData(box->count() - 1);
        return data.isValid() ? data : QVariant(box->itemText(box->count() - 1));
    }
    // The user cannot fill a read-only field, so its column is left to the case's `derive` or to
    // the table's default.
    if (auto* edit = qobject_cast<QLineEdit*>(field))
        return edit->isReadOnly() ? QVariant() : madeUpScalar(column, index, false);
    if (qobject_cast<QTextEdit*>(field) || qobject_cast<QPlainTextEdit*>(field))
        return madeUpScalar(column, index, true);
    return {};
}

// Keeps NULL and the empty text apart in messages: NULL against ''.
QString shown(const std::optional<QByteArray>& value) {
    return value ? QStringLiteral("'%1'").arg(QString::fromUtf8(*value)) : QStringLiteral("NULL");
}

// A row the window writes whole carries a change counter, which every save changes (the window's own,
// unchanged, save included): raised by one, or a document's save writing a counter drawn for it alone. The
// rest of the row must stay as it was. The counter is taken out of `after` once checked, and `before` is
// returned with the same column taken out.
StoredRow withoutChangeCounter(StoredRow before, StoredRow& after) {
    const QString counter = QString::fromLatin1(db::kChangeCounterColumn);
    // A table without the column has no counter to check, and both rows stay as they are.
    if (!before.contains(counter))
        return before;
    // A NULL counter is read as 0, so a first save that writes 1 counts as a change.
    const qlonglong loaded = before.take(counter).value_or(QByteArray("0")).toLongLong();
    // Taking it out gives an empty optional both for a missing column and for NULL, and either
    // fails the next check.
    const std::optional<QByteArray> saved = after.take(counter);
    EXPECT_TRUE(saved.has_value()) << counter.toStdString() << ": the save writes a change counter";
    if (saved) {
        EXPECT_NE(saved->toLongLong(), loaded)
            << counter.toStdString() << ": the save changes the change counter";
    }
    return before;
}

// The wait's result is dropped on purpose: where no window becomes active the test goes on, and
// the later checks decide.
void showActive(QWidget* window) {
    window->show();
    window->activateWindow();
    (void)QTest::qWaitForWindowActive(window);
}

}  // namespace

// Reads one row as raw bytes by column name. A row that is not there gives an empty result, which
// callers test with `isEmpty`. The key needs at least one column, and no NULL value, since `=
// NULL` finds nothing.
StoredRow storedRow(db::Database& db, const QString& table, const QVariantMap& key) {
    QStringList selected;
    const std::vector<ColumnType> columns = columnsOf(db, table);
    // The cast makes the server hand over bytes, so a change that a collation or a number
    // conversion would hide, such as a trailing space or a changed letter case, still counts.
    for (const ColumnType& column : columns)
        selected << QStringLiteral("CAST(%1 AS BINARY)").arg(db::quoteIdentifier(column.name));
    QStringList conditions;
    QVariantList values;
    for (auto it = key.constBegin(); it != key.constEnd(); ++it) {
        conditions << db::quoteIdentifier(it.key()) + QStringLiteral(" = ?");
        values << it.value();
    }
    db::Query query = db.exec(QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                                  .arg(selected.join(QStringLiteral(", ")), db::quoteIdentifier(table),
                                       conditions.join(QStringLiteral(" AND "))),
                              values);
    StoredRow row;
    if (!query.next())
        return row;
    for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
        const QVariant value = query.value(i);
        // The select list was built from `columns`, so the same index fits both. NULL becomes an
        // empty optional and stays different from an empty text.
        row.insert(columns[static_cast<size_t>(i)].name,
                   value.isNull() ? std::nullopt : std::optional<QByteArray>(value.toByteArray()));
    }
    // If the key matched several rows, the one read could differ from call to call and the
    // comparison would mean nothing.
    EXPECT_FALSE(query.next()) << "the key finds more than one row of " << table.toStdString();
    return row;
}

// Names, marks and values are collected in one pass, so their order agrees. Columns not named take
// the table's default.
void insertRow(db::Database& db, const QString& table, const QVariantMap& values) {
    QStringList columns;
    QStringList marks;
    QVariantList params;
    for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
        columns << db::quoteIdentifier(it.key());
        marks << QStringLiteral("?");
        params << it.value();
    }
    db.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(db::quoteIdentifier(table), columns.join(QStringLiteral(", ")),
                     marks.join(QStringLiteral(", "))),
            params);
}

// Goes through the columns of `before` only, so a column the caller has taken out of it is not
// compared. The fatal check ends this function, not the test that called it.
void expectSameRow(const StoredRow& before, const StoredRow& after) {
    ASSERT_FALSE(after.isEmpty()) << "the row is gone";
    for (auto it = before.constBegin(); it != before.constEnd(); ++it) {
        const std::optional<QByteArray> now = after.value(it.key());
        EXPECT_EQ(it.value(), now) << it.key().toStdString() << ": " << shown(it.value()).toStdString()
                                   << " became " << shown(now).toStdString();
    }
}

namespace {

// Stores the case's record after the made-up values of the fields the empty window shows.
void storeCase(const UnchangedSave& save) {
    db::Database& db = testDatabase();
    QVariantMap row = save.row;
    // The key is put in last and wins over the same column in the case's row, so the record can be
    // found by it afterwards.
    for (auto it = save.key.constBegin(); it != save.key.constEnd(); ++it) row.insert(it.key(), it.value());
    {
        // This window only tells which fields exist and what they accept. It is closed before the
        // record is stored, so the window under test loads everything anew. `open` must hand over
        // a window the caller may delete.
        std::unique_ptr<QWidget> empty(save.open());
        ASSERT_NE(empty, nullptr);
        int index = 0;
        for (const ColumnType& column : columnsOf(db, save.table)) {
            // Counts every column, skipped ones too, so a column keeps its made-up value when the
            // case later sets or leaves out another one.
            ++index;
            if (row.contains(column.name) || save.leftAlone.contains(column.name))
                continue;
            // Fields are matched by object name, which has to equal the column name. A column
            // without such a field is not filled in here.
            auto* field = empty->findChild<QWidget*>(column.name);
            if (field == nullptr)
                continue;
            if (const QVariant value = madeUpValue(field, column, index); value.isValid())
                row.insert(column.name, value);
        }
    }
    // Runs after the made-up values are in, because it may work out further columns from them, and
    // before the insert.
    if (save.derive)
        save.derive(row);
    insertRow(db, save.table, row);
}

// What each line edit of the window shows, by its name.
QMap<QString, QString> shownTexts(const QWidget* window) {
    QMap<QString, QString> texts;
    // Edits without a name are left out, as they could not be told apart in the map.
    for (const QLineEdit* edit : window->findChildren<QLineEdit*>())
        if (!edit->objectName().isEmpty())
            texts.insert(edit->objectName(), edit->text());
    return texts;
}

// Types a new text into the first editable field of a text column the key leaves out.
void typeIntoATextField(QWidget* window, const UnchangedSave& save) {
    for (const ColumnType& column : columnsOf(testDatabase(), save.table)) {
        // Key columns are passed by because a new key would mean another record. The least width
        // of 6 leaves "YENİ Y" of the new text, enough to differ from the made-up one.
        if (column.dataType != QLatin1String("varchar") || save.key.contains(column.name) ||
            save.leftAlone.contains(column.name) || column.width < 6)
            continue;
        auto* edit = window->findChild<QLineEdit*>(column.name);
        // Only a field the user could reach will do, so the window must be shown before this is
        // called. A field with an input mask would reshape the text.
        if (edit == nullptr || edit->isReadOnly() || !edit->isEnabled() || !edit->isVisible() ||
            !edit->inputMask().isEmpty())
            continue;
        // Every field checks what it is given; one whose check takes no such text (a number's) is passed by.
        QString text = QStringLiteral("YENİ YAZI").left(column.width);
        // `validate` takes both arguments by reference and may change them, so they are variables
        // and not constants.
        int caret = 0;
        if (edit->validator() && edit->validator()->validate(text, caret) != QValidator::Acceptable)
            continue;
        replaceText(edit, text);
        return;
    }
    // Without a typed change the refusal would be tested on an unchanged window, so finding no
    // field is a failure.
    ADD_FAILURE() << "no text field to type into";
}

// Looks at the last message only, so the caller clears the recorded ones before the step;
// otherwise an older message could pass for this one. The fatal check keeps `last` from being
// called on an empty list.
void expectStaleMessage(TestContext& run, const char* step) {
    const auto& messages = run.prompter.messages();
    ASSERT_FALSE(messages.isEmpty()) << step << ": no message came up";
    EXPECT_EQ(messages.last().text, db::staleWindowMessage()) << step;
    EXPECT_EQ(messages.last().title, QStringLiteral("Dikkat")) << step;
}

}  // namespace

void expectUnchangedSaveKeepsRow(TestContext& run, const UnchangedSave& save) {
    SCOPED_TRACE(save.name);
    if (!save.open)
        return;  // the case was not found: the test has failed already
    db::Database& db = testDatabase();
    storeCase(save);
    // The row is read back rather than taken from the values inserted, since the server may round
    // or convert them and add defaults.
    const StoredRow before = storedRow(db, save.table, save.key);
    ASSERT_FALSE(before.isEmpty());

    const QStringList messagesBefore = run.prompter.messageTexts();
    // Nothing is typed between load and save, so any difference in the row comes from the window
    // itself.
    std::unique_ptr<QWidget> window(save.open());
    showActive(window.get());
    save.load(window.get());
    save.save(window.get());
    // A save refused with a message would also leave the row as it was and pass the comparison, so
    // no new message may come up.
    EXPECT_TRUE(run.prompter.messageTexts() == messagesBefore)
        << "a message came up: " << run.prompter.messageTexts().join(QStringLiteral(" | ")).toStdString();
    StoredRow after = storedRow(db, save.table, save.key);
    // `after` is passed by reference, so it is read only once the first argument has been worked
    // out and the counter has been taken out of it.
    expectSameRow(withoutChangeCounter(before, after), after);
}

// Two windows load the same record, the first saves, and the second must then be refused both a
// save and a delete. The table needs the change counter, since the check of the first save
// compares it before and after.
void expectSecondWindowRefused(TestContext& run, const UnchangedSave& card) {
    SCOPED_TRACE(card.name);
    if (!card.open)
        return;
    db::Database& db = testDatabase();
    storeCase(card);
    const StoredRow stored = storedRow(db, card.table, card.key);
    std::unique_ptr<QWidget> first(card.open());
    ASSERT_NE(first, nullptr);
    showActive(first.get());
    card.load(first.get());
    QWidget* opened = card.open();
    // If the same window came back, two owners would delete it. It also could not hold an older
    // copy of the record, so the test ends here.
    if (opened == first.get()) {
        ADD_FAILURE() << "the second opening gave the first window again";
        return;
    }
    std::unique_ptr<QWidget> second(opened);
    showActive(second.get());
    // Both windows have now loaded the same counter. This has to come before the first save, or
    // the second would hold the new counter and be right to save.
    card.load(second.get());

    showActive(first.get());
    card.save(first.get());
    // From here on this is the row that must survive, the first window's counter included.
    const StoredRow saved = storedRow(db, card.table, card.key);
    ASSERT_FALSE(saved.isEmpty());
    // A save writes a counter of its own (one more than the loaded one, or its save's mark).
    EXPECT_NE(saved.value(QString::fromLatin1(db::kChangeCounterColumn)).value_or(QByteArray()),
              stored.value(QString::fromLatin1(db::kChangeCounterColumn)).value_or(QByteArray()))
        << "the first window's save went through";

    showActive(second.get());
    typeIntoATextField(second.get(), card);
    // Taken after the typing and before the save, so that a refused window which reloads or clears
    // its fields is noticed.
    const QMap<QString, QString> typed = shownTexts(second.get());
    run.prompter.clearRecorded();
    card.save(second.get());
    expectStaleMessage(run, "save");
    // The counter is compared as well this time: a refused save may not even raise it.
    expectSameRow(saved, storedRow(db, card.table, card.key));
    EXPECT_EQ(shownTexts(second.get()), typed) << "the refused window keeps what it showed";

    run.prompter.clearRecorded();
    // The answer is prepared before the click, because the question is asked while the click is
    // being handled. `expectAllAnswered` then makes sure that it was asked.
    run.prompter.expectQuestion(QStringLiteral("Silmek"), session::Answer::Yes);
    click(second.get(), QStringLiteral("Sil"));
    run.prompter.expectAllAnswered();
    expectStaleMessage(run, "delete");
    expectSameRow(saved, storedRow(db, card.table, card.key));
    EXPECT_EQ(shownTexts(second.get()), typed) << "the refused window keeps what it showed";
}

// Builds the case for one definition and prepares its tables: all rows of the definition's table
// and of its parents' tables are deleted first, so the grid and the boxes hold only what is stored
// here.
UnchangedSave codeDefinitionCase(TestContext& run, const code_forms::CodeDefinition& definition) {
    db::Database& db = testDatabase();
    const auto& login = run.session.SirketBilgileri;
    // A whole number prints as "7", which is what is typed into the code field or looked for in
    // the grid.
    const double code = 7;
    UnchangedSave save;
    save.name = definition.className.toStdString();
    save.table = definition.table;
    save.key = {{QStringLiteral("SIRKOD"), login.SIRKOD}, {definition.codeColumn, code}};
    db.execStatic(QStringLiteral("DELETE FROM %1").arg(db::quoteIdentifier(definition.table)));

    const QString name = QStringLiteral("ÇİĞ ŞÖÜ KAYDI");
    // Fitted to the column's width, so that the stored name is one the window can show and write
    // back whole.
    save.row.insert(definition.nameColumn,
                    db::fitToColumn(db, definition.table, definition.nameColumn, name));
    // The record carries the logged-in user's stamp from the start, by name or by code as the
    // definition says, so a save that stamps it again changes nothing.
    if (!definition.userColumn.isEmpty())
        save.row.insert(definition.userColumn, definition.userStamp == code_forms::UserStamp::Name
                                                   ? login.UserName
                                                   : login.UserCode);
    // Each amount is a quarter of the one before, 1234.5, then 308.625, so two swapped fields show
    // up.
    double amount = 1234.5;
    for (const code_forms::AmountField& field : definition.amounts) {
        save.row.insert(field.column, amount);
        amount /= 4;
    }
    // Each parent box offers two rows (under the previous box's second row) and the record takes the second.
    QVariant previous;
    for (const code_forms::ParentBox& box : definition.parents) {
        db.execStatic(QStringLiteral("DELETE FROM %1").arg(db::quoteIdentifier(box.sourceTable)));
        for (const double parent : {1.0, 2.0}) {
            QVariantMap source{
                {QStringLiteral("SIRKOD"), login.SIRKOD},
                {QStringLiteral("KODU"), parent},
                {QStringLiteral("ADI"), QStringLiteral("%1 %2").arg(box.label.toUpper()).arg(parent)}};
            // Ties both rows of this box to the previous box's second row, the one the record
            // takes, so that a list filtered by it still offers them.
            if (!box.filterColumn.isEmpty())
                source.insert(box.filterColumn, previous);
            insertRow(db, box.sourceTable, source);
        }
        // The record keeps the parent's code and its name, and both must be those of the second
        // row, as the window would write them.
        save.row.insert(box.codeColumn, 2.0);
        save.row.insert(box.nameColumn, QStringLiteral("%1 2").arg(box.label.toUpper()));
        previous = 2.0;
    }

    // `run` is held by reference and must outlive the case; the class name is copied.
    save.open = [&run, className = definition.className] { return run.context.forms().open(className, {}); };
    // The definition is copied, since the case may be used after the caller's list is gone.
    save.load = [definition, code](QWidget* window) {
        if (definition.entry == code_forms::EntryStyle::CodeFirst) {
            auto* field = widget<QLineEdit>(window, QStringLiteral("kodu"));
            typeText(field, QString::number(code));
            pressKey(field, Qt::Key_Return);
            return;
        }
        auto* grid = widget<QTableView>(window, QStringLiteral("grid"));
        int codeColumn = -1;
        // The model's columns follow `gridColumns`, so the position in that list is the column to
        // read the code from.
        for (int i = 0; i < definition.gridColumns.size(); ++i) {
            if (definition.gridColumns.at(i).column == definition.codeColumn)
                codeColumn = i;
        }
        ASSERT_GE(codeColumn, 0) << "the grid shows no code";
        for (int row = 0; row < grid->model()->rowCount(); ++row) {
            const QModelIndex index = grid->model()->index(row, codeColumn);
            if (index.data().toString() == QString::number(code)) {
                // `visualRect` is empty for a row that is not laid out, so the window has to be
                // shown before the case loads it.
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
                return;
            }
        }
        ADD_FAILURE() << "the grid does not list the stored code";
    };
    save.save = [](QWidget* window) { click(window, QStringLiteral("kaydet")); };
    return save;
}

// A class name not in the list fails the test and gives a case without `open`; the two checks
// above return at once on such a case and do not call an empty function.
UnchangedSave codeDefinitionCase(TestContext& run, const QList<code_forms::CodeDefinition>& definitions,
                                 const QString& className) {
    for (const code_forms::CodeDefinition& definition : definitions) {
        if (definition.className == className)
            return codeDefinitionCase(run, definition);
    }
    ADD_FAILURE() << "no window " << className.toStdString();
    return {};
}

// Keeps the table of cases complete: a definition added without a case fails here by its class
// name.
void expectEveryDefinitionCovered(const QList<code_forms::CodeDefinition>& definitions,
                                  const QStringList& covered) {
    for (const code_forms::CodeDefinition& definition : definitions)
        EXPECT_TRUE(covered.contains(definition.className))
            << definition.className.toStdString() << " has no case in the table";
}

}  // namespace zitra::testing
