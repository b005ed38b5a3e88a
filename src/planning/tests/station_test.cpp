// Work stations, production tools and routes: the store over the real database, and the editors and lists
// driven headless as a user does.

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>

#include "code_forms/code_pick_list.h"
#include "db/change_counter.h"
#include "planning/station_cards.h"
#include "planning/station_definitions.h"
#include "planning/station_lists.h"
#include "testing/test_context.h"
#include "testing/test_database.h"
#include "testing/unchanged_save.h"
#include "testing/widget_helpers.h"
#include "text/source_text.h"

using namespace zitra::planning;
using namespace zitra::testing;
using zitra::session::Answer;
using zitra::text::s;

namespace {

// The company code that the tests' direct saves, reads and deletes run under. The windows get
// theirs from the session that `Windows` logs in.
const QString kFirm = QString::fromLatin1(zitra::testing::kCompany);

// Gives a test its known start: the definition tables are emptied and two warehouses put in. Later
// checks rest on these pairs, "MERKEZ" with code 3 and "SOĞUK HAVA" with code 5, so a station
// saved with either name must show the matching DEPOKODU.
void clearDefinitions() {
    clearTables({"uretimyerleri", "uretim_aractanimi", "rotatanimi", "ambar"});
    testDatabase().exec(
        s("INSERT INTO `ambar` (`SIRKOD`, `KODU`, `ADI`) VALUES (?, 3, 'MERKEZ'), (?, 5, 'SOĞUK HAVA')"),
        {kFirm, kFirm});
}

// Gives an empty map when no row has the code. Test for absence with isEmpty(): a column read from
// the empty map comes back as empty text or 0, which looks the same as a stored row with a blank
// there.
QVariantMap storedRow(const DefinitionKind& kind, double code) {
    const auto found = findDefinition(testDatabase(), kind, kFirm, code);
    return found ? *found : QVariantMap{};
}

// Counts the whole table with no condition on the company, so a row written under a wrong company
// or code would show too. The table name goes in with arg() because SQL cannot bind an identifier
// as a parameter.
int rowCount(const char* table) {
    return testDatabase().scalar(s("SELECT COUNT(*) FROM `%1`").arg(QString::fromLatin1(table))).toInt();
}

// Tool 9 "VİNÇ" at 3 an hour's rate.
void storeCrane() {
    // A save that succeeds returns nothing, and a refused one returns its message, hence
    // ASSERT_FALSE for success. The assertion leaves only this helper, not the calling test. The
    // final true enters the code as a new one.
    ASSERT_FALSE(saveDefinition(testDatabase(), toolKind(), kFirm, s("F"),
                                {{s("ARAC_KODU"), 9}, {s("ARAC_ADI"), s("VİNÇ")}, {s("BIRIM_FIYAT"), 3}},
                                true));
}

// One definition kind with the data to take it through the store tests. `changedColumn` has to be
// a column of `record`, because the stale edit takes its old value from there, and `changedValue`
// has to differ from that value.
struct KindCase {
    const char* name;
    DefinitionKind (*kind)();
    QVariantMap record;  // a valid record of code 7
    const char* changedColumn;
    QVariant changedValue;
};

// The station stays first, since the warehouse test takes front(), and its DEPOADI has to name a
// warehouse that clearDefinitions() inserts. Stored values are compared as text, so each has to
// read back from its column in the same spelling, as 12.5 and 14.25 do.
std::vector<KindCase> kindCases() {
    return {{"station",
             stationKind,
             {{s("YERKODU"), 7},
              {s("YERADI"), s("PRES")},
              {s("DEPOADI"), s("SOĞUK HAVA")},
              {s("TELEFON"), s("555")}},
             "YERADI",
             s("PAKETLEME")},
            {"tool",
             toolKind,
             {{s("ARAC_KODU"), 7},
              {s("ARAC_ADI"), s("FORKLIFT")},
              {s("BIRIM_FIYAT"), 12.5},
              {s("CALISMA_USULU"), s("Saatlik")}},
             "BIRIM_FIYAT",
             14.25},
            {"route",
             routeKind,
             {{s("ROTA"), 7}, {s("ROTA_ACIKLAMA"), s("YIKAMA")}, {s("STANDARTSURE"), 45}},
             "STANDARTSURE",
             -5}};
}

// Takes one row of each kind through its whole life: inserted, changed, defended against an
// outdated save and an outdated delete, then removed. Each step relies on the row left by the one
// before, so their order matters.
TEST(StationStore, eachKindInsertsANewCodeUpdatesItInPlaceAndRefusesAStaleWindow) {
    for (const KindCase& c : kindCases()) {
        SCOPED_TRACE(c.name);
        clearDefinitions();
        const DefinitionKind kind = c.kind();
        EXPECT_FALSE(saveDefinition(testDatabase(), kind, kFirm, s("FİRMA"), c.record, true));
        QVariantMap row = storedRow(kind, 7);
        ASSERT_FALSE(row.isEmpty());
        EXPECT_EQ(row.value(kind.companyNameColumn).toString(), s("FİRMA"));
        // Walks the record's own columns only; the stored row has more, such as the company name
        // and SURUM.
        for (auto it = c.record.cbegin(); it != c.record.cend(); ++it)
            EXPECT_EQ(row.value(it.key()).toString(), it.value().toString()) << it.key().toStdString();

        // Edited as loaded: the same row changes, no second row appears.
        QVariantMap edited = row;
        // The edit starts from the row as read back, not from the record, so it carries the SURUM
        // that was loaded with it, as a card's save would.
        edited.insert(QString::fromLatin1(c.changedColumn), c.changedValue);
        EXPECT_FALSE(saveDefinition(testDatabase(), kind, kFirm, s("FİRMA"), edited, false));
        EXPECT_EQ(storedRow(kind, 7).value(QString::fromLatin1(c.changedColumn)).toString(),
                  c.changedValue.toString());
        // An update that inserted instead would make this 2.
        EXPECT_EQ(testDatabase().scalar(s("SELECT COUNT(*) FROM `%1`").arg(kind.table)).toInt(), 1);

        // A window that loaded the row before that save writes nothing.
        QVariantMap stale = row;
        // `row` was read before the second save, so its SURUM is now out of date. For the tool
        // this copy holds price 12.5 while the table already has 14.25; writing it would silently
        // undo the other save.
        stale.insert(QString::fromLatin1(c.changedColumn),
                     c.record.value(QString::fromLatin1(c.changedColumn)));
        // An outdated row is reported by an exception, unlike a refused field or a taken code,
        // which come back as a message.
        EXPECT_THROW(saveDefinition(testDatabase(), kind, kFirm, s("FİRMA"), stale, false),
                     zitra::db::StaleWindow);
        // Deleting is guarded in the same way: the SURUM handed in is the one from before the
        // second save.
        EXPECT_THROW(deleteDefinition(testDatabase(), kind, kFirm, 7, row.value(s("SURUM"))),
                     zitra::db::StaleWindow);
        EXPECT_EQ(storedRow(kind, 7).value(QString::fromLatin1(c.changedColumn)).toString(),
                  c.changedValue.toString());
        // With SURUM read afresh the same delete goes through, which shows that the refusal above
        // came from the old value and not from the row itself.
        EXPECT_TRUE(deleteDefinition(testDatabase(), kind, kFirm, 7, storedRow(kind, 7).value(s("SURUM"))));
        EXPECT_TRUE(storedRow(kind, 7).isEmpty());
    }
}

// Both saves pass true for a new code, and the second differs only in its name, so the name found
// afterwards tells whose row survived.
TEST(StationStore, aCodeEnteredAsNewThatAnotherUserStoredMeanwhileIsRefusedAndTheirRowStays) {
    for (const KindCase& c : kindCases()) {
        SCOPED_TRACE(c.name);
        clearDefinitions();
        const DefinitionKind kind = c.kind();
        ASSERT_FALSE(saveDefinition(testDatabase(), kind, kFirm, s("FİRMA"), c.record, true));
        QVariantMap mine = c.record;
        mine.insert(kind.nameColumn, s("BAŞKA"));
        // The clash is returned as a message rather than thrown as StaleWindow: the second user
        // never loaded a row, so there is no loaded version to be out of date.
        EXPECT_EQ(saveDefinition(testDatabase(), kind, kFirm, s("FİRMA"), mine, true), codeTakenMessage());
        EXPECT_EQ(storedRow(kind, 7).value(kind.nameColumn).toString(),
                  c.record.value(kind.nameColumn).toString());
    }
}

TEST(StationStore, theStationTakesTheCodeOfTheWarehouseOfTheChosenName) {
    clearDefinitions();
    // This record has a DEPOADI but no DEPOKODU, so the 5 expected below can only come from
    // looking up "SOĞUK HAVA" in the warehouse table.
    const KindCase c = kindCases().front();
    ASSERT_FALSE(saveDefinition(testDatabase(), stationKind(), kFirm, s("FİRMA"), c.record, true));
    EXPECT_EQ(storedRow(stationKind(), 7).value(s("DEPOKODU")).toInt(), 5);
}

// These checks need no stored rows, since definitionSaveRefusal() is given just the kind and the
// record.
TEST(StationStore, savingIsRefusedWithTheFieldsMessageInTheOrderOfTheChecks) {
    struct Case {
        DefinitionKind (*kind)();
        QVariantMap record;
        const char* message;
        const char* column;
    };
    // Several records break more than one rule, and the expected message shows which check comes
    // first: a station with neither code nor warehouse is told about the code. A name of two
    // blanks counts as no name, and a duration of 0 or of a blank counts as none given.
    const std::vector<Case> cases{
        {stationKind, {{s("YERADI"), s("PRES")}}, "İş İstasyonu  Kodunu Girmediniz", "YERKODU"},
        {stationKind, {{s("YERKODU"), 1}, {s("YERADI"), s("  ")}}, "İş İstasyonu Girmediniz", "YERADI"},
        {stationKind, {{s("YERKODU"), 1}, {s("YERADI"), s("PRES")}}, "Depo Adı Girmediniz", "DEPOADI"},
        {toolKind, {{s("ARAC_ADI"), s("X")}}, "Araç Kodunu Girmediniz", "ARAC_KODU"},
        {toolKind, {{s("ARAC_KODU"), 2}}, "Araç Adını Girmediniz", "ARAC_ADI"},
        {routeKind, {{s("ROTA_ACIKLAMA"), s("X")}}, "Rota Kodunu Girmediniz", "ROTA"},
        {routeKind, {{s("ROTA"), 3}}, "Rota Adını Girmediniz", "ROTA_ACIKLAMA"},
        {routeKind,
         {{s("ROTA"), 3}, {s("ROTA_ACIKLAMA"), s("X")}, {s("STANDARTSURE"), 0}},
         "Süreyi Belirtmediniz ",
         "STANDARTSURE"},
        {routeKind,
         {{s("ROTA"), 3}, {s("ROTA_ACIKLAMA"), s("X")}, {s("STANDARTSURE"), 2.5}},
         "Süre Tam Sayı Olmalıdır",
         "STANDARTSURE"},
        // Typed text is read as the parser reads it, never as no duration.
        {routeKind,
         {{s("ROTA"), 3}, {s("ROTA_ACIKLAMA"), s("X")}, {s("STANDARTSURE"), s("2,5")}},
         "Süre Tam Sayı Olmalıdır",
         "STANDARTSURE"},
        {routeKind,
         {{s("ROTA"), 3}, {s("ROTA_ACIKLAMA"), s("X")}, {s("STANDARTSURE"), s("2a")}},
         "Süre Tam Sayı Olmalıdır",
         "STANDARTSURE"},
        {routeKind,
         {{s("ROTA"), 3}, {s("ROTA_ACIKLAMA"), s("X")}, {s("STANDARTSURE"), s(" ")}},
         "Süreyi Belirtmediniz ",
         "STANDARTSURE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // A refusal carries its message together with the column it concerns, and both have to
        // match.
        const auto refusal = definitionSaveRefusal(c.kind(), c.record);
        ASSERT_TRUE(refusal);
        EXPECT_EQ(refusal->message, s(c.message));
        EXPECT_EQ(refusal->column, s(c.column));
    }
    // A negative whole duration passes: of the numbers, 0 is taken as missing and a fraction is
    // refused, while the sign is not checked.
    EXPECT_FALSE(definitionSaveRefusal(
        routeKind(), {{s("ROTA"), 3}, {s("ROTA_ACIKLAMA"), s("X")}, {s("STANDARTSURE"), -5}}));
    // A whole number held as text is accepted like a numeric one, so "45" passes where "2,5" and
    // "2a" do not.
    EXPECT_FALSE(definitionSaveRefusal(
        routeKind(), {{s("ROTA"), 3}, {s("ROTA_ACIKLAMA"), s("X")}, {s("STANDARTSURE"), s("45")}}));
    // A tool needs just its code and name; price and working method may be left out.
    EXPECT_FALSE(definitionSaveRefusal(toolKind(), {{s("ARAC_KODU"), 3}, {s("ARAC_ADI"), s("X")}}));
}

// What the window tests share: cleared tables, a logged-in session and the registered cards and
// lists. Create it before storing any rows, because its constructor empties the definition tables.
struct Windows {
    Windows() {
        clearDefinitions();
        run.logInAdministrator();
        // The cards store this name with the row, and the tests look for it in the company name
        // column.
        run.context.sirketBilgileri().CompanyName = QString::fromUtf8(kCompanyName);
        registerStationCards(run.context.forms());
        registerStationLists(run.context.forms());
    }
    // The destructor's body runs before the members are destroyed, so the windows go while the
    // context they were opened with still exists.
    ~Windows() { deleteOwnerlessWindows(); }
    QWidget* open(const char* className) {
        return showRegistered(run.context, QString::fromLatin1(className));
    }
    // Finds a field by its object name, which on these cards is the name of the column it edits.
    static QLineEdit* field(QWidget* card, const char* name) {
        return widget<QLineEdit>(card, QString::fromLatin1(name));
    }
    // Replaces whatever code is there and confirms it with Enter. It is Enter that makes the card
    // look the code up: a stored one fills the card, an unknown one leaves it blank for a new row.
    // An empty code may be passed to test that case.
    static void typeCode(QWidget* card, const char* column, const QString& code) {
        QLineEdit* edit = field(card, column);
        edit->setFocus();
        replaceText(edit, code);
        pressKey(edit, Qt::Key_Return);
    }
    TestContext run;
};

TEST(StationCard, aNewStationTypedAndSavedLandsWithItsWarehouseAndTheCardStandsEmpty) {
    Windows w;
    QWidget* card = w.open(kStationCardClass);
    auto* warehouse = widget<QComboBox>(card, s("DEPOADI"));
    Windows::typeCode(card, "YERKODU", s("4"));
    // Code 4 is not stored, so Enter loads nothing and moves the cursor on to the name.
    EXPECT_TRUE(Windows::field(card, "YERADI")->hasFocus());
    typeText(Windows::field(card, "YERADI"), s("pres hattı"));
    // The name turns to capitals while it is typed, the dotless ı becoming I, so the text shown is
    // already the text that will be stored.
    EXPECT_EQ(Windows::field(card, "YERADI")->text(), s("PRES HATTI"));
    warehouse->setCurrentText(s("MERKEZ"));
    // F2 goes to the card itself and not to a field, so the save key has to work without a
    // particular field receiving it.
    pressKey(card, Qt::Key_F2);
    const QVariantMap row = storedRow(stationKind(), 4);
    EXPECT_EQ(row.value(s("YERADI")).toString(), s("PRES HATTI"));
    EXPECT_EQ(row.value(s("DEPOADI")).toString(), s("MERKEZ"));
    EXPECT_EQ(row.value(s("DEPOKODU")).toInt(), 3);
    EXPECT_EQ(row.value(s("SIRKETADI")).toString(), QString::fromUtf8(kCompanyName));
    // After a save the card is ready for the next station: fields blank and the cursor back in the
    // code.
    EXPECT_TRUE(Windows::field(card, "YERKODU")->text().isEmpty());
    EXPECT_TRUE(Windows::field(card, "YERADI")->text().isEmpty());
    EXPECT_TRUE(Windows::field(card, "YERKODU")->hasFocus());
}

TEST(StationCard, aStoredCodeTypedLoadsItsRowAndSavingUpdatesItWithoutASecondRow) {
    Windows w;
    // Has to follow `Windows w`, whose constructor would otherwise clear the crane away again.
    storeCrane();
    QWidget* card = w.open(kToolCardClass);
    Windows::typeCode(card, "ARAC_KODU", s("9"));
    EXPECT_EQ(Windows::field(card, "ARAC_ADI")->text(), s("VİNÇ"));
    // The comma is read as the decimal mark, so the stored 3 becomes 4.75.
    replaceText(Windows::field(card, "BIRIM_FIYAT"), s("4,75"));
    click(card, s("Kaydet"));
    EXPECT_DOUBLE_EQ(storedRow(toolKind(), 9).value(s("BIRIM_FIYAT")).toDouble(), 4.75);
    EXPECT_EQ(rowCount("uretim_aractanimi"), 1);
    // No working method chosen: an empty one is stored.
    EXPECT_TRUE(storedRow(toolKind(), 9).value(s("CALISMA_USULU")).toString().isEmpty());
}

TEST(StationCard, aNewCodeSavedWithF2WhileStillInTheCodeFieldIsInsertedAndTouchesNoOtherRow) {
    Windows w;
    // Row 1 is there as a witness: a save that used a wrong or empty code could land on it, and
    // its name is checked at the end.
    ASSERT_FALSE(saveDefinition(testDatabase(), routeKind(), kFirm, s("F"),
                                {{s("ROTA"), 1}, {s("ROTA_ACIKLAMA"), s("ESKİ")}, {s("STANDARTSURE"), 5}},
                                true));
    QWidget* card = w.open(kRouteCardClass);
    // The other fields are filled first so that the code is typed last and never confirmed with
    // Enter. F2 then has to take the code straight from the field being edited.
    typeText(Windows::field(card, "ROTA_ACIKLAMA"), s("KURUTMA"));
    typeText(Windows::field(card, "STANDARTSURE"), s("30"));
    QLineEdit* code = Windows::field(card, "ROTA");
    code->setFocus();
    typeText(code, s("2"));
    pressKey(code, Qt::Key_F2);
    EXPECT_EQ(storedRow(routeKind(), 2).value(s("ROTA_ACIKLAMA")).toString(), s("KURUTMA"));
    EXPECT_EQ(storedRow(routeKind(), 2).value(s("STANDARTSURE")).toInt(), 30);
    EXPECT_EQ(storedRow(routeKind(), 1).value(s("ROTA_ACIKLAMA")).toString(), s("ESKİ"));
}

TEST(StationCard, aFractionOfADurationOrTextInItIsRefusedAndNothingIsWritten) {
    Windows w;
    QWidget* card = w.open(kRouteCardClass);
    Windows::typeCode(card, "ROTA", s("3"));
    typeText(Windows::field(card, "ROTA_ACIKLAMA"), s("SIRALAMA"));
    for (const char* typed : {"2,5", "iki"}) {
        SCOPED_TRACE(typed);
        // Messages pile up in the prompter, so they are cleared each round for the count of 1 to
        // mean this save alone.
        w.run.prompter.clearRecorded();
        replaceText(Windows::field(card, "STANDARTSURE"), s(typed));
        click(card, s("Kaydet"));
        EXPECT_EQ(rowCount("rotatanimi"), 0);
        EXPECT_EQ(w.run.prompter.messageTexts().size(), 1);
        EXPECT_EQ(Windows::field(card, "ROTA_ACIKLAMA")->text(), s("SIRALAMA"));
        // A refused save leaves the typed text as it was, so the user can correct it instead of
        // typing it again.
        EXPECT_EQ(Windows::field(card, "STANDARTSURE")->text(), s(typed));
    }
    replaceText(Windows::field(card, "STANDARTSURE"), s("2,5"));
    w.run.prompter.clearRecorded();
    click(card, s("Kaydet"));
    EXPECT_EQ(w.run.prompter.messageTexts(), QStringList{s("Süre Tam Sayı Olmalıdır")});
    // The same card, after several refusals, still saves once the duration is a whole number.
    replaceText(Windows::field(card, "STANDARTSURE"), s("-5"));
    click(card, s("Kaydet"));
    EXPECT_EQ(storedRow(routeKind(), 3).value(s("STANDARTSURE")).toInt(), -5);
}

TEST(StationCard, enterInAnEmptyCodeAndDeleteWithNothingShownSayWhyAndChangeNothing) {
    Windows w;
    QWidget* card = w.open(kStationCardClass);
    // An empty code is neither looked up nor taken as new: the card says so and keeps the cursor
    // in the field.
    Windows::typeCode(card, "YERKODU", QString());
    EXPECT_EQ(w.run.prompter.messageTexts(), QStringList{s("Kodu Alanı Boş")});
    EXPECT_TRUE(Windows::field(card, "YERKODU")->hasFocus());
    w.run.prompter.clearRecorded();
    click(card, s("Sil"));
    EXPECT_EQ(w.run.prompter.messageTexts(), QStringList{s("Ekranda Silinecek Bilgi Yok")});
}

TEST(StationCard, aNewCodeAnotherWindowSavedMeanwhileIsRefusedAndTheirStationStays) {
    Windows w;
    QWidget* card = w.open(kStationCardClass);
    // Enter comes while code 8 is still free, so the card treats it as new. Were the other station
    // stored before this step, Enter would load it and the clash would never arise.
    Windows::typeCode(card, "YERKODU", s("8"));
    typeText(Windows::field(card, "YERADI"), s("BENİM"));
    widget<QComboBox>(card, s("DEPOADI"))->setCurrentText(s("MERKEZ"));
    ASSERT_FALSE(saveDefinition(testDatabase(), stationKind(), kFirm, s("F"),
                                {{s("YERKODU"), 8}, {s("YERADI"), s("ONUN")}, {s("DEPOADI"), s("MERKEZ")}},
                                true));
    click(card, s("Kaydet"));
    EXPECT_EQ(w.run.prompter.messageTexts(), QStringList{codeTakenMessage()});
    EXPECT_EQ(storedRow(stationKind(), 8).value(s("YERADI")).toString(), s("ONUN"));
    // The refused card keeps its entries, so the user can save them under another code.
    EXPECT_EQ(Windows::field(card, "YERADI")->text(), s("BENİM"));
}

TEST(StationCard, exitWithACodeButNoNameStaysAndAfterGeriAlCloses) {
    Windows w;
    QWidget* card = w.open(kToolCardClass);
    Windows::typeCode(card, "ARAC_KODU", s("5"));
    click(card, s("Cikis"));
    EXPECT_TRUE(card->isVisible());
    // "GeriAl" drops the entered code, after which the exit that was held back a moment ago closes
    // the card.
    click(card, s("GeriAl"));
    click(card, s("Cikis"));
    EXPECT_FALSE(card->isVisible());
}

TEST(StationList, duzenleOnTheThirdRowOpensItsValuesAndTheSaveShowsInTheList) {
    Windows w;
    // Gives names "ROTA 1" to "ROTA 3" with durations 10, 20 and 30. Row index 2 below stands for
    // code 3, which relies on the list being in code order.
    for (int code : {1, 2, 3})
        ASSERT_FALSE(saveDefinition(
            testDatabase(), routeKind(), kFirm, s("F"),
            {{s("ROTA"), code}, {s("ROTA_ACIKLAMA"), s("ROTA %1").arg(code)}, {s("STANDARTSURE"), code * 10}},
            true));
    QWidget* list = w.open(kRouteListClass);
    auto* grid = widget<QTableView>(list, s("cxGrid1"));
    ASSERT_EQ(shownRowCount(grid), 3);
    grid->setCurrentIndex(grid->model()->index(2, 0));
    widget<QAction>(list, s("Duzenle"))->trigger();
    // The card was opened by the list and not by the test, so it is fetched from the form registry
    // as the latest of its class.
    QWidget* card = w.run.context.forms().latest(QString::fromLatin1(kRouteCardClass));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(Windows::field(card, "ROTA_ACIKLAMA")->text(), s("ROTA 3"));
    replaceText(Windows::field(card, "ROTA_ACIKLAMA"), s("SON ROTA"));
    click(card, s("Kaydet"));
    EXPECT_EQ(storedRow(routeKind(), 3).value(s("ROTA_ACIKLAMA")).toString(), s("SON ROTA"));
    // Nothing was clicked in the list after the save, so the new name can appear only if the list
    // refreshed itself, with the row still in its place.
    EXPECT_EQ(shownText(grid, 2, 1), s("SON ROTA"));
}

TEST(StationList, duzenleOnAnEmptyListSaysSoAndOpensNothing) {
    for (const char* className : {kStationListClass, kToolListClass, kRouteListClass}) {
        SCOPED_TRACE(className);
        // A fresh fixture for each class, so that the message list holds only what this list said.
        Windows w;
        QWidget* list = w.open(className);
        widget<QAction>(list, s("Duzenle"))->trigger();
        EXPECT_EQ(w.run.prompter.messageTexts(), QStringList{s("Ekranda Düzenlenecek Bilgi Yok")});
    }
}

// Each editor over a stored row: saved unchanged it leaves every column as it was, and a second window that
// loaded the row before another saved it is refused.
TEST(StationCard, eachEditorSavedUnchangedKeepsItsRowAndAStaleSecondWindowIsRefused) {
    // `row` fixes the columns whose values cannot be arbitrary, because the card sets them itself
    // or checks them on saving.
    struct Case {
        const char* className;
        const char* table;
        const char* codeColumn;
        QVariantMap row;
    };
    const std::vector<Case> cases{
        // The warehouse code follows the name chosen: the stored pair is the last warehouse's.
        {kStationCardClass,
         "uretimyerleri",
         "YERKODU",
         {{s("DEPOKODU"), 5}, {s("SIRKETADI"), QString::fromUtf8(kCompanyName)}}},
        {kToolCardClass,
         "uretim_aractanimi",
         "ARAC_KODU",
         {{s("SIRKET_ADI"), QString::fromUtf8(kCompanyName)},
          {s("TUTAR"), 3.5},
          {s("DOVIZTURU"), s("USD")},
          {s("MUHASEBEKODU"), s("770")}}},
        // The duration is a whole number: a made-up fraction would be refused.
        {kRouteCardClass,
         "rotatanimi",
         "ROTA",
         {{s("SIRKETADI"), QString::fromUtf8(kCompanyName)}, {s("STANDARTSURE"), 45}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        Windows w;
        UnchangedSave save;
        save.name = c.className;
        save.table = s(c.table);
        // The key's 4.0 and the "4" typed by `load` have to name the same code, or the card would
        // open on a blank row instead of the prepared one.
        save.key = {{s("SIRKOD"), kFirm}, {s(c.codeColumn), 4.0}};
        save.row = c.row;
        const QString className = QString::fromLatin1(c.className);
        // `w` is captured by reference, which holds because it outlives `save`: both live for one
        // round of the loop and `save` is declared later.
        save.open = [&w, className] {
            return w.run.context.forms().open(className, std::any(QVariantMap{}));
        };
        const char* column = c.codeColumn;
        save.load = [column](QWidget* window) { Windows::typeCode(window, column, s("4")); };
        save.save = [](QWidget* window) { click(window, s("Kaydet")); };
        expectUnchangedSaveKeepsRow(w.run, save);
        // The second check starts from scratch, with no window left over from the first and no row
        // already stored under code 4.
        deleteOwnerlessWindows();
        clearDefinitions();
        expectSecondWindowRefused(w.run, save);
    }
}

TEST(StationList, enterOnTheGridOpensAnEmptyEditorAndTheToolPickListShowsTheCompanysTools) {
    Windows w;
    ASSERT_FALSE(saveDefinition(testDatabase(), toolKind(), kFirm, s("F"),
                                {{s("ARAC_KODU"), 2}, {s("ARAC_ADI"), s("VİNÇ")}}, true));
    QWidget* list = w.open(kToolListClass);
    auto* grid = widget<QTableView>(list, s("cxGrid1"));
    ASSERT_EQ(shownRowCount(grid), 1);
    EXPECT_EQ(shownText(grid, 0, 1), s("VİNÇ"));
    grid->setFocus();
    // Enter opens a blank card although the list has a row, unlike "Duzenle", which opens the
    // current row's values.
    pressKey(grid, Qt::Key_Return);
    QWidget* card = w.run.context.forms().latest(QString::fromLatin1(kToolCardClass));
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(Windows::field(card, "ARAC_KODU")->text().isEmpty());
    EXPECT_TRUE(Windows::field(card, "ARAC_ADI")->text().isEmpty());

    // The pick list uses the fixture's context; being declared after `w`, it is destroyed first.
    zitra::code_forms::CodePickList picker(w.run.context, toolPickList());
    picker.show();
    auto* rows = picker.findChild<QTableView*>();
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(shownRowCount(rows), 1);
    EXPECT_EQ(shownText(rows, 0, 1), s("VİNÇ"));
}

TEST(StationCard, exitWithAFilledCardAsksTheSharedQuestionAndVazgecKeepsItOpen) {
    Windows w;
    QWidget* card = w.open(kRouteCardClass);
    Windows::typeCode(card, "ROTA", s("6"));
    typeText(Windows::field(card, "ROTA_ACIKLAMA"), s("PAKETLEME"));
    typeText(Windows::field(card, "STANDARTSURE"), s("12"));
    // The answer has to be queued before the click, because the exit puts its question while the
    // click is being handled. Result 3 keeps the card open and writes nothing; result 1, queued
    // further down, saves the route and closes the card.
    w.run.pickers.expectPick(s("Tfrmdialog"), QVariantMap{{s("DialogResult"), 3}});
    click(card, s("Cikis"));
    EXPECT_TRUE(card->isVisible());
    EXPECT_EQ(rowCount("rotatanimi"), 0);
    w.run.pickers.expectPick(s("Tfrmdialog"), QVariantMap{{s("DialogResult"), 1}});
    click(card, s("Cikis"));
    EXPECT_FALSE(card->isVisible());
    EXPECT_EQ(storedRow(routeKind(), 6).value(s("ROTA_ACIKLAMA")).toString(), s("PAKETLEME"));
}

TEST(StationCard, aNewCodeTypedOverAStoredRowStartsEmptyAndLeavesThatRowAlone) {
    Windows w;
    storeCrane();
    QWidget* card = w.open(kToolCardClass);
    Windows::typeCode(card, "ARAC_KODU", s("9"));
    ASSERT_EQ(Windows::field(card, "ARAC_ADI")->text(), s("VİNÇ"));
    // Code 10 is not stored, so the crane's values have to leave the card; otherwise they could be
    // saved again as tool 10.
    Windows::typeCode(card, "ARAC_KODU", s("10"));
    EXPECT_TRUE(Windows::field(card, "ARAC_ADI")->text().isEmpty());
    // The refusal for a missing name confirms that nothing of tool 9 was carried over, and the
    // table still holds its single row.
    click(card, s("Kaydet"));
    EXPECT_EQ(w.run.prompter.messageTexts(), QStringList{s("Araç Adını Girmediniz")});
    EXPECT_EQ(rowCount("uretim_aractanimi"), 1);
    EXPECT_EQ(storedRow(toolKind(), 9).value(s("ARAC_ADI")).toString(), s("VİNÇ"));
}

}  // namespace
