// The fulfilment window and the request and plan browsers driven headless as a user does: what they list,
// a supplied quantity typed and posted, a line another window changed meanwhile, and the editors they open.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "card_form/invalid_number.h"
#include "planning/fulfilment_lines.h"
#include "planning/request_browsers.h"
#include "planning/request_forms.h"
#include "request_fixture.h"
#include "testing/test_context.h"
#include "testing/widget_helpers.h"
#include "text/source_text.h"
#include "ui/date_box.h"

using namespace zitra::planning;
using namespace zitra::planning::test;
using namespace zitra::testing;
using zitra::text::s;

namespace {

struct RequestBrowserRun {
    RequestFixture requests;
    TestContext run;

    RequestBrowserRun() {
        clearTables({"isyeritanimi", "bolumtanimi", "deprtman"});
        testDatabase().exec(s("INSERT INTO isyeritanimi (SIRKOD, KODU, ADI) VALUES (?, 3, 'ATÖLYE')"),
                            {company()});
        testDatabase().exec(s("INSERT INTO bolumtanimi (SIRKOD, KODU, ADI) VALUES (?, 4, 'KESİM')"),
                            {company()});
        testDatabase().exec(
            s("INSERT INTO deprtman (SIRKOD, KODU, ADI) VALUES (?, 1, 'ÜRETİM'), (?, 2, 'DEPO')"),
            {company(), company()});
        testDatabase().exec(s("DELETE FROM `user` WHERE SIRKOD = ? AND KODU = '1'"), {company()});
        testDatabase().exec(s("INSERT INTO `user` (SIRKOD, KODU, ADI) VALUES (?, '1', 'AYŞE')"), {company()});
        run.logInAdministrator();
        run.session.SirketBilgileri.DONEM = 1;
        run.session.SirketBilgileri.DONEMKODU = 1;
        registerRequestForms(run.context.forms());
    }
    ~RequestBrowserRun() { deleteOwnerlessWindows(); }

    // A saved request of 20 VD and 5 SM.
    double savedRequest() {
        auto editor = requests.numbered();
        const double number = editor->header().num("FISNO");
        requestLine(*editor, "VD", 20);
        requestLine(*editor, "SM", 5);
        EXPECT_TRUE(zitra::documents::slipSave(*editor, requests.services()).done());
        return number;
    }

    QString lastMessage() const {
        return run.prompter.messages().isEmpty() ? QString() : run.prompter.messages().last().text;
    }
};

// The slips' month in the two date boxes.
void slipMonth(QWidget* window) {
    widget<zitra::ui::DateBox>(window, s("DateTimePicker1"))->setDate(QDate(2026, 3, 1));
    widget<zitra::ui::DateBox>(window, s("DateTimePicker2"))->setDate(QDate(2026, 3, 31));
}

void chooseEntry(QWidget* window, const char* box, const char* text) {
    auto* combo = widget<QComboBox>(window, s(box));
    const int index = combo->findText(QString::fromUtf8(text));
    ASSERT_GE(index, 0) << box;
    combo->setCurrentIndex(index);
}

// The fulfilment window listing the open lines of the slips' month, workplace, section and department.
QWidget* listedFulfilment(RequestBrowserRun& r) {
    QWidget* window = showRegistered(r.run.context, s("Ttalepkarsilama"));
    slipMonth(window);
    chooseEntry(window, "isyeri", "ATÖLYE");
    chooseEntry(window, "bolum", "KESİM");
    chooseEntry(window, "Departman", "ÜRETİM");
    click(window, s("Listele"));
    return window;
}

// What a view tells on Qt's own channel while a test runs of an editor it was asked to close and does not
// know.
class QtWarnings {
  public:
    QtWarnings() {
        collected().clear();
        previous_ =
            qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
                if ((type == QtWarningMsg || type == QtCriticalMsg) &&
                    text.contains(QLatin1String("closeEditor")))
                    collected() << text;
            });
    }
    ~QtWarnings() { qInstallMessageHandler(previous_); }
    QtWarnings(const QtWarnings&) = delete;
    QtWarnings& operator=(const QtWarnings&) = delete;
    QStringList texts() const { return collected(); }

  private:
    static QStringList& collected() {
        static QStringList texts;
        return texts;
    }
    QtMessageHandler previous_ = nullptr;
};

