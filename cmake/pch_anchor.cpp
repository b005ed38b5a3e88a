// The precompiled headers of the libraries are built with this file's target (cmake/Zitra.cmake).
