/*
 * Lets the user enter, correct and delete material serials in one form, with the whole register
 * listed below it. Entering or leaving the serial field loads the stored record of that serial
 * into the form, and saving gathers the form back into a record, checks it and writes it through
 * the register functions. After a save or a delete, startRecord clears the form and reads the list
 * again, so the form and the grid start afresh together. Records travel as maps keyed by column
 * name, and the text fields are kept under the same names.
 */
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "browse/keyed_actions.h"
#include "browse/rows_model.h"
#include "db/column_widths.h"
#include "session/date_refusal.h"
#include "session/delete_question.h"
#include "session/form_context.h"
#include "stock/material_serials.h"
#include "stock/serial_windows_parts.h"
#include "ui/date_box.h"
#include "ui/field_keys.h"
#include "ui/guarded.h"
#include "ui/layout_builder.h"
#include "ui/typed_capitals.h"

namespace zitra::stock {

namespace {

// In the order of the Enter key after the serial and the date.
constexpr const char* kTextFields[] = {"ARACPLAKASI", "MODELI", "MARKASI", "RENGI", "MALADI", "ACIKLAMA"};

// MALKODU is read with the rows but gets no column here; the window only carries it from load to
// save.
browse::BrowseDeclaration registerColumns() {
    browse::BrowseDeclaration list;
    list.columns = {{"SERINO", QStringLiteral("Malzeme Seri No"), {}},
                    {"MALADI", QStringLiteral("Malzeme Adı"), {}},
                    {"TARIH", QStringLiteral("Tarih"), {}},
                    {"ARACPLAKASI", QStringLiteral("Araç Plakası"), {}},
                    {"MODELI", QStringLiteral("Modeli"), {}},
                    {"MARKASI", QStringLiteral("Markası"), {}},
                    {"RENGI", QStringLiteral("Rengi"), {}},
                    {"ACIKLAMA", QStringLiteral("Açıklama"), {}}};
    return list;
}

// "Malzeme SERİ TAKİBİ": one edit record of the material serial register above the register itself.
class MaterialSerialWindow : public browse::KeyedWindow {
  public:
    explicit MaterialSerialWindow(session::FormContext& ctx);
    // The grid is deleted first, while the model and this object's members still exist. Left to
    // the base destructor, it would go only after the members were destroyed.
    ~MaterialSerialWindow() override { delete grid_; }

  private:
    // The context must hold a database from construction on, since the field widths are already
    // read through it.
    db::Database& db() { return *ctx_.database(); }
    QLineEdit* makeText(const QString& column);
    void startRecord();
    void loadSerial();
    void show(const QVariantMap& record);
    QVariantMap typed() const;
    void save();
    void remove();

    session::FormContext& ctx_;
    browse::BrowseDeclaration columns_ = registerColumns();
    browse::RowsModel* model_ = nullptr;
    QTableView* grid_ = nullptr;
    QLineEdit* serial_ = nullptr;
    ui::DateBox* date_ = nullptr;
    QHash<QString, QLineEdit*> texts_;
    QVariant materialCode_;  // no field: kept as loaded, empty for a new record
};

QLineEdit* MaterialSerialWindow::makeText(const QString& column) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(column);
    // The field stops typing at the width of its own column in urunseri, so the object name passed
    // in must be a real column name.
    edit->setMaxLength(db::columnWidth(db(), QStringLiteral("urunseri"), column));
    ui::typeInCapitals(edit);
    return edit;
}

MaterialSerialWindow::MaterialSerialWindow(session::FormContext& ctx) : ctx_(ctx) {
    setWindowTitle(QStringLiteral("Malzeme SERİ TAKİBİ"));
    serial_ = makeText(QStringLiteral("SERINO"));
    date_ = new ui::DateBox(this);
    date_->setObjectName(QStringLiteral("TARIH"));
    session::tellRefusedDates(ctx_.prompter(), {date_});
    QList<QWidget*> order = {serial_, date_};
    for (const char* column : kTextFields) {
        texts_.insert(QString::fromLatin1(column), makeText(QString::fromLatin1(column)));
        order << texts_.value(QString::fromLatin1(column));
    }
    // Enter loads the record before the focus moves, so the date field already shows the stored
    // date when the user reaches it.
    ui::onEnter(serial_, [this] {
        loadSerial();
        date_->setFocus();
    });
    ui::onLeave(serial_, [this] { loadSerial(); });
    // The serial has its own Enter handler above, so it is taken out of the chain. The rest runs
    // from the date through the six text fields, and Enter in ACIKLAMA returns to the serial,
    // which closes the circle.
    order.removeFirst();
    ui::chainFields(order, ui::ChainKeys::EnterOnly);
    ui::onEnter(order.back(), [this] { serial_->setFocus(); });

    model_ = new browse::RowsModel(columns_, this);
    grid_ = serialGrid(this, QStringLiteral("DBGrid1"), model_);
    const auto button = [this](const QString& caption, const QString& name, auto run) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        ui::connect(b, &QPushButton::clicked, this, run);
        return b;
    };
    auto* saveButton = button(QStringLiteral("Kaydet"), QStringLiteral("Kaydet"), [this] { save(); });
    auto* deleteButton = button(QStringLiteral("Sil"), QStringLiteral("Sil"), [this] { remove(); });
    auto* closeButton = button(QStringLiteral("Çıkış"), QStringLiteral("Cikis"), [this] { close(); });
    browse::addKeyedAction(this, QStringLiteral("Çıkış"), QStringLiteral("CikisMenu"), Qt::Key_Escape,
                           [this] { close(); });

