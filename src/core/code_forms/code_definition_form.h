#pragma once

#include <QList>
#include <QWidget>
#include <memory>
#include <optional>

#include "code_forms/code_definition.h"
#include "code_forms/code_table_store.h"
#include "session/form_context.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace zitra::code_forms {

class RowsModel;

// The definition window of a code-and-name table: a code field, a name field, the parent boxes, a read-only
// grid of the company's rows and the buttons. Everything particular to a table is in its declaration; the
// rules live in CodeTableStore.
class CodeDefinitionForm : public QWidget {
  public:
    CodeDefinitionForm(session::FormContext& context, CodeDefinition definition, QWidget* parent = nullptr);
    ~CodeDefinitionForm() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void buildWidgets();
    void buildActions();
    void reload(const QString& order);
    void startNewRow();
    void takeRow(int row);
    void lookUpCode();
    void fillParentBox(int box);
    void chooseParent(int box, const QVariant& code);
    CodeEntry entry() const;
    void focusProblem(const EntryProblem& problem);
    void save();
    void remove();
    void exportGrid();
    void changed();
    void codeTakenMeanwhile(const QString& code);

    session::FormContext& context_;
    CodeDefinition definition_;
    std::unique_ptr<CodeTableStore> store_;
    QLineEdit* code_ = nullptr;
    QLineEdit* name_ = nullptr;
    QList<QComboBox*> boxes_;
    QList<QLineEdit*> amounts_;
    QTableView* grid_ = nullptr;
    RowsModel* model_ = nullptr;
    std::optional<double> takenCode_;
    std::optional<QVariantMap> loaded_;  // the row taken for change, as it was found or clicked
    QString lookedUp_;  // the code text last looked up, so leaving the field twice looks up once
    bool lookedUpAsNew_ = false;
    bool closing_ = false;
};

}  // namespace zitra::code_forms
