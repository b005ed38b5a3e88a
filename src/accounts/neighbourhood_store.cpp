/*
 * Reads and writes the neighbourhood table and reads the provinces and districts it is chosen
 * from. A change of a row is a delete and an insert, since its columns are all key.
 */
#include "accounts/neighbourhood_store.h"

#include "db/transaction.h"

namespace zitra::accounts {

std::vector<QVariantMap> neighbourhoodRows(db::Database& db) {
    return db.rows(
        QStringLiteral("SELECT ILKODU, ILCEADI, MAHALE FROM mahaletanimi ORDER BY ILKODU, ILCEADI, MAHALE"));
}

std::vector<QVariantMap> provinces(db::Database& db) {
    return db.rows(QStringLiteral("SELECT ILKODU, ILADI FROM iltanimi ORDER BY ILADI"));
}

std::vector<QVariantMap> districtsOf(db::Database& db, const QString& province) {
    return db.rows(QStringLiteral("SELECT ILCE FROM ilcetanimi WHERE ILKODU = ? ORDER BY ILCE"), {province});
}

void saveNeighbourhood(db::Database& db, const Neighbourhood& entry,
                       const std::optional<Neighbourhood>& replaced) {
    // The commit is reached only when both statements went through. Deleting first also frees the
    // key, so saving a taken row unchanged doesn't collide with itself.
    db::Transaction transaction(db);
    if (replaced)
        deleteNeighbourhood(db, *replaced);
    db.exec(QStringLiteral("INSERT INTO mahaletanimi (ILKODU, ILCEADI, MAHALE) VALUES (?, ?, ?)"),
            {entry.province, entry.district, entry.name});
    transaction.commit();
}

// A row no longer on file matches nothing, which is not an error.
void deleteNeighbourhood(db::Database& db, const Neighbourhood& row) {
    db.exec(QStringLiteral("DELETE FROM mahaletanimi WHERE ILKODU = ? AND ILCEADI = ? AND MAHALE = ?"),
            {row.province, row.district, row.name});
}

}  // namespace zitra::accounts
