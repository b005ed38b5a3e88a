#pragma once

#include <QString>

// What the editor window's own files share (document_editor_form, _header, _footer, _grid, _commands...).
namespace zitra::documents::form_parts {

inline const QString kAttention = QStringLiteral("Dikkat");
inline const QString kAmountMask = QStringLiteral("###,##0.#0");

}  // namespace zitra::documents::form_parts
