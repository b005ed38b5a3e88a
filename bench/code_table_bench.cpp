// A code-table save as the group window calls it (a new main group, numbered highest + 1), its floor, and
// the in-use check the window runs before a delete, for a group the seeded cards and lines use.
#include <QSqlError>
#include <QSqlQuery>
#include <memory>
#include <stdexcept>

#include "code_forms/code_table_store.h"
#include "stock/code_tables_windows.h"
#include "stock_bench.h"
#include "support/bench_context.h"
#include "support/timing.h"
#include "testing/test_database.h"

namespace zitra::bench {

namespace {

const std::string kSave = "stock group save";

struct GroupStore {
    code_forms::CodeDefinition definition = stock::code_tables::groupWindows().definitions.front();
    code_forms::CodeTableStore store{benchDatabase(), definition, benchCompany(),
                                     QString::fromUtf8(testing::kAdminCode)};
};

void registerSave() {
    struct Run {
        std::unique_ptr<GroupStore> groups;
        int next = 0;
        code_forms::CodeEntry entry;
    };
    auto run = std::make_shared<Run>();
    addWork(
        {kSave, stockSizes().label.toStdString(), 300, true},
        [run](benchmark::State&) {
            seedStockDatabase();
            run->groups = std::make_unique<GroupStore>();
        },
        [run] {
            if (const auto problem = run->groups->store.check(run->entry))
                throw std::runtime_error(problem->message.toStdString());
            run->groups->store.save(run->entry);
        },
        [run] {
            run->entry = {std::nullopt, QString(), QStringLiteral("YENİ GRUP %1").arg(++run->next), {}};
        });
}

// The floor: the group row by a statement prepared once and reused, in its own transaction.
void registerCodeTableFloor() {
    struct Run {
        std::unique_ptr<QSqlQuery> insert;
        int next = 0;
    };
    auto run = std::make_shared<Run>();
    addWork(
        {kSave + " floor", stockSizes().label.toStdString(), 300, true},
        [run](benchmark::State&) {
            seedStockDatabase();
            run->insert = std::make_unique<QSqlQuery>(benchDatabase().handle());
            if (!run->insert->prepare(
                    QStringLiteral("INSERT INTO grup (SIRKOD, KODU, ADI, USER) VALUES (?, ?, ?, ?)")))
                throw std::runtime_error("prepare failed");
        },
        [run] {
            QSqlDatabase handle = benchDatabase().handle();
            if (!handle.transaction())
                throw std::runtime_error("transaction did not start");
            ++run->next;
            run->insert->bindValue(0, benchCompany());
            run->insert->bindValue(1, 1000000.0 + run->next);
            run->insert->bindValue(2, QStringLiteral("ZEMİN GRUP %1").arg(run->next));
            run->insert->bindValue(3, QString::fromUtf8(testing::kAdminCode));
            if (!run->insert->exec())
                throw std::runtime_error(run->insert->lastError().text().toStdString());
            if (!handle.commit())
                throw std::runtime_error("commit failed");
        });
}

void registerInUseCheck() {
    auto groups = std::make_shared<std::unique_ptr<GroupStore>>();
    addWork(
        {"stock group in-use check", stockSizes().label.toStdString(), 50},
        [groups](benchmark::State&) {
            seedStockDatabase();
            *groups = std::make_unique<GroupStore>();
        },
        [groups] {
            // Group 1 holds a share of the seeded cards and lines: every place must be found.
            if ((*groups)->store.usedIn(1).size() < 2)
                throw std::runtime_error("the in-use check missed the seeded cards or lines");
        });
}

}  // namespace

void registerCodeTable() {
    registerSave();
    registerCodeTableFloor();
    registerInUseCheck();
}

}  // namespace zitra::bench
