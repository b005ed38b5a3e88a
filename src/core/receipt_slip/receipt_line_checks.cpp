/*
 * Checks the bank account named on receipt lines in two stages: one query collects the codes that
 * exist for the company, then each line is judged against that set without touching the database
 * again.
 */
#include "receipt_slip/receipt_line_checks.h"

#include "receipt_slip/slip_text.h"

namespace zitra::receipt_slip {

std::set<double> banksOnFile(db::Database& db, const QString& company,
                             const std::vector<QVariantMap>& lines) {
    QStringList marks;
    QVariantList params{company};
    for (const QVariantMap& line : lines) {
        marks << QStringLiteral("?");
        params << line.value(s("BANKAKODU")).toDouble();
    }
    std::set<double> found;
    // Without lines the IN list would have no placeholders, so the query is skipped.
    if (marks.isEmpty())
        return found;
    for (const QVariantMap& row : db.rows(
             QStringLiteral("SELECT KODU FROM banka WHERE SIRKOD = ? AND KODU IN (%1)").arg(marks.join(u',')),
             params))
        found.insert(row.value(s("KODU")).toDouble());
    return found;
}

std::optional<SlipOutcome> bankRefusal(const BankCheck& check, const QVariantMap& line, bool titleChecked,
                                       const std::set<double>& onFile, int index) {
    if (!check.enabled)
        return std::nullopt;
    const bool byCode = !check.missingCodeMessage.isEmpty();
    // A profile with a missing-code message is checked only before the title, one without it only
    // after, so calling at both points runs the check once.
    if (byCode == titleChecked)
        return std::nullopt;
    const double code = line.value(s("BANKAKODU")).toDouble();
    if (byCode && code < 1)
        return SlipOutcome::refused(check.missingCodeMessage, s("BANKAKODU"), index);
    if (!byCode && line.value(s("BANKAADI")).toString().trimmed().isEmpty())
        return SlipOutcome::refused(check.missingNameMessage, s("BANKAADI"), index);
    // When a name is asked for, a missing code reads as 0 and is refused here unless 0 is on file.
    if (!onFile.contains(code))
        return SlipOutcome::refused(s("Banka Kaydı Bulunamadı"), s("BANKAKODU"), index);
    return std::nullopt;
}

}  // namespace zitra::receipt_slip
