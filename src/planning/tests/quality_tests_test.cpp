#include "planning/quality_tests.h"

#include "db/change_counter.h"
#include "planning/tests/planning_test_support.h"
#include "planning/tests/quality_definition_fixture.h"

namespace zitra::planning::test {
namespace {

const QStringList kQualityTables{"malzemekaliteana", "malzemekalitedetay", "kalitekontroltestana",
                                 "kalitekontroltestdetay", "stok"};

QualityLogin login() {
    return {kCompany, 1, 1, QStringLiteral("ADMIN"), QString::fromUtf8("Yönetici"), QDate(2026, 11, 20)};
}

QualityRow question(const char* text, double low, double high, double plus, double minus) {
    return {{"SORU", QString::fromUtf8(text)},
            {"MINDEGER", low},
            {"MAXDEGER", high},
            {"ARTIDEGER", plus},
            {"EKSIDEGER", minus}};
}

class Quality : public ::testing::Test {
  protected:
    void SetUp() override {
        zitra::testing::clearTables({"malzemekaliteana", "malzemekalitedetay", "kalitekontroltestana",
                                     "kalitekontroltestdetay", "stok"});
        insertStockCard("M01", "PORTAKAL");
    }
    // Definition 1 of M01 with two questions, stored through its editor.
    static void savedDefinition() { storeDefinition(); }
    // A production test of the definition with its questions copied and both readings typed.
    static QualityDocument typedTest(double first, double second,
                                     QualityKind kind = QualityKind::ProductionTest) {
        QualityDocument test = blankQuality(kind, login());
        test.header.insert("TARIH", QDate(2026, 11, 1));
        EXPECT_TRUE(assignQualityNumber(db(), login(), test).done());
        test.header.insert("PARTINO", 77);
        test.header.insert("MALZEMEKODU", "M01");
        test.header.insert("MALZEMEADI", "PORTAKAL");
        test.header.insert("TESTKODU", 1);
        test.header.insert("TESTADI", "BRIX");
        test.header.insert("NUMUNEMIKTARI", 3);
        test.header.insert("KALITEPUANI", 85);
        test.header.insert("SIPARISNO", "S-1");
        test.header.insert("FIRKOD", 300);
        EXPECT_TRUE(copyDefinitionLines(db(), login(), test).done());
        test.lines[0].insert("NOMINALDEGER", first);
        test.lines[1].insert("NOMINALDEGER", second);
        return test;
    }
};

TEST(ReadingEvaluate, aReadingOutsideTheLimitsIsJudgedRaisedByThePlusToleranceAndTheMinusOneStoredBeside) {
    struct Case {
        double low, high, plus, minus, reading;
        const char* verdict;
        double raised, lowered;  // -1: left as it was
    };
    for (const Case& c :
         {Case{100, 110, 5, 2, 96, "Geçti", 100.8, 94.08}, Case{100, 110, 5, 2, 95, "Geçemedi", 99.75, 93.1},
          Case{100, 110, 5, 2, 105, "Geçti", -1, -1}, Case{100, 110, 5, 2, 0, "", -1, -1},
          Case{10, 20, 10, 5, 15, "Geçti", -1, -1}, Case{10, 20, 10, 5, 9.5, "Geçti", 10.45, 9.025},
          Case{10, 20, 10, 5, 9, "Geçemedi", 9.9, 8.55}, Case{10, 20, 10, 5, 21, "Geçemedi", 23.1, 19.95},
          Case{0, 0, 0, 0, 1, "Geçemedi", 1, 1}, Case{10, 20, 0, 0, -5, "Geçemedi", -5, -5}}) {
        QualityRow line = question("S", c.low, c.high, c.plus, c.minus);
        line.insert("NOMINALDEGER", c.reading);
        line.insert("CEVAP", "ESKİ");
        line.insert("ARTIDEGERMIKTARI", -1);
        line.insert("EKSIDEGERMIKTARI", -1);
        readingEvaluate(line);
        EXPECT_EQ(line.value("CEVAP").toString(), QString::fromUtf8(c.verdict)) << c.reading;
        EXPECT_NEAR(line.value("ARTIDEGERMIKTARI").toDouble(), c.raised, 1e-9) << c.reading;
        EXPECT_NEAR(line.value("EKSIDEGERMIKTARI").toDouble(), c.lowered, 1e-9) << c.reading;
    }
    // The deduction is rounded to four decimals, a tie to the even count: 0.00005 of 1 goes, 0.00015 stays.
    QualityRow tie = question("S", 10, 20, 0, 0.005);
    tie.insert("NOMINALDEGER", 1);
    readingEvaluate(tie);
    EXPECT_DOUBLE_EQ(tie.value("EKSIDEGERMIKTARI").toDouble(), 1);
    tie.insert("EKSIDEGER", 0.015);
    readingEvaluate(tie);
    EXPECT_DOUBLE_EQ(tie.value("EKSIDEGERMIKTARI").toDouble(), 0.9998);
}

TEST_F(Quality, aReadingTypedWithoutEnterStillFailsTheSavedTestWhoseScoreReachesTheCard) {
    savedDefinition();
    QualityDocument test = typedTest(95, 15);
    ASSERT_TRUE(test.lines[0].value("CEVAP").toString().isEmpty());  // never judged in its cell
    ASSERT_TRUE(saveQuality(db(), login(), test).done());
    const double number = test.header.value("FISNO").toDouble();
    EXPECT_EQ(db().scalar("SELECT SONUC FROM kalitekontroltestana WHERE FISNO = ? AND TURU = '1'", {number})
                  .toString(),
              QString::fromUtf8("GEÇEMEDİ"));
    EXPECT_EQ(scalar("SELECT KALITEPUANI FROM stok WHERE KODU = 'M01'"), 85);
    const auto lines = db().rows(
        "SELECT SIRA, CEVAP, ARTIDEGERMIKTARI, TARIH, USER, PARTINO, TESTADI FROM kalitekontroltestdetay "
        "ORDER BY "
        "SIRA");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].value("CEVAP").toString(), QString::fromUtf8("Geçemedi"));
    EXPECT_DOUBLE_EQ(lines[0].value("ARTIDEGERMIKTARI").toDouble(), 99.75);
    EXPECT_EQ(lines[1].value("CEVAP").toString(), QString::fromUtf8("Geçti"));
    // The lines carry the header's stamped date (the work date), its batch and the user cut to its width.
    EXPECT_EQ(lines[0].value("TARIH").toDate(), login().workDate);
    EXPECT_EQ(db().scalar("SELECT TARIH FROM kalitekontroltestana").toDate(), login().workDate);
    EXPECT_EQ(lines[1].value("USER").toString(), "ADM");
    EXPECT_EQ(lines[1].value("PARTINO").toDouble(), 77);
    EXPECT_EQ(lines[0].value("SIRA").toDouble(), 1);
    EXPECT_EQ(lines[1].value("SIRA").toDouble(), 2);
}

