#pragma once

#include <QByteArray>
#include <QString>
#include <stdexcept>

#include "report/outcome.h"
#include "report/report_model.h"

// The template file: our own XML form of the model, whatever the file is called (.prt, .fr3, .frf).
//
//   <report mode="graphic" title="SAYIM RAPORU">
//     <page paper="A4" width="210" height="297" orientation="portrait" left="10" top="10" right="10"
//           bottom="10" columns="1" columnGap="0" printer="" copies="1"/>
//     <textPage columns="80" lines="66" condensed="false" model="Epson printers"/>
//     <values><value name="TOPLAM" aggregate="sum" expression="[DATA.FARK]" dataBand="Veri"
//                    reset="report" group=""/></values>
//     <band type="masterData" name="Veri" height="5" canGrow="false" condition="" dataset="DATA"
//           master="" masterField="" detailField="" break="" group="">
//       <text name="" x="0" y="0" width="40" height="5" font="DejaVu Sans" size="10" bold="true"
//             align="right" valign="center" wrap="true" frame="left,top,right,bottom" frameWidth="0.2"
//             color="#000000">[:&lt;###,##0.#0&gt;DATA.FARK]</text>
//       <line x y width height lineWidth color/>  <rectangle ... lineWidth fill/>
//       <image ... keepAspect>base64 of the picture file</image>
//       <barcode ... type="ean13" showText="true">[DATA.BARKODU]</barcode>
//     </band>
//   </report>
//
// Attributes left out take the model's defaults, and the writer leaves out what equals them.
namespace zitra::report {

class TemplateError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Throws TemplateError naming the line of the first fault.
ReportTemplate parseTemplate(const QByteArray& xml);
QByteArray writeTemplate(const ReportTemplate& report);

// A template's file name as the windows write it ("WRAPOR\\sayimfisi.prt") made into a path: found in the
// folder ZITRA_HOME names when it is there, else beside the programs (settings::resolveTemplateFile),
// whatever its case and separators; absolute paths and resources (":/...") stay as they are. Loading and
// saving resolve alike, so the designer saves a template back where it was read.
QString templatePath(const QString& fileName);

// Reads a template file; a file that is missing or cannot be read fails with the message to show.
Outcome loadTemplateFile(const QString& fileName, ReportTemplate& report);
Outcome saveTemplateFile(const QString& fileName, const ReportTemplate& report);

}  // namespace zitra::report
