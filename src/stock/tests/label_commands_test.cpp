#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>

#include "browse/browser_widget.h"
#include "shell/command_requests.h"
#include "shell/command_run.h"
#include "stock/bulk_price_window.h"
#include "stock/changed_prices_window.h"
#include "stock/list_card_commands.h"
#include "stock/price_document_list.h"
#include "stock/stock_card_form.h"
#include "stock/stock_list_window.h"
#include "stock/stock_pick_list.h"
#include "stock/stock_price_forms.h"
#include "stock_test_support.h"
#include "testing/widget_helpers.h"
#include "ui/date_box.h"

namespace zitra::stock::test {
namespace {

using L = session::TSirketBilgileri;
using zitra::testing::widget;

// What a label command handed the label screen: the flags raised and the rows, as the screen reads them.
struct Opening {
    // Flags are kept as pointers to members, so a test can compare which fields were raised and
    // not just how many.
    std::vector<double L::*> raised;
    std::vector<QVariantMap> rows;
    QWidget* source = nullptr;
};

// The order matters: raised flags are collected in this order and compared as a vector. The three
// kinds come first, which is why an expectation is written as kind and then source.
const std::vector<double L::*>& everyLabelFlag() {
    static const std::vector<double L::*> flags{&L::LabelKindBarcode,
                                                &L::LabelKindShelf,
                                                &L::LabelKindScale,
                                                &L::LabelGroupBarcode,
                                                &L::LabelGroupShelf,
                                                &L::LabelFromStockCard,
                                                &L::LabelFromStockList,
                                                &L::LabelFromPriceList,
                                                &L::LabelFromPriceListGroupBarcode,
                                                &L::LabelFromPriceListGroupShelf,
                                                &L::LabelFromPriceChangeGroupBarcode,
                                                &L::LabelFromPriceChangeGroupShelf,
                                                &L::LabelFromPurchaseInvoice};
    return flags;
}

class LabelCommands : public ::testing::Test {
  protected:
    // The context comes first because the forms, the clock and the session data used below belong
    // to it. The day is pinned to the FDTARIH of the two cards, so the result does not depend on
    // the day the test runs.
    void SetUp() override {
        run = makeContext();
        zitra::testing::clearTables({"fiyatdetay", "fiyatana"});
        run->clock.setToday(QDate(2024, 3, 10));
        registerStockCardForms(run->context.forms());
        registerStockPriceForms(run->context.forms());
        // The label screen as far as these windows need it: what it was opened with. Closing it clears the
        // flags as the real one does.
        zitra::testing::registerFormTakingAnyRequest(
            run->context.forms(), kLabelScreen, [this](session::FormContext& ctx, const std::any& request) {
                Opening opening;
                // The flags are read while the screen is being opened, since closing clears them
                // and a later look would find nothing.
                for (const auto flag : everyLabelFlag())
                    if (session::isOn(ctx.sirketBilgileri().*flag))
                        opening.raised.push_back(flag);
                // The pointer form of any_cast gives null for a request of another type, so a
                // wrong request fails the expectation instead of throwing.
                const auto* handed = std::any_cast<shell::LabelScreenRequest>(&request);
                EXPECT_NE(handed, nullptr);
                // The request carries a function and not the rows themselves; calling it here
                // takes the rows as they stand at opening.
                if (handed && handed->lines)
                    opening.rows = handed->lines();
                opening.source = handed ? handed->source.data() : nullptr;
                openings.push_back(opening);
                // The fixture keeps ownership of the widget and the form system gets a bare
                // pointer, so the screen stays alive until TearDown.
                screens.emplace_back(new QWidget);
                return screens.back().get();
            });
        // The two cards differ in every price, and LİMON has a second price of 0, so a mixed-up
        // row or column shows in the values.
        for (const auto& [code, name, price1, price2, card1] :
             {std::tuple{"A1", "ELMA", 12.5, 13.0, 11.0}, std::tuple{"B2", "LİMON", 1250.0, 0.0, 7.25}})
            db().exec(
                "INSERT INTO stok (SIRKOD, KODU, ADI, RENK_KODU, SFIYAT1TEMP, SFIYAT2TEMP, SFIYAT1, FDTARIH) "
                "VALUES (?, ?, ?, 'Aktif', ?, ?, ?, '2024-03-10')",
                {company(), code, QString::fromUtf8(name), price1, price2, card1});
    }
    // The window goes before the context that its forms were opened from. It is held in a
    // QPointer, so after a test has deleted it the pointer is null and this delete does nothing.
    void TearDown() override {
        delete window;
        screens.clear();
    }
    db::Database& db() { return zitra::testing::testDatabase(); }
    // The open screen closes: the next command may open one again.
    void closeScreen() {
        for (const auto flag : everyLabelFlag()) run->context.sirketBilgileri().*flag = 0;
        run->context.sirketBilgileri().LabelScreenOpen = 0;
    }
    // Keeps the order of the rows, so comparing the result checks the order as well as the
    // selection.
    static QStringList codesOf(const std::vector<QVariantMap>& rows, const char* column) {
        QStringList codes;
        for (const QVariantMap& row : rows) codes << row.value(column).toString();
        return codes;
    }
    struct Case {
        const char* command;
        double L::*kind;
        double L::*source;
        QStringList codes;
    };
    // Each command raises its kind and source and hands its rows; a second one while the screen stands says
    // so and opens nothing.
    void runCases(const std::vector<Case>& cases, const char* codeColumn) {
        // A failed ASSERT leaves runCases only; the calling test carries on with its next
        // statement.
        for (const Case& c : cases) {
            SCOPED_TRACE(c.command);
            // Records of the previous case are dropped, so the size check counts this command's
            // openings alone.
            openings.clear();
            auto* action = widget<QAction>(window, c.command);
            ASSERT_TRUE(action->isEnabled());
            action->trigger();
            ASSERT_EQ(openings.size(), 1u);
            // The whole vector is compared, so a flag left standing from an earlier command fails
            // the case just as a missing one does.
            EXPECT_EQ(openings[0].raised, (std::vector<double L::*>{c.kind, c.source}));
            EXPECT_EQ(codesOf(openings[0].rows, codeColumn), c.codes);
            EXPECT_EQ(openings[0].source, window.data());
            EXPECT_EQ(run->context.sirketBilgileri().LabelScreenOpen, 1);
            // Messages from the first trigger are cleared so that the list below holds just the
            // answer to the second.
            run->prompter.clearRecorded();
            action->trigger();
            EXPECT_EQ(openings.size(), 1u);
            EXPECT_EQ(run->prompter.messageTexts(), QStringList{shell::kLabelScreenOpenMessage});
            closeScreen();
        }
    }

