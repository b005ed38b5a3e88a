/*
 * Measures a window and its widgets against the screen and against the room their text needs, and
 * returns each misfit as a line of text for the caller to judge. screenFitFaults checks the
 * window's own size and place, then walks its child widgets with the helpers for reach, captions
 * and headings. The line edit and table cell checks stand apart and take their widget directly.
 * Results depend on the current geometry, style and fonts, so a window has to be set up as the
 * user would see it before it is measured.
 */
#include "testing/screen_fit.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>
#include <QWidget>

#include "testing/test_database.h"

namespace zitra::testing {

namespace {

// The class name still identifies a widget whose object name is empty.
QString named(const QWidget* widget) {
    return QStringLiteral("%1 (%2)").arg(widget->objectName(),
                                         QString::fromLatin1(widget->metaObject()->className()));
}

// A rectangle at 10,20 that is 300 wide and 200 high reads "10,20 300x200".
QString placed(const QRect& place) {
    return QStringLiteral("%1,%2 %3x%4").arg(place.x()).arg(place.y()).arg(place.width()).arg(place.height());
}

// Where the user reaches the widget: the widget itself, or the scrolled area it lies in (scrolling brings it
// into view), and that area's own area in turn.
const QWidget* reachedThrough(const QWidget* widget, const QWidget* window) {
    // The climb goes on up to the window, so the outermost scroll area wins: a line edit in a
    // table that itself lies in a scroll area is judged by the place of that outer area.
    const QWidget* reached = widget;
    for (const QWidget* up = widget->parentWidget(); up && up != window; up = up->parentWidget()) {
        if (const auto* area = qobject_cast<const QAbstractScrollArea*>(up); area && area != widget)
            reached = area;
    }
    return reached;
}

// Labels, group boxes and plain containers do not count as fields, so lying off the screen is no
// fault for them, though their captions are still measured.
bool isField(const QWidget* widget) {
    return qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QLineEdit*>(widget) ||
           qobject_cast<const QComboBox*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget) ||
           qobject_cast<const QTextEdit*>(widget) || qobject_cast<const QPlainTextEdit*>(widget) ||
           qobject_cast<const QAbstractItemView*>(widget);
}

// The oversized rectangle keeps the bounds from limiting the result. The mnemonic flag measures
// "&Save" without its ampersand, and in a text with line breaks the widest line counts.
int textWidth(const QFontMetrics& metrics, const QString& text) {
    return metrics.boundingRect(QRect(0, 0, 100000, 100000), Qt::TextShowMnemonic, text).width();
}

// The width the caption needs beyond the room its widget gives it, or 0 when it is whole.
int captionShortfall(const QWidget* widget) {
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        // A wrapping label breaks its text instead of running past its width, and the tags of rich
        // text would be measured as if they were shown, so both count as whole.
        if (label->text().isEmpty() || label->wordWrap() || label->textFormat() == Qt::RichText ||
            (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text())))
            return 0;
        // The label's margin lies inside its contents rectangle. With 100 px of contents and a
        // margin of 4 the room is 92, so a text of 97 falls short by 5.
        const int room = label->contentsRect().width() - 2 * std::max(0, label->margin());
        return std::max(0, textWidth(label->fontMetrics(), label->text()) - room);
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        if (button->text().isEmpty())
            return 0;
        // Adds up text, icon and check or radio indicator; the style's padding and gaps are not
        // counted. A check box 80 px wide with a text of 70 and an indicator of 16 falls short by
        // 6.
        int needed = textWidth(button->fontMetrics(), button->text());
        if (!button->icon().isNull())
            needed += button->iconSize().width();
        if (qobject_cast<const QCheckBox*>(button))
            needed += button->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, button);
        else if (qobject_cast<const QRadioButton*>(button))
            needed += button->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, button);
        return std::max(0, needed - button->width());
    }
    if (const auto* group = qobject_cast<const QGroupBox*>(widget)) {
        if (group->title().isEmpty())
            return 0;
        return std::max(0, textWidth(group->fontMetrics(), group->title()) - group->width());
    }
    return 0;
}

