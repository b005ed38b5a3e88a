/*
 * Weighs and saves packed pallets through the window itself, with the scale's line, the answers to
 * questions and the label output played by the fixture. A typical test types the pallet's fields,
 * feeds the line, calls tick() to have the window read it and presses F2 to save, then checks the
 * fields, the stored row or the recorded label. The tare fields must have lost the focus before
 * the tick, or the weight is not taken.
 */
#include <QComboBox>
#include <QLineEdit>
#include <memory>

#include "db/change_counter.h"
#include "weighing-station/packed_pallet_form.h"
#include "weighing-station/tests/station_fixture.h"
#include "weighing/pallet_store.h"

namespace zitra::station::test {
namespace {

using zitra::testing::pressKey;
using zitra::testing::replaceText;
using zitra::testing::typeText;
using zitra::testing::widget;

class PackedPalletForm : public StationFixture {
  protected:
    void SetUp() override {
        StationFixture::SetUp();
        // NETAGIRLIK of the pallet (25) and of the crate (1.5) is what the window later takes as
        // tare.
        db().exec(
            "INSERT INTO stok (SIRKOD, KODU, ADI, NETAGIRLIK) VALUES (?, '12', 'PORTAKAL', 0), "
            "(?, 'PAL1', 'EURO PALET', 25), (?, 'KS1', 'PLASTİK KASA', 1.5)",
            {kCompany, kCompany, kCompany});
        db().exec("INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, AFIRKOD) VALUES (?, 5, 'İHRACATÇI', 'X5')",
                  {kCompany});
        form.reset(createPackedPalletForm(run.context));
        showActive(form.get());
    }
    QLineEdit* field(const char* name) { return widget<QLineEdit>(form.get(), QString::fromLatin1(name)); }
    // Return completes the entry: it makes the window look up a code, so that "5" in FIRKOD brings
    // the account's name.
    void type(const char* name, const QString& text) {
        replaceText(field(name), text);
        pressKey(field(name), Qt::Key_Return);
    }
    // What the operator types for a pallet of 48 crates.
    void fillPallet() {
        type("PALETNO", "7");
        type("PARTNO", "3");
        type("BOY", "4");
        type("ADET", "48");
        type("FIRKOD", "5");
        type("MALKODU", "12");
        type("PMALKODU", "PAL1");
        type("KMALKODU", "KS1");
        // Out of the tare fields, where the scale waits for the typing to end.
        field("ACIKLAMA")->setFocus();
    }
    std::unique_ptr<QWidget> form;
};

TEST_F(PackedPalletForm, theScalesSecondLineIsTheGrossAndTheSaveNumbersLabelsAndKeepsTheHeader) {
    fillPallet();
    EXPECT_EQ(field("PALETDARA")->text(), "25");
    EXPECT_EQ(field("KASADARA")->text(), "1,5");
    EXPECT_EQ(field("FIRMAADI")->text(), "İHRACATÇI");
    // Both outer lines carry 9999, so taking the wrong one would show at once in the gross.
    line->feed("ST,GS,  9999kg\r\nST,GS,   650kg\r\nST,GS,  9999kg\r\n");
    tick(form.get());
    EXPECT_EQ(field("BURUT")->text(), "650");
    // Pallet 25 plus 48 crates of 1.5 makes 97; 650 less 97 leaves 553 net.
    EXPECT_EQ(field("DARA")->text(), "97");
    EXPECT_EQ(field("NET")->text(), "553");

    pressKey(form.get(), Qt::Key_F2);

    EXPECT_TRUE(run.prompter.messages().isEmpty());
    const auto stored = weighing::loadPallet(db(), kCompany, weighing::kPackedPallet, 1);
    ASSERT_TRUE(stored);
    EXPECT_EQ(weighing::textOf(*stored, "BARKODU"), "2712S7PL3PT1");
    EXPECT_EQ(weighing::numberOf(*stored, "NET"), 553);
    EXPECT_EQ(weighing::textOf(*stored, "OZELKODU"), "X5");
    EXPECT_EQ(weighing::textOf(*stored, "KALITE"), "1.KALİTE");
    ASSERT_EQ(labels.previewed.size(), 1u);
    // Kind and text must meet in one object, so the same number printed as plain text does not
    // count.
    bool barcodeOnLabel = false;
    for (const auto& placed : labels.previewed[0].pages.at(0).objects)
        barcodeOnLabel |= placed.kind == report::ObjectKind::Barcode && placed.text == "2712S7PL3PT1";
    EXPECT_TRUE(barcodeOnLabel);
    // The next pallet keeps the header and starts without number, weights and pallet number.
    EXPECT_TRUE(field("GIRISKODU")->text().isEmpty());
    EXPECT_TRUE(field("PALETNO")->text().isEmpty());
    EXPECT_TRUE(field("ADET")->text().isEmpty());
    EXPECT_EQ(field("MALADI")->text(), "PORTAKAL");
    EXPECT_EQ(field("PMALKODU")->text(), "PAL1");
    EXPECT_EQ(field("PARTNO")->text(), "3");
    EXPECT_TRUE(line->isOpen());
}

// The label's template is handed what the window declares it hands it: the check of the delivered labels
// reads that declaration.
TEST_F(PackedPalletForm, theLabelIsHandedWhatTheWindowDeclares) {
    fillPallet();
    line->feed("ST,GS,   650kg\r\nST,GS,   650kg\r\nST,GS,   650kg\r\n");
    tick(form.get());
    pressKey(form.get(), Qt::Key_F2);
    ASSERT_EQ(labels.handed.size(), 1u);
    const QMap<QString, QStringList> declared = declaredFor(form.get(), kPackedLabel);
    // QMap gives its keys sorted, so the order does not depend on how the window declares them.
    EXPECT_EQ(declared.keys(), QStringList({"hazirmal2", "kantargiris"}));
    EXPECT_EQ(labels.handed[0], declared);
}

TEST_F(PackedPalletForm, anEmptyScaleIsNoWeighing) {
    fillPallet();
    scaleSends(0);
    tick(form.get());
    EXPECT_EQ(field("BURUT")->text(), "0");
    // Drops whatever was recorded up to here, so the list holds just what F2 brings.
    run.prompter.clearRecorded();
    pressKey(form.get(), Qt::Key_F2);
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"Tartma İşlemi Yapılmadı Henüz"});
    EXPECT_FALSE(weighing::loadPallet(db(), kCompany, weighing::kPackedPallet, 1));
}

