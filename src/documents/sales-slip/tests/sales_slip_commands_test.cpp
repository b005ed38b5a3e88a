// The sales slip's entry, save, delete, copy and paste, run without a window against the real database.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "db/change_counter.h"
#include "db/database.h"
#include "documents/family/document_discounts.h"
#include "documents/family/line_commands.h"
#include "documents/family/slip_delete.h"
#include "documents/family/slip_save.h"
#include "documents/family/tests/documents_test_support.h"
#include "documents/family/tests/proven_whole.h"
#include "documents/family/vat_mode.h"
#include "documents/sales-slip/sales_slip.h"
#include "testing/scripted_prompter.h"

using namespace zitra::documents;
using namespace zitra::documents::test;
using zitra::session::Answer;
using zitra::testing::ScriptedPrompter;
using zitra::testing::testDatabase;

namespace {

// A NULL converts to 0 here, so a check for 0 cannot tell it from a stored 0.
double scalar(const QString& sql, const QVariantList& params = {}) {
    return testDatabase().scalar(sql, params).toDouble();
}

// A placeholder can stand for a value but not for a table name, so the name is put into the text.
// Callers pass fixed names.
int rows(const char* table) {
    return int(scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(table))));
}

// Reads one column of a stock card of the test company. Without a code it is the card MN, the one
// sold in two units.
double cardValue(const char* column, const QString& code = QStringLiteral("MN")) {
    return scalar(QStringLiteral("SELECT %1 FROM stok WHERE SIRKOD = ? AND KODU = ?").arg(column),
                  {company(), code});
}

// The tests measure "nothing was written" by a snapshot of these tables. A table that a save or
// delete starts to write has to be added here, or a half-done command would go unnoticed in it.
const QStringList kTables{"stkfis",    "stkdet",    "stok", "firma",          "carihareket",
                          "irsstkfis", "irsstkdet", "log",  "silinenurunler", "cop"};

// Gives an account a balance before a slip exists: a debit of 900 with no credit leaves it owing
// 900.
void ledgerRow(double account, double debit, double credit) {
    testDatabase().exec(
        QStringLiteral("INSERT INTO carihareket (SIRKOD, FIRKOD, BORC, ALACAK, ISLEMTURU, TARIH) "
                       "VALUES (?, ?, ?, ?, '1', '2026-03-01')"),
        {company(), account, debit, credit});
}

// Building a Fixture clears the documents and stores the cards and accounts anew, so a test that
// makes one inside its loop starts each case from the same state.
struct Fixture {
    ScriptedPrompter prompter;

    Fixture() {
        clearDocuments();
        zitra::testing::clearTables({"irsstkfis", "irsstkdet", "log", "silinenurunler", "cop"});
        // One KASA of MN is 20 KG, so 10 KASA take 200 off the stock. LM has no second unit, and
        // its quantity goes out as typed. The ALISFIYAT values, 1.5 and 2, are the costs the save
        // tests expect in the lines.
        insertCard("MN", "MANDALİNA",
                   {{"BIRIM", "KG"},
                    {"2BIRIM", "KASA"},
                    {"2BIRIMMIKTAR", 20.0},
                    {"KDV", 8.0},
                    {"SFIYAT1TEMP", 2.5},
                    {"ALISFIYAT", 1.5}});
        insertCard("LM", "LİMON", {{"BIRIM", "KG"}, {"KDV", 8.0}, {"SFIYAT1TEMP", 12.0}, {"ALISFIYAT", 2.0}});
        insertAccount(100, "MÜŞTERİ A", {{"DOVIZCINSI", "TL"}});
        insertAccount(200, "MÜŞTERİ B", {{"DOVIZCINSI", "TL"}});
    }

    // The prompter belongs to the fixture, so a question queued on it meets whichever command runs
    // with these services. The time is fixed, and the callback says yes to any class name that is
    // not empty, since no windows are registered here.
    CommandServices services() {
        return {prompter, QDateTime(QDate(2026, 3, 10), QTime(10, 30)),
                [](const QString& className) { return !className.isEmpty(); }};
    }

    // The slip number is taken by slipNew, which also stores a header row before any save. The
    // warehouse is set because a save without one is refused.
    std::unique_ptr<DocumentEditor> newSlip(double account = 100) {
        auto editor = std::make_unique<SalesSlipEditor>(testDatabase(), login());
        editor->slipNew();
        editor->accountEnter(account);
        editor->header().set("DEPOKODU", 1.0);
        return editor;
    }

    // Loads the slip into a fresh editor, so that a test goes on with what the database holds and
    // not with what the saving editor kept in memory.
    std::unique_ptr<DocumentEditor> reopen(const DocumentEditor& saved) {
        auto editor = std::make_unique<SalesSlipEditor>(testDatabase(), login());
        EXPECT_TRUE(editor->openExisting(saved.header().num("FISNO"), saved.header().num("FIRKOD")));
        return editor;
    }
};

