// The received service invoices (from a supplier, 110, and from a bank, 125): their lines, save, cancel,
// undo and delete run without a window against the real database. Their lines are service cards on the
// entry side; the supplier's invoice credits the supplier's account, the bank's the bank account's ledger.
#include <gtest/gtest.h>

#include "documents/family/line_commands.h"
#include "documents/family/slip_delete.h"
#include "documents/family/slip_save.h"
#include "documents/family/tests/documents_test_support.h"
#include "documents/family/tests/proven_whole.h"
#include "documents/service-invoice/received_service_invoices.h"
#include "documents/service-invoice/service_invoice.h"
#include "documents/service-invoice/tests/service_invoice_test_support.h"
#include "testing/scripted_prompter.h"

using namespace zitra::documents;
using namespace zitra::documents::test;
using zitra::session::Answer;
using zitra::testing::ScriptedPrompter;
using zitra::testing::testDatabase;

namespace {

// The rows of a movement in a ledger table, and the sum of one of their columns.
int rowsOf(const char* table, const QString& movement, double account) {
    // The table name is put into the text because a placeholder can stand for a value only, not
    // for a table. The movement is compared as text, so the tests pass "110" and not 110.
    return int(storedNumber(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE SIRKOD = ? AND FIRKOD = ? AND "
                                           "ISLEMTURU = ?")
                                .arg(table),
                            {company(), account, movement}));
}

// COALESCE turns the NULL that SUM gives over no rows into 0. A result of 0 therefore does not
// tell an absent row from a row of no amount; where that matters the tests ask rowsOf as well.
double sumOf(const char* table, const char* column, const QString& movement, double account) {
    return storedNumber(
        QStringLiteral("SELECT COALESCE(SUM(%1), 0) FROM %2 WHERE SIRKOD = ? AND FIRKOD = ? AND "
                       "ISLEMTURU = ?")
            .arg(column, table),
        {company(), account, movement});
}

// The tables whose snapshots are compared before and after a refused command. A table missing here
// could change without a test noticing it.
const QStringList kTables{"stkfis",       "stkdet", "hizmetkarti",    "firma", "carihareket",
                          "bankahareket", "banka",  "silinenurunler", "cop",   "log"};

// The common start of each test: two services, two suppliers and one bank account in cleared
// tables, with a prompter that takes the expected questions. A test that needs a second start
// makes a new Fixture, which clears the tables again.
struct Fixture {
    ScriptedPrompter prompter;

    Fixture() {
        clearDocuments();
        // Cleared before the inserts below, since the tests count rows over whole tables and a row
        // left by an earlier test would spoil the count.
        zitra::testing::clearTables(
            {"log", "silinenurunler", "cop", "parametreler", "banka", "bankahareket"});
        // The amounts of most tests come from this card: 4 at 50 is 200 net, 18% VAT adds 36, and
        // the total is 236. H2 has another price, so that a line moved to the wrong card shows in
        // the sums.
        insertService("H1", "NAKLİYE", {{"BIRIM", "SEFER"}, {"KDV", 18.0}, {"ALISFIYAT", 50.0}});
        insertService("H2", "HAMMALİYE", {{"KDV", 18.0}, {"ALISFIYAT", 70.0}});
        insertAccount(100, "TEDARİKÇİ A", {{"DOVIZCINSI", "TL"}, {"DURUMU", "Aktif"}});
        insertAccount(200, "TEDARİKÇİ B", {{"DOVIZCINSI", "TL"}, {"DURUMU", "Aktif"}});
        // A bank account without a currency, and an account card of the same code that must stay untouched.
        testDatabase().exec(
            "INSERT INTO banka (SIRKOD, KODU, ADI, SEHIR) VALUES (?, 3, 'ZİRAAT ŞUBE', 'ADANA')",
            {company()});
        insertAccount(3, "AYNI KODLU CARİ", {{"DOVIZCINSI", "TL"}});
    }

    // A fixed date and time keep the commands independent of the day the tests run. The class-name
    // check accepts every name that is not empty.
    CommandServices services() {
        return {prompter, QDateTime(QDate(2026, 3, 10), QTime(10, 30)),
                [](const QString& className) { return !className.isEmpty(); }};
    }

    // An invoice as it stands once the account is chosen: slipNew comes first, as it starts the
    // document the account is entered into. EXPECT is used because ASSERT can leave only a
    // function that returns void.
    std::unique_ptr<DocumentEditor> newInvoice(double type = kReceivedServiceInvoiceType,
                                               double account = 100) {
        auto editor = std::make_unique<DocumentEditor>(testDatabase(), serviceInvoiceProfile(type), login());
        editor->slipNew();
        EXPECT_TRUE(editor->accountEnter(account).found);
        return editor;
    }

