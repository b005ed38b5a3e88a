#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>

#include "browse/browser_widget.h"
#include "session/open_requests.h"
#include "stock/price_document_list.h"
#include "stock/stock_price_forms.h"
#include "stock_test_support.h"
#include "testing/widget_helpers.h"

namespace zitra::stock::test {
namespace {

using zitra::testing::widget;

class PriceDocumentListTest : public ::testing::Test {
  protected:
    void SetUp() override {
        run = makeContext();
        zitra::testing::clearTables({"fiyatdetay", "fiyatana"});
        registerStockPriceForms(run->context.forms());
        // Document 1 has one line and document 2 has two, so the last row, C1, belongs to document
        // 2.
        addLine(1, 1, "A1", "ELMA STARKING", 2);
        addLine(2, 1, "B1", "PORTAKAL", 3);
        addLine(2, 2, "C1", "ELMA GRANNY", 2);
    }
    void TearDown() override { delete window; }
    void addLine(double fisno, double sira, const char* code, const char* name, double group) {
        zitra::testing::testDatabase().exec(
            "INSERT INTO fiyatdetay (SIRKOD, FISTUR, FISNO, MAKBUZNO, SIRA, FISTAR, MALKODU, MALADI, "
            "ANAGRUP, "
            "YSFIYAT1TEMP) VALUES (?, 22, ?, ?, ?, '2024-03-01', ?, ?, ?, 5)",
            {company(), fisno, fisno + 100, sira, code, QString::fromUtf8(name), group});
    }
    QStringList listedCodes() {
        // Column 2 holds the item code; the date is in column 0 and the document number in column
        // 1.
        return zitra::testing::shownColumn(widget<QTableView>(window, "DBGrid1"), 2);
    }
    std::unique_ptr<zitra::testing::TestContext> run;
    QPointer<QWidget> window;
};

TEST_F(PriceDocumentListTest, opensOnEveryLineByDocumentOnTheLastAndSearchesByName) {
    window = run->context.forms().open(kPriceDocumentListClass);
    EXPECT_EQ(window->windowTitle(), "Fiyat Değiştirme Belgeleri");
    EXPECT_EQ(listedCodes().size(), 3);
    EXPECT_EQ(listedCodes().first(), "A1");
    EXPECT_EQ(widget<QTableView>(window, "DBGrid1")->currentIndex().row(), 2);
    // Typed in lower case, the text must still find ELMA GRANNY, while ELMA STARKING differs after
    // the first word and drops out.
    zitra::testing::typeText(widget<QLineEdit>(window, "Edit1"), "elma gr");
    EXPECT_EQ(listedCodes(), QStringList{"C1"});
}

TEST_F(PriceDocumentListTest, theDateAndTheDocumentNumberShowAsTheScreensWriteThem) {
    window = run->context.forms().open(kPriceDocumentListClass);
    auto* model = widget<QTableView>(window, "DBGrid1")->model();
    // An ASSERT, since the cell checks below mean nothing if the columns are in another order.
    ASSERT_EQ(model->headerData(0, Qt::Horizontal).toString(), "Tarih");
    EXPECT_EQ(model->index(0, 0).data().toString(), "01.03.2024");
    EXPECT_EQ(model->index(0, 1).data().toString(), "101");
}

TEST_F(PriceDocumentListTest, theDocumentCommandsOpenTheEditor) {
    window = run->context.forms().open(kPriceDocumentListClass);
    for (const char* command : {"Ekle", "Degistir", "Incele"})
        EXPECT_TRUE(widget<QAction>(window, command)->isEnabled()) << command;
    EXPECT_TRUE(widget<QAction>(window, "ExcelAktar")->isEnabled());
}

TEST_F(PriceDocumentListTest, changeOpensTheDocumentOfTheCurrentLineForRolesThatMayChange) {
    std::vector<std::pair<session::UGTahsilat_, QString>> opened;
    std::vector<std::unique_ptr<QWidget>> editors;
    zitra::testing::registerFormTakingAnyRequest(
        run->context.forms(), kPriceDocumentEditorClass, [&](session::FormContext&, const std::any& request) {
            // The value form of any_cast throws for a request of another type, so the list must
            // hand over exactly this pair.
            opened.push_back(std::any_cast<std::pair<session::UGTahsilat_, QString>>(request));
            editors.emplace_back(new QWidget);
            return editors.back().get();
        });
    window = run->context.forms().open(kPriceDocumentListClass);
    // The role is changed while the window is open, first to N and then to S. The command must
    // therefore read it when it is triggered and not when the window is built.
    run->context.sirketBilgileri().YETKI = "N";
    widget<QAction>(window, "Degistir")->trigger();
    EXPECT_EQ(run->prompter.messageTexts(), QStringList{"Değiştirme Yetkiniz Yok"});
    EXPECT_TRUE(opened.empty());
    run->context.sirketBilgileri().YETKI = "S";
    widget<QAction>(window, "Degistir")->trigger();
    // Adding needs no current line: its request has OpenExisting off and carries the document type
    // 22.
    widget<QAction>(window, "Ekle")->trigger();
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_TRUE(opened[0].first.OpenExisting);
    // The list opens on its last row, so changing without choosing a line takes document 2.
    EXPECT_EQ(opened[0].first.FISNO, 2);
    EXPECT_EQ(opened[0].first.FATNO, 102);
    EXPECT_EQ(opened[0].second, "change");
    EXPECT_FALSE(opened[1].first.OpenExisting);
    EXPECT_EQ(opened[1].first.FISTUR, 22);
    EXPECT_EQ(run->context.sirketBilgileri().ReceiptListRefresh, 1);
    // The window goes while the local records and editors still exist, because the registered form
    // refers to them. TearDown then finds a null pointer.
    delete window;
}

}  // namespace
}  // namespace zitra::stock::test
