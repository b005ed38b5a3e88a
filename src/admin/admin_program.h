#pragma once

namespace zitra::admin {

// The title of the administration program as the desktop shows it (task bar, window list).
inline constexpr const char* kAdministrationTitle = "Pelvoy Yönetim";
// Names the running application: "Zadarar", titled kAdministrationTitle.
void nameAdministration();

// The administration program: connect, then the first start while no administrator exists (only it with
// --first-start), otherwise an administrator's login, then the main window.
int runAdministration(int argc, char** argv);

}  // namespace zitra::admin
