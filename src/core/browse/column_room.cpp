/*
 * Widens a window whose size hint is narrower than its grid's columns, up to the width
 * ui::clientRoom gives; a hint that is already wide enough leaves the window's size alone.
 */
#include "browse/column_room.h"

#include <QHeaderView>
#include <QLayout>
#include <QScrollBar>
#include <QTableView>
#include <algorithm>

#include "ui/window_room.h"

namespace zitra::browse {

void openWideEnoughForColumns(QWidget& window, const QTableView& grid) {
    const QMargins margins = window.layout() ? window.layout()->contentsMargins() : QMargins();
    // Columns of 900 in all, a frame of 1, a scroll bar of 17 and side margins of 9 give 900 + 2 +
    // 17 + 18 = 937.
    const int wanted = grid.horizontalHeader()->length() + 2 * grid.frameWidth() +
                       grid.verticalScrollBar()->sizeHint().width() + margins.left() + margins.right();
    const int room = ui::clientRoom(window).width();
    const QSize hint = window.sizeHint();
    if (hint.width() < wanted)
        window.resize(std::min(wanted, room), hint.height());
}

}  // namespace zitra::browse
