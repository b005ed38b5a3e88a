/*
 * Drives CardEditorForm through small cards as a user would, with keys, clicks and focus changes,
 * and checks what is loaded, saved and asked. TinyCard stands in for the store by counting calls
 * and keeping the last saved record; the cards derived from it each vary one behaviour.
 * TestContext supplies a prompter and pick lists that are scripted beforehand and record what was
 * requested. The column width test alone needs a real database table.
 */
#include "card_form/card_editor_form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

#include "db/change_counter.h"
#include "testing/test_context.h"
#include "testing/test_database.h"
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
        auto* pages = new QTabWidget(this);
        pages->setObjectName("pages");
        pages->addTab(new QWidget, "Genel");
        // MALIYET and KDV stand on the second tab, out of sight at first, so a refusal naming them
        // has to bring their page forward.
        auto* pricePage = new QWidget;
        auto* cost = new QLineEdit(pricePage);
        auto* rate = new QLineEdit(pricePage);
        bind("MALIYET", cost, FieldKind::Number);
        bind("KDV", rate, FieldKind::Number);
        // The label "Maliyet  " ends in two spaces, while the refusal test expects the caption
        // without them.
        zitra::ui::Group{"Fiyatlar", {zitra::ui::Form{"Maliyet  ", cost, zitra::ui::br, "KDV", rate, "%"}}}
            .attachTo(pricePage);
        pages->addTab(pricePage, "Fiyat");
        // `amount` and `note` are placed without a label, which is why a refusal for TUTAR falls
        // back to the column name.
        zitra::ui::Column{codeField(),
                          proposalLabel(),
                          zitra::ui::Form{"Adı", name, zitra::ui::br, "Fiyat", price},
                          amount,
                          note,
                          pages}
            .attachTo(this);
        // GIZLI is bound to no field. It shows that record() keeps columns the card does not
        // display.
        resetCard({{"ADI", QString()}, {"FIYAT", 0.0}, {"GIZLI", "x"}});
    }
    QStringList loaded;
    int saves = 0;
    QVariantMap saved;

  protected:
    // Follows the save count, so a new card proposes "1" and proposes "2" after one save.
    QString proposedCode() override { return QString::number(saves + 1); }
    void loadCode(const QString& code) override {
        loaded.append(code);
        // The values cover one display rule each: FIYAT is shown as "2,5", TUTAR goes through its
        // mask, NOT holds tags that have to stay plain text, and SURUM is what loadedChangeCounter
        // gives back as 3.
        showRecord({{"ADI", "KART " + code},
                    {"FIYAT", 2.5},
                    {"TUTAR", 1234.567},
                    {"NOT", "ilk <b>satır</b>\nikinci"},
                    {"GIZLI", "x"},
                    {"SURUM", 3}});
    }
    // The store finds the card changed by another window since it was loaded: it writes nothing.
    void saveCard() override {
        // Thrown before the counter moves, so a refused save leaves `saves` and `saved` as they
        // were.
        if (stale)
            throw zitra::db::StaleWindow();
        ++saves;
        // Taken at the moment of the save, so tests can compare what would be stored with what the
        // fields show.
        saved = record();
    }
    void deleteCard() override {
        if (stale)
            throw zitra::db::StaleWindow();
        ++deletes;
    }
    void startEmpty() override {}

  public:
    bool stale = false;
    int deletes = 0;
};

// With nothing typed, Return takes the proposal "1" as the code, and the fields then show what
// loadCode supplied. The price appears with a decimal comma while record() still holds the number
// 2.5.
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

