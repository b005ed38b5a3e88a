// The purchase and sales members' lines, saves, deletes and hand-offs run without a window against the real
// database: one table over the members that share each of the family's steps.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "documents/family/document_discounts.h"
#include "documents/family/line_calc.h"
#include "documents/family/line_commands.h"
#include "documents/family/slip_delete.h"
#include "documents/family/slip_save.h"
#include "documents/family/source_marks.h"
#include "documents/family/tests/member_editors.h"
#include "documents/family/tests/proven_whole.h"
#include "testing/scripted_prompter.h"

using namespace zitra::documents;
using namespace zitra::documents::test;
using zitra::session::Answer;
using zitra::testing::ScriptedPrompter;
using zitra::testing::testDatabase;

namespace {

// Reads a single value as a number; a NULL in the database comes back as 0.
double scalar(const QString& sql, const QVariantList& params = {}) {
    return testDatabase().scalar(sql, params).toDouble();
}

// Holds what one case needs. The loops below create it inside their body, so each round starts
// from cleared tables and with a prompter that has no questions left from the round before.
struct Fixture {
    ScriptedPrompter prompter;

    // Besides the documents, the audit log and the settings are emptied: some tests count log
    // rows, and some insert a settings row that must not reach the next case.
    Fixture() {
        clearDocuments();
        zitra::testing::clearTables(
            {"irsstkfis", "irsstkdet", "kirilimirsaliye", "log", "silinenurunler", "cop", "parametreler"});
    }

    // The clock stands at a fixed moment, so a date or time taken from it is the same in each run.
    // The questions that a command asks go to this fixture's prompter, where the test has scripted
    // the answers. The last entry says yes to any class name that is not empty.
    CommandServices services() {
        return {prompter, QDateTime(QDate(2026, 3, 10), QTime(10, 30)),
                [](const QString& className) { return !className.isEmpty(); }};
    }

    // A new document of the member for the account, in warehouse 1.
    static std::unique_ptr<DocumentEditor> newDocument(const Member& member, double account) {
        // The slip is started first, then the account is entered, and the warehouse is set last on
        // the header these two have prepared. The check is an EXPECT because a fatal assertion
        // cannot be used in a function that returns a value.
        auto editor = member.make();
        editor->slipNew();
        EXPECT_TRUE(editor->accountEnter(account).found) << member.name;
        editor->header().set("DEPOKODU", 1.0);
        return editor;
    }

    // Opens the stored document in a second editor, by the number and account in the first one's
    // header. What a test then sees comes from the database and not from the memory of the editor
    // that saved it.
    static std::unique_ptr<DocumentEditor> reopen(const Member& member, const DocumentEditor& saved) {
        auto editor = member.make();
        EXPECT_TRUE(editor->openExisting(saved.header().num("FISNO"), saved.header().num("FIRKOD")))
            << member.name;
        return editor;
    }

    // Fails the test when the save is refused and shows the message, but lets the test go on. The
    // result is handed back for the tests that look at the payment it carries.
    CommandResult save(DocumentEditor& editor) {
        const CommandResult result = slipSave(editor, services());
        EXPECT_TRUE(result.done()) << result.message.toStdString();
        return result;
    }
};

// The code typed into a new line and Enter pressed: the member's own lookup.
int enteredCode(DocumentEditor& editor, const char* code) {
    // Returns the row's index and not a reference, since a later append may move the rows.
    const int row = editor.appendLine();
    editor.lines()[std::size_t(row)].set("MALKODU", QString::fromLatin1(code));
    EXPECT_EQ(editor.lineLookupCode(row), DocumentEditor::LineResult::Updated) << code;
    return row;
}

// A line's quantity changed as the user does: the amount follows, the line is computed again.
void changeQuantity(DocumentEditor& editor, int row, double quantity) {
    // The order matters: the amount is calculated from the new quantity, lineCalc derives
    // discounts and VAT from that amount, and only then is the finished line put into the mirror.
    // Marking the document as changed comes last, because nothing here has told the editor of the
    // edit.
    DocRow& line = editor.lines()[std::size_t(row)];
    line.set("MIKTAR", quantity);
    line.set("TUTAR", quantity * line.num("FIYATI"));
    lineCalc(line, std::nullopt, editor.header().num("DOVIZKUR"), editor.profile().lineCalcRules);
    editor.mirrorLineSync(row);
    editor.markChanged();
}

}  // namespace

// The supplier's discount is the first discount of every line its lookup fills, on both purchase members.
TEST(MemberDocuments, theSuppliersDiscountIsTheFirstDiscountOfAPurchaseLine) {
    // Both members share the rule but not the figures, so the amounts are spelled out for the
    // invoice alone.
    for (const Member* member : {&purchaseInvoiceMember(), &purchaseSlipMember()}) {
        SCOPED_TRACE(member->name);
        Fixture f;
        // Two suppliers, one with a discount of 10 % and one with none, buy the same card. What
        // differs on their lines comes from the supplier.
        insertAccount(310, "SATICI 310", {{"DOVIZCINSI", "TL"}, {"ISKONTO", 10.0}});
        insertAccount(300, "SATICI 300", {{"DOVIZCINSI", "TL"}});
        // The card has a purchase discount of its own, 5 %, which must land in the second discount
        // and leave the first to the supplier.
        insertCard("KL", "KALEM",
                   {{"BIRIM", "ADET"},
                    {"USDALIS", 100.0},
                    {"ALISFIYAT", 118.0},
                    {"ALISISKONTO", 5.0},
                    {"KDV", 18.0}});
        insertCard("MN", "MANDALİNA",
                   {{"BIRIM", "KG"}, {"BARKODU", 8690001.0}, {"USDALIS", 0.85}, {"ALISFIYAT", 1.0}});
        auto editor = Fixture::newDocument(*member, 310);
        // The row is read only until the next code is entered below, as that appends a line and
        // may move this one.
        const DocRow& kl = editor->lines()[std::size_t(enteredCode(*editor, "KL"))];
        EXPECT_DOUBLE_EQ(kl.num("ISK1"), 10);
        // Written against the line's own amount, so it holds for either member whatever price it
        // starts from.
        EXPECT_DOUBLE_EQ(kl.num("ISK1TUTARI"), double((long double)(kl.num("TUTAR")) / 10));
        if (member == &purchaseInvoiceMember()) {
            // The discounts follow one another: 10 % of 100 is 10, 5 % of the remaining 90 is 4.5,
            // and 85.5 is left. VAT of 18 % on that is 15.39, and the line comes to 100.89.
            EXPECT_DOUBLE_EQ(kl.num("ISK1TUTARI"), 10);
            EXPECT_DOUBLE_EQ(kl.num("ISK2TUTARI"), 4.5);
            EXPECT_DOUBLE_EQ(kl.num("KDVSIZISKDUSTUTAR"), 85.5);
            EXPECT_NEAR(kl.num("KDVTUT"), 15.39, 1e-9);
            EXPECT_NEAR(kl.num("TOPLAMSATIRTUTARI"), 100.89, 1e-9);
            // The general percent acts on what the line discounts have left: 10 % of 85.5 is 8.55.
            // All discounts together are then 10 + 4.5 + 8.55 = 23.05, and the net is 76.95.
            applyGeneralPercent(*editor, 10.0);
            const DocRow& again = editor->lines()[0];
            EXPECT_NEAR(again.num("SATIRISKONTOSU"), 8.55, 1e-9);
            EXPECT_NEAR(again.num("TOPLAMISKONTOTUTARI"), 23.05, 1e-9);
            EXPECT_NEAR(again.num("KDVSIZISKDUSTUTAR"), 76.95, 1e-9);
            // 18 % of 76,95 is 13,851: kept to the kuruş.
            EXPECT_NEAR(again.num("KDVTUT"), 13.85, 1e-9);
            EXPECT_NEAR(again.num("TOPLAMSATIRTUTARI"), 90.80, 1e-9);
        }
        // This line is found by barcode and its card names no discount, so the supplier's 10 %
        // must arrive on this path too.
        const DocRow& mn = editor->lines()[std::size_t(enteredCode(*editor, "8690001"))];
        EXPECT_EQ(mn.text("MALKODU"), "MN");
        EXPECT_DOUBLE_EQ(mn.num("ISK1"), 10);

        // The second supplier sets no discount. The 0 shows that the 10 above was not read from
        // the card.
        auto other = Fixture::newDocument(*member, 300);
        EXPECT_DOUBLE_EQ(other->lines()[std::size_t(enteredCode(*other, "KL"))].num("ISK1"), 0);
    }
}

