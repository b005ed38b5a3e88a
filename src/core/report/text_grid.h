#pragma once

#include <QString>
#include <vector>

#include "report/prepared.h"

// A prepared text-mode page as the printer's character grid.
namespace zitra::report {

struct TextGrid {
    std::vector<QString> lines;           // every line as wide as the page, blanks where nothing prints
    std::vector<std::vector<bool>> bold;  // per character
};

// Texts are aligned in their width and cut to it, wrapping texts take their height in lines; lines draw
// with '-' (across) or '|' (down), rectangles with '+' corners. Anything outside the page is cut off.
TextGrid buildTextGrid(const PreparedReport& report, int page);

}  // namespace zitra::report
