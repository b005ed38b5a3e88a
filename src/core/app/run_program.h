#pragma once

#include <QString>

namespace zitra::app {

// The start of a program that has no window of its own yet: connect with the settings file and show the
// frame.
int runProgramFrame(int argc, char** argv, const QString& applicationName, const QString& title);

}  // namespace zitra::app
