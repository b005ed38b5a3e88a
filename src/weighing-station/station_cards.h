#pragma once

namespace zitra::session {
class FormContext;
}

namespace zitra::station {

// Registers the station's account card `Tcarihesap`, its five-column stock card `Tstokf` and the account and
// stock lists its windows pick from, in the station's own form registry.
void registerStationCards(session::FormContext& context);

}  // namespace zitra::station