// A line entered as the user does: the code looked up on its card, then the unit, quantity and price typed.
int enterLine(DocumentEditor& editor, const QString& code, double quantity, double price,
              const QString& unit = {}) {
    const int row = editor.appendLine();
    editor.lines()[std::size_t(row)].set("MALKODU", code);
    // The card's values come into the line with its code, so the unit, quantity and price typed by
    // the user have to follow this call.
    EXPECT_EQ(editor.lineLookupCode(row), DocumentEditor::LineResult::Updated) << code.toStdString();
    // Without a unit the line keeps the one it got from its card.
    if (!unit.isEmpty())
        editor.lines()[std::size_t(row)].set("BIRIMI", unit);
    editor.lines()[std::size_t(row)].set("MIKTAR", quantity);
    // Setting a cell is like typing into it; the lookup that follows is the step that works out
    // what depends on it.
    editor.lineLookupCell(row, QStringLiteral("MIKTAR"));
    editor.lines()[std::size_t(row)].set("FIYATI", price);
    editor.lineLookupCell(row, QStringLiteral("FIYATI"));
    return row;
}

CommandResult save(Fixture& f, DocumentEditor& editor) {
    return slipSave(editor, f.services());
}

std::unique_ptr<DocumentEditor> savedSlip(Fixture& f) {
    auto editor = f.newSlip();
    enterLine(*editor, "MN", 10, 50, "KASA");
    enterLine(*editor, "LM", 100, 3);
    EXPECT_TRUE(save(f, *editor).done());
    return f.reopen(*editor);
}

}  // namespace

TEST(SalesSlipProfile, isTheSalesSideWithTheSlipsTypeTextsFieldsAndGrid) {
    const DocumentProfile p = salesSlipProfile();
    EXPECT_EQ(p.type, 225);
    EXPECT_EQ(p.className, QStringLiteral("TSATISFISI"));
    EXPECT_EQ(p.caption, QString::fromUtf8("SATIŞ FİŞİ"));
    EXPECT_EQ(p.auditScreenName, QString::fromUtf8("SATIŞ FİŞİ"));
    // The slip's profile does not set the stock side, the ledger side, the risk check or the list
    // itself. They come from the shared sales side and are checked so that a change there shows up
    // here.
    EXPECT_EQ(stockSideOf(p.stock), StockSide::Exit);
    EXPECT_TRUE(p.ledgerDebit);
    EXPECT_TRUE(p.riskCheck);
    EXPECT_EQ(p.movementText, QStringLiteral("225"));
    EXPECT_TRUE(p.cancelMovementText.isEmpty());
    EXPECT_EQ(p.defaultVatMode, QString::fromUtf8("Dahil"));
    EXPECT_EQ(p.noWarehouseMessage, QStringLiteral("Depo Belirtmediniz "));
    EXPECT_EQ(p.printTemplate, QStringLiteral("Satisfisi.prt"));
    EXPECT_EQ(p.listClass, QStringLiteral("Tsatisfaturalari"));
    EXPECT_EQ(p.listRefreshFlag, &zitra::session::TSirketBilgileri::SalesInvoiceListRefresh);
    EXPECT_EQ(p.afterSave, AfterCommand::Close);
    EXPECT_EQ(p.afterDelete, AfterCommand::Close);

    QStringList header;
    // Column and label are joined, so that a right label on the wrong column fails as well.
    for (const HeaderField& field : p.headerFields) header << field.column + u':' + field.label;
    for (const char* shown : {"FATNO:Fiş No", "PLAKA:Plaka", "POZNO:Pozisyon  No", "SOZLESMENO:Ürün.İşlem No",
                              "TIP:Satış Türü", "Bankaadi:KDV Durumu"})
        EXPECT_TRUE(header.contains(QString::fromUtf8(shown))) << shown;
    EXPECT_TRUE(header.filter(QStringLiteral("E_FATURA")).isEmpty());
    for (const HeaderField& field : p.headerFields) {
        if (field.column == QLatin1String("Bankaadi")) {
            EXPECT_EQ(field.items, QStringList{QStringLiteral("Dahil")});
        }
        if (field.column == QLatin1String("TIP")) {
            EXPECT_EQ(field.items, QStringList({QString::fromUtf8("SATIŞ"), QString::fromUtf8("İÇ PİYASA"),
                                                QStringLiteral("ISKARTA")}));
        }
    }

    QStringList grid;
    for (const GridColumn& column : p.gridColumns) grid << column.field;
    // A missing SOZLESMENO gives -1, which cannot equal MALADI's position plus one, as that is at
    // least 0.
    EXPECT_EQ(grid.indexOf("SOZLESMENO"), grid.indexOf("MALADI") + 1);
    EXPECT_FALSE(grid.contains("Kasiyeradi"));
    EXPECT_FALSE(grid.contains("FARK"));

    QStringList shown;
    QHash<QString, QString> keyOwner;
    for (const EditorAction& action : p.actions) {
        if (action.visible)
            shown << commandName(action.command) + u':' + action.caption;
        // The first entry with a key becomes its owner. A later popup entry may repeat the key
        // only for the same command; a repeat outside the popup is let through.
        if (!action.key.isEmpty() && !keyOwner.contains(action.key.toString()))
            keyOwner.insert(action.key.toString(), commandName(action.command));
        else if (!action.key.isEmpty() && action.popup) {
            EXPECT_EQ(keyOwner.value(action.key.toString()), commandName(action.command))
                << "the key " << action.key.toString().toStdString() << " is given twice";
        }
    }
    // The colon closes the command name, so that another command whose name merely begins the same
    // way is not taken for a hidden one.
    for (const char* hidden : {"cancelDocument", "slipNew", "instalments"})
        for (const QString& entry : shown)
            EXPECT_FALSE(entry.startsWith(QString::fromLatin1(hidden) + u':')) << entry.toStdString();
    for (const char* entry :
         {"delete:Fiş Sil F3", "serialNumbers:SeriNo Takibi", "templateDesign:Fiş Dizaynı",
          "pasteFromPurchase:Alış Faturasından Yapıştır", "collection:Tahsilat  Girişi"})
        EXPECT_TRUE(shown.contains(QString::fromUtf8(entry))) << entry;
    // Collection and OwnCheque lose their keys in the slip's profile, which leaves Ctrl+T and
    // Ctrl+F to these two commands.
    EXPECT_EQ(keyOwner.value(QKeySequence(Qt::CTRL | Qt::Key_T).toString()), QStringLiteral("scaleLabels"));
    EXPECT_EQ(keyOwner.value(QKeySequence(Qt::CTRL | Qt::Key_F).toString()), QStringLiteral("priceChange"));
    for (const HandOff& handOff : p.handOffs)
        if (handOff.kind == HandOffKind::Labels && handOff.command != EditorCommand::ScaleLabels) {
            EXPECT_EQ(handOff.flags.front(), &zitra::session::TSirketBilgileri::LabelFromSalesSlip);
        }
}

