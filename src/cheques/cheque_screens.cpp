/*
 * Builds two windows from declarations, a screen that pays or cancels one paper and a dialog that
 * picks a paper, and registers each under its class name. The screen finds a paper by its number,
 * asking a picker when several share it, and keeps the loaded row. That row goes with the typed
 * edits to the storing, paying and cancelling functions, whose ChequeStep answer decides the
 * message, the focus and whether the screen is emptied. Qt event handlers here catch their
 * exceptions, since none may pass through Qt's event loop.
 */
#include "cheques/cheque_screens.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <algorithm>

#include "browse/name_search.h"
#include "browse/rows_model.h"
#include "card_form/number_keys.h"
#include "cheques/load_first_guard.h"
#include "db/change_counter.h"
#include "db/db_error.h"
#include "format/date_text.h"
#include "format/masks.h"
#include "format/number_text.h"
#include "format/turkish_case.h"
#include "session/date_refusal.h"
#include "session/form_context.h"
#include "session/form_registry.h"
#include "session/lookup_items.h"
#include "text/source_text.h"
#include "ui/date_box.h"
#include "ui/field_keys.h"
#include "ui/guarded.h"
#include "ui/layout_builder.h"

namespace zitra::cheques {

namespace {

using format::kAmountMask;
using text::s;

// ---- the pickers ----

class ChequePickList : public QDialog {
  public:
    // The parameter is moved into declaration_ first, so the body reads only the member. The
    // list's columns are set before the model is built on them, and the first reload() comes last
    // because it needs both model and grid.
    ChequePickList(session::FormContext& ctx, ChequePickDeclaration declaration,
                   const ChequePickRequest& request)
        : ctx_(ctx), declaration_(std::move(declaration)), request_(request) {
        setObjectName(declaration_.className);
        setWindowTitle(declaration_.caption);
        list_.columns = declaration_.columns;
        model_ = new browse::RowsModel(list_, this);
        grid_ = new QTableView(this);
        grid_->setObjectName(QStringLiteral("liste"));
        grid_->setModel(model_);
        grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
        grid_->installEventFilter(this);
        ui::connect(grid_, &QTableView::doubleClicked, this, [this] { choose(); });

        auto* states = new QGroupBox(declaration_.stateCaption, this);
        states->setObjectName(QStringLiteral("sec"));
        auto* stateRow = new QHBoxLayout(states);
        auto* group = new QButtonGroup(states);
        for (int i = 0; i < declaration_.stateItems.size(); ++i) {
            auto* button = new QRadioButton(declaration_.stateItems[i], states);
            button->setObjectName(QStringLiteral("sec%1").arg(i));
            // The first button matches state_ = 0, with which the first reload() runs.
            button->setChecked(i == 0);
            // The button's id is its index in stateItems and is later used as an index into
            // stateValues, so the two lists must run parallel.
            group->addButton(button, i);
            stateRow->addWidget(button);
        }
        // idClicked comes from clicks and not from setChecked, so preselecting the first button
        // runs no query.
        ui::connect(group, &QButtonGroup::idClicked, this, [this](int id) {
            state_ = id;
            reload();
        });
        // A picker opened on the rows of one number shows them whatever their state.
        states->setVisible(request_.chequeNo.isEmpty());

        search_ = new QLineEdit(this);
        search_->setObjectName(QStringLiteral("Edit2"));
        search_->installEventFilter(this);
        searchKind_ = new QComboBox(this);
        searchKind_->setObjectName(QStringLiteral("aramaTuru"));
        // The item's data is the column name that search() compares with the profile's number
        // column; the visible text is only a caption.
        for (const auto& kind : declaration_.searchKinds) searchKind_->addItem(kind.first, kind.second);
        searchKind_->setVisible(!declaration_.searchKinds.isEmpty());
        ui::connect(search_, &QLineEdit::textChanged, this, [this] { search(); });

        auto* ok = new QPushButton(QStringLiteral("Tamam"), this);
        ok->setObjectName(QStringLiteral("Tamam"));
        ui::connect(ok, &QPushButton::clicked, this, [this] { choose(); });
        auto* cancel = new QPushButton(s("Vazgeç"), this);
        cancel->setObjectName(QStringLiteral("BitBtn2"));
        ui::connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

        ui::Column{ui::Row{states, declaration_.searchLabel, searchKind_, search_}, grid_,
                   ui::Row{ui::st, ok, cancel}}
            .attachTo(this);
        resize(900, 500);
        reload();
        search_->setFocus();
    }

