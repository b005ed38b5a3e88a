/*
 * Answers the loading slips' questions to the database and writes nothing. The pallet functions
 * share two WHERE texts, one for the weighed pallets and one for the mobile loadings, each paired
 * with a function that lists its values in placeholder order. A missing slip, account or single
 * card comes back as nullopt, or as 0 where a plain number is returned. Database errors are not
 * caught here and reach the caller.
 */
#include "loading/slip_store.h"

#include <QHash>

#include "db/numbering.h"
#include "text/source_text.h"

namespace zitra::loading {

namespace {

using text::s;

// The buyer's pallets of the batch in the range, not loaded on another slip.
const QString kBatchWhere = QStringLiteral(
    "SIRKOD = ? AND FIRKOD = ? AND PARTNO = ? AND GIRISTARIHI BETWEEN ? AND ? "
    "AND COALESCE(YUKLEMEFISNO, 0) IN (0, ?)");

// Six values for the six placeholders of kBatchWhere, in its order, so the two must change
// together. slipNumber lets the slip's own pallets through: with 12, a pallet whose YUKLEMEFISNO
// is null, 0 or 12 is found and one with 15 is not.
QVariantList batchValues(const PalletSelection& p) {
    return {p.company, p.buyer, p.batch, p.from, p.to, p.slipNumber};
}

// Unlike the batch filter, this one asks for the exact slip number and ignores the batch, so free
// pallets are not added to the slip's own.
const QString kMobileWhere =
    QStringLiteral("SIRKOD = ? AND YUKLEMEFISNO = ? AND FIRKOD = ? AND YUKLEMETARIHI BETWEEN ? AND ?");

// The slip number comes before the buyer here. Both are doubles, so a swap would compile and
// quietly find the wrong rows.
QVariantList mobileValues(const PalletSelection& p) {
    return {p.company, p.slipNumber, p.buyer, p.from, p.to};
}

}  // namespace

double nextSlipNumber(db::Database& db, const QString& company) {
    // The number is a proposal. insertHeader claims it later over the same table, column and
    // company, and moves on if another slip got there first.
    return db::nextNumber(db,
                          db::NumberSeries{s(kHeaderTable), QStringLiteral("FISNO"), {{"SIRKOD", company}}});
}

double storedSlipBuyer(db::Database& db, const QString& company, double number) {
    return db
        .scalar(QStringLiteral("SELECT COALESCE(FIRKOD, 0) FROM yuklemeana WHERE SIRKOD = ? AND FISNO = ?"),
                {company, number})
        .toDouble();
}

std::optional<int> storedPerRow(db::Database& db, const QString& company, double number) {
    const auto headers =
        db.rows(QStringLiteral("SELECT GUMRUKFIRKOD FROM yuklemeana WHERE SIRKOD = ? AND FISNO = ?"),
                {company, number});
    if (headers.empty())
        return std::nullopt;
    // Whatever is not 3 reads as 2, null and 0 included, so a header whose column was not filled
    // opens with two pallets per row.
    return headers.front().value(QStringLiteral("GUMRUKFIRKOD")).toDouble() == 3 ? 3 : 2;
}

std::optional<StoredSlip> loadSlip(db::Database& db, const QString& company, double number, int perRow) {
    const auto headers =
        db.rows(QStringLiteral("SELECT * FROM yuklemeana WHERE SIRKOD = ? AND FISNO = ?"), {company, number});
    if (headers.empty())
        return std::nullopt;
    StoredSlip slip;
    slip.header = headers.front();
    slip.rows =
        db.rows(QStringLiteral("SELECT * FROM yuklemedetay WHERE SIRKOD = ? AND FISNO = ? ORDER BY SIRA"),
                {company, number});
    // Taken before the blank rows are erased: with SIRA 1, 2 and 3 stored and 3 blank, two rows
    // remain but highestLine is 3, so a line numbered above it does not reuse a stored number.
    for (const SlipRow& row : slip.rows) slip.highestLine = std::max(slip.highestLine, num(row, "SIRA"));
    // Tests the first two slots whatever perRow is; a row with a product in the third slot alone
    // is dropped too.
    std::erase_if(slip.rows, [](const SlipRow& row) {
        return text(row, "MALKODU").isEmpty() && text(row, "MALKODU_1").isEmpty();
    });
    // Numbered after the erase, so the dropped rows take no part.
    numberRows(slip.rows, perRow);
    slip.summary =
        db.rows(QStringLiteral("SELECT * FROM yuklemetoplam WHERE SIRKOD = ? AND FISNO = ? ORDER BY IDNO"),
                {company, number});
    // IDNO has served its purpose in the ORDER BY; the rows go on without the key of their old
    // record.
    for (SlipRow& row : slip.summary) row.remove(QStringLiteral("IDNO"));
    return slip;
}

std::vector<QVariantMap> batchPallets(db::Database& db, const PalletSelection& selection) {
    // The FISTUR condition is this query's own. batchSummary and palletTypes leave it out, so they
    // can count more pallets than are listed here.
    return db.rows(QStringLiteral("SELECT * FROM kantargirispalet WHERE ") + kBatchWhere +
                       QStringLiteral(" AND FISTUR = 20 ORDER BY GIRISKODU"),
                   batchValues(selection));
}

std::vector<QVariantMap> mobilePallets(db::Database& db, const PalletSelection& selection) {
    return db.rows(QStringLiteral("SELECT * FROM yuklenenpaletler WHERE ") + kMobileWhere +
                       QStringLiteral(" ORDER BY SIRA"),
                   mobileValues(selection));
}

int mobilePalletCount(db::Database& db, const PalletSelection& selection) {
    // Uses the filter of mobilePallets, so the count agrees with that list for the same selection.
    return db
        .scalar(QStringLiteral("SELECT COUNT(*) FROM yuklenenpaletler WHERE ") + kMobileWhere,
                mobileValues(selection))
        .toInt();
}

std::vector<SlipRow> batchSummary(db::Database& db, const PalletSelection& selection, bool bySize) {
    // The size column enters the SELECT, GROUP BY and ORDER BY through the same %1, which keeps
    // the three in agreement.
    const QString size = bySize ? QStringLiteral(", BOY") : QString();
    // The tares are part of the grouping, so one product packed with KASADARA 0.5 and 0.6 gives
    // two lines. KASADARA is multiplied by ADET: 80 at 0.5 add 40 to KASADARASI. PALETSAYISI
    // leaves out weighings whose PMALKODU is null.
    return db.rows(
        QStringLiteral(
            "SELECT MALKODU, MALADI, KMALKODU AS AMBKODU, KMALADI AS AMBADI%1, "
            "COUNT(PMALKODU) AS PALETSAYISI, SUM(PALETDARA) AS PALETDARASI, SUM(BURUT) AS BURUTKG, "
            "SUM(ADET) AS PARACASAYISI, SUM(KASADARA * ADET) AS KASADARASI, SUM(DARA) AS TOPLAMDARA, "
            "SUM(NET) AS NETMIKTAR FROM kantargirispalet WHERE %2 "
            "GROUP BY KMALKODU, KMALADI, MALKODU, MALADI, KASADARA, PALETDARA%1 "
            "ORDER BY MALKODU, KMALKODU%1, KASADARA, PALETDARA")
            .arg(size, kBatchWhere),
        batchValues(selection));
}

std::vector<PalletType> palletTypes(db::Database& db, const PalletSelection& selection) {
    std::vector<PalletType> types;
    for (const QVariantMap& row :
         db.rows(QStringLiteral(
                     "SELECT PMALKODU, PMALADI, PALETDARA, COUNT(*) AS N FROM kantargirispalet WHERE ") +
                     kBatchWhere + QStringLiteral(" GROUP BY PMALKODU, PMALADI, PALETDARA ORDER BY PMALKODU"),
                 batchValues(selection)))
        types.push_back({row.value("PMALKODU").toString(), row.value("PMALADI").toString(),
                         row.value("PALETDARA").toDouble(), row.value("N").toDouble()});
    return types;
}

std::optional<QVariantMap> activeAccount(db::Database& db, const QString& company, double code) {
    // If the code occurs more than once, the first by FIRMAADI is taken. An account that is not
    // active looks the same to the caller as a missing one.
    const auto rows = db.rows(
        QStringLiteral(
            "SELECT * FROM firma WHERE SIRKOD = ? AND FIRKOD = ? AND DURUMU = 'Aktif' ORDER BY FIRMAADI"),
        {company, code});
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

accounts::LedgerBalance previousBalance(db::Database& db, const QString& company, double buyer,
                                        const QDate& slipDate) {
    // For a slip of 10 May this is the balance up to 9 May. collectionsFrom includes the date it
    // is given, so with the slip date the two periods do not overlap.
    return accounts::ledgerBalanceUpTo(db, company, buyer, slipDate.addDays(-1));
}

double collectionsFrom(db::Database& db, const QString& company, double buyer, const QDate& date) {
    return db
        .scalar(QStringLiteral("SELECT COALESCE(SUM(TUTAR), 0) FROM tahsilatdetay WHERE SIRKOD = ? AND "
                               "FIRKOD = ? AND FISTAR >= ?"),
                {company, buyer, date})
        .toDouble();
}

QHash<QString, QVariantMap> stockCards(db::Database& db, const QString& company, const QStringList& codes) {
    QHash<QString, QVariantMap> cards;
    // Without codes the statement would read IN (), which is not valid SQL.
    if (codes.isEmpty())
        return cards;
    QVariantList params{company};
    for (const QString& code : codes) params << code;
    // One placeholder is made per code, after the company's: three codes give IN (?, ?, ?) and
    // four values. The result is keyed by KODU as stored, so a lookup needs that exact spelling.
    for (const QVariantMap& card : db.rows(
             QStringLiteral(
                 "SELECT KODU, ADI, GRUPKODU, GRUPKODU1, GRUPKODU2, NETAGIRLIK FROM stok WHERE SIRKOD = ? "
                 "AND KODU IN (%1)")
                 .arg(QStringList(codes.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
             params))
        cards.insert(card.value(QStringLiteral("KODU")).toString(), card);
    return cards;
}

std::optional<QVariantMap> stockCard(db::Database& db, const QString& company, const QString& code) {
    // Reads the same columns as stockCards, so a card from either can be used alike; keep the two
    // lists the same.
    const auto rows =
        db.rows(QStringLiteral("SELECT KODU, ADI, GRUPKODU, GRUPKODU1, GRUPKODU2, NETAGIRLIK FROM stok "
                               "WHERE SIRKOD = ? AND KODU = ?"),
                {company, code});
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

}  // namespace zitra::loading
