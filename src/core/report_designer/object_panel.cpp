/*
 * Shows one report object's properties as a form and sends the whole edited object out on a
 * change. load() copies the object into value_, fills the fields and enables those that suit its
 * kind; a change in a field runs emitEdit(), which gathers all the fields into value_ and emits
 * it. loading_ separates the two directions: while load() writes to the fields, their change
 * signals must not come back as edits.
 */
#include "report_designer/object_panel.h"

#include <QFontDatabase>
#include <QPlainTextEdit>

#include "report_designer/panel_fields.h"
#include "ui/guarded.h"
#include "ui/layout_builder.h"

namespace zitra::report_designer {

using report::BarcodeType;
using report::HAlign;
using report::ObjectKind;
using report::VAlign;

namespace {

// The position in each of these lists is cast straight to and from its enum, so the entries must
// stay in the enum's order. Sorting them or inserting one in the middle would give objects another
// alignment without any error.
const QStringList kHAligns{QStringLiteral("Sola"), QStringLiteral("Ortaya"), QStringLiteral("Sağa")};
const QStringList kVAligns{QStringLiteral("Üste"), QStringLiteral("Ortaya"), QStringLiteral("Alta")};
// Tied to BarcodeType by position in the same way; the texts themselves are only shown, never
// looked up.
const QStringList kBarcodes{QStringLiteral("ean13"),  QStringLiteral("ean8"),  QStringLiteral("code128"),
                            QStringLiteral("code39"), QStringLiteral("itf14"), QStringLiteral("qrcode")};

}  // namespace

ObjectPanel::ObjectPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("objectPanel"));
    const auto changed = [this] { emitEdit(); };
    name_ = textField(this, QStringLiteral("objectName"), changed);
    x_ = numberField(this, QStringLiteral("objectX"), 2000, 1, changed);
    y_ = numberField(this, QStringLiteral("objectY"), 2000, 1, changed);
    width_ = numberField(this, QStringLiteral("objectWidth"), 2000, 1, changed);
    height_ = numberField(this, QStringLiteral("objectHeight"), 2000, 1, changed);
    content_ = new QPlainTextEdit(this);
    content_->setObjectName(QStringLiteral("objectContent"));
    content_->setMaximumHeight(80);
    // A template's text holds no tab: Tab moves on to the next field, as in every other field.
    content_->setTabChangesFocus(true);
    // This signal also fires when load() sets the text, which is why emitEdit() has to check
    // loading_.
    ui::connect(content_, &QPlainTextEdit::textChanged, this, changed);
    // Typed names stay as written: a template may name a font this desktop lacks.
    family_ = editableChoice(this, QStringLiteral("objectFont"), QFontDatabase::families(), changed);
    size_ = numberField(this, QStringLiteral("objectFontSize"), 200, 1, changed);
    // A font needs a size above zero; the canvas applies the same lower limit of 1 when it draws.
    size_->setMinimum(1);
    bold_ = checkField(this, QStringLiteral("Kalın"), QStringLiteral("objectBold"), changed);
    italic_ = checkField(this, QStringLiteral("İtalik"), QStringLiteral("objectItalic"), changed);
    underline_ = checkField(this, QStringLiteral("Altı Çizili"), QStringLiteral("objectUnderline"), changed);
    hAlign_ = choiceField(this, QStringLiteral("objectAlign"), kHAligns, changed);
    vAlign_ = choiceField(this, QStringLiteral("objectVAlign"), kVAligns, changed);
    wrap_ = checkField(this, QStringLiteral("Satır Kaydır"), QStringLiteral("objectWrap"), changed);
    frameLeft_ = checkField(this, QStringLiteral("Sol"), QStringLiteral("frameLeft"), changed);
    frameTop_ = checkField(this, QStringLiteral("Üst"), QStringLiteral("frameTop"), changed);
    frameRight_ = checkField(this, QStringLiteral("Sağ"), QStringLiteral("frameRight"), changed);
    frameBottom_ = checkField(this, QStringLiteral("Alt"), QStringLiteral("frameBottom"), changed);
    frameWidth_ = numberField(this, QStringLiteral("frameWidth"), 10, 2, changed);
    lineWidth_ = numberField(this, QStringLiteral("lineWidth"), 10, 2, changed);
    barcodeType_ = choiceField(this, QStringLiteral("barcodeType"), kBarcodes, changed);
    showText_ =
        checkField(this, QStringLiteral("Yazısı Görünsün"), QStringLiteral("barcodeShowText"), changed);

    using namespace ui;
    Column{Form{"Adı",
                name_,
                br,
                "Sol",
                x_,
                "Üst",
                y_,
                br,
                "Genişlik",
                width_,
                "Yükseklik",
                height_,
                br,
                "İçerik",
                content_,
                br,
                "Yazı Tipi",
                family_,
                br,
                "Boyut",
                size_,
                br,
                Row{bold_, italic_, underline_},
                br,
                "Yatay",
                hAlign_,
                "Dikey",
                vAlign_,
                br,
                wrap_,
                br,
                "Çerçeve",
                Row{frameLeft_, frameTop_, frameRight_, frameBottom_},
                br,
                "Çerçeve Kalınlığı",
                frameWidth_,
                br,
                "Çizgi Kalınlığı",
                lineWidth_,
                br,
                "Barkod",
                barcodeType_,
                br,
                showText_},
           st}
        .attachTo(this);
    // Clears loading_, which the field helpers relied on so far, and leaves the panel empty and
    // disabled.
    load(nullptr);
}