TEST(SalesSlipNumbers, aNewSlipPrintsItsOwnNumberWhateverTheHighestPrintedNumber) {
    Fixture f;
    // Slip 4 gets the printed number 120. A proposal made from the highest printed number would be
    // 121, while the slip's own number is 7 + 1 = 8.
    for (int n = 1; n <= 7; ++n)
        testDatabase().exec(QStringLiteral("INSERT INTO stkfis (SIRKOD, FISTUR, FISNO, FATNO, FIRKODTEMP) "
                                           "VALUES (?, 225, ?, ?, 100)"),
                            {company(), n, n == 4 ? 120 : n});
    auto editor = f.newSlip();
    EXPECT_DOUBLE_EQ(editor->header().num("FISNO"), 8);
    EXPECT_DOUBLE_EQ(editor->header().num("FATNO"), 8);
    EXPECT_EQ(editor->header().text("TIP"), QString::fromUtf8("SATIŞ"));
    EXPECT_EQ(editor->header().text("Bankaadi"), QString::fromUtf8("Dahil"));

    // A second window proposed the same number meanwhile: this one moves on, its printed number with it.
    auto second = f.newSlip();
    // The first slip was never saved and yet holds number 8, because a new slip takes its number
    // as it is opened.
    EXPECT_DOUBLE_EQ(second->header().num("FISNO"), 9);
    EXPECT_DOUBLE_EQ(second->header().num("FATNO"), 9);
    // The row is found in the table although the second slip was not saved either.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT FATNO FROM stkfis WHERE FISTUR = 225 AND FISNO = 9")), 9);
}

TEST(SalesSlipSave, aKasaLineAndAKgLineGoOutOfStockAndDebitTheCustomerOnce) {
    Fixture f;
    auto editor = f.newSlip();
    // Set before the lines are entered, because the checks ahead of the save already look for
    // plate and number in a line.
    editor->header().set("PLAKA", QStringLiteral("07 AB 123"));
    editor->header().set("POZNO", QStringLiteral("P-9"));
    editor->header().set("SOZLESMENO", 44.0);
    const int first = enterLine(*editor, "MN", 10, 50, "KASA");
    const int weighed = enterLine(*editor, "LM", 100, 3);
    // Pallets, crates, gross and tare are typed as weighed: no step derives or changes them.
    const struct {
        const char* column;
        double value;
    } weights[] = {{"PALET", 2}, {"KASA", 40}, {"BURUT", 180.5}, {"DARA", 80.5}};
    for (const auto& w : weights) {
        editor->lines()[std::size_t(weighed)].set(w.column, w.value);
        editor->lineLookupCell(weighed, QString::fromLatin1(w.column));
    }
    // The four weights left the quantity at 100, so the amount is still 100 x 3 = 300.
    EXPECT_DOUBLE_EQ(editor->lines()[std::size_t(weighed)].num("MIKTAR"), 100);
    EXPECT_DOUBLE_EQ(editor->lines()[std::size_t(weighed)].num("TUTAR"), 300);
    EXPECT_EQ(editor->lines()[std::size_t(first)].text("PLAKA"), QStringLiteral("07 AB 123"));
    EXPECT_DOUBLE_EQ(editor->lines()[std::size_t(first)].num("SOZLESMENO"), 44);
    EXPECT_DOUBLE_EQ(editor->lines()[std::size_t(first)].num("TUTAR"), 500);
    ASSERT_TRUE(save(f, *editor).done());

    // Stock is counted in the card's first unit: 10 KASA of 20 KG are 200, while LM goes out as
    // the 100 KG typed.
    EXPECT_DOUBLE_EQ(cardValue("CIKMIK"), 200);
    EXPECT_DOUBLE_EQ(cardValue("CIKMIK", "LM"), 100);
    EXPECT_DOUBLE_EQ(cardValue("CIKISLARINTUTARI"), 500);
    EXPECT_DOUBLE_EQ(cardValue("CIKISLARINTUTARI", "LM"), 300);
    EXPECT_DOUBLE_EQ(cardValue("GIRMIK"), 0);
    const auto ledger = testDatabase().rows(QStringLiteral("SELECT * FROM carihareket"));
    // The slip books one ledger row for both lines together, with 500 + 300 = 800 as the debit.
    ASSERT_EQ(ledger.size(), 1u);
    EXPECT_EQ(ledger[0].value("ISLEMTURU").toString(), QStringLiteral("225"));
    EXPECT_DOUBLE_EQ(ledger[0].value("BORC").toDouble(), 800);
    EXPECT_DOUBLE_EQ(ledger[0].value("ALACAK").toDouble(), 0);
    EXPECT_EQ(ledger[0].value("BNO").toString(), QStringLiteral("B"));
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT GENTUT FROM stkfis")), 800);
    // The header's POZNO is stored in the ledger under PARTINO, while the plate keeps its column
    // name.
    EXPECT_EQ(ledger[0].value("PARTINO").toString(), QStringLiteral("P-9"));
    EXPECT_EQ(ledger[0].value("PLAKA").toString(), QStringLiteral("07 AB 123"));
    const auto stored = testDatabase().rows(
        QStringLiteral("SELECT FIREORANI, POZNO, PLAKA, SOZLESMENO, ALISFIYATI, KAR, FISTUR FROM stkdet "
                       "ORDER BY SIRA"));
    ASSERT_EQ(stored.size(), 2u);
    for (const QVariantMap& line : stored) {
        // The sale kind was not touched, so it is the default "SATIŞ" of a new header, whose code
        // is 4.
        EXPECT_DOUBLE_EQ(line.value("FIREORANI").toDouble(), 4);
        EXPECT_EQ(line.value("POZNO").toString(), QStringLiteral("P-9"));
        EXPECT_EQ(line.value("PLAKA").toString(), QStringLiteral("07 AB 123"));
        EXPECT_DOUBLE_EQ(line.value("SOZLESMENO").toDouble(), 44);
        EXPECT_DOUBLE_EQ(line.value("FISTUR").toDouble(), 225);
    }
    // The rows are ordered by SIRA, so index 0 is MN with its card's cost of 1.5 and index 1 is
    // LM. LM earns 3 - 2 = 1 on each of 100 KG.
    EXPECT_DOUBLE_EQ(stored[0].value("ALISFIYATI").toDouble(), 1.5);
    EXPECT_DOUBLE_EQ(stored[1].value("KAR").toDouble(), (3 - 2.0) * 100);
    for (const auto& w : weights)
        EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT %1 FROM stkdet WHERE SIRA = 2").arg(w.column)),
                         w.value)
            << w.column;
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM log WHERE EKRAN <> ?"),
                     {QString::fromUtf8("SATIŞ FİŞİ")}),
              0);
    // The check on the screen name would also pass with an empty log, so the number of rows is
    // checked too.
    EXPECT_EQ(rows("log"), 3);
}

