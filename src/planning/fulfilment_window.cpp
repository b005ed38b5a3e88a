/*
 * Shows open request lines in a grid and lets the user type the supplied quantity of each. Listing
 * fills rows_, which the grid's model reads; a finished cell goes through the row editor to
 * writeSupplied and postSupplied, and the resulting row comes back through lastWritten_ into
 * rows_. Quantities are therefore stored one by one, while slip statuses are stored only by
 * saveStatuses, which then empties the list. Listing, saving and closing each post pending typing
 * first and stop if that fails.
 */
#include "planning/fulfilment_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <algorithm>

#include "browse/keyed_actions.h"
#include "browse/memory_rows_model.h"
#include "browse/row_editor.h"
#include "browse/rows_model.h"
#include "code_forms/code_form_parts.h"
#include "db/db_error.h"
#include "format/masks.h"
#include "planning/fulfilment_lines.h"
#include "session/clock.h"
#include "session/date_refusal.h"
#include "session/form_context.h"
#include "session/prompter.h"
#include "text/source_text.h"
#include "ui/cell_commit.h"
#include "ui/date_box.h"
#include "ui/field_keys.h"
#include "ui/guarded.h"
#include "ui/layout_builder.h"

namespace zitra::planning {

namespace {

using text::s;

QList<browse::MemoryColumn> fulfilmentGridColumns() {
    using browse::CellKind;
    // Makes a read-only column; the `true` is the read-only flag. The supplied quantity is
    // declared without this helper because it is the one column open to typing.
    const auto shown = [](const char* field, const char* caption, QString mask = {}) {
        return browse::MemoryColumn{{s(field), CellKind::Text, 0, true, {}}, s(caption), std::move(mask)};
    };
    QList<browse::MemoryColumn> columns{
        shown("FISNO", "İşlem No"),
        shown("FISTAR", "Tarih"),
        shown("DEPATMAN", "Departman"),
        shown("MALKODU", "Malzeme Kodu"),
        shown("MALADI", "Malzeme Adı"),
        shown("BIRIMI", "Birim"),
        shown("KDV", "KDV"),
        shown("MIKTAR", "Miktar"),
        // A negative quantity (goods given back) is typed with its minus; it counts as partly supplied.
        {{s("TEMINEDILEN_MIKTAR"), CellKind::Decimal, 0, false, {}, true}, s("Temin Edilen Miktar"), {}},
        shown("KALANMIKTAR", "Kalan Miktar"),
        shown("TUTAR", "Tutar", format::kAmountMask),
        shown("FIYATI", "Fiyat", format::kPriceMask),
        shown("TEMINTARIHI", "Temin Tarihi"),
        shown("URETIMTARIHI", "Üretim Tarihi"),
        shown("SONUC", "Sonuç "),
        shown("KARSILAMASEKLI", "Karşılama Şekli"),
        shown("ACIKLAMA", "Açıklama"),
    };
    return columns;
}

class FulfilmentWindow : public browse::KeyedWindow {
  public:
    explicit FulfilmentWindow(session::FormContext& ctx) : ctx_(ctx), db_(code_forms::requireDatabase(ctx)) {
        setObjectName(QString::fromLatin1(kFulfilmentClass));
        setWindowTitle(s("Talep Karşılama"));
        // Closing destroys the window, so whatever must be stored has to be written in closeEvent,
        // before the close is accepted.
        setAttribute(Qt::WA_DeleteOnClose);
        // Makes the actions added to the window appear as its right-click menu.
        setContextMenuPolicy(Qt::ActionsContextMenu);
        const QDate today = ctx.clock().today();
        // Both ends count in the listing's BETWEEN: opened on the 15th, the range runs from the
        // 8th to the 15th, eight days.
        from_ = dateBox(s("DateTimePicker1"), today.addDays(-7));
        to_ = dateBox(s("DateTimePicker2"), today);
        department_ = lookupBox(s("Departman"), s("deprtman"), true);
        workplace_ = lookupBox(s("isyeri"), s("isyeritanimi"), false);
        section_ = lookupBox(s("bolum"), s("bolumtanimi"), false);
        // The model works on rows_ itself, so each change to the vector has to be followed by
        // reset() or rowChanged().
        model_ = new browse::MemoryRowsModel(rows_, fulfilmentGridColumns(), this);
        grid_ = new QTableView(this);
        grid_->setObjectName(s("cxGrid1"));
        grid_->setModel(model_);
        grid_->setSelectionBehavior(QAbstractItemView::SelectItems);

        browse::RowEditDeclaration editing;
        editing.columns = model_->editColumns();
        editing.storedRow = [this](int row) { return rows_[std::size_t(row)]; };
        editing.write = [this](const QVariantMap& stored,
                               const QVariantMap& typed) -> std::optional<QString> {
            return writeSupplied(stored, typed);
        };
        // The row handed in is ignored in favour of lastWritten_, which also has the remaining
        // quantity and result worked out by postSupplied, or the other user's figures when the
        // line was stale.
        editing.written = [this](int row, const QVariantMap&) {
            rows_[std::size_t(row)] = lastWritten_;
            model_->rowChanged(row);
        };
        editing.tell = [this](const QString& message) { ctx_.prompter().error(message); };
        // The supplied quantity is written as soon as its typing ends (Enter), as a row left is: once the
        // cell's commit is over and its editor closed, so a message of the write stands over no open editor.
        editing.cellChanged = [this](int, const QString& field, const QVariant&) {
            if (field != QLatin1String("TEMINEDILEN_MIKTAR"))
                return;
            ui::afterCommit(grid_, [this] { return editor_->postPending(); });
        };
        // Esc is "Çıkış" in the grid too: a quantity being typed is kept as the button keeps it.
        editing.escape = [this] { close(); };
        // Takes over the declaration, so all its callbacks must be set before this line. They
        // capture the window and look up editor_ only when they run.
        editor_ = new browse::InPlaceRowEditor(grid_, std::move(editing));
        // Enter goes on one column to the right on the next line.
        ui::onKey(grid_, Qt::Key_Return, [this] { ui::moveAfterCommit(grid_, [this] { enterMoves(); }); });

        auto* list = new QPushButton(s("Listele"), this);
        list->setObjectName(s("Listele"));
        ui::connect(list, &QPushButton::clicked, this, [this] { listLines(); });
        auto* save = new QPushButton(s("Kaydet"), this);
        save->setObjectName(s("Kaydet"));
        ui::connect(save, &QPushButton::clicked, this, [this] { saveStatuses(); });
        auto* quit = new QPushButton(s("Çıkış"), this);
        quit->setObjectName(s("Cikis"));
        ui::connect(quit, &QPushButton::clicked, this, [this] { close(); });
        browse::addKeyedAction(this, s("Listele"), s("ListeleMenu"), Qt::Key_F3, [this] { listLines(); });
        browse::addKeyedAction(this, s("Kaydet"), s("KaydetMenu"), Qt::Key_F2, [this] { saveStatuses(); });
        browse::addKeyedAction(this, s("Çıkış"), s("CikisMenu"), Qt::Key_Escape, [this] { close(); });

        auto* heading = new QLabel(s("Talep Fişleri"), this);
        heading->setToolTip(s("Talep bölümünde  girilmiş olan talepleri karşılmak için kullanılır"));
        ui::Column{heading,
                   ui::Row{s("Başlangıc Tarihi"), from_, s("Bitiş Tarihi"), to_, s("Departman"), department_,
                           s("İş Yeri"), workplace_, s("Bölüm"), section_, list, ui::st},
                   grid_, ui::Row{ui::st, save, quit}}
            .attachTo(this);
        from_->setFocus();
    }

