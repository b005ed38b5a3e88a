// The editor's header panel: its fields built from the member's declaration, their keys, and each field
// shown from the header, read back into it and checked as it is left.
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QTableView>
#include <QTimer>

#include "card_form/card_editor_form.h"
#include "card_form/invalid_number.h"
#include "card_form/number_keys.h"
#include "db/column_widths.h"
#include "db/db_error.h"
#include "documents/family/document_discounts.h"
#include "documents/family/document_editor_form.h"
#include "documents/family/editor_panels.h"
#include "documents/family/lines_model.h"
#include "documents/family/slip_delete.h"
#include "documents/family/vat_mode.h"
#include "format/date_text.h"
#include "format/display_mask.h"
#include "format/figure_text.h"
#include "format/number_text.h"
#include "format/turkish_case.h"
#include "session/date_refusal.h"
#include "session/form_context.h"
#include "ui/date_box.h"
#include "ui/field_keys.h"
#include "ui/guarded.h"
#include "ui/text_limit.h"
#include "ui/touch_panels.h"

namespace zitra::documents {

namespace {

// How a number field shows a figure; a figure left as shown reads back as the one stored.
QString shownFigure(const HeaderField& field, double value) {
    return field.mask.isEmpty() ? format::formatFigure(value, field.decimals, field.leastDecimals)
                                : format::formatMask(value, field.mask);
}

// What a field shows whole however narrow its column of the header: the widest value its member names, a
// date, and the letters of a text its member asks for (a name longer than that scrolls in its field).
QString shownWhole(const HeaderField& field, int width) {
    if (!field.widestValue.isEmpty())
        return field.widestValue;
    if (field.kind == FieldKind::Date)
        return format::formatDate(QDate(2026, 12, 31));
    if (field.kind == FieldKind::Text && field.lettersShown > 0)
        return ui::thirtyLetters()
            .repeated(field.lettersShown / 30 + 1)
            .left(std::min(field.lettersShown, width));
    return {};
}

}  // namespace

QWidget* DocumentEditorForm::headerFieldWidget(const HeaderField& field, QWidget* parent) {
    QWidget* widget = nullptr;
    if (field.kind == FieldKind::Choice || field.kind == FieldKind::Lookup) {
        auto* box = new QComboBox(parent);
        if (field.kind == FieldKind::Choice)
            box->addItems(field.items);
        ui::connect(box, &QComboBox::activated, this, [this, column = field.column] {
            // The VAT mode is the one last applied to the lines: it changes only when the box is left.
            for (const HeaderField& f : editor_->profile().headerFields)
                if (f.column == column && !showing_ && !closing_ && !f.readOnly &&
                    column != QLatin1String(kVatModeColumn))
                    storeHeaderField(f);
        });
        ui::onLeave(box, [this, column = field.column] { headerFieldLeft(column); });
        widget = box;
    } else if (field.kind == FieldKind::Memo) {
        auto* memo = new QPlainTextEdit(parent);
        memo->setReadOnly(field.readOnly);
        memo->setTabChangesFocus(true);
        memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        memo->setFixedHeight(3 * memo->fontMetrics().lineSpacing() + 12);
        ui::onLeave(memo, [this, column = field.column] { headerFieldLeft(column); });
        widget = memo;
    } else if (field.kind == FieldKind::Date) {
        auto* box = new ui::DateBox(parent);
        box->setReadOnly(field.readOnly);
        box->setEmptyAllowed(true);
        session::tellRefusedDates(ctx_.prompter(), {box});
        ui::onFinish(box, [this, column = field.column] { headerFieldLeft(column); });
        widget = box;
    } else {
        auto* edit = new QLineEdit(parent);
        edit->setReadOnly(field.readOnly);
        if (field.kind == FieldKind::Number)
            card_form::installNumberKeys(edit, ctx_.prompter(), field.label);
        if (field.digitsOnly)
            edit->setValidator(
                new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
        ui::onFinish(edit, [this, column = field.column] { headerFieldLeft(column); });
        widget = edit;
    }
    int width = 0;
    if (field.kind == FieldKind::Text || field.kind == FieldKind::Memo) {
        width = field.column == QLatin1String("ACIKLAMA")
                    ? typedDescriptionWidth(editor_->database(), editor_->profile())
                    : db::columnWidth(editor_->database(), editor_->profile().tables.header, field.column);
        ui::limitTextLength(widget, width);
    }
    if (auto* edit = qobject_cast<QLineEdit*>(widget); edit && !shownWhole(field, width).isEmpty())
        edit->setMinimumWidth(ui::widthShowing(*edit, shownWhole(field, width)));
    widget->setObjectName(field.column);
    widget->installEventFilter(this);
    headerWidgets_.insert(field.column, widget);
    if (field.column != QLatin1String("FIRKOD") && field.hint.isEmpty())
        return widget;
    // The account code has its list's button beside it, and a field its hint.
    auto* cell = new QWidget(parent);
    auto* row = new QHBoxLayout(cell);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(widget);
    if (field.column == QLatin1String("FIRKOD") && editor_->profile().accountListButton) {
        auto* pick = new QPushButton(QStringLiteral("...."), cell);
        pick->setObjectName(QStringLiteral("accountListButton"));
        ui::connect(pick, &QPushButton::clicked, this, [this] { accountPickStep(); });
        row->addWidget(pick);
    }
    if (!field.hint.isEmpty()) {
        auto* hint = new QLabel(field.hint, cell);
        hint->setObjectName(field.column + QStringLiteral("Hint"));
        row->addWidget(hint);
    }
    return cell;
}

void DocumentEditorForm::buildHeader(QWidget* area) {
    auto* form = new QGridLayout(area);
    int index = 0;
    for (const HeaderField& field : editor_->profile().headerFields) {
        if (field.inFooter)
            continue;
        // The account's name takes two places of its row, the next one's label and field with its own: in
        // one column of the grid it got the width of the narrowest fields above and below it.
        const int places = field.column == QLatin1String("FIRMAADI") ? 2 : 1;
        if (index % 4 + places > 4)
            index += 4 - index % 4;
        QWidget* widget = headerFieldWidget(field, area);
        auto* label = new QLabel(field.label, area);
        label->setBuddy(headerWidgets_.value(field.column));
        form->addWidget(label, index / 4, (index % 4) * 2);
        form->addWidget(widget, index / 4, (index % 4) * 2 + 1, 1, 2 * places - 1);
        index += places;
    }
    for (const HeaderField& field : editor_->profile().headerFields)
        if (field.kind == FieldKind::Lookup)
            refillLookup(field.column);
    electronicInvoiceMark_ = new QLabel(area);
    electronicInvoiceMark_->setObjectName(QStringLiteral("eInvoiceMark"));
    form->addWidget(electronicInvoiceMark_, index / 4 + 1, 0, 1, 4);
    // The date and time of the workstation, refreshed every second.
    clock_ = new QLabel(area);
    clock_->setObjectName(QStringLiteral("clock"));
    form->addWidget(clock_, index / 4 + 1, 4, 1, 4);
    form->addWidget(panels_->unitHint(), index / 4 + 1, 8);
    const auto showTime = [this] {
        const QDateTime now = ctx_.clock().now();
        clock_->setText(format::formatDate(now.date()) + QLatin1Char(' ') + format::formatTime(now.time()));
    };
    showTime();
    auto* tick = new QTimer(this);
    tick->setInterval(1000);
    ui::connect(tick, &QTimer::timeout, this, showTime);
    tick->start();
    wireHeaderKeys(false);
}

void DocumentEditorForm::wireHeaderKeys(bool inFooter) {
    for (const HeaderField& field : editor_->profile().headerFields) {
        QWidget* widget = headerWidgets_.value(field.column);
        if (field.inFooter != inFooter || !widget)
            continue;
        const HeaderKeys& keys = field.keys;
        if (!keys.enter.isEmpty()) {
            ui::onEnter(widget, [this, column = field.column, keys] {
                const auto* box = qobject_cast<QComboBox*>(headerWidgets_.value(column));
                const bool empty = box ? box->currentIndex() <= 0 || box->currentText().trimmed().isEmpty()
                                       : headerText(column).trimmed().isEmpty();
                if (empty && !keys.enterEmptyMessage.isEmpty()) {
                    ctx_.prompter().information(keys.enterEmptyMessage);
                    return;
                }
                if (!keys.enterNeedsText || !empty)
                    moveFocusTo(keys.enter);
            });
        }
        if (!keys.up.isEmpty())
            ui::onKey(widget, Qt::Key_Up, [this, target = keys.up] { moveFocusTo(target); });
        if (!keys.down.isEmpty())
            ui::onKey(widget, Qt::Key_Down, [this, target = keys.down] { moveFocusTo(target); });
        if (field.navyFocus)
            ui::showFocusInNavy(widget);
        if (field.kind == FieldKind::Lookup && !field.readOnly) {
            // Delete empties the choice, which is stored as 0.
            ui::onKey(widget, Qt::Key_Delete, [this, column = field.column] {
                if (auto* box = qobject_cast<QComboBox*>(headerWidgets_.value(column)))
                    box->setCurrentIndex(0);
                if (editor_->header().value(column) != QVariant(0.0)) {
                    editor_->header().set(column, 0.0);
                    editor_->markChanged();
                }
            });
        }
    }
    if (inFooter)
        return;
    if (QWidget* number = headerWidgets_.value(editor_->numberColumn()))
        ui::onLeave(number, [this] { documentNumberLeft(); });
    if (QWidget* numbering = headerWidgets_.value(editor_->profile().numberProposedOnLeaving))
        ui::onLeave(numbering, [this] {
            if (!showing_ && !closing_ && editor_->proposeNumber())
                showHeaderField(editor_->numberColumn());
        });
    if (QWidget* printed = headerWidgets_.value(QStringLiteral("FATNO"));
        printed && editor_->profile().numberOpensDocument)
        ui::onEnter(printed, [this] { printedNumberEntered(); });
    if (QWidget* currency = headerWidgets_.value(QStringLiteral("DOVIZTURU")))
        ui::onLeave(currency, [this] { currencyCheckStep(); });
}

void DocumentEditorForm::moveFocusTo(const QString& target) {
    if (target == QLatin1String(kStay))
        return;
    if (target != QLatin1String(kToGrid)) {
        focusHeader(target);
        return;
    }
    // Entering the grid runs its guard, which may send the focus back to the header.
    grid_->setFocus(Qt::TabFocusReason);
    if (!grid_->hasFocus() || editor_->lines().empty())
        return;
    const int row = std::max(0, grid_->currentIndex().row());
    grid_->setCurrentIndex(lines_->index(row, lines_->columnOf(editor_->profile().lineStartColumn())));
}

std::vector<std::pair<QVariant, QString>> DocumentEditorForm::lookupItems(const HeaderField& field) {
    std::vector<std::pair<QVariant, QString>> items;
    if (!db::isPlainIdentifier(field.lookupTable))
        return items;
    const auto rows =
        editor_->database().rows(QStringLiteral("SELECT KODU, ADI FROM %1 WHERE SIRKOD = ? ORDER BY KODU")
                                     .arg(db::quoteIdentifier(field.lookupTable)),
                                 {editor_->login().company});
    for (const QVariantMap& row : rows)
        items.emplace_back(field.lookupStoresName ? row.value("ADI") : row.value("KODU"),
                           field.lookupShowsCode ? format::formatGeneral(row.value("KODU").toDouble())
                                                 : row.value("ADI").toString());
    return items;
}

void DocumentEditorForm::refillLookup(const QString& column) {
    auto* box = qobject_cast<QComboBox*>(headerWidgets_.value(column));
    if (!box)
        return;
    for (const HeaderField& field : editor_->profile().headerFields) {
        if (field.column != column)
            continue;
        QSignalBlocker block(box);
        box->clear();
        box->addItem(QString(), field.lookupStoresName ? QVariant() : QVariant(0.0));
        for (const auto& [value, text] : lookupItems(field)) box->addItem(text, value);
    }
    showHeaderField(column);
}

QString DocumentEditorForm::headerText(const QString& column) const {
    QWidget* widget = headerWidgets_.value(column);
    if (auto* date = qobject_cast<ui::DateBox*>(widget))
        return date->typedText();
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        return edit->text();
    if (auto* box = qobject_cast<QComboBox*>(widget))
        return box->currentText();
    if (auto* memo = qobject_cast<QPlainTextEdit*>(widget))
        return memo->toPlainText();
    return {};
}

void DocumentEditorForm::showHeaderField(const QString& column) {
    QWidget* widget = headerWidgets_.value(column);
    if (!widget)
        return;
    const QVariant value = editor_->header().value(column);
    const HeaderField* field = nullptr;
    for (const HeaderField& f : editor_->profile().headerFields)
        if (f.column == column)
            field = &f;
    QSignalBlocker block(widget);
    if (auto* date = qobject_cast<ui::DateBox*>(widget)) {
        date->setDate(value.isNull() ? QDate() : value.toDate());
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        if (value.isNull())
            edit->clear();
        else if (field && field->kind == FieldKind::Number)
            edit->setText(shownFigure(*field, value.toDouble()));
        else
            edit->setText(value.toString());
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(widget)) {
        memo->setPlainText(value.toString());
    } else if (auto* box = qobject_cast<QComboBox*>(widget)) {
        if (field && field->kind == FieldKind::Lookup) {
            // A kind stored by its name that the list no longer offers (an older slip's, another
            // window's spelling) is shown and kept as stored rather than shown empty.
            if (value.typeId() == QMetaType::QString && !value.toString().isEmpty() &&
                box->findData(value) < 0)
                box->addItem(value.toString(), value);
            box->setCurrentIndex(std::max(0, box->findData(value.isNull() ? QVariant(0.0) : value)));
        } else {
            // A value the list does not offer (a default spelt otherwise, an older document's) is shown
            // and kept, not emptied by the next leave of the box.
            if (!value.toString().isEmpty() && box->findText(value.toString()) < 0)
                box->addItem(value.toString());
            box->setCurrentIndex(box->findText(value.toString()));
        }
    }
}

bool DocumentEditorForm::storeHeaderField(const HeaderField& field) {
    const QString& column = field.column;
    DocRow& header = editor_->header();
    const QString text = headerText(column).trimmed();
    QVariant value;
    switch (field.kind) {
        case FieldKind::Number:
            // A figure shown rounded to the field's decimals and left as shown keeps the figure stored.
            if (const QVariant stored = header.value(column); !text.isEmpty() &&
                                                              format::holdsNumber(stored) &&
                                                              text == shownFigure(field, stored.toDouble())) {
                value = stored;
            } else if (!text.isEmpty()) {
                const auto number = format::parseNumber(text, field.mask);
                if (!number) {
                    ctx_.prompter().warning(card_form::invalidNumberMessage(field.label, text));
                    focusHeader(column);
                    return false;
                }
                value = *number;
            }
            break;
        case FieldKind::Date:
            if (auto* box = qobject_cast<ui::DateBox*>(headerWidgets_.value(column))) {
                // A command that stores the header while its date is half typed: the box refuses it first.
                if (!box->settle()) {
                    focusHeader(column);
                    return false;
                }
                if (box->date().isValid())
                    value = box->date();
            }
            break;
        case FieldKind::Lookup: {
            // No choice is stored as 0 (as nothing where the name is stored).
            auto* box = qobject_cast<QComboBox*>(headerWidgets_.value(column));
            if (field.lookupStoresName)
                value = box->currentIndex() > 0 ? box->currentData() : QVariant();
            else
                value = box->currentData().isValid() ? box->currentData() : QVariant(0.0);
            break;
        }
        default:
            value = column == QLatin1String("SERI") ? format::toUpperTurkish(text) : text;
            if (field.latinCapitals)
                value = card_form::latinCapitals(text);
            if (text.isEmpty())
                value = QVariant();
    }
    if (header.value(column) != value) {
        header.set(column, value);
        editor_->markChanged();
    }
    if (column == QLatin1String("SERI") || field.latinCapitals)
        showHeaderField(column);
    return true;
}

void DocumentEditorForm::headerFieldLeft(const QString& column) {
    if (showing_ || closing_)
        return;
    const HeaderField* field = nullptr;
    for (const HeaderField& f : editor_->profile().headerFields)
        if (f.column == column)
            field = &f;
    if (!field || field->readOnly)
        return;
    if (column == QLatin1String(kVatModeColumn)) {
        vatModeStep();
        return;
    }
    if (!storeHeaderField(*field))
        return;
    if (field->checkStep > 0 && !headerCheck(field->checkStep))
        return;
    const QStringList& key = editor_->profile().tables.keyedBy;
    if (editor_->profile().reservation == HeaderReservation::OnLeavingKey && !key.isEmpty() &&
        column == key.last()) {
        keyLeftStep();
        return;
    }
    if (column == editor_->profile().printedNumberColumn)
        headerUpsertStep();
    else if (column == QLatin1String("FIRKOD"))
        accountEnterStep();
    else if (column == QLatin1String("DOVIZKUR") && editor_->profile().reRatesLines &&
             reRateLines(*editor_)) {
        lines_->reload();
        showFooter();
    }
}

void DocumentEditorForm::keyLeftStep() {
    try {
        const DocumentEditor::KeyReservation reserved = editor_->reserveByKey();
        if (reserved.refusal) {
            ctx_.prompter().information(*reserved.refusal);
            focusHeader(editor_->profile().tables.keyedBy.value(0));
        } else if (reserved.opened) {
            showHeldDocument(true);
        }
    } catch (const db::DbError& error) {
        ctx_.prompter().error(error.message());
    }
}

void DocumentEditorForm::focusHeader(const QString& column) {
    if (QWidget* widget = headerWidgets_.value(column))
        widget->setFocus();
}

bool DocumentEditorForm::eventFilter(QObject* watched, QEvent* event) try {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QString column = watched->objectName();
        if (key->key() == Qt::Key_F11 &&
            (column == QLatin1String("FIRKOD") || column == QLatin1String("FIRMAADI"))) {
            accountPickStep();
            return true;
        }
        // Enter moves to the next field, leaving a field runs its check; in a memo Enter starts a new line.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            !qobject_cast<QPlainTextEdit*>(watched)) {
            focusNextChild();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
} catch (...) {
    return ui::toldHandlerError(true);
}

}  // namespace zitra::documents
