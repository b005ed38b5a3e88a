#pragma once

#include <QVariantMap>
#include <QWidget>

#include "session/form_context.h"

namespace zitra::station {

// The raw-fruit pallet barcodes `Taracgirisfisi`. The slip list and the pallet list reach it through these.
class RawPalletWindow {
  public:
    virtual ~RawPalletWindow() = default;
    virtual void setStoredMode(bool stored) = 0;
    // Loads the stored raw pallet of that number as Enter in "GİRİŞ KODU" does; false when there is none.
    virtual bool loadStored(double entryCode) = 0;
    // Fills a new entry from a weighbridge slip (a `kantargiris` row); the slip list raised its flag first.
    virtual void prepareFromSlip(const QVariantMap& slip) = 0;
};

// Asked by the pallet window after a save, delete or close that followed a hand-off.
class SlipListRefresh {
  public:
    virtual ~SlipListRefresh() = default;
    virtual void refreshSlips() = 0;
};

QWidget* createRawPalletForm(session::FormContext& context);
void registerRawPalletForm(session::FormContext& context);

}  // namespace zitra::station
