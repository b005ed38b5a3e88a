// The sales-target document without its window, against the real database: the line arithmetic, the tax
// buckets, numbering and the header written at the grid, the tracking row, save, delete, cancel and two
// windows over one document; and the variant split.
#include "reports/sales_target.h"

#include <gtest/gtest.h>

#include "db/change_counter.h"
#include "documents/family/document_discounts.h"
#include "documents/family/invoice_print.h"
#include "documents/family/slip_delete.h"
#include "documents/family/slip_save.h"
#include "documents/family/tests/documents_test_support.h"
#include "documents/family/tests/proven_whole.h"
#include "documents/family/variant_rows.h"
#include "documents/family/variant_split.h"
#include "testing/query_plan.h"
#include "testing/scripted_prompter.h"
#include "testing/test_database.h"

namespace zitra::reports {
namespace {

using documents::DocRow;
namespace dt = documents::test;
using session::Answer;

// The fixture's seeds, the editors' writes and the checks go through this one database, so a test
// can read back what a command stored, and rows left by one test are there until a fixture clears
// them.
db::Database& db() {
    return testing::testDatabase();
}

double scalar(const QString& sql, const QVariantList& params = {}) {
    return db().scalar(sql, params).toDouble();
}

// Counts the whole table, with no filter on company, document type or number, so an expected count
// holds only because the fixture emptied the table first. A table name cannot be bound as a
// parameter, so it is put into the SQL text; pass literals only.
int count(const char* table) {
    return int(scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(table))));
}

// A plain struct built as a local, not a gtest fixture class. Each construction clears the tables
// and seeds them again, so a loop can make a new one per case, and dt::provenWhole can take the
// type as its template argument.
struct Fixture {
    // The commands put their questions to this object. A test scripts the expected question and
    // its answer before it runs the command that asks.
    testing::ScriptedPrompter prompter;

    // Clears first, then seeds: workplace 1, department 1, representative 3 and four item cards.
    // Tests rely on these codes, for instance on workplace 7 not being listed and on
    // representative 4 being free to add.
    Fixture() {
        dt::clearDocuments();
        testing::clearTables({"stkfishedef", "stkdethedef", "kirilimfatura", "stokfistakipfat",
                              "isyeritanimi", "bolumtanimi", "beden_detay", "renk_detay", "log", "cop"});
        db().exec("INSERT INTO isyeritanimi (SIRKOD, KODU, ADI) VALUES (?, 1, 'MERKEZ')", {dt::company()});
        db().exec("INSERT INTO bolumtanimi (SIRKOD, KODU, ADI) VALUES (?, 1, 'SATIŞ')", {dt::company()});
        db().exec("INSERT INTO satici (SIRKOD, KODU, ADI) VALUES (?, 3, 'ALİ VELİ')", {dt::company()});
        // Lays the extra values over the defaults: QVariantMap::insert replaces the value of a key
        // that is already there, so a card could also override its unit or purchase price. The
        // text goes through fromUtf8 because the names hold Turkish letters.
        const auto card = [](const char* code, const char* name, double vat, const QVariantMap& more = {}) {
            QVariantMap values{
                {"KDV", vat}, {"BIRIM", "KG"}, {"ALISFIYAT", 5.0}, {"DONEM", 1}, {"DONEMKODU", 1}};
            for (auto it = more.cbegin(); it != more.cend(); ++it) values.insert(it.key(), it.value());
            dt::insertCard(QString::fromUtf8(code), QString::fromUtf8(name), values);
        };
        // Three different tax rates, 18, 8 and 0, let the tests tell the tax buckets apart and
        // include an untaxed item. The purchase price is 5 on each card, so a line price of 5 can
        // be traced back to the card.
        card("A", "PORTAKAL", 18);
        card("B", "LİMON", 8);
        card("C", "MANDALİNA", 0);
        card("V", "TİŞÖRT", 18,
             {{"BEDEN_DETAYLI", "Evet"},
              {"BEDEN_KODU", "B1"},
              {"RENK_DETAYLI", "Evet"},
              {"RENK_KODU", "Aktif"}});
        // The card's one code ("Renk Kodu", BEDEN_KODU) names its sizes and its colours; RENK_KODU is the
        // card's status, and a colour set of that name is none of the card's.
        for (int i = 0; i < 2; ++i) {
            db().exec("INSERT INTO beden_detay (SIRKOD, BEDENKODU, SIRA, KIRILIMAADI) VALUES (?, 'B1', ?, ?)",
                      {dt::company(), i + 1, i == 0 ? "S" : "M"});
            db().exec("INSERT INTO renk_detay (SIRKOD, RENKKODU, SIRA, KIRILIMAADI) VALUES (?, 'B1', ?, ?)",
                      {dt::company(), i + 1, i == 0 ? "KIRMIZI" : "MAVİ"});
        }
        // Three decoy colours against two real ones: a lookup by RENK_KODU would give a matrix of
        // three rows, and the checks for two colour rows would fail.
        for (int i = 0; i < 3; ++i)
            db().exec(
                "INSERT INTO renk_detay (SIRKOD, RENKKODU, SIRA, KIRILIMAADI) VALUES (?, 'Aktif', ?, 'YOK')",
                {dt::company(), i + 1});
    }

    // The clock handed to the commands is fixed at 09:00 on 17 March 2026, so nothing taken from
    // it differs between runs. The callback answers false to whatever it is asked.
    documents::CommandServices services() {
        return {
            prompter, QDateTime(QDate(2026, 3, 17), QTime(9, 0)), [](const QString&) { return false; }, {}};
    }

