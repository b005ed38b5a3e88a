// "Kaydet F2" in the invoice window, driven as a user does.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

#include <functional>

#include "db/change_counter.h"
#include "documents/family/document_editor_form.h"
#include "documents/family/document_list.h"
#include "documents/sales-invoice/sales_invoice.h"
#include "documents/sales-invoice/tests/invoice_window_run.h"
#include "session/form_registry.h"
#include "testing/scripted_prompter.h"
#include "testing/test_context.h"
#include "testing/test_database.h"
#include "testing/widget_helpers.h"

using namespace zitra::documents;
using namespace zitra::documents::test;
using zitra::session::Answer;
using zitra::testing::pressKey;
using zitra::testing::testDatabase;
using zitra::testing::widget;

namespace {

// A customer with a risk limit of 100 and the item E1.
struct SaveWindowRun : InvoiceWindowRun {
    SaveWindowRun() {
        // The limit is half of the 200 that enterInvoice types, which is what makes the save ask
        // its risk question. A test that wants no question sets RISKLIMITI to 0 once this
        // constructor has run.
        testDatabase().exec(QStringLiteral("INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, DOVIZCINSI, SATIS, "
                                           "RISKLIMITI) VALUES (?, 120, 'PORTAKAL LTD', 'TL', 1, 100)"),
                            {company()});
        // With a tax rate of 0 the grand total equals the line amount, so 20 x 10 = 200 can be
        // compared with GENTUT directly.
        testDatabase().exec(QStringLiteral("INSERT INTO stok (SIRKOD, KODU, ADI, SIRA, SFIYAT1, KDV, BIRIM) "
                                           "VALUES (?, 'E1', 'ELMA', 1, 10, 0, 'KG')"),
                            {company()});
    }
};

// The account goes in first because the grid sends the focus back to the account field while that
// is empty. Enter after TUTAR appends an empty second line, which the save leaves out: the tests
// count one stored line afterwards.
void enterInvoice(DocumentEditorForm* window) {
    enterAccount(window, "120");
    typeCell(window, 0, "MALKODU", "E1");
    typeCell(window, 0, "MIKTAR", "20");
    typeCell(window, 0, "TUTAR", "200");  // over the limit of 100
}

// Counts lines rather than headers, because opening a new window already reserves a row in stkfis
// and would hide whether a save went through. The query has no filter, so it relies on the run
// having emptied stkdet.
int storedLines() {
    return testDatabase().scalar(QStringLiteral("SELECT COUNT(*) FROM stkdet")).toInt();
}

}  // namespace

// Both saves run on one window: the second F2 works with the lines the refused one left, and
// nothing is typed again between them.
TEST(InvoiceSaveWindow, aRefusedSaveKeepsTheWindowAndACompletedOneClosesIt) {
    SaveWindowRun r;
    // QPointer turns null when the window is destroyed, so a closed window can be recognised
    // without touching freed memory.
    QPointer<DocumentEditorForm> window = r.open();
    enterInvoice(window);
    r.run.prompter.expectQuestion("Risk Limitini Aşıyor", Answer::No);
    pressKey(window, Qt::Key_F2);
    // Runs what the key press posted; a close that was merely queued would otherwise escape the
    // visibility check below.
    QApplication::processEvents();
    ASSERT_FALSE(window.isNull());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->editor().lines().front().text("MALKODU"), "E1");
    EXPECT_DOUBLE_EQ(window->editor().lines().front().num("MIKTAR"), 20);
    EXPECT_EQ(storedLines(), 0);

    r.run.prompter.expectQuestion("Risk Limitini Aşıyor", Answer::Yes);
    pressKey(window, Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_TRUE(window.isNull() || !window->isVisible());
    EXPECT_EQ(storedLines(), 1);
    EXPECT_DOUBLE_EQ(testDatabase().scalar(QStringLiteral("SELECT GENTUT FROM stkfis")).toDouble(), 200);
    EXPECT_DOUBLE_EQ(testDatabase().scalar(QStringLiteral("SELECT FIRKODTEMP FROM stkfis")).toDouble(), 120);
}

