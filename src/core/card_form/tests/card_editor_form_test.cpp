#include "card_form/card_editor_form.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>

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
        bind("ADI", name);
        bind("FIYAT", price, FieldKind::Number);
        addStandardCommands();
        zitra::ui::Column{codeField(), proposalLabel(), name, price}.attachTo(this);
        resetCard({{"ADI", QString()}, {"FIYAT", 0.0}, {"GIZLI", "x"}});
    }
    QStringList loaded;
    int saves = 0;

  protected:
    QString proposedCode() override { return QString::number(saves + 1); }
    void loadCode(const QString& code) override {
        loaded.append(code);
        showRecord({{"ADI", "KART " + code}, {"FIYAT", 2.5}, {"GIZLI", "x"}});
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

}  // namespace
