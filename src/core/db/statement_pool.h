#pragma once

#include <QSqlQuery>
#include <QString>
#include <memory>
#include <optional>
#include <unordered_map>

namespace zitra::db {

// The statements a connection has prepared on the server and may run again. The driver prepares every
// statement on the server, a round trip and a parse of its own before it runs: a command that sends the same
// statements each time (a document save, a scanned code) pays that again and again. A statement is taken out
// while its result is read and comes back when its Query goes, so two results of one text never share a
// statement. Statements of a connection the server dropped, or prepared before the schema changed, are never
// run again.
class StatementPool {
  public:
    // More than one window's round of work: a document's open, entry and save send some forty short
    // statements, and a pool smaller than the round they come back in would drop each before its next use.
    // The server counts every connection's against one limit (some sixteen thousand); one it refuses empties
    // the pool.
    static constexpr int kCapacity = 128;
    // Of those, the long ones (a document's every line in one statement): a few, the latest used. The next
    // save of a document of the same size sends the same text, and preparing it anew costs a round trip and
    // a parse of every line's values; a server keeping many such parses for documents never saved again
    // would hold their memory for nothing.
    static constexpr int kLongCapacity = 4;

    // Whether a statement of this text is kept for another run: rows read, written or locked. Statements
    // that change the schema or the session, and texts longer than a long document's slice of lines, are
    // prepared each time.
    static bool keeps(const QString& sql);
    // Whether a kept text counts against kLongCapacity.
    static bool isLong(const QString& sql);
    // Whether the statement may change what a kept statement reads (a table's columns): the pool is emptied.
    static bool changesSchema(const QString& sql);

    // The statement of the text prepared on the connection `generation`, taken out of the pool.
    std::optional<QSqlQuery> take(const QString& sql, int generation);
    // The statement back after its result was read; one of another connection, or a second of a text the pool
    // already holds, is dropped.
    void giveBack(const QString& sql, int generation, QSqlQuery query);
    // Every statement dropped (the connection went, the schema changed, the server holds too many).
    void clear();

    int size() const { return int(statements_.size()); }
    // The long statements among them.
    int longSize() const;

  private:
    struct Kept {
        QSqlQuery query;
        int generation = 0;
        quint64 lastUse = 0;
    };
    // A text with its hash, worked out once: a long document's statement runs to tens of kilobytes, and the
    // map would hash it again to find it, to take it out and to put it back. The hash is taken from the
    // text's length and some of its characters, spread over it; texts that share it are still told apart by
    // their whole text.
    struct Text {
        QString sql;
        std::size_t hash = 0;
        explicit Text(const QString& text);
        bool operator==(const Text& other) const { return hash == other.hash && sql == other.sql; }
    };
    static std::size_t sampledHash(const QString& sql) noexcept;
    struct TextHash {
        std::size_t operator()(const Text& text) const noexcept { return text.hash; }
    };
    std::unordered_map<Text, Kept, TextHash> statements_;
    quint64 uses_ = 0;
};

// Where a Query's statement goes back when its result has been read.
struct StatementHome {
    std::weak_ptr<StatementPool> pool;
    QString sql;
    int generation = 0;
};

}  // namespace zitra::db
