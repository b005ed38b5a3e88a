#pragma once

#include <QString>
#include <vector>

#include "db/database.h"
#include "loading/slip_rows.h"
#include "loading/slip_store.h"
#include "report/handed_templates.h"

namespace zitra::report {
class Report;
}

// What the loading prints hand the report engine, by the names their templates use.
namespace zitra::loading {

inline constexpr const char* kOrderTemplate = "WRAPOR\\yuklemeemri.prt";
inline constexpr const char* kDispatchNoteTemplate = "wındowsrapor\\satisirsaliyesi.prt";
inline constexpr const char* kSlipListTemplate = "WRAPOR\\aracyuklemerapor.prt";
// "yukleme.prt" for two pallets a row, "yukleme2.prt" for three.
QString slipTemplate(int perRow);

// The packaging on the vehicle: each pallet material of the batch with its count and tare, then each
// summary row's packaging with its crates, their tare and the unit tare (none without a crate tare).
std::vector<SlipRow> packagingList(const std::vector<PalletType>& pallets,
                                   const std::vector<SlipRow>& summary);

struct SlipPrint {
    SlipRow header;
    std::vector<SlipRow> rows;
    std::vector<SlipRow> summary;
    std::vector<SlipRow> totals;     // the account totals grid
    std::vector<SlipRow> packaging;  // packagingList
    std::vector<SlipRow> batch;      // the batch's summary as the computation reads it
    std::vector<PalletType> pallets;
    std::vector<SlipRow> collections;  // the buyer's collections of the slip date
};
// A dataset a loading print hands its template: its name, its fields and its rows.
struct PrintedDataset {
    QString name;
    QStringList fields;
    std::vector<SlipRow> rows;
};
using PrintedDatasets = std::vector<PrintedDataset>;

// stkfist, stkdett, ozetrx, TOPLAM, URUN, the batch aggregates (partiozet, palettipleri) and tahsilatlar.
PrintedDatasets slipDatasets(db::Database& db, const SlipPrint& print);
// The order's header (stkfist) and lines (stkdett).
PrintedDatasets orderDatasets(db::Database& db, const SlipRow& header, const std::vector<SlipRow>& lines);
// The dispatch note of a slip: its summary rows (detay) and its buyer's card (firmat, left out when not
// given).
PrintedDatasets dispatchNoteDatasets(db::Database& db, const std::vector<SlipRow>& summary,
                                     const std::optional<QVariantMap>& buyer);
// The datasets set on the report under their names.
void addDatasets(report::Report& report, const PrintedDatasets& datasets);
// What a window hands the template `file` when it prints it over these datasets.
report::TemplateHanding handingOf(const QString& file, const PrintedDatasets& datasets);

void addSlipDatasets(db::Database& db, report::Report& report, const SlipPrint& print);
void addOrderDatasets(db::Database& db, report::Report& report, const SlipRow& header,
                      const std::vector<SlipRow>& lines);
void addDispatchNoteDatasets(db::Database& db, report::Report& report, const std::vector<SlipRow>& summary,
                             const std::optional<QVariantMap>& buyer);

// What the slip's and the order's print hand their template: the names and fields of their datasets above
// over an empty slip. The windows say so (report::HandsTemplates).
report::TemplateHanding slipHanding(db::Database& db, int perRow);
report::TemplateHanding orderHanding(db::Database& db);

// The buyer's collection lines dated on the day.
std::vector<SlipRow> collectionLines(db::Database& db, const QString& company, double buyer,
                                     const QDate& date);
// The account card by code, whatever its status.
std::optional<QVariantMap> accountCard(db::Database& db, const QString& company, double code);

}  // namespace zitra::loading
