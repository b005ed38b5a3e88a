/*
 * Turns one line of an account's movements, given as a map of column values, into the class name
 * of an editor and the request to open it with. The movement code picks a target from a fixed
 * table, and the target's family, type and flags decide how the request is filled and whether the
 * document must first be found in stkfis. There are two ways in: drillDown, and
 * statementDrillDown, which accepts more codes, can open a slip from carihesapislem and can return
 * a message for the user. Nothing is opened or changed here; the database is only read.
 */
#include "accounts/tracking_drilldown.h"

#include <cmath>

#include "report_form/range_condition.h"
#include "session/open_requests.h"

namespace zitra::accounts {

namespace {

// Targets of this family get their type in FISTUR along with the account; openRequest fills other
// fields for the rest.
constexpr const char* kStock = "UGFatura";

// Blanks around the number are ignored, so " 501 " gives 501. Empty text, "12A", "12,5" and a
// number too large for 64 bits give no value, which callers must keep apart from a real 0.
std::optional<qint64> wholeNumber(const QVariant& text) {
    bool ok = false;
    const qint64 number = text.toString().trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return number;
}

// The first entry with the code decides, so a code may stand in the table only once. Codes marked
// kStatementOnly, such as 110, are found only when statement is true. The pointer leads into the
// static table and stays valid.
const DrillDownTarget* targetOf(int code, bool statement) {
    for (const DrillDownTarget& target : drillDownTargets()) {
        if (target.code == code)
            return statement || !(target.statement & DrillDownTarget::kStatementOnly) ? &target : nullptr;
    }
    return nullptr;
}

// Rows a document of another kind posted under a movement type it shares: opened in that document's editor.
struct SourceTarget {
    int code;
    int sourceType;
    DrillDownTarget target;
};
// Both numbers must match. Code 23 with source type 30 gives TtediyeHizli, while 23 with any other
// source gives null and keeps the ordinary target.
const SourceTarget* sourceTargetOf(int code, int sourceType) {
    static const SourceTarget targets[] = {
        {23, 30, {23, "TtediyeHizli", "UGodeme", 30}},  // a quick payment
    };
    for (const SourceTarget& target : targets) {
        if (target.code == code && target.sourceType == sourceType)
            return &target;
    }
    return nullptr;
}

// The query yields 1 for a stored document and no row otherwise, so a null scalar means that it
// does not exist.
bool documentExists(db::Database& db, const QString& company, double number, int type) {
    return !db.scalar(QStringLiteral(
                          "SELECT 1 FROM stkfis WHERE SIRKOD = ? AND FISNO = ? AND FISTUR = ? LIMIT 1"),
                      {company, number, double(type)})
                .isNull();
}

// The entry windows take only the paper's number into their number field.
DrillDown entryWindow(const DrillDownTarget& target, const QVariantMap& line) {
    // These windows receive a plain map, not a DocumentOpenRequest, so the two kinds of request
    // cannot be cast to each other.
    QVariantMap request;
    request.insert(QStringLiteral("BNO"), line.value(QStringLiteral("BNO")));
    return DrillDown{QString::fromLatin1(target.editorClass), std::any(request)};
}

session::DocumentOpenRequest openRequest(const DrillDownTarget& target, const QVariantMap& line,
                                         double account, double printed) {
    // The number comes out of the map as a double and is rounded to the nearest whole one. A
    // missing FISNO becomes 0.
    const double number = double(std::llround(line.value(QStringLiteral("FISNO")).toDouble()));
    const QString family = QString::fromLatin1(target.family);
    session::DocumentOpenRequest request;
    request.OpenExisting = true;
    request.FISNO = number;
    request.FISTAR = line.value(QStringLiteral("TARIH")).toDate();
    if (family == QLatin1String(kStock)) {
        // Takes the target's type, not the line's code: a line with code 42 asks for type 20.
        request.FISTUR = target.type;
        // Type 100 is opened by its slip number. With FISNO 7 and BELGENO 501 it gets 7, where the
        // other stock types get 501.
        request.FATNO = target.type == 100 ? number : printed;
        request.FIRKOD = account;
    } else {
        request.SourceFISTUR = target.type;
        request.FATNO = printed;
        // Collections and payments opened from an account keep that account fixed.
        const bool fromAccount = family == QLatin1String("UGTahsilat") || family == QLatin1String("UGodeme");
        request.FromStatement = fromAccount ? 1 : 0;
    }
    return request;
}

}  // namespace

const std::vector<DrillDownTarget>& drillDownTargets() {
    // The cancel codes 42 to 45 open the cancelled document under its own type: a cancel keeps the document.
    using T = DrillDownTarget;
    // Each entry gives code, editor class, family, type, whether the document is looked up first,
    // the flags, and the editor for bulk slips. An empty family marks an entry window that
    // receives only BNO. The table is static because targetOf hands out pointers into it.
    static const std::vector<DrillDownTarget> targets{
        {1, "Tcaridevirgirisi", "UGBorc", 30, false, T::kSlipOrMovement},
        {2, "Tcaridevirgirisi", "UGBorc", 30, false, T::kSlipOrMovement},
        {3, "Tcarivirmangirisi", "UGBorc", 30},
        {4, "Tcarivirmangirisi", "UGBorc", 30},
        {10, "TALISFATURASI", kStock, 10, true},
        {11, "TALISIADEFATURASIYEN", kStock, 11, true},
        {20, "Tsatisfaturasi", kStock, 20, false, T::kProbed},
        {21, "TSATISIADEFATURASI", kStock, 21, true},
        {22, "TTahsilatGirisi", "UGTahsilat", 22, false, T::kSlipOrMovement},
        {23, "TodemeGirisi", "UGodeme", 23, false, T::kSlipOrMovement},
        {24, "Talacakdekont", "UGAlacak", 24, false, T::kSlipOrMovement},
        {25, "Tborcdekont", "UGBorc", 25, false, T::kSlipOrMovement},
        {26, "Tcekdetay", "UGTahsilat", 26},
        {27, "Tcekdetay", "UGTahsilat", 27},
        {28, "Tsenetdetay", "UGTahsilat", 28},
        {29, "Tsenetdetay", "UGTahsilat", 29},
        {40, "TMustericektahsilgirisi", "", 0},
        {41, "TfirmaSenetodemegirisi", "", 0},
        {42, "Tsatisfaturasi", kStock, 20, true},
        {43, "TALISFATURASI", kStock, 10, true},
        {44, "TSATISIADEFATURASI", kStock, 21, true},
        {45, "TALISIADEFATURASIYEN", kStock, 11, true},
        {46, "TMusteriSenettahsilgirisi", "", 0},
        {47, "TfirmaSenetodemegirisi", "", 0},
        {50, "Tkredikartitahsilat", "UGTahsilat", 50},
        {51, "Tkredikartiodeme", "UGTahsilat", 51},
        {52, "Tgelenhavele", "UGTahsilat", 52},
        {53, "Tgonderilenhavale", "UGTahsilat", 53},
        {80, "Tcekdetay", "UGTahsilat", 80},
        {100, "TPERAKENDESATISYENI", kStock, 100, true},
        {110, "TALINANHIZMET", kStock, 110, false, T::kStatementOnly},
        {120, "TKESHIZMET", kStock, 120, false, T::kStatementOnly | T::kProbed},
        {200, "Tbahcedengirisler", kStock, 200, true, T::kNotProbed},
        {224, "TGIRISFISI", kStock, 224, true, T::kBulkByDno, "TTOPLUGIRISFISI"},
        {225, "TSATISFISI", kStock, 225, true, T::kBulkByDno, "TALISISLEMFISI"},
        {300, "Tyevmiyegirisi", kStock, 300, false, T::kStatementOnly},
        {350, "Tpuantajgirisi", kStock, 350, false, T::kStatementOnly},
        {400, "TARACYUKLEMEGIRIS", kStock, 400, false, T::kStatementOnly | T::kLoading},
    };
    return targets;
}

std::optional<DrillDown> drillDown(db::Database& db, const QString& company, double account,
                                   const QVariantMap& line) {
    const QVariant code = line.value(QStringLiteral("FISTUR"));
    if (code.isNull() || !code.isValid())
        return std::nullopt;
    const DrillDownTarget* target = targetOf(code.toInt(), false);
    if (!target)
        return std::nullopt;
    // The paper number is required before the family is looked at, so even an entry window stays
    // shut without one. statementDrillDown has these two steps the other way round.
    const auto printed = wholeNumber(line.value(QStringLiteral("BELGENO")));
    if (!printed)
        return std::nullopt;
    const double number = double(std::llround(line.value(QStringLiteral("FISNO")).toDouble()));
    if (QString::fromLatin1(target->family).isEmpty())
        return entryWindow(*target, line);
    // Only the table's checked value counts here; kProbed and kNotProbed are for the statement.
    // Type 20 therefore opens without a lookup and type 200 needs one, the reverse of
    // statementDrillDown.
    if (target->checked && !documentExists(db, company, number, target->type))
        return std::nullopt;
    // A bulk slip's line carries the mark "1": its slip opens in the bulk editor of its type.
    QString editor = QString::fromLatin1(target->editorClass);
    if ((target->statement & DrillDownTarget::kBulkByDno) &&
        line.value(QStringLiteral("DNO")).toString() == QLatin1String("1"))
        editor = QString::fromLatin1(target->bulkClass);
    return DrillDown{editor, std::any(openRequest(*target, line, account, double(*printed)))};
}

StatementDrillDown statementDrillDown(db::Database& db, const QString& company, double account,
                                      const QVariantMap& row) {
    const QVariant code = row.value(QStringLiteral("FISTUR"));
    if (code.isNull() || !code.isValid())
        return {};
    const DrillDownTarget* target = targetOf(code.toInt(), true);
    // A source match replaces whatever the code alone gave, so it has to come before the test for
    // a missing target. An absent KAYNAKFISTUR counts as 0 and matches nothing.
    if (const SourceTarget* source = sourceTargetOf(
            code.toInt(), int(std::llround(row.value(QStringLiteral("KAYNAKFISTUR")).toDouble()))))
        target = &source->target;
    if (!target)
        return {};
    const unsigned how = target->statement;
    // A row with SIRA of 0 or less, or with none at all, stands for a slip in carihesapislem and
    // not for a document of its own type.
    if ((how & DrillDownTarget::kSlipOrMovement) && row.value(QStringLiteral("SIRA")).toDouble() <= 0) {
        // BELGENO is compared as it stands, without being read as a number, so a paper number with
        // letters can still find its slip. If several match, the one with the earliest TARIH is
        // opened.
        const auto slips =
            db.rows(QStringLiteral("SELECT * FROM carihesapislem WHERE SIRKOD = ? AND FIRKOD = ? "
                                   "AND ISLEMTURU = ? AND KODU = ? ORDER BY TARIH"),
                    {company, account, code.toDouble(), row.value(QStringLiteral("BELGENO"))});
        if (slips.empty())
            return {};
        return {DrillDown{QStringLiteral("Tcarigiris_cikis"), std::any(slips.front())}, {}};
    }
    if (QString::fromLatin1(target->family).isEmpty())
        return {entryWindow(*target, row), {}};
    const QString printedText = row.value(QStringLiteral("BELGENO")).toString();
    const auto printed = wholeNumber(printedText);
    // A paper number that is not whole stops here with a message, unlike the other refusals, which
    // return nothing at all. Loading targets go on, since their request does not use it.
    if (!printed && !(how & DrillDownTarget::kLoading))
        return {std::nullopt, report_form::notWholeNumberMessage(printedText)};
    const double number = double(std::llround(row.value(QStringLiteral("FISNO")).toDouble()));
    // kProbed forces the lookup and kNotProbed cancels the one the table asks for: 20 is looked
    // up, 200 is not, and 10 follows its checked value.
    const bool probed =
        (how & DrillDownTarget::kProbed) || (target->checked && !(how & DrillDownTarget::kNotProbed));
    if (probed && !documentExists(db, company, number, target->type))
        return {};
    QString editor = QString::fromLatin1(target->editorClass);
    if ((how & DrillDownTarget::kBulkByDno) &&
        row.value(QStringLiteral("DNO")).toString() == QLatin1String("1"))
        editor = QString::fromLatin1(target->bulkClass);
    // A loading document is found by type, slip number and date alone, so paper number and account
    // are left unset.
    if (how & DrillDownTarget::kLoading) {
        session::DocumentOpenRequest request;
        request.OpenExisting = true;
        request.FISTUR = target->type;
        request.FISNO = row.value(QStringLiteral("FISNO")).toDouble();
        request.FISTAR = row.value(QStringLiteral("TARIH")).toDate();
        return {DrillDown{editor, std::any(request)}, {}};
    }
    // The 0 is never used: a row without a whole paper number gets past the check above only as a
    // loading target, and those have already returned.
    return {DrillDown{editor, std::any(openRequest(*target, row, account, double(printed.value_or(0))))}, {}};
}

}  // namespace zitra::accounts
