/*
 * Builds the program's tables from the SQL files compiled into it. Under applySchema, schemaFiles
 * lists the files, splitStatements cuts each into statements, and these run one by one until the
 * first failure, which leaves as an exception. The steps kept in the process-wide list behind
 * addSchemaExtra run after that, so they find the tables in place, and a step added later misses
 * the run. createDatabase stands apart and works on a server connection, before there is a
 * database to fill.
 */
#include "schema/schema_step.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>
#include <vector>

namespace zitra::schema {

// One pass with a state per character: quoted text is kept, comments are dropped. In "INSERT INTO
// t VALUES ('a;b'); -- x" the first ';' is read in Single and stays, the second is read in Code
// and cuts, giving one statement.
QStringList splitStatements(const QString& sql) {
    QStringList statements;
    QString current;
    enum class State { Code, Single, Double, Backtick, LineComment, BlockComment } state = State::Code;
    for (int i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        const QChar next = i + 1 < sql.size() ? sql[i + 1] : QChar();
        switch (state) {
            case State::Code:
                if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
                    state = State::LineComment;
                    ++i;
                    continue;
                }
                if (c == QLatin1Char('#')) {
                    state = State::LineComment;
                    continue;
                }
                if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
                    state = State::BlockComment;
                    ++i;
                    continue;
                }
                if (c == QLatin1Char(';')) {
                    if (!current.trimmed().isEmpty())
                        statements << current.trimmed();
                    current.clear();
                    continue;
                }
                if (c == QLatin1Char('\''))
                    state = State::Single;
                if (c == QLatin1Char('"'))
                    state = State::Double;
                if (c == QLatin1Char('`'))
                    state = State::Backtick;
                current += c;
                break;
            case State::Single:
            case State::Double:
            case State::Backtick: {
                const QChar quote = state == State::Single   ? QLatin1Char('\'')
                                    : state == State::Double ? QLatin1Char('"')
                                                             : QLatin1Char('`');
                current += c;
                // The character after a backslash is taken along unread, so the quote in 'it\'s'
                // does not end the text. Backtick names have no such escape.
                if (c == QLatin1Char('\\') && state != State::Backtick && i + 1 < sql.size()) {
                    current += sql[++i];
                } else if (c == quote) {
                    // A doubled quote stands for one quote inside the text: 'it''s' stays in the
                    // same state.
                    if (next == quote) {
                        current += sql[++i];
                    } else {
                        state = State::Code;
                    }
                }
                break;
            }
            case State::LineComment:
                if (c == QLatin1Char('\n')) {
                    state = State::Code;
                    // The line break is kept so that the words before and after the comment do not
                    // run together.
                    current += c;
                }
                break;
            case State::BlockComment:
                if (c == QLatin1Char('*') && next == QLatin1Char('/')) {
                    state = State::Code;
                    ++i;
                }
                break;
        }
    }
    // The last statement may come without its ';'.
    if (!current.trimmed().isEmpty())
        statements << current.trimmed();
    return statements;
}

QStringList schemaFiles() {
    const QDir dir(QStringLiteral(":/schema"));
    QStringList files;
    for (const QString& name :
         dir.entryList(QStringList() << QStringLiteral("*.sql"), QDir::Files, QDir::Name))
        files << dir.filePath(name);
    return files;
}

namespace {

std::vector<std::pair<QString, SchemaExtra>>& extras() {
    // Built at the first call, so a step can be added even while other static objects are being
    // set up.
    static std::vector<std::pair<QString, SchemaExtra>> list;
    return list;
}

}  // namespace

void addSchemaExtra(const QString& name, SchemaExtra extra) {
    for (auto& [existing, step] : extras()) {
        if (existing == name) {
            // A name added again replaces its step but keeps its place in the running order.
            step = std::move(extra);
            return;
        }
    }
    extras().emplace_back(name, std::move(extra));
}

void applySchema(db::Database& db) {
    applySchemaFiles(db);
    applySchemaExtras(db);
}

void applySchemaFiles(db::Database& db) {
    const QStringList files = schemaFiles();
    if (files.isEmpty())
        throw std::runtime_error("no schema files are compiled into this program");
    for (const QString& path : files) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error(("cannot read " + path).toStdString());
        for (const QString& statement : splitStatements(QString::fromUtf8(file.readAll()))) {
            try {
                db.execStatic(statement);
            } catch (const db::DbError& error) {
                // The file name goes before the message; the native code and the failing statement
                // are passed on.
                throw db::DbError(QFileInfo(path).fileName() + QStringLiteral(": ") + error.message(),
                                  error.nativeCode(), statement);
            }
        }
    }
}

void applySchemaExtras(db::Database& db) {
    for (const auto& [name, extra] : extras()) extra(db);
}

void createDatabase(db::Database& server, const QString& name) {
    // A database name cannot be a bound parameter and goes into the statement's text, so it is
    // checked first.
    if (!db::isPlainIdentifier(name))
        throw db::DbError(QStringLiteral("Geçersiz veritabanı adı: ") + name);
    server.execStatic(QStringLiteral("CREATE DATABASE IF NOT EXISTS %1 CHARACTER SET utf8mb4 COLLATE "
                                     "utf8mb4_turkish_ci")
                          .arg(db::quoteIdentifier(name)));
}

}  // namespace zitra::schema
