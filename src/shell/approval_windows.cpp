/*
 * Shows what awaits approval in two windows, one for account movements and weighbridge slips, the
 * other for requested document changes. Rows travel from the database as maps, get extra entries
 * with formatted texts for display, and land in a RowsModel behind a grid; approving reads the
 * chosen map back from that model. A filter can make a grid's row numbers differ from the model's,
 * so the grid's position is translated to a model row before the map is fetched. Movements and
 * change requests are read again after an approval and when their window becomes active, while the
 * slip list waits for refreshWeighbridgeSlips().
 */
#include "shell/approval_windows.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "browse/grid_filter.h"
#include "browse/rows_model.h"
#include "format/date_text.h"
#include "format/display_mask.h"
#include "money/money.h"
#include "session/open_requests.h"
#include "shell/approvals.h"
#include "shell/grid_helpers.h"
#include "shell/ledger_rows.h"
#include "shell/list_window_parts.h"
#include "shell/navigation_window.h"
#include "ui/guarded.h"
#include "ui/layout_builder.h"

namespace zitra::shell {

namespace {

// A null or unreadable time gives an empty cell; a valid one is padded on the 24-hour clock, so
// five past seven shows as 07:05:00.
QString timeText(const QVariant& value) {
    const QTime time = value.toTime();
    return time.isValid() ? time.toString(QStringLiteral("HH:mm:ss")) : QString();
}

// Gives the row in the model, not in the grid: when the filter leaves just the model's fifth row,
// the grid stands on row 0 and this gives 4. Callers treat a negative result as no choice.
int currentRow(QTableView* view) {
    return browse::currentSourceRow(view);
}

// Stands on the grid's first shown row, if any.
void standOnFirstRow(QTableView* grid) {
    if (grid->model()->rowCount() > 0)
        grid->setCurrentIndex(grid->model()->index(0, 0));
}

QLineEdit* filterField(const QString& name) {
    auto* edit = new QLineEdit;
    edit->setObjectName(name);
    edit->setPlaceholderText(QStringLiteral("Süz"));
    return edit;
}

// Undoes the additions made for display before a movement is handed to the approval. It goes by
// the key's prefix alone, so a display entry added under a key without kShownPrefix would be
// passed on as if it had been read from the database.
QVariantMap asRead(const QVariantMap& shown) {
    QVariantMap row;
    for (auto it = shown.constBegin(); it != shown.constEnd(); ++it)
        if (!it.key().startsWith(kShownPrefix))
            row.insert(it.key(), it.value());
    return row;
}

}  // namespace

// The order matters: the column declarations are filled before the models are built from them, the
// grids exist before the filter is installed, and the two reloads come last because they write to
// the grids and the count label.
MovementApprovalWindow::MovementApprovalWindow(session::FormContext& ctx, QWidget* parent)
    : QWidget(parent, Qt::Window), ctx_(ctx) {
    setObjectName(kMovementApprovalClass);
    setWindowTitle(QStringLiteral("Onay Bekleyen İşlemler"));
    // The keys with a leading underscore are not in the rows as read; reloadMovements() inserts
    // them under exactly these names, and renaming one here alone would leave its column without
    // values.
    movementColumns_.columns = {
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
        column("KKULLANICI", "Kayıt Yapan Kullanıcı"),
        column("DKULLANICI", "Değiştren Kullanıcı"),
    };
    // The underscored date and time keys are supplied by reloadSlips() and have to match the names
    // used there.
    slipColumns_.columns = {
        column("GIRISKODU", "Giris Kodu"),
        column("_GIRISTARIHI", "Giris Tarihi"),
        column("_GIRISSAATI", "Giris Saati"),
        column("_CIKISTARIHI", "Çıkış Tarihi"),
        column("_CIKISSAATI", "Çıkış Saati"),
        column("PLAKA", "Plaka"),
        column("FIRKOD", "Cari Kodu"),
        column("FIRMAADI", "Cari Adı"),
        column("MALKODU", "Mal.Kodu"),
        column("MALADI", "MalAdı"),
        column("ADET", "Palet Adet"),
        column("KASAMIKTARI", "Kasa Miktarı"),
        column("BURUT", "Bürüt"),
        column("DARA", "Dara"),
        column("KASADARA", "Diğer Dara"),
        column("NET", "Net"),
        column("FIREORANI", "Fire Oranı"),
        column("FIREKG", "Fire KG"),
        column("FIRESIZ", "Firesiz"),
        column("FIYAT", "Fiyat"),
        column("TUTAR", "Tutar"),
        column("BOLGEADI", "Bölge Adı"),
        column("ACIKLAMA", "Açıklama"),
        column("ADISOYADI", "Şoför Adı Soyadı"),
        column("TELEFON", "Şoför Telefonu"),
    };
    movements_ = new browse::RowsModel(movementColumns_, this);
    slips_ = new browse::RowsModel(slipColumns_, this);
    movementGrid_ = readOnlyGrid(movements_, QStringLiteral("hareketler"));
    slipGrid_ = readOnlyGrid(slips_, QStringLiteral("kantarFisleri"));
    movementCount_ = new QLabel;
    movementCount_->setObjectName(QStringLiteral("footer_count"));
    QLineEdit* movementFilter = filterField(QStringLiteral("hareketFiltre"));
    browse::GridFilter* filter = browse::installGridFilter(movementGrid_, movementFilter);
    // The count is taken from the grid's own model, so it follows the filter: of 12 movements with
    // 3 matching, the footer shows 3.
    filter->whenShownRowsChange(
        this, [this] { movementCount_->setText(QString::number(movementGrid_->model()->rowCount())); });

    auto* movementButton = button(QStringLiteral("Onayla"), QStringLiteral("Onayla"));
    slipButton_ = button(QStringLiteral("Onayla"), QStringLiteral("KantarOnayla"));
    // The approval itself is the intake editor's; without it there is nothing to open.
    slipButton_->setEnabled(ctx_.forms().isRegistered(kWeighbridgeSlipEditorClass));
    auto* exitButton = button(QStringLiteral("Çıkış  Esc"), QStringLiteral("Cikis"));

    using namespace ui;
    Column{
        Tabs{Tab{"Onay Bekleyen  Genel Bütün Fişler",
                 {Row{Column{Row{"Süz", movementFilter}, movementGrid_, Row{st, movementCount_}},
                      Column{movementButton, st}}}},
             Tab{"Onay Bekleyen Kantar Fişleri",
                 {Group{"Kantar Onay", {Row{slipGrid_, Column{slipButton_, st}}}}}}}
            .named(QStringLiteral("sayfalar")),
        Row{st, exitButton},
    }
        .attachTo(this);

    ui::connect(movementButton, &QPushButton::clicked, this, [this] { approveMovement(); });
    ui::connect(slipButton_, &QPushButton::clicked, this, [this] { approveSlip(); });
    ui::connect(exitButton, &QPushButton::clicked, this, &QWidget::close);

    reloadMovements();
    reloadSlips();
}

// Replaces the whole list and returns to the first shown row, so the user's place is not kept.
// Without a database the list becomes empty. The raw values stay in each map beside the display
// texts, because the approval needs them.
void MovementApprovalWindow::reloadMovements() {
    std::vector<QVariantMap> rows;
    if (ctx_.database()) {
        db::Database& db = *ctx_.database();
        const QString company = ctx_.sirketBilgileri().SIRKOD;
        // Both name tables are read once per reload and then looked up for each movement. A code
        // that they lack shows as an empty text.
        const auto types = movementTypeNames(db);
        const auto users = userNames(db, company);
        for (QVariantMap row : pendingMovements(db, company)) {
            row.insert(QStringLiteral("_TARIH"), dateText(row.value(QStringLiteral("TARIH"))));
            row.insert(QStringLiteral("_VADETARIHI"), dateText(row.value(QStringLiteral("VADETARIHI"))));
            row.insert(QStringLiteral("_TURADI"),
                       types.value(row.value(QStringLiteral("ISLEMTURU")).toString()));
            row.insert(QStringLiteral("_KULLANICI"),
                       users.value(row.value(QStringLiteral("USER")).toString()));
            rows.push_back(std::move(row));
        }
    }
    movements_->setRows(std::move(rows));
    // The label is also set here, so that it is right after a reload whether or not the filter
    // reports a change.
    movementCount_->setText(QString::number(movementGrid_->model()->rowCount()));
    standOnFirstRow(movementGrid_);
}

void MovementApprovalWindow::reloadSlips() {
    std::vector<QVariantMap> rows;
    if (ctx_.database())
        for (QVariantMap row : pendingWeighbridgeSlips(*ctx_.database(), ctx_.sirketBilgileri().SIRKOD)) {
            row.insert(QStringLiteral("_GIRISTARIHI"), dateText(row.value(QStringLiteral("GIRISTARIHI"))));
            row.insert(QStringLiteral("_CIKISTARIHI"), dateText(row.value(QStringLiteral("CIKISTARIHI"))));
            row.insert(QStringLiteral("_GIRISSAATI"), timeText(row.value(QStringLiteral("GIRISSAATI"))));
            row.insert(QStringLiteral("_CIKISSAATI"), timeText(row.value(QStringLiteral("CIKISSAATI"))));
            rows.push_back(std::move(row));
        }
    // Noted before the move, since `rows` must not be relied on for its content afterwards.
    const bool any = !rows.empty();
    // The index set below comes from slips_ itself, and a view accepts just the indexes of its own
    // model. With a filter on this grid, the position would have to be set through the grid's
    // model, as standOnFirstRow() does.
    slips_->setRows(std::move(rows));
    if (any)
        slipGrid_->setCurrentIndex(slips_->index(0, 0));
}

// Does nothing when no row is current. A false result is reported as no record and the list is
// read again, so a row that is no longer pending disappears; a database error shows its message
// and ends the method without the success text.
void MovementApprovalWindow::approveMovement() {
    const int row = currentRow(movementGrid_);
    if (row < 0 || row >= movements_->rowCount())
        return;
    const QVariantMap chosen = asRead(movements_->rows()[size_t(row)]);
    try {
        // The qualifier is needed: inside this method the plain name finds the member function of
        // the same name, which hides the free one that does the approval.
        if (!shell::approveMovement(*ctx_.database(), chosen, ctx_.clock().now(),
                                    ctx_.sirketBilgileri().UserName)) {
            ctx_.prompter().information(QStringLiteral("Kayıt Yok.."));
            reloadMovements();
            return;
        }
    } catch (const db::DbError& error) {
        ctx_.prompter().error(error.message());
        return;
    }
    ctx_.prompter().information(QStringLiteral("İŞLEM ONAYLANDI.."));
    reloadMovements();
}

// Opens the slip in its editor and approves nothing itself. The registration is tested again
// although the button is disabled without it, because the method is public and can be called
// without the button.
void MovementApprovalWindow::approveSlip() {
    if (!ctx_.forms().isRegistered(kWeighbridgeSlipEditorClass))
        return;
    const int row = currentRow(slipGrid_);
    if (row < 0 || row >= slips_->rowCount())
        return;
    // The comparison is exact and case-sensitive: "A" and "S" pass, while any other role, an empty
    // one included, gets the message and no editor.
    const QString role = ctx_.sirketBilgileri().YETKI;
    if (role != QLatin1String("A") && role != QLatin1String("S")) {
        ctx_.prompter().information(QStringLiteral("Yetkiniz Yok"));
        return;
    }
    session::DocumentOpenRequest request;
    request.OpenExisting = true;
    request.FISNO = slips_->rows()[size_t(row)].value(QStringLiteral("GIRISKODU")).toDouble();
    request.FISTUR = 10;
    // Set before the editor opens, because the editor looks at the flag when it approves or
    // cancels the slip; set after open(), it could come too late.
    ctx_.sirketBilgileri().MovementApprovalRefresh = 1;
    ctx_.forms().open(kWeighbridgeSlipEditorClass, session::UGFatura_(request));
    // Covers the movements tab alone; the slip list is renewed when the editor calls
    // refreshWeighbridgeSlips().
    reloadMovements();
}

void MovementApprovalWindow::refreshWeighbridgeSlips() {
    reloadSlips();
    // reloadSlips() has just chosen the first row; this moves on to the last, row 3 of 4 slips. An
    // empty list is left out, as its last row would be -1.
    if (slips_->rowCount() > 0)
        slipGrid_->setCurrentIndex(slips_->index(slips_->rowCount() - 1, 0));
    // Cleared even when no slip is left, so that the flag does not outlast the approval it was set
    // for.
    ctx_.sirketBilgileri().MovementApprovalRefresh = 0;
}

// Qt sends ActivationChange on losing activation as well as on gaining it, and isActiveWindow()
// keeps the reload to the second case. The slip list is not read again here.
void MovementApprovalWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Changes made in other windows show when the user comes back.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        reloadMovements();
}

