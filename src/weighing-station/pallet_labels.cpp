/*
 * Fills the station's label templates with pallet records and picks, per form context, the output
 * that prints or previews them. Both prepare functions keep one order: load the template, hand
 * over the dataset under each name that label reads, then prepare. Sending the prepared report out
 * is left to the caller, through the output looked up for its context.
 */
#include "weighing-station/pallet_labels.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include "report/template_xml.h"
#include "weighing/pallet_label.h"

namespace zitra::station {

namespace {

class RealLabelOutput : public LabelOutput {
  public:
    report::Outcome print(report::Report& report) override { return report.print(); }
    void preview(report::Report& report, session::FormContext& context, QWidget* parent) override {
        report.showPreview(context, parent, report::Report::PreviewMode::Modeless);
    }
};

// Keyed by the context's address and holding plain pointers, so neither side is owned: an entry
// has to be removed before its output or its context goes away.
QHash<const session::FormContext*, LabelOutput*>& outputs() {
    static QHash<const session::FormContext*, LabelOutput*> map;
    return map;
}

// The copies delivered with the program, by file name.
QString builtInCopy(const QString& fileName) {
    // Backslashes become slashes first, because QFileInfo splits on them only on Windows:
    // "WRAPOR\depoetiketi.fr3" gives "depoetiketi.fr3" on every platform.
    const QString name = QFileInfo(QString(fileName).replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName();
    if (name.compare(QLatin1String("depoetiketi.fr3"), Qt::CaseInsensitive) == 0)
        return QStringLiteral(":/station/depoetiketi.fr3");
    return QStringLiteral(":/station/hazirmal.fr3");
}

}  // namespace

LabelOutput& labelOutput(const session::FormContext& context) {
    static RealLabelOutput real;
    LabelOutput* output = outputs().value(&context);
    return output ? *output : real;
}

void setLabelOutput(const session::FormContext& context, LabelOutput* output) {
    if (output)
        outputs().insert(&context, output);
    else
        outputs().remove(&context);
}

void loadLabel(report::Report& report, const QString& fileName) {
    if (report.load(fileName))
        return;
    QFile copy(builtInCopy(fileName));
    if (copy.open(QIODevice::ReadOnly))
        report.setTemplate(report::parseTemplate(copy.readAll()));
}

const QStringList& rawLabelDatasets() {
    static const QStringList names{QStringLiteral("kantargiris")};
    return names;
}

const QStringList& packedLabelDatasets() {
    static const QStringList names{weighing::kPackedLabelDataset, QStringLiteral("kantargiris")};
    return names;
}

report::TemplateHanding rawLabelHanding() {
    return weighing::palletLabelHanding(kRawLabel, rawLabelDatasets());
}

report::TemplateHanding packedLabelHanding(const QString& fileName) {
    return weighing::palletLabelHanding(fileName, packedLabelDatasets());
}

bool prepareRawLabels(report::Report& report, const std::vector<weighing::PalletRecord>& rows) {
    // Checked before loading, so with no rows the report is left untouched.
    if (rows.empty())
        return false;
    loadLabel(report, kRawLabel);
    const auto dataset = weighing::palletDataset(rows);
    for (const QString& name : rawLabelDatasets()) report.setDataset(name, dataset);
    return report.prepare();
}

bool preparePackedLabel(report::Report& report, const QString& fileName,
                        const weighing::PalletRecord& pallet) {
    loadLabel(report, fileName);
    const auto dataset = weighing::palletDataset({pallet});
    // One single-row dataset goes in under both names, so a template reading either one finds the
    // same pallet.
    for (const QString& name : packedLabelDatasets()) report.setDataset(name, dataset);
    return report.prepare();
}

}  // namespace zitra::station
