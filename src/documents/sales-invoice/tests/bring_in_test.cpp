// Lines brought into a sales invoice from dispatch notes, offers and orders, without a window.
#include <gtest/gtest.h>

#include "documents/family/bring_in.h"
#include "documents/family/slip_save.h"
#include "documents/family/tests/documents_test_support.h"
#include "documents/family/tests/source_documents.h"
#include "documents/sales-invoice/sales_invoice.h"
#include "testing/scripted_prompter.h"

using namespace zitra::documents;
using namespace zitra::documents::test;
using zitra::testing::ScriptedPrompter;
using zitra::testing::testDatabase;

namespace {

// Both days lie inside the range that search() uses by default, 1 to 10 March.
const QDate kMarch5(2026, 3, 5);
const QDate kMarch8(2026, 3, 8);

// Tests that save or reserve inside a case loop build this anew in each round, so the card totals
// and the state of the orders come from that round alone.
struct Fixture {
    ScriptedPrompter prompter;

    Fixture() {
        clearDocuments();
        // Some checks read irsstkfis without narrowing to a company or a number, so a row left by
        // an earlier test would upset them.
        zitra::testing::clearTables({"irsstkfis", "irsstkdet", "log", "silinenurunler"});
        for (const char* code : {"K1", "K2", "K3"})
            insertCard(QString::fromLatin1(code), QStringLiteral("AD ") + QString::fromLatin1(code),
                       {{"BIRIM", "KG"}});
        // Account 100 is the default of newInvoice() and search(); 200 serves as the other
        // customer whose documents must stay off the list.
        insertAccount(100, "ALICI A", {{"DOVIZCINSI", "TL"}});
        insertAccount(200, "ALICI B", {{"DOVIZCINSI", "TL"}});
    }

    CommandServices services() {
        // The time is fixed at 10 March 2026, 10:30, and the callback says yes to whatever it is
        // asked, so a save does not depend on the day or on that answer.
        return {prompter, QDateTime(QDate(2026, 3, 10), QTime(10, 30)), [](const QString&) { return true; }};
    }

    // A new invoice for the account with the empty line the grid keeps for the next entry.
    std::unique_ptr<DocumentEditor> newInvoice(double account = 100) {
        // The steps follow a user's: start the slip, enter the account, then receive the empty
        // line. That line sits at index 0, and a transfer that brings something replaces it.
        auto editor = std::make_unique<DocumentEditor>(testDatabase(), salesInvoiceProfile(), login());
        editor->slipNew();
        editor->accountEnter(account);
        editor->appendLine();
        return editor;
    }
};

BringInSources search(BringInMode mode, double type, double account = 100, QDate from = QDate(2026, 3, 1),
                      QDate to = QDate(2026, 3, 10)) {
    // A document of 28 February falls one day before the default range and is left out.
    return searchSources(testDatabase(), mode, {company(), type, account, from, to});
}

// Gives the IRSNO of the headers in list order. This is not the FISNO: the source inserted as 222,
// 7, 55 has FISNO 7 and IRSNO 55.
std::vector<double> listed(const BringInSources& sources) {
    std::vector<double> numbers;
    for (const QVariantMap& header : sources.headers) numbers.push_back(header.value("IRSNO").toDouble());
    return numbers;
}

struct CardMoved {
    double quantity = 0;
    double value = 0;
};

// The code has to be one of the cards the fixture inserted, because front() on an empty result is
// undefined.
CardMoved cardOut(const char* code) {
    const auto rows = testDatabase().rows(
        QStringLiteral("SELECT CIKMIK, CIKISLARINTUTARI FROM stok WHERE SIRKOD = ? AND KODU = ?"),
        {company(), QString::fromLatin1(code)});
    return {rows.front().value("CIKMIK").toDouble(), rows.front().value("CIKISLARINTUTARI").toDouble()};
}

}  // namespace

