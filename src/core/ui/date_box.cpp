#include "ui/date_box.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "format/date_text.h"
#include "ui/guarded.h"

namespace zitra::ui {

namespace {

// '0': a digit or nothing, so that an emptied box (where no date is allowed) is a finished text as well and
// the line edit's own signals come for it; whether the text is a date is the box's own check.
const QString kMask = QStringLiteral("00.00.0000");
constexpr int kDotPositions[] = {2, 5};
// QLineEdit keeps this much room on either side of its text, and the text's width with the cursor beside it
// must fit within what is left, or the text scrolls and shows cut.
constexpr int kLineEditMargin = 2;

bool isDot(int position) {
    return std::find(std::begin(kDotPositions), std::end(kDotPositions), position) != std::end(kDotPositions);
}

// The day, the month or the year: where its digits begin and where they end (one past the last).
struct DatePart {
    int start;
    int end;
};
constexpr DatePart kParts[] = {{0, 2}, {3, 5}, {6, 10}};

// The part a caret position belongs to: a caret just after a part's last digit (before its dot) is still in
// it, so a click on the right half of a digit or the left half of the dot after it picks that digit's part.
int partAt(int position) {
    for (int part = 0; part < int(std::size(kParts)); ++part)
        if (position <= kParts[part].end)
            return part;
    return int(std::size(kParts)) - 1;
}

// A key the window may answer with a command of its own (save, close, a list's key) rather than one that
// edits the text.
bool isCommandKey(const QKeyEvent* key) {
    if (key->key() == Qt::Key_Escape)
        return true;
    if (key->key() >= Qt::Key_F1 && key->key() <= Qt::Key_F35)
        return true;
    return (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0;
}

}  // namespace

// A click that took the focus from a date refused as it was left does nothing but bring the clerk back to the
// date: a "Kaydet" clicked over "31.02.2027" saves nothing, as its message says. The focus moves before the
// press reaches what was clicked, so the press is still to come when the box is left; a box the refusal
// opens over the window comes and goes first. Gone after the first press outside such a box.
class DateBox::ClickRefused : public QObject {
  public:
    explicit ClickRefused(DateBox* box) : QObject(box), box_(box) { qApp->installEventFilter(this); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override try {
        if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick)
            return false;
        if (QApplication::activeModalWidget() || !watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        const bool inBoxWindow = widget->window() == box_->window();
        deleteLater();
        qApp->removeEventFilter(this);
        if (!inBoxWindow)
            return false;
        box_->setFocus(Qt::OtherFocusReason);
        return true;
    } catch (...) {
        return ui::toldHandlerError(true);
    }

  private:
    DateBox* box_;
};

// Sees the box's keys and its leaving before the handlers the window hung on the box (Enter moving on, a
// step run on leaving): they read a date the box has settled, never the half-typed text. Put before them
// again each time the box takes the focus.
class DateBox::Guard : public QObject {
  public:
    explicit Guard(DateBox* box) : QObject(box), box_(box) {}

  protected:
    bool eventFilter(QObject*, QEvent* event) override try {
        switch (event->type()) {
            case QEvent::KeyPress: {
                const auto* key = static_cast<QKeyEvent*>(event);
                if (box_->swallowedKey_ != 0 && key->key() == box_->swallowedKey_) {
                    box_->swallowedKey_ = 0;
                    return true;
                }
                if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && box_->unsettled() &&
                    !box_->settle()) {
                    box_->selectAll();
                    return true;
                }
                return false;
            }
            case QEvent::FocusOut: {
                const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
                if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
                    box_->unsettled() && !box_->settle() && reason == Qt::MouseFocusReason)
                    new ClickRefused(box_);
                return false;
            }
            default:
                return false;
        }
    } catch (...) {
        return ui::toldHandlerError(true);
    }

