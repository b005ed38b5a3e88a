#pragma once

#include <QString>
#include <QStringView>

namespace zitra::format {

// Formats a number through a display mask as the windows and templates write them:
// "###,##0.#0", "#,##0.00", "0.00", "#,##0", "###,##0.####", ",0;-,0".
//
//   "0"  a required digit          "#"  an optional digit
//   "."  the decimal point         ","  anywhere: group the whole part by thousands
//   ";"  separates sections: positive;negative;zero. A negative section supplies its own sign;
//        an empty or missing section falls back to the first one.
//   Other characters before the first and after the last placeholder are literal text
//   (quotes '...' or "..." may wrap them); literals between placeholders are not supported and dropped.
//
// The whole part shows at least as many digits as there are placeholders from its first "0" on, so
// "###,###" shows nothing for 0 and "0000000000" pads with zeros. Decimals: at most as many as the
// placeholders after the point, trailing zeros dropped down to the last "0" after the point; no
// decimal comma when no decimal is left. Rounding is half away from zero at the last decimal shown,
// the tie judged on the decimal the user sees (money/rounding.h). A negative value gets "-" in front
// unless it rounds to zero. An empty mask gives the shortest general form (formatGeneral).
QString formatMask(double value, QStringView mask);

// The spreadsheet number format under which a cell holding `value` shows what formatMask shows for it:
// the mask's section for the value, its grouping, required whole digits and literal text, and exactly
// the decimals formatMask keeps for this value (so a whole 980 under "###,##0.##" shows no decimal point).
// The spreadsheet writes the separators of its reader's locale. Empty for an empty mask: the general form.
QString spreadsheetNumberFormat(double value, QStringView mask);

// The most decimals the mask shows a figure with (those of its widest section): 2 for "###,##0.#0", 3 for
// "###,##0.##0", 0 for "#,##0". An empty mask shows every decimal the parser reads (kAllDecimals).
int maskDecimals(QStringView mask);

}  // namespace zitra::format
