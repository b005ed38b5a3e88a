#include "weighbridge-app/queue_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>

#include "browse/keyed_actions.h"
#include "db/column_widths.h"
#include "format/date_text.h"
#include "format/number_text.h"
#include "format/turkish_case.h"
#include "session/date_refusal.h"
#include "session/delete_question.h"
#include "session/form_context.h"
#include "ui/date_box.h"
#include "ui/guarded.h"
#include "ui/layout_builder.h"
#include "ui/text_limit.h"
#include "weighbridge-app/gate_database.h"
#include "weighbridge-app/gate_widgets.h"
#include "weighbridge-app/queue_store.h"
#include "weighbridge-app/slip_store.h"
#include "weighbridge-app/ticket_print.h"
#include "weighbridge-app/weighbridge_forms.h"

namespace zitra::weighbridge {

namespace {

using namespace zitra::ui;

struct ListColumn {
    const char* column;
    const char* caption;
    bool editable;
};

const ListColumn kQueueColumns[] = {
    {"SIRANO", "Sıra No", false},    {"DURUMU", "Durumu", true},      {"PLAKA", "Plaka", true},
    {"ARACTURU", "Araç Türü", true}, {"FIRMAADI", "Gönderen", false}, {"TARIH", "Tarih", false},
    {"SAAT", "Saat", false},         {"ACIKLAMA", "Açıklama", true},
};
constexpr int kStateColumn = 1;

// The state of a waiting vehicle is chosen, not typed.
class StateDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
        auto* box = new QComboBox(parent);
        box->addItems(queueStates());
        return box;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        static_cast<QComboBox*>(editor)->setCurrentText(index.data(Qt::EditRole).toString());
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        model->setData(index, static_cast<QComboBox*>(editor)->currentText(), Qt::EditRole);
    }
};

QLineEdit* upperCaseEdit(const char* name) {
    auto* edit = new QLineEdit;
    edit->setObjectName(QString::fromLatin1(name));
    keepUpperCase(edit);
    return edit;
}

class QueueWindow : public QWidget, public report::HandsTemplates {
  public:
    explicit QueueWindow(session::FormContext& context) : context_(context) {
        setObjectName(QString::fromLatin1(forms::kQueue));
        setWindowTitle(QStringLiteral("Kantar Listesi"));
        build();
        addCommands();
        clock_ = new QTimer(this);
        clock_->setObjectName(QStringLiteral("clockTimer"));
        clock_->setInterval(1000);
        ui::connect(clock_, &QTimer::timeout, this, [this] { showClock(); });
    }

    // "Form Dizayn" opens the entry ticket's template.
    std::vector<report::TemplateHanding> handedTemplates() const override { return {entryTicketHanding()}; }

  protected:
    void showEvent(QShowEvent* event) override try {
        QWidget::showEvent(event);
        if (!event->spontaneous())
            startFresh();
    } catch (...) {
        ui::tellCurrentException();
    }

    void closeEvent(QCloseEvent* event) override try {
        clock_->stop();
        QWidget::closeEvent(event);
    } catch (...) {
        ui::tellCurrentException();
    }

    void keyPressEvent(QKeyEvent* event) override try {
        if (!browse::triggerKeyedAction(this, event))
            QWidget::keyPressEvent(event);
    } catch (...) {
        ui::tellCurrentException();
    }

  private:
    void build() {
        number_ = new QLineEdit;
        number_->setObjectName(QStringLiteral("SIRANO"));
        number_->setReadOnly(true);
        date_ = new ui::DateBox;
        date_->setObjectName(QStringLiteral("TARIH"));
        session::tellRefusedDates(context_.prompter(), {date_});
        time_ = new QLineEdit;
        time_->setObjectName(QStringLiteral("SAAT"));
        time_->setReadOnly(true);
        kind_ = upperCaseEdit("ARACTURU");
        plate_ = upperCaseEdit("PLAKA");
        sender_ = new QComboBox;
        sender_->setObjectName(QStringLiteral("FIRKOD"));
        remark_ = new QLineEdit;
        remark_->setObjectName(QStringLiteral("ACIKLAMA"));
        // Each text takes at most its column's width (no limit without a connection, when nothing is stored).
        if (db::Database* db = context_.database())
            for (QLineEdit* text : {kind_, plate_, remark_})
                ui::limitTextLength(
                    text, db::columnWidth(*db, QStringLiteral("kantarlistesi"), text->objectName()));

        auto* save = new QPushButton(QStringLiteral("Kaydet [F2]"));
        save->setObjectName(QStringLiteral("saveButton"));
        ui::connect(save, &QPushButton::clicked, this, &QueueWindow::save);
        auto* clear = new QPushButton(QStringLiteral("Sil  [F3]"));
        clear->setObjectName(QStringLiteral("deleteButton"));
        ui::connect(clear, &QPushButton::clicked, this, &QueueWindow::clearEntry);
        auto* close = new QPushButton(QStringLiteral("Çıkış [Esc]"));
        close->setObjectName(QStringLiteral("closeButton"));
        ui::connect(close, &QPushButton::clicked, this, &QWidget::close);

        model_ = new QStandardItemModel(this);
        QStringList captions;
        for (const ListColumn& column : kQueueColumns) captions << QString::fromUtf8(column.caption);
        model_->setHorizontalHeaderLabels(captions);
        list_ = new QTableView;
        list_->setObjectName(QStringLiteral("waitingList"));
        list_->setModel(model_);
        list_->setItemDelegateForColumn(kStateColumn, new StateDelegate(list_));
        ui::connect(model_, &QStandardItemModel::itemChanged, this, &QueueWindow::writeChangedCell);

        Column{
            Form{"Sıra No", number_,     br,         "Tarih", date_,          br,     "Saat", time_,
                 br,        "Araç Türü", kind_,      br,      "Araç Plakası", plate_, br,     "Gönderen",
                 sender_,   br,          "Açıklama", remark_},
            Row{save, clear, st, close},
            Group{"Sırada Bekleyen Araçlar", {Column{list_}}},
        }
            .attachTo(this);
    }