    std::unique_ptr<zitra::testing::TestContext> run;
    std::vector<Opening> openings;
    std::vector<std::unique_ptr<QWidget>> screens;
    QPointer<QWidget> window;
};

TEST_F(LabelCommands, theStockCardListAndTheBulkPriceChangeHandTheCurrentOrEveryListedCard) {
    // Both windows offer the same four commands with the same flags, so one table of cases serves
    // them.
    for (const char* list : {kStockCardListClass, kBulkPriceClass}) {
        SCOPED_TRACE(list);
        window = run->context.forms().open(QString::fromLatin1(list));
        ASSERT_NE(window, nullptr);
        auto* browser = window->findChild<browse::BrowserWidget*>();
        ASSERT_EQ(browser->rows().size(), 2u);
        // The row is looked up by code because the test does not rely on the order in which the
        // window lists its cards.
        const int second = codesOf(browser->rows(), "KODU").indexOf("B2");
        browser->setCurrentIndex(second);
        // Single commands hand over the current card B2, group commands the codes exactly as the
        // browser lists them.
        runCases(
            {{"BarkodYazdir", &L::LabelKindBarcode, &L::LabelFromStockList, {"B2"}},
             {"RafEtiketi", &L::LabelKindShelf, &L::LabelFromStockList, {"B2"}},
             {"GrupBarkod", &L::LabelKindBarcode, &L::LabelGroupBarcode, codesOf(browser->rows(), "KODU")},
             {"GrupEtiket", &L::LabelKindShelf, &L::LabelGroupShelf, codesOf(browser->rows(), "KODU")}},
            "KODU");
        // The screen reads the prices it shows from what was handed.
        widget<QAction>(window, "BarkodYazdir")->trigger();
        EXPECT_EQ(openings.back().rows.front().value("SFIYAT1TEMP").toDouble(), 1250);
        EXPECT_EQ(openings.back().rows.front().value("SFIYAT2TEMP").toDouble(), 0);
        closeScreen();
        // Deleting the window sets the QPointer to null, and the next round starts with a new
        // window.
        delete window;
    }
}

TEST_F(LabelCommands, theChangedPriceListHandsEveryListedCard) {
    window = run->context.forms().open(QString::fromLatin1(kChangedPricesClass));
    // Both cards have 10 March as FDTARIH, so a start date of 1 March takes in both.
    widget<zitra::ui::DateBox>(window, "tarih1")->setDate(QDate(2024, 3, 1));
    zitra::testing::click(window, "Listele");
    runCases({{"GrupBarkod", &L::LabelKindBarcode, &L::LabelFromPriceChangeGroupBarcode, {"A1", "B2"}},
              {"GrupEtiket", &L::LabelKindShelf, &L::LabelFromPriceChangeGroupShelf, {"A1", "B2"}}},
             "KODU");
}

TEST_F(LabelCommands, thePriceDocumentListHandsTheCurrentOrEveryListedLine) {
    // Both lines belong to document 1 and differ in position and code, so a single command must
    // pick A1 and a group command must list A1 before B2.
    for (const auto& [sira, code] : {std::pair{1, "A1"}, std::pair{2, "B2"}})
        db().exec(
            "INSERT INTO fiyatdetay (SIRKOD, FISTUR, FISNO, MAKBUZNO, SIRA, FISTAR, MALKODU, MALADI, "
            "YSFIYAT1TEMP, YSFIYAT2TEMP) VALUES (?, 22, 1, 101, ?, '2024-03-01', ?, 'ELMA', 5.125, 6)",
            {company(), sira, code});
    window = run->context.forms().open(QString::fromLatin1(kPriceDocumentListClass));
    auto* browser = window->findChild<browse::BrowserWidget*>();
    browser->setCurrentIndex(0);
    runCases({{"BarkodYazdir", &L::LabelKindBarcode, &L::LabelFromPriceList, {"A1"}},
              {"RafEtiketi", &L::LabelKindShelf, &L::LabelFromPriceList, {"A1"}},
              {"GrupBarkod", &L::LabelKindBarcode, &L::LabelFromPriceListGroupBarcode, {"A1", "B2"}},
              {"GrupRafEtiketi", &L::LabelKindShelf, &L::LabelFromPriceListGroupShelf, {"A1", "B2"}}},
             "MALKODU");
    widget<QAction>(window, "BarkodYazdir")->trigger();
    // 5.125 has an exact binary form, so a plain equality is enough here.
    EXPECT_EQ(openings.back().rows.front().value("YSFIYAT1TEMP").toDouble(), 5.125);
    EXPECT_EQ(openings.back().rows.front().value("YSFIYAT2TEMP").toDouble(), 6);
}

TEST_F(LabelCommands, theStockCardHandsTheCardShownAndNotWhileOnlyViewed) {
    window = run->context.forms().open(QString::fromLatin1(kStockCardClass),
                                       std::any(QVariantMap{{"KODU", "A1"}, {"mode", "change"}}));
    ASSERT_NE(window, nullptr);
    auto* button = widget<QPushButton>(window, "BarkodYazdir");
    EXPECT_EQ(button->text(), "Barkod Yazdır");
    // What the user typed and has not saved yet is what the label shows.
    zitra::testing::replaceText(widget<QLineEdit>(window, "ADI"), "ELMA YENİ");
    zitra::testing::click(button);
    ASSERT_EQ(openings.size(), 1u);
    EXPECT_EQ(openings[0].raised, (std::vector<double L::*>{&L::LabelKindBarcode, &L::LabelFromStockCard}));
    ASSERT_EQ(openings[0].rows.size(), 1u);
    EXPECT_EQ(openings[0].rows[0].value("KODU").toString(), "A1");
    EXPECT_EQ(openings[0].rows[0].value("ADI").toString(), "ELMA YENİ");
    // The untouched price still comes from the stored card, next to the name that was just typed.
    EXPECT_EQ(openings[0].rows[0].value("SFIYAT1").toDouble(), 11);
    run->prompter.clearRecorded();
    zitra::testing::click(button);
    EXPECT_EQ(run->prompter.messageTexts(), QStringList{shell::kLabelScreenOpenMessage});
    EXPECT_EQ(openings.size(), 1u);
    closeScreen();
    // The window for changing is removed before the same card is opened for viewing.
    delete window;

    window = run->context.forms().open(QString::fromLatin1(kStockCardClass),
                                       std::any(QVariantMap{{"KODU", "A1"}, {"mode", "view"}}));
    EXPECT_FALSE(widget<QPushButton>(window, "BarkodYazdir")->isEnabled());
}

}  // namespace
}  // namespace zitra::stock::test
