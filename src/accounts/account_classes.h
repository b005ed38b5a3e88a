#pragma once

// Class names by which other windows open the account windows through the form registry (the pick lists
// are named in shell/pick_list_classes.h, for subsystems that do not link this one).
namespace zitra::accounts {

inline constexpr const char* kAccountCardClass = "Tfirmaf";
inline constexpr const char* kQuickEntryClass = "Thizlicari";
inline constexpr const char* kNeighbourhoodClass = "Tmahaletanimlari";
inline constexpr const char* kStatementClass = "TCarihesapesktresi";
inline constexpr const char* kMovementsClass = "Tcarhareket";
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
