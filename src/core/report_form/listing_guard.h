#pragma once

#include <QString>
#include <exception>
#include <functional>

#include "session/prompter.h"

namespace zitra::report_form {

// What a listing says when the stored figures it adds up hold an amount the sums cannot hold (an amount
// stored by an earlier program, or before the typed range was checked): the window keeps what it showed.
QString unsummableFiguresMessage();

// Tells the user why a listing stopped: a database failure with the database's message, anything else (the
// money sums' overflow_error and invalid_argument above all, and the server's own sums out of range) with the
// message above. The report frame and
// every window that sums stored figures without it tell it this one way.
void tellListingFailure(session::Prompter& prompter, const std::exception& failure);

// Runs `listing` and answers true; when it throws, tells the user as above and answers false, so the caller
// leaves on screen what it showed before.
bool guardListing(session::Prompter& prompter, const std::function<void()>& listing);

}  // namespace zitra::report_form