constexpr int kSuppliedColumn = 8;
constexpr int kRemainingColumn = 9;

}  // namespace

TEST(FulfilmentWindow, asksForEachChoiceInTurnBeforeListing) {
    RequestBrowserRun r;
    r.savedRequest();
    QWidget* window = showRegistered(r.run.context, s("Ttalepkarsilama"));
    click(window, s("Listele"));
    EXPECT_EQ(r.lastMessage(), s("İş Yeri Seçmelisiniz"));
    chooseEntry(window, "isyeri", "ATÖLYE");
    click(window, s("Listele"));
    EXPECT_EQ(r.lastMessage(), s("Bölüm Seçmelisiniz"));
    chooseEntry(window, "bolum", "KESİM");
    click(window, s("Listele"));
    EXPECT_EQ(r.lastMessage(), s("Departman Seçmelisiniz"));
    chooseEntry(window, "Departman", "DEPO");
    click(window, s("Listele"));
    EXPECT_EQ(r.lastMessage(), s("Belirtilen aralıkta fiş  bulunamadı"));
    EXPECT_EQ(shownRowCount(widget<QTableView>(window, s("cxGrid1"))), 0);
}

TEST(FulfilmentWindow, aTypedSuppliedQuantityIsWrittenWithTheSlipStatus) {
    RequestBrowserRun r;
    const double number = r.savedRequest();
    QWidget* window = listedFulfilment(r);
    auto* grid = widget<QTableView>(window, s("cxGrid1"));
    ASSERT_EQ(shownRowCount(grid), 2);
    EXPECT_EQ(shownText(grid, 0, 4), s("VİDA"));
    // A comma is the decimal mark users type.
    typeIntoCell(grid, 0, kSuppliedColumn, s("8,5"));
    grid->setCurrentIndex(grid->model()->index(1, kSuppliedColumn));
    EXPECT_DOUBLE_EQ(stored("talepdetay", "TEMINEDILEN_MIKTAR", number, 1).toDouble(), 8.5);
    EXPECT_EQ(shownText(grid, 0, kRemainingColumn), s("11,5"));
    // The slip's status is "Kaydet"'s to set, which empties the list; the next listing still offers the open
    // lines.
    EXPECT_EQ(stored("talepfis", "DURUMU", number).toString(), s("Öneri"));
    click(window, s("Kaydet"));
    EXPECT_EQ(stored("talepfis", "DURUMU", number).toString(), s("Karşılanıyor"));
    EXPECT_EQ(shownRowCount(grid), 0);
    click(window, s("Kaydet"));
    EXPECT_EQ(r.lastMessage(), s("Ekranda Kayıt edilecek Bilgi Yok"));
    click(window, s("Listele"));
    ASSERT_EQ(shownRowCount(grid), 2);
    EXPECT_EQ(shownText(grid, 0, kSuppliedColumn), s("8,5"));
}

