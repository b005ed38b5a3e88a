#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

#include "db/change_counter.h"
#include "db/database.h"
#include "db/one_row_save.h"

namespace zitra::admin {

// One row of `sirket` as the company form edits it. `stored` tells an existing row (updated on save) from a
// started one (inserted on save); `counter` is the change counter the row had when it was read.
struct Company {
    QString code;
    QMap<QString, QString> values;  // column -> text, every column of companyColumns()
    bool stored = false;
    QVariant counter;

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
// Inserts a started row or updates a stored one, in one transaction, the row then holding `mark` as its
// change counter (db::saveMark); DbError on failure (a code that exists already when a started row is
// inserted, say). A stored row changed or deleted by another window since it was read is neither written
// over nor inserted again: db::StaleWindow, nothing written.
void saveCompany(db::Database& db, Company& company, qlonglong mark = db::saveMark());
// Where a save of company `code` is read back from (db::OneRowSave).
db::RowPlace companyPlace(const QString& code);
// Removes the company row only: its users, rights and business rows stay. A row changed by another window
// since it was read is not removed: db::StaleWindow. Refused (Refusal, nothing removed) when no user of role
// "A" would be left in another existing company.
void deleteCompany(db::Database& db, const Company& company);

}  // namespace zitra::admin
