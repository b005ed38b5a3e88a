#pragma once

#include <QWidget>

#include "session/form_context.h"

namespace zitra::station {

// Class names of the pick lists the station's windows open.
namespace pickers {
inline constexpr const char* kStock = "Tstoklar";
inline constexpr const char* kAccount = "Tcarilistesi";
inline constexpr const char* kBrand = "Tmarkalistesi";
inline constexpr const char* kPackaging = "Tmodellistesi";
inline constexpr const char* kWarehouse = "Tdepolist";
}  // namespace pickers

// The packed-fruit pallet weighing `Thazirmal`. The pallet lists reach it through these calls.
class PackedPalletWindow {
  public:
    virtual ~PackedPalletWindow() = default;
    // "Eski Fiş": the scale is not read and the weights stay as loaded or typed.
    virtual void setStoredMode(bool stored) = 0;
    // Loads the stored pallet of that number as Enter in "GİRİŞ KODU" does; false when there is none.
    virtual bool loadStored(double entryCode) = 0;
};

QWidget* createPackedPalletForm(session::FormContext& context);
void registerPackedPalletForm(session::FormContext& context);

}  // namespace zitra::station
