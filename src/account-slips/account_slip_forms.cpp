/*
 * Declares the account slip windows and their lists and registers them with the form registry. Two
 * builders hold what the forms share, one for windows and one for lists, and the registration
 * function supplies what differs. A window and its list are tied together by text: the window
 * names the list's class, the list names the window's class as its editor, and both point to the
 * same refresh flag. These names must therefore change together. The movements window and the
 * movement slip forms are registered last through their own functions.
 */
#include "account-slips/account_slip_forms.h"

#include "account-slips/account_movements_window.h"

#include "account-slips/account_slips.h"
#include "account-slips/movement_slip_form.h"
#include "account-slips/salary_accrual.h"
#include "accounts/account_classes.h"
#include "accounts/account_ledger.h"
#include "format/masks.h"
#include "receipt_slip/receipt_list.h"
#include "receipt_slip/slip_window.h"
#include "session/form_registry.h"
#include "shell/pick_list_classes.h"
#include "text/source_text.h"

namespace zitra::account_slips {

namespace {

using receipt_slip::ListKeys;
using receipt_slip::ReceiptListDeclaration;
using receipt_slip::SlipWindow;
using session::TSirketBilgileri;

using text::s;

// Reduces the ledger balance to a plain number, in the form of a function whose address the slip
// windows can hold as their balance lookup.
double shownBalance(db::Database& db, const QString& company, double code) {
    return accounts::ledgerBalance(db, company, code).shownAmount();
}

// Builds the part shared by the four slip windows. The profile is kept by address, not copied, so
// it must outlive the declaration. The refresh flag is a pointer to a member, naming a field of
// the company data without needing an object yet.
SlipWindow slipWindow(const receipt_slip::ReceiptProfile& profile, const char* className, const char* caption,
                      double TSirketBilgileri::*refreshFlag, const char* listClass) {
    SlipWindow window;
    window.profile = &profile;
    window.className = s(className);
    window.caption = s(caption);
    window.refreshFlag = refreshFlag;
    window.listClass = s(listClass);
    window.enterRuns = {{s("DBEdit2"), s("DBLookupComboBox4"), s("DBEdit1"), s("DBGrid1")}};
    window.accounts = {.cardClass = s(accounts::kAccountCardClass),
                       .pickList = s(shell::kAccountPickListClass),
                       .balance = &shownBalance};
    // A profile with sides gets TIPI between the account name and the amount, making eight columns
    // instead of seven. The captions below are matched by position, so both lists need the same
    // change in the same place.
    const bool sides = profile.sides.enabled;
    window.columns = sides ? QStringList{s("FIRKOD"),     s("FIRADI"),    s("TIPI"),     s("TUTAR"),
                                         s("DOVIZTUTAR"), s("DOVIZTURU"), s("ACIKLAMA"), s("BELGENO")}
                           : QStringList{s("FIRKOD"),    s("FIRADI"),   s("TUTAR"),  s("DOVIZTUTAR"),
                                         s("DOVIZTURU"), s("ACIKLAMA"), s("BELGENO")};
    window.captions =
        sides ? QStringList{s("Cari Kodu"),   s("Cari Hesap Ünvanı"), s("B/A"),      s("Tutar"),
                            s("Döviz Tutar"), s("Döviz Türü"),        s("Açıklama"), s("Belge No")}
              : QStringList{s("Cari Kodu"),  s("Cari Hesap Ünvanı"), s("Tutar"),   s("Döviz Tutar"),
                            s("Döviz Türü"), s("Açıklama"),          s("Belge No")};
    // No cash box and no kind of payment on an account slip.
    window.hiddenFields = {s("DBLookupComboBox1"), s("DBComboBox1")};
    return window;
}

// Starts from the common window and adds the salary run, which the other three slip windows leave
// at its defaults.
SlipWindow creditNoteWindow() {
    SlipWindow window = slipWindow(creditNote(), "Talacakdekont", "Alacak Dekontu Girişi",
                                   &TSirketBilgileri::CreditNoteListRefresh, "Talacakdekontlistesi");
    window.salaryRun = true;
    window.salaryRunCaption = s("Maaş Tahakkuk İşlemi  Oluştur");
    // Stores the function's address; nothing runs while the form is being declared.
    window.startsFrom = &startSalaryAccrual;
    return window;
}

// Gives ten columns, or eleven with sides. TIPI is appended between the two groups so that it
// stands just before the amount, and only the two amount columns get the mask.
QList<browse::BrowseColumn> listColumns(bool sides) {
    QList<browse::BrowseColumn> columns{{s("FISTAR"), s("Tarih")},       {s("FISNO"), s("İşlem No")},
                                        {s("MAKBUZNO"), s("Makbuz No")}, {s("BELGENO"), s("Belge No")},
                                        {s("FIRKOD"), s("Cari Kodu")},   {s("FIRADI"), s("Cari Ünvanı")}};
    if (sides)
        columns.append({s("TIPI"), s("B/A")});
    const QString& mask = format::kAmountMask;
    columns.append({{s("TUTAR"), s("Tutar"), mask},
                    {s("DOVIZTUTAR"), s("Döviz Tutar"), mask},
                    {s("DOVIZTURU"), s("Döviz Türü")},
                    {s("ACIKLAMA"), s("Açıklama")}});
    return columns;
}

// The transfer and opening lists refuse "Değiştir" to the role "N" only.
bool notReadOnly(const QString& role) {
    // Any other role passes, an empty one included.
    return role != QLatin1String("N");
}

// Builds the declaration of one list. The editor is the class name of the slip window that belongs
// to it, and the flag must be the one given to that window. `sides` decides both the B/A column
// and whether the role check applies.
ReceiptListDeclaration slipList(const char* className, const char* caption, const char* lineTable,
                                double type, bool sides, const char* editor,
                                double TSirketBilgileri::*refreshFlag, const char* exportName,
                                receipt_slip::ListKeys keys) {
    ReceiptListDeclaration list;
    list.className = s(className);
    list.opening = session::Opening::Maximised;
    list.caption = s(caption);
    list.lineTable = s(lineTable);
    list.documentType = type;
    list.listedCondition = s("1");
    list.columns = listColumns(sides);
    list.editorClass = s(editor);
    list.refreshFlag = refreshFlag;
    list.exportName = s(exportName);
    list.undated = true;
    list.keys = std::move(keys);
    // Lists without sides keep the declaration's default for mayChange.
    if (sides)
        list.mayChange = &notReadOnly;
    return list;
}

}  // namespace

// Registers each window under its class name, then the lists that refer to those names. A class
// name misspelled on either side still compiles, as the link is only text.
void registerAccountSlipForms(session::FormRegistry& registry) {
    receipt_slip::registerSlipWindow(
        registry, slipWindow(transferSlip(), "Tcarivirmangirisi", "Cari Hesap Virman Fişi",
                             &TSirketBilgileri::TransferListRefresh, "Tvirmandekontlistesi"));
    receipt_slip::registerSlipWindow(
        registry, slipWindow(openingSlip(), "Tcaridevirgirisi", "Cari Hesap Açılış  / Devir Girişi",
                             &TSirketBilgileri::OpeningListRefresh, "Tcaridevir"));
    receipt_slip::registerSlipWindow(
        registry, slipWindow(debitNote(), "Tborcdekont", "Borç Dekontu Girişi",
                             &TSirketBilgileri::DebitNoteListRefresh, "Tborcdekontlistesi"));
    receipt_slip::registerSlipWindow(registry, creditNoteWindow());

    // The transfer and opening lists share document type 30 and differ by their line table,
    // carivirmandetay against cariacilisdetay, so the type alone does not tell them apart. Both
    // have sides and default keys, while the debit and credit note lists have no sides and take
    // all keys. The declarations are temporaries that last only until the loop ends.
    for (const ReceiptListDeclaration& list :
         {slipList("Tvirmandekontlistesi", "Cari Hesap Virman Dekont Listesi", "carivirmandetay", 30, true,
                   "Tcarivirmangirisi", &TSirketBilgileri::TransferListRefresh, "CARİ HESAP VİRMAN FİŞLERİ",
                   {}),
          slipList("Tborcdekontlistesi", "Borç  Dekontu  Girişi", "borcdekontdetay", 25, false, "Tborcdekont",
                   &TSirketBilgileri::DebitNoteListRefresh, "BORÇ DEKONT LİSTESİ", ListKeys::all()),
          slipList("Talacakdekontlistesi", "Alacak  Dekontu  Girişi", "alacakdekontdetay", 24, false,
                   "Talacakdekont", &TSirketBilgileri::CreditNoteListRefresh, "ALACAK DEKONTU LİSTESİ",
                   ListKeys::all()),
          slipList("Tcaridevir", "Cari Hesap Açılış İşlemleri  /Devir İşlemleri", "cariacilisdetay", 30, true,
                   "Tcaridevirgirisi", &TSirketBilgileri::OpeningListRefresh, "CARİ HESAP AÇILIŞ FİŞLERİ",
                   {})})
        receipt_slip::registerReceiptList(registry, list);
    registerMovementsWindow(registry);
    registerMovementSlipForms(registry);
}

}  // namespace zitra::account_slips