// A plain QWidget has no Escape handling of its own. Going through close() means that closeEvent()
// runs just as it does for the exit button.
void MovementApprovalWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

// The reminder is restarted here rather than in the destructor, so it happens on closing,
// whichever way the close was asked for.
void MovementApprovalWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    restartDuePapersReminder();
}

ChangeApprovalWindow::ChangeApprovalWindow(session::FormContext& ctx, QWidget* parent)
    : QWidget(parent, Qt::Window), ctx_(ctx) {
    setObjectName(kChangeApprovalClass);
    setWindowTitle(QStringLiteral("Değiştirme İşlemi İçin Onay Talebi Var"));
    columns_.columns = {
        column("FISNO", "İşlem No"),
        column("_FISTAR", "Tarih"),
        column("TURADI", "İşlem Türü"),
        column("FIRMAADI", "Cari Hesap"),
        column("GENTUT", "Tutar", kAmountMask),
        column("Kasiyeradi", "Talepte Bulunan Kullanıcı"),
    };
    requests_ = new browse::RowsModel(columns_, this);
    grid_ = readOnlyGrid(requests_, QStringLiteral("talepler"));
    amountSum_ = new QLabel;
    amountSum_->setObjectName(QStringLiteral("footer_GENTUT"));
    // This sum has no column in the grid; showSums() takes DOVIZTUTAR straight from the row maps.
    currencySum_ = new QLabel;
    currencySum_->setObjectName(QStringLiteral("footer_DOVIZTUTAR"));
    auto* approveButton = button(QStringLiteral("Onayla"), QStringLiteral("Onayla"));
    auto* exitButton = button(QStringLiteral("Çıkış  Esc"), QStringLiteral("Cikis"));
    QLineEdit* filterEdit = filterField(QStringLiteral("talepFiltre"));
    // Both sum labels exist by now, as they must: the callback runs showSums(), which writes to
    // them.
    browse::installGridFilter(grid_, filterEdit)->whenShownRowsChange(this, [this] { showSums(); });

    using namespace ui;
    Column{Row{"Süz", filterEdit}, grid_, Row{st, amountSum_, currencySum_},
           Row{st, approveButton, exitButton}}
        .attachTo(this);
    ui::connect(approveButton, &QPushButton::clicked, this, [this] { approve(); });
    ui::connect(exitButton, &QPushButton::clicked, this, &QWidget::close);
    reload();
}