TEST(SalesSlipLines, aLookedUpLineTakesTheLevelsPriceOfTheCard) {
    // An account without a level, 0, sells at the same price as level 1. Levels 2 and 3 take
    // SFIYAT2 and SFIYAT3.
    const struct {
        double level;
        double price;
    } cases[] = {{0, 12}, {1, 12}, {2, 11}, {3, 10}};
    for (const auto& c : cases) {
        Fixture f;
        // SFIYAT1 is set to 99 because the slip sells at SFIYAT1TEMP, which is 12 on this card.
        // Reading the wrong column would show at once.
        testDatabase().exec(
            QStringLiteral("UPDATE stok SET SFIYAT1 = 99, SFIYAT2 = 11, SFIYAT3 = 10 WHERE KODU = 'LM'"));
        // The level is stored with the account before the slip is made, since newSlip enters the
        // account.
        testDatabase().exec(QStringLiteral("UPDATE firma SET SATIS = ? WHERE FIRKOD = 100"), {c.level});
        auto editor = f.newSlip();
        const int row = editor->appendLine();
        editor->lines()[std::size_t(row)].set("MALKODU", QStringLiteral("LM"));
        ASSERT_EQ(editor->lineLookupCode(row), DocumentEditor::LineResult::Updated);
        editor->lines()[std::size_t(row)].set("MIKTAR", 3.0);
        editor->lineLookupCell(row, QStringLiteral("MIKTAR"));
        EXPECT_DOUBLE_EQ(editor->lines()[std::size_t(row)].num("FIYATI"), c.price) << c.level;
        EXPECT_DOUBLE_EQ(editor->lines()[std::size_t(row)].num("TUTAR"), 3 * c.price) << c.level;
        // VAT included: the card's rate is not taken.
        EXPECT_DOUBLE_EQ(editor->lines()[std::size_t(row)].num("KDV"), 0) << c.level;
        editor->close();
    }
}

TEST(SalesSlipVatMode, anyTextButDahilPutsTheCardsVatOnOnceAndDahilTakesItOff) {
    Fixture f;
    testDatabase().exec(QStringLiteral("UPDATE stok SET KDV = 18 WHERE KODU = 'LM'"));
    auto editor = f.newSlip();
    // At 18 percent, 118 with VAT is 118 / 1.18 = 100 without it, plus 18 of VAT.
    const int row = enterLine(*editor, "LM", 1, 118);
    ASSERT_TRUE(switchVatMode(*editor, QString()));
    // The reference holds only while no line is added or removed. The switches below change the
    // values in place, so it shows each new state.
    const DocRow& line = editor->lines()[std::size_t(row)];
    EXPECT_NEAR(line.num("FIYATI"), 100, 1e-9);
    EXPECT_DOUBLE_EQ(line.num("KDV"), 18);
    EXPECT_NEAR(line.num("TUTAR"), 100, 1e-9);
    EXPECT_NEAR(line.num("KDVTUT"), 18, 1e-9);
    // Left empty once more: the price is not reduced again.
    EXPECT_FALSE(switchVatMode(*editor, QString()));
    EXPECT_NEAR(line.num("FIYATI"), 100, 1e-9);
    ASSERT_TRUE(switchVatMode(*editor, QStringLiteral("Dahil")));
    // Going back to "Dahil" drops the rate and the VAT amount but does not raise the price again:
    // it stays at 100, and so does the total.
    EXPECT_DOUBLE_EQ(line.num("KDV"), 0);
    EXPECT_DOUBLE_EQ(line.num("KDVTUT"), 0);
    EXPECT_NEAR(editor->totalsCalc().grandTotal, 100, 1e-9);
}

