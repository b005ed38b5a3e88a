// The cheque slip's kinds saved and deleted through the receipt-slip services, with the portfolio cheques
// they move.
#include <gtest/gtest.h>

#include <QDateTime>
#include <functional>

#include "cheques/paper_slips.h"
#include "cheques_test_support.h"
#include "receipt_slip/receipt_store.h"
#include "testing/test_database.h"

namespace zitra::cheques::test {
namespace {

using receipt_slip::deleteLine;
using receipt_slip::deleteReceipt;
using receipt_slip::loadReceipt;
using receipt_slip::Receipt;
using receipt_slip::ReceiptProfile;
using receipt_slip::saveReceipt;
using receipt_slip::SlipActor;
using receipt_slip::SlipOutcome;

// Each test starts from the two accounts and two banks SetUp inserts, builds a Receipt in memory
// with start() and cheque() or picked(), and hands it to the services with the kind's profile from
// paperSlip(). The tables are then checked with plain SQL. The kind numbers used are 27 for a
// customer's cheque coming in, 80 for an endorsement to an account and 101 for a cheque given to a
// bank as guarantee.
class ChequeSlipTest : public ::testing::Test {
  protected:
    // Clears before it inserts, because the whole-or-nothing test also calls it by hand before
    // each run; a second call must end in the same rows as the first.
    void SetUp() override {
        zitra::testing::clearTables(
            {"firma", "carihareket", "bankahareket", "cop", "banka", "cekana", "cekdetay", "doviztur"});
        for (const auto& [code, name] : {std::pair{120.0, "ALFA"}, std::pair{200.0, "BETA"}})
            db.exec(
                "INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, DOVIZCINSI, DURUMU) VALUES (?, ?, ?, 'TL', "
                "'Aktif')",
                {company(), code, u(name)});
        db.exec(
            "INSERT INTO banka (SIRKOD, KODU, ADI, DOVIZCINSI) VALUES (?, 3, 'ZİRAAT MERKEZ', 'TL'), "
            "(?, 7, 'HALK', 'TL')",
            {company(), company()});
    }
    // Zero switches the injected failure off. The fixture holds the database only by reference, so
    // a failure still armed when a test stops early could hit the statements of a later one.
    void TearDown() override { db.failStatementAt(0); }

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

    // Fills the last (empty) line with a typed cheque and appends a new empty one.
    void cheque(double kind, Receipt& receipt, double account, const QString& title, const QString& number,
                double amount, const QDate& due) {
        // Relies on the receipt already having a last line to fill. The reference is done with
        // before appendLine adds to the same list, since growing it may move the lines.
        QVariantMap& line = receipt.lines.back();
        line.insert("FIRKOD", account);
        line.insert("FIRADI", title);
        line.insert("CEKNO", number);
        line.insert("TUTAR", amount);
        line.insert("DOVIZTUTAR", amount);
        line.insert("VADETARIHI", due);
        line.insert("BANKAKODU", 7);
        line.insert("BANKAADI", "HALK");
        receipt_slip::appendLine(db, paperSlip(kind), receipt);
    }

    // The portfolio cheque of that number, as the picker hands it over.
    QVariantMap portfolio(const QString& number) {
        // An endorsed cheque has two rows with the same CEKNO, this one and the line of the slip
        // that moved it, so FISTUR = 27 is what picks out the customer's own entry.
        const auto rows = db.rows("SELECT * FROM cekdetay WHERE SIRKOD = ? AND FISTUR = 27 AND CEKNO = ?",
                                  {company(), number});
        return rows.empty() ? QVariantMap{} : rows.front();
    }

    // A line of the kind for the account, holding the portfolio cheque of that number.
    void picked(double kind, Receipt& receipt, double account, const QString& title, const QString& number) {
        QVariantMap& line = receipt.lines.back();
        line.insert("FIRKOD", account);
        line.insert("FIRADI", title);
        takePortfolioPaper(line, portfolio(number), kind);
        receipt_slip::appendLine(db, paperSlip(kind), receipt);
    }

    // The customer cheques 1001 (1250.50, due 10.04.2025) and 1002 (500) of account 120, in the portfolio.
    Receipt received() {
        Receipt receipt = start(27);
        cheque(27, receipt, 120, "ALFA", "1001", 1250.50, QDate(2025, 4, 10));
        cheque(27, receipt, 120, "ALFA", "1002", 500, QDate(2025, 5, 10));
        const SlipOutcome outcome = saveReceipt(db, paperSlip(27), actor(), receipt);
        EXPECT_TRUE(outcome.done()) << outcome.message.toStdString();
        // Read back under the number the header carries after the save, so tests go on with the
        // slip as stored. It is a copy of that moment: a later endorsement changes the row, not
        // this receipt.
        return *loadReceipt(db, paperSlip(27), company(), receipt.header.value("FISNO").toDouble());
    }

