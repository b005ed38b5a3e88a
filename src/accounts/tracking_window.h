#pragma once

namespace zitra::session {
class FormRegistry;
}

namespace zitra::accounts {

// "Cari Hesap Takip": one account's movements with a running balance, its item lines and instalments; opens
// the document behind a line and prints the list as an account statement.
void registerTrackingWindow(session::FormRegistry& registry);

}  // namespace zitra::accounts
