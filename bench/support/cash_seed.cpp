/*
 * Fills eleven cash tables with rows that the database server computes from a sequence number, so
 * the values follow from seq and not from random input. One INSERT template per table holds
 * placeholders for box, date, currency, amounts and side; the seeding loop swaps them for
 * expressions over seq, runs the statement in chunks and checks the table's row count before going
 * on to the next. Templates and table names are paired by index. Currencies and boxes go in before
 * the movements, and table statistics are refreshed last.
 */
#include "support/cash_seed.h"

#include "support/bulk_seed.h"

namespace zitra::bench {

namespace {

constexpr int kBoxes = 20;
// Five years of 365 days and the leap year 2024 make 1825 + 366 = 2191, so a day offset taken
// modulo this value stays inside the range.
constexpr int kDays = 2191;  // 2021-01-01 to 2026-12-31

// Each source's rows, made by the server: `{box}`, `{date}`, `{currency}`, `{amount}`, `{foreign}` and
// `{side}` stand for the n-th row's values (n = seq).
const char* const kSources[] = {
    "INSERT INTO tahsilatdetay (SIRKOD, FISTUR, FISNO, SIRA, SIRAARTAN, MAKBUZNO, FISTAR, KASAKODU, "
    "DOVIZTURU, "
    "TUTAR, DOVIZTUTAR, FIRADI, ACIKLAMA) SELECT ?, 22, seq, 1, 1, seq, {date}, {box}, {currency}, {amount}, "
    "{foreign}, 'CARİ', 'tahsilat'",
    "INSERT INTO cekdetay (SIRKOD, FISTUR, FISNO, SIRA, MAKBUZNO, FISTAR, TAHSILTARIHI, KASAKODU, DOVIZTURU, "
    "TUTAR, "
    "DOVIZTUTAR, FIRADI, TIP) SELECT ?, 27, seq, 1, seq, {date}, {date}, {box}, {currency}, {amount}, "
    "{foreign}, "
    "'CARİ', 'T'",
    "INSERT INTO musterisenetdetayhareketleri (SIRKOD, FISTUR, FISNO, SIRA, MAKBUZNO, SENETNO, TAHSILTARIHI, "
    "KASAKODU, DOVIZTURU, TUTAR, DOVIZTUTAR, FIRADI) SELECT ?, 29, seq, 1, seq, seq, {date}, {box}, "
    "{currency}, "
    "{amount}, {foreign}, 'CARİ'",
    "INSERT INTO kasaacilisdetay (SIRKOD, FISTUR, FISNO, SIRA, MAKBUZNO, FISTAR, FIRKOD, FIRADI, DOVIZTURU, "
    "TUTAR, "
    "DOVIZTUTAR, TIPI) SELECT ?, 30, seq, 1, seq, {date}, {box}, 'KASA', {currency}, {amount}, {foreign}, "
    "IF({side}, 'BORC', 'ALACAK')",
    "INSERT INTO kasaislem (SIRKOD, KODU, TARIH, TIPI, MAKBUZNO, KASAKODU, KASAADI, TUTAR, DOVIZTURU) "
    "SELECT ?, seq, {date}, IF({side}, 'GİRİŞ', 'ÇIKIŞ'), seq, {box}, 'KASA', {amount}, {currency}",
    "INSERT INTO carihesapislem (SIRKOD, KODU, ISLEMTURU, TARIH, KASAKODU, FIRMAADI, KDOVIZTURU, KTUTAR, "
    "TUTAR) "
    "SELECT ?, seq, IF({side}, 22, 23), {date}, {box}, 'CARİ', {currency}, {amount}, {amount}",
    "INSERT INTO kasavirmandetay (SIRKOD, FISTUR, FISNO, SIRA, MAKBUZNO, FISTAR, FIRKOD, FIRADI, DOVIZTURU, "
    "TUTAR, "
    "DOVIZTUTAR, TIPI) SELECT ?, 30, seq, 1, seq, {date}, {box}, 'KASA', {currency}, {amount}, {foreign}, "
    "IF({side}, 'BORC', 'ALACAK')",
    "INSERT INTO odemedetay (SIRKOD, FISTUR, FISNO, SIRA, MAKBUZNO, FISTAR, KASAKODU, DOVIZTURU, TUTAR, "
    "DOVIZTUTAR, "
    "FIRADI) SELECT ?, 23, seq, 1, seq, {date}, {box}, {currency}, {amount}, {foreign}, 'CARİ'",
    "INSERT INTO firmasenetdetayhareketleri (SIRKOD, FISTUR, FISNO, SIRA, MAKBUZNO, SENETNO, TAHSILTARIHI, "
    "KASAKODU, "
    "DOVIZTURU, TUTAR, DOVIZTUTAR, FIRADI) SELECT ?, 28, seq, 1, seq, seq, {date}, {box}, {currency}, "
    "{amount}, "
    "{foreign}, 'CARİ'",
    "INSERT INTO bankayatandetay (SIRKOD, FISTUR, FISNO, SIRA, MAKBUZNO, FISTAR, KASAKODU, DOVIZTURU, TUTAR, "
    "DOVIZTUTAR, FIRADI) SELECT ?, 20, seq, 1, seq, {date}, {box}, {currency}, {amount}, {foreign}, 'BANKA'",
    "INSERT INTO bankacekilendetay (SIRKOD, FISTUR, FISNO, SIRA, MAKBUZNO, FISTAR, KASAKODU, DOVIZTURU, "
    "TUTAR, "
    "DOVIZTUTAR, FIRADI) SELECT ?, 21, seq, 1, seq, {date}, {box}, {currency}, {amount}, {foreign}, 'BANKA'",
};
// Entry i names the table that entry i of kSources inserts into, and the row check relies on that.
// A source added, removed or moved in one array needs the same change in the other, and a new
// total needs the literal 11 and 10 below changed too.
const char* const kTables[] = {"tahsilatdetay",   "cekdetay",         "musterisenetdetayhareketleri",
                               "kasaacilisdetay", "kasaislem",        "carihesapislem",
                               "kasavirmandetay", "odemedetay",       "firmasenetdetayhareketleri",
                               "bankayatandetay", "bankacekilendetay"};

// Gives the last source the rounding remainder, so the shares add up exactly: 1,000,000 movements
// give 90,909 rows to sources 0 to 9 and 90,910 to source 10.
int perSource(int movements, int source) {
    const int share = movements / 11;
    return source == 10 ? movements - share * 10 : share;
}

}  // namespace

void seedCashMovements(db::Database& db, const QString& company, int movements) {
    db.exec(QStringLiteral("INSERT INTO doviztur (SIRKOD, KODU, ADI) VALUES (?, 1, 'TL'), (?, 2, 'USD')"),
            {company, company});
    db.exec(QStringLiteral("INSERT INTO kasatnm (SIRKOD, KODU, ADI) SELECT ?, seq, CONCAT('KASA ', seq) "
                           "FROM seq_1_to_%1")
                .arg(kBoxes),
            {company});
    for (int source = 0; source < 11; ++source) {
        const int total = perSource(movements, source);
        // The {total} marker stays in the text for insertInChunks, which fills it and binds the
        // chunk bounds after the company.
        QString sql = QString::fromUtf8(kSources[source]) +
                      QStringLiteral(" FROM seq_1_to_{total} WHERE seq BETWEEN ? AND ?");
        // For seq = 5 the row gets box 6, 7 March 2021 (65 days on), USD, amount 6.25, foreign
        // amount 6.25 / 30 and a true side. Since 13 and 2191 share no factor, 2,191 consecutive
        // rows hit each day once. In TL rows the two amounts are equal.
        sql.replace(QStringLiteral("{box}"), QStringLiteral("(1 + seq MOD %1)").arg(kBoxes))
            .replace(QStringLiteral("{date}"),
                     QStringLiteral("('2021-01-01' + INTERVAL ((seq * 13) MOD %1) DAY)").arg(kDays))
            .replace(QStringLiteral("{currency}"), QStringLiteral("IF(seq MOD 5 = 0, 'USD', 'TL')"))
            .replace(QStringLiteral("{amount}"), QStringLiteral("(1 + seq MOD 997 + 0.25)"))
            .replace(
                QStringLiteral("{foreign}"),
                QStringLiteral("IF(seq MOD 5 = 0, (1 + seq MOD 997 + 0.25) / 30, (1 + seq MOD 997 + 0.25))"))
            .replace(QStringLiteral("{side}"), QStringLiteral("(seq MOD 3 <> 0)"));
        insertInChunks(db, company, total, sql);
        // The count takes in the whole company, so rows it already had in this table would make
        // the check throw.
        expectCount(db, QString::fromLatin1(kTables[source]),
                    QStringLiteral("SELECT COUNT(*) FROM `%1` WHERE SIRKOD = ?")
                        .arg(QString::fromLatin1(kTables[source])),
                    {company}, total);
    }
    for (const char* table : kTables)
        db.exec(QStringLiteral("ANALYZE TABLE `%1`").arg(QString::fromLatin1(table)));
}

}  // namespace zitra::bench
