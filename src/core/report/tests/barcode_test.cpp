/*
 * Checks encodeBarcode() for EAN-13, Code 128 and QR. The EAN-13 bars are compared with a pattern
 * that ean13Pattern() builds on its own from the digits, so the encoder is not measured against
 * itself. The other two are checked only by their guards or their shape.
 */
#include "report/barcode.h"

#include <gtest/gtest.h>

using namespace zitra::report;

namespace {

// EAN-13 from its published tables: start guard, six left digits in L or G code as the first digit
// chooses, centre guard, six right digits in R code, end guard.
QString ean13Pattern(const QString& digits) {
    static const char* L[] = {"0001101", "0011001", "0010011", "0111101", "0100011",
                              "0110001", "0101111", "0111011", "0110111", "0001011"};
    static const char* G[] = {"0100111", "0110011", "0011011", "0100001", "0011101",
                              "0111001", "0000101", "0010001", "0001001", "0010111"};
    // Each R code is the L code of the same digit with its bits inverted, and each G code is that
    // R code read backwards; an edit to one table has to keep this.
    static const char* R[] = {"1110010", "1100110", "1101100", "1000010", "1011100",
                              "1001110", "1010000", "1000100", "1001000", "1110100"};
    static const char* parity[] = {"LLLLLL", "LLGLGG", "LLGGLG", "LLGGGL", "LGLLGG",
                                   "LGGLLG", "LGGGLL", "LGLGLG", "LGLGGL", "LGGLGL"};
    // The caller passes all thirteen digits, check digit included, since indexes up to 12 are
    // read.
    const auto digit = [&](int i) { return digits[i].digitValue(); };
    QString pattern = "101";
    // The first digit has no bars of its own: 5 picks LGGLLG, so 901234 is drawn as L9 G0 G1 L2 L3
    // G4.
    for (int i = 1; i <= 6; ++i)
        pattern += QLatin1String(parity[digit(0)][i - 1] == 'L' ? L[digit(i)] : G[digit(i)]);
    pattern += "01010";
    for (int i = 7; i <= 12; ++i) pattern += QLatin1String(R[digit(i)]);
    return pattern + "101";
}

TEST(Barcode, ean13GetsItsCheckDigitAndTheKnownBarPattern) {
    const BarcodeSymbol symbol = encodeBarcode(BarcodeType::Ean13, "590123412345");
    ASSERT_TRUE(symbol.ok()) << symbol.error.toStdString();
    EXPECT_EQ(symbol.text, "5901234123457");
    ASSERT_EQ(symbol.rows.size(), 1u);
    // 3 + 6 * 7 + 5 + 6 * 7 + 3 = 95 modules.
    EXPECT_EQ(symbol.width, 95);
    EXPECT_EQ(symbol.rowPattern(0), ean13Pattern("5901234123457"));
    EXPECT_EQ(encodeBarcode(BarcodeType::Ean13, "5901234123457").rowPattern(0), symbol.rowPattern(0));
}

// In turn: a check digit of 8 where 7 is due, eleven digits, no data, and a letter in the last
// place.
TEST(Barcode, wrongOrMalformedDataIsAnErrorNotACrash) {
    for (const char* data : {"5901234123458", "59012341234", "", "59012341234A"})
        EXPECT_FALSE(encodeBarcode(BarcodeType::Ean13, data).ok()) << data;
}

TEST(Barcode, code128AndQrEncode) {
    const BarcodeSymbol code128 = encodeBarcode(BarcodeType::Code128, "PLT-000123");
    ASSERT_TRUE(code128.ok()) << code128.error.toStdString();
    EXPECT_TRUE(code128.rowPattern(0).startsWith("11010010000"));  // start code B
    EXPECT_TRUE(code128.rowPattern(0).endsWith("1100011101011"));  // stop
    const BarcodeSymbol qr = encodeBarcode(BarcodeType::QrCode, "https://example.invalid/palet/123");
    ASSERT_TRUE(qr.ok());
    EXPECT_EQ(int(qr.rows.size()), qr.width);
}

}  // namespace
