#include "browse/column_text.h"

#include "format/display_mask.h"

namespace zitra::browse {

QString columnText(const BrowseColumn& column, const QVariant& value) {
    if (!column.mask.isEmpty() && !value.isNull())
        return format::formatMask(value.toDouble(), column.mask);
    return value.toString();
}

}  // namespace zitra::browse
