// One account card moved by the writers of its running totals in turn (documents whose saves keep the card's
// debit or credit, and the quick collection receipt), in any order: a balance brought back to even is stored
// as settled, balance 0 and the empty side, whatever binary fractions the amounts carried.
#include <gtest/gtest.h>

#include <functional>

#include "cash/cash_receipts.h"
#include "documents/family/document_editor.h"
#include "documents/family/slip_save.h"
#include "documents_test_support.h"
#include "receipt_slip/receipt_store.h"
#include "testing/scripted_prompter.h"

using namespace zitra::documents;
using namespace zitra::documents::test;
using zitra::testing::testDatabase;

namespace {

constexpr double kSettledCustomer = 120;

class CardSettling : public ::testing::Test {
  public:
    void SetUp() override {
        clearDocuments();
        zitra::testing::clearTables({"tahsilatana", "tahsilatdetay", "cop"});
        insertAccount(kSettledCustomer, QStringLiteral("ALFA"), {{"DOVIZCINSI", "TL"}, {"DURUMU", "Aktif"}});
        insertCard(QStringLiteral("K1"), QStringLiteral("ELMA"), {{"BIRIM", "KG"}});
    }

    // A document of the account whose save puts its total on the card: a debit (sales side) or a credit
    // (purchase side), of one line at 0 % VAT.
    void document(bool debit, double amount) {
        DocumentProfile profile = debit ? salesProfile() : purchaseProfile();
        profile.ledger = LedgerPolicy::OneRowNamingDocumentMovingTotals;
        profile.ledgerDebit = debit;
        profile.movementText = debit ? QStringLiteral("20") : QStringLiteral("10");
        DocumentEditor editor(testDatabase(), profile, login());
        editor.slipNew();
        editor.accountEnter(kSettledCustomer);
        typedLine(editor, QStringLiteral("K1"), QStringLiteral("ELMA"), QStringLiteral("KG"), 1, amount, 0);
        const CommandServices services{prompter, QDateTime(QDate(2026, 3, 10), QTime(10, 30)),
                                       [](const QString&) { return false; }};
        const CommandResult result = slipSave(editor, services);
        ASSERT_TRUE(result.done()) << result.message.toStdString();
    }

    // The quick collection receipt, which credits the card as it saves.
    void collection(double amount) {
        using namespace zitra::receipt_slip;
        const ReceiptProfile& profile = zitra::cash::quickCollection();
        const SlipActor actor{company(),           QStringLiteral("DENEME"),
                              QStringLiteral("1"), QStringLiteral("Yönetici"),
                              QStringLiteral("A"), QDateTime(QDate(2026, 3, 10), QTime(10, 30))};
        QVariantMap header = profile.headerDefaults;
        header.insert(QStringLiteral("DOVIZTURU"), QStringLiteral("TL"));
        Receipt receipt = startReceipt(testDatabase(), profile, actor, header);
        QVariantMap& line = receipt.lines.back();
        line.insert(QStringLiteral("FIRKOD"), kSettledCustomer);
        line.insert(QStringLiteral("FIRADI"), QStringLiteral("ALFA"));
        line.insert(QStringLiteral("TUTAR"), amount);
        line.insert(QStringLiteral("DOVIZTUTAR"), amount);
        appendLine(testDatabase(), profile, receipt);
        const SlipOutcome outcome = saveReceipt(testDatabase(), profile, actor, receipt);
        ASSERT_TRUE(outcome.done()) << outcome.message.toStdString();
    }

    // BORC/ALACAK/BAKIYE/RUTTIPI as stored, an empty column shown as "-".
    static QString card() {
        return testDatabase()
            .scalar(QStringLiteral("SELECT CONCAT_WS('/', COALESCE(BORC, '-'), COALESCE(ALACAK, '-'), "
                                   "COALESCE(BAKIYE, '-'), COALESCE(RUTTIPI, '-')) FROM firma "
                                   "WHERE SIRKOD = ? AND FIRKOD = ?"),
                    {company(), kSettledCustomer})
            .toString();
    }

    zitra::testing::ScriptedPrompter prompter;
};

TEST_F(CardSettling, aBalanceBroughtBackToEvenInAnyOrderIsSettledWithTheEmptySide) {
    using Step = std::function<void(CardSettling&)>;
    const Step tenth = [](CardSettling& t) { t.document(true, 0.1); };
    const Step fifth = [](CardSettling& t) { t.document(true, 0.2); };
    const Step creditDocument = [](CardSettling& t) { t.document(false, 0.3); };
    const Step receipt = [](CardSettling& t) { t.collection(0.3); };
    const struct {
        const char* name;
        std::vector<Step> steps;
    } cases[] = {
        {"two debit documents, then a credit document", {tenth, fifth, creditDocument}},
        {"the credit document first", {creditDocument, fifth, tenth}},
        {"a collection between the debit documents", {tenth, receipt, fifth}},
        {"the collection first", {receipt, fifth, tenth}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        for (const Step& step : c.steps) step(*this);
        EXPECT_EQ(card(), QStringLiteral("0.3/0.3/0/")) << "settled: balance 0, the side an empty text";
    }
    // On the way the side follows the rounded difference.
    SetUp();
    tenth(*this);
    receipt(*this);
    EXPECT_EQ(card(), QStringLiteral("0.1/0.3/0.2/A"));
}

}  // namespace
