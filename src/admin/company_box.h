#pragma once

#include <QComboBox>

#include "db/database.h"

namespace zitra::admin {

// A drop-down list of the companies showing their names and keeping their codes; nothing is chosen at first.
QComboBox* makeCompanyBox(const QString& objectName);
// Refills the list from `sirket`, keeping the chosen company when it is still there. Emits no signals.
void fillCompanyBox(QComboBox* box, db::Database& db, const QString& firstItem = {},
                    const QString& firstCode = {});
// The chosen company's code; empty when none is chosen.
QString chosenCompany(const QComboBox* box);
// Chooses the company of that code (none when it is not in the list) without emitting signals.
void chooseCompany(QComboBox* box, const QString& code);

}  // namespace zitra::admin
