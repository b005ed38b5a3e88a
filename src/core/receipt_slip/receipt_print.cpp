/*
 * Turns a receipt held in memory into named datasets and hands them to a report template, for an
 * on-screen preview or for the designer. Both paths get their data from datasets(), which walks
 * the list receiptHanding() declares, so the names and fields a template is told of match the rows
 * it receives. The plain print and design calls forward to the "On" variants with the profile's
 * own template and no extra record.
 */
#include "receipt_slip/receipt_print.h"

#include <memory>

#include "report/preview_window.h"
#include "report/report.h"
#include "report_designer/report_designer.h"
#include "report_form/rows_dataset.h"

namespace zitra::receipt_slip {

namespace {

// datasets() picks the rows by comparing with these two names and takes any other name for the
// extra record, so a further fixed dataset needs its own branch there.
const QString kHeader = QStringLiteral("stkfist");
const QString kLines = QStringLiteral("stkdett");

QString templatePath(const QString& templateFile) {
    return QStringLiteral("WRAPOR\\") + templateFile;
}

// Keeps the order of the lines and may give an empty list. A line with FIRKOD 0 and a HESAPKODU of
// only spaces is dropped; with FIRKOD 0 and HESAPKODU "100" it stays.
std::vector<QVariantMap> linesWithAccount(const std::vector<QVariantMap>& lines) {
    std::vector<QVariantMap> kept;
    for (const QVariantMap& line : lines) {
        // A line names its account by number, or by its chart code (the vouchers).
        if (line.value(QStringLiteral("FIRKOD")).toDouble() != 0 ||
            !line.value(QStringLiteral("HESAPKODU")).toString().trimmed().isEmpty())
            kept.push_back(line);
    }
    return kept;
}

using Datasets = std::vector<std::pair<QString, std::shared_ptr<const report::ReportDataset>>>;

// Each dataset of receiptHanding() holding its rows: the header, the lines with an account, the extra
// record.
Datasets datasets(const ReceiptProfile& profile, const QVariantMap& header,
                  const std::vector<QVariantMap>& lines, const QString& extraName, const QVariantMap& extra) {
    Datasets data;
    // Only the dataset list is used here, so the template name is left empty. The extra record's
    // fields are its own keys.
    for (const auto& [name, fields] : receiptHanding(profile, {}, extraName, extra.keys()).datasets) {
        std::vector<QVariantMap> rows = name == kHeader  ? std::vector<QVariantMap>{header}
                                        : name == kLines ? linesWithAccount(lines)
                                                         : std::vector<QVariantMap>{extra};
        data.emplace_back(name, std::make_shared<report_form::RowsDataset>(fields, std::move(rows)));
    }
    return data;
}

}  // namespace

QStringList headerFields(const ReceiptProfile& profile) {
    QStringList fields = profile.headerColumns;
    // Added only where the profile lacks them, so no field is listed twice: headerColumns that
    // already hold KASAADI gain the other three.
    for (const char* shown : {"KASAADI", "SATICIADI", "SIRKETADI", "Yaziile"}) {
        if (!fields.contains(QLatin1String(shown)))
            fields << QString::fromLatin1(shown);
    }
    return fields;
}

report::TemplateHanding receiptHanding(const ReceiptProfile& profile, const QString& templateFile,
                                       const QString& extraName, const QStringList& extraFields) {
    report::TemplateHanding handing{templatePath(templateFile),
                                    {{kHeader, headerFields(profile)}, {kLines, profile.lineColumns}}};
    // An empty name leaves two datasets, and whatever `extra` holds is then ignored.
    if (!extraName.isEmpty())
        handing.datasets.emplace_back(extraName, extraFields);
    return handing;
}

QWidget* printReceipt(session::FormContext& ctx, QWidget* parent, const ReceiptProfile& profile,
                      const QVariantMap& header, const std::vector<QVariantMap>& lines) {
    return printReceiptOn(ctx, parent, profile, profile.templateFile, header, lines, {}, {});
}

void designReceipt(session::FormContext& ctx, QWidget* parent, const ReceiptProfile& profile,
                   const QVariantMap& header, const std::vector<QVariantMap>& lines) {
    designReceiptOn(ctx, parent, profile, profile.templateFile, header, lines, {}, {});
}

QWidget* printReceiptOn(session::FormContext& ctx, QWidget* parent, const ReceiptProfile& profile,
                        const QString& templateFile, const QVariantMap& header,
                        const std::vector<QVariantMap>& lines, const QString& extraName,
                        const QVariantMap& extra) {
    report::Report report;
    // A failed load is reported and ends the print before any dataset is built; callers must
    // expect the null.
    if (const report::Outcome loaded = report.load(templatePath(templateFile)); !loaded) {
        ctx.prompter().error(loaded.message);
        return nullptr;
    }
    for (const auto& [name, dataset] : datasets(profile, header, lines, extraName, extra))
        report.setDataset(name, dataset);
    report.prepare();
    return report.showPreview(ctx, parent, report::Report::PreviewMode::Modeless);
}

void designReceiptOn(session::FormContext& ctx, QWidget* parent, const ReceiptProfile& profile,
                     const QString& templateFile, const QVariantMap& header,
                     const std::vector<QVariantMap>& lines, const QString& extraName,
                     const QVariantMap& extra) {
    report::DataSources data;
    for (const auto& [name, dataset] : datasets(profile, header, lines, extraName, extra))
        data.add(name, dataset);
    // Unlike the print, a missing template does not stop this: the designer opens empty.
    report_designer::openReportDesigner(ctx, templatePath(templateFile), data, parent,
                                        report_designer::DesignerMode::Modeless,
                                        report_designer::MissingTemplate::OpenEmpty);
}

}  // namespace zitra::receipt_slip
