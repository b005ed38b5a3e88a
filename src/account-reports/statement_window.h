#pragma once

namespace zitra::session {
class FormRegistry;
}

namespace zitra::account_reports {

// "Cari Hesap Ekstresi" (TCarihesapesktresi). Opened with a row holding FIRKOD and FIRMAADI, it shows that
// account and waits in the start date; it lists nothing until "Listele".
void registerStatementWindow(session::FormRegistry& registry);

}  // namespace zitra::account_reports