// "Fatura Altı İskonto" takes off what was typed, however the lines' other discounts stand.
TEST(MemberDocuments, theInvoiceDiscountTakesOffTheAmountTypedWhateverTheLinesOtherDiscounts) {
    for (const Member* member : {&purchaseInvoiceMember(), &purchaseSlipMember()}) {
        SCOPED_TRACE(member->name);
        Fixture f;
        insertAccount(300, "SATICI 300", {{"DOVIZCINSI", "TL"}});
        auto editor = Fixture::newDocument(*member, 300);
        // A small line beside a large one makes the rounding visible: the small one has a share of
        // only about twelve kuruş in the 15.
        const int mn = typedLine(*editor, "MN", "MANDALİNA", "KG", 2.5, 0.85, 0);
        const int kl = typedLine(*editor, "KL", "KALEM", "ADET", 3, 95, 0);
        // The other discount is put on one line only, straight into the row. The recalculation
        // below has to run before the spread, which works on the lines' net amounts.
        editor->lines()[std::size_t(kl)].set("ISK2", 5.0);
        ASSERT_TRUE(recalcAllLines(*editor));
        ASSERT_TRUE(spreadInvoiceDiscount(*editor, 15));
        const DocRow& a = editor->lines()[std::size_t(mn)];
        const DocRow& b = editor->lines()[std::size_t(kl)];
        // The lines come to 2,13 (2,5 x 0,85 = 2,125 kept to the kuruş) and 270,75 (285 less 5 %): 15 in
        // proportion is 0,1171 and 14,8829, in kuruş 0,12 (the part that lost the most takes the kuruş left
        // over) and 14,88, each line the percent that takes its part.
        EXPECT_NEAR(a.num("ISK5"), 0.12 / 2.13 * 100, 1e-9);
        // The percent is worked back from the part in kuruş, about 5.50 here and 5.63 on the small
        // line. The two lines therefore do not share one rate, although the discount is spread in
        // proportion.
        EXPECT_NEAR(b.num("ISK5"), 14.88 / 270.75 * 100, 1e-9);
        EXPECT_DOUBLE_EQ(a.num("ISK5TUTARI"), 0.12);
        EXPECT_DOUBLE_EQ(b.num("ISK5TUTARI"), 14.88);
        // The parts add up to the 15 that was typed. Cutting each share down to the kuruş would
        // give 0.11 + 14.88 = 14.99, one kuruş short.
        EXPECT_NEAR(a.num("ISK5TUTARI") + b.num("ISK5TUTARI"), 15, 1e-9);

        // Lines with no other discount: the rate of their whole amount, as before.
        auto plain = Fixture::newDocument(*member, 300);
        // 500 and 1000 make 1500, so 15 is exactly 1 % and takes 5 from one line and 10 from the
        // other, with nothing to round.
        typedLine(*plain, "MN", "MANDALİNA", "KG", 10, 50, 0);
        typedLine(*plain, "MN", "MANDALİNA", "KG", 10, 100, 0);
        ASSERT_TRUE(spreadInvoiceDiscount(*plain, 15));
        for (const DocRow& line : plain->lines()) EXPECT_DOUBLE_EQ(line.num("ISK5"), 1);
    }
}

namespace {

// Purchase dispatch note 55 of supplier 300 (type 220) with one line of 10 MN, and purchase order 66 (type
// 231) with one line of 6 MN.
void storeSources() {
    // Number and quantity differ between the two sources, so a mark written to the wrong one is
    // noticed.
    for (const auto& [type, number, quantity] :
         {std::tuple{220.0, 55.0, 10.0}, std::tuple{231.0, 66.0, 6.0}}) {
        testDatabase().exec(
            QStringLiteral(
                "INSERT INTO irsstkfis (SIRKOD, FISTUR, FISNO, IRSNO, IRSTAR, FIRKOD, FATNO, Kalan) "
                "VALUES (?, ?, ?, ?, '2026-03-01', 300, 0, 0)"),
            {company(), type, number, number});
        // The two kinds start differently. The order's FARK holds its open quantity, 6, and the
        // note's is 0; BMIKTAR, what has been invoiced, starts at 0 for both.
        testDatabase().exec(
            QStringLiteral(
                "INSERT INTO irsstkdet (SIRKOD, FISTUR, FISNO, SIRA, IRSNO, IRSTAR, FIRKOD, MALKODU, "
                "MALADI, MIKTAR, FATNO, BMIKTAR, FARK) VALUES (?, ?, ?, 1, ?, '2026-03-01', 300, 'MN', "
                "'MANDALİNA', ?, 0, 0, ?)"),
            {company(), type, number, number, quantity, type == 220 ? 0.0 : quantity});
    }
}

// A line brought in from the source of that type and number as the bring-in leaves it.
void broughtLine(DocumentEditor& editor, double type, double number, double quantity) {
    // The line is first typed like any other and then given the number, date, account and type of
    // its source. The save uses these to find the source row. They are set after typedLine, so the
    // mirror has to be brought up to date once more.
    const int row = typedLine(editor, "MN", "MANDALİNA", "KG", quantity, 2, 0);
    DocRow& line = editor.lines()[std::size_t(row)];
    line.set("IRSNO", number);
    line.set("IRSTAR", QDate(2026, 3, 1));
    line.set("FIRKOD", 300.0);
    line.set(QString::fromLatin1(kSourceTypeColumn), type);
    editor.mirrorLineSync(row);
}

// Reads the source's line together with its header, whose FATNO needs another name because both
// tables have that column. Taking the first row requires that storeSources has run and that there
// is one document of the type.
QVariantMap sourceLine(double type) {
    return testDatabase()
        .rows(QStringLiteral(
                  "SELECT d.BMIKTAR, d.FARK, d.FATNO, f.FATNO AS HEADER_FATNO, f.Kalan FROM irsstkdet "
                  "d JOIN irsstkfis f ON f.FISTUR = d.FISTUR AND f.FISNO = d.FISNO WHERE d.FISTUR = ?"),
              {type})
        .front();
}

}  // namespace

