/*
 * Runs the second weighing of a material vehicle: a waiting slip is picked, its tare follows the
 * indicator, and the finished voucher is stored and printed. slip_ holds the voucher; showSlip and
 * showWeights copy it into the fields, and of those fields only the remark writes its edits back.
 * The timer's ticks put each reading into slip_ and recompute the net. loaded_ separates a slip
 * taken from the database from a blank voucher, which matters to the tick, to storing and to
 * deleting. Port and timer run from startFresh until stopOnClose.
 */
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

#include "format/date_text.h"
#include "format/number_text.h"
#include "session/form_context.h"
#include "ui/guarded.h"
#include "ui/layout_builder.h"
#include "weighbridge-app/gate_database.h"
#include "weighbridge-app/gate_lookups.h"
#include "weighbridge-app/gate_slip_window.h"
#include "weighbridge-app/gate_widgets.h"
#include "weighbridge-app/material_voucher.h"
#include "weighbridge-app/material_vouchers_window.h"
#include "weighbridge-app/pending_slips.h"
#include "weighbridge-app/voucher_serial_panel.h"
#include "weighbridge-app/weighbridge_forms.h"

namespace zitra::weighbridge {

namespace {

using namespace zitra::ui;

// Makes a field that displays one slip column and carries the column's name as its object name.
// Read-only still lets it take focus and Enter, which the key handling needs; passing enabled as
// false also keeps focus out.
QLineEdit* materialExitField(const char* column, bool enabled = true) {
    auto* edit = new QLineEdit;
    edit->setObjectName(QString::fromLatin1(column));
    edit->setReadOnly(true);
    edit->setEnabled(enabled);
    return edit;
}

// Stays enabled, unlike most of the detail fields, because the three weights are stops in the
// Enter chain.
QLineEdit* exitWeightField(const char* column) {
    QLineEdit* edit = materialExitField(column);
    QFont font = edit->font();
    font.setPointSize(20);
    font.setBold(true);
    edit->setFont(font);
    edit->setAlignment(Qt::AlignRight);
    return edit;
}

class MaterialExitWindow : public GateSlipWindow {
  public:
    MaterialExitWindow(session::FormContext& context, TicketPrinter printer)
        : GateSlipWindow(context, forms::kStockExitVoucher, QStringLiteral("Stok Çıkış Fişi")),
          printer_(std::move(printer)) {
        // The panel is not shown: every showing opens the port with the panel's first choices.
        panel_ = new VoucherSerialPanel(context, {QStringLiteral("n,8,1"), QStringLiteral("e,7,1")}, this);
        panel_->setVisible(false);
        // onTick uses panel_ without a null check, so the panel has to exist before the timer that
        // calls it.
        timer_ = makeSecondTimer([this] { onTick(); });
        build();
    }

    std::vector<report::TemplateHanding> handedTemplates() const override {
        return {voucherHanding(stockExitTemplate())};
    }

  protected:
    // The timer stops before the port closes, so that no tick polls a closed port.
    void stopOnClose() override {
        timer_->stop();
        panel_->closePort();
        blankVoucher();
    }

    // Rereads the waiting list when the window becomes active, since slips may have changed in the
    // meantime. ActivationChange also arrives when the window loses activation, hence the
    // isActiveWindow test. Exceptions end here because they must not travel through Qt's event
    // loop.
    void changeEvent(QEvent* event) override try {
        QWidget::changeEvent(event);
        if (event->type() == QEvent::ActivationChange && isActiveWindow())
            readWaiting();
    } catch (...) {
        ui::tellCurrentException();
    }

    // Enter in the number field rereads that slip and then moves to the exit date, whether or not
    // a slip was found. In other watched widgets moveAlong decides; returning true consumes the
    // key so that the widget does not handle it again.
    bool eventFilter(QObject* watched, QEvent* event) override try {
        if (isPlainEnter(event)) {
            if (watched == number_) {
                reloadShown();
                exitDate_->setFocus();
                return true;
            }
            if (moveAlong(qobject_cast<QWidget*>(watched)))
                return true;
        }
        return QWidget::eventFilter(watched, event);
    } catch (...) {
        return ui::toldHandlerError(true);
    }

