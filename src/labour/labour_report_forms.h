#pragma once

namespace zitra::session {
class FormRegistry;
}

namespace zitra::labour {

// Registers "Çavuş Yevmiye Toplamları" and "Puantaj Rapuru".
void registerLabourReports(session::FormRegistry& registry);

}  // namespace zitra::labour
