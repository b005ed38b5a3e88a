/*
 * Builds the columns, date texts and buttons that list windows share.
 */
#include "shell/list_window_parts.h"

#include <QDate>
#include <QPushButton>

#include "format/date_text.h"

namespace zitra::shell {

browse::BrowseColumn column(const char* field, const char* caption, const QString& mask) {
    // Field names are plain Latin-1, while captions hold Turkish letters and need UTF-8.
    return {QString::fromLatin1(field), QString::fromUtf8(caption), mask, false};
}

QString dateText(const QVariant& value) {
    const QDate date = value.toDate();
    // NULL or unreadable values give an invalid QDate, shown as empty.
    return date.isValid() ? format::formatDate(date) : QString();
}

QPushButton* button(const QString& caption, const QString& objectName) {
    auto* made = new QPushButton(caption);
    made->setObjectName(objectName);
    made->setAutoDefault(false);
    return made;
}

}  // namespace zitra::shell
