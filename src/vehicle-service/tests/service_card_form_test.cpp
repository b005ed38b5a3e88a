// "SERVİS KARTI" driven as the user does.
#include <QCheckBox>
#include <QRadioButton>
#include <QTabWidget>

#include "db/db_error.h"
#include "testing/unchanged_save.h"
#include "vehicle-service/service_card_form.h"
#include "vehicle_test_support.h"

namespace zitra::vehicle_service::test {
namespace {

// Adds one stored customer, number 1, to the tables the base fixture has emptied, so that a card
// opened for it has something to copy. Both readers put the column name into the SQL text, because
// a placeholder can stand for a value but not for a name.
class ServiceCardTest : public VehicleWindowTest {
  protected:
    void SetUp() override {
        // Has to run before the insert: the base set-up clears musterikarti and would take ALFA
        // away again.
        VehicleWindowTest::SetUp();
        db.exec(
            "INSERT INTO musterikarti (SIRKOD, IDNO, FIRMAADI, PLAKA, MOTORNO) VALUES "
            "(?, 1, 'ALFA', '07 AB 123', 'M-77')",
            {company()});
    }
    // The flag tells whether a stored card is wanted, then come the card's number and the
    // customer's: {false, 0, 1} starts a new card for customer 1, while {true, 5, 0} further down
    // opens stored card 5.
    QWidget* cardOfAlfa() { return open(kServiceCardClass, ServiceCardRequest{false, 0, 1}); }
    // Gives the cell as text, where NULL and an empty string look the same; checks for NULL
    // therefore go through raw().
    QString column(double number, const char* name) {
        return value(QStringLiteral("SELECT `%1` FROM serviskarti WHERE SIRKOD = ? AND IDNO = ?")
                         .arg(QLatin1String(name)),
                     {company(), number})
            .toString();
    }
    QVariant raw(double number, const char* name) {
        return value(QStringLiteral("SELECT `%1` FROM serviskarti WHERE SIRKOD = ? AND IDNO = ?")
                         .arg(QLatin1String(name)),
                     {company(), number});
    }
};

TEST_F(ServiceCardTest, aNewWorkOrderCarriesTheCustomerTodayAndNowAndNeedsAKm) {
    QWidget* window = cardOfAlfa();
    EXPECT_EQ(edit(window, "FIRMAADI")->text(), "ALFA");
    EXPECT_EQ(edit(window, "PLAKA")->text(), "07 AB 123");
    EXPECT_EQ(edit(window, "IDNO")->text(), "1");
    EXPECT_EQ(edit(window, "SK_GIRISTARIHI")->text(), run.clock.today().toString("dd.MM.yyyy"));
    EXPECT_EQ(edit(window, "SK_GIRISTARIHI_2")->text(), edit(window, "SK_GIRISTARIHI")->text());
    typeText(edit(window, "SK_EMANET"), "yedek lastik");
    click(window, "Kaydet");
    // The customer is already on the card, so the missing km is the one ground for refusal, and it
    // has to stop the save before a row is written.
    EXPECT_EQ(run.prompter.messageTexts().value(0), QStringLiteral("Lütfen Araç KM Giriniz"));
    EXPECT_EQ(count("serviskarti"), 0);
    // The refused card keeps its text. It is in capitals by now, and i has become a plain I, not
    // the Turkish İ.
    EXPECT_EQ(edit(window, "SK_EMANET")->text(), "YEDEK LASTIK");

    typeText(edit(window, "SK_KM"), "98000");
    click(window, "Kaydet");
    EXPECT_EQ(count("serviskarti"), 1);
    EXPECT_EQ(column(1, "MUSTERIIDNO"), "1");
    // Nobody typed M-77 here: it comes from the customer row inserted in SetUp().
    EXPECT_EQ(column(1, "MOTORNO"), "M-77");
    EXPECT_EQ(column(1, "SK_KM"), "98000");
    EXPECT_EQ(column(1, "SK_EMANET"), "YEDEK LASTIK");

    // The fresh card after the save has no customer: saving it again is refused, nothing written.
    EXPECT_EQ(edit(window, "IDNO")->text(), "2");
    EXPECT_TRUE(edit(window, "FIRMAADI")->text().isEmpty());
    // The km is checked before the customer, so without one the card would be refused for the km
    // and the customer check would not be reached.
    typeText(edit(window, "SK_KM"), "5");
    // The message is read at position 0, where the km message of the first refusal would still be
    // standing.
    run.prompter.clearRecorded();
    click(window, "Kaydet");
    EXPECT_EQ(run.prompter.messageTexts().value(0),
              QStringLiteral("Müşteri Seçilmeden Servis Kartı Kaydedilemez"));
    EXPECT_EQ(count("serviskarti"), 1);
}

TEST_F(ServiceCardTest, theTotalFollowsTheLabourAmountsAndTextInOneRefusesTheSave) {
    QWidget* window = cardOfAlfa();
    typeText(edit(window, "SK_KM"), "1");
    typeText(edit(window, "EKP_HE_DOGRULTMA"), "100,5");
    typeText(edit(window, "EKP_HE_BOYA"), "200");
    typeText(edit(window, "EKP_HE_CAM"), "49,55");
    // 100,5 + 200 + 49,55 = 350,05, typed and shown with a decimal comma.
    EXPECT_EQ(edit(window, "EKP_HE_TOPLAMISCILIK")->text(), "350,05");
    EXPECT_TRUE(edit(window, "EKP_HE_TOPLAMISCILIK")->isReadOnly());
    // labourTotal() passes over text that is no number, so the total gives no sign of "abc"; the
    // save has to notice it and name the field.
    typeText(edit(window, "EKP_HE_MEKANIK"), "abc");
    click(window, "Kaydet");
    ASSERT_FALSE(run.prompter.messageTexts().isEmpty());
    EXPECT_TRUE(run.prompter.messageTexts().value(0).startsWith("Mekanik"))
        << run.prompter.messageTexts().value(0).toStdString();
    EXPECT_EQ(count("serviskarti"), 0);
    replaceText(edit(window, "EKP_HE_MEKANIK"), QString());
    click(window, "Kaydet");
    // The emptied amount adds nothing, so the stored total is the same 350.05, read back as a
    // number rather than as the text with a comma.
    EXPECT_DOUBLE_EQ(raw(1, "EKP_HE_TOPLAMISCILIK").toDouble(), 350.05);
    EXPECT_DOUBLE_EQ(raw(1, "EKP_HE_DOGRULTMA").toDouble(), 100.5);
}

TEST_F(ServiceCardTest, flagsHoldVarOrYokOnlyWhenTouchedAndStatesTheChosenCaption) {
    QWidget* window = cardOfAlfa();
    typeText(edit(window, "SK_KM"), "1");
    auto* airbag = widget<QCheckBox>(window, "EKP_AIRBAG");
    widget<QTabWidget>(window, "pages")->setCurrentIndex(1);
    // On and off again: the box ends as it began but has been touched, which stores "Yok".
    // EKP_KLIMA is never clicked and stays NULL, so the column tells "no" from "not answered".
    click(airbag);
    click(airbag);
    click(widget<QCheckBox>(window, "EKP_NAKIT"));
    widget<QTabWidget>(window, "pages")->setCurrentIndex(0);
    click(widget<QRadioButton>(window, "SK_ISEMRIDURUMU_Kapandi"));
    click(window, "Kaydet");
    EXPECT_EQ(column(1, "EKP_AIRBAG"), "Yok");
    EXPECT_EQ(column(1, "EKP_NAKIT"), "Var");
    EXPECT_TRUE(raw(1, "EKP_KLIMA").isNull());
    // The widget's name ends in a plain i, the stored text in the Turkish ı: the column takes the
    // caption, not the object name.
    EXPECT_EQ(column(1, "SK_ISEMRIDURUMU"), QStringLiteral("Kapandı"));
    EXPECT_TRUE(raw(1, "SK_DOSYADURUMU").isNull());

    // Opened again, the card shows what was stored.
    QWidget* again = open(kServiceCardClass, ServiceCardRequest{true, 1, 0});
    EXPECT_FALSE(widget<QCheckBox>(again, "EKP_AIRBAG")->isChecked());
    EXPECT_TRUE(widget<QCheckBox>(again, "EKP_NAKIT")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(again, "SK_ISEMRIDURUMU_Kapandi")->isChecked());
    EXPECT_FALSE(widget<QRadioButton>(again, "SK_DOSYADURUMU_Acik")->isChecked());
}

TEST_F(ServiceCardTest, leavingACheckNoteCapitalisesOnlyThatNoteAndTheExpertPhonesAreTwoColumns) {
    QWidget* window = cardOfAlfa();
    typeText(edit(window, "MKB_MOTOR"), "yağ sızıntısı");
    typeText(edit(window, "MKB_FRENLER"), "iyi");
    // Typing in MKB_FRENLER means MKB_MOTOR has been left, which raises its plain Latin letters; ğ
    // and ı stay small. The note still being typed is untouched.
    EXPECT_EQ(edit(window, "MKB_MOTOR")->text(), QStringLiteral("YAğ SıZıNTıSı"));
    EXPECT_EQ(edit(window, "MKB_FRENLER")->text(), "iyi");
    typeText(edit(window, "SK_EKSPERTELEFONU"), "0242");
    // The second phone field repeats SK_EKSPERTELEFONU, while SK_EKSPERCEPTEL is a column of its
    // own and must not pick up the number.
    EXPECT_TRUE(edit(window, "SK_EKSPERCEPTEL")->text().isEmpty());
    EXPECT_EQ(edit(window, "SK_EKSPERTELEFONU_2")->text(), "0242");
}

TEST_F(ServiceCardTest, theKeysWalkTheIntakeChain) {
    QWidget* window = cardOfAlfa();
    // The chain is walked in two runs because it ends at SK_HASARTARIHI: Enter leads into that
    // field but not out of it, so one long list would fail there.
    expectEnterOrder(window, {"SK_GIRISTARIHI", "SK_SAAT", "SK_ARACIGETIREN", "SK_KM", "SK_YAKIT",
                              "SK_EMANET", "SK_SIGORTATIPI", "SK_DOSYANO", "SK_SIGORTASIRKETI",
                              "SK_HASARTURU", "SK_POLICENO", "SK_HASARTARIHI"});
    expectEnterOrder(window, {"SK_IHBARTARIHI", "SK_TAHHASARTUTARI", "SK_ISLEMTURU", "SK_EKSPERADI",
                              "SK_EKSPERTELEFONU", "SK_EKSPERCEPTEL", "SK_MKB_GENELBAKIM", "MKB_MOTOR"});
    QLineEdit* body = edit(window, "MKB_KAROSER");
    body->setFocus();
    pressKey(body, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), edit(window, "MKB_GIDER"));
    // The key goes to MKB_KAROSER although the focus has moved on, so Up has to land on the field
    // before MKB_KAROSER, not on the one before MKB_GIDER.
    pressKey(body, Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), edit(window, "MKB_KLIMAKALORIFER"));
    // "Hasar Tarihi" answers no key.
    QLineEdit* damage = edit(window, "SK_HASARTARIHI");
    damage->setFocus();
    pressKey(damage, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), damage);
}

