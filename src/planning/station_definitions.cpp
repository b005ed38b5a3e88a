/*
 * Keeps stations, tools and routes through one set of functions, steered by a DefinitionKind that
 * names the table, its columns and the messages. definitionSaveRefusal is the check to make before
 * saveDefinition, which does not test for blank fields itself. Saving and deleting run inside
 * db::retryOnConflict, and the change counter the row was loaded with decides whether an edit
 * still applies. The table name also switches on the rules that belong to stations or routes
 * alone.
 */
#include "planning/station_definitions.h"

#include <cmath>

#include "db/change_counter.h"
#include "db/db_error.h"
#include "db/row_values.h"
#include "db/transaction.h"
#include "format/number_text.h"
#include "text/source_text.h"

namespace zitra::planning {

using text::s;

namespace {

// Thrown inside the save's transaction when the new code was taken meanwhile: nothing of it stays.
struct CodeTaken {};

// QVariantMap::value gives an invalid QVariant for a missing key, and that counts as null, so a
// column absent from the record is as blank as an empty or spaces-only one.
bool blankColumn(const QVariantMap& record, const QString& column) {
    const QVariant value = record.value(column);
    return value.isNull() || value.toString().trimmed().isEmpty();
}

// A number column empty stores 0; text that is no figure goes on as text, for the database to refuse,
// never as 0.
QVariant written(const DefinitionKind& kind, const QString& column, const QVariantMap& record) {
    if (kind.numberColumns.contains(column)) {
        if (blankColumn(record, column))
            return 0.0;
        const std::optional<double> number = format::numberIn(record.value(column));
        return number ? QVariant(*number) : record.value(column);
    }
    return record.value(column).toString();
}

}  // namespace

// No number columns, so `written` turns every listed column to text. DEPOKODU is left out of the
// list because saveDefinition looks it up from DEPOADI.
DefinitionKind stationKind() {
    return {s("uretimyerleri"),
            s("YERKODU"),
            s("YERADI"),
            s("SIRKETADI"),
            text::words("UNVANI VERGIDAIRESI VERGINO SEVKADRESI TELEFON FAX DEPOADI"),
            {},
            s("Kodu Alanı Boş"),
            s("İş İstasyonu  Kodunu Girmediniz"),
            s("İş İstasyonu Girmediniz")};
}

// BIRIM_FIYAT stands in both lists: the first gets it written at all, the second makes `written`
// parse it, so that a blank price is stored as 0.
DefinitionKind toolKind() {
    return {s("uretim_aractanimi"),
            s("ARAC_KODU"),
            s("ARAC_ADI"),
            s("SIRKET_ADI"),
            text::words("BIRIM_FIYAT CALISMA_USULU"),
            text::words("BIRIM_FIYAT"),
            s("Araç Kodu Alanı Boş"),
            s("Araç Kodunu Girmediniz"),
            s("Araç Adını Girmediniz")};
}

DefinitionKind routeKind() {
    return {s("rotatanimi"),
            s("ROTA"),
            s("ROTA_ACIKLAMA"),
            s("SIRKETADI"),
            text::words("STANDARTSURE"),
            text::words("STANDARTSURE"),
            s("Rota Kodu Alanı Boş"),
            s("Rota Kodunu Girmediniz"),
            s("Rota Adını Girmediniz")};
}

std::optional<QVariantMap> findDefinition(db::Database& db, const DefinitionKind& kind,
                                          const QString& company, double code) {
    // Table and column names cannot be bound as parameters, so they are set into the text from the
    // kind; the company and the code are bound.
    const auto rows = db.rows(
        QStringLiteral("SELECT * FROM `%1` WHERE `SIRKOD` = ? AND `%2` = ?").arg(kind.table, kind.codeColumn),
        {company, code});
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

// Stops at the first failing check, code before name before the rules of the kind, so the user
// gets one message and one field to go to at a time.
std::optional<DefinitionRefusal> definitionSaveRefusal(const DefinitionKind& kind,
                                                       const QVariantMap& record) {
    if (blankColumn(record, kind.codeColumn))
        return DefinitionRefusal{kind.codeMissing, kind.codeColumn};
    if (blankColumn(record, kind.nameColumn))
        return DefinitionRefusal{kind.nameMissing, kind.nameColumn};
    if (kind.table == QLatin1String("uretimyerleri") && blankColumn(record, s("DEPOADI")))
        return DefinitionRefusal{s("Depo Adı Girmediniz"), s("DEPOADI")};
    if (kind.table == QLatin1String("rotatanimi")) {
        // The typed text as the parser reads it: "2,5" is a fraction, not a text counted as no duration.
        const std::optional<double> duration = format::numberIn(record.value(s("STANDARTSURE")));
        // An empty optional never equals 0.0, so unreadable text passes this test and is caught by
        // the next: "0" and a blank stop here, "abc" and "2,5" get the whole-number message, "45"
        // is accepted.
        if (blankColumn(record, s("STANDARTSURE")) || duration == 0.0)
            return DefinitionRefusal{s("Süreyi Belirtmediniz "), s("STANDARTSURE")};
        // The column holds whole numbers: a fraction would be cut silently.
        if (!duration || *duration != std::trunc(*duration))
            return DefinitionRefusal{s("Süre Tam Sayı Olmalıdır"), s("STANDARTSURE")};
    }
    return std::nullopt;
}

// Whether the locked row exists, not `enteredAsNew`, picks UPDATE or INSERT; the flag only turns
// an existing row into a refusal.
std::optional<QString> saveDefinition(db::Database& db, const DefinitionKind& kind, const QString& company,
                                      const QString& companyName, const QVariantMap& record,
                                      bool enteredAsNew, qlonglong mark) {
    const double code = record.value(kind.codeColumn).toDouble();
    QStringList columns{kind.companyNameColumn, kind.nameColumn};
    columns += kind.columns;
    // Must stay in step with `columns`, since the two are matched by position: company name, name,
    // the kind's columns, then the counter.
    QVariantList values{companyName, record.value(kind.nameColumn).toString()};
    for (const QString& column : kind.columns) values.append(written(kind, column, record));
    const bool station = kind.table == QLatin1String("uretimyerleri");
    // The save's own counter: a save whose answer was lost finds by it whether its write landed.
    columns.append(s(db::kChangeCounterColumn));
    // Drawn before the retry loop, so every attempt of one save writes the same SURUM.
    values.append(mark != 0 ? mark : db::saveMark());
    try {
        db::retryOnConflict(db, [&] {
            db::Transaction transaction(db);
            // Fresh copies for each attempt: the lists grow below, and a retry on the shared ones
            // would add DEPOKODU a second time.
            QStringList names = columns;
            QVariantList row = values;
            if (station) {
                names.append(s("DEPOKODU"));
                // Looked up inside the transaction. Where two warehouses of the company share the
                // name, the lowest code is taken, so repeated saves agree.
                row.append(db.scalar(s("SELECT `KODU` FROM `ambar` WHERE `SIRKOD` = ? AND `ADI` = ? "
                                       "ORDER BY `KODU` LIMIT 1"),
                                     {company, record.value(s("DEPOADI")).toString()})
                               .toDouble());
            }
            const QVariantMap key{{s("SIRKOD"), company}, {kind.codeColumn, code}};
            const std::optional<QVariant> counter = db::lockChangeCounter(db, kind.table, key);
            if (counter && enteredAsNew)
                throw CodeTaken{};
            if (counter) {
                // Has to come before the UPDATE, and the record must still hold the SURUM it was
                // loaded with.
                db::requireUnchangedSince(*counter, record.value(s(db::kChangeCounterColumn)));
                QStringList sets;
                for (const QString& name : names) sets << QStringLiteral("`%1` = ?").arg(name);
                db.exec(QStringLiteral("UPDATE `%1` SET %2 WHERE `SIRKOD` = ? AND `%3` = ?")
                            .arg(kind.table, sets.join(QStringLiteral(", ")), kind.codeColumn),
                        row + QVariantList{company, code});
            } else {
                // The key columns go last, so the same tail of company and code serves the INSERT
                // here and the WHERE of the UPDATE. For a tool, five columns (company name, name,
                // price, CALISMA_USULU, SURUM) and two keys give seven marks.
                names << s("SIRKOD") << kind.codeColumn;
                const QString marks =
                    QStringList(names.size(), QStringLiteral("?")).join(QStringLiteral(", "));
                try {
                    db.exec(QStringLiteral("INSERT INTO `%1` (`%2`) VALUES (%3)")
                                .arg(kind.table, names.join(QStringLiteral("`, `")), marks),
                            row + QVariantList{company, code});
                } catch (const db::DbError& error) {
                    // Another user inserted the code between the lock and the insert.
                    if (error.isDuplicateKey())
                        throw CodeTaken{};
                    // Other database errors leave the lambda unchanged, for retryOnConflict to
                    // deal with.
                    throw;
                }
            }
            transaction.commit();
        });
    } catch (const CodeTaken&) {
        return codeTakenMessage();
    }
    return std::nullopt;
}

bool deleteDefinition(db::Database& db, const DefinitionKind& kind, const QString& company, double code,
                      const QVariant& loaded) {
    return db::retryOnConflict(db, [&] {
        return db::deleteUnchangedRow(db, kind.table, {{s("SIRKOD"), company}, {kind.codeColumn, code}},
                                      loaded);
    });
}

}  // namespace zitra::planning
