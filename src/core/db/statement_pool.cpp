#include "db/statement_pool.h"

#include <algorithm>

namespace zitra::db {

namespace {

// Longer texts are those built for a document's every line or card: a document of another size sends
// another text, so only a few of them are kept.
constexpr qsizetype kLongestShort = 8000;
// No text longer than this is kept: a statement of so many values is a long document's, whose parse costs
// little beside its rows.
constexpr qsizetype kLongestKept = 256 * 1024;

// The least recently used of the kept statements, of the long ones only when `longOnly`.
template <class Map>
typename Map::iterator oldestOf(Map& statements, bool longOnly) {
    auto oldest = statements.end();
    for (auto it = statements.begin(); it != statements.end(); ++it)
        if ((!longOnly || StatementPool::isLong(it->first.sql)) &&
            (oldest == statements.end() || it->second.lastUse < oldest->second.lastUse))
            oldest = it;
    return oldest;
}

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

std::size_t StatementPool::sampledHash(const QString& sql) noexcept {
    // The ends and 32 characters between them: statements of one length mostly differ in a table's or a
    // column's name, which the spread characters meet.
    constexpr qsizetype kEnds = 16, kSpread = 32;
    const qsizetype size = sql.size();
    if (size <= 2 * kEnds + kSpread)
        return qHash(sql);
    const QChar* text = sql.constData();
    std::size_t hash = qHash(QStringView(text, kEnds), std::size_t(size));
    hash = qHash(QStringView(text + size - kEnds, kEnds), hash);
    const qsizetype step = (size - 2 * kEnds) / kSpread;
    char16_t spread[kSpread];
    for (qsizetype i = 0; i < kSpread; ++i) spread[i] = text[kEnds + i * step].unicode();
    return qHash(QStringView(spread, kSpread), hash);
}

bool StatementPool::keeps(const QString& sql) {
    return sql.size() <= kLongestKept &&
           oneOf(firstWord(sql), {"SELECT", "INSERT", "UPDATE", "DELETE", "REPLACE"});
}

bool StatementPool::isLong(const QString& sql) {
    return sql.size() > kLongestShort;
}

int StatementPool::longSize() const {
    return int(std::count_if(statements_.begin(), statements_.end(),
                             [](const auto& kept) { return isLong(kept.first.sql); }));
}

bool StatementPool::changesSchema(const QString& sql) {
    return oneOf(firstWord(sql), {"ALTER", "CREATE", "DROP", "RENAME", "TRUNCATE"});
}

StatementPool::Text::Text(const QString& text) : sql(text), hash(sampledHash(text)) {}

std::optional<QSqlQuery> StatementPool::take(const QString& sql, int generation) {
    const auto found = statements_.find(Text(sql));
    if (found == statements_.end())
        return std::nullopt;
    std::optional<QSqlQuery> query;
    if (found->second.generation == generation)
        query = std::move(found->second.query);
    statements_.erase(found);
    return query;
}

void StatementPool::giveBack(const QString& sql, int generation, QSqlQuery query) {
    Text text(sql);
    if (statements_.count(text) > 0)
        return;
    // The result's rows go now; the statement stays prepared on the server.
    query.finish();
    if (isLong(sql) && longSize() >= kLongCapacity)
        statements_.erase(oldestOf(statements_, true));
    if (statements_.size() >= std::size_t(kCapacity))
        statements_.erase(oldestOf(statements_, false));
    statements_.emplace(std::move(text), Kept{std::move(query), generation, ++uses_});
}

void StatementPool::clear() {
    statements_.clear();
}

}  // namespace zitra::db
