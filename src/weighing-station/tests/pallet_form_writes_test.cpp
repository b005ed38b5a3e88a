// The station's pallet forms written as operators meet them: two forms on one stored pallet, the second to
// write refused and the first one's write kept; an intake or a pallet whose save's commit is cut, then saved
// again, stored once (its pallets, its consumption voucher) with whatever was changed in between.
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <memory>

#include "testing/cut_commit.h"
#include "testing/dropping_relay.h"
#include "weighing-station/packed_pallet_form.h"
#include "weighing-station/raw_pallet_form.h"
#include "weighing-station/tests/station_fixture.h"
#include "weighing/pallet_store.h"

namespace zitra::station::test {
namespace {

using zitra::testing::pressKey;
using zitra::testing::replaceText;
using zitra::testing::widget;

// Part of the refusal a form gives when its pallet was changed by another window. It is matched as
// a substring of the joined messages; the cut-commit tests require it to be absent, so a form's
// own earlier write must not pass for someone else's.
const QString kStale = QStringLiteral("başka bir pencereden değiştirildi");

class PalletFormWrites : public StationFixture {
  protected:
    void SetUp() override {
        StationFixture::SetUp();
        // These are the stock and firm codes that fillIntake and fillPallet enter: 12 for the
        // fruit, PAL1 and KS1 for pallet and crate, 5 for the firm.
        db().exec(
            "INSERT INTO stok (SIRKOD, KODU, ADI, NETAGIRLIK) VALUES (?, '12', 'PORTAKAL', 0), "
            "(?, 'PAL1', 'EURO PALET', 25), (?, 'KS1', 'PLASTİK KASA', 1.5)",
            {kCompany, kCompany, kCompany});
        db().exec("INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI) VALUES (?, 5, 'İHRACATÇI')", {kCompany});
    }

