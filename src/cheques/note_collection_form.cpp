// "Müsteri Senet  Tahsilatı  Girişi" and "Firma Senet Ödeme": a customer note found by its number collected
// in parts, an own note paid in parts, either returned.
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <algorithm>

#include "card_form/invalid_number.h"
#include "card_form/number_keys.h"
#include "cheques/cheque_forms.h"
#include "cheques/cheque_screens.h"
#include "cheques/load_first_guard.h"
#include "cheques/note_collection.h"
#include "db/change_counter.h"
#include "db/column_widths.h"
#include "db/db_error.h"
#include "format/date_text.h"
#include "format/number_text.h"
#include "money/rounding.h"
#include "session/date_refusal.h"
#include "session/form_context.h"
#include "session/form_registry.h"
#include "session/lookup_items.h"
#include "text/source_text.h"
#include "ui/date_box.h"
#include "ui/field_keys.h"
#include "ui/guarded.h"
#include "ui/layout_builder.h"
#include "ui/text_limit.h"

namespace zitra::cheques {

namespace {

using receipt_slip::SlipOutcome;
using text::s;

// Shared by the load guard, the take button and the save, so each attempt to work without a note
// gets the same answer and is sent back to the number box.
const QString kNeedNoteNumber = QStringLiteral("Senet No Girmelisiniz");

// Gives two decimals to amounts in the grid and the boxes. gridParts later parses this text back,
// so its comparison with the stored amount has to allow for the decimals dropped here.
QString amountText(const QVariant& value) {
    return format::formatNumber(value.toDouble(), 2, false);
}

// What tells the customer notes' collection and the own notes' payment apart.
struct NoteWindow {
    // The class name becomes the window's object name and is also the key it is registered under,
    // so both follow from this one field.
    const char* className;
    const char* caption;
    const char* noteGroup;
    const char* collectedCaption;  // the box of ALINAN
    const char* partGroup;
    const char* partAmountCaption;
    const char* listPicker;    // "Senet Listesi"
    // Has to match the class name under which registerNoteWindow registers the picker, since
    // load() opens it by this name.
    const char* numberPicker;  // the notes one number several carry
    // Held by reference and handed to each load, save and delete call, so one form class works on
    // either kind of note. The book must outlive the windows that use it.
    const NoteBook& book;
    bool editsDescription;  // "Açıklama" and Enter walking the state group
};

// Loads one note by its number, shows it with its parts in a grid, and hands what was typed to the
// functions of note_collection.h. Control runs from load() to show(), then through takeEntry() or
// edits in the grid to save(), which empties the window once it succeeds. The grid rows are the
// stored parts followed by the parts taken now, and row numbers are turned into indexes on that
// footing. The loaded guard travels through saving, deleting and closing, so that a repeated save
// can recognise what an earlier one wrote.
class NoteCollectionForm : public QWidget {
  public:
    // The boxes are built first and clear() runs near the end, because it touches nearly all of
    // them through pointers that have no value until then. The handed number is set after clear(),
    // which would otherwise wipe it.
    NoteCollectionForm(session::FormContext& ctx, const NoteWindow& kind, const QString& handedNumber)
        : ctx_(ctx), kind_(kind) {
        setObjectName(s(kind.className));
        setWindowTitle(s(kind.caption));
        // Closing destroys the window, so the code that created it must not keep using the pointer
        // afterwards.
        setAttribute(Qt::WA_DeleteOnClose);
        number_ = edit("Edit2");
        number_->setMaxLength(20);
        card_form::installNumberKeys(number_, ctx_.prompter());
        ui::showFocusInNavy(number_);
        ui::onEnter(number_, [this] { load(); });

        auto* noteBox = new QGroupBox(s(kind.noteGroup), this);
        auto* noteForm = new QFormLayout(noteBox);
        noteForm->addRow(s("Senet No"), number_);
        for (const auto& [column, caption, name] : kShownNote) {
            QLineEdit* box = edit(name);
            box->setReadOnly(true);
            // Only the ALINAN row takes its caption from the window kind, "Tahsil" for a
            // collection and "Ödenen" for a payment. The other rows use the caption in kShownNote.
            noteForm->addRow(qstrcmp(column, "ALINAN") == 0 ? s(kind.collectedCaption) : s(caption), box);
            // Stored beside its column name, so that show() can fill the box from the note and
            // showTotals() can find it again.
            noteBoxes_.emplace_back(s(column), box);
        }
        name_ = edit("DBEdit10");
        // The limit is read from the database column, so the name typed here is held to the width
        // of the field it will be saved into.
        ui::limitTextLength(name_, db::columnWidth(*ctx_.database(), s("senetdetay"), s("FIRADI")));
        noteForm->addRow(s("Cari Ünvanı"), name_);
        collectedOn_ = date("DBDateEdit1");
        noteForm->addRow(s("Tahsil Tarihi"), collectedOn_);
        ui::onKey(number_, Qt::Key_Right, [this] { collectedOn_->setFocus(); });
        if (kind.editsDescription) {
            description_ = new QPlainTextEdit(this);
            description_->setObjectName(s("DBMemo1"));
            noteForm->addRow(s("Açıklama"), description_);
        }

        auto* stateBox = new QGroupBox(s("Senet Durumu"), this);
        auto* stateForm = new QFormLayout(stateBox);
        status_ = new QComboBox(stateBox);
        status_->setObjectName(s("DBComboBox1"));
        // Editable because a note may carry a status that is not among the four choices. "İADE
        // İSLEMİ İPTAL", which takes a return back, is one such text and has to be typed.
        status_->setEditable(true);
        status_->addItems({s("KARŞILIĞI YOK"), s("ÖDEMİYOR"), s("İADE"), s("İPTAL")});
        status_->setCurrentIndex(-1);
        stateForm->addRow(s("Durumu"), status_);
        returnDate_ = date("DBDateEdit5");
        stateForm->addRow(s("İade Tarihi"), returnDate_);
        if (kind.editsDescription) {
            // Enter moves on to the return date only when a status is given; with an empty status
            // the focus stays where it is.
            ui::onEnter(status_, [this] {
                if (!status_->currentText().isEmpty())
                    returnDate_->setFocus();
            });
            ui::onEnter(returnDate_, [this] { status_->setFocus(); });
        }

        auto* partBox = new QGroupBox(s(kind.partGroup), this);
        auto* partForm = new QFormLayout(partBox);
        partNumber_ = edit("DBEdit14");
        partNumber_->setReadOnly(true);
        partForm->addRow(s("Senet No"), partNumber_);
        partAmount_ = edit("DBEdit15");
        card_form::installNumberKeys(partAmount_, ctx_.prompter());
        partForm->addRow(s(kind.partAmountCaption), partAmount_);
        partDate_ = date("DBDateEdit4");
        partForm->addRow(s("Tarih"), partDate_);
        representative_ = choice("rxdb", s("SATICID"));
        partForm->addRow(s("Müşteri Temsilcisi"), representative_);
        cashBox_ = choice("RxDBLookupCombo1", s("KASATANIMD"));
        partForm->addRow(s("Kasa  Adı"), cashBox_);

        parts_ = new QTableWidget(0, 5, this);
        parts_->setObjectName(s("DBGrid2"));
        parts_->setHorizontalHeaderLabels(
            {s("Senet No"), s("Cari Kodu"), s("Cari Adı"), s("Tutar"), s("Tahsil Tarihi")});
        // A part's amount and date are changed in place in the grid; the other cells are the note's.
        parts_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                QAbstractItemView::AnyKeyPressed);
        parts_->setSelectionBehavior(QAbstractItemView::SelectRows);
        ui::onKey(parts_, Qt::Key_Delete, [this] { deletePart(); });
        // The signal also fires while the program itself fills cells, so showing_ keeps the totals
        // from being worked out on half-built rows. Only edits made by the user reach showTotals()
        // here.
        ui::connect(parts_, &QTableWidget::itemChanged, this, [this] {
            if (!showing_)
                showTotals();
        });

