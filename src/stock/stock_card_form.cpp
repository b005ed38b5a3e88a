#include "stock/stock_card_form.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>

#include "db/db_error.h"
#include "format/number_text.h"
#include "format/turkish_case.h"
#include "stock/campaign_form.h"
#include "stock/item_movements_grid.h"
#include "stock/item_movements_window.h"
#include "stock/sale_keys_window.h"
#include "stock/serial_windows.h"
#include "stock/stock_card_codes.h"
#include "stock/stock_card_groups.h"
#include "stock/stock_card_prices.h"
#include "stock/stock_card_record.h"
#include "stock/stock_card_save.h"
#include "stock/stock_card_tools.h"
#include "stock/stock_card_units.h"
#include "stock/stock_import_window.h"
#include "stock/stock_list_window.h"
#include "stock/stock_maintenance_window.h"
#include "stock/stock_order_evaluation.h"
#include "stock/stock_pick_list.h"
#include "stock/stock_price_forms.h"
#include "stock/unit_picker_dialog.h"
#include "ui/field_keys.h"
#include "ui/layout_builder.h"

namespace zitra::stock {

namespace {

using card_form::FieldKind;
using ui::chainFields;
using ui::ChainKeys;
using ui::onKey;
using ui::showFocusInNavy;

QStringList column(db::Database& db, const QString& sql, const QVariantList& params) {
    QStringList values;
    for (const auto& row : db.rows(sql, params)) values.append(row.first().toString());
    return values;
}

double number(const QVariant& value) {
    return value.toDouble();
}

const QString kPriceMask = QStringLiteral("###,##0.##0");
const char* const kGroupColumns[3] = {"GRUPKODU", "GRUPKODU1", "GRUPKODU2"};
const char* const kGroupPickLists[3] = {"Tgrupl", "Taltgrupl", "Tdetaygrupl"};

// The first page is taller than a laptop screen leaves for it: it scrolls instead of pushing the buttons off,
// and opens as wide as the page and as tall as a 1366 x 768 screen allows.
class PageScroll : public QScrollArea {
  public:
    using QScrollArea::QScrollArea;
    QSize sizeHint() const override {
        const QSize page = widget()->sizeHint();
        const int frame = 2 * frameWidth();
        return {page.width() + verticalScrollBar()->sizeHint().width() + frame,
                std::min(page.height(), 540) + frame};
    }
};

QScrollArea* scrolled(QWidget* page) {
    auto* area = new PageScroll(page->parentWidget());
    area->setObjectName(page->objectName() + QStringLiteral("Scroll"));
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidget(page);
    return area;
}

}  // namespace

StockCardForm::StockCardForm(session::FormContext& ctx, const QVariantMap& request, QWidget* parent)
    : CardEditorForm(ctx, QStringLiteral("Stok Kartı"), parent) {
    setRecordTable(QStringLiteral("stok"));
    mode_ = request.value(QStringLiteral("mode")).toString();
    scaleItem_ =
        session::isOn(ctx.sirketBilgileri().ScaleItemCard) || request.value(QStringLiteral("scale")).toBool();
    codeField()->setMaxLength(20);
    codeField()->setToolTip(QStringLiteral("Kayıtlı Malzemeleri Çağırmak İçin F11 Basınız"));
    namePanel_ = new QLabel(this);
    namePanel_->setObjectName(QStringLiteral("namePanel"));

    auto* barcodes = new QWidget(this);
    QList<QWidget*> barcodeFields;
    for (int i = 1; i <= 10; ++i) {
        auto* field = new QLineEdit(barcodes);
        field->setMaxLength(100);
        bind(QStringLiteral("BARKODU%1").arg(i), field);
        barcodeFields.append(field);
    }
    ui::Column{barcodeFields[0],
               barcodeFields[1],
               barcodeFields[2],
               barcodeFields[3],
               barcodeFields[4],
               barcodeFields[5],
               barcodeFields[6],
               barcodeFields[7],
               barcodeFields[8],
               barcodeFields[9],
               ui::st}
        .attachTo(barcodes);
    auto* features = new QTextEdit(this);
    features->setAcceptRichText(false);
    bind(QStringLiteral("STOKOZELIK"), features);

    statement_ = new ItemMovementsGrid(this);
    auto* listStatement = new QPushButton(QStringLiteral("Hareketleri Listele"), this);
    listStatement->setObjectName(QStringLiteral("HareketleriListele"));
    connect(listStatement, &QPushButton::clicked, this, [this] {
        statement_->list(*this->ctx().database(), this->ctx().sirketBilgileri().SIRKOD, codeField()->text(),
                         MovementList::CardStatement);
    });
    auto* statementPage = new QWidget(this);
    ui::Column{ui::Row{listStatement, ui::st}, statement_}.attachTo(statementPage);

    recipeGrid_ = new QTableWidget(0, 11, this);
    recipeGrid_->setObjectName(QStringLiteral("recipeGrid"));
    recipeGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    recipeGrid_->setHorizontalHeaderLabels({"Reçete Kodu", "Reçete Adı", "Hammade Kodu", "Hammade Adı", "KDV",
                                            "Miktar", "Birim", "Birim Fiyat", "Tutar", "Depo Kodu",
                                            "Depo Adı"});

    auto* scale = new QWidget(this);
    auto* plu = new QLineEdit(scale);
    plu->setMaxLength(4);
    bind(QStringLiteral("Pluno"), plu);
    auto* shelfLife = new QLineEdit(scale);
    shelfLife->setMaxLength(3);
    bind(QStringLiteral("Rafomru"), shelfLife);
    auto* tare = new QLineEdit(scale);
    tare->setMaxLength(4);
    bind(QStringLiteral("Dara"), tare);
    auto* department = new QComboBox(scale);
    department->setEditable(true);
    department->addItems(column(*ctx.database(),
                                QStringLiteral("SELECT KODU FROM deprtman WHERE SIRKOD = ? ORDER BY KODU"),
                                {ctx.sirketBilgileri().SIRKOD}));
    bind(QStringLiteral("Departmankodu"), department);
    ui::Group{"Tartılabilir Mamüller İçin",
              {ui::Form{"PLU No", plu, ui::br, "Raf Ömrü", shelfLife, ui::br, "Dara", tare, ui::br,
                        "Departman", department}}}
        .attachTo(scale);

    QWidget* definition = buildDefinitionPage();
    definition->setObjectName(QStringLiteral("definitionPage"));
    QWidget* summary = buildSummaryPage();
    areas_ = {definition, barcodes, features, summary, scale};
    buildCommands();

    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("tabs"));
    tabs->addTab(scrolled(definition), QStringLiteral("Stok Tanımı"));
    tabs->addTab(barcodes, QStringLiteral("Alternatif Barkodlar"));
    tabs->addTab(features, QStringLiteral("Özelikleri / Konusu"));
    tabs->addTab(summary, QStringLiteral("Stok Özeti"));
    tabs->addTab(statementPage, QStringLiteral("Malzeme Ekstresi"));
    tabs->addTab(recipeGrid_, QStringLiteral("Reçete Bilgileri"));
    tabs->addTab(scale, QStringLiteral("Terazili Stoklar"));

