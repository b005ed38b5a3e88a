#pragma once

#include <QDate>
#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <optional>
#include <variant>
#include <vector>

#include "browse/browse_declaration.h"
#include "browse/grid_summary.h"
#include "browse/row_editor.h"
#include "report/report_model.h"
#include "report_designer/report_designer.h"
#include "report_form/report_policies.h"
#include "session/opening.h"

namespace zitra::db {
class Database;
}
namespace zitra::session {
class FormContext;
}

// A report window as a declaration: its filters, how it lists, the datasets its template reads, its grid and
// its template. The frame (ReportForm) does the rest the same way for every report.
namespace zitra::report_form {

// "Tarih  Aralığı": from and to date fields ("fromDate", "toDate"), their defaults from today's date.
struct DateRangeFilter {
    QString caption;
    std::function<QDate(const QDate& today)> from = [](const QDate& today) { return today; };
    std::function<QDate(const QDate& today)> to = [](const QDate& today) { return today; };
    // Whether Enter walks through the two dates; when not, they are reached by mouse or Tab only.
    bool inEnterOrder = true;
    // One date only ("toDate", from `to`): the listing reads it as `to` and `from` stays empty.
    bool single = false;
    // A to date before today is moved to today when a listing starts, as the user then sees it.
    bool toNotBeforeToday = false;
    // With `single`: the box shows a month and its year only ("MM.yyyy"), and the listing reads that month
    // from its first day (`from`) to its last (`to`).
    bool monthOnly = false;
};

struct Choice {
    QString text;
    QVariant value;
};

// Which bounds of a range must read as whole numbers before a listing runs (they are looked up or compared
// as numbers); one that does not stops the listing with the frame's one refusal, `notWholeNumberMessage`.
enum class WholeNumbers { Never, WhenSingle, Always };

// A from/to range of codes ("<key>From", "<key>To"). F11 or a double-click opens the pick list and writes
// the chosen row's field into the box.
struct CodeRangeFilter {
    QString key;
    QString caption;
    bool numeric = false;  // whole numbers only: the numeric key filters
    int maxLength = 20;
    QString picker;     // pick list class name; empty: none
    QString pickField;  // the chosen row's field written into the box
    // Written into an empty box when listing starts and left there; empty: the box stays empty.
    QString emptyFrom;
    QString emptyTo;
    // One box ("<key>") whose text is both bounds, in place of the two; `pickOnly` leaves it to the pick
    // list.
    bool single = false;
    bool pickOnly = false;
    // A code picked into the "to" box moves the focus on to the next field, as Enter would.
    bool pickMovesOn = false;
    // The pick list is made on the first use and kept by the window, with its search text and position.
    bool keepsPicker = false;
    // A click on the caption runs the listing, as "Listele" does.
    bool captionClickLists = false;
    // Leaving the "to" box with the same whole number in both boxes shows this code's name in red beside
    // them ("<key>Name"); any other content, or no name found, leaves it blank. None: no such label.
    std::function<QString(session::FormContext&, qint64 code)> nameOf;
    // With `single`: an editable name box ("<key>Name") beside the code box. Enter in either box looks the
    // code up: a code on file takes its stored spelling (`value`) and its name (`text`), an unknown one
    // changes nothing; the focus then moves on. A pick writes the row's `pickNameField` into the name box,
    // and a window opened for a row (an opener's request) takes that row's two fields.
    std::function<std::optional<Choice>(session::FormContext&, const QString& code)> lookUp = {};
    QString pickNameField = {};
    WholeNumbers wholeNumbers = WholeNumbers::Never;
    // Set: the text the boxes hold when the window opens, from today's date (a year field showing this
    // year); unset: they open empty.
    std::function<QString(const QDate& today)> initialText = {};
    // Set: the text the boxes hold when the window opens, read through the run (a column of a title row).
    std::function<QString(session::FormContext& ctx)> initialValue = {};
    // What the boxes hold when the window opens (a time range from "01:00:00" to "23:59:00", say).
    QString startFrom = {};
    QString startTo = {};
    // Whether Enter walks through the boxes; when not, they are reached by mouse or Tab only.
    bool inEnterOrder = true;
};

// A drop-down list without typing ("<key>"), filled each time the window is shown.
struct ChoiceFilter {
    QString key;
    QString caption;
    std::function<std::vector<Choice>(session::FormContext&)> entries;
    // Picking an entry unticks the check boxes of this option filter ("all of them" giving way to one).
    QString untickOnPick = {};
    // Set: the entry chosen when the list is filled, from today's date (this month); unset: the first.
    std::function<int(const QDate& today)> initialIndex = {};
};

// One of a few options as radio buttons ("<key>0", "<key>1"...).
struct OptionFilter {
    QString key;
    QString caption;
    QStringList options;
    int defaultIndex = 0;
    // Choosing an option lists at once with the filters as they stand.
    bool listsWhenChosen = false;
    // Whether Enter passes through the options; when not, they are reached by mouse or Tab only.
    bool inEnterOrder = true;
    // Check boxes ticked independently, all ticked at first, in place of radio buttons: the value is then
    // the ticked boxes as bits (bit i for option i).
    bool checkBoxes = false;
    bool startTicked = true;  // check boxes: all ticked at first, or none
    // The exclusive groups of a panel hold one choice between them: choosing an option clears the other
    // groups and empties the result. A group without a choice reads -1 (a `defaultIndex` of -1 starts so).
    bool exclusive = false;
    // Choosing an option puts the listed rows in its order (ReportDeclaration::sortRows) without reading
    // them again.
    bool sortsRows = false;
    // Not shown (nor its caption): the window is fixed to `defaultIndex`, as a menu entry that presets it
    // asks.
    bool hidden = false;
    // Choosing option `disablesAt` disables the option group `disables` (its choice stays and is still
    // read); choosing any other option enables it again.
    QString disables = {};
    int disablesAt = -1;
    // The filter `shows` (its caption and boxes, by its key) is shown only while option `showsAt` is chosen.
    QString shows = {};
    int showsAt = -1;
    // Set (0, 1...): the options stand one under another in a box of their own ("<key>Box", captioned as
    // the filter), in that column beside the filter lines, the boxes of a column in their declared order;
    // -1: a line of the panel.
    int besideColumn = -1;
};

using Filter = std::variant<DateRangeFilter, CodeRangeFilter, ChoiceFilter, OptionFilter>;

struct Range {
    QString from;
    QString to;
    QString name = {};  // the name box's text, for a single box that has one
    // A range filters only when both its bounds hold text.
    bool applies() const { return !from.trimmed().isEmpty() && !to.trimmed().isEmpty(); }
    bool isSingle() const { return applies() && from == to; }
    // The one whole number both bounds hold, however each is written ("7" and " 007"); none otherwise.
    std::optional<qint64> singleNumber() const {
        bool fromIsNumber = false;
        bool toIsNumber = false;
        const qint64 low = from.trimmed().toLongLong(&fromIsNumber);
        const qint64 high = to.trimmed().toLongLong(&toIsNumber);
        if (!fromIsNumber || !toIsNumber || low != high)
            return std::nullopt;
        return low;
    }
};

// The filter panel's values when a listing starts.
struct FilterValues {
    QDate from;
    QDate to;
    QHash<QString, Range> ranges;
    QHash<QString, Choice> choices;
    QHash<QString, int> options;

