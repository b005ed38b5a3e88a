/*
 * Turns a key, a cursor position and three flags about the current line into one move for the
 * caller to carry out; it keeps no state and touches no widget.
 */
#include "planning/cost_centre_moves.h"

namespace zitra::planning {

CentreMove centreLinesMove(CentreKey key, int row, int column, int rows, int columns,
                           const CentreLineState& line) {
    const bool hasCard = line.hasCode && line.hasName;
    const bool lastLine = row + 1 >= rows;
    switch (key) {
        case CentreKey::Enter:
            if (column + 1 < columns) {
                // A code without a card keeps the cursor on it (the question to add the card was asked).
                if (column == 0 && line.hasCode && !line.hasName)
                    return {CentreMove::Stay};
                return {CentreMove::To, row, column + 1};
            }
            if (!lastLine)
                return {CentreMove::To, row + 1, 0};
            // With 3 lines and 6 columns, Enter at row 2, column 5 ends here; a new line is asked
            // for only when the amount is not zero.
            return {line.hasAmount ? CentreMove::Append : CentreMove::Stay};
        case CentreKey::Tab:
            return {column + 1 >= columns && !hasCard ? CentreMove::Stay : CentreMove::Default};
        case CentreKey::Up:
            // Tested before the card check, because an empty line has no card either and would
            // otherwise get Stay and never go away.
            if (!line.hasCode && !line.hasName)
                return {CentreMove::Remove};
            if (!hasCard || row == 0)
                return {CentreMove::Stay};
            return {CentreMove::To, row - 1, column};
        case CentreKey::Down:
            if (!hasCard)
                return {CentreMove::Stay};
            if (lastLine)
                return {CentreMove::Append};
            return {CentreMove::To, row + 1, column};
    }
    return {};
}

}  // namespace zitra::planning
