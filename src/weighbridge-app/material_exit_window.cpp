#include <QCloseEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>

#include "browse/keyed_actions.h"
#include "format/date_text.h"
#include "format/number_text.h"
#include "session/delete_question.h"
#include "session/form_context.h"
#include "ui/layout_builder.h"
#include "weighbridge-app/gate_database.h"
#include "weighbridge-app/gate_lookups.h"
#include "weighbridge-app/gate_widgets.h"
#include "weighbridge-app/material_voucher.h"
#include "weighbridge-app/material_vouchers_window.h"
#include "weighbridge-app/pending_slips.h"
#include "weighbridge-app/voucher_serial_panel.h"
#include "weighbridge-app/weighbridge_forms.h"

namespace zitra::weighbridge {

namespace {

using namespace zitra::ui;

QLineEdit* lineEdit(const char* column, bool enabled = true) {
    auto* edit = new QLineEdit;
    edit->setObjectName(QString::fromLatin1(column));
    edit->setReadOnly(true);
    edit->setEnabled(enabled);
    return edit;
}

QLineEdit* weightField(const char* column) {
    QLineEdit* edit = lineEdit(column);
    QFont font = edit->font();
    font.setPointSize(20);
    font.setBold(true);
    edit->setFont(font);
    edit->setAlignment(Qt::AlignRight);
    return edit;
}

class MaterialExitWindow : public QWidget {
  public:
    MaterialExitWindow(session::FormContext& context, TicketPrinter printer)
        : context_(context), printer_(std::move(printer)) {
        setObjectName(QString::fromLatin1(forms::kStockExitVoucher));
        setWindowTitle(QStringLiteral("Stok Çıkış Fişi"));
        // The panel is not shown: every showing opens the port with the panel's first choices.
        panel_ = new VoucherSerialPanel(context, {QStringLiteral("n,8,1"), QStringLiteral("e,7,1")}, this);
        panel_->setVisible(false);
        timer_ = new QTimer(this);
        timer_->setObjectName(QStringLiteral("Timer1"));
        timer_->setInterval(1000);
        connect(timer_, &QTimer::timeout, this, [this] { onTick(); });
        build();
        addCommands();
    }

  protected:
    void showEvent(QShowEvent* event) override {
        QWidget::showEvent(event);
        if (!event->spontaneous())
            startFresh();
    }

    void closeEvent(QCloseEvent* event) override {
        timer_->stop();
        panel_->closePort();
        blankVoucher();
        QWidget::closeEvent(event);
    }

    void changeEvent(QEvent* event) override {
        QWidget::changeEvent(event);
        if (event->type() == QEvent::ActivationChange && isActiveWindow())
            readWaiting();
    }

    void keyPressEvent(QKeyEvent* event) override {
        if (!browse::triggerKeyedAction(this, event))
            QWidget::keyPressEvent(event);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
                key->modifiers() == Qt::NoModifier) {
                if (watched == number_) {
                    reloadShown();
                    exitDate_->setFocus();
                    return true;
                }
                if (watched == gross_ || watched == tare_ || watched == net_) {
                    (watched == gross_  ? tare_
                     : watched == tare_ ? net_
                                        : static_cast<QWidget*>(remark_))
                        ->setFocus();
                    return true;
                }
            }
        }
        return QWidget::eventFilter(watched, event);
    }