    // A new document that exists in the window only. The representative is set after slipNew, on
    // the header which that call prepared; with the code at 0 the grid would be refused.
    std::unique_ptr<SalesTargetEditor> newTarget() {
        auto editor = std::make_unique<SalesTargetEditor>(db(), dt::login());
        editor->slipNew();
        editor->header().set("SATICIKODU", 3.0);
        return editor;
    }

    // The header passed: the grid is entered and the header written.
    std::unique_ptr<SalesTargetEditor> enteredTarget() {
        auto editor = newTarget();
        // EXPECT rather than ASSERT, because gtest's fatal assertions need a function returning
        // void. A refusal is therefore recorded as a failure, but the helper still enters the grid
        // and returns the editor.
        EXPECT_FALSE(editor->lineEntryRefusal());
        editor->gridEntered();
        return editor;
    }

    // Loads the stored document into an editor of its own, which shares no state with the one that
    // saved it. Calling it twice with one number gives two windows over the same document.
    std::unique_ptr<SalesTargetEditor> reopen(double number) {
        auto editor = std::make_unique<SalesTargetEditor>(db(), dt::login());
        EXPECT_TRUE(editor->openExisting(number, 0));
        return editor;
    }

    // Setting the value only changes the cell; lineLookupCell then does what follows from it, such
    // as filling in the item's price or recalculating the amounts. Tests that must avoid those
    // effects write to the row directly instead.
    static void type(documents::DocumentEditor& editor, int row, const char* column, const QVariant& value) {
        editor.lines()[std::size_t(row)].set(column, value);
        editor.lineLookupCell(row, QString::fromLatin1(column));
    }

    // The item typed, then its quantity and price.
    static int typed(documents::DocumentEditor& editor, const char* code, double quantity, double price) {
        // The order matters. The item comes first because its lookup puts the card's price on the
        // line, and the typed price then replaces it: for A at 100, FIYATI goes from empty to 5 to
        // 100. Even a typed price of 0 stands, since it comes last. The returned index counts from
        // 0, whereas the stored SIRA starts at 1.
        const int row = editor.appendLine();
        type(editor, row, "MALKODU", QString::fromLatin1(code));
        type(editor, row, "MIKTAR", quantity);
        type(editor, row, "FIYATI", price);
        return row;
    }

    // Stores A (10 at 10) as row 0 and B (5 at 10) as row 1, then hands back a freshly loaded
    // editor, so what the test sees came from the database and not from the window that saved.
    std::unique_ptr<SalesTargetEditor> savedTarget() {
        auto editor = enteredTarget();
        typed(*editor, "A", 10, 10);
        typed(*editor, "B", 5, 10);
        EXPECT_TRUE(documents::slipSave(*editor, services()).done());
        return reopen(editor->header().num("FISNO"));
    }
};

// Returns a reference into the editor's own rows, so later edits to that line show through it.
// Fetch it again after a line has been added or removed.
const DocRow& lineOf(const documents::DocumentEditor& editor, int row) {
    return editor.lines()[std::size_t(row)];
}

// Each discount is taken from what the one before it left: 10% of 100 is 10, then 10% of 90 is 9,
// leaving 81. Tax is 18% of 81, or 14.58, and the line comes to 95.58. Adding the two rates
// together would give 80 instead.
TEST(SalesTargetLines, theThirdAndFourthDiscountsCascadeBeforeTheTax) {
    Fixture f;
    auto editor = f.enteredTarget();
    const int row = Fixture::typed(*editor, "A", 1, 100);
    Fixture::type(*editor, row, "ISK3", 10.0);
    Fixture::type(*editor, row, "ISK4", 10.0);
    const DocRow& line = lineOf(*editor, row);
    EXPECT_DOUBLE_EQ(line.num("TUTAR"), 100);
    EXPECT_DOUBLE_EQ(line.num("ISK3TUTARI"), 10);
    EXPECT_DOUBLE_EQ(line.num("ISK4TUTARI"), 9);
    EXPECT_DOUBLE_EQ(line.num("KDVSIZISKDUSTUTAR"), 81);
    EXPECT_DOUBLE_EQ(line.num("KDVTUT"), 14.58);
    EXPECT_DOUBLE_EQ(line.num("TOPLAMSATIRTUTARI"), 95.58);
    // A rate set back to 0 takes its amount with it.
    Fixture::type(*editor, row, "ISK4", 0.0);
    // With the fourth rate gone only the first 10 comes off, so the net returns to 90. The
    // reference taken earlier already shows the recalculated row.
    EXPECT_DOUBLE_EQ(line.num("ISK4TUTARI"), 0);
    EXPECT_DOUBLE_EQ(line.num("KDVSIZISKDUSTUTAR"), 90);
}

TEST(SalesTargetLines, anItemTakesItsPurchasePriceUnlessTheLineHasOneOfAtLeastOneUnit) {
    Fixture f;
    auto editor = f.enteredTarget();
    const int row = editor->appendLine();
    Fixture::type(*editor, row, "MALKODU", QStringLiteral("A"));
    EXPECT_DOUBLE_EQ(lineOf(*editor, row).num("FIYATI"), 5);
    EXPECT_DOUBLE_EQ(lineOf(*editor, row).num("ALISFIYATI"), 5);
    const int priced = editor->appendLine();
    // Written straight to the row, so that the item lookup which follows is the only step that
    // could replace the 12 with the card's 5.
    editor->lines()[std::size_t(priced)].set("FIYATI", 12.0);
    Fixture::type(*editor, priced, "MALKODU", QStringLiteral("B"));
    EXPECT_DOUBLE_EQ(lineOf(*editor, priced).num("FIYATI"), 12);
}

