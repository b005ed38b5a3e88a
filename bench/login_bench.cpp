// The login as the main program goes through it, for an administrator with every menu right: the login's
// lookups and the company's user list, the login state, the company's lookups, the rights read and applied
// to the main menu. The password hash costs what it costs on purpose, so it is timed on its own line and
// left out of the login's figure.
#include <QMainWindow>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <algorithm>
#include <memory>
#include <stdexcept>

#include "security/password_hash.h"
#include "shell/data_module.h"
#include "shell/login_state.h"
#include "shell/menu_api.h"
#include "support/bench_context.h"
#include "support/bench_main.h"
#include "support/bulk_seed.h"
#include "support/timing.h"
#include "testing/test_database.h"

namespace zitra::bench {

namespace {

const std::string kSize = "every right";
constexpr int kOtherUsers = 24;

QSqlRecord recordWhere(QSqlQueryModel& model, const char* column, const QString& value) {
    for (int row = 0; row < model.rowCount(); ++row) {
        const QSqlRecord record = model.record(row);
        if (record.value(QString::fromLatin1(column)).toString() == value)
            return record;
    }
    throw std::runtime_error(std::string("no row with ") + column + " " + value.toStdString());
}

// The administrator's rights: every item of the template granted; other users of the company beside them.
void seed(benchmark::State&) {
    static SeedOnce once;
    once.run([] {
        db::Database& db = benchDatabase();
        const int admin = QString::fromUtf8(testing::kAdminCode).toInt();
        db.exec(
            QStringLiteral("INSERT INTO yet (SIRKOD, KULLANICI, MENUADI, CAPTION, VIS, SIRA, SAYISI, DURUM) "
                           "SELECT ?, ?, MENUADI, CAPTION, VIS, SIRA, SAYISI, 2 FROM yetkalip"),
            {benchCompany(), admin});
        const qlonglong items = db.scalar(QStringLiteral("SELECT COUNT(*) FROM yetkalip")).toLongLong();
        if (items == 0)
            throw std::runtime_error("the rights template is empty");
        expectCount(
            db, QStringLiteral("rights"),
            QStringLiteral("SELECT COUNT(*) FROM yet WHERE SIRKOD = ? AND KULLANICI = ? AND DURUM = 2"),
            {benchCompany(), admin}, items);
        db.exec(QStringLiteral("INSERT INTO user (SIRKOD, KODU, ADI, YETKI) "
                               "SELECT ?, seq + 100, CONCAT('KULLANICI ', seq), 'K' FROM seq_1_to_%1")
                    .arg(kOtherUsers),
                {benchCompany()});
        expectCount(db, QStringLiteral("users"), QStringLiteral("SELECT COUNT(*) FROM user WHERE SIRKOD = ?"),
                    {benchCompany()}, kOtherUsers + 1);
    });
}

void registerLogin() {
    addPartlyTimedWork({"login (without the password hash)", kSize, 30}, seed, [](PartTimer& timer) {
        BenchContext bench;
        bench.context.sirketBilgileri() = {};
        shell::TKaynak kaynak(bench.context);
        bench.context.setLookups(&kaynak);
        QMainWindow window;
        const QString company = benchCompany();
        QSqlRecord companyRow;
        QSqlRecord userRow;
        timer.time([&] {
            kaynak.openForLogin();
            kaynak.reopenWith(QStringLiteral("kullanici"), {{QStringLiteral("XSIRKOD"), company}});
            companyRow = recordWhere(*kaynak.model(QStringLiteral("SIRKETT")), "SIRKOD", company);
            userRow = recordWhere(*kaynak.model(QStringLiteral("kullanici")), "KODU",
                                  QString::fromUtf8(testing::kAdminCode));
        });
        // The password check is the next line's figure.
        timer.time([&] {
            auto& login = bench.context.sirketBilgileri();
            shell::fillLoginState(login, companyRow, userRow, bench.serverSettings,
                                  QStringLiteral("15.01.2024"));
            kaynak.reopenWith(QStringLiteral("subeler"), {{QStringLiteral("XSIRKOD"), login.SIRKOD}});
            const auto userNumber = shell::loggedInUserNumber(login);
            if (!userNumber)
                throw std::runtime_error("no user number after the login");
            kaynak.reopenForCompany();
            const shell::RightsRows rows = shell::readRightsRows(benchDatabase(), login.SIRKOD, *userNumber);
            if (rows.empty())
                throw std::runtime_error("the administrator has no rights rows");
            shell::MainMenu* menu = shell::installMainMenu(window, bench.context, rows);
            kaynak.openParameters();
            if (std::count(menu->visibility().begin(), menu->visibility().end(), true) == 0)
                throw std::runtime_error("the menu shows nothing for a user with every right");
        });
    });
}

void registerPasswordCheck() {
    auto stored = std::make_shared<QString>();
    addWork(
        {"login password check (hash cost)", kSize, 10},
        [stored](benchmark::State& state) {
            seed(state);
            *stored = benchDatabase()
                          .scalar(QStringLiteral("SELECT SIFRE FROM user WHERE SIRKOD = ? AND KODU = ?"),
                                  {benchCompany(), QString::fromUtf8(testing::kAdminCode)})
                          .toString();
        },
        [stored] {
            if (!security::verifyPassword(*stored, QString::fromUtf8(testing::kAdminPassword)))
                throw std::runtime_error("the seeded password was refused");
        });
}

}  // namespace

void registerBenchmarks() {
    // The rights template is written with the schema, so the database must not be made before this.
    shell::registerSchemaExtras();
    registerLogin();
    registerPasswordCheck();
}

}  // namespace zitra::bench