  private:
    void build() {
        auto* heading = new QLabel(QStringLiteral("Stok Çıkış Fişi"));
        QFont font = heading->font();
        font.setPointSize(16);
        font.setBold(true);
        heading->setFont(font);
        number_ = lineEdit("GIRISKODU");
        exitDate_ = lineEdit("CIKISTARIHI");
        exitTime_ = lineEdit("CIKISSAATI", false);
        noteNo_ = lineEdit("IRSALIYENO", false);
        noteDate_ = lineEdit("IRSALIYETARIHI");
        plate_ = lineEdit("PLAKA", false);
        item_ = lineEdit("MALADI", false);
        account_ = lineEdit("FIRMAADI", false);
        gross_ = weightField("BURUT");
        tare_ = weightField("DARA");
        net_ = weightField("NET");
        unit_ = lineEdit("BIRIM", false);
        quantity_ = lineEdit("ADET", false);
        remark_ = new QLineEdit;
        remark_->setObjectName(QStringLiteral("ACIKLAMA"));
        remark_->setMaxLength(200);
        connect(remark_, &QLineEdit::textEdited, this,
                [this](const QString& text) { slip_.insert(QStringLiteral("ACIKLAMA"), text); });

        search_ = new QLineEdit;
        search_->setObjectName(QStringLiteral("waitingSearch"));
        connect(search_, &QLineEdit::textChanged, this, [this] { readWaiting(); });
        waitingModel_ = new QStandardItemModel(this);
        QStringList captions;
        for (const WaitingColumn& column : waitingListColumns())
            captions << QString::fromUtf8(column.caption);
        waitingModel_->setHorizontalHeaderLabels(captions);
        waitingGrid_ = new QTableView;
        waitingGrid_->setObjectName(QStringLiteral("waitingList"));
        waitingGrid_->setModel(waitingModel_);
        waitingGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        waitingGrid_->setSelectionBehavior(QAbstractItemView::SelectRows);
        connect(waitingGrid_, &QTableView::doubleClicked, this,
                [this](const QModelIndex& index) { pickWaiting(index.row()); });

        auto* save = new QPushButton(QStringLiteral("Kaydet [F2]"));
        save->setObjectName(QStringLiteral("saveButton"));
        connect(save, &QPushButton::clicked, this, [this] { this->save(); });
        auto* remove = new QPushButton(QStringLiteral("Sil [F3]"));
        remove->setObjectName(QStringLiteral("deleteButton"));
        remove->setEnabled(false);
        auto* print = new QPushButton(QStringLiteral("Yazdır [F8]"));
        print->setObjectName(QStringLiteral("printButton"));
        print->setVisible(false);
        auto* close = new QPushButton(QStringLiteral("Çıkış [Esc]"));
        close->setObjectName(QStringLiteral("closeButton"));
        connect(close, &QPushButton::clicked, this, &QWidget::close);

        Column{heading,
               Row{Form{"Giriş Kodu",      number_,   br, "Çıkış Tarihi", exitDate_, br,
                        "Çıkış Saati",     exitTime_, br, "İrsaliye No",  noteNo_,   br,
                        "İrsaliye Tarihi", noteDate_, br, "Araç Plakası", plate_,    br,
                        "Malzeme Adı",     item_,     br, "Cari Hesap",   account_,  br,
                        "Birim",           unit_,     br, "Adet",         quantity_, br,
                        "Açıklama",        remark_},
                   Form{"Bürüt KG", gross_, br, "Dara KG", tare_, br, "Net KG", net_}},
               Group{"Çıkış Bekleyen Araçlar", {Column{search_, waitingGrid_}}},
               Row{save, remove, print, st, close}}
            .attachTo(this);
        for (QWidget* field : {static_cast<QWidget*>(number_), static_cast<QWidget*>(gross_),
                               static_cast<QWidget*>(tare_), static_cast<QWidget*>(net_)})
            field->installEventFilter(this);
    }

    void addCommands() {
        setContextMenuPolicy(Qt::ActionsContextMenu);
        browse::addKeyedAction(this, QStringLiteral("Kaydet"), QStringLiteral("saveAction"), Qt::Key_F2,
                               [this] { save(); });
        browse::addKeyedAction(this, QStringLiteral("Sil"), QStringLiteral("deleteAction"), Qt::Key_F3,
                               [this] { remove(); });
        browse::addKeyedAction(this, QStringLiteral("Yazdır"), QStringLiteral("printAction"), Qt::Key_F8,
                               [this] { print(); });
        browse::addKeyedAction(this, QStringLiteral("Form Dizayn"), QStringLiteral("designAction"), {},
                               [this] { designVoucher(context_, this, stockExitTemplate(), slip_); });
        browse::addKeyedAction(this, QStringLiteral("Çıkış (Esc)"), QStringLiteral("closeAction"),
                               Qt::Key_Escape, [this] { close(); });
    }

    db::Database& database() { return gateDatabase(context_); }

    void tell(const db::DbError& error) { context_.prompter().error(error.message()); }

    void startFresh() {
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
        slip_.insert(QStringLiteral("CIKISTARIHI"), context_.clock().today());
        slip_.insert(QStringLiteral("IRSALIYETARIHI"), context_.clock().today());
        panel_->clearReading();
        showSlip();
    }

    void readWaiting() {
        waitingModel_->removeRows(0, waitingModel_->rowCount());
        try {
            waiting_ = pendingSlips(database(), search_->text(), SlipType::Material);
        } catch (const db::DbError& error) {
            waiting_.clear();
            tell(error);
        }
        for (const Slip& slip : waiting_) {
            QList<QStandardItem*> items;
            for (const WaitingColumn& column : waitingListColumns())
                items << new QStandardItem(gateText(slip.value(QString::fromLatin1(column.column))));
            waitingModel_->appendRow(items);
        }
    }

    void pickWaiting(int row) {
        if (row < 0 || row >= int(waiting_.size()))
            return;
        take(waiting_[row]);
        slip_.insert(QStringLiteral("CIKISTARIHI"), context_.clock().today());
        slip_.insert(QStringLiteral("CIKISSAATI"), context_.clock().now().time());
        showSlip();
    }

