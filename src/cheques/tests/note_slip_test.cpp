// The note slip's kinds saved through the receipt-slip services: numbers proposed, rows found by the slip
// number, portfolio notes moved.
#include <gtest/gtest.h>

#include <QDateTime>

#include "cheques/paper_slips.h"
#include "cheques_test_support.h"
#include "receipt_slip/receipt_store.h"
#include "testing/test_database.h"

namespace zitra::cheques::test {
namespace {

using receipt_slip::loadReceipt;
using receipt_slip::Receipt;
using receipt_slip::saveReceipt;
using receipt_slip::SlipActor;
using receipt_slip::SlipOutcome;

class NoteSlipTest : public ::testing::Test {
  protected:
    void SetUp() override {
        zitra::testing::clearTables(
            {"firma", "carihareket", "bankahareket", "cop", "banka", "senetana", "senetdetay"});
        db.exec(
            "INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, DOVIZCINSI, DURUMU) VALUES (?, 120, 'ALFA', 'TL', "
            "'Aktif'), (?, 200, 'BETA', 'TL', 'Aktif')",
            {company(), company()});
        db.exec("INSERT INTO banka (SIRKOD, KODU, ADI, DOVIZCINSI) VALUES (?, 3, 'ZİRAAT MERKEZ', 'TL')",
                {company()});
    }

    SlipActor actor() const {
        return {company(), "Test Narenciye",
                "1",       u("Yönetici"),
                "A",       QDateTime(QDate(2026, 12, 17), QTime(10, 0))};
    }

    Receipt start(double kind) {
        QVariantMap header = paperSlip(kind).headerDefaults;
        header.insert("DOVIZTURU", "TL");
        return receipt_slip::startReceipt(db, paperSlip(kind), actor(), header);
    }

    // Fills the last line (keeping its proposed number unless one is given) and appends a new one.
    void note(double kind, Receipt& receipt, double account, const QString& title, double amount,
              const QString& number = {}) {
        QVariantMap& line = receipt.lines.back();
        line.insert("FIRKOD", account);
        line.insert("FIRADI", title);
        if (!number.isEmpty())
            line.insert("SENETNO", number);
        line.insert("TUTAR", amount);
        line.insert("DOVIZTUTAR", amount);
        line.insert("VADETARIHI", QDate(2026, 3, 1));
        line.insert("ACIKLAMA", "vadeli");
        receipt_slip::appendLine(db, paperSlip(kind), receipt);
    }

    QVariant value(const QString& sql) { return db.scalar(sql); }
    int count(const QString& table, const QString& where = "1") {
        return value(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where)).toInt();
    }

