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
    // What the account statement does differently from the tracking view.
    enum Statement : unsigned {
        kSame = 0,
        kStatementOnly = 1u << 0,   // the tracking view opens nothing for it
        kProbed = 1u << 1,          // opened only while the document exists
        kNotProbed = 1u << 2,       // opened without looking (the tracking view looks)
        kSlipOrMovement = 1u << 3,  // a line of a slip (SIRA > 0), else an account movement slip
        kBulkByDno = 1u << 4,       // DNO "1": the bulk entry `bulkClass`
        kLoading = 1u << 5,         // the loading slip: type, number, date and description only
    };
    unsigned statement = kSame;
    const char* bulkClass = "";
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

// The account statement's drill-down on one of its rows. A row written by another kind of document than its
// movement type names (KAYNAKFISTUR: a quick payment posts a payment) opens that document's editor; an
// account movement slip's row (types 1, 2, 22 to 25 without a line number) opens the movement slip with the
// stored slip row (QVariantMap) as its request. Nothing for a row without a document; a refusal for a
// document number that is no whole number.
struct StatementDrillDown {
    std::optional<DrillDown> target;
    QString refusal;  // shown, and nothing opens
};
StatementDrillDown statementDrillDown(db::Database& db, const QString& company, double account,
                                      const QVariantMap& row);

}  // namespace zitra::accounts
