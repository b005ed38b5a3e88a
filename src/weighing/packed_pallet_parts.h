#pragma once

#include <QLayout>
#include <QPushButton>
#include <QString>
#include <functional>
#include <vector>

#include "ui/layout_builder.h"
#include "weighing/pallet_form_parts.h"

namespace zitra::weighing {

// The pick buttons of the packed pallet's kinds half, as both packed pallet windows show them.
struct PackedKindButtons {
    QPushButton* pallet;
    QPushButton* crate;
    QPushButton* producer;
    QPushButton* subFirm;
    QPushButton* packaging;
};
PackedKindButtons packedKindButtons();

// The window's pick lists behind the kinds half: a stock card into its code, name and tare columns, an
// account into its code (none: the name alone) and name columns, a packaging type.
struct PackedKindPicks {
    std::function<void(const char* code, const char* name, const char* tare)> stock;
    std::function<void(const char* code, const char* name)> account;
    std::function<void()> packaging;
};
// F11, a double-click or the button beside them: pallet and crate kind (code or name), producer, sub-firm and
// packaging.
void attachPackedKindPickers(const PalletFields& fields, const PackedKindButtons& buttons,
                             const PackedKindPicks& picks);

// A row of a pallet window's form: its caption and what stands beside it.
struct PalletFormRow {
    QString caption;
    ui::LayoutItem item;
};

enum class LoadingMarks { DateFirst, NumberFirst };

// The packed pallet's kinds half, as both packed pallet windows show it: pallet kind and tare, crate kind and
// tare, producer and sub-firm, then the window's own rows, the loading marks in the window's order, the
// remark and the barcode.
QLayout* packedKindsForm(const PalletFields& fields, const PackedKindButtons& buttons,
                         const std::vector<PalletFormRow>& ownRows, LoadingMarks loading);

}  // namespace zitra::weighing
