#pragma once

#include <QString>
#include <QVariant>
#include <utility>
#include <vector>

namespace zitra::session {

class FormContext;

using ChoiceItems = std::vector<std::pair<QVariant, QString>>;

// The (value, text) rows of one of the data module's lookups, by column names; none without a data module.
ChoiceItems lookupItems(FormContext& ctx, const QString& dataset, const QString& valueColumn,
                        const QString& textColumn);
// Fixed texts stored as shown.
ChoiceItems textItems(const QStringList& texts);

}  // namespace zitra::session
