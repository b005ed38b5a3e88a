/*
 * Copies one kind of master record, such as stock cards or accounts, from one company to another
 * within the same table, by inserting each source row again under the target's company code. The
 * options table ties a choice to its table and to the refusal shown when the target already has
 * rows there. The check and all inserts share one transaction, so the target must start empty and
 * receives either the whole set or nothing. Refusals come back in the result, while database
 * errors other than a duplicate key are thrown to the caller.
 */
#include "shell/company_copy.h"

#include <QSet>
#include <QStringList>

#include "db/row_probe.h"
#include "db/transaction.h"

namespace zitra::shell {

namespace {

// The running totals of a stock card: they follow from the company's own documents.
const QSet<QString>& stockRunningTotals() {
    // The names are in upper case because the copy loop upper-cases each column name before
    // looking it up; an entry in lower case would never match.
    static const QSet<QString> columns = {
        "GIRMIK",
        "CIKMIK",
        "MEVCUT",
        "SIPARIS",
        "DEVREDEN",
        "DEVREDENTUTAR",
        "DEVREDENTUTARDVZ",
        "GIRISLERINTUTARI",
        "CIKISLARINTUTARI",
        "STOKBAKIYESITUTARI",
        "GIRISLERINTUTARIDVZ",
        "CIKISLARINTUTARIDVZ",
        "STOKBAKIYESITUTARIDVZ",
        "ORTALISFIYATI",
        "ORTSATISFIYATI",
        "ORTALISFIYATIDVZ",
        "ORTSATISFIYATIDVZ",
    };
    return columns;
}

// Columns the store numbers itself (a stock card's SIRA): a copied value would clash with the source row.
QSet<QString> numberedByStore(db::Database& db, const QString& table) {
    // Asks the schema of the connected database instead of keeping a fixed list, so the answer
    // fits whichever table was chosen. Names are stored in upper case for the lookup in the copy
    // loop.
    QSet<QString> columns;
    for (const QVariantMap& row :
         db.rows(QStringLiteral(
                     "SELECT COLUMN_NAME FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() "
                     "AND TABLE_NAME = ? AND EXTRA LIKE '%auto_increment%'"),
                 {table}))
        columns.insert(row.value(QStringLiteral("COLUMN_NAME")).toString().toUpper());
    return columns;
}

}  // namespace

const std::vector<CopyOption>& copyOptions() {
    // The position in this list is the `option` number passed to copyBetweenCompanies, so entries
    // must keep their order. Options 8 and 13 have no table and copy nothing.
    static const std::vector<CopyOption> options = {
        {"Stokları kayıtlarını Aktar", "stok", "HEDEFSTOK Hedef Firma Bilgileri Mevcut İşlem Yapmazsınız"},
        {"Stok Gruplarını  Aktar", "grup", "HEDEFGRUPT  Hedef Firma Bilgileri Mevcut İşlem Yapmazsınız"},
        {"Stok Birimlerini Aktar", "birim", "HEDEFBIRIMT  Hedef Firma Bilgileri Mevcut İşlem Yapmazsınız"},
        {"Depoları Aktar", "ambar", "HEDEFDEPOT Hedef Firma Bilgileri Mevcut İşlem Yapmazsınız"},
        {"Cari Hesapları Aktar", "firma", "HEDEFFIRMAT Hedef Firma Bilgileri Mevcut İşlem Yapmazsınız"},
        {"Cari Gruplarını Aktar", "fgrup", "HEDEFFIRMAGRUPT Hedef Firma Bilgileri Mevcut İşlem Yapmazsınız"},
        {"Cari Hesap Türlerini Aktar", "hesapturu",
         "HEDEFHESAPTURUT Hedef Firma Bilgileri Mevcut İşlem Yapmazsınız"},
        {"Müşteri Temsilcilerini Aktar", "satici",
         "HEDEFSATICI Hedef Firma Bilgileri Mevcut İşlem Yapmazsınız"},
        {"Hesap Planını Aktar", nullptr, nullptr},
        {"Banka  Tanımlarını Aktar", "banka", "HEDEFBANKA Hedef Firma Bilgileri Mevcut İşlem Yapmazsınız"},
        {"Döviz Türlerini Aktar", "doviztur",
         "HEDEFDOVIZTURU Hedef Firma Bilgileri Mevcut İşlem Yapmazsınız"},
        {"Döviz Kurlarını Aktar", "kur", "HEDEFKUR  Hedef Firma Bilgileri Mevcut İşlem Yapmazsınız"},
        {"Kasa Tanımları", "kasatnm", "HEDEFKASA Hedef Firma Bilgileri Mevcut İşlem Yapmazsınız"},
        {"Reçetler", nullptr, nullptr},
    };
    return options;
}

CopyResult copyBetweenCompanies(db::Database& db, int option, const QString& source, const QString& target,
                                const std::function<void(int)>& progress) {
    CopyResult result;
    // The range is tested before the list is indexed. An option without a table returns the
    // untouched result, with no refusal text.
    if (option < 0 || option >= int(copyOptions().size()) || !copyOptions()[size_t(option)].table)
        return result;
    if (source.isEmpty()) {
        result.refusal = QStringLiteral("Kaynak Firma Belirtmelisiniz");
        result.focus = CopyResult::Field::Source;
        return result;
    }
    if (target.isEmpty()) {
        result.refusal = QStringLiteral("Hedef Firma Belirtmelisiniz");
        result.focus = CopyResult::Field::Target;
        return result;
    }
    if (source == target) {
        result.refusal = QStringLiteral("Kaynak ve  Hedef Firma Kodu Aynı olamaz");
        return result;
    }
    const CopyOption& chosen = copyOptions()[size_t(option)];
    const QString table = QString::fromLatin1(chosen.table);
    // A table name cannot be bound as a parameter, so it goes into the SQL text quoted; the
    // company codes are bound.
    const QString quotedTable = db::quoteIdentifier(table);
    const QString targetExists = QString::fromUtf8(chosen.targetExists);

    const QSet<QString> skipped = numberedByStore(db, table);
    const bool stockCards = table == QLatin1String("stok");
    try {
        db::Transaction transaction(db);
        // Locks the target's range too, so no row can slip in between the check and the inserts.
        if (db::anyRow(db, quotedTable + QStringLiteral(" WHERE SIRKOD = ?"), {target}, true)) {
            result.refusal = targetExists;
            return result;
        }
        // All source rows are read before the first insert, which also gives the total for the
        // progress figure.
        const auto rows = db.rows(
            QStringLiteral("SELECT * FROM ") + quotedTable + QStringLiteral(" WHERE SIRKOD = ?"), {source});
        int position = 0;
        for (const QVariantMap& row : rows) {
            QStringList columns;
            QStringList marks;
            QVariantList values;
            for (auto it = row.constBegin(); it != row.constEnd(); ++it) {
                const QString name = it.key();
                // A skipped column is left out of the insert altogether, so the store gives it its
                // own number or default.
                if (skipped.contains(name.toUpper()) || !db::isPlainIdentifier(name))
                    continue;
                columns << db::quoteIdentifier(name);
                marks << QStringLiteral("?");
                // This is what moves the row: with source "01" and target "02", SIRKOD is written
                // as "02" and the other columns keep their values, apart from the stock totals,
                // which start at 0.
                if (name.compare(QLatin1String("SIRKOD"), Qt::CaseInsensitive) == 0)
                    values << target;
                else if (stockCards && stockRunningTotals().contains(name.toUpper()))
                    values << 0.0;
                else
                    values << it.value();
            }
            // Names, marks and values were appended together in one pass, so the nth mark takes
            // the value of the nth column.
            db.exec(QStringLiteral("INSERT INTO ") + quotedTable + QStringLiteral(" (") +
                        columns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                        marks.join(QStringLiteral(", ")) + QStringLiteral(")"),
                    values);
            ++position;
            if (progress)
                progress(int(double(position) / double(rows.size()) * 100));
        }
        transaction.commit();
        // Set only after the commit has succeeded. A source without rows ends here too, with 0
        // copied and no refusal.
        result.copied = position;
    } catch (const db::DbError& error) {
        // A duplicate key means that a row with the same key is already there, so it is answered
        // with the same refusal as the check above. Other errors go on to the caller.
        if (!error.isDuplicateKey())
            throw;
        result.refusal = targetExists;
        result.copied = 0;
    }
    return result;
}

}  // namespace zitra::shell
