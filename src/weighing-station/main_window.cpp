/*
 * Builds the station's main window and takes it through its start-up. The constructor makes the
 * menus and the navigation buttons, each of which opens a form of the context's registry by its
 * class name. startUp() is a separate step that connects, claims the single copy and runs the
 * login in that order, and its caller must stop the program when it returns false.
 */
#include "weighing-station/main_window.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QSqlRecord>
#include <QStatusBar>
#include <QToolBox>
#include <QVBoxLayout>

#include "shell/data_module.h"
#include "shell/login_dialog.h"
#include "shell/single_copy.h"
#include "ui/guarded.h"
#include "ui/layout_builder.h"
#include "weighing-station/station_forms.h"

namespace zitra::station {

namespace {

constexpr const char* kCloseQuestion = "UYGULAMINIZ KAPATILACAK ONAYLIYORMUZ ? ";

// Sets the captions and buttons of the login dialog and the function that carries the chosen
// company and user into the session's login data.
shell::LoginConfiguration stationLogin() {
    shell::LoginConfiguration configuration;
    configuration.caption = QStringLiteral("Dorvantek  Kullanıcı Giriş");
    configuration.loginButton = false;
    configuration.visibleExit = true;
    // The station keeps the company and the user; the work date is asked for but not kept.
    configuration.fill = [](session::TSirketBilgileri& login, const QSqlRecord& company,
                            const QSqlRecord& user, const QString&) {
        // Copied from the company's and the user's rows as texts; SIRKOD, UserCode and UserName
        // are the fields of the login data this function sets.
        login.SIRKOD = company.value(QStringLiteral("SIRKOD")).toString();
        login.UserCode = user.value(QStringLiteral("KODU")).toString();
        login.UserName = user.value(QStringLiteral("ADI")).toString();
    };
    return configuration;
}

}  // namespace

Tanamenu::Tanamenu(session::FormContext& context, shell::TKaynak& kaynak, StationHooks hooks, QWidget* parent)
    : QMainWindow(parent), context_(context), kaynak_(kaynak), hooks_(std::move(hooks)) {
    setObjectName(QStringLiteral("Tanamenu"));
    setWindowTitle(QStringLiteral("Dorvantek Palet Etiket"));
    setWindowState(windowState() | Qt::WindowMaximized);
    // The path names the program whose second copy is refused in startUp(), so an empty one is
    // replaced here, before that step needs it.
    if (hooks_.programPath.isEmpty())
        hooks_.programPath = QCoreApplication::applicationFilePath();
    // Both builders ask the registry which forms exist and enable their items by the answer. Forms
    // must be registered before this constructor runs: one registered later leaves its item
    // disabled.
    buildMenus();
    buildCentral();
    for (int i = 0; i < 3; ++i) {
        auto* panel = new QLabel;
        // The panels are named "StatusPanel1" to "StatusPanel3", one more than the loop's index.
        panel->setObjectName(QStringLiteral("StatusPanel%1").arg(i + 1));
        panel->setMinimumWidth(200);
        statusBar()->addWidget(panel);
    }
}

Tanamenu::~Tanamenu() = default;

bool Tanamenu::startUp() {
    // A context that already has a database skips the hook. With neither a database nor a hook the
    // start ends here, as it does when the hook fails.
    if (!context_.database() && !(hooks_.connect && hooks_.connect()))
        return false;
    // Kept in a member so that the lock object lives as long as the window; a local one would be
    // gone when startUp() returns, while the program goes on running.
    singleCopy_ = std::make_unique<shell::SingleCopyLock>(hooks_.programPath);
    if (!singleCopy_->tryAcquire()) {
        // The object is dropped before the message is shown, so nothing is held while the user
        // reads it.
        singleCopy_.reset();
        context_.prompter().information(kStationSecondCopyMessage);
        return false;
    }
    // The login comes last: a second copy is refused before the user is asked for anything.
    shell::Tgirisf login(context_, kaynak_, stationLogin(), this);
    const bool loggedIn = hooks_.runLogin ? hooks_.runLogin(login) : login.exec() == QDialog::Accepted;
    return loggedIn;
}

void Tanamenu::buildMenus() {
    // Generic in its first parameter because it adds both to a QMenu and to the menu bar itself.
    // The class name serves as the action's object name and as the key the form is opened by.
    auto item = [this](auto* menu, const char* caption, const char* className) {
        QAction* action = menu->addAction(QString::fromUtf8(caption));
        const QString name = QString::fromLatin1(className);
        action->setObjectName(name);
        action->setEnabled(context_.forms().isRegistered(name));
        ui::connect(action, &QAction::triggered, this, [this, name] { openStationForm(context_, name); });
    };
    QMenu* definitions = menuBar()->addMenu(QStringLiteral("Tanımlar"));
    item(definitions, "Firma Tanımı", forms::kAccountCard);
    item(definitions, "Stok Tanımı", forms::kStockCard);
    QMenu* settings = menuBar()->addMenu(QStringLiteral("Ayarlar"));
    item(settings, "Port Ayaları", forms::kPortSettings);
    // The day's raw-fruit pallet report is an item of the menu bar itself.
    item(menuBar(), "Günlük Tartım  Raporu", forms::kRawReport);
}

// Adds a button at the end of the panel's layout, so the order of calls is the order on screen.
// The panel must already have a layout, as the pages made in buildCentral() do.
void Tanamenu::addOpener(QWidget* panel, const char* caption, const char* objectName, const char* className) {
    auto* button = new QPushButton(QString::fromUtf8(caption));
    button->setObjectName(QString::fromLatin1(objectName));
    const QString name = QString::fromLatin1(className);
    button->setEnabled(context_.forms().isRegistered(name));
    ui::connect(button, &QPushButton::clicked, this, [this, name] { openStationForm(context_, name); });
    panel->layout()->addWidget(button);
}

void Tanamenu::buildCentral() {
    auto* close = new QPushButton(QStringLiteral("KAPAT"));
    close->setObjectName(QStringLiteral("closeButton"));
    ui::connect(close, &QPushButton::clicked, this, [this] {
        // Only a confirmed question ends the event loop, with exit code 0; otherwise the window
        // stays as it was.
        if (context_.prompter().confirm(QString::fromUtf8(kCloseQuestion), QStringLiteral("Dikkat")))
            QCoreApplication::exit(0);
    });
    auto* lookup = new QPushButton(QStringLiteral("BARKOD SORGULA"));
    lookup->setObjectName(QStringLiteral("lookupButton"));
    lookup->setEnabled(context_.forms().isRegistered(QString::fromLatin1(forms::kBarcodeLookup)));
    ui::connect(lookup, &QPushButton::clicked, this,
                [this] { openStationForm(context_, QString::fromLatin1(forms::kBarcodeLookup)); });

    auto* navigation = new QToolBox;
    navigation->setObjectName(QStringLiteral("navigation"));
    // Makes one page of the navigation with a column layout aligned to the top, which keeps a few
    // buttons together instead of spreading them over the page's height.
    auto panel = [navigation](const QString& caption) {
        auto* page = new QWidget;
        auto* column = new QVBoxLayout(page);
        column->setAlignment(Qt::AlignTop);
        navigation->addItem(page, caption);
        return page;
    };
    QWidget* packed = panel(QStringLiteral(" HAZIR MEYVE TARTIM İŞLEMLERİ"));
    addOpener(packed, "MEYVE  TARTIM İŞLEMİ", "packedButton", forms::kPackedPallet);
    addOpener(packed, "MEYVE TARTIM LİSTESİ", "packedListButton", forms::kPackedList);
    addOpener(packed, "MEYVE TARTIM RAPORU", "packedReportButton", forms::kPackedReport);
    QWidget* raw = panel(QStringLiteral("İŞLENMEMİŞ MEYVE İŞLEMLERİ"));
    addOpener(raw, "GİRİŞ BARKOD OLUŞTURMA", "rawButton", forms::kRawPallets);
    addOpener(raw, "PALET LİSTESİ", "rawListButton", forms::kRawList);
    addOpener(raw, "İŞLENMEMİŞ MEYVE RAPORU", "rawReportButton", forms::kRawReport);
    QWidget* slips = panel(QStringLiteral("KANTAR GİRİŞ FİŞLERİ"));
    addOpener(slips, "KANTAR GİRİŞ FİŞLERİ", "slipListButton", forms::kSlipList);

    auto* central = new QWidget;
    using namespace ui;
    Column{Row{lookup, st, close}, Row{navigation, st}}.attachTo(central);
    setCentralWidget(central);
}

}  // namespace zitra::station
