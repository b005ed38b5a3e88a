/*
 * Builds the designer window around one DesignDocument and keeps the canvas, the property panels
 * and the list of unknown names in step with it. Edits from panels, buttons and canvas go into the
 * document, whose changed signal leads to onChanged(), which reloads the panels and the list. The
 * selection travels through the canvas: select() asks it, and its selected signal brings the
 * indexes back to onSelected(), which stores them in band_ and object_. save() and done() rely on
 * the document's modified flag, and openReportDesigner() loads the template and decides who
 * deletes the window.
 */
#include "report_designer/report_designer.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>

#include "report/report.h"
#include "report/template_xml.h"
#include "report_designer/band_panel.h"
#include "report_designer/design_canvas.h"
#include "report_designer/object_panel.h"
#include "report_designer/page_panel.h"
#include "report_designer/template_check.h"
#include "report_designer/values_panel.h"
#include "session/form_context.h"
#include "ui/guarded.h"
#include "ui/layout_builder.h"

namespace zitra::report_designer {

using report::BandType;
using report::ObjectKind;

namespace {

QPushButton* button(QWidget* parent, const QString& text, const QString& name, std::function<void()> run) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    // Push buttons in a dialog are auto-default, so without this Enter in a property field could
    // press one of them.
    b->setAutoDefault(false);
    ui::connect(b, &QPushButton::clicked, parent, [run] { run(); });
    return b;
}

}  // namespace

ReportDesigner::ReportDesigner(session::FormContext& ctx, QString fileName, report::ReportTemplate layout,
                               report::DataSources data, QWidget* parent)
    : QDialog(parent),
      ctx_(ctx),
      fileName_(std::move(fileName)),
      data_(std::move(data)),
      document_(std::move(layout)) {
    setObjectName(QStringLiteral("ReportDesigner"));
    // Reads the member, as the parameter has already been moved from.
    setWindowTitle(QStringLiteral("Form Dizayn - ") + fileName_);
    canvas_ = new DesignCanvas(document_, this);
    datasets_ = new QTreeWidget(this);
    datasets_->setObjectName(QStringLiteral("datasetTree"));
    datasets_->setHeaderLabel(QStringLiteral("Veri Kümeleri"));
    missing_ = new QListWidget(this);
    missing_->setObjectName(QStringLiteral("missingNames"));
    objectPanel_ = new ObjectPanel(this);
    bandPanel_ = new BandPanel(this);
    bandPanel_->setDatasetNames(data_.names());
    pagePanel_ = new PagePanel(this);
    valuesPanel_ = new ValuesPanel(this);

    auto* bandType = new QComboBox(this);
    bandType->setObjectName(QStringLiteral("newBandType"));
    bandType->addItems(bandTypeNames());
    bandType->setCurrentText(report::bandTypeName(BandType::MasterData));
    // Returns a handler for one object kind; the kind is captured by value because the handler
    // runs long after this call.
    const auto addKind = [this](ObjectKind kind) { return [this, kind] { addObject(kind); }; };
    auto* addBandButton =
        button(this, QStringLiteral("Bant Ekle"), QStringLiteral("addBand"), [this, bandType] {
            addBand(report::bandTypeFromName(bandType->currentText()).value_or(BandType::MasterData));
        });
    // The document changes first and the selection is cleared after it, so for a moment band_ may
    // point past the last band; refreshPanels() checks for that.
    auto* removeBand = button(this, QStringLiteral("Bant Sil"), QStringLiteral("removeBand"), [this] {
        document_.removeBand(band_);
        select(-1);
    });
    auto* insert = button(this, QStringLiteral("Alanı Ekle"), QStringLiteral("insertField"), [this] {
        const QTreeWidgetItem* item = datasets_->currentItem();
        // Dataset rows are top-level and field rows sit below them, so a row without a parent is a
        // dataset and there is no field to insert.
        if (item && item->parent())
            insertField(item->parent()->text(0), item->text(0));
    });

    ui::connect(datasets_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        if (item->parent())
            insertField(item->parent()->text(0), item->text(0));
    });
    ui::connect(canvas_, &DesignCanvas::selected, this, &ReportDesigner::onSelected);
    ui::connect(canvas_, &DesignCanvas::deleteRequested, this, &ReportDesigner::deleteSelection);
    ui::connect(&document_, &DesignDocument::changed, this, &ReportDesigner::onChanged);
    // The indexes are read when the edit arrives, so it lands on whatever is selected at that
    // time.
    ui::connect(objectPanel_, &ObjectPanel::edited, this,
                [this](const report::ReportObject& value) { document_.updateObject(band_, object_, value); });
    ui::connect(bandPanel_, &BandPanel::edited, this,
                [this](const report::Band& value) { document_.updateBand(band_, value); });
    // Each setter may announce a change, which reloads the page panel before the next one runs.
    // The remaining values are still right, because they come from the set built in emitEdit() and
    // not from the fields.
    ui::connect(pagePanel_, &PagePanel::edited, this, [this](const PagePanel::Values& values) {
        document_.setMode(values.mode);
        document_.setTitle(values.title);
        document_.setPage(values.page);
        document_.setTextSetup(values.text);
    });
    ui::connect(valuesPanel_, &ValuesPanel::edited, this,
                [this](const std::vector<report::ReportValue>& values) { document_.setValues(values); });

    using namespace ui;
    Column{
        Row{bandType, addBandButton, removeBand, Space{12},
            button(this, QStringLiteral("Metin"), QStringLiteral("addText"), addKind(ObjectKind::Text)),
            button(this, QStringLiteral("Çizgi"), QStringLiteral("addLine"), addKind(ObjectKind::Line)),
            button(this, QStringLiteral("Çerçeve"), QStringLiteral("addRectangle"),
                   addKind(ObjectKind::Rectangle)),
            button(this, QStringLiteral("Resim"), QStringLiteral("addImage"), addKind(ObjectKind::Image)),
            button(this, QStringLiteral("Barkod"), QStringLiteral("addBarcode"),
                   addKind(ObjectKind::Barcode)),
            button(this, QStringLiteral("Sil"), QStringLiteral("deleteObject"),
                   [this] { deleteSelection(); }),
            st,
            button(this, QStringLiteral("Önizleme"), QStringLiteral("previewButton"), [this] { preview(); }),
            button(this, QStringLiteral("Kaydet"), QStringLiteral("saveButton"), [this] { save(); }),
            button(this, QStringLiteral("Kapat"), QStringLiteral("closeButton"), [this] { reject(); })},
        Row{Column{datasets_, insert, "Bulunamayan Adlar", missing_}, canvas_,
            Tabs{Tab{"Nesne", {objectPanel_}}, Tab{"Bant", {bandPanel_}}, Tab{"Sayfa", {pagePanel_}},
                 Tab{"Değerler", {valuesPanel_}}}
                .named(QStringLiteral("propertyTabs"))},
    }
        .attachTo(this);
    datasets_->setMaximumWidth(260);
    missing_->setMaximumWidth(260);
    canvas_->setMinimumWidth(500);
    resize(1280, 860);
    fillDatasets();
    onChanged();
    // Cleared last, so that setting up the window does not count as an edit and closing it
    // untouched asks nothing.
    document_.setModified(false);
}

