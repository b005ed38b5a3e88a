#pragma once

#include <QString>
#include <vector>

#include "admin/rights_tree.h"
#include "db/change_counter.h"
#include "db/database.h"
#include "db/one_row_save.h"

namespace zitra::admin {

// The template `yetkalip`, in ascending SIRA.
std::vector<RightsRow> templateRows(db::Database& db);
// The user's rows of `yet` for the company, in ascending SIRA.
std::vector<RightsRow> userRightsRows(db::Database& db, const QString& company, int userNumber);

// The user's rights as the rights tree shows them: every item of the template in its order, with the state
// and letters of the user's row for it, not granted where he has no row. A user without any row in the
// company is first given a copy of the template (in one transaction), every shown item granted and every
// other one not. With an empty template, the user's own rows.
std::vector<RightsRow> loadRights(db::Database& db, const QString& company, int userNumber);

enum class SaveRightsResult {
    Saved,
    // The user has no rows in the company: nothing to write into.
    NoRights,
    // A node's menu name is neither among the user's rows nor in the template: nothing was written.
    Unmatched,
};

// Writes every node's check state and permission letters into the user's rows, all in one transaction:
// either every row is written or none, each then holding `mark` as its change counter (db::saveMark). A row
// another window wrote since the tree was read (its counter moved, or it was added meanwhile) is not written
// over: db::StaleWindow, nothing written. DbError on a database failure (nothing written either).
SaveRightsResult saveRights(db::Database& db, const QString& company, int userNumber, const RightsTree& tree,
                            qlonglong mark = db::saveMark());
// Where a save of the user's rights is read back from (db::OneRowSave): any row of the user's that holds its
// mark.
db::RowPlace rightsPlace(const QString& company, int userNumber);

QString saveRightsMessage(SaveRightsResult result);

}  // namespace zitra::admin
