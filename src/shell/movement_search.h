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
// LIKE pattern); every account, by name, when nothing is typed.
std::vector<QVariantMap> searchAccounts(db::Database& db, const QString& company, int kind,
                                        const QString& typed);

}  // namespace zitra::shell
