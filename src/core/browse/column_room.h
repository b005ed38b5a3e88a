#pragma once

class QTableView;
class QWidget;

namespace zitra::browse {

// A list opens as wide as its grid's columns where the screen has room for them (wider ones scroll), instead
// of at a width that shows a few of them; its frame stays within the screen.
void openWideEnoughForColumns(QWidget& window, const QTableView& grid);

}  // namespace zitra::browse
