#pragma once

#include <QString>

#include "db/database.h"

class QComboBox;

namespace zitra::stock {

// The name lists beside the card's three group code edits: the main groups of the company, the sub groups
// of the main group shown and the detail groups of the main and sub group shown, by name, each item keyed by
// its code.
void fillMainGroups(QComboBox* list, db::Database& db, const QString& company);
void fillSubGroups(QComboBox* list, db::Database& db, const QString& company, double mainGroup);
void fillDetailGroups(QComboBox* list, db::Database& db, const QString& company, double mainGroup,
                      double subGroup);

// Makes the item of that code current; none when the list has no such group.
void showGroup(QComboBox* list, double code);
// The code of the current item; 0 when none.
double shownGroup(const QComboBox* list);

}  // namespace zitra::stock