    ~ChequePickList() override {
        // The model reads the declared columns, a member of this dialog: grid and model go first.
        search_->removeEventFilter(this);
        // Deleting the grid can still send it events. With the filters gone none of them enters
        // eventFilter() while the dialog is half torn down.
        grid_->removeEventFilter(this);
        // Left to the base class, the children would be deleted only after list_ is destroyed. An
        // explicitly deleted child leaves its parent's list, so it is not deleted twice.
        delete grid_;
        delete model_;
    }

    // Holds a row only after choose() found a current one; a cancelled dialog leaves it empty.
    std::optional<QVariantMap> chosen() const { return chosen_; }
    QTableView* grid() const { return grid_; }

  protected:
    // Watches the search box and the grid. Enter in either one chooses the current row, so a user
    // can type, see the list narrow and accept without leaving the box.
    bool eventFilter(QObject* watched, QEvent* event) override try {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (watched == search_ && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
                // The arrow key is used up by the change of focus: the current row moves only from
                // the next press on.
                grid_->setFocus();
                return true;
            }
            if (ui::isEnterKey(key)) {
                choose();
                return true;
            }
        }
        return QDialog::eventFilter(watched, event);
    } catch (...) {
        return ui::toldHandlerError(true);
    }

  private:
    // Writes each placeholder and its value in the same step, so a caller must add its own
    // conditions and values after this call. With two types the text is " WHERE SIRKOD = ? AND
    // FISTUR IN (?, ?)" and three values are appended; with no types only SIRKOD is tested.
    QString baseConditions(QVariantList& params) const {
        const ChequeProfile& profile = *declaration_.profile;
        QString sql = QStringLiteral(" WHERE SIRKOD = ?");
        params << ctx_.sirketBilgileri().SIRKOD;
        if (!profile.types.isEmpty()) {
            QStringList marks;
            for (double type : profile.types) {
                marks << QStringLiteral("?");
                params << type;
            }
            sql += QStringLiteral(" AND FISTUR IN (%1)").arg(marks.join(QStringLiteral(", ")));
        }
        return sql;
    }

    void showRows(std::vector<QVariantMap> rows, bool last) {
        model_->setRows(std::move(rows));
        // Of five rows, row 4 becomes current when last is set, otherwise row 0. An empty result
        // selects nothing.
        if (model_->rowCount() > 0)
            grid_->setCurrentIndex(model_->index(last ? model_->rowCount() - 1 : 0, 0));
    }

    // Queries afresh for the request or the chosen state; what stands in the search box plays no
    // part.
    void reload() {
        QVariantList params;
        QString sql =
            QStringLiteral("SELECT * FROM `%1`").arg(declaration_.profile->table) + baseConditions(params);
        // A requested number takes precedence over the state. Without one, an empty state value
        // adds no TIP condition, which is how a choice can list every state.
        if (!request_.chequeNo.isEmpty()) {
            sql += QStringLiteral(" AND `%1` = ?").arg(declaration_.profile->number);
            params << request_.chequeNo;
        } else if (!declaration_.stateValues.value(state_).isEmpty()) {
            sql += QStringLiteral(" AND TIP = ?");
            params << declaration_.stateValues.value(state_);
        }
        sql += QStringLiteral(" ORDER BY `%1`, FISNO").arg(declaration_.order);
        // With exactSearch the list opens on its last row in the declared order, otherwise on its
        // first.
        showRows(db().rows(sql, params), declaration_.exactSearch);
    }

    // Runs on every change of the text. With exactSearch it only moves the current row to the
    // first one whose number equals the whole text, leaving it where it was when none does;
    // otherwise it queries the table again.
    void search() {
        const QString text = search_->text();
        if (declaration_.exactSearch) {
            for (int row = 0; row < model_->rowCount(); ++row) {
                if (model_->rows()[row].value(declaration_.profile->number).toString() == text) {
                    grid_->setCurrentIndex(model_->index(row, 0));
                    return;
                }
            }
            return;
        }
        // The waiting cheques whose chosen column holds the typed text, typed in capitals.
        const QString upper = format::toUpperTurkish(text);
        // setText() emits textChanged, which calls search() again with the capitals, and that
        // inner call runs the query. Returning here keeps it from running twice, and the second
        // pass finds the text unchanged, so the calls end.
        if (upper != text) {
            search_->setText(upper);
            return;
        }
        QVariantList params;
        // A column name cannot be bound as a value, so only the number column or FIRADI can reach
        // the query. A combo without entries has no data and falls to FIRADI.
        const QString column = searchKind_->currentData().toString() == declaration_.profile->number
                                   ? declaration_.profile->number
                                   : QStringLiteral("FIRADI");
        const browse::SearchTerm term = browse::searchTerm(declaration_.profile->table, {}, {column}, text);
        // baseConditions() fills params while this text is built, and the search term's values are
        // added afterwards, matching the order of the placeholders. TIP is a literal and takes no
        // value.
        QString sql = QStringLiteral("SELECT * FROM `%1`").arg(declaration_.profile->table) +
                      baseConditions(params) + QStringLiteral(" AND TIP = 'B' AND ") + term.condition +
                      QStringLiteral(" ORDER BY `%1`, FISNO").arg(declaration_.order);
        params << term.params;
        showRows(db().rows(sql, params), false);
    }

