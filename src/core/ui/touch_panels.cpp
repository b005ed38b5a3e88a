/*
 * Sizes a window's widgets for the finger and builds its on-screen key panels. The paged panel
 * hands a touched key's code to the callback it was given, while the keypad and the keyboard turn
 * a caption into a key event in their press() and pass it to sendKeyToFocus(). That path needs the
 * focus to stay in the field being filled, so the panels' buttons refuse it. The constructors make
 * the buttons, the widget tree owns them, and keys_ keeps plain pointers in the order they were
 * made, for lookup and new captions.
 */
#include "ui/touch_panels.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>

#include "ui/guarded.h"

namespace zitra::ui {

// The font set on the root passes down to children that set none of their own; the loop is there
// for the heights, which are not inherited. Widgets added afterwards get no touch height until
// this runs again.
void applyTouchSize(QWidget& root, const TouchSize& size) {
    QFont font = root.font();
    font.setPointSize(size.pointSize);
    root.setFont(font);
    for (QWidget* widget : root.findChildren<QWidget*>()) {
        // A larger minimum stays: with a target of 49, a minimum of 20 becomes 49 and one of 60 is
        // kept.
        if (qobject_cast<QAbstractButton*>(widget) || qobject_cast<QLineEdit*>(widget) ||
            qobject_cast<QComboBox*>(widget))
            widget->setMinimumHeight(std::max(widget->minimumHeight(), size.minTarget));
    }
}

// With no margins and a frame of 1 pixel, the field needs the text's width plus 2 + 4 + 4 = 10
// pixels.
int widthShowing(const QLineEdit& field, const QString& text) {
    const QMargins margins = field.textMargins();
    const int frame =
        field.hasFrame() ? field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &field) : 0;
    // Besides its frame and margins a line edit keeps two pixels a side clear of its text, and the cursor.
    return field.fontMetrics().horizontalAdvance(text) + margins.left() + margins.right() + 2 * frame +
           2 * 2 + 4;
}

QString thirtyLetters() {
    // The 29 letters of the Turkish alphabet and the closing space make the thirty.
    return QStringLiteral("ABCÇDEFGĞHIİJKLMNOÖPRSŞTUÜVYZ ");
}

// `next` runs on across the pages, so each page starts where the one before it stopped. With 4
// columns and 3 rows, code 12 is the first key of the second page, and the key at i = 5 stands in
// row 1, column 1. Codes beyond the last page get no key; pages left without codes are still
// added, empty.
PagedKeyPanel::PagedKeyPanel(const QStringList& pageCaptions, const QStringList& keyCodes, int columns,
                             int rows, const TouchSize& size, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("keyPanel"));
    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("keyPages"));
    const int perPage = columns * rows;
    int next = 0;
    for (const QString& caption : pageCaptions) {
        auto* page = new QWidget(pages_);
        auto* grid = new QGridLayout(page);
        grid->setSpacing(2);
        grid->setContentsMargins(2, 2, 2, 2);
        for (int i = 0; i < perPage && next < keyCodes.size(); ++i, ++next) {
            auto* button = new QPushButton(keyCodes[next], page);
            button->setObjectName(keyCodes[next]);
            button->setFixedSize(size.quickKey);
            button->setFocusPolicy(Qt::NoFocus);
            const QString code = keyCodes[next];
            // The code is captured by value because `next` moves on, and touched_ is read at the
            // click, so onKey() may be called after the panel is built.
            ui::connect(button, &QPushButton::clicked, this, [this, code] {
                if (touched_)
                    touched_(code);
            });
            grid->addWidget(button, i / columns, i % columns);
            keys_.push_back(button);
        }
        pages_->addTab(page, caption);
    }
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pages_);
}

// Captions go to the keys in the order of the codes. Keys past the end of a shorter list keep
// their text, and the object names stay, so key() still finds a key by its code.
void PagedKeyPanel::setKeyCaptions(const QStringList& captions) {
    for (std::size_t i = 0; i < keys_.size() && int(i) < captions.size(); ++i) {
        // A long name breaks over the key's two lines instead of widening it.
        QString text = captions[int(i)];
        // The search runs backwards from index 12, so the first line holds at most 12 characters:
        // "ORANGE JUICE LARGE" breaks at index 12 into "ORANGE JUICE" and "LARGE". Without a space
        // there, or with only a leading one, the text stays on one line.
        const int cut = text.size() > 12 ? text.lastIndexOf(QLatin1Char(' '), 12) : -1;
        if (cut > 0)
            text[cut] = QLatin1Char('\n');
        keys_[i]->setText(text);
    }
}