    Range range(const QString& key) const { return ranges.value(key); }
    Choice choice(const QString& key) const { return choices.value(key); }
    int option(const QString& key) const { return options.value(key); }
};

// Told where a listing's pass over its rows stands: row `position` of `count`.
using Advance = std::function<void(qsizetype position, qsizetype count)>;

struct ListRequest {
    session::FormContext& ctx;
    db::Database& db;
    const FilterValues& filters;
    // Moves the window's gauge; does nothing where the window shows none.
    std::function<void(int percent)> progress;

    // The gauge at `position` of `count` rows of a pass, rounded down.
    void advance(qsizetype position, qsizetype count) const {
        if (progress && count > 0)
            progress(static_cast<int>(position * 100 / count));
    }
    // The same, for a listing function that walks its rows away from the request.
    Advance advancer() const {
        return [this](qsizetype position, qsizetype count) { advance(position, count); };
    }
};

// Thrown by a listing whose filters cannot be used: the message is shown (none when empty: a listing that
// quietly has nothing to do), the result is left empty and no empty-result message follows.
struct ListRefused {
    QString message;
    // The refusal comes before anything is emptied: what was listed before stays.
    bool keepsResult = false;
};

struct ListResult {
    std::vector<QVariantMap> rows;    // the result dataset, one map per row by field name
    QVariantMap summary;              // the one summary row
    std::vector<QVariantMap> totals;  // the rows of the totals grid, when the report declares one
    // The footer's figures by field, for a report whose totals take in more than it lists; without them
    // the footer sums the listed rows.
    std::optional<QVariantMap> footer;
    // Shown in place of the declaration's `emptyListMessage` when nothing is listed, for a report that
    // words "no line found" and "nothing left after costing" differently.
    QString emptyMessage = {};
    // Nothing was asked for, or the rows found were all left out by a choice the user made: the empty
    // result comes without a message.
    bool quietWhenEmpty = false;
    // The rows shown are no figures (the days of a month without a document): "Yazdır" refuses as it does
    // when nothing is listed.
    bool nothingToPrint = false;
    std::vector<QVariantMap> secondTotals = {};  // the rows of the second totals grid
    // The rows of each further result page (ReportDeclaration::resultPages), by the page's name.
    QHash<QString, std::vector<QVariantMap>> pages = {};
    // Result grid columns retitled by this listing (field -> caption), for a column whose meaning follows
    // an option; the others keep the declared caption.
    QHash<QString, QString> captions = {};
};

using FooterCell = browse::SummaryCell;

// A pop-up command on the grid's current row (the first row when none is current), with its key; it does
// nothing while the list is empty.
struct RowCommand {
    QString caption;
    QString objectName;
    QKeySequence key;
    std::function<void(session::FormContext&, const QVariantMap& row)> run;
};

// A result whose rows are corrected in place (a report that is also a correction tool): the cells take typing
// as `columns` say (one per grid column, in its order), and a row is written by `write` (only the typed
// columns) when the cursor leaves it, before a row command runs, before the next listing and on closing. A
// refusal message keeps the row typed.
struct RowEditing {
    QList<browse::EditColumn> columns;
    std::function<std::optional<QString>(session::FormContext&, const QVariantMap& stored,
                                         const QVariantMap& typed)>
        write;
};

struct ReportDeclaration {
    QString className;
    QString caption;
    session::Opening opening = session::Opening::AsDesigned;
    // Kept above the program's other windows.
    bool staysOnTop = false;
    std::vector<Filter> filters;
    EnterOnLastFilter enterOnLastFilter = EnterOnLastFilter::MovesToList;
    // The arrows move through the code ranges as through a table whose rows are the ranges: Left and Right to
    // the previous and next field, Up and Down to the same box of the range above and below (Up from the
    // first range reaches the dates, Down from the last one "Listele").
    bool arrowsWalkRanges = false;
    // A field that takes the focus shows white on navy, or sky-blue on its own colours.
    bool skyBlueFocus = false;
    WhileListing whileListing = WhileListing::ResultStays;
    // The waiting text (WhileListing).
    QString progressText = QStringLiteral("Rapor oluşturuluyor lütfen bekleyin");
    // The key of the "Form Dizayn" entry (none: the entry has no key).
    QKeySequence designKey;
    Listing listing = Listing::OnRequest;
    // The caption of the listing button (object name "Listele" whatever it reads).
    QString listCaption = QStringLiteral("Listele");
    // A fixed notice shown in a red-titled box above the filters ("UYARI"), one line per entry; none when
    // empty.
    QString noticeTitle;
    QStringList notice;

