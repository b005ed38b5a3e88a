#include "accounts/quick_entry_form.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include "accounts/account_classes.h"
#include "accounts/quick_entry_save.h"
#include "code_forms/code_form_parts.h"
#include "db/database.h"
#include "db/db_error.h"
#include "format/number_text.h"
#include "ui/cell_commit.h"
#include "ui/guarded.h"
#include "ui/key_release.h"
#include "ui/layout_builder.h"
#include "ui/window_actions.h"

namespace zitra::accounts {

namespace {

class QuickEntryForm : public QWidget {
  public:
    explicit QuickEntryForm(session::FormContext& ctx) : ctx_(ctx) {
        setObjectName(QString::fromLatin1(kQuickEntryClass));
        setWindowTitle(QStringLiteral("Hızlı Cari Hesap Tanımı"));
        existingGrid_ = makeGrid(QStringLiteral("guncelle"));
        newGrid_ = makeGrid(QStringLiteral("yeni"));
        ui::connect(existingGrid_, &QTableWidget::cellChanged, this, [this](int row, int column) {
            if (filling_)
                return;
            existing_[static_cast<std::size_t>(row)].insert(quickEntryColumns().at(column),
                                                            existingGrid_->item(row, column)->text());
            dirtyRow_ = row;
        });
        ui::connect(existingGrid_, &QTableWidget::currentCellChanged, this,
                    [this](int row, int, int previous, int) {
                        if (row != previous)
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
        moreExisting_.setSingleShot(true);
        ui::connect(&moreExisting_, &QTimer::timeout, this, [this] { readMoreExisting(kMoreAccounts); });
        readExisting();
        new_.push_back(newQuickRow(company()));
        showRows(newGrid_, new_);
        newGrid_->setCurrentCell(0, 0);
        newGrid_->setFocus();
    }

    ~QuickEntryForm() override {
        existingGrid_->removeEventFilter(this);
        newGrid_->removeEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* grid = qobject_cast<QTableWidget*>(watched);
        if (!grid)
            return QWidget::eventFilter(watched, event);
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
    }

  private:
    QString company() const { return ctx_.sirketBilgileri().SIRKOD; }

    QTableWidget* makeGrid(const QString& name) {
        auto* grid = new QTableWidget(0, static_cast<int>(quickEntryColumns().size()), this);
        grid->setObjectName(name);
        grid->setHorizontalHeaderLabels(quickEntryCaptions());
        grid->verticalHeader()->hide();
        grid->installEventFilter(this);
        return grid;
    }

    // Shows `rows` from row `from` on; the rows above it are shown already.
    void showRows(QTableWidget* grid, const std::vector<QVariantMap>& rows, int from = 0) {
        filling_ = true;
        grid->setRowCount(static_cast<int>(rows.size()));
        for (int r = from; r < grid->rowCount(); ++r) {
            for (int c = 0; c < quickEntryColumns().size(); ++c) {
                const QVariant value = rows[static_cast<std::size_t>(r)].value(quickEntryColumns().at(c));
                QString text = value.toString();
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
        moreExisting_.stop();
        existing_.clear();
        dirtyRow_ = -1;
        showRows(existingGrid_, existing_);
        readMoreExisting(kFirstAccounts);
    }

    void readMoreExisting(int count) {
        std::vector<QVariantMap> rows;
        try {
            // The grid's columns only: they are all the window shows and all its update writes.
            QStringList columns;
            for (const QString& column : quickEntryColumns()) columns << db::quoteIdentifier(column);
            QString sql = QStringLiteral("SELECT %1 FROM firma WHERE SIRKOD = ?")
                              .arg(columns.join(QStringLiteral(", ")));
            QVariantList params{company()};
            if (!existing_.empty()) {
                sql += QStringLiteral(" AND FIRKOD > ?");
                params << existing_.back().value(QStringLiteral("FIRKOD"));
            }
            rows =
                ctx_.database()->rows(sql + QStringLiteral(" ORDER BY FIRKOD LIMIT %1").arg(count), params);
        } catch (const db::DbError& error) {
            ctx_.prompter().error(error.message());
            return;
        }
        const int shown = static_cast<int>(existing_.size());
        const bool full = static_cast<int>(rows.size()) == count;
        for (QVariantMap& row : rows) existing_.push_back(std::move(row));
        showRows(existingGrid_, existing_, shown);
        if (full)
            moreExisting_.start();
    }

    bool writePending() {
        if (dirtyRow_ < 0 || dirtyRow_ >= static_cast<int>(existing_.size()))
            return true;
        const QVariantMap row = existing_[static_cast<std::size_t>(dirtyRow_)];
        if (const auto problem = checkQuickNumbers(row, dirtyRow_)) {
            ctx_.prompter().warning(problem->message);
            return false;
        }
        try {
            updateQuickAccount(*ctx_.database(), company(), row);
        } catch (const db::DbError& error) {
            ctx_.prompter().error(error.message());
            return false;
        }
        dirtyRow_ = -1;
        return true;
    }

    void refreshExisting() {
        if (QWidget* editor = existingGrid_->focusWidget(); editor && editor != existingGrid_)
            existingGrid_->setFocus();
        if (writePending())
            readExisting();
    }

    void enter(QTableWidget* grid) {
        std::vector<QVariantMap>& rows = grid == newGrid_ ? new_ : existing_;
        const int row = grid->currentRow();
        const int column = grid->currentColumn();
        if (row < 0 || column < 0)
            return;
        const QString& name = quickEntryColumns().at(column);
        const auto pickInto = [&](const char* list, const char* field) {
            if (const auto picked = ctx_.pickers().pick(QString::fromLatin1(list), {}))
                grid->item(row, column)
                    ->setText(format::formatGeneral(picked->value(QString::fromLatin1(field)).toDouble()));
            grid->setFocus();
        };
        if (name == QLatin1String("HESAPTURU"))
            return pickInto(kAccountTypeListClass, "KODU");
        if (name == QLatin1String("FGRUP") || name == QLatin1String("FIRMAALTGRUP"))
            return pickInto(kAccountGroupListClass, "GRUP");
        if (name == QLatin1String("SATICIKODU"))
            return pickInto(kRepresentativeListClass, "KODU");
        const QVariantMap& values = rows[static_cast<std::size_t>(row)];
        const bool named =
            name == QLatin1String("FIRMAADI") && !values.value(name).toString().isEmpty() &&
            format::parseNumber(values.value(QStringLiteral("FIRKOD")).toString()).value_or(0) != 0;
        if (named && grid == newGrid_) {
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

    void save() {
        std::vector<QVariantMap> rows = new_;
        try {
            if (const auto refusal = saveQuickAccounts(*ctx_.database(), company(), rows)) {
                ctx_.prompter().information(refusal->message);
                new_ = rows;
                if (new_.empty())
                    new_.push_back(newQuickRow(company()));
                showRows(newGrid_, new_);
                newGrid_->setCurrentCell(std::max(refusal->row, 0),
                                         static_cast<int>(quickEntryColumns().indexOf(refusal->column)));
                newGrid_->setFocus();
                return;
            }
        } catch (const db::DbError& error) {
            ctx_.prompter().error(error.message());
            return;
        }
        new_ = {newQuickRow(company())};
        showRows(newGrid_, new_);
        newGrid_->setCurrentCell(0, 0);
        newGrid_->setFocus();
    }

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

    void clearAll() {
        if (!ctx_.prompter().confirm(QStringLiteral("Ekrandaki Bilgileri Silmek İstiyormusunuz  ? "),
                                     QStringLiteral("Dikkat")))
            return;
        new_ = {newQuickRow(company())};
        showRows(newGrid_, new_);
    }

    static constexpr int kFirstAccounts = 100;
    static constexpr int kMoreAccounts = 500;

    session::FormContext& ctx_;
    QTimer moreExisting_;
    QTableWidget* existingGrid_ = nullptr;
    QTableWidget* newGrid_ = nullptr;
    std::vector<QVariantMap> existing_;
    std::vector<QVariantMap> new_;
    int dirtyRow_ = -1;
    bool filling_ = false;
};

}  // namespace

QWidget* createQuickEntryForm(session::FormContext& ctx) {
    return new QuickEntryForm(ctx);
}

}  // namespace zitra::accounts