        auto* save = button("dxButton4", s("Kaydet"), [this] { this->save(); });
        auto* take = button("dxButton2", s("Parçalı Tahsil Et"), [this] { takeEntry(); });
        auto* list = button("dxButton6", s("Senet Listesi"), [this] { pickFromList(); });
        auto* close = button("dxButton7", s("Çıkış"), [this] { leave(); });
        ui::chainFields({partNumber_, partAmount_, partDate_, representative_, cashBox_, take},
                        ui::ChainKeys::EnterArrows);
        // Only a warning: a date before the note's own date can still be taken as far as this
        // check goes.
        ui::onLeave(partDate_, [this] { warnEarlyDate(); });

        auto* buttons = new QWidget(this);
        ui::Row{save, take, list, ui::st, close}.attachTo(buttons);
        ui::Column{ui::Row{noteBox, ui::Column{stateBox, partBox}}, parts_, buttons}.attachTo(this);
        // Nothing is typed before a note is loaded.
        tellUntilLoaded(
            this, {name_, collectedOn_, partAmount_, partDate_, representative_, cashBox_},
            [this] { return loaded_; },
            [this] {
                ctx_.prompter().information(kNeedNoteNumber);
                number_->setFocus();
            });
        resize(900, 620);
        // Puts the window in its unloaded state, which the guards in save(), takeEntry() and
        // leave() test through loaded_.
        clear();
        // A statement's line hands its note number in; nothing is loaded before Enter.
        number_->setText(handedNumber);
    }

  protected:
    // The shortcuts work only without a modifier; other keys go to the base class. The whole body
    // is a try block so that an exception is told to the user here and does not travel into Qt's
    // event handling.
    void keyPressEvent(QKeyEvent* event) override try {
        if (event->modifiers() == Qt::NoModifier) {
            switch (event->key()) {
                case Qt::Key_F1:
                case Qt::Key_F2:
                    save();
                    return;
                case Qt::Key_F11:
                    pickFromList();
                    return;
                case Qt::Key_Escape:
                    leave();
                    return;
                default:
                    break;
            }
        }
        QWidget::keyPressEvent(event);
    } catch (...) {
        ui::tellCurrentException();
    }

