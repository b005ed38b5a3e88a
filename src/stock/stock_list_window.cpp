#include "stock/stock_list_window.h"

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include "browse/browser_widget.h"
#include "browse/keyed_actions.h"
#include "db/transaction.h"
#include "stock/list_card_commands.h"
#include "stock/stock_list_declarations.h"
#include "stock/stock_pick_list.h"
#include "ui/layout_builder.h"

namespace zitra::stock {

namespace {

// Windows of other parts of the suite this list opens once they exist.
const QString kLabelScreen = QStringLiteral("Tbarkod");
const QString kBulkGroups = QStringLiteral("Tgrupekle");
const QString kPriceChanges = QStringLiteral("Tfiyatana");

}  // namespace

StockListWindow::StockListWindow(session::FormContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
    setWindowTitle(QStringLiteral("Stok Kartları"));
    setContextMenuPolicy(Qt::ActionsContextMenu);
    browser_ = new browse::BrowserWidget(stockCardListDeclaration(), *ctx.database(),
                                         ctx.sirketBilgileri().SIRKOD, this);
    browser_->setTypingPause(ctx.clock().typingPause());
    auto* closeButton = new QPushButton(QStringLiteral("Kapat"), this);
    closeButton->setObjectName(QStringLiteral("Kapat"));
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    ui::Column{browser_, ui::Row{ui::st, closeButton}}.attachTo(this);

    const auto current = [this] { return browser_->currentRow(); };
    const auto available = [&ctx](const QString& className) { return ctx.forms().isRegistered(className); };
    browse::addKeyedAction(this, QStringLiteral("Ekle"), QStringLiteral("Ekle"), Qt::Key_Insert,
                           [this] { openStockCard(ctx_, {}, QStringLiteral("new")); });
    browse::addKeyedAction(
        this, QStringLiteral("Terazi İçin Stok Ekle"), QStringLiteral("TeraziEkle"), {}, [this] {
            ctx_.sirketBilgileri().ScaleItemCard = 1;
            ctx_.forms().open(QString::fromLatin1(kStockCardClass), std::any(QVariantMap{{"scale", true}}));
        });
    browse::addKeyedAction(this, QStringLiteral("Değiştir"), QStringLiteral("Degistir"), Qt::CTRL | Qt::Key_D,
                           [this] { change(); });
    browse::addKeyedAction(this, QStringLiteral("İncele"), QStringLiteral("Incele"), Qt::CTRL | Qt::Key_I,
                           [this, current] {
                               if (const auto row = current())
                                   openStockCard(ctx_, row->value("KODU").toString(), QStringLiteral("view"));
                           });
    browse::addKeyedAction(this, QStringLiteral("Yenile /Güncelle"), QStringLiteral("Yenile"), {},
                           [this] { browser_->refresh(); });
    browse::addKeyedAction(this, QStringLiteral("Stok Hareketleri"), QStringLiteral("Hareketler"),
                           Qt::CTRL | Qt::Key_H, [this, current] {
                               if (const auto row = current())
                                   openItemMovements(ctx_, *row);
                           });
    browse::addKeyedAction(
        this, QStringLiteral("Stok Ekstresi"), QStringLiteral("Ekstre"), Qt::CTRL | Qt::Key_S,
        [this, current] {
            if (const auto row = current())
                ctx_.forms().open(QString::fromLatin1(kItemStatementClass), std::any(*row));
        },
        available(QString::fromLatin1(kItemStatementClass)));
    const bool labels = available(kLabelScreen);
    for (const auto& [caption, name, key] :
         {std::tuple{"Barkod Yazdır", "BarkodYazdir", QKeySequence(Qt::CTRL | Qt::Key_B)},
          std::tuple{"Raf Etiketi Yazdır", "RafEtiketi", QKeySequence(Qt::CTRL | Qt::Key_R)},
          std::tuple{"Grup Barkod  Yazdır", "GrupBarkod", QKeySequence(Qt::CTRL | Qt::Key_G)},
          std::tuple{"Grup Etiket Yazdır", "GrupEtiket", QKeySequence(Qt::CTRL | Qt::Key_E)}})
        browse::addKeyedAction(
            this, QString::fromUtf8(caption), QString::fromLatin1(name), key,
            [this] { ctx_.forms().open(kLabelScreen); }, labels);
    browse::addKeyedAction(
        this, QStringLiteral("Stok Grup Aktarma"), QStringLiteral("GrupAktarma"), Qt::CTRL | Qt::Key_A,
        [this] { ctx_.forms().open(kBulkGroups); }, available(kBulkGroups));
    browse::addKeyedAction(
        this, QStringLiteral("Toplu Fiyat Değiştirme"), QStringLiteral("TopluFiyat"), {},
        [this] { ctx_.forms().open(kPriceChanges); }, available(kPriceChanges));
    browse::addKeyedAction(this, QStringLiteral("Güncelle / Yenile "), QStringLiteral("Guncelle"), Qt::Key_F5,
                           [this] { browser_->refresh(); });
    browse::addKeyedAction(this, QStringLiteral("."), QStringLiteral("HepsiAktif"), {},
                           [this] { markAllActive(); });
    buildGroupMenu();

    browser_->showOpeningRows();
    browser_->searchEdit()->setFocus();
    setWindowState(Qt::WindowMaximized);
}

void StockListWindow::change() {
    const auto row = browser_->currentRow();
    changeStockCardFromList(ctx_, row ? row->value(QStringLiteral("KODU")).toString() : QString());
}

void StockListWindow::markAllActive() {
    db::Database& db = *ctx_.database();
    db::Transaction transaction(db);
    for (const QVariantMap& row : browser_->rows())
        db.exec(QStringLiteral("UPDATE stok SET RENK_KODU = 'Aktif' WHERE SIRKOD = ? AND SIRA = ?"),
                {ctx_.sirketBilgileri().SIRKOD, row.value(QStringLiteral("SIRA"))});
    transaction.commit();
    browser_->refresh();
}

void StockListWindow::buildGroupMenu() {
    auto* menu = new QMenu(QStringLiteral("Stok Gruplarına Göre Listele"), this);
    menu->setObjectName(QStringLiteral("groupMenu"));
    menu->addAction(QStringLiteral("FİLTRELEMEYİ İPTALET"), this,
                    [this] { browser_->setLocalFilter(std::nullopt); });
    for (const auto& [code, name] : browser_->groupRows(0)) {
        menu->addAction(name, this, [this, code = code] {
            browser_->setLocalFilter(std::pair{QStringLiteral("GRUPKODU"), code});
        });
    }
    addAction(menu->menuAction());
}

void StockListWindow::keyPressEvent(QKeyEvent* event) {
    if (handleListWindowKey(this, event))
        return;
    QWidget::keyPressEvent(event);
}

bool StockListWindow::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) {
        if (shownOnce_)
            browser_->refresh();
        shownOnce_ = true;
    }
    return QWidget::event(event);
}

}  // namespace zitra::stock
