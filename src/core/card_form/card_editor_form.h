#pragma once

#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QWidget>
#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "session/form_context.h"

namespace zitra::db {
class DbError;
}

namespace zitra::ui {
class DateBox;
}

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zitra::report {
class ReportDataset;
}

namespace zitra::card_form {

// How a field shows its record column.
enum class FieldKind {
    Text,    // QLineEdit, QComboBox (its text) or QTextEdit (the plain text typed)
    Number,  // QLineEdit with Turkish number text; empty reads as an empty value. Text that is not a
             // number refuses the save, naming the field: it is never stored as 0.
    Date,    // a date box made by dateField() (a stamp too, read-only): a text that is no date is refused as
             // the box is left, naming the field, and an empty box reads as an empty value
    Time,    // QLineEdit made by timeField(), typed as HH:mm; as the date field otherwise
};

// The frame of the master-data cards (stock, account, service item...): a code field with the proposal of
// the next code, load on Enter, a one-row record shown over the member's pages through column bindings,
// the commands "Kaydet" (F2), "Sil" (F3), "Vazgeç" and "Çıkış" (Esc), and the "Vazgeç" question when the
// record differs from what was loaded or started. A member declares its fields, pages and commands and
// implements the steps: proposal, load, save, delete.
class CardEditorForm : public QWidget {
    Q_OBJECT
  public:
    CardEditorForm(session::FormContext& ctx, const QString& caption, QWidget* parent = nullptr);

    // The record as the fields hold it now (unbound columns as loaded).
    QVariantMap record() const;
    // Shows a record and takes it as the one "Vazgeç" compares with.
    void showRecord(const QVariantMap& record);
    // Takes a value into one field (and the record).
    void setValue(const QString& column, const QVariant& value);
    QVariant value(const QString& column) const;
    // The change counter of the stored row as this window loaded it; empty for a card not read from the
    // store.
    QVariant loadedChangeCounter() const;

    QLineEdit* codeField() const { return codeField_; }
    QLabel* proposalLabel() const { return proposalLabel_; }
    // Makes the window view-only: field pages and the writing commands disabled.
    void setViewOnly(const QList<QWidget*>& areas);

  signals:
    void closedWithResult(bool ok);

  protected:
    session::FormContext& ctx() const { return ctx_; }
    QWidget* fieldOf(const QString& column) const;
    void bind(const QString& column, QWidget* field, FieldKind kind = FieldKind::Text);
    // The table the card's record is stored in: every text field bound to one of its columns, before or
    // after this call, takes no more characters than the column holds, so nothing typed is cut at the save.
    void setRecordTable(const QString& table);
    // The code field of a text code takes no more characters than the record table's `column` holds.
    void limitCodeToColumn(const QString& column);
    // A bound number field shown through a display mask ("###,##0.##0"); while it has the focus it shows the
    // plain number to edit, and an untouched field reads back the exact value it was given.
    void setDisplayMask(const QString& column, const QString& mask);
    // A command with a button and/or a context-menu entry and its key; the entry is disabled when `available`
    // is false (a window that is not built yet).
    QAction* addCommand(const QString& caption, const QString& objectName, const QKeySequence& key,
                        std::function<void()> run, bool withButton, bool available = true);
    QList<QPushButton*> buttons() const { return buttons_; }
    // A card printed from its own record: the template reads the row under `dataset`.
    struct PrintedCard {
        QString templateFile;
        QString dataset;
        std::function<std::shared_ptr<const report::ReportDataset>()> row;
        // Completes the record for the print; false refuses the print (the member said why).
        std::function<bool()> beforePrint{};
        // Further names the template may read the same row under (one file serving two programs).
        QStringList aliases{};
        // Further datasets of the card the template reads (its lines), by name.
        std::function<std::vector<std::pair<QString, std::shared_ptr<const report::ReportDataset>>>()> more{};
    };
    // The print command with its button, shown as `printCaption`, and the "Form Dizayn" entry on the same
    // template; both leave the card open beside them.
    void addPrintCommands(const QString& printCaption, const PrintedCard& printed);
    // The member's buttons row is placed by its layout; these are the frame's standard commands.
    void addStandardCommands();
    void focusColumn(const QString& column);
    // The focus on the field a save's refusal names: "KODU" is the code field, any other column its bound
    // field (none for a column no field shows).
    void focusRefusedColumn(const QString& column);

