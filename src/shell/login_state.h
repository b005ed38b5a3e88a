#pragma once

#include <QSqlRecord>
#include <QString>
#include <optional>

#include "session/sirket_bilgileri.h"
#include "settings/server_settings.h"

namespace zitra::shell {

inline const QString kMainCaption = QStringLiteral("Zitra Narenciye Otomasyonu");

// Fills the login state from the chosen `sirket` and `user` rows and the settings file; `workDate` is the
// date as the login shows it (dd.MM.yyyy).
void fillLoginState(session::TSirketBilgileri& login, const QSqlRecord& company, const QSqlRecord& user,
                    const settings::ServerSettings& settings, const QString& workDate);

// The logged-in user's code as a whole number; nothing when no one is logged in (an empty code, one that is
// not a whole number, or "0").
std::optional<int> loggedInUserNumber(const session::TSirketBilgileri& login);

// The main window's caption after the login: the company name, 52 blanks, then the program's caption.
QString mainCaptionFor(const QString& companyName);
// The second status panel after the login.
QString userStatusText(const QString& userName);

}  // namespace zitra::shell
