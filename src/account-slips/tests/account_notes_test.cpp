// The opening slip, the debit note and the credit note: each a declaration on the receipt-slip family, told
// apart by its types and sides; and the month a salary accrual marks, written with the save or not at all.
#include <QDir>
#include "account-slips/salary_accrual.h"
#include "account_slip_support.h"

#include "receipt_slip/receipt_lines.h"
#include "report/report.h"
#include "report_form/rows_dataset.h"

namespace zitra::account_slips::test {
namespace {

using namespace receipt_slip;

// The debit, credit and opening slips of these tests post to accounts 120 and 130, so both must
// exist in firma before a line names them.
class AccountNotes : public AccountSlipTest {
  protected:
    void SetUp() override {
        AccountSlipTest::SetUp();
        for (double code : {120, 130}) account(code, QStringLiteral("CARI %1").arg(code));
    }
};

// Saves one line of 500 per case and checks the ledger row and the header total together. The
// opening slip takes its type from the line's side, BORC giving '2' and ALACAK giving '1'. The
// notes always post to one column, so their cases leave the side empty.
TEST_F(AccountNotes, eachMemberPostsItsLinesUnderItsOwnTypeAndSide) {
    struct Case {
        const ReceiptProfile* profile;
        const char* side;
        const char* type;
        const char* column;
        const char* other;
        const char* header;
        const char* headerTotal;
    };
    const Case cases[] = {
        {&openingSlip(), "BORC", "2", "BORC", "ALACAK", "cariacilisana", "BORC"},
        {&openingSlip(), "ALACAK", "1", "ALACAK", "BORC", "cariacilisana", "ALACAK"},
        {&debitNote(), "", "25", "BORC", "ALACAK", "borcdekontana", "TUTAR"},
        {&creditNote(), "", "24", "ALACAK", "BORC", "alacakdekontana", "TUTAR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.header) + " " + c.type);
        // The framework has already called SetUp once for the whole test. Calling it again empties
        // the tables between cases; without it the second case would count two ledger rows.
        SetUp();
        Receipt receipt = start(*c.profile);
        line(*c.profile, receipt, 120, c.side, 500);
        ASSERT_TRUE(saveReceipt(db, *c.profile, actor(), receipt).done());
        EXPECT_EQ(count("carihareket"), 1);
        // The three texts go in with one call and the document type with a second, which fills the
        // %4 that is left. The condition also demands 0 in the opposite column, so an amount
        // posted on both sides would not be counted.
        EXPECT_EQ(
            count("carihareket", QStringLiteral("ISLEMTURU = '%1' AND %2 = 500 AND %3 = 0 AND TUTAR = 500 "
                                                "AND KAYNAKFISTUR = %4 AND ONAY = 0")
                                     .arg(u(c.type), u(c.column), u(c.other))
                                     .arg(c.profile->documentType)),
            1);
        // The header keeps its total in a column that depends on the member: TUTAR for the notes,
        // BORC or ALACAK for the opening slip.
        EXPECT_EQ(value(QStringLiteral("SELECT %1 FROM %2").arg(u(c.headerTotal), u(c.header))).toDouble(),
                  500);
    }
}

// Turning the side changes the row's ISLEMTURU from '1' to '2'. A save that looked for its row
// only under the new type would add a second one and leave the old credit standing, so both types
// are counted.
TEST_F(AccountNotes, aSavedOpeningLineTurnedToTheOtherSideKeepsOneRowUnderTheNewType) {
    Receipt receipt = start(openingSlip());
    line(openingSlip(), receipt, 120, "ALACAK", 500);
    ASSERT_TRUE(saveReceipt(db, openingSlip(), actor(), receipt).done());
    receipt.lines[0].insert("TIPI", u("BORC"));
    // The same receipt object is saved again, so this is a change to the stored slip and not a
    // second slip.
    ASSERT_TRUE(saveReceipt(db, openingSlip(), actor(), receipt).done());
    EXPECT_EQ(count("carihareket", "ISLEMTURU = '1'"), 0);
    EXPECT_EQ(count("carihareket", "ISLEMTURU = '2' AND BORC = 500"), 1);
}

TEST_F(AccountNotes, aDebitNoteSavedAgainUpdatesItsRowAndNamesWhoChangedIt) {
    Receipt receipt = start(debitNote());
    line(debitNote(), receipt, 120, "", 150);
    ASSERT_TRUE(saveReceipt(db, debitNote(), actor(), receipt).done());
    // The slip was started at rate 1, so the TL amount and the currency amount are raised together
    // to stay equal.
    receipt.lines[0].insert("TUTAR", 200);
    receipt.lines[0].insert("DOVIZTUTAR", 200);
    ASSERT_TRUE(saveReceipt(db, debitNote(), actor(QStringLiteral("A"), u("Mehmet")), receipt).done());
    EXPECT_EQ(count("carihareket"), 1);
    // KKULLANICI keeps the user of the first save, while DKULLANICI takes the user of the second.
    EXPECT_EQ(count("carihareket",
                    "ISLEMTURU = '25' AND BORC = 200 AND KKULLANICI = 'Yönetici' AND DKULLANICI = 'Mehmet'"),
              1);
    EXPECT_EQ(value("SELECT TUTAR FROM borcdekontana").toDouble(), 200);
}

// At rate 30 the lines are 10 x 30 = 300 and 20 x 30 = 600. The header must then hold 10 + 20 = 30
// in currency and 300 + 600 = 900 in TL, each summed from its own column.
TEST_F(AccountNotes, aForeignCurrencyNoteStoresTheSumOfItsCurrencyAmounts) {
    Receipt receipt = start(debitNote(), 30);
    line(debitNote(), receipt, 120, "", 300, 10);
    line(debitNote(), receipt, 130, "", 600, 20);
    ASSERT_TRUE(saveReceipt(db, debitNote(), actor(), receipt).done());
    EXPECT_EQ(value("SELECT DOVIZTUTAR FROM borcdekontana").toDouble(), 30);
    EXPECT_EQ(value("SELECT TUTAR FROM borcdekontana").toDouble(), 900);
}

TEST_F(AccountNotes, aNeverSavedSlipIsDeletedByEveryoneAndASavedOneOnlyBySOrA) {
    for (const ReceiptProfile* profile : {&openingSlip(), &debitNote()}) {
        SetUp();
        Receipt fresh = start(*profile);
        line(*profile, fresh, 120, "BORC", 5);
        // This slip has no stored rows yet, so the role "N" is enough to drop it.
        EXPECT_TRUE(deleteReceipt(db, *profile, actor("N"), fresh).done());
        Receipt saved = start(*profile);
        line(*profile, saved, 120, "BORC", 5);
        ASSERT_TRUE(saveReceipt(db, *profile, actor(), saved).done());
        // The same role is refused once the slip is stored, and the ledger row counted below shows
        // that the refusal removed nothing.
        EXPECT_EQ(deleteReceipt(db, *profile, actor("N"), saved).message, u("Kayıt Silme Yetkiniz Yok"));
        EXPECT_EQ(count("carihareket"), 1);
    }
}

// Runs a changing save with a failure at each of its statements in turn. One save moves a line to
// another account and drops a line, and on the opening slip it also turns a side, so updates and
// removals are both interrupted.
TEST_F(AccountNotes, everyStatementOfANoteSaveLandsWholeOrNotAtAll) {
    for (const ReceiptProfile* profile : {&debitNote(), &creditNote(), &openingSlip()}) {
        SetUp();
        Receipt first = start(*profile);
        line(*profile, first, 120, "BORC", 100);
        line(*profile, first, 130, "ALACAK", 50);
        ASSERT_TRUE(saveReceipt(db, *profile, actor(), first).done());
        // Both lambdas share this receipt by reference: the reset refills it from the saved copy
        // before each run, so an attempt never starts from what a failed one left in it.
        Receipt working;
        expectWholeOrNothing([&] { return saveReceipt(db, *profile, actor(), working); },
                             [&] {
                                 working = first;
                                 working.lines[0].insert("FIRKOD", 130);  // another account
                                 working.lines[1].insert("FIRKOD", 0);    // dropped
                                 if (profile->sides.enabled)
                                     working.lines[0].insert("TIPI", u("ALACAK"));  // another side
                             });
        // Of the two saved lines the second was dropped and the first moved from 120 to 130, so
        // one row on 130 is all that may remain.
        EXPECT_EQ(count("carihareket"), 1);
        EXPECT_EQ(count("carihareket", "FIRKOD = 130"), 1);
    }
}

// SetUp is inherited unchanged, so no accounts exist until a test adds its own staff.
class SalaryAccrual : public AccountSlipTest {
  protected:
    // Adds an account of the kind PERSONEL whose salary stands in CEKBAKIYE. Tests vary the salary
    // and DURUMU to see which cards are offered.
    void staff(double code, const char* name, double salary, const char* state = "Aktif") {
        db.exec(
            "INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, DURUMU, HESAPTURADI, CEKBAKIYE, DOVIZCINSI) "
            "VALUES (?, ?, ?, ?, 'PERSONEL', ?, 'TL')",
            {company(), code, u(name), u(state), salary});
    }
    // Builds the credit note that a request for March 2024 leads to, without saving it. The test
    // then decides whether the save succeeds, and with it whether the month is marked.
    Receipt reminderSlip() {
        session::DocumentOpenRequest request;
        request.ACIKLAMA = u("Mart");
        request.FIRKOD = 2024;
        QVariantMap header = creditNote().headerDefaults;
        header.insert("DOVIZTURU", u("TL"));
        header.insert("FISTAR", QDate(2024, 3, 31));
        std::function<void(db::Database&)> alsoSaved;
        // This has to come before startReceipt, which is handed the header with the description
        // already in it. The callback travels separately and is attached to the receipt
        // afterwards.
        startSalaryAccrual(request, header, alsoSaved);
        Receipt receipt = startReceipt(db, creditNote(), actor(), header);
        receipt.alsoSaved = alsoSaved;
        return receipt;
    }
};

// BEKIR drops out because the salary is 0 and DURSUN because the state is Pasif. CEMAL is inserted
// before AHMET, so the expected order can't come from the order of insertion.
TEST_F(SalaryAccrual, onlyActiveStaffWithASalaryAreOfferedInNameOrder) {
    staff(501, "CEMAL", 2500);
    staff(502, "BEKIR", 0);
    staff(503, "AHMET", 1000);
    staff(504, "DURSUN", 3000, "Pasif");
    QStringList names;
    for (const QVariantMap& card : salaryCards(db, company())) names << card.value("FIRMAADI").toString();
    EXPECT_EQ(names, QStringList({u("AHMET"), u("CEMAL")}));
}

TEST_F(SalaryAccrual, theReminderSlipNamesTheMonthAndMarksItOnceWithACompletedSave) {
    staff(501, "AHMET", 1000);
    Receipt receipt = reminderSlip();
    // The two spaces after the month come from the fixed text that is joined to it, and the
    // comparison is exact.
    EXPECT_EQ(receipt.header.value("ACIKLAMA").toString(), u("Mart  AYI MAAŞI"));
    // An amount of 0 makes the first save a refused one, which must leave maas empty even though
    // the callback is already attached.
    line(creditNote(), receipt, 501, "", 0);
    EXPECT_EQ(saveReceipt(db, creditNote(), actor(), receipt).message, u("TL Tutarı Boş geçilemez!"));
    EXPECT_EQ(count("maas"), 0);
    receipt.lines[0].insert("TUTAR", 1000);
    receipt.lines[0].insert("DOVIZTUTAR", 1000);
    ASSERT_TRUE(saveReceipt(db, creditNote(), actor(), receipt).done());
    // The second save of the same receipt must neither add another month row nor another ledger
    // row, so both counts below stay at 1.
    ASSERT_TRUE(saveReceipt(db, creditNote(), actor(), receipt).done());
    EXPECT_EQ(count("maas", "AY = 'Mart' AND YIL = '2024'"), 1);
    EXPECT_EQ(count("carihareket", "ISLEMTURU = '24' AND ALACAK = 1000"), 1);
}

// Guards against a save that sends statements per line: the number of statements must be the same
// for 2 lines and for 500.
TEST_F(SalaryAccrual, aNoteOfFiveHundredSalariesSavesInAsManyStatementsAsOneOfTwo) {
    for (int i = 0; i < 500; ++i) staff(1000 + i, "PERSONEL", 1000 + i);
    const auto statementsOfSave = [&](int lines) {
        Receipt receipt = reminderSlip();
        for (int i = 0; i < lines; ++i) line(creditNote(), receipt, 1000 + i, "", 1000 + i);
        // With 0 no statement is made to fail, but the count starts anew. It is called after the
        // lines are filled, so only the statements of the save itself are counted.
        db.failStatementAt(0);
        EXPECT_TRUE(saveReceipt(db, creditNote(), actor(), receipt).done());
        return db.statementCount();
    };
    statementsOfSave(2);  // the first save fills what the data layer keeps per connection
    EXPECT_EQ(statementsOfSave(2), statementsOfSave(500));
    // Each call starts and saves a slip of its own, so the rows of the warm-up, the second small
    // save and the large one add up to 504.
    EXPECT_EQ(count("carihareket", "ISLEMTURU = '24'"), 2 + 2 + 500);
}

// ACIKLAMA is left empty while FIRKOD holds a number that could pass for a year. The empty month
// alone must stop the accrual, leaving the callback unset and the header without a description.
TEST_F(SalaryAccrual, aSlipOpenedByAnyoneElseMarksNoMonth) {
    session::DocumentOpenRequest request;  // the list, the account browser, a sales document
    request.FIRKOD = 2024;
    QVariantMap header;
    std::function<void(db::Database&)> alsoSaved;
    startSalaryAccrual(request, header, alsoSaved);
    EXPECT_FALSE(alsoSaved);
    EXPECT_FALSE(header.contains("ACIKLAMA"));
}

struct Delivered {
    const char* file;
    // Held as a function, so the profile is fetched when a case runs or is named, not stored in
    // the parameter.
    const ReceiptProfile& (*profile)();
};

class DeliveredTemplate : public ::testing::TestWithParam<Delivered> {};

// Each member's delivered template reads only what its print hands it (the payment plans' template reads
// the credit note through its own band).
TEST_P(DeliveredTemplate, namesOnlyFieldsThePrintHands) {
    const ReceiptProfile& profile = GetParam().profile();
    QStringList headerFields = profile.headerColumns;
    // The print hands these two names besides the profile's own columns; they are added only where
    // the profile lacks them, so no field name appears twice.
    for (const char* shown : {"SATICIADI", "SIRKETADI"})
        if (!headerFields.contains(QLatin1String(shown)))
            headerFields << QString::fromLatin1(shown);
    // Only a few fields carry a value. The others are still declared through the field list, which
    // is what the check for missing names needs.
    const QVariantMap header{{"FISTUR", profile.documentType}, {"FISNO", 1}, {"MAKBUZNO", 1}, {"TUTAR", 100}};
    const std::vector<QVariantMap> lines{
        {{"FIRKOD", 1}, {"FIRADI", "CARI"}, {"TIPI", "BORC"}, {"TUTAR", 100}}};
    report::Report report;
    const QString path =
        QDir(zitra::testing::sourceDir())
            .filePath(QStringLiteral("share/WRAPOR/") + QString::fromLatin1(GetParam().file));
    ASSERT_TRUE(report.load(path)) << path.toStdString();
    // The templates address their data by the names stkfist for the header and stkdett for the
    // lines, so the datasets must be registered under exactly these.
    report.setDataset("stkfist", std::make_shared<report_form::RowsDataset>(
                                     headerFields, std::vector<QVariantMap>{header}));
    report.setDataset("stkdett", std::make_shared<report_form::RowsDataset>(profile.lineColumns, lines));
    EXPECT_TRUE(report.prepare());
    QStringList missing = report.missingNames();
    // The payment plans' template tells its own lines from a credit note's by their due date.
    if (QString::fromLatin1(GetParam().file) == QLatin1String("alacakmakbuzu.prt"))
        missing.removeAll(QStringLiteral("stkdett.VADETARIHI"));
    EXPECT_TRUE(missing.isEmpty()) << missing.join(", ").toStdString();
    // A template that printed nothing could also have no missing names, so the page must show the
    // account name and the amount, 100 formatted as "100,00".
    const QStringList printed = report.prepared().texts(0);
    EXPECT_TRUE(printed.contains(QStringLiteral("CARI"))) << printed.join('|').toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("100,00"))) << printed.join('|').toStdString();
}

// The header table serves as the case's name. The framework needs names that are unique within the
// suite, and the four profiles have four different header tables.
INSTANTIATE_TEST_SUITE_P(
    Files, DeliveredTemplate,
    ::testing::Values(Delivered{"virman.prt", &transferSlip}, Delivered{"devir.prt", &openingSlip},
                      Delivered{"borcdekontu.prt", &debitNote}, Delivered{"alacakmakbuzu.prt", &creditNote}),
    [](const auto& info) { return std::string(info.param.profile().headerTable.toStdString()); });

}  // namespace
}  // namespace zitra::account_slips::test
