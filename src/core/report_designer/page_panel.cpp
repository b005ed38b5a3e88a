/*
 * Shows a template's page settings as a form and reports a change as one complete set of values.
 * load() copies the template into the fields and keeps the page, text setup and paper name as they
 * came; emitEdit() starts from those copies, lays the field values over them and sends the result
 * through edited(). Both share loading_, which mutes the fields' own change signals while load()
 * fills them. The kept copies move on only in load(), so an edit the owner accepts should be
 * followed by another load().
 */
#include "report_designer/page_panel.h"

#include "report_designer/panel_fields.h"
#include "ui/layout_builder.h"

namespace zitra::report_designer {

namespace {

// The position is the meaning: load() and emitEdit() treat index 1 as text mode and index 0 as
// graphic. Reordering the entries would swap the modes without any compile error.
const QStringList kModes{QStringLiteral("Grafik"), QStringLiteral("Metin (Nokta Vuruşlu)")};
// These texts are data as well as labels: the chosen one is written to the template as the paper
// name and looked up by paperSizeMm(), so they must not be translated.
const QStringList kPapers{QStringLiteral("A4"),     QStringLiteral("A5"),    QStringLiteral("A3"),
                          QStringLiteral("Letter"), QStringLiteral("Legal"), QStringLiteral("Custom")};
// Index 1 stands for landscape and index 0 for portrait, in load() and emitEdit() alike.
const QStringList kOrientations{QStringLiteral("Dikey"), QStringLiteral("Yatay")};

}  // namespace

PagePanel::PagePanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pagePanel"));
    // One handler serves every field, because an edit sends the whole panel and not the single
    // value that changed.
    const auto changed = [this] { emitEdit(); };
    mode_ = choiceField(this, QStringLiteral("reportMode"), kModes, changed);
    title_ = textField(this, QStringLiteral("reportTitle"), changed);
    paper_ = choiceField(this, QStringLiteral("paper"), kPapers, changed);
    width_ = numberField(this, QStringLiteral("pageWidth"), 2000, 1, changed);
    height_ = numberField(this, QStringLiteral("pageHeight"), 5000, 1, changed);
    orientation_ = choiceField(this, QStringLiteral("orientation"), kOrientations, changed);
    left_ = numberField(this, QStringLiteral("marginLeft"), 500, 1, changed);
    top_ = numberField(this, QStringLiteral("marginTop"), 500, 1, changed);
    right_ = numberField(this, QStringLiteral("marginRight"), 500, 1, changed);
    bottom_ = numberField(this, QStringLiteral("marginBottom"), 500, 1, changed);
    // The spin box clamps what it is given: a template with 0 label columns shows 1 here, and the
    // next edit of any field writes that 1 back.
    columns_ = wholeField(this, QStringLiteral("labelColumns"), 1, 50, changed);
    columnGap_ = numberField(this, QStringLiteral("columnGap"), 500, 1, changed);
    printer_ = textField(this, QStringLiteral("printerName"), changed);
    copies_ = wholeField(this, QStringLiteral("copies"), 1, 999, changed);
    titleBelowHeader_ = checkField(this, QStringLiteral("Rapor Başlığı Sayfa Başlığının Altında"),
                                   QStringLiteral("titleBelowPageHeader"), changed);
    textColumns_ = wholeField(this, QStringLiteral("textColumns"), 1, 400, changed);
    textLines_ = wholeField(this, QStringLiteral("textLines"), 0, 500, changed);
    condensed_ = checkField(this, QStringLiteral("Sıkışık Yazı"), QStringLiteral("textCondensed"), changed);
    model_ =
        editableChoice(this, QStringLiteral("printerModel"), {QStringLiteral("Epson printers")}, changed);
    using namespace ui;
    Column{Form{"Tür",
                mode_,
                br,
                "Başlık",
                title_,
                br,
                "Kağıt",
                paper_,
                br,
                "Genişlik",
                width_,
                "Yükseklik",
                height_,
                br,
                "Yön",
                orientation_,
                br,
                "Sol Boşluk",
                left_,
                "Üst Boşluk",
                top_,
                br,
                "Sağ Boşluk",
                right_,
                "Alt Boşluk",
                bottom_,
                br,
                "Etiket Sütunu",
                columns_,
                "Sütun Arası",
                columnGap_,
                br,
                "Yazıcı",
                printer_,
                br,
                "Kopya",
                copies_,
                br,
                titleBelowHeader_},
           Group{"Metin Modu",
                 {Form{"Sütun", textColumns_, br, "Sayfa Satırı (0: sürekli)", textLines_, br, condensed_, br,
                       "Yazıcı Modeli", model_}}},
           st}
        .attachTo(this);
    // From here on a change in a field counts as a user's edit.
    loading_ = false;
}

