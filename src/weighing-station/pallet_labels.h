#pragma once

#include <QWidget>
#include <memory>
#include <vector>

#include "report/report.h"
#include "session/form_context.h"
#include "weighing/pallet_label.h"

namespace zitra::station {

// Where the station's labels go. Raw-fruit labels print at once on the printer their template names (else
// the default queue); packed-fruit labels show in the preview. Tests put a recorder in its place.
class LabelOutput {
  public:
    virtual ~LabelOutput() = default;
    virtual report::Outcome print(report::Report& report) = 0;
    virtual void preview(report::Report& report, session::FormContext& context, QWidget* parent) = 0;
};

LabelOutput& labelOutput(const session::FormContext& context);
// Null puts the real output back.
void setLabelOutput(const session::FormContext& context, LabelOutput* output);

// The label file beside the program, or the compiled-in copy delivered with the program when the file is
// missing or unreadable.
void loadLabel(report::Report& report, const QString& fileName);

inline const QString kRawLabel = QStringLiteral("WRAPOR\\depoetiketi.fr3");
inline const QString kPackedLabel = weighing::kPackedLabelFile;
inline const QString kPackedTicket = QStringLiteral("WRAPOR\\Kantargiris.fr3");

// The names each label reads the pallet under: a raw pallet's label "kantargiris"; a packed pallet's label
// "hazirmal2", also "kantargiris" for the shared ticket.
const QStringList& rawLabelDatasets();
const QStringList& packedLabelDatasets();
// What the raw pallets' label and a packed pallet's label or ticket are handed.
report::TemplateHanding rawLabelHanding();
report::TemplateHanding packedLabelHanding(const QString& fileName);

// Prepares one label per raw pallet ("kantargiris"); false when there is nothing to print.
bool prepareRawLabels(report::Report& report, const std::vector<weighing::PalletRecord>& rows);
// Prepares a packed pallet's label from `fileName` ("hazirmal2", also as "kantargiris" for the shared
// ticket).
bool preparePackedLabel(report::Report& report, const QString& fileName,
                        const weighing::PalletRecord& pallet);

}  // namespace zitra::station
