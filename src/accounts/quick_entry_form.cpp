/*
 * Edits a company's accounts in two grids: the upper one changes stored accounts and writes a row
 * as the clerk leaves it, the lower one gathers new accounts in memory and stores them together on
 * save. Typed text goes from the cells into existing_ and new_, and the writes read those vectors,
 * not the cells. Writes carry a mark that becomes the account's change counter, by which a later
 * write notices another window's change. When a commit goes unanswered, the grid concerned settles
 * it by reading back before it writes again, and closing the window does the same for both.
 */
#include "accounts/quick_entry_form.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <map>
#include <set>

#include "accounts/account_classes.h"
#include "accounts/quick_entry_save.h"
#include "code_forms/code_form_parts.h"
#include "db/change_counter.h"
#include "db/database.h"
#include "db/db_error.h"
#include "db/one_row_save.h"
#include "format/number_text.h"
#include "session/save_read_back.h"
#include "shell/pick_list_classes.h"
#include "ui/cell_commit.h"
#include "ui/guarded.h"
#include "ui/key_release.h"
#include "ui/layout_builder.h"
#include "ui/window_actions.h"

namespace zitra::accounts {

namespace {

// Grid row i is element i of its vector, with nothing else linking them, so whatever adds or
// removes elements must call showRows before the clerk can type again.
class QuickEntryForm : public QWidget {
  public:
    explicit QuickEntryForm(session::FormContext& ctx) : ctx_(ctx) {
        setObjectName(QString::fromLatin1(kQuickEntryClass));
        setWindowTitle(QStringLiteral("Hızlı Cari Hesap Tanımı"));
        existingGrid_ = makeGrid(QStringLiteral("guncelle"));
        newGrid_ = makeGrid(QStringLiteral("yeni"));
        // cellChanged also fires when showRows places items; filling_ keeps those from counting as
        // typed. A typed value is stored as text, while a loaded one keeps the type the database
        // gave it.
        ui::connect(existingGrid_, &QTableWidget::cellChanged, this, [this](int row, int column) {
            if (filling_)
                return;
            existing_[static_cast<std::size_t>(row)].insert(quickEntryColumns().at(column),
                                                            existingGrid_->item(row, column)->text());
            typed_[row].insert(column);
            dirtyRow_ = row;
        });
        // The row is written when the clerk leaves it: the row changed, or the one whose write went
        // unanswered.
        ui::connect(existingGrid_, &QTableWidget::currentCellChanged, this,
                    [this](int row, int, int previous, int) {
                        if (row != previous && (previous == dirtyRow_ || previous == unansweredRow_))
                            writePending();
                    });
        ui::connect(newGrid_, &QTableWidget::cellChanged, this, [this](int row, int column) {
            if (!filling_)
                new_[static_cast<std::size_t>(row)].insert(quickEntryColumns().at(column),
                                                           newGrid_->item(row, column)->text());
        });
        const auto button = [this](const char* caption, const char* name, std::function<void()> run) {
            return code_forms::makeButton(QString::fromUtf8(caption), QString::fromLatin1(name),
                                          std::move(run));
        };
        ui::Column{ui::Group{"CARİ HESAPLARI GÜNCELLE", {existingGrid_}},
                   ui::Group{"HIZLI YENİ CARİ  HESAP EKLE", {newGrid_}},
                   ui::Row{button("Kaydet F2", "kaydet", [this] { save(); }),
                           button("Sil F3", "sil", [this] { clearAll(); }),
                           button("Satır Sil F4", "satirSil", [this] { removeRow(true); }),
                           button("Güncelle", "guncelleButton", [this] { refreshExisting(); }),
                           button("Çıkış", "cikis", [this] { close(); }), ui::st}}
            .attachTo(this);
        ui::addShortcutAction(this, QStringLiteral("Kaydet"), Qt::Key_F2, [this] { save(); });
        ui::addShortcutAction(this, QStringLiteral("Sil"), Qt::Key_F3, [this] { clearAll(); });
        ui::addShortcutAction(this, QStringLiteral("Satır Sil"), Qt::Key_F4, [this] { removeRow(true); });
        ui::addShortcutAction(this, QStringLiteral("Çıkış Esc"), Qt::Key_Escape, [this] { close(); });
        setContextMenuPolicy(Qt::ActionsContextMenu);
        // The interval stays at Qt's default of 0, so the next page is read once the event loop
        // has handled what is waiting. Single shot, because readMoreExisting starts the timer
        // again only after a full page.
        moreExisting_.setSingleShot(true);
        ui::connect(&moreExisting_, &QTimer::timeout, this, [this] { readMoreExisting(kMoreAccounts); });
        readExisting();
        // The lower grid keeps at least one row to type in; whatever empties new_ puts a blank one
        // back.
        new_.push_back(newQuickRow(company()));
        showRows(newGrid_, new_);
        newGrid_->setCurrentCell(0, 0);
        newGrid_->setFocus();
    }