    const QList<QPushButton*> commandButtons = buttons();
    ui::Column{namePanel_, tabs,
               ui::Row{commandButtons[0], commandButtons[1], commandButtons[2], commandButtons[3], ui::st}}
        .attachTo(this);

    wirePrices();
    wireKeys();
    startEmpty();
    const QString code = request.value(QStringLiteral("KODU")).toString();
    const QString handoff = ctx.sirketBilgileri().StockCodeHandoff;
    if (!code.isEmpty()) {
        codeField()->setText(code);
        loadCode(code);
        codeField()->setReadOnly(true);
        if (mode_ == QLatin1String("change"))
            setWindowTitle(QStringLiteral("STOK KARTI DEĞİŞTİRİLİYOR"));
        if (mode_ == QLatin1String("view")) {
            setWindowTitle(QStringLiteral("STOK KARTI İNCELENİYOR"));
            setViewOnly(areas_);
        }
    } else if (!handoff.isEmpty()) {
        codeField()->setText(handoff);
    }
}

StockCardForm::~StockCardForm() {
    if (session::isOn(ctx().sirketBilgileri().ScaleItemCard))
        ctx().sirketBilgileri().ScaleItemCard = 0;
}

QWidget* StockCardForm::buildDefinitionPage() {
    auto* page = new QWidget(this);
    db::Database& db = *ctx().database();
    const QString company = ctx().sirketBilgileri().SIRKOD;
    const auto edit = [&](const QString& column, FieldKind kind = FieldKind::Number, int maxLength = 0) {
        auto* field = new QLineEdit(page);
        if (maxLength > 0)
            field->setMaxLength(maxLength);
        bind(column, field, kind);
        return field;
    };
    const auto choice = [&](const QString& column, const QStringList& items) {
        auto* box = new QComboBox(page);
        box->setEditable(true);
        box->addItem(QString());
        box->addItems(items);
        bind(column, box);
        return box;
    };
    const QStringList units =
        column(db, QStringLiteral("SELECT ADI FROM birim WHERE SIRKOD = ? ORDER BY ADI"), {company});
    const QStringList measures =
        column(db, QStringLiteral("SELECT ACIKLAMA FROM olcubirimler ORDER BY ACIKLAMA"), {});
    auto* name = edit(QStringLiteral("ADI"), FieldKind::Text, 200);
    name->setToolTip(QStringLiteral("Kayıt Malzemleri Çağırmak İçin F11 Basınız"));
    name->installEventFilter(this);
    // Capitals the Turkish way, as the searches raise what is typed: "Limon" is "LİMON".
    connect(name, &QLineEdit::editingFinished, this, [this, name] {
        const QString upper = format::toUpperTurkish(name->text());
        if (upper != name->text())
            name->setText(upper);
        namePanel_->setText(upper);
    });
    QWidget* groupRows[3];
    for (int level = 0; level < 3; ++level) groupRows[level] = buildGroupRow(page, level);
    auto* barcode = new QPushButton(QStringLiteral("Barkod"), page);
    barcode->setObjectName(QStringLiteral("Barkod"));
    connect(barcode, &QPushButton::clicked, this, [this] { generateBarcode(); });
    QLineEdit* fdtarih = edit(QStringLiteral("FDTARIH"), FieldKind::Date);
    fdtarih->setReadOnly(true);
    const auto dimension = [&](const char* column) { return edit(QString::fromLatin1(column)); };
    const auto measure = [&](const char* column) {
        return choice(QString::fromLatin1(column) + QStringLiteral("_OLCU"), measures);
    };
    auto* dimensions = new QWidget(page);
    ui::Form{"En",
             dimension("EN"),
             measure("EN"),
             ui::br,
             "Boy",
             dimension("BOY"),
             measure("BOY"),
             ui::br,
             "Yükseklik",
             dimension("YUKSEKLIK"),
             measure("YUKSEKLIK"),
             ui::br,
             "Alan",
             dimension("ALAN"),
             measure("ALAN"),
             ui::br,
             "Net  Hacim",
             dimension("NETHACIM"),
             measure("NETHACIM"),
             ui::br,
             "Brüt Hacim",
             dimension("BURUTHACIM"),
             measure("BURUTHACIM"),
             ui::br,
             "Net Ağırlık",
             dimension("NETAGIRLIK"),
             measure("NETAGIRLIK"),
             ui::br,
             "Bürüt Ağırlık",
             dimension("BURUTAGIRLIK"),
             measure("BURUTAGIRLIK")}
        .attachTo(dimensions);
    ui::Column{
        ui::Row{"Stok Kodu", codeField(), proposalLabel(), "Stok Adı", name},
        ui::Row{ui::Form{"Kdv %",
                         edit("KDV"),
                         ui::br,
                         "KDV  Durum",
                         choice("KDVD", {"Dahil", "Haric"}),
                         ui::br,
                         "ÖTV Oranı %",
                         edit("OTV"),
                         ui::br,
                         "İskonto %",
                         edit("ISKONTO"),
                         ui::br,
                         "Kritik Stok",
                         edit("KRITIKSTOK"),
                         ui::br,
                         "Alış İskonto %",
                         edit("ALISISKONTO"),
                         ui::br,
                         "Barkodu",
                         edit("BARKODU"),
                         barcode,
                         ui::br,
                         "Özel Kodu",
                         edit("OZELKODU"),
                         ui::br,
                         "Renk Kodu",
                         edit("BEDEN_KODU", FieldKind::Text, 100),
                         ui::br,
                         "Raf Adı",
                         edit("alternatifstok1", FieldKind::Text, 100),
                         ui::br,
                         "Grup Kodu 1",
                         groupRows[0],
                         ui::br,
                         "Grup Kodu 2",
                         groupRows[1],
                         ui::br,
                         "Grup Kodu 3",
                         groupRows[2],
                         ui::br,
                         "Tedarikçi Firma",
                         edit("URETICIKODU"),
                         ui::br,
                         "Telif  Sahibi",
                         edit("ICERIK", FieldKind::Text, 100),
                         ui::br,
                         "Malzeme Tipi",
                         choice("STOKTIP_ADI",
                                column(db, "SELECT ACIKLAMA FROM malzemetip ORDER BY ACIKLAMA", {})),
                         ui::br,
                         "Stok Kodu (2 )",
                         edit("alternatifstok4", FieldKind::Text, 20)},
                ui::Column{ui::Group{"Birimler",
                                     {ui::Form{"Ana Birim", choice("BIRIM", units), ui::br, "2  Birim",
                                               choice("2BIRIM", units), "Birim Miktar", edit("2BIRIMMIKTAR"),
                                               ui::br, "3  Birim", choice("3BIRIM", units), "Birim Miktar",
                                               edit("3BIRIMMIKTAR")}}},
                           ui::Group{"Fiyat Bilgisi",
                                     {ui::Form{"",
                                               "KDV'siz",
                                               "KDV Dahil",
                                               ui::br,
                                               "Alış Fiyatı",
                                               edit("USDALIS"),
                                               edit("ALISFIYAT"),
                                               ui::br,
                                               "Satış Fiyatı 1",
                                               edit("SFIYAT1"),
                                               edit("SFIYAT1TEMP"),
                                               ui::br,
                                               "Satış Fiyatı 2",
                                               edit("SFIYAT2"),
                                               edit("SFIYAT2TEMP"),
                                               ui::br,
                                               "Satış Fiyatı 3",
                                               edit("SFIYAT3"),
                                               edit("SFIYAT3TEMP"),
                                               ui::br,
                                               "Kar Oranı %",
                                               edit("REZERV")}}},
                           ui::Form{"Ort Alış Fiyatı", edit("ORTALISFIYATI"), ui::br, "Ort Satış  Fiyatı",
                                    edit("ORTSATISFIYATI"), ui::br, "Durumu",
                                    choice("RENK_KODU", {"Aktif", "Pasif"}), ui::br, "S.F.D.Tarihi", fdtarih,
                                    ui::br, "Fason İşçilik Fiyatı", edit("SONSATISFIYATI"), ui::br,
                                    "Bahçe İşçilik Fiyatı", edit("SONALISFIYATI")},
                           ui::st},
                ui::Column{ui::Group{"Boyutlar", {dimensions}}, ui::st}}}
        .attachTo(page);
    for (const char* readOnly : {"SFIYAT1", "SFIYAT2", "SFIYAT3", "ORTALISFIYATI", "ORTSATISFIYATI"})
        static_cast<QLineEdit*>(fieldOf(QString::fromLatin1(readOnly)))->setReadOnly(true);
    for (const char* price :
         {"USDALIS", "ALISFIYAT", "SFIYAT1", "SFIYAT1TEMP", "SFIYAT2", "SFIYAT2TEMP", "SFIYAT3",
          "SFIYAT3TEMP", "ORTALISFIYATI", "ORTSATISFIYATI", "SONSATISFIYATI", "SONALISFIYATI"})
        setDisplayMask(QString::fromLatin1(price), kPriceMask);
    return page;
}

