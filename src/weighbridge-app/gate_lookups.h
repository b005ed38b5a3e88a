#pragma once

#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

#include "db/database.h"
#include "weighbridge-app/slip_store.h"

namespace zitra::weighbridge {

// A row of a choice list of the tickets: the code stored and the name shown.
struct GateChoice {
    QVariant code;
    QString name;
};

// Account types of company "1" ("Hesap Tipi"), by name.
std::vector<GateChoice> accountTypeChoices(db::Database& db);
// Every region ("Geldiği Yer"), whatever its company: the region window keeps them without one.
std::vector<GateChoice> regionChoices(db::Database& db);

// The sender's card of company "1", by code or by name: the slip columns it fills (FIRMAADI, HESAPTURU and
// the four group codes).
std::optional<Slip> accountCardByCode(db::Database& db, double code);
std::optional<Slip> accountCardByName(db::Database& db, const QString& name);

// The item's card of company "1" by name: MALADI and the three stock group codes.
std::optional<Slip> itemCardByName(db::Database& db, const QString& name);

// The names the slip keeps beside its codes: "Satıcı Tipi" of HESAPTURU and the region of BOLGEKODU; empty
// for a code no row has.
QString accountTypeName(db::Database& db, const QVariant& code);
QString regionName(db::Database& db, const QVariant& code);

// The names the exit ticket shows for the codes it took from the slip; empty for a code no card has.
QString itemNameByCode(db::Database& db, const QVariant& code);
QString accountNameByCode(db::Database& db, const QVariant& code);

// The account columns a row of the account pick list fills in a slip: FIRKOD, FIRMAADI, HESAPTURU and the
// four group codes under the slip's names.
Slip accountOfPickedRow(const QVariantMap& row);

// Copies what a card gave into the slip.
void takeInto(Slip& slip, const Slip& fromCard);

// Drops the sender's name and groups a card gave the slip: a code no card has names no sender.
void dropAccount(Slip& slip);

}  // namespace zitra::weighbridge
