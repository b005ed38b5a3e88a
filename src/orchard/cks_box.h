#pragma once

#include <QVariantMap>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "db/one_row_save.h"
#include "session/form_context.h"

class QLineEdit;
class QTableView;

namespace zitra::browse {
class RowsModel;
struct BrowseDeclaration;
}  // namespace zitra::browse

namespace zitra::orchard {

// "ÇKS Detayları": the farmer-registry rows of the contract on screen, each saved or deleted at once with its
// own buttons. Object names: "cks" + the row's column for its fields, "cksGrid", "cksKaydet", "cksSil",
// "cksExcel".
class CksBox : public QWidget {
  public:
    struct Contract {
        double number = 0;  // as the editor shows it
        QString stockCode;
        QString stockName;
    };
    CksBox(session::FormContext& ctx, std::function<Contract()> contract, QWidget* parent);
    ~CksBox() override;

    // Lists the rows of that contract.
    void showContract(double number);
    // Called with each row written: its IDNO and the contract number it was written under.
    void onSaved(std::function<void(qlonglong, double)> saved) { saved_ = std::move(saved); }
    QTableView* grid() const { return grid_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void startRow();
    void takeRow(int row);
    void pickAccount(bool withRegistryNumber);
    void save();
    void remove();
    // After a save whose commit went unanswered: when it stands, the window takes the row it stored and says
    // so; the save that follows then writes what the window holds over that row only.
    void settleUnansweredSave();

    session::FormContext& ctx_;
    std::function<Contract()> contract_;
    std::function<void(qlonglong, double)> saved_;
    QVariantMap row_;       // the row as loaded (IDNO, TUTAR, SOZLESMENO, SURUM), empty for a new one
    db::OneRowSave saves_;  // a save whose commit went unanswered, until it is read back
    double listed_ = 0;
    QLineEdit* code_ = nullptr;
    QLineEdit* name_ = nullptr;
    QLineEdit* quantity_ = nullptr;
    QLineEdit* registry_ = nullptr;
    QLineEdit* remark_ = nullptr;
    std::unique_ptr<browse::BrowseDeclaration> columns_;
    browse::RowsModel* model_ = nullptr;
    QTableView* grid_ = nullptr;
};

}  // namespace zitra::orchard