// Both commands meet the same conflict and must leave name, code and counter alone. Once the
// conflict is lifted, the same window saves, which shows that the refusals cost the user nothing
// typed.
TEST(CardEditorForm, aSaveOrDeleteOfACardChangedElsewhereIsRefusedUnderDikkatAndTheWindowKeepsItsText) {
    zitra::testing::TestContext run;
    TinyCard card(run.context);
    card.show();
    zitra::testing::typeText(card.codeField(), "7");
    zitra::testing::pressKey(card.codeField(), Qt::Key_Return);
    EXPECT_EQ(card.loadedChangeCounter().toInt(), 3) << "the window remembers the counter it loaded";
    auto* name = zitra::testing::widget<QLineEdit>(&card, "ADI");
    zitra::testing::replaceText(name, "YAZILAN");
    card.stale = true;
    for (const char* command : {"Kaydet", "Sil"}) {
        // Cleared on each pass, so the single message counted below belongs to this command.
        run.prompter.clearRecorded();
        zitra::testing::click(&card, command);
        ASSERT_EQ(run.prompter.messages().size(), 1) << command;
        const auto& message = run.prompter.messages().front();
        EXPECT_EQ(message.kind, zitra::session::MessageKind::Warning) << command;
        EXPECT_EQ(message.text, zitra::db::staleWindowMessage()) << command;
        EXPECT_EQ(message.title, "Dikkat") << command;
        EXPECT_EQ(name->text(), "YAZILAN") << command;
        EXPECT_EQ(card.codeField()->text(), "7") << command;
        EXPECT_EQ(card.loadedChangeCounter().toInt(), 3) << command;
    }
    EXPECT_EQ(card.saves + card.deletes, 0);
    card.stale = false;
    zitra::testing::click(&card, "Kaydet");
    EXPECT_EQ(card.saves, 1);
    EXPECT_EQ(card.saved.value("ADI").toString(), "YAZILAN");
}

// A card just loaded counts as unchanged, so the first cancel asks nothing. Two edited fields
// still raise one question; No keeps the window open and Yes closes it.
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
    // The comparison counts null as equal to 0 and the text "5" as equal to the number 5.
    // CardEditorForm::writeChoice relies on this and adds a check of its own where null and 0 must
    // differ.
    EXPECT_TRUE(sameValue(QVariant(), 0.0));
    EXPECT_TRUE(sameValue(QString("5"), 5.0));
    EXPECT_FALSE(sameValue(QString("A"), QString("B")));
}

TEST(CardEditorForm, leavingTheCodeFieldLoadsATypedCodeOnce) {
    zitra::testing::TestContext run;
    TinyCard card(run.context);
    card.show();
    // Focus events reach the fields only in an active window, so the test stops here if the window
    // does not become active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&card));
    auto* name = zitra::testing::widget<QLineEdit>(&card, "ADI");
    zitra::testing::typeText(card.codeField(), "7");
    name->setFocus();
    EXPECT_EQ(card.loaded, QStringList{"7"});
    EXPECT_EQ(name->text(), "KART 7");
    zitra::testing::replaceText(name, "DEĞİŞTİ");
    // Returning to the code and leaving it again with the same "7" must not load: a second load
    // would put "KART 7" back over the edited name. Only the changed code "8" is loaded next.
    card.codeField()->setFocus();
    name->setFocus();
    EXPECT_EQ(card.loaded, QStringList{"7"}) << "the loaded card is not read again over what was typed";
    EXPECT_EQ(name->text(), "DEĞİŞTİ");
    zitra::testing::replaceText(card.codeField(), "8");
    name->setFocus();
    EXPECT_EQ(card.loaded, (QStringList{"7", "8"}));
}

// A member whose load ends by focusing the name, as a card that goes on from the code to the name does.
class NameFocusingCard : public TinyCard {
  public:
    using TinyCard::TinyCard;

  protected:
    // The focus is moved after the load, so this request competes with the place the user's click
    // chose.
    void loadCode(const QString& code) override {
        TinyCard::loadCode(code);
        zitra::testing::widget<QLineEdit>(this, "ADI")->setFocus();
    }
};

// Leaving the code field by a click loads the card while the focus is on its way to the price, and
// the load asks for the name. The click has to win. With Return nothing else was chosen, so there
// the load's own request stands.
TEST(CardEditorForm, aCodeLeftByAClickKeepsTheFocusWhereItWentAndEnterGoesOnToTheName) {
    zitra::testing::TestContext run;
    NameFocusingCard card(run.context);
    card.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&card));
    auto* name = zitra::testing::widget<QLineEdit>(&card, "ADI");
    auto* price = zitra::testing::widget<QLineEdit>(&card, "FIYAT");
    zitra::testing::typeText(card.codeField(), "7");
    QTest::mouseClick(price, Qt::LeftButton);
    EXPECT_EQ(card.loaded, QStringList{"7"});
    EXPECT_TRUE(price->hasFocus());
    price->selectAll();
    // The keys go to whichever widget has the focus, not to `price` directly; had the load taken
    // the focus, "150" would end up in the name.
    QTest::keyClicks(QApplication::focusWidget(), "150");
    EXPECT_EQ(price->text(), "150");
    EXPECT_EQ(name->text(), "KART 7") << "the figure lands where the user clicked, not in the name";

    zitra::testing::replaceText(card.codeField(), "8");
    card.codeField()->setFocus();
    zitra::testing::pressKey(card.codeField(), Qt::Key_Return);
    EXPECT_EQ(card.loaded, (QStringList{"7", "8"}));
    EXPECT_TRUE(name->hasFocus());
}

