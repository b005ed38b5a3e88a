#include "db/statement_pool.h"

#include <algorithm>

namespace zitra::db {

namespace {

// Longer texts are those built for a document's every line or card: a document of another size sends
// another text, and the server would keep each one's parse for nothing.
constexpr qsizetype kLongestKept = 8000;
// A statement that reads its rows from one bound JSON table has the same text for any number of rows, however
// many columns it names: a long document's lines send it again at every save, and its parse cost the server
// as much as its run.
constexpr qsizetype kLongestKeptOfJsonRows = 32000;

QStringView firstWord(const QString& sql) {
    QStringView text(sql);
    qsizetype start = 0;
    while (start < text.size() && (text[start].isSpace() || text[start] == u'(')) ++start;
    qsizetype end = start;
    while (end < text.size() && text[end].isLetter()) ++end;
    return text.mid(start, end - start);
}

bool oneOf(QStringView word, std::initializer_list<const char*> words) {
    return std::any_of(words.begin(), words.end(), [word](const char* w) {
        return word.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
    });
}

}  // namespace

bool StatementPool::keeps(const QString& sql) {
    const bool shortEnough = sql.size() <= kLongestKept || (sql.size() <= kLongestKeptOfJsonRows &&
                                                            sql.contains(QLatin1String("JSON_TABLE(?")));
    return shortEnough && oneOf(firstWord(sql), {"SELECT", "INSERT", "UPDATE", "DELETE", "REPLACE"});
}

bool StatementPool::changesSchema(const QString& sql) {
    return oneOf(firstWord(sql), {"ALTER", "CREATE", "DROP", "RENAME", "TRUNCATE"});
}

std::optional<QSqlQuery> StatementPool::take(const QString& sql, int generation) {
    const auto found = statements_.find(sql);
    if (found == statements_.end())
        return std::nullopt;
    std::optional<QSqlQuery> query;
    if (found->second.generation == generation)
        query = std::move(found->second.query);
    statements_.erase(found);
    return query;
}

void StatementPool::giveBack(const QString& sql, int generation, QSqlQuery query) {
    if (statements_.count(sql) > 0)
        return;
    // The result's rows go now; the statement stays prepared on the server.
    query.finish();
    if (statements_.size() >= std::size_t(kCapacity)) {
        auto oldest = statements_.begin();
        for (auto it = statements_.begin(); it != statements_.end(); ++it)
            if (it->second.lastUse < oldest->second.lastUse)
                oldest = it;
        statements_.erase(oldest);
    }
    statements_.emplace(sql, Kept{std::move(query), generation, ++uses_});
}

void StatementPool::clear() {
    statements_.clear();
}

}  // namespace zitra::db
