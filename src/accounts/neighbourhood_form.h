#pragma once

#include "session/form_context.h"

class QWidget;

namespace zitra::accounts {

// "Mahalle Tanımı": neighbourhoods by province and district. Object names: "ilKodu", "ilce", "mahalle",
// "grid", buttons "kaydet", "sil", "cikis".
QWidget* createNeighbourhoodForm(session::FormContext& ctx);

}  // namespace zitra::accounts
