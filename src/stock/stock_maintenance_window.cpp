/*
 * Offers the stock repair tasks in a window with a code range, a progress bar and a counter. A
 * button or menu action passes its task to run(), which resets the count and reports database
 * errors; the task calls the callback made by progress() as it advances, and done() shows the
 * number of changes. The tasks run on the window's own thread, so the callback lets Qt process
 * events between rows. The code range applies to the totals and group tasks only.
 */
#include "stock/stock_maintenance_window.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>

#include "browse/keyed_actions.h"
#include "db/column_widths.h"
#include "db/commit_in_doubt.h"
#include "session/form_context.h"
#include "stock/stock_maintenance.h"
#include "ui/guarded.h"
#include "ui/layout_builder.h"

namespace zitra::stock {

namespace {

// "Stok Servis İşlemleri": rebuilds the company's stock values from the document lines.
class StockMaintenanceWindow : public browse::KeyedWindow {
  public:
    explicit StockMaintenanceWindow(session::FormContext& ctx);

  private:
    // The database pointer is fetched from the context on each call and must not be null. The
    // window keeps only a reference, so the context must outlive it.
    db::Database& db() { return *ctx_.database(); }
    QString company() const { return ctx_.sirketBilgileri().SIRKOD; }
    StockCodeRange range() const { return {from_->text(), to_->text()}; }
    MaintenanceProgress progress();
    void run(QPushButton* button, const std::function<void()>& task);
    void done(int changed);
    void recompute();

