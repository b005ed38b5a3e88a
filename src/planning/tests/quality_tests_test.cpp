/*
 * Checks quality tests from the judging of a single reading up to whole saves and deletes. A
 * definition is stored first, typedTest copies its questions into a new test and types the
 * readings, and slipSave judges the lines, stores the result and, for a production test, writes
 * the score to the stock card. Both kinds share the same tables and are told apart by TURU, '1'
 * for production and '2' for purchase. QualityRun empties the tables before each run, so expected
 * numbers start at 1.
 */
#include "planning/quality_tests.h"
#include "planning/quality_test_member.h"

#include "db/change_counter.h"
#include "planning/tests/planning_test_support.h"
#include "planning/tests/quality_definition_fixture.h"

namespace zitra::planning::test {
namespace {

// The stock table is included because saving a production test also changes the card's score,
// which must be undone with the rest when a statement fails.
const QStringList kQualityTables{"malzemekaliteana", "malzemekalitedetay", "kalitekontroltestana",
                                 "kalitekontroltestdetay", "stok"};

// Its work date is the one that the saved header and lines are compared with; testLogin takes the
// date from here so that the two cannot drift apart.
QualityLogin qualityLogin() {
    return {kCompany, 1, 1, QStringLiteral("ADMIN"), QString::fromUtf8("Yönetici"), QDate(2026, 11, 20)};
}

// A line as readingEvaluate expects it, before any reading. The tolerances are percentages of the
// reading, not amounts.
QualityRow question(const char* text, double low, double high, double plus, double minus) {
    return {{"SORU", QString::fromUtf8(text)},
            {"MINDEGER", low},
            {"MAXDEGER", high},
            {"ARTIDEGER", plus},
            {"EKSIDEGER", minus}};
}

// The work a test of the tests needs: the definition's material, a prompter and the editors' services.
struct QualityRun {
    // Like DefinitionFixture, this part stays free of gtest, so that the provenWhole run at the
    // end can derive from it too.
    zitra::testing::ScriptedPrompter prompter;
    QualityRun() {
        zitra::testing::clearTables({"malzemekaliteana", "malzemekalitedetay", "kalitekontroltestana",
                                     "kalitekontroltestdetay", "stok"});
        // Saving a production test writes its score to this card. The score is 0 until then, which
        // the purchase case relies on.
        insertStockCard("M01", "PORTAKAL");
    }
    documents::CommandServices services() { return definitionServices(prompter); }
};

documents::EditorLogin testLogin() {
    documents::EditorLogin who = definitionLogin();
    who.workDate = qualityLogin().workDate;
    return who;
}

// A test of definition 1 with its questions copied and both readings typed, none judged in its cell.
std::unique_ptr<QualityTestEditor> typedTest(double first, double second,
                                             QualityKind kind = QualityKind::ProductionTest) {
    // Fills the fields of both kinds, so one helper serves production and purchase tests, and a
    // case can blank a single field to get a single refusal. The definition must already be stored
    // as number 1.
    auto test = std::make_unique<QualityTestEditor>(db(), kind, testLogin());
    test->slipNew();
    // The date typed here, 1 November, is not the one stored: the save replaces it with the work
    // date, 20 November.
    for (const auto& [column, value] : {std::pair<const char*, QVariant>{"TARIH", QDate(2026, 11, 1)},
                                        {"PARTINO", 77},
                                        {"TESTKODU", 1},
                                        {"NUMUNEMIKTARI", 3},
                                        {"KALITEPUANI", 85},
                                        {"SIPARISNO", "S-1"},
                                        {"FIRKOD", 300},
                                        {"FISTAR", QDate(2026, 10, 30)}})
        test->header().set(QString::fromLatin1(column), value);
    test->takeDefinition(
        {{"MALZEMEKODU", "M01"}, {"MALZEMEADI", "PORTAKAL"}, {"FISNO", 1}, {"TESTADI", "BRIX"}});
    // takeDefinition puts the definition's number and material into the header; copyDefinition
    // then reads its questions into lines. No value returned means no refusal.
    EXPECT_FALSE(test->copyDefinition());
    // If the copy went wrong, the line checks in the tests report it; indexing without this check
    // would read past the end.
    if (test->lines().size() == 2) {
        // Written straight into the line without the cell's lookup, so no verdict exists until the
        // save judges the line.
        test->lines()[0].set("NOMINALDEGER", first);
        test->lines()[1].set("NOMINALDEGER", second);
    }
    return test;
}

// A fresh object is built for each TEST_F, so each one starts with emptied tables and an empty
// prompter.
class Quality : public ::testing::Test, public QualityRun {
  protected:
    // Definition 1 of M01 with two questions, stored through its editor.
    static void savedDefinition() { storeDefinition(); }
    documents::CommandResult save(documents::DocumentEditor& editor) {
        return documents::slipSave(editor, services());
    }
    std::unique_ptr<QualityTestEditor> opened(QualityKind kind, double number) {
        auto editor = std::make_unique<QualityTestEditor>(db(), kind, testLogin());
        // Returns null when no test of this kind has the number, so a case can check that an open
        // fails. Callers that expect a test must check the pointer before using it.
        if (!editor->openExisting(number, 0))
            return nullptr;
        return editor;
    }
};

// Calls readingEvaluate directly on one line, with no editor or database. The verdict and the two
// adjusted amounts are checked together for readings inside, near and far outside the limits.
TEST(ReadingEvaluate, aReadingOutsideTheLimitsIsJudgedRaisedByThePlusToleranceAndTheMinusOneStoredBeside) {
    struct Case {
        double low, high, plus, minus, reading;
        const char* verdict;
        double raised, lowered;  // -1: left as it was
    };
    // Readings within the limits pass and leave the amounts alone. Outside them the reading raised
    // by the plus tolerance decides: 96 becomes 100.8 and reaches 100, 95 becomes 99.75 and fails.
    // The lowered amount is only stored: 21 gives 19.95, which is within 10 to 20, yet the verdict
    // is a fail. A reading of 0 means not measured and gets no verdict.
    for (const Case& c :
         {Case{100, 110, 5, 2, 96, "Geçti", 100.8, 94.08}, Case{100, 110, 5, 2, 95, "Geçemedi", 99.75, 93.1},
          Case{100, 110, 5, 2, 105, "Geçti", -1, -1}, Case{100, 110, 5, 2, 0, "", -1, -1},
          Case{10, 20, 10, 5, 15, "Geçti", -1, -1}, Case{10, 20, 10, 5, 9.5, "Geçti", 10.45, 9.025},
          Case{10, 20, 10, 5, 9, "Geçemedi", 9.9, 8.55}, Case{10, 20, 10, 5, 21, "Geçemedi", 23.1, 19.95},
          Case{0, 0, 0, 0, 1, "Geçemedi", 1, 1}, Case{10, 20, 0, 0, -5, "Geçemedi", -5, -5}}) {
        QualityRow line = question("S", c.low, c.high, c.plus, c.minus);
        line.insert("NOMINALDEGER", c.reading);
        // Old values are planted so that a skipped write shows. For reading 0 the old verdict must
        // be cleared to empty, while the two amounts must keep their -1.
        line.insert("CEVAP", "ESKİ");
        line.insert("ARTIDEGERMIKTARI", -1);
        line.insert("EKSIDEGERMIKTARI", -1);
        readingEvaluate(line);
        EXPECT_EQ(line.value("CEVAP").toString(), QString::fromUtf8(c.verdict)) << c.reading;
        // Percentages such as 5 percent of 96 are not exact in binary, so the amounts are compared
        // within a small margin.
        EXPECT_NEAR(line.value("ARTIDEGERMIKTARI").toDouble(), c.raised, 1e-9) << c.reading;
        EXPECT_NEAR(line.value("EKSIDEGERMIKTARI").toDouble(), c.lowered, 1e-9) << c.reading;
    }
    // The deduction is rounded to four decimals, a tie to the even count: 0.00005 of 1 goes, 0.00015 stays.
    QualityRow tie = question("S", 10, 20, 0, 0.005);
    // A reading of 1 lies below the lower limit 10; within the limits the lowered amount would not
    // be computed at all.
    tie.insert("NOMINALDEGER", 1);
    readingEvaluate(tie);
    EXPECT_DOUBLE_EQ(tie.value("EKSIDEGERMIKTARI").toDouble(), 1);
    // 0.015 percent of 1 is 0.00015, halfway between 0.0001 and 0.0002. The even last digit wins,
    // so 0.0002 is taken off and 0.9998 remains.
    tie.insert("EKSIDEGER", 0.015);
    readingEvaluate(tie);
    EXPECT_DOUBLE_EQ(tie.value("EKSIDEGERMIKTARI").toDouble(), 0.9998);
}

// Saves readings 95 and 15 that were never judged in the grid, then reads back the header's
// result, the card's score and the stored lines.
TEST_F(Quality, aReadingTypedWithoutEnterStillFailsTheSavedTestWhoseScoreReachesTheCard) {
    savedDefinition();
    auto test = typedTest(95, 15);
    ASSERT_TRUE(test->lines()[0].text("CEVAP").isEmpty());  // never judged in its cell
    const double number = test->header().num("FISNO");
    const documents::CommandResult saved = save(*test);
    ASSERT_TRUE(saved.done()) << saved.message.toStdString();
    // One failed line is enough to fail the whole test, although the second line passes. TURU
    // belongs in the filter, since both kinds number from 1.
    EXPECT_EQ(db().scalar("SELECT SONUC FROM kalitekontroltestana WHERE FISNO = ? AND TURU = '1'", {number})
                  .toString(),
              QString::fromUtf8("GEÇEMEDİ"));
    // The score typed in the header reaches the card even though the test failed.
    EXPECT_EQ(scalar("SELECT KALITEPUANI FROM stok WHERE KODU = 'M01'"), 85);
    const auto lines = db().rows(
        "SELECT SIRA, CEVAP, ARTIDEGERMIKTARI, TARIH, USER, PARTINO, TESTADI FROM kalitekontroltestdetay "
        "ORDER BY "
        "SIRA");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].value("CEVAP").toString(), QString::fromUtf8("Geçemedi"));
    // 95 raised by 5 percent is 99.75, just short of the limit 100.
    EXPECT_DOUBLE_EQ(lines[0].value("ARTIDEGERMIKTARI").toDouble(), 99.75);
    EXPECT_EQ(lines[1].value("CEVAP").toString(), QString::fromUtf8("Geçti"));
    // The lines carry the header's stamped date (the work date), its batch and the user cut to its width.
    EXPECT_EQ(lines[0].value("TARIH").toDate(), qualityLogin().workDate);
    // typedTest typed 1 November into the header, so this shows that the save overwrote it with
    // the work date.
    EXPECT_EQ(db().scalar("SELECT TARIH FROM kalitekontroltestana").toDate(), qualityLogin().workDate);
    // The login's user is "ADMIN"; the line keeps its first three characters.
    EXPECT_EQ(lines[1].value("USER").toString(), "ADM");
    EXPECT_EQ(lines[1].value("PARTINO").toDouble(), 77);
    EXPECT_EQ(lines[0].value("SIRA").toDouble(), 1);
    EXPECT_EQ(lines[1].value("SIRA").toDouble(), 2);
    test->close();
}