void PagePanel::load(const report::ReportTemplate& layout) {
    // Setting a spin box, combo or check box from code emits the same signal as a user's change.
    // Without this guard the first setter would send out a mix of new values and those of the
    // previous template.
    loading_ = true;
    mode_->setCurrentIndex(layout.mode == report::ReportMode::Text ? 1 : 0);
    title_->setText(layout.title);
    const report::PageSetup& page = layout.page;
    // A paper the list does not name (a template's "B4") is offered as it is rather than read as A4.
    if (paper_->findText(page.paper) < 0)
        paper_->addItem(page.paper);
    // The entry has to be in the list by now, since a fixed list falls back to its first entry for
    // a text it lacks.
    setChoiceText(paper_, page.paper);
    loadedPaper_ = page.paper;
    loadedPage_ = page;
    loadedText_ = layout.text;
    width_->setValue(page.widthMm);
    height_->setValue(page.heightMm);
    orientation_->setCurrentIndex(page.orientation == report::Orientation::Landscape ? 1 : 0);
    left_->setValue(page.leftMm);
    top_->setValue(page.topMm);
    right_->setValue(page.rightMm);
    bottom_->setValue(page.bottomMm);
    columns_->setValue(page.columns);
    columnGap_->setValue(page.columnGapMm);
    printer_->setText(page.printerName);
    copies_->setValue(page.copies);
    titleBelowHeader_->setChecked(page.titleBelowPageHeader);
    textColumns_->setValue(layout.text.columns);
    textLines_->setValue(layout.text.linesPerPage);
    condensed_->setChecked(layout.text.condensed);
    model_->setCurrentText(layout.text.printerModel);
    // A paper with a known size fixes width and height, so the two fields can be typed in only
    // when paperSizeMm() has no size for the name.
    const bool custom = !report::paperSizeMm(page.paper);
    width_->setEnabled(custom);
    height_->setEnabled(custom);
    loading_ = false;
}

void PagePanel::emitEdit() {
    if (loading_)
        return;
    Values values;
    // Starting from the page as loaded keeps what the template file said that the panel does not show.
    values.page = loadedPage_;
    // The text setup starts from its loaded copy for the same reason as the page.
    values.text = loadedText_;
    values.mode = mode_->currentIndex() == 1 ? report::ReportMode::Text : report::ReportMode::Graphic;
    values.title = title_->text();
    report::PageSetup& page = values.page;
    page.paper = paper_->currentText();
    page.widthMm = width_->value();
    page.heightMm = height_->value();
    // A paper newly chosen brings its own size; the paper the template came with keeps the sizes it
    // writes, in whichever order, so a template saved again reads the same.
    if (const auto size = report::paperSizeMm(page.paper); size && page.paper != loadedPaper_) {
        // With A4 loaded, choosing A5 takes the size paperSizeMm() gives for A5 and drops the
        // numbers still standing in the fields. Editing a margin while A4 stays chosen fails the
        // name comparison, so the template's own width and height go out again.
        page.widthMm = size->width();
        page.heightMm = size->height();
    }
    page.orientation =
        orientation_->currentIndex() == 1 ? report::Orientation::Landscape : report::Orientation::Portrait;
    page.leftMm = left_->value();
    page.topMm = top_->value();
    page.rightMm = right_->value();
    page.bottomMm = bottom_->value();
    page.columns = columns_->value();
    page.columnGapMm = columnGap_->value();
    page.printerName = printer_->text();
    page.copies = copies_->value();
    page.titleBelowPageHeader = titleBelowHeader_->isChecked();
    values.text.columns = textColumns_->value();
    values.text.linesPerPage = textLines_->value();
    values.text.condensed = condensed_->isChecked();
    values.text.printerModel = model_->currentText();
    emit edited(values);
}

}  // namespace zitra::report_designer
