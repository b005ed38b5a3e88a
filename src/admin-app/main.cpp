// The administration program: companies, users, passwords and menu rights.
#include "admin/admin_program.h"

int main(int argc, char** argv) {
    return zitra::admin::runAdministration(argc, argv);
}
