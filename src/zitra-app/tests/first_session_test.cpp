// The README's first session on a fresh company, step by step through the main program's menu and windows
// with the keys a clerk presses: the definitions a new company needs, a stock card, a customer, a sales
// invoice and the customer's statement showing it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "documents/family/document_editor_form.h"
#include "documents/family/tests/editor_window_run.h"
#include "receipt_slip/slip_window.h"
#include "report_form/report_form.h"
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
        zitra::testing::clearTables(
            {"birim",   "ambar",       "hesapturu",   "stok",          "stkfis",     "stkdet",
             "firma",   "carihareket", "kur",         "satici",        "ticarigrup", "log",
             "kasatnm", "doviztur",    "tahsilatana", "tahsilatdetay", "bankaana",   "bhesapturu",
             "banka",   "hesapplani",  "cekdetay",    "bankahareket",  "irsstkfis",  "irsstkdet"});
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
        // Windows the session's windows opened of their own go too, so the next run starts on an empty
        // screen.
        zitra::testing::deleteOwnerlessWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void start() {
        main_ = startedAsAdministrator();
        ASSERT_TRUE(main_->mainMenu());
    }

    // The window a menu item brings up, active as the user's choice leaves it.
    QWidget* choose(const char* item) {
        const QList<QWidget*> before = QApplication::topLevelWidgets();
        QAction* action = main_->mainMenu()->action(QString::fromLatin1(item));
        EXPECT_NE(action, nullptr) << item;
        if (!action)
            return nullptr;
        action->trigger();
        QWidget* window = newestWindow(before);
        if (!window)
            ADD_FAILURE() << item << " showed no window";
        return window;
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

    // Steps 1 to 5 of the session: a unit, a warehouse, an account type, a stock card and a customer.
    void makeTheSessionsCards() {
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
                ASSERT_EQ(QApplication::focusWidget(), unit)
                    << "Enter in the name goes on to the main unit"
                    << (QApplication::focusWidget()
                            ? QApplication::focusWidget()->objectName().toStdString() + " " +
                                  QApplication::focusWidget()->metaObject()->className() + " in " +
                                  QApplication::focusWidget()->window()->windowTitle().toStdString()
                            : std::string("none"))
                    << " active "
                    << (QApplication::activeWindow()
                            ? QApplication::activeWindow()->windowTitle().toStdString()
                            : "-");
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
    }

    // A list's item chosen as the run's clerk chooses: by mouse, or from the keyboard in the focused box.
    void chooseIn(QComboBox* box, const QString& item) {
        if (GetParam() == Choosing::WithMouse) {
            zitra::testing::chooseWithMouse(box, item);
        } else {
            box->setFocus(Qt::TabFocusReason);
            zitra::testing::chooseWithKeys(box, item);
        }
        EXPECT_EQ(box->currentText(), item);
    }

    // The window the action left active that was not there before.
    QWidget* newestWindow(const QList<QWidget*>& before) {
        QApplication::processEvents();
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->isVisible() && !before.contains(window) && window != main_.get()) {
                windows_ << window;
                window->activateWindow();
                (void)QTest::qWaitForWindowActive(window);
                return window;
            }
        }
        return nullptr;
    }

    // A new slip of a list: the list from its menu item, Insert in its grid, the window that opens.
    QWidget* newFromList(const char* item) {
        QWidget* list = choose(item);
        auto* listGrid = list ? list->findChild<QTableView*>() : nullptr;
        EXPECT_NE(listGrid, nullptr) << item;
        if (!listGrid)
            return nullptr;
        listGrid->setFocus();
        const QList<QWidget*> before = QApplication::topLevelWidgets();
        pressKey(listGrid, Qt::Key_Insert);
        return newestWindow(before);
    }

    void expectNothingTold() {
        EXPECT_TRUE(run.prompter.messageTexts().isEmpty())
            << run.prompter.messageTexts().join(" | ").toStdString();
        run.prompter.clearRecorded();
    }

    QVariant stored(const QString& sql) {
        return zitra::testing::testDatabase().scalar(sql, {QString::fromUtf8(zitra::testing::kCompany)});
    }

    std::unique_ptr<shell::Tanaform> main_;
    QList<QPointer<QWidget>> windows_;
};

