#pragma once

#include <QList>
#include <QWidget>

class QMenuBar;
class QStyle;

namespace zitra::shell {

// The main window's menu bar when its menus need more than one row: the top-level menus added to this widget
// (addAction) are laid out in order on as many rows of menu bars as the width needs, so on a narrow screen
// every menu is shown whole instead of behind a bar's extension button. Alt wakes the first row; the arrow
// keys go on from the end of one row to the next row's first menu and back, round from the last to the first.
class MenuRows : public QWidget {
    Q_OBJECT

  public:
    explicit MenuRows(QWidget* parent = nullptr);

    // The rows in use, top to bottom; each holds its share of the menus.
    QList<QMenuBar*> rows() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void actionEvent(QActionEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The menus of each row at `width`: a row takes menus while they fit, at least one.
    QList<QList<QAction*>> split(int width) const;
    int rowHeight() const;
    void relayout();
    QMenuBar* row(int index);
    bool stepAcrossRows(QMenuBar* from, bool forward);

    QList<QMenuBar*> bars_;
    QStyle* lowerRowStyle_ = nullptr;
    int used_ = 0;
    bool laying_ = false;
};

}  // namespace zitra::shell
