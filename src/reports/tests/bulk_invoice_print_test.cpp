// Bulk invoice printing: the invoices of a kind in a range, each given its total in words and printed
// with its own lines.
#include "reports/bulk_invoice_print.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include "report/preview_window.h"
#include "reports/bulk_invoice_print_form.h"
#include "reports/reports_forms.h"
#include "stock-reports/tests/report_window_fixture.h"

namespace zitra::reports {
namespace {

using zitra::testing::click;
using zitra::testing::widget;

// The amount is split into lira and kuruş: 1250.5 gives 1250 and 50. A part that is zero leaves
// its word out but keeps the spaces around it, hence three spaces after the lira of 1000 and a
// leading space for 0.07. The sign is dropped, and 1e15 gives an empty text.
TEST(NewLiraWordsTest, spellsTheTotalWithTheNewLiraWords) {
    const struct {
        double amount;
        const char* words;
    } cases[] = {
        {1250.5, "BİNİKİYÜZELLİ YENİTÜRKLİRASI  ELLİ YENİKURUŞ"},  {1000, "BİN YENİTÜRKLİRASI   YENİKURUŞ"},
        {2000000, "İKİMİLYON YENİTÜRKLİRASI   YENİKURUŞ"},         {0.07, " YENİTÜRKLİRASI  YEDİ YENİKURUŞ"},
        {-1250.5, "BİNİKİYÜZELLİ YENİTÜRKLİRASI  ELLİ YENİKURUŞ"}, {1e15, ""}};
    for (const auto& c : cases) EXPECT_EQ(newLiraWords(c.amount), QString::fromUtf8(c.words)) << c.amount;
}

// The fixture writes invoices whose words start as 'ESKİ'. A test runs the bulk print with a
// printer callback or through the window, then reads the words back to see which invoices the run
// reached.
class BulkInvoicePrintTest : public stock_reports::ReportWindowTest {
  public:
    void SetUp() override {
        prepare({"WINRAPOR/SatisFaturasi.prt", "RAPOR/SatisFaturasi.prt", "WINRAPOR/AlisFaturasi.prt"},
                {"stkfis", "stkdet"});
        registerReportsForms(run.context.forms());
    }
    // An UPDATE adds no row, so the company must already be in sirket. The window test uses "DOS"
    // for previews and "LAZER" for direct printing.
    void output(const char* setting) {
        db.exec("UPDATE sirket SET FATURACIKTISI = ? WHERE SIRKOD = ?",
                {QString::fromLatin1(setting), company()});
    }
    // FISNO identifies the document, while FATNO is the printed number and may repeat. A test
    // gives its invoices different line counts when it has to tell them apart in print.
    void invoice(int type, double documentNumber, double invoiceNumber, double total, int lines,
                 const QDate& date = kToday, const QString& owner = company()) {
        // 'NOT' and 'ESKİ' are markers: 'ESKİ' still there means the invoice got no words, and
        // 'NOT' still there means the update left the other text alone.
        db.exec(
            "INSERT INTO stkfis (SIRKOD, FISTUR, FISNO, FATNO, FISTAR, GENTUT, ACIKLAMA, Yaziile) VALUES (?, "
            "?, ?, "
            "?, ?, ?, 'NOT', 'ESKİ')",
            {owner, type, documentNumber, invoiceNumber, date, total});
        for (int line = 1; line <= lines; ++line)
            db.exec(
                "INSERT INTO stkdet (SIRKOD, FISTUR, FISNO, FATNO, SIRA, FISTAR, MALKODU, MIKTAR) VALUES (?, "
                "?, ?, "
                "?, ?, ?, ?, 1)",
                {owner, type, documentNumber, invoiceNumber, line, date, QStringLiteral("M%1").arg(line)});
    }
    // The query is tied to company(), so invoices of another owner cannot be read through it.
    QString wordsOf(double documentNumber, int type = 20) {
        return db
            .scalar("SELECT Yaziile FROM stkfis WHERE SIRKOD = ? AND FISTUR = ? AND FISNO = ?",
                    {company(), type, documentNumber})
            .toString();
    }
    // Both bounds are the same day, and an invoice of that day is selected, so the range includes
    // its ends.
    BulkPrintRequest byDates() const {
        BulkPrintRequest r;
        r.company = company();
        r.from = kToday;
        r.to = kToday;
        return r;
    }
};

// Invoices 11 and 12 share the printed number 7. Their lines must be matched by document number,
// or both would print all five. Sorted by printed number, 13 comes first with 1 line, then 11 with
// 2 and 12 with 3.
TEST_F(BulkInvoicePrintTest, eachInvoicePrintsItsOwnLinesAndStoresItsWordsAlone) {
    invoice(20, 11, 7, 1250.5, 2);
    invoice(20, 12, 7, 100, 3);
    invoice(20, 13, 5, 10, 1);
    invoice(20, 14, 7, 10, 1, kToday, "002");  // another company's
    invoice(10, 15, 7, 10, 1);                 // another kind
    QList<int> printedLines;
    QStringList printedWords;
    const BulkPrintResult result =
        runBulkPrint(db, byDates(), documents::InvoiceOutput::Graphic,
                     [&](report::Report& report, documents::InvoiceOutput) {
                         printedLines << report.datasets().find("stkdett")->rowCount();
                         const report::ReportDataset* header = report.datasets().find("stkfist");
                         // The words are read from the report's own header data, which shows they
                         // were in place before the printer was called.
                         printedWords << header->value(0, header->fieldIndex("Yaziile")).toString();
                         EXPECT_EQ(report.fileName(), "WINRAPOR\\SatisFaturasi.prt");
                         return report::Outcome::success();
                     });
    EXPECT_EQ(result.selected, 3);
    EXPECT_TRUE(result.failure.isEmpty());
    // By printed number, then document number.
    EXPECT_EQ(printedLines, (QList<int>{1, 2, 3}));
    EXPECT_EQ(printedWords[1], "BİNİKİYÜZELLİ YENİTÜRKLİRASI  ELLİ YENİKURUŞ");
    EXPECT_EQ(wordsOf(11), "BİNİKİYÜZELLİ YENİTÜRKLİRASI  ELLİ YENİKURUŞ");
    EXPECT_EQ(wordsOf(12), "YÜZ YENİTÜRKLİRASI   YENİKURUŞ");
    // Invoice 15 is of kind 10, which this run does not select, so its old words stay.
    EXPECT_EQ(wordsOf(15, 10), "ESKİ");
    // This counts over all companies: the five invoices keep their note, so the run changed the
    // words without rewriting the row's text.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM stkfis WHERE ACIKLAMA = 'NOT'").toInt(), 5);
}

// Selection by number ignores the request's dates: yesterday's invoice 1 is found through its
// printed number 3. The invoice of 1979 stays out even so, which is why 4 to 9 finds invoice 2
// alone and 5 to 9 finds none.
TEST_F(BulkInvoicePrintTest, theSelectionFollowsTheDatesOrThePrintedNumbers) {
    invoice(20, 1, 3, 1, 1, kToday.addDays(-1));
    invoice(20, 2, 4, 1, 1);
    invoice(20, 3, 9, 1, 1, QDate(1979, 12, 31));
    const struct {
        bool byNumber;
        qint64 from, to;
        QList<double> numbers;
    } cases[] = {{false, 0, 0, {2}}, {true, 0, 9999999999999LL, {1, 2}}, {true, 4, 9, {2}}, {true, 5, 9, {}}};
    for (const auto& c : cases) {
        BulkPrintRequest r = byDates();
        r.byNumber = c.byNumber;
        r.numberFrom = c.from;
        r.numberTo = c.to;
        QList<double> numbers;
        // The list collects document numbers, while the request's range is about printed ones.
        for (const QVariantMap& row : bulkPrintSelection(db, r)) numbers << row["FISNO"].toDouble();
        EXPECT_EQ(numbers, c.numbers) << c.byNumber << " " << c.from << "-" << c.to;
    }
}

// With no output set, the invoice still counts as handled and its words are stored.
TEST_F(BulkInvoicePrintTest, withoutAnOutputTheInvoicesGetTheirWordsAndNothingPrints) {
    invoice(20, 1, 1, 5, 1);
    const BulkPrintResult result = runBulkPrint(db, byDates(), documents::InvoiceOutput::None,
                                                [](report::Report&, documents::InvoiceOutput) {
                                                    // ADD_FAILURE records the failure and goes on, so it
                                                    // can stand in a lambda that returns a value; FAIL()
                                                    // returns without one.
                                                    ADD_FAILURE() << "nothing prints";
                                                    return report::Outcome::success();
                                                });
    EXPECT_EQ(result.handled, 1);
    EXPECT_EQ(wordsOf(1), "BEŞ YENİTÜRKLİRASI   YENİKURUŞ");
}

// The words are stored before the template is needed. Invoice 1 therefore has its new words when
// the run stops, and invoice 2 is not reached.
TEST_F(BulkInvoicePrintTest, aMissingTemplateStopsTheRunAfterTheFirstInvoiceGotItsWords) {
    // The template of the same name under RAPOR stays in place and is not taken instead.
    QFile::remove(QDir(home.path()).filePath("WINRAPOR/SatisFaturasi.prt"));
    invoice(20, 1, 1, 5, 1);
    invoice(20, 2, 2, 6, 1);
    const BulkPrintResult result = runBulkPrint(db, byDates(), documents::InvoiceOutput::Graphic,
                                                [](report::Report&, documents::InvoiceOutput) {
                                                    ADD_FAILURE() << "nothing can print";
                                                    return report::Outcome::success();
                                                });
    EXPECT_FALSE(result.failure.isEmpty());
    EXPECT_EQ(wordsOf(1), "BEŞ YENİTÜRKLİRASI   YENİKURUŞ");
    EXPECT_EQ(wordsOf(2), "ESKİ");
}

TEST_F(BulkInvoicePrintTest, theWindowPreviewsEachTextInvoiceAndPrintsGraphicOnesStraight) {
    invoice(20, 1, 1, 5, 1);
    invoice(20, 2, 2, 6, 2);
    // The cast gives access to setPrinter(), which the general widget pointer does not have.
    auto* window = dynamic_cast<BulkInvoicePrintForm*>(
        run.context.forms().open(QString::fromLatin1(kBulkInvoicePrintClass)));
    ASSERT_TRUE(window);
    QPointer<QWidget> guard(window);
    window->show();
    EXPECT_EQ(window->windowTitle(), "Toplu Fatura Yazdırma");
    EXPECT_EQ(widget<QComboBox>(window, "kind")->currentText(), "Satış Faturası");
    EXPECT_TRUE(widget<QLineEdit>(window, "fromNumber")->isHidden());

    output("DOS");
    QList<int> previewed;
    // One answer is queued for each of the two invoices before the click. Rejecting the first
    // preview does not end the run: the second one opens and invoice 2 gets its words.
    for (int i = 0; i < 2; ++i)
        run.dialogs.expect("ReportPreview", [&](QDialog& dialog) {
            previewed << static_cast<report::ReportPreview&>(dialog).pageCount();
            return int(QDialog::Rejected);
        });
    click(window, "Yazdir");
    EXPECT_EQ(previewed.size(), 2);
    EXPECT_EQ(wordsOf(2), "ALTI YENİTÜRKLİRASI   YENİKURUŞ");

    // The setting changes while the window is open, and the next click already follows it.
    output("LAZER");
    int printed = 0;
    window->setPrinter([&](report::Report&) {
        ++printed;
        return report::Outcome::success();
    });
    widget<QRadioButton>(window, "byNumber")->click();
    EXPECT_FALSE(widget<QLineEdit>(window, "fromNumber")->isHidden());
    // Empty number fields take the whole range, and show it.
    widget<QLineEdit>(window, "fromNumber")->clear();
    widget<QLineEdit>(window, "toNumber")->clear();
    click(window, "Yazdir");
    EXPECT_EQ(printed, 2);
    EXPECT_EQ(widget<QLineEdit>(window, "fromNumber")->text(), "0");
    EXPECT_EQ(widget<QLineEdit>(window, "toNumber")->text(), "9999999999999");
    // Neither of the two runs so far has put up a message.
    EXPECT_TRUE(run.prompter.messageTexts().isEmpty());

    // No invoice of this other kind exists, so the run ends with the message and the printer count
    // stays at 2.
    widget<QComboBox>(window, "kind")->setCurrentIndex(1);
    click(window, "Yazdir");
    EXPECT_EQ(run.prompter.messageTexts(),
              QStringList{"Belirtilen Kriterlere Uygun Fatura/Faturalar Bulunamadı!"});
    EXPECT_EQ(printed, 2);
    delete guard.data();
}

}  // namespace
}  // namespace zitra::reports
