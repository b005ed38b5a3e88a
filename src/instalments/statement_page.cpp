/*
 * Lays out two grids, the statement rows above and the totals in a group box below, and refills
 * both on request. The constructor builds the models before the views that show them. A request
 * passes two checks on the typed text, then reads rows and totals together in one call, so both
 * grids come from the same reading. A refused text or a failed reading ends in a message and the
 * old contents stay.
 */
#include "instalments/statement_page.h"

#include <QGroupBox>
#include <QTableView>
#include <QVBoxLayout>

#include "accounts/listing_model.h"
#include "db/database.h"
#include "format/date_text.h"
#include "instalments/instalment_collection.h"
#include "instalments/instalment_statement.h"
#include "report_form/listing_guard.h"
#include "session/form_context.h"
#include "text/source_text.h"

namespace zitra::instalments {

namespace {

using text::s;

// The key ISARET is also what the row tint reads, so renaming it here alone would leave the
// colouring tied to the old name.
std::vector<accounts::GridColumn> statementColumns() {
    return {{"TARIH", "Tarih"},
            {"BELGENO", "Belge No"},
            {"FISNO", "Fiş No"},
            {"VADETARIHI", "Vade Tarihi"},
            {"ISLEMTURU", "İşlem"},
            {"ACIKLAMA", "Açıklama"},
            {"BORC", "Borç", true},
            {"ALACAK", "Alacak", true},
            {"BAKIYE", "Bakiye", true},
            {"DURUM", "(B/A)"},
            {"DBORC", "Döv.Borç", true},
            {"DALACAK", "Döv.Alacak", true},
            {"DBAKIYE", "Döv.Bakiye", true},
            {"DTURU", "Döv.Türü"},
            {"TURU", "Türü"},
            {"BNO", "Belge"},
            {"SIRA", "Sıra"},
            {"SAAT", "Saat"},
            {"DNO", "Belge 1"},
            {"ISARET", "İşaret"}};
}

std::vector<accounts::GridColumn> totalColumns() {
    return {{"DOVIZCINSI", "Türü"},
            {"BORC", "Borç", true},
            {"ALACAK", "Alacak", true},
            {"BAKIYE", "Bakiye", true},
            {"DURUM", "(B/A)"}};
}

}  // namespace

StatementPage::StatementPage(session::FormContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
    rows_ = new accounts::ListingModel(statementColumns(), false, this);
    // Down payments and instalment collections stand out in light yellow.
    rows_->setRowTint([](const QVariantMap& row) {
        // A row without ISARET converts to 0 and falls through to the default QColor, which is
        // invalid and stands for no tint.
        return row.value(s("ISARET")).toInt() == 3 ? QColor(255, 255, 155) : QColor();
    });
    totals_ = new accounts::ListingModel(totalColumns(), false, this);
    rowGrid_ = accounts::makeListingGrid(s("DBGrid2"), rows_, this);
    totalGrid_ = accounts::makeListingGrid(s("cxGrid5"), totals_, this);
    // Created without a parent: adding it to the page's layout below hands it to the page, and
    // totalGrid_ moves from the page into this box the same way.
    auto* sums = new QGroupBox(s("Toplamlar"));
    auto* sumsLayout = new QVBoxLayout(sums);
    sumsLayout->addWidget(totalGrid_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(rowGrid_, 3);
    layout->addWidget(sums, 1);
}

void StatementPage::showStatement(const QString& customerText) {
    if (customerText.trimmed().isEmpty()) {
        ctx_.prompter().information(s("Cari Kodunu Boş Geçemezsiniz!!!"));
        return;
    }
    // Text that is not a plain positive number, such as "12a" or "0", gives no code and stops
    // here, before the database is touched.
    const std::optional<double> customer = customerCode(customerText);
    if (!customer) {
        ctx_.prompter().information(s("Firma Kaydı Bulunamadı !"));
        return;
    }
    const auto& login = ctx_.sirketBilgileri();
    try {
        // Both lists are complete before either model changes, so an exception from the reading
        // cannot leave new rows beside old totals.
        InstalmentStatement statement =
            instalmentStatement(*ctx_.database(), login.SIRKOD, *customer, ctx_.clock().today());
        rows_->setRows(std::move(statement.rows));
        totals_->setRows(std::move(statement.totals));
    } catch (const std::exception& failure) {
        report_form::tellListingFailure(ctx_.prompter(), failure);
        return;
    }
    // Selects the last row of the statement; without the check an empty one would ask for row -1.
    if (rows_->rowCount() > 0)
        rowGrid_->selectRow(rows_->rowCount() - 1);
    if (totals_->rowCount() > 0)
        totalGrid_->selectRow(0);
}

}  // namespace zitra::instalments
