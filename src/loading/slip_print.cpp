#include "loading/slip_print.h"

#include "report/report.h"
#include "report_form/rows_dataset.h"

namespace zitra::loading {

namespace {

std::shared_ptr<report_form::RowsDataset> rows(QStringList fields, std::vector<SlipRow> data) {
    return std::make_shared<report_form::RowsDataset>(std::move(fields), std::move(data));
}

QStringList fieldsOf(const std::vector<SlipRow>& data, QStringList fields) {
    for (const SlipRow& row : data)
        for (auto it = row.cbegin(); it != row.cend(); ++it)
            if (!fields.contains(it.key()))
                fields << it.key();
    return fields;
}

}  // namespace

QString slipTemplate(int perRow) {
    return perRow == 3 ? QStringLiteral("WRAPOR\\yukleme2.prt") : QStringLiteral("WRAPOR\\yukleme.prt");
}

std::vector<SlipRow> packagingList(const std::vector<PalletType>& pallets,
                                   const std::vector<SlipRow>& summary) {
    std::vector<SlipRow> list;
    for (const PalletType& pallet : pallets)
        list.push_back({{"KODU", pallet.code},
                        {"ADI", pallet.name},
                        {"DARA", pallet.tare},
                        {"MIKTAR", pallet.count},
                        {"TOPLAMDARA", pallet.count * pallet.tare}});
    for (const SlipRow& entry : summary) {
        const double crateTare = num(entry, "KASADARASI");
        const double crates = num(entry, "PARACASAYISI");
        list.push_back({{"KODU", entry.value("AMBKODU")},
                        {"ADI", entry.value("AMBADI")},
                        {"DARA", crateTare > 0 && crates != 0 ? QVariant(crateTare / crates) : QVariant()},
                        {"MIKTAR", crates},
                        {"TOPLAMDARA", crateTare}});
    }
    return list;
}

void addSlipDatasets(db::Database& db, report::Report& report, const SlipPrint& print) {
    report.setDataset("stkfist",
                      rows(fieldsOf({print.header}, storedColumns(db, kHeaderTable)), {print.header}));
    report.setDataset("stkdett", rows(storedColumns(db, kRowsTable), print.rows));
    report.setDataset("ozetrx", rows(storedColumns(db, kSummaryTable), print.summary));
    report.setDataset("TOPLAM",
                      rows({"TARIH", "BELGENO", "ACIKLAMA", "BAKIYE", "DOVIZTURU", "DURUMU"}, print.totals));
    report.setDataset("URUN", rows({"KODU", "ADI", "MIKTAR", "TOPLAMDARA", "DARA", "BOY"}, print.packaging));
    report.setDataset("partiozet",
                      rows(fieldsOf(print.batch, {"MALKODU", "MALADI", "AMBKODU", "AMBADI", "BOY",
                                                  "PALETSAYISI", "PALETDARASI", "BURUTKG", "PARACASAYISI",
                                                  "KASADARASI", "TOPLAMDARA", "NETMIKTAR"}),
                           print.batch));
    std::vector<SlipRow> types;
    for (const PalletType& pallet : print.pallets)
        types.push_back({{"PMALKODU", pallet.code},
                         {"PMALADI", pallet.name},
                         {"PALETDARA", pallet.tare},
                         {"ADET", pallet.count}});
    report.setDataset("palettipleri", rows({"PMALKODU", "PMALADI", "PALETDARA", "ADET"}, types));
    report.setDataset(
        "tahsilatlar",
        rows({"FISTAR", "FIRKOD", "FIRADI", "TUTAR", "ACIKLAMA", "BELGENO", "DOVIZTURU"}, print.collections));
}

void addOrderDatasets(db::Database& db, report::Report& report, const SlipRow& header,
                      const std::vector<SlipRow>& lines) {
    report.setDataset("stkfist", rows(fieldsOf({header}, storedColumns(db, "n_umemrifis")), {header}));
    report.setDataset("stkdett", rows(storedColumns(db, "n_umemridetay"), lines));
}

void addDispatchNoteDatasets(db::Database& db, report::Report& report, const std::vector<SlipRow>& summary,
                             const std::optional<QVariantMap>& buyer) {
    report.setDataset("detay", rows(storedColumns(db, kSummaryTable), summary));
    if (buyer)
        report.setDataset("firmat", rows(buyer->keys(), {*buyer}));
}

std::vector<SlipRow> collectionLines(db::Database& db, const QString& company, double buyer,
                                     const QDate& date) {
    return db.rows(QStringLiteral("SELECT FISTAR, FIRKOD, FIRADI, TUTAR, ACIKLAMA, BELGENO, DOVIZTURU FROM "
                                  "tahsilatdetay WHERE SIRKOD = ? AND FIRKOD = ? AND FISTAR = ?"),
                   {company, buyer, date});
}

std::optional<QVariantMap> accountCard(db::Database& db, const QString& company, double code) {
    const auto cards =
        db.rows(QStringLiteral("SELECT * FROM firma WHERE SIRKOD = ? AND FIRKOD = ?"), {company, code});
    return cards.empty() ? std::nullopt : std::optional<QVariantMap>(cards.front());
}

}  // namespace zitra::loading
