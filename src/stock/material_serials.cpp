/*
 * Reads, checks and writes the rows of urunseri. All statements take their columns from one shared
 * list, so a record read here can be written back under the same names.
 */
#include "stock/material_serials.h"

#include <QDate>

namespace zitra::stock {

// The order fixes both the column list and the bound values of the insert. A tenth column also
// needs a tenth placeholder in saveMaterialSerial.
const QStringList& materialSerialColumns() {
    static const QStringList columns = {"SERINO", "TARIH",   "ARACPLAKASI", "MODELI",  "MARKASI",
                                        "RENGI",  "MALKODU", "MALADI",      "ACIKLAMA"};
    return columns;
}

std::vector<QVariantMap> materialSerials(db::Database& db) {
    return db.rows(
        QStringLiteral("SELECT %1 FROM urunseri ORDER BY SERINO").arg(materialSerialColumns().join(", ")));
}

std::optional<QVariantMap> materialSerial(db::Database& db, const QString& serial) {
    const auto rows = db.rows(
        QStringLiteral("SELECT %1 FROM urunseri WHERE SERINO = ?").arg(materialSerialColumns().join(", ")),
        {serial});
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

// Fields are tested in the order listed and the first empty one wins. An absent column or a text
// of spaces counts as empty, and so does an invalid date. MALKODU and ACIKLAMA may stay blank.
std::optional<std::pair<QString, QString>> missingMaterialField(const QVariantMap& record) {
    static const std::pair<const char*, const char*> required[] = {
        {"SERINO", "Malzeme Seri No  Alanı  Boş"}, {"TARIH", "Tarih  Alanı  Boş"},
        {"ARACPLAKASI", "Araç Plakası   Boş"},     {"MODELI", "Araç Modeli Alanı  Boş"},
        {"MARKASI", "Araç Markası Alanı   Boş"},   {"RENGI", "Rengi Alanı   Boş"},
        {"MALADI", "Malzeme Adını Girmediniz"}};
    for (const auto& [column, message] : required) {
        const QVariant value = record.value(QString::fromLatin1(column));
        const bool empty = value.typeId() == QMetaType::QDate ? !value.toDate().isValid()
                                                              : value.toString().trimmed().isEmpty();
        if (empty)
            return std::make_pair(QString::fromLatin1(column), QString::fromUtf8(message));
    }
    return std::nullopt;
}

// The update half depends on a unique key covering SERINO. For TARIH it reads "TARIH =
// VALUES(TARIH)", which takes the value just offered to the insert; a column absent from the
// record is therefore stored as null, not kept.
void saveMaterialSerial(db::Database& db, const QVariantMap& record) {
    QVariantList values;
    QStringList updates;
    for (const QString& column : materialSerialColumns()) {
        const QVariant value = record.value(column);
        values << (value.isValid() ? value : QVariant());
        if (column != QLatin1String("SERINO"))
            updates << QStringLiteral("%1 = VALUES(%1)").arg(column);
    }
    db.exec(QStringLiteral(
                "INSERT INTO urunseri (%1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?) ON DUPLICATE KEY UPDATE %2")
                .arg(materialSerialColumns().join(", "), updates.join(", ")),
            values);
}

void deleteMaterialSerial(db::Database& db, const QString& serial) {
    db.exec(QStringLiteral("DELETE FROM urunseri WHERE SERINO = ?"), {serial});
}

// Serials of the same day come in serial order. A row without a date matches neither bound and is
// left out.
std::vector<QVariantMap> materialSerialsFitted(db::Database& db, const QDate& from, const QDate& to) {
    return db.rows(
        QStringLiteral("SELECT %1 FROM urunseri WHERE TARIH >= ? AND TARIH <= ? ORDER BY TARIH, SERINO")
            .arg(materialSerialColumns().join(", ")),
        {from, to});
}

}  // namespace zitra::stock
