#pragma once

#include <QHash>
#include <QWidget>
#include <any>
#include <functional>
#include <memory>
#include <optional>

#include "db/database.h"
#include "documents/family/bring_in.h"
#include "documents/family/command_result.h"
#include "documents/family/document_editor.h"
#include "session/open_requests.h"

class QLabel;
class QLineEdit;
class QTableView;
class QComboBox;
class QKeyEvent;
class QPushButton;

namespace zitra::report {
class Report;
}

namespace zitra::session {
class FormContext;
}

namespace zitra::documents {

class EditorPanels;
class LinesModel;

// The window of every stock-document editor: header, line grid, footer and button bar, built from the
// member's profile and driving its DocumentEditor. The window only wires widgets to the editor's steps; a
// member overrides the window steps it changes.
class DocumentEditorForm : public QWidget {
  public:
    DocumentEditorForm(session::FormContext& ctx, std::unique_ptr<DocumentEditor> editor,
                       const session::UGFatura_& request, QWidget* parent = nullptr);
    ~DocumentEditorForm() override;

    DocumentEditor& editor() { return *editor_; }
    QTableView* grid() const { return grid_; }
    LinesModel* linesModel() const { return lines_; }
    // The grids of the member's further line tables (DocumentProfile::extraGrids), in their order.
    QTableView* extraGrid(std::size_t index) const { return extraGrids_.at(index); }
    LinesModel* extraLinesModel(std::size_t index) const { return extraModels_.at(index); }

    // The question the close asks when the user changed something.
    static QString closeQuestion();

    // What the last bring-in picker brought (its transfer records and chosen numbers), for the members whose
    // later steps read them.
    const BringInResult& lastBringIn() const { return lastBringIn_; }