// The only line listed (20 asked, 8 supplied): the supplied quantity confirmed with Enter is written at once
// with the line's remainder and result; typed without Enter, "Çıkış" writes it before the window goes, and so
// does Esc, the key of "Çıkış", pressed while the quantity is being typed, the grid telling of nothing wrong.
// A window closed without "Kaydet" leaves the slip's status as it was.
TEST(FulfilmentWindow, aSuppliedQuantityIsWrittenByEnterAndByCikisOrEscWithoutAnotherRow) {
    enum class End { Enter, Cikis, Esc };
    const struct {
        const char* typed;
        End end;
        double supplied;
        double remaining;
        const char* lineResult;
    } cases[] = {{"20", End::Enter, 20, 0, "Karşılandı"},
                 {"15", End::Cikis, 15, 5, "Karsilaniyor"},
                 {"15", End::Esc, 15, 5, "Karsilaniyor"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.end));
        const QtWarnings warnings;
        RequestBrowserRun r;
        auto editor = r.requests.numbered();
        const double number = editor->header().num("FISNO");
        requestLine(*editor, "VD", 20, 8);
        ASSERT_TRUE(zitra::documents::slipSave(*editor, r.requests.services()).done());
        // The request's own save gave the slip its status from the 8 supplied.
        const QString status = stored("talepfis", "DURUMU", number).toString();
        ASSERT_EQ(status, s("Karşılanıyor"));
        QWidget* window = listedFulfilment(r);
        auto* grid = widget<QTableView>(window, s("cxGrid1"));
        ASSERT_EQ(shownRowCount(grid), 1);
        if (c.end == End::Enter) {
            typeIntoCell(grid, 0, kSuppliedColumn, s(c.typed));
            EXPECT_EQ(shownText(grid, 0, kRemainingColumn), s("0"));
        } else {
            grid->setFocus(Qt::OtherFocusReason);
            grid->setCurrentIndex(grid->model()->index(0, kSuppliedColumn));
            // The first key opens the cell's editor, the rest go into it; no Enter ends the typing.
            typeText(grid, s(c.typed).left(1));
            QLineEdit* cell = openCellEditor(grid);
            ASSERT_NE(cell, nullptr);
            typeText(cell, s(c.typed).mid(1));
            if (c.end == End::Cikis) {
                click(window, s("Cikis"));
            } else {
                pressKey(cell, Qt::Key_Escape);
                QCoreApplication::processEvents();
            }
            EXPECT_FALSE(window->isVisible());
        }
        EXPECT_DOUBLE_EQ(stored("talepdetay", "TEMINEDILEN_MIKTAR", number, 1).toDouble(), c.supplied);
        EXPECT_DOUBLE_EQ(stored("talepdetay", "KALANMIKTAR", number, 1).toDouble(), c.remaining);
        EXPECT_EQ(stored("talepdetay", "SONUC", number, 1).toString(), s(c.lineResult));
        EXPECT_EQ(stored("talepfis", "DURUMU", number).toString(), status);
        EXPECT_TRUE(warnings.texts().isEmpty()) << warnings.texts().join(s(" | ")).toStdString();
    }
}

// Enter in the grid, a quantity typed or not: the next line, one column to the right; the last column keeps
// the cursor, and so does the last line its row.
TEST(FulfilmentWindow, enterGoesOnOneColumnToTheRightOnTheNextLine) {
    RequestBrowserRun r;
    r.savedRequest();
    QWidget* window = listedFulfilment(r);
    auto* grid = widget<QTableView>(window, s("cxGrid1"));
    ASSERT_EQ(shownRowCount(grid), 2);
    typeIntoCell(grid, 0, kSuppliedColumn, s("8"));
    EXPECT_EQ(grid->currentIndex(), grid->model()->index(1, kSuppliedColumn + 1));
    const int last = grid->model()->columnCount() - 1;
    const struct {
        int row, column, toRow, toColumn;
    } cases[] = {{0, 0, 1, 1}, {1, 3, 1, 4}, {0, last, 0, last}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        grid->setCurrentIndex(grid->model()->index(c.row, c.column));
        pressKey(grid, Qt::Key_Return);
        EXPECT_EQ(grid->currentIndex(), grid->model()->index(c.toRow, c.toColumn));
    }
    window->close();
}

// F3, F2 and Esc, the keys of "Listele", "Kaydet" and "Çıkış", pressed in the first date and in the grid:
// F3 lists again (a line supplied elsewhere meanwhile is gone), F2 sets the slip's status from its lines and
// empties the list, Esc closes the window.
TEST(FulfilmentWindow, f3F2AndEscRunTheirCommandsFromTheDateAndFromTheGrid) {
    for (const char* focused : {"DateTimePicker1", "cxGrid1"})
        for (const Qt::Key key : {Qt::Key_F3, Qt::Key_F2, Qt::Key_Escape}) {
            SCOPED_TRACE(std::string(focused) + " " + QKeySequence(key).toString().toStdString());
            RequestBrowserRun r;
            const double number = r.savedRequest();
            QWidget* window = listedFulfilment(r);
            auto* grid = widget<QTableView>(window, s("cxGrid1"));
            ASSERT_EQ(shownRowCount(grid), 2);
            // The second line supplied elsewhere: whole for F3's listing to leave it out, in part for F2's
            // status.
            testDatabase().exec(
                s("UPDATE talepdetay SET TEMINEDILEN_MIKTAR = ?, KALANMIKTAR = MIKTAR - ? WHERE "
                  "FISNO = ? AND SIRA = 2"),
                {key == Qt::Key_F3 ? 5.0 : 1.0, key == Qt::Key_F3 ? 5.0 : 1.0, number});
            auto* target = widget<QWidget>(window, s(focused));
            target->setFocus(Qt::OtherFocusReason);
            ASSERT_TRUE(target->hasFocus());
            pressKey(target, key);
            if (key == Qt::Key_F3) {
                EXPECT_EQ(shownRowCount(grid), 1);
                EXPECT_TRUE(window->isVisible());
            } else if (key == Qt::Key_F2) {
                EXPECT_EQ(shownRowCount(grid), 0);
                EXPECT_EQ(stored("talepfis", "DURUMU", number).toString(), s("Karşılanıyor"));
                EXPECT_TRUE(window->isVisible());
            } else {
                EXPECT_FALSE(window->isVisible());
            }
            window->close();
        }
}

