/*
 * Shows the form where companies are entered, changed and deleted. Typing a code or choosing a
 * grid row loads a Company into current_ through display(); saving gathers the fields back into it
 * with collect() and hands it to saveCompany. current_ also carries whether the row is stored and
 * its change counter, which decide between insert and update. Before anything is written or
 * deleted, and when the form closes, an earlier save whose commit went unanswered is looked up
 * first. After a successful save or deletion the grid is read again and the form starts empty.
 */
#include "admin/company_form.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <map>
#include <utility>

#include "admin/companies.h"
#include "admin/form_parts.h"
#include "db/change_counter.h"
#include "session/delete_question.h"
#include "session/save_read_back.h"
#include "ui/field_keys.h"
#include "ui/guarded.h"
#include "ui/layout_builder.h"

namespace zitra::admin {

namespace {

using namespace zitra::ui;

// Text fields in focus order, with the width of their column.
const std::vector<std::pair<const char*, int>> kTextFields = {
    {"ADI", 40},      {"ADRES", 100}, {"SEHIR", 30}, {"VERGIDAIRESI", 40}, {"VERGINO", 12},  {"TELEFON", 40},
    {"TELEFON1", 40}, {"FAKS", 40},   {"EMAIL", 40}, {"WEB", 40},          {"ACIKLAMA", 100}};

// One parameter column with its longest text and the suggested entries. The items are suggestions
// only, since the boxes are editable.
struct ParameterBox {
    const char* column;
    int width;
    QStringList items;
};
const std::vector<ParameterBox>& parameterBoxes() {
    static const std::vector<ParameterBox> boxes = {
        {"STOKKODUKONTROL", 20, {"SERBEST", "KOD", "BARKOD", "KOD-BARKOD"}},
        {"FORMAT", 40, {"EVET", "HAYIR"}},
        {"FATURACIKTISI", 10, {"LAZER", "DOS"}},
        {"STOKUYARI", 10, {"HAYIR", "EVET"}},
        {"CEKSENETUYARI", 10, {"HAYIR", "EVET"}},
        {"USER", 15, {"HAYIR", "EVET"}},
        {"PARA", 100, {"TL", "USD", "EURO", ""}},
        {"KASASTOK", 10, {"HAYIR", "EVET"}},
        {"SSKNO", 40, {"HAYIR", "EVET"}},
    };
    return boxes;
}

// The code field and current_.code are compared throughout: when they differ, a code has been
// typed that is not loaded yet. Whatever loads a company has to bring the two back into step.
class CompanyForm : public QWidget {
  public:
    explicit CompanyForm(session::FormContext& context) : context_(context) {
        setObjectName(QStringLiteral("Tsirketf"));
        setWindowTitle(QStringLiteral("Şirket Bilgileri Girişi"));
        // The widgets must exist first, because the layout, the key wiring and display() all reach
        // them through the two maps.
        buildWidgets();
        layOut();
        wireKeys();
        refreshGrid();
        display(newCompany());
        code_->setFocus();
    }

  protected:
    // Closed after a save whose commit went unanswered: the user is told whether it stands.
    void closeEvent(QCloseEvent* event) override try {
        // The result is ignored on purpose of the flow: the form closes even when the lookup
        // fails, after the error has been shown.
        succeeded(context_.prompter(), [&] { settleUnansweredSave(); });
        QWidget::closeEvent(event);
    } catch (...) {
        // An exception must not travel out of an event handler into Qt, so it is reported here.
        ui::tellCurrentException();
    }

  private:
    db::Database& db() { return *context_.database(); }
    // at() throws for a column without a widget, so a misspelt name fails while the form is being
    // built rather than yielding a null pointer.
    QLineEdit* edit(const char* column) { return edits_.at(QString::fromLatin1(column)); }
    QComboBox* box(const char* column) { return boxes_.at(QString::fromLatin1(column)); }

