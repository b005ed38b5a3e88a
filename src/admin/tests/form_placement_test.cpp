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
        // The manager frames the window a moment after it shows; the frame it gives is not known when the
        // window is placed, so the middle may miss the screen's by some of a title bar's height. Where the
        // program has not yet learnt the frame from the manager, the inside alone is measured.
        const auto centred = [&] {
            const QRect inside = form->geometry();
            const QRect frame = form->frameGeometry();
            const QPoint off = inside.center() - available.center();
            return available.contains(inside) && (!frame.contains(inside) || available.contains(frame)) &&
                   std::abs(off.x()) <= 48 && std::abs(off.y()) <= 48;
        };
        testing::waitUntil(centred, 10000);
        const QRect inside = form->geometry();
        const QRect frame = form->frameGeometry();
        EXPECT_TRUE(centred()) << form->windowTitle().toStdString() << " stands at " << inside.x() << ","
                               << inside.y() << " " << inside.width() << "x" << inside.height()
                               << ", framed at " << frame.x() << "," << frame.y() << " " << frame.width()
                               << "x" << frame.height();
    }
}

}  // namespace
}  // namespace zitra::admin
