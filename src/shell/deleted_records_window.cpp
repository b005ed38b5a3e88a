/*
 * Builds a window with a filter panel over three read-only tables, and fills them from one call of
 * readDeletedRecords. The constructor declares the filters and columns, makes a model for each
 * table from its declaration and wires buttons, context menu and keys to the same two methods,
 * list() and exportMovements(). list() takes the panel's values, reads the records, turns them
 * into rows keyed by column name and hands these to the models. The export works on the movement
 * table as it stands, so it needs a list() that found movements first.
 */
#include "shell/deleted_records_window.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

#include "browse/rows_model.h"
#include "export/export_question.h"
#include "format/date_text.h"
#include "format/display_mask.h"
#include "money/money.h"
#include "report_form/filter_panel.h"
#include "shell/grid_helpers.h"
#include "shell/list_window_parts.h"
#include "shell/pick_list_classes.h"
#include "ui/guarded.h"
#include "ui/key_release.h"
#include "ui/layout_builder.h"

namespace zitra::shell {

namespace {

// Handed over as a number rather than as text, so that a column declared with kAmountMask has a
// value to format.
QVariant amount(money::Money value) {
    return value.toDouble();
}

// The keys must match the column names declared in the constructor, because a cell finds its value
// by that name.
QVariantMap movementRow(const DeletedMovement& movement) {
    QVariantMap row{
        {"TARIH", dateText(movement.TARIH)},
        {"BELGENO", movement.BELGENO},
        {"ISLEMTURU", movement.ISLEMTURU},
        {"SILTAR", dateText(movement.SILTAR)},
        {"SAAT", movement.SAAT},
        {"FIRADI", movement.FIRADI},
        {"KULADI", movement.KULADI},
        {"ACIKLAMA", movement.ACIKLAMA},
    };
    // A movement without an account code gets no BORC or ALACAK entry at all. Its cells then have
    // no value, where inserting the default amounts would show zeros as if they had been recorded.
    if (movement.FIRKOD) {
        row.insert("FIRKOD", QString::number(*movement.FIRKOD));
        row.insert("BORC", amount(movement.BORC));
        row.insert("ALACAK", amount(movement.ALACAK));
    }
    return row;
}

}  // namespace

// The order matters here: the column declarations are filled before the models are made from them,
// the models exist before their grids, and the panel exists before its list button is set and its
// last account box is looked up.
DeletedRecordsWindow::DeletedRecordsWindow(session::FormContext& ctx, QWidget* parent)
    : QWidget(parent, Qt::Window), ctx_(ctx) {
    setObjectName(kDeletedRecordsClass);
    setWindowTitle(QStringLiteral("Silinen Kayitlar"));

    filters_.className = kDeletedRecordsClass;
    filters_.caption = windowTitle();
    report_form::CodeRangeFilter accounts;
    // This key is repeated as text elsewhere: list() asks the panel for the range "FIRKOD", and
    // the box that gets the event filter below is looked up as "FIRKODTo". Change all of them
    // together.
    accounts.key = QStringLiteral("FIRKOD");
    accounts.caption = QStringLiteral("Cari Hesap");
    accounts.numeric = true;
    accounts.maxLength = 9;
    accounts.picker = QString::fromLatin1(shell::kAccountPickListClass);
    accounts.pickField = QStringLiteral("FIRKOD");
    // These are the same bounds that DeletedRecordsFilter gives to empty account texts. The upper
    // one has nine digits, the longest number that maxLength allows, so an empty pair spans 0 to
    // 999999999.
    accounts.emptyFrom = QStringLiteral("0");
    accounts.emptyTo = QStringLiteral("999999999");
    filters_.filters = {report_form::DateRangeFilter{QStringLiteral("Tarih  Aralığı")}, accounts};

    movementColumns_.columns = {
        column("TARIH", "Tarih"),
        column("BELGENO", "Belge No"),
        column("SILTAR", "Sil.Tarih"),
        column("SAAT", "Saat"),
        column("ISLEMTURU", "İşlem Türü"),
        column("FIRKOD", "Cari Kodu"),
        column("FIRADI", "Ünvanı"),
        column("BORC", "Borc", kAmountMask),
        column("ALACAK", "Alacak", kAmountMask),
        column("KULADI", "Kullanıcı"),
        column("ACIKLAMA", "Açıklama"),
    };
    lineColumns_.columns = {
        column("TARIH", "Tarih"),         column("FISNO", "Fiş No"),         column("BELGENO", "Belge No"),
        column("ISLEM", "İşlem Türü"),    column("MALKODU", "Stok Kodu"),    column("MALADI", "Stok Adı"),
        column("BIRIM", "Birim"),         column("MIKTAR", "Miktar"),        column("FIYAT", "Fiyat"),
        column("TUTAR", "Tutar"),         column("SILTARIHI", "Sil.Tarihi"), column("SILSAAT", "Sil. Saati"),
        column("KULLANICI", "Kullanıcı"),
    };
    totalColumns_.columns = {
        column("DOVIZCINSI", "Türü"),
        column("BORC", "Borc", kAmountMask),
        column("ALACAK", "Alacak", kAmountMask),
        column("BAKIYE", "Bakiye", kAmountMask),
        column("DURUM", "B/A"),
    };

    panel_ = new report_form::FilterPanel(ctx_, filters_, this);
    movements_ = new browse::RowsModel(movementColumns_, this);
    lines_ = new browse::RowsModel(lineColumns_, this);
    totals_ = new browse::RowsModel(totalColumns_, this);
    // This grid is kept in a member because exportMovements() needs it later. The other two are
    // reached only through their models once they are laid out.
    movementGrid_ = readOnlyGrid(movements_, QStringLiteral("Fisler"));
    QTableView* lineGrid = readOnlyGrid(lines_, QStringLiteral("Satirlar"));
    QTableView* totalGrid = readOnlyGrid(totals_, QStringLiteral("Toplamlar"));
    quantitySum_ = new QLabel;
    quantitySum_->setObjectName(QStringLiteral("footer_MIKTAR"));
    amountSum_ = new QLabel;
    amountSum_->setObjectName(QStringLiteral("footer_TUTAR"));

    auto* listButton = new QPushButton(QStringLiteral("Listele"));
    listButton->setObjectName(QStringLiteral("Listele"));
    auto* exportButton = new QPushButton(QStringLiteral("Excel"));
    exportButton->setObjectName(QStringLiteral("Excel"));
    auto* exitButton = new QPushButton(QStringLiteral("Çıkış"));
    exitButton->setObjectName(QStringLiteral("Cikis"));
    panel_->setListButton(listButton);

    using namespace ui;
    Column{
        Row{panel_, Column{listButton, exportButton, exitButton, st}, st},
        Tabs{Tab{"Fişler", {movementGrid_}},
             Tab{"Satırlar", {Column{lineGrid, Row{st, quantitySum_, amountSum_}}}}}
            .named(QStringLiteral("sayfalar")),
        totalGrid,
    }
        .attachTo(this);

    // Each action belongs to the window and is also added to its action list, from which the
    // context menu is built. The caption is read as UTF-8 because of its Turkish letters, while
    // the object name is plain Latin-1.
    const auto command = [this](const char* caption, const char* name, auto run) {
        auto* action = new QAction(QString::fromUtf8(caption), this);
        action->setObjectName(QString::fromLatin1(name));
        ui::connect(action, &QAction::triggered, this, run);
        addAction(action);
    };
    command("Listele", "ListeleMenu", [this] { list(); });
    command("Excele Aktar", "ExcelMenu", [this] { exportMovements(); });
    command("Çıkış", "CikisMenu", [this] { close(); });
    setContextMenuPolicy(Qt::ActionsContextMenu);
    ui::connect(listButton, &QPushButton::clicked, this, [this] { list(); });
    ui::connect(exportButton, &QPushButton::clicked, this, [this] { exportMovements(); });
    ui::connect(exitButton, &QPushButton::clicked, this, &QWidget::close);
    // Enter in the last account box lists (the panel then moves the focus on to "Listele").
    findChild<QLineEdit*>(QStringLiteral("FIRKODTo"))->installEventFilter(this);
}

// Focus is set on the first showing only. A window can be shown again, for instance after being
// minimised, and the user's place should then be kept. Exceptions are caught here because they
// must not pass out into Qt's event loop.
void DeletedRecordsWindow::showEvent(QShowEvent* event) try {
    QWidget::showEvent(event);
    if (!shownOnce_) {
        shownOnce_ = true;
        if (QWidget* first = panel_->firstField())
            first->setFocus();
    }
} catch (...) {
    ui::tellCurrentException();
}

void DeletedRecordsWindow::list() {
    // Defaults go into the empty boxes before values() is read, so the query uses what the user
    // sees. The tables and sums are cleared before the read, so after an error no rows of an
    // earlier filter remain under the new one.
    panel_->applyEmptyDefaults();
    movements_->setRows({});
    lines_->setRows({});
    totals_->setRows({});
    quantitySum_->clear();
    amountSum_->clear();
    const report_form::FilterValues values = panel_->values();
    const report_form::Range accounts = values.range(QStringLiteral("FIRKOD"));
    DeletedRecords records;
    try {
        records = readDeletedRecords(*ctx_.database(), ctx_.sirketBilgileri().SIRKOD,
                                     {values.from, values.to, accounts.from, accounts.to});
    } catch (const db::DbError& error) {
        ctx_.prompter().error(error.message());
        return;
    } catch (const std::invalid_argument& error) {
        ctx_.prompter().error(QString::fromStdString(error.what()));
        return;
    }

    money::Money quantity;
    money::Money lineAmount;
    std::vector<QVariantMap> lines;
    // Each line is copied because its dates are replaced below. Sums are taken from the raw
    // values: lines with MIKTAR 2 and 3 and TUTAR 10 and 15 give footers of 5 and 25. A line
    // lacking either value adds zero, as an empty QVariant converts to 0.
    for (QVariantMap line : records.lines) {
        quantity += money::Money::fromDouble(line.value("MIKTAR").toDouble());
        lineAmount += money::Money::fromDouble(line.value("TUTAR").toDouble());
        // insert() replaces the value under an existing key, so the column shows the formatted
        // date instead of the stored one.
        line.insert("TARIH", dateText(line.value("TARIH")));
        line.insert("SILTARIHI", dateText(line.value("SILTARIHI")));
        lines.push_back(std::move(line));
    }
    lines_->setRows(std::move(lines));
    quantitySum_->setText(format::formatMask(quantity.toDouble(), kAmountMask));
    amountSum_->setText(format::formatMask(lineAmount.toDouble(), kAmountMask));

    std::vector<QVariantMap> movements;
    // The order is kept as read, which is by document date and, within a day, by deletion.
    for (const DeletedMovement& movement : records.movements) movements.push_back(movementRow(movement));
    movements_->setRows(std::move(movements));
    std::vector<QVariantMap> totals;
    for (const DeletedTotal& total : records.totals)
        totals.push_back({{"DOVIZCINSI", total.DOVIZCINSI},
                          {"BORC", amount(total.BORC)},
                          {"ALACAK", amount(total.ALACAK)},
                          {"BAKIYE", amount(total.BAKIYE)},
                          {"DURUM", total.DURUM}});
    totals_->setRows(std::move(totals));
}

void DeletedRecordsWindow::exportMovements() {
    // Only movements count here. When the filter finds item lines but no movements, the user is
    // told there is nothing to export.
    if (movements_->rowCount() == 0) {
        ctx_.prompter().information(QStringLiteral("Ekranda Aktarılacak Bilgi Yok"));
        return;
    }
    exporting::exportGridAsked(ctx_, *movementGrid_, {.open = openFile_});
}

// The handled keys return without calling the base class, so they go no further up to a parent.
// Other keys keep their normal handling.
void DeletedRecordsWindow::keyPressEvent(QKeyEvent* event) try {
    switch (event->key()) {
        case Qt::Key_F3:
            list();
            return;
        case Qt::Key_F5:
            exportMovements();
            return;
        case Qt::Key_Escape:
            close();
            return;
        default:
            QWidget::keyPressEvent(event);
    }
} catch (...) {
    ui::tellCurrentException();
}

bool DeletedRecordsWindow::eventFilter(QObject* watched, QEvent* event) try {
    // The event type is settled before the cast to QKeyEvent. After listing, the event is still
    // passed on rather than consumed, which leaves the panel free to move the focus.
    if (ui::isOwnKeyRelease(watched, event)) {
        const auto key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            list();
    }
    return QWidget::eventFilter(watched, event);
} catch (...) {
    return ui::toldHandlerError(true);
}

DeletedRecordsWindow::~DeletedRecordsWindow() {
    // The column declarations are members and die once this body ends, whereas the models and
    // grids are children that live on until the QWidget destructor. Hiding here means that events
    // raised by it still find the declarations in place.
    browse::hideWhileMembersLive(this);
}

}  // namespace zitra::shell