// Lines are judged from the top and judging stops at the first failure, so the place of an
// unmeasured line decides whether the save is refused.
TEST_F(Quality, theSaveJudgesEveryLineInOrderAndRefusesAnUnmeasuredOneBeforeAnyFailure) {
    savedDefinition();
    struct Case {
        double first, second;
        const char* message;
        const char* result;
    };
    // 94 raised by 5 percent is 98.7 and fails, so the unmeasured second line no longer matters
    // and the test is saved as failed. With 105 the first line passes, the second is reached, and
    // its reading of 0 refuses the save.
    for (const Case& c : {Case{96, 15, "", "GEÇTİ"}, Case{0, 15, "Lütfen Testi Tamalayınız", ""},
                          Case{94, 0, "", "GEÇEMEDİ"}, Case{105, 0, "Lütfen Testi Tamalayınız", ""}}) {
        auto test = typedTest(c.first, c.second);
        // Read anew for each case, because saved tests stay in the table and later cases get other
        // numbers.
        const double number = test->header().num("FISNO");
        const documents::CommandResult outcome = save(*test);
        EXPECT_EQ(outcome.message, QString::fromUtf8(c.message)) << c.first << ' ' << c.second;
        if (outcome.done())
            EXPECT_EQ(
                db().scalar("SELECT SONUC FROM kalitekontroltestana WHERE FISNO = ? AND TURU = '1'", {number})
                    .toString(),
                QString::fromUtf8(c.result));
        else
            EXPECT_EQ(scalar("SELECT COUNT(*) FROM kalitekontroltestdetay WHERE FISNO = ?", {number}), 0);
        test->close();
    }
}

