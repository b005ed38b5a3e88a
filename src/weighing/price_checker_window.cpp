/*
 * A small window with one button that sends the company's stock cards to the price checker's
 * folder. Showing the window checks the folder and decides whether the button works; a click then
 * runs the transfer and reports its outcome. Both steps read the folder from the server settings,
 * and `ready_` carries the result of the check from one to the other.
 */
#include "weighing/price_checker_window.h"

#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>

#include "db/db_error.h"
#include "settings/server_settings.h"
#include "ui/guarded.h"
#include "ui/layout_builder.h"
#include "weighing/price_checker.h"

namespace zitra::weighing {

namespace {

// Built once and checked at each showing, so a folder that appears later is noticed when the
// window is hidden and shown again.
class TPERFG1200 : public QWidget {
  public:
    explicit TPERFG1200(session::FormContext& context) : context_(context) {
        setObjectName(QString::fromLatin1(kPriceCheckerClass));
        setWindowTitle(QStringLiteral("PERKON FG 1200 ÜRÜN AKTARIMI"));
        auto* picture = new QLabel(QStringLiteral("PERKON FG 1200"));
        picture->setObjectName(QStringLiteral("Image1"));
        QFont font = picture->font();
        font.setPointSize(font.pointSize() + 8);
        font.setBold(true);
        picture->setFont(font);
        progress_ = new QProgressBar;
        progress_->setObjectName(QStringLiteral("ProgressBar1"));
        progress_->setRange(0, 100);
        progress_->hide();
        transfer_ = new QPushButton(QStringLiteral("Ürünleri Aktar"));
        transfer_->setObjectName(QStringLiteral("UrunleriAktar"));
        ui::connect(transfer_, &QPushButton::clicked, this, [this] { transfer(); });
        using namespace ui;
        Column{picture, progress_, transfer_, st}.attachTo(this);
    }

  protected:
    // A spontaneous show comes from the window system, for instance when a minimised window is
    // restored. It is passed over so that the same error is not told again each time.
    void showEvent(QShowEvent* event) override {
        QWidget::showEvent(event);
        if (event->spontaneous())
            return;
        // The checker's folder must be there before anything can be sent to it.
        const QString folder = context_.serverSettings().PERKONFIYATGOR;
        // Same test as in writePriceCheckerProducts, made early so that the user learns of a
        // missing folder before pressing the button.
        ready_ = !folder.trimmed().isEmpty() && QDir(folder).exists();
        if (!ready_)
            context_.prompter().error(
                QStringLiteral("%1 bulunamadı").arg(QDir(folder).filePath(kPriceCheckerFile)));
        transfer_->setEnabled(ready_);
    }

  private:
    // Runs the export within the click and gives one message at the end, whether it failed or
    // succeeded.
    void transfer() {
        if (!ready_)
            return;
        progress_->setValue(0);
        progress_->show();
        PriceCheckerResult result;
        try {
            // The folder is read from the settings again and checked again by the export, so one
            // that vanished after the window was shown ends in an error text.
            result = writePriceCheckerProducts(*context_.database(), context_.sirketBilgileri().SIRKOD,
                                               context_.serverSettings().PERKONFIYATGOR);
        } catch (const db::DbError& error) {
            // A database error is thrown while a folder or file error is returned. Putting both
            // into `result.error` lets the code below treat them alike.
            result.error = error.message();
        }
        progress_->hide();
        if (!result.error.isEmpty()) {
            context_.prompter().error(result.error);
            return;
        }
        progress_->setValue(100);
        context_.prompter().information(QStringLiteral("STOCK TRANSFER COMPLETED"));
    }

    session::FormContext& context_;
    QProgressBar* progress_;
    QPushButton* transfer_;
    // False until the first showing has found the folder; transfer() does nothing while it is
    // false.
    bool ready_ = false;
};

}  // namespace

QWidget* createPriceCheckerWindow(session::FormContext& context) {
    return new TPERFG1200(context);
}

}  // namespace zitra::weighing