// A dispatch-note line invoiced keeps what the invoice took of it; the invoice's delete gives it back.
TEST(MemberDocuments, aDispatchNoteLineInvoicedKeepsTheInvoicedQuantityUntilTheInvoiceIsDeleted) {
    Fixture f;
    insertAccount(300, "SATICI 300", {{"DOVIZCINSI", "TL"}});
    insertCard("MN", "MANDALİNA", {{"BIRIM", "KG"}});
    storeSources();
    // The invoice number, 900, is what the sources must carry after the save.
    auto editor = Fixture::newDocument(purchaseInvoiceMember(), 300);
    editor->header().set("FATNO", 900.0);
    broughtLine(*editor, 220, 55, 10);
    broughtLine(*editor, 231, 66, 6);
    f.save(*editor);
    // The whole note is invoiced: 10 taken, the invoice number on its line and on its header, and
    // Kalan raised to 1.
    QVariantMap note = sourceLine(220);
    EXPECT_EQ(note.value("BMIKTAR").toDouble(), 10);
    EXPECT_EQ(note.value("FARK").toDouble(), 0);
    EXPECT_EQ(note.value("FATNO").toDouble(), 900);
    EXPECT_EQ(note.value("HEADER_FATNO").toDouble(), 900);
    EXPECT_EQ(note.value("Kalan").toDouble(), 1);
    // On the order the open quantity falls from 6 to 0 as the same 6 is added to what was taken.
    const QVariantMap order = sourceLine(231);
    EXPECT_EQ(order.value("BMIKTAR").toDouble(), 6);
    EXPECT_EQ(order.value("FARK").toDouble(), 0);

    // The quantity goes from 10 to 8 in a second save. The note must then say 8: the save replaces
    // what it had marked before, and adding to it would give 18.
    auto again = Fixture::reopen(purchaseInvoiceMember(), *editor);
    changeQuantity(*again, 0, 8);
    f.save(*again);
    EXPECT_EQ(sourceLine(220).value("BMIKTAR").toDouble(), 8);
    EXPECT_EQ(sourceLine(220).value("FARK").toDouble(), 0);

    // The note's line taken off the invoice is open again.
    auto without = Fixture::reopen(purchaseInvoiceMember(), *again);
    without->removeLine(0);
    // The removed row also goes to the queue of deletions, as the earlier editor still holds it.
    // The save reads from there which source line it has to open again.
    without->queuedDeletions().push_back(again->lines()[0]);
    without->markChanged();
    f.save(*without);
    note = sourceLine(220);
    EXPECT_EQ(note.value("BMIKTAR").toDouble(), 0);
    EXPECT_EQ(note.value("FATNO").toDouble(), 0);

    auto back = Fixture::reopen(purchaseInvoiceMember(), *without);
    // The note is brought in a second time after it was opened, so it must be marked as if for the
    // first time, with the full 10.
    broughtLine(*back, 220, 55, 10);
    back->markChanged();
    f.save(*back);
    EXPECT_EQ(sourceLine(220).value("BMIKTAR").toDouble(), 10);
    auto doomed = Fixture::reopen(purchaseInvoiceMember(), *back);
    // The answer has to be scripted before the delete runs, since the delete asks while it works.
    f.prompter.expectQuestion(QString(), Answer::Yes);
    ASSERT_TRUE(slipDelete(*doomed, f.services()).done());
    note = sourceLine(220);
    // The delete clears both levels of the note: taken quantity and invoice number on the line,
    // and invoice number and Kalan on the header.
    EXPECT_EQ(note.value("BMIKTAR").toDouble(), 0);
    EXPECT_EQ(note.value("FARK").toDouble(), 0);
    EXPECT_EQ(note.value("FATNO").toDouble(), 0);
    EXPECT_EQ(note.value("HEADER_FATNO").toDouble(), 0);
    EXPECT_EQ(note.value("Kalan").toDouble(), 0);
}

namespace {

// The rows of the document's tables and its ledger as text, without the change counter every save moves.
QStringList documentRows() {
    return snapshotWithoutCounter({"stkfis", "stkdet", "carihareket"});
}

// The column's name is put into the text because a placeholder can stand for a value only. The row
// is found by its position alone, so there must be just one document in the table.
double lineColumn(const char* column, double sira) {
    return scalar(QStringLiteral("SELECT %1 FROM stkdet WHERE SIRA = ?").arg(QString::fromLatin1(column)),
                  {sira});
}

}  // namespace

// A long document's lines go to the server as a JSON table, a short one's bound value by value: either way
// every line is stored with every column as typed.
TEST(MemberDocuments, aLongDocumentsLinesAreStoredAsAShortOnesAre) {
    Fixture f;
    insertAccount(120, "CARI", {{"DOVIZCINSI", "TL"}, {"DURUMU", "Aktif"}});
    insertCard("E1", "ELMA", {{"BIRIM", "KG"}, {"ALISFIYAT", 7.0}, {"KDV", 8.0}});
    // Saves a document of the given length and reads its rows back in line order, so that a short
    // and a long one can be set side by side.
    const auto stored = [&f](int lines) {
        auto editor = Fixture::newDocument(salesInvoiceMember(), 120);
        for (int i = 0; i < lines; ++i) {
            const int row = enteredCode(*editor, "E1");
            DocRow& line = editor->lines()[std::size_t(row)];
            // Quotation marks and Turkish letters are the characters most easily damaged when a
            // text is written into JSON and read out again.
            line.set("ACIKLAMA", QStringLiteral("İÇ \"ŞİŞE\" ÇĞÜ"));
            line.set("FIYATI", 12.35);
            changeQuantity(*editor, row, 3.5);
        }
        f.save(*editor);
        std::vector<QVariantMap> rows =
            testDatabase().rows(QStringLiteral("SELECT * FROM stkdet WHERE FISNO = ? ORDER BY SIRA"),
                                {editor->header().num("FISNO")});
        // Document number, invoice number and position differ from one document or line to the
        // next by nature. With them gone, each remaining column must be equal.
        for (QVariantMap& row : rows)
            for (const char* column : {"FISNO", "FATNO", "SIRA"}) row.remove(QString::fromLatin1(column));
        return rows;
    };
    const std::vector<QVariantMap> shortOne = stored(2);
    const std::vector<QVariantMap> longOne = stored(300);
    // The sizes are checked first, because the loop below would pass without comparing anything if
    // the long document had no rows.
    ASSERT_EQ(shortOne.size(), 2u);
    ASSERT_EQ(longOne.size(), 300u);
    EXPECT_EQ(shortOne[0].value("ACIKLAMA").toString(), QStringLiteral("İÇ \"ŞİŞE\" ÇĞÜ"));
    // Each of the 300 lines is compared with the first line of the short document, column by
    // column and as text, so a difference in a column that nobody thought of is found too.
    for (std::size_t i = 0; i < longOne.size(); ++i)
        for (auto it = shortOne[0].cbegin(); it != shortOne[0].cend(); ++it)
            EXPECT_EQ(longOne[i].value(it.key()).toString(), it.value().toString())
                << "line " << i + 1 << " " << it.key().toStdString();
}