// Each case spoils one header field of an otherwise complete test. The save must give that kind's
// message, point to a field and store no line.
TEST_F(Quality, aTestSaveRefusesAMissingFieldOfItsKindAndKeepsWhatWasTyped) {
    savedDefinition();
    struct Case {
        QualityKind kind;
        const char* column;
        QVariant value;
        const char* message;
        const char* field;
    };
    const auto P = QualityKind::ProductionTest, B = QualityKind::PurchaseTest;
    // Zero as text or number, an empty text and a null all count as missing. In the SIPARISNO case
    // the order number is the only document number typedTest fills in, so none is left, and the
    // refusal points to FIRKOD instead.
    for (const Case& c :
         {Case{P, "NUMUNEMIKTARI", "0", "Numune Miktarı Girmelisiniz", "NUMUNEMIKTARI"},
          Case{P, "KALITEPUANI", QVariant(), "Kalite Kontrol Puanını Giriniz!", "KALITEPUANI"},
          Case{B, "SIPARISNO", "0", "Sipariş No,İrsaliye No,Fatura No Alanlarından en az  biri  girilmelidir",
               "FIRKOD"},
          Case{B, "FIRKOD", 0, "Tedarikçi Kodu veya Adı Boş olamaz", "FIRKOD"},
          Case{B, "NUMUNEMIKTARI", "", "Numune  Miktarı Girmelisiniz", "NUMUNEMIKTARI"},
          Case{B, "KALITEPUANI", 0, "Kalite Kontrol Puanını Giriniz!", "KALITEPUANI"}}) {
        auto test = typedTest(96, 15, c.kind);
        test->header().set(QString::fromLatin1(c.column), c.value);
        // Taken after the field is spoiled and before the save. The header must equal it
        // afterwards, so a refused save may not leave behind its own changes, such as the stamped
        // work date.
        const QVariantMap typed = test->header().toMap();
        const documents::CommandResult outcome = save(*test);
        EXPECT_EQ(outcome.message, QString::fromUtf8(c.message)) << c.column;
        EXPECT_EQ(outcome.field, QString::fromLatin1(c.field)) << c.column;
        EXPECT_EQ(test->header().toMap(), typed);
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM kalitekontroltestdetay"), 0);
        test->close();
    }
}