QWidget* StockCardForm::buildGroupRow(QWidget* page, int level) {
    const QString column = QString::fromLatin1(kGroupColumns[level]);
    auto* row = new QWidget(page);
    auto* code = new QLineEdit(row);
    code->setMaximumWidth(70);
    bind(column, code, FieldKind::Number);
    auto* picker = new QPushButton(QStringLiteral("..."), row);
    picker->setObjectName(column + QStringLiteral("Sec"));
    picker->setFocusPolicy(Qt::NoFocus);
    picker->setMaximumWidth(30);
    auto* list = new QComboBox(row);
    list->setObjectName(column + QStringLiteral("Liste"));
    list->setMinimumWidth(160);
    groupEdits_[level] = code;
    groupLists_[level] = list;
    connect(picker, &QPushButton::clicked, this, [this, level] { pickGroup(level); });
    // Any key typed into the code edit opens the pick list: group codes are chosen, not typed.
    connect(code, &QLineEdit::textEdited, this, [this, code, level] {
        {
            const QSignalBlocker block(code);  // undoing is an edit of its own
            code->undo();
        }
        pickGroup(level);
    });
    connect(code, &QLineEdit::textChanged, this,
            [this, list, column] { showGroup(list, number(value(column))); });
    connect(list, &QComboBox::activated, this, [this, list, column] { setValue(column, shownGroup(list)); });
    for (QWidget* field : {static_cast<QWidget*>(code), static_cast<QWidget*>(list)}) {
        field->installEventFilter(this);
        onKey(field, Qt::Key_Delete, [this, level] { clearGroup(level); });
        onKey(field, Qt::Key_F11, [this, level] { pickGroup(level); });
    }
    ui::Row{code, picker, list}.attachTo(row);
    row->layout()->setContentsMargins(0, 0, 0, 0);
    return row;
}