// The headings of a grid's columns that their columns cut.
QStringList cutHeadings(const QHeaderView* header) {
    QStringList cut;
    if (header->orientation() != Qt::Horizontal || !header->model())
        return cut;
    // The style's header margin applies on both sides of the heading, hence twice.
    const int margin = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    for (int section = 0; section < header->count(); ++section) {
        if (header->isSectionHidden(section) || header->sectionSize(section) == 0)
            continue;
        const QString heading = header->model()->headerData(section, Qt::Horizontal).toString();
        if (heading.isEmpty())
            continue;
        // The model may give a heading its own font, and a bold one needs more room than the
        // header's font would suggest.
        QFont font = header->font();
        if (const QVariant given = header->model()->headerData(section, Qt::Horizontal, Qt::FontRole);
            given.isValid())
            font = given.value<QFont>();
        // A heading of 64 px with a margin of 4 on each side needs 72, so a section of 70 is
        // reported and one of 72 is not.
        const int needed = textWidth(QFontMetrics(font), heading) + margin;
        if (needed > header->sectionSize(section))
            cut << QStringLiteral("heading \"%1\" needs %2 of %3")
                       .arg(heading)
                       .arg(needed)
                       .arg(header->sectionSize(section));
    }
    return cut;
}

}  // namespace

// Reads one name per line, dropping what follows a "#" and the blanks around the name, so blank
// and comment-only lines add nothing. A file that cannot be opened gives the same empty set as a
// file without names.
QSet<QString> maximisedWindows() {
    QSet<QString> names;
    QFile file(sourceDir() + QStringLiteral("/src/core/session/maximised_windows.txt"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return names;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).section(u'#', 0, 0).trimmed();
        if (!line.isEmpty())
            names.insert(line);
    }
    return names;
}

// Measures the given text, not what the field holds, so a test can ask about the longest value
// expected there. Answers the missing pixels, or 0 when the text fits.
int textShortfall(const QLineEdit* field, const QString& text) {
    QStyleOptionFrame option;
    option.initFrom(field);
    // initFrom fills in only the general widget state. The frame width has to be set by hand,
    // because the style takes it off the contents rectangle.
    option.lineWidth =
        field->hasFrame() ? field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, field) : 0;
    QRect room = field->style()->subElementRect(QStyle::SE_LineEditContents, &option, field);
    room = room.marginsRemoved(field->textMargins());
    // The field keeps a margin of its own on either side of its text (QLineEditPrivate::horizontalMargin).
    constexpr int kOwnMargin = 2;
    // With contents 120 px wide and no text margins the room is 116, so a text of 121 falls short
    // by 5.
    const int needed = field->fontMetrics().horizontalAdvance(text);
    return std::max(0, needed - (room.width() - 2 * kOwnMargin));
}

QStringList cutCells(const QTableView* grid, int rows) {
    QStringList cut;
    const QAbstractItemModel* model = grid->model();
    if (!model)
        return cut;
    // Asking for more rows than the model has checks them all; zero or less checks none.
    for (int row = 0; row < std::min(rows, model->rowCount(grid->rootIndex())); ++row) {
        if (grid->isRowHidden(row))
            continue;
        for (int column = 0; column < model->columnCount(grid->rootIndex()); ++column) {
            if (grid->isColumnHidden(column))
                continue;
            const QModelIndex index = model->index(row, column, grid->rootIndex());
            if (index.data(Qt::DisplayRole).toString().isEmpty())
                continue;
            QStyleOptionViewItem option;
            option.initFrom(grid);
            option.font = grid->font();
            option.fontMetrics = grid->fontMetrics();
            option.features = QStyleOptionViewItem::HasDisplay;
            // The delegate is asked for the size instead of the text being measured, so a column
            // with its own delegate is judged by that delegate's idea of the room it needs.
            const QSize needed = grid->itemDelegateForIndex(index)->sizeHint(option, index);
            // The grid's line takes a pixel of each cell.
            const QSize given(grid->columnWidth(column) - 1, grid->rowHeight(row) - 1);
            // Either direction is enough: a column of 100 and a row of 24 leave 99 x 23, so a hint
            // of 99 x 24 is reported for its height alone.
            if (needed.width() > given.width() || needed.height() > given.height())
                cut << QStringLiteral("%1, %2: \"%3\" needs %4 x %5 in %6 x %7")
                           .arg(row)
                           .arg(column)
                           .arg(index.data(Qt::DisplayRole).toString())
                           .arg(needed.width())
                           .arg(needed.height())
                           .arg(given.width())
                           .arg(given.height());
        }
    }
    return cut;
}