// Documents saved one after another whose lines hold values in different columns (a note on some lines, on
// none, on others) each store their lines as typed: what one save's lines statement was made of never
// stands for the next one's.
TEST(MemberDocuments, documentsWhoseLinesHoldDifferentColumnsEachStoreTheirOwn) {
    Fixture f;
    insertAccount(120, "CARI", {{"DOVIZCINSI", "TL"}, {"DURUMU", "Aktif"}});
    insertCard("E1", "ELMA", {{"BIRIM", "KG"}, {"ALISFIYAT", 7.0}, {"KDV", 8.0}});
    // The fixture is shared by all calls, so the documents are saved one after another with no
    // clearing between them. Only in such a row could one save's statement affect the next.
    const auto stored = [&f](const QStringList& notes, double price) {
        auto editor = Fixture::newDocument(salesInvoiceMember(), 120);
        for (const QString& note : notes) {
            const int row = enteredCode(*editor, "E1");
            DocRow& line = editor->lines()[std::size_t(row)];
            // An empty note is not written to the row at all, so that line has one column fewer
            // than its neighbours.
            if (!note.isEmpty())
                line.set("ACIKLAMA", note);
            line.set("FIYATI", price);
            changeQuantity(*editor, row, 2);
        }
        f.save(*editor);
        return testDatabase().rows(
            QStringLiteral(
                "SELECT ACIKLAMA, FIYATI, MIKTAR, TUTAR FROM stkdet WHERE FISNO = ? ORDER BY SIRA"),
            {editor->header().num("FISNO")});
    };
    // The order is chosen so that neighbours differ: no note, one on the first line, one on the
    // second, none again, both, and at last three lines. The price changes as well, so a value
    // left from the save before is recognised.
    const struct {
        QStringList notes;
        double price;
    } cases[] = {{{"", ""}, 10}, {{"İLK", ""}, 11},    {{"", "İKİNCİ"}, 12},
                 {{"", ""}, 13}, {{"ÜÇ", "DÖRT"}, 14}, {{"", "", "BEŞ"}, 15}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.notes.join(u'|').toStdString());
        const std::vector<QVariantMap> rows = stored(c.notes, c.price);
        ASSERT_EQ(rows.size(), std::size_t(c.notes.size()));
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].value("ACIKLAMA").toString(), c.notes[qsizetype(i)]) << "line " << i + 1;
            // A line typed without a note must be stored as NULL. Comparing texts would not tell
            // that from an empty text, hence the separate check.
            EXPECT_EQ(rows[i].value("ACIKLAMA").isNull(), c.notes[qsizetype(i)].isEmpty())
                << "line " << i + 1;
            EXPECT_DOUBLE_EQ(rows[i].value("FIYATI").toDouble(), c.price);
            EXPECT_DOUBLE_EQ(rows[i].value("MIKTAR").toDouble(), 2);
            EXPECT_DOUBLE_EQ(rows[i].value("TUTAR").toDouble(), 2 * c.price);
        }
    }
}

// A document saved unchanged stays as it was, its lines' cost and profit included, after a purchase moved
// the card's price; a line the save changes takes its cost from the card, the others keep theirs.
TEST(MemberDocuments, aDocumentSavedUnchangedKeepsItsLinesCostAndProfit) {
    for (const Member* member : {&purchaseInvoiceMember(), &purchaseSlipMember(), &salesReturnMember(),
                                 &salesInvoiceMember(), &salesSlipMember()}) {
        SCOPED_TRACE(member->name);
        Fixture f;
        testDatabase().exec(QStringLiteral("INSERT INTO parametreler (KARGOSTERIMI) VALUES ('SIZ')"));
        insertAccount(120, "CARI", {{"DOVIZCINSI", "TL"}, {"DURUMU", "Aktif"}});
        insertCard("E1", "ELMA", {{"BIRIM", "KG"}, {"ALISFIYAT", 7.0}, {"USDALIS", 7.0}});
        auto editor = Fixture::newDocument(*member, 120);
        // Two equal lines are stored: the second is changed later on, and the first shows what a
        // save does to a line that was left alone.
        for (int i = 0; i < 2; ++i) {
            const int row = enteredCode(*editor, "E1");
            DocRow& line = editor->lines()[std::size_t(row)];
            line.set("FIYATI", 120.0);
            changeQuantity(*editor, row, 10);
            // The profit is calculated from the cost the lookup gave the line; with a cost of 7 it
            // is 10 x (120 - 7) = 1130. It is set after changeQuantity has synchronised the
            // mirror, so the mirror needs a further call.
            line.set("KAR", 10 * (120 - line.num("ALISFIYATI")));
            editor->mirrorLineSync(row);
        }
        f.save(*editor);
        const QStringList first = documentRows();
        // The cost is read from the stored line and not written as a number, since the members do
        // not all take the same card price as cost.
        const double cost = lineColumn("ALISFIYATI", 1), profit = lineColumn("KAR", 1);
        EXPECT_DOUBLE_EQ(profit, 10 * (120 - cost));

        // The card's price moves far from 7 between the two saves, so a cost taken again from the
        // card would be seen at once.
        testDatabase().exec(QStringLiteral("UPDATE stok SET ALISFIYAT = 23.6, USDALIS = 23.6"));
        auto again = Fixture::reopen(*member, *editor);
        // Nothing is edited; the mark alone makes the document count as changed, so that the save
        // has something to do.
        again->markChanged();
        f.save(*again);
        // The purchase invoice names who saved it again (the only change).
        QStringList expected = first;
        // Only the header's row can carry the name, so the replacement is limited to the texts
        // that begin with its table. The lines and the ledger must match without any allowance.
        for (QString& row : expected)
            if (member == &purchaseInvoiceMember() && row.startsWith(QLatin1String("stkfis:")))
                row.replace(QStringLiteral("DKULLANICI=NULL"), QString::fromUtf8("DKULLANICI=Yönetici"));
        expectSameColumns(expected, documentRows());

        // A member's save may move the card's price itself (the sales return's does): the changed line takes
        // what the card holds as it saves.
        const double cardCost = scalar(QStringLiteral("SELECT ALISFIYAT FROM stok"));
        auto changed = Fixture::reopen(*member, *again);
        // Row 1 of the editor is the line stored with SIRA 2; its quantity goes from 10 to 4.
        changeQuantity(*changed, 1, 4);
        f.save(*changed);
        // The untouched line keeps cost and profit from the first save, although the same save
        // gives the line beside it a new cost.
        EXPECT_DOUBLE_EQ(lineColumn("ALISFIYATI", 1), cost);
        EXPECT_DOUBLE_EQ(lineColumn("KAR", 1), profit);
        EXPECT_DOUBLE_EQ(lineColumn("ALISFIYATI", 2), cardCost);
        // The profit follows both the new quantity and the new cost. With the card at 23.6 it is 4
        // x (120 - 23.6) = 385.6.
        EXPECT_NEAR(lineColumn("KAR", 2), 4 * (120 - cardCost), 1e-9);
    }
}

