#include "card_form/card_editor_form.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

#include "format/display_mask.h"
#include "format/number_text.h"

namespace zitra::card_form {

namespace {

bool isEmptyValue(const QVariant& value) {
    if (value.isNull())
        return true;
    if (value.typeId() == QMetaType::QString)
        return value.toString().isEmpty();
    if (value.canConvert<double>() && value.typeId() != QMetaType::QDate)
        return value.toDouble() == 0;
    return false;
}

}  // namespace

bool sameValue(const QVariant& a, const QVariant& b) {
    if (isEmptyValue(a) || isEmptyValue(b))
        return isEmptyValue(a) && isEmptyValue(b);
    if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString) {
        bool aNumber = false;
        bool bNumber = false;
        const double x = a.toDouble(&aNumber);
        const double y = b.toDouble(&bNumber);
        if (aNumber && bNumber)
            return x == y;
        return a.toString() == b.toString();
    }
    return a == b || a.toDouble() == b.toDouble();
}

CardEditorForm::CardEditorForm(session::FormContext& ctx, const QString& caption, QWidget* parent)
    : QWidget(parent), ctx_(ctx) {
    setWindowTitle(caption);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    codeField_ = new QLineEdit(this);
    codeField_->setObjectName(QStringLiteral("Edit1"));
    codeField_->installEventFilter(this);
    proposalLabel_ = new QLabel(this);
    proposalLabel_->setObjectName(QStringLiteral("proposal"));
}

QVariantMap CardEditorForm::record() const {
    QVariantMap current = record_;
    for (const Binding& binding : bindings_) current.insert(binding.column, read(binding));
    return current;
}

void CardEditorForm::showRecord(const QVariantMap& record) {
    record_ = record;
    for (Binding& binding : bindings_) write(binding, record.value(binding.column));
    baseline_ = this->record();
}

void CardEditorForm::setValue(const QString& column, const QVariant& value) {
    record_.insert(column, value);
    for (Binding& binding : bindings_) {
        if (binding.column == column)
            write(binding, value);
    }
}

QVariant CardEditorForm::value(const QString& column) const {
    for (const Binding& binding : bindings_) {
        if (binding.column == column)
            return read(binding);
    }
    return record_.value(column);
}

QWidget* CardEditorForm::fieldOf(const QString& column) const {
    if (column == QLatin1String("KODU"))
        return codeField_;
    for (const Binding& binding : bindings_) {
        if (binding.column == column)
            return binding.field;
    }
    return nullptr;
}

void CardEditorForm::bind(const QString& column, QWidget* field, FieldKind kind) {
    if (field->objectName().isEmpty())
        field->setObjectName(column);
    bindings_.append({column, field, kind});
}

void CardEditorForm::setDisplayMask(const QString& column, const QString& mask) {
    for (Binding& binding : bindings_) {
        if (binding.column != column || binding.kind != FieldKind::Number)
            continue;
        binding.mask = mask;
        binding.field->installEventFilter(this);
        write(binding, read(binding));
    }
}

void CardEditorForm::maskFocusChanged(Binding& binding, bool focused) {
    auto* edit = qobject_cast<QLineEdit*>(binding.field);
    if (!edit || edit->text().isEmpty())
        return;
    if (focused) {
        if (edit->isReadOnly() || edit->text() != binding.shownText)
            return;
        binding.shownText = format::formatGeneral(binding.shownValue);
        edit->setText(binding.shownText);
        return;
    }
    const QVariant typed = read(binding);
    if (typed.typeId() == QMetaType::Double)
        write(binding, typed);
}

QAction* CardEditorForm::addCommand(const QString& caption, const QString& objectName,
                                    const QKeySequence& key, std::function<void()> run, bool withButton,
                                    bool available) {
    auto* action = new QAction(caption, this);
    action->setObjectName(objectName + QStringLiteral("Action"));
    action->setData(key);
    action->setEnabled(available);
    connect(action, &QAction::triggered, this, [run] { run(); });
    addAction(action);
    if (withButton) {
        auto* button = new QPushButton(caption, this);
        button->setObjectName(objectName);
        button->setEnabled(available);
        connect(button, &QPushButton::clicked, action, &QAction::trigger);
        buttons_.append(button);
    }
    return action;
}

void CardEditorForm::addStandardCommands() {
    writingCommands_.append(addCommand(
        QStringLiteral("Kaydet"), QStringLiteral("Kaydet"), Qt::Key_F2, [this] { saveCard(); }, true));
    writingCommands_.append(addCommand(
        QStringLiteral("Sil"), QStringLiteral("Sil"), Qt::Key_F3, [this] { deleteCard(); }, true));
    writingCommands_.append(addCommand(
        QStringLiteral("Vazgeç"), QStringLiteral("Vazgec"), {}, [this] { cancel(); }, true));
    addCommand(
        QStringLiteral("Çıkış"), QStringLiteral("Cikis"), Qt::Key_Escape,
        [this] {
            emit closedWithResult(true);
            close();
        },
        true);
}

