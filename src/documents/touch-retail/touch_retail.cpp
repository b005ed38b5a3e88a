#include "documents/touch-retail/touch_retail.h"

#include <QHash>

#include "documents/family/member_registration.h"
#include "documents/retail-slip/retail_slip.h"
#include "documents/retail-slip/retail_slip_form.h"
#include "documents/touch-retail/quick_card_form.h"
#include "documents/touch-retail/retail_return_editor.h"
#include "documents/touch-retail/retail_return_form.h"
#include "documents/touch-retail/till_checkers.h"
#include "documents/touch-retail/touch_pickers.h"
#include "documents/touch-retail/touch_retail_editor.h"
#include "documents/touch-retail/touch_retail_form.h"
#include "session/form_context.h"

namespace zitra::documents {

namespace {

// Enter, Up and Down between the till's header fields, and the header checks they run when left.
void declareKeys(DocumentProfile& p, const QHash<QString, HeaderKeys>& keys,
                 const QHash<QString, int>& steps) {
    for (HeaderField& field : p.headerFields) {
        field.keys = keys.value(field.column);
        field.checkStep = steps.value(field.column);
        field.navyFocus = false;
        if (field.column == QLatin1String("FIRKOD"))
            field.hint = QStringLiteral("[F11 ] Cari Listesi");
    }
}

void declareTouchHeader(DocumentProfile& p) {
    using K = FieldKind;
    p.headerFields = {
        {"FISNO", "İşlem No", K::Number, true},
        {"FISTAR", "Tarih", K::Date},
        {"DEPOKODU", "Depo", K::Lookup, false, {}, "ambar"},
        {"SATICIKODU", "Satıcı", K::Lookup, false, {}, "satici"},
        {"FIRKOD", "Cari Kodu", K::Number},
        {"FIRMAADI", "Cari Ünvanı", K::Text},
        {"ACIKLAMA", "Açıklama", K::Text},
        {"FATNO", "Belge No", K::Number, true},
        // The payment: cash and card typed, the change shown.
        {"Alinan", "Nakit", K::Number},
        {"Kalan", "Kredi Kartı", K::Number},
        {"FAIZTUT", "Para Üstü", K::Number, true},
    };
    const QString grid = QString::fromLatin1(kToGrid);
    declareKeys(p,
                {{"FISTAR", {"FIRKOD", "FATNO", "FIRKOD"}},
                 {"FIRKOD", {"FIRMAADI"}},
                 {"FIRMAADI", {grid, "FIRKOD", grid}},
                 {"ACIKLAMA", {grid, "FIRKOD", grid}}},
                {{"FATNO", 5}, {"FIRMAADI", 7}, {"ACIKLAMA", 7}});
    for (HeaderField& field : p.headerFields) {
        field.inFooter = field.column == QLatin1String("Alinan") || field.column == QLatin1String("Kalan") ||
                         field.column == QLatin1String("FAIZTUT");
        // The payment is money: shown at the two decimals it is kept at, grouped as the totals beside it.
        if (field.inFooter) {
            field.decimals = field.leastDecimals = 2;
            field.mask = QStringLiteral("###,##0.#0");
        }
    }
}

void declareTouchGrid(DocumentProfile& p) {
    p.gridColumns = {
        {"MALKODU", "Kodu/Barkodu", false, {}, true},
        {"MALADI", "Malzeme Adı"},
        {"BIRIMI", "Birim", true},
        {"KDV", "KDV"},
        {"MIKTAR", "Miktar"},
        {"FIYATI", "Fiyat"},
        {"TUTAR", "Tutar"},
        {"SIRA", "Sıra", true},
    };
}

void declareTouchCommands(DocumentProfile& p) {
    const auto key = [](QKeyCombination k) { return QKeySequence(k); };
    p.actions = {
        {EditorCommand::Save, "Kaydet F2", key(Qt::Key_F2), true, false},
        {EditorCommand::Delete, "Fiş Sil F3", key(Qt::Key_F3), true, false},
        {EditorCommand::LineDelete, "Satır Sil  F4", key(Qt::Key_F4), true, false},
        {EditorCommand::Revert, "Vazgeç F10", key(Qt::Key_F10), true, false},
        {EditorCommand::SalesList, "Satış Listesi", key(Qt::Key_F9), true, false},
        {EditorCommand::Print, "Yazdır F8", key(Qt::Key_F8), true, false},
        {EditorCommand::Close, "Çıkış", key(Qt::Key_Escape), true, false},
        {EditorCommand::Save, "Kaydet ", key(Qt::Key_F2)},
        {EditorCommand::Delete, "Fiş Sil", key(Qt::Key_F3)},
        {EditorCommand::LineDelete, "Satır Sil", key(Qt::Key_F4)},
        {EditorCommand::Print, "Yazdır", key(Qt::Key_F8)},
        {EditorCommand::Revert, "Vazgeç", key(Qt::Key_F10)},
        {EditorCommand::TemplateDesign, "Fiş Dizayn", key(Qt::Key_F12)},
        {EditorCommand::Collection, "Tahsilat Girişi", QKeySequence(Qt::CTRL | Qt::Key_T)},
        {EditorCommand::Payment, "Ödeme Çıkışı"},
        {EditorCommand::ReturnSlip, "Satış  İade Faturası", QKeySequence(Qt::CTRL | Qt::Key_I)},
        {EditorCommand::AccountCard, "Cari Hesap Tanımı", QKeySequence(Qt::CTRL | Qt::Key_M)},
        {EditorCommand::NewStockCard, "Stok Tanımı", key(Qt::Key_Insert)},
        {EditorCommand::AccountStatement, "Cari Hesap Ekstresi"},
        {EditorCommand::StockMovements, "Stok Hareketleri", key(Qt::Key_F7)},
    };
    p.memberCommands = {EditorCommand::SalesList};
    // The till's shortcuts: each opens its window beside the slip, disabled while that window is not there.
    using H = HandOffKind;
    p.handOffs = {
        {EditorCommand::Collection, H::Slip, "TTahsilatGirisi", 22, {}},
        // "TAHSİLAT": the collection of this slip's account and total.
        {EditorCommand::TillCollection, H::AccountSlip, "TTahsilatGirisi", 22, {}, true},
        {EditorCommand::CardCollection, H::Slip, "Tkredikartitahsilat", 50, {}},
        {EditorCommand::CardPayment, H::Slip, "Tkredikartiodeme", 51, {}},
        {EditorCommand::Payment, H::Slip, "TodemeGirisi", 23, {}},
        {EditorCommand::NewStockCard, H::StockCard, "Tstokf", 0, {}},
        {EditorCommand::StockMovements, H::StockMovements, "Tstok_hareket", 0, {}},
        {EditorCommand::QuickCard, H::Window, "Thizlastokf", 0, {}},
        {EditorCommand::BalanceCheck, H::Window, "Tfiyatgor1", 0, {}},
        {EditorCommand::PriceCheck, H::Window, "Tfiyatgor", 0, {}},
        {EditorCommand::ReturnSlip, H::Window, "TIADE", 0, {}},
        {EditorCommand::AccountCard, H::Window, "Tfirmaf", 0, {}},
        {EditorCommand::AccountStatement, H::Window, "TCarihesapesktresi", 0, {}},
    };
}

void declareReturnHeader(DocumentProfile& p) {
    using K = FieldKind;
    p.headerFields = {
        {"FISNO", "İşlem No", K::Number, true},
        {"FISTAR", "Tarih", K::Date},
        {"FATNO", "Belge No", K::Number, true},
        {"FIRKOD", "Cari Kodu", K::Number},
        {"FIRMAADI", "Cari Ünvanı", K::Text, true},
        {"ACIKLAMA", "Açıklama", K::Text},
        {"DEPOKODU", "Depo", K::Lookup, false, {}, "ambar"},
    };
    const QString grid = QString::fromLatin1(kToGrid);
    declareKeys(p,
                {{"FISNO", {"FATNO", {}, "FATNO"}},
                 {"FISTAR", {"FIRKOD", "FATNO", "FIRKOD"}},
                 {"FIRKOD", {"ACIKLAMA"}},
                 {"ACIKLAMA", {grid, "FIRKOD", grid}}},
                {{"FATNO", 5}, {"FIRMAADI", 7}, {"ACIKLAMA", 10}});
    for (HeaderField& field : p.headerFields) field.navyFocus = true;
}

void declareReturnGrid(DocumentProfile& p) {
    p.gridColumns = {
        {"MALKODU", "Barkodu", false, {}, true},
        {"MALADI", "Malzeme Adı"},
        {"MIKTAR", "Miktar"},
        {"BIRIMI", "Birim", true},
        {"FIYATI", "Fiyat"},
        {"TUTAR", "Tutar"},
    };
}

void declareReturnCommands(DocumentProfile& p) {
    const auto key = [](QKeyCombination k) { return QKeySequence(k); };
    p.actions = {
        {EditorCommand::Save, "Kaydet F2", key(Qt::Key_F2), true, false},
        {EditorCommand::Delete, "Fiş Sil F3", key(Qt::Key_F3), true, false},
        {EditorCommand::LineDelete, "Satır Sil  F4", key(Qt::Key_F4), true, false},
        {EditorCommand::Print, "Yazdır F8", key(Qt::Key_F8), true, false},
        {EditorCommand::Revert, "Vazgeç F10", key(Qt::Key_F10), true, false},
        {EditorCommand::SalesList, "İade Listesi             F9", key(Qt::Key_F9), true, false},
        {EditorCommand::CancelDocument, "Fatura İptali", {}, true, false, false},
        {EditorCommand::Close, "Çıkış ESC", key(Qt::Key_Escape), true, false},
        {EditorCommand::Save, "Kaydet", key(Qt::Key_F2)},
        {EditorCommand::Delete, "Kayıt Sil", key(Qt::Key_F3)},
        {EditorCommand::LineDelete, "Satır Sil", key(Qt::Key_F4)},
        {EditorCommand::Print, "Yazdır", key(Qt::Key_F8)},
        {EditorCommand::Revert, "Vazgeç", key(Qt::Key_F10)},
        {EditorCommand::TemplateDesign, "Fatura Dizaynı", key(Qt::Key_F12)},
        {EditorCommand::QuickCollection, "Tahsilat Girişi"},
    };
    p.memberCommands = {EditorCommand::SalesList};
    // The quick collection of the return's account; the user types the amount there.
    p.handOffs = {{EditorCommand::QuickCollection, HandOffKind::AccountSlip, "TTahsilatGirisiHizli", 22, {}}};
}

}  // namespace

DocumentProfile touchRetailSlipProfile() {
    DocumentProfile p = retailSlipProfile();
    p.className = QString::fromLatin1(kTouchRetailSlipClass);
    p.noGoodsMessage = QStringLiteral("Fişte Ürün Hareketi Yapılmamış ");
    // Deleting a saved slip at the touch till needs role "S" or "A".
    p.deleteNeedsRole = true;
    p.deleteQuestion = QStringLiteral("Fişi Silmek İstiyormusunuz ?");
    // The keys and the keypad go on with the line: a found code ends it at the keyboard slip only.
    p.foundCodeEndsLine = false;
    // The save writes no audit row; the delete one per line, and "Satır Sil F4" one for a saved line.
    p.deleteAudit = {QStringLiteral("PERAKENDE FİŞİ  SİLİNDİ"), QStringLiteral("PERAKENDE FİŞİ")};
    p.lineRemovalAudit = {QStringLiteral("PERAKENDE FİŞİ  SATIR SİLİNDİ"), QStringLiteral("PERAKENDE FİŞİ"),
                          false};
    p.stockPickClass = QString::fromLatin1(kTouchStockPickerClass);
    p.accountPickClass = QString::fromLatin1(kTouchCustomerPickerClass);
    p.hiddenFooter.removeAll(QStringLiteral("Moneyedit2"));
    // The touch till shows no profit.
    p.footerProfitColumn.clear();
    p.printMergesLines = true;
    declareTouchHeader(p);
    declareTouchGrid(p);
    declareTouchCommands(p);
    return p;
}

DocumentProfile retailReturnProfile() {
    DocumentProfile p = retailSlipProfile();
    p.type = kRetailReturnType;
    p.className = QString::fromLatin1(kRetailReturnClass);
    p.caption = QStringLiteral("SATIŞ İADE GİRİŞİ");
    // The return entry keeps its design size, unlike the till it comes from.
    p.opening = session::Opening::AsDesigned;
    p.ledger = LedgerPolicy::OneRowNamingDocumentMovingTotals;
    p.foundCodeEndsLine = false;
    // A code on no card stays on the line, and the user is asked whether to add its card: the till's
    // warning box is no part of the return.
    p.unknownCodePutBack = false;
    p.auditScreenName = QStringLiteral("SATIŞ İADE GİRİŞİ");
    // No campaigns and no department tax: the family's own line calculation, the special tax on top.
    p.campaigns = false;
    p.lineCalcRules = LineCalcRules{.toTheKurus = true};
    p.stock = StockPolicy::Entry;
    p.movementText = QStringLiteral("21");
    p.ledgerDebit = false;
    p.cancelMovementText = QStringLiteral("44");
    p.deleteNeedsRole = false;
    p.deleteQuestion = QStringLiteral("Faturayı Silmek İstiyormusunuz ?");
    p.auditLineText = QStringLiteral("PERAKENDE SATIŞ İADE");
    p.auditDocumentText = QStringLiteral("PERAKENDE SATIŞ İADE");
    // The return prints its own page template whatever the company prints its invoices on.
    p.fixedPrintTemplate = QStringLiteral("WINRAPOR\\iade.prt");
    // The return shows its pieces, lines, expenses and total; no payment, no header percent.
    p.hiddenFooter << QStringLiteral("Moneyedit2") << QStringLiteral("DBEdit11")
                   << QStringLiteral("CurrencyEdit7") << QStringLiteral("CurrencyEdit8");
    declareReturnHeader(p);
    declareReturnGrid(p);
    declareReturnCommands(p);
    return p;
}

void registerTouchRetailForms(session::FormRegistry& registry) {
    registerDocumentEditor(
        registry, QString::fromLatin1(kTouchRetailSlipClass), kRetailSlipType,
        [](db::Database& db, EditorLogin who) {
            return std::make_unique<TouchRetailEditor>(db, std::move(who));
        },
        [](session::FormContext& c, std::unique_ptr<DocumentEditor> editor, const session::UGFatura_& open) {
            const session::TSirketBilgileri& login = c.sirketBilgileri();
            static_cast<TouchRetailEditor&>(*editor).setTill(
                {login.KASACARIKODU,
                 login.SirketUSER.trimmed().compare(QLatin1String("EVET"), Qt::CaseInsensitive) == 0});
            return new TouchRetailForm(c, std::move(editor), open);
        });
    registerDocumentEditor(
        registry, QString::fromLatin1(kRetailReturnClass), kRetailReturnType,
        [](db::Database& db, EditorLogin who) {
            return std::make_unique<RetailReturnEditor>(db, std::move(who));
        },
        [](session::FormContext& c, std::unique_ptr<DocumentEditor> editor, const session::UGFatura_& open) {
            return new RetailReturnForm(c, std::move(editor), open);
        });
    registerTillCheckers(registry);
    registerTouchPickers(registry);
    registerQuickCardForm(registry);
}

}  // namespace zitra::documents
