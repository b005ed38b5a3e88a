// The weighbridge program at the gate.
#include "weighbridge-app/weighbridge_program.h"

int main(int argc, char** argv) {
    return zitra::weighbridge::runWeighbridge(argc, argv);
}
