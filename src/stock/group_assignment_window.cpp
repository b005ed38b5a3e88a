/*
 * Moves stock cards into one main group in bulk. A search fills the card list, choosing a group
 * loads its stored members into `transfer_`, and each pick or removal changes that vector first
 * and then refills `transferModel_` from it. Nothing is written until `confirm()` hands the listed
 * codes to `assignMainGroup`, and it refuses while no group has been loaded. Loading another group
 * replaces the whole transfer list, unsaved picks included.
 */
#include "stock/group_assignment_window.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <optional>

#include "code_forms/rows_model.h"
#include "db/db_error.h"
#include "format/turkish_case.h"
#include "session/form_context.h"
#include "stock/group_assignment.h"
#include "ui/guarded.h"
#include "ui/layout_builder.h"

namespace zitra::stock {

namespace {

// "Toplu Grup Ekleme": the members of one main group in a transfer list, more cards added from the stock
// list, and "Onay" puts them all into the group.
class GroupAssignmentWindow : public QWidget {
  public:
    explicit GroupAssignmentWindow(session::FormContext& ctx);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    QTableView* makeGrid(const QString& name, code_forms::RowsModel* model);
    static void upperCaseAsTyped(QLineEdit* edit, const QString& text);
    void readCards();
    void readGroups();
    void showMembersOfCurrentGroup();
    void addCurrentCard();
    void removeCurrentMember();
    void confirm();

