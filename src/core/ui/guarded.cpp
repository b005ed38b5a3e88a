#include "ui/guarded.h"

#include <QScopeGuard>
#include <QStringList>
#include <QtGlobal>
#include <exception>

#include "db/db_error.h"

namespace zitra::ui {

namespace {

ErrorTeller teller;
// A message box runs an event loop of its own, in which a timer or a queued step may fail in turn (a listing
// against the same stopped server, say): its message waits for the box that stands instead of being stacked
// on it.
QStringList waiting;
bool telling = false;

}  // namespace

ErrorTeller tellHandlerErrorsThrough(ErrorTeller next) {
    ErrorTeller before = std::move(teller);
    teller = std::move(next);
    return before;
}

QString handlerErrorMessage(const std::exception& error) {
    if (const auto* dbError = dynamic_cast<const db::DbError*>(&error))
        return dbError->message();
    QString message = QStringLiteral("İşlem yapılamadı");
    const QString detail = QString::fromUtf8(error.what()).trimmed();
    if (!detail.isEmpty())
        message += QStringLiteral("\n\nAyrıntı: ") + detail;
    return message;
}

void tellCurrentException() noexcept {
    try {
        throw;
    } catch (const std::exception& error) {
        tellHandlerError(handlerErrorMessage(error));
    } catch (...) {
        tellHandlerError(QStringLiteral("İşlem yapılamadı"));
    }
}

void tellHandlerError(const QString& message) noexcept {
    if (!teller) {
        qCritical("%s", qUtf8Printable(message));
        return;
    }
    if (!waiting.contains(message))
        waiting << message;
    if (telling)
        return;
    telling = true;
    const auto done = qScopeGuard([] { telling = false; });
    while (!waiting.isEmpty()) {
        const QString next = waiting.takeFirst();
        try {
            teller(next);
        } catch (...) {
            qCritical("%s", qUtf8Printable(next));
        }
    }
}

}  // namespace zitra::ui
