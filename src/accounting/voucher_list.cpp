/*
 * Declares the voucher list as data, one statement with its columns, search fields, editors and
 * new-document entries, and leaves showing it to the generic browse list form. voucherList builds
 * that declaration from a login, whose period and period code go in as row parameters.
 * registerVoucherList uses it in two ways: at once with a blank login, for the editors alone, and
 * again whenever the form is created, with the login of that form's context.
 */
#include "accounting/voucher_list.h"

#include "format/masks.h"
#include "session/form_registry.h"
#include "text/source_text.h"

namespace zitra::accounting {

using text::s;

namespace {

// The "Ekle" entries, kinds 10 to 80.
const char* const kNewVoucherEntries[] = {"Açılış Fişi",       "Tahsil Fişi", "Tediye Fişi",
                                          "Mahsup Fişi",       "Özel Fiş",    "Kur Farkı Fişi",
                                          "Eflasyon Muh.Fişi", "Kapanış Fişi"};

}  // namespace

browse::BrowseListDeclaration voucherList(const session::TSirketBilgileri& login) {
    browse::BrowseListDeclaration d;
    d.className = QString::fromLatin1(kVoucherListClass);
    d.opening = session::Opening::Maximised;
    d.caption = s("Muhasebe Fişleri");
    d.dateRange = false;
    // The user and the kind are joined so that a voucher whose creator left the company, or whose kind has
    // no name, is still listed: it still posts.
    d.rowsStatement =
        s("SELECT f.SIRKOD, f.FISTUR, f.FISTAR, f.FISNO, f.YEVMIYENO, f.BELGENO, k.ADI AS ISLEMTURU, f.BORC, "
          "f.BORCDVZ, f.DOVIZTURU, f.DOVIZKUR, f.ACIKLAMA, u.ADI AS KULLANICI FROM muhasebefis f "
          "LEFT JOIN muhasebekodlari k ON k.KODU = f.FISTUR "
          "LEFT JOIN `user` u ON u.SIRKOD = f.SIRKOD AND u.KODU = f.KULLANICIKODU "
          "WHERE f.SIRKOD = ? AND f.DONEM = ? AND f.DONEMKODU = ? ORDER BY f.FISTAR, f.FISTUR, f.FISNO");
    d.rowsParameters = {login.DONEM, login.DONEMKODU};
    const QString& amount = format::kAmountMask;
    d.columns = {{"FISTAR", s("Tarih")},
                 {"FISNO", s("Fiş No")},
                 {"YEVMIYENO", s("Yevmiye No")},
                 {"BELGENO", s("Belge No")},
                 {"ISLEMTURU", s("İşlem Türü")},
                 {"BORC", s("Tutar"), amount},
                 {"BORCDVZ", s("Döviz Tutar"), amount},
                 {"DOVIZTURU", s("Döviz Türü")},
                 {"DOVIZKUR", s("Döviz Kuru"), amount},
                 {"ACIKLAMA", s("Açıklama")},
                 {"KULLANICI", s("Kullanıcı Adı")}};
    d.searchLabel = s("Fiş No");
    d.searchField = s("FISNO");
    d.secondSearchLabel = s("Yevmiye No");
    d.secondSearchField = s("YEVMIYENO");
    const QString editor = QString::fromLatin1(kVoucherEditorClass);
    // The position in kNewVoucherEntries decides the kind: index 0 gives 10, index 7 gives 80. The
    // entries must therefore stay in kind order, and the bound of 8 has to follow the length of
    // the array. All kinds share one editor class.
    for (int i = 0; i < 8; ++i) {
        const double kind = 10.0 * (i + 1);
        d.editors.push_back({kind, editor, nullptr});
        d.newDocuments.push_back(
            {s(kNewVoucherEntries[i]), editor, kind, std::nullopt, false, false, nullptr});
    }
    d.exportName = s("MUHASEBE FİŞLERİ");
    return d;
}

void registerVoucherList(session::FormRegistry& registry) {
    // The editors are the same whoever logs in.
    browse::declareListEditors(registry, voucherList(session::TSirketBilgileri{}));
    // The declaration is built inside the factory, so each form gets the period of its own
    // context; the blank one used above for the editors carries no period to list.
    registry.registerForm(QString::fromLatin1(kVoucherListClass), [](session::FormContext& ctx) -> QWidget* {
        return new browse::BrowseListForm(ctx, voucherList(ctx.sirketBilgileri()));
    });
}

}  // namespace zitra::accounting
