/*
 * Builds the gate's main window: a menu bar, a row of large buttons and a status bar with a
 * running clock. Menu items and header buttons carry the class name of a window, and a click hands
 * that name to openWeighbridgeForm. A name the form registry does not know leaves its item or
 * button disabled, so the window can list more than the program can open. The constructor builds
 * the parts once; after that only the clock's timer changes what is shown.
 */
#include "weighbridge-app/main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "format/date_text.h"
#include "session/form_context.h"
#include "ui/guarded.h"
#include "weighbridge-app/weighbridge_forms.h"

namespace zitra::weighbridge {

namespace {

constexpr const char* kCloseQuestion = "UYGULAMINIZ KAPATILACAK ONAYLIYORMUZ ? ";

class MainWindow : public QMainWindow {
  public:
    MainWindow(session::FormContext& context, bool connected) : context_(context) {
        setObjectName(QStringLiteral("Tanaform"));
        setWindowTitle(QStringLiteral("Dorvantek Kantar "));
        buildMenus();
        buildHeader();
        buildStatusBar(connected);
    }

  protected:
    // The main window's own minimum leaves its status bar out: it is as wide as its status bar, so the clock
    // is never cut. Measured once shown, in the fonts the window shows.
    void showEvent(QShowEvent* event) override {
        setMinimumWidth(statusBar()->minimumSizeHint().width());
        QMainWindow::showEvent(event);
    }

    // Closing the main window ends the program even when other windows are still open. The
    // question kCloseQuestion is not asked on this path; it belongs to the KAPAT button. The base
    // class handles the event first, so quit follows only a close that was accepted.
    void closeEvent(QCloseEvent* event) override {
        QMainWindow::closeEvent(event);
        if (event->isAccepted())
            QCoreApplication::quit();
    }

  private:
    // An empty class name marks an item with no window behind it, such as "Boş Araç Girişi"; it
    // stays disabled and gets no handler, like an unregistered one. The name is captured as a
    // QString of its own because the handler runs long after this call has returned.
    QAction* item(QMenu* menu, const char* caption, const char* className) {
        QAction* action = menu->addAction(QString::fromUtf8(caption));
        action->setObjectName(QString::fromLatin1(className));
        if (!className[0] || !context_.forms().isRegistered(QString::fromLatin1(className))) {
            // A window this program does not have yet, or an item with no action.
            action->setEnabled(false);
            return action;
        }
        ui::connect(action, &QAction::triggered, this,
                    [this, name = QString::fromLatin1(className)] { openWeighbridgeForm(context_, name); });
        return action;
    }

    void buildMenus() {
        QMenu* definitions = menuBar()->addMenu(QStringLiteral("Tanımlar"));
        item(definitions, "Bölge Tanımı", forms::kRegions);
        item(definitions, "Satıcı Tanımı", forms::kSellers);
        item(definitions, "Cari Tanımı", forms::kAccountCard);
        item(definitions, "Malzeme Tanımı", forms::kStockCard);
        QMenu* weighing = menuBar()->addMenu(QStringLiteral("Tartım İşlemleri"));
        item(weighing, "Araç Giriş", forms::kEntryTicket);
        item(weighing, "Araç Çıkış", forms::kExitTicket);
        // The material vouchers and the sales items are kept off the gate's screen.
        QMenu* stock = menuBar()->addMenu(QStringLiteral("Stok İşlemleri"));
        stock->setObjectName(QStringLiteral("stockMenu"));
        item(stock, "Stok Giriş Fişi", forms::kStockEntryVoucher);
        item(stock, "Stok Çıkış Fişi", forms::kStockExitVoucher);
        // Hiding the menu's own action takes the whole menu off the bar, while its items are still
        // built and can be found under the object name "stockMenu".
        stock->menuAction()->setVisible(false);
        QMenu* sales = menuBar()->addMenu(QStringLiteral("Satış İşlemleri"));
        sales->setObjectName(QStringLiteral("salesMenu"));
        item(sales, "Boş Araç Girişi", "");
        item(sales, "Dolu Araç Çıkışı", "");
        sales->menuAction()->setVisible(false);
        QMenu* other = menuBar()->addMenu(QStringLiteral("Diğer İşlemler"));
        item(other, "Kayıtlı Fiş Yazdır", forms::kStoredTickets);
        QMenu* settings = menuBar()->addMenu(QStringLiteral("Ayarlar"));
        item(settings, "Port Ayarları", forms::kPortSettings);
    }

