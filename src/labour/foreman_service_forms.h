#pragma once

namespace zitra::session {
class FormRegistry;
}

namespace zitra::labour {

inline constexpr const char* kServiceReportClass = "Tservisdokumu";

// Registers "Çavuş Servis  Giriş Onay" and "Çavuş Servis Rapuru".
void registerForemanServiceForms(session::FormRegistry& registry);

}  // namespace zitra::labour