    // Gives cheque 1001 to BETA. It needs received() to have run first, because picked() reads the
    // cheque out of the saved kind 27 rows.
    Receipt endorsed() {
        Receipt receipt = start(80);
        picked(80, receipt, 200, "BETA", "1001");
        const SlipOutcome outcome = saveReceipt(db, paperSlip(80), actor(), receipt);
        EXPECT_TRUE(outcome.done()) << outcome.message.toStdString();
        return *loadReceipt(db, paperSlip(80), company(), receipt.header.value("FISNO").toDouble());
    }

    QVariant value(const QString& sql, const QVariantList& params = {}) { return db.scalar(sql, params); }
    int count(const QString& table, const QString& where = "1") {
        return value(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where)).toInt();
    }

    // Turns each row of five tables into one line of text, sorted so that two snapshots compare
    // equal whatever order the rows came back in. NULL is spelled out, or a change from NULL to
    // empty text would go unnoticed.
    QStringList snapshot() {
        QStringList rows;
        for (const char* table : {"carihareket", "bankahareket", "cop", "cekana", "cekdetay"})
            for (const QVariantMap& row : db.rows(QStringLiteral("SELECT * FROM %1").arg(table))) {
                QStringList cells;
                for (auto it = row.cbegin(); it != row.cend(); ++it)
                    cells << it.key() + u'=' + (it->isNull() ? QStringLiteral("NULL") : it->toString());
                rows << QString::fromLatin1(table) + u':' + cells.join(u'|');
            }
        rows.sort();
        return rows;
    }

    // Fails each statement of `step` in turn: every failed run leaves the tables as they were.
    void expectWholeOrNothing(const std::function<void()>& reset, const std::function<SlipOutcome()>& step) {
        // A step of 12 statements, for example, is run 13 times: runs 1 to 12 each fail at their
        // own statement, and in run 13 only 12 statements run, so the failure is never reached and
        // the step must succeed.
        for (int n = 1;; ++n) {
            SCOPED_TRACE(n);
            reset();
            // Taken after the reset and before the failure is armed, so neither the reset nor this
            // reading uses up the count.
            const QStringList before = snapshot();
            db.failStatementAt(n);
            const SlipOutcome outcome = step();
            const int ran = db.statementCount();
            db.failStatementAt(0);
            if (ran < n) {
                EXPECT_TRUE(outcome.done()) << outcome.message.toStdString();
                // The loop ends at one more than the step's statement count, so this asks for a
                // step of at least three statements.
                EXPECT_GT(n, 3);
                return;
            }
            EXPECT_EQ(outcome.kind, SlipOutcome::Kind::Failed) << outcome.message.toStdString();
            EXPECT_EQ(snapshot(), before);
            ASSERT_LT(n, 200);
        }
    }

    db::Database& db = zitra::testing::testDatabase();
};

TEST_F(ChequeSlipTest, customerChequesEnterThePortfolioAndCreditTheCustomer) {
    received();
    const auto lines = db.rows("SELECT * FROM cekdetay ORDER BY SIRA");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].value("TIP").toString(), "B");
    EXPECT_EQ(lines[0].value("DURUM").toString(), u("PORTFÖYDE"));
    EXPECT_EQ(lines[0].value("TURADI").toString(), u("MÜŞTERİ ÇEKİ"));
    EXPECT_EQ(lines[0].value("YAZIILE").toString(), u("BİNİKİYÜZELLİ TL  ELLİ Kr"));
    EXPECT_EQ(value("SELECT TURADI FROM cekana").toString(), u("MÜŞTERİ ÇEKİ"));
    const auto rows = db.rows("SELECT * FROM carihareket WHERE ISLEMTURU = '27' ORDER BY SIRA");
    ASSERT_EQ(rows.size(), 2u);
    // A cheque received is credited to the customer, so the amount stands in ALACAK and BORC stays
    // 0. Each cheque has its own ledger row, tied to it by BELGENO.
    EXPECT_EQ(rows[0].value("ALACAK").toDouble(), 1250.5);
    EXPECT_EQ(rows[0].value("BORC").toDouble(), 0);
    EXPECT_EQ(rows[0].value("BNO").toString(), "A");
    EXPECT_EQ(rows[0].value("BELGENO").toString(), "1001");
    EXPECT_EQ(rows[0].value("VADETARIHI").toDate(), QDate(2025, 4, 10));
    EXPECT_EQ(rows[1].value("ALACAK").toDouble(), 500);
    EXPECT_EQ(rows[1].value("BELGENO").toString(), "1002");
}