    const auto text = [this](const char* column) { return texts_.value(QString::fromLatin1(column)); };
    ui::Form form{QStringLiteral("Malzeme Seri No"),
                  serial_,
                  ui::br,
                  QStringLiteral("Tarih"),
                  date_,
                  ui::br,
                  QStringLiteral("Araç Plakası"),
                  text("ARACPLAKASI"),
                  ui::br,
                  QStringLiteral("Modeli"),
                  text("MODELI"),
                  ui::br,
                  QStringLiteral("Markası"),
                  text("MARKASI"),
                  ui::br,
                  QStringLiteral("Rengi"),
                  text("RENGI"),
                  ui::br,
                  QStringLiteral("Malzeme Adı"),
                  text("MALADI"),
                  ui::br,
                  QStringLiteral("Açıklama"),
                  text("ACIKLAMA")};
    ui::Column{form, ui::Row{saveButton, deleteButton, ui::st, closeButton}, grid_}.attachTo(this);
    startRecord();
}

// A record holding only today's date empties every other field and the kept material code, because
// show reads absent columns as blank.
void MaterialSerialWindow::startRecord() {
    show({{QStringLiteral("TARIH"), ctx_.clock().today()}});
    model_->setRows(materialSerials(db()));
    serial_->setFocus();
}

// An unknown serial changes nothing: what is already typed in the other fields stays, so a new
// record can be entered in any order.
void MaterialSerialWindow::loadSerial() {
    if (const auto row = materialSerial(db(), serial_->text()))
        show(*row);
}

void MaterialSerialWindow::show(const QVariantMap& record) {
    serial_->setText(record.value(QStringLiteral("SERINO")).toString());
    date_->setDate(record.value(QStringLiteral("TARIH")).toDate());
    for (auto it = texts_.begin(); it != texts_.end(); ++it)
        it.value()->setText(record.value(it.key()).toString());
    materialCode_ = record.value(QStringLiteral("MALKODU"));
}

// MALKODU goes back as it was loaded. The save rewrites all columns, so leaving it out would blank
// the code of an existing record.
QVariantMap MaterialSerialWindow::typed() const {
    QVariantMap record{{QStringLiteral("SERINO"), serial_->text()},
                       {QStringLiteral("TARIH"), date_->date()},
                       {QStringLiteral("MALKODU"), materialCode_}};
    for (auto it = texts_.begin(); it != texts_.end(); ++it) record.insert(it.key(), it.value()->text());
    return record;
}

void MaterialSerialWindow::save() {
    const QVariantMap record = typed();
    if (const auto missing = missingMaterialField(record)) {
        ctx_.prompter().error(missing->second);
        // Every required column other than the serial and the date must have an entry in texts_,
        // or the lookup yields null and setFocus fails. The casts give the branches one common
        // pointer type.
        QWidget* field = missing->first == QLatin1String("SERINO")  ? static_cast<QWidget*>(serial_)
                         : missing->first == QLatin1String("TARIH") ? static_cast<QWidget*>(date_)
                                                                    : texts_.value(missing->first);
        field->setFocus();
        return;
    }
    saveMaterialSerial(db(), record);
    startRecord();
}

void MaterialSerialWindow::remove() {
    if (!session::confirmDelete(ctx_.prompter()))
        return;
    // The serial standing in the field is deleted, not the one last loaded. When no row has it,
    // nothing is deleted and the form is still cleared.
    deleteMaterialSerial(db(), serial_->text());
    startRecord();
}

}  // namespace

// No parent is given here, so the caller takes charge of the window. The context is kept by
// reference and must outlive it.
QWidget* makeMaterialSerialWindow(session::FormContext& ctx) {
    return new MaterialSerialWindow(ctx);
}

}  // namespace zitra::stock
