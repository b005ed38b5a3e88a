#include "browse/name_search.h"

#include <utility>

#include "db/database.h"

namespace zitra::browse {

QString likePattern(const QString& typed) {
    // The connection's SQL mode keeps the backslash as LIKE's escape: a typed "%", "_" or backslash is
    // matched as itself, and only the blanks stand for any run of text.
    QString pattern;
    pattern.reserve(typed.size() + 2);
    for (const QChar ch : typed) {
        if (ch == QLatin1Char('\\') || ch == QLatin1Char('%') || ch == QLatin1Char('_'))
            pattern += QLatin1Char('\\');
        pattern += ch == QLatin1Char(' ') ? QLatin1Char('%') : ch;
    }
    return QStringLiteral("%") + pattern + QStringLiteral("%");
}

namespace {

// Each letter the search takes as another, in upper case: the dotted capital I, the Turkish letters and the
// circumflexed vowels of Turkish spelling with their Latin bases.
const std::pair<char16_t, char> kFoldedLetters[] = {
    {u'İ', 'I'}, {u'Ş', 'S'}, {u'Ç', 'C'}, {u'Ğ', 'G'}, {u'Ö', 'O'},
    {u'Ü', 'U'}, {u'Â', 'A'}, {u'Î', 'I'}, {u'Û', 'U'},
};

// The key and the pattern are compared by their characters' codes, exactly: a "contains" search tests every
// entry of the key's index, and a binary comparison of a folded text costs a fraction of the Turkish
// collation's. The key keeps the names' own character set, so it holds every character a name holds (a
// Cyrillic or Hungarian name, a star, an emoji) and a pattern of those letters finds its own names.
const QString kKeyCharset = QStringLiteral("utf8mb4");
const QString kKeyCollation = QStringLiteral("utf8mb4_bin");

QString patternSql() {
    return QStringLiteral("CONVERT(? USING %1) COLLATE %2").arg(kKeyCharset, kKeyCollation);
}

}  // namespace

QString searchPattern(const QString& typed) {
    return searchFold(likePattern(typed));
}

QString searchFold(const QString& text) {
    // Each character is raised on its own (Unicode's simple case mapping), as the server's UPPER does: a
    // letter whose capital is two letters (ß) stays as it is on both sides. Unicode takes i and ı to I, as
    // the Turkish rules on the server take i to İ and ı to I.
    QList<uint> codes = text.toUcs4();
    for (uint& code : codes) {
        code = QChar::toUpper(code);
        for (const auto& [letter, base] : kFoldedLetters) {
            if (code == letter)
                code = uchar(base);
        }
    }
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(codes.constData()), codes.size());
}

QString foldDottedI(const QString& text) {
    QString folded = text;
    for (QChar& ch : folded) {
        if (ch == QChar(0x0130) || ch == QLatin1Char('i') || ch == QChar(0x0131))
            ch = QLatin1Char('I');
    }
    return folded;
}

QString searchKeyColumn(const QString& column) {
    return column + QStringLiteral("_ANAHTAR");
}

QString searchKeyIndex(const QString& table, const QString& column) {
    return QStringLiteral("ix_%1_%2_anahtar").arg(table.toLower(), column.toLower());
}

QString searchKeyExpression(const QString& columnSql) {
    // UPPER follows the Turkish rules under the Turkish collation (i gives İ, ı gives I). Code columns are
    // binary: the explicit collation upper-cases them too. REPLACE matches exactly, letter by letter. The
    // letters are written as themselves: the server keeps a generated column's definition as text, and a hex
    // literal there would not read back as the same letter.
    QString sql = QStringLiteral("UPPER(%1 COLLATE utf8mb4_turkish_ci)").arg(columnSql);
    for (const auto& [letter, base] : kFoldedLetters)
        sql = QStringLiteral("REPLACE(%1, '%2', '%3')").arg(sql, QChar(letter), QChar::fromLatin1(base));
    return QStringLiteral("CONVERT(%1 USING %2)").arg(sql, kKeyCharset);
}

SearchTerm searchTerm(const QString& table, const QString& qualifier, const SearchField& field,
                      const QString& typed) {
    SearchTerm term;
    term.params << searchPattern(typed);
    if (field.keyed) {
        const QString key = searchKeyColumn(field.column);
        term.condition = qualifier + db::quoteIdentifier(key) + QStringLiteral(" LIKE ") + patternSql();
        // Left alone, the planner reads a first page in primary-key order, or takes the key's index for its
        // order without pushing the LIKE down to it; either way a rare name reads every row of the table.
        // The key's index read in its own order tests the pattern on the index alone, fetches only the rows
        // that match and stops at the page's end.
        term.index = searchKeyIndex(table, field.column);
        term.order = key;
        return term;
    }
    QString column = qualifier + db::quoteIdentifier(field.column);
    if (field.asText)
        column = QStringLiteral("CAST(%1 AS CHAR CHARACTER SET utf8mb4)").arg(column);
    term.condition =
        searchKeyExpression(column) + QStringLiteral(" COLLATE %1 LIKE ").arg(kKeyCollation) + patternSql();
    return term;
}

SearchTerm withinCompany(const SearchTerm& term, const QString& companyColumnSql, const QVariant& company) {
    SearchTerm within = term;
    // A company of no value would find the rows of none by an equality.
    if (term.index.isEmpty() || term.condition.isEmpty() || company.isNull()) {
        within.condition = companyColumnSql + QStringLiteral(" = ?");
        if (!term.condition.isEmpty())
            within.condition += QStringLiteral(" AND ") + term.condition;
        within.params.prepend(company);
        return within;
    }
    within.condition = term.condition + QStringLiteral(" AND ") + companyColumnSql + QStringLiteral(" <=> ?");
    within.params.append(company);
    return within;
}

QString indexHint(const QString& index) {
    return index.isEmpty() ? QString() : QStringLiteral(" FORCE INDEX (%1)").arg(db::quoteIdentifier(index));
}

}  // namespace zitra::browse
