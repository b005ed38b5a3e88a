#pragma once

namespace zitra::session {
class FormRegistry;
}

namespace zitra::labour {

inline constexpr const char* kWageSlipListClass = "Tyevmiyefisleri_listesi";

// Registers "Yevmiye Fişleri", the list of the foreman slips' and time sheets' lines.
void registerWageSlipList(session::FormRegistry& registry);

}  // namespace zitra::labour
