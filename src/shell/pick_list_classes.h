#pragma once

// Class names of the pick lists that other subsystems' windows open through the form registry, a report's
// range boxes among them: the accounts subsystem registers the account lists, cash and bank their own.
namespace zitra::shell {

inline constexpr const char* kAccountPickListClass = "Tfirmag";
inline constexpr const char* kAccountTypeListClass = "Tcarihesaturulistesi";
inline constexpr const char* kAccountGroupListClass = "Tcarihesapgruplistesi";
inline constexpr const char* kRepresentativeListClass = "Tsaticilist";
inline constexpr const char* kRegionListClass = "Tbolgelistesi";
inline constexpr const char* kTradeGroupListClass = "Tticarigruplistesi";
inline constexpr const char* kCashBoxListClass = "TKasalistesi";
inline constexpr const char* kBankListClass = "TBankalistesi";

}  // namespace zitra::shell
