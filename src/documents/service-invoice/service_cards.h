#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <optional>

#include "db/database.h"

namespace zitra::documents {

// Who works on the service cards, and when.
struct ServiceCardUser {
    QString company;
    QString role;      // "S" and "A" change and delete stored cards
    QString userName;  // written into the audit rows
    QString localCurrency;
    QDateTime now;
};

// The next service code: the company's highest numeric code (OZELKODU) plus one, 1 for the first card.
QString proposedServiceCode(db::Database& db, const QString& company);

// The markup of the sale price over the purchase price (both with VAT), set once: a card that has one (1 or
// more) keeps it, and a purchase price of 0 or not below the sale price gives none.
double serviceMarkup(double rezerv, double purchaseWithVat, double saleWithVat);

// The stored card of the code; none when there is no such card.
std::optional<QVariantMap> readServiceCard(db::Database& db, const QString& company, const QString& code);

// What the card window hands the save: the code typed, the fields, the change counter it loaded and whether
// the window loaded a stored card (otherwise the card is entered as a new one).
struct ServiceCardEntry {
    QString code;
    QVariantMap record;
    QVariant loadedCounter;
    bool loadedStored = false;
};

// A refusal: its message and the column to focus ("KODU" for the code field).
struct ServiceCardRefusal {
    QString message;
    QString column;
};

// Checks, then writes in one transaction only the columns the card edits (the running totals the invoices
// keep stay as they stand) and the audit row. A card another window changed since it was loaded throws
// db::StaleWindow; a code stored by another user meanwhile is refused for a card entered as new.
std::optional<ServiceCardRefusal> saveServiceCard(db::Database& db, const ServiceCardUser& who,
                                                  const ServiceCardEntry& entry);

// Whether a document line names the service (the lines the card's movement list shows).
bool serviceCardInUse(db::Database& db, const QString& company, const QString& code);

// Deletes the card under its lock once no line names it, with its audit row; the refusal otherwise. The
// right and the question are the window's.
std::optional<QString> deleteServiceCard(db::Database& db, const ServiceCardUser& who, const QString& code,
                                         const QString& name, const QVariant& loadedCounter);

inline constexpr const char* kServiceInUseMessage =
    "Hizmet Kaydını Silmezsiniz Bağlı Hareketler Var  Silmek İçin Önce Hareketleri Silmelisiniz";

}  // namespace zitra::documents
