/*
 * Turns a loading slip, an order or a dispatch note into named datasets and sets them on a report.
 * One builder per print decides the names, fields and rows. The add functions wrap that result for
 * the report engine, while the handing functions for the slip and the order run the same builders
 * over empty data and keep only names and fields, so a template's description and its print cannot
 * drift apart. Field lists come from the stored table columns or are fixed here, and some are
 * widened by the keys found in the rows. Two queries supply the collections and the account card.
 */
#include "loading/slip_print.h"

#include "db/stored_columns.h"
#include "report/report.h"
#include "report_form/rows_dataset.h"

namespace zitra::loading {

namespace {

std::shared_ptr<report_form::RowsDataset> rows(QStringList fields, std::vector<SlipRow> data) {
    return std::make_shared<report_form::RowsDataset>(std::move(fields), std::move(data));
}

// Starts from the given fields in their order and appends each row key not yet listed, so that
// values without a stored column still reach the template. Without rows the list comes back
// unchanged.
QStringList fieldsOf(const std::vector<SlipRow>& data, QStringList fields) {
    for (const SlipRow& row : data)
        for (auto it = row.cbegin(); it != row.cend(); ++it)
            if (!fields.contains(it.key()))
                fields << it.key();
    return fields;
}

// The order's stored tables and the account cards, which the prints hand whole.
constexpr const char* kOrderHeaderTable = "n_umemrifis";
constexpr const char* kOrderLinesTable = "n_umemridetay";
// Goes into accountCard's query text as well as the column lookup, so it must remain a plain table
// name.
constexpr const char* kAccountTable = "firma";

}  // namespace

// Every count other than 3 gets the two-pallet template.
QString slipTemplate(int perRow) {
    return perRow == 3 ? QStringLiteral("WRAPOR\\yukleme2.prt") : QStringLiteral("WRAPOR\\yukleme.prt");
}

std::vector<SlipRow> packagingList(const std::vector<PalletType>& pallets,
                                   const std::vector<SlipRow>& summary) {
    // Pallets come first, then crates. Ten pallets of tare 20 give TOPLAMDARA 200; a summary row
    // with KASADARASI 120 and 80 crates gives a DARA of 1.5.
    std::vector<SlipRow> list;
    for (const PalletType& pallet : pallets)
        list.push_back({{"KODU", pallet.code},
                        {"ADI", pallet.name},
                        {"DARA", pallet.tare},
                        {"MIKTAR", pallet.count},
                        {"TOPLAMDARA", pallet.count * pallet.tare}});
    for (const SlipRow& entry : summary) {
        const double crateTare = num(entry, "KASADARASI");
        // A row can have no crates, so the count is tested before the division; DARA is then a
        // null value rather than 0.
        const double crates = num(entry, "PARACASAYISI");
        list.push_back({{"KODU", entry.value("AMBKODU")},
                        {"ADI", entry.value("AMBADI")},
                        {"DARA", crateTare > 0 && crates != 0 ? QVariant(crateTare / crates) : QVariant()},
                        {"MIKTAR", crates},
                        {"TOPLAMDARA", crateTare}});
    }
    return list;
}

// Must also work on a default SlipPrint, because slipHanding calls it that way to learn the
// fields. The header and the batch are widened by fieldsOf; the other datasets show just the
// listed columns, so a new key in their rows needs its name added to the list.
PrintedDatasets slipDatasets(db::Database& db, const SlipPrint& print) {
    // The keys set here must match the field list of palettipleri below.
    std::vector<SlipRow> types;
    for (const PalletType& pallet : print.pallets)
        types.push_back({{"PMALKODU", pallet.code},
                         {"PMALADI", pallet.name},
                         {"PALETDARA", pallet.tare},
                         {"ADET", pallet.count}});
    return {
        {"stkfist", fieldsOf({print.header}, db::storedColumns(db, kHeaderTable)), {print.header}},
        {"stkdett", db::storedColumns(db, kRowsTable), print.rows},
        {"ozetrx", db::storedColumns(db, kSummaryTable), print.summary},
        {"TOPLAM", {"TARIH", "BELGENO", "ACIKLAMA", "BAKIYE", "DOVIZTURU", "DURUMU"}, print.totals},
        {"URUN", {"KODU", "ADI", "MIKTAR", "TOPLAMDARA", "DARA", "BOY"}, print.packaging},
        {"partiozet",
         fieldsOf(print.batch, {"MALKODU", "MALADI", "AMBKODU", "AMBADI", "BOY", "PALETSAYISI", "PALETDARASI",
                                "BURUTKG", "PARACASAYISI", "KASADARASI", "TOPLAMDARA", "NETMIKTAR"}),
         print.batch},
        {"palettipleri", {"PMALKODU", "PMALADI", "PALETDARA", "ADET"}, std::move(types)},
        {"tahsilatlar",
         {"FISTAR", "FIRKOD", "FIRADI", "TUTAR", "ACIKLAMA", "BELGENO", "DOVIZTURU"},
         print.collections}};
}

// Only the header is widened by its own keys. An extra key on a line is not among the fields of
// stkdett.
PrintedDatasets orderDatasets(db::Database& db, const SlipRow& header, const std::vector<SlipRow>& lines) {
    return {{"stkfist", fieldsOf({header}, db::storedColumns(db, kOrderHeaderTable)), {header}},
            {"stkdett", db::storedColumns(db, kOrderLinesTable), lines}};
}

PrintedDatasets dispatchNoteDatasets(db::Database& db, const std::vector<SlipRow>& summary,
                                     const std::optional<QVariantMap>& buyer) {
    PrintedDatasets datasets{{"detay", db::storedColumns(db, kSummaryTable), summary}};
    // Without a buyer the dataset is absent altogether, not present with no rows.
    if (buyer)
        datasets.push_back({"firmat", db::storedColumns(db, kAccountTable), {*buyer}});
    return datasets;
}

// The rows are ignored, so datasets built over empty data serve as well.
report::TemplateHanding handingOf(const QString& file, const PrintedDatasets& datasets) {
    report::TemplateHanding handed{file, {}};
    for (const PrintedDataset& dataset : datasets) handed.datasets.emplace_back(dataset.name, dataset.fields);
    return handed;
}

void addDatasets(report::Report& report, const PrintedDatasets& datasets) {
    // Fields and rows are copied into the report's dataset, which matters because the callers
    // below pass a temporary list.
    for (const PrintedDataset& dataset : datasets)
        report.setDataset(dataset.name, rows(dataset.fields, dataset.rows));
}

void addSlipDatasets(db::Database& db, report::Report& report, const SlipPrint& print) {
    addDatasets(report, slipDatasets(db, print));
}

void addOrderDatasets(db::Database& db, report::Report& report, const SlipRow& header,
                      const std::vector<SlipRow>& lines) {
    addDatasets(report, orderDatasets(db, header, lines));
}

void addDispatchNoteDatasets(db::Database& db, report::Report& report, const std::vector<SlipRow>& summary,
                             const std::optional<QVariantMap>& buyer) {
    addDatasets(report, dispatchNoteDatasets(db, summary, buyer));
}

// The database is still needed over an empty slip, as the stored columns are looked up through it.
report::TemplateHanding slipHanding(db::Database& db, int perRow) {
    return handingOf(slipTemplate(perRow), slipDatasets(db, SlipPrint{}));
}

report::TemplateHanding orderHanding(db::Database& db) {
    return handingOf(QString::fromUtf8(kOrderTemplate), orderDatasets(db, {}, {}));
}

// The selected columns are the fields of the tahsilatlar dataset in slipDatasets; a field added
// there has to be selected here too.
std::vector<SlipRow> collectionLines(db::Database& db, const QString& company, double buyer,
                                     const QDate& date) {
    return db.rows(QStringLiteral("SELECT FISTAR, FIRKOD, FIRADI, TUTAR, ACIKLAMA, BELGENO, DOVIZTURU FROM "
                                  "tahsilatdetay WHERE SIRKOD = ? AND FIRKOD = ? AND FISTAR = ?"),
                   {company, buyer, date});
}

// Column and table names cannot be bound as parameters, so they are put into the text, while
// company and code are bound. The first card found is returned, or nullopt when there is none,
// which fits the optional buyer of dispatchNoteDatasets.
std::optional<QVariantMap> accountCard(db::Database& db, const QString& company, double code) {
    // The card's stored columns, as the dispatch note hands them.
    const auto cards = db.rows(QStringLiteral("SELECT %1 FROM %2 WHERE SIRKOD = ? AND FIRKOD = ?")
                                   .arg(db::storedColumns(db, kAccountTable).join(QLatin1String(", ")),
                                        QLatin1String(kAccountTable)),
                               {company, code});
    return cards.empty() ? std::nullopt : std::optional<QVariantMap>(cards.front());
}

}  // namespace zitra::loading
