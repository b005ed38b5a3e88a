/*
 * Builds the figures behind the analyses as SQL and hands them back as rows keyed by field name.
 * The monthly and general queries share one shape: a select list of twelve conditional month sums
 * and a total, a company and date filter, a list of types, and sums brought to four decimals
 * before they leave. The lists of kinds and of month names are fixed tables whose order matters,
 * since callers pair them by index. The business status stands apart: it reads stock, ledger and
 * paper tables without a date range and nets each account before adding it to one side.
 */
#include "reports/analyses.h"

#include "money/money.h"

namespace zitra::reports {

namespace {

// "SUM(CASE WHEN MONTH(date) = 1 THEN value ELSE 0 END) AS OCAK, ..., SUM(value) AS TOPLAM".
QString monthSums(const QString& date, const QString& value) {
    // Both arguments go into the SQL as text, not as bound values, so they must be column names
    // from the code and never something a user typed.
    QString sums;
    // Month 2 over `TARIH` and `TUTAR` adds "SUM(CASE WHEN MONTH(TARIH) = 2 THEN TUTAR ELSE 0 END)
    // AS SUBAT, ". Months count from 1 here and the field list from 0, hence the `month - 1`.
    for (int month = 1; month <= 12; ++month)
        sums += QStringLiteral("SUM(CASE WHEN MONTH(%1) = %2 THEN %3 ELSE 0 END) AS %4, ")
                    .arg(date)
                    .arg(month)
                    .arg(value, monthFields()[month - 1]);
    // Each month's piece ends in a comma, so the total has to come last to close the list.
    return sums + QStringLiteral("SUM(%1) AS TOPLAM").arg(value);
}

// " AND <column> + 0 IN (?, ?...)": the type compared as a number, whatever the column holds.
QString typeCondition(const QString& column, const std::vector<int>& types, QVariantList& params) {
    // The values are appended to `params` as the marks are written, so this must be called once
    // the values of all earlier marks are in the list. Types 20, 100 and 225 give "IN (?, ?, ?)"
    // and three more values. `types` needs at least one entry, or the list comes out empty.
    QString marks;
    for (int type : types) {
        marks += marks.isEmpty() ? QStringLiteral("?") : QStringLiteral(", ?");
        params << type;
    }
    return QStringLiteral(" AND %1 + 0 IN (%2)").arg(column, marks);
}

// Sums come back as the database adds them; each is taken to ten-thousandths, as every amount is kept.
void roundSums(QVariantMap& row) {
    // A field that is null or absent reads as 0, so after this the row holds a number in all
    // thirteen fields, even if it started out empty.
    for (const QString& field : monthFields() + QStringList{QStringLiteral("TOPLAM")})
        row.insert(field, money::Money::fromDouble(row.value(field).toDouble()).toDouble());
}

// Takes the rows by value, so a query's result can be passed straight in, changed in place and
// returned.
std::vector<QVariantMap> roundedSums(std::vector<QVariantMap> rows) {
    for (QVariantMap& row : rows) roundSums(row);
    return rows;
}

// SUM over no rows is null, which becomes 0 here; callers can't tell "nothing found" from a true
// zero.
double statusSum(db::Database& db, const QString& sql, const QVariantList& params) {
    return money::Money::fromDouble(db.scalar(sql, params).toDouble()).toDouble();
}

}  // namespace

// The position in this list is what links a tab to its grid and its query in both windows, so a
// new kind needs no other change there, while a reordering moves the tabs. A kind without a third
// value leaves `accountsOnly` false.
const std::vector<AnalysisKind>& amountAnalyses() {
    static const std::vector<AnalysisKind> kinds{{"Satış Toplamı", {20, 100, 225}, true},
                                                 {"Satış İade  Toplamı", {21}},
                                                 {"Alış  Toplamı", {10, 224}, true},
                                                 {" Alış İade  Toplamı", {11}},
                                                 {"Tahsilat", {22}},
                                                 {"Ödeme", {23}},
                                                 {"Müşteri Çeki", {27}},
                                                 {"Firma Çeki", {26}},
                                                 {"Müşteri Senet", {29}},
                                                 {"Firma Senet", {28}}};
    return kinds;
}

// Holds the same type numbers as the first four ledger analyses, but they are matched against
// `FISTUR` of the lines instead of `ISLEMTURU`.
const std::vector<AnalysisKind>& quantityAnalyses() {
    static const std::vector<AnalysisKind> kinds{{"Satış", {20, 100, 225}, true},
                                                 {"Satış İade", {21}},
                                                 {"Alış", {10, 224}, true},
                                                 {"Alış İade", {11}}};
    return kinds;
}

// These names serve both as the SQL aliases and as the keys under which the rows are read back, so
// the two can't drift apart. Index 0 is January.
const QStringList& monthFields() {
    static const QStringList fields{
        QStringLiteral("OCAK"),   QStringLiteral("SUBAT"),   QStringLiteral("MART"),
        QStringLiteral("NISAN"),  QStringLiteral("MAYIS"),   QStringLiteral("HAZIRAN"),
        QStringLiteral("TEMMUZ"), QStringLiteral("AGUSTOS"), QStringLiteral("EYLUL"),
        QStringLiteral("EKIM"),   QStringLiteral("KASIM"),   QStringLiteral("ARALIK")};
    return fields;
}

// Must keep the order and length of monthFields(), because grids and charts take the field and its
// heading by the same index.
const QStringList& monthCaptions() {
    static const QStringList captions{
        QStringLiteral("Ocak"),   QStringLiteral("Şubat"),   QStringLiteral("Mart"),
        QStringLiteral("Nisan"),  QStringLiteral("Mayıs"),   QStringLiteral("Haziran"),
        QStringLiteral("Temmuz"), QStringLiteral("Ağustos"), QStringLiteral("Eylül"),
        QStringLiteral("Ekim"),   QStringLiteral("Kasım"),   QStringLiteral("Aralık")};
    return captions;
}

std::vector<QVariantMap> monthlyAmounts(db::Database& db, const QString& company, const QDate& from,
                                        const QDate& to, const AnalysisKind& kind, bool accountsOnly) {
    // The values stand in the order of their marks: company, start, end, then the types. The month
    // sums come earlier in the text but hold no marks, so they don't disturb that order.
    QVariantList params{company, from, to};
    QString sql = QStringLiteral(
                      "SELECT FIRKOD, FIRMAADI, %1 FROM carihareket WHERE SIRKOD = ? AND TARIH BETWEEN ? "
                      "AND ?")
                      .arg(monthSums(QStringLiteral("TARIH"), QStringLiteral("TUTAR")));
    sql += typeCondition(QStringLiteral("ISLEMTURU"), kind.types, params);
    if (accountsOnly)
        sql += QStringLiteral(" AND FIRKOD > 0");
    // The name is part of the group, so an account whose rows carry two spellings of its name
    // comes back as two rows with the same code, each with its own sums.
    sql += QStringLiteral(" GROUP BY FIRKOD, FIRMAADI ORDER BY FIRKOD, FIRMAADI");
    return roundedSums(db.rows(sql, params));
}

std::vector<QVariantMap> monthlyQuantities(db::Database& db, const QString& company, const QDate& from,
                                           const QDate& to, const AnalysisKind& kind) {
    QVariantList params{company, from, to};
    QString sql =
        QStringLiteral("SELECT MALKODU, MALADI, %1 FROM stkdet WHERE SIRKOD = ? AND FISTAR BETWEEN ? AND ?")
            .arg(monthSums(QStringLiteral("FISTAR"), QStringLiteral("MIKTAR")));
    // The line table has its own names for date, type and value, but the steps and the order of
    // values are those of monthlyAmounts().
    sql += typeCondition(QStringLiteral("FISTUR"), kind.types, params);
    // Here the kind's own flag decides, unlike monthlyAmounts(): sales and purchases leave out
    // lines without an account code above 0, while the returns take every line.
    if (kind.accountsOnly)
        sql += QStringLiteral(" AND FIRKOD > 0");
    sql += QStringLiteral(" GROUP BY MALKODU, MALADI ORDER BY MALKODU, MALADI");
    return roundedSums(db.rows(sql, params));
}

QVariantMap generalTotals(db::Database& db, const QString& company, const QDate& from, const QDate& to,
                          const AnalysisKind& kind) {
    QVariantList params{company, from, to};
    QString sql = QStringLiteral("SELECT %1 FROM carihareket WHERE SIRKOD = ? AND TARIH BETWEEN ? AND ?")
                      .arg(monthSums(QStringLiteral("TARIH"), QStringLiteral("TUTAR")));
    sql += typeCondition(QStringLiteral("ISLEMTURU"), kind.types, params);
    if (kind.accountsOnly)
        sql += QStringLiteral(" AND FIRKOD > 0");
    // Without GROUP BY the query yields one row even if nothing matches, with null sums;
    // roundSums() turns these into zeros, so the caller gets a full row either way.
    std::vector<QVariantMap> rows = db.rows(sql, params);
    QVariantMap row = rows.empty() ? QVariantMap() : rows.front();
    roundSums(row);
    return row;
}

std::vector<QVariantMap> businessStatus(db::Database& db, const QString& company) {
    const QVariantList own{company};
    // Adds the same column of two tables, the second narrowed to the given types. Table, column
    // and type list are put into the SQL as text, which is why they come as literals from the
    // calls below; the company stays a bound value.
    const auto papers = [&](const char* carried, const char* column, const char* current, const char* types) {
        const QString carriedSql = QStringLiteral("SELECT SUM(%1) FROM %2 WHERE SIRKOD = ? AND TIP = 'B'")
                                       .arg(QString::fromLatin1(column), QString::fromLatin1(carried));
        const QString currentSql =
            QStringLiteral("SELECT SUM(%1) FROM %2 WHERE SIRKOD = ? AND TIP = 'B' AND FISTUR IN (%3)")
                .arg(QString::fromLatin1(column), QString::fromLatin1(current), QString::fromLatin1(types));
        return (money::Money::fromDouble(statusSum(db, carriedSql, own)) +
                money::Money::fromDouble(statusSum(db, currentSql, own)))
            .toDouble();
    };
    // Items with no stock or a negative quantity are left out, so a quantity of -5 doesn't lower
    // the value of the others.
    const double stockValue = statusSum(
        db, QStringLiteral("SELECT SUM(MEVCUT * ALISFIYAT) FROM stok WHERE SIRKOD = ? AND MEVCUT > 0"), own);
    // Each account's balance over all its ledger rows, of any date.
    money::Money receivable, payable;
    // Tell whether any account fell on that side, so that its cell can stay empty instead of
    // showing 0.
    bool anyReceivable = false, anyPayable = false;
    // Grouped by code alone, so rows with different spellings of a name still net into one
    // balance.
    for (const QVariantMap& account : db.rows(
             QStringLiteral("SELECT SUM(BORC) AS BORCLAR, SUM(ALACAK) AS ALACAKLAR FROM carihareket WHERE "
                            "SIRKOD = ? GROUP BY FIRKOD"),
             own)) {
        const money::Money balance =
            money::Money::fromDouble(account.value(QStringLiteral("BORCLAR")).toDouble()) -
            money::Money::fromDouble(account.value(QStringLiteral("ALACAKLAR")).toDouble());
        // Accounts are not netted against each other. Debits of 500 against credits of 200 add 300
        // to the receivables; 100 against 250 is a balance of -150 and, being subtracted, adds 150
        // to the payables. An account at exactly zero counts on neither side.
        if (balance > money::Money()) {
            receivable += balance;
            anyReceivable = true;
        } else if (balance < money::Money()) {
            payable -= balance;
            anyPayable = true;
        }
    }
    // `debit` picks the column that gets the value; the other gets a null value, not 0, so it
    // stays empty.
    const auto row = [](const char* caption, bool debit, const QVariant& value) {
        return QVariantMap{{QStringLiteral("ACIKLAMA"), QString::fromUtf8(caption)},
                           {QStringLiteral("BORC"), debit ? value : QVariant()},
                           {QStringLiteral("ALACAK"), debit ? QVariant() : value}};
    };
    // The paper sums are queried while this list is built. They show 0 when nothing is found,
    // since statusSum() gives 0 for a null sum.
    return {
        row("Stok Değeri Alis Fiyati Üzerinden", false, stockValue),
        row("İşletmenin  Açık Alacakları", false,
            anyReceivable ? QVariant(receivable.toDouble()) : QVariant()),
        row("İşletmenin Açık Borçları", true, anyPayable ? QVariant(payable.toDouble()) : QVariant()),
        row("İşletmenin Çek Borçları", true, papers("firmacekdetay", "TUTAR", "cekdetay", "26")),
        row("İşletmenin Senet Borçları Toplamı", true,
            papers("firmasenetdetay", "TUTAR", "senetdetay", "28")),
        row("İşletmenin Çek Alacakları", false, papers("mustericekdetay", "TUTAR", "cekdetay", "27")),
        row("İşletmenin Senet Alacaklar", false, papers("musterisenetdetay", "KALAN", "senetdetay", "29")),
        row("Bankadaki Çek Alacakları", false,
            papers("bankacarihesabacekdetay", "TUTAR", "cekdetay", "100, 101"))};
}

}  // namespace zitra::reports