  private:
    DateBox* box_;
};

// The calendar the button opens, as a pop-up below the box (above it where the screen ends).
class DateBox::Calendar : public QFrame {
  public:
    explicit Calendar(DateBox* box)
        : QFrame(box, Qt::Popup), box_(box), calendar_(new QCalendarWidget(this)) {
        setObjectName(QStringLiteral("takvim"));
        setFrameShape(QFrame::StyledPanel);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(calendar_);
        ui::connect(calendar_, &QCalendarWidget::clicked, this, [this](const QDate& date) { chose(date); });
        ui::connect(calendar_, &QCalendarWidget::activated, this, [this](const QDate& date) { chose(date); });
    }

    QCalendarWidget* calendar() const { return calendar_; }

    void open() {
        if (box_->date().isValid())
            calendar_->setSelectedDate(box_->date());
        const QSize size = sizeHint();
        QPoint at = box_->mapToGlobal(QPoint(0, box_->height()));
        if (const QScreen* screen = box_->screen()) {
            const QRect area = screen->availableGeometry();
            if (at.y() + size.height() > area.bottom() + 1)
                at.setY(box_->mapToGlobal(QPoint(0, 0)).y() - size.height());
            at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() + 1 - size.width())));
            at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() + 1 - size.height())));
        }
        setGeometry(QRect(at, size));
        show();
        calendar_->setFocus(Qt::PopupFocusReason);
    }

  private:
    void chose(const QDate& date) {
        hide();
        box_->calendarChose(date);
    }

    DateBox* box_;
    QCalendarWidget* calendar_;
};

DateBox::DateBox(QWidget* parent, Use use) : QLineEdit(parent), use_(use) {
    setInputMask(kMask);
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    if (use_ == Use::Field) {
        guard_ = new Guard(this);
        installEventFilter(guard_);
        button_ = new QToolButton(this);
        button_->setObjectName(QStringLiteral("takvimDugmesi"));
        button_->setArrowType(Qt::DownArrow);
        button_->setFocusPolicy(Qt::NoFocus);
        button_->setCursor(Qt::ArrowCursor);
        button_->setAutoRaise(true);
        ui::connect(button_, &QToolButton::clicked, this, [this] { showCalendar(); });
        setTextMargins(0, 0, buttonWidth(), 0);
    }
    ui::connect(this, &QLineEdit::textChanged, this, [this] { textHeld(); });
}

DateBox::DateBox(const QDate& date, QWidget* parent) : DateBox(parent) {
    setDate(date);
}

DateBox::~DateBox() = default;

QDate DateBox::date() const {
    // Read from the text itself: a window may have written it with the box's signals blocked.
    const QString typed = typedText();
    if (typed.isEmpty())
        return emptyAllowed_ ? QDate() : taken_;
    return format::parseTypedDate(typed).value_or(taken_);
}

void DateBox::setDate(const QDate& date) {
    if (!date.isValid() && !emptyAllowed_)
        return;
    take(date.isValid() ? date : QDate());
    kept_ = taken_;
    showTaken();
}

void DateBox::setEmptyAllowed(bool allowed) {
    emptyAllowed_ = allowed;
    textHeld();
}

void DateBox::setRefusal(std::function<void(const QString&)> tell) {
    refusal_ = std::move(tell);
}

QString DateBox::typedText() const {
    const QString shown = text();
    return isEmptyDateText(shown) ? QString() : shown;
}

void DateBox::setTypedText(const QString& text) {
    std::optional<QDate> date = format::parseTypedDate(text);
    if (!date) {
        if (const QDate iso = QDate::fromString(text.trimmed(), Qt::ISODate); iso.isValid())
            date = iso;
    }
    if (date) {
        setDate(*date);
    } else if (isEmptyDateText(text)) {
        if (emptyAllowed_) {
            take(QDate());
            kept_ = taken_;
        }
        clear();
    } else {
        setText(text);
    }
}

bool DateBox::unsettled() const {
    const QString typed = typedText();
    if (typed.isEmpty())
        return !emptyAllowed_ && taken_.isValid();
    return !format::parseTypedDate(typed).has_value();
}

