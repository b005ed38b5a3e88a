// The precompiled headers of the programs and tests are built with this file's target (cmake/Zitra.cmake).
int main() {
    return 0;
}
