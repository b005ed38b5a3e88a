#include "browse/browse_list_form.h"
#include "loading/order_form.h"
#include "session/form_registry.h"
#include "text/source_text.h"

namespace zitra::loading {

namespace {

using text::s;

// "Araç Yükleme Emri": every loading order of the company; the way into the order window. The orders carry
// no type of their own: the list gives them the order's 150 and their date under the names the frame opens
// an editor by.
browse::BrowseListDeclaration orderList() {
    browse::BrowseListDeclaration list;
    list.className = s(kOrderListClass);
    list.caption = s("Araç Yükleme Emri");
    list.rowsStatement =
        s("SELECT *, 150 AS FISTUR, TARIH AS FISTAR FROM n_umemrifis WHERE SIRKOD = ? ORDER BY IDNO");
    list.dateRange = false;
    list.columns = {{s("IDNO"), s("Sıra"), {}},
                    {s("FISNO"), s("İşlem No"), {}},
                    {s("FATNO"), s("Belge No"), {}},
                    {s("TARIH"), s("Tarih"), {}},
                    {s("PARTINO"), s("Parti No"), {}},
                    {s("FIRKOD"), s("Alıcı Kodu"), {}},
                    {s("FIRMAADI"), s("Alıcı Ünvanı"), {}},
                    {s("ADRESI"), s("Alıcı Adresi"), {}},
                    {s("SEHIR"), s("Şehir"), {}},
                    {s("ULKE"), s("Ülke"), {}},
                    {s("SATISSEKLI"), s("Şatış Şekli"), {}},
                    {s("NAKLIYECI"), s("Nakliyeci"), {}},
                    {s("DOVIZTURU"), s("Döv.Türü"), {}},
                    {s("ARACPLAKA"), s("Araç Plaka"), {}},
                    {s("SOFORADI"), s("Şoförün Adı"), {}},
                    {s("SOFORTELEFON"), s("Şoför Telefon"), {}},
                    {s("BASLAMATARIHI"), s("Başlama Tarihi"), {}},
                    {s("BITISTARIHI"), s("Bitiş Tarihi"), {}},
                    {s("ACIKLAMA"), s("Açıklama"), {}}};
    const QString editor = s(kOrderEditorClass);
    list.editors = {{150, editor, nullptr, {}}};
    // A new order starts from the current row's number; the editor proposes its own numbers.
    list.newDocuments = {{s("Ekle"), editor, 150, std::nullopt, true, false, nullptr, s("EkleEmir")}};
    list.exportName = s("YÜKLEME EMİRLERİ LİSTESİ");
    list.doubleClickChanges = true;
    return list;
}

}  // namespace

void registerLoadingOrders(session::FormRegistry& registry) {
    browse::declareListEditors(registry, orderList());
    registry.registerForm(s(kOrderListClass), [](session::FormContext& ctx) -> QWidget* {
        return new browse::BrowseListForm(ctx, orderList());
    });
    registry.registerForm<session::UGFatura_>(
        s(kOrderEditorClass), [](session::FormContext& ctx, const session::UGFatura_* request) {
            return openOrderEditor(ctx, session::orEmpty(request));
        });
}

void refreshOrderList(session::FormContext& ctx) {
    browse::refreshOpenList(ctx, s(kOrderListClass));
}

}  // namespace zitra::loading
