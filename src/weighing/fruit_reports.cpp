/*
 * Reads and totals the crate, weighbridge slip, ledger and transport tables for the report
 * windows, and writes recalculated waste figures back to slips. Most functions are a single query
 * whose values must follow the order of its question marks. The cumulative is built in steps:
 * cumulativeFigures gathers the sums, fruitCumulative turns them into rows, settleCumulativeRow
 * adds the money and the balance, and wholeTypeOf folds the same sums into a closing row. Slip
 * changes go through recountSlip, which applyWasteRate runs for a list of slips inside an outer
 * transaction.
 */
#include "weighing/fruit_reports.h"

#include <QHash>

#include "db/change_counter.h"
#include "db/row_values.h"
#include "db/transaction.h"
#include "text/source_text.h"
#include "weighing/slip_recalc.h"
#include "weighing/slip_rows.h"

namespace zitra::weighing {

namespace {

using db::number;
using text::s;

// These conditions are spliced into SQL text, as a WHERE part in ledgerSum and inside SUM and IF
// in cumulativeFigures. That second query also lists '22', '23' and '26' in its own WHERE, so a
// movement type added here has to be added there as well or its rows are never read.
const char* const kPayments = "ISLEMTURU IN ('23', '26')";
const char* const kCollections = "ISLEMTURU = '22'";

// A null or missing result converts to 0.
double sumOf(db::Database& db, const QString& sql, const QVariantList& params) {
    return db.scalar(sql, params).toDouble();
}

// The fruit account's slip condition: company, dates, account, fruit range.
QString accountSlipCondition() {
    return s("SIRKOD = ? AND GIRISTARIHI BETWEEN ? AND ? AND FIRKOD = ? AND MALKODU BETWEEN ? AND ?");
}

// The six values in the order of the question marks in accountSlipCondition, ledgerSum and
// paidTransportOf. A condition added to one of those queries needs this list, and so the other
// two, changed with it.
QVariantList accountParams(const FruitAccountFilter& f) {
    return {f.company, f.dates.from, f.dates.to, f.account, f.fruits.from, f.fruits.to};
}

// `types` goes into the text through arg because a whole condition cannot be bound as a value;
// pass only fixed conditions such as kPayments, never input.
double ledgerSum(db::Database& db, const FruitAccountFilter& f, const char* types) {
    return sumOf(
        db,
        s("SELECT COALESCE(SUM(TUTAR), 0) FROM carihareket WHERE SIRKOD = ? AND TARIH BETWEEN ? AND ? "
          "AND FIRKOD = ? AND MALKODU BETWEEN ? AND ? AND %1")
            .arg(QString::fromLatin1(types)),
        accountParams(f));
}

// Selects by GIRISTARIHI, whereas the cumulative's paid transport goes by ODEMETARIHI, so the two
// reports can show different sums for the same dates.
double paidTransportOf(db::Database& db, const FruitAccountFilter& f) {
    return sumOf(
        db,
        s("SELECT COALESCE(SUM(ODENENNAKLIYE), 0) FROM nakliye WHERE SIRKOD = ? AND GIRISTARIHI BETWEEN ? "
          "AND ? AND FIRKOD = ? AND MALKODU BETWEEN ? AND ? AND KONT = 'EVET'"),
        accountParams(f));
}

// Per account figures of the cumulative, keyed by FIRKOD.
struct AccountFigures {
    QString name;
    double value = 0;
};

// Expects columns FIRKOD, FIRMAADI and DEGER. Rows are added up by FIRKOD alone, so an account
// that comes back under two names ends as one entry with both values summed and the first
// non-empty name kept.
QHash<double, AccountFigures> grouped(db::Database& db, const QString& sql, const QVariantList& params) {
    QHash<double, AccountFigures> figures;
    for (const QVariantMap& row : db.rows(sql, params)) {
        AccountFigures& f = figures[number(row, "FIRKOD")];
        if (f.name.isEmpty())
            f.name = row.value(s("FIRMAADI")).toString();
        f.value += number(row, "DEGER");
    }
    return figures;
}

// The figures of the cumulative for one account type, grouped per account or (closing) over the type.
struct CumulativeFigures {
    std::vector<QVariantMap> intake;  // FIRKOD, FIRMAADI, NET, MIKTAR, MALBEDELI
    // An account without rows has no entry, and value() then yields a zero figure. For a whole
    // type the single key is 0.
    QHash<double, AccountFigures> payments, collections, paidTransport, unpaidTransport;
    QHash<double, QVariantMap> lastDay;  // GUNLUK, GUNLUKTOPLAM
};

// With perAccount the sums are split by account; without it each query covers the whole type and
// returns its figures under FIRKOD 0.
CumulativeFigures cumulativeFigures(db::Database& db, const CumulativeFilter& f, double type,
                                    bool perAccount) {
    // The constant columns give the whole-type queries the same shape as the grouped ones, so the
    // same code reads both. Without a GROUP BY an aggregate query returns one row even when
    // nothing matches, which is why fruitCumulative may take the front of intake.
    const QString by = perAccount ? s("FIRKOD, FIRMAADI") : s("0 AS FIRKOD, '' AS FIRMAADI");
    const QString groupBy = perAccount ? s(" GROUP BY FIRKOD, FIRMAADI") : QString();
    // Shared by the queries below, whose placeholders therefore all begin with company, two dates,
    // fruit and type; further values are appended after these.
    const QVariantList params{f.company, f.dates.from, f.dates.to, f.fruit, type};
    // The slips and the ledger rows are read by the indexes named: where most of a company's rows are of one
    // fruit and type, the server's estimates favour walking all its rows by account or slip number, ten times
    // slower than these ranges, which hold exactly the rows summed and every column the sums need.
    CumulativeFigures figures;
    // MIKTAR is the sum of FIRESIZ, not of NET. The name order set here is also the order of the
    // report's first rows.
    figures.intake =
        db.rows(s("SELECT %1, SUM(NET) AS NET, SUM(FIRESIZ) AS MIKTAR, SUM(TUTAR) AS MALBEDELI FROM "
                  "kantargiris FORCE INDEX (ix_sirkod_malkodu_hesapturu_tarih) WHERE SIRKOD = ? AND "
                  "GIRISTARIHI BETWEEN ? AND ? AND MALKODU = ? AND HESAPTURU = ?%2%3")
                    .arg(by, groupBy, perAccount ? s(" ORDER BY FIRMAADI") : QString()),
                params);
    // Payments and collections in one reading of the ledger's index of item, type and movement; the
    // account's name comes from its card.
    const QString sums =
        s("SUM(IF(%1, TUTAR, 0)) AS ODENEN, SUM(IF(%2, TUTAR, 0)) AS TAHSIL, SUM(%1) AS "
          "ODEMESAYISI, SUM(%2) AS TAHSILSAYISI FROM carihareket FORCE INDEX (by_item_type) WHERE SIRKOD = ? "
          "AND TARIH BETWEEN ? AND ? AND MALKODU = ? AND HESAPTURU = ? AND ISLEMTURU IN ('22', '23', '26')")
            .arg(QString::fromLatin1(kPayments), QString::fromLatin1(kCollections));
    // The subquery's placeholders come first in the text, so the company for the join is bound
    // last. Grouping by FIRKOD alone gives one row per account, and the left join keeps accounts
    // that have no card, with an empty name.
    const std::vector<QVariantMap> ledger =
        perAccount
            ? db.rows(s("SELECT g.*, COALESCE(f.FIRMAADI, '') AS FIRMAADI FROM (SELECT FIRKOD, %1 GROUP BY "
                        "FIRKOD) g LEFT JOIN firma f ON f.SIRKOD = ? AND f.FIRKOD = g.FIRKOD")
                          .arg(sums),
                      params + QVariantList{f.company})
            : db.rows(s("SELECT 0 AS FIRKOD, '' AS FIRMAADI, %1").arg(sums), params);
    for (const QVariantMap& row : ledger) {
        const double account = number(row, "FIRKOD");
        const QString name = row.value(s("FIRMAADI")).toString();
        // The count decides, not the sum: SUM over a condition adds 1 for each matching row. An
        // account with collections only thus stays out of payments, while one whose payments add
        // up to 0 is still entered and can get its row in fruitCumulative.
        if (number(row, "ODEMESAYISI") > 0)
            figures.payments.insert(account, {name, number(row, "ODENEN")});
        if (number(row, "TAHSILSAYISI") > 0)
            figures.collections.insert(account, {name, number(row, "TAHSIL")});
    }
    // Paid transport is dated by its payment, unpaid transport below by the intake date, since it
    // is selected by its unpaid state.
    figures.paidTransport = grouped(
        db,
        s("SELECT %1, SUM(ODENENNAKLIYE) AS DEGER FROM nakliye WHERE SIRKOD = ? AND ODEMETARIHI BETWEEN ? "
          "AND ? AND MALKODU = ? AND HESAPTURU = ? AND KONT = 'EVET'%2")
            .arg(by, groupBy),
        params);
    figures.unpaidTransport = grouped(db,
                                      s("SELECT %1, SUM(NAKLIYETUTARI) AS DEGER FROM nakliye WHERE SIRKOD = "
                                        "? AND GIRISTARIHI BETWEEN ? AND ? "
                                        "AND MALKODU = ? AND HESAPTURU = ? AND KONT = ?%2")
                                          .arg(by, groupBy),
                                      params + QVariantList{QString::fromUtf8("ÖDENMEDİ")});
    // Covers just the closing day of the range, dates.to. Grouping by FIRKOD without the name
    // gives one row per account, so the insert below does not overwrite an earlier one.
    for (const QVariantMap& row : db.rows(s("SELECT %1, SUM(FIRESIZ) AS GUNLUK, SUM(TUTAR) AS GUNLUKTOPLAM "
                                            "FROM kantargiris WHERE SIRKOD = ? "
                                            "AND GIRISTARIHI = ? AND MALKODU = ? AND HESAPTURU = ?%2")
                                              .arg(perAccount ? s("FIRKOD") : s("0 AS FIRKOD"),
                                                   perAccount ? s(" GROUP BY FIRKOD") : QString()),
                                          {f.company, f.dates.to, f.fruit, type}))
        figures.lastDay.insert(number(row, "FIRKOD"), row);
    return figures;
}

// The figures of every account together, as the type as a whole reads them (under account 0).
CumulativeFigures wholeTypeOf(const CumulativeFigures& perAccount) {
    CumulativeFigures whole;
    // Starting from zeros leaves exactly one intake row even when no account had any, as the
    // closing row needs one to read.
    QVariantMap intake{{s("FIRKOD"), 0.0}, {s("NET"), 0.0}, {s("MIKTAR"), 0.0}, {s("MALBEDELI"), 0.0}};
    for (const QVariantMap& row : perAccount.intake)
        for (const char* field : {"NET", "MIKTAR", "MALBEDELI"})
            db::put(intake, field, number(intake, field) + number(row, field));
    whole.intake.push_back(intake);
    // Indexing with 0 creates the entry at the first figure, so an empty source leaves the target
    // empty. The name stays blank because the closing row brings its own.
    const auto total = [](const QHash<double, AccountFigures>& figures, QHash<double, AccountFigures>& into) {
        for (const AccountFigures& f : figures) into[0].value += f.value;
    };
    total(perAccount.payments, whole.payments);
    total(perAccount.collections, whole.collections);
    total(perAccount.paidTransport, whole.paidTransport);
    total(perAccount.unpaidTransport, whole.unpaidTransport);
    // Without last-day rows nothing is entered, and settleCumulativeRow then leaves the daily
    // columns out of the closing row.
    if (!perAccount.lastDay.isEmpty()) {
        QVariantMap day{{s("GUNLUK"), 0.0}, {s("GUNLUKTOPLAM"), 0.0}};
        for (const QVariantMap& row : perAccount.lastDay)
            for (const char* field : {"GUNLUK", "GUNLUKTOPLAM"})
                db::put(day, field, number(day, field) + number(row, field));
        whole.lastDay.insert(0, day);
    }
    return whole;
}

// Sets the amounts to zero so that accounts without intake still have them. NET and
// ODENMEYENNAKLIYE exist only with withNet, and the daily columns are not set here but in
// settleCumulativeRow.
QVariantMap cumulativeRow(const CumulativeFilter& f, double account, const QString& name) {
    QVariantMap row{{s("SIRKOD"), f.company},  {s("FIRKOD"), account}, {s("FIRMAADI"), name},
                    {s("MIKTAR"), 0.0},        {s("MALBEDELI"), 0.0},  {s("ODENEN"), 0.0},
                    {s("ODENENNAKLIYE"), 0.0}, {s("KALAN"), 0.0},      {s("KAPANIS"), 0.0}};
    if (f.withNet) {
        row.insert(s("NET"), 0.0);
        row.insert(s("ODENMEYENNAKLIYE"), 0.0);
    }
    return row;
}

// Payments, collections, transport and the last day into a row of the account, then its balance.
void settleCumulativeRow(QVariantMap& row, double account, const CumulativeFigures& figures,
                         const CumulativeFilter& f) {
    // MALBEDELI must already hold the intake value, and this may run only once per row because
    // collections are added onto it. Intake 1000, collections 100 and payments 300 give MALBEDELI
    // 1100 and KALAN 800; with transport counted, 50 paid brings KALAN to 750. Unpaid transport is
    // shown but never enters the balance.
    const double collected = figures.collections.value(account).value;
    row.insert(s("MALBEDELI"), number(row, "MALBEDELI") + collected);
    row.insert(s("ODENEN"), figures.payments.value(account).value);
    row.insert(s("ODENENNAKLIYE"), figures.paidTransport.value(account).value);
    if (f.withNet)
        row.insert(s("ODENMEYENNAKLIYE"), figures.unpaidTransport.value(account).value);
    // An account with nothing on the closing day gets no GUNLUK or GUNLUKTOPLAM field at all,
    // rather than zeros.
    if (figures.lastDay.contains(account)) {
        row.insert(s("GUNLUK"), number(figures.lastDay.value(account), "GUNLUK"));
        row.insert(s("GUNLUKTOPLAM"), number(figures.lastDay.value(account), "GUNLUKTOPLAM"));
    }
    double balance = number(row, "MALBEDELI") - number(row, "ODENEN");
    if (f.withTransport)
        balance -= number(row, "ODENENNAKLIYE");
    row.insert(s("KALAN"), balance);
}

}  // namespace

std::vector<QVariantMap> crateMovements(db::Database& db, const QString& company, double account,
                                        const DateSpan& dates) {
    return db.rows(
        s("SELECT * FROM kasagiriscikis WHERE SIRKOD = ? AND TARIH BETWEEN ? AND ? AND FIRKOD = ?"),
        {company, dates.from, dates.to, account});
}

// COALESCE is applied to each row before subtracting, since a null on either side would make the
// difference null and drop it from the sum: GELEN 10 with a null GIDEN counts as 10 in KALAN.
std::vector<QVariantMap> crateTotalsByKind(db::Database& db, const QString& company, double account,
                                           const DateSpan& dates) {
    return db.rows(
        s("SELECT MALKODU, MALADI, SUM(COALESCE(GELEN, 0)) AS GELEN, SUM(COALESCE(GIDEN, 0)) AS GIDEN, "
          "SUM(COALESCE(GELEN, 0) - COALESCE(GIDEN, 0)) AS KALAN FROM kasagiriscikis WHERE SIRKOD = ? AND "
          "TARIH BETWEEN ? AND ? AND FIRKOD = ? GROUP BY MALKODU, MALADI ORDER BY MALADI"),
        {company, dates.from, dates.to, account});
}

// Gives one row per account and fruit. The order is by account name only, so the order of fruits
// within an account is not fixed.
std::vector<QVariantMap> crateTotalsByAccount(db::Database& db, const QString& company, double accountType,
                                              const DateSpan& dates, const CodeSpan& fruits) {
    return db.rows(
        s("SELECT FIRKOD, FIRMAADI, MEYVEKODU, MEYVEADI, SUM(COALESCE(GELEN, 0)) AS GELENTOPLAM, "
          "SUM(COALESCE(GIDEN, 0)) AS GIDENTOPLAM, SUM(COALESCE(GELEN, 0) - COALESCE(GIDEN, 0)) AS "
          "KALANTOPLAM FROM kasagiriscikis WHERE SIRKOD = ? AND TARIH BETWEEN ? AND ? AND HESAPTURU = ? "
          "AND MEYVEKODU BETWEEN ? AND ? GROUP BY FIRKOD, FIRMAADI, MEYVEKODU, MEYVEADI ORDER BY "
          "FIRMAADI"),
        {company, dates.from, dates.to, accountType, fruits.from, fruits.to});
}

// GIRISKODU breaks ties between slips of one day, which keeps their order steady from one listing
// to the next.
std::vector<QVariantMap> fruitAccountSlips(db::Database& db, const FruitAccountFilter& filter) {
    return db.rows(
        s("SELECT * FROM kantargiris WHERE %1 ORDER BY GIRISTARIHI, GIRISKODU").arg(accountSlipCondition()),
        accountParams(filter));
}

// Reads the paid transport itself; the overload below takes a figure the caller supplies and uses
// it for both the column and the balance.
QVariantMap fruitAccountTotals(db::Database& db, const FruitAccountFilter& filter) {
    return fruitAccountTotals(db, filter, paidTransportOf(db, filter));
}

QVariantMap fruitAccountTotals(db::Database& db, const FruitAccountFilter& filter, double paidTransport) {
    const auto sums = db.rows(s("SELECT COALESCE(SUM(NET), 0) AS NET, COALESCE(SUM(FIREKG), 0) AS FIREKG, "
                                "COALESCE(SUM(FIRESIZ), 0) AS FIRESIZ, COALESCE(SUM(TUTAR), 0) AS TUTAR FROM "
                                "kantargiris WHERE %1")
                                  .arg(accountSlipCondition()),
                              accountParams(filter));
    // The query has no GROUP BY, so there is one row even for an account without slips, and
    // COALESCE makes its sums 0.
    const QVariantMap& slips = sums.front();
    const double payments = ledgerSum(db, filter, kPayments);
    const double collections = ledgerSum(db, filter, kCollections);
    const double value = number(slips, "TUTAR");
    // Slips worth 1000, collections 100, payments 300 and paid transport 50 leave 750 with
    // transport and 800 without. ODENENNAKLIYE is returned in both cases, so the figure can be
    // shown even when it is not deducted.
    const double balance = filter.withTransport ? value - (payments + paidTransport) + collections
                                                : value + collections - payments;
    return {{s("NETYUKLENEN"), number(slips, "NET")},
            {s("FIREKG"), number(slips, "FIREKG")},
            {s("FIRESIZ"), number(slips, "FIRESIZ")},
            {s("MEYVETOPLAMI"), value + collections},
            {s("ODEMETOPLAM"), payments},
            {s("ODENENNAKLIYE"), paidTransport},
            {s("KALANHESAP"), balance}};
}

// Recalculates on a copy and stores the six figures, returning that copy. An empty result means
// lockListedSlip did not accept the slip as listed, and nothing was written. The slip must carry
// GIRISKODU and FISTUR, which pick the stored row.
std::optional<QVariantMap> recountSlip(db::Database& db, const QString& company, const QVariantMap& slip) {
    QVariantMap row = slip;
    crateCountRecalc(row);
    QStringList assignments;
    QVariantList params;
    for (const char* column : {"FIREORANI", "NET", "KASAKG", "FIREKG", "FIRESIZ", "TUTAR"}) {
        assignments << QString::fromLatin1(column) + s(" = ?");
        params << number(row, column);
    }
    // Added without a value in params, so the six figures are followed directly by the three
    // values of the WHERE clause.
    assignments << db::raisedChangeCounter();
    params << company << row.value(s("GIRISKODU")) << row.value(s("FISTUR"));
    // The work is passed as a function so it can be run again after a conflict; each run opens its
    // own transaction and checks the stored slip anew. The figures are computed once, outside it.
    return db::retryOnConflict(db, [&]() -> std::optional<QVariantMap> {
        db::Transaction transaction(db);
        // The figures are computed from the report's copy of the slip: written only while the stored slip
        // still holds it, the waste rate given aside.
        QVariantMap listed = slip;
        // applyWasteRate puts the new rate into the slip before calling, so comparing this field
        // with the stored one would reject each slip whose rate is being changed.
        listed.remove(s("FIREORANI"));
        // Has to come before the update, in the same transaction: the lock keeps the slip as it
        // was compared until the new figures are committed. Returning here skips the commit.
        if (!lockListedSlip(db, company, row.value(s("FISTUR")).toDouble(),
                            row.value(s("GIRISKODU")).toDouble(), listed))
            return std::nullopt;
        db.exec(s("UPDATE kantargiris SET %1 WHERE SIRKOD = ? AND GIRISKODU = ? AND FISTUR = ?")
                    .arg(assignments.join(s(", "))),
                params);
        transaction.commit();
        return row;
    });
}

// Each slip is copied by the loop, so the caller's list keeps its old rates and must be read again
// to show the new ones. The outer commit comes after the last slip, so an exception part way
// leaves without reaching it.
void applyWasteRate(db::Database& db, const QString& company, const std::vector<QVariantMap>& slips,
                    double rate) {
    db::Transaction transaction(db);
    for (QVariantMap slip : slips) {
        slip.insert(s("FIREORANI"), rate);
        recountSlip(db, company, slip);
    }
    transaction.commit();
}

// Rows come in three groups: accounts with intake by name, then accounts with only payments or
// collections in no fixed order, as they come from a hash, and last the closing row if one is
// asked for.
std::vector<QVariantMap> fruitCumulative(db::Database& db, const CumulativeFilter& filter) {
    const CumulativeFigures figures = cumulativeFigures(db, filter, filter.accountType, true);
    std::vector<QVariantMap> rows;
    // Marks accounts that already have a row, so one found in both payments and collections is
    // added once.
    QHash<double, bool> listed;
    for (const QVariantMap& intake : figures.intake) {
        const double account = number(intake, "FIRKOD");
        QVariantMap row = cumulativeRow(filter, account, intake.value(s("FIRMAADI")).toString());
        if (filter.withNet)
            row.insert(s("NET"), number(intake, "NET"));
        row.insert(s("MIKTAR"), number(intake, "MIKTAR"));
        row.insert(s("MALBEDELI"), number(intake, "MALBEDELI"));
        rows.push_back(std::move(row));
        listed.insert(account, true);
    }
    // Accounts paid or collected from without an intake in the range still get their row.
    for (const QHash<double, AccountFigures>* others : {&figures.payments, &figures.collections})
        for (auto it = others->constBegin(); it != others->constEnd(); ++it)
            if (!listed.contains(it.key())) {
                rows.push_back(cumulativeRow(filter, it.key(), it.value().name));
                listed.insert(it.key(), true);
            }
    // Runs after both groups are complete, so each row is settled exactly once.
    for (QVariantMap& row : rows) settleCumulativeRow(row, number(row, "FIRKOD"), figures, filter);
    if (filter.closingType) {
        // The listed type's closing row totals what was read already; another type is read as a whole.
        const CumulativeFigures type = *filter.closingType == filter.accountType
                                           ? wholeTypeOf(figures)
                                           : cumulativeFigures(db, filter, *filter.closingType, false);
        // The type's code stands in FIRKOD, where other rows hold an account code; KAPANIS, 1 here
        // and 0 elsewhere, tells them apart.
        QVariantMap closing = cumulativeRow(filter, *filter.closingType, QString::fromUtf8(kClosingRowName));
        const QVariantMap& intake = type.intake.front();
        if (filter.withNet)
            closing.insert(s("NET"), number(intake, "NET"));
        closing.insert(s("MIKTAR"), number(intake, "MIKTAR"));
        closing.insert(s("MALBEDELI"), number(intake, "MALBEDELI"));
        // Whole-type figures are kept under 0, so they are looked up with 0 and not with the type
        // code in the row's FIRKOD.
        settleCumulativeRow(closing, 0, type, filter);
        closing.insert(s("FIRKOD"), *filter.closingType);
        closing.insert(s("KAPANIS"), 1.0);
        rows.push_back(std::move(closing));
    }
    return rows;
}

// One row per day, as long as the fruit's slips of that day carry the same MALADI; a differing
// name gives a second row for the day.
std::vector<QVariantMap> fruitIntakeTotals(db::Database& db, const QString& company, const QString& fruit,
                                           const DateSpan& dates) {
    return db.rows(
        s("SELECT GIRISTARIHI, MALKODU, MALADI, SUM(BURUT) AS BURUTOPLAM, SUM(DARA) AS DARATOPLAM, "
          "SUM(NET) AS NETTOPLAM, SUM(FIREKG) AS FIREKGTOPLAM, SUM(FIRESIZ) AS FIRESIZTOPLAM, "
          "SUM(KASAKG) AS KASAKG FROM kantargiris WHERE SIRKOD = ? AND GIRISTARIHI BETWEEN ? AND ? AND "
          "MALKODU = ? GROUP BY GIRISTARIHI, MALKODU, MALADI ORDER BY GIRISTARIHI"),
        {company, dates.from, dates.to, fruit});
}

// The left join keeps slips whose account type has no entry in hesapturu; their HESAPTIPI is null.
// Here the fruit is bound before the dates, unlike in fruitIntakeTotals.
std::vector<QVariantMap> intakeReportSlips(db::Database& db, const QString& company, const QString& fruit,
                                           const DateSpan& dates) {
    return db.rows(
        s("SELECT k.*, h.ADI AS HESAPTIPI FROM kantargiris k LEFT JOIN hesapturu h ON h.SIRKOD = k.SIRKOD "
          "AND h.KODU = k.HESAPTURU WHERE k.SIRKOD = ? AND k.MALKODU = ? AND k.GIRISTARIHI BETWEEN ? AND ? "
          "ORDER BY k.GIRISTARIHI, k.GIRISKODU"),
        {company, fruit, dates.from, dates.to});
}

// Takes no dates, so it totals all the fruit's slips and not just those of a listed range. The
// aggregate always returns one row, which makes front() valid, with zeros for a fruit without
// slips.
QVariantMap intakeGrandTotal(db::Database& db, const QString& company, const QString& fruit) {
    return db
        .rows(s("SELECT COALESCE(SUM(BURUT), 0) AS BURUT, COALESCE(SUM(DARA), 0) AS DARA, COALESCE(SUM(NET), "
                "0) AS "
                "NET, COALESCE(SUM(FIREKG), 0) AS FIREKG, COALESCE(SUM(FIRESIZ), 0) AS FIRESIZ, "
                "COALESCE(SUM(KASAKG), 0) AS KASAKG FROM kantargiris WHERE SIRKOD = ? AND MALKODU = ?"),
              {company, fruit})
        .front();
}

// Each optional filter adds its condition and its values together, which keeps the question marks
// and params in step. Account bounds are compared as numbers, and text that is not a number
// becomes 0; stock bounds are compared as text. An empty region means no region condition.
std::vector<QVariantMap> intakesByRegion(db::Database& db, const RegionFilter& filter) {
    QString sql = s("SELECT * FROM kantargiris WHERE SIRKOD = ? AND GIRISTARIHI >= ? AND GIRISTARIHI <= ?");
    QVariantList params{filter.company, filter.dates.from, filter.dates.to};
    if (filter.accounts) {
        sql += s(" AND FIRKOD >= ? AND FIRKOD <= ?");
        params << filter.accounts->from.toDouble() << filter.accounts->to.toDouble();
    }
    if (filter.stocks) {
        sql += s(" AND MALKODU >= ? AND MALKODU <= ?");
        params << filter.stocks->from << filter.stocks->to;
    }
    if (!filter.region.isEmpty()) {
        sql += s(" AND BOLGEADI = ?");
        params << filter.region;
    }
    return db.rows(sql + s(" ORDER BY GIRISTARIHI"), params);
}

// BETWEEN includes both end dates; a start later than the end matches nothing.
std::vector<QVariantMap> weighbridgeQueue(db::Database& db, const DateSpan& dates) {
    return db.rows(s("SELECT * FROM kantarlistesi WHERE TARIH BETWEEN ? AND ? ORDER BY TARIH"),
                   {dates.from, dates.to});
}

}  // namespace zitra::weighing