// A reading with a letter among its digits is dropped whole, not cut to 12 or joined to 124; the
// field stays empty rather than showing 0.
TEST_F(PackedPalletForm, garbageFromTheScaleGivesNoWeight) {
    line->feed("ST,GS,  12a4kg\r\nST,GS,  12a4kg\r\nST,GS,  12a4kg\r\n");
    tick(form.get());
    EXPECT_TRUE(field("BURUT")->text().isEmpty());
}

TEST_F(PackedPalletForm, aNumberTypedWithoutEnterDoesNotOverwriteThatPallet) {
    weighing::PalletRecord other;
    other.insert("SIRKOD", kCompany);
    other.insert("FISTUR", 20);
    other.insert("GIRISKODU", 1.0);
    other.insert("MALADI", "BAŞKA");
    weighing::insertPallet(db(), other, zitra::db::saveMark());
    fillPallet();
    scaleSends(650);
    tick(form.get());
    // No Return, so pallet 1 is not loaded and the form still holds a new pallet; the save passes
    // over the typed 1 and uses the next number, 2.
    typeText(field("GIRISKODU"), "1");
    pressKey(form.get(), Qt::Key_F2);
    EXPECT_EQ(weighing::textOf(*weighing::loadPallet(db(), kCompany, 20, 1), "MALADI"), "BAŞKA");
    EXPECT_EQ(weighing::textOf(*weighing::loadPallet(db(), kCompany, 20, 2), "MALADI"), "PORTAKAL");
}

