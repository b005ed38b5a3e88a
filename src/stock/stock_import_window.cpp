/*
 * Shows a window with one button for cards and one for vouchers, each running its import from a
 * source connection the window owns into the session's main database. The factory reads the
 * connection settings, opens the source and compares it with the main database before any window
 * exists. Each click goes through run, which turns database errors into a message, and tell, which
 * reports either the refusals or the totals.
 */
#include "stock/stock_import_window.h"

#include <QAtomicInt>
#include <QFileInfo>
#include <QPushButton>
#include <memory>

#include "browse/keyed_actions.h"
#include "session/form_context.h"
#include "settings/connection_section.h"
#include "stock/stock_import.h"
#include "ui/guarded.h"
#include "ui/layout_builder.h"

namespace zitra::stock {

namespace {

// "Stok Veri Aktarımı": empties the source database's stock inbox into the main database.
class StockImportWindow : public browse::KeyedWindow {
  public:
    StockImportWindow(session::FormContext& ctx, std::unique_ptr<db::Database> source);

  private:
    // One template serves both imports: it needs a result with a refused list and a matching
    // completionMessage overload.
    template <typename Result>
    void tell(const Result& result);
    void run(const std::function<void()>& step);

    // Held by reference, so the context must outlive the window.
    session::FormContext& ctx_;
    // Lives as long as the window and is used by both buttons. The factory never passes null.
    std::unique_ptr<db::Database> source_;
};

StockImportWindow::StockImportWindow(session::FormContext& ctx, std::unique_ptr<db::Database> source)
    : ctx_(ctx), source_(std::move(source)) {
    setWindowTitle(QStringLiteral("Stok Veri Aktarımı"));
    auto* cards = new QPushButton(QStringLiteral("Değişen Stokları  Aktar"), this);
    cards->setObjectName(QStringLiteral("StokAktar"));
    // The import and its report form one step inside run, so a database error skips the completion
    // message.
    ui::connect(cards, &QPushButton::clicked, this,
                [this] { run([this] { tell(importStockCards(*source_, *ctx_.database())); }); });
    auto* vouchers = new QPushButton(QStringLiteral("Stok Hareketleri Aktar"), this);
    vouchers->setObjectName(QStringLiteral("HareketAktar"));
    ui::connect(vouchers, &QPushButton::clicked, this,
                [this] { run([this] { tell(importStockVouchers(*source_, *ctx_.database())); }); });
    auto* closeButton = new QPushButton(QStringLiteral("Çıkış"), this);
    closeButton->setObjectName(QStringLiteral("Cikis"));
    ui::connect(closeButton, &QPushButton::clicked, this, [this] { close(); });
    browse::addKeyedAction(this, QStringLiteral("Çıkış"), QStringLiteral("CikisMenu"), Qt::Key_Escape,
                           [this] { close(); });
    ui::Column{cards, vouchers, closeButton}.attachTo(this);
}

template <typename Result>
void StockImportWindow::tell(const Result& result) {
    if (!result.refused.empty())
        ctx_.prompter().error(refusalMessage(result.refused));
    else
        ctx_.prompter().information(completionMessage(result));
}

// Only DbError is handled here; another exception passes through to the caller.
void StockImportWindow::run(const std::function<void()>& step) {
    // A failed run wrote nothing and deleted nothing from the source: the user may simply run it again.
    try {
        step();
    } catch (const db::DbError& error) {
        ctx_.prompter().error(error.message());
    }
}

// Returns null when no window can be opened, and on each such path the user has already been told
// why.
QWidget* createStockImportWindow(session::FormContext& ctx) {
    const QString path = settings::serverSettingsPath();
    const QString section = QString::fromLatin1(kImportSettingsSection);
    const settings::ServerSettings read = settings::readConnectionSection(path, section);
    if (const QString problem = settings::connectionSectionProblem(path, read, section); !problem.isEmpty()) {
        ctx.prompter().error(problem);
        return nullptr;
    }
    // Numbers the connections within the process: stock-import-0, then stock-import-1, so windows
    // open side by side have connections with different names.
    static QAtomicInt windows;
    std::unique_ptr<db::Database> source;
    // Covers both opening the source and the comparison, which queries both servers. On an early
    // return the unique_ptr releases the source connection.
    try {
        source = std::make_unique<db::Database>(
            settings::connectionSectionSettings(read, QFileInfo(path).fileName(), section),
            QStringLiteral("stock-import-%1").arg(windows.fetchAndAddRelaxed(1)));
        // The source is emptied by every run: the main database itself must never be taken for it.
        if (isSameDatabase(*source, *ctx.database())) {
            ctx.prompter().error(QStringLiteral("[%1] bölümündeki aktarım kaynağı, çalışılan veritabanının "
                                                "kendisi; aktarım yapılamaz.")
                                     .arg(section));
            return nullptr;
        }
    } catch (const db::DbError& error) {
        ctx.prompter().error(error.message());
        return nullptr;
    }
    // Created without a parent, and takes over the source connection.
    return new StockImportWindow(ctx, std::move(source));
}

}  // namespace

void registerStockImportForm(session::FormRegistry& registry) {
    // The factory runs at each opening, so changed settings are read again without a restart.
    registry.registerForm(QString::fromLatin1(kStockImportClass),
                          [](session::FormContext& ctx) { return createStockImportWindow(ctx); });
}

}  // namespace zitra::stock
