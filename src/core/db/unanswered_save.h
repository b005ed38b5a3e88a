#pragma once

// A window's save whose commit was sent and never answered, as a window outside the document family keeps
// it: the change counter the save wrote (saveMark), read back before the window writes again or closes.

#include <QString>
#include <QVariantMap>
#include <map>
#include <set>
#include <vector>

#include "db/database.h"

namespace zitra::db {

// What reading back the mark of a save whose commit went unanswered found.
enum class Unanswered {
    NotStored,  // no such save, or its commit did not land: the next save stores as usual
    Stored,     // the commit landed and the window still holds what that save began with: nothing to write
    StoredThenChanged,  // stored, and the window was changed since: its next save stores the changes
};

// Whether the row `key` (column -> value) names in `table` holds `mark`, i.e. the save that wrote that mark
// committed and no later write changed the row. A plain read outside any transaction. The table and the
// columns are the program's own.
bool markStands(Database& db, const QString& table, const QVariantMap& key, qlonglong mark);

// The lines a save wrote, each by the number it had in the window (SIRA): the number it was stored under and
// the saved copies it was stored with (the values the next save and the close compare with).
using WrittenLines = std::map<double, QVariantMap>;

// A save of a header with numbered lines whose commit went unanswered: its mark, the header and lines as it
// began (what the user changes after it is told from them), and the lines it wrote.
struct UnansweredSave {
    qlonglong mark = 0;
    QVariantMap began;
    std::vector<QVariantMap> linesBegan;
    WrittenLines lines;
};

// Brings the window's header and lines up to date once `save` is found committed: the header takes the mark
// as its change counter, each line that save wrote takes its stored number and saved copies, and the known
// lines become those it wrote (a line added since counts as new; one removed since is deleted by the next
// save). Whether the window was changed since is decided first, comparing the header and lines as a save
// would read them with those the unanswered save began with.
Unanswered standAsStored(const UnansweredSave& save, QVariantMap& header, std::vector<QVariantMap>& lines,
                         std::set<double>& knownLines);

}  // namespace zitra::db
