#include "accounting/chart_pick_lists.h"

#include "accounting/voucher_list.h"
#include "format/masks.h"

namespace zitra::accounting {

namespace {

// Both lists show the indented code, search it or the name as typed in capitals, and keep the chart's order.
code_forms::PickListDefinition chartList(const char* className, const char* caption) {
    code_forms::PickListDefinition d;
    d.className = QString::fromLatin1(className);
    d.caption = QString::fromUtf8(caption);
    d.table = QStringLiteral("hesapplani");
    d.returned = {QStringLiteral("HesapKodu"), QStringLiteral("Aciklama1"), QStringLiteral("DOVIZTURU")};
    d.searchLabel = QStringLiteral("Hesap Adı");
    d.searchColumn = QStringLiteral("Aciklama1");
    d.searchKinds = {{"Aciklama1", "Hesap Adı"}, {"HesapKoduB", "Hesap Kodu"}};
    d.search = code_forms::SearchMode::Locate;
    d.searchInCapitals = true;
    d.order = QStringLiteral("HesapKodu");
    return d;
}

}  // namespace

code_forms::PickListDefinition accountPickList() {
    code_forms::PickListDefinition d = chartList(kAccountPickListClass, "Hesap Planı");
    d.columns = {{"HesapKoduB", "Hesap Kodu"},
                 {"Aciklama1", "Hesap Adı"},
                 {"YerelBakiyeABS", "Bakiye", format::kAmountMask}};
    d.codeColumn = QStringLiteral("HesapKodu");
    // Two fields side by side, the name's focused: the indented code is found only with its leading blanks.
    d.searchKinds.clear();
    d.locateFields = {{QStringLiteral("Edit1"), QStringLiteral("Hesap Adı"), QStringLiteral("Aciklama1")},
                      {QStringLiteral("Edit2"), QStringLiteral("Hesap Kodu"), QStringLiteral("HesapKoduB")}};
    d.filters = {{QStringLiteral("DONEM"), 1}, {QStringLiteral("DONEMKODU"), 1}};
    d.menuFormClass = QString::fromLatin1(kVoucherListClass);
    d.menuFormCaption = QStringLiteral("Muhasebe Hareket Fiş Listesi");
    return d;
}

code_forms::PickListDefinition cardAccountPickList() {
    code_forms::PickListDefinition d = chartList(kCardAccountPickListClass, "Hesap Planı Listesi");
    d.columns = {{"HesapKoduB", "Hesap Kodu"},
                 {"Aciklama1", "Hesap Adı"},
                 {"OzelKod", "Özel Kodu"},
                 {"YerelBakiye", "Bakiye", format::kAmountMask}};
    // A row without a name is no pick: the card takes only a named account.
    d.codeColumn = QStringLiteral("HesapKodu");
    return d;
}

code_forms::CodeWindows chartWindows() {
    code_forms::CodeWindows windows;
    windows.pickLists = {accountPickList(), cardAccountPickList()};
    return windows;
}

}  // namespace zitra::accounting
