#include "planning/quality_forms.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "browse/browse_list_form.h"
#include "browse/keyed_actions.h"
#include "browse/memory_rows_model.h"
#include "browse/row_editor.h"
#include "browse/rows_model.h"
#include "db/db_error.h"
#include "db/row_values.h"
#include "format/date_text.h"
#include "loading/slip_form_parts.h"
#include "planning/quality_definition_window.h"
#include "planning/quality_tests.h"
#include "report/report.h"
#include "report_designer/report_designer.h"
#include "report_form/rows_dataset.h"
#include "session/prompter.h"
#include "shell/shared_dialogs.h"
#include "text/source_text.h"
#include "ui/field_keys.h"
#include "ui/layout_builder.h"
#include "ui/numeric_key_filters.h"
#include "ui/typed_capitals.h"

namespace zitra::planning {

namespace {

using text::s;

const QString kQualityAttention = QStringLiteral("Dikkat");

enum class BoxKind { Text, Digits, Decimal, Date, ReadOnly, Workplace, Section, Department };

struct QualityBox {
    const char* column;
    const char* caption;
    BoxKind kind;
    int width = 0;
};

std::vector<QualityBox> boxesOf(QualityKind kind) {
    using K = BoxKind;
    switch (kind) {
        case QualityKind::ProductionTest:
            return {{"TARIH", "Tarih", K::Date},
                    {"ISYERI", "İş Yeri", K::Workplace},
                    {"BOLUM", "Bölüm", K::Section},
                    {"PARTINO", "Parti No", K::Digits, 15},
                    {"MALZEMEKODU", "Malzeme Kodu", K::Text, 20},
                    {"MALZEMEADI", "Malzeme Adı", K::ReadOnly},
                    {"NUMUNEMIKTARI", "Numune Miktarı", K::Decimal, 15},
                    {"TESTKODU", "Test Kodu", K::ReadOnly},
                    {"TESTADI", "Test Adı", K::ReadOnly},
                    {"KALITEPUANI", "Kalite Kontrol Puanı", K::Digits, 9},
                    {"SONUC", "Sonuç", K::ReadOnly},
                    {"USERADI", "Test Yapan", K::ReadOnly}};
        case QualityKind::Definition:
        case QualityKind::PurchaseTest:
            break;
    }
    return {{"TARIH", "Tarih", K::Date},
            {"TESTKODU", "Test Kodu", K::ReadOnly},
            {"TESTADI", "Test Adı", K::ReadOnly},
            {"MALZEMEKODU", "Malzeme Kodu", K::Text, 20},
            {"FISTAR", "Belge Tarihi", K::Date},
            {"SIPARISNO", "Sipariş No", K::Text, 20},
            {"IRSNO", "İrsaliye No", K::Digits, 15},
            {"FATURANO", "Fatura No", K::Text, 20},
            {"FIRKOD", "Tedarikçi Kodu", K::Digits, 15},
            {"NUMUNEMIKTARI", "Numune Miktarı", K::Decimal, 15},
            {"MALZEMEADI", "Malzeme Adı", K::ReadOnly},
            {"FIRMAADI", "Tedarikçi Adı", K::ReadOnly},
            {"KALITEPUANI", "Kalite Kontrol Puanı", K::Digits, 9},
            {"SONUC", "Sonuç", K::ReadOnly}};
}

browse::MemoryColumn qualityColumn(const char* field, browse::CellKind kind, const char* caption,
                                   bool readOnly, const char* mask = "") {
    return browse::MemoryColumn{
        {s(field), kind, kind == browse::CellKind::Text ? 200 : 0, readOnly}, s(caption), s(mask)};
}

// A test's questions come from its definition: only the reading is typed.
QList<browse::MemoryColumn> qualityLineColumns() {
    using browse::CellKind;
    return {qualityColumn("SORU", CellKind::Text, "Açıklama (Sorular)", true),
            qualityColumn("MINDEGER", CellKind::Decimal, "Min.Değer", true),
            qualityColumn("MAXDEGER", CellKind::Decimal, "Max.Değer", true),
            qualityColumn("ARTIDEGER", CellKind::Decimal, " (+) %Tolerans", true, "%##0"),
            qualityColumn("EKSIDEGER", CellKind::Decimal, " (-) %Tolerans", true, "%##0"),
            qualityColumn("NOMINALDEGER", CellKind::Decimal, "Nominal Değer", false),
            qualityColumn("CEVAP", CellKind::Text, "Sonuç", true)};
}

struct QualityDesign {
    const char* className;
    const char* caption;
    const char* listClass;
    const char* templateFile;
};

QualityDesign designOf(QualityKind kind) {
    switch (kind) {
        case QualityKind::Definition:
            return {kDefinitionEditorClass, "Kalite Kontrol Test Tanımı", kDefinitionListClass,
                    "WRAPOR\\kalitekontroltesti.prt"};
        case QualityKind::ProductionTest:
            return {kProductionEditorClass, "Üretim Kalite Kontrol Testi", kProductionListClass,
                    "WRAPOR\\uretimkalitekontroltestsonuclari.prt"};
        case QualityKind::PurchaseTest:
            break;
    }
    return {kPurchaseEditorClass, "Satınalma Kalite Kontrol Testi", kPurchaseListClass,
            "WRAPOR\\kalitekontroltestsonuclari.prt"};
}

QString qualityNumberText(const QVariant& value) {
    return value.isNull() || value.toDouble() == 0 ? QString() : QString::number(value.toDouble(), 'g', 15);
}

// One quality test's window: a production test or a purchase test. What it stores goes through the test's
// save and delete, one transaction each.
class QualityForm : public browse::KeyedWindow {
  public:
    QualityForm(session::FormContext& ctx, QualityKind kind, const session::UGFatura_& request);
    // The grids read the document the window holds: the window hides before it goes.
    ~QualityForm() override { browse::hideWhileMembersLive(this); }

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    db::Database& db() const { return *ctx_.database(); }
    session::Prompter& prompter() const { return ctx_.prompter(); }
    QualityLogin login() const;
    void build();
    QWidget* makeBox(const QualityBox& b);
    void fillLookup(QComboBox* combo, const QString& sql, bool storesName);
    void showDocument();
    void readHeader();
    void numberEntered();
    bool openNumber(const QString& notFound);
    void materialEntered();
    void pickDefinition(bool fromTestCode);
    void supplierEntered();
    void pickSupplier();
    void cellChanged(const QModelIndex& index);
    void enterInGrid();
    void gridKey(Qt::Key key);
    void save();
    void remove();
    void revert();
    void print();
    void design();
    void addDatasets(report::Report& report);
    void focusField(const QString& field);
    bool showOutcome(const QualityOutcome& outcome);
    void startBlank();
    QPushButton* command(const char* name, const char* caption, const QKeySequence& key,
                         std::function<void()> run);