    // The grid shows the model without a proxy, so the view's row number is also the index into
    // rows(). The row is copied before the dialog closes; with no current row the dialog stays
    // open.
    void choose() {
        if (!grid_->currentIndex().isValid())
            return;
        chosen_ = model_->rows()[grid_->currentIndex().row()];
        accept();
    }

    db::Database& db() const { return *ctx_.database(); }

    session::FormContext& ctx_;
    ChequePickDeclaration declaration_;
    ChequePickRequest request_;
    // Must live as long as model_, which is built on it.
    browse::BrowseDeclaration list_;
    browse::RowsModel* model_;
    QTableView* grid_;
    QLineEdit* search_;
    QComboBox* searchKind_;
    int state_ = 0;
    std::optional<QVariantMap> chosen_;
};

// ---- the screens ----

bool isDateColumn(const QString& column) {
    // addField() makes a date box for just these columns. TAHSILTARIHI has to stay among them,
    // because dateTyped() casts that field to a DateBox without checking.
    return column == QLatin1String("FISTAR") || column == QLatin1String("VADETARIHI") ||
           column == QLatin1String("TAHSILTARIHI") || column == QLatin1String("IADETARIHI");
}

// Decides three things together: the key handling of an editable field, its display and whether
// edits() parses it. The papers' own numbers, CEKNO and SENETNO, are not listed and stay text.
bool isNumberColumn(const QString& column) {
    static const QStringList numbers{QStringLiteral("MAKBUZNO"), QStringLiteral("FISNO"),
                                     QStringLiteral("FIRKOD"),   QStringLiteral("BANKAKODU"),
                                     QStringLiteral("TUTAR"),    QStringLiteral("DOVIZTUTAR")};
    return numbers.contains(column);
}

// What a field holds as typed: a date box's digits with their dots, empty while it holds no date.
QString typedIn(const QLineEdit* edit) {
    if (const auto* box = qobject_cast<const ui::DateBox*>(edit))
        return box->typedText();
    return edit->text().trimmed();
}

// TUTAR and DOVIZTUTAR are number columns as well, so their two-decimal format must be tested
// before the general one. A null is shown as an empty field rather than as 0.
QString shownText(const QString& column, const QVariant& value) {
    if (value.isNull())
        return {};
    if (isDateColumn(column))
        return format::formatDate(value.toDate());
    if (column == QLatin1String("TUTAR") || column == QLatin1String("DOVIZTUTAR"))
        return format::formatNumber(value.toDouble(), 2, false);
    if (isNumberColumn(column))
        return format::formatGeneral(value.toDouble());
    return value.toString();
}

// The screen is empty, has a number waiting or has a paper loaded. loaded_ is set only by
// display(); closeCheque() empties everything, and pickFromList() leaves a number that Enter then
// loads.
class ChequeScreen : public QWidget {
  public:
    ChequeScreen(session::FormContext& ctx, ChequeScreenDeclaration declaration, QString handedNumber)
        : ctx_(ctx), declaration_(std::move(declaration)), handed_(std::move(handedNumber)) {
        setObjectName(declaration_.className);
        setWindowTitle(declaration_.caption);
        // The window deletes itself when closed, which is why the registry's factory can create it
        // with a bare new.
        setAttribute(Qt::WA_DeleteOnClose);
        number_ = new QLineEdit(this);
        number_->setObjectName(declaration_.numberEdit);
        number_->setMaxLength(20);
        card_form::installNumberKeys(number_, ctx_.prompter());
        // Qt calls the filter installed last first, so the screen sees Enter before any filter set
        // by installNumberKeys.
        number_->installEventFilter(this);

        auto* fields = new QWidget(this);
        auto* form = new QFormLayout(fields);
        form->addRow(declaration_.numberCaption, number_);
        for (const ChequeField& field : declaration_.fields) addField(form, field);
        // The field's own caption is null here, so declaration_.dateCaption must not be empty:
        // addField() would otherwise pass the null pointer to s().
        date_ = addField(form, {"TAHSILTARIHI", nullptr, "DBDateEdit1"}, declaration_.dateCaption);
        if (declaration_.cashBox) {
            cashBox_ = new QComboBox(this);
            cashBox_->setObjectName(QStringLiteral("DBLookupComboBox1"));
            // The blank entry with code 0 stands for no cash box. It is what closeCheque() returns
            // to and what showRow() falls back on for an unknown code, and a profile that requires
            // a cash box wants a code above 0.
            cashBox_->addItem(QString(), 0.0);
            for (const auto& [code, name] : session::lookupItems(
                     ctx_, QStringLiteral("KASATANIMD"), QStringLiteral("KODU"), QStringLiteral("ADI")))
                cashBox_->addItem(name, code.toDouble());
            cashBox_->installEventFilter(this);
            form->addRow(s("Kasa Adı"), cashBox_);
        }
        QWidget* returns = nullptr;
        if (declaration_.returnGroup) {
            returns = new QGroupBox(s("Çek Durumu"), this);
            auto* returnForm = new QFormLayout(returns);
            state_ = new QComboBox(returns);
            state_->setObjectName(QStringLiteral("DBComboBox1"));
            // Editable so that showRow() can put in whatever DURUM the row holds; a fixed list
            // would ignore a text other than IADE.
            state_->setEditable(true);
            state_->addItem(QStringLiteral("IADE"));
            state_->setCurrentIndex(-1);
            state_->installEventFilter(this);
            returnForm->addRow(QStringLiteral("Durumu"), state_);
            returnDate_ = optionalDate(QStringLiteral("DBDateEdit5"), returns);
            returnDate_->installEventFilter(this);
            // This box does not come from addField(), so it is added by hand. Without the entry it
            // would be neither shown, cleared, read nor guarded with the rest.
            edits_.push_back({QStringLiteral("IADETARIHI"), returnDate_});
            returnForm->addRow(s("İade Tarihi"), returnDate_);
        }

        auto* payButton =
            button(declaration_.payText, QStringLiteral("dxButton1"), Qt::Key_F2, [this] { this->pay(); });
        auto* cancelButton = button(declaration_.cancelText, QStringLiteral("dxButton2"), Qt::Key_F3,
                                    [this] { cancelPayment(); });
        auto* listButton =
            button(declaration_.listText, declaration_.listButton, Qt::Key_F9, [this] { pickFromList(); });
        auto* newButton =
            button(QStringLiteral("Yeni"), declaration_.newButton, Qt::Key_F1, [this] { startNew(); });
        auto* closeButton =
            button(s("Çıkış"), QStringLiteral("dxButton7"), Qt::Key_Escape, [this] { close(); });
        auto* buttons = new QWidget(this);
        ui::Row{newButton, payButton, cancelButton, listButton, closeButton, ui::st}.attachTo(buttons);
        if (returns)
            ui::Column{fields, returns, buttons}.attachTo(this);
        else
            ui::Column{fields, buttons}.attachTo(this);
        // Nothing is edited before a cheque is loaded.
        QList<QWidget*> guarded;
        // Gathered after the last field is made, since edits_ is complete only now. The number box
        // is left out: it has to accept typing for a paper to be loaded at all.
        for (const auto& [column, edit] : edits_) guarded << edit;
        for (QWidget* box : {static_cast<QWidget*>(cashBox_), static_cast<QWidget*>(state_)})
            if (box)
                guarded << box;
        tellUntilLoaded(
            this, guarded, [this] { return loaded_; }, [this] { needNumber(); });
        resize(700, 520);
    }

