/*
 * Reads, checks, saves and deletes single rows of `uretim_masraftanimi`, each found by company and
 * code. The check for missing fields is separate from the save and is not repeated by it, so a
 * caller has to ask for the refusal first. Save and delete rely on the change counter that came
 * with the loaded row, so that counter must travel with the item from reading to writing. Both run
 * through the conflict retry.
 */
#include "production/cost_items.h"

#include "db/change_counter.h"
#include "db/row_values.h"
#include "db/transaction.h"
#include "production/detail_rows.h"
#include "text/source_text.h"

namespace zitra::production {

using text::s;

QString costItemTakenMessage() {
    return s("Bu Masraf Kodu Daha Önce Kullanılmış");
}

std::optional<QVariantMap> findCostItem(db::Database& db, const QString& company, double code) {
    const auto rows = db.rows(
        QStringLiteral("SELECT * FROM `uretim_masraftanimi` WHERE `SIRKOD` = ? AND `MASRAF_KODU` = ?"),
        {company, code});
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

// The checks stop at the first blank field: with code and name both missing, only the message
// about the code is returned.
QString costItemSaveRefusal(const QVariantMap& item) {
    if (db::blank(item, "MASRAF_KODU"))
        return s("Masraf  Kodunu Girmediniz");
    if (db::blank(item, "MASRAF_ADI"))
        return s("Masraf Adını Girmediniz");
    return {};
}

void saveCostItem(db::Database& db, const QString& company, const QString& companyName,
                  const QVariantMap& item, bool enteredAsNew) {
    const double code = db::number(item, "MASRAF_KODU");
    // These seven values follow the column order of both statements below. Company and code are
    // appended last, where they fill the WHERE of the UPDATE and the last two columns of the
    // INSERT, so a new column has to be added at the same place in all three.
    const QVariantList values{companyName,
                              item.value(QStringLiteral("MASRAF_ADI")),
                              db::number(item, "FIYAT"),
                              db::number(item, "SABIT_DEGER"),
                              item.value(QStringLiteral("BIRIM")),
                              item.value(QStringLiteral("GIRIS_MUHASEBE_KODU")),
                              item.value(QStringLiteral("CIKIS_MUHASEBE_KODU"))};
    // The transaction and the counter read are inside the lambda, so a repeated run looks at the
    // row again and chooses afresh between UPDATE and INSERT.
    db::retryOnConflict(db, [&] {
        db::Transaction transaction(db);
        const std::optional<QVariant> counter = db::lockChangeCounter(
            db, s("uretim_masraftanimi"), {{s("SIRKOD"), company}, {s("MASRAF_KODU"), code}});
        const bool stored = counter.has_value();
        // The throw leaves before the commit and before any write, so the row already stored keeps
        // its values.
        if (stored && enteredAsNew)
            throw ProductionRefusal(costItemTakenMessage());
        if (stored) {
            // The counter compared here was read in this same transaction. The UPDATE then raises
            // it, which is how a window still holding the earlier value finds out that its copy is
            // stale.
            db::requireUnchangedSince(*counter, item.value(s(db::kChangeCounterColumn)));
            db.exec(QStringLiteral(
                        "UPDATE `uretim_masraftanimi` SET `SIRKETADI` = ?, `MASRAF_ADI` = ?, `FIYAT` = ?, "
                        "`SABIT_DEGER` = ?, `BIRIM` = ?, `GIRIS_MUHASEBE_KODU` = ?, "
                        "`CIKIS_MUHASEBE_KODU` = ?, %1 WHERE `SIRKOD` = ? AND `MASRAF_KODU` = ?")
                        .arg(db::raisedChangeCounter()),
                    values + QVariantList{company, code});
        } else
            db.exec(QStringLiteral(
                        "INSERT INTO `uretim_masraftanimi` (`SIRKETADI`, `MASRAF_ADI`, `FIYAT`, "
                        "`SABIT_DEGER`, `BIRIM`, `GIRIS_MUHASEBE_KODU`, `CIKIS_MUHASEBE_KODU`, `SIRKOD`, "
                        "`MASRAF_KODU`) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    values + QVariantList{company, code});
        transaction.commit();
    });
}

bool deleteCostItem(db::Database& db, const QString& company, double code, const QVariant& loaded) {
    return db::retryOnConflict(db, [&] {
        return db::deleteUnchangedRow(db, s("uretim_masraftanimi"),
                                      {{s("SIRKOD"), company}, {s("MASRAF_KODU"), code}}, loaded);
    });
}

}  // namespace zitra::production
