/*
 * Scene items built anew from the template at each redraw of the canvas. Each carries its index,
 * which the canvas uses to get from a clicked box back to the template, and an ObjectItem is a
 * child of its BandItem, so it is deleted with it.
 */
#pragma once

#include <QGraphicsRectItem>

#include "report/report_model.h"

// The boxes the canvas draws: a band's strip and the objects on it.
namespace zitra::report_designer {

class DesignCanvas;

class BandItem : public QGraphicsRectItem {
  public:
    BandItem(int index, const report::Band& band, const QRectF& rect, QPointF cell, bool grid);
    int index() const { return index_; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

  private:
    int index_;
    QPointF cell_;
    bool grid_;
};

class ObjectItem : public QGraphicsItem {
  public:
    ObjectItem(DesignCanvas& canvas, int band, int object, const report::ReportObject& value, QPointF scale,
               BandItem* parent);
    int band() const { return band_; }
    int object() const { return object_; }
    QSizeF size() const { return size_; }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

  protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

  private:
    QRectF handle() const;

    DesignCanvas& canvas_;
    int band_;
    int object_;
    // A copy taken when drawn; drags do not change it, so the release can compare against it.
    report::ReportObject value_;
    QPointF scale_;
    // In pixels, and possibly negative for a line.
    QSizeF size_;
    bool resizing_ = false;
    QPointF pressPos_;
    QSizeF pressSize_;
};

}  // namespace zitra::report_designer
