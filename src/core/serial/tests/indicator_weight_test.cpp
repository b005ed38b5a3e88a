/*
 * Checks how a weight is cut out of the text an indicator sends: the sixth complete line counts,
 * its last characters are kept, and a piece of those is read as a number. The first test runs a
 * table of texts and windows straight through ExtractIndicatorWeight. The other two go through
 * ReceiveBuffer, so that split line breaks and overflow are covered together with the extraction.
 */
#include <gtest/gtest.h>

#include "serial/indicator_weight.h"
#include "serial/receive_buffer.h"

using namespace zitra::serial;

namespace {

// `lines` complete lines ending in CR LF, then `tail` still arriving.
QString received(int lines, const QString& line, const QString& tail = {}) {
    QString text;
    for (int i = 0; i < lines; ++i) text += line + QLatin1String("\r\n");
    return text + tail;
}

struct Case {
    const char* name;
    QString received;
    WeightWindow window;
    QString kept;
    QString text;
    std::optional<double> weight;
};

}  // namespace

// A window reads as keep, start, length. With {10, 3, 6} the 14 characters of "ST,GS,  1250kg" are
// cut to the last 10, "S,  1250kg", and 6 characters from the third, counted from 1, give "
// 1250", so 1250.
TEST(ExtractIndicatorWeight, cutsTheWeightOutOfTheSixthCompleteLine) {
    const QString scale = QStringLiteral("ST,GS,  1250kg");
    const Case cases[] = {
        {"the usual line", received(6, scale), {10, 3, 6}, "S,  1250kg", "  1250", 1250},
        {"start 1 is no number", received(6, scale), {10, 1, 6}, "S,  1250kg", "S,  12", std::nullopt},
        {"start 0 counts as 1", received(6, scale), {10, 0, 6}, "S,  1250kg", "S,  12", std::nullopt},
        {"five lines give nothing", received(5, scale), {10, 3, 6}, "", "", std::nullopt},
        {"a sixth line not yet ended gives nothing",
         received(5, scale, scale),
         {10, 3, 6},
         "",
         "",
         std::nullopt},
        {"more lines: the sixth counts",
         received(5, "ST,GS,   900kg") + received(3, scale),
         {10, 3, 6},
         "S,  1250kg",
         "  1250",
         1250},
        {"keep longer than the line keeps it all", received(6, scale), {40, 7, 6}, scale, "  1250", 1250},
        {"keep 0 keeps nothing", received(6, scale), {0, 3, 6}, "", "", std::nullopt},
        {"start beyond the kept part", received(6, scale), {10, 11, 6}, "S,  1250kg", "", std::nullopt},
        {"numbers are rounded", received(6, scale), {9.6, 2.6, 5.6}, "S,  1250kg", "  1250", 1250},
        {"garbage", received(6, "#?!x%&/()=+*"), {10, 3, 6}, "!x%&/()=+*", "%&/()=", std::nullopt},
        {"an unstable mark is not tested",
         received(6, "US,GS,  1250kg"),
         {10, 3, 6},
         "S,  1250kg",
         "  1250",
         1250},
        {"a negative weight", received(6, "ST,GS, -1250kg"), {10, 3, 6}, "S, -1250kg", " -1250", -1250},
        {"empty lines", received(6, ""), {10, 3, 6}, "", "", std::nullopt},
    };
    for (const Case& c : cases) {
        const IndicatorReading reading = ExtractIndicatorWeight(c.received, c.window);
        EXPECT_EQ(reading.kept, c.kept) << c.name;
        EXPECT_EQ(reading.text, c.text) << c.name;
        EXPECT_EQ(reading.weight, c.weight) << c.name;
    }
}

TEST(ExtractIndicatorWeight, aCrLfSplitAcrossReadsIsOneBreak) {
    ReceiveBuffer buffer;
    for (int i = 0; i < 6; ++i) {
        buffer.append("ST,GS,  1250kg\r");
        buffer.append("\n");
    }
    // Every CR ends one read and its LF opens the next. Counted as two breaks, they would put
    // empty lines between the real ones and the sixth line would be a wrong one.
    const IndicatorReading reading = ExtractIndicatorWeight(buffer.text(), {10, 3, 6}, buffer.overflowed());
    EXPECT_EQ(reading.weight, 1250);
}

TEST(ExtractIndicatorWeight, aLineOver64KiBBetweenTicksGivesNoReading) {
    ReceiveBuffer buffer;
    buffer.append(QByteArray(ReceiveBuffer::kLimit + 10, 'x'));
    // Six good lines after the overlong one do not bring the reading back: the overflow mark stays
    // until clear(), and passing it on is what suppresses the weight.
    for (int i = 0; i < 6; ++i) buffer.append("ST,GS,  1250kg\r\n");
    EXPECT_TRUE(buffer.overflowed());
    EXPECT_FALSE(ExtractIndicatorWeight(buffer.text(), {10, 3, 6}, buffer.overflowed()).weight);
    buffer.clear();
    for (int i = 0; i < 6; ++i) buffer.append("ST,GS,  1250kg\r\n");
    EXPECT_EQ(ExtractIndicatorWeight(buffer.text(), {10, 3, 6}, buffer.overflowed()).weight, 1250);
}