    // Loads the invoice into a fresh editor by its type, number and account. The next command then
    // works on what the database holds and not on what the first editor still remembers.
    std::unique_ptr<DocumentEditor> reopen(const DocumentEditor& saved) {
        auto editor = std::make_unique<DocumentEditor>(testDatabase(),
                                                       serviceInvoiceProfile(saved.profile().type), login());
        EXPECT_TRUE(editor->openExisting(saved.header().num("FISNO"), saved.header().num("FIRKOD")));
        return editor;
    }
};

CommandResult save(Fixture& f, DocumentEditor& editor) {
    return slipSave(editor, f.services());
}

// An invoice of 4 H1, saved and loaded again: 200 net on the card and 236 on the account or bank
// ledger. The tests of delete and cancel start from it.
std::unique_ptr<DocumentEditor> savedInvoice(Fixture& f, double type = kReceivedServiceInvoiceType,
                                             double account = 100) {
    auto editor = f.newInvoice(type, account);
    enterService(*editor, QStringLiteral("H1"), 4);
    EXPECT_TRUE(save(f, *editor).done());
    return f.reopen(*editor);
}

}  // namespace

TEST(ReceivedServiceSave, theSupplierIsCreditedAndTheCardTakesTheEntry) {
    Fixture f;
    auto editor = f.newInvoice();
    // A new supplier invoice starts on credit, which is why the save below asks for no payment
    // slip.
    EXPECT_EQ(editor->header().text("ODMTURU"), QStringLiteral("VERESİYE"));
    const int row = enterService(*editor, QStringLiteral("H1"), 4);
    const DocRow& line = editor->lines()[std::size_t(row)];
    EXPECT_EQ(line.text("TIP"), QStringLiteral("Hizmet"));
    EXPECT_DOUBLE_EQ(line.num("TUTAR"), 200);
    EXPECT_DOUBLE_EQ(line.num("KDVTUT"), 36);
    EXPECT_DOUBLE_EQ(editor->totalsCalc().grandTotal, 236);
    editor->header().set("ACIKLAMA", QStringLiteral("MART NAKLİYESİ"));
    const CommandResult result = save(f, *editor);
    ASSERT_TRUE(result.done()) << result.message.toStdString();
    EXPECT_FALSE(result.payment.has_value());

    // The card takes quantity and net amount without VAT: 4 and 200, so the average purchase price
    // is 200 / 4 = 50. The account takes the total with VAT, 236.
    EXPECT_DOUBLE_EQ(serviceValue("GIRMIK"), 4);
    EXPECT_DOUBLE_EQ(serviceValue("GIRISLERINTUTARI"), 200);
    EXPECT_DOUBLE_EQ(serviceValue("ORTALISFIYATI"), 50);
    EXPECT_DOUBLE_EQ(serviceValue("CIKMIK"), 0);
    EXPECT_DOUBLE_EQ(accountValue("ALACAK"), 236);
    EXPECT_DOUBLE_EQ(accountValue("BORC"), 0);
    EXPECT_EQ(storedText("SELECT RUTTIPI FROM firma WHERE FIRKOD = 100"), QStringLiteral("A"));
    // The row is counted before its sums are read, so the 236 is known to come from one row and
    // the 0 on the debit side from a row that exists.
    EXPECT_EQ(rowsOf("carihareket", "110", 100), 1);
    EXPECT_DOUBLE_EQ(sumOf("carihareket", "ALACAK", "110", 100), 236);
    EXPECT_DOUBLE_EQ(sumOf("carihareket", "BORC", "110", 100), 0);
    EXPECT_EQ(storedText("SELECT BNO FROM carihareket WHERE ISLEMTURU = '110'"), QStringLiteral("A"));
    // The ledger's text is the invoice's description with the document number joined on directly,
    // without a space between them.
    EXPECT_EQ(storedText("SELECT ACIKLAMA FROM carihareket WHERE ISLEMTURU = '110'"),
              QStringLiteral("MART NAKLİYESİFisno No:=1"));
    EXPECT_DOUBLE_EQ(storedNumber("SELECT KAYNAKFISTUR FROM carihareket WHERE ISLEMTURU = '110'"), 110);
    EXPECT_DOUBLE_EQ(storedNumber("SELECT FISTUR FROM stkfis"), 110);
    // An invoice of a service writes no audit rows, and a supplier's invoice must leave the bank's
    // ledger alone.
    EXPECT_DOUBLE_EQ(storedNumber("SELECT COUNT(*) FROM log"), 0);
    EXPECT_DOUBLE_EQ(storedNumber("SELECT COUNT(*) FROM bankahareket"), 0);
}

