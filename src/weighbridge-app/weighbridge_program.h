#pragma once

namespace zitra::weighbridge {

// The weighbridge program's run: no login, company "1", one connection from the settings file.
int runWeighbridge(int argc, char** argv);

}  // namespace zitra::weighbridge
