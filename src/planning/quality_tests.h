#pragma once

#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

#include "db/database.h"
#include "planning/loading_cost_store.h"

// The rules of the quality tests (kalitekontroltestana / kalitekontroltestdetay, TURU "1" production and "2"
// purchase) made from the definitions (malzemekaliteana / malzemekalitedetay): what keeps the user out of the
// readings, what a save refuses, how a reading is judged. The editors, members of the document family, store
// them.
namespace zitra::planning {

using QualityRow = store::Row;

enum class QualityKind { Definition, ProductionTest, PurchaseTest };

// Who works: the company, the period keys, the user and the work date of the login.
struct QualityLogin {
    QString company;
    double period = 1;
    double periodCode = 1;
    QString userCode;
    QString userName;
    QDate workDate;
};

using QualityOutcome = store::Outcome;

// The kind's test type ("1" / "2"; empty for definitions).
QString qualityType(QualityKind kind);

// What keeps the user out of a test's readings (the first missing header field); none when they may be typed.
std::optional<QualityOutcome> qualityLineEntryRefusal(const QualityRow& header, QualityKind kind);
// The first missing field of the test's kind that refuses its save; none when the header may be saved.
std::optional<QualityOutcome> qualityTestSaveRefusal(const QualityRow& header, QualityKind kind);
// Every line judged from its reading, in line order: an unmeasured line before any failing one refuses the
// save; the first failing line fails the test ("GEÇEMEDİ", else "GEÇTİ" in `result`). Every line is judged,
// so each shows its own verdict.
std::optional<QualityOutcome> judgeReadings(std::vector<QualityRow>& lines, QString& result);
// The questions of the test's definition (TESTKODU) for its material (MALZEMEKODU), in their order; refused
// without a material or without such a definition.
std::optional<QualityOutcome> definitionQuestions(db::Database& db, const QualityLogin& login,
                                                  const QualityRow& test,
                                                  std::vector<QVariantMap>& questions);

// A reading judged: 0 empties the verdict; inside the limits passes; otherwise the reading raised by the
// plus tolerance decides, the minus tolerance amount stored beside it (its deduction rounded to four
// decimals, half to even).
void readingEvaluate(QualityRow& line);

}  // namespace zitra::planning
