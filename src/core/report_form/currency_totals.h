#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <vector>

namespace zitra::report_form {

// The frame's per-currency totals (`dovlist`, `RxDovizToplam`): the rows summed per text of
// `currencyField` as stored (case and all, an empty one too), in order of first appearance. Quantities
// are added as numbers, amounts as ten-thousandths; an empty value counts 0.
std::vector<QVariantMap> currencyTotals(const std::vector<QVariantMap>& rows, const QString& currencyField,
                                        const QStringList& quantities, const QStringList& amounts);

}  // namespace zitra::report_form