// Opens two purchase tests and one production test at once, saves only the first purchase test and
// looks for traces of it on the production side.
TEST_F(Quality, aPurchaseTestIsNumberedApartAndLeavesTheCardsScoreAlone) {
    savedDefinition();
    auto purchase = typedTest(96, 15, QualityKind::PurchaseTest);
    auto secondPurchase = typedTest(96, 15, QualityKind::PurchaseTest);
    auto production = typedTest(96, 15);
    EXPECT_EQ(purchase->header().num("FISNO"), 1);
    EXPECT_EQ(secondPurchase->header().num("FISNO"), 2);
    // Two purchase tests are already open, yet production starts at 1: each kind counts for
    // itself.
    EXPECT_EQ(production->header().num("FISNO"), 1);
    ASSERT_TRUE(save(*purchase).done());
    // The same save of a production test would have put 85 on the card.
    EXPECT_EQ(scalar("SELECT KALITEPUANI FROM stok WHERE KODU = 'M01'"), 0);
    EXPECT_EQ(scalar("SELECT FIRKOD FROM kalitekontroltestana WHERE TURU = '2' AND FISNO = 1"), 300);
    // typedTest typed batch 77 for this test too, but a purchase test's lines are stored without
    // it.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM kalitekontroltestdetay WHERE TURU = '2' AND PARTINO <> 0"), 0);
    // The production test was never saved, but its header row has existed since slipNew, so number
    // 1 opens. It must come up without lines, although purchase test 1 has two stored under the
    // same number.
    auto reopened = opened(QualityKind::ProductionTest, 1);
    ASSERT_TRUE(reopened);
    EXPECT_TRUE(reopened->lines().empty());  // the production test 1 is not the purchase test 1
    EXPECT_FALSE(opened(QualityKind::ProductionTest, 9));
    for (auto* editor : {purchase.get(), secondPurchase.get(), production.get(), reopened.get()})
        editor->close();
}

