// Clicks in the invoice's line grid, leaving the grid, and leaving the header's list fields, driven as a user
// does.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>
#include <functional>

#include "documents/family/document_editor_form.h"
#include "documents/family/lines_model.h"
#include "documents/sales-invoice/sales_invoice.h"
#include "documents/sales-invoice/tests/invoice_window_run.h"
#include "session/form_registry.h"
#include "testing/test_context.h"
#include "testing/test_database.h"
#include "testing/widget_helpers.h"

using namespace zitra::documents;
using namespace zitra::documents::test;
using zitra::testing::pressKey;
using zitra::testing::testDatabase;
using zitra::testing::widget;

namespace {

// The customer 120 and the items E1 and P1, and the window open.
struct GridFocusRun : InvoiceWindowRun {
    DocumentEditorForm* window = nullptr;

    // `seed` adds rows the window reads as it opens.
    explicit GridFocusRun(const std::function<void()>& seed = {}) {
        testDatabase().exec(QStringLiteral("INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, DOVIZCINSI, SATIS) "
                                           "VALUES (?, 120, 'PORTAKAL LTD', 'TL', 1)"),
                            {company()});
        testDatabase().exec(QStringLiteral("INSERT INTO stok (SIRKOD, KODU, ADI, SIRA, SFIYAT1, KDV, BIRIM) "
                                           "VALUES (?, 'E1', 'ELMA', 1, 10, 0, 'KG'), "
                                           "(?, 'P1', 'PORTAKAL', 2, 4, 0, 'KG')"),
                            {company(), company()});
        if (seed)
            seed();
        window = open();
    }

    LinesModel* model() const { return window->linesModel(); }
    QModelIndex cell(int row, const char* field) const {
        return model()->index(row, model()->columnOf(field));
    }
    const DocRow& line(int row) const { return window->editor().lines()[std::size_t(row)]; }

    void enterAccount() { test::enterAccount(window, "120"); }
    QLineEdit* typeInto(int row, const char* field, const QString& text) {
        return test::typeInto(window, row, field, text);
    }
    void typeCell(int row, const char* field, const QString& text) {
        test::typeCell(window, row, field, text);
    }
    void clickCell(int row, const char* field) {
        QTableView* grid = window->grid();
        grid->scrollTo(cell(row, field));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell(row, field)).center());
        QApplication::processEvents();
    }
    // Two complete lines: E1 3 x 10 and P1 2 x 4.
    void twoLines() {
        enterAccount();
        typeCell(0, "MALKODU", "E1");
        typeCell(0, "MIKTAR", "3");
        typeCell(0, "TUTAR", "30");
        typeCell(1, "MALKODU", "P1");
        typeCell(1, "MIKTAR", "2");
        typeCell(1, "TUTAR", "8");
    }
};

}  // namespace

TEST(InvoiceGridFocus, aClickFinishesTheTypedCellWhereverItLands) {
    // Whatever cell is clicked, the quantity being typed is finished: its amount and the footer follow at
    // once, so a line is never left with an amount that does not match its quantity.
    for (const char* clicked : {"ACIKLAMA", "TUTAR", "MALADI"}) {
        SCOPED_TRACE(clicked);
        GridFocusRun r;
        r.twoLines();
        ASSERT_EQ(r.window->editor().lines().size(), 3u);
        r.typeInto(0, "MIKTAR", "5");
        r.clickCell(0, clicked);
        EXPECT_DOUBLE_EQ(r.line(0).num("MIKTAR"), 5);
        EXPECT_DOUBLE_EQ(r.line(0).num("TUTAR"), 50);
        EXPECT_EQ(footer(r.window, "Moneyedit1"), "58,00");
        // The click only finished the cell: the grid stands on the clicked cell and no line was added.
        EXPECT_EQ(r.window->grid()->currentIndex(), r.cell(0, clicked));
        EXPECT_EQ(r.window->editor().lines().size(), 3u);
    }
}

TEST(InvoiceGridFocus, aClickOnAnotherLineIsNoEnterOnTheClickedCell) {
    GridFocusRun r;
    r.twoLines();
    r.typeInto(0, "MIKTAR", "4");
    // The amount of the last complete line: an Enter there would append a line and move to it.
    r.clickCell(1, "TUTAR");
    EXPECT_DOUBLE_EQ(r.line(0).num("TUTAR"), 40);
    EXPECT_EQ(r.window->grid()->currentIndex(), r.cell(1, "TUTAR"));
    EXPECT_EQ(r.window->editor().lines().size(), 3u);
    EXPECT_EQ(footer(r.window, "Moneyedit1"), "48,00");
}

TEST(InvoiceGridFocus, leavingTheGridFromAnAmountColumnGoesBackToTheFirstLine) {
    struct Case {
        const char* column;
        int rowAfter;
    };
    for (const Case& c : {Case{"FIYATI", 0}, Case{"MIKTAR", 0}, Case{"ISK3", 0}, Case{"KDV", 0},
                          Case{"ACIKLAMA", 1}, Case{"MALKODU", 1}}) {
        SCOPED_TRACE(c.column);
        GridFocusRun r;
        r.twoLines();
        QTableView* grid = r.window->grid();
        grid->setFocus(Qt::OtherFocusReason);
        grid->setCurrentIndex(r.cell(1, c.column));
        widget<QPlainTextEdit>(r.window, "ACIKLAMA")->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        EXPECT_EQ(grid->currentIndex().row(), c.rowAfter);
        EXPECT_EQ(grid->currentIndex().column(), r.model()->columnOf(c.column));
    }
}

