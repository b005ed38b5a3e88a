/*
 * Lists the stored lines of price-change documents and sends commands on them elsewhere: adding,
 * changing and viewing to the editor form, labels to the label screen, the grid to a spreadsheet.
 * A declaration describes the table, columns, search and filters, and the window's browser is
 * built from it. Opening the editor raises ReceiptListRefresh in the shared company settings; the
 * editor tests and clears it on closing and then calls refreshPriceDocumentList(), which finds the
 * latest list through the form registry. The two windows therefore hold no pointer to each other.
 */
#include "stock/price_document_list.h"

#include <QKeyEvent>
#include <QPushButton>

#include "browse/browser_widget.h"
#include "browse/keyed_actions.h"
#include "code_forms/code_form_parts.h"
#include "session/form_context.h"
#include "session/open_requests.h"
#include "stock/list_card_commands.h"
#include "stock/price_document.h"
#include "stock/stock_list_declarations.h"
#include "ui/guarded.h"
#include "ui/layout_builder.h"

namespace zitra::stock {

namespace {

// "Fiyat Değiştirme Belgeleri": opens the documents of its lines in the price-change editor, which
// refreshes this list when it closes.
class PriceDocumentListWindow : public QWidget {
  public:
    explicit PriceDocumentListWindow(session::FormContext& ctx);
    browse::BrowserWidget* browser() const { return browser_; }

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    // `existing` decides whether the current row's document goes into the request; `mode` travels
    // beside it as "new", "change" or "view" and settles what the editor lets the user do.
    void openDocument(bool existing, const QString& mode);