TEST_F(ChequeSlipTest, anEndorsementMovesThePortfolioChequeAndItsDeletionBringsItBack) {
    received();
    Receipt receipt = endorsed();
    // This row belongs to the customer's slip, so the endorsement has reached into another slip's
    // line. The endorsement's own line carries a longer DURUM text, checked further down.
    const QVariantMap paper = portfolio("1001");
    EXPECT_EQ(paper.value("TIP").toString(), "C");
    EXPECT_EQ(paper.value("DURUM").toString(), u("CİRO EDİLDİ"));
    EXPECT_EQ(paper.value("VERILENCARI").toString(), "BETA");
    const auto row = db.rows("SELECT * FROM carihareket WHERE ISLEMTURU = '80'");
    ASSERT_EQ(row.size(), 1u);
    EXPECT_EQ(row[0].value("FIRKOD").toDouble(), 200);
    EXPECT_EQ(row[0].value("BORC").toDouble(), 1250.5);
    EXPECT_EQ(row[0].value("BNO").toString(), "B");
    EXPECT_EQ(value("SELECT DURUM FROM cekdetay WHERE FISTUR = 80").toString(), u("CARİ HESABA CİRO EDİLDİ"));
    // Saved again, the endorsement keeps the cheque where it took it.
    ASSERT_TRUE(saveReceipt(db, paperSlip(80), actor(), receipt).done());
    // The cheque is already at C when the second save meets it, and that C is this slip's own
    // doing, so the portfolio check must not refuse it.
    EXPECT_EQ(portfolio("1001").value("TIP").toString(), "C");

    ASSERT_TRUE(deleteLine(db, paperSlip(80), actor(), receipt, 0).done());
    EXPECT_EQ(portfolio("1001").value("TIP").toString(), "B");
    EXPECT_EQ(portfolio("1001").value("DURUM").toString(), u("PORTFÖYDE"));
    EXPECT_TRUE(portfolio("1001").value("VERILENCARI").toString().isEmpty());
    EXPECT_EQ(count("carihareket", "ISLEMTURU = '80'"), 0);
}

TEST_F(ChequeSlipTest, aChequeAnotherSlipEndorsedMeanwhileIsRefused) {
    received();
    Receipt late = start(80);
    picked(80, late, 120, "ALFA", "1001");  // picked while still in the portfolio
    endorsed();
    const QStringList before = snapshot();
    // The late receipt still holds the row as picked() read it, with TIP B, so the refusal can
    // only come from looking at the stored cheque during the save.
    const SlipOutcome outcome = saveReceipt(db, paperSlip(80), actor(), late);
    EXPECT_EQ(outcome.kind, SlipOutcome::Kind::Refused);
    EXPECT_EQ(outcome.message, u("1001 Nolu Çek Portföyde Değil"));
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(portfolio("1001").value("VERILENCARI").toString(), "BETA");
}

TEST_F(ChequeSlipTest, oneChequeOnTwoLinesIsRefused) {
    received();
    Receipt receipt = start(80);
    picked(80, receipt, 200, "BETA", "1002");
    // Nothing is saved between the two picks, so both find the cheque in the portfolio. The save
    // refuses the slip as a whole: not even the first of the two lines is stored.
    picked(80, receipt, 200, "BETA", "1002");
    const SlipOutcome outcome = saveReceipt(db, paperSlip(80), actor(), receipt);
    EXPECT_EQ(outcome.message, u("1002 Nolu Çek Portföyde Değil"));
    EXPECT_EQ(count("cekdetay", "FISTUR = 80"), 0);
    EXPECT_EQ(portfolio("1002").value("TIP").toString(), "B");
}

TEST_F(ChequeSlipTest, anEndorsedChequesOwnLineCanNeitherGoNorChange) {
    Receipt receipt = received();
    endorsed();
    const QStringList before = snapshot();
    SlipOutcome outcome = deleteLine(db, paperSlip(27), actor(), receipt, 0);
    EXPECT_EQ(outcome.kind, SlipOutcome::Kind::Refused);
    EXPECT_TRUE(
        outcome.message.startsWith(u("Bordrodaki  Çeki Silemezsiniz !\n\r Çeki Silmek İstiyorsanız, "
                                     "\"Cari Hesaba Çek Çıkışı\"")))
        << outcome.message.toStdString();
    EXPECT_EQ(deleteReceipt(db, paperSlip(27), actor(), receipt).kind, SlipOutcome::Kind::Refused);
    receipt.lines[0].insert("TUTAR", 1300);
    outcome = saveReceipt(db, paperSlip(27), actor(), receipt);
    EXPECT_TRUE(outcome.message.startsWith(u("Bu Çek Ciro Edilmiştir, Değişiklik Yapamazsınız !")));
    EXPECT_EQ(snapshot(), before);
    // Unchanged, the line is kept as the endorsement left it while the other one changes.
    receipt.lines[0].insert("TUTAR", 1250.5);
    receipt.lines[1].insert("ACIKLAMA", u("elden"));
    ASSERT_TRUE(saveReceipt(db, paperSlip(27), actor(), receipt).done());
    // The receipt was loaded before the endorsement, so its own copy of the line is out of date.
    // Writing that copy back would return the cheque to the portfolio; C shows that the save left
    // the row alone.
    EXPECT_EQ(portfolio("1001").value("TIP").toString(), "C");
    EXPECT_EQ(portfolio("1002").value("ACIKLAMA").toString(), u("elden"));
}