// A changed header rate converts the foreign side of each line and leaves the local side alone: a
// price of 10 at rate 2.5 becomes a foreign price of 4, while FIYATI stays 10 and TUTAR stays 40.
TEST(SalesTargetLines, aNewHeaderRateTakesEveryLineToItKeepingTheLocalAmounts) {
    Fixture f;
    auto editor = f.enteredTarget();
    const int first = Fixture::typed(*editor, "A", 4, 10);         // 40 TL
    const int second = Fixture::typed(*editor, "B", 2, 30);        // 60 TL
    editor->lines()[std::size_t(second)].set("DOVIZFIYATI", 0.0);  // no foreign price: it stays none
    editor->appendLine();                                          // the blank line the grid keeps
    ASSERT_DOUBLE_EQ(lineOf(*editor, first).num("DOVIZKURU"), 1);
    editor->header().set("DOVIZKUR", 2.5);
    // The result tells whether lines were changed, which is why the same call further down, with
    // the rates already equal, is expected to return false.
    ASSERT_TRUE(documents::reRateLines(*editor));
    struct Case {
        int row;
        double rate, foreignPrice, price, amount, foreignTotal;
    };
    // The foreign total includes tax: 40 plus 18% is 47.2, and 60 plus 8% is 64.8, each divided by
    // 2.5. The second line keeps a foreign price of 0 although 30 / 2.5 would be 12, because a
    // line without a foreign price is not given one.
    for (const Case& c :
         {Case{first, 2.5, 4, 10, 40, 47.2 / 2.5}, Case{second, 2.5, 0, 30, 60, 64.8 / 2.5}}) {
        const DocRow& line = lineOf(*editor, c.row);
        EXPECT_DOUBLE_EQ(line.num("DOVIZKURU"), c.rate) << c.row;
        EXPECT_DOUBLE_EQ(line.num("DOVIZFIYATI"), c.foreignPrice) << c.row;
        EXPECT_DOUBLE_EQ(line.num("FIYATI"), c.price) << c.row;
        EXPECT_DOUBLE_EQ(line.num("TUTAR"), c.amount) << c.row;
        EXPECT_NEAR(line.num("DOVIZTUTAR"), c.foreignTotal, 1e-9) << c.row;
    }
    // The lines at the header rate already: nothing to do.
    EXPECT_FALSE(documents::reRateLines(*editor));
    // A document of no net amount keeps its lines' rate.
    auto empty = f.enteredTarget();
    // A price of 0 makes the document's net amount 0, so the header's new rate of 3 is not carried
    // to the line, which stays at 1.
    const int zero = Fixture::typed(*empty, "A", 1, 0);
    empty->header().set("DOVIZKUR", 3.0);
    EXPECT_FALSE(documents::reRateLines(*empty));
    EXPECT_DOUBLE_EQ(lineOf(*empty, zero).num("DOVIZKURU"), 1);
}

