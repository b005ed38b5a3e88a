/*
 * Lists the windows of a program, records for each listing whether its window stayed open, whether
 * rows showed and which messages came, and compares two such records. listEveryRegisteredWindow()
 * hands each opened window to listReportForms() and, where its class has an entry, to listOther();
 * both write into one map. expectEveryListingHolds() then matches the ordinary run with the
 * hostile one by the map's keys, so both runs must build their keys alike.
 */
#include "testing/stored_figures_walk.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>

#include "report_form/listing_guard.h"
#include "report_form/report_form.h"
#include "session/form_context.h"
#include "testing/widget_helpers.h"

namespace zitra::testing {

namespace {

// Rows in the result grid or on one of the declared result pages; the totals grids do not count.
bool listedRows(const report_form::ReportForm& form) {
    if (!form.rows().empty())
        return true;
    for (const report_form::ReportDeclaration::ResultPage& page : form.declaration().resultPages)
        if (const QTableView* grid = form.pageGrid(page.name); grid && grid->model()->rowCount() > 0)
            return true;
    return false;
}

}  // namespace

void listReportForms(const QString& className, const QList<QWidget*>& windows, const ShownMessages& messages,
                     Listings& listed, const std::function<void(QWidget& form)>& beforeListing) {
    // Guarded pointers, because listing one frame may close its window and delete that frame or
    // the ones after it; a deleted one reads as null.
    QList<QPointer<report_form::ReportForm>> forms;
    for (QWidget* window : windows) {
        if (auto* form = qobject_cast<report_form::ReportForm*>(window))
            forms << form;
        for (auto* inner : window->findChildren<report_form::ReportForm*>()) forms << inner;
    }
    for (int i = 0; i < forms.size(); ++i) {
        report_form::ReportForm* form = forms[i];
        if (!form)
            continue;
        // A lone frame is keyed by the class alone, two by class#0 and class#1; the index also
        // counts frames already gone, so the later ones keep their numbers.
        const QString key = forms.size() == 1 ? className : className + u'#' + QString::number(i);
        if (beforeListing)
            beforeListing(*form);
        auto* button = form->findChild<QPushButton*>(QStringLiteral("Listele"));
        // isVisibleTo() looks no higher than the frame, so the button counts here even while a
        // parent of the frame is hidden.
        if (button && button->isVisibleTo(form) && button->isEnabled())
            button->click();
        else
            form->list();
        QApplication::processEvents();
        // The entry is made even when the frame has gone, so a window that closed is recorded as
        // not open instead of being absent from the map.
        Listed& result = listed[key];
        result.open = !forms[i].isNull() && forms[i]->isVisible();
        if (result.open) {
            result.rows = listedRows(*forms[i]);
            result.emptyMessage = forms[i]->declaration().emptyListMessage;
        }
        result.messages = messages();
    }
}

void listOther(const OtherListing& other, QWidget* window, const ShownMessages& messages, Listings& listed) {
    const QString className = QString::fromLatin1(other.className);
    if (!window) {
        ADD_FAILURE() << other.className << " showed no window";
        return;
    }
    QPointer<QWidget> kept = window;
    if (other.field) {
        auto* field = widget<QLineEdit>(window, QString::fromLatin1(other.field));
        field->setFocus();
        typeText(field, QString::fromLatin1(other.typed));
    }
    if (other.listButton)
        click(window, QString::fromLatin1(other.listButton));
    QApplication::processEvents();
    Listed& result = listed[className];
    result.open = !kept.isNull() && kept->isVisible();
    if (result.open)
        result.rows = widget<QTableView>(window, QString::fromLatin1(other.grid))->model()->rowCount() > 0;
    result.messages = messages();
}

Listings listEveryRegisteredWindow(session::FormContext& context,
                                   const std::function<QWidget*(const QString& className)>& open,
                                   const std::function<QStringList()>& messages,
                                   const QList<OtherListing>& others) {
    Listings listed;
    QStringList shown;
    // `messages` forgets what it hands out, so the texts are gathered in `shown`: a second listing
    // in the same window also reports those of the first.
    const ShownMessages sinceOpened = [&] {
        shown << messages();
        return shown;
    };
    // What earlier windows said is forgotten before each opens.
    const auto opening = [&](const QString& className) {
        (void)messages();
        shown.clear();
        return open(className);
    };
    forEachRegisteredWindow(context, opening, [&](const QString& className, QWidget* window) {
        const QPointer<QWidget> kept = window;
        listReportForms(className, {window}, sinceOpened, listed);
        // The report frames were listed first and may have closed the window, in which case `kept`
        // can be null by now.
        for (const OtherListing& other : others)
            if (kept && className == QLatin1String(other.className))
                listOther(other, kept, sinceOpened, listed);
    });
    return listed;
}

int expectEveryListingHolds(const Listings& ordinary, const Listings& hostile, double figure) {
    const QString unsummable = report_form::unsummableFiguresMessage();
    int guarded = 0;
    // Goes by the ordinary run's keys: a listing found only in the hostile run is not looked at.
    for (const auto& [key, before] : ordinary) {
        const auto at = hostile.find(key);
        if (at == hostile.end()) {
            ADD_FAILURE() << key.toStdString() << " was not listed again";
            continue;
        }
        const Listed& after = at->second;
        guarded += after.messages.contains(unsummable) ? 1 : 0;
        const std::string where =
            key.toStdString() + " beside " + std::to_string(figure) + ": " +
            after.messages.join(u'|').toStdString() +
            " (over the ordinary rows alone: " + before.messages.join(u'|').toStdString() + ")";
        EXPECT_TRUE(after.open) << where;
        for (const QString& message : after.messages) {
            EXPECT_FALSE(message.contains(QLatin1String("outside the range"))) << where;
            EXPECT_FALSE(message.contains(QLatin1String("not a number"))) << where;
        }
        // Where the ordinary rows alone were not found, there is nothing to lose.
        if (!before.rows || (!before.emptyMessage.isEmpty() && before.messages.contains(before.emptyMessage)))
            continue;
        // Either outcome will do: once the ordinary rows were found, an empty grid passes only if
        // the guard's message was shown.
        EXPECT_TRUE(after.rows || after.messages.contains(unsummable)) << where;
        if (!before.emptyMessage.isEmpty()) {
            EXPECT_FALSE(after.messages.contains(before.emptyMessage)) << where;
        }
    }
    return guarded;
}

}  // namespace zitra::testing
