#pragma once

// Steps the writes of the loading slips and orders share: results, refusals found inside a transaction,
// the transaction that turns failures into results, and the rows of a document replaced.

#include <QStringList>
#include <vector>

#include "db/change_counter.h"
#include "db/database.h"
#include "db/transaction.h"
#include "loading/slip_rows.h"
#include "loading/slip_save.h"

namespace zitra::loading::write_steps {

SlipResult refused(QString message, QString field = {});
SlipResult failed(const db::DbError& error);

// A refusal found inside the transaction: thrown so that nothing of the write stays.
struct Refusal {
    SlipResult result;
};

bool blank(const SlipRow& row, const char* column);
// A document number as text: whole numbers without decimals.
QString numberText(double value);
QStringList marks(qsizetype count);

// Runs `work` in one transaction: a refusal, a stale window or a database error rolls all of it back and is
// the result.
template <class Work>
SlipResult inTransaction(db::Database& db, const Work& work) {
    try {
        db::Transaction transaction(db);
        work();
        transaction.commit();
        return {};
    } catch (const Refusal& refusal) {
        return refusal.result;
    } catch (const db::StaleWindow&) {
        return refused(db::staleWindowMessage());
    } catch (const db::DbError& error) {
        return failed(error);
    }
}

// The document's stored rows of `table` (by company and FISNO) replaced by `rows`, written in a few
// statements; `skipped` columns are left to the server.
void replaceRows(db::Database& db, const QString& table, const QString& company, double number,
                 const std::vector<SlipRow>& rows, const QStringList& skipped = {});

}  // namespace zitra::loading::write_steps
