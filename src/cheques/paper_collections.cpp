// The customer cheque collected into a cash box and the own note paid, on the paper screen frame.
#include "cheques/cheque_screens.h"
#include "format/masks.h"
#include "session/form_registry.h"
#include "text/source_text.h"

namespace zitra::cheques {

namespace {

using text::s;
using text::words;

// A customer cheque of the portfolio collected: the customer's card counts it among its collected cheques and
// keeps its cheque balance beside them. Neither the amount nor the customer may be edited here, so a
// cancellation takes back exactly what the collection added.
const ChequeProfile& customerCheques() {
    // Held as a function-local static because the screen declaration and the number picker both
    // keep its address, so the object must outlive them. The number column is left unset here,
    // which numberedPicker reads as a cheque. TUTAR and FIRKOD are absent from the editable list
    // on purpose: adding either would let a cancellation take back a different amount, or from a
    // different account, than the collection booked.
    static const ChequeProfile profile{
        .table = s("cekdetay"),
        .types = {27},
        .keyColumns = words("FISTUR FISNO SIRA"),
        .editable = words("MAKBUZNO FISTAR FIRADI VADETARIHI BANKAKODU BANKAADI ODEMEYERI DOVIZTUTAR "
                          "DOVIZTURU TAHSILTARIHI KASAKODU"),
        .doneState = s("TAHSİL EDİLDİ"),
        .undoneState = s("PORTFÖYDE"),
        .accountTotal = &ledger::AccountCardMove::chequesCollected,
        .chequeBalance = ledger::ChequeBalance::Follows,
        .cashBoxRequired = true,
        .clearedOnCancel = words("TAHSILTARIHI IADETARIHI KASAKODU")};
    return profile;
}

// An own note carried into the year, paid: the supplier's card counts it among its paid notes.
const ChequeProfile& ownNotes() {
    // Static for the same reason as the cheque profile: its address is kept. SENETNO as the number
    // column is what makes numberedPicker show note numbers and headings. The type list is empty
    // and the key carries MAKBUZNO, where the customer cheque names type 27 and is keyed by three
    // columns, so a key list cannot be copied from one profile to the other.
    static const ChequeProfile profile{
        .table = s("firmasenetdetay"),
        .number = s("SENETNO"),
        .types = {},
        .keyColumns = words("FISTUR FISNO MAKBUZNO SIRA"),
        .editable = words("FISTAR FIRADI VADETARIHI DOVIZTURU DOVIZTUTAR TAHSILTARIHI KASAKODU ACIKLAMA"),
        .doneState = s("ÖDENDİ"),
        .undoneState = s("PORTFÖYDE"),
        .accountTotal = &ledger::AccountCardMove::notesPaid,
        .clearedOnCancel = words("TAHSILTARIHI IADETARIHI KASAKODU")};
    return profile;
}

// Without the amount flag the column gets an empty mask, so text and dates carry no number format.
browse::BrowseColumn shown(const char* field, const char* caption, bool amount = false) {
    return {s(field), s(caption), amount ? format::kAmountMask : QString()};
}

// The papers one typed number names, whatever their state, when several carry it.
ChequePickDeclaration numberedPicker(const char* className, const char* caption,
                                     const ChequeProfile& profile) {
    // The comparison is made against SENETNO alone: ownNotes gives "SENETNO", while
    // customerCheques, which sets no number, falls to "CEKNO". A profile with a third number
    // column would also be shown as a cheque until this test is extended.
    const char* number = profile.number == QLatin1String("SENETNO") ? "SENETNO" : "CEKNO";
    // The declaration stores the profile's address, not a copy, so the reference passed in has to
    // be one of the static profiles and not a temporary.
    return {.className = s(className),
            .caption = s(caption),
            .profile = &profile,
            .columns = {shown("FISTAR", "Tarih"), shown("FISNO", "İşlem No"), shown("MAKBUZNO", "Bordro No"),
                        shown(number, profile.number == QLatin1String("SENETNO") ? "Senet No" : "Çek No"),
                        shown("FIRKOD", "Cari Kodu"), shown("FIRADI", "Cari Ünvanı"),
                        shown("TUTAR", "Tutar", true), shown("VADETARIHI", "Vade Tarihi"),
                        shown("DURUM", "Durum"), shown("TAHSILTARIHI", "Tahsil Tarihi")},
            .exactSearch = true,
            .order = s("FISTAR")};
}

// A field entry is a column, its caption and the name of its control on the form. The
// numberPickerClass text must equal the class name registerPaperCollections gives the cheque
// picker, since the two are tied by this string and the compiler cannot notice a difference in
// spelling.
ChequeScreenDeclaration chequeCollection() {
    return {.className = s("TMustericektahsilgirisi"),
            .caption = s("Müsteri Çek Tahsilatı  Girişi"),
            .profile = &customerCheques(),
            .pickerClass = s("Tmsutericeklistesi"),
            .fields = {{"FISNO", "İşlem No", "DBEdit7"},
                       {"MAKBUZNO", "Bordro No", "DBEdit6"},
                       {"FISTAR", "Tarihi", "DBEdit8"},
                       {"FIRKOD", "Cari Kodu", "DBEdit9"},
                       {"FIRADI", "Cari Ünvanı", "DBEdit10"},
                       {"VADETARIHI", "Vade Tarihi", "DBEdit11"},
                       {"BANKAKODU", "Banka Kodu", "DBEdit2"},
                       {"BANKAADI", "Banka  Adı", "DBEdit1"},
                       {"ODEMEYERI", "Ödeme Yeri", "DBEdit12"},
                       {"DOVIZTURU", "Döviz Türü", "DBEdit4"},
                       {"DOVIZTUTAR", "Döviz Tutar", "DBEdit3"},
                       {"TUTAR", "Tutar", "DBEdit13"}},
            .dateCaption = s("Tahsil Tarihi"),
            .payText = s("Kaydet"),
            .cancelText = s("Tahsil / İade"),
            .listText = s("Çek Listesi"),
            .listButton = s("dxButton6"),
            .newButton = s("dxButton3"),
            .alreadyDoneMessage =
                s("Bu Çek Tahsil Edilmiş İşlem yapamazsınız işlem yapmak için İptal etmeniz lazım!"),
            .cancelQuestion = s("Çek Tahsil Edilmiş İptal Etmek İstiyormusunuz ?"),
            .dateEnterPays = false,
            .numberPickerClass = s("Tmustericeknolistesi"),
            .cashBox = true,
            .noCashBox = s("Kasa Kodunu Boş Geçmezsiniz")};
}

// This screen spells out settings the cheque screen leaves at their defaults, such as
// newNeedsNumber, numberEdit, cancelOfUnpaidClears and listEmptiesNumber, along with its own
// messages for a missing number or date. A changed default in ChequeScreenDeclaration therefore
// reaches the cheque screen but not this one.
ChequeScreenDeclaration ownNotePayment() {
    return {.className = s("TfirmaSenetodemegirisi"),
            .caption = s("Firma Senet  Ödeme  Girişi"),
            .profile = &ownNotes(),
            .pickerClass = s("TSenetcikislistesi"),
            .fields = {{"FISNO", "İşlem No", "DBEdit7"},
                       {"MAKBUZNO", "Bordro No", "DBEdit6"},
                       {"FISTAR", "Tarihi", "DBEdit8"},
                       {"FIRKOD", "Cari Kodu", "DBEdit9"},
                       {"FIRADI", "Cari Ünvanı", "DBEdit10"},
                       {"VADETARIHI", "Vade Tarihi", "DBEdit11"},
                       {"DOVIZTURU", "Döviz Türü", "DBEdit4"},
                       {"DOVIZTUTAR", "Döviz Tutar", "DBEdit3"},
                       {"TUTAR", "Tutar", "DBEdit13"},
                       {"ACIKLAMA", "Açıklama", "DBRichEdit1"}},
            .dateCaption = s("Ödeme Tarihi"),
            .payText = s("Kaydet"),
            .cancelText = s("Tahsil İptali"),
            .listText = s("Senet Listesi"),
            .listButton = s("dxButton6"),
            .newButton = s("dxButton3"),
            .alreadyDoneMessage =
                s("Bu Senet Ödenmiş  İşlem yapamazsınız işlem yapmak için İptal etmeniz lazım!"),
            .cancelQuestion = s("Senet Ödenmiş Ödeme İşlemini  İptal Etmek İstiyormusunuz ?"),
            .dateEnterPays = false,
            .newNeedsNumber = false,
            .numberEdit = s("Edit2"),
            .numberCaption = s("Senet No"),
            .needNumber = s("Senet No Girmelisiniz"),
            .notFound = s("Senet Kaydı Bulunamadı"),
            .emptyDate = s("Ödeme Tarihi boş geçilemez.!"),
            .payWithoutNumber = s("Ekranda Kayıt edilecek Bilgi Yok"),
            .numberPickerClass = s("Tfirmasenetnolistesi"),
            .cashBox = true,
            .cancelOfUnpaidClears = false,
            .listEmptiesNumber = true};
}

}  // namespace

// Two screens and the two number pickers they refer to are registered together. A screen and its
// picker get the same profile object, so both work on the same table, cekdetay or firmasenetdetay.
void registerPaperCollections(session::FormRegistry& registry) {
    registerChequeScreen(registry, chequeCollection());
    registerChequeScreen(registry, ownNotePayment());
    // The class name here is the other end of chequeCollection's numberPickerClass, so rename both
    // together.
    registerChequePicker(registry,
                         numberedPicker("Tmustericeknolistesi", "Müşteri Çek Listesi", customerCheques()));
    // Paired in the same way with ownNotePayment's numberPickerClass.
    registerChequePicker(registry,
                         numberedPicker("Tfirmasenetnolistesi", "Firma  Senet Listesi", ownNotes()));
}

}  // namespace zitra::cheques
