#pragma once

#include <QString>
#include <QWidget>

namespace zitra::session {
class FormContext;
}

namespace zitra::station {

// Class names of the station's windows in its form registry.
namespace forms {
inline constexpr const char* kBarcodeLookup = "Tbarkodsorgu";
inline constexpr const char* kPackedPallet = "Thazirmal";
inline constexpr const char* kPackedList = "Thazirmalefisleri";
inline constexpr const char* kPackedReport = "Thazirmalraporu";
inline constexpr const char* kRawPallets = "Taracgirisfisi";
inline constexpr const char* kRawList = "Ttartifisleri";
inline constexpr const char* kRawReport = "Tmeyvekalite";
inline constexpr const char* kSlipList = "Tfiyatonay";
inline constexpr const char* kAccountCard = "Tcarihesap";
inline constexpr const char* kStockCard = "Tstokf";
inline constexpr const char* kPortSettings = "Tportayalari";
}  // namespace forms

// The two pallet windows and the slip list are made once and only hidden when closed; every other window
// is made anew at each request.
bool isSingleInstance(const QString& className);

// Opens the window of the class as its kind wants: null when the class is not registered.
QWidget* openStationForm(session::FormContext& context, const QString& className);

// Registers every window the station has.
void registerStationForms(session::FormContext& context);

}  // namespace zitra::station
