/*
 * Looks up a contract's producer and fruit by company and number in one query, answers number 0
 * without asking the database, and takes the first row if several match.
 */
#include "documents/family/contract_names.h"

namespace zitra::documents {

std::optional<ContractNames> findContractNames(db::Database& db, const QString& company, double number) {
    if (number == 0)
        return std::nullopt;
    const auto rows = db.rows(
        QStringLiteral("SELECT FIRMAADI, MALADI FROM sozlesmebahce WHERE SIRKOD = ? AND SOZLESMENO = ?"),
        {company, number});
    if (rows.empty())
        return std::nullopt;
    return ContractNames{rows.front().value(QStringLiteral("FIRMAADI")).toString(),
                         rows.front().value(QStringLiteral("MALADI")).toString()};
}

}  // namespace zitra::documents