    // The result dataset as the grid and the template read it.
    QString datasetName = QStringLiteral("DATA");
    QStringList fields;
    QList<browse::BrowseColumn> columns;
    QList<FooterCell> footer;
    // Set: a label below the footer ("rowCount") reads this caption and the number of rows listed (the
    // caption alone while the list is empty).
    QString rowCountCaption;
    // The user may group the listed rows by a column under the footer, each group with the footer's sums.
    bool footerGroups = false;
    // A row's own look in the result grid (total rows in a colour of their own, say).
    std::function<browse::RowStyle(const QVariantMap& row)> rowStyle;
    // Rows drawn in bands (browse::BrowseDeclaration::bandedRows).
    bool bandedRows = false;
    // The one-row summary dataset.
    QString summaryName = QStringLiteral("raporozeti");
    QStringList summaryFields;
    // A second, small grid below the result (currency totals, say) in a box of its own; none without columns.
    QString totalsCaption;
    QString totalsName;
    QStringList totalsFields;
    QList<browse::BrowseColumn> totalsColumns;
    // The totals grid's footer under it ("totalsFooter"); none without cells.
    QList<FooterCell> totalsFooter;
    // The totals are only for the template: their grid is not shown.
    bool totalsHidden = false;
    // A second small grid beside the first ("secondTotalsGrid"), for a report with two summaries; none
    // without columns.
    QString secondTotalsCaption;
    QString secondTotalsName;
    QStringList secondTotalsFields;
    QList<browse::BrowseColumn> secondTotalsColumns;
    QList<FooterCell> secondTotalsFooter;  // "secondTotalsFooter"

