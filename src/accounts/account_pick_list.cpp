/*
 * Shows a searchable list of `firma` accounts in a dialog and hands the chosen row back to the
 * caller. accountPickListDeclaration describes the list, and a BrowserWidget reads, searches and
 * filters it. The constructor creates the browser before anything that uses it and loads the
 * account types before buildMenu, which makes a filter entry of each. Every way out sets
 * `result_`, through pick() or reject(), and the registered picker looks at that value to decide
 * whether a row is returned.
 */
#include "accounts/account_pick_list.h"

#include <QAction>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>

#include "accounts/account_classes.h"
#include "accounts/account_document_commands.h"
#include "accounts/account_search_keys.h"
#include "browse/browser_widget.h"
#include "browse/keyed_actions.h"
#include "shell/pick_list_classes.h"
#include "ui/guarded.h"
#include "ui/key_release.h"
#include "ui/layout_builder.h"

namespace zitra::accounts {

namespace {

// Serves both the opening rows and the search by name, so the two agree on which accounts they
// leave out.
const QString kActive = QStringLiteral("`DURUMU` = 'Aktif'");

}  // namespace

// The cache is keyed by database name and lives as long as the program, so a column added to
// `firma` meanwhile appears only after a restart.
QStringList accountListColumns(db::Database& db) {
    // The schema does not change under a running program: the lists read it once per database, not at every
    // opening (the server's catalogue is slow to answer).
    static QHash<QString, QStringList> known;
    const QString database = db.databaseName();
    if (const auto it = known.constFind(database); it != known.constEnd())
        return *it;
    QStringList columns;
    // The pattern '%blob' covers every blob size, from tinyblob to longblob. Columns marked
    // INVISIBLE are left out too, and the rest keep their order in the table.
    for (const QVariantMap& row : db.rows(QStringLiteral(
             "SELECT COLUMN_NAME FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() "
             "AND TABLE_NAME = 'firma' AND DATA_TYPE NOT LIKE '%blob' AND EXTRA NOT LIKE '%INVISIBLE%' "
             "ORDER BY ORDINAL_POSITION")))
        columns << row.value(QStringLiteral("COLUMN_NAME")).toString();
    known.insert(database, columns);
    return columns;
}

browse::BrowseDeclaration accountPickListDeclaration(db::Database& db) {
    browse::BrowseDeclaration list;
    list.table = QStringLiteral("firma");
    // `fields` takes in far more than the columns shown, because chosen() hands the row on to
    // callers that may need any of them.
    list.fields = accountListColumns(db);
    list.keyColumns = {QStringLiteral("FIRKOD")};
    list.columns = {{"FIRKOD", "Cari Kodu", {}},       {"EFATURAM_KULLANICISIMI", "E-Faturamı ?", {}},
                    {"HESAPTURADI", "Hesap Türü", {}}, {"FIRMAADI", "Cari Hesap Adı", {}},
                    {"ADRES1", "Adres", {}},           {"SEHIR", "Şehir", {}},
                    {"TELEFON1", "Telefon", {}},       {"YETKILI", "Yetkili", {}},
                    {"DURUMU", "Durumu", {}},          {"ULKE", "Ülke", {}}};
    list.openingCondition = kActive;
    list.openingOrder = QStringLiteral("FIRKOD");
    list.searchKeys = accountSearchKeys();
    // The code and address searches carry no condition, so passive accounts can be found through
    // them.
    list.searchKinds = {{QStringLiteral("Cari Adi"), QStringLiteral("FIRMAADI"), kActive},
                        {QStringLiteral("Cari  Kodu"), QStringLiteral("FIRKOD"), {}, true},
                        {QStringLiteral("Cari  Adres"), QStringLiteral("ADRES1"), {}}};
    // The two lists pair up by position: the first holds the texts shown, the second the values
    // DURUMU is compared with.
    list.status = browse::StatusChoice{QStringLiteral("Durumu"),
                                       QStringLiteral("DURUMU"),
                                       {QStringLiteral("Aktif "), QStringLiteral("Pasif ")},
                                       {QStringLiteral("Aktif"), QStringLiteral("Pasif")}};
    return list;
}

AccountPickList::AccountPickList(session::FormContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {
    setObjectName(QString::fromLatin1(shell::kAccountPickListClass));
    setWindowTitle(QStringLiteral("Cari Hesap Listesi"));
    // With this policy the actions added to the dialog itself form its context menu, so buildMenu
    // needs no separate menu for them.
    setContextMenuPolicy(Qt::ActionsContextMenu);
    db::Database& db = *ctx.database();
    browser_ =
        new browse::BrowserWidget(accountPickListDeclaration(db), db, ctx.sirketBilgileri().SIRKOD, this);
    browser_->setTypingPause(ctx.clock().typingPause());
    ui::connect(browser_, &browse::BrowserWidget::pickRequested, this, [this] { pick(); });
    // Lets eventFilter see the grid's keys, which go to the grid and not to the dialog while it
    // has the focus.
    browser_->grid()->installEventFilter(this);
    ui::Column{browser_}.attachTo(this);
    types_ = db.rows(QStringLiteral("SELECT KODU, ADI FROM hesapturu WHERE SIRKOD = ? ORDER BY ADI"),
                     {ctx.sirketBilgileri().SIRKOD});
    // Must follow the loading of `types_`, since the filter entries are made once, here, and not
    // updated later.
    buildMenu();
    browser_->showOpeningRows();
    browser_->searchEdit()->setFocus();
}

void AccountPickList::buildMenu() {
    browse::addKeyedAction(
        this, QStringLiteral("Ekle"), QStringLiteral("Ekle"), Qt::Key_Insert,
        [this] {
            // The filter is lifted before the card opens. The refresh on return keeps a filter,
            // which would hide a new account of another type.
            browser_->setLocalFilter(std::nullopt);
            ctx_.forms().open(QString::fromLatin1(kAccountCardClass));
        },
        ctx_.forms().isRegistered(QString::fromLatin1(kAccountCardClass)));
    browse::addKeyedAction(
        this, QStringLiteral("Cari  Hesap Ekstresi"), QStringLiteral("Ekstre"), Qt::CTRL | Qt::Key_H,
        [this] {
            openWithAccount(kStatementClass, {QStringLiteral("FIRKOD"), QStringLiteral("FIRMAADI")});
        },
        ctx_.forms().isRegistered(QString::fromLatin1(kStatementClass)));
    browse::addKeyedAction(
        this, QStringLiteral("Cari Hareketleri"), QStringLiteral("Hareketler"), Qt::CTRL | Qt::Key_C,
        [this] {
            openWithAccount(kMovementsClass, {QStringLiteral("FIRKOD"), QStringLiteral("FIRMAADI"),
                                              QStringLiteral("DOVIZCINSI")});
        },
        ctx_.forms().isRegistered(QString::fromLatin1(kMovementsClass)));
    browse::addKeyedAction(
        this, QStringLiteral("E-Fatura GIB Kontrol"), QStringLiteral("GibKontrol"), {}, [] {}, false);
    browse::addKeyedAction(
        this, QStringLiteral("----- Cari Hesap İşlemleri----"), QStringLiteral("Baslik"), {}, [] {}, false);
    addDocumentCommands(this, ctx_);

    auto* menu = new QMenu(QStringLiteral("[Account Type Filter]"), this);
    menu->setObjectName(QStringLiteral("typeFilter"));
    menu->addAction(QStringLiteral("[Filter cancelled]"), this,
                    [this] { browser_->setLocalFilter(std::nullopt); });
    // `name` is captured by value because the action runs long after the loop variable is gone.
    for (const QVariantMap& type : types_) {
        const QString name = type.value(QStringLiteral("ADI")).toString();
        menu->addAction(name, this, [this, name] { filterByType(name); });
    }
    addAction(menu->menuAction());
}

// Turns the name into its KODU, as the rows are filtered on HESAPTURU. Names must match exactly,
// case included.
void AccountPickList::filterByType(const QString& typeName) {
    for (const QVariantMap& type : types_) {
        if (type.value(QStringLiteral("ADI")).toString() == typeName) {
            browser_->setLocalFilter(
                std::make_pair(QStringLiteral("HESAPTURU"), type.value(QStringLiteral("KODU"))));
            return;
        }
    }
    browser_->setLocalFilter(std::nullopt);
}

// Does nothing without a current row. The request travels as a QVariantMap inside std::any, so the
// opened form must take it out as exactly that type.
void AccountPickList::openWithAccount(const char* className, const QStringList& fields) {
    const auto row = browser_->currentRow();
    if (!row)
        return;
    QVariantMap request;
    for (const QString& field : fields) request.insert(field, row->value(field));
    ctx_.forms().open(QString::fromLatin1(className), std::any(request));
}

// Gives an empty map when no row is current.
QVariantMap AccountPickList::chosen() const {
    return browser_->currentRow().value_or(QVariantMap{});
}

// No means that picking was tried without a usable account: no current row, or a null FIRKOD. It
// calls done() and not reject(), which would overwrite the result with Cancel.
void AccountPickList::pick() {
    const auto row = browser_->currentRow();
    const bool hasCode = row && !row->value(QStringLiteral("FIRKOD")).isNull();
    result_ = hasCode ? Result::Ok : Result::No;
    done(hasCode ? QDialog::Accepted : QDialog::Rejected);
}

// Escape and closing the window both arrive here in QDialog, so either one counts as Cancel.
void AccountPickList::reject() {
    result_ = Result::Cancel;
    QDialog::reject();
}

// The menu's shortcuts are tried before QDialog handles Escape and Enter. Exceptions are caught
// here because they must not pass through Qt's event loop.
void AccountPickList::keyPressEvent(QKeyEvent* event) try {
    if (browse::triggerKeyedAction(this, event))
        return;
    QDialog::keyPressEvent(event);
} catch (...) {
    ui::tellCurrentException();
}

// Backspace released in the grid empties the search. Returning true keeps the event from the grid;
// all other events go on to QDialog.
bool AccountPickList::eventFilter(QObject* watched, QEvent* event) try {
    if (watched == browser_->grid() && ui::isOwnKeyRelease(watched, event) &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Backspace) {
        // clear() changes the text without emitting textEdited, so the signal has to be sent by
        // hand.
        browser_->searchEdit()->clear();
        // Cleared as if typed away: the search runs again with no text.
        emit browser_->searchEdit()->textEdited(QString());
        return true;
    }
    return QDialog::eventFilter(watched, event);
} catch (...) {
    return ui::toldHandlerError(true);
}

bool AccountPickList::event(QEvent* event) try {
    // The first activation belongs to the opening itself, when the constructor has already loaded
    // the rows; only later ones refresh.
    if (event->type() == QEvent::WindowActivate) {
        // Back from a card or a document opened from here: show what they changed, keeping the filter.
        if (shownOnce_)
            browser_->refresh();
        shownOnce_ = true;
    }
    return QDialog::event(event);
} catch (...) {
    return ui::toldHandlerError(true);
}

// No and Cancel both reach the caller as an empty optional. The row is read while the dialog still
// exists, since chosen() asks its browser.
void registerAccountPickList(session::FormRegistry& registry) {
    registry.registerPicker(QString::fromLatin1(shell::kAccountPickListClass),
                            [](session::FormContext& ctx) -> std::optional<QVariantMap> {
                                AccountPickList list(ctx);
                                ctx.dialogs().run(list);
                                if (list.pickResult() != AccountPickList::Result::Ok)
                                    return std::nullopt;
                                return list.chosen();
                            });
}

}  // namespace zitra::accounts
