/*
 * Builds the filters, footer cells and column lists that report declarations are put together
 * from, and reads a filled-in request back into codes, dates and company. The builders only return
 * values: a code box carries its lookup as a stored function, so the database is reached when that
 * function runs with a form context, through firstChoice. The key given to a builder is also the
 * one to give to required when the box is read.
 */
#include "weighing/fruit_report_parts.h"

#include "session/form_context.h"
#include "shell/pick_list_classes.h"
#include "text/source_text.h"
#include "weighing/slip_list_classes.h"

namespace zitra::weighing::reports {

using report_form::Choice;
using report_form::CodeRangeFilter;
using report_form::DateRangeFilter;
using report_form::FooterCell;
using report_form::ListRefused;
using report_form::ListRequest;
using report_form::OptionFilter;
using text::s;

QString highestCode(int length) {
    return QString(length, QChar(0x015F));
}

namespace {

QDate firstOfYearOf(const QDate& today) {
    return QDate(today.year(), 1, 1);
}

}  // namespace

// Hands over the function itself rather than a date, so the start is worked out from the day it is
// called with: 17 May 2024 gives 1 January 2024.
DateRangeFilter yearToDate() {
    return DateRangeFilter{s("Tarih  Aralığı"), firstOfYearOf};
}

DateRangeFilter todayOnly() {
    return DateRangeFilter{s("Tarih  Aralığı")};
}

// The SQL must take the company first and the code second, and name its columns ADI and KODU. No
// database and no matching row both give an empty result; of several rows the first is used.
std::optional<Choice> firstChoice(session::FormContext& ctx, const QString& sql, const QVariant& code) {
    if (!ctx.database())
        return std::nullopt;
    const auto rows = ctx.database()->rows(sql, {ctx.sirketBilgileri().SIRKOD, code});
    if (rows.empty())
        return std::nullopt;
    return Choice{rows.front().value(s("ADI")).toString(), rows.front().value(s("KODU"))};
}

// A code with its name beside it, looked up on Enter and filled by the pick list.
CodeRangeFilter namedCode(const char* key, const char* caption, const char* picker, const char* codeField,
                          const char* nameField, const char* lookUpSql, bool numeric) {
    CodeRangeFilter code;
    code.key = QString::fromLatin1(key);
    code.caption = QString::fromUtf8(caption);
    code.single = true;
    code.numeric = numeric;
    code.picker = QString::fromLatin1(picker);
    code.pickField = QString::fromLatin1(codeField);
    code.pickNameField = QString::fromLatin1(nameField);
    const QString sql = QString::fromLatin1(lookUpSql);
    // The SQL text and the flag are captured by value because the function outlives this call.
    // Blank input ends without a query. A numeric box refuses "12a" and binds "12" as a number,
    // while a text box binds the trimmed text, so "007" keeps its zeros.
    code.lookUp = [sql, numeric](session::FormContext& ctx, const QString& typed) -> std::optional<Choice> {
        if (typed.trimmed().isEmpty())
            return std::nullopt;
        bool ok = true;
        const double number = typed.trimmed().toDouble(&ok);
        if (numeric && !ok)
            return std::nullopt;
        return firstChoice(ctx, sql, numeric ? QVariant(number) : QVariant(typed.trimmed()));
    };
    if (numeric)
        code.wholeNumbers = report_form::WholeNumbers::Always;
    return code;
}

// The lookup finds only accounts whose DURUMU is 'Aktif'; any other code typed in is treated as
// unknown.
CodeRangeFilter accountCode() {
    return namedCode("account", "Cari  Kodu", shell::kAccountPickListClass, "FIRKOD", "FIRMAADI",
                     "SELECT FIRKOD AS KODU, FIRMAADI AS ADI FROM firma WHERE SIRKOD = ? AND FIRKOD = ? AND "
                     "DURUMU = 'Aktif'",
                     true);
}

CodeRangeFilter accountType(const char* key, const char* caption) {
    return namedCode(key, caption, shell::kAccountTypeListClass, "KODU", "ADI",
                     "SELECT KODU, ADI FROM hesapturu WHERE SIRKOD = ? AND KODU = ?", true);
}

CodeRangeFilter stockCode(const char* key, const char* caption) {
    return namedCode(key, caption, "Tstoklist", "KODU", "ADI",
                     "SELECT KODU, ADI FROM stok WHERE SIRKOD = ? AND KODU = ?", false);
}

// Unlike namedCode, this sets neither single nor a lookup. With highestLength 3, emptyTo becomes
// "şşş".
CodeRangeFilter stockRange(const char* key, const char* caption, int highestLength) {
    CodeRangeFilter range;
    range.key = QString::fromLatin1(key);
    range.caption = QString::fromUtf8(caption);
    range.picker = s("Tstoklist");
    range.pickField = s("KODU");
    range.emptyFrom = s("0");
    range.emptyTo = highestCode(highestLength);
    return range;
}

OptionFilter transportOption() {
    return OptionFilter{s("nak"), s("Nakliye Hesaplansın mı  ? "), {s("Evet"), s("Hayır")}};
}

// The name is checked as well as the code, so a code typed without a name beside it is refused
// too. Both come back trimmed.
Named required(const ListRequest& request, const char* key, const char* message) {
    const report_form::Range range = request.filters.range(QString::fromLatin1(key));
    if (range.from.trimmed().isEmpty() || range.name.trimmed().isEmpty())
        throw ListRefused{QString::fromUtf8(message)};
    return {range.from.trimmed(), range.name.trimmed()};
}

DateSpan datesOf(const ListRequest& request) {
    return {request.filters.from, request.filters.to};
}

QString companyOf(const ListRequest& request) {
    return request.ctx.sirketBilgileri().SIRKOD;
}

FooterCell sumCell(const char* field, const QString& mask) {
    return {QString::fromLatin1(field), FooterCell::Kind::Sum, mask};
}

QList<browse::BrowseColumn> columnsOf(std::initializer_list<std::pair<const char*, const char*>> columns) {
    QList<browse::BrowseColumn> list;
    for (const auto& [field, caption] : columns)
        list << browse::BrowseColumn{QString::fromLatin1(field), QString::fromUtf8(caption), {}};
    return list;
}

// Keeps first-seen order: columns A, B, A with B, C in `more` give A, B, C.
QStringList fieldsOf(const QList<browse::BrowseColumn>& columns, const QStringList& more) {
    QStringList fields;
    for (const browse::BrowseColumn& column : columns)
        if (!fields.contains(column.field))
            fields << column.field;
    for (const QString& field : more)
        if (!fields.contains(field))
            fields << field;
    return fields;
}

}  // namespace zitra::weighing::reports