TEST_F(Quality, theSaveJudgesEveryLineInOrderAndRefusesAnUnmeasuredOneBeforeAnyFailure) {
    savedDefinition();
    struct Case {
        double first, second;
        const char* message;
        const char* result;
    };
    for (const Case& c : {Case{96, 15, "", "GEÇTİ"}, Case{0, 15, "Lütfen Testi Tamalayınız", ""},
                          Case{94, 0, "", "GEÇEMEDİ"}, Case{105, 0, "Lütfen Testi Tamalayınız", ""}}) {
        QualityDocument test = typedTest(c.first, c.second);
        const QualityOutcome outcome = saveQuality(db(), login(), test);
        EXPECT_EQ(outcome.message, QString::fromUtf8(c.message)) << c.first << ' ' << c.second;
        if (outcome.done())
            EXPECT_EQ(db().scalar("SELECT SONUC FROM kalitekontroltestana WHERE FISNO = ? AND TURU = '1'",
                                  {test.header.value("FISNO")})
                          .toString(),
                      QString::fromUtf8(c.result));
        else
            EXPECT_EQ(scalar("SELECT COUNT(*) FROM kalitekontroltestdetay WHERE FISNO = ?",
                             {test.header.value("FISNO")}),
                      0);
    }
}

TEST_F(Quality, aTestSaveRefusesAMissingFieldOfItsKindAndKeepsWhatWasTyped) {
    savedDefinition();
    struct Case {
        QualityKind kind;
        const char* column;
        QVariant value;
        const char* message;
        const char* field;
    };
    const auto P = QualityKind::ProductionTest, B = QualityKind::PurchaseTest;
    for (const Case& c :
         {Case{P, "NUMUNEMIKTARI", "0", "Numune Miktarı Girmelisiniz", "NUMUNEMIKTARI"},
          Case{P, "KALITEPUANI", QVariant(), "Kalite Kontrol Puanını Giriniz!", "KALITEPUANI"},
          Case{B, "SIPARISNO", "0", "Sipariş No,İrsaliye No,Fatura No Alanlarından en az  biri  girilmelidir",
               "FIRKOD"},
          Case{B, "FIRKOD", 0, "Tedarikçi Kodu veya Adı Boş olamaz", "FIRKOD"},
          Case{B, "NUMUNEMIKTARI", "", "Numune  Miktarı Girmelisiniz", "NUMUNEMIKTARI"},
          Case{B, "KALITEPUANI", 0, "Kalite Kontrol Puanını Giriniz!", "KALITEPUANI"}}) {
        QualityDocument test = typedTest(96, 15, c.kind);
        test.header.insert(QString::fromLatin1(c.column), c.value);
        const QualityDocument typed = test;
        const QualityOutcome outcome = saveQuality(db(), login(), test);
        EXPECT_EQ(outcome.message, QString::fromUtf8(c.message)) << c.column;
        EXPECT_EQ(outcome.field, QString::fromLatin1(c.field)) << c.column;
        EXPECT_EQ(test.header, typed.header);
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM kalitekontroltestdetay"), 0);
    }
}

