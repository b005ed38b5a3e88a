#pragma once

#include <QList>
#include <functional>

class QObject;
class QWidget;

namespace zitra::cheques {

// The fields of a paper's window take nothing before a paper is loaded: entering one of them says so through
// `tell` (which sends the focus to the paper's number), after the focus change is over. The focus a box gives
// back when it closes is no new entry, and one message covers every field entered before it is shown, so the
// message never comes again by itself. The guard lives as long as `owner`.
void tellUntilLoaded(QObject* owner, const QList<QWidget*>& fields, std::function<bool()> loaded,
                     std::function<void()> tell);

}  // namespace zitra::cheques
