/*
 * Builds the header strip and the side bar from the quick-button declarations. The constructor
 * makes both containers, then has makeButton create each button, connect its click and enter it by
 * name in a hash. showGranted later finds the buttons by those names and applies the rights, so it
 * must run once the login state holds them. The click handlers use this object and the form
 * context, so both must live as long as the buttons can be clicked.
 */
#include "shell/quick_button_panels.h"

#include <QBoxLayout>
#include <QFrame>
#include <QPushButton>
#include <QToolBox>
#include <QToolButton>

#include "calculator/calculator.h"
#include "shell/command_registry.h"
#include "shell/command_run.h"
#include "ui/flow_layout.h"
#include "ui/guarded.h"

namespace zitra::shell {

namespace {

QWidget* page(const QString& name) {
    auto* w = new QWidget;
    w->setObjectName(name);
    auto* box = new QVBoxLayout(w);
    box->setContentsMargins(2, 2, 2, 2);
    box->addStretch();
    return w;
}

// Buttons go above the stretch that ends each panel.
void addToPanel(QWidget* panel, QWidget* button) {
    // The cast is unchecked: the panel must come from page(), whose layout is a box layout.
    auto* box = static_cast<QBoxLayout*>(panel->layout());
    // count() includes the stretch. With two buttons and the stretch it is 3, so the new button
    // goes in at index 2, after the other buttons and before the stretch.
    box->insertWidget(box->count() - 1, button);
}

}  // namespace

QuickButtonPanels::QuickButtonPanels(session::FormContext& ctx, std::function<void()> onClose)
    : ctx_(ctx), onClose_(std::move(onClose)) {
    header_ = new QFrame;
    header_->setObjectName(QStringLiteral("JvGradientHeaderPanel1"));
    // The header's buttons wrap onto a second row where the screen is too narrow for one, each caption whole.
    auto* headerBox = new ui::FlowLayout(header_, 2);
    headerBox->setContentsMargins(4, 2, 4, 2);
    QWidget* closeButton = nullptr;

    auto* bar = new QToolBox;
    bar->setObjectName(QStringLiteral("AdvNavBar1"));
    bar->setFixedWidth(176);
    QWidget* operations = page(QStringLiteral("AdvNavBarPanel1"));
    QWidget* reports = page(QStringLiteral("AdvNavBarPanel2"));
    bar->addItem(operations, QStringLiteral("İşlemler"));
    bar->addItem(reports, QStringLiteral("Raporlar"));
    sideBar_ = bar;

    for (const QuickButton& b : quickButtons()) {
        QWidget* button = makeButton(b);
        switch (b.place) {
            case ButtonPlace::Header:
                // The exit button comes last.
                if (b.special == ButtonSpecial::Close)
                    closeButton = button;
                else
                    headerBox->addWidget(button);
                break;
            case ButtonPlace::Operations:
                addToPanel(operations, button);
                break;
            case ButtonPlace::Reports:
                addToPanel(reports, button);
                break;
        }
    }
    // Held back until the loop is done, so its place does not depend on the order of the
    // declarations. It stays null if no header button closes the program.
    if (closeButton)
        headerBox->addWidget(closeButton);
}

QWidget* QuickButtonPanels::makeButton(const QuickButton& b) {
    auto* button = new QPushButton;
    button->setObjectName(b.name);
    button->setAutoDefault(false);
    // A click leaves the keyboard focus where the user was working.
    button->setFocusPolicy(Qt::NoFocus);
    if (b.place == ButtonPlace::Header) {
        // Header buttons have no caption of their own; their hint names them (and shows in the status bar).
        button->setText(b.special == ButtonSpecial::Close ? QStringLiteral("Kapat") : b.caption.trimmed());
        button->setToolTip(b.caption);
        button->setStatusTip(b.caption);
    } else {
        button->setText(b.caption);
    }
    // A null right means that the button needs none: it is not hidden here, and showGranted passes
    // over it.
    if (b.right)
        button->hide();
    // Names must be unique. A second button with the same name would replace the first in the
    // hash, and showGranted would no longer reach the first.
    buttons_.insert(b.name, button);
    // The click handler runs long after this call and keeps this pointer, so the entries of
    // quickButtons() must stay in place while the buttons exist.
    const QuickButton* declared = &b;
    switch (b.special) {
        case ButtonSpecial::Close:
            // The callback is called without a test for empty, so the constructor must be given
            // one.
            ui::connect(button, &QPushButton::clicked, button, [this] { onClose_(); });
            break;
        case ButtonSpecial::Calculator:
            button->setText(QStringLiteral("Hesap Makinası"));
            // The pop-up calculator `hesap`: a window of its own that goes with the main window.
            ui::connect(button, &QPushButton::clicked, button, [button] {
                // window() is asked at the click, when the button sits in the main window. At this
                // point of the construction the button has no parent and would name itself.
                QWidget* hesap = calculator::createCalculator(button->window());
                // Each click makes a new calculator, which is freed when it is closed.
                hesap->setAttribute(Qt::WA_DeleteOnClose);
                hesap->show();
            });
            break;
        case ButtonSpecial::None:
            // Decided once, when the button is made; showGranted changes only whether it is
            // visible.
            button->setEnabled(commandAvailable(ctx_, b.action));
            ui::connect(button, &QPushButton::clicked, button,
                        [this, declared] { runQuickButton(ctx_, *declared); });
            break;
    }
    return button;
}

void QuickButtonPanels::showGranted() {
    for (const QuickButton& b : quickButtons()) {
        if (b.right == nullptr)
            continue;
        // setVisible works both ways, so a further call after a change of rights also hides
        // buttons that are no longer granted. A name missing from the hash gives null and is
        // skipped.
        if (QWidget* button = buttons_.value(b.name))
            button->setVisible(quickButtonShown(b, ctx_.sirketBilgileri()));
    }
}

}  // namespace zitra::shell
