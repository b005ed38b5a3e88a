#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

#include "db/database.h"

namespace zitra::year_end {

// Rows written many to a statement (a round trip per row would make a year's carry-over crawl); the caller's
// transaction holds them together. Columns are named by the code.
class RowBatch {
  public:
    RowBatch(db::Database& db, QString qualifiedTable, QStringList columns, int rowsPerStatement = 300);
    RowBatch(const RowBatch&) = delete;
    RowBatch& operator=(const RowBatch&) = delete;

    void add(const QVariantList& values);
    void flush();

  private:
    db::Database& db_;
    QString table_;
    QStringList columns_;
    int rowsPerStatement_;
    int pendingRows_ = 0;
    QVariantList pending_;
};

}  // namespace zitra::year_end
