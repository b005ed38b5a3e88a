#include "receipt_slip/receipt_print.h"

#include "report/preview_window.h"
#include "report/report.h"
#include "report_designer/report_designer.h"
#include "report_form/rows_dataset.h"

namespace zitra::receipt_slip {

namespace {

QString templatePath(const QString& templateFile) {
    return QStringLiteral("WRAPOR\\") + templateFile;
}

QStringList headerFields(const ReceiptProfile& profile) {
    QStringList fields = profile.headerColumns;
    for (const char* shown : {"KASAADI", "SATICIADI", "SIRKETADI", "Yaziile"}) {
        if (!fields.contains(QLatin1String(shown)))
            fields << QString::fromLatin1(shown);
    }
    return fields;
}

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

report::DataSources sources(const ReceiptProfile& profile, const QVariantMap& header,
                            const std::vector<QVariantMap>& lines, const QString& extraName,
                            const QVariantMap& extra) {
    report::DataSources data;
    data.add(QStringLiteral("stkfist"), std::make_shared<report_form::RowsDataset>(
                                            headerFields(profile), std::vector<QVariantMap>{header}));
    data.add(QStringLiteral("stkdett"),
             std::make_shared<report_form::RowsDataset>(profile.lineColumns, linesWithAccount(lines)));
    if (!extraName.isEmpty())
        data.add(extraName,
                 std::make_shared<report_form::RowsDataset>(extra.keys(), std::vector<QVariantMap>{extra}));
    return data;
}

}  // namespace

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
    if (const report::Outcome loaded = report.load(templatePath(templateFile)); !loaded) {
        ctx.prompter().error(loaded.message);
        return nullptr;
    }
    report.setDataset(
        QStringLiteral("stkfist"),
        std::make_shared<report_form::RowsDataset>(headerFields(profile), std::vector<QVariantMap>{header}));
    report.setDataset(QStringLiteral("stkdett"), std::make_shared<report_form::RowsDataset>(
                                                     profile.lineColumns, linesWithAccount(lines)));
    if (!extraName.isEmpty())
        report.setDataset(extraName, std::make_shared<report_form::RowsDataset>(
                                         extra.keys(), std::vector<QVariantMap>{extra}));
    report.prepare();
    return report.showPreview(ctx, parent, report::Report::PreviewMode::Modeless);
}

void designReceiptOn(session::FormContext& ctx, QWidget* parent, const ReceiptProfile& profile,
                     const QString& templateFile, const QVariantMap& header,
                     const std::vector<QVariantMap>& lines, const QString& extraName,
                     const QVariantMap& extra) {
    report_designer::openReportDesigner(
        ctx, templatePath(templateFile), sources(profile, header, lines, extraName, extra), parent,
        report_designer::DesignerMode::Modeless, report_designer::MissingTemplate::OpenEmpty);
}

}  // namespace zitra::receipt_slip