// The purchase invoice's looked-up line costs the card's purchase price without VAT, and its save keeps it.
TEST(MemberDocuments, aPurchaseInvoiceLineCostsTheCardsPurchasePriceWithoutVat) {
    Fixture f;
    testDatabase().exec(QStringLiteral("INSERT INTO parametreler (KARGOSTERIMI) VALUES ('SIZ')"));
    insertAccount(300, "SATICI 300", {{"DOVIZCINSI", "TL"}});
    // The two purchase prices do not belong together on purpose: 112.1 without its 18 % would be
    // 95. A cost of 100 therefore proves that USDALIS was read and that nothing was worked back
    // from the price with VAT.
    insertCard("KL", "KALEM", {{"BIRIM", "ADET"}, {"USDALIS", 100.0}, {"ALISFIYAT", 112.1}, {"KDV", 18.0}});
    auto editor = Fixture::newDocument(purchaseInvoiceMember(), 300);
    const int row = enteredCode(*editor, "KL");
    EXPECT_DOUBLE_EQ(editor->lines()[std::size_t(row)].num("ALISFIYATI"), 100);
    f.save(*editor);
    EXPECT_DOUBLE_EQ(lineColumn("ALISFIYATI", 1), 100);
    // Bought at 100 and costed at 100, the line makes no profit. A cost of 95 would show here as a
    // profit of 5.
    EXPECT_DOUBLE_EQ(lineColumn("KAR", 1), 0);
    // A second save with no edit has to leave the cost and the profit as they were.
    auto again = Fixture::reopen(purchaseInvoiceMember(), *editor);
    again->markChanged();
    f.save(*again);
    EXPECT_DOUBLE_EQ(lineColumn("ALISFIYATI", 1), 100);
    EXPECT_DOUBLE_EQ(lineColumn("KAR", 1), 0);
}

namespace {

// Pairs a member with the screen name that its audit rows carry.
struct RemovalCase {
    const Member* member;
    const char* screen;  // empty: the member writes no row
};

// Picks the rows of one kind of event. They come sorted by their text and not by time, so a test
// must not take the first row for the earliest.
std::vector<QVariantMap> auditRows(const char* state) {
    return testDatabase().rows(
        QStringLiteral("SELECT EKRAN, ACIKLAMA FROM log WHERE DURUM = ? ORDER BY ACIKLAMA"),
        {QString::fromUtf8(state)});
}

}  // namespace

// "Satır Sil F4" confirmed writes its audit row at once, for a saved and for a never-saved line; declined,
// none; the sales slip keeps none.
TEST(MemberDocuments, aLineRemovedWritesItsAuditRowAtOnce) {
    const RemovalCase cases[] = {{&purchaseInvoiceMember(), "ALIŞ FATURASI"},
                                 {&purchaseSlipMember(), "ALIŞ FİŞİ"},
                                 {&salesReturnMember(), "SATIŞ İADE FATURASI"},
                                 {&purchaseReturnMember(), "ALIŞ İADE FİŞİ"},
                                 {&salesSlipMember(), ""}};
    const char* removed = "ÜRÜN SATIR SİLİNDİ F4";
    for (const RemovalCase& c : cases) {
        SCOPED_TRACE(c.member->name);
        Fixture f;
        insertAccount(120, "CARI", {{"DOVIZCINSI", "TL"}, {"DURUMU", "Aktif"}});
        // Two items are saved and the first is removed, so the text of the audit row shows whether
        // the right line was described.
        insertCard("E1", "ELMA", {{"BIRIM", "KG"}, {"ALISFIYAT", 7.0}});
        insertCard("E2", "ARMUT", {{"BIRIM", "KG"}, {"ALISFIYAT", 7.0}});
        auto editor = Fixture::newDocument(*c.member, 120);
        // The number is fixed because the audit text begins with it.
        editor->header().set("FATNO", 70.0);
        typedLine(*editor, "E1", "ELMA", "KG", 2, 10, 0);
        typedLine(*editor, "E2", "ARMUT", "KG", 3, 10, 0);
        editor->markChanged();
        f.save(*editor);
        // The texts the save wrote for the added lines are kept as the pattern: the row for a
        // removed line must describe it in the same words.
        const auto added = auditRows("ÜRÜN EKLENDİ");
        auto again = Fixture::reopen(*c.member, *editor);

        f.prompter.expectQuestion(QStringLiteral("Satırı Silmek"), Answer::No);
        EXPECT_FALSE(lineDelete(*again, 0, f.services()).done());
        EXPECT_TRUE(auditRows(removed).empty());

        f.prompter.expectQuestion(QStringLiteral("Satırı Silmek"), Answer::Yes);
        ASSERT_TRUE(lineDelete(*again, 0, f.services()).done());
        // This line is typed after the reopening and never saved. Its index is taken from
        // typedLine, because the removal before it has moved the positions.
        const int fresh = typedLine(*again, "E2", "ARMUT", "KG", 5, 10, 0);
        f.prompter.expectQuestion(QStringLiteral("Satırı Silmek"), Answer::Yes);
        ASSERT_TRUE(lineDelete(*again, fresh, f.services()).done());
        // No save follows the removals, so whatever is found here was written by the command
        // itself.
        const auto rows = auditRows(removed);
        if (QString::fromUtf8(c.screen).isEmpty()) {
            EXPECT_TRUE(rows.empty());
            // The sales slip ends here: its lines are removed like the others, but there is no
            // text to compare.
            continue;
        }
        ASSERT_EQ(rows.size(), 2u);
        for (const QVariantMap& row : rows)
            EXPECT_EQ(row.value("EKRAN").toString(), QString::fromUtf8(c.screen));
        // The saved line as the save described it; the new one with the document's number and date.
        QStringList savedTexts;
        for (const QVariantMap& row : added) savedTexts << row.value("ACIKLAMA").toString();
        // Without a match this yields an empty text, which the next check reports together with
        // the texts that were found.
        const QString savedE1 = savedTexts.filter(QStringLiteral("MAL KODU:E1")).value(0);
        ASSERT_FALSE(savedE1.isEmpty()) << savedTexts.join(" | ").toStdString();
        const QStringList texts{rows[0].value("ACIKLAMA").toString(), rows[1].value("ACIKLAMA").toString()};
        EXPECT_TRUE(texts.contains(savedE1)) << texts.join(" | ").toStdString();
        // A quantity of 5 occurs on the new line only; the saved ones had 2 and 3, so it picks the
        // right row whatever the sorting.
        const QString fresher = texts.filter(QStringLiteral("MIKTAR:5")).value(0);
        EXPECT_TRUE(fresher.startsWith(QStringLiteral("FAT NO:70TARIH:"))) << fresher.toStdString();
        // The part before the item code, number and date, is borrowed from the saved line's text,
        // so the date need not be written out here. The fields follow each other with nothing
        // between them, and the expected text has to do the same.
        EXPECT_EQ(fresher, savedE1.section(QStringLiteral("MAL KODU:"), 0, 0) +
                               QStringLiteral("MAL KODU:E2MAL ADI:ARMUTMIKTAR:5"));
    }
}