    // Closed after a save whose commit went unanswered: the user is told whether it stands.
    void closeEvent(QCloseEvent* event) override try {
        // The inner try keeps a database error from blocking the close: the error is shown and the
        // base class still receives the event.
        try {
            if (unansweredSaveStands(db(), company(), guard_, kind_.book))
                ctx_.prompter().information(db::savedAlreadyMessage());
        } catch (const db::DbError& error) {
            ctx_.prompter().error(error.message());
        }
        QWidget::closeEvent(event);
    } catch (...) {
        ui::tellCurrentException();
    }

  private:
    struct Shown {
        const char* column;
        const char* caption;
        const char* name;
    };
    // The order here is the order of the rows in the form. ALINAN and KALAN must stay in the
    // table, because showTotals() looks their boxes up by column name and uses the result
    // directly.
    static constexpr Shown kShownNote[] = {
        {"FISNO", "İşlem No", "DBEdit7"},          {"MAKBUZNO", "Bordro No", "DBEdit6"},
        {"FISTAR", "Tarihi", "DBEdit8"},           {"FIRKOD", "Cari Kodu", "DBEdit9"},
        {"VADETARIHI", "Vade Tarihi", "DBEdit11"}, {"TUTAR", "Tutar", "DBEdit13"},
        {"ALINAN", "Tahsil", "DBEdit16"},          {"KALAN", "Kalan Tutar", "DBEdit17"}};

    QLineEdit* edit(const char* name) {
        auto* box = new QLineEdit(this);
        box->setObjectName(s(name));
        return box;
    }

    // The note's dates may stay empty (not collected, never returned); a text that is no date is refused with
    // the window's message as it is left.
    ui::DateBox* date(const char* name) {
        auto* box = session::dateBox(ctx_.prompter(), s(name), {}, this);
        // Emptiness has to be allowed before the box is cleared for a note with no such date; its
        // date then reaches the save as an invalid QDate, not as a day.
        box->setEmptyAllowed(true);
        box->clear();
        return box;
    }

    QComboBox* choice(const char* name, const QString& dataset) {
        auto* box = new QComboBox(this);
        box->setObjectName(s(name));
        // The blank first row carries code 0, which stands for no choice. The checks for a code of
        // 0 or less rely on it, and so does clear(), which goes back to index 0.
        box->addItem(QString(), 0.0);
        for (const auto& [code, text] : session::lookupItems(ctx_, dataset, s("KODU"), s("ADI")))
            box->addItem(text, code.toDouble());
        return box;
    }

    QPushButton* button(const char* name, const QString& text, std::function<void()> run) {
        auto* pushed = new QPushButton(text, this);
        pushed->setObjectName(s(name));
        ui::connect(pushed, &QPushButton::clicked, this, std::move(run));
        return pushed;
    }

    db::Database& db() const { return *ctx_.database(); }
    const QString& company() const { return ctx_.sirketBilgileri().SIRKOD; }

    // Selects by code, not by position. findData gives -1 for a code that is not in the list, and
    // the maximum turns that into 0, the blank row, so an unknown code appears as no choice.
    void select(QComboBox* box, double code) { box->setCurrentIndex(std::max(0, box->findData(code))); }

    // loaded_ and both part lists are reset before showParts() runs, so the grid is drawn empty
    // and showTotals() returns early, leaving the total boxes blank instead of showing zeros.
    void clear() {
        loaded_ = false;
        note_.clear();
        // Forgets what earlier saves stored for the previous note, so its line numbers cannot be
        // applied to the next one. takenCount_ is left running, which keeps the numbers of taken
        // parts distinct for the window's whole life.
        guard_ = {};
        stored_.clear();
        taken_.clear();
        number_->clear();
        for (const auto& [column, box] : noteBoxes_) box->clear();
        for (QLineEdit* box : {name_, partNumber_, partAmount_}) box->clear();
        for (ui::DateBox* box : {collectedOn_, returnDate_, partDate_}) box->clear();
        if (description_)
            description_->clear();
        status_->setCurrentIndex(-1);
        status_->setEditText(QString());
        representative_->setCurrentIndex(0);
        cashBox_->setCurrentIndex(0);
        showParts();
        number_->setFocus();
    }

