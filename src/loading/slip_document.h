#pragma once

#include <QDate>
#include <QString>
#include <vector>

#include "db/database.h"
#include "loading/slip_rows.h"

// A loading slip as plain values: the header, the rows of two or three pallet slots and the summary, each row
// a column -> value map named as its stored table. The family member (slip_member.h) holds and stores the
// slip a window shows.
namespace zitra::loading {

struct SlipDocument {
    SlipRow header;  // FISNO is the slip number
    std::vector<SlipRow> rows;
    std::vector<SlipRow> summary;
    int perRow = 2;
    int currentRow = 0;  // the grid's current row
};

// Whether the delete is held back by the mobile loading: the current row has no product in its first two
// slots and more than one mobile pallet of the slip is registered in the range.
bool mobileLoadingBlocksDelete(db::Database& db, const SlipDocument& slip, const QDate& rangeStart);
inline const QString kMobileLoadingBlocksDelete = QStringLiteral("Bağlı Mobile Yükleme Var Silinemez.");

}  // namespace zitra::loading