    session::FormContext& ctx_;
    QLineEdit* from_ = nullptr;
    QLineEdit* to_ = nullptr;
    QProgressBar* bar_ = nullptr;
    QLineEdit* counter_ = nullptr;
    QPushButton* start_ = nullptr;
    QPushButton* link_ = nullptr;
    // Records the running task has written, each in its own transaction.
    int processed_ = 0;
};

StockMaintenanceWindow::StockMaintenanceWindow(session::FormContext& ctx) : ctx_(ctx) {
    setWindowTitle(QStringLiteral("Stok Servis İşlemleri"));
    setContextMenuPolicy(Qt::ActionsContextMenu);
    const int width = db::columnWidth(db(), QStringLiteral("stok"), QStringLiteral("KODU"));
    from_ = new QLineEdit(this);
    from_->setObjectName(QStringLiteral("KodBas"));
    from_->setMaxLength(width);
    to_ = new QLineEdit(this);
    to_->setObjectName(QStringLiteral("KodBit"));
    // highestStockCode is 18 characters long and QLineEdit cuts text to its maximum length, so the
    // field must hold at least 18 even when the column is narrower.
    to_->setMaxLength(std::max(width, 18));
    bar_ = new QProgressBar(this);
    bar_->setObjectName(QStringLiteral("Ilerleme"));
    bar_->setRange(0, 100);
    counter_ = new QLineEdit(this);
    counter_->setObjectName(QStringLiteral("Sayac"));
    counter_->setReadOnly(true);

    start_ = new QPushButton(QStringLiteral("Başlat"), this);
    start_->setObjectName(QStringLiteral("Baslat"));
    ui::connect(start_, &QPushButton::clicked, this, [this] { recompute(); });
    link_ = new QPushButton(QStringLiteral("Stok Gruplarını  Bağla"), this);
    link_->setObjectName(QStringLiteral("GrupBagla"));
    ui::connect(link_, &QPushButton::clicked, this, [this] {
        run(link_, [this] { done(linkStockGroups(db(), company(), range(), progress())); });
    });
    auto* closeButton = new QPushButton(QStringLiteral("Çıkış"), this);
    closeButton->setObjectName(QStringLiteral("Cikis"));
    ui::connect(closeButton, &QPushButton::clicked, this, [this] { close(); });

    browse::addKeyedAction(this, QStringLiteral("Listele"), QStringLiteral("Listele"), Qt::Key_F3,
                           [this] { recompute(); });
    browse::addKeyedAction(
        this, QStringLiteral("Hareket Dosyasında bulunan Stok Kodlarını  düzenle"),
        QStringLiteral("KodDuzenle"), QKeySequence(),
        [this] { run(nullptr, [this] { done(mendSalesLineCodes(db(), company(), progress())); }); });
    browse::addKeyedAction(
        this, QStringLiteral("Alış Maliyet Fiyatlarını Stok Kartlarına Yansıt"),
        QStringLiteral("AlisFiyatYansit"), QKeySequence(),
        [this] { run(nullptr, [this] { done(applyPurchasePrices(db(), company(), progress())); }); });
    browse::addKeyedAction(
        this, QStringLiteral("Satış Hareketleri Alış Fiyatlarını Yansıt Kar Marjını Hesapla"),
        QStringLiteral("KarMarji"), QKeySequence(),
        [this] { run(nullptr, [this] { done(applySalesMargins(db(), company(), progress())); }); });
    browse::addKeyedAction(this, QStringLiteral("Çıkış"), QStringLiteral("CikisMenu"), Qt::Key_Escape,
                           [this] { close(); });

    ui::Column{
        ui::Group{QStringLiteral("Filtre"), {ui::Form{QStringLiteral("Stok Kod Aralığı"), from_, to_}}},
        ui::Row{start_, link_, ui::st, closeButton}, bar_, counter_}
        .attachTo(this);
    from_->setFocus();
}

// The returned callback holds this, so it must not outlive the window; the tasks call it only
// while they run.
MaintenanceProgress StockMaintenanceWindow::progress() {
    return [this](int position, int count) {
        // Counts calls instead of copying position, so the number keeps growing when
        // mendSalesLineCodes starts its second pass at position 1 again.
        ++processed_;
        // Whole percent, rounded down: row 1 of 3 shows 33.
        bar_->setValue(count == 0 ? 0 : position * 100 / count);
        counter_->setText(QString::number(position));
        // Lets the bar repaint during the task. User input is held back, so a click or key cannot
        // start a second task in the middle of this one.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
}

// button is null for tasks started from the menu, which have no button to disable.
void StockMaintenanceWindow::run(QPushButton* button, const std::function<void()>& task) {
    if (button)
        button->setEnabled(false);
    // The guard enables the button again on each way out, also when an exception other than
    // DbError leaves run().
    const auto enabled = qScopeGuard([button] {
        if (button)
            button->setEnabled(true);
    });
    processed_ = 0;
    try {
        // done() is called inside the task, so a database error skips the completion message and
        // goes to the catch below.
        task();
    } catch (const db::DbError& error) {
        // Each record is written on its own: those before the one the server cut off stay changed, and that
        // one too when its commit's answer was lost after the server had it.
        const QString kept = db::isCommitInDoubt(error)
                                 ? QStringLiteral(
                                       "%1 kayıt işlendi; bir sonrakinin kaydedilip kaydedilmediği "
                                       "bilinmiyor, kalanlar değiştirilmedi.")
                                 : QStringLiteral("%1 kayıt işlendi, kalanlar değiştirilmedi.");
        ctx_.prompter().error(error.message() + QStringLiteral("\n\nİşlem yarıda kesildi: ") +
                              kept.arg(processed_));
    }
}

void StockMaintenanceWindow::done(int changed) {
    ctx_.prompter().information(QStringLiteral("TAMAMLANDI\nDeğişen kayıt sayısı: %1").arg(changed));
}

// The start button and F3 both come here. An empty upper code is filled in on screen first, so the
// user sees the range that is used.
void StockMaintenanceWindow::recompute() {
    if (to_->text().isEmpty())
        to_->setText(highestStockCode());
    run(start_, [this] {
        const auto written = recomputeStockTotals(db(), company(), range(), progress());
        // No value means the range had no counted lines and nothing was written; 0 cards written
        // is a normal result and goes to done().
        if (!written)
            ctx_.prompter().error(QStringLiteral("Ekranda Stok Bilgisi  Yok"));
        else
            done(*written);
    });
}

}  // namespace

void registerStockMaintenanceForm(session::FormRegistry& registry) {
    registry.registerForm(QString::fromLatin1(kStockMaintenanceClass),
                          [](session::FormContext& ctx) { return new StockMaintenanceWindow(ctx); });
}

}  // namespace zitra::stock