    // rows_ is destroyed before the base class deletes the child widgets, so the grid and model
    // briefly outlive the data they read; hiding first keeps the grid from painting in between.
    ~FulfilmentWindow() override { browse::hideWhileMembersLive(this); }

  protected:
    // What was typed is written before the window goes; a row that cannot be written keeps it open.
    void closeEvent(QCloseEvent* event) override try {
        // This is the common way out for the button, the menu and Esc, so the pending quantity
        // needs posting only here.
        if (!editor_->postPending()) {
            event->ignore();
            return;
        }
        browse::KeyedWindow::closeEvent(event);
    } catch (...) {
        // Exceptions must not pass through Qt's event delivery, so they end here as a message.
        ui::tellCurrentException();
    }

  private:
    ui::DateBox* dateBox(const QString& name, const QDate& date) {
        return session::dateBox(ctx_.prompter(), name, date, this);
    }

    // The company's rows of the table, shown by name; the department is compared by its name.
    QComboBox* lookupBox(const QString& name, const QString& table, bool byName) {
        auto* box = new QComboBox(this);
        box->setObjectName(name);
        // The blank entry takes index 0, which is why listLines treats an index of 0 or below as
        // nothing chosen.
        box->addItem(QString());
        // A table name cannot be bound as a value, so it is put into the text; the callers pass
        // fixed names. The code or name kept as item data is what the filter later compares.
        for (const QVariantMap& row :
             db_.rows(s("SELECT KODU, ADI FROM %1 WHERE SIRKOD = ? ORDER BY KODU").arg(table), {company()}))
            box->addItem(row.value(s("ADI")).toString(), byName ? row.value(s("ADI")) : row.value(s("KODU")));
        return box;
    }

    QString company() const { return ctx_.sirketBilgileri().SIRKOD; }

