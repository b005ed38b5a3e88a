#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <optional>

#include "session/form_context.h"

class QStandardItemModel;
class QTableView;

namespace zitra::code_forms {

struct GridFormColumn {
    QString column{};
    QString caption{};
    bool numeric = false;  // typed as a whole number; otherwise text up to the column's width
};

// A code table edited in place in one grid, rows appended through a new-item row.
struct CodeGridDefinition {
    QString className{};
    QString caption{};
    QString table{};
    QList<GridFormColumn> columns{};
    QString keyColumn = QStringLiteral("KODU");
    QString order = QStringLiteral("KODU");
    QString newRowText{};
    QString missingKeyMessage{};
    QString lookupDataset{};  // the data module's lookup reopened after a change; empty: none
    // Asked on close when a typed row could not be written; "No" keeps the window open.
    QString unsavedQuestion = QStringLiteral("Kaydedilmemiş satır var. Kaydetmeden çıkılsın mı ?");
};

// The in-place variant of the definition windows: a row is written when the user leaves it, presses "Kaydet"
// or closes the window; "Kayıt Sil" deletes the current row at once.
class CodeGridForm : public QWidget {
  public:
    CodeGridForm(session::FormContext& context, CodeGridDefinition definition, QWidget* parent = nullptr);
    ~CodeGridForm() override;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void reload();
    // The cell being typed in keeps its text in the row, as if the user had pressed Enter.
    void commitOpenEditor();
    int newItemRow() const;
    void appendRow();
    bool post(int row);
    void cancelRow(int row);
    void removeRow(int row);
    void rowLeft(int previousRow);
    std::optional<QVariant> keyOf(int row) const;

    session::FormContext& context_;
    CodeGridDefinition definition_;
    QStandardItemModel* model_ = nullptr;
    QTableView* grid_ = nullptr;
    bool loading_ = false;
};

}  // namespace zitra::code_forms