TEST(InvoiceGridFocus, leavingTheGridWhileTypingAPriceFinishesIt) {
    GridFocusRun r;
    r.twoLines();
    r.typeInto(1, "FIYATI", "6");
    widget<QPlainTextEdit>(r.window, "ACIKLAMA")->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(r.line(1).num("FIYATI"), 6);
    EXPECT_DOUBLE_EQ(r.line(1).num("TUTAR"), 12);
    EXPECT_EQ(footer(r.window, "Moneyedit1"), "42,00");
    EXPECT_EQ(r.window->grid()->currentIndex().row(), 0);
}

TEST(InvoiceGridFocus, leavingAListFieldStoresNoChoiceAsZeroAndChecksTheHeader) {
    for (const char* column : {"DEPOKODU", "SATICIKODU", "TGKODU"}) {
        SCOPED_TRACE(column);
        GridFocusRun r;
        r.window->editor().header().set(column, QVariant());
        auto* box = widget<QComboBox>(r.window, column);
        box->setFocus(Qt::TabFocusReason);
        // No account yet: leaving the list asks for it and goes there.
        widget<QPlainTextEdit>(r.window, "ACIKLAMA")->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        EXPECT_EQ(r.window->editor().header().value(column), QVariant(0.0));
        ASSERT_FALSE(r.run.prompter.messageTexts().isEmpty());
        EXPECT_EQ(r.run.prompter.messageTexts().last(), QString::fromUtf8("Cari Kodu Boş Geçilemez !"));
        EXPECT_EQ(QApplication::focusWidget(), widget<QLineEdit>(r.window, "FIRKOD"));
    }
}

TEST(InvoiceGridFocus, aListChoiceIsKeptAndLeavingWithAnAccountAsksNothing) {
    GridFocusRun r([] {
        testDatabase().exec(QStringLiteral("INSERT INTO ambar (SIRKOD, KODU, ADI) VALUES (?, 3, 'ANA DEPO')"),
                            {company()});
    });
    r.enterAccount();
    const qsizetype messages = r.run.prompter.messageTexts().size();
    auto* box = widget<QComboBox>(r.window, "DEPOKODU");
    box->setFocus(Qt::TabFocusReason);
    box->setCurrentIndex(box->findText(QStringLiteral("ANA DEPO")));
    emit box->activated(box->currentIndex());
    widget<QComboBox>(r.window, "SATICIKODU")->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(r.window->editor().header().num("DEPOKODU"), 3);
    EXPECT_EQ(r.run.prompter.messageTexts().size(), messages);
}

TEST(InvoiceGridFocus, theKindAndVatColumnsOfferTheirListsAndLeavingKeepsAnUnpickedValue) {
    GridFocusRun r;
    r.enterAccount();
    QTableView* grid = r.window->grid();
    struct Case {
        const char* field;
        QStringList items;
        Qt::Key key;  // pressed in the list before Enter
        QVariant stored;
    };
    const Case cases[] = {
        {"TIP", {"Malzeme", "Hizmet"}, Qt::Key_Down, QStringLiteral("Hizmet")},
        {"Kasiyeradi", {"Dahil", "Hariç"}, Qt::Key_unknown, QVariant()},  // nothing picked: stays empty
        {"Kasiyeradi", {"Dahil", "Hariç"}, Qt::Key_End, QString::fromUtf8("Hariç")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        grid->setFocus(Qt::OtherFocusReason);
        grid->setCurrentIndex(r.cell(0, c.field));
        grid->edit(r.cell(0, c.field));
        auto* list = qobject_cast<QComboBox*>(grid->indexWidget(r.cell(0, c.field)));
        ASSERT_NE(list, nullptr);
        QStringList items;
        for (int i = 0; i < list->count(); ++i) items << list->itemText(i);
        EXPECT_EQ(items, c.items);
        if (c.key != Qt::Key_unknown)
            pressKey(list, c.key);
        pressKey(list, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(r.line(0).value(c.field).toString(), c.stored.toString());
        EXPECT_EQ(grid->indexWidget(r.cell(0, c.field)), nullptr);  // the cell was finished
    }
}

// The grid clicked before the account is given: the box says so once, as the program shows it (a modal box
// whose closing gives the focus back), and the account field takes the focus. The focus the box gave back to
// the grid was once a new entry that showed the box again, over and over, until the program ended.
TEST(InvoiceGridFocus, theGridClickedBeforeTheAccountSaysSoOnceAndGoesToTheAccount) {
    GridFocusRun r;
    r.run.prompter.showBoxesModally();
    r.window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(r.window));
    r.clickCell(0, "MALKODU");
    QApplication::processEvents();
    EXPECT_EQ(r.run.prompter.messageTexts(),
              QStringList{QString::fromUtf8("Cari Hesap Kodu Boş. İşlem Yapamazsınız. Lütfen  Üst Paneldeki "
                                            "Alanları Doldurarak Enter Tuşu İle Devam Ediniz")});
    EXPECT_EQ(QApplication::focusWidget(), widget<QLineEdit>(r.window, "FIRKOD"));
    r.enterAccount();
    r.typeCell(0, "MALKODU", "E1");
    EXPECT_EQ(r.line(0).text("MALKODU"), "E1");
}
