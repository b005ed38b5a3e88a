// The administration's forms stand on the screen as the program puts them, whatever place a window manager
// would give them: beside the main window a manager once put "Kullanıcı Tanımı" and "Kullanıcı Şifre
// Değiştirme" partly below a 768-pixel screen's bottom. Each opens centred, frame and all within the screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <memory>

#include "admin/admin_forms.h"
#include "admin/admin_window.h"
#include "testing/shown_window_walk.h"
#include "testing/test_context.h"
#include "testing/x_server.h"

namespace zitra::admin {
namespace {

TEST(AdminFormPlacement, everyFormOpensCentredOnTheScreenOverTheMainWindow) {
    if (const QString missing = testing::ownDisplayFailure(); !missing.isEmpty())
        GTEST_SKIP() << missing.toStdString();
    zitra::testing::TestContext run;
    run.logInAdministrator();
    run.prompter.answerUnscriptedByDefault();
    registerAdminForms(run.context);
    AdminWindow main(run.context);
    main.show();
    ASSERT_TRUE(testing::waitUntil([&] { return main.isActiveWindow(); }, 5000));
    const QStringList classes = run.context.forms().registeredWindows();
    ASSERT_EQ(classes.size(), 4);
    for (const QString& className : classes) {
        SCOPED_TRACE(className.toStdString());
        std::unique_ptr<QWidget> form(run.context.forms().open(className));
        ASSERT_NE(form, nullptr);
        const QRect available = form->screen()->availableGeometry();
        // The manager frames the window a moment after it shows.
        const auto centred = [&] {
            const QRect frame = form->frameGeometry();
            const QPoint off = frame.center() - available.center();
            return available.contains(frame) && frame != form->geometry() && std::abs(off.x()) <= 16 &&
                   std::abs(off.y()) <= 16;
        };
        testing::waitUntil(centred, 3000);
        EXPECT_TRUE(centred()) << form->windowTitle().toStdString() << " stands at "
                               << form->frameGeometry().x() << "," << form->frameGeometry().y() << " "
                               << form->frameGeometry().width() << "x" << form->frameGeometry().height();
    }
}

}  // namespace
}  // namespace zitra::admin