    // Enter in the number: the one note carrying it, or the one chosen among several.
    void load() {
        const QString typed = number_->text().trimmed();
        std::vector<QVariantMap> notes = customerNotesNumbered(db(), company(), typed, kind_.book);
        std::optional<QVariantMap> note;
        if (notes.size() == 1) {
            note = notes.front();
        } else if (notes.size() > 1) {
            const auto picked = ctx_.pickers().pick(s(kind_.numberPicker), ChequePickRequest{typed});
            // Cancelling the choice leaves the window as it was, with any note already loaded
            // still in place.
            if (!picked)
                return;
            // The picked row serves only as a key: the note is read again, so the guard starts
            // from its full and current values. A note that is gone by now ends in the not-found
            // message below.
            note = customerNote(db(), company(), *picked, kind_.book);
        }
        if (typed.isEmpty() || !note) {
            ctx_.prompter().information(s("Fiş Kaydı Bulunamadı !"));
            clear();
            return;
        }
        show(*note);
        // Today is proposed only on a load by number. show() leaves this box alone, so the reload
        // after a deleted part keeps the date the user had typed.
        partDate_->setText(format::formatDate(ctx_.clock().today()));
        partAmount_->setFocus();
    }

    // Also used to reload after a deletion. note_ and loaded_ must be set before showParts(), as
    // addRow() copies cells from note_ and showTotals() does nothing while loaded_ is false. It
    // empties taken_, so a caller that wants to keep taken parts has to put them back afterwards.
    void show(const QVariantMap& note) {
        note_ = note;
        // The guard is built from the same row that fills the boxes, so a save compares the stored
        // note with exactly what the user was shown.
        guard_ = loadedNote(note, kind_.book);
        loaded_ = true;
        taken_.clear();
        stored_ = storedParts(db(), company(), note, kind_.book);
        number_->setText(note.value(s("SENETNO")).toString());
        // The value's type picks the format: dates as dates, TUTAR with two decimals, the rest as
        // general numbers. What is written into ALINAN and KALAN here is replaced when showParts()
        // works out the totals.
        for (const auto& [column, box] : noteBoxes_) {
            const QVariant value = note.value(column);
            if (value.typeId() == QMetaType::QDate)
                box->setText(format::formatDate(value.toDate()));
            else if (column == QLatin1String("TUTAR"))
                box->setText(amountText(value));
            else
                box->setText(format::formatGeneral(value.toDouble()));
        }
        name_->setText(note.value(s("FIRADI")).toString());
        if (description_)
            description_->setPlainText(note.value(s("ACIKLAMA")).toString());
        collectedOn_->setText(format::formatDate(note.value(s("TAHSILTARIHI")).toDate()));
        status_->setEditText(note.value(s("DURUM")).toString());
        returnDate_->setText(format::formatDate(note.value(s("IADETARIHI")).toDate()));
        partNumber_->setText(note.value(s("SENETNO")).toString());
        partAmount_->clear();
        select(representative_, note.value(s("SATICIKODU")).toDouble());
        // Proposes the cash box with code 1, not the first one in the list; if there is no such
        // code, the blank row is selected.
        select(cashBox_, 1);
        showParts();
    }

    // These two positions must agree with the header labels set in the constructor and with the
    // order of the cells built in addRow().
    static constexpr int kAmountColumn = 3;
    static constexpr int kDateColumn = 4;

    // A grid row's amount as it stands now (a cell that is no number counts as nothing here; the save says
    // so).
    double shownAmount(int row) const {
        const QTableWidgetItem* cell = parts_->item(row, kAmountColumn);
        return cell ? format::parseNumber(cell->text().trimmed()).value_or(0) : 0;
    }

    // Sums the grid rather than stored_ and taken_, so an amount typed over a cell counts before
    // it is saved. Stored parts of 300 and 200 with 100 taken now give 600; changing the 300 to
    // 250 in its cell gives 550.
    double collected() const {
        double sum = 0;
        for (int row = 0; row < parts_->rowCount(); ++row) sum += shownAmount(row);
        return sum;
    }

    // The grid shows the stored parts and those taken since, and the note boxes their total.
    void showParts() {
        // Held over the whole refill so that the cells set along the way do not each trigger new
        // totals; they are worked out once, after the last row.
        showing_ = true;
        parts_->setRowCount(0);
        for (const QVariantMap& part : stored_)
            addRow(part.value(s("TUTAR")), part.value(s("TAHSILTARIHI")).toDate());
        for (const NotePart& part : taken_) addRow(part.amount, part.date);
        showing_ = false;
        showTotals();
    }

    void addRow(const QVariant& amount, const QDate& date) {
        // The earlier value is kept and put back because the method is called in two ways: inside
        // showParts() the flag must stay true after each row, while after takeEntry() it must
        // return to false or later edits would no longer update the totals.
        const bool showing = showing_;
        showing_ = true;
        const int row = parts_->rowCount();
        parts_->insertRow(row);
        const QStringList cells{
            note_.value(s("SENETNO")).toString(), format::formatGeneral(note_.value(s("FIRKOD")).toDouble()),
            note_.value(s("FIRADI")).toString(), amountText(amount), format::formatDate(date)};
        for (int c = 0; c < cells.size(); ++c) {
            auto* cell = new QTableWidgetItem(cells[c]);
            // Number, account code and name repeat the note on each row and gridParts() does not
            // read them back, so they are locked.
            if (c != kAmountColumn && c != kDateColumn)
                cell->setFlags(cell->flags() & ~Qt::ItemIsEditable);
            parts_->setItem(row, c, cell);
        }
        showing_ = showing;
    }

