#include "weighing/bulk_pricing.h"

#include <algorithm>
#include <vector>

#include "db/transaction.h"
#include "text/source_text.h"
#include "weighing/slip_approval.h"

namespace zitra::weighing {

namespace {

using text::s;

// Slips per statement: a few statements over many slips, so the progress moves without a statement per slip.
constexpr std::size_t kSlipsPerStep = 2500;

// Runs `statement` (its last two parameters the first and last slip number of a step) over the company's
// fruit slips in steps of consecutive slip numbers, each step a transaction of its own, telling the progress
// after each. Nothing is locked beforehand: a step holds only its own slips, and only while its one statement
// runs, so a gate or a ticket saving a slip meanwhile waits for a step at most. Every slip is done or left as
// it was, and since the arithmetic reads only what a run does not change, a run stopped half-way is finished
// by running it again.
int inSteps(db::Database& db, const QString& company, const QString& statement,
            const PricingProgress& progress) {
    std::vector<double> numbers;
    {
        db::Query query = db.exec(s("SELECT GIRISKODU FROM kantargiris WHERE SIRKOD = ? AND FISTUR = ? "
                                    "ORDER BY GIRISKODU"),
                                  {company, kFruitIntakeType});
        while (query.next()) numbers.push_back(query.value(0).toDouble());
    }
    if (progress)
        progress(0);
    int changed = 0;
    for (std::size_t first = 0; first < numbers.size(); first += kSlipsPerStep) {
        const std::size_t last = std::min(numbers.size(), first + kSlipsPerStep) - 1;
        // One statement, so a transaction of its own as it stands.
        changed += db::retryOnConflict(db, [&] {
            return db.execAffected(statement, {company, kFruitIntakeType, numbers[first], numbers[last]});
        });
        if (progress)
            progress(int((last + 1) * 100 / numbers.size()));
    }
    return changed;
}

}  // namespace

int applyContractPrices(db::Database& db, const QString& company, const PricingProgress& progress) {
    // A multi-table update may assign in any order, so every column is computed from the stored values.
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
          "SET k.NET = %1, k.FIREKG = %2, k.FIRESIZ = %3, k.FIYAT = %4, k.TUTAR = %4 * %3 "
          "WHERE k.SIRKOD = ? AND k.FISTUR = ? AND k.GIRISKODU BETWEEN ? AND ?")
            .arg(net, waste, clean, price);
    return inSteps(db, company, statement, progress);
}

int applyRegionTransportPrices(db::Database& db, const QString& company, const PricingProgress& progress) {
    const QString statement =
        s("UPDATE kantargiris k JOIN bolgetanimi b ON b.IDNO = k.BOLGEKODU SET k.NAKLIYE = b.NAKLIYE "
          "WHERE k.SIRKOD = ? AND k.FISTUR = ? AND k.GIRISKODU BETWEEN ? AND ?");
    return inSteps(db, company, statement, progress);
}

}  // namespace zitra::weighing
