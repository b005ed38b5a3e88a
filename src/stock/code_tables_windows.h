#pragma once

#include "code_forms/code_windows.h"

// The declarations of the stock code windows, one function per table family.
namespace zitra::stock::code_tables {

code_forms::CodeWindows groupWindows();
code_forms::CodeWindows warehouseWindows();
code_forms::CodeWindows departmentWindows();
code_forms::CodeWindows unitWindows();
code_forms::CodeWindows brandWindows();
code_forms::CodeWindows packagingWindows();

// What a copy of the main-group design is called, and the table it keeps.
struct DesignNames {
    QString windowClass{};
    QString windowCaption{};
    QString table{};
    QString listClass{};
    QString listCaption{};
};

// The main-group window (name first, code highest + 1 or typed) and its pick list, on the named table.
code_forms::CodeWindows mainGroupDesign(const DesignNames& names);

}  // namespace zitra::stock::code_tables
