/*
 * Edits the neighbourhood list in one window: choosing a province fills the districts, and a name
 * completes the entry. Clicking a grid row copies it into the fields and remembers its stored
 * values in taken_, which decides whether a save replaces that row or adds one and which row a
 * delete removes. After a successful save or delete, the lookup and grid are refreshed and the
 * fields emptied. Leaving with a filled entry asks first what to do with it.
 */
#include "accounts/neighbourhood_form.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "accounts/account_record.h"
#include "accounts/neighbourhood_store.h"
#include "code_forms/code_form_parts.h"
#include "code_forms/rows_model.h"
#include "db/column_widths.h"
#include "session/delete_question.h"
#include "ui/guarded.h"
#include "ui/layout_builder.h"
#include "ui/text_limit.h"
#include "ui/typed_capitals.h"
#include "ui/window_actions.h"

namespace zitra::accounts {

namespace {

class NeighbourhoodForm : public QWidget {
  public:
    explicit NeighbourhoodForm(session::FormContext& ctx) : ctx_(ctx), db_(code_forms::requireDatabase(ctx)) {
        setObjectName(QStringLiteral("Tmahaletanimlari"));
        setWindowTitle(QStringLiteral("Mahalle Tanımı"));
        province_ = new QComboBox;
        province_->setObjectName(QStringLiteral("ilKodu"));
        for (const QVariantMap& row : provinces(db_))
            province_->addItem(row.value(QStringLiteral("ILADI")).toString(),
                               row.value(QStringLiteral("ILKODU")));
        // A combo box selects its first item as it is filled; clearing that makes the user choose
        // a province.
        province_->setCurrentIndex(-1);
        district_ = new QComboBox;
        district_->setObjectName(QStringLiteral("ilce"));
        name_ = new QLineEdit;
        name_->setObjectName(QStringLiteral("mahalle"));
        ui::limitTextLength(name_,
                            db::columnWidth(db_, QStringLiteral("mahaletanimi"), QStringLiteral("MAHALE")));
        ui::typeInCapitals(name_);
        // Connected after the district box exists, as fillDistricts uses it, and after the filling
        // above, so loading the provinces triggers no queries.
        ui::connect(province_, &QComboBox::currentIndexChanged, this, [this] { fillDistricts(); });
        for (QWidget* field : std::initializer_list<QWidget*>{province_, district_, name_})
            field->installEventFilter(this);

        model_ = new code_forms::RowsModel(
            {{"ILKODU", "İl Kodu"}, {"ILCEADI", "İlçe Adı"}, {"MAHALE", "Mahalle"}}, this);
        grid_ = code_forms::makeReadOnlyGrid(model_, QStringLiteral("grid"));
        ui::connect(grid_, &QTableView::clicked, this,
                    [this](const QModelIndex& index) { takeRow(index.row()); });

        auto* save = code_forms::makeButton(QStringLiteral("Kaydet"), QStringLiteral("kaydet"),
                                            [this] { this->save(); });
        auto* remove =
            code_forms::makeButton(QStringLiteral("Sil"), QStringLiteral("sil"), [this] { this->remove(); });
        auto* leave = code_forms::makeButton(QStringLiteral("Çıkış"), QStringLiteral("cikis"),
                                             [this] { exitCommand(); });
        ui::addShortcutAction(this, QStringLiteral("Kaydet"), Qt::Key_F2, [this] { this->save(); });
        ui::addShortcutAction(this, QStringLiteral("Kayıt Sil"), Qt::Key_F3, [this] { this->remove(); });
        ui::addShortcutAction(this, QStringLiteral("Çıkış"), Qt::Key_Escape, [this] { exitCommand(); });
        setContextMenuPolicy(Qt::ActionsContextMenu);

        ui::Column{ui::Form{"İl Kodu", province_, ui::br, "İlçe", district_, ui::br, "Mahalle Adı", name_},
                   grid_, ui::Row{ui::st, save, remove, leave}}
            .attachTo(this);
        reload();
        startNewRow();
    }

