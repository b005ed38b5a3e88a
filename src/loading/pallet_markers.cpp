/*
 * Keeps the loaded marks on the type-20 weighing rows in step with one slip's barcode list.
 * Marking locks and checks the named pallets first, then clears the slip's marks that dropped off
 * the list, then sets the new ones; unmarking runs the same clearing statement without the list.
 * No transaction is opened here, so the row locks last only as long as the caller's.
 */
#include "loading/pallet_markers.h"

namespace zitra::loading {

namespace {

const QString kUnmark = QStringLiteral(
    "UPDATE kantargirispalet SET YUKLEMEFISNO = 0, YUKLEMETARIHI = NULL, YUKFIRKOD = NULL, "
    "YUKFIRMAADI = NULL WHERE SIRKOD = ? AND FISTUR = 20 AND YUKLEMEFISNO = ?");

// Fifteen significant digits keep a long slip number out of exponent form: 1234567 stays 1234567,
// not 1.23457e+06.
QString markerNumber(double value) {
    return QString::number(value, 'g', 15);
}

}  // namespace

std::optional<QString> markPallets(db::Database& db, const QString& company, double number, const QDate& date,
                                   const QStringList& barcodes) {
    QVariantList list;
    for (const QString& barcode : barcodes) list << barcode;
    const QString in = QStringList(barcodes.size(), QStringLiteral("?")).join(u", ");
    if (!barcodes.isEmpty()) {
        for (const QVariantMap& pallet :
             db.rows(QStringLiteral("SELECT BARKODU, YUKLEMEFISNO FROM kantargirispalet WHERE SIRKOD = ? AND "
                                    "FISTUR = 20 AND BARKODU IN (%1) ORDER BY GIRISKODU FOR UPDATE")
                         .arg(in),
                     QVariantList{company} + list)) {
            const double other = pallet.value(QStringLiteral("YUKLEMEFISNO")).toDouble();
            // Saving slip 12, a pallet marked 0, NULL or 12 passes, while one marked 15 refuses
            // the whole list.
            if (other != 0 && other != number)
                return QStringLiteral("%1 Barkodlu Palet %2 Nolu Yükleme Fişinde Yüklü")
                    .arg(pallet.value(QStringLiteral("BARKODU")).toString(), markerNumber(other));
        }
    }
    // An empty list clears every mark of the slip; NOT IN is left off because MySQL rejects empty
    // parentheses.
    db.exec(kUnmark + (barcodes.isEmpty() ? QString() : QStringLiteral(" AND BARKODU NOT IN (%1)").arg(in)),
            QVariantList{company, number} + list);
    if (!barcodes.isEmpty())
        db.exec(
            QStringLiteral("UPDATE kantargirispalet SET YUKLEMEFISNO = ?, YUKLEMETARIHI = ? WHERE SIRKOD = ? "
                           "AND FISTUR = 20 AND BARKODU IN (%1)")
                .arg(in),
            QVariantList{number, date, company} + list);
    return std::nullopt;
}

void unmarkPallets(db::Database& db, const QString& company, double number) {
    db.exec(kUnmark, {company, number});
}

}  // namespace zitra::loading
