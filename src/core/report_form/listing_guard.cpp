/*
 * Turns an exception thrown by a listing into one message on the prompter and a plain true or
 * false for the caller.
 */
#include "report_form/listing_guard.h"

#include "db/db_error.h"

namespace zitra::report_form {

QString unsummableFiguresMessage() {
    return QStringLiteral(
        "Listelenecek kayıtlarda toplanamayacak büyüklükte bir tutar var. Liste oluşturulmadı.");
}

void tellListingFailure(session::Prompter& prompter, const std::exception& failure) {
    if (const auto* database = dynamic_cast<const db::DbError*>(&failure);
        database && !database->isOutOfRange())
        prompter.error(database->message());
    else
        prompter.error(unsummableFiguresMessage());
}

bool guardListing(session::Prompter& prompter, const std::function<void()>& listing) {
    // Only exceptions derived from std::exception are caught; ListRefused is a plain struct and
    // passes through to the caller.
    try {
        listing();
        return true;
    } catch (const std::exception& failure) {
        tellListingFailure(prompter, failure);
        return false;
    }
}

}  // namespace zitra::report_form