// The mask changes the text, not the value: 1234.567 shows as "1.234,57", turns into the full
// "1234,567" while the field has the focus, and is masked again on leaving. A typed "12" becomes
// "12,00" with the value 12.
TEST(CardEditorForm, aMaskedNumberShowsItsMaskAndKeepsItsValue) {
    zitra::testing::TestContext run;
    TinyCard card(run.context);
    card.show();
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

// Read as rich text, the tags would turn into bold type and vanish from the plain text. They have
// to come back character for character, line break included.
TEST(CardEditorForm, aMemoHoldsThePlainTextTyped) {
    zitra::testing::TestContext run;
    TinyCard card(run.context);
    zitra::testing::pressKey(card.codeField(), Qt::Key_Return);
    EXPECT_EQ(card.value("NOT").toString(), "ilk <b>satır</b>\nikinci");
    EXPECT_EQ(zitra::testing::widget<QTextEdit>(&card, "NOT")->toPlainText(), "ilk <b>satır</b>\nikinci");
}

QLineEdit* edit(QWidget* card, const char* column) {
    return zitra::testing::widget<QLineEdit>(card, column);
}

TEST(CardEditorForm, aNumberFieldHoldingTextRefusesTheSaveNamingTheField) {
    struct Case {
        const char* column;
        const char* typed;
        const char* caption;
    };
    // Covers a unit after the figure, a point and a comma mixed, a figure with too many digits,
    // letters, a percent sign and an exponent. Each case runs on a new card, so no refusal affects
    // the next one.
    const Case cases[] = {
        {"FIYAT", "50 TL", "Fiyat"},
        {"FIYAT", "12.34,5", "Fiyat"},
        {"FIYAT", "99999999999999999999", "Fiyat"},
        {"FIYAT", "abc", "Fiyat"},
        {"KDV", "18%", "KDV"},
        {"MALIYET", "1e5", "Maliyet"},  // a caption as the user reads it
        {"MALIYET", "12,5 TL", "Maliyet"},
        {"TUTAR", "12,5 TL", "TUTAR"},  // a masked field; with no caption the column names it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + c.typed);
        zitra::testing::TestContext run;
        TinyCard card(run.context);
        card.show();
        zitra::testing::replaceText(edit(&card, "ADI"), "ELMA");
        zitra::testing::replaceText(edit(&card, c.column), QString::fromUtf8(c.typed));
        // F2 is pressed in the name field, so the focus found on the refused field afterwards was
        // put there by the form.
        zitra::testing::pressKey(edit(&card, "ADI"), Qt::Key_F2);
        EXPECT_EQ(card.saves, 0);
        ASSERT_EQ(run.prompter.messageTexts().size(), 1);
        const QString message = run.prompter.messageTexts().front();
        EXPECT_TRUE(message.startsWith(QString::fromUtf8(c.caption) + " Alanına")) << message.toStdString();
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.typed))) << message.toStdString();
        EXPECT_EQ(edit(&card, c.column)->text(), QString::fromUtf8(c.typed)) << "what was typed stays";
        EXPECT_EQ(card.focusWidget(), edit(&card, c.column));
        EXPECT_TRUE(edit(&card, c.column)->isVisible()) << "the page of the field is brought forward";
    }
}

