#pragma once

#include "db/database.h"
#include "db/db_error.h"
#include "session/form_context.h"

namespace zitra::weighbridge {

// The gate's one connection. The program opens its windows without one (the start-up told why); each of
// them then reports this when it runs its first statement.
inline db::Database& gateDatabase(const session::FormContext& context) {
    if (!context.database())
        throw db::DbError(
            QStringLiteral("Veritabanı bağlantısı yok; bağlantı ayarlarını kontrol edip programı "
                           "yeniden başlatın."));
    return *context.database();
}

}  // namespace zitra::weighbridge
