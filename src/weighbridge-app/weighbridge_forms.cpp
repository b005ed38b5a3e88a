#include "weighbridge-app/weighbridge_forms.h"

#include <QHash>
#include <QPointer>

#include "session/form_context.h"

namespace zitra::weighbridge {

bool isSingleInstance(const QString& className) {
    static const QStringList single{
        forms::kEntryTicket,   forms::kExitTicket,        forms::kQueue,
        forms::kStoredTickets, forms::kStockEntryVoucher, forms::kStockExitVoucher};
    return single.contains(className);
}

QWidget* openWeighbridgeForm(session::FormContext& context, const QString& className) {
    if (!isSingleInstance(className))
        return context.forms().open(className);
    // One per run and per context: a test's context gets its own.
    static QHash<const session::FormContext*, QHash<QString, QPointer<QWidget>>> made;
    QPointer<QWidget>& window = made[&context][className];
    if (!window) {
        window = context.forms().open(className);
        if (window)
            window->setAttribute(Qt::WA_DeleteOnClose, false);
        return window;
    }
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

void registerWeighbridgeForms(session::FormContext& context) {
    Q_UNUSED(context);
}

}  // namespace zitra::weighbridge
