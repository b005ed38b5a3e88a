/*
 * Fixes which columns an account card has and how values move between the card's text and the
 * stored types. The column list decides what a save writes, and the number and date tests decide
 * how an empty value is stored; a column that passes neither test is saved as text. A column added
 * to the card therefore needs its name in cardColumns() and, unless it is text, in one of the two
 * tests.
 */
#include "accounts/account_record.h"

#include <QDate>

#include "format/number_text.h"

namespace zitra::accounts {

namespace {

// Both ends are included: numbered("BANKAADI", 1, 4) gives BANKAADI1 to BANKAADI4.
QStringList numbered(const char* stem, int from, int to) {
    QStringList columns;
    for (int i = from; i <= to; ++i) columns << QString::fromLatin1(stem) + QString::number(i);
    return columns;
}

}  // namespace

const QStringList& cardColumns() {
    static const QStringList columns = [] {
        // The literals are joined before the split, so each but the last must end in a space;
        // without it two column names would merge into one.
        QStringList all =
            QString::fromLatin1(
                "SIRKOD FIRKOD FIRMAADI HESAPTURU HESAPTURADI DURUMU ACILISTARIHI CIKISTARIHI "
                "DOVIZCINSI CEKBAKIYE ACIKLAMA DOSYALAR ADRES1 SEMT ILCE SEHIR ULKE POSTAKODU "
                "YETKILI TELEFON1 FAX TELEFON2 ABONESTATU MAGAZAKARTI WEB EMAIL VDAIRE VNO ISKONTO "
                "VADESURESI FAIZORANI MERKEZHESAP SATIS SATICIKODU SATICIDOLASIMPLANI FGRUP "
                "FIRMAALTGRUP FIRMAALTGRUP1 FIRMAALTGRUP2 YERLESIM MUTABAKATTIPI SIPARISGUNU "
                "MUHKODU RISKLIMITI DOVIZRISKLIMITI TEMINATI DOVIZTEMINATI TEMINATBASLANGICTARIHI "
                "TEMINATBITISTARIHI TEMINATBANKA KEFILUNVANI KEFILADRESI KEFILSEHIR KEFILTELEFON "
                "KEFILTELEFON1 DEVREDENBORC DEVREDENALACAK DOVDEVREDENBORC EFATURAM_KULLANICISIMI "
                "E_A_TURU E_PKUTUSUETIKETI E_GKUTUSUETIKETI SENARYO")
                .split(QLatin1Char(' '));
        all << numbered("BANKAADI", 1, 4) << numbered("BANKASHESAP", 1, 4) << numbered("BANKAIBAN", 1, 4);
        return all;
    }();
    return columns;
}

// The match is exact, case included. VNO and MUHKODU are not listed, so they are saved as text and
// keep any leading zeros.
bool isNumberColumn(const QString& column) {
    static const QStringList numbers =
        QString::fromLatin1(
            "FIRKOD HESAPTURU CEKBAKIYE POSTAKODU ISKONTO VADESURESI FAIZORANI "
            "MERKEZHESAP SATIS SATICIKODU FGRUP FIRMAALTGRUP FIRMAALTGRUP1 "
            "FIRMAALTGRUP2 YERLESIM RISKLIMITI DOVIZRISKLIMITI TEMINATI "
            "DOVIZTEMINATI DEVREDENBORC DEVREDENALACAK DOVDEVREDENBORC")
            .split(QLatin1Char(' '));
    return numbers.contains(column);
}

bool isDateColumn(const QString& column) {
    return column == QLatin1String("ACILISTARIHI") || column == QLatin1String("CIKISTARIHI") ||
           column == QLatin1String("TEMINATBASLANGICTARIHI") || column == QLatin1String("TEMINATBITISTARIHI");
}

AccountRecord newAccountRecord(const QString& companyCurrency) {
    return {{QStringLiteral("DOVIZCINSI"), companyCurrency},
            {QStringLiteral("EFATURAM_KULLANICISIMI"), QStringLiteral("HAYIR")},
            {QStringLiteral("SENARYO"), QStringLiteral("TİCARİ FATURA")},
            {QStringLiteral("DURUMU"), QStringLiteral("Aktif")}};
}

QString raiseLatinLetters(const QString& text) {
    QString raised = text;
    for (QChar& ch : raised) {
        if (ch >= QLatin1Char('a') && ch <= QLatin1Char('z'))
            ch = ch.toUpper();
    }
    return raised;
}

double accountCodeNumber(const QString& text) {
    return format::parseNumber(text).value_or(0);
}

// Format 'f' without decimals keeps a long code readable: 1234567 stays "1234567", where the
// default format would give "1.23457e+06".
QString codeText(double code) {
    return QString::number(code, 'f', 0);
}

}  // namespace zitra::accounts
