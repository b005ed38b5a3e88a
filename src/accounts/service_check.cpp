/*
 * Copies the attributes of account and bank cards into their ledger rows, card by card, behind a
 * small window with a progress bar. The window's run() calls runServiceCheck on the same thread,
 * and the progress callback paints the bar and lets pending events through between cards. Because
 * events are handled in mid-run, a flag and disabled buttons keep the window from being closed or
 * started again until the run is over.
 */
#include "accounts/service_check.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QProgressBar>
#include <QPushButton>

#include "accounts/account_classes.h"
#include "accounts/account_ledger.h"
#include "session/form_context.h"
#include "text/source_text.h"
#include "ui/guarded.h"
#include "ui/layout_builder.h"

namespace zitra::accounts {

namespace {

using text::s;

// Callers pass the count of cards done, starting at 1, so the last card gives 100; with three
// cards the steps are 33, 66 and 100. The total cannot be 0, since the loops that call this do not
// run for an empty list.
void report(const std::function<void(ServicePass, int)>& progress, ServicePass pass, std::size_t done,
            std::size_t all) {
    if (progress)
        progress(pass, static_cast<int>(done * 100 / all));
}

class ServiceCheckWindow : public QWidget {
  public:
    explicit ServiceCheckWindow(session::FormContext& ctx) : ctx_(ctx) {
        setObjectName(QString::fromLatin1(kServiceCheckClass));
        setWindowTitle(s("Cari Servis Kontrol"));
        // An accepted close deletes the window, so a close during run() would take away the object
        // whose method is still working; closeEvent refuses it.
        setAttribute(Qt::WA_DeleteOnClose);
        start_ = new QPushButton(s("Başlat"));
        start_->setObjectName(s("Baslat"));
        quit_ = new QPushButton(s("Çıkış"));
        quit_->setObjectName(s("Cikis"));
        bar_ = new QProgressBar;
        bar_->setObjectName(s("ProgressBar1"));
        bar_->setRange(0, 100);
        bar_->setVisible(false);
        ui::connect(start_, &QPushButton::clicked, this, [this] { run(); });
        ui::connect(quit_, &QPushButton::clicked, this, &QWidget::close);
        ui::Column{bar_, ui::Row{ui::st, start_, quit_}}.attachTo(this);
    }

  protected:
    void closeEvent(QCloseEvent* event) override try {
        // Closing in the middle would leave part of the ledger rewritten with no word of it.
        if (running_) {
            event->ignore();
            return;
        }
        QWidget::closeEvent(event);
    } catch (...) {
        ui::tellCurrentException();
    }

  private:
    void run() {
        // Set before the first event can be processed, because closeEvent relies on it as soon as
        // the callback lets events in.
        running_ = true;
        start_->setEnabled(false);
        quit_->setEnabled(false);
        bar_->setValue(0);
        bar_->setVisible(true);
        bool done = false;
        try {
            // Starts at the first pass, so the bar is reset only when the bank cards begin, which
            // also holds when the company has no account cards.
            ServicePass shown = ServicePass::Accounts;
            runServiceCheck(*ctx_.database(), ctx_.sirketBilgileri().SIRKOD,
                            [&](ServicePass pass, int percent) {
                                if (pass != shown) {
                                    bar_->setVisible(false);
                                    bar_->setValue(0);
                                    bar_->setVisible(true);
                                    shown = pass;
                                }
                                bar_->setValue(percent);
                                // Without this the bar would not repaint while the loop keeps the
                                // thread busy. User input is held back, so clicks and keys do not
                                // reach the window in mid-run.
                                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                            });
            done = true;
        } catch (const db::DbError& error) {
            // Cards finished before the error keep their new ledger rows. Pressing start again
            // begins with the first card, not where the run stopped.
            ctx_.prompter().error(error.message());
        }
        // Runs after success and after a database error alike, so the window can be used again;
        // only the completion message depends on success.
        bar_->setVisible(false);
        running_ = false;
        start_->setEnabled(true);
        quit_->setEnabled(true);
        if (done)
            ctx_.prompter().information(s("Cari Serviş İşlemi Tamamlandı"));
    }

    session::FormContext& ctx_;
    QPushButton* start_ = nullptr;
    QPushButton* quit_ = nullptr;
    QProgressBar* bar_ = nullptr;
    // True while run() is working through the cards; closeEvent reads it.
    bool running_ = false;
};

}  // namespace

void runServiceCheck(db::Database& db, const QString& company,
                     const std::function<void(ServicePass, int)>& progress) {
    // The whole card list is read before the first write, which fixes the total for the
    // percentage. A card added during the run is not picked up.
    const auto cards = db.rows(
        QStringLiteral("SELECT FIRKOD, FIRMAADI, SATICIKODU, FGRUP, FIRMAALTGRUP, HESAPTURU, MERKEZHESAP, "
                       "FIRMAALTGRUP1, FIRMAALTGRUP2 FROM firma WHERE SIRKOD = ? ORDER BY FIRKOD"),
        {company});
    for (std::size_t i = 0; i < cards.size(); ++i) {
        writeLedgerCopies(db, company, cards[i]);
        report(progress, ServicePass::Accounts, i + 1, cards.size());
    }
    const auto banks = db.rows(
        QStringLiteral("SELECT KODU, FGRUP, FIRMAALTGRUP, HESAPTURU, FIRMAALTGRUP1, FIRMAALTGRUP2 FROM banka "
                       "WHERE SIRKOD = ? ORDER BY KODU"),
        {company});
    for (std::size_t i = 0; i < banks.size(); ++i) {
        const QVariantMap& bank = banks[i];
        // A null group or type reads as 0, so the ledger rows get 0 rather than null.
        const auto number = [&](const char* column) {
            return bank.value(QString::fromLatin1(column)).toDouble();
        };
        // The bank ledger keeps its own name column: only the groups and the type are the card's.
        db.exec(
            QStringLiteral("UPDATE bankahareket SET FIRMAGRUP = ?, FIRMAALTGRUP = ?, HESAPTURU = ?, "
                           "FIRMAALTGRUPKODU1 = ?, FIRMAALTGRUPKODU2 = ? WHERE SIRKOD = ? AND FIRKOD = ?"),
            {number("FGRUP"), number("FIRMAALTGRUP"), number("HESAPTURU"), number("FIRMAALTGRUP1"),
             number("FIRMAALTGRUP2"), company, number("KODU")});
        report(progress, ServicePass::Banks, i + 1, banks.size());
    }
}

void registerServiceCheck(session::FormRegistry& registry) {
    // Each opening of the form creates its own window, which deletes itself on closing.
    registry.registerForm(QString::fromLatin1(kServiceCheckClass),
                          [](session::FormContext& ctx) { return new ServiceCheckWindow(ctx); });
}

}  // namespace zitra::accounts
