#pragma once

#include <QString>
#include <functional>

#include "db/database.h"

namespace zitra::session {
class FormRegistry;
}

namespace zitra::accounts {

// Which pass of the service check is running: the account ledger, then the bank ledger.
enum class ServicePass { Accounts, Banks };

// Writes the current card attributes into the ledgers again: every account card's name, representative,
// groups, type and head office on all its `carihareket` rows, then every bank card's groups and type on all
// its `bankahareket` rows, only of the company. One statement per card, each committed on its own: a run
// holds no lock on a whole ledger, and running it again gives the same rows. `progress` hears the whole
// percent of a pass's cards done after each card. A database error ends the run where it stands (DbError).
void runServiceCheck(db::Database& db, const QString& company,
                     const std::function<void(ServicePass, int percent)>& progress = {});

// "Cari Servis Kontrol".
void registerServiceCheck(session::FormRegistry& registry);

}  // namespace zitra::accounts
