/*
 * Turns a shared lookup model, or a plain list of texts, into the (value, text) pairs of a choice
 * list. The pairs are copied out, so reopening the lookup later does not change a list already
 * built.
 */
#include "session/lookup_items.h"

#include <QAbstractItemModel>

#include "session/form_context.h"

namespace zitra::session {

namespace {

// Takes the first header that matches without regard to case, so of two equal headers the left one
// wins.
int columnNamed(const QAbstractItemModel& model, const QString& name) {
    for (int column = 0; column < model.columnCount(); ++column) {
        if (model.headerData(column, Qt::Horizontal).toString().compare(name, Qt::CaseInsensitive) == 0)
            return column;
    }
    return -1;
}

}  // namespace

ChoiceItems lookupItems(FormContext& ctx, const QString& dataset, const QString& valueColumn,
                        const QString& textColumn) {
    ChoiceItems items;
    QAbstractItemModel* model = ctx.lookups() ? ctx.lookups()->lookup(dataset) : nullptr;
    if (!model)
        return items;
    const int value = columnNamed(*model, valueColumn);
    const int text = columnNamed(*model, textColumn);
    // One missing column gives an empty list, just as an unknown dataset does, so the caller
    // cannot tell the two apart.
    if (value < 0 || text < 0)
        return items;
    for (int row = 0; row < model->rowCount(); ++row)
        items.emplace_back(model->index(row, value).data(), model->index(row, text).data().toString());
    return items;
}

ChoiceItems textItems(const QStringList& texts) {
    ChoiceItems items;
    for (const QString& text : texts) items.emplace_back(text, text);
    return items;
}

}  // namespace zitra::session
