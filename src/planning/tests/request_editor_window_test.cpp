// The request editor's window driven as a user does: the number given as its field is left, the header
// chosen, a line typed with what was supplied, the save and the next slip.

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <optional>

#include "documents/family/document_editor_form.h"
#include "documents/family/lines_model.h"
#include "documents/family/tests/documents_test_support.h"
#include "documents/family/tests/editor_window_run.h"
#include "planning/request_forms.h"
#include "testing/widget_helpers.h"
#include "text/source_text.h"

using namespace zitra::documents;
using namespace zitra::documents::test;
using zitra::testing::pressKey;
using zitra::testing::testDatabase;
using zitra::testing::widget;
using zitra::text::s;

namespace {

struct RequestWindowRun : EditorWindowRun {
    explicit RequestWindowRun(const char* className = "Ttalepgirisfisi")
        : EditorWindowRun(s(className), 219,
                          {"talepfis", "talepdetay", "uretimplanlamafis", "uretimplanlamadetay", "stok",
                           "isyeritanimi", "bolumtanimi", "deprtman"}) {
        run.context.sirketBilgileri().DONEM = 1;
        run.context.sirketBilgileri().DONEMKODU = 1;
        testDatabase().exec(s("INSERT INTO isyeritanimi (SIRKOD, KODU, ADI) VALUES (?, 3, 'ATÖLYE')"),
                            {company()});
        testDatabase().exec(s("INSERT INTO bolumtanimi (SIRKOD, KODU, ADI) VALUES (?, 4, 'KESİM')"),
                            {company()});
        testDatabase().exec(s("INSERT INTO deprtman (SIRKOD, KODU, ADI) VALUES (?, 1, 'ÜRETİM')"),
                            {company()});
        insertCard("VD", "VİDA",
                   {{"BIRIM", "ADET"}, {"ALISFIYAT", 5.0}, {"ALISISKONTO", 10.0}, {"KDV", 18.0}});
        zitra::planning::registerRequestForms(run.context.forms());
    }

    QString cell(DocumentEditorForm* window, int row, const char* field) const {
        return zitra::testing::shownText(window->grid(), row, window->linesModel()->columnOf(field));
    }
};

void choose(QWidget* window, const char* field, const char* text) {
    auto* box = widget<QComboBox>(window, s(field));
    box->setFocus(Qt::OtherFocusReason);
    box->setCurrentIndex(box->findText(QString::fromUtf8(text)));
    pressKey(box, Qt::Key_Return);
}

// The number given as its empty field is left, then the workplace, section and department chosen.
void numberAndChooseHeader(QWidget* window) {
    widget<QLineEdit>(window, s("FISNO"))->setFocus(Qt::OtherFocusReason);
    widget<QLineEdit>(window, s("FISTAR"))->setFocus(Qt::OtherFocusReason);
    choose(window, "ISYERI", "ATÖLYE");
    choose(window, "BOLUM", "KESİM");
    choose(window, "DEPARTMAN", "ÜRETİM");
}

double stored(const char* sql) {
    return testDatabase().scalar(QString::fromUtf8(sql)).toDouble();
}

}  // namespace

