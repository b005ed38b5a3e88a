/*
 * Keeps the journal numbers of vouchers and their lines consecutive within a calendar year. A save
 * calls `prepareJournal()` before its transaction, `lockJournal()` first inside it, and
 * `numberJournalYears()` after its own rows are written.
 */
#include "accounting/journal_numbers.h"

#include <set>

#include "text/source_text.h"

namespace zitra::accounting {

namespace {

using text::s;

// The set drops repeats and sorts: dates in 2024, 2023 and 2024 give 2023, 2024, so each year is
// numbered once and in ascending order.
std::set<int> yearsOf(const std::vector<QDate>& dates) {
    std::set<int> years;
    for (const QDate& date : dates)
        if (date.isValid())
            years.insert(date.year());
    return years;
}

}  // namespace

void prepareJournal(db::Database& db, const JournalScope& scope) {
    if (db.inTransaction())
        return;
    // `IGNORE` leaves an existing row and its counter untouched.
    db.exec(s("INSERT IGNORE INTO yevmiyekilidi (SIRKOD, DONEM, DONEMKODU) VALUES (?, ?, ?)"),
            {scope.company, scope.period, scope.periodCode});
}

void lockJournal(db::Database& db, const JournalScope& scope) {
    const QVariantList key{scope.company, scope.period, scope.periodCode};
    // Raising the counter changes the row every time, so zero affected rows can only mean that the
    // row does not exist.
    if (db.execAffected(s("UPDATE yevmiyekilidi SET SAYAC = SAYAC + 1 WHERE SIRKOD = ? AND DONEM = ? AND "
                          "DONEMKODU = ?"),
                        key) > 0)
        return;
    // Not made beforehand (the caller's transaction was open): made and written here.
    db.exec(
        s("INSERT INTO yevmiyekilidi (SIRKOD, DONEM, DONEMKODU, SAYAC) VALUES (?, ?, ?, 1) ON DUPLICATE KEY "
          "UPDATE SAYAC = SAYAC + 1"),
        key);
}

void numberJournalYears(db::Database& db, const JournalScope& scope, const std::vector<QDate>& dates) {
    for (int year : yearsOf(dates)) {
        const QVariantList within{scope.company, scope.period, scope.periodCode, QDate(year, 1, 1),
                                  QDate(year, 12, 31)};
        // The number is no edit of the voucher: its change counter stays, so a window open on a voucher that
        // only moved in the journal can still save.
        QVariantList headers = within;
        // Parameters follow the order of the question marks: five for the inner numbering, then
        // three for the outer condition.
        headers << scope.company << scope.period << scope.periodCode;
        // Numbers start at 1, so the -1 standing in for NULL never equals one and an unnumbered
        // voucher is always written. If a voucher is inserted between numbers 2 and 3, it becomes
        // 3, the old 3 becomes 4, and 1 and 2 are not touched.
        db.exec(s("UPDATE muhasebefis f JOIN (SELECT FISTUR, FISNO, ROW_NUMBER() OVER (ORDER BY FISTAR, "
                  "FISTUR, FISNO) AS N FROM muhasebefis WHERE SIRKOD = ? AND DONEM = ? AND DONEMKODU = ? AND "
                  "FISTAR BETWEEN ? AND ?) r ON f.FISTUR = r.FISTUR AND f.FISNO = r.FISNO "
                  "SET f.YEVMIYENO = r.N WHERE f.SIRKOD = ? AND f.DONEM = ? AND f.DONEMKODU = ? AND "
                  "COALESCE(f.YEVMIYENO, -1) <> r.N"),
                headers);
        QVariantList lines = within;
        lines << year;
        // Runs after the headers, because the lines copy the number just stored there.
        db.exec(
            s("UPDATE muhasebefisdetay d JOIN muhasebefis f ON f.SIRKOD = d.SIRKOD AND f.FISTUR = d.FISTUR "
              "AND f.FISNO = d.FISNO AND f.DONEM = d.DONEM AND f.DONEMKODU = d.DONEMKODU "
              "SET d.YEVMIYENO = f.YEVMIYENO WHERE f.SIRKOD = ? AND f.DONEM = ? AND f.DONEMKODU = ? AND "
              "f.FISTAR BETWEEN ? AND ? AND d.YIL = ? AND COALESCE(d.YEVMIYENO, -1) <> f.YEVMIYENO"),
            lines);
    }
}

}  // namespace zitra::accounting
