#pragma once

#include <QDate>
#include <QString>
#include <optional>

#include "db/database.h"

namespace zitra::stock {

// What a report's read of the stock-document lines `stkdet` narrows by, besides the company and kinds.
struct LineAccessRequest {
    QString company;
    std::optional<std::pair<QString, QString>> codes;  // MALKODU between
    std::optional<std::pair<QDate, QDate>> dates;      // FISTAR between
};

// The index hint a report puts after `stkdet` in its FROM. The server's own choice is poor on this table: one
// company per database leaves it index prefixes it believes match half the rows, so it walks an item or date
// index and looks every line up, which over a year takes several times a scan of the primary key (a minute
// for a year by date). Shares decide instead: an item range over few of the cards is left to the server,
// whose item statistics serve it; otherwise a short period is read by date and anything longer by the
// primary key.
QString stockLineAccess(db::Database& db, const LineAccessRequest& request);
// The hint of a read by the primary key, a period too long for the date index.
inline constexpr const char* kPrimaryKeyLineAccess = " FORCE INDEX (PRIMARY)";

}  // namespace zitra::stock