    session::FormContext& ctx_;
    browse::BrowserWidget* browser_ = nullptr;
};

PriceDocumentListWindow::PriceDocumentListWindow(session::FormContext& ctx) : ctx_(ctx) {
    setWindowTitle(QStringLiteral("Fiyat Değiştirme Belgeleri"));
    setContextMenuPolicy(Qt::ActionsContextMenu);
    browser_ = new browse::BrowserWidget(priceDocumentListDeclaration(), *ctx.database(),
                                         ctx.sirketBilgileri().SIRKOD, this);
    browser_->setTypingPause(ctx.clock().typingPause());
    auto* closeButton = new QPushButton(QStringLiteral("Çıkış"), this);
    closeButton->setObjectName(QStringLiteral("Cikis"));
    ui::connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    ui::Column{browser_, ui::Row{ui::st, closeButton}}.attachTo(this);

    const QString editor = QString::fromLatin1(kPriceDocumentEditorClass);
    // The three commands that open the editor are given this flag, as the label commands further
    // down are given `labels`, so both depend on whether their target form is registered.
    const bool editorBuilt = ctx.forms().isRegistered(editor);
    browse::addKeyedAction(
        this, QStringLiteral("Ekle"), QStringLiteral("Ekle"), Qt::Key_Insert,
        [this] { openDocument(false, QStringLiteral("new")); }, editorBuilt);
    browse::addKeyedAction(
        this, QStringLiteral("Değiştir"), QStringLiteral("Degistir"), Qt::CTRL | Qt::Key_D,
        [this] {
            // Only the change command asks for this permission; Insert and view go straight to
            // openDocument().
            if (mayChangeFromList(ctx_))
                openDocument(true, QStringLiteral("change"));
        },
        editorBuilt);
    browse::addKeyedAction(
        this, QStringLiteral("İncele"), QStringLiteral("Incele"), Qt::CTRL | Qt::Key_I,
        [this] { openDocument(true, QStringLiteral("view")); }, editorBuilt);
    browse::addKeyedAction(this, QStringLiteral("Excele Aktar"), QStringLiteral("ExcelAktar"), {}, [this] {
        code_forms::exportToSpreadsheet(ctx_, *browser_->grid(), QStringLiteral("FİYAT DEĞİŞTME BELGESİ"));
    });
    // The label screen takes the current line or every listed line.
    const bool labels = ctx.forms().isRegistered(kLabelScreen);
    using L = session::TSirketBilgileri;
    for (const auto& [caption, name, kind, source] :
         {std::tuple{"Barkod Yazdır", "BarkodYazdir", &L::LabelKindBarcode, &L::LabelFromPriceList},
          std::tuple{"Raf Etiketi Yazdır", "RafEtiketi", &L::LabelKindShelf, &L::LabelFromPriceList},
          std::tuple{"Grup Barkod Yazdır", "GrupBarkod", &L::LabelKindBarcode,
                     &L::LabelFromPriceListGroupBarcode},
          std::tuple{"Grup Raf Etiketi Yazdır", "GrupRafEtiketi", &L::LabelKindShelf,
                     &L::LabelFromPriceListGroupShelf}}) {
        // Derived from the source so the table needs no fifth field: "BarkodYazdir" carries
        // LabelFromPriceList and gives false, the current line; "GrupBarkod" carries
        // LabelFromPriceListGroupBarcode and gives true, the listed lines.
        const bool every = source != &L::LabelFromPriceList;
        browse::addKeyedAction(
            this, QString::fromUtf8(caption), QString::fromLatin1(name), {},
            [this, kind = kind, source = source, every] {
                openStockLabels(ctx_, this, kind, source, handedRows(*browser_, every));
            },
            labels);
    }

    // This list has no all-rows command: its opening already lists every line.
    if (auto* all = browser_->findChild<QPushButton*>(QStringLiteral("allRows")))
        all->hide();
    browser_->showOpeningRows();
    browser_->searchEdit()->setFocus();
}

// The list shows lines, so several rows can carry the same FISNO and each of them opens the whole
// document. With `existing` set and no current row it returns before the refresh flag is touched;
// a new document leaves the numbers in the request at their defaults.
void PriceDocumentListWindow::openDocument(bool existing, const QString& mode) {
    session::UGTahsilat_ request;
    request.FISTUR = kPriceDocumentType;
    if (existing) {
        const auto row = browser_->currentRow();
        if (!row)
            return;
        request.OpenExisting = true;
        request.FISNO = row->value(QStringLiteral("FISNO")).toDouble();
        request.FATNO = row->value(QStringLiteral("MAKBUZNO")).toDouble();
        request.FISTAR = row->value(QStringLiteral("FISTAR")).toDate();
    }
    // Must be raised before the editor can close, because closeEvent() there refreshes this list
    // only when it reads 1. It is raised for viewing too.
    ctx_.sirketBilgileri().ReceiptListRefresh = 1;
    // The std::any has to hold exactly a pair of UGTahsilat_ and QString, the type the editor is
    // registered with. Deduction from `request` and `mode` drops the const and the reference and
    // gives just that.
    ctx_.forms().open(QString::fromLatin1(kPriceDocumentEditorClass), std::any(std::pair{request, mode}));
}

void PriceDocumentListWindow::keyPressEvent(QKeyEvent* event) try {
    // The list's own keys come first and what they leave goes to QWidget. The function-level try
    // keeps an exception from passing through Qt's event loop, which does not support that.
    if (handleListWindowKey(this, event))
        return;
    QWidget::keyPressEvent(event);
} catch (...) {
    ui::tellCurrentException();
}

}  // namespace

// Pure description: nothing is read here, and the browser in the window turns it into queries for
// the company it was given.
browse::BrowseDeclaration priceDocumentListDeclaration() {
    browse::BrowseDeclaration list;
    list.table = QStringLiteral("fiyatdetay");
    // Holds more than the visible columns: FISNO has no column, yet openDocument() reads it from
    // the current row, so it must stay. The text is split at single blanks, so the blank ending
    // each piece matters; without the one after KDV, that name and EALISFIYATIKDVLI would join
    // into one field.
    list.fields = QString::fromLatin1(
                      "FISNO FISTUR MAKBUZNO FISTAR MALKODU BARKODU MALADI BIRIM KDV "
                      "EALISFIYATIKDVLI EALISFIYATIKDVSIZ ESFIYAT1 ESFIYAT1TEMP YSFIYAT1 "
                      "YSFIYAT1TEMP YSFIYAT2TEMP ALISORAN SATISORANI ALISISKONTO SATISISKONTO "
                      "ACIKLAMA KAYIT")
                      .split(QLatin1Char(' '));
    const QString price = QStringLiteral("###,##0.##0");
    list.columns = {{"FISTAR", "Tarih", {}},
                    {"MAKBUZNO", "Belge No", {}},
                    {"MALKODU", "Malkodu", {}},
                    {"BARKODU", "Barkodu", {}},
                    {"MALADI", "Stok Adı", {}},
                    {"BIRIM", "Birim", {}},
                    {"KDV", "KDV", {}},
                    {"EALISFIYATIKDVLI", "Eski Alış Fiyatı  KDV' li", price},
                    {"EALISFIYATIKDVSIZ", "Eski Alış Fiyatı  KDV' siz", price},
                    {"ESFIYAT1", "Eski Satış Fiyatı KDV'siz", price},
                    {"ESFIYAT1TEMP", "Eski Satış Fiyatı KDV'li", price},
                    {"YSFIYAT1", "Yeni Satış Fiyatı KDV'siz", price},
                    {"YSFIYAT1TEMP", "Yeni Satış Fiyatı KDV'li", price},
                    {"ALISORAN", "Alış Oranı", {}},
                    {"SATISORANI", "Satış Oranı", {}},
                    {"ALISISKONTO", "Alış İskonto", {}},
                    {"SATISISKONTO", "Satış İskonto", {}},
                    {"ACIKLAMA", "Açıklama", {}}};
    list.openingOrder = QStringLiteral("FISNO");
    list.openingOnLastRow = true;
    list.searchKinds = {{QStringLiteral("Stok Adı"), QStringLiteral("MALADI"), {}},
                        {QStringLiteral("Kodu"), QStringLiteral("MALKODU"), {}},
                        {QStringLiteral("Barkodu"), QStringLiteral("BARKODU"), {}}};
    list.groups =
        stockGroupLevels(QStringLiteral("ANAGRUP"), QStringLiteral("ALTGRUP"), QStringLiteral("DETAYGRUP"));
    list.groupOrder = QStringLiteral("MALADI");
    list.groupLimit = 300;
    list.lastLevelFiltersOnClick = true;
    list.supplier = browse::SupplierFilter{QStringLiteral("Tedarikçi  Cari"), QStringLiteral("firma"),
                                           QStringLiteral("FIRKOD"), QStringLiteral("FIRMAADI"),
                                           QStringLiteral("URETICI")};
    list.supplierLimit = 300;
    return list;
}

// Does nothing when no list is open, which happens when the user closes the list before the
// editor. Only the latest list is refreshed, its browser being found by type among the window's
// children.
void refreshPriceDocumentList(session::FormContext& ctx) {
    if (QWidget* list = ctx.forms().latest(QString::fromLatin1(kPriceDocumentListClass)))
        if (auto* browser = list->findChild<browse::BrowserWidget*>())
            browser->refresh();
}

// The list is registered without an argument type, since it opens from the context alone; the
// editor's registration names the pair it expects.
void registerPriceDocumentList(session::FormRegistry& registry) {
    registry.declareListEditor(QString::fromLatin1(kPriceDocumentListClass),
                               QString::fromLatin1(kPriceDocumentEditorClass));
    registry.registerForm(QString::fromLatin1(kPriceDocumentListClass),
                          [](session::FormContext& ctx) { return new PriceDocumentListWindow(ctx); });
}

}  // namespace zitra::stock
