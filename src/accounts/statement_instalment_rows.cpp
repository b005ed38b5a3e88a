/*
 * Reads an account's instalment sales from three tables and turns them into statement rows with
 * debts in BORC and receipts in ALACAK. instalmentSources does the reading and
 * appendInstalmentRows the conversion, so the second step needs no database. The rows get no
 * running balance here.
 */
#include "accounts/statement_instalment_rows.h"

#include "accounts/account_tracking.h"
#include "format/number_text.h"

namespace zitra::accounts::statement {

namespace {

// `number` fills both BELGENO, as text, and SIRA, as it came. `credit` decides which side receives
// the amount named by `amountField`; the other side is left as newRow made it.
QVariantMap instalmentRow(const QString& kind, const QVariant& date, const QVariant& due,
                          const QVariant& number, const QVariantMap& source, const char* amountField,
                          bool credit, int mark) {
    QVariantMap row = newRow();
    row.insert(QStringLiteral("ISLEMTURU"), kind);
    row.insert(QStringLiteral("TARIH"), date);
    row.insert(QStringLiteral("VADETARIHI"), due);
    row.insert(QStringLiteral("BELGENO"), format::formatGeneral(number.toDouble()));
    row.insert(QStringLiteral("SIRA"), number);
    row.insert(QStringLiteral("FISNO"), source.value(QStringLiteral("FISNO")));
    row.insert(QStringLiteral("ACIKLAMA"), source.value(QStringLiteral("ACIKLAMA")));
    row.insert(credit ? QStringLiteral("ALACAK") : QStringLiteral("BORC"),
               source.value(QString::fromLatin1(amountField)));
    row.insert(QStringLiteral("ISARET"), mark);
    return row;
}

}  // namespace

InstalmentSources instalmentSources(const Run& run) {
    InstalmentSources sources;
    // All three queries share these parameters: company and account first, then whatever the
    // period condition adds. Each query must therefore keep SIRKOD and FIRKOD as its first two
    // marks and append `dates` after them.
    QVariantList params = statementKey(run);
    QString dates = periodCondition(run, "FISTAR", params);
    // Sales without a down payment are left out here, so they produce neither the debt row nor its
    // collection.
    sources.downPayments =
        run.db.rows(QStringLiteral("SELECT FISTAR, FISNO, PESINAT, ACIKLAMA FROM kredistkfis "
                                   "WHERE SIRKOD = ? AND FIRKOD = ? AND PESINAT > 0") +
                        dates + QStringLiteral(" ORDER BY FISTAR, FISNO"),
                    params);
    sources.instalments =
        run.db.rows(QStringLiteral("SELECT FISTAR, VADETAR, FISNO, SIRA, SENETTUTARI, ACIKLAMA FROM "
                                   "kredistkdet WHERE SIRKOD = ? AND FIRKOD = ?") +
                        dates + QStringLiteral(" ORDER BY FISTAR, FISNO, SIRA"),
                    params);
    // Grouping by every selected column folds identical rows into one. SIRA is among them, so two
    // equal amounts of one FISNO stay apart when their SIRA differs.
    sources.collections = run.db.rows(
        QStringLiteral(
            "SELECT FISTAR, FISNO, SIRA, FIRKOD, TUTAR, ACIKLAMA FROM tahsilatdetay WHERE SIRKOD = ? AND "
            "FIRKOD = ? AND FISTUR = 20") +
            dates +
            QStringLiteral(
                " GROUP BY FISTAR, FISNO, SIRA, FIRKOD, TUTAR, ACIKLAMA ORDER BY FISTAR, FISNO, SIRA"),
        params);
    return sources;
}

// Rows are appended by kind and not by date. A later sort that keeps the order within a day leaves
// a down payment's debt ahead of its collection.
void appendInstalmentRows(const InstalmentSources& sources, std::vector<QVariantMap>& rows) {
    for (const QVariantMap& sale : sources.downPayments) {
        const QVariant date = sale.value(QStringLiteral("FISTAR"));
        rows.push_back(instalmentRow(QStringLiteral("Peşinat Borç"), date, date,
                                     sale.value(QStringLiteral("FISNO")), sale, "PESINAT", false,
                                     kOrdinaryRow));
    }
    // The same sales are walked a second time for the credit side. A down payment of 500 gives a
    // BORC of 500 and an ALACAK of 500, which cancel out in the balance.
    for (const QVariantMap& sale : sources.downPayments) {
        const QVariant date = sale.value(QStringLiteral("FISTAR"));
        rows.push_back(instalmentRow(QStringLiteral("Peşinat Tahsilat"), date, date,
                                     sale.value(QStringLiteral("FISNO")), sale, "PESINAT", true,
                                     kCollectionRow));
    }
    // Here the two dates differ in source: TARIH is the sale's FISTAR, while VADETARIHI is the
    // instalment's own VADETAR. BELGENO shows the instalment's SIRA, and FISNO still names the
    // sale.
    for (const QVariantMap& instalment : sources.instalments)
        rows.push_back(instalmentRow(
            QStringLiteral("Taksitli Satış"), instalment.value(QStringLiteral("FISTAR")),
            instalment.value(QStringLiteral("VADETAR")), instalment.value(QStringLiteral("SIRA")), instalment,
            "SENETTUTARI", false, kOrdinaryRow));
    for (const QVariantMap& collection : sources.collections) {
        const QVariant date = collection.value(QStringLiteral("FISTAR"));
        rows.push_back(instalmentRow(QStringLiteral("Taksit/Tahsilat"), date, date,
                                     collection.value(QStringLiteral("SIRA")), collection, "TUTAR", true,
                                     kCollectionRow));
    }
}

}  // namespace zitra::accounts::statement
