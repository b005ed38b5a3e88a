#include "browse/name_search.h"

namespace zitra::browse {

QString likePattern(const QString& typed) {
    QString pattern = typed;
    pattern.replace(QLatin1Char(' '), QLatin1Char('%'));
    return QStringLiteral("%") + pattern + QStringLiteral("%");
}

QString searchCondition(const QString& quotedColumn) {
    // Under the Turkish collation I equals ı and İ equals i; turning İ and i into I joins the two pairs.
    // REPLACE matches exactly, so it sees each letter as stored; code columns (binary) are compared under
    // the same collation, so a code search ignores case too.
    return QStringLiteral(
               "REPLACE(REPLACE(%1 COLLATE utf8mb4_turkish_ci, _utf8mb4 X'C4B0', 'I'), 'i', 'I') "
               "LIKE ?")
        .arg(quotedColumn);
}

QString searchPattern(const QString& typed) {
    return foldDottedI(likePattern(typed));
}

QString foldDottedI(const QString& text) {
    QString folded = text;
    for (QChar& ch : folded) {
        if (ch == QChar(0x0130) || ch == QLatin1Char('i') || ch == QChar(0x0131))
            ch = QLatin1Char('I');
    }
    return folded;
}

}  // namespace zitra::browse
