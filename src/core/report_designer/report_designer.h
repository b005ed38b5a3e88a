#pragma once

#include <QDialog>
#include <QStringList>

#include "report/dataset.h"
#include "report/report_model.h"
#include "report_designer/design_document.h"

class QListWidget;
class QTreeWidget;

namespace zitra::session {
class FormContext;
}

namespace zitra::report_designer {

class BandPanel;
class DesignCanvas;
class ObjectPanel;
class PagePanel;
class ValuesPanel;

// "Form Dizayn": edits a window's template file and saves it back to the same file. Left, the window's
// datasets with their fields (a double-click writes "[dataset.FIELD]" into the chosen object, or a new
// text on the chosen band) and the names the template uses that the window does not have; in the middle,
// the canvas; right, the properties of the chosen object and band, page setup and report values. The
// preview runs the template over the window's live data.
class ReportDesigner : public QDialog {
    Q_OBJECT
  public:
    ReportDesigner(session::FormContext& ctx, QString fileName, report::ReportTemplate layout,
                   report::DataSources data, QWidget* parent = nullptr);
    ~ReportDesigner() override;

    DesignDocument& document() { return document_; }
    DesignCanvas* canvas() const { return canvas_; }
    const QString& fileName() const { return fileName_; }
    int currentBand() const { return band_; }
    int currentObject() const { return object_; }

    void select(int band, int object = -1);
    int addBand(report::BandType type);
    // A new object on the chosen band (the first band when none is chosen); false when there is no band.
    bool addObject(report::ObjectKind kind);
    void deleteSelection();
    void insertField(const QString& dataset, const QString& field);
    // The names listed as unknown.
    QStringList missingNames() const;
    bool save();
    void preview();

  protected:
    void done(int result) override;

  private:
    void onSelected(int band, int object);
    void onChanged();
    void fillDatasets();
    void refreshPanels();

    session::FormContext& ctx_;
    QString fileName_;
    report::DataSources data_;
    DesignDocument document_;
    DesignCanvas* canvas_;
    QTreeWidget* datasets_;
    QListWidget* missing_;
    ObjectPanel* objectPanel_;
    BandPanel* bandPanel_;
    PagePanel* pagePanel_;
    ValuesPanel* valuesPanel_;
    int band_ = -1;
    int object_ = -1;
};

enum class DesignerMode { Modal, Modeless };
// What a missing template file does: the count report shows the file error and opens nothing; other windows
// start an empty report that the first save creates.
enum class MissingTemplate { ReportError, OpenEmpty };

// Opens the designer on a template file ("WRAPOR\\sayimfisi.prt") with the window's datasets by name. A
// modal designer runs through the run's dialog runner and returns null; a modeless one returns the window,
// which deletes itself when closed. Null also when the file could not be opened (the error was shown).
ReportDesigner* openReportDesigner(session::FormContext& ctx, const QString& fileName,
                                   report::DataSources data, QWidget* parent, DesignerMode mode,
                                   MissingTemplate missing = MissingTemplate::ReportError);

}  // namespace zitra::report_designer
