// Quality test definitions saved, opened and deleted through their editor, a member of the document family.
#include "documents/family/line_commands.h"
#include "planning/quality_test_member.h"
#include "planning/tests/quality_definition_fixture.h"

namespace zitra::planning::test {
namespace {

using documents::CommandResult;
using zitra::testing::ScriptedPrompter;

// Tables handed to the three provenWhole runs at the end. The two tables of the tests made from
// definitions are among them, so a definition save or delete that also wrote there would count as
// a change.
const QStringList kDefinitionTables{"malzemekaliteana", "malzemekalitedetay", "kalitekontroltestana",
                                    "kalitekontroltestdetay"};

// The stored questions, as "NUMBER/SIRA:QUESTION MATERIAL TEST USER".
QString storedQuestions() {
    QStringList rows;
    for (const QVariantMap& row : db().rows(
             QStringLiteral("SELECT FISNO, SIRA, SORU, MALZEMEKODU, TESTADI, USER FROM malzemekalitedetay "
                            "WHERE SIRKOD = ? ORDER BY FISNO, SIRA"),
             {kCompany}))
        rows << row.value("FISNO").toString() + u'/' + row.value("SIRA").toString() + u':' +
                    row.value("SORU").toString() + u' ' + row.value("MALZEMEKODU").toString() + u' ' +
                    row.value("TESTADI").toString() + u' ' + row.value("USER").toString();
    return rows.join(QStringLiteral(" | "));
}

// Starting state shared by the TEST_F cases and the provenWhole runs. It does not derive from the
// gtest class, so provenWhole can take it as a plain type; QualityDefinition below joins the two.
struct DefinitionFixture {
    ScriptedPrompter prompter;
    DefinitionFixture() {
        // The expected definition numbers start at 1, which holds only when no row of an earlier
        // test is left in these tables.
        zitra::testing::clearTables({"malzemekaliteana", "malzemekalitedetay", "kalitekontroltestana",
                                     "kalitekontroltestdetay", "stok"});
        // The card of the one material that the definitions here are made for.
        insertStockCard("M01", "PORTAKAL");
    }
    documents::CommandServices services() { return definitionServices(prompter); }
    // A failed open is reported as a test failure, but the editor is still returned, so callers
    // need no null check. They close it themselves.
    std::unique_ptr<QualityDefinitionEditor> opened(double number) {
        auto editor = std::make_unique<QualityDefinitionEditor>(db(), definitionLogin());
        EXPECT_TRUE(editor->openExisting(number, 0));
        return editor;
    }
};

class QualityDefinition : public ::testing::Test, public DefinitionFixture {};

// Follows one definition through a first save, a reopening with mixed edits and a second save,
// then tries to save a definition that has no question at all.
TEST_F(QualityDefinition, aSaveDropsLinesWithoutAQuestionStampsTheHeadersTestOnEveryLineAndNumbersNewOnesOn) {
    const double number = storeDefinition();
    EXPECT_EQ(storedQuestions(), QString::fromUtf8("1/1:ŞEKER M01 BRIX ADMIN | 1/2:ASİT M01 BRIX ADMIN"));
    auto editor = opened(number);
    ASSERT_EQ(editor->lines().size(), 2u);
    editor->header().set("TESTADI", "BRIX 2");
    editor->lines()[0].set("SORU", QString());
    editor->lineLookupCell(0, QStringLiteral("SORU"));
    // A question emptied and typed again stays.
    editor->lines()[1].set("SORU", QString());
    // The line is looked up while empty and again once refilled. It must keep its number 2 through
    // both calls, which shows that emptying a cell does not yet remove the line.
    editor->lineLookupCell(1, QStringLiteral("SORU"));
    editor->lines()[1].set("SORU", QString::fromUtf8("ASİT"));
    editor->lineLookupCell(1, QStringLiteral("SORU"));
    const int added = editor->appendLine();
    editor->lines()[std::size_t(added)].set("SORU", "RENK");
    editor->mirrorLineSync(added);
    // It has no question, so the save must neither store nor number it; otherwise a 1/4 row would
    // appear.
    editor->appendLine();  // the grid's blank line
    const CommandResult saved = documents::slipSave(*editor, services());
    ASSERT_TRUE(saved.done()) << saved.message.toStdString();
    // The emptied question goes; the new one takes the number after the highest of the definition.
    EXPECT_EQ(storedQuestions(), QString::fromUtf8("1/2:ASİT M01 BRIX 2 ADMIN | 1/3:RENK M01 BRIX 2 ADMIN"));
    editor->close();

    // With no line at all the save is refused. The count after the close is 1, the definition
    // stored above, so the header row taken for the new number is gone too.
    auto empty = typedDefinition(QStringLiteral("M01"), QStringLiteral("PORTAKAL"), {});
    const CommandResult refused = documents::slipSave(*empty, services());
    EXPECT_EQ(refused.outcome, CommandResult::Outcome::Refused);
    EXPECT_EQ(refused.message, QString::fromUtf8("Ekranda Bilgi Yok"));
    empty->close();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM malzemekaliteana"), 1);
}

// Two new definitions are open at once in period 1, beside a definition of period 2 that has the
// same number 1. One is saved, the other closed without a save.
TEST_F(QualityDefinition, definitionsAreNumberedWithinTheLoginsPeriodAndTheCloseGivesBackAnUnsavedNumber) {
    // Another period's definition 1 is none of this period's.
    exec(QStringLiteral(
             "INSERT INTO malzemekaliteana (SIRKOD, FISNO, DONEM, DONEMKODU, TESTADI) VALUES (?, 1, "
             "2, 1, 'ESKİ')"),
         {kCompany});
    exec(QStringLiteral(
             "INSERT INTO malzemekalitedetay (SIRKOD, FISNO, DONEM, DONEMKODU, SIRA, SORU) VALUES (?, "
             "1, 2, 1, 1, 'ESKİ SORU')"),
         {kCompany});
    auto first = typedDefinition(QStringLiteral("M01"), QStringLiteral("PORTAKAL"), {{"ŞEKER", 1, 2, 0, 0}});
    auto second = typedDefinition(QStringLiteral("M01"), QStringLiteral("PORTAKAL"), {{"ASİT", 1, 2, 0, 0}});
    // Period 2 already holds a number 1, yet counting starts at 1 here. The second editor gets 2
    // before either is saved, so a number is taken when slipNew runs and not at the save.
    EXPECT_DOUBLE_EQ(first->header().num("FISNO"), 1);
    EXPECT_DOUBLE_EQ(second->header().num("FISNO"), 2);
    ASSERT_TRUE(documents::slipSave(*second, services()).done());
    // Closed without a save, so its header row 1 must go, while the saved definition 2 stays after
    // its own close.
    EXPECT_TRUE(first->close());
    second->close();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM malzemekaliteana WHERE DONEM = 1"), 1);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM malzemekaliteana WHERE DONEM = 1 AND FISNO = 2"), 1);
    // Opening number 1 in this period finds nothing; the other period's definition stays as it was.
    QualityDefinitionEditor none(db(), definitionLogin());
    // Number 1 of this period was given back above, so the open must fail and not fall through to
    // the row of period 2 with the same number.
    EXPECT_FALSE(none.openExisting(1, 0));
    EXPECT_EQ(db().scalar("SELECT SORU FROM malzemekalitedetay WHERE DONEM = 2").toString(),
              QString::fromUtf8("ESKİ SORU"));
}

