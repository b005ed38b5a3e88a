#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "testing/program_home.h"
#include "testing/test_database.h"
#include "weighbridge-app/ticket_print.h"

using namespace zitra::weighbridge;
using zitra::testing::testDatabase;

namespace {

class TicketPrint : public ::testing::Test {
  protected:
    void SetUp() override { qputenv("ZITRA_HOME", home.path().toUtf8()); }
    void TearDown() override { zitra::testing::restoreProgramHome(); }

    static Slip slip() {
        return {{"GIRISKODU", 14.0},
                {"PLAKA", "07 AB 123"},
                {"MALADI", "PORTAKAL"},
                {"FIRMAADI", "ALİ VELİ"},
                {"BURUT", 12500.0},
                {"DARA", 0.0},
                {"GIRISTARIHI", QDate(2026, 12, 17)},
                {"VARILCINSI_ADET", "2 VARİL"}};
    }

    QTemporaryDir home;
};

}  // namespace

TEST_F(TicketPrint, aMissingTemplatePrintsTheBuiltInTextLayout) {
    zitra::report::Report report;
    const auto prepared = prepareTicket(report, testDatabase(), entryTicketTemplate(), slip());
    ASSERT_TRUE(prepared) << prepared.message.toStdString();
    ASSERT_TRUE(report.prepared().isText());
    const QString page = report.prepared().texts(0).join('\n');
    EXPECT_TRUE(page.contains("KANTAR FİŞİ"));
    EXPECT_TRUE(page.contains("07 AB 123"));
    EXPECT_TRUE(page.contains("12.500 KG"));
    EXPECT_TRUE(report.missingNames().isEmpty()) << report.missingNames().join(',').toStdString();
}

TEST_F(TicketPrint, theDeliveredTemplateShowsTheSlip) {
    QDir(home.path()).mkpath("WRAPOR");
    ASSERT_TRUE(QFile::copy(QDir(zitra::testing::sourceDir()).filePath("share/WRAPOR/Kantargiris.fr3"),
                            QDir(home.path()).filePath("WRAPOR/Kantargiris.fr3")));
    zitra::report::Report report;
    const auto prepared = prepareTicket(report, testDatabase(), entryTicketTemplate(), slip());
    ASSERT_TRUE(prepared) << prepared.message.toStdString();
    EXPECT_FALSE(report.prepared().isText());
    const QString page = report.prepared().texts(0).join('\n');
    EXPECT_TRUE(page.contains("07 AB 123"));
    EXPECT_TRUE(page.contains("ALİ VELİ"));
    EXPECT_TRUE(report.missingNames().isEmpty()) << report.missingNames().join(',').toStdString();
}

TEST_F(TicketPrint, theBarrelColumnIsSeenUnderItsNameWithABlank) {
    const auto dataset = slipDataset({slip()});
    const int field = dataset->fieldIndex("VARILCINSI ADET");
    ASSERT_GE(field, 0);
    EXPECT_EQ(dataset->value(0, field).toString(), "2 VARİL");
    EXPECT_EQ(dataset->fieldIndex("VARILCINSI_ADET"), -1);
}

TEST_F(TicketPrint, theMaterialVouchersPrintTheirTemplateOrTheBuiltInLayoutOverTheirOwnDataset) {
    struct Case {
        const char* name;
        const VoucherTemplate& layout;
        const char* file;
        const char* title;
    };
    const Case cases[] = {{"entry", stockEntryTemplate(), "stokgiris.fr3", "Stok Giriş Makbuzu"},
                          {"exit", stockExitTemplate(), "stokcikis.fr3", "STOK ÇIKIŞ FİŞİ"}};
    for (const Case& c : cases) {
        for (const bool delivered : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (delivered ? " delivered" : " built-in"));
            const QString copy = QDir(home.path()).filePath(QStringLiteral("WRAPOR/") + c.file);
            QFile::remove(copy);
            if (delivered) {
                QDir(home.path()).mkpath("WRAPOR");
                ASSERT_TRUE(QFile::copy(
                    QDir(zitra::testing::sourceDir()).filePath(QStringLiteral("share/WRAPOR/") + c.file),
                    copy));
            }
            zitra::report::Report report;
            const auto prepared = prepareVoucher(report, testDatabase(), c.layout, slip());
            ASSERT_TRUE(prepared) << prepared.message.toStdString();
            EXPECT_EQ(report.prepared().isText(), !delivered);
            const QString page = report.prepared().texts(0).join('\n');
            EXPECT_TRUE(page.contains(c.title)) << page.toStdString();
            EXPECT_TRUE(page.contains("07 AB 123"));
            EXPECT_TRUE(page.contains("12.500 KG"));
            EXPECT_TRUE(report.missingNames().isEmpty()) << report.missingNames().join(',').toStdString();
        }
    }
}
