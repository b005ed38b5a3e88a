// "MÜŞTERİ KARTI" driven as the user does.
#include <QTextEdit>

#include "db/db_error.h"
#include "testing/unchanged_save.h"
#include "vehicle-service/customer_card_form.h"
#include "vehicle_test_support.h"

namespace zitra::vehicle_service::test {
namespace {

// Drives the customer card through its widgets and checks both what the card shows and what
// reaches the musterikarti table. Tests open their windows through the fixture, type and click,
// then read rows back by customer number or count them. Questions and pick lists are scripted, so
// the expected answer has to be queued before the click or key that raises it. Several tests open
// two cards at once, because a number proposed by one window can be taken by another before the
// save.
class CustomerCardTest : public VehicleWindowTest {
  protected:
    QWidget* card() { return open(kCustomerCardClass); }
};

TEST_F(CustomerCardTest, theSecondOfTwoCardsProposingOneNumberIsStoredUnderTheNextAndSaysSo) {
    QWidget* first = card();
    QWidget* second = card();
    typeText(edit(first, "FIRMAADI"), "ALFA");
    click(first, "Kaydet");
    // Both cards were opened on an empty table and so propose 1. The first save takes it, and the
    // second must move on to 2 instead of overwriting ALFA.
    EXPECT_EQ(widget<QLabel>(first, "savedNumber")->text(), QStringLiteral("Kaydedilen Müşteri No: 1"));
    typeText(edit(second, "FIRMAADI"), "BETA");
    click(second, "Kaydet");
    EXPECT_EQ(widget<QLabel>(second, "savedNumber")->text(), QStringLiteral("Kaydedilen Müşteri No: 2"));
    EXPECT_EQ(customerColumn(1, "FIRMAADI"), "ALFA");
    EXPECT_EQ(customerColumn(2, "FIRMAADI"), "BETA");
    // The saved card leaves an empty one with the focus on the name.
    EXPECT_TRUE(edit(second, "FIRMAADI")->text().isEmpty());
    // The changed number is told by the label alone; no message box may interrupt the user.
    EXPECT_TRUE(run.prompter.messages().isEmpty());
}

TEST_F(CustomerCardTest, deleteOnAFreshCardLeavesTheCustomerAnotherWindowStoredUnderItsNumber) {
    // Customers 1 and 2 make 3 the next free number for both cards opened below.
    db.exec("INSERT INTO musterikarti (SIRKOD, IDNO, FIRMAADI) VALUES (?, 1, 'A'), (?, 2, 'B')",
            {company(), company()});
    QWidget* fresh = card();
    QWidget* other = card();
    typeText(edit(other, "FIRMAADI"), "OTHER");
    click(other, "Kaydet");
    // The number the fresh card was opened with now belongs to a stored row, so a delete that went
    // by number alone would remove OTHER.
    ASSERT_EQ(customerColumn(3, "FIRMAADI"), "OTHER");
    // Even a confirmed delete must leave the row, since the fresh card never loaded it.
    run.prompter.expectQuestion(QStringLiteral("Kaydı Silmek"), Answer::Yes);
    click(fresh, "Sil");
    EXPECT_EQ(customerColumn(3, "FIRMAADI"), "OTHER");
    EXPECT_EQ(count("musterikarti"), 3);
}

TEST_F(CustomerCardTest, aStoredCustomerIsUpdatedAndDeletedByItsCard) {
    db.exec("INSERT INTO musterikarti (SIRKOD, IDNO, FIRMAADI, PLAKA) VALUES (?, 5, 'ALFA', '07 AB 123')",
            {company()});
    QWidget* window = open(kCustomerCardClass, CustomerCardRequest{true, 5});
    EXPECT_EQ(edit(window, "PLAKA")->text(), "07 AB 123");
    replaceText(edit(window, "PLAKA"), QString());
    click(window, "Kaydet");
    EXPECT_EQ(count("musterikarti"), 1);
    // An emptied field is written as NULL, not as an empty string.
    EXPECT_TRUE(value("SELECT PLAKA FROM musterikarti WHERE IDNO = 5").isNull());

    // The customer is opened again because a save leaves its card empty, with no stored record to
    // delete.
    QWidget* again = open(kCustomerCardClass, CustomerCardRequest{true, 5});
    // After No the same card must still hold the customer, so that the later Yes can delete it.
    run.prompter.expectQuestion(QStringLiteral("Kaydı Silmek"), Answer::No);
    click(again, "Sil");
    EXPECT_EQ(count("musterikarti"), 1);
    run.prompter.expectQuestion(QStringLiteral("Kaydı Silmek"), Answer::Yes);
    click(again, "Sil");
    EXPECT_EQ(count("musterikarti"), 0);
}

TEST_F(CustomerCardTest, cariListesiCopiesTheAccountAndStoresNothingBeforeKaydet) {
    QWidget* window = card();
    // Typed before the pick to show that choosing an account clears the plate.
    typeText(edit(window, "PLAKA"), "07 XY 1");
    // VDAIRE and VNO go to the card's VERGIDAIRESI and VERGINUMARASI. Numbers arrive as doubles,
    // so 1234567890.0 has to show as plain digits, without exponent or decimals.
    run.pickers.expectPick(QStringLiteral("Tfirmag"), QVariantMap{{"FIRKOD", 120.0},
                                                                  {"FIRMAADI", "ALFA TARIM"},
                                                                  {"TELEFON1", "02423334455"},
                                                                  {"TELEFON2", "05321112233"},
                                                                  {"VDAIRE", "KALEKAPI"},
                                                                  {"VNO", 1234567890.0}});
    // F11 in a field opens the same pick list as the CariListesi button used further down.
    pressKey(edit(window, "PLAKA"), Qt::Key_F11);
    EXPECT_EQ(edit(window, "FIRMAADI")->text(), "ALFA TARIM");
    EXPECT_EQ(edit(window, "TELEFON1")->text(), "02423334455");
    EXPECT_EQ(edit(window, "TELEFON2")->text(), "05321112233");
    EXPECT_EQ(edit(window, "VERGIDAIRESI")->text(), "KALEKAPI");
    EXPECT_EQ(edit(window, "VERGINUMARASI")->text(), "1234567890");
    EXPECT_TRUE(edit(window, "PLAKA")->text().isEmpty());
    EXPECT_EQ(count("musterikarti"), 0);
    click(window, "Kaydet");
    // The account's number has to survive from the pick to the save: 120.0 is stored as 120.
    EXPECT_EQ(customerColumn(1, "FIRKOD"), "120");
    EXPECT_EQ(customerColumn(1, "VERGINUMARASI"), "1234567890");

    // A pick list closed without a choice leaves the card as it was.
    typeText(edit(window, "FIRMAADI"), "KEPT");
    run.pickers.expectPick(QStringLiteral("Tfirmag"), std::nullopt);
    click(window, "CariListesi");
    EXPECT_EQ(edit(window, "FIRMAADI")->text(), "KEPT");
}

// A field, the text put into it and the text it must hold once the focus has left. The literals
// are UTF-8, hence fromUtf8 where they are used.
struct CapitalCase {
    const char* column;
    const char* typed;
    const char* leftWith;
};

class CapitalsOnLeave : public CustomerCardTest, public ::testing::WithParamInterface<CapitalCase> {};

TEST_P(CapitalsOnLeave, leavingTheFieldCapitalisesAToZOnly) {
    QWidget* window = card();
    QLineEdit* field = edit(window, GetParam().column);
    field->setFocus();
    field->setText(QString::fromUtf8(GetParam().typed));  // pasted, not typed key by key
    // Moving the focus away is what triggers the conversion; without this step the pasted text
    // would be compared unchanged.
    edit(window, "FAX")->setFocus();
    EXPECT_EQ(field->text(), QString::fromUtf8(GetParam().leftWith));
}

INSTANTIATE_TEST_SUITE_P(Fields, CapitalsOnLeave,
                         ::testing::Values(CapitalCase{"FIRMAADI", "ali çiftçi", "ALI çIFTçI"},
                                           CapitalCase{"YETKILI", "şükrü öz", "şüKRü öZ"},
                                           CapitalCase{"SEHIR", "antalya", "ANTALYA"},
                                           CapitalCase{"ULKE", "türkiye ığdır", "TüRKIYE ığDıR"},
                                           CapitalCase{"SEMT", "merkez", "merkez"}));

TEST_F(CustomerCardTest, typedLettersAToZBecomeCapitalsAsTheyAreTyped) {
    QWidget* window = card();
    typeText(edit(window, "PLAKA"), "07 ab 1");
    // The field still has the focus here, so the capitals come from the typing and not from
    // leaving.
    EXPECT_EQ(edit(window, "PLAKA")->text(), "07 AB 1");
}

TEST_F(CustomerCardTest, enterWalksTheChainToTheFirstDateAndUpFromThePlateGoesBackToGsm) {
    QWidget* window = card();
    expectEnterOrder(window, {"FIRMAADI", "ADRES1", "SEMT", "ILCE", "SEHIR", "ULKE", "YETKILI", "TELEFON1",
                              "FAX", "TELEFON2", "VERGIDAIRESI", "VERGINUMARASI", "PLAKA", "SASINO", "OPR",
                              "MODEL", "MOTORNO", "BOYANO", "TRAFIKSIGORTATARIH"});
    edit(window, "PLAKA")->setFocus();
    // Up does not simply reverse Enter: the field before PLAKA in the Enter order is
    // VERGINUMARASI, yet Up goes to TELEFON2.
    pressKey(edit(window, "PLAKA"), Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), edit(window, "TELEFON2"));
    pressKey(edit(window, "SEMT"), Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), edit(window, "ILCE"));
}

