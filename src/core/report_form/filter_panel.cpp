/*
 * Builds one line of widgets per declared filter and turns what the user enters into the values a
 * report runs on. The constructor has makeLine create each line, which also records its boxes in
 * ranges_, choices_, options_ and order_; the other methods work from those lists. User input
 * arrives through eventFilter, which handles Enter, F11, arrow keys, double clicks and caption
 * clicks for the watched widgets. fillChoices must run before a drop-down has entries, and
 * setListButton before Enter or a caption click can reach the list button. values() only reads the
 * boxes, so applyEmptyDefaults has to come first where the declared defaults are to count.
 */
#include "report_form/filter_panel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

#include "card_form/number_keys.h"
#include "session/date_refusal.h"
#include "session/form_context.h"
#include "ui/date_box.h"
#include "ui/field_keys.h"
#include "ui/guarded.h"
#include "ui/key_release.h"
#include "ui/layout_builder.h"

namespace zitra::report_form {

namespace {

constexpr int kLineHeight = 26;
// A row of more options than this is laid out in as many columns as fit this width, wrapping onto further
// rows, so a long choice never widens the window past the screen.
constexpr int kOptionsARow = 4;
constexpr int kOptionsWidth = 560;

// Writes a picked value as a code box shows it. A numeric code loses its fraction, so 12.0 becomes
// "12" rather than a decimal text. A value that does not parse as a number falls through to its
// plain text, and an absent one gives an empty string.
QString pickedText(const QVariant& value, bool numeric) {
    if (numeric && value.canConvert<double>()) {
        bool ok = false;
        const double number = value.toDouble(&ok);
        if (ok)
            return QString::number(qint64(number));
    }
    return value.toString();
}

// The boxes of a line at their natural size, left-aligned: the line's own margins would leave them a few
// pixels inside the fixed line height, and a stretch beside them must not take their width.
void layOutLine(QWidget* line, std::initializer_list<QWidget*> boxes) {
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    for (QWidget* box : boxes) {
        // The minimum only ever grows here: a name box given a minimum width of 250 keeps it when
        // its size hint is narrower, while a box with no minimum gets its hint.
        box->setMinimumSize(box->minimumSize().expandedTo(box->sizeHint()));
        row->addWidget(box);
    }
    row->addStretch();
}

// The key a filter's fields are named by; the dates have none.
QString filterKeyOf(const Filter& filter) {
    return std::visit(
        [](const auto& f) {
            if constexpr (std::is_same_v<std::decay_t<decltype(f)>, DateRangeFilter>)
                return QString();
            else
                return f.key;
        },
        filter);
}

}  // namespace

// Lines are made in declaration order, which is also the Enter order because makeLine adds fields
// to order_ as it goes. The links between options and the lines they show are wired only after the
// loop, since an option may name a filter declared after it.
FilterPanel::FilterPanel(session::FormContext& ctx, const ReportDeclaration& declaration, QWidget* parent)
    : QWidget(parent),
      ctx_(ctx),
      enterOnLast_(declaration.enterOnLastFilter),
      arrowsWalkRanges_(declaration.arrowsWalkRanges),
      skyBlueFocus_(declaration.skyBlueFocus) {
    setObjectName(QStringLiteral("filterPanel"));
    auto* captions = new QWidget(this);
    auto* fields = new QWidget(this);
    auto* captionLines = new QVBoxLayout(captions);
    auto* fieldLines = new QVBoxLayout(fields);
    QHash<QString, QList<QWidget*>> linesByKey;
    // The option boxes standing beside the lines, by column.
    std::vector<QVBoxLayout*> besideColumns;
    auto* beside = new QWidget(this);
    auto* besideRow = new QHBoxLayout(beside);
    besideRow->setContentsMargins(0, 0, 0, 0);
    for (const Filter& filter : declaration.filters) {
        const QString caption = std::visit([](const auto& f) { return f.caption; }, filter);
        // An option with a column number gets a titled box beside the two main groups instead of a
        // caption and a line. It is still entered in linesByKey, so another option can show or
        // hide the whole box.
        if (const auto* option = std::get_if<OptionFilter>(&filter); option && option->besideColumn >= 0) {
            auto* box = new QGroupBox(caption, beside);
            box->setObjectName(option->key + QStringLiteral("Box"));
            auto* inBox = new QVBoxLayout(box);
            inBox->addWidget(makeLine(filter));
            box->setVisible(!option->hidden);
            // Columns are created up to the one asked for. If the first such option declares
            // column 2, columns 0, 1 and 2 are all added, and 0 and 1 stay empty until another
            // option uses them.
            while (int(besideColumns.size()) <= option->besideColumn) {
                besideColumns.push_back(new QVBoxLayout);
                besideRow->addLayout(besideColumns.back());
            }
            besideColumns[size_t(option->besideColumn)]->addWidget(box);
            linesByKey.insert(option->key, {box});
            continue;
        }
        auto* label = new QLabel(caption, captions);
        if (const auto* codes = std::get_if<CodeRangeFilter>(&filter); codes && codes->captionClickLists) {
            label->installEventFilter(this);
            listingCaptions_.insert(label);
        }
        QWidget* line = makeLine(filter);
        if (const auto* option = std::get_if<OptionFilter>(&filter); option && option->hidden) {
            label->hide();
            line->hide();
        }
        // A caption and its boxes share one line, as high as the tallest box needs.
        const int height = std::max({kLineHeight, line->sizeHint().height(), label->sizeHint().height()});
        label->setFixedHeight(height);
        line->setFixedHeight(height);
        captionLines->addWidget(label);
        fieldLines->addWidget(line);
        if (const QString key = filterKeyOf(filter); !key.isEmpty())
            linesByKey.insert(key, {label, line});
    }
    for (const OptionButtons& option : options_) {
        if (option.filter.shows.isEmpty() || option.buttons.empty())
            continue;
        // A key no filter carries gives an empty list, and the option then shows and hides
        // nothing.
        const QList<QWidget*> shown = linesByKey.value(option.filter.shows);
        const auto show = [shown, at = option.filter.showsAt](int chosen) {
            for (QWidget* widget : shown) widget->setVisible(chosen == at);
        };
        // idClicked fires on clicks and not when a button is checked by code, so the starting
        // state has to be applied by hand.
        show(option.filter.defaultIndex);
        ui::connect(option.buttons.front()->group(), &QButtonGroup::idClicked, this, show);
    }
    captionLines->addStretch();
    fieldLines->addStretch();
    for (QVBoxLayout* column : besideColumns) column->addStretch();
    beside->setVisible(!besideColumns.empty());
    ui::Row{ui::Group{QStringLiteral("Filtre"), {captions}}, ui::Group{QStringLiteral("Koşul"), {fields}},
            beside}
        .attachTo(this);
}

// Creates the widgets of one filter and records them in the member list for its kind, so it must
// be called once per filter. The line starts as a child of the panel and is given its final parent
// when the constructor adds it to a layout.
QWidget* FilterPanel::makeLine(const Filter& filter) {
    auto* line = new QWidget(this);
    if (const auto* dates = std::get_if<DateRangeFilter>(&filter)) {
        const QDate today = ctx_.clock().today();
        toNotBeforeToday_ = dates->toNotBeforeToday;
        // monthOnly counts only together with single; a range of two dates ignores it. In this
        // branch toDate_ stays null and month_ takes its place, which is why lastDateField and
        // values() check both.
        if (dates->single && dates->monthOnly) {
            month_ = new QDateEdit(dates->to(today), line);
            month_->setObjectName(QStringLiteral("toDate"));
            month_->setDisplayFormat(QStringLiteral("MM.yyyy"));
            month_->setCalendarPopup(true);
            watch(month_, dates->inEnterOrder);
            layOutLine(line, {month_});
        } else if (dates->single) {
            // fromDate_ stays null for a single date, so code using it has to test it first.
            toDate_ = session::dateBox(ctx_.prompter(), QStringLiteral("toDate"), dates->to(today), line);
            watch(toDate_, dates->inEnterOrder);
            layOutLine(line, {toDate_});
        } else {
            fromDate_ =
                session::dateBox(ctx_.prompter(), QStringLiteral("fromDate"), dates->from(today), line);
            toDate_ = session::dateBox(ctx_.prompter(), QStringLiteral("toDate"), dates->to(today), line);
            watch(fromDate_, dates->inEnterOrder);
            watch(toDate_, dates->inEnterOrder);
            layOutLine(line, {fromDate_, toDate_});
        }
    } else if (const auto* codes = std::get_if<CodeRangeFilter>(&filter); codes && codes->single) {
        QLineEdit* box = makeCodeBox(*codes, codes->key);
        // Read-only stops typing but not setText, so a pick by F11 or double click still fills the
        // box.
        box->setReadOnly(codes->pickOnly);
        QLineEdit* nameBox = nullptr;
        if (codes->lookUp) {
            nameBox = new QLineEdit(line);
            nameBox->setObjectName(codes->key + QStringLiteral("Name"));
            nameBox->setMinimumWidth(250);
            // The name box is not passed to watch, so it has the key handling and the colours but
            // no place in order_. Enter in it is dealt with by lookUpOnEnter, which moves on from
            // the code box instead.
            nameBox->installEventFilter(this);
            colourOnFocus(nameBox);
        }
        // A single box is stored as both ends of its range. values() therefore reports the same
        // code twice, as in "120" to "120", and a loop over the ranges needs no special case for
        // it.
        ranges_.push_back({*codes, box, box, nullptr, nameBox});
        if (nameBox)
            layOutLine(line, {box, nameBox});
        else
            layOutLine(line, {box});
    } else if (const auto* codes = std::get_if<CodeRangeFilter>(&filter)) {
        QLineEdit* from = makeCodeBox(*codes, codes->key + QStringLiteral("From"));
        QLineEdit* to = makeCodeBox(*codes, codes->key + QStringLiteral("To"));
        from->setText(codes->startFrom);
        to->setText(codes->startTo);
        QLabel* name = nullptr;
        if (codes->nameOf) {
            name = new QLabel(line);
            name->setObjectName(codes->key + QStringLiteral("Name"));
            name->setStyleSheet(QStringLiteral("color: red;"));
            name->setMinimumWidth(200);
        }
        ranges_.push_back({*codes, from, to, name});
        if (name)
            layOutLine(line, {from, to, name});
        else
            layOutLine(line, {from, to});
    } else if (const auto* choice = std::get_if<ChoiceFilter>(&filter)) {
        auto* box = new QComboBox(line);
        box->setObjectName(choice->key);
        box->setMinimumWidth(200);
        watch(box);
        box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        // The entries stay empty until fillChoices runs; until then values() leaves this filter
        // out.
        choices_.push_back({*choice, box, {}});
        if (!choice->untickOnPick.isEmpty())
            ui::connect(box, &QComboBox::activated, this, [this, key = choice->untickOnPick] {
                for (const OptionButtons& option : options_)
                    if (option.filter.key == key)
                        for (QAbstractButton* button : option.buttons) button->setChecked(false);
            });
        layOutLine(line, {box});
    } else if (const auto* option = std::get_if<OptionFilter>(&filter)) {
        OptionButtons buttons{*option, {}};
        auto* group = new QButtonGroup(line);
        group->setExclusive(!option->checkBoxes);
        const bool wraps = option->besideColumn < 0 && option->options.size() > kOptionsARow;
        QLayout* row = option->besideColumn >= 0 ? static_cast<QLayout*>(new QVBoxLayout(line))
                       : wraps                   ? static_cast<QLayout*>(new QVBoxLayout(line))
                                                 : new QHBoxLayout(line);
        row->setContentsMargins(0, 0, 0, 0);
        for (int i = 0; i < option->options.size(); ++i) {
            QAbstractButton* button =
                option->checkBoxes ? static_cast<QAbstractButton*>(new QCheckBox(option->options[i], line))
                                   : new QRadioButton(option->options[i], line);
            button->setObjectName(option->key + QString::number(i));
            button->setChecked(option->checkBoxes ? option->startTicked : i == option->defaultIndex);
            // The button's id is its option index. The handlers compare that id with showsAt and
            // disablesAt, and values() reports the same numbering for radio buttons.
            group->addButton(button, i);
            if (!wraps)
                row->addWidget(button);
            buttons.buttons.push_back(button);
        }
        if (wraps) {
            auto* rows = static_cast<QVBoxLayout*>(row);
            rows->setSpacing(0);
            int widest = 1;
            for (const QAbstractButton* button : buttons.buttons)
                widest = std::max(widest, button->sizeHint().width() + 6);
            // With a widest button of 130, 560 / 130 gives 4 columns, so six options fill a row of
            // four and a row of two. A button wider than 560 would give 0 and is raised to one
            // column. Wrapping needs more than four options, so the upper bound is at least 5 and
            // a current row always exists after the loop.
            const int columns = std::clamp(kOptionsWidth / widest, 1, int(buttons.buttons.size()));
            QHBoxLayout* current = nullptr;
            for (int i = 0; i < int(buttons.buttons.size()); ++i) {
                if (i % columns == 0) {
                    if (current)
                        current->addStretch();
                    current = new QHBoxLayout;
                    rows->addLayout(current);
                }
                current->addWidget(buttons.buttons[size_t(i)]);
            }
            current->addStretch();
        } else {
            static_cast<QBoxLayout*>(row)->addStretch();
        }
        if (option->exclusive) {
            // The index is taken before the push_back at the end of this branch, so it is the
            // position this option will have in options_. Options must not be removed or reordered
            // later, or the handler would spare the wrong group.
            const size_t index = options_.size();
            ui::connect(group, &QButtonGroup::idClicked, this,
                        [this, index] { clearOtherExclusiveGroups(index); });
        }
        // Connected after the exclusive handler, and Qt runs slots in the order of connection, so
        // the other exclusive groups are already cleared when the listing starts. The callback is
        // read at click time and can be set after construction.
        if (option->listsWhenChosen)
            ui::connect(group, &QButtonGroup::idClicked, this, [this] {
                if (optionChosen_)
                    optionChosen_();
            });
        if (option->sortsRows)
            ui::connect(group, &QButtonGroup::idClicked, this, [this] {
                if (sortChosen_)
                    sortChosen_();
            });
        if (!option->disables.isEmpty())
            ui::connect(group, &QButtonGroup::idClicked, this,
                        [this, key = option->disables, at = option->disablesAt](int chosen) {
                            for (const OptionButtons& other : options_)
                                if (other.filter.key == key)
                                    for (QAbstractButton* button : other.buttons)
                                        button->setEnabled(chosen != at);
                        });
        // One button stands for the whole group in the Enter order. The clamp covers a default
        // index outside the options: -1, where no radio button starts checked, puts the first
        // button in the order.
        if (!buttons.buttons.empty())
            watch(buttons.buttons[std::clamp(option->defaultIndex, 0, int(buttons.buttons.size()) - 1)],
                  option->inEnterOrder);
        options_.push_back(std::move(buttons));
    }
    return line;
}

// Makes a code box and adds it to the Enter order, so the two ends of a range have to be created
// from first, then to. Where both are declared, initialValue overwrites what initialText wrote.
QLineEdit* FilterPanel::makeCodeBox(const CodeRangeFilter& filter, const QString& name) {
    auto* box = new QLineEdit(this);
    box->setObjectName(name);
    box->setMaxLength(filter.maxLength);
    if (filter.numeric)
        card_form::installNumberKeys(box, ctx_.prompter(), filter.caption);
    if (filter.initialText)
        box->setText(filter.initialText(ctx_.clock().today()));
    if (filter.initialValue)
        box->setText(filter.initialValue(ctx_));
    watch(box, filter.inEnterOrder);
    return box;
}

// The event filter is installed even when the field is left out of the Enter order. Such a field
// still answers F11, double clicks and the arrow keys, but Enter does not move on from it, because
// focusNext does not find it.
void FilterPanel::watch(QWidget* field, bool inEnterOrder) {
    field->installEventFilter(this);
    // A report kind's button is in the Enter order but no box the colours mark.
    if (!qobject_cast<QAbstractButton*>(field))
        colourOnFocus(field);
    if (inEnterOrder)
        order_.push_back(field);
}

// Gives null when the report has no date filter; walkRanges tests for that before moving the
// focus.
QWidget* FilterPanel::lastDateField() const {
    return month_ ? static_cast<QWidget*>(month_) : static_cast<QWidget*>(toDate_);
}

void FilterPanel::colourOnFocus(QWidget* field) {
    if (skyBlueFocus_)
        ui::showFocusInSkyBlue(field);
    else
        ui::showFocusInNavy(field);
}

QWidget* FilterPanel::firstField() const {
    return order_.empty() ? nullptr : order_.front();
}

// Rebuilds the entries and the box items together, in the same order, because values() uses the
// box's current index to find the entry. The user's earlier choice is not kept.
void FilterPanel::fillChoices() {
    for (ChoiceBox& choice : choices_) {
        choice.entries = choice.filter.entries ? choice.filter.entries(ctx_) : std::vector<Choice>{};
        choice.box->clear();
        for (const Choice& entry : choice.entries) choice.box->addItem(entry.text);
        // An initial index outside the list falls back to the first entry: 12 with ten entries
        // becomes 0. An empty list gets -1, which values() skips.
        int chosen = choice.filter.initialIndex ? choice.filter.initialIndex(ctx_.clock().today()) : 0;
        if (chosen < 0 || chosen >= int(choice.entries.size()))
            chosen = 0;
        choice.box->setCurrentIndex(choice.entries.empty() ? -1 : chosen);
    }
}

// The end date is only ever moved forward to today, never back, and a month box is left as it is.
// For a single code box both checks see the same widget, so emptyTo is written only when emptyFrom
// is empty.
void FilterPanel::applyEmptyDefaults() {
    if (toDate_ && toNotBeforeToday_ && toDate_->date() < ctx_.clock().today())
        toDate_->setDate(ctx_.clock().today());
    for (const RangeBoxes& range : ranges_) {
        if (range.from->text().isEmpty() && !range.filter.emptyFrom.isEmpty())
            range.from->setText(range.filter.emptyFrom);
        if (range.to->text().isEmpty() && !range.filter.emptyTo.isEmpty())
            range.to->setText(range.filter.emptyTo);
    }
}

FilterValues FilterPanel::values() const {
    FilterValues values;
    if (fromDate_)
        values.from = fromDate_->date();
    if (toDate_)
        values.to = toDate_->date();
    // The box's date may fall on any day of the month, so the range is built from day 1. For
    // 02.2024 that is 1 February, and one month on less one day gives 29 February.
    if (month_) {
        values.to = month_->date();
        values.from = QDate(values.to.year(), values.to.month(), 1);
        values.to = values.from.addMonths(1).addDays(-1);
    }
    for (const RangeBoxes& range : ranges_)
        values.ranges.insert(range.filter.key, {range.from->text(), range.to->text(),
                                                range.nameBox ? range.nameBox->text() : QString()});
    for (const ChoiceBox& choice : choices_) {
        const int index = choice.box->currentIndex();
        if (index >= 0 && index < int(choice.entries.size()))
            values.choices.insert(choice.filter.key, choice.entries[index]);
    }
    for (const OptionButtons& option : options_) {
        // Check boxes start from 0 and collect one bit each, so ticking boxes 0 and 2 gives 1 | 4
        // = 5. An exclusive group with nothing checked reports -1, meaning another group holds the
        // choice, and an ordinary group reports its default index.
        int chosen = option.filter.checkBoxes ? 0 : option.filter.exclusive ? -1 : option.filter.defaultIndex;
        for (int i = 0; i < int(option.buttons.size()); ++i)
            if (option.buttons[i]->isChecked())
                chosen = option.filter.checkBoxes ? chosen | (1 << i) : i;
        values.options.insert(option.filter.key, chosen);
    }
    return values;
}

// Leaves one choice across all the exclusive groups. Unchecking by code emits no idClicked, so
// clearing a group does not set off its own handler and come back here.
void FilterPanel::clearOtherExclusiveGroups(size_t chosen) {
    for (size_t i = 0; i < options_.size(); ++i) {
        if (i == chosen || !options_[i].filter.exclusive)
            continue;
        for (QAbstractButton* button : options_[i].buttons) {
            // A button of an exclusive button group cannot be unchecked while the group is exclusive; a group
            // of check boxes stays one whose boxes are ticked independently.
            QButtonGroup* group = button->group();
            const bool exclusive = group->exclusive();
            group->setExclusive(false);
            button->setChecked(false);
            group->setExclusive(exclusive);
        }
    }
    if (exclusiveChosen_)
        exclusiveChosen_();
}

// Fills the first range that has a name box and ignores the rest. A field the row lacks gives an
// empty text, so the old code or name does not stay behind.
void FilterPanel::takeOpenerRow(const QVariantMap& row) {
    for (const RangeBoxes& range : ranges_) {
        if (!range.nameBox)
            continue;
        range.from->setText(pickedText(row.value(range.filter.pickField), range.filter.numeric));
        range.nameBox->setText(row.value(range.filter.pickNameField).toString());
        return;
    }
}

void FilterPanel::emptyNamesBeside(const QString& text) {
    for (const RangeBoxes& range : ranges_) {
        if (range.from->text() != text && range.to->text() != text)
            continue;
        if (range.name)
            range.name->clear();
        if (range.nameBox)
            range.nameBox->clear();
    }
}

// Returns true for any range with a name box, whether or not the code was found, because the focus
// has already moved and eventFilter must not move it again. An unknown code leaves both boxes as
// they are; a lookup that throws is reported and the focus still moves on.
bool FilterPanel::lookUpOnEnter(QWidget* field) {
    for (const RangeBoxes& range : ranges_) {
        if (!range.nameBox || (field != range.from && field != range.nameBox))
            continue;
        const QString code = range.from->text();
        if (!code.isEmpty()) {
            try {
                // lookUp is certain to be set here, since makeLine creates a name box only when it
                // is.
                if (const std::optional<Choice> found = range.filter.lookUp(ctx_, code)) {
                    range.from->setText(pickedText(found->value, range.filter.numeric));
                    range.nameBox->setText(found->text);
                }
            } catch (const std::exception& error) {
                ctx_.prompter().error(QString::fromStdString(error.what()));
            }
        }
        focusNext(range.from);
        return true;
    }
    return false;
}

void FilterPanel::pick(QLineEdit* box) {
    for (const RangeBoxes& range : ranges_) {
        if ((range.from != box && range.to != box && range.nameBox != box) || range.filter.picker.isEmpty())
            continue;
        // A pick list nobody registered chooses nothing.
        const std::optional<QVariantMap> row = ctx_.pickers().pick(
            range.filter.picker,
            range.filter.keepsPicker ? std::any(session::KeptPicker{window()}) : std::any());
        // A row without the pick field counts as no pick: the text stays and the box just gets the
        // focus back.
        const bool picked = row && row->contains(range.filter.pickField);
        if (picked && range.nameBox) {
            takeOpenerRow(*row);
            box = range.from;
        } else if (picked) {
            box->setText(pickedText(row->value(range.filter.pickField), range.filter.numeric));
        }
        box->setFocus();
        // Only the upper end moves on, leaving the lower one focused after its pick. A single box
        // is both ends at once, so it moves on too.
        if (picked && box == range.to && range.filter.pickMovesOn)
            focusNext(box);
        return;
    }
}

// Moves to the next visible field of the Enter order, or acts on the list button after the last
// one. A widget that is not in the order moves nothing.
void FilterPanel::focusNext(QWidget* from) {
    auto it = std::find(order_.begin(), order_.end(), from);
    if (it == order_.end())
        return;
    // A filter hidden by an option is passed over.
    ++it;
    while (it != order_.end() && !(*it)->isVisibleTo(this)) ++it;
    if (it != order_.end()) {
        (*it)->setFocus();
        return;
    }
    if (!listButton_)
        return;
    switch (enterOnLast_) {
        case EnterOnLastFilter::MovesToList:
            listButton_->setFocus();
            break;
        case EnterOnLastFilter::Lists:
            listButton_->click();
            break;
        case EnterOnLastFilter::StaysPut:
            break;
    }
}

// Treats the code ranges as a grid of two columns, with the dates above and the list button after
// the end. From the upper box of row 0, Right goes to the lower box of row 1, or to the list
// button if row 0 is the last.
bool FilterPanel::walkRanges(QWidget* field, int key) {
    for (size_t row = 0; row < ranges_.size(); ++row) {
        const RangeBoxes& range = ranges_[row];
        if (range.from != field && range.to != field)
            continue;
        const bool to = range.to == field;
        QWidget* target = nullptr;
        if (key == Qt::Key_Left)
            target = to        ? static_cast<QWidget*>(range.from)
                     : row > 0 ? static_cast<QWidget*>(ranges_[row - 1].to)
                               : lastDateField();
        else if (key == Qt::Key_Right)
            target = !to                        ? static_cast<QWidget*>(range.to)
                     : row + 1 < ranges_.size() ? static_cast<QWidget*>(ranges_[row + 1].from)
                                                : static_cast<QWidget*>(listButton_);
        else if (key == Qt::Key_Up)
            target = row > 0 ? static_cast<QWidget*>(to ? ranges_[row - 1].to : ranges_[row - 1].from)
                     : to    ? lastDateField()
                             : static_cast<QWidget*>(fromDate_);
        else if (key == Qt::Key_Down)
            target = row + 1 < ranges_.size()
                         ? static_cast<QWidget*>(to ? ranges_[row + 1].to : ranges_[row + 1].from)
                     : to ? static_cast<QWidget*>(listButton_)
                          : nullptr;
        else
            return false;
        if (target)
            target->setFocus();
        // The key is used up even when there is no target, as with Down in the lower box of the
        // last row, so the box itself does not see it.
        return true;
    }
    return false;
}

// Call it only for a range with a name label. The old name is cleared first, so a range that is
// not a single number, or a lookup that throws, leaves no name of an earlier code.
void FilterPanel::showName(const RangeBoxes& range) {
    range.name->clear();
    const std::optional<qint64> code = Range{range.from->text(), range.to->text()}.singleNumber();
    if (!code)
        return;
    try {
        range.name->setText(range.filter.nameOf(ctx_, *code));
    } catch (const std::exception& error) {
        ctx_.prompter().error(QString::fromStdString(error.what()));
    }
}

// The function-level try keeps exceptions from the handlers below from passing into Qt's event
// loop, which does not support them.
bool FilterPanel::eventFilter(QObject* watched, QEvent* event) try {
    if (listingCaptions_.contains(watched)) {
        if (event->type() == QEvent::MouseButtonRelease && listButton_)
            listButton_->click();
        return false;
    }
    auto* field = qobject_cast<QWidget*>(watched);
    switch (event->type()) {
        case QEvent::FocusOut:
            // The name is refreshed when the upper box loses the focus, because only then are both
            // ends of the range entered.
            for (const RangeBoxes& range : ranges_)
                if (range.to == field && range.name)
                    showName(range);
            break;
        case QEvent::KeyRelease: {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (ui::isOwnKeyRelease(watched, event) &&
                (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
                // This comes first because it moves the focus itself; it returns false for fields
                // without a name box, which then take the ordinary step.
                if (lookUpOnEnter(field))
                    return true;
                focusNext(field);
                return true;
            }
            break;
        }
        case QEvent::KeyPress:
            if (arrowsWalkRanges_ && walkRanges(field, static_cast<QKeyEvent*>(event)->key()))
                return true;
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_F11) {
                if (auto* box = qobject_cast<QLineEdit*>(field)) {
                    pick(box);
                    return true;
                }
            }
            break;
        case QEvent::MouseButtonDblClick:
            // Unlike F11, the double click is not used up, so the box still handles it after the
            // pick.
            if (auto* box = qobject_cast<QLineEdit*>(field))
                pick(box);
            break;
        default:
            break;
    }
    return QWidget::eventFilter(watched, event);
} catch (...) {
    return ui::toldHandlerError(true);
}

}  // namespace zitra::report_form
