#pragma once

class QLineEdit;

namespace zitra::documents {

// The box shows its whole figure: where its room is short of the text, its font is shrunk (to no less than
// kSmallestFigurePoints) as the printed forms shrink theirs, and it takes its own font back once the text
// fits again. The box keeps the font of the window around it otherwise.
void keepFigureWhole(QLineEdit* box);

inline constexpr double kSmallestFigurePoints = 5;

}  // namespace zitra::documents