TEST_F(Quality, aPurchaseTestIsNumberedApartAndLeavesTheCardsScoreAlone) {
    savedDefinition();
    QualityDocument purchase = typedTest(96, 15, QualityKind::PurchaseTest);
    QualityDocument secondPurchase = typedTest(96, 15, QualityKind::PurchaseTest);
    QualityDocument production = typedTest(96, 15);
    EXPECT_EQ(purchase.header.value("FISNO").toDouble(), 1);
    EXPECT_EQ(secondPurchase.header.value("FISNO").toDouble(), 2);
    EXPECT_EQ(production.header.value("FISNO").toDouble(), 1);
    ASSERT_TRUE(saveQuality(db(), login(), purchase).done());
    EXPECT_EQ(scalar("SELECT KALITEPUANI FROM stok WHERE KODU = 'M01'"), 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM kalitekontroltestdetay WHERE TURU = '2' AND PARTINO <> 0"), 0);
    auto opened = openQuality(db(), login(), QualityKind::ProductionTest, 1);
    ASSERT_TRUE(opened);
    EXPECT_TRUE(opened->lines.empty());  // the production test 1 is not the purchase test 1
    EXPECT_FALSE(openQuality(db(), login(), QualityKind::ProductionTest, 9));
}

TEST_F(Quality, definitionLinesAreCopiedOnceAndOnlyForTheMaterialAndDefinitionNamed) {
    savedDefinition();
    QualityDocument test = typedTest(0, 0);
    EXPECT_EQ(test.lines.size(), 2u);
    EXPECT_EQ(test.lines[0].value("SORU").toString(), QString::fromUtf8("ŞEKER"));
    EXPECT_EQ(test.lines[1].value("MAXDEGER").toDouble(), 20);
    EXPECT_EQ(test.lines[1].value("SIRA").toDouble(), 2);
    ASSERT_TRUE(copyDefinitionLines(db(), login(), test).done());
    EXPECT_EQ(test.lines.size(), 2u);
    test.header.insert("MALZEMEKODU", "0");
    EXPECT_EQ(copyDefinitionLines(db(), login(), test).message,
              QString::fromUtf8("Teste Tabi Edeceğiniz Malzemeyi Seçmelisiniz"));
    test.header.insert("MALZEMEKODU", "M02");
    EXPECT_EQ(copyDefinitionLines(db(), login(), test).message,
              QString::fromUtf8("Seçilen Mazlemeye Bağlı Test Bulunamadı"));
}

TEST_F(Quality, closingRemovesOnlyThisWindowsOwnNeverSavedHeader) {
    QualityDocument left = blankQuality(QualityKind::ProductionTest, login());
    ASSERT_TRUE(assignQualityNumber(db(), login(), left).done());
    savedDefinition();
    QualityDocument saved = typedTest(96, 15);
    ASSERT_TRUE(saveQuality(db(), login(), saved).done());
    dropQualityReservation(db(), login(), left);
    dropQualityReservation(db(), login(), saved);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM kalitekontroltestana WHERE FISNO = 1"), 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM kalitekontroltestana WHERE FISNO = 2"), 1);
}

