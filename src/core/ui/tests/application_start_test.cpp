#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QCoreApplication>
#include <QFile>
#include <QFont>
#include <QFontInfo>
#include <QLineEdit>
#include <QMainWindow>
#include <QProcess>
#include <QScreen>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include "testing/widget_helpers.h"
#include "ui/window_room.h"
#include "ui/date_box.h"

namespace {

// Runs the one test `test` of this program again as a child with `environment` added, offscreen, and fails
// when the child's test fails.
void runAsChild(const QString& test, const QList<std::pair<QString, QString>>& environment) {
    QProcess child;
    QProcessEnvironment childEnvironment = QProcessEnvironment::systemEnvironment();
    childEnvironment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    for (const auto& [name, value] : environment) childEnvironment.insert(name, value);
    child.setProcessEnvironment(childEnvironment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + test});
    ASSERT_TRUE(child.waitForFinished(60000));
    const QString output = QString::fromUtf8(child.readAll());
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QLatin1String("[  PASSED  ] 1 test"))) << output.toStdString();
}

const std::pair<const char*, const char*> kNamedFonts[] = {{"Arial", "Liberation Sans"},
                                                           {"Times New Roman", "Liberation Serif"},
                                                           {"Courier New", "Liberation Mono"}};

// Run again as a child on a machine whose font configuration prefers other fonts for the three names (as
// another font package's aliases may), the names are still drawn with the Liberation fonts.
TEST(ApplicationStart, theNamesLabelsUseAreDrawnWithLiberationWhateverTheMachinePrefers) {
    if (qEnvironmentVariableIsSet("ZITRA_FONT_CHILD")) {
        for (const auto& [name, font] : kNamedFonts)
            EXPECT_EQ(QFontInfo(QFont(QString::fromLatin1(name))).family(), QString::fromLatin1(font))
                << name;
        return;
    }
    QTemporaryDir dir;
    QFile config(dir.filePath(QStringLiteral("fonts.conf")));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    config.write(
        QStringLiteral("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
                       "<fontconfig>\n"
                       "  <include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include>\n"
                       "  <cachedir>%1</cachedir>\n"
                       "  <alias binding=\"strong\"><family>Arial</family>"
                       "<prefer><family>DejaVu Sans</family></prefer></alias>\n"
                       "  <alias binding=\"strong\"><family>Times New Roman</family>"
                       "<prefer><family>DejaVu Serif</family></prefer></alias>\n"
                       "  <alias binding=\"strong\"><family>Courier New</family>"
                       "<prefer><family>DejaVu Sans Mono</family></prefer></alias>\n"
                       "</fontconfig>\n")
            .arg(dir.filePath(QStringLiteral("cache")))
            .toUtf8());
    config.close();
    runAsChild(QStringLiteral("ApplicationStart.theNamesLabelsUseAreDrawnWithLiberation*"),
               {{QStringLiteral("FONTCONFIG_FILE"), config.fileName()},
                {QStringLiteral("ZITRA_FONT_CHILD"), QStringLiteral("1")}});
}

// A window opened maximised takes the screen's available area as its own geometry: a display without a window
// manager shows it at that size, where it would otherwise keep its first, small one. Run as a child on an
// offscreen screen of 1024 x 768.
TEST(ApplicationStart, aWindowOpenedMaximisedTakesTheWholeScreenOfItsOwn) {
    if (qEnvironmentVariableIsSet("ZITRA_SCREEN_CHILD")) {
        QMainWindow window;
        window.setWindowState(Qt::WindowMaximized);
        window.show();
        QCoreApplication::processEvents();
        ASSERT_EQ(window.screen()->availableGeometry(), QRect(0, 0, 1024, 768));
        EXPECT_TRUE(window.isMaximized());
        EXPECT_EQ(window.normalGeometry(), QRect(0, 0, 1024, 768));
        EXPECT_EQ(window.frameGeometry().width(), 1024);
        // Shown again after a hide, it keeps the whole screen.
        window.hide();
        window.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(window.normalGeometry(), QRect(0, 0, 1024, 768));
        // One resized after it was maximised no longer says so itself, and takes the whole screen all the
        // same.
        QMainWindow late;
        late.setWindowState(Qt::WindowMaximized);
        late.resize(300, 200);
        late.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(late.frameGeometry(), QRect(0, 0, 1024, 768));
        EXPECT_TRUE(late.isMaximized());
        // A window not opened maximised keeps its own size.
        QMainWindow small;
        small.resize(300, 200);
        small.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(small.size(), QSize(300, 200));
        // One that asked to open centred stands in the middle of the screen, leaving room for a frame the
        // window manager may yet give it; shown again, it stays where the clerk has it.
        QMainWindow centred;
        centred.resize(300, 200);
        zitra::ui::openCentred(centred);
        centred.show();
        QCoreApplication::processEvents();
        EXPECT_NEAR(centred.geometry().center().x(), 512, 8);
        EXPECT_NEAR(centred.geometry().center().y(), 384, 20);
        centred.move(10, 10);
        centred.hide();
        centred.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(centred.pos(), QPoint(10, 10));
        return;
    }
    QTemporaryDir dir;
    QFile screens(dir.filePath(QStringLiteral("screen.json")));
    ASSERT_TRUE(screens.open(QIODevice::WriteOnly));
    screens.write(R"({"screens": [{"name": "s", "x": 0, "y": 0, "width": 1024, "height": 768,
                      "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    screens.close();
    runAsChild(
        QStringLiteral("ApplicationStart.aWindowOpenedMaximisedTakesTheWholeScreenOfItsOwn"),
        {{QStringLiteral("ZITRA_SCREEN_CHILD"), QStringLiteral("1")},
         {QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + screens.fileName()}});
}

// On a machine whose locale is C, a date box's calendar names its month and its days in Turkish.
TEST(ApplicationStart, aCalendarReadsTurkishWhateverTheMachinesLocale) {
    if (!qEnvironmentVariableIsSet("ZITRA_LOCALE_CHILD")) {
        runAsChild(QStringLiteral("ApplicationStart.aCalendarReadsTurkishWhateverTheMachinesLocale"),
                   {{QStringLiteral("ZITRA_LOCALE_CHILD"), QStringLiteral("1")},
                    {QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8")},
                    {QStringLiteral("LANG"), QStringLiteral("C.UTF-8")}});
        return;
    }
    zitra::ui::DateBox box(QDate(2026, 12, 29));
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    EXPECT_EQ(zitra::testing::calendarMonthCaption(&box), QString::fromUtf8("Aralık"));
    auto* days = box.calendarWidget()->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
    ASSERT_TRUE(days);
    QStringList heading;
    for (int column = 0; column < days->model()->columnCount(); ++column)
        heading << days->model()->index(0, column).data().toString();
    EXPECT_TRUE(heading.contains(QString::fromUtf8("Pzt"))) << heading.join(u' ').toStdString();
    EXPECT_FALSE(heading.contains(QStringLiteral("Mon"))) << heading.join(u' ').toStdString();
}

}  // namespace