    // Held by reference, so the context has to outlive the window; the handlers fetch the database
    // from it at each call.
    session::FormContext& ctx_;
    QString company_;
    // Row n here is row n of `transferModel_`. Removal relies on that, so each change to the
    // vector must be followed by `setRows`.
    std::vector<QVariantMap> transfer_;
    // The group whose members the transfer list was loaded from: "Onay" writes this one, whatever the group
    // list's cursor shows after a later search.
    std::optional<QVariantMap> loadedGroup_;
    QLineEdit* cardSearch_ = nullptr;
    QRadioButton* allCards_ = nullptr;
    QRadioButton* ungroupedCards_ = nullptr;
    QLineEdit* groupSearch_ = nullptr;
    code_forms::RowsModel* cards_ = nullptr;
    code_forms::RowsModel* transferModel_ = nullptr;
    code_forms::RowsModel* groups_ = nullptr;
    QTableView* cardGrid_ = nullptr;
    QTableView* transferGrid_ = nullptr;
    QTableView* groupGrid_ = nullptr;
};

// Shared by the card grid and the transfer grid. The rows also carry `SIRKOD` and `GRUPKODU`,
// which get no column.
const QList<code_forms::GridColumn> kCardColumns = {{QStringLiteral("KODU"), QStringLiteral("Stok Kodu")},
                                                    {QStringLiteral("ADI"), QStringLiteral("Stok Adı")}};

// The company code is copied once here, so the window keeps to the company it was opened for.
GroupAssignmentWindow::GroupAssignmentWindow(session::FormContext& ctx)
    : ctx_(ctx), company_(ctx.sirketBilgileri().SIRKOD) {
    setWindowTitle(QStringLiteral("Toplu Grup Ekleme"));

    cardSearch_ = new QLineEdit(this);
    cardSearch_->setObjectName(QStringLiteral("stokArama"));
    // `textEdited` fires for the user's typing but not for `setText`, so the handler can rewrite
    // the box without calling itself. The capitals must be set before `readCards()`, which takes
    // the text from the box and not from `text`.
    ui::connect(cardSearch_, &QLineEdit::textEdited, this, [this](const QString& text) {
        upperCaseAsTyped(cardSearch_, text);
        readCards();
    });
    allCards_ = new QRadioButton(QStringLiteral("Tüm Stoklar"), this);
    allCards_->setObjectName(QStringLiteral("tumStoklar"));
    // Checked before `toggled` is connected: `readCards()` would otherwise run while `cards_` is
    // still null.
    allCards_->setChecked(true);
    ungroupedCards_ = new QRadioButton(QStringLiteral("Gruplanmayan Stoklar"), this);
    ungroupedCards_->setObjectName(QStringLiteral("gruplanmayanStoklar"));
    // The two buttons exclude each other, so this one toggles whichever is chosen; connecting the
    // second as well would run the query twice per change.
    ui::connect(allCards_, &QRadioButton::toggled, this, [this] { readCards(); });

    cards_ = new code_forms::RowsModel(kCardColumns, this);
    cardGrid_ = makeGrid(QStringLiteral("stokListesi"), cards_);
    ui::connect(cardGrid_, &QTableView::clicked, this, [this] { addCurrentCard(); });

    transferModel_ = new code_forms::RowsModel(kCardColumns, this);
    transferGrid_ = makeGrid(QStringLiteral("aktarimListesi"), transferModel_);
    auto* removeButton = new QPushButton(QStringLiteral("<<<"), this);
    removeButton->setObjectName(QStringLiteral("cikar"));
    ui::connect(removeButton, &QPushButton::clicked, this, [this] { removeCurrentMember(); });
    auto* confirmButton = new QPushButton(QStringLiteral("Onay"), this);
    confirmButton->setObjectName(QStringLiteral("onay"));
    ui::connect(confirmButton, &QPushButton::clicked, this, [this] { confirm(); });

    groupSearch_ = new QLineEdit(this);
    groupSearch_->setObjectName(QStringLiteral("grupArama"));
    ui::connect(groupSearch_, &QLineEdit::textEdited, this, [this](const QString& text) {
        upperCaseAsTyped(groupSearch_, text);
        readGroups();
    });
    groups_ = new code_forms::RowsModel({{QStringLiteral("ADI"), QStringLiteral("Adı")}}, this);
    groupGrid_ = makeGrid(QStringLiteral("grupListesi"), groups_);
    ui::connect(groupGrid_, &QTableView::clicked, this, [this] { showMembersOfCurrentGroup(); });

    ui::Row{
        ui::Column{QStringLiteral("Stok Adına Göre Arama Yap"), cardSearch_,
                   ui::Group{QStringLiteral("Arama Türü"), {ui::Row{allCards_, ungroupedCards_}}}, cardGrid_},
        ui::Column{transferGrid_, ui::Row{removeButton, confirmButton}},
        ui::Column{QStringLiteral("Grup Adına Göre Arama"), groupSearch_, groupGrid_}}
        .attachTo(this);

    // The list opens on the cards still without a group, whatever kind of search is chosen.
    cards_->setRows(assignableCards(*ctx_.database(), company_, {}, true));
    // Puts the cursor on the first group but loads nothing: `loadedGroup_` stays empty until the
    // group grid is clicked or takes the focus.
    readGroups();
}

QTableView* GroupAssignmentWindow::makeGrid(const QString& name, code_forms::RowsModel* model) {
    auto* grid = new QTableView(this);
    grid->setObjectName(name);
    grid->setModel(model);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->horizontalHeader()->setStretchLastSection(true);
    // `eventFilter` gives the card grid its Enter key and the group grid its loading on focus; the
    // transfer grid's events merely pass through it.
    grid->installEventFilter(this);
    return grid;
}

// `setText` sends the cursor to the end, so its position is saved and put back. Typing "b" after
// the "A" of "ACD" gives "AbCD" with the cursor at 2; without the restore it would jump to 4 and
// the next letter would land at the end. Text already in capitals is left untouched.
void GroupAssignmentWindow::upperCaseAsTyped(QLineEdit* edit, const QString& text) {
    const QString upper = format::toUpperTurkish(text);
    if (upper == text)
        return;
    const int cursor = edit->cursorPosition();
    edit->setText(upper);
    edit->setCursorPosition(cursor);
}

// Replaces the opening list too: with "Tüm Stoklar" still checked, the first typed letter also
// brings in matching cards that already have a group.
void GroupAssignmentWindow::readCards() {
    cards_->setRows(
        assignableCards(*ctx_.database(), company_, cardSearch_->text(), ungroupedCards_->isChecked()));
}

void GroupAssignmentWindow::readGroups() {
    groups_->setRows(mainGroupsMatching(*ctx_.database(), company_, groupSearch_->text()));
    // Moving the cursor from code emits no `clicked`, so a search leaves the transfer list and
    // `loadedGroup_` as they are. With no match there is no row to select.
    if (groups_->rowCount() > 0)
        groupGrid_->setCurrentIndex(groups_->index(0, 0));
}

// A click into the unfocused grid comes here twice, first on focus with the old cursor row and
// then with the clicked row; the second call decides what is loaded.
void GroupAssignmentWindow::showMembersOfCurrentGroup() {
    const QModelIndex current = groupGrid_->currentIndex();
    if (!current.isValid())
        return;
    loadedGroup_ = groups_->row(current.row());
    const double code = loadedGroup_->value(QStringLiteral("KODU")).toDouble();
    // The group's cards as stored now: a group is read when chosen, not every card when the window opens.
    transfer_ = groupMembers(*ctx_.database(), company_, code);
    transferModel_->setRows(transfer_);
}

void GroupAssignmentWindow::addCurrentCard() {
    const QModelIndex current = cardGrid_->currentIndex();
    if (!current.isValid())
        return;
    const QVariantMap& card = cards_->row(current.row());
    const QString code = card.value(QStringLiteral("KODU")).toString();
    // Codes are compared as text against stored members and new picks alike, so a code stands in
    // the list once and is sent once.
    for (const QVariantMap& row : transfer_)
        if (row.value(QStringLiteral("KODU")).toString() == code) {
            ctx_.prompter().information(QStringLiteral("Seçili Ürün Daha Önce Aktarılmış"));
            return;
        }
    transfer_.push_back(card);
    transferModel_->setRows(transfer_);
    // Keeps the keyboard in the card grid, so the next card can be added with the arrow keys and
    // Enter.
    cardGrid_->setFocus();
}

void GroupAssignmentWindow::removeCurrentMember() {
    const QModelIndex current = transferGrid_->currentIndex();
    if (!current.isValid())
        return;
    // The grid row serves directly as the vector index. Only the list changes here: `confirm()`
    // sends the codes still listed, so a removed card is simply not among them.
    transfer_.erase(transfer_.begin() + current.row());
    transferModel_->setRows(transfer_);
}

void GroupAssignmentWindow::confirm() {
    if (!loadedGroup_) {
        ctx_.prompter().information(QStringLiteral("Ana Grup Seçmediniz"));
        return;
    }
    QStringList codes;
    for (const QVariantMap& row : transfer_) codes << row.value(QStringLiteral("KODU")).toString();
    try {
        // Stored members are sent along with the new cards but count only if their group changes:
        // three members already in the group plus two cards from elsewhere report 2.
        const int changed = assignMainGroup(*ctx_.database(), company_,
                                            loadedGroup_->value(QStringLiteral("KODU")).toDouble(), codes);
        // Reached only when the write succeeded; after a `DbError` the list stays filled for
        // another attempt. `loadedGroup_` is kept, so more cards can be gathered for the same
        // group.
        transfer_.clear();
        transferModel_->setRows(transfer_);
        ctx_.prompter().information(QStringLiteral("Grubu Değişen Stok Sayısı : %1").arg(changed));
    } catch (const db::DbError& error) {
        ctx_.prompter().error(error.message());
    }
}

// The try block spans the whole function because an exception must not travel out into Qt's event
// loop.
bool GroupAssignmentWindow::eventFilter(QObject* watched, QEvent* event) try {
    // The focus event is not consumed: it goes on to the base class, and the grid still handles it
    // itself.
    if (watched == groupGrid_ && event->type() == QEvent::FocusIn)
        showMembersOfCurrentGroup();
    if (watched == cardGrid_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Qt reports the main Enter key as `Key_Return` and the keypad's as `Key_Enter`. Returning
        // true keeps the key from the table.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            addCurrentCard();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
} catch (...) {
    return ui::toldHandlerError(true);
}

// Escape arrives here when the focused child leaves the key unhandled and Qt passes it up to the
// window.
void GroupAssignmentWindow::keyPressEvent(QKeyEvent* event) try {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
} catch (...) {
    ui::tellCurrentException();
}

}  // namespace

// The window class is private to this source, so the registry gets a factory that builds a new
// window at each call.
void registerGroupAssignmentForm(session::FormRegistry& registry) {
    registry.registerForm(QString::fromLatin1(kGroupAssignmentClass),
                          [](session::FormContext& ctx) { return new GroupAssignmentWindow(ctx); });
}

}  // namespace zitra::stock