ReportDesigner::~ReportDesigner() {
    // The canvas draws this window's document, a member that goes before Qt deletes the children.
    canvas_->disconnect(this);
    // Signals are cut before the canvas is deleted, so nothing sent during the teardown reaches
    // onSelected() or onChanged(). Deleting the canvas here also takes it off the window's child
    // list, so Qt does not delete it a second time.
    document_.disconnect();
    delete canvas_;
}

// Makes a two-level tree, datasets above their fields. A name without a dataset behind it still
// gets its row, with no fields below.
void ReportDesigner::fillDatasets() {
    for (const QString& name : data_.names()) {
        auto* top = new QTreeWidgetItem(datasets_, {name});
        if (const report::ReportDataset* dataset = data_.find(name))
            for (const QString& field : dataset->fieldNames()) new QTreeWidgetItem(top, {field});
    }
    datasets_->expandAll();
}

// Leaves band_ and object_ alone; they follow when the canvas reports the selection. An object of
// -1 selects the band itself.
void ReportDesigner::select(int band, int object) {
    canvas_->select(band, object);
}

void ReportDesigner::onSelected(int band, int object) {
    band_ = band;
    object_ = object;
    refreshPanels();
}

void ReportDesigner::refreshPanels() {
    const report::ReportTemplate& layout = document_.layout();
    // The selection can be older than the layout: after the last of three bands is removed, band_
    // is still 2 while the size is 2, so the band panel gets null instead of a band that is gone.
    const bool hasBand = band_ >= 0 && band_ < int(layout.bands.size());
    bandPanel_->load(hasBand ? &layout.bands[band_] : nullptr);
    objectPanel_->load(document_.hasObject(band_, object_) ? &layout.bands[band_].objects[object_] : nullptr);
    pagePanel_->load(layout);
    valuesPanel_->load(layout.values);
}

void ReportDesigner::onChanged() {
    refreshPanels();
    missing_->clear();
    // The qualified name is needed, since the member function missingNames() would otherwise hide
    // the free one that does the check.
    missing_->addItems(report_designer::missingNames(document_.layout(), data_));
}

// Reads the names back from the list widget, so the answer is that of the last onChanged().
QStringList ReportDesigner::missingNames() const {
    QStringList names;
    for (int row = 0; row < missing_->count(); ++row) names << missing_->item(row)->text();
    return names;
}

int ReportDesigner::addBand(BandType type) {
    const int band = document_.addBand(type);
    select(band);
    return band;
}

