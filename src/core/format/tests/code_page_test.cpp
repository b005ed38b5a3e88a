/*
 * Checks the conversion between QString and the single-byte code pages 1254 and 857 in both
 * directions. The Turkish letters are compared with their byte values, then whole texts go out and
 * back. The remaining tests cover characters and bytes without a counterpart, and a text long
 * enough to show a conversion that stops early.
 */
#include "format/code_page.h"

#include <gtest/gtest.h>

using zitra::format::CodePage;
using zitra::format::fromCodePage;
using zitra::format::toCodePage;

namespace {

struct Letter {
    const char* letter;
    unsigned char cp1254;
    unsigned char cp857;
};

// The letters are UTF-8 bytes in the source, hence fromUtf8 below; each has a different byte in
// the two code pages.
const Letter kTurkishLetters[] = {
    {"ğ", 0xF0, 0xA7}, {"Ğ", 0xD0, 0xA6}, {"ü", 0xFC, 0x81}, {"Ü", 0xDC, 0x9A},
    {"ş", 0xFE, 0x9F}, {"Ş", 0xDE, 0x9E}, {"ı", 0xFD, 0x8D}, {"İ", 0xDD, 0x98},
    {"ö", 0xF6, 0x94}, {"Ö", 0xD6, 0x99}, {"ç", 0xE7, 0x87}, {"Ç", 0xC7, 0x80},
};

}  // namespace

TEST(CodePage, turkishLettersHaveTheirSingleByteValues) {
    for (const auto& l : kTurkishLetters) {
        const QString letter = QString::fromUtf8(l.letter);
        EXPECT_EQ(toCodePage(letter, CodePage::Windows1254), QByteArray(1, char(l.cp1254))) << l.letter;
        EXPECT_EQ(toCodePage(letter, CodePage::Dos857), QByteArray(1, char(l.cp857))) << l.letter;
        EXPECT_EQ(fromCodePage(QByteArray(1, char(l.cp1254)), CodePage::Windows1254), letter) << l.letter;
        EXPECT_EQ(fromCodePage(QByteArray(1, char(l.cp857)), CodePage::Dos857), letter) << l.letter;
    }
}

TEST(CodePage, textRoundTripsThroughBothCodePages) {
    const QString text = QStringLiteral("ÇİFTÇİ ŞÜKRÜ AĞAÇ, ılık 12,50 TL\r\n");
    for (const CodePage cp : {CodePage::Windows1254, CodePage::Dos857}) {
        const QByteArray bytes = toCodePage(text, cp);
        // The characters here are one UTF-16 unit each, so byte count and text length must agree.
        EXPECT_EQ(bytes.size(), text.size());
        EXPECT_EQ(fromCodePage(bytes, cp), text);
    }
}

TEST(CodePage, characterACodePageCannotHoldBecomesAQuestionMark) {
    // "→" and "中" exist in neither; the emoji is two UTF-16 units but one character.
    const QString text = QStringLiteral("a→b中ş😀c");
    // The emoji's surrogate pair must give one question mark, not two.
    EXPECT_EQ(toCodePage(text, CodePage::Windows1254), QByteArray("a?b?\xFE?c"));
    EXPECT_EQ(toCodePage(text, CodePage::Dos857), QByteArray("a?b?\x9F?c"));
    // 0x81 is undefined in 1254; the bytes around it still convert.
    EXPECT_EQ(fromCodePage(QByteArray("x\x81\xFD"), CodePage::Windows1254), QStringLiteral("x?ı"));
}

TEST(CodePage, longTextConvertsWhole) {
    // The arrow stands last, so its question mark proves that the conversion reached the end.
    const QString text = QStringLiteral("ğ").repeated(10000) + QStringLiteral("→");
    const QByteArray bytes = toCodePage(text, CodePage::Windows1254);
    ASSERT_EQ(bytes.size(), 10001);
    EXPECT_EQ(bytes.back(), '?');
    // The last character is left out because it comes back as a question mark, not as the arrow.
    EXPECT_EQ(fromCodePage(bytes, CodePage::Windows1254).left(10000), QStringLiteral("ğ").repeated(10000));
}