QWidget* StockCardForm::buildSummaryPage() {
    auto* page = new QWidget(this);
    const auto shown = [&](const char* column) {
        auto* field = new QLineEdit(page);
        field->setReadOnly(true);
        bind(QString::fromLatin1(column), field, FieldKind::Number);
        return field;
    };
    openingGrid_ = new QTableWidget(0, 1, page);
    openingGrid_->setObjectName(QStringLiteral("stkdett"));
    openingGrid_->setHorizontalHeaderLabels({QStringLiteral("Miktar")});
    openingGrid_->verticalHeader()->hide();
    connect(openingGrid_, &QTableWidget::cellChanged, this, [this](int row, int) {
        const auto quantity = format::parseNumber(openingGrid_->item(row, 0)->text());
        if (!quantity)
            return;
        if (row >= lines_.size())
            lines_.append(newOpeningLine(*quantity, ctx().clock().today()));
        lines_[row].insert(QStringLiteral("MIKTAR"), *quantity);
        lines_[row].insert(QStringLiteral("FISTAR"), ctx().clock().today());
        if (row == openingGrid_->rowCount() - 1)
            showOpeningLines();
    });
    const QList<QWidget*> valueTotals{shown("DEVREDENTUTARDVZ"), shown("GIRISLERINTUTARIDVZ"),
                                      shown("CIKISLARINTUTARIDVZ")};
    for (const char* total : {"DEVREDENTUTARDVZ", "GIRISLERINTUTARIDVZ", "CIKISLARINTUTARIDVZ"})
        setDisplayMask(QString::fromLatin1(total), kPriceMask);
    ui::Column{ui::Group{"Stok Bakiye Durumu",
                         {ui::Form{"Devir", shown("DEVREDEN"), ui::br, "Girişler", shown("GIRMIK"), ui::br,
                                   "Çıkışlar", shown("CIKMIK"), ui::br, "Bakiye", shown("MEVCUT"), ui::br,
                                   "Döviz Tutarları", valueTotals[0], valueTotals[1], valueTotals[2]}}},
               ui::Group{"Devir Miktarı", {openingGrid_}}}
        .attachTo(page);
    return page;
}