// The slip's factory reads the database at the moment it is called, so the test sees whether the
// invoice was stored by then and not just that both things happened.
TEST(InvoiceSaveWindow, cashPaymentOpensTheCollectionSlipWithTheStoredTotal) {
    SaveWindowRun r;
    // A limit of 0 lets the 200 through without a question, so no answer is scripted.
    testDatabase().exec(QStringLiteral("UPDATE firma SET RISKLIMITI = 0"));
    // A stand-in for the collection slip window: it records what it was handed.
    std::optional<zitra::session::PaymentHandOff> handed;
    // -1 means the factory was not called, which keeps that apart from 0, a slip opened before the
    // lines were stored.
    int storedWhenOpened = -1;
    zitra::testing::registerFormTakingAnyRequest(
        r.run.context.forms(), QStringLiteral("TTahsilatGirisi"),
        [&](zitra::session::FormContext&, const std::any& request) -> QWidget* {
            // The pointer form of any_cast gives null for a request of another type instead of
            // throwing; handed then stays empty and the ASSERT after the save reports it.
            if (const auto* h = std::any_cast<zitra::session::PaymentHandOff>(&request))
                handed = *h;
            storedWhenOpened = storedLines();
            return new QWidget;
        });
    QPointer<DocumentEditorForm> window = r.open();
    auto* payment = widget<QComboBox>(window, "ODMTURU");
    payment->setCurrentText(QStringLiteral("NAKİT TAHSİLAT"));
    // Qt sends activated for a user's choice and not for a text set in code, so the test emits it
    // to have the window react to the new payment type.
    emit payment->activated(payment->currentIndex());
    enterInvoice(window);
    pressKey(window, Qt::Key_F2);
    QApplication::processEvents();
    ASSERT_TRUE(handed.has_value());
    EXPECT_EQ(storedWhenOpened, 1);  // the invoice was stored before the slip opened
    EXPECT_DOUBLE_EQ(handed->slip.FISTUR, 22);
    EXPECT_DOUBLE_EQ(handed->TUTAR, 200);
    EXPECT_DOUBLE_EQ(handed->FIRKOD, 120);
    // The text carries the invoice number without a blank before it. The number is 1 because no
    // other invoice was in the tables when the window opened.
    EXPECT_EQ(handed->ACIKLAMA, QStringLiteral("Fiş No1"));
    EXPECT_DOUBLE_EQ(testDatabase().scalar(QStringLiteral("SELECT VGUN FROM stkfis")).toDouble(), 1);
    // Closes the plain widget the factory made, which would otherwise stay open for the tests that
    // follow.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (!dynamic_cast<DocumentEditorForm*>(top) && top->isVisible())
            top->close();
}

namespace {

// A stand-in for the sales document list: it counts how often it was asked to re-read its rows.
class CountingList : public QWidget, public DocumentList {
  public:
    int refreshed = 0;
    void refreshRows() override { ++refreshed; }
};

CountingList* openList(SaveWindowRun& r) {
    r.run.context.forms().registerForm(
        QStringLiteral("Tsatisfaturalari"),
        [](zitra::session::FormContext&) -> QWidget* { return new CountingList; });
    auto* list = dynamic_cast<CountingList*>(r.run.context.forms().open(QStringLiteral("Tsatisfaturalari")));
    EXPECT_NE(list, nullptr);
    return list;
}

}  // namespace

