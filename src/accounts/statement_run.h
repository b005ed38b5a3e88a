#pragma once

// What every piece of a statement is handed: the account, the period and the wording, and the small row
// helpers they share.

#include <QDate>
#include <QString>
#include <QVariantMap>
#include <initializer_list>
#include <optional>

#include "accounts/account_statement.h"
#include "db/database.h"
#include "money/money.h"

namespace zitra::accounts::statement {

struct Period {
    QDate from;
    QDate to;
};

// Everything the run needs besides the rows: who, when, how worded.
struct Run {
    db::Database& db;
    QString company;
    double account;
    std::optional<Period> period;  // none: the whole ledger
    StatementWording wording;
    bool detail;
    QString accountCurrency;
    StatementAdvance advance = {};
};

// The company and the account, as the statements' conditions bind them first.
QVariantList statementKey(const Run& run);
// " AND <column> BETWEEN ? AND ?" for the period, nothing for the whole ledger.
QString periodCondition(const Run& run, const char* column, QVariantList& params);

// An ordinary row (ISARET 0) with nothing else set.
QVariantMap newRow();
// The amount in the row's field; nothing for an empty field.
money::Money amountOf(const QVariantMap& row, const QString& field);

// A field without value is left out: it reads empty all the same, and a statement of many thousand rows
// spends its time on the fields it writes.
template <typename Source>
void copyFields(QVariantMap& row, const Source& source, std::initializer_list<QString> fields) {
    for (const QString& field : fields) {
        QVariant value = source.value(field);
        if (!value.isNull())
            row.insert(field, std::move(value));
    }
}

}  // namespace zitra::accounts::statement
