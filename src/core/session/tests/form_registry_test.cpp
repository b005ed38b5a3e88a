#include "session/form_registry.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <memory>

#include "session/form_context.h"
#include "session/open_requests.h"
#include "testing/test_context.h"

namespace {

using namespace zitra::session;

TEST(FormRegistry, opensANewWindowWithItsOwnRequestEachTime) {
    zitra::testing::TestContext run;
    QList<double> seen;
    run.context.forms().registerForm("Tsatisfaturasi",
                                     [&](FormContext&, const std::any& request) -> QWidget* {
                                         const auto& r = std::any_cast<const UGFatura_&>(request);
                                         seen << r.SourceFISTUR;
                                         return new QLabel;
                                     });
    UGFatura_ conversion;
    conversion.SourceFISTUR = 222;
    QWidget* first = run.context.forms().open("Tsatisfaturasi", conversion);
    QWidget* second = run.context.forms().open("Tsatisfaturasi", UGFatura_{});
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(seen, (QList<double>{222, 0}));  // the second caller's fresh request carries no earlier value
    EXPECT_EQ(run.context.forms().latest("Tsatisfaturasi"), second);
    delete second;
    EXPECT_EQ(run.context.forms().latest("Tsatisfaturasi"), nullptr);
    delete first;
}

TEST(FormRegistry, anUnregisteredClassOpensNothing) {
    zitra::testing::TestContext run;
    EXPECT_FALSE(run.context.forms().isRegistered("Tyok"));
    EXPECT_EQ(run.context.forms().open("Tyok"), nullptr);
    EXPECT_EQ(run.context.forms().pick("Tyok", {}), std::nullopt);
}

// A window the gate refuses is not made, by a new opening or by the one kept window alike, and the user is
// told the gate's message; the gate is asked for the class being opened.
TEST(FormRegistry, aWindowTheGateRefusesIsNotMadeAndTheUserIsTold) {
    zitra::testing::TestContext run;
    int made = 0;
    for (const char* name : {"TALISFATURASI", "Tsatisfaturasi"})
        run.context.forms().registerForm(name, [&made](FormContext&, const std::any&) -> QWidget* {
            ++made;
            return new QLabel;
        });
    QStringList asked;
    run.context.forms().setOpenGate([&asked](const QString& className) -> std::optional<QString> {
        asked << className;
        if (className == QLatin1String("TALISFATURASI"))
            return QStringLiteral("Yetkiniz Yok");
        return std::nullopt;
    });
    EXPECT_EQ(run.context.forms().open("TALISFATURASI"), nullptr);
    EXPECT_EQ(run.context.forms().openKept("TALISFATURASI"), nullptr);
    EXPECT_EQ(made, 0);
    EXPECT_EQ(run.context.forms().latest("TALISFATURASI"), nullptr);
    EXPECT_EQ(run.prompter.messageTexts(), (QStringList{"Yetkiniz Yok", "Yetkiniz Yok"}));

    run.prompter.clearRecorded();
    std::unique_ptr<QWidget> allowed(run.context.forms().open("Tsatisfaturasi"));
    EXPECT_NE(allowed, nullptr);
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(run.prompter.messageTexts().isEmpty());
    EXPECT_EQ(asked, (QStringList{"TALISFATURASI", "TALISFATURASI", "Tsatisfaturasi"}));

    run.context.forms().setOpenGate({});
    std::unique_ptr<QWidget> ungated(run.context.forms().open("TALISFATURASI"));
    EXPECT_NE(ungated, nullptr);
}

TEST(FormRegistry, aListsEditorsAreKeptInTheOrderDeclaredOnceEach) {
    zitra::testing::TestContext run;
    auto& forms = run.context.forms();
    forms.declareListEditor("Ttahsilatmakbuzlistesi", "TTahsilatGirisi");
    forms.declareListEditor("Tcarihesaplar", "TTahsilatGirisi");
    forms.declareListEditor("Ttahsilatmakbuzlistesi", "TTahsilatGirisi");
    EXPECT_EQ(forms.listsOf("TTahsilatGirisi"), (QStringList{"Ttahsilatmakbuzlistesi", "Tcarihesaplar"}));
    EXPECT_EQ(forms.listsOf("Ttahsilatmakbuzlistesi"), QStringList());
}

TEST(FormRegistry, picksReturnTheChosenRow) {
    zitra::testing::TestContext run;
    run.context.forms().registerPicker("Tbirimlistesi", [](FormContext&, const std::any&) {
        return std::optional<QVariantMap>(QVariantMap{{"BIRIMI", "KG"}});
    });
    EXPECT_TRUE(run.context.forms().isRegistered("Tbirimlistesi"));
    EXPECT_EQ(run.context.forms().pick("Tbirimlistesi", {})->value("BIRIMI").toString(), "KG");
}

}  // namespace
