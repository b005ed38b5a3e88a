#pragma once

#include <QWidget>

#include "session/form_context.h"

namespace zitra::weighing {

inline constexpr const char* kPalletEntryClass = "Thazirmal";

// The main program's packed-fruit pallet weighing "MEYVE  TARTIM İŞLEMİ": the gross weight is typed. The
// pallet list reaches it through these calls.
class PalletEntryWindow {
  public:
    virtual ~PalletEntryWindow() = default;
    // "Eski Fiş": tare and net stay as loaded or typed.
    virtual void setStoredMode(bool stored) = 0;
    // Loads the stored pallet of that number as Enter in "GİRİŞ KODU" does; false when there is none.
    virtual bool loadStored(double entryCode) = 0;
    // "Ekle" on the window already shown: a stored pallet it holds gives way to a new one, a new pallet
    // being typed stays.
    virtual void offerNewPallet() = 0;
};

QWidget* createPalletEntryWindow(session::FormContext& context);

}  // namespace zitra::weighing
