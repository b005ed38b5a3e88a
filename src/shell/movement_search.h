#pragma once

#include <QString>
#include <QVariantMap>
#include <vector>

#include "db/database.h"

namespace zitra::shell {

// Every column of the company's movements of one account, optionally of one document number only.
std::vector<QVariantMap> movementsOfAccount(db::Database& db, const QString& company, double account);
std::vector<QVariantMap> movementsOfDocument(db::Database& db, const QString& company, double account,
                                             const QString& documentNumber);

// The search kinds of the account list, in their order: captions and the `firma` column each searches.
struct AccountSearchKind {
    const char* caption;
    const char* column;
};
const std::vector<AccountSearchKind>& accountSearchKinds();

// The company's accounts whose column of the kind matches the typed words in their order (the browser's
// LIKE pattern); every account, by name, when nothing is typed. `count` of them from `offset` on (count 0:
// every one from there), so a list shows its first screen without reading twenty thousand accounts.
std::vector<QVariantMap> searchAccounts(db::Database& db, const QString& company, int kind,
                                        const QString& typed, int offset = 0, int count = 0);

}  // namespace zitra::shell