    void showTotals() {
        if (!loaded_)
            return;
        // The remainder is worked out from the loaded amount and the grid, not from the stored
        // KALAN. A note of 1000 with 600 in the grid shows 400.
        const double amount = note_.value(s("TUTAR")).toDouble();
        box("ALINAN")->setText(amountText(collected()));
        box("KALAN")->setText(amountText(amount - collected()));
    }

    // The grid's rows as the save takes them: the stored parts changed in place (each with its own
    // representative and cash box) and the parts taken now with what was typed over them. False, with the
    // cell focused, when a cell holds no number or no date.
    bool gridParts(std::vector<NotePart>& parts) {
        // Rows below this count belong to stored_, and the rest to taken_ at the row minus the
        // count. With two stored parts, row 3 is taken_[1].
        const int storedCount = static_cast<int>(stored_.size());
        for (int row = 0; row < parts_->rowCount(); ++row) {
            const QString amountTyped = parts_->item(row, kAmountColumn)->text().trimmed();
            const QString dateTyped = parts_->item(row, kDateColumn)->text().trimmed();
            // An empty cell is a valid answer, 0 for the amount and no date for the date, whereas
            // unreadable text gives no value and is refused below. A stored part whose amount cell
            // is emptied is therefore sent as 0, which the save treats as removing it.
            const auto amount =
                amountTyped.isEmpty() ? std::optional<double>(0) : format::parseNumber(amountTyped);
            const auto date =
                dateTyped.isEmpty() ? std::optional<QDate>(QDate()) : format::parseTypedDate(dateTyped);
            if (!amount || !date) {
                // When both cells are wrong the amount is reported first; the date is named only
                // if the amount could be read.
                parts_->setCurrentCell(row, amount ? kDateColumn : kAmountColumn);
                refuse(amount ? card_form::invalidDateMessage(s("Tahsil Tarihi"), dateTyped)
                              : card_form::invalidNumberMessage(s("Tutar"), amountTyped),
                       parts_);
                return false;
            }
            if (row >= storedCount) {
                // Works on a copy, so taken_ keeps its first values. The copy carries along the
                // representative, cash box and taken number, none of which can be read from the
                // grid.
                NotePart part = taken_[row - storedCount];
                part.amount = *amount;
                part.date = *date;
                parts.push_back(part);
                continue;
            }
            const QVariantMap& stored = stored_[row];
            // Stored parts left untouched are not sent. The difference is rounded to two decimals
            // because the cell shows no more than that: 100.004 is shown as 100.00, and the
            // difference of -0.004 rounds to 0, so it does not pass for an edit.
            if (money::roundHalfAwayFromZero(*amount - stored.value(s("TUTAR")).toDouble(), 2) == 0 &&
                *date == stored.value(s("TAHSILTARIHI")).toDate())
                continue;
            // The values follow the field order of NotePart, and the last one is the line of the
            // stored part. taken stays 0, which marks the part as one changed in place and not a
            // new one.
            parts.push_back({*amount, *date, stored.value(s("SATICIKODU")).toDouble(),
                             stored.value(s("KASAKODU")).toDouble(), stored.value(s("SIRA")).toDouble()});
        }
        return true;
    }

    // Finds a box by its database column, and gives null for a column that is not listed in
    // kShownNote.
    QLineEdit* box(const char* column) const {
        for (const auto& [name, shown] : noteBoxes_)
            if (name == QLatin1String(column))
                return shown;
        return nullptr;
    }

    // Reads unreadable amount text as 0, so typedPartIsFigure() has to run first. The part carries
    // no number yet; takeEntry() gives one only once the part is accepted.
    NotePart entry() const {
        NotePart part;
        part.amount = format::parseNumber(partAmount_->text().trimmed()).value_or(0);
        part.date = partDate_->date();
        part.representative = representative_->currentData().toDouble();
        part.cashBox = cashBox_->currentData().toDouble();
        return part;
    }

    void refuse(const QString& message, QWidget* focus) {
        ctx_.prompter().information(message);
        focus->setFocus();
    }

    // The part's amount holds a figure or nothing; text that is no figure is refused, never taken as none.
    bool typedPartIsFigure() {
        // Must come before the places that read the amount with 0 as a fallback. Without it, a
        // mistyped figure would look like an empty box and the save would go on without that part.
        const QString typed = partAmount_->text().trimmed();
        if (typed.isEmpty() || format::parseNumber(typed))
            return true;
        refuse(card_form::invalidNumberMessage(s("Tutar"), typed), partAmount_);
        return false;
    }

