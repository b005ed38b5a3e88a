/*
 * Answers the reminders' questions with small existence queries and a few date and role rules.
 * Each query selects the constant 1 with LIMIT 1, and exists() reads a non-null result as yes.
 * Database errors are not caught here and reach the caller.
 */
#include "shell/reminder_checks.h"

#include <array>

#include "format/date_text.h"

namespace zitra::shell {

namespace {

// Papers whose state letter says they are still in the portfolio.
struct PaperSource {
    const char* table;
    int type;
};
// The voucher type, not the table, tells the kinds apart, which is why the same table appears with
// several types.
constexpr std::array<PaperSource, 5> kPapers{{
    {"senetdetay", 29},  // customer notes
    {"cekdetay", 27},    // customer cheques
    {"cekdetay", 26},    // own cheques
    {"cekdetay", 100},   // cheques handed to a bank
    {"senetdetay", 28},  // own notes
}};

bool exists(db::Database& db, const QString& sql, const QVariantList& params) {
    return !db.scalar(sql, params).isNull();
}

}  // namespace

bool hasPapersDueToday(db::Database& db, const QString& company, const QDate& today) {
    for (const PaperSource& paper : kPapers) {
        // A table name cannot be bound as a parameter, so it is quoted into the text; the values
        // are bound.
        const QString sql = QStringLiteral(
                                "SELECT 1 FROM %1 WHERE `SIRKOD` = ? AND `FISTUR` = ? AND `VADETARIHI` = ? "
                                "AND `TIP` = 'B' LIMIT 1")
                                .arg(db::quoteIdentifier(QString::fromLatin1(paper.table)));
        if (exists(db, sql, {company, paper.type, today}))
            return true;
    }
    // Loan instalments and plan lines carry no state letter: due today is enough.
    return exists(
               db,
               QStringLiteral("SELECT 1 FROM `bankacekilenkredidetay` WHERE `SIRKOD` = ? AND `VADETARIH` = ? "
                              "LIMIT 1"),
               {company, today}) ||
           exists(db,
                  QStringLiteral(
                      "SELECT 1 FROM `odemeplanidetay` WHERE `SIRKOD` = ? AND `VADETARIHI` = ? LIMIT 1"),
                  {company, today});
}

// The comparison is strict: with a critical level of 5, a stock of 4 counts and a stock of 5 does
// not. A NULL in either column makes it unknown, so that row does not count.
bool hasStockBelowCritical(db::Database& db, const QString& company) {
    return exists(
        db, QStringLiteral("SELECT 1 FROM `stok` WHERE `SIRKOD` = ? AND `MEVCUT` < `KRITIKSTOK` LIMIT 1"),
        {company});
}

QString salaryMonthName(const QDate& today) {
    return format::monthName(today.month());
}

QString salaryYear(const QDate& today) {
    return QString::number(today.year());
}

// Month and year are compared as the texts made by the two functions above, so a stored row must
// use the same spelling.
bool salaryAccrualDone(db::Database& db, const QDate& today) {
    return exists(db, QStringLiteral("SELECT 1 FROM `maas` WHERE `AY` = ? AND `YIL` = ? LIMIT 1"),
                  {salaryMonthName(today), salaryYear(today)});
}

// Starting from the 1st keeps addMonths from shortening the day: 31 January 2024 becomes 1
// January, then 1 February, then 31 January.
QDate lastDayOfMonth(const QDate& today) {
    return QDate(today.year(), today.month(), 1).addMonths(1).addDays(-1);
}

// An exact comparison: a small "a" or a trailing space is refused.
bool mayAccrueSalaries(const QString& role) {
    return role == QLatin1String("A") || role == QLatin1String("S");
}

}  // namespace zitra::shell
