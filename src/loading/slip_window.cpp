/*
 * Builds the loading slip's window on top of the shared document form and opens it with two or
 * three pallets per row. The constructor renames the inherited widgets, arranges some of them
 * beside its own range, balance, description and totals boxes, and then shows the opened slip.
 * Later, leaving a buyer box or pressing F11 in a contact box looks up an account, puts it into
 * the editor's header and repaints the boxes from there. Database errors caught here are shown
 * through the prompter and the window stays open.
 */
#include "loading/slip_window.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTableView>
#include <cmath>

#include "browse/rows_model.h"
#include "db/db_error.h"
#include "documents/family/lines_model.h"
#include "format/date_text.h"
#include "format/display_mask.h"
#include "loading/slip_form.h"
#include "loading/slip_form_parts.h"
#include "loading/slip_list.h"
#include "session/date_refusal.h"
#include "session/form_context.h"
#include "session/form_registry.h"
#include "session/picker_launcher.h"
#include "session/prompter.h"
#include "text/source_text.h"
#include "ui/date_box.h"
#include "ui/field_keys.h"
#include "ui/guarded.h"
#include "ui/typed_capitals.h"

namespace zitra::loading {

using documents::DocRow;
using text::s;

SlipForm::SlipForm(session::FormContext& ctx, std::unique_ptr<documents::DocumentEditor> editor,
                   const session::UGFatura_& request)
    : DocumentEditorForm(ctx, std::move(editor), request) {
    // Must come before the lookups by the new names, here and in buildOwnWidgets. The base
    // constructor has already run by now; a widget that findChild does not find is skipped.
    renameWidgets();
    for (const char* column : {"FIRMAADI", "NAKLIYECI", "PLAKA", "SOFOR", "SOFORTELEFON", "ACIKLAMA"})
        if (auto* edit = findChild<QLineEdit*>(s(column)))
            ui::typeInCapitals(edit);
    // The family's footer figures are none of a slip's: its summary and account totals stand in their place.
    if (auto* profit = findChild<QGroupBox*>(QStringLiteral("footerProfit")))
        profit->parentWidget()->hide();
    buildOwnWidgets();
    // A slip opened for reading only takes no call and no summary command either.
    if (request_.ViewOnly) {
        // buildOwnWidgets has moved these buttons to another row, but they keep their names and
        // are still found.
        for (const char* name : {"dxButton9", "dxButton10", "dxButton6", "dxButton8"})
            if (auto* button = findChild<QPushButton*>(s(name)))
                button->setEnabled(false);
        for (QAction* entry : actions())
            if (entry->objectName() == QLatin1String("N1"))
                entry->setEnabled(false);
    }
    if (auto* sub = findChild<QLineEdit*>(QStringLiteral("AFIRKOD")))
        // After the family took the box's text into the header.
        ui::onFinish(sub, [this] { subBuyerLeft(); });
    // The rows wait for typing on one empty row.
    if (editor_->lines().empty()) {
        // The line is added to the editor directly, so the model has to be reloaded before the
        // grid shows it.
        editor_->appendLine();
        linesModel()->reload();
    }
    // Comes after buildOwnWidgets, which creates the balance and totals boxes filled here.
    showOpened();
    focusHeader(QStringLiteral("TARIH"));
}

SlipForm::~SlipForm() {
    // Called in the destructor's body, where the members still exist. The base destructor runs
    // after they are gone, too late for anything that hiding sets off and that reads them.
    browse::hideWhileMembersLive(this);
}

// After this call the inherited names no longer find these widgets: a lookup of the save or close
// button must ask for dxButton1 or dxButton7. Names the form does not have are passed over.
void SlipForm::renameWidgets() {
    static const std::pair<const char*, const char*> names[] = {
        {"FISNO", "Edit1"},          {"save", "dxButton1"},      {"delete", "dxButton2"},
        {"lineDelete", "dxButton3"}, {"revert", "dxButton4"},    {"print", "dxButton5"},
        {"close", "dxButton7"},      {"batchCall", "dxButton9"}, {"mobileCall", "dxButton10"},
        {"compute", "dxButton6"},    {"complete", "dxButton8"}};
    for (const auto& [from, to] : names)
        if (QWidget* widget = findChild<QWidget*>(s(from)))
            widget->setObjectName(s(to));
    static const std::pair<const char*, const char*> entries[] = {
        {"popup_save", "Kaydet1"},
        {"popup_delete", "KaytSil1"},
        {"popup_lineDelete", "SatrSil1"},
        {"popup_revert", "Vazge1"},
        {"popup_print", "Yazdr1"},
        {"popup_templateDesign", "rsaliyeFormAyar1"},
        {"popup_close", "k1"},
        {"popup_rebuild", "N1"}};
    // No new name equals an old one in the table, so an action renamed in the inner loop is not
    // matched a second time.
    for (QAction* entry : actions())
        for (const auto& [from, to] : entries)
            if (entry->objectName() == QLatin1String(from))
                entry->setObjectName(s(to));
}

void SlipForm::buildOwnWidgets() {
    rangeStart_ = new ui::DateBox(this);
    rangeStart_->setObjectName(QStringLiteral("DateEdit1"));
    session::tellRefusedDates(ctx_.prompter(), {rangeStart_});
    // The range opens on 1 January of the current year by the session's clock, so on 10 May it
    // reaches back a little over four months.
    rangeStart_->setDate(QDate(ctx_.clock().today().year(), 1, 1));
    balance_ = new QLineEdit(this);
    balance_->setObjectName(QStringLiteral("bak"));
    balance_->setReadOnly(true);
    balanceSide_ = new QLabel(this);
    balanceSide_->setObjectName(QStringLiteral("Label41"));
    bySize_ = new QCheckBox(QStringLiteral("Boya Göre"), this);
    bySize_->setObjectName(QStringLiteral("boy"));
    description_ = new QPlainTextEdit(this);
    description_->setObjectName(QStringLiteral("DBRichEdit1"));
    description_->setTabChangesFocus(true);
    // Three text lines and 12 pixels more: a line spacing of 16 gives a height of 60.
    description_->setFixedHeight(3 * description_->fontMetrics().lineSpacing() + 12);
    // Filled before textChanged is connected, so opening a slip does not mark it as changed.
    description_->setPlainText(editor_->header().text("ACIKLAMA"));
    // The description and the freight box show the one column.
    ui::connect(description_, &QPlainTextEdit::textChanged, this, [this] {
        // At most 200 characters go from here to the header. The comparison that follows ends the
        // round trip: showHeaderField may change the freight box, whose handler copies the text
        // back, and an equal text stops there.
        const QString text = description_->toPlainText().left(200);
        if (editor_->header().text("ACIKLAMA") == text)
            return;
        editor_->header().set("ACIKLAMA", text);
        editor_->markChanged();
        showHeaderField(QStringLiteral("ACIKLAMA"));
    });
    if (auto* freight = findChild<QLineEdit*>(QStringLiteral("ACIKLAMA")))
        ui::connect(freight, &QLineEdit::textChanged, this, [this](const QString& text) {
            if (description_->toPlainText() == text)
                return;
            // Blocked so that this copy does not run the description's own handler and start
            // another round.
            QSignalBlocker block(description_);
            description_->setPlainText(text);
        });

    // The calls and the summary's commands stand with the range and the balance, not in the button bar.
    auto* row = new QWidget(this);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(rangeStart_);
    const QString hint = s("Yükleme Hareketlerini Toplar");
    // Moves an inherited button into this row, taking it out of its old layout first because a
    // widget belongs to one layout at a time. The lambda holds hint by reference, so it must not
    // outlive this function.
    const auto take = [this, line, &hint](const char* name) {
        if (auto* button = findChild<QPushButton*>(s(name))) {
            if (QLayout* bar = button->parentWidget() ? button->parentWidget()->layout() : nullptr)
                bar->removeWidget(button);
            button->setToolTip(hint);
            line->addWidget(button);
        }
    };
    take("dxButton9");
    take("dxButton10");
    line->addSpacing(12);
    line->addWidget(new QLabel(s("Cari Bakiyesi "), row));
    line->addWidget(balance_);
    line->addWidget(balanceSide_);
    line->addSpacing(12);
    take("dxButton6");
    take("dxButton8");
    line->addWidget(bySize_);
    line->addStretch();
    auto* note = new QGroupBox(s("Açıklama"), this);
    auto* noteLayout = new QVBoxLayout(note);
    noteLayout->addWidget(description_);
    if (auto* column = qobject_cast<QBoxLayout*>(layout())) {
        // Inserted at 1 and then at 2, so the note box stands directly under the row, both after
        // the form's first item.
        column->insertWidget(1, row);
        column->insertWidget(2, note);
    }

    // The account totals beside the summary, under the rows.
    totalsModel_ = new browse::MemoryRowsModel(totals_, slip_form::totalColumns(), this);
    totalsGrid_ = slip_form::makeGrid(this, QStringLiteral("DBGrid3"), totalsModel_);
    auto* totalsBox = new QGroupBox(s("Hesap Toplamları"), this);
    auto* totalsLayout = new QVBoxLayout(totalsBox);
    totalsLayout->addWidget(totalsGrid_);
    if (auto* area = findChild<QSplitter*>(QStringLiteral("lineArea"))) {
        auto* under = new QWidget(this);
        auto* beside = new QHBoxLayout(under);
        beside->setContentsMargins(0, 0, 0, 0);
        // extraGrid(0) leaves its former place and stands next to the totals. The stretch factors
        // share the width 3 to 2, about 600 and 400 of 1000 pixels.
        beside->addWidget(extraGrid(0), 3);
        beside->addWidget(totalsBox, 2);
        area->addWidget(under);
    }
}

void SlipForm::showOpened() {
    // An editor that loaded nothing has no account to show yet, so the balance and the totals stay
    // empty.
    if (!editor_->isLoaded())
        return;
    const DocRow& h = editor_->header();
    const QDate date = h.value("TARIH").toDate();
    try {
        // The balance ends the day before the slip and the collections begin on its day, so no day
        // counts in both. The two queries share one try: if the first fails, the totals are not
        // asked for either.
        showBalance(
            previousBalance(*ctx_.database(), editor_->login().company, h.num("FIRKOD"), date).balance());
        showTotals(openingTotals(
            h.toMap(), collectionsFrom(*ctx_.database(), editor_->login().company, h.num("FIRKOD"), date)));
    } catch (const db::DbError& error) {
        ctx_.prompter().error(error.message());
    }
}

void SlipForm::showBalance(double balance) {
    // The sign is taken off the figure and shown as a letter: 1250 stands with B, -1250 as the
    // same figure with A, and 0 without a letter.
    balance_->setText(format::formatMask(std::fabs(balance), u"###,##0.#0"));
    balanceSide_->setText(balance > 0 ? QStringLiteral("B") : balance < 0 ? QStringLiteral("A") : QString());
}

void SlipForm::showTotals(const std::vector<AccountTotal>& totals) {
    // totalsModel_ was built on totals_, so the member is refilled in place and the reset at the
    // end makes the grid read it again.
    totals_.clear();
    // A line without a valid date gets an empty text in the date column.
    for (const AccountTotal& t : totals)
        totals_.push_back({{"TARIH", t.date.isValid() ? format::formatDate(t.date) : QString()},
                           {"BELGENO", QString()},
                           {"ACIKLAMA", t.description},
                           {"BAKIYE", t.amount},
                           {"DOVIZTURU", t.currency},
                           {"DURUMU", t.side}});
    totalsModel_->reset();
}

// Gives an account if the typed code belongs to an active one. An empty box, a text that is no
// number, a database error and an unknown code give nullopt alike, after the user was told where
// there is something to tell, so callers just stop. code is set as soon as the text is a number,
// even when no account follows.
std::optional<QVariantMap> SlipForm::typedAccount(const QString& column, const QString& nameColumn,
                                                  double& code) {
    const QString typed = headerText(column).trimmed();
    if (typed.isEmpty())
        return std::nullopt;
    if (!slip_form::codeIsNumber(typed)) {
        // The box keeps what was typed; the slip holds no code that is no number.
        editor_->header().set(column, QVariant());
        ctx_.prompter().error(QStringLiteral("Cari Kodu Sayısal Olmalıdır"));
        focusHeader(column);
        return std::nullopt;
    }
    code = typed.toDouble();
    // The header gets the number before the lookup, so after a database error the typed code is
    // still in it.
    editor_->header().set(column, code);
    std::optional<QVariantMap> account;
    try {
        account = activeAccount(*ctx_.database(), editor_->login().company, code);
    } catch (const db::DbError& error) {
        ctx_.prompter().error(error.message());
        return std::nullopt;
    }
    if (account)
        return account;
    // On yes the code stays while the account form opens, so the box can be tried again
    // afterwards; on no the code and the name are both cleared. The call gives nothing either way,
    // because the account was not there when it was looked up.
    if (ctx_.prompter().confirm(QStringLiteral("Cari Kaydı Tanımlı Değil, Eklemek İstermisiniz ?"),
                                QStringLiteral("Dikkat"))) {
        focusHeader(column);
        ctx_.forms().open(QStringLiteral("Tfirmaf"));
    } else {
        editor_->header().set(column, QVariant());
        editor_->header().set(nameColumn, QVariant());
        showHeaderField(column);
        showHeaderField(nameColumn);
        focusHeader(column);
    }
    return std::nullopt;
}

void SlipForm::accountEnterStep() {
    const QString typed = headerText(QStringLiteral("FIRKOD")).trimmed();
    // An empty box skips the lookup and goes on to the header write. An unknown code or a failed
    // query returns before it, so no header is written for a buyer that could not be resolved.
    if (!typed.isEmpty()) {
        double code = 0;
        if (!typedAccount(QStringLiteral("FIRKOD"), QStringLiteral("FIRMAADI"), code))
            return;
        try {
            slip().accountEnter(code);
            showBalance(previousBalance(*ctx_.database(), editor_->login().company, code,
                                        editor_->header().value("TARIH").toDate())
                            .balance());
        } catch (const db::DbError& error) {
            ctx_.prompter().error(error.message());
            return;
        }
        // Changing the header does not repaint its boxes, so each one is shown again by name.
        for (const char* column : {"FIRKOD", "FIRMAADI", "DOVIZTURU"}) showHeaderField(s(column));
    }
    // A slip no save stored yet is written now; a saved slip's header is its save's.
    if (!editor_->savedOnce()) {
        try {
            editor_->headerUpsert();
        } catch (const db::DbError& error) {
            ctx_.prompter().error(error.message());
        }
        // The write may have claimed a later number than the one proposed, so the number box is
        // painted again. This also runs after a failed write, when it shows what the header holds.
        showHeaderField(editor_->numberColumn());
    }
}

void SlipForm::subBuyerLeft() {
    double code = 0;
    const std::optional<QVariantMap> account =
        typedAccount(QStringLiteral("AFIRKOD"), QStringLiteral("AFIRMAADI"), code);
    if (!account)
        return;
    // Cut to 100 characters, the width at which postSale passes AFIRMAADI to the ledger.
    editor_->header().set("AFIRMAADI", account->value(QStringLiteral("FIRMAADI")).toString().left(100));
    editor_->markChanged();
    showHeaderField(QStringLiteral("AFIRMAADI"));
}

// F11 in these three boxes opens the account picker and goes no further; other keys, and F11
// elsewhere, are left to the base form. The try spans the whole function because Qt does not
// support exceptions thrown through its event handling, so they are caught and reported here.
bool SlipForm::eventFilter(QObject* watched, QEvent* event) try {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F11) {
        const QString column = watched->objectName();
        if (column == QLatin1String("AFIRKOD") || column == QLatin1String("NAKLIYECI") ||
            column == QLatin1String("SOFOR")) {
            pickContact(column);
            return true;
        }
    }
    return DocumentEditorForm::eventFilter(watched, event);
} catch (...) {
    return ui::toldHandlerError(true);
}

