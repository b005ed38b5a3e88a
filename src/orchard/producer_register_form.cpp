/*
 * Builds the window that edits the producer register and describes the modal list that picks from
 * it; registerProducerRegister makes both available by class name. The entry fields and the grid
 * meet in takeListedRow, which shows the whole listed row, and record() later gives the fields
 * back to saveCard and deleteCard. Those two call the store functions, then reread the list and
 * empty the entry area, so the next edit starts from rows and change counters as now stored. The
 * IDNO in the record decides whether a save adds a producer or rewrites one.
 */
#include "orchard/producer_register_form.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "browse/browse_declaration.h"
#include "browse/rows_model.h"
#include "card_form/card_editor_form.h"
#include "card_form/number_keys.h"
#include "code_forms/code_form_parts.h"
#include "code_forms/code_pick_list.h"
#include "orchard/producer_register.h"
#include "session/form_context.h"
#include "ui/field_keys.h"
#include "ui/grid_setup.h"
#include "ui/guarded.h"
#include "ui/layout_builder.h"

namespace zitra::orchard {

namespace {

using card_form::FieldKind;

// The list shows fewer columns than the entry area: VD has a field but no column here. It is still
// filled when a row is taken, because takeListedRow passes on the row's whole map and not the
// displayed cells.
browse::BrowseDeclaration registerColumns() {
    browse::BrowseDeclaration list;
    list.columns = {{"BAGKURNO", QStringLiteral("Bağkur No"), QStringLiteral("0")},
                    {"TCNO", QStringLiteral("TC No"), QStringLiteral("0")},
                    {"ADISOYADI", QStringLiteral("Adı Soyadı"), {}},
                    {"BABAADI", QStringLiteral("Baba Adı"), {}},
                    {"DOGURMYERITARIHI", QStringLiteral("Doğum Yeri Ve Tarihi"), {}},
                    {"ADRESI", QStringLiteral("Adresi"), {}},
                    {"KKULLANICI", QStringLiteral("Kayıt Kullanıcı"), {}},
                    {"DKULLANICI", QStringLiteral("Değiştiren Kulllanıcı"), {}}};
    return list;
}

// One producer in the entry area, the company's producers listed below it; the producer's number is the
// store's, so the window has no code to type.
class ProducerRegisterForm : public card_form::CardEditorForm {
  public:
    explicit ProducerRegisterForm(session::FormContext& ctx);
    // The grid goes in the destructor body, while model_ and the other members its connected
    // lambdas reach are still alive. Deleting a child also takes it off its parent's list, so the
    // base class does not delete it again.
    ~ProducerRegisterForm() override { delete grid_; }

  protected:
    QString proposedCode() override { return {}; }
    void loadCode(const QString&) override {}
    void saveCard() override;
    void deleteCard() override;
    void startEmpty() override;

  private:
    // Looked up in the context at each call and not kept, so the form follows the database the
    // context currently holds. The pointer must not be null.
    db::Database& db() const { return *ctx().database(); }
    QString company() const { return ctx().sirketBilgileri().SIRKOD; }
    QLineEdit* makeField(const char* column, FieldKind kind);
    void takeListedRow();
    void readList();

    browse::BrowseDeclaration columns_ = registerColumns();
    browse::RowsModel* model_ = nullptr;
    QTableView* grid_ = nullptr;
};

// The column name doubles as the key of the bound value, so it must match the store's column and
// the names given to focusColumn. Only fields that are not text get the number keys; names and
// addresses keep ordinary typing.
QLineEdit* ProducerRegisterForm::makeField(const char* column, FieldKind kind) {
    auto* edit = new QLineEdit(this);
    const QString name = QString::fromLatin1(column);
    bind(name, edit, kind);
    if (kind != FieldKind::Text)
        card_form::installNumberKeys(edit, ctx().prompter());
    return edit;
}

ProducerRegisterForm::ProducerRegisterForm(session::FormContext& ctx)
    : CardEditorForm(ctx, QStringLiteral("Müstahsil Tanımı")) {
    setObjectName(QString::fromLatin1(kProducerRegisterClass));
    setRecordTable(QStringLiteral("mustahsiltanimi"));
    codeField()->hide();
    proposalLabel()->hide();

    QLineEdit* bagkur = makeField("BAGKURNO", FieldKind::Number);
    QLineEdit* tc = makeField("TCNO", FieldKind::Number);
    QLineEdit* office = makeField("VD", FieldKind::Text);
    QLineEdit* name = makeField("ADISOYADI", FieldKind::Text);
    QLineEdit* father = makeField("BABAADI", FieldKind::Text);
    QLineEdit* birth = makeField("DOGURMYERITARIHI", FieldKind::Text);
    QLineEdit* address = makeField("ADRESI", FieldKind::Text);
    // One list sets both the order the keys walk through and the focus colouring, so a field left
    // out of it gets neither. The upper-case list below leaves out the two number fields.
    const QList<QWidget*> order = {bagkur, tc, office, name, father, birth, address};
    ui::chainFields(order, ui::ChainKeys::EnterDownUp);
    colourOnFocus(order);
    typeInUpperCase({office, name, father, birth, address});

    model_ = new browse::RowsModel(columns_, this);
    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("cxGrid1"));
    grid_->setModel(model_);
    ui::makeReadOnlyRowGrid(grid_);
    // Needed beside the row-change handler: a row that is already current reports no change, so
    // after the entry area was emptied a double click is what loads that row again.
    ui::connect(grid_, &QTableView::doubleClicked, this, [this] { takeListedRow(); });
    // The arrows take the row they move to, so the entry area always shows the current producer.
    ui::connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        // The current row can also move without the user, for example when the rows are replaced.
        // Without the focus check such a move could overwrite what is being typed in the entry
        // area. The connection must follow setModel, which gives the view its selection model.
        if (grid_->hasFocus())
            takeListedRow();
    });

    addCommand(
        QStringLiteral("Kaydet"), QStringLiteral("Kaydet"), Qt::Key_F2, [this] { save(); }, true);
    addCommand(
        QStringLiteral("Sil "), QStringLiteral("Sil"), Qt::Key_F3, [this] { remove(); }, true);
    addCommand(
        QStringLiteral("Excel Aktar"), QStringLiteral("ExcelAktar"), {},
        [this] { code_forms::exportToSpreadsheet(this->ctx(), *grid_, QStringLiteral("MUSTAHSIL")); }, false);
    addCommand(
        QStringLiteral("Çıkış "), QStringLiteral("Cikis"), Qt::Key_Escape, [this] { close(); }, true);

    ui::Form entry{QStringLiteral("Bağ-Kur No"),
                   bagkur,
                   ui::br,
                   QStringLiteral("TC No /VKN"),
                   tc,
                   ui::br,
                   QStringLiteral("Vergi Dairesi"),
                   office,
                   ui::br,
                   QStringLiteral("Adı Soyadı"),
                   name,
                   ui::br,
                   QStringLiteral("Baba Adı"),
                   father,
                   ui::br,
                   QStringLiteral("Doğum Yeri ve Tarihi"),
                   birth,
                   ui::br,
                   QStringLiteral("Adresi"),
                   address};
    const QList<QPushButton*> commands = buttons();
    // Buttons are picked by position, so this line depends on the order of the addCommand calls: 0
    // is Kaydet, 1 is Sil and 2 is Excel Aktar. Çıkış, added last, is not placed in the row.
    ui::Column{entry, ui::Row{commands.at(0), commands.at(1), ui::st, commands.at(2)}, grid_}.attachTo(this);
    resize(900, 650);
    // Both calls come last because readList needs model_ and startEmpty needs the bound fields.
    readList();
    startEmpty();
}