namespace {

// Another document's row on the account's ledger: a debit (positive) or a credit (negative).
void ledgerRow(double account, double fisno, double amount) {
    // One signed amount fills two columns: 500 becomes a debit of 500 and a credit of 0, and -1416
    // becomes a debit of 0 and a credit of 1416.
    testDatabase().exec(
        QStringLiteral("INSERT INTO carihareket (SIRKOD, FIRKOD, FISNO, ISLEMTURU, TARIH, BORC, "
                       "ALACAK) VALUES (?, ?, ?, '99', '2026-03-01', ?, ?)"),
        {company(), account, fisno, std::max(amount, 0.0), std::max(-amount, 0.0)});
}

// Takes the first header of the type, so the test must have stored exactly one such document.
std::pair<double, double> storedBalances(double type) {
    const QVariantMap row =
        testDatabase()
            .rows(QStringLiteral("SELECT ESKIBAKIYE, YENIBAKIYE FROM stkfis WHERE FISTUR = ?"), {type})
            .front();
    return {row.value("ESKIBAKIYE").toDouble(), row.value("YENIBAKIYE").toDouble()};
}

// Works on a copy of the header, so asking for the printed balances does not change what the
// editor would save next.
std::pair<double, double> printedBalances(const DocumentEditor& editor, double grandTotal) {
    DocRow header = editor.header();
    editor.printBalances(header, grandTotal);
    return {header.num("ESKIBAKIYE"), header.num("YENIBAKIYE")};
}

using Balances = std::pair<double, double>;

}  // namespace

// The old balance is the account's ledger before the document, set once whatever its value (0 is one); the
// new one moves it by the document's own amount on the document's side, stored and printed alike.
TEST(MemberDocuments, theBalancesBeforeAndAfterADocumentAreTheLedgersOnTheDocumentsSide) {
    {
        SCOPED_TRACE("purchase invoice of a supplier without movement");
        Fixture f;
        insertAccount(300, "SATICI 300", {{"DOVIZCINSI", "TL"}});
        insertCard("E1", "ELMA", {{"BIRIM", "KG"}});
        auto editor = Fixture::newDocument(purchaseInvoiceMember(), 300);
        // Quantity 1 and no VAT make the document's total equal to the typed price, here and in
        // the blocks below.
        typedLine(*editor, "E1", "ELMA", "KG", 1, 1416, 0);
        // A purchase is owed to the supplier and moves the balance down, from 0 to -1416. The
        // figures are asked for before the save, so the printout cannot rely on stored ones.
        EXPECT_EQ(printedBalances(*editor, 1416), Balances(0, -1416));
        f.save(*editor);
        EXPECT_EQ(storedBalances(10), Balances(0, -1416));
        EXPECT_EQ(printedBalances(*editor, 1416), Balances(0, -1416));
        // By now the ledger holds the document's own row. A save that counted it as earlier
        // movement would make the old balance -1416 and the new one -2832.
        auto again = Fixture::reopen(purchaseInvoiceMember(), *editor);
        again->markChanged();
        f.save(*again);
        EXPECT_EQ(storedBalances(10), Balances(0, -1416));
        auto changed = Fixture::reopen(purchaseInvoiceMember(), *again);
        DocRow& line = changed->lines()[0];
        // The quantity stays 1; changeQuantity is called for the rest of its work, which carries
        // the new price into the amount, the line and the mirror.
        line.set("FIYATI", 1699.2);
        changeQuantity(*changed, 0, 1);
        f.save(*changed);
        // The new balance starts again from the old one: 0 - 1699.2, without the former 1416.
        EXPECT_EQ(storedBalances(10), Balances(0, -1699.2));
        EXPECT_EQ(printedBalances(*changed, 1699.2), Balances(0, -1699.2));
    }
    {
        SCOPED_TRACE("purchase slip of a supplier at -1416");
        Fixture f;
        insertAccount(300, "SATICI 300", {{"DOVIZCINSI", "TL"}});
        insertCard("E1", "ELMA", {{"BIRIM", "KG"}});
        // A credit from another document stands before this one, so the old balance is -1416 and
        // the slip takes it to -2832.
        ledgerRow(300, 90, -1416);
        auto editor = Fixture::newDocument(purchaseSlipMember(), 300);
        typedLine(*editor, "E1", "ELMA", "KG", 1, 1416, 0);
        f.save(*editor);
        EXPECT_EQ(storedBalances(224), Balances(-1416, -2832));
        EXPECT_EQ(printedBalances(*editor, 1416), Balances(-1416, -2832));
    }
    {
        SCOPED_TRACE("a new customer's sales invoice");
        Fixture f;
        insertAccount(120, "MUSTERI", {{"DOVIZCINSI", "TL"}});
        insertCard("E1", "ELMA", {{"BIRIM", "KG"}});
        auto editor = Fixture::newDocument(salesInvoiceMember(), 120);
        typedLine(*editor, "E1", "ELMA", "KG", 1, 10707.68, 0);
        // A sale is owed by the customer, so the same rule moves the balance up.
        EXPECT_EQ(printedBalances(*editor, 10707.68), Balances(0, 10707.68));
        f.save(*editor);
        EXPECT_EQ(storedBalances(20), Balances(0, 10707.68));
        // The customer pays 118 after the first save. The old balance was stored as 0, and that 0
        // has to count as known: taking it for missing would bring in -118 at the next save.
        ledgerRow(120, 91, -118);
        auto again = Fixture::reopen(salesInvoiceMember(), *editor);
        again->markChanged();
        f.save(*again);
        EXPECT_EQ(storedBalances(20), Balances(0, 10707.68));
        EXPECT_EQ(printedBalances(*again, 10707.68), Balances(0, 10707.68));
    }
    {
        SCOPED_TRACE("sales slip of a customer at 500");
        Fixture f;
        insertAccount(120, "MUSTERI", {{"DOVIZCINSI", "TL"}});
        insertCard("E1", "ELMA", {{"BIRIM", "KG"}});
        ledgerRow(120, 90, 500);
        auto editor = Fixture::newDocument(salesSlipMember(), 120);
        typedLine(*editor, "E1", "ELMA", "KG", 1, 800, 0);
        f.save(*editor);
        // The customer owed 500 and buys for 800, which makes 1300.
        EXPECT_EQ(storedBalances(225), Balances(500, 1300));
        // The same check for an old balance that is not 0: a later debit of 40 must not turn the
        // 500 into 540.
        ledgerRow(120, 91, 40);
        auto again = Fixture::reopen(salesSlipMember(), *editor);
        again->markChanged();
        f.save(*again);
        EXPECT_EQ(storedBalances(225), Balances(500, 1300));
    }
}

