/*
 * Reads an account's `carihareket` rows and turns them either into display rows or into sums by
 * month. Both accountMovements overloads fetch through ledgerRows, translate row by row with
 * movementRow or wordedRow, and finish with byDate, which relies on the fetch order to settle
 * equal dates. monthlyAnalysis instead lets the server add up: each AnalysisSource becomes one
 * inner statement, monthSums wraps it, and onlyColumns reduces the answer to the month columns.
 * The instalment page comes last and reads `kredistkdet`, not the ledger. Captions and pages walk
 * the same source list, so their order agrees.
 */
#include "accounts/account_movements.h"

#include <algorithm>

#include "accounts/account_tracking.h"
#include "format/number_text.h"

namespace zitra::accounts {

namespace {

// Compared with the `code` of the kind that listedMovementKind returns; movementRow fills extra or
// different columns for these two.
constexpr int kFruitIntake = 401;
constexpr int kOrchardContract = 404;

// Fills the row in passes: the general columns first, then the two special kinds insert the same
// keys again. QVariantMap::insert replaces an existing value, so the later pass wins and the order
// of the blocks matters.
QVariantMap movementRow(db::Database& db, const QString& company, double account, const QVariantMap& ledger) {
    const auto at = [&ledger](const char* field) { return ledger.value(QString::fromLatin1(field)); };
    QVariantMap row;
    row.insert(QStringLiteral("TARIH"), at("TARIH"));
    row.insert(QStringLiteral("BELGENO"), at("BELGENO"));
    const auto kind = listedMovementKind(at("ISLEMTURU").toString());
    // A code without a listed kind has no known side, so the row goes back with its date and
    // document number alone.
    if (!kind)
        return row;
    const bool debit = kind->side == MovementSide::Debit;
    row.insert(QStringLiteral("ISLEMTURU"), QString::fromUtf8(kind->longName));
    row.insert(QStringLiteral("TURU"), at("ISLEMTURU").toString().trimmed());
    row.insert(QStringLiteral("VADETARIHI"), at("VADETARIHI"));
    // Only the key of the kind's side is inserted. The other one is absent, not zero, so reading
    // it gives an invalid QVariant.
    row.insert(debit ? QStringLiteral("BORC") : QStringLiteral("ALACAK"), at("TUTAR"));
    row.insert(debit ? QStringLiteral("DBORC") : QStringLiteral("DALACAK"), at("DOVIZTUTAR"));
    row.insert(QStringLiteral("DTURU"), at("DOVIZTURU"));
    row.insert(QStringLiteral("ACIKLAMA"), at("ACIKLAMA"));
    row.insert(QStringLiteral("USER"), at("USER"));
    if (kind->code == kFruitIntake) {
        // Here DTURU replaces the ledger's own DOVIZTURU inserted above.
        row.insert(QStringLiteral("BNO"), at("BELGENO"));
        row.insert(QStringLiteral("DTURU"), QStringLiteral("TL"));
    }
    if (kind->code == kOrchardContract) {
        bool whole = false;
        // The contract number must be a whole number: "125" is looked up as 125, while "125/A"
        // leaves `whole` false, no query runs and the row stays as the ledger gives it.
        const qlonglong number = at("BELGENO").toString().trimmed().toLongLong(&whole);
        const auto contracts =
            whole ? db.rows(QStringLiteral("SELECT TARIH, SOZLESMENO, MIKTAR, FIREORANI FROM sozlesmebahce "
                                           "WHERE SIRKOD = ? AND SOZLESMENO = ? AND FIRKOD = ? LIMIT 1"),
                            {company, double(number), account})
                  : std::vector<QVariantMap>{};
        // Without a matching contract the ledger's date, number and text stay. With one, TARIH
        // changes before byDate runs, so the row is placed by the contract's date, not by that of
        // its ledger entry.
        if (!contracts.empty()) {
            const QVariantMap& contract = contracts.front();
            row.insert(QStringLiteral("TARIH"), contract.value(QStringLiteral("TARIH")));
            row.insert(QStringLiteral("BELGENO"),
                       format::formatGeneral(contract.value(QStringLiteral("SOZLESMENO")).toDouble()));
            row.insert(QStringLiteral("ACIKLAMA"),
                       QStringLiteral("Tahmini Tonaj  =") +
                           format::formatGeneral(contract.value(QStringLiteral("MIKTAR")).toDouble()) +
                           QStringLiteral(" /Fire Oranı %") +
                           format::formatGeneral(contract.value(QStringLiteral("FIREORANI")).toDouble()));
            row.insert(QStringLiteral("DTURU"), QStringLiteral("TL"));
        }
    }
    return row;
}

// A page of the analysis: which ledger codes add to it and which cancel code takes off from it.
struct AnalysisSource {
    const char* caption;
    // Compared with ISLEMTURU as text. A page with no cancel code leaves `cancelCode` empty, and
    // monthlyAnalysis then builds the simpler statement without a sign change.
    QStringList codes;
    QString cancelCode;
};

// These names are both SQL column aliases and keys of the result row. They must stay twelve and in
// calendar order, because monthSums takes the name of month n from index n - 1.
const QStringList kMonths{"OCAK",   "SUBAT",   "MART",  "NISAN", "MAYIS", "HAZIRAN",
                          "TEMMUZ", "AGUSTOS", "EYLUL", "EKIM",  "KASIM", "ARALIK"};

// The sums of each calendar month and of the period over rows of `moves` (a statement giving each row's date
// D, amount A and documents N: 1, or -1 for a cancel row, which takes its invoice off). A month whose rows
// are no documents in the end (none, or invoices all cancelled) gives NULL, shown blank, not 0.
QString monthSums(const QString& moves) {
    // The CASE has no ELSE, so rows of other months give NULL, which SUM skips. An empty condition
    // sums the whole period.
    const auto sum = [](const QString& condition, const QString& column) {
        return condition.isEmpty() ? QStringLiteral("SUM(%1)").arg(column)
                                   : QStringLiteral("SUM(CASE WHEN %1 THEN %2 END)").arg(condition, column);
    };
    // Invoices of 100 and 50 with a cancel of 50 give N = 1 and A = 100, so 100 is shown. One
    // invoice of 100 with its cancel gives N = 0 and so NULL. With no rows at all SUM(N) is NULL,
    // the test is not true, and the ELSE branch yields NULL as well.
    const auto unlessNoDocuments = [&sum](const QString& condition, const QString& name) {
        return QStringLiteral("CASE WHEN %1 = 0 THEN NULL ELSE %2 END AS %3")
            .arg(sum(condition, QStringLiteral("N")), sum(condition, QStringLiteral("A")), name);
    };
    QStringList parts;
    for (int month = 1; month <= 12; ++month)
        parts << unlessNoDocuments(QStringLiteral("MONTH(D) = %1").arg(month), kMonths.at(month - 1));
    parts << unlessNoDocuments({}, QStringLiteral("TOPLAM"));
    return QStringLiteral("SELECT %1 FROM (%2) AS moves").arg(parts.join(QStringLiteral(", ")), moves);
}

// Gives every analysis column a key, even when no row came back. NULL becomes an empty QVariant
// and stays apart from a real 0; any other value becomes a double, whatever numeric type the
// driver delivered.
QVariantMap onlyColumns(const std::vector<QVariantMap>& rows) {
    QVariantMap sums;
    const QVariantMap row = rows.empty() ? QVariantMap{} : rows.front();
    for (const QString& column : analysisColumns()) {
        const QVariant value = row.value(column);
        sums.insert(column, value.isNull() ? QVariant() : QVariant(value.toDouble()));
    }
    return sums;
}

// The account's ledger rows in the order written.
std::vector<QVariantMap> ledgerRows(db::Database& db, const QString& company, double account) {
    // HAREKETNO order is what the stable sort in byDate keeps for rows of one date.
    return db.rows(
        QStringLiteral("SELECT TARIH, BELGENO, MAKNO, ISLEMTURU, BORC, ALACAK, DOVIZBORC, DOVIZALACAK, "
                       "TUTAR, DOVIZTUTAR, DOVIZTURU, ACIKLAMA, VADETARIHI, USER FROM carihareket "
                       "WHERE SIRKOD = ? AND FIRKOD = ? ORDER BY HAREKETNO"),
        {company, account});
}

// A row of the account's own wording.
QVariantMap wordedRow(const QVariantMap& ledger, const std::vector<MovementWording>& wording) {
    // Unlike movementRow, this keeps MAKNO and never drops an amount: a code missing from
    // `wording` falls back to the ledger's own two sides.
    const auto at = [&ledger](const char* field) { return ledger.value(QString::fromLatin1(field)); };
    QVariantMap row;
    for (const char* field : {"TARIH", "BELGENO", "MAKNO", "VADETARIHI", "DOVIZTURU", "ACIKLAMA", "USER"})
        row.insert(QString::fromLatin1(field), at(field));
    // take() removes the DOVIZTURU key, so the currency ends up under DTURU only.
    row.insert(QStringLiteral("DTURU"), row.take(QStringLiteral("DOVIZTURU")));
    const QString code = at("ISLEMTURU").toString().trimmed();
    row.insert(QStringLiteral("TURU"), code);
    bool whole = false;
    const int number = code.toInt(&whole);
    // toInt gives 0 for text it cannot read, so `whole` must be tested too, or such text would
    // match an entry with code 0.
    const auto named = std::find_if(wording.begin(), wording.end(),
                                    [&](const MovementWording& w) { return whole && w.code == number; });
    if (named == wording.end()) {
        row.insert(QStringLiteral("BORC"), at("BORC").toDouble());
        row.insert(QStringLiteral("ALACAK"), at("ALACAK").toDouble());
        row.insert(QStringLiteral("DBORC"), at("DOVIZBORC").toDouble());
        row.insert(QStringLiteral("DALACAK"), at("DOVIZALACAK").toDouble());
        return row;
    }
    row.insert(QStringLiteral("ISLEMTURU"), QString::fromUtf8(named->text));
    // The side comes from the wording and the amount from TUTAR, not from the row's BORC and
    // ALACAK. With `debit` true a TUTAR of 250 is shown as BORC 250, and no ALACAK key exists.
    row.insert(named->debit ? QStringLiteral("BORC") : QStringLiteral("ALACAK"), at("TUTAR").toDouble());
    row.insert(named->debit ? QStringLiteral("DBORC") : QStringLiteral("DALACAK"),
               at("DOVIZTUTAR").toDouble());
    return row;
}

// The sort has to be stable, as rows of one date must keep the order ledgerRows read them in.
void byDate(std::vector<QVariantMap>& rows) {
    std::stable_sort(rows.begin(), rows.end(), [](const QVariantMap& a, const QVariantMap& b) {
        const QDate left = a.value(QStringLiteral("TARIH")).toDate();
        const QDate right = b.value(QStringLiteral("TARIH")).toDate();
        // Rows without a valid date come first. Two such rows compare as equal, which keeps the
        // ordering consistent as std::stable_sort requires.
        if (!left.isValid() || !right.isValid())
            return !left.isValid() && right.isValid();
        return left < right;
    });
}

}  // namespace

std::vector<QVariantMap> accountMovements(db::Database& db, const QString& company, double account,
                                          const std::vector<MovementWording>& wording) {
    std::vector<QVariantMap> rows;
    for (const QVariantMap& ledger : ledgerRows(db, company, account))
        rows.push_back(wordedRow(ledger, wording));
    byDate(rows);
    return rows;
}

// ledgerRows has returned its whole list before the loop starts; movementRow may then run one more
// query for each orchard contract row.
std::vector<QVariantMap> accountMovements(db::Database& db, const QString& company, double account) {
    std::vector<QVariantMap> rows;
    for (const QVariantMap& ledger : ledgerRows(db, company, account))
        rows.push_back(movementRow(db, company, account, ledger));
    byDate(rows);
    return rows;
}

const QStringList& analysisColumns() {
    static const QStringList columns = kMonths + QStringList{QStringLiteral("TOPLAM")};
    return columns;
}

// The order here is the page order of both analysisCaptions and monthlyAnalysis. A new page
// belongs in this list so that the two stay in step.
static const std::vector<AnalysisSource>& analysisSources() {
    static const std::vector<AnalysisSource> sources{
        {"Satış Toplamı", {"225", "20", "100"}, "42"},
        {"Satış İade  Toplamı", {"21"}, "44"},
        {"Alış  Toplamı", {"10", "224"}, "43"},
        {" Alış İade  Toplamı", {"11"}, "45"},
        {"Tahsilat", {"22"}, {}},
        {"Ödeme", {"23"}, {}},
        {"Müşteri Çeki", {"27"}, {}},
        {"Firma Çeki", {"26"}, {}},
        {"Müşteri Senet", {"29"}, {}},
        {"Firma Senet", {"28"}, {}},
    };
    return sources;
}

const char* const kInstalmentPage = "Kredili Satış Kalan Bakiye";

QStringList analysisCaptions() {
    QStringList captions;
    for (const AnalysisSource& source : analysisSources()) captions << QString::fromUtf8(source.caption);
    return captions << QString::fromUtf8(kInstalmentPage);
}

// Runs one query per page. Parameters are bound by position, so they must be pushed in the order
// in which the question marks appear in the finished text.
std::vector<AnalysisPage> monthlyAnalysis(db::Database& db, const QString& company, double account,
                                          const QDate& from, const QDate& to) {
    std::vector<AnalysisPage> pages;
    for (const AnalysisSource& source : analysisSources()) {
        const bool cancels = !source.cancelCode.isEmpty();
        QVariantList params;
        // The two CASE marks stand in the SELECT list, ahead of the WHERE marks, so the cancel
        // code goes in twice before the company. The page of code 21 binds 44, 44, company,
        // account, from, to, 21, 44.
        if (cancels)
            params << source.cancelCode << source.cancelCode;
        params << company << account << from << to;
        QStringList marks;
        // The cancel code also belongs in the IN list; without it the cancel rows would not be
        // read and nothing would be taken off.
        for (const QString& code :
             source.codes + (cancels ? QStringList{source.cancelCode} : QStringList{})) {
            marks << QStringLiteral("?");
            params << code;
        }
        const QString moves =
            QStringLiteral(
                "SELECT TARIH AS D, %1 FROM carihareket WHERE SIRKOD = ? AND FIRKOD = ? AND TARIH "
                "BETWEEN ? AND ? AND ISLEMTURU IN (%2)")
                .arg(cancels ? QStringLiteral("CASE WHEN ISLEMTURU = ? THEN -TUTAR ELSE TUTAR END AS A, "
                                              "CASE WHEN ISLEMTURU = ? THEN -1 ELSE 1 END AS N")
                             : QStringLiteral("TUTAR AS A, 1 AS N"),
                     marks.join(QStringLiteral(", ")));
        pages.push_back({QString::fromUtf8(source.caption), onlyColumns(db.rows(monthSums(moves), params))});
    }
    // Instalments are placed by VADETAR and add up KALAN. Each row counts as one document, so a
    // month is blank only when it has no rows or no amounts.
    const auto instalments =
        db.rows(monthSums(QStringLiteral("SELECT VADETAR AS D, KALAN AS A, 1 AS N FROM kredistkdet "
                                         "WHERE SIRKOD = ? AND FIRKOD = ? AND VADETAR BETWEEN ? AND ?")),
                {company, account, from, to});
    pages.push_back({QString::fromUtf8(kInstalmentPage), onlyColumns(instalments)});
    return pages;
}

}  // namespace zitra::accounts
