// A new receipt's window reserves its header after taking away those a program that died left behind: the
// headers no save wrote are found through their index, so opening a receipt reads as many rows with a few
// receipts stored as with many.

#include "cash_test_support.h"
#include "db/held_rows.h"
#include "testing/query_plan.h"

namespace zitra::cash::test {
namespace {

class ReceiptReservationReads : public CashDbTest {
  protected:
    // `count` saved receipts of the type from number `first` on (a save raises the change counter to 1 or
    // more).
    void storeSaved(double type, int first, int count) {
        db.exec(QStringLiteral(
                    "INSERT INTO tahsilatana (SIRKOD, FISTUR, FISNO, MAKBUZNO, FISTAR, SURUM) "
                    "WITH RECURSIVE n AS (SELECT 0 AS i UNION ALL SELECT i + 1 FROM n WHERE i < ? - 1) "
                    "SELECT ?, ?, ? + i, ? + i, '2026-12-01', 1 + i % 3 FROM n"),
                {count, company(), type, first, first});
        db.exec(QStringLiteral("ANALYZE TABLE tahsilatana"));
    }
    int headers(double type) {
        return value(QStringLiteral("SELECT COUNT(*) FROM tahsilatana WHERE SIRKOD = ? AND FISTUR = ?"),
                     {company(), type})
            .toInt();
    }
    // Opens a new collection receipt and closes its window again: the rows read, and the indexes the
    // reads of the headers left behind go by.
    std::pair<qint64, QStringList> opening() {
        SlipActor who = actor();
        who.owner = db::HeldRows::of(db).newOwner();
        std::vector<zitra::testing::RanStatement> ran;
        const qint64 rows = zitra::testing::rowsRead(db, [&] {
            ran = zitra::testing::statementsRun(db, [&] {
                QVariantMap header{{QStringLiteral("DOVIZTURU"), QStringLiteral("TL")}};
                receipt_slip::startReceipt(db, collectionReceipt(), who, header);
            });
        });
        receipt_slip::releaseReservation(db, collectionReceipt(), who.owner);
        QStringList indexes;
        for (const auto& statement : ran)
            if (statement.sql.contains(QStringLiteral(" AS NUMBERED ")))
                indexes << zitra::testing::indexesRead(db, statement);
        return {rows, indexes};
    }
};

TEST_F(ReceiptReservationReads, theReceiptsLeftBehindAreFoundByTheirIndexWhateverIsStored) {
    const double type = collectionReceipt().documentType;
    storeSaved(type, 1, 200);
    opening();  // what a connection asks once is asked before the counts
    const auto few = opening();
    EXPECT_TRUE(few.second.contains(QStringLiteral("h:ix_tahsilatana_sirkod_fistur_surum")))
        << few.second.join(u' ').toStdString();
    storeSaved(type, 1000, 800);
    const auto many = opening();
    EXPECT_EQ(many.first, few.first) << "opening a receipt reads more rows as receipts are stored";
    EXPECT_EQ(headers(type), 1000) << "a saved receipt was taken for one left behind";
}

}  // namespace
}  // namespace zitra::cash::test
