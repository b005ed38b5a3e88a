/*
 * Builds the unit list of one item from a single `stok` row. The main unit comes first with
 * multiplier 1, and the other two are copied from it with only the name and multiplier replaced.
 * An item that is not found still yields one entry, with an empty unit name and zero prices.
 */
#include "stock/unit_picker_rows.h"

namespace zitra::stock {

std::vector<session::UGStokBirim_> unitPickerRows(db::Database& db, const QString& company,
                                                  const QString& code) {
    const auto rows =
        db.rows(QStringLiteral("SELECT BIRIM, SFIYAT1, SFIYAT2, SFIYAT3, USDSATIS, USDSATIS2, USDSATIS3, "
                               "`2BIRIM`, `2BIRIMMIKTAR`, `3BIRIM`, `3BIRIMMIKTAR` FROM stok "
                               "WHERE SIRKOD = ? AND KODU = ? LIMIT 1"),
                {company, code});
    // Lookups in the empty map give invalid variants, which convert to "" and 0.
    const QVariantMap stock = rows.empty() ? QVariantMap{} : rows.front();
    session::UGStokBirim_ main;
    main.MALKODU = code;
    main.BIRIMI = stock.value("BIRIM").toString();
    main.BIRIMMIKTAR = 1;
    main.SFIYAT1 = stock.value("SFIYAT1").toDouble();
    main.SFIYAT2 = stock.value("SFIYAT2").toDouble();
    main.SFIYAT3 = stock.value("SFIYAT3").toDouble();
    main.USDSATIS1 = stock.value("USDSATIS").toDouble();
    main.USDSATIS2 = stock.value("USDSATIS2").toDouble();
    main.USDSATIS3 = stock.value("USDSATIS3").toDouble();
    std::vector<session::UGStokBirim_> units{main};
    for (const char* level : {"2", "3"}) {
        const QString unit = stock.value(QStringLiteral("%1BIRIM").arg(QLatin1String(level))).toString();
        if (unit.isEmpty())
            continue;
        // For example, a second unit with multiplier 12 on an item priced 5 gives a row with 12
        // and 5, not 60.
        session::UGStokBirim_ row = main;
        row.BIRIMI = unit;
        row.BIRIMMIKTAR = stock.value(QStringLiteral("%1BIRIMMIKTAR").arg(QLatin1String(level))).toDouble();
        units.push_back(row);
    }
    return units;
}

}  // namespace zitra::stock
