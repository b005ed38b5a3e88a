/*
 * Builds the error text that asks the user to reopen and check the record.
 */
#include "db/commit_in_doubt.h"

namespace zitra::db {

// Database::commit throws this after resetting its transaction depth, so the next statement may
// reconnect.
CommitInDoubt::CommitInDoubt(const QString& detail, const QString& nativeCode, const QString& statement)
    : DbError(QStringLiteral("Veritabanı sunucusuyla bağlantı kayıt onaylanırken koptu; kaydın yapılıp "
                             "yapılmadığı bilinmiyor. Kaydı yeniden açıp denetleyin.") +
                  QStringLiteral("\n\nAyrıntı: ") + detail,
              nativeCode, statement) {}

}  // namespace zitra::db
