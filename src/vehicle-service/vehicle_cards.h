#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

#include "card_form/numbered_card_store.h"
#include "db/database.h"

namespace zitra::vehicle_service {

// The customer cards of the service desk (`musterikarti`) and their service cards (`serviskarti`), both
// numbered within the company by IDNO.
const card_form::NumberedCardTable& customerTable();
const card_form::NumberedCardTable& serviceCardTable();

// Above both the company's highest customer and the highest customer its service cards name, so the service
// cards of a deleted customer never pass to the next new one.
double nextCustomerNumber(db::Database& db, const QString& company);
double nextServiceCardNumber(db::Database& db, const QString& company);

// The stored row of the company's card, with its change counter; nothing when it is not there.
std::optional<QVariantMap> readCustomer(db::Database& db, const QString& company, double number);
std::optional<QVariantMap> readServiceCard(db::Database& db, const QString& company, double number);

// A fresh customer card started from a current account (`firma` row as the pick list gives it): its
// contact columns and tax office, the tax number as the list displays it.
QVariantMap customerFromAccount(const QVariantMap& account);

// A new service card of the customer: the customer's contact and vehicle columns copied.
QVariantMap serviceCardOfCustomer(const QVariantMap& customer);

// The nine labour amounts of the damage report, in the card's order.
const QStringList& labourColumns();
// Their sum, rounded to the cent.
double labourTotal(const QVariantMap& record);

// Why a service card cannot be saved: an empty KM (a blank passes) or no customer; nothing when it can.
std::optional<QString> serviceCardRefusal(const QVariantMap& record);

}  // namespace zitra::vehicle_service