    // "Parçalı Tahsil Et": the typed part joins the taken ones, or is refused with its amount emptied when it
    // would collect more than the note's amount.
    bool takeEntry() {
        // Serves both the button and the save. True means nothing stands in the way, which
        // includes an amount that comes to zero; false means the user has been told why and the
        // focus has been moved.
        if (!loaded_) {
            refuse(kNeedNoteNumber, number_);
            return false;
        }
        if (!typedPartIsFigure())
            return false;
        const NotePart part = entry();
        if (part.cashBox <= 0) {
            refuse(s("Kasa Adını Boş Geçemezsiniz !"), cashBox_);
            return false;
        }
        // Rounded first, so an amount such as 0.004 counts as nothing and is emptied instead of
        // becoming a part of 0.00.
        if (money::roundHalfAwayFromZero(part.amount, 2) == 0) {
            partAmount_->clear();
            partAmount_->setFocus();
            return true;
        }
        QString field;
        // The check is made against the grid's sum, so parts taken but not yet saved count as
        // well. On a note of 1000 with 600 in the grid, the new part is judged against the 400
        // that is left.
        const QString refusal = partRefusal(note_, collected(), part, field);
        if (!refusal.isEmpty()) {
            if (field == QLatin1String("DBEdit15"))
                partAmount_->clear();
            // The refusal names its box by object name, so the names given in the constructor must
            // match those partRefusal() returns.
            refuse(refusal, findChild<QWidget*>(field));
            return false;
        }
        taken_.push_back(part);
        // Numbers start at 1, leaving 0 for parts that were not taken in this window. A removed
        // part's number is not used again, so storedLines cannot confuse two parts.
        taken_.back().taken = ++takenCount_;
        partAmount_->clear();
        // The row goes to the end of the grid just as the part went to the end of taken_, which
        // keeps row numbers and indexes in step.
        addRow(part.amount, part.date);
        showTotals();
        partAmount_->setFocus();
        return true;
    }

    // The last typed part needs its representative and cash box before it is taken; a refusal of it stops the
    // save, so no part is stored without what it must name.
    bool entryReady() {
        if (!typedPartIsFigure())
            return false;
        // An empty amount box means there is no last part to take, so the representative and cash
        // box are not asked for.
        if (format::parseNumber(partAmount_->text().trimmed()).value_or(0) == 0)
            return true;
        if (representative_->currentData().toDouble() <= 0) {
            refuse(s("Satış Elemanı Seçmediz !"), representative_);
            return false;
        }
        if (cashBox_->currentData().toDouble() <= 0) {
            refuse(s("Kasa Adını Boş Geçemezsiniz !"), cashBox_);
            return false;
        }
        return takeEntry();
    }

    // Each early return leaves the window as typed. Only a completed save reaches clear(), so
    // after a refusal or a failure the user can correct the entry and save again.
    void save() {
        if (!loaded_) {
            refuse(kNeedNoteNumber, number_);
            return;
        }
        // Has to run before gridParts(), because a part still in the entry boxes gets its grid row
        // here and would otherwise be left out of the save.
        if (!entryReady())
            return;
        std::vector<NotePart> parts;
        if (!gridParts(parts))
            return;
        NoteEdits edits;
        // Without a description box the field stays unset, which differs from an empty text: the
        // description is then not part of the edit at all.
        if (description_)
            edits.description = description_->toPlainText();
        edits.customerName = name_->text();
        edits.collectedOn = collectedOn_->date();
        edits.status = status_->currentText();
        edits.returnDate = returnDate_->date();
        const auto& login = ctx_.sirketBilgileri();
        const receipt_slip::SlipActor actor{login.SIRKOD,   login.CompanyName, login.UserCode,
                                            login.UserName, login.YETKI,       ctx_.clock().now()};
        // The login's working date is text; if it does not read as day.month.year, today's date is
        // used instead.
        QDate workDate = QDate::fromString(login.WorkDate, s("dd.MM.yyyy"));
        if (!workDate.isValid())
            workDate = ctx_.clock().today();
        // guard_ is passed by reference and updated by the call. After an unanswered commit it
        // holds what was written, so the same guard must be passed to the next attempt.
        const SlipOutcome outcome =
            saveNoteCollection(db(), actor, workDate, guard_, parts, edits, kind_.book);
        // Told before the outcome is looked at, because the earlier save can have stood even when
        // the present one is refused.
        if (guard_.ownSaveStood)
            ctx_.prompter().information(db::savedAlreadyMessage());
        if (!outcome.done()) {
            showOutcome(outcome);
            return;
        }
        clear();
    }

    void showOutcome(const SlipOutcome& outcome) {
        // The order matters: a failure is told first as an error, then a titled outcome as a
        // warning, and what remains is a refusal that sends the user to a box. A refusal naming no
        // box, or one not found here, goes to the number box.
        if (outcome.kind == SlipOutcome::Kind::Failed) {
            ctx_.prompter().error(outcome.message);
            return;
        }
        if (!outcome.title.isEmpty()) {
            // Another window changed the note: nothing was written, and what was typed stays.
            ctx_.prompter().warning(outcome.message, outcome.title);
            return;
        }
        QWidget* focus = outcome.field.isEmpty() ? nullptr : findChild<QWidget*>(outcome.field);
        refuse(outcome.message, focus ? focus : number_);
    }