    session::FormContext& ctx_;
    QualityKind kind_;
    QualityDocument doc_;
    QHash<QString, QWidget*> fields_;
    QList<QWidget*> order_;
    QLineEdit* number_ = nullptr;
    browse::MemoryRowsModel* model_ = nullptr;
    QTableView* grid_ = nullptr;
    bool guarding_ = false;
};

QualityForm::QualityForm(session::FormContext& ctx, QualityKind kind, const session::UGFatura_& request)
    : ctx_(ctx), kind_(kind) {
    const QualityDesign design = designOf(kind);
    setObjectName(s(design.className));
    setWindowTitle(s(design.caption));
    setAttribute(Qt::WA_DeleteOnClose);
    doc_ = blankQuality(kind, login());
    build();
    showDocument();
    if (request.OpenExisting && request.FISNO > 0) {
        number_->setText(qualityNumberText(request.FISNO));
        openNumber(QStringLiteral("Fiş Kaydı Bulunamadı !"));
    }
    number_->setFocus();
}

QualityLogin QualityForm::login() const {
    const auto& who = ctx_.sirketBilgileri();
    return {who.SIRKOD,
            double(who.DONEM ? who.DONEM : 1),
            double(who.DONEMKODU ? who.DONEMKODU : 1),
            who.UserCode,
            who.UserName,
            format::parseDate(who.WorkDate).value_or(ctx_.clock().today())};
}

void QualityForm::fillLookup(QComboBox* combo, const QString& sql, bool storesName) {
    combo->addItem(QString(), QVariant());
    try {
        for (const QVariantMap& row : db().rows(sql, {ctx_.sirketBilgileri().SIRKOD}))
            combo->addItem(row.value("ADI").toString(), storesName ? row.value("ADI") : row.value("KODU"));
    } catch (const db::DbError& error) {
        prompter().error(error.message());
    }
}

QWidget* QualityForm::makeBox(const QualityBox& b) {
    QWidget* widget = nullptr;
    switch (b.kind) {
        case BoxKind::Date: {
            auto* date = new QDateEdit(this);
            date->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
            date->setCalendarPopup(true);
            widget = date;
            break;
        }
        case BoxKind::Workplace:
        case BoxKind::Section:
        case BoxKind::Department: {
            auto* combo = new QComboBox(this);
            if (b.kind == BoxKind::Workplace)
                fillLookup(
                    combo,
                    QStringLiteral("SELECT KODU, ADI FROM isyeritanimi WHERE SIRKOD = ? ORDER BY KODU"),
                    false);
            else if (b.kind == BoxKind::Section)
                fillLookup(combo,
                           QStringLiteral("SELECT KODU, ADI FROM bolumtanimi WHERE SIRKOD = ? ORDER BY KODU"),
                           false);
            else
                fillLookup(combo,
                           QStringLiteral("SELECT KODU, ADI FROM DEPRTMAN WHERE SIRKOD = ? ORDER BY KODU"),
                           true);
            // A workplace or section is found by its name typed in capitals.
            if (b.kind != BoxKind::Department)
                ui::typeInCapitals(combo);
            widget = combo;
            break;
        }
        default: {
            auto* edit = new QLineEdit(this);
            if (b.width > 0)
                edit->setMaxLength(b.width);
            edit->setReadOnly(b.kind == BoxKind::ReadOnly);
            if (b.kind == BoxKind::Digits || b.kind == BoxKind::Decimal)
                ui::installNumericKeyFilters(edit);
            widget = edit;
            break;
        }
    }
    widget->setObjectName(s(b.column));
    fields_.insert(widget->objectName(), widget);
    if (b.kind != BoxKind::ReadOnly && QString::fromLatin1(b.column) != QLatin1String("KALITEPUANI"))
        order_ << widget;
    return widget;
}

QPushButton* QualityForm::command(const char* name, const char* caption, const QKeySequence& key,
                                  std::function<void()> run) {
    auto* button = new QPushButton(s(caption), this);
    button->setObjectName(s(name));
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, run);
    browse::addKeyedAction(this, s(caption), s(name) + QStringLiteral("Menu"), key, run);
    return button;
}

void QualityForm::build() {
    setContextMenuPolicy(Qt::ActionsContextMenu);
    number_ = new QLineEdit(this);
    number_->setObjectName(QStringLiteral("Edit1"));
    ui::installNumericKeyFilters(number_);
    ui::showFocusInNavy(number_);
    auto* form = new QFormLayout;
    form->addRow(s("İşlem No"), number_);
    for (const QualityBox& b : boxesOf(kind_)) form->addRow(s(b.caption), makeBox(b));
    model_ = new browse::MemoryRowsModel(doc_.lines, qualityLineColumns(), this);
    grid_ = loading::slip_form::makeGrid(this, QStringLiteral("cxGrid1"), model_);
    grid_->installEventFilter(this);
    connect(model_, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& index) { cellChanged(index); });
    ui::onEnter(grid_, [this] { enterInGrid(); });
    ui::onKey(grid_, Qt::Key_Up, [this] { gridKey(Qt::Key_Up); });
    ui::onKey(grid_, Qt::Key_Down, [this] { gridKey(Qt::Key_Down); });

