/*
 * Edits the registry rows of a contract through five fields above a read-only grid. A click or an
 * arrow key copies a grid row into row_ and the fields; saving lays the fields over a copy of row_
 * and hands it to the store, after which the fields empty and the list is read again. The IDNO in
 * row_ decides between update and insert, and its counter lets the store notice a change made
 * elsewhere. Taking, saving and deleting a row first settle an earlier save whose commit got no
 * answer, because that can change row_.
 */
#include "orchard/cks_box.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "browse/browse_declaration.h"
#include "browse/rows_model.h"
#include "card_form/invalid_number.h"
#include "card_form/number_keys.h"
#include "code_forms/code_form_parts.h"
#include "db/change_counter.h"
#include "db/column_widths.h"
#include "db/commit_in_doubt.h"
#include "db/db_error.h"
#include "format/figure_text.h"
#include "format/number_text.h"
#include "orchard/cks_store.h"
#include "orchard/orchard_parts.h"
#include "session/form_context.h"
#include "session/save_read_back.h"
#include "shell/pick_list_classes.h"
#include "text/source_text.h"
#include "ui/field_keys.h"
#include "ui/grid_setup.h"
#include "ui/guarded.h"
#include "ui/key_release.h"
#include "ui/layout_builder.h"
#include "ui/text_limit.h"

namespace zitra::orchard {

namespace {

using text::s;

// A null figure shows as an empty field, not as 0.
QString numberText(const QVariant& value) {
    return value.isNull() ? QString() : format::formatFigure(value.toDouble());
}

}  // namespace

CksBox::CksBox(session::FormContext& ctx, std::function<Contract()> contract, QWidget* parent)
    : QWidget(parent), ctx_(ctx), contract_(std::move(contract)) {
    // A text field takes at most its column's width.
    const auto field = [this](const char* column, bool text) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(s("cks") + s(column));
        // The number fields get no length limit, and without a database there is no column width
        // to ask for.
        if (text && ctx_.database() != nullptr)
            ui::limitTextLength(edit, db::columnWidth(*ctx_.database(), s("cks"), s(column)));
        ui::showFocusInNavy(edit);
        return edit;
    };
    code_ = field("CARIKODU", false);
    card_form::installNumberKeys(code_, ctx_.prompter());
    name_ = field("CARIUNVANI", true);
    quantity_ = field("MIKTAR", false);
    card_form::installNumberKeys(quantity_, ctx_.prompter());
    registry_ = field("CKSNO", true);
    remark_ = field("ACIKLAMA", true);
    // F11 opens the same account list from both fields, but from the code field it also fills the
    // registry number.
    ui::onKey(code_, Qt::Key_F11, [this] { pickAccount(true); });
    ui::onKey(name_, Qt::Key_F11, [this] { pickAccount(false); });

    columns_ = std::make_unique<browse::BrowseDeclaration>();
    const QString amount = QStringLiteral("###,##0.#0");
    columns_->columns = {{s("SIRKOD"), s("Şirket"), {}},      {s("SOZLESMENO"), s("Sözleşme No"), {}},
                         {s("CARIKODU"), s("Cari Kodu"), {}}, {s("CARIUNVANI"), s("Cari Ünvanı"), {}},
                         {s("MALKODU"), s("Mal Kodu"), {}},   {s("MALADI"), s("Mal Adı"), {}},
                         {s("MIKTAR"), s("Miktar"), amount},  {s("TUTAR"), s("Tutar"), {}},
                         {s("CKSNO"), s("ÇKS No"), {}},       {s("ACIKLAMA"), s("Açıklama"), {}}};
    model_ = new browse::RowsModel(*columns_, this);
    grid_ = new QTableView(this);
    grid_->setObjectName(s("cksGrid"));
    grid_->setModel(model_);
    ui::makeReadOnlyRowGrid(grid_);
    grid_->installEventFilter(this);
    ui::connect(grid_, &QTableView::clicked, this,
                [this](const QModelIndex& index) { takeRow(index.row()); });