    // A choice stored as a value and shown as a text (a code shown by its name, or a fixed text); the Delete
    // key empties it, and an empty choice reads as `emptyValue` (0, "", "0" or an empty value). A value not
    // among the items shows nothing, unless `keepUnknown` adds it as an item of its own. `box` is a drop-down
    // the member made (one that reads its items late); without it the frame makes a plain one.
    QComboBox* bindChoice(const QString& column, const QVariant& emptyValue, bool keepUnknown = false,
                          QComboBox* box = nullptr);
    // Replaces the items (value, text) and shows the record's value again.
    void fillChoice(const QString& column, const std::vector<std::pair<QVariant, QString>>& items);
    // Key movement: `key` pressed in `from` sends the focus to `to`, bringing its page to the front.
    void addFocusStep(QWidget* from, int key, QWidget* to);
    // These fields turn navy with white text while they have the focus, and black on white when left.
    void colourOnFocus(const QList<QWidget*>& fields);
    // What is typed into these fields is turned to capitals by Turkish rules as it is typed.
    void typeInUpperCase(const QList<QLineEdit*>& fields);
    // Entering one of these while the code field is empty disables it (the code comes first); entering one of
    // `backToCode` sends the focus back to the code field instead. enableCodeFirstFields() undoes it.
    void requireCodeFirst(const QList<QWidget*>& fields, const QList<QWidget*>& backToCode = {});
    void enableCodeFirstFields();
    // Loads the code the field holds, as Enter does, for a member that wrote the code into the field itself.
    void loadTypedCode();
    // Opens the card on the record a request row names (holding `codeColumn`, as a list's "Düzenle" hands it
    // over): its whole-number code goes into the code field and is loaded. No row, or one without the
    // column, leaves the card as it is.
    void openRequestedCode(const QVariantMap* row, const QString& codeColumn);
    // Leaving the code field empty takes the proposed code, which is then loaded as a typed one. Going to
    // another window is leaving the field; a question or list the program opens over the card is not.
    void takeProposalOnLeave() { proposalOnLeave_ = true; }
    // F11 in the code field opens the pick list `pickListClass`: the chosen row's KODU goes into the code
    // field and is loaded as a typed one, once `picked` has seen the row (a heading that shows its name). A
    // list closed without a choice leaves the card as it was.
    void pickCodeOnF11(const QString& pickListClass, std::function<void(const QVariantMap&)> picked = {});
    // Once the code field is left holding a code it turns read-only until the card is saved or deleted.
    void keepCodeOnLeave() { keepCodeOnLeave_ = true; }
    // A card keyed by a number the card proposes and shows nowhere as a code (see numbered_card_store.h): the
    // code field and the proposal stay hidden and never take the focus.
    void numberedWithoutCode();
    // The date box of the column (empty allowed).
    ui::DateBox* dateField(const QString& column);
    // An editable time field of the column, typed as HH:mm; an untouched one keeps the stored seconds.
    QLineEdit* timeField(const QString& column);
    // Leaving one of these fields turns the letters a to z of its text into capitals; ç, ğ, ı, ö, ş and ü
    // stay.
    void capitalsOnLeave(const QList<QWidget*>& fields);
    // What is typed into these fields takes the letters a to z as capitals, the others as typed.
    void typeLatinCapitals(const QList<QLineEdit*>& fields);
    // Brings the page holding the widget to the front.
    static void showPageOf(QWidget* widget);

    // "Sil" of a card that other records may still name. An empty code gives "Ekranda Silinecek Bilgi Yok"; a
    // code in use is refused before the question, which offers No first; the delete checks the uses again
    // with the card locked (a record may have been written while the question was open) and gives the
    // refusal it met. A deleted card leaves an empty one.
    struct GuardedDelete {
        std::function<bool(const QString& code)> inUse;
        QString inUseMessage;
        std::function<std::optional<QString>(const QString& code)> remove;
    };
    void deleteUnlessInUse(const GuardedDelete& steps);

    // The load step of a card read whole by its code: `read` gives the stored record, or none for a code not
    // on file. A read the store fails tells the user and leaves the card as it was. Otherwise the record (an
    // empty one for a new code) is shown, `shown` sees what was found (the member's own heading, whether the
    // card is stored), and a load by Enter or a pick goes on to `nextColumn`'s field; a load on leaving the
    // code field leaves the focus where it went. An empty `nextColumn` moves no focus.
    void showStoredRecord(const std::function<std::optional<QVariantMap>()>& read,
                          const std::function<void(const std::optional<QVariantMap>&)>& shown,
                          const QString& nextColumn);

    // Steps of the member.
    virtual QString proposedCode() = 0;
    virtual void loadCode(const QString& code) = 0;
    virtual void saveCard() = 0;
    virtual void deleteCard() = 0;
    virtual void startEmpty() = 0;
    // A typed code the member refuses before anything is loaded for it (text where the company numbers its
    // codes), having said why: the field keeps the code as typed, editable and with the focus, so the user
    // corrects it instead of meeting the refusal only at the save.
    virtual bool acceptsCode(const QString& code);
    // The refusal of a company that numbers its codes: anything but a whole number is told "Kod Sayısal
    // Olmalıdır" (for a member's acceptsCode).
    bool acceptsWholeNumberCode(const QString& code);
    // The code field's figure, read as every typed figure is (format::parseNumber), 0 while it is empty (a
    // new card's number is the save's): a text that reads as none is told with the field's message
    // (`caption` naming it) and gives nothing, the focus on the code.
    std::optional<double> typedCode(const QString& caption = QStringLiteral("Kodu"));
    // The refusal shown when a number field holds text that is not a number; a member may give a field
    // its own wording.
    virtual QString invalidNumberText(const QString& column, const QString& caption,
                                      const QString& text) const;

