// The weighing and pallet-label station beside the fruit scales.
#include "weighing-station/station_program.h"

int main(int argc, char** argv) {
    return zitra::station::runStation(argc, argv);
}