TEST(SalesSlipSave, theSaleKindsCodeReplacesEveryLinesFireOrani) {
    const struct {
        const char* kind;
        double code;
    } cases[] = {{"SATIŞ", 4}, {"İÇ PİYASA", 6}, {"ISKARTA", 5}};
    for (const auto& c : cases) {
        Fixture f;
        auto editor = f.newSlip();
        editor->header().set("TIP", QString::fromUtf8(c.kind));
        const int row = enterLine(*editor, "MN", 10, 50, "KASA");
        // The line holds 9 before the save, which shows that the code replaces a value already
        // there. The second line is left as entered and has to get the code as well, hence the
        // count of 2.
        editor->lines()[std::size_t(row)].set("FIREORANI", 9.0);
        enterLine(*editor, "LM", 100, 3);
        ASSERT_TRUE(save(f, *editor).done()) << c.kind;
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM stkdet WHERE FIREORANI = ?"), {c.code}), 2)
            << c.kind;
    }
    // Another text keeps what the line holds.
    Fixture f;
    auto editor = f.newSlip();
    // This text has no code, so saveLine leaves the column alone and the 9 set below is stored.
    editor->header().set("TIP", QStringLiteral("DİĞER"));
    const int row = enterLine(*editor, "LM", 1, 3);
    editor->lines()[std::size_t(row)].set("FIREORANI", 9.0);
    ASSERT_TRUE(save(f, *editor).done());
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT FIREORANI FROM stkdet")), 9);
}

TEST(SalesSlipSave, aClosedInvoicePaymentKeepsTheOwnMovementADebitAndOpensTheCreditNote) {
    Fixture f;
    auto editor = f.newSlip();
    editor->header().set("ODMTURU", QStringLiteral("KAPALI FATURA"));
    enterLine(*editor, "MN", 10, 50, "KASA");
    enterLine(*editor, "LM", 100, 3);
    const CommandResult saved = save(f, *editor);
    ASSERT_TRUE(saved.done());
    // The payment kind does not turn the slip's own booking round: it is still a debit of 800 with
    // no credit.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT BORC FROM carihareket")), 800);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT ALACAK FROM carihareket")), 0);
    // The save does not book the settlement itself. It hands back the window to open and the
    // request for it, filled with the slip's number in the text and its total of 800.
    ASSERT_TRUE(saved.payment.has_value());
    EXPECT_EQ(saved.payment->className, QStringLiteral("Talacakdekont"));
    EXPECT_EQ(saved.payment->request.ACIKLAMA, QString::fromUtf8("1 NOLU FATURA İÇİN KAPAMA İŞLEMİ"));
    EXPECT_DOUBLE_EQ(saved.payment->request.TUTAR, 800);
}

TEST(SalesSlipSave, theRiskQuestionAnsweredNoStoresNothingAndKeepsTheLines) {
    Fixture f;
    testDatabase().exec(QStringLiteral("UPDATE firma SET RISKLIMITI = 1000 WHERE FIRKOD = 100"));
    // The account owes 900 and the slip adds 10 x 10 = 100. That makes exactly the limit of 1000,
    // so the question is already asked when the limit is reached.
    ledgerRow(100, 900, 0);
    auto editor = f.newSlip();
    enterLine(*editor, "LM", 10, 10);
    // Taken after the slip was prepared, because a new slip has stored its header row by then.
    const QStringList before = tableSnapshot(kTables);
    f.prompter.expectQuestion("Risk Limitini", Answer::No);
    const CommandResult refused = save(f, *editor);
    EXPECT_EQ(refused.outcome, CommandResult::Outcome::Refused);
    EXPECT_EQ(tableSnapshot(kTables), before);
    ASSERT_EQ(editor->lines().size(), 1u);
    EXPECT_DOUBLE_EQ(editor->lines()[0].num("TUTAR"), 100);

    // 99.99 does not ask.
    editor->lines()[0].set("FIYATI", 9.999);
    editor->lineLookupCell(0, QStringLiteral("FIYATI"));
    EXPECT_TRUE(save(f, *editor).done());
}

