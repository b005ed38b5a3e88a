// The main program's side of the weighbridge at its sizes: 200,000 fruit slips of 2,000 producers and
// 1,000,000 ledger rows. An approval as the ticket runs it, "Meyve Kümülatifi" over the year beside the bare
// grouped statements of its sums, and the contract pricing of 50,000 slips beside a bare UPDATE ... JOIN
// doing the same arithmetic, each run of both repricing every slip.
#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "db/change_counter.h"
#include "support/bench_context.h"
#include "support/bench_main.h"
#include "support/bulk_seed.h"
#include "support/timing.h"
#include "weighing/bulk_pricing.h"
#include "weighing/fruit_reports.h"
#include "weighing/slip_approval.h"
#include "weighing/slip_recalc.h"

namespace zitra::bench {

namespace {

// The second company holds only the slips the pricing benchmarks reprice.
const QString kPricingCompany = QStringLiteral("002");

int producers() {
    return smokeMode() ? 20 : 2000;
}
int slips() {
    return smokeMode() ? 2000 : 200000;
}
int ledgerRows() {
    return smokeMode() ? 5000 : 1000000;
}
int pricedSlips() {
    return smokeMode() ? 1000 : 50000;
}

QString english(int number) {
    return QLocale(QLocale::English).toString(number);
}

// Slips 1..count of `company`, slip n the producer 1 + n mod producers, on contract n mod producers + 1.
void seedSlips(db::Database& db, const QString& company, int count) {
    insertInChunks(
        db, company, count,
        QStringLiteral("INSERT INTO kantargiris (SIRKOD, FISTUR, GIRISKODU, GIRISTARIHI, GIRISSAATI, "
                       "CIKISSAATI, FIRKOD, FIRMAADI, MALKODU, MALADI, HESAPTURU, SOZLESMENO, BURUT, "
                       "DARA, KASADARA, FIREORANI, FIYAT, NET, FIRESIZ, TUTAR, PLAKA) SELECT ?, 10, seq, "
                       "DATE_ADD('2026-01-01', INTERVAL (seq % 330) DAY), '08:00:00', '09:30:00', "
                       "1 + (seq % %1), CONCAT('ÜRETİCİ ', 1 + (seq % %1)), 'LMN', 'LİMON', 1, "
                       "1 + (seq % %1), 12000 + (seq % 97), 4000, 300, 3, 1.5, 7700, 7469, 11203.5, "
                       "'01 AB 01' FROM seq_1_to_{total} WHERE seq BETWEEN ? AND ?")
            .arg(producers()));
}

void seedContracts(db::Database& db, const QString& company) {
    db.exec(
        QStringLiteral("INSERT INTO sozlesmebahce (SIRKOD, SOZLESMENO, FIRKOD, MALKODU, TURU, FIYAT, TUTAR, "
                       "KABALAFIYAT) SELECT ?, seq, seq, 'LMN', IF(seq % 2 = 0, 'KABALA', 'TONAJ'), 1.7, "
                       "IF(seq % 2 = 0, 100000, 0), 2.5 FROM seq_1_to_%1")
            .arg(producers()),
        {company});
}

void seedWeighbridgeDatabase() {
    static SeedOnce once;
    once.run([] {
        db::Database& db = benchDatabase();
        db.exec(QStringLiteral(
                    "INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, HESAPTURU, FGRUP, DURUMU) SELECT ?, seq, "
                    "CONCAT('ÜRETİCİ ', seq), 1, 1, 'Aktif' FROM seq_1_to_%1")
                    .arg(producers()),
                {benchCompany()});
        seedSlips(db, benchCompany(), slips());
        seedContracts(db, benchCompany());
        // The ledger: the producers' credits, payments, collections and other movements over the year.
        insertInChunks(
            db, benchCompany(), ledgerRows(),
            QStringLiteral("INSERT INTO carihareket (SIRKOD, FIRKOD, FIRMAADI, TARIH, BELGENO, ISLEMTURU, "
                           "TUTAR, ALACAK, BORC, MALKODU, HESAPTURU, ONAY) SELECT ?, 1 + (seq % %1), "
                           "CONCAT('ÜRETİCİ ', 1 + (seq % %1)), DATE_ADD('2026-01-01', INTERVAL (seq % "
                           "330) DAY), CONCAT('B', seq), ELT(1 + (seq % 5), '20', '23', '26', '22', '30'), "
                           "100, 0, 100, IF(seq % 3 = 0, 'PRT', 'LMN'), 1, 1 FROM seq_1_to_{total} WHERE "
                           "seq BETWEEN ? AND ?")
                .arg(producers()));
        seedSlips(db, kPricingCompany, pricedSlips());
        seedContracts(db, kPricingCompany);
        expectCount(db, QStringLiteral("slips"), QStringLiteral("SELECT COUNT(*) FROM kantargiris"), {},
                    slips() + pricedSlips());
        for (const char* table : {"kantargiris", "carihareket", "firma", "sozlesmebahce"})
            db.exec(QStringLiteral("ANALYZE TABLE `%1`").arg(QString::fromLatin1(table)));
    });
}

void addApproval() {
    struct Run {
        int next = 0;
        QVariantMap loaded;
        QVariantMap edited;
    };
    auto run = std::make_shared<Run>();
    addWork(
        {"weighbridge slip approval",
         english(slips()).toStdString() + " slips; " + english(ledgerRows()).toStdString() + " ledger rows",
         50, true},
        [](benchmark::State&) { seedWeighbridgeDatabase(); },
        [run] {
            const weighing::Approver who{QStringLiteral("BENCH"), QStringLiteral("1"),
                                         QDateTime(QDate(2026, 12, 1), QTime(12, 0))};
            if (weighing::approveFruitSlip(benchDatabase(), run->loaded, run->edited, who, db::saveMark()) !=
                weighing::TicketWrite::Written)
                throw std::runtime_error("the slip was not approved");
        },
        [run] {
            // Untimed: the ticket reads the next slip and its price is entered.
            run->next = run->next % slips() + 1;
            run->loaded =
                weighing::readFruitSlip(benchDatabase(), benchCompany(), run->next).value_or(QVariantMap{});
            run->edited = run->loaded;
            weighing::ticketPriceRecalc(run->edited);
        });
}

weighing::CumulativeFilter cumulativeFilter() {
    weighing::CumulativeFilter filter;
    filter.company = benchCompany();
    filter.accountType = 1;
    filter.fruit = QStringLiteral("LMN");
    filter.dates = {QDate(2026, 1, 1), QDate(2026, 12, 31)};
    filter.closingType = 1;
    return filter;
}

void addCumulative() {
    const std::string size = english(producers()).toStdString() + " producers, " +
                             english(slips()).toStdString() + " slips, " +
                             english(ledgerRows()).toStdString() + " ledger rows";
    addWork(
        {"fruit cumulative (Meyve Kümülatifi)", size, 10, true},
        [](benchmark::State&) { seedWeighbridgeDatabase(); },
        [] {
            const auto rows = weighing::fruitCumulative(benchDatabase(), cumulativeFilter());
            if (int(rows.size()) != producers() + 1)
                throw std::runtime_error("the cumulative lost producers");
        });
    // The floor: the same sums by plain grouped statements, one per source, each by the index that holds its
    // rows, and the producers' rows and the type's total added up from them in the obvious way.
    addWork(
        {"fruit cumulative (Meyve Kümülatifi) floor", size, 10, true},
        [](benchmark::State&) { seedWeighbridgeDatabase(); },
        [] {
            db::Database& db = benchDatabase();
            const weighing::CumulativeFilter f = cumulativeFilter();
            const QVariantList params{f.company, f.dates.from, f.dates.to, f.fruit, f.accountType};
            struct Sums {
                double net = 0, clean = 0, value = 0, paid = 0, transport = 0, unpaid = 0, day = 0,
                       dayValue = 0;
            };
            std::map<double, Sums> accounts;
            for (const QVariantMap& row :
                 db.rows(QStringLiteral(
                             "SELECT FIRKOD, FIRMAADI, SUM(NET) AS N, SUM(FIRESIZ) AS F, SUM(TUTAR) AS T "
                             "FROM kantargiris FORCE INDEX (ix_sirkod_malkodu_hesapturu_tarih) WHERE "
                             "SIRKOD = ? AND GIRISTARIHI BETWEEN ? AND ? AND MALKODU = ? AND HESAPTURU = ? "
                             "GROUP BY FIRKOD, FIRMAADI"),
                         params)) {
                Sums& sums = accounts[row.value(QStringLiteral("FIRKOD")).toDouble()];
                sums.net += row.value(QStringLiteral("N")).toDouble();
                sums.clean += row.value(QStringLiteral("F")).toDouble();
                sums.value += row.value(QStringLiteral("T")).toDouble();
            }
            for (const QVariantMap& row :
                 db.rows(QStringLiteral(
                             "SELECT FIRKOD, ISLEMTURU, SUM(TUTAR) AS T FROM carihareket FORCE INDEX "
                             "(by_item_type) WHERE SIRKOD = ? AND TARIH BETWEEN ? AND ? AND MALKODU = ? AND "
                             "HESAPTURU = ? AND ISLEMTURU IN ('22', '23', '26') GROUP BY FIRKOD, ISLEMTURU"),
                         params)) {
                Sums& sums = accounts[row.value(QStringLiteral("FIRKOD")).toDouble()];
                const double amount = row.value(QStringLiteral("T")).toDouble();
                (row.value(QStringLiteral("ISLEMTURU")).toString() == QLatin1String("22") ? sums.value
                                                                                          : sums.paid) +=
                    amount;
            }
            // One transport sum per producer, added to the figure it makes.
            const auto addTransport = [&](const QString& sql, const QVariantList& bound,
                                          double Sums::*figure) {
                for (const QVariantMap& row : db.rows(sql, bound))
                    accounts[row.value(QStringLiteral("FIRKOD")).toDouble()].*figure +=
                        row.value(QStringLiteral("T")).toDouble();
            };
            addTransport(
                QStringLiteral("SELECT FIRKOD, SUM(ODENENNAKLIYE) AS T FROM nakliye WHERE SIRKOD = ? AND "
                               "ODEMETARIHI BETWEEN ? AND ? AND MALKODU = ? AND HESAPTURU = ? AND KONT = "
                               "'EVET' GROUP BY FIRKOD"),
                params, &Sums::transport);
            addTransport(
                QStringLiteral("SELECT FIRKOD, SUM(NAKLIYETUTARI) AS T FROM nakliye WHERE SIRKOD = ? AND "
                               "GIRISTARIHI BETWEEN ? AND ? AND MALKODU = ? AND HESAPTURU = ? AND KONT = ? "
                               "GROUP BY FIRKOD"),
                params + QVariantList{QString::fromUtf8("ÖDENMEDİ")}, &Sums::unpaid);
            for (const QVariantMap& row :
                 db.rows(QStringLiteral(
                             "SELECT FIRKOD, SUM(FIRESIZ) AS F, SUM(TUTAR) AS T FROM kantargiris WHERE "
                             "SIRKOD = ? AND GIRISTARIHI = ? AND MALKODU = ? AND HESAPTURU = ? GROUP BY "
                             "FIRKOD"),
                         {f.company, f.dates.to, f.fruit, f.accountType})) {
                Sums& sums = accounts[row.value(QStringLiteral("FIRKOD")).toDouble()];
                sums.day += row.value(QStringLiteral("F")).toDouble();
                sums.dayValue += row.value(QStringLiteral("T")).toDouble();
            }
            Sums type;
            for (const auto& [code, sums] : accounts) {
                type.net += sums.net;
                type.clean += sums.clean;
                type.value += sums.value;
                type.paid += sums.paid;
                type.transport += sums.transport;
                type.unpaid += sums.unpaid;
                type.day += sums.day;
                type.dayValue += sums.dayValue;
            }
            if (int(accounts.size()) != producers() || type.value <= 0)
                throw std::runtime_error("the bare cumulative lost producers");
        });
}

// The contracts' prices, one of two sets: each timed pricing moves every slip to the other set's price and
// amount, so every run writes each of the 50,000 slips. Before, only the first run after the seed changed a
// slip; the later runs (and the floor, run after them) found every slip priced and wrote nothing.
void setContractPrices(int set) {
    benchDatabase().exec(
        QStringLiteral("UPDATE sozlesmebahce SET FIYAT = ?, KABALAFIYAT = ? WHERE SIRKOD = ?"),
        {1.7 + 0.1 * set, 2.5 + 0.1 * set, kPricingCompany});
}

// Untimed, before the first run: the slips priced once at the first set, their weights worked out.
void pricedAtTheFirstSet() {
    seedWeighbridgeDatabase();
    setContractPrices(0);
    weighing::applyContractPrices(benchDatabase(), kPricingCompany);
}

void expectEverySlipChanged(int changed) {
    if (changed != pricedSlips())
        throw std::runtime_error("the pricing changed " + std::to_string(changed) + " slips, not every slip");
}

void addPricing() {
    const std::string size = english(pricedSlips()).toStdString() + " slips";
    auto pricingSet = std::make_shared<int>(0);
    addWork(
        {"contract pricing of the slips", size, 10, true},
        [pricingSet](benchmark::State&) {
            pricedAtTheFirstSet();
            *pricingSet = 0;
        },
        [] { expectEverySlipChanged(weighing::applyContractPrices(benchDatabase(), kPricingCompany)); },
        [pricingSet] { setContractPrices(*pricingSet = 1 - *pricingSet); });
    // The floor: the same arithmetic in one statement, nothing else. Every value is worked out from the
    // stored ones, as the pricing does: a multi-table update may assign in any order (driven from the
    // contracts, it reads the slip as it was), so an amount taken from the slip's new price would be the old
    // price's.
    const QString net = QStringLiteral("IF(k.BURUT <> 0, k.BURUT - k.DARA - k.KASADARA, k.NET)");
    const QString clean =
        QStringLiteral("(%1 - IF(k.FIREORANI <> 0, k.FIREORANI * %1 / 100, k.FIREKG))").arg(net);
    const QString price = QStringLiteral("IF(c.TUTAR > 0, c.KABALAFIYAT, c.FIYAT)");
    const QString floor =
        QStringLiteral(
            "UPDATE kantargiris k JOIN sozlesmebahce c ON c.SIRKOD = k.SIRKOD AND c.SOZLESMENO = "
            "k.SOZLESMENO AND c.FIRKOD = k.FIRKOD AND c.MALKODU = k.MALKODU SET k.NET = %1, k.FIREKG = "
            "IF(k.FIREORANI <> 0, k.FIREORANI * %1 / 100, k.FIREKG), k.FIRESIZ = %2, k.FIYAT = %3, "
            "k.TUTAR = %3 * %2 WHERE k.SIRKOD = ? AND k.FISTUR = 10")
            .arg(net, clean, price);
    auto floorSet = std::make_shared<int>(0);
    addWork(
        {"contract pricing of the slips floor", size, 10, true},
        [floorSet](benchmark::State&) {
            pricedAtTheFirstSet();
            *floorSet = 0;
        },
        [floor] { expectEverySlipChanged(benchDatabase().execAffected(floor, {kPricingCompany})); },
        [floorSet] { setContractPrices(*floorSet = 1 - *floorSet); });
}

}  // namespace

void registerBenchmarks() {
    addApproval();
    addCumulative();
    addPricing();
}

}  // namespace zitra::bench