void StockCardForm::buildCommands() {
    addStandardCommands();
    addCommand(
        QStringLiteral("Hareketler"), QStringLiteral("Hareketler"), Qt::Key_F4, [this] { openMovements(); },
        false);
    addCommand(
        QStringLiteral("Stok Hareketlerine Grupları Bağla"), QStringLiteral("GruplariBagla"), {},
        [this] { relinkLineGroups(*ctx().database(), ctx().sirketBilgileri().SIRKOD, codeField()->text()); },
        false);
    addCommand(
        QStringLiteral("Devir Sil"), QStringLiteral("DevirSil"), {}, [this] { removeOpeningLine(); }, false);
    // The context menu: "Kaydet", "Kayıt Sil", "Hareketler", the two tools and "Çıkış"; "Vazgeç" is a
    // button only.
    QList<QAction*> menu;
    for (const char* name : {"Kaydet", "Sil", "Hareketler", "GruplariBagla", "DevirSil", "Cikis"}) {
        for (QAction* action : actions()) {
            if (action->objectName() == QString::fromLatin1(name) + QStringLiteral("Action"))
                menu.append(action);
        }
    }
    for (QAction* action : actions()) removeAction(action);
    addActions(menu);
    menu[1]->setText(QStringLiteral("Kayıt Sil"));
}

void StockCardForm::wirePrices() {
    const auto line = [this](const char* column) {
        return static_cast<QLineEdit*>(fieldOf(QString::fromLatin1(column)));
    };
    const auto status = [this] { return vatStatus(value(QStringLiteral("KDVD")).toString()); };
    const auto rate = [this] { return number(value(QStringLiteral("KDV"))); };
    const auto purchase = [this] { return number(value(QStringLiteral("ALISFIYAT"))); };
    connect(line("ALISFIYAT"), &QLineEdit::editingFinished, this, [=, this] {
        if (number(value(QStringLiteral("USDALIS"))) != 0)
            return;
        if (status() == VatStatus::Invalid)
            return focusColumn(QStringLiteral("KDVD"));
        setValue(QStringLiteral("USDALIS"), priceWithoutVat(purchase(), rate(), status()));
    });
    connect(line("USDALIS"), &QLineEdit::editingFinished, this, [=, this] {
        if (status() == VatStatus::Invalid)
            return focusColumn(QStringLiteral("KDVD"));
        setValue(QStringLiteral("ALISFIYAT"),
                 priceWithVat(number(value(QStringLiteral("USDALIS"))), rate(), status()));
    });
    connect(line("SFIYAT1TEMP"), &QLineEdit::editingFinished, this, [=, this] {
        const double sale = number(value(QStringLiteral("SFIYAT1TEMP")));
        if (sale > 0 && purchase() > 0)
            setValue(QStringLiteral("REZERV"), marginPercent(sale, purchase()));
    });
    connect(line("REZERV"), &QLineEdit::textEdited, this, [=, this] {
        if (purchase() > 0)
            setValue(QStringLiteral("SFIYAT1TEMP"),
                     saleFromMargin(number(value(QStringLiteral("REZERV"))), purchase()));
    });
    connect(line("REZERV"), &QLineEdit::editingFinished, this, [=, this] {
        const double margin = number(value(QStringLiteral("REZERV")));
        if (purchase() > number(value(QStringLiteral("SFIYAT1TEMP"))))
            setValue(QStringLiteral("SFIYAT1TEMP"), purchase() + margin * purchase() / 100);
        if (purchase() > 0) {
            const double newMargin = marginPercent(number(value(QStringLiteral("SFIYAT1TEMP"))), purchase());
            setValue(QStringLiteral("REZERV"), newMargin);
            setValue(QStringLiteral("SFIYAT1TEMP"), saleFromMargin(newMargin, purchase()));
        }
    });
}