    db::Database& db = zitra::testing::testDatabase();
};

TEST_F(NoteSlipTest, aSlipWhoseNumbersDifferIsFoundAgainByItsSlipNumber) {
    db.exec("INSERT INTO senetana (SIRKOD, FISTUR, FISNO, MAKBUZNO) VALUES (?, 29, 4, 2)", {company()});
    Receipt receipt = start(29);
    ASSERT_EQ(receipt.header.value("FISNO").toDouble(), 5);
    ASSERT_EQ(receipt.header.value("MAKBUZNO").toDouble(), 3);
    // Slip 5 proposes 11 and 12 for its first two notes.
    EXPECT_EQ(receipt.lines.back().value("SENETNO").toString(), "11");
    note(29, receipt, 120, "ALFA", 1250.50);
    EXPECT_EQ(receipt.lines.back().value("SENETNO").toString(), "12");
    note(29, receipt, 120, "ALFA", 600);
    ASSERT_TRUE(saveReceipt(db, paperSlip(29), actor(), receipt).done());
    Receipt loaded = *loadReceipt(db, paperSlip(29), company(), 5);
    ASSERT_TRUE(saveReceipt(db, paperSlip(29), actor(), loaded).done());
    EXPECT_EQ(count("carihareket", "ISLEMTURU = '29'"), 2);
    EXPECT_EQ(value("SELECT BNO FROM carihareket WHERE SIRA = 1").toString(), "A");
    EXPECT_EQ(value("SELECT BELGENO FROM carihareket WHERE SIRA = 1").toString(), "11");
    EXPECT_EQ(value("SELECT FISNO FROM carihareket WHERE SIRA = 1").toDouble(), 5);
    EXPECT_EQ(value("SELECT YAZIILE FROM senetdetay WHERE SIRA = 1").toString(),
              u("BİNİKİYÜZELLİ TL  ELLİ KR"));
    EXPECT_EQ(value("SELECT TURADI FROM senetdetay WHERE SIRA = 2").toString(), "MÜŞTERİ SENET");
}

TEST_F(NoteSlipTest, aProposedNumberAnotherNoteCarriesMovesOnToAFreeOne) {
    db.exec("INSERT INTO senetana (SIRKOD, FISTUR, FISNO, MAKBUZNO) VALUES (?, 28, 4, 4)", {company()});
    // Slip 6, line 1 would be 13, which slip 5's third note already carries.
    db.exec(
        "INSERT INTO senetdetay (SIRKOD, FISTUR, FISNO, SIRA, SENETNO, TIP) VALUES (?, 29, 5, 3, '13', 'B')",
        {company()});
    db.exec("INSERT INTO senetana (SIRKOD, FISTUR, FISNO, MAKBUZNO) VALUES (?, 28, 5, 5)", {company()});
    Receipt receipt = start(28);
    ASSERT_EQ(receipt.header.value("FISNO").toDouble(), 6);
    EXPECT_EQ(receipt.lines.back().value("SENETNO").toString(), "14");
    // The endorsements take their numbers from the portfolio, proposing none.
    EXPECT_TRUE(start(30).lines.back().value("SENETNO").toString().isEmpty());
}

TEST_F(NoteSlipTest, anEndorsedNoteMovesWithItsLineAndABankNoteNamesNoUser) {
    Receipt received = start(29);
    note(29, received, 120, "ALFA", 600, "N1");
    note(29, received, 120, "ALFA", 400, "N2");
    ASSERT_TRUE(saveReceipt(db, paperSlip(29), actor(), received).done());
    const auto paper = [this](const char* number) {
        return db
            .rows("SELECT * FROM senetdetay WHERE FISTUR = 29 AND SENETNO = ?", {QString::fromLatin1(number)})
            .front();
    };
    Receipt endorsement = start(30);
    endorsement.lines.back().insert("FIRKOD", 200);
    endorsement.lines.back().insert("FIRADI", "BETA");
    takePortfolioPaper(endorsement.lines.back(), paper("N1"), 30);
    EXPECT_EQ(endorsement.lines.back().value("TIP").toString(), "C");
    ASSERT_TRUE(saveReceipt(db, paperSlip(30), actor(), endorsement).done());
    EXPECT_EQ(paper("N1").value("TIP").toString(), "C");
    EXPECT_EQ(paper("N1").value("VERILENCARI").toString(), "BETA");
    EXPECT_EQ(value("SELECT TIP FROM senetdetay WHERE FISTUR = 30").toString(), "C");

    Receipt bank = start(31);
    bank.lines.back().insert("FIRKOD", 3);
    bank.lines.back().insert("FIRADI", u("ZİRAAT MERKEZ"));
    takePortfolioPaper(bank.lines.back(), paper("N2"), 31);
    bank.lines.back().insert("BANKAKODU", 3);
    ASSERT_TRUE(saveReceipt(db, paperSlip(31), actor(), bank).done());
    EXPECT_EQ(paper("N2").value("TIP").toString(), "E");
    const auto rows = db.rows("SELECT * FROM bankahareket WHERE ISLEMTURU = '31'");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].value("BORC").toDouble(), 400);
    EXPECT_EQ(rows[0].value("BNO").toString(), "B");
    EXPECT_EQ(rows[0].value("ACIKLAMA").toString(), "ALFA");
    EXPECT_TRUE(rows[0].value("KKULLANICI").toString().isEmpty());
    EXPECT_EQ(count("carihareket", "ISLEMTURU = '31'"), 0);
}

TEST_F(NoteSlipTest, aNoteHandedToABankNeedsABankAndTheOthersDoNot) {
    Receipt own = start(28);
    note(28, own, 120, "ALFA", 100);
    EXPECT_TRUE(saveReceipt(db, paperSlip(28), actor(), own).done());
    Receipt bank = start(31);
    note(31, bank, 3, u("ZİRAAT MERKEZ"), 100, "N9");
    const SlipOutcome outcome = saveReceipt(db, paperSlip(31), actor(), bank);
    EXPECT_EQ(outcome.message, u("Banka Belirtmediniz"));
    EXPECT_EQ(outcome.field, "BANKAKODU");
    EXPECT_EQ(count("senetdetay", "FISTUR = 31"), 0);
}

}  // namespace
}  // namespace zitra::cheques::test