    ui::onEnter(number_, [this] { numberEntered(); });
    ui::onLeave(number_, [this] {
        if (!number_->isReadOnly() && !number_->text().trimmed().isEmpty() &&
            qualityNumberText(doc_.header.value("FISNO")) != number_->text().trimmed())
            openNumber(QStringLiteral("Fiş Kaydı Bulunamadı !"));
    });
    // Enter walks the header in its order into the grid; some fields do their own work first.
    for (int i = 0; i < order_.size(); ++i) {
        QWidget* next = i + 1 < order_.size() ? order_[i + 1] : grid_;
        QWidget* field = order_[i];
        ui::onEnter(field, [this, field, next] {
            const QString column = field->objectName();
            if (column == QLatin1String("MALZEMEKODU")) {
                materialEntered();
                return;
            }
            if (column == QLatin1String("FIRKOD")) {
                supplierEntered();
                return;
            }
            if ((column == QLatin1String("ISYERI") || column == QLatin1String("BOLUM")) &&
                static_cast<QComboBox*>(field)->currentData().isNull()) {
                prompter().information(column == QLatin1String("ISYERI") ? s("İş Yeri Seçmelisiniz ")
                                                                         : s("Bölüm Seçmelisiniz"));
                return;
            }
            if (column == QLatin1String("PARTINO")) {
                const QString party = static_cast<QLineEdit*>(field)->text().trimmed();
                if (party.isEmpty() || party == QLatin1String("0")) {
                    prompter().information(s("Parti No Girmelisiniz"));
                    return;
                }
            }
            if (column == QLatin1String("NUMUNEMIKTARI") &&
                static_cast<QLineEdit*>(field)->text().trimmed().isEmpty()) {
                prompter().information(s("Numune Miktarı Girmelisiniz"));
                return;
            }
            next->setFocus();
        });
    }
    if (QWidget* material = fields_.value(QStringLiteral("MALZEMEKODU"))) {
        ui::onKey(material, Qt::Key_F11, [this] { pickDefinition(false); });
        ui::onDoubleClick(material, [this] { pickDefinition(false); });
    }
    if (kind_ == QualityKind::PurchaseTest) {
        ui::onKey(fields_.value(QStringLiteral("TESTKODU")), Qt::Key_F11, [this] { pickDefinition(true); });
        ui::onKey(fields_.value(QStringLiteral("FIRKOD")), Qt::Key_F11, [this] { pickSupplier(); });
    }

