/*
 * Takes a document from the print command to a report ready to print. slipPrint asks and refuses
 * first, then completeForPrint writes the printed figures into the header. prepareInvoice
 * afterwards picks the template for the chosen output, loads it and hands it copies of the header
 * and lines. That order matters, because the copies show the header as it stands when they are
 * made.
 */
#include "documents/family/invoice_print.h"

#include <algorithm>
#include <stdexcept>

#include "documents/family/account_entry.h"
#include "documents/family/amount_in_words.h"
#include "documents/family/document_figures.h"
#include "documents/family/document_store.h"
#include "documents/family/number_text.h"
#include "documents/family/rate_breakdown.h"
#include "session/prompter.h"

namespace zitra::documents {

namespace {

// Rows of one document table as a template reads them: every column by its stored name.
class DocRowsDataset : public report::ReportDataset {
  public:
    DocRowsDataset(std::shared_ptr<const RowLayout> layout, std::vector<DocRow> rows)
        : layout_(std::move(layout)), rows_(std::move(rows)) {}

    int rowCount() const override { return int(rows_.size()); }
    QStringList fieldNames() const override { return layout_->columns(); }
    int fieldIndex(const QString& name) const override { return layout_->indexOf(name); }
    // The field number comes from the layout and is used as a position in the row, so the rows
    // must be built on that same layout.
    QVariant value(int row, int field) const override { return rows_[std::size_t(row)].at(field); }

