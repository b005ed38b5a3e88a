/*
 * Answers questions about prepared pages by reading their objects, without changing them.
 */
#include "report/prepared.h"

namespace zitra::report {

bool PreparedReport::hasContent() const {
    for (const PreparedPage& page : pages)
        if (!page.objects.empty())
            return true;
    return false;
}

QStringList PreparedReport::texts(int page) const {
    QStringList result;
    // A page number out of range gives an empty list, not an error.
    if (page < 0 || page >= int(pages.size()))
        return result;
    for (const PlacedObject& object : pages[page].objects)
        if (object.kind == ObjectKind::Text)
            result << object.text;
    return result;
}

}  // namespace zitra::report