    // The form is passed in because one test keeps two forms open at once.
    static QLineEdit* field(QWidget* form, const char* name) {
        return widget<QLineEdit>(form, QString::fromLatin1(name));
    }
    // Fills a raw intake without saving it. The pick has to be queued before F11 asks for it.
    // PARTNO is the number of pallets the intake is split into, so one save stores three rows.
    void fillIntake(QWidget* form, const QString& gross) {
        run.pickers.expectPick("Tstoklar", QVariantMap{{"KODU", "12"}, {"ADI", "PORTAKAL"}});
        pressKey(field(form, "MALADI"), Qt::Key_F11);
        replaceText(field(form, "PARTNO"), "3");
        replaceText(field(form, "ADET"), "120");
        replaceText(field(form, "PLAKA"), "07 ABC 12");
        replaceText(field(form, "SERTIFIKA"), "KUMLUCA");
        replaceText(field(form, "KESIMCAVUSU"), QStringLiteral("ALİ"));
        replaceText(field(form, "BURUT"), gross);
    }
    // Fills a packed pallet without saving it. Return follows each code as an operator would press
    // it, and the gross comes from the scale line instead of the keyboard.
    void fillPallet(QWidget* form) {
        for (const auto& [name, text] : {std::pair{"PALETNO", "7"}, std::pair{"PARTNO", "3"}, std::pair{"BOY", "4"},
                                         std::pair{"ADET", "48"}, std::pair{"FIRKOD", "5"},
                                         std::pair{"MALKODU", "12"}, std::pair{"PMALKODU", "PAL1"},
                                         std::pair{"KMALKODU", "KS1"}}) {
            replaceText(field(form, name), QString::fromLatin1(text));
            pressKey(field(form, name), Qt::Key_Return);
        }
        field(form, "ACIKLAMA")->setFocus();
        // The form takes the second complete line as the gross, so 650 stands between two 9999
        // decoys. Nothing is read until the tick.
        line->feed("ST,GS,  9999kg\r\nST,GS,   650kg\r\nST,GS,  9999kg\r\n");
        tick(form);
    }
    // One string serves both the substring search for kStale and the text printed when a check
    // fails.
    QString shown() const { return run.prompter.messageTexts().join(QStringLiteral(" | ")); }
    // Reads any single whole number, a gross or a SUM as well as a COUNT. A NULL result becomes 0.
    int count(const char* sql) { return db().scalar(QString::fromLatin1(sql)).toInt(); }
};

// Both forms must hold the same stored state of pallet 2 before either writes. The first save then
// makes the second form's copy out of date.
TEST_F(PalletFormWrites, theSecondRawFormOnAPalletIsRefusedAndTheFirstOnesWriteStands) {
    std::unique_ptr<QWidget> first(createRawPalletForm(run.context));
    showActive(first.get());
    fillIntake(first.get(), "1000");
    pressKey(first.get(), Qt::Key_F2);
    ASSERT_EQ(count("SELECT COUNT(*) FROM kantargirispalet"), 3) << shown().toStdString();
    std::unique_ptr<QWidget> second(createRawPalletForm(run.context));
    // Calling the pallet up in both forms comes before either save. Had the second form loaded it
    // after the first one's write, it would hold the 480 and have nothing to be refused for.
    for (QWidget* form : {first.get(), second.get()}) {
        showActive(form);
        replaceText(field(form, "GIRISKODU"), "2");
        pressKey(field(form, "GIRISKODU"), Qt::Key_Return);
    }
    showActive(first.get());
    replaceText(field(first.get(), "BURUT"), "480");
    pressKey(first.get(), Qt::Key_F2);
    // Asserted rather than expected: unless the first write is stored, a refusal of the second
    // proves nothing.
    ASSERT_EQ(count("SELECT BURUT FROM kantargirispalet WHERE GIRISKODU = 2"), 480) << shown().toStdString();

    showActive(second.get());
    replaceText(field(second.get(), "BURUT"), "510");
    // Messages from the first form's saves are dropped, so the text searched below comes from the
    // second form's save alone.
    run.prompter.clearRecorded();
    pressKey(second.get(), Qt::Key_F2);
    EXPECT_TRUE(shown().contains(kStale)) << shown().toStdString();
    // The stored gross stays at the first form's 480 while the second form still shows its 510,
    // and the row count shows that the refused save did not add a pallet instead.
    EXPECT_EQ(count("SELECT BURUT FROM kantargirispalet WHERE GIRISKODU = 2"), 480);
    EXPECT_EQ(count("SELECT COUNT(*) FROM kantargirispalet"), 3);
    EXPECT_EQ(field(second.get(), "BURUT")->text(), "510") << "what was typed stays";
}

// A new intake of three pallets whose save's commit is cut: saved again, its three pallets are stored once,
// with the gross changed in between when the operator changed it.
TEST_F(PalletFormWrites, anIntakeWhoseCommitWasCutIsStoredOnce) {
    for (const zitra::testing::CutCommit& c : zitra::testing::cutCommitsWithChanges()) {
        SCOPED_TRACE(c.what);
        // All cases share one database, so each starts with an empty table; rows left by the
        // previous case would spoil the counts of 3 and 0.
        db().exec("DELETE FROM kantargirispalet");
        zitra::testing::DroppingRelay relay(zitra::testing::privateServer().port);
        // The form works through the relay, whose connection can be cut, while the checks read
        // through db(), which does not pass through it.
        const std::unique_ptr<db::Database> relayed = zitra::testing::connectThrough(relay);
        run.context.setDatabase(relayed.get());
        run.prompter.clearRecorded();
        // Closing may delete the form. The QPointer then turns null, and the delete at the end of
        // the case does nothing instead of freeing the form twice.
        QPointer<QWidget> form = createRawPalletForm(run.context);
        showActive(form);
        fillIntake(form, "1200");
        ASSERT_TRUE(zitra::testing::saveInDoubt(relay, run.prompter, form, field(form, "BURUT"), c));
        // The change is typed after the cut save and before the next step, so only a second save
        // can store it.
        if (c.changed)
            replaceText(field(form, "BURUT"), "1500");
        if (c.thenClose)
            form->close();
        else
            pressKey(field(form, "BURUT"), Qt::Key_F2);
        // Events queued by the close or the save are handled before the rows are counted.
        QApplication::processEvents();
        // The intake is stored if the cut commit landed or if the operator saved again. Only a
        // commit that did not land, followed by closing, leaves 0 rows.
        const bool stands = c.landed() || !c.thenClose;
        EXPECT_EQ(count("SELECT COUNT(*) FROM kantargirispalet"), stands ? 3 : 0) << shown().toStdString();
        // With the total above, this rules out both ways of storing twice: a repeat under new
        // numbers would give 6 rows, a repeated number fewer than 3 distinct ones.
        EXPECT_EQ(count("SELECT COUNT(DISTINCT GIRISKODU) FROM kantargirispalet"), stands ? 3 : 0);
        if (stands) {
            // Both grosses divide evenly by three, 400 or 500 a pallet, so rounding does not
            // disturb the sum. A change that was closed without saving leaves 1200.
            EXPECT_EQ(count("SELECT SUM(BURUT) FROM kantargirispalet"), c.changed && !c.thenClose ? 1500 : 1200);
        }
        // The message saying the record is already made has to appear exactly when the cut commit
        // landed, whether or not the operator changed something afterwards.
        EXPECT_EQ(run.prompter.messageTexts().contains(QStringLiteral("Kayıt yapılmış.")), c.landed())
            << shown().toStdString();
        EXPECT_FALSE(shown().contains(kStale)) << shown().toStdString();
        // The form goes before the relayed connection it was created on, which ends with this pass
        // of the loop.
        delete form.data();
        // The context was given a bare pointer to the relayed connection, so it is set back before
        // that connection is destroyed.
        run.context.setDatabase(&db());
    }
}

// A packed pallet whose save's commit is cut: saved again, it is stored once with one consumption voucher,
// with the remark typed in between when the operator typed one.
TEST_F(PalletFormWrites, aPackedPalletWhoseCommitWasCutIsStoredOnceWithOneVoucher) {
    for (const zitra::testing::CutCommit& c : zitra::testing::cutCommitsWithChanges()) {
        SCOPED_TRACE(c.what);
        db().exec("DELETE FROM kantargirispalet");
        // The vouchers are emptied along with the pallets, since both counts below expect at most
        // the one row of this case.
        db().exec("DELETE FROM stkfis");
        zitra::testing::DroppingRelay relay(zitra::testing::privateServer().port);
        const std::unique_ptr<db::Database> relayed = zitra::testing::connectThrough(relay);
        run.context.setDatabase(relayed.get());
        run.prompter.clearRecorded();
        QPointer<QWidget> form = createPackedPalletForm(run.context);
        showActive(form);
        fillPallet(form);
        // The remark is the field in play here: it is changed after the cut and receives the
        // second F2.
        ASSERT_TRUE(zitra::testing::saveInDoubt(relay, run.prompter, form, field(form, "ACIKLAMA"), c));
        if (c.changed)
            replaceText(field(form, "ACIKLAMA"), "SOĞUK HAVA");
        if (c.thenClose)
            form->close();
        else
            pressKey(field(form, "ACIKLAMA"), Qt::Key_F2);
        QApplication::processEvents();
        const bool stands = c.landed() || !c.thenClose;
        EXPECT_EQ(count("SELECT COUNT(*) FROM kantargirispalet"), stands ? 1 : 0) << shown().toStdString();
        // The voucher follows the pallet: one when the pallet stands, none when it does not. A
        // repeated save that wrote only the voucher again would show here as 2.
        EXPECT_EQ(count("SELECT COUNT(*) FROM stkfis WHERE FISTUR = 226"), stands ? 1 : 0);
        if (stands) {
            // A remark that was never typed, or was typed and then closed away, reads as empty;
            // NULL and an empty string both compare equal to QString().
            EXPECT_EQ(db().scalar("SELECT ACIKLAMA FROM kantargirispalet").toString(),
                      c.changed && !c.thenClose ? QStringLiteral("SOĞUK HAVA") : QString());
        }
        EXPECT_EQ(run.prompter.messageTexts().contains(QStringLiteral("Kayıt yapılmış.")), c.landed())
            << shown().toStdString();
        EXPECT_FALSE(shown().contains(kStale)) << shown().toStdString();
        delete form.data();
        run.context.setDatabase(&db());
    }
}

}  // namespace
}  // namespace zitra::station::test