    // Save, delete and print have no business in the queue's menu; only the buttons save and clear.
    void addCommands() {
        setContextMenuPolicy(Qt::ActionsContextMenu);
        browse::addKeyedAction(this, QStringLiteral("Kaydet"), QStringLiteral("saveAction"), {}, [] {});
        browse::addKeyedAction(this, QStringLiteral("Sil"), QStringLiteral("deleteAction"), {}, [] {});
        browse::addKeyedAction(this, QStringLiteral("Yazdır"), QStringLiteral("printAction"), {}, [] {});
        browse::addKeyedAction(this, QStringLiteral("Form Dizayn"), QStringLiteral("designAction"), {},
                               [this] { designTicket(context_, this, entryTicketTemplate(), Slip{}); });
        browse::addKeyedAction(this, QStringLiteral("Çıkış (Esc)"), QStringLiteral("closeAction"),
                               Qt::Key_Escape, [this] { close(); });
    }

    void startFresh() {
        try {
            db::Database& db = gateDatabase(context_);
            sender_->clear();
            for (const QVariantMap& row : db.rows(
                     QStringLiteral("SELECT FIRKOD, FIRMAADI FROM firma WHERE SIRKOD = ? ORDER BY FIRMAADI"),
                     {QString::fromLatin1(kCompany)}))
                sender_->addItem(row.value(QStringLiteral("FIRMAADI")).toString(),
                                 row.value(QStringLiteral("FIRKOD")).toDouble());
        } catch (const db::DbError& error) {
            context_.prompter().error(error.message());
        }
        readWaiting();
        newEntry();
        showClock();
        clock_->start();
    }

    void showClock() { time_->setText(format::formatTime(context_.clock().now().time())); }

    void newEntry() {
        kind_->clear();
        plate_->clear();
        remark_->clear();
        sender_->setCurrentIndex(-1);
        date_->setDate(context_.clock().today());
        double next = 1;
        try {
            next = proposeQueueNumber(gateDatabase(context_), context_.clock().today());
        } catch (const db::DbError& error) {
            context_.prompter().error(error.message());
        }
        number_->setText(format::formatGeneral(next));
        kind_->setFocus();
    }

    void readWaiting() {
        std::vector<QVariantMap> rows;
        try {
            rows = waitingQueue(gateDatabase(context_), context_.clock().today());
        } catch (const db::DbError& error) {
            context_.prompter().error(error.message());
        }
        QStringList columns;
        for (const ListColumn& column : kQueueColumns) columns << QString::fromLatin1(column.column);
        // A cell keeps its row's key, so that an edit is written to that row.
        showGateRows(model_, rows, columns, [](QStandardItem& cell, const QVariantMap& row, int column) {
            cell.setData(row.value(QStringLiteral("SIRANO")), Qt::UserRole);
            cell.setData(row.value(QStringLiteral("TARIH")), Qt::UserRole + 1);
            cell.setEditable(kQueueColumns[column].editable);
        });
    }

    void writeChangedCell(QStandardItem* item) {
        const ListColumn& column = kQueueColumns[item->column()];
        if (!column.editable)
            return;
        QString value = item->text();
        if (item->column() != kStateColumn && QLatin1String(column.column) != QLatin1String("ACIKLAMA"))
            value = format::toUpperTurkish(value);
        try {
            updateQueueRow(gateDatabase(context_), item->data(Qt::UserRole + 1).toDate(),
                           item->data(Qt::UserRole).toDouble(),
                           {{QString::fromLatin1(column.column), value}});
        } catch (const db::DbError& error) {
            context_.prompter().error(error.message());
            readWaiting();
        }
    }

    void save() {
        if (plate_->text().trimmed().isEmpty()) {
            context_.prompter().information(QStringLiteral("Araç Plakası Girmediniz"));
            plate_->setFocus();
            return;
        }
        if (sender_->currentIndex() < 0) {
            context_.prompter().information(QStringLiteral("Gönderenin Adını Girmediniz"));
            sender_->setFocus();
            return;
        }
        QueueEntry entry;
        entry.TARIH = date_->date();
        entry.SAAT = format::parseTime(time_->text()).value_or(context_.clock().now().time());
        entry.ARACTURU = kind_->text().trimmed();
        entry.PLAKA = plate_->text().trimmed();
        entry.FIRKOD = sender_->currentData();
        entry.FIRMAADI = sender_->currentText();
        entry.ACIKLAMA = remark_->text();
        try {
            storeQueueEntry(gateDatabase(context_), entry);
        } catch (const db::DbError& error) {
            context_.prompter().error(error.message());
            return;
        }
        readWaiting();
        newEntry();
    }

    // The entry shown is not stored yet (the number could only meet another PC's vehicle): "Sil" drops what
    // was typed and nothing else.
    void clearEntry() {
        if (!session::confirmDelete(context_.prompter()))
            return;
        newEntry();
    }

    session::FormContext& context_;
    QTimer* clock_;
    QLineEdit* number_;
    ui::DateBox* date_;
    QLineEdit* time_;
    QLineEdit* kind_;
    QLineEdit* plate_;
    QComboBox* sender_;
    QLineEdit* remark_;
    QStandardItemModel* model_;
    QTableView* list_;
};

}  // namespace

QWidget* createQueueWindow(session::FormContext& context) {
    return new QueueWindow(context);
}

}  // namespace zitra::weighbridge
