/*
 * Checks how a line edit treated by installNumberKeys answers a paste it does not take: the old
 * text stays, and a message naming the field and the pasted text goes to the prompter. The fixture
 * builds three fields that get their captions in different ways, and paste() sends a real Ctrl+V
 * through the clipboard. The message is delivered later by the event loop, so each test calls
 * processEvents() before it looks at the final messages. Two tests destroy the window, one before
 * the message comes and one while it is shown.
 */
#include "card_form/number_keys.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <memory>

#include "testing/scripted_prompter.h"

using zitra::card_form::installNumberKeys;
using zitra::testing::ScriptedPrompter;

namespace {

// The two-argument arg() fills both places in one pass, so a percent sign in the caption could not
// be mistaken for the second place. `pasted` is the text expected in the message, without the
// blanks around it.
QString refusal(const char* caption, const char* pasted) {
    return QStringLiteral("%1 Alanına Yazılan \"%2\" Geçerli Bir Sayı Değil. Kayıt Yapılmadı")
        .arg(QString::fromUtf8(caption), QString::fromUtf8(pasted));
}

class NumberKeysTest : public ::testing::Test {
  public:
    // Each field has another source for its caption: `price` the label of its form row, `quantity`
    // an explicit caption that differs from its label, and `code` a label tied to it only by
    // setBuddy, as its form row has none.
    void SetUp() override {
        window = std::make_unique<QWidget>();
        auto* form = new QFormLayout(window.get());
        price = new QLineEdit;
        form->addRow(QStringLiteral("Fiyatı"), price);
        quantity = new QLineEdit;
        form->addRow(QStringLiteral("Miktar"), quantity);
        auto* row = new QWidget;
        auto* rowLayout = new QVBoxLayout(row);
        auto* label = new QLabel(QStringLiteral("Cari Kodu"));
        code = new QLineEdit;
        label->setBuddy(code);
        rowLayout->addWidget(label);
        rowLayout->addWidget(code);
        form->addRow(row);
        installNumberKeys(price, prompter);
        installNumberKeys(quantity, prompter, QStringLiteral("Satış Miktarı"));
        installNumberKeys(code, prompter);
        window->show();
    }

    void paste(QLineEdit* field, const char* clipboard) {
        QGuiApplication::clipboard()->setText(QString::fromUtf8(clipboard));
        field->setFocus();
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    }

    // Declared before `window` so that it is destroyed after it: the fields were given this
    // prompter by reference.
    ScriptedPrompter prompter;
    std::unique_ptr<QWidget> window;
    // The three fields are owned by `window` through Qt's parent chain, so these pointers dangle
    // once it is deleted.
    QLineEdit* price = nullptr;
    QLineEdit* quantity = nullptr;
    QLineEdit* code = nullptr;
};

TEST_F(NumberKeysTest, aRefusedPasteIsToldWithTheFieldsNumberMessageAfterTheKeyAndTheTextStays) {
    price->setText(QStringLiteral("90"));
    paste(price, "-1.250,00");
    // Not from inside the key press: the box comes once the key has been handled.
    EXPECT_TRUE(prompter.messageTexts().isEmpty());
    // Runs the event loop once, which delivers the waiting message.
    QApplication::processEvents();
    EXPECT_EQ(prompter.messageTexts(), QStringList{refusal("Fiyatı", "-1.250,00")});
    EXPECT_EQ(price->text(), QStringLiteral("90"));
    EXPECT_TRUE(price->hasFocus());
}

TEST_F(NumberKeysTest, theCaptionGivenOrTheFieldsLabelNamesTheField) {
    // Holds a pointer to member, resolved with this->* for the fixture of the running test.
    struct Case {
        QLineEdit* NumberKeysTest::*field;
        const char* caption;
    };
    for (const Case& c :
         {Case{&NumberKeysTest::price, "Fiyatı"}, Case{&NumberKeysTest::quantity, "Satış Miktarı"},
          Case{&NumberKeysTest::code, "Cari Kodu"}}) {
        SCOPED_TRACE(c.caption);
        // Messages pile up in the fixture's prompter, so without this the second case would
        // compare against two.
        prompter.clearRecorded();
        QLineEdit* field = this->*c.field;
        field->setText(QStringLiteral("12"));
        // The blanks are dropped in the message: " -7 " is reported as "-7".
        paste(field, " -7 ");
        QApplication::processEvents();
        EXPECT_EQ(prompter.messageTexts(), QStringList{refusal(c.caption, "-7")});
        EXPECT_EQ(field->text(), QStringLiteral("12"));
    }
}

TEST_F(NumberKeysTest, aPasteTheKeysTakeSaysNothing) {
    paste(price, "1.250,50");
    QApplication::processEvents();
    EXPECT_EQ(price->text(), QStringLiteral("1.250,50"));
    EXPECT_TRUE(prompter.messageTexts().isEmpty());
}

TEST_F(NumberKeysTest, aFieldClosedBeforeTheMessageComesSaysNothing) {
    paste(price, "-5");
    // release() empties the pointer before the delete, so the fixture does not delete the window a
    // second time.
    delete window.release();
    QApplication::processEvents();
    EXPECT_TRUE(prompter.messageTexts().isEmpty());
}

// A box whose loop closes the window under it, as a window's own close or a cell editor's commit may.
class ClosingPrompter : public zitra::session::Prompter {
  public:
    // Points at the test's own owner of the window and must be set before a message can come.
    std::unique_ptr<QWidget>* window = nullptr;
    QStringList shown;
    void showMessage(zitra::session::MessageKind, const QString& text, const QString&) override {
        // Keeps its own copy of the text before the window and its fields are destroyed.
        shown << text;
        window->reset();
    }
    zitra::session::Answer ask(const QString&, zitra::session::Answers, zitra::session::Answer,
                               const QString&) override {
        return zitra::session::Answer::Cancel;
    }
};

TEST(NumberKeys, aFieldGoneWhileItsMessageStoodIsLeftAlone) {
    ClosingPrompter prompter;
    auto window = std::make_unique<QWidget>();
    prompter.window = &window;
    auto* form = new QFormLayout(window.get());
    auto* field = new QLineEdit;
    form->addRow(QStringLiteral("Tutar"), field);
    installNumberKeys(field, prompter);
    window->show();
    field->setFocus();
    QGuiApplication::clipboard()->setText(QStringLiteral("-3"));
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(prompter.shown, QStringList{refusal("Tutar", "-3")});
    // Null shows that the window was destroyed inside showMessage, so the code that called it
    // returned with the field already gone.
    EXPECT_EQ(window, nullptr);
}

}  // namespace