    void buildWidgets() {
        code_ = new QLineEdit;
        code_->setObjectName(QStringLiteral("edtSIRKOD"));
        code_->setMaxLength(kCompanyCodeLength);
        for (const auto& [column, width] : kTextFields) {
            auto* field = new QLineEdit;
            field->setObjectName(QStringLiteral("edt") + QString::fromLatin1(column));
            field->setMaxLength(width);
            edits_[QString::fromLatin1(column)] = field;
        }
        for (const ParameterBox& parameter : parameterBoxes()) {
            auto* combo = new QComboBox;
            combo->setObjectName(QStringLiteral("cmb") + QString::fromLatin1(parameter.column));
            // Being editable lets a box show and keep a stored text that is not among its items;
            // NoInsert keeps typed text from being added to the list.
            combo->setEditable(true);
            combo->setInsertPolicy(QComboBox::NoInsert);
            combo->addItems(parameter.items);
            combo->lineEdit()->setMaxLength(parameter.width);
            boxes_[QString::fromLatin1(parameter.column)] = combo;
        }
        // The 13 headings must stay in the order in which refreshGrid builds a row: the code, then
        // its 12 columns.
        grid_ =
            makeGrid(QStringLiteral("grdSirket"),
                     {"Şirket Kodu", "Şirket Adı", "Telefon", "Telefon 1", "Faks", "E-mail", "Web Adresi",
                      "Adres", "Şehir", "Vergi Dairesi", "Vergi Numarası", "S.S.K. Numarası", "Açıklama"});
        save_ = makeButton(QStringLiteral("btnKaydet"), QStringLiteral("Kaydet"));
        delete_ = makeButton(QStringLiteral("btnSil"), QStringLiteral("Sil "));
        close_ = makeButton(QStringLiteral("btnCikis"), QStringLiteral("Çıkış "));
    }

    void layOut() {
        // The captions, not the column names, tell what a parameter column holds: USER answers
        // whether change is asked for at a sale, and SSKNO whether VAT is mandatory on the stock
        // card.
        Column{
            Row{
                Form{"Şirket Kodu",
                     code_,
                     br,
                     "Şirket Adı",
                     edit("ADI"),
                     br,
                     "Adres",
                     edit("ADRES"),
                     br,
                     "Şehir",
                     edit("SEHIR"),
                     br,
                     "Vergi Dairesi",
                     edit("VERGIDAIRESI"),
                     br,
                     "Vergi No",
                     edit("VERGINO"),
                     br,
                     "Telefon",
                     edit("TELEFON"),
                     br,
                     "Telefon 1",
                     edit("TELEFON1"),
                     br,
                     "Faks",
                     edit("FAKS"),
                     br,
                     "E-Mail",
                     edit("EMAIL"),
                     br,
                     "Web",
                     edit("WEB"),
                     br,
                     "Açıklama",
                     edit("ACIKLAMA")},
                Form{"Stok Kodu Tipi",
                     box("STOKKODUKONTROL"),
                     br,
                     "Satış Direk Yazılsın",
                     box("FORMAT"),
                     br,
                     "Fatuya Yazdırma Tipi",
                     box("FATURACIKTISI"),
                     br,
                     "Krıtik Stok Seviye Uyarısı  ?",
                     box("STOKUYARI"),
                     br,
                     "Çek Senet Uyarısı ?",
                     box("CEKSENETUYARI"),
                     br,
                     "Para Üstü Sorulsun  ?",
                     box("USER"),
                     br,
                     "Para Birimi",
                     box("PARA"),
                     br,
                     "Kasalara Stok Yazılsın mı ?",
                     box("KASASTOK"),
                     br,
                     "Stok Kartında KDV Zorunlu mu ?",
                     box("SSKNO")},
            },
            Row{save_, delete_, close_, st},
            grid_,
        }
            .attachTo(this);
    }