TEST_F(ServiceCardTest, aStoredWorkOrderIsUpdatedAndOnlyItIsDeleted) {
    db.exec(
        "INSERT INTO serviskarti (SIRKOD, IDNO, MUSTERIIDNO, SK_KM, SK_YAKIT) VALUES (?, 5, 1, '10', "
        "'YARIM')",
        {company()});
    QWidget* fresh = open(kServiceCardClass);
    // Card 5 is the highest stored, so 6 is proposed. The number is not reserved; no row 6 exists
    // yet.
    EXPECT_EQ(edit(fresh, "IDNO")->text(), "6");
    QWidget* window = open(kServiceCardClass, ServiceCardRequest{true, 5, 0});
    replaceText(edit(window, "SK_YAKIT"), QString());
    click(window, "Kaydet");
    EXPECT_EQ(count("serviskarti"), 1);
    // An emptied field is written as NULL, so "YARIM" does not survive the update.
    EXPECT_TRUE(raw(5, "SK_YAKIT").isNull());
    // "Sil" on a card never stored deletes nothing.
    db.exec("INSERT INTO serviskarti (SIRKOD, IDNO, MUSTERIIDNO, SK_KM) VALUES (?, 6, 1, '1')", {company()});
    run.prompter.expectQuestion(QStringLiteral("Kaydı Silmek"), Answer::Yes);
    // The open card shows 6 and a row 6 has just appeared under it. Deleting by number alone would
    // take that row, so the card must know it was never stored.
    click(fresh, "Sil");
    EXPECT_EQ(count("serviskarti"), 2);
    QWidget* stored = open(kServiceCardClass, ServiceCardRequest{true, 5, 0});
    run.prompter.expectQuestion(QStringLiteral("Kaydı Silmek"), Answer::Yes);
    click(stored, "Sil");
    EXPECT_EQ(count("serviskarti"), 1);
    // The count does not tell which row went; km 1 is that of row 6, so it was row 5.
    EXPECT_EQ(column(6, "SK_KM"), "1");
}