  private:
    void build() {
        QLabel* heading = makeHeading();
        number_ = materialExitField("GIRISKODU");
        exitDate_ = shownDate("CIKISTARIHI");
        exitTime_ = materialExitField("CIKISSAATI", false);
        noteNo_ = materialExitField("IRSALIYENO", false);
        noteDate_ = shownDate("IRSALIYETARIHI");
        plate_ = materialExitField("PLAKA", false);
        item_ = materialExitField("MALADI", false);
        account_ = materialExitField("FIRMAADI", false);
        gross_ = exitWeightField("BURUT");
        tare_ = exitWeightField("DARA");
        net_ = exitWeightField("NET");
        unit_ = materialExitField("BIRIM", false);
        quantity_ = materialExitField("ADET", false);
        remark_ = new QLineEdit;
        remark_->setObjectName(QStringLiteral("ACIKLAMA"));
        limitToSlipColumn(remark_);
        // textEdited fires for typing but not for setText, so showSlip can fill the field without
        // writing back into slip_.
        ui::connect(remark_, &QLineEdit::textEdited, this,
                    [this](const QString& text) { slip_.insert(QStringLiteral("ACIKLAMA"), text); });

        search_ = new QLineEdit;
        search_->setObjectName(QStringLiteral("waitingSearch"));
        // readWaiting fills waitingGrid_, so the search text must not change before the next
        // statement has created the grid.
        ui::connect(search_, &QLineEdit::textChanged, this, [this] { readWaiting(); });
        waitingGrid_ =
            makeWaitingList(QStringLiteral("waitingList"), this, [this](int row) { pickWaiting(row); });

        const CommandButtons buttons = makeCommandButtons(QStringLiteral("Sil [F3]"));

        Column{heading,
               Row{Form{"Giriş Kodu",      number_,   br, "Çıkış Tarihi", exitDate_, br,
                        "Çıkış Saati",     exitTime_, br, "İrsaliye No",  noteNo_,   br,
                        "İrsaliye Tarihi", noteDate_, br, "Araç Plakası", plate_,    br,
                        "Malzeme Adı",     item_,     br, "Cari Hesap",   account_,  br,
                        "Birim",           unit_,     br, "Adet",         quantity_, br,
                        "Açıklama",        remark_},
                   Form{"Bürüt KG", gross_, br, "Dara KG", tare_, br, "Net KG", net_}},
               Group{"Çıkış Bekleyen Araçlar", {Column{search_, waitingGrid_}}},
               Row{buttons.save, buttons.remove, buttons.print, st, buttons.close}}
            .attachTo(this);
        // The number field is not part of the Enter chain below, so it needs the filter installed
        // on its own.
        number_->installEventFilter(this);
        setEnterChain({gross_, tare_, net_, remark_});
    }

    // The port is opened before the timer starts, so the first tick finds it already set up. The
    // search text is not cleared here, so a plate typed earlier still narrows the list.
    void startFresh() override {
        blankVoucher();
        readWaiting();
        panel_->openPort();
        timer_->start();
        search_->setFocus();
    }

    // An empty voucher without a number, leaving today; the last reading belonged to another vehicle.
    void blankVoucher() {
        slip_.clear();
        loaded_ = false;
        slip_.insert(QStringLiteral("CIKISTARIHI"), context().clock().today());
        slip_.insert(QStringLiteral("IRSALIYETARIHI"), context().clock().today());
        panel_->clearReading();
        showSlip();
    }