QString StockCardForm::proposedCode() {
    db::Database& db = *ctx().database();
    const QString company = ctx().sirketBilgileri().SIRKOD;
    return proposeStockCode(db, company, stockCodeMode(db, company), scaleItem_).code;
}

void StockCardForm::startEmpty() {
    lines_.clear();
    resetCard(freshStockCard());
    showOpeningLines();
    namePanel_->clear();
    lockUnits(false);
    refreshGroupLists();
}

void StockCardForm::loadCode(const QString& code) {
    db::Database& db = *ctx().database();
    const QString company = ctx().sirketBilgileri().SIRKOD;
    StockCard card = newStockCard(ctx().sirketBilgileri().PARA);
    if (scaleItem_) {
        const CodeProposal scale = scaleDefaults(proposalLabel()->text());
        card.insert(QStringLiteral("Pluno"), scale.pluNo);
        card.insert(QStringLiteral("Departmankodu"), scale.department);
        card.insert(QStringLiteral("BIRIM"), scale.unit);
    }
    if (const auto stored = findStockCardByCode(db, company, code))
        card = *stored;
    showRecord(card);
    lines_ = readOpeningLines(db, company, code);
    showOpeningLines();
    namePanel_->setText(card.value(QStringLiteral("ADI")).toString());
    refreshGroupLists();
    codeField()->setReadOnly(true);
    const bool moved = hasMovements();
    lockUnits(moved);
    if (moved)
        codeField()->setEnabled(false);
    const auto recipes = recipeUses(db, company, code);
    recipeGrid_->setRowCount(0);
    static const QStringList recipeColumns{"RECETE_KODU", "RECETE_ADI", "MALZEME_KODU", "MALZEME_ADI",
                                           "KDV",         "MIKTAR",     "BIRIM",        "BIRIM_FIYAT",
                                           "TUTAR",       "DEPO_KODU",  "DEPO_ADI"};
    for (const auto& recipe : recipes) {
        const int row = recipeGrid_->rowCount();
        recipeGrid_->insertRow(row);
        for (int c = 0; c < recipeColumns.size(); ++c)
            recipeGrid_->setItem(row, c, new QTableWidgetItem(recipe.value(recipeColumns[c]).toString()));
    }
    focusColumn(QStringLiteral("ADI"));
}

// The code turns into the card's numbers at the save; one the company's code type cannot take is refused
// while it can still be corrected, before the field locks it.
bool StockCardForm::acceptsCode(const QString& code) {
    db::Database& db = *ctx().database();
    const auto refusal =
        stockCodeRefusal(code, stockCodeMode(db, ctx().sirketBilgileri().SIRKOD), scaleItem_);
    if (refusal)
        ctx().prompter().error(*refusal);
    return !refusal;
}

bool StockCardForm::hasMovements() const {
    return cardHasMovements(*ctx().database(), ctx().sirketBilgileri().SIRKOD, codeField()->text(), record());
}

// Stored quantities are counted in the card's units: once it has movements, the units that hold a value
// (and their factors) stay as they are.
void StockCardForm::lockUnits(bool locked) {
    const QStringList fixed = locked ? lockedUnitColumns(record()) : QStringList{};
    for (const char* unit : {"BIRIM", "2BIRIM", "3BIRIM"})
        fieldOf(QString::fromLatin1(unit))->setEnabled(!fixed.contains(QString::fromLatin1(unit)));
    for (const char* factor : {"2BIRIMMIKTAR", "3BIRIMMIKTAR"}) {
        static_cast<QLineEdit*>(fieldOf(QString::fromLatin1(factor)))
            ->setReadOnly(fixed.contains(QString::fromLatin1(factor)));
    }
}

void StockCardForm::refreshGroupLists() {
    db::Database& db = *ctx().database();
    const QString company = ctx().sirketBilgileri().SIRKOD;
    const double main = number(value(QStringLiteral("GRUPKODU")));
    const double sub = number(value(QStringLiteral("GRUPKODU1")));
    fillMainGroups(groupLists_[0], db, company);
    fillSubGroups(groupLists_[1], db, company, main);
    fillDetailGroups(groupLists_[2], db, company, main, sub);
    for (int level = 0; level < 3; ++level)
        showGroup(groupLists_[level], number(value(QString::fromLatin1(kGroupColumns[level]))));
}

void StockCardForm::clearGroup(int level) {
    setValue(QString::fromLatin1(kGroupColumns[level]), 0.0);
}