TEST_F(PackedPalletForm, enterInTheNumberLoadsAStoredPalletWhichSavesBackUnderItsNumber) {
    fillPallet();
    scaleSends(650);
    tick(form.get());
    pressKey(form.get(), Qt::Key_F2);
    widget<QComboBox>(form.get(), "FisTuru")->setCurrentIndex(1);
    type("GIRISKODU", "1");
    EXPECT_EQ(field("BURUT")->text(), "650");
    EXPECT_EQ(field("BARKODU")->text(), "2712S7PL3PT1");
    replaceText(field("BURUT"), "700");
    scaleSends(900);
    tick(form.get());  // "Eski Fiş": the scale is not read
    EXPECT_EQ(field("BURUT")->text(), "700");
    pressKey(form.get(), Qt::Key_F2);
    // The second save rewrites the pallet's row and leaves one stkfis row, not two; a pallet
    // stored as new would raise the count.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM kantargirispalet WHERE FISTUR = 20").toInt(), 1);
    EXPECT_EQ(weighing::numberOf(*weighing::loadPallet(db(), kCompany, 20, 1), "BURUT"), 700);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM stkfis WHERE FISTUR = 226").toInt(), 1);
}

TEST_F(PackedPalletForm, aLoadedPalletOnALoadingSlipIsNotDeleted) {
    fillPallet();
    scaleSends(650);
    tick(form.get());
    pressKey(form.get(), Qt::Key_F2);
    // Set in the table after the save and before the number is typed, so the loaded pallet already
    // carries the loading slip.
    db().exec("UPDATE kantargirispalet SET YUKLEMEFISNO = 8 WHERE FISTUR = 20");
    type("GIRISKODU", "1");
    run.prompter.clearRecorded();
    // Even a Yes does not delete: the message follows, and the pallet stays stored and on the
    // screen.
    run.prompter.expectQuestion("Kaydı Silmek İstiyormusunuz  ? ", session::Answer::Yes);
    pressKey(form.get(), Qt::Key_F3);
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{weighing::kPalletOnLoadingSlip});
    EXPECT_TRUE(weighing::loadPallet(db(), kCompany, 20, 1));
    EXPECT_EQ(field("GIRISKODU")->text(), "1");
}

TEST_F(PackedPalletForm, printingAnUnsavedPalletSavesItAndShowsTheSavedPallet) {
    fillPallet();
    scaleSends(650);
    tick(form.get());
    // F8 on a pallet without a number saves it first, here as number 1, and one preview follows.
    pressKey(form.get(), Qt::Key_F8);
    EXPECT_TRUE(weighing::loadPallet(db(), kCompany, 20, 1));
    ASSERT_EQ(labels.previewed.size(), 1u);
    EXPECT_TRUE(labels.previewed[0].texts(0).join(' ').contains("PORTAKAL"));
}

TEST_F(PackedPalletForm, digitFieldsRefuseLetters) {
    typeText(field("ADET"), "4x");
    EXPECT_EQ(field("ADET")->text(), "4");
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"Yalnızca sayısal değer girilebilir"});
}

TEST_F(PackedPalletForm, aPortThatCannotBeOpenedIsToldOnceAndTheFormStaysUsable) {
    // The working window goes first; the refusal must be set before the new one is made, which
    // then meets it on opening the port.
    form.reset();
    refuseWith = QStringLiteral("Aygıt yok");
    form.reset(createPackedPalletForm(run.context));
    showActive(form.get());
    EXPECT_EQ(run.prompter.messages().size(), 1);
    tick(form.get());
    EXPECT_EQ(run.prompter.messages().size(), 1);
    fillPallet();
    // With no scale the gross is typed by hand; index 1 of FisTuru keeps the window from reading
    // the scale.
    replaceText(field("BURUT"), "650");
    widget<QComboBox>(form.get(), "FisTuru")->setCurrentIndex(1);
    pressKey(form.get(), Qt::Key_F2);
    EXPECT_TRUE(weighing::loadPallet(db(), kCompany, 20, 1));
}

TEST_F(PackedPalletForm, aVanishedPortIsToldOnce) {
    line->breakLine(QStringLiteral("Aygıt çıkarıldı"));
    // SetUp opened the line without a message, so the one counted comes from this reading of the
    // broken line.
    tick(form.get());
    EXPECT_EQ(run.prompter.messages().size(), 1);
    EXPECT_TRUE(form->isVisible());
}

}  // namespace
}  // namespace zitra::station::test
