#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>
#include <vector>

#include "db/database.h"

namespace zitra::stock {

// Campaign prices and discounts of the company's items (`kampanya`). A campaign's number comes from the
// store when it is first saved.

// The columns of a campaign as the card edits and lists them, in this order.
const QStringList& campaignColumns();
// Every campaign of the company, by number, with its change counter; times as "hh:mm:ss".
std::vector<QVariantMap> companyCampaigns(db::Database& db, const QString& company);

struct CampaignRefusal {
    QString column;  // the field the focus goes to
    QString message;
};
// The first reason the record cannot be saved, if any. Dates are QDate (invalid when empty), times
// "hh:mm:ss" text.
std::optional<CampaignRefusal> campaignRefusal(const QVariantMap& record);
// Inserts the record as a new campaign when it carries no number or its number is no longer on file, else
// rewrites that campaign; returns the campaign's number. A campaign another window saved since the record's
// change counter was listed throws db::StaleWindow.
qlonglong saveCampaign(db::Database& db, const QString& company, const QVariantMap& record);
// Deletes the campaign with that number; no number deletes nothing. A campaign another window saved since
// `changeCounter` was listed throws db::StaleWindow.
void deleteCampaign(db::Database& db, const QString& company, qlonglong number,
                    const QVariant& changeCounter);

// The item fields a campaign takes from the company's stock card found by its code (`KODU`) or barcode
// (`BARKODU`): MALKODU, BARKODU, MALADI and the first sales price as FIYATI.
std::optional<QVariantMap> campaignItem(db::Database& db, const QString& company, const QString& column,
                                        const QVariant& value);
// The item fields of a card picked from the stock pick list.
QVariantMap campaignItemOf(const QVariantMap& card);
// The company's account with that code: FIRKOD and FIRMAADI.
std::optional<QVariantMap> campaignAccount(db::Database& db, const QString& company, double code);

}  // namespace zitra::stock
