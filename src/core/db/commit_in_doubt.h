#pragma once

#include "db/db_error.h"

namespace zitra::db {

// The connection went while the commit was on its way: the server may have committed the transaction or
// not, and nothing this program still holds tells which. A save that gets it must read back what it wrote
// before it writes again.
class CommitInDoubt : public DbError {
  public:
    // `detail` is the failure's own text.
    CommitInDoubt(const QString& detail, const QString& nativeCode, const QString& statement);
};

// Whether `error` is a commit whose answer was lost.
inline bool isCommitInDoubt(const DbError& error) {
    return dynamic_cast<const CommitInDoubt*>(&error) != nullptr;
}

}  // namespace zitra::db
