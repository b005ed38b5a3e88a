/*
 * Drives the material entry voucher from keystrokes to stored rows, with a pseudo-terminal in
 * place of the indicator's line. The fixture names that terminal as COM1 in a temporary program
 * folder, stores the accounts and the item, stops the clock at a known time and shows the window.
 * A weight goes from send() through a tick of Timer1 into Edit1, Edit2 and BURUT; F2 turns the
 * fields into a kantargiris row of type 21 and a printed receipt, and the window moves on to the
 * next number. The port is opened by showing the window and released by closing it, so the order
 * of these calls matters in the port tests.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>

#include "serial/polled_port.h"
#include "serial/pty_pair.h"
#include "testing/program_home.h"
#include "testing/test_context.h"
#include "testing/test_database.h"
#include "testing/widget_helpers.h"
#include "weighbridge-app/gate_pickers.h"
#include "weighbridge-app/material_vouchers_window.h"
#include "weighbridge-app/tests/gate_port_fixture.h"

using namespace zitra::weighbridge;
using namespace zitra::testing;
using zitra::session::Answer;
using zitra::weighbridge::gate_tests::nameComPort;
using zitra::weighbridge::gate_tests::settle;

namespace {

// The voucher over a pseudo-terminal: what the test writes to the peer is what the indicator sends.
class MaterialEntryTest : public ::testing::Test {
  public:
    void SetUp() override {
        // The folder and the server.ini in it must be ready before makeWindow(), because showing
        // the window opens COM1 through them.
        qputenv("ZITRA_HOME", home.path().toUtf8());
        ASSERT_TRUE(pair.start());
        ASSERT_TRUE(nameComPort(home.path(), pair.device()));
        clearTables({"kantargiris", "kasagiriscikis", "hesapturu", "bolgetanimi", "firma", "stok", "sirket"});
        auto& db = testDatabase();
        db.exec("INSERT INTO hesapturu (SIRKOD, KODU, ADI) VALUES ('1', 3, 'ÜRETİCİ')");
        // Account 120 has type 3, which hesapturu names. Account 130 has type 9, which no row
        // names, so a voucher for it lacks the seller type and is refused.
        db.exec(
            "INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, HESAPTURU, FGRUP, FIRMAALTGRUP, FIRMAALTGRUP1, "
            "FIRMAALTGRUP2, DURUMU) VALUES ('1', 120, 'ALİ VELİ', 3, 4, 5, 6, 7, 'Aktif'), "
            "('1', 130, 'TİPSİZ', 9, 0, 0, 0, 0, 'Aktif')");
        db.exec(
            "INSERT INTO stok (SIRKOD, KODU, ADI, BIRIM, STOKTIP_ADI, GRUPKODU, GRUPKODU1, GRUPKODU2) "
            "VALUES ('1', 'K1', 'KARTON', 'ADET', 'MAMUL', 8, 9, 10)");
        run.context.setDatabase(&db);
        // Set before the window is made; the voucher's date and time are compared with exactly
        // this moment.
        run.clock.setNow(QDateTime(QDate(2026, 12, 17), QTime(9, 30, 15)));
        makeWindow();
    }

    // The window goes first, while its terminal still exists, so that taking the terminal down
    // isn't met as a lost port. One test calls this and SetUp() itself between its cases, so
    // together they must leave a fresh window, empty slip tables and an empty printed list.
    void TearDown() override {
        window.reset();
        pair.stop();
        QFile::remove(pair.device());
        QFile::remove(pair.peer());
        printed.clear();
        zitra::testing::restoreProgramHome();
    }

    // Takes the place of the printer: the texts of the report's first page go into printed as one
    // string, and success is reported back. The function holds this fixture's address, so the
    // window must not outlive it.
    void makeWindow() {
        window.reset(createMaterialEntryWindow(run.context, [this](zitra::report::Report& report) {
            printed << report.prepared().texts(0).join('\n');
            return zitra::report::Outcome::success();
        }));
        window->show();
    }

    template <typename T = QLineEdit>
    T* field(const char* name) {
        return widget<T>(window.get(), name);
    }

    // Runs the timer's handler at once and returns when it is done, so a test decides when a
    // second has passed.
    void tick() {
        QMetaObject::invokeMethod(window->findChild<QTimer*>("Timer1"), "timeout", Qt::DirectConnection);
    }

    // The indicator sends the text; the next tick reads it.
    void send(const QByteArray& text) {
        ASSERT_TRUE(pair.writeToPeer(text));
        // The bytes need a moment to cross the terminal; a tick fired at once could find nothing
        // to read.
        settle();
        tick();
    }

    // Fills in plate, material and sender but no weight and no quantity, so a test chooses itself
    // whether a reading comes. Other account codes than 120 are passed to get a voucher that must
    // be refused.
    void fillVoucher(const char* account = "120") {
        typeText(field("PLAKA"), "07 ab 123");
        // The pick has to be waiting before F11, which opens the stock picker.
        run.pickers.expectPick(pickers::kStocks,
                               QVariantMap{{"KODU", "K1"}, {"ADI", "KARTON"}, {"BIRIM", "ADET"}});
        pressKey(field("MALADI"), Qt::Key_F11);
        typeText(field("FIRKOD"), account);
        // Enter looks the code up and fills in the name; without it the typed code alone would
        // leave FIRMAADI empty.
        pressKey(field("FIRKOD"), Qt::Key_Return);
    }

    // Reads all companies and types, so a row stored under a wrong one would be noticed too.
    std::vector<QVariantMap> slips() {
        return testDatabase().rows("SELECT * FROM kantargiris ORDER BY FISTUR, GIRISKODU");
    }

    QTemporaryDir home;
    zitra::serial::PtyPair pair;
    TestContext run;
    std::unique_ptr<QWidget> window;
    QStringList printed;
};

}  // namespace

TEST_F(MaterialEntryTest, aReadsCharactersFourToEightAreTheGrossStoredAsType21AndPrintedAtOnce) {
    EXPECT_EQ(field("editResult")->text(), "ERROR 0 : Hata yok");
    EXPECT_EQ(field("GIRISKODU")->text(), "1");
    fillVoucher();
    EXPECT_EQ(field("PLAKA")->text(), "07 AB 123");
    EXPECT_EQ(field("FIRMAADI")->text(), "ALİ VELİ");
    EXPECT_EQ(field("BIRIM")->text(), "ADET");
    typeText(field("ADET"), "40");
    field<QComboBox>("STOK")->setCurrentIndex(0);
    // Characters 4 to 8 of the text are the weight: "ABC" is skipped, "12345" taken and "XYZ"
    // ignored.
    send("ABC12345XYZ");
    EXPECT_EQ(field("Edit1")->text(), "ABC12345XYZ");
    EXPECT_EQ(field("Edit2")->text(), "12345");
    EXPECT_EQ(field("BURUT")->text(), "12345");
    pressKey(field("PLAKA"), Qt::Key_F2);

    const auto stored = slips();
    ASSERT_EQ(stored.size(), 1u) << run.prompter.messageTexts().join('\n').toStdString();
    const QVariantMap& slip = stored.front();
    EXPECT_EQ(slip.value("FISTUR").toInt(), 21);
    EXPECT_EQ(slip.value("GIRISKODU").toDouble(), 1);
    EXPECT_EQ(slip.value("SIRKOD").toString(), "1");
    EXPECT_EQ(slip.value("BURUT").toDouble(), 12345);
    EXPECT_EQ(slip.value("DARA").toDouble(), 0);
    EXPECT_EQ(slip.value("PLAKA").toString(), "07 AB 123");
    EXPECT_EQ(slip.value("MALKODU").toString(), "K1");
    EXPECT_EQ(slip.value("BIRIM").toString(), "ADET");
    EXPECT_EQ(slip.value("ADET").toDouble(), 40);
    // The first choice of the STOK box is stored as the word EVET, not as its index.
    EXPECT_EQ(slip.value("STOK").toString(), "EVET");
    // The group codes were not typed: 10 is copied from the item's GRUPKODU2, and 7 below from the
    // account's FIRMAALTGRUP2. SATICIADI is the name hesapturu gives the account's type 3.
    EXPECT_EQ(slip.value("STOKGRUPKODU2").toDouble(), 10);
    EXPECT_EQ(slip.value("FIRKOD").toDouble(), 120);
    EXPECT_EQ(slip.value("FIRMAALTGRUPKODU2").toDouble(), 7);
    EXPECT_EQ(slip.value("SATICIADI").toString(), "ÜRETİCİ");
    EXPECT_EQ(slip.value("KASADARA").toDouble(), 2);
    EXPECT_EQ(slip.value("GIRISTARIHI").toDate(), QDate(2026, 12, 17));
    EXPECT_EQ(slip.value("GIRISSAATI").toTime(), QTime(9, 30, 15));
    // A material voucher writes no crate rows.
    EXPECT_TRUE(testDatabase().rows("SELECT * FROM kasagiriscikis").empty());
    ASSERT_EQ(printed.size(), 1);
    EXPECT_TRUE(printed.front().contains("Stok Giriş Makbuzu"));
    // The receipt groups the thousands with a point: 12345 is printed as 12.345 KG.
    EXPECT_TRUE(printed.front().contains("12.345 KG"));
    EXPECT_TRUE(run.prompter.messages().isEmpty()) << run.prompter.messageTexts().join('\n').toStdString();

    // The next voucher starts with the next number and without the last vehicle's reading.
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(field("GIRISKODU")->text(), "2");
    EXPECT_EQ(field("PLAKA")->text(), "");
    EXPECT_EQ(field("Edit2")->text(), "");
    // A tick without new text must not put the stored vehicle's weight on the next voucher.
    tick();
    EXPECT_EQ(field("BURUT")->text(), "");
}

TEST_F(MaterialEntryTest, onlyANumberAtTheFixedPositionsReplacesTheGross) {
    // What the indicator sends in one second and the gross expected after it. The steps share a
    // window, so a step also checks what is left of the one before.
    struct Step {
        QByteArray read;  // empty: the indicator says nothing this second
        QString gross;
    };
    // "xyz987" gives 987 though fewer than five characters follow the third. "ab" is too short and
    // "xyzABCDE" has letters in the weight's place, so 987 stays, as it does in a silent second.
    // From "..:04500kg" the part "04500" becomes 4500, and from "xyz 1250" the part " 1250"
    // becomes 1250.
    const Step steps[] = {{"xyz987", "987"}, {"ab", "987"},          {"xyzABCDE", "987"},
                          {"", "987"},       {"..:04500kg", "4500"}, {"xyz 1250", "1250"}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.read.toStdString());
        if (step.read.isEmpty())
            tick();
        else
            send(step.read);
        EXPECT_EQ(field("BURUT")->text(), step.gross);
    }
}

TEST_F(MaterialEntryTest, aVoucherIsRefusedWithTheFirstFailingChecksMessage) {
    struct Case {
        const char* name;
        std::function<void(MaterialEntryTest&)> act;
        QString message;
    };
    // The cases also fix the order of the checks where more than one thing is missing: "no
    // material" has no sender either, yet the message is about the material.
    const Case cases[] = {
        {"no reading yet", [](MaterialEntryTest& t) { t.fillVoucher(); }, "Tartma İşlemi Yapılmadı Henüz"},
        {"a reading of 0",
         [](MaterialEntryTest& t) {
             t.fillVoucher();
             // The reading arrives and is a number, but a weight of 0 is refused just like no
             // reading.
             t.send("xyz00000");
         },
         "Tartma İşlemi Yapılmadı Henüz"},
        {"no plate",
         [](MaterialEntryTest& t) {
             t.fillVoucher();
             // Cleared after the voucher was filled, so the plate is the one thing missing.
             t.field("PLAKA")->clear();
             t.send("ABC12345XYZ");
         },
         "Araç Plakası Girmediniz"},
        {"no material",
         [](MaterialEntryTest& t) {
             typeText(t.field("PLAKA"), "07 AB 1");
             t.send("ABC12345XYZ");
         },
         "Malın Adını Girmediniz"},
        {"an account code no card has",
         [](MaterialEntryTest& t) {
             t.fillVoucher("999");
             t.send("ABC12345XYZ");
         },
         "Gönderenin Adını Girmediniz"},
        {"an account whose type no row names",
         [](MaterialEntryTest& t) {
             t.fillVoucher("130");
             t.send("ABC12345XYZ");
         },
         "Satıcı Tipini Girmediniz"},
        {"a quantity that is no number",
         [](MaterialEntryTest& t) {
             t.fillVoucher();
             // Set directly; the field keeps the text, and it is refused at the save, with the
             // field's caption and the text in the message.
             t.field("ADET")->setText("1.2.3");
             t.send("ABC12345XYZ");
         },
         "Miktar Alanına Yazılan \"1.2.3\" Geçerli Bir Sayı Değil. Kayıt Yapılmadı"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A whole new window and empty tables for the case, since a weight or name left from the
        // case before could let a check pass.
        TearDown();
        SetUp();
        c.act(*this);
        // The context outlives the case, and filling in the voucher may have told something
        // already, such as an unknown account; the messages compared must come from F2 alone.
        run.prompter.clearRecorded();
        pressKey(field("PLAKA"), Qt::Key_F2);
        EXPECT_EQ(run.prompter.messageTexts(), QStringList{c.message});
        EXPECT_TRUE(slips().empty());
        EXPECT_TRUE(printed.isEmpty());
    }
}

TEST_F(MaterialEntryTest, vouchersAreNumberedApartFromFruitTicketsAndNeverTouchOne) {
    auto& db = testDatabase();
    // The highest material number is 7, so the next voucher is 8. Number 8 is also taken by a
    // fruit ticket of type 10, and 20 would win if the types were counted together.
    db.exec(
        "INSERT INTO kantargiris (SIRKOD, GIRISKODU, FISTUR, PLAKA) VALUES ('1', 1, 21, 'A'), ('1', 2, 21, "
        "'B'), "
        "('1', 7, 21, 'C'), ('1', 8, 10, 'MEYVE'), ('1', 20, 10, 'MEYVE2')");
    // The window was first shown over an empty table; showing it again makes it look for its
    // number anew.
    window->close();
    window->show();
    EXPECT_EQ(field("GIRISKODU")->text(), "8");
    fillVoucher();
    send("ABC12345XYZ");
    click(window.get(), "saveButton");
    // Both rows numbered 8 exist side by side now, told apart by FISTUR.
    EXPECT_EQ(db.scalar("SELECT PLAKA FROM kantargiris WHERE GIRISKODU = 8 AND FISTUR = 10").toString(),
              "MEYVE");
    EXPECT_EQ(db.scalar("SELECT PLAKA FROM kantargiris WHERE GIRISKODU = 8 AND FISTUR = 21").toString(),
              "07 AB 123");
    EXPECT_EQ(field("GIRISKODU")->text(), "9");
}

TEST_F(MaterialEntryTest, aNumberAnotherPCStoredMeanwhileIsNeitherOverwrittenNorDeleted) {
    auto& db = testDatabase();
    // Stored while the window already shows number 1 as its own new voucher.
    db.exec("INSERT INTO kantargiris (SIRKOD, GIRISKODU, FISTUR, PLAKA) VALUES ('1', 1, 21, 'OTHER PC')");
    fillVoucher();
    send("ABC12345XYZ");
    run.prompter.expectQuestion("Kaydı Silmek", Answer::Yes);
    // The window never loaded row 1, so even after Yes the row stays. The fields are emptied and
    // the number moves on to 2.
    pressKey(field("PLAKA"), Qt::Key_F3);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM kantargiris").toInt(), 1);
    EXPECT_EQ(field("PLAKA")->text(), "");
    EXPECT_EQ(field("GIRISKODU")->text(), "2");

    // A voucher showing a number taken meanwhile goes in under the next free one.
    db.exec("INSERT INTO kantargiris (SIRKOD, GIRISKODU, FISTUR, PLAKA) VALUES ('1', 2, 21, 'OTHER PC 2')");
    fillVoucher();
    send("ABC12345XYZ");
    pressKey(field("PLAKA"), Qt::Key_F2);
    EXPECT_EQ(db.scalar("SELECT PLAKA FROM kantargiris WHERE GIRISKODU = 2 AND FISTUR = 21").toString(),
              "OTHER PC 2");
    EXPECT_EQ(db.scalar("SELECT PLAKA FROM kantargiris WHERE GIRISKODU = 3 AND FISTUR = 21").toString(),
              "07 AB 123");
    // The clerk is told once, because the number on the paper differs from the one that was on the
    // screen.
    EXPECT_EQ(run.prompter.messages().size(), 1);
    EXPECT_TRUE(run.prompter.messageTexts().front().contains("3 numarası ile kaydedildi"));
}

TEST_F(MaterialEntryTest,
       aStoredVoucherLoadedByItsNumberIsOverwrittenAndDeletedWithoutTheFruitTicketsCrates) {
    auto& db = testDatabase();
    db.exec(
        "INSERT INTO kantargiris (SIRKOD, GIRISKODU, FISTUR, PLAKA, MALKODU, MALADI, FIRKOD, FIRMAADI, "
        "HESAPTURU, BURUT, GIRISTARIHI) VALUES ('1', 1, 21, '07 AB 1', 'K1', 'KARTON', 120, 'ALİ VELİ', 3, "
        "9000, '2026-12-16')");
    // A fruit ticket may have the same number 1, and this crate row belongs to it. Deleting the
    // material voucher 1 must leave the row alone.
    db.exec(
        "INSERT INTO kasagiriscikis (SIRKOD, GIRISKODU, SIRA, MALADI, GELEN) VALUES ('1', 1, 1, 'KASA', 40)");
    // The window shows 1 since it was opened over the empty table, so Enter in the number field
    // loads the slip just stored.
    pressKey(field("GIRISKODU"), Qt::Key_Return);
    EXPECT_EQ(field("PLAKA")->text(), "07 AB 1");
    EXPECT_EQ(field("BURUT")->text(), "9000");
    typeText(field("ACIKLAMA"), "tekrar");
    // No reading was sent in this test: the loaded gross of 9000 is enough for the save and is
    // stored again unchanged. One row afterwards shows that it was overwritten, not added.
    pressKey(field("PLAKA"), Qt::Key_F2);
    ASSERT_EQ(slips().size(), 1u) << run.prompter.messageTexts().join('\n').toStdString();
    EXPECT_EQ(slips().front().value("ACIKLAMA").toString(), "tekrar");
    EXPECT_EQ(slips().front().value("BURUT").toDouble(), 9000);

    // The save moved the window on to a new voucher, so the slip has to be loaded again before F3
    // can delete it.
    field("GIRISKODU")->setText("1");
    pressKey(field("GIRISKODU"), Qt::Key_Return);
    run.prompter.expectQuestion("Kaydı Silmek", Answer::Yes);
    pressKey(field("PLAKA"), Qt::Key_F3);
    EXPECT_TRUE(slips().empty());
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM kasagiriscikis").toInt(), 1);
}

TEST_F(MaterialEntryTest, closingClosesThePortAndForgetsTheReadingAndTheNextShowingReopensIt) {
    send("ABC12345XYZ");
    EXPECT_EQ(field("BURUT")->text(), "12345");
    window->close();
    EXPECT_EQ(field("editResult")->text(), "ERROR 0 : Hata yok");
    // Another program may take the port now.
    zitra::serial::PolledPort other;
    other.setDevice("COM1");
    // Opening COM1 from here succeeds only if the window has really let go of it.
    ASSERT_TRUE(other.open());
    // Must be released before the window is shown, or the window would find its own port busy.
    other.close();

    window->show();
    EXPECT_EQ(field("Edit2")->text(), "");
    // Nothing was sent since the port was reopened, so a weight appearing here could come only
    // from the reading before the close.
    tick();
    EXPECT_EQ(field("BURUT")->text(), "");
    send("xyz987");
    EXPECT_EQ(field("BURUT")->text(), "987");
}

TEST_F(MaterialEntryTest, aPortThatGoesAwayIsToldInTheResultLineAndTheWindowStaysUsable) {
    fillVoucher();
    send("ABC12345XYZ");
    // Takes the line away while the window has it open, as an unplugged adapter would.
    pair.stop();
    settle(500);
    tick();
    EXPECT_EQ(field("editResult")->text(), "ERROR 5 : Port bağlantısı kesildi");
    // The reading is forgotten but the gross in BURUT is not, so the voucher in progress can still
    // be saved below.
    EXPECT_EQ(field("Edit2")->text(), "");
    EXPECT_EQ(field("PLAKA")->text(), "07 AB 123");
    EXPECT_TRUE(run.prompter.messages().isEmpty());
    // The vehicle on the bridge keeps the weight read for it; the next one gets none from the gone port.
    pressKey(field("PLAKA"), Qt::Key_F2);
    ASSERT_EQ(slips().size(), 1u) << run.prompter.messageTexts().join('\n').toStdString();
    EXPECT_EQ(slips().front().value("BURUT").toDouble(), 12345);
    // The save emptied the gross and the lost port gives no new one, so this second voucher must
    // be refused for want of a weight.
    fillVoucher();
    tick();
    run.prompter.clearRecorded();
    pressKey(field("PLAKA"), Qt::Key_F2);
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"Tartma İşlemi Yapılmadı Henüz"});
}

TEST_F(MaterialEntryTest, aBusyPortIsToldInTheResultLineAndTheWindowStaysUsable) {
    // The window lets go of COM1 first; otherwise holder couldn't open it to make the port busy.
    window->close();
    zitra::serial::PolledPort holder;
    holder.setDevice("COM1");
    ASSERT_TRUE(holder.open());
    window->show();
    EXPECT_TRUE(field("editResult")->text().startsWith("ERROR 2 : "))
        << field("editResult")->text().toStdString();
    EXPECT_FALSE(field("editData")->isEnabled());
    fillVoucher();
    EXPECT_EQ(field("FIRMAADI")->text(), "ALİ VELİ");
    // A tick with no open port must neither bring a weight nor raise a message: the one message
    // compared below is the save's.
    tick();
    pressKey(field("PLAKA"), Qt::Key_F2);
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"Tartma İşlemi Yapılmadı Henüz"});
}

TEST_F(MaterialEntryTest, button2ShowsTheLogOfTextSentAndReceivedReadOnly) {
    const QString log = QDir(home.path()).filePath("port.log");
    // The log's name is typed while the window is closed, so that it is in place when the next
    // showing opens the port.
    window->close();
    field("editLogfile")->setText(log);
    window->show();
    send("ABC12345XYZ");
    QString shown;
    bool readOnly = false;
    // The handler runs inside the click below, while the dialog is open. It copies what it sees
    // into the two locals, which are checked once the click has returned.
    run.dialogs.expect("zitra::serial::SerialLogViewer", [&](QDialog& dialog) {
        auto* text = widget<QPlainTextEdit>(&dialog, "logText");
        shown = text->toPlainText();
        readOnly = text->isReadOnly();
        return int(QDialog::Accepted);
    });
    click(window.get(), "Button2");
    // Received text is marked with "<", text going out with ">".
    EXPECT_TRUE(shown.contains("< ABC12345XYZ")) << shown.toStdString();
    EXPECT_TRUE(shown.contains("> editData")) << shown.toStdString();
    EXPECT_TRUE(readOnly);
}

// A sender code with no card names no sender on the voucher either: Enter on it drops the name shown, and a
// voucher saved with such a code in the field is refused.
TEST_F(MaterialEntryTest, aSenderCodeWithNoCardIsNotStored) {
    fillVoucher();
    send("ABC12345XYZ");
    // Changed without Enter, so the name of account 120 is still shown beside code 111. The save
    // looks the code up again and refuses it, instead of trusting the name on the screen.
    replaceText(field("FIRKOD"), "111");
    run.prompter.clearRecorded();
    pressKey(field("PLAKA"), Qt::Key_F2);
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"Cari Kaydı Bulunamadı"});
    EXPECT_TRUE(slips().empty());

    // Enter drops the old name, so the next save fails at the earlier check for an empty sender
    // and gives that message instead.
    pressKey(field("FIRKOD"), Qt::Key_Return);
    EXPECT_EQ(field("FIRMAADI")->text(), "");
    run.prompter.clearRecorded();
    pressKey(field("PLAKA"), Qt::Key_F2);
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"Gönderenin Adını Girmediniz"});
    EXPECT_TRUE(slips().empty());
}