void ObjectPanel::load(const report::ReportObject* object) {
    loading_ = true;
    // Disabling the panel overrides its children: with no object, the fields enabled further down
    // for the default object's kind still take no input.
    setEnabled(object != nullptr);
    // The copy keeps what the form has no field for, such as the kind, the colours and the image
    // data, so an edit sends them back as they came.
    value_ = object ? *object : report::ReportObject();
    name_->setText(value_.name);
    x_->setValue(value_.x);
    y_->setValue(value_.y);
    width_->setValue(value_.width);
    height_->setValue(value_.height);
    // Rewriting the same text would move the cursor of someone typing in it.
    if (content_->toPlainText() != value_.content)
        content_->setPlainText(value_.content);
    family_->setCurrentText(value_.font.family);
    size_->setValue(value_.font.sizePt);
    bold_->setChecked(value_.font.bold);
    italic_->setChecked(value_.font.italic);
    underline_->setChecked(value_.font.underline);
    // Relies on the enum values counting up from 0 in the order of kHAligns; the vertical
    // alignment and the barcode type below do the same.
    hAlign_->setCurrentIndex(int(value_.hAlign));
    vAlign_->setCurrentIndex(int(value_.vAlign));
    wrap_->setChecked(value_.wordWrap);
    frameLeft_->setChecked(value_.frame.left);
    frameTop_->setChecked(value_.frame.top);
    frameRight_->setChecked(value_.frame.right);
    frameBottom_->setChecked(value_.frame.bottom);
    frameWidth_->setValue(value_.frame.widthMm);
    lineWidth_->setValue(value_.lineWidthMm);
    barcodeType_->setCurrentIndex(int(value_.barcodeType));
    showText_->setChecked(value_.showText);
    const bool text = value_.kind == ObjectKind::Text;
    const bool barcode = value_.kind == ObjectKind::Barcode;
    // From here on the kind decides. A barcode can change its content, type and visible text but
    // none of the font or frame fields; a rectangle has only its line width from this group. Name,
    // place and size stay open for every kind.
    content_->setEnabled(text || barcode);
    for (QWidget* w :
         std::initializer_list<QWidget*>{family_, size_, bold_, italic_, underline_, hAlign_, vAlign_, wrap_,
                                         frameLeft_, frameTop_, frameRight_, frameBottom_, frameWidth_})
        w->setEnabled(text);
    lineWidth_->setEnabled(value_.kind == ObjectKind::Line || value_.kind == ObjectKind::Rectangle);
    barcodeType_->setEnabled(barcode);
    showText_->setEnabled(barcode);
    loading_ = false;
}

void ObjectPanel::emitEdit() {
    // Besides loading, this also stops a change made by code while the panel is disabled, when
    // value_ stands for no object.
    if (loading_ || !isEnabled())
        return;
    // All fields are read, the disabled ones too. Those still hold what load() put there, so
    // values that do not apply to this kind are handed back rather than reset. A field added to
    // the form must be both filled in load() and read here, or its edits are lost.
    value_.name = name_->text();
    value_.x = x_->value();
    value_.y = y_->value();
    value_.width = width_->value();
    value_.height = height_->value();
    value_.content = content_->toPlainText();
    value_.font.family = family_->currentText();
    value_.font.sizePt = size_->value();
    value_.font.bold = bold_->isChecked();
    value_.font.italic = italic_->isChecked();
    value_.font.underline = underline_->isChecked();
    value_.hAlign = HAlign(hAlign_->currentIndex());
    value_.vAlign = VAlign(vAlign_->currentIndex());
    value_.wordWrap = wrap_->isChecked();
    // Filled by position: left, top, right, bottom, then the width, so this order has to match the
    // members of the frame type.
    value_.frame = {frameLeft_->isChecked(), frameTop_->isChecked(), frameRight_->isChecked(),
                    frameBottom_->isChecked(), frameWidth_->value()};
    value_.lineWidthMm = lineWidth_->value();
    value_.barcodeType = BarcodeType(barcodeType_->currentIndex());
    value_.showText = showText_->isChecked();
    // Sends the full object, not just the field that changed. A receiver can store it whole, as
    // DesignDocument::updateObject() does, which ignores it if nothing differs.
    emit edited(value_);
}

}  // namespace zitra::report_designer