// A supplied quantity typed with a leading minus is a negative one, written as typed and counted as partly
// supplied; a minus typed after the figure's start is not taken.
TEST(FulfilmentWindow, aSuppliedQuantityTypedWithALeadingMinusIsWrittenAsPartlySupplied) {
    const struct {
        const char* typed;
        double supplied;
        const char* result;
        const char* slip;
    } cases[] = {{"-4", -4, "Karsilaniyor", "Karşılanıyor"}, {"4-", 4, "Karsilaniyor", "Karşılanıyor"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        RequestBrowserRun r;
        const double number = r.savedRequest();
        QWidget* window = listedFulfilment(r);
        auto* grid = widget<QTableView>(window, s("cxGrid1"));
        typeIntoCell(grid, 0, kSuppliedColumn, s(c.typed));
        EXPECT_DOUBLE_EQ(stored("talepdetay", "TEMINEDILEN_MIKTAR", number, 1).toDouble(), c.supplied);
        EXPECT_DOUBLE_EQ(stored("talepdetay", "KALANMIKTAR", number, 1).toDouble(), 20 - c.supplied);
        EXPECT_EQ(stored("talepdetay", "SONUC", number, 1).toString(), s(c.result));
        click(window, s("Kaydet"));
        EXPECT_EQ(stored("talepfis", "DURUMU", number).toString(), s(c.slip));
        window->close();
    }
}

// A figure pasted into the supplied quantity that the column cannot take, confirmed with Enter: the column's
// message, and the line keeps what it had.
TEST(FulfilmentWindow, aPastedFigureTheColumnCannotTakeIsRefusedWithItsMessage) {
    for (const char* pasted : {"abc", "1,2,3"}) {
        SCOPED_TRACE(pasted);
        RequestBrowserRun r;
        const double number = r.savedRequest();
        QWidget* window = listedFulfilment(r);
        auto* grid = widget<QTableView>(window, s("cxGrid1"));
        grid->setFocus(Qt::OtherFocusReason);
        grid->setCurrentIndex(grid->model()->index(0, kSuppliedColumn));
        pressKey(grid, Qt::Key_F2);
        QLineEdit* cell = openCellEditor(grid);
        ASSERT_NE(cell, nullptr);
        QApplication::clipboard()->setText(s(pasted));
        pressKey(cell, Qt::Key_Backspace);
        pressKey(cell, Qt::Key_V, Qt::ControlModifier);
        pressKey(cell, Qt::Key_Return);
        // The editor commits on the event loop's next turn, the refusal's message on the one after.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        EXPECT_EQ(r.lastMessage(),
                  zitra::card_form::invalidNumberMessage(s("Temin Edilen Miktar"), s(pasted)));
        EXPECT_EQ(shownText(grid, 0, kSuppliedColumn), s("0"));
        EXPECT_DOUBLE_EQ(stored("talepdetay", "TEMINEDILEN_MIKTAR", number, 1).toDouble(), 0);
        window->close();
    }
}

