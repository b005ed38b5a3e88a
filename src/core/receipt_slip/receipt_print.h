#pragma once

#include <QStringList>
#include <QVariantMap>
#include <QWidget>
#include <vector>

#include "receipt_slip/receipt_profile.h"
#include "report/handed_templates.h"
#include "session/form_context.h"

namespace zitra::receipt_slip {

// Prints the receipt on screen from its template in WRAPOR: the header as `stkfist`, the lines as `stkdett`.
// Nothing is stored. Gives the preview window (modeless), or null when the template could not be read.
QWidget* printReceipt(session::FormContext& ctx, QWidget* parent, const ReceiptProfile& profile,
                      const QVariantMap& header, const std::vector<QVariantMap>& lines);
// Opens the designer on the same template with the same records.
void designReceipt(session::FormContext& ctx, QWidget* parent, const ReceiptProfile& profile,
                   const QVariantMap& header, const std::vector<QVariantMap>& lines);

// The same on another template of WRAPOR, with one more one-row record (`extraName` holding `extra`; none
// when the name is empty).
QWidget* printReceiptOn(session::FormContext& ctx, QWidget* parent, const ReceiptProfile& profile,
                        const QString& templateFile, const QVariantMap& header,
                        const std::vector<QVariantMap>& lines, const QString& extraName,
                        const QVariantMap& extra);
void designReceiptOn(session::FormContext& ctx, QWidget* parent, const ReceiptProfile& profile,
                     const QString& templateFile, const QVariantMap& header,
                     const std::vector<QVariantMap>& lines, const QString& extraName,
                     const QVariantMap& extra);

// The fields of the header record `stkfist`: the profile's header columns and the names the windows show
// beside them (the cash box's, the representative's, the company's and the total in words).
QStringList headerFields(const ReceiptProfile& profile);

// What the print and the design above hand a template of WRAPOR (named as the windows name it): `stkfist`
// of headerFields(), `stkdett` of the profile's line columns and, when `extraName` is set, that one-row
// record of `extraFields`. The prints build their datasets from this very list.
report::TemplateHanding receiptHanding(const ReceiptProfile& profile, const QString& templateFile,
                                       const QString& extraName = {}, const QStringList& extraFields = {});

}  // namespace zitra::receipt_slip