// FISTUR and FISNO remain in the maps as read, though FISTUR has no column, because approve()
// identifies the document by the two. The sums are refreshed explicitly, so they are right even if
// the filter reports no change.
void ChangeApprovalWindow::reload() {
    std::vector<QVariantMap> rows;
    if (ctx_.database())
        for (QVariantMap row : pendingChangeRequests(*ctx_.database(), ctx_.sirketBilgileri().SIRKOD)) {
            row.insert(QStringLiteral("_FISTAR"), dateText(row.value(QStringLiteral("FISTAR"))));
            rows.push_back(std::move(row));
        }
    requests_->setRows(std::move(rows));
    showSums();
    standOnFirstRow(grid_);
}

// With amounts 100, 250 and 50 and the filter hiding the second, the footer shows the sum 150.
// Each value becomes Money before it is added, so the adding is not done in double; a missing
// value counts as 0.
void ChangeApprovalWindow::showSums() {
    // The sums are of the documents the user sees, as the filter leaves them.
    money::Money amounts;
    money::Money currencyAmounts;
    for (const int row : browse::shownSourceRows(grid_)) {
        const QVariantMap& shown = requests_->rows()[size_t(row)];
        amounts += money::Money::fromDouble(shown.value(QStringLiteral("GENTUT")).toDouble());
        currencyAmounts += money::Money::fromDouble(shown.value(QStringLiteral("DOVIZTUTAR")).toDouble());
    }
    amountSum_->setText(format::formatMask(amounts.toDouble(), kAmountMask));
    currencySum_->setText(format::formatMask(currencyAmounts.toDouble(), kAmountMask));
}