TEST(FulfilmentWindow, aLineChangedElsewhereSinceListingIsReadAgain) {
    RequestBrowserRun r;
    const double number = r.savedRequest();
    QWidget* window = listedFulfilment(r);
    auto* grid = widget<QTableView>(window, s("cxGrid1"));
    testDatabase().exec(s("UPDATE talepdetay SET TEMINEDILEN_MIKTAR = 3, KALANMIKTAR = 17 WHERE SIRA = 1"));
    typeIntoCell(grid, 0, kSuppliedColumn, s("8"));
    grid->setCurrentIndex(grid->model()->index(1, kSuppliedColumn));
    EXPECT_EQ(r.lastMessage(), staleLineMessage());
    EXPECT_DOUBLE_EQ(stored("talepdetay", "TEMINEDILEN_MIKTAR", number, 1).toDouble(), 3);
    EXPECT_EQ(shownText(grid, 0, kSuppliedColumn), s("3"));
}

TEST(RequestBrowser, listsEverySlipWithItsUserAndFindsTheTypedNumber) {
    RequestBrowserRun r;
    r.savedRequest();
    r.savedRequest();
    // The second slip's user is gone: it is still listed, without a name.
    testDatabase().exec(s("UPDATE talepfis SET USER = '999' WHERE FISNO = 2"));
    QWidget* window = showRegistered(r.run.context, s("Ttaleplistesi"));
    auto* grid = widget<QTableView>(window, s("cxGrid1"));
    ASSERT_EQ(shownRowCount(grid), 2);
    EXPECT_EQ(shownText(grid, 1, 5), QString());
    EXPECT_EQ(shownText(grid, 0, 5), s("AYŞE"));
    EXPECT_EQ(grid->currentIndex().row(), 1) << "opens on the last slip";
    typeText(widget<QLineEdit>(window, s("TalepNo")), s("1"));
    EXPECT_EQ(grid->currentIndex().row(), 0);
    typeText(widget<QLineEdit>(window, s("TalepNo")), s("7"));
    EXPECT_EQ(grid->currentIndex().row(), 0) << "17 is not listed";
}

TEST(RequestBrowser, duzenleOpensTheCurrentSlipAndSaysSoOnAnEmptyList) {
    RequestBrowserRun r;
    QWidget* empty = showRegistered(r.run.context, s("Turetimplanlama"));
    widget<QAction>(empty, s("Duzenle"))->trigger();
    EXPECT_EQ(r.lastMessage(), s("Ekranda Düzenlenecek Bilgi Yok"));
    empty->close();
    const double number = r.savedRequest();
    QWidget* window = showRegistered(r.run.context, s("Ttaleplistesi"));
    widget<QAction>(window, s("Duzenle"))->trigger();
    QWidget* editor = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == s("Ttalepgirisfisi") && w->isVisible())
            editor = w;
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(widget<QLineEdit>(editor, s("FISNO"))->text(), QString::number(number));
    EXPECT_EQ(shownText(widget<QTableView>(editor, s("DBGrid1")), 0, 1), s("VİDA"));
}

TEST(RequestBrowser, aSlipRemovedSinceListingOpensAnEmptyEditorThatSaysSo) {
    RequestBrowserRun r;
    r.savedRequest();
    QWidget* window = showRegistered(r.run.context, s("Ttaleplistesi"));
    testDatabase().exec(s("DELETE FROM talepdetay"));
    testDatabase().exec(s("DELETE FROM talepfis"));
    pressKey(widget<QTableView>(window, s("cxGrid1")), Qt::Key_Return);
    EXPECT_EQ(r.lastMessage(), s("Taleb Fişi Kaydı Bulunamadı !"));
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM talepfis")), 0);
}

// Esc, the key of "Çıkış  Esc", closes the request browser wherever the cursor is: in the number search or
// in the list.
TEST(RequestBrowser, escClosesTheWindowFromTheSearchFieldAndFromTheList) {
    for (const char* focused : {"TalepNo", "cxGrid1"}) {
        SCOPED_TRACE(focused);
        RequestBrowserRun r;
        r.savedRequest();
        QWidget* window = showRegistered(r.run.context, s("Ttaleplistesi"));
        auto* target = widget<QWidget>(window, s(focused));
        target->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(target->hasFocus());
        pressKey(target, Qt::Key_Escape);
        EXPECT_FALSE(window->isVisible());
    }
}