// The balance before the slip stays as its first save took it; the one after follows a changed total.
TEST(SalesSlipSave, theBalanceBeforeIsTheFirstSavesAndTheOneAfterFollowsTheTotal) {
    // The slip is 20 x 10 = 200 at first, so 500 becomes 700 and 0 becomes 200. With the quantity
    // at 21 it is 210, which moves the balance after it by 10.
    const struct {
        double balance;
        double before;
        double after;
    } cases[] = {{500, 500, 700}, {0, 0, 200}};
    for (const auto& c : cases) {
        Fixture f;
        // The case with balance 0 writes no ledger row, so it also covers an account without any
        // movement.
        if (c.balance != 0)
            ledgerRow(100, c.balance, 0);
        auto editor = f.newSlip();
        enterLine(*editor, "LM", 20, 10);
        ASSERT_TRUE(save(f, *editor).done());
        EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT ESKIBAKIYE FROM stkfis")), c.before) << c.balance;
        EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT YENIBAKIYE FROM stkfis")), c.after) << c.balance;
        auto again = f.reopen(*editor);
        again->lines()[0].set("MIKTAR", 21.0);
        again->lineLookupCell(0, QStringLiteral("MIKTAR"));
        ASSERT_TRUE(save(f, *again).done());
        // The ledger now holds the slip's own debit of 200. Reading the balance afresh would give
        // 700 as the one before in the first case, so the stored value has to stay.
        EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT ESKIBAKIYE FROM stkfis")), c.before) << c.balance;
        EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT YENIBAKIYE FROM stkfis")), c.after + 10) << c.balance;
    }
}

TEST(SalesSlipSave, refusalsWriteNothingAndKeepTheTyping) {
    // One fixture serves all three cases, which works because none of them changes stock, lines or
    // ledger.
    Fixture f;
    const struct {
        const char* name;
        // Takes one needed value out of a slip that could otherwise be saved, so the message shows
        // which check refused it.
        std::function<void(DocumentEditor&)> spoil;
        const char* message;
    } cases[] = {
        {"no warehouse", [](DocumentEditor& e) { e.header().set("DEPOKODU", 0.0); }, "Depo Belirtmediniz "},
        {"no quantity", [](DocumentEditor& e) { e.lines()[0].set("MIKTAR", 0.0); },
         "LİMON  Miktar Girmediniz "},
        {"no account", [](DocumentEditor& e) { e.header().set("FIRKOD", 0.0); },
         "Cari Hesap Kodu Belirtilmemiş "},
    };
    for (const auto& c : cases) {
        auto editor = f.newSlip();
        enterLine(*editor, "LM", 10, 3);
        c.spoil(*editor);
        // Taken anew for each case, after the line is entered and the value taken out, so that the
        // comparison covers the save alone.
        const QStringList before = tableSnapshot({"stkdet", "stok", "carihareket", "log"});
        const CommandResult refused = save(f, *editor);
        EXPECT_EQ(refused.outcome, CommandResult::Outcome::Refused) << c.name;
        EXPECT_EQ(refused.message, QString::fromUtf8(c.message)) << c.name;
        EXPECT_EQ(tableSnapshot({"stkdet", "stok", "carihareket", "log"}), before) << c.name;
        EXPECT_EQ(editor->lines().size(), 1u) << c.name;
        editor->close();
    }
}

TEST(SalesSlipSave, amountsAreStoredAsComputedAndTheLedgerCarriesTheSlipsTotal) {
    Fixture f;
    auto editor = f.newSlip();
    enterLine(*editor, "LM", 1.5, 3.333);
    ASSERT_TRUE(save(f, *editor).done());
    // 1,5 x 3,333 = 4,9995: the line keeps its amount to the kuruş, the total the ledger carries.
    EXPECT_NEAR(scalar(QStringLiteral("SELECT TUTAR FROM stkdet")), 5.0, 1e-9);
    // A total worked out again from quantity and price would be 4.9995, which this comparison does
    // not accept as 5.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT GENTUT FROM stkfis")), 5.0);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT BORC FROM carihareket")), 5.0);
}

TEST(SalesSlipDiscount, theInvoiceDiscountIsSpreadEquallyOverLinesWithAQuantity) {
    Fixture f;
    auto editor = f.newSlip();
    enterLine(*editor, "LM", 2, 100);
    enterLine(*editor, "LM", 5, 100);
    enterLine(*editor, "MN", 0.5, 100);
    // Three lines have a quantity, so each takes 90 / 3 = 30, although their amounts are 200, 500
    // and 50. The quantity of 0.5 counts as much as the others.
    ASSERT_TRUE(spreadInvoiceDiscount(*editor, 90));
    ASSERT_EQ(editor->lines().size(), 3u);
    for (const DocRow& line : editor->lines())
        EXPECT_DOUBLE_EQ(line.num(kInvoiceDiscountShareColumn), 30) << line.num("MIKTAR");
}

TEST(SalesSlipDelete, takesEveryEffectOffAndKeepsACopy) {
    Fixture f;
    auto saved = savedSlip(f);
    // Deleting asks first, so the answer is queued before the command runs.
    f.prompter.expectQuestion("Faturayı Silmek", Answer::Yes);
    ASSERT_TRUE(slipDelete(*saved, f.services()).done());
    // The 200 KG and the 100 KG are taken off again, and the amounts sold with them.
    EXPECT_DOUBLE_EQ(cardValue("CIKMIK"), 0);
    EXPECT_DOUBLE_EQ(cardValue("CIKMIK", "LM"), 0);
    EXPECT_DOUBLE_EQ(cardValue("CIKISLARINTUTARI"), 0);
    EXPECT_EQ(rows("stkfis"), 0);
    EXPECT_EQ(rows("stkdet"), 0);
    EXPECT_EQ(rows("carihareket"), 0);
    const auto copy = testDatabase().rows(QStringLiteral("SELECT ISLEMTURU, TUTAR FROM cop"));
    // The slip as a whole leaves one row in cop with its total, while silinenurunler gets a row
    // for each of its two lines.
    ASSERT_EQ(copy.size(), 1u);
    EXPECT_EQ(copy[0].value("ISLEMTURU").toString(), QStringLiteral("225"));
    EXPECT_DOUBLE_EQ(copy[0].value("TUTAR").toDouble(), 800);
    EXPECT_EQ(rows("silinenurunler"), 2);
}