// The first copy happens inside typedTest. The rest repeats it and then changes the material in
// the header.
TEST_F(Quality, definitionLinesAreCopiedOnceAndOnlyForTheMaterialAndDefinitionNamed) {
    savedDefinition();
    auto test = typedTest(0, 0);
    ASSERT_EQ(test->lines().size(), 2u);
    EXPECT_EQ(test->lines()[0].text("SORU"), QString::fromUtf8("ŞEKER"));
    EXPECT_EQ(test->lines()[1].num("MAXDEGER"), 20);
    EXPECT_EQ(test->lines()[1].num("SIRA"), 2);
    EXPECT_EQ(test->lines()[1].num("PARTINO"), 77);
    // A second copy is not refused, but it adds nothing: the count stays at two instead of growing
    // to four.
    EXPECT_FALSE(test->copyDefinition());
    EXPECT_EQ(test->lines().size(), 2u);
    // "0" counts as no material. The refusal comes although the lines are already copied, so the
    // material is checked before anything is skipped as done.
    test->header().set("MALZEMEKODU", "0");
    EXPECT_EQ(test->copyDefinition()->message,
              QString::fromUtf8("Teste Tabi Edeceğiniz Malzemeyi Seçmelisiniz"));
    // Definition 1 belongs to M01, so its number alone is not enough to find it for another
    // material.
    test->header().set("MALZEMEKODU", "M02");
    EXPECT_EQ(test->copyDefinition()->message, QString::fromUtf8("Seçilen Mazlemeye Bağlı Test Bulunamadı"));
    test->close();
}

// The unsaved window takes number 1 and the saved test number 2. Closing both must remove row 1
// only.
TEST_F(Quality, closingRemovesOnlyThisWindowsOwnNeverSavedHeader) {
    savedDefinition();
    auto left = std::make_unique<QualityTestEditor>(db(), QualityKind::ProductionTest, testLogin());
    left->slipNew();
    auto saved = typedTest(96, 15);
    ASSERT_TRUE(save(*saved).done());
    EXPECT_TRUE(left->close());
    saved->close();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM kalitekontroltestana WHERE FISNO = 1"), 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM kalitekontroltestana WHERE FISNO = 2"), 1);
}

// Two windows open the same stored test and the first one saves. Neither a save nor a delete from
// the second may then go through, as either would act on a state it has not seen.
TEST_F(Quality, aWindowLeftOpenWhileAnotherSavedTheTestIsRefused) {
    savedDefinition();
    auto test = typedTest(96, 15);
    ASSERT_TRUE(save(*test).done());
    test->close();
    auto first = opened(QualityKind::ProductionTest, 1);
    auto second = opened(QualityKind::ProductionTest, 1);
    ASSERT_TRUE(first && second);
    first->header().set("KALITEPUANI", 70);
    ASSERT_TRUE(save(*first).done());
    second->header().set("KALITEPUANI", 60);
    EXPECT_EQ(save(*second).message, db::staleWindowMessage());
    // The delete asks its question before it finds the window stale, so an answer has to be
    // scripted even though nothing is deleted.
    prompter.expectQuestion(QStringLiteral("Silmek"), zitra::session::Answer::Yes);
    EXPECT_EQ(documents::slipDelete(*second, services()).message, db::staleWindowMessage());
    // The card holds the first window's 70, so the refused save with 60 left no trace there.
    EXPECT_EQ(scalar("SELECT KALITEPUANI FROM stok WHERE KODU = 'M01'"), 70);
    first->close();
    second->close();
}