    // "Senet Hareketi  Sil": a stored part goes at once with the note's totals and state; a part taken since
    // the load only leaves the list.
    void deletePart() {
        // With no current cell Qt gives row -1, which the next check turns away before it can be
        // used as an index.
        const int row = parts_->currentRow();
        if (!loaded_ || row < 0)
            return;
        if (!ctx_.prompter().confirm(s("Paraçalı Senet Kaydını Silmek İstiyormusunuz  ? "), s("Dikkat")))
            return;
        const int storedCount = static_cast<int>(stored_.size());
        if (row >= storedCount) {
            // The part and its row go together so that the later rows still match their indexes.
            // With two stored parts, deleting row 3 erases taken_[1].
            taken_.erase(taken_.begin() + (row - storedCount));
            parts_->removeRow(row);
            showTotals();
            return;
        }
        // The line number comes from the loaded part, not from the grid, and the guard goes with
        // it because deleting rewrites the note's totals and state as well.
        const SlipOutcome outcome =
            deleteNotePart(db(), company(), guard_, stored_[row].value(s("SIRA")).toDouble(), kind_.book);
        if (guard_.ownSaveStood)
            ctx_.prompter().information(db::savedAlreadyMessage());
        if (!outcome.done()) {
            showOutcome(outcome);
            return;
        }
        // The parts taken since keep what was typed over them in the grid; those a save of this window stored
        // already are read back with the stored parts.
        std::vector<NotePart> taken;
        // Must read the grid before show() rebuilds it, since what was typed over a taken part
        // exists only in its cells until a save.
        for (int i = 0; i < static_cast<int>(taken_.size()); ++i) {
            // The reload brings such a part back among the stored rows; keeping it here too would
            // list it and count it twice.
            if (guard_.storedLines.contains(taken_[i].taken))
                continue;
            const int shown = storedCount + i;
            NotePart part = taken_[i];
            part.amount = shownAmount(shown);
            // A date cell that cannot be read falls back to the date the part was taken with,
            // while an empty or unreadable amount becomes 0.
            part.date = format::parseTypedDate(parts_->item(shown, kDateColumn)->text().trimmed())
                            .value_or(part.date);
            taken.push_back(part);
        }
        // Reading the note again renews the guard with the values the deletion left, so the next
        // save does not take this window's own change for another's.
        if (const auto note = customerNote(db(), company(), note_, kind_.book))
            show(*note);
        // Put back only now because show() empties the list. showParts() then draws the taken
        // parts below the newly read stored ones.
        taken_ = taken;
        showParts();
    }

    void pickFromList() {
        // Fills in the number only; the note is loaded when the user presses Enter, as with a
        // typed number.
        const auto picked = ctx_.pickers().pick(s(kind_.listPicker), {});
        if (picked)
            number_->setText(picked->value(s("SENETNO")).toString());
        number_->setFocus();
    }

    void warnEarlyDate() {
        const QDate date = partDate_->date();
        // A date equal to the note's own passes without a word; only an earlier one is told. An
        // empty or unreadable date is not compared.
        if (loaded_ && date.isValid() && date < note_.value(s("FISTAR")).toDate())
            ctx_.prompter().information(s("Tahsil Tarihi Giris Tarihinden Geri!"));
    }

    // "Çıkış": with nothing loaded the window closes; with parts to store it asks first.
    void leave() {
        if (!loaded_) {
            close();
            return;
        }
        const bool typed = format::parseNumber(partAmount_->text().trimmed()).value_or(0) != 0;
        if (!typed && taken_.empty())
            return;
        // Asked before the closing dialog, so that a part missing its representative or cash box
        // is sent back for completion before the question of saving comes up.
        if (typed) {
            if (representative_->currentData().toDouble() <= 0) {
                refuse(s("Satış Elemanı Seçmediz !"), representative_);
                return;
            }
            if (cashBox_->currentData().toDouble() <= 0) {
                refuse(s("Kasa Adını Boş Geçemezsiniz !"), cashBox_);
                return;
            }
        }
        const auto answer = ctx_.pickers().pick(s("Tfrmdialog"), {});
        // Only a result of 1 goes on to the save; cancelling the dialog or any other answer keeps
        // the window open with its contents.
        if (!answer || answer->value(s("DialogResult")).toInt() != 1)
            return;
        save();
        // save() returns nothing, so its success is read from loaded_, which clear() resets only
        // after a completed save. A refused or failed save thus keeps the window and its parts on
        // screen.
        if (!loaded_)
            close();
    }

