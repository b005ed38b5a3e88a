/*
 * Attaches the shared commands of the stock card lists to a window as actions with a caption, an
 * object name and in most cases a key. The handlers run long after these functions return, so they
 * hold the context by reference and the browser by pointer, and both must stay alive as long as
 * the window's actions. The row is fetched when a command is triggered, not when it is added.
 * Depending on the command, the work goes to another form, to a stock function or back to the
 * browser as a filter or refresh.
 */
#include "stock/stock_list_commands.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

#include "browse/browser_widget.h"
#include "browse/keyed_actions.h"
#include "db/db_error.h"
#include "stock/bulk_price_row.h"
#include "stock/list_card_commands.h"
#include "stock/stock_pick_list.h"

namespace zitra::stock {

namespace {

// Windows of other parts of the suite these lists open once they exist.
const QString kBulkGroups = QStringLiteral("Tgrupekle");

}  // namespace

void addStockCardCommands(QWidget* window, session::FormContext& ctx, browse::BrowserWidget* browser) {
    browse::addKeyedAction(window, QStringLiteral("Ekle"), QStringLiteral("Ekle"), Qt::Key_Insert,
                           [&ctx] { openStockCard(ctx, {}, QStringLiteral("new")); });
    browse::addKeyedAction(
        window, QStringLiteral("Terazi İçin Stok Ekle"), QStringLiteral("TeraziEkle"), {}, [&ctx] {
            // The session flag is set before the form opens, in addition to the argument passed to
            // it, so both are in place when the form is created.
            ctx.sirketBilgileri().ScaleItemCard = 1;
            ctx.forms().open(QString::fromLatin1(kStockCardClass), std::any(QVariantMap{{"scale", true}}));
        });
    browse::addKeyedAction(window, QStringLiteral("Değiştir"), QStringLiteral("Degistir"),
                           Qt::CTRL | Qt::Key_D, [&ctx, browser] {
                               // With no current row an empty code is handed on, so
                               // changeStockCardFromList must cope with it. The view command below
                               // does nothing in that case.
                               const auto row = browser->currentRow();
                               changeStockCardFromList(
                                   ctx, row ? row->value(QStringLiteral("KODU")).toString() : QString());
                           });
    browse::addKeyedAction(
        window, QStringLiteral("İncele"), QStringLiteral("Incele"), Qt::CTRL | Qt::Key_I, [&ctx, browser] {
            if (const auto row = browser->currentRow())
                openStockCard(ctx, row->value(QStringLiteral("KODU")).toString(), QStringLiteral("view"));
        });
}

void addStockSideCommands(QWidget* window, session::FormContext& ctx, browse::BrowserWidget* browser) {
    // Asked once, while the commands are being added: a form registered later does not enable a
    // command that is already there. Register the forms before building the list windows.
    const auto available = [&ctx](const QString& className) { return ctx.forms().isRegistered(className); };
    browse::addKeyedAction(window, QStringLiteral("Stok Hareketleri"), QStringLiteral("Hareketler"),
                           Qt::CTRL | Qt::Key_H, [&ctx, browser] {
                               if (const auto row = browser->currentRow())
                                   openItemMovements(ctx, *row);
                           });
    browse::addKeyedAction(
        window, QStringLiteral("Stok Ekstresi"), QStringLiteral("Ekstre"), Qt::CTRL | Qt::Key_S,
        [&ctx, browser] {
            // The form gets a copy of the whole row, so later movement in the list does not affect
            // it.
            if (const auto row = browser->currentRow())
                ctx.forms().open(QString::fromLatin1(kItemStatementClass), std::any(*row));
        },
        available(QString::fromLatin1(kItemStatementClass)));
    // All four label commands depend on the same screen and are enabled or disabled together.
    const bool labels = available(kLabelScreen);
    using L = session::TSirketBilgileri;
    // The entries must all deduce to one tuple type, or the braced list will not compile. Captions
    // are read as UTF-8 because they may hold Turkish letters; the object names are plain ASCII.
    for (const auto& [caption, name, key, kind, source] :
         {std::tuple{"Barkod Yazdır", "BarkodYazdir", QKeySequence(Qt::CTRL | Qt::Key_B),
                     &L::LabelKindBarcode, &L::LabelFromStockList},
          std::tuple{"Raf Etiketi Yazdır", "RafEtiketi", QKeySequence(Qt::CTRL | Qt::Key_R),
                     &L::LabelKindShelf, &L::LabelFromStockList},
          std::tuple{"Grup Barkod  Yazdır", "GrupBarkod", QKeySequence(Qt::CTRL | Qt::Key_G),
                     &L::LabelKindBarcode, &L::LabelGroupBarcode},
          std::tuple{"Grup Etiket Yazdır", "GrupEtiket", QKeySequence(Qt::CTRL | Qt::Key_E),
                     &L::LabelKindShelf, &L::LabelGroupShelf}}) {
        // False for the two commands that start from the stock list, true for the two group
        // commands. handedRows gets it to decide which rows go to the labels.
        const bool every = source != &L::LabelFromStockList;
        // kind and source are copied into the handler by name: the bindings end with each pass of
        // the loop, while the handler runs later.
        browse::addKeyedAction(
            window, QString::fromUtf8(caption), QString::fromLatin1(name), key,
            [&ctx, window, browser, kind = kind, source = source, every] {
                openStockLabels(ctx, window, kind, source, handedRows(*browser, every));
            },
            labels);
    }
    browse::addKeyedAction(
        window, QStringLiteral("Stok Grup Aktarma"), QStringLiteral("GrupAktarma"), Qt::CTRL | Qt::Key_A,
        [&ctx] { ctx.forms().open(kBulkGroups); }, available(kBulkGroups));
}

void addMarkActiveCommand(QWidget* window, session::FormContext& ctx, browse::BrowserWidget* browser,
                          std::function<bool()> before) {
    // An empty before means no check. Otherwise it runs ahead of reading the rows, and false ends
    // the command with nothing changed.
    browse::addKeyedAction(
        window, QStringLiteral("."), QStringLiteral("HepsiAktif"), {},
        [&ctx, browser, before = std::move(before)] {
            if (before && !before())
                return;
            // The cards are named by the SIRA of the rows the browser holds at this moment, so a
            // list's declaration must include that field: a missing one would turn into 0.
            QList<double> siras;
            for (const QVariantMap& row : browser->rows())
                siras << row.value(QStringLiteral("SIRA")).toDouble();
            try {
                const int changed = markCardsActive(*ctx.database(), ctx.sirketBilgileri().SIRKOD, siras);
                ctx.prompter().information(QStringLiteral("Aktif Yapılan Stok Sayısı : %1").arg(changed));
            } catch (const db::DbError& error) {
                ctx.prompter().error(error.message());
            }
            // Runs after a failure too, so the list shows what the database holds in either case.
            browser->refresh();
        });
}

void addStockGroupMenu(QWidget* window, browse::BrowserWidget* browser) {
    // The window is the menu's parent and deletes it.
    auto* menu = new QMenu(QStringLiteral("Stok Gruplarına Göre Listele"), window);
    menu->setObjectName(QStringLiteral("groupMenu"));
    menu->addAction(QStringLiteral("FİLTRELEMEYİ İPTALET"), window,
                    [browser] { browser->setLocalFilter(std::nullopt); });
    // Reads the main groups, level 0, once while the menu is built; a group added later appears
    // when the window is built again. Picking a group with code "03" filters on GRUPKODU "03". The
    // code is copied, as the loop variable is gone by then.
    for (const auto& [code, name] : browser->groupRows(0)) {
        menu->addAction(name, window, [browser, code = code] {
            browser->setLocalFilter(std::pair{QStringLiteral("GRUPKODU"), code});
        });
    }
    // Puts the whole menu among the window's actions as a single submenu entry.
    window->addAction(menu->menuAction());
}

}  // namespace zitra::stock
