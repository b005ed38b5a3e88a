#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <vector>

#include "db/database.h"

namespace zitra::stock {

// A from/to range as typed; it filters only when both bounds hold text.
struct CodeRange {
    QString from;
    QString to;
    bool applies() const { return !from.trimmed().isEmpty() && !to.trimmed().isEmpty(); }
};

// The filters of the stock reports' panel.
struct StockReportFilter {
    QString company;
    QDate from;
    QDate to;
    CodeRange stockCode;
    CodeRange mainGroup;
    CodeRange subGroup;
    CodeRange detailGroup;
    CodeRange account;
    double warehouse = -1;  // -1: every warehouse
};

// A whole-number bound as a number, so numeric columns compare as numbers; anything else as typed.
QVariant numberBound(const QString& text);

// The fields of the count report's result `DATA`, as its template reads them.
const QStringList& stockCountFields();

// "Sayım Raporu": the item lines of stock-entry slips (224) dated in the range, one row per item code and
// name with the book quantity (`MEVCUT`, sum of FARK), the counted quantity (`SAYIM`, sum of PARCASAYIS),
// their difference (`FARK`) and its value (`TUTAR`, sum of MIKTAR x FIYATI), by SQL's sums: a line with no
// counted quantity adds to the book quantity only. Ordered by code.
std::vector<QVariantMap> listStockCounts(db::Database& db, const StockReportFilter& filter);

}  // namespace zitra::stock
