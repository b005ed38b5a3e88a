#pragma once

#include <QObject>
#include <QRectF>
#include <vector>

#include "report/report_model.h"

// The template being designed and every edit the designer makes to it, without widgets: the canvas and the
// panels call these and redraw on changed().
namespace zitra::report_designer {

class DesignDocument : public QObject {
    Q_OBJECT
  public:
    explicit DesignDocument(report::ReportTemplate layout, QObject* parent = nullptr);

    const report::ReportTemplate& layout() const { return layout_; }
    bool isText() const { return layout_.mode == report::ReportMode::Text; }
    bool isModified() const { return modified_; }
    void setModified(bool modified) { modified_ = modified; }

    // The band goes after the last band that prints before it (title, page header, column header, group
    // header, data, detail, group footer, summary, page footer); its index, named uniquely after its type.
    int addBand(report::BandType type);
    void removeBand(int band);
    void updateBand(int band, const report::Band& value);

    // A new object of a kind at a place in the band (model units), with a size that suits the kind; its
    // index.
    int addObject(int band, report::ObjectKind kind, QPointF at = {}, const QString& content = {});
    void removeObject(int band, int object);
    void updateObject(int band, int object, const report::ReportObject& value);
    // Place and size as the mouse left them, in model units: a text report keeps whole columns and lines of
    // at least one, a graphic one tenths of a millimetre; nothing goes above or left of its band.
    void setGeometry(int band, int object, const QRectF& rect);
    // Appends a reference ("[DATA.MALKODU]") to a text or barcode object's content.
    void appendToContent(int band, int object, const QString& text);

    void setPage(const report::PageSetup& page);
    void setTextSetup(const report::TextSetup& text);
    void setMode(report::ReportMode mode);
    void setTitle(const QString& title);
    void setValues(std::vector<report::ReportValue> values);

    bool hasObject(int band, int object) const;

  signals:
    void changed();

  private:
    void touch();

    report::ReportTemplate layout_;
    bool modified_ = false;
};

// Where a band type prints in the report, first to last.
int bandOrder(report::BandType type);

}  // namespace zitra::report_designer
