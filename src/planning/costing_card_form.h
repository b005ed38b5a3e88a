#pragma once

#include <any>
#include <functional>

#include "card_form/card_editor_form.h"
#include "code_forms/code_pick_list.h"
#include "db/database.h"
#include "planning/costing_scope.h"

namespace zitra::planning {

// What the overhead card, cost calendar and cost-centre windows share: the login's company and period, a
// code handed over by another window, writes that leave the window as it was when another one saved the
// record meanwhile, a save whose commit went unanswered read back before the next write, the command buttons,
// and the shared question when a filled card is closed. A card is a row of `table` keyed by the company, the
// period and its code KODU.
class CostingCardForm : public card_form::CardEditorForm {
  protected:
    CostingCardForm(session::FormContext& ctx, const QString& caption, const char* className,
                    const QString& table);

    db::Database& db() const;
    CostingScope scope() const;

    // A request QVariantMap with "KODU" (the window that could not find the code) is typed into the code box.
    void openRequestedCode(const QVariantMap* request);
    // Runs a write; false when another window saved the record since it was loaded (the user was told, and
    // what was typed stays on screen).
    bool wrote(const std::function<void()>& write);
    // Runs a save, which writes saveMark() as the row's change counter: false as wrote(), and when the store
    // failed (the user was told; a commit whose answer was lost is read back before the next write).
    bool saved(const std::function<void()>& save);
    // Whether the card shown is a stored row (loaded, or found stored by a save whose answer was lost).
    bool stored() const { return stored_; }
    void setStored(bool stored) { stored_ = stored; }
    void takeStoredRow(const QVariantMap& key) override;
    // "Kaydet" (F2), `deleteCaption` (F3), "Geri Al" (F4: an empty card) and "Çıkış ".
    void addCardCommands(const QString& deleteCaption);
    // The buttons of the commands, right-aligned in `row`.
    void layCommandButtons(QWidget* row);
    // "Çıkış": the close whose question (asked of a card whose code and name are filled) may keep the window
    // open ("Vazgeç"); the frame's own close button never keeps it.
    void exitCard();

    // Codes are whole numbers.
    QString proposedCode() override { return {}; }
    bool acceptsCode(const QString& code) override;

  private:
    bool stored_ = false;
};

// A pick list of the company's and period's rows of `table` in stored order, the first row whose name begins
// with the typed text made current, rows in alternating colours.
code_forms::PickListDefinition costingPickList(const char* className, const QString& caption,
                                               const QString& table, QList<code_forms::GridColumn> columns,
                                               QStringList returned);

}  // namespace zitra::planning
