#pragma once

// How a report window behaves, one value per concern: a declaration names the case it is, and the frame's
// steps switch on it. The cases are the ones the reports use; a new report picks one of them, or adds the
// case it needs here and in the frame's step that reads it.
namespace zitra::report_form {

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

}  // namespace zitra::report_form