    ~QuickEntryForm() override {
        // The grids are children and are deleted by the base class's destructor, when this class's
        // members are already gone. Their filters come off first so that no late event is sent to
        // a half-destroyed window.
        existingGrid_->removeEventFilter(this);
        newGrid_->removeEventFilter(this);
    }

  protected:
    // Closed after a save whose commit went unanswered: the user is told whether it stands.
    void closeEvent(QCloseEvent* event) override try {
        // Neither answer holds up the close; a failure has been told to the user by then.
        settleExisting();
        settleNew();
        QWidget::closeEvent(event);
    } catch (...) {
        ui::tellCurrentException();
    }

    bool eventFilter(QObject* watched, QEvent* event) override try {
        auto* grid = qobject_cast<QTableWidget*>(watched);
        if (!grid)
            return QWidget::eventFilter(watched, event);
        // The cast comes before the event's type is known. The key is read only behind a test for
        // a key event, so those tests must stay first in their conditions.
        const auto* key = static_cast<QKeyEvent*>(event);
        if (ui::isOwnKeyRelease(watched, event) && grid == newGrid_ && key->key() == Qt::Key_Delete) {
            removeRow(false);
            return true;
        }
        // Enter typed into a cell's editor moves on once the editor has handed its text over and closed.
        if (event->type() == QEvent::KeyPress &&
            (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            ui::moveAfterCommit(grid, [this, grid] { enter(grid); });
            return true;
        }
        return QWidget::eventFilter(watched, event);
    } catch (...) {
        return ui::toldHandlerError(true);
    }

  private:
    QString company() const { return ctx_.sirketBilgileri().SIRKOD; }

    // Both grids take their columns and captions from the same two lists, so one column index
    // serves for the field name, the caption and the cell.
    QTableWidget* makeGrid(const QString& name) {
        auto* grid = new QTableWidget(0, static_cast<int>(quickEntryColumns().size()), this);
        grid->setObjectName(name);
        grid->setHorizontalHeaderLabels(quickEntryCaptions());
        grid->verticalHeader()->hide();
        grid->installEventFilter(this);
        return grid;
    }

    // Shows `rows` from row `from` on (up to `to`, all when -1); the others are shown already.
    void showRows(QTableWidget* grid, const std::vector<QVariantMap>& rows, int from = 0, int to = -1) {
        // Raised while items are placed, since each setItem fires cellChanged and would mark
        // untouched rows as typed.
        filling_ = true;
        // Changing the row count leaves the items of the remaining rows in place, which is what
        // lets a call redraw only a part.
        grid->setRowCount(static_cast<int>(rows.size()));
        for (int r = from; r < (to < 0 ? grid->rowCount() : to); ++r) {
            for (int c = 0; c < quickEntryColumns().size(); ++c) {
                const QVariant value = rows[static_cast<std::size_t>(r)].value(quickEntryColumns().at(c));
                QString text = value.toString();
                // Only numbers still held as doubles are formatted; one the clerk typed is text
                // and is shown as typed.
                if (isQuickNumberColumn(quickEntryColumns().at(c)) && value.typeId() == QMetaType::Double)
                    text = format::formatGeneral(value.toDouble());
                auto* item = new QTableWidgetItem(text);
                if (grid == existingGrid_ && c == 0)
                    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
                grid->setItem(r, c, item);
            }
        }
        filling_ = false;
    }

    // The accounts come a page at a time in code order: the first screen's as the window opens, the others
    // while the grid is already in use (a packing group has twenty thousand).
    void readExisting() {
        // A page still due belongs to the list being dropped.
        moreExisting_.stop();
        existing_.clear();
        typed_.clear();
        // Reset before the grid is emptied, so that a move of the current cell caused by that
        // finds no changed row to write.
        dirtyRow_ = -1;
        showRows(existingGrid_, existing_);
        readMoreExisting(kFirstAccounts);
    }

    // Appends the next `count` accounts and asks for another page only if this one came full. With
    // 1300 accounts the pages are 100, 500, 500 and 200, and the last ends it; with 1100 the third
    // is full, so a fourth read brings nothing and ends it.
    void readMoreExisting(int count) {
        std::vector<QVariantMap> rows;
        try {
            // The grid's columns only: they are all the window shows and all its update writes; and the
            // counter its update compares.
            QStringList columns;
            for (const QString& column : quickEntryColumns()) columns << db::quoteIdentifier(column);
            columns << db::quoteIdentifier(QString::fromLatin1(db::kChangeCounterColumn));
            QString sql = QStringLiteral("SELECT %1 FROM firma WHERE SIRKOD = ?")
                              .arg(columns.join(QStringLiteral(", ")));
            QVariantList params{company()};
            // The next page starts after the last code held instead of at a row offset, so
            // accounts added or deleted meanwhile do not shift it.
            if (!existing_.empty()) {
                sql += QStringLiteral(" AND FIRKOD > ?");
                params << existing_.back().value(QStringLiteral("FIRKOD"));
            }
            rows =
                ctx_.database()->rows(sql + QStringLiteral(" ORDER BY FIRKOD LIMIT %1").arg(count), params);
        } catch (const db::DbError& error) {
            // The timer is not started again, so the paging stops here and the accounts already
            // shown stay.
            ctx_.prompter().error(error.message());
            return;
        }
        const int shown = static_cast<int>(existing_.size());
        const bool full = static_cast<int>(rows.size()) == count;
        for (QVariantMap& row : rows) existing_.push_back(std::move(row));
        // Only the new rows are drawn; redrawing the others would replace cells the clerk may be
        // working in.
        showRows(existingGrid_, existing_, shown);
        if (full)
            moreExisting_.start();
    }

    // The row left is written when it was changed; false when that failed (told).
    bool writePending() {
        if (!settleExisting())
            return false;
        // dirtyRow_ is read after settling, which may have found the row stored and set it to -1;
        // then nothing is written.
        return writeExisting(dirtyRow_);
    }

    db::RowPlace existingPlace(const QVariantMap& row) const {
        return {QStringLiteral("firma"),
                {{QStringLiteral("SIRKOD"), company()},
                 {QStringLiteral("FIRKOD"), row.value(QStringLiteral("FIRKOD")).toDouble()}},
                {QStringLiteral("FIRKOD")}};
    }

    // Writes the upper grid's row `index` over its account while that is as the grid read it. An account
    // another window saved since is read again and shown as stored, the clerk told which change was not kept.
    bool writeExisting(int index) {
        // No row to write counts as success, so callers need not test for -1.
        if (index < 0 || index >= static_cast<int>(existing_.size()))
            return true;
        QVariantMap& row = existing_[static_cast<std::size_t>(index)];
        // A refused number leaves the typed text and the row's changed state alone, so the row is
        // tried again when it is next left.
        if (const auto problem = checkQuickNumbers(row, index)) {
            ctx_.prompter().warning(problem->message);
            return false;
        }
        try {
            const bool there = existingSaves_.run(existingPlace(row), row, [&](qlonglong mark) {
                const bool written = updateQuickAccount(*ctx_.database(), company(), row, mark);
                // The row takes the new counter once the update has written it. Without this the
                // clerk's next change to the same row would carry the old counter and be refused
                // as if another window had saved.
                if (written)
                    row.insert(QString::fromLatin1(db::kChangeCounterColumn), mark);
                return written;
            });
            // A change by another window shows in two ways, an update that wrote nothing or a
            // StaleWindow exception, and both end in refuseStale.
            if (!there)
                refuseStale(index);
        } catch (const db::StaleWindow&) {
            refuseStale(index);
        } catch (const db::DbError& error) {
            ctx_.prompter().error(error.message());
            // Still pending after an error means the commit went unanswered. The row is remembered
            // for settleExisting, and its typed cells stay recorded.
            if (existingSaves_.pending())
                unansweredRow_ = index;
            return false;
        }
        // Reached after a write and after a stale refusal alike: in both cases the typed cells no
        // longer wait to be written. dirtyRow_ may be another row, when settling writes an earlier
        // one.
        typed_.erase(index);
        if (dirtyRow_ == index)
            dirtyRow_ = -1;
        return true;
    }

    // The row another window changed (or deleted) since the grid read it: nothing written, the clerk told
    // which cells were not kept, and the row shown as it is stored.
    void refuseStale(int index) {
        // The typed values are gathered before the stored row replaces them. The set is ordered,
        // so the message names the cells in column order.
        std::vector<db::FieldChange> changes;
        const QVariantMap& row = existing_[static_cast<std::size_t>(index)];
        for (const int column : typed_[index])
            changes.push_back(
                {quickEntryCaptions().at(column), row.value(quickEntryColumns().at(column)).toString()});
        ctx_.prompter().warning(db::staleRowMessage(changes), db::staleWindowTitle());
        std::optional<QVariantMap> stored;
        try {
            stored =
                readQuickAccount(*ctx_.database(), company(), row.value(QStringLiteral("FIRKOD")).toDouble());
        } catch (const db::DbError& error) {
            ctx_.prompter().error(error.message());
        }
        if (stored)
            existing_[static_cast<std::size_t>(index)] = *stored;
        typed_.erase(index);
        showRows(existingGrid_, existing_, index, index + 1);
    }

    // A write of the upper grid whose commit went unanswered is read back before the grid writes again:
    // standing, the user is told and the row takes its counter (what was typed since is written over it);
    // not, the row is written as usual. False when the read failed (told).
    bool settleExisting() {
        if (!existingSaves_.pending())
            return true;
        const int index = unansweredRow_;
        std::optional<db::StoodSave> stood;
        try {
            stood = session::readBackSave(ctx_.prompter(), *ctx_.database(), existingSaves_,
                                          existing_[static_cast<std::size_t>(index)]);
        } catch (const db::DbError& error) {
            ctx_.prompter().error(error.message());
            return false;
        }
        unansweredRow_ = -1;
        // The counter is taken over even when more was typed since, so that the following write
        // compares with what is now stored.
        if (stood) {
            existing_[static_cast<std::size_t>(index)].insert(QString::fromLatin1(db::kChangeCounterColumn),
                                                              stood->counter);
            if (!stood->changedSince) {
                typed_.erase(index);
                if (dirtyRow_ == index)
                    dirtyRow_ = -1;
                return true;
            }
        }
        // A row that is also the changed one is left to writePending, which writes it next;
        // another is written here. With row 3 unanswered and row 7 changed, row 3 is written now
        // and row 7 by writePending; with row 3 in both roles it is written once.
        return index == dirtyRow_ || writeExisting(index);
    }

    void refreshExisting() {
        // Text in an open cell editor is not in existing_ yet. Moving the focus to the grid makes
        // the editor hand it over before the pending row is written.
        if (QWidget* editor = existingGrid_->focusWidget(); editor && editor != existingGrid_)
            existingGrid_->setFocus();
        // A failed write keeps the list, since reading again would discard what was typed.
        if (writePending())
            readExisting();
    }

    // Enter opens a pick list on the code columns, ends the row on a filled-in name, and otherwise
    // goes to the next cell, passing from the last column to the start of the next row.
    void enter(QTableWidget* grid) {
        std::vector<QVariantMap>& rows = grid == newGrid_ ? new_ : existing_;
        const int row = grid->currentRow();
        const int column = grid->currentColumn();
        if (row < 0 || column < 0)
            return;
        const QString& name = quickEntryColumns().at(column);
        const auto pickInto = [&](const char* list, const char* field) {
            // The picked code goes through the cell's text, so cellChanged records it like typing.
            // A cancelled pick leaves the cell as it was.
            if (const auto picked = ctx_.pickers().pick(QString::fromLatin1(list), {}))
                grid->item(row, column)
                    ->setText(format::formatGeneral(picked->value(QString::fromLatin1(field)).toDouble()));
            grid->setFocus();
        };
        if (name == QLatin1String("HESAPTURU"))
            return pickInto(shell::kAccountTypeListClass, "KODU");
        if (name == QLatin1String("FGRUP") || name == QLatin1String("FIRMAALTGRUP"))
            return pickInto(shell::kAccountGroupListClass, "GRUP");
        if (name == QLatin1String("SATICIKODU"))
            return pickInto(shell::kRepresentativeListClass, "KODU");
        const QVariantMap& values = rows[static_cast<std::size_t>(row)];
        // A row counts as complete with a name and a code other than 0. The code is read through
        // its text because it may be a stored double or typed text.
        const bool named =
            name == QLatin1String("FIRMAADI") && !values.value(name).toString().isEmpty() &&
            format::parseNumber(values.value(QStringLiteral("FIRKOD")).toString()).value_or(0) != 0;
        if (named && grid == newGrid_) {
            // Enter on the name of the last new row adds a blank one, so entry can go on without
            // the mouse; on an earlier row it only moves down.
            if (row == grid->rowCount() - 1) {
                new_.push_back(newQuickRow(company()));
                showRows(newGrid_, new_);
            }
            grid->setCurrentCell(row + 1, 0);
            return;
        }
        if (named) {
            if (row == grid->rowCount() - 1)
                grid->setCurrentCell(row, 0);
            return;
        }
        if (column + 1 < grid->columnCount())
            grid->setCurrentCell(row, column + 1);
        else if (row + 1 < grid->rowCount())
            grid->setCurrentCell(row + 1, 0);
    }

    // A save of the lower grid whose commit went unanswered is read back before the grid saves again:
    // standing, the user is told and the rows it stored are the window's own (what was typed since is
    // written over them); nothing typed since, the grid empties as after a save. False when the read failed
    // (told) or nothing is left to save.
    bool settleNew() {
        if (!newSaves_.pending())
            return true;
        std::optional<db::StoodSave> stood;
        try {
            stood =
                session::readBackSave(ctx_.prompter(), *ctx_.database(), newSaves_, quickRowsCompared(new_));
        } catch (const db::DbError& error) {
            ctx_.prompter().error(error.message());
            return false;
        }
        if (!stood)
            return true;
        // Recording the codes with the counter found marks these accounts as this window's own for
        // the next saveQuickAccounts.
        for (const double code : unansweredCodes_) own_.insert(code, stood->counter);
        if (stood->changedSince)
            return true;
        // Everything typed is stored already, so the grid starts afresh and false tells save() to
        // stop.
        startNewRows();
        return false;
    }

    void startNewRows() {
        // The recorded codes belong to the rows being dropped; kept, they would pass for the
        // window's own accounts in the next batch.
        own_.clear();
        new_ = {newQuickRow(company())};
        showRows(newGrid_, new_);
        newGrid_->setCurrentCell(0, 0);
        newGrid_->setFocus();
    }

    void save() {
        if (!settleNew())
            return;
        // The save works on a copy, so a database failure leaves new_ as typed. After a refusal
        // the copy is shown instead, and the refusal's row and column place the cursor in it.
        std::vector<QVariantMap> rows = new_;
        try {
            // The key holds the company alone, unlike existingPlace, because one save here covers
            // several accounts.
            const db::RowPlace place{
                QStringLiteral("firma"), {{QStringLiteral("SIRKOD"), company()}}, {QStringLiteral("FIRKOD")}};
            const auto refusal = newSaves_.run(place, quickRowsCompared(new_), [&](qlonglong mark) {
                return saveQuickAccounts(*ctx_.database(), company(), rows, mark, own_);
            });
            if (refusal) {
                ctx_.prompter().information(refusal->message);
                new_ = rows;
                if (new_.empty())
                    new_.push_back(newQuickRow(company()));
                showRows(newGrid_, new_);
                // A refusal may carry a negative row; the cursor then goes to the first.
                newGrid_->setCurrentCell(std::max(refusal->row, 0),
                                         static_cast<int>(quickEntryColumns().indexOf(refusal->column)));
                newGrid_->setFocus();
                return;
            }
        } catch (const db::StaleWindow&) {
            ctx_.prompter().warning(db::staleWindowMessage(), db::staleWindowTitle());
            return;
        } catch (const db::DbError& error) {
            // The codes are kept for settleNew, which needs them if the save turns out to stand.
            if (newSaves_.pending())
                unansweredCodes_ = quickAccountCodes(rows);
            ctx_.prompter().error(error.message());
            return;
        }
        startNewRows();
    }

    // The button and F4 ask first and add a blank row at the end, so three rows stay three. The
    // Delete key does not ask and leaves two, adding a blank row only when none is left.
    void removeRow(bool ask) {
        const int row = newGrid_->currentRow();
        if (row < 0 || row >= static_cast<int>(new_.size()))
            return;
        if (ask && !ctx_.prompter().confirm(QStringLiteral("Satır Silmek İstiyormusunuz  ? "),
                                            QStringLiteral("Dikkat")))
            return;
        new_.erase(new_.begin() + row);
        if (ask || new_.empty())
            new_.push_back(newQuickRow(company()));
        showRows(newGrid_, new_);
    }

    // Clears the lower grid only; the stored accounts above are not touched.
    void clearAll() {
        if (!ctx_.prompter().confirm(QStringLiteral("Ekrandaki Bilgileri Silmek İstiyormusunuz  ? "),
                                     QStringLiteral("Dikkat")))
            return;
        new_ = {newQuickRow(company())};
        showRows(newGrid_, new_);
    }

    // A small first page lets the window open quickly; the later, larger ones need fewer queries.
    static constexpr int kFirstAccounts = 100;
    static constexpr int kMoreAccounts = 500;

    session::FormContext& ctx_;
    QTimer moreExisting_;
    QTableWidget* existingGrid_ = nullptr;
    QTableWidget* newGrid_ = nullptr;
    std::vector<QVariantMap> existing_;
    std::vector<QVariantMap> new_;
    // The upper grid row typed in last and not yet written, or -1.
    int dirtyRow_ = -1;
    // The cells typed in each changed row of the upper grid, by column: what a refusal names.
    std::map<int, std::set<int>> typed_;
    bool filling_ = false;
    // One save object per grid, so an unanswered commit in one does not hold up the other.
    db::OneRowSave existingSaves_;
    int unansweredRow_ = -1;
    db::OneRowSave newSaves_;
    QList<double> unansweredCodes_;
    OwnQuickRows own_;
};

}  // namespace

// The widget is returned without a parent, so the caller has to see to its lifetime. It keeps a
// reference to `ctx`, which must outlive it.
QWidget* createQuickEntryForm(session::FormContext& ctx) {
    return new QuickEntryForm(ctx);
}

}  // namespace zitra::accounts
