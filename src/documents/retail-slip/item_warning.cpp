/*
 * Shows a modal warning with a sound, and keeps Enter from closing it while a child has the focus.
 * showItemWarning runs the box through the context's dialog runner. Showing it starts the sound
 * and a one-shot timer; the timer and the destructor both end in stopSound. The context is held by
 * reference and has to outlive the box.
 */
#include "documents/retail-slip/item_warning.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "session/form_context.h"
#include "ui/guarded.h"
#include "ui/layout_builder.h"

namespace zitra::documents {

ItemWarningBox::ItemWarningBox(session::FormContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {
    setObjectName(QString::fromLatin1(kItemWarningClass));
    setWindowTitle(QStringLiteral("UYARI"));
    auto* text = new QLabel(QStringLiteral("STOK KAYDI BULUNAMADI ."), this);
    text->setObjectName(QStringLiteral("Panel1"));
    text->setAlignment(Qt::AlignCenter);
    QFont font = text->font();
    font.setBold(true);
    font.setPointSize(font.pointSize() * 2);
    text->setFont(font);
    text->setStyleSheet(QStringLiteral("color: red;"));
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QStringLiteral("Edit1"));
    auto* closeButton = new QPushButton(QStringLiteral("KAPAT ESC"), this);
    closeButton->setObjectName(QStringLiteral("KAPAT"));
    // An auto-default button could be pressed by Enter, which would close the box on a scan.
    closeButton->setAutoDefault(false);
    ui::Column{text, ui::Row{closeButton, edit}}.attachTo(this);
    ui::connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("Timer1"));
    timer_->setInterval(1000);
    timer_->setSingleShot(true);
    ui::connect(timer_, &QTimer::timeout, this, [this] { stopSound(); });
}

ItemWarningBox::~ItemWarningBox() {
    // Closing within the second must not leave the sound running. timer_ is a child of the box and
    // still exists here.
    stopSound();
}

void ItemWarningBox::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A repeated show event while the sound plays does not start it again.
    if (!playing_) {
        playing_ = true;
        ctx_.sounds().play(QStringLiteral("uyari.wav"));
        timer_->start();
    }
    if (auto* edit = findChild<QLineEdit*>(QStringLiteral("Edit1")))
        edit->setFocus();
}

void ItemWarningBox::stopSound() {
    // After the timer has fired, the destructor's call ends here and stops no sound started since.
    if (!playing_)
        return;
    playing_ = false;
    timer_->stop();
    ctx_.sounds().stop();
}

void ItemWarningBox::keyPressEvent(QKeyEvent* event) {
    // A scanner ends its code with Enter: typed into the edit field, it must not close the box.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && focusWidget() && focusWidget() != this) {
        event->accept();
        return;
    }
    // Enter closes the box only when no child has the focus; Esc goes on to QDialog, which
    // rejects.
    if (enter) {
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

void showItemWarning(session::FormContext& ctx, QWidget* parent) {
    ItemWarningBox box(ctx, parent);
    ctx.dialogs().run(box);
}

}  // namespace zitra::documents
