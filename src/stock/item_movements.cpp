/*
 * Collects an item's movements from stock-document lines (`stkdet`) and dispatch-note lines
 * (`irsstkdet`) into one list by date. Both queries give their columns the same names, so a single
 * lambda turns either kind of row into an `ItemMovement`. `movementKind` supplies caption and
 * direction, and its empty answer makes the lambda skip the row.
 */
#include "stock/item_movements.h"

#include <algorithm>

#include "stock/stock_card_codes.h"

namespace zitra::stock {

namespace {

// `type` and `dispatchNote` together form the key: 220 is known as a dispatch-note line, while the
// same number on a `stkdet` line finds nothing. `entry` is true when the goods come in.
struct Kind {
    int type;
    bool dispatchNote;
    const char* caption;
    bool entry;
};

// A type missing here drops out of both lists. Returns run against their document: a sale (20)
// goes out, a sales return (21) comes in.
constexpr Kind kKinds[] = {
    {10, false, "Alış Faturası", true},          {11, false, "Alış iade Faturası", false},
    {15, false, "Devir Giriş-Manuel", true},     {20, false, "Satış Faturası", false},
    {21, false, "Satış İade Faturası", true},    {100, false, "Perakende Satış", false},
    {200, false, "Bahçeden Giriş", true},        {219, false, "Devir /Açılış Fişi", true},
    {224, false, "Stok Giriş Fişi", true},       {225, false, "Stok Çıkış Fişi", false},
    {226, false, "Stok Sarf Çıkış Fişi", false}, {227, false, "Stok Fire Fişi", false},
    {228, false, "Stok Sair Çıkış Fişi", false}, {229, false, "Stok Sair Giriş Fişi", true},
    {232, false, "Üretimden Giriş", true},       {220, true, "Alış İrsaliyesi", true},
    {221, true, "Alış iade İrsaliyesi", false},  {222, true, "Satış İrsaliyesi", false},
    {223, true, "Satış İade İrsaliyesi", true},
};

}  // namespace

// `*isEntry` is written only when a kind is found, so the caller has to test the text before using
// it.
QString movementKind(double documentType, bool dispatchNote, MovementList list, bool* isEntry) {
    // Holds back type 15 alone; type 219 passes in both lists.
    if (list == MovementList::CardStatement && documentType == 15)
        return {};
    for (const Kind& kind : kKinds) {
        if (kind.type == documentType && kind.dispatchNote == dispatchNote) {
            if (isEntry)
                *isEntry = kind.entry;
            return QString::fromUtf8(kind.caption);
        }
    }
    return {};
}

std::vector<ItemMovement> readItemMovements(db::Database& db, const QString& company, const QString& code,
                                            MovementList list, const std::function<void(int)>& progress) {
    const bool history = list == MovementList::MovementHistory;
    const QString materialOnly = history ? QStringLiteral(" AND TIP = 'Malzeme'") : QString();
    const auto lines =
        db.rows(QStringLiteral("SELECT FISTUR, FISNO, FISTAR AS TARIH, MALKODU, MALADI, BIRIMI, MIKTAR, "
                               "FIYATI, TUTAR, FIRMAADI, ACIKLAMA FROM stkdet "
                               "WHERE SIRKOD = ? AND MALKODU = ?%1")
                    .arg(materialOnly),
                {company, code});
    // The first placeholder picks the number column and renames it to `FISNO`, so the lambda need
    // not know which list it fills.
    const auto notes =
        db.rows(QStringLiteral("SELECT FISTUR, %1 AS FISNO, IRSTAR AS TARIH, MALKODU, MALADI, BIRIMI, "
                               "MIKTAR, FIYATI, TUTAR, FIRMAADI, ACIKLAMA FROM irsstkdet "
                               "WHERE SIRKOD = ? AND MALKODU = ? AND FATNO = 0%2")
                    .arg(history ? QStringLiteral("IRSNO") : QStringLiteral("FISNO"), materialOnly),
                {company, code});
    const std::size_t total = lines.size() + notes.size();
    std::vector<ItemMovement> movements;
    std::size_t read = 0;
    const auto add = [&](const QVariantMap& row, bool dispatchNote) {
        ++read;
        // `total` cannot be 0 here, since this runs once per row read. Multiplying first keeps the
        // integer division from giving 0: with three lines and one note the calls report 25, 50,
        // 75 and 100. Skipped rows count too, so the last call reaches 100.
        if (progress)
            progress(static_cast<int>(read * 100 / total));
        bool entry = false;
        const QString kind = movementKind(row.value("FISTUR").toDouble(), dispatchNote, list, &entry);
        if (kind.isEmpty())
            return;
        ItemMovement movement;
        movement.documentNo = wholeNumberText(row.value("FISNO").toDouble());
        movement.date = row.value("TARIH").toDate();
        movement.code = row.value("MALKODU").toString();
        movement.name = row.value("MALADI").toString();
        movement.kind = kind;
        movement.unit = row.value("BIRIMI").toString();
        // The quantity of the other direction keeps its default of 0.
        movement.isEntry = entry;
        (entry ? movement.quantityIn : movement.quantityOut) = row.value("MIKTAR").toDouble();
        movement.price = row.value("FIYATI").toDouble();
        movement.amount = row.value("TUTAR").toDouble();
        movement.account = row.value("FIRMAADI").toString();
        movement.description = row.value("ACIKLAMA").toString();
        movements.push_back(movement);
    };
    for (const auto& row : lines) add(row, false);
    for (const auto& row : notes) add(row, true);
    // A plain `std::sort` could shuffle rows of one date; the stable sort leaves stock-document
    // lines ahead of dispatch-note lines. Rows without a valid date come first.
    std::stable_sort(movements.begin(), movements.end(),
                     [](const ItemMovement& a, const ItemMovement& b) { return a.date < b.date; });
    return movements;
}

}  // namespace zitra::stock