    QList<QWidget*> buttons{command("dxButton1", "Kaydet", Qt::Key_F2, [this] { save(); }),
                            command("dxButton2", "Sil", Qt::Key_F3, [this] { remove(); })};
    buttons << command("dxButton5", "Yazdır", Qt::Key_F8, [this] { print(); })
            << command("dxButton4", "Vazgeç", Qt::Key_F10, [this] { revert(); });
    browse::addKeyedAction(this, s("Form Dizayn"), QStringLiteral("FormDizayn"), Qt::Key_F12,
                           [this] { design(); });
    auto* exitButton = command("dxButton7", "Çıkış", {}, [this] { close(); });
    auto* commands = new QHBoxLayout;
    for (QWidget* b : buttons) commands->addWidget(b);
    commands->addStretch();
    commands->addWidget(exitButton);
    auto* header = new QGroupBox(s(designOf(kind_).caption), this);
    header->setLayout(form);
    ui::Column{ui::Row{header, ui::st}, grid_, commands}.attachTo(this);
}

void QualityForm::showDocument() {
    const QualityRow& h = doc_.header;
    number_->setText(qualityNumberText(h.value("FISNO")));
    number_->setReadOnly(doc_.reserved || doc_.saved);
    for (auto it = fields_.cbegin(); it != fields_.cend(); ++it) {
        const QVariant value = h.value(it.key());
        if (auto* date = qobject_cast<QDateEdit*>(it.value())) {
            date->setDate(value.toDate().isValid() ? value.toDate() : login().workDate);
        } else if (auto* combo = qobject_cast<QComboBox*>(it.value())) {
            int at = 0;
            for (int i = 1; i < combo->count(); ++i)
                if (!value.isNull() && combo->itemData(i).toString() == value.toString() &&
                    !(value.toDouble() == 0 && it.key() != QLatin1String("DEPARTMANADI")))
                    at = i;
            combo->setCurrentIndex(at);
        } else if (auto* edit = qobject_cast<QLineEdit*>(it.value())) {
            const bool number =
                it.key() == QLatin1String("TESTKODU") || it.key() == QLatin1String("PARTINO") ||
                it.key() == QLatin1String("IRSNO") || it.key() == QLatin1String("FIRKOD") ||
                it.key() == QLatin1String("KALITEPUANI") || it.key() == QLatin1String("NUMUNEMIKTARI");
            edit->setText(number ? qualityNumberText(value) : value.toString());
        }
    }
    model_->reset();
}