  protected:
    // Closed after a write whose commit went unanswered: the user is told whether it stands.
    void closeEvent(QCloseEvent* event) override try {
        // The paper is read again by its key and compared with the write that got no answer. The
        // user is told only if that write stands; a failed read is reported and does not keep the
        // window from closing.
        if (loaded_ && cheque_.unanswered) {
            try {
                const auto stored = chequeByKey(db(), *declaration_.profile, company(), cheque_.key);
                if (stored && unansweredWriteStands(*declaration_.profile, *stored, cheque_))
                    ctx_.prompter().information(db::savedAlreadyMessage());
            } catch (const db::DbError& error) {
                ctx_.prompter().error(error.message());
            }
            // Cleared so that a further close event does not ask the database again.
            cheque_.unanswered.reset();
        }
        QWidget::closeEvent(event);
    } catch (...) {
        ui::tellCurrentException();
    }

    void showEvent(QShowEvent* event) override try {
        QWidget::showEvent(event);
        // Qt sends a show event each time the window is shown again. The flag lets only the first
        // one empty the screen, so a loaded paper survives hiding and showing. The handed number
        // is set after closeCheque(), which clears the number box.
        if (!shown_) {
            shown_ = true;
            closeCheque();
            // A statement's line hands its paper number in; nothing is loaded before Enter.
            number_->setText(handed_);
        }
    } catch (...) {
        ui::tellCurrentException();
    }

