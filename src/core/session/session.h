#pragma once

#include <QVariantMap>
#include <vector>

#include "session/sirket_bilgileri.h"

namespace zitra::session {

// Answer of the shared save/delete/cancel question; Vazgec is preset while the question is shown and is also
// what the exit confirmation leaves behind.
enum class DialogChoice {
    None = 0,
    Kaydet = 1,
    Sil = 2,
    Vazgec = 3,
};

// The state every window of one program run shares: the login state and the few answers that outlive the
// window that gave them. Open requests and picker records are not kept here: each opening builds its own.
struct Session {
    TSirketBilgileri SirketBilgileri;
    // Read and reset by the editors' close and number-change handlers.
    DialogChoice DialogResult = DialogChoice::None;
    // 0 when a unit picker opens, 1 once the user chose a unit.
    int UnitPicked = 0;
    // The document lines copied in any document editor (the data module's line buffer), every column by
    // name; every editor of the family pastes from it.
    std::vector<QVariantMap> LineBuffer;
};

}  // namespace zitra::session