TEST(ReceivedServiceSave, aCashPaymentOpensItsSlipAfterTheSaveAndARefusedSaveOpensNone) {
    struct Case {
        const char* paymentType;
        const char* slip;  // empty: none
    } cases[] = {{"NAKİT ÖDEME", "TodemeGirisi"},
                 {"KREDİ KARTI", "Tkredikartiodeme"},
                 {"SENETLİ ÖDEME", "Tsenetdetay"},
                 {"ÇEKLE ÖDEME", "Tcekdetay"},
                 {"VERESİYE", ""},
                 {"AÇIK ÖDEME", ""}};
    // A Fixture for each payment type, so that each invoice is the first one and no balance is
    // carried from case to case.
    for (const Case& c : cases) {
        Fixture f;
        auto editor = f.newInvoice();
        editor->header().set("ODMTURU", QString::fromUtf8(c.paymentType));
        enterService(*editor, QStringLiteral("H1"), 4);
        const CommandResult result = save(f, *editor);
        ASSERT_TRUE(result.done()) << c.paymentType;
        if (QByteArray(c.slip).isEmpty()) {
            EXPECT_FALSE(result.payment.has_value()) << c.paymentType;
            continue;
        }
        // ASSERT and not EXPECT: the lines below read the optional, which must not be done while
        // it is empty.
        ASSERT_TRUE(result.payment.has_value()) << c.paymentType;
        EXPECT_EQ(result.payment->className, QString::fromLatin1(c.slip));
        EXPECT_DOUBLE_EQ(result.payment->request.FIRKOD, 100);
        // The slip is asked to pay the total with VAT, 236, and not the net 200.
        EXPECT_DOUBLE_EQ(result.payment->request.TUTAR, 236) << c.paymentType;
    }

    Fixture f;
    auto editor = f.newInvoice();
    editor->header().set("ODMTURU", QStringLiteral("NAKİT ÖDEME"));
    enterService(*editor, QStringLiteral("H1"), 4);
    // The quantity is set to 0 only after the service is entered, so the line names a card and the
    // refusal can come from the quantity alone.
    setCell(*editor, 0, "MIKTAR", 0);
    const QStringList before = tableSnapshot(kTables);
    const CommandResult refused = save(f, *editor);
    EXPECT_FALSE(refused.done());
    EXPECT_EQ(refused.message, QStringLiteral("NAKLİYE  Miktar Girmediniz "));
    EXPECT_FALSE(refused.payment.has_value());
    EXPECT_EQ(tableSnapshot(kTables), before);
    // The refused line stays in the editor, so the user can correct it and save again.
    EXPECT_EQ(editor->lines().size(), 1u);
}

TEST(ReceivedServiceSave, theCardsMoveByWhatTheLastSaveApplied) {
    Fixture f;
    insertService("H3", "DANIŞMANLIK", {{"KDV", 18.0}, {"ALISFIYAT", 1000.0}});
    auto editor = f.newInvoice();
    const int row = enterService(*editor, QStringLiteral("H3"), 1);
    // A discount of 10% on 1000 leaves 900. The card takes the amount after the discount.
    setCell(*editor, row, "ISK3", 10);
    ASSERT_TRUE(save(f, *editor).done());
    EXPECT_DOUBLE_EQ(serviceValue("GIRISLERINTUTARI", "H3"), 900);
    auto again = f.reopen(*editor);
    // TUTAR is the amount before the discount, so it shows 1100 while the card is to take 1100
    // less 10%, which is 990. A save that added this without taking the earlier 900 back would
    // leave 1890 on the card.
    setCell(*again, 0, "FIYATI", 1100);
    EXPECT_DOUBLE_EQ(again->lines()[0].num("TUTAR"), 1100);
    ASSERT_TRUE(save(f, *again).done());
    // The net went from 900 to 990.
    EXPECT_DOUBLE_EQ(serviceValue("GIRISLERINTUTARI", "H3"), 990);

    // Another service on the saved line: the first card loses what it took, the second takes the line.
    auto saved = savedInvoice(f);
    DocRow& line = saved->lines()[0];
    // Changing the code alone changes only the cell; lineLookupCode then reads the card of H2 and
    // brings its price of 70 into the line.
    line.set("MALKODU", QStringLiteral("H2"));
    ASSERT_EQ(saved->lineLookupCode(0), DocumentEditor::LineResult::Updated);
    EXPECT_DOUBLE_EQ(saved->lines()[0].num("FIYATI"), 70);
    // The quantity is entered again after the lookup, so that the expected 4 x 70 = 280 does not
    // rest on what the lookup leaves in the cell.
    setCell(*saved, 0, "MIKTAR", 4);
    ASSERT_TRUE(save(f, *saved).done());
    // The first card returns to 0 in quantity and amount: the save takes back what the stored line
    // gave to H1, although the line in the editor now names H2.
    EXPECT_DOUBLE_EQ(serviceValue("GIRMIK", "H1"), 0);
    EXPECT_DOUBLE_EQ(serviceValue("GIRISLERINTUTARI", "H1"), 0);
    EXPECT_DOUBLE_EQ(serviceValue("GIRMIK", "H2"), 4);
    EXPECT_DOUBLE_EQ(serviceValue("GIRISLERINTUTARI", "H2"), 280);
}

