/*
 * Proposes codes and reads, checks, writes and deletes service cards, within one company at a
 * time. Save and delete follow the same course: inside db::retryOnConflict they open a
 * transaction, lock the card through its change counter, test again what may have changed since
 * the window loaded it, write the card and an audit row, and commit. A refusal is returned as a
 * value before the commit, whereas a stale card or database trouble leaves as an exception. The
 * checks that need no database run ahead of the transaction.
 */
#include "documents/service-invoice/service_cards.h"

#include "documents/service-invoice/service_movements.h"

#include <QRegularExpression>

#include "db/change_counter.h"
#include "db/transaction.h"
#include "format/number_text.h"
#include "stock/audit_log.h"

namespace zitra::documents {

namespace {

const QString kCardTable = QStringLiteral("hizmetkarti");

// The code is stored as a number in OZELKODU too: digits only, and no more than the code field holds.
bool wholeServiceCode(const QString& code) {
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,13}$"));
    return digits.match(code).hasMatch();
}

// Called before the commit, so that the card's change and its audit row stand or fall together.
// Code 12 with the name ABC gives "KODU12 ADI ABC" followed by what was done.
void auditServiceCard(db::Database& db, const ServiceCardUser& who, const QString& state, const QString& code,
                      const QString& name, const QString& what) {
    stock::appendAuditRow(db, {who.company, who.now, state, QStringLiteral("HİZMET KARTI"), who.userName,
                               QStringLiteral("KODU") + code + QStringLiteral(" ADI ") + name + what});
}

// Asked only when a row already exists, so a new card can be saved under other roles too.
bool editsStored(const QString& role) {
    return role == QLatin1String("S") || role == QLatin1String("A");
}

}  // namespace

// Compares numbers and not texts: after the codes 9 and 10 it proposes 11, where text order would
// put "9" last. The number is not reserved, so two windows can propose the same one; the save then
// refuses the later card.
QString proposedServiceCode(db::Database& db, const QString& company) {
    const double highest =
        db.scalar(QStringLiteral("SELECT COALESCE(MAX(OZELKODU), 0) FROM hizmetkarti WHERE SIRKOD = ?"),
                  {company})
            .toDouble();
    return QString::number(qint64(highest) + 1);
}

// For 80 and 100 the result is 100 / 80 * 100 - 100 = 25. A markup below 1 does not count as set:
// 200 and 201 give 0.5, which the next call may replace. The negated comparison also returns
// rezerv unchanged when a price is not a number.
double serviceMarkup(double rezerv, double purchaseWithVat, double saleWithVat) {
    if (rezerv >= 1 || purchaseWithVat == 0 || saleWithVat == 0 || !(purchaseWithVat < saleWithVat))
        return rezerv;
    return double((long double)(saleWithVat) / purchaseWithVat * 100 - 100);
}

