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
#include "db/change_counter.h"
#include "db/column_widths.h"
#include "db/one_row_save.h"
#include "format/date_text.h"
#include "format/number_text.h"
#include "format/turkish_case.h"
#include "session/date_refusal.h"
#include "session/delete_question.h"
#include "session/form_context.h"
#include "session/save_read_back.h"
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
// What a cell keeps of its row: the key of the row an edit is written to, and the counter the list read.
constexpr int kNumberRole = Qt::UserRole;
constexpr int kDayRole = Qt::UserRole + 1;
constexpr int kCounterRole = Qt::UserRole + 2;

// One cell typed in the list, as it is written to its row.
struct CellEdit {
    QDate day;
    double number = 0;
    QVariant counter;
    QString column;
    QString caption;
    QString value;
};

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
        // Closed after a save whose commit went unanswered: the user is told whether it stands.
        settleEntry();
        settleCell();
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
        settleCell();
        std::vector<QVariantMap> rows;
        try {
            rows = waitingQueue(gateDatabase(context_), context_.clock().today());
        } catch (const db::DbError& error) {
            context_.prompter().error(error.message());
        }
        QStringList columns;
        for (const ListColumn& column : kQueueColumns) columns << QString::fromLatin1(column.column);
        // A cell keeps its row's key and counter, so that an edit is written to that row as the list read it.
        showGateRows(model_, rows, columns, [](QStandardItem& cell, const QVariantMap& row, int column) {
            cell.setData(row.value(QStringLiteral("SIRANO")), kNumberRole);
            cell.setData(row.value(QStringLiteral("TARIH")), kDayRole);
            cell.setData(row.value(QString::fromLatin1(db::kChangeCounterColumn)), kCounterRole);
            cell.setEditable(kQueueColumns[column].editable);
        });
    }

    // The list's row holding that day and number; -1 when it is not shown.
    int shownRow(const QDate& day, double number) const {
        for (int row = 0; row < model_->rowCount(); ++row) {
            const QStandardItem* first = model_->item(row, 0);
            if (first->data(kNumberRole).toDouble() == number && first->data(kDayRole).toDate() == day)
                return row;
        }
        return -1;
    }

    // The row takes the counter its write left (the role is not shown: nothing to tell the view).
    void takeCounter(const CellEdit& edit, qlonglong counter) {
        const int row = shownRow(edit.day, edit.number);
        if (row < 0)
            return;
        const QSignalBlocker quiet(model_);
        for (int column = 0; column < model_->columnCount(); ++column)
            model_->item(row, column)->setData(counter, kCounterRole);
    }

    // A cell is written to its row while the row is as the list read it: a row another PC changed since is
    // read again and shown as stored, the clerk told which change was not kept.
    void writeCell(const CellEdit& edit) {
        try {
            const bool there = cellSaves_.run(
                db::RowPlace{QStringLiteral("kantarlistesi"),
                             {{QStringLiteral("TARIH"), edit.day}, {QStringLiteral("SIRANO"), edit.number}},
                             {QStringLiteral("SIRANO")}},
                {{edit.column, edit.value}}, [&](qlonglong mark) {
                    const bool written = updateQueueRow(gateDatabase(context_), edit.day, edit.number,
                                                        edit.counter, {{edit.column, edit.value}}, mark);
                    if (written)
                        takeCounter(edit, mark);
                    return written;
                });
            if (!there)
                readWaiting();
        } catch (const db::StaleWindow&) {
            context_.prompter().warning(db::staleRowMessage({{edit.caption, edit.value}}),
                                        db::staleWindowTitle());
            readWaiting();
        } catch (const db::DbError& error) {
            context_.prompter().error(error.message());
            if (cellSaves_.pending())
                unansweredCell_ = edit;
            else
                readWaiting();
        }
    }

    // A cell write whose commit went unanswered is read back before the list writes or reads again: standing,
    // the user is told and the row takes its counter; not, it is written once more.
    void settleCell() {
        if (!cellSaves_.pending())
            return;
        std::optional<db::StoodSave> stood;
        try {
            stood = session::readBackSave(context_.prompter(), gateDatabase(context_), cellSaves_);
        } catch (const db::DbError& error) {
            context_.prompter().error(error.message());
            return;
        }
        const CellEdit edit = *std::exchange(unansweredCell_, std::nullopt);
        if (stood) {
            takeCounter(edit, stood->counter);
        } else {
            writeCell(edit);
        }
    }

    void writeChangedCell(QStandardItem* item) {
        const ListColumn& column = kQueueColumns[item->column()];
        if (!column.editable)
            return;
        QString value = item->text();
        if (item->column() != kStateColumn && QLatin1String(column.column) != QLatin1String("ACIKLAMA"))
            value = format::toUpperTurkish(value);
        CellEdit edit{item->data(kDayRole).toDate(),      item->data(kNumberRole).toDouble(), {},
                      QString::fromLatin1(column.column), QString::fromUtf8(column.caption),  value};
        // A write of this window's own left unanswered is settled first; the row's counter is then read from
        // the list as it stands (the item may be gone with a reading of the list).
        settleCell();
        const int row = shownRow(edit.day, edit.number);
        if (row < 0)
            return;
        edit.counter = model_->item(row, 0)->data(kCounterRole);
        writeCell(edit);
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
        QueueEntry entry = shownEntry();
        // The clock moves on while a save's answer is awaited: the entry keeps the time it was first saved
        // at.
        if (entrySaves_.pending() || stored_)
            entry.SAAT = savedTime_;
        savedTime_ = entry.SAAT;
        // A save whose commit went unanswered is read back first: standing and nothing changed since, the
        // vehicle is queued already and the window goes on as after a save; changed since, the change is
        // written over that row.
        if (!settleEntry())
            return;
        if (stored_) {
            if (!stored_->changed) {
                stored_.reset();
                readWaiting();
                newEntry();
                return;
            }
            entry.SIRANO = stored_->number;
            entry.SURUM = stored_->counter;
        }
        try {
            entrySaves_.run(queueEntryPlace(entry.TARIH), queueEntryValues(entry), [&](qlonglong mark) {
                return storeQueueEntry(gateDatabase(context_), entry, mark);
            });
        } catch (const db::StaleWindow&) {
            context_.prompter().warning(db::staleWindowMessage(), db::staleWindowTitle());
            return;
        } catch (const db::DbError& error) {
            context_.prompter().error(error.message());
            return;
        }
        stored_.reset();
        readWaiting();
        newEntry();
    }

    QueueEntry shownEntry() const {
        QueueEntry entry;
        entry.TARIH = date_->date();
        entry.SAAT = format::parseTime(time_->text()).value_or(context_.clock().now().time());
        entry.ARACTURU = kind_->text().trimmed();
        entry.PLAKA = plate_->text().trimmed();
        entry.FIRKOD = sender_->currentData();
        entry.FIRMAADI = sender_->currentText();
        entry.ACIKLAMA = remark_->text();
        return entry;
    }

    // Reads back the entry's save whose commit went unanswered; false when the read failed (told). Found, the
    // user is told and the window holds the stored row (its number shown) until its next save or "Sil".
    bool settleEntry() {
        if (!entrySaves_.pending())
            return true;
        std::optional<db::StoodSave> stood;
        try {
            QueueEntry now = shownEntry();
            now.SAAT = savedTime_;
            stood = session::readBackSave(context_.prompter(), gateDatabase(context_), entrySaves_,
                                          queueEntryValues(now));
        } catch (const db::DbError& error) {
            context_.prompter().error(error.message());
            return false;
        }
        if (!stood)
            return true;
        const double number = stood->key.value(QStringLiteral("SIRANO")).toDouble();
        stored_ = StoredEntry{number, stood->counter, stood->changedSince};
        number_->setText(format::formatGeneral(number));
        return true;
    }

    // The entry shown is not stored yet (the number could only meet another PC's vehicle): "Sil" drops what
    // was typed and nothing else. An entry a save whose commit went unanswered stored is this window's own:
    // "Sil" deletes its row.
    void clearEntry() {
        if (!session::confirmDelete(context_.prompter()))
            return;
        if (!settleEntry())
            return;
        if (stored_) {
            QueueEntry entry = shownEntry();
            entry.SIRANO = stored_->number;
            entry.SURUM = stored_->counter;
            try {
                deleteQueueEntry(gateDatabase(context_), entry);
            } catch (const db::StaleWindow&) {
                context_.prompter().warning(db::staleWindowMessage(), db::staleWindowTitle());
                return;
            } catch (const db::DbError& error) {
                context_.prompter().error(error.message());
                return;
            }
            stored_.reset();
            readWaiting();
        }
        newEntry();
    }

    // The row a save whose commit went unanswered stored: its number, the counter it left and whether the
    // window was changed since.
    struct StoredEntry {
        double number = 0;
        qlonglong counter = 0;
        bool changed = false;
    };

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
    db::OneRowSave entrySaves_;
    QTime savedTime_;
    std::optional<StoredEntry> stored_;
    db::OneRowSave cellSaves_;
    std::optional<CellEdit> unansweredCell_;
};

}  // namespace

QWidget* createQueueWindow(session::FormContext& context) {
    return new QueueWindow(context);
}

}  // namespace zitra::weighbridge
