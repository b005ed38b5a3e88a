/*
 * Shows one costing calendar as a card that is called up, saved and deleted by its code, and
 * registers that window with its pick list. loadCode fills the card and decides by ONAY whether it
 * is locked; saveCard and deleteCard test the lock, hand the values to the calendar store and show
 * a returned refusal as a message. The change counter held since loading goes along with each
 * write, so the store can notice another window's save. After a success startEmpty leaves the card
 * ready for the next code.
 */
#include "planning/calendar_window.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include "card_form/number_keys.h"
#include "code_forms/code_form_parts.h"
#include "code_forms/code_windows.h"
#include "code_forms/rows_model.h"
#include "db/change_counter.h"
#include "format/number_text.h"
#include "planning/calendar_store.h"
#include "planning/costing_card_form.h"
#include "ui/date_box.h"
#include "ui/layout_builder.h"

namespace zitra::planning {

namespace {

// "Maliyet Takvimi": a calendar is called up by its code; a closed one (ONAY 1) is shown locked.
class CalendarWindow : public CostingCardForm {
  public:
    CalendarWindow(session::FormContext& ctx, const QVariantMap* request)
        : CostingCardForm(ctx, QStringLiteral("Maliyet Takvimi"), kCalendarClass,
                          QStringLiteral("maliyettakvimi")) {
        // buildFields must run first: startEmpty reaches lock, which uses the three field
        // pointers, and the buttons are laid into `commands_`. The requested code is opened last
        // because startEmpty would wipe it again.
        buildFields();
        addCardCommands(QStringLiteral("Sil "));
        layCommandButtons(commands_);
        startEmpty();
        codeField()->setFocus();
        openRequestedCode(request);
    }

  protected:
    void startEmpty() override {
        setStored(false);
        resetCard({});
        proposalLabel()->hide();
        // Needed after a closed calendar was shown, whose code box would otherwise stay disabled.
        lock(false);
    }

    void loadCode(const QString& code) override {
        // A code that cannot be read as a number is looked up as 0.
        const auto found = findCalendarRow(db(), scope(), format::parseNumber(code.trimmed()).value_or(0));
        setStored(found.has_value());
        // showRecord also runs with an empty record when the code is not stored, so the typed text
        // is kept and put back; the user can go on to enter a new calendar under it.
        const QString typed = codeField()->text();
        showRecord(found.value_or(QVariantMap{}));
        codeField()->setText(typed);
        lock(found && found->value(QStringLiteral("ONAY")).toInt() == 1);
        if (!locked_)
            focusColumn(QStringLiteral("ADI"));
    }

    void saveCard() override {
        if (locked_) {
            ctx().prompter().information(QStringLiteral("Bu Mali Takvim Maliyetlendirilmiştir"));
            return;
        }
        QVariantMap calendar = record();
        // The code goes in as text at first, so that calendarFieldRefusal can see an empty box;
        // after that check the number from typedCode replaces it for the store.
        calendar.insert(QStringLiteral("KODU"), codeField()->text().trimmed());
        if (auto refusal = calendarFieldRefusal(calendar)) {
            refuse(*refusal);
            return;
        }
        const std::optional<double> code = typedCode();
        if (!code)
            return;
        calendar.insert(QStringLiteral("KODU"), *code);
        calendar.insert(QString::fromLatin1(db::kChangeCounterColumn), loadedChangeCounter());
        // Two results come out of the save: `saved` tells whether the call went through, `refusal`
        // whether the store declined it. The card is cleared only when neither stopped it.
        std::optional<CalendarRefusal> refusal;
        // Refused as stale or failed: the record stays as stored, and what was typed stays too.
        if (!saved([&] { refusal = saveCalendar(db(), scope(), calendar, !stored(), saveMark()); }))
            return;
        if (refusal) {
            refuse(*refusal);
            return;
        }
        startEmpty();
        codeField()->setFocus();
    }