void QualityForm::readHeader() {
    QualityRow& h = doc_.header;
    for (auto it = fields_.cbegin(); it != fields_.cend(); ++it) {
        if (auto* date = qobject_cast<QDateEdit*>(it.value())) {
            h.insert(it.key(), date->date());
        } else if (auto* combo = qobject_cast<QComboBox*>(it.value())) {
            // Nothing chosen keeps what the document holds (a code no longer on file stays); a new document
            // holds 0 for a workplace or section, so that the lists' ranges find it.
            if (!combo->currentData().isNull())
                h.insert(it.key(), combo->currentData());
            else if (h.value(it.key()).isNull() && it.key() != QLatin1String("DEPARTMANADI"))
                h.insert(it.key(), 0.0);
        } else if (auto* edit = qobject_cast<QLineEdit*>(it.value())) {
            if (edit->isReadOnly())
                continue;
            const QString text = edit->text().trimmed();
            const bool number = it.key() == QLatin1String("PARTINO") || it.key() == QLatin1String("IRSNO") ||
                                it.key() == QLatin1String("FIRKOD") ||
                                it.key() == QLatin1String("KALITEPUANI") ||
                                it.key() == QLatin1String("NUMUNEMIKTARI");
            if (number)
                h.insert(it.key(), text.isEmpty() ? QVariant()
                                                  : QVariant(QString(text).replace(u',', u'.').toDouble()));
            else
                h.insert(it.key(), edit->text());
        }
    }
}

void QualityForm::startBlank() {
    doc_ = blankQuality(kind_, login());
    showDocument();
    number_->setFocus();
}

void QualityForm::numberEntered() {
    if (number_->isReadOnly()) {
        focusNextChild();
        return;
    }
    if (!number_->text().trimmed().isEmpty()) {
        if (openNumber(QStringLiteral("Fiş Kaydı Bulunamadı !")) && !order_.isEmpty())
            order_.front()->setFocus();
        return;
    }
    readHeader();
    const QualityOutcome outcome = assignQualityNumber(db(), login(), doc_);
    if (!showOutcome(outcome))
        return;
    showDocument();
    if (!order_.isEmpty())
        order_.front()->setFocus();
}

bool QualityForm::openNumber(const QString& notFound) {
    std::optional<QualityDocument> stored;
    try {
        stored = openQuality(db(), login(), kind_, number_->text().trimmed().toDouble());
    } catch (const db::DbError& error) {
        prompter().error(error.message());
        return false;
    }
    if (!stored) {
        prompter().information(notFound);
        number_->setFocus();
        return false;
    }
    // Leaving this window's own untouched number for another document gives that number back.
    dropQualityReservation(db(), login(), doc_);
    doc_ = *stored;
    showDocument();
    return true;
}

void QualityForm::materialEntered() {
    readHeader();
    if (!showOutcome(copyDefinitionLines(db(), login(), doc_)))
        return;
    showDocument();
    if (kind_ == QualityKind::PurchaseTest)
        fields_.value(QStringLiteral("FISTAR"))->setFocus();
    else
        fields_.value(QStringLiteral("NUMUNEMIKTARI"))->setFocus();
}

