// The costing and production cards after a save whose commit was cut, driven as a user drives them: the
// answer lost or the commit never sent, then F2 again (with the name changed in between or not), the window
// closed, or "Sil". The card is stored once, with what the window holds at its last save; the user is told
// "Kayıt yapılmış." exactly when the first commit landed, and never that the code is taken or that another
// window changed the card. A card is a row of the table: a new one typed in, or a stored one loaded and
// changed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QTest>
#include <functional>
#include <memory>
#include <ostream>

#include "costing_fixture.h"
#include "planning/calendar_window.h"
#include "planning/cost_centre_form.h"
#include "planning/cost_centre_member.h"
#include "planning/overhead_card_window.h"
#include "planning/overhead_cards.h"
#include "planning/station_cards.h"
#include "testing/cut_commit.h"
#include "testing/dropping_relay.h"
#include "testing/test_context.h"
#include "testing/test_database.h"
#include "testing/widget_helpers.h"

namespace zitra::planning::test {
namespace {

using zitra::testing::pressKey;
using zitra::testing::replaceText;
using zitra::testing::typeText;
using zitra::testing::widget;

class CutCards;

// One card window of the table.
struct CutCard {
    const char* name;
    const char* className;
    // The stored card the window loads, or nothing for a new card.
    std::function<void()> store;
    // The code field, the name field (where F2 is pressed) and the code the card is stored under.
    const char* codeField;
    const char* nameField;
    const char* code;
    // Fills what else the card asks for before it may be saved (a new card only).
    std::function<void(QWidget*)> fill;
    // What is stored of the company's cards: "code:name" each, in code order.
    const char* storedSql;
};

void PrintTo(const CutCard& card, std::ostream* out) {
    *out << card.name;
}

class CutCards : public ::testing::TestWithParam<CutCard> {
  public:
    void SetUp() override {
        clearTables();
        run.logInAdministrator(*relayed);
        auto& login = run.context.sirketBilgileri();
        login.DONEM = 1;
        login.DONEMKODU = 1;
        login.CompanyName = QStringLiteral("ZITRA");
        registerCalendarWindows(run.context.forms());
        registerOverheadCardWindows(run.context.forms());
        registerStationCards(run.context.forms());
    }

    void TearDown() override { closeAll(); }

    static void clearTables() {
        clearCostingTables();
        zitra::testing::clearTables({"uretimyerleri", "uretim_aractanimi", "rotatanimi", "ambar"});
        costingDb().exec("INSERT INTO ambar (SIRKOD, KODU, ADI) VALUES (?, 3, 'MERKEZ')", {costingCompany()});
    }

    void closeAll() {
        for (const QPointer<QWidget>& window : windows) delete window.data();
        windows.clear();
    }

    static void activate(QWidget* window) {
        window->activateWindow();
        (void)QTest::qWaitForWindowActive(window);
    }

    static QLineEdit* line(QWidget* window, const char* name) {
        return widget<QLineEdit>(window, QString::fromLatin1(name));
    }

    // Opens the card, types its code and presses Enter: the stored card loads, or a new one starts; a new
    // one gets what else it needs.
    QWidget* open() {
        const CutCard& card = GetParam();
        QWidget* window = run.context.forms().open(QString::fromLatin1(card.className), {});
        if (!window)
            throw zitra::testing::WidgetNotFound(card.className);
        windows.emplace_back(window);
        window->show();
        activate(window);
        QLineEdit* code = line(window, card.codeField);
        code->setFocus();
        replaceText(code, QString::fromLatin1(card.code));
        pressKey(code, Qt::Key_Return);
        if (card.store)
            EXPECT_EQ(nameField(window)->text(), QStringLiteral("ESKI"));
        else if (card.fill)
            card.fill(window);
        return window;
    }

    QString stored() const {
        QStringList rows;
        for (const QVariantMap& row :
             costingDb().rows(QString::fromLatin1(GetParam().storedSql), {costingCompany()}))
            rows << row.value(QStringLiteral("k")).toString() + u':' +
                        row.value(QStringLiteral("n")).toString();
        return rows.join(u',');
    }

    QString storedAs(const char* name) const {
        return QString::fromLatin1(GetParam().code) + u':' + QString::fromLatin1(name);
    }

    QLineEdit* nameField(QWidget* window) const { return line(window, GetParam().nameField); }