    ui::Column{
        ui::Group{
            "ÇKS Detayları",
            {ui::Column{
                ui::Form{s("Cari Kodu"), code_, s("Cari Ünvanı"), name_, ui::br, s("Miktar/KG"), quantity_,
                         s("ÇKS No"), registry_, ui::br, s("Açıklama"), remark_},
                ui::Row{button(this, "Kaydet", "cksKaydet", [this] { save(); }),
                        button(this, "Sil", "cksSil", [this] { remove(); }),
                        button(this, "Excel ", "cksExcel",
                               [this] { code_forms::exportToSpreadsheet(ctx_, *grid_, s("ÇKS LİSTESİ")); }),
                        ui::st},
                grid_}}}}
        .attachTo(this);
}

// The arrows move the cursor first; the row under it is taken when the key is released.
bool CksBox::eventFilter(QObject* watched, QEvent* event) try {
    // Reacting to the release means currentIndex is already the new row; on the press it would
    // still be the one being left.
    if (watched == grid_ && ui::isOwnKeyRelease(watched, event)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Up || key == Qt::Key_Down) && grid_->currentIndex().isValid())
            takeRow(grid_->currentIndex().row());
    }
    // The event is passed on in either case, so the grid still handles the key itself.
    return QWidget::eventFilter(watched, event);
} catch (...) {
    // Qt does not support exceptions travelling through its event delivery, so they end here.
    return ui::toldHandlerError(true);
}

// The grid is a child widget, destroyed by the QWidget base after this class's own members are
// gone. Taking the filter off keeps its last events from coming here.
CksBox::~CksBox() {
    grid_->removeEventFilter(this);
}

// Remembers the number so that remove() can list the same contract again. The fields and row_ stay
// as they are, so a row taken earlier can outlive the list it came from.
void CksBox::showContract(double number) {
    listed_ = number;
    model_->setRows(contractCksRows(*ctx_.database(), ctx_.sirketBilgileri().SIRKOD, number));
}

// With row_ empty there is no IDNO, which makes the next save an insert.
void CksBox::startRow() {
    row_.clear();
    for (QLineEdit* edit : {code_, name_, quantity_, registry_, remark_}) edit->clear();
    code_->setFocus();
}

void CksBox::takeRow(int row) {
    if (row < 0 || row >= static_cast<int>(model_->rows().size()))
        return;
    // A save whose commit went unanswered is told before the window turns to another row.
    try {
        // Has to run before row_ is replaced: it writes the stored row's key into row_, and run
        // later it would put that key on the newly taken row. When the read-back fails, the window
        // stays on its old row.
        settleUnansweredSave();
    } catch (const db::DbError& error) {
        ctx_.prompter().error(error.message());
        return;
    }
    // The whole row is copied, including TUTAR and the counter, which have no field here but go
    // back to the store with the next save.
    row_ = model_->rows().at(static_cast<std::size_t>(row));
    code_->setText(numberText(row_.value(s("CARIKODU"))));
    name_->setText(row_.value(s("CARIUNVANI")).toString());
    quantity_->setText(numberText(row_.value(s("MIKTAR"))));
    registry_->setText(row_.value(s("CKSNO")).toString());
    remark_->setText(row_.value(s("ACIKLAMA")).toString());
    code_->setFocus();
}

// Does nothing when no earlier save is found to stand. Otherwise row_ takes over its key and
// counter: if a new row was stored as IDNO 41 without an answer, the next save updates 41 instead
// of inserting a second copy. Database errors pass to the caller.
void CksBox::settleUnansweredSave() {
    const auto stood = session::readBackSave(ctx_.prompter(), *ctx_.database(), saves_);
    if (!stood)
        return;
    row_.insert(s("IDNO"), stood->key.value(s("IDNO")));
    row_.insert(s("SOZLESMENO"), stood->key.value(s("SOZLESMENO")));
    row_.insert(QString::fromLatin1(db::kChangeCounterColumn), stood->counter);
}

// Leaving the list without a choice changes nothing. Texts are cut to the length of the field they
// go into.
void CksBox::pickAccount(bool withRegistryNumber) {
    const auto card = ctx_.pickers().pick(QString::fromLatin1(shell::kAccountPickListClass), {});
    if (!card)
        return;
    code_->setText(numberText(card->value(s("FIRKOD"))));
    name_->setText(card->value(s("FIRMAADI")).toString().left(name_->maxLength()));
    if (withRegistryNumber) {
        registry_->setText(card->value(s("VNO")).toString().left(registry_->maxLength()));
        name_->setFocus();
    }
}

