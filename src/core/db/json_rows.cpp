#include "db/json_rows.h"

#include <utility>

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <QTime>
#include <algorithm>
#include <cmath>

#include "db/column_widths.h"

namespace zitra::db {

namespace {

void appendJsonString(QString& out, const QString& text) {
    out += QLatin1Char('"');
    // Most texts hold nothing to escape: taken whole.
    if (std::none_of(text.cbegin(), text.cend(), [](QChar c) {
            return c.unicode() < 0x20 || c == QLatin1Char('"') || c == QLatin1Char('\\');
        })) {
        out += text;
        out += QLatin1Char('"');
        return;
    }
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

// Appends the JSON form of the value to `out`; false when it has none (`out` may then hold part of it).
bool appendJsonValue(QString& out, const QVariant& value) {
    if (boundAsNull(value)) {
        out += QLatin1String("null");
        return true;
    }
    switch (value.typeId()) {
        case QMetaType::Bool:
            out += value.toBool() ? QLatin1Char('1') : QLatin1Char('0');
            return true;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
            out += value.toString();
            return true;
        case QMetaType::Double:
        case QMetaType::Float: {
            const double number = value.toDouble();
            if (!std::isfinite(number))
                return false;
            // A small whole number, as most of a line's figures are, is written as its digits, the very text
            // the general conversion below gives it at many times the cost.
            if (number == std::trunc(number) && number >= 0 && number < 100000 && !std::signbit(number)) {
                char digits[24];
                auto whole = static_cast<unsigned long long>(number);
                int n = 0;
                do {
                    digits[n++] = char('0' + whole % 10);
                    whole /= 10;
                } while (whole != 0);
                while (n > 0) out += QLatin1Char(digits[--n]);
                return true;
            }
            // The shortest text that reads back as the same double, as the server itself prints one.
            out += QString::number(number, 'g', QLocale::FloatingPointShortest);
            return true;
        }
        case QMetaType::QString:
            appendJsonString(out, *static_cast<const QString*>(value.constData()));
            return true;
        case QMetaType::QDate: {
            // A year of four digits is written out digit by digit: a long document's lines carry several
            // dates each, and the general conversion cost more than the rest of their row.
            const QDate date = *static_cast<const QDate*>(value.constData());
            const int year = date.year();
            if (year < 1 || year > 9999) {
                out += QLatin1Char('"') + date.toString(Qt::ISODate) + QLatin1Char('"');
                return true;
            }
            const int month = date.month(), day = date.day();
            const char text[] = {'"',
                                 char('0' + year / 1000),
                                 char('0' + year / 100 % 10),
                                 char('0' + year / 10 % 10),
                                 char('0' + year % 10),
                                 '-',
                                 char('0' + month / 10),
                                 char('0' + month % 10),
                                 '-',
                                 char('0' + day / 10),
                                 char('0' + day % 10),
                                 '"'};
            out += QLatin1String(text, qsizetype(sizeof text));
            return true;
        }
        case QMetaType::QTime:
            out +=
                QLatin1Char('"') + value.toTime().toString(QStringLiteral("HH:mm:ss.zzz")) + QLatin1Char('"');
            return true;
        case QMetaType::QDateTime:
            out += QLatin1Char('"') + value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")) +
                   QLatin1Char('"');
            return true;
        default:
            return false;
    }
}

}  // namespace

std::optional<QString> jsonValue(const QVariant& value) {
    QString out;
    if (!appendJsonValue(out, value))
        return std::nullopt;
    return out;
}

namespace {

// Whether the type may be spliced into the statement: only the schema's own words, never anything else.
bool plainType(const QString& type) {
    // Compiled once: a save builds a table of a hundred columns or more, and compiling the pattern for each
    // cost more than the rest of the save's own work.
    static const QRegularExpression schemaType(QStringLiteral("^[a-z]+(\\([0-9, ]+\\))?( unsigned)?$"));
    return !type.isEmpty() && type.contains(schemaType);
}

}  // namespace

JsonRows::JsonRows(Database& db, const QString& table, QStringList columns) : columns_(std::move(columns)) {
    for (const QString& column : columns_) {
        const QString type = columnType(db, table, column);
        if (!plainType(type)) {
            typed_ = false;
            return;
        }
        types_ << type;
        textual_.push_back(type.contains(QLatin1String("char")) || type.contains(QLatin1String("text")));
    }
}

JsonRows::JsonRows(QStringList columns, const QStringList& types) : columns_(std::move(columns)) {
    typed_ = types.size() == columns_.size();
    for (qsizetype i = 0; typed_ && i < types.size(); ++i) {
        typed_ = plainType(types[i]);
        types_ << types[i];
        textual_.push_back(types[i].contains(QLatin1String("char")) ||
                           types[i].contains(QLatin1String("text")));
    }
}

bool JsonRows::append(const QVariantList& values) {
    // Written straight onto the rows' text, and taken off again when a value has no JSON form.
    const qsizetype before = text_.size();
    text_ += rows_ == 0 ? QLatin1String("[[") : QLatin1String(",[");
    for (qsizetype i = 0; i < values.size(); ++i) {
        // A text for a number or date column is left to the server's judgment of a bound value: read from
        // JSON it would be stored as whatever the text converts to, where a bound one is refused.
        const bool refused =
            !textual_[std::size_t(i)] && values[i].typeId() == QMetaType::QString && !boundAsNull(values[i]);
        if (!refused && i > 0)
            text_ += QLatin1Char(',');
        if (refused || !appendJsonValue(text_, values[i])) {
            text_.truncate(before);
            return false;
        }
    }
    text_ += QLatin1Char(']');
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

bool JsonRows::appendSliced(const QVariantList& values) {
    constexpr qsizetype kCharactersPerStatement = 2 * 1024 * 1024;
    if (!append(values))
        return false;
    if (size() >= kCharactersPerStatement) {
        slices_.push_back(text());
        clear();
    }
    return true;
}

std::vector<QString> JsonRows::takeSlices() {
    if (rows_ > 0)
        slices_.push_back(text());
    clear();
    return std::exchange(slices_, {});
}

}  // namespace zitra::db