// In typed text a lone point is the decimal point: "34.125" saves as 34.125, not as 34125,
// although a masked display uses the point between thousands. "1,5" reads as 1.5 as well.
TEST(CardEditorForm, typedNumbersReadWithTheirPointAsDecimalPoint) {
    zitra::testing::TestContext run;
    TinyCard card(run.context);
    card.show();
    zitra::testing::replaceText(edit(&card, "FIYAT"), "34.125");
    zitra::testing::replaceText(edit(&card, "MALIYET"), "1,5");
    zitra::testing::click(&card, "Kaydet");
    EXPECT_TRUE(run.prompter.messageTexts().isEmpty());
    ASSERT_EQ(card.saves, 1);
    EXPECT_EQ(card.saved.value("FIYAT"), QVariant(34.125));
    EXPECT_EQ(card.saved.value("MALIYET"), QVariant(1.5));
    EXPECT_FALSE(card.saved.value("KDV").isValid()) << "an empty number field stays empty";
}

TEST(CardEditorForm, aLoadedNumberSavesUnchangedEvenWhenItsTextDoesNotReadBack) {
    zitra::testing::TestContext run;
    TinyCard card(run.context);
    card.show();
    // 0.1 + 0.2 is slightly more than 0.3 as a double, yet shows as "0,3". Saving must give back
    // the loaded double, so an untouched field cannot be read from its text.
    card.showRecord({{"ADI", "ELMA"}, {"FIYAT", 0.00001}, {"MALIYET", 0.1 + 0.2}, {"KDV", QString("18%")}});
    // Shown without an exponent, in a form the parser reads back.
    EXPECT_EQ(edit(&card, "FIYAT")->text(), "0,00001");
    EXPECT_EQ(edit(&card, "MALIYET")->text(), "0,3");
    EXPECT_EQ(edit(&card, "KDV")->text(), "18%") << "text is not shown as 0";
    // The loaded text "18%" is refused like a typed one, so nothing is saved until the field holds
    // a number.
    zitra::testing::click(&card, "Kaydet");
    EXPECT_EQ(card.saves, 0);
    zitra::testing::replaceText(edit(&card, "KDV"), "18");
    zitra::testing::click(&card, "Kaydet");
    ASSERT_EQ(card.saves, 1);
    EXPECT_EQ(card.saved.value("FIYAT"), QVariant(0.00001));
    EXPECT_EQ(card.saved.value("MALIYET"), QVariant(0.1 + 0.2));
    EXPECT_EQ(card.saved.value("KDV"), QVariant(18.0));
}

// The tiny card stored in a table of its own; a field bound after the table is named obeys it as well.
class CardOnATable : public TinyCard {
  public:
    // TinyCard's constructor has already bound ADI and NOT when the table is named, and ACIKLAMA
    // is bound after it, so both orders are covered.
    explicit CardOnATable(zitra::session::FormContext& ctx) : TinyCard(ctx) {
        setRecordTable("kucukkart");
        auto* note = new QLineEdit(this);
        bind("ACIKLAMA", note);
        layout()->addWidget(note);
    }
};

TEST(CardEditorForm, everyTextFieldTakesNoMoreThanItsColumnHolds) {
    // Table and database have to be there before the card is built, because its constructor names
    // the table. The widths 8, 12 and 10 differ, so a limit applied to the wrong field would show.
    zitra::testing::testDatabase().execStatic(
        "CREATE TABLE IF NOT EXISTS kucukkart (ADI VARCHAR(8), `NOT` VARCHAR(12), ACIKLAMA VARCHAR(10), "
        "FIYAT DOUBLE)");
    zitra::testing::TestContext run;
    run.context.setDatabase(&zitra::testing::testDatabase());
    CardOnATable card(run.context);
    card.show();
    zitra::testing::pressKey(card.codeField(), Qt::Key_Return);
    // ş takes two bytes in UTF-8, so a limit counted in bytes would cut ADI after four of them
    // instead of eight.
    const QString tooLong(30, QChar(0x015F));  // "ş" thirty times: the width counts characters, not bytes
    for (const char* column : {"ADI", "ACIKLAMA"}) {
        auto* field = zitra::testing::widget<QLineEdit>(&card, column);
        // The loaded "KART 1" would use up six of the eight places, so the field is emptied before
        // typing.
        field->clear();
        zitra::testing::typeText(field, tooLong);
    }
    auto* note = zitra::testing::widget<QTextEdit>(&card, "NOT");
    note->clear();
    zitra::testing::typeText(note, tooLong);
    // Thirteen digits are longer than each of the text widths above, yet the number has to arrive
    // whole.
    zitra::testing::replaceText(zitra::testing::widget<QLineEdit>(&card, "FIYAT"), "1234567890123");
    EXPECT_EQ(card.record().value("ADI").toString(), tooLong.left(8));
    EXPECT_EQ(card.record().value("NOT").toString(), tooLong.left(12));
    EXPECT_EQ(card.record().value("ACIKLAMA").toString(), tooLong.left(10));
    EXPECT_EQ(card.record().value("FIYAT").toDouble(), 1234567890123.0) << "numbers are no text";
}

}  // namespace

