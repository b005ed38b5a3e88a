/*
 * Turns stored values into the text the gate's fields and grids show, and turns typed text back
 * into numbers, both by way of the format helpers. Reading back keeps three results apart: a
 * parsed number, 0 for blank text, and nothing for text that does not parse, so a caller has to
 * test for nullopt before it uses the value. showGateRows fills a grid, and takeGateCell judges
 * what is typed into it later.
 */
#include "weighbridge-app/gate_widgets.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QTimer>

#include "card_form/invalid_number.h"
#include "format/date_text.h"
#include "format/figure_text.h"
#include "format/number_text.h"
#include "format/turkish_case.h"
#include "session/date_refusal.h"
#include "session/prompter.h"
#include "ui/date_box.h"
#include "ui/guarded.h"

namespace zitra::weighbridge {

void keepUpperCase(QLineEdit* edit) {
    ui::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
        // setText moves the cursor to the end, so its place is kept and set again; without that, a
        // letter typed in mid-word would throw the cursor out of the word. setText does not emit
        // textEdited, so the handler does not call itself.
        const int cursor = edit->cursorPosition();
        edit->setText(format::toUpperTurkish(text));
        edit->setCursorPosition(cursor);
    });
}

QString gateText(const QVariant& value) {
    if (value.isNull())
        return {};
    switch (value.typeId()) {
        case QMetaType::QDate:
            return format::formatDate(value.toDate());
        case QMetaType::QTime:
            return format::formatTime(value.toTime());
        case QMetaType::Double:
        case QMetaType::Int:
        case QMetaType::LongLong:
            return format::formatFigure(value.toDouble());
        default:
            return value.toString();
    }
}

std::optional<double> takeGateCell(QStandardItem* item, const QVariant& kept, const QString& caption,
                                   session::Prompter& prompter, QAbstractItemView* grid) {
    const QString typed = item->text();
    if (typed.trimmed().isEmpty())
        return 0.0;
    if (const std::optional<double> number = format::parseNumber(typed.trimmed()))
        return number;
    QStandardItemModel* model = item->model();
    {
        // With the model's signals on, a handler of edited items would take the restored text for
        // another edit. The block silences the view's notice as well, so dataChanged is emitted by
        // hand once the blocker is gone.
        const QSignalBlocker quiet(model);
        item->setText(gateText(kept));
    }
    const QModelIndex at = item->index();
    emit model->dataChanged(at, at);
    const QString message = card_form::invalidNumberMessage(caption, typed);
    ui::singleShot(0, grid, [&prompter, message, grid, row = at.row(), column = at.column()] {
        prompter.error(message);
        grid->setCurrentIndex(grid->model()->index(row, column));
        grid->setFocus(Qt::OtherFocusReason);
    });
    return std::nullopt;
}

std::optional<double> typedGateNumber(const QLineEdit* edit) {
    const QString text = edit->text().trimmed();
    if (text.isEmpty())
        return 0.0;
    return format::parseNumber(text);
}

void showGateRows(QStandardItemModel* model, const std::vector<QVariantMap>& rows, const QStringList& columns,
                  const GateCellShape& shape) {
    // removeRows leaves the header labels and columns in place; the model's clear() would drop
    // them too.
    model->removeRows(0, model->rowCount());
    for (const QVariantMap& row : rows) {
        QList<QStandardItem*> cells;
        for (int column = 0; column < columns.size(); ++column) {
            auto* cell = new QStandardItem(gateText(row.value(columns[column])));
            if (shape)
                shape(*cell, row, column);
            cells << cell;
        }
        model->appendRow(cells);
    }
}

ui::DateBox* dateEdit(const char* column, session::Prompter& prompter) {
    return session::dateBox(prompter, QString::fromLatin1(column));
}

ui::DateBox* shownDate(const char* column) {
    auto* box = new ui::DateBox;
    box->setObjectName(QString::fromLatin1(column));
    box->setEmptyAllowed(true);
    box->clear();
    box->setReadOnly(true);
    return box;
}

}  // namespace zitra::weighbridge