// Takes every column, so the window also gets values it does not edit, such as the quantities that
// decide whether the code is locked.
std::optional<QVariantMap> readServiceCard(db::Database& db, const QString& company, const QString& code) {
    const auto rows =
        db.rows(QStringLiteral("SELECT * FROM hizmetkarti WHERE SIRKOD = ? AND KODU = ?"), {company, code});
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

// The first failing check is the one returned, so an empty name is told before a missing unit.
std::optional<ServiceCardRefusal> saveServiceCard(db::Database& db, const ServiceCardUser& who,
                                                  const ServiceCardEntry& entry) {
    const QString code = entry.code.trimmed();
    const QVariantMap& r = entry.record;
    // A column missing from the record reads as empty text here and as 0 in num.
    const auto text = [&r](const char* column) { return r.value(QString::fromLatin1(column)).toString(); };
    const auto num = [&r](const char* column) { return r.value(QString::fromLatin1(column)).toDouble(); };
    if (code.isEmpty())
        return ServiceCardRefusal{QStringLiteral("Ekranda Kayıtedilecek Bilgi Yok"), QStringLiteral("KODU")};
    const QString name = text("ADI").trimmed();
    if (name.isEmpty())
        return ServiceCardRefusal{QStringLiteral("Hizmet Adı  Boş Olamaz !"), QStringLiteral("ADI")};
    if (text("BIRIM").trimmed().isEmpty())
        return ServiceCardRefusal{QStringLiteral("Ana Birim Boş Olamaz !"), QStringLiteral("BIRIM")};
    if (!wholeServiceCode(code))
        return ServiceCardRefusal{QStringLiteral("Hizmet Kodu Sayısal Olmalıdır"), QStringLiteral("KODU")};

    const double saleWithVat = num("SFIYAT1TEMP");
    // A sale price without VAT below 0.01 counts as not entered: 0 beside 118 with VAT stores 118
    // in both columns.
    const double sale = num("SFIYAT1") < 0.01 ? saleWithVat : num("SFIYAT1");
    const QString currency = text("DOVIZTURU").isEmpty() ? who.localCurrency : text("DOVIZTURU");
    const QString kind = text("STOKTIP_ADI").isEmpty() ? QStringLiteral("MAMUL") : text("STOKTIP_ADI");
    // The body may run again after a conflict, so each run opens its own transaction and reads the
    // counter anew; what was prepared above stays the same between runs.
    return db::retryOnConflict(db, [&]() -> std::optional<ServiceCardRefusal> {
        db::Transaction transaction(db);
        // Empty when the code has no row; this, and not loadedStored, decides below between update
        // and insert.
        const std::optional<QVariant> stored = db::lockChangeCounter(
            db, kCardTable, {{QStringLiteral("SIRKOD"), who.company}, {QStringLiteral("KODU"), code}});
        // The window found no card under this code, yet there is one now. Going on would overwrite
        // a card its user has not seen.
        if (stored && !entry.loadedStored)
            return ServiceCardRefusal{QStringLiteral("Bu Hizmet Kodu Daha Önce Kullanılmış"),
                                      QStringLiteral("KODU")};
        if (stored && !editsStored(who.role))
            return ServiceCardRefusal{QStringLiteral("Değiştirme Yetkiniz Yok"), {}};
        if (stored)
            db::requireUnchangedSince(*stored, entry.loadedCounter);
        // A group since deleted is none.
        const double group =
            db.scalar(QStringLiteral("SELECT COALESCE(MAX(KODU), 0) FROM gruphizmet WHERE SIRKOD = ? AND "
                                     "KODU = ?"),
                      {who.company, num("GRUPKODU")})
                .toDouble();
        // One value for each question mark in the assignments below, in the same order; company
        // and code for the WHERE clause are appended at the call. group is 0 when its query
        // matched no row, since MAX then gives NULL and COALESCE turns that into 0.
        const QVariantList values{name,
                                  text("BIRIM"),
                                  group,
                                  num("KDV"),
                                  num("USDALIS"),
                                  num("ALISFIYAT"),
                                  sale,
                                  saleWithVat,
                                  r.value(QStringLiteral("STOKOZELIK")),
                                  num("REZERV"),
                                  QStringLiteral("Aktif"),
                                  currency,
                                  kind,
                                  code.toDouble()};
        // The two stock values are worked out by the database from the row's current columns, not
        // from the loaded record, so quantities booked meanwhile count: MEVCUT 4 and ORTALISFIYATI
        // 25 give 100. NULL counts as 0.
        const QString assignments = QStringLiteral(
            "ADI = ?, BIRIM = ?, GRUPKODU = ?, KDV = ?, USDALIS = ?, ALISFIYAT = ?, SFIYAT1 = ?, SFIYAT1TEMP "
            "= ?, "
            "STOKOZELIK = ?, REZERV = ?, RENK_KODU = ?, DOVIZTURU = ?, STOKTIP_ADI = ?, OZELKODU = ?, "
            "STOKBAKIYESITUTARI = COALESCE(MEVCUT, 0) * COALESCE(ORTALISFIYATI, 0), "
            "STOKBAKIYESITUTARIDVZ = COALESCE(MEVCUT, 0) * COALESCE(ORTALISFIYATIDVZ, 0)");
        if (stored) {
            // The change counter is raised in the same statement, so a window that loaded the card
            // earlier is turned away at its own save.
            db.exec(QStringLiteral("UPDATE hizmetkarti SET %1, %2 WHERE SIRKOD = ? AND KODU = ?")
                        .arg(assignments, db::raisedChangeCounter()),
                    values + QVariantList{who.company, code});
            auditServiceCard(db, who, QStringLiteral("DÜZELTİLDİ"), code, name,
                             QStringLiteral(" İsimli Stokta Düzenleme Yapıldı"));
        } else {
            // Creates the bare key first, so that the shared assignments fill a new card exactly
            // as they fill a stored one. A card that was loaded and then deleted elsewhere also
            // comes here and is entered again.
            db.exec(QStringLiteral("INSERT INTO hizmetkarti (SIRKOD, KODU) VALUES (?, ?)"),
                    {who.company, code});
            db.exec(
                QStringLiteral("UPDATE hizmetkarti SET %1 WHERE SIRKOD = ? AND KODU = ?").arg(assignments),
                values + QVariantList{who.company, code});
            auditServiceCard(db, who, QStringLiteral("EKLENDİ"), code, name,
                             QStringLiteral(" İsimli Stok Eklendi"));
        }
        transaction.commit();
        return std::nullopt;
    });
}

bool serviceCardInUse(db::Database& db, const QString& company, const QString& code) {
    return db
        .scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM stkdet WHERE SIRKOD = ? AND MALKODU = ? AND %1)")
                    .arg(QString::fromLatin1(kServiceLinesCondition)),
                {company, code})
        .toBool();
}

// Tests neither the role nor asks the question; the caller must have done both.
std::optional<QString> deleteServiceCard(db::Database& db, const ServiceCardUser& who, const QString& code,
                                         const QString& name, const QVariant& loadedCounter) {
    return db::retryOnConflict(db, [&]() -> std::optional<QString> {
        db::Transaction transaction(db);
        const std::optional<QVariant> stored = db::lockChangeCounter(
            db, kCardTable, {{QStringLiteral("SIRKOD"), who.company}, {QStringLiteral("KODU"), code}});
        // An invoice saved while the question was open names it now.
        if (serviceCardInUse(db, who.company, code))
            return QString::fromUtf8(kServiceInUseMessage);
        // Without a row there is no counter to compare and nothing to delete; the audit row is
        // written all the same and the call succeeds.
        if (stored) {
            db::requireUnchangedSince(*stored, loadedCounter);
            db.exec(QStringLiteral("DELETE FROM hizmetkarti WHERE SIRKOD = ? AND KODU = ?"),
                    {who.company, code});
        }
        auditServiceCard(db, who, QStringLiteral("HİZMET KARTI SİLİNDİ"), code, name,
                         QStringLiteral(" İsimli Stok Silindi"));
        transaction.commit();
        return std::nullopt;
    });
}

}  // namespace zitra::documents