bool DateBox::settle() {
    textHeld();
    if (!unsettled()) {
        kept_ = taken_;
        return true;
    }
    const QString typed = typedText();
    // The date the box had before the clerk began typing over it, not one the digits passed through on the
    // way
    // ("31" typed over the day of 17.12.2026 on the way to "31022026" is no date the clerk meant).
    take(kept_);
    showTaken();
    if (refusal_)
        ui::guarded(refusal_)(typed.isEmpty() ? text() : typed);
    return false;
}

QCalendarWidget* DateBox::calendarWidget() {
    if (!calendar_)
        calendar_ = new Calendar(this);
    return calendar_->calendar();
}

void DateBox::showCalendar() {
    if (isReadOnly() || !isEnabled())
        return;
    calendarWidget();
    calendar_->open();
}

bool DateBox::calendarShown() const {
    return calendar_ && calendar_->isVisible();
}

QSize DateBox::sizeHint() const {
    ensurePolished();
    const QFontMetrics metrics = fontMetrics();
    int widestDigit = 0;
    for (char16_t digit = u'0'; digit <= u'9'; ++digit)
        widestDigit = std::max(widestDigit, metrics.horizontalAdvance(QChar(digit)));
    const int textWidth = std::max(metrics.horizontalAdvance(QStringLiteral("88.88.8888")),
                                   8 * widestDigit + 2 * metrics.horizontalAdvance(QLatin1Char('.')));
    const QMargins text = textMargins();
    const QMargins contents = contentsMargins();
    // The text, the cursor beside it and a pixel to spare, within the line edit's own margins.
    const int width =
        textWidth + 2 * kLineEditMargin + 4 + text.left() + text.right() + contents.left() + contents.right();
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QSize base = QLineEdit::sizeHint();
    const QSize framed =
        style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(width, base.height()), this);
    return {framed.width(), base.height()};
}

QSize DateBox::minimumSizeHint() const {
    return sizeHint();
}

bool DateBox::event(QEvent* event) try {
    if (event->type() != QEvent::ShortcutOverride || use_ != Use::Field)
        return QLineEdit::event(event);
    const bool handled = QLineEdit::event(event);
    // A command key (F2, Esc, Ctrl+D...) pressed over a text that is no date is refused as leaving the box
    // is: the window's command does not run on the date the box had before.
    auto* key = static_cast<QKeyEvent*>(event);
    if (!key->isAccepted() && isCommandKey(key) && unsettled() && !settle()) {
        key->accept();
        swallowedKey_ = key->key();
        selectAll();
    }
    return handled;
} catch (...) {
    return ui::toldHandlerError(true);
}

void DateBox::focusInEvent(QFocusEvent* event) try {
    QLineEdit::focusInEvent(event);
    swallowedKey_ = 0;
    textHeld();
    if (!unsettled())
        kept_ = taken_;
    if (guard_)
        installEventFilter(guard_);
    switch (event->reason()) {
        case Qt::TabFocusReason:
        case Qt::BacktabFocusReason:
        case Qt::ShortcutFocusReason:
        case Qt::OtherFocusReason:
            selectAll();
            break;
        default:
            break;
    }
} catch (...) {
    ui::tellCurrentException();
}