    QString shown() const { return run.prompter.messageTexts().join(u'|'); }

    // Declared before the context that holds it, so that it outlives the windows.
    zitra::testing::DroppingRelay relay{zitra::testing::privateServer().port};
    std::unique_ptr<db::Database> relayed = zitra::testing::connectThrough(relay);
    zitra::testing::TestContext run;
    std::vector<QPointer<QWidget>> windows;
};

// The dates of a new calendar, typed into its date boxes.
void typeCalendarDates(QWidget* window) {
    replaceText(CutCards::line(window, "BASLANGICTARIHI"), QStringLiteral("01.03.2026"));
    replaceText(CutCards::line(window, "BITISTARIHI"), QStringLiteral("31.03.2026"));
}

// The station's warehouse, chosen by typing its first letter in the box.
void chooseWarehouse(QWidget* window) {
    auto* box = widget<QComboBox>(window, QStringLiteral("DEPOADI"));
    box->setFocus();
    typeText(box, QStringLiteral("M"));
    EXPECT_EQ(box->currentText(), QStringLiteral("MERKEZ"));
}

const char* const kCalendars =
    "SELECT KODU AS k, ADI AS n FROM maliyettakvimi WHERE SIRKOD = ? ORDER BY KODU";
const char* const kOverheads =
    "SELECT KODU AS k, ADI AS n FROM genelgiderkarti WHERE SIRKOD = ? ORDER BY KODU";
const char* const kTools =
    "SELECT ARAC_KODU AS k, ARAC_ADI AS n FROM uretim_aractanimi WHERE SIRKOD = ? ORDER BY ARAC_KODU";
const char* const kRoutes =
    "SELECT ROTA AS k, ROTA_ACIKLAMA AS n FROM rotatanimi WHERE SIRKOD = ? ORDER BY ROTA";
const char* const kStations =
    "SELECT YERKODU AS k, YERADI AS n FROM uretimyerleri WHERE SIRKOD = ? ORDER BY YERKODU";

const std::vector<CutCard>& cutCards() {
    static const std::vector<CutCard> all{
        {"newCalendar", kCalendarClass, {}, "KODU", "ADI", "3", typeCalendarDates, kCalendars},
        {"storedCalendar",
         kCalendarClass,
         [] { storeCalendar(3, QDate(2026, 3, 1), QDate(2026, 3, 31), 0, QStringLiteral("ESKI")); },
         "KODU",
         "ADI",
         "3",
         {},
         kCalendars},
        {"newOverheadCard", kOverheadCardClass, {}, "KODU", "ADI", "7", {}, kOverheads},
        {"storedOverheadCard",
         kOverheadCardClass,
         [] {
             costingDb().exec(
                 "INSERT INTO genelgiderkarti (SIRKOD, DONEM, DONEMKODU, KODU, ADI) VALUES (?, 1, 1, 7, "
                 "'ESKI')",
                 {costingCompany()});
         },
         "KODU",
         "ADI",
         "7",
         {},
         kOverheads},
        {"newTool", kToolCardClass, {}, "ARAC_KODU", "ARAC_ADI", "9", {}, kTools},
        {"storedTool",
         kToolCardClass,
         [] {
             costingDb().exec(
                 "INSERT INTO uretim_aractanimi (SIRKOD, ARAC_KODU, ARAC_ADI) VALUES (?, 9, 'ESKI')",
                 {costingCompany()});
         },
         "ARAC_KODU",
         "ARAC_ADI",
         "9",
         {},
         kTools},
        {"newStation", kStationCardClass, {}, "YERKODU", "YERADI", "4", chooseWarehouse, kStations},
        {"storedStation",
         kStationCardClass,
         [] {
             costingDb().exec(
                 "INSERT INTO uretimyerleri (SIRKOD, YERKODU, YERADI, DEPOADI, DEPOKODU) VALUES (?, 4, "
                 "'ESKI', 'MERKEZ', 3)",
                 {costingCompany()});
         },
         "YERKODU",
         "YERADI",
         "4",
         {},
         kStations},
        {"newRoute",
         kRouteCardClass,
         {},
         "ROTA",
         "ROTA_ACIKLAMA",
         "2",
         [](QWidget* window) { replaceText(CutCards::line(window, "STANDARTSURE"), QStringLiteral("30")); },
         kRoutes},
        {"storedRoute",
         kRouteCardClass,
         [] {
             costingDb().exec(
                 "INSERT INTO rotatanimi (SIRKOD, ROTA, ROTA_ACIKLAMA, STANDARTSURE) VALUES (?, 2, 'ESKI', "
                 "30)",
                 {costingCompany()});
         },
         "ROTA",
         "ROTA_ACIKLAMA",
         "2",
         {},
         kRoutes}};
    return all;
}

// The first F2 cut as the case says, then F2 again or the window closed: the card stored once under its code,
// holding the name of its last save that went through (the window's after a second F2; a change made after
// the cut and then closed without saving is not stored).
TEST_P(CutCards, aCardWhoseCommitWasCutIsStoredOnceWithWhatItHolds) {
    const CutCard& card = GetParam();
    for (const zitra::testing::CutCommit& c : zitra::testing::cutCommitsWithChanges()) {
        SCOPED_TRACE(c.what);
        clearTables();
        if (card.store)
            card.store();
        const QString before = card.store ? storedAs("ESKI") : QString();
        QPointer<QWidget> window = open();
        ASSERT_TRUE(window);
        replaceText(nameField(window), QStringLiteral("BIR"));
        ASSERT_TRUE(zitra::testing::saveInDoubt(relay, run.prompter, window, nameField(window), c));
        EXPECT_EQ(stored(), c.landed() ? storedAs("BIR") : before);
        run.prompter.clearRecorded();
        if (c.changed)
            replaceText(nameField(window), QStringLiteral("IKI"));
        // Closed with a change since: told it was saved (when it was), then asked as any filled card is;
        // the answer leaves the change unsaved.
        if (c.thenClose && c.changed)
            run.pickers.expectPick("Tfrmdialog", QVariantMap{{"DialogResult", 3}});
        const qsizetype picks = run.pickers.requests().size();
        activate(window);
        zitra::testing::saveAgain(run.prompter, window, nameField(window), c,
                                  {.closeQuestions = 0, .goesOn = true});
        EXPECT_FALSE(shown().contains(QStringLiteral("Daha Önce Kullanılmıştır"))) << shown().toStdString();
        EXPECT_EQ(run.pickers.requests().size() - picks, c.thenClose && c.changed ? 1 : 0);
        const QString last = storedAs(c.changed ? "IKI" : "BIR");
        EXPECT_EQ(stored(), c.thenClose ? (c.landed() ? storedAs("BIR") : before) : last);
        if (!c.thenClose) {
            // The window stands empty for the next card, as after any save.
            EXPECT_TRUE(line(window, card.codeField)->text().isEmpty());
        }
        closeAll();
        run.prompter.clearRecorded();
    }
}

// "Sil" after a save whose answer was lost deletes the card that save stored: the user is told it was saved,
// is asked as for any delete, and is never told that another window changed the card.
TEST_P(CutCards, aCardDeletedAfterItsAnswerWasLostIsDeleted) {
    const CutCard& card = GetParam();
    if (card.store)
        card.store();
    QPointer<QWidget> window = open();
    ASSERT_TRUE(window);
    replaceText(nameField(window), QStringLiteral("BIR"));
    const zitra::testing::CutCommit lost{"answer lost", zitra::testing::DroppingRelay::Cut::AfterAnswer,
                                         false, false};
    ASSERT_TRUE(zitra::testing::saveInDoubt(relay, run.prompter, window, nameField(window), lost));
    ASSERT_EQ(stored(), storedAs("BIR"));
    run.prompter.clearRecorded();
    run.prompter.expectQuestion(QStringLiteral("Silmek"), session::Answer::Yes);
    activate(window);
    pressKey(nameField(window), Qt::Key_F3);
    QApplication::processEvents();
    EXPECT_TRUE(shown().contains(QString::fromUtf8("Kayıt yapılmış."))) << shown().toStdString();
    EXPECT_FALSE(shown().contains(QString::fromUtf8("başka bir pencereden"))) << shown().toStdString();
    EXPECT_EQ(stored(), QString());
}

INSTANTIATE_TEST_SUITE_P(Cards, CutCards, ::testing::ValuesIn(cutCards()),
                         [](const auto& info) { return std::string(info.param.name); });

// A cost centre and its overhead lines, saved through a relay that cuts the commit.
class CutCostCentre : public ::testing::Test {
  public:
    void SetUp() override {
        clearCostingTables();
        storeCalendar(1, QDate(2026, 3, 1), QDate(2026, 3, 31));
        saveOverheadCard(costingDb(), {costingCompany(), 1, 1}, {{"KODU", 5}, {"ADI", "ELEKTRİK"}}, true);
        run.logInAdministrator(*relayed);
        run.context.sirketBilgileri().DONEM = 1;
        run.context.sirketBilgileri().DONEMKODU = 1;
        registerCostCentreWindow(run.context.forms());
    }
    void TearDown() override { zitra::testing::deleteOwnerlessWindows(); }

