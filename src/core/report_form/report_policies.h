#pragma once

#include <functional>

// How a report window behaves, one value per concern: a declaration names the case it is, and the frame's
// steps switch on it. The cases are the ones the reports use; a new report picks one of them, or adds the
// case it needs here and in the frame's step that reads it.
namespace zitra::report_form {

struct FilterValues;

// When the window reads its list.
enum class Listing {
    // "Listele" (F3) lists, as often as the user asks.
    OnRequest,
    // The window lists once when it is first shown and offers no "Listele" (a list without filters).
    WhenShownOnly,
    // The window lists once with its opening filters when it is first shown, and "Listele" lists again.
    WhenShownAndOnRequest,
};

inline bool offersListButton(Listing listing) {
    switch (listing) {
        case Listing::OnRequest:
        case Listing::WhenShownAndOnRequest:
            return true;
        case Listing::WhenShownOnly:
            return false;
    }
    return true;
}

inline bool listsWhenFirstShown(Listing listing) {
    switch (listing) {
        case Listing::OnRequest:
            return false;
        case Listing::WhenShownOnly:
        case Listing::WhenShownAndOnRequest:
            return true;
    }
    return false;
}

// What the window shows while a listing runs. The waiting text is the declaration's `progressText`; the gauge
// (0 to 100) is moved by the listing, at the window's foot or where the result stood; with the filters on a
// page of their own both stand on that page.
enum class WhileListing {
    // Nothing changes: the result stays until the new one replaces it.
    ResultStays,
    // The result is hidden and nothing stands in its place.
    ResultHidden,
    // The waiting text, the result staying.
    WaitingText,
    // The waiting text stands alone, the result hidden.
    WaitingTextInPlaceOfResult,
    // The gauge at the window's foot, the result staying.
    Gauge,
    // The waiting text with the gauge at the window's foot, under it.
    WaitingTextAndGauge,
    // The gauge where the result stood, the result hidden.
    GaugeInPlaceOfResult,
    // The waiting text and the gauge, the result hidden.
    WaitingTextAndGaugeInPlaceOfResult,
};

inline bool showsWaitingText(WhileListing shown) {
    switch (shown) {
        case WhileListing::WaitingText:
        case WhileListing::WaitingTextInPlaceOfResult:
        case WhileListing::WaitingTextAndGauge:
        case WhileListing::WaitingTextAndGaugeInPlaceOfResult:
            return true;
        case WhileListing::ResultStays:
        case WhileListing::ResultHidden:
        case WhileListing::Gauge:
        case WhileListing::GaugeInPlaceOfResult:
            return false;
    }
    return false;
}

inline bool hidesResult(WhileListing shown) {
    switch (shown) {
        case WhileListing::ResultHidden:
        case WhileListing::WaitingTextInPlaceOfResult:
        case WhileListing::GaugeInPlaceOfResult:
        case WhileListing::WaitingTextAndGaugeInPlaceOfResult:
            return true;
        case WhileListing::ResultStays:
        case WhileListing::WaitingText:
        case WhileListing::Gauge:
        case WhileListing::WaitingTextAndGauge:
            return false;
    }
    return false;
}

// Where the gauge stands, when there is one.
enum class GaugePlace { None, Foot, InPlaceOfResult };

inline GaugePlace gaugePlace(WhileListing shown) {
    switch (shown) {
        case WhileListing::Gauge:
        case WhileListing::WaitingTextAndGauge:
            return GaugePlace::Foot;
        case WhileListing::GaugeInPlaceOfResult:
        case WhileListing::WaitingTextAndGaugeInPlaceOfResult:
            return GaugePlace::InPlaceOfResult;
        case WhileListing::ResultStays:
        case WhileListing::ResultHidden:
        case WhileListing::WaitingText:
        case WhileListing::WaitingTextInPlaceOfResult:
            return GaugePlace::None;
    }
    return GaugePlace::None;
}

// What Enter does in the last field of the filters' Enter chain.
enum class EnterOnLastFilter {
    // The focus moves on to "Listele", where Enter lists.
    MovesToList,
    // "Listele" is pressed at once.
    Lists,
    // Nothing: the focus stays in the field.
    StaysPut,
};

// What "Yazdır" (F4) does with the listed rows.
struct Printing {
    enum class To {
        // A preview, the report window staying as it is.
        Preview,
        // A preview, the report window minimising itself to leave the screen to it.
        PreviewAlone,
        // Straight to the default printer, without a preview.
        Printer,
        // The printer or the preview, as `printerChosen` reads the filters as they stand (a choice of
        // screen or printer on the panel).
        PrinterOrPreview,
        // The grid exported as "Excele Aktar" does, for a report printed from the spreadsheet.
        Spreadsheet,
    };
    To to = To::Preview;
    std::function<bool(const FilterValues&)> printerChosen = {};
};

// What the spreadsheet export offers and how it writes the grid.
enum class SpreadsheetExport {
    // "Excel" and "Excele Aktar" (F5) write the grid's shown columns.
    ShownColumns,
    // The same, the written file then opened in the program its type belongs to.
    ShownColumnsOpened,
    // The grid's hidden columns are written too.
    AllColumns,
    // Neither "Excel" nor "Excele Aktar", for a report that only prints; a result page's own button still
    // writes its grid's shown columns.
    NotOffered,
};

inline bool offersExportCommands(SpreadsheetExport exported) {
    switch (exported) {
        case SpreadsheetExport::ShownColumns:
        case SpreadsheetExport::ShownColumnsOpened:
        case SpreadsheetExport::AllColumns:
            return true;
        case SpreadsheetExport::NotOffered:
            return false;
    }
    return true;
}

}  // namespace zitra::report_form