TEST_F(CustomerCardTest, vazgecAsksEveryTimeNoKeepsTheCardYesClosesIt) {
    // A QPointer, because the card may be destroyed by the last click and must not be reached
    // through a dangling pointer.
    QPointer<QWidget> window = card();
    // Nothing has been typed yet, and the question is still expected.
    run.prompter.expectQuestion(QStringLiteral("Yaptığınız Değişiklikler"), Answer::No);
    click(window, "Vazgec");
    ASSERT_TRUE(window && window->isVisible());
    typeText(edit(window, "FIRMAADI"), "X");
    run.prompter.expectQuestion(QStringLiteral("Yaptığınız Değişiklikler"), Answer::No);
    click(window, "Vazgec");
    EXPECT_EQ(edit(window, "FIRMAADI")->text(), "X");
    run.prompter.expectQuestion(QStringLiteral("Yaptığınız Değişiklikler"), Answer::Yes);
    click(window, "Vazgec");
    // Deferred deletions wait for the event loop, so they are delivered by hand before the window
    // is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull() || !window->isVisible());
    EXPECT_EQ(run.prompter.questions().size(), 3);
}

TEST_F(CustomerCardTest, aDateThatIsNoDateRefusesTheSaveNamingTheField) {
    QWidget* window = card();
    typeText(edit(window, "FIRMAADI"), "ALFA");
    // Digits go in from the cursor and the field supplies the dots, so typing has to start at
    // position 0.
    edit(window, "KASKO")->setCursorPosition(0);
    // All digits are filled in, but February has no day 31, so only a real calendar check can
    // refuse it.
    typeText(edit(window, "KASKO"), "31022027");
    click(window, "Kaydet");
    EXPECT_EQ(run.prompter.messageTexts().value(0),
              QStringLiteral("Kasko Sigortası Bitiş Tarihi Alanına Yazılan \"31.02.2027\" Geçerli Bir Tarih "
                             "Değil. Kayıt Yapılmadı"));
    EXPECT_EQ(count("musterikarti"), 0);
    // The same card is corrected and saved again. 01032027 is read day first, as 1 March 2027, and
    // the refused attempt has used up no number: the row is still 1.
    edit(window, "KASKO")->setCursorPosition(0);
    typeText(edit(window, "KASKO"), "01032027");
    click(window, "Kaydet");
    EXPECT_EQ(value("SELECT KASKO FROM musterikarti WHERE IDNO = 1").toDate(), QDate(2027, 3, 1));
}