TEST(RequestEditorWindow, aRequestTypedAndSavedAsTheUserDoes) {
    RequestWindowRun r;
    DocumentEditorForm* window = r.open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), s("Talep Girişi"));
    auto* number = widget<QLineEdit>(window, s("FISNO"));
    EXPECT_TRUE(number->text().isEmpty());
    // Leaving the number field gives the slip its number and stores its header at once.
    number->setFocus(Qt::OtherFocusReason);
    widget<QLineEdit>(window, s("FISTAR"))->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(number->text(), s("1"));
    EXPECT_EQ(stored("SELECT COUNT(*) FROM talepfis"), 1)
        << r.run.prompter.messageTexts().join(" | ").toStdString();
    choose(window, "ISYERI", "ATÖLYE");
    choose(window, "BOLUM", "KESİM");
    choose(window, "DEPARTMAN", "ÜRETİM");
    typeCell(window, 0, "MALKODU", s("VD"));
    EXPECT_EQ(r.cell(window, 0, "MALADI"), s("VİDA"));
    typeCell(window, 0, "MIKTAR", s("20"));
    // Text in a quantity changes nothing.
    typeCell(window, 0, "MIKTAR", s("abc"));
    typeCell(window, 0, "TEMINEDILEN_MIKTAR", s("8"));
    EXPECT_EQ(r.cell(window, 0, "KALANMIKTAR"), s("12"));
    widget<QPushButton>(window, s("save"))->click();
    EXPECT_EQ(stored("SELECT MIKTAR FROM talepdetay"), 20)
        << r.run.prompter.messageTexts().join(" | ").toStdString();
    EXPECT_EQ(stored("SELECT KALANMIKTAR FROM talepdetay"), 12);
    EXPECT_EQ(testDatabase().scalar(s("SELECT DURUMU FROM talepfis")).toString(), s("Karşılanıyor"));
    EXPECT_EQ(testDatabase().scalar(s("SELECT DEPARTMAN FROM talepfis")).toString(), s("ÜRETİM"));
    EXPECT_EQ(stored("SELECT ISYERI FROM talepdetay"), 3);
    // The window goes on with a blank slip.
    EXPECT_TRUE(number->text().isEmpty());
    EXPECT_EQ(window->linesModel()->rowCount() <= 1, true);
}

// "Saat" of a new request is the program's clock to the second, shown so and stored so, and shown so again
// when the slip is opened by its number.
TEST(RequestEditorWindow, theTimeOfANewRequestIsTheProgramsClockToTheSecond) {
    RequestWindowRun r;
    r.run.clock.setNow(QDateTime(QDate(2026, 3, 10), QTime(9, 0, 0, 250)));
    DocumentEditorForm* window = r.open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(widget<QLineEdit>(window, s("ZAMAN"))->text(), s("09:00:00"));
    numberAndChooseHeader(window);
    EXPECT_EQ(testDatabase().scalar(s("SELECT ZAMAN FROM talepfis")).toTime(), QTime(9, 0, 0));
    window->hide();

    zitra::session::UGFatura_ opened;
    opened.OpenExisting = true;
    opened.FISNO = 1;
    DocumentEditorForm* again = r.open(opened);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(widget<QLineEdit>(again, s("ZAMAN"))->text(), s("09:00:00"));
}