    QLineEdit* field(QWidget* window, const char* name) const {
        return widget<QLineEdit>(window, QString::fromLatin1(name));
    }
    void enter(QWidget* window, const char* name, const QString& text) const {
        QLineEdit* box = field(window, name);
        box->setFocus();
        replaceText(box, text);
        pressKey(box, Qt::Key_Return);
    }
    // The lines stored: "SIRA:TUTAR" each.
    static QString storedLines() {
        QStringList rows;
        for (const QVariantMap& row :
             costingDb().rows("SELECT SIRA, TUTAR FROM maliyettakivimidetay WHERE SIRKOD = ? ORDER BY SIRA",
                              {costingCompany()}))
            rows << row.value("SIRA").toString() + u':' + row.value("TUTAR").toString();
        return rows.join(u',');
    }
    static int headers() {
        return costingDb()
            .scalar("SELECT COUNT(*) FROM maliyetyerleri WHERE SIRKOD = ?", {costingCompany()})
            .toInt();
    }

    // Declared before the context that holds it, so that it outlives the window.
    zitra::testing::DroppingRelay relay{zitra::testing::privateServer().port};
    std::unique_ptr<db::Database> relayed = zitra::testing::connectThrough(relay);
    zitra::testing::TestContext run;
};

// A new cost centre with one line, its first F2 cut, then F2 again or the window closed (the line's amount
// changed in between or not, a change kept at the close's question): the cost centre and its line stored
// once, with the amount the window last held.
TEST_F(CutCostCentre, aCostCentreWhoseCommitWasCutStoresItsLinesOnce) {
    for (const zitra::testing::CutCommit& c : zitra::testing::cutCommitsWithChanges()) {
        SCOPED_TRACE(c.what);
        zitra::testing::clearTables({"maliyetyerleri", "maliyettakivimidetay"});
        QPointer<QWidget> window =
            zitra::testing::showRegistered(run.context, QString::fromLatin1(kCostCentreClass));
        auto* grid = widget<QTableView>(window, "Satirlar");
        enter(window, "KODU", "10");
        typeText(field(window, "ADI"), "HOL");
        enter(window, "MALIYETTAKVIMIKODU", "1");
        pressKey(grid, Qt::Key_Insert);
        zitra::testing::typeIntoCell(grid, 0, 0, "5");
        zitra::testing::typeIntoCell(grid, 0, 2, "10");
        ASSERT_TRUE(zitra::testing::saveInDoubt(relay, run.prompter, window, grid, c));
        EXPECT_EQ(storedLines(), c.landed() ? QStringLiteral("1:10") : QString());
        run.prompter.clearRecorded();
        if (c.changed)
            zitra::testing::typeIntoCell(grid, 0, 2, "20");
        // Closed with a change since: told it was saved, then asked whether to keep the change; kept.
        if (c.thenClose && c.changed)
            run.prompter.expectQuestion(QStringLiteral("KAYDETMEK"), session::Answer::Yes);
        zitra::testing::saveAgain(run.prompter, window, grid, c, {.closeQuestions = 1, .goesOn = true});
        run.prompter.expectAllAnswered();
        EXPECT_EQ(headers(), 1);
        EXPECT_EQ(storedLines(), c.changed ? QStringLiteral("1:20") : QStringLiteral("1:10"));
        const auto stored = findCostCentre(costingDb(), {costingCompany(), 1, 1}, 10);
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->header.value("ADI").toString(), "HOL");
        delete window.data();
        run.prompter.clearRecorded();
    }
}

}  // namespace
}  // namespace zitra::planning::test
