#include "weighbridge-app/gate_cards.h"

#include "accounts/short_account_card_form.h"
#include "code_forms/code_windows.h"
#include "session/form_context.h"
#include "stock/short_stock_card_form.h"
#include "weighbridge-app/weighbridge_forms.h"

namespace zitra::weighbridge {

using code_forms::CodeDefinition;

code_forms::CodeDefinition regionDefinition() {
    CodeDefinition d;
    d.className = QString::fromLatin1(forms::kRegions);
    d.caption = QStringLiteral("Bölge Tanımı");
    d.table = QStringLiteral("bolgetanimi");
    // The office keeps its regions per company (with prices of their own); the gate lists them all, as its
    // tickets do, and writes no company.
    d.everyCompany = true;
    d.codeColumn = QStringLiteral("IDNO");
    d.nameColumn = QStringLiteral("BOLGEADI");
    // The table keeps the user under another name; the gate has no user to write.
    d.userColumn.clear();
    d.nameLabel = QStringLiteral("Adı");
    d.gridColumns = {{"IDNO", "Kodu"}, {"BOLGEADI", "Bölge Adı"}};
    d.openOrder = QStringLiteral("IDNO");
    d.entry = code_forms::EntryStyle::NameFirst;
    // The slips keep the region's number; the database hands out a number once, so no usage check is needed.
    d.codeRule = code_forms::CodeRule::ByDatabase;
    d.nameCase = code_forms::NameCase::AsTyped;
    d.deleteCaption = QStringLiteral("Sil ");
    d.messages.emptyName = QStringLiteral("Adı Alanı Boş");
    return d;
}

code_forms::CodeDefinition sellerDefinition() {
    CodeDefinition d;
    d.className = QString::fromLatin1(forms::kSellers);
    d.caption = QStringLiteral("Satıcı Tanımı");
    d.table = QStringLiteral("satici");
    d.nameLabel = QStringLiteral("Adı");
    d.gridColumns = {{"KODU", "Kodu"}, {"ADI", "Adı"}};
    d.openOrder = QStringLiteral("KODU");
    d.entry = code_forms::EntryStyle::NameFirst;
    d.codeRule = code_forms::CodeRule::Next;
    d.nameCase = code_forms::NameCase::AsTyped;
    d.deleteCaption = QStringLiteral("Sil ");
    d.messages.emptyName = QStringLiteral("Adı Alanı Boş");
    // A new seller takes the highest code + 1, so a deleted seller's code would pass to the next one.
    d.usages = {
        {QStringLiteral("firma"), {QStringLiteral("SATICIKODU")}, {}, QStringLiteral("cari kartlar")}};
    return d;
}

namespace {

accounts::ShortAccountCardDeclaration accountCard() {
    return {QString::fromLatin1(forms::kAccountCard),
            QStringLiteral("Cari Hesap Tanımı"),
            {{"HESAPTURU", "Hesap Türü"},
             {"FIRMAADI", "Cari  Adı / Ünvanı"},
             {"ADRES1", "Adres "},
             {"SEMT", "Semt"},
             {"ILCE", "İlçe"},
             {"SEHIR", "Şehir- İl"},
             {"ULKE", "Ülke"},
             {"POSTAKODU", "Posta Kodu"},
             {"YETKILI", "Yetkili"},
             {"TELEFON1", "Telefon"},
             {"FAX", "Fax"},
             {"TELEFON2", "GSM"}},
            true};
}

}  // namespace

void registerGateCards(session::FormContext& context) {
    session::FormRegistry& registry = context.forms();
    code_forms::registerCodeWindows(registry, {{regionDefinition(), sellerDefinition()}, {}, {}});
    accounts::registerShortAccountCard(registry, accountCard());
    stock::registerShortStockCard(
        registry, {QString::fromLatin1(forms::kStockCard), QStringLiteral("Malzeme Tanımı"), false});
}

}  // namespace zitra::weighbridge
