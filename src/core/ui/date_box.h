#pragma once

#include <QDate>
#include <QLineEdit>
#include <functional>

class QCalendarWidget;
class QToolButton;

namespace zitra::ui {

// The one date field of the suite: the date as "dd.MM.yyyy" in a masked text that a clerk types over, with
// the button that opens a calendar beside it.
// - The date is typed part by part (day, month, year). A click selects the part it lands in (on a dot: the
//   part on that side of its middle); coming in by Tab, by Enter or from the window selects the whole date.
//   Digits typed over a selection replace the part it begins in (the day, over a whole date); a digit typed
//   at a caret overwrites the digit there. A part's last digit selects the next part, so the dots may be
//   typed or left out ("31.12.2026" and "31122026" give the same date) and the digits of one part never
//   run on into the next.
// - Alt+Down opens the calendar, as it opens a drop-down list.
// - Whatever the text holds that is a whole date is the box's date at once. A text that is no date (one that
//   does not exist, "31.02.2026", or one not finished) is refused when the clerk leaves the box or presses
//   Enter or a command key there: the box tells it through its refusal and shows again the date it had when
//   the clerk came into it (or last left it), so what the window reads is always the date it shows. A click
//   that left such a text (on "Kaydet") does nothing but bring the clerk back to the date.
// - A box that allows no date (a delivery date not known yet) takes an emptied text as no date.
// - The box is as wide as "88.88.8888" in its own font, plus its button, whatever the layout would give it.
// A grid's date cell is edited by the same box without its button (Use::Cell); there the grid refuses what
// does not read as a date, with its own message, so the box tells nothing itself.
class DateBox : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(QDate date READ date WRITE setDate NOTIFY dateChanged)
    // What the item delegates of the grids hand in and read back: the text as typed, empty for no date.
    Q_PROPERTY(QString typedText READ typedText WRITE setTypedText USER true)

  public:
    enum class Use { Field, Cell };

    explicit DateBox(QWidget* parent = nullptr, Use use = Use::Field);
    explicit DateBox(const QDate& date, QWidget* parent = nullptr);
    ~DateBox() override;

    // The date the box shows; null while it shows none (only where no date is allowed).
    QDate date() const;
    // Shows `date`; a null date empties the box where no date is allowed and is ignored elsewhere.
    void setDate(const QDate& date);

    void setEmptyAllowed(bool allowed);
    bool emptyAllowed() const { return emptyAllowed_; }

    // How the box tells a text refused, given as typed ("31.02.2026", "15.03."). Each window gives its
    // field's message.
    void setRefusal(std::function<void(const QString& typed)> tell);
    bool hasRefusal() const { return bool(refusal_); }

    // What is typed now: empty while no digit is, else the text with its dots ("15.03.").
    QString typedText() const;
    // A date given as "dd.MM.yyyy", as its eight digits or as ISO text (a QDate handed through a property).
    void setTypedText(const QString& text);

    // Takes what the text holds: true when it is a date (or nothing, where no date is allowed); otherwise
    // tells the refusal, shows the last date again and returns false.
    bool settle();
    // True while the text is not the date the box has: a date begun and not finished, or one that does not
    // exist.
    bool unsettled() const;

    // The button beside the text, and the calendar it opens (made when first needed).
    QToolButton* calendarButton() const { return button_; }
    QCalendarWidget* calendarWidget();
    void showCalendar();
    bool calendarShown() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  signals:
    void dateChanged(const QDate& date);

  protected:
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    class Guard;
    class Calendar;
    class ClickRefused;
    friend class Guard;

    void selectPartAt(const QPoint& at);
    void typeDigit(QChar digit);
    void typeDot();
    void take(const QDate& date);
    void textHeld();
    void showTaken();
    void placeButton();
    int buttonWidth() const;
    void calendarChose(const QDate& date);

    Use use_;
    QDate taken_;
    // The date the box had when the clerk came into it or last left it: what a refused text gives way to.
    QDate kept_;
    bool emptyAllowed_ = false;
    bool showing_ = false;
    int swallowedKey_ = 0;
    std::function<void(const QString&)> refusal_;
    Guard* guard_ = nullptr;
    QToolButton* button_ = nullptr;
    Calendar* calendar_ = nullptr;
};

// The text a date box shows for no date: the dots of its mask alone.
bool isEmptyDateText(const QString& text);

}  // namespace zitra::ui
