#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <optional>

#include "db/database.h"
#include "planning/code_taken.h"

namespace zitra::planning {

// One of the production master-data lists kept per company under a whole-number code typed by the user:
// work stations, production tools and production routes. A card writes the company, the company's name,
// the code and `columns`; the other columns of a stored row stay as they are.
struct DefinitionKind {
    QString table;
    QString codeColumn;
    QString nameColumn;
    QString companyNameColumn;
    QStringList columns;        // besides the name
    QStringList numberColumns;  // of `columns`, the ones stored as numbers
    QString emptyCodeOnEnter;   // Enter in an empty code field
    QString codeMissing;        // "Kaydet" without a code
    QString nameMissing;        // "Kaydet" without a name
};

DefinitionKind stationKind();
DefinitionKind toolKind();
DefinitionKind routeKind();

// The company's row of the code; none when there is none.
std::optional<QVariantMap> findDefinition(db::Database& db, const DefinitionKind& kind,
                                          const QString& company, double code);

// The message that stops "Kaydet" and the column to put the focus on; none when the record may be saved.
// A station needs its warehouse; a route a duration other than 0, and a whole one.
struct DefinitionRefusal {
    QString message;
    QString column;
};
std::optional<DefinitionRefusal> definitionSaveRefusal(const DefinitionKind& kind, const QVariantMap& record);

// Writes the record under the company in one transaction. `enteredAsNew`: the card found no row of the code
// when it was typed; when another user stored one meanwhile nothing is written and codeTakenMessage() is
// returned. A row edited carries the change counter `SURUM` it was loaded with: when another window saved
// it since, db::StaleWindow is thrown and nothing is written. A station's warehouse code is the code of the
// company's warehouse of the chosen name. The row written takes `mark` as its SURUM (the save's
// db::saveMark; 0 draws one).
std::optional<QString> saveDefinition(db::Database& db, const DefinitionKind& kind, const QString& company,
                                      const QString& companyName, const QVariantMap& record,
                                      bool enteredAsNew, qlonglong mark = 0);

// Deletes the company's row of the code unless another window saved it since `loaded` was read
// (db::StaleWindow); false when there was none.
bool deleteDefinition(db::Database& db, const DefinitionKind& kind, const QString& company, double code,
                      const QVariant& loaded);

}  // namespace zitra::planning
