#pragma once

#include <QWidget>

#include "report/report_model.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QSpinBox;

namespace zitra::report_designer {

// Page setup of the template: graphic or text mode, title, paper, orientation, margins, label columns,
// printer and copies; the character grid of text mode. Object names "reportMode", "paper", "pageWidth",
// "marginLeft", "printerName", "textColumns", "textLines"...
class PagePanel : public QWidget {
    Q_OBJECT
  public:
    struct Values {
        report::ReportMode mode = report::ReportMode::Graphic;
        QString title;
        report::PageSetup page;
        report::TextSetup text;
    };

    explicit PagePanel(QWidget* parent = nullptr);
    void load(const report::ReportTemplate& layout);

  signals:
    void edited(const zitra::report_designer::PagePanel::Values& values);

  private:
    void emitEdit();

    bool loading_ = true;  // no edits go out while the fields are made
    report::PageSetup loadedPage_;
    report::TextSetup loadedText_;
    QString loadedPaper_;  // while the paper is the one loaded, its sizes stay as the template wrote them
    QComboBox* mode_;
    QLineEdit* title_;
    QComboBox* paper_;
    QDoubleSpinBox* width_;
    QDoubleSpinBox* height_;
    QComboBox* orientation_;
    QDoubleSpinBox* left_;
    QDoubleSpinBox* top_;
    QDoubleSpinBox* right_;
    QDoubleSpinBox* bottom_;
    QSpinBox* columns_;
    QDoubleSpinBox* columnGap_;
    QLineEdit* printer_;
    QSpinBox* copies_;
    QSpinBox* textColumns_;
    QSpinBox* textLines_;
    QCheckBox* condensed_;
    QCheckBox* titleBelowHeader_;
    QComboBox* model_;
};

}  // namespace zitra::report_designer