// Each case spoils a good start in one way and expects the message of that check.
TEST(ReceivedServiceSave, refusalsLeaveEverythingAsItWas) {
    struct Case {
        const char* name;
        std::function<void(Fixture&, DocumentEditor&)> spoil;
        const char* message;
    } cases[] = {
        {"no line", [](Fixture&, DocumentEditor& e) { e.appendLine(); },
         "Faturada İşlem Hareketi Yapılmamış Faturayı Kayıt Edemezsiniz"},
        {"the card is gone",
         [](Fixture&, DocumentEditor& e) {
             enterService(e, QStringLiteral("H1"), 1);
             testDatabase().exec("DELETE FROM hizmetkarti WHERE KODU = 'H1'");
         },
         "Girilen Hizmet Kaydında Bulunmamakta! Lütfen Stoğunuzu Kontrol Ediniz."},
        {"the account is gone",
         [](Fixture&, DocumentEditor& e) {
             enterService(e, QStringLiteral("H1"), 1);
             testDatabase().exec("DELETE FROM firma WHERE FIRKOD = 100");
         },
         "Cari Kaydı Bulunamadı"},
    };
    for (const Case& c : cases) {
        Fixture f;
        auto editor = f.newInvoice();
        c.spoil(f, *editor);
        // Taken after the spoiling, so the rows deleted by the case itself are not counted as a
        // change made by the save.
        const QStringList before = tableSnapshot(kTables);
        EXPECT_EQ(save(f, *editor).message, QString::fromUtf8(c.message)) << c.name;
        EXPECT_EQ(tableSnapshot(kTables), before) << c.name;
    }
}

TEST(ReceivedServiceSave, negativeEntriesBecomeZero) {
    Fixture f;
    auto editor = f.newInvoice();
    const int row = enterService(*editor, QStringLiteral("H1"), 4);
    // Each column is tried in turn on the same line. The value is expected to be 0 at once, in the
    // editor, without a save.
    for (const char* column : {"MIKTAR", "FIYATI", "TUTAR"}) {
        setCell(*editor, row, column, -5);
        EXPECT_DOUBLE_EQ(editor->lines()[std::size_t(row)].num(column), 0) << column;
    }
}

TEST(ReceivedServiceSave, twoNewInvoicesTakeTheirOwnNumbersBesideAnIssuedOne) {
    Fixture f;
    // All three are opened before one of them is saved, as on several workplaces at once. The
    // numbers run by document type: the received ones take 1 and 2, and the issued one has its own
    // 1.
    auto issued = f.newInvoice(kIssuedServiceInvoiceType);
    auto first = f.newInvoice();
    auto second = f.newInvoice();
    EXPECT_DOUBLE_EQ(first->header().num("FISNO"), 1);
    EXPECT_DOUBLE_EQ(second->header().num("FISNO"), 2);
    EXPECT_DOUBLE_EQ(issued->header().num("FISNO"), 1);
    enterService(*issued, QStringLiteral("H1"), 1);
    enterService(*first, QStringLiteral("H1"), 1);
    enterService(*second, QStringLiteral("H2"), 1);
    // Saved in the reverse of the order in which they were numbered, so the number must come from
    // the opening and not from the save.
    ASSERT_TRUE(save(f, *second).done());
    ASSERT_TRUE(save(f, *first).done());
    ASSERT_TRUE(save(f, *issued).done());
    EXPECT_DOUBLE_EQ(storedNumber("SELECT COUNT(*) FROM stkfis WHERE FISTUR = 110"), 2);
    EXPECT_DOUBLE_EQ(storedNumber("SELECT COUNT(*) FROM stkfis WHERE FISTUR = 120 AND FISNO = 1"), 1);
    // The two directions stay apart on the card of H1: one received and one issued, not a net of
    // 0.
    EXPECT_DOUBLE_EQ(serviceValue("GIRMIK"), 1);
    EXPECT_DOUBLE_EQ(serviceValue("CIKMIK"), 1);
    // H1 gives 50 + 18% = 59 and H2 gives 70 + 18% = 82.6. The sum is compared with a tolerance
    // because 82.6 has no exact binary form.
    EXPECT_NEAR(accountValue("ALACAK"), 59 + 82.6, 1e-9);
    EXPECT_DOUBLE_EQ(accountValue("BORC"), 59);
}

