#include "card_form/card_editor_form.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTextEdit>

#include "testing/test_context.h"
#include "testing/widget_helpers.h"
#include "ui/layout_builder.h"

using namespace zitra::card_form;
using zitra::session::Answer;

namespace {

// The smallest card: a name and a price, code proposals counting up.
class TinyCard : public CardEditorForm {
  public:
    explicit TinyCard(zitra::session::FormContext& ctx) : CardEditorForm(ctx, "Küçük Kart") {
        auto* name = new QLineEdit(this);
        auto* price = new QLineEdit(this);
        auto* amount = new QLineEdit(this);
        auto* note = new QTextEdit(this);
        bind("ADI", name);
        bind("FIYAT", price, FieldKind::Number);
        bind("TUTAR", amount, FieldKind::Number);
        setDisplayMask("TUTAR", "#,##0.00");
        bind("NOT", note);
        addStandardCommands();
        zitra::ui::Column{codeField(), proposalLabel(), name, price, amount, note}.attachTo(this);
        resetCard({{"ADI", QString()}, {"FIYAT", 0.0}, {"GIZLI", "x"}});
    }
    QStringList loaded;
    int saves = 0;

  protected:
    QString proposedCode() override { return QString::number(saves + 1); }
    void loadCode(const QString& code) override {
        loaded.append(code);
        showRecord({{"ADI", "KART " + code},
                    {"FIYAT", 2.5},
                    {"TUTAR", 1234.567},
                    {"NOT", "ilk <b>satır</b>\nikinci"},
                    {"GIZLI", "x"}});
    }
    void saveCard() override { ++saves; }
    void deleteCard() override {}
    void startEmpty() override {}
};

TEST(CardEditorForm, enterInAnEmptyCodeFieldTakesTheProposalAndLoads) {
    zitra::testing::TestContext run;
    TinyCard card(run.context);
    EXPECT_EQ(card.proposalLabel()->text(), "1");
    zitra::testing::pressKey(card.codeField(), Qt::Key_Return);
    EXPECT_EQ(card.loaded, QStringList{"1"});
    EXPECT_EQ(zitra::testing::widget<QLineEdit>(&card, "ADI")->text(), "KART 1");
    EXPECT_EQ(zitra::testing::widget<QLineEdit>(&card, "FIYAT")->text(), "2,5");
    EXPECT_DOUBLE_EQ(card.record().value("FIYAT").toDouble(), 2.5);
    EXPECT_EQ(card.record().value("GIZLI").toString(), "x");
}

TEST(CardEditorForm, cancelAsksOnceOnlyWhenSomethingChanged) {
    zitra::testing::TestContext run;
    TinyCard card(run.context);
    card.show();
    zitra::testing::pressKey(card.codeField(), Qt::Key_Return);
    zitra::testing::click(&card, "Vazgec");
    EXPECT_TRUE(run.prompter.questions().isEmpty());
    zitra::testing::replaceText(zitra::testing::widget<QLineEdit>(&card, "ADI"), "BAŞKA");
    zitra::testing::replaceText(zitra::testing::widget<QLineEdit>(&card, "FIYAT"), "3");
    run.prompter.expectQuestion("Yaptığınız Değişiklikler Kayıt edilmeyecek Eminmisiniz", Answer::No);
    zitra::testing::click(&card, "Vazgec");
    EXPECT_EQ(run.prompter.questions().size(), 1);
    EXPECT_TRUE(card.isVisible());
    run.prompter.expectQuestion("Yaptığınız Değişiklikler", Answer::Yes);
    zitra::testing::click(&card, "Vazgec");
    EXPECT_FALSE(card.isVisible());
}

TEST(CardEditorForm, functionKeysRunTheCommands) {
    zitra::testing::TestContext run;
    TinyCard card(run.context);
    zitra::testing::pressKey(zitra::testing::widget<QLineEdit>(&card, "ADI"), Qt::Key_F2);
    EXPECT_EQ(card.saves, 1);
    EXPECT_TRUE(sameValue(QVariant(), 0.0));
    EXPECT_TRUE(sameValue(QString("5"), 5.0));
    EXPECT_FALSE(sameValue(QString("A"), QString("B")));
}

TEST(CardEditorForm, leavingTheCodeFieldLoadsATypedCodeOnce) {
    zitra::testing::TestContext run;
    TinyCard card(run.context);
    card.show();
    card.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&card));
    auto* name = zitra::testing::widget<QLineEdit>(&card, "ADI");
    zitra::testing::typeText(card.codeField(), "7");
    name->setFocus();
    EXPECT_EQ(card.loaded, QStringList{"7"});
    EXPECT_EQ(name->text(), "KART 7");
    zitra::testing::replaceText(name, "DEĞİŞTİ");
    card.codeField()->setFocus();
    name->setFocus();
    EXPECT_EQ(card.loaded, QStringList{"7"}) << "the loaded card is not read again over what was typed";
    EXPECT_EQ(name->text(), "DEĞİŞTİ");
    zitra::testing::replaceText(card.codeField(), "8");
    name->setFocus();
    EXPECT_EQ(card.loaded, (QStringList{"7", "8"}));
}

TEST(CardEditorForm, aMaskedNumberShowsItsMaskAndKeepsItsValue) {
    zitra::testing::TestContext run;
    TinyCard card(run.context);
    card.show();
    card.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&card));
    zitra::testing::pressKey(card.codeField(), Qt::Key_Return);
    auto* amount = zitra::testing::widget<QLineEdit>(&card, "TUTAR");
    EXPECT_EQ(amount->text(), "1.234,57");
    EXPECT_DOUBLE_EQ(card.value("TUTAR").toDouble(), 1234.567) << "what is shown rounded is kept exact";
    amount->setFocus();
    EXPECT_EQ(amount->text(), "1234,567");
    zitra::testing::widget<QLineEdit>(&card, "ADI")->setFocus();
    EXPECT_EQ(amount->text(), "1.234,57");
    zitra::testing::replaceText(amount, "12");
    zitra::testing::widget<QLineEdit>(&card, "ADI")->setFocus();
    EXPECT_EQ(amount->text(), "12,00");
    EXPECT_DOUBLE_EQ(card.value("TUTAR").toDouble(), 12);
}

TEST(CardEditorForm, aMemoHoldsThePlainTextTyped) {
    zitra::testing::TestContext run;
    TinyCard card(run.context);
    zitra::testing::pressKey(card.codeField(), Qt::Key_Return);
    EXPECT_EQ(card.value("NOT").toString(), "ilk <b>satır</b>\nikinci");
    EXPECT_EQ(zitra::testing::widget<QTextEdit>(&card, "NOT")->toPlainText(), "ilk <b>satır</b>\nikinci");
}

}  // namespace