TEST_F(QualityDefinition, aNewDefinitionRemovesADeadProgramsReservationAndKeepsOneSavedWithoutQuestions) {
    // Definition 1 was saved without questions; 3 is the reservation of a program that died.
    exec(QStringLiteral(
             "INSERT INTO malzemekaliteana (SIRKOD, FISNO, DONEM, DONEMKODU, TESTADI) VALUES (?, 1, "
             "1, 1, 'BOŞ')"),
         {kCompany});
    // This row carries KAYITLI 0 and no test name, while the insert before it leaves KAYITLI to
    // the column's default. Neither has question lines, so missing questions alone cannot decide
    // which one is removed.
    exec(QStringLiteral(
             "INSERT INTO malzemekaliteana (SIRKOD, FISNO, DONEM, DONEMKODU, KAYITLI) VALUES (?, 3, "
             "1, 1, 0)"),
         {kCompany});
    QualityDefinitionEditor editor(db(), definitionLogin());
    editor.slipNew();
    // The new number follows the kept definition 1. Row 3 no longer counts, so it was removed
    // before the number was chosen.
    EXPECT_DOUBLE_EQ(editor.header().num("FISNO"), 2);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM malzemekaliteana WHERE FISNO = 1 AND TESTADI = 'BOŞ'"), 1);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM malzemekaliteana WHERE FISNO = 3"), 0);
    editor.close();
}

// Each case starts from a complete header without lines, empties one field and expects the refusal
// to carry that field's message and name its column.
TEST_F(QualityDefinition, questionsNeedTheNumberTestDepartmentAndMaterialFirst) {
    struct Case {
        const char* cleared;
        const char* message;
    };
    for (const Case& c :
         {Case{"TESTADI", "Test Adını Belirtmelisiniz"}, Case{"DEPARTMANADI", "Depatman Adı Girmelisiniz"},
          Case{"MALZEMEKODU", "Malzeme Kodu Girmelisiniz"}, Case{"MALZEMEADI", "Malzeme Adı Girmelisiniz"},
          Case{"FISNO",
               "İşlem No Boş İşlem Yapamazsınız Lütfen  üst paneldeki alanları  "
               "doludurarak  Enter tuşu ile devam ediniz"}}) {
        auto editor = typedDefinition(QStringLiteral("M01"), QStringLiteral("PORTAKAL"), {});
        // A complete header must pass first, so that the later refusal can only come from the
        // field emptied by the case.
        EXPECT_FALSE(editor->lineEntryRefusal()) << c.cleared;
        const QVariant kept = editor->header().value(QString::fromLatin1(c.cleared));
        editor->header().set(QString::fromLatin1(c.cleared), QVariant());
        const auto refusal = editor->lineEntryRefusal();
        ASSERT_TRUE(refusal) << c.cleared;
        EXPECT_EQ(refusal->message, QString::fromUtf8(c.message));
        EXPECT_EQ(refusal->column,
                  QString::fromLatin1(c.cleared == QByteArray("FISNO") ? "FISNO" : c.cleared));
        // The field is put back before the close, so that in the FISNO case the editor closes with
        // the number it was given.
        editor->header().set(QString::fromLatin1(c.cleared), kept);
        editor->close();
    }
}

