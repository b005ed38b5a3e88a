#pragma once

#include <QString>
#include <QVariant>

namespace zitra::documents {

// A number as the audit texts and the ledger's document number write it: whole numbers without decimals.
QString numberText(double value);
QString numberText(const QVariant& value);

}  // namespace zitra::documents
