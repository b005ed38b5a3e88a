/*
 * Prints the slip's loading plan and opens its template in the designer. Both go through
 * printData(), which joins the slip in memory with pallets, batch figures and collections read
 * from the database, and both pick the template by the number of pallets a row. print() completes
 * the slip first, while designTemplate() takes it as it stands.
 */
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QTableView>

#include "loading/slip_form_window.h"
#include "loading/slip_print.h"
#include "report/report.h"
#include "report_designer/report_designer.h"
#include "session/prompter.h"

namespace zitra::loading::slip_form {

SlipPrint LoadingSlipForm::printData() {
    const PalletSelection batch = selection(text(slip_.header, "PARTINO"));
    SlipPrint print;
    print.header = slip_.header;
    print.rows = slip_.rows;
    print.summary = slip_.summary;
    print.totals = totals_;
    print.pallets = palletTypes(db(), batch);
    // The packaging list is made from print.pallets, so the pallet types have to be read before
    // it.
    print.packaging = packagingList(print.pallets, slip_.summary);
    print.batch = batchSummary(db(), batch, bySize_->isChecked());
    print.collections = collectionLines(db(), user().company, num(slip_.header, "FIRKOD"), date_->date());
    return print;
}

void LoadingSlipForm::print() {
    if (slip_.rows.empty()) {
        prompter().information(QStringLiteral("Ekranda Yazdırılacak Bilgi Yok"));
        return;
    }
    // The summary is priced and the header totalled before printData() copies them, so the preview
    // shows current amounts.
    complete();
    if (number_->text().trimmed().isEmpty()) {
        number_->setFocus();
        return;
    }
    report::Report report;
    if (const report::Outcome loaded = report.load(slipTemplate(design_.perRow)); !loaded) {
        prompter().error(loaded.message);
        return;
    }
    addSlipDatasets(db(), report, printData());
    // The datasets must be in the report before it is prepared, because preparing fills the
    // template from them.
    report.prepare();
    report.showPreview(ctx_, this, report::Report::PreviewMode::Modeless);
}

void LoadingSlipForm::designTemplate() {
    // This report only carries the datasets to the designer; no template is loaded into it and it
    // is never prepared.
    report::Report data;
    addSlipDatasets(db(), data, printData());
    report_designer::openReportDesigner(ctx_, slipTemplate(design_.perRow), data.datasets(), this,
                                        report_designer::DesignerMode::Modeless);
}

}  // namespace zitra::loading::slip_form
