/*
 * Writes a company's stock cards as a tab-separated text file for the price checker. The folder is
 * checked first, then the cards are read, the whole text is built in memory, and the file is
 * replaced in one go at the end. A missing folder or a failed write comes back as text in the
 * result, while a database error is thrown on to the caller.
 */
#include "weighing/price_checker.h"

#include <QDir>

#include "files/whole_file.h"
#include "format/code_page.h"
#include "format/number_text.h"
#include "weighing/pallet_record.h"

namespace zitra::weighing {

namespace {

// A field of the table: cut to its column's width, with nothing in it that would break the line apart.
QString checkerField(QString text, int width) {
    // Each breaking character becomes one space, so "A\r\nB" turns into "A", two spaces and "B". A
    // tab left in would shift the later fields, and a line break would start a false product.
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text.left(width);
}

}  // namespace

QString priceCheckerPrice(double price) {
    return format::formatNumber(price, 0, true);
}

PriceCheckerResult writePriceCheckerProducts(db::Database& db, const QString& company,
                                             const QString& folder) {
    // The blank test is needed beside exists(): QDir takes an empty path as the current directory,
    // which does exist.
    if (folder.trimmed().isEmpty() || !QDir(folder).exists())
        return {0, QStringLiteral("%1 bulunamadı").arg(QDir(folder).filePath(kPriceCheckerFile))};
    const auto rows =
        db.rows(QStringLiteral("SELECT BARKODU, ADI, SFIYAT1TEMP FROM stok WHERE SIRKOD = ? ORDER BY ADI"),
                {company});
    QString text;
    // Numbers the lines from 1 in name order and ends as the count returned. The ids are given
    // anew on each run, so a product's id may change when cards are added or renamed.
    int id = 0;
    for (const QVariantMap& row : rows) {
        const QStringList fields{
            QString::number(++id),
            checkerField(plainNumber(row.value(QStringLiteral("BARKODU")).toDouble()), 32),
            checkerField(row.value(QStringLiteral("ADI")).toString(), 50),
            QString(),
            checkerField(priceCheckerPrice(row.value(QStringLiteral("SFIYAT1TEMP")).toDouble()), 13),
            QString()};
        text += fields.join(QLatin1Char('\t')) + QStringLiteral("\r\n");
    }
    if (const auto error = files::replaceFileWhole(QDir(folder).filePath(kPriceCheckerFile),
                                                   format::toCodePage(text, format::CodePage::Windows1254)))
        return {0, *error};
    // A company without stock cards also succeeds, with an empty file and 0 written. Callers must
    // judge failure by the error text and not by the count.
    return {id, {}};
}

}  // namespace zitra::weighing
