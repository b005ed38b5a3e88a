#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "db/database.h"
#include "documents/family/command_result.h"
#include "documents/family/document_editor.h"
#include "report/report.h"

namespace zitra::session {
class Prompter;
}

namespace zitra::documents {

// How the company prints its invoices (`sirket`.FATURACIKTISI): "LAZER" on the graphic template, "DOS" on
// the text template; any other setting prints nothing.
enum class InvoiceOutput { None, Graphic, Text };
InvoiceOutput invoiceOutputOf(const QString& setting);
// The output of the company's row in `sirket`, as the company parameters last stored it.
InvoiceOutput companyInvoiceOutput(db::Database& db, const QString& company);

// The template file of the output beside the program: "WINRAPOR\<name>" (graphic) or "RAPOR\<name>"
// (text); empty for None.
QString invoiceTemplateFile(InvoiceOutput output, const QString& templateName);

// How the document prints: the member's own template as graphics, else as the company prints its invoices.
InvoiceOutput documentOutput(const DocumentEditor& document);
// The template file of the document for the output (the member's own when it has one).
QString documentTemplateFile(const DocumentEditor& document, InvoiceOutput output);
// The template file the design command opens for the output: the member's design template when it names
// one, else the print's.
QString documentDesignFile(const DocumentEditor& document, InvoiceOutput output);

// Why a company that chose no invoice output has no template to design.
inline constexpr const char* kNoInvoiceOutputMessage =
    "Fatura Yazdırma Tipi Seçilmemiş. Şirket Parametre Bilgilerinde \"Fatuya Yazdırma Tipi\" LAZER veya DOS "
    "Seçiniz.";
inline constexpr const char* kTextPrinterModel = "Epson printers";

// The document's lines as printed: without the blank line the grid keeps at the end (the member's blank-line
// columns all empty, as its save drops it).
std::vector<DocRow> printedLines(const DocumentEditor& document);
// The print rows of a member whose lines of one item at one price print as one: by item code (letters alike
// whatever their case) and price, both descending, each row the first line of its item and price with the
// quantities and amounts of all of them added.
std::vector<DocRow> mergedByItemAndPrice(std::vector<DocRow> lines);

// How often a stored document was printed, as its opening tells it (a member with the print-count notice;
// none before the first print).
std::optional<QString> printCountText(const DocumentEditor& document);

// What a print command does before its template. An e-invoice customer is asked about first (No ends it);
// a document without lines is refused with a notice, one without its number with the number's field and no
// message. Otherwise the header is completed for the printed invoice (completeForPrint).
CommandResult slipPrint(DocumentEditor& document, session::Prompter& prompter);

// The header of a printed invoice: the rate breakdown, the footer's figures rounded as the save stores
// them, the total in words, the account's balances before and after (kept from the first print), the
// amount left (`Kalan`), the seller and the print count (the member's count column, `ODM`) + 1. These wait in
// the window for the next save and are no change of the user's.
void completeForPrint(DocumentEditor& document);

// The header and the printed lines as the templates see them: "stkfist" and "stkdett", every column.
report::DataSources invoiceSources(const DocumentEditor& document);

// Loads the output's template (a missing or unreadable file fails with the message to show), puts it on
// the member's invoice printer (graphic; none named: the default printer) or the text model "Epson
// printers" (text), one copy, and prepares it over the document's datasets.
report::Outcome prepareInvoice(report::Report& report, InvoiceOutput output, const DocumentEditor& document);

}  // namespace zitra::documents