// Buckets run by rising rate, not by the order of typing: 8% comes first with 4 on 50, then 18%
// with 18 + 36 = 54 on 100 + 200 = 300. The 0% line opens no bucket, so KDV3 stays 0, but its 30
// counts in the net: 380 net, 58 tax, 438 in all.
TEST(SalesTargetSave, theHeaderSumsTheTaxPerRateAndNothingElseMoves) {
    Fixture f;
    auto editor = f.enteredTarget();
    Fixture::typed(*editor, "A", 1, 100);
    Fixture::typed(*editor, "B", 1, 50);
    Fixture::typed(*editor, "A", 2, 100);
    Fixture::typed(*editor, "C", 1, 30);
    const QStringList untouched{"stok", "carihareket", "log", "cop", "stkfis", "stkdet"};
    // Taken after the lines are typed and just before the save, so the comparison covers the save
    // alone. The document's own tables are left out, as they are meant to change.
    const QStringList before = dt::tableSnapshot(untouched);
    ASSERT_TRUE(documents::slipSave(*editor, f.services()).done());
    EXPECT_EQ(dt::tableSnapshot(untouched), before);
    const auto header = db().rows("SELECT * FROM stkfishedef WHERE FISTUR = 240").front();
    const auto h = [&header](const char* c) { return header.value(QString::fromLatin1(c)).toDouble(); };
    const struct {
        const char* column;
        double expected;
    } cases[] = {{"KDV1", 8},     {"KDV1TOP", 4},  {"KDV1KDVSIZMATRAH", 50},
                 {"KDV2", 18},    {"KDV2TOP", 54}, {"KDV2KDVSIZMATRAH", 300},
                 {"KDV3", 0},     {"FISTUT", 380}, {"KDVTUT", 58},
                 {"GENTUT", 438}, {"Kalan", 3},    {"FIRKOD", 0}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(h(c.column), c.expected) << c.column;
    EXPECT_EQ(header.value("SATICIADI").toString(), QStringLiteral("ALİ VELİ"));
    EXPECT_EQ(count("stkdethedef"), 4);
    // SIRA 3 is the third line typed, A with 2 at 100, hence a quantity of 2 and an amount of 200.
    const auto line = db().rows("SELECT * FROM stkdethedef WHERE SIRA = 3").front();
    EXPECT_DOUBLE_EQ(line.value("MIKTARTEMP").toDouble(), 2);
    EXPECT_DOUBLE_EQ(line.value("TLTEMP").toDouble(), 200);
    EXPECT_DOUBLE_EQ(line.value("DONEM").toDouble(), 1);
}

// The number shown in a new window is provisional. With 1 to 4 stored, both windows show 5; the
// first to enter the grid stores 5, and the second finds it taken and moves to 6, with FATNO
// following FISNO.
TEST(SalesTargetNumbers, twoNewTargetsTakeTheirNumbersAtTheGridOneAfterTheOther) {
    Fixture f;
    for (int n = 1; n <= 4; ++n)
        db().exec(
            "INSERT INTO stkfishedef (SIRKOD, FISTUR, FISNO, FATNO, DONEM, DONEMKODU) VALUES (?, 240, ?, ?, "
            "1, 1)",
            {dt::company(), n, n});
    auto first = f.newTarget();
    auto second = f.newTarget();
    EXPECT_DOUBLE_EQ(first->header().num("FISNO"), 5);
    EXPECT_DOUBLE_EQ(second->header().num("FISNO"), 5);
    EXPECT_DOUBLE_EQ(second->header().num("FATNO"), 5);
    // Leaving a header field writes nothing yet.
    first->headerUpsert();
    // Still the four seeded rows: until the grid has been entered, headerUpsert leaves the
    // database alone, so a window that is opened and abandoned uses up no number.
    EXPECT_EQ(count("stkfishedef"), 4);
    first->header().set("ACIKLAMA", QStringLiteral("BİRİNCİ"));
    first->gridEntered();
    EXPECT_EQ(count("stkfishedef"), 5);
    second->gridEntered();
    EXPECT_DOUBLE_EQ(second->header().num("FISNO"), 6);
    EXPECT_DOUBLE_EQ(second->header().num("FATNO"), 6);
    // The first window's text is still under number 5, which shows that the second window stored a
    // row of its own and did not overwrite this one.
    EXPECT_EQ(db().scalar("SELECT ACIKLAMA FROM stkfishedef WHERE FISNO = 5").toString(),
              QStringLiteral("BİRİNCİ"));
    // Entering the grid again writes the header in place.
    first->header().set("ACIKLAMA", QStringLiteral("DEĞİŞTİ"));
    first->gridEntered();
    // Five rows after the first window and six after the second. Entering the grid again must not
    // make it seven, because the window now owns a stored header and updates that.
    EXPECT_EQ(count("stkfishedef"), 6);
    EXPECT_EQ(db().scalar("SELECT ACIKLAMA FROM stkfishedef WHERE FISNO = 5").toString(),
              QStringLiteral("DEĞİŞTİ"));
}

TEST(SalesTargetNumbers, aWindowClosedWithoutLinesKeepsItsHeaderAndDropsItsTrackingRow) {
    Fixture f;
    auto editor = f.enteredTarget();
    startTracking(db(), *editor);
    EXPECT_EQ(count("stokfistakipfat"), 1);
    editor->close();
    EXPECT_EQ(count("stkfishedef"), 1);
    EXPECT_EQ(count("stokfistakipfat"), 0);
    // Nor does the next new document clean it away.
    auto next = f.newTarget();
    // The kept header goes on holding number 1, so the next document is offered 2 and the number
    // is not given out twice.
    EXPECT_DOUBLE_EQ(next->header().num("FISNO"), 2);
    EXPECT_EQ(count("stkfishedef"), 1);
}

// Spoils one header field at a time and puts it back before the next case, so each refusal can
// come only from the field under test. The refusal must also name that column.
TEST(SalesTargetHeader, theGridIsRefusedUntilTheHeaderIsComplete) {
    Fixture f;
    auto editor = f.newTarget();
    const struct {
        const char* column;
        QVariant value;
        const char* message;
    } cases[] = {
        {"FATNO", QVariant(), "Belge No Boş İşlem Yapamazsınız"},
        {"ISYERI", 7.0, "İş Yeri Seçmelisiniz"},
        {"BOLUM", 0.0, "Bölüm  Seçmelisiniz"},
        {"SATICIKODU", 0.0, "Müşteri Temsilcisi Belirtmelisiniz"},
        {"DOVIZTURU", QString(), "Döviz Türü Seçilmeden İşlem Yapamazsınız"},
        {"DOVIZKUR", QVariant(), "Döviz Kuru Girilmemiş "},
    };
    for (const auto& c : cases) {
        const QVariant kept = editor->header().value(c.column);
        editor->header().set(c.column, c.value);
        const auto refusal = editor->lineEntryRefusal();
        // Has to be an ASSERT, since the next lines dereference the refusal.
        ASSERT_TRUE(refusal) << c.column;
        EXPECT_TRUE(refusal->message.startsWith(QString::fromUtf8(c.message)))
            << refusal->message.toStdString();
        EXPECT_EQ(refusal->column, QString::fromLatin1(c.column));
        editor->header().set(c.column, kept);
    }
    // With every field restored the header passes again, so no other field was holding the grid
    // back during the cases.
    EXPECT_FALSE(editor->lineEntryRefusal());
}

TEST(SalesTargetSave, anItemWithoutACardStopsTheSaveBeforeAnythingIsWritten) {
    Fixture f;
    auto editor = f.enteredTarget();
    Fixture::typed(*editor, "A", 1, 100);
    const int row = editor->appendLine();
    // The code is set on the row directly, not through type(), so no item lookup runs and the line
    // reaches the save with a code that has no card and a name entered by hand.
    editor->lines()[std::size_t(row)].set("MALKODU", QStringLiteral("YOK"));
    editor->lines()[std::size_t(row)].set("MALADI", QStringLiteral("ELLE YAZILDI"));
    editor->mirrorLineSync(row);
    const QStringList tables{"stkfishedef", "stkdethedef", "kirilimfatura", "stokfistakipfat"};
    // Entering the grid has already stored the header, so the tables are not empty here. The
    // refused save must leave that row exactly as it was and add no lines, not even the valid one
    // for A.
    const QStringList before = dt::tableSnapshot(tables);
    const auto result = documents::slipSave(*editor, f.services());
    EXPECT_EQ(result.outcome, documents::CommandResult::Outcome::Refused);
    EXPECT_EQ(result.message,
              QStringLiteral("Girilen Ürün Stok Kaydında Bulunmamakta! Lütfen Stoğunuzu Kontrol Ediniz."));
    EXPECT_EQ(dt::tableSnapshot(tables), before);
}

// The header passed these checks when the grid was entered, and the listings change afterwards, so
// the save has to check again. Code 0 is refused even when a row with that code exists, so being
// listed is not enough.
TEST(SalesTargetSave, aWorkplaceOrDepartmentNotListedAtTheSaveRefusesItBeforeAnythingIsWritten) {
    const struct {
        const char* name;
        const char* change;
        const char* column;
        double code;
        const char* message;
    } cases[] = {
        {"workplace removed", "DELETE FROM isyeritanimi WHERE SIRKOD = ?", "ISYERI", 1,
         "İş Yeri Seçmelisiniz"},
        {"department removed", "DELETE FROM bolumtanimi WHERE SIRKOD = ?", "BOLUM", 1, "Bölüm  Seçmelisiniz"},
        {"workplace 0, though listed", "INSERT INTO isyeritanimi (SIRKOD, KODU, ADI) VALUES (?, 0, 'SIFIR')",
         "ISYERI", 0, "İş Yeri Seçmelisiniz"},
        {"department 0, though listed", "INSERT INTO bolumtanimi (SIRKOD, KODU, ADI) VALUES (?, 0, 'SIFIR')",
         "BOLUM", 0, "Bölüm  Seçmelisiniz"},
    };
    for (const auto& c : cases) {
        // Built inside the loop because each case deletes or adds listings; the constructor clears
        // and seeds them again for the next case.
        Fixture f;
        auto editor = f.enteredTarget();
        Fixture::typed(*editor, "A", 1, 100);
        db().exec(QString::fromUtf8(c.change), {dt::company()});
        editor->header().set(c.column, c.code);
        const QStringList tables{"stkfishedef", "stkdethedef", "stokfistakipfat"};
        const QStringList before = dt::tableSnapshot(tables);
        const auto result = documents::slipSave(*editor, f.services());
        EXPECT_EQ(result.outcome, documents::CommandResult::Outcome::Refused) << c.name;
        EXPECT_EQ(result.message, QString::fromUtf8(c.message)) << c.name;
        EXPECT_EQ(result.field, QString::fromLatin1(c.column)) << c.name;
        EXPECT_EQ(dt::tableSnapshot(tables), before) << c.name;
    }
}

TEST(SalesTargetSave, theChecksReadTheReferencesAndTheRepresentativesNameInOneGo) {
    Fixture f;
    db().exec("INSERT INTO satici (SIRKOD, KODU, ADI) VALUES (?, 4, 'AYŞE KARA')", {dt::company()});
    auto editor = f.enteredTarget();
    Fixture::typed(*editor, "A", 1, 100);
    // A copy, so saveHeader fills in the name here while the editor's own header stays unchanged
    // for the checks that follow.
    DocRow header = editor->header();
    // One round trip for both calls means that saveRefusal reads the representative's name along
    // with the references and saveHeader reuses it. A separate read of the name would make this 2.
    const int reads = testing::roundTrips(db(), [&] {
        EXPECT_FALSE(editor->saveRefusal(editor->lines()));
        editor->saveHeader(header, editor->header(), 1);
    });
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(header.text("SATICIADI"), QStringLiteral("ALİ VELİ"));
    // A header that names another representative than the one checked takes that one's name.
    DocRow other = editor->header();
    other.set("SATICIKODU", 4.0);
    EXPECT_FALSE(editor->saveRefusal(editor->lines()));
    editor->saveHeader(other, editor->header(), 1);
    EXPECT_EQ(other.text("SATICIADI"), QStringLiteral("AYŞE KARA"));
    // A representative chosen after the grid is the one the saved header names.
    editor->header().set("SATICIKODU", 4.0);
    ASSERT_TRUE(documents::slipSave(*editor, f.services()).done());
    EXPECT_EQ(db().scalar("SELECT SATICIADI FROM stkfishedef WHERE FISTUR = 240").toString(),
              QStringLiteral("AYŞE KARA"));
}

TEST(SalesTargetSave, savingAgainUpdatesInPlaceAddsANewLineAndDeletesARemovedOne) {
    Fixture f;
    auto editor = f.savedTarget();
    const double number = editor->header().num("FISNO");
    startTracking(db(), *editor);
    // The row is copied to the deletion queue before removeLine takes it out of the window;
    // afterwards index 0 is already the next line. The save then has the removed row at hand to
    // delete it from the table.
    editor->queuedDeletions().push_back(editor->lines()[0]);
    editor->removeLine(0);
    Fixture::typed(*editor, "C", 3, 4);
    ASSERT_TRUE(documents::slipSave(*editor, f.services()).done());
    const auto siras = db().rows("SELECT SIRA, MALKODU FROM stkdethedef ORDER BY SIRA");
    // An ASSERT, since the checks below index both rows. They prove the order, B before C, and not
    // the SIRA values themselves.
    ASSERT_EQ(siras.size(), 2u);
    EXPECT_EQ(siras[0].value("MALKODU").toString(), QStringLiteral("B"));
    EXPECT_EQ(siras[1].value("MALKODU").toString(), QStringLiteral("C"));
    EXPECT_DOUBLE_EQ(scalar("SELECT DURUM FROM stokfistakipfat WHERE FISNO = ?", {number}), 2);
}

// Both windows load the same stored state. Once the first has saved, the second holds outdated
// data and is refused, so the quantity stays 20 and does not become 30.
TEST(SalesTargetSave, aWindowLeftOpenWhileAnotherSavesIsRefused) {
    Fixture f;
    auto saved = f.savedTarget();
    auto first = f.reopen(saved->header().num("FISNO"));
    auto second = f.reopen(saved->header().num("FISNO"));
    Fixture::type(*first, 0, "MIKTAR", 20.0);
    ASSERT_TRUE(documents::slipSave(*first, f.services()).done());
    Fixture::type(*second, 0, "MIKTAR", 30.0);
    const auto result = documents::slipSave(*second, f.services());
    EXPECT_EQ(result.message, db::staleWindowMessage());
    EXPECT_DOUBLE_EQ(scalar("SELECT MIKTAR FROM stkdethedef WHERE SIRA = 1"), 20);
    // Answered with Yes, so the refusal that follows comes from the stale window and not from the
    // user backing out. The scripted text may be just a part of the question.
    f.prompter.expectQuestion(QStringLiteral("Bu Faturayı İPTAL"), Answer::Yes);
    EXPECT_EQ(salesTargetCancel(*second, f.services()).message, db::staleWindowMessage());
}

TEST(SalesTargetDelete, takesEveryStoredLineVariantAndTrackingRowOfTheDocument) {
    Fixture f;
    auto editor = f.savedTarget();
    startTracking(db(), *editor);
    // A variant row put in by SQL, which the window never loaded. The delete must therefore work
    // by the document's key and not by the rows the window holds.
    db().exec(
        "INSERT INTO kirilimfatura (SIRKOD, FISTUR, FISNO, SIRA, KSIRA, VARIANTMIKTAR) VALUES (?, 240, ?, 1, "
        "1, 4)",
        {dt::company(), editor->header().num("FISNO")});
    // The lines taken off the window still go with the document.
    editor->removeLine(1);
    editor->removeLine(0);
    f.prompter.expectQuestion(QStringLiteral("Fişi Silmek İstiyormusunuz ?"), Answer::Yes);
    ASSERT_TRUE(documents::slipDelete(*editor, f.services()).done());
    for (const char* table : {"stkfishedef", "stkdethedef", "kirilimfatura", "stokfistakipfat", "cop", "log"})
        EXPECT_EQ(count(table), 0) << table;
}

TEST(SalesTargetCancel, theStoredMarkChoosesCancelOrRestoreAndTheTrackingRowFollows) {
    Fixture f;
    auto editor = f.savedTarget();
    const double number = editor->header().num("FISNO");
    // Changed in the table after the editor was loaded, so the window does not hold this text.
    // That it still reads HEDEF after the cancel shows that the window's copy is not written back
    // over it.
    db().exec("UPDATE stkfishedef SET ACIKLAMA = 'HEDEF'");
    startTracking(db(), *editor);
    db().exec("UPDATE stokfistakipfat SET ACIKLAMA = 'MART HEDEFİ'");
    f.prompter.expectQuestion(QStringLiteral("Bu Faturayı İPTAL etmek İstediğinizden Eminmisiniz ?"),
                              Answer::Yes);
    ASSERT_TRUE(salesTargetCancel(*editor, f.services()).done());
    EXPECT_DOUBLE_EQ(scalar("SELECT IPTAL FROM stkfishedef WHERE FISNO = ?", {number}), 1);
    // The lowest mark being 1 means that no marked line was left at 0; after the restore, the
    // highest being 0 shows the same in the other direction.
    EXPECT_DOUBLE_EQ(scalar("SELECT MIN(IPTAL) FROM stkdethedef"), 1);
    EXPECT_EQ(db().scalar("SELECT ACIKLAMA FROM stkfishedef").toString(), QStringLiteral("HEDEF"));
    EXPECT_DOUBLE_EQ(scalar("SELECT DURUM FROM stokfistakipfat"), 5);
    // The cancel puts a prefix before the tracking row's own text and the restore takes it off
    // again, so the original words survive the round trip.
    EXPECT_EQ(db().scalar("SELECT ACIKLAMA FROM stokfistakipfat").toString(),
              QStringLiteral("İptal-MART HEDEFİ"));
    // Opened again, the same command restores: the mode is the stored one, not a caption's.
    auto again = f.reopen(number);
    f.prompter.expectQuestion(QStringLiteral("Bu Faturanın İPTALİNİ Geri Almak"), Answer::Yes);
    ASSERT_TRUE(salesTargetCancel(*again, f.services()).done());
    EXPECT_DOUBLE_EQ(scalar("SELECT MAX(IPTAL) FROM stkdethedef"), 0);
    EXPECT_DOUBLE_EQ(scalar("SELECT DURUM FROM stokfistakipfat"), 6);
    EXPECT_EQ(db().scalar("SELECT ACIKLAMA FROM stokfistakipfat").toString(), QStringLiteral("MART HEDEFİ"));
    // A new document's row is started by the window after the cancel.
    auto fresh = f.newTarget();
    startTracking(db(), *fresh);
    EXPECT_DOUBLE_EQ(
        scalar("SELECT DURUM FROM stokfistakipfat WHERE FISNO = ?", {fresh->header().num("FISNO")}), 1);
}

TEST(SalesTargetCancel, aTargetNeverStoredCannotBeCancelled) {
    Fixture f;
    // newTarget, not enteredTarget: entering the grid would store the header, and there would be a
    // document to cancel.
    auto editor = f.newTarget();
    EXPECT_EQ(salesTargetCancel(*editor, f.services()).outcome, documents::CommandResult::Outcome::Refused);
}

// Rows of the matrix are colours and columns are sizes, so {{3, 2}, {4, 1}} is red S 3, red M 2,
// blue S 4, blue M 1. Row 0 adds up to 5, column 0 to 7, and the total of 10 matches the line's
// quantity.
TEST(SalesTargetVariants, aSplitOfTwoColoursAndTwoSizesWritesFourRowsAndIsSavedWithTheLine) {
    Fixture f;
    auto editor = f.enteredTarget();
    const int row = Fixture::typed(*editor, "V", 10, 20);
    auto matrix = documents::variantMatrixOf(db(), dt::company(), QStringLiteral("V"));
    ASSERT_TRUE(matrix);
    ASSERT_EQ(matrix->rows(), 2);
    ASSERT_EQ(matrix->columns(), 2);
    matrix->quantities = {{3, 2}, {4, 1}};
    EXPECT_DOUBLE_EQ(matrix->rowTotal(0), 5);
    EXPECT_DOUBLE_EQ(matrix->columnTotal(0), 7);
    EXPECT_DOUBLE_EQ(matrix->columnTotal(1), 3);
    EXPECT_FALSE(documents::variantTotalRefusal(matrix->total(), 10));
    const DocRow empty = documents::newRow(db(), QStringLiteral("kirilimfatura"));
    documents::writeVariantSplit(editor->variantRows(), *matrix, lineOf(*editor, row), empty);
    ASSERT_EQ(editor->variantRows().size(), 4u);
    ASSERT_TRUE(documents::slipSave(*editor, f.services()).done());
    const auto stored = db().rows(
        "SELECT VARIANT1ADI, VARIANT2ADI, VARIANTMIKTAR, KSIRA, MIKTAR, FISTUR FROM "
        "kirilimfatura ORDER BY KSIRA");
    ASSERT_EQ(stored.size(), 4u);
    // The fourth stored row is the last cell, blue M with 1. VARIANT1ADI holds the size and
    // VARIANT2ADI the colour, while MIKTAR repeats the whole line's 10 beside the cell's own
    // VARIANTMIKTAR.
    EXPECT_EQ(stored[3].value("VARIANT1ADI").toString(), QStringLiteral("M"));
    EXPECT_EQ(stored[3].value("VARIANT2ADI").toString(), QStringLiteral("MAVİ"));
    EXPECT_DOUBLE_EQ(stored[3].value("VARIANTMIKTAR").toDouble(), 1);
    EXPECT_DOUBLE_EQ(stored[3].value("MIKTAR").toDouble(), 10);
    EXPECT_DOUBLE_EQ(stored[3].value("FISTUR").toDouble(), 240);
    // Opened again, the split comes back into its cells; a cell set to 0 drops its row.
    auto again = f.reopen(editor->header().num("FISNO"));
    auto shown = documents::variantMatrixOf(db(), dt::company(), QStringLiteral("V"));
    documents::placeVariantRows(*shown, again->variantRows(), 1);
    EXPECT_EQ(shown->quantities, (std::vector<std::vector<double>>{{3, 2}, {4, 1}}));
    shown->quantities[0][1] = 0;
    // Writing the split again replaces the line's earlier rows and skips empty cells: with red M
    // at 0, three rows remain, not four plus three.
    documents::writeVariantSplit(again->variantRows(), *shown, lineOf(*again, 0), empty);
    EXPECT_EQ(again->variantRows().size(), 3u);
}

// A total below or above the line's quantity gets its own message, and an equal one passes. With a
// quantity of 0 or less there is nothing to match, so a total of 7 is accepted.
TEST(SalesTargetVariants, theTotalMustMatchALinesPositiveQuantity) {
    const struct {
        double total, quantity;
        const char* message;
    } cases[] = {{9, 10, "Girilen Kırılım Miktarı Ürün Miktarından Az!"},
                 {11, 10, "Girilen Kırılım Miktarı Ürün Miktarından Fazla!"},
                 {10, 10, nullptr},
                 {7, 0, nullptr},
                 {7, -3, nullptr}};
    for (const auto& c : cases) {
        const auto refusal = documents::variantTotalRefusal(c.total, c.quantity);
        // A null message means no refusal is expected. In the other branch value_or turns a
        // missing refusal into an empty string, which fails the comparison instead of reading an
        // empty optional.
        if (c.message)
            EXPECT_EQ(refusal.value_or(QString()), QString::fromUtf8(c.message)) << c.total;
        else
            EXPECT_FALSE(refusal) << c.total;
    }
}

// A missing dimension counts as a single row or column, so the matrix never shrinks to nothing:
// sizes only gives 1 by 2 and colours only 2 by 1. An item with neither, such as A, gives no
// matrix at all.
TEST(SalesTargetVariants, anItemOfSizesOnlyHasOneRowAndOneWithoutVariantsNone) {
    Fixture f;
    db().exec("UPDATE stok SET RENK_DETAYLI = 'Hayır' WHERE KODU = 'V'");
    const auto sizes = documents::variantMatrixOf(db(), dt::company(), QStringLiteral("V"));
    ASSERT_TRUE(sizes);
    EXPECT_EQ(sizes->rows(), 1);
    EXPECT_EQ(sizes->columns(), 2);
    EXPECT_FALSE(documents::variantMatrixOf(db(), dt::company(), QStringLiteral("A")));
    // Colours only: one quantity per colour.
    db().exec("UPDATE stok SET RENK_DETAYLI = 'Evet', BEDEN_DETAYLI = 'Hayır' WHERE KODU = 'V'");
    const auto colours = documents::variantMatrixOf(db(), dt::company(), QStringLiteral("V"));
    ASSERT_TRUE(colours);
    EXPECT_EQ(colours->rows(), 2);
    EXPECT_EQ(colours->columns(), 1);
    db().exec("UPDATE stok SET BEDEN_DETAYLI = 'Evet' WHERE KODU = 'V'");
    // Another quantity of the item asks for its split; another item drops it.
    auto editor = f.enteredTarget();
    const int row = Fixture::typed(*editor, "V", 4, 20);
    // Taking the request also clears it, so the split is asked for once. The line here is index 0,
    // a valid row, which is why "none" is reported as -1.
    EXPECT_EQ(editor->takePendingSplit(), row);
    EXPECT_EQ(editor->takePendingSplit(), -1);
}

TEST(SalesTargetPrint, thePrintSpellsTheTotalInLiraAndKurusAndCountsItself) {
    Fixture f;
    auto editor = f.enteredTarget();
    // C carries no tax, so the total to be spelled is exactly the typed 1250.5: 1250 lira and 50
    // kuruş.
    Fixture::typed(*editor, "C", 1, 1250.5);
    ASSERT_TRUE(documents::slipPrint(*editor, f.prompter).done());
    EXPECT_EQ(editor->header().text("Yaziile"), QStringLiteral("BİNİKİYÜZELLİ TL  ELLİ KR"));
    EXPECT_DOUBLE_EQ(editor->header().num("ODM"), 1);
    // The count waits in the window for the save; printing again asks first.
    EXPECT_DOUBLE_EQ(scalar("SELECT COALESCE(ODM, 0) FROM stkfishedef"), 0);
    f.prompter.expectQuestion(QStringLiteral("Bu Fatura daha önce 1 defa yazdırılmıştır. Tekrar"),
                              Answer::No);
    EXPECT_FALSE(documents::slipPrint(*editor, f.prompter).done());
}

// Every value passes from the table through a fresh editor and back. A column that the load drops
// or the save recalculates differently would show as a difference, even though nobody edited
// anything.
TEST(SalesTargetSave, aStoredTargetSavedUnchangedKeepsEveryColumn) {
    Fixture f;
    auto saved = f.savedTarget();
    const double number = saved->header().num("FISNO");
    const QStringList tables{"stkfishedef", "stkdethedef", "kirilimfatura", "stokfistakipfat"};
    const QStringList before = dt::snapshotWithoutCounter(tables);
    auto again = f.reopen(number);
    ASSERT_TRUE(documents::slipSave(*again, f.services()).done());
    dt::expectSameColumns(before, dt::snapshotWithoutCounter(tables));
}

TEST(SalesTargetWhole, saveDeleteAndCancelLandWholeOrNotAtAll) {
    const QStringList tables{"stkfishedef", "stkdethedef", "kirilimfatura", "stokfistakipfat", "stok"};
    // Setup and command are passed to dt::provenWhole separately. What must exist beforehand
    // belongs in the first, and only the command under proof in the second.
    const auto typedNew = [](Fixture& f) {
        auto editor = f.enteredTarget();
        startTracking(db(), *editor);
        const int row = Fixture::typed(*editor, "V", 10, 20);
        auto matrix = documents::variantMatrixOf(db(), dt::company(), QStringLiteral("V"));
        // The cells add up to 10, the quantity of the line, but only two of them are filled, so
        // this split writes two variant rows.
        matrix->quantities = {{5, 5}, {0, 0}};
        documents::writeVariantSplit(editor->variantRows(), *matrix, lineOf(*editor, row),
                                     documents::newRow(db(), QStringLiteral("kirilimfatura")));
        Fixture::typed(*editor, "A", 2, 10);
        return editor;
    };
    const auto save = [](Fixture& f, documents::DocumentEditor& e) {
        return documents::slipSave(e, f.services());
    };
    dt::provenWhole<Fixture>("new", tables, typedNew, save);
    const auto stored = [typedNew](Fixture& f) {
        auto editor = typedNew(f);
        EXPECT_TRUE(documents::slipSave(*editor, f.services()).done());
        return f.reopen(editor->header().num("FISNO"));
    };
    dt::provenWhole<Fixture>(
        "loaded, a line removed", tables,
        [stored](Fixture& f) {
            auto editor = stored(f);
            // Row 1 is the line for A, queued before it is removed; the V line and its variants
            // stay, so one save both updates and deletes.
            editor->queuedDeletions().push_back(editor->lines()[1]);
            editor->removeLine(1);
            return editor;
        },
        save);
    dt::provenWhole<Fixture>("delete", tables, stored, [](Fixture& f, documents::DocumentEditor& e) {
        // Scripted inside the command, on the prompter of the fixture passed in, so each run of
        // the command brings its own answer.
        f.prompter.expectQuestion(QStringLiteral("Fişi Silmek İstiyormusunuz ?"), Answer::Yes);
        return documents::slipDelete(e, f.services());
    });
    dt::provenWhole<Fixture>("cancel", tables, stored, [](Fixture& f, documents::DocumentEditor& e) {
        f.prompter.expectQuestion(QStringLiteral("İPTAL"), Answer::Yes);
        return salesTargetCancel(e, f.services());
    });
}

}  // namespace
}  // namespace zitra::reports
