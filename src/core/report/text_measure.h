#pragma once

#include <QFont>
#include <QRectF>
#include <QString>
#include <QStringList>

#include "report/report_model.h"

class QPaintDevice;

// How much room a text takes, the same way for laying out and for painting.
namespace zitra::report {

inline constexpr double kMmPerInch = 25.4;

QFont toQFont(const FontSpec& spec);

// The height a wrapping text object needs for `text` at its width: mm in a graphic report, lines in a
// text report. Never less than one line.
double neededHeight(const ReportObject& object, const QString& text, ReportMode mode);

// A text keeps this much clear of its box's left and right sides (a narrow box a quarter of its width), so
// the texts of two boxes that touch still print a millimetre apart.
constexpr double kTextInsetMm = 0.5;
double textInsetMm(double boxWidthMm);

// The width `text` takes on one line in the font, in mm, as laying out and painting measure it.
double textWidth(const FontSpec& font, const QString& text);

// The font a text box draws `text` in on `device`: its own, or smaller where the text would pass the box's
// width (a wrapping box also its height), so that nothing is cut; measured as the painter lays it out.
QFont fittedFont(const QFont& font, const QRectF& box, int flags, const QString& text,
                 const QPaintDevice* device);

// Text cut into lines of at most `width` characters, broken at blanks where a word fits and inside
// words where one does not; the text's own line breaks stay.
QStringList wrapText(const QString& text, int width);

}  // namespace zitra::report
