/*
 * Spells a non-negative amount in Turkish capitals, whole part and decimals apart. The number is
 * first turned into decimal text, and all later work is on its digits, so no floating-point
 * arithmetic can disturb them. The whole part is padded to six groups of three digits, each
 * spelled and followed by its group word; the first two decimals are spelled as tens and units.
 * The words run together without spaces, and currency marks are added only in the last step.
 */
#include "text/amount_to_words.h"

#include <array>
#include <cmath>
#include <stdexcept>

namespace zitra::text {

namespace {

// Indexed by the digit itself; the empty entry at 0 here and in the tens makes a zero digit add
// nothing.
const std::array<QString, 10> kUnits = {
    QString(),
    QStringLiteral("BİR"),
    QStringLiteral("İKİ"),
    QStringLiteral("ÜÇ"),
    QStringLiteral("DÖRT"),
    QStringLiteral("BEŞ"),
    QStringLiteral("ALTI"),
    QStringLiteral("YEDİ"),
    QStringLiteral("SEKİZ"),
    QStringLiteral("DOKUZ"),
};

const std::array<QString, 10> kTens = {
    QString(),
    QStringLiteral("ON"),
    QStringLiteral("YİRMİ"),
    QStringLiteral("OTUZ"),
    QStringLiteral("KIRK"),
    QStringLiteral("ELLİ"),
    QStringLiteral("ALTMIŞ"),
    QStringLiteral("YETMİŞ"),
    QStringLiteral("SEKSEN"),
    QStringLiteral("DOKSAN"),
};

// Highest group first; the last group has no word of its own.
const std::array<QString, 6> kGroupWords = {
    QStringLiteral("KATRİLYON"), QStringLiteral("TRİLYON"), QStringLiteral("MİLYAR"),
    QStringLiteral("MİLYON"),    QStringLiteral("BİN"),     QString(),
};

// Six groups of three, matching the group words one for one.
const int kIntegerDigits = 18;

int digitAt(const QString& digits, qsizetype i) {
    return digits.at(i).unicode() - u'0';
}

// The amount as its shortest general decimal text of at most 15 significant digits, integer part and
// decimals apart. An amount that would need an exponent is refused, except below one hundredth, where every
// kept digit is zero anyway.
void splitDecimalText(double amount, QString& integerPart, QString& decimals) {
    if (std::isnan(amount)) {
        throw std::invalid_argument("Tutar yazıya çevrilemez: tutar bir sayı değil.");
    }
    if (amount < 0) {
        throw std::invalid_argument("Tutar yazıya çevrilemez: tutar eksi olamaz.");
    }
    // Negative zero passes the test above, so it is replaced by plain zero to keep a minus sign
    // out of the digits.
    QString text = QString::number(amount == 0 ? 0.0 : amount, 'g', 15);
    // Infinity needs its own test since its text has no "e". Rounding to 15 digits counts too:
    // 999999999999999.9 becomes 1e+15 and is refused, while 0.00005 becomes 5e-05 and is taken as
    // 0.
    if (std::isinf(amount) || text.contains(u'e')) {
        if (amount >= 1) {
            throw std::invalid_argument(
                "Tutar yazıya çevrilemez: tutar 1.000.000.000.000.000 veya daha büyük olamaz.");
        }
        text = QStringLiteral("0");
    }
    const qsizetype point = text.indexOf(u'.');
    integerPart = point < 0 ? text : text.left(point);
    decimals = point < 0 ? QString() : text.mid(point + 1);
}

// Expects exactly three digits. "305" gives "ÜÇYÜZBEŞ", "100" gives "YÜZ" without a "BİR", and
// "000" gives an empty text, which the caller relies on to skip the group.
QString groupWords(const QString& digits) {
    QString words;
    const int hundreds = digitAt(digits, 0);
    if (hundreds == 1) {
        words += QStringLiteral("YÜZ");
    } else if (hundreds > 1) {
        words += kUnits[hundreds] + QStringLiteral("YÜZ");
    }
    words += kTens[digitAt(digits, 1)];
    words += kUnits[digitAt(digits, 2)];
    return words;
}

}  // namespace

AmountWords AmountToWordParts(double amount) {
    QString integerPart;
    QString decimals;
    splitDecimalText(amount, integerPart, decimals);

    const QString padded = integerPart.rightJustified(kIntegerDigits, u'0');
    AmountWords result;
    for (int group = 0; group < 6; ++group) {
        QString words = groupWords(padded.mid(group * 3, 3));
        if (words.isEmpty()) {
            continue;
        }
        words += kGroupWords[group];
        // One thousand is "BİN", never "BİRBİN"; 1001000 still reads "BİRMİLYONBİN".
        if (group == 4 && words == QStringLiteral("BİRBİN")) {
            words = QStringLiteral("BİN");
        }
        result.lira += words;
    }

    // Padding goes on the right because a missing digit is the hundredths: 0.5 leaves "5", read as
    // "50", while 12.999 is cut to "99".
    const QString cents = decimals.left(2).leftJustified(2, u'0');
    result.cents = kTens[digitAt(cents, 0)] + kUnits[digitAt(cents, 1)];
    return result;
}

// The amount is converted before the mode is looked at, so a bad amount throws in every mode. In
// mode 0, 1234.5 gives "BİNİKİYÜZOTUZDÖRT TL  ELLİ Kr".
QString AmountToWords(int mode, double amount) {
    const AmountWords words = AmountToWordParts(amount);
    switch (mode) {
        case 0:
            return words.lira + QStringLiteral(" TL  ") + words.cents + QStringLiteral(" Kr");
        case 1:
            return words.lira + QStringLiteral(" TL");
        case 2:
            return words.cents + QStringLiteral(" Kr");
        default:
            return QString();
    }
}

}  // namespace zitra::text
