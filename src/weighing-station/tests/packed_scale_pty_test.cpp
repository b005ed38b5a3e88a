#include <QElapsedTimer>
#include <QLineEdit>
#include <memory>

#include "serial/pty_pair.h"
#include "weighing-station/packed_pallet_form.h"
#include "weighing-station/tests/station_fixture.h"

namespace zitra::station::test {
namespace {

using zitra::testing::widget;

// The packed-fruit weighing on a real serial line: a pseudo-terminal pair stands in for the scale.
class PackedScaleOnALine : public StationFixture {
  protected:
    void SetUp() override {
        StationFixture::SetUp();
        ASSERT_TRUE(pair.start());
        writeSettings(
            "[PORT]\nPORT=COM3\nBAUDRATE=7\nDATABITS=3\nSTOPBITS=0\nPARITY=0\nFLOWCONTROL=2\n"
            "DATABOYU=10\nDATABASLANGIC=3\nALINACAKBILGI=6\n[COMPORTS]\nCOM3=" +
            pair.device().toUtf8() + "\n");
        StationDevices station = devices(run.context);
        station.makeLine = [] { return static_cast<serial::SerialLine*>(new serial::QtSerialLine); };
        setDevices(run.context, station);
        form.reset(createPackedPalletForm(run.context));
        showActive(form.get());
    }
    QString gross() { return widget<QLineEdit>(form.get(), "BURUT")->text(); }
    // One tick's reading of what is written: a tick first empties what arrived before, and the line has the
    // time to bring the bytes over before the tick that reads them.
    QString readingOf(const QList<QByteArray>& writes) {
        tick(form.get());
        for (const QByteArray& bytes : writes) {
            EXPECT_TRUE(pair.writeToPeer(bytes));
            QTest::qWait(30);
        }
        QTest::qWait(150);
        tick(form.get());
        return gross();
    }
    serial::PtyPair pair;
    std::unique_ptr<QWidget> form;
};

TEST_F(PackedScaleOnALine, theSecondLineIsTheGross) {
    EXPECT_TRUE(run.prompter.messages().isEmpty());
    struct Case {
        const char* what;
        QList<QByteArray> writes;
        const char* gross;
    };
    const Case cases[] = {
        {"three lines", {"ST,GS,   111kg\r\nST,GS,   650kg\r\nST,GS,   222kg\r\n"}, "650"},
        {"a break split between two writes", {"ST,GS,   111kg\r", "\nST,GS,   650kg\r\n"}, "650"},
        {"the second line not ended yet", {"ST,GS,   111kg\r\nST,GS,   650"}, ""},
        {"garbage", {"ST,GS,   111kg\r\nST,G##xx!!kg\r\n"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(readingOf(c.writes), QString::fromLatin1(c.gross));
    }
}

TEST_F(PackedScaleOnALine, aVanishedPortIsToldOnceAndTheFormStaysUsable) {
    pair.stop();
    QElapsedTimer waited;
    waited.start();
    while (run.prompter.messages().isEmpty() && waited.elapsed() < 5000) QTest::qWait(20);
    tick(form.get());
    QTest::qWait(200);  // a second message would come with the line's next event
    EXPECT_EQ(run.prompter.messages().size(), 1);
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(gross().isEmpty());
}

}  // namespace
}  // namespace zitra::station::test
