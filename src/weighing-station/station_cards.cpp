/*
 * Puts the short account card, the short stock card and the code windows with the pick lists of
 * both into the form registry of one context. The registration functions of the accounts, stock
 * and code form modules do the work; the code here supplies class names, captions and field lists.
 */
#include "weighing-station/station_cards.h"

#include "accounts/short_account_card_form.h"
#include "code_forms/code_windows.h"
#include "session/form_context.h"
#include "stock/short_stock_card_form.h"
#include "weighing-station/station_forms.h"

namespace zitra::station {

void registerStationCards(session::FormContext& context) {
    session::FormRegistry& registry = context.forms();
    // The station's accounts are new in no particular state: the main program completes them.
    accounts::registerShortAccountCard(registry, {QString::fromLatin1(forms::kAccountCard),
                                                  QStringLiteral("Cari Hesap Tanımı"),
                                                  {{"FIRMAADI", "Cari  Adı / Ünvanı"},
                                                   {"ADRES1", "Adres "},
                                                   {"SEMT", "Semt"},
                                                   {"ILCE", "İlçe"},
                                                   {"SEHIR", "Şehir- İl"},
                                                   {"YETKILI", "Yetkili"},
                                                   {"TELEFON1", "Telefon"},
                                                   {"TELEFON2", "GSM"},
                                                   {"FAX", "Fax"}},
                                                  false});
    stock::registerShortStockCard(
        registry, {QString::fromLatin1(forms::kStockCard), QStringLiteral("Malzeme Kartı"), true});
    // Of the three groups handed over, the first two stay empty; the third carries the account and
    // stock pick lists, in that order.
    code_forms::registerCodeWindows(
        registry, {{}, {}, {accounts::shortAccountPickList(), stock::shortStockPickList()}});
}

}  // namespace zitra::station
