#pragma once

#include <QDate>
#include <QWidget>
#include <functional>

#include "db/database_copy.h"
#include "session/form_context.h"
#include "tools/year-end/carry_over.h"

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace zitra::year_end {

// The program's names: "DorvaDevir" for its files, "Dorvantek  Devir" as its title.
void nameYearEndProgram();

// The year-end program's window: the company chooser, the four steps in the order they are run, the gauge and
// the phase text. The steps themselves are the plain services beside it.
class YearEndWindow : public QWidget {
    Q_OBJECT
  public:
    explicit YearEndWindow(session::FormContext& context, QWidget* parent = nullptr);

    // The client tools of "Yeni DataBase Oluştur" (tests put a failing client in their place).
    void setCopyTools(const db::CopyTools& tools) { tools_ = tools; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    using Step = std::function<StepResult(db::Database&, const YearDatabases&, const CarryOverRequest&,
                                          const StepProgress&)>;
    void fillChooser();
    void createDatabase();
    void runCarryOver(const Step& step);
    void setBusy(bool busy);
    StepProgress progress();
    void report(const StepResult& result);

    session::FormContext& context_;
    db::CopyTools tools_;
    bool shown_ = false;
    QDate today_;
    QComboBox* chooser_;
    QPushButton* createButton_;
    QPushButton* stockButton_;
    QPushButton* accountButton_;
    QPushButton* paperButton_;
    QProgressBar* gauge_;
    QLabel* phase_;
};

}  // namespace zitra::year_end
