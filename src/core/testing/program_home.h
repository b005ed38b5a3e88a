#pragma once

#include <QString>

// A window keeps its grid layouts, a report its templates and the settings their files in the program folder:
// ZITRA_HOME when it is set, else beside the program. The tests' main gives every test program a folder of
// its own there (a temporary one, unless the test's environment names one), so no test's saved layout reaches
// another program's window and nothing a test writes lands in the build tree.
namespace zitra::testing {

// Makes the program's own folder (when the environment names none) and puts it in ZITRA_HOME.
void takeOwnProgramHome();

// Puts the program's own folder back in ZITRA_HOME, after a test that pointed it elsewhere.
void restoreProgramHome();

}  // namespace zitra::testing
