#pragma once

#include <QString>
#include <optional>

#include "db/database.h"

namespace zitra::documents {

// The orchard contract a document's header names (SOZLESMENO), as the document shows it under the number:
// its producer and its fruit. The contracts' own store (orchard) sits above the documents, so the members
// that show a contract read these two names here.
struct ContractNames {
    QString producer;  // FIRMAADI
    QString item;      // MALADI
};

// None for a number no contract of the company has (0 included).
std::optional<ContractNames> findContractNames(db::Database& db, const QString& company, double number);

}  // namespace zitra::documents