QPushButton* PagedKeyPanel::key(const QString& code) const {
    for (QPushButton* button : keys_)
        if (button->objectName() == code)
            return button;
    return nullptr;
}

namespace {

// The caption is also the key's identity: it names the button and tells press() what to type.
struct KeypadKey {
    const char* caption;
    int row, column, rowSpan, columnSpan;
};

// Four columns: the operators and Enter on the right, 0 twice as wide.
constexpr KeypadKey kKeypadKeys[] = {
    {"< Sil", 0, 0, 1, 1}, {"/", 0, 1, 1, 1}, {"X", 0, 2, 1, 1}, {"-", 0, 3, 1, 1}, {"7", 1, 0, 1, 1},
    {"8", 1, 1, 1, 1},     {"9", 1, 2, 1, 1}, {"+", 1, 3, 2, 1}, {"4", 2, 0, 1, 1}, {"5", 2, 1, 1, 1},
    {"6", 2, 2, 1, 1},     {"1", 3, 0, 1, 1}, {"2", 3, 1, 1, 1}, {"3", 3, 2, 1, 1}, {"Enter", 3, 3, 2, 1},
    {"0", 4, 0, 1, 2},     {",", 4, 2, 1, 1},
};

}  // namespace

TouchKeypad::TouchKeypad(const TouchSize& size, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("keypad"));
    auto* grid = new QGridLayout(this);
    grid->setSpacing(2);
    grid->setContentsMargins(0, 0, 0, 0);
    for (const KeypadKey& k : kKeypadKeys) {
        const QString caption = QString::fromUtf8(k.caption);
        auto* button = new QPushButton(caption, this);
        button->setObjectName(QStringLiteral("keypad_") + caption);
        // A button that took the focus on a click would become the target of its own key event.
        button->setFocusPolicy(Qt::NoFocus);
        button->setMinimumSize(size.minTarget, size.minTarget);
        // A push button's height is fixed by default; expanding lets "+" and "Enter" fill the two
        // rows they span.
        button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
        ui::connect(button, &QPushButton::clicked, this, [this, caption] { press(caption); });
        grid->addWidget(button, k.row, k.column, k.rowSpan, k.columnSpan);
        keys_.push_back(button);
    }
}

QStringList TouchKeypad::captions() {
    QStringList all;
    for (const KeypadKey& k : kKeypadKeys) all << QString::fromUtf8(k.caption);
    return all;
}

// The text serves for the lookup here because the keypad never changes its captions.
QPushButton* TouchKeypad::key(const QString& caption) const {
    for (QPushButton* button : keys_)
        if (button->text() == caption)
            return button;
    return nullptr;
}

// Translates the caption into the key code and text a real key would carry; with no focused widget
// the touch does nothing.
void TouchKeypad::press(const QString& caption) {
    QWidget* target = QApplication::focusWidget();
    if (!target)
        return;
    int key = 0;
    QString text;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    if (caption == QLatin1String("< Sil")) {
        key = Qt::Key_Backspace;
    } else if (caption == QStringLiteral("Enter")) {
        key = Qt::Key_Return;
        text = QStringLiteral("\r");
    } else if (caption == QLatin1String("X")) {
        key = Qt::Key_Asterisk;
        text = QStringLiteral("*");
        modifiers = Qt::KeypadModifier;
    } else if (caption == QLatin1String(",")) {
        key = Qt::Key_Period;
        text = QStringLiteral(".");
    } else {
        text = caption;
        // Qt's digit codes follow one another from Key_0, so "7" gives Key_0 + 7 = Key_7.
        key = caption == QLatin1String("/")   ? Qt::Key_Slash
              : caption == QLatin1String("-") ? Qt::Key_Minus
              : caption == QLatin1String("+") ? Qt::Key_Plus
                                              : Qt::Key_0 + caption.toInt();
    }
    sendKeyToFocus(key, text, modifiers);
}