    void listLines() {
        // Typing has to be posted while its row still exists, as the listing below replaces rows_.
        if (!editor_->postPending())
            return;
        const auto refuse = [this](const QString& message, QWidget* field) {
            ctx_.prompter().warning(message);
            field->setFocus();
        };
        if (workplace_->currentIndex() <= 0)
            return refuse(s("İş Yeri Seçmelisiniz"), workplace_);
        if (section_->currentIndex() <= 0)
            return refuse(s("Bölüm Seçmelisiniz"), section_);
        if (department_->currentIndex() <= 0)
            return refuse(s("Departman Seçmelisiniz"), department_);
        FulfilmentFilter filter;
        filter.company = company();
        filter.period = int(ctx_.sirketBilgileri().DONEM);
        filter.periodCode = int(ctx_.sirketBilgileri().DONEMKODU);
        filter.from = from_->date();
        filter.to = to_->date();
        filter.workplace = workplace_->currentData().toDouble();
        filter.section = section_->currentData().toDouble();
        filter.department = department_->currentData().toString();
        filter_ = filter;
        try {
            rows_ = openRequestLines(db_, filter);
        } catch (const db::DbError& error) {
            ctx_.prompter().error(error.message());
            return;
        }
        // Also needed for an empty result: it clears the earlier lines from the grid before the
        // message appears.
        model_->reset();
        if (rows_.empty()) {
            ctx_.prompter().information(s("Belirtilen aralıkta fiş  bulunamadı"));
            from_->setFocus();
            return;
        }
        grid_->setFocus();
        grid_->setCurrentIndex(model_->index(0, 0));
    }

    std::optional<QString> writeSupplied(const QVariantMap& stored, const QVariantMap& typed) {
        // Falls back to the stored quantity when the typed values lack the field: stored 4 and
        // typed 7 give 7, while stored 4 and nothing typed give 4.
        const double supplied =
            typed.value(s("TEMINEDILEN_MIKTAR"), stored.value(s("TEMINEDILEN_MIKTAR"))).toDouble();
        // Fills lastWritten_ whatever the outcome, ready for the `written` callback.
        const SupplyPosted posted = postSupplied(db_, stored, supplied, lastWritten_);
        if (posted == SupplyPosted::Posted)
            return std::nullopt;
        // Another window changed (or removed) the line: the row shows it as it now stands.
        ctx_.prompter().warning(staleLineMessage());
        // A stale line also returns no error text, so the editor treats the row as finished and
        // the grid takes lastWritten_ instead of holding on to the typed quantity.
        return std::nullopt;
    }

    void saveStatuses() {
        if (rows_.empty()) {
            ctx_.prompter().information(s("Ekranda Kayıt edilecek Bilgi Yok"));
            return;
        }
        // Has to come before the statuses, which are computed from the stored lines: a quantity
        // still in its cell would not count.
        if (!editor_->postPending())
            return;
        try {
            saveSlipStatuses(db_, rows_, filter_);
        } catch (const db::DbError& error) {
            // Leaving before the clear keeps the lines on screen, so the save can be tried again.
            ctx_.prompter().error(error.message());
            return;
        }
        rows_.clear();
        model_->reset();
    }

    // After Enter in a cell (its typing taken): the next line, one column to the right; on the last column
    // the cursor stays.
    void enterMoves() {
        // With ten rows, row 3, column 7 leads to row 4, column 8. From the last row, 9, the row
        // stays and only the column advances, to row 9, column 8.
        const QModelIndex at = grid_->currentIndex();
        const QAbstractItemModel* shown = grid_->model();
        if (!at.isValid() || at.column() + 1 >= shown->columnCount())
            return;
        grid_->setCurrentIndex(shown->index(std::min(at.row() + 1, shown->rowCount() - 1), at.column() + 1));
    }

    session::FormContext& ctx_;
    db::Database& db_;
    std::vector<QVariantMap> rows_;
    // Carries one row from writeSupplied to the editor's `written` callback; it means nothing
    // outside that pair.
    QVariantMap lastWritten_;
    ui::DateBox* from_ = nullptr;
    ui::DateBox* to_ = nullptr;
    QComboBox* department_ = nullptr;
    QComboBox* workplace_ = nullptr;
    QComboBox* section_ = nullptr;
    browse::MemoryRowsModel* model_ = nullptr;
    QTableView* grid_ = nullptr;
    browse::InPlaceRowEditor* editor_ = nullptr;
    FulfilmentFilter filter_;  // what the lines on screen were listed by
};

}  // namespace

// The form is registered under the same name the window takes as its object name, and it opens
// maximised.
void registerFulfilmentWindow(session::FormRegistry& registry) {
    registry.registerForm(
        QString::fromLatin1(kFulfilmentClass),
        [](session::FormContext& ctx) -> QWidget* { return new FulfilmentWindow(ctx); },
        session::Opening::Maximised);
}

}  // namespace zitra::planning
