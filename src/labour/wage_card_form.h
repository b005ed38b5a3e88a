#pragma once

namespace zitra::session {
class FormRegistry;
}

namespace zitra::labour {

// Registers "Yevmiye Kartı- Fiyat Girişi" and its picker "İşlem Türü Listesi".
void registerWageCardForms(session::FormRegistry& registry);

}  // namespace zitra::labour
