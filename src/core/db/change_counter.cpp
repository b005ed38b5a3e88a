#include "db/change_counter.h"

namespace zitra::db {

QString staleWindowMessage() {
    return QStringLiteral(
        "Bu belge siz açtıktan sonra başka bir pencereden değiştirildi; değişiklikleriniz kaydedilmedi. "
        "Belgeyi kapatıp yeniden açın.");
}

bool unchangedSince(const QVariant& stored, const QVariant& loaded) {
    return stored.toLongLong() == loaded.toLongLong();
}

QVariant nextChangeCounter(const QVariant& loaded) {
    return loaded.toLongLong() + 1;
}

}  // namespace zitra::db
