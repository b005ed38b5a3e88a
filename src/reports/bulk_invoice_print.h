#pragma once

#include <QDate>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <vector>

#include "db/database.h"
#include "documents/family/invoice_print.h"
#include "report/report.h"

namespace zitra::reports {

inline constexpr const char* kBulkInvoicePrintClass = "TSeriFaturaYazdirma";

// The grand total in words as the bulk-printed invoices carry it: "<lira> YENİTÜRKLİRASI  <kuruş>
// YENİKURUŞ". A total below zero is spelled by its absolute value; one beyond the words' reach (10^15 and
// more) gives an empty text.
QString newLiraWords(double amount);

// The invoice kinds offered, in their order: "Satış Faturası" 20, "Alış Faturası" 10, "Satış İade Faturası"
// 21, "Alış İade Faturası" 11.
struct BulkInvoiceKind {
    const char* caption;
    int type;
    const char* templateName;
};
const std::vector<BulkInvoiceKind>& bulkInvoiceKinds();
// The template file name of a kind ("SatisFaturasi.prt"); empty for another type.
QString invoiceTemplateName(int type);

struct BulkPrintRequest {
    QString company;
    int type = 20;
    bool byNumber = false;  // "Fatura Numarasına Göre"; otherwise by dates
    QDate from, to;
    qint64 numberFrom = 0, numberTo = 9999999999999LL;
};

// The company's invoices of the kind in the request's range (dates, or printed numbers dated 01.01.1980 to
// 01.01.2050), by printed number, then document number: each header's key and total.
std::vector<QVariantMap> bulkPrintSelection(db::Database& db, const BulkPrintRequest& request);

// One invoice as its template reads it: its header (after the words were written) and its lines, every
// column of both.
struct PrintedInvoice {
    QVariantMap header;
    std::vector<QVariantMap> lines;
};

// Writes the header's `Yaziile` alone, by its key (the rest of the row stays as it is stored), and reads the
// invoice back with its own lines: those of its company, type and document number, in line order.
PrintedInvoice prepareBulkInvoice(db::Database& db, const QString& company, int type, double documentNumber);

// Hands an invoice's report on: the text output shows it in a modal preview, the graphic one prints it at
// once. Returns the printer's or the file's failure, which stops the run.
using InvoiceHandOff = std::function<report::Outcome(report::Report&, documents::InvoiceOutput)>;

struct BulkPrintResult {
    int selected = 0;
    int handled = 0;  // headers given their words
    QString failure;  // the file or printer error that stopped the run, if any
};

// "Yazdır": every selected invoice is given its words and, when the output prints, its template (of the
// first invoice's kind) is loaded, prepared over `stkfist` and `stkdett` and handed on, one after the other.
BulkPrintResult runBulkPrint(db::Database& db, const BulkPrintRequest& request,
                             documents::InvoiceOutput output, const InvoiceHandOff& handOff);

}  // namespace zitra::reports