void QualityForm::pickDefinition(bool fromTestCode) {
    const auto chosen = ctx_.pickers().pick(QStringLiteral("Ttestlistesi"), {});
    if (!chosen)
        return;
    readHeader();
    doc_.header.insert("MALZEMEKODU", chosen->value("MALZEMEKODU"));
    doc_.header.insert("MALZEMEADI", chosen->value("MALZEMEADI"));
    doc_.header.insert("TESTKODU", chosen->value("FISNO"));
    doc_.header.insert("TESTADI", chosen->value("TESTADI"));
    showDocument();
    fields_.value(fromTestCode ? QStringLiteral("TESTADI") : QStringLiteral("MALZEMEKODU"))->setFocus();
}

void QualityForm::supplierEntered() {
    readHeader();
    std::vector<QVariantMap> found;
    try {
        found =
            db().rows(QStringLiteral("SELECT FIRKOD, FIRMAADI FROM firma WHERE SIRKOD = ? AND FIRKOD = ?"),
                      {ctx_.sirketBilgileri().SIRKOD, doc_.header.value("FIRKOD").toDouble()});
    } catch (const db::DbError& error) {
        prompter().error(error.message());
        return;
    }
    if (found.empty()) {
        prompter().information(s("Tedarikçi Kaydı Bulunamadı"));
        return;
    }
    doc_.header.insert("FIRKOD", found.front().value("FIRKOD"));
    doc_.header.insert("FIRMAADI", found.front().value("FIRMAADI"));
    showDocument();
    fields_.value(QStringLiteral("NUMUNEMIKTARI"))->setFocus();
}

void QualityForm::pickSupplier() {
    const auto chosen = ctx_.pickers().pick(QStringLiteral("Tfirmag"), {});
    if (!chosen)
        return;
    readHeader();
    doc_.header.insert("FIRKOD", chosen->value("FIRKOD"));
    doc_.header.insert("FIRMAADI", chosen->value("FIRMAADI"));
    showDocument();
    fields_.value(QStringLiteral("FIRKOD"))->setFocus();
}

// Entering the grid: the header fields it needs come first.
bool QualityForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid_ && event->type() == QEvent::FocusIn && !guarding_) {
        readHeader();
        if (const auto refusal = qualityLineEntryRefusal(doc_)) {
            guarding_ = true;
            prompter().information(refusal->message);
            focusField(refusal->field);
            guarding_ = false;
            return false;
        }
    }
    return browse::KeyedWindow::eventFilter(watched, event);
}

void QualityForm::cellChanged(const QModelIndex& index) {
    Q_UNUSED(index);
}

void QualityForm::enterInGrid() {
    // The typed text lands before the key does its work.
    browse::commitOpenCellEditor(grid_);
    const QModelIndex current = grid_->currentIndex();
    if (!current.isValid())
        return;
    const int row = current.row();
    QualityRow& line = doc_.lines[std::size_t(row)];
    const QString field = model_->columns().at(current.column()).edit.field;
    if (field == QLatin1String("NOMINALDEGER")) {
        readingEvaluate(line);
        model_->rowChanged(row);
        grid_->setCurrentIndex(model_->index(std::min(row + 1, int(doc_.lines.size()) - 1), 0));
        return;
    }
    const bool last = current.column() == model_->columnCount() - 1;
    if (!last) {
        grid_->setCurrentIndex(model_->index(row, db::blank(line, "SORU") ? 0 : current.column() + 1));
        return;
    }
    grid_->setCurrentIndex(model_->index(std::min(row + 1, int(doc_.lines.size()) - 1), 0));
}

// Up or Down from a line without a question removes it.
void QualityForm::gridKey(Qt::Key key) {
    const QModelIndex current = grid_->currentIndex();
    if (!current.isValid())
        return;
    const int row = current.row();
    if (db::blank(doc_.lines[std::size_t(row)], "SORU")) {
        model_->removeRow(row);
        if (!doc_.lines.empty())
            grid_->setCurrentIndex(
                model_->index(std::min(row, int(doc_.lines.size()) - 1), current.column()));
        return;
    }
    const int to = key == Qt::Key_Up ? row - 1 : row + 1;
    if (to >= 0 && to < int(doc_.lines.size()))
        grid_->setCurrentIndex(model_->index(to, current.column()));
}