    // Gives Enter its meaning by field: the number loads, the date stores or pays, the cash box
    // pays, and the state and return date hand the focus to each other.
    bool eventFilter(QObject* watched, QEvent* event) override try {
        if (event->type() != QEvent::KeyPress)
            return QWidget::eventFilter(watched, event);
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!ui::isEnterKey(key))
            return QWidget::eventFilter(watched, event);
        if (watched == number_) {
            loadTyped();
            return true;
        }
        if (watched == date_) {
            dateEntered();
            return true;
        }
        if (watched == cashBox_) {
            pay();
            return true;
        }
        // state_ and returnDate_ are null without the return group. The watched object never is,
        // so the comparison fails before either pointer is used.
        if (watched == state_ && !state_->currentText().isEmpty()) {
            returnDate_->setFocus();
            return true;
        }
        if (watched == returnDate_) {
            state_->setFocus();
            return true;
        }
        return QWidget::eventFilter(watched, event);
    } catch (...) {
        return ui::toldHandlerError(true);
    }

    // Receives the keys that the focused field did not take. A key counts only without modifiers,
    // so Shift+F2 does not pay. The loop ends right after run(), which may close the window.
    void keyPressEvent(QKeyEvent* event) override try {
        for (const auto& [key, run] : keys_) {
            if (event->key() == key && event->modifiers() == Qt::NoModifier) {
                run();
                return;
            }
        }
        QWidget::keyPressEvent(event);
    } catch (...) {
        ui::tellCurrentException();
    }

  private:
    // A paper's date that may stay empty (not collected yet, never returned), refused with the window's
    // message when it is no date.
    ui::DateBox* optionalDate(const QString& name, QWidget* parent) {
        auto* box = session::dateBox(ctx_.prompter(), name, {}, parent);
        box->setEmptyAllowed(true);
        box->clear();
        return box;
    }

    // Each field made here joins edits_, the one list used for showing, clearing and reading the
    // fields.
    QLineEdit* addField(QFormLayout* form, const ChequeField& field, const QString& caption = {}) {
        const QString column = QString::fromLatin1(field.column);
        const QString name = QString::fromLatin1(field.name);
        QLineEdit* edit = isDateColumn(column) ? optionalDate(name, this) : new QLineEdit(this);
        edit->setObjectName(name);
        const bool editable = declaration_.profile->editable.contains(column);
        // Read-only follows the same profile list that edits() filters by, so a field that cannot
        // be typed in is not sent to be stored either.
        edit->setReadOnly(!editable);
        if (editable && isNumberColumn(column))
            card_form::installNumberKeys(edit, ctx_.prompter());
        edit->installEventFilter(this);
        form->addRow(caption.isEmpty() ? s(field.caption) : caption, edit);
        edits_.push_back({column, edit});
        return edit;
    }

    QPushButton* button(const QString& text, const QString& name, Qt::Key key, std::function<void()> run) {
        auto* button = new QPushButton(text, this);
        button->setObjectName(name);
        // The click handler takes a copy of run and the shortcut table then takes the original.
        // The move has to come second, or the button would be connected to an empty function.
        ui::connect(button, &QPushButton::clicked, this, run);
        keys_.emplace_back(key, std::move(run));
        return button;
    }

    db::Database& db() const { return *ctx_.database(); }
    const QString& company() const { return ctx_.sirketBilgileri().SIRKOD; }

    void needNumber() {
        ctx_.prompter().information(declaration_.needNumber);
        number_->setFocus();
    }

    // Dropping cheque_ also drops the note of an unanswered write, so callers that need to tell
    // the user about one do so first. The chosen row goes too, and the next number is looked up
    // afresh.
    void closeCheque() {
        loaded_ = false;
        cheque_ = {};
        for (const auto& [column, edit] : edits_) edit->clear();
        if (state_)
            state_->setCurrentIndex(-1);
        if (cashBox_)
            cashBox_->setCurrentIndex(0);
        number_->clear();
        picked_.reset();
        number_->setFocus();
    }

