// What the stock-report window tests share: a program folder holding the templates a test prints, a test
// context logged into the test company on a fixed day, and the window under test.
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <any>
#include <initializer_list>

#include "report/preview_window.h"
#include "report_form/report_form.h"
#include "stock-reports/stock_reports_forms.h"
#include "testing/program_home.h"
#include "testing/test_context.h"
#include "testing/test_database.h"
#include "testing/widget_helpers.h"

namespace zitra::stock_reports {

inline QString testCompany() {
    return QString::fromUtf8(zitra::testing::kCompany);
}

class ReportWindowTest : public ::testing::Test {
  public:
    static inline const QDate kToday{2025, 6, 20};
    static QString company() { return testCompany(); }

    // Copies the delivered templates (paths under share/) into the program folder and registers the
    // windows; `tables` are emptied first.
    void prepare(std::initializer_list<const char*> templates, std::initializer_list<const char*> tables) {
        qputenv("ZITRA_HOME", home.path().toUtf8());
        for (const char* name : templates) {
            const QString target = QDir(home.path()).filePath(QString::fromUtf8(name));
            QDir().mkpath(QFileInfo(target).path());
            ASSERT_TRUE(
                QFile::copy(zitra::testing::sourceDir() + "/share/" + QString::fromUtf8(name), target))
                << name;
        }
        run.context.setDatabase(&db);
        run.context.sirketBilgileri().SIRKOD = testCompany();
        run.context.sirketBilgileri().CompanyName = zitra::testing::kCompanyName;
        run.clock.setToday(kToday);
        zitra::testing::clearTables(tables);
        registerStockReportsForms(run.context.forms());
    }
    void TearDown() override {
        delete form.data();
        zitra::testing::restoreProgramHome();
    }
    report_form::ReportForm* open(const char* className) {
        form =
            qobject_cast<report_form::ReportForm*>(run.context.forms().open(QString::fromLatin1(className)));
        EXPECT_TRUE(form);
        if (form)
            form->show();
        return form;
    }

    QTemporaryDir home;
    zitra::testing::TestContext run;
    db::Database& db = zitra::testing::testDatabase();
    QPointer<report_form::ReportForm> form;
    int number = 0;
};

}  // namespace zitra::stock_reports
