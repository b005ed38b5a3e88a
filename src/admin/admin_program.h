#pragma once

namespace zitra::admin {

// The administration program: connect, then the first start while no administrator exists (only it with
// --first-start), otherwise an administrator's login, then the main window.
int runAdministration(int argc, char** argv);

}  // namespace zitra::admin
