/*
 * Shared commands of the stock list windows: they pick the rows for the label screen, open a card
 * for change after a role check, and turn a key press into closing the window or running a keyed
 * action.
 */
#include "stock/list_card_commands.h"

#include <QKeyEvent>
#include <QWidget>

#include "browse/browser_widget.h"
#include "browse/keyed_actions.h"
#include "shell/command_requests.h"
#include "shell/command_run.h"
#include "stock/stock_pick_list.h"

namespace zitra::stock {

void openStockLabels(session::FormContext& ctx, QWidget* source, double session::TSirketBilgileri::*kind,
                     double session::TSirketBilgileri::*sourceFlag, std::vector<QVariantMap> rows) {
    shell::LabelScreenRequest request;
    request.source = source;
    // The closure owns the rows and returns a copy on each call, so the screen can ask for them
    // after this function has returned.
    request.lines = [rows = std::move(rows)] { return rows; };
    shell::openLabelScreen(ctx, kLabelScreen, {kind, sourceFlag}, request);
}

std::vector<QVariantMap> handedRows(const browse::BrowserWidget& browser, bool every) {
    if (every)
        return browser.rows();
    if (const auto row = browser.currentRow())
        return {*row};
    return {};
}

bool mayChangeFromList(session::FormContext& ctx) {
    const QString role = ctx.sirketBilgileri().YETKI;
    if (role == QLatin1String("S") || role == QLatin1String("A"))
        return true;
    ctx.prompter().information(QStringLiteral("Değiştirme Yetkiniz Yok"));
    return false;
}

void changeStockCardFromList(session::FormContext& ctx, const QString& code) {
    if (!mayChangeFromList(ctx))
        return;
    if (!code.isEmpty())
        openStockCard(ctx, code, QStringLiteral("change"));
}

bool handleListWindowKey(QWidget* window, const QKeyEvent* event) {
    // Esc is taken before the keyed actions, so an action bound to it would not run from here.
    if (event->key() == Qt::Key_Escape) {
        window->close();
        return true;
    }
    return browse::triggerKeyedAction(window, event);
}

}  // namespace zitra::stock