TEST_F(CustomerCardTest, aFailingSaveStatementLeavesTheTableAndTheCardAsTyped) {
    QWidget* window = card();
    typeText(edit(window, "FIRMAADI"), "ALFA");
    typeText(edit(window, "PLAKA"), "07 AB 1");
    expectFailedSaveKeeps(window, {"FIRMAADI", "PLAKA"});
    EXPECT_EQ(count("musterikarti"), 0);
    EXPECT_EQ(edit(window, "FIRMAADI")->text(), "ALFA");
}

TEST_F(CustomerCardTest, aStoredCustomerSavedUnchangedKeepsEveryColumn) {
    zitra::testing::UnchangedSave save;
    save.name = "Tmusterikarti";
    save.table = QStringLiteral("musterikarti");
    save.key = {{"SIRKOD", company()}, {"IDNO", 7.0}};
    // Columns beyond the name and plate are filled too, so a save that blanked or defaulted one of
    // them would show as a difference.
    save.row = {{"SIRKOD", company()}, {"IDNO", 7.0},      {"FIRKOD", 120.0},
                {"SATIS", 3.5},        {"EMAIL", "a@b.c"}, {"WEB", "w.tr"}};
    save.open = [this] { return open(kCustomerCardClass); };
    save.load = [](QWidget* window) { static_cast<CustomerCardForm*>(window)->openStored(7); };
    save.save = [](QWidget* window) { click(window, "Kaydet"); };
    zitra::testing::expectUnchangedSaveKeepsRow(run, save);
    // Both checks use customer 7 of the same company, so the first one's row is removed before the
    // second begins.
    zitra::testing::clearTables({"musterikarti"});
    zitra::testing::expectSecondWindowRefused(run, save);
}

}  // namespace
}  // namespace zitra::vehicle_service::test
