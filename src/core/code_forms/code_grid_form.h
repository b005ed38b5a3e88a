#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <QWidget>
#include <optional>
#include <vector>

#include "session/form_context.h"

class QAbstractTableModel;
class QTableView;

namespace zitra::browse {
class InPlaceRowEditor;
}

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
    int newItemRow() const;
    void appendRow();
    // The declared columns as a write stores them: typed over stored, texts trimmed, numbers as numbers.
    QVariantMap rowValues(const QVariantMap& stored, const QVariantMap& typed) const;
    std::optional<QString> write(const QVariantMap& stored, const QVariantMap& typed);
    void cancelRow(int row);
    void removeRow(int row);

    session::FormContext& context_;
    CodeGridDefinition definition_;
    std::vector<QVariantMap> rows_;  // as stored; a new row holds no key yet
    QAbstractTableModel* model_ = nullptr;
    QTableView* grid_ = nullptr;
    browse::InPlaceRowEditor* editor_ = nullptr;
    // The row as the last write left it when its commit went unanswered (its declared columns).
    std::optional<QVariantMap> unanswered_;
};

}  // namespace zitra::code_forms