void SlipForm::pickContact(const QString& column) {
    const auto chosen = ctx_.pickers().pick(editor_->profile().accountPickClass, {});
    // Closing the picker without a choice leaves header and boxes as they were.
    if (!chosen)
        return;
    DocRow& h = editor_->header();
    const QString name = chosen->value(QStringLiteral("FIRMAADI")).toString().left(100);
    // The sub-buyer takes code and name, NAKLIYECI the name alone, and SOFOR the name with
    // TELEFON1 cut to 30 characters. The last two are kept as text without a code, so a later
    // change to the account does not reach the slip.
    if (column == QLatin1String("AFIRKOD")) {
        h.set("AFIRKOD", chosen->value(QStringLiteral("FIRKOD")).toDouble());
        h.set("AFIRMAADI", name);
        showHeaderField(QStringLiteral("AFIRMAADI"));
    } else if (column == QLatin1String("NAKLIYECI")) {
        h.set("NAKLIYECI", name);
    } else {
        h.set("SOFOR", name);
        h.set("SOFORTELEFON", chosen->value(QStringLiteral("TELEFON1")).toString().left(30));
        showHeaderField(QStringLiteral("SOFORTELEFON"));
    }
    editor_->markChanged();
    showHeaderField(column);
    focusHeader(column);
}

