/*
 * Fills the benchmark tables with rows computed by the server from a sequence number, so the same
 * arguments give the same data and no row travels from the client. Each seeder completes an INSERT
 * ... SELECT template with fill(), runs it in ranges through insertInChunks() and then checks the
 * table with expectCount(). Card codes and names follow one rule written twice, in SQL for the
 * rows and in C++ for the benchmarks that search for them; the two must change together. SeedOnce
 * keeps a seed from running again.
 */
#include "support/bulk_seed.h"

#include <QStringList>
#include <algorithm>
#include <stdexcept>

#include "db/db_error.h"

namespace zitra::bench {

namespace {

// Rows inserted by one statement: keeps each transaction's undo log small.

const char* const kKinds[] = {"PORTAKAL", "MANDALİNA", "LİMON", "GREYFURT", "ELMA",    "ARMUT", "NAR",
                              "KİVİ",     "ÇİLEK",     "ÜZÜM",  "KAYISI",   "ŞEFTALİ", "ERİK",  "KİRAZ",
                              "AYVA",     "İNCİR",     "MUZ",   "AVOKADO",  "KESTANE", "CEVİZ"};
// The variety moves on one step after each round of the 20 kinds, so a pair comes back every 240
// cards: PORTAKAL WASHINGTON is card 20, 260, 500 and so on. Reordering or resizing either list
// renames the seeded cards and changes what a search by name finds.
const char* const kVarieties[] = {"VALENCIA", "WASHINGTON", "NOVA",  "SATSUMA", "INTERDONATO", "STARKING",
                                  "GRANNY",   "DEVECİ",     "HİCAZ", "HAYWARD", "SULTANİ",     "ŞALAK"};

// Items are quoted but not escaped, so none may contain an apostrophe.
QString quotedList(const char* const* items, std::size_t count) {
    QStringList quoted;
    for (std::size_t i = 0; i < count; ++i) quoted << QStringLiteral("'%1'").arg(QString::fromUtf8(items[i]));
    return quoted.join(QStringLiteral(", "));
}

// Fills the named places ("{code}", "{name}"...) of a statement written here; the values are SQL written
// here too, never input.
QString fill(QString sql, std::initializer_list<std::pair<const char*, QString>> places) {
    // Places are replaced in the order given, so a value may itself contain a place listed after
    // it. A place that is not listed stays in the text, which is how {total} survives until
    // insertInChunks() fills it.
    for (const auto& [place, value] : places) sql.replace(QLatin1String(place), value);
    return sql;
}

// SQL of the seeded card's code and name for a card number expression; the same rule as the C++ below, so
// lines carry their card's name.
QString codeSql(const QString& number) {
    return fill(QStringLiteral("CONCAT('S', LPAD({n}, 6, '0'))"), {{"{n}", number}});
}

// ELT counts from 1 where the C++ arrays count from 0, hence the 1 + before each index. The number
// may be a whole expression, but it needs its own parentheses because MOD and DIV are applied to
// it directly.
QString nameSql(const QString& number) {
    return fill(
        QStringLiteral("CONCAT(ELT(1 + {n} MOD {kinds}, {kindList}), ' ', "
                       "ELT(1 + ({n} DIV {kinds}) MOD {varieties}, {varietyList}), ' ', LPAD({n}, 6, '0'))"),
        {{"{n}", number},
         {"{kinds}", QString::number(std::size(kKinds))},
         {"{kindList}", quotedList(kKinds, std::size(kKinds))},
         {"{varieties}", QString::number(std::size(kVarieties))},
         {"{varietyList}", quotedList(kVarieties, std::size(kVarieties))}});
}

}  // namespace

// The statement must have three placeholders in the order company, first number, last number.
// Ranges include both ends and do not overlap: if kChunk were 1,000, a total of 2,500 would run as
// 1-1000, 1001-2000 and 2001-2500. A total of zero runs nothing.
void insertInChunks(db::Database& db, const QString& company, int total, const QString& insertSelect) {
    const QString sql = fill(insertSelect, {{"{total}", QString::number(total)}});
    for (int first = 1; first <= total; first += kChunk) {
        const int last = std::min(total, first + kChunk - 1);
        db.exec(sql, {company, first, last});
    }
}

QString seededCardCode(int number) {
    // Matches codeSql() up to 999,999; beyond that LPAD cuts the number to six characters, while
    // arg() only pads.
    return QStringLiteral("S%1").arg(number, 6, 10, QLatin1Char('0'));
}

// Card 45 is "ARMUT NOVA 000045": 45 % 20 picks kind 5, and 45 / 20 = 2 picks variety 2.
QString seededCardName(int number) {
    const auto kinds = static_cast<int>(std::size(kKinds));
    const auto varieties = static_cast<int>(std::size(kVarieties));
    return QStringLiteral("%1 %2 %3")
        .arg(QString::fromUtf8(kKinds[number % kinds]),
             QString::fromUtf8(kVarieties[(number / kinds) % varieties]))
        .arg(number, 6, 10, QLatin1Char('0'));
}

void SeedOnce::run(const std::function<void()>& seed) {
    if (tried_) {
        if (!failure_.empty())
            throw std::runtime_error(failure_);
        return;
    }
    // Set before seeding, so a seed that fails halfway is not repeated over the rows it left;
    // later calls throw its recorded message instead.
    tried_ = true;
    try {
        seed();
    } catch (const db::DbError& error) {
        failure_ = error.message().toStdString();
        throw;
    } catch (const std::exception& error) {
        failure_ = error.what();
        throw;
    }
}

void expectCount(db::Database& db, const QString& what, const QString& sql, const QVariantList& params,
                 qlonglong expected) {
    // The count covers whatever the query matches, so rows left from an earlier seed fail here as
    // well as missing ones.
    const qlonglong found = db.scalar(sql, params).toLongLong();
    if (found != expected)
        throw std::runtime_error(QStringLiteral("seeded %1: %2 rows, expected %3")
                                     .arg(what)
                                     .arg(found)
                                     .arg(expected)
                                     .toStdString());
}

void seedGroups(db::Database& db, const QString& company, int count) {
    insertInChunks(db, company, count,
                   QStringLiteral("INSERT INTO grup (SIRKOD, KODU, ADI, USER) "
                                  "SELECT ?, seq, CONCAT('GRUP ', seq), 'bench' FROM seq_1_to_{total} "
                                  "WHERE seq BETWEEN ? AND ?"));
    expectCount(db, QStringLiteral("groups"), QStringLiteral("SELECT COUNT(*) FROM grup WHERE SIRKOD = ?"),
                {company}, count);
}

void seedStockCards(db::Database& db, const QString& company, int count, int groups) {
    // With 5 groups, card 45 gets group 1 + 45 MOD 5 = 1, a SFIYAT1TEMP of 10 + 45 = 55 and a
    // SFIYAT1 of 55 / 1.18, about 46.61. Group codes run from 1 to groups, the codes seedGroups()
    // gives for the same count.
    insertInChunks(
        db, company, count,
        fill(QStringLiteral(
                 "INSERT INTO stok (SIRKOD, KODU, ADI, BIRIM, KDV, KDVD, ALISFIYAT, SFIYAT1, SFIYAT1TEMP, "
                 "SFIYAT2TEMP, SFIYAT3TEMP, RENK_KODU, STOKTIP_ADI, DOVIZTURU, GRUPKODU, BARKODU, "
                 "alternatifstok4, KRITIKSTOK, DONEM, DONEMKODU, USER, FDTARIH) "
                 "SELECT ?, {code}, {name}, 'KG', 18, 'Dahil', 5 + seq MOD 40, (10 + seq MOD 50) / 1.18, "
                 "10 + seq MOD 50, 12 + seq MOD 50, 14 + seq MOD 50, 'Aktif', 'MAMUL', 'TL', "
                 "1 + seq MOD {groups}, 8690000000000 + seq, CONCAT('K', seq), 10, 1, 1, 'bench', "
                 "'2024-01-02' FROM seq_1_to_{total} WHERE seq BETWEEN ? AND ?"),
             {{"{code}", codeSql(QStringLiteral("seq"))},
              {"{name}", nameSql(QStringLiteral("seq"))},
              {"{groups}", QString::number(groups)}}));
    expectCount(db, QStringLiteral("stock cards"),
                QStringLiteral("SELECT COUNT(*) FROM stok WHERE SIRKOD = ?"), {company}, count);
}

void seedMovementLines(db::Database& db, const QString& company, int count, int cards, int groups) {
    // The opening lines come out of count, one a card: 1,000 lines over 300 cards are 300 openings
    // and 700 document lines. With fewer lines than cards, only the first cards get an opening.
    const int openings = std::min(count, cards);
    const QString columns = QStringLiteral(
        "INSERT INTO stkdet (SIRKOD, FISTUR, FISNO, FATNO, SIRA, FISTAR, MALKODU, MALADI, BIRIMI, MIKTAR, "
        "FIYATI, TUTAR, TIP, STOKGRUPKODU, DEPOKODU, FIRKOD, DONEM, DONEMKODU, MALKODUTEMP, MIKTARTEMP, "
        "BIRIMMIKTARTEMP, TLTEMP) ");
    insertInChunks(
        db, company, openings,
        fill(columns + QStringLiteral("SELECT ?, 15, 1, 1, seq, '2024-01-01', {code}, {name}, 'KG', 100, "
                                      "5, 500, 'Malzeme', 1 + seq MOD {groups}, 1, 0, 1, 1, {code}, 100, "
                                      "1, 500 FROM seq_1_to_{total} WHERE seq BETWEEN ? AND ?"),
             {{"{code}", codeSql(QStringLiteral("seq"))},
              {"{name}", nameSql(QStringLiteral("seq"))},
              {"{groups}", QString::number(groups)}}));
    // The card of document line n: lines go round the cards, so each card gets about as many as the next.
    const QString card =
        fill(QStringLiteral("(1 + (seq - 1) MOD {cards})"), {{"{cards}", QString::number(cards)}});
    // The sequence starts again at 1 here. Ten lines share a FISNO, while FISTUR changes from line
    // to line. The group is worked out from the card, not from seq, so it equals the card's own
    // when both seeders are given the same number of groups.
    if (count > openings) {
        insertInChunks(
            db, company, count - openings,
            fill(columns + QStringLiteral(
                               "SELECT ?, ELT(1 + seq MOD 3, 20, 30, 40), 1 + (seq - 1) DIV 10, "
                               "1 + (seq - 1) DIV 10, 1 + (seq - 1) MOD 10, "
                               "'2024-01-01' + INTERVAL (seq MOD 365) DAY, {code}, {name}, 'KG', "
                               "1 + seq MOD 20, 7, (1 + seq MOD 20) * 7, 'Malzeme', 1 + {card} MOD {groups}, "
                               "1, 1 + seq MOD 500, 1, 1, NULL, 0, 0, 0 "
                               "FROM seq_1_to_{total} WHERE seq BETWEEN ? AND ?"),
                 {{"{code}", codeSql(card)},
                  {"{name}", nameSql(card)},
                  {"{card}", card},
                  {"{groups}", QString::number(groups)}}));
    }
    // Counts the company's lines of every FISTUR, so count lines seeded earlier for the same
    // company would make this fail.
    expectCount(db, QStringLiteral("movement lines"),
                QStringLiteral("SELECT COUNT(*) FROM stkdet WHERE SIRKOD = ?"), {company}, count);
}

void seedCountLines(db::Database& db, const QString& company, int cards, int perCard, const QDate& first) {
    const QString card =
        fill(QStringLiteral("(1 + (seq - 1) MOD {cards})"), {{"{cards}", QString::number(cards)}});
    // MIKTAR runs from -3 to 3. The cast comes before the subtraction because seq is unsigned, and
    // a negative unsigned result is an error on the server. Dates stay within 28 days from first.
    insertInChunks(
        db, company, cards * perCard,
        fill(QStringLiteral(
                 "INSERT INTO stkdet (SIRKOD, FISTUR, FISNO, SIRA, FISTAR, MALKODU, MALADI, BIRIMI, "
                 "MIKTAR, FIYATI, TUTAR, TIP, FARK, PARCASAYIS, DONEM, DONEMKODU) "
                 "SELECT ?, 224, 1 + (seq - 1) DIV 50, 1 + (seq - 1) MOD 50, "
                 "DATE '{first}' + INTERVAL (seq MOD 28) DAY, {code}, {name}, 'KG', CAST(seq MOD 7 AS "
                 "SIGNED) - 3, 6.5, "
                 "(CAST(seq MOD 7 AS SIGNED) - 3) * 6.5, 'Malzeme', 10 + seq MOD 90, 10 + (seq + 3) MOD "
                 "90, 1, 1 "
                 "FROM seq_1_to_{total} WHERE seq BETWEEN ? AND ?"),
             {{"{code}", codeSql(card)},
              {"{name}", nameSql(card)},
              {"{first}", first.toString(QStringLiteral("yyyy-MM-dd"))}}));
    expectCount(db, QStringLiteral("count lines"),
                QStringLiteral("SELECT COUNT(*) FROM stkdet WHERE SIRKOD = ? AND FISTUR = 224"), {company},
                static_cast<qlonglong>(cards) * perCard);
}

}  // namespace zitra::bench
