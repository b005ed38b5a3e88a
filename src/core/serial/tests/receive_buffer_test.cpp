/*
 * Checks that ReceiveBuffer turns CR, LF and CR LF alike into one CR LF, however the reads split
 * them.
 */
#include <gtest/gtest.h>

#include "serial/receive_buffer.h"

using zitra::serial::ReceiveBuffer;

TEST(ReceiveBuffer, everyBreakIsKeptAsOneCrLf) {
    struct Case {
        const char* name;
        std::vector<QByteArray> reads;
        QString text;
    };
    const Case cases[] = {
        {"CR", {"a\rb\r"}, "a\r\nb\r\n"},
        {"LF", {"a\nb\n"}, "a\r\nb\r\n"},
        {"CR LF", {"a\r\nb\r\n"}, "a\r\nb\r\n"},
        {"CR LF split", {"a\r", "\nb\r", "\n"}, "a\r\nb\r\n"},
        {"LF CR is two breaks", {"a\n\rb"}, "a\r\n\r\nb"},
        {"CR CR is two breaks", {"a\r\rb"}, "a\r\n\r\nb"},
        {"text split", {"ST,G", "S,  12", "50kg\r\n"}, "ST,GS,  1250kg\r\n"},
    };
    for (const Case& c : cases) {
        ReceiveBuffer buffer;
        for (const QByteArray& read : c.reads) buffer.append(read);
        EXPECT_EQ(buffer.text(), c.text) << c.name;
    }
}

// clear() empties the text but not the memory of a CR at its end. Without that, the LF arriving
// next would add an empty line and shift the count of lines.
TEST(ReceiveBuffer, aCrBeforeTheTickStillSwallowsTheLfAfterIt) {
    ReceiveBuffer buffer;
    buffer.append("a\r");
    buffer.clear();
    buffer.append("\nb");
    EXPECT_EQ(buffer.text(), "b");
}
