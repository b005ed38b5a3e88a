/*
 * Checks that the context passes on the very objects it was built from, so that windows share one
 * session and one set of services. The fixture builds a session and fake services, wraps them in a
 * context, then acts through the context and looks at the fakes, or the other way round. The fakes
 * work from a script: a test first queues the answers, the context's caller uses them up, and the
 * recorded requests are read last. Two plain tests check that the picker fake itself reports a
 * wrong or unused script.
 */
#include "session/form_context.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "session/picker_records.h"
#include "testing/fake_services.h"
#include "testing/scripted_prompter.h"

namespace zitra::session {
namespace {

using testing::FakeClock;
using testing::FakeFileDialogs;
using testing::FakePickerLauncher;
using testing::ScriptedPrompter;

settings::ServerSettings readSettings() {
    settings::ServerSettings s;
    s.databasename = QStringLiteral("narenciye2024");
    return s;
}

class FormContextTest : public ::testing::Test {
  protected:
    // Members are built in this order and destroyed in reverse. The context comes last because it
    // is given the members above it and hands out their addresses; declared earlier, it would
    // receive objects not yet constructed.
    Session session;
    ScriptedPrompter prompter;
    FakePickerLauncher pickers;
    FakeFileDialogs files;
    FakeClock clock;
    settings::ServerSettings serverSettings = readSettings();
    FormContext context{session, prompter, pickers, files, clock, serverSettings};
};

TEST_F(FormContextTest, handsEveryWindowTheSameServices) {
    // Addresses are compared, not contents, so a context that kept its own copy of a service would
    // fail here. The settings are checked by value only.
    EXPECT_EQ(&context.session(), &session);
    EXPECT_EQ(&context.sirketBilgileri(), &session.SirketBilgileri);
    EXPECT_EQ(&context.prompter(), &prompter);
    EXPECT_EQ(&context.pickers(), &pickers);
    EXPECT_EQ(&context.fileDialogs(), &files);
    EXPECT_EQ(&context.clock(), &clock);
    EXPECT_EQ(context.serverSettings().databasename, QStringLiteral("narenciye2024"));
}

TEST_F(FormContextTest, hasNoDatabaseUntilConnected) {
    EXPECT_EQ(context.database(), nullptr);
}

TEST_F(FormContextTest, loginStateWrittenThroughTheContextIsSeenByTheNextWindow) {
    // Written through the context, read from the fixture's own session: the values match only if
    // both are one object.
    context.sirketBilgileri().SIRKOD = QStringLiteral("001");
    context.sirketBilgileri().DONEM = 1;
    context.session().DialogResult = DialogChoice::Kaydet;
    EXPECT_EQ(session.SirketBilgileri.SIRKOD, QStringLiteral("001"));
    EXPECT_EQ(session.SirketBilgileri.DONEM, 1);
    EXPECT_EQ(session.DialogResult, DialogChoice::Kaydet);
}

TEST_F(FormContextTest, clockGivesTheDateTheTestSet) {
    clock.setNow(QDateTime(QDate(2024, 3, 31), QTime(23, 59)));
    EXPECT_EQ(context.clock().today(), QDate(2024, 3, 31));
    // Setting the day leaves the time of day alone: 31 March 23:59 becomes 2 January 23:59, not
    // midnight.
    clock.setToday(QDate(2025, 1, 2));
    EXPECT_EQ(context.clock().now(), QDateTime(QDate(2025, 1, 2), QTime(23, 59)));
}

TEST_F(FormContextTest, pickerGetsTheTypedRequestAndReturnsTheScriptedRow) {
    // The picks below must come in this order. A row is what the user chose; nullopt is a list
    // closed without a choice.
    pickers.expectPick(QStringLiteral("TFiyatListesi"), QVariantMap{{QStringLiteral("FIYAT"), 12.5}});
    pickers.expectPick(QStringLiteral("Tbirimlistesi"), std::nullopt);

    UGStokFiyat_ request;
    request.MALKODU = QStringLiteral("PORT001");
    request.DOVIZTURU = QStringLiteral("YTL");
    const auto price = context.pickers().pick(QStringLiteral("TFiyatListesi"), request);
    ASSERT_TRUE(price.has_value());
    EXPECT_EQ(price->value(QStringLiteral("FIYAT")).toDouble(), 12.5);
    EXPECT_FALSE(context.pickers().pick(QStringLiteral("Tbirimlistesi"), UGStokBirim_{}).has_value());

    // Must be an ASSERT, as the next line indexes the list.
    ASSERT_EQ(pickers.requests().size(), 2);
    // The pointer form of any_cast gives null when the request was stored as another type, so a
    // mismatch fails the check below instead of throwing.
    const auto* asked = std::any_cast<UGStokFiyat_>(&pickers.requests()[0].request);
    ASSERT_NE(asked, nullptr);
    EXPECT_EQ(asked->MALKODU, QStringLiteral("PORT001"));
}

TEST(FakePickerLauncherTest, aPickOfAnotherListThanScriptedFailsTheTestAndChoosesNothing) {
    FakePickerLauncher pickers;
    pickers.expectPick(QStringLiteral("TFiyatListesi"), QVariantMap{{QStringLiteral("FIYAT"), 1}});
    std::optional<QVariantMap> row;
    // The macro swallows the failure the fake raises and passes only if its text contains the name
    // of the list wrongly asked for.
    EXPECT_NONFATAL_FAILURE(row = pickers.pick(QStringLiteral("Tbirimlistesi"), {}), "Tbirimlistesi");
    EXPECT_FALSE(row.has_value());
    // The refused pick did not use up the script: the price list's row is still there for the
    // right caller.
    EXPECT_TRUE(pickers.pick(QStringLiteral("TFiyatListesi"), {}).has_value());
}

TEST(FakePickerLauncherTest, aScriptedPickNeverAskedForFailsTheTest) {
    // The inner braces matter: the fake reports leftover picks when it is destroyed, and that has
    // to happen while the macro is still catching failures.
    EXPECT_NONFATAL_FAILURE(
        {
            FakePickerLauncher pickers;
            pickers.expectPick(QStringLiteral("TFiyatListesi"), std::nullopt);
        },
        "never asked for");
}

TEST_F(FormContextTest, fileDialogsAnswerFromTheirQueues) {
    files.queueSaveName(QStringLiteral("/tmp/liste.xlsx"));
    files.queueOpenName(QString());  // the user cancels
    EXPECT_EQ(context.fileDialogs().saveFileName(QStringLiteral("Kaydet"), QStringLiteral("Excel (*.xlsx)")),
              QStringLiteral("/tmp/liste.xlsx"));
    EXPECT_TRUE(context.fileDialogs().openFileName(QStringLiteral("Aç"), QStringLiteral("*.txt")).isEmpty());
    ASSERT_EQ(files.requests().size(), 2);
    EXPECT_EQ(files.requests()[0].filter, QStringLiteral("Excel (*.xlsx)"));
}

TEST_F(FormContextTest, anUnexpectedFileDialogFailsTheTestAndCancels) {
    // Starts non-empty, so the check for an empty name proves that the dialog's cancelled result
    // was really assigned.
    QString name = QStringLiteral("x");
    EXPECT_NONFATAL_FAILURE(name = context.fileDialogs().saveFileName(QStringLiteral("Dışa Aktar"), {}),
                            "unexpected save file dialog");
    EXPECT_TRUE(name.isEmpty());
}

TEST_F(FormContextTest, questionsGoToTheScriptedPrompter) {
    // A part of the question is enough to match it; the full text asked below is longer.
    prompter.expectQuestion(QStringLiteral("Silmek"), Answer::No);
    EXPECT_FALSE(context.prompter().confirm(QStringLiteral("Kaydı Silmek İstiyormusunuz ?")));
    context.prompter().warning(QStringLiteral("Kayıt Bulunamadı"));
    EXPECT_EQ(prompter.messageTexts(), QStringList{QStringLiteral("Kayıt Bulunamadı")});
}

}  // namespace
}  // namespace zitra::session
