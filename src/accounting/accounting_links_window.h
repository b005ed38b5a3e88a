#pragma once

namespace zitra::session {
class FormRegistry;
}

namespace zitra::accounting {

inline constexpr const char* kAccountingLinksClass = "Tmuhbaglati";

// "Muhasebe Bağlantı Ayarları": the pages of the links between the other work and the accounts, which hold
// no settings yet; it reads and writes nothing.
void registerAccountingLinksWindow(session::FormRegistry& registry);

}  // namespace zitra::accounting
