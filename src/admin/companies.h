#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "db/database.h"

namespace zitra::admin {

// One row of `sirket` as the company form edits it. `stored` tells an existing row (updated on save) from a
// started one (inserted on save).
struct Company {
    QString code;
    QMap<QString, QString> values;  // column -> text, every column of companyColumns()
    bool stored = false;

    QString value(const QString& column) const { return values.value(column); }
};

inline constexpr int kCompanyCodeLength = 3;

// The columns the company form writes, in table order, without SIRKOD (the code) and the period dates.
const QStringList& companyColumns();

// A started row: the parameter columns carry their defaults, everything else is empty.
Company newCompany(const QString& code = {});

// The row whose code equals `code` exactly (letter case counts).
std::optional<Company> findCompany(db::Database& db, const QString& code);
// Every company ordered by code.
std::vector<Company> listCompanies(db::Database& db);
// Inserts a started row or updates a stored one, in one transaction; DbError on failure (a code that exists
// already when a started row is inserted, say).
void saveCompany(db::Database& db, Company& company);
// Removes the company row only: its users, rights and business rows stay.
void deleteCompany(db::Database& db, const QString& code);

}  // namespace zitra::admin