// A card called up with F11 from a pick list, its heading showing the name picked.
class PickedCard : public TinyCard {
  public:
    // The callback receives the picked row itself, so the heading can show its name without asking
    // the loaded record.
    explicit PickedCard(zitra::session::FormContext& ctx) : TinyCard(ctx), heading(new QLabel(this)) {
        pickCodeOnF11("Tkartlistesi",
                      [this](const QVariantMap& row) { heading->setText(row.value("ADI").toString()); });
    }
    QLabel* heading;
};

// A pick puts KODU in the code field, passes the row to the callback and loads the card once, with
// the focus still in the code field. A list closed without a choice, scripted as nullopt, must
// change nothing, not even the name typed since.
TEST(CardEditorForm, f11InTheCodeFieldLoadsThePickedCardAndAListClosedWithoutAChoiceLeavesIt) {
    zitra::testing::TestContext run;
    PickedCard card(run.context);
    card.show();
    card.codeField()->setFocus();
    run.pickers.expectPick("Tkartlistesi", QVariantMap{{"KODU", "12"}, {"ADI", "SEÇİLEN KART"}});
    zitra::testing::pressKey(card.codeField(), Qt::Key_F11);
    EXPECT_EQ(card.codeField()->text(), "12");
    EXPECT_EQ(card.heading->text(), "SEÇİLEN KART");
    EXPECT_EQ(card.loaded, QStringList{"12"});
    EXPECT_EQ(zitra::testing::widget<QLineEdit>(&card, "ADI")->text(), "KART 12");
    EXPECT_EQ(card.focusWidget(), card.codeField());

    auto* name = zitra::testing::widget<QLineEdit>(&card, "ADI");
    zitra::testing::replaceText(name, "YAZILAN");
    card.codeField()->setFocus();
    // The name is edited before the second F11, so a reload of card 12 would show up as "KART 12"
    // in place of "YAZILAN".
    run.pickers.expectPick("Tkartlistesi", std::nullopt);
    zitra::testing::pressKey(card.codeField(), Qt::Key_F11);
    EXPECT_EQ(card.codeField()->text(), "12");
    EXPECT_EQ(card.heading->text(), "SEÇİLEN KART");
    EXPECT_EQ(name->text(), "YAZILAN");
    EXPECT_EQ(card.loaded, QStringList{"12"});
}

// TinyCard does not call pickCodeOnF11, so the key must neither ask for a list nor load a code.
TEST(CardEditorForm, f11InTheCodeFieldOfACardWithoutAPickListOpensNothing) {
    zitra::testing::TestContext run;
    TinyCard card(run.context);
    card.show();
    card.codeField()->setFocus();
    zitra::testing::pressKey(card.codeField(), Qt::Key_F11);
    EXPECT_TRUE(run.pickers.requests().isEmpty());
    EXPECT_TRUE(card.loaded.isEmpty());
}

// The field a save's refusal names takes the focus; a column no field shows leaves it where it was.
class RefusedCard : public TinyCard {
  public:
    using TinyCard::focusRefusedColumn;
    using TinyCard::TinyCard;
};

// One window runs through the cases in order, and the order matters: FIYAT moves the focus to the
// price, and the unknown "YOK" and the empty name that follow must leave it there.
TEST(CardEditorForm, aRefusalNamingKoduFocusesTheCodeFieldAndAnyOtherColumnItsField) {
    zitra::testing::TestContext run;
    RefusedCard card(run.context);
    card.show();
    auto* price = zitra::testing::widget<QLineEdit>(&card, "FIYAT");
    const struct {
        const char* column;
        QWidget* focused;
    } cases[] = {{"KODU", card.codeField()}, {"FIYAT", price}, {"YOK", price}, {"", price}};
    for (const auto& c : cases) {
        card.focusRefusedColumn(QString::fromUtf8(c.column));
        EXPECT_EQ(card.focusWidget(), c.focused) << c.column;
    }
}
