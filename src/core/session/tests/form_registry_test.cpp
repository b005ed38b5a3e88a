#include "session/form_registry.h"

#include <gtest/gtest.h>

#include <QLabel>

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

TEST(FormRegistry, picksReturnTheChosenRow) {
    zitra::testing::TestContext run;
    run.context.forms().registerPicker("Tbirimlistesi", [](FormContext&, const std::any&) {
        return std::optional<QVariantMap>(QVariantMap{{"BIRIMI", "KG"}});
    });
    EXPECT_TRUE(run.context.forms().isRegistered("Tbirimlistesi"));
    EXPECT_EQ(run.context.forms().pick("Tbirimlistesi", {})->value("BIRIMI").toString(), "KG");
}

}  // namespace
