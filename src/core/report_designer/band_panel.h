#pragma once

#include <QWidget>

#include "report/report_model.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;

namespace zitra::report_designer {

// The chosen band: type, name, height, growth, print condition, its dataset and links, group break.
// Object names "bandType", "bandName", "bandHeight", "bandDataset", "bandCondition"...
class BandPanel : public QWidget {
    Q_OBJECT
  public:
    explicit BandPanel(QWidget* parent = nullptr);
    void setDatasetNames(const QStringList& names);
    void load(const report::Band* band);

  signals:
    void edited(const report::Band& band);

  private:
    void emitEdit();

    report::Band value_;
    bool loading_ = true;  // no edits go out while the fields are made
    QComboBox* type_;
    QLineEdit* name_;
    QDoubleSpinBox* height_;
    QCheckBox* canGrow_;
    QLineEdit* condition_;
    QComboBox* dataset_;
    QLineEdit* master_;
    QLineEdit* masterField_;
    QLineEdit* detailField_;
    QLineEdit* break_;
    QLineEdit* group_;
};

// Every band type as the template file names it, in printing order.
QStringList bandTypeNames();

}  // namespace zitra::report_designer
