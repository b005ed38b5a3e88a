#include "weighing/bulk_pricing.h"

#include <vector>

#include "db/transaction.h"
#include "text/source_text.h"
#include "weighing/slip_approval.h"

namespace zitra::weighing {

namespace {

using text::s;

// Slips per statement: a few statements over many slips, so the progress moves without a statement per slip.
constexpr std::size_t kSlipsPerStep = 2500;

// A step's first and last slip number, and how many slips the steps up to this one hold.
struct Step {
    double first = 0;
    double last = 0;
    qlonglong through = 0;
};

// The company's fruit slips cut into steps of consecutive slip numbers, read in one statement: the server
// numbers the slips in order and sends only each step's two ends, not every slip's number.
std::vector<Step> stepsOf(db::Database& db, const QString& company) {
    const int size = int(kSlipsPerStep);
    db::Query query = db.exec(s("SELECT GIRISKODU, n, total FROM (SELECT GIRISKODU, "
                                "ROW_NUMBER() OVER (ORDER BY GIRISKODU) - 1 AS n, COUNT(*) OVER () AS total "
                                "FROM kantargiris WHERE SIRKOD = ? AND FISTUR = ?) numbered "
                                "WHERE n % ? = 0 OR n % ? = ? - 1 OR n = total - 1 ORDER BY n"),
                              {company, kFruitIntakeType, size, size, size});
    std::vector<Step> steps;
    while (query.next()) {
        const double number = query.value(0).toDouble();
        const qlonglong n = query.value(1).toLongLong();
        if (n % size == 0)
            steps.push_back({number, number, 0});
        if (n % size == size - 1 || n == query.value(2).toLongLong() - 1) {
            steps.back().last = number;
            steps.back().through = n + 1;
        }
    }
    return steps;
}

// Runs `statement` (its last two parameters the first and last slip number of a step) over the company's
// fruit slips in steps of consecutive slip numbers, each step a transaction of its own, telling the progress
// after each. Nothing is locked beforehand: a step holds only its own slips, and only while its one statement
// runs, so a gate or a ticket saving a slip meanwhile waits for a step at most. Every slip is done or left as
// it was, and since the arithmetic reads only what a run does not change, a run stopped half-way is finished
// by running it again.
int inSteps(db::Database& db, const QString& company, const QString& statement,
            const PricingProgress& progress) {
    const std::vector<Step> steps = stepsOf(db, company);
    if (progress)
        progress(0);
    int changed = 0;
    for (const Step& step : steps) {
        // One statement, so a transaction of its own as it stands.
        changed += db::retryOnConflict(db, [&] {
            return db.execAffected(statement, {company, kFruitIntakeType, step.first, step.last});
        });
        if (progress)
            progress(int(step.through * 100 / steps.back().through));
    }
    return changed;
}

}  // namespace

int applyContractPrices(db::Database& db, const QString& company, const PricingProgress& progress) {
    // A multi-table update may assign in any order, so every column is computed from the stored values, and
    // the slips it would leave as they are are left out: the counter of every slip it writes rises (a ticket
    // the gate holds open on it is told it changed), and the count is of the slips it changed.
    const QString net =
        s("IF(COALESCE(k.BURUT, 0) <> 0, COALESCE(k.BURUT, 0) - COALESCE(k.DARA, 0) - "
          "COALESCE(k.KASADARA, 0), COALESCE(k.NET, 0))");
    const QString waste =
        s("IF(COALESCE(k.FIREORANI, 0) <> 0, COALESCE(k.FIREORANI, 0) * %1 / 100, COALESCE(k.FIREKG, 0))")
            .arg(net);
    const QString clean = s("(%1 - %2)").arg(net, waste);
    const QString price = s("IF(COALESCE(c.TUTAR, 0) > 0, COALESCE(c.KABALAFIYAT, 0), COALESCE(c.FIYAT, 0))");
    const QString statement =
        s("UPDATE kantargiris k JOIN sozlesmebahce c ON c.SIRKOD = k.SIRKOD AND c.SOZLESMENO = k.SOZLESMENO "
          "AND c.FIRKOD = k.FIRKOD AND c.MALKODU = k.MALKODU "
          "SET k.NET = %1, k.FIREKG = %2, k.FIRESIZ = %3, k.FIYAT = %4, k.TUTAR = %4 * %3, "
          "k.SURUM = COALESCE(k.SURUM, 0) + 1 "
          "WHERE k.SIRKOD = ? AND k.FISTUR = ? AND k.GIRISKODU BETWEEN ? AND ? "
          "AND NOT (k.NET <=> %1 AND k.FIREKG <=> %2 AND k.FIRESIZ <=> %3 AND k.FIYAT <=> %4 "
          "AND k.TUTAR <=> %4 * %3)")
            .arg(net, waste, clean, price);
    return inSteps(db, company, statement, progress);
}

int applyRegionTransportPrices(db::Database& db, const QString& company, const PricingProgress& progress) {
    const QString statement =
        s("UPDATE kantargiris k JOIN bolgetanimi b ON b.IDNO = k.BOLGEKODU SET k.NAKLIYE = b.NAKLIYE, "
          "k.SURUM = COALESCE(k.SURUM, 0) + 1 "
          "WHERE k.SIRKOD = ? AND k.FISTUR = ? AND k.GIRISKODU BETWEEN ? AND ? AND NOT k.NAKLIYE <=> "
          "b.NAKLIYE");
    return inSteps(db, company, statement, progress);
}

}  // namespace zitra::weighing
