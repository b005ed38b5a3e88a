// The cash screens paying and collecting single cheques, declared on the cheques' paper screen frame.
#include "cash/cheque_screens.h"

#include "cheques/cheque_screens.h"
#include "format/masks.h"
#include "session/form_registry.h"
#include "text/source_text.h"

namespace zitra::cash {

namespace {

using cheques::ChequeField;
using cheques::ChequePickDeclaration;
using cheques::ChequeProfile;
using cheques::ChequeScreenDeclaration;
using format::kAmountMask;
using text::s;

// A column list from Latin-1 names.
QStringList allKeysOf(const char* first, std::initializer_list<const char*> rest) {
    // Passing the first name apart from the rest means a list cannot be built empty. The order
    // given is kept: "FISTUR" with {"FISNO", "SIRA"} gives FISTUR, FISNO, SIRA. Names must stay
    // within Latin-1, so one with ş, ğ or ı cannot go through here.
    QStringList list{QString::fromLatin1(first)};
    for (const char* column : rest) list << QString::fromLatin1(column);
    return list;
}

}  // namespace

// A row is keyed by CEKNO alone, which leaves FISNO free to be editable; the two cekdetay profiles
// have FISNO in their key and keep it out of their editable lists. No ledger members are set: this
// profile names an account card total, chequesPaid, where the other two name a ledger type and
// account columns.
const ChequeProfile& endorsedCheques() {
    // Built on the first call and kept until the program ends, so the address that the picker and
    // the screen store stays valid and is the same for both. Members must be named in the order
    // the struct declares them; one left out takes its default.
    static const ChequeProfile profile{
        .table = QStringLiteral("carihesabacekdetay"),
        .types = {},
        .keyColumns = {QStringLiteral("CEKNO")},
        .editable =
            allKeysOf("MAKBUZNO", {"FISNO", "FISTAR", "FIRADI", "VADETARIHI", "BANKAKODU", "BANKAADI",
                                   "ODEMEYERI", "DOVIZTUTAR", "DOVIZTURU", "TAHSILTARIHI", "ACIKLAMA"}),
        .doneState = s("ÖDENDİ"),
        .undoneState = s("PORTFÖYDE"),
        .accountTotal = &ledger::AccountCardMove::chequesPaid};
    return profile;
}

// Shares its table with ownCheques(); the two type lists have no number in common, so a row cannot
// belong to both profiles. The ledger account is read from FIRKOD and FIRADI, which bankScreen()
// captions as bank code and bank name. ledgerDebit is the opposite of the one in ownCheques().
const ChequeProfile& bankCheques() {
    static const ChequeProfile profile{
        .table = QStringLiteral("cekdetay"),
        .types = {100, 101},
        .keyColumns = allKeysOf("FISTUR", {"FISNO", "SIRA"}),
        .editable =
            allKeysOf("MAKBUZNO", {"FISTAR", "FIRADI", "VADETARIHI", "BANKAADI", "ODEMEYERI", "CEKSAHIBI",
                                   "DOVIZTUTAR", "DOVIZTURU", "TAHSILTARIHI", "ACIKLAMA"}),
        .doneState = s("TAHSİL EDİLDİ"),
        .undoneState = s("PORTFÖYDE"),
        .ledgerType = QStringLiteral("42"),
        .ledgerAccount = QStringLiteral("FIRKOD"),
        .ledgerAccountName = QStringLiteral("FIRADI"),
        .ledgerDebit = true};
    return profile;
}

// The ledger account comes from BANKAKODU and BANKAADI here, not from FIRKOD as in bankCheques().
// BANKAKODU is shown on the screen but is not editable, unlike in endorsedCheques(). DURUM and
// IADETARIHI are editable in this profile alone.
const ChequeProfile& ownCheques() {
    static const ChequeProfile profile{
        .table = QStringLiteral("cekdetay"),
        .types = {26},
        .keyColumns = allKeysOf("FISTUR", {"FISNO", "SIRA"}),
        .editable =
            allKeysOf("MAKBUZNO", {"FISTAR", "FIRADI", "VADETARIHI", "BANKAADI", "ODEMEYERI", "DOVIZTUTAR",
                                   "DOVIZTURU", "TAHSILTARIHI", "ACIKLAMA", "DURUM", "IADETARIHI"}),
        .doneState = s("ÖDENDİ"),
        .undoneState = s("ÖDENMEMİŞ"),
        .ledgerType = QStringLiteral("41"),
        .ledgerAccount = QStringLiteral("BANKAKODU"),
        .ledgerAccountName = QStringLiteral("BANKAADI"),
        .ledgerDebit = false};
    return profile;
}

namespace {

// The field name is read as Latin-1 while the caption goes through s(), as captions carry Turkish
// letters. The flag picks the mask: col("TUTAR", "Tutar", true) gets kAmountMask, col("CEKNO",
// "Çek No") an empty one.
browse::BrowseColumn col(const char* field, const char* caption, bool amount = false) {
    return {QString::fromLatin1(field), s(caption), amount ? kAmountMask : QString()};
}

// stateItems and stateValues pair up by position and must change together: the second item,
// "Tahsil Edilen Çekler", goes with T. The other two pickers have no third item like "Tümü".
// className must stay equal to the pickerClass in endorsedScreen().
ChequePickDeclaration endorsedPicker() {
    return {.className = QStringLiteral("Tciroedilmisceklistesi"),
            .caption = s("Ciro Edilen Çeklerin Listesi"),
            .profile = &endorsedCheques(),
            .columns = {col("FISTAR", "Tarih"), col("VADETARIHI", "Vade Tarihi"), col("CEKNO", "Çek No"),
                        col("FIRKOD", "Cari Kodu"), col("FIRADI", "Cari Ünvanı"), col("TUTAR", "Tutar", true),
                        col("DOVIZTUTAR", "Döv.Tutar", true), col("DOVIZTURU", "Döviz Türü"),
                        col("DURUM", "Durumu"), col("TAHSILTARIHI", "Tahsil Tarihi"),
                        col("BANKAKODU", "Banka Kodu"), col("BANKAADI", "Banka Adı"),
                        col("Ceksahibi", "Çek Sahibi"), col("ACIKLAMA", "Açıklama")},
            .stateCaption = QStringLiteral("Filtre"),
            .stateItems = {s("Portföydeki Çekler"), s("Tahsil Edilen Çekler"), s("Tümü")},
            .stateValues = {QStringLiteral("B"), QStringLiteral("T"), QString()},
            .exactSearch = true,
            .searchLabel = s("Çek Arama"),
            .order = QStringLiteral("FISTAR")};
}

// className is repeated as the pickerClass of bankScreen(). FIRKOD and FIRADI are captioned as
// account code and title in this list but as bank code and name on that screen, so a caption
// changed in one place does not carry to the other.
ChequePickDeclaration bankPicker() {
    return {.className = QStringLiteral("Tbankaceklistesi"),
            .caption = s("Bankada Bekleyen Müşteri Çek Tahsilatı"),
            .profile = &bankCheques(),
            .columns = {col("FISNO", "İşlem No"), col("FISTAR", "Tarih"), col("VADETARIHI", "Vade Tarihi"),
                        col("MAKBUZNO", "Makbuz No"), col("CEKNO", "Çek No"), col("FIRKOD", "Cari Kodu"),
                        col("FIRADI", "Ünvanı"), col("TUTAR", "Tutar", true),
                        col("DOVIZTUTAR", "Döviz Tutar", true), col("DOVIZTURU", "Döviz"),
                        col("TAHSILTARIHI", "Tahsil Tarihi"), col("BANKAADI", "Banka Adı"),
                        col("ACIKLAMA", "Açıklama"), col("CEKSAHIBI", "Çek Sahibi")},
            .stateCaption = QStringLiteral("Filtre"),
            .stateItems = {s("Portföydeki Çekler"), s("Tahsil Edilen Çekler")},
            .stateValues = {QStringLiteral("B"), QStringLiteral("T")},
            .exactSearch = true,
            .searchLabel = s("Çek Arama"),
            .order = QStringLiteral("FISTAR")};
}

// FIRADI appears twice, as "Ünvanı" and as "Kime Verildi", so a field name alone does not identify
// a column of this list. searchKinds pairs a caption with a column, such as "Çek No" with CEKNO;
// the other two pickers set exactSearch and give no kinds.
ChequePickDeclaration ownPicker() {
    return {
        .className = QStringLiteral("TCekcikislistesi"),
        .caption = s("Firma Çekleri (Kendi Çekimiz)"),
        .profile = &ownCheques(),
        .columns = {col("FISTAR", "Tarih"), col("MAKBUZNO", "Makbuz"), col("TURADI", "Türü"),
                    col("CEKNO", "Çek No"), col("FIRKOD", "Cari Kodu"), col("FIRADI", "Ünvanı"),
                    col("TUTAR", "Tutar", true), col("DURUM", "Durum"),
                    col("DOVIZTUTAR", "Döviz Tutar", true), col("DOVIZTURU", "Döviz"),
                    col("VADETARIHI", "Vade Tarihi"), col("TAHSILTARIHI", "Tahsil Tarihi"),
                    col("BANKAADI", "Banka Adı"), col("CEKSAHIBI", "Çek Sahibi"), col("ACIKLAMA", "Açıklama"),
                    col("FIRADI", "Kime Verildi")},
        .stateCaption = s("Çek Türü"),
        .stateItems = {s("Bekleyen Çekler"), s("Ödenen Çekler")},
        .stateValues = {QStringLiteral("B"), QStringLiteral("T")},
        .exactSearch = false,
        .searchLabel = s("Aranacak Bilgi"),
        .searchKinds = {{s("Cari Adi"), QStringLiteral("FIRADI")}, {s("Çek No"), QStringLiteral("CEKNO")}},
        .order = QStringLiteral("FISTAR")};
}

// The fields of the screens that pay a cheque to an account.
std::vector<ChequeField> accountChequeFields() {
    // An entry is column, caption and object name. The numbers in the object names do not follow
    // the order of the entries (DBEdit6 is first, DBEdit2 seventh), so a moved entry must keep its
    // own name. endorsedScreen() and ownScreen() both call this, and a change here reaches both.
    return {{"MAKBUZNO", "Bordro No", "DBEdit6"},     {"FISNO", "İşlem No", "DBEdit7"},
            {"FISTAR", "Tarihi", "DBEdit8"},          {"FIRKOD", "Cari Kodu", "DBEdit9"},
            {"FIRADI", "Cari Ünvanı", "DBEdit10"},    {"VADETARIHI", "Vade Tarihi", "DBEdit11"},
            {"BANKAKODU", "Banka Kodu", "DBEdit2"},   {"BANKAADI", "Banka  Adı", "DBEdit1"},
            {"ODEMEYERI", "Ödeme Yeri", "DBEdit12"},  {"TUTAR", "Tutar", "DBEdit13"},
            {"DOVIZTUTAR", "Döviz Tutar", "DBEdit3"}, {"DOVIZTURU", "Döviz Türü", "DBEdit4"},
            {"ACIKLAMA", "Açıklama", "DBRichEdit1"}};
}

// dxButton6 is the new button here but the list button on the other two screens, so these names
// cannot be copied from one declaration to another.
ChequeScreenDeclaration endorsedScreen() {
    return {
        .className = QStringLiteral("Tciroedilenceklerinodemesi"),
        .caption = s("Cari Hesaba Çıkılan Çeklerin Ödemesi"),
        .profile = &endorsedCheques(),
        .pickerClass = QStringLiteral("Tciroedilmisceklistesi"),
        .fields = accountChequeFields(),
        .dateCaption = s("Ödeme Tarihi"),
        .payText = s("Öde/Kayıt"),
        .cancelText = s("Ödeme İptal"),
        .listText = s("Çek Listesi"),
        .listButton = QStringLiteral("dxButton4"),
        .newButton = QStringLiteral("dxButton6"),
        .alreadyDoneMessage = s("Bu Çek ödenmiş işlem yapamazsınız işlem yapmak için iptal etmeniz gerekir!"),
        .cancelQuestion = s("Çek Ödenmiş İptal Etmek İstiyormusunuz ?")};
}

// The field list differs from accountChequeFields(): FIRKOD and FIRADI are captioned as the bank,
// and CEKSAHIBI is there in place of BANKAKODU, which matches the editable columns of
// bankCheques(). No other screen here sets stateBeforeDate or emptyDateWarnsFirst.
ChequeScreenDeclaration bankScreen() {
    return {.className = QStringLiteral("TBankadancektahsilati"),
            .caption = s("Bankada Bekleyen Müşteri Çek Tahsilatı"),
            .profile = &bankCheques(),
            .pickerClass = QStringLiteral("Tbankaceklistesi"),
            .fields = {{"MAKBUZNO", "Bordro No", "DBEdit6"},
                       {"FISNO", "İşlem No", "DBEdit7"},
                       {"FISTAR", "Tarihi", "DBEdit8"},
                       {"FIRKOD", "Banka Kodu", "DBEdit9"},
                       {"FIRADI", "Banka Adı", "DBEdit10"},
                       {"VADETARIHI", "Vade Tarihi", "DBEdit11"},
                       {"BANKAADI", "Banka  Adı", "DBEdit1"},
                       {"ODEMEYERI", "Ödeme Yeri", "DBEdit12"},
                       {"CEKSAHIBI", "Çekin Sahibi", "DBEdit2"},
                       {"TUTAR", "Tutar", "DBEdit13"},
                       {"DOVIZTUTAR", "Döviz Tutar", "DBEdit3"},
                       {"DOVIZTURU", "Döviz Türü", "DBEdit4"},
                       {"ACIKLAMA", "Açıklama", "DBRichEdit1"}},
            .dateCaption = s("Tahsil Tarihi"),
            .payText = QStringLiteral("Tahsil"),
            .cancelText = s("Çek Tahsil iptal"),
            .listText = QStringLiteral("Bordro Listesi"),
            .listButton = QStringLiteral("dxButton6"),
            .newButton = QStringLiteral("dxButton3"),
            .alreadyDoneMessage =
                s("Bu Çek Tahsil Edilmiş İşlem yapamazsınız işlem yapmak için İptal etmeniz lazım!"),
            .cancelQuestion = s("Çek Tahsil Edilmiş İptal Etmek İstiyormusunuz ?"),
            .stateBeforeDate = true,
            .emptyDateWarnsFirst = true};
}

// This is the one screen here with returnGroup set, and its profile is the one that lets DURUM and
// IADETARIHI be edited, so look at both when changing either.
ChequeScreenDeclaration ownScreen() {
    return {
        .className = QStringLiteral("Tfirmacektahsilgirisi"),
        .caption = s("Çek Ödeme Çıkışı"),
        .profile = &ownCheques(),
        .pickerClass = QStringLiteral("TCekcikislistesi"),
        .fields = accountChequeFields(),
        .dateCaption = s("Ödeme Tarihi"),
        .payText = s("Ödeme "),
        .cancelText = s("Çek Ödeme / İade"),
        .listText = s("Çek Listesi"),
        .listButton = QStringLiteral("dxButton6"),
        .newButton = QStringLiteral("dxButton3"),
        .alreadyDoneMessage = s("Bu Çek Ödenmiş İşlem yapamazsınız işlem yapmak için İptal etmeniz lazım!"),
        .cancelQuestion = s("Çek Ödenmiş İptal Etmek İstiyormusunuz ?"),
        .dateEnterPays = false,
        .newNeedsNumber = false,
        .returnGroup = true};
}

}  // namespace

// The declarations in these lists end with their loop, while the profiles they point to are
// statics and live on. A screen names its picker by class name, not by pointer, so neither loop
// needs an object made by the other.
void registerChequeScreens(session::FormRegistry& registry) {
    for (const ChequeScreenDeclaration& screen : {endorsedScreen(), bankScreen(), ownScreen()})
        cheques::registerChequeScreen(registry, screen);
    for (const ChequePickDeclaration& picker : {endorsedPicker(), bankPicker(), ownPicker()})
        cheques::registerChequePicker(registry, picker);
}

}  // namespace zitra::cash