void QualityForm::focusField(const QString& field) {
    if (field == QLatin1String("grid"))
        grid_->setFocus();
    else if (field == QLatin1String("FISNO"))
        number_->setFocus();
    else if (QWidget* widget = fields_.value(field))
        widget->setFocus();
}

bool QualityForm::showOutcome(const QualityOutcome& outcome) {
    if (outcome.done())
        return true;
    if (!outcome.message.isEmpty()) {
        if (outcome.failed)
            prompter().error(outcome.message);
        else
            prompter().information(outcome.message);
    }
    guarding_ = true;
    focusField(outcome.field);
    guarding_ = false;
    return false;
}

void QualityForm::save() {
    browse::commitOpenCellEditor(grid_);
    readHeader();
    if (!showOutcome(saveQuality(db(), login(), doc_)))
        return;
    startBlank();
}

void QualityForm::remove() {
    bool any = false;
    try {
        any = anyQualityStored(db(), login(), kind_);
    } catch (const db::DbError& error) {
        prompter().error(error.message());
        return;
    }
    if (!any) {
        prompter().information(QStringLiteral("Ekranda Silinecek Bilgi Yok"));
        return;
    }
    if (!prompter().confirm(QStringLiteral("Fişi Silmek İstiyormusunuz ?"), kQualityAttention))
        return;
    if (!showOutcome(deleteQuality(db(), login(), doc_)))
        return;
    startBlank();
}

void QualityForm::revert() {
    doc_.lines = doc_.opened;
    model_->reset();
}

void QualityForm::addDatasets(report::Report& report) {
    readHeader();
    QStringList headerFields = doc_.header.keys();
    QStringList lineFields;
    for (const QualityRow& line : doc_.lines)
        for (const QString& key : line.keys())
            if (!lineFields.contains(key))
                lineFields << key;
    report.setDataset(QStringLiteral("Stkfist"), std::make_shared<report_form::RowsDataset>(
                                                     headerFields, std::vector<QVariantMap>{doc_.header}));
    report.setDataset(QStringLiteral("stkdett"),
                      std::make_shared<report_form::RowsDataset>(lineFields, doc_.lines));
}

void QualityForm::print() {
    if (doc_.lines.empty()) {
        prompter().information(s("Ekranda Yazdırılacak  Bilgi yok"));
        return;
    }
    report::Report report;
    if (const report::Outcome loaded = report.load(s(designOf(kind_).templateFile)); !loaded) {
        prompter().error(loaded.message);
        return;
    }
    addDatasets(report);
    report.prepare();
    report.showPreview(ctx_, this, report::Report::PreviewMode::Modeless);
}

void QualityForm::design() {
    report::Report data;
    addDatasets(data);
    report_designer::openReportDesigner(ctx_, s(designOf(kind_).templateFile), data.datasets(), this,
                                        report_designer::DesignerMode::Modeless);
}

// Closing with a number shown asks what to do with it; the window stays while the document keeps lines.
void QualityForm::closeEvent(QCloseEvent* event) {
    if (!number_->text().trimmed().isEmpty()) {
        const session::DialogChoice answer = shell::askScreenData(ctx_);
        if (answer == session::DialogChoice::Kaydet)
            save();
        else if (answer == session::DialogChoice::Sil)
            remove();
        if (!doc_.lines.empty()) {
            event->ignore();
            return;
        }
    }
    try {
        dropQualityReservation(db(), login(), doc_);
        if (auto* list =
                dynamic_cast<browse::BrowseListForm*>(ctx_.forms().latest(s(designOf(kind_).listClass))))
            list->refresh();
    } catch (const db::DbError& error) {
        prompter().error(error.message());
    }
    event->accept();
}

