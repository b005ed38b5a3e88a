#include "documents/family/line_cards.h"

#include <utility>

#include "db/database.h"
#include "documents/family/line_entry.h"

namespace zitra::documents {

namespace {

// The account's figures a line is priced by, joined to the card's statement when the account is asked for.
// The card and the account are read by their keys, named: left to choose, the server weighs every index
// that starts with the company for each of them, which cost more than reading the two rows.
const QString kAccountColumns = QStringLiteral(
    ", a.SATIS AS zitra_account_level, a.ISKONTO AS zitra_account_discount, a.FIRKOD IS NOT NULL AS "
    "zitra_account_found");
const QString kAccountJoin =
    QStringLiteral(" LEFT JOIN firma a FORCE INDEX (PRIMARY) ON a.SIRKOD = ? AND a.FIRKOD = ?");

// The row is taken over, not copied: a card's map of every column is copied whole by a change to a shared
// one.
std::optional<Card> first(std::vector<QVariantMap> rows) {
    if (rows.empty())
        return std::nullopt;
    Card card = std::move(rows.front());
    card.remove(QStringLiteral("zitra_rank"));
    return card;
}

// The statement's text with the account's columns and join, or without them; the join's values go in at
// the join's place among the others.
struct CardQuery {
    QString withoutAccount;
    QString withAccount;
    const QString& text(const std::optional<double>& account) const {
        return account ? withAccount : withoutAccount;
    }
};

// The places of the card's own columns and of a member's extra columns and joins in a card statement.
const QString kCardColumns = QStringLiteral("{card columns}");
const QString kExtraColumns = QStringLiteral("{extra columns}");
const QString kExtraJoins = QStringLiteral("{extra joins}");

QString cardColumns(const QStringList& columns) {
    if (columns.isEmpty())
        return QStringLiteral("s.*");
    QStringList named;
    for (const QString& column : columns) named << QStringLiteral("s.") + db::quoteIdentifier(column);
    return named.join(u", ");
}

QString withExtras(QString sql, const CardExtras& extras) {
    return sql.replace(kCardColumns, cardColumns(extras.cardColumns))
        .replace(kExtraColumns, extras.columns)
        .replace(kExtraJoins, extras.joins);
}

QVariantList accountParams(const QString& company, const std::optional<double>& account) {
    return account ? QVariantList{company, *account} : QVariantList{};
}

CardQuery byCode(const QString& table) {
    const QString sql = QStringLiteral(
        "SELECT {card columns}%1{extra columns} FROM %2 s FORCE INDEX (PRIMARY)%3{extra joins} WHERE "
        "s.SIRKOD = ? AND "
        "s.KODU = ? LIMIT 1");
    return {sql.arg(QString(), table, QString()), sql.arg(kAccountColumns, table, kAccountJoin)};
}

}  // namespace

std::optional<Card> findStockCard(db::Database& db, const QString& company, const QString& typed,
                                  std::optional<double> account, const CardExtras& extras) {
    const std::optional<QString> digits = barcodeDigits(typed);
    if (!digits) {
        static const CardQuery query = byCode(QStringLiteral("stok"));
        return first(db.rows(withExtras(query.text(account), extras),
                             accountParams(company, account) + extras.params + QVariantList{company, typed}));
    }
    // One round trip: the card whose code is the text, else the first card by code whose barcode, then
    // barcode 1 .. 10, is the scanned number; the first probe that finds one decides. Each probe is the least
    // code of its index's entries for the value, which the server reads from the index alone while it plans
    // the statement, and the card is then read by its key. Each probe names its index (the schema step makes
    // them all): left to choose, the server weighs every index that starts with the company in every probe.
    // Ranked rows of a union, materialised and sorted, cost most of a scan's time.
    static const CardQuery probes = [] {
        QStringList probed{
            QStringLiteral("(SELECT MIN(KODU) FROM stok FORCE INDEX (PRIMARY) WHERE SIRKOD = ? AND "
                           "KODU = ?)"),
            QStringLiteral("(SELECT MIN(KODU) FROM stok FORCE INDEX (ix_stok_sirkod_barkodu) WHERE "
                           "SIRKOD = ? AND BARKODU = ?)")};
        for (int n = 1; n <= 10; ++n)
            probed
                << QStringLiteral(
                       "(SELECT MIN(KODU) FROM stok FORCE INDEX (ix_stok_sirkod_barkodu%1) WHERE SIRKOD = ? "
                       "AND BARKODU%1 = ?)")
                       .arg(n);
        const QString sql =
            QStringLiteral(
                "SELECT {card columns}%1{extra columns} FROM stok s FORCE INDEX (PRIMARY)%2{extra joins} "
                "WHERE s.SIRKOD = ? AND s.KODU = COALESCE(%3)")
                .arg(QStringLiteral("%1"), QStringLiteral("%2"), probed.join(QStringLiteral(", ")));
        return CardQuery{sql.arg(QString(), QString()), sql.arg(kAccountColumns, kAccountJoin)};
    }();
    QVariantList params = accountParams(company, account) + extras.params;
    params << company << company << typed << company << digits->toDouble();
    for (int n = 1; n <= 10; ++n) params << company << *digits;
    if (auto card = first(db.rows(withExtras(probes.text(account), extras), params)))
        return card;
    // Text barcodes written with other leading zeros, compared as whole numbers: a scan of the company's
    // cards, taken only on the way to the question to add a card, and in one statement. The first column
    // that matches decides, as the indexed probes do; within it the first card by code.
    static const CardQuery scan = [] {
        QStringList ranks;
        for (int n = 1; n <= 10; ++n)
            ranks << QStringLiteral(
                         "WHEN TRIM(BARKODU%1) REGEXP '^[0-9]+$' AND CAST(TRIM(BARKODU%1) AS "
                         "DECIMAL(65, 0)) = CAST(? AS DECIMAL(65, 0)) THEN %1")
                         .arg(n);
        const QString sql =
            QStringLiteral(
                "SELECT c.*%1 FROM (SELECT CASE %2 END AS zitra_rank, s.* FROM stok s WHERE "
                "SIRKOD = ?) c%3 WHERE c.zitra_rank IS NOT NULL ORDER BY c.zitra_rank, c.KODU "
                "LIMIT 1")
                .arg(QStringLiteral("%1"), ranks.join(u' '), QStringLiteral("%2"));
        return CardQuery{sql.arg(QString(), QString()), sql.arg(kAccountColumns, kAccountJoin)};
    }();
    QVariantList scanParams;
    for (int n = 1; n <= 10; ++n) scanParams << *digits;
    scanParams << company;
    return first(db.rows(scan.text(account), scanParams + accountParams(company, account)));
}

std::optional<Card> findCardWithAccount(db::Database& db, const QString& cardSelect,
                                        const QVariantList& params, const QString& company,
                                        std::optional<double> account) {
    if (!account)
        return first(db.rows(cardSelect, params));
    return first(
        db.rows(QStringLiteral("SELECT f.*%1 FROM (%2) f%3").arg(kAccountColumns, cardSelect, kAccountJoin),
                params + accountParams(company, account)));
}

std::optional<Card> findServiceCard(db::Database& db, const QString& company, const QString& typed,
                                    std::optional<double> account) {
    static const CardQuery query = byCode(QStringLiteral("hizmetkarti"));
    const std::optional<QString> digits = barcodeDigits(typed);
    if (!digits)
        return first(db.rows(withExtras(query.text(account), {}),
                             accountParams(company, account) + QVariantList{company, typed}));
    // The service cards are few: one statement tries the code, the numeric barcode and barcode 1 .. 10, the
    // first that matches deciding, within it the first card by code.
    static const CardQuery barcodes = [] {
        QStringList matches{QStringLiteral("s.KODU = ?"), QStringLiteral("s.BARKODU = ?")};
        QStringList ranks{QStringLiteral("WHEN s.KODU = ? THEN 0"),
                          QStringLiteral("WHEN s.BARKODU = ? THEN 1")};
        for (int n = 1; n <= 10; ++n) {
            matches << QStringLiteral("TRIM(s.BARKODU%1) = ?").arg(n);
            ranks << QStringLiteral("WHEN TRIM(s.BARKODU%1) = ? THEN %2").arg(n).arg(n + 1);
        }
        const QString sql =
            QStringLiteral(
                "SELECT s.*%1 FROM hizmetkarti s%2 WHERE s.SIRKOD = ? AND (%3) "
                "ORDER BY CASE %4 END, s.KODU LIMIT 1")
                .arg(QStringLiteral("%1"), QStringLiteral("%2"), matches.join(u" OR "), ranks.join(u' '));
        return CardQuery{sql.arg(QString(), QString()), sql.arg(kAccountColumns, kAccountJoin)};
    }();
    QVariantList probes{typed, digits->toDouble()};
    for (int n = 1; n <= 10; ++n) probes << *digits;
    return first(db.rows(barcodes.text(account),
                         accountParams(company, account) + QVariantList{company} + probes + probes));
}

std::optional<QVariantMap> takeLineAccount(Card& card) {
    const bool found = card.value(QStringLiteral("zitra_account_found")).toBool();
    const QVariant level = card.take(QStringLiteral("zitra_account_level"));
    const QVariant discount = card.take(QStringLiteral("zitra_account_discount"));
    card.remove(QStringLiteral("zitra_account_found"));
    if (!found)
        return std::nullopt;
    return QVariantMap{{QStringLiteral("SATIS"), level}, {QStringLiteral("ISKONTO"), discount}};
}

namespace {

bool isScaleLabel(const QString& code, const QStringList& prefixes) {
    if (code.size() != 13)
        return false;
    for (const QString& prefix : prefixes)
        if (code.startsWith(prefix))
            return true;
    return false;
}

}  // namespace

QString scaleItemCode(const QString& code, const QStringList& prefixes) {
    if (isScaleLabel(code, prefixes))
        return code.mid(2, 5);
    return code;
}

std::optional<double> scaleLabelQuantity(const QString& code, const QStringList& prefixes) {
    if (!isScaleLabel(code, prefixes))
        return std::nullopt;
    const QString digits = code.mid(7, 5);
    for (const QChar c : digits)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    return double((long double)(digits.toInt()) / 1000);
}

}  // namespace zitra::documents