// Checks the header before any line may be entered, first through the function with plain rows,
// then through an editor.
TEST_F(Quality, lineEntryNamesTheFirstMissingHeaderFieldOfItsKind) {
    struct Case {
        QualityKind kind;
        const char* cleared;
        const char* message;
    };
    const auto P = QualityKind::ProductionTest, B = QualityKind::PurchaseTest;
    for (const Case& c :
         {Case{P, "PARTINO", "Partino Girmelisiniz"}, Case{P, "MALZEMEADI", "Malzeme Adı Girmelisiniz"},
          Case{P, "NUMUNEMIKTARI", "Numune Miktarı Giriniz "},
          Case{B, "FISTAR", "Belge Tarihini Girmelisiniz"},
          Case{B, "SIPARISNO", "Sipariş No,İrsaliye No,Fatura No alanlarında en az biri dolu olmalıdır"},
          Case{B, "FISNO",
               "İşlem No Boş İşlem Yapamazsınız Lütfen  üst paneldeki alanları  doludurarak  Enter "
               "tuşu ile devam ediniz"}}) {
        QualityRow header{{"FISNO", 4}};
        // Every column that either kind asks for is filled, so the one removed below is the only
        // one missing. Of the document numbers only SIPARISNO is set, so removing it leaves a
        // purchase test with none.
        for (const char* column : {"TESTADI", "DEPARTMANADI", "PARTINO", "MALZEMEKODU", "MALZEMEADI",
                                   "NUMUNEMIKTARI", "FISTAR", "SIPARISNO"})
            header.insert(QString::fromLatin1(column), QStringLiteral("5"));
        header.remove(QString::fromLatin1(c.cleared));
        const auto refusal = qualityLineEntryRefusal(header, c.kind);
        ASSERT_TRUE(refusal) << c.cleared;
        EXPECT_EQ(refusal->message, QString::fromUtf8(c.message));
    }
    QualityRow ready;
    // These five fields are enough for a production test; test name and department are not asked
    // for.
    for (const char* column : {"FISNO", "PARTINO", "MALZEMEKODU", "MALZEMEADI", "NUMUNEMIKTARI"})
        ready.insert(QString::fromLatin1(column), 1);
    EXPECT_FALSE(qualityLineEntryRefusal(ready, P));
    // The editor asks the same of its header: a new test has neither party nor material.
    auto editor = std::make_unique<QualityTestEditor>(db(), P, testLogin());
    editor->slipNew();
    ASSERT_TRUE(editor->lineEntryRefusal());
    // Material and sample quantity are missing as well, but only the first gap in the order of the
    // checks is reported, and that is the batch.
    EXPECT_EQ(editor->lineEntryRefusal()->column, QStringLiteral("PARTINO"));
    editor->close();
}

// For each kind, a first save, a save of changes and a delete are run through provenWhole, six
// runs in all.
TEST(QualityProvenWhole, everyStatementOfATestSaveOrDeleteFailingLeavesTheTablesAsTheyWere) {
    using zitra::documents::test::provenWhole;
    struct Run : QualityRun {
        // The base constructor has already emptied the tables, so the definition stored here gets
        // number 1, which typedTest asks for.
        Run() { storeDefinition(); }
    };
    const auto saving = [](Run& f, documents::DocumentEditor& editor) {
        return documents::slipSave(editor, f.services());
    };
    for (QualityKind kind : {QualityKind::ProductionTest, QualityKind::PurchaseTest}) {
        const char* name = kind == QualityKind::ProductionTest ? "production test" : "purchase test";
        const auto fresh = [kind](Run&) -> std::unique_ptr<documents::DocumentEditor> {
            return typedTest(96, 15, kind);
        };
        // Saves a test, closes it and opens it again, so the command works on stored rows. It is
        // the only test in the emptied tables, hence number 1.
        const auto stored = [kind](Run& f) -> std::unique_ptr<documents::DocumentEditor> {
            auto first = typedTest(96, 15, kind);
            EXPECT_TRUE(documents::slipSave(*first, f.services()).done());
            first->close();
            auto editor = std::make_unique<QualityTestEditor>(db(), kind, testLogin());
            EXPECT_TRUE(editor->openExisting(1, 0));
            editor->header().set("KALITEPUANI", 60);
            // Going from 96 to 95 turns the first line's verdict from pass (100.8) to fail
            // (99.75), so the save has to change a line and the header's result, not just the
            // score.
            editor->lines()[0].set("NOMINALDEGER", 95.0);
            return editor;
        };
        provenWhole<Run>(name, kQualityTables, fresh, saving);
        provenWhole<Run>(name, kQualityTables, stored, saving);
        provenWhole<Run>(name, kQualityTables, stored, [](Run& f, documents::DocumentEditor& editor) {
            // The answer is used up by each delete, so it is scripted anew in every call of the
            // command.
            f.prompter.expectQuestion(QStringLiteral("Silmek"), zitra::session::Answer::Yes);
            return documents::slipDelete(editor, f.services());
        });
    }
}

}  // namespace
}  // namespace zitra::planning::test
