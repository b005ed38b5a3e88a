// The README's first session on a fresh company, step by step through the main program's menu and windows
// with the keys a clerk presses: the definitions a new company needs, a stock card, a customer, a sales
// invoice and the customer's statement showing it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QTest>

#include "documents/family/document_editor_form.h"
#include "documents/family/tests/editor_window_run.h"
#include "shell/main_window.h"
#include "shell/menu_api.h"
#include "shell/tests/login_fixture.h"
#include "ui/date_box.h"
#include "zitra-app/main_program_windows.h"

namespace zitra::app {
namespace {

using zitra::testing::pressKey;
using zitra::testing::typeText;
using zitra::testing::widget;

// How the clerk chooses in a list: with the mouse (a click on the arrow, a click on the item) or with the
// keys (Alt+Down, the arrows, Enter).
enum class Choosing { WithMouse, WithKeys };

class FirstSession : public shell::test::LoginFixture, public ::testing::WithParamInterface<Choosing> {
  protected:
    void SetUp() override {
        LoginFixture::SetUp();
        registerMainProgramWindows(run.context);
        // What the first start leaves: the company and its administrator with every right, nothing else.
        zitra::testing::clearTables({"birim", "ambar", "hesapturu", "stok", "stkfis", "stkdet", "firma",
                                     "carihareket", "kur", "satici", "ticarigrup", "log"});
        for (const shell::MenuCommand& item : shell::menuCommands())
            zitra::testing::testDatabase().exec(
                QStringLiteral(
                    "INSERT INTO yet (SIRKOD, KULLANICI, MENUADI, DURUM, VIS) VALUES (?, 1, ?, 2, 1)"),
                {QString::fromUtf8(zitra::testing::kCompany), item.name});
    }
    void TearDown() override {
        for (const QPointer<QWidget>& window : windows_) {
            if (window)
                window->hide();
            delete window.data();
        }
        main_.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void start() {
        main_ = startedAsAdministrator();
        ASSERT_TRUE(main_->mainMenu());
    }

    // The window a menu item brings up, active as the user's choice leaves it.
    QWidget* choose(const char* item) {
        QList<QWidget*> before = QApplication::topLevelWidgets();
        QAction* action = main_->mainMenu()->action(QString::fromLatin1(item));
        EXPECT_NE(action, nullptr) << item;
        if (!action)
            return nullptr;
        action->trigger();
        QApplication::processEvents();
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->isVisible() && !before.contains(window) && window != main_.get()) {
                windows_ << window;
                window->activateWindow();
                (void)QTest::qWaitForWindowActive(window);
                return window;
            }
        }
        ADD_FAILURE() << item << " showed no window";
        return nullptr;
    }

    // A code-and-name definition: the code, Enter, the name, F2.
    void define(const char* item, const char* code, const char* name) {
        SCOPED_TRACE(item);
        QWidget* window = choose(item);
        ASSERT_NE(window, nullptr);
        auto* codeField = widget<QLineEdit>(window, "kodu");
        codeField->setFocus();
        typeText(codeField, QString::fromLatin1(code));
        pressKey(codeField, Qt::Key_Return);
        auto* nameField = widget<QLineEdit>(window, "adi");
        typeText(nameField, QString::fromUtf8(name));
        pressKey(nameField, Qt::Key_F2);
        EXPECT_TRUE(run.prompter.messageTexts().isEmpty())
            << run.prompter.messageTexts().join(" | ").toStdString();
        window->close();
        QApplication::processEvents();
    }

    // A choice list given the focus and its item's text typed: a list that takes typing gets the keys in its
    // edit over what it shows, a fixed list moves to the item the letters begin.
    static void pick(QComboBox* box, const QString& text) {
        box->setFocus(Qt::TabFocusReason);
        if (QLineEdit* edit = box->lineEdit()) {
            edit->selectAll();
            typeText(edit, text);
        } else {
            typeText(box, text);
        }
        QApplication::processEvents();
    }

    QVariant stored(const QString& sql) {
        return zitra::testing::testDatabase().scalar(sql, {QString::fromUtf8(zitra::testing::kCompany)});
    }