    void wireKeys() {
        // Enter looks the code up even when it is unchanged, which reloads the row. Leaving the
        // field does so only for a different code, so the focus change that follows a lookup does
        // not trigger a second one and wipe entries.
        onEnter(code_, [this] { takeCode(); });
        onLeave(code_, [this] {
            if (code_->text() != current_.code)
                takeCode();
        });
        for (std::size_t i = 0; i < kTextFields.size(); ++i) {
            QLineEdit* field = edit(kTextFields[i].first);
            // For ADI the neighbours are ADRES and the code field. The last field, ACIKLAMA, has
            // no next one, so Enter and Down are not wired there.
            QWidget* next = i + 1 < kTextFields.size() ? edit(kTextFields[i + 1].first) : nullptr;
            QWidget* previous = i == 0 ? static_cast<QWidget*>(code_) : edit(kTextFields[i - 1].first);
            if (next) {
                onEnter(field, [next] { next->setFocus(); });
                onKey(field, Qt::Key_Down, [next] { next->setFocus(); });
            }
            if (i + 1 < kTextFields.size())
                onKey(field, Qt::Key_Up, [previous] { previous->setFocus(); });
        }
        ui::connect(save_, &QPushButton::clicked, this, [this] { save(); });
        ui::connect(delete_, &QPushButton::clicked, this, [this] { remove(); });
        ui::connect(close_, &QPushButton::clicked, this, &QWidget::close);
        addCommand(this, QStringLiteral("Kaydet "), Qt::Key_F2, [this] { save(); });
        addCommand(this, QStringLiteral("Kayıt Sil"), Qt::Key_F3, [this] { remove(); });
        addCommand(this, QStringLiteral("Çıkış"), {}, [this] { close(); });
        ui::connect(grid_, &QTableWidget::cellClicked, this, [this](int row, int) { chooseGridRow(row); });
        // cellClicked alone would miss moves by keyboard, and currentCellChanged alone would miss
        // a click on the row that is already current. A click on another row raises both and
        // simply loads the same company twice.
        ui::connect(grid_, &QTableWidget::currentCellChanged, this,
                    [this](int row, int, int, int) { chooseGridRow(row); });
    }

    void refreshGrid() {
        // The list is replaced before the grid is filled, so a row number reported by the grid
        // refers to the new list.
        companies_ = listCompanies(db());
        std::vector<QStringList> rows;
        for (const Company& c : companies_) {
            QStringList row = {c.code};
            for (const char* column : {"ADI", "TELEFON", "TELEFON1", "FAKS", "EMAIL", "WEB", "ADRES", "SEHIR",
                                       "VERGIDAIRESI", "VERGINO", "SSKNO", "ACIKLAMA"})
                row << c.value(QString::fromLatin1(column));
            rows.push_back(row);
        }
        fillGrid(grid_, rows);
    }

    // Puts the row into the fields; the code field is the caller's.
    void display(const Company& company) {
        // Copies the stored flag and counter along with the texts, so the next save is bound to
        // exactly the row shown.
        current_ = company;
        for (auto& [column, field] : edits_) field->setText(company.value(column));
        // setEditText takes any text, whereas selecting by item would lose a value that is not in
        // the list.
        for (auto& [column, combo] : boxes_) combo->setEditText(company.value(column));
    }

    // The 11 text fields and 9 boxes together cover all 20 columns of companyColumns(). The code
    // is not collected; it changes only when a company is loaded.
    void collect() {
        for (auto& [column, field] : edits_) current_.values[column] = field->text();
        for (auto& [column, combo] : boxes_) current_.values[column] = combo->currentText();
    }

    // An empty code leaves the form as it is. An unknown code starts a new company with the
    // defaults, replacing what was in the fields.
    void takeCode() {
        const QString code = code_->text();
        if (code.isEmpty())
            return;
        if (!succeeded(context_.prompter(), [&] {
                // The lookup comes before display(), so a database error leaves the fields and
                // current_ untouched.
                const auto found = findCompany(db(), code);
                display(found ? *found : newCompany(code));
            }))
            return;
        edit("ADI")->setFocus();
    }

    void startNew() {
        // Emptying current_ before the field keeps both codes equal, so leaving the empty code
        // field later starts no lookup.
        display(newCompany());
        code_->clear();
        code_->setFocus();
    }

