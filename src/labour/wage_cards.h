#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <optional>

#include "code_forms/code_pick_list.h"
#include "db/database.h"

namespace zitra::labour {

inline constexpr const char* kWageCardClass = "Tyevmiyekarti";
inline constexpr const char* kWagePickListClass = "Tyevmiyekartlistesi";

// The code proposed for the next wage card: one past the highest card number of the company ("1" for none).
QString proposedWageCode(db::Database& db, const QString& company);

std::optional<QVariantMap> readWageCard(db::Database& db, const QString& company, const QString& code);

// A wage card as its window holds it: `stored` when it was called up from the table, with the change counter
// it was read with.
struct WageCardEntry {
    QString code;
    QString name;
    QVariant daily;   // SFIYAT1
    QVariant hourly;  // SFIYAT1TEMP
    bool stored = false;
    QVariant changeCounter;
};

// Why a save was refused, and the field to correct.
struct WageCardRefusal {
    QString message;
    QString focusColumn;
};

// Inserts a new card or writes over the one the window called up, in one transaction; the card's number
// columns take the code. A card called up as new whose code another user stored meanwhile is refused, not
// overwritten; a card changed by another window since it was called up throws db::StaleWindow.
std::optional<WageCardRefusal> saveWageCard(db::Database& db, const QString& company,
                                            const WageCardEntry& entry);
// Deletes the card the window called up (db::StaleWindow when another window changed it since).
void deleteWageCard(db::Database& db, const QString& company, const QString& code,
                    const QVariant& changeCounter);

// "İşlem Türü Listesi": the company's wage cards by name, searched by name, code or number, filtered by
// stock group.
code_forms::PickListDefinition wagePickList();

}  // namespace zitra::labour
