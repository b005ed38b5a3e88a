/*
 * Judges stored texts against a made-up record of what a walk saw on screen. The record made by
 * `seen` answers `fault` for one text, and `expectStoredTextsShown` applies the same record to the
 * test database. The first two tests need no database; the last two insert rows, expect a failure
 * by its wording, and delete their rows so that a later check does not meet them.
 */
#include "testing/stored_texts_check.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "testing/test_database.h"

namespace zitra::testing {
namespace {

// Must stay longer than 200 characters, the longest cut made below. The expected messages also
// carry its length, 300, and its opening words, so another first walk text means new messages.
QString longText() {
    return walkTexts().at(0);
}

// What a walk might have seen: the whole long text in one field, its first 20 characters in a field that
// takes 20, the quote, the fragment whole and in a field that takes 10.
ShownTexts seen() {
    // Each entry makes one more length of a text count as whole: because Fatura showed exactly 20
    // characters, a stored value of 20 passes later while one of 21 does not.
    ShownTexts shown;
    shown.add(QStringLiteral("Kartlar"), longText());
    shown.add(QStringLiteral("Fatura"), longText().left(20));
    shown.add(QStringLiteral("Cari"), QStringLiteral("O'NEIL"));
    shown.add(QStringLiteral("Cari"), QStringLiteral("x'; DROP TABLE stok; --"));
    shown.add(QStringLiteral("Kasa"), QStringLiteral("X'; DROP T"));
    return shown;
}

TEST(StoredTextsCheck, aStoredTextPassesOnlyWhenEveryTypedPartIsAWholeShownText) {
    // `sound` and `cut` are kept apart because a text can be at fault without being cut, as the
    // next test shows.
    struct Case {
        QString stored;
        bool sound;
        bool cut;
    };
    const QString l = longText();
    // With Kartlar showing 300 characters and Fatura 20, `l.left(21)` is one more than Fatura
    // showed and short of Kartlar's whole, so it counts as cut. "O'NE" fails the same way against
    // "O'NEIL".
    const Case cases[] = {
        {l, true, false},
        {l.left(20), true, false},
        {l.left(20) + QStringLiteral("   "), true, false},         // spaces at the end aside
        {QStringLiteral("X'; DROP TABLE STOK; --"), true, false},  // a field's capitals aside
        {QStringLiteral("Fatura No: ") + l.left(20), true, false},
        {QStringLiteral("Fatura No: ") + l.left(20) + QStringLiteral(" Tarih: 10.03.2025"), true, false},
        {QStringLiteral("O'NEIL / ") + l.left(20), true, false},
        {QStringLiteral("o'neil"), true, false},
        {QStringLiteral("x'; DROP TABLE stok; --"), true, false},
        {QStringLiteral("X'; DROP T"), true, false},
        {QStringLiteral("PORTAKAL"), true, false},  // none of the walk's texts
        {l.left(50), false, true},
        {l.left(21), false, true},
        {QStringLiteral("Fatura No: ") + l.left(39), false, true},
        {QStringLiteral("O'NEIL / ") + l.left(50), false, true},
        {QStringLiteral("O'NE"), false, true},
        {QStringLiteral("x'; DROP TABLE st"), false, true},
        {l + QStringLiteral(" (Fatura)"), true, false},  // the program's own words after the whole text
    };
    const ShownTexts shown = seen();
    for (const Case& c : cases) {
        const ShownTexts::Fault fault = shown.fault(c.stored);
        EXPECT_EQ(fault.text.isEmpty(), c.sound)
            << c.stored.toStdString() << ": " << fault.text.toStdString();
        EXPECT_EQ(fault.cut, c.cut) << c.stored.toStdString();
    }
}

// Only 50 characters were ever shown, so a stored 120 cannot come from cutting a shown text. The
// fault then names the longest text and its field instead of setting `cut`.
TEST(StoredTextsCheck, aTextLongerThanAnyFieldShowedIsNoCut) {
    ShownTexts shown;
    shown.add(QStringLiteral("Kartlar"), longText().left(50));
    const ShownTexts::Fault fault = shown.fault(longText().left(120));
    EXPECT_FALSE(fault.cut);
    EXPECT_TRUE(
        fault.text.contains(QStringLiteral("(120 characters) is longer than any field showed (50 "
                                           "characters, by Kartlar)")))
        << fault.text.toStdString();
    // Exactly the shown length is a whole text again, so the limit itself passes.
    EXPECT_TRUE(shown.fault(longText().left(50)).text.isEmpty());
}

TEST(StoredTextsCheck, theDatabaseCheckNamesTheColumnTheLengthAndTheWindow) {
    db::Database& db = testDatabase();
    const QString company = QString::fromLatin1(kCompany);
    // ZT1 holds 30 characters, which no field showed as a whole; ZT2 holds the 20 that Fatura
    // showed.
    db.exec(QStringLiteral("INSERT INTO stok (SIRKOD, KODU, ADI) VALUES (?, 'ZT1', ?), (?, 'ZT2', ?)"),
            {company, longText().left(30), company, longText().left(20)});
    const ShownTexts shown = seen();
    // The macro accepts exactly one failure, so this also proves that ZT2 is not reported.
    EXPECT_NONFATAL_FAILURE(expectStoredTextsShown(db, shown),
                            "stok.ADI holds 30 characters whose typed part \"ZQX PORTAKAL LİMON PORTA\" (30 "
                            "characters) is cut from a text shown: 300 characters by Kartlar");
    db.exec(QStringLiteral("DELETE FROM stok WHERE SIRKOD = ? AND KODU = 'ZT1'"), {company});
    expectStoredTextsShown(db, shown);
    db.exec(QStringLiteral("DELETE FROM stok WHERE SIRKOD = ? AND KODU = 'ZT2'"), {company});
}

// The ledger's writer cuts its descriptions and names to their columns; a number text there is never cut.
TEST(StoredTextsCheck, theLedgersDescriptionMayBeCutItsDocumentNumberNot) {
    db::Database& db = testDatabase();
    const QString company = QString::fromLatin1(kCompany);
    // The description of 200 and the name of 100 characters match no shown length and pass only
    // because these columns may be cut. BELGENO passes because its 20 characters were shown whole.
    db.exec(QStringLiteral("INSERT INTO carihareket (SIRKOD, FIRKOD, ACIKLAMA, FIRMAADI, BELGENO) "
                           "VALUES (?, 120, ?, ?, ?)"),
            {company, longText().left(200), longText().left(100), longText().left(20)});
    const ShownTexts shown = seen();
    expectStoredTextsShown(db, shown);
    // Fifteen characters is a length no field showed, and BELGENO has no allowance for cuts, so
    // the same row now fails.
    db.exec(QStringLiteral("UPDATE carihareket SET BELGENO = ? WHERE SIRKOD = ? AND FIRKOD = 120"),
            {longText().left(15), company});
    EXPECT_NONFATAL_FAILURE(expectStoredTextsShown(db, shown), "carihareket.BELGENO holds 15 characters");
    db.exec(QStringLiteral("DELETE FROM carihareket WHERE SIRKOD = ? AND FIRKOD = 120"), {company});
}

}  // namespace
}  // namespace zitra::testing