// The payment slip a save opens takes the document's total in its currency as the currency amount.
TEST(MemberDocuments, aForeignCurrencyDocumentHandsItsPaymentSlipItsCurrencyTotal) {
    // Each way of paying has to hand over the same amounts, so the test runs once for each with
    // tables cleared anew.
    for (const char* payment :
         {"NAKİT ÖDEME", "KAPALI FATURA", "KREDİ KARTI", "SENETLİ ÖDEME", "ÇEKLE ÖDEME"}) {
        SCOPED_TRACE(payment);
        Fixture f;
        insertAccount(300, "SATICI USD", {{"DOVIZCINSI", "USD"}});
        insertAccount(301, "SATICI TL", {{"DOVIZCINSI", "TL"}});
        insertCard("E1", "ELMA", {{"BIRIM", "KG"}});
        auto editor = Fixture::newDocument(purchaseInvoiceMember(), 300);
        // The rate is set after the account has been entered and before the line is typed, so the
        // line is calculated at 30.
        editor->setRate(30.0);
        editor->header().set("ODMTURU", QString::fromUtf8(payment));
        const int row = typedLine(*editor, "E1", "ELMA", "KG", 10, 60, 0);
        DocRow& line = editor->lines()[std::size_t(row)];
        // Ten pieces at 2 dollars are 20, and at a rate of 30 that is the 600 of the local price.
        // The line is calculated and synchronised again, because typedLine knew nothing of the
        // currency price.
        line.set("DOVIZFIYATI", 2.0);
        line.set("DOVIZKURU", 30.0);
        lineCalc(line, std::nullopt, 30, editor->profile().lineCalcRules);
        editor->mirrorLineSync(row);
        const CommandResult result = f.save(*editor);
        // Stops the round when the save opened no payment, as the lines below read through the
        // optional.
        ASSERT_TRUE(result.payment.has_value());
        EXPECT_DOUBLE_EQ(result.payment->request.TUTAR, 600);
        EXPECT_DOUBLE_EQ(result.payment->request.DOVIZTUTAR, 20);
        EXPECT_EQ(result.payment->request.DOVIZTURU, "USD");

        auto local = Fixture::newDocument(purchaseInvoiceMember(), 301);
        local->header().set("ODMTURU", QString::fromUtf8(payment));
        // The price has a third decimal on purpose: with 18 % VAT the line comes to about 11.806,
        // and the payment must ask for 11.81.
        typedLine(*local, "E1", "ELMA", "KG", 1, 10.005, 18);
        const CommandResult tl = f.save(*local);
        ASSERT_TRUE(tl.payment.has_value());
        // For an account in lira the currency amount is simply the same total.
        EXPECT_DOUBLE_EQ(tl.payment->request.TUTAR, 11.81);
        EXPECT_DOUBLE_EQ(tl.payment->request.DOVIZTUTAR, 11.81);
    }
}

namespace {

// One VAT bucket of a stored header: rate, tax and base.
struct Bucket {
    double rate;
    double tax;
    double base;
    // Lets whole lists of buckets be compared in one expectation.
    bool operator==(const Bucket&) const = default;
};

// GoogleTest uses this to print the buckets when a comparison fails; without it the message would
// show raw bytes.
std::ostream& operator<<(std::ostream& out, const Bucket& b) {
    return out << "{" << b.rate << ", " << b.tax << ", " << b.base << "}";
}

// Reads all five buckets of the header, also the empty ones, so a test sees a rate that was stored
// where none belongs. The number is put into the column's name, as in KDV1, KDV1TOP and
// KDV1KDVSIZMATRAH.
std::vector<Bucket> storedBuckets(double type) {
    const QVariantMap row =
        testDatabase().rows(QStringLiteral("SELECT * FROM stkfis WHERE FISTUR = ?"), {type}).front();
    std::vector<Bucket> buckets;
    for (int n = 1; n <= 5; ++n) {
        const auto v = [&](const QString& column) { return row.value(column.arg(n)).toDouble(); };
        buckets.push_back({v(QStringLiteral("KDV%1")), v(QStringLiteral("KDV%1TOP")),
                           v(QStringLiteral("KDV%1KDVSIZMATRAH"))});
    }
    return buckets;
}

}  // namespace

// An exempt line takes no bucket and adds to no base, wherever it stands: each rate's base is its own lines'
// net, as every member stores it.
TEST(MemberDocuments, anExemptLineTakesNoVatBucketAndAddsToNoBase) {
    // The exempt line stands first, last, alone and in the middle, because a mistake may depend on
    // its place. In each case 18 % of 200 must be 36 on a base of 200, and never on 300.
    struct Case {
        const char* name;
        // The lines in the order they are typed. In the last case the rates come as 20, 1, 18, 8,
        // 10 and are expected from the lowest to the highest, so the buckets do not follow the
        // order of typing.
        std::vector<std::pair<double, double>> rateAndNet;
        std::vector<Bucket> buckets;  // the filled ones; the rest are 0
    };
    const Case cases[] = {
        {"exempt first", {{0, 100}, {18, 200}}, {{18, 36, 200}}},
        {"exempt last", {{18, 200}, {0, 100}}, {{18, 36, 200}}},
        {"exempt alone", {{0, 100}}, {}},
        {"exempt between two rates", {{8, 50}, {0, 100}, {18, 200}}, {{8, 4, 50}, {18, 36, 200}}},
        {"five rates and an exempt line",
         {{0, 10}, {20, 100}, {1, 100}, {18, 100}, {8, 100}, {10, 100}},
         {{1, 1, 100}, {8, 8, 100}, {10, 10, 100}, {18, 18, 100}, {20, 20, 100}}},
    };
    // Every member runs through every case with a fixture of its own, so the query by type finds
    // one header.
    for (const Member& member : purchaseAndSalesMembers()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(member.name) + ", " + c.name);
            Fixture f;
            insertAccount(300, "CARI 300", {{"DOVIZCINSI", "TL"}, {"DURUMU", "Aktif"}});
            insertCard("E1", "ELMA", {{"BIRIM", "KG"}});
            auto editor = Fixture::newDocument(member, 300);
            for (const auto& [rate, net] : c.rateAndNet) typedLine(*editor, "E1", "ELMA", "KG", 1, net, rate);
            f.save(*editor);
            std::vector<Bucket> expected = c.buckets;
            // The expectation is filled up to five with zeros, so a bucket too many fails the test
            // just like a missing one.
            expected.resize(5, Bucket{0, 0, 0});
            EXPECT_EQ(storedBuckets(member.type), expected);
        }
    }
}