TEST(ReceivedServiceCancel, theCancelDebitsTheSupplierAndTheUndoPutsItBack) {
    Fixture f;
    auto editor = f.newInvoice();
    enterService(*editor, QStringLiteral("H1"), 4);
    editor->header().set("ACIKLAMA", QStringLiteral("NAKLİYE"));
    ASSERT_TRUE(save(f, *editor).done());
    // A balance that this invoice alone does not explain. The cancel must take off 236 and the
    // undo must add it again, 1000 to 764 and back; a balance rebuilt from this invoice would miss
    // the rest.
    testDatabase().exec("UPDATE firma SET ALACAK = 1000 WHERE FIRKOD = 100");
    // A cancelled purchase invoice of the same account and number keeps its own cancel row.
    testDatabase().exec(
        "INSERT INTO carihareket (SIRKOD, FIRKOD, FISNO, ISLEMTURU, KAYNAKFISTUR, BORC, ACIKLAMA) "
        "VALUES (?, 100, 1, '43', 10, 55, 'ALIŞ FATURASI İPTALİ')",
        {company()});

    // The cancel works on the stored invoice, loaded again after the balance was changed behind
    // the first editor.
    auto saved = f.reopen(*editor);
    f.prompter.expectQuestion("İPTAL etmek", Answer::Yes);
    ASSERT_TRUE(slipCancel(*saved, f.services()).done());
    EXPECT_DOUBLE_EQ(accountValue("ALACAK"), 764);
    // The source type is part of the condition because the row of the purchase invoice has the
    // same movement, account and number. The %1 is filled anew at each use, as arg returns a new
    // string and leaves this one as it is.
    const QString cancelRow = QStringLiteral(
        "SELECT %1 FROM carihareket WHERE ISLEMTURU = '43' AND KAYNAKFISTUR = 110 AND FIRKOD = 100");
    // The ledger gets a debit row of its own for the cancel, while the account card loses the
    // amount from its credit.
    EXPECT_DOUBLE_EQ(storedNumber(cancelRow.arg("BORC")), 236);
    EXPECT_EQ(storedText(cancelRow.arg("BNO")), QStringLiteral("B"));
    EXPECT_DOUBLE_EQ(storedNumber("SELECT IPTAL FROM stkfis"), 1);
    EXPECT_EQ(storedText("SELECT ACIKLAMA FROM stkfis"), QStringLiteral("Fatura İptali - NAKLİYE"));
    // The card keeps the invoice; a cancelled invoice takes no change.
    EXPECT_DOUBLE_EQ(serviceValue("GIRMIK"), 4);
    auto cancelled = f.reopen(*saved);
    EXPECT_EQ(save(f, *cancelled).message,
              QStringLiteral("İptal edilmiş Fatura üzerinde değişiklik yapamazsınız!"));

    // The same command undoes the cancel: on a cancelled invoice slipCancel asks the other
    // question, so the expected text also proves which way it goes.
    f.prompter.expectQuestion("İPTALİNİ Geri Almak", Answer::Yes);
    ASSERT_TRUE(slipCancel(*cancelled, f.services()).done());
    EXPECT_DOUBLE_EQ(accountValue("ALACAK"), 1000);
    EXPECT_DOUBLE_EQ(storedNumber("SELECT IPTAL FROM stkfis"), 0);
    EXPECT_EQ(storedText("SELECT ACIKLAMA FROM stkfis"), QStringLiteral("NAKLİYE"));
    // One cancel row remains, and the next check shows by its source type 10 that it is the
    // purchase invoice's. An undo that deleted by account and number alone would have taken it
    // too.
    EXPECT_EQ(rowsOf("carihareket", "43", 100), 1);
    EXPECT_DOUBLE_EQ(storedNumber("SELECT KAYNAKFISTUR FROM carihareket WHERE ISLEMTURU = '43'"), 10);
    EXPECT_EQ(rowsOf("carihareket", "110", 100), 1);
}

