#pragma once

#include <QWidget>

#include "report/report_model.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QPlainTextEdit;

namespace zitra::report_designer {

// The chosen object's properties: place and size, content, font, alignment, wrap, frame, line width and
// barcode settings. Every edit goes out at once through edited(). Object names as the fields: "objectX",
// "objectContent", "objectBold", "objectAlign", "frameLeft"...
class ObjectPanel : public QWidget {
    Q_OBJECT
  public:
    explicit ObjectPanel(QWidget* parent = nullptr);
    // Null empties and disables the panel.
    void load(const report::ReportObject* object);

  signals:
    void edited(const report::ReportObject& object);

  private:
    void emitEdit();

    report::ReportObject value_;
    bool loading_ = true;  // no edits go out while the fields are made
    QLineEdit* name_;
    QDoubleSpinBox* x_;
    QDoubleSpinBox* y_;
    QDoubleSpinBox* width_;
    QDoubleSpinBox* height_;
    QPlainTextEdit* content_;
    QComboBox* family_;
    QDoubleSpinBox* size_;
    QCheckBox* bold_;
    QCheckBox* italic_;
    QCheckBox* underline_;
    QComboBox* hAlign_;
    QComboBox* vAlign_;
    QCheckBox* wrap_;
    QCheckBox* frameLeft_;
    QCheckBox* frameTop_;
    QCheckBox* frameRight_;
    QCheckBox* frameBottom_;
    QDoubleSpinBox* frameWidth_;
    QDoubleSpinBox* lineWidth_;
    QComboBox* barcodeType_;
    QCheckBox* showText_;
};

}  // namespace zitra::report_designer