void ProducerRegisterForm::takeListedRow() {
    const int row = grid_->currentIndex().row();
    // The row is -1 while nothing is current, and the upper bound covers an index beyond the rows
    // held; in both cases the entry area stays as it is.
    if (row < 0 || row >= static_cast<int>(model_->rows().size()))
        return;
    showRecord(model_->rows().at(static_cast<std::size_t>(row)));
}

void ProducerRegisterForm::readList() {
    model_->setRows(companyProducers(db(), company()));
}

// An empty record has no IDNO, so the next save adds a producer and does not rewrite the one shown
// before.
void ProducerRegisterForm::startEmpty() {
    showRecord({});
    focusColumn(QStringLiteral("BAGKURNO"));
}

void ProducerRegisterForm::saveCard() {
    // Read once, so the values checked are the very values stored. A refusal leaves the typed text
    // in place and moves the focus to the offending column.
    const QVariantMap producer = record();
    if (const auto refusal = producerRefusal(producer)) {
        ctx().prompter().error(refusal->message);
        focusColumn(refusal->column);
        return;
    }
    // If another window saved this producer first, the StaleWindow exception leaves the method
    // here. The list is then not reread and the entry area not emptied, so the typed values
    // remain.
    saveProducer(db(), company(), ctx().sirketBilgileri().UserName, producer);
    readList();
    startEmpty();
}

void ProducerRegisterForm::deleteCard() {
    if (!ctx().prompter().confirm(QStringLiteral("Kaydı Silmek İstiyormusunuz  ? "),
                                  QStringLiteral("Dikkat")))
        return;
    // The number and the change counter both belong to the producer last loaded, not to the grid's
    // current row. A record without IDNO yields 0 here.
    deleteProducer(db(), company(), record().value(QStringLiteral("IDNO")).toLongLong(),
                   loadedChangeCounter());
    readList();
    startEmpty();
}

code_forms::PickListDefinition producerPickList() {
    code_forms::PickListDefinition list;
    list.className = QString::fromLatin1(kProducerPickListClass);
    list.caption = QStringLiteral("Kayıtlı Müstahsil Listesi");
    list.table = QStringLiteral("mustahsiltanimi");
    list.columns = {
        {"IDNO", QStringLiteral("Sıra")},        {"BAGKURNO", QStringLiteral("Bağkur No")},
        {"TCNO", QStringLiteral("T.C No.")},     {"ADISOYADI", QStringLiteral("Adı Soyadı")},
        {"BABAADI", QStringLiteral("Baba Adı")}, {"DOGURMYERITARIHI", QStringLiteral("Doğrum Yeri Tarihi")},
        {"ADRESI", QStringLiteral("Adresi")}};
    list.returned = {};
    list.searchLabel = QStringLiteral("Adı Soyadı");
    list.searchColumn = QStringLiteral("ADISOYADI");
    list.searchKeys = {QStringLiteral("ADISOYADI")};
    // Rows are identified by IDNO although the search runs on ADISOYADI, since two producers may
    // share a name.
    list.codeColumn = QStringLiteral("IDNO");
    list.order = QStringLiteral("IDNO");
    // Must be the same constant the register form is registered under, as the form is named here
    // by its class string alone.
    list.addFormClass = QString::fromLatin1(kProducerRegisterClass);
    return list;
}

}  // namespace

void registerProducerRegister(session::FormRegistry& registry) {
    registry.registerForm(QString::fromLatin1(kProducerRegisterClass),
                          [](session::FormContext& ctx) { return new ProducerRegisterForm(ctx); });
    // The definition is built afresh for each run, so no state carries over from one pick to the
    // next.
    registry.registerPicker(QString::fromLatin1(kProducerPickListClass), [](session::FormContext& ctx) {
        return code_forms::runPickList(ctx, producerPickList());
    });
}

}  // namespace zitra::orchard
