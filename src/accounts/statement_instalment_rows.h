#pragma once

// The statement's rows of instalment sales: down payments, instalments and their collections.

#include <QVariantMap>
#include <vector>

#include "accounts/statement_run.h"

namespace zitra::accounts::statement {

struct InstalmentSources {
    std::vector<QVariantMap> downPayments, instalments, collections;
};

// The account's down payments, instalments and instalment collections over the run's period, or over every
// date.
InstalmentSources instalmentSources(const Run& run);
// Their rows appended to `rows`: each down payment as a debt and its collection, each instalment, each
// collection.
void appendInstalmentRows(const InstalmentSources& sources, std::vector<QVariantMap>& rows);

}  // namespace zitra::accounts::statement
