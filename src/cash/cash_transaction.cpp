#include "cash/cash_transaction.h"

#include "db/header_reservation.h"
#include "db/numbering.h"
#include "db/row_probe.h"
#include "db/transaction.h"
#include "money/rounding.h"
#include "text/source_text.h"

namespace zitra::cash {

namespace {

using text::s;

const QString kTable = QStringLiteral("kasaislem");

}  // namespace

const QStringList& cashTransactionColumns() {
    static const QStringList columns =
        QString::fromLatin1("SIRKOD KODU TARIH TIPI MAKBUZNO KASAKODU KASAADI TUTAR DOVIZTURU ACIKLAMA")
            .split(QLatin1Char(' '));
    return columns;
}

TransactionRefusal saveCashTransaction(db::Database& db, const QString& company, QVariantMap& record) {
    if (record.value(s("TIPI")).toString().trimmed().isEmpty())
        return {s("İşlem Türü Seçmelisiniz"), s("TIPI")};
    if (!record.value(s("TARIH")).toDate().isValid())
        return {s("İşlem Tarihi"), s("TARIH")};
    if (record.value(s("KASAKODU")).toDouble() == 0 ||
        record.value(s("KASAADI")).toString().trimmed().isEmpty())
        return {s("Kasa  Seçmelisiniz"), s("KASAKODU")};
    if (record.value(s("DOVIZTURU")).toString().trimmed().isEmpty())
        return {s("Kasa Dövizi  Girmelisiniz "), s("DOVIZTURU")};
    const double amount = money::roundHalfAwayFromZero(record.value(s("TUTAR")).toDouble(), 2);
    if (amount == 0)
        return {s("Kasa İşlem Tutarı Girmelisiniz "), s("TUTAR")};

    QVariantMap row = record;
    row.insert(s("SIRKOD"), company);
    row.insert(s("TUTAR"), amount);
    const db::NumberSeries series{kTable, s("KODU"), {{s("SIRKOD"), company}}};
    const auto insertAs = [&](double code) {
        row.insert(s("KODU"), code);
        db::insertRow(db, kTable, cashTransactionColumns(), row);
    };
    db::Transaction transaction(db);
    const double code = record.value(s("KODU")).toDouble();
    const bool stored = code != 0 && db::anyRow(db, QStringLiteral("kasaislem WHERE SIRKOD = ? AND KODU = ?"),
                                                {company, code}, true);
    if (stored) {
        db.exec(QStringLiteral(
                    "UPDATE kasaislem SET TARIH = ?, TIPI = ?, MAKBUZNO = ?, KASAKODU = ?, "
                    "KASAADI = ?, TUTAR = ?, DOVIZTURU = ?, ACIKLAMA = ? WHERE SIRKOD = ? AND KODU = ?"),
                {row.value(s("TARIH")), row.value(s("TIPI")), row.value(s("MAKBUZNO")),
                 row.value(s("KASAKODU")), row.value(s("KASAADI")), amount, row.value(s("DOVIZTURU")),
                 row.value(s("ACIKLAMA")), company, code});
    } else if (code != 0) {
        // Removed by another window meanwhile: stored again under its number while that is free.
        db::insertAtOrNext(db, series, code, insertAs);
    } else {
        db::insertWithNextNumber(db, series, insertAs);
    }
    transaction.commit();
    record = row;
    return {};
}

void deleteCashTransaction(db::Database& db, const QString& company, double code) {
    if (code == 0)
        return;
    db.exec(QStringLiteral("DELETE FROM kasaislem WHERE SIRKOD = ? AND KODU = ?"), {company, code});
}

browse::BrowseDeclaration cashTransactionList() {
    browse::BrowseDeclaration list;
    list.table = kTable;
    list.fields = cashTransactionColumns();
    list.keyColumns = {s("KODU")};
    const QString amount = s("###,##0.#0");
    list.columns = {{s("TARIH"), s("Tarih"), {}},        {s("KODU"), s("İişlem No"), {}},
                    {s("TIPI"), s("İşlem Tipi"), {}},    {s("MAKBUZNO"), s("Belge No"), {}},
                    {s("KASAKODU"), s("Kasa Kodu"), {}}, {s("KASAADI"), s("Kasa Adı"), {}},
                    {s("TUTAR"), s("Tutar"), amount},    {s("DOVIZTURU"), s("Döviz Türü"), {}},
                    {s("ACIKLAMA"), s("Açıklama"), {}}};
    list.openingOrder = s("TARIH");
    list.searchKinds = {{s("Kasa Adı"), s("KASAADI"), {}}, {s("Fiş No"), s("KODU"), {}, true}};
    return list;
}

}  // namespace zitra::cash