    QPushButton* headerButton(QHBoxLayout* row, const QString& caption, const char* objectName) {
        auto* button = new QPushButton(caption);
        button->setObjectName(QString::fromLatin1(objectName));
        row->addWidget(button);
        return button;
    }

    // Unlike item(), this connects the click in either case: a disabled button emits no clicked
    // signal, so an unregistered name never reaches openWeighbridgeForm from here.
    void opener(QPushButton* button, const char* className) {
        const QString name = QString::fromLatin1(className);
        button->setEnabled(context_.forms().isRegistered(name));
        ui::connect(button, &QPushButton::clicked, this,
                    [this, name] { openWeighbridgeForm(context_, name); });
    }

    void buildHeader() {
        auto* central = new QWidget;
        auto* column = new QVBoxLayout(central);
        auto* header = new QWidget;
        header->setFixedHeight(52);
        auto* row = new QHBoxLayout(header);
        opener(headerButton(row, QStringLiteral("Sra Listesi"), "queueButton"), forms::kQueue);
        opener(headerButton(row, QStringLiteral("ARAÇ    GİRİŞİ"), "entryButton"), forms::kEntryTicket);
        opener(headerButton(row, QStringLiteral(" ARAÇ ÇIKIŞI"), "exitButton"), forms::kExitTicket);
        // The stretch pushes KAPAT to the far right, away from the buttons that open windows; the
        // one in the column below keeps the header at the top.
        row->addStretch();
        QPushButton* close = headerButton(row, QStringLiteral("KAPAT"), "closeButton");
        ui::connect(close, &QPushButton::clicked, this, [this] {
            if (context_.prompter().confirm(QString::fromUtf8(kCloseQuestion), QStringLiteral("Dikkat")))
                QCoreApplication::quit();
        });
        column->addWidget(header);
        column->addStretch();
        setCentralWidget(central);
    }

    void buildStatusBar(bool connected) {
        QLabel* panels[3];
        const int widths[3] = {200, 150, 150};
        for (int i = 0; i < 3; ++i) {
            panels[i] = new QLabel;
            panels[i]->setObjectName(QStringLiteral("panel%1").arg(i));
            panels[i]->setMinimumWidth(widths[i]);
            statusBar()->addWidget(panels[i]);
        }
        // The supplier's telephone line only once the connection stands, as the gate is used to; no supplier
        // address or number is configured yet, so the web-address panel stays empty.
        if (connected)
            panels[1]->setText(QStringLiteral("Tel : "));
        auto* clock = new QTimer(this);
        // The label is captured by value, since the array of panels is gone when this function
        // returns while the timer goes on calling the lambda.
        auto tick = [this, label = panels[2]] {
            const QDateTime now = context_.clock().now();
            label->setText(QStringLiteral("Tarih ve Saat : ") + format::formatDate(now.date()) +
                           QLatin1Char(' ') + now.time().toString(QStringLiteral("HH:mm:ss")));
        };
        // The date and time do not fit 150 pixels in every font: the clock's panel is as wide as its widest
        // text.
        panels[2]->ensurePolished();
        // The label is polished first because the style may change its font, and a width measured
        // before that could be too small.
        const int widest =
            panels[2]->fontMetrics().horizontalAdvance(QStringLiteral("Tarih ve Saat : 00.00.0000 00:00:00"));
        // The larger of the two widths wins: a text of 120 pixels with no margin or frame leaves
        // the panel at 150, one of 230 widens it to 230. Margin and frame count twice, once for
        // each side.
        panels[2]->setMinimumWidth(
            std::max(widths[2], widest + 2 * panels[2]->margin() + 2 * panels[2]->frameWidth()));
        ui::connect(clock, &QTimer::timeout, this, tick);
        // The first call fills the clock at once; the timer's first timeout comes only after a
        // second.
        tick();
        clock->start(1000);
    }

    session::FormContext& context_;
};

}  // namespace

// The window is made without a parent, so the caller has to see to its deletion.
QMainWindow* createMainWindow(session::FormContext& context, bool connected) {
    return new MainWindow(context, connected);
}

}  // namespace zitra::weighbridge