void CardEditorForm::setViewOnly(const QList<QWidget*>& areas) {
    for (QWidget* area : areas) area->setEnabled(false);
    for (QAction* action : writingCommands_) action->setEnabled(false);
    for (QPushButton* button : buttons_) {
        if (button->objectName() != QLatin1String("Cikis"))
            button->setEnabled(false);
    }
}

void CardEditorForm::focusColumn(const QString& column) {
    if (QWidget* field = fieldOf(column))
        field->setFocus();
}

void CardEditorForm::resetCard(const QVariantMap& fresh) {
    showRecord(fresh);
    codeField_->setEnabled(true);
    codeField_->setReadOnly(false);
    codeField_->clear();
    loadedCode_.clear();
    refreshProposal();
    codeField_->setFocus();
}

void CardEditorForm::refreshProposal() {
    proposalLabel_->setText(proposedCode());
}

void CardEditorForm::cancel() {
    const QVariantMap now = record();
    for (auto it = now.constBegin(); it != now.constEnd(); ++it) {
        if (sameValue(it.value(), baseline_.value(it.key())))
            continue;
        if (ctx_.prompter().question(
                QStringLiteral("Yaptığınız Değişiklikler Kayıt edilmeyecek Eminmisiniz "),
                session::Answer::Yes | session::Answer::No, session::Answer::No,
                QStringLiteral("Dikkat")) == session::Answer::Yes)
            close();
        return;
    }
}

bool CardEditorForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == codeField_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (codeField_->text().isEmpty())
                codeField_->setText(proposalLabel_->text());
            if (!codeField_->text().isEmpty()) {
                loadedCode_ = codeField_->text();
                loadCode(loadedCode_);
            }
            return true;
        }
    }
    if (watched == codeField_ && event->type() == QEvent::FocusOut &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
        loadOnLeave();
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        for (Binding& binding : bindings_) {
            if (binding.field == watched && !binding.mask.isEmpty())
                maskFocusChanged(binding, event->type() == QEvent::FocusIn);
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Leaving the code field with a code typed loads that card as Enter does, so a code on file is never saved
// as a second card. A loaded card's code is not loaded again (that would drop what was typed since).
void CardEditorForm::loadOnLeave() {
    const QString code = codeField_->text();
    if (code.isEmpty() || codeField_->isReadOnly() || !codeField_->isEnabled() || code == loadedCode_)
        return;
    loadedCode_ = code;
    loadCode(code);
}

void CardEditorForm::keyPressEvent(QKeyEvent* event) {
    for (QAction* action : actions()) {
        const QKeySequence key = action->data().value<QKeySequence>();
        if (!key.isEmpty() && key[0].key() == event->key() && event->modifiers() == Qt::NoModifier) {
            if (action->isEnabled())
                action->trigger();
            event->accept();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

QVariant CardEditorForm::read(const Binding& binding) const {
    QString text;
    if (auto* edit = qobject_cast<QLineEdit*>(binding.field))
        text = edit->text();
    else if (auto* combo = qobject_cast<QComboBox*>(binding.field))
        text = combo->currentText();
    else if (auto* memo = qobject_cast<QTextEdit*>(binding.field))
        return memo->toPlainText().isEmpty() ? QVariant() : QVariant(memo->toPlainText());
    if (text.isEmpty())
        return {};
    if (binding.kind == FieldKind::Number) {
        if (!binding.mask.isEmpty() && text == binding.shownText)
            return binding.shownValue;
        const auto number = format::parseNumber(text);
        return number ? QVariant(*number) : QVariant(text);
    }
    if (binding.kind == FieldKind::Date)
        return QDate::fromString(text, QStringLiteral("dd.MM.yyyy"));
    return text;
}

void CardEditorForm::write(Binding& binding, const QVariant& value) {
    QString text;
    if (!value.isNull()) {
        if (binding.kind == FieldKind::Number && !binding.mask.isEmpty()) {
            text = format::formatMask(value.toDouble(), binding.mask);
            binding.shownText = text;
            binding.shownValue = value.toDouble();
        } else if (binding.kind == FieldKind::Number)
            text = format::formatGeneral(value.toDouble());
        else if (binding.kind == FieldKind::Date)
            text = value.toDate().toString(QStringLiteral("dd.MM.yyyy"));
        else
            text = value.toString();
    }
    if (auto* edit = qobject_cast<QLineEdit*>(binding.field))
        edit->setText(text);
    else if (auto* combo = qobject_cast<QComboBox*>(binding.field))
        combo->setCurrentText(text);
    else if (auto* memo = qobject_cast<QTextEdit*>(binding.field))
        memo->setPlainText(text);
}

}  // namespace zitra::card_form
