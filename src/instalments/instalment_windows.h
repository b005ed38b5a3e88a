#pragma once

namespace zitra::session {
class FormRegistry;
}

namespace zitra::instalments {

inline constexpr const char* kSaleWindowClass = "TKREDIGIRIS";
inline constexpr const char* kCollectionWindowClass = "TTAKSITTAHSIL";

// "Taksitli Satış" and "TAHSİLAT GİRİŞİ".
void registerInstalmentForms(session::FormRegistry& registry);

}  // namespace zitra::instalments