    void deleteCard() override {
        if (locked_) {
            ctx().prompter().information(
                QStringLiteral("Bu Mali Takvim Hareketi Kullanılmıştır Silemezsiniz"));
            return;
        }
        if (!ctx().prompter().confirm(QStringLiteral("Kaydı Silmek İstiyormusunuz  ? "),
                                      QStringLiteral("Dikkat")))
            return;
        std::optional<CalendarRefusal> refusal;
        // A card that is not stored has nothing to delete; the 0 only carries it past the check
        // below, and the card is then just cleared.
        const std::optional<double> code = stored() ? typedCode() : std::optional<double>(0);
        if (!code)
            return;
        // Refused as stale: the record stays as the other window saved it, and what was typed stays too.
        if (stored() &&
            !wrote([&] { refusal = deleteCalendar(db(), scope(), *code, loadedChangeCounter()); }))
            return;
        if (refusal) {
            ctx().prompter().information(refusal->message);
            return;
        }
        startEmpty();
        codeField()->setFocus();
    }

  private:
    void refuse(const CalendarRefusal& refusal) {
        ctx().prompter().information(refusal.message);
        // The code box only gets the focus and keeps its text. Other fields are emptied first if
        // the refusal says so: a start date inside another calendar is cleared and then focused.
        if (refusal.column == QLatin1String("KODU")) {
            codeField()->setFocus();
            return;
        }
        if (refusal.clears)
            setValue(refusal.column, QVariant());
        focusColumn(refusal.column);
    }

    // A closed calendar is shown but cannot be changed: code, name and both dates are disabled.
    void lock(bool locked) {
        // The command buttons are not disabled here, so saveCard and deleteCard test this flag
        // themselves.
        locked_ = locked;
        codeField()->setEnabled(!locked);
        for (QWidget* field : {name_, first_, last_}) field->setEnabled(!locked);
    }

    void buildFields() {
        codeField()->setObjectName(QStringLiteral("KODU"));
        card_form::installNumberKeys(codeField(), ctx().prompter());
        name_ = new QLineEdit(this);
        bind(QStringLiteral("ADI"), name_);
        first_ = dateField(QStringLiteral("BASLANGICTARIHI"));
        last_ = dateField(QStringLiteral("BITISTARIHI"));
        addFocusStep(name_, Qt::Key_Return, first_);
        addFocusStep(first_, Qt::Key_Return, last_);
        // Return walks from name to start date to end date and then back to the code.
        addFocusStep(last_, Qt::Key_Return, codeField());
        // Still empty at this point; the constructor lays the buttons into it afterwards.
        commands_ = new QWidget(this);
        ui::Column{ui::Form{QStringLiteral("Kodu"), codeField(), ui::br, QStringLiteral("Adı"), name_, ui::br,
                            QStringLiteral("Başlangıç Tarihi"), first_, ui::br,
                            QStringLiteral("Bitiş Tarihi"), last_},
                   commands_}
            .attachTo(this);
    }

    QLineEdit* name_ = nullptr;
    QLineEdit* first_ = nullptr;
    QLineEdit* last_ = nullptr;
    QWidget* commands_ = nullptr;
    bool locked_ = false;
};

}  // namespace

code_forms::PickListDefinition calendarPickList() {
    return costingPickList(kCalendarPickerClass, QStringLiteral("Maliyet Takvimi Listesi"),
                           QStringLiteral("maliyettakvimi"),
                           {{QStringLiteral("KODU"), QStringLiteral("Kodu")},
                            {QStringLiteral("ADI"), QStringLiteral("Adı")},
                            {QStringLiteral("BASLANGICTARIHI"), QStringLiteral("Başlangıç Tarihi")},
                            {QStringLiteral("BITISTARIHI"), QStringLiteral("Bitiş Tarihi")}},
                           {QStringLiteral("ONAY")});
}

void registerCalendarWindows(session::FormRegistry& registry) {
    registry.registerForm<QVariantMap>(QString::fromLatin1(kCalendarClass),
                                       [](session::FormContext& ctx, const QVariantMap* request) -> QWidget* {
                                           return new CalendarWindow(ctx, request);
                                       });
    code_forms::registerCodeWindows(registry, {{}, {}, {calendarPickList()}});
}

}  // namespace zitra::planning
