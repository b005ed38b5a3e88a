#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <QWidget>
#include <memory>

#include "testing/test_context.h"
#include "testing/test_database.h"
#include "testing/widget_helpers.h"

namespace zitra::admin::fixtures {

// A window made for the test's context, shown and active so that focus moves as it does for a user.
template <typename Create>
std::unique_ptr<QWidget> openWindow(Create create, zitra::testing::TestContext& run) {
    run.context.setDatabase(&zitra::testing::testDatabase());
    std::unique_ptr<QWidget> window(create(run.context));
    window->show();
    QApplication::setActiveWindow(window.get());
    EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    return window;
}

// Chooses the item whose data (a code) matches, as a user's pick in the list would.
inline void chooseByData(QComboBox* box, const QString& code) {
    const int index = box->findData(code);
    ASSERT_GE(index, 0) << code.toStdString();
    box->setFocus();
    box->setCurrentIndex(index);
}

}  // namespace zitra::admin::fixtures
