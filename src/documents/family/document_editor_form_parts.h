#pragma once

#include <QString>

class QAbstractItemDelegate;
class QObject;

#include "format/masks.h"

// What the editor window's own files share (document_editor_form, _header, _footer, _grid, _commands...).
namespace zitra::documents {
class LinesModel;
}

namespace zitra::documents::form_parts {

inline const QString kAttention = QStringLiteral("Dikkat");
using format::kAmountMask;

// The cell editors of a line grid: a column with a pick list offers its items, the others are typed.
QAbstractItemDelegate* linesDelegate(const LinesModel& model, QObject* parent);

}  // namespace zitra::documents::form_parts
