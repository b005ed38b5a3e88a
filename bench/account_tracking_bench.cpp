// One account followed in "Cari Hesap Takip" among a million ledger rows of two thousand accounts over five
// years: its listing (ledger rows, running balance, item lines of its invoices) and its balance from the
// ledger. Beside them the account statement of a busy account (20,000 rows in the year and as many in each of
// the four years before it, 2,000 invoices of five lines in the year), and the account reports over every
// account. Each work that reads rows stands beside its floor: the same rows read bare by the index, or the
// bare grouped query of the same filter.
#include <QLocale>
#include <stdexcept>

#include "account-reports/ageing.h"
#include "account-reports/balance_lists.h"
#include "accounts/account_ledger.h"
#include "accounts/account_statement.h"
#include "accounts/account_tracking.h"
#include "db/transaction.h"
#include "report_form/report_declaration.h"
#include "support/bench_context.h"
#include "support/bench_main.h"
#include "support/bulk_seed.h"
#include "support/ledger_seed.h"
#include "support/timing.h"

namespace zitra::bench {

namespace {

int ledgerRows() {
    return smokeMode() ? 4000 : 1000000;
}
int accounts() {
    return smokeMode() ? 10 : 2000;
}
constexpr int kYears = 5;

std::string sizeLabel() {
    const QLocale english(QLocale::English);
    return QStringLiteral("%1 ledger rows, %2 accounts")
        .arg(english.toString(ledgerRows()), english.toString(accounts()))
        .toStdString();
}

// Ledger row n belongs to account 1 + (n - 1) mod accounts; the account's rows take turns as sales invoice,
// collection, debit note and credit note, spread over five years; every invoice has two item lines.
void seed(benchmark::State&) {
    static SeedOnce once;
    once.run([] {
        db::Database& db = benchDatabase();
        seedAccountsAndLedger(db, benchCompany(), accounts(), ledgerRows(), 0, kYears);
        expectCount(db, QStringLiteral("item lines"),
                    QStringLiteral("SELECT COUNT(*) FROM stkdet WHERE SIRKOD = ?"), {benchCompany()},
                    ledgerRows() / 2);
    });
}

double followed() {
    return accounts() / 2;
}

// The busy account: every tenth of its rows in the year an invoice with five lines; the four years before
// carry as many rows again each, which its opening row adds up.
constexpr double kBusy = 900000;
int busyRows() {
    return smokeMode() ? 200 : 20000;
}
const QDate kYearStart(2024, 1, 1);
const QDate kYearEnd(2024, 12, 31);

void seedBusy(benchmark::State& state) {
    seed(state);
    static SeedOnce once;
    once.run([] {
        db::Database& db = benchDatabase();
        db::Transaction transaction(db);
        db.exec(
            QStringLiteral("INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, DURUMU, HESAPTURU) VALUES (?, ?, "
                           "'YOĞUN CARİ', 'Aktif', 1)"),
            {benchCompany(), kBusy});
        db.exec(
            QStringLiteral(
                "INSERT INTO carihareket (SIRKOD, FIRKOD, TARIH, ISLEMTURU, BELGENO, FISNO, TUTAR, BORC, "
                "ALACAK, DOVIZTURU, USER, ONAY, HESAPTURU) SELECT ?, ?, '2024-01-01' + INTERVAL (seq MOD "
                "365) "
                "DAY, IF(seq MOD 10 = 0, '20', IF(seq MOD 2 = 0, '22', '25')), seq, 7000000 + seq, 10, "
                "IF(seq MOD 2 = 1 OR seq MOD 10 = 0, 10, 0), IF(seq MOD 2 = 0 AND seq MOD 10 <> 0, 10, 0), "
                "'TL', '1', 1, 1 FROM seq_1_to_%1")
                .arg(busyRows()),
            {benchCompany(), kBusy});
        db.exec(QStringLiteral(
                    "INSERT INTO carihareket (SIRKOD, FIRKOD, TARIH, ISLEMTURU, BELGENO, FISNO, TUTAR, BORC, "
                    "ALACAK, DOVIZTURU, USER, ONAY, HESAPTURU) SELECT ?, ?, '2020-01-01' + INTERVAL (seq MOD "
                    "1460) DAY, IF(seq MOD 2 = 0, '22', '25'), seq, 8000000 + seq, 10, IF(seq MOD 2 = 1, 10, "
                    "0), IF(seq MOD 2 = 0, 10, 0), 'TL', '1', 1, 1 FROM seq_1_to_%1")
                    .arg(busyRows() * 4),
                {benchCompany(), kBusy});
        db.exec(
            QStringLiteral(
                "INSERT INTO stkdet (SIRKOD, FISTUR, FISNO, SIRA, FISTAR, FIRKOD, MALADI, MIKTAR, FIYATI, "
                "TUTAR, TOPLAMSATIRTUTARI, DOVIZTURU, USER) SELECT h.SIRKOD, 20, h.FISNO, s.seq, h.TARIH, "
                "h.FIRKOD, 'LİMON', 1, 2, 2, 2, 'TL', '1' FROM carihareket h JOIN seq_1_to_5 s "
                "WHERE h.SIRKOD = ? AND h.FIRKOD = ? AND h.ISLEMTURU = '20' AND h.TARIH >= '2024-01-01'"),
            {benchCompany(), kBusy});
        // The ledger's invoice lines carry their invoice's date, as a saved invoice's lines do: the item
        // totals read the account's lines of the period among every line of the year.
        db.exec(QStringLiteral("UPDATE stkdet d JOIN carihareket h ON h.SIRKOD = d.SIRKOD AND h.FIRKOD = "
                               "d.FIRKOD AND h.FISNO = d.FISNO AND h.ISLEMTURU = '20' SET d.FISTAR = h.TARIH "
                               "WHERE d.SIRKOD = ? AND d.FISTUR = 20 AND d.FISTAR IS NULL"),
                {benchCompany()});
        // One account type of its own for the ageing: a tenth of the accounts.
        db.exec(QStringLiteral("UPDATE carihareket SET HESAPTURU = 1 WHERE SIRKOD = ? AND FIRKOD <= ?"),
                {benchCompany(), accounts() / 10});
        transaction.commit();
        db.exec(QStringLiteral("ANALYZE TABLE carihareket, stkdet"));
    });
}

void expectRows(std::size_t found, std::size_t expected, const char* what) {
    if (found != expected)
        throw std::runtime_error(std::string(what) + " holds " + std::to_string(found) + " rows, not " +
                                 std::to_string(expected));
}

// A report listed as its window lists it, with every range left to its defaults.
report_form::ListResult listReport(const report_form::ReportDeclaration& declaration,
                                   const report_form::FilterValues& filters) {
    static BenchContext bench;
    return declaration.list({bench.context, benchDatabase(), filters});
}

report_form::FilterValues wholeYear() {
    report_form::FilterValues filters;
    filters.from = kYearStart;
    filters.to = kYearEnd;
    filters.ranges.insert(QStringLiteral("account"), {QString(), QStringLiteral("99999999999")});
    return filters;
}

// The ledger columns the statement reads, for the bare reads beside it.
const QString kLedgerColumns = QStringLiteral(
    "TARIH, BELGENO, ISLEMTURU, FISNO, SIRA, MAKNO, DNO, VADETARIHI, TUTAR, BORC, ALACAK, DOVIZTUTAR, "
    "DOVIZBORC, DOVIZALACAK, DOVIZTURU, ACIKLAMA, USER, KKULLANICI, DKULLANICI, SAAT, PLAKA, SOFOR, BOLGE, "
    "MALKODU, MALADI, KAYNAKFISTUR");

std::vector<QVariantMap> bareBusyYear() {
    return benchDatabase().rows(QStringLiteral("SELECT ") + kLedgerColumns +
                                    QStringLiteral(" FROM carihareket WHERE SIRKOD = ? AND FIRKOD = ? AND "
                                                   "TARIH BETWEEN ? AND ? ORDER BY TARIH, HAREKETNO"),
                                {benchCompany(), kBusy, kYearStart, kYearEnd});
}

// The lines of the account's invoices in one query, by the ledger's account index and the lines' key.
std::vector<QVariantMap> invoiceLines(double account, const QString& dates) {
    QVariantList params{benchCompany(), account};
    if (!dates.isEmpty())
        params << kYearStart << kYearEnd;
    return benchDatabase().rows(
        QStringLiteral(
            "SELECT d.FISTUR, d.FISNO, d.MALADI, d.MIKTAR, d.FIYATI, d.TUTAR, d.TOPLAMSATIRTUTARI, "
            "d.DOVIZTURU, d.USER, d.ACIKLAMA, d.PLAKA, d.PALET, d.KASA, d.BURUT, d.DARA, d.FIREORANI, "
            "d.FIRETOPLAMI, d.PARCASAYIS, d.BMIKTAR, d.ISK2, d.FARK, d.MUHKODU, d.MUSTADI FROM "
            "carihareket h STRAIGHT_JOIN stkdet d ON d.SIRKOD = h.SIRKOD AND d.FISTUR = 20 AND d.FISNO = "
            "h.FISNO WHERE h.SIRKOD = ? AND h.FIRKOD = ? AND h.ISLEMTURU = '20'") +
            dates + QStringLiteral(" ORDER BY d.FISNO, d.SIRA"),
        params);
}

// The bare grouped query of the transaction and balance lists: every account's sums over the dates.
std::vector<QVariantMap> bareGrouped(const QString& dates, const QVariantList& dateParams) {
    QVariantList params{benchCompany()};
    params << dateParams << benchCompany();
    return benchDatabase().rows(
        QStringLiteral("SELECT g.FIRKOD, f.FIRMAADI, f.DOVIZCINSI, g.BORC, g.ALACAK, g.DBORC, g.DALACAK FROM "
                       "(SELECT FIRKOD, SUM(BORC) AS BORC, SUM(ALACAK) AS ALACAK, SUM(DOVIZBORC) AS DBORC, "
                       "SUM(DOVIZALACAK) AS DALACAK FROM carihareket WHERE SIRKOD = ? AND ") +
            dates +
            QStringLiteral(" GROUP BY FIRKOD) g LEFT JOIN firma f ON f.SIRKOD = ? AND f.FIRKOD = g.FIRKOD "
                           "ORDER BY g.FIRKOD"),
        params);
}

}  // namespace

void registerBenchmarks() {
    addWork({"account tracking listing", sizeLabel(), 30}, seed, [] {
        const auto rows = accounts::trackingListing(benchDatabase(), benchCompany(), followed());
        // The opening row, the account's ledger rows and two item lines for each of its invoices.
        const std::size_t expected = 1 + std::size_t(ledgerRows() / accounts()) * 3 / 2;
        if (rows.size() != expected)
            throw std::runtime_error("the listing holds " + std::to_string(rows.size()) + " rows, not " +
                                     std::to_string(expected));
    });
    addWork({"account tracking listing floor", sizeLabel(), 30}, seed, [] {
        // The account's whole ledger by the index, and its invoices' lines in one query.
        const auto rows = benchDatabase().rows(
            QStringLiteral("SELECT ") + kLedgerColumns +
                QStringLiteral(" FROM carihareket WHERE SIRKOD = ? AND FIRKOD = ? ORDER BY TARIH, HAREKETNO"),
            {benchCompany(), followed()});
        const auto lines = invoiceLines(followed(), QString());
        expectRows(rows.size() + lines.size(), std::size_t(ledgerRows() / accounts()) * 3 / 2,
                   "the bare tracking read");
    });
    addWork({"account statement, general, busy account", sizeLabel(), 20}, seedBusy, [] {
        const auto statement = accounts::accountStatement(benchDatabase(), benchCompany(), kBusy, kYearStart,
                                                          kYearEnd, accounts::StatementDetail::General);
        expectRows(statement.rows.size(), 1 + std::size_t(busyRows()), "the statement");
    });
    addWork({"account statement, general, busy account floor", sizeLabel(), 20}, seedBusy,
            [] { expectRows(bareBusyYear().size(), std::size_t(busyRows()), "the bare read"); });
    addWork({"account statement, detailed, busy account", sizeLabel(), 10}, seedBusy, [] {
        const auto statement = accounts::accountStatement(benchDatabase(), benchCompany(), kBusy, kYearStart,
                                                          kYearEnd, accounts::StatementDetail::Detail);
        expectRows(statement.rows.size(), 1 + std::size_t(busyRows()) + std::size_t(busyRows()) / 10 * 5,
                   "the detailed statement");
    });
    addWork({"account statement, detailed, busy account floor", sizeLabel(), 10}, seedBusy, [] {
        // The year's rows and the lines of its invoices, each in one query by the index.
        const auto lines = invoiceLines(kBusy, QStringLiteral(" AND h.TARIH BETWEEN ? AND ?"));
        expectRows(bareBusyYear().size() + lines.size(),
                   std::size_t(busyRows()) + std::size_t(busyRows()) / 2, "the bare detailed read");
    });
    addWork({"account transaction list, every account", sizeLabel(), 10}, seedBusy, [] {
        const auto listed = listReport(account_reports::transactionListDeclaration(), wholeYear());
        expectRows(listed.rows.size(), std::size_t(accounts()) + 1, "the transaction list");
    });
    addWork({"account transaction list, every account floor", sizeLabel(), 10}, seedBusy, [] {
        expectRows(bareGrouped(QStringLiteral("TARIH BETWEEN ? AND ?"), {kYearStart, kYearEnd}).size(),
                   std::size_t(accounts()) + 1, "the grouped read");
    });
    addWork({"account balance list, every account", sizeLabel(), 10}, seedBusy, [] {
        report_form::FilterValues filters = wholeYear();
        filters.options.insert(QStringLiteral("yn"), 1);
        const auto listed = listReport(account_reports::balanceListDeclaration(), filters);
        expectRows(listed.rows.size(), std::size_t(accounts()) + 1, "the balance list");
    });
    addWork({"account balance list, every account floor", sizeLabel(), 10}, seedBusy, [] {
        expectRows(bareGrouped(QStringLiteral("TARIH <= ?"), {kYearEnd}).size(), std::size_t(accounts()) + 1,
                   "the grouped read up to the date");
    });
    addWork({"receivable ageing, one account type", sizeLabel(), 5}, seedBusy, [] {
        account_reports::AgeingRequest request;
        request.company = benchCompany();
        request.accountType = 1;
        request.from = kYearStart;
        request.to = kYearEnd;
        request.today = kYearEnd;
        if (account_reports::ageing(benchDatabase(), request).rows.empty())
            throw std::runtime_error("the ageing found nothing open");
    });
    addWork({"receivable ageing, one account type floor", sizeLabel(), 5}, seedBusy, [] {
        // The type's rows of the period by its index, items and the other side's movements in one read.
        const QVariantList params{benchCompany(), kYearStart, kYearEnd, 1};
        const auto items = benchDatabase().rows(
            QStringLiteral(
                "SELECT FIRKOD, FIRMAADI, TARIH, VADETARIHI, ISLEMTURU, BELGENO, TUTAR, DOVIZTUTAR, "
                "DOVIZTURU, ALACAK, DOVIZALACAK FROM carihareket FORCE INDEX (by_account_type) WHERE "
                "SIRKOD = ? AND TARIH BETWEEN ? AND ? AND HESAPTURU = ? AND (TUTAR > 0 OR ALACAK > 0) "
                "ORDER BY FIRKOD, TARIH, HAREKETNO"),
            params);
        if (items.empty())
            throw std::runtime_error("the bare ageing read found nothing");
    });
    addWork({"account balance from the ledger", sizeLabel(), 30}, seed, [] {
        if (accounts::ledgerBalance(benchDatabase(), benchCompany(), followed()).debit <= 0)
            throw std::runtime_error("the followed account has no debit");
    });
}

}  // namespace zitra::bench
