/*
 * Decides from the current row's first two product codes and the count of registered mobile
 * pallets whether a slip's delete is held back.
 */
#include "loading/slip_document.h"

#include "loading/slip_store.h"

namespace zitra::loading {

bool mobileLoadingBlocksDelete(db::Database& db, const SlipDocument& slip, const QDate& rangeStart) {
    // The sign is tested before the cast, since -1 would become a huge index.
    if (slip.currentRow >= 0 && std::size_t(slip.currentRow) < slip.rows.size()) {
        const SlipRow& row = slip.rows[std::size_t(slip.currentRow)];
        if (!text(row, QStringLiteral("MALKODU")).trimmed().isEmpty() ||
            !text(row, QStringLiteral("MALKODU_1")).trimmed().isEmpty())
            return false;
    }
    const PalletSelection selection{
        slip.header.value("SIRKOD").toString(), num(slip.header, "FIRKOD"), {}, rangeStart,
        slip.header.value("TARIH").toDate(),    num(slip.header, "FISNO")};
    // One pallet does not block, two do.
    return mobilePalletCount(db, selection) > 1;
}

}  // namespace zitra::loading