    // Further result pages, each a tab of its own beside the result grid's ("resultPages"): the page's grid
    // ("<name>Grid") shows its dataset `name` (for the template too) and its button ("<name>Excel") exports
    // that grid, proposing `exportName`. None: the result grid stands alone, without tabs.
    struct ResultPage {
        QString caption;
        QString name;
        QStringList fields;
        QList<browse::BrowseColumn> columns;
        QString exportName;
        // Empty: the page has no export button.
        QString exportCaption = QStringLiteral("Excel Aktar");
        // A row's own look in the page's grid.
        std::function<browse::RowStyle(const QVariantMap& row)> rowStyle = {};
        // The page's footer under its grid ("<name>Footer"); none without cells. `footerGroups`: the user
        // may group the rows by a column and sees the figures of each group.
        QList<FooterCell> footer = {};
        bool footerGroups = false;
    };
    std::vector<ResultPage> resultPages;
    // The caption of the result grid's own tab, when there are further pages or a filters page.
    QString firstPageCaption;
    // Set: the filters stand on a tab of their own of this caption ("filtersPage"), before the result's tab
    // (`firstPageCaption`), with the waiting text and the gauge; the commands form a bar above the tabs. A
    // listing, a print, an export and a design bring the filters' tab to the front; the rows wait on theirs.
    QString filtersPageCaption;
    // With `filtersPageCaption`: a listing that finds rows brings the result's tab to the front instead; one
    // that finds none, or is refused, leaves the filters in front.
    bool resultAfterListing = false;
    // Set: the result grid's own tab has an export button too ("firstPageExcel", captioned
    // `firstPageExportCaption`) proposing this name.
    QString firstPageExportName;
    QString firstPageExportCaption = QStringLiteral("Excel Aktar");
    // The page whose grid the window's "Excel" and its pop-up entry export (by the page's name), proposing
    // `exportName`; empty: the result grid.
    QString exportPage;
    // The pages' export buttons show only once a listing has run.
    bool pageExportsAfterListing = false;
    // The result grid's own tab comes after the further pages instead of before them.
    bool firstPageLast = false;
    // The page in front when the window opens, by its name; empty: the first tab.
    QString frontPage;