    std::unique_ptr<shell::Tanaform> main_;
    QList<QPointer<QWidget>> windows_;
};

TEST_P(FirstSession, theReadmesStepsMakeAnInvoiceTheStatementShows) {
    start();
    // 1 to 3: a unit, a warehouse and an account type.
    define("StokBirimTanm1", "1", "KG");
    define("AmbarTanm1", "1", "MERKEZ");
    define("CariHesapHesapTrTanm1", "1", "ALICI");
    EXPECT_EQ(stored("SELECT ADI FROM birim WHERE SIRKOD = ?").toString(), "KG");
    EXPECT_EQ(stored("SELECT ADI FROM ambar WHERE SIRKOD = ?").toString(), "MERKEZ");
    EXPECT_EQ(stored("SELECT ADI FROM hesapturu WHERE SIRKOD = ?").toString(), "ALICI");

    // 4: a stock card under the proposed number, "KG" as its main unit.
    {
        QWidget* card = choose("StokTanm1");
        ASSERT_NE(card, nullptr);
        auto* code = widget<QLineEdit>(card, "Edit1");
        code->setFocus();
        pressKey(code, Qt::Key_Return);
        EXPECT_EQ(code->text(), "1");
        typeText(widget<QLineEdit>(card, "ADI"), "LIMON");
        // The main unit from its list, as the clerk opens it.
        auto* unit = widget<QComboBox>(card, "BIRIM");
        if (GetParam() == Choosing::WithMouse) {
            zitra::testing::chooseWithMouse(unit, "KG");
        } else {
            pressKey(widget<QLineEdit>(card, "ADI"), Qt::Key_Return);
            ASSERT_EQ(QApplication::focusWidget(), unit) << "Enter in the name goes on to the main unit";
            zitra::testing::chooseWithKeys(unit, "KG");
        }
        EXPECT_EQ(unit->currentText(), "KG");
        typeText(widget<QLineEdit>(card, "SFIYAT1TEMP"), "10");
        pressKey(widget<QLineEdit>(card, "ADI"), Qt::Key_F2);
        EXPECT_TRUE(run.prompter.messageTexts().isEmpty())
            << run.prompter.messageTexts().join(" | ").toStdString();
        EXPECT_EQ(stored("SELECT ADI FROM stok WHERE SIRKOD = ? AND KODU = '1'").toString(), "LIMON");
        card->close();
        QApplication::processEvents();
    }

    // 5: a customer of type "ALICI".
    {
        QWidget* card = choose("FirmalarnTantm1");
        ASSERT_NE(card, nullptr);
        auto* code = widget<QLineEdit>(card, "Edit1");
        code->setFocus();
        pressKey(code, Qt::Key_Return);
        EXPECT_EQ(code->text(), "1");
        pick(widget<QComboBox>(card, "HESAPTURU"), "ALICI");
        EXPECT_EQ(widget<QComboBox>(card, "HESAPTURU")->currentText(), "ALICI");
        typeText(widget<QLineEdit>(card, "FIRMAADI"), "ALFA GIDA");
        zitra::testing::click(card, QStringLiteral("Kaydet"));
        EXPECT_TRUE(run.prompter.messageTexts().isEmpty())
            << run.prompter.messageTexts().join(" | ").toStdString();
        EXPECT_EQ(stored("SELECT FIRMAADI FROM firma WHERE SIRKOD = ? AND FIRKOD = 1").toString(),
                  "ALFA GIDA");
        card->close();
        QApplication::processEvents();
    }

    // 6: the sales invoice: the customer, the warehouse, a line of the card, Kaydet.
    {
        auto* invoice = dynamic_cast<documents::DocumentEditorForm*>(choose("SatFaturas1"));
        ASSERT_NE(invoice, nullptr);
        documents::test::enterAccount(invoice, "1");
        EXPECT_EQ(widget<QLineEdit>(invoice, "FIRMAADI")->text(), "ALFA GIDA");
        pick(widget<QComboBox>(invoice, "DEPOKODU"), "MERKEZ");
        EXPECT_EQ(widget<QComboBox>(invoice, "DEPOKODU")->currentText(), "MERKEZ");
        documents::test::typeCell(invoice, 0, "MALKODU", "1");
        documents::test::typeCell(invoice, 0, "MIKTAR", "3");
        run.prompter.clearRecorded();
        zitra::testing::click(invoice, QStringLiteral("save"));
        EXPECT_TRUE(run.prompter.messageTexts().isEmpty())
            << run.prompter.messageTexts().join(" | ").toStdString();
        EXPECT_EQ(
            stored("SELECT COUNT(*) FROM stkfis WHERE SIRKOD = ? AND FISTUR = 20 AND FIRKOD = 1").toInt(), 1);
        invoice->close();
        QApplication::processEvents();
    }

    // 7: the customer's statement lists the invoice.
    {
        QWidget* statement = choose("CariHesapEkstresi1");
        ASSERT_NE(statement, nullptr);
        auto* code = widget<QLineEdit>(statement, "Edit3");
        code->setFocus();
        typeText(code, "1");
        pressKey(code, Qt::Key_Return);
        EXPECT_EQ(widget<QLineEdit>(statement, "Edit4")->text(), "ALFA GIDA");
        auto* end = widget<zitra::ui::DateBox>(statement, "DateTimePicker2");
        end->setFocus();
        pressKey(end, Qt::Key_Return);
        const auto rows = zitra::testing::shownRows(widget<QTableView>(statement, "DBGrid1"));
        QStringList kinds;
        for (const QStringList& row : rows) kinds << row.value(3);
        EXPECT_TRUE(kinds.contains("Satış Fat.")) << kinds.join(" | ").toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(ChoosingInLists, FirstSession,
                         ::testing::Values(Choosing::WithMouse, Choosing::WithKeys),
                         [](const ::testing::TestParamInfo<Choosing>& choosing) {
                             return choosing.param == Choosing::WithMouse ? "withTheMouse" : "withTheKeys";
                         });

}  // namespace
}  // namespace zitra::app
