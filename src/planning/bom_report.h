#pragma once

#include <QString>
#include <QVariantMap>
#include <vector>

#include "db/database.h"
#include "report_form/report_declaration.h"

namespace zitra::planning {

inline constexpr const char* kBomReportClass = "Turetimurunyapisi";

// The recipes a product-structure listing takes, and the lines it lists under them.
struct BomBounds {
    QString kind = QStringLiteral("NORMAL");  // RECETETURU
    QString codeFrom, codeTo;                 // the product code of headers, MALKODU of lines
    qint64 groupFrom = 0, groupTo = 999999999;
    qint64 sectionFrom = 0, sectionTo = 999999999;
    qint64 workplaceFrom = 0, workplaceTo = 999999999;
};

// The structure: per recipe its product row ("Üretilen MAMÜL"), its inputs ("HAMMADE"), expense lines
// ("MASRAF") and tool uses ("ARAÇ MASRAFI"), then an empty separator row. A line belongs to the recipe of its
// code, name and product; each line table is read once. Recipes in the order of product, code and name.
std::vector<QVariantMap> productStructure(db::Database& db, const QString& company, int period,
                                          int periodCode, const BomBounds& bounds);

report_form::ReportDeclaration bomReportDeclaration();

}  // namespace zitra::planning
