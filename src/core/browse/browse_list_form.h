#pragma once

#include <QDate>
#include <QList>
#include <QWidget>
#include <functional>
#include <vector>

#include "browse/browse_declaration.h"
#include "browse/grid_summary.h"
#include "session/form_context.h"
#include "session/open_requests.h"
#include "session/sirket_bilgileri.h"

class QDateEdit;
class QTableView;

namespace zitra::browse {

class RowsModel;

// Which editor opens a listed row: the first entry whose type and rule take the row.
struct ListEditor {
    double type = 0;  // FISTUR of the documents it edits
    std::function<bool(const QVariantMap& row)> takes;
    QString className;
    // The login's flag the list sets before it opens the editor, so the editor has the list read again.
    double session::TSirketBilgileri::*refreshFlag = nullptr;
};

// A new-document entry of the list's "Ekle" menu.
struct NewDocumentEntry {
    QString caption;
    QString objectName;
    double type = 0;
};

// A list of document lines over a date range that opens the documents' editors: its table and condition,
// columns, footer, new-document entries, type-to-editor table and the right to change.
struct BrowseListDeclaration {
    QString className;
    QString caption;
    QString table;
    QString listedCondition;  // written by the code: which lines the range lists
    QStringList order{QStringLiteral("FISTAR")};
    QList<BrowseColumn> columns;
    QList<SummaryCell> footer;
    QString newMenuCaption = QStringLiteral("Ekle");
    QList<NewDocumentEntry> newDocuments;
    QList<ListEditor> editors;
    // "Değiştir" needs role "S" or "A"; otherwise this message. "İncele" needs no role.
    QString noChangeRightMessage = QStringLiteral("Değiştirme Yetkiniz Yok");
    QString exportName;
    // The first date the list opens with, from today's.
    QDate (*firstDate)(const QDate& today) = nullptr;
};

// The window of such a list: "Tarih Aralığı" with "Listele" and "Çıkış  Esc", the read-only grid with its
// footer, and the context menu "Ekle", "Değiştir" (Ctrl+D), "İncele" (Ctrl+I), the three exports,
// "Yenile/Güncelle" and "Çıkış". A row no editor takes opens nothing.
class BrowseListForm : public QWidget {
  public:
    BrowseListForm(session::FormContext& ctx, BrowseListDeclaration declaration, QWidget* parent = nullptr);
    ~BrowseListForm() override;

    // "Listele": the lines of the dates shown.
    void listRange();
    const std::vector<QVariantMap>& rows() const;
    QTableView* grid() const { return grid_; }

  protected:
    void openNew(double type);
    void openCurrent(bool viewOnly);

  private:
    const ListEditor* editorOf(const QVariantMap& row) const;
    const ListEditor* editorOfType(double type) const;
    void open(const ListEditor& editor, const session::DocumentOpenRequest& request);

    session::FormContext& ctx_;
    BrowseListDeclaration declaration_;
    BrowseDeclaration browse_;
    RowsModel* model_ = nullptr;
    QDateEdit* from_ = nullptr;
    QDateEdit* to_ = nullptr;
    QTableView* grid_ = nullptr;
    GridSummary* footer_ = nullptr;
};

}  // namespace zitra::browse