TEST_F(Quality, aWindowLeftOpenWhileAnotherSavedTheTestIsRefused) {
    savedDefinition();
    QualityDocument test = typedTest(96, 15);
    ASSERT_TRUE(saveQuality(db(), login(), test).done());
    auto first = openQuality(db(), login(), QualityKind::ProductionTest, 1);
    auto second = openQuality(db(), login(), QualityKind::ProductionTest, 1);
    first->header.insert("KALITEPUANI", 70);
    ASSERT_TRUE(saveQuality(db(), login(), *first).done());
    second->header.insert("KALITEPUANI", 60);
    EXPECT_EQ(saveQuality(db(), login(), *second).message, db::staleWindowMessage());
    EXPECT_EQ(deleteQuality(db(), login(), *second).message, db::staleWindowMessage());
    EXPECT_EQ(scalar("SELECT KALITEPUANI FROM stok WHERE KODU = 'M01'"), 70);
}

TEST_F(Quality, lineEntryNamesTheFirstMissingHeaderFieldOfItsKind) {
    struct Case {
        QualityKind kind;
        const char* cleared;
        const char* message;
    };
    const auto P = QualityKind::ProductionTest, B = QualityKind::PurchaseTest;
    for (const Case& c :
         {Case{P, "PARTINO", "Partino Girmelisiniz"}, Case{P, "MALZEMEADI", "Malzeme Adı Girmelisiniz"},
          Case{P, "NUMUNEMIKTARI", "Numune Miktarı Giriniz "},
          Case{B, "FISTAR", "Belge Tarihini Girmelisiniz"},
          Case{B, "SIPARISNO", "Sipariş No,İrsaliye No,Fatura No alanlarında en az biri dolu olmalıdır"},
          Case{B, "FISNO",
               "İşlem No Boş İşlem Yapamazsınız Lütfen  üst paneldeki alanları  doludurarak  Enter "
               "tuşu ile devam ediniz"}}) {
        QualityDocument doc = blankQuality(c.kind, login());
        doc.header.insert("FISNO", 4);
        for (const char* column : {"TESTADI", "DEPARTMANADI", "PARTINO", "MALZEMEKODU", "MALZEMEADI",
                                   "NUMUNEMIKTARI", "FISTAR", "SIPARISNO"})
            doc.header.insert(QString::fromLatin1(column), QStringLiteral("5"));
        doc.header.remove(QString::fromLatin1(c.cleared));
        const auto refusal = qualityLineEntryRefusal(doc);
        ASSERT_TRUE(refusal) << c.cleared;
        EXPECT_EQ(refusal->message, QString::fromUtf8(c.message));
    }
    QualityDocument ready = blankQuality(P, login());
    for (const char* column : {"FISNO", "PARTINO", "MALZEMEKODU", "MALZEMEADI", "NUMUNEMIKTARI"})
        ready.header.insert(QString::fromLatin1(column), 1);
    EXPECT_FALSE(qualityLineEntryRefusal(ready));
}

TEST_F(Quality, everyStatementOfATestSaveOrDeleteFailingLeavesTheTablesAsTheyWere) {
    const auto fresh = [] {
        zitra::testing::clearTables(
            {"malzemekaliteana", "malzemekalitedetay", "kalitekontroltestana", "kalitekontroltestdetay"});
        savedDefinition();
    };
    expectWholeOrNothing(
        "test save", kQualityTables,
        [&] {
            fresh();
            return typedTest(96, 15);
        },
        [](QualityDocument& doc) { return saveQuality(db(), login(), doc); });
    expectWholeOrNothing(
        "test delete", kQualityTables,
        [&] {
            fresh();
            QualityDocument doc = typedTest(96, 15);
            EXPECT_TRUE(saveQuality(db(), login(), doc).done());
            return doc;
        },
        [](QualityDocument& doc) { return deleteQuality(db(), login(), doc); });
}

}  // namespace
}  // namespace zitra::planning::test
