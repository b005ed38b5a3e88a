/*
 * Passes the command line on and exits with runProgramFrame's result.
 */
#include "app/run_program.h"

int main(int argc, char** argv) {
    return zitra::app::runProgramFrame(argc, argv, QStringLiteral("Zitra"), QStringLiteral("Zitra"));
}
