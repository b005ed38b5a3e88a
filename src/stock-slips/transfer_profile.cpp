#include "documents/family/member_columns.h"
#include "stock-slips/transfer_editor.h"

namespace zitra::stock_slips {

using namespace documents;

namespace {

void declareHeader(DocumentProfile& p) {
    using K = FieldKind;
    p.headerFields = {
        {"FISNO", "İşlem No", K::Number, true},
        {"FATNO", "Belge No", K::Number},
        {"FISTAR", "Tarihi", K::Date},
        {"DEPOKODU", "Çıkış Depo", K::Lookup, false, {}, "ambar"},
        {"GIRISDEPOKODU", "Giriş Depo", K::Lookup, false, {}, "ambar"},
        {"ACIKLAMA", "Açıklama", K::Text},
    };
    const QString grid = QString::fromLatin1(kToGrid);
    // Enter in "Belge No" opens the slip of the number (numberOpensDocument).
    const QHash<QString, HeaderKeys> keys{
        {"FISNO", {"FATNO", {}, "FATNO"}}, {"FISTAR", {"DEPOKODU"}},       {"DEPOKODU", {"GIRISDEPOKODU"}},
        {"GIRISDEPOKODU", {"ACIKLAMA"}},   {"ACIKLAMA", {grid, {}, grid}},
    };
    const QHash<QString, int> steps{{"ACIKLAMA", 10}};
    for (HeaderField& field : p.headerFields) {
        field.keys = keys.value(field.column);
        field.checkStep = steps.value(field.column);
        field.navyFocus = field.column == QLatin1String("FISNO") || field.column == QLatin1String("ACIKLAMA");
    }
}

void declareGrid(DocumentProfile& p, TransferScreen screen) {
    const std::vector<GridColumn> common{
        {"MALKODU", "Stok Kodu", false, {}, true},
        {"MALADI", "Stok Adı"},
        {"KDV", {}},
        {"MIKTAR", "Miktar"},
        {"BIRIMI", "Birim", true},
        {"FIYATI", "Fiyatı"},
        {"TUTAR", "Tutar"},
        {"ACIKLAMA", "Açıklama"},
    };
    if (screen == TransferScreen::Warehouse) {
        p.gridColumns = common;
        return;
    }
    std::vector<GridColumn> wide = common;
    wide.insert(wide.begin() + 1, GridColumn{"BARKODU", "Barkodu"});
    p.gridColumns = followedBy(followedBy(wide,
                                          {
                                              {"DOVIZTURU", "Döviz", true},
                                              {"DOVIZFIYATI", "Döv. Fiyatı"},
                                              {"DOVIZKURU", "Döviz Kuru"},
                                              {"ISK1", "İsk1 %", true},
                                              {"ISK1TUTARI", "İsk 1  Tutarı", true},
                                              {"ISK2", "İsk 2 %", true},
                                              {"ISK2TUTARI", "İsk 2   Tutarı", true},
                                          }),
                               discountAndTotalColumns());
}

void declareCommands(DocumentProfile& p, TransferScreen screen) {
    const bool warehouse = screen == TransferScreen::Warehouse;
    const auto key = [](QKeyCombination k) { return QKeySequence(k); };
    // command, caption, key, button, popup, visible
    p.actions = {{"save", "Kaydet F2", key(Qt::Key_F2), true, false}};
    if (warehouse)
        p.actions.push_back({"delete", "Sil F3", key(Qt::Key_F3), true, false});
    p.actions.push_back({"lineDelete", "Satır Sil F4", key(Qt::Key_F4), true, false});
    if (warehouse)
        p.actions.push_back({"print", "Yazdır  F8", key(Qt::Key_F8), true, false});
    p.actions.insert(p.actions.end(), {
                                          {"revert", "Vazgeç F10", key(Qt::Key_F10), true, false},
                                          {"close", "Çıkış Esc", key(Qt::Key_Escape), true, false},
                                          {"save", "Kaydet", key(Qt::Key_F2)},
                                      });
    if (warehouse)
        p.actions.push_back({"delete", "Kayıt Sil", key(Qt::Key_F3)});
    p.actions.push_back({"lineDelete", "Satır Sil", key(Qt::Key_F4)});
    if (warehouse)
        p.actions.insert(p.actions.end(), {{"print", "Yazdır", key(Qt::Key_F8)},
                                           {"templateDesign", "Form Dizaynı", key(Qt::Key_F12)}});
    p.actions.insert(p.actions.end(), {
                                          {"revert", "Vazgeç", key(Qt::Key_F10)},
                                          {"newStockCard", "Stok Kartı Ekle"},
                                      });
    if (warehouse)
        p.actions.insert(p.actions.end(),
                         {{"barcodeLabels", "Barkod Yazdır"}, {"countLines", "Transfer Fişi Oluştur"}});
    p.actions.push_back({"close", "Çıkış"});
    using H = HandOffKind;
    p.handOffs = {{"newStockCard", H::StockCard, "Tstokf", 0, {}}};
    // The label screen takes this window's lines; it is refused while another one is open.
    if (warehouse) {
        p.handOffs.push_back(
            {"barcodeLabels", H::Labels, "Tbarkod", 0, {&session::TSirketBilgileri::LabelKindBarcode}});
        p.memberCommands = {QStringLiteral("countLines")};
    }
}

}  // namespace

DocumentProfile transferProfile(TransferScreen screen) {
    const bool warehouse = screen == TransferScreen::Warehouse;
    DocumentProfile p;
    p.type = kTransferType;
    p.className = QString::fromLatin1(warehouse ? kWarehouseTransferClass : kBranchTransferClass);
    p.caption = QStringLiteral("Ambar Transfer Fişi");
    p.auditScreenName = p.caption;
    p.documentWord = QStringLiteral("Fiş");
    p.printedNumber = PrintedNumberProposal::Highest;
    p.reservation = warehouse ? HeaderReservation::OnLeavingNumber : HeaderReservation::Never;
    // Priced at the first sale price; a price under one unit falls back to it.
    p.priceSet = PriceSet::Sales;
    p.levelPrices.vatIncluded = {};
    p.priceFallbackBelow = 1;
    p.defaultPaymentType.clear();
    p.lineCalcRules = {true, false};
    p.wholeGeneralPercent = true;
    p.electronicInvoice = false;
    p.lineAmountsAtTwoDecimals = false;
    // The lines record the move; nothing is posted and no stock card moves.
    p.stockSide = StockSide::None;
    p.headerAccount = false;
    p.movementText.clear();
    p.cancelMovementText.clear();
    p.audited = false;
    p.quantityRequired = warehouse;
    p.quantityColumn = QStringLiteral("MIKTAR");
    p.unknownLineCardMessage =
        QStringLiteral("Girilen Ürün Stok Kaydında Bulunmamakta! Lütfen Stoğunuzu Kontrol Ediniz.");
    p.variantRows = true;
    p.twoWarehouses = true;
    p.numberOpensDocument = true;
    p.recycleNeedsAccount = true;
    p.lineColumnsFromHeader = {QStringLiteral("DEPOKODU"), QStringLiteral("GIRISDEPOKODU")};
    p.cancelledLineDeleteMessage = QStringLiteral("İptal edilmiş Fatura üzerinde silme işlemi yapamazsınız!");
    p.invoicedLineDeleteMessage =
        QStringLiteral("Faturalaştırılmış İrsaliye/Sipariş Üzerinde Değişiklik Yapamazsınız !");
    p.lockedByKalan = true;
    p.listClass = QStringLiteral("Tstokislemlistesi");
    p.listRefreshFlag = &session::TSirketBilgileri::StockSlipListRefresh;
    p.afterSave = AfterCommand::NewDocument;
    p.afterDelete = AfterCommand::NewDocument;
    p.deleteRefusalKeepsWindow = true;
    p.printCountNotice = true;
    p.printTemplate = QStringLiteral("depotransfer.prt");
    p.invoicePrinter.clear();
    p.emptyDocumentMessage = QStringLiteral("Fiş Tutarı Boş Kayıt Yapamazsınız....");
    p.noGoodsMessage = warehouse
                           ? QStringLiteral("Faturada Ürün Hareketi Yapılmamış Faturayı Kayıt Edemezsiniz")
                           : QStringLiteral("Fişte Ürün Hareketi Yapılmamış Fişi Kayıt Edemezsiniz");
    p.deleteQuestion = QStringLiteral("Fişi Silmek İstiyormusunuz ?");
    p.changedCloseQuestion = QStringLiteral("YAPILAN DEĞİŞİKLİKLERİ  KAYDETMEK İSTERMİSİNİZ ");
    p.unsavedCloseQuestion = warehouse ? QStringLiteral("EKRANDAKİ BİLGİYİ  KAYDETMEK İSTEMİSİNİZ ")
                                       : QStringLiteral("EKRANDAKİ BİLGİYİ   KAYDETMEK İSTEMİSİNİZ ");
    // The warehouse transfer shows its gross total only; the branch transfer also its net, VAT and total.
    p.hiddenFooter = {"Moneyedit2",
                      "otvtop",
                      "m1",
                      "m2",
                      "m3",
                      "DBEdit11",
                      "DBEdit5",
                      "isk",
                      "CurrencyEdit1",
                      "CurrencyEdit2",
                      "CurrencyEdit3",
                      "CurrencyEdit4",
                      "CurrencyEdit5",
                      "CurrencyEdit6",
                      "CurrencyEdit7",
                      "CurrencyEdit8",
                      "RiskLimiti",
                      "CariBakiyesi",
                      "SenetBakiye",
                      "CekBakiyesi",
                      "RiskBakiyesi"};
    if (warehouse)
        p.hiddenFooter << "Moneyedit3"
                       << "Moneyedit4"
                       << "Moneyedit5"
                       << "t2";
    declareHeader(p);
    declareGrid(p, screen);
    declareCommands(p, screen);
    return p;
}

}  // namespace zitra::stock_slips