TEST(SalesSlipDelete, aDeleteAnsweredNoOrRefusedChangesNothing) {
    Fixture f;
    auto saved = savedSlip(f);
    // The snapshot includes cop and silinenurunler, so a copy written before the question was
    // answered would show.
    const QStringList before = tableSnapshot(kTables);
    f.prompter.expectQuestion("Faturayı Silmek", Answer::No);
    EXPECT_FALSE(slipDelete(*saved, f.services()).done());
    EXPECT_EQ(tableSnapshot(kTables), before);
    // The editor keeps both lines too, so the user can go on working with the slip.
    EXPECT_EQ(saved->lines().size(), 2u);
}

TEST(SalesSlipDelete, aLineDeletedIsTakenOffByTheNextSaveWithoutAnAuditRowAndOnceOnly) {
    Fixture f;
    auto open = savedSlip(f);
    // Counted after the first save, which has already written its own log rows.
    const int audit = rows("log");
    f.prompter.expectQuestion("Satırı Silmek", Answer::Yes);
    ASSERT_TRUE(lineDelete(*open, 1, f.services()).done());
    EXPECT_EQ(rows("log"), audit);
    ASSERT_TRUE(save(f, *open).done());
    // The 100 KG come back once, which gives 0; taking them off twice would give -100.
    EXPECT_DOUBLE_EQ(cardValue("CIKMIK", "LM"), 0);
    EXPECT_EQ(rows("stkdet"), 1);
    // What is left is 800 - 300 = 500, in the ledger row the slip already had.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT BORC FROM carihareket")), 500);
    // DISTINCT gives a single value when all rows carry the same text. The space at its end is
    // part of what is stored.
    EXPECT_EQ(testDatabase().scalar(QStringLiteral("SELECT DISTINCT ISLEM FROM silinenurunler")).toString(),
              QString::fromUtf8("SATIŞ FATURASI "));

    // Deleting the rest of the slip must leave LM at 0, since its line was taken off by the save
    // before. MN now gives back its 200.
    auto again = f.reopen(*open);
    f.prompter.expectQuestion("Faturayı Silmek", Answer::Yes);
    ASSERT_TRUE(slipDelete(*again, f.services()).done());
    EXPECT_DOUBLE_EQ(cardValue("CIKMIK", "LM"), 0);
    EXPECT_DOUBLE_EQ(cardValue("CIKMIK"), 0);
}

TEST(SalesSlipPaste, pastedLinesTakeTheHeadersPositionAndPlate) {
    Fixture f;
    auto source = f.newSlip();
    // Source and target get different plates and positions, so the pasted line shows whose values
    // it took.
    source->header().set("PLAKA", QStringLiteral("01 A 1"));
    source->header().set("POZNO", QStringLiteral("A"));
    enterLine(*source, "LM", 4, 3);
    std::vector<QVariantMap> buffer;
    EXPECT_EQ(linesCopy(*source, buffer), QString::fromUtf8("Ürün Detayları Kopyalandı."));
    source->close();

    auto target = f.newSlip(200);
    target->header().set("PLAKA", QStringLiteral("34 ZZ 9"));
    target->header().set("POZNO", QStringLiteral("B"));
    // The target has no lines yet, and -1 is no line's index.
    ASSERT_TRUE(linesPaste(*target, -1, buffer).done());
    ASSERT_EQ(target->lines().size(), 1u);
    const DocRow& line = target->lines()[0];
    EXPECT_EQ(line.text("PLAKA"), QStringLiteral("34 ZZ 9"));
    EXPECT_EQ(line.text("POZNO"), QStringLiteral("B"));
    EXPECT_DOUBLE_EQ(line.num("TUTAR"), 12);
    EXPECT_DOUBLE_EQ(line.num("FISTUR"), 225);
    // Pasting copied lines uses the buffer up. The paste from a purchase invoice leaves it filled.
    EXPECT_TRUE(buffer.empty());
}

TEST(SalesSlipPaste, linesOfAPurchaseInvoiceTakeTheCardsSlipPriceAndKeepTheirCostAndKind) {
    Fixture f;
    // The buffer is built by hand with the few columns the test needs, as a purchase invoice's
    // line would bring them: 10 KG bought at 8.
    std::vector<QVariantMap> buffer{{{"MALKODU", "LM"},
                                     {"MALADI", QString::fromUtf8("LİMON")},
                                     {"TIP", "Malzeme"},
                                     {"BIRIMI", "KG"},
                                     {"FIYATI", 8.0},
                                     {"MIKTAR", 10.0}}};
    auto editor = f.newSlip();
    ASSERT_TRUE(linesPasteFromPurchase(*editor, -1, buffer).done());
    ASSERT_EQ(editor->lines().size(), 1u);
    const DocRow& line = editor->lines()[0];
    // The purchase price becomes the line's cost, and the selling price is read from the card: 12,
    // which makes 120 for 10 KG. The 80 in PARCASAYIS equals the cost price times the quantity, 8
    // x 10.
    EXPECT_DOUBLE_EQ(line.num("ALISFIYATI"), 8);
    EXPECT_DOUBLE_EQ(line.num("FIYATI"), 12);
    EXPECT_DOUBLE_EQ(line.num("TUTAR"), 120);
    EXPECT_DOUBLE_EQ(line.num("PARCASAYIS"), 80);
    EXPECT_EQ(line.text("TIP"), QStringLiteral("Malzeme"));
    EXPECT_EQ(buffer.size(), 1u);
}

