#include "weighing/pallet_store.h"

#include "db/numbering.h"

namespace zitra::weighing {

namespace {

QString selectColumns() {
    return palletColumns().join(QStringLiteral(", "));
}

QVariant columnValue(const PalletRecord& record, const QString& column) {
    const QVariant value = record.value(column);
    // Number columns take what the window holds as text as a number ("" is 0).
    static const QStringList numeric{"RECETEKODU",    "GIRISKODU",  "ANAGIRISKODU", "TGKODU",   "FISTUR",
                                     "UFIRKOD",       "SATICIKODU", "PALETDARA",    "KASADARA", "ADET",
                                     "BURUT",         "DARA",       "NET",          "NET2",     "FARK",
                                     "FIYAT",         "TUTAR",      "MALIYET",      "FIRKOD",   "DEPOKODU",
                                     "GIRISDEPOKODU", "KALANGUN",   "YUKLEMEFISNO", "YUKFIRKOD"};
    if (numeric.contains(column))
        return numberOf(record, column);
    static const QStringList dates{"GIRISTARIHI", "DEPOGIRISTARIHI", "YUKLEMETARIHI", "GIRISSAATI",
                                   "DEPOGIRISSAATI"};
    if (dates.contains(column) && value.typeId() == QMetaType::QString && value.toString().isEmpty())
        return QVariant();
    return value;
}

}  // namespace

double nextPalletNumber(db::Database& db, const QString& company, int kind) {
    return db::nextNumber(db, {QStringLiteral("kantargirispalet"),
                               QStringLiteral("GIRISKODU"),
                               {{QStringLiteral("SIRKOD"), company}, {QStringLiteral("FISTUR"), kind}}});
}

std::optional<PalletRecord> loadPallet(db::Database& db, const QString& company, int kind, double entryCode) {
    const auto rows = db.rows(
        QStringLiteral("SELECT %1 FROM kantargirispalet WHERE SIRKOD = ? AND FISTUR = ? AND GIRISKODU = ?")
            .arg(selectColumns()),
        {company, kind, entryCode});
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

std::optional<PalletRecord> findPalletByBarcode(db::Database& db, const QString& company,
                                                const QString& barcode) {
    const auto rows = db.rows(
        QStringLiteral(
            "SELECT %1 FROM kantargirispalet WHERE SIRKOD = ? AND BARKODU = ? ORDER BY FISTUR, GIRISKODU "
            "LIMIT 1")
            .arg(selectColumns()),
        {company, barcode});
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

void insertPallet(db::Database& db, const PalletRecord& record) {
    QVariantList values;
    QStringList marks;
    for (const QString& column : palletColumns()) {
        values << columnValue(record, column);
        marks << QStringLiteral("?");
    }
    db.exec(QStringLiteral("INSERT INTO kantargirispalet (%1) VALUES (%2)")
                .arg(selectColumns(), marks.join(", ")),
            values);
}

void updatePallet(db::Database& db, const PalletRecord& record, const QStringList& columns) {
    QStringList sets;
    QVariantList values;
    for (const QString& column : columns) {
        if (loadingColumns().contains(column) || !palletColumns().contains(column) ||
            column == QLatin1String("SIRKOD") || column == QLatin1String("FISTUR") ||
            column == QLatin1String("GIRISKODU"))
            continue;
        sets << column + QStringLiteral(" = ?");
        values << columnValue(record, column);
    }
    values << textOf(record, QStringLiteral("SIRKOD")) << numberOf(record, QStringLiteral("FISTUR"))
           << numberOf(record, QStringLiteral("GIRISKODU"));
    db.exec(QStringLiteral("UPDATE kantargirispalet SET %1 WHERE SIRKOD = ? AND FISTUR = ? AND GIRISKODU = ?")
                .arg(sets.join(QStringLiteral(", "))),
            values);
}

bool deletePallet(db::Database& db, const QString& company, int kind, double entryCode) {
    const QVariant loading = db.scalar(
        QStringLiteral(
            "SELECT COALESCE(YUKLEMEFISNO, 0) FROM kantargirispalet WHERE SIRKOD = ? AND FISTUR = ? AND "
            "GIRISKODU = ? FOR UPDATE"),
        {company, kind, entryCode});
    if (loading.isNull())
        return false;
    if (loading.toDouble() > 0)
        throw DeleteRefused{kPalletOnLoadingSlip};
    db.exec(QStringLiteral("DELETE FROM kantargirispalet WHERE SIRKOD = ? AND FISTUR = ? AND GIRISKODU = ?"),
            {company, kind, entryCode});
    return true;
}

}  // namespace zitra::weighing
