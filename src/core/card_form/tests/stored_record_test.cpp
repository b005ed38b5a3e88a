/*
 * Checks showStoredRecord, which a card calls from loadCode with a function that reads the record,
 * one that shows it and the column to focus next. The small card below answers with a record, with
 * nothing or with an exception, depending on the code typed. The tests reach loadCode by pressing
 * Enter in the code field or by moving the focus away from it. They then compare the bound fields,
 * the heading filled by the card itself, the focus and the messages. Focus is part of the result,
 * so the window must be active first.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "card_form/card_editor_form.h"
#include "db/db_error.h"
#include "testing/test_context.h"
#include "testing/widget_helpers.h"
#include "ui/layout_builder.h"

using namespace zitra::card_form;

namespace {

// A card read whole by its code: "1" is on file, "9" is a code whose read the store fails.
class StoredRecordCard : public CardEditorForm {
  public:
    // The fields are bound before resetCard, so the card starts with both columns empty. `next` is
    // kept for every later load.
    StoredRecordCard(zitra::session::FormContext& ctx, QString next)
        : CardEditorForm(ctx, "Okunan Kart"), heading(new QLabel(this)), next_(std::move(next)) {
        auto* name = new QLineEdit(this);
        auto* price = new QLineEdit(this);
        bind("ADI", name);
        bind("FIYAT", price, FieldKind::Number);
        addStandardCommands();
        zitra::ui::Column{codeField(), proposalLabel(), heading,
                          zitra::ui::Form{"Adı", name, zitra::ui::br, "Fiyat", price}}
            .attachTo(this);
        resetCard({});
    }
    // The child widgets are deleted by the base class, after this class's members and overrides
    // are gone. Removing the filters first keeps a late focus change from reaching the card in
    // that state.
    ~StoredRecordCard() override {
        for (QObject* child : findChildren<QWidget*>()) child->removeEventFilter(this);
    }
    QLabel* heading;
    // One entry for each call of the show function, with nullopt where no record was found. A
    // failed read adds none.
    QList<std::optional<QVariantMap>> seen;

  protected:
    QString proposedCode() override { return "1"; }
    void loadCode(const QString& code) override {
        // The read function borrows `code` by reference, so it has to run before loadCode returns.
        showStoredRecord(
            [&]() -> std::optional<QVariantMap> {
                if (code == "9")
                    throw zitra::db::DbError("Kart okunamadı");
                if (code == "1")
                    return QVariantMap{{"ADI", "KAYITLI"}, {"FIYAT", 2.5}};
                return std::nullopt;
            },
            [this](const std::optional<QVariantMap>& found) {
                // Called for a missing record too, which is how the heading is emptied for code
                // "5".
                seen.append(found);
                heading->setText(found ? found->value("ADI").toString() : QString());
            },
            next_);
    }
    void saveCard() override {}
    void deleteCard() override {}
    void startEmpty() override {}

  private:
    QString next_;
};

// Bound fields are looked up by the name of their column.
QLineEdit* field(const QWidget* card, const char* column) {
    return zitra::testing::widget<QLineEdit>(card, QString::fromLatin1(column));
}

// Keyboard focus is reported only for the active window, so the focus checks depend on this wait.
// A failed ASSERT in here leaves only this helper; the calling test goes on.
void showActive(QWidget& card) {
    card.show();
    card.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&card));
    QApplication::processEvents();
}

TEST(StoredRecordLoad, enterShowsTheRecordFoundOrAnEmptyOneAndGoesOnToTheNextField) {
    const struct {
        const char* code;
        const char* next;
        bool found;
        const char* name;
        const char* price;
        const char* focused;  // column of the field with the focus; empty: the code field
    } cases[] = {
        {"1", "ADI", true, "KAYITLI", "2,5", "ADI"},
        {"5", "ADI", false, "", "", "ADI"},
        {"1", "FIYAT", true, "KAYITLI", "2,5", "FIYAT"},
        {"1", "", true, "KAYITLI", "2,5", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " next " + c.next);
        zitra::testing::TestContext run;
        StoredRecordCard card(run.context, QString::fromLatin1(c.next));
        showActive(card);
        card.codeField()->setFocus();
        zitra::testing::typeText(card.codeField(), QString::fromLatin1(c.code));
        zitra::testing::pressKey(card.codeField(), Qt::Key_Return);
        EXPECT_EQ(field(&card, "ADI")->text(), QString::fromUtf8(c.name));
        EXPECT_EQ(field(&card, "FIYAT")->text(), QString::fromUtf8(c.price));
        EXPECT_EQ(card.heading->text(), QString::fromUtf8(c.name));
        // Enter also moves the focus off the code field, and leaving that field loads a card too.
        // A count of 1 shows that both together read the record once.
        ASSERT_EQ(card.seen.size(), 1);
        EXPECT_EQ(card.seen.front().has_value(), c.found);
        // An empty column name stands for the code field: with no next field given, the focus
        // stays there.
        QWidget* focused = *c.focused ? static_cast<QWidget*>(field(&card, c.focused)) : card.codeField();
        EXPECT_EQ(QApplication::focusWidget(), focused);
        EXPECT_TRUE(run.prompter.messages().isEmpty());
    }
}

TEST(StoredRecordLoad, aReadTheStoreFailsIsToldAndLeavesTheCardAsItWas) {
    zitra::testing::TestContext run;
    StoredRecordCard card(run.context, "ADI");
    showActive(card);
    card.codeField()->setFocus();
    zitra::testing::typeText(card.codeField(), "1");
    zitra::testing::pressKey(card.codeField(), Qt::Key_Return);
    // Typed over the loaded name, so the card now holds an edit that a reset or a new load would
    // wipe out.
    zitra::testing::replaceText(field(&card, "ADI"), "YAZILAN");

    card.codeField()->setFocus();
    zitra::testing::replaceText(card.codeField(), "9");
    // The read for "9" throws. The typed name, the price "2,5" and the heading from code "1" must
    // all survive it, and the focus stays so that the code can be corrected.
    zitra::testing::pressKey(card.codeField(), Qt::Key_Return);
    ASSERT_EQ(run.prompter.messages().size(), 1);
    EXPECT_EQ(run.prompter.messages().front().kind, zitra::session::MessageKind::Error);
    EXPECT_EQ(run.prompter.messages().front().text, "Kart okunamadı");
    EXPECT_EQ(field(&card, "ADI")->text(), "YAZILAN");
    EXPECT_EQ(field(&card, "FIYAT")->text(), "2,5");
    EXPECT_EQ(card.heading->text(), "KAYITLI");
    EXPECT_EQ(card.seen.size(), 1) << "the member sees no record for the failed read";
    EXPECT_EQ(QApplication::focusWidget(), card.codeField());
}

TEST(StoredRecordLoad, leavingTheCodeFieldLoadsTheCardAndLeavesTheFocusWhereItWent) {
    zitra::testing::TestContext run;
    StoredRecordCard card(run.context, "ADI");
    showActive(card);
    card.codeField()->setFocus();
    zitra::testing::typeText(card.codeField(), "1");
    // No Enter here, only a focus change. "ADI" is the next field given to the card, yet the focus
    // must stay in FIYAT, where the user put it.
    field(&card, "FIYAT")->setFocus();
    EXPECT_EQ(field(&card, "ADI")->text(), "KAYITLI");
    EXPECT_EQ(card.heading->text(), "KAYITLI");
    EXPECT_EQ(QApplication::focusWidget(), field(&card, "FIYAT"));
}

}  // namespace
