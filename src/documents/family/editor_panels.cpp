/*
 * Creates two labels as children of the editor window, which owns and deletes them, and starts
 * both hidden. The wait panel is sized to its text and centred again each time it is shown, so it
 * follows a resized window.
 */
#include "documents/family/editor_panels.h"

#include <QFont>
#include <QLabel>
#include <QWidget>

namespace zitra::documents {

EditorPanels::EditorPanels(QWidget* window)
    : window_(window), wait_(new QLabel(window)), unitHint_(new QLabel(window)) {
    wait_->setObjectName(QStringLiteral("panel"));
    wait_->setText(QStringLiteral("İŞLEM SAKLANIYOR LÜTFEN  BEKLEYİNİZ....."));
    wait_->setAlignment(Qt::AlignCenter);
    wait_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    wait_->setLineWidth(2);
    wait_->setAutoFillBackground(true);
    QFont font = wait_->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.5);
    wait_->setFont(font);
    wait_->hide();
    unitHint_->setObjectName(QStringLiteral("unitHint"));
    unitHint_->setText(QStringLiteral("Birim Değiştirmek İçin F5 Tuşuna Basınız"));
    unitHint_->hide();
}

void EditorPanels::showWait(const QString& text) {
    wait_->setText(text);
    wait_->adjustSize();
    // The margin is added once the label has fitted its text: 300 by 20 becomes 380 by 60, placed
    // at x = 310 in a window 1000 wide.
    const QSize size = wait_->size() + QSize(80, 40);
    wait_->setGeometry(
        QRect(QPoint((window_->width() - size.width()) / 2, (window_->height() - size.height()) / 2), size));
    wait_->raise();
    wait_->show();
    wait_->repaint();
}

void EditorPanels::hideWait() {
    wait_->hide();
}

}  // namespace zitra::documents