    session::FormContext& ctx_;
    // A reference to one of the two static descriptions below, which live as long as the program.
    const NoteWindow& kind_;
    QLineEdit* number_;
    std::vector<std::pair<QString, QLineEdit*>> noteBoxes_;
    QLineEdit* name_;
    ui::DateBox* collectedOn_;
    QComboBox* status_;
    ui::DateBox* returnDate_;
    QLineEdit* partNumber_;
    QLineEdit* partAmount_;
    ui::DateBox* partDate_;
    QComboBox* representative_;
    QComboBox* cashBox_;
    QTableWidget* parts_;
    QPlainTextEdit* description_ = nullptr;
    bool showing_ = false;  // the grid is being filled, not typed in
    bool loaded_ = false;
    // The row as loaded: the source of the repeated grid cells, the amount the remainder is taken
    // from, and the key for reading the note again.
    QVariantMap note_;
    LoadedNote guard_;  // what the save compares the stored note with
    // Kept in the order of the grid's first rows and left unchanged by edits, so gridParts() can
    // tell which cells differ.
    std::vector<QVariantMap> stored_;
    std::vector<NotePart> taken_;
    // Only ever counts up, also across notes.
    int takenCount_ = 0;
};

// The notes of one kind and number among which the collection or the payment chooses.
const ChequeProfile& numberedNotes(double kind) {
    // Static because registerNoteWindow() passes its address to the picker, which needs it after
    // this call has returned.
    static const ChequeProfile customer{.table = s("senetdetay"),
                                        .number = s("SENETNO"),
                                        .types = {29},
                                        .keyColumns = text::words("FISTUR FISNO SIRA")};
    static const ChequeProfile own{.table = s("senetdetay"),
                                   .number = s("SENETNO"),
                                   .types = {28},
                                   .keyColumns = text::words("FISTUR FISNO SIRA")};
    // Kind 28 gets the own notes; whatever else is passed gets the customer notes.
    return kind == 28 ? own : customer;
}

// One instance for the whole run, as open windows and the registered factory refer to it instead
// of copying it.
const NoteWindow& customerCollection() {
    static const NoteWindow window{.className = "TMusteriSenettahsilgirisi",
                                   .caption = "Müsteri Senet  Tahsilatı  Girişi",
                                   .noteGroup = "Senet Tahsilatı Girişi",
                                   .collectedCaption = "Tahsil",
                                   .partGroup = "Parçalı Senet Tahsilatı Girişi",
                                   .partAmountCaption = "Tahsil  Tutarı",
                                   .listPicker = "TSenetgirislistesi",
                                   .numberPicker = "Tmusterisenetnolistesi",
                                   .book = customerNoteBook(),
                                   .editsDescription = false};
    return window;
}

// Differs from the collection in its texts and pickers, works on the own notes' book, and turns on
// the description box together with the Enter keys of the state group.
const NoteWindow& ownPayment() {
    static const NoteWindow window{.className = "Tfirmasenetodemeparca",
                                   .caption = "Firma Senet Ödeme",
                                   .noteGroup = "Firma Senet Ödeme",
                                   .collectedCaption = "Ödenen",
                                   .partGroup = "Parçalı Senet Ödeme Girişi",
                                   .partAmountCaption = "Ödeme Tutarı",
                                   .listPicker = "TSenetcikislistesi",
                                   .numberPicker = "Tfirmasenetnolistesi",
                                   .book = ownNoteBook(),
                                   .editsDescription = true};
    return window;
}

void registerNoteWindow(session::FormRegistry& registry, const NoteWindow& window,
                        const char* pickerCaption) {
    // The factory keeps a reference to the description and runs later, when a window is opened, so
    // a temporary NoteWindow must not be passed in.
    registry.registerForm<QVariantMap>(
        s(window.className), [&window](session::FormContext& ctx, const QVariantMap* request) -> QWidget* {
            return new NoteCollectionForm(ctx, window, handedPaperNumber(request));
        });
    // Registered under the name load() asks for when several notes share a number, with the
    // profile chosen from the same book, so the list and the window deal with the same kind of
    // note.
    registerChequePicker(registry, {.className = s(window.numberPicker),
                                    .caption = s(pickerCaption),
                                    .profile = &numberedNotes(window.book.kind),
                                    .columns = {{s("FISTAR"), s("Tarih"), {}},
                                                {s("FISNO"), s("Fiş No"), {}},
                                                {s("SENETNO"), s("Senet No"), {}},
                                                {s("FIRKOD"), s("Cari Kodu"), {}},
                                                {s("FIRADI"), s("Cari Ünvanı"), {}},
                                                {s("TUTAR"), s("Tutar"), s("###,##0.#0")},
                                                {s("KALAN"), s("Kalan"), s("###,##0.#0")},
                                                {s("DURUM"), s("Durum"), {}}},
                                    .exactSearch = true,
                                    .order = s("FISTAR")});
}

}  // namespace

// Has to run before either window or its number picker can be opened by name through the registry.
void registerNoteCollection(session::FormRegistry& registry) {
    registerNoteWindow(registry, customerCollection(), "Müşteri Senet Listesi");
    registerNoteWindow(registry, ownPayment(), "Firma  Senet Listesi");
}

}  // namespace zitra::cheques
