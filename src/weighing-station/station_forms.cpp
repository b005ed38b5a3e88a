/*
 * Registers the station's windows in a context's form registry and opens them by class name;
 * opening looks the class up there, so registration has to come first.
 */
#include "weighing-station/station_forms.h"

#include "session/form_context.h"
#include "weighing-station/packed_pallet_form.h"
#include "weighing-station/pallet_lists.h"
#include "weighing-station/raw_pallet_form.h"
#include "weighing-station/scale_settings_window.h"
#include "weighing-station/slip_list.h"
#include "weighing-station/station_cards.h"
#include "weighing/barcode_lookup.h"

namespace zitra::station {

// The list is built once, on the first call; a class name outside it, even an unknown one, counts
// as made anew.
bool isSingleInstance(const QString& className) {
    static const QStringList single{forms::kPackedPallet, forms::kRawPallets, forms::kSlipList};
    return single.contains(className);
}

// A second request for kRawPallets thus shows the hidden window again, while one for kRawReport
// gives another window beside the first.
QWidget* openStationForm(session::FormContext& context, const QString& className) {
    return isSingleInstance(className) ? context.forms().openKept(className)
                                       : context.forms().open(className);
}

void registerStationForms(session::FormContext& context) {
    registerPackedPalletForm(context);
    registerRawPalletForm(context);
    registerPalletLists(context);
    registerSlipList(context);
    registerScaleSettingsWindow(context);
    registerStationCards(context);
    weighing::registerBarcodeLookup(context.forms(), weighing::LookupCaptions::Station);
}

}  // namespace zitra::station
