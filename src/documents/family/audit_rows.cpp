/*
 * Writes the audit texts of a document's header and lines, and archives deleted lines in
 * silinenurunler. The texts are only returned, for the caller to store; writeDeletedLines is the
 * one that touches the database, with the profile deciding whether it archives and which text
 * stands as the reason.
 */
#include "documents/family/audit_rows.h"

#include "db/column_widths.h"
#include "documents/family/number_text.h"
#include "documents/family/quoted_names.h"
#include "documents/family/saved_marker.h"
#include "format/date_text.h"

namespace zitra::documents {

QString headerAuditText(const DocRow& header, bool withRecordCount, const QString& dateColumn) {
    QString text = QStringLiteral("FATNO:") + numberText(header.value("FATNO")) + QStringLiteral("TARIH:") +
                   numberText(header.value(dateColumn)) + QStringLiteral("C.KODU:") +
                   numberText(header.value("FIRKOD")) + QStringLiteral("CARI ADI:") +
                   header.text("FIRMAADI") + QStringLiteral("TUTAR:") + numberText(header.value("GENTUT"));
    // The record count is read from the header's Bankakodu column.
    if (withRecordCount)
        text += QStringLiteral("Kayıt Sayısı") + numberText(header.value("Bankakodu"));
    return text;
}

QString lineAuditText(const DocRow& line, const QString& dateColumn,
                      const DocumentProfile::LineAuditTexts& labels) {
    // Written into one text of its final size: a long document writes one for every line.
    const QString parts[] = {labels.numberLabel,   numberText(line.value("FATNO")),
                             labels.dateLabel,     numberText(line.value(dateColumn)),
                             labels.codeLabel,     line.text("MALKODU"),
                             labels.nameLabel,     line.text("MALADI"),
                             labels.quantityLabel, numberText(line.value("MIKTAR"))};
    // The sizes are added up first so that the joining pass needs a single allocation.
    qsizetype size = 0;
    for (const QString& part : parts) size += part.size();
    QString text;
    text.reserve(size);
    for (const QString& part : parts) text += part;
    return text;
}

void writeDeletedLines(db::Database& db, const DocumentProfile& profile, const EditorLogin& who,
                       const std::vector<const DocRow*>& lines, const QDateTime& now, const QString& text) {
    // An empty list must stop here, as the statement would otherwise end after VALUES without a
    // row.
    if (lines.empty() || !profile.archivesDeletions)
        return;
    const QString& islem = text.isEmpty() ? profile.auditLineText : text;
    QStringList marks;
    QVariantList values;
    const QString table = QStringLiteral("silinenurunler");
    // The width is looked up by the archive's column names, which differ from the line's in
    // places: BIRIMI goes to BIRIM.
    const auto fit = [&](const char* column, const QString& text) {
        return db::fitToColumn(db, table, QString::fromLatin1(column), text);
    };
    // Each line adds one group of 14 marks and 14 values in the order of the column list below, so
    // two lines bind 28 values. A new column needs a change in all three places.
    for (const DocRow* line : lines) {
        marks << QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        values << who.company << line->value(saveDateColumn(profile))
               << numberText(line->num(profile.tables.numberColumn)) << QString()
               << fit("MALKODU", line->text("MALKODU")) << fit("MALADI", line->text("MALADI"))
               << fit("BIRIM", line->text("BIRIMI")) << line->num("MIKTAR") << line->num("FIYATI")
               << line->num("TUTAR") << fit("ISLEM", islem) << now.date()
               << format::formatTime(now.time()).left(10) << fit("KULLANICI", who.userName);
    }
    // All lines go in with one statement, so they are archived together.
    db.exec(
        QStringLiteral("INSERT INTO silinenurunler (SIRKOD, TARIH, FISNO, BELGENO, MALKODU, MALADI, BIRIM, "
                       "MIKTAR, FIYAT, TUTAR, ISLEM, SILTARIHI, SILSAAT, KULLANICI) VALUES ") +
            marks.join(QStringLiteral(", ")),
        values);
}

}  // namespace zitra::documents