  protected:
    void closeEvent(QCloseEvent* event) override;
    // After the window closed (its close went ahead): a member refreshes what shows its documents. A
    // database failure here is reported; the window goes all the same.
    virtual void afterClosed() {}
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Steps of the window.
    virtual void showDocument();
    // A document opened for reading only (a list's "İncele") takes no change and offers no command that
    // writes or prints; a cancelled one of a member whose cancelled documents are read-only keeps its header
    // and lines as they are, its commands refusing.
    void showEditable();
    virtual void accountEnterStep();
    virtual void accountPickStep();
    virtual void headerUpsertStep();
    // The last of the key's fields left by a member reserving by key: the stored document of the key is
    // shown, or the key is the window's, or the user is told it is taken.
    virtual void keyLeftStep();
    // Leaving the currency: an empty one is reported, a missing rate looked up once (refused when none).
    virtual void currencyCheckStep();
    // Leaving the document number: the printed number stays editable only while no account is entered.
    virtual void documentNumberLeft();
    // Enter in the printed number of a member whose number opens documents: the stored document of the
    // number, or the number for the document on screen; then the date.
    virtual void printedNumberEntered();
    // Asked before another document replaces one holding changes; false keeps the one on screen.
    bool settleBeforeSwitching();
    // The shared question what becomes of a saved document changed on screen before another replaces it:
    // "Kaydet" saves it, "Sil" runs the delete command with its question and refusals, "Vazgeç" leaves it as
    // it is stored and gives the changes up. False keeps it on screen (a save or a delete refused or
    // declined). For members whose window goes on with a new document after a delete.
    bool settleByScreenAnswer();
    // The close's form of it: true when the window may go (saved, deleted, or never saved and "Sil"); Vazgeç
    // and a refused or declined save or delete keep it.
    bool settleCloseByScreenAnswer();
    // Changes of a stored document, or a new one with lines.
    bool holdsWork() const;
    // Whether a line names an item.
    bool holdsItems() const;
    // The question before changes on screen go: the member's changed-document question, or `unsavedQuestion`
    // for a document never saved when the member words one.
    QString keepChangesQuestion(const QString& unsavedQuestion) const;
    virtual void slipRevert();
    virtual bool lineEntryGuard();
    // The required header fields up to a step; the first one missing is reported and focused.
    virtual bool headerCheck(int step);
    // A typed code found no card: a member putting the former code back tells so, others ask whether to add
    // the card.
    virtual void noCardStep(int row);
    // A line's own account code that names no card: the account card may take it, or the code goes.
    void noLineAccountStep(int row);
    // "Kaydet F2": true when the document was stored; a refusal or a failure keeps the window and all that
    // was typed. The payment slip of a settling type opens only after the commit.
    virtual bool slipSave();
    // What a completed save leaves: the further tables as stored, the list refreshed, the payment slip open,
    // a new document where the member goes on with one.
    void afterStored(const CommandResult& result);
    // Before the close asks anything: a save whose commit went unanswered is read back, and found stored the
    // window ends as after it.
    void settleUnansweredSave();
    // "Faturayı Sil F3" and "Fatura İptali".
    virtual void slipDeleteStep();
    virtual void slipCancelStep();
    // "Yazdır  F8": the invoice on the company's template, in a modal preview; "Fatura Dizaynı" (F12): the
    // designer on the same template.
    virtual void slipPrintStep();
    // The prepared invoice handed on: a modal preview, from which the user prints.
    virtual void printPreparedInvoice(report::Report& report);
    virtual void templateDesignStep();
    // "Perkon Fatura Oku": the lines of the scale system's file named by the document number.
    virtual void fileImportStep();
    // The footer's "İskonto Oranı" and "Fatura Altı İskonto" finished (Enter) or left: every line computed
    // again; Enter goes on to the line grid.
    // Both return false when the box holds no number (the user was told and the focus is back there).
    virtual bool generalPercentStep(bool entered);
    virtual bool invoiceDiscountStep(bool entered);
    // A command run by its key leaves the cursor where it was: what is typed in the field holding it is taken
    // first, as leaving the field would. False when the field refused it (the cursor is back there).
    bool finishFocusedField();
    // "KDV Durumu" left with a mode other than the one last applied.
    virtual void vatModeStep();
    // "Satır Sil F4", "Kopyala" and "Yapıştır".
    virtual void lineCommandStep(EditorCommand command);
    // Runs the command of a button, popup entry or key: the family's step, the hand-off, or the member's own.
    void runCommand(EditorCommand command);
    // The handles a member's old window named a command's button and popup entry by (none: the command's
    // name stays).
    struct CommandHandle {
        EditorCommand command;
        const char* button;
        const char* entry = nullptr;
    };
    void nameCommandWidgets(std::initializer_list<CommandHandle> handles);
    // The handles the old slip windows gave the shared button bar: "dxButton1" to "dxButton5" and
    // "dxButton7".
    void nameSlipBarHandles();
    virtual void showFooter();
    // The document's rate for its currency and date: asks for it once when missing (the rate entry).
    virtual std::optional<double> rateFor(const QDate& date, const QString& currency);
    // Grid keys: F11 the stock list in the code column (the account list in the account column of a
    // document posted line by line), F5 the price list in the price columns and the unit list in the unit
    // column, Up and Down between lines, Right and Tab on the last column, the keypad's * to the name. True
    // when the key was taken.
    virtual bool gridKey(const QKeyEvent& event);
    // Enter finished the line grid's cell at `row`, `column` (or was pressed on it): where the cursor goes.
    virtual void afterEnterInGrid(int row, int column);
    virtual void codePickStep(int row, bool withPrice);
    // The account list: the chosen account becomes the line's own, and the cursor moves on.
    void lineAccountPickStep(int row);
    virtual void pricePickStep(int row, const QString& column);
    virtual void unitPickStep(int row);
    // A popup entry that opens another window: a new slip, a new stock card, the item's movements, the label
    // screen (acting on this window's lines) or a bring-in picker (filling this window).
    virtual void handOffStep(const HandOff& handOff);
    virtual void bringInStep(const HandOff& handOff);
    // An entry of the member's own (the profile's memberCommands).
    virtual void memberCommandStep(EditorCommand command) {}

    // The further line tables' grids show their rows again (a member's command changed them).
    void showExtraLines();

    void moveFocusTo(const QString& target);
    void showHeaderField(const QString& column);
    void focusHeader(const QString& column);
    QString headerText(const QString& column) const;
    void setFooterValue(const QString& name, double value, const QString& mask);
    // The values (stored) and texts (shown) a lookup field offers: the company's rows of its table by
    // default.
    virtual std::vector<std::pair<QVariant, QString>> lookupItems(const HeaderField& field);
    // Offers the lookup's items again (what they depend on changed), keeping the header's value.
    void refillLookup(const QString& column);
    // After a save or delete of a member that goes on with a new document: the window holds a fresh one,
    // whose header the member writes when it needs it.
    void newDocumentAfterCommand();
    // A "Çıkış" that saves on leaving: the document is saved and the window closes without the close
    // question; a refused or failed save keeps the window. A document without lines closes unsaved.
    void saveAndClose();