// A changed line's cost is its card's as the card stands at the change; a line left as it was keeps the cost
// it was stored with.
TEST(MemberDocuments, aChangedPurchaseLineTakesItsCostFromItsCardAsItStandsNow) {
    // The costs that a line must have before and after the card's price changes. They differ by
    // member, since each reads another of the card's two purchase prices.
    struct Case {
        const Member* member;
        double costBefore, costAfter;
    };
    // The invoice costs a line at the card's price without VAT, the slip at its price with VAT.
    const Case cases[] = {{&purchaseInvoiceMember(), 100, 80}, {&purchaseSlipMember(), 118, 94.4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member->name);
        Fixture f;
        insertAccount(300, "SATICI 300", {{"DOVIZCINSI", "TL"}});
        // The two cards have equal prices. A difference between the lines at the end can then only
        // come from one having been changed and the other not.
        insertCard("KL", "KALEM", {{"BIRIM", "ADET"}, {"USDALIS", 100.0}, {"ALISFIYAT", 118.0}});
        insertCard("MN", "MANDALİNA", {{"BIRIM", "KG"}, {"USDALIS", 100.0}, {"ALISFIYAT", 118.0}});
        auto editor = Fixture::newDocument(*c.member, 300);
        enteredCode(*editor, "KL");
        enteredCode(*editor, "MN");
        // The quantity is set on the row alone; the two lookups after it finish the cell and bring
        // the amounts into line with it.
        for (DocRow& line : editor->lines()) line.set("MIKTAR", 1.0);
        editor->lineLookupCell(0, QStringLiteral("MIKTAR"));
        editor->lineLookupCell(1, QStringLiteral("MIKTAR"));
        f.save(*editor);
        const auto cost = [](const char* code) {
            return scalar(QStringLiteral("SELECT ALISFIYATI FROM stkdet WHERE MALKODU = ?"),
                          {QString::fromLatin1(code)});
        };
        ASSERT_DOUBLE_EQ(cost("KL"), c.costBefore);
        // Both prices fall together, 80 and 94.4 with 18 % VAT, so the card stays consistent for
        // either member.
        testDatabase().exec(QStringLiteral("UPDATE stok SET USDALIS = 80, ALISFIYAT = 94.4"));

        auto changed = Fixture::reopen(*c.member, *editor);
        changed->lines()[0].set("MIKTAR", 2.0);
        changed->lineLookupCell(0, QStringLiteral("MIKTAR"));
        // The members differ in when they renew the cost. The invoice does it as soon as the cell
        // is finished, while the slip still shows 118 in the window and changes it in the save.
        EXPECT_DOUBLE_EQ(changed->lines()[0].num("ALISFIYATI"),
                         c.member == &purchaseInvoiceMember() ? c.costAfter : c.costBefore)
            << "the window's closing pass";
        f.save(*changed);
        // After the save both members agree: the changed line has the new cost, and the line
        // nobody touched keeps the old one although its card has moved too.
        EXPECT_DOUBLE_EQ(cost("KL"), c.costAfter);
        EXPECT_DOUBLE_EQ(cost("MN"), c.costBefore);
        if (c.member == &purchaseInvoiceMember()) {
            // The line keeps its price of 100 while its cost falls to 80, so two pieces earn 2 x
            // (100 - 80) = 40.
            EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT KAR FROM stkdet WHERE MALKODU = 'KL'")), 40);
        }
    }
}

// The purchase invoice keeps who made it and names who changed it; the sales invoice names whoever saved
// last.
TEST(MemberDocuments, theMakerStaysAndTheChangerIsNamedWhereTheMemberKeepsBoth) {
    // makeFor builds the member's editor for a given login. The usual way of opening a document
    // takes no login, and here a second user has to save it.
    struct Case {
        const Member* member;
        bool keepsMaker;
        std::function<std::unique_ptr<DocumentEditor>(EditorLogin)> makeFor;
    };
    // The purchase invoice needs its own editor class, while the sales invoice is the general
    // editor with its profile.
    const Case cases[] = {{&purchaseInvoiceMember(), true,
                           [](EditorLogin who) {
                               return std::make_unique<PurchaseInvoiceEditor>(testDatabase(), std::move(who));
                           }},
                          {&salesInvoiceMember(), false, [](EditorLogin who) {
                               return std::make_unique<DocumentEditor>(testDatabase(), salesInvoiceProfile(),
                                                                       std::move(who));
                           }}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member->name);
        Fixture f;
        insertAccount(300, "CARI 300", {{"DOVIZCINSI", "TL"}});
        insertCard("E1", "ELMA", {{"BIRIM", "KG"}});
        auto editor = Fixture::newDocument(*c.member, 300);
        typedLine(*editor, "E1", "ELMA", "KG", 1, 10, 0);
        f.save(*editor);
        // Returns the maker and the changer. A missing changer is turned into the text NULL, so
        // that it can be told from a stored empty name.
        const auto users = [&c] {
            const QVariantMap row = testDatabase()
                                        .rows(QStringLiteral("SELECT KKULLANICI, DKULLANICI FROM stkfis "
                                                             "WHERE FISTUR = ?"),
                                              {c.member->type})
                                        .front();
            return std::make_pair(row.value("KKULLANICI").toString(),
                                  row.value("DKULLANICI").isNull() ? QStringLiteral("NULL")
                                                                   : row.value("DKULLANICI").toString());
        };
        using Users = std::pair<QString, QString>;
        // After the first save both members look alike: the maker is named and there is no
        // changer. The difference appears only with the second user.
        EXPECT_EQ(users(), Users(QString::fromUtf8("Yönetici"), "NULL"));

        // Only the name is changed; the rest of the login stays as it was, so the second user
        // works in the same company.
        EditorLogin other = login();
        other.userName = QStringLiteral("KASİYER");
        auto again = c.makeFor(other);
        ASSERT_TRUE(again->openExisting(editor->header().num("FISNO"), 300));
        again->markChanged();
        f.save(*again);
        // The purchase invoice adds the second user beside the first. The sales invoice puts the
        // second user in the maker's place and leaves the changer empty.
        EXPECT_EQ(users(), c.keepsMaker ? Users(QString::fromUtf8("Yönetici"), QString::fromUtf8("KASİYER"))
                                        : Users(QString::fromUtf8("KASİYER"), "NULL"));
    }
}
