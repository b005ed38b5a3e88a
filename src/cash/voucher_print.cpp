/*
 * Supplies what the cash transfer voucher prints: a layout parsed from a built-in literal and the
 * header record that fills it. transferPrintHeader walks the lines once, adds up their amounts and
 * passes the ALACAK sum to transferTotalWords, which cuts it to whole digits for DigitsToWords;
 * that spells them in groups of three through groupWords. The keys of the header record must match
 * the stkfist fields in the layout text, since only their spelling ties the two together.
 */
#include "cash/voucher_print.h"

#include <QDate>
#include <cmath>

#include "format/number_text.h"
#include "money/money.h"
#include "money/rounding.h"
#include "report/template_xml.h"
#include "text/source_text.h"

namespace zitra::cash {

namespace {

using text::s;

// Indexed by the digit itself; the empty entry at 0, here and in kTens, lets a zero digit add
// nothing without a test.
const char* const kOnes[] = {"", "Bır", "Ikı", "Uç", "Dort", "Bes", "Altı", "Yedı", "Sekız", "Dokuz"};
const char* const kTens[] = {"",     "On",     "Yırmı",  "Otuz",   "Kırk",
                             "Ellı", "Altmıs", "Yetmıs", "Seksen", "Doksan"};
// By group, counted from the right: the second group is thousands.
const char* const kPlaces[] = {"", "Bın", "Mılyon", "Mılyar", "Trılyon", "Katrılyon", "Trılyar", "Katrılyar"};
constexpr int kMaxGroups = 7;

// Takes exactly three decimal digits: "215" gives "IkıYuzOnBes", "000" gives "". The caller
// filters and pads first, because a shorter string or a non-digit (digitValue -1) would index
// outside the string or the tables.
QString groupWords(const QString& group) {
    QString words;
    const int hundreds = group.at(0).digitValue();
    const int tens = group.at(1).digitValue();
    const int ones = group.at(2).digitValue();
    if (hundreds == 1)
        words += s("Yuz");
    else if (hundreds > 1)
        words += s(kOnes[hundreds]) + s("Yuz");
    words += s(kTens[tens]);
    words += s(kOnes[ones]);
    return words;
}

// The layout is ours and built in: the users have no design command for it.
const char* const kTransferLayout = R"(<?xml version="1.0" encoding="UTF-8"?>
<report mode="text" title="BORC DEKONTU">
  <textPage columns="80" lines="0"/>
  <band type="pageHeader" name="Baslik" height="5">
    <text x="0" y="0" width="80" height="1" align="center" bold="true">VİRMAN</text>
    <text x="0" y="1" width="22" height="1">Makbuz No/Bordro No</text>
    <text x="22" y="1" width="20" height="1">: [stkfist.MAKBUZNO]</text>
    <text x="50" y="1" width="8" height="1">Tarih</text>
    <text x="58" y="1" width="22" height="1">: [stkfist.FISTAR]</text>
    <text x="0" y="3" width="26" height="1">Kasa Adı</text>
    <text x="26" y="3" width="20" height="1">Açıklama</text>
    <text x="46" y="3" width="13" height="1" align="right">Tutar</text>
    <text x="59" y="3" width="13" height="1" align="right">Döviz Tutar</text>
    <text x="73" y="3" width="7" height="1">Döviz</text>
  </band>
  <band type="masterData" name="Satirlar" height="1" dataset="stkdett">
    <text x="0" y="0" width="25" height="1">[stkdett.FIRADI]</text>
    <text x="26" y="0" width="19" height="1">[stkdett.ACIKLAMA]</text>
    <text x="46" y="0" width="13" height="1" align="right">[:&lt;###,##0.#0&gt;stkdett.TUTAR]</text>
    <text x="59" y="0" width="13" height="1" align="right">[:&lt;###,##0.#0&gt;stkdett.DOVIZTUTAR]</text>
    <text x="73" y="0" width="7" height="1">[stkdett.DOVIZTURU]</text>
  </band>
  <band type="summary" name="Toplam" height="6">
    <text x="26" y="1" width="20" height="1">Toplam Tutar</text>
    <text x="46" y="1" width="13" height="1" align="right">[:&lt;###,##0.#0&gt;stkfist.TOPLAM]</text>
    <text x="26" y="2" width="20" height="1">Döviz Tutar</text>
    <text x="59" y="2" width="13" height="1" align="right">[:&lt;###,##0.#0&gt;stkfist.DOVIZTOPLAM]</text>
    <text x="0" y="3" width="80" height="1">[stkfist.Yaziile]</text>
    <text x="0" y="5" width="30" height="1" align="center">Teslim Alan</text>
    <text x="50" y="5" width="30" height="1" align="center">Teslim Eden</text>
  </band>
</report>
)";

}  // namespace

QString DigitsToWords(const QString& digits) {
    QString text;
    for (const QChar c : digits) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            text += c;
    }
    QString result;
    // A four-digit figure starting with 1 takes no "Bır" before "Bın": "1234" leaves "234" for the
    // loop, and "1000" leaves "000", which adds nothing more.
    if (text.size() == 4 && text.startsWith(QLatin1Char('1'))) {
        result = s("Bın");
        text.remove(0, 1);
    }
    // Rounds the length up to a multiple of three: 4 digits become 6 and 3 stay 3. Empty input
    // stays at 0, so the loop does not run and the result is "".
    const qsizetype padded = (text.size() + 2) / 3 * 3;
    text = text.rightJustified(padded, QLatin1Char('0'));
    qsizetype groups = text.size() / 3;
    // Beyond the seventh group there are no place names; such figures are not amounts.
    if (groups > kMaxGroups) {
        // Keeps the lowest 21 digits, so that the place index below never passes 6 and stays
        // inside kPlaces.
        text = text.right(kMaxGroups * 3);
        groups = kMaxGroups;
    }
    for (qsizetype g = 0; g < groups; ++g) {
        const QString group = text.mid(g * 3, 3);
        result += groupWords(group);
        // Groups are read from the left but places count from the right: "2000345" splits into
        // "002", "000", "345" with places 2, 1, 0. The zero group must not leave a stray "Bın", so
        // the result is "IkıMılyonUçYuzKırkBes".
        const qsizetype place = groups - 1 - g;
        if (place > 0 && group != QLatin1String("000"))
            result += s(kPlaces[place]);
    }
    return result;
}

QString transferTotalWords(double amount) {
    // Rounding has to precede truncation: 99.999 becomes 100.00 and reads "Yuz", where truncating
    // first would leave 99. The sign and the fraction are dropped, so -5.75 gives "Bes" and 0.40
    // gives "".
    const double whole = std::trunc(std::abs(money::roundHalfAwayFromZero(amount, 2)));
    return DigitsToWords(QString::number(static_cast<qlonglong>(whole)));
}

report::ReportTemplate transferPrintLayout() {
    return report::parseTemplate(QByteArray(kTransferLayout));
}

QVariantMap transferPrintHeader(const QVariantMap& header, const std::vector<QVariantMap>& lines) {
    // Both totals are summed as integers in units of 1/10000, 12.34 counting as 123400, so that
    // many lines add up without binary fraction drift; the division comes once, at the end.
    qint64 total = 0;
    qint64 currencyTotal = 0;
    double credit = 0;
    for (const QVariantMap& line : lines) {
        if (line.value(s("FIRKOD")).toDouble() == 0)
            continue;
        // Through the money's checked conversion: a figure out of range is refused, never wrapped.
        total +=
            money::checkedMoney(money::roundHalfAwayFromZero(line.value(s("TUTAR")).toDouble(), 2), "Tutar")
                .units();
        currencyTotal +=
            money::checkedMoney(money::roundHalfAwayFromZero(line.value(s("DOVIZTUTAR")).toDouble(), 2),
                                "Döviz Tutarı")
                .units();
        // The two totals above take lines of either side, while only ALACAK lines feed the amount
        // in words.
        if (line.value(s("TIPI")).toString() == QLatin1String("ALACAK"))
            credit += money::roundHalfAwayFromZero(line.value(s("TUTAR")).toDouble(), 2);
    }
    QVariantMap printed;
    printed.insert(s("MAKBUZNO"), format::formatGeneral(header.value(s("MAKBUZNO")).toDouble()));
    printed.insert(s("FISTAR"), header.value(s("FISTAR")).toDate().toString(s("dd.MM.yyyy")));
    printed.insert(s("TOPLAM"), static_cast<double>(total) / 10000.0);
    printed.insert(s("DOVIZTOPLAM"), static_cast<double>(currencyTotal) / 10000.0);
    printed.insert(s("Yaziile"), transferTotalWords(credit));
    return printed;
}

}  // namespace zitra::cash
