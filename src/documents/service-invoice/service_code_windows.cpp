/*
 * Describes, purely as data, the window that maintains service groups and the two lists from which
 * a group or a service card is picked. Each function fills one definition, and
 * serviceCodeWindows() hands them over together; nothing is opened or queried here. The
 * definitions refer to other windows by class name, so those texts must agree with the names the
 * windows carry.
 */
#include "documents/service-invoice/service_code_windows.h"

#include "format/masks.h"

namespace zitra::documents {

namespace {

// A group still named by cards may go: the cards then show no group and are saved with none.
code_forms::CodeDefinition groupDefinition() {
    code_forms::CodeDefinition d;
    d.className = QStringLiteral("Thizmetgrup");
    d.caption = QStringLiteral("Hizmet Grup Tanımı");
    d.table = QStringLiteral("gruphizmet");
    d.codeLabel = QStringLiteral("Kodu");
    d.nameLabel = QStringLiteral("Grup Adı");
    d.gridColumns = {{"KODU", "Kodu"}, {"ADI", "Grup Adı"}};
    d.openOrder = QStringLiteral("KODU");
    d.entry = code_forms::EntryStyle::CodeFirst;
    d.codeRule = code_forms::CodeRule::Typed;
    d.nameCase = code_forms::NameCase::TurkishUpper;
    d.offerUndo = true;
    d.deleteCaption = QStringLiteral("Sil ");
    d.messages.emptyCode = QStringLiteral("Kodu Alanı Boş");
    d.messages.emptyName = QStringLiteral("Açıklama Alanı Boş");
    // The same two roles that may change a stored service card.
    d.deleteRoles = {QStringLiteral("S"), QStringLiteral("A")};
    return d;
}

code_forms::PickListDefinition groupPickList() {
    code_forms::PickListDefinition d;
    d.className = QStringLiteral("Thizmetgrupl");
    d.caption = QStringLiteral("Hizmet  Grup Listesi");
    d.table = QStringLiteral("gruphizmet");
    d.columns = {{"ADI", "Grup Adı"}};
    d.searchLabel = QStringLiteral("Grup Adı");
    d.searchInCapitals = true;
    // Has to equal the className in groupDefinition(), the window in which a new group is entered.
    d.addFormClass = QStringLiteral("Thizmetgrup");
    d.rereadOnActivate = true;
    return d;
}

// The list opens on the first hundred active cards by name; a search by code also finds the others.
code_forms::PickListDefinition servicePickList() {
    code_forms::PickListDefinition d;
    d.className = QStringLiteral("Thizmlerlist");
    d.caption = QStringLiteral("Hizmet Kartları Listesi");
    d.table = QStringLiteral("hizmetkarti");
    d.columns = {{"KODU", "Hizmet Kodu"},
                 {"ADI", "Hizmet Adı"},
                 {"BIRIM", "Birim"},
                 {"KDV", "KDV"},
                 {"SFIYAT1TEMP", "Satış Fiyatı", format::kPriceMask},
                 {"ALISFIYAT", "Alış Fiyatı", format::kPriceMask}};
    // What a pick hands to its caller, which differs from the columns shown: BARKODU and OZELKODU
    // are returned without being displayed, while ALISFIYAT is displayed but not returned.
    d.returned = {"KODU",        "ADI",     "BIRIM",    "KDV",       "BARKODU",  "OZELKODU",
                  "URETICIKODU", "SFIYAT1", "GRUPKODU", "GRUPKODU1", "GRUPKODU2"};
    d.searchLabel = QStringLiteral("Aranacak Bilgi");
    d.searchKeys = {QStringLiteral("ADI")};
    d.searchKinds = {{"ADI", "Adı"}, {"KODU", "Kodu"}};
    // saveServiceCard() writes "Aktif" into RENK_KODU at each save, so a card saved in the card
    // window passes this filter.
    d.openFilters = {{QStringLiteral("RENK_KODU"), QStringLiteral("Aktif")}};
    d.openLimit = 100;
    // Filters by the group code that the cards hold in GRUPKODU, with the groups taken from
    // gruphizmet.
    d.groupMenu = code_forms::PickListDefinition::GroupMenu{
        QStringLiteral("Grup Filtre"), QStringLiteral("gruphizmet"), QStringLiteral("GRUPKODU"),
        QStringLiteral("Grup Filtre İptal")};
    // The same text as kServiceCardClass, written out here; a change to one needs the other
    // changed as well.
    d.addFormClass = QStringLiteral("Thizmetkartitanimi");
    d.rereadOnActivate = true;
    d.searchInNavy = true;
    d.searchInCapitals = true;
    d.escapeResult = code_forms::PickResult::No;
    // Several cards picked at once give the invoice one line each.
    d.basket = code_forms::PickListDefinition::Basket{QStringLiteral("Aktarım Listesine Ekle"),
                                                      QKeySequence(Qt::Key_F1)};
    return d;
}

}  // namespace

code_forms::CodeWindows serviceCodeWindows() {
    // The braces fill the members of CodeWindows in order: the group window, an empty second
    // member, then both pick lists.
    return {{groupDefinition()}, {}, {groupPickList(), servicePickList()}};
}

}  // namespace zitra::documents