  protected:
    // Enter moves the focus from province to district to name and back to province, and is
    // consumed so that the field doesn't act on it too.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                QWidget* next = province_;
                if (watched == province_)
                    next = district_;
                else if (watched == district_)
                    next = name_;
                next->setFocus();
                return true;
            }
        }
        // Raises the letters in the field itself, so the user sees the text that save will write.
        // The event is still passed on, as the line edit needs its own focus handling.
        if (watched == name_ && event->type() == QEvent::FocusOut)
            name_->setText(raiseLatinLetters(name_->text()));
        return QWidget::eventFilter(watched, event);
    }

    void closeEvent(QCloseEvent* event) override {
        // exitCommand has already asked when exiting_ is set; without this test the question would
        // come twice.
        if (!exiting_ && filled()) {
            // Closed by other means than "Çıkış": whatever is chosen, the window closes.
            const int choice = askScreenData();
            if (choice == 1)
                save();
            else if (choice == 2)
                remove();
        }
        // Focus changes while the window goes away no longer reach eventFilter.
        for (QWidget* field : std::initializer_list<QWidget*>{province_, district_, name_})
            field->removeEventFilter(this);
        QWidget::closeEvent(event);
    }

  private:
    // The district is not looked at: a province and a name are enough for the question to be asked
    // on leaving.
    bool filled() const { return province_->currentIndex() >= 0 && !name_->text().trimmed().isEmpty(); }

    // Answers 1 for save and 2 for delete; a dismissed dialog counts as 3, which does neither.
    int askScreenData() {
        const auto answer = ctx_.pickers().pick(QStringLiteral("Tfrmdialog"), {});
        return answer ? answer->value(QStringLiteral("DialogResult")).toInt() : 3;
    }

    // Unlike closeEvent, an answer other than save or delete keeps the window open with the entry
    // untouched.
    void exitCommand() {
        if (filled()) {
            const int choice = askScreenData();
            if (choice == 1)
                save();
            else if (choice == 2)
                remove();
            else
                return;
        }
        // Must be set before close(), which runs closeEvent at once.
        exiting_ = true;
        close();
    }

    // Runs on each change of province, so a district of the former province can't stay selected.
    // With no province the list is left empty.
    void fillDistricts() {
        district_->clear();
        if (province_->currentIndex() >= 0) {
            for (const QVariantMap& row : districtsOf(db_, province_->currentData().toString()))
                district_->addItem(row.value(QStringLiteral("ILCE")).toString());
        }
        district_->setCurrentIndex(-1);
    }

    void reload() { model_->setRows(neighbourhoodRows(db_)); }

    void startNewRow() {
        // Forgetting the taken row makes the next save an insert; otherwise it would replace the
        // row handled last.
        taken_.reset();
        // Empties the district box as well, through fillDistricts.
        province_->setCurrentIndex(-1);
        name_->clear();
        province_->setFocus();
    }

    void takeRow(int row) {
        const QVariantMap& values = model_->row(row);
        // Keeps the values as stored, not as later edited in the fields, because together they are
        // the key by which the old row is found again.
        taken_ = Neighbourhood{values.value(QStringLiteral("ILKODU")).toString(),
                               values.value(QStringLiteral("ILCEADI")).toString(),
                               values.value(QStringLiteral("MAHALE")).toString()};
        // The province goes first: its change refills the districts, and only then can the row's
        // district be found. A value missing from its list gives index -1, leaving that box
        // without a selection.
        province_->setCurrentIndex(province_->findData(taken_->province));
        district_->setCurrentIndex(district_->findText(taken_->district));
        name_->setText(taken_->name);
    }

    // Checks the fields in screen order and stops at the first empty one, with the focus put
    // there.
    void save() {
        if (province_->currentIndex() < 0)
            return refuse(QStringLiteral("İl kodu Boş"), province_);
        if (district_->currentText().isEmpty())
            return refuse(QStringLiteral("İlçe Girmelisiniz "), district_);
        if (name_->text().trimmed().isEmpty())
            return refuse(QStringLiteral("Açıklama Alanı Boş"), name_);
        // Raised again here because a save by F2 happens with the focus still in the name field,
        // before the focus-out handling has run.
        const Neighbourhood entry{province_->currentData().toString(), district_->currentText(),
                                  raiseLatinLetters(name_->text())};
        // On an error the fields and taken_ stay as they are, so the user can correct the entry
        // and save again.
        try {
            saveNeighbourhood(db_, entry, taken_);
        } catch (const db::DbError& error) {
            ctx_.prompter().warning(error.isDuplicateKey() ? QStringLiteral("Bu mahalle zaten kayıtlı.")
                                                           : error.message());
            return;
        }
        changed();
    }

    void remove() {
        if (!session::confirmDelete(ctx_.prompter()))
            return;
        try {
            // Deletes the row taken from the grid, whatever the fields say by now. With none taken
            // nothing is deleted, and the typed entry is just cleared.
            if (taken_)
                deleteNeighbourhood(db_, *taken_);
        } catch (const db::DbError& error) {
            ctx_.prompter().error(error.message());
            return;
        }
        changed();
    }

    // The grid is read again before the fields are cleared, so the new row shows in its sorted
    // place.
    void changed() {
        code_forms::reopenLookup(ctx_, QStringLiteral("Mahalle"));
        reload();
        startNewRow();
    }

    void refuse(const QString& message, QWidget* field) {
        ctx_.prompter().information(message);
        field->setFocus();
    }

    session::FormContext& ctx_;
    db::Database& db_;
    QComboBox* province_ = nullptr;
    QComboBox* district_ = nullptr;
    QLineEdit* name_ = nullptr;
    QTableView* grid_ = nullptr;
    code_forms::RowsModel* model_ = nullptr;
    // Empty while a new row is being typed.
    std::optional<Neighbourhood> taken_;
    bool exiting_ = false;
};

}  // namespace

QWidget* createNeighbourhoodForm(session::FormContext& ctx) {
    return new NeighbourhoodForm(ctx);
}

}  // namespace zitra::accounts
