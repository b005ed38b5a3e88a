/*
 * Draws the template as a scene of band strips with object boxes on them and keeps track of the
 * one chosen. Every change of the document runs rebuild(), which throws the whole scene away,
 * draws it anew and then chooses the same band and object again by index. Mouse edits come back
 * through commitGeometry(), which passes them to the document. Pointers to items last only until
 * the next rebuild, so the selection is held as the two indices band_ and object_.
 */
#include "report_designer/design_canvas.h"

#include <QGraphicsSimpleTextItem>
#include <QKeyEvent>

#include "report_designer/design_items.h"
#include "ui/guarded.h"

namespace zitra::report_designer {

namespace {

// About 3.78 pixels per millimetre: a band 8 mm high is drawn about 30 pixels high.
constexpr double kPixelsPerMm = 96 / 25.4;
constexpr double kColumnPixels = 8;
constexpr double kLinePixels = 16;
constexpr double kCaptionHeight = 18;

}  // namespace

DesignCanvas::DesignCanvas(DesignDocument& document, QWidget* parent)
    : QGraphicsView(parent), document_(document) {
    setObjectName(QStringLiteral("designCanvas"));
    setScene(&scene_);
    setBackgroundBrush(QColor(200, 200, 200));
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setDragMode(QGraphicsView::NoDrag);
    ui::connect(&scene_, &QGraphicsScene::selectionChanged, this, &DesignCanvas::onSceneSelection);
    ui::connect(&document_, &DesignDocument::changed, this, &DesignCanvas::rebuild);
    rebuild();
}

// scene_ is a member, destroyed after this body but before the QObject base drops its connections,
// so the link has to be cut here.
DesignCanvas::~DesignCanvas() {
    // The scene empties itself as it goes and would report its selection to a canvas already gone.
    disconnect(&scene_, nullptr, this, nullptr);
}

QPointF DesignCanvas::scale() const {
    return document_.isText() ? QPointF(kColumnPixels, kLinePixels) : QPointF(kPixelsPerMm, kPixelsPerMm);
}

void DesignCanvas::rebuild() {
    // Clearing the scene drops its selection; the flag keeps onSceneSelection() from taking that
    // as a choice and resetting band_ and object_ to -1.
    rebuilding_ = true;
    scene_.clear();
    // scene_.clear() has deleted these items, so the old pointers must go too.
    bands_.clear();
    const report::ReportTemplate& layout = document_.layout();
    const QPointF k = scale();
    // The printable width: all columns in text mode, else the paper less its left and right
    // margins.
    const double width =
        document_.isText()
            ? layout.text.columns * k.x()
            : (layout.page.sizeMm().width() - layout.page.leftMm - layout.page.rightMm) * k.x();
    double y = 0;
    for (int b = 0; b < int(layout.bands.size()); ++b) {
        const report::Band& band = layout.bands[b];
        QString caption = report::bandTypeName(band.type) + QStringLiteral(": ") + band.name;
        if (!band.dataset.isEmpty())
            caption += QStringLiteral(" (") + band.dataset + QLatin1Char(')');
        auto* label = scene_.addSimpleText(caption);
        label->setPos(2, y + 2);
        y += kCaptionHeight;
        // A band of height 0 still gets a strip 4 pixels high, so it can be seen and clicked.
        auto* item = new BandItem(b, band, QRectF(0, y, width, std::max(band.height * k.y(), 4.0)), k,
                                  document_.isText());
        scene_.addItem(item);
        bands_.push_back(item);
        for (int o = 0; o < int(band.objects.size()); ++o)
            new ObjectItem(*this, b, o, band.objects[o], k, item);
        // Uses the drawn height, minimum included. With a first strip 30 pixels high, the next
        // caption starts at 18 + 30 + 6 = 54.
        y += item->rect().height() + 6;
    }
    scene_.setSceneRect(QRectF(-10, -10, width + 40, y + 40));
    rebuilding_ = false;
    select(band_, object_);
}

BandItem* DesignCanvas::bandItem(int band) const {
    return band >= 0 && band < int(bands_.size()) ? bands_[band] : nullptr;
}

ObjectItem* DesignCanvas::objectItem(int band, int object) const {
    const BandItem* parent = bandItem(band);
    if (!parent)
        return nullptr;
    for (QGraphicsItem* child : parent->childItems())
        if (auto* item = dynamic_cast<ObjectItem*>(child); item && item->object() == object)
            return item;
    return nullptr;
}

// Falls back step by step: a missing object chooses its band, a missing band chooses nothing (-1,
// -1). The signal goes out even when the indices stay the same, because their contents may have
// changed.
void DesignCanvas::select(int band, int object) {
    rebuilding_ = true;
    scene_.clearSelection();
    QGraphicsItem* item = objectItem(band, object);
    if (!item)
        item = bandItem(band);
    if (item) {
        item->setSelected(true);
        ensureVisible(item);
    }
    rebuilding_ = false;
    const int chosenBand = item ? band : -1;
    const int chosenObject = objectItem(band, object) ? object : -1;
    if (chosenBand != band_ || chosenObject != object_) {
        band_ = chosenBand;
        object_ = chosenObject;
    }
    emit selected(band_, object_);
}

void DesignCanvas::onSceneSelection() {
    if (rebuilding_)
        return;
    const QList<QGraphicsItem*> chosen = scene_.selectedItems();
    band_ = -1;
    object_ = -1;
    if (!chosen.isEmpty()) {
        // Only the first selected item counts. A selected item that is neither box leaves both
        // indices at -1.
        if (auto* object = dynamic_cast<ObjectItem*>(chosen.front())) {
            band_ = object->band();
            object_ = object->object();
        } else if (auto* band = dynamic_cast<BandItem*>(chosen.front())) {
            band_ = band->index();
        }
    }
    emit selected(band_, object_);
}

void DesignCanvas::commitGeometry(int band, int object, const QRectF& modelRect) {
    // Set before the document changes, since its changed() signal runs rebuild(), which chooses
    // again by these two.
    band_ = band;
    object_ = object;
    document_.setGeometry(band, object, modelRect);
    // A move the grid takes back changes nothing in the template; the box still returns to its cell.
    rebuild();
}

void DesignCanvas::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Delete) {
        emit deleteRequested();
        return;
    }
    QGraphicsView::keyPressEvent(event);
}

}  // namespace zitra::report_designer