browse::BrowseListDeclaration qualityList(QualityKind kind) {
    browse::BrowseListDeclaration list;
    const QualityDesign design = designOf(kind);
    list.className = s(design.listClass);
    list.dateRange = false;
    const double type = kind == QualityKind::Definition       ? 501
                        : kind == QualityKind::ProductionTest ? 502
                                                              : 503;
    if (kind == QualityKind::Definition) {
        list.caption = s("Kalite Kontrol Test Tanımları");
        list.rowsStatement =
            s("SELECT d.*, 501 AS FISTUR, u.ADI AS KULLANICI FROM malzemekaliteana d LEFT JOIN "
              "`user` u ON u.KODU = d.USER WHERE d.SIRKOD = ? ORDER BY d.FISNO");
        list.columns = {{s("FISNO"), s("Fiş No"), {}},
                        {s("DEPARTMANADI"), s("Departman Adı"), {}},
                        {s("MALZEMEKODU"), s("Malzeme Kodu"), {}},
                        {s("MALZEMEADI"), s("Malzeme Adı"), {}},
                        {s("TESTADI"), s("Test Adı"), {}},
                        {s("KULLANICI"), s("Kullanıcı"), {}}};
    } else {
        const bool purchase = kind == QualityKind::PurchaseTest;
        list.caption =
            purchase ? s("Satınalama Kalite Kontrol Testleri") : s("Üretim Kalite Kontrol Testleri");
        list.rowsStatement = QStringLiteral(
                                 "SELECT *, %1 AS FISTUR, TARIH AS FISTAR_ FROM kalitekontroltestana "
                                 "WHERE SIRKOD = ? AND TURU = '%2' ORDER BY TARIH, FISNO")
                                 .arg(type)
                                 .arg(qualityType(kind));
        list.columns = {{s("FISNO"), s("İşlem No"), {}},
                        {s("TARIH"), s("Tarih"), {}},
                        {s("PARTINO"), s("Parti No"), {}},
                        {s("USERADI"), s("Testi Yapan"), {}},
                        {s("SONUC"), s("Sonuç"), {}},
                        {s("KALITEPUANI"), s("Kalite Puanı"), {}},
                        {s("MALZEMEKODU"), s("Malzeme Kodu"), {}},
                        {s("MALZEMEADI"), s("Malzeme Adı"), {}},
                        {s("NUMUNEMIKTARI"), s("Numune Miktarı"), {}},
                        {s("TESTKODU"), s("Test Kodu"), {}},
                        {s("TESTADI"), s("Test Adı"), {}}};
        if (purchase)
            list.columns.append({{s("FISTAR"), s("Belge Tarihi"), {}},
                                 {s("IRSNO"), s("İrsaliye No"), {}},
                                 {s("SIPARISNO"), s("Sipariş No"), {}},
                                 {s("FATURANO"), s("Fatura No"), {}},
                                 {s("FIRKOD"), s("Tedarikçi Kodu"), {}},
                                 {s("FIRMAADI"), s("Tedarikçi Adı"), {}}});
        list.doubleClickChanges = true;
    }
    list.editors = {{type, s(design.className), nullptr, {}}};
    list.newDocuments = {
        {s("Yeni "), s(design.className), type, std::nullopt, false, false, nullptr, s("Yeni")}};
    return list;
}

}  // namespace

void registerQualityForms(session::FormRegistry& registry) {
    for (QualityKind kind :
         {QualityKind::Definition, QualityKind::ProductionTest, QualityKind::PurchaseTest}) {
        const QualityDesign design = designOf(kind);
        registry.registerForm(s(design.listClass),
                              [kind](session::FormContext& ctx, const std::any&) -> QWidget* {
                                  return new browse::BrowseListForm(ctx, qualityList(kind));
                              });
        if (kind == QualityKind::Definition) {
            registerQualityDefinitionEditor(registry, 501);
            continue;
        }
        registry.registerForm(s(design.className),
                              [kind](session::FormContext& ctx, const std::any& request) {
                                  session::UGFatura_ asked;
                                  if (const auto* given = std::any_cast<session::UGFatura_>(&request))
                                      asked = *given;
                                  return static_cast<QWidget*>(new QualityForm(ctx, kind, asked));
                              });
    }
}

}  // namespace zitra::planning
