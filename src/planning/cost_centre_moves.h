#pragma once

// Where a key moves the cursor in the cost-centre lines grid ("Genel Gider Kodu" … "Döviz Kuru"): Enter walks
// the columns and the lines, a line without its overhead card is not left by Tab, Up or Down, and a line with
// neither code nor name goes away when Up is pressed on it.
namespace zitra::planning {

// What the grid shows of the line the cursor is on.
struct CentreLineState {
    bool hasCode = false;    // an overhead code other than 0
    bool hasName = false;    // the card's name beside it
    bool hasAmount = false;  // "Tutar" other than 0
};

enum class CentreKey { Enter, Tab, Up, Down };

struct CentreMove {
    enum Kind {
        Default,  // the grid's own move
        Stay,     // the cursor stays where it is
        To,       // to `row`, `column`
        Append,   // a new line after the last one, on its first column
        Remove,   // the line goes, the cursor to the line above it (or the one taking its place), same column
    };
    Kind kind = Default;
    int row = -1;
    int column = -1;
};

CentreMove centreLinesMove(CentreKey key, int row, int column, int rows, int columns,
                           const CentreLineState& line);

}  // namespace zitra::planning
