/*
 * Shows account movements in two searchable lists and the accounts themselves in a third, one to a
 * tab, and deletes a single movement from the first. A search reads rows from the database, adds
 * display-only values and hands them to a rows model, which the grid shows through its filter.
 * Deletion goes the other way: the grid's current row is mapped back to the model, stripped of the
 * display values and passed to deleteMovement, then the first search runs again. The account list
 * differs in that its model fetches pages through a callback.
 */
#include "shell/movement_editor.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "browse/grid_filter.h"
#include "browse/rows_model.h"
#include "card_form/number_keys.h"
#include "format/date_text.h"
#include "format/number_text.h"
#include "session/delete_question.h"
#include "shell/grid_helpers.h"
#include "shell/ledger_rows.h"
#include "shell/list_window_parts.h"
#include "shell/movement_search.h"
#include "shell/pick_list_classes.h"
#include "ui/guarded.h"
#include "ui/layout_builder.h"
#include "ui/typed_capitals.h"

namespace zitra::shell {

namespace {

QLineEdit* field(const QString& name) {
    auto* edit = new QLineEdit;
    edit->setObjectName(name);
    return edit;
}

// Without a number both movement searches skip the database and show an empty list, so old results
// never stay under a code that cannot be read.
std::optional<double> accountCode(const QLineEdit* edit) {
    return format::parseNumber(edit->text());
}

// Works on its own copy of the rows and keeps the columns read from the database beside the added
// ones. deleteCurrent drops keys that begin with kShownPrefix, so a value added here must have a
// key with that prefix. A code missing from `types` or `users` gives an empty text, as do both
// columns when the maps are left out.
std::vector<QVariantMap> shown(std::vector<QVariantMap> rows, const QHash<QString, QString>& types = {},
                               const QHash<QString, QString>& users = {}) {
    for (QVariantMap& row : rows) {
        row.insert(QStringLiteral("_TARIH"), dateText(row.value(QStringLiteral("TARIH"))));
        row.insert(QStringLiteral("_VADETARIHI"), dateText(row.value(QStringLiteral("VADETARIHI"))));
        row.insert(QStringLiteral("_TURADI"), types.value(row.value(QStringLiteral("ISLEMTURU")).toString()));
        row.insert(QStringLiteral("_KULLANICI"), users.value(row.value(QStringLiteral("USER")).toString()));
    }
    return rows;
}

}  // namespace

MovementEditorWindow::MovementEditorWindow(session::FormContext& ctx, QWidget* parent)
    : QWidget(parent, Qt::Window),
      ctx_(ctx),
      account1_(field(QStringLiteral("CariKodu1"))),
      documentNumber_(field(QStringLiteral("BelgeNo"))),
      account2_(field(QStringLiteral("CariKodu2"))),
      searchKind_(new QComboBox),
      searchText_(field(QStringLiteral("AranacakBilgi"))) {
    setObjectName(QStringLiteral("Tcariharduzenlef"));
    setWindowTitle(QStringLiteral("Kayıt  Düzenleme Ekranı "));

    // The keys with a leading underscore are filled by shown(); the others are read straight from
    // the movement. This list shows the raw ISLEMTURU because its search passes no type names.
    documentColumns_.columns = {
        column("FIRKOD", "Cari Kodu"),
        column("FIRMAADI", "Cari Ünvanı"),
        column("_TARIH", "Tarih"),
        column("BELGENO", "Belge No"),
        column("_VADETARIHI", "Vade Tarihi"),
        column("ISLEMTURU", "İşlem  Türü"),
        column("TUTAR", "Tutar", kAmountMask),
        column("DOVIZTUTAR", "Döviz  Tutar", kAmountMask),
        column("DOVIZTURU", "Döviz  Türü"),
        column("ACIKLAMA", "Açıklama"),
    };
    accountColumns_.columns = {
        column("_TARIH", "Tarih"),
        column("BELGENO", "Belge No"),
        column("_TURADI", "İşlem Türü"),
        column("FIRKOD", "Cari Kodu"),
        column("FIRMAADI", "Cari Ünvanı"),
        column("BORC", "Borç", kAmountMask),
        column("ALACAK", "Alacak", kAmountMask),
        column("TUTAR", "Tutar", kAmountMask),
        column("ACIKLAMA", "Açıklama"),
        column("_VADETARIHI", "Vade Tarihi"),
        column("PARTINO", "Parti No"),
        column("_KULLANICI", "Kullanıcı"),
    };
    // These are the same nine columns that the account search selects; a column added here needs
    // adding to that query too.
    accountListColumns_.columns = {
        column("FIRKOD", "FIRKOD"),     column("FIRMAADI", "Cari Hesap Adı"),
        column("ADRES1", "Adres"),      column("SEHIR", "SEHIR"),
        column("TELEFON1", "Telefon"),  column("YETKILI", "Yetkili"),
        column("DURUMU", "Durumu"),     column("ULKE", "ULKE"),
        column("ACIKLAMA", "Açıklama"),
    };
    documentRows_ = new browse::RowsModel(documentColumns_, this);
    accountRows_ = new browse::RowsModel(accountColumns_, this);
    accounts_ = new browse::RowsModel(accountListColumns_, this);
    // This grid is kept as a member because searching and deleting both work on its current row.
    documentGrid_ = readOnlyGrid(documentRows_, QStringLiteral("kayitlar"));
    QTableView* accountGrid = readOnlyGrid(accountRows_, QStringLiteral("firmaHareketleri"));
    QTableView* accountList = readOnlyGrid(accounts_, QStringLiteral("cariler"));
    accountCount_ = new QLabel;
    accountCount_->setObjectName(QStringLiteral("footer_count"));
    // The user narrows the movements found to the ones looked for, as typed into the filter above each list.
    QLineEdit* documentFilter = field(QStringLiteral("kayitFiltre"));
    QLineEdit* accountFilter = field(QStringLiteral("hareketFiltre"));
    browse::installGridFilter(documentGrid_, documentFilter);
    // The count is taken from the model the grid shows, so it follows the filter and not the
    // number of movements read.
    browse::installGridFilter(accountGrid, accountFilter)->whenShownRowsChange(this, [this, accountGrid] {
        accountCount_->setText(QString::number(accountGrid->model()->rowCount()));
    });

    searchKind_->setObjectName(QStringLiteral("AramaTuru"));
    // The position in this box is passed on as the search kind, so the entries must keep the order
    // of accountSearchKinds().
    for (const AccountSearchKind& kind : accountSearchKinds())
        searchKind_->addItem(QString::fromUtf8(kind.caption));
    for (QLineEdit* code : {account1_, account2_}) card_form::installNumberKeys(code, ctx_.prompter());
    auto* search1 = button(QStringLiteral("Kayıt Ara"), QStringLiteral("KayitAra1"));
    auto* search2 = button(QStringLiteral("Kayıt Ara"), QStringLiteral("KayitAra2"));

    using namespace ui;
    Column{
        Tabs{Tab{"Kayıt Düzelt",
                 {Column{Row{Form{"Cari Kodu", account1_, br, "Belge No", documentNumber_}, search1, st},
                         Row{"Süz", documentFilter}, documentGrid_}}},
             Tab{"Firmaya Göre Kayıt Ara",
                 {Column{Row{Form{"Cari Kodu", account2_}, search2, st},
                         Group{"FİŞ ONAY İŞLEMLERİ",
                               {Column{Row{"Süz", accountFilter}, accountGrid, Row{st, accountCount_}}}}}}},
             Tab{"Kayıtlı Cari Hesaplar",
                 {Column{Row{Form{"Arama  Türü", searchKind_, br, "Aranacak Bilgi", searchText_}, st},
                         accountList}}}}
            .named(QStringLiteral("sayfalar")),
    }
        .attachTo(this);

    auto* deleteAction = new QAction(QStringLiteral("Kayıt sil"), this);
    deleteAction->setObjectName(QStringLiteral("KayitSil"));
    ui::connect(deleteAction, &QAction::triggered, this, [this] { deleteCurrent(); });
    addAction(deleteAction);
    setContextMenuPolicy(Qt::ActionsContextMenu);

    ui::connect(search1, &QPushButton::clicked, this, [this] { searchDocument(); });
    ui::connect(search2, &QPushButton::clicked, this, [this] { searchAccount(); });
    ui::typeInCapitals(searchText_);
    ui::connect(searchText_, &QLineEdit::textEdited, this, [this] { searchAccounts(); });
    for (QLineEdit* edit : {account1_, account2_, searchText_}) edit->installEventFilter(this);

    // Nothing is typed yet, so the third tab opens with the company's whole account list.
    searchAccounts();
}

void MovementEditorWindow::searchDocument() {
    const std::optional<double> account = accountCode(account1_);
    std::vector<QVariantMap> rows;
    if (account && ctx_.database())
        rows = shown(movementsOfDocument(*ctx_.database(), ctx_.sirketBilgileri().SIRKOD, *account,
                                         documentNumber_->text()));
    documentRows_->setRows(std::move(rows));
    // Index 0 belongs to the grid's own model, so the first row that passes the filter becomes
    // current, and deleteCurrent has a row to act on.
    if (documentGrid_->model()->rowCount() > 0)
        documentGrid_->setCurrentIndex(documentGrid_->model()->index(0, 0));
}

void MovementEditorWindow::searchAccount() {
    const std::optional<double> account = accountCode(account2_);
    std::vector<QVariantMap> rows;
    if (account && ctx_.database()) {
        db::Database& db = *ctx_.database();
        const QString company = ctx_.sirketBilgileri().SIRKOD;
        // The type and user names are read anew with each search, to turn the codes in the rows
        // into text.
        rows =
            shown(movementsOfAccount(db, company, *account), movementTypeNames(db), userNames(db, company));
    }
    accountRows_->setRows(std::move(rows));
}

void MovementEditorWindow::searchAccounts() {
    if (!ctx_.database())
        return;
    // The kind and the typed text are captured by value: pages fetched later still belong to this
    // search, even if the user has typed on since. The database is captured as a pointer and must
    // stay alive as long as the model can ask for rows.
    accounts_->setSource([db = ctx_.database(), company = ctx_.sirketBilgileri().SIRKOD,
                          kind = searchKind_->currentIndex(),
                          typed = searchText_->text()](int offset, int count) {
        // The qualification is needed, since the method's own name hides the free function.
        return shell::searchAccounts(*db, company, kind, typed, offset, count);
    });
}

void MovementEditorWindow::deleteCurrent() {
    // The filter can hide rows, so the grid's current row is translated to a row of documentRows_
    // before it is used as an index there.
    const int current = browse::currentSourceRow(documentGrid_);
    if (current < 0 || current >= documentRows_->rowCount())
        return;
    const QString role = ctx_.sirketBilgileri().YETKI;
    // The right is checked before the question, so a user without it is never asked to confirm.
    if (!session::mayDeleteRecords(role)) {
        ctx_.prompter().information(QStringLiteral("Kayıt Silme Yetkiniz Yok"));
        return;
    }
    if (!ctx_.prompter().confirm(QStringLiteral("Kaydı Silmek İstiyormusunuz ?"), QStringLiteral("Dikkat")))
        return;
    // The movement is handed over with its values as they were read, without the display keys that
    // are not columns of the table.
    QVariantMap asRead;
    const QVariantMap& row = documentRows_->rows()[size_t(current)];
    for (auto it = row.constBegin(); it != row.constEnd(); ++it)
        if (!it.key().startsWith(kShownPrefix))
            asRead.insert(it.key(), it.value());
    try {
        // False means no record was deleted; the user is told and the list is still read again
        // below. A database error returns early and leaves the list as it was.
        if (!deleteMovement(*ctx_.database(), asRead))
            ctx_.prompter().information(QStringLiteral("Kayıt Yok.."));
    } catch (const db::DbError& error) {
        ctx_.prompter().error(error.message());
        return;
    }
    searchDocument();
}

void MovementEditorWindow::pickAccount(QLineEdit* into) {
    const std::optional<QVariantMap> picked =
        ctx_.pickers().pick(QString::fromLatin1(shell::kAccountPickListClass), {});
    if (picked && picked->contains(QStringLiteral("FIRKOD"))) {
        // Goes through a whole number because QString::number on a double keeps six significant
        // digits: 1234567 would become 1.23457e+06 in the field. A cancelled pick leaves the text
        // alone, and the focus returns to the field either way.
        const double code = picked->value(QStringLiteral("FIRKOD")).toDouble();
        into->setText(QString::number(qint64(code)));
    }
    into->setFocus();
}

void MovementEditorWindow::keyPressEvent(QKeyEvent* event) try {
    // A text field keeps Delete for itself; anywhere else it deletes the chosen movement.
    if (event->key() == Qt::Key_Delete) {
        deleteCurrent();
        // The base handler would ignore the key and let it travel on to a parent, so it is not
        // called.
        return;
    }
    QWidget::keyPressEvent(event);
} catch (...) {
    ui::tellCurrentException();
}

bool MovementEditorWindow::eventFilter(QObject* watched, QEvent* event) try {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F11) {
        pickAccount(watched == account2_ ? account2_ : account1_);
        // True ends the event here, so the field itself does not see F11.
        return true;
    }
    return QWidget::eventFilter(watched, event);
} catch (...) {
    return ui::toldHandlerError(true);
}

MovementEditorWindow::~MovementEditorWindow() {
    // Must run in the destructor's body, while the members still exist: what hiding sets off can
    // still use them, which it could not once QWidget's destructor runs.
    browse::hideWhileMembersLive(this);
}

}  // namespace zitra::shell
