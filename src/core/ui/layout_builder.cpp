/*
 * Turns a nested description of a window into Qt widgets and layouts. Each make() walks its items
 * in order, and resolved() calls make() on the builders nested in them, so the tree is built from
 * the inside out. The objects are created without a parent and get one when the layout holding
 * them is set on a widget, at the latest in attachTo(). Each call of make() creates its layouts,
 * boxes and labels anew.
 */
#include "ui/layout_builder.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>

namespace zitra::ui {

namespace {

template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

// Widgets and layouts a builder made, ready to put in place; strings become labels.
LayoutItem::Value resolved(const LayoutItem& item) {
    if (const auto* nested = std::get_if<std::shared_ptr<Builder>>(&item.value()))
        return (*nested)->make();
    if (const auto* text = std::get_if<QString>(&item.value()))
        return static_cast<QWidget*>(new QLabel(*text));
    return item.value();
}

// A Break falls to the last, generic handler and adds nothing here; it only has a meaning in a
// Form.
void addToBox(QBoxLayout* box, const LayoutItem& item) {
    std::visit(Overloaded{
                   [&](QWidget* w) { box->addWidget(w); },
                   [&](QLayout* l) { box->addLayout(l); },
                   [&](Stretch s) { box->addStretch(s.factor); },
                   [&](Space s) { box->addSpacing(s.pixels); },
                   [&](const auto&) {},
               },
               resolved(item));
}

QLayout* asLayout(const LayoutItem::Value& value) {
    if (auto* const* layout = std::get_if<QLayout*>(&value))
        return *layout;
    // A lone widget is wrapped in a box without margins, so it fills the place it is given; a
    // value that is neither layout nor widget leaves the box empty.
    auto* box = new QVBoxLayout;
    box->setContentsMargins(0, 0, 0, 0);
    if (auto* const* widget = std::get_if<QWidget*>(&value))
        box->addWidget(*widget);
    return box;
}

// A single nested builder supplies the layout itself, which avoids a box within a box and its
// second set of margins.
QLayout* innerLayout(const std::vector<LayoutItem>& items) {
    if (items.size() == 1) {
        if (const auto* nested = std::get_if<std::shared_ptr<Builder>>(&items.front().value()))
            return asLayout((*nested)->make());
    }
    auto* box = new QVBoxLayout;
    for (const auto& item : items) addToBox(box, item);
    return box;
}

}  // namespace

LayoutItem::LayoutItem(const Builder& builder) : value_(builder.clone()) {}

void Builder::attachTo(QWidget* widget) const {
    QLayout* layout = asLayout(make());
    // QWidget::setLayout() does not replace a layout that is already there, so the old one has to
    // go first.
    delete widget->layout();
    widget->setLayout(layout);
}

LayoutItem::Value Column::make() const {
    auto* box = new QVBoxLayout;
    for (const auto& item : items_) addToBox(box, item);
    return box;
}

LayoutItem::Value Row::make() const {
    auto* box = new QHBoxLayout;
    for (const auto& item : items_) addToBox(box, item);
    return box;
}

LayoutItem::Value Form::make() const {
    auto* form = new QFormLayout;
    std::vector<LayoutItem::Value> row;
    // Adds the items gathered since the last Break as one form row. An empty row adds nothing, so
    // doubled or trailing Breaks leave no gap.
    auto flush = [&] {
        if (row.empty())
            return;
        QWidget* label = nullptr;
        std::size_t first = 0;
        // A label becomes the row's caption only if something follows it: "Name", edit gives a
        // caption and a field, while a text alone spans the row as a plain widget.
        if (row.size() > 1) {
            if (auto* const* w = std::get_if<QWidget*>(&row.front()); w && qobject_cast<QLabel*>(*w)) {
                label = *w;
                first = 1;
            }
        }
        QLayout* field = nullptr;
        if (row.size() - first == 1) {
            if (auto* const* w = std::get_if<QWidget*>(&row[first])) {
                label ? form->addRow(label, *w) : form->addRow(*w);
                row.clear();
                return;
            }
        }
        // Several fields, or a single one that is no widget, share a horizontal line: "Date",
        // from, to puts both fields beside the one caption.
        auto* line = new QHBoxLayout;
        for (std::size_t i = first; i < row.size(); ++i) {
            std::visit(Overloaded{
                           [&](QWidget* w) { line->addWidget(w); },
                           [&](QLayout* l) { line->addLayout(l); },
                           [&](Stretch s) { line->addStretch(s.factor); },
                           [&](Space s) { line->addSpacing(s.pixels); },
                           [&](const auto&) {},
                       },
                       row[i]);
        }
        field = line;
        label ? form->addRow(label, field) : form->addRow(field);
        row.clear();
    };
    for (const auto& item : items_) {
        if (std::holds_alternative<Break>(item.value())) {
            flush();
            continue;
        }
        row.push_back(resolved(item));
    }
    // The last row usually has no Break after it and would be lost without this.
    flush();
    return form;
}

LayoutItem::Value Group::make() const {
    auto* box = new QGroupBox(title_);
    box->setLayout(innerLayout(items_));
    return static_cast<QWidget*>(box);
}

LayoutItem::Value Tab::make() const {
    auto* page = new QWidget;
    page->setLayout(innerLayout(items_));
    // Must stay a QWidget*, the alternative Tabs::make() takes out with std::get, which throws on
    // any other.
    return page;
}

Tabs::Tabs(std::initializer_list<Tab> tabs) : BuilderBase({}), tabs_(tabs) {}

Tabs& Tabs::named(const QString& objectName) {
    objectName_ = objectName;
    return *this;
}

LayoutItem::Value Tabs::make() const {
    auto* tabs = new QTabWidget;
    tabs->setObjectName(objectName_);
    for (const Tab& tab : tabs_) tabs->addTab(std::get<QWidget*>(tab.make()), tab.title());
    return static_cast<QWidget*>(tabs);
}

}  // namespace zitra::ui
