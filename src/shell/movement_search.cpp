/*
 * Builds and runs the read queries behind the movement lists and the account list. The movement
 * queries are fixed texts with bound values, while the account query is put together from the
 * chosen column, the typed words and the page wanted. No results are kept between calls, so each
 * page is a query of its own and relies on a stable sort order.
 */
#include "shell/movement_search.h"

#include "browse/name_search.h"

namespace zitra::shell {

namespace {

// Ends right after the table name and a space, because the index hint must follow the table
// directly.
const QString kAccountColumns = QStringLiteral(
    "SELECT FIRKOD, FIRMAADI, ADRES1, SEHIR, TELEFON1, YETKILI, DURUMU, ULKE, ACIKLAMA FROM firma ");

}  // namespace

std::vector<QVariantMap> movementsOfAccount(db::Database& db, const QString& company, double account) {
    return db.rows(QStringLiteral("SELECT * FROM carihareket WHERE SIRKOD = ? AND FIRKOD = ? ORDER BY TARIH"),
                   {company, account});
}

std::vector<QVariantMap> movementsOfDocument(db::Database& db, const QString& company, double account,
                                             const QString& documentNumber) {
    // The document number is compared even when empty; it does not widen the search to the whole
    // account.
    return db.rows(QStringLiteral("SELECT * FROM carihareket WHERE SIRKOD = ? AND FIRKOD = ? AND BELGENO = ? "
                                  "ORDER BY TARIH"),
                   {company, account, documentNumber});
}

const std::vector<AccountSearchKind>& accountSearchKinds() {
    static const std::vector<AccountSearchKind> kinds = {
        {"Cari  Ünvana Göre", "FIRMAADI"},       {"Cari  Koduna Göre", "FIRKOD"},
        {"Cari  Adrese  Göre", "ADRES1"},        {"Cari  Şehir'e   Göre", "SEHIR"},
        {"Cari  Yetkili Adına Göre", "YETKILI"}, {"Cari  Tel No'ya Göre", "TELEFON1"},
    };
    return kinds;
}

std::vector<QVariantMap> searchAccounts(db::Database& db, const QString& company, int kind,
                                        const QString& typed, int offset, int count) {
    const auto& kinds = accountSearchKinds();
    // A combo box with nothing chosen gives -1, which becomes kind 0; an index past the end, such
    // as 9, becomes 5, the last.
    const AccountSearchKind& chosen = kinds[size_t(std::clamp(kind, 0, int(kinds.size()) - 1))];
    const QString column = QString::fromLatin1(chosen.column);
    const browse::SearchTerm term = browse::withinCompany(
        browse::searchTerm(QStringLiteral("firma"), {}, {column, column == QLatin1String("FIRMAADI")}, typed),
        QStringLiteral("SIRKOD"), company);
    // By name: the name's search key where the search reads its index (its order ends the read at the page's
    // end), the code last so that pages follow one another.
    QString sql = kAccountColumns + browse::indexHint(term.index) + QStringLiteral(" WHERE ") +
                  term.condition +
                  QStringLiteral(" ORDER BY %1, FIRKOD")
                      .arg(term.order.isEmpty() ? QStringLiteral("FIRMAADI") : term.order);
    // With count 50 and offset 100 this adds LIMIT 50 OFFSET 100. With count 0 and offset 100 the
    // largest unsigned 64-bit number serves as the limit, since OFFSET needs a LIMIT before it.
    // With both 0 nothing is added.
    if (count > 0)
        sql += QStringLiteral(" LIMIT %1 OFFSET %2").arg(count).arg(offset);
    else if (offset > 0)
        sql += QStringLiteral(" LIMIT 18446744073709551615 OFFSET %1").arg(offset);
    return db.rows(sql, term.params);
}

}  // namespace zitra::shell
