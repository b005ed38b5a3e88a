// The bulk slip printed from its delivered template.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "documents/bulk-entry/bulk_entry.h"
#include "documents/family/invoice_print.h"
#include "documents/family/line_calc.h"
#include "documents/family/tests/documents_test_support.h"
#include "testing/program_home.h"
#include "testing/scripted_prompter.h"

using namespace zitra::documents;
using namespace zitra::documents::test;
using zitra::testing::testDatabase;

// Prints a purchase slip of one line from a template copied into a temporary program home, then
// checks the page's text and the print count. The editor is filled directly, without a window, and
// slipPrint has to run before the report is prepared, as it brings the header's balance up to
// date.
TEST(BulkEntryPrint, theSlipPrintsEachLinesAccountPlateAndNumberAndAsksBeforeAReprint) {
    zitra::testing::clearTables({"stkfis", "stkdet", "stok", "firma", "carihareket"});
    // The line's account owes 300 before the slip.
    testDatabase().exec(QStringLiteral("INSERT INTO carihareket (SIRKOD, FIRKOD, ISLEMTURU, BORC, ALACAK) "
                                       "VALUES (?, 100, '20', 500, 200)"),
                        {company()});
    QTemporaryDir home;
    qputenv("ZITRA_HOME", home.path().toUtf8());
    const QString file = QString::fromUtf8("wındowsrapor/alisfisi.prt");
    // QFile::copy does not create folders, so the template's folder is made first from the part of
    // the path before the slash.
    QDir(home.path()).mkpath(file.section(u'/', 0, 0));
    ASSERT_TRUE(
        QFile::copy(QDir(zitra::testing::sourceDir()).filePath("share/" + file), home.filePath(file)));
    BulkEntryEditor editor(testDatabase(), login(), BulkDirection::Purchase);
    editor.slipNew(false);
    editor.header().set("FATNO", 55.0);
    // 500 x 2 = 1000 with 1 percent VAT makes the 1010 expected below.
    const int row = typedLine(editor, QStringLiteral("MN"), QString::fromUtf8("MANDALİNA"),
                              QStringLiteral("KG"), 500, 2, 1);
    DocRow& line = editor.lines()[std::size_t(row)];
    line.set("FIRMAADI", QString::fromUtf8("ÜRETİCİ A"));
    line.set("MUSTADI", QStringLiteral("07 AB 12"));
    line.set("FATNO", 77.0);
    line.set("FIRKOD", 100.0);
    editor.mirrorLineSync(row);
    zitra::testing::ScriptedPrompter prompter;
    ASSERT_TRUE(slipPrint(editor, prompter).done());
    EXPECT_DOUBLE_EQ(editor.header().num("Kalan"), 1010);
    zitra::report::Report report;
    const zitra::report::Outcome prepared = prepareInvoice(report, documentOutput(editor), editor);
    ASSERT_TRUE(prepared.ok) << prepared.message.toStdString();
    // An empty list means that every name the template uses was found.
    EXPECT_TRUE(report.missingNames().isEmpty()) << report.missingNames().join(", ").toStdString();
    const QString all = report.prepared().texts(0).join(u' ');
    // The earlier debt is 500 - 200 = 300, and with this slip's 1010 it comes to 1310.
    for (const char* expected : {"ÜRETİCİ A", "07 AB 12", "77", "MANDALİNA", "1.010,00", "300,00", "1.310,00"})
        EXPECT_TRUE(all.contains(QString::fromUtf8(expected))) << expected << "\n" << all.toStdString();
    // A printed slip asks before it prints again; No prints nothing and counts nothing.
    prompter.expectQuestion(QStringLiteral("defa yazdırılmıştır"), zitra::session::Answer::No);
    slipPrint(editor, prompter);
    // The first print set the count to 1; the refused second one must leave it there.
    EXPECT_DOUBLE_EQ(editor.header().num("ODM"), 1);
    prompter.expectAllAnswered();
    zitra::testing::restoreProgramHome();
}
