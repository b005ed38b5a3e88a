#include "db/db_error.h"

namespace zitra::db {

DbError::DbError(const QString& message, const QString& nativeCode, const QString& statement)
    : std::runtime_error(message.toStdString()),
      message_(message),
      nativeCode_(nativeCode),
      statement_(statement) {}

}  // namespace zitra::db