    // A row loaded: what the window's writes compare the stored row with.
    void display(const QVariantMap& row) {
        // The only place where a newly read paper replaces cheque_. To redraw fields alone use
        // showRow(), which leaves the row used for comparison untouched.
        cheque_ = loadedCheque(*declaration_.profile, row);
        loaded_ = true;
        showRow(row);
    }

    void showRow(const QVariantMap& row) {
        for (const auto& [column, edit] : edits_) edit->setText(shownText(column, row.value(column)));
        if (state_)
            state_->setCurrentText(row.value(QStringLiteral("DURUM")).toString());
        // findData() gives -1 for a code the list does not have, and max() turns that into 0, the
        // blank entry. A null KASAKODU reads as 0 and also ends there.
        if (cashBox_)
            cashBox_->setCurrentIndex(
                std::max(0, cashBox_->findData(row.value(QStringLiteral("KASAKODU")).toDouble())));
    }

    // A typed number: one row is loaded, several open the picker on them, none is reported.
    void loadTyped() {
        const QString typed = number_->text().trimmed();
        if (typed.isEmpty())
            return;
        std::optional<QVariantMap> row;
        const QString& numberColumn = declaration_.profile->number;
        // The chosen row counts only while the box still holds its number. If the user picks 100
        // and then types 101, the number is looked up instead. Reading by key keeps a number
        // shared by several papers from opening the picker a second time.
        if (picked_ && picked_->value(numberColumn).toString() == typed) {
            row = chequeByKey(db(), *declaration_.profile, company(),
                              chequeKey(*declaration_.profile, *picked_));
        } else {
            const std::vector<QVariantMap> rows =
                chequesNumbered(db(), *declaration_.profile, company(), typed);
            if (rows.size() == 1)
                row = rows.front();
            else if (rows.size() > 1) {
                // A declaration without a numberPickerClass uses its ordinary picker; the request
                // narrows it to the typed number.
                const auto picked = ctx_.pickers().pick(declaration_.numberPickerClass.isEmpty()
                                                            ? declaration_.pickerClass
                                                            : declaration_.numberPickerClass,
                                                        ChequePickRequest{typed});
                if (!picked)
                    return;  // the user closed the list: nothing chosen
                // The chosen row as it stands now, whole.
                row = chequeByKey(db(), *declaration_.profile, company(),
                                  chequeKey(*declaration_.profile, *picked));
            }
        }
        // Empty when no paper has the number, and also when the chosen one was gone by the time it
        // was read again.
        if (!row) {
            ctx_.prompter().information(declaration_.notFound);
            number_->setFocus();
            return;
        }
        display(*row);
        number_->setText(row->value(numberColumn).toString());
        date_->setFocus();
    }

    // Collects what may be stored. Read-only fields are skipped, while DURUM and KASAKODU are
    // added whenever their boxes exist, without asking the profile's editable list.
    QVariantMap edits() const {
        QVariantMap values;
        for (const auto& [column, edit] : edits_) {
            if (!declaration_.profile->editable.contains(column))
                continue;
            const QString text = typedIn(edit);
            if (const auto* box = qobject_cast<const ui::DateBox*>(edit)) {
                // The box holds a date or none: a text that is no date was refused as it was left.
                const QDate date = box->date();
                // An emptied date goes in as a null of type QDate, so the column is present in the
                // map and its old date can be cleared.
                values.insert(column,
                              date.isValid() ? QVariant(date) : QVariant(QMetaType::fromType<QDate>()));
            } else if (isNumberColumn(column)) {
                // A number has three outcomes: text that parses gives its value, an empty field
                // gives 0, and anything else, such as "abc", leaves the column out of the map.
                if (const auto number = format::parseNumber(text))
                    values.insert(column, *number);
                else if (text.isEmpty())
                    values.insert(column, 0.0);
            } else {
                values.insert(column, edit->text());
            }
        }
        if (state_)
            values.insert(QStringLiteral("DURUM"), state_->currentText());
        if (cashBox_)
            values.insert(QStringLiteral("KASAKODU"), cashBox_->currentData().toDouble());
        return values;
    }

    // Runs a step; a database failure is shown and the cheque stays as it was.
    std::optional<ChequeStep> run(const std::function<ChequeStep()>& step) {
        // Only database errors stop here; others go on to the caller. An empty result means the
        // user has already been told, so callers simply return.
        try {
            return step();
        } catch (const db::DbError& error) {
            ctx_.prompter().error(QString::fromStdString(error.what()));
            return std::nullopt;
        }
    }

