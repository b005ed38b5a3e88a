/*
 * Makes up to two copies of the database named in the settings: a backup with its rows, then the
 * new year's database, in which the tables named by tablesStartedEmpty stay without rows. Both go
 * through copyWithProgress, which fills the copy request and turns the loaded counts into gauge
 * values. Each name is looked up before its copy, so a rerun goes on with what is not there yet.
 */
#include "tools/year-end/new_year_database.h"

#include "db/server_databases.h"
#include "tools/year-end/year_end_names.h"

namespace zitra::year_end {

namespace {

void copyWithProgress(db::Database& server, const db::ConnectionSettings& connection, const QString& source,
                      const QString& target, const QStringList& withoutRows, const StepProgress& progress,
                      const db::CopyTools& tools) {
    db::DatabaseCopy copy;
    copy.source = source;
    copy.target = target;
    copy.tablesWithoutRows = withoutRows;
    copy.tools = tools;
    // The lambda holds progress by reference, so the copy object must not outlive this call.
    copy.progress = [&progress](int loaded, int total, const QString& table) {
        progress.phase(table);
        progress.percent(gaugePercent(loaded, total));
    };
    progress.percent(0);
    db::copyDatabase(server, connection, copy);
}

}  // namespace

StepResult createNewYearDatabase(db::Database& server, const db::ConnectionSettings& connection,
                                 const QString& settingsDatabase, int year, const StepProgress& progress,
                                 const db::CopyTools& tools) {
    const QString current = db::findDatabase(server, settingsDatabase);
    if (current.isEmpty())
        throw db::DbError(
            QStringLiteral("Ayarlardaki veritabanı sunucuda bulunamadı: %1").arg(settingsDatabase));

    StepResult result;
    // An existing backup is a warning and not a refusal: if an earlier run made it but failed on
    // the second copy, this run can still create the new year's database.
    if (!db::findDatabase(server, untouchedCopyName(year)).isEmpty())
        result.warnings << QStringLiteral("%1 Yılı veritabanı yedeği zaten mevcut!").arg(year);
    else
        copyWithProgress(server, connection, current, untouchedCopyName(year), {}, progress, tools);

    if (!db::findDatabase(server, newYearDatabaseName(year)).isEmpty()) {
        result.refused = true;
        result.message = QStringLiteral("%1 Yılı veritabanı zaten mevcut!").arg(year);
        return result;
    }
    copyWithProgress(server, connection, current, newYearDatabaseName(year), tablesStartedEmpty(), progress,
                     tools);
    result.message = QStringLiteral("Yeni tablolar oluşturuldu.");
    return result;
}

}  // namespace zitra::year_end
