/*
 * Books the materials a pallet used up as a type-226 voucher: one header row in stkfis and one
 * stkdet row per recipe input. firstRecipeOf gives a pallet kind's default recipe, recipeInputs
 * reads that recipe's rows, and writeConsumptionVoucher turns them into the voucher. Writing and
 * deleting both find the pallet's earlier vouchers through ownVouchers, which depends on the text
 * that voucherDescription puts in ACIKLAMA. The code here opens no transaction, and a rewrite
 * deletes before it inserts, so it is the caller's transaction that keeps the old voucher when an
 * insert fails.
 */
#include "weighing/consumption_voucher.h"

#include "db/numbering.h"

namespace zitra::weighing {

namespace {

// The pallet's own vouchers: type 226, its number in FATNO and a description that names it.
std::vector<double> ownVouchers(db::Database& db, const QString& company, double entryCode) {
    // Must stay equal to the start of voucherDescription, or stored vouchers are no longer found
    // and the pallet gets a second one. The barcode itself is left out, so a voucher is still
    // found after the pallet's barcode has changed. For pallet 152 the prefix is
    // "T.Kodu:152/Barkod:", and the first 18 characters of ACIKLAMA are compared with it.
    const QString prefix = QStringLiteral("T.Kodu:") + plainNumber(entryCode) + QStringLiteral("/Barkod:");
    std::vector<double> numbers;
    // Lowest number first: writeConsumptionVoucher keeps the front one.
    for (const QVariantMap& row :
         db.rows(QStringLiteral("SELECT FISNO FROM stkfis WHERE SIRKOD = ? AND FISTUR = ? AND FATNO = ? AND "
                                "LEFT(ACIKLAMA, ?) = ? ORDER BY FISNO"),
                 {company, kConsumptionVoucher, entryCode, int(prefix.size()), prefix}))
        numbers.push_back(row.value(QStringLiteral("FISNO")).toDouble());
    return numbers;
}

// Header and lines are tied by company, type and FISNO alone, so both tables are cleared with the
// same three values. Lines left behind would join the next header written under that number, which
// a rewrite does at once.
void removeVoucher(db::Database& db, const QString& company, double number) {
    for (const char* table : {"stkfis", "stkdet"})
        db.exec(QStringLiteral("DELETE FROM %1 WHERE SIRKOD = ? AND FISTUR = ? AND FISNO = ?")
                    .arg(QString::fromLatin1(table)),
                {company, kConsumptionVoucher, number});
}

// The pallet number goes into FATNO, where ownVouchers looks for it, and into IRSNO, POSZISYON and
// SOZLESMENO as well. FIRKOD is written as 0 and the pallet's own FIRKOD goes to FIRKODTEMP, while
// the lines carry it in FIRKOD.
void insertHeader(db::Database& db, const PalletRecord& pallet, const VoucherUser& user, double number,
                  const QString& description) {
    const double entryCode = numberOf(pallet, QStringLiteral("GIRISKODU"));
    const QVariant date = pallet.value(QStringLiteral("GIRISTARIHI"));
    db.exec(QStringLiteral(
                "INSERT INTO stkfis (SIRKOD, FISTUR, FISNO, FATNO, IRSNO, POSZISYON, SOZLESMENO, FISTAR, "
                "IRSTAR, USER, DEPOKODU, ACIKLAMA, NETFISTUT, DOVIZTURU, DOVIZKUR, FIRKOD, FIRKODTEMP, "
                "FIRMAADI) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, 0, 'TL', 1, 0, ?, ?)"),
            {textOf(pallet, QStringLiteral("SIRKOD")), kConsumptionVoucher, number, entryCode, entryCode,
             entryCode, entryCode, date, date, user.name, description,
             numberOf(pallet, QStringLiteral("FIRKOD")), textOf(pallet, QStringLiteral("FIRMAADI"))});
}

void insertLine(db::Database& db, const PalletRecord& pallet, const VoucherUser& user, double number,
                const QString& description, const QVariantMap& input) {
    const QString company = textOf(pallet, QStringLiteral("SIRKOD"));
    const QString material = input.value(QStringLiteral("MALZEME_KODU")).toString();
    // The three group codes are copied from the material's stock card, since the recipe row does
    // not hold them.
    const auto groups =
        db.rows(QStringLiteral(
                    "SELECT GRUPKODU, GRUPKODU1, GRUPKODU2 FROM stok WHERE SIRKOD = ? AND KODU = ? LIMIT 1"),
                {company, material});
    // A material without a stock card still gets its line, with all groups 0.
    auto group = [&](const char* column) {
        return groups.empty() ? 0.0 : groups.front().value(QString::fromLatin1(column)).toDouble();
    };
    // The code is stored as text in MALKODU and as a number in both barcode columns; a code that
    // is not a number gives 0 there.
    const double materialNumber = numberOrZero(material);
    const QVariant quantity = input.value(QStringLiteral("MIKTAR")).toDouble();
    const QVariant price = input.value(QStringLiteral("BIRIM_FIYAT")).toDouble();
    const QVariant amount = input.value(QStringLiteral("TUTAR")).toDouble();
    // The first 29 columns, up to STOKGRUPKODU2, are bound in the order of the value list; from
    // TIP on they are constants. A new bound column needs its mark and its value at the same
    // position.
    db.exec(
        QStringLiteral(
            "INSERT INTO stkdet (SIRKOD, FISTUR, FISNO, FATNO, FISTAR, SIRA, FIRKOD, MALKODU, BARKODU, "
            "BARKODUTEMP, MALADI, MALADITEMP, BIRIMI, MIKTAR, BMIKTAR, MIKTARTEMP, BIRIMMIKTARTEMP, FIYATI, "
            "DOVIZFIYATI, DOVIZFIYATITEMP, TUTAR, TLTEMP, MALKODUTEMP, ACIKLAMA, POZISYON, USER, "
            "STOKGRUPKODU, "
            "STOKGRUPKODU1, STOKGRUPKODU2, TIP, DOVIZTURU, DOVIZKURU, KDV, KAYIT, FARK, YAZI, KDVTUT, ISK1, "
            "ISK2, ISK3, ISK4, ISK5, ISK1TUTARI, ISK2TUTARI, ISK3TUTARI, ISK4TUTARI, ISK5TUTARI, "
            "SATIRISKONTOSU, TOPLAMISKONTOTUTARI, TOPLAMSATIRTUTARI, SATICIKODU, DEPOKODU, MUHKODU, "
            "OZELKODU, "
            "KDVSIZISKDUSTUTAR, DOVIZTUTAR, Kasiyer, Kasiyeradi, Uretici, GIRISDEPOKODU, SERI) VALUES (?, ?, "
            "?, "
            "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'Malzeme', 'TL', "
            "1, "
            "0, 0, 0, '0', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '0', 0, 0, 0, 0, '0', 0, 0, '')"),
        {company,
         kConsumptionVoucher,
         number,
         numberOf(pallet, QStringLiteral("GIRISKODU")),
         pallet.value(QStringLiteral("GIRISTARIHI")),
         input.value(QStringLiteral("SIRA")).toDouble(),
         numberOf(pallet, QStringLiteral("FIRKOD")),
         material,
         materialNumber,
         materialNumber,
         input.value(QStringLiteral("MALZEME_ADI")),
         input.value(QStringLiteral("MALZEME_ADI")),
         input.value(QStringLiteral("BIRIM")),
         quantity,
         quantity,
         quantity,
         quantity,
         price,
         price,
         price,
         amount,
         amount,
         input.value(QStringLiteral("MALKODU")),
         description,
         numberOrZero(textOf(pallet, QStringLiteral("PARTNO"))),
         user.code,
         group("GRUPKODU"),
         group("GRUPKODU1"),
         group("GRUPKODU2")});
}

}  // namespace

std::vector<QVariantMap> recipeInputs(db::Database& db, const QString& company, const QString& palletKind,
                                      double recipe) {
    std::vector<QVariantMap> inputs;
    // A code that is not a number reads as 0 too, so without this exit "no recipe" would pick up
    // every such row.
    if (recipe == 0)
        return inputs;
    // The recipe is matched here and not in the statement, because the codes have to be compared
    // as numbers.
    for (const QVariantMap& row : db.rows(
             QStringLiteral(
                 "SELECT RECETE_KODU, MALZEME_KODU, MALZEME_ADI, MIKTAR, BIRIM, BIRIM_FIYAT, TUTAR, SIRA, "
                 "MALKODU FROM uretimrecetesi_girdi_detay WHERE SIRKOD = ? AND MALKODU = ? ORDER BY SIRA"),
             {company, palletKind}))
        if (numberOrZero(row.value(QStringLiteral("RECETE_KODU")).toString()) == recipe)
            inputs.push_back(row);
    return inputs;
}

double firstRecipeOf(db::Database& db, const QString& company, const QString& palletKind) {
    const QVariant code = db.scalar(
        QStringLiteral("SELECT RECETE_KODU FROM uretimrecetesi_girdi_detay WHERE SIRKOD = ? AND MALKODU = ? "
                       "ORDER BY RECETE_KODU, SIRA LIMIT 1"),
        {company, palletKind});
    // With 0 as the answer, recipeInputs returns nothing for the pallet.
    return code.isNull() ? 0 : numberOrZero(code.toString());
}

QString voucherDescription(double entryCode, const QString& barcode) {
    return QStringLiteral("T.Kodu:") + plainNumber(entryCode) + QStringLiteral("/Barkod:") + barcode;
}

// Returns the voucher's FISNO. With no inputs the header is still written, without lines.
double writeConsumptionVoucher(db::Database& db, const PalletRecord& pallet, const VoucherUser& user,
                               const std::vector<QVariantMap>& inputs) {
    const QString company = textOf(pallet, QStringLiteral("SIRKOD"));
    const double entryCode = numberOf(pallet, QStringLiteral("GIRISKODU"));
    const QString description = voucherDescription(entryCode, textOf(pallet, QStringLiteral("BARKODU")));
    const std::vector<double> own = ownVouchers(db, company, entryCode);
    double number = 0;
    if (!own.empty()) {
        // If several vouchers carry the pallet's description, all are removed and one is written
        // back under the lowest number: 41 and 57 become a single 41.
        number = own.front();
        for (double stale : own) removeVoucher(db, company, stale);
        insertHeader(db, pallet, user, number, description);
    } else {
        // The header is the row that claims the number, so it is inserted inside the numbering
        // call with the number offered. The lines can only follow once that number is settled.
        number = db::insertWithNextNumber(
            db,
            {QStringLiteral("stkfis"),
             QStringLiteral("FISNO"),
             {{QStringLiteral("SIRKOD"), company}, {QStringLiteral("FISTUR"), kConsumptionVoucher}}},
            [&](double candidate) { insertHeader(db, pallet, user, candidate, description); });
    }
    for (const QVariantMap& input : inputs) insertLine(db, pallet, user, number, description, input);
    return number;
}

// Does nothing when the pallet has no voucher, and removes all of them when it has several.
void deleteConsumptionVoucher(db::Database& db, const QString& company, double entryCode) {
    for (double number : ownVouchers(db, company, entryCode)) removeVoucher(db, company, number);
}

}  // namespace zitra::weighing
