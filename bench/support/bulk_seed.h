#pragma once

#include <QDate>
#include <QString>
#include <QVariantList>
#include <functional>
#include <string>

#include "db/database.h"

// Bulk seeding of the benchmark databases: rows are made by the server itself (INSERT ... SELECT over the
// sequence engine's seq_1_to_N tables), in chunks, so a million movement lines take seconds, not minutes.
// Every seeding step checks the count it was asked for and throws when the database holds another.
namespace zitra::bench {

// The code of the n-th seeded card: "S000001"...
QString seededCardCode(int number);
// The name of the n-th seeded card ("PORTAKAL VALENCIA 000012"): a kind, a variety and the number.
QString seededCardName(int number);

// The rows one INSERT ... SELECT of a seed writes at the most.
inline constexpr int kChunk = 50000;

// Runs `insertSelect` (an INSERT ... SELECT ... FROM seq_1_to_{total} WHERE seq BETWEEN ? AND ?, the company
// its first parameter) over seq 1..total, a chunk a statement.
void insertInChunks(db::Database& db, const QString& company, int total, const QString& insertSelect);

// Main groups 1..count ("GRUP 1"...).
void seedGroups(db::Database& db, const QString& company, int count);
// Cards 1..count, active, in main groups 1..groups, with sale and purchase prices.
void seedStockCards(db::Database& db, const QString& company, int count, int groups);
// Movement lines spread over cards 1..cards: one opening line (type 15) for each card as long as there are
// lines left, then document lines of types 20, 30 and 40, ten lines a document.
void seedMovementLines(db::Database& db, const QString& company, int count, int cards, int groups);
// Stock-entry (count) slip lines, type 224, `perCard` of them for each of cards 1..cards, dated from `first`
// over the following 28 days, with book and counted quantities.
void seedCountLines(db::Database& db, const QString& company, int cards, int perCard, const QDate& first);

// Seeding that runs once per program: the first call seeds, later calls do nothing, or repeat the first
// call's failure rather than seeding a half-seeded database again.
class SeedOnce {
  public:
    void run(const std::function<void()>& seed);

  private:
    bool tried_ = false;
    std::string failure_;
};

// Throws unless the statement's single value equals `expected`.
void expectCount(db::Database& db, const QString& what, const QString& sql, const QVariantList& params,
                 qlonglong expected);

}  // namespace zitra::bench
