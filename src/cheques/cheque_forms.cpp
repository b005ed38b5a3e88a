#include "cheques/cheque_forms.h"

#include "accounts/receipt_accounts.h"
#include "cheques/cheque_slip.h"
#include "code_forms/code_windows.h"
#include "receipt_slip/receipt_list.h"
#include "receipt_slip/receipt_slip_form.h"
#include "receipt_slip/slip_window.h"
#include "text/source_text.h"

namespace zitra::cheques {

namespace {

using receipt_slip::ReceiptListDeclaration;
using receipt_slip::SlipWindow;
using session::TSirketBilgileri;
using text::s;

// The grid of a cheque slip: column and caption, in order.
const std::pair<const char*, const char*> kChequeColumns[] = {
    {"FIRKOD", "Cari Kodu"},       {"FIRADI", "Cari Ünvanı"},   {"CEKNO", "Çek No"},
    {"VADETARIHI", "Vade Tarihi"}, {"TUTAR", "Tutar"},          {"DOVIZTUTAR", "Döviz Tutar"},
    {"DOVIZTURU", "Döviz Türü"},   {"BANKAKODU", "Banka Kodu"}, {"BANKAADI", "Banka Adı"},
    {"ODEMEYERI", "Ödeme Yeri"},   {"ACIKLAMA", "Açıklama"},    {"TAHSILTARIHI", "Tahsil Tarihi"},
    {"DURUM", "Durumu"},           {"CEKSAHIBI", "Çek Sahibi"}, {"VERILENCARI", "Verilen Cari"},
    {"MALKODU", "Stok Kodu"},      {"MALADI", "Stok Adı"},      {"ONCEKIBAKIYE", "Önceki Bakiye"},
    {"YENIBAKIYE", "Yeni Bakiye"}};

// One kind's window: its caption and grid, the bank account as the line's account on the bank slips, the
// portfolio's list on "Çek No" where cheques leave it. Enter in the description ends a cheque.
SlipWindow chequeWindow(double kind) {
    SlipWindow window;
    window.profile = &chequeSlip(kind);
    window.className = s("Tcekdetay");
    window.caption = kindCaption(kind);
    window.refreshFlag = &TSirketBilgileri::ReceiptListRefresh;
    window.listClass = s("Tcekler");
    window.storedRate = &accounts::storedRate;
    window.accounts = accounts::accountLines();
    window.lineSource =
        onBankAccount(kind) ? receipt_slip::LineSource::BankAccount : receipt_slip::LineSource::Account;
    for (const auto& [column, caption] : kChequeColumns) {
        const QString field = s(column);
        if (kind == 26 && (field == QLatin1String("CEKSAHIBI") || field == QLatin1String("VERILENCARI")))
            continue;
        window.columns << field;
        QString shown = s(caption);
        if (kind == 26 && field == QLatin1String("TAHSILTARIHI"))
            shown = s("Ödeme Tarihi");
        if (onBankAccount(kind) && field == QLatin1String("FIRKOD"))
            shown = s("Banka Kodu");
        if (onBankAccount(kind) && field == QLatin1String("FIRADI"))
            shown = s("Banka Adı/ Ünvanı");
        window.captions << shown;
    }
    window.enterRuns = {
        {s("DBLookupComboBox4"), s("DBGrid1")}, {s("DBEdit2"), s("DBEdit1")}, {s("DBEdit1"), s("DBGrid1")}};
    window.hiddenFields = {s("DBLookupComboBox1"), s("DBComboBox1")};
    window.receiptNumberFixed = true;
    window.bankColumns = {.enabled = true, .pickerOnName = true, .unknownClears = true};
    window.lineEndField = s("ACIKLAMA");
    window.lineEndRefusal = &chequeLineEndRefusal;
    window.dateColumns = {s("VADETARIHI"), s("TAHSILTARIHI")};
    if (takesFromPortfolio(kind))
        window.columnPickers = {{s("CEKNO"), s("Tmsutericeklistesi"), &takePortfolioCheque}};
    return window;
}

double requestedKind(const std::any& request) {
    if (const auto* handed = std::any_cast<session::PaymentHandOff>(&request))
        return handed->slip.FISTUR;
    if (const auto* asked = std::any_cast<session::DocumentOpenRequest>(&request))
        return asked->FISTUR;
    return 27;
}

// The kinds' colours in the list.
browse::RowStyle kindColour(const QVariantMap& row) {
    static const std::pair<const char*, QColor> colours[] = {{"MÜŞTERİ ÇEKİ", QColor(Qt::green)},
                                                             {"KENDİ ÇEKİMİZ", QColor(Qt::yellow)},
                                                             {"CİROLU ÇEK", QColor(Qt::cyan)},
                                                             {"ÇEK BANKA TAKAS", QColor(0xA6, 0xCA, 0xF0)},
                                                             {"ÇEK BANKA TEMİNAT", QColor(0, 225, 225)}};
    browse::RowStyle style;
    const QString kind = row.value(s("TURADI")).toString();
    for (const auto& [text, colour] : colours)
        if (kind == s(text))
            style.background = colour;
    return style;
}

ReceiptListDeclaration chequeList() {
    const QString amount = s("###,##0.#0");
    return {.className = s("Tcekler"),
            .caption = s("Çek İşlemleri"),
            .lineTable = s("cekdetay"),
            .documentType = 27,
            .listedCondition = s("1 = 1"),
            .columns = {{s("FISTAR"), s("Tarih"), {}},
                        {s("FISNO"), s("Fiş No"), {}},
                        {s("VADETARIHI"), s("Vade Tarihi"), {}},
                        {s("TURADI"), s("Türü"), {}},
                        {s("CEKNO"), s("Çek No"), {}},
                        {s("FIRKOD"), s("Cari Kodu"), {}},
                        {s("FIRADI"), s("Cari Ünvanı"), {}},
                        {s("TUTAR"), s("Tutar"), amount},
                        {s("DOVIZTUTAR"), s("Döv.Tutar"), amount},
                        {s("DOVIZTURU"), s("Döviz Türü"), {}},
                        {s("DURUM"), s("Durum"), {}},
                        {s("TAHSILTARIHI"), s("Tahsilat Tarihi"), {}},
                        {s("MALADI"), s("Stok Adı"), {}},
                        {s("ACIKLAMA"), s("Açıklama"), {}},
                        {s("BANKAKODU"), s("Banka Kodu"), {}},
                        {s("BANKAADI"), s("Banka Adı"), {}},
                        {s("CEKSAHIBI"), s("Çek Sahibi"), {}},
                        {s("VERILENCARI"), s("Kime Verildi"), {}},
                        {s("EMANETBANKAADI"), s("Emanet Banka"), {}}},
            .editorClass = s("Tcekdetay"),
            .refreshFlag = &TSirketBilgileri::ReceiptListRefresh,
            .exportName = s("ÇEK İŞLEMLERİ"),
            .firstDate = [](const QDate& today) { return QDate(today.year(), today.month(), 1); },
            .searchKinds = {{s("Çek No"), s("CEKNO")},
                            {s("Cari Hesap"), s("FIRADI")},
                            {s("Ciro Sahibi"), s("CEKSAHIBI")},
                            {QString(), QString()}},
            .searchKindAtStart = 1,
            .rowStyle = &kindColour,
            .newKinds = {{s("Müşteri Çeki Ekle"), 27},
                         {s("Firma Çeki Ekle (Kendi Çekimiz)"), 26},
                         {s("Müşteri Çek Çıkışı  (Cari Hesaba)"), 80},
                         {s("Müşteri Çek Çıkışı (Banka Tahsile)"), 100},
                         {s("Müşteri Çek Çıkışı  (Banka Teminat)"), 101}}};
}

}  // namespace

code_forms::PickListDefinition portfolioChequeList() {
    return {
        .className = s("Tmsutericeklistesi"),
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
        .returned = {s("CEKNO"), s("TUTAR"), s("DOVIZTUTAR"), s("VADETARIHI"), s("BANKAKODU"), s("BANKAADI"),
                     s("DOVIZTURU"), s("FISNO"), s("SIRA"), s("FIRADI"), s("CEKSAHIBI"), s("TIP")},
        .searchLabel = s("Aranacak Bilgi"),
        .searchColumn = s("FIRADI"),
        .codeColumn = s("CEKNO"),
        .order = {},
        .filters = {{s("FISTUR"), 27}, {s("TIP"), s("B")}},
        .searchKinds = {{s("FIRADI"), s("Cari Adi")}, {s("CEKNO"), s("Çek No")}}};
}

void registerChequeForms(session::FormRegistry& registry) {
    registry.registerForm(s("Tcekdetay"), [](session::FormContext& ctx, const std::any& request) -> QWidget* {
        return new receipt_slip::ReceiptSlipForm(ctx, chequeWindow(requestedKind(request)), request);
    });
    receipt_slip::registerReceiptList(registry, chequeList());
    code_forms::registerCodeWindows(registry, {{}, {}, {portfolioChequeList()}});
}

}  // namespace zitra::cheques