// Collects every fault it finds instead of stopping at the first; only a window without a screen
// returns early, as there is nothing to measure it against.
QStringList screenFitFaults(QWidget* window, bool maximised) {
    QStringList faults;
    if (!window->screen())
        return {QStringLiteral("on no screen")};
    const QRect screen = window->screen()->availableGeometry();
    if (bool(window->windowState() & Qt::WindowMaximized) != maximised)
        faults << (maximised ? QStringLiteral("opens at its design size, not maximised")
                             : QStringLiteral("opens maximised"));
    // The layout may need more than the minimum set on the window, so the larger value counts in
    // each direction: 400x300 set and 350x500 hinted give 400x500.
    QSize least = window->minimumSize();
    if (window->layout())
        least = least.expandedTo(window->minimumSizeHint());
    if (least.width() > screen.width() || least.height() > screen.height())
        faults << QStringLiteral("its least size %1x%2 is beyond the screen's %3x%4")
                      .arg(least.width())
                      .arg(least.height())
                      .arg(screen.width())
                      .arg(screen.height());
    // A maximised window is the window manager's to place (without one, the platform's frame offsets it): its
    // inside is as large as the screen's area at most.
    const QRect outline =
        window->isMaximized() ? QRect(screen.topLeft(), window->size()) : window->frameGeometry();
    if (!screen.contains(outline))
        faults
            << QStringLiteral("it lies at %1, beyond the screen's %2").arg(placed(outline), placed(screen));
    // Applies pending layout changes now, so the child positions read below are current.
    if (window->layout())
        window->layout()->activate();
    // Clipped to the screen, so a field has to lie within both the window and the screen to pass.
    const QRect inside = QRect(window->mapToGlobal(QPoint(0, 0)), window->size()).intersected(screen);
    // The search also returns child windows and their contents, which the window() test leaves
    // out. isVisibleTo skips what is hidden inside the window, such as the pages behind the
    // current tab, without needing the window itself to be on show.
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (widget->window() != window || !widget->isVisibleTo(window) || widget->width() <= 0 ||
            widget->height() <= 0)
            continue;
        const QWidget* reached = reachedThrough(widget, window);
        if (isField(widget)) {
            // The fault names the field but gives the place of the area it is reached through, so
            // a field merely scrolled out of view is not reported.
            const QRect place(reached->mapToGlobal(QPoint(0, 0)), reached->size());
            if (!inside.contains(place))
                faults << QStringLiteral("%1 \"%2\" at %3 is off the screen")
                              .arg(named(widget),
                                   qobject_cast<QAbstractButton*>(widget)
                                       ? static_cast<QAbstractButton*>(widget)->text()
                                       : QString(),
                                   placed(place));
        }
        // Asked of every widget, not just fields, since labels and group boxes have captions too.
        if (const int shortfall = captionShortfall(widget))
            faults << QStringLiteral("%1 cuts its caption by %2 px").arg(named(widget)).arg(shortfall);
        if (const auto* header = qobject_cast<QHeaderView*>(widget))
            for (const QString& heading : cutHeadings(header))
                faults << named(header) + QLatin1Char(' ') + heading;
    }
    return faults;
}

// Gives at most one fault, about the frame alone. A window that is maximised, or is expected to
// be, must match the available area exactly; any other only has to lie within it. On an area 1920
// wide starting at 0, a frame 1900 wide at x 30 reaches 1930 and is reported.
QStringList screenAreaFaults(QWidget* window, bool maximised) {
    if (!window->screen())
        return {QStringLiteral("on no screen")};
    const QRect available = window->screen()->availableGeometry();
    const QRect frame = window->frameGeometry();
    if (maximised || window->isMaximized()) {
        if (frame != available)
            return {QStringLiteral("maximised, it stands at %1 (inside %2), not on the screen's %3")
                        .arg(placed(frame), placed(window->geometry()), placed(available))};
        return {};
    }
    if (!available.contains(frame))
        return {QStringLiteral("its frame at %1 runs past the screen's %2")
                    .arg(placed(frame), placed(available))};
    return {};
}

}  // namespace zitra::testing
