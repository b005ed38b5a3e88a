/*
 * Holds the table of ledger codes and answers what a code is called, which extra fields its row
 * takes and on which side its amount stands. A stored code is first read as a whole number, then
 * looked up in a hash built once from the static table. The debit side comes from a separate
 * source, the movement kinds of account tracking, so a new code may need an entry in both places.
 */
#include "accounts/statement_kinds.h"

#include <QHash>
#include <QSet>

#include "accounts/account_tracking.h"

namespace zitra::accounts::statement {

// The returned pointer leads into a static table that isn't changed after it is built, so callers
// may keep it and must not free it.
const KnownKind* knownKind(int code) {
    constexpr unsigned bno = kReceiptIntoBno;
    constexpr unsigned sira = kWithSira;
    constexpr unsigned lines = kDocumentLines;
    // clang-format off
    static const StatementKind kinds[] = {
        {1, "Devir", sira | bno}, {2, "Devir", sira | bno}, {3, "Virman", sira | bno}, {4, "Virman", sira | bno},
        {10, "Alış Fat.", kSideColumns | sira | lines}, {11, "Alış İade.Fat", lines},
        {20, "Satış Fat.", kSideColumns | lines}, {21, "Satış İade Fat.", lines},
        {22, "Tahsilat", sira | bno}, {23, "Tediye", sira | bno}, {24, "Alacak Dekontu", sira | bno},
        {25, "Borç Dekontu", sira | bno}, {26, "Çek Çıkışı", sira | bno}, {27, "Çek Girişi", sira | bno},
        {28, "Senet Çıkışı", sira | bno}, {29, "Senet Girişi", sira | bno}, {30, "Senet Çıkışı", bno},
        {40, "Çek İptal", bno}, {41, "Çek İptal", bno}, {42, "Satış Fat.İptal", 0},
        {43, "ALIŞ FATURA İPTALİ", 0}, {44, "SATIŞ İADE FATURA İPTALİ", 0}, {45, "ALIŞ İADE FATURA İPTALİ", 0},
        {46, "SENET İPTAL", bno}, {47, "SENET İPTAL", bno}, {50, "K.K.Tahsilat", bno}, {51, "K.K.Ödeme", bno},
        {52, "Gelen Havale", sira | bno}, {53, "Gönderilen Havale", sira | bno},
        {70, "Hizmet Fat.", 0}, {71, "Hizmet Fat", 0}, {72, "Borç Dekontu", bno | kWithDno},
        {73, "Alacak Dekontu", bno | kWithDno}, {80, "Çek Çıkışı", bno},
        {100, "Perakende Satış", kReceiptIntoSaat | lines}, {110, "Alınan Hizmet Faturası", sira | lines},
        {120, "Kesilen Hizmet Faturası", lines}, {150, "Cari Alış Fişi", sira | lines},
        {200, "Bahçeden Giriş", sira | lines},
        {224, "Alış Fişi", kSideColumns | sira | kWithDno | kPlateAndForeman | lines},
        {225, "Satış Fişi", kSideColumns | kWithDno | kPlateAndForeman | lines},
        {300, "Yevmiye Fişi", sira | lines}, {350, "Yevmiye", sira | lines},
        {400, "Yükleme-Satış", kLoadingLines}, {401, "MEYVE GİRİŞİ", kNoDocument | kIntakeFigures},
        {402, "Nakliye", kNoDocument | kTransport}, {403, "Servis", kNoDocument | kService},
        {404, "SÖZLEŞME", kNoDocument | kContract},
    };
    // clang-format on
    // Looked up once per ledger row: by a table, not a walk. The text and code the rows show are made once,
    // so the rows of a kind share them rather than each decoding its own.
    static const QHash<int, KnownKind> byCode = [] {
        // Each entry points back into the kinds array, which is static too and so outlives every
        // use of the pointer.
        QHash<int, KnownKind> table;
        for (const StatementKind& kind : kinds)
            table.insert(kind.code, {&kind, QString::fromUtf8(kind.text), QString::number(kind.code)});
        return table;
    }();
    const auto found = byCode.constFind(code);
    return found == byCode.constEnd() ? nullptr : &*found;
}

const StatementKind* statementKind(int code) {
    const KnownKind* known = knownKind(code);
    return known ? known->kind : nullptr;
}

// Spaces around the number are ignored, so " 401 " gives 401. Empty or null values, "401.5" and
// "40a" give none, which keeps them apart from a real code 0.
std::optional<int> wholeCode(const QVariant& stored) {
    bool whole = false;
    const int code = stored.toString().trimmed().toInt(&whole);
    if (!whole)
        return std::nullopt;
    return code;
}

bool isDebit(int code) {
    // Collected once from the movement kinds, on the first call.
    static const QSet<int> debits = [] {
        QSet<int> codes;
        for (const MovementKind& kind : movementKinds())
            if (kind.side == MovementSide::Debit)
                codes.insert(kind.code);
        return codes;
    }();
    // A code absent from the movement kinds is not a debit, so amountsOf puts the amount of such a
    // known code on the credit side.
    return debits.contains(code);
}

}  // namespace zitra::accounts::statement
