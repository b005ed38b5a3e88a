/*
 * Shows one band's properties as a form and reports a change as a whole band. load() copies the
 * band into value_ and fills the fields from it; a change in a field runs emitEdit(), which reads
 * the fields back over value_ and sends the result out with edited(). While code rather than the
 * user writes to the fields, loading_ holds emitEdit() back. The panel never touches the template
 * itself, only its own copy of the band.
 */
#include "report_designer/band_panel.h"

#include "report_designer/panel_fields.h"
#include "ui/layout_builder.h"

namespace zitra::report_designer {

using report::BandType;

// load() looks a type up in this list by its name, not by its enum value, so the order here may
// differ from the enum's.
QStringList bandTypeNames() {
    QStringList names;
    for (BandType type : {BandType::Title, BandType::PageHeader, BandType::ColumnHeader,
                          BandType::GroupHeader, BandType::MasterData, BandType::DetailData,
                          BandType::GroupFooter, BandType::Summary, BandType::PageFooter})
        names << report::bandTypeName(type);
    return names;
}

BandPanel::BandPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("bandPanel"));
    const auto changed = [this] { emitEdit(); };
    type_ = choiceField(this, QStringLiteral("bandType"), bandTypeNames(), changed);
    name_ = textField(this, QStringLiteral("bandName"), changed);
    height_ = numberField(this, QStringLiteral("bandHeight"), 2000, 1, changed);
    height_->setMinimum(0);
    canGrow_ = checkField(this, QStringLiteral("Büyüyebilir"), QStringLiteral("bandCanGrow"), changed);
    condition_ = textField(this, QStringLiteral("bandCondition"), changed);
    dataset_ = editableChoice(this, QStringLiteral("bandDataset"), {}, changed);
    master_ = textField(this, QStringLiteral("bandMaster"), changed);
    masterField_ = textField(this, QStringLiteral("bandMasterField"), changed);
    detailField_ = textField(this, QStringLiteral("bandDetailField"), changed);
    break_ = textField(this, QStringLiteral("bandBreak"), changed);
    group_ = textField(this, QStringLiteral("bandGroup"), changed);
    using namespace ui;
    Column{Form{"Tür",        type_,   br,
                "Adı",        name_,   br,
                "Yükseklik",  height_, br,
                canGrow_,     br,      "Yazdırma Koşulu",
                condition_,   br,      "Veri Kümesi",
                dataset_,     br,      "Ana Bant",
                master_,      br,      "Ana Alan",
                masterField_, br,      "Detay Alan",
                detailField_, br,      "Grup Kırılımı",
                break_,       br,      "Grup Başlığı",
                group_},
           st}
        .attachTo(this);
    // Ends the construction state: loading_ starts out true, and this call clears it and leaves
    // the panel disabled until a band is loaded.
    load(nullptr);
}

void BandPanel::setDatasetNames(const QStringList& names) {
    loading_ = true;
    // Clearing the list also loses the current text, so it is kept here and put back below, even
    // when the new names do not include it.
    const QString current = dataset_->currentText();
    dataset_->clear();
    // The blank first entry lets the user pick no dataset.
    dataset_->addItem(QString());
    dataset_->addItems(names);
    dataset_->setCurrentText(current);
    loading_ = false;
}

void BandPanel::load(const report::Band* band) {
    loading_ = true;
    setEnabled(band != nullptr);
    // The copy also carries what the form does not show, such as the band's objects, so they go
    // out unchanged with the next edit.
    value_ = band ? *band : report::Band();
    // An unlisted name gives index -1, which becomes 0 and shows the first type.
    type_->setCurrentIndex(std::max<int>(0, bandTypeNames().indexOf(report::bandTypeName(value_.type))));
    name_->setText(value_.name);
    height_->setValue(value_.height);
    canGrow_->setChecked(value_.canGrow);
    condition_->setText(value_.printCondition);
    dataset_->setCurrentText(value_.dataset);
    master_->setText(value_.master);
    masterField_->setText(value_.masterField);
    detailField_->setText(value_.detailField);
    break_->setText(value_.breakExpression);
    group_->setText(value_.group);
    loading_ = false;
}

void BandPanel::emitEdit() {
    if (loading_ || !isEnabled())
        return;
    // A text that names no band type leaves the loaded type in place.
    value_.type = report::bandTypeFromName(type_->currentText()).value_or(value_.type);
    value_.name = name_->text();
    value_.height = height_->value();
    value_.canGrow = canGrow_->isChecked();
    value_.printCondition = condition_->text();
    value_.dataset = dataset_->currentText();
    value_.master = master_->text();
    value_.masterField = masterField_->text();
    value_.detailField = detailField_->text();
    value_.breakExpression = break_->text();
    value_.group = group_->text();
    emit edited(value_);
}

}  // namespace zitra::report_designer
