#pragma once

#include "session/form_context.h"

class QWidget;

namespace zitra::accounts {

// "Hızlı Cari Hesap Tanımı": many new accounts in one grid ("yeni"), a few columns of the existing ones
// corrected in another ("guncelle"). Buttons "kaydet", "sil", "satirSil", "guncelleButton", "cikis".
QWidget* createQuickEntryForm(session::FormContext& ctx);

}  // namespace zitra::accounts
