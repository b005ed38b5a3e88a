// The request editor's window driven as a user does: the number given as its field is left, the header
// chosen, a line typed with what was supplied, the save and the next slip.

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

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
    auto* number = widget<QLineEdit>(plan, s("FISNO"));
    number->setFocus(Qt::OtherFocusReason);
    widget<QLineEdit>(plan, s("FISTAR"))->setFocus(Qt::OtherFocusReason);
    choose(plan, "ISYERI", "ATÖLYE");
    choose(plan, "BOLUM", "KESİM");
    choose(plan, "DEPARTMAN", "ÜRETİM");
    typeCell(plan, 0, "MALKODU", s("VD"));
    typeCell(plan, 0, "MIKTAR", s("4"));
    typeCell(plan, 0, "URETIMTARIHI", s("15.03.2026"));
    EXPECT_EQ(r.cell(plan, 0, "URETIMTARIHI"), s("15.03.2026"));
    // Text that is no date is refused by the cell.
    typeCell(plan, 0, "URETIMTARIHI", s("yarın"));
    EXPECT_EQ(r.run.prompter.messageTexts().last(), s("Geçersiz tarih: yarın"));
    EXPECT_EQ(r.cell(plan, 0, "URETIMTARIHI"), s("15.03.2026"));
    widget<QPushButton>(plan, s("save"))->click();
    EXPECT_EQ(testDatabase().scalar(s("SELECT URETIMTARIHI FROM uretimplanlamadetay")).toDate(),
              QDate(2026, 3, 15))
        << r.run.prompter.messageTexts().join(" | ").toStdString();
    EXPECT_EQ(testDatabase().scalar(s("SELECT TUTAR FROM uretimplanlamadetay")).toDouble(), 20);
}
