#include "documents/family/reservation_policy.h"

// Every question switches over all the cases without a default: a new case does not compile quietly into
// the answer of another.
namespace zitra::documents {

bool reservedOnOpening(HeaderReservation reservation) {
    switch (reservation) {
        case HeaderReservation::OnOpening:
        case HeaderReservation::OnOpeningAudited:
            return true;
        case HeaderReservation::OnLeavingNumber:
        case HeaderReservation::OnEnteringGridKept:
        case HeaderReservation::Never:
        case HeaderReservation::NeverKept:
        case HeaderReservation::OnLeavingKey:
            return false;
    }
    return false;
}

bool auditsReservation(HeaderReservation reservation) {
    switch (reservation) {
        case HeaderReservation::OnOpeningAudited:
            return true;
        case HeaderReservation::OnOpening:
        case HeaderReservation::OnLeavingNumber:
        case HeaderReservation::OnEnteringGridKept:
        case HeaderReservation::Never:
        case HeaderReservation::NeverKept:
        case HeaderReservation::OnLeavingKey:
            return false;
    }
    return false;
}

bool reservedOnEnteringGrid(HeaderReservation reservation) {
    switch (reservation) {
        case HeaderReservation::OnEnteringGridKept:
            return true;
        case HeaderReservation::OnOpening:
        case HeaderReservation::OnOpeningAudited:
        case HeaderReservation::OnLeavingNumber:
        case HeaderReservation::Never:
        case HeaderReservation::NeverKept:
        case HeaderReservation::OnLeavingKey:
            return false;
    }
    return false;
}

bool neverReserved(HeaderReservation reservation) {
    switch (reservation) {
        case HeaderReservation::Never:
        case HeaderReservation::NeverKept:
            return true;
        case HeaderReservation::OnOpening:
        case HeaderReservation::OnOpeningAudited:
        case HeaderReservation::OnLeavingNumber:
        case HeaderReservation::OnEnteringGridKept:
        case HeaderReservation::OnLeavingKey:
            return false;
    }
    return false;
}

bool keepsUnsavedHeader(HeaderReservation reservation) {
    switch (reservation) {
        case HeaderReservation::OnEnteringGridKept:
        case HeaderReservation::NeverKept:
            return true;
        case HeaderReservation::OnOpening:
        case HeaderReservation::OnOpeningAudited:
        case HeaderReservation::OnLeavingNumber:
        case HeaderReservation::Never:
        case HeaderReservation::OnLeavingKey:
            return false;
    }
    return false;
}

}  // namespace zitra::documents