// Enter in a workplace, section or department left unchosen names it and keeps the cursor; chosen, it moves
// on.
TEST(RequestEditorWindow, enterInAFieldNotChosenSaysWhichAndStays) {
    RequestWindowRun r;
    DocumentEditorForm* window = r.open();
    ASSERT_NE(window, nullptr);
    window->activateWindow();
    const struct {
        const char* field;
        const char* message;
        const char* choice;
    } cases[] = {{"ISYERI", "İş Yeri Seçmelisiniz ", "ATÖLYE"},
                 {"BOLUM", "Bölüm Seçmelisiniz", "KESİM"},
                 {"DEPARTMAN", "Departman Belirtmelisiniz!!!", "ÜRETİM"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        auto* box = widget<QComboBox>(window, s(c.field));
        box->setFocus(Qt::OtherFocusReason);
        box->setCurrentIndex(0);
        const qsizetype before = r.run.prompter.messageTexts().size();
        pressKey(box, Qt::Key_Return);
        ASSERT_EQ(r.run.prompter.messageTexts().size(), before + 1);
        EXPECT_EQ(r.run.prompter.messageTexts().last(), s(c.message));
        EXPECT_EQ(QApplication::focusWidget(), box);
        choose(window, c.field, c.choice);
        EXPECT_EQ(r.run.prompter.messageTexts().size(), before + 1);
        EXPECT_NE(QApplication::focusWidget(), box);
    }
}

TEST(PlanEditorWindow, deleteAndPrintOfAPlanWithoutLinesSaySo) {
    RequestWindowRun r;
    auto* plan = dynamic_cast<DocumentEditorForm*>(
        r.run.context.forms().open(s("Turetimplani"), std::any(zitra::session::UGFatura_{})));
    ASSERT_NE(plan, nullptr);
    r.keep(plan);
    EXPECT_EQ(plan->windowTitle(), s("Üretim Planı"));
    widget<QPushButton>(plan, s("delete"))->click();
    EXPECT_EQ(r.run.prompter.messageTexts().last(), s("Ekranda Silinecek Bilgi Yok"));
    EXPECT_TRUE(r.run.prompter.questions().isEmpty());
    widget<QPushButton>(plan, s("print"))->click();
    EXPECT_EQ(r.run.prompter.messageTexts().last(), s("Ekranda Bilgi Yok"));
}

TEST(PlanEditorWindow, aTypedProductionDateIsShownAndStoredAsADate) {
    RequestWindowRun r("Turetimplani");
    DocumentEditorForm* plan = r.open();
    ASSERT_NE(plan, nullptr);
    numberAndChooseHeader(plan);
    typeCell(plan, 0, "MALKODU", s("VD"));
    typeCell(plan, 0, "MIKTAR", s("4"));
    // Typed without its dots the date reads the same.
    typeCell(plan, 0, "URETIMTARIHI", s("05012027"));
    EXPECT_EQ(r.cell(plan, 0, "URETIMTARIHI"), s("05.01.2027"));
    typeCell(plan, 0, "URETIMTARIHI", s("15.03.2026"));
    EXPECT_EQ(r.cell(plan, 0, "URETIMTARIHI"), s("15.03.2026"));
    // A date that does not exist is refused by the cell; letters are not taken at all.
    typeCell(plan, 0, "URETIMTARIHI", s("31022026"));
    EXPECT_EQ(r.run.prompter.messageTexts().last(), s("Geçersiz tarih: 31.02.2026"));
    EXPECT_EQ(r.cell(plan, 0, "URETIMTARIHI"), s("15.03.2026"));
    const qsizetype told = r.run.prompter.messageTexts().size();
    typeCell(plan, 0, "URETIMTARIHI", s("yarın"));
    EXPECT_EQ(r.run.prompter.messageTexts().size(), told);
    EXPECT_EQ(r.cell(plan, 0, "URETIMTARIHI"), s("15.03.2026"));
    widget<QPushButton>(plan, s("save"))->click();
    EXPECT_EQ(testDatabase().scalar(s("SELECT URETIMTARIHI FROM uretimplanlamadetay")).toDate(),
              QDate(2026, 3, 15))
        << r.run.prompter.messageTexts().join(" | ").toStdString();
    EXPECT_EQ(testDatabase().scalar(s("SELECT TUTAR FROM uretimplanlamadetay")).toDouble(), 20);
}

namespace {

// A slip numbered by leaving its empty number field, its header chosen, one line of VD typed and saved; the
// window goes on with a blank slip.
void typeSavedSlip(DocumentEditorForm* window, const char* quantity) {
    numberAndChooseHeader(window);
    typeCell(window, 0, "MALKODU", s("VD"));
    typeCell(window, 0, "MIKTAR", QString::fromLatin1(quantity));
    widget<QPushButton>(window, s("save"))->click();
}

// Types the number over what the field shows and presses Enter in it.
QLineEdit* enterNumber(DocumentEditorForm* window, const char* text) {
    auto* number = widget<QLineEdit>(window, s("FISNO"));
    number->setFocus(Qt::OtherFocusReason);
    number->selectAll();
    zitra::testing::typeText(number, QString::fromLatin1(text));
    pressKey(number, Qt::Key_Return);
    return number;
}

// The window made the active one, as the user's click on it does.
void activate(QWidget* window) {
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
}

// Slips 1 of 20 and 2 of 5 saved, then slip 1 opened by its number and its quantity typed over with 30;
// `neverSaved` sets slip 1's stored total to 0 first, as a slip never saved holds it.
void firstOfTwoSlipsChanged(DocumentEditorForm* window, bool neverSaved = false) {
    typeSavedSlip(window, "20");
    typeSavedSlip(window, "5");
    if (neverSaved)
        testDatabase().exec(s("UPDATE talepfis SET TLTEMP = 0 WHERE FISNO = 1"));
    enterNumber(window, "1");
    typeCell(window, 0, "MIKTAR", s("30"));
}

double storedQuantity(const char* table, double number) {
    return testDatabase()
        .scalar(s("SELECT MIKTAR FROM %1 WHERE FISNO = ?").arg(QString::fromLatin1(table)), {number})
        .toDouble();
}

}  // namespace

// A number typed with Enter opens its slip, in both editors; a number not on file says so and keeps the slip
// on screen and the cursor.
TEST(RequestEditorWindow, aNumberTypedWithEnterOpensItsSlip) {
    const struct {
        const char* className;
        const char* notFound;
    } cases[] = {{"Ttalepgirisfisi", "Talep Fişi Kaydı Bulunamadı !"},
                 {"Turetimplani", "Fiş Kaydı Bulunamadı !"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.className);
        RequestWindowRun r(c.className);
        DocumentEditorForm* window = r.open();
        ASSERT_NE(window, nullptr);
        typeSavedSlip(window, "20");
        typeSavedSlip(window, "5");
        ASSERT_TRUE(r.run.prompter.messageTexts().isEmpty())
            << r.run.prompter.messageTexts().join(" | ").toStdString();
        QLineEdit* number = enterNumber(window, "1");
        EXPECT_FALSE(number->isReadOnly());
        EXPECT_EQ(number->text(), s("1"));
        EXPECT_EQ(r.cell(window, 0, "MALKODU"), s("VD"));
        EXPECT_EQ(r.cell(window, 0, "MIKTAR"), s("20"));
        EXPECT_EQ(QApplication::focusWidget(), widget<QLineEdit>(window, s("FISTAR")));
        enterNumber(window, "7");
        ASSERT_EQ(r.run.prompter.messageTexts().size(), 1);
        EXPECT_EQ(r.run.prompter.messageTexts().last(), s(c.notFound));
        EXPECT_EQ(QApplication::focusWidget(), number);
        EXPECT_EQ(r.cell(window, 0, "MIKTAR"), s("20"));
        // Left without Enter, the typed number opens nothing: the field shows the slip's own again.
        widget<QLineEdit>(window, s("FISTAR"))->setFocus(Qt::OtherFocusReason);
        EXPECT_EQ(number->text(), s("1"));
        // An unchanged slip gives way without a question.
        enterNumber(window, "2");
        EXPECT_TRUE(r.run.prompter.questions().isEmpty());
        EXPECT_EQ(number->text(), s("2"));
        EXPECT_EQ(r.cell(window, 0, "MIKTAR"), s("5"));
    }
}

// Changes on screen of a slip saved before: the shared question's "Kaydet" saves them, "Sil" deletes the slip
// through the delete command and its own question, "Vazgeç" leaves the slip as stored; then the typed slip
// comes. A delete declined keeps the slip and what was typed. A slip whose stored total is 0 counts as never
// saved: it is offered for saving, and "No" deletes it.
TEST(RequestEditorWindow, anotherNumberAsksWhatBecomesOfTheChanges) {
    using zitra::session::Answer;
    const struct {
        const char* name;
        bool neverSaved;                     // slip 1's stored total set to 0 before it is opened
        int dialogResult;                    // 1 "Kaydet", 2 "Sil", 3 "Vazgeç"; 0: the saving question
        std::optional<Answer> saveAnswer;    // the never saved slip's saving question
        std::optional<Answer> deleteAnswer;  // the delete's own question
        const char* shownNumber;             // the number field afterwards
        const char* shownQuantity;           // the first line's "Miktar" on screen
        double storedQuantity;               // slip 1's line as stored, 0 when it is gone
    } cases[] = {
        {"saved", false, 1, {}, {}, "2", "5", 30},
        {"deleted", false, 2, {}, Answer::Yes, "2", "5", 0},
        {"delete declined", false, 2, {}, Answer::No, "1", "30", 20},
        {"left as stored", false, 3, {}, {}, "2", "5", 20},
        {"never saved, saved", true, 0, Answer::Yes, {}, "2", "5", 30},
        {"never saved, deleted", true, 0, Answer::No, Answer::Yes, "2", "5", 0},
        {"never saved, delete declined", true, 0, Answer::No, Answer::No, "1", "30", 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RequestWindowRun r;
        DocumentEditorForm* window = r.open();
        ASSERT_NE(window, nullptr);
        firstOfTwoSlipsChanged(window, c.neverSaved);
        if (c.dialogResult)
            r.run.pickers.expectPick("Tfrmdialog", QVariantMap{{"DialogResult", c.dialogResult}});
        if (c.saveAnswer)
            r.run.prompter.expectQuestion(s("Aciliş Fişini Kaydetmek"), *c.saveAnswer);
        if (c.deleteAnswer)
            r.run.prompter.expectQuestion(s("Talep Fişini Silmek"), *c.deleteAnswer);
        QLineEdit* number = enterNumber(window, "2");
        EXPECT_EQ(number->text(), s(c.shownNumber))
            << r.run.prompter.messageTexts().join(" | ").toStdString();
        EXPECT_EQ(r.cell(window, 0, "MIKTAR"), s(c.shownQuantity));
        EXPECT_EQ(storedQuantity("talepdetay", 1), c.storedQuantity);
        EXPECT_EQ(testDatabase().scalar(s("SELECT COUNT(*) FROM talepfis")).toInt(),
                  c.storedQuantity == 0 ? 1 : 2);
        EXPECT_EQ(storedQuantity("talepdetay", 2), 5);
        // Slip 1 opened again shows what is stored of it.
        if (c.storedQuantity != 0 && number->text() == s("2")) {
            enterNumber(window, "1");
            EXPECT_EQ(r.cell(window, 0, "MIKTAR"), QString::number(c.storedQuantity));
        }
    }
}

// A slip numbered here and never saved keeps its number: the field takes no other.
TEST(RequestEditorWindow, aNumberedSlipKeepsItsNumber) {
    RequestWindowRun r;
    DocumentEditorForm* window = r.open();
    ASSERT_NE(window, nullptr);
    auto* number = widget<QLineEdit>(window, s("FISNO"));
    number->setFocus(Qt::OtherFocusReason);
    EXPECT_FALSE(number->isReadOnly());
    // A number typed into a blank slip and left without Enter opens nothing: the slip takes the next number.
    zitra::testing::typeText(number, s("7"));
    widget<QLineEdit>(window, s("FISTAR"))->setFocus(Qt::OtherFocusReason);
    ASSERT_EQ(number->text(), s("1"));
    EXPECT_EQ(testDatabase().scalar(s("SELECT FISNO FROM talepfis")).toInt(), 1);
    number->setFocus(Qt::OtherFocusReason);
    EXPECT_TRUE(number->isReadOnly());
    zitra::testing::typeText(number, s("5"));
    pressKey(number, Qt::Key_Return);
    EXPECT_EQ(number->text(), s("1"));
    EXPECT_TRUE(r.run.prompter.messageTexts().isEmpty());
}

// A plan numbered here keeps its date: the field takes no typing until the plan is saved; Enter there still
// goes on to the production date. A plan opened by its number and a request slip keep the date editable.
TEST(PlanEditorWindow, aNumberedPlanKeepsItsDate) {
    const struct {
        const char* className;
        bool dateHeld;
    } cases[] = {{"Turetimplani", true}, {"Ttalepgirisfisi", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.className);
        RequestWindowRun r(c.className);
        DocumentEditorForm* window = r.open();
        ASSERT_NE(window, nullptr);
        auto* date = widget<QLineEdit>(window, s("FISTAR"));
        EXPECT_FALSE(date->isReadOnly());
        numberAndChooseHeader(window);
        ASSERT_EQ(widget<QLineEdit>(window, s("FISNO"))->text(), s("1"));
        EXPECT_EQ(date->isReadOnly(), c.dateHeld);
        date->setFocus(Qt::OtherFocusReason);
        date->selectAll();
        zitra::testing::typeText(date, s("11.03.2026"));
        EXPECT_EQ(date->text(), s(c.dateHeld ? "10.03.2026" : "11.03.2026"));
        if (c.dateHeld) {
            pressKey(date, Qt::Key_Return);
            EXPECT_EQ(QApplication::focusWidget(), widget<QLineEdit>(window, s("VADETAR")));
        }
        // The blank slip after the save takes a date again, and so does the saved one opened by its number.
        typeCell(window, 0, "MALKODU", s("VD"));
        typeCell(window, 0, "MIKTAR", s("4"));
        widget<QPushButton>(window, s("save"))->click();
        ASSERT_EQ(testDatabase()
                      .scalar(s("SELECT COUNT(*) FROM %1 WHERE TLTEMP <> 0")
                                  .arg(s(c.dateHeld ? "uretimplanlamafis" : "talepfis")))
                      .toInt(),
                  1)
            << r.run.prompter.messageTexts().join(" | ").toStdString();
        EXPECT_FALSE(date->isReadOnly());
        enterNumber(window, "1");
        EXPECT_EQ(widget<QLineEdit>(window, s("FISNO"))->text(), s("1"));
        EXPECT_FALSE(date->isReadOnly());
    }
}

// "Onaylanmadı" saved by the command "Kaydet" marks the request for good; saved by the answer to the closing
// or switching question it marks nothing, and the status follows the lines.
TEST(RequestEditorWindow, onlyTheCommandMarksARequestNotApproved) {
    enum class How { Command, Closing, Switching };
    const struct {
        How how;
        const char* status;
        double marked;
    } cases[] = {{How::Command, "Onaylanmadı", 1}, {How::Closing, "Öneri", 0}, {How::Switching, "Öneri", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.how));
        RequestWindowRun r;
        DocumentEditorForm* window = r.open();
        ASSERT_NE(window, nullptr);
        if (c.how == How::Switching) {
            typeSavedSlip(window, "20");
            typeSavedSlip(window, "5");
            enterNumber(window, "1");
        } else {
            typeSavedSlip(window, "20");
            enterNumber(window, "1");
            typeCell(window, 0, "MIKTAR", s("21"));
        }
        auto* status = widget<QComboBox>(window, s("DURUMU"));
        status->setFocus(Qt::OtherFocusReason);
        status->setCurrentIndex(status->findText(s("Onaylanmadı")));
        widget<QLineEdit>(window, s("FISTAR"))->setFocus(Qt::OtherFocusReason);
        switch (c.how) {
            case How::Command:
                widget<QPushButton>(window, s("save"))->click();
                break;
            case How::Closing:
                r.run.pickers.expectPick("Tfrmdialog", QVariantMap{{"DialogResult", 1}});
                window->close();
                break;
            case How::Switching:
                r.run.pickers.expectPick("Tfrmdialog", QVariantMap{{"DialogResult", 1}});
                enterNumber(window, "2");
                break;
        }
        EXPECT_EQ(testDatabase().scalar(s("SELECT DURUMU FROM talepfis WHERE FISNO = 1")).toString(),
                  s(c.status))
            << r.run.prompter.messageTexts().join(" | ").toStdString();
        EXPECT_EQ(testDatabase().scalar(s("SELECT OZELKOD FROM talepfis WHERE FISNO = 1")).toDouble(),
                  c.marked);
    }
}

// A save the switching question asks for and the slip refuses keeps that slip on screen with what was typed.
TEST(RequestEditorWindow, aRefusedSaveBeforeSwitchingKeepsTheSlip) {
    RequestWindowRun r;
    DocumentEditorForm* window = r.open();
    ASSERT_NE(window, nullptr);
    firstOfTwoSlipsChanged(window);
    testDatabase().exec(s("DELETE FROM stok WHERE KODU = 'VD'"));
    r.run.pickers.expectPick("Tfrmdialog", QVariantMap{{"DialogResult", 1}});
    QLineEdit* number = enterNumber(window, "2");
    EXPECT_EQ(r.run.prompter.messageTexts().last(),
              s("Girilen Ürün Stok Kaydında Bulunmamakta! Lütfen Stoğunuzu Kontrol Ediniz."));
    EXPECT_EQ(number->text(), s("1"));
    EXPECT_EQ(r.cell(window, 0, "MIKTAR"), s("30"));
    EXPECT_EQ(storedQuantity("talepdetay", 1), 20);
}

// One slip opened by its number in two windows: once the first saved, the second's save is refused and the
// first's figures stay.
TEST(RequestEditorWindow, oneSlipOpenedByItsNumberInTwoWindows) {
    RequestWindowRun r;
    DocumentEditorForm* first = r.open();
    ASSERT_NE(first, nullptr);
    typeSavedSlip(first, "20");
    DocumentEditorForm* second = r.open();
    ASSERT_NE(second, nullptr);
    activate(first);
    enterNumber(first, "1");
    activate(second);
    enterNumber(second, "1");
    EXPECT_EQ(r.cell(second, 0, "MIKTAR"), s("20"));
    activate(first);
    typeCell(first, 0, "MIKTAR", s("30"));
    widget<QPushButton>(first, s("save"))->click();
    EXPECT_EQ(storedQuantity("talepdetay", 1), 30) << r.run.prompter.messageTexts().join(" | ").toStdString();
    activate(second);
    typeCell(second, 0, "MIKTAR", s("40"));
    const qsizetype before = r.run.prompter.messageTexts().size();
    widget<QPushButton>(second, s("save"))->click();
    ASSERT_EQ(r.run.prompter.messageTexts().size(), before + 1);
    EXPECT_TRUE(r.run.prompter.messageTexts().last().contains(s("başka bir pencereden değiştirildi")))
        << r.run.prompter.messageTexts().last().toStdString();
    EXPECT_EQ(storedQuantity("talepdetay", 1), 30);
    EXPECT_EQ(r.cell(second, 0, "MIKTAR"), s("40"));
}

// Closing a slip that holds a typed line asks the shared question what to do with the screen, in both
// editors: "Kaydet" stores it and the window goes, "Sil" deletes it (or drops a never-saved one), "Vazgeç"
// or no answer keeps the window with the line.
TEST(RequestEditorWindow, closingAsksWhatToDoWithTheScreen) {
    struct Member {
        const char* className;
        const char* table;
    };
    enum class Before { New, Saved };
    const struct {
        const char* name;
        Before before;
        std::optional<int> answer;
        bool closes;
        int slipsLeft;
    } cases[] = {{"Vazgeç keeps the window", Before::New, 3, false, 0},
                 {"no answer keeps the window", Before::New, std::nullopt, false, 0},
                 {"Kaydet stores and closes", Before::New, 1, true, 1},
                 {"Sil on a never-saved slip stores nothing", Before::New, 2, true, 0},
                 {"Sil on a saved slip deletes it", Before::Saved, 2, true, 0}};
    for (const Member& m :
         {Member{"Ttalepgirisfisi", "talepfis"}, Member{"Turetimplani", "uretimplanlamafis"}})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(m.className) + " " + c.name);
            RequestWindowRun r(m.className);
            QPointer<DocumentEditorForm> window = r.open();
            ASSERT_FALSE(window.isNull());
            if (c.before == Before::Saved) {
                typeSavedSlip(window, "20");
                enterNumber(window, "1");
                typeCell(window, 0, "MIKTAR", s("30"));
                r.run.prompter.expectQuestion(s("Silmek İstiyormusunuz"), zitra::session::Answer::Yes);
            } else {
                numberAndChooseHeader(window);
                typeCell(window, 0, "MALKODU", s("VD"));
                typeCell(window, 0, "MIKTAR", s("4"));
            }
            r.run.pickers.expectPick(
                "Tfrmdialog", c.answer ? std::optional<QVariantMap>(QVariantMap{{"DialogResult", *c.answer}})
                                       : std::nullopt);
            window->close();
            QApplication::processEvents();
            EXPECT_EQ(window.isNull() || !window->isVisible(), c.closes)
                << r.run.prompter.messageTexts().join(" | ").toStdString();
            EXPECT_EQ(
                testDatabase().scalar(s("SELECT COUNT(*) FROM %1 WHERE TLTEMP <> 0").arg(s(m.table))).toInt(),
                c.slipsLeft)
                << r.run.prompter.messageTexts().join(" | ").toStdString();
            if (!c.closes) {
                EXPECT_EQ(r.cell(window, 0, "MALKODU"), s("VD"));
            }
        }
}
