#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>

class QWidget;

namespace zitra::session {
class FormContext;
}

namespace zitra::testing {

// Stored figures of any size, as an earlier program may have left them: each listing of a program is listed
// once over ordinary rows and again with a huge figure beside them, and the two are compared. A listing stays
// open and shows its rows or the report frame's message that it cannot add its figures up; it never answers
// "nothing found" where the ordinary rows alone were found.

// What one listing showed.
struct Listed {
    bool open = false;
    bool rows = false;
    QStringList messages;
    QString emptyMessage;  // the window's "nothing found"
};
// By the window's class; a window holding several report frames keys each as "class#index".
using Listings = std::map<QString, Listed>;

// Texts shown since the window being listed was opened.
using ShownMessages = std::function<QStringList()>;

// Lists every report frame among `windows` and inside them with its default filters: its "Listele" clicked
// where the user sees it, else its list command. `beforeListing` is given each frame first (an option to
// choose, for a report that lists nothing until one is chosen).
void listReportForms(const QString& className, const QList<QWidget*>& windows, const ShownMessages& messages,
                     Listings& listed, const std::function<void(QWidget& form)>& beforeListing = {});

// A window that lists stored figures without the report frame: what is typed into it before its list command,
// the command's button (null: the window lists as it opens) and the grid it lists into.
struct OtherListing {
    const char* className;
    const char* field;
    const char* typed;
    const char* listButton;
    const char* grid;
};
void listOther(const OtherListing& other, QWidget* window, const ShownMessages& messages, Listings& listed);

// Opens every class of the context's registry through `open` (a program's own way of opening its windows;
// null when a class shows none), lists its report frames and the `others` of its class, and closes it again.
// `messages` hands out the texts shown since it was last asked, and forgets them.
Listings listEveryRegisteredWindow(session::FormContext& context,
                                   const std::function<QWidget*(const QString& className)>& open,
                                   const std::function<QStringList()>& messages,
                                   const QList<OtherListing>& others = {});

// Over the ordinary rows alone and then with `figure` beside them: each listing that found the ordinary rows
// stays open and shows rows or the guard's message, never its "nothing found". Answers how many listings said
// they cannot add their figures up.
int expectEveryListingHolds(const Listings& ordinary, const Listings& hostile, double figure);

}  // namespace zitra::testing
