/*
 * Tests TKaynak, which hands out models for datasets by name, such as DepoT or GRUPT, and fills
 * them for the company of the login. SetUp adds warehouses of two companies before a dataset is
 * opened, and logInto() writes the login codes into the context and then reopens the datasets. The
 * rows a model holds at that moment are read with names(), which does not reopen it. That makes
 * visible when new rows appear, which company they belong to and what is left after the connection
 * is lost.
 */
#include <gtest/gtest.h>

#include <QSqlRecord>

#include "db/db_error.h"
#include "shell/data_module.h"
#include "testing/test_context.h"
#include "testing/test_database.h"

namespace zitra::shell {
namespace {

class DataModuleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        zitra::testing::clearTables({"ambar", "grup"});
        run.context.setDatabase(&db());
        addWarehouse("001", 1, "Merkez Depo");
        addWarehouse("001", 2, "Soğuk Hava");
        addWarehouse("002", 1, "Başka Şirketin Deposu");
    }

    static db::Database& db() { return zitra::testing::testDatabase(); }

    static void addWarehouse(const char* company, int code, const char* name) {
        db().exec(QStringLiteral("INSERT INTO ambar (SIRKOD, KODU, ADI) VALUES (?, ?, ?)"),
                  {QString::fromUtf8(company), code, QString::fromUtf8(name)});
    }

    // The column is a parameter because not every dataset calls its name ADI: firmat has FIRMAADI.
    QStringList names(const QString& dataset, const char* column = "ADI") {
        QStringList result;
        db::QueryModel* model = kaynak.model(dataset);
        for (int row = 0; row < model->rowCount(); ++row)
            result << model->record(row).value(QString::fromUtf8(column)).toString();
        return result;
    }

    void logInto(const char* company) {
        // The codes are set before the reopen, since the datasets take their company from the
        // context. In the other order the lists would still show the previous company.
        run.context.sirketBilgileri().SIRKOD = QString::fromUtf8(company);
        run.context.sirketBilgileri().DONEM = 1;
        run.context.sirketBilgileri().DONEMKODU = 1;
        kaynak.reopenForCompany();
    }

    zitra::testing::TestContext run;
    // Built from run.context, so it is declared after run. Members are destroyed in reverse order,
    // which means kaynak goes while the context still exists.
    TKaynak kaynak{run.context};
};

TEST_F(DataModuleTest, companyLookupsAreEmptyBeforeTheLoginChoosesACompany) {
    kaynak.openForLogin();
    EXPECT_EQ(kaynak.model(QStringLiteral("DepoT"))->rowCount(), 0);
    // The list of companies is filled before a company is chosen, unlike DepoT, because the login
    // has to offer them.
    EXPECT_TRUE(names(QStringLiteral("SIRKETT")).contains(QString::fromUtf8(zitra::testing::kCompanyName)));
}

TEST_F(DataModuleTest, lookupsReopenedForTheCompanyShowOnlyItsRows) {
    kaynak.openForLogin();
    logInto("001");
    EXPECT_EQ(names(QStringLiteral("DepoT")), (QStringList{"Merkez Depo", "Soğuk Hava"}));
    logInto("002");
    EXPECT_EQ(names(QStringLiteral("DepoT")), (QStringList{"Başka Şirketin Deposu"}));
}

TEST_F(DataModuleTest, aReopenShowsARowAddedSinceInEveryBoundView) {
    logInto("001");
    QAbstractItemModel* bound =
        kaynak.lookup(QStringLiteral("DepoD"));  // as a combo binds to the list source
    // Both names lead to the same model object, so a view bound through DepoD follows a reopen of
    // DepoT.
    ASSERT_EQ(bound, kaynak.lookup(QStringLiteral("DepoT")));
    addWarehouse("001", 3, "Yeni Depo");
    addWarehouse("002", 3, "Yine Başkasının");
    // The model holds the rows read at login and does not see the insert by itself: 2 rows until
    // the reopen, then 3, with the new row of company 002 left out.
    EXPECT_EQ(bound->rowCount(), 2);
    kaynak.reopen(QStringLiteral("DepoT"));
    EXPECT_EQ(names(QStringLiteral("DepoT")), (QStringList{"Merkez Depo", "Soğuk Hava", "Yeni Depo"}));
}

