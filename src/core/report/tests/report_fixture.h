#pragma once

#include <QString>
#include <memory>

#include "report/dataset.h"
#include "report/report_model.h"

// Shared data of the report tests: three documents (fis) of two regions and their lines (det), one line
// belonging to no document.
//   fis 1 ALFA GIDA (Adana): Limon 1250.5, Portakal 100, Mandalina 20.25     = 1370.75
//   fis 2 BETA ŞEKER (Adana): Greyfurt 300, Çilek 45.5                       =  345.5
//   fis 3 GAMA ÇİFTLİK (Mersin): Şeftali 10, Ayva 20, Üzüm 30, Ölçek 40.4    =  100.4
namespace reporttest {

std::shared_ptr<zitra::report::MemoryDataset> documents();
std::shared_ptr<zitra::report::MemoryDataset> lines();
zitra::report::DataSources sampleData();

zitra::report::ReportObject text(double x, double y, double width, double height, const QString& content,
                                 zitra::report::HAlign align = zitra::report::HAlign::Left,
                                 bool bold = false);
zitra::report::Band band(zitra::report::BandType type, const QString& name, double height);

// A 100 x 60 mm page with 5 mm margins: page header with the page number, regions as groups over the
// documents with their sums, lines as detail, a page footer with the page's sum, a summary with the total.
zitra::report::ReportTemplate graphicListing();

// The same listing as a 32-column text report of `linesPerPage` lines (0: continuous roll).
zitra::report::ReportTemplate textListing(int linesPerPage);

}  // namespace reporttest
