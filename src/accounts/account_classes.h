#pragma once

// Class names by which other windows open the account windows and pick lists through the form registry.
namespace zitra::accounts {

inline constexpr const char* kAccountCardClass = "Tfirmaf";
inline constexpr const char* kAccountPickListClass = "Tfirmag";
inline constexpr const char* kQuickEntryClass = "Thizlicari";
inline constexpr const char* kNeighbourhoodClass = "Tmahaletanimlari";
inline constexpr const char* kStatementClass = "TCarihesapesktresi";
inline constexpr const char* kMovementsClass = "Tcarhareket";
inline constexpr const char* kAccountTypeListClass = "Tcarihesaturulistesi";
inline constexpr const char* kAccountGroupListClass = "Tcarihesapgruplistesi";
inline constexpr const char* kRepresentativeListClass = "Tsaticilist";
inline constexpr const char* kTrackingClass = "Ttaksitkart";
inline constexpr const char* kAccountCardsClass = "Tcarihesaplar";
inline constexpr const char* kDebitNoteListClass = "Tborcdekontlistesi";
inline constexpr const char* kCreditNoteListClass = "Talacakdekontlistesi";
inline constexpr const char* kInstalmentSaleClass = "TKREDIGIRIS";
inline constexpr const char* kPlanListClass = "Todemeplanilistesi";
inline constexpr const char* kPlanEditorClass = "Todemeplanigiris";
inline constexpr const char* kPosSalesClass = "TPOSSATIS";
inline constexpr const char* kRetailSlipClass = "TPERAKENDESATISYENI";
inline constexpr const char* kServiceCheckClass = "Tborcalacaklistesi";

}  // namespace zitra::accounts