TEST_P(FirstSession, theReadmesStepsMakeAnInvoiceTheStatementShows) {
    start();
    makeTheSessionsCards();
    if (HasFatalFailure())
        return;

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
        // Enter twice, as the README says: the first leaves the start date, the second the end date.
        for (const char* date : {"DateTimePicker1", "DateTimePicker2"}) {
            QWidget* focused = QApplication::focusWidget();
            ASSERT_NE(focused, nullptr);
            ASSERT_TRUE(focused == widget<QWidget>(statement, date) ||
                        widget<QWidget>(statement, date)->isAncestorOf(focused))
                << date << " has not the keys: " << focused->objectName().toStdString();
            pressKey(focused, Qt::Key_Return);
        }
        const auto rows = zitra::testing::shownRows(widget<QTableView>(statement, "DBGrid1"));
        QStringList kinds;
        for (const QStringList& row : rows) kinds << row.value(3);
        EXPECT_TRUE(kinds.contains("Satış Fat.")) << kinds.join(" | ").toStdString();
    }
}

// docs/first-week.md followed on from the session as it is written: a cash box and the currencies, a
// collection, a bank with its account type and an account, a cheque received, a deposit, the cheque handed to
// the bank and collected with the bank's balance after each, an offer and the standard chart of accounts.
TEST_P(FirstSession, theFirstWeeksPageTakesACollectionABankAccountAndTheStandardChart) {
    start();
    makeTheSessionsCards();
    if (HasFatalFailure())
        return;
    run.prompter.clearRecorded();

    // 1 and 2: a cash box and the currency types.
    define("KasaTanm1", "1", "MERKEZ KASA");
    define("DvizTrTanmlama2", "1", "TL");
    define("DvizTrTanmlama2", "2", "USD");
    define("DvizTrTanmlama2", "3", "EURO");
    EXPECT_EQ(stored("SELECT ADI FROM kasatnm WHERE SIRKOD = ?").toString(), "MERKEZ KASA");
    EXPECT_EQ(stored("SELECT GROUP_CONCAT(ADI ORDER BY KODU) FROM doviztur WHERE SIRKOD = ?").toString(),
              "TL,USD,EURO");

    // 3: a collection from the customer of the session, "Yeni" (Insert) in the receipts' list.
    {
        QWidget* receipt = newFromList("Tahsilatlarnlenmesi1");
        ASSERT_NE(receipt, nullptr);
        EXPECT_EQ(receipt->windowTitle(), "Tahsil Giriş Fişi");
        chooseIn(widget<QComboBox>(receipt, "DBLookupComboBox1"), "MERKEZ KASA");
        auto* grid = widget<QTableView>(receipt, "DBGrid1");
        const auto column = [](const char* field) {
            return int(receipt_slip::slipColumns().indexOf(QString::fromLatin1(field)));
        };
        zitra::testing::typeIntoCell(grid, 0, column("FIRKOD"), "1");
        EXPECT_EQ(zitra::testing::shownText(grid, 0, column("FIRADI")), "ALFA GIDA");
        zitra::testing::typeIntoCell(grid, 0, column("TUTAR"), "100");
        pressKey(grid, Qt::Key_F2);
        expectNothingTold();
        EXPECT_EQ(stored("SELECT COUNT(*) FROM carihareket WHERE SIRKOD = ? AND FIRKOD = 1 AND "
                         "ISLEMTURU = '22' AND ALACAK = 100")
                      .toInt(),
                  1);
    }

    // 4 and 5: a bank and a bank-account type.
    define("BankaTanm1", "1", "ZİRAAT BANKASI");
    define("BankaHesapTrTanm1", "1", "VADESİZ");

    // 6: a bank account; a field left empty is refused with its own message and the rest kept.
    {
        QWidget* card = choose("BankaHesapTanm1");
        ASSERT_NE(card, nullptr);
        auto* code = widget<QLineEdit>(card, "Edit1");
        code->setFocus();
        typeText(code, "1");
        pressKey(code, Qt::Key_Return);
        const std::pair<const char*, const char*> typed[] = {
            {"DBEdit2", "MERKEZ ŞUBE"}, {"DBEdit5", "100"}, {"DBEdit6", "MERKEZ"}, {"DBEdit3", "12345"}};
        for (const auto& [field, text] : typed) {
            auto* edit = widget<QLineEdit>(card, field);
            EXPECT_EQ(QApplication::focusWidget(), edit) << "Enter walks the fields in their order";
            typeText(edit, QString::fromUtf8(text));
            pressKey(edit, Qt::Key_Return);
        }
        chooseIn(widget<QComboBox>(card, "DBLookupComboBox1"), "TL");
        chooseIn(widget<QComboBox>(card, "DBLookupComboBox5"), "VADESİZ");
        chooseIn(widget<QComboBox>(card, "DBLookupComboBox2"), "ZİRAAT BANKASI");
        auto* city = widget<QLineEdit>(card, "DBEdit4");
        pressKey(city, Qt::Key_F2);
        EXPECT_EQ(run.prompter.messageTexts(), QStringList{"Banka Şehir alanı Boş"});
        run.prompter.clearRecorded();
        EXPECT_EQ(widget<QLineEdit>(card, "DBEdit2")->text(), "MERKEZ ŞUBE");
        city->setFocus();
        typeText(city, "İZMİR");
        pressKey(city, Qt::Key_F2);
        expectNothingTold();
        EXPECT_EQ(stored("SELECT CONCAT(ADI, '/', SUBEKODU, '/', SEHIR, '/', DOVIZCINSI) FROM banka WHERE "
                         "SIRKOD = ? AND KODU = 1")
                      .toString(),
                  "MERKEZ ŞUBE/100/İZMİR/TL");
        card->close();
        QApplication::processEvents();
    }

    // A grid's column by the caption the clerk reads over it.
    const auto captioned = [](QTableView* grid, const char* caption) {
        for (int column = 0; column < grid->model()->columnCount(); ++column)
            if (grid->model()->headerData(column, Qt::Horizontal).toString() == QString::fromUtf8(caption))
                return column;
        ADD_FAILURE() << "no column " << caption;
        return 0;
    };

    // 7: a customer cheque; without its bank it is refused.
    {
        QWidget* list = choose("FirmaekleriGirii1");
        ASSERT_NE(list, nullptr);
        auto* listGrid = list->findChild<QTableView*>();
        ASSERT_NE(listGrid, nullptr);
        const QList<QWidget*> before = QApplication::topLevelWidgets();
        zitra::testing::chooseInPopUp(listGrid->viewport(), {"Ekle", "Müşteri Çeki Ekle"});
        QWidget* slip = newestWindow(before);
        ASSERT_NE(slip, nullptr);
        auto* grid = widget<QTableView>(slip, "DBGrid1");
        const std::pair<const char*, const char*> typed[] = {
            {"Cari Kodu", "1"}, {"Çek No", "4711"}, {"Vade Tarihi", "31.01.2027"}, {"Tutar", "250"}};
        for (const auto& [caption, text] : typed)
            zitra::testing::typeIntoCell(grid, 0, captioned(grid, caption), QString::fromUtf8(text));
        run.prompter.clearRecorded();
        pressKey(grid, Qt::Key_F2);
        EXPECT_TRUE(run.prompter.messageTexts().contains("Banka Belirtmediniz"))
            << run.prompter.messageTexts().join(" | ").toStdString();
        run.prompter.clearRecorded();
        zitra::testing::typeIntoCell(grid, 0, captioned(grid, "Banka Kodu"), "1");
        pressKey(grid, Qt::Key_F2);
        expectNothingTold();
        EXPECT_EQ(stored("SELECT CONCAT(CEKNO, '/', FIRKOD, '/', BANKAKODU, '/', TUTAR + 0) FROM cekdetay "
                         "WHERE SIRKOD = ?")
                      .toString(),
                  "4711/1/1/250");
    }

    // 8: the cash box's money into the bank account.
    {
        QWidget* slip = newFromList("Yatrlan1");
        ASSERT_NE(slip, nullptr);
        EXPECT_EQ(slip->windowTitle(), "Bankaya Yatırılan");
        chooseIn(widget<QComboBox>(slip, "DBLookupComboBox1"), "MERKEZ KASA");
        auto* grid = widget<QTableView>(slip, "DBGrid1");
        zitra::testing::typeIntoCell(grid, 0, captioned(grid, "Banka Kodu"), "1");
        zitra::testing::typeIntoCell(grid, 0, captioned(grid, "Tutar"), "40");
        run.prompter.clearRecorded();
        pressKey(grid, Qt::Key_F2);
        expectNothingTold();
        EXPECT_EQ(
            stored("SELECT COUNT(*) FROM bankahareket WHERE SIRKOD = ? AND ISLEMTURU = '23' AND BORC = 40")
                .toInt(),
            1);
    }

    // The bank account's balance as "Banka Bakiye Listesi" shows it after "Listele".
    const auto bankBalance = [&]() -> QString {
        auto* list = dynamic_cast<report_form::ReportForm*>(choose("BankaBakiyeListesi1"));
        if (!list) {
            ADD_FAILURE() << "no balance list";
            return {};
        }
        zitra::testing::click(list, QStringLiteral("Listele"));
        expectNothingTold();
        const QList<QStringList> rows = zitra::testing::shownRows(list->grid());
        const int balance = captioned(list->grid(), "Bakiye");
        list->close();
        QApplication::processEvents();
        if (rows.size() != 1) {
            ADD_FAILURE() << rows.size() << " bank accounts listed";
            return {};
        }
        return rows.front().value(balance) + u' ' + rows.front().value(balance + 1);
    };
    EXPECT_EQ(bankBalance(), "40,00 B");

    // 9: the cheque of step 7 handed to the bank for collection, picked from the portfolio with F11 in
    // "Çek No": the bank holds it, but no money yet.
    {
        QWidget* list = choose("FirmaekleriGirii1");
        ASSERT_NE(list, nullptr);
        auto* listGrid = list->findChild<QTableView*>();
        ASSERT_NE(listGrid, nullptr);
        const QList<QWidget*> before = QApplication::topLevelWidgets();
        zitra::testing::chooseInPopUp(listGrid->viewport(), {"Ekle", "Müşteri Çek Çıkışı (Banka Tahsile)"});
        QWidget* slip = newestWindow(before);
        ASSERT_NE(slip, nullptr);
        auto* grid = widget<QTableView>(slip, "DBGrid1");
        zitra::testing::typeIntoCell(grid, 0, captioned(grid, "Banka Kodu"), "1");
        EXPECT_EQ(zitra::testing::shownText(grid, 0, captioned(grid, "Banka Adı/ Ünvanı")), "MERKEZ ŞUBE");
        run.pickers.expectPick("Tmsutericeklistesi",
                               zitra::testing::testDatabase()
                                   .rows("SELECT * FROM cekdetay WHERE SIRKOD = ? AND FISTUR = 27",
                                         {QString::fromUtf8(zitra::testing::kCompany)})
                                   .front());
        grid->setFocus(Qt::OtherFocusReason);
        grid->setCurrentIndex(grid->model()->index(0, captioned(grid, "Çek No")));
        pressKey(grid, Qt::Key_F11);
        EXPECT_EQ(zitra::testing::shownText(grid, 0, captioned(grid, "Çek No")), "4711");
        EXPECT_EQ(zitra::testing::shownText(grid, 0, captioned(grid, "Tutar")), "250,00");
        run.prompter.clearRecorded();
        pressKey(grid, Qt::Key_F2);
        expectNothingTold();
        EXPECT_EQ(
            stored("SELECT CONCAT(CEKNO, '/', FIRKOD, '/', TUTAR + 0) FROM cekdetay WHERE SIRKOD = ? AND "
                   "FISTUR = 100")
                .toString(),
            "4711/1/250");
        EXPECT_EQ(stored("SELECT TIP FROM cekdetay WHERE SIRKOD = ? AND FISTUR = 27").toString(), "E");
        slip->close();
        QApplication::processEvents();
    }
    EXPECT_EQ(bankBalance(), "40,00 B");

    // 10: the bank collects it: its number, Enter, the collection date, Enter.
    {
        QWidget* screen = choose("BankadaBekleyenekleriTahsilET1");
        ASSERT_NE(screen, nullptr);
        auto* number = widget<QLineEdit>(screen, "Edit1");
        EXPECT_EQ(QApplication::focusWidget(), number);
        typeText(number, "4711");
        pressKey(number, Qt::Key_Return);
        auto* date = widget<QLineEdit>(screen, "DBDateEdit1");
        EXPECT_EQ(QApplication::focusWidget(), date);
        run.prompter.clearRecorded();
        zitra::testing::replaceText(date, "20.12.2026");
        pressKey(date, Qt::Key_Return);
        expectNothingTold();
        EXPECT_EQ(stored("SELECT CONCAT(FIRKOD, '/', BORC + 0) FROM bankahareket WHERE SIRKOD = ? AND "
                         "ISLEMTURU = '42'")
                      .toString(),
                  "1/250");
        screen->close();
        QApplication::processEvents();
    }
    EXPECT_EQ(bankBalance(), "290,00 B");

    // 12: an offer, Insert in the offers' list (its one kind of new document).
    {
        auto* offer = dynamic_cast<documents::DocumentEditorForm*>(newFromList("SatTeklifleri1"));
        ASSERT_NE(offer, nullptr);
        documents::test::enterAccount(offer, "1");
        documents::test::typeCell(offer, 0, "MALKODU", "1");
        documents::test::typeCell(offer, 0, "MIKTAR", "2");
        run.prompter.clearRecorded();
        zitra::testing::click(offer, QStringLiteral("save"));
        expectNothingTold();
        EXPECT_EQ(
            stored("SELECT COUNT(*) FROM irsstkfis WHERE SIRKOD = ? AND FISTUR = 232 AND FIRKOD = 1").toInt(),
            1);
    }

    // 13: the standard chart copied once; then the chart holds accounts and the copy is offered no more.
    {
        QWidget* chart = choose("HesapPlan1");
        ASSERT_NE(chart, nullptr);
        zitra::testing::click(chart, QStringLiteral("StandartHesapPlanOlutur1"));
        EXPECT_EQ(run.prompter.messageTexts(), QStringList{"Hesap Planı Oluşturuldu"});
        run.prompter.clearRecorded();
        const int copied = stored("SELECT COUNT(*) FROM hesapplani WHERE SirKod = ?").toInt();
        EXPECT_GT(copied, 0);
        EXPECT_FALSE(widget<QPushButton>(chart, "StandartHesapPlanOlutur1")->isEnabled())
            << "a chart that holds accounts offers no copy";
    }
}

INSTANTIATE_TEST_SUITE_P(ChoosingInLists, FirstSession,
                         ::testing::Values(Choosing::WithMouse, Choosing::WithKeys),
                         [](const ::testing::TestParamInfo<Choosing>& choosing) {
                             return choosing.param == Choosing::WithMouse ? "withTheMouse" : "withTheKeys";
                         });

}  // namespace
}  // namespace zitra::app
