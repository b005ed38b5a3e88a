// What the order, offer and dispatch-note prints show of the account: its ledger as it stands when the
// document prints, through the delivered templates, whatever it was when the account was typed.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "dispatch/dispatch_note.h"
#include "dispatch/tests/dispatch_test_support.h"
#include "documents/family/invoice_print.h"
#include "documents/family/slip_save.h"
#include "documents/family/tests/documents_test_support.h"
#include "orders/order_editor.h"
#include "testing/program_home.h"
#include "testing/scripted_prompter.h"

using namespace zitra::documents;
using namespace zitra::documents::test;
using zitra::testing::testDatabase;

namespace {

void postToLedger(double debit, double credit) {
    testDatabase().exec(QStringLiteral("INSERT INTO carihareket (SIRKOD, FIRKOD, BORC, ALACAK, ISLEMTURU) "
                                       "VALUES (?, 100, ?, ?, '20')"),
                        {company(), debit, credit});
}

std::unique_ptr<DocumentEditor> editorOf(double type) {
    if (type >= 230)
        return std::make_unique<zitra::orders::OrderEditor>(testDatabase(), type, login());
    return std::make_unique<zitra::dispatch::DispatchNoteEditor>(testDatabase(), type, login());
}

// The printed pages' texts of the document on the output, every name of the template found.
QString printedText(const DocumentEditor& document, InvoiceOutput output) {
    zitra::report::Report report;
    const zitra::report::Outcome prepared = prepareInvoice(report, output, document);
    EXPECT_TRUE(prepared.ok) << prepared.message.toStdString();
    EXPECT_TRUE(report.missingNames().isEmpty()) << report.missingNames().join(", ").toStdString();
    QStringList texts;
    for (int page = 0; page < int(report.prepared().pages.size()); ++page)
        texts << report.prepared().texts(page);
    return texts.join(u'\n');
}

}  // namespace

// Each document is saved while the ledger holds the balance `atEntry`; later documents then move it to
// `atPrint`. Reopened and printed, the document shows the ledger's balance of that moment (an order or
// offer without its sign, and with its own total of 100 on its side; a note with its sign).
TEST(PrintedBalance, anOrderOfferOrNotePrintedAfterLaterDocumentsShowsTheLedgerAtThePrint) {
    const struct Case {
        double type;
        const char* templateName;
        std::pair<double, double> atEntry;  // debit, credit posted before the document
        std::pair<double, double> later;    // posted after it was saved
        QStringList shown;                  // printed balance texts
    } cases[] = {
        {230, "AlinanSiparis.prt", {1800, 0}, {5870, 0}, {"7.670,00", "7.770,00"}},
        {231, "VerilenSiparis.prt", {0, 1800}, {0, 5870}, {"7.670,00", "-7.770,00"}},
        {232, "VerilenTeklifler.prt", {1800, 0}, {0, 2300}, {"500,00", "-400,00"}},
        {233, "alinanTeklifler.prt", {1800, 0}, {5870, 0}, {"7.670,00", "7.570,00"}},
        {222, "SatisIrsaliyesi.prt", {1800, 0}, {5870, 0}, {"7.670,00"}},
        {220, "AlisIrsaliyesi.prt", {0, 1800}, {0, 5870}, {"-7.670,00"}},
    };
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    qputenv("ZITRA_HOME", home.path().toUtf8());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.templateName);
        clearDocuments();
        zitra::testing::clearTables({"irsstkfis", "irsstkdet", "log", "silinenurunler", "cop"});
        insertCard("KL", "KALEM", {{"BIRIM", "ADET"}, {"KDV", 0.0}});
        insertAccount(100, "MÜŞTERİ A", {{"DOVIZCINSI", "TL"}});
        for (const char* folder : {"WINRAPOR", "RAPOR"}) {
            const QString name = QString::fromLatin1(folder) + u'/' + QString::fromLatin1(c.templateName);
            QDir(home.path()).mkpath(QString::fromLatin1(folder));
            QFile::remove(home.filePath(name));
            ASSERT_TRUE(QFile::copy(QDir(zitra::testing::sourceDir()).filePath("share/" + name),
                                    home.filePath(name)));
        }
        postToLedger(c.atEntry.first, c.atEntry.second);
        zitra::testing::ScriptedPrompter prompter;
        const CommandServices services{prompter, QDateTime(QDate(2026, 3, 10), QTime(10, 30)),
                                       [](const QString& className) { return !className.isEmpty(); }};
        auto document = editorOf(c.type);
        document->slipNew();
        ASSERT_TRUE(document->accountEnter(100).found);
        zitra::dispatch::test::enterNoteLine(*document, QStringLiteral("KL"), 10, 10);
        ASSERT_TRUE(slipSave(*document, services).done());
        postToLedger(c.later.first, c.later.second);

        auto reopened = editorOf(c.type);
        ASSERT_TRUE(reopened->openExisting(document->header().num("FISNO"), 100));
        ASSERT_TRUE(slipPrint(*reopened, prompter).done());
        EXPECT_DOUBLE_EQ(reopened->header().num("GENTUT"), 100);
        for (InvoiceOutput output : {InvoiceOutput::Graphic, InvoiceOutput::Text}) {
            const QString printed = printedText(*reopened, output);
            for (const QString& balance : c.shown)
                EXPECT_TRUE(printed.contains(balance)) << balance.toStdString() << "\n"
                                                       << printed.toStdString();
            // The balance of the day the account was typed is printed nowhere.
            EXPECT_FALSE(printed.contains(QStringLiteral("1.800,00"))) << printed.toStdString();
        }
    }
    zitra::testing::restoreProgramHome();
}
