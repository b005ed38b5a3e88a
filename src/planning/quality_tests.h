#pragma once

#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

#include "db/database.h"
#include "planning/loading_cost_store.h"

// The production and purchase quality tests (kalitekontroltestana / kalitekontroltestdetay, TURU "1" and "2",
// each kind numbered on its own), made from the definitions (malzemekaliteana / malzemekalitedetay, which the
// definition's editor, a member of the document family, keeps). The store's kinds are the two tests; the
// definition kind names the definitions' list and window only.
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

struct QualityDocument {
    QualityKind kind = QualityKind::ProductionTest;
    QualityRow header;
    std::vector<QualityRow> lines;
    std::vector<QualityRow> opened;  // the lines as the document was opened ("Vazgeç" puts them back)
    bool reserved = false;           // the header was stored by this window when it took its number
    bool saved = false;              // stored by a save (or opened from the store)
    QVariant counter;                // the header's change counter as loaded or written
};

using QualityOutcome = store::Outcome;

// The kind's test type ("1" / "2"; empty for definitions).
QString qualityType(QualityKind kind);

// A blank document of the kind (a test carries the login's user and work date).
QualityDocument blankQuality(QualityKind kind, const QualityLogin& login);
// Enter in the empty number box: the next free number of the company, period keys (and kind), the header
// stored at once under it.
QualityOutcome assignQualityNumber(db::Database& db, const QualityLogin& login, QualityDocument& doc);
// The stored document of the number with its lines by SIRA; none when it is not stored.
std::optional<QualityDocument> openQuality(db::Database& db, const QualityLogin& login, QualityKind kind,
                                           double number);
// Whether any document of the kind is stored for the company.
bool anyQualityStored(db::Database& db, const QualityLogin& login, QualityKind kind);

// A new line after the document's highest SIRA, with the header's copies.
QualityRow newQualityLine(const QualityDocument& doc, const QualityLogin& login);
// What keeps the user out of the line grid (the first missing header field); none when the grid may be
// entered.
std::optional<QualityOutcome> qualityLineEntryRefusal(const QualityDocument& doc);

// A test's questions from its definition (TESTKODU) for its material; a test that has lines keeps them.
QualityOutcome copyDefinitionLines(db::Database& db, const QualityLogin& login, QualityDocument& test);

// A reading judged: 0 empties the verdict; inside the limits passes; otherwise the reading raised by the
// plus tolerance decides, the minus tolerance amount stored beside it (its deduction rounded to four
// decimals, half to even).
void readingEvaluate(QualityRow& line);

// "Kaydet": the kind's checks, every test line judged from its reading, then in one transaction the header,
// the lines replaced by the window's and (production tests) the stock card's quality score. A refusal keeps
// the document as it was typed.
QualityOutcome saveQuality(db::Database& db, const QualityLogin& login, QualityDocument& doc);
// "Sil": the header and its lines, in one transaction, while unchanged since.
QualityOutcome deleteQuality(db::Database& db, const QualityLogin& login, QualityDocument& doc);
// Closing: the header this window stored when it took its number goes, when it was never saved.
void dropQualityReservation(db::Database& db, const QualityLogin& login, const QualityDocument& doc);

}  // namespace zitra::planning