    // A slip taken over whole; the tare it gets must be read after this.
    void take(const Slip& slip) {
        slip_ = slip;
        loaded_ = true;
        panel_->clearReading();
        try {
            itemName_ = itemNameByCode(database(), slip_.value(QStringLiteral("MALKODU")));
            accountName_ = accountNameByCode(database(), slip_.value(QStringLiteral("FIRKOD")));
        } catch (const db::DbError& error) {
            tell(error);
        }
    }

    void reloadShown() {
        const std::optional<double> number = format::parseNumber(number_->text().trimmed());
        if (!number || *number < 1)
            return;
        try {
            if (const std::optional<Slip> stored = loadSlip(database(), SlipType::Material, *number)) {
                take(*stored);
                showSlip();
            }
        } catch (const db::DbError& error) {
            tell(error);
        }
    }

    QString text(const char* column) const { return gateText(slip_.value(QString::fromLatin1(column))); }

    void showSlip() {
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
        if (weight && slip_.value(QStringLiteral("BURUT")).toDouble() != 0)
            slip_.insert(QStringLiteral("DARA"), *weight);
        if (loaded_) {
            slip_.insert(QStringLiteral("CIKISSAATI"), context_.clock().now().time());
            exitTime_->setText(text("CIKISSAATI"));
            computeMaterialNet(slip_);
        }
        showWeights();
    }

    // The voucher checked and completed; nullopt when a check failed (told).
    std::optional<Slip> readyVoucher(bool forPrint) {
        Slip slip = slip_;
        slip.insert(QStringLiteral("ACIKLAMA"), remark_->text());
        if (const auto refusal = checkMaterialExit(database(), slip, forPrint)) {
            context_.prompter().information(refusal->message);
            return std::nullopt;
        }
        completeMaterialExit(database(), slip, context_.clock().now().time(), forPrint);
        return slip;
    }

    void save() {
        Slip slip;
        try {
            const std::optional<Slip> ready = readyVoucher(false);
            if (!ready)
                return;
            slip = *ready;
            const double shown = slip.value(QStringLiteral("GIRISKODU")).toDouble();
            const StoreOutcome outcome = storeSlip(database(), SlipType::Material, slip,
                                                   loaded_ ? SlipOrigin::Loaded : SlipOrigin::New);
            if (!outcome.stored) {
                context_.prompter().information(outcome.refusal);
                return;
            }
            slip.insert(QStringLiteral("GIRISKODU"), outcome.number);
            if (const QString notice = renumberedSlipNotice(shown, outcome); !notice.isEmpty())
                context_.prompter().information(notice);
        } catch (const db::DbError& error) {
            tell(error);
            return;
        }
        // The slip is stored; a print that fails is told and loses nothing.
        printVoucher(slip);
        readWaiting();
        blankVoucher();
    }

    void printVoucher(const Slip& slip) {
        try {
            report::Report report;
            report::Outcome outcome = prepareVoucher(report, database(), stockExitTemplate(), slip);
            if (outcome)
                outcome = printer_(report);
            if (!outcome)
                context_.prompter().error(outcome.message);
        } catch (const db::DbError& error) {
            tell(error);
        }
    }

    void print() {
        try {
            if (const std::optional<Slip> slip = readyVoucher(true))
                printVoucher(*slip);
        } catch (const db::DbError& error) {
            tell(error);
        }
    }

    // Only a slip the voucher picked or reloaded is deleted, and only the slip: crate lines under its number
    // may be a fruit ticket's.
    void remove() {
        if (!session::confirmDelete(context_.prompter()))
            return;
        try {
            const DeleteOutcome outcome = deleteSlip(database(), SlipType::Material,
                                                     slip_.value(QStringLiteral("GIRISKODU")).toDouble(),
                                                     loaded_ ? SlipOrigin::Loaded : SlipOrigin::New);
            if (!outcome.refusal.isEmpty()) {
                context_.prompter().information(outcome.refusal);
                return;
            }
        } catch (const db::DbError& error) {
            tell(error);
            return;
        }
        blankVoucher();
        exitDate_->setFocus();
    }

    session::FormContext& context_;
    TicketPrinter printer_;
    VoucherSerialPanel* panel_;
    QTimer* timer_;
    Slip slip_;
    bool loaded_ = false;
    QString itemName_;
    QString accountName_;
    std::vector<Slip> waiting_;
    QLineEdit* number_;
    QLineEdit* exitDate_;
    QLineEdit* exitTime_;
    QLineEdit* noteNo_;
    QLineEdit* noteDate_;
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
    QStandardItemModel* waitingModel_;
    QTableView* waitingGrid_;
};

}  // namespace

QWidget* createMaterialExitWindow(session::FormContext& context, const TicketPrinter& printer) {
    return new MaterialExitWindow(context, printer);
}

}  // namespace zitra::weighbridge
