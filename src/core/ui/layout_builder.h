#pragma once

#include <QString>
#include <QWidget>
#include <initializer_list>
#include <memory>
#include <variant>
#include <vector>

class QLayout;

namespace zitra::ui {

// Layouts written as nested declarations instead of hand-wired boxes:
//
//   Column{
//       Group{"Stok Bilgileri", Form{"Kodu", codeEdit, br, "Adı", nameEdit}},
//       Row{st, saveButton, closeButton},
//   }.attachTo(this);
//
// A string becomes a label; `st` is a stretch, Space{n} a fixed gap, `br` ends a Form row.
struct Stretch {
    int factor = 1;
};
struct Space {
    int pixels;
};
struct Break {};
inline constexpr Stretch st{};
inline constexpr Break br{};

class Builder;

class LayoutItem {
  public:
    LayoutItem(QWidget* widget) : value_(widget) {}
    LayoutItem(QLayout* layout) : value_(layout) {}
    LayoutItem(const QString& text) : value_(text) {}
    LayoutItem(const char* text) : value_(QString::fromUtf8(text)) {}
    LayoutItem(Stretch s) : value_(s) {}
    LayoutItem(Space s) : value_(s) {}
    LayoutItem(Break b) : value_(b) {}
    LayoutItem(const Builder& builder);

    using Value = std::variant<QWidget*, QLayout*, QString, Stretch, Space, Break, std::shared_ptr<Builder>>;
    const Value& value() const { return value_; }

  private:
    Value value_;
};

class Builder {
  public:
    virtual ~Builder() = default;
    virtual std::shared_ptr<Builder> clone() const = 0;
    // Makes the layout (or, for Group and Tabs, the widget) the declaration describes.
    virtual LayoutItem::Value make() const = 0;
    // Lays the declaration out on `widget`, which takes ownership of everything in it.
    void attachTo(QWidget* widget) const;

  protected:
    Builder(std::initializer_list<LayoutItem> items) : items_(items) {}
    std::vector<LayoutItem> items_;
};

template <typename Derived>
class BuilderBase : public Builder {
  public:
    using Builder::Builder;
    std::shared_ptr<Builder> clone() const override {
        return std::make_shared<Derived>(static_cast<const Derived&>(*this));
    }
};

class Column : public BuilderBase<Column> {
  public:
    Column(std::initializer_list<LayoutItem> items) : BuilderBase(items) {}
    LayoutItem::Value make() const override;
};

class Row : public BuilderBase<Row> {
  public:
    Row(std::initializer_list<LayoutItem> items) : BuilderBase(items) {}
    LayoutItem::Value make() const override;
};

// Label and field pairs; a row may hold several items (they share one line), `br` starts the next row.
class Form : public BuilderBase<Form> {
  public:
    Form(std::initializer_list<LayoutItem> items) : BuilderBase(items) {}
    LayoutItem::Value make() const override;
};

// A titled frame around one inner declaration.
class Group : public BuilderBase<Group> {
  public:
    Group(const QString& title, std::initializer_list<LayoutItem> items)
        : BuilderBase(items), title_(title) {}
    LayoutItem::Value make() const override;

  private:
    QString title_;
};

// Pages of a tab widget: Tabs{Tab{"Genel", Column{...}}, Tab{"Fiyatlar", Form{...}}}.
class Tab : public BuilderBase<Tab> {
  public:
    Tab(const QString& title, std::initializer_list<LayoutItem> items) : BuilderBase(items), title_(title) {}
    LayoutItem::Value make() const override;
    const QString& title() const { return title_; }

  private:
    QString title_;
};

class Tabs : public BuilderBase<Tabs> {
  public:
    Tabs(std::initializer_list<Tab> tabs);
    // The tab widget gets this object name, so tests and windows can find it.
    Tabs& named(const QString& objectName);
    LayoutItem::Value make() const override;

  private:
    std::vector<Tab> tabs_;
    QString objectName_;
};

}  // namespace zitra::ui
