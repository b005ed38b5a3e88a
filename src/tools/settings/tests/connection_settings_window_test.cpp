/*
 * Drives the settings window over a real file in a temporary directory, with a scripted prompter
 * that records the messages. A test writes the file, opens the window, types and clicks, then
 * compares the file with what it should hold. Most comparisons take the whole text, so a lost
 * comment, key or section shows up as well as a wrong value.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include "testing/scripted_prompter.h"
#include "testing/widget_helpers.h"
#include "tools/settings/connection_settings_window.h"

namespace zitra::server_settings {
namespace {

// Besides the edited keys it has a comment, foreign keys, a value outside ASCII, a blank line and
// a second section: everything a careless rewrite could lose or reorder.
const QByteArray kFile =
    "; written by the installer\n"
    "[server]\n"
    "databasename=zit2026\n"
    "username=zitra\n"
    "password=gizli-parola\n"
    "Host_IP=10.0.0.5\n"
    "serverport=3307\n"
    "LANG=1\n"
    "KASACARIKODU=120\n"
    "OZELANAHTAR=değer\n"
    "\n"
    "[PORT]\n"
    "COM=/dev/ttyS0\n"
    "BAUD=9600\n";

class ConnectionSettingsWindowTest : public ::testing::Test {
  protected:
    // Sets only the path; a test that does not call writeFile() starts without a file.
    void SetUp() override { path_ = dir_.filePath("server.ini"); }

    void writeFile(const QByteArray& text) {
        QFile file(path_);
        file.open(QIODevice::WriteOnly);
        file.write(text);
        file.close();
        // Owner only, so a save that widened the permissions would be noticed.
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    QByteArray fileText() const {
        QFile file(path_);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }
    // Showing the window loads the file, so writeFile() has to come before this.
    ConnectionSettingsWindow& open() {
        window_ = std::make_unique<ConnectionSettingsWindow>(prompter_, path_);
        window_->show();
        return *window_;
    }
    QLineEdit* box(const char* name) { return testing::widget<QLineEdit>(window_.get(), name); }

    QTemporaryDir dir_;
    QString path_;
    testing::ScriptedPrompter prompter_;
    // Declared after prompter_, to which the window keeps a reference, so it is destroyed first.
    std::unique_ptr<ConnectionSettingsWindow> window_;
};

TEST_F(ConnectionSettingsWindowTest, theBoxesShowTheConnectionButNeverThePassword) {
    writeFile(kFile);
    open();
    EXPECT_EQ(window_->windowTitle(), "Dorvantek  Veri Tabanı Bağlantı Ayarları");
    EXPECT_EQ(box("databasename")->text(), "zit2026");
    EXPECT_EQ(box("username")->text(), "zitra");
    EXPECT_EQ(box("Host_IP")->text(), "10.0.0.5");
    EXPECT_EQ(box("serverport")->text(), "3307");
    // The file does hold a password; the empty box shows that it was not loaded.
    EXPECT_TRUE(box("password")->text().isEmpty());
    EXPECT_EQ(box("password")->echoMode(), QLineEdit::Password);
    for (const char* name : {"databasename", "username", "password", "Host_IP", "serverport"})
        EXPECT_EQ(box(name)->maxLength(), 50) << name;
    EXPECT_TRUE(prompter_.messages().isEmpty());
}

TEST_F(ConnectionSettingsWindowTest, changingTheDatabaseNameKeepsEveryOtherKeyAndSection) {
    writeFile(kFile);
    open();
    // The capital letter checks that the case is kept.
    testing::replaceText(box("databasename"), "Zit2027");
    testing::click(window_.get(), "dxButton1");
    EXPECT_EQ(prompter_.messageTexts(), QStringList{"Ayarlar Saklandı"});
    // Made from kFile by a single replacement, so every other byte must match, including the
    // password line that an empty box has to leave alone.
    QByteArray expected = kFile;
    expected.replace("databasename=zit2026", "databasename=Zit2027");
    EXPECT_EQ(fileText(), expected);
    // Masks out the owner's bits; any right for group or others gives a value other than 0.
    EXPECT_EQ(QFile::permissions(path_) & (QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                           QFileDevice::ReadOther | QFileDevice::WriteOther),
              0);
    EXPECT_TRUE(box("password")->text().isEmpty());
}

TEST_F(ConnectionSettingsWindowTest, aTypedPasswordReplacesTheStoredOne) {
    writeFile(kFile);
    open();
    testing::typeText(box("password"), "yeni-parola");
    testing::click(window_.get(), "dxButton1");
    QByteArray expected = kFile;
    expected.replace("password=gizli-parola", "password=yeni-parola");
    EXPECT_EQ(fileText(), expected);
    EXPECT_TRUE(box("password")->text().isEmpty());
}

// The edits are dropped without a question, and the file keeps every byte.
TEST_F(ConnectionSettingsWindowTest, closingWithoutSavingLeavesTheFileAsItWas) {
    writeFile(kFile);
    open();
    testing::replaceText(box("databasename"), "baska");
    testing::replaceText(box("serverport"), "abc");
    testing::click(window_.get(), "dxButton2");
    EXPECT_FALSE(window_->isVisible());
    EXPECT_EQ(fileText(), kFile);
}

// Nothing is validated. A port that is no number is stored, and an emptied box leaves its key in
// place with an empty value.
TEST_F(ConnectionSettingsWindowTest, valuesAreStoredAsTyped) {
    writeFile(kFile);
    open();
    testing::replaceText(box("serverport"), "port yok");
    box("Host_IP")->clear();
    testing::click(window_.get(), "dxButton1");
    const QString text = QString::fromUtf8(fileText());
    // The line breaks on both sides pin the whole line, so extra text before or after the value
    // would fail.
    EXPECT_TRUE(text.contains("\nserverport=port yok\n"));
    EXPECT_TRUE(text.contains("\nHost_IP=\n"));
}

TEST_F(ConnectionSettingsWindowTest, aMissingFileIsReportedAndMadeByKaydet) {
    open();
    // An ASSERT, because the next lines index the first message.
    ASSERT_EQ(prompter_.messages().size(), 1);
    EXPECT_EQ(prompter_.messages()[0].kind, session::MessageKind::Error);
    EXPECT_TRUE(prompter_.messages()[0].text.contains("server.ini"));
    // Forgets the error, so the comparison after the save sees only the new message.
    prompter_.clearRecorded();

    testing::typeText(box("databasename"), "zit2027");
    testing::typeText(box("username"), "zitra");
    testing::typeText(box("password"), "parola");
    testing::typeText(box("Host_IP"), "127.0.0.1");
    testing::typeText(box("serverport"), "3306");
    testing::click(window_.get(), "dxButton1");
    EXPECT_EQ(prompter_.messageTexts(), QStringList{"Ayarlar Saklandı"});
    // The section is created too, and the keys stand in the order in which save() sets them.
    EXPECT_EQ(fileText(),
              "[server]\ndatabasename=zit2027\nusername=zitra\npassword=parola\nHost_IP=127.0.0.1\n"
              "serverport=3306\n");
    EXPECT_EQ(QFile::permissions(path_) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);
}

}  // namespace
}  // namespace zitra::server_settings