// The list shows what the window's save or delete left, and no header its close took away.
void SlipForm::afterClosed() {
    refreshSlipList(ctx_);
}

namespace {

// A stored slip opens in the window of its own kind, whichever was asked for (the account statement asks for
// the two-pallet one for every slip): the two-pallet window shows no third pallet. It is found by its number
// alone, whoever its buyer; a requested slip that is not stored opens as a new one, under a fresh number.
QWidget* openSlipWindow(session::FormContext& ctx, int askedPerRow, const session::UGFatura_* request) {
    // Works on its own copy, so the caller's request is not altered; orEmpty stands in when no
    // request was given.
    session::UGFatura_ open = session::orEmpty(request);
    int perRow = askedPerRow;
    if (open.OpenExisting) {
        try {
            // The row width has to be known before the window is opened, because SlipEditor takes
            // perRow in its constructor.
            const std::optional<int> stored =
                storedPerRow(*ctx.database(), ctx.sirketBilgileri().SIRKOD, open.FISNO);
            if (stored) {
                perRow = *stored;
                // The buyer in the request is replaced by the stored one, so a request that names
                // another buyer still opens the slip.
                open.FIRKOD = storedSlipBuyer(*ctx.database(), ctx.sirketBilgileri().SIRKOD, open.FISNO);
            } else {
                open = session::UGFatura_{};
            }
        } catch (const db::DbError& error) {
            // The window opens after the message all the same, with the width and the request as
            // they stood when the error came.
            ctx.prompter().error(error.message());
        }
    }
    return documents::openMemberWindow(
        ctx, &open, kSlipType,
        [perRow](db::Database& db,
                 documents::EditorLogin login) -> std::unique_ptr<documents::DocumentEditor> {
            // perRow is captured by value here, after a stored slip may have changed it from the
            // width asked for.
            return std::make_unique<SlipEditor>(db, std::move(login), perRow);
        },
        [](session::FormContext& c, std::unique_ptr<documents::DocumentEditor> editor,
           const session::UGFatura_& opened) -> QWidget* {
            // The editor's ownership moves into the form, and the new window is handed back to
            // openMemberWindow.
            return new SlipForm(c, std::move(editor), opened);
        });
}

}  // namespace

void registerLoadingSlips(session::FormRegistry& registry) {
    // One form class serves both widths under two registered names. The width captured here is
    // just the one asked for; openSlipWindow replaces it when the stored slip is of the other
    // kind.
    for (const int perRow : {2, 3})
        registry.registerForm<session::UGFatura_>(
            s(perRow == 3 ? kThreePalletSlipClass : kTwoPalletSlipClass),
            [perRow](session::FormContext& ctx, const session::UGFatura_* request) {
                return openSlipWindow(ctx, perRow, request);
            });
}

}  // namespace zitra::loading