void DateBox::keyPressEvent(QKeyEvent* event) try {
    // The key a drop-down list opens by.
    if (button_ && event->key() == Qt::Key_Down &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::AltModifier) {
        event->accept();
        showCalendar();
        return;
    }
    const QString typed = event->text();
    if (isReadOnly() || typed.size() != 1 || !typed[0].isPrint() ||
        (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // A letter or a space is no part of a date: taken by the mask it would empty a selected date.
    event->accept();
    if (typed[0] >= QLatin1Char('0') && typed[0] <= QLatin1Char('9'))
        typeDigit(typed[0]);
    else if (typed[0] == QLatin1Char('.'))
        typeDot();
} catch (...) {
    ui::tellCurrentException();
}

void DateBox::mousePressEvent(QMouseEvent* event) try {
    QLineEdit::mousePressEvent(event);
    // A triple click has selected the whole date; a press with Shift extends a selection.
    if (event->button() != Qt::LeftButton || (event->modifiers() & Qt::ShiftModifier) || hasSelectedText())
        return;
    selectPartAt(event->position().toPoint());
} catch (...) {
    ui::tellCurrentException();
}

void DateBox::mouseDoubleClickEvent(QMouseEvent* event) try {
    // The line edit would select the whole date as one word.
    QLineEdit::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        selectPartAt(event->position().toPoint());
} catch (...) {
    ui::tellCurrentException();
}

void DateBox::selectPartAt(const QPoint& at) {
    const DatePart part = kParts[partAt(cursorPositionAt(at))];
    setSelection(part.start, part.end - part.start);
}

void DateBox::typeDigit(QChar digit) {
    int at = 0;
    if (hasSelectedText()) {
        // Over a selection the digits replace the part it begins in, from its first digit: what was there
        // goes, so an unfinished part shows as such rather than as the old digits behind the new one.
        int start = selectionStart();
        if (isDot(start))
            ++start;
        const DatePart part = kParts[partAt(start)];
        setSelection(part.start, part.end - part.start);
        del();
        at = part.start;
    } else {
        at = cursorPosition();
        if (isDot(at))
            ++at;
        if (at >= kMask.size())
            return;
    }
    setCursorPosition(at);
    insert(QString(digit));
    // A part's last digit hands the keys on to the next part, wholly selected: the digits typed after it
    // replace that part and never run on into the one after.
    const int part = partAt(at);
    if (at + 1 < kParts[part].end)
        setCursorPosition(at + 1);
    else if (part + 1 < int(std::size(kParts)))
        setSelection(kParts[part + 1].start, kParts[part + 1].end - kParts[part + 1].start);
    else
        setCursorPosition(kParts[part].end);
}

void DateBox::typeDot() {
    // A part wholly selected was just come into: its dot is the one behind the caret already.
    if (hasSelectedText())
        return;
    const int at = cursorPosition();
    const int part = partAt(at);
    if (at == kParts[part].start || part + 1 >= int(std::size(kParts)))
        return;
    setSelection(kParts[part + 1].start, kParts[part + 1].end - kParts[part + 1].start);
}

void DateBox::resizeEvent(QResizeEvent* event) try {
    QLineEdit::resizeEvent(event);
    placeButton();
} catch (...) {
    ui::tellCurrentException();
}

void DateBox::changeEvent(QEvent* event) try {
    QLineEdit::changeEvent(event);
    switch (event->type()) {
        case QEvent::FontChange:
        case QEvent::StyleChange:
            if (button_) {
                setTextMargins(0, 0, buttonWidth(), 0);
                placeButton();
            }
            updateGeometry();
            break;
        case QEvent::ReadOnlyChange:
        case QEvent::EnabledChange:
            if (button_)
                button_->setEnabled(isEnabled() && !isReadOnly());
            break;
        default:
            break;
    }
} catch (...) {
    ui::tellCurrentException();
}

void DateBox::take(const QDate& date) {
    if (date == taken_)
        return;
    taken_ = date;
    emit dateChanged(taken_);
}

void DateBox::textHeld() {
    if (showing_ || unsettled())
        return;
    take(date());
    // A date the window writes in while the clerk is elsewhere is the one a refused text gives way to.
    if (!hasFocus())
        kept_ = taken_;
}

void DateBox::showTaken() {
    showing_ = true;
    setText(taken_.isValid() ? format::formatDate(taken_) : QString());
    showing_ = false;
}

void DateBox::placeButton() {
    if (!button_)
        return;
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    const int width = buttonWidth();
    button_->setGeometry(contents.right() + 1 - width, contents.top(), width, contents.height());
}

int DateBox::buttonWidth() const {
    return std::max(16, fontMetrics().height());
}

void DateBox::calendarChose(const QDate& date) {
    setDate(date);
    setFocus(Qt::PopupFocusReason);
    selectAll();
}

bool isEmptyDateText(const QString& text) {
    return std::none_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

}  // namespace zitra::ui
