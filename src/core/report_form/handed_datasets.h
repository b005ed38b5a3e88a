#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "report_form/report_declaration.h"

// What a report window hands its templates, read from its declaration alone: the window builds its print and
// its designer's datasets from this, and the check of the delivered templates reads the same.
namespace zitra::report_form {

struct HandedDataset {
    QString name;
    QStringList fields;
};

// The datasets of the window's own grids, in the order it hands them: the listed rows, the summary, each
// totals grid it shows and each result page.
std::vector<HandedDataset> gridDatasets(const ReportDeclaration& declaration);

// The grids' datasets and the print datasets read beside them. A print dataset that hands every column its
// rows hold comes with no fields.
std::vector<HandedDataset> handedDatasets(const ReportDeclaration& declaration);

// Every template file the window prints or designs, as written in the declaration: its own, each further
// print's, and the one its options choose (each option of each option filter in turn, the others as they
// open).
QStringList printedTemplates(const ReportDeclaration& declaration);

}  // namespace zitra::report_form
