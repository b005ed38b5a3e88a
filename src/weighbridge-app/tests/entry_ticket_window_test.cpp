/*
 * Drives the entry ticket window through its fields, keys and buttons and checks the slips it
 * leaves in the database, the messages it shows and whether it stays open. A test usually fills
 * the ticket, feeds a weight and presses a key, and the weight counts only after the indicator
 * timer has ticked. Most tests use the fake line of the shared fixture; one runs the real serial
 * line over a pseudo terminal. Saving, loading by number, deleting, printing, a failing line and
 * refused input are covered, with the rows compared to show that a refusal wrote nothing.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>

#include "report/preview_window.h"
#include "serial/fake_serial_line.h"
#include "serial/pty_pair.h"
#include "testing/test_context.h"
#include "testing/test_database.h"
#include "testing/widget_helpers.h"
#include "weighbridge-app/entry_ticket_window.h"
#include "weighbridge-app/gate_pickers.h"
#include "weighbridge-app/port_store.h"
#include "weighbridge-app/slip_store.h"
#include "weighbridge-app/tests/entry_ticket_fixture.h"
#include "weighbridge-app/tests/gate_port_fixture.h"

using namespace zitra::weighbridge;
using namespace zitra::testing;
using zitra::serial::FakeSerialLine;
using zitra::session::Answer;

namespace {

class EntryTicketTest : public zitra::weighbridge::gate_tests::EntryTicketFixture {};

}  // namespace

TEST_F(EntryTicketTest, aLoadedVehicleIsStoredWithTheSixthLinesWeightAndWhatTheCardsGive) {
    // The port row's BAUDRATE is "7", and the line is opened at 9600: the column holds a code and
    // not the speed itself.
    EXPECT_EQ(line->openedSettings.baudRate, 9600);
    EXPECT_EQ(field("GIRISKODU")->text(), "1");
    fillTicket();
    EXPECT_EQ(field("PLAKA")->text(), "07 AB 123");
    EXPECT_EQ(field("FIRMAADI")->text(), "ALİ VELİ");
    EXPECT_EQ(field<QComboBox>("HESAPTURU")->currentText(), "ÜRETİCİ");
    // The reading reaches the weight field by the tick alone; nothing is typed there.
    weigh("  1250");
    EXPECT_EQ(field("BURUT")->text(), "1250");
    pressKey(field("PLAKA"), Qt::Key_F2);

    const auto stored = slips();
    ASSERT_EQ(stored.size(), 1u) << run.prompter.messageTexts().join('\n').toStdString();
    const QVariantMap& slip = stored.front();
    EXPECT_EQ(slip.value("GIRISKODU").toDouble(), 1);
    EXPECT_EQ(slip.value("FISTUR").toInt(), 10);
    EXPECT_EQ(slip.value("SIRKOD").toString(), "1");
    EXPECT_EQ(slip.value("BURUT").toDouble(), 1250);
    EXPECT_EQ(slip.value("DARA").toDouble(), 0);
    // The net stays 0 while there is no tare; it is not set to the gross weight of 1250.
    EXPECT_EQ(slip.value("NET").toDouble(), 0);
    EXPECT_EQ(slip.value("PLAKA").toString(), "07 AB 123");
    EXPECT_EQ(slip.value("MALKODU").toString(), "M1");
    EXPECT_EQ(slip.value("BIRIM").toString(), "KG");
    // The picker gave only the code, name and unit, so this group comes from the item's stock
    // card.
    EXPECT_EQ(slip.value("STOKGRUPKODU2").toDouble(), 10);
    EXPECT_EQ(slip.value("FIRKOD").toDouble(), 120);
    EXPECT_EQ(slip.value("FIRMAADI").toString(), "ALİ VELİ");
    // Likewise only the code 120 was typed: the name, the account type and the groups are taken
    // from the sender's card.
    EXPECT_EQ(slip.value("FIRMAALTGRUPKODU2").toDouble(), 7);
    EXPECT_EQ(slip.value("SATICIADI").toString(), "ÜRETİCİ");
    EXPECT_EQ(slip.value("BOLGEKODU").toDouble(), region);
    EXPECT_EQ(slip.value("BOLGEADI").toString(), "FİNİKE");
    EXPECT_EQ(slip.value("GIRISTARIHI").toDate(), QDate(2026, 12, 17));
    EXPECT_EQ(slip.value("GIRISSAATI").toTime(), QTime(9, 30, 15));
    // A successful save closes the window and with it the line, which frees the port for another
    // window.
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(line->isOpen());
    EXPECT_TRUE(run.prompter.messages().isEmpty());
}

TEST_F(EntryTicketTest, anEmptyVehiclesReadingIsItsTare) {
    fillTicket();
    // The second entry of the list stands for an empty vehicle: the same kind of reading now goes
    // to DARA, and BURUT stays 0.
    field<QComboBox>("loadState")->setCurrentIndex(1);
    weigh("  8400");
    EXPECT_EQ(field("BURUT")->text(), "0");
    click(window.get(), "saveButton");
    const auto stored = slips();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored.front().value("DARA").toDouble(), 8400);
    EXPECT_EQ(stored.front().value("BURUT").toDouble(), 0);
}

// Each case starts from a complete ticket and spoils one thing, so the message names that one
// check. The exact comparison of the message list also shows that the later checks add nothing.
TEST_F(EntryTicketTest, aTicketIsRefusedWithTheFirstFailingChecksMessage) {
    struct Case {
        const char* name;
        std::function<void(EntryTicketTest&)> act;
        QString message;
    };
    const Case cases[] = {
        {"saved before the first second", [](EntryTicketTest&) {}, "Tartma İşlemi Yapılmadı Henüz"},
        {"a silent indicator", [](EntryTicketTest& t) { t.tick(); }, "Tartma İşlemi Yapılmadı Henüz"},
        {"a reading that is no number", [](EntryTicketTest& t) { t.weigh("  12A0"); },
         "Tartma İşlemi Yapılmadı Henüz"},
        {"five lines only",
         [](EntryTicketTest& t) {
             // One line short of the six the port row asks for in ALINACAKBILGI, so the tick finds
             // no weight to take.
             for (int i = 0; i < 5; ++i) t.line->feed("ST,GS,  1250kg\r\n");
             t.tick();
         },
         "Tartma İşlemi Yapılmadı Henüz"},
        {"no plate",
         [](EntryTicketTest& t) {
             t.field("PLAKA")->clear();
             t.weigh("  1250");
         },
         "Araç Plakası Girmediniz"},
        {"no region",
         [](EntryTicketTest& t) {
             t.field<QComboBox>("BOLGEKODU")->setCurrentIndex(-1);
             t.weigh("  1250");
         },
         "Bölge  Girmediniz"},
        {"a pallet count that is no number",
         [](EntryTicketTest& t) {
             // Two decimal points make the text no number. The save refuses it and quotes it, and
             // does not store a 0 in its place.
             t.field("ADET")->setText("1.2.3");
             t.weigh("  1250");
         },
         "Palet Sayısı Alanına Yazılan \"1.2.3\" Geçerli Bir Sayı Değil. Kayıt Yapılmadı"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture is rebuilt by hand, because gtest does it only once per test and a case must
        // not inherit the window, reading or rows of the one before. The last TearDown is left to
        // gtest.
        TearDown();
        SetUp();
        fillTicket();
        c.act(*this);
        // Cleared after the case's own steps, so that only what F2 says is compared.
        run.prompter.clearRecorded();
        pressKey(field("PLAKA"), Qt::Key_F2);
        EXPECT_EQ(run.prompter.messageTexts(), QStringList{c.message});
        EXPECT_TRUE(slips().empty());
        EXPECT_TRUE(window->isVisible());
    }
}

TEST_F(EntryTicketTest, aStoredTicketLoadedByItsNumberIsOverwrittenWithTheReadingOfNow) {
    fillTicket();
    weigh("  1250");
    click(window.get(), "saveButton");
    window->show();
    // Showing the window again starts a new ticket and proposes the number after the highest
    // stored one, here 1 + 1.
    EXPECT_EQ(field("GIRISKODU")->text(), "2");
    replaceText(field("GIRISKODU"), "1");
    // Enter is what loads the ticket. Without it the typed number would count as that of a new
    // ticket, as the next test shows.
    pressKey(field("GIRISKODU"), Qt::Key_Return);
    EXPECT_EQ(field("PLAKA")->text(), "07 AB 123");
    EXPECT_EQ(field<QComboBox>("BOLGEKODU")->currentText(), "FİNİKE");
    replaceText(field("PLAKA"), "07 CD 456");
    weigh("  1300");
    click(window.get(), "saveButton");
    const auto stored = slips();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored.front().value("PLAKA").toString(), "07 CD 456");
    EXPECT_EQ(stored.front().value("BURUT").toDouble(), 1300);
    // The item was not picked again: its code came back with the loaded ticket and survives the
    // overwrite.
    EXPECT_EQ(stored.front().value("MALKODU").toString(), "M1");
}

TEST_F(EntryTicketTest, aTicketTypedUnderAStoredNumberWithoutLoadingItGoesInUnderTheNextFreeNumber) {
    // The row is added after the window was shown, so the window has proposed 1 and does not know
    // that the number is taken.
    testDatabase().exec(
        "INSERT INTO kantargiris (SIRKOD, FISTUR, GIRISKODU, PLAKA) VALUES ('1', 10, 1, 'OTHER')");
    fillTicket();
    replaceText(field("GIRISKODU"), "1");
    weigh("  1250");
    click(window.get(), "saveButton");
    const auto stored = slips();
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored.at(0).value("PLAKA").toString(), "OTHER");
    // The foreign row keeps number 1 and its plate, the new ticket gets 2, and one message tells
    // of the change.
    EXPECT_EQ(stored.at(1).value("GIRISKODU").toDouble(), 2);
    EXPECT_EQ(run.prompter.messages().size(), 1);
}

TEST_F(EntryTicketTest, deletingRemovesOnlyALoadedTicketAndAnApprovedOneIsRefused) {
    auto& db = testDatabase();
    db.exec(
        "INSERT INTO kantargiris (SIRKOD, FISTUR, GIRISKODU, PLAKA, KONAY) VALUES ('1', 10, 1, 'A', 0), "
        "('1', 10, 2, 'B', 1)");
    // Shown under number 3 and never stored: nothing goes, the next number is shown.
    replaceText(field("GIRISKODU"), "1");
    // The question is asked even when no ticket is loaded; a Yes then removes nothing, although
    // number 1 exists in the table.
    run.prompter.expectQuestion("Kaydı Silmek İstiyormusunuz", Answer::Yes);
    pressKey(field("PLAKA"), Qt::Key_F3);
    EXPECT_EQ(slips().size(), 2u);
    EXPECT_EQ(field("GIRISKODU")->text(), "3");

    replaceText(field("GIRISKODU"), "2");
    pressKey(field("GIRISKODU"), Qt::Key_Return);
    run.prompter.expectQuestion("Kaydı Silmek İstiyormusunuz", Answer::Yes);
    pressKey(field("PLAKA"), Qt::Key_F3);
    EXPECT_EQ(slips().size(), 2u);
    // The list holds this refusal alone, so the earlier delete without a loaded ticket passed
    // without a message.
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{approvedSlipRefusal()});

    replaceText(field("GIRISKODU"), "1");
    pressKey(field("GIRISKODU"), Qt::Key_Return);
    // A No leaves the ticket loaded: the second F3 below deletes it without another Enter on the
    // number.
    run.prompter.expectQuestion("Kaydı Silmek İstiyormusunuz", Answer::No);
    pressKey(field("PLAKA"), Qt::Key_F3);
    EXPECT_EQ(slips().size(), 2u);
    run.prompter.expectQuestion("Kaydı Silmek İstiyormusunuz", Answer::Yes);
    pressKey(field("PLAKA"), Qt::Key_F3);
    ASSERT_EQ(slips().size(), 1u);
    EXPECT_EQ(slips().front().value("PLAKA").toString(), "B");
    // Unlike a save, a delete leaves the window open for the next ticket.
    EXPECT_TRUE(window->isVisible());
}

TEST_F(EntryTicketTest, anApprovedTicketIsNotStoredAgain) {
    // The row carries the plate, item, sender name, account type and region, so the save is
    // stopped by KONAY and not by an empty field.
    testDatabase().exec(
        "INSERT INTO kantargiris (SIRKOD, FISTUR, GIRISKODU, PLAKA, MALADI, FIRMAADI, HESAPTURU, BOLGEKODU, "
        "KONAY) VALUES ('1', 10, 1, 'A', 'PORTAKAL', 'ALİ VELİ', 3, ?, 1)",
        {region});
    replaceText(field("GIRISKODU"), "1");
    pressKey(field("GIRISKODU"), Qt::Key_Return);
    weigh("  1250");
    click(window.get(), "saveButton");
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{approvedSlipRefusal()});
    // BURUT was never set in the row and reads as 0; a save that went through would have left
    // 1250.
    EXPECT_EQ(slips().front().value("BURUT").toDouble(), 0);
}

TEST_F(EntryTicketTest, aLineThatBreaksIsToldOnceAndTheTypedTicketStays) {
    fillTicket();
    weigh("  1250");
    line->breakLine("Input/output error");
    tick();
    // The second tick meets the same broken line and must add no message, or the user would get
    // one every second.
    tick();
    EXPECT_EQ(run.prompter.messages().size(), 1);
    EXPECT_EQ(field("PLAKA")->text(), "07 AB 123");
    // The weight of 1250 taken before the break is dropped, so the save below cannot store a
    // reading the line no longer backs.
    EXPECT_EQ(field("BURUT")->text(), "0");
    run.prompter.clearRecorded();
    click(window.get(), "saveButton");
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"Tartma İşlemi Yapılmadı Henüz"});
    EXPECT_TRUE(slips().empty());
}

TEST_F(EntryTicketTest, aBusyPortLeavesTheWindowUsable) {
    window->close();
    run.prompter.clearRecorded();
    window.reset(createEntryTicketWindow(run.context, [this] {
        line = new FakeSerialLine;
        // Set before the line is handed over, so the window's first attempt to open it already
        // fails.
        line->refuseWith = "Device or resource busy";
        return line;
    }));
    window->show();
    ASSERT_EQ(run.prompter.messages().size(), 1);
    // The message passes on the reason given by the line, and filling the ticket afterwards still
    // works.
    EXPECT_TRUE(run.prompter.messages().front().text.contains("Device or resource busy"));
    fillTicket();
    EXPECT_EQ(field("FIRMAADI")->text(), "ALİ VELİ");
}

TEST_F(EntryTicketTest, printingShowsTheTicketWithoutStoringIt) {
    fillTicket();
    weigh("  1250");
    QStringList printed;
    // The preview is modal, so its handler is registered before F8; it runs while the dialog is up
    // and closes it by its return value. The cast relies on the class name given here.
    run.dialogs.expect("zitra::report::ReportPreview", [&](QDialog& dialog) {
        printed << QString::number(static_cast<zitra::report::ReportPreview&>(dialog).pageCount());
        return int(QDialog::Accepted);
    });
    pressKey(field("PLAKA"), Qt::Key_F8);
    // One entry shows that the preview opened once, and its value that the ticket fits on one
    // page.
    EXPECT_EQ(printed, QStringList{"1"});
    EXPECT_TRUE(slips().empty());
    EXPECT_TRUE(window->isVisible());
}

TEST_F(EntryTicketTest, throughAPseudoTerminalTheTicketStoresTheWeightOfSixWrittenLinesUntilTheLineGoes) {
    zitra::serial::PtyPair pair;
    ASSERT_TRUE(pair.start());
    // The port's name must lead to the pseudo terminal before the new window opens it; the
    // fixture's window, made earlier with a fake line, is closed first.
    ASSERT_TRUE(zitra::weighbridge::gate_tests::nameComPort(home.path(), pair.device()));
    window->close();
    window.reset(createEntryTicketWindow(run.context, [] { return new zitra::serial::QtSerialLine; }));
    window->show();
    ASSERT_TRUE(run.prompter.messages().isEmpty()) << run.prompter.messageTexts().join('\n').toStdString();
    fillTicket();
    QByteArray lines;
    for (int i = 0; i < 6; ++i) lines += "ST,GS, 12450kg\r\n";
    ASSERT_TRUE(pair.writeToPeer(lines));
    // Real bytes arrive through the event loop, so it has to run before the tick; otherwise the
    // tick could find fewer than six lines.
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 300) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    tick();
    EXPECT_EQ(field("BURUT")->text(), "12450");

    pair.stop();
    waited.restart();
    // The loss of the device also arrives as an event. The wait ends with the first message or
    // after half a second, and the extra tick then checks that the loss is not told twice.
    while (waited.elapsed() < 500 && run.prompter.messages().isEmpty())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    tick();
    EXPECT_EQ(run.prompter.messages().size(), 1);
    EXPECT_EQ(field("PLAKA")->text(), "07 AB 123");
    run.prompter.clearRecorded();
    click(window.get(), "saveButton");
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"Tartma İşlemi Yapılmadı Henüz"});
    EXPECT_TRUE(slips().empty());
}

TEST_F(EntryTicketTest, aPastedNegativeFigureIsToldWithTheFieldsNumberMessageAndTheFieldKeepsItsText) {
    struct Case {
        const char* field;
        const char* caption;
    };
    // The sender's code shares its row with the sender's name: the row's label names it.
    for (const Case& c : {Case{"ADET", "Palet Sayısı"}, Case{"FIRKOD", "Gönderen/ Cari"}}) {
        SCOPED_TRACE(c.field);
        run.prompter.clearRecorded();
        QLineEdit* edit = field(c.field);
        edit->setFocus();
        typeText(edit, "4");
        QGuiApplication::clipboard()->setText("-1.250,00");
        pressKey(edit, Qt::Key_V, Qt::ControlModifier);
        // Pending events are run before the check, so a message that the paste put off is counted
        // as well.
        QCoreApplication::processEvents();
        EXPECT_EQ(
            run.prompter.messageTexts(),
            QStringList{QString("%1 Alanına Yazılan \"-1.250,00\" Geçerli Bir Sayı Değil. Kayıt Yapılmadı")
                            .arg(QString::fromUtf8(c.caption))});
        // The paste is refused as a whole: neither its digits without the sign nor a part of it
        // joins the 4.
        EXPECT_EQ(edit->text(), "4");
    }
}

TEST_F(EntryTicketTest, aTypedTextStopsAtItsColumnsWidth) {
    struct Case {
        const char* field;
        int width;  // of its column in kantargiris
    };
    for (const Case& c : {Case{"PLAKA", 20}, Case{"IRSALIYENO", 20}, Case{"ACIKLAMA", 200}}) {
        SCOPED_TRACE(c.field);
        // Fifteen characters too many are typed, 35 for the plate, of which 20 stay. The letter is
        // a capital because the plate field turns small letters into capitals.
        typeText(field(c.field), QString(c.width + 15, 'K'));
        EXPECT_EQ(field(c.field)->text(), QString(c.width, 'K'));
    }
}

// A code typed by mistake names no sender: the name of the sender before goes, and a ticket whose code has no
// card is not stored, so that no slip waits at the exit without a sender.
TEST_F(EntryTicketTest, aSenderCodeWithNoCardIsNotStored) {
    struct Case {
        const char* name;
        std::function<void(EntryTicketTest&)> act;
        QString message;
        // Object name of the field that should hold the focus after the refusal, so the user can
        // correct it at once.
        const char* cursor;
    };
    const Case cases[] = {
        {"Enter on the code",
         [](EntryTicketTest& t) {
             replaceText(t.field("FIRKOD"), "111");
             pressKey(t.field("FIRKOD"), Qt::Key_Return);
             // Enter looks the code up, finds no card and empties the name, so the save stops at
             // the missing name before it comes to the card.
             EXPECT_EQ(t.field("FIRMAADI")->text(), "");
         },
         "Gönderenin Adını Girmediniz", "FIRMAADI"},
        {"saved from the code", [](EntryTicketTest& t) { replaceText(t.field("FIRKOD"), "111"); },
         "Cari Kaydı Bulunamadı", "FIRKOD"},
        {"a stored ticket of a code with no card",
         [](EntryTicketTest& t) {
             testDatabase().exec(
                 "INSERT INTO kantargiris (SIRKOD, FISTUR, GIRISKODU, PLAKA, MALKODU, MALADI, FIRKOD, "
                 "FIRMAADI, HESAPTURU, BOLGEKODU) VALUES ('1', 10, 7, '07 AB 123', 'M1', 'PORTAKAL', 111, "
                 "'ALİ VELİ', 3, ?)",
                 {t.region});
             replaceText(t.field("GIRISKODU"), "7");
             pressKey(t.field("GIRISKODU"), Qt::Key_Return);
             // Loading shows the name stored in the slip and does not need a card; the missing
             // card is told only on saving.
             EXPECT_EQ(t.field("FIRMAADI")->text(), "ALİ VELİ");
         },
         "Cari Kaydı Bulunamadı", "FIRKOD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        fillTicket();
        c.act(*this);
        // The last case already has a row of its own, so the slips are compared with this copy and
        // not with an empty table.
        const auto before = slips();
        weigh("  1250");
        run.prompter.clearRecorded();
        pressKey(field("PLAKA"), Qt::Key_F2);
        EXPECT_EQ(run.prompter.messageTexts(), QStringList{c.message});
        ASSERT_TRUE(window->focusWidget());
        EXPECT_EQ(window->focusWidget()->objectName(), c.cursor);
        EXPECT_EQ(slips(), before);
        EXPECT_TRUE(window->isVisible());
    }
}