  private:
    std::shared_ptr<const RowLayout> layout_;
    std::vector<DocRow> rows_;
};

// Every dataset is a shared copy, so a modeless preview or designer outlives the window's rows.
std::vector<std::pair<QString, std::shared_ptr<const report::ReportDataset>>> invoiceDatasets(
    const DocumentEditor& document) {
    // The header becomes a table of a single row, copied here, so later changes to the document's
    // header do not reach a report already built.
    const DocRow& header = document.header();
    std::vector<std::pair<QString, std::shared_ptr<const report::ReportDataset>>> datasets{
        {QStringLiteral("stkfist"),
         std::make_shared<DocRowsDataset>(header.layoutPtr(), std::vector<DocRow>{header})},
        {QStringLiteral("stkdett"),
         std::make_shared<DocRowsDataset>(tableLayout(document.database(), document.profile().tables.lines),
                                          document.profile().printMergesLines
                                              ? mergedByItemAndPrice(printedLines(document))
                                              : printedLines(document))}};
    // Each extra table has one row. Its names and values are walked in the same key order, so each
    // value falls under its own column.
    for (const auto& [name, row] : document.printTables()) {
        auto table = std::make_shared<report::MemoryDataset>(row.keys());
        std::vector<QVariant> values;
        for (const QVariant& value : row) values.push_back(value);
        table->addRow(std::move(values));
        datasets.emplace_back(name, std::move(table));
    }
    return datasets;
}

QString wordsOf(double amount) {
    try {
        return amountInWords(0, amount);
    } catch (const std::invalid_argument&) {
        return {};  // below zero or beyond the words' reach: the invoice prints without them
    }
}

}  // namespace

// The match is exact, so a setting in small letters or with a trailing blank counts as None.
InvoiceOutput invoiceOutputOf(const QString& setting) {
    if (setting == QLatin1String("LAZER"))
        return InvoiceOutput::Graphic;
    if (setting == QLatin1String("DOS"))
        return InvoiceOutput::Text;
    return InvoiceOutput::None;
}

InvoiceOutput companyInvoiceOutput(db::Database& db, const QString& company) {
    return invoiceOutputOf(
        db.scalar(QStringLiteral("SELECT FATURACIKTISI FROM sirket WHERE SIRKOD = ?"), {company}).toString());
}

QString invoiceTemplateFile(InvoiceOutput output, const QString& templateName) {
    switch (output) {
        case InvoiceOutput::Graphic:
            return QStringLiteral("WINRAPOR\\") + templateName;
        case InvoiceOutput::Text:
            return QStringLiteral("RAPOR\\") + templateName;
        case InvoiceOutput::None:
            break;
    }
    return {};
}

// The first rule that applies decides: a fixed template means graphics even for a member that
// prints text only, and the company's setting is read from the database when neither applies.
InvoiceOutput documentOutput(const DocumentEditor& document) {
    if (!document.profile().fixedPrintTemplate.isEmpty())
        return InvoiceOutput::Graphic;
    if (document.profile().printsTextOnly)
        return InvoiceOutput::Text;
    return companyInvoiceOutput(document.database(), document.login().company);
}

QString documentTemplateFile(const DocumentEditor& document, InvoiceOutput output) {
    const DocumentProfile& profile = document.profile();
    // A fixed template is returned as the profile names it, without the WINRAPOR or RAPOR folder
    // in front.
    if (!profile.fixedPrintTemplate.isEmpty())
        return output == InvoiceOutput::None ? QString() : profile.fixedPrintTemplate;
    // An empty name has to stay empty: with the folder added it would read as a file, and
    // prepareInvoice could no longer tell that there is no template.
    const QString name = document.printTemplateName(output == InvoiceOutput::Text);
    return name.isEmpty() ? QString() : invoiceTemplateFile(output, name);
}

QString documentDesignFile(const DocumentEditor& document, InvoiceOutput output) {
    const DocumentProfile& profile = document.profile();
    // A design template counts just for members without a fixed print template; with a fixed one,
    // the design command opens the file that prints.
    if (profile.designTemplate.isEmpty() || !profile.fixedPrintTemplate.isEmpty())
        return documentTemplateFile(document, output);
    return invoiceTemplateFile(output, profile.designTemplate);
}

std::vector<DocRow> printedLines(const DocumentEditor& document) {
    // Works on a copy and drops blank lines from the end alone; a blank line between two filled
    // ones still prints.
    std::vector<DocRow> lines = document.lines();
    const QStringList& blankColumns = document.profile().blankLineColumns;
    const auto blank = [&blankColumns](const DocRow& line) {
        // The member must name at least one blank-line column, because all_of over an empty list
        // is true and would make each line count as blank.
        return std::all_of(blankColumns.cbegin(), blankColumns.cend(),
                           [&line](const QString& column) { return line.isEmpty(column); });
    };
    while (!lines.empty() && blank(lines.back())) lines.pop_back();
    return lines;
}

std::vector<DocRow> mergedByItemAndPrice(std::vector<DocRow> lines) {
    // The stable sort keeps lines that compare equal in document order, so the first of them
    // supplies the columns that are not added up, such as the name.
    std::stable_sort(lines.begin(), lines.end(), [](const DocRow& a, const DocRow& b) {
        const int code = QString::compare(a.text("MALKODU"), b.text("MALKODU"), Qt::CaseInsensitive);
        if (code != 0)
            return code > 0;
        return a.num("FIYATI") > b.num("FIYATI");
    });
    static const char* const kAdded[] = {"MIKTAR",
                                         "TUTAR",
                                         "KDVTUT",
                                         "OTVTOPLAMI",
                                         "TOPLAMSATIRTUTARI",
                                         "KDVSIZISKDUSTUTAR",
                                         "SATIRISKONTOSU",
                                         "TOPLAMISKONTOTUTARI",
                                         "DOVIZTUTAR"};
    std::vector<DocRow> rows;
    for (const DocRow& line : lines) {
        // A line is compared with the last row alone, so this relies on the sort above to bring
        // lines of one item and price together. Quantities 2 and 3 of one item at price 10 become
        // one row of 5; at prices 10 and 11 they stay two rows.
        if (!rows.empty() && rows.back().text("MALKODU") == line.text("MALKODU") &&
            rows.back().num("FIYATI") == line.num("FIYATI")) {
            for (const char* column : kAdded)
                rows.back().set(column, double((long double)(rows.back().num(column)) + line.num(column)));
            continue;
        }
        rows.push_back(line);
    }
    return rows;
}

std::optional<QString> printCountText(const DocumentEditor& document) {
    // Reads the count as it was before the coming print, since completeForPrint raises it later.
    const double count = document.header().num(document.profile().printCountColumn);
    if (!document.profile().printCountNotice || !(count > 0))
        return std::nullopt;
    return QStringLiteral("Bu Fatura daha önce ") + numberText(count) +
           QStringLiteral(" defa yazdırılmıştır.");
}

// The header is completed after the last check has passed, so a refusal on the way leaves it, and
// its print count, as they were.
CommandResult slipPrint(DocumentEditor& document, session::Prompter& prompter) {
    const EditorLogin& who = document.login();
    const DocRow& header = document.header();
    if (!header.isEmpty("FIRKOD")) {
        // A code that finds no account raises no question, and the print goes on to the next
        // checks.
        const auto account = findAccount(document.database(), who.company, header.num("FIRKOD"),
                                         document.profile().accountSource);
        if (account && document.profile().electronicInvoice && usesElectronicInvoice(*account) &&
            !prompter.confirm(
                QStringLiteral("E-Fatura Tabi Müşteri Faturayı Yinede Yazdırmak İstiyormusunuz ?"),
                QString::fromLatin1(kAttentionTitle)))
            return CommandResult::refused({});
    }
    if (printedLines(document).empty())
        return CommandResult::refused(QStringLiteral("Ekranda Yazdırılacak Bilgi Yok"));
    // A cancelled document is stopped just for a member whose profile carries a refusal text;
    // without one it prints like any other.
    if (header.num("IPTAL") == 1 && !document.profile().cancelled.print.isEmpty())
        return CommandResult::refused(document.profile().cancelled.print);
    if (header.isEmpty("FISNO"))
        return CommandResult::refused({}, QStringLiteral("FISNO"));
    // Answering No is refused without a message, as the user has just decided it.
    if (const auto printed = printCountText(document);
        printed && !prompter.confirm(*printed + QStringLiteral(" Tekrar yazdırmak istiyormusunuz?"),
                                     QString::fromLatin1(kAttentionTitle)))
        return CommandResult::refused({});
    completeForPrint(document);
    return {};
}

void completeForPrint(DocumentEditor& document) {
    // Comes before printBalances below: balances are kept from the first print, and those of an
    // account chosen earlier must not be among them.
    document.dropBalancesOfAnotherAccount();
    DocRow& header = document.header();
    const EditorLogin& who = document.login();
    // The breakdown takes the printed lines unmerged, so it does not depend on whether the member
    // merges lines for its template.
    writeRateBreakdown(
        rateBreakdown(printedLines(document), document.profile().lineCalcRules.containedSpecialTax), header);
    const DocumentFigures figures =
        documentFigures(document.totalsCalc(), document.expenses(), document.profile().figuresAtTwoDecimals);
    header.set("FISTUT", figures.gross);
    header.set("ISKTUT", figures.totalDiscount);
    header.set("MASRAF1", figures.expense1);
    header.set("MASRAF2", figures.expense2);
    header.set("MASRAF3", figures.expense3);
    header.set("KDVTUT", figures.vat);
    header.set("OTVTOPLAMI", figures.specialTax);
    header.set("NETFISTUT", figures.net);
    header.set("GENTUT", figures.grandTotal);
    header.set("DOVIZTUTAR", figures.currencyTotal);
    // Uses the same figure as GENTUT, so the words and the number on the paper agree.
    header.set("Yaziile", wordsOf(figures.grandTotal));
    header.set("SIRKETADI", who.companyName);
    document.printBalances(header, figures.grandTotal);
    const QString& counter = document.profile().printCountColumn;
    // Each call counts as one print, so it must run once per print. With a stored count of 2 the
    // notice speaks of 2 and the paper shows 3.
    header.set(counter, header.num(counter) + 1);
}

report::DataSources invoiceSources(const DocumentEditor& document) {
    report::DataSources data;
    for (auto& [name, dataset] : invoiceDatasets(document)) data.add(name, std::move(dataset));
    return data;
}

report::Outcome prepareInvoice(report::Report& report, InvoiceOutput output, const DocumentEditor& document) {
    const QString file = documentTemplateFile(document, output);
    // Having no template is a success with nothing loaded or prepared, so a success alone does not
    // tell the caller that there are pages.
    if (file.isEmpty())
        return report::Outcome::success();
    if (const report::Outcome loaded = report.load(file); !loaded)
        return loaded;
    report.setCopies(1);
    const DocumentProfile& profile = document.profile();
    if (output == InvoiceOutput::Graphic && profile.fixedPrintTemplate.isEmpty()) {
        if (const QString printer = document.printerName(); !printer.isEmpty())
            report.setPrinterName(printer);
    } else {
        report.setTextPrinterModel(QString::fromLatin1(kTextPrinterModel));
    }
    // The datasets go in after the template is loaded and before prepare, which builds the pages
    // from them.
    for (auto& [name, dataset] : invoiceDatasets(document)) report.setDataset(name, std::move(dataset));
    report.prepare();
    return report::Outcome::success();
}

}  // namespace zitra::documents