    std::function<ListResult(const ListRequest&)> list;
    // A dataset a template reads beside the listed ones, read afresh from the filters as they stand each time
    // a print or the designer opens (the collections of the day a date box names, say).
    struct PrintDataset {
        QString name;
        QStringList fields;  // empty: the columns the rows hold (every column of a card, say)
        std::function<std::vector<QVariantMap>(const ListRequest&)> rows;
    };
    // Read for "Yazdır", the other prints and "Form Dizayn".
    std::vector<PrintDataset> printDatasets;
    // Orders listed rows as the filters now say (an option that `sortsRows`).
    std::function<void(std::vector<QVariantMap>& rows, const FilterValues&)> sortRows;

    QString templateFile;  // as the program folder holds it: "WRAPOR\\sayimfisi.prt"
    // Set: a book whose layout is compiled into the program. The window holds only its filters, "Listele"
    // and "Çıkış"; a listing that finds rows shows this layout over them at once in the preview (no grid,
    // print, export nor design).
    std::function<report::ReportTemplate()> builtInLayout;
    // The template to print and design by the filters as they stand, for a report whose layout follows an
    // option; empty: `templateFile`.
    std::function<QString(const FilterValues&)> templateFor;
    // Further pop-up entries that print the same datasets through templates of their own ("Genel Yazdır").
    struct OtherPrint {
        QString caption;
        QString objectName;
        QString templateFile;
        QKeySequence key = {};
        // Straight to the printer without a preview, and whether or not rows are listed.
        bool direct = false;
        // An entry that opens this template in the designer; an empty caption: none.
        QString designCaption = {};
        QString designObjectName = {};
        QKeySequence designKey = {};
    };
    QList<OtherPrint> otherPrints;
    report_designer::MissingTemplate missingTemplate = report_designer::MissingTemplate::ReportError;
    QString iniName;              // grid layout file; empty: "<className>.INI"
    bool keepsGridLayout = true;  // whether the grid's layout is kept in that file
    QString exportName;           // file name the export proposes, without extension; empty: the caption
    SpreadsheetExport spreadsheetExport = SpreadsheetExport::ShownColumns;
    // The export's button and pop-up entry as the window words them; an empty button caption: no button.
    QString exportButtonCaption = QStringLiteral("Excel");
    QString exportEntryCaption = QStringLiteral("Excele Aktar");

    Printing printing;
    // A "Çıkış" button beside the commands (the pop-up entry stays either way).
    bool offersCloseButton = true;
    // Set: "Yazdır" prints this layout compiled into the program over the listed rows, beside a grid that
    // stays (no template file, nothing to design).
    std::function<report::ReportTemplate()> printLayout;
    // "Form Dizayn"; a report whose layout is compiled into the program has nothing to design.
    bool offersDesign = true;

    std::vector<RowCommand> rowCommands;
    // A pop-up command over every listed row as the grid now holds them (cell changes included).
    struct ListCommand {
        QString caption;
        QString objectName;
        std::function<void(session::FormContext&, const std::vector<QVariantMap>& rows)> run;
    };
    std::vector<ListCommand> listCommands;
    // None: the result is read-only.
    std::optional<RowEditing> rowEditing;

    QString emptyListMessage;  // shown when a listing finds nothing; empty: none
    // Printing with nothing listed shows this; empty: the empty result prints as it is (its headings).
    QString emptyPrintMessage = QStringLiteral("Ekranda Yazdırılacak Bilgi Yok");
    QString emptyExportMessage;  // empty: an empty grid is exported as it is
};

}  // namespace zitra::report_form
