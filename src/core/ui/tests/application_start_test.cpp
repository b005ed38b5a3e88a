#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QFont>
#include <QFontInfo>
#include <QProcess>
#include <QTemporaryDir>

namespace {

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
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("FONTCONFIG_FILE"), config.fileName());
    environment.insert(QStringLiteral("ZITRA_FONT_CHILD"), QStringLiteral("1"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=ApplicationStart.theNamesLabelsUseAreDrawnWithLiberation*")});
    ASSERT_TRUE(child.waitForFinished(60000));
    const QString output = QString::fromUtf8(child.readAll());
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QLatin1String("[  PASSED  ] 1 test"))) << output.toStdString();
}

}  // namespace
