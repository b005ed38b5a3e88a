// The pick lists of the portfolio papers and of the notes by state.
#include "cheques/cheque_forms.h"

#include "text/source_text.h"

namespace zitra::cheques {

using text::s;

// The notes of one kind by account name, in the state chosen ("Portföyde Olan Senetler" at first): the
// own-note payment and customer note collection take the chosen note's number.
namespace {

// The representative's notes still open in the portfolio, more than a kuruş left on them.
bool openInPortfolio(const QVariantMap& row) {
    // A row whose KALAN is null or not a number reads as 0 here and so fails the test.
    return row.value(s("TIP")).toString() == QLatin1String("B") && row.value(s("KALAN")).toDouble() > 1;
}

}  // namespace

// Takes the definition built by notesByState and overrides only its search parts and the
// narrowing. Columns, filters, order and the state choice stay as set there, so a change in
// notesByState shows in this list too.
code_forms::PickListDefinition customerNotesByState() {
    // 29 becomes the fixed FISTUR filter, and the last text captions the choice whose TIP value is
    // "T".
    code_forms::PickListDefinition list =
        notesByState("TSenetgirislistesi", "Müşteri Senet Listesi", 29, "Tahsil Edilenler Senetler");
    // The account name narrows the list's own rows; the number is found by "Ara".
    list.searchKinds.clear();
    // Only the label changes: searchColumn is still FIRADI from notesByState.
    list.searchLabel = s("Cari Hesap Ara");
    // Appended after SENETNO, FISNO, SIRA and TIP, which notesByState has already set; an
    // assignment here would lose those four.
    list.returned << s("SATICIKODU");
    list.exactFind =
        code_forms::PickListDefinition::ExactFind{s("Senet No Ara"), s("Ara"), s("Tüm Senetler")};
    // The predicate is stored as a plain function pointer, so it can hold no state and must decide
    // from the row alone.
    list.lookupNarrow = code_forms::PickListDefinition::LookupNarrow{s("Müşteri Temsilcisi"), s("SATICID"),
                                                                     s("SATICIKODU"), &openInPortfolio};
    return list;
}

// The three state captions pair by position with the TIP values B, T and I: doneCaption is the
// second, so choosing it selects "T". Reordering one list without the other would show the wrong
// notes under a caption.
code_forms::PickListDefinition notesByState(const char* className, const char* caption, double kind,
                                            const char* doneCaption) {
    // One mask for TUTAR, ALINAN and KALAN, so the three amounts of a note read alike.
    const QString amount = s("###,##0.#0");
    // Designated initializers must follow the order in which PickListDefinition declares its
    // members; a new entry has to go in at its own place.
    return {.className = s(className),
            .caption = s(caption),
            .table = s("senetdetay"),
            .columns = {{s("FISTAR"), s("Tarih")},
                        {s("FISNO"), s("Fiş No")},
                        {s("SENETNO"), s("Senet No")},
                        {s("VADETARIHI"), s("Vade Tarihi")},
                        {s("FIRKOD"), s("Cari Kodu")},
                        {s("FIRADI"), s("Cari Ünvanı")},
                        {s("TUTAR"), s("Tutar"), amount},
                        {s("ALINAN"), s("Alınan"), amount},
                        {s("KALAN"), s("Kalan"), amount},
                        {s("SATICIADI"), s("Müşteri Temsilcisi")},
                        {s("TAHSILTARIHI"), s("Tahsil Tarihi")},
                        {s("DURUM"), s("Durum")},
                        {s("ACIKLAMA"), s("Açıklama")}},
            .returned = {s("SENETNO"), s("FISNO"), s("SIRA"), s("TIP")},
            .searchLabel = s("Ara"),
            .searchColumn = s("FIRADI"),
            .codeColumn = s("SENETNO"),
            .order = s("FIRADI"),
            .filters = {{s("FISTUR"), kind}},
            .searchKinds = {{s("FIRADI"), s("Cari Hesap Ara")}, {s("SENETNO"), s("Senet No Ara")}},
            .stateChoice = code_forms::PickListDefinition::StateChoice{
                s("TIP"),
                {s("Portföyde Olan Senetler"), s(doneCaption), s("İptal Edilen Senetler")},
                {s("B"), s("T"), s("I")}}};
}

// Unlike the note lists this one offers no state choice: TIP "B" is a fixed filter beside FISTUR
// 27. Among the returned columns BANKAKODU, FISNO, SIRA, TIP and FISTUR have no grid column, so
// removing them as unseen would take them from the caller.
code_forms::PickListDefinition portfolioChequeList() {
    // The order is left empty, where the note lists sort by FIRADI. The FISTUR filter holds a
    // number and the TIP filter a text.
    return {.className = s("Tmsutericeklistesi"),
            .caption = s("Müşteri Çek Listesi"),
            .table = s("cekdetay"),
            .columns = {{s("FISTAR"), s("Tarih")},
                        {s("MAKBUZNO"), s("Makbuz")},
                        {s("TURADI"), s("Türü")},
                        {s("CEKNO"), s("Çek No")},
                        {s("FIRKOD"), s("Cari Kodu")},
                        {s("FIRADI"), s("Ünvanı")},
                        {s("TUTAR"), s("Tutar"), s("###,##0.#0")},
                        {s("DURUM"), s("Durum")},
                        {s("DOVIZTUTAR"), s("Döviz Tutar"), s("###,##0.#0")},
                        {s("DOVIZTURU"), s("Döviz")},
                        {s("VADETARIHI"), s("Vade Tarihi")},
                        {s("TAHSILTARIHI"), s("Tahsil Tarihi")},
                        {s("BANKAADI"), s("Banka Adı")},
                        {s("CEKSAHIBI"), s("Çek Sahibi")},
                        {s("ACIKLAMA"), s("Açıklama")}},
            .returned = {s("CEKNO"), s("TUTAR"), s("DOVIZTUTAR"), s("VADETARIHI"), s("BANKAKODU"),
                         s("BANKAADI"), s("DOVIZTURU"), s("FISNO"), s("SIRA"), s("FIRADI"), s("CEKSAHIBI"),
                         s("TIP"), s("FISTUR")},
            .searchLabel = s("Aranacak Bilgi"),
            .searchColumn = s("FIRADI"),
            .codeColumn = s("CEKNO"),
            .order = {},
            .filters = {{s("FISTUR"), 27}, {s("TIP"), s("B")}},
            .searchKinds = {{s("FIRADI"), s("Cari Adi")}, {s("CEKNO"), s("Çek No")}}};
}

}  // namespace zitra::cheques