bool ReportDesigner::addObject(ObjectKind kind) {
    // With nothing selected, band_ is -1 and the first band, 0, is used; a layout without bands
    // gives -1 and the call fails.
    const int band = band_ >= 0 ? band_ : (document_.layout().bands.empty() ? -1 : 0);
    if (band < 0)
        return false;
    QByteArray picture;
    // The picture is chosen and read before the document is touched, so a cancelled dialog or an
    // unreadable file leaves no empty image object behind.
    if (kind == ObjectKind::Image) {
        const QString name = ctx_.fileDialogs().openFileName(
            QStringLiteral("Resim Seç"), QStringLiteral("Resimler (*.png *.jpg *.jpeg *.bmp)"));
        QFile file(name);
        if (name.isEmpty() || !file.open(QIODevice::ReadOnly))
            return false;
        picture = file.readAll();
    }
    const int object =
        document_.addObject(band, kind, {}, kind == ObjectKind::Text ? QStringLiteral("Metin") : QString());
    if (!picture.isEmpty()) {
        // A copy is changed and handed back through updateObject(), so the document makes the
        // change itself and can announce it.
        report::ReportObject value = document_.layout().bands[band].objects[object];
        value.imageData = picture;
        document_.updateObject(band, object, value);
    }
    select(band, object);
    return true;
}

void ReportDesigner::deleteSelection() {
    if (!document_.hasObject(band_, object_))
        return;
    // Kept in a local because the removal can set off signals that move band_; afterwards the band
    // stays selected without an object.
    const int band = band_;
    document_.removeObject(band, object_);
    select(band);
}

void ReportDesigner::insertField(const QString& dataset, const QString& field) {
    // Dataset "Stok" and field "KOD" give "[Stok.KOD]". Both arguments are filled in by one call,
    // so a percent sign with a digit in the dataset name is not taken for a placeholder.
    const QString reference = QStringLiteral("[%1.%2]").arg(dataset, field);
    if (document_.hasObject(band_, object_)) {
        const ObjectKind kind = document_.layout().bands[band_].objects[object_].kind;
        // Text and barcode objects get the reference added to their content. With another kind
        // selected, or no object, a new text object is made on the chosen band; without a band
        // nothing happens.
        if (kind == ObjectKind::Text || kind == ObjectKind::Barcode) {
            document_.appendToContent(band_, object_, reference);
            return;
        }
    }
    if (band_ < 0)
        return;
    const int band = band_;
    select(band, document_.addObject(band, ObjectKind::Text, {}, reference));
}

bool ReportDesigner::save() {
    // Nothing changed: the file stays as it is, byte for byte (a template that is not there yet is made).
    if (!document_.isModified() && QFile::exists(report::templatePath(fileName_)))
        return true;
    // On failure the modified flag stays set, so the edits still count as unsaved and done() keeps
    // the window open.
    if (const report::Outcome saved = report::saveTemplateFile(fileName_, document_.layout()); !saved) {
        ctx_.prompter().error(saved.message);
        return false;
    }
    document_.setModified(false);
    return true;
}

// Runs on the layout as it stands in the window, saved or not. The template and datasets are set
// before prepare(), and the report is a local that ends with this call, which matters if the mode
// is ever changed from Modal.
void ReportDesigner::preview() {
    report::Report report;
    report.setTemplate(document_.layout());
    for (const QString& name : data_.names())
        if (const report::ReportDataset* dataset = data_.find(name))
            report.setDataset(name, *dataset);
    report.prepare();
    report.showPreview(ctx_, this, report::Report::PreviewMode::Modal);
}

// Accepting, rejecting and closing a QDialog by its title bar all pass through here, so the
// question about unsaved changes needs no second place.
void ReportDesigner::done(int result) {
    if (document_.isModified()) {
        const session::Answer answer = ctx_.prompter().question(
            QStringLiteral("Rapor şablonu değişti. Kaydedilsin mi?"),
            session::Answer::Yes | session::Answer::No | session::Answer::Cancel, session::Answer::Yes);
        // Returning without calling the base keeps the dialog open: on Cancel, and on Yes when the
        // save failed. No goes on to close and drops the edits.
        if (answer == session::Answer::Cancel || (answer == session::Answer::Yes && !save()))
            return;
    }
    QDialog::done(result);
}

ReportDesigner* openReportDesigner(session::FormContext& ctx, const QString& fileName,
                                   report::DataSources data, QWidget* parent, DesignerMode mode,
                                   MissingTemplate missing) {
    report::ReportTemplate layout;
    const bool absent = !QFile::exists(report::templatePath(fileName));
    // Loading is skipped only for an absent file with OpenEmpty, which leaves the layout empty. An
    // absent file with ReportError still goes to the loader, whose message is then shown.
    if (!(absent && missing == MissingTemplate::OpenEmpty)) {
        if (const report::Outcome loaded = report::loadTemplateFile(fileName, layout); !loaded) {
            ctx.prompter().error(loaded.message);
            return nullptr;
        }
    }
    auto* designer = new ReportDesigner(ctx, fileName, std::move(layout), std::move(data), parent);
    if (mode == DesignerMode::Modal) {
        ctx.dialogs().run(*designer);
        // The window has finished by now; without the delete it would stay as a hidden child until
        // its parent goes.
        delete designer;
        return nullptr;
    }
    // The returned pointer is valid only until the user closes the window, so a caller that keeps
    // it should watch for its destruction, for example with QPointer.
    designer->setAttribute(Qt::WA_DeleteOnClose);
    designer->show();
    return designer;
}

}  // namespace zitra::report_designer