    // Keeps waiting_ and the grid in step, because pickWaiting uses a grid row as an index into
    // waiting_.
    void readWaiting() {
        try {
            waiting_ = pendingSlips(database(), search_->text(), SlipType::Material);
        } catch (const db::DbError& error) {
            // A failed query leaves the previous rows in waiting_; clearing them makes the grid
            // show none instead of an outdated list.
            waiting_.clear();
            tell(error);
        }
        showWaitingSlips(waitingGrid_, waiting_);
    }

    void pickWaiting(int row) {
        if (row < 0 || row >= int(waiting_.size()))
            return;
        take(waiting_[row]);
        // Date and time are set after take, which replaces slip_ as a whole and would overwrite
        // them.
        slip_.insert(QStringLiteral("CIKISTARIHI"), context().clock().today());
        slip_.insert(QStringLiteral("CIKISSAATI"), context().clock().now().time());
        showSlip();
    }

    // A slip taken over whole; the tare it gets must be read after this.
    void take(const Slip& slip) {
        slip_ = slip;
        loaded_ = true;
        startedAnotherSlip();
        panel_->clearReading();
        try {
            // The names come from the cards by code, not from the slip's own name columns. They
            // are kept in members so that showSlip can redraw without a query.
            itemName_ = itemNameByCode(database(), slip_.value(QStringLiteral("MALKODU")));
            accountName_ = accountNameByCode(database(), slip_.value(QStringLiteral("FIRKOD")));
        } catch (const db::DbError& error) {
            tell(error);
        }
    }

    // Does nothing when typedSlip yields no slip, so the voucher on screen stays. Unlike
    // pickWaiting it keeps the stored exit date; the exit time is replaced at the next tick.
    void reloadShown() {
        if (const std::optional<StoredSlip> stored = typedSlip(number_, SlipType::Material)) {
            take(stored->slip);
            showSlip();
        }
    }

    QString text(const char* column) const { return gateText(slip_.value(QString::fromLatin1(column))); }

    void showSlip() {
        // The names live outside slip_, so clearing the slip does not remove them. A blank voucher
        // would otherwise still show the previous vehicle's material and account.
        if (!loaded_)
            itemName_ = accountName_ = QString();
        number_->setText(text("GIRISKODU"));
        exitDate_->setText(text("CIKISTARIHI"));
        exitTime_->setText(text("CIKISSAATI"));
        noteNo_->setText(text("IRSALIYENO"));
        noteDate_->setText(text("IRSALIYETARIHI"));
        plate_->setText(text("PLAKA"));
        item_->setText(itemName_);
        account_->setText(accountName_);
        unit_->setText(text("BIRIM"));
        quantity_->setText(text("ADET"));
        remark_->setText(slip_.value(QStringLiteral("ACIKLAMA")).toString());
        showWeights();
    }

    // Kept apart from showSlip so that a tick refreshes the weights without resetting the remark,
    // where setText would move the cursor while the user types.
    void showWeights() {
        gross_->setText(text("BURUT"));
        tare_->setText(text("DARA"));
        net_->setText(text("NET"));
    }

    // The tare follows the indicator while a slip with a gross weight is on the voucher, and the net the
    // tare.
    void onTick() {
        panel_->poll();
        const std::optional<double> weight = panel_->reading();
        // Without a reading DARA keeps its last value. A blank voucher has no gross weight, so a
        // vehicle on the scale leaves it without a tare.
        if (weight && slip_.value(QStringLiteral("BURUT")).toDouble() != 0)
            slip_.insert(QStringLiteral("DARA"), *weight);
        // The net is computed after DARA has been updated, so both belong to the same reading:
        // with BURUT 18000, a reading of 6000 and equal crate counts, NET becomes 12000.
        if (loaded_) {
            slip_.insert(QStringLiteral("CIKISSAATI"), context().clock().now().time());
            exitTime_->setText(text("CIKISSAATI"));
            computeMaterialNet(slip_);
        }
        showWeights();
    }

