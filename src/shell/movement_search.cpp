#include "shell/movement_search.h"

#include "browse/name_search.h"

namespace zitra::shell {

namespace {

const QString kAccountColumns = QStringLiteral(
    "SELECT FIRKOD, FIRMAADI, ADRES1, SEHIR, TELEFON1, YETKILI, DURUMU, ULKE, ACIKLAMA FROM firma ");

}  // namespace

std::vector<QVariantMap> movementsOfAccount(db::Database& db, const QString& company, double account) {
    return db.rows(QStringLiteral("SELECT * FROM carihareket WHERE SIRKOD = ? AND FIRKOD = ? ORDER BY TARIH"),
                   {company, account});
}

std::vector<QVariantMap> movementsOfDocument(db::Database& db, const QString& company, double account,
                                             const QString& documentNumber) {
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
                                        const QString& typed) {
    const auto& kinds = accountSearchKinds();
    const AccountSearchKind& chosen = kinds[size_t(std::clamp(kind, 0, int(kinds.size()) - 1))];
    const QString column = QString::fromLatin1(chosen.column);
    const browse::SearchTerm term =
        browse::searchTerm(QStringLiteral("firma"), {}, {column, column == QLatin1String("FIRMAADI")}, typed);
    return db.rows(kAccountColumns + browse::indexHint(term.index) +
                       QStringLiteral(" WHERE SIRKOD = ? AND ") + term.condition +
                       QStringLiteral(" ORDER BY FIRMAADI"),
                   QVariantList{company} + term.params);
}

}  // namespace zitra::shell