void StockCardForm::showOpeningLines() {
    const QSignalBlocker block(openingGrid_);
    openingGrid_->setRowCount(static_cast<int>(lines_.size()) + 1);
    for (int row = 0; row < lines_.size(); ++row)
        openingGrid_->setItem(
            row, 0, new QTableWidgetItem(format::formatGeneral(number(lines_[row].value("MIKTAR")))));
    openingGrid_->setItem(static_cast<int>(lines_.size()), 0, new QTableWidgetItem(QString()));
}

// The VAT rate keeps the card's own wording for a rate that is not a number ("18%").
QString StockCardForm::invalidNumberText(const QString& column, const QString& caption,
                                         const QString& text) const {
    if (column == QLatin1String("KDV"))
        return QStringLiteral("Geçersiz KDV Biçimi");
    return CardEditorForm::invalidNumberText(column, caption, text);
}

void StockCardForm::saveCard() {
    try {
        const SaveResult result = saveStockCard(ctx(), record(), lines_, codeField()->text(), scaleItem_);
        if (result.refused) {
            for (const QString& cleared : result.refused->clearedColumns) setValue(cleared, QVariant());
            focusColumn(result.refused->focusColumn);
            return;
        }
    } catch (const db::DbError& error) {
        ctx().prompter().error(error.message());
        return;
    }
    startEmpty();
}

void StockCardForm::deleteCard() {
    try {
        if (deleteStockCard(ctx(), record(), codeField()->text()))
            startEmpty();
    } catch (const db::DbError& error) {
        ctx().prompter().error(error.message());
    }
}

void StockCardForm::removeOpeningLine() {
    const int row = openingGrid_->currentRow();
    if (row < 0 || row >= lines_.size())
        return;
    const double sira = number(lines_[row].value(QStringLiteral("SIRA")));
    const QString code = codeField()->text();
    if (!lines_[row].value(QStringLiteral("MALKODUTEMP")).toString().isEmpty()) {
        try {
            stock::removeOpeningLine(*ctx().database(), ctx().sirketBilgileri().SIRKOD, code, sira);
        } catch (const db::DbError& error) {
            ctx().prompter().error(error.message());
            return;
        }
        // The card's totals on screen follow the store, which the removal corrected.
        if (const auto stored =
                findStockCardByCode(*ctx().database(), ctx().sirketBilgileri().SIRKOD, code)) {
            for (const QString& total : stockCardTotalColumns()) setValue(total, stored->value(total));
        }
    }
    lines_.removeAt(row);
    showOpeningLines();
}

void StockCardForm::generateBarcode() {
    QVariantMap card = record();
    db::Database& db = *ctx().database();
    if (stock::generateBarcode(ctx(), card, codeField()->text(),
                               stockCodeMode(db, ctx().sirketBilgileri().SIRKOD)))
        setValue(QStringLiteral("BARKODU"), card.value(QStringLiteral("BARKODU")));
}

void StockCardForm::pickGroup(int level) {
    const QString column = QString::fromLatin1(kGroupColumns[level]);
    if (const auto row = ctx().pickers().pick(QString::fromLatin1(kGroupPickLists[level]), {}))
        setValue(column, row->value(QStringLiteral("KODU")).toDouble());
    refreshGroupLists();
    groupEdits_[level]->setFocus();
}

// A scale item whose code was typed rather than taken from the proposal gets the PLU number of that code. A
// card on file keeps its own scale data.
void StockCardForm::deriveScaleDefaults() {
    const QString code = codeField()->text();
    if (code.isEmpty() || number(value(QStringLiteral("SIRA"))) > 0)
        return;
    const CodeProposal scale = scaleDefaults(code);
    setValue(QStringLiteral("Pluno"), scale.pluNo);
    setValue(QStringLiteral("Departmankodu"), scale.department);
    setValue(QStringLiteral("BIRIM"), scale.unit);
}