    void save() {
        if (code_->text().isEmpty()) {
            context_.prompter().information(QStringLiteral("Lütfen Bir Şirket Kodu Giriniz."));
            code_->setFocus();
            return;
        }
        // F2 in the code field does not leave it: take the code first, as leaving it would have.
        if (code_->text() != current_.code)
            takeCode();
        collect();
        if (current_.value(QStringLiteral("ADI")).isEmpty()) {
            context_.prompter().information(QStringLiteral("Lütfen Şirket Adını Giriniz."));
            edit("ADI")->setFocus();
            return;
        }
        // Must come before saveCompany: if the earlier insert of this company did go through,
        // current_ becomes a stored row and is updated, instead of being inserted a second time
        // under an existing code.
        if (!succeeded(context_.prompter(), [&] { settleUnansweredSave(); }))
            return;
        // On failure the method ends with the entries still on screen, so the user can correct
        // them and save again.
        if (!saved(context_.prompter(), saves_, companyPlace(current_.code),
                   [&](qlonglong mark) { saveCompany(db(), current_, mark); }))
            return;
        refreshGrid();
        startNew();
    }

    void remove() {
        // F3 does not leave the code field: the company on screen is the one whose code is typed there.
        if (code_->text() != current_.code) {
            if (code_->text().isEmpty()) {
                context_.prompter().information(QStringLiteral("Lütfen Bir Şirket Kodu Giriniz."));
                code_->setFocus();
                return;
            }
            takeCode();
            if (code_->text() != current_.code)
                return;  // the code could not be looked up; its error was shown
        }
        // Asked only after the typed code has been loaded, so the answer concerns the company on
        // screen.
        if (!session::confirmDelete(context_.prompter()))
            return;
        if (!succeeded(context_.prompter(), [&] {
                // Settling first may turn a company that looked unsaved into a stored one, which
                // is then really deleted. One that was never stored needs no database work; the
                // form is just emptied.
                settleUnansweredSave();
                if (current_.stored)
                    deleteCompany(db(), current_);
            }))
            return;
        refreshGrid();
        startNew();
    }

    // A save whose commit went unanswered is looked for before anything is written again: when it stands, the
    // company it wrote is the stored row as that save left it, and the user is told so.
    void settleUnansweredSave() {
        const auto stood = session::readBackSave(context_.prompter(), db(), saves_);
        // The user may have moved on to another company since that save, and its counter must not
        // be given to the wrong row. For example, after an unanswered insert of "ABC", current_ is
        // marked stored only while it still holds "ABC".
        if (stood && current_.code == stood->key.value(QStringLiteral("SIRKOD")).toString()) {
            current_.stored = true;
            current_.counter = stood->counter;
        }
    }

    void chooseGridRow(int row) {
        // The grid reports row -1 when it has no current cell, and that must not index the list.
        if (row < 0 || row >= static_cast<int>(companies_.size()))
            return;
        display(companies_[row]);
        // Brings the code field into step with current_, so leaving it does not look the company
        // up again.
        code_->setText(current_.code);
    }

    // Held by reference, so the context has to outlive the form.
    session::FormContext& context_;
    // The company being edited, including edits taken over by collect(); the code field may
    // already show a different code.
    Company current_;
    // Entry i belongs to grid row i, as chooseGridRow assumes.
    std::vector<Company> companies_;
    // Passed to each save and to the read-back, so a save left unanswered can be found again on
    // the next save, deletion or close.
    db::OneRowSave saves_;
    QLineEdit* code_ = nullptr;
    std::map<QString, QLineEdit*> edits_;
    std::map<QString, QComboBox*> boxes_;
    QTableWidget* grid_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* delete_ = nullptr;
    QPushButton* close_ = nullptr;
};

}  // namespace

// The form is created without a parent, so it is a window of its own and its lifetime is up to the
// caller.
QWidget* createCompanyForm(session::FormContext& context) {
    return new CompanyForm(context);
}

}  // namespace zitra::admin
