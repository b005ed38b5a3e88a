/*
 * Answers five yes-or-no questions about a reservation case, each by looking the case up in one
 * switch and returning a single flag of the result. The answers for a case thus stand side by side
 * and are changed in one place, and no state is kept between calls.
 */
#include "documents/family/reservation_policy.h"

namespace zitra::documents {

namespace {

// All flags start false, so a case names just the ones that hold for it.
struct ReservationTraits {
    bool onOpening = false;
    bool audited = false;
    bool onEnteringGrid = false;
    bool never = false;
    bool keepsUnsaved = false;
};

// One switch over all the cases without a default: a new case does not compile quietly into the answers of
// another.
ReservationTraits reservationTraits(HeaderReservation reservation) {
    switch (reservation) {
        case HeaderReservation::OnOpening:
            return {.onOpening = true};
        case HeaderReservation::OnOpeningAudited:
            return {.onOpening = true, .audited = true};
        // Both answer false to all five questions, neverReserved included, so a caller tells them
        // apart by the enum value itself.
        case HeaderReservation::OnLeavingNumber:
        case HeaderReservation::OnLeavingKey:
            return {};
        case HeaderReservation::OnEnteringGridKept:
            return {.onEnteringGrid = true, .keepsUnsaved = true};
        case HeaderReservation::Never:
            return {.never = true};
        case HeaderReservation::NeverKept:
            return {.never = true, .keepsUnsaved = true};
    }
    // Reached only by a value that is none of the enumerators, such as a cast integer.
    return {};
}

}  // namespace

bool reservedOnOpening(HeaderReservation reservation) {
    return reservationTraits(reservation).onOpening;
}

bool auditsReservation(HeaderReservation reservation) {
    return reservationTraits(reservation).audited;
}

bool reservedOnEnteringGrid(HeaderReservation reservation) {
    return reservationTraits(reservation).onEnteringGrid;
}

bool neverReserved(HeaderReservation reservation) {
    return reservationTraits(reservation).never;
}

bool keepsUnsavedHeader(HeaderReservation reservation) {
    return reservationTraits(reservation).keepsUnsaved;
}

}  // namespace zitra::documents
