#pragma once

namespace zitra::station {

// The station's run: one connection from the settings file, the login, then the main window.
int runStation(int argc, char** argv);

}  // namespace zitra::station