// Checks both figures before touching the database, then settles, writes and lists again. On a
// refusal or error the fields keep what was typed.
void CksBox::save() {
    // An empty figure is 0; text that is no figure stops the save with the field's message.
    const auto figure = [this](QLineEdit* edit, const QString& caption) -> std::optional<double> {
        const QString text = edit->text().trimmed();
        const std::optional<double> number = text.isEmpty() ? 0.0 : format::parseNumber(text);
        if (!number) {
            ctx_.prompter().warning(card_form::invalidNumberMessage(caption, text));
            edit->setFocus();
        }
        return number;
    };
    // An empty field yields an optional that holds 0, so it passes this test; an optional without
    // a value means the message was already shown.
    const std::optional<double> account = figure(code_, s("Cari Kodu"));
    if (!account)
        return;
    const std::optional<double> quantity = figure(quantity_, s("Miktar/KG"));
    if (!quantity)
        return;
    try {
        settleUnansweredSave();
    } catch (const db::DbError& error) {
        ctx_.prompter().error(error.message());
        return;
    }
    // Asked for at the moment of saving, so the row goes under the contract the editor shows now,
    // which may differ from listed_.
    const Contract contract = contract_();
    // A copy made after settling, so it carries the settled IDNO and counter. row_ itself stays
    // unchanged, and a failed save can be tried again from the same state. With a row of contract
    // 12 in row_ and contract 15 on screen, the copy loses its IDNO and is inserted under 15.
    QVariantMap row = row_;
    row.insert(s("SOZLESMENO"), contract.number);
    row.insert(s("CARIKODU"), *account);
    row.insert(s("CARIUNVANI"), name_->text());
    row.insert(s("MALKODU"), contract.stockCode);
    row.insert(s("MALADI"), contract.stockName);
    row.insert(s("MIKTAR"), *quantity);
    row.insert(s("CKSNO"), registry_->text());
    row.insert(s("ACIKLAMA"), remark_->text());
    // A row taken from another contract's list is a new row of this one.
    if (row_.value(s("SOZLESMENO")).toDouble() != contract.number)
        row.remove(s("IDNO"));
    const QString company = ctx_.sirketBilgileri().SIRKOD;
    qlonglong id = 0;
    try {
        // The commit may have landed though no answer came: the next save reads this save's mark back first.
        id = saves_.run(cksPlace(company), {},
                        [&](qlonglong mark) { return saveCksRow(*ctx_.database(), company, row, mark); });
    } catch (const db::StaleWindow&) {
        ctx_.prompter().warning(db::staleWindowMessage(), db::staleWindowTitle());
        return;
    } catch (const db::DbError& error) {
        ctx_.prompter().error(error.message());
        return;
    }
    if (saved_)
        saved_(id, contract.number);
    // Drops the IDNO, so pressing Kaydet again begins a new row instead of writing over the one
    // just saved.
    startRow();
    showContract(contract.number);
}

// Deletes the row held in row_, under the contract number it was loaded with and not the one on
// screen.
void CksBox::remove() {
    if (!ctx_.prompter().confirm(s("ÇKS Kaydını Silmek İstiyormusunuz  ? "), s("Dikkat")))
        return;
    try {
        // Settling may supply the IDNO of a row stored without an answer, which can then be
        // deleted. With no row taken the IDNO reads as 0, deleteCksRow returns false and the typed
        // fields stay.
        settleUnansweredSave();
        if (deleteCksRow(*ctx_.database(), ctx_.sirketBilgileri().SIRKOD, row_.value(s("IDNO")).toLongLong(),
                         row_.value(s("SOZLESMENO")).toDouble(),
                         row_.value(QString::fromLatin1(db::kChangeCounterColumn))))
            startRow();
    } catch (const db::StaleWindow&) {
        ctx_.prompter().warning(db::staleWindowMessage(), db::staleWindowTitle());
        return;
    } catch (const db::DbError& error) {
        ctx_.prompter().error(error.message());
        return;
    }
    // Reached after a delete and also when there was nothing to delete; the errors above return
    // with the old list still showing.
    showContract(listed_);
}

}  // namespace zitra::orchard
