#pragma once

#include <QDate>
#include <QString>

#include "db/database.h"

namespace zitra::cheques {

// Recomputes the figures the customer-note lists filter and group on: each customer note's remaining amount,
// term and days past due on `today` (its issue date set to today where it has none, its due date not before
// its issue date), and each collected part's days from the note's issue to the collection (empty without a
// collection date). Two statements, each in a transaction of its own.
void prepareNoteFigures(db::Database& db, const QString& company, const QDate& today);

}  // namespace zitra::cheques

namespace zitra::session {
class FormRegistry;
}

namespace zitra::cheques {

// "Rapor Hazırla" (the menu's "Vade Aşımını Hesapla"): the figures above at a button's press, then "Bitti".
void registerNoteFigures(session::FormRegistry& registry);

}  // namespace zitra::cheques