    // Back to an empty card: fresh record, enabled and editable code field, proposal filled anew.
    void resetCard(const QVariantMap& fresh);
    void refreshProposal();
    void cancel();
    // "Kaydet": the member's saveCard once every number field holds a number.
    void save();
    // "Sil": the member's deleteCard (after reading back a save whose commit went unanswered, as save()).
    void remove();
    // Runs a member's save or delete. A card row the window loaded carries a change counter (unbound, in the
    // record as loaded: loadedChangeCounter()); the member's store locks the row, compares the counter and
    // raises it. When another window changed the row since, the store throws db::StaleWindow before
    // anything is kept: the user is told under "Dikkat", and the window keeps what was typed.
    void unlessStale(const std::function<void()>& write);

    // The card's row as the frame reads it back after a save whose commit went unanswered: its table, the
    // company column and the columns of its key (what a found row gives the card), and further columns of the
    // key the card holds fixed (the period of a chart).
    struct SavedRow {
        QString table;
        QString companyColumn;
        QStringList keyColumns;
        QVariantMap scope{};
    };
    // Names the card's row; when unset, a save whose commit went unanswered is never read back.
    void setSavedRow(SavedRow row) { savedRow_ = std::move(row); }
    // The counter the save under way writes over the card's row: drawn anew for each "Kaydet", so that the
    // save can tell afterwards whether its own write landed.
    qlonglong saveMark() const { return saveMark_; }
    // Tells the user why a save failed. When it was the commit's answer that was lost, the window keeps
    // what it holds and remembers the save: the next save first reads back whether it landed, and so does
    // closing the window.
    void tellSaveFailure(const db::DbError& error);
    // A save whose commit went unanswered was found stored under `key` (the key columns' values): the card
    // now shows that row, as if loaded with the save's counter. A member that keeps more than its record
    // about a stored card follows it.
    virtual void takeStoredRow(const QVariantMap& key);

    // A card whose record is filled (`filled`) asks the shared question ("Tfrmdialog") as it closes: 1 saves,
    // 2 deletes, anything else leaves the record as it is. Closed through leaveAsking() ("Çıkış") the card
    // then stays open; closed by the window's own button it closes whatever was answered. Unset: no question.
    void askOnClose(std::function<bool()> filled);
    void leaveAsking();
    void closeEvent(QCloseEvent* event) override;

    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    struct Binding {
        QString column;
        QWidget* field;
        FieldKind kind;
        QString mask{};
        // What a number field was given to show and the value behind it: while the text is unchanged it
        // reads back that exact value (a mask's rounding, "1E-5").
        QString shownText{};
        double shownValue = 0;
    };
    QVariant read(const Binding& binding) const;
    void limitToColumn(const Binding& binding);
    void write(Binding& binding, const QVariant& value);
    void maskFocusChanged(Binding& binding, bool focused);
    // False when the member refused the code.
    bool loadOnLeave();
    struct Choice {
        QString column;
        QComboBox* box;
        QVariant emptyValue;
        bool keepUnknown;
    };
    const Choice* choiceOf(const QString& column) const;
    QVariant readChoice(const Choice& choice) const;
    void writeChoice(const Choice& choice, const QVariant& value);
    bool fieldRuleEvent(QObject* watched, QEvent* event);
    // The first number field holding text that is not a number: a message naming it, the focus on it.
    bool numberFieldsHoldNumbers();
    // Reads back the save whose commit went unanswered, when there is one: found, the user is told and the
    // card takes the stored row as loaded. True when it was found; nothing when the read failed (told).
    std::optional<bool> settleUnansweredSave();
    // Whether the card holds more than the save whose commit went unanswered wrote.
    bool changedSinceUnanswered() const;

    session::FormContext& ctx_;
    QLineEdit* codeField_ = nullptr;
    QLabel* proposalLabel_ = nullptr;
    QList<Binding> bindings_;
    QList<Choice> choices_;
    QHash<QWidget*, QList<QPair<int, QWidget*>>> focusSteps_;
    QList<QWidget*> codeFirst_;
    QList<QWidget*> backToCode_;
    QString recordTable_;
    QVariantMap record_;
    QVariantMap baseline_;
    QString loadedCode_;
    QList<QPushButton*> buttons_;
    QList<QAction*> writingCommands_;
    bool proposalOnLeave_ = false;
    bool keepCodeOnLeave_ = false;
    QString codePickList_;
    std::function<void(const QVariantMap&)> codePicked_;
    bool codeHidden_ = false;
    QList<QWidget*> capitalsOnLeave_;
    std::function<bool()> filledOnClose_;
    bool askingOnClose_ = false;
    bool leavingByCommand_ = false;
    std::optional<SavedRow> savedRow_;
    qlonglong saveMark_ = 0;
    // The save whose commit went unanswered: its mark and the record as it saved it.
    struct UnansweredSave {
        qlonglong mark;
        QVariantMap record;
    };
    std::optional<UnansweredSave> unanswered_;
};

// The letters a to z of the text as capitals, every other character as it is.
QString latinCapitals(const QString& text);

// Whether two record values say the same (an empty value and 0 or "" alike).
bool sameValue(const QVariant& a, const QVariant& b);

}  // namespace zitra::card_form
