#pragma once

#include "session/form_context.h"

namespace zitra::weighing {

// The label printer's own library, called before each object of a barcode label is printed. Nothing is
// installed here, so the program's copy does nothing; tests put a recorder in its place.
class LabelPrinterLibrary {
  public:
    virtual ~LabelPrinterLibrary() = default;
    virtual int A_Set_Syssetting(int transfer, int cut, int sensor, int mode, int count) = 0;
};

LabelPrinterLibrary& labelPrinterLibrary(const session::FormContext& context);
// Null puts the program's copy back.
void setLabelPrinterLibrary(const session::FormContext& context, LabelPrinterLibrary* library);

}  // namespace zitra::weighing
