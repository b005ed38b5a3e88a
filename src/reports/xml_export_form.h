#pragma once

#include <QWidget>
#include <vector>

#include "reports/xml_export.h"
#include "ui/date_box.h"

class QLineEdit;
class QTableWidget;

namespace zitra::session {
class FormContext;
class FormRegistry;
}  // namespace zitra::session

namespace zitra::reports {

// "İki Tarih Arası Detaylı Satış Raporu": the company's stock documents of a date and account range with
// their lines, listed ("Listele", F3) and written to an XML file with its stylesheet ("XML Aktar", F4).
// Object names: "fromDate", "toDate", "Edit6", "Edit7", "Listele", "XMLAktar", "Cikis", "documents",
// "lines".
class XmlExportForm : public QWidget {
  public:
    explicit XmlExportForm(session::FormContext& ctx, QWidget* parent = nullptr);

    void list();
    void exportXml();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    XmlExportRequest request() const;
    void showLines(int row);

    session::FormContext& ctx_;
    ui::DateBox* fromDate_;
    ui::DateBox* toDate_;
    QLineEdit* accountFrom_;
    QLineEdit* accountTo_;
    QTableWidget* documents_;
    QTableWidget* lines_;
    std::vector<ExportedDocument> listed_;
};

void registerXmlExport(session::FormRegistry& registry);

}  // namespace zitra::reports
