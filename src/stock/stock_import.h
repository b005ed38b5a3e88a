#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "db/database.h"

namespace zitra::stock {

// Stock cards and stock vouchers left by another installation in a source database of the same tables. The
// source is an inbox: what is read from it is checked first, written into the main database in one
// transaction, and only after that commit deleted from the source, row by row by its key, so rows that arrive
// meanwhile wait for the next run. Company codes come from the source rows.

// A source row the import will not take, as the user is told of it.
struct ImportRefusal {
    QString table;  // the source table
    QString key;    // the row's key, parts joined by " / "
    QString reason;
};

struct CardImport {
    std::vector<ImportRefusal> refused;  // any refusal: nothing was written and the source is unchanged
    int read = 0;
    int added = 0;
    QStringList kept;  // cards already on file, left as they are: "SIRKOD KODU ADI"
};

struct VoucherImport {
    std::vector<ImportRefusal> refused;
    int vouchers = 0;       // source headers read
    int addedVouchers = 0;  // headers written
    int addedLines = 0;
};

// The voucher type every imported voucher gets: a purchase slip.
inline constexpr double kImportedVoucherType = 224;

// New cards of every company in the source; a card whose company and code are on file stays unchanged.
CardImport importStockCards(db::Database& source, db::Database& target);

// Every voucher of the source as a purchase slip (224), its lines as material lines. A header is written when
// the company has no such purchase slip; the lines when the slip has no lines yet. Refused when a line has an
// empty stock code, no header in the source, or an item the company has no card for.
VoucherImport importStockVouchers(db::Database& source, db::Database& target);

// Whether both connections work on the very same database (an import from it would empty it).
bool isSameDatabase(db::Database& a, db::Database& b);

QString refusalMessage(const std::vector<ImportRefusal>& refused);
QString completionMessage(const CardImport& result);
QString completionMessage(const VoucherImport& result);

}  // namespace zitra::stock
