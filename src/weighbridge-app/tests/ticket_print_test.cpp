/*
 * Prepares the gate's tickets and vouchers and reads back the text of page 0, without a printer. A
 * fresh, empty program folder decides the path: with no template in it the built-in text layout is
 * used, and a test that wants the delivered template copies it there first. The last test goes
 * through six prints and compares what is declared for a template with the datasets the report
 * holds after preparing.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <functional>
#include <vector>

#include "testing/program_home.h"
#include "testing/test_database.h"
#include "weighbridge-app/ticket_print.h"

using namespace zitra::weighbridge;
using zitra::testing::testDatabase;

namespace {

class TicketPrint : public ::testing::Test {
  protected:
    // Templates are looked up under ZITRA_HOME, so it has to be set before a print is prepared.
    void SetUp() override { qputenv("ZITRA_HOME", home.path().toUtf8()); }
    void TearDown() override { zitra::testing::restoreProgramHome(); }

    // The keys are slip column names, the barrel text under its name with the underscore. A column
    // without a key here reaches the report as a null value.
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
    // The folder is empty, so the template file is not found and the layout built into the program
    // is loaded; isText() tells the two apart.
    const auto prepared = prepareTicket(report, testDatabase(), entryTicketTemplate(), slip());
    ASSERT_TRUE(prepared) << prepared.message.toStdString();
    ASSERT_TRUE(report.prepared().isText());
    const QString page = report.prepared().texts(0).join('\n');
    EXPECT_TRUE(page.contains("KANTAR FİŞİ"));
    EXPECT_TRUE(page.contains("07 AB 123"));
    // The 12500.0 of BURUT is printed with a dot between the thousands.
    EXPECT_TRUE(page.contains("12.500 KG"));
    EXPECT_TRUE(report.missingNames().isEmpty()) << report.missingNames().join(',').toStdString();
}

TEST_F(TicketPrint, theDeliveredTemplateShowsTheSlip) {
    // The file has to be in place before prepareTicket(), which looks for it at each call. The
    // layout names it with a backslash, and it is found here all the same.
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
    // The column is renamed, not doubled: the value that the slip keeps under VARILCINSI_ADET is
    // found under the name with a blank, and the old name gives index -1.
    const auto dataset = slipDataset({slip()});
    const int field = dataset->fieldIndex("VARILCINSI ADET");
    ASSERT_GE(field, 0);
    EXPECT_EQ(dataset->value(0, field).toString(), "2 VARİL");
    EXPECT_EQ(dataset->fieldIndex("VARILCINSI_ADET"), -1);
}

TEST_F(TicketPrint, theMaterialVouchersPrintTheirTemplateOrTheBuiltInLayoutOverTheirOwnDataset) {
    struct Case {
        const char* name;
        // Refers to the static object that the template function returns, so it stays valid
        // through the loop.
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
            // The built-in pass needs the file absent, and QFile::copy() does not overwrite, so a
            // copy is removed first whichever pass runs.
            QFile::remove(copy);
            if (delivered) {
                QDir(home.path()).mkpath("WRAPOR");
                ASSERT_TRUE(QFile::copy(
                    QDir(zitra::testing::sourceDir()).filePath(QStringLiteral("share/WRAPOR/") + c.file),
                    copy));
            }
            zitra::report::Report report;
            // The slip goes in under the voucher's own dataset name, not as kantargiris; the empty
            // missingNames() below shows that the template asks for that same name.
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

namespace {

// The map drops the order of the datasets but the lists keep that of the fields, so the comparison
// with handed() also fails when two fields change places.
QMap<QString, QStringList> declared(const zitra::report::TemplateHanding& handing) {
    QMap<QString, QStringList> datasets;
    for (const auto& [name, fields] : handing.datasets) datasets.insert(name, fields);
    return datasets;
}

// Reads the names from the prepared report itself, so the result does not lean on the code that
// makes the declaration.
QMap<QString, QStringList> handed(const zitra::report::Report& report) {
    QMap<QString, QStringList> datasets;
    for (const QString& name : report.datasets().names())
        datasets.insert(name, report.datasets().find(name)->fieldNames());
    return datasets;
}

}  // namespace

// What a gate window says it hands each ticket is what the ticket's print hands it, name by name and field by
// field, whatever the slip holds.
TEST_F(TicketPrint, eachTicketsDeclarationIsWhatItsPrintHands) {
    using zitra::report::Outcome;
    using zitra::report::Report;
    using zitra::report::TemplateHanding;
    struct Case {
        const char* name;
        TemplateHanding declaration;
        QString file;
        // The prints take different arguments, so each is wrapped as a call that needs just the
        // report.
        std::function<Outcome(Report&)> print;
    };
    // One line holding three of the crate fields. The declaration is made from no lines, and both
    // still have to name the same fields.
    const std::vector<CrateLine> lines{{{"SIRA", 1.0}, {"MALADI", "PLASTİK KASA"}, {"GELEN", 40.0}}};
    // The exit ticket's lambda refers to `lines`, which is declared before `cases` and so outlives
    // it; slip() is static, so the other lambdas need no capture.
    const std::vector<Case> cases{
        {"entry ticket", entryTicketHanding(), entryTicketTemplate().file,
         [](Report& r) { return prepareTicket(r, testDatabase(), entryTicketTemplate(), slip()); }},
        {"exit ticket", exitTicketHanding(), exitTicketTemplate().file,
         [&](Report& r) { return prepareExitTicket(r, testDatabase(), slip(), lines); }},
        {"stored entry", storedTicketHanding(storedEntryTemplate()), storedEntryTemplate().file,
         [](Report& r) { return prepareStoredTicket(r, testDatabase(), storedEntryTemplate(), slip()); }},
        {"stored exit", storedTicketHanding(storedExitTemplate()), storedExitTemplate().file,
         [](Report& r) { return prepareStoredTicket(r, testDatabase(), storedExitTemplate(), slip()); }},
        {"stock entry", voucherHanding(stockEntryTemplate()), stockEntryTemplate().layout.file,
         [](Report& r) { return prepareVoucher(r, testDatabase(), stockEntryTemplate(), slip()); }},
        {"stock exit", voucherHanding(stockExitTemplate()), stockExitTemplate().layout.file,
         [](Report& r) { return prepareVoucher(r, testDatabase(), stockExitTemplate(), slip()); }}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new report for each case, so datasets of the one before cannot show up in handed().
        Report report;
        const Outcome prepared = c.print(report);
        ASSERT_TRUE(prepared) << prepared.message.toStdString();
        // The declaration names the file of the program folder even here, where that file is
        // absent and the built-in layout is what gets loaded.
        EXPECT_EQ(c.declaration.file, c.file);
        EXPECT_EQ(declared(c.declaration), handed(report));
        // The company's dataset is added by prepare() and handing() outside the ticket's own data,
        // so it is looked for by name as well.
        EXPECT_TRUE(declared(c.declaration).value("sirket").contains("ADRES"));
    }
    // The barrel column is declared under the name the templates read it by.
    EXPECT_TRUE(declared(entryTicketHanding()).value("kantargiris").contains("VARILCINSI ADET"));
    EXPECT_FALSE(declared(entryTicketHanding()).value("kantargiris").contains("VARILCINSI_ADET"));
}
