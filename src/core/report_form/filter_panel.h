#pragma once

#include <QSet>
#include <QWidget>
#include <functional>
#include <vector>

#include "report_form/report_declaration.h"

class QComboBox;
class QLabel;
class QDateEdit;
namespace zitra::ui {
class DateBox;
}
class QLineEdit;
class QPushButton;
class QAbstractButton;

namespace zitra::report_form {

// The filter panel of a report window: "Filtre" with the captions, "Koşul" with the fields, one line per
// declared filter. Enter (on release) walks the fields in order and ends on the list button; a field with
// the focus shows white on navy.
class FilterPanel : public QWidget {
    Q_OBJECT
  public:
    FilterPanel(session::FormContext& ctx, const ReportDeclaration& declaration, QWidget* parent = nullptr);

    // The button Enter ends on (the frame's "Listele").
    void setListButton(QPushButton* button) { listButton_ = button; }
    // Run when an option that lists when chosen is clicked.
    void setOptionChosen(std::function<void()> run) { optionChosen_ = std::move(run); }
    // Run when an option of an exclusive group is chosen, after the other groups are cleared.
    void setExclusiveChosen(std::function<void()> run) { exclusiveChosen_ = std::move(run); }
    // Run when an option that sorts the listed rows is chosen.
    void setSortChosen(std::function<void()> run) { sortChosen_ = std::move(run); }
    // Fills the drop-down lists afresh (the frame calls it when the window is shown).
    void fillChoices();
    // Writes the declared defaults into empty range boxes, as the user then sees them.
    void applyEmptyDefaults();
    FilterValues values() const;
    // The first field of the Enter order.
    QWidget* firstField() const;
    // A window opened for a row (a stock list's current card, say): the single box with a name box takes
    // the row's code and name, as a pick would write them. Nothing is listed.
    void takeOpenerRow(const QVariantMap& row);
    // A code refused as typed (`text`) names nothing: the name shown beside a box holding it goes.
    void emptyNamesBeside(const QString& text);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct RangeBoxes {
        CodeRangeFilter filter;
        QLineEdit* from;
        QLineEdit* to;
        QLabel* name = nullptr;
        QLineEdit* nameBox = nullptr;
    };
    struct ChoiceBox {
        ChoiceFilter filter;
        QComboBox* box;
        std::vector<Choice> entries;
    };
    struct OptionButtons {
        OptionFilter filter;
        std::vector<QAbstractButton*> buttons;
    };

    QWidget* makeLine(const Filter& filter);
    QLineEdit* makeCodeBox(const CodeRangeFilter& filter, const QString& name);
    void watch(QWidget* field, bool inEnterOrder = true);
    // The focused box in the panel's colours: sky blue or white on navy, as the window declares.
    void colourOnFocus(QWidget* field);
    void pick(QLineEdit* box);
    void focusNext(QWidget* from);
    // The arrow keys in a code box (arrowsWalkRanges); false for a key they do not move on.
    bool walkRanges(QWidget* field, int key);
    void showName(const RangeBoxes& range);
    // Enter in a single box or its name box: the code looked up, then the focus moves on.
    bool lookUpOnEnter(QWidget* field);
    void clearOtherExclusiveGroups(size_t chosen);
    // The end date's box, or the month's.
    QWidget* lastDateField() const;

    session::FormContext& ctx_;
    EnterOnLastFilter enterOnLast_;
    bool arrowsWalkRanges_;
    bool skyBlueFocus_;
    ui::DateBox* fromDate_ = nullptr;
    ui::DateBox* toDate_ = nullptr;
    // A report of one month has a box of its month and year instead ("MM.yyyy").
    QDateEdit* month_ = nullptr;
    bool toNotBeforeToday_ = false;
    std::vector<RangeBoxes> ranges_;
    std::vector<ChoiceBox> choices_;
    std::vector<OptionButtons> options_;
    std::vector<QWidget*> order_;
    QPushButton* listButton_ = nullptr;
    // Captions a click on which lists.
    QSet<QObject*> listingCaptions_;
    std::function<void()> optionChosen_;
    std::function<void()> exclusiveChosen_;
    std::function<void()> sortChosen_;
};

}  // namespace zitra::report_form
