/*
 * Builds the kinds half of the packed pallet form and ties its fields and buttons to the window's
 * pick lists. A window makes the buttons first, then passes the same set to
 * attachPackedKindPickers for their action and to packedKindsForm for their place. The packaging
 * button is not placed here, so the window puts it into one of its own rows.
 */
#include "weighing/packed_pallet_parts.h"

#include <QFormLayout>
#include <QLabel>

namespace zitra::weighing {

namespace {

// A form row takes a widget or a layout, so a nested builder is first made into one of these.
void addKindsRow(QFormLayout* form, const PalletFormRow& row) {
    ui::LayoutItem::Value value = row.item.value();
    // `nested` points into `value`, so it must not be used after this assignment.
    if (const auto* nested = std::get_if<std::shared_ptr<ui::Builder>>(&value))
        value = (*nested)->make();
    auto* label = new QLabel(row.caption);
    if (auto* const* widget = std::get_if<QWidget*>(&value))
        form->addRow(label, *widget);
    else if (auto* const* layout = std::get_if<QLayout*>(&value))
        form->addRow(label, *layout);
}

}  // namespace

PackedKindButtons packedKindButtons() {
    // The order follows the members of PackedKindButtons. They share one type, so a swap would
    // compile and open the wrong list.
    return {pickButton(QStringLiteral("palletKindButton")), pickButton(QStringLiteral("crateKindButton")),
            pickButton(QStringLiteral("producerButton")), pickButton(QStringLiteral("subFirmButton")),
            pickButton(QStringLiteral("packagingButton"))};
}

void attachPackedKindPickers(const PalletFields& fields, const PackedKindButtons& buttons,
                             const PackedKindPicks& picks) {
    // The callback is copied into the lambda because `picks` is only a reference and may be gone
    // when a key is pressed. Code and name field share the lambda, but the button is passed once,
    // so that one click opens one list.
    const auto pallet = [stock = picks.stock] { stock("PMALKODU", "PMALADI", "PALETDARA"); };
    const auto crate = [stock = picks.stock] { stock("KMALKODU", "KMALADI", "KASADARA"); };
    attachPicker(fields["PMALKODU"], buttons.pallet, pallet);
    attachPicker(fields["PMALADI"], nullptr, pallet);
    attachPicker(fields["KMALKODU"], buttons.crate, crate);
    attachPicker(fields["KMALADI"], nullptr, crate);
    attachPicker(fields["UFIRMAADI"], buttons.producer,
                 [account = picks.account] { account("UFIRKOD", "UFIRMAADI"); });
    attachPicker(fields["SERTIFIKA"], buttons.subFirm,
                 [account = picks.account] { account(nullptr, "SERTIFIKA"); });
    attachPicker(fields["SATICIADI"], buttons.packaging, picks.packaging);
}

QLayout* packedKindsForm(const PalletFields& fields, const PackedKindButtons& buttons,
                         const std::vector<PalletFormRow>& ownRows, LoadingMarks loading) {
    using namespace ui;
    std::vector<PalletFormRow> rows{
        {QStringLiteral("PALET CİNSİ"), Row{fields["PMALKODU"], buttons.pallet, fields["PMALADI"]}},
        {QStringLiteral("PALET DARA"), fields["PALETDARA"]},
        {QStringLiteral("KASA CİNSİ"), Row{fields["KMALKODU"], buttons.crate, fields["KMALADI"]}},
        {QStringLiteral("KASA DARA"), fields["KASADARA"]},
        {QStringLiteral("ÜRETİCİ FİRMA"), Row{fields["UFIRMAADI"], buttons.producer}},
        {QStringLiteral("ALT FİRMA"), Row{fields["SERTIFIKA"], buttons.subFirm}}};
    rows.insert(rows.end(), ownRows.begin(), ownRows.end());
    const PalletFormRow date{QStringLiteral("YÜKLEME TARİHİ"), fields["YUKLEMETARIHI"]};
    const PalletFormRow number{QStringLiteral("YÜKLEME FİŞ NO"), fields["YUKLEMEFISNO"]};
    // Both loading rows are added either way; the choice only swaps their order.
    rows.push_back(loading == LoadingMarks::DateFirst ? date : number);
    rows.push_back(loading == LoadingMarks::DateFirst ? number : date);
    rows.push_back({QStringLiteral("AÇIKLAMA"), fields["ACIKLAMA"]});
    rows.push_back({QStringLiteral("BARKODU"), fields["BARKODU"]});
    auto* form = new QFormLayout;
    for (const PalletFormRow& row : rows) addKindsRow(form, row);
    return form;
}

}  // namespace zitra::weighing
