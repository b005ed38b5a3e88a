/*
 * Runs two enquiry windows for the till, one showing a stock item's sale prices and one an
 * account's balance. Both take the same path: the form's eventFilter watches the code field and
 * turns Enter, or a pick made with F11, into lookUp, which queries through a free function and
 * writes the answer into the display widgets. The free functions know nothing of the windows. No
 * result is kept beyond the widgets' text, and a database error ends as a message from the
 * prompter. registerTillCheckers ties each form to its class name in the registry.
 */
#include "documents/touch-retail/till_checkers.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>

#include "card_form/number_keys.h"
#include "db/db_error.h"
#include "format/display_mask.h"
#include "format/masks.h"
#include "format/number_text.h"
#include "session/form_context.h"
#include "session/form_registry.h"
#include "shell/pick_list_classes.h"
#include "ui/field_keys.h"
#include "ui/guarded.h"
#include "ui/key_release.h"
#include "ui/layout_builder.h"
#include "ui/numeric_key_filters.h"
#include "ui/touch_panels.h"

namespace zitra::documents {

namespace {

// The checkers are read across the counter: large type on every label, field and button.
constexpr int kLargeTypePixels = 27;

// At least the touch height, in the large type (the touch size's own font is smaller, so the type comes
// after).
void touchSizedInLargeType(QWidget& window) {
    ui::applyTouchSize(window);
    QFont font = window.font();
    font.setPixelSize(kLargeTypePixels);
    window.setFont(font);
}

// The type test has to come first, as the cast to QKeyEvent is valid only for key events.
// Key_Return is the main key and Key_Enter the one on the numeric keypad; both count.
bool isEnter(QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// Relies on the order of the && operands: the key is read only once isOwnKeyRelease has accepted
// the event.
bool isF11Release(QObject* watched, QEvent* event) {
    return ui::isOwnKeyRelease(watched, event) && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F11;
}

// The caption is decoded as UTF-8 because captions such as "Çıkış" hold letters outside ASCII. The
// parent owns the button.
QPushButton* button(QWidget* parent, const char* name, const char* caption) {
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

}  // namespace

std::optional<PriceLookup> priceLookup(db::Database& db, const QString& company, const QString& code) {
    const auto rows = db.rows(QStringLiteral("SELECT ADI, SFIYAT1TEMP, SFIYAT2TEMP, SFIYAT3TEMP FROM stok "
                                             "WHERE SIRKOD = ? AND KODU = ?"),
                              {company, code});
    // No value means no such card in this company, which callers can tell apart from a card whose
    // name is empty.
    if (rows.empty())
        return std::nullopt;
    const QVariantMap& row = rows.front();
    return PriceLookup{row.value(QStringLiteral("ADI")).toString(),
                       {row.value(QStringLiteral("SFIYAT1TEMP")).toDouble(),
                        row.value(QStringLiteral("SFIYAT2TEMP")).toDouble(),
                        row.value(QStringLiteral("SFIYAT3TEMP")).toDouble()}};
}

BalanceLookup balanceLookup(db::Database& db, const QString& company, double account) {
    BalanceLookup found;
    found.name = db.scalar(QStringLiteral("SELECT FIRMAADI FROM firma WHERE SIRKOD = ? AND FIRKOD = ?"),
                           {company, account})
                     .toString();
    // SUM without GROUP BY gives one row even when nothing matches, and COALESCE turns its NULL
    // into 0. So an account without movements reads as 0 and 0, and front() has a row to read.
    const auto sums =
        db.rows(QStringLiteral("SELECT COALESCE(SUM(BORC), 0) AS BORCLAR, COALESCE(SUM(ALACAK), 0) "
                               "AS ALACAKLAR FROM carihareket WHERE SIRKOD = ? AND FIRKOD = ?"),
                {company, account});
    const long double debit = sums.front().value(QStringLiteral("BORCLAR")).toDouble();
    const long double credit = sums.front().value(QStringLiteral("ALACAKLAR")).toDouble();
    // The sign picks the side before it is dropped from the amount: debit 150 and credit 200 give
    // -50, kept as amount 50 with side "A"; 200 and 150 give 50 with side "B".
    const double balance = double(debit - credit);
    found.amount = std::abs(balance);
    found.side = balance > 0 ? QStringLiteral("B") : balance < 0 ? QStringLiteral("A") : QString();
    return found;
}

PriceCheckerForm::PriceCheckerForm(session::FormContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
    setObjectName(QString::fromLatin1(kPriceCheckerClass));
    setWindowTitle(QStringLiteral("Price Preview"));
    // Closing destroys the form, so a pointer to it must not be used after close(), which the
    // "Cikis" button calls too.
    setAttribute(Qt::WA_DeleteOnClose);
    code_ = new QLineEdit(this);
    code_->setObjectName(QStringLiteral("Edit1"));
    code_->setMaxLength(20);
    code_->setToolTip(QStringLiteral("Kayıtlı Malzemeleri Çağırmak İçin F11 Basınız"));
    code_->installEventFilter(this);
    name_ = new QLineEdit(this);
    name_->setObjectName(QStringLiteral("DBEdit1"));
    name_->setReadOnly(true);
    const char* priceNames[] = {"DBEdit7", "DBEdit2", "DBEdit3"};
    for (int i = 0; i < 3; ++i) {
        prices_[i] = new QLineEdit(this);
        prices_[i]->setObjectName(QString::fromLatin1(priceNames[i]));
        prices_[i]->setReadOnly(true);
        prices_[i]->setAlignment(Qt::AlignRight);
        // Prices 2 and 3 start hidden to match their unticked boxes. An explicitly hidden child
        // stays hidden when the window itself is shown, until its box is toggled.
        prices_[i]->setVisible(i == 0);
        shown_[i] = new QCheckBox(this);
        shown_[i]->setObjectName(QStringLiteral("F%1").arg(i + 1));
        shown_[i]->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        QLineEdit* price = prices_[i];
        ui::connect(shown_[i], &QCheckBox::toggled, price, &QLineEdit::setVisible);
    }
    auto* fresh = button(this, "Yeni", "Yeni");
    auto* leave = button(this, "Cikis", "Çıkış");
    ui::connect(fresh, &QPushButton::clicked, this, [this] { clear(); });
    ui::connect(leave, &QPushButton::clicked, this, &QWidget::close);
    ui::Column{ui::Form{"Stok Kodu", code_, ui::br, "Stok Adı", name_, ui::br, "Satış Fiyatı 1", prices_[0],
                        shown_[0], ui::br, "Satış Fiyatı 2", prices_[1], shown_[1], ui::br, "Satış Fiyatı 3",
                        prices_[2], shown_[2]},
               ui::Row{ui::st, fresh, leave}}
        .attachTo(this);
    // Touched at the till: every button and field at least the touch height, and the price boxes as large.
    touchSizedInLargeType(*this);
    // This and the minimum widths below come after the large type is set, since a width measured
    // in a smaller font would cut the text.
    ui::touchSizedCheckBoxes(*this);
    // The item's name shows whole up to thirty characters, and the prices up to 99.999,99.
    name_->setMinimumWidth(ui::widthShowing(*name_, ui::thirtyLetters()));
    for (QLineEdit* price : prices_)
        price->setMinimumWidth(ui::widthShowing(*price, QStringLiteral("99.999,99")));
    // White on navy while the code has the focus, in the large type the window gives it.
    ui::showFocusInNavy(code_);
}

// Shows the card of the typed code. An unknown code blanks the name and prices, while a database
// error returns early and leaves the earlier result on show.
void PriceCheckerForm::lookUp() {
    std::optional<PriceLookup> found;
    try {
        found = priceLookup(*ctx_.database(), ctx_.sirketBilgileri().SIRKOD, code_->text().trimmed());
    } catch (const db::DbError& error) {
        ctx_.prompter().error(error.message());
        return;
    }
    name_->setText(found ? found->name.toUpper() : QString());
    for (int i = 0; i < 3; ++i)
        prices_[i]->setText(found ? format::formatMask(found->prices[i], format::kAmountMask) : QString());
}

void PriceCheckerForm::clear() {
    code_->clear();
    name_->clear();
    for (QLineEdit* price : prices_) price->clear();
    code_->setFocus();
}

// The function-level try covers the whole filter, so no exception thrown in a lookup or the pick
// list travels on into Qt's event loop.
bool PriceCheckerForm::eventFilter(QObject* watched, QEvent* event) try {
    if (watched == code_) {
        if (isEnter(event)) {
            lookUp();
            return true;
        }
        if (isF11Release(watched, event)) {
            if (const auto picked = ctx_.pickers().pick(QStringLiteral("Tstoklist"), {})) {
                code_->setText(picked->value(QStringLiteral("KODU")).toString());
                lookUp();
            }
            // The F11 release is consumed even when nothing was picked; the typed code and the
            // prices then stay as they were.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
} catch (...) {
    return ui::toldHandlerError(true);
}

BalanceCheckerForm::BalanceCheckerForm(session::FormContext& ctx, QWidget* parent)
    : QWidget(parent), ctx_(ctx) {
    setObjectName(QString::fromLatin1(kBalanceCheckerClass));
    setWindowTitle(QStringLiteral("Cari Hesap Bakiyesi"));
    setAttribute(Qt::WA_DeleteOnClose);
    code_ = new QLineEdit(this);
    code_->setObjectName(QStringLiteral("Edit1"));
    card_form::installNumberKeys(code_, ctx_.prompter());
    // Qt runs the filter installed last first, so this form sees the field's events ahead of any
    // filter installed on it earlier.
    code_->installEventFilter(this);
    name_ = new QLabel(this);
    name_->setObjectName(QStringLiteral("cari"));
    amount_ = new QLabel(this);
    amount_->setObjectName(QStringLiteral("bakiye"));
    amount_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    side_ = new QLabel(this);
    side_->setObjectName(QStringLiteral("Label1"));
    auto* fresh = button(this, "Yeni", "Yeni");
    auto* leave = button(this, "Cikis", "Çıkış");
    ui::connect(fresh, &QPushButton::clicked, this, [this] { clear(); });
    ui::connect(leave, &QPushButton::clicked, this, &QWidget::close);
    ui::Column{ui::Form{"Cari Kodu", code_, ui::br, "Cari Adı", name_, ui::br, "Bakiyesi", amount_, side_},
               ui::Row{ui::st, fresh, leave}}
        .attachTo(this);
    // Has to precede the width measurements below: the labels take their font from the window, and
    // fontMetrics() reads the font in force at that moment.
    touchSizedInLargeType(*this);
    // The account's name shows whole up to thirty characters, and the balance up to 99.999,99.
    name_->setMinimumWidth(name_->fontMetrics().horizontalAdvance(ui::thirtyLetters()));
    amount_->setMinimumWidth(amount_->fontMetrics().horizontalAdvance(QStringLiteral("99.999,99")) + 4);
    // White on navy while the code has the focus, in the large type the window gives it.
    ui::showFocusInNavy(code_);
}

// An even balance gives an empty side, so no brackets appear; side "B" shows as "(B)". An account
// without movements still shows a formatted zero, and only clear() leaves the amount blank.
void BalanceCheckerForm::showBalance(const BalanceLookup& found) {
    name_->setText(found.name);
    amount_->setText(format::formatMask(found.amount, format::kAmountMask));
    side_->setText(found.side.isEmpty() ? QString() : QStringLiteral("(") + found.side + QStringLiteral(")"));
}

void BalanceCheckerForm::lookUp() {
    // An empty or unreadable code is account 0, which has no rows.
    const double account = format::parseNumber(code_->text().trimmed()).value_or(0.0);
    // The labels change only after both queries succeed, so a database error leaves the previous
    // account's figures on show.
    try {
        showBalance(balanceLookup(*ctx_.database(), ctx_.sirketBilgileri().SIRKOD, account));
    } catch (const db::DbError& error) {
        ctx_.prompter().error(error.message());
    }
}

void BalanceCheckerForm::clear() {
    code_->clear();
    name_->clear();
    amount_->clear();
    side_->clear();
    code_->setFocus();
}

bool BalanceCheckerForm::eventFilter(QObject* watched, QEvent* event) try {
    if (watched == code_) {
        // Leaving the field also looks the code up, so Enter is not required. The event is not
        // consumed here and goes on, letting the line edit do its own focus handling.
        if (event->type() == QEvent::FocusOut)
            lookUp();
        if (isEnter(event)) {
            lookUp();
            return true;
        }
        if (isF11Release(watched, event)) {
            if (const auto picked =
                    ctx_.pickers().pick(QString::fromLatin1(shell::kAccountPickListClass), {})) {
                // The picked number goes back into the field as text, and lookUp parses it again
                // from there, so a typed and a picked code share one path.
                code_->setText(format::formatGeneral(picked->value(QStringLiteral("FIRKOD")).toDouble()));
                lookUp();
            }
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
} catch (...) {
    return ui::toldHandlerError(true);
}

// The factories pass no parent; each form frees itself on close through WA_DeleteOnClose.
void registerTillCheckers(session::FormRegistry& registry) {
    registry.registerForm(
        QString::fromLatin1(kPriceCheckerClass),
        [](session::FormContext& ctx) { return new PriceCheckerForm(ctx); }, session::Opening::Centred);
    registry.registerForm(
        QString::fromLatin1(kBalanceCheckerClass),
        [](session::FormContext& ctx) { return new BalanceCheckerForm(ctx); }, session::Opening::Centred);
}

}  // namespace zitra::documents
