// The stock card save as the card window calls it: a new card with two opening lines, among the seeded
// cards and movement lines; and its floor, the same rows written by bare prepared statements.
#include <QSqlError>
#include <QSqlQuery>
#include <memory>
#include <stdexcept>

#include "stock/stock_card_opening.h"
#include "stock/stock_card_record.h"
#include "stock/stock_card_save.h"
#include "stock_bench.h"
#include "support/bench_context.h"
#include "support/timing.h"

namespace zitra::bench {

namespace {

// Shared by both benchmarks, so the floor carries the service's name with " floor" added.
const std::string kWork = "stock card save, 2 opening lines";

// The code is kept beside the card's fields because the service takes it as an argument of its
// own; the floor copies it into the card as KODU.
struct NewCard {
    QString code;
    stock::StockCard card;
    QList<stock::OpeningLine> lines;
};

// A card as the user fills it: name, prices with VAT, a group, and two opening lines of 40 and 60 kg.
NewCard newCard(const QString& prefix, int number, const QDate& today) {
    NewCard made;
    // The number is padded to six digits: prefix "N" and number 7 give "N000007". The service uses
    // "N" and the floor "F", so their codes never meet in the shared database.
    made.code = QStringLiteral("%1%2").arg(prefix).arg(number, 6, 10, QLatin1Char('0'));
    made.card = stock::newStockCard(QStringLiteral("TL"));
    made.card.insert(QStringLiteral("ADI"), QStringLiteral("YENİ MANDALİNA %1").arg(number));
    made.card.insert(QStringLiteral("BIRIM"), QStringLiteral("KG"));
    made.card.insert(QStringLiteral("SFIYAT1TEMP"), 24.5);
    made.card.insert(QStringLiteral("ALISFIYAT"), 12.0);
    made.card.insert(QStringLiteral("KDV"), 1.0);
    made.card.insert(QStringLiteral("KDVD"), QStringLiteral("Dahil"));
    made.card.insert(QStringLiteral("GRUPKODU"), 1.0);
    for (const double quantity : {40.0, 60.0}) {
        stock::OpeningLine line = stock::newOpeningLine(quantity, today);
        // The amount is the quantity at the card's purchase price of 12: 480 for 40 kg and 720 for
        // 60 kg. The floor's fixed totals rest on these figures.
        line.insert(QStringLiteral("TUTAR"), quantity * 12.0);
        made.lines.append(line);
    }
    return made;
}

void registerService() {
    // The last callback raises the number and builds the pending card, and the work callback saves
    // it. Each save needs a card built just before it, or it would offer the previous code again.
    struct Run {
        std::unique_ptr<BenchContext> bench;
        int next = 0;
        NewCard pending;
    };
    // The callbacks share this state by pointer, which keeps it alive after this function has
    // returned.
    auto run = std::make_shared<Run>();
    addWork(
        {kWork, stockSizes().label.toStdString(), 300, true},
        [run](benchmark::State&) {
            seedStockDatabase();
            // Created in the set-up rather than at registration, once the database is seeded. The
            // card-building callback reads its clock, so the set-up has to come first.
            run->bench = std::make_unique<BenchContext>();
        },
        [run] {
            const stock::SaveResult saved = stock::saveStockCard(
                run->bench->context, run->pending.card, run->pending.lines, run->pending.code, false);
            // A refused save stops the run instead of being timed as a quick one.
            if (!saved.saved)
                throw std::runtime_error("the card was not saved");
        },
        [run] { run->pending = newCard(QStringLiteral("N"), ++run->next, run->bench->clock.today()); });
}

// The columns the save writes on a new card: every card column but the row number, the picture and the
// running totals (those move by the opening lines' delta).
QStringList writtenCardColumns() {
    // The order of this list matters: the floor's INSERT names its columns from it and the bound
    // values are gathered by walking it again.
    QStringList columns;
    for (const QString& column : stock::stockCardColumns()) {
        if (column != QLatin1String("SIRA") && column != QLatin1String("RESIM") &&
            !stock::stockCardTotalColumns().contains(column))
            columns << column;
    }
    return columns;
}

// Throws with the statement's text, so a column name the server rejects shows up in the set-up and
// not in a timed run.
QSqlQuery prepared(db::Database& db, const QString& sql) {
    QSqlQuery query(db.handle());
    if (!query.prepare(sql))
        throw std::runtime_error("prepare failed: " + sql.toStdString());
    return query;
}

void exec(QSqlQuery& query, const QVariantList& values) {
    // Binds by position from 0, so the values must stand in the order of the statement's question
    // marks. Running the query again replaces the earlier values.
    for (int i = 0; i < values.size(); ++i) query.bindValue(i, values[i]);
    if (!query.exec())
        throw std::runtime_error(query.lastError().text().toStdString());
}

// The floor: the card row, its two lines, the audit row and the two total updates, by statements prepared
// once and reused, in one transaction; nothing read, nothing checked.
void registerFloor() {
    struct Run {
        QStringList columns = writtenCardColumns();
        // Empty until the set-up prepares them, since preparing needs the database connection.
        std::unique_ptr<QSqlQuery> card, line, audit, totals, balance;
        int next = 0;
        NewCard pending;
        QVariantList cardValues;
    };
    auto run = std::make_shared<Run>();
    addWork(
        {kWork + " floor", stockSizes().label.toStdString(), 300, true},
        [run](benchmark::State&) {
            seedStockDatabase();
            db::Database& db = benchDatabase();
            QStringList marks;
            for (qsizetype i = 0; i < run->columns.size(); ++i) marks << QStringLiteral("?");
            run->card = std::make_unique<QSqlQuery>(prepared(
                db, QStringLiteral("INSERT INTO stok (%1) VALUES (%2)")
                        .arg(stock::quotedColumnList(run->columns), marks.join(QStringLiteral(", ")))));
            // Six of the 28 columns are literals, the same for each opening line; the other 22 are
            // bound in the work callback in this column order.
            run->line = std::make_unique<QSqlQuery>(prepared(
                db,
                QStringLiteral("INSERT INTO stkdet (SIRKOD, FISTUR, FISNO, FATNO, SIRA, FIRKOD, DOVIZKURU, "
                               "TIP, MALKODU, MALADI, BARKODU, BARKODUTEMP, BIRIMI, MIKTAR, TUTAR, "
                               "DOVIZFIYATI, STOKOZELKODU, STOKGRUPKODU, STOKGRUPKODU1, STOKGRUPKODU2, "
                               "DOVIZTURU, FISTAR, MIKTARTEMP, MALKODUTEMP, MALADITEMP, TLTEMP, "
                               "DOVIZFIYATITEMP, BIRIMMIKTARTEMP) VALUES (?, 15, 1, 1, ?, 0, 1, 'Malzeme', "
                               "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")));
            run->audit = std::make_unique<QSqlQuery>(prepared(
                db, QStringLiteral("INSERT INTO log (SIRKOD, TARIH, SAAT, DURUM, EKRAN, KULLANICI, ACIKLAMA) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?)")));
            // Adds to what the row already holds, while the balance statement below overwrites its
            // columns with finished figures.
            run->totals = std::make_unique<QSqlQuery>(prepared(
                db, QStringLiteral(
                        "UPDATE stok SET GIRMIK = GIRMIK + ?, GIRISLERINTUTARI = GIRISLERINTUTARI + ?, "
                        "GIRISLERINTUTARIDVZ = GIRISLERINTUTARIDVZ + ? WHERE SIRKOD = ? AND SIRA = ?")));
            run->balance = std::make_unique<QSqlQuery>(prepared(
                db, QStringLiteral("UPDATE stok SET MEVCUT = ?, ORTALISFIYATI = ?, ORTALISFIYATIDVZ = ?, "
                                   "STOKBAKIYESITUTARI = ?, STOKBAKIYESITUTARIDVZ = ? "
                                   "WHERE SIRKOD = ? AND SIRA = ?")));
        },
        [run] {
            const QString company = benchCompany();
            db::Database& db = benchDatabase();
            if (!db.handle().transaction())
                throw std::runtime_error("transaction did not start");
            exec(*run->card, run->cardValues);
            // The row number comes from the server, as the INSERT leaves SIRA out. Both total
            // updates find the card by it.
            const double sira = run->card->lastInsertId().toDouble();
            // Opening line numbers far above the service's, so both benchmarks can share the database.
            double lineSira = 5000000 + run->next * 2;
            // Each card takes two numbers, raised before use: card 1 starts from 5000002 and
            // writes 5000003 and 5000004, card 2 writes 5000005 and 5000006. More than two lines
            // per card would make the ranges overlap.
            for (const stock::OpeningLine& line : run->pending.lines) {
                exec(*run->line, {company,
                                  ++lineSira,
                                  run->pending.code,
                                  run->pending.card.value("ADI"),
                                  0.0,
                                  0.0,
                                  QStringLiteral("KG"),
                                  line.value("MIKTAR"),
                                  line.value("TUTAR"),
                                  0.0,
                                  0.0,
                                  1.0,
                                  0.0,
                                  0.0,
                                  QStringLiteral("TL"),
                                  line.value("FISTAR"),
                                  line.value("MIKTAR"),
                                  run->pending.code,
                                  run->pending.card.value("ADI"),
                                  line.value("TUTAR"),
                                  0.0,
                                  1.0});
            }
            exec(*run->audit,
                 {company, QDate(2024, 1, 15), QStringLiteral("10:00:00"), QStringLiteral("EKLENDİ"),
                  QStringLiteral("STOK KARTI"), QStringLiteral("Yönetici"),
                  QStringLiteral("KODU%1 İsimli Stok Eklendi").arg(run->pending.code)});
            // 100 is 40 + 60 kg and 1200 is 480 + 720. These are constants, so a change to the
            // quantities or price in newCard must be repeated here and in the balance.
            exec(*run->totals, {100.0, 1200.0, 0.0, company, sira});
            // The average price of 12 is 1200 / 100; the zeros are the foreign currency figures.
            exec(*run->balance, {100.0, 12.0, 0.0, 1200.0, 0.0, company, sira});
            if (!db.handle().commit())
                throw std::runtime_error("commit failed");
        },
        [run] {
            // A fixed day serves here because the floor creates no BenchContext whose clock it
            // could ask.
            run->pending = newCard(QStringLiteral("F"), ++run->next, QDate(2024, 1, 15));
            // The values are appended below, so without clearing, the second card's would follow
            // the first's and no longer match the question marks.
            run->cardValues.clear();
            // Code and company must be in the card before the loop, which reads them like any
            // other column.
            run->pending.card.insert(QStringLiteral("KODU"), run->pending.code);
            run->pending.card.insert(QStringLiteral("SIRKOD"), benchCompany());
            for (const QString& column : run->columns) {
                const QVariant value = run->pending.card.value(column);
                // A number column the card lacks is written as 0, and one it has is converted to
                // double. FDTARIH takes the fixed day whatever the card holds.
                if (stock::isNumberColumn(column))
                    run->cardValues << (value.isNull() ? QVariant(0.0) : QVariant(value.toDouble()));
                else if (column == QLatin1String("FDTARIH"))
                    run->cardValues << QVariant(QDate(2024, 1, 15));
                else
                    run->cardValues << (value.isNull() ? QVariant(QString()) : value);
            }
        });
}

}  // namespace

// Both work on the same seeded database; whichever set-up runs first does the seeding.
void registerCardSave() {
    registerService();
    registerFloor();
}

}  // namespace zitra::bench