TEST(ReceivedServiceCancel, anInvoiceOfNoAmountIsCancelled) {
    Fixture f;
    // A card without a purchase price gives a line of 0, so the invoice has a total of 0.
    insertService("H0", "BEDELSİZ", {{"KDV", 18.0}});
    auto editor = f.newInvoice();
    enterService(*editor, QStringLiteral("H0"), 1);
    ASSERT_TRUE(save(f, *editor).done());
    auto saved = f.reopen(*editor);
    f.prompter.expectQuestion("İPTAL etmek", Answer::Yes);
    // The cancel has no amount to move here, yet it must still mark the invoice as cancelled.
    ASSERT_TRUE(slipCancel(*saved, f.services()).done());
    EXPECT_DOUBLE_EQ(storedNumber("SELECT IPTAL FROM stkfis"), 1);
}

TEST(ReceivedServiceDelete, aRevertedLineDeleteKeepsTheLineAndADeleteOfAnEmptiedGridTakesTheStoredLines) {
    Fixture f;
    auto saved = savedInvoice(f);
    // The first half: the deleted line comes back with linesRevert, and the save must then forget
    // the deletion as well. Otherwise the line would go from the table and the card would fall to
    // 0.
    f.prompter.expectQuestion("Satırı Silmek", Answer::Yes);
    ASSERT_TRUE(lineDelete(*saved, 0, f.services()).done());
    saved->linesRevert();
    ASSERT_TRUE(save(f, *saved).done());
    EXPECT_DOUBLE_EQ(storedNumber("SELECT COUNT(*) FROM stkdet"), 1);
    EXPECT_DOUBLE_EQ(serviceValue("GIRMIK"), 4);
    EXPECT_DOUBLE_EQ(serviceValue("GIRISLERINTUTARI"), 200);

    auto emptied = f.reopen(*saved);
    f.prompter.expectQuestion("Satırı Silmek", Answer::Yes);
    ASSERT_TRUE(lineDelete(*emptied, 0, f.services()).done());
    // The grid may be left without lines or with a blank one; either way no line names a service.
    EXPECT_TRUE(emptied->lines().empty() || emptied->lines().front().isEmpty("MALKODU"));
    f.prompter.expectQuestion("Faturayı Silmek", Answer::Yes);
    // The grid has nothing left to take back, so the delete has to work from the stored line for
    // the card to fall from 4 and 200 to 0.
    ASSERT_TRUE(slipDelete(*emptied, f.services()).done());
    EXPECT_DOUBLE_EQ(serviceValue("GIRMIK"), 0);
    EXPECT_DOUBLE_EQ(serviceValue("GIRISLERINTUTARI"), 0);
    EXPECT_DOUBLE_EQ(accountValue("ALACAK"), 0);
    EXPECT_EQ(rowsOf("carihareket", "110", 100), 0);
    EXPECT_DOUBLE_EQ(storedNumber("SELECT COUNT(*) FROM stkfis"), 0);
    EXPECT_DOUBLE_EQ(storedNumber("SELECT COUNT(*) FROM stkdet"), 0);
}

TEST(ReceivedServiceDelete, aCancelledInvoiceIsDeletedWithItsCancelRow) {
    Fixture f;
    auto saved = savedInvoice(f);
    f.prompter.expectQuestion("İPTAL etmek", Answer::Yes);
    ASSERT_TRUE(slipCancel(*saved, f.services()).done());
    auto cancelled = f.reopen(*saved);
    f.prompter.expectQuestion("Faturayı Silmek", Answer::Yes);
    ASSERT_TRUE(slipDelete(*cancelled, f.services()).done());
    EXPECT_EQ(rowsOf("carihareket", "110", 100), 0);
    EXPECT_EQ(rowsOf("carihareket", "43", 100), 0);
    // The cancel has already taken the 236 off the account. A delete that took it off again would
    // leave -236.
    EXPECT_DOUBLE_EQ(accountValue("ALACAK"), 0);
    // The card is different: it kept its 4 through the cancel, so here the delete must take them
    // back.
    EXPECT_DOUBLE_EQ(serviceValue("GIRMIK"), 0);
}

