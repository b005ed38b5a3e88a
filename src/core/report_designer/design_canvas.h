#pragma once

#include <QGraphicsView>

#include "report_designer/design_document.h"

namespace zitra::report_designer {

class BandItem;
class ObjectItem;

// The template drawn to scale: each band a strip with its caption above it, each object a box that the
// mouse moves and resizes (the small square at its bottom right corner resizes). A graphic report is drawn
// in millimetres, a text report as its character grid. Object name "designCanvas".
class DesignCanvas : public QGraphicsView {
    Q_OBJECT
  public:
    explicit DesignCanvas(DesignDocument& document, QWidget* parent = nullptr);
    ~DesignCanvas() override;

    // Screen pixels per model unit (mm, or column and line in text mode).
    QPointF scale() const;
    void rebuild();
    void select(int band, int object);
    // The drawn box of an object, or null.
    ObjectItem* objectItem(int band, int object) const;
    BandItem* bandItem(int band) const;

    // An object's new place and size in model units, as the mouse left it.
    void commitGeometry(int band, int object, const QRectF& modelRect);

  signals:
    // object is -1 when a band (or nothing: band -1) is chosen.
    void selected(int band, int object);
    void deleteRequested();

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void onSceneSelection();

    DesignDocument& document_;
    QGraphicsScene scene_;
    std::vector<BandItem*> bands_;
    int band_ = -1;
    int object_ = -1;
    bool rebuilding_ = false;
};

}  // namespace zitra::report_designer
