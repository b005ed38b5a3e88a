#pragma once

#include <QString>

#include "format/masks.h"

// What the editor window's own files share (document_editor_form, _header, _footer, _grid, _commands...).
namespace zitra::documents::form_parts {

inline const QString kAttention = QStringLiteral("Dikkat");
using format::kAmountMask;

}  // namespace zitra::documents::form_parts
