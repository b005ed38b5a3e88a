/*
 * Checks the arithmetic on CalculatorState alone, then the window on top of it with typed and
 * clicked keys.
 */
#include "calculator/calculator.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <memory>

#include "testing/widget_helpers.h"

namespace zitra::calculator {
namespace {

TEST(CalculatorTest, keysWorkAsOnAPocketCalculator) {
    const struct {
        const char* keys;
        const char* display;
    } cases[] = {
        {"12+7=", "19"},  {"2*3+4=", "10"}, {"1.5*2=", "3"}, {"10/4=", "2.5"}, {"7-10=", "-3"},
        {"5/0=", "Hata"}, {"9C", "0"},      {"1..2", "1.2"}, {"3+*2=", "6"},   {".5+1=", "1.5"},
    };
    for (const auto& c : cases) {
        // Names the key sequence in a failure message, since the cases share one assertion.
        SCOPED_TRACE(c.keys);
        // A fresh state per case, so no result or pending operation carries over.
        CalculatorState state;
        for (const char key : std::string(c.keys)) state.press(QString(QLatin1Char(key)));
        EXPECT_EQ(state.display(), QString::fromLatin1(c.display));
    }
}

TEST(CalculatorTest, theWindowTakesTypedKeysAndClickedButtons) {
    std::unique_ptr<QWidget> window(createCalculator(nullptr));
    window->show();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Hesap Makinası"));
    EXPECT_TRUE(window->isWindow());
    auto* display = testing::widget<QLineEdit>(window.get(), QStringLiteral("edtGosterge"));
    testing::typeText(window.get(), QStringLiteral("12,5*2"));  // a comma counts as the decimal point
    testing::pressKey(window.get(), Qt::Key_Return);
    EXPECT_EQ(display->text(), QStringLiteral("25"));
    // The 25 left by Enter becomes the left operand of +, so a result is carried on without
    // retyping it: 25+1 gives 26.
    for (const char* key : {"btnTus+", "btnTus1", "btnTus="})
        testing::click(window.get(), QString::fromLatin1(key));
    EXPECT_EQ(display->text(), QStringLiteral("26"));
    // Escape acts as C.
    testing::pressKey(window.get(), Qt::Key_Escape);
    EXPECT_EQ(display->text(), QStringLiteral("0"));
}

}  // namespace
}  // namespace zitra::calculator
