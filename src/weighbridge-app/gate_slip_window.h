#pragma once

#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "report/handed_templates.h"
#include "ui/date_box.h"
#include "weighbridge-app/slip_saves.h"
#include "weighbridge-app/slip_store.h"
#include "weighbridge-app/ticket_print.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace zitra::db {
class Database;
class DbError;
}  // namespace zitra::db

namespace zitra::session {
class FormContext;
}

namespace zitra::weighbridge {

// The frame of the gate's slip windows (the vehicle entry and exit tickets, the material vouchers): every
// showing the program asks for starts afresh, closing stops the weighing and drops what was not stored, and
// the keyed commands "Kaydet" (F2), "Sil" (F3), "Yazdır" (F8), "Form Dizayn" and "Çıkış (Esc)" work wherever
// the focus is. A member builds its fields and implements the steps, and says what its print hands its
// template (report::HandsTemplates).
class GateSlipWindow : public QWidget, public report::HandsTemplates {
  public:
    GateSlipWindow(session::FormContext& context, const char* className, const QString& title);

  protected:
    // Steps of the member.
    virtual void startFresh() = 0;
    virtual void stopOnClose() = 0;
    virtual void save() = 0;
    virtual void remove() = 0;
    virtual void print() = 0;
    virtual void design() = 0;

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    session::FormContext& context() const { return context_; }
    db::Database& database();
    void tell(const db::DbError& error);

    // The text field takes at most the width of the column of `kantargiris` its object name names (no limit
    // without a connection, when nothing can be stored).
    void limitToSlipColumn(QLineEdit* edit);

    // The window's title over its fields, in large bold type.
    QLabel* makeHeading() const;
    // "Kaydet [F2]", the delete button (not offered here), the print button (hidden) and "Çıkış [Esc]".
    struct CommandButtons {
        QPushButton* save;
        QPushButton* remove;
        QPushButton* print;
        QPushButton* close;
    };
    CommandButtons makeCommandButtons(const QString& deleteCaption);

    // The timer "Timer1" running `tick` every second once started.
    QTimer* makeSecondTimer(std::function<void()> tick);

    // Enter (without a modifier) in one of these fields moves to the next; the window's event filter watches
    // them and asks moveAlong. A date box's own line edit stands for the box.
    void setEnterChain(const QList<QWidget*>& chain);
    bool moveAlong(QWidget* field);
    static bool isPlainEnter(const QEvent* event);

    // The number typed into `edit`, 0 for an empty field. Text that is no number is refused naming `caption`,
    // with the cursor put there, when `tellFault` is set.
    std::optional<double> typedNumber(QLineEdit* edit, const char* caption, bool tellFault = true);
    // The numbers typed into the fields, written into the slip under their columns; false at the first that
    // is no number (refused as typedNumber does).
    struct TypedNumberField {
        QLineEdit* edit;
        const char* column;
        const char* caption;
    };
    bool takeTypedNumbers(Slip& slip, const std::vector<TypedNumberField>& fields, bool tellFault = true);

    // The stored slip of the number typed into `edit`; nothing for no number, one below 1 or no such slip (a
    // database error is told).
    struct StoredSlip {
        Slip slip;
        double number;
    };
    std::optional<StoredSlip> typedSlip(const QLineEdit* edit, SlipType type);

    // The number a new slip of the type is proposed under; 1 when the database failed (told).
    double proposedNumber(SlipType type);

    // What the account code typed into `edit` names: the sender's card, or a code no card has (`typed`
    // without `card`). Neither for an empty field, text that is no number or a database error (told).
    struct TypedSender {
        bool typed = false;
        std::optional<Slip> card;
    };
    TypedSender typedSender(const QLineEdit* edit);

    // The account list opened from the sender's fields: the code picked shown in `code`, and the account
    // columns of the row picked (accountOfPickedRow); nothing when no row was picked.
    std::optional<Slip> pickSender(QLineEdit* code);

    // A slip shown under `shown` is the one loaded only while it still shows the number it was loaded under.
    static SlipOrigin originOf(const std::optional<double>& loaded, double shown);

    // Stores the slip under the number it shows, with what `alsoWrite` adds. A refusal is told, and so is the
    // number a new slip went in under when its own was taken meanwhile. The number stored under; nothing when
    // refused. A database error goes to the caller; a commit whose answer was lost is kept for the next save.
    std::optional<double> storeShown(SlipType type, const Slip& slip, SlipOrigin origin,
                                     const AlsoWrite& alsoWrite = {});
    // The save of a member. A save whose commit went unanswered is looked for first: when it stands the user
    // is told "Kayıt yapılmış." and nothing is written again. Otherwise the slip as `ready` gives it (checked
    // and completed; nothing when a check failed, told), stored under the number it shows, as the slip
    // `loaded` while it still shows that number. The slip as stored, with the number it went in under (the
    // unanswered save's slip read back whole); nothing when refused or when the database failed (told).
    using ReadySlip = std::function<std::optional<Slip>()>;
    std::optional<Slip> storeReady(SlipType type, const ReadySlip& ready, const std::optional<double>& loaded,
                                   const AlsoWrite& alsoWrite = {});
    // The window went on to another slip (loaded, picked or started after a delete): a save of the one before
    // whose commit went unanswered is no longer looked for.
    void startedAnotherSlip() { saves_.forget(); }
    // The slip `ready` gives, as `prepare` makes it, in the print preview; a database error is told.
    using SlipPreparer = std::function<report::Outcome(report::Report&, const Slip&)>;
    void previewReady(const ReadySlip& ready, const SlipPreparer& prepare);

    // "Sil" once the question is answered: the slip under `number` (none: the question only), loaded with
    // `loadedCounter`. A refusal or a database error is told; true once the window may start a new slip.
    bool deleteAsked(SlipType type, std::optional<double> number, SlipOrigin origin,
                     const QVariant& loadedCounter);
    // deleteAsked for the number typed into `edit`, the slip `loaded` under its number when it still shows
    // it.
    bool deleteTyped(SlipType type, const QLineEdit* edit, const std::optional<double>& loaded,
                     const QVariant& loadedCounter);
    // What `prepare` made of the slip in the print preview; a preparation that failed is told. A database
    // error goes to the caller.
    void previewSlip(const TicketPrinter& prepare);
    // What `prepare` made of the slip sent to `printer`; a failure is told and loses nothing stored.
    void printSlip(const TicketPrinter& prepare, const TicketPrinter& printer);

    // The arrival fields the entry windows share (entry date and time, the delivery note's date and number,
    // the plate and the item), shown from a slip and taken back into one. The widgets stay the member's own.
    struct ArrivalFields {
        ui::DateBox* entryDate;
        QLineEdit* entryTime;
        ui::DateBox* noteDate;
        QLineEdit* noteNo;
        QLineEdit* plate;
        QLineEdit* item;
    };
    static void showArrival(const ArrivalFields& fields, const Slip& slip);
    // The plate is taken without the spaces around it; a time that is no time is taken as an empty one.
    static void takeArrival(const ArrivalFields& fields, Slip& slip);

  private:
    // The user is told when a save whose commit went unanswered stands; the slip as stored.
    std::optional<Slip> unansweredSaveStored();

    session::FormContext& context_;
    QList<QWidget*> enterChain_;
    SlipSaves saves_;
};

}  // namespace zitra::weighbridge