TEST_F(ChequeSlipTest, aChequeGivenToTheBankAsGuaranteePostsTheBankLedger) {
    received();
    Receipt receipt = start(101);
    // Code 3 is a bank here, so the posting goes to bankahareket with that bank in FIRKOD, and the
    // last check makes sure no account is posted as well.
    picked(101, receipt, 3, u("ZİRAAT MERKEZ"), "1002");
    ASSERT_TRUE(saveReceipt(db, paperSlip(101), actor(), receipt).done());
    const QVariantMap paper = portfolio("1002");
    EXPECT_EQ(paper.value("TIP").toString(), "F");
    EXPECT_EQ(paper.value("EMANETBANKAKODU").toDouble(), 3);
    EXPECT_EQ(paper.value("EMANETBANKAADI").toString(), u("ZİRAAT MERKEZ"));
    const auto rows = db.rows("SELECT * FROM bankahareket WHERE ISLEMTURU = '101'");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].value("FIRKOD").toDouble(), 3);
    EXPECT_EQ(rows[0].value("BORC").toDouble(), 500);
    EXPECT_EQ(rows[0].value("ACIKLAMA").toString(), "CEK NO:1002 / ALFA");
    EXPECT_EQ(count("carihareket", "ISLEMTURU = '101'"), 0);
}

// The save's checks of a cheque, in their order.
struct CheckCase {
    // Becomes the end of the generated test's name, so it has to be unique and made of letters,
    // digits or underscores.
    const char* name;
    const char* column;
    QVariant emptied;
    const char* message;
};

class ChequeCheckTest : public ChequeSlipTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(ChequeCheckTest, refusesTheChequeAndWritesNothing) {
    const CheckCase& c = GetParam();
    Receipt receipt = start(27);
    cheque(27, receipt, 120, "ALFA", "1001", 100, QDate(2025, 4, 10));
    // Starts from a complete cheque and empties one column, so only the check under test can
    // refuse it.
    receipt.lines[0].insert(QString::fromLatin1(c.column), c.emptied);
    const SlipOutcome outcome = saveReceipt(db, paperSlip(27), actor(), receipt);
    EXPECT_EQ(outcome.message, u(c.message));
    EXPECT_EQ(outcome.line, 0);
    EXPECT_EQ(count("cekdetay"), 0);
    EXPECT_EQ(count("carihareket"), 0);
}

INSTANTIATE_TEST_SUITE_P(Checks, ChequeCheckTest,
                         ::testing::Values(CheckCase{"amount", "TUTAR", 0, "Tutar Girmediniz!!!!"},
                                           CheckCase{"number", "CEKNO", "", "Çek No Girmediniz!!!!"},
                                           CheckCase{"due", "VADETARIHI", QDate(),
                                                     "Vade Tarihi Girmediniz!!!!"},
                                           CheckCase{"bank", "BANKAKODU", 0, "Banka Belirtmediniz"},
                                           CheckCase{"title", "FIRADI", "", "Cari Ünvanı Boş geçemezsiniz!"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChequeSlipTest, anEndorsementsSaveAndLineDeletionLandWholeOrNotAtAll) {
    Receipt receipt;
    expectWholeOrNothing(
        [&] {
            SetUp();
            received();
            receipt = start(80);
            picked(80, receipt, 200, "BETA", "1001");
        },
        [&] { return saveReceipt(db, paperSlip(80), actor(), receipt); });
    expectWholeOrNothing(
        [&] {
            SetUp();
            received();
            // Here the endorsement is already saved when the failure is armed, so only the
            // statements of the deletion are made to fail.
            receipt = endorsed();
        },
        [&] { return deleteLine(db, paperSlip(80), actor(), receipt, 0); });
}

}  // namespace
}  // namespace zitra::cheques::test