TEST(BankServiceInvoice, theBankAccountsLedgerTakesOneCreditAndNoAccountCardMoves) {
    Fixture f;
    auto editor = f.newInvoice(kBankServiceInvoiceType, 3);
    const DocRow& header = editor->header();
    EXPECT_EQ(header.text("FIRMAADI"), QStringLiteral("ZİRAAT ŞUBE"));
    EXPECT_EQ(header.text("SEHIR"), QStringLiteral("ADANA"));
    // A bank account without a currency is in the company's, at rate 1.
    EXPECT_EQ(header.text("DOVIZTURU"), login().localCurrency);
    EXPECT_DOUBLE_EQ(header.num("DOVIZKUR"), 1);
    EXPECT_EQ(header.value("VADETAR").toDate(), header.value("FISTAR").toDate());
    EXPECT_TRUE(header.text("ODMTURU").isEmpty());
    enterService(*editor, QStringLiteral("H1"), 4);
    editor->header().set("ACIKLAMA", QStringLiteral("HESAP İŞLETİM ÜCRETİ"));
    // The supplier side is held as it was before the save. It includes the account card of code 3,
    // which a save looking in the wrong table would credit.
    const QStringList accounts = tableSnapshot({"firma", "carihareket"});
    ASSERT_TRUE(save(f, *editor).done());
    // The bank's ledger uses the same movement numbering, with 125 for this invoice, and takes the
    // total with VAT, 236, as a credit.
    EXPECT_EQ(rowsOf("bankahareket", "125", 3), 1);
    EXPECT_DOUBLE_EQ(sumOf("bankahareket", "ALACAK", "125", 3), 236);
    EXPECT_DOUBLE_EQ(sumOf("bankahareket", "BORC", "125", 3), 0);
    EXPECT_DOUBLE_EQ(storedNumber("SELECT ONAY FROM bankahareket"), 0);
    EXPECT_DOUBLE_EQ(storedNumber("SELECT KAYNAKFISTUR FROM bankahareket"), 125);
    EXPECT_EQ(storedText("SELECT ACIKLAMA FROM bankahareket"), QStringLiteral("HESAP İŞLETİM ÜCRETİ"));
    EXPECT_EQ(storedText("SELECT FIRMAADI FROM bankahareket"), QStringLiteral("ZİRAAT ŞUBE"));
    EXPECT_EQ(tableSnapshot({"firma", "carihareket"}), accounts);
    EXPECT_DOUBLE_EQ(serviceValue("GIRMIK"), 4);
    EXPECT_DOUBLE_EQ(storedNumber("SELECT FISTUR FROM stkfis"), 125);

    // The next invoice of the bank shows its balance in the ledger.
    auto next = f.newInvoice(kBankServiceInvoiceType, 3);
    // The balance is debit less credit: 0 - 236 = -236.
    EXPECT_DOUBLE_EQ(next->header().num("Alinan"), -236);
    next->close();

    auto saved = f.reopen(*editor);
    f.prompter.expectQuestion("İPTAL etmek", Answer::Yes);
    ASSERT_TRUE(slipCancel(*saved, f.services()).done());
    EXPECT_DOUBLE_EQ(sumOf("bankahareket", "BORC", "43", 3), 236);
    // The cancel leaves the text of the invoice's own ledger row unchanged and adds a debit row
    // beside it.
    EXPECT_EQ(storedText("SELECT ACIKLAMA FROM bankahareket WHERE ISLEMTURU = '125'"),
              QStringLiteral("HESAP İŞLETİM ÜCRETİ"));
    auto cancelled = f.reopen(*saved);
    f.prompter.expectQuestion("İPTALİNİ Geri Almak", Answer::Yes);
    ASSERT_TRUE(slipCancel(*cancelled, f.services()).done());
    // The undo removes the cancel row rather than adding a third one against it, so the ledger is
    // back to the single credit.
    EXPECT_EQ(rowsOf("bankahareket", "43", 3), 0);
    EXPECT_EQ(rowsOf("bankahareket", "125", 3), 1);
    EXPECT_EQ(tableSnapshot({"firma", "carihareket"}), accounts);

    // Loaded once more after the undo, so the delete starts from an invoice that is no longer
    // cancelled.
    auto restored = f.reopen(*cancelled);
    f.prompter.expectQuestion("Faturayı Silmek", Answer::Yes);
    ASSERT_TRUE(slipDelete(*restored, f.services()).done());
    EXPECT_DOUBLE_EQ(storedNumber("SELECT COUNT(*) FROM bankahareket"), 0);
    EXPECT_DOUBLE_EQ(serviceValue("GIRMIK"), 0);
    EXPECT_EQ(tableSnapshot({"firma", "carihareket"}), accounts);
}