// Follows the flag through three saves: a refused one (flag 1, count 0), an accepted one (flag 0,
// count 1), and one from a later window that finds the flag at 0 and leaves the count at 1.
TEST(InvoiceSaveWindow, theListThatAskedIsRefreshedOnceTheSaveCompleted) {
    SaveWindowRun r;
    CountingList* list = openList(r);
    // A reference into the session data, so each check reads the value the save left there and not
    // an earlier copy.
    double& flag = r.run.context.sirketBilgileri().SalesInvoiceListRefresh;
    flag = 1;
    QPointer<DocumentEditorForm> window = r.open();
    enterInvoice(window);
    // A refused save keeps the window and the request: the list has nothing new to show yet.
    r.run.prompter.expectQuestion("Risk Limitini Aşıyor", Answer::No);
    pressKey(window, Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_EQ(list->refreshed, 0);
    EXPECT_DOUBLE_EQ(flag, 1);
    r.run.prompter.expectQuestion("Risk Limitini Aşıyor", Answer::Yes);
    pressKey(window, Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_EQ(list->refreshed, 1);
    EXPECT_DOUBLE_EQ(flag, 0);

    // A save from a window the list did not open leaves it alone.
    testDatabase().exec(QStringLiteral("UPDATE firma SET RISKLIMITI = 0"));
    window = r.open();
    enterInvoice(window);
    pressKey(window, Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_EQ(list->refreshed, 1);
    list->close();
}

// Expected results: Delete gives one refresh, flag 0 and no stored line; Close gives one refresh,
// flag 0 and the line kept; CloseDecliningTheSave gives no refresh, flag 1 and the line kept.
TEST(InvoiceSaveWindow, theListIsRefreshedAfterADeleteAndWhenASavedInvoiceCloses) {
    enum class Then { Delete, Close, CloseDecliningTheSave };
    for (Then then : {Then::Delete, Then::Close, Then::CloseDecliningTheSave}) {
        SCOPED_TRACE(int(then));
        SaveWindowRun r;
        testDatabase().exec(QStringLiteral("UPDATE firma SET RISKLIMITI = 0"));
        QPointer<DocumentEditorForm> window = r.open();
        enterInvoice(window);
        pressKey(window, Qt::Key_F2);
        QApplication::processEvents();
        const double number = testDatabase().scalar(QStringLiteral("SELECT FISNO FROM stkfis")).toDouble();

        // Opened after the first save, so the save that creates the invoice cannot be counted as a
        // refresh.
        CountingList* list = openList(r);
        double& flag = r.run.context.sirketBilgileri().SalesInvoiceListRefresh;
        flag = 1;
        zitra::session::UGFatura_ request;
        request.OpenExisting = true;
        request.FISNO = number;
        request.FIRKOD = 120;
        window = r.open(request);
        ASSERT_FALSE(window.isNull());
        switch (then) {
            case Then::Delete:
                r.run.prompter.expectQuestion("Faturayı Silmek", Answer::Yes);
                pressKey(window, Qt::Key_F3);
                break;
            case Then::Close:
                // No question is scripted, since a stored invoice without changes closes without
                // asking.
                window->close();
                break;
            case Then::CloseDecliningTheSave:
                // Marks the editor as changed without touching a cell, which is enough to make the
                // close ask about saving.
                window->editor().markChanged();
                r.run.prompter.expectQuestion(DocumentEditorForm::closeQuestion(), Answer::No);
                window->close();
                break;
        }
        QApplication::processEvents();
        EXPECT_TRUE(window.isNull() || !window->isVisible());
        const bool refreshes = then != Then::CloseDecliningTheSave;
        EXPECT_EQ(list->refreshed, refreshes ? 1 : 0);
        EXPECT_DOUBLE_EQ(flag, refreshes ? 0 : 1);
        EXPECT_EQ(storedLines(), then == Then::Delete ? 0 : 1);
        list->close();
    }
}

namespace {

// Each showing of the window's wait panel: its text, and how many questions had been asked by then and by the
// time it went.
class WaitPanelWatch : public QObject {
  public:
    // questionsBefore is filled when the panel shows and questionsWhileShown when it hides, so a
    // panel that is still standing leaves the second at -1.
    struct Shown {
        QString text;
        qsizetype questionsBefore = -1;
        qsizetype questionsWhileShown = -1;
    };

    WaitPanelWatch(DocumentEditorForm* window, const zitra::testing::ScriptedPrompter& prompter)
        : prompter_(prompter), panel_(widget<QLabel>(window, "panel")) {
        panel_->installEventFilter(this);
    }
    std::vector<Shown> shown;

  protected:
    // With 0 questions asked at Show and 1 at Hide, the entry gets questionsBefore 0 and
    // questionsWhileShown 1 - 0 = 1. A Hide without an earlier Show has no entry to complete and
    // is passed over.
    bool eventFilter(QObject*, QEvent* event) override {
        const qsizetype asked = prompter_.questions().size();
        if (event->type() == QEvent::Show)
            shown.push_back({panel_->text(), asked});
        else if (event->type() == QEvent::Hide && !shown.empty())
            shown.back().questionsWhileShown = asked - shown.back().questionsBefore;
        return false;
    }

  private:
    // Held by reference, so the prompter must outlive the watch. The test declares its run first,
    // and locals are destroyed in reverse order.
    const zitra::testing::ScriptedPrompter& prompter_;
    QPointer<QLabel> panel_;
};

}  // namespace

// The save asks its risk question with the panel already up, while the delete asks first and shows
// the panel afterwards. The question counts in WaitPanelWatch tell these two orders apart.
TEST(InvoiceSaveWindow, theWaitPanelStandsOverTheWindowWhileTheSaveAndTheDeleteWork) {
    SaveWindowRun r;
    QPointer<DocumentEditorForm> window = r.open();
    auto* panel = widget<QLabel>(window, "panel");
    EXPECT_TRUE(panel->isHidden());
    EXPECT_EQ(panel->text(), QStringLiteral("İŞLEM SAKLANIYOR LÜTFEN  BEKLEYİNİZ....."));
    auto* unitHint = widget<QLabel>(window, "unitHint");
    EXPECT_TRUE(unitHint->isHidden());
    EXPECT_EQ(unitHint->text(), QStringLiteral("Birim Değiştirmek İçin F5 Tuşuna Basınız"));
    WaitPanelWatch saving(window, r.run.prompter);

    // Refused before any work: no panel.
    enterAccount(window, "120");
    pressKey(window, Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_EQ(r.run.prompter.messageTexts().last(),
              QStringLiteral("Faturada Ürün Hareketi Yapılmamış Faturayı Kayıt Edemezsiniz"));
    EXPECT_TRUE(saving.shown.empty());

    typeCell(window, 0, "MALKODU", "E1");
    typeCell(window, 0, "MIKTAR", "20");
    typeCell(window, 0, "TUTAR", "200");
    r.run.prompter.expectQuestion("Risk Limitini Aşıyor", Answer::Yes);
    pressKey(window, Qt::Key_F2);
    QApplication::processEvents();
    ASSERT_EQ(storedLines(), 1);
    ASSERT_EQ(saving.shown.size(), 1u);
    EXPECT_EQ(saving.shown[0].text, QStringLiteral("BİLGİLER SAKLANIYOR LÜTFEN BEKLEYİNİZ"));
    EXPECT_EQ(saving.shown[0].questionsWhileShown, 1) << "the risk question comes while the panel stands";

    zitra::session::UGFatura_ request;
    request.OpenExisting = true;
    request.FISNO = testDatabase().scalar(QStringLiteral("SELECT FISNO FROM stkfis")).toDouble();
    request.FIRKOD = 120;
    window = r.open(request);
    ASSERT_FALSE(window.isNull());
    WaitPanelWatch deleting(window, r.run.prompter);
    // The prompter's list runs on across both windows, so the delete is measured from this count:
    // with 1 question asked so far, the panel has to appear at 2.
    const qsizetype asked = r.run.prompter.questions().size();
    r.run.prompter.expectQuestion("Faturayı Silmek", Answer::Yes);
    pressKey(window, Qt::Key_F3);
    QApplication::processEvents();
    EXPECT_EQ(storedLines(), 0);
    ASSERT_EQ(deleting.shown.size(), 1u);
    EXPECT_EQ(deleting.shown[0].text, QStringLiteral("KAYIT SİLİNİYOR LÜTFEN BEKLEYİNİZ"));
    EXPECT_EQ(deleting.shown[0].questionsBefore, asked + 1) << "the panel comes after the question";
}

// One saved invoice open in two windows: the first adds a line and saves; the second, opened before that
// save, gets the message when it saves, stays open with its own lines on screen, and the stored invoice is
// the first window's.
TEST(InvoiceSaveWindow, aSecondWindowOnTheSameInvoiceIsToldAndKeepsItsLines) {
    SaveWindowRun r;
    testDatabase().exec(QStringLiteral("UPDATE firma SET RISKLIMITI = 0"));
    testDatabase().exec(QStringLiteral("INSERT INTO stok (SIRKOD, KODU, ADI, SIRA, SFIYAT1, KDV, BIRIM) "
                                       "VALUES (?, 'A1', 'ARMUT', 2, 5, 0, 'KG')"),
                        {company()});
    QPointer<DocumentEditorForm> window = r.open();
    enterInvoice(window);
    pressKey(window, Qt::Key_F2);
    QApplication::processEvents();
    ASSERT_EQ(storedLines(), 1);

    zitra::session::UGFatura_ request;
    request.OpenExisting = true;
    request.FISNO = testDatabase().scalar(QStringLiteral("SELECT FISNO FROM stkfis")).toDouble();
    request.FIRKOD = 120;
    // Both windows open before either one saves, so the second still holds the invoice with its
    // single line.
    QPointer<DocumentEditorForm> first = r.open(request);
    QPointer<DocumentEditorForm> second = r.open(request);
    // Down on the last complete line opens a new one, as the user adds a line to a stored invoice.
    const auto addLine = [](DocumentEditorForm* window) {
        // Two windows are open and keyboard focus belongs to the active one, so the window is
        // activated before its grid is focused.
        window->activateWindow();
        QTableView* grid = window->grid();
        grid->setFocus(Qt::OtherFocusReason);
        grid->setCurrentIndex(window->linesModel()->index(0, window->linesModel()->columnOf("MALKODU")));
        pressKey(grid, Qt::Key_Down);
        QApplication::processEvents();
    };
    addLine(first);
    typeCell(first, 1, "MALKODU", "A1");
    typeCell(first, 1, "MIKTAR", "2");
    pressKey(first, Qt::Key_F2);
    QApplication::processEvents();
    ASSERT_EQ(storedLines(), 2);

    // The second window adds its line in the same position as the first did, but with quantity 7
    // instead of 2, so the stored row shows whose save went through.
    addLine(second);
    typeCell(second, 1, "MALKODU", "A1");
    typeCell(second, 1, "MIKTAR", "7");
    pressKey(second, Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_EQ(r.run.prompter.messageTexts().last(), zitra::db::staleWindowMessage());
    EXPECT_EQ(r.run.prompter.messages().last().title, QStringLiteral("Dikkat"));
    ASSERT_FALSE(second.isNull());
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(zitra::testing::shownText(second->grid(), 1, second->linesModel()->columnOf("MALKODU")), "A1");
    EXPECT_EQ(second->editor().lines()[1].num("MIKTAR"), 7);
    EXPECT_EQ(storedLines(), 2);
    EXPECT_DOUBLE_EQ(
        testDatabase().scalar(QStringLiteral("SELECT MIKTAR FROM stkdet WHERE SIRA = 2")).toDouble(), 2);
    r.run.prompter.expectQuestion(DocumentEditorForm::closeQuestion(), Answer::No);
    second->close();
}

namespace {

// Gives an empty string when nothing was shown, because last() must not be called on an empty
// list; a missing message then fails the comparison.
QString lastSaveMessage(const SaveWindowRun& r) {
    const QStringList shown = r.run.prompter.messageTexts();
    return shown.isEmpty() ? QString() : shown.last();
}

// No figure the save wrote is out of what a count of ten-thousandths holds, nor negative from positives.
void expectStoredFiguresInRange() {
    // The upper bound 1e14 is 1e18 ten-thousandths, which is below the signed 64-bit maximum of
    // about 9.2e18.
    for (const char* sql : {"SELECT TUTAR, KDVTUT, TOPLAMSATIRTUTARI, KDVSIZISKDUSTUTAR FROM stkdet",
                            "SELECT FISTUT, KDVTUT, NETFISTUT, GENTUT FROM stkfis WHERE FISTUR = 20",
                            "SELECT BORC, ALACAK FROM carihareket"})
        for (const QVariantMap& row : testDatabase().rows(QString::fromLatin1(sql)))
            for (auto it = row.cbegin(); it != row.cend(); ++it) {
                // A NULL column converts to 0 and passes; a NaN would fail, because both
                // comparisons with it are false.
                const double figure = it.value().toDouble();
                EXPECT_TRUE(figure >= 0 && figure < 1e14) << it.key().toStdString() << " " << figure;
            }
}

}  // namespace

TEST(InvoiceSaveWindow, aHugeFigureTypedIsRefusedAndALineThatWouldLeaveTheRangeKeepsWhatItHad) {
    SaveWindowRun r;
    testDatabase().exec(QStringLiteral("UPDATE firma SET RISKLIMITI = 0"));
    QPointer<DocumentEditorForm> window = r.open();
    enterAccount(window, "120");
    typeCell(window, 0, "MALKODU", "E1");
    typeCell(window, 0, "MIKTAR", "1");
    // A reference and not a copy, so the later checks read the line as the editor holds it at that
    // moment.
    const DocRow& line = window->editor().lines().front();
    const struct {
        const char* field;
        const char* typed;
        QString message;
    } refused[] = {
        {"FIYATI", "99999999999999999999",
         QString::fromUtf8(
             "Fiyatı Alanına Yazılan \"99999999999999999999\" Geçerli Bir Sayı Değil. Kayıt Yapılmadı")},
        {"FIYATI", "100000000000000",
         QString::fromUtf8(
             "Fiyatı Alanına Yazılan \"100000000000000\" Geçerli Bir Sayı Değil. Kayıt Yapılmadı")},
        {"KDV", "-5", QString::fromUtf8("KDV Sıfırdan Küçük Olamaz")},
        {"ISK3", "150", QString::fromUtf8("İsk 3 % 100'den Büyük Olamaz")},
        {"ISK3", "-1", QString::fromUtf8("İsk 3 % Sıfırdan Küçük Olamaz")},
    };
    // The cases share one line, and each must leave it at price 10, tax 0, discount 0 and amount
    // 10. The second price is exactly 1e14, which shows that the limit itself is already out of
    // range.
    for (const auto& c : refused) {
        SCOPED_TRACE(std::string(c.field) + " " + c.typed);
        typeCell(window, 0, c.field, QString::fromLatin1(c.typed));
        EXPECT_EQ(lastSaveMessage(r), c.message);
        EXPECT_DOUBLE_EQ(line.num("FIYATI"), 10);
        EXPECT_DOUBLE_EQ(line.num("KDV"), 0);
        EXPECT_DOUBLE_EQ(line.num("ISK3"), 0);
        EXPECT_DOUBLE_EQ(line.num("TUTAR"), 10);
    }

    // Each figure taken, their product not: the cell is refused and the line stays as it was.
    typeCell(window, 0, "FIYATI", "50000000000000");
    EXPECT_DOUBLE_EQ(line.num("TUTAR"), 50000000000000);
    // 2 x 50000000000000 is exactly 1e14, the first amount out of range, though both factors are
    // accepted alone. The quantity therefore stays at 1.
    typeCell(window, 0, "MIKTAR", "2");
    EXPECT_EQ(lastSaveMessage(r), QString::fromUtf8("Tutar Kaydedilebilecek Sınırı Aşıyor. Kayıt Yapılmadı"));
    EXPECT_DOUBLE_EQ(line.num("MIKTAR"), 1);
    EXPECT_DOUBLE_EQ(line.num("TUTAR"), 50000000000000);
    EXPECT_DOUBLE_EQ(line.num("TOPLAMSATIRTUTARI"), 50000000000000);

    // An amount in range whose total is not.
    typeCell(window, 0, "FIYATI", "90000000000000");
    // The amount 9e13 fits, but 18 % tax would bring the line total to 1.062e14, so the tax rate
    // is refused.
    typeCell(window, 0, "KDV", "18");
    EXPECT_EQ(lastSaveMessage(r),
              QString::fromUtf8("Net Satır Tutarı Kaydedilebilecek Sınırı Aşıyor. Kayıt Yapılmadı"));
    EXPECT_DOUBLE_EQ(line.num("KDV"), 0);
    EXPECT_DOUBLE_EQ(line.num("TOPLAMSATIRTUTARI"), 90000000000000);
    const int row = window->linesModel()->columnOf(QStringLiteral("KDV"));
    EXPECT_EQ(zitra::testing::shownText(window->grid(), 0, row), "0");

    pressKey(window, Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_EQ(testDatabase().scalar(QStringLiteral("SELECT COUNT(*) FROM stkdet")).toInt(), 1);
    EXPECT_DOUBLE_EQ(testDatabase().scalar(QStringLiteral("SELECT GENTUT FROM stkfis")).toDouble(),
                     90000000000000);
    expectStoredFiguresInRange();
}

// The cases set their values on the DocRow itself, where no cell check runs, so the save has to
// refuse them.
TEST(InvoiceSaveWindow, theSaveRefusesLinesThatCameWithoutTheGridsChecksAndWritesNothing) {
    SaveWindowRun r;
    testDatabase().exec(QStringLiteral("UPDATE firma SET RISKLIMITI = 0"));
    const struct {
        const char* what;
        std::function<void(DocRow&)> change;
        QString message;
    } cases[] = {
        {"a negative rate of tax", [](DocRow& l) { l.set("KDV", -5.0); },
         QString::fromUtf8("KDV Sıfırdan Küçük Olamaz")},
        {"a percent above 100", [](DocRow& l) { l.set("ISK4", 101.0); },
         QString::fromUtf8("İsk 4 % 100'den Büyük Olamaz")},
        {"an amount beyond the range", [](DocRow& l) { l.set("TUTAR", 1e20); },
         QString::fromUtf8("Tutar Kaydedilebilecek Sınırı Aşıyor. Kayıt Yapılmadı")},
        {"a line total beyond the range", [](DocRow& l) { l.set("TOPLAMSATIRTUTARI", 1.5e14); },
         QString::fromUtf8("Net Satır Tutarı Kaydedilebilecek Sınırı Aşıyor. Kayıt Yapılmadı")},
    };
    // The passes share one run and one database, so a count of 0 also covers the passes before it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QPointer<DocumentEditorForm> window = r.open();
        enterAccount(window, "120");
        typeCell(window, 0, "MALKODU", "E1");
        typeCell(window, 0, "MIKTAR", "2");
        // As a bring-in or a file puts a line in: into the editor, past the grid.
        c.change(window->editor().lines().front());
        window->editor().mirrorLineSync(0);
        pressKey(window, Qt::Key_F2);
        QApplication::processEvents();
        EXPECT_EQ(lastSaveMessage(r), c.message);
        ASSERT_FALSE(window.isNull());
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(storedLines(), 0);
        EXPECT_EQ(testDatabase().scalar(QStringLiteral("SELECT COUNT(*) FROM carihareket")).toInt(), 0);
        r.run.prompter.expectQuestion(DocumentEditorForm::closeQuestion(), Answer::No);
        window->close();
        QApplication::processEvents();
    }

    // Two lines each in range whose sum is not.
    QPointer<DocumentEditorForm> window = r.open();
    enterAccount(window, "120");
    typeCell(window, 0, "MALKODU", "E1");
    typeCell(window, 0, "TUTAR", "90000000000000");  // Enter on the amount appends the next line
    typeCell(window, 1, "MALKODU", "E1");
    typeCell(window, 1, "TUTAR", "90000000000000");
    // Makes sure the grid took the second amount, so the refusal below comes from the sum, 9e13 +
    // 9e13 = 1.8e14, and not from a single line.
    ASSERT_EQ(window->editor().lines()[1].num("TUTAR"), 90000000000000);
    pressKey(window, Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_EQ(lastSaveMessage(r),
              QString::fromUtf8("Genel Toplam Kaydedilebilecek Sınırı Aşıyor. Kayıt Yapılmadı"));
    EXPECT_EQ(storedLines(), 0);
    EXPECT_EQ(testDatabase().scalar(QStringLiteral("SELECT COUNT(*) FROM carihareket")).toInt(), 0);
    r.run.prompter.expectQuestion(DocumentEditorForm::closeQuestion(), Answer::No);
    window->close();
}
