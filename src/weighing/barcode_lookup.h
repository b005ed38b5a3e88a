#pragma once

#include <QWidget>

#include "session/form_context.h"

namespace zitra::weighing {

inline constexpr const char* kBarcodeLookupClass = "Tbarkodsorgu";

// Which program's copy: the station's reads "SERTİFİKA/ BÖLGE" and "YÜKLEME / PAKETLEME TARİHİ".
enum class LookupCaptions { MainProgram, Station };

// The pallet barcode query "BARKOD SORGULAMA": one pallet of the login company by its barcode, read-only.
QWidget* createBarcodeLookup(session::FormContext& context, LookupCaptions captions);
void registerBarcodeLookup(session::FormRegistry& registry, LookupCaptions captions);

}  // namespace zitra::weighing
