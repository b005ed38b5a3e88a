/*
 * Reads, checks, saves and deletes the overhead cards in genelgiderkarti, each identified by
 * company, period, period code and code. A save or delete compares the change counter the caller
 * loaded with the one in the row, so that a card changed in between is not silently overwritten.
 * Both run inside retryOnConflict, so their bodies may be executed more than once and must give
 * the same result each time. overheadAccountColumns sets the order of the account columns for the
 * SQL text and the bound values alike.
 */
#include "planning/overhead_cards.h"

#include "db/change_counter.h"
#include "db/row_values.h"
#include "db/transaction.h"

namespace zitra::planning {

// Built once and returned by reference, so callers may keep the reference. The order is relied on
// by the save below and by the form's numbered fields.
const QStringList& overheadAccountColumns() {
    static const QStringList columns = {QStringLiteral("YASITMAMUHASEBEKODU"),
                                        QStringLiteral("BUTCEFARKIMUHASEBEKODU"),
                                        QStringLiteral("KAPASITEFARKIMUHASEBEKODU"),
                                        QStringLiteral("VERIMLILIKMUHASEBEKODU"),
                                        QStringLiteral("YASITMAMASRAF"),
                                        QStringLiteral("BUTCEMASRAF"),
                                        QStringLiteral("KAPASITEMASRAF"),
                                        QStringLiteral("VERIMLILIKMASRAF")};
    return columns;
}

std::optional<QVariantMap> findOverheadCard(db::Database& db, const CostingScope& scope, double code) {
    return findPeriodRow(db, QStringLiteral("genelgiderkarti"), scope, code);
}

// Whole rows are read, since the editor loads a clicked card from them directly.
std::vector<QVariantMap> overheadCards(db::Database& db, const CostingScope& scope) {
    return db.rows(
        QStringLiteral("SELECT * FROM genelgiderkarti WHERE SIRKOD = ? AND DONEM = ? AND DONEMKODU = ? "
                       "ORDER BY KODU"),
        {scope.company, scope.period, scope.periodCode});
}

// An empty text means the card may be saved. The code is checked before the name, so when both are
// blank the message is about the code.
QString overheadCardRefusal(const QVariantMap& card) {
    if (db::blank(card, "KODU"))
        return QStringLiteral("Kodu Alanı Boş");
    if (db::blank(card, "ADI"))
        return QStringLiteral("Adı Alanı Boş");
    return {};
}

// Returns the message for a code already in use, or nothing once the card is written.
std::optional<QString> saveOverheadCard(db::Database& db, const CostingScope& scope, const QVariantMap& card,
                                        bool enteredAsNew, qlonglong mark) {
    const double code = db::number(card, "KODU");
    // Both statements bind fourteen values in one order: the name, eight accounts, the new
    // counter, then the four key values. That is why the INSERT names its key columns last, as the
    // UPDATE has them in its WHERE.
    QVariantList values{card.value(QStringLiteral("ADI")).toString()};
    for (const QString& column : overheadAccountColumns()) values << card.value(column).toString();
    const QVariantList key{scope.company, scope.period, scope.periodCode, code};
    // The save's own counter: a save whose answer was lost finds by it whether its write landed.
    const qlonglong written = mark != 0 ? mark : db::saveMark();
    return db::retryOnConflict(db, [&]() -> std::optional<QString> {
        db::Transaction transaction(db);
        const std::optional<QVariant> counter =
            db::lockChangeCounter(db, QStringLiteral("genelgiderkarti"),
                                  {{QStringLiteral("SIRKOD"), scope.company},
                                   {QStringLiteral("DONEM"), scope.period},
                                   {QStringLiteral("DONEMKODU"), scope.periodCode},
                                   {QStringLiteral("KODU"), code}});
        // A counter is found only if the row exists, so a new card under an existing code ends
        // here, before anything is written or committed.
        if (counter && enteredAsNew)
            return codeTakenMessage();
        if (counter) {
            // Comes after the row is locked and before the UPDATE, so the counter compared is
            // still the current one when the write happens.
            db::requireUnchangedSince(*counter, card.value(QString::fromLatin1(db::kChangeCounterColumn)));
            QStringList assignments;
            // Column names cannot be bound as values, so they are put into the text from the fixed
            // list; the contents are bound.
            for (const QString& column : overheadAccountColumns())
                assignments << column + QStringLiteral(" = ?");
            db.exec(QStringLiteral("UPDATE genelgiderkarti SET ADI = ?, %1, SURUM = ? WHERE SIRKOD = ? "
                                   "AND DONEM = ? AND DONEMKODU = ? AND KODU = ?")
                        .arg(assignments.join(QStringLiteral(", "))),
                    values + QVariantList{written} + key);
        } else {
            db.exec(QStringLiteral("INSERT INTO genelgiderkarti (ADI, %1, SURUM, SIRKOD, DONEM, DONEMKODU, "
                                   "KODU) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                        .arg(overheadAccountColumns().join(QStringLiteral(", "))),
                    values + QVariantList{written} + key);
        }
        transaction.commit();
        return std::nullopt;
    });
}

// loaded is the counter read with the card; deleteUnchangedRow gets it along with the full key,
// and its answer is returned as it is.
bool deleteOverheadCard(db::Database& db, const CostingScope& scope, double code, const QVariant& loaded) {
    return db::retryOnConflict(db, [&] {
        return db::deleteUnchangedRow(db, QStringLiteral("genelgiderkarti"),
                                      {{QStringLiteral("SIRKOD"), scope.company},
                                       {QStringLiteral("DONEM"), scope.period},
                                       {QStringLiteral("DONEMKODU"), scope.periodCode},
                                       {QStringLiteral("KODU"), code}},
                                      loaded);
    });
}

}  // namespace zitra::planning