    session::FormContext& ctx_;
    std::unique_ptr<DocumentEditor> editor_;
    session::UGFatura_ request_;

  private:
    // The header panel (document_editor_header.cpp).
    void buildHeader(QWidget* area);
    // The field's widget, known by its column; the account code comes with its list's button and a field
    // with a hint with that label, in a cell of their own that is returned instead.
    QWidget* headerFieldWidget(const HeaderField& field, QWidget* parent);
    // The keys of the header's fields that stand in the header area, or of those in the footer (built later).
    void wireHeaderKeys(bool inFooter);
    // The header, lines and footer of the document the editor holds, once it was opened (`loaded`: a stored
    // one, whose print count is told).
    void showHeldDocument(bool loaded);
    void headerFieldLeft(const QString& column);
    // Takes the field's text or choice into the header; false when it is no valid value (reported).
    bool storeHeaderField(const HeaderField& field);
    // The line grid (document_editor_grid.cpp).
    void buildGrid();
    // Enter or Right on the last column of a line.
    void leaveLastColumn(int row, bool enter);
    void focusNameColumn(int row);
    void appendLineAndGo();
    // The focus left the line grid for another field (a cell being typed was finished by the move): from an
    // amount column the grid goes back to its first line and the footer is recomputed.
    void gridLeft();
    // The lines' grid alone, or on the first tab with a grid of each further line table on its own
    // (document_editor_extra_grids.cpp).
    QWidget* buildLineTabs();
    // The footer (document_editor_footer.cpp).
    QWidget* buildFooter();
    // The document discounts as the header holds them, into their footer fields.
    void showDocumentDiscounts();
    // "Masraf 1" to "Masraf 3" finished or left: a figure is taken into the document's expenses, a text that
    // is no figure is refused with the field's message and the field shows the expense it had.
    void expenseStep(QLineEdit* field);
    // The lines and the footer again after every line was computed anew.
    void linesRecomputed(bool toGrid);
    // The commands (document_editor_commands.cpp).
    QWidget* buildButtons();
    // The list that opened the document re-reads its rows when it asked for it (the login's flag). The flag
    // is lowered unless `keepFlag`: a window that goes on with new documents keeps refreshing the list until
    // it closes.
    void refreshListIfAsked(bool keepFlag = false);
    // Shows a refused or failed command's message and puts the focus where it points; false then.
    bool commandCompleted(const CommandResult& result);
    // `waitNotice`: what the wait panel says once the command's work begins; empty shows no panel.
    CommandServices commandServices(const QString& waitNotice = {});

    std::unique_ptr<EditorPanels> panels_;
    QHash<QString, QWidget*> headerWidgets_;
    QTableView* grid_ = nullptr;
    LinesModel* lines_ = nullptr;
    std::vector<QTableView*> extraGrids_;
    std::vector<LinesModel*> extraModels_;
    QLabel* electronicInvoiceMark_ = nullptr;
    QLabel* riskWarning_ = nullptr;
    QLabel* sideMark_ = nullptr;
    QLabel* clock_ = nullptr;
    QHash<QString, QLineEdit*> footer_;
    BringInResult lastBringIn_;
    bool closing_ = false;
    bool showing_ = false;
    bool afterCommand_ = false;
};

// A member's window for a form-registry request: the request given (or a new document's, for none) of the
// member's type, on the member's editor made for the run's login (its work date, or today when it reads as
// none). A member with a window of its own names its form; otherwise the family's window shows the editor.
using MemberForm = std::function<QWidget*(session::FormContext&, std::unique_ptr<DocumentEditor>,
                                          const session::UGFatura_&)>;
QWidget* openMemberWindow(
    session::FormContext& ctx, const session::UGFatura_* request, double type,
    const std::function<std::unique_ptr<DocumentEditor>(db::Database&, EditorLogin)>& editor,
    const MemberForm& form = {});

}  // namespace zitra::documents