// sendEvent() delivers at once and takes no ownership, so both events can live on the stack.
void sendKeyToFocus(int key, const QString& text, Qt::KeyboardModifiers modifiers) {
    QWidget* target = QApplication::focusWidget();
    if (!target)
        return;
    QKeyEvent down(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &down);
    QKeyEvent up(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(target, &up);
}

namespace {

// The keyboard's rows; the space is "Boşluk" on its key.
const char* const kKeyboardRows[][13] = {
    {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "SİL"},
    {"Q", "W", "E", "R", "T", "Y", "U", "I", "O", "P", "Ğ", "Ü", "Enter"},
    {"Caps Lock", "A", "S", "D", "F", "G", "H", "J", "K", "L", "Ş", "İ"},
    {"Z", "X", "C", "V", "B", "N", "M", "Ö", "Ç"},
    {"Boşluk", "Yukarı", "Aşağı", ".", ","},
};

// Tells "A" or "Ğ" from named keys such as "Enter", which are longer, and from digits and marks,
// which are no letters.
bool isLetterKey(const QString& caption) {
    return caption.size() == 1 && caption.at(0).isLetter();
}

}  // namespace

TouchKeyboard::TouchKeyboard(const TouchSize& size, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("keyboard"));
    auto* rows = new QVBoxLayout(this);
    rows->setSpacing(2);
    rows->setContentsMargins(0, 0, 0, 0);
    for (const auto& row : kKeyboardRows) {
        auto* line = new QHBoxLayout;
        line->setSpacing(2);
        for (const char* name : row) {
            // Rows shorter than 13 are filled up with null pointers, which end them here; the row
            // with "Enter" is full and ends with the array.
            if (!name)
                break;
            const QString caption = QString::fromUtf8(name);
            auto* button = new QPushButton(caption, this);
            // The name keeps the capital caption for good, while the text changes with the case;
            // key() and showCase() rely on it.
            button->setObjectName(QStringLiteral("kb_") + caption);
            button->setFocusPolicy(Qt::NoFocus);
            button->setMinimumSize(size.minTarget, size.minTarget);
            button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            ui::connect(button, &QPushButton::clicked, this, [this, caption] { press(caption); });
            // The space bar is the widest key.
            line->addWidget(button, caption == QStringLiteral("Boşluk") ? 4 : 1);
            keys_.push_back(button);
        }
        rows->addLayout(line);
    }
}

QPushButton* TouchKeyboard::key(const QString& caption) const {
    for (QPushButton* button : keys_)
        if (button->objectName() == QStringLiteral("kb_") + caption)
            return button;
    return nullptr;
}

void TouchKeyboard::showCase() {
    const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    for (QPushButton* button : keys_) {
        const QString caption = button->objectName().mid(3);
        if (isLetterKey(caption))
            button->setText(capitals_ ? caption : turkish.toLower(caption));
    }
}

// Caps Lock only switches the state and the captions and sends no key.
void TouchKeyboard::press(const QString& caption) {
    if (caption == QStringLiteral("Caps Lock")) {
        capitals_ = !capitals_;
        showCase();
        return;
    }
    if (caption == QStringLiteral("SİL"))
        return sendKeyToFocus(Qt::Key_Backspace, {});
    if (caption == QStringLiteral("Enter"))
        return sendKeyToFocus(Qt::Key_Return, QStringLiteral("\r"));
    if (caption == QStringLiteral("Yukarı"))
        return sendKeyToFocus(Qt::Key_Up, {});
    if (caption == QStringLiteral("Aşağı"))
        return sendKeyToFocus(Qt::Key_Down, {});
    if (caption == QStringLiteral("Boşluk"))
        return sendKeyToFocus(Qt::Key_Space, QStringLiteral(" "));
    if (isLetterKey(caption)) {
        // With small letters on, "I" sends the text "ı" but keeps the code of "I"; the case shows
        // in the text alone, as no Shift is sent.
        const QString text =
            capitals_ ? caption : QLocale(QLocale::Turkish, QLocale::Turkey).toLower(caption);
        // Qt names the Latin letters by their capital's code; the others take theirs too.
        return sendKeyToFocus(int(caption.at(0).unicode()), text);
    }
    // Digits, "." and ",": their own character.
    sendKeyToFocus(int(caption.at(0).unicode()), caption);
}

}  // namespace zitra::ui
