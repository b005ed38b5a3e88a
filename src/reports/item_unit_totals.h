#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "db/database.h"
#include "money/money.h"
#include "report_form/report_declaration.h"

namespace zitra::reports {

// One document line as the per-item sums read it.
struct ItemLine {
    QString code;  // MALKODU
    QString name;  // MALADI
    QString unit;  // BIRIMI
    double quantity = 0;
    int kind = 0;  // FISTUR
    double amount = 0;
    double discount = 0;
};

// The lines a statement selects as FISTUR, MALKODU, MALADI, BIRIMI, MIKTAR, TUTAR and, `withDiscount`,
// TOPLAMISKONTOTUTARI; read by position, as a year of lines is many.
std::vector<ItemLine> readItemLines(db::Database& db, const QString& sql, const QVariantList& params,
                                    bool withDiscount);

// Whether a document kind takes stock in, sends it out, or neither.
enum class LineSide { Entry, Exit, Neither };
LineSide sideOf(int kind);

// One item's sums in the chosen unit. An item whose chosen unit has no name shows "Tanımsız" and zeros.
struct ItemTotals {
    QString code;
    QString name;  // of the item's first line
    QString unit;
    double entries = 0;
    double exits = 0;
    money::Money entryAmount, entryDiscount, exitAmount, exitDiscount;
};

// The per-item walk: lines grouped by exact code in ascending code order, each line converted to the card's
// main unit by the first card unit whose name equals the line's unit (a line of none of them adds nothing,
// amounts included), amounts taken to ten-thousandths half to even, and the sums shown in the unit of
// `slot` (0 main, 1 second, 2 third), divided by its factor (0 for a factor of 0). `side` says which sums a
// line's kind adds to (a report that counts returns against sales classes them its own way).
std::vector<ItemTotals> itemTotals(db::Database& db, const QString& company, std::vector<ItemLine> lines,
                                   int slot, const std::function<LineSide(int kind)>& side = sideOf,
                                   const report_form::Advance& advance = {});

// Lines of one item code, unit and kind summed: their quantities, and their amounts each taken to
// ten-thousandths half to even before adding up.
struct ItemGroup {
    QString code;  // MALKODU
    QString name;  // MALADI
    QString unit;  // BIRIMI
    int kind = 0;  // FISTUR
    double quantity = 0;
    money::Money amount, discount;
};

// The lines of `stkdet` that `where` (" WHERE ...", its values in `params`) selects, summed on the server
// by exact code, unit and kind: a year of lines comes back as a few rows an item. `access` follows the
// table's name (an index hint). The amounts are rounded on the server where its rounding is ours
// (db/server_rounding.h), the others here.
std::vector<ItemGroup> readItemGroups(db::Database& db, const QString& access, const QString& where,
                                      const QVariantList& params);
// The same over `table`, a table of `stkdet`'s line columns, its amounts read from `amountColumn` (both
// written by the code, never typed).
std::vector<ItemGroup> readItemGroups(db::Database& db, const QString& table, const QString& amountColumn,
                                      const QString& access, const QString& where,
                                      const QVariantList& params);

// The grouped read of `stkdet` over a long period (an `access` by the primary key) in parts at once,
// each on a connection of its own over a stretch of item codes cut among the company's cards and read by the
// item index: every line of one code is read by one part, so the groups are those of the read at once (in
// the parts' order, each code's groups in the server's order). `parts` 0: one for each core of the machine,
// at most 8. Inside a transaction (its own uncommitted lines are seen by its own connection alone), or for a
// company of too few cards, the read is done at once with `access`.
std::vector<ItemGroup> readItemGroupsInParts(db::Database& db, const QString& company, const QString& access,
                                             const QString& where, const QVariantList& params, int parts = 0);

// The per-item walk of itemTotals over summed groups; the item's name is that of its first group.
std::vector<ItemTotals> itemGroupTotals(db::Database& db, const QString& company,
                                        std::vector<ItemGroup> groups, int slot,
                                        const std::function<LineSide(int kind)>& side = sideOf,
                                        const report_form::Advance& advance = {});

}  // namespace zitra::reports