void StockCardForm::wireKeys() {
    const auto field = [this](const char* column) { return fieldOf(QString::fromLatin1(column)); };
    QWidget* name = field("ADI");
    onKey(codeField(), Qt::Key_Down, [name] { name->setFocus(Qt::TabFocusReason); });
    onKey(name, Qt::Key_Up, [this] { codeField()->setFocus(Qt::TabFocusReason); });
    QList<QWidget*> order;
    for (const char* column :
         {"ADI", "BIRIM", "2BIRIM", "2BIRIMMIKTAR", "3BIRIM", "3BIRIMMIKTAR", "KDV", "KDVD", "OTV", "ISKONTO",
          "KRITIKSTOK", "ALISISKONTO", "BARKODU", "OZELKODU", "BEDEN_KODU"})
        order.append(field(column));
    for (int level = 0; level < 3; ++level) order << groupEdits_[level] << groupLists_[level];
    for (const char* column :
         {"URETICIKODU", "ICERIK", "ALISFIYAT", "SFIYAT1TEMP", "SFIYAT2TEMP", "SFIYAT3TEMP"})
        order.append(field(column));
    chainFields(order, ChainKeys::EnterDownUp);
    QList<QWidget*> barcodes;
    for (int i = 1; i <= 10; ++i) barcodes.append(fieldOf(QStringLiteral("BARKODU%1").arg(i)));
    chainFields(barcodes, ChainKeys::EnterWraps);
    chainFields({field("Pluno"), field("Rafomru"), field("Dara"), field("Departmankodu")},
                ChainKeys::EnterOnly);

    // Delete empties a list field at once; a unit takes its factor with it.
    for (const char* level : {"2", "3"}) {
        const QString unit = QString::fromLatin1(level) + QStringLiteral("BIRIM");
        onKey(fieldOf(unit), Qt::Key_Delete, [this, unit] {
            setValue(unit, QVariant());
            setValue(unit + QStringLiteral("MIKTAR"), QVariant());
        });
    }
    for (const char* column : {"BIRIM", "Departmankodu", "URETICIKODU"}) {
        const QString emptied = QString::fromLatin1(column);
        onKey(fieldOf(emptied), Qt::Key_Delete, [this, emptied] { setValue(emptied, QVariant()); });
    }
    // The supplier is an account: F11 offers the account list.
    onKey(field("URETICIKODU"), Qt::Key_F11, [this] {
        if (const auto row = ctx().pickers().pick(QStringLiteral("Tfirmag"), {}))
            setValue(QStringLiteral("URETICIKODU"), row->value(QStringLiteral("FIRKOD")));
        focusColumn(QStringLiteral("URETICIKODU"));
    });

    for (QLineEdit* edit : findChildren<QLineEdit*>()) {
        if (!qobject_cast<QComboBox*>(edit->parentWidget()))
            showFocusInNavy(edit);
    }
    for (QComboBox* box : findChildren<QComboBox*>()) showFocusInNavy(box);
    for (QTextEdit* memo : findChildren<QTextEdit*>()) showFocusInNavy(memo);
}

bool StockCardForm::event(QEvent* event) {
    // Groups added in another window meanwhile show up in the lists.
    if (event->type() == QEvent::WindowActivate && groupLists_[0])
        refreshGroupLists();
    return CardEditorForm::event(event);
}

void StockCardForm::openMovements() {
    ctx().sirketBilgileri().StockCodeHandoff = codeField()->text();
    ctx().sirketBilgileri().StockNameHandoff = value(QStringLiteral("ADI")).toString();
    ctx().forms().open(QString::fromLatin1(kItemMovementsClass));
}

bool StockCardForm::eventFilter(QObject* watched, QEvent* event) {
    // Leaving a group edit or list reopens the lists below it for the groups now shown.
    if (event->type() == QEvent::FocusOut &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
        for (int level = 0; level < 2; ++level) {
            if (watched == groupEdits_[level] || watched == groupLists_[level])
                refreshGroupLists();
        }
    }
    if (event->type() == QEvent::FocusIn && watched == fieldOf(QStringLiteral("ADI")) && scaleItem_)
        deriveScaleDefaults();
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F11) {
        if (watched == codeField()) {
            if (const auto row = ctx().pickers().pick(QString::fromLatin1(kStockPickListClass), {})) {
                codeField()->setText(row->value(QStringLiteral("KODU")).toString());
                loadCode(codeField()->text());
            }
            return true;
        }
        if (watched == fieldOf(QStringLiteral("ADI"))) {
            ctx().pickers().pick(QString::fromLatin1(kStockPickListClass), {});
            return true;
        }
    }
    return CardEditorForm::eventFilter(watched, event);
}

void registerStockCardForms(session::FormRegistry& registry) {
    registry.registerForm(QString::fromLatin1(kStockCardClass),
                          [](session::FormContext& ctx, const std::any& request) {
                              const auto* map = std::any_cast<QVariantMap>(&request);
                              return new StockCardForm(ctx, map ? *map : QVariantMap{});
                          });
    registry.registerForm(
        QString::fromLatin1(kStockCardListClass),
        [](session::FormContext& ctx, const std::any&) { return new StockListWindow(ctx); });
    registry.registerForm(
        QString::fromLatin1(kItemMovementsClass),
        [](session::FormContext& ctx, const std::any&) { return createItemMovementsWindow(ctx); });
    registerStockPickList(registry);
    registerUnitAndPricePickers(registry);
    registerStockPriceForms(registry);
    registerSerialForms(registry);
    registerStockMaintenanceForm(registry);
    registerCampaignForm(registry);
    registerSaleKeysForm(registry);
    registerStockImportForm(registry);
    registerStockOrderEvaluation(registry);
}

}  // namespace zitra::stock
