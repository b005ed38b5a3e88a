/*
 * Checks the workplace and department pick lists against real tables: rows of another company stay
 * hidden, and a typed name prefix decides which code Enter gives back.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTableView>

#include "production/workplace_pick_lists.h"
#include "testing/test_context.h"
#include "testing/test_database.h"
#include "testing/widget_helpers.h"

using namespace zitra::production;
using namespace zitra::testing;
using zitra::code_forms::CodePickList;
using zitra::code_forms::PickResult;

namespace {

TEST(WorkplacePickLists, aTypedNamePrefixFindsTheRowWhoseCodeEnterReturns) {
    clearTables({"isyeritanimi", "bolumtanimi"});
    TestContext run;
    run.logInAdministrator();
    // The '002' row also begins with PAK but belongs to another company, so a list that ignored
    // SIRKOD would show three rows and fail the count.
    for (const char* table : {"isyeritanimi", "bolumtanimi"})
        testDatabase().exec(QStringLiteral("INSERT INTO %1 (SIRKOD, KODU, ADI) VALUES (?, 1, 'MERKEZ'), "
                                           "(?, 2, 'PAKETHANE'), ('002', 3, 'PAKET')")
                                .arg(QString::fromLatin1(table)),
                            {QString::fromLatin1(kCompany), QString::fromLatin1(kCompany)});
    for (const auto& definition : {workplacePickList(), departmentPickList()}) {
        CodePickList list(run.context, definition);
        auto* grid = widget<QTableView>(&list, "liste");
        ASSERT_EQ(shownRowCount(grid), 2) << definition.className.toStdString();
        // PAK fits PAKETHANE, code 2, while MERKEZ, code 1, comes first in the list's order, so a
        // 2 below proves the typing moved the current row.
        typeText(widget<QLineEdit>(&list, "ara"), QStringLiteral("PAK"));
        grid->setFocus();
        pressKey(grid, Qt::Key_Return);
        ASSERT_EQ(list.pickResult(), PickResult::Ok);
        EXPECT_EQ(list.chosenRow()->value(QStringLiteral("KODU")).toInt(), 2);
    }
}

}  // namespace
