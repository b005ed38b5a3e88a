#pragma once

#include <any>
#include <functional>

#include "card_form/card_editor_form.h"
#include "code_forms/code_pick_list.h"
#include "db/database.h"
#include "planning/costing_scope.h"

class QCloseEvent;

namespace zitra::planning {

// What the overhead card, cost calendar and cost-centre windows share: the login's company and period, a
// code handed over by another window, writes that leave the window as it was when another one saved the
// record meanwhile, the command buttons, and the shared question when a filled card is closed.
class CostingCardForm : public card_form::CardEditorForm {
  protected:
    CostingCardForm(session::FormContext& ctx, const QString& caption, const char* className,
                    const QString& table);

    db::Database& db() const;
    CostingScope scope() const;

    // A request QVariantMap with "KODU" (the window that could not find the code) is typed into the code box.
    void openRequestedCode(const std::any& request);
    // Runs a write; false when another window saved the record since it was loaded (the user was told, and
    // what was typed stays on screen).
    bool wrote(const std::function<void()>& write);
    // "Kaydet" (F2), `deleteCaption` (F3), "Geri Al" (F4: an empty card) and "Çıkış ".
    void addCardCommands(const QString& deleteCaption);
    // The buttons of the commands, right-aligned in `row`.
    void layCommandButtons(QWidget* row);
    // "Çıkış": the close whose question may keep the window open ("Vazgeç").
    void exitCard();

    // Whether closing asks the shared question: code and name filled.
    virtual bool asksOnClose();
    // Whether the window stays open after the answer (1 saved, 2 deleted, 3 neither) of a close the user
    // asked for with "Çıkış" (`byExit`); the frame's own close button never keeps it.
    virtual bool staysOpenAfter(int choice, bool byExit);
    void closeEvent(QCloseEvent* event) override;

    // Codes are whole numbers.
    QString proposedCode() override { return {}; }
    bool acceptsCode(const QString& code) override;

  private:
    bool closing_ = false;
    bool byExit_ = false;
};

// A pick list of the company's and period's rows of `table` in stored order, the first row whose name begins
// with the typed text made current, rows in alternating colours.
code_forms::PickListDefinition costingPickList(const char* className, const QString& caption,
                                               const QString& table, QList<code_forms::GridColumn> columns,
                                               QStringList returned);

}  // namespace zitra::planning
