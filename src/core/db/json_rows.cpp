#include "db/json_rows.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <QTime>
#include <cmath>

#include "db/column_widths.h"

namespace zitra::db {

namespace {

void appendJsonString(QString& out, const QString& text) {
    out += QLatin1Char('"');
    for (const QChar c : text) {
        switch (c.unicode()) {
            case '"':
                out += QLatin1String("\\\"");
                break;
            case '\\':
                out += QLatin1String("\\\\");
                break;
            default:
                if (c.unicode() < 0x20)
                    out += QStringLiteral("\\u%1").arg(int(c.unicode()), 4, 16, QLatin1Char('0'));
                else
                    out += c;
        }
    }
    out += QLatin1Char('"');
}

}  // namespace

std::optional<QString> jsonValue(const QVariant& value) {
    if (boundAsNull(value))
        return QStringLiteral("null");
    switch (value.typeId()) {
        case QMetaType::Bool:
            return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
            return value.toString();
        case QMetaType::Double:
        case QMetaType::Float: {
            const double number = value.toDouble();
            if (!std::isfinite(number))
                return std::nullopt;
            // The shortest text that reads back as the same double, as the server itself prints one.
            return QString::number(number, 'g', QLocale::FloatingPointShortest);
        }
        case QMetaType::QString: {
            QString out;
            appendJsonString(out, value.toString());
            return out;
        }
        case QMetaType::QDate:
            return QLatin1Char('"') + value.toDate().toString(Qt::ISODate) + QLatin1Char('"');
        case QMetaType::QTime:
            return QLatin1Char('"') + value.toTime().toString(QStringLiteral("HH:mm:ss.zzz")) +
                   QLatin1Char('"');
        case QMetaType::QDateTime:
            return QLatin1Char('"') + value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")) +
                   QLatin1Char('"');
        default:
            return std::nullopt;
    }
}

JsonRows::JsonRows(Database& db, const QString& table, QStringList columns) : columns_(std::move(columns)) {
    // Compiled once: a save builds a table of a hundred columns or more, and compiling the pattern for each
    // cost more than the rest of the save's own work.
    static const QRegularExpression schemaType(QStringLiteral("^[a-z]+(\\([0-9, ]+\\))?( unsigned)?$"));
    for (const QString& column : columns_) {
        const QString type = columnType(db, table, column);
        // A type is spliced into the statement: only the schema's own words, never anything else.
        if (type.isEmpty() || !type.contains(schemaType)) {
            typed_ = false;
            return;
        }
        types_ << type;
        textual_.push_back(type.contains(QLatin1String("char")) || type.contains(QLatin1String("text")));
    }
}

bool JsonRows::append(const QVariantList& values) {
    QString row = rows_ == 0 ? QStringLiteral("[[") : QStringLiteral(",[");
    for (qsizetype i = 0; i < values.size(); ++i) {
        // A text for a number or date column is left to the server's judgment of a bound value: read from
        // JSON it would be stored as whatever the text converts to, where a bound one is refused.
        if (!textual_[std::size_t(i)] && values[i].typeId() == QMetaType::QString && !boundAsNull(values[i]))
            return false;
        const std::optional<QString> json = jsonValue(values[i]);
        if (!json)
            return false;
        if (i > 0)
            row += QLatin1Char(',');
        row += *json;
    }
    row += QLatin1Char(']');
    text_ += row;
    ++rows_;
    return true;
}

QString JsonRows::source(const QString& alias) const {
    QStringList columns;
    for (qsizetype i = 0; i < columns_.size(); ++i)
        columns << QStringLiteral("%1 %2 PATH '$[%3]' ERROR ON ERROR")
                       .arg(quoteIdentifier(columns_[i]), types_[i])
                       .arg(i);
    return QStringLiteral("JSON_TABLE(?, '$[*]' COLUMNS (%1)) AS %2")
        .arg(columns.join(QStringLiteral(", ")), quoteIdentifier(alias));
}

void JsonRows::clear() {
    text_.clear();
    rows_ = 0;
}

}  // namespace zitra::db