    // The unchecked cast relies on addField() having made this field a DateBox.
    bool dateTyped() const { return static_cast<const ui::DateBox*>(date_)->date().isValid(); }

    // Enter in the date field. With a date it pays at once or stores the edits and moves on, as
    // declared; without one it still stores the other edits and stays in the field.
    void dateEntered() {
        if (!loaded_) {
            needNumber();
            return;
        }
        if (typedIn(date_).isEmpty()) {
            if (declaration_.emptyDateWarnsFirst)
                ctx_.prompter().information(s("Tahsil Tarihi Girmelisiniz"));
            // The emptyDate message follows only a successful store, since storeEdits() has
            // already reported a failure.
            if (storeEdits())
                ctx_.prompter().information(declaration_.emptyDate);
            date_->setFocus();
            return;
        }
        // No store comes first here: pay() sends the same edits along with the payment.
        if (declaration_.dateEnterPays) {
            pay();
            return;
        }
        if (!storeEdits())
            return;
        showRow(cheque_.row);
        if (cashBox_)
            cashBox_->setFocus();
        else if (state_)
            state_->setFocus();
    }

    // The edits stored with the state untouched; false, once told, when nothing was stored.
    bool storeEdits() {
        const auto step = run(
            [this] { return storeChequeEdits(db(), *declaration_.profile, company(), cheque_, edits()); });
        if (!step)
            return false;
        // A stale paper stays on the screen with what was typed, while one that no longer exists
        // is closed, as there is nothing left to store it to.
        if (*step == ChequeStep::Stale) {
            refuseStale();
            return false;
        }
        if (*step == ChequeStep::NotFound) {
            ctx_.prompter().information(declaration_.notFound);
            closeCheque();
            return false;
        }
        return true;
    }

    // The tests run from cheap to costly: a loaded paper, its state if declared, a date, and only
    // then the database.
    void pay() {
        if (!loaded_) {
            if (!declaration_.payWithoutNumber.isEmpty() && number_->text().trimmed().isEmpty()) {
                ctx_.prompter().information(declaration_.payWithoutNumber);
                number_->setFocus();
                return;
            }
            needNumber();
            return;
        }
        // Any TIP but "B" counts as done, so both "T" and "I" are refused. stateBeforeDate settles
        // only which message comes first: a paid paper with an empty date gets the already-done
        // message with it and the date message without it. payCheque can still answer AlreadyDone.
        const bool paid = cheque_.row.value(QStringLiteral("TIP")).toString() != QLatin1String("B");
        if (declaration_.stateBeforeDate && paid) {
            refusePaid();
            return;
        }
        if (!dateTyped()) {
            ctx_.prompter().information(s("Tahsil Tarihini Boş Bıraktınız"));
            date_->setFocus();
            return;
        }
        const auto step = run([this] {
            return payCheque(db(), *declaration_.profile, company(), cheque_, edits(),
                             ctx_.sirketBilgileri().UserName);
        });
        if (!step)
            return;
        // Stale, AlreadyDone, NoCashBox and NoDate keep the paper and the typed text so the user
        // can correct and retry; SavedAlready, NotFound and success empty the screen.
        switch (*step) {
            case ChequeStep::Stale:
                refuseStale();
                return;
            case ChequeStep::SavedAlready:
                ctx_.prompter().information(db::savedAlreadyMessage());
                closeCheque();
                return;
            case ChequeStep::AlreadyDone:
                refusePaid();
                return;
            case ChequeStep::NotFound:
                ctx_.prompter().information(declaration_.notFound);
                closeCheque();
                return;
            case ChequeStep::NoCashBox:
                ctx_.prompter().information(declaration_.noCashBox);
                // Needs a declaration with cashBox set wherever the profile has cashBoxRequired,
                // because the pointer is null otherwise.
                cashBox_->setFocus();
                return;
            case ChequeStep::NoDate:
                ctx_.prompter().information(s("Tahsil Tarihini Boş Bıraktınız"));
                date_->setFocus();
                return;
            // Every step without its own case is taken as success, so a new ChequeStep that means
            // a refusal needs a case above.
            default:
                closeCheque();
        }
    }

    // Another window changed the paper: nothing was written, and what was typed stays on the screen.
    void refuseStale() { ctx_.prompter().warning(db::staleWindowMessage(), db::staleWindowTitle()); }

    void refusePaid() {
        ctx_.prompter().information(declaration_.alreadyDoneMessage);
        number_->setFocus();
    }