TEST_F(ServiceCardTest, aFailingSaveStatementLeavesTheTableAndTheCardAsTyped) {
    QWidget* window = cardOfAlfa();
    typeText(edit(window, "SK_KM"), "120");
    // The helper makes INSERT statements fail, which fits here because a card never stored is
    // saved by an INSERT.
    expectFailedSaveKeeps(window, {"SK_KM", "FIRMAADI"});
    EXPECT_EQ(count("serviskarti"), 0);
    EXPECT_EQ(edit(window, "SK_KM")->text(), "120");
    EXPECT_EQ(edit(window, "FIRMAADI")->text(), "ALFA");
}

TEST_F(ServiceCardTest, aStoredWorkOrderSavedUnchangedKeepsEveryColumn) {
    zitra::testing::UnchangedSave save;
    save.name = "Tserviskarti";
    save.table = QStringLiteral("serviskarti");
    save.key = {{"SIRKOD", company()}, {"IDNO", 9.0}};
    // The total of 77 has no labour amounts behind it: a card that added them up again on loading
    // or saving would write 0 and be caught. The 15 seconds in SK_SAAT catch a time cut to hours
    // and minutes in the same way.
    save.row = {{"SIRKOD", company()},
                {"IDNO", 9.0},
                {"MUSTERIIDNO", 1.0},
                {"FIRKOD", 120.0},
                {"SATIS", 2.5},
                {"YETKILI", "Y"},
                {"EMAIL", "e"},
                {"WEB", "w"},
                {"TELEFON2", "5"},
                {"FAX", "6"},
                {"SEMT", "S"},
                {"ILCE", "I"},
                {"ULKE", "U"},
                {"OPR", "O"},
                {"TRAFIKSIGORTATARIH", QDate(2027, 1, 2)},
                {"EGSOZEMILTARIHI", QDate(2027, 2, 3)},
                {"KASKO", QDate(2027, 3, 4)},
                {"SK_SAAT", QTime(9, 30, 15)},
                {"SK_KM", "1000"},
                {"SK_DOSYADURUMU", "Açık"},
                {"SK_ISEMRIDURUMU", "Kapandı"},
                {"SK_SIGORTATIPI", "Kasko"},
                {"EKP_HE_TOPLAMISCILIK", 77.0}};
    // flag[4] is the first letter after "EKP_", so both answers occur: EKP_LPG gets "Var" because
    // L comes before M, EKP_MERKEZIKILIT and EKP_NAKIT get "Yok".
    for (const char* flag :
         {"EKP_AIRBAG",     "EKP_CDCALAR",       "EKP_MERKEZIKILIT", "EKP_TEL_TESISAT", "EKP_ALARM",
          "EKP_DERIDOSEME", "EKP_IMMB",          "EKP_KURTARICI",    "EKP_ISTETME",     "EKP_ABS",
          "EKP_TRIPTONIK",  "EKP_OTOVITES",      "EKP_LPG",          "EKP_KLIMA",       "EKP_SONROF",
          "EKP_RADYOTEYP",  "EKP_ENEGELDONANIM", "EKP_CAKMAK",       "EKP_NAKIT",       "EKP_VISA",
          "EKP_CARI",       "EKP_KASKO",         "EKP_TARFIK",       "EKP_OZEL"})
        save.row.insert(QString::fromLatin1(flag), QString::fromLatin1(flag[4] < 'M' ? "Var" : "Yok"));
    save.open = [this] { return open(kServiceCardClass); };
    // The cast is unchecked and relies on open() above having built a ServiceCardForm. The 9 has
    // to equal IDNO in the key and the row.
    save.load = [](QWidget* window) { static_cast<ServiceCardForm*>(window)->openStored(9); };
    save.save = [](QWidget* window) { click(window, "Kaydet"); };
    zitra::testing::expectUnchangedSaveKeepsRow(run, save);
    // The second check is given the same key and row, so row 9 must be gone before it starts.
    zitra::testing::clearTables({"serviskarti"});
    zitra::testing::expectSecondWindowRefused(run, save);
}

}  // namespace
}  // namespace zitra::vehicle_service::test
