// What the account report tests share: the test company logged in on a fixed day, empty account tables, a
// program folder holding the templates a test prints, and small writers of the rows the reports read.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <initializer_list>

#include "account-reports/account_reports_forms.h"
#include "accounts/accounts_forms.h"
#include "db/database.h"
#include "report_form/report_form.h"
#include "shell/data_module.h"
#include "testing/program_home.h"
#include "testing/test_context.h"
#include "testing/test_database.h"
#include "testing/widget_helpers.h"

namespace zitra::account_reports::test {

inline QString company() {
    return QString::fromUtf8(zitra::testing::kCompany);
}

class AccountReportsTest : public ::testing::Test {
  protected:
    static inline const QDate kToday{2025, 6, 20};

    void SetUp() override {
        qputenv("ZITRA_HOME", home.path().toUtf8());
        run.logInAdministrator();
        run.clock.setToday(kToday);
        zitra::testing::clearTables({"firma", "carihareket", "hesapturu", "fgrup", "satici", "yerlesim",
                                     "stkfis", "stkdet", "kredistkfis", "kredistkdet", "tahsilatdetay",
                                     "kantargiris", "sozlesmebahce", "yuklemetoplam", "yuklemeana", "nakliye",
                                     "cekdetay", "senetdetay", "carihesapislem"});
        kaynak = std::make_unique<shell::TKaynak>(run.context);
        run.context.setLookups(kaynak.get());
        accounts::registerAccountForms(run.context.forms());
        registerAccountReportsForms(run.context.forms());
    }

    void TearDown() override {
        QList<QPointer<QWidget>> left;
        for (QWidget* window : QApplication::topLevelWidgets()) left.append(window);
        for (const QPointer<QWidget>& window : left) delete window.data();
        zitra::testing::restoreProgramHome();
    }

    // Copies delivered templates (paths under share/) into the program folder.
    void deliver(std::initializer_list<const char*> templates) {
        for (const char* name : templates) {
            const QString target = QDir(home.path()).filePath(QString::fromUtf8(name));
            QDir().mkpath(QFileInfo(target).path());
            ASSERT_TRUE(
                QFile::copy(zitra::testing::sourceDir() + "/share/" + QString::fromUtf8(name), target))
                << name;
        }
    }

    void exec(const QString& sql, const QVariantList& params = {}) { db.exec(sql, params); }

    // A row of the insert's columns and values, every other column at its default.
    void insert(const char* table, const QVariantMap& values) {
        QStringList columns;
        QVariantList params;
        for (auto it = values.begin(); it != values.end(); ++it) {
            columns << it.key();
            params << it.value();
        }
        exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                 .arg(QLatin1String(table), columns.join(QStringLiteral(", ")),
                      QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
             params);
    }

    void account(double code, const QString& name, const QVariantMap& more = {}) {
        QVariantMap values{{"SIRKOD", company()},
                           {"FIRKOD", code},
                           {"FIRMAADI", name},
                           {"DURUMU", "Aktif"},
                           {"DOVIZCINSI", "TL"}};
        for (auto it = more.begin(); it != more.end(); ++it) values.insert(it.key(), it.value());
        insert("firma", values);
    }

    // A ledger row as the ledger service writes it: the side's own columns and TUTAR, in the local currency
    // unless `more` says otherwise.
    void ledger(double account, const QDate& date, const QString& code, double amount, bool debit,
                const QVariantMap& more = {}) {
        QVariantMap values{{"SIRKOD", company()},
                           {"FIRKOD", account},
                           {"TARIH", date},
                           {"ISLEMTURU", code},
                           {"TUTAR", amount},
                           {debit ? "BORC" : "ALACAK", amount},
                           {"DOVIZTUTAR", amount},
                           {debit ? "DOVIZBORC" : "DOVIZALACAK", amount},
                           {"DOVIZTURU", "TL"},
                           {"BELGENO", "1"},
                           {"FISNO", 1}};
        for (auto it = more.begin(); it != more.end(); ++it) values.insert(it.key(), it.value());
        insert("carihareket", values);
    }

    // A report window opened as the menu opens it, shown.
    report_form::ReportForm* openReport(const char* className, const std::any& request = {}) {
        form = qobject_cast<report_form::ReportForm*>(
            run.context.forms().open(QString::fromLatin1(className), request));
        EXPECT_TRUE(form);
        if (form)
            form->show();
        return form;
    }
    void setRange(const char* key, const QString& from, const QString& to) {
        zitra::testing::widget<QLineEdit>(form, QString::fromLatin1(key) + "From")->setText(from);
        zitra::testing::widget<QLineEdit>(form, QString::fromLatin1(key) + "To")->setText(to);
    }
    // One column of the report's grid as the user reads it.
    QStringList column(int index) {
        QStringList values;
        for (const QStringList& row : zitra::testing::shownRows(form->grid())) values << row.at(index);
        return values;
    }

    QPointer<report_form::ReportForm> form;
    QTemporaryDir home;
    zitra::testing::TestContext run;
    db::Database& db = zitra::testing::testDatabase();
    std::unique_ptr<shell::TKaynak> kaynak;
};

}  // namespace zitra::account_reports::test