TEST(SalesSlipProvenWhole, saveAndDeleteLandWholeOrNotAtAll) {
    // Preparing is kept apart from the command, because what the preparation stores is not part of
    // what has to land whole.
    const auto prepareNew = [](Fixture& f) {
        auto editor = f.newSlip();
        enterLine(*editor, "MN", 10, 50, "KASA");
        enterLine(*editor, "LM", 100, 3);
        return editor;
    };
    const auto prepareLoaded = [](Fixture& f) {
        // A line brought in from a sales dispatch note, so the save marks its source.
        testDatabase().exec(
            QStringLiteral("INSERT INTO irsstkfis (SIRKOD, FISTUR, IRSNO, FIRKOD, IRSTAR, FISNO) "
                           "VALUES (?, 222, 5, 200, '2026-03-01', 5)"),
            {company()});
        // The note belongs to account 200, which the slip is moved to below.
        testDatabase().exec(
            QStringLiteral("INSERT INTO irsstkdet (SIRKOD, FISTUR, IRSNO, FIRKOD, IRSTAR, FISNO, "
                           "MALKODU, SIRA) VALUES (?, 222, 5, 200, '2026-03-01', 5, 'LM', 1)"),
            {company()});
        // The stored slip is changed in several ways at once: another account, a line deleted, a
        // line added and a quantity lowered. Its save therefore has to take old effects off and
        // put new ones on in the same run.
        auto editor = savedSlip(f);
        editor->accountEnter(200);
        f.prompter.expectQuestion("Satırı Silmek", Answer::Yes);
        EXPECT_TRUE(lineDelete(*editor, 1, f.services()).done());
        const int row = enterLine(*editor, "LM", 7, 3);
        // Number and date match the dispatch note stored above, which ties the new line to it.
        editor->lines()[std::size_t(row)].set("IRSNO", 5.0);
        editor->lines()[std::size_t(row)].set("IRSTAR", QDate(2026, 3, 1));
        editor->lines()[0].set("MIKTAR", 3.0);
        editor->lineLookupCell(0, QStringLiteral("MIKTAR"));
        return editor;
    };
    const auto saving = [](Fixture& f, DocumentEditor& e) { return save(f, e); };
    provenWhole<Fixture>("new slip", kTables, prepareNew, saving);
    provenWhole<Fixture>("loaded slip", kTables, prepareLoaded, saving);
    provenWhole<Fixture>("delete", kTables, savedSlip, [](Fixture& f, DocumentEditor& e) {
        // Queued inside the command, so that each run of it finds its own answer.
        f.prompter.expectQuestion("Faturayı Silmek", Answer::Yes);
        return slipDelete(e, f.services());
    });
}

TEST(SalesSlipSave, aStoredSlipSavedUnchangedKeepsEveryColumn) {
    Fixture f;
    // A balance from before the slip makes the stored balances differ from 0, so a save that
    // changed them would show.
    ledgerRow(100, 250, 0);
    auto saved = savedSlip(f);
    const QStringList tables{"stkfis", "stkdet", "stok", "carihareket"};
    // The change counter moves with every save; nothing else may.
    const auto withoutCounter = [&tables] {
        QStringList out;
        for (QString row : tableSnapshot(tables)) {
            // Drops the counter's value up to the next separator and leaves the column's name, so
            // the rest of the row is still compared.
            row.replace(QRegularExpression(QStringLiteral("SURUM=[^|]*")), QStringLiteral("SURUM"));
            out << row;
        }
        return out;
    };
    const QStringList before = withoutCounter();
    ASSERT_TRUE(save(f, *saved).done());
    EXPECT_EQ(withoutCounter(), before);
}

TEST(SalesSlipSave, theSecondOfTwoWindowsOnOneSlipIsRefusedAndWritesNothing) {
    Fixture f;
    auto first = savedSlip(f);
    // Both editors hold the slip as it was before the first one saves, so the second becomes
    // outdated by that save.
    auto second = f.reopen(*first);
    first->lines()[0].set("MIKTAR", 20.0);
    first->lineLookupCell(0, QStringLiteral("MIKTAR"));
    ASSERT_TRUE(save(f, *first).done());
    // Taken after the first save, because its changes have to stay.
    const QStringList after = tableSnapshot(kTables);
    second->lines()[0].set("MIKTAR", 1.0);
    second->lineLookupCell(0, QStringLiteral("MIKTAR"));
    const CommandResult stale = save(f, *second);
    EXPECT_NE(stale.outcome, CommandResult::Outcome::Done);
    EXPECT_EQ(stale.message, zitra::db::staleWindowMessage());
    EXPECT_EQ(tableSnapshot(kTables), after);
    // The stock shows the first window's 20 KASA of 20 KG, 400 in all. The second window's single
    // KASA would have made it 20.
    EXPECT_DOUBLE_EQ(cardValue("CIKMIK"), 20 * 20);
}