    // Only a paper with TIP "T" is asked about and written. For another one, say "B", nothing is
    // written: the screen is emptied if cancelOfUnpaidClears is set and left alone if not.
    void cancelPayment() {
        if (!loaded_) {
            needNumber();
            return;
        }
        // The state shown may be old; the cancellation tests it again on the locked row.
        if (cheque_.row.value(QStringLiteral("TIP")).toString() == QLatin1String("T")) {
            if (ctx_.prompter().question(declaration_.cancelQuestion,
                                         session::Answer::Yes | session::Answer::No, session::Answer::Yes,
                                         QStringLiteral("Dikkat")) != session::Answer::Yes)
                return;
            const auto step = run([this] {
                return cancelChequePayment(db(), *declaration_.profile, company(), cheque_, edits());
            });
            if (!step)
                return;
            if (*step == ChequeStep::Stale) {
                refuseStale();
                return;
            }
            // After the message this goes on to closeCheque() just as a success does.
            if (*step == ChequeStep::SavedAlready)
                ctx_.prompter().information(db::savedAlreadyMessage());
        } else if (!declaration_.cancelOfUnpaidClears) {
            return;
        }
        closeCheque();
    }

    void pickFromList() {
        // Happens before the picker opens, so with this setting a user who leaves the list without
        // choosing is left with an empty screen.
        if (declaration_.listEmptiesNumber)
            closeCheque();
        const std::optional<QVariantMap> row =
            ctx_.pickers().pick(declaration_.pickerClass, ChequePickRequest{});
        if (row) {
            // A list that hands back the row's whole key names that very paper; one that hands back its
            // number alone leaves the number to be looked up.
            bool keyed = true;
            for (const QString& column : declaration_.profile->keyColumns)
                keyed = keyed && row->contains(column);
            // A row lacking even one key column is not kept, since chequeKey() could not name the
            // paper from it; loadTyped() then searches by number.
            picked_ = keyed ? row : std::nullopt;
            // The number box is about to name another paper. Until Enter loads it, paying or
            // cancelling must not act on the one loaded before.
            loaded_ = false;
            number_->setText(row->value(declaration_.profile->number).toString());
        }
        number_->setFocus();
    }

    void startNew() {
        if (declaration_.newNeedsNumber && number_->text().trimmed().isEmpty()) {
            ctx_.prompter().information(declaration_.needNumber);
            number_->setFocus();
            return;
        }
        closeCheque();
    }

    session::FormContext& ctx_;
    ChequeScreenDeclaration declaration_;
    QString handed_;
    QLineEdit* number_;
    QLineEdit* date_ = nullptr;
    QComboBox* state_ = nullptr;
    QComboBox* cashBox_ = nullptr;
    QLineEdit* returnDate_ = nullptr;
    // The boxes belong to their Qt parents; these are plain pointers beside the column each one
    // shows.
    std::vector<std::pair<QString, QLineEdit*>> edits_;
    std::vector<std::pair<Qt::Key, std::function<void()>>> keys_;
    bool shown_ = false;
    bool loaded_ = false;
    LoadedCheque cheque_;
    std::optional<QVariantMap> picked_;
};

}  // namespace

// A null request and one without BNO both give an empty text, and the screen then opens with no
// number.
QString handedPaperNumber(const QVariantMap* request) {
    if (request)
        return request->value(QStringLiteral("BNO")).toString();
    return {};
}

// The lambda keeps its own copy of the declaration, so the caller's may go away. The profile is
// held by pointer and is not copied with it: it must outlive the registry's use of the form.
void registerChequeScreen(session::FormRegistry& registry, const ChequeScreenDeclaration& screen) {
    registry.registerForm<QVariantMap>(
        screen.className, [screen](session::FormContext& ctx, const QVariantMap* request) -> QWidget* {
            return new ChequeScreen(ctx, screen, handedPaperNumber(request));
        });
}

// The dialog lives on the stack for one run, and chosen() returns a copy, so the row outlasts it.
// A dialog that was not accepted gives an empty result, which callers take as nothing chosen.
void registerChequePicker(session::FormRegistry& registry, const ChequePickDeclaration& picker) {
    registry.registerPicker<ChequePickRequest>(
        picker.className,
        [picker](session::FormContext& ctx, const ChequePickRequest* request) -> std::optional<QVariantMap> {
            ChequePickList list(ctx, picker, session::orEmpty(request));
            if (ctx.dialogs().run(list) != QDialog::Accepted)
                return std::nullopt;
            return list.chosen();
        });
}

}  // namespace zitra::cheques
