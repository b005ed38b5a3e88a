#pragma once

#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "browse/browse_declaration.h"
#include "browse/grid_summary.h"
#include "browse/row_editor.h"
#include "session/form_context.h"
#include "session/opening.h"
#include "weighing/slip_lists_refresh.h"
#include "weighing/slip_rows.h"

class QLineEdit;
class QProgressBar;
class QTableView;

namespace zitra::browse {
class RowsModel;
}

namespace zitra::weighing {

using SlipRefreshFlag = double session::TSirketBilgileri::*;

// A further command of one list (the bulk pricing of the general intake table).
struct SlipListCommand {
    QString caption;
    QString objectName;
    std::function<void(class SlipListForm&)> run;
};

// The rows of an editable table are edited in place (no inserting, no deleting) and written when left; Enter
// writes the row and its recalculation.
struct SlipTableEditing {
    double type = 0;
    QList<browse::EditColumn> columns;
    void (*recalc)(QVariantMap& slip) = nullptr;
    QStringList computed;     // the columns the recalculation writes
    bool stockPicks = false;  // MALKODU looks the stock card up and picks from the stock list
};

// A list of the company's fruit slips: the rows read when the window is made and after every ticket it
// opened was approved or withdrawn, the last row current; the open command (its button and "Listele", F3)
// opens the current slip in the ticket for roles "A" and "S", raising the list's refresh flag; Enter
// recalculates the current slip; "Yazdır" (F4) and "Form Dizayn" on "WRAPOR\malzemehesapozeti.prt",
// "Excel'e Aktar", and the grid's layout kept in the list's INI file.
struct SlipListDeclaration {
    QString className;
    QString caption;
    session::Opening opening = session::Opening::AsDesigned;
    std::function<std::vector<QVariantMap>(db::Database&, const QString& company)> rows;
    QList<browse::BrowseColumn> columns;
    QList<browse::SummaryCell> sums;
    QString layoutFile;
    QString openCaption;      // the button
    QString openMenuCaption;  // the menu entry
    SlipRefreshFlag flag = nullptr;
    bool rereadAfterOpenButton = false;  // the list is read again once the ticket has its slip
    bool rereadAfterOpenMenu = false;
    ListRecalc recalc = ListRecalc::Plain;
    std::vector<SlipListCommand> commands;
    bool progress = false;  // a progress bar in the header, shown while a command runs
    bool exportCommand = true;
    // An editable table opens no ticket: it has no open command, and "Listele" does nothing.
    std::optional<SlipTableEditing> editing;
};

// Object names: "cxGrid1", "footer", "arama" (the incremental search), "Onay" (the open button), "Yazdir",
// "Cikis"; actions "Listele",
// "OpenMenu", "YazdirMenu", "Excel", "FormDizayn", "CikisMenu" and those of the declaration; "progress".
class SlipListForm : public QWidget, public RefreshedSlipList {
  public:
    SlipListForm(session::FormContext& ctx, SlipListDeclaration declaration, QWidget* parent = nullptr);
    ~SlipListForm() override;

    void reloadToLastRow() override;
    QTableView* grid() const { return grid_; }
    session::FormContext& context() const { return ctx_; }
    QProgressBar* progressBar() const { return progress_; }

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void reload();
    void openCurrent(bool reread);
    // The first row whose cell in the current column begins with the typed text becomes current.
    void findTyped(const QString& typed);
    void recalcCurrent();
    void recalcEdited(int row);
    void makeEditable();
    void takeAccount(int row, const QVariant& code);
    void takeStock(int row, const QVariant& code);
    void setCell(int row, const QString& field, const QVariant& value);
    void print();
    void design();

    session::FormContext& ctx_;
    SlipListDeclaration declaration_;
    browse::BrowseDeclaration list_;
    browse::RowsModel* model_ = nullptr;
    QTableView* grid_ = nullptr;
    browse::GridSummary* footer_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QLineEdit* search_ = nullptr;
    browse::InPlaceRowEditor* editor_ = nullptr;
};

// The slip lists' print template.
inline constexpr const char* kSlipListTemplate = "WRAPOR\\malzemehesapozeti.prt";

}  // namespace zitra::weighing