TEST(BankServiceInvoice, anUnknownBankAccountIsNotFoundAndAGoneOneRefusesTheSave) {
    Fixture f;
    auto editor = std::make_unique<DocumentEditor>(testDatabase(), bankServiceInvoice(), login());
    editor->slipNew();
    // The account card 100 is no bank account.
    EXPECT_FALSE(editor->accountEnter(100).found);
    // The failed entry above does not spoil the editor: a right code can follow it on the same
    // invoice.
    ASSERT_TRUE(editor->accountEnter(3).found);
    enterService(*editor, QStringLiteral("H1"), 1);
    // The account card of code 3 still stands after this, so the refusal shows that the save looks
    // for the account among the banks.
    testDatabase().exec("DELETE FROM banka");
    const QStringList before = tableSnapshot(kTables);
    EXPECT_EQ(save(f, *editor).message, QStringLiteral("Cari Kaydı Bulunamadı"));
    EXPECT_EQ(tableSnapshot(kTables), before);
}

TEST(ReceivedServiceProvenWhole, saveDeleteCancelAndUndoLandWholeOrNotAtAll) {
    // Both kinds run through the same four commands; only the account and the label differ. The
    // constants are compared with themselves, so the equality of doubles is exact.
    for (const double type : {kReceivedServiceInvoiceType, kBankServiceInvoiceType}) {
        const double account = type == kBankServiceInvoiceType ? 3 : 100;
        const std::string label = type == kBankServiceInvoiceType ? "bank " : "supplier ";
        const auto whole = [&label](const std::string& name, const auto& prepare, const auto& command) {
            // The joined label is a temporary that lives until the end of this call, which is long
            // enough for the pointer taken from it.
            test::provenWhole<Fixture>((label + name).c_str(), kTables, prepare, command);
        };
        // Two lines on two cards, so that a command stopped halfway could leave one card moved and
        // the other not.
        const auto loaded = [type, account](Fixture& f) {
            auto editor = f.newInvoice(type, account);
            enterService(*editor, QStringLiteral("H1"), 2);
            enterService(*editor, QStringLiteral("H2"), 1);
            EXPECT_TRUE(save(f, *editor).done());
            return f.reopen(*editor);
        };
        // One save with as many kinds of change as possible: another supplier, another service on
        // the first line, a deleted second line and a new quantity.
        whole(
            "changed invoice",
            [&loaded, type](Fixture& f) {
                auto editor = loaded(f);
                // Only the supplier's invoice changes its account, as the Fixture has a single
                // bank account.
                if (type == kReceivedServiceInvoiceType)
                    editor->accountEnter(200);
                editor->lines()[0].set("MALKODU", QStringLiteral("H2"));
                editor->lineLookupCode(0);
                // The line is queued before it is removed, because after removeLine there is no
                // second line left to copy.
                editor->queuedDeletions().push_back(editor->lines()[1]);
                editor->removeLine(1);
                setCell(*editor, 0, "MIKTAR", 5);
                return editor;
            },
            [](Fixture& f, DocumentEditor& e) { return save(f, e); });
        whole("delete", loaded, [](Fixture& f, DocumentEditor& e) {
            f.prompter.expectQuestion("Faturayı Silmek", Answer::Yes);
            return slipDelete(e, f.services());
        });
        whole("cancel", loaded, [](Fixture& f, DocumentEditor& e) {
            f.prompter.expectQuestion("İPTAL etmek", Answer::Yes);
            return slipCancel(e, f.services());
        });
        // The first cancel belongs to the preparation and is checked there; the command under
        // proof is the second slipCancel, which finds the invoice cancelled and undoes it.
        whole(
            "undo",
            [&loaded](Fixture& f) {
                auto editor = loaded(f);
                f.prompter.expectQuestion("İPTAL etmek", Answer::Yes);
                EXPECT_TRUE(slipCancel(*editor, f.services()).done());
                return f.reopen(*editor);
            },
            [](Fixture& f, DocumentEditor& e) {
                f.prompter.expectQuestion("İPTALİNİ Geri Almak", Answer::Yes);
                return slipCancel(e, f.services());
            });
    }
}
