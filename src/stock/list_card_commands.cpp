#include "stock/list_card_commands.h"

#include "stock/stock_pick_list.h"

namespace zitra::stock {

void changeStockCardFromList(session::FormContext& ctx, const QString& code) {
    const QString role = ctx.sirketBilgileri().YETKI;
    if (role != QLatin1String("S") && role != QLatin1String("A")) {
        ctx.prompter().information(QStringLiteral("Değiştirme Yetkiniz Yok"));
        return;
    }
    if (!code.isEmpty())
        openStockCard(ctx, code, QStringLiteral("change"));
}

}  // namespace zitra::stock