// Makes and saves a production test from the definition, then deletes the definition twice: first
// from a window opened before another one saved, then from a window opened after that save.
TEST_F(QualityDefinition, deletingADefinitionLeavesTheTestsMadeFromItAndAStaleWindowIsRefused) {
    const double number = storeDefinition();
    QualityTestEditor test(db(), QualityKind::ProductionTest, definitionLogin());
    test.slipNew();
    test.takeDefinition(
        {{"MALZEMEKODU", "M01"}, {"MALZEMEADI", "PORTAKAL"}, {"FISNO", 1}, {"TESTADI", "BRIX"}});
    // An empty result means that the two questions were copied; a refusal would come back as a
    // value.
    ASSERT_FALSE(test.copyDefinition());
    for (const auto& [column, value] :
         {std::pair<const char*, QVariant>{"PARTINO", 77}, {"NUMUNEMIKTARI", 3}, {"KALITEPUANI", 85}})
        test.header().set(QString::fromLatin1(column), value);
    // A reading of 15 passes for ASİT (10 to 20) and fails for ŞEKER (100 to 110). The save goes
    // through all the same, since a failed reading is a result and not a refusal.
    for (documents::DocRow& line : test.lines()) line.set("NOMINALDEGER", 15);
    ASSERT_TRUE(documents::slipSave(test, services()).done());
    test.close();

    // Both windows are opened on the same stored state. The save through the second one makes the
    // first one stale.
    auto stale = opened(number);
    auto editor = opened(number);
    editor->lines()[0].set("MAXDEGER", 120.0);
    ASSERT_TRUE(documents::slipSave(*editor, services()).done());
    // The question is answered Yes, so the delete below can fail only because the window is stale;
    // both question rows must remain.
    prompter.expectQuestion(QStringLiteral("Silmek"), zitra::session::Answer::Yes);
    EXPECT_FALSE(documents::slipDelete(*stale, services()).done());
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM malzemekalitedetay"), 2);

    // Opened after the save, so this window knows the current state and its delete is accepted.
    auto current = opened(number);
    prompter.expectQuestion(QStringLiteral("Silmek"), zitra::session::Answer::Yes);
    ASSERT_TRUE(documents::slipDelete(*current, services()).done());
    // Counts cannot be negative, so a sum of 0 means that header and questions are both gone.
    EXPECT_EQ(
        scalar("SELECT COUNT(*) FROM malzemekaliteana") + scalar("SELECT COUNT(*) FROM malzemekalitedetay"),
        0);
    // The two copied lines of the test made from the definition must outlive it.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM kalitekontroltestdetay"), 2);
    for (auto* window : {stale.get(), editor.get(), current.get()}) window->close();
}

// Runs a first save, a save of changes and a delete through provenWhole. Each run pairs a function
// that prepares an editor with the command to carry out on it.
TEST(QualityDefinitionProvenWhole, aDefinitionSaveAndDeleteLandWholeOrNotAtAll) {
    using zitra::documents::test::provenWhole;
    const auto save = [](DefinitionFixture& f, documents::DocumentEditor& editor) {
        return documents::slipSave(editor, f.services());
    };
    const auto fresh = [](DefinitionFixture&) -> std::unique_ptr<documents::DocumentEditor> {
        return typedDefinition(QStringLiteral("M01"), QStringLiteral("PORTAKAL"),
                               {{"ŞEKER", 100, 110, 5, 2}, {"ASİT", 10, 20, 10, 5}});
    };
    // The stored definition has lost its second line and has a changed limit on the first, so the
    // save has both a removal and an update to write. The delete run uses the same editor with
    // these edits unsaved.
    const auto stored = [](DefinitionFixture& f) -> std::unique_ptr<documents::DocumentEditor> {
        auto editor = f.opened(storeDefinition());
        editor->lines().pop_back();
        editor->lines()[0].set("MINDEGER", 99.0);
        return editor;
    };
    provenWhole<DefinitionFixture>("new definition", kDefinitionTables, fresh, save);
    provenWhole<DefinitionFixture>("stored definition", kDefinitionTables, stored, save);
    provenWhole<DefinitionFixture>("definition delete", kDefinitionTables, stored,
                                   [](DefinitionFixture& f, documents::DocumentEditor& editor) {
                                       // Scripted inside the command, because every call of it
                                       // asks the question once and needs its own answer.
                                       f.prompter.expectQuestion(QStringLiteral("Silmek"),
                                                                 zitra::session::Answer::Yes);
                                       return documents::slipDelete(editor, f.services());
                                   });
}

}  // namespace
}  // namespace zitra::planning::test
