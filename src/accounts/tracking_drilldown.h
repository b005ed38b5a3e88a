#pragma once

#include <QString>
#include <QVariantMap>
#include <any>
#include <optional>
#include <vector>

#include "db/database.h"

namespace zitra::accounts {

// Which editor opens the document behind a movement code of the tracking listing.
struct DrillDownTarget {
    int code = 0;
    const char* editorClass = "";
    // "UGFatura", "UGTahsilat", "UGodeme", "UGBorc", "UGAlacak"; empty: an entry window that only takes the
    // line's document number into its number field.
    const char* family = "";
    int type = 0;  // the type the editor is asked to open
    // Stock documents that may be gone: opened only while a document of `type` with the line's number exists.
    bool checked = false;
};

const std::vector<DrillDownTarget>& drillDownTargets();

// The editor to open for a listed line and the fresh request it is handed; nothing for a line without a code,
// a code outside the table, a document number that is no whole number, or a checked document no longer on
// file.
struct DrillDown {
    QString editorClass;
    std::any request;
};
std::optional<DrillDown> drillDown(db::Database& db, const QString& company, double account,
                                   const QVariantMap& line);

}  // namespace zitra::accounts
