/*
 * Prints a run of invoices picked by date or by number. The selection yields the document keys in
 * print order; for each one the total in words is written to the stored header, header and lines
 * are read back, and a report filled with them goes to the caller's hand-off. The first failure to
 * load or hand over ends the run, and the result tells how far it came.
 */
#include "reports/bulk_invoice_print.h"

#include <cmath>
#include <stdexcept>

#include "db/stored_columns.h"
#include "documents/family/amount_in_words.h"
#include "report_form/rows_dataset.h"

namespace zitra::reports {

// The sign is dropped, so -150.25 reads the same as 150.25. An amount the wording refuses gives an
// empty text instead of an exception, so one such invoice doesn't stop the run.
QString newLiraWords(double amount) {
    try {
        return documents::amountInWords(std::fabs(amount), QStringLiteral(" YENİTÜRKLİRASI  "),
                                        QStringLiteral(" YENİKURUŞ"));
    } catch (const std::invalid_argument&) {
        return {};
    }
}

// Ties each document type to its caption and template; invoiceTemplateName() searches it by type,
// so a type may appear only once to be found.
const std::vector<BulkInvoiceKind>& bulkInvoiceKinds() {
    static const std::vector<BulkInvoiceKind> kinds{{"Satış Faturası", 20, "SatisFaturasi.prt"},
                                                    {"Alış Faturası", 10, "AlisFaturasi.prt"},
                                                    {"Satış İade Faturası", 21, "SatisIadeFaturasi.prt"},
                                                    {"Alış İade Faturası", 11, "AlisIadeFaturasi.prt"}};
    return kinds;
}

QString invoiceTemplateName(int type) {
    for (const BulkInvoiceKind& kind : bulkInvoiceKinds())
        if (kind.type == type)
            return QString::fromLatin1(kind.templateName);
    // A type that is not in the table, such as 22, gives an empty name.
    return {};
}

std::vector<QVariantMap> bulkPrintSelection(db::Database& db, const BulkPrintRequest& request) {
    QVariantList params{request.company, request.type};
    // One statement serves both ways of choosing: the range not asked for is opened wide. By
    // number, the dates still run from 1980 to 2050, so an invoice dated outside them is not found
    // even if its number fits. By date, numbers from 0 up to thirteen nines pass. Both ends of
    // each range are included.
    if (request.byNumber)
        params << QDate(1980, 1, 1) << QDate(2050, 1, 1) << request.numberFrom << request.numberTo;
    else
        params << request.from << request.to << 0 << 9999999999999LL;
    // The order here is the order of printing; `FISNO` settles it between invoices that share a
    // number.
    return db.rows(QStringLiteral("SELECT FISTUR, FISNO, FATNO, GENTUT FROM stkfis WHERE SIRKOD = ? AND "
                                  "FISTUR = ? AND FISTAR BETWEEN ? AND ? AND FATNO BETWEEN ? AND ? "
                                  "ORDER BY FATNO, FISNO"),
                   params);
}

// Changes the database as well as reading it: the words are stored on the invoice header. A
// document that isn't there updates nothing and comes back with an empty header.
PrintedInvoice prepareBulkInvoice(db::Database& db, const QString& company, int type, double documentNumber) {
    const QVariantList key{company, type, documentNumber};
    const QVariant total = db.scalar(
        QStringLiteral("SELECT GENTUT FROM stkfis WHERE SIRKOD = ? AND FISTUR = ? AND FISNO = ?"), key);
    // Has to run before the header is read below, or the printed invoice would carry the words
    // stored earlier. A null total counts as 0.
    db.exec(QStringLiteral("UPDATE stkfis SET Yaziile = ? WHERE SIRKOD = ? AND FISTUR = ? AND FISNO = ?"),
            {newLiraWords(total.toDouble()), company, type, documentNumber});
    PrintedInvoice invoice;
    const std::vector<QVariantMap> headers =
        db.rows(QStringLiteral("SELECT * FROM stkfis WHERE SIRKOD = ? AND FISTUR = ? AND FISNO = ?"), key);
    if (!headers.empty())
        invoice.header = headers.front();
    // `SIRA` fixes the order of the lines on paper, which the database would not promise without
    // it.
    invoice.lines = db.rows(
        QStringLiteral("SELECT * FROM stkdet WHERE SIRKOD = ? AND FISTUR = ? AND FISNO = ? ORDER BY SIRA"),
        key);
    return invoice;
}

BulkPrintResult runBulkPrint(db::Database& db, const BulkPrintRequest& request,
                             documents::InvoiceOutput output, const InvoiceHandOff& handOff) {
    BulkPrintResult result;
    const std::vector<QVariantMap> selected = bulkPrintSelection(db, request);
    result.selected = int(selected.size());
    // Must come before the template is chosen, since that looks at the first selected row.
    if (selected.empty())
        return result;
    // One template serves the whole run, because the selection is limited to a single type and the
    // first row stands for all.
    const QString file = documents::invoiceTemplateFile(
        output, invoiceTemplateName(selected.front().value(QStringLiteral("FISTUR")).toInt()));
    // The field names come from the tables and not from the rows, so an invoice without lines
    // still gives the report its full set of fields.
    const QStringList headerFields = db::storedColumns(db, QStringLiteral("stkfis"));
    const QStringList lineFields = db::storedColumns(db, QStringLiteral("stkdet"));
    for (const QVariantMap& header : selected) {
        const PrintedInvoice invoice =
            prepareBulkInvoice(db, request.company, header.value(QStringLiteral("FISTUR")).toInt(),
                               header.value(QStringLiteral("FISNO")).toDouble());
        // Counted before the report is made, so a failing invoice is included: with three selected
        // and the second failing to load, the result says 3 selected and 2 handled.
        ++result.handled;
        // With no output the run still stores the words on each header, but makes no report.
        if (output == documents::InvoiceOutput::None)
            continue;
        // A new report for each invoice, with the template loaded again, so no data is carried
        // over from the one before.
        report::Report report;
        if (const report::Outcome loaded = report.load(file); !loaded) {
            result.failure = loaded.message;
            return result;
        }
        report.setCopies(1);
        if (output == documents::InvoiceOutput::Text)
            report.setTextPrinterModel(QString::fromLatin1(documents::kTextPrinterModel));
        report.setDataset(QStringLiteral("stkfist"), std::make_shared<report_form::RowsDataset>(
                                                         headerFields, std::vector{invoice.header}));
        report.setDataset(QStringLiteral("stkdett"),
                          std::make_shared<report_form::RowsDataset>(lineFields, invoice.lines));
        // Only for text output does a failed preparation skip the invoice; for other outputs the
        // report is handed over all the same.
        if (!report.prepare() && output == documents::InvoiceOutput::Text)
            continue;  // nothing to preview
        // Stops at the first refusal. Invoices handed over before it stay so, and the words stored
        // up to here remain.
        if (const report::Outcome handed = handOff(report, output); !handed) {
            result.failure = handed.message;
            return result;
        }
    }
    return result;
}

}  // namespace zitra::reports