TEST_F(DataModuleTest, lookupsOutliveADroppedConnectionAndReopenOnANewOne) {
    // A connection of its own, so that killing it leaves the shared one of db() usable for the
    // rest of the test and for the tests after it.
    auto own = zitra::testing::openConnection(QStringLiteral("kaynak-own"));
    run.context.setDatabase(own.get());
    logInto("001");
    // Asked for while the connection still lives, as the KILL sent over the other connection needs
    // the server's number for it.
    const qlonglong id = own->scalar(QStringLiteral("SELECT CONNECTION_ID()")).toLongLong();
    db().execStatic(QStringLiteral("KILL CONNECTION %1").arg(id));  // as a restart of the server would
    EXPECT_EQ(names(QStringLiteral("DepoT")), (QStringList{"Merkez Depo", "Soğuk Hava"}))
        << "the lists on screen keep their rows";
    addWarehouse("001", 3, "Yeni Depo");
    kaynak.reopen(QStringLiteral("DepoT"));
    EXPECT_EQ(names(QStringLiteral("DepoT")), (QStringList{"Merkez Depo", "Soğuk Hava", "Yeni Depo"}));
    // The reopen alone causes the one reconnection. Reading the held rows before it needed no
    // server.
    EXPECT_EQ(own->reconnections(), 1);
    // The lists let go of the connection before it is closed.
    run.context.setDatabase(&db());
    logInto("001");
}

TEST_F(DataModuleTest, aLookupSortedByNameKeepsItsOrder) {
    // The names run in another order than the codes, so the expected list, codes 2, 3, 1, can come
    // neither from sorting by code nor from the order of the inserts.
    for (auto [code, name] : {std::pair{1, "Portakal"}, std::pair{2, "Elma"}, std::pair{3, "Mandalina"}})
        db().exec(QStringLiteral("INSERT INTO grup (SIRKOD, KODU, ADI) VALUES ('001', ?, ?)"),
                  {code, QString::fromUtf8(name)});
    logInto("001");
    EXPECT_EQ(names(QStringLiteral("GRUPT")), (QStringList{"Elma", "Mandalina", "Portakal"}));
}

TEST_F(DataModuleTest, aDatasetWithItsOwnParameterKeepsTheCompanyOfTheLogin) {
    zitra::testing::clearTables({"firma"});
    for (auto [company, code, state] :
         {std::tuple{"001", 7, "Aktif"}, std::tuple{"001", 8, "Pasif"}, std::tuple{"002", 7, "Aktif"}})
        db().exec(QStringLiteral("INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, DURUMU) VALUES (?, ?, ?, ?)"),
                  {QString::fromUtf8(company), code, QStringLiteral("Cari %1 %2").arg(company).arg(code),
                   QString::fromUtf8(state)});
    logInto("001");
    // Only XFIRKOD is passed. Account 7 exists in both companies, so the single row found shows
    // that the company of the login is still applied beside the given parameter.
    kaynak.reopenWith(QStringLiteral("firmat"), {{QStringLiteral("XFIRKOD"), 7}});
    EXPECT_EQ(names(QStringLiteral("firmat"), "FIRMAADI"), (QStringList{"Cari 001 7"}));
    kaynak.reopenWith(QStringLiteral("firmat"), {{QStringLiteral("XFIRKOD"), 8}});
    EXPECT_EQ(kaynak.model(QStringLiteral("firmat"))->rowCount(), 0);  // only active accounts
}

TEST_F(DataModuleTest, anUnknownDatasetHasNoModelAndCannotBeReopened) {
    // The two calls treat an unknown name differently: a lookup answers with null, which the
    // caller can test, while a reopen throws.
    EXPECT_EQ(kaynak.lookup(QStringLiteral("YOKBOYLE")), nullptr);
    EXPECT_THROW(kaynak.reopen(QStringLiteral("YOKBOYLE")), db::DbError);
}

}  // namespace
}  // namespace zitra::shell
