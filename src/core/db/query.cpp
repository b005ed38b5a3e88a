#include "db/query.h"

#include <mysql.h>

#include <charconv>

#include <QSqlError>
#include <QSqlField>
#include <QSqlResult>

#include "db/db_error.h"

namespace zitra::db {

namespace {

// The server's number of the binary character set: BLOB, BINARY and VARBINARY columns (and numbers, which the
// driver never hands out as bytes).
constexpr unsigned int kBinaryCharacterSet = 63;

MYSQL_RES* resultSetOf(const QSqlQuery& query) {
    const QSqlResult* result = query.result();
    if (result == nullptr)
        return nullptr;
    // The driver names the type as its compiler spells it (the struct's own name, or the typedef's).
    const QVariant handle = result->handle();
    const char* name = handle.typeName();
    if (!handle.isValid() ||
        (qstrcmp(name, QMetaType::fromType<MYSQL_RES*>().name()) != 0 && qstrcmp(name, "MYSQL_RES*") != 0))
        return nullptr;
    return *static_cast<MYSQL_RES* const*>(handle.constData());
}

}  // namespace

// The client library's number for a value that does not fit the buffer its column's type gives it.
constexpr const char* kDataTruncatedCode = "2032";

bool Query::next() {
    if (query_.next())
        return true;
    const QSqlError error = query_.lastError();
    if (error.type() == QSqlError::NoError)
        return false;
    // The driver reports a row whose value does not fit its column's buffer (a stored figure of any size
    // rounded to four places, say) as "Unable to fetch data" without a number: it is the client's truncation.
    const QString code = error.nativeErrorCode();
    if (code.isEmpty() || code == QLatin1String("0"))
        throw DbError::fromServer(QStringLiteral("Data truncated"), QString::fromLatin1(kDataTruncatedCode),
                                  query_.lastQuery());
    throw DbError::fromServer(error.databaseText(), code, query_.lastQuery());
}

ResultColumns::ResultColumns(const QSqlQuery& query) {
    MYSQL_RES* result = resultSetOf(query);
    if (result == nullptr)
        return;
    known_ = true;
    const unsigned int count = mysql_num_fields(result);
    binary_.reserve(count);
    names_.reserve(count);
    for (unsigned int i = 0; i < count; ++i) {
        const MYSQL_FIELD* field = mysql_fetch_field_direct(result, i);
        binary_.push_back(field->charsetnr == kBinaryCharacterSet);
        names_ << QString::fromUtf8(field->name);
    }
}

QVariant ResultColumns::programValue(int column, const QVariant& value) const {
    if (!known_ || value.typeId() != QMetaType::QByteArray || column < 0 ||
        static_cast<size_t>(column) >= binary_.size() || binary_[static_cast<size_t>(column)])
        return value;
    // A NULL stays a NULL of the text type, so an empty check still sees it as empty.
    return value.isNull() ? QVariant(QMetaType::fromType<QString>())
                          : QVariant(QString::fromUtf8(value.toByteArray()));
}

QSqlRecord ResultColumns::programRecord(QSqlRecord record) const {
    if (!known_)
        return record;
    for (int i = 0; i < record.count(); ++i) {
        if (static_cast<size_t>(i) >= binary_.size() || binary_[static_cast<size_t>(i)] ||
            record.field(i).metaType().id() != QMetaType::QByteArray)
            continue;
        QSqlField field = record.field(i);
        const QVariant value = programValue(i, field.value());
        field.setMetaType(QMetaType::fromType<QString>());
        field.setValue(value);
        record.replace(i, field);
    }
    return record;
}

Query::Query(QSqlQuery query) : query_(std::move(query)), columns_(query_) {}

Query::Query(QSqlQuery query, StatementHome home)
    : query_(std::move(query)), columns_(query_), home_(std::move(home)) {}

Query::~Query() {
    goHome();
}

Query& Query::operator=(Query&& other) noexcept {
    if (this != &other) {
        goHome();
        query_ = std::move(other.query_);
        columns_ = std::move(other.columns_);
        home_ = std::move(other.home_);
        other.home_ = {};
    }
    return *this;
}

void Query::goHome() {
    // A moved-from Query has no home: its statement went with the move.
    if (const auto pool = home_.pool.lock())
        pool->giveBack(home_.sql, home_.generation, std::move(query_));
    home_ = {};
}

QVariant Query::value(int column) const {
    return columns_.programValue(column, query_.value(column));
}

double Query::number(int column) const {
    const QVariant value = query_.value(column);
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString();
        // The server writes a DOUBLE as a decimal such as "-12.5" or "1.25e-7": each character is ASCII, and
        // from_chars rounds correctly, as QString::toDouble does. Anything else goes the general way.
        constexpr qsizetype kLongest = 40;
        char digits[kLongest];
        const qsizetype length = text.size();
        bool plain = length > 0 && length <= kLongest;
        for (qsizetype i = 0; plain && i < length; ++i) {
            const char16_t ch = text.at(i).unicode();
            plain = (ch >= u'0' && ch <= u'9') || ch == u'-' || ch == u'.' || ch == u'e' || ch == u'E' ||
                    ch == u'+';
            digits[i] = char(ch);
        }
        double result = 0;
        if (plain && digits[0] != '+') {
            const auto [end, error] = std::from_chars(digits, digits + length, result);
            if (error == std::errc() && end == digits + length)
                return result;
        }
    }
    return columns_.programValue(column, value).toDouble();
}

QVariant Query::value(const QString& name) const {
    return value(query_.record().indexOf(name));
}

QSqlRecord Query::record() const {
    return columns_.programRecord(query_.record());
}

QStringList Query::columnNames() const {
    if (!columns_.names().isEmpty() || !query_.isSelect())
        return columns_.names();
    const QSqlRecord fields = query_.record();
    QStringList names;
    for (int i = 0; i < fields.count(); ++i) names << fields.fieldName(i);
    return names;
}

void QueryModel::setQuery(Query&& query) {
    columns_ = query.columns_;
    // The model keeps the statement for as long as it shows its rows.
    query.home_ = {};
    QSqlQueryModel::setQuery(std::move(query.query_));
}

QVariant QueryModel::data(const QModelIndex& item, int role) const {
    return columns_.programValue(item.column(), QSqlQueryModel::data(item, role));
}

QSqlRecord QueryModel::record(int row) const {
    return columns_.programRecord(QSqlQueryModel::record(row));
}

}  // namespace zitra::db
