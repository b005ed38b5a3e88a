#pragma once

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

#include "db/database.h"
#include "planning/costing_scope.h"
#include "stock/card_totals_rebuild.h"

namespace zitra::planning {

// Where the window puts the focus after a refusal.
enum class CostingFocus { None, Code, FirstDate };

struct CostingRefusal {
    QString message;
    CostingFocus focus = CostingFocus::Code;
    bool clearsCode = false;
};

// A stored cost calendar as the run and the window read it.
struct CostCalendar {
    double code = 0;
    QString name;
    QDate first;
    QDate last;
    int closed = 0;  // ONAY
};

// The calendar of the company and period under the code; none when there is no such calendar.
std::optional<CostCalendar> findCostCalendar(db::Database& db, const CostingScope& scope, double code);

// What the window shows while the run works: the line being costed (its POZISYON, FISNO, FISTAR, MALKODU and
// MALADI), a header being totalled, the rebuild.
struct CostingProgress {
    std::function<void(const QVariantMap& line)> line;
    std::function<void(const QString& text)> header;
    stock::RebuildProgress rebuild;
};

struct CostingOutcome {
    std::optional<CostingRefusal> refusal;
    qint64 unitTenThousandths = 0;  // U
    int linesCosted = 0;
    int headersTotalled = 0;
    int overheadsMarked = 0;
};

// The overhead per unit in ten-thousandths: T / Q x 10000 to the nearest whole number, a half to the even
// one; 0 when T is 0.
qint64 overheadPerUnit(double overheadTotal, double quantityTotal);

// Spreads the open overhead lines dated inside the calendar's range over the open production receipt lines
// of the range, totals the receipts again, marks the overheads spread, then rebuilds the stock cards. The
// code is the one typed or picked; the range is always the stored one of that calendar. The checks and the
// costing run in one transaction that first locks the calendar, the open overhead lines and the open receipt
// lines: it all lands or none, and a second run meanwhile waits, then finds nothing left to spread. Each
// line's new net amount moves its stock card by the difference, so card and line records agree.
CostingOutcome costingRun(db::Database& db, const CostingScope& scope, const QString& calendarCode,
                          const CostingProgress& progress = {});

// The run up to the rebuild: the checks and the one transaction that costs the lines, totals the receipts
// and marks the overheads.
CostingOutcome spreadOverheads(db::Database& db, const CostingScope& scope, const QString& calendarCode,
                               const CostingProgress& progress = {});

}  // namespace zitra::planning