TEST(BringIn, twoDispatchNotesBringFiveLinesInListOrderWithTheirRecords) {
    Fixture f;
    // The fields are type, FISNO, IRSNO, date and account, then the lines with code, quantity and
    // amount.
    insertSource({222, 7, 55, kMarch5, 100, {{"K1", 1, 10}, {"K2", 2, 40}, {"K3", 3, 90}}});
    insertSource({222, 8, 56, kMarch8, 100, {{"K3", 4, 160}, {"K1", 5, 250}}});
    auto invoice = f.newInvoice();
    // Text already in the description has to survive: the transfer appends its own after "ÖN ".
    invoice->header().set("ACIKLAMA", QStringLiteral("ÖN "));
    // Read before the transfer, so the loop can tell the invoice's own number from the 7 and 8 of
    // the sources.
    const double number = invoice->header().num("FISNO");

    const BringInSources sources = search(BringInMode::DispatchNotes, 222);
    // The ticks {0, 1} passed below are positions in this list, not document numbers, so the order
    // is settled first.
    ASSERT_EQ(listed(sources), (std::vector<double>{55, 56}));
    const BringInResult result =
        transferSources(*invoice, 0, BringInMode::DispatchNotes, 222, sources, {0, 1});

    const auto& lines = invoice->lines();
    ASSERT_EQ(lines.size(), 5u) << "the empty line goes, the five come";
    // K3 ends the first note and starts the second, and K1 comes in both: lines with the same code
    // are not merged.
    const QStringList codes{"K1", "K2", "K3", "K3", "K1"};
    const double quantities[] = {1, 2, 3, 4, 5};
    ASSERT_EQ(result.records.size(), 5);
    for (int i = 0; i < 5; ++i) {
        const DocRow& line = lines[std::size_t(i)];
        const auto& record = result.records[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(line.text("MALKODU"), codes[i]);
        EXPECT_DOUBLE_EQ(line.num("MIKTAR"), quantities[i]);
        // The invoice's own columns.
        EXPECT_DOUBLE_EQ(line.num("FISTUR"), 20);
        EXPECT_DOUBLE_EQ(line.num("FISNO"), number);
        EXPECT_EQ(line.value("FISTAR").toDate(), QDate(2026, 3, 10));
        EXPECT_DOUBLE_EQ(line.num("Kasiyer"), 222) << "the type the line came from, not the source's cashier";
        // The source's, which link the line to its note and keep what the note booked.
        EXPECT_DOUBLE_EQ(line.num("IRSNO"), i < 3 ? 55 : 56);
        EXPECT_EQ(line.value("IRSTAR").toDate(), i < 3 ? kMarch5 : kMarch8);
        EXPECT_DOUBLE_EQ(line.num("MIKTARTEMP"), quantities[i]);
        EXPECT_DOUBLE_EQ(line.num("BIRIMMIKTARTEMP"), 1);
        // The source's line text counts from 1 again in each note, so i = 3 gives "satır 1" and i
        // = 4 gives "satır 2".
        EXPECT_EQ(line.text("ACIKLAMA"), QStringLiteral("satır %1").arg(i < 3 ? i + 1 : i - 2));
        // The mirror is the editor's second copy of the lines, held index by index, so a transfer
        // has to fill both.
        EXPECT_TRUE(invoice->mirror()[std::size_t(i)] == line);

        EXPECT_DOUBLE_EQ(record.FISNO, i < 3 ? 7 : 8);
        EXPECT_DOUBLE_EQ(record.FISTUR, 222);
        EXPECT_DOUBLE_EQ(record.FISTUR2, 222);
        EXPECT_DOUBLE_EQ(record.IRSNO, i < 3 ? 55 : 56);
        EXPECT_EQ(record.IRSTAR, i < 3 ? kMarch5 : kMarch8);
        EXPECT_EQ(record.FISTAR, i < 3 ? kMarch5 : kMarch8);
        EXPECT_DOUBLE_EQ(record.FATNO, 0);
        EXPECT_EQ(record.MALKODU, codes[i]);
        // SIRA is the place in the source and HEDEFSIRA the place in the invoice. The fourth line
        // has SIRA 1, as the first of its note, while HEDEFSIRA follows the invoice's line.
        EXPECT_DOUBLE_EQ(record.SIRA, i < 3 ? i + 1 : i - 2);
        EXPECT_DOUBLE_EQ(record.HEDEFSIRA, line.num("SIRA"));
        EXPECT_DOUBLE_EQ(record.FIRKOD, 100);
        EXPECT_EQ(record.ACIKLAMA, line.text("ACIKLAMA"));
    }
    // The list starts with an empty entry, so the first real number stands at index 1.
    EXPECT_EQ(result.numbers, (QStringList{"", "55", "56"}));
    EXPECT_EQ(
        invoice->header().text("ACIKLAMA"),
        QStringLiteral("ÖN 05.03.2026 Tarihli _55_Nolu İrsaliye 08.03.2026 Tarihli _56_Nolu İrsaliye "));
    EXPECT_DOUBLE_EQ(invoice->header().num("ODM"), 0);
    EXPECT_TRUE(invoice->hasChanges());
    // Both sources went in with FATNO and Kalan at zero, so a single marked header would make this
    // count differ from 0.
    EXPECT_EQ(testDatabase().scalar("SELECT COUNT(*) FROM irsstkfis WHERE FATNO <> 0 OR Kalan <> 0").toInt(),
              0)
        << "the dispatch-note picker writes nothing";
    invoice->close();
}

// After the lines, a source may name its Kalan, its FATNO and its company. For orders, Kalan is 0
// while open, 2 while reserved and 1 once invoiced, so "1, 900" stands for an invoiced document.
TEST(BringIn, onlyTheAccountsOpenDocumentsOfTheTypeAndDatesAreListed) {
    Fixture f;
    insertSource({222, 1, 55, kMarch5, 100, {{"K1", 1, 10}}});
    insertSource({222, 2, 57, kMarch5, 200, {{"K1", 1, 10}}});               // another account
    insertSource({222, 3, 58, kMarch5, 100, {{"K1", 1, 10}}, 1, 900});       // invoiced
    insertSource({222, 4, 59, QDate(2026, 2, 28), 100, {{"K1", 1, 10}}});    // before the range
    insertSource({220, 5, 60, kMarch5, 100, {{"K1", 1, 10}}});               // a purchase note
    insertSource({222, 6, 61, kMarch5, 100, {{"K1", 1, 10}}, 0, 0, "002"});  // another company
    insertSource({230, 7, 70, kMarch5, 100, {{"K1", 1, 10}}});               // open order
    insertSource({230, 8, 71, kMarch8, 100, {{"K2", 2, 20}}, 2});            // reserved
    insertSource({230, 9, 72, kMarch8, 100, {{"K2", 2, 20}}, 1, 901});       // invoiced
    insertSource({232, 10, 80, kMarch8, 100, {{"K3", 3, 30}}});              // offer
    // Account 0 matches nothing rather than everybody. The order case lists header 70 alone but
    // reads three lines, those of orders 70, 71 and 72.
    const struct {
        BringInMode mode;
        double type;
        double account;
        std::vector<double> headers;
        std::size_t lines;
    } cases[] = {
        {BringInMode::DispatchNotes, 222, 100, {55}, 1},
        {BringInMode::DispatchNotes, 222, 200, {57}, 1},
        {BringInMode::DispatchNotes, 222, 0, {}, 0},
        {BringInMode::DispatchNotes, 232, 100, {80}, 1},
        // Orders: open by Kalan; their lines are read whatever their state.
        {BringInMode::Orders, 230, 100, {70}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        const BringInSources sources = search(c.mode, c.type, c.account);
        EXPECT_EQ(listed(sources), c.headers);
        EXPECT_EQ(sources.lines.size(), c.lines);
    }
    // A line of another header with the number of a ticked one comes along; the lines of unticked ones
    // do not.
    const BringInSources orders = search(BringInMode::Orders, 230);
    // Of the three lines read, the one of order 70 remains. This filter is what keeps the lines of
    // the reserved and the invoiced order out of the invoice.
    EXPECT_EQ(tickedLines(orders, {0}).size(), 1u);
    EXPECT_TRUE(tickedLines(orders, {}).empty());
    EXPECT_EQ(tickedNumbers(orders, {}), QStringList{QString()});
}

// Zero stands for "no source type given" and falls back by mode; any type given wins over the
// mode, so 232 stays 232 even in DispatchNotes mode.
TEST(BringIn, anInvoiceWithoutASourceTypeListsSalesNotesAndSalesOrders) {
    EXPECT_DOUBLE_EQ(bringInSourceType(BringInMode::DispatchNotes, 0), 222);
    EXPECT_DOUBLE_EQ(bringInSourceType(BringInMode::Orders, 0), 230);
    EXPECT_DOUBLE_EQ(bringInSourceType(BringInMode::DispatchNotes, 232), 232);
    EXPECT_DOUBLE_EQ(bringInSourceType(BringInMode::Orders, 231), 231);
}

// Only a dispatch note moved the goods: a line from it books what changed since, a line from an order or an
// offer its whole quantity and value.
TEST(BringIn, theSavedInvoiceBooksWhatTheSourceDidNot) {
    // The source holds 2 for 40 and 4 for 80. An offer or an order therefore books 6 and 120 on
    // the cards, a dispatch note nothing, as its quantities have not changed since.
    const struct {
        BringInMode mode;
        double type;
        const char* word;
        bool snapshotKept;
        double odm;
        double cardQuantity;
        double cardValue;
        double sourceInvoiced;  // FATNO of the source after the save
        double sourceKalan;
    } cases[] = {
        {BringInMode::DispatchNotes, 222, "Nolu İrsaliye ", true, 0, 0, 0, 1, 1},
        {BringInMode::DispatchNotes, 232, "Nolu Teklif ", false, 0, 6, 120, 0, 0},
        {BringInMode::Orders, 230, "Nolu Sipariş ", false, 1, 6, 120, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        Fixture f;
        insertSource({c.type, 4, 44, kMarch5, 100, {{"K1", 2, 40}, {"K2", 4, 80}}});
        auto invoice = f.newInvoice();
        // The second argument is -1 here and 0 in the test above; the empty line goes in both
        // cases.
        const BringInResult result =
            transferSources(*invoice, -1, c.mode, c.type, search(c.mode, c.type), {0});
        ASSERT_EQ(result.linesAdded, 2);
        ASSERT_EQ(invoice->lines().size(), 2u);
        // The save books the difference from this snapshot: 4 against a kept 4 leaves nothing, 4
        // against a cleared 0 books all 4.
        EXPECT_DOUBLE_EQ(invoice->lines()[1].num("MIKTARTEMP"), c.snapshotKept ? 4 : 0);
        EXPECT_DOUBLE_EQ(invoice->lines()[1].num("TLTEMP"), c.snapshotKept ? 80 : 0);
        EXPECT_DOUBLE_EQ(invoice->lines()[1].num("BIRIMMIKTARTEMP"), c.snapshotKept ? 1 : 0);
        EXPECT_EQ(invoice->lines()[1].text("MALKODUTEMP"), QStringLiteral("K2"))
            << "the other snapshots stay";
        EXPECT_EQ(invoice->header().text("ACIKLAMA"),
                  QStringLiteral("05.03.2026 Tarihli _44_") + QString::fromUtf8(c.word));
        EXPECT_DOUBLE_EQ(invoice->header().num("ODM"), c.odm);

        invoice->header().set("FATNO", 1500.0);
        ASSERT_TRUE(slipSave(*invoice, f.services()).done());
        const CardMoved k1 = cardOut("K1"), k2 = cardOut("K2");
        EXPECT_DOUBLE_EQ(k1.quantity + k2.quantity, c.cardQuantity);
        EXPECT_DOUBLE_EQ(k1.value + k2.value, c.cardValue);
        const auto source = testDatabase().rows(QStringLiteral("SELECT FATNO, Kalan FROM irsstkfis"));
        // The comparison yields 0 or 1, so the case states whether the source was marked as
        // invoiced, not with which number.
        EXPECT_DOUBLE_EQ(source[0].value("FATNO").toDouble() != 0, c.sourceInvoiced);
        // An offer stays at 0 with no FATNO, because the save does not mark it; notes and orders
        // go to 1.
        EXPECT_DOUBLE_EQ(source[0].value("Kalan").toDouble(), c.sourceKalan);
        invoice->close();
    }
}

// A brought line is worked out as a typed one: a source line stored without its net still books its amount,
// and the invoice's general percent reaches it before any edit.
TEST(BringIn, aBroughtLineIsWorkedOutWithTheInvoicesDiscounts) {
    // The 10 % cases take 50 off 500 and leave 450. For the dispatch note the card already shows
    // 500 going out, so the save has to book -50 to arrive at 450; the order starts from nothing
    // and books 450.
    const struct {
        const char* name;
        BringInMode mode;
        double type;
        bool figured;  // the source line holds its net
        std::optional<double> percent;
        double net;
        double share;      // SATIRISKONTOSU
        double cardValue;  // the card's value out after the save
    } cases[] = {
        {"dispatch note without a net", BringInMode::DispatchNotes, 222, false, std::nullopt, 500, 0, 500},
        {"offer without a net", BringInMode::DispatchNotes, 232, false, std::nullopt, 500, 0, 500},
        {"order under a 10 % invoice", BringInMode::Orders, 230, true, 10.0, 450, 50, 450},
        {"dispatch note under a 10 % invoice", BringInMode::DispatchNotes, 222, true, 10.0, 450, 50, 450},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        // 500 is the amount of the whole line, not of one unit: a quantity of 2 still gives a net
        // of 500.
        insertSource({c.type, 4, 44, kMarch5, 100, {{"K1", 2, 500, c.figured}}});
        // What the dispatch note took off the card when it was saved.
        if (sourceMovedGoods(c.type))
            testDatabase().exec(
                QStringLiteral("UPDATE stok SET CIKMIK = 2, CIKISLARINTUTARI = 500 WHERE KODU = 'K1'"));
        auto invoice = f.newInvoice();
        // The percent has to be in the header before the transfer, since the line is worked out
        // while it is brought and no edit follows.
        if (c.percent)
            invoice->header().set("ISKORN", *c.percent);
        transferSources(*invoice, -1, c.mode, c.type, search(c.mode, c.type), {0});
        ASSERT_EQ(invoice->lines().size(), 1u);
        const DocRow& line = invoice->lines()[0];
        EXPECT_DOUBLE_EQ(line.num("KDVSIZISKDUSTUTAR"), c.net);
        EXPECT_DOUBLE_EQ(line.num("SATIRISKONTOSU"), c.share);
        EXPECT_DOUBLE_EQ(line.num("TOPLAMSATIRTUTARI"), c.net);
        EXPECT_TRUE(invoice->mirror()[0] == line);
        // With a single line, the grand total has to equal that line's net.
        EXPECT_DOUBLE_EQ(invoice->totalsCalc().grandTotal, c.net);

        invoice->header().set("FATNO", 1500.0);
        ASSERT_TRUE(slipSave(*invoice, f.services()).done());
        // The quantity ends at 2 in every case: either the note had booked 2 and the save adds 0,
        // or the save books the 2 itself.
        EXPECT_DOUBLE_EQ(cardOut("K1").quantity, 2);
        EXPECT_DOUBLE_EQ(cardOut("K1").value, c.cardValue);
        invoice->close();
    }
}

// The empty line gives way only when something is brought, so the user can go on typing in it
// after an empty choice.
TEST(BringIn, nothingTickedBringsNothingAndKeepsTheEmptyLine) {
    Fixture f;
    insertSource({222, 7, 55, kMarch5, 100, {{"K1", 1, 10}}});
    auto invoice = f.newInvoice();
    const BringInResult result = transferSources(*invoice, 0, BringInMode::DispatchNotes, 222,
                                                 search(BringInMode::DispatchNotes, 222), {});
    EXPECT_EQ(result.linesAdded, 0);
    EXPECT_EQ(invoice->lines().size(), 1u);
    EXPECT_TRUE(invoice->header().isEmpty("ACIKLAMA"));
    invoice->close();
}

// The transfer itself sets the orders to 2, before any save. Saving turns that into 1; closing
// unsaved or starting a new slip gives them back as 0.
TEST(OrderReservation, ordersAreReservedAtOnceAndEndAsTheInvoiceEnds) {
    const struct {
        const char* end;
        double kalan;
    } cases[] = {{"closed unsaved", 0}, {"saved", 1}, {"started anew", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.end);
        Fixture f;
        insertSource({230, 3, 31, kMarch5, 100, {{"K1", 2, 40}}});
        insertSource({230, 4, 32, kMarch8, 100, {{"K2", 1, 10}}});
        auto invoice = f.newInvoice();
        transferSources(*invoice, 0, BringInMode::Orders, 230, search(BringInMode::Orders, 230), {0, 1});
        EXPECT_DOUBLE_EQ(orderKalan(3), 2);
        EXPECT_DOUBLE_EQ(orderKalan(4), 2);
        EXPECT_TRUE(search(BringInMode::Orders, 230).headers.empty())
            << "a reserved order is not listed again";
        const std::string end = c.end;
        if (end == "saved") {
            ASSERT_TRUE(slipSave(*invoice, f.services()).done());
        } else if (end == "started anew") {
            invoice->slipNew();
        }
        // Runs in all three cases, so after a save the close must leave the orders at 1 and not
        // release them.
        invoice->close();
        EXPECT_DOUBLE_EQ(orderKalan(3), c.kalan);
        EXPECT_DOUBLE_EQ(orderKalan(4), c.kalan);
    }
}

// The save goes by the lines still in the invoice, not by what was ticked. Removing index 1 takes
// out K2, the only line of order 32, so that order returns to 0 while order 31 becomes 1.
TEST(OrderReservation, anOrderWhoseLinesWereTakenOutIsOpenAgainAfterTheSave) {
    Fixture f;
    insertSource({230, 3, 31, kMarch5, 100, {{"K1", 2, 40}}});
    insertSource({230, 4, 32, kMarch8, 100, {{"K2", 1, 10}}});
    auto invoice = f.newInvoice();
    transferSources(*invoice, 0, BringInMode::Orders, 230, search(BringInMode::Orders, 230), {0, 1});
    invoice->removeLine(1);
    ASSERT_TRUE(slipSave(*invoice, f.services()).done());
    EXPECT_DOUBLE_EQ(orderKalan(3), 1);
    EXPECT_DOUBLE_EQ(orderKalan(4), 0);
    invoice->close();
}

TEST(OrderReservation, anOrderAnotherInvoiceTookSinceTheSearchIsNotBroughtTwice) {
    Fixture f;
    insertSource({230, 3, 31, kMarch5, 100, {{"K1", 2, 40}}});
    insertSource({230, 4, 32, kMarch8, 100, {{"K2", 1, 10}}});
    auto first = f.newInvoice();
    auto second = f.newInvoice();
    // Searched once, before either transfer, so the list is out of date by the time the second
    // invoice uses it. The transfer has to look at each order's state again instead of trusting
    // the list.
    const BringInSources seenByBoth = search(BringInMode::Orders, 230);
    transferSources(*first, 0, BringInMode::Orders, 230, seenByBoth, {0});
    const BringInResult late = transferSources(*second, 0, BringInMode::Orders, 230, seenByBoth, {0, 1});
    // The order already taken is reported by its number and skipped; it does not stop order 32
    // from coming in.
    EXPECT_EQ(late.ordersTaken, QStringList{"31"});
    EXPECT_EQ(late.numbers, (QStringList{"", "32"}));
    ASSERT_EQ(second->lines().size(), 1u);
    EXPECT_EQ(second->lines()[0].text("MALKODU"), QStringLiteral("K2"));
    // The first invoice still holds its order when the second lets its own go.
    second->close();
    EXPECT_DOUBLE_EQ(orderKalan(3), 2);
    EXPECT_DOUBLE_EQ(orderKalan(4), 0);
    first->close();
    EXPECT_DOUBLE_EQ(orderKalan(3), 0);
}