void ChangeApprovalWindow::approve() {
    const int row = currentRow(grid_);
    if (row < 0 || row >= requests_->rowCount())
        return;
    // A reference into the model's rows, valid until reload() replaces them, so both values are
    // read from it before that.
    const QVariantMap& chosen = requests_->rows()[size_t(row)];
    try {
        allowChange(*ctx_.database(), ctx_.sirketBilgileri().SIRKOD,
                    chosen.value(QStringLiteral("FISTUR")).toDouble(),
                    chosen.value(QStringLiteral("FISNO")).toDouble());
    } catch (const db::DbError& error) {
        ctx_.prompter().error(error.message());
        return;
    }
    // Read before reload(), which jumps to the first row. This is the position in the grid, not
    // the model row: granting index 2 of 5 puts the former fourth document under the cursor, and
    // granting the last, index 4, gives min(4, 3) = 3.
    const int shownRow = grid_->currentIndex().row();
    reload();
    // The next document stands where the granted one stood.
    if (const int shown = grid_->model()->rowCount(); shown > 0)
        grid_->setCurrentIndex(grid_->model()->index(std::min(shownRow, shown - 1), 0));
}

// Coming back to the window reads the requests again and stands on the first shown one, so an
// earlier choice is lost.
void ChangeApprovalWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        reload();
}

void ChangeApprovalWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Closing this window restarts the same reminder as closing the movements window does.
void ChangeApprovalWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    restartDuePapersReminder();
}

// A destructor's body runs before the members are destroyed, so the column declarations still
// exist during this call; by the time the QWidget base is torn down they are gone.
MovementApprovalWindow::~MovementApprovalWindow() {
    browse::hideWhileMembersLive(this);
}

// Needed for the same reason as in the other window: columns_ is destroyed before the QWidget base
// and its child widgets.
ChangeApprovalWindow::~ChangeApprovalWindow() {
    browse::hideWhileMembersLive(this);
}

}  // namespace zitra::shell