    // The voucher checked and completed; nullopt when a check failed (told).
    std::optional<Slip> readyVoucher(bool forPrint) {
        // Works on a copy, so a refused check or the names and contract values filled in on
        // completion do not alter the voucher on screen.
        Slip slip = slip_;
        slip.insert(QStringLiteral("ACIKLAMA"), remark_->text());
        if (const auto refusal = checkMaterialExit(database(), slip, forPrint)) {
            context().prompter().information(refusal->message);
            return std::nullopt;
        }
        // Runs only after the checks have passed. A database error from either step goes on to the
        // caller.
        completeMaterialExit(database(), slip, context().clock().now().time(), forPrint);
        return slip;
    }

    void save() override {
        // A loaded voucher hands over its own GIRISKODU, a blank one nullopt. When no slip comes
        // back, the voucher stays on screen as it was.
        const std::optional<Slip> slip = storeReady(
            SlipType::Material, [this] { return readyVoucher(false); },
            loaded_ ? std::optional(slip_.value(QStringLiteral("GIRISKODU")).toDouble()) : std::nullopt);
        if (!slip)
            return;
        // The slip is stored; a print that fails is told and loses nothing.
        printVoucher(*slip);
        // Read again after storing: with a tare of 1 or more the vehicle no longer meets the
        // list's condition and drops out.
        readWaiting();
        blankVoucher();
    }

    void printVoucher(const Slip& slip) {
        // The lambda holds slip by reference, so the slip has to outlive its use by printSlip.
        printSlip(
            [&](report::Report& report) {
                return prepareVoucher(report, database(), stockExitTemplate(), slip);
            },
            printer_);
    }

    // Prints without storing. The true flag makes the checks ask for a gross weight instead of a
    // tare and an exit date, so a slip can be printed before its second weighing.
    void print() override {
        try {
            if (const std::optional<Slip> slip = readyVoucher(true))
                printVoucher(*slip);
        } catch (const db::DbError& error) {
            tell(error);
        }
    }

    // Uses slip_ as it stands, without the checks and completion of readyVoucher.
    void design() override { designVoucher(context(), this, stockExitTemplate(), slip_); }

    // Only a slip the voucher picked or reloaded is deleted, and only the slip: crate lines under its number
    // may be a fruit ticket's.
    void remove() override {
        if (!deleteAsked(SlipType::Material, slip_.value(QStringLiteral("GIRISKODU")).toDouble(),
                         loaded_ ? SlipOrigin::Loaded : SlipOrigin::New,
                         slip_.value(QStringLiteral("SURUM"))))
            return;
        // Reached only when deleteAsked returns true; otherwise the voucher stays untouched.
        blankVoucher();
        exitDate_->setFocus();
    }

    TicketPrinter printer_;
    VoucherSerialPanel* panel_;
    QTimer* timer_;
    // The voucher being worked on, keyed by column name. It is replaced whole by take and emptied
    // by blankVoucher.
    Slip slip_;
    // True from take until blankVoucher, so it also covers a slip reloaded by its number.
    bool loaded_ = false;
    QString itemName_;
    QString accountName_;
    // The slips behind the grid, in the same order as its rows.
    std::vector<Slip> waiting_;
    QLineEdit* number_;
    ui::DateBox* exitDate_;
    QLineEdit* exitTime_;
    QLineEdit* noteNo_;
    ui::DateBox* noteDate_;
    QLineEdit* plate_;
    QLineEdit* item_;
    QLineEdit* account_;
    QLineEdit* gross_;
    QLineEdit* tare_;
    QLineEdit* net_;
    QLineEdit* unit_;
    QLineEdit* quantity_;
    QLineEdit* remark_;
    QLineEdit* search_;
    QTableView* waitingGrid_;
};

}  // namespace

// Callers get a plain QWidget, as the class itself is visible only inside this file.
QWidget* createMaterialExitWindow(session::FormContext& context, const TicketPrinter& printer) {
    return new MaterialExitWindow(context, printer);
}

}  // namespace zitra::weighbridge
